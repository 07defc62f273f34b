#include "shell/PrikazySurovaData.h"

#include "checks/Kontroly.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "observations/MereniSoubory.h"
#include "shell/CteniSPrubehem.h"
#include "shell/Jadro.h"
#include "shell/PrikazProtokol.h"
#include "shell/Plocha.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <unordered_set>

namespace {

bool JeTypSuroveMereni(int typ) { return typ == typSouboruMTX || typ == typSouboruASC; }

// The save window for raw observations; empty when the user cancelled or entered no name.
std::string VybratSouborUlozit(Tjadro& jadro, int& typ)
{
    TdotazSoubor dotaz;
    dotaz.nadpis = jadro.jazyk->nadpis.ulozitSurovaMereni;
    dotaz.filtr = jadro.jazyk->filter.typSuroveMereni;
    dotaz.indexFiltru = jadro.nastaveni->souborVystup.typSuroveMereni;
    dotaz.viceSouboru = false;
    dotaz.tlacitko = jadro.jazyk->tlacitko.ulozit;
    std::string jmeno;
    int index = dotaz.indexFiltru;
    if (!jadro.sluzby->VybratSouborUlozit(dotaz, jmeno, index)) return "";
    if (JeTypSuroveMereni(index)) jadro.nastaveni->souborVystup.typSuroveMereni = static_cast<std::uint8_t>(index);
    typ = jadro.nastaveni->souborVystup.typSuroveMereni;
    if (jmeno.empty()) return "";
    const std::string cesta = JmenoSPriponou(jmeno, PriponaSuroveMereni(typ));
    return PotvrditPrepsani(jadro, cesta) ? cesta : std::string();
}

// Message 28 ("Při ukládání souboru došlo k chybě!").
void HlaseniChybyUkladani(Tjadro& jadro)
{
    jadro.chyby->Oznameni(28);
    jadro.ZobrazitHlaseni();
}

// Clears the check state of every record of the stations that hold a selected record, so
// that the next identification and check treat those stations as a whole.
void OznacitStanoviskaZmenena(Tmereni& mereni, const std::vector<bool>& vybrano)
{
    std::unordered_set<int> stanoviska;
    for (int i = 0; i < mereni.Pocet() && i < static_cast<int>(vybrano.size()); ++i)
        if (vybrano[i]) stanoviska.insert(mereni.zaznam[i].poradi);
    for (auto& z : mereni.zaznam)
        if (stanoviska.count(z.poradi)) z.jeZkontrolovano = false;
}

}  // namespace

std::string JmenoSPriponou(const std::string& jmeno, const std::string& pripona)
{
    if (pripona.empty() || jmeno.size() < pripona.size()) return jmeno + pripona;
    const std::string konec = jmeno.substr(jmeno.size() - pripona.size());
    const bool stejne = std::equal(konec.begin(), konec.end(), pripona.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return stejne ? jmeno : jmeno + pripona;
}

void ZapsatProtokolPridanychSouboru(Tjadro& jadro, const Tsoubory& noveSoubory)
{
    ZapsatPridaneSoubory(jadro, noveSoubory);
}

void ObnovitSurovaMereni(Tjadro& jadro)
{
    jadro.mereniSurova->IdenfikujSkupiny();
    // the raw checks run here only while the error summary is switched on
    ZkontrolovatMereni(*jadro.mereniSurova, *jadro.nastaveni, *jadro.chyby, false);
}

int PridatSurovaMereni(Tjadro& jadro)
{
    Tinfo& info = *jadro.info;
    Tmereni& mereni = *jadro.mereniSurova;
    const int souboruPred = info.VratPocetSouboru(Tinfo::SKUPINA_SUROVA_MERENI);
    const int nactenychPred = info.VratUspesneNactenychSouboru(Tinfo::SKUPINA_SUROVA_MERENI);
    const int zaznamuPred = mereni.PocetPlnychZaznamu();

    TdotazSoubor dotaz;
    dotaz.nadpis = jadro.jazyk->nadpis.pridatSurovaMereni;
    dotaz.filtr = jadro.jazyk->filter.typSuroveMereni;
    dotaz.indexFiltru = jadro.nastaveni->souborVstup.typSuroveMereni;
    dotaz.viceSouboru = true;
    dotaz.tlacitko = jadro.jazyk->tlacitko.pridat;
    std::vector<std::string> jmena;
    int index = dotaz.indexFiltru;
    const bool vybrano = jadro.sluzby->VybratSouboryOtevrit(dotaz, jmena, index);
    if (JeTypSuroveMereni(index)) jadro.nastaveni->souborVstup.typSuroveMereni = static_cast<std::uint8_t>(index);
    if (!vybrano || jmena.empty()) return 0;

    {
        TzpracovaniBehem zpracovani(jadro);
        if (!CistSPrubehem(jadro, dotaz.nadpis, [&] {
                mereni.NacteniSouboru(jmena, jadro.nastaveni->souborVstup.typSuroveMereni, info, *jadro.nastaveni);
            }))
            return kCteniZruseno;
        ObnovitSurovaMereni(jadro);
    }

    const int pridano = info.VratPocetSouboru(Tinfo::SKUPINA_SUROVA_MERENI) - souboruPred;
    if (pridano <= 0) return 0;
    const int nacteno = info.VratUspesneNactenychSouboru(Tinfo::SKUPINA_SUROVA_MERENI) - nactenychPred;
    const Tsoubory vsechny = info.VratSoubory(Tinfo::SKUPINA_SUROVA_MERENI);
    const Tsoubory nove(vsechny.end() - pridano, vsechny.end());
    ZapsatProtokolPridanychSouboru(jadro, nove);
    jadro.Informace(TextPridaneSoubory(*jadro.jazyk, nacteno, pridano, jadro.jazyk->hlaseni.poceZaznamu,
                                       mereni.PocetPlnychZaznamu() - zaznamuPred),
                    jadro.jazyk->nadpis.pridatSurovaMereni, true);
    info.jeAnalyzaSurovaMereni = false;
    return pridano;
}

bool UlozitSurovaMereniJako(Tjadro& jadro)
{
    int typ = 0;
    const std::string cesta = VybratSouborUlozit(jadro, typ);
    if (cesta.empty()) return false;
    std::string chyba;
    if (!jadro.mereniSurova->UlozeniSouboru(cesta, typ, *jadro.nastaveni, chyba)) {
        HlaseniChybyUkladani(jadro);
        return false;
    }
    return true;
}

bool ExportovatMereniKamen(Tjadro& jadro)
{
    int typ = 0;
    const std::string cesta = VybratSouborUlozit(jadro, typ);
    if (cesta.empty()) return false;
    std::string chyba;
    if (!jadro.mereniKamen->ExportSouboru(cesta, typ, *jadro.nastaveni, chyba)) {
        HlaseniChybyUkladani(jadro);
        return false;
    }
    return true;
}

void SeraditMereniDlePolohy(Tjadro& jadro)
{
    int mereni = 0, skupin = 0;
    jadro.mereniSurova->UsporadejSkupinyDlePolohy(mereni, skupin);
    if (mereni > 0) jadro.info->jeAnalyzaSurovaMereni = false;
    jadro.Informace(TextNalezeneSkupiny(*jadro.jazyk, mereni, skupin),
                    jadro.jazyk->tlacitko.seradPoloha + " (II-I > I-II)");
}

void NajitMerickeSkupiny(Tjadro& jadro)
{
    int mereni = 0, skupin = 0;
    jadro.mereniSurova->UsporadejSkupinyDlePrniDruhaZaSebou(mereni, skupin);
    if (mereni > 0) {
        ObnovitSurovaMereni(jadro);
        jadro.info->jeAnalyzaSurovaMereni = false;
    }
    jadro.Informace(TextNalezeneSkupiny(*jadro.jazyk, mereni, skupin),
                    jadro.jazyk->tlacitko.seradPrniDruhaZaSebou + " - " + jadro.jazyk->hlaseni.socasneMereniObouPoloh);
}

void ZrcadlitMereniBezSkupin(Tjadro& jadro)
{
    int pridano = 0;
    jadro.mereniSurova->ZrcadlitPoloha(pridano, *jadro.nastaveni);
    if (pridano > 0) {
        ObnovitSurovaMereni(jadro);
        jadro.info->jeAnalyzaSurovaMereni = false;
    }
    jadro.Informace(jadro.jazyk->hlaseni.pocetZrcadlenychZaznamu + std::to_string(pridano),
                    jadro.jazyk->tlacitko.zrcadliZaznamyBezSkupiny);
}

bool SmazatMereniBezSkupin(Tjadro& jadro)
{
    Tmereni& mereni = *jadro.mereniSurova;
    const int pocet = mereni.PocetPlnychZaznamu() - mereni.PocetRazazenychZaznamuDoSkupin();
    if (pocet <= 0) return false;
    if (!jadro.Potvrdit(TextOtazkySPoctem(jadro.jazyk->hlaseni.opravduSmazatZaznam, pocet),
                        jadro.jazyk->nadpis.varovani))
        return false;
    mereni.SmazNezarazeneZaznamy();
    ObnovitSurovaMereni(jadro);
    jadro.info->jeAnalyzaSurovaMereni = false;
    return true;
}

bool SmazatVybranaMereni(Tjadro& jadro, const std::vector<bool>& vybrano)
{
    Tmereni& mereni = *jadro.mereniSurova;
    const int n = std::min(mereni.Pocet(), static_cast<int>(vybrano.size()));
    const int pocet = static_cast<int>(std::count(vybrano.begin(), vybrano.begin() + n, true));
    if (pocet == 0) return false;
    if (!jadro.Potvrdit(TextOtazkySPoctem(jadro.jazyk->hlaseni.opravduSmazatZaznam, pocet),
                        jadro.jazyk->nadpis.varovani))
        return false;
    OznacitStanoviskaZmenena(mereni, vybrano);
    for (int i = 0; i < n; ++i)
        if (vybrano[i]) mereni.VyprazdniZaznamDlePoradi(i);
    mereni.SmazPrazdneZaznamy();
    ObnovitSurovaMereni(jadro);
    jadro.info->jeAnalyzaSurovaMereni = false;
    return true;
}
