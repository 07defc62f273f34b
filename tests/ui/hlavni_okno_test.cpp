// The main window offscreen: captions in both languages, the title, check marks, availability.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include "ui/Tabulka.h"
#include <cstdio>
#include <gtest/gtest.h>

#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "shell/HlavniMenu.h"
#include "shell/Jadro.h"
#include "support/SkriptovaneSluzby.h"
#include "ui/SurovaDataOkno.h"

namespace {

struct Okno : ::testing::Test {
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    TForm2 okno{jadro};
    void SetUp() override { okno.show(); }
    // the caption without its mnemonic mark
    QString text(const char* jmeno) { return okno.Polozka(jmeno)->text().remove('&'); }
};

TEST_F(Okno, StartsInCzechWithProductTitle)
{
    ASSERT_TRUE(jadro.JeVytvoreno());
    EXPECT_EQ(okno.windowTitle(), "Kartavo");
    EXPECT_EQ(text("Hlavni1"), QString::fromUtf8("Hlavní"));
    EXPECT_EQ(text("Pridat1"), QString::fromUtf8("Přidat ..."));
    EXPECT_EQ(text("AnalyzaSuroveMereni1"), QString::fromUtf8("Analýza měření"));
    EXPECT_EQ(text("Cestina1"), "CZ");
    // every entry of the menu bar has its own Alt+letter
    QSet<QChar> pismena;
    for (QAction* a : okno.menuBar()->actions()) {
        const QString t = a->text();
        const int i = t.indexOf('&');
        ASSERT_GE(i, 0) << t.toStdString();
        EXPECT_FALSE(pismena.contains(t[i + 1].toLower())) << t.toStdString();
        pismena.insert(t[i + 1].toLower());
    }
    EXPECT_TRUE(okno.Polozka("Cestina1")->isChecked());
    EXPECT_FALSE(okno.Label_zpracovani->isVisible());
}

TEST_F(Okno, LanguageSwitchRecaptionsEverything)
{
    const QString czPridat = text("Pridat1");
    okno.Prikaz("Anglicitina1");
    EXPECT_EQ(text("Hlavni1"), "Main");
    EXPECT_NE(text("Pridat1"), czPridat);
    EXPECT_TRUE(text("Pridat1").endsWith(" ..."));
    EXPECT_TRUE(okno.Polozka("Anglicitina1")->isChecked());
    EXPECT_FALSE(okno.Polozka("Cestina1")->isChecked());
    EXPECT_EQ(okno.windowTitle(), "Kartavo");
    okno.Prikaz("Cestina1");
    EXPECT_EQ(text("Pridat1"), czPridat);
}

TEST_F(Okno, TitleShowsOpenProject)
{
    jadro.info->souborProjekt.nacteni = true;
    jadro.info->souborProjekt.jmeno = "sit.kpj";
    okno.NastavitPopisky();
    EXPECT_EQ(okno.windowTitle(), "Kartavo [sit.kpj]");
}

TEST_F(Okno, EmptyDataLeavesOnlyStartingCommandsEnabled)
{
    okno.NastavitDostupnost();
    EXPECT_TRUE(okno.Polozka("Pridat1")->isEnabled());
    EXPECT_TRUE(okno.Polozka("ProjektOtevrit1")->isEnabled());
    EXPECT_TRUE(NastavitDostupnost(jadro, TstavMrizky{}).at("NovyStanovisko1"));
    EXPECT_TRUE(okno.Polozka("NovyStanovisko1")->isEnabled());
    EXPECT_FALSE(okno.Polozka("AnalyzaSuroveMereni1")->isEnabled());
    EXPECT_FALSE(okno.Polozka("VyrovnaniSite1")->isEnabled());
    EXPECT_FALSE(okno.Polozka("UlozitJako1")->isEnabled());
    EXPECT_FALSE(okno.Polozka("Smazat2")->isEnabled());
}

TEST_F(Okno, SwitchItemsFlipSettingsAndCheckMarks)
{
    ASSERT_TRUE(okno.Polozka("IdentifikujSkupina1")->isChecked());
    okno.Prikaz("IdentifikujSkupina1");
    EXPECT_FALSE(jadro.nastaveni->prepinac.zobrazSkupinu);
    EXPECT_FALSE(okno.Polozka("IdentifikujSkupina1")->isChecked());
    EXPECT_FALSE(okno.Polozka("KontrolaVSE1")->isChecked());
}

TEST_F(Okno, BusyStateDisablesMenusAndShowsStepLabel)
{
    okno.ZobrazitZpracovani(true, QString::fromUtf8(" Zpracování ... [2]").toStdString());
    EXPECT_TRUE(okno.Label_zpracovani->isVisibleTo(&okno));
    EXPECT_EQ(okno.Label_zpracovani->text(), QString::fromUtf8(" Zpracování ... [2]"));
    EXPECT_FALSE(okno.StringGrid1->isEnabled());
    okno.ZobrazitZpracovani(false, "");
    EXPECT_TRUE(okno.StringGrid1->isEnabled());
}

// Leaving asks only when something changed since the last save: "cancel" keeps the window,
// "do not save" ends.
TEST_F(Okno, ExitAsksAboutUnsavedChangesOnly)
{
    Tzaznam z;
    z.poradi = 1;
    z.cislo_stn = "A";
    z.cislo_cil = "B";
    jadro.mereniSurova->PridejZaznam(z);
    sluzby.odpovediZmen = {TvolbaZmen::zrusit};
    EXPECT_FALSE(okno.close());
    EXPECT_TRUE(jadro.JeVytvoreno());
    EXPECT_EQ(sluzby.Posledni("zmeny").nadpis, QString::fromUtf8("Upozornění").toStdString());
    sluzby.odpovediZmen = {TvolbaZmen::neukladat};
    EXPECT_TRUE(okno.close());
    EXPECT_FALSE(jadro.JeVytvoreno());
    EXPECT_EQ(sluzby.Pocet("zmeny"), 2);
}

TEST_F(Okno, ExitWithNothingChangedAsksNothing)
{
    EXPECT_TRUE(okno.close());
    EXPECT_EQ(sluzby.Pocet("zmeny") + sluzby.Pocet("potvrzeni"), 0);
}

} // namespace

namespace {

// Adding a raw file through the window: the grid shows the records, the sets are identified and
// the information box reports the added file.
TEST_F(Okno, AddingRawFilesFillsTheGrid)
{
    const std::string cesta = testing::TempDir() + "okno_pridat.mtx";
    {
        FILE* f = std::fopen(cesta.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // One station, two targets, both faces (gon, metres).
        std::fputs("1 A 1.500 B 1.600 0.0000 100.0000 100.000\r\n"
                   "1 A 1.500 C 1.600 100.0000 99.0000 80.000\r\n"
                   "1 A 1.500 C 1.600 300.0000 301.0000 80.000\r\n"
                   "1 A 1.500 B 1.600 200.0000 300.0000 100.000\r\n", f);
        std::fclose(f);
    }
    jadro.nastaveni->jednotky.uhel = 1;
    jadro.nastaveni->souborVstup.typSuroveMereni = 0;
    sluzby.souboryOtevrit = {{cesta}};
    okno.Prikaz("Pridat1");
    const auto* model = okno.StringGrid1->model();
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->index(0, 1).data().toString(), "A");   // the station
    EXPECT_EQ(model->index(1, 3).data().toString(), "C");   // the target
    EXPECT_EQ(sluzby.Posledni().druh, "informace+protokol");
    okno.NastavitDostupnost();
    EXPECT_TRUE(okno.Polozka("UlozitJako1")->isEnabled());
    EXPECT_TRUE(NastavitDostupnost(jadro, TstavMrizky{}).at("RozdilPoloh1"));
    EXPECT_TRUE(okno.Polozka("AnalyzaSuroveMereni1")->isEnabled());
    std::remove(cesta.c_str());
}

} // namespace
