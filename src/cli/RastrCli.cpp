// Loads the raster drawing module when an image is asked for: beside the program in a build
// tree, or in the program's private library folder of an installation
// (<prefix>/bin/kartavo-cli and <prefix>/lib/<multiarch>/kartavo/libkartavo_rastr.so).
// Both places are found from the program's own path, never from the environment, so that no
// variable can make the program load foreign code.
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "graphics/RastrModul.h"

#ifndef KARTAVO_MODUL_CESTA
#define KARTAVO_MODUL_CESTA "../lib/kartavo"
#endif

namespace {

std::vector<std::filesystem::path> MistaModulu()
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path slozka = program.parent_path();
    return {slozka / "libkartavo_rastr.so", (slozka / KARTAVO_MODUL_CESTA / "libkartavo_rastr.so").lexically_normal()};
}

}  // namespace

bool UlozitObrazekModulem(const Tgrafika& grafika, const TgrafikaData& data, bool osyGeodeticke, int jednotkyMeritka,
                          int w, int h, const std::string& soubor, std::string& chyba)
{
    static TulozitObrazekFn funkce = nullptr;
    static std::string chybaNacteni;
    if (!funkce && chybaNacteni.empty()) {
        const std::vector<std::filesystem::path> mista = MistaModulu();
        std::string zkouseno;
        std::string duvod;
        for (const std::filesystem::path& cesta : mista) {
            zkouseno += (zkouseno.empty() ? "" : ", ") + cesta.string();
            std::error_code ec;
            if (!std::filesystem::is_regular_file(cesta, ec)) continue;
            // the module's own copy of the core stays private to it
            void* modul = dlopen(cesta.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (modul) funkce = reinterpret_cast<TulozitObrazekFn>(dlsym(modul, "KartavoUlozitObrazek"));
            if (funkce) break;
            const char* d = dlerror();
            duvod = d ? d : "";
            if (modul) dlclose(modul);
        }
        if (!funkce) {
            if (mista.empty()) zkouseno = "(the program's own path is unknown)";
            chybaNacteni = "the drawing module libkartavo_rastr.so could not be loaded (looked for " + zkouseno + ")" +
                           (duvod.empty() ? "" : ": " + duvod);
        }
    }
    if (!funkce) {
        chyba = chybaNacteni;
        return false;
    }
    return funkce(&grafika, &data, osyGeodeticke, jednotkyMeritka, w, h, soubor.c_str(), &chyba);
}
