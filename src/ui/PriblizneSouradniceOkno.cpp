/*
 * Shows the approximate coordinates from a private copy of the core's set, so the table does not
 * change with later edits in the core. The status line gives the number of full points in that
 * copy.
 */
#include "ui/PriblizneSouradniceOkno.h"

#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"

TForm10::TForm10(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent), body(std::make_unique<Tsouradnice>())
{
    setObjectName("Form10");
    // A stored value below 1 is raised to 1.
    kod = std::max<int>(jadro.nastaveni->okno.souradnice, 1);
    body->Kopiruj(*jadro.souradniceProblizne);
    TdruhSeznamu druh = SeznamBodu(*body, kod);
    OsyPodlePoradi(druh, *jadro.nastaveni);
    Nastavit(std::move(druh), [](const Tjazyk& t) { return t.tlacitko.souradnicePredVyrovnanim; },
             [this] { return " " + std::to_string(body->PocetPlnychBodu()); });
}

TForm10::~TForm10() = default;
