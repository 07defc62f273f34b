// Opening a result table over a large adjustment: 100,000 adjusted observations and 10,000
// points. A window builds the list description, then draws one screen of rows (40); sorting
// reads every row once.
#include <benchmark/benchmark.h>

#include "foundation/Nastaveni.h"
#include "observations/VektorMereni.h"
#include "points/Souradnice.h"
#include "shell/SeznamyVysledku.h"

namespace {

// Twenty records share a station; targets scatter through (i * 7919) % 10000, e.g. i = 3 gives
// 8757; oprava runs from -0.0018 to 0.0018 and normOprava from -1.54 to 1.54.
TvektorMereni Vektor(int n)
{
    TvektorMereni v(n);
    for (int i = 0; i < n; ++i) {
        TmerenaVelicina& z = v.zaznam[static_cast<size_t>(i)];
        z.jePlny = true;
        z.poradi = i / 20 + 1;
        z.cislo_stn = std::to_string(1000 + i / 20);
        z.cislo_cil = std::to_string(5000 + (i * 7919) % 10000);
        z.hodnota = 100 + (i % 997) * 0.37L;
        z.mezniOprava = z.hodnota + 0.001L;
        z.oprava = ((i % 13) - 6) * 0.0003L;
        z.normOprava = ((i % 29) - 14) * 0.11L;
        z.odchylkaOprava = 0.0008L;
    }
    return v;
}

void BM_OtevritVyrovnanaMereni(benchmark::State& s)
{
    TvektorMereni v = Vektor(static_cast<int>(s.range(0)));
    Tnastaveni n;
    n.Default();
    for (auto _ : s) {
        // The whole list description is built in every iteration; then only 40 rows of every
        // column are rendered, and the summed text length keeps that work from being optimised
        // away.
        TdruhSeznamu d = SeznamVyrovnanychMereni({&v, false, v.Pocet()}, 1.2L, true);
        std::size_t delka = 0;
        for (int r = 0; r < 40; ++r)
            for (const auto& c : d.sloupce) delka += c.text(r, n).size();
        benchmark::DoNotOptimize(delka);
    }
}
BENCHMARK(BM_OtevritVyrovnanaMereni)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_SeraditVyrovnanaMereni(benchmark::State& s)
{
    TvektorMereni v = Vektor(static_cast<int>(s.range(0)));
    Tnastaveni n;
    n.Default();
    // Built once outside the loop, so only the ordering by column s.range(1) (6 or 2) is timed.
    const TdruhSeznamu d = SeznamVyrovnanychMereni({&v, false, v.Pocet()}, 1.2L, true);
    for (auto _ : s) {
        auto poradi = PoradiDleSloupce(d, static_cast<int>(s.range(1)), false, n);
        benchmark::DoNotOptimize(poradi.data());
    }
}
BENCHMARK(BM_SeraditVyrovnanaMereni)->Args({100000, 6})->Args({100000, 2})->Unit(benchmark::kMillisecond);

void BM_OtevritElipsoidy(benchmark::State& s)
{
    Tsouradnice body;
    const int n = static_cast<int>(s.range(0));
    // Only JePlny, the number and a_delka are set; every other field keeps its default.
    body.bod.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        body.bod[static_cast<size_t>(i)].JePlny = true;
        body.bod[static_cast<size_t>(i)].cislo = std::to_string(i + 1);
        body.bod[static_cast<size_t>(i)].elipsoid.a_delka = 0.001L;
    }
    Tnastaveni nast;
    nast.Default();
    for (auto _ : s) {
        // The list is built over all n points, then one screen of 40 rows is rendered.
        TdruhSeznamu d = SeznamElipsoidu(body, n, 1.0L);
        std::size_t delka = 0;
        for (int r = 0; r < 40; ++r)
            for (const auto& c : d.sloupce) delka += c.text(r, nast).size();
        benchmark::DoNotOptimize(delka);
    }
}
BENCHMARK(BM_OtevritElipsoidy)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
