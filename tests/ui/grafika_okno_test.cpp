// The graphics window offscreen: every control changes its paint setting and the picture,
// the enabling rules, zoom and pan by buttons, wheel and dragging, settings kept between
// showings, and saving the view and the drawing.
#include <QDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "graphics/DXFwriter.h"
#include "graphics/GrafikaData.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazyProjekt.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaKresba.h"
#include "ui/GrafikaOkno.h"
#include "ui/VyrovnaniMainOkno.h"
#include "ui/SurovaDataOkno.h"

namespace {

namespace fs = std::filesystem;

class GrafikaOkno : public ::testing::Test {
protected:
    void SetUp() override
    {
        jadro.Start();
        *jadro.grafikaData = SyntetickaKresba(20, 3);
        jadro.nastaveni->okno.grafika = 0;  // draw the drawing data as it is
        okno = std::make_unique<TForm44>(jadro);
        okno->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        okno->close();
        okno.reset();
    }
    const TPaintSettings& S() { return okno->Kontejner()->PaintSettings; }
    std::string Docasny(const std::string& jmeno)
    {
        const fs::path d = fs::path(testing::TempDir()) / ("kartavo_grafika_okno_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return (d / jmeno).string();
    }

    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    std::unique_ptr<TForm44> okno;
};

TEST_F(GrafikaOkno, EveryControlChangesItsSettingAndThePicture)
{
    struct Pripad {
        const char* nazev;
        std::function<void(TForm44&)> zmenit;
        std::function<bool(const TPaintSettings&)> plati;
    };
    const QColor cervena(255, 0, 0), modra(0, 0, 255);
    const Pripad pripady[] = {
        {"fixed colour", [](TForm44& w) { w.ColorBox1->setCurrentIndex(9); }, [&](auto& s) { return s.ColorF == cervena; }},
        {"adjusted colour", [](TForm44& w) { w.ColorBox2->setCurrentIndex(12); }, [&](auto& s) { return s.ColorA == modra; }},
        {"observation colour", [](TForm44& w) { w.ColorBox3->setCurrentIndex(9); }, [&](auto& s) { return s.ColorL == cervena; }},
        {"ellipse colour", [](TForm44& w) { w.ColorBox5->setCurrentIndex(9); }, [&](auto& s) { return s.ColorE == cervena; }},
        {"background", [](TForm44& w) { w.ColorBox4->setCurrentIndex(15); }, [](auto& s) { return s.ColorB == QColor(255, 255, 255); }},
        {"points", [](TForm44& w) { w.CheckBox1->setChecked(false); }, [](auto& s) { return !s.PaintBody; }},
        {"lines", [](TForm44& w) { w.CheckBox2->setChecked(false); }, [](auto& s) { return !s.PaintMere; }},
        {"descriptions", [](TForm44& w) { w.CheckBox7->setChecked(true); }, [](auto& s) { return s.PaintDesc; }},
        {"ellipses", [](TForm44& w) { w.CheckBox3->setChecked(false); }, [](auto& s) { return !s.PaintElips; }},
        {"axes", [](TForm44& w) { w.CheckBox4->setChecked(false); }, [](auto& s) { return !s.PaintAxes; }},
        {"scale bars", [](TForm44& w) { w.CheckBox5->setChecked(false); }, [](auto& s) { return !s.PaintScale; }},
        {"point pen", [](TForm44& w) { w.ComboBox3->setCurrentIndex(3); }, [](auto& s) { return s.PenWidthP == 4; }},
        {"line pen", [](TForm44& w) { w.ComboBox4->setCurrentIndex(3); }, [](auto& s) { return s.PenWidthL == 4; }},
        {"ellipse pen", [](TForm44& w) { w.ComboBox5->setCurrentIndex(3); }, [](auto& s) { return s.PenWidthE == 4; }},
        {"axis pen", [](TForm44& w) { w.ComboBox6->setCurrentIndex(3); }, [](auto& s) { return s.PenWidthA == 4; }},
        {"scale pen", [](TForm44& w) { w.ComboBox7->setCurrentIndex(3); }, [](auto& s) { return s.PenWidthS == 4; }},
        {"font", [](TForm44& w) { w.ComboBox2->setCurrentText("DejaVu Sans Mono"); },
         [](auto& s) { return s.FontName == "DejaVu Sans Mono"; }},
        {"text size", [](TForm44& w) { w.ComboBox8->setCurrentIndex(10); }, [](auto& s) { return s.FontSize == 14; }},
        {"bold", [](TForm44& w) { w.ComboBox1->setCurrentIndex(1); }, [](auto& s) { return s.FontBold; }},
        {"cross", [](TForm44& w) { w.ComboBox9->setCurrentIndex(8); }, [](auto& s) { return s.CrossSize == 8; }},
        {"circle", [](TForm44& w) { w.ComboBox11->setCurrentIndex(6); }, [](auto& s) { return s.CircleSize == 6; }},
        {"magnification", [](TForm44& w) { w.ComboBox12->setCurrentIndex(8); }, [](auto& s) { return s.Escale == 100000; }},
        {"accuracy", [](TForm44& w) { w.ComboBox13->setCurrentIndex(1); }, [](auto& s) { return s.s0 == 0.8L; }},
    };
    for (const Pripad& p : pripady) {
        okno->BitBtn1Click();
        const QImage pred = okno->Bitmapa().copy();
        EXPECT_FALSE(p.plati(S())) << p.nazev;
        p.zmenit(*okno);
        EXPECT_TRUE(p.plati(S())) << p.nazev;
        EXPECT_NE(okno->Bitmapa(), pred) << p.nazev;
    }
}

TEST_F(GrafikaOkno, EnablingFollowsTheContents)
{
    okno->BitBtn1Click();
    okno->CheckBox7->setChecked(true);
    okno->CheckBox2->setChecked(false);
    // lines off: the description box keeps its state but is disabled, nothing is drawn
    EXPECT_TRUE(okno->CheckBox7->isChecked());
    EXPECT_FALSE(okno->CheckBox7->isEnabled());
    EXPECT_FALSE(okno->ColorBox3->isEnabled());
    // ... and a DXF saved now has the line layer off and the description layer on
    TDXFwriterSit w;
    okno->PrekreslitDXF(w);
    EXPECT_FALSE(w.layers[7].visible);
    EXPECT_TRUE(w.layers[8].visible);
    EXPECT_TRUE(w.layers[9].visible);   // a priori ellipses
    EXPECT_FALSE(w.layers[10].visible);
    EXPECT_EQ(w.layers[9].name[0], "ElipsaChyb_Apri_50000");

    okno->CheckBox3->setChecked(false);
    EXPECT_FALSE(okno->ComboBox12->isEnabled());
    okno->CheckBox1->setChecked(false);
    EXPECT_FALSE(okno->ComboBox9->isEnabled());
    EXPECT_FALSE(okno->ColorBox1->isEnabled());
    EXPECT_TRUE(okno->ComboBox2->isEnabled());  // axes and scale bars still have texts
    okno->CheckBox4->setChecked(false);
    okno->CheckBox5->setChecked(false);
    EXPECT_FALSE(okno->ComboBox6->isEnabled());
    EXPECT_FALSE(okno->ComboBox2->isEnabled());
    EXPECT_FALSE(okno->ComboBox8->isEnabled());
    okno->CheckBox2->setChecked(true);  // lines with descriptions: texts again
    EXPECT_TRUE(okno->ComboBox1->isEnabled());
    okno->CheckBox7->setChecked(false);
    EXPECT_FALSE(okno->ComboBox1->isEnabled());
}

TEST_F(GrafikaOkno, ZoomAndPanByButtonsWheelAndDragging)
{
    TContainer& k = *okno->Kontejner();
    const real m = k.TransPar.m;
    okno->BitBtn3->click();
    EXPECT_NEAR(k.TransPar.m, m * 1.05, 1e-9);
    okno->BitBtn4->click();
    EXPECT_NEAR(k.TransPar.m, m, 1e-9);
    okno->FormMouseWheel(120);
    EXPECT_NEAR(k.TransPar.m, m * 1.05, 1e-9);
    okno->FormMouseWheel(0);  // not positive: out
    EXPECT_NEAR(k.TransPar.m, m, 1e-9);

    struct Posun {
        QPushButton* tlacitko;
        real dx, dy;
    };
    for (const Posun& p : {Posun{okno->BitBtn5, -10, 0}, Posun{okno->BitBtn7, 10, 0}, Posun{okno->BitBtn8, 0, -10},
                           Posun{okno->BitBtn6, 0, 10}}) {
        const TTransPar t = k.TransPar;
        p.tlacitko->click();
        EXPECT_EQ(k.TransPar.txx - t.txx, p.dx);
        EXPECT_EQ(k.TransPar.tyy - t.tyy, p.dy);
    }

    const TTransPar t = k.TransPar;
    okno->Image1MouseDown(Qt::LeftButton, QPoint(100, 100));
    okno->Image1MouseMove(Qt::LeftButton, Qt::ShiftModifier, QPoint(130, 90));
    EXPECT_EQ(k.TransPar.txx, t.txx);  // a modifier key: no pan
    okno->Image1MouseMove(Qt::LeftButton | Qt::RightButton, Qt::NoModifier, QPoint(130, 90));
    EXPECT_EQ(k.TransPar.txx, t.txx);  // two buttons: no pan
    okno->Image1MouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(130, 90));
    EXPECT_EQ(k.TransPar.txx - t.txx, 30);
    EXPECT_EQ(k.TransPar.tyy - t.tyy, -10);
    okno->Image1MouseDown(Qt::MiddleButton, QPoint(0, 0));
    okno->Image1MouseMove(Qt::MiddleButton, Qt::NoModifier, QPoint(-5, 5));
    EXPECT_EQ(k.TransPar.txx - t.txx, 25);
    EXPECT_EQ(k.TransPar.tyy - t.tyy, -5);

    okno->BitBtn2->click();  // fit
    EXPECT_NEAR(k.TransPar.m, m, 1e-9);
    EXPECT_EQ(k.TransPar.txx, 0);
}

TEST_F(GrafikaOkno, SettingsSurviveClosingAndReopening)
{
    okno->ColorBox4->setCurrentIndex(15);
    okno->CheckBox7->setChecked(true);
    okno->CheckBox4->setChecked(false);
    okno->ComboBox5->setCurrentIndex(2);
    okno->ComboBox8->setCurrentIndex(8);
    okno->ComboBox1->setCurrentIndex(1);
    okno->ComboBox9->setCurrentIndex(10);
    okno->ComboBox11->setCurrentIndex(5);
    okno->ComboBox12->setCurrentIndex(4);
    okno->ComboBox13->setCurrentIndex(1);
    okno->ComboBox2->setCurrentIndex(1);
    okno->close();
    const Tgrafika& g = jadro.nastaveni->grafika;
    EXPECT_EQ(g.barvaPozadi, 15);
    EXPECT_TRUE(g.kreslitMereniPopis);
    EXPECT_FALSE(g.kreslitOsa);
    EXPECT_EQ(g.tloustkaElipsa, 2);
    EXPECT_EQ(g.textVelikost, 8);
    EXPECT_EQ(g.textRez, 1);
    EXPECT_EQ(g.krizek, 10);
    EXPECT_EQ(g.krouzek, 5);
    EXPECT_EQ(g.zvetseniElipsa, 4);
    EXPECT_FALSE(g.presnost);
    EXPECT_EQ(g.textFont, 1);

    // a fresh window object over the same settings shows them again
    okno = std::make_unique<TForm44>(jadro);
    okno->show();
    QApplication::processEvents();
    EXPECT_EQ(okno->ColorBox4->currentIndex(), 15);
    EXPECT_TRUE(okno->CheckBox7->isChecked());
    EXPECT_FALSE(okno->CheckBox4->isChecked());
    EXPECT_EQ(okno->ComboBox9->currentIndex(), 10);
    EXPECT_EQ(okno->ComboBox13->currentIndex(), 1);
    EXPECT_EQ(okno->ComboBox2->currentIndex(), 1);
    EXPECT_EQ(S().ColorB, QColor(255, 255, 255));
    EXPECT_EQ(S().Escale, 5000);

    // a typed font that is not in the list is stored as -1 and comes back as the default
    okno->ComboBox2->setCurrentText("No Such Font");
    okno->close();
    EXPECT_EQ(jadro.nastaveni->grafika.textFont, -1);
    okno->show();
    EXPECT_EQ(okno->ComboBox2->currentText(), "Tahoma");
}

TEST_F(GrafikaOkno, SavingWritesEachFormat)
{
    struct Pripad {
        int typ;
        const char* jmeno;      // as typed
        const char* soubor;     // as written
    };
    const Pripad pripady[] = {{0, "obraz", "obraz.png"}, {1, "obraz", "obraz.bmp"}, {2, "obraz.JPG", "obraz.JPG"},
                              {3, "kresba", "kresba.dxf"}};
    for (const Pripad& p : pripady) {
        const std::string cil = Docasny(p.soubor);
        fs::remove(cil);
        sluzby.souboryUlozit = {Docasny(p.jmeno)};
        sluzby.filtry = {p.typ};
        okno->BitBtn12Click();
        ASSERT_TRUE(fs::exists(cil)) << cil;
        EXPECT_EQ(jadro.nastaveni->souborVystup.typGrafika, p.typ);
        if (p.typ < 3) {
            QImage obraz(QString::fromStdString(cil));
            EXPECT_EQ(obraz.size(), okno->Bitmapa().size()) << p.soubor;
        } else {
            QFile f(QString::fromStdString(cil));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll().startsWith("0\r\nSECTION\r\n2\r\nTABLES\r\n"));
        }
    }
    EXPECT_EQ(sluzby.dotazy.back().filtr, "PNG|*.png|BMP|*.bmp|JPEG|*.jpg|AutoCAD DXF|*.dxf");
    EXPECT_EQ(sluzby.dotazy.back().indexFiltru, 2);  // the type chosen last time
    EXPECT_EQ(sluzby.Pocet("oznameni"), 0);

    // a folder that does not exist: message 28, nothing written
    sluzby.souboryUlozit = {Docasny("chybi/obraz")};
    sluzby.filtry = {0};
    okno->BitBtn12Click();
    EXPECT_EQ(sluzby.Posledni("oznameni").text, jadro.jazyk->hlaseni.chybaPriUkladani);
    EXPECT_FALSE(fs::exists(Docasny("chybi")));
}

TEST_F(GrafikaOkno, ResultCoordinatesAndTitle)
{
    okno->close();
    // a transformation result: the same points at other coordinates, drawn with the pair records
    Tsouradnice s;
    for (const TgrafikaBod& b : jadro.grafikaData->body) {
        Tbod p;
        p.cislo = b.cislo;
        p.X = b.X + 1000;
        p.Y = b.Y - 500;
        p.JePlny = true;
        p.JeFixni = b.JeFixni;
        s.PridejBod(p);
    }
    const TgrafikaBod prvni = jadro.grafikaData->body[0];
    const std::size_t paru = jadro.grafikaData->mereni.size();
    jadro.nastaveni->jednotky.souradnicovySystem = true;
    okno->NastavitSouradniceVysledku(&s);
    okno->NastavitVysledek(3);
    okno->show();
    EXPECT_EQ(jadro.grafikaData->body[0].X, prvni.X + 1000);
    EXPECT_EQ(jadro.grafikaData->body[0].Y, prvni.Y - 500);
    EXPECT_EQ(jadro.grafikaData->mereni.size(), paru);
    const Tjazyk& j = *jadro.jazyk;
    EXPECT_EQ(okno->windowTitle().toStdString(), j.tlacitko.kresba + " - " + j.tlacitko.transformaceSVyrovnanim);
    EXPECT_TRUE(okno->Kontejner()->PaintSettings.AxesType);
}

} // namespace

namespace {

// The main window opens the drawing after an adjustment, over the adjusted coordinates.
TEST(GrafikaOknoHlavni, OpensAfterTheAdjustment)
{
    TskriptovaneSluzby sluzby;
    Tjadro jadro(sluzby);
    TForm2 hlavni(jadro);
    hlavni.show();
    QApplication::processEvents();
    TchybaProjektu chyba;
    const std::string projekt = (fs::path(KARTAVO_TEST_DATA) / ".." / ".." / "examples" / "site" / "site.kpj").string();
    ASSERT_TRUE(NacistProjekt(jadro, projekt, chyba));
    AnalyzaSuroveMereni1(jadro);
    // the adjustment opens its results window, whose drawing item opens the graphics window
    PripojitPrikazyVysledku();
    struct Tuklid {
        ~Tuklid() { PrikazyVysledku() = TprikazyVysledku{}; }   // other tests expect no hooks
    } uklid;
    bool vysledky = false;
    hlavni.priOtevreniOkna = [&](QDialog* d) {
        if (auto* v = qobject_cast<TForm13*>(d)) {
            vysledky = true;
            v->Prikaz("Zobrazit1");
        }
        return 0;
    };
    hlavni.Prikaz("VyrovnaniSite1");
    EXPECT_TRUE(vysledky);
    auto* okno = hlavni.findChild<TForm44*>();
    ASSERT_NE(okno, nullptr);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(jadro.nastaveni->okno.grafika, 1);
    const Tjazyk& j = *jadro.jazyk;
    EXPECT_EQ(okno->windowTitle().toStdString(), j.tlacitko.kresba + " - " + j.tlacitko.vyrovaniSite);
    const TgrafikaData& d = *jadro.grafikaData;
    ASSERT_GT(d.body.size(), 2u);
    EXPECT_GT(d.mereni.size(), 0u);
    // every point inside the fitted view
    for (std::size_t i = 0; i < d.body.size(); ++i) {
        const auto p = okno->Kontejner()->CalcPixCoords(static_cast<int>(i));
        EXPECT_GE(p.first, 24.9);
        EXPECT_LE(p.first, okno->Bitmapa().width() - 24.9);
        EXPECT_GE(p.second, 24.9);
        EXPECT_LE(p.second, okno->Bitmapa().height() - 24.9);
    }
    okno->close();
}

} // namespace
