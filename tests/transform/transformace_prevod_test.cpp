// Carrying the network into the other system: the point-and-bearing key, the key of the
// adjusted transformation, the rotated covariance with its ellipses and ellipsoids.
#include "transform/TransformacePrevod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Model2.h"
#include "engine/Vyhodnoceni.h"
#include "foundation/Funkce.h"
#include "foundation/TextovySoubor.h"

namespace {

Tbod Bod(const std::string& c, real X, real Y, real Z, bool fixni = false)
{
    Tbod b;
    b.cislo = c;
    b.X = X;
    b.Y = Y;
    b.Z = Z;
    b.JePlny = true;
    b.JeFixni = fixni;
    return b;
}

// An evaluated network by hand: two determined points with a full (correlated) cofactor
// matrix, one fixed point, and an empty record at the end.
Tmodel2 Sit()
{
    Tmodel2 m;
    m.souradnice.PridejBod(Bod("1", 0, 0, 10));
    m.souradnice.PridejBod(Bod("2", 0, 100, 12));
    m.souradnice.PridejBod(Bod("3", 50, 50, 11, true));
    m.souradnice.PridejPrazdnyBod();
    m.pocetSouradnic = 9;
    m.pocetSouradnicUrcovanych = 6;
    m.pocetSouradnicFixnich = 3;
    const real Q[6][6] = {{4, 1, 0.5, 1, 0.2, 0},     {1, 2, 0.1, 0.3, 0.5, 0.1}, {0.5, 0.1, 3, 0, 0.1, 1},
                          {1, 0.3, 0, 5, -1, 0.2},    {0.2, 0.5, 0.1, -1, 3, 0},  {0, 0.1, 1, 0.2, 0, 2}};
    NulovaMatice(m.maticeATPA, 8, 8);  // with two orientation unknowns after the coordinates
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) m.maticeATPA[i][j] = Q[i][j] * 1e-6L;
    m.maticeATPA[6][6] = m.maticeATPA[7][7] = 1;
    EXPECT_TRUE(VypocetElipsoidu(m.souradnice, m.maticeATPA, 2));
    EXPECT_TRUE(VypocetElips(m.souradnice, m.maticeATPA, 2));
    return m;
}

// Pairs: network point 1 (0, 0) -> (1000, 2000), network point 2 (0, 100) -> (1000, 2100).
Tsouradnice Dvojice()
{
    Tsouradnice d;
    d.PridejBod(Bod("1", 0, 0, 10));
    d.PridejBod(Bod("1", 1000, 2000, 110));
    d.PridejBod(Bod("2", 0, 100, 12));
    d.PridejBod(Bod("2", 1000, 2100, 112));
    return d;
}

}  // namespace

TEST(TransformacePrevod, BodASmernikPrikladZeZadani)
{
    // S (0, 0) -> (1000, 2000); T (0, 100), bearing pi/2 in the network; given bearing pi:
    // omega = pi/2 and (0, 100) lands on (900, 2000)
    const Tmodel2 sit = Sit();
    TmodelTransformacePrevod p;
    p.NacistIdentickeBody(Dvojice());
    ASSERT_TRUE(p.KontrolaIdentickychBodu());
    EXPECT_EQ(p.iStnPocatek, 0);
    EXPECT_EQ(p.iCilPocatek, 1);
    ASSERT_TRUE(p.Nacist(sit));
    EXPECT_EQ(p.pocetBodu, 3);
    EXPECT_EQ(p.pocetBoduUrcovanych, 2);
    EXPECT_EQ(p.pocetBoduFixnich, 1);
    EXPECT_EQ(p.souradnice.bod.size(), 3u);  // the empty record at the end is dropped
    ASSERT_TRUE(p.TranformaceBodASmernik(sit, 0, PI, 1));
    const TtransformacniKlic& k = p.transformacniKlic;
    EXPECT_NEAR(k.rotaceZ, PI / 2, 1e-15L);
    EXPECT_NEAR(k.smernik_vstup, PI / 2, 1e-15L);
    EXPECT_NEAR(k.smernik_vystup, PI, 1e-15L);
    EXPECT_EQ(k.posunX, 1000);
    EXPECT_EQ(k.posunY, 2000);
    EXPECT_EQ(k.posunZ, 100);
    EXPECT_EQ(k.posunX2, 0);
    EXPECT_EQ(k.posunY2, 0);
    EXPECT_NEAR(p.souradnice.bod[0].X, 1000, 1e-12L);
    EXPECT_NEAR(p.souradnice.bod[0].Y, 2000, 1e-12L);
    EXPECT_NEAR(p.souradnice.bod[1].X, 900, 1e-12L);
    EXPECT_NEAR(p.souradnice.bod[1].Y, 2000, 1e-12L);
    EXPECT_NEAR(p.souradnice.bod[1].Z, 112, 1e-12L);
    // the fixed point (50, 50) goes along: (1000 - 50, 2000 + 50)
    EXPECT_NEAR(p.souradnice.bod[2].X, 950, 1e-12L);
    EXPECT_NEAR(p.souradnice.bod[2].Y, 2050, 1e-12L);
    EXPECT_EQ(p.iStnAktualni, 0);
    EXPECT_EQ(p.iCilAktualni, 1);
    // the bearing in the other system without a given one
    EXPECT_NEAR(p.SmernikVystup(0, 1), PI / 2, 1e-15L);
}

TEST(TransformacePrevod, OtocenaKovarianceAElipsy)
{
    const Tmodel2 sit = Sit();
    TmodelTransformacePrevod p;
    p.NacistIdentickeBody(Dvojice());
    ASSERT_TRUE(p.Nacist(sit));
    TtransformacniKlic k;
    k.jePlny = true;
    k.posunX = 10;
    k.posunY = 20;
    k.posunZ = 1;
    k.rotaceZ = 0.4L;
    ASSERT_TRUE(p.TranformaceSVyrovnanim(sit, k));
    const real c = std::cos(0.4L), s = std::sin(0.4L);
    // the cross block of points 2 and 1 rotated by hand
    const Tmatrix& Q = sit.maticeATPA;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            const real R[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
            real e = 0;
            for (int m = 0; m < 3; ++m)
                for (int n = 0; n < 3; ++n) e += R[a][m] * Q[3 + m][n] * R[b][n];
            EXPECT_NEAR(p.kovariancniMatice[3 + a][b], e, 1e-20L);
            EXPECT_EQ(p.kovariancniMatice[b][3 + a], p.kovariancniMatice[3 + a][b]);
        }
    // the trace and the Z variance stay; the ellipse turns with the plane
    for (int i = 0; i < 2; ++i) {
        const Tbod& pred = sit.souradnice.bod[i];
        const Tbod& po = p.souradnice.bod[i];
        EXPECT_NEAR(po.sig_X * po.sig_X + po.sig_Y * po.sig_Y, pred.sig_X * pred.sig_X + pred.sig_Y * pred.sig_Y,
                    1e-18L);
        EXPECT_NEAR(po.sig_Z, pred.sig_Z, 1e-15L);
        EXPECT_NEAR(po.elipsa.a_delka, pred.elipsa.a_delka, 1e-12L);
        EXPECT_NEAR(po.elipsa.b_delka, pred.elipsa.b_delka, 1e-12L);
        EXPECT_NEAR(std::fabs(NormalizovatUhelSymetricky(2 * (po.elipsa.a_smernik - pred.elipsa.a_smernik - 0.4L))), 0,
                    1e-9L);
        EXPECT_NEAR(po.elipsoid.a_delka, pred.elipsoid.a_delka, 1e-12L);
    }
    EXPECT_NEAR(p.souradnice.bod[1].X, 10 - 100 * s, 1e-12L);
    EXPECT_NEAR(p.souradnice.bod[1].Y, 20 + 100 * c, 1e-12L);
    // the text holds the 6 x 6 block, row by row
    EXPECT_EQ(RozdelitNaRadky(p.kovariancniMaticeStr).size(), 6u);
}

TEST(TransformacePrevod, NulovaRotaceZachovaKovarianci)
{
    const Tmodel2 sit = Sit();
    TmodelTransformacePrevod p;
    ASSERT_TRUE(p.Nacist(sit));
    TtransformacniKlic k;
    k.jePlny = true;
    k.posunX = k.posunY = k.posunZ = k.rotaceZ = 0;
    ASSERT_TRUE(p.TranformaceSVyrovnanim(sit, k));
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) EXPECT_EQ(p.kovariancniMatice[i][j], sit.maticeATPA[i][j]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.souradnice.bod[i].X, sit.souradnice.bod[i].X);
        EXPECT_EQ(p.souradnice.bod[i].Y, sit.souradnice.bod[i].Y);
    }
    EXPECT_NEAR(p.souradnice.bod[0].sig_X, sit.souradnice.bod[0].sig_X, 1e-18L);
}

TEST(TransformacePrevod, ShodnePolohyNeprojdouKontrolou)
{
    TmodelTransformacePrevod p;
    Tsouradnice d;
    d.PridejBod(Bod("1", 5, 5, 0));
    d.PridejBod(Bod("1", 100, 100, 0));
    d.PridejBod(Bod("2", 5, 5, 9));  // the same place in the network, another height
    d.PridejBod(Bod("2", 200, 100, 0));
    p.NacistIdentickeBody(d);
    EXPECT_EQ(p.pocetBoduIdentickych, 2);
    EXPECT_FALSE(p.KontrolaIdentickychBodu());
    EXPECT_FALSE(p.KlicBodSmernik(0, 1));
    // a third pair makes (0, 2) usable; the other system must differ too
    d.PridejBod(Bod("3", 6, 5, 0));
    d.PridejBod(Bod("3", 100, 100, 0));
    d.PridejBod(Bod("4", 7, 5, 0));
    d.PridejBod(Bod("4", 101, 100, 0));
    p.NacistIdentickeBody(d);
    ASSERT_TRUE(p.KontrolaIdentickychBodu());
    EXPECT_EQ(p.iStnPocatek, 0);
    EXPECT_EQ(p.iCilPocatek, 3);
    // fewer than two pairs
    Tsouradnice jedna;
    jedna.PridejBod(Bod("1", 0, 0, 0));
    jedna.PridejBod(Bod("1", 1, 1, 0));
    p.NacistIdentickeBody(jedna);
    EXPECT_FALSE(p.KontrolaIdentickychBodu());
}

TEST(TransformacePrevod, BezKovarianceNelzeNacist)
{
    Tmodel2 sit = Sit();
    sit.maticeATPA.resize(3);
    TmodelTransformacePrevod p;
    EXPECT_FALSE(p.Nacist(sit));
    TtransformacniKlic k;
    k.jePlny = true;
    k.posunX = k.posunY = k.posunZ = k.rotaceZ = 0;
    EXPECT_FALSE(p.TranformaceSVyrovnanim(sit, k));
    // a bearing that is not a number fails as well
    const Tmodel2 dobra = Sit();
    p.NacistIdentickeBody(Dvojice());
    ASSERT_TRUE(p.Nacist(dobra));
    EXPECT_FALSE(p.TranformaceBodASmernik(dobra, 0, std::nan(""), 1));
}

TEST(TransformacePrevod, SitBezOrientacnichNeznamychPreneseCelouKovarianci)
{
    // a fixed datum and no orientation unknowns: the cofactor matrix is just the coordinates'
    Tmodel2 sit = Sit();
    sit.maticeATPA.resize(6);
    for (auto& r : sit.maticeATPA) r.resize(6);
    TmodelTransformacePrevod p;
    ASSERT_TRUE(p.Nacist(sit));
    ASSERT_EQ(p.kovariancniMatice.size(), 6u);
    TtransformacniKlic k;
    k.jePlny = true;
    k.posunX = k.posunY = k.posunZ = 0;
    k.rotaceZ = PI / 2;
    ASSERT_TRUE(p.TranformaceSVyrovnanim(sit, k));
    // a quarter turn: X' = -Y, Y' = X, so qX'X' = qYY, qX'Y' = -qXY, and the cross blocks alike
    const Tmatrix& Q = sit.maticeATPA;
    const Tmatrix& R = p.kovariancniMatice;
    EXPECT_NEAR(R[0][0], Q[1][1], 1e-20L);
    EXPECT_NEAR(R[1][1], Q[0][0], 1e-20L);
    EXPECT_NEAR(R[0][1], -Q[0][1], 1e-20L);
    EXPECT_NEAR(R[3][0], Q[4][1], 1e-20L);
    EXPECT_NEAR(R[3][1], -Q[4][0], 1e-20L);
    EXPECT_NEAR(R[5][2], Q[5][2], 1e-20L);
    EXPECT_NEAR(R[5][0], -Q[5][1], 1e-20L);
}
