// The report commands of the core: the adjustment report written once and kept, its failure
// message, the viewer's title and save command, and the added-files log of the add commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"
#include "observations/Mereni.h"
#include "report/Protokol.h"
#include "shell/Jadro.h"
#include "shell/PrikazProtokol.h"
#include "shell/PrikazySurovaData.h"
#include "support/SkriptovaneSluzby.h"

namespace fs = std::filesystem;

namespace {

std::string Data(const std::string& jmeno) { return std::string(KARTAVO_TEST_DATA) + "/observations/" + jmeno; }

struct PrikazProtokol : ::testing::Test {
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    fs::path adresar;
    void SetUp() override
    {
        jadro.Start();
        adresar = fs::temp_directory_path() / "kartavo_prikaz_protokol_test";
        fs::remove_all(adresar);
        fs::create_directories(adresar);
    }
    void TearDown() override { fs::remove_all(adresar); }
};

TEST_F(PrikazProtokol, AdjustmentReportIsWrittenOnceAndRewrittenAfterALanguageSwitch)
{
    ASSERT_TRUE(ProtokolVyrovnani(jadro));
    EXPECT_TRUE(jadro.info->jeProtokolVyrovnani);
    EXPECT_EQ(jadro.nastaveni->okno.protokol, 1);
    EXPECT_EQ(sluzby.otevrenoProtokolu, 1);
    EXPECT_EQ(sluzby.zapnutiZpracovani, 1);
    EXPECT_EQ(sluzby.vypnutiZpracovani, 1);
    ASSERT_FALSE(jadro.protokolVyrovnani->text.empty());
    EXPECT_EQ(jadro.protokolVyrovnani->text[0], "Kartavo 3.5.1 (19.06.2016)");
    EXPECT_EQ(NadpisProtokolu(jadro), "Protokol - Vyrovnání sítě");

    // kept while the flag stands
    jadro.protokolVyrovnani->text.push_back("značka");
    ASSERT_TRUE(ProtokolVyrovnani(jadro));
    EXPECT_EQ(jadro.protokolVyrovnani->text.back(), "značka");
    EXPECT_EQ(sluzby.otevrenoProtokolu, 2);

    // a language switch clears the flag, so the report is written again in English
    jadro.PrepnoutJazyk(1);
    ASSERT_TRUE(ProtokolVyrovnani(jadro));
    EXPECT_EQ(jadro.protokolVyrovnani->text[0], "Kartavo 3.5.1 (19/06/2016)");
    EXPECT_NE(jadro.protokolVyrovnani->text.back(), "značka");
    EXPECT_EQ(NadpisProtokolu(jadro), "Protocol - Network adjustment");
}

TEST_F(PrikazProtokol, FailedReportShowsMessage26AndOpensNothing)
{
    Tzaznam z;
    z.poradi = 1;
    z.skupina = 1;
    z.cislo_stn = "1";
    z.cislo_cil = "2";
    z.smer = std::numeric_limits<real>::quiet_NaN();
    jadro.mereniSurova->PridejZaznam(z);
    jadro.nastaveni->protokol.suroveMereni = true;

    EXPECT_FALSE(ProtokolVyrovnani(jadro));
    EXPECT_FALSE(jadro.info->jeProtokolVyrovnani);
    EXPECT_TRUE(jadro.protokolVyrovnani->text.empty());
    EXPECT_EQ(sluzby.otevrenoProtokolu, 0);
    const auto box = sluzby.Posledni("oznameni");
    EXPECT_EQ(box.nadpis, "Chyba protokolu");
    EXPECT_EQ(box.text, "Během zpracování protokolu došlo k chybě!");
    EXPECT_FALSE(jadro.JeZpracovani());
}

TEST_F(PrikazProtokol, AddingRawFilesWritesTheLogOfTheAddedFiles)
{
    sluzby.souboryOtevrit.push_back({Data("jedna_skupina.mtx"), Data("chybny_radek.mtx"), Data("jedna_skupina.mtx")});
    sluzby.filtry.push_back(0);
    ASSERT_EQ(PridatSurovaMereni(jadro), 3);
    const Tsoubory soubory = jadro.info->VratSoubory(Tinfo::SKUPINA_SUROVA_MERENI);
    ASSERT_EQ(soubory.size(), 3u);
    ASSERT_FALSE(soubory[1].nacteni);
    const std::string spatnyRadek = std::to_string(soubory[1].hlaseni);

    const auto r = RozdelitNaRadky(jadro.protokolSoubory->Text());
    ASSERT_EQ(r.size(), 14u);
    EXPECT_EQ(r[0], "Legenda:");
    EXPECT_EQ(r[5], "D: Pořadí chybného řádku (ignorovány prázdné řádky)");
    // rows: running number, name, "Ok" or "-" with the bad line
    auto bunky = [](const std::string& radek) { return RozdelitRadek(radek); };
    EXPECT_EQ(bunky(r[11]), (TtextVektor{"1", "jedna_skupina.mtx", "Ok"}));
    EXPECT_EQ(bunky(r[12]), (TtextVektor{"2", "chybny_radek.mtx", "-", spatnyRadek}));
    EXPECT_EQ(bunky(r[13]), (TtextVektor{"3", "jedna_skupina.mtx", "Ok"}));

    // the next addition replaces the log with its own files only
    sluzby.souboryOtevrit.push_back({Data("jedna_skupina.mtx")});
    sluzby.filtry.push_back(0);
    ASSERT_EQ(PridatSurovaMereni(jadro), 1);
    const auto r2 = RozdelitNaRadky(jadro.protokolSoubory->Text());
    ASSERT_EQ(r2.size(), 12u);
    EXPECT_EQ(RozdelitRadek(r2[11]), (TtextVektor{"1", "jedna_skupina.mtx", "Ok"}));
}

TEST_F(PrikazProtokol, ViewerSavesTheSelectedDocument)
{
    ASSERT_TRUE(ProtokolVyrovnani(jadro));
    sluzby.souboryUlozit.push_back((adresar / "zprava").string());
    ASSERT_TRUE(UlozitProtokol(jadro));
    EXPECT_EQ(sluzby.dotazy.back().filtr, "Textový format|*.txt");
    std::ifstream f(adresar / "zprava.txt", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), jadro.protokolVyrovnani->Text());

    // a folder that does not exist: message 28, nothing written
    sluzby.souboryUlozit.push_back((adresar / "chybi" / "zprava.txt").string());
    EXPECT_FALSE(UlozitProtokol(jadro));
    EXPECT_EQ(sluzby.Posledni("oznameni").text, "Při ukládání souboru došlo k chybě!");

    jadro.nastaveni->okno.protokol = 9;
    EXPECT_EQ(VybranyProtokol(jadro), nullptr);
    EXPECT_FALSE(UlozitProtokol(jadro));
}

} // namespace
