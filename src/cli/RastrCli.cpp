// Loads the raster drawing module beside the program when an image is asked for.
#include <dlfcn.h>
#include <filesystem>
#include <string>

#include "cli/Cli.h"
#include "graphics/RastrModul.h"

bool UlozitObrazekModulem(const Tgrafika& grafika, const TgrafikaData& data, bool osyGeodeticke, int jednotkyMeritka,
                          int w, int h, const std::string& soubor, std::string& chyba)
{
    static TulozitObrazekFn funkce = nullptr;
    static std::string chybaNacteni;
    if (!funkce && chybaNacteni.empty()) {
        std::error_code ec;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::string cesta = (program.parent_path() / "libkartavo_rastr.so").string();
        // the module's own copy of the core stays private to it
        void* modul = ec ? nullptr : dlopen(cesta.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (modul) funkce = reinterpret_cast<TulozitObrazekFn>(dlsym(modul, "KartavoUlozitObrazek"));
        if (!funkce) {
            const char* d = dlerror();
            chybaNacteni = "the drawing module " + cesta + " could not be loaded" + (d ? std::string(" (") + d + ")" : "");
        }
    }
    if (!funkce) {
        chyba = chybaNacteni;
        return false;
    }
    return funkce(&grafika, &data, osyGeodeticke, jednotkyMeritka, w, h, soubor.c_str(), &chyba);
}
