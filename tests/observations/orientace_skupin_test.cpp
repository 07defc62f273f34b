// Sets measured with the horizontal circle turned between them: the orientation difference of
// every later set against the first, its robustness, the chaining through other sets, the sets
// that cannot be tied, and the face and set means in the orientation of the first set. The
// expected values are worked out by hand in gon.
#include <gtest/gtest.h>

#include "foundation/Funkce.h"
#include "observations/Mereni.h"

#include <string>
#include <vector>

namespace {

real Gon(real g) { return g * GON_NA_RADIANY; }
real NaGony(real r) { return r * RADIAN_NA_GONY; }
// Difference of a direction from the expected one in gon, the short way round.
real RozdilGon(real smer, real ocekavanoGon) { return NaGony(NormalizovatUhelSymetricky(smer - Gon(ocekavanoGon))); }

constexpr real TOL_GON = 1e-12L;
const real MEZ = Gon(0.010L);  // the factory set-difference limit of directions, 10 mgon

struct Tcil {
    std::string cil;
    real smerGon;       // face-I reading; face II reads 200 gon more
    real chybaII = 0;   // added to the face-II reading (gon)
};

// Appends one classic set at station `poradi`: face I on the targets in order, face II in
// reverse order.
void PridejSkupinu(Tmereni& m, int poradi, const std::vector<Tcil>& cile)
{
    auto z = [&](const Tcil& c, bool I) {
        Tzaznam r;
        r.poradi = poradi;
        r.cislo_stn = "S" + std::to_string(poradi);
        r.cislo_cil = c.cil;
        r.vyska_stn = 1.6L;
        r.vyska_cil = 1.5L;
        r.smer = NormalizovatUhel(Gon(I ? c.smerGon : c.smerGon + 200 + c.chybaII));
        r.zenit = Gon(I ? 99.0L : 301.0L);
        r.delka = 100;
        return r;
    };
    for (const Tcil& c : cile) m.PridejZaznam(z(c, true));
    for (auto it = cile.rbegin(); it != cile.rend(); ++it) m.PridejZaznam(z(*it, false));
}

// The targets of `cile` read with the circle turned by `otoceniGon` (both faces).
std::vector<Tcil> Otocit(std::vector<Tcil> cile, real otoceniGon)
{
    for (Tcil& c : cile) c.smerGon += otoceniGon;
    return cile;
}

const std::vector<Tcil> petCilu{{"A", 10}, {"B", 80}, {"C", 150}, {"D", 260}, {"E", 330}};

}  // namespace

// Station 1 in three sets turned by 0, 66.667 and 133.333 gon; station 2 in two sets that agree
// within 2 mgon. Only the turned sets are reduced, and their face and set means read as the
// first set does; the unturned station keeps exactly the values it has without the reduction.
TEST(OrientaceSkupin, TurnedSetsTakeTheOrientationOfTheFirstSet)
{
    Tmereni m;
    PridejSkupinu(m, 1, petCilu);
    PridejSkupinu(m, 1, Otocit(petCilu, 66.667L));
    PridejSkupinu(m, 1, Otocit(petCilu, 133.333L));
    PridejSkupinu(m, 2, {{"A", 20}, {"B", 120}, {"C", 220}});
    PridejSkupinu(m, 2, {{"A", 20.002L}, {"B", 119.999L}, {"C", 220.001L}});
    m.IdenfikujSkupiny();
    ASSERT_EQ(m.NejvetsiSkupina(), 3);
    const Tmereni surova = m;

    const TorientaceSkupin o = m.OrientaceSkupin(MEZ);
    ASSERT_EQ(o.redukovane.size(), 2u);
    EXPECT_TRUE(o.bezSpojeni.empty());
    const real otoceni[] = {66.667L, 133.333L};
    for (int k = 0; k < 2; ++k) {
        const TorientaceSkupiny& r = o.redukovane[k];
        EXPECT_EQ(r.poradi, 1);
        EXPECT_EQ(r.cislo_stn, "S1");
        EXPECT_EQ(r.skupina, k + 2);
        EXPECT_EQ(r.pres, 1);
        EXPECT_EQ(r.pocetCilu, 5);
        EXPECT_NEAR(RozdilGon(r.rozdil, otoceni[k]), 0, TOL_GON);
        EXPECT_NEAR(RozdilGon(o.Rozdil(1, k + 2), otoceni[k]), 0, TOL_GON);
    }
    EXPECT_EQ(o.Rozdil(1, 1), 0);
    EXPECT_EQ(o.Rozdil(2, 2), 0);

    Tmereni prumery, bezRedukce;
    m.ZpracujSkupinyPolohaBezZapisu(prumery, 2, &o);
    m.ZpracujSkupinyPolohaBezZapisu(bezRedukce, 2);
    ASSERT_EQ(prumery.Pocet(), 21);
    for (int i = 0; i < 15; ++i) {
        const Tzaznam& z = prumery.zaznam[i];
        EXPECT_NEAR(RozdilGon(z.smer, petCilu[i % 5].smerGon), 0, 1e-11L) << z.cislo_cil << " set " << z.skupina;
        EXPECT_EQ(z.zenit, bezRedukce.zaznam[i].zenit);
    }
    for (int i = 15; i < 21; ++i) EXPECT_EQ(prumery.zaznam[i].smer, bezRedukce.zaznam[i].smer);

    // the set means of the turned station are those of the first set, from three sets each
    prumery.PrumerSkupin();
    ASSERT_EQ(prumery.Pocet(), 8);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(RozdilGon(prumery.zaznam[i].smer, petCilu[i].smerGon), 0, 1e-11L);
        EXPECT_EQ(prumery.zaznam[i].vaha_smer, 3);
    }

    // the raw list is never changed
    for (int i = 0; i < m.Pocet(); ++i) EXPECT_EQ(m.zaznam[i].smer, surova.zaznam[i].smer);
}

// Five shared targets, the circle turned by 66.667 gon and the readings of set 2 off by
// +1, -2, +3, 0 mgon and one gross +60 mgon (target E, face mean). The lower median of the
// differences is +1 mgon; the four within 10 mgon of it average to +0.5 mgon, and the gross
// reading is left out: 66.6675 gon (the plain mean would be 66.6794 gon).
TEST(OrientaceSkupin, OneGrossReadingDoesNotMoveTheOrientationDifference)
{
    Tmereni m;
    PridejSkupinu(m, 1, petCilu);
    std::vector<Tcil> druha = Otocit(petCilu, 66.667L);
    const real odchylky[] = {0.001L, -0.002L, 0.003L, 0, 0.060L};
    for (int i = 0; i < 5; ++i) druha[i].smerGon += odchylky[i];
    PridejSkupinu(m, 1, druha);
    m.IdenfikujSkupiny();

    TorientaceSkupin o = m.OrientaceSkupin(MEZ);
    ASSERT_EQ(o.redukovane.size(), 1u);
    EXPECT_NEAR(RozdilGon(o.redukovane[0].rozdil, 66.6675L), 0, TOL_GON);

    // the gross reading in one face only moves its face mean by half: +30 mgon, still left out
    Tmereni jednaPoloha;
    PridejSkupinu(jednaPoloha, 1, petCilu);
    druha = Otocit(petCilu, 66.667L);
    druha[2].chybaII = 0.060L;
    PridejSkupinu(jednaPoloha, 1, druha);
    jednaPoloha.IdenfikujSkupiny();
    o = jednaPoloha.OrientaceSkupin(MEZ);
    ASSERT_EQ(o.redukovane.size(), 1u);
    EXPECT_NEAR(RozdilGon(o.redukovane[0].rozdil, 66.667L), 0, TOL_GON);
}

// Set 2 shares only C with set 1; set 3 shares nothing with set 1 and is compared through
// set 2, whose orientation difference it inherits: 50 + 70 = 120 gon.
TEST(OrientaceSkupin, ASetWithoutTargetsOfTheFirstIsComparedThroughAnother)
{
    Tmereni m;
    PridejSkupinu(m, 1, {{"A", 10}, {"B", 80}, {"C", 150}});
    PridejSkupinu(m, 1, Otocit({{"C", 150}, {"D", 220}, {"E", 300}}, 50));
    PridejSkupinu(m, 1, Otocit({{"D", 220}, {"E", 300}}, 120));
    m.IdenfikujSkupiny();
    ASSERT_EQ(m.NejvetsiSkupina(), 3);

    const TorientaceSkupin o = m.OrientaceSkupin(MEZ);
    ASSERT_EQ(o.redukovane.size(), 2u);
    EXPECT_EQ(o.redukovane[0].pres, 1);
    EXPECT_EQ(o.redukovane[0].pocetCilu, 1);
    EXPECT_NEAR(RozdilGon(o.redukovane[0].rozdil, 50), 0, TOL_GON);
    EXPECT_EQ(o.redukovane[1].skupina, 3);
    EXPECT_EQ(o.redukovane[1].pres, 2);
    EXPECT_EQ(o.redukovane[1].pocetCilu, 2);
    EXPECT_NEAR(RozdilGon(o.redukovane[1].rozdil, 120), 0, TOL_GON);

    Tmereni prumery;
    m.ZpracujSkupinyPolohaBezZapisu(prumery, 2, &o);
    prumery.PrumerSkupin();
    const std::vector<Tcil> ocekavano{{"A", 10}, {"B", 80}, {"C", 150}, {"D", 220}, {"E", 300}};
    ASSERT_EQ(prumery.Pocet(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(prumery.zaznam[i].cislo_cil, ocekavano[i].cil);
        EXPECT_NEAR(RozdilGon(prumery.zaznam[i].smer, ocekavano[i].smerGon), 0, 1e-11L);
    }
}

// A set that shares no target with any set tied to the first has no known orientation: at a
// station whose circle was turned it is named; at a station measured without turning (disjoint
// sets agreeing with nothing to compare) nothing changes.
TEST(OrientaceSkupin, ASetSharingNoTargetIsNamedOnlyWhereTheCircleWasTurned)
{
    Tmereni m;
    PridejSkupinu(m, 1, {{"A", 10}, {"B", 80}});
    PridejSkupinu(m, 1, {{"C", 150}, {"D", 220}});
    PridejSkupinu(m, 2, {{"A", 10}, {"B", 80}, {"C", 150}});
    PridejSkupinu(m, 2, Otocit({{"A", 10}, {"B", 80}, {"C", 150}}, 66.667L));
    PridejSkupinu(m, 2, {{"D", 300}, {"E", 350}});
    m.IdenfikujSkupiny();

    const TorientaceSkupin o = m.OrientaceSkupin(MEZ);
    ASSERT_EQ(o.redukovane.size(), 1u);
    EXPECT_EQ(o.redukovane[0].poradi, 2);
    EXPECT_EQ(o.redukovane[0].skupina, 2);
    ASSERT_EQ(o.bezSpojeni.size(), 1u);
    EXPECT_EQ(o.bezSpojeni[0].poradi, 2);
    EXPECT_EQ(o.bezSpojeni[0].cislo_stn, "S2");
    EXPECT_EQ(o.bezSpojeni[0].skupina, 3);
    EXPECT_EQ(o.Rozdil(2, 3), 0);
}

// Turned by half a circle, the differences straddle +200 and -200 gon: they are averaged as
// directions, not as numbers.
TEST(OrientaceSkupin, DifferencesAroundHalfATurnAreAveragedAsAngles)
{
    Tmereni m;
    PridejSkupinu(m, 1, {{"A", 10}, {"B", 80}, {"C", 300}});
    PridejSkupinu(m, 1, {{"A", 209.999L}, {"B", 280.001L}, {"C", 100}});
    m.IdenfikujSkupiny();
    const TorientaceSkupin o = m.OrientaceSkupin(MEZ);
    ASSERT_EQ(o.redukovane.size(), 1u);
    EXPECT_NEAR(RozdilGon(o.redukovane[0].rozdil, 200), 0, 1e-9L);
}
