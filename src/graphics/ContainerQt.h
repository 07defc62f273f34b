#pragma once
// The network view renderer: paints the drawing data into a raster image (observation lines
// with their descriptions, error ellipses, point symbols with numbers, the axis cross and the
// scale bars) and owns the world-to-pixel transform (fit, zoom about the centre, pan).
//
// It paints through QPainter onto a QImage, so it runs without a display. This unit and the
// other *Qt files of src/graphics form the library kartavo_kresba, outside the core.
#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <string>
#include <utility>

#include "foundation/Typy.h"
#include "graphics/GrafikaData.h"

class QPainter;
class TgrafikaData;
struct Tgrafika;

// World-to-pixel transform: pixel = (world - T) * m + size / 2 + pan.
struct TTransPar {
    real m = 1;        // pixels per metre
    real Tx = 0, Ty = 0;   // world point drawn at the centre before panning
    real txx = 0, tyy = 0; // pan offset in pixels
};

struct TPaintSettings {
    double zoomF = 1.05;
    int CrossSize = 5;
    int CircleSize = 3;
    int PenWidthP = 1;
    int PenWidthL = 1;
    int PenWidthE = 1;
    int PenWidthA = 1;
    int PenWidthS = 1;
    QColor ColorF = QColor(255, 255, 0);
    QColor ColorA = QColor(0, 255, 0);
    QColor ColorL = QColor(192, 192, 192);
    QColor ColorB = QColor(0, 0, 0);
    QColor ColorE = QColor(0, 255, 255);
    int FontSize = 10;
    QString FontName = "Times New Roman";
    bool FontBold = false;
    double Escale = 50000;
    real s0 = 1;
    bool PaintBody = true;
    bool PaintMere = true;
    bool PaintDesc = true;
    bool PaintElips = true;
    bool PaintAxes = true;
    bool PaintScale = true;
    bool AxesType = false;   // axis labels: true geodetic, false mathematical system
    int UnitType = 0;        // scale bars: 0 metres, 1 feet
};

struct TDuoPoint {
    std::array<real, 2> Max{0, 0};
    std::array<real, 2> Min{0, 0};
};

using TpixelBod = std::pair<real, real>;

class TContainer {
public:
    const TgrafikaData* data = nullptr;   // not owned
    QImage* Bitmap = nullptr;             // not owned
    TTransPar TransPar;
    TPaintSettings PaintSettings;

    void ConnectBitmap(QImage* b) { Bitmap = b; }
    void ConnectData(const TgrafikaData& d) { data = &d; }

    TpixelBod CalcCoordCenter() const;
    TDuoPoint CalcCoordLimits() const;
    // Fits the whole network into the bitmap with a margin of 25 pixels on the tighter side.
    void CalcDefView();
    TpixelBod CalcPixCoords(int i) const;
    TpixelBod CalcPixCoordsXY(real X, real Y) const;
    TpixelBod DeCalcPicCoords(real px, real py) const;
    // Zooms about the bitmap centre.
    void Zoom(real faktor);
    void ZoomIn() { Zoom(PaintSettings.zoomF); }
    void ZoomOut() { Zoom(1 / static_cast<real>(PaintSettings.zoomF)); }
    void Trans(real dx, real dy);

    void ClearBitmap();
    void PaintAll();
    void PaintMereni(QPainter& p);
    void PaintMer(QPainter& p, int i);
    void PaintPoints(QPainter& p);
    void PaintPoint(QPainter& p, int i);
    void PPF(QPainter& p, int x, int y, const QString& cislo);
    void PPA(QPainter& p, int x, int y, const QString& cislo);
    void PaintElipses(QPainter& p);
    void PaintElipse(QPainter& p, int i);
    std::array<TpixelBod, 41> CalcElipse(int i) const;
    real CalcExtremeElipse() const;
    void PaintAxes(QPainter& p);
    void PaintScale(QPainter& p);
    std::string CreateMereStr(int i) const;

    // A line with its end pixel excluded; text with its top-left corner at (x, y).
    static void Line(QPainter& p, int x1, int y1, int x2, int y2);
    static void Txt(QPainter& p, int x, int y, const QString& text);
    // The same with a rim of the background colour around the glyphs (point numbers and
    // observation descriptions).
    void TxtSOkrajem(QPainter& p, int x, int y, const QString& text);
    // Black on a light background, white on a dark one.
    QColor KontrastniBarva() const;

private:
    int W() const { return Bitmap ? Bitmap->width() : 0; }
    int H() const { return Bitmap ? Bitmap->height() : 0; }
    // One scale bar of d pixels at height y0 with its label.
    void KreslitMeritko(QPainter& p, int d, int y0, const QString& popis);
};

// ---- the stored window settings as paint settings (shared by the window and kartavo-cli)

// The 20 colours of the colour boxes, in list order.
const std::array<QColor, 20>& BarvyKresby();
// Items of the size lists: text sizes (23), cross and circle sizes (29), magnifications (12).
const std::array<int, 23>& VelikostiTextu();
const std::array<int, 29>& VelikostiZnacek();
// The colour of a stored colour index, or `nahradni` when the index is out of the list.
QColor BarvaKresby(int index, const QColor& nahradni);

// Paint settings from the stored window settings: colours, switches, pen widths, text, sizes,
// magnification and the unit standard deviation of the drawing data; `pismo` is the font name.
TPaintSettings NastaveniKresby(const Tgrafika& g, const TgrafikaData& data, const QString& pismo);

// Makes sure a QGuiApplication exists (text needs one); without a display it runs offscreen.
void ZajistitAplikaci();

// Renders the drawing fitted to a w x h image and saves it, the format by the extension
// (.png, .jpg/.jpeg, .bmp). False with a reason when the image cannot be written.
bool UlozitObrazek(const TgrafikaData& data, const TPaintSettings& nastaveni, int w, int h, const std::string& soubor,
                   std::string& chyba);
