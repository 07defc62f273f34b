// The whole adjustment command (the analysis done beforehand, outside the timing) on
// synthetic networks of 50 to 1000 points with one and two workers. Besides the time, the
// counter peak_MB reports the peak resident memory of the process during the runs (the peak
// is reset before each benchmark where the system allows it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "SpickaPameti.h"
#include "engine/Model2.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazVyrovnani.h"
#include "engine/model_sit.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"

namespace {

// On Linux, writing 5 to clear_refs resets the peak resident size of the process; where the file
// cannot be opened, nothing happens and the peak covers the whole run.
void VynulovatSpickuPameti()
{
    std::ofstream f("/proc/self/clear_refs");
    if (f) f << "5";
}

// sluzby is declared before jadro, so the core, built with a reference to it, is destroyed first;
// ok stays false unless preparation reaches its end.
struct Tpriprava {
    TskriptovaneSluzby sluzby;
    std::unique_ptr<Tjadro> jadro;
    bool ok = false;
};

// Builds, configures and analyses a synthetic network; only the adjustment is left for the timed
// loop.
void Pripravit(Tpriprava& p, int pocetBodu, int vlaken)
{
    p.jadro = std::make_unique<Tjadro>(p.sluzby);
    Tjadro& j = *p.jadro;
    j.Start();
    TparametrySyntetickeSite par;
    par.pocetBodu = pocetBodu;
    par.pocetFixnich = 4;
    par.pocetSousedu = 5;
    par.nahodne = true;
    par.semeno = 17;
    // 0.0003 in an angle unit where 200 units make π, i.e. about 4.7e-6 rad.
    par.sigSmer = 0.0003L * 3.14159265358979L / 200;
    par.sigZenit = 0.0003L * 3.14159265358979L / 200;
    par.sigDelka = 0.001L;
    TsyntetickaSit sit = VytvoritSyntetickouSit(par);
    // The first station and its first two targets are marked fixed on top of the par.pocetFixnich
    // points; a name that matches no point changes nothing.
    for (const std::string& c :
         {sit.stanoviska[0].cislo, sit.stanoviska[0].cile[0].cislo, sit.stanoviska[0].cile[1].cislo})
        for (TsyntetickyBod& b : sit.body)
            if (b.cislo == c) b.jeFixni = true;
    TvysledekSite vysledek;
    std::string chyba;
    if (!GenerovatSyntetickouSit(sit, vysledek, chyba)) return;
    NastavitSyntetickouSit(*j.nastaveni, sit, TformatSyntetickeSite{});
    j.nastaveni->pocetVlaknaVse = static_cast<std::uint8_t>(vlaken);
    j.nastaveni->vyrovnani.typVah = 3;
    Tprepinac& s = j.nastaveni->prepinac;
    s.vylucovatDelka = s.vylucovatSmer = s.vylucovatZenit = false;
    s.vylucovatDoplnekDelka = s.vylucovatDoplnekSmernik = s.vylucovatDoplnekPrevyseni = false;
    s.vylucovatDoplnekProvazeni = false;
    SyntetickaSurovaMereni(vysledek, *j.mereniSurova);
    SyntetickeFixniBody(sit, *j.souradniceFixniVstup);
    SyntetickaMeritka(sit, *j.souradniceMeritko);
    j.mereniSurova->IdenfikujSkupiny();
    // A failed generation returns early with ok still false.
    p.ok = AnalyzaSuroveMereni1(j).uspech;
}

void BM_VyrovnaniSite(benchmark::State& state)
{
    Tpriprava p;
    Pripravit(p, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!p.ok) {
        state.SkipWithError("analysis failed");
        return;
    }
    VynulovatSpickuPameti();
    // Read right after the reset, this is the memory the prepared network already holds; it is
    // reported as base_MB next to the peak of the run.
    const double pred = SpickaPametiMB();
    bool vse = true;
    for (auto _ : state) {
        // Cleared before every run, so each iteration starts with the network marked as not
        // adjusted.
        p.jadro->info->jeVyrovnanaSit = false;
        // The call comes first so it runs even after an earlier failure; vse stays false once any
        // run fails.
        vse = VyrovnaniSite1(*p.jadro) && vse;
    }
    if (!vse) state.SkipWithError("adjustment failed");
    state.counters["peak_MB"] = SpickaPametiMB();
    state.counters["base_MB"] = pred;
    state.counters["unknowns"] = p.jadro->model->pocetNeznamych;
    state.counters["iterations"] = p.jadro->model->pocetIteraci;
}

// One adjustment of a prepared network on a forced path (0 dense, 1 sparse), split into
// the steps: assembly of the normal equations, solves (all iterations), covariance
// (factorisation and inverse), and the rest of the evaluation. The dense and the sparse
// times of the same network show where the sparse path starts to pay (JeRidkaCesta).
void BM_Cesta(benchmark::State& state)
{
    // With 10 points the minimum of 4 fixed points applies; with 200 points 20 are fixed.
    TparametrySyntetickeSite par;
    par.pocetBodu = static_cast<int>(state.range(0));
    par.pocetFixnich = std::max(4, par.pocetBodu / 10);
    par.pocetSousedu = 7;
    par.nahodne = true;
    par.semeno = 3;
    TvolbySite v;
    v.sigSmer = v.apriorSmer;
    v.sigZenit = v.apriorZenit;
    v.sigDelka = v.apriorDelka;
    // The third benchmark argument sets bezFixnich.
    v.bezFixnich = state.range(2) != 0;
    TpripravenaSit s;
    if (!PripravitSit(s, par, v)) {
        state.SkipWithError("network");
        return;
    }
    // The worker count is fixed at two for every size and path.
    s.nastaveni.pocetVlaknaVse = 2;
    using hodiny = std::chrono::steady_clock;
    auto sekundy = [](hodiny::time_point a, hodiny::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    double sestaveni = 0, reseni = 0, kovariance = 0, vyhodnoceni = 0;
    Tmodel2 m;
    for (auto _ : state) {
        // m is reused across iterations, so the path is set again before each load.
        m.volbaCesty = state.range(1) ? Tmodel2::Tcesta::ridka : Tmodel2::Tcesta::husta;
        if (!NacistModel(m, s)) {
            state.SkipWithError("load");
            return;
        }
        bool znovu = true;
        // Reset because the counter from the previous benchmark iteration would otherwise cut the
        // loop short.
        m.pocetIteraci = 0;
        while (znovu) {
            const auto t0 = hodiny::now();
            if (!m.Naplnit()) {
                state.SkipWithError("assembly");
                return;
            }
            const auto t1 = hodiny::now();
            if (!m.Vyrovnat()) {
                state.SkipWithError("solve");
                return;
            }
            const auto t2 = hodiny::now();
            sestaveni += sekundy(t0, t1);
            reseni += sekundy(t1, t2);
            ++m.pocetIteraci;
            // Stops at maxPocetIteraci or once the increment is no larger than maxPrirustek; for
            // example an increment falling below the limit after the third solve ends with
            // pocetIteraci = 3.
            znovu = m.pocetIteraci < m.maxPocetIteraci && m.prirustek > m.maxPrirustek;
        }
        const auto t3 = hodiny::now();
        if (!m.VypocetKovariancniMatice()) {
            state.SkipWithError("covariance");
            return;
        }
        const auto t4 = hodiny::now();
        if (!m.Vyhodnoceni()) {   // repeats the covariance: its time is taken off below
            state.SkipWithError("evaluation");
            return;
        }
        const auto t5 = hodiny::now();
        kovariance += sekundy(t3, t4);
        // Timing noise can make this difference negative, which is why the counter is clamped at
        // zero below.
        vyhodnoceni += sekundy(t4, t5) - sekundy(t3, t4);
    }
    // Sums over all benchmark iterations become per-iteration averages.
    const double k = static_cast<double>(state.iterations());
    state.counters["assembly_s"] = sestaveni / k;
    state.counters["solve_s"] = reseni / k;
    state.counters["covariance_s"] = kovariance / k;
    state.counters["evaluation_s"] = std::max(0.0, vyhodnoceni / k);
    // Unknowns are counted together with conditions.
    state.counters["unknowns"] = m.pocetNeznamych + m.pocetPodminek;
    state.counters["iterations"] = m.pocetIteraci;
    // Zero when no sparse factor exists, as on the dense path.
    state.counters["L_nonzeros"] = m.ridkyRozklad ? static_cast<double>(m.ridkyRozklad->NenulovychFaktoru()) : 0;
    state.counters["peak_MB"] = SpickaPametiMB();
}

}  // namespace

// Small and medium networks on both paths, with fixed points, repeated for at least 0.2 s.
BENCHMARK(BM_Cesta)
    ->ArgsProduct({{10, 20, 30, 40, 60, 100, 200, 500}, {0, 1}, {0}})
    ->ArgNames({"points", "sparse", "free"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);
// Large networks only on the sparse path, with and without fixed points, once each.
BENCHMARK(BM_Cesta)
    ->ArgsProduct({{2000, 5000}, {1}, {0, 1}})
    ->ArgNames({"points", "sparse", "free"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The whole command over sizes and worker counts; one run each, since the network is prepared anew
// for every benchmark run.
BENCHMARK(BM_VyrovnaniSite)
    ->ArgsProduct({{50, 200, 500, 1000}, {1, 2}})
    ->ArgNames({"points", "workers"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
