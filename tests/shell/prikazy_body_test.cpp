#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>

#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazyBody.h"
#include "support/SkriptovaneSluzby.h"

namespace fs = std::filesystem;

namespace {

class PrikazyBody : public ::testing::Test {
protected:
    void SetUp() override
    {
        slozka = fs::temp_directory_path() /
                 ("kartavo_prikazy_body_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(slozka);
        fs::create_directories(slozka);
        jadro.Start();
    }
    void TearDown() override { fs::remove_all(slozka); }

    std::string Soubor(const std::string& jmeno, const std::string& obsah)
    {
        const fs::path p = slozka / jmeno;
        std::ofstream(p, std::ios::binary) << obsah;
        return p.string();
    }
    static std::string Obsah(const std::string& cesta)
    {
        std::ifstream f(cesta, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    fs::path slozka;
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
};

} // namespace

TEST_F(PrikazyBody, AddingFixedPointsReportsReadAndRegisteredFiles)
{
    jadro.nastaveni->okno.bodyVstup = 1;
    Tsouradnice seznam;
    sluzby.souboryOtevrit.push_back({Soubor("a.txt", "1 10 20 30\n2 10 20 30\n"), Soubor("b.txt", "3 1 2\n"),
                                     (slozka / "missing.txt").string()});
    sluzby.filtry.push_back(1);  // YXZ chosen in the window
    EXPECT_EQ(PridatBody(jadro, seznam), 3);

    EXPECT_EQ(jadro.nastaveni->souborVstup.typSouradnice, 1);
    ASSERT_EQ(sluzby.dotazy.size(), 1u);
    EXPECT_EQ(sluzby.dotazy[0].nadpis, "Přidat body");
    EXPECT_TRUE(sluzby.dotazy[0].viceSouboru);
    ASSERT_EQ(seznam.bod.size(), 2u);
    EXPECT_EQ(seznam.bod[0].X, 20);  // YXZ
    EXPECT_TRUE(seznam.bod[0].JeFixni);
    EXPECT_EQ(jadro.info->VratPocetSouboru(1), 3);

    // the file that could not be opened is named with the system's reason
    ASSERT_EQ(sluzby.Pocet("oznameni"), 1);
    EXPECT_NE(sluzby.Posledni("oznameni").text.find("missing.txt"), std::string::npos);
    // the same position makes the check flag both points
    EXPECT_EQ(jadro.chyby->souradniceFixniCekovyPocetChyb, 2);
    const auto info = sluzby.Posledni("informace+protokol");
    EXPECT_EQ(info.nadpis, "Přidat body");
    EXPECT_EQ(info.text, "Přidáno souborů: 1/3 (Počet bodů: 2)");
    EXPECT_EQ(sluzby.zapnutiZpracovani, sluzby.vypnutiZpracovani);
}

TEST_F(PrikazyBody, NothingChosenChangesNothing)
{
    jadro.nastaveni->okno.bodyVstup = 2;
    jadro.info->jeAnalyzaSurovaMereni = true;
    Tsouradnice seznam;
    EXPECT_EQ(PridatBody(jadro, seznam), 0);
    EXPECT_EQ(PridatMeritka(jadro, seznam), 0);
    EXPECT_TRUE(sluzby.zobrazeno.empty());
    EXPECT_TRUE(jadro.info->jeAnalyzaSurovaMereni);
    jadro.nastaveni->okno.bodyVstup = 3;  // not a coordinate purpose
    sluzby.souboryOtevrit.push_back({Soubor("a.txt", "1 10 20 30\n")});
    EXPECT_EQ(PridatBody(jadro, seznam), 0);
    EXPECT_TRUE(seznam.bod.empty());
}

TEST_F(PrikazyBody, ScaleFactorsAreCheckedAndInvalidateTheAnalysis)
{
    jadro.info->jeAnalyzaSurovaMereni = true;
    Tsouradnice seznam;
    sluzby.souboryOtevrit.push_back({Soubor("m.txt", "A 0,9996\nB 1.3\n")});
    EXPECT_EQ(PridatMeritka(jadro, seznam), 1);
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
    EXPECT_EQ(sluzby.dotazy[0].nadpis, "Přidat body - Měřítkové koeficienty");
    EXPECT_EQ(jadro.chyby->souradniceMeritkoCekovyPocetChyb, 1);  // 1.3 is out of range
    EXPECT_EQ(jadro.info->VratPocetSouboru(3), 1);
    EXPECT_EQ(sluzby.Posledni("informace+protokol").nadpis, "Přidat body - Měřítkové koeficienty");
}

TEST_F(PrikazyBody, SavingAddsTheExtensionAndAFailureKeepsTheOldFile)
{
    Tsouradnice seznam;
    Tbod b;
    VyprazdnitBod(b);
    b.cislo = "5001";
    b.X = 1043.512L;
    b.Y = -722.0004L;
    b.Z = 251.33L;
    b.JePlny = true;
    seznam.PridejBod(b);
    sluzby.souboryUlozit.push_back((slozka / "body").string());
    ASSERT_TRUE(UlozitBody(jadro, seznam));
    EXPECT_EQ(Obsah((slozka / "body.txt").string()), "5001 1043.5120 -722.0004 251.3300\r\n");
    EXPECT_EQ(sluzby.dotazy.back().nadpis, "Uložit body");

    seznam.bod[0].X = 5e12L;  // cannot be written
    sluzby.souboryUlozit.push_back((slozka / "body.txt").string());
    sluzby.odpovedi.push_back(true);   // replace the file
    EXPECT_FALSE(UlozitBody(jadro, seznam));
    EXPECT_EQ(Obsah((slozka / "body.txt").string()), "5001 1043.5120 -722.0004 251.3300\r\n");
    const auto hlaseni = sluzby.Posledni("oznameni");
    EXPECT_EQ(hlaseni.nadpis, "Chyba");
    EXPECT_EQ(hlaseni.text, "Při ukládání souboru došlo k chybě!");

    seznam.bod[0].zkresleni = 0.9996L;
    sluzby.souboryUlozit.push_back((slozka / "m").string());
    ASSERT_TRUE(UlozitMeritka(jadro, seznam));
    EXPECT_EQ(Obsah((slozka / "m.txt").string()), "5001 0.99960000\r\n");

    EXPECT_FALSE(UlozitMeritka(jadro, seznam));  // cancelled
}

#include "observations/Mereni.h"
#include "shell/PrikazySurovaData.h"

TEST_F(PrikazyBody, RawListChangesRunTheChecksOnlyWithTheErrorSummaryOn)
{
    Tzaznam z;
    z.poradi = 1;
    z.cislo_stn = "S";
    z.cislo_cil = "S";  // station = target
    z.vyska_stn = z.vyska_cil = 1.5L;
    z.delka = 100;
    z.smer = 1;
    z.zenit = 1.5L;
    jadro.mereniSurova->PridejZaznam(z);

    jadro.nastaveni->prepinac.prehledChyb = false;
    ObnovitSurovaMereni(jadro);
    EXPECT_EQ(jadro.chyby->suroveMereniCekovyPocetChyb, 0);
    EXPECT_FALSE(jadro.mereniSurova->zaznam[0].kontrola[0]);

    jadro.nastaveni->prepinac.prehledChyb = true;
    ObnovitSurovaMereni(jadro);
    EXPECT_TRUE(jadro.mereniSurova->zaznam[0].kontrola[0]);
    // flag 0 and the record outside every set
    EXPECT_EQ(jadro.chyby->suroveMereniCekovyPocetChyb, 2);
}

TEST_F(PrikazyBody, SupplementaryFilesOfTheWindowsKind)
{
    jadro.nastaveni->okno.doplnek = 3;  // height differences
    jadro.info->jeAnalyzaSurovaMereni = true;
    Tmereni seznam;
    sluzby.souboryOtevrit.push_back({Soubor("h.txt", "1 2 -3,25\n1 3 150\n"), Soubor("x.txt", "1 2\n")});
    EXPECT_EQ(PridatDoplnky(jadro, seznam), 2);
    ASSERT_EQ(seznam.Pocet(), 2);
    EXPECT_EQ(seznam.zaznam[0].delka, -3.25L);
    EXPECT_TRUE(seznam.zaznam[1].kontrola[3]);  // over 100 m
    EXPECT_EQ(jadro.info->VratPocetSouboru(6), 2);
    EXPECT_EQ(jadro.info->VratUspesneNactenychSouboru(6), 1);
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
    EXPECT_EQ(sluzby.Posledni("informace+protokol").text, "Přidáno souborů: 1/2 (Počet měřeni: 2)");

    sluzby.souboryUlozit.push_back((slozka / "out").string());
    ASSERT_TRUE(UlozitDoplnky(jadro, seznam));
    EXPECT_EQ(Obsah((slozka / "out.txt").string()), "1 2 -3.2500\r\n1 3 150.0000\r\n");

    jadro.nastaveni->okno.doplnek = 7;  // a "before adjustment" view reads no files
    sluzby.souboryOtevrit.push_back({Soubor("h2.txt", "1 2 1\n")});
    EXPECT_EQ(PridatDoplnky(jadro, seznam), 0);
    EXPECT_EQ(seznam.Pocet(), 2);
}
