// Commands of the main window on the raw list, driven through scripted user services.
#include <gtest/gtest.h>

#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"
#include "observations/Mereni.h"
#include "shell/Jadro.h"
#include "shell/PrikazySurovaData.h"
#include "support/SkriptovaneSluzby.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Data(const std::string& jmeno) { return std::string(KARTAVO_TEST_DATA) + "/observations/" + jmeno; }

class PrikazySurova : public ::testing::Test {
protected:
    void SetUp() override
    {
        jadro.Start();
        adresar = fs::temp_directory_path() /
                  ("kartavo_prikazy_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(adresar);
        fs::create_directories(adresar);
        jadro.info->jeAnalyzaSurovaMereni = true;
    }
    void TearDown() override { fs::remove_all(adresar); }

    std::string Cesta(const std::string& jmeno) const { return (adresar / jmeno).string(); }

    // Appends one station: each word a target, face I unless primed ("A'" is A in face II).
    void Stanovisko(int poradi, const std::string& popis)
    {
        std::istringstream in(popis);
        std::string slovo;
        int i = 0;
        while (in >> slovo) {
            const bool II = slovo.back() == '\'';
            Tzaznam z;
            z.poradi = poradi;
            z.cislo_stn = "S" + std::to_string(poradi);
            z.cislo_cil = II ? slovo.substr(0, slovo.size() - 1) : slovo;
            z.vyska_stn = 1.5L;
            z.vyska_cil = 1.2L;
            z.delka = 100 + i;
            z.smer = (II ? 200 + 10 * i : 10 * i) * GON_NA_RADIANY;
            z.zenit = (II ? 300 : 100) * GON_NA_RADIANY;
            jadro.mereniSurova->PridejZaznam(z);
            ++i;
        }
    }

    std::string Poradi() const
    {
        std::string s;
        for (const auto& z : jadro.mereniSurova->zaznam) s += (s.empty() ? "" : " ") + z.cislo_cil + (z.poloha ? "" : "'");
        return s;
    }

    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    fs::path adresar;
};

}  // namespace

TEST_F(PrikazySurova, AddingFilesReadsIdentifiesAndReportsTheCounts)
{
    sluzby.souboryOtevrit.push_back({Data("jedna_skupina.mtx"), Data("chybny_radek.mtx")});
    sluzby.filtry.push_back(0);
    sluzby.odpovediInformace.push_back(TvysledekInformace::protokol);
    EXPECT_EQ(PridatSurovaMereni(jadro), 2);

    ASSERT_EQ(sluzby.dotazy.size(), 1u);
    const TdotazSoubor& d = sluzby.dotazy[0];
    EXPECT_EQ(d.nadpis, "Přidat surová měření");
    EXPECT_EQ(d.filtr, "Maticový formát MTX|*.mtx|Měřeni ASC|*.asc");
    EXPECT_EQ(d.indexFiltru, 1);  // measurements format by default
    EXPECT_TRUE(d.viceSouboru);
    EXPECT_EQ(d.tlacitko, "Přidat");
    EXPECT_EQ(jadro.nastaveni->souborVstup.typSuroveMereni, 0);

    const auto box = sluzby.Posledni();
    EXPECT_EQ(box.druh, "informace+protokol");
    EXPECT_EQ(box.nadpis, "Přidat surová měření");
    EXPECT_EQ(box.text, "Přidáno souborů: 1/2 (Počet měřeni: 4)");
    EXPECT_EQ(sluzby.otevrenoProtokolu, 1);
    EXPECT_EQ(jadro.nastaveni->okno.protokol, 4);

    EXPECT_EQ(jadro.mereniSurova->PocetRazazenychZaznamuDoSkupin(), 4);
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
    EXPECT_EQ(sluzby.zapnutiZpracovani, 1);
    EXPECT_EQ(sluzby.vypnutiZpracovani, 1);
    EXPECT_FALSE(jadro.JeZpracovani());

    // a second addition continues the station numbers and counts only the new files
    sluzby.souboryOtevrit.push_back({Data("jedna_skupina.mtx")});
    EXPECT_EQ(PridatSurovaMereni(jadro), 1);
    EXPECT_EQ(sluzby.Posledni().text, "Přidáno souborů: 1/1 (Počet měřeni: 4)");
    EXPECT_EQ(jadro.mereniSurova->zaznam.back().poradi, 2);
    EXPECT_EQ(jadro.mereniSurova->zaznam.back().soubor, 3);
}

TEST_F(PrikazySurova, CancellingTheOpenWindowChangesNothing)
{
    EXPECT_EQ(PridatSurovaMereni(jadro), 0);
    EXPECT_TRUE(sluzby.zobrazeno.empty());
    EXPECT_TRUE(jadro.info->jeAnalyzaSurovaMereni);
    EXPECT_EQ(jadro.info->VratPocetSouboru(Tinfo::SKUPINA_SUROVA_MERENI), 0);
}

TEST_F(PrikazySurova, SaveAsAppendsTheExtensionOfTheChosenType)
{
    Stanovisko(1, "A B B' A'");
    jadro.mereniSurova->IdenfikujSkupiny();
    sluzby.souboryUlozit.push_back(Cesta("mereni"));
    sluzby.filtry.push_back(0);
    EXPECT_TRUE(UlozitSurovaMereniJako(jadro));
    EXPECT_EQ(sluzby.dotazy.back().nadpis, "Uložit surová měření");
    EXPECT_EQ(jadro.nastaveni->souborVystup.typSuroveMereni, 0);
    ASSERT_TRUE(fs::exists(Cesta("mereni.mtx")));

    sluzby.souboryUlozit.push_back(Cesta("druhy.ASC"));
    sluzby.filtry.push_back(1);
    EXPECT_TRUE(UlozitSurovaMereniJako(jadro));
    EXPECT_TRUE(fs::exists(Cesta("druhy.ASC")));
    EXPECT_FALSE(fs::exists(Cesta("druhy.ASC.asc")));
    EXPECT_TRUE(jadro.info->jeAnalyzaSurovaMereni);  // saving changes nothing

    EXPECT_FALSE(UlozitSurovaMereniJako(jadro));  // cancelled
    EXPECT_TRUE(sluzby.zobrazeno.empty());

    EXPECT_EQ(JmenoSPriponou("a.mtx", ".mtx"), "a.mtx");
    EXPECT_EQ(JmenoSPriponou("a", ".asc"), "a.asc");
    EXPECT_EQ(JmenoSPriponou("mtx", ".mtx"), "mtx.mtx");
}

TEST_F(PrikazySurova, FailedSaveShowsMessage28AndKeepsThePreviousFile)
{
    const std::string cesta = Cesta("mereni.asc");
    std::string chyba;
    ASSERT_TRUE(UlozitTextovySoubor(cesta, {"1 S 1.5", "-1", "A 10 0 1 100", "/", "-2"}, chyba));
    Stanovisko(1, "A B B' A'");
    jadro.mereniSurova->zaznam[2].cislo_cil = "";  // cannot be written
    sluzby.souboryUlozit.push_back(cesta);
    sluzby.odpovedi.push_back(true);   // replace the file
    EXPECT_FALSE(UlozitSurovaMereniJako(jadro));
    const auto box = sluzby.Posledni();
    EXPECT_EQ(box.druh, "oznameni");
    EXPECT_EQ(box.nadpis, "Chyba");
    EXPECT_EQ(box.text, "Při ukládání souboru došlo k chybě!");
    std::vector<std::string> radky;
    ASSERT_TRUE(NacistTextovySoubor(cesta, radky, chyba));
    EXPECT_EQ(radky.size(), 5u);
    EXPECT_EQ(radky[2], "A 10 0 1 100");
}

TEST_F(PrikazySurova, ExportWritesTheMarkToMarkValues)
{
    Tzaznam z;
    z.poradi = 1;
    z.cislo_stn = "S";
    z.cislo_cil = "T";
    z.vyska_stn = z.vyska_cil = 0;
    z.smer = 0;
    z.zenit = PI / 2;
    z.delka = 12.5L;
    jadro.mereniKamen->PridejZaznam(z);
    sluzby.souboryUlozit.push_back(Cesta("kamen"));
    sluzby.filtry.push_back(0);
    EXPECT_TRUE(ExportovatMereniKamen(jadro));
    std::vector<std::string> radky;
    std::string chyba;
    ASSERT_TRUE(NacistTextovySoubor(Cesta("kamen.mtx"), radky, chyba));
    EXPECT_EQ(radky, std::vector<std::string>{"1 S T 0.00000 100.00000 12.5000"});
}

TEST_F(PrikazySurova, SortByFaceReversesSetsStartingInFaceII)
{
    Stanovisko(1, "A' B' B A A B B' A'");
    jadro.mereniSurova->IdenfikujSkupiny();
    SeraditMereniDlePolohy(jadro);
    EXPECT_EQ(Poradi(), "A B B' A' A B B' A'");
    const auto box = sluzby.Posledni();
    EXPECT_EQ(box.druh, "informace");
    EXPECT_EQ(box.nadpis, "Setřídit měřění dle polohy dalekohledu (II-I > I-II)");
    EXPECT_EQ(box.text, "Počet nalezených měření: 4 (Počet nalezených měřických skupin: 1)");
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);

    jadro.info->jeAnalyzaSurovaMereni = true;
    SeraditMereniDlePolohy(jadro);  // nothing left to reverse
    EXPECT_TRUE(jadro.info->jeAnalyzaSurovaMereni);
}

TEST_F(PrikazySurova, FindSetsRewritesAndIdentifies)
{
    Stanovisko(1, "A' A B B'");
    Stanovisko(2, "C D D' C'");
    jadro.mereniSurova->IdenfikujSkupiny();
    jadro.mereniSurova->JeZkontrolovanoNastavit(true);
    NajitMerickeSkupiny(jadro);
    EXPECT_EQ(Poradi(), "A B B' A' C D D' C'");
    EXPECT_EQ(jadro.mereniSurova->PocetRazazenychZaznamuDoSkupin(), 8);
    const auto box = sluzby.Posledni();
    EXPECT_EQ(box.nadpis, "Najít měřické skupiny - Současné měření obou poloh dalekohledu");
    EXPECT_EQ(box.text, "Počet nalezených měření: 4 (Počet nalezených měřických skupin: 1)");
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
}

TEST_F(PrikazySurova, MirroringGivesPartnersThatFindSetsTurnsIntoSets)
{
    Stanovisko(1, "A B");
    Stanovisko(2, "C D D' C'");
    jadro.mereniSurova->IdenfikujSkupiny();
    jadro.mereniSurova->JeZkontrolovanoNastavit(true);
    ZrcadlitMereniBezSkupin(jadro);
    EXPECT_EQ(Poradi(), "A A' B B' C D D' C'");
    EXPECT_EQ(sluzby.Posledni().text, "Počet zrcadlených měření: 2");
    EXPECT_EQ(sluzby.Posledni().nadpis, "Zrcadlit měření nezařazená do skupin");
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
    EXPECT_TRUE(jadro.mereniSurova->zaznam[4].jeZkontrolovano);  // the other station is untouched

    NajitMerickeSkupiny(jadro);
    EXPECT_EQ(Poradi(), "A B B' A' C D D' C'");
    EXPECT_EQ(jadro.mereniSurova->PocetRazazenychZaznamuDoSkupin(), 8);
}

TEST_F(PrikazySurova, DeletingUnassignedRecordsAsksFirst)
{
    Stanovisko(1, "X A B B' A'");
    Stanovisko(2, "Y");
    jadro.mereniSurova->IdenfikujSkupiny();

    sluzby.odpovedi.push_back(false);
    EXPECT_FALSE(SmazatMereniBezSkupin(jadro));
    auto box = sluzby.Posledni();
    EXPECT_EQ(box.druh, "potvrzeni");
    EXPECT_EQ(box.nadpis, "Upozornění");
    EXPECT_EQ(box.text, "Opravdu chcete odstranit vybraná měření? (Počet vybraných měření: 2)");
    EXPECT_EQ(jadro.mereniSurova->Pocet(), 6);
    EXPECT_TRUE(jadro.info->jeAnalyzaSurovaMereni);

    sluzby.odpovedi.push_back(true);
    EXPECT_TRUE(SmazatMereniBezSkupin(jadro));
    EXPECT_EQ(Poradi(), "A B B' A'");
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
}

TEST_F(PrikazySurova, DeletingSelectedRecordsIdentifiesTheirStationsAgain)
{
    Stanovisko(1, "A B B' A'");
    Stanovisko(2, "C D D' C'");
    jadro.mereniSurova->IdenfikujSkupiny();
    jadro.mereniSurova->JeZkontrolovanoNastavit(true);

    std::vector<bool> vyber(8, false);
    vyber[1] = true;  // B in face I breaks the set of station 1
    sluzby.odpovedi.push_back(true);
    EXPECT_TRUE(SmazatVybranaMereni(jadro, vyber));
    EXPECT_EQ(sluzby.Posledni().text, "Opravdu chcete odstranit vybraná měření? (Počet vybraných měření: 1)");
    EXPECT_EQ(Poradi(), "A B' A' C D D' C'");
    const auto& z = jadro.mereniSurova->zaznam;
    EXPECT_EQ(z[0].skupina, 0);
    EXPECT_EQ(z[2].skupina, 0);
    EXPECT_EQ(z[3].skupina, 1);
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);

    // a whole station removed: the stations are renumbered
    jadro.info->jeAnalyzaSurovaMereni = true;
    vyber.assign(7, false);
    vyber[0] = vyber[1] = vyber[2] = true;
    sluzby.odpovedi.push_back(false);
    EXPECT_FALSE(SmazatVybranaMereni(jadro, vyber));
    EXPECT_EQ(jadro.mereniSurova->Pocet(), 7);
    sluzby.odpovedi.push_back(true);
    EXPECT_TRUE(SmazatVybranaMereni(jadro, vyber));
    EXPECT_EQ(Poradi(), "C D D' C'");
    EXPECT_EQ(jadro.mereniSurova->zaznam[0].poradi, 1);

    EXPECT_FALSE(SmazatVybranaMereni(jadro, {}));  // nothing selected: no question
}
