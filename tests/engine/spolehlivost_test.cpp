// Reliability of the network and the global test: the chi-square quantile against tabulated
// values, closed-form cases, and generated networks on both paths, where a bias of the size of
// the minimal detectable bias is planted and the adjusted points must move by the computed
// external reliability.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <stdexcept>
#include <string>

#include "engine/Spolehlivost.h"
#include "model_sit.h"

// Quantiles of the chi-square distribution, computed independently in 40-digit arithmetic by
// bisection of the regularised incomplete gamma function (they agree with the printed tables
// where those have them: 5.023886, 20.483177, 129.561197, ...).
TEST(ChiKvadrat, KvantilyProtiTabulce)
{
    struct {
        int f;
        real p, x;
    } const tabulka[] = {
        {1, 0.0005L, 3.926991331029225e-7L},  {1, 0.025L, 0.0009820691171752559L}, {1, 0.975L, 5.023886187314889L},
        {1, 0.9995L, 12.11566514639718L},     {2, 0.0005L, 0.001000250083364596L}, {2, 0.025L, 0.05063561596857975L},
        {2, 0.975L, 7.377758908227873L},      {2, 0.9995L, 15.20180491908416L},    {3, 0.0005L, 0.01527896724324295L},
        {3, 0.025L, 0.2157952826238979L},     {3, 0.975L, 9.348403604496148L},     {3, 0.9995L, 17.72999622894593L},
        {5, 0.0005L, 0.1581375228896535L},    {5, 0.025L, 0.8312116134866624L},    {5, 0.975L, 12.83250199403003L},
        {5, 0.9995L, 22.10532677820736L},     {10, 0.0005L, 1.264982080664388L},   {10, 0.025L, 3.246972780236841L},
        {10, 0.975L, 20.4831773508074L},      {10, 0.9995L, 31.4198125074002L},    {30, 0.0005L, 10.80436467244L},
        {30, 0.025L, 16.79077226556662L},     {30, 0.975L, 46.97924224367116L},    {30, 0.9995L, 62.16185286918065L},
        {100, 0.0005L, 59.89565798656429L},   {100, 0.025L, 74.22192747492373L},   {100, 0.975L, 129.5611971858366L},
        {100, 0.9995L, 153.1669550816672L},   {1000, 0.0005L, 859.3615055806303L}, {1000, 0.025L, 914.2571537992589L},
        {1000, 0.975L, 1089.530912774913L},   {1000, 0.9995L, 1153.737850064833L}, {10000, 0.0005L, 9541.190857495951L},
        {10000, 0.025L, 9724.718377389798L},  {10000, 0.975L, 10279.07017988759L}, {10000, 0.9995L, 10471.9121576266L},
    };
    for (const auto& t : tabulka) {
        const real x = KvantilChiKvadrat(t.p, t.f);
        EXPECT_LE(static_cast<double>(std::fabs(x / t.x - 1)), 1e-10) << "f " << t.f << " p " << (double)t.p;
        // and back through the distribution function
        EXPECT_NEAR(static_cast<double>(ChiKvadratDistribuce(t.x, t.f)), static_cast<double>(t.p),
                    1e-12 * std::max(1.0, static_cast<double>(t.p)));
    }
    // two degrees of freedom have the closed form x = -2 ln(1 - p)
    for (real p : {1e-12L, 0.3L, 0.5L, 0.999999L})
        EXPECT_LE(static_cast<double>(std::fabs(KvantilChiKvadrat(p, 2) / (-2 * std::log1p(-p)) - 1)), 1e-12);
    for (real p : {0.0L, 1.0L, -0.1L, std::nanl("")}) EXPECT_THROW(KvantilChiKvadrat(p, 5), std::domain_error);
    EXPECT_THROW(KvantilChiKvadrat(0.5L, 0), std::domain_error);
}

TEST(ChiKvadrat, Delta0ZVychozichHodnot)
{
    // 3.29053 + 0.84162: the usual 4.13
    EXPECT_NEAR(static_cast<double>(Delta0(0.001L, 0.80L)), 4.13215, 1e-4);
    EXPECT_NEAR(static_cast<double>(Delta0(0.05L, 0.80L)), 1.95996 + 0.84162, 1e-4);
}

namespace {

// Matrix-form input of a small problem with Q given as a dense matrix.
struct Tmala {
    Tsparse AT;
    Tvector p, v, q;
    Tmatrix Q;
    TvstupSpolehlivosti in;

    Tmala(const std::vector<std::vector<real>>& A, const Tvector& vahy, const Tvector& opravy, const Tmatrix& Qu)
        : p(vahy), v(opravy), Q(Qu)
    {
        const int m = static_cast<int>(A.size()), u = static_cast<int>(Q.size());
        AT.index.assign(m, {});
        AT.data.assign(m, {});
        for (int k = 0; k < m; ++k) {
            real s = 0;
            for (int i = 0; i < u; ++i) {
                if (A[k][i] != 0) {
                    AT.index[k].push_back(i);
                    AT.data[k].push_back(A[k][i]);
                }
                for (int j = 0; j < u; ++j) s += A[k][i] * Q[i][j] * A[k][j];
            }
            q.push_back(s);
        }
        in.AT = &AT;
        in.p = &p;
        in.v = &v;
        in.q = &q;
        in.m = m;
        in.u = u;
        in.pocetSouradnic = u;
        in.velikostBloku[0] = m;
        in.resit = [this, u](const TindexVector& idx, const Tvector& a, Tvector& x) {
            x.assign(u, 0);
            for (int i = 0; i < u; ++i)
                for (std::size_t t = 0; t < idx.size(); ++t) x[i] += Q[i][idx[t]] * a[t];
            return true;
        };
    }
};

}  // namespace

// One point; its X is measured twice (sigma 2 mm, so p = 1/4 with sigma0 = 1 mm), its Y and Z
// once each. N = diag(2p, p, p): the two X measurements check each other (r = 1/2,
// MDB = delta0 sigma sqrt 2, and a bias of that size moves X by half of it); Y and Z are
// checked by nothing.
TEST(Spolehlivost, DelkaMerenaDvakrat)
{
    const real s = 2, p = 0.25L;
    const Tmatrix Q = {{1 / (2 * p), 0, 0}, {0, 1 / p, 0}, {0, 0, 1 / p}};
    Tmala t({{1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {p, p, p, p}, {0.6L, -0.6L, 0, 0}, Q);
    t.in.sigma0 = 1;
    t.in.redundance = 1;
    t.in.sigma0Aposteriori = std::sqrt(2 * p * 0.36L);
    Tspolehlivost r;
    ASSERT_TRUE(VypocistSpolehlivost(t.in, 0.001L, 0.80L, 0.1L, r));
    const real d0 = Delta0(0.001L, 0.80L);
    ASSERT_EQ(r.rovnice.size(), 4u);
    for (int k = 0; k < 2; ++k) {
        const TspolehlivostRovnice& e = r.rovnice[k];
        EXPECT_NEAR(static_cast<double>(e.r), 0.5, 1e-15);
        EXPECT_NEAR(static_cast<double>(e.sigmaV), static_cast<double>(s * std::sqrt(0.5L)), 1e-15);
        EXPECT_NEAR(static_cast<double>(e.mdb), static_cast<double>(d0 * s * std::sqrt(2.0L)), 1e-14);
        EXPECT_NEAR(static_cast<double>(e.w), (k == 0 ? 1 : -1) * 0.6 / static_cast<double>(s * std::sqrt(0.5L)),
                    1e-14);
        EXPECT_NEAR(static_cast<double>(e.vnejsiXY), static_cast<double>(e.mdb / 2), 1e-14);
        EXPECT_EQ(e.vnejsiZ, 0);
        EXPECT_EQ(e.kontrola, Tkontrola::ok);
    }
    for (int k = 2; k < 4; ++k) {
        EXPECT_EQ(r.rovnice[k].kontrola, Tkontrola::zadna);
        EXPECT_EQ(r.rovnice[k].mdb, 0);
        EXPECT_EQ(r.rovnice[k].w, 0);
        EXPECT_FALSE(r.rovnice[k].maVnejsi);
    }
    EXPECT_EQ(r.zadna, (std::vector<int32_t>{2, 3}));
    EXPECT_NEAR(static_cast<double>(r.sumaR), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(r.blok[0].minR), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(r.blok[0].maxMdb), static_cast<double>(d0 * s * std::sqrt(2.0L)), 1e-14);
    // global test with one degree of freedom: the statistic is v^T P v / sigma0^2
    ASSERT_TRUE(r.test.platny);
    EXPECT_NEAR(static_cast<double>(r.test.statistika), 2 * 0.25 * 0.36, 1e-15);
    EXPECT_NEAR(static_cast<double>(r.test.dolni), 3.926991331029225e-7, 1e-15);
    EXPECT_NEAR(static_cast<double>(r.test.horni), 12.11566514639718, 1e-9);
    EXPECT_TRUE(r.test.prosel);
}

// A triangle of heights: point 1 fixed at 0, unknown heights of 2 and 3, the three height
// differences 1-2, 2-3, 1-3 with equal weights. By hand: N = [[2, -1], [-1, 2]],
// Q = [[2, 1], [1, 2]] / 3, q = 2/3 for each difference, so r = 1/3 for all three (one
// loop closure shared equally). A bias MDB in 1-2 moves the heights by Q a^T MDB =
// (2/3, 1/3) MDB, in 2-3 by (-1/3, 1/3) MDB, in 1-3 by (1/3, 2/3) MDB.
TEST(Spolehlivost, NivelacniTrojuhelnik)
{
    const Tmatrix Q = {{0, 0, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 0},
                       {0, 0, 2.0L / 3, 0, 0, 1.0L / 3},
                       {0, 0, 0, 0, 0, 0},
                       {0, 0, 0, 0, 0, 0},
                       {0, 0, 1.0L / 3, 0, 0, 2.0L / 3}};
    Tmala t({{0, 0, 1, 0, 0, 0}, {0, 0, -1, 0, 0, 1}, {0, 0, 0, 0, 0, 1}}, {1, 1, 1}, {0.001L, 0.001L, -0.001L}, Q);
    t.in.sigma0 = 0.001L;
    t.in.redundance = 1;
    t.in.sigma0Aposteriori = 0;
    Tspolehlivost r;
    ASSERT_TRUE(VypocistSpolehlivost(t.in, 0.001L, 0.80L, 0.4L, r));
    const real posun[3] = {2.0L / 3, 1.0L / 3, 2.0L / 3};
    for (int k = 0; k < 3; ++k) {
        const auto& e = r.rovnice[k];
        EXPECT_NEAR(static_cast<double>(e.r), 1.0 / 3, 1e-15);
        EXPECT_EQ(e.kontrola, Tkontrola::slaba);
        EXPECT_NEAR(static_cast<double>(e.mdb), static_cast<double>(Delta0(0.001L, 0.8L) * 0.001L * std::sqrt(3.0L)),
                    1e-15);
        EXPECT_NEAR(static_cast<double>(e.vnejsiZ), static_cast<double>(posun[k] * e.mdb), 1e-15);
        EXPECT_EQ(e.vnejsiXY, 0);
    }
    EXPECT_EQ(r.slaba.size(), 3u);
    // a zero a-posteriori deviation lies below the lower bound
    EXPECT_TRUE(r.test.platny);
    EXPECT_FALSE(r.test.prosel);
}

// ---------------------------------------------------------------- generated networks

namespace {

bool Vyrovnat(Tmodel2& m, const TpripravenaSit& s, Tmodel2::Tcesta cesta)
{
    m.volbaCesty = cesta;
    return NacistModel(m, s) && Iterovat(m) && m.Vyhodnoceni();
}

// The adjusted coordinates of the determined points.
std::vector<real> Souradnice(const Tmodel2& m)
{
    std::vector<real> x;
    for (int i = 0; i < m.pocetSouradnicUrcovanych / 3; ++i) {
        const Tbod& b = m.souradnice.bod[i];
        x.insert(x.end(), {b.X, b.Y, b.Z});
    }
    return x;
}

struct TpripadSpol {
    const char* nazev;
    Tmodel2::Tcesta cesta;
    bool bezFixnich;
    int doplnky;
};

}  // namespace

TEST(Spolehlivost, GenerovaneSite)
{
    const TpripadSpol pripady[] = {
        {"dense fixed", Tmodel2::Tcesta::husta, false, 0},
        {"sparse fixed", Tmodel2::Tcesta::ridka, false, 4},
        {"dense free", Tmodel2::Tcesta::husta, true, 4},
        {"sparse free", Tmodel2::Tcesta::ridka, true, 0},
    };
    for (const TpripadSpol& c : pripady) {
        SCOPED_TRACE(c.nazev);
        TparametrySyntetickeSite par;
        par.pocetBodu = 25;
        par.pocetSousedu = 5;
        par.nahodne = true;
        par.semeno = 11;
        par.pocetDoplnku[0] = par.pocetDoplnku[1] = par.pocetDoplnku[2] = c.doplnky;
        TvolbySite v;
        v.bezFixnich = c.bezFixnich;
        TpripravenaSit s;
        ASSERT_TRUE(PripravitSit(s, par, v));
        TnastaveniSpolehlivosti n = s.nastaveni.spolehlivost;
        n.vnejsi = 1;
        Tmodel2 m;
        ASSERT_TRUE(Vyrovnat(m, s, c.cesta));
        ASSERT_EQ(m.jeRidka, c.cesta == Tmodel2::Tcesta::ridka);
        Tspolehlivost r;
        ASSERT_TRUE(VypocistSpolehlivost(m, n, r));
        ASSERT_EQ(static_cast<int>(r.rovnice.size()), m.pocetMereni);
        EXPECT_NEAR(static_cast<double>(r.sumaR), m.pocetNadbytecnych, 1e-9);
        // the equations shared by two threads or done by one: the same numbers
        {
            Tspolehlivost r1, r2;
            m.pocetVlakno = 1;
            ASSERT_TRUE(VypocistSpolehlivost(m, n, r1));
            m.pocetVlakno = 2;
            ASSERT_TRUE(VypocistSpolehlivost(m, n, r2));
            ASSERT_GE(m.pocetMereni, 64);
            for (int k = 0; k < m.pocetMereni; ++k) {
                EXPECT_EQ(r1.rovnice[k].vnejsiXY, r2.rovnice[k].vnejsiXY);
                EXPECT_EQ(r1.rovnice[k].vnejsiZ, r2.rovnice[k].vnejsiZ);
                EXPECT_EQ(r1.rovnice[k].w, r2.rovnice[k].w);
            }
        }
        for (int k = 0; k < m.pocetMereni; ++k) {
            const TspolehlivostRovnice& e = r.rovnice[k];
            ASSERT_GE(e.r, 0);
            ASSERT_LE(e.r, 1);
            if (e.kontrola != Tkontrola::zadna) {
                const real sigma = m.odchylkaJednotkovaAprior / std::sqrt(m.diagonalaVah[k]);
                EXPECT_NEAR(static_cast<double>(e.mdb / (r.delta0 * sigma / std::sqrt(e.r))), 1, 1e-15);
                EXPECT_TRUE(e.maVnejsi);
            }
        }

        // a bias of the size of the MDB in the first distance and in the first direction
        // moves the points by the computed external reliability
        const std::vector<real> x0 = Souradnice(m);
        for (int velicina : {1, 2}) {
            const int blok = velicina == 1 ? 0 : 1;
            const TvektorMereni& vek = velicina == 1 ? m.delka : m.smer;
            const TmerenaVelicina& cil = vek.zaznam[0];
            int zaznam = -1;
            for (int i = 0; i < s.mereni.Pocet() && zaznam < 0; ++i)
                if (s.mereni.zaznam[i].cislo_stn == cil.cislo_stn && s.mereni.zaznam[i].cislo_cil == cil.cislo_cil)
                    zaznam = i;
            ASSERT_GE(zaznam, 0);
            const TspolehlivostRovnice& e = r.rovnice[m.OffsetBloku(blok)];
            ASSERT_EQ(e.kontrola, Tkontrola::ok);
            TpripravenaSit sb = s;
            if (velicina == 1) sb.mereni.zaznam[zaznam].delka += e.mdb;
            else sb.mereni.zaznam[zaznam].smer = NormalizovatUhel(sb.mereni.zaznam[zaznam].smer + e.mdb);
            Tmodel2 mb;
            ASSERT_TRUE(Vyrovnat(mb, sb, c.cesta));
            const std::vector<real> x1 = Souradnice(mb);
            ASSERT_EQ(x0.size(), x1.size());
            real xy = 0, z = 0;
            for (std::size_t i = 0; i + 2 < x0.size(); i += 3) {
                xy = std::max(xy, std::hypot(x1[i] - x0[i], x1[i + 1] - x0[i + 1]));
                z = std::max(z, std::fabs(x1[i + 2] - x0[i + 2]));
            }
            EXPECT_NEAR(static_cast<double>(xy / e.vnejsiXY), 1, 0.01) << "quantity " << velicina;
            if (e.vnejsiZ > 1e-6L) EXPECT_NEAR(static_cast<double>(z / e.vnejsiZ), 1, 0.01) << "quantity " << velicina;
        }
    }
}

// A point observed from one station only (its direction, zenith angle and distance fix it and
// nothing checks them): all three equations get r = 0 and are flagged as unchecked, and the
// redundancy numbers still add up to the redundancy.
TEST(Spolehlivost, VisiciBodNeniKontrolovan)
{
    TparametrySyntetickeSite par;
    par.pocetBodu = 16;
    par.pocetSousedu = 4;
    TvolbySite v;
    TpripravenaSit s;
    ASSERT_TRUE(PripravitSit(s, par, v));
    const Tzaznam prvni = s.mereni.zaznam[0];
    const TsyntetickyBod& stn = s.pravda.at(prvni.cislo_stn);
    const TsyntetickyBod& cil = s.pravda.at(prvni.cislo_cil);
    // the circle orientation of the station from its first (error-free) direction
    const real orientace = std::atan2(cil.Y - stn.Y, cil.X - stn.X) - prvni.smer;
    const real dX = 30, dY = 40, dZ = 2, d = std::sqrt(dX * dX + dY * dY + dZ * dZ);
    Tzaznam z = prvni;
    z.cislo_cil = "9999";
    z.smer = NormalizovatUhel(std::atan2(dY, dX) - orientace);
    z.delka = d;
    z.zenit = std::acos(dZ / d);
    int konec = 0;
    while (konec < s.mereni.Pocet() && s.mereni.zaznam[konec].cislo_stn == prvni.cislo_stn) ++konec;
    s.mereni.zaznam.insert(s.mereni.zaznam.begin() + konec, z);
    Tbod b;
    b.cislo = "9999";
    b.JePlny = true;
    b.X = stn.X + dX + 0.01L;
    b.Y = stn.Y + dY - 0.01L;
    b.Z = stn.Z + dZ;
    s.priblizne.PridejBod(b);
    Tmodel2 m;
    ASSERT_TRUE(Vyrovnat(m, s, Tmodel2::Tcesta::husta));
    Tspolehlivost r;
    ASSERT_TRUE(VypocistSpolehlivost(m, s.nastaveni.spolehlivost, r));
    EXPECT_NEAR(static_cast<double>(r.sumaR), m.pocetNadbytecnych, 1e-9);
    int visici = 0;
    for (int k = 0; k < m.pocetMereni; ++k) {
        int blok, slozka;
        int32_t i;
        ASSERT_TRUE(PolohaRovnice(r.blok[0].pocet >= 0 ? std::array<int32_t, 7>{m.pocetDelka, m.pocetSmer,
                                                        m.pocetZenit, 0, 0, 0, 0}.data() : nullptr,
                                  k, blok, i, slozka));
        const TvektorMereni& vek = blok == 0 ? m.delka : blok == 1 ? m.smer : m.zenit;
        const bool naVisici = vek.zaznam[i].cislo_cil == "9999";
        if (naVisici) {
            ++visici;
            EXPECT_EQ(r.rovnice[k].kontrola, Tkontrola::zadna) << "block " << blok;
            EXPECT_LT(r.rovnice[k].r, 1e-9);
        } else {
            EXPECT_NE(r.rovnice[k].kontrola, Tkontrola::zadna) << "block " << blok << " record " << i;
        }
    }
    EXPECT_EQ(visici, 3);
    EXPECT_EQ(r.zadna.size(), 3u);
}

// ---------------------------------------------------------------- braced quadrilateral

namespace {

// Inverse of a small symmetric positive-definite matrix by Gauss-Jordan elimination.
std::vector<std::vector<real>> Inverze(std::vector<std::vector<real>> a)
{
    const std::size_t n = a.size();
    std::vector<std::vector<real>> x(n, std::vector<real>(n, 0));
    for (std::size_t i = 0; i < n; ++i) x[i][i] = 1;
    for (std::size_t k = 0; k < n; ++k) {
        const real p = a[k][k];
        for (std::size_t j = 0; j < n; ++j) a[k][j] /= p, x[k][j] /= p;
        for (std::size_t i = 0; i < n; ++i) {
            if (i == k) continue;
            const real f = a[i][k];
            for (std::size_t j = 0; j < n; ++j) a[i][j] -= f * a[k][j], x[i][j] -= f * x[k][j];
        }
    }
    return x;
}

}  // namespace

// Four points at one height, A and B fixed, C and D free; all six distances between them are
// measured (the one between the fixed points drops out), each free height by one height
// difference from A. The horizontal problem has 5 distances for the 4 plane unknowns of C and
// D (redundancy 1, shared by the distances in proportion to their geometry); each height
// difference is the only observation of its height (r = 0, unchecked). The redundancy numbers,
// the deviations of the residuals, the MDB and the shift of C or D caused by it are derived
// here from the test's own Jacobian of the five distances and compared with the engine's.
TEST(Spolehlivost, ZajistenyCtyruhelnik)
{
    struct TbodQ {
        const char* cislo;
        real x, y;
        bool fixni;
    };
    const real Z = 250;
    const TbodQ body[4] = {{"A", 0, 0, true}, {"B", 120, 0, true}, {"C", 95, 88, false}, {"D", -7, 103, false}};
    const real sigD = 0.002L, sigH = 0.001L;
    // unknowns of the test: C.x, C.y, D.x, D.y (index 2 * (point - 2) + axis)
    auto neznama = [](int bod, int osa) { return bod < 2 ? -1 : 2 * (bod - 2) + osa; };

    Tnastaveni n;
    n.Default();
    n.pocetVlaknaVse = 1;
    n.spolehlivost.vnejsi = 1;
    Tsouradnice priblizne, fixni;
    for (int i = 0; i < 4; ++i) {
        Tbod b;
        b.cislo = body[i].cislo;
        b.JePlny = true;
        b.X = body[i].x + (body[i].fixni ? 0 : 0.03L * (i == 2 ? 1 : -1));
        b.Y = body[i].y + (body[i].fixni ? 0 : -0.02L);
        b.Z = Z + (body[i].fixni ? 0 : 0.01L);
        b.JeFixni = body[i].fixni;
        (body[i].fixni ? fixni : priblizne).PridejBod(b);
    }
    // the model's point list: the approximate points, then the fixed ones
    auto poradiVModelu = [](int bod) { return bod >= 2 ? bod - 2 : bod + 2; };
    TdoplnkoveMereni doplnek;
    std::vector<std::pair<int, int>> dvojice;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            Tzaznam z;
            z.poradi = 1;
            z.cislo_stn = body[i].cislo;
            z.cislo_cil = body[j].cislo;
            z.iStn = poradiVModelu(i);
            z.iCil = poradiVModelu(j);
            z.delka = std::hypot(body[j].x - body[i].x, body[j].y - body[i].y);
            z.sig_delka = sigD;
            doplnek.Seznam(doplnekDelka).PridejZaznam(z);
            if (!(body[i].fixni && body[j].fixni)) dvojice.push_back({i, j});
        }
    for (int j : {2, 3}) {
        Tzaznam z;
        z.poradi = 1;
        z.cislo_stn = "A";
        z.cislo_cil = body[j].cislo;
        z.iStn = poradiVModelu(0);
        z.iCil = poradiVModelu(j);
        z.delka = 0;
        z.sig_delka = sigH;
        doplnek.Seznam(doplnekPrevyseni).PridejZaznam(z);
    }
    Tmereni mereni;
    Tvahy vahy;
    vahy.Prazdny();
    Tmodel2 m;
    ASSERT_TRUE(m.Nacist(mereni, priblizne, n, doplnek, vahy, fixni));
    ASSERT_TRUE(Iterovat(m));
    ASSERT_TRUE(m.Vyhodnoceni());
    ASSERT_EQ(m.pocetNadbytecnych, 1);
    Tspolehlivost r;
    ASSERT_TRUE(VypocistSpolehlivost(m, n.spolehlivost, r));
    ASSERT_EQ(r.blok[3].pocet, 5);
    ASSERT_EQ(r.blok[5].pocet, 2);

    // the test's own least squares: A (5 x 4), P = 1 / sigma^2, Q = (A^T P A)^-1
    std::vector<std::vector<real>> A;
    for (const auto& [i, j] : dvojice) {
        std::vector<real> radek(4, 0);
        const real dx = body[j].x - body[i].x, dy = body[j].y - body[i].y, d = std::hypot(dx, dy);
        for (int osa = 0; osa < 2; ++osa) {
            const real c = (osa == 0 ? dx : dy) / d;
            if (neznama(j, osa) >= 0) radek[neznama(j, osa)] += c;
            if (neznama(i, osa) >= 0) radek[neznama(i, osa)] -= c;
        }
        A.push_back(radek);
    }
    const real p = 1 / (sigD * sigD);
    std::vector<std::vector<real>> N(4, std::vector<real>(4, 0));
    for (const auto& a : A)
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) N[x][y] += p * a[x] * a[y];
    const auto Q = Inverze(N);
    const real d0 = Delta0(n.spolehlivost.alfa0, n.spolehlivost.beta0);
    real soucet = 0;
    for (std::size_t k = 0; k < dvojice.size(); ++k) {
        real q = 0;
        std::vector<real> Qa(4, 0);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                q += A[k][x] * Q[x][y] * A[k][y];
                Qa[x] += Q[x][y] * A[k][y];
            }
        const real rk = 1 - p * q;
        soucet += rk;
        // the engine's equation of this pair
        const std::string stn = body[dvojice[k].first].cislo, cil = body[dvojice[k].second].cislo;
        int e = -1;
        for (int i = 0; i < m.doplnek.delka.Pocet(); ++i)
            if (m.doplnek.delka.zaznam[i].cislo_stn == stn && m.doplnek.delka.zaznam[i].cislo_cil == cil) e = i;
        ASSERT_GE(e, 0) << stn << "-" << cil;
        const TspolehlivostRovnice& x = r.rovnice[r.blok[0].pocet + r.blok[1].pocet + r.blok[2].pocet + e];
        // the engine linearises at the adjusted points, which meet the truth to the iteration
        // limit: agreement to 1e-7 of the values
        EXPECT_NEAR(static_cast<double>(x.r), static_cast<double>(rk), 1e-7) << stn << "-" << cil;
        EXPECT_NEAR(static_cast<double>(x.sigmaV / (sigD * std::sqrt(rk))), 1, 1e-7) << stn << "-" << cil;
        const real mdb = d0 * sigD / std::sqrt(rk);
        EXPECT_NEAR(static_cast<double>(x.mdb / mdb), 1, 1e-7) << stn << "-" << cil;
        // a bias of one MDB moves C and D by Q a^T p MDB; the larger horizontal move counts
        const real posun = std::max(std::hypot(Qa[0], Qa[1]), std::hypot(Qa[2], Qa[3])) * p * mdb;
        ASSERT_TRUE(x.maVnejsi);
        EXPECT_NEAR(static_cast<double>(x.vnejsiXY / posun), 1, 1e-6) << stn << "-" << cil;
        EXPECT_NEAR(static_cast<double>(x.vnejsiZ), 0, 1e-9);
        EXPECT_NE(x.kontrola, Tkontrola::zadna);
    }
    // the single redundancy is shared by the distances alone
    EXPECT_NEAR(static_cast<double>(soucet), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(r.sumaR), 1, 1e-9);
    EXPECT_NEAR(static_cast<double>(r.blok[3].sumaR), 1, 1e-9);
    for (int k = 0; k < 2; ++k) {
        const TspolehlivostRovnice& h = r.rovnice[r.rovnice.size() - 2 + k];
        EXPECT_LT(h.r, 1e-9);
        EXPECT_EQ(h.kontrola, Tkontrola::zadna);
    }
    EXPECT_EQ(r.zadna.size(), 2u);
}

// The largest horizontal shift is the largest hypot(dX, dY) of all points times |p MDB|,
// exactly, however close the points come to each other and at the ends of the number range:
// near-ties that differ in the last digits, a tie of (3, 4) with (4, 3) and (5, 0), shifts so
// small that their squares underflow, and so large that their squares overflow (hypot itself
// does not). The shifts come from a solve that returns them as they are.
TEST(Spolehlivost, NejvetsiVodorovnyPosun)
{
    const real jedna = 1;
    const real d = std::nextafter(jedna, real(2)) - 1;  // one unit in the last place of 1
    const std::vector<std::vector<real>> pripady = {
        {1, 2, 9, 2, 1, 8, 1.5L, 1.5L, 7},
        {3, 4, 0, 4, 3, 0, 5, 0, 0},
        {3, 4, 0, 3 + d, 4 - d, 0, 3 - 2 * d, 4 + d, 0, 5 * (1 - d), 0, 0},
        {0.6L, 0.8L, 0, 0.8L + 1e-17L, 0.6L - 1e-17L, 0, 1 - 1e-15L, 0, 0},
        {1e-2470L, 2e-2470L, 0, 2e-2470L, 1e-2470L, 0, 3e-2470L, 0, 0},
        {1e-2470L, 0, 0, 0, 0, 0, 0, 0, 0},
        {1e2470L, 1e2470L, 0, 1.5e2470L, 0, 0, 0, 1.4e2470L, 1},
        {-7, 0, 0, 0, -7, 0, 4.9497474683058L, -4.9497474683058L, 0},
    };
    for (std::size_t c = 0; c < pripady.size(); ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        const Tvector posun(pripady[c].begin(), pripady[c].end());
        const int u = static_cast<int>(posun.size());
        Tmatrix Q(u, Tvector(u, 0));
        for (int i = 0; i < u; ++i) Q[i][i] = 1;
        Q[0][0] = 0.5L;  // X of the first point measured twice: r = 1/2 for both
        std::vector<std::vector<real>> A(2, std::vector<real>(u, 0));
        A[0][0] = A[1][0] = 1;
        Tmala t(A, {1, 1}, {0.1L, -0.1L}, Q);
        t.in.resit = [&posun](const TindexVector&, const Tvector&, Tvector& x) {
            x = posun;
            return true;
        };
        Tspolehlivost r;
        ASSERT_TRUE(VypocistSpolehlivost(t.in, 0.001L, 0.80L, 0.1L, r));
        for (const TspolehlivostRovnice& e : r.rovnice) {
            ASSERT_TRUE(e.maVnejsi);
            const real s = std::fabs(e.mdb);  // p = 1
            real xy = 0, z = 0;
            for (int i = 0; i + 2 < u; i += 3) {
                xy = std::max(xy, std::hypot(posun[i], posun[i + 1]) * s);
                z = std::max(z, std::fabs(posun[i + 2] * s));
            }
            EXPECT_EQ(e.vnejsiXY, xy);
            EXPECT_EQ(e.vnejsiZ, z);
        }
    }
}
