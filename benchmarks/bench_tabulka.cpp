// The main grid over 100,000 raw records, offscreen: a refresh after the list changed, a
// refresh after records were added, scrolling to a far row, a click, and selecting all rows,
// each with the repaint of the visible rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include "foundation/Funkce.h"
#include "observations/Mereni.h"
#include "shell/Jadro.h"
#include "shell/Tabulka.h"
#include "support/SkriptovaneSluzby.h"
#include "ui/SurovaDataOkno.h"
#include "ui/Tabulka.h"

namespace {

// The record count sets both how many raw records the grid holds and the modulus that keeps the
// row jumps below in range.
constexpr int ZAZNAMU = 100000;

// A single environment shared by every benchmark here: the application, the core and the main
// window, with the grid already filled with ZAZNAMU records.
struct Prostredi {
    int argc = 1;
    // QApplication keeps references to argc and argv, so both are members that live as long as the
    // application object.
    char nazev[16] = "bench_tabulka";
    char* argv[2] = {nazev, nullptr};
    QApplication* app = nullptr;
    TskriptovaneSluzby sluzby;
    Tjadro* jadro = nullptr;
    TForm2* okno = nullptr;

    Prostredi()
    {
        // The platform is read when QApplication is constructed, so it has to be set before the
        // next line.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QApplication(argc, argv);
        jadro = new Tjadro(sluzby);
        okno = new TForm2(*jadro);
        // The window is shown and given a fixed size so its viewport has real rows to paint and a
        // height to click in.
        okno->show();
        okno->resize(1000, 700);
        Tmereni& m = *jadro->mereniSurova;
        m.zaznam.reserve(ZAZNAMU);
        // Twenty records share one order number and station, split into two groups of ten; for i =
        // 27: poradi 2, skupina 1, poloha false, target T2, zenit 4.7.
        for (int i = 0; i < ZAZNAMU; ++i) {
            Tzaznam z;
            z.poradi = i / 20 + 1;
            z.skupina = (i % 20) / 10 + 1;
            z.poloha = (i % 10) < 5;
            z.cislo_stn = "S" + std::to_string(z.poradi);
            z.cislo_cil = "T" + std::to_string(i % 5);
            z.vyska_stn = 1.5L;
            z.vyska_cil = 1.6L;
            z.smer = (i % 400) * PI / 200;
            z.zenit = z.poloha ? 1.5L : 4.7L;
            z.delka = 100 + i % 97;
            m.zaznam.push_back(z);
        }
        // The grid is refreshed once after the fill, and pending events (show, resize) are
        // processed, so none of that lands in the first timed iteration.
        okno->ObnovitMrizku();
        QApplication::processEvents();
    }
};

Prostredi& P()
{
    // Function-local static: built on the first call to P() and reused by all later benchmarks.
    static Prostredi p;
    return p;
}

// repaint() paints the visible rows at once, so their drawing is inside the timed iteration.
void Prekreslit() { P().okno->StringGrid1->viewport()->repaint(); }

void BM_ObnovitBezZmenyPoctu(benchmark::State& s)
{
    for (auto _ : s) {
        // The same record gets the same value each time; the record count does not change, only
        // the content.
        P().jadro->mereniSurova->zaznam[50000].cislo_cil = "U";
        P().okno->ObnovitMrizku();
        Prekreslit();
    }
}
BENCHMARK(BM_ObnovitBezZmenyPoctu)->Unit(benchmark::kMillisecond);

void BM_ObnovitPoPridani(benchmark::State& s)
{
    Tmereni& m = *P().jadro->mereniSurova;
    for (auto _ : s) {
        // Each iteration appends a copy of the last record, so the list grows by one per
        // iteration.
        m.zaznam.push_back(m.zaznam.back());
        P().okno->ObnovitMrizku();
        Prekreslit();
    }
    // The added records are dropped and the grid refreshed so later benchmarks see ZAZNAMU records
    // again.
    m.zaznam.resize(ZAZNAMU);
    P().okno->ObnovitMrizku();
}
BENCHMARK(BM_ObnovitPoPridani)->Unit(benchmark::kMillisecond);

void BM_PrejitNaRadek(benchmark::State& s)
{
    int r = 0;
    for (auto _ : s) {
        // Steps of 37171 modulo 100000 give 37171, 74342, 11513, ..., each far from the previous
        // row.
        r = (r + 37171) % ZAZNAMU;
        P().okno->StringGrid1->PrejitNaRadek(r);
        Prekreslit();
    }
}
BENCHMARK(BM_PrejitNaRadek)->Unit(benchmark::kMillisecond);

void BM_KlikSeShift(benchmark::State& s)
{
    auto* g = P().okno->StringGrid1;
    // The middle row is made current once, so the shift-click extends from there to the row under
    // the click.
    g->PrejitNaRadek(ZAZNAMU / 2);
    for (auto _ : s) {
        const QPoint p(10, g->viewport()->height() / 2);
        // Press and release are delivered synchronously; the release carries NoButton because no
        // button is held after it.
        QMouseEvent e(QEvent::MouseButtonPress, p, g->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::ShiftModifier);
        QApplication::sendEvent(g->viewport(), &e);
        QMouseEvent u(QEvent::MouseButtonRelease, p, g->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                      Qt::ShiftModifier);
        QApplication::sendEvent(g->viewport(), &u);
        Prekreslit();
    }
}
BENCHMARK(BM_KlikSeShift)->Unit(benchmark::kMillisecond);

void BM_VybratVse(benchmark::State& s)
{
    for (auto _ : s) {
        P().okno->Prikaz("OznacitVse1");
        Prekreslit();
        // Deselecting returns each iteration to no selection; its time is included.
        P().okno->Prikaz("OdznacitVse1");
    }
}
BENCHMARK(BM_VybratVse)->Unit(benchmark::kMillisecond);

} // namespace
