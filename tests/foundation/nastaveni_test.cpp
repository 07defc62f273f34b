/*
 * Tests the settings object, from its all-zero state after construction through the factory values
 * that Default writes in internal units (radians and metres) to the range checks of JePlatne,
 * JePolozkaPlatna and RozsahyPolozek. Vychozi hands each test a fresh object after Default, so no
 * test sees another's changes. The range tests rest on the hand-made table Pripady: each entry
 * gives a field name, a setter, its two bounds and whether the range is open or closed.
 * OcekavatOdmitnuti and OcekavatPrijeti apply one value to a fresh default copy. Separate tests
 * check that the table matches RozsahyPolozek name for name and that the length and angle bounds
 * follow mezMaxVstup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Nastaveni.h"

namespace {

// Pi to more digits than any floating type holds, so the conversions below are not limited by the
// constant's precision.
constexpr real kPi = 3.14159265358979323846264338327950288L;
// Gon to radians: 200 gon is pi, so Gon(10) = pi/20, about 0.15708.
real Gon(real x) { return x * kPi / 200; }
// Milligon to radians through Gon: Mgon(10) = Gon(0.01), about 1.5708e-4.
real Mgon(real x) { return Gon(x / 1000); }

// Calling Default is what fills in the factory values; a bare Tnastaveni stays all zero, as the
// first test shows.
Tnastaveni Vychozi()
{
    Tnastaveni n;
    n.Default();
    return n;
}

// Relative tolerance of 1e-15 of b, for values the code computes in its own order of operations;
// for b = 0.05 it allows 5e-17. When b is 0 only an exact match passes.
bool Blizko(real a, real b) { return std::fabs(a - b) <= 1e-15L * std::fabs(b); }

} // namespace

// No Default is called here; the final JePlatne check shows that the zero state fails the range
// checks. For example, the table gives vyrovnani.typVah a lower bound of 1 and maxPocetIteraci a
// lower bound of 10.
TEST(Nastaveni, ConstructionLeavesEverythingZero)
{
    Tnastaveni n;
    EXPECT_EQ(n.jednotky.uhel, 0);
    EXPECT_EQ(n.pocetVlaknaVse, 0);
    EXPECT_EQ(n.mezMaxVstup.rozdil_delka, 0);
    EXPECT_FALSE(n.prepinac.zobrazPolohu);
    EXPECT_EQ(n.grafika.textFont, 0);
    EXPECT_FALSE(n.JePlatne());  // a settings object needs its factory values first
}

// Whole-number factory values are compared exactly; values derived through a unit conversion go
// through Blizko.
TEST(Nastaveni, FactoryValuesInInternalUnits)
{
    const Tnastaveni n = Vychozi();
    EXPECT_EQ(n.jednotky.uhel, 1);
    EXPECT_TRUE(n.jednotky.souradnicovySystem);
    EXPECT_EQ(n.presnost.uhel.hodnota, 5);
    EXPECT_EQ(n.presnost.uhel.odchylka, 3);
    EXPECT_EQ(n.presnost.delka.hodnota, 4);
    EXPECT_EQ(n.presnost.souradnice.odchylka, 2);
    EXPECT_EQ(n.presnost.meritko, 8);
    EXPECT_EQ(n.souborVstup.typSuroveMereni, 1);
    EXPECT_EQ(n.souborVystup.typSuroveMereni, 1);

    // limits given in mgon and mm come out in radians and metres
    EXPECT_TRUE(Blizko(n.mezPoloha.rozdil_delka, 0.05L));
    // 10 mgon is stored as about 1.5708e-4 rad, not as 10.
    EXPECT_TRUE(Blizko(n.mezSkupina.rozdil_smer, Mgon(10)));
    EXPECT_TRUE(Blizko(n.mezProtismer.rozdil_zenit, Mgon(10)));
    EXPECT_TRUE(Blizko(n.mezZeSouradnic.rozdil_smer, Mgon(50)));
    EXPECT_TRUE(Blizko(n.mezZeSouradnic.rozdil_provazeni, 0.1L));
    // Exact zero: this limit set leaves its zenith field unset.
    EXPECT_EQ(n.mezZeSouradnic.rozdil_zenit, 0);  // not used by this limit set
    EXPECT_EQ(n.mezHodnota.hodnota_delka, 2000);
    EXPECT_EQ(n.zrcadleni.rozdil_smer, 0);

    EXPECT_TRUE(Blizko(n.vyrovnani.odchylka_zadanaSmer, Mgon(0.5L)));
    EXPECT_TRUE(Blizko(n.vyrovnani.odchylka_zadanaDelka, 0.002L));
    EXPECT_EQ(n.vyrovnani.typVah, 1);
    EXPECT_EQ(n.vyrovnani.typOdhadu, 1);
    EXPECT_EQ(n.vyrovnani.maxPocetIteraci, 50);
    EXPECT_TRUE(Blizko(n.vyrovnani.maxPrirustek, 1e-5L));
    EXPECT_TRUE(n.vyrovnani.vylucovatOdlehle);

    // the transformation's deviations are coordinates in metres; its increment limit an angle
    EXPECT_TRUE(Blizko(n.transformace.odchylka_zadanaSmer, 0.002L));
    // The transformation's increment limit is an angle, so 0.001 mgon becomes Mgon(0.001), about
    // 1.57e-8 rad.
    EXPECT_TRUE(Blizko(n.transformace.maxPrirustek, Mgon(0.001L)));
    EXPECT_EQ(n.transformace.typVah, 0);

    EXPECT_EQ(n.redukceMereni.polomerRefPlochy, 6380000);
    EXPECT_EQ(n.redukceMereni.vyskaHladiny, 500);

    // Gon(10) here is the same value that Pripady uses as the bound smer for every direction
    // limit.
    EXPECT_TRUE(Blizko(n.mezMaxVstup.rozdil_smer, Gon(10)));
    EXPECT_EQ(n.mezMaxVstup.hodnota_hladinaMin, -3000);
    EXPECT_TRUE(Blizko(n.mezMaxVstup.hodnota_zkresleniMax, 1.3L));

    EXPECT_EQ(n.grafika.textFont, -1);
    EXPECT_EQ(n.grafika.barvaElipsa, 14);
    EXPECT_FALSE(n.grafika.kreslitMereniPopis);
    EXPECT_TRUE(n.grafika.presnost);

    EXPECT_TRUE(Blizko(n.doplnek.odchylka_smernik, Mgon(0.5L)));
    EXPECT_TRUE(Blizko(n.doplnek.odchylka_prevyseni, 0.001L));

    EXPECT_FALSE(n.protokol.suroveMereni);
    EXPECT_EQ(n.protokol.bodyFixMeritko, 1);
    EXPECT_EQ(n.protokol.merPredVyrOdchyl, 0);
    EXPECT_TRUE(n.protokol.infoVyr);
    EXPECT_TRUE(n.protokol.sourTrans2);
    EXPECT_EQ(n.protokol.elipTrans2Presnost, 1);
}

TEST(Nastaveni, SwitchesAfterDefault)
{
    const Tnastaveni n = Vychozi();
    EXPECT_TRUE(n.prepinac.zobrazPolohu);
    EXPECT_TRUE(n.prepinac.kontrolaVSE);
    EXPECT_TRUE(n.prepinac.vylucovatZ);
    EXPECT_FALSE(n.prepinac.zachovatSouradnice);
    // Both outlier predicates are already true after Default, so the switches they read are on by
    // default.
    EXPECT_TRUE(n.VylucovatOdlehle());
    EXPECT_TRUE(n.VylucovatOdlehleTrans());
}

// The thread count is only compared exactly when hardware_concurrency reports 1 to 255. A report
// of 0 means the count is unknown; even then the field must be at least 1.
TEST(Nastaveni, ThreadCountIsProcessorCountAtLeastOne)
{
    const Tnastaveni n = Vychozi();
    const unsigned hw = std::thread::hardware_concurrency();
    EXPECT_GE(n.pocetVlaknaVse, 1);
    if (hw >= 1 && hw <= 255) {
        EXPECT_EQ(n.pocetVlaknaVse, hw);
    }
}

// Fields set before Default keep their values afterwards, so Default does not write them. This
// covers transformace.typVah, whose factory value is 0 (see above) yet which keeps the 2 given
// here.
TEST(Nastaveni, DefaultLeavesWindowSelectorsAndClipboardFlags)
{
    Tnastaveni n;
    n.okno.grafika = 3;
    n.schranka.souradnice_existuje = true;
    n.souborVystup.typEtapa = 1;
    n.transformace.typVah = 2;
    n.Default();
    EXPECT_EQ(n.okno.grafika, 3);
    EXPECT_TRUE(n.schranka.souradnice_existuje);
    EXPECT_EQ(n.souborVystup.typEtapa, 1);
    EXPECT_EQ(n.transformace.typVah, 2);
}

// Relies on Tnastaveni's operator== comparing the whole object, switches included.
TEST(Nastaveni, DefaultRestoresChangedValues)
{
    Tnastaveni n = Vychozi();
    const Tnastaveni puvodni = n;
    n.jednotky.uhel = 3;
    n.mezPoloha.rozdil_smer = 0.5L;
    n.protokol.elipsVyr = true;
    // This clears every switch, so Default must switch them back on for the equality to hold.
    n.Nastavitprepinac(false);
    n.Default();
    EXPECT_EQ(n, puvodni);
}

TEST(Nastaveni, SwitchSetters)
{
    Tnastaveni n = Vychozi();
    n.Nastavitprepinac(false);
    // Compared with a value-initialised Tprepinac, so every switch must be false afterwards.
    EXPECT_EQ(n.prepinac, Tprepinac{});  // display and outlier switches included
    EXPECT_FALSE(n.VylucovatOdlehle());
    EXPECT_FALSE(n.VylucovatOdlehleTrans());

    // Only the check switches come on; prehledChyb and zobrazPolohu stay false from the clear
    // above.
    n.NastavitPrepinaceKontrola(true);
    EXPECT_TRUE(n.prepinac.kontrolaHodnot);
    EXPECT_TRUE(n.prepinac.kontrolaRozdilPoloh);
    EXPECT_TRUE(n.prepinac.kontrolaRozdilSkupin);
    EXPECT_TRUE(n.prepinac.kontrolaVSE);
    EXPECT_FALSE(n.prepinac.prehledChyb);
    EXPECT_FALSE(n.prepinac.zobrazPolohu);

    // each switch alone turns on exactly one of the two groups
    n.prepinac.vylucovatDoplnekProvazeni = true;
    // vylucovatDoplnekProvazeni feeds only VylucovatOdlehle, and vylucovatY feeds only
    // VylucovatOdlehleTrans.
    EXPECT_TRUE(n.VylucovatOdlehle());
    EXPECT_FALSE(n.VylucovatOdlehleTrans());
    n.prepinac.vylucovatDoplnekProvazeni = false;
    n.prepinac.vylucovatY = true;
    EXPECT_FALSE(n.VylucovatOdlehle());
    EXPECT_TRUE(n.VylucovatOdlehleTrans());
}

// A default-constructed Tprotokol, with no Default applied, switches on no report part.
TEST(Nastaveni, ReportPartPredicates)
{
    Tnastaveni::Tprotokol p;
    EXPECT_FALSE(p.JeCastSurovaMereni());
    EXPECT_FALSE(p.JeCastPredVyrovnanim());
    EXPECT_FALSE(p.JeCastVyrovnani(true));
    EXPECT_FALSE(p.JeCastTransformaceVyrovnani(true));
    EXPECT_FALSE(p.JeCastTransformacePrevod());

    // codes such as the accuracy selectors do not switch a part on
    p.sourVyrPresnost = 2;
    // Nonzero selector codes leave the predicates false, so they read only the boolean section
    // flags.
    p.bodyFixMeritko = 1;
    EXPECT_FALSE(p.JeCastVyrovnani(true));
    EXPECT_FALSE(p.JeCastPredVyrovnanim());

    // prumerSkupin alone is enough to make the raw-measurement part present.
    p.prumerSkupin = true;
    EXPECT_TRUE(p.JeCastSurovaMereni());
    p.vnejsiPresnost = true;
    EXPECT_TRUE(p.JeCastPredVyrovnanim());
    p.elipTrans2 = true;
    EXPECT_TRUE(p.JeCastTransformacePrevod());

    // the outlier sections count only when outliers were rejected
    p.odlehleVyr = true;
    // odlehleVyr counts only when the argument says outliers were rejected.
    EXPECT_FALSE(p.JeCastVyrovnani(false));
    EXPECT_TRUE(p.JeCastVyrovnani(true));
    // ... and the transformation part follows its own outlier switch
    EXPECT_FALSE(p.JeCastTransformaceVyrovnani(true));
    // odlehleVyr, set above, does not affect the transformation part; odlehleTrans does, and also
    // only with a true argument.
    p.odlehleTrans = true;
    EXPECT_FALSE(p.JeCastTransformaceVyrovnani(false));
    EXPECT_TRUE(p.JeCastTransformaceVyrovnani(true));
    p.odlehleTrans = false;
    // sourVyrTrans counts whatever the argument is.
    p.sourVyrTrans = true;
    EXPECT_TRUE(p.JeCastTransformaceVyrovnani(false));
}

// On success JePlatne clears its output string; it starts as "x" so that clearing can be seen.
TEST(NastaveniPlatnost, DefaultsAreValid)
{
    const Tnastaveni n = Vychozi();
    std::string chybna = "x";
    EXPECT_TRUE(n.JePlatne(chybna));
    EXPECT_EQ(chybna, "");
    // Every range item must report its default value as inside; the field name goes into the
    // failure message.
    for (const TrozsahPolozky& r : n.RozsahyPolozek())
        EXPECT_TRUE(r.JeUvnitr()) << r.polozka;
}

namespace {

// One range-checked field: how to set it, its bounds as the range table gives them, and
// whether the range is open (reals) or closed (codes).
struct Pripad {
    std::string polozka;
    // Takes a real for every field; code fields are narrowed by the setter that Kod builds.
    std::function<void(Tnastaveni&, real)> nastavit;
    real dolni;
    real horni;
    // True means both bounds are excluded (real limits); false means both are included (codes).
    bool otevreny;
};

// Builds a setter from a pointer to a settings record and a pointer to its real field, writing x
// unchanged.
template <typename T>
std::function<void(Tnastaveni&, real)> Pole(T Tnastaveni::*zaznam, real T::*pole)
{
    return [=](Tnastaveni& n, real x) { (n.*zaznam).*pole = x; };
}

// Like Pole, but casts x to uint8_t. The tests only pass whole values from 0 to 255, which the
// cast keeps exactly.
template <typename T>
std::function<void(Tnastaveni&, real)> Kod(T Tnastaveni::*zaznam, std::uint8_t T::*pole)
{
    return [=](Tnastaveni& n, real x) { (n.*zaznam).*pole = static_cast<std::uint8_t>(x); };
}

// Written out by hand, independent of RozsahyPolozek, so that TableCoversExactlyTheCheckedFields
// can compare the two.
std::vector<Pripad> Pripady()
{
    // the bounds that the validity table takes from mezMaxVstup, in internal units
    const real delka = 10, smer = Gon(10), zenit = Gon(10);
    using N = Tnastaveni;
    // Codes use closed ranges, so typProjekt with 0..0 accepts only code 0. Limits use open
    // ranges, so zakladniZkresleni must lie strictly between 0.7 and 1.3, and the zrcadleni
    // offsets get symmetric bounds around zero.
    std::vector<Pripad> p = {
        {"jednotky.uhel", Kod(&N::jednotky, &Tjednotky::uhel), 0, 3, false},
        {"jednotky.delka", Kod(&N::jednotky, &Tjednotky::delka), 0, 1, false},
        {"jednotky.souradnice", Kod(&N::jednotky, &Tjednotky::souradnice), 0, 1, false},
        {"jednotky.poradiSouradnice", Kod(&N::jednotky, &Tjednotky::poradiSouradnice), 0, 1, false},
        {"presnost.uhel.hodnota", [](N& n, real x) { n.presnost.uhel.hodnota = x; }, 0, 10, false},
        {"presnost.uhel.odchylka", [](N& n, real x) { n.presnost.uhel.odchylka = x; }, 0, 10, false},
        {"presnost.delka.hodnota", [](N& n, real x) { n.presnost.delka.hodnota = x; }, 0, 10, false},
        {"presnost.delka.odchylka", [](N& n, real x) { n.presnost.delka.odchylka = x; }, 0, 10, false},
        {"presnost.souradnice.hodnota", [](N& n, real x) { n.presnost.souradnice.hodnota = x; }, 0, 10, false},
        {"presnost.souradnice.odchylka", [](N& n, real x) { n.presnost.souradnice.odchylka = x; }, 0, 10, false},
        {"presnost.meritko", Kod(&N::presnost, &Tpresnost::meritko), 0, 14, false},
        {"souborVstup.typSuroveMereni", Kod(&N::souborVstup, &N::Tsoubor::typSuroveMereni), 0, 1, false},
        {"souborVystup.typSuroveMereni", Kod(&N::souborVystup, &N::Tsoubor::typSuroveMereni), 0, 1, false},
        {"souborVstup.typSouradnice", Kod(&N::souborVstup, &N::Tsoubor::typSouradnice), 0, 1, false},
        {"souborVystup.typSouradnice", Kod(&N::souborVystup, &N::Tsoubor::typSouradnice), 0, 1, false},
        {"souborVstup.typProjekt", Kod(&N::souborVstup, &N::Tsoubor::typProjekt), 0, 0, false},
        {"souborVystup.typProjekt", Kod(&N::souborVystup, &N::Tsoubor::typProjekt), 0, 0, false},
        {"souborVystup.typGrafika", Kod(&N::souborVystup, &N::Tsoubor::typGrafika), 0, 3, false},
        {"typJazyk", [](N& n, real x) { n.typJazyk = x; }, 0, 1, false},

        {"mezPoloha.rozdil_delka", Pole(&N::mezPoloha, &Tmez::rozdil_delka), 0, delka, true},
        {"mezSkupina.rozdil_delka", Pole(&N::mezSkupina, &Tmez::rozdil_delka), 0, delka, true},
        {"mezProtismer.rozdil_delka", Pole(&N::mezProtismer, &Tmez::rozdil_delka), 0, delka, true},
        {"mezZeSouradnic.rozdil_delka", Pole(&N::mezZeSouradnic, &Tmez::rozdil_delka), 0, delka, true},
        {"mezZeSouradnic.rozdil_prevyseni", Pole(&N::mezZeSouradnic, &Tmez::rozdil_prevyseni), 0, delka, true},
        {"mezZeSouradnic.rozdil_provazeni", Pole(&N::mezZeSouradnic, &Tmez::rozdil_provazeni), 0, delka, true},
        {"mezPoloha.rozdil_smer", Pole(&N::mezPoloha, &Tmez::rozdil_smer), 0, smer, true},
        {"mezSkupina.rozdil_smer", Pole(&N::mezSkupina, &Tmez::rozdil_smer), 0, smer, true},
        {"mezProtismer.rozdil_smer", Pole(&N::mezProtismer, &Tmez::rozdil_smer), 0, smer, true},
        {"mezZeSouradnic.rozdil_smer", Pole(&N::mezZeSouradnic, &Tmez::rozdil_smer), 0, smer, true},
        {"vyrovnani.odchylka_zadanaSmer", Pole(&N::vyrovnani, &Tvyrovnani::odchylka_zadanaSmer), 0, smer, true},
        {"doplnek.odchylka_smernik", Pole(&N::doplnek, &Tdoplnek::odchylka_smernik), 0, smer, true},
        {"transformace.maxPrirustek", Pole(&N::transformace, &Tvyrovnani::maxPrirustek), 0, smer, true},
        {"mezPoloha.rozdil_zenit", Pole(&N::mezPoloha, &Tmez::rozdil_zenit), 0, zenit, true},
        {"mezSkupina.rozdil_zenit", Pole(&N::mezSkupina, &Tmez::rozdil_zenit), 0, zenit, true},
        {"mezProtismer.rozdil_zenit", Pole(&N::mezProtismer, &Tmez::rozdil_zenit), 0, zenit, true},
        {"vyrovnani.odchylka_zadanaZenit", Pole(&N::vyrovnani, &Tvyrovnani::odchylka_zadanaZenit), 0, zenit, true},
        {"mezHodnota.hodnota_delka", Pole(&N::mezHodnota, &Tmez::hodnota_delka), 0, 4000, true},
        {"mezHodnota.hodnota_vyskaSTN", Pole(&N::mezHodnota, &Tmez::hodnota_vyskaSTN), 0, 100, true},
        {"mezHodnota.hodnota_vyskaCIL", Pole(&N::mezHodnota, &Tmez::hodnota_vyskaCIL), 0, 100, true},
        {"mezHodnota.hodnota_prevyseni", Pole(&N::mezHodnota, &Tmez::hodnota_prevyseni), 0, 1000, true},
        {"zrcadleni.rozdil_delka", Pole(&N::zrcadleni, &Tmez::rozdil_delka), -delka, delka, true},
        {"zrcadleni.rozdil_smer", Pole(&N::zrcadleni, &Tmez::rozdil_smer), -smer, smer, true},
        {"zrcadleni.rozdil_zenit", Pole(&N::zrcadleni, &Tmez::rozdil_zenit), -zenit, zenit, true},
        {"vyrovnani.odchylkaJednotkovaApriorni", Pole(&N::vyrovnani, &Tvyrovnani::odchylkaJednotkovaApriorni), 0,
         100000, true},
        {"transformace.odchylkaJednotkovaApriorni",
         Pole(&N::transformace, &Tvyrovnani::odchylkaJednotkovaApriorni), 0, 100000, true},
        {"vyrovnani.typVah", Kod(&N::vyrovnani, &Tvyrovnani::typVah), 1, 3, false},
        {"vyrovnani.odchylka_zadanaDelka", Pole(&N::vyrovnani, &Tvyrovnani::odchylka_zadanaDelka), 0, delka, true},
        {"doplnek.odchylka_delka", Pole(&N::doplnek, &Tdoplnek::odchylka_delka), 0, delka, true},
        {"doplnek.odchylka_prevyseni", Pole(&N::doplnek, &Tdoplnek::odchylka_prevyseni), 0, delka, true},
        {"doplnek.odchylka_provazeni", Pole(&N::doplnek, &Tdoplnek::odchylka_provazeni), 0, delka, true},
        {"vyrovnani.maxPrirustek", Pole(&N::vyrovnani, &Tvyrovnani::maxPrirustek), 0, delka, true},
        {"transformace.odchylka_zadanaSmer", Pole(&N::transformace, &Tvyrovnani::odchylka_zadanaSmer), 0, delka,
         true},
        {"transformace.odchylka_zadanaZenit", Pole(&N::transformace, &Tvyrovnani::odchylka_zadanaZenit), 0, delka,
         true},
        {"transformace.odchylka_zadanaDelka", Pole(&N::transformace, &Tvyrovnani::odchylka_zadanaDelka), 0, delka,
         true},
        {"vyrovnani.rozikoOdlehlost", Pole(&N::vyrovnani, &Tvyrovnani::rozikoOdlehlost), 0, 1, true},
        {"transformace.rozikoOdlehlost", Pole(&N::transformace, &Tvyrovnani::rozikoOdlehlost), 0, 1, true},
        {"vyrovnani.maxZmenaVahy", Pole(&N::vyrovnani, &Tvyrovnani::maxZmenaVahy), 0, 1, true},
        {"transformace.maxZmenaVahy", Pole(&N::transformace, &Tvyrovnani::maxZmenaVahy), 0, 1, true},
        {"vyrovnani.typOdhadu", Kod(&N::vyrovnani, &Tvyrovnani::typOdhadu), 1, 12, false},
        {"transformace.typOdhadu", Kod(&N::transformace, &Tvyrovnani::typOdhadu), 1, 12, false},
        {"vyrovnani.maxPocetIteraci", Kod(&N::vyrovnani, &Tvyrovnani::maxPocetIteraci), 10, 100, false},
        {"transformace.maxPocetIteraci", Kod(&N::transformace, &Tvyrovnani::maxPocetIteraci), 10, 100, false},
        {"redukceMereni.polomerRefPlochy", Pole(&N::redukceMereni, &TredukceMereni::polomerRefPlochy), 1000,
         10000000, true},
        {"redukceMereni.zakladniZkresleni", Pole(&N::redukceMereni, &TredukceMereni::zakladniZkresleni), 0.7L, 1.3L,
         true},
        {"redukceMereni.typHladiny", Kod(&N::redukceMereni, &TredukceMereni::typHladiny), 0, 2, false},
        {"redukceMereni.vyskaHladiny", Pole(&N::redukceMereni, &TredukceMereni::vyskaHladiny), -3000, 3000, true},
        {"grafika.tloustkaBod", Kod(&N::grafika, &Tgrafika::tloustkaBod), 0, 6, false},
        {"grafika.tloustkaMereni", Kod(&N::grafika, &Tgrafika::tloustkaMereni), 0, 6, false},
        {"grafika.tloustkaElipsa", Kod(&N::grafika, &Tgrafika::tloustkaElipsa), 0, 6, false},
        {"grafika.tloustkaOsa", Kod(&N::grafika, &Tgrafika::tloustkaOsa), 0, 6, false},
        {"grafika.tloustkaMeritko", Kod(&N::grafika, &Tgrafika::tloustkaMeritko), 0, 6, false},
        {"grafika.textVelikost", Kod(&N::grafika, &Tgrafika::textVelikost), 0, 22, false},
        {"grafika.textRez", Kod(&N::grafika, &Tgrafika::textRez), 0, 1, false},
        {"grafika.krizek", Kod(&N::grafika, &Tgrafika::krizek), 0, 29, false},
        {"grafika.krouzek", Kod(&N::grafika, &Tgrafika::krouzek), 0, 29, false},
        {"grafika.zvetseniElipsa", Kod(&N::grafika, &Tgrafika::zvetseniElipsa), 0, 11, false},
        {"protokol.bodyFixMeritko", Kod(&N::protokol, &N::Tprotokol::bodyFixMeritko), 0, 1, false},
        {"protokol.sourPredVyrMeritko", Kod(&N::protokol, &N::Tprotokol::sourPredVyrMeritko), 0, 1, false},
        {"protokol.merPredVyrOdchyl", Kod(&N::protokol, &N::Tprotokol::merPredVyrOdchyl), 0, 1, false},
        {"protokol.bodyIdentTrans1Odchyl", Kod(&N::protokol, &N::Tprotokol::bodyIdentTrans1Odchyl), 0, 1, false},
        {"protokol.sourVyrPresnost", Kod(&N::protokol, &N::Tprotokol::sourVyrPresnost), 0, 2, false},
        {"protokol.elipsVyrPresnost", Kod(&N::protokol, &N::Tprotokol::elipsVyrPresnost), 0, 2, false},
        {"protokol.merVyrPresnost", Kod(&N::protokol, &N::Tprotokol::merVyrPresnost), 0, 2, false},
        {"protokol.sourVyrTransPresnost", Kod(&N::protokol, &N::Tprotokol::sourVyrTransPresnost), 0, 2, false},
        {"protokol.sourTrans1Presnost", Kod(&N::protokol, &N::Tprotokol::sourTrans1Presnost), 0, 2, false},
        {"protokol.elipTrans1Presnost", Kod(&N::protokol, &N::Tprotokol::elipTrans1Presnost), 0, 2, false},
        {"protokol.sourTrans2Presnost", Kod(&N::protokol, &N::Tprotokol::sourTrans2Presnost), 0, 2, false},
        {"protokol.elipTrans2Presnost", Kod(&N::protokol, &N::Tprotokol::elipTrans2Presnost), 0, 2, false},
    };
    return p;
}

// The value must be rejected, and the check must name this field.
void OcekavatOdmitnuti(const Pripad& c, real x)
{
    // A fresh default object for each value, so one rejected value cannot leak into the next
    // check.
    Tnastaveni n = Vychozi();
    c.nastavit(n, x);
    std::string chybna;
    // The real is cast to double only for the stream message.
    EXPECT_FALSE(n.JePlatne(chybna)) << c.polozka << " = " << static_cast<double>(x);
    // All other fields hold valid factory values, so the first and only bad field must be this
    // one.
    EXPECT_EQ(chybna, c.polozka);
    // The per-field check must agree with the whole-object check.
    EXPECT_FALSE(n.JePolozkaPlatna(c.polozka));
}

void OcekavatPrijeti(const Pripad& c, real x)
{
    Tnastaveni n = Vychozi();
    c.nastavit(n, x);
    std::string chybna;
    EXPECT_TRUE(n.JePlatne(chybna)) << c.polozka << " = " << static_cast<double>(x) << " rejected as " << chybna;
    // An accepted value must also pass the check for its single field.
    EXPECT_TRUE(n.JePolozkaPlatna(c.polozka));
}

} // namespace

// Both bounds and their nearest neighbours are tried for each table entry.
TEST(NastaveniPlatnost, EachFieldAtItsBounds)
{
    for (const Pripad& c : Pripady()) {
        SCOPED_TRACE(c.polozka);
        if (c.otevreny) {
            // the bounds themselves are outside, the nearest reals inside them are inside
            const real uvnitrDole = std::nextafter(c.dolni, c.horni);
            const real uvnitrNahore = std::nextafter(c.horni, c.dolni);
            OcekavatOdmitnuti(c, c.dolni);
            OcekavatOdmitnuti(c, c.horni);
            OcekavatPrijeti(c, uvnitrDole);
            OcekavatPrijeti(c, uvnitrNahore);
            // a value that is no number at all is never inside
            OcekavatOdmitnuti(c, std::nanl(""));
        } else {
            // codes: both bounds are inside, the next codes outside
            OcekavatPrijeti(c, c.dolni);
            OcekavatPrijeti(c, c.horni);
            // The code below the lower bound is tried only when the bound is above 0, so no
            // negative value reaches the uint8_t cast in Kod.
            if (c.dolni > 0)
                OcekavatOdmitnuti(c, c.dolni - 1);
            // The code just above the range; for vyrovnani.typOdhadu that is 13.
            OcekavatOdmitnuti(c, c.horni + 1);
            // The largest uint8_t code lies above every closed upper bound in the table (at most
            // 100).
            OcekavatOdmitnuti(c, 255);
        }
    }
}

// Set equality catches fields on either side that the other lacks; the loop below also reports any
// field that RozsahyPolozek lists twice.
TEST(NastaveniPlatnost, TableCoversExactlyTheCheckedFields)
{
    std::set<std::string> ocekavane;
    for (const Pripad& c : Pripady())
        ocekavane.insert(c.polozka);
    std::set<std::string> kontrolovane;
    for (const TrozsahPolozky& r : Vychozi().RozsahyPolozek())
        EXPECT_TRUE(kontrolovane.insert(r.polozka).second) << "checked twice: " << r.polozka;
    EXPECT_EQ(kontrolovane, ocekavane);
}

// Extreme values in fields outside the range table pass JePlatne, and JePolozkaPlatna returns true
// for such a field.
TEST(NastaveniPlatnost, UncheckedFieldsAcceptAnything)
{
    Tnastaveni n = Vychozi();
    n.grafika.barvaPozadi = 255;
    n.grafika.textFont = -30000;
    n.transformace.typVah = 200;
    n.souborVstup.typGrafika = 9;
    n.souborVstup.typEtapa = 9;
    n.okno.protokol = 250;
    n.pocetVlaknaVse = 0;
    n.mezHodnota.rozdil_smer = -1;
    // Zero would fail the open zenith ranges of the other limit sets, but this field is not in the
    // table.
    n.mezZeSouradnic.rozdil_zenit = 0;  // not used by this limit set
    EXPECT_TRUE(n.JePlatne());
    EXPECT_TRUE(n.JePolozkaPlatna("grafika.barvaPozadi"));
}

// Both fields are one code past their upper bounds (1..12 and 0..2). JePlatne names
// vyrovnani.typOdhadu first; only after that field is fixed does the next bad field appear.
TEST(NastaveniPlatnost, FirstBadFieldIsNamed)
{
    // the examples of a bad project: each rejects the whole block
    Tnastaveni n = Vychozi();
    n.vyrovnani.typOdhadu = 13;
    n.redukceMereni.typHladiny = 3;
    std::string chybna;
    EXPECT_FALSE(n.JePlatne(chybna));
    EXPECT_EQ(chybna, "vyrovnani.typOdhadu");
    // The overload without an output string gives the same verdict.
    EXPECT_FALSE(n.JePlatne());

    n.vyrovnani.typOdhadu = 12;
    EXPECT_FALSE(n.JePlatne(chybna));
    EXPECT_EQ(chybna, "redukceMereni.typHladiny");
}

TEST(NastaveniPlatnost, BoundsFollowTheInputBounds)
{
    // a limit valid under the factory bounds becomes invalid when its bound shrinks
    Tnastaveni n = Vychozi();
    // With the length bound shrunk to 0.04 m, the factory mezPoloha.rozdil_delka of 0.05 m is no
    // longer below the open upper bound, so the bound is read from the object.
    n.mezMaxVstup.rozdil_delka = 0.04L;
    std::string chybna;
    EXPECT_FALSE(n.JePlatne(chybna));
    EXPECT_EQ(chybna, "mezPoloha.rozdil_delka");  // 50 mm
}

TEST(NastaveniPlatnost, MirroringOffsetsAcceptZeroAndNegativeValues)
{
    // Each offset lies inside its symmetric open range: -9.999 in (-10, 10) and -Gon(9.999) in
    // (-Gon(10), Gon(10)). Zero passes because the lower bound is negative.
    Tnastaveni n = Vychozi();
    n.zrcadleni.rozdil_delka = -9.999L;
    n.zrcadleni.rozdil_smer = -Gon(9.999L);
    n.zrcadleni.rozdil_zenit = 0;
    EXPECT_TRUE(n.JePlatne());
}
