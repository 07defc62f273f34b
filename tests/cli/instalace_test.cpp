// kartavo-cli as it is installed: --version, and the drawing module found in the program's
// private library folder when the program is not in a build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "cli/CliSpusteni.h"
#include "support/SyntetickaSit.h"

namespace fs = std::filesystem;

namespace {

TEST(Instalace, VersionIsOneLineAndTheOnlyArgument)
{
    const TvysledekCli v = SpustitCli("--version");
    EXPECT_EQ(v.kod, 0);
    EXPECT_TRUE(std::regex_match(v.vystup, std::regex("kartavo-cli [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << v.vystup;
    EXPECT_TRUE(v.chyby.empty()) << v.chyby;
    EXPECT_NE(SpustitCli("--help").vystup.find("--version"), std::string::npos);
    EXPECT_EQ(SpustitCli("--version adjust").kod, 2);
}

// The program copied to <root>/usr/bin and the module to the folder an installation puts it in:
// the image is drawn, and the report names the version that --version prints.
TEST(Instalace, InstalledProgramFindsItsModuleAndNamesItsVersion)
{
    const fs::path koren = fs::temp_directory_path() / ("kartavo_instalace_" + std::to_string(::getpid()));
    fs::remove_all(koren);
    const fs::path bin = koren / "usr" / "bin";
    const fs::path moduly = (bin / KARTAVO_MODUL_CESTA).lexically_normal();
    fs::create_directories(bin);
    fs::create_directories(moduly);
    fs::copy_file(KARTAVO_CLI, bin / "kartavo-cli");
    fs::copy_file(KARTAVO_RASTR, moduly / "libkartavo_rastr.so");
    ASSERT_FALSE(fs::exists(bin / "libkartavo_rastr.so"));

    TparametrySyntetickeSite p;
    p.pocetBodu = 12;
    p.pocetFixnich = 3;
    p.pocetSousedu = 6;
    p.semeno = 3;
    const TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    TvysledekSite soubory;
    std::string chyba;
    ASSERT_TRUE(ZapsatSyntetickouSit(sit, TformatSyntetickeSite(), koren.string(), soubory, chyba)) << chyba;

    const std::string program = (bin / "kartavo-cli").string();
    const std::string vystup = (koren / "out").string();
    auto spustit = [&](const std::string& argumenty) {
        const int stav = std::system((program + " " + argumenty + " >" + vystup + " 2>&1").c_str());
        return WIFEXITED(stav) ? WEXITSTATUS(stav) : -1;
    };
    ASSERT_EQ(spustit("--version"), 0);
    const std::string verze = PrecistCelySoubor(vystup).substr(std::string("kartavo-cli ").size());
    ASSERT_FALSE(verze.empty());

    const fs::path obrazek = koren / "sit.png";
    const fs::path protokol = koren / "sit.txt";
    EXPECT_EQ(spustit("adjust " + soubory.souborMtx + " --fixed " + soubory.souborFixni + " --lang en --image " +
                      obrazek.string() + " --image-size 200x150 --report " + protokol.string()),
              0)
        << PrecistCelySoubor(vystup);
    EXPECT_EQ(PrecistCelySoubor(obrazek.string()).substr(1, 3), "PNG");
    const std::string text = PrecistCelySoubor(protokol.string());
    EXPECT_EQ(text.rfind("Kartavo " + verze.substr(0, verze.size() - 1) + " ", 0), 0u) << text.substr(0, 80);
    fs::remove_all(koren);
}

}  // namespace
