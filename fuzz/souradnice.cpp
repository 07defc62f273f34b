// Coordinate files: fixed points and transformation points, XYZ and YXZ, metres and feet.
#include "FuzzPomoc.h"
#include "foundation/Info.h"
#include "points/Souradnice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost)
{
    if (velikost < 1) return 0;
    Tnastaveni n;
    fuzz::Jednotky(n, data[0]);
    n.okno.bodyVstup = (data[0] & 0x20) ? 2 : 1;
    n.souborVstup.typSouradnice = (data[0] >> 6) & 1;
    const std::string& cesta = fuzz::Zapsat(data + 1, velikost - 1, ".txt");
    Tinfo info;
    Tsouradnice s;
    s.NacteniSouboru(info, n, {cesta});
    for (const Tbod& b : s.bod) fuzz::Konecne(b.X), fuzz::Konecne(b.Y), fuzz::Konecne(b.Z);
    s.Medians();
    return 0;
}
