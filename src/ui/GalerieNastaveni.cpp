// Gallery entries of the eight settings dialogs, filled from the sample project.
#include "shell/PrikazyNastaveni.h"
#include "ui/Galerie.h"
#include "ui/NastaveniOkna.h"

std::vector<TgalerieOkno> GalerieNastaveni()
{
    std::vector<TgalerieOkno> okna;
    for (TdruhDialogu druh : VsechnyDialogy())
        okna.push_back({QString::fromStdString(TridaDialogu(druh)), [druh](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
                            return VytvoritOknoNastaveni(jadro, druh, hlavni);
                        }});
    return okna;
}
