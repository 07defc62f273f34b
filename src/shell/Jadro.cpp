#include "shell/Jadro.h"

#include "checks/DoplnkoveMereni.h"
#include "checks/Kontroly.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "observations/VektorMereni.h"
#include "points/Souradnice.h"
#include "points/VektorSouradnice.h"
#include "engine/Model2.h"
#include "engine/Vahy.h"
#include "graphics/GrafikaData.h"
#include "report/Protokol.h"
#include "shell/Zpet.h"
#include "transform/TransformacePrevod.h"
#include "transform/TransformaceVyrovnani.h"

Tjadro::Tjadro(TuzivatelskeSluzby& s) : sluzby(&s) {}

Tjadro::~Tjadro() { UvolnitObjekty(); }

void Tjadro::VytvoritObjekty()
{
    if (JeVytvoreno()) return;
    nastaveni = std::make_unique<Tnastaveni>();
    chyby = std::make_unique<Tchyby>();
    info = std::make_unique<Tinfo>();
    jazyk = std::make_unique<Tjazyk>();
    for (auto* p : {&protokolVyrovnani, &protokolTransSVyr, &protokolTransBodASmer, &protokolSoubory})
        *p = std::make_unique<Tprotokol>();
    for (auto* p : {&mereniSurova, &mereniZobrazeni, &mereniSchranka, &mereniFixniDelky,
                    &mereniVsechnyDelky, &mereniKamen, &mereniDoVyrovnani})
        *p = std::make_unique<Tmereni>();
    for (auto* p : {&souradniceProblizne, &souradniceFixni, &souradniceFixniVstup,
                    &souradniceTransformaceVstup, &souradniceSchranka, &souradniceIdenticke,
                    &souradniceMeritko, &souradniceZobrazeni})
        *p = std::make_unique<Tsouradnice>();
    doplnekVstup = std::make_unique<TdoplnkoveMereni>();
    doplnek = std::make_unique<TdoplnkoveMereni>();
    vahy = std::make_unique<Tvahy>();
    model = std::make_unique<Tmodel2>();
    modelOdlehly = std::make_unique<Tmodel2>();
    grafikaData = std::make_unique<TgrafikaData>();
    vektorMereni = std::make_unique<TvektorMereni>();
    vektorSouradnice = std::make_unique<TvektorSouradnice>();
    modelTransformace = std::make_unique<TmodelTransformaceVyrovnani>();
    modelTransformaceOdlehly = std::make_unique<TmodelTransformaceVyrovnani>();
    modelBodASmernik = std::make_unique<TmodelTransformacePrevod>();
    modelPrevod = std::make_unique<TmodelTransformacePrevod>();
    zpet = std::make_unique<TzasobnikZpet>(*this);
}

void Tjadro::UvolnitObjekty()
{
    zpet.reset();   // it refers to the lists
    // Freed in the order of creation.
    nastaveni.reset();
    chyby.reset();
    info.reset();
    jazyk.reset();
    for (auto* p : {&protokolVyrovnani, &protokolTransSVyr, &protokolTransBodASmer, &protokolSoubory})
        p->reset();
    for (auto* p : {&mereniSurova, &mereniZobrazeni, &mereniSchranka, &mereniFixniDelky,
                    &mereniVsechnyDelky, &mereniKamen, &mereniDoVyrovnani})
        p->reset();
    for (auto* p : {&souradniceProblizne, &souradniceFixni, &souradniceFixniVstup,
                    &souradniceTransformaceVstup, &souradniceSchranka, &souradniceIdenticke,
                    &souradniceMeritko, &souradniceZobrazeni})
        p->reset();
    doplnekVstup.reset();
    doplnek.reset();
    vahy.reset();
    model.reset();
    modelOdlehly.reset();
    grafikaData.reset();
    vektorMereni.reset();
    vektorSouradnice.reset();
    modelTransformace.reset();
    modelTransformaceOdlehly.reset();
    modelBodASmernik.reset();
    modelPrevod.reset();
}

void Tjadro::Start()
{
    VytvoritObjekty();
    nastaveni->Default();
    jazyk->Default(*nastaveni);
    chyby->Default(*jazyk);
    info->Default();
    mereniSurova->IdenfikujSkupiny();
    KontrolaSurovychMereniPodminena();
}

void Tjadro::KontrolaSurovychMereniPodminena()
{
    ZkontrolovatMereni(*mereniSurova, *nastaveni, *chyby, false);
}

// ---- shell services --------------------------------------------------------------------

namespace {
std::string PopisekZpracovani(const Tjazyk& j, const std::string& krok)
{
    std::string s = " " + j.tlacitko.zpracovani + " ...";
    if (!krok.empty()) s += " [" + krok + "]";
    return s;
}
} // namespace

void Tjadro::ZobrazitZpracovani(bool zapnuto)
{
    zpracovani = zapnuto;
    sluzby->ZobrazitZpracovani(zapnuto, PopisekZpracovani(*jazyk, ""));
}

void Tjadro::KrokZpracovani(const std::string& krok)
{
    sluzby->PopisekZpracovani(PopisekZpracovani(*jazyk, krok));
}

void Tjadro::ZobrazitHlaseni()
{
    TtextHlaseni h;
    if (chyby->PrevzitOznameni(*jazyk, h)) sluzby->Oznameni(h.nadpis, h.text);
}

bool Tjadro::PotvrditHlaseni(int n)
{
    chyby->Potvrzeni(n);
    const TtextHlaseni h = SlozitPotvrzeni(n, *jazyk);
    return sluzby->Potvrzeni(h.nadpis, h.text);
}

bool Tjadro::Potvrdit(const std::string& text, const std::string& nadpis) { return sluzby->Potvrzeni(nadpis, text); }

void Tjadro::Informace(const std::string& text, const std::string& nadpis, bool sProtokolem)
{
    if (sluzby->Informace(nadpis, text, sProtokolem) == TvysledekInformace::protokol && sProtokolem) {
        nastaveni->okno.protokol = 4;
        sluzby->OtevritProtokol();
    }
}

void Tjadro::Preruseni(int n)
{
    chyby->Oznameni(n);
    throw Tpreruseni();
}

void Tjadro::Varovani(int n)
{
    chyby->Oznameni(n);
    ZobrazitHlaseni();
}

std::string Tjadro::Titulek() const
{
    std::string t = jazyk ? jazyk->popis.kartavoNazev : std::string("Kartavo");
    if (info && info->souborProjekt.nacteni) t += " [" + info->souborProjekt.jmeno + "]";
    return t;
}

void Tjadro::PrepnoutJazyk(int typJazyk)
{
    if (typJazyk != nastaveni->typJazyk) {
        // The reports are written again in the new language.
        info->jeProtokolVyrovnani = false;
        info->jeProtokolTransSVyr = false;
        info->jeProtokolTransBodASmer = false;
    }
    nastaveni->typJazyk = static_cast<std::uint8_t>(typJazyk);
    jazyk->Default(*nastaveni);
}

bool Tjadro::PotvrditUkonceni() { return Potvrdit(jazyk->hlaseni.ukoncitProgram, jazyk->nadpis.varovani); }

TzpracovaniBehem::TzpracovaniBehem(Tjadro& jadro) : jadro_(jadro) { jadro_.ZobrazitZpracovani(true); }
TzpracovaniBehem::~TzpracovaniBehem() { jadro_.ZobrazitZpracovani(false); }
