// The analysis of generated grid networks (every point a station seeing its 7 nearest, two
// sets, noise of a good total station): fixed points at the corners only, which the
// approximation can place only in a local frame, against the same network where the first
// station and two of its targets are fixed too, which the passes place from the given points.
// The argument is the number of points.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/AnalyzaMereni.h"
#include "points/PriblizneSouradnice.h"
#include "points/Souradnice.h"
#include "support/SyntetickaSit.h"

namespace {

struct Tvstup {
    Tnastaveni nastaveni;
    Tmereni surova;
    Tsouradnice body, meritko;
};

const Tvstup& Vstup(int pocetBodu, bool jenRohy)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Tvstup>> cache;
    auto& v = cache[{pocetBodu, jenRohy}];
    if (v) return *v;
    v = std::make_unique<Tvstup>();
    TparametrySyntetickeSite p;
    p.pocetBodu = pocetBodu;
    p.pocetSousedu = 7;
    p.pocetFixnich = 4;
    p.fixniVRozich = true;
    p.semeno = 5;
    p.sigSmer = p.sigZenit = 0.0000047L;
    p.sigDelka = 0.001L;
    TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    if (!jenRohy)
        for (const std::string& c : {sit.stanoviska[0].cislo, sit.stanoviska[0].cile[0].cislo,
                                     sit.stanoviska[0].cile[1].cislo})
            for (auto& b : sit.body)
                if (b.cislo == c) b.jeFixni = true;
    TvysledekSite gen;
    std::string chyba;
    GenerovatSyntetickouSit(sit, gen, chyba);
    v->nastaveni.Default();
    NastavitSyntetickouSit(v->nastaveni, sit, TformatSyntetickeSite{});
    SyntetickaSurovaMereni(gen, v->surova);
    v->surova.IdenfikujSkupiny();
    SyntetickeFixniBody(sit, v->body);
    SyntetickaMeritka(sit, v->meritko);
    return *v;
}

void Analyza(benchmark::State& state, bool jenRohy)
{
    const Tvstup& v = Vstup(static_cast<int>(state.range(0)), jenRohy);
    std::size_t mistnich = 0;
    for (auto _ : state) {
        Tinfo info;
        Tmereni doVyrovnani, fixniDelky, vsechnyDelky;
        Tsouradnice fixni, priblizne;
        TpriblizneZprava zprava;
        AnalyzaMereni(doVyrovnani, fixniDelky, vsechnyDelky, info, v.nastaveni, fixni, priblizne, v.meritko, v.body,
                      v.surova, &zprava);
        mistnich = zprava.mistni.size();
        benchmark::DoNotOptimize(priblizne.bod.data());
    }
    state.counters["local_frame_points"] = static_cast<double>(mistnich);
}

void BM_AnalyzaRohy(benchmark::State& state) { Analyza(state, true); }
void BM_AnalyzaZeZadanych(benchmark::State& state) { Analyza(state, false); }

}  // namespace

BENCHMARK(BM_AnalyzaRohy)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyzaZeZadanych)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
