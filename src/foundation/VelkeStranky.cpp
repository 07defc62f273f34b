/*
 * On glibc Linux, restarts the program once through /proc/self/exe with glibc.malloc.hugetlb=1
 * appended to GLIBC_TUNABLES, and sets a marker variable so that the restarted copy only removes
 * the marker and returns; on other systems it does nothing.
 */
#include "foundation/VelkeStranky.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#if defined(__linux__) && defined(__GLIBC__)
#include <sys/auxv.h>
#include <unistd.h>
#endif

void PovolitVelkeStranky(char** argv)
{
#if defined(__linux__) && defined(__GLIBC__)
    // set for the restarted program only, so that it never starts itself again
    constexpr const char* kZnacka = "KARTAVO_VELKE_STRANKY";
    if (std::getenv(kZnacka)) {
        ::unsetenv(kZnacka);
        return;
    }
    if (!argv || !argv[0] || ::getauxval(AT_SECURE) != 0) return;
    std::optional<std::string> puvodni;
    if (const char* t = std::getenv("GLIBC_TUNABLES")) puvodni = t;
    if (puvodni && puvodni->find("glibc.malloc.hugetlb") != std::string::npos) return;
    std::string stav;
    {
        std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
        // The kernel brackets the active mode in this line, e.g. "always [madvise] never"; an
        // unreadable file also returns here.
        if (!std::getline(f, stav) || stav.find("[madvise]") == std::string::npos) return;
    }
    const std::string nove =
        puvodni && !puvodni->empty() ? *puvodni + ":glibc.malloc.hugetlb=1" : std::string("glibc.malloc.hugetlb=1");
    // execv returns only on failure, so the lines below run only when no restart happened.
    if (::setenv("GLIBC_TUNABLES", nove.c_str(), 1) == 0 && ::setenv(kZnacka, "1", 1) == 0)
        ::execv("/proc/self/exe", argv);
    // not restarted: on as before
    ::unsetenv(kZnacka);
    if (puvodni)
        ::setenv("GLIBC_TUNABLES", puvodni->c_str(), 1);
    else
        ::unsetenv("GLIBC_TUNABLES");
#else
    (void)argv;
#endif
}
