// A point list of 100,000 points must load, be checked for duplicates and give its medians
// well under a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <string>

#include "checks/Kontroly.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "points/Souradnice.h"

namespace {

constexpr int pocetBodu = 100000;

// Removes the generated file when the program ends.
struct Tuklid {
    std::string cesta;
    ~Tuklid()
    {
        std::error_code e;
        if (!cesta.empty()) std::filesystem::remove(cesta, e);
    }
};

// A coordinate file of n points; every tenth number occurs twice.
const std::string& SouborBodu()
{
    // uklid is constructed before cesta, so it is destroyed after it. It holds its own copy of the
    // path.
    static Tuklid uklid;
    static const std::string cesta = [] {
        // The process id keeps concurrent runs from overwriting each other's file.
        const auto p = std::filesystem::temp_directory_path() / ("kartavo_bench_body_" + std::to_string(::getpid()) + ".txt");
        std::ofstream f(p, std::ios::binary);
        for (int i = 0; i < pocetBodu; ++i) {
            // For i = 9 the number is 8, so 8 occurs twice and 9 never occurs. The list holds
            // 10000 duplicated numbers and 10000 absent ones.
            const int cislo = i % 10 == 9 ? i - 1 : i;
            f << cislo << ' ' << 1000000.0 + i * 0.731 << ' ' << -700000.0 - (i % 997) * 1.37 << ' '
              << 200.0 + (i % 311) * 0.01 << "\r\n";
        }
        return p.string();
    }();
    // This runs on every call, assigning the same path again.
    uklid.cesta = cesta;
    return cesta;
}

Tnastaveni Nastaveni()
{
    Tnastaveni n;
    n.Default();
    n.okno.bodyVstup = 1;
    return n;
}

// Loads the list outside any timed region for the benchmarks that start from a loaded list.
Tsouradnice NactenySeznam()
{
    Tsouradnice s;
    Tinfo info;
    s.NacteniSouboru(info, Nastaveni(), {SouborBodu()});
    return s;
}

void BM_NacteniSouboru(benchmark::State& state)
{
    const Tnastaveni n = Nastaveni();
    for (auto _ : state) {
        Tsouradnice s;
        Tinfo info;
        s.NacteniSouboru(info, n, {SouborBodu()});
        benchmark::DoNotOptimize(s.bod.data());
    }
    state.SetItemsProcessed(state.iterations() * pocetBodu);
}
BENCHMARK(BM_NacteniSouboru)->Unit(benchmark::kMillisecond);

void BM_KontrolaSouradnic(benchmark::State& state)
{
    const Tnastaveni n = Nastaveni();
    Tsouradnice s = NactenySeznam();
    Tchyby chyby;
    for (auto _ : state) {
        // The same Tchyby is reused on every iteration.
        KontrolaSouradnic(s, chyby, true, n);
        benchmark::DoNotOptimize(chyby.souradniceFixniCekovyPocetChyb);
    }
    state.SetItemsProcessed(state.iterations() * pocetBodu);
}
BENCHMARK(BM_KontrolaSouradnic)->Unit(benchmark::kMillisecond);

void BM_Medians(benchmark::State& state)
{
    const Tsouradnice puvodni = NactenySeznam();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts from the same unsorted list. Copying it is excluded from the time.
        Tsouradnice s = puvodni;
        state.ResumeTiming();
        s.Medians();
        benchmark::DoNotOptimize(s.bod.data());
    }
    state.SetItemsProcessed(state.iterations() * pocetBodu);
}
BENCHMARK(BM_Medians)->Unit(benchmark::kMillisecond);

// Load, check and medians together, as the point window does them in a row.
void BM_NacteniKontrolaMedians(benchmark::State& state)
{
    const Tnastaveni n = Nastaveni();
    Tchyby chyby;
    for (auto _ : state) {
        Tsouradnice s;
        Tinfo info;
        s.NacteniSouboru(info, n, {SouborBodu()});
        KontrolaSouradnic(s, chyby, true, n);
        s.Medians();
        benchmark::DoNotOptimize(s.bod.data());
    }
    state.SetItemsProcessed(state.iterations() * pocetBodu);
}
BENCHMARK(BM_NacteniKontrolaMedians)->Unit(benchmark::kMillisecond);

// 100,000 first-match look-ups of numbers through the index.
void BM_HledaniIndexem(benchmark::State& state)
{
    const Tsouradnice s = NactenySeznam();
    for (auto _ : state) {
        // The index is rebuilt in every iteration, so its construction is timed along with the
        // look-ups.
        const TindexBodu index(s);
        long soucet = 0;
        // The numbers 9, 19, … are looked up too, although the file never contains them.
        for (int i = 0; i < pocetBodu; ++i) soucet += index.Poradi(std::to_string(i));
        benchmark::DoNotOptimize(soucet);
    }
    state.SetItemsProcessed(state.iterations() * pocetBodu);
}
BENCHMARK(BM_HledaniIndexem)->Unit(benchmark::kMillisecond);

void BM_SortPodleCisla(benchmark::State& state)
{
    const Tsouradnice puvodni = NactenySeznam();
    for (auto _ : state) {
        state.PauseTiming();
        // The copy is excluded from the time, so only the sort is measured on identical input.
        Tsouradnice s = puvodni;
        state.ResumeTiming();
        s.Sort(1);
        benchmark::DoNotOptimize(s.bod.data());
    }
}
BENCHMARK(BM_SortPodleCisla)->Unit(benchmark::kMillisecond);

} // namespace
