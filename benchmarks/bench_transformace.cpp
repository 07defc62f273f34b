// The transformation of networks above the held covariance limit (1,000 determined points on
// the sparse path): the analysis and the point-and-bearing transformation (the 3 x 3 blocks of
// the points rotated, ellipses and ellipsoids), and the rows of the rotated matrix read on
// demand from the factor (three solves per point of a column). The adjustment is prepared
// outside the timing. peak_MB is the peak resident memory of the process.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "SpickaPameti.h"
#include "checks/Kontroly.h"
#include "engine/Model2.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazVyrovnani.h"
#include "shell/PrikazyTransformace.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"
#include "transform/TransformacePrevod.h"

namespace {

struct Tpriprava {
    TskriptovaneSluzby sluzby;
    std::unique_ptr<Tjadro> jadro;
    bool ok = false;
};

// A random network of `pocetBodu` points adjusted on the sparse path, and an output system of
// ten of its points turned by 0.4 rad and shifted.
void Pripravit(Tpriprava& p, int pocetBodu)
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
    TsyntetickaSit sit = VytvoritSyntetickouSit(par);
    for (const std::string& c : {sit.stanoviska[0].cislo, sit.stanoviska[0].cile[0].cislo, sit.stanoviska[0].cile[1].cislo})
        for (TsyntetickyBod& b : sit.body)
            if (b.cislo == c) b.jeFixni = true;
    TvysledekSite vysledek;
    std::string chyba;
    if (!GenerovatSyntetickouSit(sit, vysledek, chyba)) return;
    NastavitSyntetickouSit(*j.nastaveni, sit, TformatSyntetickeSite{});
    j.nastaveni->vyrovnani.typVah = 3;
    Tprepinac& s = j.nastaveni->prepinac;
    s.vylucovatDelka = s.vylucovatSmer = s.vylucovatZenit = false;
    SyntetickaSurovaMereni(vysledek, *j.mereniSurova);
    SyntetickeFixniBody(sit, *j.souradniceFixniVstup);
    SyntetickaMeritka(sit, *j.souradniceMeritko);
    j.mereniSurova->IdenfikujSkupiny();
    if (!AnalyzaSuroveMereni1(j).uspech) return;
    j.model->volbaCesty = Tmodel2::Tcesta::ridka;
    if (!VyrovnaniSite1(j)) return;
    Tsouradnice& v = *j.souradniceTransformaceVstup;
    v.Clear();
    const Tsouradnice& body = j.model->souradnice;
    const real c = std::cos(0.4L), sn = std::sin(0.4L);
    for (size_t i = 0; i < body.bod.size() && v.PocetPlnychBodu() < 10; i += body.bod.size() / 10) {
        Tbod b = body.bod[i];
        b.X = 1000 + body.bod[i].X * c - body.bod[i].Y * sn;
        b.Y = 2000 + body.bod[i].X * sn + body.bod[i].Y * c;
        b.sig_X = b.sig_Y = b.sig_Z = -1;
        b.JeFixni = false;
        b.poradi = v.PocetPlnychBodu() + 1;
        v.PridejBod(b);
    }
    j.nastaveni->okno.bodyVstup = 2;
    KontrolaSouradnic(v, *j.chyby, true, *j.nastaveni);
    p.ok = true;
}

void BM_TransformaceVelkeSite(benchmark::State& state)
{
    Tpriprava p;
    Pripravit(p, static_cast<int>(state.range(0)));
    if (!p.ok) {
        state.SkipWithError("adjustment failed");
        return;
    }
    Tjadro& j = *p.jadro;
    bool vse = true;
    for (auto _ : state) {
        vse = AnalyzaSouradnice1(j) && TransfrormaceBodASmernik1(j) && vse;
    }
    if (!vse) state.SkipWithError("transformation failed");
    state.counters["points"] = j.modelBodASmernik->pocetBoduUrcovanych;
    state.counters["held"] = j.modelBodASmernik->JeKovarianceUlozena();
    state.counters["peak_MB"] = SpickaPametiMB();
}

// The first `radku` rows of the rotated matrix from the factor (the text and the epoch read
// it this way).
void BM_RadkyKovarianceNaPozadani(benchmark::State& state)
{
    Tpriprava p;
    Pripravit(p, static_cast<int>(state.range(0)));
    if (!p.ok || !AnalyzaSouradnice1(*p.jadro) || !TransfrormaceBodASmernik1(*p.jadro)) {
        state.SkipWithError("transformation failed");
        return;
    }
    Tjadro& j = *p.jadro;
    const int radku = 30;
    for (auto _ : state) {
        const auto q = j.modelBodASmernik->Kofaktor(*j.model);
        const int n = 3 * j.modelBodASmernik->pocetBoduUrcovanych;
        real suma = 0;
        for (int r = 0; r < radku; ++r)
            for (int i = 0; i < n; ++i) suma += q(i, r);
        benchmark::DoNotOptimize(suma);
    }
    state.counters["rows"] = radku;
}

} // namespace

BENCHMARK(BM_TransformaceVelkeSite)->Arg(1200)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RadkyKovarianceNaPozadani)->Arg(1200)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(3);
