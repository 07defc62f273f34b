#pragma once
// ASCII DXF output: a small writer of group-code/value pairs with the tables and the entities
// LINE, CIRCLE, POINT, TEXT and POLYLINE (TDXFwriter), and the network drawing on eleven named
// layers (TDXFwriterSit).
//
// The file is built in memory and written at the end through a temporary file that is renamed
// over the target, so a failed save never leaves half a drawing behind. Every line ends with
// CR LF, every number has "." as decimal separator whatever the locale, and the file is pure
// ASCII: a character outside ASCII in a text (a point number with a diacritic) is written as the
// DXF escape \U+XXXX, which CAD readers decode whatever code page they assume.
#include <array>
#include <string>
#include <vector>

#include "foundation/Typy.h"
#include "graphics/GrafikaData.h"

// Name of a layer: index 0 Czech, 1 English.
using TLayerName = std::array<std::string, 2>;

struct TLayer {
    TLayerName name;
    std::string color;   // DXF colour number
    bool visible = true;
};

class TDXFwriter {
public:
    TDXFwriter();
    virtual ~TDXFwriter() = default;

    std::string filename;
    real Scale = 50000;    // magnification of the error ellipses
    int lang = 0;          // 0 Czech, 1 English layer names
    std::vector<TLayer> layers;
    std::array<std::string, 20> barvy;   // DXF colour numbers by the window's colour-list index
    int layersnum = 0;
    real PointSize = 0;
    real maxX = 0, minX = 0, maxY = 0, minY = 0;
    real del = 0;
    std::string chyba;     // the reason of the last failure

    // Starts a new file in memory; false when `filename` is empty.
    bool fileopen();
    // Writes the file safely; false with `chyba` when it cannot be written.
    bool fileclose();
    // The text written so far (CR LF line ends).
    const std::string& Obsah() const { return obsah; }

    void parval(const std::string& par, const std::string& val);
    void section();
    void Seceof();
    void TablesStart();
    void TableStart(const std::string& nazev, const std::string& pocet);
    void TableEnd();
    void LayerStart();
    void LType();
    void Layer(const std::string& name, const std::string& color, const std::string& line);
    void Entities();
    void EndSec();
    void Line(const std::string& x1, const std::string& y1, const std::string& z1, const std::string& x2,
              const std::string& y2, const std::string& z2, const std::string& layer);
    void Circle(const std::string& x1, const std::string& y1, const std::string& z1, const std::string& r,
                const std::string& layer);
    void Point(const std::string& x1, const std::string& y1, const std::string& z1, const std::string& layer);
    void Text(const std::string& x1, const std::string& y1, const std::string& z1, const std::string& layer,
              const std::string& size, const std::string& txt);
    void PLineStart(const std::string& layer);
    void PLineVertex(const std::string& x1, const std::string& y1, const std::string& z1, const std::string& layer);
    void PLineEnd();
    void WriteViewPort();
    void WriteLayers();
    void WriteTables();
    // Symbols of a point at the DXF position (x, y).
    void AdjPointPaint(real x, real y, const std::string& num);
    void FixPointPaint(real x, real y, const std::string& num);
    // A number in the general format, up to 15 significant digits, "." as separator.
    static std::string FtSf(real x);
    std::string ConvertColor(int index) const;
    void DefineColors();
    // The layer's name in the chosen language.
    const std::string& JmenoVrstvy(int i) const;

protected:
    std::string obsah;
};

class TDXFwriterSit : public TDXFwriter {
public:
    TDXFwriterSit();

    const TgrafikaData* data = nullptr;   // not owned: the KopirujDXF copy

    void ConnectData(const TgrafikaData& d) { data = &d; }
    // Writes the whole file; false when it cannot be written or there is nothing to draw.
    bool createdxf();
    void WriteDrawing();
    void WritePoints();
    void WriteMeasLines();
    void WriteMeasDescr();
    void WriteEllipses();
    // The two polylines of the error ellipse of point i (a priori and a posteriori layer).
    void Ellipse(int i);
    void PointSizeCalc();
    std::string CreateMereStr(int i) const;
    void DefineLayers();
};

// The description of a pair record: directions:zenith angles:distances, followed by
// "(" distances:bearings:height differences ")" when there is any supplementary observation.
std::string PopisZaznamu(const TgrafikaZaznam& z);

// The 41 world points of an error ellipse: centre (X, Y), semi-axes a, b, bearing of the major
// axis beta, magnification k (unit standard deviation times the ellipse scale).
std::array<std::array<real, 2>, 41> BodyElipsy(real X, real Y, real a, real b, real beta, real k);
