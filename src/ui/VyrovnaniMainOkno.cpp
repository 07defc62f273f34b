#include "ui/VyrovnaniMainOkno.h"

#include "shell/PrikazyTransformace.h"
#include "ui/GrafikaOkno.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "engine/Model2.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/VektorMereni.h"
#include "shell/Jadro.h"
#include "shell/Duvody.h"
#include "shell/HlavniMenu.h"
#include "shell/PrikazProtokol.h"
#include "shell/PrikazyProjekt.h"
#include "shell/SeznamyVysledku.h"
#include "transform/TransformacePrevod.h"
#include "ui/TransformaceOkna.h"
#include "ui/VstupniOkna.h"
#include "ui/VyrovnaniOkna.h"

namespace {

const std::string tecky = " ...";

std::string TextNedostupne(int typJazyk)
{
    return typJazyk == 1 ? "This command is not available in this version yet."
                         : "Tento příkaz v této verzi zatím není k dispozici.";
}

} // namespace

TprikazyVysledku& PrikazyVysledku()
{
    static TprikazyVysledku p;
    return p;
}

void PripojitPrikazyVysledku()
{
    TprikazyVysledku& p = PrikazyVysledku();
    p.grafika = [](Tjadro& j, QWidget* h, int kod) -> QWidget* {
        if (!h) return nullptr;
        // a transformation result is drawn from its own point list
        auto* okno = h->findChild<TForm44*>(QString(), Qt::FindDirectChildrenOnly);
        if (!okno) okno = new TForm44(j, h);
        okno->NastavitSouradniceVysledku(kod == 2   ? &j.modelBodASmernik->souradnice
                                         : kod == 3 ? &j.modelPrevod->souradnice
                                                    : nullptr);
        return OtevritGrafiku(j, h, kod);
    };
    p.analyzaSouradnice = AnalyzaSouradnice1;
    p.transformaceSVyrovnanim = TransformaceSVyrovnanim1;
    p.transformaceBodASmernik = TransfrormaceBodASmernik1;
    p.upravitApriorniPresnost = [](Tjadro& j, QWidget* rodic) { TForm40(j, rodic).exec(); };
    p.identickeBodyVystup = [](Tjadro& j, QWidget* rodic) {
        j.nastaveni->okno.bodyVstup = 2;
        TForm25 okno(j, rodic);
        okno.exec();
    };
}

TvysledkyOkno::TvysledkyOkno(Tjadro& j, QWidget* parent) : TtabulkaOkno(j, parent) {}

TvysledkyOkno::~TvysledkyOkno() = default;

void TvysledkyOkno::Grafika(int kod)
{
    jadro.nastaveni->okno.grafika = static_cast<std::uint8_t>(kod);
    if (!PrikazyVysledku().grafika) return;
    // the graphics window belongs to the main window, whichever results window opened it
    QWidget* hlavni = parentWidget();
    while (hlavni && hlavni->parentWidget()) hlavni = hlavni->parentWidget();
    grafika = PrikazyVysledku().grafika(jadro, hlavni, kod);
}

void TvysledkyOkno::PridatMenuSouradnic(int kodOdchylky, int kodElipsoidu, bool prirustky, int kodMatice)
{
    Tjadro* pj = &jadro;
    auto nastavit = [pj](auto clen, int hodnota) { pj->nastaveni->okno.*clen = static_cast<std::uint8_t>(hodnota); };
    PridatMenu("Souradnice1", [](const Tjazyk& t) { return t.popis.souradnice; });
    auto body = [this, nastavit](int kod) {
        return [this, nastavit, kod] {
            nastavit(&Tokno::souradnice, kod);
            Otevrit(new TbodyVysledkuOkno(jadro, this));
        };
    };
    auto elipsoid = [this, nastavit](int kod) {
        return [this, nastavit, kod] {
            nastavit(&Tokno::elipsoidChyb, kod);
            Otevrit(new TForm24(jadro, this));
        };
    };
    PridatPrikaz("Souradnice1", "OdchylkyAprior1", [](const Tjazyk& t) { return t.tlacitko.smerOdchylkyAprior; },
                 QKeySequence(), body(kodOdchylky));
    PridatPrikaz("Souradnice1", "OdchylkyAposterior1", [](const Tjazyk& t) { return t.tlacitko.smerOdchylkyAposterior; },
                 QKeySequence(), body(kodOdchylky + 1));
    PridatPrikaz("Souradnice1", "ElipsoidAprior1", [](const Tjazyk& t) { return t.tlacitko.elipsoidAprior; }, QKeySequence(),
                 elipsoid(kodElipsoidu));
    PridatPrikaz("Souradnice1", "ElipsoidAposterior1", [](const Tjazyk& t) { return t.tlacitko.elipsoidAposterior; },
                 QKeySequence(), elipsoid(kodElipsoidu + 1));
    if (prirustky)
        PridatPrikaz("Souradnice1", "PrirustkySouradnic1", [](const Tjazyk& t) { return t.tlacitko.prirustkySour; },
                     QKeySequence(), body(4));
    PridatPrikaz("Souradnice1", "KovariancniMatice1", [](const Tjazyk& t) { return t.tlacitko.kovariancniMatice; },
                 QKeySequence(), [this, nastavit, kodMatice] {
                     nastavit(&Tokno::kovariancniMatice, kodMatice);
                     auto* okno = new TForm36(jadro, this);
                     if (okno->Zobrazeno()) Otevrit(okno);
                     else delete okno;
                 });
}

void TvysledkyOkno::Dokoncit(int minimalniVyska)
{
    // the items of windows that are not in this program yet say so
    const QString nedostupne = QString::fromStdString(TextNedostupne(jadro.nastaveni->typJazyk));
    const bool chybi[] = {!PrikazyVysledku().grafika, !PrikazyVysledku().analyzaSouradnice,
                          !PrikazyVysledku().transformaceSVyrovnanim, !PrikazyVysledku().transformaceBodASmernik,
                          !PrikazyVysledku().identickeBodyVystup, !PrikazyVysledku().upravitApriorniPresnost};
    const char* jmena[] = {"Zobrazit1", "AnalyzaSouradnice1", "TransformaceSVyrovnanim1", "TransfrormaceBodASmernik1",
                           "VystupniSystem1", "UpravitApriorniPresnost1"};
    for (size_t i = 0; i < std::size(jmena); ++i)
        if (chybi[i] && Polozka(jmena[i])) Polozka(jmena[i])->setToolTip(nedostupne);
    for (const char* mj : {"Hlavni1", "transformace1"})
        if (QMenu* mn = Menu(mj)) mn->setToolTipsVisible(true);
    // a disabled item says why
    for (const std::string& jmeno : {"AnalyzaSouradnice1", "TransformaceSVyrovnanim1", "TransfrormaceBodASmernik1",
                                     "IdentickeBody1", "UpravitApriorniPresnost1", "Informace1", "Protokol1", "UlozitJako1",
                                     "OdlehleSmer1", "OdlehleZenit1", "OdlehleDelka1", "OdlehleDoplnekDelka1",
                                     "OdlehleDoplnekSmernik1", "OdlehleDoplnekPrevyseni1", "OdlehleDoplnekProvazeni1",
                                     "OdlehleX1", "OdlehleY1", "OdlehleZ1", "Souhrn1", "mereniDelka1", "mereniDelka2",
                                     "mereniDoplnekDelka1", "mereniDoplnekSmernik1", "mereniDoplnekPrevyseni1",
                                     "mereniDoplnekProvazeni1", "mereniDoplnekDelka2", "mereniDoplnekSmernik2",
                                     "mereniDoplnekPrevyseni2", "mereniDoplnekProvazeni2"})
        if (Polozka(jmeno)) NastavitDuvod(jmeno, [this, jmeno] { return DuvodVysledku(jmeno); });
    NastavitPopisky();
    NastavitDostupnost();
    // a window with a main menu: taller, and at least as wide as its menu bar
    setMinimumHeight(minimalniVyska);
    setFixedWidth(std::max(width(), lista->sizeHint().width() + 8));
    SirkaProNadpis(this);
}

std::string TvysledkyOkno::DuvodVysledku(const std::string& jmeno) const
{
    const Tjazyk& j = *jadro.jazyk;
    const auto& t = j.plocha;
    const bool tvs = qobject_cast<const TForm29*>(this) != nullptr;
    auto cesta = [this](const std::string& menu, const std::string& polozka) {
        const QMenu* m = Menu(menu);
        const QAction* a = Polozka(polozka);
        return (m ? m->title().remove('&').toStdString() : std::string()) + " \u203a " +
               (a ? a->text().remove('&').toStdString() : std::string());
    };
    if (jmeno == "AnalyzaSouradnice1") {
        if (!PrikazyVysledku().analyzaSouradnice) return TextNedostupne(jadro.nastaveni->typJazyk);
        return t.duvodTransformaceHotova;
    }
    if (jmeno == "TransformaceSVyrovnanim1" || jmeno == "TransfrormaceBodASmernik1" || jmeno == "IdentickeBody1" ||
        jmeno == "UpravitApriorniPresnost1")
        return Dosadit(t.duvodNejdriv, cesta("transformace1", "AnalyzaSouradnice1"));
    if (jmeno == "Informace1" || jmeno == "Protokol1" || jmeno == "UlozitJako1")
        return Dosadit(t.duvodNejdriv, j.tlacitko.transformovat);
    if (jmeno.rfind("Odlehle", 0) == 0 || jmeno == "Souhrn1") {
        // the switch of the outlier rejection is in the settings of the adjustment or of the transformation
        const std::string nastaveni = PopisekPolozky(j, "Nastaveni1") + " \u203a " +
                                      PopisekPolozky(j, tvs ? "TransformaceSVyrovnanim1" : "VyrovnaniSite2");
        const bool zapnuto = [&] {
            const Tprepinac& p = jadro.nastaveni->prepinac;
            if (jmeno == "OdlehleSmer1") return p.vylucovatSmer;
            if (jmeno == "OdlehleZenit1") return p.vylucovatZenit;
            if (jmeno == "OdlehleDelka1") return p.vylucovatDelka;
            if (jmeno == "OdlehleDoplnekDelka1") return p.vylucovatDoplnekDelka;
            if (jmeno == "OdlehleDoplnekSmernik1") return p.vylucovatDoplnekSmernik;
            if (jmeno == "OdlehleDoplnekPrevyseni1") return p.vylucovatDoplnekPrevyseni;
            if (jmeno == "OdlehleDoplnekProvazeni1") return p.vylucovatDoplnekProvazeni;
            if (jmeno == "OdlehleX1") return p.vylucovatX;
            if (jmeno == "OdlehleY1") return p.vylucovatY;
            if (jmeno == "OdlehleZ1") return p.vylucovatZ;
            return jadro.nastaveni->VylucovatOdlehleTrans();
        }();
        return zapnuto ? t.duvodBezDatDruhu : Dosadit(t.duvodVylouceniVypnuto, nastaveni);
    }
    return t.duvodBezDatDruhu;
}

TForm13::TForm13(Tjadro& j, QWidget* parent) : TvysledkyOkno(j, parent)
{
    setObjectName("Form13");
    Tjadro* pj = &jadro;
    const Tmodel2* m = jadro.model.get();
    auto nastavit = [pj](auto clen, int hodnota) { pj->nastaveni->okno.*clen = static_cast<std::uint8_t>(hodnota); };

    // The network menu first; the list window adds its "close" item at its end.
    PridatMenu("Hlavni1", [](const Tjazyk& t) { return t.tlacitko.sit; });
    PridatPrikaz("Hlavni1", "ZakladniInfo1", [](const Tjazyk& t) { return t.tlacitko.informace; }, QKeySequence(),
                 [this] {
                     Otevrit(new TForm17(jadro, this));
                 });
    PridatPrikaz("Hlavni1", "Zobrazit1", [](const Tjazyk& t) { return t.tlacitko.kresba; }, QKeySequence(),
                 [this] { Grafika(1); },
                 [] { return static_cast<bool>(PrikazyVysledku().grafika); });
    PridatPrikaz("Hlavni1", "Protokol1", [](const Tjazyk& t) { return t.protokol.protokol1; }, QKeySequence(),
                 [pj] { ProtokolVyrovnani(*pj); });
    PridatPrikaz("Hlavni1", "UlozitJako1",
                 [](const Tjazyk& t) { return t.tlacitko.ulozit + " " + t.tlacitko.jako + " " + MalaPismena(t.tlacitko.etapa) + tecky; },
                 QKeySequence::Save, [pj] { EtapaUlozitJako(*pj); });

    Nastavit(SeznamVyrovnanychBodu(jadro.model->souradnice, *jadro.nastaveni),
             [](const Tjazyk& t) { return t.tlacitko.vyrovaniSite + " - " + t.nadpis.vyrovnaneSouradniceBodu; },
             [m] {
                 auto body = [](int32_t n) { return std::to_string(std::max(n, 0) / 3); };
                 return " " + body(m->pocetSouradnic) + " (" + body(m->pocetSouradnicUrcovanych) + ", " +
                        body(m->pocetSouradnicFixnich) + ")";
             });
    PridatPrikazyVysledku(*this, jadro, false);

    PridatMenuSouradnic(2, 1, true, 1);

    // Observations, a priori and a posteriori
    PridatMenu("Mereni1", [](const Tjazyk& t) { return t.popis.mereni; });
    auto maPlny = [](const TvektorMereni* v) { return v && v->ExistujePlnyZaznam(); };
    for (int aposteriori = 0; aposteriori < 2; ++aposteriori) {
        const std::string sub = aposteriori ? "presnostAposterior1" : "presnostAprior1";
        PridatPodmenu("Mereni1", sub, [aposteriori](const Tjazyk& t) {
            return aposteriori ? t.tlacitko.presnostAposteriori : t.tlacitko.presnostApriori;
        });
        const std::string c = aposteriori ? "2" : "1";
        const int posun = aposteriori ? 3 : 0;
        auto mereni = [this, nastavit, posun](int kod) {
            return [this, nastavit, posun, kod] {
                nastavit(&Tokno::vyrovnaneMereni, kod + posun);
                Otevrit(new TForm19(jadro, this));
            };
        };
        PridatPrikaz(sub, "mereniSmer" + c, [](const Tjazyk& t) { return t.popis.smer; }, QKeySequence(), mereni(2));
        PridatPrikaz(sub, "mereniZenit" + c, [](const Tjazyk& t) { return t.popis.zenit; }, QKeySequence(), mereni(3));
        PridatPrikaz(sub, "mereniDelka" + c, [](const Tjazyk& t) { return t.popis.delka; }, QKeySequence(), mereni(1),
                     [pj, maPlny] { return maPlny(VektorVyrovnani(*pj->model, 1).vektor); });
        PridatPrikaz(sub, aposteriori ? "mereniPosun1" : "mereniPosun", [](const Tjazyk& t) { return t.popis.orientPosun; },
                     QKeySequence(), [this, nastavit, aposteriori] {
                         nastavit(&Tokno::vyrovnanyOrientPosun, aposteriori ? 2 : 1);
                         Otevrit(new TForm20(jadro, this));
                     });
        QMenu* podmenu = Menu(sub);
        podmenu->addSeparator();
        struct Tdoplnek {
            const char* jmeno;
            int kod;
        };
        for (const Tdoplnek& d : {Tdoplnek{"mereniDoplnekDelka", 2}, Tdoplnek{"mereniDoplnekSmernik", 1},
                                  Tdoplnek{"mereniDoplnekPrevyseni", 3}, Tdoplnek{"mereniDoplnekProvazeni", 4}}) {
            const int kod = d.kod;
            PridatPrikaz(sub, d.jmeno + c, [kod](const Tjazyk& t) { return NazevDoplnkuVysledku(t, kod); }, QKeySequence(),
                         [this, nastavit, kod, aposteriori] {
                             nastavit(&Tokno::doplnek, kod + (aposteriori ? 4 : 0));
                             Otevrit(new TForm54(jadro, this));
                         },
                         [pj, maPlny, kod] { return maPlny(VektorDoplnku(*pj->model, kod).vektor); });
        }
    }

    // Outliers: an item follows its rejection switch and, except for directions and zenith
    // angles, needs a full record of its kind in the outlier model.
    PridatMenu("OdlehleHodnoty1", [](const Tjazyk& t) { return t.tlacitko.odlehleHodnoty; });
    struct Todlehle {
        const char* jmeno;
        int kod;
        bool doplnek;
        bool Tprepinac::*prepinac;
    };
    const Todlehle odlehle[] = {
        {"OdlehleSmer1", 2, false, &Tprepinac::vylucovatSmer},
        {"OdlehleZenit1", 3, false, &Tprepinac::vylucovatZenit},
        {"OdlehleDelka1", 1, false, &Tprepinac::vylucovatDelka},
        {"OdlehleDoplnekDelka1", 2, true, &Tprepinac::vylucovatDoplnekDelka},
        {"OdlehleDoplnekSmernik1", 1, true, &Tprepinac::vylucovatDoplnekSmernik},
        {"OdlehleDoplnekPrevyseni1", 3, true, &Tprepinac::vylucovatDoplnekPrevyseni},
        {"OdlehleDoplnekProvazeni1", 4, true, &Tprepinac::vylucovatDoplnekProvazeni},
    };
    for (const Todlehle& o : odlehle) {
        const int kod = o.kod;
        const bool dopl = o.doplnek;
        const auto prepinac = o.prepinac;
        if (dopl && kod == 2) Menu("OdlehleHodnoty1")->addSeparator();
        PridatPrikaz("OdlehleHodnoty1", o.jmeno,
                     [kod, dopl](const Tjazyk& t) { return dopl ? NazevDoplnkuVysledku(t, kod) : NazevVyrovnani(t, kod); },
                     QKeySequence(),
                     [this, nastavit, kod, dopl] {
                         if (dopl) {
                             nastavit(&Tokno::doplnek, kod);
                             Otevrit(new TForm53(jadro, this));
                         } else {
                             nastavit(&Tokno::odlehleHodnotyVyrovnani, kod);
                             Otevrit(new TForm18(jadro, this));
                         }
                     },
                     [pj, maPlny, kod, dopl, prepinac] {
                         if (!(pj->nastaveni->prepinac.*prepinac)) return false;
                         if (!dopl && kod != 1) return true;
                         Tmodel2& mo = *pj->modelOdlehly;
                         return maPlny(dopl ? VektorDoplnku(mo, kod).vektor : VektorVyrovnani(mo, kod).vektor);
                     });
    }

    // Transformations: the analysis while it has not run, the rest after it.
    PridatMenu("transformace1", [](const Tjazyk& t) { return t.tlacitko.transformace; });
    auto analyzovano = [pj] { return pj->info->jeAnalyzaTransformace; };
    PridatPrikaz("transformace1", "AnalyzaSouradnice1", [](const Tjazyk& t) { return t.tlacitko.analyzaTransformace; },
                 QKeySequence(),
                 [this, pj] {
                     // the transformation results on view are those of the analysis that is replaced
                     ZavritGrafiku();
                     Zavrit<TForm29>();
                     Zavrit<TForm27>();
                     PrikazyVysledku().analyzaSouradnice(*pj);
                 },
                 [analyzovano] { return static_cast<bool>(PrikazyVysledku().analyzaSouradnice) && !analyzovano(); });
    PridatPrikaz("transformace1", "TransformaceSVyrovnanim1",
                 [](const Tjazyk& t) { return t.tlacitko.transformaceSVyrovnanim; }, QKeySequence(),
                 [this] {
                     // the result on view is shown again while it is current
                     if (jadro.info->jeTransformovanoSVyrovnanim && Ukazat<TForm29>()) return;
                     ZavritGrafiku();
                     Zavrit<TForm29>();
                     if (!PrikazyVysledku().transformaceSVyrovnanim(jadro)) return;
                     Otevrit(new TForm29(jadro, this));
                 },
                 [analyzovano] { return static_cast<bool>(PrikazyVysledku().transformaceSVyrovnanim) && analyzovano(); });
    PridatPrikaz("transformace1", "TransfrormaceBodASmernik1", [](const Tjazyk& t) { return t.tlacitko.bodASmernik; },
                 QKeySequence(),
                 [this] {
                     if (jadro.info->jeTransformovanoBodASmernik && Ukazat<TForm27>()) return;
                     ZavritGrafiku();
                     Zavrit<TForm27>();
                     if (!PrikazyVysledku().transformaceBodASmernik(jadro)) return;
                     Otevrit(new TForm27(jadro, this));
                 },
                 [analyzovano] { return static_cast<bool>(PrikazyVysledku().transformaceBodASmernik) && analyzovano(); });
    Menu("transformace1")->addSeparator();
    PridatPrikaz("transformace1", "VystupniSystem1", [](const Tjazyk& t) { return t.tlacitko.identickeBody + tecky; },
                 QKeySequence(),
                 [this, nastavit] {
                     nastavit(&Tokno::bodyVstup, 2);
                     PrikazyVysledku().identickeBodyVystup(jadro, this);
                 },
                 // the points come before the analysis that pairs them
                 [] { return static_cast<bool>(PrikazyVysledku().identickeBodyVystup); });
    PridatPrikaz("transformace1", "IdentickeBody1",
                 [](const Tjazyk& t) { return t.tlacitko.nalezene + " " + MalaPismena(t.tlacitko.identickeBody); },
                 QKeySequence(),
                 [this, nastavit] {
                     nastavit(&Tokno::souradnice, 5);
                     Otevrit(new TbodyVysledkuOkno(jadro, this));
                 },
                 analyzovano);
    PridatPrikaz("transformace1", "UpravitApriorniPresnost1",
                 [](const Tjazyk& t) { return t.tlacitko.upravit + " " + MalaPismena(t.tlacitko.presnostApriori) + tecky; },
                 QKeySequence(),
                 [this, nastavit] {
                     nastavit(&Tokno::souradnice, 12);
                     PrikazyVysledku().upravitApriorniPresnost(jadro, this);
                 },
                 [analyzovano] { return static_cast<bool>(PrikazyVysledku().upravitApriorniPresnost) && analyzovano(); });
    Dokoncit(246);
}

void TvysledkyOkno::Prikaz(const std::string& jmeno)
{
    NastavitDostupnost();
    QAction* a = Polozka(jmeno);
    if (a && a->isEnabled()) a->trigger();
}

void TvysledkyOkno::Otevrit(QWidget* okno)
{
    if (otevrit) {
        otevrit(okno);
        delete okno;
        return;
    }
    // beside this window: the user works in both (and in the drawing)
    okno->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* d = qobject_cast<QDialog*>(okno)) d->setModal(false);
    okno->show();
    okno->raise();
    okno->activateWindow();
}

void TvysledkyOkno::closeEvent(QCloseEvent* e)
{
    // a visible graphics window belongs to these results and closes with them
    if (grafika && grafika->isVisible()) grafika->close();
    TtabulkaOkno::closeEvent(e);
}

void TvysledkyOkno::done(int r)
{
    ZavritGrafiku();
    TtabulkaOkno::done(r);
}

void TvysledkyOkno::ZavritGrafiku()
{
    if (grafika && grafika->isVisible()) grafika->close();
}

