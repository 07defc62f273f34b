// Gallery entries of the result windows: the adjustment results and their grids, the
// information and matrix texts, the accuracy windows and the report viewer on the added-files log.
#include "engine/Model2.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/VektorMereni.h"
#include "shell/Jadro.h"
#include "shell/PrikazProtokol.h"
#include "ui/Galerie.h"
#include "ui/PresnostOkna.h"
#include "ui/ProtokolOkno.h"
#include "ui/VyrovnaniMainOkno.h"
#include "ui/VyrovnaniOkna.h"

namespace {

// The first kind of adjusted observations with a rejected record (1 distance, 2 direction,
// 3 zenith angle), so that the picture shows an outlier; 2 when there is none.
int KodSOdlehlym(Tjadro& jadro)
{
    const Tmodel2& o = *jadro.modelOdlehly;
    const TvektorMereni* v[] = {&o.delka, &o.smer, &o.zenit};
    for (int k = 0; k < 3; ++k)
        if (v[k]->ExistujeOdlehlyZaznam()) return k + 1;
    return 2;
}

// The first row of a grid flagged as an outlier becomes the current one and is selected.
void VybratOdlehly(TtabulkaOkno* w)
{
    const int r = HledatChybu(w->mrizka->Druh(), w->mrizka->Vyber());
    if (r >= 0) {
        w->mrizka->PrejitNaRadek(r);
        w->mrizka->Vyber().hromadny[static_cast<size_t>(r)] = true;
    }
}

// A window built with the reliability of the network computed (the report's switch on), the
// switch then back as it was.
template <class F>
QWidget* SeSpolehlivosti(Tjadro& jadro, F vytvorit)
{
    bool& prepinac = jadro.nastaveni->protokol.spolehlivostVyr;
    const bool puvodni = prepinac;
    prepinac = true;
    QWidget* w = vytvorit();
    prepinac = puvodni;
    return w;
}

} // namespace

std::vector<TgalerieOkno> GalerieVysledky()
{
    return {
        {"TForm13", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* { return new TForm13(jadro, hlavni); }},
        {"TForm17", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             return SeSpolehlivosti(jadro, [&] { return new TForm17(jadro, hlavni); });
         }},
        {"TForm18", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.odlehleHodnotyVyrovnani = static_cast<std::uint8_t>(KodSOdlehlym(jadro));
             auto* w = new TForm18(jadro, hlavni);
             VybratOdlehly(w);
             return w;
         }},
        {"TForm19", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.vyrovnaneMereni = 5;   // directions, a posteriori
             return SeSpolehlivosti(jadro, [&] { return new TForm19(jadro, hlavni); });
         }},
        {"TForm20", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.vyrovnanyOrientPosun = 1;
             return new TForm20(jadro, hlavni);
         }},
        {"TForm24", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.elipsoidChyb = 2;
             return new TForm24(jadro, hlavni);
         }},
        {"TForm36", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.kovariancniMatice = 1;
             return new TForm36(jadro, hlavni);
         }},
        {"TForm53", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.doplnek = 2;
             auto* w = new TForm53(jadro, hlavni);
             VybratOdlehly(w);
             return w;
         }},
        {"TForm54", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.doplnek = 2;
             return SeSpolehlivosti(jadro, [&] { return new TForm54(jadro, hlavni); });
         }},
        {"TForm10-vysledky", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.souradnice = 3;
             return new TbodyVysledkuOkno(jadro, hlavni);
         }},
        {"TForm22", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.vypocetVnitrniPresnosti = 2;
             return new TForm22(jadro, hlavni);
         }},
        {"TForm23", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.vypocetVnejsiPresnosti = 3;
             return new TForm23(jadro, hlavni);
         }},
        {"TForm55-soubory", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             // the log as after adding the project's raw files
             ZapsatPridaneSoubory(jadro, jadro.info->souborySurovaMereni);
             jadro.nastaveni->okno.protokol = 4;
             auto* w = new TForm55(jadro, hlavni);
             w->Nacist();
             return w;
         }},
    };
}
