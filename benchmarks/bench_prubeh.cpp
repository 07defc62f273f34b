// Reading a raw file of a million records with and without a progress observer: the reports at
// the readers' stride must not slow the read measurably. Arguments: 0 without an observer,
// 1 with one that only counts (the cost of the reports themselves).
#include <benchmark/benchmark.h>

#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "foundation/Prubeh.h"
#include "foundation/TextovySoubor.h"
#include "observations/Mereni.h"
#include "observations/MereniSoubory.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int ZAZNAMU = 1000000;

// Stations of eight pointings, face I and face II.
const std::string& Soubor()
{
    static const std::string cesta = [] {
        const auto p = std::filesystem::temp_directory_path() / "kartavo_bench_prubeh.mtx";
        std::FILE* f = std::fopen(p.c_str(), "wb");
        for (int i = 0; i < ZAZNAMU; ++i)
            std::fprintf(f, "%d S%d 1.500 T%d 1.600 %d.1234 %s 1%02d.123\r\n", i / 8 + 1, i / 8, i % 4,
                         (90 * (i % 4) + (i % 8 >= 4 ? 200 : 0)) % 400, i % 8 >= 4 ? "300.0120" : "99.9880", i % 4);
        std::fclose(f);
        return p.string();
    }();
    return cesta;
}

void BM_MilionZaznamu(benchmark::State& state)
{
    Tnastaveni nastaveni;
    nastaveni.Default();
    const std::string& cesta = Soubor();
    long hlaseni = 0;
    for (auto _ : state) {
        Tinfo info;
        Tmereni m;
        if (state.range(0)) {
            TsledovaniPrubehu sledovani([&hlaseni](double, const std::string&) {
                ++hlaseni;
                return true;
            });
            m.NacteniSouboru({cesta}, typSouboruMTX, info, nastaveni);
        } else {
            m.NacteniSouboru({cesta}, typSouboruMTX, info, nastaveni);
        }
        if (m.PocetPlnychZaznamu() != ZAZNAMU) state.SkipWithError("the file was not read whole");
        benchmark::DoNotOptimize(m.zaznam.data());
    }
    state.SetItemsProcessed(state.iterations() * ZAZNAMU);
    state.counters["reports"] = state.iterations() ? static_cast<double>(hlaseni) / state.iterations() : 0;
}
BENCHMARK(BM_MilionZaznamu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
