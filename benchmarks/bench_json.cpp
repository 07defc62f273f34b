// Writing the results of a large network as JSON: the 18-digit text of a real through
// std::to_chars (the C library's arbitrary-precision printing) against the integer formatter,
// and the writer filling the text of 80,000 observations: growing as it goes, or with its
// length reserved beforehand in large or small memory pages.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <vector>

#include "cli/Json.h"
#include "foundation/CisloText.h"

namespace {

// The values a results file holds: coordinates, angles, deviations in tenths of a millimetre,
// normalized residuals, redundancy numbers.
std::vector<real> Hodnoty(std::size_t n)
{
    std::mt19937_64 g(42);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<real> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        const real x = static_cast<real>(u(g)) + static_cast<real>(u(g)) * 1e-16L;
        switch (i % 5) {
        case 0: v[i] = 10000 + 20000 * x; break;
        case 1: v[i] = 6.283185307179586L * x; break;
        case 2: v[i] = 0.0001L + 0.0005L * x; break;
        case 3: v[i] = -3 + 6 * x; break;
        default: v[i] = x; break;
        }
    }
    return v;
}

void BM_TextCisla(benchmark::State& s)
{
    const std::vector<real> v = Hodnoty(1 << 16);
    const bool rychle = s.range(0) != 0;
    char b[64];
    std::size_t delka = 0;
    for (auto _ : s) {
        for (const real x : v) {
            const char* p = rychle ? CisloNaZnaky18(b, x)
                                   : std::to_chars(b, b + sizeof b, x, std::chars_format::general, 18).ptr;
            delka += static_cast<std::size_t>(p - b);
        }
        benchmark::DoNotOptimize(delka);
    }
    s.SetItemsProcessed(static_cast<int64_t>(s.iterations()) * static_cast<int64_t>(v.size()));
    s.SetLabel(rychle ? "integer formatter" : "std::to_chars");
}
BENCHMARK(BM_TextCisla)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Observations as the results file writes them (11 numbers, 3 texts, 2 nulls each).
void BM_JsonPozorovani(benchmark::State& s)
{
    const std::vector<real> v = Hodnoty(1 << 16);
    const int n = 80000;
    // 0: the text grows as it is written; 1: reserved by the writer; 2: reserved in small pages
    const int64_t druh = s.range(0);
    std::size_t delka = 0;
    for (auto _ : s) {
        Tjson j;
        const std::size_t odhad = 65536 + 576 * static_cast<std::size_t>(n);
        if (druh == 1) j.Rezervovat(odhad);
        if (druh == 2) j.text.reserve(odhad);
        j.ZacatekObjektu();
        j.ZacatekPole("observations");
        std::size_t k = 0;
        auto dalsi = [&] { return v[k++ & (v.size() - 1)]; };
        for (int i = 0; i < n; ++i) {
            j.ZacatekObjektu();
            j.Text("type", "distance");
            j.Text("from", "1005");
            j.Text("to", "1160");
            for (const char* klic : {"value", "residual", "adjusted", "sigma", "normalized_residual",
                                     "redundancy_number", "sigma_residual", "w", "mdb"})
                j.Cislo(klic, dalsi());
            j.Null("external_xy");
            j.Null("external_z");
            j.Text("control", "ok");
            j.KonecObjektu();
        }
        j.KonecPole();
        j.KonecObjektu();
        delka = j.text.size();
        benchmark::DoNotOptimize(j.text.data());
    }
    s.SetBytesProcessed(static_cast<int64_t>(s.iterations()) * static_cast<int64_t>(delka));
    s.SetLabel(druh == 0 ? "growing" : druh == 1 ? "reserved, large pages" : "reserved, small pages");
}
BENCHMARK(BM_JsonPozorovani)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
