// The fixed-point window over 100,000 points, offscreen: opening it (working copy, check,
// fill), the refresh after a change (the check of the whole list and the repaint), going to a
// far row, selecting all rows, and selecting by an attribute, each with the repaint of the
// visible rows.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "foundation/Nastaveni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/SeznamyVstupu.h"
#include "support/SkriptovaneSluzby.h"
#include "ui/Tabulka.h"
#include "ui/VstupniOkna.h"

namespace {

// Number of points in the fixed-point list and the modulus of the row jumps.
constexpr int BODU = 100000;

// Shared environment: the core with BODU fixed points filled before the window is created, and one
// open window over them.
struct Prostredi {
    int argc = 1;
    char nazev[16] = "bench_vstupy";
    char* argv[2] = {nazev, nullptr};
    QApplication* app = nullptr;
    TskriptovaneSluzby sluzby;
    Tjadro* jadro = nullptr;
    TForm25* okno = nullptr;

    Prostredi()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QApplication(argc, argv);
        jadro = new Tjadro(sluzby);
        jadro->Start();
        Tsouradnice& s = *jadro->souradniceFixniVstup;
        s.bod.reserve(BODU);
        // Points lie on a grid 317 wide; for i = 635: X = 1003.25, Y = 2005, Z = 301.1; every
        // third point is fixed.
        for (int i = 0; i < BODU; ++i) {
            Tbod b;
            b.cislo = std::to_string(1000 + i);
            b.X = 1000 + (i % 317) * 3.25L;
            b.Y = 2000 + (i / 317) * 2.5L;
            b.Z = 300 + (i % 13) * 0.1L;
            b.JePlny = true;
            b.JeFixni = i % 3 == 0;
            s.bod.push_back(b);
        }
        s.SeraditPoradi();
        // Set before TForm25 is constructed below.
        jadro->nastaveni->okno.bodyVstup = 1;
        okno = new TForm25(*jadro);
        okno->show();
        QApplication::processEvents();
    }
};

Prostredi& P()
{
    static Prostredi p;
    return p;
}

void Prekreslit() { P().okno->mrizka->viewport()->repaint(); }

void BM_Otevrit(benchmark::State& s)
{
    // Calling P() before the loop keeps the one-time fill of 100,000 points and the window out of
    // the timed iterations.
    P();
    for (auto _ : s) {
        // A fresh window per iteration, destroyed at the end of the loop body, so its teardown is
        // timed too.
        TForm25 o(*P().jadro);
        o.show();
        o.mrizka->viewport()->repaint();
    }
}
BENCHMARK(BM_Otevrit)->Unit(benchmark::kMillisecond);

void BM_ObnovitPoZmene(benchmark::State& s)
{
    P();
    for (auto _ : s) {
        // The check covers the whole list on every iteration, not only a changed point.
        P().okno->Seznam().kontrola();
        P().okno->PoZmene();
        Prekreslit();
    }
}
BENCHMARK(BM_ObnovitPoZmene)->Unit(benchmark::kMillisecond);

void BM_PrejitNaRadek(benchmark::State& s)
{
    P();
    int r = 0;
    for (auto _ : s) {
        // Steps of 45678 modulo 100000: 45678, 91356, 37034, ...
        r = (r + 45678) % BODU;
        P().okno->mrizka->PrejitNaRadek(r);
        Prekreslit();
    }
}
BENCHMARK(BM_PrejitNaRadek)->Unit(benchmark::kMillisecond);

void BM_VybratVse(benchmark::State& s)
{
    P();
    for (auto _ : s) {
        VybratVsePlne(P().okno->mrizka->Druh(), P().okno->Vyber());
        // Run after each selection change, as it is after the attribute selection below.
        P().okno->NastavitDostupnost();
        Prekreslit();
    }
}
BENCHMARK(BM_VybratVse)->Unit(benchmark::kMillisecond);

void BM_VyberDleAtributu(benchmark::State& s)
{
    P();
    // One criterion per search column; only entry 1 is active. With X = 1000 + (i % 317) * 3.25,
    // the condition holds for i % 317 >= 154, i.e. 163 of every 317 points.
    Tkriteria k(P().okno->mrizka->Druh().hledani.size());
    k[1] = {true, 3, "1500"};   // X >= 1500
    for (auto _ : s) {
        VyberDleAtributu(P().okno->mrizka->Druh(), P().okno->Vyber(), k, *P().jadro->nastaveni);
        P().okno->NastavitDostupnost();
        Prekreslit();
    }
}
BENCHMARK(BM_VyberDleAtributu)->Unit(benchmark::kMillisecond);

} // namespace
