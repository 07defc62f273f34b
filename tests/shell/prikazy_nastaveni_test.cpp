// The settings dialogs without windows: what each field stores in internal units and shows back,
// the bounds each field refuses, the results each dialog invalidates, and that confirming without
// a change or with a refused field stores nothing.
#include "shell/PrikazyNastaveni.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Vahy.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "shell/Jadro.h"
#include "observations/Mereni.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"

namespace {

constexpr long double pi = 3.141592653589793238462643383279502884L;
constexpr long double gon = pi / 200;      // one gon in radians
constexpr long double stupen = pi / 180;   // one degree in radians
constexpr long double stopa = 0.3048L;     // one foot in metres

using D = TdruhDialogu;

int Index(D druh, const std::string& nazev)
{
    const auto& pole = PopisDialogu(druh).pole;
    for (std::size_t i = 0; i < pole.size(); ++i)
        if (pole[i].nazev == nazev) return static_cast<int>(i);
    ADD_FAILURE() << "no field " << nazev;
    return -1;
}

struct Jednotky {
    int uhel = 1, delka = 0, souradnice = 0;
};

struct DialogyNastaveni : ::testing::Test {
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};

    void SetUp() override { jadro.Start(); }

    void Nastavit(const Jednotky& u)
    {
        jadro.nastaveni->jednotky.uhel = static_cast<std::uint8_t>(u.uhel);
        jadro.nastaveni->jednotky.delka = static_cast<std::uint8_t>(u.delka);
        jadro.nastaveni->jednotky.souradnice = static_cast<std::uint8_t>(u.souradnice);
        jadro.jazyk->Default(*jadro.nastaveni);
    }

    // Types `text` into one field and confirms.
    TvysledekDialogu Zapsat(D druh, const std::string& nazev, const std::string& text)
    {
        const auto snimek = TextyDialogu(jadro, druh);
        auto texty = snimek;
        texty[static_cast<std::size_t>(Index(druh, nazev))] = text;
        return UlozitDialog(jadro, druh, snimek, texty);
    }

    real Hodnota(D druh, const std::string& nazev)
    {
        return PopisDialogu(druh).pole[static_cast<std::size_t>(Index(druh, nazev))].cist(jadro);
    }

    void VsechnyPriznaky(bool b)
    {
        Tinfo& i = *jadro.info;
        i.jeAnalyzaSurovaMereni = i.jeVyrovnanaSit = i.jeAnalyzaTransformace = i.jeTransformovanoSVyrovnanim =
            i.jeTransformovanoBodASmernik = i.jeProtokolVyrovnani = i.jeProtokolTransSVyr = i.jeProtokolTransBodASmer = b;
    }

    // The flags that are false, by name.
    std::vector<std::string> Vycistene() const
    {
        const Tinfo& i = *jadro.info;
        std::vector<std::string> v;
        if (!i.jeAnalyzaSurovaMereni) v.push_back("jeAnalyzaSurovaMereni");
        if (!i.jeVyrovnanaSit) v.push_back("jeVyrovnanaSit");
        if (!i.jeAnalyzaTransformace) v.push_back("jeAnalyzaTransformace");
        if (!i.jeTransformovanoSVyrovnanim) v.push_back("jeTransformovanoSVyrovnanim");
        if (!i.jeTransformovanoBodASmernik) v.push_back("jeTransformovanoBodASmernik");
        if (!i.jeProtokolVyrovnani) v.push_back("jeProtokolVyrovnani");
        if (!i.jeProtokolTransSVyr) v.push_back("jeProtokolTransSVyr");
        if (!i.jeProtokolTransBodASmer) v.push_back("jeProtokolTransBodASmer");
        return v;
    }
};

// ---------------------------------------------------------------- units: stored and shown back

struct Pripad {
    D druh;
    const char* pole;
    Jednotky jednotky;
    const char* text;   // typed in the display unit, with the decimals the dialog shows
    long double ocekavano;  // internal units, computed by hand
};

TEST_F(DialogyNastaveni, KazdePoleUloziVnitrniJednotkyAUkazeZobrazene)
{
    const Jednotky gonM{1, 0, 0};
    const std::vector<Pripad> pripady = {
        {D::sit, "vyrovnani.rozikoOdlehlost", gonM, "0.01", 0.01L},
        {D::sit, "vyrovnani.maxZmenaVahy", gonM, "0.002", 0.002L},
        {D::sit, "vyrovnani.maxPrirustek", gonM, "0.05", 0.05e-3L},
        {D::sit, "vyrovnani.odchylka_zadanaSmer", gonM, "1.250", 1.25e-3L * gon},
        {D::sit, "vyrovnani.odchylka_zadanaZenit", gonM, "0.800", 0.8e-3L * gon},
        {D::sit, "vyrovnani.odchylka_zadanaDelka", gonM, "3.50", 3.5e-3L},
        {D::sit, "vyrovnani.odchylkaJednotkovaApriorni", gonM, "2.5", 2.5L},
        {D::sit, "doplnek.odchylka_smernik", gonM, "0.700", 0.7e-3L * gon},
        {D::sit, "doplnek.odchylka_delka", gonM, "4.00", 4e-3L},
        {D::sit, "doplnek.odchylka_prevyseni", gonM, "1.50", 1.5e-3L},
        {D::sit, "doplnek.odchylka_provazeni", gonM, "0.50", 0.5e-3L},
        {D::kontrola, "mezPoloha.rozdil_smer", gonM, "0.02000", 0.02L * gon},
        {D::kontrola, "mezSkupina.rozdil_zenit", gonM, "0.01500", 0.015L * gon},
        {D::kontrola, "mezProtismer.rozdil_delka", gonM, "0.0300", 0.03L},
        {D::kontrola, "mezZeSouradnic.rozdil_smer", gonM, "0.04000", 0.04L * gon},
        {D::kontrola, "mezZeSouradnic.rozdil_provazeni", gonM, "0.2000", 0.2L},
        {D::kontrola, "mezHodnota.hodnota_delka", gonM, "3000.0000", 3000},
        {D::kontrola, "mezHodnota.hodnota_vyskaCIL", gonM, "2.5000", 2.5L},
        {D::transformace, "transformace.rozikoOdlehlost", gonM, "0.1", 0.1L},
        {D::transformace, "transformace.maxPrirustek", gonM, "0.010", 0.01e-3L * gon},
        {D::transformace, "transformace.odchylka_zadanaSmer", gonM, "3.00", 3e-3L},
        {D::transformace, "transformace.odchylka_zadanaDelka", gonM, "5.00", 5e-3L},
        {D::transformace, "transformace.odchylkaJednotkovaApriorni", gonM, "1.5", 1.5L},
        {D::vahy, "vyrovnani.odchylka_zadanaZenit", gonM, "0.300", 0.3e-3L * gon},
        {D::vahy, "vyrovnani.odchylka_zadanaDelka", gonM, "2.50", 2.5e-3L},
        {D::redukce, "redukceMereni.polomerRefPlochy", gonM, "6378000.0000", 6378000},
        {D::redukce, "redukceMereni.zakladniZkresleni", gonM, "0.99960000", 0.9996L},
        {D::redukce, "redukceMereni.vyskaHladiny", gonM, "250.0000", 250},
        {D::zrcadleni, "zrcadleni.rozdil_smer", gonM, "-0.00500", -0.005L * gon},
        {D::zrcadleni, "zrcadleni.rozdil_delka", gonM, "0.0020", 0.002L},
        // radians (deviations in mrad), degrees (mdeg), D.MMSS (arc seconds), feet (points of 1/864 ft)
        {D::sit, "vyrovnani.odchylka_zadanaSmer", {0, 0, 0}, "0.010", 1e-5L},
        {D::kontrola, "mezPoloha.rozdil_smer", {2, 0, 0}, "0.00500", 0.005L * stupen},
        {D::sit, "vyrovnani.odchylka_zadanaZenit", {2, 0, 0}, "2.000", 2e-3L * stupen},
        {D::kontrola, "mezPoloha.rozdil_smer", {3, 0, 0}, "0.00100", 10.0L / 3600 * stupen},  // 0°00'10"
        {D::zrcadleni, "zrcadleni.rozdil_zenit", {3, 0, 0}, "-0.01305", -(1.0L / 60 + 30.5L / 3600) * stupen},
        {D::sit, "vyrovnani.odchylka_zadanaSmer", {3, 0, 0}, "1.500", 1.5L / 3600 * stupen},
        {D::sit, "vyrovnani.odchylka_zadanaDelka", {1, 1, 0}, "2.00", 2.0L / 864 * stopa},
        {D::kontrola, "mezHodnota.hodnota_delka", {1, 1, 0}, "3000.0000", 3000 * stopa},
        {D::sit, "vyrovnani.maxPrirustek", {1, 0, 1}, "0.05", 0.05L / 864 * stopa},
        {D::transformace, "transformace.odchylka_zadanaSmer", {1, 0, 1}, "3.00", 3.0L / 864 * stopa},
        {D::redukce, "redukceMereni.vyskaHladiny", {1, 0, 1}, "1000.0000", 1000 * stopa},
        {D::redukce, "redukceMereni.polomerRefPlochy", {1, 1, 0}, "20000000.0000", 20000000 * stopa},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(TridaDialogu(p.druh) + " " + p.pole + " " + p.text);
        jadro.nastaveni->Default();
        Nastavit(p.jednotky);
        const TvysledekDialogu r = Zapsat(p.druh, p.pole, p.text);
        EXPECT_TRUE(r.ulozeno);
        EXPECT_TRUE(r.chybne.empty());
        EXPECT_NEAR(static_cast<double>(Hodnota(p.druh, p.pole)), static_cast<double>(p.ocekavano),
                    std::fabs(static_cast<double>(p.ocekavano)) * 1e-12 + 1e-18);
        EXPECT_TRUE(jadro.nastaveni->JePlatne());
        // opened again, the field shows what was typed
        EXPECT_EQ(TextyDialogu(jadro, p.druh)[static_cast<std::size_t>(Index(p.druh, p.pole))], p.text);
    }
}

TEST_F(DialogyNastaveni, ListyACheckboxyUkladajiKody)
{
    // the robust method is item + 1, the iteration limit 10 x item + 10
    auto snimek = TextyDialogu(jadro, D::sit);
    EXPECT_EQ(snimek[static_cast<std::size_t>(Index(D::sit, "vyrovnani.typOdhadu"))], "0");          // Huber
    EXPECT_EQ(snimek[static_cast<std::size_t>(Index(D::sit, "vyrovnani.maxPocetIteraci"))], "4");    // 50
    auto texty = snimek;
    texty[static_cast<std::size_t>(Index(D::sit, "vyrovnani.typOdhadu"))] = "11";
    texty[static_cast<std::size_t>(Index(D::sit, "vyrovnani.maxPocetIteraci"))] = "9";
    texty[static_cast<std::size_t>(Index(D::sit, "prepinac.vylucovatZenit"))] = "0";
    EXPECT_TRUE(UlozitDialog(jadro, D::sit, snimek, texty).ulozeno);
    EXPECT_EQ(jadro.nastaveni->vyrovnani.typOdhadu, 12);
    EXPECT_EQ(jadro.nastaveni->vyrovnani.maxPocetIteraci, 100);
    EXPECT_FALSE(jadro.nastaveni->prepinac.vylucovatZenit);
    EXPECT_TRUE(jadro.nastaveni->prepinac.vylucovatSmer);

    // units: the coordinate system's first item is the geodetic one; unit labels follow the units
    EXPECT_TRUE(Zapsat(D::jednotky, "jednotky.souradnicovySystem", "1").ulozeno);
    EXPECT_FALSE(jadro.nastaveni->jednotky.souradnicovySystem);
    EXPECT_TRUE(Zapsat(D::jednotky, "jednotky.uhel", "2").ulozeno);
    EXPECT_EQ(jadro.nastaveni->jednotky.uhel, 2);
    EXPECT_EQ(JednotkaPole(*jadro.jazyk, TjednotkaPole::uhelOdchylka), "mdeg");
    EXPECT_TRUE(Zapsat(D::jednotky, "presnost.meritko", "14").ulozeno);
    EXPECT_EQ(jadro.nastaveni->presnost.meritko, 14);
    EXPECT_TRUE(Zapsat(D::redukce, "redukceMereni.typHladiny", "2").ulozeno);
    EXPECT_EQ(jadro.nastaveni->redukceMereni.typHladiny, 2);

    // an item outside the list is refused like a bad number
    const auto r = Zapsat(D::jednotky, "presnost.uhel.hodnota", "11");
    EXPECT_FALSE(r.ulozeno);
    EXPECT_EQ(r.chybne, std::vector<int>{Index(D::jednotky, "presnost.uhel.hodnota")});
}

// ---------------------------------------------------------------- bounds

struct Mez {
    D druh;
    const char* pole;
    Jednotky jednotky;
    const char* text;
    bool prijato;
};

TEST_F(DialogyNastaveni, MezeOdmitajiHraniceAPrazdnePole)
{
    const Jednotky gonM{1, 0, 0};
    const std::vector<Mez> meze = {
        // check limits: 0 < x < the bound, 10 gon and 10 m
        {D::kontrola, "mezPoloha.rozdil_smer", gonM, "10", false},
        {D::kontrola, "mezPoloha.rozdil_smer", gonM, "9.99", true},
        {D::kontrola, "mezPoloha.rozdil_smer", gonM, "0", false},
        {D::kontrola, "mezPoloha.rozdil_smer", gonM, "-0.001", false},
        {D::kontrola, "mezSkupina.rozdil_delka", gonM, "10", false},
        {D::kontrola, "mezSkupina.rozdil_delka", gonM, "9.999", true},
        {D::kontrola, "mezHodnota.hodnota_delka", gonM, "4000", false},
        {D::kontrola, "mezHodnota.hodnota_delka", gonM, "3999.9", true},
        {D::kontrola, "mezHodnota.hodnota_vyskaSTN", gonM, "100", false},
        {D::kontrola, "mezHodnota.hodnota_prevyseni", gonM, "1000", false},
        {D::kontrola, "mezHodnota.hodnota_prevyseni", gonM, "999", true},
        {D::kontrola, "mezZeSouradnic.rozdil_prevyseni", gonM, "10", false},
        {D::kontrola, "mezPoloha.rozdil_zenit", gonM, "abc", false},
        {D::kontrola, "mezPoloha.rozdil_zenit", gonM, "", false},
        {D::kontrola, "mezPoloha.rozdil_zenit", gonM, "0,02", true},   // a comma reads as the decimal point
        // the same bounds in other units: 10 gon = 9 degrees = 9.0000 D.MMSS; 10 m = 32.808... ft
        {D::kontrola, "mezPoloha.rozdil_smer", {2, 0, 0}, "9", false},
        {D::kontrola, "mezPoloha.rozdil_smer", {2, 0, 0}, "8.999", true},
        {D::kontrola, "mezPoloha.rozdil_smer", {3, 0, 0}, "9", false},
        {D::kontrola, "mezPoloha.rozdil_smer", {3, 0, 0}, "8.5959", true},
        // D.MMSS with 60 seconds or 60 minutes is no angle
        {D::kontrola, "mezPoloha.rozdil_smer", {3, 0, 0}, "0.0060", false},
        {D::kontrola, "mezPoloha.rozdil_smer", {3, 0, 0}, "0.0059", true},
        {D::kontrola, "mezPoloha.rozdil_smer", {3, 0, 0}, "0.6000", false},
        {D::zrcadleni, "zrcadleni.rozdil_zenit", {3, 0, 0}, "-0.0075", false},
        {D::zrcadleni, "zrcadleni.rozdil_zenit", {3, 0, 0}, "-0.01305", true},
        {D::kontrola, "mezPoloha.rozdil_delka", {1, 1, 0}, "32.81", false},
        {D::kontrola, "mezPoloha.rozdil_delka", {1, 1, 0}, "32.8", true},
        // mirroring: -m < x < m, zero and negative values are fine
        {D::zrcadleni, "zrcadleni.rozdil_smer", gonM, "0", true},
        {D::zrcadleni, "zrcadleni.rozdil_smer", gonM, "-9.99", true},
        {D::zrcadleni, "zrcadleni.rozdil_smer", gonM, "-10", false},
        {D::zrcadleni, "zrcadleni.rozdil_smer", gonM, "10", false},
        {D::zrcadleni, "zrcadleni.rozdil_delka", gonM, "-10", false},
        {D::zrcadleni, "zrcadleni.rozdil_delka", gonM, "-9.5", true},
        // adjustment: 1e-8 < x < 1 and so on, bounds from the limits converted to mm and mgon
        {D::sit, "vyrovnani.rozikoOdlehlost", gonM, "1", false},
        {D::sit, "vyrovnani.rozikoOdlehlost", gonM, "0.99", true},
        {D::sit, "vyrovnani.rozikoOdlehlost", gonM, "0.00000001", false},
        {D::sit, "vyrovnani.rozikoOdlehlost", gonM, "0.00000002", true},
        {D::sit, "vyrovnani.maxZmenaVahy", gonM, "0", false},
        {D::sit, "vyrovnani.maxPrirustek", gonM, "10000", false},
        {D::sit, "vyrovnani.maxPrirustek", gonM, "9999", true},
        {D::sit, "vyrovnani.odchylka_zadanaSmer", gonM, "10000", false},
        {D::sit, "vyrovnani.odchylka_zadanaSmer", gonM, "9999", true},
        {D::sit, "vyrovnani.odchylkaJednotkovaApriorni", gonM, "100000", false},
        {D::sit, "vyrovnani.odchylkaJednotkovaApriorni", gonM, "99999", true},
        {D::sit, "doplnek.odchylka_smernik", gonM, "10000", false},
        {D::sit, "doplnek.odchylka_provazeni", gonM, "0", false},
        {D::transformace, "transformace.maxPrirustek", gonM, "10000", false},
        {D::transformace, "transformace.odchylka_zadanaZenit", gonM, "10000", false},
        {D::transformace, "transformace.maxZmenaVahy", gonM, "1", false},
        // a-priori accuracy: 0 < x < the bound
        {D::vahy, "vyrovnani.odchylka_zadanaDelka", gonM, "0", false},
        {D::vahy, "vyrovnani.odchylka_zadanaDelka", gonM, "0.01", true},
        {D::vahy, "vyrovnani.odchylkaJednotkovaApriorni", gonM, "0", false},
        // reduction: bounds from the limits, the level in coordinate units
        {D::redukce, "redukceMereni.polomerRefPlochy", gonM, "1000", false},
        {D::redukce, "redukceMereni.polomerRefPlochy", gonM, "1000.1", true},
        {D::redukce, "redukceMereni.polomerRefPlochy", gonM, "10000000", false},
        {D::redukce, "redukceMereni.zakladniZkresleni", gonM, "0.7", false},
        {D::redukce, "redukceMereni.zakladniZkresleni", gonM, "1.3", false},
        {D::redukce, "redukceMereni.zakladniZkresleni", gonM, "0.71", true},
        {D::redukce, "redukceMereni.vyskaHladiny", gonM, "-3000", false},
        {D::redukce, "redukceMereni.vyskaHladiny", gonM, "-2999", true},
        {D::redukce, "redukceMereni.vyskaHladiny", gonM, "3000", false},
        {D::redukce, "redukceMereni.vyskaHladiny", {1, 0, 1}, "9842.5", true},   // 3000 m = 9842.52 ft
        {D::redukce, "redukceMereni.vyskaHladiny", {1, 0, 1}, "9842.6", false},
    };
    for (const Mez& m : meze) {
        SCOPED_TRACE(TridaDialogu(m.druh) + " " + m.pole + " '" + m.text + "'");
        jadro.nastaveni->Default();
        Nastavit(m.jednotky);
        VsechnyPriznaky(true);
        const Tnastaveni pred = *jadro.nastaveni;
        const TvysledekDialogu r = Zapsat(m.druh, m.pole, m.text);
        EXPECT_EQ(r.ulozeno, m.prijato);
        if (!m.prijato) {
            EXPECT_EQ(r.chybne, std::vector<int>{Index(m.druh, m.pole)});
            EXPECT_TRUE(*jadro.nastaveni == pred);
            EXPECT_TRUE(Vycistene().empty());
        }
        EXPECT_TRUE(jadro.nastaveni->JePlatne());
    }
}

TEST_F(DialogyNastaveni, JednoChybnePoleNeulozitNicZDialogu)
{
    const auto snimek = TextyDialogu(jadro, D::kontrola);
    auto texty = snimek;
    texty[static_cast<std::size_t>(Index(D::kontrola, "mezPoloha.rozdil_delka"))] = "0.0100";
    texty[static_cast<std::size_t>(Index(D::kontrola, "mezSkupina.rozdil_smer"))] = "0";
    texty[static_cast<std::size_t>(Index(D::kontrola, "mezHodnota.hodnota_delka"))] = "5000";
    const Tnastaveni pred = *jadro.nastaveni;
    const auto r = UlozitDialog(jadro, D::kontrola, snimek, texty);
    EXPECT_FALSE(r.ulozeno);
    EXPECT_EQ(r.chybne, (std::vector<int>{Index(D::kontrola, "mezSkupina.rozdil_smer"),
                                          Index(D::kontrola, "mezHodnota.hodnota_delka")}));
    EXPECT_TRUE(*jadro.nastaveni == pred);
}

TEST_F(DialogyNastaveni, NezmenenePoleZustavaPresne)
{
    // 0.012345 mm shows as "0" with no decimals; confirming a change elsewhere must neither
    // refuse the untouched field nor round it
    jadro.nastaveni->presnost.souradnice.odchylka = 0;
    jadro.nastaveni->vyrovnani.maxPrirustek = 1.2345e-5L;
    EXPECT_EQ(TextyDialogu(jadro, D::sit)[static_cast<std::size_t>(Index(D::sit, "vyrovnani.maxPrirustek"))], "0");
    EXPECT_TRUE(Zapsat(D::sit, "vyrovnani.rozikoOdlehlost", "0.01").ulozeno);
    EXPECT_EQ(jadro.nastaveni->vyrovnani.maxPrirustek, 1.2345e-5L);
}

// ---------------------------------------------------------------- processing flags

struct Zmena {
    D druh;
    const char* pole;
    const char* text;
    std::vector<std::string> vycistene;
};

TEST_F(DialogyNastaveni, UlozeniVycistiZavisleVysledky)
{
    const std::vector<std::string> protokoly = {"jeProtokolVyrovnani", "jeProtokolTransSVyr", "jeProtokolTransBodASmer"};
    const std::vector<Zmena> zmeny = {
        {D::jednotky, "jednotky.poradiSouradnice", "1", protokoly},
        {D::jednotky, "presnost.delka.hodnota", "3", protokoly},
        {D::sit, "prepinac.vylucovatSmer", "0", {"jeVyrovnanaSit"}},
        {D::sit, "vyrovnani.rozikoOdlehlost", "0.01", {"jeVyrovnanaSit"}},
        {D::sit, "prepinac.zachovatSouradnice", "1", {"jeAnalyzaSurovaMereni", "jeVyrovnanaSit"}},
        {D::sit, "vyrovnani.odchylka_zadanaSmer", "0.700", {"jeAnalyzaSurovaMereni", "jeVyrovnanaSit"}},
        {D::sit, "vyrovnani.odchylka_zadanaDelka", "1.00", {"jeAnalyzaSurovaMereni", "jeVyrovnanaSit"}},
        {D::kontrola, "mezPoloha.rozdil_smer", "0.02000", {"jeAnalyzaSurovaMereni"}},
        {D::transformace, "prepinac.vylucovatX", "0", {"jeTransformovanoSVyrovnanim"}},
        {D::vahy, "vyrovnani.odchylka_zadanaSmer", "0.700", {"jeVyrovnanaSit"}},
        {D::protokol, "protokol.suroveMereni", "1", {"jeProtokolVyrovnani"}},
        {D::protokol, "protokol.sourTrans1Presnost", "2", {"jeProtokolTransSVyr"}},
        {D::protokol, "protokol.elipTrans2", "1", {"jeProtokolTransBodASmer"}},
        {D::redukce, "redukceMereni.typHladiny", "1", {"jeAnalyzaSurovaMereni"}},
        {D::zrcadleni, "zrcadleni.rozdil_delka", "0.0010", {}},
    };
    for (const Zmena& z : zmeny) {
        SCOPED_TRACE(TridaDialogu(z.druh) + " " + z.pole);
        jadro.nastaveni->Default();
        jadro.jazyk->Default(*jadro.nastaveni);
        // the weights were built from the current given accuracy
        jadro.vahy->NastavitZadanouPresnost(*jadro.nastaveni, *jadro.info);
        VsechnyPriznaky(true);
        const auto r = Zapsat(z.druh, z.pole, z.text);
        EXPECT_TRUE(r.ulozeno);
        EXPECT_EQ(Vycistene(), z.vycistene);
    }
}

TEST_F(DialogyNastaveni, PotvrzeniBezZmenyNicNeulozi)
{
    for (D druh : VsechnyDialogy()) {
        SCOPED_TRACE(TridaDialogu(druh));
        VsechnyPriznaky(true);
        const Tnastaveni pred = *jadro.nastaveni;
        const auto snimek = TextyDialogu(jadro, druh);
        const auto r = UlozitDialog(jadro, druh, snimek, snimek);
        EXPECT_FALSE(r.zmena);
        EXPECT_FALSE(r.ulozeno);
        EXPECT_TRUE(*jadro.nastaveni == pred);
        EXPECT_TRUE(Vycistene().empty());
    }
    EXPECT_EQ(sluzby.zapnutiZpracovani, 0);
}

TEST_F(DialogyNastaveni, UlozeniJednotekKontrolRedukceAZrcadleniBeziVeZpracovani)
{
    for (auto [druh, pole, text] : {std::tuple{D::jednotky, "jednotky.delka", "1"},
                                    std::tuple{D::kontrola, "mezPoloha.rozdil_delka", "0.0400"},
                                    std::tuple{D::redukce, "redukceMereni.typHladiny", "1"},
                                    std::tuple{D::zrcadleni, "zrcadleni.rozdil_delka", "0.0010"}}) {
        SCOPED_TRACE(TridaDialogu(druh));
        const int pred = sluzby.zapnutiZpracovani;
        EXPECT_TRUE(Zapsat(druh, pole, text).ulozeno);
        EXPECT_EQ(sluzby.zapnutiZpracovani, pred + 1);
        EXPECT_FALSE(sluzby.zpracovani);
        EXPECT_FALSE(jadro.JeZpracovani());
    }
}

TEST_F(DialogyNastaveni, NoveMezeKontrolPrekontrolujiSurovaMereni)
{
    TparametrySyntetickeSite p;
    p.pocetBodu = 9;
    p.pocetFixnich = 3;
    p.semeno = 3;
    TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    sit.kolimacniChyba = 3e-3L * gon;   // the two faces of a direction differ by about 6 mgon
    TvysledekSite v;
    std::string chyba;
    ASSERT_TRUE(GenerovatSyntetickouSit(sit, v, chyba)) << chyba;
    NastavitSyntetickouSit(*jadro.nastaveni, sit, TformatSyntetickeSite{});
    SyntetickaSurovaMereni(v, *jadro.mereniSurova);
    jadro.mereniSurova->IdenfikujSkupiny();
    jadro.KontrolaSurovychMereniPodminena();
    EXPECT_EQ(jadro.chyby->suroveMereniCekovyPocetChyb, 0);

    // a face limit of 5 mgon marks the records at once, 10 mgon clears them again
    EXPECT_TRUE(Zapsat(D::kontrola, "mezPoloha.rozdil_smer", "0.00500").ulozeno);
    EXPECT_GT(jadro.chyby->suroveMereniCekovyPocetChyb, 0);
    EXPECT_TRUE(Zapsat(D::kontrola, "mezPoloha.rozdil_smer", "0.01000").ulozeno);
    EXPECT_EQ(jadro.chyby->suroveMereniCekovyPocetChyb, 0);
}

TEST_F(DialogyNastaveni, ApriorniPresnostJdeDoVahIDoNastaveni)
{
    Tinfo& info = *jadro.info;
    Tvahy& vahy = *jadro.vahy;
    vahy.NastavitZadanouPresnost(*jadro.nastaveni, info);
    info.infoVahy.typVah = 3;
    vahy.VypocetVah(info, *jadro.nastaveni);
    info.jeVyrovnanaSit = true;

    const auto snimek = TextyDialogu(jadro, D::vahy);
    // no internal or external accuracy yet: both show "-" and cannot be chosen
    EXPECT_EQ(snimek[static_cast<std::size_t>(Index(D::vahy, "vnitrni.smer"))], "-");
    EXPECT_EQ(snimek[static_cast<std::size_t>(Index(D::vahy, "info.infoVahy.typVah"))], "2");
    auto texty = snimek;
    texty[static_cast<std::size_t>(Index(D::vahy, "info.infoVahy.typVah"))] = "0";
    EXPECT_EQ(UlozitDialog(jadro, D::vahy, snimek, texty).chybne,
              std::vector<int>{Index(D::vahy, "info.infoVahy.typVah")});

    texty = snimek;
    texty[static_cast<std::size_t>(Index(D::vahy, "vyrovnani.odchylka_zadanaSmer"))] = "0.300";
    texty[static_cast<std::size_t>(Index(D::vahy, "vyrovnani.odchylka_zadanaDelka"))] = "5.00";
    texty[static_cast<std::size_t>(Index(D::vahy, "vyrovnani.odchylkaJednotkovaApriorni"))] = "2";
    ASSERT_TRUE(UlozitDialog(jadro, D::vahy, snimek, texty).ulozeno);
    EXPECT_NEAR(static_cast<double>(vahy.smer.zadanaPresnost.odchylkaCelkova), static_cast<double>(0.3e-3L * gon), 1e-18);
    EXPECT_NEAR(static_cast<double>(vahy.smer.odchylka), static_cast<double>(0.3e-3L * gon), 1e-18);
    EXPECT_NEAR(static_cast<double>(vahy.delka.odchylka), 5e-3, 1e-15);
    EXPECT_EQ(vahy.odchylkaJednotkovaApriorni, 2);
    EXPECT_EQ(jadro.nastaveni->vyrovnani.typVah, 3);
    EXPECT_FALSE(info.jeVyrovnanaSit);
    EXPECT_TRUE(vahy.ZadanaPresnostAktualni(*jadro.nastaveni));
}

// ---------------------------------------------------------------- captions and the clipboard

TEST_F(DialogyNastaveni, TitulkyPopiskyASchranka)
{
    const Tjazyk& j = *jadro.jazyk;
    EXPECT_EQ(TitulekDialogu(j, D::kontrola), "Nastavení - Kontrola");
    EXPECT_EQ(TitulekDialogu(j, D::sit), "Nastavení - Vyrovnání sítě");
    EXPECT_EQ(TlacitkoVlozit(j), "Vložit [Ent]");
    EXPECT_EQ(TlacitkoUkoncit(j), "Ukončit [Esc]");
    const auto& pole = PopisDialogu(D::sit).pole;
    EXPECT_EQ(PopisekPole(j, pole[static_cast<std::size_t>(Index(D::sit, "vyrovnani.rozikoOdlehlost"))]),
              "Hladina významnosti:");
    EXPECT_EQ(PopisekPole(j, pole[static_cast<std::size_t>(Index(D::sit, "vyrovnani.maxPrirustek"))]),
              "Maximální změna souřadnic [mm]:");

    const std::string s = TextDialoguDoSchranky(j, D::zrcadleni, TextyDialogu(jadro, D::zrcadleni));
    EXPECT_EQ(s, "Zrcadlení\r\nVodorovný směr [gon]\t0.00000\r\nZenitový úhel [gon]\t0.00000\r\n"
                 "Šikmá délka [m]\t0.0000\r\n");

    // every dialog has a title and a caption for every field in both languages
    for (int jazyk : {0, 1}) {
        jadro.PrepnoutJazyk(jazyk);
        for (D druh : VsechnyDialogy())
            for (const TpoleDialogu& p : PopisDialogu(druh).pole) {
                if (p.druh == TdruhPole::sloupec) continue;
                EXPECT_FALSE(PopisekPole(*jadro.jazyk, p).empty()) << TridaDialogu(druh) << " " << p.nazev;
                if (p.polozky) {
                    for (const std::string& t : p.polozky(*jadro.jazyk)) EXPECT_FALSE(t.empty()) << p.nazev;
                }
            }
    }
}

TEST(DialogyMenu, KazdyDialogMaSvouPolozku)
{
    for (D druh : VsechnyDialogy()) {
        D zpet{};
        ASSERT_TRUE(DialogPolozkyMenu(PolozkaMenuDialogu(druh), zpet));
        EXPECT_EQ(zpet, druh);
    }
    D x{};
    EXPECT_FALSE(DialogPolozkyMenu("Pridat1", x));
}

}  // namespace
