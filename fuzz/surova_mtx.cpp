// Raw observation files (.mtx), in every angle and length unit.
#include "FuzzPomoc.h"
#include "observations/Mereni.h"
#include "observations/MereniSoubory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost)
{
    if (velikost < 1) return 0;
    Tnastaveni n;
    fuzz::Jednotky(n, data[0]);
    const std::string& cesta = fuzz::Zapsat(data + 1, velikost - 1, ".mtx");
    Tmereni m;
    int radek = 0;
    std::string chyba;
    if (NacistSouborSurovaMereni(cesta, typSouboruMTX, m, n, radek, chyba)) {
        for (const Tzaznam& z : m.zaznam) {
            fuzz::Konecne(z.smer), fuzz::Konecne(z.zenit), fuzz::Konecne(z.delka);
            fuzz::Konecne(z.vyska_stn), fuzz::Konecne(z.vyska_cil);
        }
        m.IdenfikujSkupiny();
    }
    return 0;
}
