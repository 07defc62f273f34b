// The reliability of an adjusted network with the external reliability of every observation
// (one column product or solve per observation equation), on the dense path of small networks
// and the sparse path, with one and two workers.
#include <benchmark/benchmark.h>

#include "engine/Model2.h"
#include "engine/Spolehlivost.h"
#include "engine/model_sit.h"
#include "foundation/Nastaveni.h"

namespace {

void BM_Spolehlivost(benchmark::State& state)
{
    TparametrySyntetickeSite par;
    par.pocetBodu = static_cast<int>(state.range(0));
    par.pocetFixnich = std::max(4, par.pocetBodu / 10);
    par.pocetSousedu = 7;
    par.nahodne = true;
    par.semeno = 3;
    TvolbySite v;
    TpripravenaSit s;
    if (!PripravitSit(s, par, v)) {
        state.SkipWithError("network");
        return;
    }
    s.nastaveni.pocetVlaknaVse = static_cast<std::uint8_t>(state.range(2));
    Tmodel2 m;
    m.volbaCesty = state.range(1) ? Tmodel2::Tcesta::ridka : Tmodel2::Tcesta::husta;
    if (!NacistModel(m, s) || !Iterovat(m) || !m.Vyhodnoceni()) {
        state.SkipWithError("adjustment");
        return;
    }
    TnastaveniSpolehlivosti n = s.nastaveni.spolehlivost;
    n.vnejsi = 1;
    for (auto _ : state) {
        Tspolehlivost r;
        if (!VypocistSpolehlivost(m, n, r)) {
            state.SkipWithError("reliability");
            return;
        }
        benchmark::DoNotOptimize(r.sumaR);
    }
    state.counters["equations"] = m.pocetMereni;
    state.counters["unknowns"] = m.pocetNeznamych;
}

}  // namespace

// points, path (0 dense, 1 sparse), workers
BENCHMARK(BM_Spolehlivost)
    ->Args({30, 0, 1})
    ->Args({30, 0, 2})
    ->Args({50, 0, 1})
    ->Args({200, 0, 1})
    ->Args({200, 1, 1})
    ->Unit(benchmark::kMillisecond);
