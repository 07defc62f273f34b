// Raw observation files on disk: reading one file with the reader of its type.
#include "observations/MereniSoubory.h"

#include "foundation/TextovySoubor.h"

bool NacistSouborSurovaMereni(const std::string& cesta, int typ, Tmereni& mereni, const Tnastaveni& nastaveni,
                              int& radek, std::string& chyba)
{
    mereni.Clear();
    radek = 0;
    chyba.clear();
    std::vector<std::string> radky;
    if (!NacistTextovySoubor(cesta, radky, chyba)) return false;
    switch (typ) {
    case typSouboruMTX: return NacistMTX(radky, mereni, nastaveni, radek);
    case typSouboruASC: return NacistASC(radky, mereni, nastaveni, radek);
    default: return false;
    }
}
