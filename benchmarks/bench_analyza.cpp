// The analysis command on generated networks like those of scripts/bench_cli.sh (random layout,
// a fixed point for every 10 points, every point a station observing its 7 nearest in two sets,
// 0.3 mgon / 1 mm noise): reading the raw observation file, and everything the analysis does
// before the adjustment (face means, approximate coordinates, reductions, distance checks,
// a-priori accuracy). The argument is the number of points. The CPU column shows the work
// itself when other jobs share the cores; peak_MB is the peak resident memory of the process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "SpickaPameti.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "observations/MereniSoubory.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"

namespace {

struct Tsit {
    Tnastaveni nastaveni;
    Tmereni surova;
    Tsouradnice fixni, meritko;
    std::string soubor;  // the raw observations written as a matrix file
    bool ok = false;
};

const Tsit& Sit(int pocetBodu)
{
    static std::map<int, std::unique_ptr<Tsit>> cache;
    auto& s = cache[pocetBodu];
    if (s) return *s;
    s = std::make_unique<Tsit>();
    TparametrySyntetickeSite p;
    p.pocetBodu = pocetBodu;
    p.pocetFixnich = pocetBodu / 10 > 8 ? pocetBodu / 10 : 8;
    p.pocetSousedu = 7;
    p.nahodne = true;
    p.semeno = static_cast<std::uint64_t>(pocetBodu);
    p.sigSmer = p.sigZenit = 0.0000047L;  // 0.3 mgon
    p.sigDelka = 0.001L;
    const TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    TvysledekSite gen;
    std::string chyba;
    if (!GenerovatSyntetickouSit(sit, gen, chyba)) return *s;
    s->nastaveni.Default();
    NastavitSyntetickouSit(s->nastaveni, sit, TformatSyntetickeSite{});
    SyntetickaSurovaMereni(gen, s->surova);
    SyntetickeFixniBody(sit, s->fixni);
    SyntetickaMeritka(sit, s->meritko);
    s->soubor = "/tmp/kartavo_bench_analyza_" + std::to_string(pocetBodu) + ".mtx";
    Tmereni kopie;
    kopie.Kopiruj(s->surova);
    s->ok = kopie.UlozeniSouboru(s->soubor, typSouboruMTX, s->nastaveni, chyba);
    return *s;
}

void BM_NacteniSurovychMereni(benchmark::State& state)
{
    const Tsit& s = Sit(static_cast<int>(state.range(0)));
    if (!s.ok) {
        state.SkipWithError("network not generated");
        return;
    }
    int zaznamu = 0;
    for (auto _ : state) {
        Tinfo info;
        Tmereni m;
        m.NacteniSouboru({s.soubor}, typSouboruMTX, info, s.nastaveni);
        zaznamu = m.Pocet();
        benchmark::DoNotOptimize(m.zaznam.data());
    }
    state.counters["records"] = zaznamu;
    state.counters["peak_MB"] = SpickaPametiMB();
}

void BM_AnalyzaSite(benchmark::State& state)
{
    const Tsit& s = Sit(static_cast<int>(state.range(0)));
    if (!s.ok) {
        state.SkipWithError("network not generated");
        return;
    }
    bool uspech = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto sluzby = std::make_unique<TskriptovaneSluzby>();
        auto jadro = std::make_unique<Tjadro>(*sluzby);
        jadro->Start();
        *jadro->nastaveni = s.nastaveni;
        jadro->mereniSurova->Kopiruj(s.surova);
        jadro->mereniSurova->IdenfikujSkupiny();
        jadro->souradniceFixniVstup->Kopiruj(s.fixni);
        jadro->souradniceMeritko->Kopiruj(s.meritko);
        state.ResumeTiming();
        uspech = AnalyzaSuroveMereni1(*jadro).uspech;
        state.PauseTiming();
        jadro.reset();
        sluzby.reset();
        state.ResumeTiming();
    }
    if (!uspech) state.SkipWithError("analysis failed");
    state.counters["peak_MB"] = SpickaPametiMB();
}

}  // namespace

BENCHMARK(BM_NacteniSurovychMereni)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyzaSite)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
