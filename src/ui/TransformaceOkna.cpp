#include "ui/TransformaceOkna.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/Model2.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "points/Souradnice.h"
#include "points/VektorSouradnice.h"
#include "report/Protokol.h"
#include "shell/Jadro.h"
#include "shell/PrikazyProjekt.h"
#include "shell/PrikazyTransformace.h"
#include "shell/SeznamyTransformace.h"
#include "transform/TransformacePrevod.h"
#include "transform/TransformaceVyrovnani.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

int Vybrany(std::uint8_t hodnota, int nejvyse) { return std::clamp<int>(hodnota, 1, nejvyse); }

const std::string tecky = " ...";

std::string PopisekUlozitEtapu(const Tjazyk& t)
{
    return t.tlacitko.ulozit + " " + t.tlacitko.jako + " " + MalaPismena(t.tlacitko.etapa) + tecky;
}

// Two points that share X and Y give no bearing.
bool StejnaPoloha(const Tsouradnice& s, int a, int b)
{
    const int n = static_cast<int>(s.bod.size());
    if (a < 0 || b < 0 || a >= n || b >= n) return true;
    return s.bod[a].X == s.bod[b].X && s.bod[a].Y == s.bod[b].Y;
}

} // namespace

// ---------------------------------------------------------------- transformation with adjustment

TForm29::TForm29(Tjadro& j, QWidget* parent) : TvysledkyOkno(j, parent)
{
    setObjectName("Form29");
    Tjadro* pj = &jadro;
    const TmodelTransformacePrevod* p = jadro.modelPrevod.get();
    auto nastavit = [pj](auto clen, int hodnota) { pj->nastaveni->okno.*clen = static_cast<std::uint8_t>(hodnota); };

    PridatMenu("Hlavni1", [](const Tjazyk& t) { return t.tlacitko.transformace; });
    PridatPodmenu("Hlavni1", "Informace1", [](const Tjazyk& t) { return t.tlacitko.informace; });
    PridatPrikaz("Informace1", "IdentickeBody1", [](const Tjazyk& t) { return t.tlacitko.identickeBody; }, QKeySequence(),
                 [this] {
                     Otevrit(new TForm34(jadro, this));
                 });
    PridatPrikaz("Informace1", "ransformacniKlic1", [](const Tjazyk& t) { return t.popis.transformacniKlic; },
                 QKeySequence(), [this] {
                     Otevrit(new TForm33(jadro, this));
                 });
    PridatPrikaz("Hlavni1", "Zobrazit1", [](const Tjazyk& t) { return t.tlacitko.kresba; }, QKeySequence(),
                 [this] { Grafika(3); }, [] { return static_cast<bool>(PrikazyVysledku().grafika); });
    PridatPrikaz("Hlavni1", "Protokol1", [](const Tjazyk& t) { return t.protokol.protokol1; }, QKeySequence(),
                 [pj] { ProtokolTransformaceSVyrovnanim(*pj); });
    PridatPrikaz("Hlavni1", "UlozitJako1", PopisekUlozitEtapu, QKeySequence::Save, [pj] { EtapaTransformaceUlozitJako(*pj, true); });

    Nastavit(SeznamTransformovanychBodu(jadro.modelPrevod->souradnice, *jadro.nastaveni),
             [](const Tjazyk& t) { return t.tlacitko.transformaceSVyrovnanim + " - " + t.nadpis.transfromovaneSouradniceBodu; },
             [p] { return " " + std::to_string(std::max(p->pocetBodu, 0)); });
    PridatPrikazyVysledku(*this, jadro, false);

    // The identical points: adjusted coordinates of one axis a priori and a posteriori, and the
    // summary of their residuals.
    PridatMenu("IdentickeBody2", [](const Tjazyk& t) { return t.tlacitko.identickeBody; });
    for (int aposteriori = 0; aposteriori < 2; ++aposteriori) {
        const std::string sub = aposteriori ? "PresnostAposterior1" : "PresnostAprior1";
        PridatPodmenu("IdentickeBody2", sub, [aposteriori](const Tjazyk& t) {
            return aposteriori ? t.tlacitko.presnostAposteriori : t.tlacitko.presnostApriori;
        });
        for (int osa = 1; osa <= 3; ++osa) {
            const int kod = osa + (aposteriori ? 3 : 0);
            PridatPrikaz(sub, std::string(aposteriori ? "Aposterior" : "Aprior") + "XYZ"[osa - 1] + "1",
                         [osa](const Tjazyk& t) { return t.popis.souradnice + " " + NazevOsy(t, osa); }, QKeySequence(),
                         [this, nastavit, kod] {
                             nastavit(&Tokno::vyrovnaneSouradniceTransformace, kod);
                             Otevrit(new TForm32(jadro, this));
                         });
        }
    }
    Menu("IdentickeBody2")->addSeparator();
    PridatPrikaz("IdentickeBody2", "Souhrn2", [](const Tjazyk& t) { return t.tlacitko.opravy; }, QKeySequence(),
                 [this, nastavit] {
                     nastavit(&Tokno::souradnice, 9);
                     Otevrit(new TbodyVysledkuOkno(jadro, this));
                 });

    // Rejected identical-point coordinates: an axis follows its rejection switch.
    PridatMenu("OdlehleHodnoty1", [](const Tjazyk& t) { return t.tlacitko.odlehleHodnoty; });
    bool Tprepinac::*prepinace[3] = {&Tprepinac::vylucovatX, &Tprepinac::vylucovatY, &Tprepinac::vylucovatZ};
    for (int osa = 1; osa <= 3; ++osa) {
        const auto prepinac = prepinace[osa - 1];
        PridatPrikaz("OdlehleHodnoty1", std::string("Odlehle") + "XYZ"[osa - 1] + "1",
                     [osa](const Tjazyk& t) { return t.popis.souradnice + " " + NazevOsy(t, osa); }, QKeySequence(),
                     [this, nastavit, osa] {
                         nastavit(&Tokno::odlehleHodnotyTransformace, osa);
                         Otevrit(new TForm30(jadro, this));
                     },
                     [pj, prepinac] { return pj->nastaveni->prepinac.*prepinac; });
    }
    Menu("OdlehleHodnoty1")->addSeparator();
    PridatPrikaz("OdlehleHodnoty1", "Souhrn1", [](const Tjazyk& t) { return t.tlacitko.opravy; }, QKeySequence(),
                 [this, nastavit] {
                     nastavit(&Tokno::souradnice, 8);
                     Otevrit(new TbodyVysledkuOkno(jadro, this));
                 },
                 [pj] { return pj->nastaveni->VylucovatOdlehleTrans(); });

    PridatMenuSouradnic(6, 3, false, 3);
    Dokoncit(246);
}

// ---------------------------------------------------------------- point and bearing

TForm27::TForm27(Tjadro& j, QWidget* parent) : TvysledkyOkno(j, parent)
{
    setObjectName("Form27");
    Tjadro* pj = &jadro;
    const TmodelTransformacePrevod* p = jadro.modelBodASmernik.get();
    auto transformovano = [pj] { return pj->info->jeTransformovanoBodASmernik; };

    PridatMenu("Hlavni1", [](const Tjazyk& t) { return t.tlacitko.transformace; });
    PridatPrikaz("Hlavni1", "Informace1", [](const Tjazyk& t) { return t.tlacitko.informace; }, QKeySequence(),
                 [this] {
                     Otevrit(new TForm28(jadro, this));
                 },
                 transformovano);
    PridatPrikaz("Hlavni1", "Zobrazit1", [](const Tjazyk& t) { return t.tlacitko.kresba; }, QKeySequence(),
                 [this] { Grafika(2); }, [] { return static_cast<bool>(PrikazyVysledku().grafika); });
    PridatPrikaz("Hlavni1", "Protokol1", [](const Tjazyk& t) { return t.protokol.protokol1; }, QKeySequence(),
                 [pj] { ProtokolTransformaceBodASmernik(*pj); }, transformovano);
    PridatPrikaz("Hlavni1", "UlozitJako1", PopisekUlozitEtapu, QKeySequence::Save, [pj] { EtapaTransformaceUlozitJako(*pj, false); },
                 transformovano);

    Nastavit(SeznamTransformovanychBodu(jadro.modelBodASmernik->souradnice, *jadro.nastaveni),
             [](const Tjazyk& t) { return t.tlacitko.bodASmernik + " - " + t.nadpis.transfromovaneSouradniceBodu; },
             [p] { return " " + std::to_string(std::max(p->pocetBodu, 0)); });
    PridatPrikazyVysledku(*this, jadro, false);
    PridatMenuSouradnic(6, 3, false, 2);

    // Station, target and bearing of a new computation, below the grid.
    ComboBox_stn = new QComboBox(this);
    ComboBox_stn->setObjectName("ComboBox_stn");
    ComboBox_cil = new QComboBox(this);
    ComboBox_cil->setObjectName("ComboBox_cil");
    Edit_smernik = new QLineEdit(this);
    Edit_smernik->setObjectName("Edit_smernik");
    Edit_smernik->setAlignment(Qt::AlignRight);
    Button_transformovat = new QPushButton(this);
    Button_transformovat->setObjectName("Button_transformovat");
    for (const Tbod& b : p->identickeBodyVstup.bod) {
        ComboBox_stn->addItem(Q(b.cislo));
        ComboBox_cil->addItem(Q(b.cislo));
    }
    ComboBox_stn->setCurrentIndex(std::max(p->iStnAktualni, 0));
    ComboBox_cil->setCurrentIndex(std::max(p->iCilAktualni, 0));
    Edit_smernik->setText(Q(FormatHodnoty(Tjednotka::uhel, p->transformacniKlic.smernik_vystup, *jadro.nastaveni)));

    const Tjazyk& t = *jadro.jazyk;
    // two rows, so that a bearing of full precision fits beside the button
    auto* radky = new QGridLayout;
    radky->setHorizontalSpacing(6);
    radky->setVerticalSpacing(4);
    auto popisek = [this](const std::string& text) { return new QLabel(Q(text + ":"), this); };
    radky->addWidget(popisek(t.popis.stanovisko), 0, 0);
    radky->addWidget(ComboBox_stn, 0, 1);
    radky->addWidget(popisek(t.popis.cil), 0, 2);
    radky->addWidget(ComboBox_cil, 0, 3);
    radky->addWidget(popisek(t.popis.smernik + " [" + PopisJednotky(Tjednotka::uhel, t) + "]"), 1, 0);
    radky->addWidget(Edit_smernik, 1, 1);
    radky->addWidget(Button_transformovat, 1, 2, 1, 2);
    radky->setColumnStretch(1, 1);
    radky->setColumnStretch(3, 1);
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertLayout(l->indexOf(mrizka) + 1, radky);
    Button_transformovat->setText(Q(t.tlacitko.transformovat));

    connect(ComboBox_stn, &QComboBox::activated, this, [this] { ZmenaBodu(); });
    connect(ComboBox_cil, &QComboBox::activated, this, [this] { ZmenaBodu(); });
    connect(Button_transformovat, &QPushButton::clicked, this, [this] { Transformovat(); });
    connect(Edit_smernik, &QLineEdit::returnPressed, this, [this] { Transformovat(); });
    posledni = Podpis();
    Dokoncit(281);
}

std::string TForm27::Podpis() const
{
    return std::to_string(ComboBox_stn->currentIndex()) + "#" + std::to_string(ComboBox_cil->currentIndex()) + "#" +
           Edit_smernik->text().toStdString();
}

void TForm27::ZmenaBodu()
{
    const TmodelTransformacePrevod& p = *jadro.modelBodASmernik;
    const int s = ComboBox_stn->currentIndex(), c = ComboBox_cil->currentIndex();
    // a station equal to the target, or two points at one place in either system, give no key
    const bool lze = s != c && !StejnaPoloha(p.identickeBodyVystup, s, c) && !StejnaPoloha(p.identickeBodyVstup, s, c);
    Edit_smernik->setText(lze ? Q(FormatHodnoty(Tjednotka::uhel, p.SmernikVystup(s, c), *jadro.nastaveni)) : QString());
    Edit_smernik->setEnabled(lze);
    Button_transformovat->setEnabled(lze);
}

void TForm27::Zaneprazdneno(bool ano)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox_stn, ComboBox_cil, Edit_smernik, Button_transformovat,
                                                      mrizka, lista})
        w->setEnabled(!ano);
    const Tjazyk& t = *jadro.jazyk;
    Button_transformovat->setText(Q(ano ? t.tlacitko.zpracovani + tecky : t.tlacitko.transformovat));
    Button_transformovat->repaint();
}

void TForm27::Transformovat()
{
    if (!Button_transformovat->isEnabled() || jadro.JeZpracovani()) return;
    // the same station, target and bearing as the last computation: nothing to do
    if (Podpis() == posledni) return;
    Tinfo& info = *jadro.info;
    const Tnastaveni& n = *jadro.nastaveni;
    real hodnota = 0;
    if (JeCislo(Edit_smernik->text().toStdString(), hodnota)) {
        Zaneprazdneno(true);
        const real smernik = NormalizovatUhel(HodnotaZDisplaye(Tjednotka::uhel, hodnota, n));
        const int s = ComboBox_stn->currentIndex(), c = ComboBox_cil->currentIndex();
        TransformaceBodASmernikZnovu(jadro, s, c, smernik);
        Obnovit();
        Edit_smernik->setText(Q(FormatHodnoty(Tjednotka::uhel, smernik, n)));
        // a visible drawing shows the new coordinates from its default view
        if (Grafika() && Grafika()->isVisible()) Grafika(2);
        Zaneprazdneno(false);
        posledni = Podpis();
    } else {
        Edit_smernik->clear();
        Edit_smernik->setFocus();
        info.jeTransformovanoBodASmernik = false;
    }
    info.jeProtokolTransBodASmer = false;
    NastavitDostupnost();
}

// ---------------------------------------------------------------- identical-point coordinates

TForm30::TForm30(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent)
{
    setObjectName("Form30");
    osa = Vybrany(jadro.nastaveni->okno.odlehleHodnotyTransformace, 3);
    const TvektorSouradnice* v = &VektorOsy(*jadro.modelTransformaceOdlehly, osa);
    const int o = osa;
    Nastavit(SeznamOdlehlychSouradnic(*v),
             [o](const Tjazyk& t) {
                 return t.tlacitko.odlehleHodnoty + " - " + t.nadpis.souradniceIdentickychBoduVystup + " (" +
                        MalaPismena(t.tlacitko.souradnice2) + " " + NazevOsy(t, o) + ")";
             },
             [v] { return " " + std::to_string(v->PocetOdlehlyhHodnot()) + " / " + std::to_string(v->PocetPlnychZaznamu()); });
    PridatPrikazyVysledku(*this, jadro, true);
}

TForm32::TForm32(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent)
{
    setObjectName("Form32");
    const int vyber = Vybrany(jadro.nastaveni->okno.vyrovnaneSouradniceTransformace, 6);
    const bool aposteriori = vyber > 3;
    osa = aposteriori ? vyber - 3 : vyber;
    // the selector is lowered to its a-priori twin: only the units of the grid depend on it
    jadro.nastaveni->okno.vyrovnaneSouradniceTransformace = static_cast<std::uint8_t>(osa);
    const TmodelTransformaceVyrovnani& m = *jadro.modelTransformace;
    const real sigma0 = aposteriori ? m.odchylkaJednotkovaAposterior : m.odchylkaJednotkovaAprior;
    const TvektorSouradnice* v = &VektorOsy(m, osa);
    const int o = osa;
    Nastavit(SeznamVyrovnanychSouradnic(*v, sigma0),
             [o, aposteriori](const Tjazyk& t) {
                 return (aposteriori ? t.nadpis.vyrovIdentSodchylkaAposteriori : t.nadpis.vyrovIdentSodchylkaApriori) + " - " +
                        t.tlacitko.souradnice2 + " " + NazevOsy(t, o);
             },
             [v] { return " " + std::to_string(v->PocetPlnychZaznamu()); });
    PridatPrikazyVysledku(*this, jadro, false);
}

// ---------------------------------------------------------------- information windows

TForm34::TForm34(Tjadro& jadro, QWidget* parent)
    : TinfoOkno(jadro, parent, "Form34",
                jadro.jazyk->nadpis.zakladniInfoTransformaceSVyrovnanim + " - " + jadro.jazyk->tlacitko.identickeBody,
                [&jadro](Tprotokol& p) {
                    const Tjazyk& j = *jadro.jazyk;
                    p.zapsatInfoIdentBody(j.nadpis.zakladniInfoTransformaceSVyrovnanim + " - " + j.tlacitko.identickeBody,
                                          *jadro.nastaveni, j, *jadro.modelTransformace, *jadro.modelTransformaceOdlehly);
                })
{
}

TForm33::TForm33(Tjadro& jadro, QWidget* parent)
    : TinfoOkno(jadro, parent, "Form33",
                jadro.jazyk->nadpis.zakladniInfoTransformaceSVyrovnanim + " - " + jadro.jazyk->popis.transformacniKlic,
                [&jadro](Tprotokol& p) {
                    const Tjazyk& j = *jadro.jazyk;
                    p.zapsatInfoTransKlic(j.nadpis.zakladniInfoTransformaceSVyrovnanim + " - " + j.popis.transformacniKlic,
                                          *jadro.nastaveni, j, *jadro.modelPrevod, *jadro.modelTransformace, " / ");
                })
{
}

TForm28::TForm28(Tjadro& jadro, QWidget* parent)
    : TinfoOkno(jadro, parent, "Form28", jadro.jazyk->nadpis.zakladniInfoTransformaceBodASmernik,
                [&jadro](Tprotokol& p) {
                    const Tjazyk& j = *jadro.jazyk;
                    p.zapsatInfoBodASmernik(j.nadpis.zakladniInfoTransformaceBodASmernik, *jadro.nastaveni, j,
                                            *jadro.modelBodASmernik);
                })
{
}
