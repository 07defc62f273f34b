// The sparse path of the adjustment: its factorisation and selected inverse on matrices
// whose inverse is known, and the whole adjustment on generated networks, which must give
// the results of the dense path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/RidkyRozklad.h"
#include "model_sit.h"

namespace {

// Lower triangle by columns from a dense symmetric matrix (entries that are exactly zero
// are left out).
TridkaSymetricka ZHuste(const std::vector<std::vector<real>>& M)
{
    TridkaSymetricka N;
    N.n = static_cast<int32_t>(M.size());
    N.zacatek.assign(N.n + 1, 0);
    for (int32_t j = 0; j < N.n; ++j) {
        for (int32_t i = j; i < N.n; ++i)
            if (M[i][j] != 0 || i == j) {
                N.radek.push_back(i);
                N.hodnota.push_back(M[i][j]);
            }
        N.zacatek[j + 1] = static_cast<int64_t>(N.radek.size());
    }
    return N;
}

}  // namespace

// The second-difference matrix tridiag(-1, 2, -1) of order n has the inverse
// (K^-1)_ij = i (n + 1 - j) / (n + 1) for i <= j (1-based).
TEST(RidkyRozklad, VybranaInverzeDruheDiference)
{
    const int n = 40;
    std::vector<std::vector<real>> K(n, std::vector<real>(n, 0));
    for (int i = 0; i < n; ++i) {
        K[i][i] = 2;
        if (i > 0) K[i][i - 1] = K[i - 1][i] = -1;
    }
    auto presne = [&](int i, int j) -> real {
        if (i > j) std::swap(i, j);
        return static_cast<real>(i + 1) * (n - j) / (n + 1);
    };
    TridkyRozklad r;
    ASSERT_TRUE(r.Rozlozit(ZHuste(K), n, 0));
    ASSERT_TRUE(r.VybranaInverze());
    for (int i = 0; i < n; ++i) {
        real z;
        ASSERT_TRUE(r.Prvek(i, i, z));
        EXPECT_NEAR(static_cast<double>(z), static_cast<double>(presne(i, i)), 1e-14);
        if (i > 0) {
            ASSERT_TRUE(r.Prvek(i, i - 1, z));
            EXPECT_NEAR(static_cast<double>(z), static_cast<double>(presne(i, i - 1)), 1e-14);
        }
    }
    // a whole column by a solve
    Tvector s;
    ASSERT_TRUE(r.Sloupec(7, s));
    for (int i = 0; i < n; ++i) EXPECT_NEAR(static_cast<double>(s[i]), static_cast<double>(presne(i, 7)), 1e-14);
    // a singular matrix (a zero row and column) is refused
    K[5][5] = 0;
    K[5][4] = K[4][5] = K[5][6] = K[6][5] = 0;
    EXPECT_FALSE(r.Rozlozit(ZHuste(K), n, 0));
    EXPECT_FALSE(r.JeRozlozeno());
}

// Conjugate gradients preconditioned with the factor of tridiag(-1, 2, -1) solve the
// matrix of diagonal 2.3 + 0.3 sin(i) with the same off-diagonal: checked by its residual
// against the exact product, to the accuracy asked. A matrix too far from the factor for
// the steps allowed is refused and the solution left as it was.
TEST(RidkyRozklad, IteraceSeStarymFaktorem)
{
    const int n = 60;
    std::vector<std::vector<real>> K(n, std::vector<real>(n, 0)), M = K;
    for (int i = 0; i < n; ++i) {
        K[i][i] = 2;
        M[i][i] = 2.3L + 0.3L * std::sin(static_cast<real>(i));
        if (i > 0) K[i][i - 1] = K[i - 1][i] = M[i][i - 1] = M[i - 1][i] = -1;
    }
    TridkyRozklad r;
    ASSERT_TRUE(r.Rozlozit(ZHuste(K), n, 0));
    Tvector b(n);
    for (int i = 0; i < n; ++i) b[i] = std::cos(0.1L * i) + 1;
    Tvector x(n, 0);
    int kroku = 0;
    ASSERT_TRUE(r.ResitIteracne(ZHuste(M), b, x, 200, 1e-16L, kroku));
    EXPECT_GT(kroku, 1);
    real nejvetsi = 0;
    for (int i = 0; i < n; ++i) {
        real ax = M[i][i] * x[i];
        if (i > 0) ax += M[i][i - 1] * x[i - 1];
        if (i + 1 < n) ax += M[i][i + 1] * x[i + 1];
        nejvetsi = std::max(nejvetsi, std::fabs(ax - b[i]));
    }
    EXPECT_LT(static_cast<double>(nejvetsi), 1e-14);
    // the factor itself is still that of K
    Tvector y;
    ASSERT_TRUE(r.Resit(b, y));
    EXPECT_NEAR(static_cast<double>(2 * y[0] - y[1]), static_cast<double>(b[0]), 1e-14);
    // far from K: the diagonal 20 times larger does not settle in two steps
    for (int i = 0; i < n; ++i) M[i][i] *= 20;
    Tvector z(n, 7);
    EXPECT_FALSE(r.ResitIteracne(ZHuste(M), b, z, 2, 1e-16L, kroku));
    for (real v : z) EXPECT_EQ(v, 7);
}

// A factor large enough for its solves to be shared by two groups of subtrees: the
// five-point Laplacian of a 110 x 110 grid plus 0.5 on the diagonal, solved for a known x
// and checked by the residual; one thread and two give the same numbers.
TEST(RidkyRozklad, VelkeReseniVeDvouSkupinach)
{
    const int k = 110, n = k * k;
    TridkaSymetricka N;
    N.n = n;
    N.zacatek.assign(n + 1, 0);
    for (int j = 0; j < n; ++j) {
        const int r = j / k, c = j % k;
        N.radek.push_back(j);
        N.hodnota.push_back(4.5L);
        if (c + 1 < k) {
            N.radek.push_back(j + 1);
            N.hodnota.push_back(-1);
        }
        if (r + 1 < k) {
            N.radek.push_back(j + k);
            N.hodnota.push_back(-1);
        }
        N.zacatek[j + 1] = static_cast<int64_t>(N.radek.size());
    }
    Tvector x(n), b(n, 0);
    for (int j = 0; j < n; ++j) x[j] = std::sin(0.01L * j) + 0.5L;
    for (int j = 0; j < n; ++j)
        for (int64_t q = N.zacatek[j]; q < N.zacatek[j + 1]; ++q) {
            const int i = N.radek[q];
            b[i] += N.hodnota[q] * x[j];
            if (i != j) b[j] += N.hodnota[q] * x[i];
        }
    Tvector y1, y2;
    TridkyRozklad r1, r2;
    r2.NastavitVlakna(2);
    ASSERT_TRUE(r1.Rozlozit(N, n, 0));
    ASSERT_TRUE(r2.Rozlozit(N, n, 0));
    ASSERT_GT(r1.NenulovychFaktoru(), 100000);
    ASSERT_TRUE(r1.Resit(b, y1));
    ASSERT_TRUE(r2.Resit(b, y2));
    real nejvetsi = 0;
    for (int j = 0; j < n; ++j) {
        nejvetsi = std::max(nejvetsi, std::fabs(y1[j] - x[j]));
        EXPECT_EQ(y1[j], y2[j]) << j;
    }
    EXPECT_LT(static_cast<double>(nejvetsi), 1e-15);
    // the selected inverse, also by groups of subtrees: its diagonal and the neighbours in
    // the grid against columns of the inverse by solves, the same with one thread and two
    ASSERT_TRUE(r1.VybranaInverze());
    ASSERT_TRUE(r2.VybranaInverze());
    for (int j = 0; j < n; ++j) {
        real z1, z2;
        ASSERT_TRUE(r1.Prvek(j, j, z1));
        ASSERT_TRUE(r2.Prvek(j, j, z2));
        EXPECT_EQ(z1, z2) << j;
    }
    for (int j : {0, 57, 5000, 6105, n - 1}) {
        Tvector sloupec;
        ASSERT_TRUE(r1.Sloupec(j, sloupec));
        for (int i : {j, j + 1, j + k}) {
            if (i >= n) continue;
            real z;
            ASSERT_TRUE(r1.Prvek(i, j, z)) << i << " " << j;
            EXPECT_NEAR(static_cast<double>(z), static_cast<double>(sloupec[i]), 1e-16) << i << " " << j;
        }
    }
}

// A free datum: the Laplacian of a path (singular, its null vector all ones) bordered by the
// condition "sum of x = 0". The unknowns' block of the inverse is then the pseudo-inverse of
// the Laplacian, and the bordered solve gives the solution of zero sum.
TEST(RidkyRozklad, OkrajovanaSoustavaVolneSite)
{
    const int u = 12, n = u + 1;
    std::vector<std::vector<real>> K(n, std::vector<real>(n, 0));
    for (int i = 0; i + 1 < u; ++i) {
        K[i][i] += 1;
        K[i + 1][i + 1] += 1;
        K[i][i + 1] = K[i + 1][i] = -1;
    }
    for (int i = 0; i < u; ++i) K[u][i] = K[i][u] = 1;
    TridkyRozklad r;
    ASSERT_TRUE(r.Rozlozit(ZHuste(K), u, 1));
    // right-hand side in the range of the Laplacian: a unit flow from node 0 to node u-1
    Tvector b(n, 0), x;
    b[0] = 1;
    b[u - 1] = -1;
    ASSERT_TRUE(r.Resit(b, x));
    real suma = 0;
    for (int i = 0; i < u; ++i) suma += x[i];
    EXPECT_NEAR(static_cast<double>(suma), 0, 1e-15);
    // potential drops by 1 along every edge of the path
    for (int i = 0; i + 1 < u; ++i) EXPECT_NEAR(static_cast<double>(x[i] - x[i + 1]), 1, 1e-14);
    EXPECT_NEAR(static_cast<double>(x[u]), 0, 1e-14);   // the multiplier of a consistent system
    // the selected entries agree with the columns by solves; every column sums to zero
    ASSERT_TRUE(r.VybranaInverze());
    for (int j = 0; j < u; ++j) {
        Tvector s;
        ASSERT_TRUE(r.Sloupec(j, s));
        real sj = 0;
        for (int i = 0; i < u; ++i) sj += s[i];
        EXPECT_NEAR(static_cast<double>(sj), 0, 1e-14);
        real z;
        ASSERT_TRUE(r.Prvek(j, j, z));
        EXPECT_NEAR(static_cast<double>(z), static_cast<double>(s[j]), 1e-14);
        if (j > 0) {
            ASSERT_TRUE(r.Prvek(j - 1, j, z));
            EXPECT_NEAR(static_cast<double>(z), static_cast<double>(s[j - 1]), 1e-14);
        }
    }
}

// A 2-D grid (the 5-point Laplacian plus the identity, 64 x 64 nodes) is large enough for
// its top supernodes to be shared by two threads. Two threads give bit for bit what one
// gives; the solve satisfies the equations, and the selected inverse agrees with the
// columns by solves.
TEST(RidkyRozklad, DveVlaknaDavajiTotez)
{
    const int k = 64, n = k * k;
    TridkaSymetricka N;
    N.n = n;
    N.zacatek.assign(n + 1, 0);
    for (int j = 0; j < n; ++j) {
        const int x = j % k, y = j / k;
        N.radek.push_back(j);
        N.hodnota.push_back(5);
        if (x + 1 < k) {
            N.radek.push_back(j + 1);
            N.hodnota.push_back(-1);
        }
        if (y + 1 < k) {
            N.radek.push_back(j + k);
            N.hodnota.push_back(-1);
        }
        N.zacatek[j + 1] = static_cast<int64_t>(N.radek.size());
    }
    auto soucin = [&](const Tvector& x, int i) {
        real s = 0;
        const int xi = i % k, yi = i / k;
        s += 5 * x[i];
        if (xi > 0) s -= x[i - 1];
        if (xi + 1 < k) s -= x[i + 1];
        if (yi > 0) s -= x[i - k];
        if (yi + 1 < k) s -= x[i + k];
        return s;
    };
    Tvector b(n);
    for (int i = 0; i < n; ++i) b[i] = std::sin(0.37L * i) + 0.1L * (i % 7);
    TridkyRozklad r1, r2;
    r2.NastavitVlakna(2);
    ASSERT_TRUE(r1.Rozlozit(N, n, 0));
    ASSERT_TRUE(r2.Rozlozit(N, n, 0));
    Tvector x1, x2;
    ASSERT_TRUE(r1.Resit(b, x1));
    ASSERT_TRUE(r2.Resit(b, x2));
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(x1[i], x2[i]) << i;
        EXPECT_NEAR(static_cast<double>(soucin(x1, i)), static_cast<double>(b[i]), 1e-15);
    }
    ASSERT_TRUE(r1.VybranaInverze());
    ASSERT_TRUE(r2.VybranaInverze());
    for (int j : {0, 1, k - 1, k * (k / 2) + k / 2, n - 1}) {
        Tvector s;
        ASSERT_TRUE(r1.Sloupec(j, s));
        // the entry itself and its neighbours on the grid (on the pattern of the factor)
        for (int i : {j, j + 1, j + k}) {
            if (i >= n || (i == j + 1 && j % k == k - 1)) continue;
            real z1, z2;
            ASSERT_TRUE(r1.Prvek(i, j, z1));
            ASSERT_TRUE(r2.Prvek(i, j, z2));
            EXPECT_EQ(z1, z2);
            EXPECT_NEAR(static_cast<double>(z1), static_cast<double>(s[i]), 1e-16);
        }
    }
}

// ---------------------------------------------------------------- dense and sparse paths

namespace {

struct TpripadSite {
    const char* nazev;
    int bodu;
    bool bezFixnich;
    int jedenFixni;      // 1: a single fixed point
    real bezDelky;       // share of lines without a distance
    int doplnky;         // supplementary bearings / distances / height differences
    bool odlehle;        // robust phase with outlier rejection and planted gross errors
};

struct Tvysledek {
    Tmodel2 model, odlehly;
};

bool Vyrovnat(Tvysledek& v, const TpripravenaSit& s, Tmodel2::Tcesta cesta)
{
    Tmodel2& m = v.model;
    m.volbaCesty = cesta;
    if (!NacistModel(m, s)) return false;
    if (m.VylucovatOdlehle(s.nastaveni)) {
        bool znovu = true;
        m.pocetIteraci = 0;
        while (znovu)
            if (!m.VyrovnatRobustne(znovu)) return false;
        if (!m.VylouceniOdlehlychHodnot(v.odlehly, s.nastaveni) || !m.Naplnit()) return false;
    }
    return Iterovat(m) && m.Vyhodnoceni();
}

void PorovnatRelativne(real a, real b, const std::string& co)
{
    const real meritko = std::max({std::fabs(a), std::fabs(b), real(1e-300)});
    EXPECT_LE(static_cast<double>(std::fabs(a - b) / meritko), 1e-9) << co << ": " << static_cast<double>(a) << " "
                                                                      << static_cast<double>(b);
}

void PorovnatVektory(const TvektorMereni& a, const TvektorMereni& b, const std::string& co)
{
    ASSERT_EQ(a.Pocet(), b.Pocet()) << co;
    for (int i = 0; i < a.Pocet(); ++i) {
        const TmerenaVelicina &x = a.zaznam[i], &y = b.zaznam[i];
        EXPECT_EQ(x.cislo_stn, y.cislo_stn);
        EXPECT_EQ(x.cislo_cil, y.cislo_cil);
        EXPECT_EQ(x.jeOdlehly, y.jeOdlehly) << co << " " << i;
        // residuals are compared in units of their a-priori deviation; the deviations of
        // the adjusted observations (from q_k) relatively
        EXPECT_LE(static_cast<double>(std::fabs(x.oprava - y.oprava) / x.odchylka), 1e-7) << co << " " << i;
        PorovnatRelativne(x.odchylkaOprava, y.odchylkaOprava, co + " sigma " + std::to_string(i));
    }
}

}  // namespace

TEST(ModelRidky, ObeCestyDavajiStejneVysledky)
{
    const TpripadSite pripady[] = {
        {"fixed datum", 60, false, 0, 0, 0, false},
        {"free network", 45, true, 0, 0, 0, false},
        {"free without distances", 40, true, 0, 1, 0, false},
        {"one fixed point", 40, false, 1, 0, 0, false},
        {"free with supplementary", 45, true, 0, 0.3L, 6, false},
        {"fixed with supplementary", 50, false, 0, 0, 6, false},
        {"robust with outliers", 60, false, 0, 0, 0, true},
        {"free robust with outliers", 50, true, 0, 0, 4, true},
    };
    for (const TpripadSite& p : pripady) {
        SCOPED_TRACE(p.nazev);
        TparametrySyntetickeSite par;
        par.pocetBodu = p.bodu;
        par.pocetFixnich = 4;
        par.pocetSousedu = 6;
        par.nahodne = true;
        par.semeno = 5 + p.bodu;
        par.podilBezDelky = p.bezDelky;
        par.pocetDoplnku[0] = par.pocetDoplnku[1] = par.pocetDoplnku[2] = p.doplnky;
        TvolbySite v;
        v.sigSmer = v.apriorSmer;
        v.sigZenit = v.apriorZenit;
        v.sigDelka = v.apriorDelka;
        v.bezFixnich = p.bezFixnich;
        if (p.odlehle) v.hrube = {{5, 2, 30 * v.apriorSmer}, {40, 3, -30 * v.apriorZenit}, {77, 1, 30 * v.apriorDelka}};
        if (p.jedenFixni) v.fixni = {"1001"};
        TpripravenaSit s;
        ASSERT_TRUE(PripravitSit(s, par, v));
        s.nastaveni.prepinac.vylucovatDelka = s.nastaveni.prepinac.vylucovatSmer =
            s.nastaveni.prepinac.vylucovatZenit = p.odlehle;
        s.nastaveni.prepinac.vylucovatDoplnekDelka = s.nastaveni.prepinac.vylucovatDoplnekSmernik =
            s.nastaveni.prepinac.vylucovatDoplnekPrevyseni = p.odlehle;

        Tvysledek husta;
        ASSERT_TRUE(Vyrovnat(husta, s, Tmodel2::Tcesta::husta));
        // the robust iterations of a fixed datum also with every solve by conjugate
        // gradients that can be made (a network this small would factorise)
        for (const bool iteracne : {false, true}) {
        if (iteracne && (!p.odlehle || p.bezFixnich)) continue;
        SCOPED_TRACE(iteracne ? "conjugate gradients" : "factorisations");
        Tvysledek ridka;
        ridka.model.ridkeIteraceVzdy = iteracne;
        ASSERT_TRUE(Vyrovnat(ridka, s, Tmodel2::Tcesta::ridka));
        if (iteracne) EXPECT_GE(ridka.model.casy.iteracni, 3);
        const Tmodel2 &a = husta.model, &b = ridka.model;
        ASSERT_FALSE(a.jeRidka);
        ASSERT_TRUE(b.jeRidka);
        EXPECT_EQ(a.pocetPodminek, b.pocetPodminek);
        if (p.bezFixnich) EXPECT_GT(b.pocetPodminek, 0);
        if (p.jedenFixni) EXPECT_EQ(b.pocetPodminek, 1);
        EXPECT_EQ(a.pocetMereni, b.pocetMereni);
        EXPECT_EQ(a.pocetIteraci, b.pocetIteraci);
        PorovnatRelativne(a.odchylkaJednotkovaAposterior, b.odchylkaJednotkovaAposterior, "sigma0");
        ASSERT_EQ(a.souradnice.bod.size(), b.souradnice.bod.size());
        for (int i = 0; i < a.pocetSouradnicUrcovanych / 3; ++i) {
            const Tbod &x = a.souradnice.bod[i], &y = b.souradnice.bod[i];
            EXPECT_LE(static_cast<double>(std::fabs(x.X - y.X)), 1e-9) << x.cislo;
            EXPECT_LE(static_cast<double>(std::fabs(x.Y - y.Y)), 1e-9) << x.cislo;
            EXPECT_LE(static_cast<double>(std::fabs(x.Z - y.Z)), 1e-9) << x.cislo;
            PorovnatRelativne(x.sig_X, y.sig_X, x.cislo + " sX");
            PorovnatRelativne(x.sig_Y, y.sig_Y, x.cislo + " sY");
            PorovnatRelativne(x.sig_Z, y.sig_Z, x.cislo + " sZ");
            PorovnatRelativne(x.elipsa.a_delka, y.elipsa.a_delka, x.cislo + " a");
            PorovnatRelativne(x.elipsa.b_delka, y.elipsa.b_delka, x.cislo + " b");
            PorovnatRelativne(x.elipsoid.c_delka, y.elipsoid.c_delka, x.cislo + " c");
        }
        PorovnatVektory(a.delka, b.delka, "distances");
        PorovnatVektory(a.smer, b.smer, "directions");
        PorovnatVektory(a.zenit, b.zenit, "zenith angles");
        PorovnatVektory(a.doplnek.delka, b.doplnek.delka, "supplementary distances");
        PorovnatVektory(a.doplnek.smernik, b.doplnek.smernik, "bearings");
        PorovnatVektory(a.doplnek.prevyseni, b.doplnek.prevyseni, "height differences");
        ASSERT_EQ(a.posun.Pocet(), b.posun.Pocet());
        for (int g = 0; g < a.posun.Pocet(); ++g)
            PorovnatRelativne(a.posun.zaznam[g].odchylka, b.posun.zaznam[g].odchylka, "orientation");
        // the same outliers, in the same records
        const Tmodel2 &oa = husta.odlehly, &ob = ridka.odlehly;
        EXPECT_EQ(oa.pocetSmerOdlehly, ob.pocetSmerOdlehly);
        EXPECT_EQ(oa.pocetZenitOdlehly, ob.pocetZenitOdlehly);
        EXPECT_EQ(oa.pocetDelkaOdlehly, ob.pocetDelkaOdlehly);
        if (p.odlehle) {
            EXPECT_GE(ob.pocetSmerOdlehly + ob.pocetZenitOdlehly + ob.pocetDelkaOdlehly, 3);
            PorovnatVektory(oa.smer, ob.smer, "rejected directions");
            PorovnatVektory(oa.zenit, ob.zenit, "rejected zenith angles");
            PorovnatVektory(oa.delka, ob.delka, "rejected distances");
        }
        // an element off the pattern of the factor, by a solve, and the covariance text
        Tvector sa, sb;
        ASSERT_TRUE(a.KofaktorSloupec(0, sa));
        ASSERT_TRUE(b.KofaktorSloupec(0, sb));
        const int posledni = a.pocetSouradnicUrcovanych - 1;
        PorovnatRelativne(sa[posledni], sb[posledni], "Q(last, 0)");
        // a solve with the factor equals the product with Q on the dense path
        Tvector rhs(a.pocetNeznamych, 0), xa, xb;
        rhs[0] = 1;
        rhs[posledni] = -2;
        ASSERT_TRUE(a.ResitNormalni(rhs, xa));
        ASSERT_TRUE(b.ResitNormalni(rhs, xb));
        real nejvetsi = 0, rozdil = 0;
        for (int i = 0; i < a.pocetNeznamych; ++i) {
            nejvetsi = std::max(nejvetsi, std::fabs(xa[i]));
            rozdil = std::max(rozdil, std::fabs(xa[i] - xb[i]));
        }
        EXPECT_LE(static_cast<double>(rozdil / nejvetsi), 1e-9) << "Q b";
        }
    }
}

// A zero pivot of the sparse factor: the solve falls back to the dense LU of the same
// normal equations (with the same robust weights) and gives what the sparse factor gives on
// the sound matrix.
TEST(ModelRidky, NulovyPivotPadaNaHusteLU)
{
    TparametrySyntetickeSite par;
    par.pocetBodu = 40;
    par.pocetSousedu = 6;
    par.nahodne = true;
    par.semeno = 9;
    TvolbySite v;
    v.bezFixnich = true;   // the bordered system, with its own order of the unknowns
    TpripravenaSit s;
    ASSERT_TRUE(PripravitSit(s, par, v));
    Tmodel2 m, vzor;
    for (Tmodel2* x : {&m, &vzor}) {
        x->volbaCesty = Tmodel2::Tcesta::ridka;
        ASSERT_TRUE(NacistModel(*x, s));
        for (int e = 0; e < x->pocetMereni; ++e) x->vektorUloziste[e] = x->diagonalaVah[e] * (0.5L + 0.01L * (e % 7));
        ASSERT_TRUE(x->Naplnit());
    }
    ASSERT_TRUE(vzor.VyrovnatRidce(false));
    // the diagonal element of the first coordinate becomes zero
    m.ridkaNormalni.hodnota[m.ridkaNormalni.zacatek[0]] = 0;
    EXPECT_FALSE(m.VyrovnatRidce(false));
    ASSERT_TRUE(m.Vyrovnat());
    EXPECT_TRUE(m.jeRidka);             // the next iteration tries the sparse factor again
    EXPECT_TRUE(m.maticeATPA.empty());  // the dense matrix of the fallback is given back
    for (int i = 0; i < m.pocetNeznamych; ++i)
        EXPECT_NEAR(static_cast<double>(m.vektorPrirustku[i]), static_cast<double>(vzor.vektorPrirustku[i]), 1e-9)
            << i;
    for (int e = 0; e < m.pocetMereni; ++e) EXPECT_EQ(m.vektorUloziste[e], m.diagonalaVah[e] * (0.5L + 0.01L * (e % 7)));
}

// A network whose normal matrix is singular (a point seen from one station by a direction
// and a zenith angle only: its distance is free). The sparse factor refuses it; the
// dense cascade decides as it does for a small network: never a result with a non-finite
// or unchecked value.
TEST(ModelRidky, SingularniSitNedaNesmyslnyVysledek)
{
    TparametrySyntetickeSite par;
    par.pocetBodu = 40;
    par.pocetSousedu = 6;
    par.nahodne = true;
    par.semeno = 13;
    TvolbySite v;
    TpripravenaSit s;
    ASSERT_TRUE(PripravitSit(s, par, v));
    // a new point 1999 observed from the first station only, without a distance
    const Tzaznam vzor = s.mereni.zaznam[0];
    Tzaznam z = vzor;
    z.cislo_cil = "1999";
    z.delka = 0;
    s.mereni.zaznam.insert(s.mereni.zaznam.begin() + 1, z);
    Tbod b;
    b.cislo = "1999";
    b.X = 5;
    b.Y = 7;
    b.Z = 300;
    b.JePlny = true;
    for (const Tbod& x : s.priblizne.bod)
        if (x.cislo == vzor.cislo_stn) {
            b.X = x.X + 80;
            b.Y = x.Y + 60;
            b.Z = x.Z;
        }
    s.priblizne.PridejBod(b);
    Tmodel2 m;
    m.volbaCesty = Tmodel2::Tcesta::ridka;
    ASSERT_TRUE(NacistModel(m, s));
    ASSERT_TRUE(m.Naplnit());
    EXPECT_FALSE(m.VyrovnatRidce(false));
    // whatever the dense cascade then makes of it, every increment is finite
    if (m.Vyrovnat())
        for (int i = 0; i < m.pocetNeznamych; ++i) EXPECT_TRUE(std::isfinite(m.vektorPrirustku[i])) << i;
}
