#include "shell/Jadro.h"

// Every owned type must be complete here so that the core can create and free it.
// While a subsystem is being built its type may still be an empty placeholder.
#if __has_include("foundation/Nastaveni.h")
#include "foundation/Nastaveni.h"
#else
class Tnastaveni {};
#endif
#if __has_include("foundation/Jazyk.h")
#include "foundation/Jazyk.h"
#else
class Tjazyk {};
#endif
#if __has_include("foundation/Chyby.h")
#include "foundation/Chyby.h"
#else
class Tchyby {};
#endif
#if __has_include("foundation/Info.h")
#include "foundation/Info.h"
#else
class Tinfo {};
#endif
#if __has_include("observations/Mereni.h")
#include "observations/Mereni.h"
#else
class Tmereni {};
#endif
#if __has_include("observations/VektorMereni.h")
#include "observations/VektorMereni.h"
#else
class TvektorMereni {};
#endif
#if __has_include("points/Souradnice.h")
#include "points/Souradnice.h"
#else
class Tsouradnice {};
#endif
#if __has_include("points/VektorSouradnice.h")
#include "points/VektorSouradnice.h"
#else
class TvektorSouradnice {};
#endif
#if __has_include("checks/DoplnkoveMereni.h")
#include "checks/DoplnkoveMereni.h"
#else
class TdoplnkoveMereni {};
#endif
#include "engine/Model2.h"
#include "engine/Vahy.h"
#include "graphics/GrafikaData.h"
#include "report/Protokol.h"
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
}

void Tjadro::UvolnitObjekty()
{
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
