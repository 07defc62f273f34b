// Whole jobs through the windows, as a user does them with keys and clicks (QTest, offscreen),
// with the language switched at each step:
//   (a) raw files and fixed points, check, analysis, adjustment, results, drawing: zoom, pan and
//       save PNG and DXF while the results window stays open;
//   (b) edit a record, delete one, undo both, adjust again: the results follow;
//   (c) another weight function and outlier level, adjust again: the results differ;
//   (d) raw files, identical points typed in, both transformations and their reports;
//   (e) save, close, reopen: the same results.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Model2.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "graphics/GrafikaData.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "report/Protokol.h"
#include "shell/Jadro.h"
#include "shell/Zpet.h"
#include "support/SkriptovaneSluzby.h"
#include "transform/TransformacePrevod.h"
#include "ui/GrafikaOkno.h"
#include "ui/JednoSuroveMereniOkno.h"
#include "ui/NastaveniOkna.h"
#include "ui/SurovaDataOkno.h"
#include "ui/TransformaceOkna.h"
#include "ui/VstupniOkna.h"
#include "ui/VyrovnaniMainOkno.h"

namespace fs = std::filesystem;

namespace {

std::string Ukazka(const std::string& sit, const std::string& soubor)
{
    return (fs::path(KARTAVO_TEST_DATA) / ".." / ".." / "examples" / sit / soubor).string();
}

std::string Obsah(const std::string& cesta)
{
    std::ifstream f(cesta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

struct Cesta : ::testing::Test {
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    std::unique_ptr<TForm2> okno;
    fs::path slozka;
    int jazyk = 0;

    void SetUp() override
    {
        PripojitPrikazyVysledku();
        okno = std::make_unique<TForm2>(jadro);
        okno->show();
        Aktivovat(okno.get());
        slozka = fs::temp_directory_path() /
                 ("kartavo_cesty_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(slozka);
        fs::create_directories(slozka);
    }

    void TearDown() override
    {
        okno->ZavritVysledky();
        okno.reset();
        PrikazyVysledku() = TprikazyVysledku{};
        fs::remove_all(slozka);
    }

    std::string Docasny(const std::string& jmeno) const { return (slozka / jmeno).string(); }

    static void Aktivovat(QWidget* w)
    {
        w->raise();
        w->activateWindow();
        QApplication::processEvents();
        (void)QTest::qWaitForWindowActive(w, 1000);
    }

    // A key typed in a window (its shortcuts included).
    static void Klavesa(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        Aktivovat(w);
        QWidget* cil = QApplication::focusWidget() && QApplication::focusWidget()->window() == w->window()
                           ? QApplication::focusWidget()
                           : w;
        QTest::keyClick(cil, k, m);
    }

    // A click on a menu item of the main window.
    void Menu(const std::string& polozka)
    {
        okno->NastavitDostupnost();
        QAction* a = okno->Polozka(polozka);
        ASSERT_NE(a, nullptr) << polozka;
        ASSERT_TRUE(a->isEnabled()) << polozka << ": " << a->toolTip().toStdString();
        a->trigger();
    }

    // What to do in the modal window the next command opens.
    static void VModalnim(std::function<void(QWidget*)> f)
    {
        // waits for the modal window that opens after this call (at most five seconds)
        QWidget* pred = QApplication::activeModalWidget();
        auto* t = new QTimer;
        t->setInterval(10);
        auto pokusu = std::make_shared<int>(0);
        QObject::connect(t, &QTimer::timeout, [t, f, pred, pokusu] {
            QWidget* w = QApplication::activeModalWidget();
            const bool nove = w && w != pred && w->isVisible();
            if (!nove && ++*pokusu < 500) return;
            t->stop();
            t->deleteLater();
            if (nove) f(w);
            else ADD_FAILURE() << "no modal window opened";
        });
        t->start();
    }

    // A click on row r (column 1) of a grid.
    static void Radek(TmrizkaTabulky* g, int r)
    {
        const QRect bunka = g->visualRect(g->model()->index(r, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, bunka.center());
    }

    // Text typed into a field in place of what it holds.
    static void Napsat(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    // The other language, through its menu item; the captions of the open windows follow.
    void Prepnout()
    {
        jazyk = 1 - jazyk;
        Menu(jazyk == 1 ? "Anglicitina1" : "Cestina1");
        EXPECT_EQ(okno->Polozka("Hlavni1")->text().remove('&').toStdString(), jazyk == 1 ? "Main" : "Hlavní");
        const Tjazyk& j = *jadro.jazyk;
        if (TForm13* v = okno->Vysledky())
            EXPECT_EQ(v->windowTitle().toStdString(), j.tlacitko.vyrovaniSite + " - " + j.nadpis.vyrovnaneSouradniceBodu);
        if (auto* g = okno->findChild<TForm44*>(); g && g->isVisible())
            EXPECT_EQ(g->windowTitle().toStdString().rfind(j.tlacitko.kresba, 0), 0u);
    }

    // Raw observations and fixed points of a sample through their windows.
    void SurovaAFixni(const std::string& sit)
    {
        jadro.nastaveni->souborVstup.typSuroveMereni = 0;
        sluzby.souboryOtevrit = {{Ukazka(sit, sit + ".mtx")}};
        Menu("Pridat1");
        ASSERT_GT(jadro.mereniSurova->PocetPlnychZaznamu(), 10);
        Prepnout();
        // the fixed points: the point window adds their file and closes with Esc
        VModalnim([this, sit](QWidget* w) {
            auto* body = qobject_cast<TForm25*>(w);
            ASSERT_NE(body, nullptr);
            sluzby.souboryOtevrit = {{Ukazka(sit, sit + "_fixni.txt")}};
            body->Polozka("Pridat1")->trigger();
            QTest::keyClick(body->mrizka, Qt::Key_Escape);
        });
        Menu("FixniBody1");
        ASSERT_GE(jadro.souradniceFixniVstup->PocetPlnychBodu(), 2);
        Prepnout();
    }

    // Analysis and adjustment from the menu; the results window opens beside the main window.
    TForm13* Vyrovnat()
    {
        // the analysis when the data changed since the last one
        if (!jadro.info->jeAnalyzaSurovaMereni) Menu("AnalyzaSuroveMereni1");
        EXPECT_TRUE(jadro.info->jeAnalyzaSurovaMereni) << sluzby.Posledni().text;
        Menu("VyrovnaniSite1");
        EXPECT_TRUE(jadro.info->jeVyrovnanaSit) << sluzby.Posledni().text;
        TForm13* v = okno->Vysledky();
        EXPECT_NE(v, nullptr);
        if (!v) return nullptr;
        EXPECT_TRUE(v->isVisible());
        EXPECT_FALSE(v->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        return v;
    }

    std::vector<Tbod> Body() const
    {
        std::vector<Tbod> b;
        for (const Tbod& x : jadro.model->souradnice.bod)
            if (x.JePlny) b.push_back(x);
        return b;
    }
};

void StejneBody(const std::vector<Tbod>& a, const std::vector<Tbod>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].cislo, b[i].cislo);
        EXPECT_NEAR(static_cast<double>(a[i].X), static_cast<double>(b[i].X), 1e-9) << a[i].cislo;
        EXPECT_NEAR(static_cast<double>(a[i].Y), static_cast<double>(b[i].Y), 1e-9) << a[i].cislo;
        EXPECT_NEAR(static_cast<double>(a[i].Z), static_cast<double>(b[i].Z), 1e-9) << a[i].cislo;
    }
}

double Vzdalenost(const TpixelBod& a, const TpixelBod& b)
{
    return std::hypot(static_cast<double>(a.first - b.first), static_cast<double>(a.second - b.second));
}

} // namespace

// (a) The drawing works beside the open results window: zoom with its button and the wheel,
// pan by dragging, save the view as PNG and the drawing as DXF.
TEST_F(Cesta, RawFilesToTheDrawingBesideTheResults)
{
    SurovaAFixni("site");
    // check: with the error summary on, nothing is flagged and "find incorrect" says why it waits
    if (!okno->Polozka("PrehledChyb1")->isChecked()) Menu("PrehledChyb1");
    ASSERT_TRUE(jadro.nastaveni->prepinac.prehledChyb);
    EXPECT_TRUE(okno->Label_chyby->text().isEmpty()) << okno->Label_chyby->text().toStdString();
    okno->NastavitDostupnost();
    EXPECT_FALSE(okno->Polozka("HledatChybu1")->isEnabled());
    EXPECT_EQ(okno->Polozka("HledatChybu1")->toolTip().toStdString(), jadro.jazyk->plocha.zadnyChybny);
    Prepnout();
    TForm13* v = Vyrovnat();
    ASSERT_NE(v, nullptr);
    Prepnout();
    v->Prikaz("Zobrazit1");
    auto* g = okno->findChild<TForm44*>();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->isVisible());
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);   // nothing holds the drawing
    Prepnout();

    TContainer& k = *g->Kontejner();
    const auto a0 = k.CalcPixCoords(0), b0 = k.CalcPixCoords(1);
    QTest::mouseClick(g->BitBtn3, Qt::LeftButton);   // "+"
    const auto a1 = k.CalcPixCoords(0), b1 = k.CalcPixCoords(1);
    EXPECT_GT(Vzdalenost(a1, b1), Vzdalenost(a0, b0) * 1.02);
    // the wheel turned forward zooms in once more
    const QPointF stred(g->Image1->width() / 2.0, g->Image1->height() / 2.0);
    QWheelEvent kolo(stred, g->Image1->mapToGlobal(stred), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QApplication::sendEvent(g->Image1, &kolo);
    EXPECT_TRUE(kolo.isAccepted());
    const auto a2 = k.CalcPixCoords(0), b2 = k.CalcPixCoords(1);
    EXPECT_GT(Vzdalenost(a2, b2), Vzdalenost(a1, b1) * 1.02);
    // dragging with the left button moves the picture with the mouse
    QTest::mousePress(g->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(g->Image1, QPoint(140, 130));
    QTest::mouseRelease(g->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(140, 130));
    const auto a3 = k.CalcPixCoords(0);
    EXPECT_NEAR(static_cast<double>(a3.first - a2.first), 40, 1e-6);
    EXPECT_NEAR(static_cast<double>(a3.second - a2.second), 30, 1e-6);
    Prepnout();

    // saved as a picture of the view and as a DXF drawing, the results window still open
    sluzby.souboryUlozit = {Docasny("kresba")};
    sluzby.filtry = {0};
    QTest::mouseClick(g->BitBtn12, Qt::LeftButton);
    const std::string png = Docasny("kresba.png");
    ASSERT_TRUE(fs::exists(png));
    QImage obraz(QString::fromStdString(png));
    EXPECT_EQ(obraz.size(), g->Bitmapa().size());
    Prepnout();
    sluzby.souboryUlozit = {Docasny("kresba")};
    sluzby.filtry = {3};
    QTest::mouseClick(g->BitBtn12, Qt::LeftButton);
    const std::string dxf = Obsah(Docasny("kresba.dxf"));
    EXPECT_NE(dxf.find("SECTION"), std::string::npos);
    EXPECT_NE(dxf.find(jadro.model->souradnice.bod[0].cislo), std::string::npos);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(sluzby.Pocet("oznameni"), 0) << sluzby.Posledni("oznameni").text;
    Prepnout();
}

// (b) An edit and a deletion change the result; undoing both brings back the data and, after a
// new adjustment, the results of the start.
TEST_F(Cesta, EditDeleteUndoAndAdjustAgain)
{
    sluzby.souboryOtevrit = {{Ukazka("site", "site.kpj")}};
    Klavesa(okno.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(jadro.info->souborProjekt.nacteni);
    Prepnout();
    ASSERT_NE(Vyrovnat(), nullptr);
    const std::vector<Tbod> puvodni = Body();
    const Tmereni surova = *jadro.mereniSurova;
    Prepnout();

    // the distance of the third record a little longer, typed in its editor
    Radek(okno->StringGrid1, 2);
    ASSERT_EQ(okno->Vyber().PocetVybranych(), 1);
    VModalnim([](QWidget* w) {
        auto* e = qobject_cast<TForm5*>(w);
        ASSERT_NE(e, nullptr);
        const double d = e->hodnoty[7]->text().toDouble();
        Napsat(e->hodnoty[7], QString::number(d + 0.003, 'f', 4));
        QTest::keyClick(e->hodnoty[7], Qt::Key_Return);
        QTest::keyClick(e, Qt::Key_Escape);
    });
    Klavesa(okno.get(), Qt::Key_B, Qt::ControlModifier);
    // three millimetres, within the limits of the checks (the grid shows four decimals)
    EXPECT_NEAR(static_cast<double>(jadro.mereniSurova->zaznam[2].delka - surova.zaznam[2].delka), 0.003, 1e-4);
    Prepnout();
    // the edit alone moves the adjusted points
    ASSERT_NE(Vyrovnat(), nullptr);
    const std::vector<Tbod> zmenene = Body();
    ASSERT_EQ(zmenene.size(), puvodni.size());
    double rozdil = 0;
    for (size_t i = 0; i < puvodni.size(); ++i)
        rozdil = std::max({rozdil, std::fabs(static_cast<double>(zmenene[i].X - puvodni[i].X)),
                           std::fabs(static_cast<double>(zmenene[i].Y - puvodni[i].Y))});
    EXPECT_GT(rozdil, 1e-6);
    Prepnout();

    // one face reading deleted breaks its set: the analysis waits and says why
    Radek(okno->StringGrid1, 6);
    sluzby.odpovedi = {true};
    Klavesa(okno.get(), Qt::Key_Delete);
    EXPECT_EQ(jadro.mereniSurova->PocetPlnychZaznamu(), surova.PocetPlnychZaznamu() - 1);
    okno->NastavitDostupnost();
    QAction* analyza = okno->Polozka("AnalyzaSuroveMereni1");
    EXPECT_FALSE(analyza->isEnabled());
    EXPECT_NE(analyza->toolTip().indexOf("F2"), -1) << analyza->toolTip().toStdString();
    EXPECT_EQ(analyza->statusTip(), analyza->toolTip());
    Prepnout();

    // both taken back with Ctrl+Z
    Klavesa(okno.get(), Qt::Key_Z, Qt::ControlModifier);
    Klavesa(okno.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(jadro.zpet->LzeZpet());
    ASSERT_EQ(jadro.mereniSurova->PocetPlnychZaznamu(), surova.PocetPlnychZaznamu());
    for (int i = 0; i < surova.Pocet(); ++i) {
        if (!surova.zaznam[i].JePlny()) continue;
        EXPECT_EQ(jadro.mereniSurova->zaznam[i].cislo_cil, surova.zaznam[i].cislo_cil) << i;
        EXPECT_EQ(jadro.mereniSurova->zaznam[i].delka, surova.zaznam[i].delka) << i;
    }
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
    Prepnout();
    TForm13* v = Vyrovnat();
    ASSERT_NE(v, nullptr);
    StejneBody(Body(), puvodni);
    // the open results window shows them
    const auto& sloupce = v->mrizka->Druh().sloupce;
    EXPECT_EQ(sloupce[0].text(0, *jadro.nastaveni), puvodni[0].cislo);
}

// (c) The weight function and the outlier level chosen in the adjustment settings change the
// result of the network with gross errors.
TEST_F(Cesta, OtherWeightFunctionAndOutlierLevel)
{
    sluzby.souboryOtevrit = {{Ukazka("gross", "gross.kpj")}};
    Klavesa(okno.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(jadro.info->souborProjekt.nacteni);
    Prepnout();
    ASSERT_NE(Vyrovnat(), nullptr);
    const std::vector<Tbod> pred = Body();
    const real sigmaPred = jadro.model->odchylkaJednotkovaAposterior;
    const int metodaPred = jadro.nastaveni->vyrovnani.typOdhadu;
    Prepnout();

    VModalnim([](QWidget* w) {
        auto* d = qobject_cast<TForm15*>(w);
        ASSERT_NE(d, nullptr);
        auto* metoda = qobject_cast<QComboBox*>(d->Pole("vyrovnani.typOdhadu"));
        ASSERT_NE(metoda, nullptr);
        metoda->setFocus();
        for (int i = 0; i < 5; ++i) QTest::keyClick(metoda, Qt::Key_Down);
        auto* hladina = qobject_cast<QLineEdit*>(d->Pole("vyrovnani.rozikoOdlehlost"));
        ASSERT_NE(hladina, nullptr);
        Napsat(hladina, "0.3");
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    });
    Menu("VyrovnaniSite2");
    EXPECT_EQ(jadro.nastaveni->vyrovnani.typOdhadu, metodaPred + 5);
    EXPECT_NEAR(static_cast<double>(jadro.nastaveni->vyrovnani.rozikoOdlehlost), 0.3, 1e-12);
    EXPECT_FALSE(jadro.info->jeVyrovnanaSit);
    Prepnout();

    ASSERT_NE(Vyrovnat(), nullptr);
    const std::vector<Tbod> po = Body();
    ASSERT_EQ(po.size(), pred.size());
    double rozdil = 0;
    for (size_t i = 0; i < po.size(); ++i)
        rozdil = std::max({rozdil, std::fabs(static_cast<double>(po[i].X - pred[i].X)),
                           std::fabs(static_cast<double>(po[i].Y - pred[i].Y))});
    EXPECT_TRUE(rozdil > 1e-7 || std::fabs(static_cast<double>(jadro.model->odchylkaJednotkovaAposterior - sigmaPred)) > 1e-9);
}

// (d) A raw-file job reaches both transformations: the identical points are typed in the point
// window the results window opens before any analysis of the transformation.
TEST_F(Cesta, RawFilesToBothTransformationsWithTypedIdenticalPoints)
{
    SurovaAFixni("site");
    TForm13* v = Vyrovnat();
    ASSERT_NE(v, nullptr);
    Prepnout();
    ASSERT_FALSE(jadro.info->jeAnalyzaTransformace);

    // four points of the output system typed in the editor of the point window
    std::vector<std::vector<std::string>> vystup;
    {
        std::istringstream in(Obsah(Ukazka("site", "site_vystup.txt")));
        std::string radek;
        while (std::getline(in, radek) && vystup.size() < 4) {
            std::istringstream r(radek);
            std::vector<std::string> pole(4);
            if (r >> pole[0] >> pole[1] >> pole[2] >> pole[3]) vystup.push_back(pole);
        }
    }
    ASSERT_EQ(vystup.size(), 4u);
    v->NastavitDostupnost();
    ASSERT_TRUE(v->Polozka("VystupniSystem1")->isEnabled()) << v->Polozka("VystupniSystem1")->toolTip().toStdString();
    VModalnim([&vystup](QWidget* w) {
        auto* body = qobject_cast<TForm25*>(w);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->BodyVstup(), 2);
        VModalnim([&vystup](QWidget* e) {
            auto* editor = qobject_cast<TForm26*>(e);
            ASSERT_NE(editor, nullptr);
            for (const auto& b : vystup) {
                for (size_t i = 0; i < 4; ++i) Napsat(editor->hodnoty[i], QString::fromStdString(b[i]));
                QTest::keyClick(editor->hodnoty[3], Qt::Key_Return);
            }
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        Klavesa(body, Qt::Key_Insert);
        EXPECT_EQ(body->Body().PocetPlnychBodu(), 4);
        QTest::keyClick(body->mrizka, Qt::Key_Escape);
    });
    v->Prikaz("VystupniSystem1");
    ASSERT_EQ(jadro.souradniceTransformaceVstup->PocetPlnychBodu(), 4);
    Prepnout();

    v->Prikaz("AnalyzaSouradnice1");
    ASSERT_TRUE(jadro.info->jeAnalyzaTransformace) << sluzby.Posledni().text;
    Prepnout();
    v->Prikaz("TransformaceSVyrovnanim1");
    auto* tsv = v->findChild<TForm29*>();
    ASSERT_NE(tsv, nullptr);
    EXPECT_TRUE(tsv->isVisible());
    // the identical points land on their given coordinates (the network agrees to millimetres)
    for (const auto& b : vystup)
        for (const Tbod& t : jadro.modelPrevod->souradnice.bod)
            if (t.JePlny && t.cislo == b[0]) {
                EXPECT_NEAR(static_cast<double>(t.X), std::stod(b[1]), 0.05) << b[0];
                EXPECT_NEAR(static_cast<double>(t.Y), std::stod(b[2]), 0.05) << b[0];
            }
    const int protokolu = sluzby.otevrenoProtokolu;
    tsv->Prikaz("Protokol1");
    EXPECT_EQ(sluzby.otevrenoProtokolu, protokolu + 1);
    EXPECT_FALSE(jadro.protokolTransSVyr->text.empty());
    Prepnout();
    v->Prikaz("TransfrormaceBodASmernik1");
    auto* bas = v->findChild<TForm27*>();
    ASSERT_NE(bas, nullptr);
    EXPECT_TRUE(bas->isVisible());
    EXPECT_TRUE(tsv->isVisible());   // both results side by side
    bas->Prikaz("Protokol1");
    EXPECT_EQ(sluzby.otevrenoProtokolu, protokolu + 2);
    EXPECT_FALSE(jadro.protokolTransBodASmer->text.empty());
    std::string text;
    for (const auto& r : jadro.protokolTransBodASmer->text) text += r + "\n";
    EXPECT_NE(text.find(vystup[0][0]), std::string::npos);
    Prepnout();
}

// (e) A project saved, closed and opened again gives the same results.
TEST_F(Cesta, SaveCloseReopenGivesTheSameResults)
{
    SurovaAFixni("site");
    ASSERT_NE(Vyrovnat(), nullptr);
    const std::vector<Tbod> puvodni = Body();
    Prepnout();

    // Ctrl+S with no project file yet asks for the name
    sluzby.souboryUlozit = {Docasny("prace")};
    Klavesa(okno.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(fs::exists(Docasny("prace.kpj")));
    EXPECT_EQ(jadro.info->souborProjekt.jmeno, "prace.kpj");
    Prepnout();

    // closing a saved project asks nothing; the results go with it
    Klavesa(okno.get(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(sluzby.Pocet("zmeny"), 0);
    EXPECT_EQ(jadro.mereniSurova->PocetPlnychZaznamu(), 0);
    EXPECT_EQ(okno->Vysledky(), nullptr);
    Prepnout();

    sluzby.souboryOtevrit = {{Docasny("prace.kpj")}};
    Klavesa(okno.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(jadro.info->souborProjekt.nacteni);
    Prepnout();
    ASSERT_NE(Vyrovnat(), nullptr);
    StejneBody(Body(), puvodni);
    // nothing changed since the open: leaving asks nothing
    EXPECT_TRUE(okno->close());
    EXPECT_EQ(sluzby.Pocet("zmeny"), 0);
}
