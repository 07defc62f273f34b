#include "ui/SurovaDataOkno.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>

#include "checks/Kontroly.h"
#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "shell/HlavniMenu.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazVyrovnani.h"
#include "shell/PrikazyBody.h"
#include "shell/PrikazyProjekt.h"
#include "checks/DoplnkoveMereni.h"
#include "points/Souradnice.h"
#include "shell/PrikazySurovaData.h"
#include "foundation/Info.h"
#include "ui/GrafikaOkno.h"
#include "ui/NastaveniOkna.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Supplementary kind of a menu item of "Doplněk": 1 bearings, 2 slope distances,
// 3 height differences, 4 plumbing; 0 for any other item.
int DoplnekPolozky(const std::string& jmeno)
{
    if (jmeno == "DoplnekSmernik1") return 1;
    if (jmeno == "DoplnekDelka1") return 2;
    if (jmeno == "DoplnekPrevyseni1") return 3;
    if (jmeno == "DoplnekProvazeni1") return 4;
    return 0;
}

// Items whose commands this window runs. The others (the table and input windows, the
// accuracy windows) stay disabled until their windows exist.
bool MaPrikaz(const std::string& jmeno)
{
    static const char* const prikazy[] = {
        "Pridat1", "UlozitJako1", "Export1", "ProjektOtevrit1", "ProjektUlozitJako1", "Cestina1", "Anglicitina1",
        "Zavrit1", "Smazat2", "Smazat1", "HledatChybu1", "OznacitVse1", "OdznacitVse1", "IdentifikujPoloha1",
        "IdentifikujSkupina1", "SeradPoloha1", "SeradPrniDruhaZaSebou1", "ZrcadlitMereni1", "SmazatNezarazene1",
        "KontrolaHodnota1", "KontrolaRozdilPoloh1", "KontrolaRozdilSkupin1", "KontrolaVSE1", "PrehledChyb1",
        "DoplnekSmernik1", "DoplnekDelka1", "DoplnekPrevyseni1", "DoplnekProvazeni1", "AnalyzaSuroveMereni1",
        "FixniBody1", "MeritkovyKoeficient1", "VyrovnaniSite1", "Oprogramu1"};
    for (const char* p : prikazy)
        if (jmeno == p) return true;
    return JePrikazNastaveni(jmeno);
}
} // namespace

TForm2::TForm2(Tjadro& j, QWidget* parent) : QMainWindow(parent), jadro(j)
{
    setObjectName("Form2");
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->setVisible(false);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    setCentralWidget(StringGrid1);

    Label_zpracovani = new QLabel(this);
    Label_zpracovani->setObjectName("Label_zpracovani");
    Label_zpracovani->setVisible(false);
    Label_chyby = new QLabel(this);
    Label_chyby->setObjectName("Label_chyby");
    statusBar()->addWidget(Label_zpracovani);
    statusBar()->addPermanentWidget(Label_chyby);

    VytvoritMenu();
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        NastavitDostupnost();
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p));
    });
    connect(StringGrid1, &QTableWidget::itemSelectionChanged, this, [this] { NastavitDostupnost(); });
}

void TForm2::VytvoritMenu()
{
    PopupMenu1 = new QMenu(this);
    menu["Popup"] = PopupMenu1;
    const auto& polozkyMenu = PolozkyHlavnihoMenu();
    // An item is a submenu when another item names it as its parent.
    auto jeRodic = [&](const std::string& jmeno) {
        for (const auto& p : polozkyMenu)
            if (p.rodic == jmeno) return true;
        return false;
    };
    for (const auto& p : polozkyMenu) {
        QMenu* rodic = p.rodic.empty() ? nullptr : menu.at(p.rodic);
        if (rodic && p.oddelovacPred) rodic->addSeparator();
        if (jeRodic(p.jmeno)) {
            QMenu* m = rodic ? rodic->addMenu(QString()) : menuBar()->addMenu(QString());
            m->setObjectName(Q(p.jmeno));
            menu[p.jmeno] = m;
            polozky[p.jmeno] = m->menuAction();
            if (!rodic) connect(m, &QMenu::aboutToShow, this, [this] { NastavitDostupnost(); });
            continue;
        }
        QAction* a = rodic ? rodic->addAction(QString()) : menuBar()->addAction(QString());
        a->setObjectName(Q(p.jmeno));
        a->setCheckable(p.zaskrtavaci);
        polozky[p.jmeno] = a;
        const std::string jmeno = p.jmeno;
        connect(a, &QAction::triggered, this, [this, jmeno] { Prikaz(jmeno); });
    }
}

QAction* TForm2::Polozka(const std::string& jmeno) const
{
    auto it = polozky.find(jmeno);
    return it == polozky.end() ? nullptr : it->second;
}

QMenu* TForm2::Menu(const std::string& jmeno) const
{
    auto it = menu.find(jmeno);
    return it == menu.end() ? nullptr : it->second;
}

void TForm2::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (zobrazeno) return;
    zobrazeno = true;
    jadro.Start();
    StringGrid1->clearSelection();
    NastavitPopisky();
    ObnovitMrizku();
    ObnovitZaskrtnuti();
    // 90 % of the height of the work area, centred on the screen.
    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        resize(std::max(width(), 900), r.height() * 9 / 10);
        move(r.center() - rect().center());
    }
    setMinimumHeight(246);
}

void TForm2::closeEvent(QCloseEvent* e)
{
    if (!jadro.JeVytvoreno() || jadro.PotvrditUkonceni()) {
        jadro.UvolnitObjekty();
        e->accept();
    } else {
        e->ignore();
    }
}

void TForm2::NastavitPopisky()
{
    if (!jadro.JeVytvoreno()) return;
    setWindowTitle(Q(jadro.Titulek()));
    for (const auto& [jmeno, a] : polozky) a->setText(Q(PopisekPolozky(*jadro.jazyk, jmeno)));
    for (const auto& [jmeno, m] : menu)
        if (jmeno != "Popup") m->setTitle(Q(PopisekPolozky(*jadro.jazyk, jmeno)));
    if (!jadro.JeZpracovani()) Label_zpracovani->setText(" " + Q(jadro.jazyk->tlacitko.zpracovani) + " ...");
    ObnovitMrizku();
}

int TForm2::PocetVybranych() const
{
    return static_cast<int>(StringGrid1->selectionModel() ? StringGrid1->selectionModel()->selectedRows().size() : 0);
}

void TForm2::NastavitDostupnost()
{
    if (!jadro.JeVytvoreno()) return;
    TstavMrizky stav;
    stav.pocetVybranych = PocetVybranych();
    for (const auto& [jmeno, povoleno] : ::NastavitDostupnost(jadro, stav))
        if (QAction* a = Polozka(jmeno)) a->setEnabled(povoleno && (menu.count(jmeno) > 0 || MaPrikaz(jmeno)));
}

void TForm2::ObnovitZaskrtnuti()
{
    if (!jadro.JeVytvoreno()) return;
    for (const auto& [jmeno, zaskrtnuto] : Zaskrtnuti(*jadro.nastaveni))
        if (QAction* a = Polozka(jmeno)) a->setChecked(zaskrtnuto);
}

void TForm2::ObnovitMrizku()
{
    if (!jadro.JeVytvoreno()) return;
    const Tnastaveni& n = *jadro.nastaveni;
    const Tjazyk& j = *jadro.jazyk;
    const Tmereni& m = *jadro.mereniSurova;
    const std::string jd = " [" + j.popisJednotky.delka_hodnota + "]";
    const std::string ju = " [" + j.popisJednotky.smer_hodnota + "]";
    const QStringList hlavicka = {Q(j.popis.poradi), Q(j.popis.skupina), Q(j.popis.poloha), Q(j.popis.cisloSTN),
                                  Q(j.popis.vyskaSTN + jd), Q(j.popis.cisloCIL), Q(j.popis.vyskaCIL + jd),
                                  Q(j.popis.delka + jd), Q(j.popis.smer + ju), Q(j.popis.zenit + ju)};
    StringGrid1->setColumnCount(hlavicka.size());
    StringGrid1->setHorizontalHeaderLabels(hlavicka);
    StringGrid1->setRowCount(m.Pocet());
    const int dd = n.presnost.delka.hodnota, du = n.presnost.uhel.hodnota;
    auto delka = [&](real x) { return x < 0 ? QString("-") : Q(CisloNaTextDesetinna(dd, MetryNaDelku(n.jednotky.delka, x))); };
    auto uhel = [&](real x) { return x < 0 ? QString("-") : Q(UhelNaText(n.jednotky.uhel, du, x)); };
    const QColor suda(238, 255, 221), licha(221, 238, 255), mimo(160, 160, 164);
    for (int r = 0; r < m.Pocet(); ++r) {
        const Tzaznam& z = m.zaznam[r];
        QStringList bunky;
        if (z.poradi != 0)
            bunky = {QString::number(z.poradi), QString::number(z.skupina),
                     n.prepinac.zobrazPolohu ? QString(z.poloha ? "I" : "II") : QString(),
                     Q(z.cislo_stn), delka(z.vyska_stn), Q(z.cislo_cil), delka(z.vyska_cil), delka(z.delka),
                     uhel(z.smer), uhel(z.zenit)};
        for (int c = 0; c < hlavicka.size(); ++c) {
            auto* polozka = new QTableWidgetItem(c < bunky.size() ? bunky[c] : QString());
            if (c >= 3) polozka->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (z.poradi != 0 && n.prepinac.zobrazSkupinu) {
                if (z.skupina == 0) polozka->setForeground(mimo);
                else polozka->setBackground(z.skupina % 2 == 0 ? suda : licha);
            }
            StringGrid1->setItem(r, c, polozka);
        }
    }
    StringGrid1->resizeColumnsToContents();
    Label_chyby->setText(jadro.chyby->suroveMereniCekovyPocetChyb > 0
                             ? Q(j.tlacitko.prehledChyb) + ": " + QString::number(jadro.chyby->suroveMereniCekovyPocetChyb)
                             : QString());
}

void TForm2::HledatChybu()
{
    // The next row marked by the checks after the current one, wrapping round to the first row.
    const Tmereni& m = *jadro.mereniSurova;
    const int n = m.Pocet();
    const int od = StringGrid1->currentRow();
    for (int k = 1; k <= n; ++k) {
        const int r = (od + k + n) % n;
        if (m.zaznam[r].poradi != 0 && ExistujeChyba(m, r)) {
            StringGrid1->setCurrentCell(r, 0);
            StringGrid1->scrollToItem(StringGrid1->item(r, 0), QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

std::vector<bool> TForm2::Vyber() const
{
    std::vector<bool> v(static_cast<size_t>(StringGrid1->rowCount()), false);
    if (StringGrid1->selectionModel())
        for (const QModelIndex& i : StringGrid1->selectionModel()->selectedRows())
            if (i.row() >= 0 && i.row() < static_cast<int>(v.size())) v[static_cast<size_t>(i.row())] = true;
    return v;
}

void TForm2::ZobrazitZpracovani(bool zapnuto, const std::string& popisek)
{
    Label_zpracovani->setText(Q(popisek));
    Label_zpracovani->setVisible(zapnuto);
    menuBar()->setEnabled(!zapnuto);
    StringGrid1->setEnabled(!zapnuto);
    if (!zapnuto) ObnovitMrizku();
}

void TForm2::PopisekZpracovani(const std::string& popisek) { Label_zpracovani->setText(Q(popisek)); }

void TForm2::Prikaz(const std::string& jmeno)
{
    if (!jadro.JeVytvoreno()) return;
    if (jmeno == "Cestina1" || jmeno == "Anglicitina1") {
        jadro.PrepnoutJazyk(jmeno == "Cestina1" ? 0 : 1);
        NastavitPopisky();
        ObnovitZaskrtnuti();
        return;
    }
    if (jmeno == "Zavrit1") {
        close();
        return;
    }
    if (bool zmeneno = false; PrikazNastaveni(jadro, jmeno, this, zmeneno)) {
        if (zmeneno) NastavitPopisky();
        ObnovitMrizku();
        NastavitDostupnost();
        StringGrid1->setFocus();
        return;
    }
    if (PrepnoutPrepinac(jadro, jmeno)) {
        ObnovitZaskrtnuti();
        ObnovitMrizku();
        return;
    }
    // Commands of the raw list; each refreshes the grid afterwards.
    if (jmeno == "Pridat1") PridatSurovaMereni(jadro);
    else if (jmeno == "UlozitJako1") UlozitSurovaMereniJako(jadro);
    else if (jmeno == "Export1") ExportovatMereniKamen(jadro);
    else if (jmeno == "SeradPoloha1") SeraditMereniDlePolohy(jadro);
    else if (jmeno == "SeradPrniDruhaZaSebou1") NajitMerickeSkupiny(jadro);
    else if (jmeno == "ZrcadlitMereni1") ZrcadlitMereniBezSkupin(jadro);
    else if (jmeno == "SmazatNezarazene1") SmazatMereniBezSkupin(jadro);
    else if (jmeno == "Smazat2" || jmeno == "Smazat1") SmazatVybranaMereni(jadro, Vyber());
    else if (jmeno == "HledatChybu1") HledatChybu();
    else if (jmeno == "AnalyzaSuroveMereni1") AnalyzaSuroveMereni1(jadro);
    else if (jmeno == "VyrovnaniSite1") {
        // until the adjustment results window exists, the drawing opens after an adjustment
        if (VyrovnaniSite1(jadro) && jadro.info->jeVyrovnanaSit) OtevritGrafiku(jadro, this, 1);
    }
    else if (jmeno == "ProjektOtevrit1") ProjektOtevrit(jadro);
    else if (jmeno == "Oprogramu1") {
        const Tjazyk& j = *jadro.jazyk;
        jadro.Informace(j.popis.kartavoNazev + " " + j.popis.verzeCislo + " " + j.popis.verzeDatum + "\n" +
                            j.popis.oProgramuAutor + "\n" + j.popis.oProgramuKontakt,
                        j.nadpis.oPragramu);
    }
    else if (jmeno == "ProjektUlozitJako1") ProjektUlozitJako(jadro);
    // Until the point and supplementary input windows exist, their menu items add files
    // straight into the lists the windows would edit.
    else if (jmeno == "FixniBody1") {
        jadro.nastaveni->okno.bodyVstup = 1;
        PridatBody(jadro, *jadro.souradniceFixniVstup);
    } else if (jmeno == "MeritkovyKoeficient1") {
        jadro.nastaveni->okno.bodyVstup = 3;
        PridatMeritka(jadro, *jadro.souradniceMeritko);
    } else if (auto d = DoplnekPolozky(jmeno); d > 0) {
        jadro.nastaveni->okno.doplnek = static_cast<std::uint8_t>(d);
        TdoplnkoveMereni& v = *jadro.doplnekVstup;
        Tmereni* seznamy[] = {&v.smernik, &v.delka, &v.prevyseni, &v.provazeni};
        PridatDoplnky(jadro, *seznamy[d - 1]);
    }
    else if (jmeno == "OznacitVse1") StringGrid1->selectAll();
    else if (jmeno == "OdznacitVse1") StringGrid1->clearSelection();
    ObnovitMrizku();
    NastavitDostupnost();
}
