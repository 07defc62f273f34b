// The network view renderer on a small hand network: the world-to-pixel transform by numbers,
// pixels of lines, point symbols, ellipse axis ends and scale bars where the arithmetic puts
// them, and each content switch removing its own pixels.
#include "graphics/ContainerQt.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "foundation/Nastaveni.h"
#include "graphics/GrafikaData.h"

namespace {

TgrafikaBod Bod(const std::string& cislo, real X, real Y, bool fix)
{
    TgrafikaBod b;
    b.cislo = cislo;
    b.X = X;
    b.Y = Y;
    b.JeFixni = fix;
    return b;
}

// A (0, 0) fixed, B (400, 0) and C (200, 300) adjusted; in a 450 x 350 image the fit gives
// 1 pixel per metre with A at (25, 25), B at (425, 25) and C at (225, 325).
TgrafikaData Trojuhelnik()
{
    TgrafikaData d;
    d.body = {Bod("1", 0, 0, true), Bod("2", 400, 0, false), Bod("3", 200, 300, false)};
    for (int i : {1, 2}) {
        d.body[i].a_delka = 0.004L;
        d.body[i].b_delka = 0.002L;
        d.body[i].a_smernik = 0;
    }
    auto zaznam = [](int i, int k) {
        TgrafikaZaznam z;
        z.iStn = i, z.iCil = k, z.smer = 2, z.zenit = 2, z.delkaS = 1, z.JePlny = true;
        return z;
    };
    d.mereni = {zaznam(0, 1), zaznam(0, 2), zaznam(1, 2)};
    d.pocetBodu = 3;
    d.pocetMereni = 3;
    d.odchylkaJednotkovaAprior = 1;
    d.odchylkaJednotkovaAposterior = 2;
    return d;
}

class Kresba : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZajistitAplikaci();
        data = Trojuhelnik();
        obraz = QImage(450, 350, QImage::Format_RGB32);
        k.ConnectBitmap(&obraz);
        k.ConnectData(data);
        k.CalcDefView();
    }
    // Only the named element on.
    void Jen(bool body, bool mereni, bool popis, bool elipsy, bool osy, bool meritko)
    {
        TPaintSettings& s = k.PaintSettings;
        s.PaintBody = body, s.PaintMere = mereni, s.PaintDesc = popis;
        s.PaintElips = elipsy, s.PaintAxes = osy, s.PaintScale = meritko;
    }
    QColor Pixel(int x, int y) const { return QColor(obraz.pixel(x, y)); }
    int Pocet(const QColor& barva) const
    {
        int n = 0;
        for (int y = 0; y < obraz.height(); ++y)
            for (int x = 0; x < obraz.width(); ++x) n += QColor(obraz.pixel(x, y)) == barva;
        return n;
    }

    TgrafikaData data;
    QImage obraz;
    TContainer k;
};

TEST_F(Kresba, FitZoomAndPanByNumbers)
{
    EXPECT_NEAR(k.TransPar.m, 1, 1e-12);
    EXPECT_NEAR(k.TransPar.Tx, 200, 1e-12);
    EXPECT_NEAR(k.TransPar.Ty, 150, 1e-12);
    auto a = k.CalcPixCoords(0);
    EXPECT_NEAR(a.first, 25, 1e-12);
    EXPECT_NEAR(a.second, 25, 1e-12);
    auto c = k.CalcPixCoords(2);
    EXPECT_NEAR(c.first, 225, 1e-12);
    EXPECT_NEAR(c.second, 325, 1e-12);

    // zoom 2 about the centre: the centre world point (200, 150) stays at (225, 175)
    k.Zoom(2);
    EXPECT_NEAR(k.TransPar.m, 2, 1e-12);
    a = k.CalcPixCoords(0);
    EXPECT_NEAR(a.first, 225 - 400, 1e-9);
    EXPECT_NEAR(a.second, 175 - 300, 1e-9);
    k.Trans(10, -5);
    a = k.CalcPixCoords(0);
    EXPECT_NEAR(a.first, 225 - 400 + 10, 1e-9);
    EXPECT_NEAR(a.second, 175 - 300 - 5, 1e-9);
    const auto w = k.DeCalcPicCoords(a.first, a.second);
    EXPECT_NEAR(w.first, 0, 1e-9);
    EXPECT_NEAR(w.second, 0, 1e-9);

    // one step in and one out restores the scale and the centre
    const TTransPar pred = k.TransPar;
    k.ZoomIn();
    EXPECT_NEAR(k.TransPar.m, pred.m * 1.05, 1e-9);
    k.ZoomOut();
    EXPECT_NEAR(k.TransPar.m, pred.m, 1e-12);
    const auto s1 = k.DeCalcPicCoords(225, 175);
    k.TransPar = pred;
    const auto s0 = k.DeCalcPicCoords(225, 175);
    EXPECT_NEAR(s1.first, s0.first, 1e-9);
    EXPECT_NEAR(s1.second, s0.second, 1e-9);
}

TEST_F(Kresba, OneCommonCoordinateUsesTheOtherExtent)
{
    for (auto& b : data.body) b.X = 7;
    k.CalcDefView();
    EXPECT_NEAR(k.TransPar.m, 1, 1e-12);  // (350 - 50) / 300, not (450 - 50) / 1e-4
    // a single point: both extents substituted, the point at the centre
    data.body.resize(1);
    data.mereni.clear();
    k.CalcDefView();
    const auto a = k.CalcPixCoords(0);
    EXPECT_NEAR(a.first, 225, 1e-9);
    EXPECT_NEAR(a.second, 175, 1e-9);
}

TEST_F(Kresba, LinesPointsAndEllipsesWhereTheArithmeticSays)
{
    const TPaintSettings& s = k.PaintSettings;
    // the line A-B at y = 25 from x = 25, its end pixel 425 excluded
    Jen(false, true, false, false, false, false);
    k.PaintAll();
    EXPECT_EQ(Pixel(25, 25), s.ColorL);
    EXPECT_EQ(Pixel(200, 25), s.ColorL);
    EXPECT_EQ(Pixel(424, 25), s.ColorL);
    EXPECT_EQ(Pixel(200, 26), s.ColorB);
    EXPECT_EQ(Pixel(200, 24), s.ColorB);
    // A-C passes through its midpoint (125, 175)
    EXPECT_EQ(Pixel(125, 175), s.ColorL);

    // the cross of B: half size 5, so y 20..30 and x 420..430
    Jen(true, false, false, false, false, false);
    k.PaintAll();
    for (auto [x, y] : {std::pair{425, 20}, {425, 30}, {420, 25}, {430, 25}, {425, 25}})
        EXPECT_EQ(Pixel(x, y), s.ColorA) << x << "," << y;
    EXPECT_EQ(Pixel(425, 19), s.ColorB);
    EXPECT_EQ(Pixel(425, 31), s.ColorB);
    EXPECT_EQ(Pixel(419, 25), s.ColorB);
    // the fixed point A: a cross and a circle of radius 3 around (25, 25)
    EXPECT_EQ(Pixel(25, 20), s.ColorF);
    EXPECT_EQ(Pixel(30, 25), s.ColorF);
    EXPECT_EQ(Pixel(24, 24), s.ColorB);  // inside the circle: background brush
    int kruh = 0;
    for (int y = 21; y <= 29; ++y)
        for (int x = 21; x <= 29; ++x)
            if (x != 25 && y != 25) kruh += Pixel(x, y) == s.ColorF;
    EXPECT_GE(kruh, 6);
    EXPECT_EQ(Pixel(20, 20), s.ColorB);

    // the ellipse of C with magnification 5000 and s0 1: 4 mm -> 20 m -> 20 pixels along the
    // first axis, 2 mm -> 10 pixels along the second
    Jen(false, false, false, true, false, false);
    k.PaintSettings.Escale = 5000;
    k.PaintSettings.s0 = 1;
    k.PaintAll();
    EXPECT_EQ(Pixel(245, 325), s.ColorE);
    EXPECT_EQ(Pixel(246, 325), s.ColorB);
    EXPECT_EQ(Pixel(205, 325), s.ColorE);
    EXPECT_EQ(Pixel(225, 335), s.ColorE);
    EXPECT_EQ(Pixel(225, 336), s.ColorB);
    EXPECT_EQ(Pixel(225, 315), s.ColorE);
    EXPECT_EQ(Pixel(225, 325), s.ColorB);
    // the a posteriori deviation 2 doubles it
    k.PaintSettings.s0 = data.odchylkaJednotkovaAposterior;
    k.PaintAll();
    EXPECT_EQ(Pixel(265, 325), s.ColorE);
    // a fixed point has none
    EXPECT_EQ(Pixel(45, 25), s.ColorB);
}

TEST_F(Kresba, EachSwitchRemovesItsPixels)
{
    struct Pripad {
        const char* nazev;
        bool TPaintSettings::*prepinac;
        QRect oblast;
        QColor barva;
    };
    const TPaintSettings& s = k.PaintSettings;
    const QColor bila(255, 255, 255);
    const Pripad pripady[] = {
        {"points", &TPaintSettings::PaintBody, QRect(415, 15, 20, 20), s.ColorA},
        {"lines", &TPaintSettings::PaintMere, QRect(100, 20, 200, 10), s.ColorL},
        {"descriptions", &TPaintSettings::PaintDesc, QRect(226, 28, 40, 15), s.ColorL},
        {"ellipses", &TPaintSettings::PaintElips, QRect(300, 0, 150, 60), s.ColorE},
        {"axes", &TPaintSettings::PaintAxes, QRect(0, 0, 70, 70), bila},
        {"scale bars", &TPaintSettings::PaintScale, QRect(0, 300, 100, 50), bila},
    };
    k.PaintSettings.Escale = 5000;
    for (const Pripad& p : pripady) {
        Jen(true, true, true, true, true, true);
        k.PaintAll();
        auto pocet = [&] {
            int n = 0;
            for (int y = p.oblast.top(); y <= p.oblast.bottom(); ++y)
                for (int x = p.oblast.left(); x <= p.oblast.right(); ++x) n += Pixel(x, y) == p.barva;
            return n;
        };
        EXPECT_GT(pocet(), 0) << p.nazev;
        k.PaintSettings.*p.prepinac = false;
        k.PaintAll();
        EXPECT_EQ(pocet(), 0) << p.nazev;
    }
}

TEST_F(Kresba, AxesAndScaleContrastWithTheBackground)
{
    Jen(false, false, false, false, true, true);
    k.PaintSettings.ColorB = QColor(255, 255, 255);
    k.PaintAll();
    EXPECT_EQ(Pixel(30, 10), QColor(0, 0, 0));
    EXPECT_EQ(Pixel(10, 30), QColor(0, 0, 0));
    k.PaintSettings.ColorB = QColor(0, 0, 0);
    k.PaintAll();
    EXPECT_EQ(Pixel(30, 10), QColor(255, 255, 255));
    k.PaintSettings.ColorB = QColor(128, 128, 128);  // lightness 128 > 126
    k.PaintAll();
    EXPECT_EQ(Pixel(30, 10), QColor(0, 0, 0));
}

TEST_F(Kresba, ScaleBarLengths)
{
    // a fifth of a 600-pixel image: 120 pixels; the bar runs from x = 15 along y = H - 15 and
    // its end tick stands at 15 + d
    struct Pripad {
        real m;        // pixels per metre
        int unitType;
        int d;         // expected bar length in pixels
    };
    // 400 m per fifth: 1000 and 500 m are too long, 250 m is drawn (75 px); 150 m per fifth:
    // 100 m at once (80 px); in feet at 1 px per metre
    // 394 ft per fifth: 1000 and 500 ft are too long, 250 ft = 76.2 m is drawn (76 px)
    const Pripad pripady[] = {{0.3L, 0, 75}, {0.8L, 0, 80}, {1, 1, 76}};
    obraz = QImage(600, 300, QImage::Format_RGB32);
    Jen(false, false, false, false, false, true);
    for (const Pripad& p : pripady) {
        k.TransPar.m = p.m;
        k.PaintSettings.UnitType = p.unitType;
        k.PaintAll();
        const int y0 = 300 - 15;
        int x = 15;
        while (x < 600 && Pixel(x, y0) == QColor(255, 255, 255)) ++x;
        EXPECT_EQ(x - 15 - 1, p.d) << p.m;
        EXPECT_EQ(Pixel(15 + p.d, y0 - 5), QColor(255, 255, 255)) << "end tick";
        EXPECT_EQ(Pixel(15 + p.d / 5, y0 + 4), QColor(255, 255, 255)) << "inner tick";
    }
}

TEST_F(Kresba, WindowSettingsBecomePaintSettings)
{
    Tnastaveni n;
    n.Default();
    TPaintSettings s = NastaveniKresby(n.grafika, data, "DejaVu Sans");
    EXPECT_EQ(s.ColorF, QColor(255, 255, 0));
    EXPECT_EQ(s.ColorL, QColor(192, 192, 192));
    EXPECT_EQ(s.CrossSize, 4);
    EXPECT_EQ(s.CircleSize, 3);
    EXPECT_EQ(s.FontSize, 10);
    EXPECT_EQ(s.Escale, 50000);
    EXPECT_FALSE(s.PaintDesc);
    EXPECT_EQ(s.s0, 1);
    n.grafika.presnost = false;
    n.grafika.tloustkaElipsa = 6;
    n.grafika.barvaPozadi = 15;
    n.grafika.krizek = 28;
    n.grafika.barvaElipsa = 200;  // out of the list: the default aqua
    s = NastaveniKresby(n.grafika, data, "DejaVu Sans");
    EXPECT_EQ(s.s0, 2);
    EXPECT_EQ(s.PenWidthE, 7);
    EXPECT_EQ(s.ColorB, QColor(255, 255, 255));
    EXPECT_EQ(s.CrossSize, 96);
    EXPECT_EQ(s.ColorE, QColor(0, 255, 255));
}

} // namespace
