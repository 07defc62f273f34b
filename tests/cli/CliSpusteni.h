#pragma once
// Runs kartavo-cli with the given arguments (split at blanks by the shell) and collects its
// exit code, standard output and standard error.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct TvysledekCli {
    int kod = -1;
    std::string vystup, chyby;
};

inline std::string PrecistCelySoubor(const std::string& cesta)
{
    std::ifstream f(cesta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline TvysledekCli SpustitCli(const std::string& argumenty)
{
    static int poradi = 0;
    const std::string zaklad = "/tmp/kartavo_cli_vystup_" + std::to_string(::getpid()) + "_" + std::to_string(++poradi);
    const std::string prikaz =
        std::string(KARTAVO_CLI) + " " + argumenty + " >" + zaklad + ".out 2>" + zaklad + ".err";
    const int stav = std::system(prikaz.c_str());
    TvysledekCli v;
    v.kod = WIFEXITED(stav) ? WEXITSTATUS(stav) : -1;
    v.vystup = PrecistCelySoubor(zaklad + ".out");
    v.chyby = PrecistCelySoubor(zaklad + ".err");
    std::remove((zaklad + ".out").c_str());
    std::remove((zaklad + ".err").c_str());
    return v;
}
