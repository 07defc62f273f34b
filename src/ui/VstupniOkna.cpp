#include "ui/VstupniOkna.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <algorithm>
#include <QMenu>

#include "checks/DoplnkoveMereni.h"
#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Duvody.h"
#include "shell/Jadro.h"
#include "shell/Sluzby.h"
#include "ui/Tabulka.h"

namespace {
const std::string tecky = " ...";

std::string Barevne(int pocet)
{
    return std::string("<span style=\"color:") + (pocet == 0 ? "#008000" : "#d00000") + "\"><b>" +
           std::to_string(pocet) + "</b></span>";
}
} // namespace

// ---------------------------------------------------------------- list window

TvstupniOkno::TvstupniOkno(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent)
{
    formatStavu = Qt::RichText;
    Label_stav->setTextFormat(Qt::RichText);
}

TvstupniOkno::~TvstupniOkno()
{
    // a window that goes without closing leaves no working copy behind in the undo stack
    if (!zavreno && seznam && jadro.JeVytvoreno()) jadro.zpet->Odpojit(CileZpet().front());
}

void TvstupniOkno::Zobrazit(std::unique_ptr<TvstupniSeznam> s, TpopisekFn nadpis, TpopisekFn p,
                            std::function<void()> z)
{
    seznam = std::move(s);
    polozky = std::move(p);
    zpet = std::move(z);
    // the window copies with its own clipboard (no caption line), so that a paste comes back exact
    auto& pr = seznam->druh.prikazy;
    pr.erase(std::remove(pr.begin(), pr.end(), "Kopirovat"), pr.end());
    if (seznam->kontrola) seznam->kontrola();
    Nastavit(seznam->druh, std::move(nadpis), [this] { return Stav(); });
    Prikazy();
    NastavitPopisky();
    // a double click runs the item, so that its edit is an undo step like any other
    connect(mrizka, &TmrizkaTabulky::dvojklik, this, [this] {
        QAction* a = Polozka(Vyber().JeVybrano() ? "Upravit1" : "Novy1");
        if (a && a->isEnabled()) a->trigger();
    });
    PripojitZpet();
    Obnovit();
}

std::vector<TcilZpet> TvstupniOkno::CileZpet() const
{
    switch (seznam->typ) {
    case 1: return {TcilZpet::fixni};
    case 2: return {TcilZpet::vystupni};
    case 3: return {TcilZpet::meritka};
    case 4: return {TcilZpet::odchylkyBodu, TcilZpet::odchylkyIdentickych, TcilZpet::vystupni};
    default: break;
    }
    const int d = std::clamp(seznam->typ - 10, 1, 4);
    return {static_cast<TcilZpet>(static_cast<int>(TcilZpet::doplnekSmernik) + d - 1)};
}

void TvstupniOkno::PripojitZpet()
{
    auto obnovit = [this] {
        if (seznam->kontrola) seznam->kontrola();
        Vyber().VyberZrusit();
        PoZmene();
    };
    const TcilZpet cil = CileZpet().front();
    if (auto* b = dynamic_cast<TForm25*>(this)) jadro.zpet->Pripojit(cil, &b->Body(), obnovit);
    else if (auto* m = dynamic_cast<TForm42*>(this)) jadro.zpet->Pripojit(cil, &m->Body(), obnovit);
    else if (auto* o = dynamic_cast<TForm40*>(this)) jadro.zpet->Pripojit(cil, &o->Body(), obnovit);
    else if (auto* d = dynamic_cast<TdoplnekOkno*>(this)) jadro.zpet->Pripojit(cil, &d->Mereni(), obnovit);
}

void TvstupniOkno::Spustit(const std::string& jmeno, const std::function<void()>& akce)
{
    // what edits the list is an undo step; copying, finding, selecting and closing are not
    static const char* const neni[] = {"Zpet1", "Znovu1", "Zavrit1", "UlozitJako1", "Kopirovat1"};
    const bool menuUprav = [&] {
        if (!Menu("Souadnice1")) return false;
        for (QAction* a : Menu("Souadnice1")->actions())
            if (a->objectName().toStdString() == jmeno) return true;
        return jmeno == "Pridat1";
    }();
    if (!menuUprav || std::any_of(std::begin(neni), std::end(neni), [&](const char* n) { return jmeno == n; })) {
        akce();
        return;
    }
    const TpopisekFn p = PopisekPrikazu(jmeno);
    jadro.zpet->ZaznamenatZmenu(
        [p](const Tjazyk& j) {
            std::string t = p ? p(j) : std::string();
            if (t.size() > 4 && t.compare(t.size() - 4, 4, " ...") == 0) t.resize(t.size() - 4);
            return t;
        },
        CileZpet(), akce);
}

std::string TvstupniOkno::Stav()
{
    const int chyb = seznam->pocetChyb ? seznam->pocetChyb() : 0;
    return " " + std::to_string(Vyber().PocetVybranych()) + " / " + std::to_string(seznam->pocet()) + "&nbsp;&nbsp;&nbsp;&nbsp;" +
           jadro.jazyk->tlacitko.chybne + ": " + Barevne(chyb);
}

void TvstupniOkno::Prikazy()
{
    auto plny = [this] { return seznam->pocet() > 0; };
    auto vybrano = [this] { return Vyber().JeVybrano(); };
    auto jeden = [this] { return Vyber().PocetVybranych() == 1; };
    const int typ = seznam->typ;
    const bool body = typ == 1 || typ == 2;
    const bool doplnek = typ > 10;
    if (typ == 4) {
        // deviations of the identical points: the list itself is fixed, only its deviations change
        const std::string m = "Souadnice1";
        PridatMenu(m, [](const Tjazyk& j) { return j.popis.souradnice; });
        PridatPrikaz(m, "Upravit1", [](const Tjazyk& j) { return j.tlacitko.upravit + tecky; },
                     QKeySequence(Qt::CTRL | Qt::Key_B), [this] { OtevritEditor(editorUpravit); }, vybrano, true);
        PridatPrikaz(m, "Smazat1", [](const Tjazyk& j) { return j.tlacitko.vycistit + " " + MalaPismena(j.popis.smerOdchylka); },
                     QKeySequence(Qt::Key_Delete), [this] { Smazat(); }, vybrano, true);
        PridatZpet(m);
        Tjadro* jd = &jadro;
        for (const char* n : {"Upravit1", "Smazat1"})
            NastavitDuvod(n, [jd] { return jd->jazyk->plocha.duvodVyberRadek; });
        lista->insertMenu(Menu("Vyber1")->menuAction(), Menu(m));
        return;
    }
    if (doplnek) PridatPodobneDoplnku(*this);

    QMenu* hlavni = Menu("Hlavni1");
    QAction* zavrit = Polozka("Zavrit1");
    auto pridat = PridatPrikaz("Hlavni1", "Pridat1", [](const Tjazyk& j) { return j.tlacitko.pridat + tecky; },
                               QKeySequence(), [this] { PridatSoubory(); });
    auto ulozit = PridatPrikaz("Hlavni1", "UlozitJako1",
                               [](const Tjazyk& j) { return j.tlacitko.ulozit + " " + j.tlacitko.jako + tecky; },
                               QKeySequence(), [this] { Ulozit(); }, plny);
    // Close stays the last item of the main menu.
    hlavni->removeAction(zavrit);
    hlavni->insertAction(nullptr, pridat);
    hlavni->insertAction(nullptr, ulozit);
    hlavni->addSeparator();
    hlavni->addAction(zavrit);

    const std::string m = "Souadnice1";
    PridatMenu(m, [doplnek](const Tjazyk& j) { return doplnek ? j.popis.mereni : j.popis.souradnice; });
    PridatPrikaz(m, "Novy1", [](const Tjazyk& j) { return j.tlacitko.novy + tecky; }, QKeySequence(Qt::Key_Insert),
                 [this] { OtevritEditor(editorNovy); }, {}, true);
    PridatPrikaz(m, "Upravit1", [](const Tjazyk& j) { return j.tlacitko.upravit + tecky; },
                 QKeySequence(Qt::CTRL | Qt::Key_B), [this] { OtevritEditor(editorUpravit); }, vybrano, true);
    PridatPrikaz(m, "Smazat1", [](const Tjazyk& j) { return j.tlacitko.smazat; }, QKeySequence(Qt::Key_Delete),
                 [this] { Smazat(); }, vybrano, true);
    if (doplnek)
        PridatPrikaz(m, "Vycistit1",
                     [](const Tjazyk& j) { return j.tlacitko.vycistit + " " + MalaPismena(j.popis.smerOdchylka); },
                     QKeySequence(Qt::CTRL | Qt::Key_Delete),
                     [this] {
                         auto* okno = static_cast<TdoplnekOkno*>(this);
                         const Tjazyk& j = *jadro.jazyk;
                         if (!jadro.sluzby->Potvrzeni(j.nadpis.varovani, j.hlaseni.opravduSmazatOdchylky +
                                                                               std::to_string(Vyber().PocetVybranych()) + ")"))
                             return;
                         if (VycistitOdchylkyVybranych(okno->Mereni(), Vyber())) {
                             jadro.info->jeAnalyzaSurovaMereni = false;
                             PoZmene();
                         }
                     },
                     vybrano, true);
    Menu(m)->addSeparator();
    PridatPrikaz(m, "PosunNahoru1", [](const Tjazyk& j) { return j.tlacitko.posunNahoru; },
                 QKeySequence(Qt::CTRL | Qt::Key_N), [this] { Posunout(true); }, jeden, true);
    PridatPrikaz(m, "PosunDolu1", [](const Tjazyk& j) { return j.tlacitko.posunDolu; },
                 QKeySequence(Qt::CTRL | Qt::Key_M), [this] { Posunout(false); }, jeden, true);
    for (const TklicRazeni& k : seznam->razeni) {
        const int klic = k.klic;
        auto popisek = k.popisek;
        PridatPrikaz(m, k.polozka,
                     [popisek](const Tjazyk& j) { return j.tlacitko.seradit + " " + j.tlacitko.podle + " " + MalaPismena(popisek(j)); },
                     QKeySequence(), [this, klic] { Seradit(klic); }, [this] { return seznam->pocet() > 1; });
    }
    if (body || typ == 3) {
        Menu(m)->addSeparator();
        if (body)
            PridatPrikaz(m, "ProhoditXY1", [](const Tjazyk& j) { return j.tlacitko.zamenit + " X / Y"; }, QKeySequence(),
                         [this] {
                             if (ProhoditXYVybranych(static_cast<TForm25*>(this)->Body(), Vyber())) {
                                 if (static_cast<TForm25*>(this)->BodyVstup() == 1) jadro.info->jeAnalyzaSurovaMereni = false;
                                 else jadro.info->jeAnalyzaTransformace = false;
                                 PoZmene();
                             }
                         },
                         vybrano);
        if (typ == 1) {
            PridatPrikaz(m, "JeFixni1", [](const Tjazyk& j) { return j.tlacitko.jeFixni; }, QKeySequence(),
                         [this] {
                             if (NastavitFixniVybranym(static_cast<TForm25*>(this)->Body(), Vyber(), true)) {
                                 jadro.info->jeAnalyzaSurovaMereni = false;
                                 PoZmene();
                             }
                         },
                         vybrano, true);
            PridatPrikaz(m, "NeniFixni1", [](const Tjazyk& j) { return j.tlacitko.neniFixni; }, QKeySequence(),
                         [this] {
                             if (NastavitFixniVybranym(static_cast<TForm25*>(this)->Body(), Vyber(), false)) {
                                 jadro.info->jeAnalyzaSurovaMereni = false;
                                 PoZmene();
                             }
                         },
                         vybrano, true);
        }
        if (typ == 3)
            PridatPrikaz(m, "NastavitZakladni1",
                         [](const Tjazyk& j) { return j.tlacitko.nastavit + " " + MalaPismena(j.tlacitko.vychozi); },
                         QKeySequence(),
                         [this] {
                             if (NastavitZakladniZkresleni(static_cast<TForm42*>(this)->Body(), Vyber(),
                                                           jadro.nastaveni->redukceMereni.zakladniZkresleni)) {
                                 jadro.info->jeAnalyzaSurovaMereni = false;
                                 PoZmene();
                             }
                         },
                         vybrano, true);
    }
    Menu(m)->addSeparator();
    PopupMenu1->addSeparator();
    PridatPrikaz(m, "Kopirovat1", [](const Tjazyk& j) { return j.tlacitko.kopirovat; }, QKeySequence::Copy,
                 [this] { Kopirovat(); }, vybrano, true);
    PridatPrikaz(m, "Vyjmout1", [](const Tjazyk& j) { return j.tlacitko.vyjmout; }, QKeySequence::Cut,
                 [this] { Vyjmout(); }, vybrano, true);
    PridatPrikaz(m, "Vlozit1", [](const Tjazyk& j) { return j.tlacitko.vlozit2; }, QKeySequence::Paste,
                 [this] { Vlozit(); }, [this] { return Vyber().PocetVybranych() <= 1 && !ZeSchranky().empty(); }, true);
    PridatZpet(m);
    // a disabled item says why
    Tjadro* jd = &jadro;
    auto vyberte = [this, jd] {
        return seznam->pocet() == 0 ? jd->jazyk->plocha.duvodPrazdnySeznam : jd->jazyk->plocha.duvodVyberRadek;
    };
    for (const char* n : {"Upravit1", "Smazat1", "Vycistit1", "Kopirovat1", "Vyjmout1", "ProhoditXY1", "JeFixni1",
                          "NeniFixni1", "NastavitZakladni1"})
        NastavitDuvod(n, vyberte);
    for (const char* n : {"PosunNahoru1", "PosunDolu1"})
        NastavitDuvod(n, [this, jd] {
            return seznam->pocet() == 0 ? jd->jazyk->plocha.duvodPrazdnySeznam : jd->jazyk->plocha.duvodJedenRadek;
        });
    NastavitDuvod("Vlozit1", [this, jd] {
        return Vyber().PocetVybranych() > 1 ? jd->jazyk->plocha.duvodNejvyseJeden : jd->jazyk->plocha.duvodSchranka;
    });
    NastavitDuvod("UlozitJako1", [jd] { return jd->jazyk->plocha.duvodPrazdnySeznam; });
    for (const TklicRazeni& k : seznam->razeni)
        NastavitDuvod(k.polozka, [jd] { return jd->jazyk->plocha.duvodMaloMereni; });
    // the edit menu comes before the selection menu
    lista->insertMenu(Menu("Vyber1")->menuAction(), Menu(m));
}

void TvstupniOkno::PoZmene()
{
    mrizka->Obnovit();
    NastavitDostupnost();
}

QDialog* TvstupniOkno::NovyEditor(int rezim)
{
    return new TeditorVstupu(jadro, *this, rezim,
                             [rezim](const Tjazyk& j) { return rezim == editorNovy ? j.nadpis.vlozitMereni : j.nadpis.upravitMereni; },
                             this);
}

void TvstupniOkno::OtevritEditor(int rezim)
{
    const bool odchylky = seznam->typ == 4;   // edits the deviations of the selected rows only
    if ((rezim == editorUpravit || odchylky) && !Vyber().JeVybrano()) return;
    if (odchylky) jadro.nastaveni->okno.odchylkyVstup = 2;
    else jadro.nastaveni->okno.souradniceVstup = static_cast<std::uint8_t>(rezim);
    std::unique_ptr<QDialog> e(NovyEditor(rezim));
    e->exec();
}

ThledaniOkno* TvstupniOkno::NoveHledani(int rezim, Tkriteria& kriteria)
{
    return new ThledaniOkno(jadro, *mrizka, kriteria, rezim, polozky, this);
}

void TvstupniOkno::OtevritHledani(int rezim, Tkriteria& kriteria)
{
    jadro.nastaveni->okno.atributyVyberu = static_cast<std::uint8_t>(rezim);
    std::unique_ptr<ThledaniOkno> h(NoveHledani(rezim, kriteria));
    h->exec();
    NastavitDostupnost();
}

bool TvstupniOkno::Smazat(bool potvrdit)
{
    if (!Vyber().JeVybrano()) return false;
    const Tjazyk& j = *jadro.jazyk;
    const std::string& text = seznam->typ == 4  ? j.hlaseni.opravduSmazatOdchylkySour
                              : seznam->typ <= 3 ? j.hlaseni.opravduSmazatBod
                                                 : j.hlaseni.opravduSmazatZaznam;
    if (potvrdit && !jadro.sluzby->Potvrzeni(j.nadpis.varovani, text + std::to_string(Vyber().PocetVybranych()) + ")"))
        return false;
    if (!seznam->smazat(Vyber())) return false;
    PoZmene();
    return true;
}

bool TvstupniOkno::Posunout(bool nahoru)
{
    if (!seznam->posunout(Vyber(), nahoru)) return false;
    PoZmene();
    mrizka->PrejitNaRadek(Vyber().aktualni);
    return true;
}

bool TvstupniOkno::Seradit(int klic)
{
    if (!seznam->seradit(Vyber(), klic)) return false;
    PoZmene();
    mrizka->PrejitNaRadek(0);
    return true;
}

bool TvstupniOkno::Kopirovat()
{
    const std::string t = seznam->kopirovat(Vyber());
    if (t.empty()) return false;
    DoSchranky(t);
    return true;
}

bool TvstupniOkno::Vyjmout()
{
    if (!Kopirovat()) return false;
    return seznam->smazat(Vyber()) ? (PoZmene(), true) : false;
}

bool TvstupniOkno::Vlozit(const std::string& text)
{
    const std::string t = text.empty() ? ZeSchranky() : text;
    if (t.empty()) return false;
    int radek = 0;
    if (!seznam->vlozitText(t, Vyber(), radek)) {
        if (radek > 0) {
            const Tjazyk& j = *jadro.jazyk;
            jadro.Informace(j.protokol.poradiChybnehoRadku + ": " + std::to_string(radek), j.tlacitko.vlozit2);
        }
        return false;
    }
    PoZmene();
    mrizka->PrejitNaRadek(Vyber().aktualni);
    return true;
}

bool TvstupniOkno::PridatSoubory()
{
    if (seznam->pridatSoubory() <= 0) return false;
    PoZmene();
    return true;
}

bool TvstupniOkno::Ulozit() { return seznam->ulozitSoubor && seznam->ulozitSoubor(); }

void TvstupniOkno::done(int r)
{
    if (!zavreno && seznam) {
        zavreno = true;
        // the working copy goes back to the core: the steps reach the core's list again
        jadro.zpet->Odpojit(CileZpet().front());
        seznam->uklidit();
        if (zpet) zpet();
    }
    TtabulkaOkno::done(r);
}

// ---------------------------------------------------------------- editor

namespace {
// Lays an editor out from the rows of the window's input list and binds it to the list.
void NastavitEditor(TeditorZaznamu& e, Tjadro& j, TvstupniOkno& okno, int r, TpopisekFn nadpis)
{
    TvstupniSeznam& s = okno.Seznam();
    std::vector<TpoleEditoru> pole;
    for (const TpoleVstupu& p : s.pole) pole.push_back({p.popisek, p.jednotka});
    // the horizontal rows of a point follow the display order of the settings
    const size_t prvni = s.typ == 4 ? 0 : 1;
    if (s.typ == 1 || s.typ == 2 || s.typ == 4) {
        const bool yx = j.nastaveni->jednotky.poradiSouradnice == 1;
        pole[prvni].popisek = [yx](const Tjazyk& t) { return yx ? t.popis.y : t.popis.x; };
        pole[prvni + 1].popisek = [yx](const Tjazyk& t) { return yx ? t.popis.x : t.popis.y; };
    }
    TvstupniOkno* o = &okno;
    e.Nastavit(
        pole, std::move(nadpis),
        [o, r](std::vector<bool>&) { return o->Seznam().naplnit(r, o->Vyber()); },
        [o, r](const std::vector<std::string>& h) { return o->Seznam().platnost(h, r); },
        [o, r](const std::vector<std::string>& h) {
            if (!o->Seznam().zapsat(r, o->Vyber(), h)) return false;
            o->PoZmene();
            if (r == editorNovy && o->Vyber().JeVybrano()) o->mrizka->PrejitNaRadek(o->Vyber().PrvniVybrany());
            return true;
        });
    e.setWindowFlag(Qt::WindowStaysOnTopHint);
}
} // namespace

TeditorVstupu::TeditorVstupu(Tjadro& j, TvstupniOkno& okno, int r, TpopisekFn nadpis, QWidget* parent)
    : TeditorZaznamu(j, parent), rezim(r)
{
    NastavitEditor(*this, j, okno, r, std::move(nadpis));
}

// ---------------------------------------------------------------- points

TForm25::TForm25(Tjadro& j, QWidget* parent)
    : TvstupniOkno(j, parent), bodyVstup(j.nastaveni->okno.bodyVstup == 2 ? 2 : 1), body(std::make_unique<Tsouradnice>())
{
    setObjectName("Form25");
    Tsouradnice& zdroj = bodyVstup == 1 ? *j.souradniceFixniVstup : *j.souradniceTransformaceVstup;
    body->Kopiruj(zdroj);
    Tsouradnice* b = body.get();
    Tsouradnice* z = &zdroj;
    const int bv = bodyVstup;
    Zobrazit(VstupBodu(j, *body, bodyVstup),
             [bv](const Tjazyk& t) { return bv == 1 ? t.tlacitko.fixni + " " + MalaPismena(t.popis.body) : t.tlacitko.vystupniSystem1; },
             [](const Tjazyk& t) { return t.popis.body; }, [b, z] { z->Kopiruj(*b); });
}

TForm25::~TForm25() = default;

std::string TForm25::Stav()
{
    std::string s = TvstupniOkno::Stav();
    if (bodyVstup == 1)
        s += "&nbsp;&nbsp;(" + std::to_string(body->PocetNefixnichBodu()) + " + " + std::to_string(body->PocetFixnichBodu()) + " " +
             MalaPismena(jadro.jazyk->tlacitko.fixni) + ")";
    return s;
}

QDialog* TForm25::NovyEditor(int rezim) { return new TForm26(jadro, *this, rezim, this); }

ThledaniOkno* TForm25::NoveHledani(int rezim, Tkriteria& k)
{
    return new TForm61(jadro, *mrizka, k, rezim, polozky, this);
}

TForm26::TForm26(Tjadro& j, TvstupniOkno& okno, int rezim, QWidget* parent)
    : TeditorVstupu(j, okno, rezim,
                    [rezim](const Tjazyk& t) { return rezim == editorNovy ? t.nadpis.vlozitBod : t.nadpis.upravitBod; }, parent)
{
    setObjectName("Form26");
}

// ---------------------------------------------------------------- scale factors

TForm42::TForm42(Tjadro& j, QWidget* parent) : TvstupniOkno(j, parent), body(std::make_unique<Tsouradnice>())
{
    setObjectName("Form42");
    j.nastaveni->okno.bodyVstup = 3;
    body->Kopiruj(*j.souradniceMeritko);
    Tsouradnice* b = body.get();
    Tsouradnice* z = j.souradniceMeritko.get();
    Zobrazit(VstupMeritek(j, *body), [](const Tjazyk& t) { return t.popis.meritkoveKoeficienty; },
             [](const Tjazyk& t) { return t.popis.meritkoveKoeficienty; }, [b, z] { z->Kopiruj(*b); });
}

TForm42::~TForm42() = default;

std::string TForm42::Stav()
{
    const Tnastaveni& n = *jadro.nastaveni;
    return TvstupniOkno::Stav() + "&nbsp;&nbsp;&nbsp;&nbsp;" + jadro.jazyk->tlacitko.vychozi + ": " +
           FormatHodnoty(Tjednotka::meritko, n.redukceMereni.zakladniZkresleni, n);
}

QDialog* TForm42::NovyEditor(int rezim) { return new TForm43(jadro, *this, rezim, this); }

ThledaniOkno* TForm42::NoveHledani(int rezim, Tkriteria& k)
{
    return new TForm62(jadro, *mrizka, k, rezim, polozky, this);
}

TForm43::TForm43(Tjadro& j, TvstupniOkno& okno, int rezim, QWidget* parent)
    : TeditorVstupu(j, okno, rezim,
                    [rezim](const Tjazyk& t) { return rezim == editorNovy ? t.nadpis.vlozitBod : t.nadpis.upravitBod; }, parent)
{
    setObjectName("Form43");
}

// ---------------------------------------------------------------- supplementary lists

TdoplnekOkno::TdoplnekOkno(Tjadro& j, int d, QWidget* parent)
    : TvstupniOkno(j, parent), doplnek(std::clamp(d, 1, 4)), mereni(std::make_unique<Tmereni>())
{
    j.nastaveni->okno.doplnek = static_cast<std::uint8_t>(doplnek);
    Tmereni& zdroj = j.doplnekVstup->Seznam(doplnek);
    mereni->Kopiruj(zdroj);
    Tmereni* m = mereni.get();
    Tmereni* z = &zdroj;
    const int dp = doplnek;
    Zobrazit(VstupDoplnku(j, *mereni, doplnek),
             [dp](const Tjazyk& t) { return t.popis.doplnek + " - " + MalaPismena(NazevDoplnku(t, dp)); },
             [](const Tjazyk& t) { return t.popis.mereni; }, [m, z] { z->Kopiruj(*m); });
}

TdoplnekOkno::~TdoplnekOkno() = default;

std::string TdoplnekOkno::Stav()
{
    return TvstupniOkno::Stav() + "&nbsp;&nbsp;&nbsp;&nbsp;" + VychoziOdchylkaDoplnku(*jadro.nastaveni, *jadro.jazyk, doplnek);
}

TForm45::TForm45(Tjadro& j, QWidget* parent)
    : TdoplnekOkno(j, j.nastaveni->okno.doplnek == doplnekPrevyseni ? doplnekPrevyseni : doplnekSmernik, parent)
{
    setObjectName("Form45");
}
QDialog* TForm45::NovyEditor(int rezim) { return new TForm46(jadro, *this, rezim, this); }
ThledaniOkno* TForm45::NoveHledani(int rezim, Tkriteria& k) { return new TForm59(jadro, *mrizka, k, rezim, polozky, this); }

TForm47::TForm47(Tjadro& j, QWidget* parent) : TdoplnekOkno(j, doplnekDelka, parent) { setObjectName("Form47"); }
QDialog* TForm47::NovyEditor(int rezim) { return new TForm48(jadro, *this, rezim, this); }
ThledaniOkno* TForm47::NoveHledani(int rezim, Tkriteria& k) { return new TForm58(jadro, *mrizka, k, rezim, polozky, this); }

TForm49::TForm49(Tjadro& j, QWidget* parent) : TdoplnekOkno(j, doplnekProvazeni, parent) { setObjectName("Form49"); }
QDialog* TForm49::NovyEditor(int rezim) { return new TForm50(jadro, *this, rezim, this); }
ThledaniOkno* TForm49::NoveHledani(int rezim, Tkriteria& k) { return new TForm60(jadro, *mrizka, k, rezim, polozky, this); }

namespace {
TpopisekFn NadpisMereni(int rezim)
{
    return [rezim](const Tjazyk& t) { return rezim == editorNovy ? t.nadpis.vlozitMereni : t.nadpis.upravitMereni; };
}
} // namespace

TForm46::TForm46(Tjadro& j, TvstupniOkno& o, int rezim, QWidget* parent) : TeditorVstupu(j, o, rezim, NadpisMereni(rezim), parent)
{
    setObjectName("Form46");
}
TForm48::TForm48(Tjadro& j, TvstupniOkno& o, int rezim, QWidget* parent) : TeditorVstupu(j, o, rezim, NadpisMereni(rezim), parent)
{
    setObjectName("Form48");
}
TForm50::TForm50(Tjadro& j, TvstupniOkno& o, int rezim, QWidget* parent) : TeditorVstupu(j, o, rezim, NadpisMereni(rezim), parent)
{
    setObjectName("Form50");
}

void PridatPodobneDoplnku(TtabulkaOkno& o)
{
    struct T {
        const char* jmeno;
        TpopisekFn popisek;
        int klavesa;
    };
    const T podobne[] = {
        {"OznacStejneZbodu1", [](const Tjazyk& j) { return j.tlacitko.zBodu; }, Qt::Key_F4},
        {"OznacStejneDoBodu1", [](const Tjazyk& j) { return j.tlacitko.doBodu; }, Qt::Key_F7},
        {"OznacStejneZBoduNaBod1", [](const Tjazyk& j) { return j.tlacitko.zBoduNaBod; }, Qt::Key_F11},
        {"OznacStejneMeziBody1", [](const Tjazyk& j) { return j.tlacitko.meziBody; }, Qt::Key_F12},
    };
    o.Menu("Vyber1")->addSeparator();
    TtabulkaOkno* p = &o;
    for (const T& t : podobne) {
        const std::string jmeno = t.jmeno;
        o.PridatPrikaz("Vyber1", jmeno, t.popisek, QKeySequence(t.klavesa),
                       [p, jmeno] {
                           if (p->mrizka->Druh().podobne) p->mrizka->Druh().podobne(p->mrizka->Vyber(), jmeno);
                           p->mrizka->viewport()->update();
                       },
                       [p] { return p->mrizka->Druh().PocetPlnych() > 0; });
    }
}

// ---------------------------------------------------------------- deviations of identical points

TForm40::TForm40(Tjadro& j, QWidget* parent) : TvstupniOkno(j, parent), body(std::make_unique<Tsouradnice>())
{
    setObjectName("Form40");
    j.nastaveni->okno.souradnice = 12;
    Zobrazit(VstupOdchylekBodu(j, *body), [](const Tjazyk& t) { return t.tlacitko.smerOdchylkyAprior; },
             [](const Tjazyk& t) { return t.popis.body; }, {});
}

TForm40::~TForm40() = default;

std::string TForm40::Stav()
{
    return " " + std::to_string(Vyber().PocetVybranych()) + " / " + std::to_string(Seznam().pocet()) +
           "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;" + VychoziOdchylkyBodu(*jadro.nastaveni, *jadro.jazyk);
}

QDialog* TForm40::NovyEditor(int) { return new TForm39(jadro, *this, this); }

ThledaniOkno* TForm40::NoveHledani(int rezim, Tkriteria& k) { return new TForm63(jadro, *mrizka, k, rezim, polozky, this); }

// ---------------------------------------------------------------- read-only lists

TForm51::TForm51(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent), mereni(std::make_unique<Tmereni>())
{
    setObjectName("Form51");
    const int d = std::clamp(static_cast<int>(j.nastaveni->okno.doplnek) - 4, 1, 4);
    mereni->Kopiruj(j.doplnek->Seznam(d));
    Tmereni* m = mereni.get();
    Nastavit(SeznamDoplnkuPripravenych(*mereni, d),
             [d](const Tjazyk& t) { return t.popis.doplnek + " - " + MalaPismena(NazevDoplnku(t, d)) + " (" +
                                           MalaPismena(t.tlacitko.mereniPredVyrovnanim) + ")"; },
             [m] { return " " + std::to_string(m->PocetPlnychZaznamu()); });
    PridatPodobneDoplnku(*this);
    NastavitPopisky();
}

TForm51::~TForm51() = default;

TForm52::TForm52(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent), mereni(std::make_unique<Tmereni>())
{
    setObjectName("Form52");
    const int d = std::clamp(static_cast<int>(j.nastaveni->okno.doplnek), 1, 4);
    mereni->Kopiruj(j.doplnek->Seznam(d));
    Tmereni* m = mereni.get();
    Nastavit(SeznamPorovnaniDoplnku(*mereni, d),
             [d](const Tjazyk& t) { return t.tlacitko.kontrola + " - " + MalaPismena(NazevDoplnku(t, d)); },
             [m] { return " " + std::to_string(m->kontrola[0]) + " / " + std::to_string(m->PocetPlnychZaznamu()); });
    PridatPodobneDoplnku(*this);
    NastavitPopisky();
}

TForm52::~TForm52() = default;

// ---------------------------------------------------------------- a-priori deviations

TForm38::TForm38(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent), mereni(std::make_unique<Tmereni>())
{
    setObjectName("Form38");
    j.nastaveni->okno.polohaDalekohledu = 8;
    mereni->Kopiruj(*j.mereniDoVyrovnani);
    Tmereni* m = mereni.get();
    // its find and select dialog (TForm57): serial, station, set, target and the three deviations
    TdruhSeznamu druh = SeznamOdvozenychMereni(*mereni, 8);
    auto z = [m](int r) -> const Tzaznam& { return m->zaznam[static_cast<size_t>(r)]; };
    auto sig = [z](real Tzaznam::*pole, Tjednotka u) {
        return [z, pole, u](int r, const Tnastaveni& n) { return ZobrazenaHodnota(u, z(r).*pole, n); };
    };
    druh.hledani = {
        PoleCislo([](const Tjazyk& t) { return t.popis.poradi; }, Tjednotka::cele,
                  [z](int r, const Tnastaveni&) { return static_cast<real>(z(r).poradi); }),
        PoleText([](const Tjazyk& t) { return t.popis.cisloSTN; }, [z](int r) { return z(r).cislo_stn; }),
        PoleCislo([](const Tjazyk& t) { return t.popis.skupina; }, Tjednotka::cele,
                  [z](int r, const Tnastaveni&) { return static_cast<real>(z(r).skupina); }),
        PoleText([](const Tjazyk& t) { return t.popis.cisloCIL; }, [z](int r) { return z(r).cislo_cil; }),
        PoleCislo([](const Tjazyk& t) { return t.popis.smer; }, Tjednotka::odchylkaUhlu, sig(&Tzaznam::sig_smer, Tjednotka::odchylkaUhlu)),
        PoleCislo([](const Tjazyk& t) { return t.popis.zenit; }, Tjednotka::odchylkaUhlu,
                  sig(&Tzaznam::sig_zenit, Tjednotka::odchylkaUhlu)),
        PoleCislo([](const Tjazyk& t) { return t.popis.delka; }, Tjednotka::odchylkaDelky,
                  sig(&Tzaznam::sig_delka, Tjednotka::odchylkaDelky)),
    };
    for (const char* p : {"Hledat", "HledatDalsi", "HledatPredchozi", "VyberDleAtributu"}) druh.prikazy.push_back(p);
    Nastavit(druh, [](const Tjazyk& t) { return t.tlacitko.smerOdchylkyAprior; },
             [this, m] {
                 return " " + std::to_string(Vyber().PocetVybranych()) + " / " + std::to_string(m->PocetPlnychZaznamu()) +
                        "      " + VychoziOdchylkyMereni(jadro);
             });
    auto vybrano = [this] { return Vyber().JeVybrano(); };
    PridatMenu("Mereni1", [](const Tjazyk& t) { return t.popis.mereni; });
    PridatPrikaz("Mereni1", "Upravit1", [](const Tjazyk& t) { return t.tlacitko.upravit + tecky; },
                 QKeySequence(Qt::CTRL | Qt::Key_B),
                 [this] {
                     jadro.nastaveni->okno.odchylkyVstup = 1;
                     std::unique_ptr<QDialog> e(NovyEditor());
                     e->exec();
                 },
                 vybrano, true);
    PridatPrikaz("Mereni1", "Odstranit1",
                 [](const Tjazyk& t) { return t.tlacitko.vycistit + " " + MalaPismena(t.popis.smerOdchylka); },
                 QKeySequence(Qt::Key_Delete), [this] { Odstranit(); }, vybrano, true);
    PridatZpet("Mereni1");
    for (const char* n : {"Upravit1", "Odstranit1"})
        NastavitDuvod(n, [this] { return jadro.jazyk->plocha.duvodVyberRadek; });
    lista->insertMenu(Menu("Vyber1")->menuAction(), Menu("Mereni1"));
    connect(mrizka, &TmrizkaTabulky::dvojklik, this, [this] {
        if (Vyber().JeVybrano()) Polozka("Upravit1")->trigger();
    });
    // the undo steps of the deviations reach this window's list while it is open
    jadro.zpet->Pripojit(TcilZpet::odchylkyMereni, mereni.get(), [this] {
        Vyber().VyberZrusit();
        Obnovit();
    });
    NastavitPopisky();
}

void TForm38::Spustit(const std::string& jmeno, const std::function<void()>& akce)
{
    if (jmeno != "Upravit1" && jmeno != "Odstranit1") {
        akce();
        return;
    }
    const TpopisekFn p = PopisekPrikazu(jmeno);
    jadro.zpet->ZaznamenatZmenu(
        [p](const Tjazyk& j) {
            std::string t = p ? p(j) : std::string();
            if (t.size() > 4 && t.compare(t.size() - 4, 4, " ...") == 0) t.resize(t.size() - 4);
            return t;
        },
        {TcilZpet::odchylkyMereni, TcilZpet::odchylkySurovych}, akce);
}

TForm38::~TForm38()
{
    if (!zavreno && jadro.JeVytvoreno()) jadro.zpet->Odpojit(TcilZpet::odchylkyMereni);
}

QDialog* TForm38::NovyEditor() { return new TForm39(jadro, *this, this); }

ThledaniOkno* TForm38::NoveHledani(int rezim, Tkriteria& k)
{
    return new TForm57(jadro, *mrizka, k, rezim, [](const Tjazyk& t) { return t.popis.mereni; }, this);
}

void TForm38::OtevritHledani(int rezim, Tkriteria& k)
{
    jadro.nastaveni->okno.atributyVyberu = static_cast<std::uint8_t>(rezim);
    std::unique_ptr<ThledaniOkno> h(NoveHledani(rezim, k));
    h->exec();
    NastavitDostupnost();
}

bool TForm38::Odstranit(bool potvrdit)
{
    if (!Vyber().JeVybrano()) return false;
    const Tjazyk& t = *jadro.jazyk;
    if (potvrdit && !jadro.sluzby->Potvrzeni(t.nadpis.varovani, t.hlaseni.opravduSmazatOdchylky +
                                                                   std::to_string(Vyber().PocetVybranych()) + ")"))
        return false;
    if (!VycistitOdchylkyMereni(*mereni, *jadro.mereniSurova, Vyber())) return false;
    jadro.info->jeVyrovnanaSit = false;
    Obnovit();
    return true;
}

void TForm38::done(int r)
{
    if (!zavreno) {
        zavreno = true;
        jadro.zpet->Odpojit(TcilZpet::odchylkyMereni);
        mereni->SmazPrazdneZaznamyNaKonci();
        jadro.mereniDoVyrovnani->Kopiruj(*mereni);
    }
    TtabulkaOkno::done(r);
}

TForm39::TForm39(Tjadro& j, TForm40& okno, QWidget* parent) : TeditorZaznamu(j, parent), rezim(2)
{
    setObjectName("Form39");
    NastavitEditor(*this, j, okno, editorUpravit,
                   [](const Tjazyk& t) { return t.tlacitko.upravit + " - " + MalaPismena(t.popis.smerOdchylka); });
}

TForm39::TForm39(Tjadro& j, TForm38& okno, QWidget* parent) : TeditorZaznamu(j, parent), rezim(1)
{
    setObjectName("Form39");
    TForm38* o = &okno;
    Tjadro* jd = &j;
    Nastavit(
        {{[](const Tjazyk& t) { return t.popis.smer; }, Tjednotka::odchylkaUhlu},
         {[](const Tjazyk& t) { return t.popis.zenit; }, Tjednotka::odchylkaUhlu},
         {[](const Tjazyk& t) { return t.popis.delka; }, Tjednotka::odchylkaDelky}},
        [](const Tjazyk& t) { return t.tlacitko.upravit + " - " + MalaPismena(t.popis.smerOdchylka); },
        [o, jd](std::vector<bool>&) {
            std::vector<std::string> h(3);
            if (o->Vyber().PocetVybranych() != 1) return h;
            const Tzaznam& z = o->Mereni().zaznam[static_cast<size_t>(o->Vyber().PrvniVybrany())];
            const Tnastaveni& n = *jd->nastaveni;
            auto text = [&n](Tjednotka u, real x) { return x <= 0 ? std::string("-") : FormatHodnoty(u, x, n); };
            h = {text(Tjednotka::odchylkaUhlu, z.sig_smer), text(Tjednotka::odchylkaUhlu, z.sig_zenit),
                 text(Tjednotka::odchylkaDelky, z.sig_delka)};
            return h;
        },
        [jd](const std::vector<std::string>& h) { return PlatnostOdchylekMereni(h, *jd->nastaveni); },
        [o, jd](const std::vector<std::string>& h) {
            if (!ZapsatOdchylkyMereni(o->Mereni(), *jd->mereniSurova, o->Vyber(), h, *jd->nastaveni)) return false;
            jd->info->jeVyrovnanaSit = false;
            o->Obnovit();
            return true;
        });
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
