// Raw observations at scale: a 100,000-record measurements file is read, its sets are
// identified and reduced to face means and set means.
#include <benchmark/benchmark.h>

#include "foundation/Funkce.h"
#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"
#include "observations/MereniSoubory.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each station gives CILU × SKUPIN × 2 = 5 × 2 × 2 = 20 records, so the file holds 100000 / 20 =
// 5000 stations.
constexpr int CILU = 5;     // targets per set
constexpr int SKUPIN = 2;   // sets per station
constexpr int ZAZNAMU_NA_STANOVISKO = CILU * SKUPIN * 2;
constexpr int ZAZNAMU = 100000;

// A measurements file of ZAZNAMU records: classic sets, face I then face II in reverse order.
std::string VytvoritSoubor()
{
    const auto cesta = std::filesystem::temp_directory_path() / "kartavo_bench_mereni.asc";
    std::vector<std::string> radky;
    // Each station adds its header line, "-1", "/" and 20 records (23 lines), plus one final "-2":
    // 115001 lines in all. The reservation of 100000 + 4 × 5000 + 2 = 120002 covers that.
    radky.reserve(ZAZNAMU + 4 * (ZAZNAMU / ZAZNAMU_NA_STANOVISKO) + 2);
    for (int s = 0; s < ZAZNAMU / ZAZNAMU_NA_STANOVISKO; ++s) {
        // The last digit of the station field cycles with s % 10. For example, s = 23 gives "1 S23
        // 1.53".
        radky.push_back("1 S" + std::to_string(s) + " 1.5" + std::to_string(s % 10));
        radky.push_back("-1");
        for (int k = 0; k < SKUPIN; ++k) {
            for (int c = 0; c < CILU; ++c)
                radky.push_back("T" + std::to_string(s + c) + " " + std::to_string(100 + c) + ".1234 1.3 " +
                                std::to_string(80 * c + k) + ".00120 99.99850");
            for (int c = CILU - 1; c >= 0; --c)
                radky.push_back("T" + std::to_string(s + c) + " " + std::to_string(100 + c) + ".1238 1.3 " +
                                std::to_string(80 * c + k + 200) + ".00160 300.00230");
        }
        radky.push_back("/");
    }
    radky.push_back("-2");
    std::string chyba;
    // A failed write throws. Soubor() calls this from a static initializer, so the exception
    // leaves the first benchmark that asks for the file.
    if (!UlozitTextovySoubor(cesta.string(), radky, chyba)) throw std::runtime_error(chyba);
    return cesta.string();
}

const std::string& Soubor()
{
    // The file is written once per process and shared by all three benchmarks.
    static const std::string cesta = VytvoritSoubor();
    return cesta;
}

void BM_CteniASC(benchmark::State& state)
{
    Tnastaveni nastaveni;
    nastaveni.Default();
    const std::string& cesta = Soubor();
    for (auto _ : state) {
        std::vector<std::string> radky;
        std::string chyba;
        // A read error is not checked here. It shows up as NacistASC failing on the lines that are
        // left.
        NacistTextovySoubor(cesta, radky, chyba);
        Tmereni m;
        int radek = 0;
        if (!NacistASC(radky, m, nastaveni, radek)) state.SkipWithError("file not read");
        benchmark::DoNotOptimize(m.zaznam.data());
    }
    state.SetItemsProcessed(state.iterations() * ZAZNAMU);
}
BENCHMARK(BM_CteniASC)->Unit(benchmark::kMillisecond);

void BM_SkupinyAPrumery(benchmark::State& state)
{
    Tnastaveni nastaveni;
    nastaveni.Default();
    std::vector<std::string> radky;
    std::string chyba;
    NacistTextovySoubor(Soubor(), radky, chyba);
    Tmereni nactene;
    int radek = 0;
    NacistASC(radky, nactene, nastaveni, radek);
    for (auto _ : state) {
        // Each iteration works on a fresh copy because IdenfikujSkupiny changes m. The copy is
        // inside the timed region.
        Tmereni m = nactene;
        m.IdenfikujSkupiny();
        Tmereni prumery;
        m.ZpracujSkupinyPoloha(prumery, 2);
        prumery.PrumerSkupin();
        // One set mean per target per station: 5000 × 5 = 25000. Any other count marks the run as
        // failed.
        if (prumery.Pocet() != ZAZNAMU / ZAZNAMU_NA_STANOVISKO * CILU) state.SkipWithError("wrong set means");
        benchmark::DoNotOptimize(prumery.zaznam.data());
    }
    state.SetItemsProcessed(state.iterations() * ZAZNAMU);
}
BENCHMARK(BM_SkupinyAPrumery)->Unit(benchmark::kMillisecond);

// The whole road: read the file, identify the sets, face means and set means.
void BM_CelaCesta(benchmark::State& state)
{
    Tnastaveni nastaveni;
    nastaveni.Default();
    const std::string& cesta = Soubor();
    for (auto _ : state) {
        Tmereni m;
        int radek = 0;
        std::string chyba;
        // This single call does both the file read and the parsing that BM_CteniASC times as two
        // steps.
        if (!NacistSouborSurovaMereni(cesta, typSouboruASC, m, nastaveni, radek, chyba))
            state.SkipWithError("file not read");
        m.IdenfikujSkupiny();
        Tmereni prumery;
        m.ZpracujSkupinyPoloha(prumery, 2);
        prumery.PrumerSkupin();
        benchmark::DoNotOptimize(prumery.zaznam.data());
    }
    state.SetItemsProcessed(state.iterations() * ZAZNAMU);
}
BENCHMARK(BM_CelaCesta)->Unit(benchmark::kMillisecond);

}  // namespace
