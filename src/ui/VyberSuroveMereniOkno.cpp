#include "ui/VyberSuroveMereniOkno.h"

#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "shell/Jadro.h"

namespace {
int Rezim(const Tjadro& j) { return j.nastaveni->okno.atributyVyberu == 2 ? 2 : 1; }
}

TForm56::TForm56(Tjadro& jadro, TmrizkaTabulky& mrizka, Tkriteria& vyber, Tkriteria& vyhledani, QWidget* parent)
    : ThledaniOkno(jadro, mrizka, Rezim(jadro) == 2 ? vyber : vyhledani, Rezim(jadro),
                   [](const Tjazyk& t) { return t.popis.mereni; }, parent)
{
    setObjectName("Form56");
}
