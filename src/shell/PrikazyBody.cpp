#include "shell/PrikazyBody.h"

#include <cstdint>
#include <string>
#include <vector>

#include "checks/DoplnkoveMereni.h"
#include "checks/Kontroly.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "points/Souradnice.h"
#include "shell/CteniSPrubehem.h"
#include "shell/Jadro.h"
#include "shell/PrikazySurovaData.h"
#include "shell/Plocha.h"

namespace {

constexpr int skupinaMeritko = 3;
const std::string priponaBodu = ".txt";

std::string NadpisMeritek(const Tjazyk& jazyk) { return jazyk.nadpis.pridatBody + " - " + jazyk.popis.meritkoveKoeficienty; }

// The open window; false when nothing was chosen. A valid chosen type is stored in `typ`.
bool VybratSoubory(Tjadro& jadro, const std::string& nadpis, const std::string& filtr, std::uint8_t& typ,
                   int pocetTypu, std::vector<std::string>& jmena)
{
    TdotazSoubor dotaz;
    dotaz.nadpis = nadpis;
    dotaz.filtr = filtr;
    dotaz.indexFiltru = typ;
    dotaz.viceSouboru = true;
    dotaz.tlacitko = jadro.jazyk->tlacitko.pridat;
    int index = dotaz.indexFiltru;
    const bool vybrano = jadro.sluzby->VybratSouboryOtevrit(dotaz, jmena, index);
    if (index >= 0 && index < pocetTypu) typ = static_cast<std::uint8_t>(index);
    return vybrano && !jmena.empty();
}

// The save window; empty when cancelled or no name. A valid chosen type is stored in `typ`.
std::string VybratSouborUlozit(Tjadro& jadro, const std::string& nadpis, const std::string& filtr, std::uint8_t& typ,
                               int pocetTypu)
{
    TdotazSoubor dotaz;
    dotaz.nadpis = nadpis;
    dotaz.filtr = filtr;
    dotaz.indexFiltru = typ;
    dotaz.viceSouboru = false;
    dotaz.tlacitko = jadro.jazyk->tlacitko.ulozit;
    std::string jmeno;
    int index = dotaz.indexFiltru;
    if (!jadro.sluzby->VybratSouborUlozit(dotaz, jmeno, index)) return "";
    if (index >= 0 && index < pocetTypu) typ = static_cast<std::uint8_t>(index);
    if (jmeno.empty()) return "";
    const std::string cesta = JmenoSPriponou(jmeno, priponaBodu);
    return PotvrditPrepsani(jadro, cesta) ? cesta : std::string();
}

// After reading: the files that could not be opened, then the added-files log and the
// information box with the counts.
void OhlasitPridane(Tjadro& jadro, int skupina, int souboruPred, int nactenychPred, int pocetNovych,
                    const TnacteniSouboru& vysledek, const std::string& nadpis, const std::string& popisPoctu)
{
    Tinfo& info = *jadro.info;
    if (!vysledek.neotevrene.empty()) {
        std::string text;
        for (const std::string& r : vysledek.neotevrene) text += (text.empty() ? "" : "\n") + r;
        jadro.sluzby->Oznameni(jadro.jazyk->nadpis.chyba, text);
    }
    const int pridano = info.VratPocetSouboru(skupina) - souboruPred;
    if (pridano <= 0) return;
    const int nacteno = info.VratUspesneNactenychSouboru(skupina) - nactenychPred;
    const Tsoubory vsechny = info.VratSoubory(skupina);
    const Tsoubory nove(vsechny.end() - pridano, vsechny.end());
    ZapsatProtokolPridanychSouboru(jadro, nove);
    jadro.Informace(TextPridaneSoubory(*jadro.jazyk, nacteno, pridano, popisPoctu, pocetNovych), nadpis, true);
}

template <class Zapis>
bool Ulozit(Tjadro& jadro, Zapis zapsat)
{
    std::string chyba;
    bool ulozeno;
    {
        TzpracovaniBehem zpracovani(jadro);
        ulozeno = zapsat(chyba);
    }
    if (!ulozeno) {
        jadro.chyby->Oznameni(28);
        jadro.ZobrazitHlaseni();
    }
    return ulozeno;
}

} // namespace

int PridatBody(Tjadro& jadro, Tsouradnice& seznam)
{
    Tnastaveni& nastaveni = *jadro.nastaveni;
    const int skupina = nastaveni.okno.bodyVstup;
    if (skupina != 1 && skupina != 2) return 0;
    Tinfo& info = *jadro.info;
    const int souboruPred = info.VratPocetSouboru(skupina);
    const int nactenychPred = info.VratUspesneNactenychSouboru(skupina);
    const int bodyPred = seznam.PocetPlnychBodu();

    std::vector<std::string> jmena;
    if (!VybratSoubory(jadro, jadro.jazyk->nadpis.pridatBody, jadro.jazyk->filter.typSouradnice,
                       nastaveni.souborVstup.typSouradnice, 2, jmena))
        return 0;

    TnacteniSouboru vysledek;
    {
        TzpracovaniBehem zpracovani(jadro);
        if (!CistSPrubehem(jadro, jadro.jazyk->nadpis.pridatBody,
                           [&] { vysledek = seznam.NacteniSouboru(info, nastaveni, jmena); }))
            return kCteniZruseno;
        KontrolaSouradnic(seznam, *jadro.chyby, true, nastaveni);
    }
    OhlasitPridane(jadro, skupina, souboruPred, nactenychPred, seznam.PocetPlnychBodu() - bodyPred, vysledek,
                   jadro.jazyk->nadpis.pridatBody, jadro.jazyk->hlaseni.pocetBodu);
    return info.VratPocetSouboru(skupina) - souboruPred;
}

int PridatMeritka(Tjadro& jadro, Tsouradnice& seznam)
{
    Tnastaveni& nastaveni = *jadro.nastaveni;
    Tinfo& info = *jadro.info;
    const int souboruPred = info.VratPocetSouboru(skupinaMeritko);
    const int nactenychPred = info.VratUspesneNactenychSouboru(skupinaMeritko);
    const int bodyPred = seznam.PocetPlnychBodu();
    const std::string nadpis = NadpisMeritek(*jadro.jazyk);

    std::vector<std::string> jmena;
    if (!VybratSoubory(jadro, nadpis, jadro.jazyk->filter.typMeritko, nastaveni.souborVstup.typMeritko, 1, jmena))
        return 0;

    TnacteniSouboru vysledek;
    {
        TzpracovaniBehem zpracovani(jadro);
        if (!CistSPrubehem(jadro, nadpis, [&] { vysledek = seznam.NacteniSouboruMeritko(info, nastaveni, jmena); }))
            return kCteniZruseno;
        KontrolaMeritek(seznam, *jadro.chyby, true, nastaveni);
    }
    OhlasitPridane(jadro, skupinaMeritko, souboruPred, nactenychPred, seznam.PocetPlnychBodu() - bodyPred, vysledek,
                   nadpis, jadro.jazyk->hlaseni.pocetBodu);
    const int pridano = info.VratPocetSouboru(skupinaMeritko) - souboruPred;
    if (pridano > 0) info.jeAnalyzaSurovaMereni = false;
    return pridano;
}

bool UlozitBody(Tjadro& jadro, const Tsouradnice& seznam)
{
    const std::string cesta = VybratSouborUlozit(jadro, jadro.jazyk->nadpis.ulozitBody, jadro.jazyk->filter.typSouradnice,
                                                 jadro.nastaveni->souborVystup.typSouradnice, 2);
    if (cesta.empty()) return false;
    return Ulozit(jadro, [&](std::string& chyba) { return seznam.UlozeniSouboru(cesta, *jadro.nastaveni, chyba); });
}

bool UlozitMeritka(Tjadro& jadro, const Tsouradnice& seznam)
{
    const std::string cesta =
        VybratSouborUlozit(jadro, jadro.jazyk->nadpis.ulozitBody + " - " + jadro.jazyk->popis.meritkoveKoeficienty,
                           jadro.jazyk->filter.typMeritko, jadro.nastaveni->souborVystup.typMeritko, 1);
    if (cesta.empty()) return false;
    return Ulozit(jadro,
                  [&](std::string& chyba) { return seznam.UlozeniSouboruMeritko(cesta, *jadro.nastaveni, chyba); });
}

namespace {
// The file register group of a supplementary kind (1..4), -1 for other values.
int SkupinaDoplnku(int druh) { return druh >= 1 && druh <= 4 ? druh + 3 : -1; }
} // namespace

int PridatDoplnky(Tjadro& jadro, Tmereni& seznam)
{
    Tnastaveni& nastaveni = *jadro.nastaveni;
    const int skupina = SkupinaDoplnku(nastaveni.okno.doplnek);
    if (skupina < 0) return 0;
    Tinfo& info = *jadro.info;
    const int souboruPred = info.VratPocetSouboru(skupina);
    const int nactenychPred = info.VratUspesneNactenychSouboru(skupina);
    const int zaznamuPred = seznam.PocetPlnychZaznamu();

    std::vector<std::string> jmena;
    if (!VybratSoubory(jadro, jadro.jazyk->tlacitko.pridat, jadro.jazyk->filter.typDoplnek,
                       nastaveni.souborVstup.typDoplnek, 1, jmena))
        return 0;

    TnacteniSouboru vysledek;
    {
        TzpracovaniBehem zpracovani(jadro);
        if (!CistSPrubehem(jadro, jadro.jazyk->tlacitko.pridat,
                           [&] { vysledek = NacteniDoplnku(info, seznam, nastaveni, jmena); }))
            return kCteniZruseno;
    }
    OhlasitPridane(jadro, skupina, souboruPred, nactenychPred, seznam.PocetPlnychZaznamu() - zaznamuPred, vysledek,
                   jadro.jazyk->tlacitko.pridat, jadro.jazyk->hlaseni.poceZaznamu);
    const int pridano = info.VratPocetSouboru(skupina) - souboruPred;
    if (pridano > 0) info.jeAnalyzaSurovaMereni = false;
    return pridano;
}

bool UlozitDoplnky(Tjadro& jadro, const Tmereni& seznam)
{
    if (SkupinaDoplnku(jadro.nastaveni->okno.doplnek) < 0) return false;
    std::uint8_t& typ = jadro.nastaveni->souborVystup.typDoplnek;
    const std::string cesta = VybratSouborUlozit(jadro, jadro.jazyk->tlacitko.ulozit, jadro.jazyk->filter.typDoplnek, typ, 1);
    if (cesta.empty()) return false;
    return Ulozit(jadro, [&](std::string& chyba) { return UlozeniDoplnku(seznam, *jadro.nastaveni, cesta, chyba); });
}
