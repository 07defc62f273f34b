// The application core without any window: start-up, the shell services, the abort protocol,
// the language switch and the flag rules.
#include <gtest/gtest.h>

#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "foundation/Funkce.h"
#include "shell/HlavniMenu.h"
#include "shell/Jadro.h"
#include "support/SkriptovaneSluzby.h"

namespace {

// Fixture whose scripted services record every dialog and hand out prepared answers; each test
// gets a freshly started core.
struct Jadro : ::testing::Test {
    TskriptovaneSluzby sluzby;
    // Declared after sluzby, so the core is built from an already constructed services object,
    // because members are initialised in declaration order.
    Tjadro jadro{sluzby};
    void SetUp() override { jadro.Start(); }
};

TEST_F(Jadro, StartCreatesEverythingWithFactoryState)
{
    ASSERT_TRUE(jadro.JeVytvoreno());
    EXPECT_TRUE(jadro.mereniSurova && jadro.mereniDoVyrovnani && jadro.souradniceFixniVstup && jadro.model &&
                jadro.modelPrevod && jadro.protokolSoubory && jadro.vektorSouradnice);
    // Factory language 0 is Czech, as the Czech warning caption on the next line shows.
    EXPECT_EQ(jadro.nastaveni->typJazyk, 0);
    EXPECT_EQ(jadro.jazyk->nadpis.varovani, "Upozornění");
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
    EXPECT_EQ(jadro.chyby->cisloOznameni, 0);
    // After UvolnitObjekty the core reports that its objects no longer exist.
    jadro.UvolnitObjekty();
    EXPECT_FALSE(jadro.JeVytvoreno());
}

TEST_F(Jadro, AbortShowsThePendingMessageOnce)
{
    try {
        // Preruseni throws Tpreruseni and shows nothing itself; the message appears only when the
        // handler calls ZobrazitHlaseni.
        jadro.Preruseni(4);
        FAIL() << "the abort must be raised";
    } catch (const Tpreruseni&) {
        jadro.ZobrazitHlaseni();
    }
    ASSERT_EQ(sluzby.Pocet("oznameni"), 1);
    EXPECT_EQ(sluzby.Posledni().nadpis, "Chyba procesu vyrovnání");
    EXPECT_EQ(sluzby.Posledni().text, "Nedostatečný počet nadbytečných měření.");
    // Showing the message resets the pending message number to 0, so a second ZobrazitHlaseni
    // would show nothing.
    EXPECT_EQ(jadro.chyby->cisloOznameni, 0);
}

TEST_F(Jadro, RefusedConfirmationAbortsSilentlyThenMessagesShowAgain)
{
    // The single scripted answer refuses the confirmation, so PotvrditHlaseni returns false.
    sluzby.odpovedi = {false};
    EXPECT_FALSE(jadro.PotvrditHlaseni(2));
    // The confirmation caption joins the warning heading and the adjustment-process heading with "
    // - ".
    EXPECT_EQ(sluzby.Posledni("potvrzeni").nadpis, "Upozornění - Chyba procesu vyrovnání");
    jadro.chyby->Nehlasit();
    jadro.chyby->Oznameni(7);
    jadro.ZobrazitHlaseni();                 // swallowed once
    EXPECT_EQ(sluzby.Pocet("oznameni"), 0);
    jadro.chyby->Oznameni(0);
    jadro.ZobrazitHlaseni();                 // the next one is shown
    EXPECT_EQ(sluzby.Pocet("oznameni"), 1);
    // Message 0 is headed plain "Chyba", not with the adjustment-process heading that numbers 4
    // and 2 use.
    EXPECT_EQ(sluzby.Posledni().nadpis, "Chyba");
}

TEST_F(Jadro, EnglishConfirmationTwoIsComposedAsTabled)
{
    // Switching to language 1 (English) before asking makes both caption and text come from the
    // English table.
    jadro.PrepnoutJazyk(1);
    sluzby.odpovedi = {true};
    EXPECT_TRUE(jadro.PotvrditHlaseni(2));
    EXPECT_EQ(sluzby.Posledni().nadpis, "Warning - Adjustment process error");
    EXPECT_EQ(sluzby.Posledni().text,
              "Non-convergence error in iterative adjusment. The measurements may contain gross errors. "
              "Do you want to continue?");
}

TEST_F(Jadro, BusyLabelCarriesTheStepNumber)
{
    // The services log one label for each of the three calls.
    jadro.ZobrazitZpracovani(true);
    jadro.KrokZpracovani("2/3");
    jadro.ZobrazitZpracovani(false);
    ASSERT_EQ(sluzby.popisky.size(), 3u);
    // The step number goes in brackets after the busy text; switching busy off drops it and clears
    // the busy flag.
    EXPECT_EQ(sluzby.popisky[1], " Zpracování ... [2/3]");
    EXPECT_EQ(sluzby.popisky[2], " Zpracování ...");
    EXPECT_FALSE(sluzby.zpracovani);
}

TEST_F(Jadro, LanguageSwitchClearsReportsOnlyWhenTheLanguageChanges)
{
    auto& i = *jadro.info;
    i.jeProtokolVyrovnani = i.jeProtokolTransSVyr = i.jeProtokolTransBodASmer = true;
    i.jeVyrovnanaSit = true;
    // Switching to the language already in use leaves every flag as it was.
    jadro.PrepnoutJazyk(0);   // already Czech
    EXPECT_TRUE(i.jeProtokolVyrovnani && i.jeProtokolTransSVyr && i.jeProtokolTransBodASmer);
    // A real change clears the three report-ready flags, while jeVyrovnanaSit and the data stay.
    jadro.PrepnoutJazyk(1);
    EXPECT_FALSE(i.jeProtokolVyrovnani || i.jeProtokolTransSVyr || i.jeProtokolTransBodASmer);
    EXPECT_TRUE(i.jeVyrovnanaSit);  // data and results stay
    EXPECT_EQ(jadro.jazyk->nadpis.varovani, "Warning");
}

TEST_F(Jadro, InformationBoxReportButtonOpensTheAddedFilesLog)
{
    // The scripted information box answers with its report button, which Informace offers when its
    // third argument is true.
    sluzby.odpovediInformace = {TvysledekInformace::protokol};
    jadro.Informace("text", "nadpis", true);
    EXPECT_EQ(sluzby.otevrenoProtokolu, 1);
    // Opening the log this way sets the report window setting to 4.
    EXPECT_EQ(jadro.nastaveni->okno.protokol, 4);
    EXPECT_EQ(sluzby.Posledni().druh, "informace+protokol");
}

TEST_F(Jadro, ExitConfirmationTexts)
{
    sluzby.odpovedi = {false};
    // Refusing the exit dialog makes PotvrditUkonceni return false.
    EXPECT_FALSE(jadro.PotvrditUkonceni());
    EXPECT_EQ(sluzby.Posledni().text, "Opravdu chcete ukončit Kartavo? Neuložená data budou ztracena!");
}

TEST(HlavniMenu, CzechCaptionsAsTheMainWindowShowsThem)
{
    TskriptovaneSluzby s;
    Tjadro j(s);
    j.Start();
    const std::pair<const char*, const char*> ocekavane[] = {
        {"Hlavni1", "Hlavní"},
        {"Pridat1", "Přidat ..."},
        {"UlozitJako1", "Uložit jako ..."},
        {"Export1", "Exportovat ..."},
        {"ProjektOtevrit1", "Otevřít projekt ..."},
        {"ProjektUlozitJako1", "Uložit jako projekt ..."},
        {"Jednotky1", "Jednotky ..."},
        {"Zavrit1", "Ukončit"},
        {"Mereni1", "Měření"},
        {"NovyStanovisko2", "Stanovisko ..."},
        {"Upravit2", "Upravit ..."},
        {"HledatDalsi1", "Najít další"},
        {"HledatChybu1", "Najít chybné"},
        {"Posundolu2", "Posun dolu"},
        {"Vlozit2", "Vložit"},
        {"OznacitVse1", "Vybrat vše"},
        {"OznacStanoviskoSkupina1", "Stanovisko (měřická skupina)"},
        {"OznacCilStanoviskoPoloha1", "Cíl (stanovisko, poloha dalekohledu)"},
        {"OznacStanoviskoCilAZpet1", "Stanovisko <> Cíl"},
        {"IdentifikujSkupina1", "Měřická skupina"},
        {"RozdilPoloh1", "Rozdíl poloh dalekohledu [II-I]"},
        {"PrumerPoloh1", "Průměr poloh dalekohledu [I/II]"},
        {"SeradPrniDruhaZaSebou1", "Najít měřické skupiny"},
        {"KontrolaHodnota1", "Základní kontrola"},
        {"PrehledChyb1", "Přehled chyb"},
        {"DoplnekProvazeni1", "Svislé provažování ..."},
        {"AnalyzaSuroveMereni1", "Analýza měření"},
        {"FixniBody1", "Fixní body ..."},
        {"MeritkovyKoeficient1", "Měřítkové koeficienty ..."},
        {"DoplnekDelkaPredVyrovnanim1", "Šikmá délka (doplněk)"},
        {"DelkyFixniBody1", "Měření (fixní body)"},
        {"DelkyVsechnyBody1", "Měření (všechny body)"},
        {"NastaveniVah1", "Apriorní analýza sítě"},
        {"VyrovnaniSite1", "Vyrovnání sítě"},
    };
    // The item name is streamed on failure, so a wrong caption names the menu entry it belongs to.
    for (const auto& [jmeno, text] : ocekavane) EXPECT_EQ(PopisekPolozky(*j.jazyk, jmeno), text) << jmeno;
}

TEST(HlavniMenu, LowerCaseHandlesCzechLetters)
{
    // Accented Czech capitals such as Ž, Ť, Č, Ý and Ů are lowered as well as the ASCII letters.
    EXPECT_EQ(MalaPismena("ŽLUŤOUČKÝ Kůň"), "žluťoučký kůň");
    EXPECT_EQ(MalaPismena("Měřická skupina"), "měřická skupina");
}

} // namespace
