// Project files: the settings, the raw observations, the fixed points with their a-priori
// deviations, the scale factors, the supplementary observations and the transformation points.
#include "FuzzPomoc.h"
#include "checks/DoplnkoveMereni.h"
#include "foundation/Info.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Projekt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost)
{
    const std::string& cesta = fuzz::Zapsat(data, velikost, ".kpj");
    Tinfo info;
    Tnastaveni n;
    TdoplnkoveMereni doplnek;
    Tsouradnice meritko, transformace, fixni;
    Tmereni surova;
    if (OtevritProjekt(cesta, info, n, doplnek, meritko, transformace, fixni, surova)) {
        for (const Tbod& b : fixni.bod)
            fuzz::Konecne(b.X), fuzz::Konecne(b.Y), fuzz::Konecne(b.Z), fuzz::Konecne(b.sig_X);
        for (const Tzaznam& z : surova.zaznam) fuzz::Konecne(z.smer), fuzz::Konecne(z.zenit), fuzz::Konecne(z.delka);
        // what was read must write back
        RadkyProjektu(surova, fixni, n, doplnek, meritko, transformace);
    }
    return 0;
}
