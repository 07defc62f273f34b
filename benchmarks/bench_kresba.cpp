// Drawing a generated 200-point network: the whole view painted into a 1600 x 1200 image with
// the window's factory settings (and with every element and the descriptions on), and the DXF
// file of the same network. Each must take well under a second.
#include <benchmark/benchmark.h>

#include <QImage>
#include <filesystem>

#include "foundation/Nastaveni.h"
#include "graphics/ContainerQt.h"
#include "graphics/DXFwriter.h"
#include "graphics/GrafikaData.h"
#include "support/SyntetickaKresba.h"

namespace {

const TgrafikaData& Sit()
{
    static const TgrafikaData d = SyntetickaKresba(200, 3);
    return d;
}

void BM_Vykresleni(benchmark::State& state)
{
    ZajistitAplikaci();
    Tnastaveni n;
    n.Default();
    n.grafika.kreslitMereniPopis = state.range(0) != 0;
    QImage obraz(1600, 1200, QImage::Format_RGB32);
    TContainer k;
    k.ConnectBitmap(&obraz);
    k.ConnectData(Sit());
    k.PaintSettings = NastaveniKresby(n.grafika, Sit(), "Tahoma");
    k.CalcDefView();
    for (auto _ : state) {
        k.PaintAll();
        benchmark::DoNotOptimize(obraz.constBits());
    }
    state.counters["points"] = static_cast<double>(Sit().body.size());
    state.counters["pairs"] = static_cast<double>(Sit().mereni.size());
}
BENCHMARK(BM_Vykresleni)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Dxf(benchmark::State& state)
{
    TgrafikaData kopie;
    kopie.KopirujDXF(Sit(), true);
    const std::string soubor = (std::filesystem::temp_directory_path() / "kartavo_bench_kresba.dxf").string();
    for (auto _ : state) {
        TDXFwriterSit w;
        w.ConnectData(kopie);
        w.filename = soubor;
        if (!w.createdxf()) state.SkipWithError("the DXF file cannot be written");
    }
    std::filesystem::remove(soubor);
}
BENCHMARK(BM_Dxf)->Unit(benchmark::kMillisecond);

} // namespace
