// Gallery entries of the main window, the message boxes and the report viewer.
#include <QLabel>
#include <QPushButton>

#include "foundation/Chyby.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "shell/Jadro.h"
#include "shell/PrikazProtokol.h"
#include "ui/Galerie.h"
#include "ui/HlaseniOkna.h"
#include "ui/ProtokolOkno.h"
#include "ui/SurovaDataOkno.h"

namespace {

QString U(const std::string& s) { return QString::fromStdString(s); }

} // namespace

std::vector<TgalerieOkno> GalerieHlavniOkno()
{
    return {
        {"TForm2", [](Tjadro&, QWidget* hlavni) { return hlavni; }},
        {"TForm3", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             auto* w = new TForm3(hlavni);
             const TtextHlaseni z = SlozitOznameni(4, *jadro.jazyk);
             w->setWindowTitle(U(z.nadpis));
             w->Label1->setText(U(z.text));
             w->Button1->setText("OK");
             w->Button2->hide();
             w->adjustSize();
             return w;
         }},
        {"TForm4", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             auto* w = new TForm4(hlavni);
             const TtextHlaseni z = SlozitPotvrzeni(1, *jadro.jazyk);
             w->setWindowTitle(U(z.nadpis));
             w->Label1->setText(U(z.text));
             w->adjustSize();
             return w;
         }},
        {"TForm55", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             ProtokolVyrovnani(jadro);
             jadro.nastaveni->okno.protokol = 1;
             auto* w = new TForm55(jadro, hlavni);
             w->Nacist();
             return w;
         }},
    };
}
