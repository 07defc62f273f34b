// The transformation adjusted over identical points: known rotations and shifts recovered,
// noise within its chi-square band, a gross error rejected, and the edge cases of the model.
#include "transform/TransformaceVyrovnani.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "foundation/Funkce.h"
#include "foundation/Nastaveni.h"

namespace {

// The known key the pairs are built from: w is the rotation about Z in radians, applied before the
// shifts tx, ty, tz.
struct Tznamy {
    real w, tx, ty, tz;
};

Tbod Bod(const std::string& c, real X, real Y, real Z)
{
    Tbod b;
    b.cislo = c;
    b.X = X;
    b.Y = Y;
    b.Z = Z;
    // A deviation of -1 stands for "not given", so the identical points take their deviation from
    // the settings, as the test of output deviations shows for sig_Y.
    b.sig_X = b.sig_Y = b.sig_Z = -1;
    b.JePlny = true;
    return b;
}

// Rotates about the origin, then shifts; Z only shifts. For example, w = pi/2 and zero shifts
// carry (1, 0) to (0, 1).
Tbod Transformovat(const Tbod& b, const Tznamy& k)
{
    const real c = std::cos(k.w), s = std::sin(k.w);
    Tbod o = b;
    o.X = k.tx + b.X * c - b.Y * s;
    o.Y = k.ty + b.X * s + b.Y * c;
    o.Z = k.tz + b.Z;
    return o;
}

// Pairs of input points (an irregular spread around 1000, 2000) and their known transforms.
Tsouradnice Dvojice(const Tznamy& k, int pocet, real sum = 0, unsigned semeno = 7)
{
    // A fixed seed makes each run produce the same noise. With sum = 0 the draws still happen but
    // are multiplied away, so the points are exact.
    std::mt19937_64 g(semeno);
    std::normal_distribution<double> n(0.0, 1.0);
    // Only eight spread points exist, so pocet must not exceed 8.
    const real xy[8][3] = {{1000, 2000, 300}, {1180, 2050, 310}, {1090, 2230, 305}, {930, 2150, 295},
                           {1250, 1900, 320}, {870, 1880, 290}, {1040, 2390, 312}, {1300, 2200, 301}};
    Tsouradnice s;
    for (int i = 0; i < pocet; ++i) {
        // Pair i is named 100 + i, which makes pair 5 the point "105" that the gross-error test
        // expects.
        const Tbod a = Bod(std::to_string(100 + i), xy[i][0], xy[i][1], xy[i][2]);
        Tbod b = Transformovat(a, k);
        b.X += sum * n(g);
        b.Y += sum * n(g);
        b.Z += sum * n(g);
        // Input point first, then its transform. Pair i therefore sits at bod[2 * i] and bod[2 * i
        // + 1], the layout the tests index by.
        s.PridejBod(a);
        s.PridejBod(b);
    }
    return s;
}

// Starts from the defaults and switches the rejection of outliers on or off for all three axes at
// once.
Tnastaveni Nastaveni(bool vylucovat)
{
    Tnastaveni n;
    n.Default();
    n.prepinac.vylucovatX = n.prepinac.vylucovatY = n.prepinac.vylucovatZ = vylucovat;
    return n;
}

// The calling order of the command.
bool Spocitat(TmodelTransformaceVyrovnani& m, TmodelTransformaceVyrovnani& o, const Tsouradnice& dvojice,
              const Tnastaveni& n)
{
    // The identical points must be loaded before Nacist, which reads them.
    m.NacistIdentickeBody(dvojice, n);
    if (!m.Nacist(n)) return false;
    // With rejection on, a robust adjustment runs to convergence first. Its outliers are moved
    // into o, and Naplnit rebuilds the model from what is left before the ordinary adjustment.
    if (n.VylucovatOdlehleTrans()) {
        bool znovu = true;
        // The iteration counter is reset before each loop, so the robust passes do not use up the
        // limit of the later adjustment.
        m.pocetIteraci = 0;
        while (znovu)
            if (!m.VyrovnatRobustne(znovu)) return false;
        if (!m.VylouceniOdlehlychHodnot(o, n) || !m.Naplnit()) return false;
    }
    bool znovu = true;
    m.pocetIteraci = 0;
    while (znovu)
        if (!m.VyrovnatOpakovane(znovu)) return false;
    // Vyhodnoceni comes last, once the ordinary iterations have stopped.
    return m.Vyhodnoceni();
}

}  // namespace

TEST(TransformaceVyrovnani, BezSumuVraciZnamyKlic)
{
    // several angles, one just above 0 and one just below 2 pi
    const Tznamy klice[] = {{0.3L, 100, 200, 5},
                            {1e-9L, -5000.25L, 12000.5L, -3},
                            {2 * PI - 1e-9L, 734.1L, -82.3L, 40},
                            {2.5L, 1e5L, 2e5L, 0},
                            {4.0L, -3.5L, 7.25L, 12.5L},
                            {0, 0, 0, 0}};
    for (const Tznamy& k : klice)
        for (int pocet : {2, 4, 8}) {
            SCOPED_TRACE(testing::Message() << "w " << static_cast<double>(k.w) << ", pairs " << pocet);
            TmodelTransformaceVyrovnani m, o;
            const Tsouradnice d = Dvojice(k, pocet);
            ASSERT_TRUE(Spocitat(m, o, d, Nastaveni(false)));
            const TtransformacniKlic& v = m.transformacniKlic;
            // The difference is normalized, so a key of 2 pi - 1e-9 compares correctly with a
            // result near 0.
            EXPECT_LT(std::fabs(NormalizovatUhelSymetricky(v.rotaceZ - k.w)), 1e-10L);
            // Whatever the key, the rotation is kept in [0, 2 pi).
            EXPECT_GE(v.rotaceZ, 0);
            EXPECT_LT(v.rotaceZ, 2 * PI);
            EXPECT_NEAR(v.posunX, k.tx, 1e-7L);
            EXPECT_NEAR(v.posunY, k.ty, 1e-7L);
            EXPECT_NEAR(v.posunZ, k.tz, 1e-7L);
            // Each pair gives three coordinates against four unknowns, the rotation and three
            // shifts. That makes 2 redundant coordinates for 2 pairs and 20 for 8 pairs.
            EXPECT_EQ(m.pocetNadbytecnych, 3 * pocet - 4);
            EXPECT_EQ(m.pocetNeznamych, 4);
            for (const auto* vek : {&m.identickeX, &m.identickeY, &m.identickeZ})
                for (const TsouradnicovaVelicina& z : vek->zaznam) EXPECT_NEAR(z.oprava, 0, 1e-7L);
        }
}

TEST(TransformaceVyrovnani, DveDvojiceKonvergujiVJedneIteraci)
{
    // the output points are the input points rotated by 0.3 rad about the origin and shifted
    TmodelTransformaceVyrovnani m, o;
    const Tznamy k{0.3L, 100, 200, 5};
    // Two pairs give 6 coordinates against 4 unknowns.
    const Tsouradnice d = Dvojice(k, 2);
    const Tnastaveni n = Nastaveni(false);
    m.NacistIdentickeBody(d, n);
    ASSERT_TRUE(m.Nacist(n));
    // Noise-free pairs make the starting rotation exact, so the first iteration already meets the
    // stopping limit.
    EXPECT_NEAR(m.transformacniKlic.rotaceZ, 0.3L, 1e-15L);
    EXPECT_EQ(m.pocetNadbytecnych, 2);
    m.pocetIteraci = 0;
    bool znovu = true;
    ASSERT_TRUE(m.VyrovnatOpakovane(znovu));
    EXPECT_FALSE(znovu);
    EXPECT_EQ(m.pocetIteraci, 1);
    ASSERT_TRUE(m.Vyhodnoceni());
    EXPECT_NEAR(m.transformacniKlic.rotaceZ, 0.3L, 1e-14L);
    EXPECT_NEAR(m.transformacniKlic.posunX, 100, 1e-9L);
    EXPECT_NEAR(m.transformacniKlic.posunY, 200, 1e-9L);
    EXPECT_NEAR(m.transformacniKlic.posunZ, 5, 1e-9L);
    // the centroid of the input points
    EXPECT_NEAR(m.transformacniKlic.tezisteVstupX, 1090, 1e-12L);
    EXPECT_NEAR(m.transformacniKlic.tezisteVstupY, 2025, 1e-12L);
}

TEST(TransformaceVyrovnani, SeSumemSigmaNulaVPasmuChiKvadrat)
{
    // 8 pairs, 20 redundant coordinates, noise equal to the a-priori 2 mm: over many seeds the
    // a-posteriori sigma0 stays within the 99.9 % band of sqrt(chi2(20)/20) = [0.41, 1.50]
    const Tznamy k{1.2L, 350, -720, 11};
    // Counts the seeds whose sigma0 falls outside the band. With 40 seeds at 99.9 %, at most one
    // is tolerated below.
    int mimo = 0;
    real soucet = 0;
    for (unsigned semeno = 1; semeno <= 40; ++semeno) {
        TmodelTransformaceVyrovnani m, o;
        ASSERT_TRUE(Spocitat(m, o, Dvojice(k, 8, 0.002L, semeno), Nastaveni(false)));
        const real s = m.odchylkaJednotkovaAposterior;
        soucet += s;
        if (s < 0.41L || s > 1.50L) ++mimo;
        EXPECT_NEAR(m.transformacniKlic.rotaceZ, 1.2L, 1e-5L);
        EXPECT_NEAR(m.transformacniKlic.posunX, 350, 0.05L);
        // the shifts' deviations refer to the centroid: the mean of 8 values
        EXPECT_NEAR(m.transformacniKlic.sig_posunZ * m.odchylkaJednotkovaAprior, 0.002L / std::sqrt(8.0L), 1e-12L);
    }
    EXPECT_LE(mimo, 1);
    EXPECT_NEAR(soucet / 40, 1.0L, 0.15L);
}

TEST(TransformaceVyrovnani, HrubaChybaJeVyloucena)
{
    const Tznamy k{5.9L, 12, 34, 1};
    // The gross error goes first into X (osa 0), then into Y (osa 1).
    for (int osa = 0; osa < 2; ++osa) {
        SCOPED_TRACE(osa);
        Tsouradnice d = Dvojice(k, 8, 0.001L, 3);
        // bod[11] is the output point of pair 5, named "105".
        Tbod& vadny = d.bod[2 * 5 + 1];
        (osa == 0 ? vadny.X : vadny.Y) += 0.2L;
        Tnastaveni n = Nastaveni(true);
        n.transformace.typOdhadu = 1;
        TmodelTransformaceVyrovnani m, o;
        ASSERT_TRUE(Spocitat(m, o, d, n));
        const TvektorSouradnice& vylouceny = osa == 0 ? o.identickeX : o.identickeY;
        int odlehle = 0;
        for (const TsouradnicovaVelicina& z : vylouceny.zaznam)
            if (z.jeOdlehly) {
                ++odlehle;
                EXPECT_EQ(z.cislo, "105");
            }
        EXPECT_EQ(odlehle, 1);
        EXPECT_EQ(osa == 0 ? o.pocetIdentickeXOdlehly : o.pocetIdentickeYOdlehly, 1);
        // 8 pairs give 24 coordinates; one rejected leaves 23, and 23 - 4 unknowns = 19.
        EXPECT_EQ(m.pocetMereni, 23);
        EXPECT_EQ(m.pocetNadbytecnych, 19);
        // the key comes from the good points only
        EXPECT_NEAR(m.transformacniKlic.posunX, 12, 0.01L);
        EXPECT_NEAR(m.transformacniKlic.posunY, 34, 0.01L);
        EXPECT_LT(m.odchylkaJednotkovaAposterior, 1.5L);
        // the display list marks the rejected coordinate
        Tsouradnice opravy;
        m.OpravyVyrovnane2Souradnice(opravy, o, true);
        ASSERT_EQ(opravy.bod.size(), 8u);
        // In the display list the rejected coordinate of "105" carries -2. Its Z and the X of
        // point 104, which are not rejected, carry -3.
        EXPECT_EQ(osa == 0 ? opravy.bod[5].sig_X : opravy.bod[5].sig_Y, -2);
        EXPECT_EQ(opravy.bod[5].sig_Z, -3);
        EXPECT_EQ(opravy.bod[4].sig_X, -3);
    }
}

TEST(TransformaceVyrovnani, VyloucenaZNechavaXaY)
{
    const Tznamy k{0.7L, 1, 2, 3};
    Tsouradnice d = Dvojice(k, 6, 0.001L, 11);
    // bod[5] is the output of pair 2, whose poradi is 3 because poradi counts pairs from 1.
    d.bod[2 * 2 + 1].Z += 0.3L;
    Tnastaveni n = Nastaveni(false);
    n.prepinac.vylucovatZ = true;
    TmodelTransformaceVyrovnani m, o;
    ASSERT_TRUE(Spocitat(m, o, d, n));
    EXPECT_EQ(m.pocetIdentickeX, 6);
    EXPECT_EQ(m.pocetIdentickeY, 6);
    // Only Z is rejected, so one Z drops while all six X and Y remain.
    EXPECT_EQ(m.pocetIdentickeZ, 5);
    EXPECT_EQ(o.pocetIdentickeZOdlehly, 1);
    EXPECT_EQ(o.pocetIdentickeXOdlehly, 0);  // X was not tested: nothing rejected
    for (const TsouradnicovaVelicina& z : m.identickeZ.zaznam) EXPECT_NE(z.poradi, 3);
    EXPECT_NEAR(m.transformacniKlic.posunZ, 3, 0.005L);
}

TEST(TransformaceVyrovnani, OdchylkyVystupnichBodu)
{
    const Tznamy k{0.1L, 0, 0, 0};
    Tsouradnice d = Dvojice(k, 3);
    // bod[1] is the output point of pair 0; its deviations are the ones read into record 0.
    d.bod[1].sig_X = 0.01L;   // its own
    d.bod[1].sig_Y = -1;      // not given: the setting
    d.bod[1].sig_Z = 0;       // zero is not given either (an infinite weight otherwise)
    Tnastaveni n = Nastaveni(false);
    n.transformace.odchylkaJednotkovaApriorni = 2;
    TmodelTransformaceVyrovnani m;
    m.NacistIdentickeBody(d, n);
    ASSERT_EQ(m.identickeX.zaznam.size(), 3u);
    EXPECT_EQ(m.identickeX.zaznam[0].odchylka, 0.01L);
    EXPECT_EQ(m.identickeY.zaznam[0].odchylka, n.transformace.odchylka_zadanaZenit);
    EXPECT_EQ(m.identickeZ.zaznam[0].odchylka, n.transformace.odchylka_zadanaDelka);
    // The weight is (a-priori sigma / deviation)^2 = (2 / 0.01)^2 = 40000.
    EXPECT_NEAR(m.identickeX.zaznam[0].vaha, 40000, 1e-9L);
    // iVstup and iVystup are the indices of pair 1 in d, that is bod[2] and bod[3].
    EXPECT_EQ(m.identickeX.zaznam[1].iVstup, 2);
    EXPECT_EQ(m.identickeX.zaznam[1].iVystup, 3);
    EXPECT_EQ(m.identickeX.zaznam[1].poradi, 2);
    // Three pairs, three coordinates each.
    EXPECT_EQ(m.pocetSouradnicIdentickych, 9);
}

TEST(TransformaceVyrovnani, PocatecniRotaceMedianemAShodnePolohy)
{
    // the pairs whose input points share X and Y are skipped; none left: rotation 0, false
    Tsouradnice d;
    // Both input points lie at (10, 10). Their difference has no length and gives no angle, so no
    // pair of pairs is usable.
    d.PridejBod(Bod("1", 10, 10, 0));
    d.PridejBod(Bod("1", 0, 0, 0));
    d.PridejBod(Bod("2", 10, 10, 5));
    d.PridejBod(Bod("2", 3, 4, 0));
    TtransformacniKlic k;
    EXPECT_FALSE(TmodelTransformaceVyrovnani::PocatecniRotace(k, d));
    EXPECT_EQ(k.rotaceZ, 0);
    // three pairs with rotations 0.1, 0.2, 6.2 of their differences: the lower median 0.2
    Tsouradnice e;
    auto dvojice = [&e](const std::string& c, real x, real y, real X, real Y) {
        e.PridejBod(Bod(c, x, y, 0));
        e.PridejBod(Bod(c, X, Y, 0));
    };
    // The rotation is taken from the angle between the input and output differences of every two
    // pairs. With three pairs that gives three angles, and the middle one is chosen.
    dvojice("1", 0, 0, 0, 0);
    dvojice("2", 100, 0, 100 * std::cos(0.1L), 100 * std::sin(0.1L));
    dvojice("3", 0, 100, -100 * std::sin(6.2L), 100 * std::cos(6.2L));
    ASSERT_TRUE(TmodelTransformaceVyrovnani::PocatecniRotace(k, e));
    // pairs (1,2) 0.1, (1,3) 6.2, (2,3) some angle between; sorted, the lower median
    std::vector<real> uhly{0.1L, 6.2L};
    // u is the input difference from pair 2 to pair 3, (0 - 100, 100 - 0); w is the matching
    // output difference.
    const real ux = -100, uy = 100, wx = -100 * std::sin(6.2L) - 100 * std::cos(0.1L),
               wy = 100 * std::cos(6.2L) - 100 * std::sin(0.1L);
    // atan2(cross, dot) gives the signed angle from u to w, normalized to [0, 2 pi) like the
    // result.
    uhly.push_back(NormalizovatUhel(std::atan2(ux * wy - uy * wx, ux * wx + uy * wy)));
    std::sort(uhly.begin(), uhly.end());
    EXPECT_NEAR(k.rotaceZ, uhly[1], 1e-15L);
}

TEST(TransformaceVyrovnani, MalyPrirustekRotaceZastaviIterace)
{
    // a rotation increment below the limit ends the iterations whatever the shifts do
    const Tznamy k{0.3L, 100, 200, 5};
    TmodelTransformaceVyrovnani m;
    const Tnastaveni n = Nastaveni(false);
    m.NacistIdentickeBody(Dvojice(k, 4), n);
    ASSERT_TRUE(m.Nacist(n));
    // With the rotation already exact, only the shifts are far off after Nacist.
    m.transformacniKlic.rotaceZ = 0.3L;  // exact already
    m.maxPocetIteraci = 50;
    m.pocetIteraci = 0;
    bool znovu = true;
    ASSERT_TRUE(m.VyrovnatOpakovane(znovu));  // the shifts move by hundreds of metres
    // Element 0 of the increments exceeds one metre while prirustek stays below its limit. The
    // stopping test therefore looks at prirustek, not at that element.
    EXPECT_GT(std::fabs(m.vektorPrirustku[0]), 1);
    EXPECT_LT(m.prirustek, m.maxPrirustek);
    EXPECT_FALSE(znovu);
}

TEST(TransformaceVyrovnani, MaloDvojicNelzeNacist)
{
    TmodelTransformaceVyrovnani m;
    const Tnastaveni n = Nastaveni(false);
    // A single pair gives 3 coordinates, fewer than the 4 unknowns.
    m.NacistIdentickeBody(Dvojice({0, 0, 0, 0}, 1), n);
    EXPECT_FALSE(m.Nacist(n));
    // Clear puts the key back to empty, and the counts and shifts to -1.
    m.Clear();
    EXPECT_FALSE(m.transformacniKlic.jePlny);
    EXPECT_EQ(m.transformacniKlic.posunX, -1);
    EXPECT_EQ(m.pocetMereni, -1);
}

TEST(TransformaceVyrovnani, ShodneVstupniBodySelzouBezNaN)
{
    // every input point at one place: the rotation cannot be determined
    Tsouradnice d;
    // All input points share (5, 5), so every input difference is zero.
    for (int i = 0; i < 3; ++i) {
        d.PridejBod(Bod(std::to_string(i), 5, 5, 0));
        d.PridejBod(Bod(std::to_string(i), 10.0L * i, 3, 0));
    }
    TmodelTransformaceVyrovnani m, o;
    const Tnastaveni n = Nastaveni(false);
    const bool ok = Spocitat(m, o, d, n);
    // Failing is accepted. Only when the computation reports success must its results be finite.
    if (ok) {
        EXPECT_TRUE(std::isfinite(m.transformacniKlic.posunX));
        EXPECT_TRUE(std::isfinite(m.transformacniKlic.rotaceZ));
        EXPECT_TRUE(std::isfinite(m.odchylkaJednotkovaAposterior));
    }
}
