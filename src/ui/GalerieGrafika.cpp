// Gallery entry of the graphics window, over the adjusted sample network.
#include "foundation/Nastaveni.h"
#include "shell/Jadro.h"
#include "ui/Galerie.h"
#include "ui/GrafikaOkno.h"

std::vector<TgalerieOkno> GalerieGrafika()
{
    return {
        {"TForm44", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             auto* w = new TForm44(jadro, hlavni);
             w->NastavitVysledek(1);
             return w;
         }},
    };
}
