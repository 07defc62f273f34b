// Gallery entry of the progress window of a long read, part way through a raw file.
#include <QProgressDialog>

#include "foundation/Jazyk.h"
#include "shell/Jadro.h"
#include "ui/Galerie.h"
#include "ui/SluzbyOkna.h"

std::vector<TgalerieOkno> GaleriePrubeh()
{
    return {
        {"QProgressDialog", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             QProgressDialog* w = TsluzbyOkna::VytvoritOknoPrubehu(hlavni, &jadro, 0);
             w->setWindowModality(Qt::NonModal);  // the gallery shows it beside the others
             w->setLabelText(QString::fromStdString(jadro.jazyk->nadpis.pridatSurovaMereni) + "\ngross.mtx");
             w->setValue(w->maximum() * 42 / 100);
             return w;
         }},
    };
}
