/*
 * Builds the accuracy table for internal or external accuracy. The quantity comes from the
 * settings and is clamped to 1..3; that quantity's copy list is taken from the core's weights and
 * handed to the table through Nastavit with a title callback and a status callback. The status
 * line is rebuilt into a row with a deviation label at its right, which the status callback
 * refreshes each time. The window adds a "select incorrect" command and the result commands,
 * rebuilds the popup from them, and gives the deviation label its own copy action.
 */
#include "ui/PresnostOkna.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/Vahy.h"
#include "foundation/Funkce.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "shell/Jadro.h"
#include "shell/SeznamyVysledku.h"
#include "ui/VyrovnaniOkna.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string Nazev(const Tjazyk& j, int velicina)
{
    // 1 gives length, 2 direction, and any other value zenith.
    return velicina == 1 ? j.popis.delka : velicina == 2 ? j.popis.smer : j.popis.zenit;
}

} // namespace

TpresnostOkno::TpresnostOkno(Tjadro& j, bool vn, QWidget* parent) : TtabulkaOkno(j, parent), vnitrni(vn)
{
    setObjectName(vnitrni ? "Form22" : "Form23");
    const Tokno& o = jadro.nastaveni->okno;
    // For example, a stored 0 becomes 1 and a stored 5 becomes 3, so the choice below always picks
    // one of the three weights.
    velicina = std::clamp<int>(vnitrni ? o.vypocetVnitrniPresnosti : o.vypocetVnejsiPresnosti, 1, 3);
    const Tvaha& v = velicina == 1 ? jadro.vahy->delka : velicina == 2 ? jadro.vahy->smer : jadro.vahy->zenit;
    // kopie refers into the core's weights, and the status callback reads it later through p, so
    // it relies on that object still existing.
    const Tmereni& kopie = vnitrni ? v.vnitrniPresnost.mereniSkupina : v.vnejsiPresnost.mereniTrojuhelnik;

    // the network's deviation at the right of the status line
    auto* l = static_cast<QVBoxLayout*>(layout());
    // The status label is moved out of the base layout and placed again in a new row at the
    // bottom, beside the deviation label.
    l->removeWidget(Label_stav);
    Label_odchylka = new QLabel(this);
    Label_odchylka->setObjectName("Label_odchylka");
    auto* radek = new QHBoxLayout;
    radek->addWidget(Label_stav, 1);
    radek->addWidget(Label_odchylka);
    l->addLayout(radek);

    // Locals are captured by value so the callbacks do not read the members through this.
    const int k = velicina;
    const bool vni = vnitrni;
    const Tmereni* p = &kopie;
    Tjadro* pj = &jadro;
    Nastavit(SeznamPresnosti(kopie, velicina, vnitrni),
             [k, vni](const Tjazyk& t) { return (vni ? t.popis.vnitrniPresnost : t.popis.vnejsiPresnost) + " - " + Nazev(t, k); },
             [this, p, pj, k, vni] {
                 // Each status computation also refreshes the deviation text.
                 Label_odchylka->setText(Q(OdchylkaSitePresnosti(*pj, k, vni)));
                 return StavPresnosti(*p);
             });
    PridatPrikaz("Vyber1", "OznacitChybne1",
                 [](const Tjazyk& t) { return t.tlacitko.vybrat + " " + MalaPismena(t.tlacitko.chybne); }, QKeySequence(),
                 [this] {
                     const TdruhSeznamu& d = mrizka->Druh();
                     Tvyber& vy = mrizka->Vyber();
                     vy.VyberZrusit();
                     // The loop stops at whichever is shorter, the selection or the list.
                     for (int r = 0; r < vy.Pocet() && r < d.pocet(); ++r)
                         if (d.chybny(r)) vy.hromadny[static_cast<size_t>(r)] = true;
                     mrizka->viewport()->update();
                 },
                 [this] { return mrizka->Druh().PocetPlnych() > 0; }, true);
    PridatPrikazyVysledku(*this, jadro, false);
    // the popup: select all, cancel the selection | select incorrect, find incorrect | copy
    PopupMenu1->clear();
    // An empty name marks a separator; names with no action are skipped.
    for (const char* jmeno : {"Vybratvse1", "Zrusitvyber1", "", "OznacitChybne1", "HledatChybu1", "", "Kopirovat1"}) {
        if (!*jmeno) PopupMenu1->addSeparator();
        else if (QAction* a = Polozka(jmeno)) PopupMenu1->addAction(a);
    }
    // the network's deviation can be copied from the status line (its own popup)
    auto* kopirovat2 = new QAction(Q(jadro.jazyk->tlacitko.kopirovat), Label_odchylka);
    kopirovat2->setObjectName("Kopirovat2");
    connect(kopirovat2, &QAction::triggered, this, [this] {
        // the value alone: the text after the caption's ": ", without the closing blank
        std::string t = Label_odchylka->text().toStdString();
        // For example, "Caption: 0.0012 " becomes "0.0012". A text without ": " is kept whole,
        // apart from trailing blanks.
        const auto i = t.rfind(": ");
        if (i != std::string::npos) t = t.substr(i + 2);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        DoSchranky(t);
    });
    Label_odchylka->addAction(kopirovat2);
    Label_odchylka->setContextMenuPolicy(Qt::ActionsContextMenu);
}
