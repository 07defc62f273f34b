// The project commands of the desktop: a save that would replace a file asks first whatever
// extension is appended, the question about unsaved changes comes only after a change, a new
// project keeps the user's language and units, and files named from outside open as their
// commands would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "checks/DoplnkoveMereni.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "report/Protokol.h"
#include "shell/Duvody.h"
#include "shell/HlavniMenu.h"
#include "shell/Jadro.h"
#include "shell/Plocha.h"
#include "shell/PrikazProtokol.h"
#include "shell/PrikazyBody.h"
#include "shell/PrikazyProjekt.h"
#include "shell/PrikazySurovaData.h"
#include "shell/Zpet.h"
#include "support/SkriptovaneSluzby.h"

namespace fs = std::filesystem;

namespace {

std::string Ukazka(const std::string& jmeno)
{
    return (fs::path(KARTAVO_TEST_DATA) / ".." / ".." / "examples" / "site" / jmeno).string();
}

std::string Obsah(const std::string& cesta)
{
    std::ifstream f(cesta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

class Plocha : public ::testing::Test {
protected:
    void SetUp() override
    {
        jadro.Start();
        OznacitUlozeny(jadro);
        adresar = fs::temp_directory_path() /
                  ("kartavo_plocha_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(adresar);
        fs::create_directories(adresar);
    }
    void TearDown() override { fs::remove_all(adresar); }
    std::string Cesta(const std::string& jmeno) const { return (adresar / jmeno).string(); }

    void Zaznam(const std::string& stn, const std::string& cil)
    {
        Tzaznam z;
        z.poradi = 1;
        z.cislo_stn = stn;
        z.cislo_cil = cil;
        z.vyska_stn = z.vyska_cil = 1.5L;
        z.delka = 100;
        z.smer = 0.1L;
        z.zenit = 1.5L;
        jadro.mereniSurova->PridejZaznam(z);
    }

    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    fs::path adresar;
};

} // namespace

// Typing a name without its extension where the file with the extension exists: the question
// names the file really written; "No" keeps it, "Yes" replaces it. A new name asks nothing.
TEST_F(Plocha, EverySaveAsksBeforeItReplacesTheFileWithTheAppendedExtension)
{
    Zaznam("S", "A");
    jadro.nastaveni->souborVystup.typSuroveMereni = 0;   // .mtx
    Tsouradnice body;
    Tbod b;
    b.cislo = "1";
    b.X = 10;
    b.JePlny = true;
    body.PridejBod(b);
    jadro.protokolSoubory->text = {"radek"};
    struct Tpripad {
        const char* typ;
        const char* soubor;
        std::function<bool()> ulozit;
    };
    const Tpripad pripady[] = {
        {"projekt", "sit.kpj", [&] { return UlozitProjektJakoPrikaz(jadro); }},
        {"surova", "sit.mtx", [&] { return UlozitSurovaMereniJako(jadro); }},
        {"body", "sit.txt", [&] { return UlozitBody(jadro, body); }},
        {"protokol", "sit.txt",
         [&] {
             jadro.nastaveni->okno.protokol = 4;
             return UlozitProtokol(jadro);
         }},
    };
    for (const Tpripad& p : pripady) {
        SCOPED_TRACE(p.typ);
        const std::string cil = Cesta(p.soubor);
        std::string chyba;
        ASSERT_TRUE(UlozitTextovySoubor(cil, {"puvodni"}, chyba));
        const std::string puvodni = Obsah(cil);
        sluzby.zobrazeno.clear();
        sluzby.souboryUlozit = {Cesta("sit")};
        sluzby.odpovedi = {false};
        EXPECT_FALSE(p.ulozit());
        ASSERT_EQ(sluzby.Pocet("potvrzeni"), 1);
        EXPECT_NE(sluzby.Posledni("potvrzeni").text.find(cil), std::string::npos);
        EXPECT_EQ(Obsah(cil), puvodni);

        sluzby.souboryUlozit = {Cesta("sit")};
        sluzby.odpovedi = {true};
        EXPECT_TRUE(p.ulozit());
        EXPECT_NE(Obsah(cil), puvodni);

        fs::remove(cil);
        sluzby.zobrazeno.clear();
        sluzby.souboryUlozit = {Cesta("sit")};
        EXPECT_TRUE(p.ulozit());
        EXPECT_EQ(sluzby.Pocet("potvrzeni"), 0);
    }
}

TEST_F(Plocha, UnsavedChangesAreAskedAboutOnlyAfterAChange)
{
    // nothing entered: a new project asks nothing
    EXPECT_FALSE(JeZmeneno(jadro));
    EXPECT_TRUE(NovyProjekt(jadro));
    EXPECT_EQ(sluzby.Pocet("zmeny"), 0);

    // a switch of the language is the user's choice, not a change of the project
    jadro.PrepnoutJazyk(1);
    EXPECT_FALSE(JeZmeneno(jadro));

    Zaznam("S", "A");
    EXPECT_TRUE(JeZmeneno(jadro));
    sluzby.odpovediZmen = {TvolbaZmen::zrusit};
    EXPECT_FALSE(PripravitZmenu(jadro));
    EXPECT_EQ(jadro.mereniSurova->PocetPlnychZaznamu(), 1);
    EXPECT_EQ(sluzby.Posledni("zmeny").text, jadro.jazyk->plocha.neulozeneZmeny);

    // "save": the save window, then the project counts as saved
    sluzby.odpovediZmen = {TvolbaZmen::ulozit};
    sluzby.souboryUlozit = {Cesta("sit")};
    EXPECT_TRUE(PripravitZmenu(jadro));
    EXPECT_TRUE(fs::exists(Cesta("sit.kpj")));
    EXPECT_FALSE(JeZmeneno(jadro));

    // a change taken back by undo leaves nothing to save
    jadro.zpet->ZaznamenatZmenu({}, {TcilZpet::surova}, [&] { jadro.mereniSurova->zaznam[0].delka = 50; });
    EXPECT_TRUE(JeZmeneno(jadro));
    jadro.zpet->Zpet();
    EXPECT_FALSE(JeZmeneno(jadro));

    // Ctrl+S writes the open project without its window
    jadro.mereniSurova->zaznam[0].delka = 60;
    const auto dotazu = sluzby.dotazy.size();
    EXPECT_TRUE(UlozitProjektPrikaz(jadro));
    EXPECT_EQ(sluzby.dotazy.size(), dotazu);
    EXPECT_FALSE(JeZmeneno(jadro));

    // "do not save" goes on: a new project keeps the language and the units of the user
    jadro.mereniSurova->zaznam[0].delka = 70;
    jadro.nastaveni->jednotky.uhel = 2;
    jadro.nastaveni->vyrovnani.typOdhadu = 5;
    sluzby.odpovediZmen = {TvolbaZmen::neukladat};
    EXPECT_TRUE(NovyProjekt(jadro));
    EXPECT_EQ(jadro.mereniSurova->PocetPlnychZaznamu(), 0);
    EXPECT_EQ(jadro.nastaveni->typJazyk, 1);
    EXPECT_EQ(jadro.nastaveni->jednotky.uhel, 2);
    Tnastaveni tovarni;
    tovarni.Default();
    EXPECT_EQ(jadro.nastaveni->vyrovnani.typOdhadu, tovarni.vyrovnani.typOdhadu);
    EXPECT_FALSE(jadro.info->souborProjekt.nacteni);
    EXPECT_FALSE(jadro.zpet->LzeZpet());
    EXPECT_FALSE(JeZmeneno(jadro));
}

// kartavo site.kpj a.mtx notes.doc: the project opens, the raw file is added to it (one undo
// step), the unknown file is named in a message.
TEST_F(Plocha, FilesFromOutsideOpenAsTheirCommands)
{
    const std::string navic = Cesta("navic.mtx");
    fs::copy_file(Ukazka("site.mtx"), navic);
    bool projekt = false;
    const int otevreno = OtevritSoubory(jadro, {Ukazka("site.kpj"), navic, Cesta("poznamky.doc")}, &projekt);
    EXPECT_EQ(otevreno, 2);
    EXPECT_TRUE(projekt);
    EXPECT_EQ(jadro.info->souborProjekt.jmeno, "site.kpj");
    const auto zprava = sluzby.Posledni("informace");
    EXPECT_NE(zprava.text.find("poznamky.doc"), std::string::npos);
    // the added file is one undo step, the project none
    TskriptovaneSluzby s2;
    Tjadro jenProjekt(s2);
    jenProjekt.Start();
    TchybaProjektu chyba;
    ASSERT_TRUE(NacistProjekt(jenProjekt, Ukazka("site.kpj"), chyba));
    ASSERT_EQ(jadro.zpet->PocetKroku(), 1u);
    EXPECT_GT(jadro.mereniSurova->PocetPlnychZaznamu(), jenProjekt.mereniSurova->PocetPlnychZaznamu());
    ASSERT_TRUE(jadro.zpet->Zpet());
    EXPECT_EQ(jadro.mereniSurova->PocetPlnychZaznamu(), jenProjekt.mereniSurova->PocetPlnychZaznamu());
    EXPECT_FALSE(jadro.zpet->LzeZpet());
}

// The reasons a disabled main-menu item gives, with the Czech forms of the count.
TEST_F(Plocha, DisabledMainMenuItemsSayWhatToDoFirst)
{
    const Tjazyk& j = *jadro.jazyk;
    TstavMrizky mrizka;
    EXPECT_EQ(DuvodHlavnihoMenu(jadro, mrizka, "AnalyzaSuroveMereni1"), "Nejprve přidejte měření (Hlavní › Přidat ...)");
    EXPECT_EQ(DuvodHlavnihoMenu(jadro, mrizka, "VyrovnaniSite1"), "Nejprve spusťte Vyrovnání › Analýza měření");
    EXPECT_EQ(DuvodHlavnihoMenu(jadro, mrizka, "Zpet1"), j.plocha.duvodNeniCoVratit);
    struct Tpripad {
        int pocet;
        const char* cesky;
    };
    for (const Tpripad& p : {Tpripad{1, "Nejprve odstraňte 1 označený záznam (F2 jej najde)"},
                             Tpripad{3, "Nejprve odstraňte 3 označené záznamy (F2 je najde)"},
                             Tpripad{5, "Nejprve odstraňte 5 označených záznamů (F2 je najde)"}})
        EXPECT_EQ(DuvodChyb(j, p.pocet), p.cesky);
    jadro.PrepnoutJazyk(1);
    EXPECT_EQ(DuvodChyb(*jadro.jazyk, 3), "Remove the 3 flagged records first (F2 finds them)");

    // a set with one face reading deleted: the analysis waits for the flagged records
    jadro.PrepnoutJazyk(0);
    TchybaProjektu chyba;
    ASSERT_TRUE(NacistProjekt(jadro, Ukazka("site.kpj"), chyba));
    jadro.nastaveni->prepinac.prehledChyb = true;
    ObnovitSurovaMereni(jadro);
    ASSERT_EQ(jadro.chyby->suroveMereniCekovyPocetChyb, 0);
    EXPECT_EQ(DuvodHlavnihoMenu(jadro, mrizka, "AnalyzaSuroveMereni1"), "");
    std::vector<bool> vyber(static_cast<size_t>(jadro.mereniSurova->Pocet()), false);
    vyber[1] = true;
    sluzby.odpovedi = {true};
    ASSERT_TRUE(SmazatVybranaMereni(jadro, vyber));
    ASSERT_GT(jadro.chyby->suroveMereniCekovyPocetChyb, 0);
    EXPECT_FALSE(NastavitDostupnost(jadro, mrizka).at("AnalyzaSuroveMereni1"));
    const int n = PocetOznacenychZaznamu(jadro);
    ASSERT_GT(n, 0);
    EXPECT_EQ(DuvodHlavnihoMenu(jadro, mrizka, "AnalyzaSuroveMereni1"), DuvodChyb(*jadro.jazyk, n));
}
