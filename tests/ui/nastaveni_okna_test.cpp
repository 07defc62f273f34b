// The settings dialogs offscreen: what each window shows on opening, what typing and the keys
// do, that cancelling leaves everything as it was, the main window's items, and a change made
// in a dialog that changes the next adjustment.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/Model2.h"
#include "engine/Vahy.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazVyrovnani.h"
#include "shell/PrikazyNastaveni.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"
#include "ui/NastaveniOkna.h"
#include "ui/SurovaDataOkno.h"
#include "ui/Tabulka.h"

namespace {

constexpr long double gon = 3.141592653589793238462643383279502884L / 200;
using D = TdruhDialogu;

void Klavesa(QWidget* w, int klavesa)
{
    QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier);
    QApplication::sendEvent(w, &stisk);
}

// Runs `akce` on the modal dialog that is open once the event loop runs.
void PoOtevreni(std::function<void(TnastaveniOkno&)> akce)
{
    QTimer::singleShot(0, [akce] {
        auto* w = qobject_cast<TnastaveniOkno*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        akce(*w);
        if (w->isVisible()) w->reject();
    });
}

struct OknaNastaveni : ::testing::Test {
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    void SetUp() override { jadro.Start(); }

    void VsechnyPriznaky(bool b)
    {
        Tinfo& i = *jadro.info;
        i.jeAnalyzaSurovaMereni = i.jeVyrovnanaSit = i.jeAnalyzaTransformace = i.jeTransformovanoSVyrovnanim =
            i.jeTransformovanoBodASmernik = i.jeProtokolVyrovnani = i.jeProtokolTransSVyr = i.jeProtokolTransBodASmer = b;
    }
    bool VsechnyNastaveny() const
    {
        const Tinfo& i = *jadro.info;
        return i.jeAnalyzaSurovaMereni && i.jeVyrovnanaSit && i.jeAnalyzaTransformace && i.jeTransformovanoSVyrovnanim &&
               i.jeTransformovanoBodASmernik && i.jeProtokolVyrovnani && i.jeProtokolTransSVyr && i.jeProtokolTransBodASmer;
    }
};

TEST_F(OknaNastaveni, KazdyDialogUkazeNastaveniTlacitkaAPoradiTabulatoru)
{
    for (int jazyk : {0, 1}) {
        jadro.PrepnoutJazyk(jazyk);
        for (D druh : VsechnyDialogy()) {
            SCOPED_TRACE(TridaDialogu(druh) + (jazyk ? " en" : " cs"));
            std::unique_ptr<TnastaveniOkno> w(VytvoritOknoNastaveni(jadro, druh, nullptr));
            EXPECT_EQ(w->metaObject()->className(), TridaDialogu(druh));
            w->show();
            QApplication::processEvents();
            EXPECT_EQ(w->windowTitle().toStdString(), TitulekDialogu(*jadro.jazyk, druh));
            EXPECT_EQ(w->Button1->text().toStdString(), TlacitkoVlozit(*jadro.jazyk));
            EXPECT_EQ(w->Button2->text().toStdString(), TlacitkoUkoncit(*jadro.jazyk));
            EXPECT_TRUE(w->Button1->isDefault());
            EXPECT_EQ(w->focusWidget(), w->Button2);
            // the widgets give back exactly what the core showed: the snapshot is the settings
            EXPECT_EQ(w->Texty(), TextyDialogu(jadro, druh));

            // Tab walks the fields in the order of the description, then the two buttons
            const auto& pole = PopisDialogu(druh).pole;
            std::vector<QWidget*> ocekavane;
            for (int i = 0; i < static_cast<int>(pole.size()); ++i) {
                QWidget* p = w->Pole(i);
                if (!p || p->focusPolicy() == Qt::NoFocus) continue;
                if (pole[static_cast<std::size_t>(i)].druh == TdruhPole::volba) {
                    // every radio button of the group is a stop of its own
                    for (QRadioButton* r : w->findChildren<QRadioButton*>())
                        if (r->objectName().startsWith(QString::fromStdString(pole[static_cast<std::size_t>(i)].nazev) + "."))
                            ocekavane.push_back(r);
                } else {
                    ocekavane.push_back(p);
                }
            }
            ocekavane.push_back(w->Button1);
            ocekavane.push_back(w->Button2);
            std::vector<QWidget*> retez;
            QWidget* x = ocekavane.front();
            for (std::size_t k = 0; k < ocekavane.size() && x; ++k) {
                retez.push_back(x);
                do x = x->nextInFocusChain();
                while (x && std::find(ocekavane.begin(), ocekavane.end(), x) == ocekavane.end() && x != ocekavane.front());
            }
            EXPECT_EQ(retez, ocekavane);
            w->reject();
        }
    }
}

// ---------------------------------------------------------------- typing a value and pressing Enter

struct Vstup {
    D druh;
    const char* pole;
    const char* text;
    bool prijato;
    long double ocekavano;   // internal units when accepted
};

TEST_F(OknaNastaveni, EnterUloziPlatnouHodnotuAOdmitnutouVyprazdni)
{
    const std::vector<Vstup> vstupy = {
        {D::kontrola, "mezPoloha.rozdil_smer", "9.99", true, 9.99L * gon},
        {D::kontrola, "mezPoloha.rozdil_smer", "10", false, 0},
        {D::kontrola, "mezSkupina.rozdil_delka", "0", false, 0},
        {D::kontrola, "mezHodnota.hodnota_vyskaCIL", "-1", false, 0},
        {D::zrcadleni, "zrcadleni.rozdil_smer", "-0.5", true, -0.5L * gon},
        {D::zrcadleni, "zrcadleni.rozdil_delka", "0", true, 0},
        {D::zrcadleni, "zrcadleni.rozdil_zenit", "10", false, 0},
        {D::sit, "vyrovnani.odchylka_zadanaDelka", "1.5", true, 1.5e-3L},
        {D::sit, "vyrovnani.rozikoOdlehlost", "1", false, 0},
        {D::transformace, "transformace.maxPrirustek", "0.5", true, 0.5e-3L * gon},
        {D::transformace, "transformace.odchylkaJednotkovaApriorni", "x", false, 0},
        {D::vahy, "vyrovnani.odchylkaJednotkovaApriorni", "3", true, 3},
        {D::vahy, "vyrovnani.odchylka_zadanaSmer", "0", false, 0},
        {D::redukce, "redukceMereni.zakladniZkresleni", "1.0001", true, 1.0001L},
        {D::redukce, "redukceMereni.polomerRefPlochy", "999", false, 0},
    };
    for (const Vstup& v : vstupy) {
        SCOPED_TRACE(TridaDialogu(v.druh) + " " + v.pole + " " + v.text);
        jadro.nastaveni->Default();
        const Tnastaveni pred = *jadro.nastaveni;
        bool otevreno = true, prazdne = false, fokus = false;
        PoOtevreni([&](TnastaveniOkno& w) {
            auto* e = qobject_cast<QLineEdit*>(w.Pole(v.pole));
            ASSERT_NE(e, nullptr);
            e->setFocus();
            e->setText(v.text);
            Klavesa(e, Qt::Key_Return);
            otevreno = w.isVisible();
            prazdne = e->text().isEmpty();
            fokus = w.focusWidget() == e;
        });
        if (std::string(v.pole) == "mezPoloha.rozdil_smer") {
            // the tooltip tells the accepted range
            std::unique_ptr<TnastaveniOkno> w(VytvoritOknoNastaveni(jadro, v.druh, nullptr));
            EXPECT_EQ(w->Pole(v.pole)->toolTip(), "0 < x < 10 gon");
        }
        const bool ulozeno = OtevritNastaveni(jadro, v.druh, nullptr);
        EXPECT_EQ(ulozeno, v.prijato);
        EXPECT_EQ(otevreno, !v.prijato);
        if (v.prijato) {
            const auto& pole = PopisDialogu(v.druh).pole;
            for (const TpoleDialogu& p : pole) {
                if (p.nazev != v.pole) continue;
                EXPECT_NEAR(static_cast<double>(p.cist(jadro)), static_cast<double>(v.ocekavano), 1e-15);
            }
        } else {
            // the refused field is emptied and keeps the focus; nothing is stored
            EXPECT_TRUE(prazdne);
            EXPECT_TRUE(fokus);
            EXPECT_TRUE(*jadro.nastaveni == pred);
        }
    }
}

TEST_F(OknaNastaveni, EscapeANeznemenenyObsahNicNeulozi)
{
    for (D druh : VsechnyDialogy()) {
        SCOPED_TRACE(TridaDialogu(druh));
        VsechnyPriznaky(true);
        const Tnastaveni pred = *jadro.nastaveni;
        // every field changed, then Escape
        bool zavreno = false;
        PoOtevreni([&](TnastaveniOkno& w) {
            for (int i = 0; i < static_cast<int>(PopisDialogu(w.Druh()).pole.size()); ++i) {
                QWidget* p = w.Pole(i);
                if (auto* e = qobject_cast<QLineEdit*>(p); e && !e->isReadOnly()) e->setText("1.25");
                if (auto* b = qobject_cast<QCheckBox*>(p)) b->setChecked(!b->isChecked());
                if (auto* c = qobject_cast<QComboBox*>(p)) c->setCurrentIndex(c->count() - 1 - c->currentIndex());
            }
            Klavesa(&w, Qt::Key_Escape);
            zavreno = !w.isVisible();
        });
        EXPECT_FALSE(OtevritNastaveni(jadro, druh, nullptr));
        EXPECT_TRUE(zavreno);
        EXPECT_TRUE(*jadro.nastaveni == pred);
        EXPECT_TRUE(VsechnyNastaveny());

        // Enter without a change just closes
        PoOtevreni([&](TnastaveniOkno& w) {
            Klavesa(w.Button2, Qt::Key_Enter);
            zavreno = !w.isVisible();
        });
        EXPECT_FALSE(OtevritNastaveni(jadro, druh, nullptr));
        EXPECT_TRUE(zavreno);
        EXPECT_TRUE(*jadro.nastaveni == pred);
        EXPECT_TRUE(VsechnyNastaveny());
    }
    EXPECT_EQ(sluzby.zapnutiZpracovani, 0);
}

TEST_F(OknaNastaveni, CheckboxySeznamyAVolby)
{
    // the weights were built from the given accuracy of the settings
    jadro.vahy->NastavitZadanouPresnost(*jadro.nastaveni, *jadro.info);
    VsechnyPriznaky(true);
    PoOtevreni([](TnastaveniOkno& w) {
        qobject_cast<QCheckBox*>(w.Pole("prepinac.vylucovatSmer"))->setChecked(false);
        qobject_cast<QComboBox*>(w.Pole("vyrovnani.typOdhadu"))->setCurrentIndex(5);   // Tukey
        w.Button1->click();
    });
    EXPECT_TRUE(OtevritNastaveni(jadro, D::sit, nullptr));
    EXPECT_FALSE(jadro.nastaveni->prepinac.vylucovatSmer);
    EXPECT_EQ(jadro.nastaveni->vyrovnani.typOdhadu, 6);
    EXPECT_FALSE(jadro.info->jeVyrovnanaSit);
    EXPECT_TRUE(jadro.info->jeAnalyzaSurovaMereni);

    // the height of the level is usable only with its radio button
    bool pred = true, po = false;
    PoOtevreni([&](TnastaveniOkno& w) {
        pred = w.Pole("redukceMereni.vyskaHladiny")->isEnabled();
        w.findChild<QRadioButton*>("redukceMereni.typHladiny.2")->setChecked(true);
        po = w.Pole("redukceMereni.vyskaHladiny")->isEnabled();
        Klavesa(w.Pole("redukceMereni.vyskaHladiny"), Qt::Key_Return);
    });
    EXPECT_TRUE(OtevritNastaveni(jadro, D::redukce, nullptr));
    EXPECT_FALSE(pred);
    EXPECT_TRUE(po);
    EXPECT_EQ(jadro.nastaveni->redukceMereni.typHladiny, 2);
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);

    // a report section's list follows its box; only the changed report is invalidated
    VsechnyPriznaky(true);
    bool seznamPred = true, seznamPo = false;
    PoOtevreni([&](TnastaveniOkno& w) {
        seznamPred = w.Pole("protokol.elipsVyrPresnost")->isEnabled();
        qobject_cast<QCheckBox*>(w.Pole("protokol.elipsVyr"))->setChecked(true);
        seznamPo = w.Pole("protokol.elipsVyrPresnost")->isEnabled();
        qobject_cast<QComboBox*>(w.Pole("protokol.elipsVyrPresnost"))->setCurrentIndex(2);
        w.Button1->click();
    });
    EXPECT_TRUE(OtevritNastaveni(jadro, D::protokol, nullptr));
    EXPECT_FALSE(seznamPred);
    EXPECT_TRUE(seznamPo);
    EXPECT_TRUE(jadro.nastaveni->protokol.elipsVyr);
    EXPECT_EQ(jadro.nastaveni->protokol.elipsVyrPresnost, 2);
    EXPECT_FALSE(jadro.info->jeProtokolVyrovnani);
    EXPECT_TRUE(jadro.info->jeProtokolTransSVyr);
    EXPECT_TRUE(jadro.info->jeProtokolTransBodASmer);
}

TEST_F(OknaNastaveni, CtrlPZkopirujeObsah)
{
    std::unique_ptr<TnastaveniOkno> w(VytvoritOknoNastaveni(jadro, D::zrcadleni, nullptr));
    QAction* a = w->findChild<QAction*>("Kopirovat1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(a->text(), QString::fromUtf8("Kopírovat"));
    qobject_cast<QLineEdit*>(w->Pole("zrcadleni.rozdil_delka"))->setText("0.0015");
    a->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromUtf8("Zrcadlení\r\nVodorovný směr [gon]\t0.00000\r\nZenitový úhel [gon]\t0.00000\r\n"
                                "Šikmá délka [m]\t0.0015\r\n"));
}

// ---------------------------------------------------------------- the main window

TEST_F(OknaNastaveni, HlavniOknoOteviraDialogyAVraciFokusMrizce)
{
    TForm2 hlavni(jadro);
    hlavni.show();
    hlavni.NastavitDostupnost();
    for (D druh : VsechnyDialogy()) {
        if (druh == D::vahy) continue;   // needs the analysis
        EXPECT_TRUE(hlavni.Polozka(PolozkaMenuDialogu(druh))->isEnabled()) << PolozkaMenuDialogu(druh);
    }
    EXPECT_FALSE(hlavni.Polozka("NastaveniVah1")->isEnabled());

    // the units dialog: a new angle unit recaptions the grid
    QString trida;
    PoOtevreni([&](TnastaveniOkno& w) {
        trida = QString::fromStdString(TridaDialogu(w.Druh()));
        qobject_cast<QComboBox*>(w.Pole("jednotky.uhel"))->setCurrentIndex(2);
        w.Button1->click();
    });
    hlavni.Prikaz("Jednotky1");
    EXPECT_EQ(trida, "TForm14");
    EXPECT_EQ(jadro.nastaveni->jednotky.uhel, 2);
    {
        bool stupne = false;
        for (int c = 0; c < hlavni.StringGrid1->model()->columnCount(); ++c)
            stupne = stupne || hlavni.StringGrid1->model()->headerData(c, Qt::Horizontal).toString().endsWith("[deg]");
        EXPECT_TRUE(stupne);
    }
    EXPECT_EQ(hlavni.focusWidget(), static_cast<QWidget*>(hlavni.StringGrid1));

    PoOtevreni([&](TnastaveniOkno& w) { trida = QString::fromStdString(TridaDialogu(w.Druh())); });
    hlavni.Prikaz("ZkresleniDelek2");
    EXPECT_EQ(trida, "TForm41");
}

// ---------------------------------------------------------------- end to end

real OdchylkaOdPravdy(const Tjadro& jadro, const std::map<std::string, TsyntetickyBod>& pravda)
{
    real m = 0;
    const Tmodel2& model = *jadro.model;
    for (int i = 0; i < model.pocetSouradnicUrcovanych / 3; ++i) {
        const Tbod& b = model.souradnice.bod[i];
        const auto& t = pravda.at(b.cislo);
        m = std::max({m, std::fabs(b.X - t.X), std::fabs(b.Y - t.Y), std::fabs(b.Z - t.Z)});
    }
    return m;
}

TEST_F(OknaNastaveni, ZmenaMeritkaVDialoguZmeniDalsiVyrovnani)
{
    // A network observed in a projection with the scale factor 0.9996, while the settings
    // still say 1: the adjustment is off by the scale; typing the factor into the reduction
    // dialog and running the analysis and the adjustment again gives the true coordinates.
    TparametrySyntetickeSite p;
    p.pocetBodu = 16;
    p.pocetFixnich = 3;
    p.semeno = 5;
    TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    sit.redukce.zakladniZkresleni = 0.9996L;
    for (const std::string& c : {sit.stanoviska[0].cislo, sit.stanoviska[0].cile[0].cislo, sit.stanoviska[0].cile[1].cislo})
        for (TsyntetickyBod& b : sit.body)
            if (b.cislo == c) b.jeFixni = true;
    TvysledekSite vysledek;
    std::string chyba;
    ASSERT_TRUE(GenerovatSyntetickouSit(sit, vysledek, chyba)) << chyba;
    std::map<std::string, TsyntetickyBod> pravda;
    for (const auto& b : sit.body) pravda[b.cislo] = b;

    Tnastaveni& n = *jadro.nastaveni;
    NastavitSyntetickouSit(n, sit, TformatSyntetickeSite{});
    n.redukceMereni.zakladniZkresleni = 1;
    n.pocetVlaknaVse = 2;
    n.vyrovnani.typVah = 3;
    n.prepinac.vylucovatDelka = n.prepinac.vylucovatSmer = n.prepinac.vylucovatZenit = false;
    SyntetickaSurovaMereni(vysledek, *jadro.mereniSurova);
    SyntetickeFixniBody(sit, *jadro.souradniceFixniVstup);
    jadro.mereniSurova->IdenfikujSkupiny();
    ASSERT_TRUE(AnalyzaSuroveMereni1(jadro).uspech) << sluzby.Posledni().text;
    ASSERT_TRUE(VyrovnaniSite1(jadro)) << sluzby.Posledni().text;
    // 400 ppm of distances of a few hundred metres
    EXPECT_GT(OdchylkaOdPravdy(jadro, pravda), 1e-3L);

    PoOtevreni([](TnastaveniOkno& w) {
        auto* e = qobject_cast<QLineEdit*>(w.Pole("redukceMereni.zakladniZkresleni"));
        e->setText("0.9996");
        Klavesa(e, Qt::Key_Enter);
    });
    ASSERT_TRUE(OtevritNastaveni(jadro, D::redukce, nullptr));
    EXPECT_EQ(n.redukceMereni.zakladniZkresleni, 0.9996L);
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);

    ASSERT_TRUE(AnalyzaSuroveMereni1(jadro).uspech) << sluzby.Posledni().text;
    ASSERT_TRUE(VyrovnaniSite1(jadro)) << sluzby.Posledni().text;
    EXPECT_LT(OdchylkaOdPravdy(jadro, pravda), 1e-6L);
}

}  // namespace
