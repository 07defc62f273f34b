#include "shell/PrikazProtokol.h"

#include <cstdint>

#include "checks/DoplnkoveMereni.h"
#include "checks/VektorDoplnek.h"
#include "engine/Model2.h"
#include "engine/Spolehlivost.h"
#include "engine/Vahy.h"
#include "foundation/Chyby.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "observations/VektorMereni.h"
#include "points/Souradnice.h"
#include "report/Protokol.h"
#include "shell/Degenerace.h"
#include "shell/Jadro.h"
#include "shell/PrikazySurovaData.h"
#include "shell/Plocha.h"

namespace {

TdataVyrovnani DataVyrovnani(Tjadro& jadro)
{
    TdataVyrovnani d;
    d.nastaveni = jadro.nastaveni.get();
    d.jazyk = jadro.jazyk.get();
    d.mereniSurova = jadro.mereniSurova.get();
    d.mereniZobrazeni = jadro.mereniZobrazeni.get();
    d.mereniKamen = jadro.mereniKamen.get();
    d.souradniceFixni = jadro.souradniceFixni.get();
    d.souradniceProblizne = jadro.souradniceProblizne.get();
    d.mereniDoVyrovnani = jadro.mereniDoVyrovnani.get();
    d.doplnek = jadro.doplnek.get();
    d.vahy = jadro.vahy.get();
    d.model = VysledekModelu(*jadro.model);
    d.modelOdlehly = VysledekModelu(*jadro.modelOdlehly);
    d.priblizne = &jadro.priblizne;
    d.konvergovalo = !jadro.info->jeVyrovnanaSit || VyrovnaniKonvergovalo(*jadro.model);
    if (d.nastaveni->protokol.spolehlivostVyr && jadro.info->jeVyrovnanaSit) {
        auto s = std::make_shared<Tspolehlivost>();
        if (VypocistSpolehlivost(*jadro.model, d.nastaveni->spolehlivost, *s)) d.spolehlivost = s;
    }
    return d;
}

} // namespace

bool ProtokolVyrovnani(Tjadro& jadro)
{
    bool otevrit = false;
    {
        TzpracovaniBehem zpracovani(jadro);
        Tinfo& info = *jadro.info;
        otevrit = info.jeProtokolVyrovnani ||
                  jadro.protokolVyrovnani->zapsatVyrovnani(info.jeProtokolVyrovnani, DataVyrovnani(jadro));
    }
    if (!otevrit) {
        jadro.chyby->Oznameni(26);
        jadro.ZobrazitHlaseni();
        return false;
    }
    jadro.nastaveni->okno.protokol = 1;
    jadro.sluzby->OtevritProtokol();
    return true;
}

const Tprotokol* VybranyProtokol(const Tjadro& jadro)
{
    switch (jadro.nastaveni->okno.protokol) {
    case 1: return jadro.protokolVyrovnani.get();
    case 2: return jadro.protokolTransSVyr.get();
    case 3: return jadro.protokolTransBodASmer.get();
    case 4: return jadro.protokolSoubory.get();
    default: return nullptr;
    }
}

std::string NadpisProtokolu(const Tjadro& jadro)
{
    const Tjazyk& j = *jadro.jazyk;
    std::string nazev;
    switch (jadro.nastaveni->okno.protokol) {
    case 1: nazev = j.tlacitko.vyrovaniSite; break;
    case 2: nazev = j.tlacitko.transformaceSVyrovnanim; break;
    case 3: nazev = j.tlacitko.bodASmernik; break;
    case 4: nazev = j.tlacitko.pridat + " ..."; break;
    default: return j.protokol.protokol1;
    }
    return j.protokol.protokol1 + " - " + nazev;
}

bool UlozitProtokol(Tjadro& jadro)
{
    const Tprotokol* protokol = VybranyProtokol(jadro);
    if (protokol == nullptr) return false;
    TdotazSoubor dotaz;
    dotaz.nadpis = NadpisProtokolu(jadro);
    dotaz.filtr = jadro.jazyk->filter.typProtokol;
    dotaz.indexFiltru = 0;
    dotaz.viceSouboru = false;
    dotaz.tlacitko = jadro.jazyk->tlacitko.ulozit;
    std::string jmeno;
    int index = 0;
    if (!jadro.sluzby->VybratSouborUlozit(dotaz, jmeno, index) || jmeno.empty()) return false;
    const std::string cesta = JmenoSPriponou(jmeno, Tjazyk::Pripona(TdruhSouboru::protokol, 0));
    if (!PotvrditPrepsani(jadro, cesta)) return false;
    std::string chyba;
    bool ulozeno;
    {
        TzpracovaniBehem zpracovani(jadro);
        ulozeno = protokol->Ulozit(cesta, chyba);
    }
    if (!ulozeno) {
        jadro.chyby->Oznameni(28);
        jadro.ZobrazitHlaseni();
    }
    return ulozeno;
}

void ZapsatPridaneSoubory(Tjadro& jadro, const Tsoubory& noveSoubory)
{
    jadro.protokolSoubory->zapsatPridatSoubor(noveSoubory, static_cast<int>(noveSoubory.size()), *jadro.jazyk);
}
