// Raw observation files on disk: reading, saving and exporting the list, and the register of
// the files read.
#include "observations/MereniSoubory.h"

#include "foundation/Info.h"
#include "foundation/Prubeh.h"
#include "foundation/TextovySoubor.h"

#include <algorithm>
#include <utility>

bool NacistSouborSurovaMereni(const std::string& cesta, int typ, Tmereni& mereni, const Tnastaveni& nastaveni,
                              int& radek, std::string& chyba)
{
    mereni.Clear();
    radek = 0;
    chyba.clear();
    std::vector<std::string> radky;
    {
        TcastPrubehu cteni(0, kPodilCteniSouboru);
        if (!NacistTextovySoubor(cesta, radky, chyba)) return false;
    }
    TcastPrubehu rozbor(kPodilCteniSouboru, 1);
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
    // Every file is read before any is added: a read cancelled in the progress report leaves
    // the list and the register as they were.
    const std::size_t n = cesty.size();
    std::vector<Tmereni> nove(n);
    std::vector<int> radky(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        TcastPrubehu cast(static_cast<double>(i) / n, static_cast<double>(i + 1) / n, cesty[i]);
        std::string chyba;
        NacistSouborSurovaMereni(cesty[i], typ, nove[i], nastaveni, radky[i], chyba);
    }
    HlasitPrubeh(1);
    int pocet = 0;
    for (std::size_t i = 0; i < n; ++i) {
        info.PridejNactenySoubor(Tinfo::SKUPINA_SUROVA_MERENI, cesty[i], typ, nove[i].ExistujePlnyZaznam(), radky[i]);
        ++pocet;
        const Tsoubory& skupina = info.souborySurovaMereni;
        const int identifikator = skupina.empty() ? 0 : skupina.back().ID;
        PridejMereni3(std::move(nove[i]), identifikator);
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
