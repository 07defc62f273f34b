// Gallery entries of the transformation result windows. The sample network gets an output
// system made from some of its adjusted points by a known rotation and shift, with a few
// millimetres of scatter and one gross error in X (so that the outlier windows show a rejected
// coordinate); both transformations are then run as the results window would run them.
#include <cmath>
#include <cstdint>

#include "checks/Kontroly.h"
#include "engine/Model2.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazyTransformace.h"
#include "ui/Galerie.h"
#include "ui/ProtokolOkno.h"
#include "ui/TransformaceOkna.h"
#include "ui/VyrovnaniOkna.h"

namespace {

void Pripravit(Tjadro& jadro)
{
    Tinfo& info = *jadro.info;
    if (info.jeTransformovanoSVyrovnanim && info.jeTransformovanoBodASmernik) return;
    const real w = 0.3L, tx = 1000, ty = 2000, tz = 5;
    const real c = std::cos(w), s = std::sin(w);
    Tsouradnice& vystup = *jadro.souradniceTransformaceVstup;
    vystup.Clear();
    const Tsouradnice& sit = jadro.model->souradnice;
    int k = 0;
    for (size_t i = 0; i < sit.bod.size() && k < 8; i += 2) {
        const Tbod& a = sit.bod[i];
        if (!a.JePlny) continue;
        Tbod b = a;
        const real sum = 0.002L * static_cast<real>(k % 3 - 1);   // a few millimetres of scatter
        b.X = tx + a.X * c - a.Y * s + sum + (k == 2 ? 0.15L : 0);
        b.Y = ty + a.X * s + a.Y * c - sum;
        b.Z = tz + a.Z + sum / 2;
        b.sig_X = b.sig_Y = b.sig_Z = -1;
        b.JeFixni = false;
        b.poradi = ++k;
        vystup.PridejBod(b);
    }
    jadro.nastaveni->okno.bodyVstup = 2;
    KontrolaSouradnic(vystup, *jadro.chyby, true, *jadro.nastaveni);
    AnalyzaSouradnice1(jadro);
    TransformaceSVyrovnanim1(jadro);
    TransfrormaceBodASmernik1(jadro);
}

template <class T>
TgalerieOkno Okno(const char* trida, void (*nastavit)(Tjadro&) = nullptr)
{
    return {trida, [nastavit](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
                Pripravit(jadro);
                if (nastavit) nastavit(jadro);
                return new T(jadro, hlavni);
            }};
}

} // namespace

std::vector<TgalerieOkno> GalerieTransformace()
{
    return {
        Okno<TForm29>("TForm29"),
        Okno<TForm27>("TForm27"),
        Okno<TForm28>("TForm28"),
        Okno<TForm30>("TForm30", [](Tjadro& j) { j.nastaveni->okno.odlehleHodnotyTransformace = 1; }),
        Okno<TForm32>("TForm32", [](Tjadro& j) { j.nastaveni->okno.vyrovnaneSouradniceTransformace = 4; }),
        Okno<TForm33>("TForm33"),
        Okno<TForm34>("TForm34"),
        Okno<TForm24>("TForm24-transformace", [](Tjadro& j) { j.nastaveni->okno.elipsoidChyb = 4; }),
        Okno<TForm36>("TForm36-transformace", [](Tjadro& j) { j.nastaveni->okno.kovariancniMatice = 3; }),
        Okno<TbodyVysledkuOkno>("TForm10-transformace", [](Tjadro& j) { j.nastaveni->okno.souradnice = 7; }),
        Okno<TbodyVysledkuOkno>("TForm10-odlehle", [](Tjadro& j) { j.nastaveni->okno.souradnice = 8; }),
        Okno<TbodyVysledkuOkno>("TForm10-opravy", [](Tjadro& j) { j.nastaveni->okno.souradnice = 9; }),
        {"TForm55-transformace", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             Pripravit(jadro);
             ProtokolTransformaceSVyrovnanim(jadro);
             jadro.nastaveni->okno.protokol = 2;
             auto* w = new TForm55(jadro, hlavni);
             w->Nacist();
             return w;
         }},
    };
}
