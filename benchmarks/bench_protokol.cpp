// The whole adjustment report of a 200-point network, every section of parts A to C switched
// on, must be written well under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "checks/DoplnkoveMereni.h"
#include "checks/VektorDoplnek.h"
#include "engine/Vahy.h"
#include "foundation/Funkce.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "observations/VektorMereni.h"
#include "points/Souradnice.h"
#include "report/Protokol.h"

namespace {

// 200 points, 100 stations, 10 targets per set, 2 sets. The station and target numbers below are
// derived from these.
constexpr int pocetBodu = 200;
constexpr int pocetStanovisek = 100;
constexpr int pocetCilu = 10;
constexpr int pocetSkupin = 2;

// Holds every input of the report. Data() hands out pointers into these members, so a Tsit must
// outlive each TdataVyrovnani it returns.
struct Tsit {
    Tnastaveni nastaveni;
    Tjazyk jazyk;
    Tmereni surova, zobrazeni, doVyrovnani;
    Tsouradnice fixni, priblizne, vyrovnane;
    TdoplnkoveMereni doplnek;
    Tvahy vahy;
    TvektorMereni smer, zenit, delka, posun, odlehlySmer;
    TvektorDoplnek vektorDoplnek, odlehlyDoplnek;
    TvysledekVyrovnani model, modelOdlehly;

    Tsit()
    {
        nastaveni.Default();
        auto& s = nastaveni.protokol;
        // These flags switch on the report sections, so the benchmark exercises every listed
        // section.
        for (bool* b : {&s.suroveMereni, &s.rozdilPoloh, &s.prumerPoloh, &s.prumerSkupin, &s.mereniKamen, &s.bodyFix,
                        &s.sourPredVyr, &s.merPredVyr, &s.vnitrniPresnost, &s.vnejsiPresnost, &s.infoVyr, &s.sourVyr,
                        &s.elipsVyr, &s.odlehleVyr, &s.merVyr})
            *b = true;
        s.sourVyrPresnost = s.elipsVyrPresnost = s.merVyrPresnost = 2;
        nastaveni.prepinac.vylucovatSmer = true;
        jazyk.Default(nastaveni);
        vahy.Prazdny();

        // Points form a grid of 20 columns. For i = 45, X = 1000 + 37.5 × 5 = 1187.5 and Y = 2000
        // + 41.25 × 2 = 2082.5. Every point goes into vyrovnane. Only the last two points (1198,
        // 1199) go into fixni, and the rest go into priblizne.
        for (int i = 0; i < pocetBodu; ++i) {
            Tbod b;
            b.cislo = std::to_string(1000 + i);
            b.X = 1000 + 37.5L * (i % 20);
            b.Y = 2000 + 41.25L * (i / 20);
            b.Z = 300 + i * 0.125L;
            b.sig_X = 0.002L;
            b.sig_Y = 0.003L;
            b.sig_Z = 0.004L;
            b.zkresleni = 0.9999L;
            b.JePlny = true;
            b.JeFixni = i >= pocetBodu - 2;
            b.elipsoid = {0.003L, 0.5L, 1.5L, 0.002L, 2.0L, 1.5L, 0.001L, 0, 0};
            vyrovnane.PridejBod(b);
            (b.JeFixni ? fixni : priblizne).PridejBod(b);
        }

        // Stations 1 to 100 are numbered 1000 to 1099. Target numbers wrap modulo 200: station 100
        // with cil 9 aims at 1000 + 109 % 200 = 1109.
        for (int s = 1; s <= pocetStanovisek; ++s) {
            Tzaznam z;
            z.poradi = s;
            z.cislo_stn = std::to_string(1000 + s - 1);
            z.vyska_stn = 1.5L;
            z.vyska_cil = 1.8L;
            for (int k = 1; k <= pocetSkupin; ++k) {
                z.skupina = k;
                // Face II lists the targets in reverse, with the direction plus PI and the zenith
                // mirrored to 2π − 1.55. Each station gives 2 × 2 × 10 = 40 raw records.
                for (int f = 0; f < 2; ++f)
                    for (int c = 0; c < pocetCilu; ++c) {
                        const int cil = f == 0 ? c : pocetCilu - 1 - c;
                        z.poloha = f == 0;
                        z.cislo_cil = std::to_string(1000 + (s + cil) % pocetBodu);
                        z.smer = 0.3L * cil + (f == 0 ? 0 : PI);
                        z.zenit = f == 0 ? 1.55L : DVE_PI - 1.55L;
                        z.delka = 50 + cil;
                        surova.PridejZaznam(z);
                        if (k == 1 && f == 0) {
                            z.sig_smer = 0.00001L;
                            doVyrovnani.PridejZaznam(z);
                            z.sig_smer = -1;
                        }
                    }
            }
            // stn copies the last record written (set 2, face II, c = 9, so cil 0). Its set number
            // becomes pocetSkupin × 2 = 4.
            Tzaznam stn = z;
            stn.skupina = pocetSkupin * 2;
            stn.vyska_stn = 0.00001L;
            vahy.smer.vnitrniPresnost.odchylkaStanovisko.PridejZaznam(stn);
            for (int c = 0; c < pocetCilu; ++c) {
                Tzaznam v = stn;
                v.cislo_cil = std::to_string(1000 + (s + c) % pocetBodu);
                v.vyska_cil = 0.3L * c;
                vahy.smer.vnitrniPresnost.odchylkaSkupina.PridejZaznam(v);
                vahy.smer.vnejsiPresnost.odchylkaTrojuhelnik.PridejZaznam(v);
                vahy.smer.vnejsiPresnost.cislaTrojuhelnik.push_back({stn.cislo_stn, v.cislo_cil, "1000"});
            }
            // One shift record per station, 100 in all.
            TmerenaVelicina p;
            p.jePlny = true;
            p.poradi = s;
            p.cislo_stn = stn.cislo_stn;
            p.hodnota = 0.25L;
            p.odchylka = 0.00001L;
            posun.PridejZaznam(p);
        }
        // Zenith and distance weights reuse the direction weights wholesale.
        vahy.zenit = vahy.smer;
        vahy.delka = vahy.smer;

        for (const Tzaznam& z : doVyrovnani.zaznam) {
            TmerenaVelicina v;
            v.jePlny = true;
            v.poradi = z.poradi;
            v.skupina = 1;
            v.cislo_stn = z.cislo_stn;
            v.cislo_cil = z.cislo_cil;
            v.hodnota = z.smer;
            v.mezniOprava = z.smer + 0.00001L;
            v.odchylkaOprava = 0.00002L;
            v.oprava = 0.000005L;
            v.normOprava = 0.4L;
            smer.PridejZaznam(v);
            // poradi is the station index, so stations 10, 20, …, 100 have all 10 of their records
            // marked: 100 outliers in odlehlySmer.
            v.jeOdlehly = (v.poradi % 10) == 0;
            odlehlySmer.PridejZaznam(v);
        }
        zenit = smer;
        delka = smer;

        // Counts: 3 × 1000 = 3000 observations, 3 × 198 = 594 coordinates to determine and 100
        // shifts. That leaves 3000 − 594 − 100 = 2306 redundant.
        model = {&smer, &zenit, &delka, &posun, &vektorDoplnek, &vyrovnane, 1, 0.9L};
        model.pocetSmer = model.pocetZenit = model.pocetDelka = smer.Pocet();
        model.pocetMereni = 3 * smer.Pocet();
        model.pocetSouradnicFixnich = 6;
        model.pocetSouradnicUrcovanych = 3 * (pocetBodu - 2);
        model.pocetPosunu = pocetStanovisek;
        model.pocetNadbytecnych = model.pocetMereni - model.pocetSouradnicUrcovanych - model.pocetPosunu;
        model.probehloVycovaniOdlehlych = true;
        // The outlier model differs only in its direction vector and its supplement.
        modelOdlehly = model;
        modelOdlehly.smer = &odlehlySmer;
        modelOdlehly.doplnek = &odlehlyDoplnek;
    }

    TdataVyrovnani Data()
    {
        TdataVyrovnani d;
        d.nastaveni = &nastaveni;
        d.jazyk = &jazyk;
        d.mereniSurova = &surova;
        d.mereniZobrazeni = &zobrazeni;
        d.mereniKamen = &doVyrovnani;
        d.souradniceFixni = &fixni;
        d.souradniceProblizne = &priblizne;
        // mereniKamen and mereniDoVyrovnani point at the same records.
        d.mereniDoVyrovnani = &doVyrovnani;
        d.doplnek = &doplnek;
        d.vahy = &vahy;
        d.model = model;
        d.modelOdlehly = modelOdlehly;
        return d;
    }
};

void BM_ProtokolVyrovnani200Bodu(benchmark::State& state)
{
    // The network is built once, outside the timed loop. The same Tprotokol writes the report on
    // every iteration, so the line counter reflects the last one.
    Tsit sit;
    Tprotokol protokol;
    bool jeProtokol = false;
    for (auto _ : state) {
        if (!protokol.zapsatVyrovnani(jeProtokol, sit.Data())) state.SkipWithError("report failed");
        benchmark::DoNotOptimize(protokol.text.data());
    }
    state.counters["radky"] = protokol.PocetRadku();
}
BENCHMARK(BM_ProtokolVyrovnani200Bodu)->Unit(benchmark::kMillisecond);

} // namespace
