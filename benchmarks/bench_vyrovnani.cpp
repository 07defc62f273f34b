// The whole adjustment command (the analysis done beforehand, outside the timing) on
// synthetic networks of 50 to 1000 points with one and two workers. Besides the time, the
// counter peak_MB reports the peak resident memory of the process during the runs (the peak
// is reset before each benchmark where the system allows it).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/Model2.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazVyrovnani.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"

namespace {

void VynulovatSpickuPameti()
{
    std::ofstream f("/proc/self/clear_refs");
    if (f) f << "5";
}

double SpickaPametiMB()
{
    std::ifstream f("/proc/self/status");
    std::string radek;
    while (std::getline(f, radek))
        if (radek.rfind("VmHWM:", 0) == 0) return std::stod(radek.substr(6)) / 1024.0;
    return 0;
}

struct Tpriprava {
    TskriptovaneSluzby sluzby;
    std::unique_ptr<Tjadro> jadro;
    bool ok = false;
};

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
    par.sigSmer = 0.0003L * 3.14159265358979L / 200;
    par.sigZenit = 0.0003L * 3.14159265358979L / 200;
    par.sigDelka = 0.001L;
    TsyntetickaSit sit = VytvoritSyntetickouSit(par);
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
    const double pred = SpickaPametiMB();
    bool vse = true;
    for (auto _ : state) {
        p.jadro->info->jeVyrovnanaSit = false;
        vse = VyrovnaniSite1(*p.jadro) && vse;
    }
    if (!vse) state.SkipWithError("adjustment failed");
    state.counters["peak_MB"] = SpickaPametiMB();
    state.counters["base_MB"] = pred;
    state.counters["unknowns"] = p.jadro->model->pocetNeznamych;
    state.counters["iterations"] = p.jadro->model->pocetIteraci;
}

}  // namespace

BENCHMARK(BM_VyrovnaniSite)
    ->ArgsProduct({{50, 200, 500, 1000}, {1, 2}})
    ->ArgNames({"points", "workers"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
