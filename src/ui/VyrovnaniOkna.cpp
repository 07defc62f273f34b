#include "ui/VyrovnaniOkna.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/Model2.h"
#include "foundation/Funkce.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/VektorMereni.h"
#include "points/Souradnice.h"
#include "report/Protokol.h"
#include "shell/Jadro.h"
#include "shell/SeznamyTransformace.h"
#include "shell/SeznamyVysledku.h"
#include "transform/TransformacePrevod.h"
#include "transform/TransformaceVyrovnani.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

int Vybrany(std::uint8_t hodnota, int nejvyse) { return std::clamp<int>(hodnota, 1, nejvyse); }

int PocetOdlehlych(const TvektorMereni* v)
{
    if (!v) return 0;
    return static_cast<int>(std::count_if(v->zaznam.begin(), v->zaznam.end(),
                                          [](const TmerenaVelicina& z) { return z.jePlny && z.jeOdlehly; }));
}

int PocetPlnych(const TvektorVysledku& v)
{
    if (!v.vektor) return 0;
    return v.pocet >= 0 ? v.pocet : v.vektor->PocetPlnychZaznamu();
}

} // namespace

bool VysledekBodASmernik(const QWidget* okno)
{
    for (const QWidget* w = okno; w; w = w->parentWidget()) {
        if (w->objectName() == "Form27") return true;
        if (w->objectName() == "Form29") return false;
    }
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Form27" && w->isVisible()) return true;
    return false;
}

void PridatPrikazyVysledku(TtabulkaOkno& okno, Tjadro& jadro, bool odlehle)
{
    TtabulkaOkno* o = &okno;
    Tjadro* pj = &jadro;
    auto jePlny = [o] { return o->mrizka->Druh().PocetPlnych() > 0; };
    if (odlehle) {
        o->PopupMenu1->addSeparator();
        o->PridatPrikaz("Vyber1", "OznacitOdlehle1", [](const Tjazyk& j) { return j.tlacitko.vybratOdlehle; },
                        QKeySequence(),
                        [o] {
                            const TdruhSeznamu& d = o->mrizka->Druh();
                            Tvyber& v = o->mrizka->Vyber();
                            v.VyberZrusit();
                            for (int r = 0; r < v.Pocet() && r < d.pocet(); ++r)
                                if (d.chybny && d.chybny(r)) v.hromadny[static_cast<size_t>(r)] = true;
                            o->mrizka->viewport()->update();
                        },
                        jePlny, true);
        o->PridatPrikaz("Vyber1", "HledatChybu1",
                        [](const Tjazyk& j) { return j.tlacitko.najit + " " + MalaPismena(j.tlacitko.odlehle); },
                        QKeySequence(Qt::Key_F2),
                        [o] {
                            const int r = HledatChybu(o->mrizka->Druh(), o->mrizka->Vyber());
                            if (r >= 0) o->mrizka->PrejitNaRadek(r);
                        },
                        jePlny, true);
        o->PopupMenu1->addSeparator();
    }
    o->PridatPrikaz("Vyber1", "Kopirovat1", [](const Tjazyk& j) { return j.tlacitko.kopirovat; }, QKeySequence::Copy,
                    [o, pj] {
                        // captions stay out, so that the rows paste straight into a table
                        DoSchranky(TextVybranychRadku(o->mrizka->Druh(), o->mrizka->Vyber(), *pj->nastaveni, *pj->jazyk, false));
                    },
                    [o] { return o->mrizka->Vyber().JeVybrano(); }, true);
    // A click on a column caption sorts the rows by that column (again: the other way round).
    auto puvodni = std::make_shared<TdruhSeznamu>(o->mrizka->Druh());
    auto stav = std::make_shared<std::pair<int, bool>>(-1, false);
    QHeaderView* h = o->mrizka->horizontalHeader();
    h->setSectionsClickable(true);
    QObject::connect(h, &QHeaderView::sectionClicked, o, [o, pj, puvodni, stav](int c) {
        SeraditVysledky(*o, *pj, *puvodni, c, stav->first == c ? !stav->second : false);
        *stav = {c, stav->first == c ? !stav->second : false};
    });
    o->NastavitPopisky();
    o->NastavitDostupnost();
    // resizable in height only: the width of the columns and a scroll bar (or of the menu bar)
    o->setMinimumHeight(227);
    o->setFixedWidth(std::max(o->width(), o->lista->sizeHint().width() + 8));
}

void SeraditVysledky(TtabulkaOkno& okno, Tjadro& jadro, const TdruhSeznamu& puvodni, int sloupec, bool sestupne)
{
    auto poradi = std::make_shared<const std::vector<int>>(PoradiDleSloupce(puvodni, sloupec, sestupne, *jadro.nastaveni));
    okno.mrizka->Nastavit(SerazenyPohled(puvodni, poradi));
    QHeaderView* h = okno.mrizka->horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(sloupec, sestupne ? Qt::DescendingOrder : Qt::AscendingOrder);
    okno.NastavitDostupnost();
}

// ---------------------------------------------------------------- observation grids

TForm18::TForm18(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent)
{
    setObjectName("Form18");
    kod = Vybrany(jadro.nastaveni->okno.odlehleHodnotyVyrovnani, 3);
    const TvektorVysledku v = VektorVyrovnani(*jadro.modelOdlehly, kod);
    const int k = kod;
    Nastavit(SeznamOdlehlychMereni(v, true),
             [k](const Tjazyk& t) { return t.tlacitko.odlehleHodnoty + " - " + NazevVyrovnani(t, k); },
             [v] { return " " + std::to_string(PocetOdlehlych(v.vektor)) + " / " + std::to_string(PocetPlnych(v)); });
    PridatPrikazyVysledku(*this, jadro, true);
}

TForm19::TForm19(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent)
{
    setObjectName("Form19");
    const int vyber = Vybrany(jadro.nastaveni->okno.vyrovnaneMereni, 6);
    const bool aposteriori = vyber > 3;
    kod = aposteriori ? vyber - 3 : vyber;
    // the selector is lowered to its a-priori twin: only the units of the grid depend on it
    jadro.nastaveni->okno.vyrovnaneMereni = static_cast<std::uint8_t>(kod);
    const Tmodel2& m = *jadro.model;
    const real sigma0 = aposteriori ? m.odchylkaJednotkovaAposterior : m.odchylkaJednotkovaAprior;
    const TvektorVysledku v = VektorVyrovnani(*jadro.model, kod);
    const int k = kod;
    Nastavit(SeznamVyrovnanychMereni(v, sigma0, true, SpolehlivostVysledku(jadro), jadro.jazyk.get()),
             [k, aposteriori](const Tjazyk& t) {
                 return (aposteriori ? t.nadpis.vyrovMereniSodchylkaAposteriori : t.nadpis.vyrovMereniSodchylkaApriori) +
                        " - " + NazevVyrovnani(t, k);
             },
             [v] { return " " + std::to_string(PocetPlnych(v)); });
    PridatPrikazyVysledku(*this, jadro, false);
}

TForm20::TForm20(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent)
{
    setObjectName("Form20");
    const bool aposteriori = Vybrany(jadro.nastaveni->okno.vyrovnanyOrientPosun, 2) == 2;
    const Tmodel2& m = *jadro.model;
    const real sigma0 = aposteriori ? m.odchylkaJednotkovaAposterior : m.odchylkaJednotkovaAprior;
    const Tmodel2* pm = &m;
    Nastavit(SeznamOrientacnichPosunu(jadro.model->posun, sigma0),
             [aposteriori](const Tjazyk& t) {
                 return aposteriori ? t.nadpis.vyrovOrientPosunSodchylkaAposteriori : t.nadpis.vyrovOrientPosunSodchylkaApriori;
             },
             [pm] { return " " + std::to_string(std::max(pm->pocetPosunu, 0)); });
    PridatPrikazyVysledku(*this, jadro, false);
}

TForm53::TForm53(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent)
{
    setObjectName("Form53");
    kod = Vybrany(jadro.nastaveni->okno.doplnek, 4);
    const TvektorVysledku v = VektorDoplnku(*jadro.modelOdlehly, kod);
    const int k = kod;
    Nastavit(SeznamOdlehlychMereni(v, false),
             [k](const Tjazyk& t) {
                 return t.tlacitko.odlehleHodnoty + " - " + NazevDoplnkuVysledku(t, k) + " (" + MalaPismena(t.popis.doplnkove) + " " +
                        MalaPismena(t.popis.mereni) + ")";
             },
             [v] { return " " + std::to_string(PocetOdlehlych(v.vektor)) + " / " + std::to_string(PocetPlnych(v)); });
    PridatPrikazyVysledku(*this, jadro, true);
}

TForm54::TForm54(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent)
{
    setObjectName("Form54");
    const int vyber = Vybrany(jadro.nastaveni->okno.doplnek, 8);
    const bool aposteriori = vyber > 4;
    kod = aposteriori ? vyber - 4 : vyber;
    jadro.nastaveni->okno.doplnek = static_cast<std::uint8_t>(kod);
    const Tmodel2& m = *jadro.model;
    const real sigma0 = aposteriori ? m.odchylkaJednotkovaAposterior : m.odchylkaJednotkovaAprior;
    const TvektorVysledku v = VektorDoplnku(*jadro.model, kod);
    const int k = kod;
    Nastavit(SeznamVyrovnanychMereni(v, sigma0, false, SpolehlivostVysledku(jadro), jadro.jazyk.get()),
             [k, aposteriori](const Tjazyk& t) {
                 return (aposteriori ? t.nadpis.vyrovDoplnekSodchylkaAposteriori : t.nadpis.vyrovDoplnekSodchylkaApriori) +
                        " - " + NazevDoplnkuVysledku(t, k);
             },
             [v] { return " " + std::to_string(PocetPlnych(v)); });
    PridatPrikazyVysledku(*this, jadro, false);
}

TForm24::TForm24(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent)
{
    setObjectName("Form24");
    const int vyber = Vybrany(jadro.nastaveni->okno.elipsoidChyb, 4);
    const bool aposteriori = vyber % 2 == 0;
    const bool transformace = vyber > 2;
    const Tmodel2& m = *jadro.model;
    const real sigma0 = aposteriori ? m.odchylkaJednotkovaAposterior : m.odchylkaJednotkovaAprior;
    // 3 / 4: the transformed points, with the network's unit standard deviation
    const Tsouradnice* body = &m.souradnice;
    int pocetBodu = std::max(m.pocetSouradnicUrcovanych, 0) / 3;
    if (transformace) {
        const TmodelTransformacePrevod& p = VysledekTransformace(jadro, VysledekBodASmernik(parent));
        body = &p.souradnice;
        pocetBodu = std::max(p.pocetBoduUrcovanych, 0);
    }
    Nastavit(SeznamElipsoidu(*body, pocetBodu, sigma0),
             [aposteriori, transformace](const Tjazyk& t) {
                 if (transformace) return aposteriori ? t.nadpis.elipsoidAposterioTransSour : t.nadpis.elipsoidApriorTransSour;
                 return aposteriori ? t.nadpis.elipsoidAposteriorVyrSour : t.nadpis.elipsoidApriorVyrSour;
             },
             [pocetBodu] { return " " + std::to_string(pocetBodu); });
    PridatPrikazyVysledku(*this, jadro, false);
}

// ---------------------------------------------------------------- point lists of the results

TbodyVysledkuOkno::TbodyVysledkuOkno(Tjadro& j, QWidget* parent)
    : TtabulkaOkno(j, parent), body(std::make_unique<Tsouradnice>())
{
    setObjectName("Form10");
    const int kod = std::clamp<int>(jadro.nastaveni->okno.souradnice, 2, 9);
    const Tmodel2& m = *jadro.model;
    const int urcovanych = std::max(m.pocetSouradnicUrcovanych, 0) / 3;
    TpopisekFn nadpis;
    std::function<std::string()> stav;
    const Tsouradnice* b = body.get();
    auto plnych = [b](int delitel) { return [b, delitel] { return " " + std::to_string(b->PocetPlnychBodu() / delitel); }; };
    switch (kod) {
    case 2:
    case 3:
        body->KopirujVyrovnaneProZobrazeni(m.souradnice, kod == 2 ? m.odchylkaJednotkovaAprior : m.odchylkaJednotkovaAposterior,
                                           urcovanych);
        nadpis = [kod](const Tjazyk& t) {
            return kod == 2 ? t.nadpis.smerOdchylkyApriorVyrSour : t.nadpis.smerOdchylkyAposteriorVyrSour;
        };
        stav = plnych(1);
        break;
    case 4:
        body->Prirustky(m.souradnice, *jadro.souradniceProblizne, urcovanych);
        nadpis = [](const Tjazyk& t) { return t.nadpis.prirustkyVyrSour; };
        stav = plnych(1);
        break;
    case 6:
    case 7: {
        // the transformed points with the network's unit standard deviation
        const TmodelTransformacePrevod& p = VysledekTransformace(jadro, VysledekBodASmernik(parent));
        body->KopirujVyrovnaneProZobrazeni(p.souradnice, kod == 6 ? m.odchylkaJednotkovaAprior : m.odchylkaJednotkovaAposterior,
                                           std::max(p.pocetBoduUrcovanych, 0));
        nadpis = [kod](const Tjazyk& t) {
            return kod == 6 ? t.nadpis.smerOdchylkyApriorTransSour : t.nadpis.smerOdchylkyAposteriorTransSour;
        };
        stav = plnych(1);
        break;
    }
    case 8: {
        const TmodelTransformaceVyrovnani& o = *jadro.modelTransformaceOdlehly;
        o.OpravyOdlehle2Souradnice(*body);
        nadpis = [](const Tjazyk& t) { return t.tlacitko.odlehleHodnoty + " - " + t.nadpis.opravyIndentickychBodu; };
        const std::string text = " [" + std::to_string(std::max(o.pocetIdentickeXOdlehly, 0)) + ", " +
                                 std::to_string(std::max(o.pocetIdentickeYOdlehly, 0)) + ", " +
                                 std::to_string(std::max(o.pocetIdentickeZOdlehly, 0)) + "] / " +
                                 std::to_string(std::max(o.pocetIdentickeX, 0));
        stav = [text] { return text; };
        break;
    }
    case 9: {
        const TmodelTransformaceVyrovnani& t = *jadro.modelTransformace;
        t.OpravyVyrovnane2Souradnice(*body, *jadro.modelTransformaceOdlehly, jadro.nastaveni->VylucovatOdlehleTrans());
        nadpis = [](const Tjazyk& j) { return j.nadpis.opravyIndentickychBodu; };
        const std::string text = " [" + std::to_string(std::max(t.pocetIdentickeX, 0)) + ", " +
                                 std::to_string(std::max(t.pocetIdentickeY, 0)) + ", " +
                                 std::to_string(std::max(t.pocetIdentickeZ, 0)) + "] / " +
                                 std::to_string(t.identickeBody.bod.size() / 2);
        stav = [text] { return text; };
        break;
    }
    default:
        body->Kopiruj(*jadro.souradniceIdenticke);
        nadpis = [](const Tjazyk& t) { return t.nadpis.souradniceIdentickychBodu; };
        stav = plnych(2);
        break;
    }
    // Standard deviations in the coordinate-deviation unit (the layout of 12): in the coordinate
    // unit with the deviation decimals a network of millimetre accuracy would show only zeros.
    // The residuals of the identical points likewise.
    const bool odchylky = kod == 2 || kod == 3 || kod == 6 || kod == 7;
    TdruhSeznamu druh = SeznamBodu(*body, odchylky ? 12 : kod);
    OsyPodlePoradi(druh, *jadro.nastaveni);
    if (kod == 8) {
        // a rejected coordinate (sig_ 0) is drawn in red, as in the outlier grids
        auto zaklad = druh.bunka;
        druh.bunka = [b, zaklad](int r, int c, const Tnastaveni& n) {
            Tbunka t = zaklad(r, c, n);
            const Tbod& x = b->bod[static_cast<size_t>(r)];
            if (!x.JePlny || c < 1 || c > 3) return t;
            const bool yx = n.jednotky.poradiSouradnice == 1;
            const real sig = c == 3 ? x.sig_Z : (c == 1) != yx ? x.sig_X : x.sig_Y;
            if (sig == 0) t.barvaTextu = barvaCervena;
            return t;
        };
        druh.chybny = [b](int r) {
            const Tbod& x = b->bod[static_cast<size_t>(r)];
            return x.JePlny && (x.sig_X == 0 || x.sig_Y == 0 || x.sig_Z == 0);
        };
    }
    Nastavit(druh, nadpis, stav);
    PridatPrikazyVysledku(*this, jadro, false);
}

TbodyVysledkuOkno::~TbodyVysledkuOkno() = default;

// ---------------------------------------------------------------- text windows

TinfoOkno::TinfoOkno(Tjadro& jadro, QWidget* parent, const char* jmeno, const std::string& nadpis,
                     const std::function<void(Tprotokol&)>& naplnit)
    : QDialog(parent)
{
    setObjectName(jmeno);
    const Tjazyk& j = *jadro.jazyk;
    setWindowTitle(Q(nadpis));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Zavrit1 = new QPushButton(Q(j.tlacitko.ukoncit), this);
    connect(Zavrit1, &QPushButton::clicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Memo1, 1);
    auto* dole = new QHBoxLayout;
    dole->addStretch(1);
    dole->addWidget(Zavrit1);
    l->addLayout(dole);
    // the same quantities, conditions and formats as the report's information list
    Tprotokol p;
    try {
        naplnit(p);
    } catch (...) {
        p.Clear();
    }
    Memo1->setPlainText(Q(p.Text()).replace("\r\n", "\n"));
    const QString text = Memo1->toPlainText();
    const QFontMetrics fm(Memo1->font());
    int sirka = 0;
    for (const QString& r : text.split('\n')) sirka = std::max(sirka, fm.horizontalAdvance(r));
    resize(std::clamp(sirka + 60, 420, 1000), std::clamp(fm.height() * (static_cast<int>(text.count('\n')) + 3) + 60, 300, 760));
}

TForm17::TForm17(Tjadro& jadro, QWidget* parent)
    : TinfoOkno(jadro, parent, "Form17", jadro.jazyk->tlacitko.sit + " - " + jadro.jazyk->tlacitko.informace,
                [&jadro](Tprotokol& p) {
                    // the report's information list, a line when the adjustment did not converge
                    // and the reliability of the network when it was computed
                    const auto spolehlivost = SpolehlivostVysledku(jadro);
                    p.text = InformaceVyrovnani(jadro, spolehlivost.get());
                })
{
}

TForm36::TForm36(Tjadro& jadro, QWidget* parent) : QDialog(parent)
{
    setObjectName("Form36");
    const Tjazyk& j = *jadro.jazyk;
    // 1 the adjusted network, 2 the point-and-bearing result, 3 the transformation with adjustment
    const int vyber = Vybrany(jadro.nastaveni->okno.kovariancniMatice, 3);
    Tmodel2& m = *jadro.model;
    TmodelTransformacePrevod* p = vyber == 1 ? nullptr : &VysledekTransformace(jadro, vyber == 2);
    const int n = p ? 3 * std::max(p->pocetBoduUrcovanych, 0) : std::max(m.pocetSouradnicUrcovanych, 0);
    const std::string nadpis = p ? j.nadpis.kovariancniMaticeTransSour : j.nadpis.kovariancniMaticeVyrSour;
    setWindowTitle(Q(nadpis));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Label_stav = new QLabel(Q(" " + std::to_string(n) + " × " + std::to_string(n)), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Memo1, 1);
    l->addWidget(Label_stav);
    resize(900, 600);
    const long long cisel = static_cast<long long>(n) * n;
    if (cisel > mezZobrazeni) {
        // the text would not fit in memory: refused, the results stay as they are
        const bool anglicky = jadro.nastaveni->typJazyk == 1;
        jadro.Informace(anglicky ? "The matrix has " + std::to_string(n) + " × " + std::to_string(n) +
                                       " numbers; its text (about " + std::to_string(cisel * 20 / 1000000) +
                                       " MB) is too large to be shown."
                                 : "Matice má " + std::to_string(n) + " × " + std::to_string(n) +
                                       " čísel; její text (asi " + std::to_string(cisel * 20 / 1000000) +
                                       " MB) je příliš velký pro zobrazení.",
                        nadpis);
        return;
    }
    if (cisel >= mezPotvrzeni) {
        const bool anglicky = jadro.nastaveni->typJazyk == 1;
        const std::string text =
            anglicky ? "The matrix has " + std::to_string(n) + " × " + std::to_string(n) +
                           " numbers; its text takes about " + std::to_string(cisel * 20 / 1000000) +
                           " MB and may take long to show. Show it anyway?"
                     : "Matice má " + std::to_string(n) + " × " + std::to_string(n) + " čísel; její text zabere asi " +
                           std::to_string(cisel * 20 / 1000000) + " MB a jeho zobrazení může trvat dlouho. Přesto zobrazit?";
        if (!jadro.Potvrdit(text, nadpis)) return;
    }
    std::string* text = p ? &p->kovariancniMaticeStr : &m.kovariancniMaticeStr;
    if (text->empty() && n > 0) {
        if (p) p->KovariancniMatice2str(m);   // streamed from the network's factor when not held
        else m.KovariancniMatice2str();
    }
    Memo1->setPlainText(Q(*text).replace("\r\n", "\n"));
    // shown from its beginning, also after the layout of a long text settles
    Memo1->moveCursor(QTextCursor::Start);
    QTimer::singleShot(0, this, [this] {
        Memo1->moveCursor(QTextCursor::Start);
        Memo1->verticalScrollBar()->setValue(0);
        Memo1->horizontalScrollBar()->setValue(0);
    });
    zobrazeno = true;
}
