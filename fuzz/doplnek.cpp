// The four kinds of supplementary observation files (bearings, slope distances, height
// differences, plumbing), in every unit.
#include "FuzzPomoc.h"
#include "checks/DoplnkoveMereni.h"
#include "foundation/Info.h"
#include "observations/Mereni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost)
{
    if (velikost < 1) return 0;
    Tnastaveni n;
    fuzz::Jednotky(n, data[0]);
    n.okno.doplnek = static_cast<decltype(n.okno.doplnek)>(1 + ((data[0] >> 5) & 3));
    const std::string& cesta = fuzz::Zapsat(data + 1, velikost - 1, ".txt");
    Tinfo info;
    Tmereni seznam;
    NacteniDoplnku(info, seznam, n, {cesta});
    for (const Tzaznam& z : seznam.zaznam) {
        fuzz::Konecne(z.smer), fuzz::Konecne(z.zenit), fuzz::Konecne(z.delka);
        fuzz::Konecne(z.vyska_stn), fuzz::Konecne(z.vyska_cil);
    }
    return 0;
}
