// Worker threads: the same results for any number of workers, faults reported as
// failures without hanging, the waiting hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <chrono>
#include <cmath>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/Matice.h"
#include "engine/Vlakna.h"

namespace {

// Design matrix of a 3-D network of P points on a grid, every point a station
// observing its nearest neighbours: a block of slope distances, then directions
// (with the station's orientation unknown), then zenith angles, in station order.
// Unknowns: X, Y, Z of every point, then one orientation per station.
struct Tsit {
    Tsparse A;
    Tvector p, l;
    int32_t u = 0, m = 0;
};

Tsit Sit(int32_t P, int32_t sousedu, unsigned seed)
{
    Tsit s;
    s.u = 4 * P;
    SparsePocetRadku(s.A, s.u);
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> r(-1, 1);
    const int32_t sirka = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(P))));
    const int32_t posuny[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {2, 0}, {0, 2}};
    for (int32_t typ = 0; typ < 3; ++typ)
        for (int32_t st = 0; st < P; ++st)
            for (int32_t n = 0; n < sousedu; ++n) {
                const int32_t cil = ((st / sirka + posuny[n % 10][1]) * sirka + st % sirka + posuny[n % 10][0] + P) % P;
                if (cil == st) continue;
                const int32_t k = s.m++;
                const int32_t a = std::min(st, cil), b = std::max(st, cil);
                const int32_t souradnic = typ == 1 ? 2 : 3;
                for (int32_t bod : {a, b})
                    for (int32_t c = 0; c < souradnic; ++c)
                        SparsePridat(s.A, 3 * bod + c, k, static_cast<real>(r(g)));
                if (typ == 1) SparsePridat(s.A, 3 * P + st, k, -1);
            }
    for (int32_t k = 0; k < s.m; ++k) {
        s.p.push_back(static_cast<real>(0.5 + (r(g) + 1)));
        s.l.push_back(static_cast<real>(r(g) * 1e-3));
    }
    return s;
}

Tmatrix NahodnaSPD(int32_t n, unsigned seed)
{
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> r(-1, 1);
    Tmatrix M;
    NulovaMatice(M, n, n);
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < i; ++j) M[i][j] = M[j][i] = static_cast<real>(r(g));
        M[i][i] = n;   // diagonally dominant
    }
    return M;
}

} // namespace

TEST(Vlakna, NormalEquationsAreBitwiseIdenticalForAnyNumberOfWorkers)
{
    const Tsit s = Sit(60, 8, 1);
    ASSERT_GT(s.m, 1000);
    Tmatrix N1;
    Tvector y1;
    for (int32_t pocet : {1, 2, 8}) {
        int32_t t = pocet;
        TindexVector hranice;
        RozdelitTrojuhelnik(hranice, s.u, t);
        ASSERT_EQ(t, pocet);
        // The normal matrix carries the condition border; the workers fill only u x u.
        Tmatrix N;
        NulovaMatice(N, s.u + 2, s.u + 2);
        Tvector y(s.u + 2, 0);
        ASSERT_TRUE(VlaknaNaplnitATPA_ATPL(N, y, s.A, s.p, s.l, s.u, hranice));
        Tmatrix Nn;
        NulovaMatice(Nn, s.u, s.u);
        ASSERT_TRUE(VlaknaNaplnitATPA(Nn, s.A, s.p, s.u, hranice));
        if (pocet == 1) {
            N1 = N;
            y1 = y;
            // Against the plain products of the kit on one thread.
            Tmatrix R;
            NulovaMatice(R, s.u + 2, s.u + 2);
            Tvector ry(s.u + 2, 0);
            ASSERT_TRUE(SoucinATPA(R, s.A, s.p, 0, s.u - 1, s.u));
            ASSERT_TRUE(SoucinATPL(ry, s.p, s.l, s.A, 0, s.u - 1));
            EXPECT_TRUE(R == N);
            EXPECT_TRUE(ry == y);
        } else {
            EXPECT_TRUE(N == N1) << pocet << " workers";
            EXPECT_TRUE(y == y1) << pocet << " workers";
        }
        for (int32_t i = 0; i < s.u; ++i)
            for (int32_t j = 0; j < s.u; ++j) ASSERT_EQ(Nn[i][j], N[i][j]);
    }
}

TEST(Vlakna, InversesAndPseudoInverseAreBitwiseIdenticalForAnyNumberOfWorkers)
{
    const int32_t n = 120;
    const Tmatrix N = NahodnaSPD(n, 5);

    // Cholesky inverse with the triangular split.
    Tmatrix F = N;
    Tvector p;
    ASSERT_TRUE(RozkladCholesky(F, p, n));
    ASSERT_TRUE(InverzeFaktoru(F, p, n));
    Tmatrix Q1 = F;
    ASSERT_TRUE(SoucinInverze(Q1, n, 0, n - 1));   // one caller, in place

    // LU factors of a bordered matrix (one condition row) for the column split.
    Tmatrix B;
    NulovaMatice(B, n + 1, n + 1);
    KopirovatBlok(B, N, n);
    for (int32_t i = 0; i < n; ++i) B[i][n] = B[n][i] = 1;
    TindexVector idx;
    ASSERT_TRUE(RozkladLU(B, n + 1, idx));

    // SVD of N for the pseudo-inverse rows.
    Tmatrix U = N, V;
    Tvector w;
    ASSERT_TRUE(RozkladSVD(U, w, V));
    ASSERT_TRUE(PrahSVD(w, n));
    Tvector b(n);
    for (int32_t i = 0; i < n; ++i) b[i] = 1 + i % 3;

    Tmatrix R1, C1;
    Tvector dx1;
    for (int32_t pocet : {1, 2, 8}) {
        int32_t t = pocet;
        TindexVector troj, rovn;
        RozdelitTrojuhelnik(troj, n, t);
        t = pocet;
        RozdelitRovnomerne(rovn, n, t);

        Tmatrix Q = F;
        ASSERT_TRUE(VlaknaSoucinInverze(Q, n, troj));
        EXPECT_TRUE(Q == Q1) << pocet << " workers";

        Tmatrix R;
        NulovaMatice(R, n, n);
        ASSERT_TRUE(VlaknaInverzeLU(R, B, idx, 1, n + 1, rovn));

        Tmatrix C;
        NulovaMatice(C, n, n);
        Tvector dx(n, 0);
        ASSERT_TRUE(VlaknaSoucinSVD(C, V, U, w, n, rovn, true, dx, b));

        if (pocet == 1) {
            R1 = R;
            C1 = C;
            dx1 = dx;
        } else {
            EXPECT_TRUE(R == R1) << pocet << " workers";
            EXPECT_TRUE(C == C1) << pocet << " workers";
            EXPECT_TRUE(dx == dx1) << pocet << " workers";
        }
    }
    // And they are inverses: N Q = I, N C = I (N is regular).
    for (int32_t i = 0; i < n; i += 7)
        for (int32_t j = 0; j < n; j += 5) {
            real sq = 0, sc = 0;
            for (int32_t k = 0; k < n; ++k) {
                sq += N[i][k] * Q1[k][j];
                sc += N[i][k] * C1[k][j];
            }
            EXPECT_NEAR(static_cast<double>(sq), i == j ? 1.0 : 0.0, 1e-16);
            EXPECT_NEAR(static_cast<double>(sc), i == j ? 1.0 : 0.0, 1e-16);
        }
}

TEST(Vlakna, ParallelLDLTAndCholeskyAreBitwiseIdentical)
{
    const int32_t n = 420;   // several panels, rows enough to share among threads
    const Tmatrix N = NahodnaSPD(n, 9);
    Tvector x(n);
    for (int32_t i = 0; i < n; ++i) x[i] = std::sin(static_cast<real>(i));
    Tvector b(n, 0);
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) b[i] += N[i][j] * x[j];

    Tmatrix L1;
    Tvector d1;
    for (int32_t pocet : {1, 2, 8}) {
        Tmatrix L = N;
        Tvector d;
        ASSERT_TRUE(RozkladLDLT(L, d, n, pocet));
        if (pocet == 1) {
            L1 = L;
            d1 = d;
            Tvector y;
            ASSERT_TRUE(ResitLDLT(y, L, d, n, b));
            for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(static_cast<double>(y[i]), static_cast<double>(x[i]), 1e-17);
        } else {
            EXPECT_TRUE(L == L1) << pocet << " workers";
            EXPECT_TRUE(d == d1) << pocet << " workers";
        }
    }
    // The Cholesky factor and its inverse, shared the same way.
    Tmatrix F1;
    Tvector p1;
    for (int32_t pocet : {1, 2, 8}) {
        Tmatrix F = N;
        Tvector p;
        ASSERT_TRUE(RozkladCholesky(F, p, n, pocet));
        Tmatrix G = F;
        ASSERT_TRUE(InverzeFaktoru(G, p, n, pocet));
        if (pocet == 1) {
            F1 = G;
            p1 = p;
            // L^-T L^-1 of it is the inverse of N.
            ASSERT_TRUE(SoucinInverze(G, n, 0, n - 1));
            for (int32_t i = 0; i < n; i += 11) {
                real s = 0;
                for (int32_t k = 0; k < n; ++k) s += N[i][k] * G[k][i];
                EXPECT_NEAR(static_cast<double>(s), 1.0, 1e-16);
            }
        } else {
            EXPECT_TRUE(G == F1) << pocet << " workers";
            EXPECT_TRUE(p == p1) << pocet << " workers";
        }
    }

    // A zero pivot deep inside (unknown 300 takes part in nothing) fails with
    // workers too.
    Tmatrix S = N;
    for (int32_t j = 0; j < n; ++j) S[300][j] = S[j][300] = 0;
    Tvector d;
    EXPECT_FALSE(RozkladLDLT(S, d, n, 2));
    EXPECT_FALSE(RozkladCholesky(S, d, n, 2));
    // A tiny element right of a panel, met by a worker, is ordinary fill-in: the
    // decomposition goes on and the workers agree with the single thread.
    Tmatrix T = N;
    T[400][10] = T[10][400] = 5e-11L;
    for (int32_t k = 0; k < 10; ++k) T[400][k] = T[k][400] = 0;
    Tmatrix T1 = T;
    Tvector d1c;
    EXPECT_TRUE(RozkladCholesky(T, d, n, 2));
    EXPECT_TRUE(RozkladCholesky(T1, d1c, n, 1));
    EXPECT_TRUE(T == T1 && d == d1c);
}

TEST(Vlakna, MoreWorkersThanRowsAreReducedToTheRows)
{
    // Eight workers asked for, five rows: the split keeps five blocks; the
    // triangular rule gives the last row to the fourth block and leaves the fifth
    // empty, which completes without a thread.
    int32_t t = 8;
    TindexVector hranice;
    RozdelitTrojuhelnik(hranice, 5, t);
    EXPECT_EQ(t, 5);
    EXPECT_EQ(hranice, (TindexVector{0, 1, 2, 3, 5, 5}));
    std::mutex z;
    std::vector<std::pair<int32_t, int32_t>> bloky;
    std::vector<std::thread::id> vlakna;
    ASSERT_TRUE(SpustitVlakna(hranice, [&](int32_t od, int32_t po) {
        std::lock_guard<std::mutex> g(z);
        bloky.emplace_back(od, po);
        vlakna.push_back(std::this_thread::get_id());
        return true;
    }));
    std::sort(bloky.begin(), bloky.end());
    EXPECT_EQ(bloky, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 1}, {2, 2}, {3, 4}}));
    for (const auto& id : vlakna) EXPECT_NE(id, std::this_thread::get_id());
    t = 8;
    RozdelitRovnomerne(hranice, 5, t);
    EXPECT_EQ(hranice, (TindexVector{0, 1, 2, 3, 4, 5}));
}

TEST(Vlakna, EmptyBlocksComplete)
{
    std::atomic<int> volani{0};
    EXPECT_TRUE(SpustitVlakna(TindexVector{0, 0, 3, 3}, [&](int32_t od, int32_t po) {
        ++volani;
        return od == 0 && po == 2;
    }));
    EXPECT_EQ(volani.load(), 1);
    EXPECT_TRUE(SpustitVlakna(TindexVector{0}, [](int32_t, int32_t) { return false; }));
    // Overlapping blocks are refused before anything runs.
    volani = 0;
    EXPECT_FALSE(SpustitVlakna(TindexVector{0, 5, 3, 8}, [&](int32_t, int32_t) {
        ++volani;
        return true;
    }));
    EXPECT_EQ(volani.load(), 0);
}

// Divides by zero on purpose: the worker must report the floating-point fault it raises, so
// the sanitizer build lets this one division through.
__attribute__((no_sanitize("float-divide-by-zero"))) real DelitNulou(volatile real& nula)
{
    return 1 / nula;
}

TEST(Vlakna, FaultInsideAWorkerIsAFailureWithoutHanging)
{
    TindexVector hranice{0, 10, 20, 30, 40};
    std::atomic<int> dokonceno{0};
    struct Tpripad {
        const char* nazev;
        std::function<bool()> chyba;
    };
    volatile real nula = 0;
    const Tpripad pripady[] = {
        {"exception", [] () -> bool { throw std::runtime_error("worker"); }},
        {"false", [] { return false; }},
        {"division by zero", [&] { volatile real x = DelitNulou(nula); (void)x; return true; }},
        {"square root of a negative number", [&] { volatile real x = std::sqrt(nula - 1); (void)x; return true; }},
        {"overflow", [&] { volatile real x = std::numeric_limits<real>::max() * (2 + nula); (void)x; return true; }},
    };
    for (const Tpripad& c : pripady) {
        dokonceno = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = SpustitVlakna(hranice, [&](int32_t od, int32_t) {
            if (od == 20) return c.chyba();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++dokonceno;
            return true;
        });
        EXPECT_FALSE(ok) << c.nazev;
        // Every other worker ran to its end before the step returned.
        EXPECT_EQ(dokonceno.load(), 3) << c.nazev;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.nazev;
    }
    // A fault inside a kit product run by the workers: weights that overflow.
    const Tsit s = Sit(20, 8, 3);
    Tsparse A = s.A;
    Tvector p = s.p;
    A.data[0][0] = 4;
    p[A.index[0][0]] = std::numeric_limits<real>::max();
    int32_t t = 2;
    TindexVector troj;
    RozdelitTrojuhelnik(troj, s.u, t);
    Tmatrix N;
    NulovaMatice(N, s.u, s.u);
    Tvector y(s.u, 0);
    EXPECT_FALSE(VlaknaNaplnitATPA_ATPL(N, y, A, p, s.l, s.u, troj));
    for (const auto& r : N)
        for (real x : r) ASSERT_TRUE(std::isfinite(x));
}

TEST(Vlakna, WaitingThreadCallsTheHookAndPassesItsExceptionOnAfterJoining)
{
    TindexVector hranice{0, 1, 2};
    std::atomic<int> hotovo{0};
    int volani = 0;
    ASSERT_TRUE(SpustitVlakna(
        hranice,
        [&](int32_t, int32_t) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ++hotovo;
            return true;
        },
        [&] { ++volani; }));
    EXPECT_GE(volani, 2);   // about every 10 ms while the workers sleep 100 ms
    EXPECT_EQ(hotovo.load(), 2);

    hotovo = 0;
    EXPECT_THROW(
        {
            (void)SpustitVlakna(
                hranice,
                [&](int32_t, int32_t) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    ++hotovo;
                    return true;
                },
                [] { throw std::runtime_error("window closed"); });
        },
        std::runtime_error);
    EXPECT_EQ(hotovo.load(), 2);   // both workers had finished before the exception left
}
