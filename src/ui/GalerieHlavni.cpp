// Gallery entries of the main window, the message boxes and the report viewer.
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QPushButton>

#include "foundation/Chyby.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "shell/Jadro.h"
#include "shell/PrikazProtokol.h"
#include "ui/Galerie.h"
#include "ui/HlaseniOkna.h"
#include "ui/NapovedaOkno.h"
#include "ui/ProtokolOkno.h"
#include "ui/JednoSuroveMereniOkno.h"
#include "ui/OProgramuOkno.h"
#include "ui/PresunSuroveMereniOkno.h"
#include "ui/PriblizneSouradniceOkno.h"
#include "ui/SuroveMereni1PolohaOkno.h"
#include "ui/SurovaDataOkno.h"
#include "ui/Tabulka.h"
#include "ui/VyberSuroveMereniOkno.h"

namespace {

QString U(const std::string& s) { return QString::fromStdString(s); }

TForm2& Hlavni(QWidget* w) { return *static_cast<TForm2*>(w); }

// A few rows of the second setup selected, the current row on them, as a user leaves the grid.
void VybratUkazku(TForm2& h)
{
    Tvyber& v = h.Vyber();
    v.VyberZrusit();
    for (int r = 9; r <= 11 && r < v.Pocet(); ++r) v.hromadny[static_cast<size_t>(r)] = true;
    v.aktualni = std::min(9, std::max(v.Pocet() - 1, 0));
    h.StringGrid1->viewport()->update();
}

} // namespace

std::vector<TgalerieOkno> GalerieHlavniOkno()
{
    return {
        {"TForm2", [](Tjadro&, QWidget* hlavni) {
             TForm2& h = Hlavni(hlavni);
             VybratUkazku(h);
             // as wide as its columns, whatever the size of the offscreen screen
             h.resize(h.StringGrid1->SirkaSloupcu() + h.StringGrid1->verticalScrollBar()->sizeHint().width() +
                          2 * h.StringGrid1->frameWidth() + 4,
                      760);
             return hlavni;
         }},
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
        {"TForm5", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             VybratUkazku(Hlavni(hlavni));
             Tvyber& v = Hlavni(hlavni).Vyber();
             v.VyberZrusit();
             v.hromadny[static_cast<size_t>(v.aktualni)] = true;
             jadro.nastaveni->okno.suroveMereni = 3;
             return new TForm5(jadro, v, hlavni);
         }},
        {"TForm6", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             auto* w = new TForm6(jadro, hlavni);
             w->ComboBox1->setCurrentIndex(1);
             return w;
         }},
        {"TForm7", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.polohaDalekohledu = 1;
             auto* w = new TForm7(jadro, hlavni);
             w->mrizka->Vyber().hromadny.assign(static_cast<size_t>(w->mrizka->Vyber().Pocet()), false);
             if (w->mrizka->Vyber().Pocet() > 3) w->mrizka->Vyber().hromadny[2] = true;
             return w;
         }},
        {"TForm10", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.souradnice = 1;
             return new TForm10(jadro, hlavni);
         }},
        {"TForm21", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* { return new TForm21(jadro, hlavni); }},
        // the question about unsaved changes before a project is replaced or the program ends
        {"TzmenyOkno", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             auto* w = new TzmenyOkno(hlavni);
             const Tjazyk& j = *jadro.jazyk;
             w->setWindowTitle(U(j.nadpis.varovani));
             w->Label1->setText(U(j.plocha.neulozeneZmeny));
             w->ButtonUlozit->setText(U(j.tlacitko.ulozit));
             w->ButtonNeukladat->setText(U(j.plocha.neukladat));
             w->ButtonZrusit->setText(U(j.tlacitko.zrusit));
             w->adjustSize();
             return w;
         }},
        // the help browser on the page of the main window
        {"TnapovedaOkno", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             auto* w = new TnapovedaOkno(jadro, hlavni);
             w->setAttribute(Qt::WA_DeleteOnClose, false);
             w->Zobrazit("TForm2");
             return w;
         }},
        {"TForm56", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             TForm2& h = Hlavni(hlavni);
             jadro.nastaveni->okno.atributyVyberu = 2;
             h.atributyVyber.assign(h.StringGrid1->Druh().hledani.size(), {});
             h.atributyVyhledani.assign(h.StringGrid1->Druh().hledani.size(), {});
             // a station number and a zenith angle above 200 gon: the face-II pointings of a station
             h.atributyVyber[1] = {true, 0, jadro.mereniSurova->zaznam.empty() ? "" : jadro.mereniSurova->zaznam[0].cislo_stn};
             h.atributyVyber[8] = {true, 1, "200"};
             return new TForm56(jadro, *h.StringGrid1, h.atributyVyber, h.atributyVyhledani, hlavni);
         }},
    };
}
