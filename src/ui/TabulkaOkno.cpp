#include "ui/TabulkaOkno.h"

#include <QAction>
#include <QClipboard>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/Funkce.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "shell/Duvody.h"
#include "shell/Jadro.h"
#include "shell/Zpet.h"
#include "ui/Mnemoniky.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
const std::string tecky = " ...";
} // namespace

void DoSchranky(const std::string& text)
{
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Q(text));
}

std::string ZeSchranky()
{
    QClipboard* c = QGuiApplication::clipboard();
    return c ? c->text().toStdString() : std::string();
}

QList<QKeySequence> KlavesyHledani() { return {QKeySequence(Qt::CTRL | Qt::Key_F3), QKeySequence::Find}; }

QKeySequence KlavesaHledani() { return KlavesyHledani().front(); }

void NicNenalezeno(Tjadro& jadro, const QString& nadpis, bool chybne)
{
    if (!jadro.JeVytvoreno()) return;
    const Tjazyk& j = *jadro.jazyk;
    jadro.Informace(chybne ? j.plocha.zadnyChybny : j.plocha.nicNenalezeno, nadpis.toStdString());
}

void SirkaProNadpis(QWidget* okno)
{
    if (!okno || okno->windowTitle().isEmpty()) return;
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    // the buttons of the title bar and its margins
    const int potreba = QFontMetrics(f).horizontalAdvance(okno->windowTitle()) + 150;
    const bool pevna = okno->minimumWidth() == okno->maximumWidth();
    if (pevna) {
        if (okno->width() < potreba) okno->setFixedWidth(potreba);
    } else if (okno->minimumWidth() < potreba) {
        okno->setMinimumWidth(potreba);
    }
}

// ---------------------------------------------------------------- list window

TtabulkaOkno::TtabulkaOkno(Tjadro& j, QWidget* parent) : QDialog(parent), jadro(j)
{
    setSizeGripEnabled(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 0, 4, 4);
    l->setSpacing(2);
    lista = new QMenuBar(this);
    l->setMenuBar(lista);
    Label_popis = new QLabel(this);
    Label_popis->setObjectName("Label_popis");
    Label_popis->hide();
    l->addWidget(Label_popis);
    mrizka = new TmrizkaTabulky(jadro, this);
    l->addWidget(mrizka, 1);
    Label_stav = new QLabel(this);
    Label_stav->setObjectName("Label_stav");
    l->addWidget(Label_stav);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setToolTipsVisible(true);
    PopupMenu1->installEventFilter(this);
    connect(mrizka, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        NastavitDostupnost();
        PopupMenu1->popup(mrizka->viewport()->mapToGlobal(p));
    });
    connect(mrizka, &TmrizkaTabulky::vyberZmenen, this, [this] { NastavitDostupnost(); });
}

void TtabulkaOkno::PridatMenu(const std::string& jmeno, TpopisekFn popisek)
{
    if (menu.count(jmeno)) return;
    QMenu* m = lista->addMenu(QString());
    m->setObjectName(Q(jmeno));
    m->setToolTipsVisible(true);
    m->installEventFilter(this);
    connect(m, &QMenu::aboutToShow, this, [this] { NastavitDostupnost(); });
    menu[jmeno] = {m, std::move(popisek)};
}

bool TtabulkaOkno::eventFilter(QObject* o, QEvent* e)
{
    // the status line says why the item under the mouse is disabled, as its tooltip does
    if (auto* m = qobject_cast<QMenu*>(o); m && (e->type() == QEvent::MouseMove || e->type() == QEvent::Leave)) {
        QAction* a = e->type() == QEvent::MouseMove ? m->actionAt(static_cast<QMouseEvent*>(e)->position().toPoint())
                                                    : nullptr;
        if (a && !a->isEnabled() && !a->statusTip().isEmpty()) {
            Label_stav->setTextFormat(Qt::PlainText);
            Label_stav->setText(" " + a->statusTip());
        } else if (stav) {
            Label_stav->setTextFormat(formatStavu);
            Label_stav->setText(Q(stav()));
        }
    }
    return QDialog::eventFilter(o, e);
}

void TtabulkaOkno::NastavitDuvod(const std::string& jmeno, std::function<std::string()> duvod)
{
    if (auto it = polozky.find(jmeno); it != polozky.end()) it->second.duvod = std::move(duvod);
}

void TtabulkaOkno::PridatZpet(const std::string& menuJmeno)
{
    QMenu* m = Menu(menuJmeno);
    if (!m || Polozka("Zpet1")) return;
    QAction* prvni = m->actions().isEmpty() ? nullptr : m->actions().front();
    Tjadro* j = &jadro;
    auto zpet = PridatPrikaz(menuJmeno, "Zpet1", [j](const Tjazyk& t) {
        const std::string p = j->JeVytvoreno() ? j->zpet->PopisZpet(t) : std::string();
        return t.plocha.zpet + (p.empty() ? "" : ": " + p);
    }, QKeySequence::Undo, [j] { j->zpet->Zpet(); }, [j] { return j->JeVytvoreno() && j->zpet->LzeZpet(); });
    auto znovu = PridatPrikaz(menuJmeno, "Znovu1", [j](const Tjazyk& t) {
        const std::string p = j->JeVytvoreno() ? j->zpet->PopisZnovu(t) : std::string();
        return t.plocha.znovu + (p.empty() ? "" : ": " + p);
    }, QKeySequence(Qt::CTRL | Qt::Key_Y), [j] { j->zpet->Znovu(); }, [j] { return j->JeVytvoreno() && j->zpet->LzeZnovu(); });
    znovu->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
    NastavitDuvod("Zpet1", [j] { return j->jazyk->plocha.duvodNeniCoVratit; });
    NastavitDuvod("Znovu1", [j] { return j->jazyk->plocha.duvodNeniCoZopakovat; });
    // at the top of the menu, with a line under them
    m->removeAction(zpet);
    m->removeAction(znovu);
    m->insertAction(prvni, zpet);
    m->insertAction(prvni, znovu);
    if (prvni) m->insertSeparator(prvni);
}

void TtabulkaOkno::PridatPodmenu(const std::string& rodic, const std::string& jmeno, TpopisekFn popisek)
{
    QMenu* r = Menu(rodic);
    if (!r || menu.count(jmeno)) return;
    QMenu* m = r->addMenu(QString());
    m->setObjectName(Q(jmeno));
    m->setToolTipsVisible(true);
    m->installEventFilter(this);
    connect(m, &QMenu::aboutToShow, this, [this] { NastavitDostupnost(); });
    menu[jmeno] = {m, std::move(popisek)};
}

QAction* TtabulkaOkno::PridatPrikaz(const std::string& menuJmeno, const std::string& jmeno, TpopisekFn popisek,
                                    const QKeySequence& klavesa, std::function<void()> akce,
                                    std::function<bool()> povoleno, bool doPopup)
{
    QMenu* m = Menu(menuJmeno);
    if (!m) return nullptr;
    QAction* a = m->addAction(QString());
    a->setObjectName(Q(jmeno));
    a->setShortcut(klavesa);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, [this, akce, povoleno, jmeno] {
        if (jadro.JeZpracovani()) return;   // input while a command runs is refused
        if (povoleno && !povoleno()) return;
        Spustit(jmeno, akce);
        NastavitDostupnost();
    });
    if (doPopup) PopupMenu1->addAction(a);
    polozky[jmeno] = {a, std::move(popisek), std::move(povoleno)};
    return a;
}

void TtabulkaOkno::Spustit(const std::string&, const std::function<void()>& akce) { akce(); }

TpopisekFn TtabulkaOkno::PopisekPrikazu(const std::string& jmeno) const
{
    auto it = polozky.find(jmeno);
    return it == polozky.end() ? TpopisekFn() : it->second.popisek;
}

QAction* TtabulkaOkno::Polozka(const std::string& jmeno) const
{
    auto it = polozky.find(jmeno);
    return it == polozky.end() ? nullptr : it->second.akce;
}

QMenu* TtabulkaOkno::Menu(const std::string& jmeno) const
{
    auto it = menu.find(jmeno);
    return it == menu.end() ? nullptr : it->second.first;
}

void TtabulkaOkno::Nastavit(const TdruhSeznamu& druh, TpopisekFn n, std::function<std::string()> s)
{
    nadpis = std::move(n);
    stav = std::move(s);
    mrizka->Nastavit(druh);
    atributyVyber.assign(druh.hledani.size(), {});
    atributyVyhledani.assign(druh.hledani.size(), {});
    StandardniPrikazy();
    StandardniDuvody();
    NastavitPopisky();
    Obnovit();
    // the window just wide enough for the columns and the scroll bar
    const int w = mrizka->SirkaSloupcu() + mrizka->verticalScrollBar()->sizeHint().width() + 2 * mrizka->frameWidth() + 12;
    resize(std::max(w, 360), 520);
}

TpopisekFn TtabulkaOkno::NazevPolozek() const
{
    if (mrizka->Druh().nazevPolozek) return mrizka->Druh().nazevPolozek;
    return [](const Tjazyk& j) { return j.popis.hodnota; };
}

void TtabulkaOkno::StandardniPrikazy()
{
    const TdruhSeznamu& d = mrizka->Druh();
    auto jePlny = [this] { return mrizka->Druh().PocetPlnych() > 0; };
    auto vybrano = [this] { return mrizka->Vyber().JeVybrano(); };
    PridatMenu("Hlavni1", [](const Tjazyk& j) { return j.tlacitko.hlavni; });
    PridatPrikaz("Hlavni1", "Zavrit1", [](const Tjazyk& j) { return j.tlacitko.ukoncit; }, QKeySequence(),
                 [this] { close(); });
    PridatMenu("Vyber1", [](const Tjazyk& j) { return j.tlacitko.vyber; });
    if (d.Povoleno("Kopirovat"))
        PridatPrikaz("Vyber1", "Kopirovat1", [](const Tjazyk& j) { return j.tlacitko.kopirovat; }, QKeySequence::Copy,
                     [this] {
                         DoSchranky(TextVybranychRadku(mrizka->Druh(), mrizka->Vyber(), *jadro.nastaveni, *jadro.jazyk, true));
                     },
                     vybrano, true);
    if (d.Povoleno("VybratVse"))
        PridatPrikaz("Vyber1", "Vybratvse1", [](const Tjazyk& j) { return j.tlacitko.vybratVse; },
                     QKeySequence::SelectAll,
                     [this] {
                         VybratVsePlne(mrizka->Druh(), mrizka->Vyber());
                         mrizka->viewport()->update();
                     },
                     jePlny, true);
    if (d.Povoleno("ZrusitVyber"))
        PridatPrikaz("Vyber1", "Zrusitvyber1", [](const Tjazyk& j) { return j.tlacitko.zrusitVyber; },
                     QKeySequence(Qt::CTRL | Qt::Key_D),
                     [this] {
                         mrizka->Vyber().VyberZrusit();
                         mrizka->viewport()->update();
                     },
                     jePlny, true);
    if (d.Povoleno("HledatChybu"))
        PridatPrikaz("Vyber1", "HledatChybu1",
                     [](const Tjazyk& j) { return j.tlacitko.najit + " " + MalaPismena(j.tlacitko.chybne); },
                     QKeySequence(Qt::Key_F2),
                     [this] {
                         const int r = HledatChybu(mrizka->Druh(), mrizka->Vyber());
                         if (r >= 0) mrizka->PrejitNaRadek(r);
                         else NicNenalezeno(jadro, Polozka("HledatChybu1")->text().remove('&'), true);
                     },
                     jePlny);
    if (d.Povoleno("Hledat")) {
        PridatPrikaz("Vyber1", "Hledat1", [](const Tjazyk& j) { return j.tlacitko.najit + tecky; },
                     KlavesaHledani(),
                     [this] { OtevritHledani(1, atributyVyhledani); },
                     jePlny)
            ->setShortcuts(KlavesyHledani());
        PridatPrikaz("Vyber1", "HledatDalsi1",
                     [](const Tjazyk& j) { return j.tlacitko.najit + " " + MalaPismena(j.tlacitko.dalsi); },
                     QKeySequence(Qt::Key_F3),
                     [this] {
                         const int r = HledatDalsi(mrizka->Druh(), mrizka->Vyber(), atributyVyhledani, *jadro.nastaveni, true);
                         if (r >= 0) mrizka->PrejitNaRadek(r);
                         else NicNenalezeno(jadro, Polozka("HledatDalsi1")->text().remove('&'));
                     },
                     [this] { return JsouKriteria(atributyVyhledani); });
        PridatPrikaz("Vyber1", "HledatPredchozi1",
                     [](const Tjazyk& j) { return j.tlacitko.najit + " " + MalaPismena(j.tlacitko.predchozi); },
                     QKeySequence(Qt::SHIFT | Qt::Key_F3),
                     [this] {
                         const int r = HledatDalsi(mrizka->Druh(), mrizka->Vyber(), atributyVyhledani, *jadro.nastaveni, false);
                         if (r >= 0) mrizka->PrejitNaRadek(r);
                         else NicNenalezeno(jadro, Polozka("HledatPredchozi1")->text().remove('&'));
                     },
                     [this] { return JsouKriteria(atributyVyhledani); });
    }
    if (d.Povoleno("VyberDleAtributu"))
        PridatPrikaz("Vyber1", "VyberDleAtributu1", [](const Tjazyk& j) { return j.tlacitko.dleAtributu + tecky; },
                     QKeySequence(),
                     [this] { OtevritHledani(2, atributyVyber); },
                     jePlny);
    if (d.Povoleno("Podobne") && d.podobne) {
        struct T {
            const char* jmeno;
            TpopisekFn popisek;
            int klavesa;
        };
        const T podobne[] = {
            {"OznacStanovisko1", [](const Tjazyk& j) { return j.popis.stanovisko; }, Qt::Key_F4},
            {"OznacStanoviskoStanovisko1",
             [](const Tjazyk& j) { return j.popis.stanovisko + " (" + MalaPismena(j.popis.stanovisko) + ")"; }, Qt::Key_F5},
            {"OznacStanoviskoSkupina1",
             [](const Tjazyk& j) { return j.popis.stanovisko + " (" + MalaPismena(j.popis.skupina) + ")"; }, Qt::Key_F6},
            {"OznacCil1", [](const Tjazyk& j) { return j.popis.cil; }, Qt::Key_F7},
            {"OznacStejneNaStanovisku1",
             [](const Tjazyk& j) { return j.popis.cil + " (" + MalaPismena(j.popis.stanovisko) + ")"; }, Qt::Key_F8},
            {"OznacStejneVMereni1", [](const Tjazyk& j) { return j.popis.stanovisko + " >> " + j.popis.cil; }, Qt::Key_F11},
            {"OznacStejneMeziBody1", [](const Tjazyk& j) { return j.popis.stanovisko + " <> " + j.popis.cil; }, Qt::Key_F12},
        };
        Menu("Vyber1")->addSeparator();
        for (const T& t : podobne) {
            const std::string jmeno = t.jmeno;
            PridatPrikaz("Vyber1", jmeno, t.popisek, QKeySequence(t.klavesa),
                         [this, jmeno] {
                             mrizka->Druh().podobne(mrizka->Vyber(), jmeno);
                             mrizka->viewport()->update();
                         },
                         jePlny);
        }
    }
}

void TtabulkaOkno::StandardniDuvody()
{
    Tjadro* j = &jadro;
    auto prazdny = [j] { return j->jazyk->plocha.duvodPrazdnySeznam; };
    for (const char* n : {"Vybratvse1", "Zrusitvyber1", "HledatChybu1", "Hledat1", "VyberDleAtributu1", "OznacStanovisko1",
                          "OznacStanoviskoStanovisko1", "OznacStanoviskoSkupina1", "OznacCil1", "OznacStejneNaStanovisku1",
                          "OznacStejneVMereni1", "OznacStejneMeziBody1", "OznacStejneZbodu1", "OznacStejneDoBodu1",
                          "OznacStejneZBoduNaBod1"})
        NastavitDuvod(n, prazdny);
    NastavitDuvod("Kopirovat1", [j] { return j->jazyk->plocha.duvodVyberRadek; });
    for (const char* n : {"HledatDalsi1", "HledatPredchozi1"})
        NastavitDuvod(n, [this, j] {
            if (mrizka->Druh().PocetPlnych() == 0) return j->jazyk->plocha.duvodPrazdnySeznam;
            const QAction* h = Polozka("Hledat1");
            return Dosadit(j->jazyk->plocha.duvodHledani, h ? h->text().remove('&').toStdString() : std::string());
        });
}

void TtabulkaOkno::OtevritHledani(int rezim, Tkriteria& kriteria)
{
    ThledaniOkno h(jadro, *mrizka, kriteria, rezim, NazevPolozek(), this);
    h.exec();
}

void TtabulkaOkno::NastavitPopisky()
{
    if (!jadro.JeVytvoreno()) return;
    const Tjazyk& j = *jadro.jazyk;
    if (nadpis) setWindowTitle(Q(nadpis(j)));
    for (auto& [jmeno, m] : menu) m.first->setTitle(Q(m.second(j)));
    for (auto& [jmeno, p] : polozky) p.akce->setText(Q(p.popisek(j)));
    PridatMnemoniky(lista);
    const int sirkaPred = mrizka->SirkaSloupcu();
    mrizka->NastavitPopisky();
    // the columns follow the captions of the language: the window keeps every column in view
    const int rozdil = mrizka->SirkaSloupcu() - sirkaPred;
    if (rozdil != 0 && isVisible()) {
        if (minimumWidth() == maximumWidth()) setFixedWidth(std::max(width() + rozdil, lista->sizeHint().width() + 8));
        else if (rozdil > 0) resize(width() + rozdil, height());
    }
    SirkaProNadpis(this);
}

void TtabulkaOkno::NastavitDostupnost()
{
    const Tjazyk* j = jadro.JeVytvoreno() ? jadro.jazyk.get() : nullptr;
    for (auto& [jmeno, p] : polozky) {
        const bool povoleno = !p.povoleno || p.povoleno();
        p.akce->setEnabled(povoleno);
        // the undo items name their step; a disabled item says why
        if (j && (jmeno == "Zpet1" || jmeno == "Znovu1")) p.akce->setText(Q(p.popisek(*j)));
        const QString duvod = !povoleno && p.duvod ? Q(p.duvod()) : QString();
        if (!duvod.isEmpty() || p.duvod) {
            p.akce->setToolTip(duvod);
            p.akce->setStatusTip(duvod);
        }
    }
    if (stav) Label_stav->setText(Q(stav()));
}

void TtabulkaOkno::Obnovit()
{
    mrizka->Obnovit();
    NastavitDostupnost();
}

// ---------------------------------------------------------------- record editor

namespace {

// Two vertical lines at the right of a row: green for a valid value, red for an invalid one,
// white for a blank row that leaves the field unchanged.
class TznackaPlatnosti : public QWidget {
public:
    explicit TznackaPlatnosti(QWidget* parent) : QWidget(parent) { setFixedWidth(12); }
    QColor barva = Qt::white;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(width() - 7, 3, 2, height() - 6, barva);
        p.fillRect(width() - 4, 3, 2, height() - 6, barva);
    }
};

} // namespace

TeditorZaznamu::TeditorZaznamu(Tjadro& j, QWidget* parent) : QDialog(parent), jadro(j) {}

void TeditorZaznamu::Nastavit(std::vector<TpoleEditoru> p, TpopisekFn n,
                              std::function<std::vector<std::string>(std::vector<bool>&)> nap,
                              std::function<std::vector<bool>(const std::vector<std::string>&)> pl,
                              std::function<bool(const std::vector<std::string>&)> zap)
{
    pole = std::move(p);
    nadpis = std::move(n);
    naplnit = std::move(nap);
    platnost = std::move(pl);
    zapsat = std::move(zap);
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    for (size_t i = 0; i < pole.size(); ++i) {
        auto* lb = new QLabel(this);
        auto* e = new QLineEdit(this);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(130);
        auto* u = new QLabel(this);
        u->setMinimumWidth(40);
        auto* z = new TznackaPlatnosti(this);
        g->addWidget(lb, static_cast<int>(i), 0);
        g->addWidget(e, static_cast<int>(i), 1);
        g->addWidget(u, static_cast<int>(i), 2);
        g->addWidget(z, static_cast<int>(i), 3);
        lb->setBuddy(e);
        popisky.push_back(lb);
        hodnoty.push_back(e);
        jednotky.push_back(u);
        znacky.push_back(z);
        connect(e, &QLineEdit::textChanged, this, [this] { Prekreslit(); });
    }
    l->addLayout(g);
    auto* b = new QHBoxLayout;
    Button_vlozit = new QPushButton(this);
    Button_vycistit = new QPushButton(this);
    Button_ukoncitAVlozit = new QPushButton(this);
    Button_ukoncit = new QPushButton(this);
    for (auto* t : {Button_vlozit, Button_vycistit, Button_ukoncitAVlozit, Button_ukoncit}) {
        t->setAutoDefault(false);
        b->addWidget(t);
    }
    l->addLayout(b);
    connect(Button_vlozit, &QPushButton::clicked, this, [this] { Vlozit(); });
    connect(Button_vycistit, &QPushButton::clicked, this, [this] { Vycistit(); });
    connect(Button_ukoncit, &QPushButton::clicked, this, [this] { reject(); });
    connect(Button_ukoncitAVlozit, &QPushButton::clicked, this, [this] {
        if (Vlozit()) accept();
    });
    NastavitPopisky();
    Naplnit();
}

void TeditorZaznamu::NastavitPopisky()
{
    if (!jadro.JeVytvoreno()) return;
    const Tjazyk& j = *jadro.jazyk;
    if (nadpis) setWindowTitle(Q(nadpis(j)));
    for (size_t i = 0; i < pole.size(); ++i) {
        popisky[i]->setText(Q(pole[i].popisek(j)) + ":");
        jednotky[i]->setText(Q(PopisJednotky(pole[i].jednotka, j)));
    }
    Button_vlozit->setText(Q(j.tlacitko.vlozit + " [Ent]"));
    Button_vycistit->setText(Q(j.tlacitko.vycistit + " [Del]"));
    Button_ukoncit->setText(Q(j.tlacitko.ukoncit + " [Esc]"));
    Button_ukoncitAVlozit->setText(Q(j.tlacitko.ukocitAVlozit));
}

std::vector<std::string> TeditorZaznamu::Hodnoty() const
{
    std::vector<std::string> v;
    for (auto* e : hodnoty) v.push_back(e->text().toStdString());
    return v;
}

std::vector<bool> TeditorZaznamu::Platnost() const { return platnost ? platnost(Hodnoty()) : std::vector<bool>(hodnoty.size(), true); }

void TeditorZaznamu::Prekreslit()
{
    const auto ok = Platnost();
    for (size_t i = 0; i < znacky.size() && i < ok.size(); ++i) {
        auto* z = static_cast<TznackaPlatnosti*>(znacky[i]);
        z->barva = hodnoty[i]->text().trimmed().isEmpty() && ok[i] ? QColor(Qt::white)
                   : ok[i]                                          ? BarvaTabulky(barvaZelena)
                                                                    : BarvaTabulky(barvaCervena);
        z->update();
    }
}

void TeditorZaznamu::Naplnit()
{
    std::vector<bool> jenProCteni(pole.size(), false);
    const auto v = naplnit ? naplnit(jenProCteni) : std::vector<std::string>(pole.size());
    for (size_t i = 0; i < hodnoty.size(); ++i) {
        hodnoty[i]->setText(i < v.size() ? Q(v[i]) : QString());
        const bool ro = i < jenProCteni.size() && jenProCteni[i];
        hodnoty[i]->setReadOnly(ro);
        hodnoty[i]->setFocusPolicy(ro ? Qt::NoFocus : Qt::StrongFocus);
        hodnoty[i]->setStyleSheet(ro ? QStringLiteral("QLineEdit { background: palette(window); }") : QString());
    }
    podpis.clear();
    for (const auto& h : Hodnoty()) podpis += h + "#";
    Prekreslit();
    for (auto* e : hodnoty)
        if (!e->isReadOnly()) {
            e->setFocus();
            break;
        }
}

bool TeditorZaznamu::Vlozit()
{
    if (jadro.JeZpracovani()) return false;
    std::string s;
    for (const auto& h : Hodnoty()) s += h + "#";
    if (s == podpis) return false;
    const auto ok = Platnost();
    if (!std::all_of(ok.begin(), ok.end(), [](bool b) { return b; })) return false;
    setEnabled(false);
    const bool hotovo = zapsat && zapsat(Hodnoty());
    setEnabled(true);
    if (!hotovo) return false;
    emit vlozeno();
    Naplnit();
    return true;
}

void TeditorZaznamu::Vycistit()
{
    for (auto* e : hodnoty)
        if (!e->isReadOnly()) e->clear();
}

void TeditorZaznamu::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Vlozit();
        return;
    }
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) {
        auto* f = qobject_cast<QLineEdit*>(focusWidget());
        if (!f || f->text().isEmpty() || f->isReadOnly()) {
            Vycistit();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- find / select

ThledaniOkno::ThledaniOkno(Tjadro& j, TmrizkaTabulky& m, Tkriteria& k, int r, TpopisekFn nazev, QWidget* parent)
    : QDialog(parent), jadro(j), mrizka(m), ulozena(k), prace(k), rezim(r), nazevPolozek(std::move(nazev))
{
    const auto& pole = mrizka.Druh().hledani;
    prace.resize(pole.size());
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    for (size_t i = 0; i < pole.size(); ++i) {
        auto* lb = new QLabel(this);
        g->addWidget(lb, static_cast<int>(i), 0);
        popisky.push_back(lb);
        auto* op = new QComboBox(this);
        if (pole[i].jednotka == Tjednotka::text)
            op->addItems({"=", QString::fromUtf8("≈"), ">", "<", QString::fromUtf8("≥"), QString::fromUtf8("≤"),
                          QString::fromUtf8("≠")});
        else
            op->addItems({"=", ">", "<", QString::fromUtf8("≥"), QString::fromUtf8("≤"), QString::fromUtf8("≠")});
        op->setCurrentIndex(std::clamp(prace[i].operace, 0, op->count() - 1));
        operace.push_back(op);
        QWidget* h = nullptr;
        if (pole[i].jednotka == Tjednotka::poloha) {
            op->setEnabled(false);
            auto* c = new QComboBox(this);
            c->addItems({"", "I", "II"});
            if (prace[i].zapnuto) c->setCurrentText(QString::fromStdString(prace[i].hodnota));
            h = c;
        } else {
            auto* e = new QLineEdit(this);
            e->setAlignment(Qt::AlignRight);
            e->setMinimumWidth(140);
            if (prace[i].zapnuto) e->setText(QString::fromStdString(prace[i].hodnota));
            h = e;
        }
        lb->setBuddy(h);
        hodnoty.push_back(h);
        g->addWidget(op, static_cast<int>(i), 1);
        g->addWidget(h, static_cast<int>(i), 2);
    }
    l->addLayout(g);
    auto* b = new QHBoxLayout;
    Button_vybrat = new QPushButton(this);
    Button_ukoncit = new QPushButton(this);
    Button_vybrat->setDefault(true);
    b->addStretch();
    b->addWidget(Button_vybrat);
    b->addWidget(Button_ukoncit);
    l->addLayout(b);
    connect(Button_vybrat, &QPushButton::clicked, this, [this] {
        if (Potvrdit()) accept();
    });
    connect(Button_ukoncit, &QPushButton::clicked, this, [this] { reject(); });
    NastavitPopisky();
}

void ThledaniOkno::NastavitPopisky()
{
    const Tjazyk& j = *jadro.jazyk;
    const auto& pole = mrizka.Druh().hledani;
    setWindowTitle(Q(rezim == 1 ? j.tlacitko.najit + " " + MalaPismena(nazevPolozek(j))
                                : j.tlacitko.vyber + " " + MalaPismena(j.tlacitko.dleAtributu)));
    for (size_t i = 0; i < pole.size(); ++i) {
        const std::string u = PopisJednotky(pole[i].jednotka, j);
        popisky[i]->setText(Q(pole[i].popisek(j) + (u.empty() ? "" : " [" + u + "]") + ":"));
    }
    Button_vybrat->setText(Q(j.tlacitko.vybrat + " [Ent]"));
    Button_ukoncit->setText(Q(j.tlacitko.ukoncit + " [Esc]"));
}

bool ThledaniOkno::Potvrdit()
{
    const auto& pole = mrizka.Druh().hledani;
    for (size_t i = 0; i < pole.size(); ++i) {
        Tpodminka& p = prace[i];
        p.operace = operace[i]->currentIndex();
        std::string t;
        if (auto* c = qobject_cast<QComboBox*>(hodnoty[i])) t = c->currentText().toStdString();
        else t = static_cast<QLineEdit*>(hodnoty[i])->text().toStdString();
        t = Orezat(t);
        bool ok = false;
        switch (pole[i].jednotka) {
        case Tjednotka::text: ok = !t.empty(); break;
        case Tjednotka::poloha: ok = t == "I" || t == "II"; break;
        case Tjednotka::cele: ok = JeCeleCislo(t); break;
        default: ok = JeCislo(t); break;
        }
        p.zapnuto = ok;
        p.hodnota = ok ? t : std::string();
        if (!ok) {
            if (auto* e = qobject_cast<QLineEdit*>(hodnoty[i])) e->clear();
        }
    }
    ulozena = prace;
    if (!JsouKriteria(prace)) return false;
    const TdruhSeznamu& d = mrizka.Druh();
    if (rezim == 1) {
        const int r = HledatSDokolem(d, mrizka.Vyber(), prace, *jadro.nastaveni);
        if (r >= 0) mrizka.PrejitNaRadek(r);
        else NicNenalezeno(jadro, windowTitle());
    } else {
        VyberDleAtributu(d, mrizka.Vyber(), prace, *jadro.nastaveni);
        if (mrizka.Vyber().JeVybrano()) mrizka.PrejitNaRadek(mrizka.Vyber().PrvniVybrany());
        emit mrizka.vyberZmenen();
        if (!mrizka.Vyber().JeVybrano()) NicNenalezeno(jadro, windowTitle());
    }
    mrizka.viewport()->update();
    return true;
}

void ThledaniOkno::done(int r)
{
    ulozena = prace;
    QDialog::done(r);
}
