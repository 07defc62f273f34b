// Speed of the matrix kit on the sizes of real networks, with 1 and 2 workers.
// Wall-clock time (the workers' time counts).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/Matice.h"
#include "engine/Vlakna.h"

namespace {

// Design matrix of a 3-D network: P points on a grid, every point a station with
// 8 slope distances, 8 directions and 8 zenith angles to its neighbours; blocks of
// distances, directions and zenith angles in station order. Unknowns: X, Y, Z of
// every point and one orientation per station, u = 4P.
struct Tsit {
    Tsparse A;
    Tvector p, l;
    int32_t u = 0, m = 0;
};

Tsit Sit(int32_t u)
{
    const int32_t P = u / 4;
    Tsit s;
    s.u = 4 * P;
    SparsePocetRadku(s.A, s.u);
    std::mt19937 g(1);
    std::uniform_real_distribution<double> r(-1, 1);
    const int32_t sirka = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(P))));
    const int32_t posuny[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    for (int32_t typ = 0; typ < 3; ++typ)
        for (int32_t st = 0; st < P; ++st)
            for (const auto& d : posuny) {
                const int32_t cil = ((st / sirka + d[1]) * sirka + st % sirka + d[0] + P) % P;
                if (cil == st) continue;
                const int32_t k = s.m++;
                const int32_t souradnic = typ == 1 ? 2 : 3;
                for (int32_t bod : {std::min(st, cil), std::max(st, cil)})
                    for (int32_t c = 0; c < souradnic; ++c)
                        SparsePridat(s.A, 3 * bod + c, k, static_cast<real>(r(g)));
                if (typ == 1) SparsePridat(s.A, 3 * P + st, k, -1);
            }
    for (int32_t k = 0; k < s.m; ++k) {
        s.p.push_back(static_cast<real>(1.5 + r(g)));
        s.l.push_back(static_cast<real>(r(g) * 1e-3));
    }
    return s;
}

// Symmetric, diagonally dominant, hence positive definite.
Tmatrix Normalni(int32_t n)
{
    std::mt19937 g(2);
    std::uniform_real_distribution<double> r(-1, 1);
    Tmatrix M;
    NulovaMatice(M, n, n);
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < i; ++j) M[i][j] = M[j][i] = static_cast<real>(r(g));
        M[i][i] = n;
    }
    return M;
}

void BM_SoucinATPA_ATPL(benchmark::State& state)
{
    const Tsit s = Sit(static_cast<int32_t>(state.range(0)));
    int32_t t = static_cast<int32_t>(state.range(1));
    TindexVector hranice;
    RozdelitTrojuhelnik(hranice, s.u, t);
    Tmatrix N;
    NulovaMatice(N, s.u, s.u);
    Tvector y(s.u, 0);
    for (auto _ : state) {
        if (!VlaknaNaplnitATPA_ATPL(N, y, s.A, s.p, s.l, s.u, hranice)) state.SkipWithError("assembly failed");
        benchmark::DoNotOptimize(N.data());
    }
    state.counters["observations"] = s.m;
}
BENCHMARK(BM_SoucinATPA_ATPL)
    ->ArgsProduct({{600, 3000}, {1, 2}})
    ->ArgNames({"u", "workers"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LDLT(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    const int32_t t = static_cast<int32_t>(state.range(1));
    const Tmatrix N = Normalni(n);
    Tvector b(n, 1), d, x;
    for (auto _ : state) {
        state.PauseTiming();
        Tmatrix M = N;
        state.ResumeTiming();
        if (!RozkladLDLT(M, d, n, t) || !ResitLDLT(x, M, d, n, b)) state.SkipWithError("LDLT failed");
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_LDLT)
    ->ArgsProduct({{300, 1000, 3000}, {1, 2}})
    ->ArgNames({"n", "workers"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The fixed-datum covariance: Cholesky factor, its inverse, and the product
// L^-T L^-1, each shared by the workers.
void BM_InverzeCholesky(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    int32_t t = static_cast<int32_t>(state.range(1));
    const int32_t pocet = t;
    const Tmatrix N = Normalni(n);
    TindexVector hranice;
    RozdelitTrojuhelnik(hranice, n, t);
    Tvector p;
    for (auto _ : state) {
        state.PauseTiming();
        Tmatrix M = N;
        state.ResumeTiming();
        if (!RozkladCholesky(M, p, n, pocet) || !InverzeFaktoru(M, p, n, pocet) ||
            !VlaknaSoucinInverze(M, n, hranice))
            state.SkipWithError("Cholesky inverse failed");
        benchmark::DoNotOptimize(M.data());
    }
}
BENCHMARK(BM_InverzeCholesky)
    ->ArgsProduct({{1000}, {1, 2}})
    ->ArgNames({"n", "workers"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The SVD solve: decomposition, threshold, and the pseudo-inverse rows with the
// solution shared by the workers.
void BM_SVD(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    int32_t t = static_cast<int32_t>(state.range(1));
    const Tmatrix N = Normalni(n);
    TindexVector hranice;
    RozdelitRovnomerne(hranice, n, t);
    Tvector w, b(n, 1), dx(n, 0);
    Tmatrix V, C;
    NulovaMatice(C, n, n);
    for (auto _ : state) {
        state.PauseTiming();
        Tmatrix U = N;
        state.ResumeTiming();
        if (!RozkladSVD(U, w, V) || !PrahSVD(w, n) || !VlaknaSoucinSVD(C, V, U, w, n, hranice, true, dx, b))
            state.SkipWithError("SVD failed");
        benchmark::DoNotOptimize(C.data());
    }
}
BENCHMARK(BM_SVD)
    ->ArgsProduct({{300}, {1, 2}})
    ->ArgNames({"n", "workers"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
