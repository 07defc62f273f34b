// Covariance and evaluation: ellipse orientation, adjusted angles, the covariance check,
// and the covariance of one network by every route against the others.
#include "engine/Vyhodnoceni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/Funkce.h"
#include "model_sit.h"

TEST(Vyhodnoceni, OrientaceElipsy)
{
    struct Tpripad {
        real qxx, qyy, qxy;
        real a, b, smernik;
    };
    const Tpripad pripady[] = {
        {4, 1, 0, 2, 1, 0},
        {1, 4, 0, 2, 1, PI / 2},
        {2, 2, 1, std::sqrt(3.0L), 1, PI / 4},
        {2, 2, -1, std::sqrt(3.0L), 1, 3 * PI / 4},
        {1, 1, 0, 1, 1, 0},
    };
    for (const Tpripad& p : pripady) {
        Telipsa e;
        ASSERT_TRUE(ElipsaZKofaktoru(p.qxx, p.qyy, p.qxy, e));
        EXPECT_NEAR(static_cast<double>(e.a_delka), static_cast<double>(p.a), 1e-15);
        EXPECT_NEAR(static_cast<double>(e.b_delka), static_cast<double>(p.b), 1e-15);
        EXPECT_NEAR(static_cast<double>(e.a_smernik), static_cast<double>(p.smernik), 1e-15);
    }
    Telipsa e;
    EXPECT_FALSE(ElipsaZKofaktoru(-1, 1, 0, e));
}

TEST(Vyhodnoceni, ElipsoidZDiagonalnihoBloku)
{
    Tsouradnice s;
    s.PridejBod(Tbod{});
    const Tmatrix Q = {{4, 0, 0}, {0, 1, 0}, {0, 0, 9}};
    ASSERT_TRUE(VypocetElipsoidu(s, Q, 1));
    const Tbod& b = s.bod[0];
    EXPECT_EQ(b.sig_X, 2);
    EXPECT_EQ(b.sig_Z, 3);
    const Telipsoid& e = b.elipsoid;
    std::vector<real> osy = {e.a_delka, e.b_delka, e.c_delka};
    std::sort(osy.begin(), osy.end());
    EXPECT_NEAR(static_cast<double>(osy[0]), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(osy[2]), 3, 1e-15);
    // the axis of length 3 is vertical
    const real zenity[3] = {e.a_zenit, e.b_zenit, e.c_zenit};
    const real delky[3] = {e.a_delka, e.b_delka, e.c_delka};
    for (int j = 0; j < 3; ++j)
        if (std::fabs(delky[j] - 3) < 1e-12L)
            EXPECT_TRUE(std::fabs(zenity[j]) < 1e-12L || std::fabs(zenity[j] - PI) < 1e-12L);
}

// Q = sum of l_k^2 v_k v_k^T with orthonormal axes v_k: the semi-axes are l_k along v_k, each
// given in its upward sense (a horizontal one with a bearing below 200 gon), so that the
// same block with or without rounding noise gives the same angles.
TEST(Vyhodnoceni, OsyElipsoiduMajiJedenSmysl)
{
    const real r3 = std::sqrt(3.0L), r2 = std::sqrt(2.0L), r6 = std::sqrt(6.0L);
    // the axes in the sense the result must have: (1,1,1) up, (1,-1,0) with bearing 7/4 pi
    // turned to (-1,1,0) with bearing 3/4 pi, (1,1,-2) turned to (-1,-1,2)
    const real v[3][3] = {{1 / r3, 1 / r3, 1 / r3}, {-1 / r2, 1 / r2, 0}, {-1 / r6, -1 / r6, 2 / r6}};
    const real l[3] = {3, 2, 1};
    const real smernik[3] = {PI / 4, 3 * PI / 4, 5 * PI / 4};
    const real zenit[3] = {std::acos(1 / r3), PI / 2, std::acos(2 / r6)};
    for (real sum : {0.0L, 1e-17L, -1e-17L}) {
        for (int znamenko : {1, -1}) {
            Tmatrix Q(3, Tvector(3, 0));
            for (int k = 0; k < 3; ++k)
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c) Q[r][c] += l[k] * l[k] * (znamenko * v[k][r]) * (znamenko * v[k][c]);
            Q[0][1] += sum;
            Q[1][0] += sum;
            Tsouradnice s;
            s.PridejBod(Tbod{});
            ASSERT_TRUE(VypocetElipsoidu(s, Q, 1));
            const Telipsoid& e = s.bod[0].elipsoid;
            const real delky[3] = {e.a_delka, e.b_delka, e.c_delka};
            const real smerniky[3] = {e.a_smernik, e.b_smernik, e.c_smernik};
            const real zenity[3] = {e.a_zenit, e.b_zenit, e.c_zenit};
            for (int j = 0; j < 3; ++j) {
                int k = 0;
                while (k < 3 && std::fabs(delky[j] - l[k]) > 1e-9L) ++k;
                ASSERT_LT(k, 3);
                EXPECT_NEAR(static_cast<double>(smerniky[j]), static_cast<double>(smernik[k]), 1e-12) << k;
                EXPECT_NEAR(static_cast<double>(zenity[j]), static_cast<double>(zenit[k]), 1e-12) << k;
            }
        }
    }
}

TEST(Vyhodnoceni, VyrovnaneUhlyAMereni)
{
    TvektorMereni v;
    TmerenaVelicina z;
    z.hodnota = 0.5L;
    z.odchylka = 0.2L;
    v.PridejZaznam(z);
    z.hodnota = 100;
    v.PridejZaznam(z);
    const Tvector opravy = {-0.6L, 0.004L}, q = {0.01L, -0.0004L};
    ASSERT_TRUE(VyhodnotitUhly(v, opravy, q, 0, 1));
    EXPECT_NEAR(static_cast<double>(v.zaznam[0].mezniOprava), static_cast<double>(2 * PI - 0.1L), 1e-15);
    EXPECT_NEAR(static_cast<double>(v.zaznam[0].normOprava), -3, 1e-15);
    EXPECT_NEAR(static_cast<double>(v.zaznam[0].odchylkaOprava), 0.1, 1e-15);
    ASSERT_TRUE(VyhodnotitMereni(v, opravy, q, 0, 2));
    EXPECT_NEAR(static_cast<double>(v.zaznam[1].mezniOprava), 100.004, 1e-12);
    EXPECT_NEAR(static_cast<double>(v.zaznam[1].odchylkaOprava), 0.02, 1e-15);

    // plumbing: X equation at 0, Y equation at 1; a zero residual is a valid result
    TvektorMereni p;
    z.hodnota = 0;
    z.odchylka = 0.001L;
    p.PridejZaznam(z);
    ASSERT_TRUE(VyhodnotitProvazeni(p, {0.0003L, 0.0004L}, {1e-6L, 4e-6L}, 0, 1));
    EXPECT_NEAR(static_cast<double>(p.zaznam[0].oprava), 0.0005, 1e-18);
    EXPECT_NEAR(static_cast<double>(p.zaznam[0].odchylkaOprava),
                std::sqrt(0.0003 * 0.001 * 0.0003 * 0.001 + 0.0004 * 0.002 * 0.0004 * 0.002) / 0.0005, 1e-15);
    ASSERT_TRUE(VyhodnotitProvazeni(p, {0, 0}, {1e-6L, 4e-6L}, 0, 1));
    EXPECT_EQ(p.zaznam[0].oprava, 0);
}

TEST(Vyhodnoceni, KontrolaKovariancniMatice)
{
    Tmodel2 m;
    m.pocetNeznamych = 1;
    m.pocetMereni = 1;
    m.maticeATPA = {{1}};
    m.diagonalaVah = {4};
    m.vektorRedukovanychMereni = {0.25L};
    EXPECT_TRUE(m.KontrolaKovariancniMatice());
    m.vektorRedukovanychMereni = {0.25L * (1 + 1e-18L)};
    EXPECT_TRUE(m.KontrolaKovariancniMatice());
    m.vektorRedukovanychMereni = {0.25L * (1 + 1e-12L)};
    EXPECT_FALSE(m.KontrolaKovariancniMatice());
    m.vektorRedukovanychMereni = {-1e-30L};
    EXPECT_FALSE(m.KontrolaKovariancniMatice());
    m.vektorRedukovanychMereni = {0.1L};
    m.maticeATPA = {{-1e-30L}};
    EXPECT_FALSE(m.KontrolaKovariancniMatice());
}

// Q of a fixed-datum network by the first route (Cholesky or LU) and by the pseudo-inverse
// agree; in the free network Q is the unknowns' block of the bordered inverse, so it is
// orthogonal to the condition rows. (The pseudo-inverse of the bordered matrix drops the
// smallest singular values of the condition rows next to weights of 10^10, so there it is
// only a last resort and is not compared.)
TEST(Vyhodnoceni, KovarianceVsemiCestami)
{
    for (bool volna : {false, true}) {
        SCOPED_TRACE(volna);
        TparametrySyntetickeSite p;
        p.pocetBodu = 12;
        p.pocetFixnich = 3;
        p.semeno = 4;
        TvolbySite v;
        v.bezFixnich = volna;
        TpripravenaSit s;
        ASSERT_TRUE(PripravitSit(s, p, v));
        Tmodel2 a;
        a.volbaCesty = Tmodel2::Tcesta::husta;   // the routes of the dense matrix
        ASSERT_TRUE(NacistModel(a, s));
        ASSERT_TRUE(Iterovat(a));
        Tmodel2 b = a;
        ASSERT_TRUE(a.KovariancniMaticeCholeskyLU());
        ASSERT_TRUE(b.KovariancniMaticeSVD());
        const int u = a.pocetNeznamych;
        real nejvetsi = 0, rozdil = 0;
        for (int i = 0; i < u; ++i)
            for (int j = 0; j < u; ++j) {
                nejvetsi = std::max(nejvetsi, std::fabs(a.maticeATPA[i][j]));
                rozdil = std::max(rozdil, std::fabs(a.maticeATPA[i][j] - b.maticeATPA[i][j]));
            }
        if (!volna) {
            EXPECT_LT(rozdil, 1e-9L * nejvetsi);
            for (int k = 0; k < a.pocetMereni; ++k)
                EXPECT_NEAR(static_cast<double>(a.vektorRedukovanychMereni[k]),
                            static_cast<double>(b.vektorRedukovanychMereni[k]),
                            1e-9 * static_cast<double>(1 / a.diagonalaVah[k]));
        }
        if (volna) {
            // translations and rotation: C^T Q = 0
            ASSERT_EQ(a.pocetPodminek, 4);
            for (int j = 0; j < u; ++j) {
                real suma[3] = {0, 0, 0}, rotace = 0;
                for (int i = 0; i < a.pocetSouradnicUrcovanych / 3; ++i) {
                    for (int o = 0; o < 3; ++o) suma[o] += a.maticeATPA[3 * i + o][j];
                    rotace += a.souradnice.bod[i].Y * a.maticeATPA[3 * i][j] -
                              a.souradnice.bod[i].X * a.maticeATPA[3 * i + 1][j];
                }
                for (int o = 0; o < 3; ++o) EXPECT_LT(std::fabs(suma[o]), 1e-12L * nejvetsi) << j;
                EXPECT_LT(std::fabs(rotace), 1e-9L * nejvetsi) << j;
            }
        }
        ASSERT_TRUE(a.Vyhodnoceni());
        EXPECT_EQ(a.odchylkaJednotkovaAposterior < 1e-6L, true);   // no noise
        EXPECT_GT(a.souradnice.bod[0].sig_X, 0);
        EXPECT_GT(a.souradnice.bod[0].elipsa.a_delka, 0);
        // the covariance text, made on demand: the coordinate block, rows ended by CR LF
        EXPECT_TRUE(a.kovariancniMaticeStr.empty());
        a.KovariancniMatice2str();
        const std::string& t = a.kovariancniMaticeStr;
        EXPECT_EQ(static_cast<int>(std::count(t.begin(), t.end(), '\n')), a.pocetSouradnicUrcovanych);
        EXPECT_EQ(t.substr(0, t.find(' ')), CisloNaText(a.maticeATPA[0][0]));
    }
}
