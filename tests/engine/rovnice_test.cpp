// Observation equations on a few hand-placed points: derivatives against numerical
// differentiation, station groups, branch alignment of directions, fixed points, and the
// supplementary kinds.
#include "engine/Rovnice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "foundation/Funkce.h"

namespace {

// Builds a complete point; `fix` marks it as held fixed, and the tests below show fixed points
// getting no coordinate coefficients.
Tbod Bod(const std::string& c, real X, real Y, real Z, bool fix)
{
    Tbod b;
    b.cislo = c;
    b.X = X;
    b.Y = Y;
    b.Z = Z;
    b.JePlny = true;
    b.JeFixni = fix;
    return b;
}

// S and T determined (unknowns 0-5), F1, F2 fixed.
Tsouradnice Body()
{
    // The insertion order fixes the indices used throughout: S 0, T 1, F1 2, F2 3, so rows 0-2 are
    // S's X, Y, Z and rows 3-5 are T's.
    Tsouradnice s;
    s.PridejBod(Bod("S", 0, 0, 0, false));
    s.PridejBod(Bod("T", 100, 30, 10, false));
    s.PridejBod(Bod("F1", 0, 100, 0, true));
    s.PridejBod(Bod("F2", 100, 100, 5, true));
    return s;
}

// One observation of kind `typ` from point iStn to iCil with value `hodnota`; `m` is stored as the
// distance scale `zkresleni`, and the point numbers are copied from the points so the record
// matches the coordinates.
TmerenaVelicina Mereni(int typ, int iStn, int iCil, const Tsouradnice& s, real hodnota, real m = 1)
{
    TmerenaVelicina v;
    v.typ = typ;
    v.poradi = 1;
    v.jePlny = true;
    v.iStn = iStn;
    v.iCil = iCil;
    v.cislo_stn = s.bod[iStn].cislo;
    v.cislo_cil = s.bod[iCil].cislo;
    v.hodnota = hodnota;
    v.zkresleni = m;
    v.posun = 0;
    return v;
}

// Entry of row r for observation e (0 when absent).
real Prvek(const Tsparse& A, int r, int e)
{
    // Rows of A belong to unknowns and hold sparse (observation, coefficient) pairs, so a linear
    // scan of row r finds the coefficient of observation e.
    for (std::size_t k = 0; k < A.index[r].size(); ++k)
        if (A.index[r][k] == e) return A.data[r][k];
    return 0;
}

Tsparse Matice(int u)
{
    // Matice(7) gives the six coordinate unknowns of S and T plus row 6, which the direction tests
    // use for the orientation unknown.
    Tsparse A;
    SparsePocetRadku(A, u);
    return A;
}

}  // namespace

// Each derivative of the computed distance and zenith angle (with a distance scale) and of
// the bearing equals the central difference of the computed value.
TEST(Rovnice, DerivaceOdpovidajiNumerickymDiferencim)
{
    const real m = 0.9996L;
    struct Tdruh {
        int typ;
        std::function<real(const Tbod&, const Tbod&)> hodnota;
    };
    const Tdruh druhy[] = {
        {1, [m](const Tbod& a, const Tbod& b) { return SikmaDelkaMeritko(a, b, m); }},
        {2, [](const Tbod& a, const Tbod& b) { return SmernikBodu(a, b); }},
        {3, [m](const Tbod& a, const Tbod& b) { return ZenitBoduMeritko(a, b, m); }},
    };
    for (const Tdruh& d : druhy) {
        SCOPED_TRACE(d.typ);
        Tsouradnice s = Body();
        TvektorMereni v;
        v.PridejZaznam(Mereni(d.typ, 0, 1, s, 0, m));
        Tsparse A = Matice(7);
        Tvector l(1);
        const TindexVector index = {0, 1};
        // Index {0, 1} makes the single observation one station group; for directions the
        // orientation unknown sits in row 6.
        bool ok = d.typ == 1   ? NaplnitDelky(A, l, v, 0, s, index)
                  : d.typ == 2 ? NaplnitSmery(A, l, v, 0, s, 6, index)
                               : NaplnitZenity(A, l, v, 0, s, index);
        ASSERT_TRUE(ok);
        for (int r = 0; r < 6; ++r) {
            // A bearing does not depend on heights, so the Z rows 2 and 5 are skipped.
            if (d.typ == 2 && r % 3 == 2) continue;
            Tsouradnice plus = s, minus = s;
            const real h = 1e-4L;
            real* pp[3] = {&plus.bod[r / 3].X, &plus.bod[r / 3].Y, &plus.bod[r / 3].Z};
            real* pm[3] = {&minus.bod[r / 3].X, &minus.bod[r / 3].Y, &minus.bod[r / 3].Z};
            *pp[r % 3] += h;
            *pm[r % 3] -= h;
            // Central difference with h = 1e-4 on the one perturbed coordinate; the tolerance is
            // relative to the derivative once that exceeds 1.
            const real numericky = (d.hodnota(plus.bod[0], plus.bod[1]) - d.hodnota(minus.bod[0], minus.bod[1])) / (2 * h);
            EXPECT_NEAR(static_cast<double>(Prvek(A, r, 0)), static_cast<double>(numericky),
                        1e-9 * std::max<double>(1.0, std::fabs(static_cast<double>(numericky))))
                << "row " << r;
        }
        // The measured value is 0, so the right-hand side equals the value computed from the
        // approximations, i.e. computed minus measured.
        EXPECT_NEAR(static_cast<double>(l[0]), static_cast<double>(d.hodnota(s.bod[0], s.bod[1])), 1e-15);
    }
}

TEST(Rovnice, DvaSmeryNaStejnyCilAPoradiVRadcich)
{
    const Tsouradnice s = Body();
    TvektorMereni v;
    v.PridejZaznam(Mereni(2, 0, 1, s, 0.1L));
    v.PridejZaznam(Mereni(2, 0, 2, s, 1.2L));
    v.PridejZaznam(Mereni(2, 0, 1, s, 0.2L));
    Tsparse A = Matice(7);
    Tvector l(3);
    ASSERT_TRUE(NaplnitSmery(A, l, v, 0, s, 6, {0, 3}));
    // Observations 0 and 2 both run from S to T, so their X and Y coefficients agree.
    for (int r : {0, 1, 3, 4}) EXPECT_EQ(Prvek(A, r, 0), Prvek(A, r, 2)) << r;
    // Right-hand sides are computed minus measured: (t - 0.1) - (t - 0.2) = 0.1.
    EXPECT_NEAR(static_cast<double>(l[0] - l[2]), 0.1, 1e-15);
    // Each direction of the group gets -1 on the shared orientation unknown.
    for (int e = 0; e < 3; ++e) EXPECT_EQ(Prvek(A, 6, e), -1);
    // every row in ascending observation order
    for (const auto& radek : A.index)
        for (std::size_t k = 1; k < radek.size(); ++k) EXPECT_LT(radek[k - 1], radek[k]);
    // Filling also stores on each record the bearing computed from the approximations.
    EXPECT_NEAR(static_cast<double>(v.zaznam[1].smernik), static_cast<double>(SmernikBodu(s.bod[0], s.bod[2])), 1e-18);
}

TEST(Rovnice, SmeryStanoviskaVJedneVetvi)
{
    Tsouradnice s;
    s.PridejBod(Bod("S", 0, 0, 0, false));
    s.PridejBod(Bod("A", 100, 0, 0, false));   // bearing 0
    s.PridejBod(Bod("B", 0, 100, 0, false));   // bearing pi/2
    TvektorMereni v;
    v.PridejZaznam(Mereni(2, 0, 1, s, NormalizovatUhel(-6.2L)));  // reduced 6.2
    v.PridejZaznam(Mereni(2, 0, 2, s, PI / 2 - 0.1L));            // reduced 0.1
    Tsparse A = Matice(10);
    Tvector l(2);
    ASSERT_TRUE(NaplnitSmery(A, l, v, 0, s, 9, {0, 2}));
    // Bearing 0 minus measured 2pi - 6.2 gives 6.2 - 2pi, which ends up shifted by a full turn to
    // 6.2.
    EXPECT_NEAR(static_cast<double>(l[0]), 6.2, 1e-15);
    // 0.1 lies more than half a turn from 6.2, so it is raised by 2pi to join the first
    // direction's branch.
    EXPECT_NEAR(static_cast<double>(l[1]), 0.1 + 2 * static_cast<double>(PI), 1e-15);

    // a first reduced direction of about -pi: the others still join it within half a turn
    TvektorMereni w;
    w.PridejZaznam(Mereni(2, 0, 1, s, 3.1L));                     // reduced -3.10
    w.PridejZaznam(Mereni(2, 0, 2, s, PI / 2 + 3.08L));           // reduced -3.08
    Tvector l2(2);
    Tsparse A2 = Matice(10);
    ASSERT_TRUE(NaplnitSmery(A2, l2, w, 0, s, 9, {0, 2}));
    // -3.10 and -3.08 already lie within half a turn of each other, so neither is shifted and
    // their gap stays 0.02.
    EXPECT_NEAR(static_cast<double>(l2[1] - l2[0]), 0.02, 1e-15);
}

TEST(Rovnice, SmerMeziFixnimiBodyJenOrientace)
{
    const Tsouradnice s = Body();
    TvektorMereni v;
    v.PridejZaznam(Mereni(2, 2, 3, s, 0.3L));
    Tsparse A = Matice(7);
    Tvector l(1);
    ASSERT_TRUE(NaplnitSmery(A, l, v, 0, s, 6, {0, 1}));
    // Both ends are fixed: no coordinate coefficients, only the -1 on the orientation unknown.
    for (int r = 0; r < 6; ++r) EXPECT_TRUE(A.index[r].empty()) << r;
    ASSERT_EQ(A.index[6].size(), 1u);
    EXPECT_EQ(A.data[6][0], -1);
}

TEST(Rovnice, DoplnkovySmernikPresNulu)
{
    Tsouradnice s;
    s.PridejBod(Bod("S", 0, 0, 0, false));
    s.PridejBod(Bod("P", 1000, 1, 0, false));
    TvektorMereni v;
    v.PridejZaznam(Mereni(5, 0, 1, s, 6.28L));
    Tsparse A = Matice(6);
    Tvector l(1);
    ASSERT_TRUE(NaplnitDoplnekSmerniky(A, l, v, 0, s));
    // P's bearing is about 0.001 while the measured 6.28 sits just below 2pi; the misclosure is
    // taken across zero as about 0.0042, not as about -6.279.
    EXPECT_NEAR(static_cast<double>(l[0]), 0.001 + 2 * 3.14159265358979323846 - 6.28, 1e-9);
    EXPECT_GT(l[0], 0.004L);
    EXPECT_LT(l[0], 0.0045L);
}

TEST(Rovnice, ProvazeniAPrevyseni)
{
    const Tsouradnice s = Body();
    TvektorMereni p;
    p.PridejZaznam(Mereni(7, 0, 1, s, 0));
    p.PridejZaznam(Mereni(7, 2, 1, s, 0));
    Tsparse A = Matice(6);
    Tvector l(10);
    // Equations start at offset 5; all X equations come first, one per record, followed by the Y
    // equations.
    ASSERT_TRUE(NaplnitDoplnekProvazeni(A, l, p, 5, s));
    // record 0: X equation 5, Y equation 7; record 1: X equation 6, Y equation 8
    EXPECT_EQ(Prvek(A, 0, 5), -1);
    EXPECT_EQ(Prvek(A, 3, 5), 1);
    EXPECT_EQ(Prvek(A, 1, 7), -1);
    EXPECT_EQ(Prvek(A, 4, 7), 1);
    // F1 is fixed, so record 1 has coefficients only in T's rows 3 and 4.
    EXPECT_EQ(Prvek(A, 3, 6), 1);
    EXPECT_EQ(Prvek(A, 4, 8), 1);
    EXPECT_EQ(l[5], 100);
    EXPECT_EQ(l[7], 30);
    // With measured value 0, record 1 gives T minus F1: X 100 - 0 = 100 and Y 30 - 100 = -70.
    EXPECT_EQ(l[6], 100);   // F1 (0, 100) to T (100, 30)
    EXPECT_EQ(l[8], -70);

    TvektorMereni h;
    h.PridejZaznam(Mereni(6, 0, 1, s, 9.5L));
    Tsparse B = Matice(6);
    Tvector lh(1);
    // The height difference ties S's Z (row 2) to T's Z (row 5); computed 10 minus measured 9.5
    // gives 0.5.
    ASSERT_TRUE(NaplnitDoplnekPrevyseni(B, lh, h, 0, s));
    EXPECT_EQ(Prvek(B, 2, 0), -1);
    EXPECT_EQ(Prvek(B, 5, 0), 1);
    EXPECT_NEAR(static_cast<double>(lh[0]), 0.5, 1e-15);
}

TEST(Rovnice, NeuplnaMaticeAShodneBody)
{
    const Tsouradnice s = Body();
    TvektorMereni v;
    v.PridejZaznam(Mereni(2, 0, 1, s, 0.1L));
    v.PridejZaznam(Mereni(2, 0, 2, s, 0.2L));
    Tsparse A = Matice(7);
    Tvector l(2);
    ASSERT_TRUE(NaplnitSmery(A, l, v, 0, s, 6, {0, 2}));
    // directions alone leave the heights without an equation
    EXPECT_FALSE(KontrolaUplnosti(A, 7));

    // T moved onto S makes the distance zero, so its derivatives cannot be formed and filling
    // fails.
    Tsouradnice dvojity = Body();
    dvojity.bod[1].X = dvojity.bod[1].Y = dvojity.bod[1].Z = 0;
    TvektorMereni d;
    d.PridejZaznam(Mereni(1, 0, 1, dvojity, 10));
    Tsparse B = Matice(7);
    Tvector ld(1);
    EXPECT_FALSE(NaplnitDelky(B, ld, d, 0, dvojity, {0, 1}));
}
