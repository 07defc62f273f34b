#include "ui/SuroveMereni1PolohaOkno.h"

#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "shell/Jadro.h"
#include "shell/PrikazySeznam.h"

TForm7::TForm7(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent), mereni(std::make_unique<Tmereni>())
{
    setObjectName("Form7");
    kod = std::clamp<int>(jadro.nastaveni->okno.polohaDalekohledu, 1, 7);
    SestavitOdvozeneMereni(jadro, kod, *mereni);
    const int k = kod;
    Nastavit(SeznamOdvozenychMereni(*mereni, kod), [k](const Tjazyk& t) { return NadpisOdvozenehoMereni(t, k); },
             [this] { return StavOdvozenehoMereni(jadro, kod, *mereni); });
}

TForm7::~TForm7() = default;
