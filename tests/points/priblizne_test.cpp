// Approximate coordinates on small hand-made geometries: observations are generated from true
// coordinates, and every determination must give those coordinates back.
#include "points/PriblizneSouradnice.h"

#include "foundation/Funkce.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

Tbod Bod(const std::string& cislo, real X, real Y, real Z)
{
    Tbod b;
    VyprazdnitBod(b);
    b.cislo = cislo;
    b.X = X;
    b.Y = Y;
    b.Z = Z;
    b.JePlny = true;
    return b;
}

// Observation of P from S in setup `poradi` whose circle reads bearing - orientace.
Tzaznam Mereni(int poradi, const Tbod& S, const Tbod& P, real orientace, bool sDelkou = true)
{
    Tzaznam z;
    z.poradi = poradi;
    z.skupina = 1;
    z.poloha = true;
    z.cislo_stn = S.cislo;
    z.cislo_cil = P.cislo;
    z.vyska_stn = 0;
    z.vyska_cil = 0;
    z.smer = NormalizovatUhel(SmernikBodu(S, P) - orientace);
    z.zenit = std::acos((P.Z - S.Z) / SikmaDelka(S, P));
    z.delka = sDelkou ? SikmaDelka(S, P) : 0;
    z.zkresleniDelky = 1;
    return z;
}

Tzaznam Median(real posun)
{
    Tzaznam T;
    T.poradi = 1;
    T.posun = posun;
    return T;
}

void OcekavatBod(const Tbod& P, const Tbod& pravda, real tol = 1e-9)
{
    EXPECT_TRUE(P.JePlny) << pravda.cislo;
    EXPECT_EQ(P.cislo, pravda.cislo);
    EXPECT_NEAR(P.X, pravda.X, tol) << pravda.cislo;
    EXPECT_NEAR(P.Y, pravda.Y, tol) << pravda.cislo;
    EXPECT_NEAR(P.Z, pravda.Z, tol) << pravda.cislo;
}

// Runs the computation on `mereni` with the given points; returns the points by number.
std::map<std::string, Tbod> Spocitat(Tmereni mereni, const std::vector<Tbod>& zadane, bool& vysledek,
                                     std::vector<std::string>* poradi = nullptr)
{
    std::vector<std::string> cisla;
    mereni.PoradiBoduPriradit(cisla);
    Tsouradnice s;
    for (const Tbod& b : zadane) s.PridejBod(b);
    vysledek = VypocetPriblizneSouradnice(s, mereni, cisla);
    EXPECT_EQ(static_cast<int>(s.bod.size()), static_cast<int>(cisla.size()));
    std::map<std::string, Tbod> podleCisla;
    for (size_t i = 0; i < cisla.size() && i < s.bod.size(); ++i) {
        if (s.bod[i].JePlny) {
            EXPECT_EQ(s.bod[i].cislo, cisla[i]);
        }
        podleCisla[cisla[i]] = s.bod[i];
    }
    if (poradi) *poradi = cisla;
    return podleCisla;
}

const Tbod A = Bod("A", 1000, 1000, 100);
const Tbod B = Bod("B", 1400, 1300, 112);
const Tbod C = Bod("C", 1250, 700, 95);
const Tbod D = Bod("D", 800, 1450, 130);
const Tbod S = Bod("S", 1100, 1150, 104);

}  // namespace

TEST(PriblizneKroky, OrientationAndPolarPoint)
{
    const real orient = 5.9L;  // shifts falling past 2 pi are brought back into [0, 2 pi)
    Tzaznam z = Mereni(1, S, A, orient);
    ASSERT_TRUE(Orientace(S, A, z));
    EXPECT_NEAR(z.posun, orient, 1e-15);
    EXPECT_NEAR(z.smernik, SmernikBodu(S, A), 1e-15);

    Tzaznam w = Mereni(1, S, B, orient);
    ASSERT_TRUE(OrientaceZMedianu(Median(orient), w));
    EXPECT_NEAR(w.smernik, SmernikBodu(S, B), 1e-15);

    Tbod P;
    Tzaznam r = Mereni(1, S, B, orient);
    ASSERT_TRUE(RajonBod(S, Median(orient), r, P));
    OcekavatBod(P, B);
    EXPECT_EQ(r.posun, orient);
    // the distance scale of a reduced record: horizontal in the projection, height between marks
    Tzaznam m = Mereni(1, S, B, orient);
    m.delka *= 1.0002L;
    m.zkresleniDelky = 1.0002L;
    ASSERT_TRUE(RajonBod(S, Median(orient), m, P));
    EXPECT_NEAR(P.Z, B.Z, 1e-9);
}

TEST(PriblizneKroky, FreeStationFromTwoTargets)
{
    const real orient = 2.1L;
    Tzaznam zA = Mereni(1, S, A, orient);
    Tzaznam zB = Mereni(1, S, B, orient);
    Tbod P;
    ASSERT_TRUE(VolneStanovisko(A, B, zB, zA, P));
    OcekavatBod(P, S);
    EXPECT_NEAR(zA.posun, orient, 1e-12);
    // both targets in one direction from the station at the same distance: no solution
    Tzaznam zA2 = zA;
    Tbod Q;
    EXPECT_FALSE(VolneStanovisko(A, A, zA, zA2, Q));
    EXPECT_EQ(zA2.posun, zA.posun);
}

TEST(PriblizneKroky, ResectionAndItsTenGonLimit)
{
    const real orient = 0.7L;
    Tzaznam zA = Mereni(1, S, A, orient, false);
    Tzaznam zB = Mereni(1, S, B, orient, false);
    Tzaznam zC = Mereni(1, S, C, orient, false);
    Tbod P;
    ASSERT_TRUE(ZpetneProtinani(A, B, C, zB, zC, zA, P));
    OcekavatBod(P, S, 1e-8);
    EXPECT_NEAR(zA.delka, VodorovnaDelka(S, A), 1e-8);
    EXPECT_NEAR(zA.posun, orient, 1e-12);

    // targets at bearings 0, 9 gon and 120 gon from the station: the smaller angle is below
    // 10 gon; at 11 gon it is accepted
    auto Cil = [](const std::string& c, real gon, real d) {
        const real s = gon * GON_NA_RADIANY;
        return Bod(c, S.X + d * std::cos(s), S.Y + d * std::sin(s), S.Z + 5);
    };
    for (real g : {9.0L, 11.0L}) {
        const Tbod T1 = Cil("T1", 0, 300), T2 = Cil("T2", g, 500), T3 = Cil("T3", 120, 400);
        Tzaznam z1 = Mereni(1, S, T1, orient, false), z2 = Mereni(1, S, T2, orient, false);
        Tzaznam z3 = Mereni(1, S, T3, orient, false);
        Tbod Q;
        const bool ok = ZpetneProtinani(T3, T1, T2, z1, z2, z3, Q);
        EXPECT_EQ(ok, g > 10) << g;
        if (ok) OcekavatBod(Q, S, 1e-7);
    }
    // two equal directions
    Tzaznam d1 = zB, d2 = zB, d3 = zC;
    Tbod Q;
    EXPECT_FALSE(ZpetneProtinani(C, B, B, d1, d2, d3, Q));
    // the station on the circle through the three targets: A, B, C and a fourth point of their circle
    const real cx = 0, cy = 0, r = 500;
    auto NaKruhu = [&](const std::string& c, real u) { return Bod(c, cx + r * std::cos(u), cy + r * std::sin(u), 0); };
    const Tbod K1 = NaKruhu("K1", 0.3L), K2 = NaKruhu("K2", 1.9L), K3 = NaKruhu("K3", 3.4L), St = NaKruhu("St", 5.0L);
    Tzaznam k1 = Mereni(1, St, K1, 0, false), k2 = Mereni(1, St, K2, 0, false), k3 = Mereni(1, St, K3, 0, false);
    k3.zenit = 1.5L;
    Tbod R;
    // the station lies on the circle through the targets: the position is not determined
    EXPECT_FALSE(ZpetneProtinani(K3, K1, K2, k1, k2, k3, R));
    EXPECT_FALSE(R.JePlny);
}

TEST(PriblizneKroky, ForwardIntersectionAndItsFailures)
{
    const real o1 = 0.4L, o2 = 4.0L;
    const Tbod P0 = Bod("P", 1300, 1100, 120);
    Tzaznam z = Mereni(1, A, P0, o1, false);
    Tzaznam z2 = Mereni(2, C, P0, o2, false);
    ASSERT_TRUE(OrientaceZMedianu(Median(o2), z2));
    Tbod P;
    ASSERT_TRUE(ProtinaniVpred(A, Median(o1), C, z2, z, P));
    OcekavatBod(P, P0, 1e-8);
    EXPECT_NEAR(z.delka, VodorovnaDelka(A, P0), 1e-8);

    // parallel rays
    const Tbod E = Bod("E", 1000, 2000, 100);
    const Tbod Q0 = Bod("Q", 1300, 1000, 100);
    Tzaznam p1 = Mereni(1, A, Q0, 0, false);
    Tzaznam p2 = p1;
    p2.smernik = p1.smer;  // the same bearing from E
    Tbod Q;
    EXPECT_FALSE(ProtinaniVpred(A, Median(0), E, p2, p1, Q));
    // a ray exactly along the Y axis (bearing 100 gon)
    Tzaznam y1 = Mereni(1, A, Q0, 0, false);
    y1.smer = PI / 2;
    Tzaznam y2 = Mereni(2, C, Q0, 0, false);
    y2.smernik = SmernikBodu(C, Q0);
    EXPECT_FALSE(ProtinaniVpred(A, Median(0), C, y2, y1, Q));
    EXPECT_EQ(y1.delka, 0);
}

TEST(PriblizneSouradnice, AllPointsGivenAreReturnedUnchanged)
{
    Tmereni m;
    m.PridejZaznam(Mereni(1, A, B, 0.3L));
    m.PridejZaznam(Mereni(1, A, C, 0.3L));
    bool vysledek = true;
    std::vector<std::string> cisla;
    // given in another order than the point-number list, plus a point the observations do not use
    const Tbod G = Bod("G", 5, 5, 5);
    auto body = Spocitat(m, {C, G, B, A}, vysledek, &cisla);
    EXPECT_FALSE(vysledek);
    ASSERT_EQ(cisla, (std::vector<std::string>{"A", "B", "C"}));
    OcekavatBod(body["A"], A, 0);
    OcekavatBod(body["B"], B, 0);
    OcekavatBod(body["C"], C, 0);
}

TEST(PriblizneSouradnice, TraverseIsPlacedPointByPoint)
{
    // A and B known; A observes C; C observes A back and D; D observes C back and E.
    const Tbod E = Bod("E", 1500, 1700, 140);
    for (bool obracene : {false, true}) {
        Tmereni m;
        auto Setup = [&](int p, const Tbod& st, std::initializer_list<Tbod> cile, real o) {
            for (const Tbod& c : cile) m.PridejZaznam(Mereni(p, st, c, o));
        };
        if (!obracene) {
            Setup(1, A, {B, C}, 1.0L);
            Setup(2, C, {A, D}, 2.0L);
            Setup(3, D, {C, E}, 3.0L);
        } else {
            // the later setups come first in the list: they wait for a later pass
            Setup(1, D, {C, E}, 3.0L);
            Setup(2, C, {A, D}, 2.0L);
            Setup(3, A, {B, C}, 1.0L);
        }
        bool vysledek = false;
        auto body = Spocitat(m, {A, B}, vysledek);
        EXPECT_TRUE(vysledek);
        OcekavatBod(body["A"], A, 1e-9);
        OcekavatBod(body["C"], C, 1e-9);
        OcekavatBod(body["D"], D, 1e-9);
        OcekavatBod(body["E"], E, 1e-9);
    }
}

TEST(PriblizneSouradnice, FreeStationResectionAndIntersectionInOneNetwork)
{
    // S sees A and B with distances (free station); R sees A, B, C by directions only
    // (resection); P is seen by directions only from S and R (forward intersection); Q is
    // seen only from A and along a ray parallel to it from B (stays unplaced).
    const Tbod R = Bod("R", 1200, 1000, 90);
    const Tbod P = Bod("P", 1300, 1200, 111);
    const Tbod Q = Bod("Q", 700, 500, 100);
    Tmereni m;
    m.PridejZaznam(Mereni(1, S, A, 0.2L));
    m.PridejZaznam(Mereni(1, S, B, 0.2L));
    m.PridejZaznam(Mereni(1, S, P, 0.2L, false));
    m.PridejZaznam(Mereni(2, R, A, 1.2L, false));
    m.PridejZaznam(Mereni(2, R, B, 1.2L, false));
    m.PridejZaznam(Mereni(2, R, C, 1.2L, false));
    m.PridejZaznam(Mereni(2, R, P, 1.2L, false));
    m.PridejZaznam(Mereni(3, A, B, 0.0L, false));
    m.PridejZaznam(Mereni(3, A, Q, 0.0L, false));
    Tzaznam rovnobezny = Mereni(4, B, A, 0.5L, false);
    m.PridejZaznam(rovnobezny);
    Tzaznam kQ = rovnobezny;
    kQ.cislo_cil = "Q";
    kQ.smer = NormalizovatUhel(SmernikBodu(A, Q) - 0.5L);  // the same bearing as A -> Q
    m.PridejZaznam(kQ);
    bool vysledek = false;
    auto body = Spocitat(m, {A, B, C}, vysledek);
    EXPECT_TRUE(vysledek);
    OcekavatBod(body["S"], S, 1e-8);
    OcekavatBod(body["R"], R, 1e-8);
    OcekavatBod(body["P"], P, 1e-7);
    EXPECT_FALSE(body["Q"].JePlny);
    EXPECT_EQ(body["Q"].X, 0);
}

TEST(PriblizneSouradnice, GivenPointObservedTwiceTakesLowerMedianPerCoordinate)
{
    // G is given 5 cm off; the new stations N1 and N2 (placed from A) each place it polarly
    // once more, N2 with an error of its own in height
    const Tbod Gpravda = Bod("G", 1200, 1300, 100);
    const Tbod N1 = Bod("N1", 1100, 1400, 105), N2 = Bod("N2", 1350, 1150, 98);
    Tbod Gzadany = Gpravda;
    Gzadany.X += 0.05L;
    Gzadany.Y -= 0.05L;
    Gzadany.Z += 0.02L;
    Tmereni m;
    m.PridejZaznam(Mereni(1, A, B, 0.3L));
    m.PridejZaznam(Mereni(1, A, N1, 0.3L));
    m.PridejZaznam(Mereni(1, A, N2, 0.3L));
    m.PridejZaznam(Mereni(2, N1, A, 0.9L));
    m.PridejZaznam(Mereni(2, N1, Gpravda, 0.9L));
    m.PridejZaznam(Mereni(3, N2, A, 1.9L));
    Tzaznam g2 = Mereni(3, N2, Gpravda, 1.9L);
    const real d2 = VodorovnaDelka(N2, Gpravda);
    // 1 cm lower, at the same slope distance
    g2.zenit = std::atan2(d2, Gpravda.Z - N2.Z - 0.01L);
    g2.delka = std::hypot(d2, Gpravda.Z - N2.Z - 0.01L);
    m.PridejZaznam(g2);
    bool vysledek = false;
    auto body = Spocitat(m, {A, B, Gzadany}, vysledek);
    EXPECT_TRUE(vysledek);
    // X: {true, true, given +5 cm} -> true; Y: {given -5 cm, true, true} -> true;
    // Z: {true -1 cm, true, given +2 cm} -> true
    EXPECT_NEAR(body["G"].X, Gpravda.X, 1e-6);
    EXPECT_NEAR(body["G"].Y, Gpravda.Y, 1e-6);
    EXPECT_NEAR(body["G"].Z, Gpravda.Z, 1e-6);

    // two determinations only (N1 sees G 5 cm off, N2 sees it true): the smaller value of
    // each coordinate, chosen independently
    Tmereni dve;
    dve.PridejZaznam(Mereni(1, A, B, 0.3L));
    dve.PridejZaznam(Mereni(1, A, N1, 0.3L));
    dve.PridejZaznam(Mereni(1, A, N2, 0.3L));
    dve.PridejZaznam(Mereni(2, N1, A, 0.9L));
    Tbod Gposunuty = Gzadany;
    dve.PridejZaznam(Mereni(2, N1, Gposunuty, 0.9L));
    dve.PridejZaznam(Mereni(3, N2, A, 1.9L));
    dve.PridejZaznam(Mereni(3, N2, Gpravda, 1.9L));
    auto body2 = Spocitat(dve, {A, B}, vysledek);
    EXPECT_NEAR(body2["G"].X, Gpravda.X, 1e-6);
    EXPECT_NEAR(body2["G"].Y, Gzadany.Y, 1e-6);
    EXPECT_NEAR(body2["G"].Z, Gpravda.Z, 1e-6);
}
