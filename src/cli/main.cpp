// kartavo-cli: batch processing of terrestrial networks.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "foundation/VelkeStranky.h"
#include "KartavoVerze.h"

namespace {

// Inputs from this size on make a network whose run gains more by huge pages than a
// restart of the program costs (a few milliseconds).
constexpr std::uintmax_t kVelkyVstup = 200 * 1024;

std::uintmax_t VelikostVstupu(const TvolbyCli& volby)
{
    std::uintmax_t celkem = 0;
    auto pridat = [&](const std::vector<std::string>& soubory) {
        for (const std::string& s : soubory) {
            std::error_code chyba;
            const std::uintmax_t v = std::filesystem::file_size(s, chyba);
            if (!chyba) celkem += v;
        }
    };
    pridat(volby.vstupy);
    pridat(volby.fixni);
    pridat(volby.dane);
    for (const auto& d : volby.doplnek) pridat(d);
    return celkem;
}

}  // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(true);
    const std::vector<std::string> argumenty(argv + 1, argv + argc);
    TvolbyCli volby;
    try {
        volby = RozebratArgumenty(argumenty);
    } catch (const TchybaPouziti& e) {
        std::string prikaz;
        if (!argumenty.empty() && (argumenty[0] == "adjust" || argumenty[0] == "check" || argumenty[0] == "transform")) prikaz = " " + argumenty[0];
        std::cerr << "kartavo-cli: " << e.text << "\nTry 'kartavo-cli" << prikaz << " --help'.\n";
        return kodPouziti;
    }
    if (volby.verze) {
        std::cout << "kartavo-cli " << KARTAVO_VERZE << "\n";
        return kodUspech;
    }
    if (volby.napoveda) {
        std::cout << Napoveda(volby.prikaz);
        return kodUspech;
    }
    if (VelikostVstupu(volby) >= kVelkyVstup) PovolitVelkeStranky(argv);
    try {
        if (volby.prikaz == "check") return PrikazCheck(volby, std::cout, std::cerr);
        if (volby.prikaz == "transform") return PrikazTransform(volby, std::cout, std::cerr);
        return PrikazAdjust(volby, std::cout, std::cerr);
    } catch (const TchybaPouziti& e) {
        std::cerr << "kartavo-cli: " << e.text << "\nTry 'kartavo-cli " << volby.prikaz << " --help'.\n";
        return kodPouziti;
    } catch (const std::exception& e) {
        std::cerr << "kartavo-cli: " << e.what() << "\n";
        return kodChyba;
    }
}
