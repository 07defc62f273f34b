#include "ui/NapovedaOkno.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "shell/Jadro.h"
#include "ui/TabulkaOkno.h"

// The pages are bundled in the library; a static library registers them when asked.
static void PripravitStrankyNapovedy() { Q_INIT_RESOURCE(napoveda); }

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QPointer<TnapovedaOkno> okno;

// A window larger than the work area of its screen (a grid with many columns on a small
// screen) shrinks to it: its grid scrolls instead of running off the screen.
void VejitNaObrazovku(QWidget* w)
{
    const QScreen* s = w->screen();
    if (!s) return;
    const QRect plocha = s->availableGeometry();
    const QSize ram = w->frameGeometry().size() - w->size();
    const int sirka = plocha.width() - ram.width(), vyska = plocha.height() - ram.height();
    if (sirka <= 0 || vyska <= 0) return;
    if (w->width() > sirka) {
        if (w->minimumWidth() == w->maximumWidth()) w->setFixedWidth(sirka);
        else {
            w->setMinimumWidth(std::min(w->minimumWidth(), sirka));
            w->resize(sirka, w->height());
        }
    }
    if (w->height() > vyska) {
        w->setMinimumHeight(std::min(w->minimumHeight(), vyska));
        w->resize(w->width(), vyska);
    }
    const QRect g = w->frameGeometry();
    if (!plocha.contains(g))
        w->move(std::clamp(g.x(), plocha.left(), std::max(plocha.left(), plocha.right() - g.width() + 1)),
                std::clamp(g.y(), plocha.top(), std::max(plocha.top(), plocha.bottom() - g.height() + 1)));
}

// F1 anywhere: the help on the active window. And every window as wide as its title needs.
class TfiltrNapovedy : public QObject {
public:
    TfiltrNapovedy(Tjadro& j, QObject* rodic) : QObject(rodic), jadro(j) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // every window wide enough for its title (the window manager cuts a longer one)
        if ((e->type() == QEvent::Show || e->type() == QEvent::WindowTitleChange) && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::ToolTip) {
                SirkaProNadpis(w);
                if (e->type() == QEvent::Show) VejitNaObrazovku(w);
            }
            return QObject::eventFilter(o, e);
        }
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_F1 || k->modifiers() != Qt::NoModifier || k->isAutoRepeat())
            return QObject::eventFilter(o, e);
        QWidget* aktivni = QApplication::activeWindow();
        if (!aktivni || !jadro.JeVytvoreno() || qobject_cast<TnapovedaOkno*>(aktivni)) return QObject::eventFilter(o, e);
        OtevritNapovedu(jadro, aktivni);
        return true;
    }

private:
    Tjadro& jadro;
};

} // namespace

QString StrankaNapovedy(const QString& trida)
{
    static const std::map<QString, QString> stranky = {
        {"TForm2", "hlavni.html"},           {"TForm5", "hlavni.html#TForm5"},    {"TForm6", "hlavni.html#TForm6"},
        {"TForm56", "hlavni.html#TForm56"},  {"TForm21", "index.html"},           {"TForm3", "index.html"},
        {"TForm4", "index.html"},            {"TForm55", "protokol.html"},        {"TForm7", "odvozene.html#TForm7"},
        {"TForm10", "odvozene.html#TForm10"}, {"TForm38", "odvozene.html#TForm38"}, {"TForm39", "odvozene.html#TForm39"},
        {"TForm57", "odvozene.html#TForm38"}, {"TForm51", "odvozene.html#TForm51"}, {"TForm52", "odvozene.html#TForm51"},
        {"TForm25", "body.html"},            {"TForm26", "body.html#TForm26"},    {"TForm61", "body.html#TForm61"},
        {"TForm42", "body.html#TForm42"},    {"TForm43", "body.html#TForm42"},    {"TForm62", "body.html#TForm42"},
        {"TForm45", "doplnek.html"},         {"TForm46", "doplnek.html#editor"},  {"TForm47", "doplnek.html"},
        {"TForm48", "doplnek.html#editor"},  {"TForm49", "doplnek.html"},         {"TForm50", "doplnek.html#editor"},
        {"TForm58", "doplnek.html#hledani"}, {"TForm59", "doplnek.html#hledani"}, {"TForm60", "doplnek.html#hledani"},
        {"TForm14", "nastaveni.html#TForm14"}, {"TForm15", "nastaveni.html#TForm15"},
        {"TForm16", "nastaveni.html#TForm16"}, {"TForm31", "nastaveni.html#TForm31"},
        {"TForm35", "nastaveni.html#TForm35"}, {"TForm37", "nastaveni.html#TForm37"},
        {"TForm41", "nastaveni.html#TForm41"}, {"TForm64", "nastaveni.html#TForm64"},
        {"TForm22", "presnost.html"},        {"TForm23", "presnost.html#TForm23"},
        {"TForm13", "vysledky.html"},        {"TForm17", "vysledky.html#TForm17"}, {"TForm18", "vysledky.html#TForm18"},
        {"TForm19", "vysledky.html#TForm19"}, {"TForm20", "vysledky.html#TForm19"}, {"TForm53", "vysledky.html#TForm18"},
        {"TForm54", "vysledky.html#TForm19"}, {"TForm24", "vysledky.html#TForm24"}, {"TForm36", "vysledky.html#TForm36"},
        {"TbodyVysledkuOkno", "vysledky.html#TForm10"}, {"TForm44", "kresba.html"},
        {"TForm27", "transformace.html#TForm27"}, {"TForm28", "transformace.html#TForm27"},
        {"TForm29", "transformace.html#TForm29"}, {"TForm30", "transformace.html#TForm30"},
        {"TForm32", "transformace.html#TForm30"}, {"TForm33", "transformace.html#TForm29"},
        {"TForm34", "transformace.html#TForm29"}, {"TForm40", "transformace.html#TForm40"},
        {"TForm63", "transformace.html#TForm40"}, {"TnapovedaOkno", "index.html"},
    };
    auto it = stranky.find(trida);
    return it == stranky.end() ? QString() : it->second;
}

QString StrankaOkna(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        for (const QMetaObject* m = w->metaObject(); m; m = m->superClass()) {
            const QString s = StrankaNapovedy(m->className());
            if (!s.isEmpty()) return s;
        }
    }
    return "index.html";
}

TnapovedaOkno::TnapovedaOkno(Tjadro& j, QWidget* parent) : QWidget(parent, Qt::Window), jadro(j)
{
    PripravitStrankyNapovedy();
    setObjectName("FormNapoveda");
    setAttribute(Qt::WA_DeleteOnClose);
    Prohlizec = new QTextBrowser(this);
    Prohlizec->setObjectName("Prohlizec");
    Prohlizec->setOpenExternalLinks(false);
    Button_zpet = new QPushButton(this);
    Button_vpred = new QPushButton(this);
    Button_obsah = new QPushButton(this);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(Button_zpet);
    tlacitka->addWidget(Button_vpred);
    tlacitka->addWidget(Button_obsah);
    tlacitka->addStretch();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    l->addLayout(tlacitka);
    l->addWidget(Prohlizec, 1);
    resize(640, 560);
    connect(Button_zpet, &QPushButton::clicked, Prohlizec, &QTextBrowser::backward);
    connect(Button_vpred, &QPushButton::clicked, Prohlizec, &QTextBrowser::forward);
    connect(Button_obsah, &QPushButton::clicked, this, [this] { Zobrazit("TnapovedaOkno"); });
    connect(Prohlizec, &QTextBrowser::backwardAvailable, Button_zpet, &QWidget::setEnabled);
    connect(Prohlizec, &QTextBrowser::forwardAvailable, Button_vpred, &QWidget::setEnabled);
    // a link followed keeps its page for a language switch
    connect(Prohlizec, &QTextBrowser::sourceChanged, this, [this](const QUrl& u) {
        const QString cesta = u.path();
        const QString jmeno = cesta.mid(cesta.lastIndexOf('/') + 1);
        if (!jmeno.isEmpty()) stranka = jmeno + (u.hasFragment() ? "#" + u.fragment() : QString());
    });
    Button_zpet->setEnabled(false);
    Button_vpred->setEnabled(false);
    stranka = "index.html";
    NastavitPopisky();
}

QString TnapovedaOkno::Jazyk() const
{
    return jadro.JeVytvoreno() && jadro.nastaveni->typJazyk == jazykAnglicky ? "en" : "cs";
}

QString TnapovedaOkno::Adresa() const { return Prohlizec->source().toString(); }

void TnapovedaOkno::Zobrazit(const QString& trida)
{
    const QString s = StrankaNapovedy(trida);
    ZobrazitStranku(s.isEmpty() ? QString("index.html") : s);
}

void TnapovedaOkno::ZobrazitStranku(const QString& s)
{
    stranka = s;
    Prohlizec->setSource(QUrl("qrc:/napoveda/" + Jazyk() + "/" + stranka));
}

void TnapovedaOkno::NastavitPopisky()
{
    if (!jadro.JeVytvoreno()) return;
    const Tjazyk& j = *jadro.jazyk;
    setWindowTitle(Q(j.plocha.napoveda) + " - Kartavo");
    Button_zpet->setText("< " + Q(j.plocha.dozadu));
    Button_vpred->setText(Q(j.plocha.dopredu) + " >");
    Button_obsah->setText(Q(j.plocha.obsah));
    const QUrl adresa("qrc:/napoveda/" + Jazyk() + "/" + stranka);
    if (Prohlizec->source() != adresa) Prohlizec->setSource(adresa);
}

TnapovedaOkno* OtevritNapovedu(Tjadro& jadro, QWidget* w)
{
    // A window opened over a modal one belongs to it, else the modal one would hold it too.
    QWidget* rodic = QApplication::activeModalWidget();
    if (!rodic) {
        rodic = w ? w->window() : nullptr;
        while (rodic && rodic->parentWidget()) rodic = rodic->parentWidget()->window();
    }
    if (okno && okno->parentWidget() != rodic) delete okno.data();
    if (!okno) okno = new TnapovedaOkno(jadro, rodic);
    okno->ZobrazitStranku(StrankaOkna(w));
    okno->show();
    okno->raise();
    okno->activateWindow();
    return okno;
}

void InstalovatNapovedu(Tjadro& jadro, QWidget* hlavni)
{
    qApp->installEventFilter(new TfiltrNapovedy(jadro, hlavni));
}
