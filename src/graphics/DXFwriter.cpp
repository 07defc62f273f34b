/*
 * Builds an ASCII DXF file in memory as group-code/value line pairs and writes it out only at the
 * end. TDXFwriter supplies parval, through which every line passes and whose value is reduced to
 * ASCII by AsciiDxf, together with the table and entity emitters. TDXFwriterSit drives them from
 * the connected drawing data. createdxf fixes the order: fileopen empties the buffer,
 * PointSizeCalc measures the extent that the viewport and symbol sizes need, then the TABLES
 * section, the ENTITIES section and EOF follow before fileclose saves. Each world point (X, Y) is
 * written at the DXF position (-Y, -X).
 */
#include "graphics/DXFwriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "foundation/TextovySoubor.h"

namespace {

// UTF-8 text as pure ASCII: other characters as \U+XXXX, line breaks and other control
// characters as blanks (a TEXT value is one line).
std::string AsciiDxf(const std::string& s)
{
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // ASCII bytes pass unchanged, except control characters below 0x20, which become one blank
        // each, so a line break in a description cannot split the one-line TEXT value.
        if (c < 0x80) {
            r += c < 0x20 ? ' ' : static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte gives the sequence length and its payload bits; a stray continuation byte
        // or a byte from 0xF8 up leaves delka at 0 and so counts as invalid.
        unsigned kod = 0;
        int delka = 1;
        if ((c & 0xE0) == 0xC0) kod = c & 0x1F, delka = 2;
        else if ((c & 0xF0) == 0xE0) kod = c & 0x0F, delka = 3;
        else if ((c & 0xF8) == 0xF0) kod = c & 0x07, delka = 4;
        else delka = 0;
        // A sequence is valid only if all its bytes are present and each continuation byte has the
        // form 10xxxxxx; for example é, bytes C3 A9, gives kod = (0x03 << 6) | 0x29 = 0xE9 and is
        // written as \U+00E9.
        bool platne = delka > 0 && i + delka <= s.size();
        for (int k = 1; platne && k < delka; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) platne = false;
            kod = (kod << 6) | (d & 0x3F);
        }
        // An invalid byte yields one '?' and the scan moves on by a single byte, so the following
        // bytes are examined afresh.
        if (!platne) {
            r += '?';
            ++i;
            continue;
        }
        // The escape carries exactly four hex digits, so a code point above 0xFFFF is replaced by
        // a single '?' for its whole sequence.
        if (kod > 0xFFFF) {
            r += '?';
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\U+%04X", kod);
            r += buf;
        }
        i += delka;
    }
    return r;
}

} // namespace

// ---- TDXFwriter -------------------------------------------------------------------------

TDXFwriter::TDXFwriter() { DefineColors(); }

void TDXFwriter::DefineColors()
{
    // Twenty entries, one per colour box of the window, in list order.
    barvy = {"7", "26", "94", "52", "174", "214", "134", "252", "254", "1",
             "3", "2",  "5",  "6",  "4",   "7",   "103", "151", "41",  "253"};
}

std::string TDXFwriter::ConvertColor(int index) const
{
    // A negative or too large index gives "7" instead of failing.
    if (index < 0 || index >= static_cast<int>(barvy.size())) return "7";
    return barvy[index];
}

// Any lang other than 1 selects the Czech name; i must be a valid index into layers.
const std::string& TDXFwriter::JmenoVrstvy(int i) const { return layers[i].name[lang == 1 ? 1 : 0]; }

bool TDXFwriter::fileopen()
{
    // Both the buffer and the last error are reset, so one writer can be reused for another file.
    obsah.clear();
    chyba.clear();
    if (filename.empty()) {
        chyba = "no file name";
        return false;
    }
    return true;
}

// Nothing reaches the disk before this call; the whole buffer goes to UlozitText, which fills
// chyba when the save fails.
bool TDXFwriter::fileclose() { return UlozitText(filename, obsah, chyba); }

std::string TDXFwriter::FtSf(real x)
{
    // NaN and infinities are written as 0, so every value in the file is a parseable number.
    if (!std::isfinite(x)) x = 0;
    char buf[64];
    // std::to_chars ignores the locale, so the separator is always '.'; with general format and 15
    // significant digits, 1234.5 gives "1234.5" and 1e-20 gives "1e-20".
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    if (ec != std::errc()) return "0";
    return std::string(buf, p);
}

void TDXFwriter::parval(const std::string& par, const std::string& val)
{
    // Each pair is two CR LF terminated lines, group code first; only the value goes through
    // AsciiDxf, and the codes used here are plain digits.
    obsah += par;
    obsah += "\r\n";
    obsah += AsciiDxf(val);
    obsah += "\r\n";
}

void TDXFwriter::section() { parval("0", "SECTION"); }
void TDXFwriter::Seceof() { parval("0", "EOF"); }

void TDXFwriter::TablesStart()
{
    section();
    parval("2", "TABLES");
}

void TDXFwriter::TableStart(const std::string& nazev, const std::string& pocet)
{
    parval("0", "TABLE");
    parval("2", nazev);
    parval("70", pocet);
}

void TDXFwriter::TableEnd() { parval("0", "ENDTAB"); }
void TDXFwriter::LayerStart() { TableStart("LAYER", "10"); }

void TDXFwriter::LType()
{
    // Defines two line types: a continuous one, and a dashed one with pattern length 30 made of a
    // 12 dash and an 18 gap (a negative 49 value is a gap). Layers refer to them by name.
    TableStart("LTYPE", "2");
    parval("0", "LTYPE");
    parval("2", "CONTINUOUS");
    parval("70", "0");
    parval("3", "Solid line");
    parval("72", "65");
    parval("73", "0");
    parval("40", "0.0");
    parval("0", "LTYPE");
    parval("2", "ACAD_ISO03W100");
    parval("70", "0");
    parval("3", "ISO prerusovana __    __    __    __    __    _");
    parval("72", "65");
    parval("73", "2");
    parval("40", "30.0");
    parval("49", "12.0");
    parval("49", "-18");
    TableEnd();
}

// The colour is written as given; WriteLayers passes a leading '-' for a hidden layer, the DXF way
// of switching a layer off.
void TDXFwriter::Layer(const std::string& name, const std::string& color, const std::string& line)
{
    parval("0", "LAYER");
    parval("2", name);
    parval("70", "0");
    parval("62", color);
    parval("6", line);
}

void TDXFwriter::Entities()
{
    section();
    parval("2", "ENTITIES");
}

void TDXFwriter::EndSec() { parval("0", "ENDSEC"); }

void TDXFwriter::Line(const std::string& x1, const std::string& y1, const std::string& z1, const std::string& x2,
                      const std::string& y2, const std::string& z2, const std::string& layer)
{
    // Codes 10/20/30 are the start and 11/21/31 the end coordinates; code 8 refers to the layer by
    // name.
    parval("0", "LINE");
    parval("8", layer);
    parval("10", x1);
    parval("20", y1);
    parval("30", z1);
    parval("11", x2);
    parval("21", y2);
    parval("31", z2);
}

void TDXFwriter::Circle(const std::string& x1, const std::string& y1, const std::string& z1, const std::string& r,
                        const std::string& layer)
{
    parval("0", "CIRCLE");
    parval("8", layer);
    parval("10", x1);
    parval("20", y1);
    parval("30", z1);
    parval("40", r);
}

void TDXFwriter::Point(const std::string& x1, const std::string& y1, const std::string& z1, const std::string& layer)
{
    parval("0", "POINT");
    parval("8", layer);
    parval("10", x1);
    parval("20", y1);
    parval("30", z1);
}

void TDXFwriter::Text(const std::string& x1, const std::string& y1, const std::string& z1, const std::string& layer,
                      const std::string& size, const std::string& txt)
{
    // The text is inserted at (x1, y1) with height size; its value passes through AsciiDxf like
    // any other.
    parval("0", "TEXT");
    parval("1", txt);
    parval("40", size);
    parval("8", layer);
    parval("10", x1);
    parval("20", y1);
    parval("30", z1);
}

void TDXFwriter::PLineStart(const std::string& layer)
{
    // Group 66 set to 1 announces that VERTEX entities follow until the SEQEND written by
    // PLineEnd. The 10/20/30 point of the header is zero, and flag 70 = 8 marks a 3D polyline.
    parval("0", "POLYLINE");
    parval("8", layer);
    parval("66", "1");
    parval("10", "0.0");
    parval("20", "0.0");
    parval("30", "0.0");
    parval("70", "8");
}

void TDXFwriter::PLineVertex(const std::string& x1, const std::string& y1, const std::string& z1,
                             const std::string& layer)
{
    parval("0", "VERTEX");
    parval("8", layer);
    parval("10", x1);
    parval("20", y1);
    parval("30", z1);
    // a vertex of a 3D polyline (the polyline's flag 8) says so itself
    parval("70", "32");
}

void TDXFwriter::PLineEnd() { parval("0", "SEQEND"); }

void TDXFwriter::WriteViewPort()
{
    // Writes one *ACTIVE viewport centred on the middle of the point extent in the DXF axes (-Y,
    // -X), with view height del. For X in 100..300 and Y in 1000..1400 the centre is (-1200, -200)
    // and the height 400, so PointSizeCalc must have run first.
    TableStart("VPORT", "1");
    parval("0", "VPORT");
    parval("2", "*ACTIVE");
    parval("70", "0");
    parval("10", "0.0");
    parval("20", "0.0");
    parval("11", "1.0");
    parval("21", "1.0");
    parval("12", FtSf(-(maxY + minY) / 2));
    parval("22", FtSf(-(maxX + minX) / 2));
    parval("13", "0.0");
    parval("23", "0.0");
    parval("14", "1.0");
    parval("24", "1.0");
    parval("15", "0.0");
    parval("25", "0.0");
    parval("16", "0.0");
    parval("26", "0.0");
    parval("36", "1.0");
    parval("17", "0.0");
    parval("27", "0.0");
    parval("37", "0.0");
    parval("40", FtSf(del));
    parval("41", "1.7");
    parval("42", "50.0");
    parval("43", "0.0");
    parval("44", "0.0");
    parval("50", "0.0");
    parval("51", "0.0");
    parval("71", "0");
    parval("72", "100");
    parval("73", "1");
    parval("74", "1");
    parval("75", "0");
    parval("76", "0");
    parval("77", "0");
    parval("78", "0");
    TableEnd();
}

void TDXFwriter::WriteLayers()
{
    // LayerStart opens the table inside the TABLES section, and the EndSec below closes that whole
    // section, so WriteLayers has to stay the last table written.
    LayerStart();
    // Writes at most layersnum layers and never more than are defined.
    for (int i = 0; i < layersnum && i < static_cast<int>(layers.size()); ++i)
        Layer(JmenoVrstvy(i), (layers[i].visible ? "" : "-") + layers[i].color, "CONTINUOUS");
    TableEnd();
    EndSec();
}

void TDXFwriter::WriteTables()
{
    // LType comes before WriteLayers, whose layers name the CONTINUOUS line type it defines.
    TablesStart();
    WriteViewPort();
    LType();
    WriteLayers();
}

void TDXFwriter::AdjPointPaint(real x, real y, const std::string& num)
{
    // An adjusted point is a cross with arms of PointSize on layer 2, its number at (x + p, y + p)
    // with height p on layer 3, and a POINT on layer 1. With p = 10 the cross spans x ± 10 and y ±
    // 10.
    const real p = PointSize;
    const std::string z = "0";
    Line(FtSf(x), FtSf(y - p), z, FtSf(x), FtSf(y + p), z, JmenoVrstvy(2));
    Line(FtSf(x - p), FtSf(y), z, FtSf(x + p), FtSf(y), z, JmenoVrstvy(2));
    Text(FtSf(x + p), FtSf(y + p), z, JmenoVrstvy(3), FtSf(p), num);
    Point(FtSf(x), FtSf(y), z, JmenoVrstvy(1));
}

void TDXFwriter::FixPointPaint(real x, real y, const std::string& num)
{
    // A fixed point adds a circle of radius 0.7 p to the cross, e.g. 7 for p = 10, and uses layers
    // 4 to 6 in place of 1 to 3.
    const real p = PointSize;
    const std::string z = "0";
    Line(FtSf(x), FtSf(y - p), z, FtSf(x), FtSf(y + p), z, JmenoVrstvy(5));
    Line(FtSf(x - p), FtSf(y), z, FtSf(x + p), FtSf(y), z, JmenoVrstvy(5));
    Circle(FtSf(x), FtSf(y), z, FtSf(0.7L * p), JmenoVrstvy(5));
    Text(FtSf(x + p), FtSf(y + p), z, JmenoVrstvy(6), FtSf(p), num);
    Point(FtSf(x), FtSf(y), z, JmenoVrstvy(4));
}

// ---- TDXFwriterSit ----------------------------------------------------------------------

TDXFwriterSit::TDXFwriterSit() { DefineLayers(); }

void TDXFwriterSit::DefineLayers()
{
    // layersnum must not exceed the eleven entries below. Index 0 is the default layer "0", and
    // the drawing code picks the others by position, so reordering them moves entities to other
    // layers.
    layersnum = 11;
    layers = {
        {{"0", "0"}, "7", true},
        {{"BodVyr_Bod", "PointAdj_Point"}, "3", true},
        {{"BodVyr_Znak", "PointAdj_Mark"}, "3", true},
        {{"BodVyr_Cislo", "PointAdj_Number"}, "3", true},
        {{"BodFix_Bod", "PointFix_Point"}, "2", true},
        {{"BodFix_Znak", "PointFix_Mark"}, "2", true},
        {{"BodFix_Cislo", "PointFix_Number"}, "2", true},
        {{"Mereni_Linie", "Meas_Line"}, "9", true},
        {{"Mereni_Popis", "Meas_Descr"}, "9", true},
        {{"ElipsaChyb_Apri", "ErrElips_Apri"}, "1", true},
        {{"ElipsaChyb_Apos", "ErrElips_Apos"}, "5", true},
    };
}

void TDXFwriterSit::PointSizeCalc()
{
    // Needs a non-empty body because b[0] seeds the extent; createdxf checks this before calling.
    const auto& b = data->body;
    minX = maxX = b[0].X;
    minY = maxY = b[0].Y;
    for (const TgrafikaBod& p : b) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    // del is the larger side of the extent; it sets the viewport height and, times 0.005, the
    // symbol size, so a network 2000 m across gets PointSize 10.
    del = std::max(maxY - minY, maxX - minX);
    // a drawing of one point (or of points at one place) still gets visible symbols
    PointSize = del > 0 ? 0.005L * del : 1;
}

bool TDXFwriterSit::createdxf()
{
    // fileopen comes first, so the buffer and chyba are reset even when the check below fails.
    if (!fileopen()) return false;
    if (!data || data->body.empty()) {
        chyba = "the drawing has no points";
        return false;
    }
    // The extent is measured before the tables because the viewport and every point symbol use it.
    PointSizeCalc();
    WriteTables();
    WriteDrawing();
    Seceof();
    return fileclose();
}

void TDXFwriterSit::WriteDrawing()
{
    Entities();
    WritePoints();
    WriteMeasLines();
    WriteMeasDescr();
    WriteEllipses();
    EndSec();
}

void TDXFwriterSit::WritePoints()
{
    for (const TgrafikaBod& b : data->body) {
        // Points use the (-Y, -X) mapping, like the lines, descriptions and ellipses, so all of
        // them stay aligned.
        if (b.JeFixni) FixPointPaint(-b.Y, -b.X, b.cislo);
        else AdjPointPaint(-b.Y, -b.X, b.cislo);
    }
}

void TDXFwriterSit::WriteMeasLines()
{
    const auto& b = data->body;
    for (const TgrafikaZaznam& z : data->mereni) {
        // Only filled records are drawn; iStn and iCil index body.
        if (!z.JePlny) continue;
        const TgrafikaBod& p = b[z.iStn];
        const TgrafikaBod& q = b[z.iCil];
        Line(FtSf(-p.Y), FtSf(-p.X), "0", FtSf(-q.Y), FtSf(-q.X), "0", JmenoVrstvy(7));
    }
}

void TDXFwriterSit::WriteMeasDescr()
{
    const auto& b = data->body;
    for (std::size_t i = 0; i < data->mereni.size(); ++i) {
        const TgrafikaZaznam& z = data->mereni[i];
        if (!z.JePlny) continue;
        const TgrafikaBod& p = b[z.iStn];
        const TgrafikaBod& q = b[z.iCil];
        // The description sits at the midpoint of the line, with height PointSize, in the same
        // (-Y, -X) mapping.
        Text(FtSf(-(p.Y + q.Y) / 2), FtSf(-(p.X + q.X) / 2), "0", JmenoVrstvy(8), FtSf(PointSize),
             CreateMereStr(static_cast<int>(i)));
    }
}

void TDXFwriterSit::WriteEllipses()
{
    // Fixed points get no ellipse.
    for (std::size_t i = 0; i < data->body.size(); ++i)
        if (!data->body[i].JeFixni) Ellipse(static_cast<int>(i));
}

void TDXFwriterSit::Ellipse(int i)
{
    const TgrafikaBod& b = data->body[i];
    // The a priori and a posteriori unit standard deviations give two ellipses of the same shape.
    // They differ only in size, by the magnification Scale times each, and go on layers 9 and 10.
    const real s0[2] = {data->odchylkaJednotkovaAprior, data->odchylkaJednotkovaAposterior};
    for (int v = 0; v < 2; ++v) {
        const std::string& vrstva = JmenoVrstvy(9 + v);
        PLineStart(vrstva);
        // Each ellipse point is mapped to (-Y, -X) like the point symbols; the 41 vertices close
        // the outline because the first and last coincide.
        for (const auto& p : BodyElipsy(b.X, b.Y, b.a_delka, b.b_delka, b.a_smernik, Scale * s0[v]))
            PLineVertex(FtSf(-p[1]), FtSf(-p[0]), "0", vrstva);
        PLineEnd();
    }
}

std::string TDXFwriterSit::CreateMereStr(int i) const { return PopisZaznamu(data->mereni[i]); }

std::string PopisZaznamu(const TgrafikaZaznam& z)
{
    // The counts of directions, zenith angles and slope distances always appear, e.g. 2, 1, 1 give
    // "2:1:1".
    std::string s = std::to_string(z.smer) + ":" + std::to_string(z.zenit) + ":" + std::to_string(z.delkaS);
    // The bracket is added when any of delkaH, smernik or prevyseni is positive, in that order:
    // delkaH = 1 turns the example into "2:1:1(1:0:0)".
    if (z.delkaH > 0 || z.prevyseni > 0 || z.smernik > 0)
        s += "(" + std::to_string(z.delkaH) + ":" + std::to_string(z.smernik) + ":" + std::to_string(z.prevyseni) + ")";
    return s;
}

std::array<std::array<real, 2>, 41> BodyElipsy(real X, real Y, real a, real b, real beta, real k)
{
    std::array<std::array<real, 2>, 41> r{};
    const real pi = 3.14159265358979323846264338327950288L;
    for (int j = 0; j <= 40; ++j) {
        // t steps by pi/20 from 0 to 2 pi, so j = 40 repeats j = 0 and closes the outline.
        const real t = j * pi / 20;
        const real u = a * std::cos(t);
        const real w = b * std::sin(t);
        // The point (a cos t, b sin t) on the unrotated ellipse is put into polar form d, phi,
        // then turned by beta and scaled by k about the centre. t = 0 gives (X + k a cos beta, Y +
        // k a sin beta), the end of the major axis.
        const real d = std::sqrt(u * u + w * w);
        const real phi = std::atan2(w, u);
        r[j] = {X + k * d * std::cos(phi + beta), Y + k * d * std::sin(phi + beta)};
    }
    return r;
}
