/*
 * Checks the weight bookkeeping for lengths, directions and zenith angles. Two helpers build
 * records and a fully filled weights object whose values differ by type and source, so each result
 * shows where it came from. The tests cover clearing with Prazdny and pooling deviations with
 * SdruzitOdchylky. They also check copying the given accuracy from the settings, choosing the
 * source in VypocetVah, and the weight of a single observation in VahaMereni. Each failing case is
 * checked to leave its output in the documented state: cleared to -1, or untouched.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Vahy.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"

namespace {

// Builds a record carrying only the three fields the pooling reads: vyska_stn holds the deviation
// and skupina holds the number of observations behind it.
Tzaznam Vysledek(int poradi, real odchylka, int pocet)
{
    Tzaznam z;
    z.poradi = poradi;
    z.vyska_stn = odchylka;
    z.skupina = pocet;
    return z;
}

// A weights object with something in every field, distinct values per type and source.
Tvahy NaplneneVahy()
{
    Tvahy v;
    // Pointers to the three members let one loop fill lengths, directions and zenith angles alike.
    Tvaha* typy[] = {&v.delka, &v.smer, &v.zenit};
    const real vnitrni[] = {0.001L, 0.002L, 0.003L};
    const real vnejsi[] = {0.01L, 0.02L, 0.03L};
    const real zadana[] = {0.1L, 0.2L, 0.3L};
    for (int i = 0; i < 3; ++i) {
        Tvaha& t = *typy[i];
        t.vnitrniPresnost.mereniSkupina.PridejZaznam(Vysledek(1, 0.5L, 2));
        t.vnitrniPresnost.odchylkaSkupina.PridejZaznam(Vysledek(1, 0.5L, 2));
        t.vnitrniPresnost.odchylkaStanovisko.PridejZaznam(Vysledek(1, 0.5L, 1));
        // The overall deviations are 0.001.. for internal, 0.01.. for external and 0.1.. for given
        // accuracy, so VypocetVah results reveal which source was picked.
        t.vnitrniPresnost.odchylkaCelkova = Vysledek(1, vnitrni[i], 1);
        t.vnitrniPresnost.odchylkaJednotkovaApriorni = 1;
        t.vnitrniPresnost.odchylkaJednotkovaAposteriorni = 1.1L;
        t.vnejsiPresnost.mereniTrojuhelnik.PridejZaznam(Vysledek(1, 0.5L, 2));
        t.vnejsiPresnost.odchylkaTrojuhelnik.PridejZaznam(Vysledek(1, 0.5L, 2));
        t.vnejsiPresnost.odchylkaCelkova = Vysledek(1, vnejsi[i], 1);
        t.vnejsiPresnost.odchylkaJednotkovaApriorni = 1;
        t.vnejsiPresnost.odchylkaJednotkovaAposteriorni = 0.9L;
        t.vnejsiPresnost.cislaTrojuhelnik.push_back({"1", "2", "3"});
        t.zadanaPresnost = {zadana[i], 1, 1};
        // A marker of 5 shows when VypocetVah leaves a type's deviation unchanged.
        t.odchylka = 5;
    }
    v.odchylkaJednotkovaApriorni = 2;
    v.pocetVlaknoHotovo = 3;
    v.jeVlaknoHotovo = true;
    return v;
}

}  // namespace

TEST(Tvahy, PrazdnyEmptiesEverything)
{
    Tvahy v = NaplneneVahy();
    // Every numeric field is expected back at -1, every list and triangle list empty, and the done
    // flag false.
    v.Prazdny();
    for (const Tvaha* t : {&v.delka, &v.smer, &v.zenit}) {
        EXPECT_EQ(t->vnitrniPresnost.mereniSkupina.Pocet(), 0);
        EXPECT_EQ(t->vnitrniPresnost.odchylkaSkupina.Pocet(), 0);
        EXPECT_EQ(t->vnitrniPresnost.odchylkaStanovisko.Pocet(), 0);
        EXPECT_FALSE(t->vnitrniPresnost.odchylkaCelkova.JePlny());
        EXPECT_EQ(t->vnitrniPresnost.odchylkaCelkova.vyska_stn, -1);
        EXPECT_EQ(t->vnitrniPresnost.odchylkaJednotkovaApriorni, -1);
        EXPECT_EQ(t->vnitrniPresnost.odchylkaJednotkovaAposteriorni, -1);
        EXPECT_EQ(t->vnejsiPresnost.mereniTrojuhelnik.Pocet(), 0);
        EXPECT_EQ(t->vnejsiPresnost.odchylkaTrojuhelnik.Pocet(), 0);
        EXPECT_FALSE(t->vnejsiPresnost.odchylkaCelkova.JePlny());
        EXPECT_EQ(t->vnejsiPresnost.odchylkaCelkova.vyska_stn, -1);
        EXPECT_EQ(t->vnejsiPresnost.odchylkaJednotkovaApriorni, -1);
        EXPECT_EQ(t->vnejsiPresnost.odchylkaJednotkovaAposteriorni, -1);
        EXPECT_TRUE(t->vnejsiPresnost.cislaTrojuhelnik.empty());
        EXPECT_EQ(t->zadanaPresnost.odchylkaCelkova, -1);
        EXPECT_EQ(t->zadanaPresnost.odchylkaJednotkovaApriorni, -1);
        EXPECT_EQ(t->zadanaPresnost.odchylkaJednotkovaAposteriorni, -1);
        EXPECT_EQ(t->vaha, -1);
        EXPECT_EQ(t->odchylka, -1);
    }
    EXPECT_EQ(v.odchylkaJednotkovaApriorni, -1);
    EXPECT_EQ(v.pocetVlaknoHotovo, -1);
    EXPECT_FALSE(v.jeVlaknoHotovo);

    // A new object is empty in the same way.
    Tvahy nove;
    // A default-constructed object must already equal the cleared state.
    EXPECT_EQ(nove.smer.odchylka, -1);
    EXPECT_EQ(nove.pocetVlaknoHotovo, -1);
    EXPECT_EQ(nove.zenit.vnejsiPresnost.odchylkaCelkova.vyska_stn, -1);
}

TEST(SdruzitOdchylky, PoolsByCounts)
{
    // sqrt((1^2*2 + 2^2*1 + 3^2*3) / (2 + 1 + 3)) = sqrt(33 / 6)
    Tmereni seznam;
    seznam.PridejZaznam(Vysledek(1, 1.0L, 2));
    seznam.PridejZaznam(Vysledek(2, 2.0L, 1));
    seznam.PridejPrazdnyZaznam();                // empty records do not count
    seznam.PridejZaznam(Vysledek(3, 3.0L, 3));
    seznam.PridejZaznam(Vysledek(4, -1.0L, 5));  // deviation not determined
    seznam.PridejZaznam(Vysledek(5, 7.0L, 0));   // nothing to pool with
    Tzaznam celkova;
    // Records that are empty, have a deviation of -1 or have a count of 0 are skipped. The rest
    // give (1*2 + 4*1 + 9*3) / (2+1+3) = 33/6 = 5.5, and skupina counts the three records used.
    ASSERT_TRUE(SdruzitOdchylky(seznam, celkova));
    EXPECT_EQ(celkova.skupina, 3);
    EXPECT_NEAR(static_cast<double>(celkova.vyska_stn), std::sqrt(5.5), 1e-15);

    // One record pools to itself.
    Tmereni jeden;
    jeden.PridejZaznam(Vysledek(1, 0.0025L, 4));
    ASSERT_TRUE(SdruzitOdchylky(jeden, celkova));
    // skupina is the number of records pooled, not the sum of their counts, so it is 1 here even
    // though the count is 4. A single deviation comes back exactly.
    EXPECT_EQ(celkova.skupina, 1);
    EXPECT_EQ(celkova.vyska_stn, 0.0025L);
}

TEST(SdruzitOdchylky, NothingToPoolClearsTheRecord)
{
    Tmereni prazdny;
    Tmereni bezPoctu;
    bezPoctu.PridejZaznam(Vysledek(1, 0.5L, 0));
    bezPoctu.PridejPrazdnyZaznam();
    Tmereni pretekajici;  // s^2 overflows: no infinity may come out
    // Squaring 1e3000 exceeds the range of real, so the pooling must fail rather than store
    // infinity.
    pretekajici.PridejZaznam(Vysledek(1, 1e3000L, 1));
    for (const Tmereni* s : {&prazdny, &bezPoctu, &pretekajici}) {
        // The record is pre-filled with nonzero values so that the reset to skupina 0 and
        // deviation -1 is visible.
        Tzaznam celkova = Vysledek(9, 0.3L, 4);
        EXPECT_FALSE(SdruzitOdchylky(*s, celkova));
        EXPECT_FALSE(celkova.JePlny());
        EXPECT_EQ(celkova.skupina, 0);
        EXPECT_EQ(celkova.vyska_stn, -1);
    }
}

TEST(Tvahy, GivenAccuracyFollowsTheSettings)
{
    Tnastaveni nastaveni;
    nastaveni.Default();
    Tinfo info;
    Tvahy v;
    // A fresh object holds -1 values, which cannot match the default settings.
    EXPECT_FALSE(v.ZadanaPresnostAktualni(nastaveni));

    // Copies the three given deviations into zadanaPresnost and sets a flag for each type plus the
    // overall flag in info.
    v.NastavitZadanouPresnost(nastaveni, info);
    EXPECT_EQ(v.delka.zadanaPresnost.odchylkaCelkova, nastaveni.vyrovnani.odchylka_zadanaDelka);
    EXPECT_EQ(v.smer.zadanaPresnost.odchylkaCelkova, nastaveni.vyrovnani.odchylka_zadanaSmer);
    EXPECT_EQ(v.zenit.zadanaPresnost.odchylkaCelkova, nastaveni.vyrovnani.odchylka_zadanaZenit);
    EXPECT_TRUE(info.infoVahy.delka.zadanaPresnost);
    EXPECT_TRUE(info.infoVahy.smer.zadanaPresnost);
    EXPECT_TRUE(info.infoVahy.zenit.zadanaPresnost);
    EXPECT_TRUE(info.infoVahy.zadanaPresnost);
    // The other sources are not touched.
    EXPECT_FALSE(info.infoVahy.vnitrniPresnost);
    EXPECT_FALSE(info.infoVahy.smer.vnejsiPresnost);
    EXPECT_TRUE(v.ZadanaPresnostAktualni(nastaveni));

    // Any change of one given value, however small, makes the stored values stale.
    const real puvodni = nastaveni.vyrovnani.odchylka_zadanaZenit;
    // Moving one ulp away shows the currency check compares values exactly, without tolerance.
    nastaveni.vyrovnani.odchylka_zadanaZenit = std::nextafter(puvodni, 1.0L);
    EXPECT_FALSE(v.ZadanaPresnostAktualni(nastaveni));
    v.NastavitZadanouPresnost(nastaveni, info);
    EXPECT_TRUE(v.ZadanaPresnostAktualni(nastaveni));
    nastaveni.vyrovnani.odchylka_zadanaDelka *= 2;
    EXPECT_FALSE(v.ZadanaPresnostAktualni(nastaveni));
}

TEST(Tvahy, GivenValueThatIsNotPositiveIsNotAvailable)
{
    Tnastaveni nastaveni;
    nastaveni.Default();
    // A zero deviation clears only that type's flag. The overall flag then turns false, since it
    // needs all three types.
    nastaveni.vyrovnani.odchylka_zadanaSmer = 0;
    Tinfo info;
    Tvahy v;
    v.NastavitZadanouPresnost(nastaveni, info);
    EXPECT_TRUE(info.infoVahy.delka.zadanaPresnost);
    EXPECT_FALSE(info.infoVahy.smer.zadanaPresnost);
    EXPECT_TRUE(info.infoVahy.zenit.zadanaPresnost);
    EXPECT_FALSE(info.infoVahy.zadanaPresnost);
}

TEST(Tvahy, VypocetVahTakesTheSelectedSource)
{
    Tnastaveni nastaveni;
    nastaveni.Default();
    nastaveni.vyrovnani.odchylkaJednotkovaApriorni = 1.5L;
    Tinfo info;
    // typVah 1 selects internal accuracy, 2 external and 3 given, matching the values filled in
    // NaplneneVahy. Values 0 and 4 leave the marker 5.
    const struct { int typVah; real delka, smer, zenit; } pripady[] = {
        {1, 0.001L, 0.002L, 0.003L},
        {2, 0.01L, 0.02L, 0.03L},
        {3, 0.1L, 0.2L, 0.3L},
        {0, 5, 5, 5},  // no source selected: unchanged
        {4, 5, 5, 5},
    };
    for (auto [typVah, d, s, z] : pripady) {
        Tvahy v = NaplneneVahy();
        info.infoVahy.typVah = typVah;
        v.VypocetVah(info, nastaveni);
        EXPECT_EQ(v.delka.odchylka, d) << typVah;
        EXPECT_EQ(v.smer.odchylka, s) << typVah;
        EXPECT_EQ(v.zenit.odchylka, z) << typVah;
        // The a priori unit deviation is taken from the settings for every typVah, including those
        // that pick no source.
        EXPECT_EQ(v.odchylkaJednotkovaApriorni, 1.5L) << typVah;
    }

    // A source that could not be formed leaves the type undetermined (-1).
    Tvahy v = NaplneneVahy();
    // With the zenith external accuracy cleared, its overall deviation is -1, and that -1 is what
    // gets copied.
    v.zenit.vnejsiPresnost.Prazdny();
    info.infoVahy.typVah = 2;
    v.VypocetVah(info, nastaveni);
    EXPECT_EQ(v.zenit.odchylka, -1);
}

TEST(VahaMereni, OwnDeviationOrTheTypeValue)
{
    real p = -1;
    // The weight is s0^2 / s^2, so 1 / 0.001^2 = 1e6.
    ASSERT_TRUE(VahaMereni(1.0L, 0.001L, 0.005L, p));
    EXPECT_NEAR(static_cast<double>(p), 1e6, 1e-6);
    ASSERT_TRUE(VahaMereni(1.0L, -1.0L, 0.002L, p));  // not given: the type's value
    // When the observation's own deviation is missing, the type's value is used: 1 / 0.002^2 =
    // 250000.
    EXPECT_NEAR(static_cast<double>(p), 250000.0, 1e-7);
    ASSERT_TRUE(VahaMereni(1.0L, 0.0L, 0.002L, p));   // zero is "not given" as well
    EXPECT_NEAR(static_cast<double>(p), 250000.0, 1e-7);
    ASSERT_TRUE(VahaMereni(2.0L, 4.0L, 1.0L, p));
    // 2^2 / 4^2 = 0.25, which is exact in binary.
    EXPECT_EQ(p, 0.25L);

    const struct { real s0, s, typ; } spatne[] = {
        {1.0L, -1.0L, -1.0L},    // neither the observation nor the type has a deviation
        {1.0L, 0.0L, 0.0L},
        {0.0L, 0.001L, 0.002L},  // no unit deviation
        {-1.0L, 0.001L, 0.002L},
        {1e4000L, 1e-4000L, 1.0L},  // weight overflows
    };
    for (auto [s0, s, typ] : spatne) {
        real w = 7;
        // Every refused case must return false and leave the output at its prior value of 7.
        EXPECT_FALSE(VahaMereni(s0, s, typ, w));
        EXPECT_EQ(w, 7);
    }
}
