#include "ui/SurovaDataOkno.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QMimeData>
#include <QToolTip>
#include <QUrl>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>

#include "checks/DoplnkoveMereni.h"
#include "checks/Kontroly.h"
#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/HlavniMenu.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazVyrovnani.h"
#include "shell/PrikazyBody.h"
#include "shell/PrikazyProjekt.h"
#include "shell/PrikazySeznam.h"
#include "shell/PrikazySurovaData.h"
#include "shell/Duvody.h"
#include "shell/Plocha.h"
#include "shell/Zpet.h"
#include "ui/GrafikaOkno.h"
#include "ui/NastaveniOkna.h"
#include "ui/JednoSuroveMereniOkno.h"
#include "ui/Mnemoniky.h"
#include "ui/OProgramuOkno.h"
#include "ui/PrekladQt.h"
#include "ui/PresnostOkna.h"
#include "ui/PresunSuroveMereniOkno.h"
#include "ui/PriblizneSouradniceOkno.h"
#include "ui/SuroveMereni1PolohaOkno.h"
#include "ui/Tabulka.h"
#include "ui/TabulkaOkno.h"
#include "ui/VyberSuroveMereniOkno.h"
#include "ui/VyrovnaniMainOkno.h"
#include "ui/VstupniOkna.h"
#include "ui/NapovedaOkno.h"
#include "ui/Uloziste.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A caption without the " ..." of an item that opens a window (the name of an undo step).
std::string BezTecek(const std::string& s)
{
    const std::string t = " ...";
    return s.size() > t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0 ? s.substr(0, s.size() - t.size()) : s;
}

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

// Quantity of an accuracy item ("VnitrniPresnostDelka1" ...): 1 distance, 2 direction,
// 3 zenith angle; 0 for any other item.
int PresnostPolozky(const std::string& jmeno, const std::string& zacatek)
{
    if (jmeno.rfind(zacatek, 0) != 0) return 0;
    const std::string zbytek = jmeno.substr(zacatek.size());
    return zbytek == "Delka1" ? 1 : zbytek == "Smer1" ? 2 : zbytek == "Zenit1" ? 3 : 0;
}

// The prepared supplementary lists (5..8) and their comparisons with the coordinates (1..4).
int DoplnekPripraveny(const std::string& jmeno)
{
    static const std::map<std::string, int> k = {
        {"DoplnekSmernikPredVyrovnanim1", 5}, {"DoplnekDelkaPredVyrovnanim1", 6},
        {"DoplnekPrevyseniPredVyrovnanim1", 7}, {"DoplnekProvazeniPredVyrovnanim1", 8},
        {"KontrolaDoplnekSmernik1", 1}, {"KontrolaDoplnekDelka1", 2},
        {"KontrolaDoplnekPrevyseni1", 3}, {"KontrolaDoplnekProvazeni1", 4}};
    auto it = k.find(jmeno);
    return it == k.end() ? 0 : it->second;
}

// Derived view of a menu item (nastaveni.okno.polohaDalekohledu), 0 for any other item.
int OdvozenyPohled(const std::string& jmeno)
{
    static const std::map<std::string, int> k = {{"RozdilPoloh1", 1},          {"PrumerPoloh1", 2},
                                                 {"KamenKamen1", 3},           {"MereniPredVyrovnanim1", 4},
                                                 {"PrumerSkupin1", 5},         {"DelkyFixniBody1", 6},
                                                 {"DelkyVsechnyBody1", 7}};
    auto it = k.find(jmeno);
    return it == k.end() ? 0 : it->second;
}

// Items whose windows are still being built (settings dialogs, input windows of the
// supplementary lists, accuracy and result windows): they stay disabled with a tooltip.
// Remove an item from here when its window is dispatched in TForm2::Prikaz.
bool JePozdejsiOkno(const std::string& jmeno)
{
    if (JePrikazNastaveni(jmeno)) return false;   // the settings dialogs
    static const char* const polozky[] = {
        "Jednotky1", "Kontrola2", "ZrcadlitMereni2", "ZkresleniDelek2", "VyrovnaniSite2",
        "TransformaceSVyrovnanim1", "ProtokolNastaveni1", "NastaveniVah1"};
    for (const char* p : polozky)
        if (jmeno == p) return true;
    return false;
}

std::string TextPozdejsihoOkna(int typJazyk)
{
    return typJazyk == 1 ? "This window is not available in this version yet."
                         : "Toto okno v této verzi zatím není k dispozici.";
}

// Shortcuts of the main menu: the platform's own for the editing commands, function keys for
// the searches and the similarity selections.
QKeySequence Klavesa(const std::string& jmeno)
{
    static const std::map<std::string, QKeySequence> k = {
        {"NovyProjekt1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
        {"ProjektOtevrit1", QKeySequence::Open},
        {"ProjektUlozit1", QKeySequence::Save},
        {"ProjektUlozitJako1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"ProjektZavrit1", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {"Zpet1", QKeySequence::Undo},
        {"Znovu1", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"Napoveda1", QKeySequence(Qt::Key_F1)},
        {"Zavrit1", QKeySequence(Qt::ALT | Qt::Key_F4)},
        {"NovyZaznam2", QKeySequence(Qt::Key_Insert)},
        {"NovyStanovisko2", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {"Upravit2", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"Smazat2", QKeySequence::Delete},
        {"Hledat1", KlavesaHledani()},
        {"HledatDalsi1", QKeySequence(Qt::Key_F3)},
        {"HledatPredchozi1", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        {"HledatChybu1", QKeySequence(Qt::Key_F2)},
        {"Posunnahoru2", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"Posundolu2", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {"Kopirovat2", QKeySequence::Copy},
        {"Vyjmout2", QKeySequence::Cut},
        {"Vlozit2", QKeySequence::Paste},
        {"OznacitVse1", QKeySequence::SelectAll},
        {"OdznacitVse1", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"OznacStanovisko1", QKeySequence(Qt::Key_F4)},
        {"OznacStanoviskoStanovisko1", QKeySequence(Qt::Key_F5)},
        {"OznacStanoviskoSkupina1", QKeySequence(Qt::Key_F6)},
        {"OznacCil1", QKeySequence(Qt::Key_F7)},
        {"OznacCilStanovisko1", QKeySequence(Qt::Key_F8)},
        {"OznacCilSkupina1", QKeySequence(Qt::Key_F9)},
        {"OznacStanoviskoCil1", QKeySequence(Qt::Key_F11)},
        {"OznacStanoviskoCilAZpet1", QKeySequence(Qt::Key_F12)},
    };
    auto it = k.find(jmeno);
    return it == k.end() ? QKeySequence() : it->second;
}

} // namespace

TForm2::TForm2(Tjadro& j, QWidget* parent) : QMainWindow(parent), jadro(j)
{
    setObjectName("Form2");
    StringGrid1 = new TmrizkaTabulky(jadro, this);   // bound to the raw list once the core exists
    setCentralWidget(StringGrid1);

    Label_zpracovani = new QLabel(this);
    Label_zpracovani->setObjectName("Label_zpracovani");
    Label_zpracovani->setVisible(false);
    Label_chyby = new QLabel(this);
    Label_chyby->setObjectName("Label_chyby");
    statusBar()->addWidget(Label_zpracovani);
    statusBar()->addPermanentWidget(Label_chyby);

    VytvoritMenu();
    // Whether the system clipboard holds text is noted when it changes, not asked at every click.
    if (QClipboard* c = QGuiApplication::clipboard()) {
        schrankaMaText = !c->text().isEmpty();
        connect(c, &QClipboard::dataChanged, this, [this, c] { schrankaMaText = !c->text().isEmpty(); });
    }
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (jadro.JeZpracovani()) return;
        NastavitDostupnost();
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p));
    });
    connect(StringGrid1, &TmrizkaTabulky::vyberZmenen, this, [this] { NastavitDostupnost(); });
    // a double click edits the selected records, or starts a new station without a selection
    connect(StringGrid1, &TmrizkaTabulky::dvojklik, this,
            [this] { Prikaz(Vyber().JeVybrano() ? "Upravit2" : "NovyStanovisko2"); });
    // files dropped on the window open as their commands would
    setAcceptDrops(true);
    // F1 in any window of the program opens its help
    InstalovatNapovedu(jadro, this);
}

TForm2::~TForm2()
{
    if (pozorovatel && jadro.JeVytvoreno()) jadro.zpet->Odebrat(pozorovatel);
}

Tvyber& TForm2::Vyber() { return StringGrid1->Vyber(); }

TForm13* TForm2::Vysledky() const { return vysledky.data(); }

void TForm2::VytvoritMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setToolTipsVisible(true);
    PopupMenu1->installEventFilter(this);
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
        if (jeRodic(p.jmeno) || p.jmeno == "PosledniProjekty1") {
            QMenu* m = rodic ? rodic->addMenu(QString()) : menuBar()->addMenu(QString());
            m->setObjectName(Q(p.jmeno));
            m->setToolTipsVisible(true);
            menu[p.jmeno] = m;
            polozky[p.jmeno] = m->menuAction();
            if (!rodic) connect(m, &QMenu::aboutToShow, this, [this] { NastavitDostupnost(); });
            // the status bar says why an item under the mouse is disabled
            m->installEventFilter(this);
            continue;
        }
        QAction* a = rodic ? rodic->addAction(QString()) : menuBar()->addAction(QString());
        a->setObjectName(Q(p.jmeno));
        a->setCheckable(p.zaskrtavaci);
        if (p.jmeno == "Hledat1") a->setShortcuts(KlavesyHledani());
        else if (p.jmeno == "Znovu1") a->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
        else a->setShortcut(Klavesa(p.jmeno));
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
    // the user's language, units and decimals of the last run
    if (Uloziste()) {
        Uloziste()->NacistNastaveni(*jadro.nastaveni);
        jadro.jazyk->Default(*jadro.nastaveni);
        jadro.chyby->Default(*jadro.jazyk);
    }
    OznacitUlozeny(jadro);
    pozorovatel = jadro.zpet->Pozorovat([this](const std::vector<TcilZpet>& zmenene) {
        // an undo or a redo changed lists: the raw grid and the availability follow
        if (std::find(zmenene.begin(), zmenene.end(), TcilZpet::surova) != zmenene.end()) {
            Vyber().Velikost(jadro.mereniSurova->Pocet());
            Vyber().VyberZrusit();
        }
        ObnovitMrizku();
        NastavitDostupnost();
    });
    StringGrid1->Nastavit(SeznamSurovychMereni(*jadro.mereniSurova));
    NastavitPopisky();
    ObnovitMrizku();
    ObnovitZaskrtnuti();
    NastavitDostupnost();
    // As wide as the columns and the scroll bar, 90 % of the height of the work area,
    // centred on the screen; the position and the height of the last run where they fit.
    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        resize(std::min(std::max(SirkaProSloupce(), 640), r.width()), r.height() * 9 / 10);
        move(r.center() - rect().center());
    }
    if (Uloziste() && Uloziste()->ObnovitOkno(this)) PrizpusobitSirku();
    setMinimumHeight(246);
    StringGrid1->setFocus();
}

int TForm2::SirkaProSloupce() const
{
    return StringGrid1->SirkaSloupcu() + StringGrid1->verticalScrollBar()->sizeHint().width() + 2 * StringGrid1->frameWidth() + 4;
}

void TForm2::PrizpusobitSirku()
{
    if (isMaximized() || isFullScreen()) return;
    int sirka = std::max(SirkaProSloupce(), 640);
    if (QScreen* s = screen()) sirka = std::min(sirka, s->availableGeometry().width());
    if (sirka != width()) resize(sirka, height());
}

void TForm2::closeEvent(QCloseEvent* e)
{
    // The question comes only when something changed since the last save.
    if (!jadro.JeVytvoreno() || PripravitZmenu(jadro)) {
        if (Uloziste() && jadro.JeVytvoreno()) {
            Uloziste()->UlozitNastaveni(*jadro.nastaveni);
            Uloziste()->UlozitOkno(this);
            Uloziste()->Synchronizovat();
        }
        // the windows beside this one go first: they read the core's objects
        ZavritVysledky();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible() && w->parentWidget() == this) w->close();
        if (jadro.JeVytvoreno() && pozorovatel) jadro.zpet->Odebrat(pozorovatel);
        pozorovatel = 0;
        jadro.UvolnitObjekty();
        e->accept();
    } else {
        e->ignore();
    }
}

void TForm2::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls() && !jadro.JeZpracovani()) {
        for (const QUrl& u : e->mimeData()->urls())
            if (u.isLocalFile()) {
                e->acceptProposedAction();
                return;
            }
    }
}

void TForm2::dropEvent(QDropEvent* e)
{
    QStringList soubory;
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) soubory << u.toLocalFile();
    if (soubory.isEmpty()) return;
    e->acceptProposedAction();
    OtevritSoubory(soubory);
}

void TForm2::OtevritSoubory(const QStringList& soubory)
{
    if (!jadro.JeVytvoreno() || jadro.JeZpracovani() || soubory.isEmpty()) return;
    std::vector<std::string> cesty;
    for (const QString& s : soubory) cesty.push_back(QFileInfo(s).absoluteFilePath().toStdString());
    bool otevren = false;
    ::OtevritSoubory(jadro, cesty, &otevren);
    // the results on view belonged to the project that was replaced
    if (otevren) ZavritVysledky();
    PoProjektu(otevren);
}

bool TForm2::eventFilter(QObject* o, QEvent* e)
{
    // A disabled item under the mouse says in the status bar why it is disabled (its tooltip
    // says the same); the menu gives no status tip of its own for a disabled item.
    if (auto* m = qobject_cast<QMenu*>(o); m && (e->type() == QEvent::MouseMove || e->type() == QEvent::Leave)) {
        QAction* a = e->type() == QEvent::MouseMove ? m->actionAt(static_cast<QMouseEvent*>(e)->position().toPoint())
                                                    : nullptr;
        if (a && !a->isEnabled() && !a->statusTip().isEmpty()) statusBar()->showMessage(a->statusTip());
        else if (!a || !a->isEnabled()) statusBar()->clearMessage();
    }
    return QMainWindow::eventFilter(o, e);
}

void TForm2::NastavitPopisky()
{
    if (!jadro.JeVytvoreno()) return;
    NastavitPrekladQt(jadro.nastaveni->typJazyk);
    setWindowTitle(Q(jadro.Titulek()));
    for (const auto& [jmeno, a] : polozky) a->setText(Q(PopisekPolozky(*jadro.jazyk, jmeno)));
    for (const auto& [jmeno, m] : menu)
        if (jmeno != "Popup") m->setTitle(Q(PopisekPolozky(*jadro.jazyk, jmeno)));
    ObnovitPosledni();
    PridatMnemoniky(menuBar());
    PridatMnemoniky(PopupMenu1);
    if (!jadro.JeZpracovani()) Label_zpracovani->setText(" " + Q(jadro.jazyk->tlacitko.zpracovani) + " ...");
    StringGrid1->NastavitPopisky();
    ObnovitMrizku();
    NastavitDostupnost();
    // the captions of the columns change with the language: every column stays in view
    if (zobrazeno) PrizpusobitSirku();
}

void TForm2::ObnovitPosledni()
{
    QMenu* m = Menu("PosledniProjekty1");
    if (!m || !jadro.JeVytvoreno()) return;
    m->clear();
    const QStringList posledni = Uloziste() ? Uloziste()->PosledniProjekty() : QStringList();
    int i = 0;
    for (const QString& cesta : posledni) {
        ++i;
        QAction* a = m->addAction(QString("&%1 %2").arg(i).arg(QFileInfo(cesta).fileName()));
        a->setToolTip(cesta);
        a->setStatusTip(cesta);
        a->setData(cesta);
        connect(a, &QAction::triggered, this, [this, cesta] {
            if (jadro.JeZpracovani()) return;
            if (!QFileInfo::exists(cesta)) {
                const Tjazyk& j = *jadro.jazyk;
                jadro.Informace(j.plocha.nelzeOtevrit + "\r\n" + cesta.toStdString(), j.tlacitko.otevrit);
                if (Uloziste()) Uloziste()->OdebratPosledni(cesta);
                ObnovitPosledni();
                return;
            }
            if (!PripravitZmenu(jadro)) return;
            const bool otevren = OtevritProjektSoubor(jadro, cesta.toStdString(), false);
            if (otevren) ZavritVysledky();
            PoProjektu(otevren);
        });
    }
    if (posledni.isEmpty()) m->addAction(Q(jadro.jazyk->plocha.zadnyPosledni))->setEnabled(false);
}

void TForm2::PoProjektu(bool noveData)
{
    if (noveData) {
        Vyber() = Tvyber{};
        atributyVyber.clear();
        atributyVyhledani.clear();
    }
    if (Uloziste() && jadro.info->souborProjekt.nacteni && !jadro.info->souborProjekt.jmeno.empty())
        Uloziste()->PridatPosledni(Q(jadro.info->souborProjekt.cesta + jadro.info->souborProjekt.jmeno));
    NastavitPopisky();
    ObnovitZaskrtnuti();
    PrelozitOkna();
}

QString TForm2::DuvodPolozky(const std::string& jmeno) const
{
    if (!jadro.JeVytvoreno()) return {};
    TstavMrizky stav;
    stav.pocetVybranych = StringGrid1->Vyber().PocetVybranych();
    if ((jmeno == "HledatDalsi1" || jmeno == "HledatPredchozi1") && !JsouKriteria(atributyVyhledani) &&
        jadro.mereniSurova->ExistujePlnyZaznam())
        return Q(Dosadit(jadro.jazyk->plocha.duvodHledani, PopisekPolozky(*jadro.jazyk, "Hledat1")));
    return Q(DuvodHlavnihoMenu(jadro, stav, jmeno));
}

void TForm2::NastavitDostupnost()
{
    if (!jadro.JeVytvoreno()) return;
    TstavMrizky stav;
    stav.pocetVybranych = Vyber().PocetVybranych();
    const auto dostupne = ::NastavitDostupnost(jadro, stav);
    const QString pozdeji = Q(TextPozdejsihoOkna(jadro.nastaveni->typJazyk));
    for (const auto& [jmeno, povoleno] : dostupne) {
        QAction* a = Polozka(jmeno);
        if (!a) continue;
        const bool pozdejsi = JePozdejsiOkno(jmeno);
        a->setEnabled(povoleno && !pozdejsi);
        a->setToolTip(pozdejsi ? pozdeji : QString());
    }
    // Repeating a search needs a search pattern.
    for (const char* n : {"HledatDalsi1", "HledatPredchozi1"})
        if (Polozka(n)->isEnabled()) Polozka(n)->setEnabled(JsouKriteria(atributyVyhledani));
    // Paste also takes rows another program put on the clipboard.
    if (stav.pocetVybranych <= 1 && schrankaMaText)
        for (const char* n : {"Vlozit2", "Vlozit1"}) Polozka(n)->setEnabled(true);
    // A submenu whose items are all unavailable is disabled itself, with the reason.
    for (const auto& [jmeno, m] : menu) {
        if (jmeno == "Popup" || jmeno == "PosledniProjekty1" || !Polozka(jmeno) || m->parent() == menuBar()) continue;
        if (!dostupne.count(jmeno) || !dostupne.at(jmeno)) continue;
        bool nektera = false, vsechnyPozdeji = true;
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) continue;
            nektera = nektera || a->isEnabled();
            vsechnyPozdeji = vsechnyPozdeji && JePozdejsiOkno(a->objectName().toStdString());
        }
        Polozka(jmeno)->setEnabled(nektera);
        Polozka(jmeno)->setToolTip(!nektera && vsechnyPozdeji ? pozdeji : QString());
    }
    // Undo and redo name the step they take.
    const Tjazyk& j = *jadro.jazyk;
    const std::string zpet = jadro.zpet->PopisZpet(j), znovu = jadro.zpet->PopisZnovu(j);
    Polozka("Zpet1")->setText(Q(j.plocha.zpet + (zpet.empty() ? "" : ": " + zpet)));
    Polozka("Znovu1")->setText(Q(j.plocha.znovu + (znovu.empty() ? "" : ": " + znovu)));
    PridatMnemoniky(Menu("Mereni1"));
    // A disabled item says why, as its tooltip and in the status bar.
    for (const auto& [jmeno, a] : polozky) {
        if (a->isEnabled() || JePozdejsiOkno(jmeno)) {
            if (a->isEnabled()) a->setStatusTip(QString());
            continue;
        }
        const QString duvod = DuvodPolozky(jmeno);
        a->setToolTip(duvod);
        a->setStatusTip(duvod);
    }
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
    StringGrid1->Obnovit();
    const Tjazyk& j = *jadro.jazyk;
    const int chyb = jadro.chyby->suroveMereniCekovyPocetChyb;
    Label_chyby->setText(chyb > 0 ? Q(j.tlacitko.prehledChyb) + ": " + QString::number(chyb) : QString());
    Label_chyby->setStyleSheet(chyb > 0 ? QString("color: rgb(238, 92, 92)") : QString());
}

void TForm2::ZobrazitZpracovani(bool zapnuto, const std::string& popisek)
{
    Label_zpracovani->setText(Q(popisek));
    Label_zpracovani->setVisible(zapnuto);
    if (!zapnuto) {
        // Clicks and keys that arrived while the command ran go to the disabled window and are
        // dropped here, before it is enabled again.
        QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    }
    menuBar()->setEnabled(!zapnuto);
    StringGrid1->setEnabled(!zapnuto);
    if (!zapnuto) ObnovitMrizku();
}

void TForm2::PopisekZpracovani(const std::string& popisek) { Label_zpracovani->setText(Q(popisek)); }

int TForm2::Otevrit(QDialog* okno)
{
    if (priOtevreniOkna) return priOtevreniOkna(okno);
    return okno->exec();
}

void TForm2::OtevritEditor(int rezim)
{
    jadro.nastaveni->okno.suroveMereni = static_cast<std::uint8_t>(rezim);
    TForm5 editor(jadro, Vyber(), this);
    connect(&editor, &TeditorZaznamu::vlozeno, this, [this] {
        ObnovitMrizku();
        StringGrid1->PrejitNaRadek(Vyber().aktualni);
        NastavitDostupnost();
    });
    // what the editor enters while it is open is one undo step
    const std::string polozka = rezim == 1 ? "NovyStanovisko2" : rezim == 2 ? "NovyZaznam2" : "Upravit2";
    jadro.zpet->ZaznamenatZmenu([polozka](const Tjazyk& j) { return BezTecek(PopisekPolozky(j, polozka)); },
                                {TcilZpet::surova}, [&] { Otevrit(&editor); });
}

void TForm2::ZobrazitVedle(QDialog* okno)
{
    if (priOtevreniOkna) {
        priOtevreniOkna(okno);
        delete okno;
        return;
    }
    okno->setAttribute(Qt::WA_DeleteOnClose);
    okno->setModal(false);
    if (Uloziste()) Uloziste()->ObnovitOkno(okno);
    // where the user leaves it, it comes back next time
    connect(okno, &QDialog::finished, okno, [okno] {
        if (Uloziste()) Uloziste()->UlozitOkno(okno);
    });
    okno->show();
    okno->raise();
    okno->activateWindow();
}

void TForm2::ZavritVysledky()
{
    // the results of the adjustment with everything opened from them (the transformation
    // results, their grids and the drawing), and the accuracy windows
    const auto deti = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : deti) {
        if (!w->isWindow()) continue;
        if (qobject_cast<TvysledkyOkno*>(w) || qobject_cast<TpresnostOkno*>(w) || qobject_cast<TForm44*>(w)) {
            if (Uloziste() && w->isVisible()) Uloziste()->UlozitOkno(w);
            w->close();
        }
    }
    vysledky = nullptr;
}

void TForm2::PrelozitOkna()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible()) continue;
        if (auto* t = qobject_cast<TtabulkaOkno*>(w)) t->NastavitPopisky();
        else if (auto* g = qobject_cast<TForm44*>(w)) g->PopisOkna();
        else if (auto* n = qobject_cast<TnapovedaOkno*>(w)) n->NastavitPopisky();
    }
}

bool TForm2::ZmenaSurovych(const std::string& jmeno, const std::function<bool()>& prikaz)
{
    const std::string polozka = jmeno;
    return jadro.zpet->Zaznamenat([polozka](const Tjazyk& j) { return BezTecek(PopisekPolozky(j, polozka)); },
                                  {TcilZpet::surova}, prikaz);
}

void TForm2::ZmenaSeznamu(bool zmeneno)
{
    if (!zmeneno) return;
    ObnovitSurovaMereni(jadro);
    jadro.info->jeAnalyzaSurovaMereni = false;
    ObnovitMrizku();
    StringGrid1->PrejitNaRadek(std::min(Vyber().aktualni, std::max(jadro.mereniSurova->Pocet() - 1, 0)));
}

void TForm2::Presunout()
{
    if (!Vyber().JeVybrano()) return;
    TForm6 okno(jadro, this);
    if (Otevrit(&okno) != QDialog::Accepted || okno.Poradi() <= 0) return;
    const bool ok = ZmenaSurovych("Presun1", [&] {
        TzpracovaniBehem zpracovani(jadro);
        return PresunoutVybraneZaznamy(*jadro.mereniSurova, Vyber(), okno.Poradi());
    });
    ZmenaSeznamu(ok);
}

void TForm2::Vlozit()
{
    // Rows put on the clipboard by another program (or another copy of this one) come first.
    const std::string text = ZeSchranky();
    if (!text.empty() && text != posledniKopie) {
        Tmereni zaznamy;
        int radek = 0;
        if (!TextNaZaznamy(text, *jadro.nastaveni, zaznamy, radek)) {
            const Tjazyk& j = *jadro.jazyk;
            jadro.Informace(j.protokol.poradiChybnehoRadku + ": " + std::to_string(radek), j.tlacitko.vlozit2);
            return;
        }
        if (zaznamy.Pocet() > 0) {
            jadro.mereniSchranka->Kopiruj(zaznamy);
            jadro.nastaveni->schranka.suroveMereni_existuje = true;
            jadro.nastaveni->schranka.souradnice_existuje = false;
            jadro.nastaveni->schranka.mereniDoplnek_existuje = false;
            posledniKopie = text;
        }
    }
    if (!jadro.nastaveni->schranka.suroveMereni_existuje) return;
    ZmenaSeznamu(ZmenaSurovych("Vlozit2", [this] { return VlozitZaznamy(*jadro.mereniSurova, Vyber(), *jadro.mereniSchranka); }));
}

void TForm2::Prikaz(const std::string& jmeno)
{
    if (!jadro.JeVytvoreno() || jadro.JeZpracovani()) return;
    if (jmeno == "Cestina1" || jmeno == "Anglicitina1") {
        jadro.PrepnoutJazyk(jmeno == "Cestina1" ? 0 : 1);
        NastavitPopisky();
        ObnovitZaskrtnuti();
        PrelozitOkna();
        return;
    }
    if (jmeno == "Zavrit1") {
        close();
        return;
    }
    if (jmeno == "Napoveda1") {
        OtevritNapovedu(jadro, this);
        return;
    }
    if (bool zmeneno = false; PrikazNastaveni(jadro, jmeno, this, zmeneno)) {
        if (zmeneno) {
            NastavitPopisky();
            PrelozitOkna();   // the units may have changed
        }
        ObnovitMrizku();
        NastavitDostupnost();
        StringGrid1->setFocus();
        return;
    }
    if (PrepnoutPrepinac(jadro, jmeno)) {
        ObnovitZaskrtnuti();
        ObnovitMrizku();
        NastavitDostupnost();
        return;
    }
    Tvyber& v = Vyber();
    Tmereni& surova = *jadro.mereniSurova;
    // a command of the whole list: changed when the project would be saved otherwise
    auto celySeznam = [this](const std::function<void()>& f) {
        const std::uint64_t pred = OtiskProjektu(jadro);
        f();
        return OtiskProjektu(jadro) != pred;
    };
    // Commands of the raw list; each refreshes the grid afterwards.
    if (jmeno == "NovyProjekt1" || jmeno == "ProjektZavrit1") {
        if (!PripravitZmenu(jadro)) return;
        ZavritVysledky();
        NovyProjekt(jadro, false);
        PoProjektu(true);
    } else if (jmeno == "ProjektOtevrit1") {
        if (!PripravitZmenu(jadro)) return;
        // the results on view belonged to the project that is replaced
        const bool otevren = OtevritProjektZOkna(jadro, false);
        if (otevren) ZavritVysledky();
        PoProjektu(otevren);
    } else if (jmeno == "ProjektUlozit1") {
        if (UlozitProjektPrikaz(jadro)) PoProjektu(false);
    } else if (jmeno == "ProjektUlozitJako1") {
        if (UlozitProjektJakoPrikaz(jadro)) PoProjektu(false);
    } else if (jmeno == "Zpet1") jadro.zpet->Zpet();
    else if (jmeno == "Znovu1") jadro.zpet->Znovu();
    else if (jmeno == "Pridat1") ZmenaSurovych(jmeno, [this] { return PridatSurovaMereni(jadro) > 0; });
    else if (jmeno == "UlozitJako1") UlozitSurovaMereniJako(jadro);
    else if (jmeno == "Export1") ExportovatMereniKamen(jadro);
    else if (jmeno == "SeradPoloha1") ZmenaSurovych(jmeno, [&] { return celySeznam([this] { SeraditMereniDlePolohy(jadro); }); });
    else if (jmeno == "SeradPrniDruhaZaSebou1")
        ZmenaSurovych(jmeno, [&] { return celySeznam([this] { NajitMerickeSkupiny(jadro); }); });
    else if (jmeno == "ZrcadlitMereni1")
        ZmenaSurovych(jmeno, [&] { return celySeznam([this] { ZrcadlitMereniBezSkupin(jadro); }); });
    else if (jmeno == "SmazatNezarazene1") {
        if (ZmenaSurovych(jmeno, [this] { return SmazatMereniBezSkupin(jadro); })) {
            v.VyberZrusit();
            v.aktualni = 0;
        }
    } else if (jmeno == "Smazat2" || jmeno == "Smazat1") {
        const int prvni = v.PrvniVybrany();
        if (ZmenaSurovych("Smazat2", [&] { return SmazatVybranaMereni(jadro, v.hromadny); })) {
            v.Velikost(surova.Pocet());
            v.VyberZrusit();
            v.aktualni = std::min(prvni, std::max(surova.Pocet() - 1, 0));
        }
    } else if (jmeno == "NovyStanovisko2" || jmeno == "NovyStanovisko1") OtevritEditor(1);
    else if (jmeno == "NovyZaznam2" || jmeno == "NovyZaznam1") OtevritEditor(2);
    else if (jmeno == "Upravit2" || jmeno == "Upravit1") OtevritEditor(3);
    else if (jmeno == "Posunnahoru2" || jmeno == "Posunnahoru1" || jmeno == "Posundolu2" || jmeno == "Posundolu1") {
        const bool nahoru = jmeno.rfind("Posunnahoru", 0) == 0;
        ZmenaSeznamu(ZmenaSurovych(nahoru ? "Posunnahoru2" : "Posundolu2",
                                   [&] { return PosunoutVybranyZaznam(surova, v, nahoru); }));
    } else if (jmeno == "Presun1") Presunout();
    else if (jmeno == "Kopirovat2" || jmeno == "Kopirovat1") {
        const std::string text = KopirovatVybraneZaznamy(surova, v, *jadro.mereniSchranka, *jadro.nastaveni, *jadro.jazyk);
        if (!text.empty()) {
            posledniKopie = text;
            DoSchranky(text);
        }
    } else if (jmeno == "Vyjmout2" || jmeno == "Vyjmout1") {
        const std::string text = KopirovatVybraneZaznamy(surova, v, *jadro.mereniSchranka, *jadro.nastaveni, *jadro.jazyk);
        if (!text.empty()) {
            posledniKopie = text;
            DoSchranky(text);
        }
        ZmenaSeznamu(ZmenaSurovych("Vyjmout2", [&] {
            return VyjmoutVybraneZaznamy(surova, v, *jadro.mereniSchranka, *jadro.nastaveni);
        }));
    } else if (jmeno == "Vlozit2" || jmeno == "Vlozit1") Vlozit();
    else if (jmeno == "Hledat1" || jmeno == "VyberDleAtributu1") {
        jadro.nastaveni->okno.atributyVyberu = jmeno == "Hledat1" ? 1 : 2;
        atributyVyber.resize(StringGrid1->Druh().hledani.size());
        atributyVyhledani.resize(StringGrid1->Druh().hledani.size());
        TForm56 okno(jadro, *StringGrid1, atributyVyber, atributyVyhledani, this);
        Otevrit(&okno);
    } else if (jmeno == "HledatDalsi1" || jmeno == "HledatPredchozi1") {
        const int r = HledatDalsi(StringGrid1->Druh(), v, atributyVyhledani, *jadro.nastaveni, jmeno == "HledatDalsi1");
        if (r >= 0) StringGrid1->PrejitNaRadek(r);
        else NicNenalezeno(jadro, Polozka(jmeno)->text().remove('&'));
    } else if (jmeno == "HledatChybu1") {
        const int r = HledatChybu(StringGrid1->Druh(), v);
        if (r >= 0) StringGrid1->PrejitNaRadek(r);
        else NicNenalezeno(jadro, Polozka(jmeno)->text().remove('&'), true);
    } else if (jmeno == "OznacitVse1") VybratVsePlne(StringGrid1->Druh(), v);
    else if (jmeno == "OdznacitVse1") v.VyberZrusit();
    else if (jmeno.rfind("Oznac", 0) == 0 && OznacitPodobne(surova, v, jmeno)) {
    } else if (jmeno == "AnalyzaSuroveMereni1") {
        // the results on view are those of the analysis that is replaced
        ZavritVysledky();
        AnalyzaSuroveMereni1(jadro);
    } else if (jmeno == "VyrovnaniSite1") {
        if (jadro.info->jeVyrovnanaSit && vysledky) {
            vysledky->showNormal();
            vysledky->raise();
            vysledky->activateWindow();
        } else {
            if (!jadro.info->jeVyrovnanaSit) ZavritVysledky();
            if (VyrovnaniSite1(jadro)) {
                auto* okno = new TForm13(jadro, this);
                if (!priOtevreniOkna) vysledky = okno;
                ZobrazitVedle(okno);
            }
        }
    } else if (auto k = PresnostPolozky(jmeno, "VnitrniPresnost"); k > 0) {
        jadro.nastaveni->okno.vypocetVnitrniPresnosti = static_cast<std::uint8_t>(k);
        ZobrazitVedle(new TForm22(jadro, this));
    } else if (auto k = PresnostPolozky(jmeno, "VnejsiPresnost"); k > 0) {
        jadro.nastaveni->okno.vypocetVnejsiPresnosti = static_cast<std::uint8_t>(k);
        ZobrazitVedle(new TForm23(jadro, this));
    } else if (auto k = OdvozenyPohled(jmeno); k > 0) {
        jadro.nastaveni->okno.polohaDalekohledu = static_cast<std::uint8_t>(k);
        TForm7 okno(jadro, this);
        Otevrit(&okno);
    } else if (jmeno == "SouradnicePredVyrovnanim1") {
        jadro.nastaveni->okno.souradnice = 1;
        TForm10 okno(jadro, this);
        Otevrit(&okno);
    } else if (jmeno == "Oprogramu1") {
        TForm21 okno(jadro, this);
        Otevrit(&okno);
    } else if (jmeno == "FixniBody1") {
        jadro.nastaveni->okno.bodyVstup = 1;
        TForm25 okno(jadro, this);
        Otevrit(&okno);
    } else if (jmeno == "MeritkovyKoeficient1") {
        TForm42 okno(jadro, this);
        Otevrit(&okno);
    } else if (auto d = DoplnekPolozky(jmeno); d > 0) {
        jadro.nastaveni->okno.doplnek = static_cast<std::uint8_t>(d);
        std::unique_ptr<TdoplnekOkno> okno;
        if (d == 2) okno = std::make_unique<TForm47>(jadro, this);
        else if (d == 4) okno = std::make_unique<TForm49>(jadro, this);
        else okno = std::make_unique<TForm45>(jadro, this);
        Otevrit(okno.get());
    } else if (jmeno == "UpravitApriorniPresnost1") {
        TForm38 okno(jadro, this);
        Otevrit(&okno);
    } else if (auto p = DoplnekPripraveny(jmeno); p > 0) {
        jadro.nastaveni->okno.doplnek = static_cast<std::uint8_t>(p);
        if (p > 4) {
            TForm51 okno(jadro, this);
            Otevrit(&okno);
        } else {
            TForm52 okno(jadro, this);
            Otevrit(&okno);
        }
    }
    if (!jadro.JeVytvoreno()) return;
    ObnovitMrizku();
    NastavitDostupnost();
    StringGrid1->setFocus();
}
