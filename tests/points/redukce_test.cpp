// Reduction to the marks, to the reference level and into the projection, checked against
// geometry built independently: marks and instruments placed on a sphere.
#include "points/Redukce.h"

#include "foundation/Funkce.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

constexpr real R = 6380000;

Tbod Bod(const std::string& cislo, real X, real Y, real Z, real m = 1)
{
    Tbod b;
    b.cislo = cislo;
    b.X = X;
    b.Y = Y;
    b.Z = Z;
    b.zkresleni = m;
    b.JePlny = true;
    return b;
}

Tzaznam Zaznam(real delka, real zenit, real hStn, real hCil, int iStn = 0, int iCil = 1)
{
    Tzaznam z;
    z.poradi = 1;
    z.skupina = 1;
    z.cislo_stn = "A";
    z.cislo_cil = "B";
    z.delka = delka;
    z.smer = 1.234L;
    z.zenit = zenit;
    z.vyska_stn = hStn;
    z.vyska_cil = hCil;
    z.iStn = iStn;
    z.iCil = iCil;
    return z;
}

// A line on the sphere of radius R: mark A at height zA on the vertical of angle 0, mark B at
// height zB on the vertical of central angle gamma, in the plane of the two verticals.
struct Tspojnice {
    real xA, yA, xB, yB;      // marks
    real xI, yI, xT, yT;      // instrument and target
    Tspojnice(real zA, real zB, real gamma, real hA, real hB)
    {
        xA = 0; yA = R + zA;
        xB = (R + zB) * std::sin(gamma); yB = (R + zB) * std::cos(gamma);
        xI = 0; yI = R + zA + hA;
        xT = (R + zB + hB) * std::sin(gamma); yT = (R + zB + hB) * std::cos(gamma);
    }
    real Sikma() const { return std::hypot(xT - xI, yT - yI); }
    // zenith angle at the instrument: between the vertical (0, 1) and the line of sight
    real Zenit() const { return std::acos((yT - yI) / Sikma()); }
    real Tetiva() const { return std::hypot(xB - xA, yB - yA); }
    real ZenitZnacek() const { return std::acos((yB - yA) / Tetiva()); }
    // The same zenith angle as the plane coordinates of the adjustment see it: reciprocal
    // zenith angles between marks sum to pi + gamma on the sphere, to pi in the plane.
    real ZenitRovina(real gamma) const { return ZenitZnacek() - gamma / 2; }
};

}  // namespace

TEST(Redukce, ReferenceLevelByType)
{
    Tnastaveni n;
    n.Default();
    Tsouradnice body;
    body.PridejBod(Bod("1", 0, 0, 120));
    body.PridejBod(Bod("2", 0, 0, 480));
    Tbod neumisteny;  // all-zero record of a point that could not be placed
    body.PridejBod(neumisteny);

    n.redukceMereni.typHladiny = 0;
    EXPECT_EQ(VyskaHladiny(body, n), 0);
    n.redukceMereni.typHladiny = 2;
    n.redukceMereni.vyskaHladiny = 350;
    EXPECT_EQ(VyskaHladiny(body, n), 350);
    n.redukceMereni.typHladiny = 7;
    EXPECT_EQ(VyskaHladiny(body, n), 0);
    // mean level over the placed points only: an unplaced point has no height of 0 m
    n.redukceMereni.typHladiny = 1;
    EXPECT_EQ(VyskaHladiny(body, n), 300);
    Tsouradnice zadny;
    zadny.PridejBod(neumisteny);
    EXPECT_EQ(VyskaHladiny(zadny, n), 0);
}

TEST(Redukce, DistanceScaleForZeroAndMeanLevel)
{
    Tnastaveni n;
    n.Default();
    Tsouradnice body;
    body.PridejBod(Bod("1", 0, 0, 500));
    body.PridejBod(Bod("2", 1000, 0, 500));
    EXPECT_NEAR(MeritkoDelky(body.bod[0], body.bod[1], R, 0), 6380000.0L / 6380500.0L, 1e-15);
    EXPECT_NEAR(MeritkoDelky(body.bod[0], body.bod[1], R, 0), 0.99992164, 1e-8);
    n.redukceMereni.typHladiny = 1;
    EXPECT_EQ(MeritkoDelky(body.bod[0], body.bod[1], R, VyskaHladiny(body, n)), 1);
    // projection factors: their mean multiplies the height factor
    body.bod[0].zkresleni = 0.9996L;
    body.bod[1].zkresleni = 0.9998L;
    EXPECT_NEAR(MeritkoDelky(body.bod[0], body.bod[1], R, 0), 6380000.0L / 6380500.0L * 0.9997L, 1e-15);
}

TEST(Redukce, HorizontalLineGetsOnlyTheChordCorrection)
{
    const real d = 1000, h = 1.5;
    Tzaznam z = Zaznam(d, PI / 2, h, h);
    const Tbod A = Bod("A", 0, 0, 0), B = Bod("B", 1000, 0, 0);
    const real kappa = d / (R + h);
    EXPECT_NEAR(StredovyUhel(z, A, B, R), kappa, 1e-18);
    RedukceZaznamu(z, A, B, R, 0);
    // the instruments stand h above marks on converging verticals: chord = d R / (R + h)
    EXPECT_NEAR(z.delka, d * R / (R + h), 1e-12);
    EXPECT_NEAR(z.zenit, PI / 2 - kappa / 2, 1e-15);
    EXPECT_EQ(z.zkresleniDelky, 1);
    EXPECT_EQ(z.smer, 1.234L);
}

TEST(Redukce, SlopeLineReducesToTheChordBetweenTheMarks)
{
    struct Tpripad { real zA, zB, delkaKm, hA, hB; };
    for (const Tpripad& p : {Tpripad{200, 250, 2, 1.6, 2.0}, Tpripad{480, 300, 5, 1.4, 0.2},
                            Tpripad{0, 0, 0.3, 1.5, 1.5}}) {
        const real gamma = p.delkaKm * 1000 / R;
        const Tspojnice s(p.zA, p.zB, gamma, p.hA, p.hB);
        Tzaznam z = Zaznam(s.Sikma(), s.Zenit(), p.hA, p.hB);
        const Tbod A = Bod("A", 0, 0, p.zA), B = Bod("B", p.delkaKm * 1000, 0, p.zB);
        const real H0 = 100;
        const real m = (R + H0) / (R + (p.zA + p.zB) / 2);
        RedukceZaznamu(z, A, B, R, H0);
        EXPECT_NEAR(z.zkresleniDelky, m, 1e-15);
        EXPECT_NEAR(z.delka / z.zkresleniDelky, s.Tetiva(), 2e-5) << p.delkaKm;
        EXPECT_NEAR(z.zenit, s.ZenitRovina(gamma), 2e-7) << p.delkaKm;  // about 0.01 mgon
    }
}

TEST(Redukce, RecordWithoutDistance)
{
    const Tbod A = Bod("A", 0, 0, 100, 0.9996L), B = Bod("B", 3000, 4000, 100, 0.9998L);
    // equal heights: the zenith angle only loses half the central angle
    Tzaznam z = Zaznam(0, 1.5L, 1.5, 1.5);
    RedukceZaznamu(z, A, B, R, 0);
    const real kappa = 2 * std::asin((5000 / 0.9997L) / (2 * R));
    EXPECT_NEAR(z.zenit, 1.5L - kappa / 2, 1e-15);
    EXPECT_EQ(z.delka, 0);
    EXPECT_NEAR(z.zkresleniDelky, R / (R + 100) * 0.9997L, 1e-15);

    // different heights on a true geometry: the zenith angle between the marks
    const real gamma = 2000 / R;
    const Tspojnice s(150, 230, gamma, 1.6, 0.3);
    Tzaznam w = Zaznam(0, s.Zenit(), 1.6, 0.3);
    const Tbod C = Bod("C", 0, 0, 150), D = Bod("D", 0, 2000 * (R + 0) / R, 230);
    RedukceZaznamu(w, C, D, R, 0);
    EXPECT_NEAR(w.zenit, s.ZenitRovina(gamma), 2e-7);
}

TEST(Redukce, ListDropsRecordsOfUnplacedPointsAndCounts)
{
    Tsouradnice body;
    body.PridejBod(Bod("A", 0, 0, 0));
    body.PridejBod(Bod("B", 100, 0, 0));
    body.PridejBod(Tbod());  // C was not placed
    Tmereni m;
    Tzaznam z1 = Zaznam(100, PI / 2, 1.5, 1.5, 0, 1);
    Tzaznam z2 = Zaznam(50, PI / 2, 1.5, 1.5, 0, 2);
    Tzaznam z3 = Zaznam(100, PI / 2, 1.5, 1.5, 1, 0);
    z3.poradi = 2;
    Tzaznam z4 = Zaznam(50, PI / 2, 1.5, 1.5, 2, 0);
    z4.poradi = 3;
    Tzaznam z5 = Zaznam(100, PI / 2, 1.5, 1.5, 0, 1);
    z5.poradi = 4;
    for (const Tzaznam& z : {z1, z2, z3, z4, z5}) m.PridejZaznam(z);
    EXPECT_EQ(RedukceMereni(m, body, R, 0), 3);
    ASSERT_EQ(m.Pocet(), 3);
    EXPECT_EQ(m.zaznam[0].iCil, 1);
    EXPECT_EQ(m.zaznam[1].iStn, 1);
    // stations renumbered after the removal
    EXPECT_EQ(m.zaznam[1].poradi, 2);
    EXPECT_EQ(m.zaznam[2].poradi, 3);
}

TEST(Redukce, ArithmeticFaultRaisesInsteadOfNaN)
{
    const Tbod A = Bod("A", 0, 0, 0), B = Bod("B", 1, 0, 1);
    // vertical sight of 1 m up to a target 1 m higher: nothing is left between the marks
    Tzaznam z = Zaznam(1, 0, 0, 1);
    EXPECT_THROW(RedukceZaznamu(z, A, B, R, 0), std::domain_error);
    Tbod C = Bod("C", 10, 0, 0, 0);
    Tbod D = Bod("D", 20, 0, 0, 0);
    Tzaznam w = Zaznam(0, 1.5L, 1.5, 1.5);
    EXPECT_THROW(RedukceZaznamu(w, C, D, R, 0), std::domain_error);
}

TEST(Redukce, SupplementaryDistanceAndMarkToMarkValues)
{
    const real gamma = 3000 / R;
    const Tspojnice s(100, 180, gamma, 1.55, 1.8);
    Tzaznam z = Zaznam(s.Sikma(), 0, 1.55, 1.8);
    const Tbod A = Bod("A", 0, 0, 100, 0.9999L), B = Bod("B", 3000, 0, 180, 0.9999L);
    ASSERT_TRUE(RedukceDoplnkoveDelky(z, A, B, R, 0));
    const real m = R / (R + 140) * 0.9999L;
    EXPECT_NEAR(z.zkresleniDelky, m, 1e-15);
    // the central angle is 2 sin(gamma/2): 0.03 mm on 3 km, far below any measurement
    EXPECT_NEAR(z.delka, s.Tetiva() * m, 1e-4);
    Tbod nula = Bod("N", 10, 0, 0, 0);
    Tzaznam w = Zaznam(5, 0, 0, 0);
    EXPECT_FALSE(RedukceDoplnkoveDelky(w, nula, nula, R, 0));

    Tmereni vstup;
    Tzaznam a = Zaznam(1000.08L, 1, 1, 1);
    a.zkresleniDelky = 1.00008L;
    Tzaznam b = Zaznam(0, 1, 1, 1);
    b.zkresleniDelky = 0.9L;
    vstup.PridejZaznam(a);
    vstup.PridejZaznam(b);
    Tmereni kamen;
    kamen.PridejZaznam(b);
    HodnotyKamen(kamen, vstup);
    ASSERT_EQ(kamen.Pocet(), 2);
    EXPECT_NEAR(kamen.zaznam[0].delka, 1000.08L / 1.00008L, 1e-12);
    EXPECT_EQ(kamen.zaznam[1].delka, 0);
    EXPECT_EQ(vstup.zaznam[0].delka, 1000.08L);
}
