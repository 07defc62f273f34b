// kartavo-cli: batch processing of terrestrial networks.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"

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
    if (volby.napoveda) {
        std::cout << Napoveda(volby.prikaz);
        return kodUspech;
    }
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
