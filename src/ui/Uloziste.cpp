#include "ui/Uloziste.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include "foundation/Nastaveni.h"

namespace {
Tuloziste* uloziste = nullptr;

// A value read back within its range, else `vychozi`.
int Cislo(const QSettings& s, const QString& klic, int vychozi, int od, int po)
{
    bool ok = false;
    const int v = s.value(klic, vychozi).toInt(&ok);
    return ok && v >= od && v <= po ? v : vychozi;
}
} // namespace

Tuloziste* Uloziste() { return uloziste; }
void NastavitUloziste(Tuloziste* u) { uloziste = u; }

Tuloziste::Tuloziste(const QString& soubor)
    : s(soubor.isEmpty() ? std::make_unique<QSettings>("Kartavo", "Kartavo")
                         : std::make_unique<QSettings>(soubor, QSettings::IniFormat))
{
}

Tuloziste::~Tuloziste() = default;

void Tuloziste::NacistNastaveni(Tnastaveni& n) const
{
    if (!s->contains("uzivatel/jazyk")) return;
    n.typJazyk = static_cast<std::uint8_t>(Cislo(*s, "uzivatel/jazyk", n.typJazyk, 0, 1));
    auto& j = n.jednotky;
    j.uhel = static_cast<std::uint8_t>(Cislo(*s, "jednotky/uhel", j.uhel, 0, 3));
    j.delka = static_cast<std::uint8_t>(Cislo(*s, "jednotky/delka", j.delka, 0, 1));
    j.souradnice = static_cast<std::uint8_t>(Cislo(*s, "jednotky/souradnice", j.souradnice, 0, 1));
    j.souradnicovySystem = Cislo(*s, "jednotky/system", j.souradnicovySystem ? 1 : 0, 0, 1) != 0;
    j.poradiSouradnice = static_cast<std::uint8_t>(Cislo(*s, "jednotky/poradi", j.poradiSouradnice, 0, 1));
    auto& p = n.presnost;
    p.uhel.hodnota = static_cast<std::uint8_t>(Cislo(*s, "presnost/uhel", p.uhel.hodnota, 0, 10));
    p.uhel.odchylka = static_cast<std::uint8_t>(Cislo(*s, "presnost/uhelOdchylka", p.uhel.odchylka, 0, 10));
    p.delka.hodnota = static_cast<std::uint8_t>(Cislo(*s, "presnost/delka", p.delka.hodnota, 0, 10));
    p.delka.odchylka = static_cast<std::uint8_t>(Cislo(*s, "presnost/delkaOdchylka", p.delka.odchylka, 0, 10));
    p.souradnice.hodnota = static_cast<std::uint8_t>(Cislo(*s, "presnost/souradnice", p.souradnice.hodnota, 0, 10));
    p.souradnice.odchylka =
        static_cast<std::uint8_t>(Cislo(*s, "presnost/souradniceOdchylka", p.souradnice.odchylka, 0, 10));
    p.meritko = static_cast<std::uint8_t>(Cislo(*s, "presnost/meritko", p.meritko, 0, 14));
}

void Tuloziste::UlozitNastaveni(const Tnastaveni& n)
{
    s->setValue("uzivatel/jazyk", int(n.typJazyk));
    s->setValue("jednotky/uhel", int(n.jednotky.uhel));
    s->setValue("jednotky/delka", int(n.jednotky.delka));
    s->setValue("jednotky/souradnice", int(n.jednotky.souradnice));
    s->setValue("jednotky/system", n.jednotky.souradnicovySystem ? 1 : 0);
    s->setValue("jednotky/poradi", int(n.jednotky.poradiSouradnice));
    s->setValue("presnost/uhel", int(n.presnost.uhel.hodnota));
    s->setValue("presnost/uhelOdchylka", int(n.presnost.uhel.odchylka));
    s->setValue("presnost/delka", int(n.presnost.delka.hodnota));
    s->setValue("presnost/delkaOdchylka", int(n.presnost.delka.odchylka));
    s->setValue("presnost/souradnice", int(n.presnost.souradnice.hodnota));
    s->setValue("presnost/souradniceOdchylka", int(n.presnost.souradnice.odchylka));
    s->setValue("presnost/meritko", int(n.presnost.meritko));
}

QStringList Tuloziste::PosledniProjekty() const
{
    QStringList l = s->value("projekty/posledni").toStringList();
    l.removeAll(QString());
    while (l.size() > pocetPoslednich) l.removeLast();
    return l;
}

void Tuloziste::PridatPosledni(const QString& cesta)
{
    if (cesta.isEmpty()) return;
    const QString c = QFileInfo(cesta).absoluteFilePath();
    QStringList l = PosledniProjekty();
    l.removeAll(c);
    l.prepend(c);
    while (l.size() > pocetPoslednich) l.removeLast();
    s->setValue("projekty/posledni", l);
}

void Tuloziste::OdebratPosledni(const QString& cesta)
{
    QStringList l = PosledniProjekty();
    l.removeAll(cesta);
    s->setValue("projekty/posledni", l);
}

QString Tuloziste::Slozka(const QString& druh) const { return s->value("slozky/" + druh).toString(); }

void Tuloziste::UlozitSlozku(const QString& druh, const QString& slozka)
{
    if (!druh.isEmpty() && !slozka.isEmpty()) s->setValue("slozky/" + druh, slozka);
}

QByteArray Tuloziste::Geometrie(const QString& okno) const { return s->value("okna/" + okno).toByteArray(); }

void Tuloziste::UlozitGeometrii(const QString& okno, const QByteArray& g)
{
    if (!okno.isEmpty()) s->setValue("okna/" + okno, g);
}

bool Tuloziste::ObnovitOkno(QWidget* okno) const
{
    if (!okno) return false;
    const QByteArray g = Geometrie(okno->objectName());
    if (g.isEmpty()) return false;
    const QRect pred = okno->geometry();
    if (!okno->restoreGeometry(g)) return false;
    // a window kept on a screen that is gone comes back where it was placed
    const QPoint stred = okno->frameGeometry().center();
    bool naObrazovce = false;
    for (const QScreen* sc : QGuiApplication::screens()) naObrazovce = naObrazovce || sc->availableGeometry().contains(stred);
    if (!naObrazovce) {
        okno->setGeometry(pred);
        return false;
    }
    return true;
}

void Tuloziste::UlozitOkno(const QWidget* okno)
{
    if (okno) UlozitGeometrii(okno->objectName(), okno->saveGeometry());
}

void Tuloziste::Synchronizovat() { s->sync(); }
