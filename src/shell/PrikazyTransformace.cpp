#include "shell/PrikazyTransformace.h"

#include <exception>
#include <string>

#include "engine/Model2.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "points/Souradnice.h"
#include "report/Protokol.h"
#include "shell/Jadro.h"
#include "transform/TransformacePrevod.h"
#include "transform/TransformaceVyrovnani.h"

namespace {

// A refused confirmation: the command ends and nothing is shown.
[[noreturn]] void TichePreruseni(Tjadro& jadro)
{
    jadro.chyby->Nehlasit();
    throw Tpreruseni();
}

// Runs a command body; an abort shows its message, any other fault the general one.
// True when the body finished.
template <class F>
bool Spustit(Tjadro& jadro, F telo)
{
    try {
        telo();
        return true;
    } catch (const Tpreruseni&) {
    } catch (...) {
        jadro.chyby->Oznameni(0);
    }
    jadro.ZobrazitHlaseni();
    return false;
}

void ParovatIdentickeBody(Tjadro& j)
{
    Tsouradnice& identicke = *j.souradniceIdenticke;
    identicke.Clear();
    const Tsouradnice& sit = j.model->souradnice;
    const Tsouradnice& vystup = *j.souradniceTransformaceVstup;
    const TindexBodu index(vystup);
    int dvojice = 0;
    for (int i = 0; i < static_cast<int>(sit.bod.size()); ++i) {
        const Tbod& a = sit.bod[i];
        if (!a.JePlny) continue;
        // the list has no duplicates (checked before), so the first match is the only one
        const int k = index.Poradi(a.cislo);
        if (k < 0 || !vystup.bod[k].JePlny) continue;
        Tbod b = vystup.bod[k];
        Tbod c = a;
        c.poradi = i;
        b.poradi = k;
        c.soubor = b.soubor = dvojice++;
        identicke.PridejBod(c);
        identicke.PridejBod(b);
    }
}

void Analyzovat(Tjadro& j)
{
    if (j.souradniceTransformaceVstup->PocetPlnychBodu() < 2 || j.chyby->souradniceTransformaceVstupCekovyPocetChyb > 0)
        j.Preruseni(9);
    ParovatIdentickeBody(j);
    if (j.souradniceIdenticke->bod.size() < 4) j.Preruseni(10);
    TmodelTransformacePrevod& bs = *j.modelBodASmernik;
    bs.Clear();
    bs.NacistIdentickeBody(*j.souradniceIdenticke);
    if (!bs.KontrolaIdentickychBodu()) j.Preruseni(11);
    j.modelPrevod->Clear();
    if (!bs.Nacist(*j.model) || !j.modelPrevod->Nacist(*j.model)) j.Preruseni(16);
    j.modelTransformace->Clear();
    j.modelTransformaceOdlehly->Clear();
    j.info->jeAnalyzaTransformace = true;
}

void TransformovatSVyrovnanim(Tjadro& j)
{
    TmodelTransformaceVyrovnani& m = *j.modelTransformace;
    const Tnastaveni& n = *j.nastaveni;
    j.KrokZpracovani("1");
    m.Clear();
    m.NacistIdentickeBody(*j.souradniceIdenticke, n);
    if (!m.Nacist(n)) j.Preruseni(14);
    if (n.VylucovatOdlehleTrans()) {
        bool znovu = true;
        m.pocetIteraci = 0;
        while (znovu) {
            j.KrokZpracovani("2/" + std::to_string(m.pocetIteraci + 1));
            if (!m.VyrovnatRobustne(znovu)) j.Preruseni(12);
        }
        if (m.zmenaVahy > m.maxZmenaVahy && !j.PotvrditHlaseni(3)) TichePreruseni(j);
        j.KrokZpracovani("3");
        j.modelTransformaceOdlehly->Clear();
        if (!m.VylouceniOdlehlychHodnot(*j.modelTransformaceOdlehly, n) || !m.Naplnit()) j.Preruseni(13);
    } else {
        j.modelTransformaceOdlehly->Clear();
    }
    bool znovu = true;
    m.pocetIteraci = 0;
    while (znovu) {
        j.KrokZpracovani("4/" + std::to_string(m.pocetIteraci + 1));
        if (!m.VyrovnatOpakovane(znovu)) j.Preruseni(14);
    }
    if (m.prirustek > m.maxPrirustek && !j.PotvrditHlaseni(4)) TichePreruseni(j);
    j.KrokZpracovani("5");
    if (!m.Vyhodnoceni()) j.Preruseni(15);
    if (!j.modelPrevod->TranformaceSVyrovnanim(*j.model, m.transformacniKlic)) j.Preruseni(16);
    j.info->jeTransformovanoSVyrovnanim = true;
}

}  // namespace

bool AnalyzaSouradnice1(Tjadro& j)
{
    if (!j.info->jeVyrovnanaSit) return false;
    {
        TzpracovaniBehem zpracovani(j);
        if (!Spustit(j, [&j] { Analyzovat(j); })) {
            j.souradniceIdenticke->Clear();
            j.modelTransformace->Clear();
            j.modelTransformaceOdlehly->Clear();
            j.modelBodASmernik->Clear();
            j.modelPrevod->Clear();
            j.info->jeAnalyzaTransformace = false;
        }
        j.info->jeTransformovanoSVyrovnanim = false;
        j.info->jeTransformovanoBodASmernik = false;
    }
    return j.info->jeAnalyzaTransformace;
}

bool TransformaceSVyrovnanim1(Tjadro& j)
{
    // a new adjustment invalidates the analysis, and with it an earlier transformation
    if (!j.info->jeAnalyzaTransformace) return false;
    if (j.info->jeTransformovanoSVyrovnanim) return true;
    {
        TzpracovaniBehem zpracovani(j);
        if (!Spustit(j, [&j] { TransformovatSVyrovnanim(j); })) {
            j.modelTransformace->Clear();
            j.modelTransformaceOdlehly->Clear();
            j.info->jeTransformovanoSVyrovnanim = false;
        }
        j.info->jeProtokolTransSVyr = false;
        j.KrokZpracovani("");
    }
    return j.info->jeTransformovanoSVyrovnanim;
}

bool TransformaceBodASmernikZnovu(Tjadro& j, int32_t iStn, int32_t iCil, real smernik)
{
    if (!j.info->jeAnalyzaTransformace) return false;
    {
        TzpracovaniBehem zpracovani(j);
        const bool ok = Spustit(j, [&] {
            if (!j.modelBodASmernik->TranformaceBodASmernik(*j.model, iStn, smernik, iCil)) j.Preruseni(16);
        });
        j.info->jeTransformovanoBodASmernik = ok;
        j.info->jeProtokolTransBodASmer = false;
    }
    return j.info->jeTransformovanoBodASmernik;
}

bool TransfrormaceBodASmernik1(Tjadro& j)
{
    if (!j.info->jeAnalyzaTransformace) return false;
    if (j.info->jeTransformovanoBodASmernik) {
        // the results window opens again; its report is written afresh
        j.info->jeProtokolTransBodASmer = false;
        return true;
    }
    TmodelTransformacePrevod& bs = *j.modelBodASmernik;
    bs.iStnAktualni = bs.iStnPocatek;
    bs.iCilAktualni = bs.iCilPocatek;
    return TransformaceBodASmernikZnovu(j, bs.iStnPocatek, bs.iCilPocatek, bs.SmernikVystup(bs.iStnPocatek, bs.iCilPocatek));
}

namespace {

TdataTransformace DataTransformace(Tjadro& j)
{
    TdataTransformace d;
    d.nastaveni = j.nastaveni.get();
    d.jazyk = j.jazyk.get();
    d.souradniceIdenticke = j.souradniceIdenticke.get();
    d.souradniceZobrazeni = j.souradniceZobrazeni.get();
    d.modelTransformace = j.modelTransformace.get();
    d.modelTransformaceOdlehly = j.modelTransformaceOdlehly.get();
    d.modelPrevod = j.modelPrevod.get();
    d.modelBodASmernik = j.modelBodASmernik.get();
    d.odchylkaJednotkovaAprior = j.model->odchylkaJednotkovaAprior;
    d.odchylkaJednotkovaAposterior = j.model->odchylkaJednotkovaAposterior;
    return d;
}

bool OtevritProtokol(Tjadro& j, bool hotovo, int okno)
{
    if (!hotovo) {
        j.chyby->Oznameni(26);
        j.ZobrazitHlaseni();
        return false;
    }
    j.nastaveni->okno.protokol = static_cast<std::uint8_t>(okno);
    j.sluzby->OtevritProtokol();
    return true;
}

}  // namespace

bool ProtokolTransformaceSVyrovnanim(Tjadro& j)
{
    if (!j.info->jeAnalyzaTransformace || !j.info->jeTransformovanoSVyrovnanim) return false;
    bool hotovo = false;
    {
        TzpracovaniBehem zpracovani(j);
        Tinfo& info = *j.info;
        hotovo = info.jeProtokolTransSVyr ||
                 j.protokolTransSVyr->zapsatTransformaceSVyrovnanim(info.jeProtokolTransSVyr, DataTransformace(j));
    }
    return OtevritProtokol(j, hotovo, 2);
}

bool ProtokolTransformaceBodASmernik(Tjadro& j)
{
    if (!j.info->jeAnalyzaTransformace || !j.info->jeTransformovanoBodASmernik) return false;
    bool hotovo = false;
    {
        TzpracovaniBehem zpracovani(j);
        Tinfo& info = *j.info;
        hotovo = info.jeProtokolTransBodASmer ||
                 j.protokolTransBodASmer->zapsatTransformaceNaBodASmernik(info.jeProtokolTransBodASmer,
                                                                         DataTransformace(j));
    }
    return OtevritProtokol(j, hotovo, 3);
}
