// The open-project and save-project commands through the user services.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>

#include "checks/DoplnkoveMereni.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "foundation/TextovySoubor.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazVyrovnani.h"
#include "shell/PrikazyProjekt.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"

namespace fs = std::filesystem;

namespace {

class PrikazyProjekt : public ::testing::Test {
protected:
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    fs::path slozka;

    void SetUp() override
    {
        jadro.Start();
        slozka = fs::temp_directory_path() / ("kartavo_prikazy_projekt_" +
                                              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(slozka);
        fs::create_directories(slozka);
    }
    void TearDown() override { fs::remove_all(slozka); }
    std::string Cesta(const std::string& jmeno) const { return (slozka / jmeno).string(); }

    void NaplnitVstup()
    {
        TparametrySyntetickeSite p;
        p.pocetBodu = 8;
        p.pocetFixnich = 3;
        const TsyntetickaSit sit = VytvoritSyntetickouSit(p);
        TvysledekSite vysledek;
        std::string chyba;
        ASSERT_TRUE(GenerovatSyntetickouSit(sit, vysledek, chyba)) << chyba;
        SyntetickaSurovaMereni(vysledek, *jadro.mereniSurova);
        jadro.mereniSurova->IdenfikujSkupiny();
        SyntetickeFixniBody(sit, *jadro.souradniceFixniVstup);
        ASSERT_TRUE(NacistDoplnekHodnota(jadro.doplnekVstup->prevyseni, {"1001\t1002\t1.5", "1002\t1003\t-0.5"}));
    }
};

TEST_F(PrikazyProjekt, NameThatAlreadyEndsInTheExtensionGetsItOnce)
{
    NaplnitVstup();
    sluzby.souboryUlozit = {Cesta("prvni.kpj"), Cesta("druhy") + "  ", Cesta("treti.KPJ")};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(ProjektUlozitJako(jadro));
    EXPECT_TRUE(fs::exists(Cesta("prvni.kpj")));
    EXPECT_FALSE(fs::exists(Cesta("prvni.kpj.kpj")));
    EXPECT_TRUE(fs::exists(Cesta("druhy.kpj")));
    EXPECT_TRUE(fs::exists(Cesta("treti.KPJ")));
    const TdotazSoubor& d = sluzby.dotazy.back();
    EXPECT_EQ(d.nadpis, "Uložit jako Kartavo projekt");
    EXPECT_EQ(d.filtr, jadro.jazyk->filter.typProjekt);
    EXPECT_EQ(sluzby.Pocet("oznameni"), 0);
    EXPECT_EQ(jadro.info->souborProjekt.jmeno, "treti.KPJ");
    EXPECT_NE(jadro.Titulek().find("[treti.KPJ]"), std::string::npos);
}

TEST_F(PrikazyProjekt, FailedSaveIsReportedWithMessage28AndKeepsThePreviousFile)
{
    NaplnitVstup();
    sluzby.souboryUlozit = {Cesta("sit")};
    ASSERT_TRUE(ProjektUlozitJako(jadro));
    std::ifstream f(Cesta("sit.kpj"), std::ios::binary);
    const std::string puvodni((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());

    // the target is now a folder's name in a folder that does not exist
    sluzby.souboryUlozit = {Cesta("neni/sit")};
    EXPECT_FALSE(ProjektUlozitJako(jadro));
    ASSERT_EQ(sluzby.Pocet("oznameni"), 1);
    EXPECT_EQ(sluzby.Posledni("oznameni").text, "Při ukládání souboru došlo k chybě!");
    EXPECT_FALSE(jadro.info->souborProjekt.nacteni);
    EXPECT_FALSE(sluzby.zpracovani);

    // cancelling writes nothing and says nothing
    sluzby.souboryUlozit = {""};
    EXPECT_FALSE(ProjektUlozitJako(jadro));
    EXPECT_EQ(sluzby.Pocet("oznameni"), 1);
    std::ifstream g(Cesta("sit.kpj"), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(g)), std::istreambuf_iterator<char>()), puvodni);
}

TEST_F(PrikazyProjekt, OpenAsksBeforeReplacingInputAndReportsTheCounts)
{
    NaplnitVstup();
    jadro.nastaveni->typJazyk = 1;  // the project switches the language to English
    sluzby.souboryUlozit = {Cesta("sit")};
    ASSERT_TRUE(ProjektUlozitJako(jadro));
    const int zaznamu = jadro.mereniSurova->PocetPlnychZaznamu();
    jadro.nastaveni->typJazyk = 0;
    jadro.jazyk->Default(*jadro.nastaveni);

    // refused: nothing happens, no window
    sluzby.odpovedi = {false};
    EXPECT_FALSE(ProjektOtevrit(jadro));
    EXPECT_EQ(sluzby.Posledni("potvrzeni").text, "Opravdu chcete otevřít nový projekt? Neuložená data budou ztracena!");
    EXPECT_EQ(sluzby.dotazy.size(), 1u);

    jadro.info->jeAnalyzaSurovaMereni = true;
    sluzby.odpovedi = {true};
    sluzby.souboryOtevrit = {{Cesta("sit.kpj")}};
    ASSERT_TRUE(ProjektOtevrit(jadro));
    EXPECT_EQ(sluzby.dotazy.back().nadpis, "Otevřít Kartavo projekt");
    EXPECT_EQ(jadro.nastaveni->typJazyk, 1);
    EXPECT_EQ(jadro.jazyk->nadpis.varovani, "Warning");
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
    const auto info = sluzby.Posledni("informace");
    EXPECT_EQ(info.text, TextOtevrenyProjekt(*jadro.jazyk, zaznamu + 2, 3, 0));
    EXPECT_EQ(info.nadpis, jadro.jazyk->tlacitko.otevrit + " Kartavo " + jadro.jazyk->tlacitko.projekt);
    EXPECT_EQ(jadro.mereniSurova->PocetPlnychZaznamu(), zaznamu);
    EXPECT_TRUE(jadro.mereniSurova->ExistujeRazazenyZaznamDoSkupiny());  // sets identified again
    EXPECT_FALSE(sluzby.zpracovani);
}

TEST_F(PrikazyProjekt, FailedOpenKeepsTheInputAndSaysWhichLine)
{
    NaplnitVstup();
    const int zaznamu = jadro.mereniSurova->PocetPlnychZaznamu();
    const int bodu = jadro.souradniceFixniVstup->PocetPlnychBodu();
    const int doplnku = jadro.doplnekVstup->PocetMereni();
    {
        std::ofstream f(Cesta("vadny.kpj"), std::ios::binary);
        f << "<1>\r\n1\r\n</1>\r\n";
    }
    sluzby.odpovedi = {true};
    sluzby.souboryOtevrit = {{Cesta("vadny.kpj")}};
    EXPECT_FALSE(ProjektOtevrit(jadro));
    // the input stays as it was
    EXPECT_EQ(jadro.mereniSurova->PocetPlnychZaznamu(), zaznamu);
    EXPECT_EQ(jadro.souradniceFixniVstup->PocetPlnychBodu(), bodu);
    EXPECT_EQ(jadro.doplnekVstup->PocetMereni(), doplnku);
    EXPECT_FALSE(jadro.info->souborProjekt.nacteni);
    const auto info = sluzby.Posledni("informace");
    EXPECT_EQ(info.text.rfind("Při načítání projektu došlo k chybě!", 0), 0u);
    EXPECT_NE(info.text.find("vadny.kpj"), std::string::npos);
    EXPECT_FALSE(sluzby.zpracovani);
}

TEST_F(PrikazyProjekt, EpochOfTheAdjustedNetworkThroughTheSaveWindow)
{
    TparametrySyntetickeSite p;
    p.pocetBodu = 12;
    p.pocetFixnich = 4;
    p.pocetSousedu = 8;
    p.sigSmer = 0.000005L;
    p.sigZenit = 0.000005L;
    p.sigDelka = 0.001L;
    const TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    TvysledekSite vysledek;
    std::string chyba;
    ASSERT_TRUE(GenerovatSyntetickouSit(sit, vysledek, chyba)) << chyba;
    SyntetickaSurovaMereni(vysledek, *jadro.mereniSurova);
    jadro.mereniSurova->IdenfikujSkupiny();
    SyntetickeFixniBody(sit, *jadro.souradniceFixniVstup);

    // nothing to save before the adjustment, and no window
    EXPECT_FALSE(EtapaUlozitJako(jadro));
    EXPECT_TRUE(sluzby.dotazy.empty());

    ASSERT_TRUE(AnalyzaSuroveMereni1(jadro).uspech) << sluzby.Posledni().text;
    ASSERT_TRUE(VyrovnaniSite1(jadro)) << sluzby.Posledni().text;
    sluzby.souboryUlozit = {Cesta("sit.epc"), Cesta("neni/sit")};
    ASSERT_TRUE(EtapaUlozitJako(jadro));
    EXPECT_EQ(sluzby.dotazy.back().nadpis, "Uložit jako Kartavo etapa");
    EXPECT_EQ(sluzby.dotazy.back().filtr, jadro.jazyk->filter.typEtapa);
    EXPECT_FALSE(fs::exists(Cesta("sit.epc.epc")));
    std::vector<std::string> radky;
    ASSERT_TRUE(NacistTextovySoubor(Cesta("sit.epc"), radky, chyba));
    ASSERT_GE(radky.size(), 19u);
    EXPECT_EQ(radky[0], "<1>");
    EXPECT_EQ(radky[9], "12");  // points
    EXPECT_EQ(radky[10], "8");  // determined
    EXPECT_EQ(radky[11], "4");  // fixed
    const long n = std::find(radky.begin(), radky.end(), "</3>") - std::find(radky.begin(), radky.end(), "<3>") - 1;
    EXPECT_EQ(n, (24 * 25 / 2 + 9) / 10);

    EXPECT_FALSE(EtapaUlozitJako(jadro));
    EXPECT_EQ(sluzby.Posledni("oznameni").text, "Při ukládání souboru došlo k chybě!");
}

}  // namespace
