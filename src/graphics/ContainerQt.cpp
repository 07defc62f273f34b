/*
 * Draws a survey network into a QImage with QPainter and saves such pictures. TContainer maps
 * world coordinates to pixels through TransPar (centre Tx/Ty, scale m, pixel pan txx/tyy):
 * CalcDefView fits all points, Zoom and Trans change the view, and PaintAll clears the bitmap and
 * then draws measurements, ellipses, points, axes and scale bars, so later layers cover earlier
 * ones. NastaveniKresby turns stored indices into colours, sizes and pen widths through fixed
 * tables, with fallbacks for out-of-range values. UlozitObrazek makes sure a Qt application
 * exists, paints at the default view and writes the file through QSaveFile.
 */
#include "graphics/ContainerQt.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/Nastaveni.h"
#include "graphics/DXFwriter.h"
#include "graphics/GrafikaData.h"

namespace {

// llround rounds halves away from zero: 2.5 gives 3, -2.5 gives -3.
int Zaokrouhlit(real x) { return static_cast<int>(std::llround(x)); }

QPen Pero(const QColor& barva, int sirka)
{
    QPen pero(barva, std::max(1, sirka));
    pero.setCapStyle(Qt::RoundCap);
    pero.setJoinStyle(Qt::RoundJoin);
    return pero;
}

// A number in the general format with "." as separator.
QString CisloObecne(real x)
{
    char buf[64];
    // %.15g gives at most 15 significant digits; the replace below undoes a locale that prints a
    // decimal comma.
    std::snprintf(buf, sizeof buf, "%.15g", static_cast<double>(x));
    QString s = QString::fromLatin1(buf);
    s.replace(',', '.');
    return s;
}

} // namespace

// ---- transform --------------------------------------------------------------------------

TpixelBod TContainer::CalcCoordCenter() const
{
    if (!data || data->body.empty()) return {0, 0};
    real x = 0, y = 0;
    for (const TgrafikaBod& b : data->body) {
        x += b.X;
        y += b.Y;
    }
    const real n = static_cast<real>(data->body.size());
    return {x / n, y / n};
}

TDuoPoint TContainer::CalcCoordLimits() const
{
    TDuoPoint d;
    if (!data || data->body.empty()) return d;
    // Seeded with the first point, so the limits always come from real coordinates.
    d.Max = d.Min = {data->body[0].X, data->body[0].Y};
    for (const TgrafikaBod& b : data->body) {
        d.Max[0] = std::max(d.Max[0], b.X);
        d.Max[1] = std::max(d.Max[1], b.Y);
        d.Min[0] = std::min(d.Min[0], b.X);
        d.Min[1] = std::min(d.Min[1], b.Y);
    }
    return d;
}

void TContainer::CalcDefView()
{
    const TDuoPoint d = CalcCoordLimits();
    TransPar.Tx = (d.Max[0] + d.Min[0]) / 2;
    TransPar.Ty = (d.Max[1] + d.Min[1]) / 2;
    real dx = d.Max[0] - d.Min[0];
    real dy = d.Max[1] - d.Min[1];
    // A single point, or points on one line, would give a zero extent; 1e-4 keeps the division
    // finite, e.g. one point with W() = 850 gives mX = 800 / 1e-4 = 8e6.
    if (std::fabs(dx) <= 1e-4L) dx = 1e-4L;
    if (std::fabs(dy) <= 1e-4L) dy = 1e-4L;
    // 25 pixels of margin on each side; the smaller scale wins, e.g. W() = 1050 with dx = 200
    // gives mX = 5, H() = 550 with dy = 50 gives mY = 10, so m = 5 and both extents fit.
    const real mX = (W() - 50) / dx;
    const real mY = (H() - 50) / dy;
    TransPar.m = std::min(mX, mY);
    // a view smaller than its margins still gets a usable positive scale
    if (!(TransPar.m > 0)) TransPar.m = 1e-6L;
    TransPar.txx = TransPar.tyy = 0;
}

TpixelBod TContainer::CalcPixCoordsXY(real X, real Y) const
{
    const TTransPar& t = TransPar;
    // No axis is mirrored: a larger Y gives a larger pixel row. DeCalcPicCoords below is the exact
    // inverse.
    return {(X - t.Tx) * t.m + W() / 2.0L + t.txx, (Y - t.Ty) * t.m + H() / 2.0L + t.tyy};
}

TpixelBod TContainer::CalcPixCoords(int i) const { return CalcPixCoordsXY(data->body[i].X, data->body[i].Y); }

TpixelBod TContainer::DeCalcPicCoords(real px, real py) const
{
    const TTransPar& t = TransPar;
    return {(px - W() / 2.0L - t.txx) / t.m + t.Tx, (py - H() / 2.0L - t.tyy) / t.m + t.Ty};
}

void TContainer::Zoom(real faktor)
{
    // !(faktor > 0) also rejects NaN, and isfinite rejects infinity, so m never becomes zero,
    // negative or invalid.
    if (!(faktor > 0) || !std::isfinite(faktor)) return;
    // the exact centre, so that zooming in and out again returns to the same view
    const TpixelBod stred = DeCalcPicCoords(W() / 2.0L, H() / 2.0L);
    TransPar.m *= faktor;
    // Chosen so that the world point stred maps back to the pixel centre: (stred - Tx) * m + txx =
    // 0. E.g. Tx = 0, stred = 10, m 2 -> 4 gives txx = -40.
    TransPar.txx = -(stred.first - TransPar.Tx) * TransPar.m;
    TransPar.tyy = -(stred.second - TransPar.Ty) * TransPar.m;
}

void TContainer::Trans(real dx, real dy)
{
    TransPar.txx += dx;
    TransPar.tyy += dy;
}

// ---- painting ---------------------------------------------------------------------------

void TContainer::Line(QPainter& p, int x1, int y1, int x2, int y2)
{
    // move-to/line-to: the end pixel is not drawn
    const int dx = x2 - x1, dy = y2 - y1;
    // n is the length in pixels along the longer axis; k shortens the line by one pixel there,
    // e.g. (0,0)-(10,0) gives k = 0.9 and ends at (9,0). A one-pixel line draws only its start; a
    // zero-length line draws nothing.
    const int n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) return;
    const real k = static_cast<real>(n - 1) / n;
    if (n == 1) {
        p.drawPoint(x1, y1);
        return;
    }
    p.drawLine(QPointF(x1, y1), QPointF(static_cast<double>(x1 + dx * k), static_cast<double>(y1 + dy * k)));
}

void TContainer::Txt(QPainter& p, int x, int y, const QString& text)
{
    // y is the top of the text; drawText expects the baseline, hence the ascent.
    p.drawText(QPoint(x, y + p.fontMetrics().ascent()), text);
}

void TContainer::TxtSOkrajem(QPainter& p, int x, int y, const QString& text)
{
    // a rim of background colour keeps numbers legible where lines and ellipses cross them
    const QPen pero = p.pen();
    // Eight copies offset by one pixel in the background colour, then the text itself in the
    // caller's pen on top.
    p.setPen(PaintSettings.ColorB);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) Txt(p, x + dx, y + dy, text);
    p.setPen(pero);
    Txt(p, x, y, text);
}

QColor TContainer::KontrastniBarva() const
{
    const QColor& b = PaintSettings.ColorB;
    const int hi = std::max({b.red(), b.green(), b.blue()});
    const int lo = std::min({b.red(), b.green(), b.blue()});
    // Lightness as the mean of the largest and smallest channel: (255,255,0) gives 127.5 and black
    // text; a black background gives white.
    return (hi + lo) / 2.0 > 126 ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

void TContainer::ClearBitmap()
{
    if (Bitmap) Bitmap->fill(PaintSettings.ColorB);
}

void TContainer::PaintAll()
{
    // Without data the axes and scale bar are still drawn.
    if (!Bitmap || Bitmap->isNull()) return;
    ClearBitmap();
    QPainter p(Bitmap);
    // Lines stay pixel-exact while text is smoothed.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont f(PaintSettings.FontName);
    f.setPointSize(std::max(1, PaintSettings.FontSize));
    f.setBold(PaintSettings.FontBold);
    p.setFont(f);
    const bool jsouData = data && !data->body.empty();
    if (jsouData && PaintSettings.PaintMere) PaintMereni(p);
    if (jsouData && PaintSettings.PaintElips) PaintElipses(p);
    if (jsouData && PaintSettings.PaintBody) PaintPoints(p);
    if (PaintSettings.PaintAxes) PaintAxes(p);
    if (PaintSettings.PaintScale) PaintScale(p);
}

std::string TContainer::CreateMereStr(int i) const { return PopisZaznamu(data->mereni[i]); }

void TContainer::PaintMereni(QPainter& p)
{
    p.setPen(Pero(PaintSettings.ColorL, PaintSettings.PenWidthL));
    p.setBrush(PaintSettings.ColorB);
    for (std::size_t i = 0; i < data->mereni.size(); ++i)
        if (data->mereni[i].JePlny) PaintMer(p, static_cast<int>(i));
}

void TContainer::PaintMer(QPainter& p, int i)
{
    const TgrafikaZaznam& z = data->mereni[i];
    const int n = static_cast<int>(data->body.size());
    // Records whose point indices fall outside the point list are skipped.
    if (z.iStn < 0 || z.iCil < 0 || z.iStn >= n || z.iCil >= n) return;
    const TpixelBod a = CalcPixCoords(z.iStn);
    const TpixelBod b = CalcPixCoords(z.iCil);
    Line(p, Zaokrouhlit(a.first), Zaokrouhlit(a.second), Zaokrouhlit(b.first), Zaokrouhlit(b.second));
    if (PaintSettings.PaintDesc)
        TxtSOkrajem(p, Zaokrouhlit((a.first + b.first) / 2), Zaokrouhlit((a.second + b.second) / 2),
            QString::fromStdString(CreateMereStr(i)));
}

void TContainer::PaintPoints(QPainter& p)
{
    p.setBrush(PaintSettings.ColorB);
    for (std::size_t i = 0; i < data->body.size(); ++i) PaintPoint(p, static_cast<int>(i));
}

void TContainer::PaintPoint(QPainter& p, int i)
{
    const TpixelBod b = CalcPixCoords(i);
    const QString cislo = QString::fromStdString(data->body[i].cislo);
    // Fixed points get a circle in ColorF plus a cross, the others a cross in ColorA; the label
    // sits right of and below the mark.
    if (data->body[i].JeFixni) PPF(p, Zaokrouhlit(b.first), Zaokrouhlit(b.second), cislo);
    else PPA(p, Zaokrouhlit(b.first), Zaokrouhlit(b.second), cislo);
}

void TContainer::PPF(QPainter& p, int x, int y, const QString& cislo)
{
    const int k = PaintSettings.CrossSize, c = PaintSettings.CircleSize;
    p.setPen(Pero(PaintSettings.ColorF, PaintSettings.PenWidthP));
    p.setBrush(PaintSettings.ColorB);
    TxtSOkrajem(p, x + c + 2, y + c + 1, cislo);
    p.drawEllipse(QRect(x - c, y - c, 2 * c, 2 * c));
    // The extra pixel makes up for Line leaving out its end pixel, so the cross spans y - k to y +
    // k.
    Line(p, x, y - k, x, y + k + 1);
    Line(p, x - k, y, x + k + 1, y);
}

void TContainer::PPA(QPainter& p, int x, int y, const QString& cislo)
{
    const int k = PaintSettings.CrossSize;
    p.setPen(Pero(PaintSettings.ColorA, PaintSettings.PenWidthP));
    TxtSOkrajem(p, x + 2, y + 1, cislo);
    Line(p, x, y - k, x, y + k + 1);
    Line(p, x - k, y, x + k + 1, y);
}

std::array<TpixelBod, 41> TContainer::CalcElipse(int i) const
{
    const TgrafikaBod& b = data->body[i];
    // The ellipse size is multiplied by the unit deviation s0 and the magnification Escale.
    const real k = PaintSettings.s0 * static_cast<real>(PaintSettings.Escale);
    std::array<TpixelBod, 41> r;
    const auto svet = BodyElipsy(b.X, b.Y, b.a_delka, b.b_delka, b.a_smernik, k);
    for (int j = 0; j <= 40; ++j) r[j] = CalcPixCoordsXY(svet[j][0], svet[j][1]);
    return r;
}

void TContainer::PaintElipse(QPainter& p, int i)
{
    const auto body = CalcElipse(i);
    // Joins the 41 points by 40 segments, each point to the next.
    for (int j = 0; j < 40; ++j)
        Line(p, Zaokrouhlit(body[j].first), Zaokrouhlit(body[j].second), Zaokrouhlit(body[j + 1].first),
             Zaokrouhlit(body[j + 1].second));
}

void TContainer::PaintElipses(QPainter& p)
{
    p.setPen(Pero(PaintSettings.ColorE, PaintSettings.PenWidthE));
    for (std::size_t i = 0; i < data->body.size(); ++i)
        if (!data->body[i].JeFixni) PaintElipse(p, static_cast<int>(i));
}

real TContainer::CalcExtremeElipse() const
{
    real m = 0;
    if (data)
        for (const TgrafikaBod& b : data->body) m = std::max({m, b.a_delka, b.b_delka});
    return m;
}

void TContainer::PaintAxes(QPainter& p)
{
    p.setPen(Pero(KontrastniBarva(), PaintSettings.PenWidthA));
    // Arrows 40 pixels long in the top-left corner; AxesType swaps which label goes on which
    // arrow.
    Line(p, 10, 10, 50, 10);
    Line(p, 50, 10, 35, 5);
    Line(p, 50, 10, 35, 15);
    Line(p, 10, 10, 10, 50);
    Line(p, 10, 50, 5, 35);
    Line(p, 10, 50, 15, 35);
    Txt(p, 55, 10, PaintSettings.AxesType ? "+X" : "+Y");
    Txt(p, 10, 55, PaintSettings.AxesType ? "+Y" : "+X");
}

void TContainer::KreslitMeritko(QPainter& p, int d, int y0, const QString& popis)
{
    Line(p, 15, y0, 15 + d, y0);
    Line(p, 15, y0 - 5, 15, y0 + 5);
    Line(p, 15 + d, y0 - 5, 15 + d, y0 + 5);
    // Inner ticks at each fifth, e.g. d = 100 puts them at x = 35, 55, 75 and 95.
    for (int i = 1; i <= 4; ++i) {
        const int x = 15 + Zaokrouhlit(d * static_cast<real>(i) / 5);
        Line(p, x, y0 - 5, x, y0 + 5);
    }
    // Label right of the bar, raised by the font size in pixels.
    if (!popis.isEmpty()) Txt(p, 20 + d, y0 - PaintSettings.FontSize, popis);
}

void TContainer::PaintScale(QPainter& p)
{
    if (!(TransPar.m > 0)) return;
    p.setPen(Pero(KontrastniBarva(), PaintSettings.PenWidthS));
    const real petina = W() / 5.0L;
    const int petinaPix = Zaokrouhlit(petina);
    const bool stopy = PaintSettings.UnitType == 1;

    // coordinate bar
    const real b = stopy ? 1 / 0.3048L : 1;
    // c is the world length covered by a fifth of the width; it is rounded to the nearest power of
    // ten on a log scale and halved until the bar fits. E.g. W() = 1000, m = 3 in metres: c =
    // 66.7, e = 100, d = 300 > 200, so e = 50 and d = 150. b turns the scale into pixels per foot.
    real c = petina / (TransPar.m / b);
    if (c < 1) c = 1;
    real e = std::pow(10.0L, std::llround(std::log10(c)));
    auto pixely = [&](real delka) { return Zaokrouhlit(delka * TransPar.m / b); };
    int d = pixely(e);
    while (petinaPix < d) {
        // Integer halving: 25 gives 12 and 1 gives 0; a length of 0 ends the loop and leaves the
        // bar unlabelled.
        e = static_cast<real>(std::llround(e) / 2);
        d = pixely(e);
    }
    KreslitMeritko(p, d, H() - 15, e != 0 ? QString::number(std::llround(e)) + " " + (stopy ? "ft" : "m") : QString());

    if (!PaintSettings.PaintElips) return;
    // ellipse bar: lengths of the deviations after magnification
    const real l = stopy ? 0.001L / 0.3048L * 864 : 1;
    // mE is the pixel length of one unit of the magnified deviation; in metres l = 1.
    real mE = TransPar.m / l * static_cast<real>(PaintSettings.Escale) / 1000;
    real faktor = 1;
    // When every semi-axis is tiny, the bar is made ten times longer and its label ten times
    // smaller, so it reads in tenths.
    if (CalcExtremeElipse() * l < 0.001L) {
        mE /= 10;
        faktor = 0.1L;
    }
    // Stops on a zero, negative or NaN scale.
    if (!(mE > 0)) return;
    real ce = petina / mE;
    if (ce < 1) ce = 1;
    real v = std::pow(10.0L, std::llround(std::log10(ce)));
    int w = Zaokrouhlit(v * mE);
    while (petinaPix < w) {
        v = static_cast<real>(std::llround(v) / 2);
        w = Zaokrouhlit(v * mE);
    }
    // CisloObecne prints fractional lengths such as 0.5 with a dot.
    KreslitMeritko(p, w, H() - 40, v != 0 ? CisloObecne(faktor * v) + " " + (stopy ? "pt" : "mm") : QString());
}

// ---- stored settings --------------------------------------------------------------------

const std::array<QColor, 20>& BarvyKresby()
{
    // Indexed by the stored colour number; BarvaKresby falls back outside 0..19.
    static const std::array<QColor, 20> b = {
        QColor(0, 0, 0),       QColor(128, 0, 0),     QColor(0, 128, 0),     QColor(128, 128, 0),
        QColor(0, 0, 128),     QColor(128, 0, 128),   QColor(0, 128, 128),   QColor(128, 128, 128),
        QColor(192, 192, 192), QColor(255, 0, 0),     QColor(0, 255, 0),     QColor(255, 255, 0),
        QColor(0, 0, 255),     QColor(255, 0, 255),   QColor(0, 255, 255),   QColor(255, 255, 255),
        QColor(192, 220, 192), QColor(166, 202, 240), QColor(255, 251, 240), QColor(160, 160, 164)};
    return b;
}

const std::array<int, 23>& VelikostiTextu()
{
    static const std::array<int, 23> v = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                          16, 18, 20, 22, 24, 26, 28, 36, 48, 60, 72};
    return v;
}

const std::array<int, 29>& VelikostiZnacek()
{
    static const std::array<int, 29> v = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                          15, 16, 18, 20, 22, 24, 26, 28, 36, 48, 60, 72, 84, 96};
    return v;
}

QColor BarvaKresby(int index, const QColor& nahradni)
{
    if (index < 0 || index >= 20) return nahradni;
    return BarvyKresby()[index];
}

TPaintSettings NastaveniKresby(const Tgrafika& g, const TgrafikaData& data, const QString& pismo)
{
    // Gives the fallback for an index outside the table, e.g. textVelikost 30 gives font size 10.
    auto polozka = [](const auto& seznam, int i, int nahradni) {
        return i >= 0 && i < static_cast<int>(seznam.size()) ? seznam[i] : nahradni;
    };
    TPaintSettings s;
    s.ColorF = BarvaKresby(g.barvaFixBod, QColor(255, 255, 0));
    s.ColorA = BarvaKresby(g.barvaVyrBod, QColor(0, 255, 0));
    s.ColorL = BarvaKresby(g.barvaMereni, QColor(192, 192, 192));
    s.ColorE = BarvaKresby(g.barvaElipsa, QColor(0, 255, 255));
    s.ColorB = BarvaKresby(g.barvaPozadi, QColor(0, 0, 0));
    s.PaintBody = g.kreslitBod;
    s.PaintMere = g.kreslitMereniLinie;
    s.PaintDesc = g.kreslitMereniPopis;
    s.PaintElips = g.kreslitElipsa;
    s.PaintAxes = g.kreslitOsa;
    s.PaintScale = g.kreslitMeritko;
    // A stored thickness 0..6 gives a pen of 1..7 pixels; out-of-range values are clamped first,
    // e.g. 9 gives 7.
    s.PenWidthP = std::clamp<int>(g.tloustkaBod, 0, 6) + 1;
    s.PenWidthL = std::clamp<int>(g.tloustkaMereni, 0, 6) + 1;
    s.PenWidthE = std::clamp<int>(g.tloustkaElipsa, 0, 6) + 1;
    s.PenWidthA = std::clamp<int>(g.tloustkaOsa, 0, 6) + 1;
    s.PenWidthS = std::clamp<int>(g.tloustkaMeritko, 0, 6) + 1;
    s.FontName = pismo;
    s.FontSize = polozka(VelikostiTextu(), g.textVelikost, 10);
    s.FontBold = g.textRez == 1;
    s.CrossSize = polozka(VelikostiZnacek(), g.krizek, 4);
    s.CircleSize = polozka(VelikostiZnacek(), g.krouzek, 3);
    s.Escale = polozka(ZvetseniElips(), g.zvetseniElipsa, 50000);
    // presnost selects the a priori instead of the a posteriori unit deviation for the ellipse
    // size.
    s.s0 = g.presnost ? data.odchylkaJednotkovaAprior : data.odchylkaJednotkovaAposterior;
    return s;
}

namespace {
// The previous handler, so all other messages still reach it.
QtMessageHandler puvodniHlaseni = nullptr;

// Without a display Qt notes that it has no runtime folder; that is no news to a batch user.
void HlaseniQt(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
{
    // Fatal messages are always passed on.
    if (typ != QtFatalMsg && text.contains("XDG_RUNTIME_DIR")) return;
    if (puvodniHlaseni) puvodniHlaseni(typ, kontext, text);
    else std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}
} // namespace

void ZajistitAplikaci()
{
    if (QGuiApplication::instance()) return;
    puvodniHlaseni = qInstallMessageHandler(HlaseniQt);
    // Without a chosen platform Qt draws offscreen, so pictures can be made with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication needs argc and argv to stay valid as long as it lives, hence statics; the
    // application is created once and never deleted.
    static int argc = 1;
    static char nazev[] = "kartavo";
    static char* argv[] = {nazev, nullptr};
    static QGuiApplication* aplikace = new QGuiApplication(argc, argv);
    (void)aplikace;
}

bool UlozitObrazek(const TgrafikaData& data, const TPaintSettings& nastaveni, int w, int h, const std::string& soubor,
                   std::string& chyba)
{
    ZajistitAplikaci();
    QString cesta = QString::fromStdString(soubor);
    // Text after the last dot, lower-cased; a name without a dot yields no known type and is
    // refused.
    const QString pripona = cesta.section('.', -1).toLower();
    const char* format = pripona == "png" ? "PNG" : pripona == "bmp" ? "BMP" : (pripona == "jpg" || pripona == "jpeg") ? "JPEG" : nullptr;
    if (!format) {
        chyba = "the picture type is chosen by the extension: .png, .jpg or .bmp";
        return false;
    }
    QImage obraz(w, h, QImage::Format_RGB32);
    TContainer k;
    k.ConnectBitmap(&obraz);
    k.ConnectData(data);
    k.PaintSettings = nastaveni;
    k.CalcDefView();
    k.PaintAll();
    QSaveFile f(cesta);
    if (!f.open(QIODevice::WriteOnly)) {
        chyba = f.errorString().toStdString();
        return false;
    }
    // Quality 92 for JPEG, the default for the others; on failure cancelWriting discards the
    // temporary file and the existing file stays as it was.
    if (!obraz.save(&f, format, format == std::string("JPEG") ? 92 : -1)) {
        f.cancelWriting();
        chyba = "the picture cannot be encoded";
        return false;
    }
    // commit replaces the target only now, after the whole picture is written.
    if (!f.commit()) {
        chyba = f.errorString().toStdString();
        return false;
    }
    return true;
}
