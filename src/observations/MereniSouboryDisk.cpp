// Raw observation files on disk: reading, saving and exporting the list, and the register of
// the files read.
#include "observations/MereniSoubory.h"

#include "foundation/Info.h"
#include "foundation/TextovySoubor.h"

#include <algorithm>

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

// ---------------------------------------------------------------- the list and its files

void Tmereni::SmazSoubor(Tinfo& info, int identifikator)
{
    std::erase_if(zaznam, [identifikator](const Tzaznam& z) { return z.soubor == identifikator; });
    info.SmazSoubor(identifikator, Tinfo::SKUPINA_SUROVA_MERENI);
}

int Tmereni::NacteniSouboru(const std::vector<std::string>& cesty, int typ, Tinfo& info, const Tnastaveni& nastaveni)
{
    int pocet = 0;
    for (const std::string& cesta : cesty) {
        Tmereni nove;
        int radek = 0;
        std::string chyba;
        NacistSouborSurovaMereni(cesta, typ, nove, nastaveni, radek, chyba);
        info.PridejNactenySoubor(Tinfo::SKUPINA_SUROVA_MERENI, cesta, typ, nove.ExistujePlnyZaznam(), radek);
        ++pocet;
        const Tsoubory& skupina = info.souborySurovaMereni;
        const int identifikator = skupina.empty() ? 0 : skupina.back().ID;
        PridejMereni3(nove, identifikator);
    }
    return pocet;
}

bool Tmereni::UlozeniSouboru(const std::string& cesta, int typ, const Tnastaveni& nastaveni, std::string& chyba)
{
    chyba.clear();
    SmazPrazdneZaznamyNaKonci();
    std::vector<std::string> radky;
    bool hotovo = false;
    if (typ == typSouboruMTX)
        hotovo = UlozitMTX(radky, *this, nastaveni);
    else if (typ == typSouboruASC)
        hotovo = UlozitASC(radky, *this, nastaveni);
    if (!hotovo) {
        chyba = "the observations cannot be written in this format";
        return false;
    }
    return UlozitTextovySoubor(cesta, radky, chyba);
}

bool Tmereni::ExportSouboru(const std::string& cesta, int typ, const Tnastaveni& nastaveni, std::string& chyba) const
{
    chyba.clear();
    Tmereni kopie;
    kopie.Kopiruj(*this);
    kopie.SmazPrazdneZaznamyNaKonci();
    std::vector<std::string> radky;
    kopie.UlozDoStringList(radky);
    bool hotovo = false;
    if (typ == typSouboruMTX)
        hotovo = ExportMTX(radky, nastaveni);
    else if (typ == typSouboruASC)
        hotovo = ExportASC(radky, nastaveni);
    if (!hotovo) {
        chyba = "the observations cannot be written in this format";
        return false;
    }
    return UlozitTextovySoubor(cesta, radky, chyba);
}
