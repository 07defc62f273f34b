// The transformation result windows over an adjusted synthetic network whose output system is
// made from the adjusted points by a known rotation and shift: the grids are compared with the
// values derived from that key (and, for the accuracy of the identical points, with the normal
// equations of the model solved by hand), the point-and-bearing window is driven through its
// controls, and the ellipsoid and deviation windows are checked to list the transformed points.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "checks/Kontroly.h"
#include "engine/Model2.h"
#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"
#include "graphics/GrafikaData.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazVyrovnani.h"
#include "shell/PrikazyTransformace.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"
#include "transform/TransformacePrevod.h"
#include "ui/GrafikaOkno.h"
#include "ui/TransformaceOkna.h"
#include "ui/VyrovnaniMainOkno.h"
#include "ui/VyrovnaniOkna.h"

namespace {

// A number as the grid must show it: `dec` decimals.
std::string Text(long double x, int dec)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.*Lf", dec, x);
    std::string s = b;
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);   // no "-0.000"
    return s;
}

std::vector<std::string> Radek(TtabulkaOkno& w, int r, const Tnastaveni& n)
{
    std::vector<std::string> t;
    for (const auto& s : w.mrizka->Druh().sloupce) t.push_back(s.text(r, n));
    return t;
}

struct Tklic {
    real w, tx, ty, tz;
};

Tbod Transformovat(const Tbod& b, const Tklic& k)
{
    const real c = std::cos(k.w), s = std::sin(k.w);
    Tbod o = b;
    o.X = k.tx + b.X * c - b.Y * s;
    o.Y = k.ty + b.X * s + b.Y * c;
    o.Z = k.tz + b.Z;
    return o;
}

// A bearing of an axis folded to [0, pi): an axis has no sense.
real Osa(real smernik) { return std::fmod(std::fmod(smernik, PI) + PI, PI); }
real RozdilOs(real a, real b)
{
    const real d = std::fabs(Osa(a) - Osa(b));
    return std::min(d, PI - d);
}

const Tklic klic{0.83L, -2500.5L, 7311.25L, 102.5L};

struct TransformaceOkna : ::testing::Test {
    static inline TskriptovaneSluzby* sluzby = nullptr;
    static inline Tjadro* jadro = nullptr;
    std::vector<Tbod> vystup;   // the output-system points as given, in list order

    static void SetUpTestSuite()
    {
        sluzby = new TskriptovaneSluzby;
        jadro = new Tjadro(*sluzby);
        jadro->Start();
        TparametrySyntetickeSite p;
        p.pocetBodu = 16;
        p.pocetFixnich = 3;
        p.semeno = 5;
        TsyntetickaSit sit = VytvoritSyntetickouSit(p);
        for (const std::string& c : {sit.stanoviska[0].cislo, sit.stanoviska[0].cile[0].cislo, sit.stanoviska[0].cile[1].cislo})
            for (TsyntetickyBod& b : sit.body)
                if (b.cislo == c) b.jeFixni = true;
        TvysledekSite vysledek;
        std::string chyba;
        ASSERT_TRUE(GenerovatSyntetickouSit(sit, vysledek, chyba)) << chyba;
        NastavitSyntetickouSit(*jadro->nastaveni, sit, TformatSyntetickeSite{});
        jadro->nastaveni->vyrovnani.typVah = 3;
        SyntetickaSurovaMereni(vysledek, *jadro->mereniSurova);
        SyntetickeFixniBody(sit, *jadro->souradniceFixniVstup);
        SyntetickaMeritka(sit, *jadro->souradniceMeritko);
        jadro->mereniSurova->IdenfikujSkupiny();
        ASSERT_TRUE(AnalyzaSuroveMereni1(*jadro).uspech);
        ASSERT_TRUE(VyrovnaniSite1(*jadro));
    }

    static void TearDownTestSuite()
    {
        delete jadro;
        delete sluzby;
        jadro = nullptr;
        sluzby = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(jadro, nullptr);
        ASSERT_TRUE(jadro->info->jeVyrovnanaSit);
    }

    void TearDown() override { PrikazyVysledku() = TprikazyVysledku{}; }

    // Every other adjusted point (six of them) carried by the key; `hruba` is added to the X of
    // the third one. Then the analysis.
    void Vystup(real hruba = 0)
    {
        Tsouradnice& v = *jadro->souradniceTransformaceVstup;
        v.Clear();
        vystup.clear();
        const Tsouradnice& sit = jadro->model->souradnice;
        for (size_t i = 0; i < sit.bod.size() && vystup.size() < 6; i += 2) {
            Tbod b = Transformovat(sit.bod[i], klic);
            if (vystup.size() == 2) b.X += hruba;
            b.sig_X = b.sig_Y = b.sig_Z = -1;
            b.JeFixni = false;
            b.poradi = static_cast<int>(vystup.size()) + 1;
            v.PridejBod(b);
            vystup.push_back(b);
        }
        jadro->nastaveni->okno.bodyVstup = 2;
        KontrolaSouradnic(v, *jadro->chyby, true, *jadro->nastaveni);
        ASSERT_TRUE(AnalyzaSouradnice1(*jadro));
    }

    // The grid of transformed coordinates against the key applied to the adjusted network.
    void OveritBody(TtabulkaOkno& w, real stredOtoceni = 0, const Tbod* stanovisko = nullptr) const
    {
        const Tnastaveni& n = *jadro->nastaveni;
        const int dec = n.presnost.souradnice.hodnota;
        const Tsouradnice& sit = jadro->model->souradnice;
        ASSERT_EQ(w.mrizka->Druh().PocetPlnych(), static_cast<int>(sit.PocetPlnychBodu()));
        for (int r : {0, 3, static_cast<int>(sit.PocetPlnychBodu()) - 1}) {
            Tbod t = Transformovat(sit.bod[r], klic);
            if (stanovisko) {
                // turned further by `stredOtoceni` about the station in the output system
                const real c = std::cos(stredOtoceni), s = std::sin(stredOtoceni);
                const real dx = t.X - stanovisko->X, dy = t.Y - stanovisko->Y;
                t.X = stanovisko->X + dx * c - dy * s;
                t.Y = stanovisko->Y + dx * s + dy * c;
            }
            EXPECT_EQ(Radek(w, r, n), (std::vector<std::string>{t.cislo, Text(t.X, dec), Text(t.Y, dec), Text(t.Z, dec)}))
                << "row " << r;
        }
    }
};

} // namespace

TEST_F(TransformaceOkna, TheResultsWindowOpensTheTransformationWindowsAfterTheirCommands)
{
    Vystup();
    PripojitPrikazyVysledku();
    PrikazyVysledku().grafika = {};
    TForm13 w(*jadro);
    std::vector<std::string> otevrena;
    w.otevrit = [&](QWidget* o) {
        otevrena.push_back(o->metaObject()->className());
        if (auto* t = qobject_cast<TForm29*>(o)) OveritBody(*t);
        if (auto* t = qobject_cast<TForm27*>(o)) OveritBody(*t);
    };
    w.Prikaz("TransformaceSVyrovnanim1");
    w.Prikaz("TransfrormaceBodASmernik1");
    EXPECT_EQ(otevrena, (std::vector<std::string>{"TForm29", "TForm27"}));
    EXPECT_TRUE(jadro->info->jeTransformovanoSVyrovnanim);
    EXPECT_TRUE(jadro->info->jeTransformovanoBodASmernik);
}

TEST_F(TransformaceOkna, IdenticalPointGridsShowTheAdjustedCoordinatesWithTheirDeviationsFromTheNormalEquations)
{
    Vystup();
    ASSERT_TRUE(TransformaceSVyrovnanim1(*jadro));
    TForm29 w(*jadro);
    OveritBody(w);
    EXPECT_EQ(w.Label_stav->text().toStdString(), " " + std::to_string(jadro->model->souradnice.PocetPlnychBodu()));

    // With equal weights p = 1/s^2 (s0 = 1) and centroid-reduced coordinates the normal matrix is
    // diagonal: n p for each shift and p R for the rotation, R = sum of x'^2 + y'^2 over the
    // pairs. The cofactor of an adjusted X is s^2 (1/n + y'^2 / R), of a Y s^2 (1/n + x'^2 / R),
    // of a Z s^2 / n (x', y' the reduced output coordinates).
    Tnastaveni& n = *jadro->nastaveni;
    const real s = n.transformace.odchylka_zadanaSmer;
    ASSERT_EQ(s, n.transformace.odchylka_zadanaZenit);
    ASSERT_EQ(s, n.transformace.odchylka_zadanaDelka);
    ASSERT_EQ(n.transformace.odchylkaJednotkovaApriorni, 1);
    const int pocet = static_cast<int>(vystup.size());
    real mx = 0, my = 0, R = 0;
    for (const Tbod& b : vystup) mx += b.X / pocet, my += b.Y / pocet;
    for (const Tbod& b : vystup) R += (b.X - mx) * (b.X - mx) + (b.Y - my) * (b.Y - my);
    const int dec = n.presnost.souradnice.hodnota, decOdch = n.presnost.souradnice.odchylka;
    for (int osa = 1; osa <= 3; ++osa) {
        SCOPED_TRACE(osa);
        n.okno.vyrovnaneSouradniceTransformace = static_cast<std::uint8_t>(osa);
        TForm32 g(*jadro);
        ASSERT_EQ(g.mrizka->Druh().PocetPlnych(), pocet);
        EXPECT_EQ(g.Label_stav->text().toStdString(), " " + std::to_string(pocet));
        EXPECT_NE(PopisekSloupce(g.mrizka->Druh().sloupce[2], *jadro->jazyk).find("[mm]"), std::string::npos);
        for (int i = 0; i < pocet; ++i) {
            const Tbod& b = vystup[static_cast<size_t>(i)];
            const real hodnota = osa == 1 ? b.X : osa == 2 ? b.Y : b.Z;
            const real q = osa == 1   ? s * s * (1.0L / pocet + (b.Y - my) * (b.Y - my) / R)
                           : osa == 2 ? s * s * (1.0L / pocet + (b.X - mx) * (b.X - mx) / R)
                                      : s * s / pocet;
            EXPECT_EQ(Radek(g, i, n), (std::vector<std::string>{b.cislo, Text(hodnota, dec), Text(1000 * std::sqrt(q), decOdch),
                                                                 Text(0, dec), Text(0, 3)}))
                << "row " << i;
        }
    }
    // a posteriori: the selector drops to its a-priori twin, and with no scatter sigma0 is ~0
    n.okno.vyrovnaneSouradniceTransformace = 6;
    TForm32 z(*jadro);
    EXPECT_EQ(z.Osa(), 3);
    EXPECT_EQ(n.okno.vyrovnaneSouradniceTransformace, 3);
    EXPECT_EQ(Radek(z, 0, n)[2], Text(0, decOdch));
}

TEST_F(TransformaceOkna, ARejectedCoordinateIsListedAndFlaggedAndTheRestCarryTheExactKey)
{
    const real hruba = 0.25L;
    Vystup(hruba);
    Tprepinac& p = jadro->nastaveni->prepinac;
    p.vylucovatX = p.vylucovatY = p.vylucovatZ = true;
    ASSERT_TRUE(TransformaceSVyrovnanim1(*jadro));
    const Tnastaveni& n = *jadro->nastaveni;
    const int dec = n.presnost.souradnice.hodnota;
    const int pocet = static_cast<int>(vystup.size());

    jadro->nastaveni->okno.odlehleHodnotyTransformace = 1;
    TForm30 x(*jadro);
    EXPECT_EQ(x.Label_stav->text().toStdString(), " 1 / " + std::to_string(pocet));
    const TdruhSeznamu& d = x.mrizka->Druh();
    for (int r = 0; r < pocet; ++r) EXPECT_EQ(d.chybny(r), r == 2) << r;
    const std::vector<std::string> odlehly = Radek(x, 2, n);
    EXPECT_EQ(odlehly[0], vystup[2].cislo);
    EXPECT_EQ(odlehly[1], Text(vystup[2].X, dec));
    // the residual of the rejected coordinate is the planted error, against the fit of the rest
    EXPECT_NEAR(std::stold(odlehly[2]), -hruba, 0.01L);
    jadro->nastaveni->okno.odlehleHodnotyTransformace = 3;
    TForm30 z(*jadro);
    EXPECT_EQ(z.Label_stav->text().toStdString(), " 0 / " + std::to_string(pocet));

    // the window of the whole result: the key from the five clean points is the true one
    TForm29 w(*jadro);
    OveritBody(w);
    std::vector<std::string> otevrena;
    w.otevrit = [&](QWidget* o) {
        otevrena.push_back(o->metaObject()->className());
        if (auto* s = qobject_cast<TbodyVysledkuOkno*>(o)) otevrena.push_back(s->Label_stav->text().toStdString());
    };
    w.Prikaz("Souhrn1");
    w.Prikaz("Souhrn2");
    w.Prikaz("OdlehleY1");
    w.Prikaz("AposteriorZ1");
    w.Prikaz("IdentickeBody1");
    w.Prikaz("ransformacniKlic1");
    const std::string vsech = std::to_string(pocet);
    EXPECT_EQ(otevrena, (std::vector<std::string>{"TbodyVysledkuOkno", " [1, 0, 0] / " + vsech, "TbodyVysledkuOkno",
                                                  " [" + std::to_string(pocet - 1) + ", " + vsech + ", " + vsech + "] / " + vsech,
                                                  "TForm30", "TForm32", "TForm34", "TForm33"}));
    // the summary of the residuals: the rejected coordinate has none, the others fit exactly
    jadro->nastaveni->okno.souradnice = 9;
    TbodyVysledkuOkno souhrn(*jadro);
    EXPECT_EQ(Radek(souhrn, 2, n), (std::vector<std::string>{vystup[2].cislo, "- ", Text(0, dec), Text(0, dec)}));
    EXPECT_EQ(Radek(souhrn, 0, n), (std::vector<std::string>{vystup[0].cislo, Text(0, dec), Text(0, dec), Text(0, dec)}));
    // an axis whose rejection is off has no outlier window
    p.vylucovatY = false;
    w.NastavitDostupnost();
    EXPECT_FALSE(w.Polozka("OdlehleY1")->isEnabled());
    EXPECT_TRUE(w.Polozka("OdlehleX1")->isEnabled());
    p.vylucovatY = true;
}

TEST_F(TransformaceOkna, PointAndBearingWindowTransformsOnceForOneInputAndClearsAnInvalidBearing)
{
    Vystup();
    ASSERT_TRUE(TransfrormaceBodASmernik1(*jadro));
    TForm27 w(*jadro);
    OveritBody(w);
    const Tnastaveni& n = *jadro->nastaveni;
    const TmodelTransformacePrevod& m = *jadro->modelBodASmernik;
    ASSERT_EQ(w.ComboBox_stn->count(), static_cast<int>(vystup.size()));
    EXPECT_EQ(w.ComboBox_stn->currentIndex(), m.iStnPocatek);
    EXPECT_EQ(w.ComboBox_cil->currentIndex(), m.iCilPocatek);
    const real smernik = m.transformacniKlic.smernik_vystup;
    EXPECT_EQ(w.Edit_smernik->text().toStdString(), FormatHodnoty(Tjednotka::uhel, smernik, n));

    // the bearing plus a quarter circle (in gon): the network turns about the station by it
    const Tbod stanovisko = vystup[static_cast<size_t>(m.iStnPocatek)];
    const real novy = RadianyNaUhel(n.jednotky.uhel, smernik + PI / 2);
    w.Edit_smernik->setText(QString::fromStdString(Text(novy, n.presnost.uhel.hodnota)));
    jadro->info->jeProtokolTransBodASmer = true;
    w.Button_transformovat->click();
    EXPECT_TRUE(jadro->info->jeTransformovanoBodASmernik);
    EXPECT_FALSE(jadro->info->jeProtokolTransBodASmer);
    EXPECT_EQ(w.Button_transformovat->text().toStdString(), jadro->jazyk->tlacitko.transformovat);
    EXPECT_TRUE(w.Button_transformovat->isEnabled());
    OveritBody(w, PI / 2, &stanovisko);

    // pressed again with nothing changed: no computation (the planted value stays, the report
    // flag is not touched)
    const real x0 = jadro->modelBodASmernik->souradnice.bod[0].X;
    jadro->modelBodASmernik->souradnice.bod[0].X = 12345;
    jadro->info->jeProtokolTransBodASmer = true;
    w.Button_transformovat->click();
    EXPECT_EQ(jadro->modelBodASmernik->souradnice.bod[0].X, 12345);
    EXPECT_TRUE(jadro->info->jeProtokolTransBodASmer);
    jadro->modelBodASmernik->souradnice.bod[0].X = x0;

    // an invalid bearing clears the field and leaves the result not transformed
    for (const char* spatny : {"abc", "1e40", ""}) {
        SCOPED_TRACE(spatny);
        w.Edit_smernik->setText(spatny);
        jadro->info->jeTransformovanoBodASmernik = true;
        w.Button_transformovat->click();
        EXPECT_TRUE(w.Edit_smernik->text().isEmpty());
        EXPECT_FALSE(jadro->info->jeTransformovanoBodASmernik);
        EXPECT_FALSE(jadro->info->jeProtokolTransBodASmer);
        EXPECT_FALSE(w.Polozka("Protokol1")->isEnabled());
    }

    // a target equal to the station gives no bearing: field and button disabled
    w.ComboBox_cil->setCurrentIndex(w.ComboBox_stn->currentIndex());
    w.ZmenaBodu();
    EXPECT_TRUE(w.Edit_smernik->text().isEmpty());
    EXPECT_FALSE(w.Edit_smernik->isEnabled());
    EXPECT_FALSE(w.Button_transformovat->isEnabled());
    // another target: the bearing between the two points in the output system
    const int cil = (w.ComboBox_stn->currentIndex() + 3) % w.ComboBox_stn->count();
    w.ComboBox_cil->setCurrentIndex(cil);
    w.ZmenaBodu();
    const Tbod& t = vystup[static_cast<size_t>(cil)];
    const Tbod& s = vystup[static_cast<size_t>(w.ComboBox_stn->currentIndex())];
    EXPECT_EQ(w.Edit_smernik->text().toStdString(), FormatHodnoty(Tjednotka::uhel, SmernikBodu(s, t), n));
    EXPECT_TRUE(w.Button_transformovat->isEnabled());
    w.Button_transformovat->click();
    EXPECT_TRUE(jadro->info->jeTransformovanoBodASmernik);
    // the original station and target again give the key transform
    w.ComboBox_cil->setCurrentIndex(m.iCilPocatek);
    w.ZmenaBodu();
    w.Button_transformovat->click();
    OveritBody(w);
}

TEST_F(TransformaceOkna, EllipsoidAndDeviationWindowsListTheTransformedPointsOfTheirResult)
{
    Vystup();
    ASSERT_TRUE(TransformaceSVyrovnanim1(*jadro));
    ASSERT_TRUE(TransfrormaceBodASmernik1(*jadro));
    const Tnastaveni& n = *jadro->nastaveni;
    const Tmodel2& m = *jadro->model;
    const int urcovanych = m.pocetSouradnicUrcovanych / 3;

    // The semi-axes do not change with a rotation about the vertical and their bearings turn
    // with it: by the key's rotation in the result with adjustment, and by a further quarter
    // circle after the point-and-bearing window turned its result.
    TForm27 bs(*jadro);
    const real smernik = jadro->modelBodASmernik->transformacniKlic.smernik_vystup;
    bs.Edit_smernik->setText(QString::fromStdString(
        Text(RadianyNaUhel(n.jednotky.uhel, smernik + PI / 2), n.presnost.uhel.hodnota)));
    bs.Button_transformovat->click();
    ASSERT_TRUE(jadro->info->jeTransformovanoBodASmernik);
    TForm29 sv(*jadro);
    struct Tpripad {
        TvysledkyOkno* okno;
        const char* polozka;
        real otoceni;
        real sigma0;
    };
    for (const Tpripad& c : {Tpripad{&sv, "ElipsoidAprior1", klic.w, m.odchylkaJednotkovaAprior},
                             Tpripad{&sv, "ElipsoidAposterior1", klic.w, m.odchylkaJednotkovaAposterior},
                             Tpripad{&bs, "ElipsoidAprior1", klic.w + PI / 2, m.odchylkaJednotkovaAprior}}) {
        SCOPED_TRACE(std::string(c.okno->metaObject()->className()) + " " + c.polozka);
        int otevreno = 0;
        c.okno->otevrit = [&](QWidget* o) {
            auto* e = qobject_cast<TForm24*>(o);
            ASSERT_NE(e, nullptr);
            ++otevreno;
            EXPECT_EQ(e->Label_stav->text().toStdString(), " " + std::to_string(urcovanych));
            ASSERT_EQ(e->mrizka->Druh().pocet(), 3 * urcovanych);
            for (int i : {0, urcovanych - 1}) {
                const Telipsoid& puvodni = m.souradnice.bod[static_cast<size_t>(i)].elipsoid;
                EXPECT_EQ(Radek(*e, 3 * i, n)[0], m.souradnice.bod[static_cast<size_t>(i)].cislo);
                EXPECT_EQ(Radek(*e, 3 * i, n)[1], FormatHodnoty(Tjednotka::odchylkaDelky, c.sigma0 * puvodni.a_delka, n));
                if (std::fabs(std::sin(puvodni.a_zenit)) < 0.1L) continue;   // a near-vertical axis has no firm bearing
                real shown = 0;
                ASSERT_TRUE(PrecistCislo(Radek(*e, 3 * i, n)[2], shown));
                const real a = UhelNaRadiany(n.jednotky.uhel, shown);
                EXPECT_LT(RozdilOs(a, puvodni.a_smernik + c.otoceni), 1e-4L);
            }
        };
        c.okno->Prikaz(c.polozka);
        EXPECT_EQ(otevreno, 1);
    }

    // the weight-coefficient matrix of the result with adjustment: its first element is the
    // network's X variance turned by the key, c^2 qxx - 2 c s qxy + s^2 qyy
    sv.otevrit = [&](QWidget* o) {
        auto* t = qobject_cast<TForm36*>(o);
        ASSERT_NE(t, nullptr);
        const int k = 3 * urcovanych;
        EXPECT_EQ(t->Label_stav->text().toStdString(), " " + std::to_string(k) + " × " + std::to_string(k));
        EXPECT_EQ(t->windowTitle().toStdString(), jadro->jazyk->nadpis.kovariancniMaticeTransSour);
        real q00, q10, q11;
        ASSERT_TRUE(m.Kofaktor(0, 0, q00) && m.Kofaktor(1, 0, q10) && m.Kofaktor(1, 1, q11));
        const real c = std::cos(klic.w), sn = std::sin(klic.w);
        const real qxx = c * c * q00 - 2 * c * sn * q10 + sn * sn * q11;
        const std::string text = t->Memo1->toPlainText().toStdString();
        const real prvni = std::stold(text.substr(0, text.find(' ')));
        EXPECT_NEAR(prvni, qxx, 1e-9L * std::fabs(qxx));
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), k);
    };
    sv.Prikaz("KovariancniMatice1");

    // the deviations of the transformed coordinates: Z keeps the network's deviation
    sv.otevrit = [&](QWidget* o) {
        auto* b = qobject_cast<TbodyVysledkuOkno*>(o);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Label_stav->text().toStdString(), " " + std::to_string(urcovanych));
        const Tbod& p = m.souradnice.bod[1];
        EXPECT_EQ(Radek(*b, 1, n)[0], p.cislo);
        EXPECT_EQ(Radek(*b, 1, n)[3], FormatHodnoty(Tjednotka::odchylkaSouradnice, m.odchylkaJednotkovaAposterior * p.sig_Z, n));
    };
    sv.Prikaz("OdchylkyAposterior1");
}

TEST_F(TransformaceOkna, TheDrawingOfAResultShowsItsTransformedPointsAndFollowsANewComputation)
{
    Vystup();
    ASSERT_TRUE(TransformaceSVyrovnanim1(*jadro));
    ASSERT_TRUE(TransfrormaceBodASmernik1(*jadro));
    PripojitPrikazyVysledku();
    Tnastaveni& n = *jadro->nastaveni;
    QWidget hlavni;
    // the drawn first coordinate of point `i` as X
    auto nakresleneX = [&](int i) {
        const TgrafikaBod& g = jadro->grafikaData->body[static_cast<size_t>(i)];
        return n.jednotky.souradnicovySystem ? g.X : g.Y;
    };
    const int i = 4;
    {
        TForm29 w(*jadro, &hlavni);
        w.Prikaz("Zobrazit1");
        EXPECT_EQ(n.okno.grafika, 3);
        EXPECT_EQ(nakresleneX(i), jadro->modelPrevod->souradnice.bod[i].X);
        // the key estimated from exact identical points: the true one but for rounding
        EXPECT_NEAR(static_cast<double>(nakresleneX(i)),
                    static_cast<double>(Transformovat(jadro->model->souradnice.bod[i], klic).X), 1e-7);
    }
    TForm27 b(*jadro, &hlavni);
    b.Prikaz("Zobrazit1");
    EXPECT_EQ(n.okno.grafika, 2);
    auto* kresba = hlavni.findChild<TForm44*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(kresba, nullptr);
    EXPECT_TRUE(kresba->isVisible());
    const real pred = nakresleneX(i);
    EXPECT_EQ(pred, jadro->modelBodASmernik->souradnice.bod[i].X);
    // a new computation redraws the visible drawing with the new coordinates
    const real smernik = jadro->modelBodASmernik->transformacniKlic.smernik_vystup;
    b.Edit_smernik->setText(QString::fromStdString(Text(RadianyNaUhel(n.jednotky.uhel, smernik + 1), n.presnost.uhel.hodnota)));
    b.Button_transformovat->click();
    EXPECT_EQ(nakresleneX(i), jadro->modelBodASmernik->souradnice.bod[i].X);
    EXPECT_GT(std::fabs(nakresleneX(i) - pred), 1);
    // the results window ends (Esc): its drawing closes with it
    b.reject();
    EXPECT_FALSE(kresba->isVisible());
}

TEST_F(TransformaceOkna, ReportAndEpochOfEachResultComeFromItsWindow)
{
    Vystup();
    ASSERT_TRUE(TransformaceSVyrovnanim1(*jadro));
    ASSERT_TRUE(TransfrormaceBodASmernik1(*jadro));
    // the point-and-bearing result turned away from the other, so that the two differ
    const TmodelTransformacePrevod& b = *jadro->modelBodASmernik;
    ASSERT_TRUE(TransformaceBodASmernikZnovu(*jadro, b.iStnPocatek, b.iCilPocatek, b.transformacniKlic.smernik_vystup + 1));
    // (the station stays where it is: the point compared is the last one)
    const size_t i = b.souradnice.bod.size() - 1;
    ASSERT_GT(std::fabs(b.souradnice.bod[i].X - jadro->modelPrevod->souradnice.bod[i].X), 1);
    TForm29 sv(*jadro);
    TForm27 bs(*jadro);
    const std::string slozka = testing::TempDir();
    int cislo = 0;
    for (TvysledkyOkno* w : {static_cast<TvysledkyOkno*>(&sv), static_cast<TvysledkyOkno*>(&bs)}) {
        const bool sVyrovnanim = w == &sv;
        SCOPED_TRACE(sVyrovnanim ? "with adjustment" : "point and bearing");
        const int pred = sluzby->otevrenoProtokolu;
        w->Prikaz("Protokol1");
        EXPECT_EQ(sluzby->otevrenoProtokolu, pred + 1);
        EXPECT_EQ(jadro->nastaveni->okno.protokol, sVyrovnanim ? 2 : 3);
        EXPECT_TRUE(sVyrovnanim ? jadro->info->jeProtokolTransSVyr : jadro->info->jeProtokolTransBodASmer);
        // the epoch holds the transformed coordinates of this result
        const std::string cesta = slozka + "/kartavo_okna_etapa_" + std::to_string(++cislo) + ".epc";
        sluzby->souboryUlozit = {cesta};
        w->Prikaz("UlozitJako1");
        std::vector<std::string> radky;
        std::string chyba;
        ASSERT_TRUE(NacistTextovySoubor(cesta, radky, chyba)) << chyba;
        const Tbod& posledni = (sVyrovnanim ? *jadro->modelPrevod : *jadro->modelBodASmernik).souradnice.bod[i];
        const auto z2 = std::find(radky.begin(), radky.end(), "<2>");
        ASSERT_GT(radky.end() - z2, static_cast<long>(i + 1));
        // the point's row: number, X, Y, ... separated by tabs
        std::istringstream radek(*(z2 + 1 + static_cast<long>(i)));
        std::string cislo, x;
        std::getline(radek, cislo, '\t');
        std::getline(radek, x, '\t');
        EXPECT_EQ(cislo, posledni.cislo);
        EXPECT_NEAR(std::stold(x), posledni.X, 1e-6L);
        std::remove(cesta.c_str());
    }
}

TEST_F(TransformaceOkna, AMatrixTooLargeToShowIsRefusedWithoutBuildingItsText)
{
    Vystup();
    ASSERT_TRUE(TransformaceSVyrovnanim1(*jadro));
    TmodelTransformacePrevod& p = *jadro->modelPrevod;
    jadro->nastaveni->okno.kovariancniMatice = 3;
    // a result of 3,000 determined points: 9,000 x 9,000 numbers (its counts are all the
    // window reads before it decides)
    const int32_t urcovanych = p.pocetBoduUrcovanych;
    p.pocetBoduUrcovanych = 3000;
    p.kovariancniMaticeStr.clear();
    const int potvrzeni = sluzby->Pocet("potvrzeni");
    TForm36 w(*jadro);
    p.pocetBoduUrcovanych = urcovanych;
    EXPECT_FALSE(w.Zobrazeno());
    EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(p.kovariancniMaticeStr.empty());
    EXPECT_EQ(sluzby->Pocet("potvrzeni"), potvrzeni);
    EXPECT_EQ(sluzby->Posledni().druh, "informace");
    EXPECT_NE(sluzby->Posledni().text.find("9000"), std::string::npos);
}
