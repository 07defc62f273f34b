// DXF export: the group codes of a tiny drawing against a hand-written file, the ellipse
// polylines by hand computation, layer names and switches, and a real DXF library (ezdxf under
// Debian's own Python) loading and auditing a generated 200-point network.
#include "graphics/DXFwriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "foundation/TextovySoubor.h"
#include "support/SyntetickaKresba.h"

namespace {

namespace fs = std::filesystem;

// Returns a path for jmeno in this process's folder under the gtest temp directory. It creates the
// folder if needed, but not the file.
std::string Docasny(const std::string& jmeno)
{
    // a folder of this process: ctest runs the tests of this file in parallel processes
    const fs::path d = fs::path(testing::TempDir()) / ("kartavo_dxf_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return (d / jmeno).string();
}

std::string Precist(const std::string& cesta)
{
    // Reads the file's bytes unchanged, CRLF included, so it compares directly with OcekavanyText.
    std::ifstream f(cesta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TgrafikaBod Bod(const std::string& cislo, real X, real Y, bool fix)
{
    // Only number, coordinates and the fixed flag are set; every other field keeps its default.
    TgrafikaBod b;
    b.cislo = cislo;
    b.X = X;
    b.Y = Y;
    b.JeFixni = fix;
    return b;
}

// Two fixed points 1000 m apart in X and 400 m in Y, one pair with a supplementary bearing.
TgrafikaData DveFixni()
{
    TgrafikaData d;
    d.body = {Bod("1", 100, 200, true), Bod("2", 1100, 600, true)};
    TgrafikaZaznam z;
    z.iStn = 0;
    z.iCil = 1;
    // The counts 2, 2, 1 plus one supplementary bearing give the description "2:2:1(0:1:0)" in the
    // expected file.
    z.smer = 2;
    z.zenit = 2;
    z.delkaS = 1;
    z.smernik = 1;
    z.JePlny = true;
    d.mereni = {z};
    d.pocetBodu = 2;
    d.pocetMereni = 1;
    d.odchylkaJednotkovaAprior = 1;
    d.odchylkaJednotkovaAposterior = 1;
    return d;
}

// The expected file, one "code value" pair per line as a CAD manual lists them.
const char* const ocekavanyDxf = R"(0 SECTION
2 TABLES
0 TABLE
2 VPORT
70 1
0 VPORT
2 *ACTIVE
70 0
10 0.0
20 0.0
11 1.0
21 1.0
12 -400
22 -600
13 0.0
23 0.0
14 1.0
24 1.0
15 0.0
25 0.0
16 0.0
26 0.0
36 1.0
17 0.0
27 0.0
37 0.0
40 1000
41 1.7
42 50.0
43 0.0
44 0.0
50 0.0
51 0.0
71 0
72 100
73 1
74 1
75 0
76 0
77 0
78 0
0 ENDTAB
0 TABLE
2 LTYPE
70 2
0 LTYPE
2 CONTINUOUS
70 0
3 Solid line
72 65
73 0
40 0.0
0 LTYPE
2 ACAD_ISO03W100
70 0
3 ISO prerusovana __    __    __    __    __    _
72 65
73 2
40 30.0
49 12.0
49 -18
0 ENDTAB
0 TABLE
2 LAYER
70 10
0 LAYER
2 0
70 0
62 7
6 CONTINUOUS
0 LAYER
2 BodVyr_Bod
70 0
62 3
6 CONTINUOUS
0 LAYER
2 BodVyr_Znak
70 0
62 3
6 CONTINUOUS
0 LAYER
2 BodVyr_Cislo
70 0
62 3
6 CONTINUOUS
0 LAYER
2 BodFix_Bod
70 0
62 2
6 CONTINUOUS
0 LAYER
2 BodFix_Znak
70 0
62 2
6 CONTINUOUS
0 LAYER
2 BodFix_Cislo
70 0
62 2
6 CONTINUOUS
0 LAYER
2 Mereni_Linie
70 0
62 9
6 CONTINUOUS
0 LAYER
2 Mereni_Popis
70 0
62 -9
6 CONTINUOUS
0 LAYER
2 ElipsaChyb_Apri
70 0
62 1
6 CONTINUOUS
0 LAYER
2 ElipsaChyb_Apos
70 0
62 5
6 CONTINUOUS
0 ENDTAB
0 ENDSEC
0 SECTION
2 ENTITIES
0 LINE
8 BodFix_Znak
10 -200
20 -105
30 0
11 -200
21 -95
31 0
0 LINE
8 BodFix_Znak
10 -205
20 -100
30 0
11 -195
21 -100
31 0
0 CIRCLE
8 BodFix_Znak
10 -200
20 -100
30 0
40 3.5
0 TEXT
1 1
40 5
8 BodFix_Cislo
10 -195
20 -95
30 0
0 POINT
8 BodFix_Bod
10 -200
20 -100
30 0
0 LINE
8 BodFix_Znak
10 -600
20 -1105
30 0
11 -600
21 -1095
31 0
0 LINE
8 BodFix_Znak
10 -605
20 -1100
30 0
11 -595
21 -1100
31 0
0 CIRCLE
8 BodFix_Znak
10 -600
20 -1100
30 0
40 3.5
0 TEXT
1 2
40 5
8 BodFix_Cislo
10 -595
20 -1095
30 0
0 POINT
8 BodFix_Bod
10 -600
20 -1100
30 0
0 LINE
8 Mereni_Linie
10 -200
20 -100
30 0
11 -600
21 -1100
31 0
0 TEXT
1 2:2:1(0:1:0)
40 5
8 Mereni_Popis
10 -400
20 -600
30 0
0 ENDSEC
0 EOF
)";

std::string OcekavanyText()
{
    // Turns each "code value" line into the file form: code, CRLF, value, CRLF. It splits at the
    // first space only, so values that contain spaces, such as the line type description, stay
    // whole. For example, "70 1" becomes "70\r\n1\r\n".
    std::string r;
    std::istringstream s(ocekavanyDxf);
    std::string radek;
    while (std::getline(s, radek)) {
        const auto mezera = radek.find(' ');
        r += radek.substr(0, mezera) + "\r\n" + radek.substr(mezera + 1) + "\r\n";
    }
    return r;
}

TEST(DxfWriter, TinyDrawingMatchesTheHandWrittenFile)
{
    // DXF coordinates are (-Y, -X). Point 1 at (100, 200) becomes (-200, -100) and point 2 becomes
    // (-600, -1100). The viewport centre (-400, -600) is their midpoint.
    const TgrafikaData d = DveFixni();
    TDXFwriterSit w;
    w.ConnectData(d);
    w.layers[8].visible = false;  // a hidden layer: negative colour, its entities still written
    w.filename = Docasny("dve_fixni.dxf");
    ASSERT_TRUE(w.createdxf()) << w.chyba;
    // PointSize 5 appears as the text height (code 40), as the half length of each cross line and
    // as the text offset in the expected file.
    EXPECT_EQ(w.PointSize, 5);
    EXPECT_EQ(Precist(w.filename), OcekavanyText());
}

TEST(DxfWriter, EllipsePolylinesByHand)
{
    // a = 4 mm, b = 2 mm, major axis bearing 0, magnification 1000: a priori s0 = 1 gives 4 m
    // and 2 m, a posteriori s0 = 0.5 half of it. DXF (x, y) = (-Y, -X).
    TgrafikaData d = DveFixni();
    TgrafikaBod b = Bod("3", 500, 300, false);
    b.a_delka = 0.004L;
    b.b_delka = 0.002L;
    b.a_smernik = 0;
    d.body.push_back(b);
    d.odchylkaJednotkovaAposterior = 0.5L;
    TDXFwriterSit w;
    w.ConnectData(d);
    w.Scale = 1000;
    w.filename = Docasny("elipsa.dxf");
    ASSERT_TRUE(w.createdxf()) << w.chyba;
    // The file becomes alternating code and value lines, so even indices hold codes.
    const auto r = RozdelitNaRadky(Precist(w.filename));
    // collect the vertices per polyline
    std::vector<std::vector<std::pair<real, real>>> car;
    std::vector<std::string> vrstvy;
    // r[i+3] is read as the POLYLINE's layer value, and r[i+5] and r[i+7] as a vertex's x and y.
    // This matches a layout of code 8 first, then 10 and 20; only the 10 is asserted.
    for (std::size_t i = 0; i + 1 < r.size(); i += 2) {
        if (r[i] == "0" && r[i + 1] == "POLYLINE") car.emplace_back(), vrstvy.push_back(r[i + 3]);
        if (r[i] == "0" && r[i + 1] == "VERTEX") {
            ASSERT_EQ(r[i + 4], "10");
            car.back().emplace_back(std::stold(r[i + 5]), std::stold(r[i + 7]));
        }
    }
    ASSERT_EQ(car.size(), 2u);
    EXPECT_EQ(vrstvy, (std::vector<std::string>{"ElipsaChyb_Apri", "ElipsaChyb_Apos"}));
    for (int v = 0; v < 2; ++v) {
        const real k = v == 0 ? 1 : 0.5L;
        // 41 vertices: 40 steps of pi/20 around the ellipse, so index 10 is t = pi/2 and index 20
        // is t = pi, plus a closing copy of the first.
        ASSERT_EQ(car[v].size(), 41u);
        // t = 0: major axis end at X + 4k; t = pi/2: minor axis end at Y + 2k; the last repeats the first
        EXPECT_NEAR(car[v][0].first, -300, 1e-9);
        EXPECT_NEAR(car[v][0].second, -(500 + 4 * k), 1e-9);
        EXPECT_NEAR(car[v][10].first, -(300 + 2 * k), 1e-9);
        EXPECT_NEAR(car[v][10].second, -500, 1e-9);
        EXPECT_NEAR(car[v][20].second, -(500 - 4 * k), 1e-9);
        EXPECT_NEAR(car[v][40].first, car[v][0].first, 1e-9);
        EXPECT_NEAR(car[v][40].second, car[v][0].second, 1e-9);
    }
}

TEST(DxfWriter, DescriptionsAndNumbers)
{
    struct Pripad {
        int smer, zenit, delkaS, delkaH, smernik, prevyseni;
        const char* text;
    };
    // The cases show the parenthesised group absent when its three counts are all zero and present
    // otherwise.
    for (const Pripad& p : {Pripad{2, 2, 1, 0, 0, 0, "2:2:1"}, Pripad{2, 2, 1, 0, 1, 0, "2:2:1(0:1:0)"},
                            Pripad{0, 0, 0, 1, 0, 0, "0:0:0(1:0:0)"}, Pripad{3, 0, 0, 0, 0, 2, "3:0:0(0:0:2)"}}) {
        TgrafikaZaznam z;
        z.smer = p.smer, z.zenit = p.zenit, z.delkaS = p.delkaS;
        z.delkaH = p.delkaH, z.smernik = p.smernik, z.prevyseni = p.prevyseni;
        EXPECT_EQ(PopisZaznamu(z), p.text);
    }
    // FtSf prints with no trailing zeros and no exponent: 1/3 shows 15 significant digits and
    // 50000 shows no decimal point.
    EXPECT_EQ(TDXFwriter::FtSf(0.1L), "0.1");
    EXPECT_EQ(TDXFwriter::FtSf(-1234567.891L), "-1234567.891");
    EXPECT_EQ(TDXFwriter::FtSf(1.0L / 3), "0.333333333333333");
    EXPECT_EQ(TDXFwriter::FtSf(50000), "50000");
}

TEST(DxfWriter, LayerNamesInBothLanguagesAndColours)
{
    TDXFwriterSit w;
    // Eleven layers; index 0 is the layer named 0 in both languages.
    ASSERT_EQ(w.layersnum, 11);
    const char* cs[] = {"0", "BodVyr_Bod", "BodVyr_Znak", "BodVyr_Cislo", "BodFix_Bod", "BodFix_Znak",
                        "BodFix_Cislo", "Mereni_Linie", "Mereni_Popis", "ElipsaChyb_Apri", "ElipsaChyb_Apos"};
    const char* en[] = {"0", "PointAdj_Point", "PointAdj_Mark", "PointAdj_Number", "PointFix_Point", "PointFix_Mark",
                        "PointFix_Number", "Meas_Line", "Meas_Descr", "ErrElips_Apri", "ErrElips_Apos"};
    for (int i = 0; i < 11; ++i) {
        // lang 0 selects the names of the cs array, 1 those of the en array.
        w.lang = 0;
        EXPECT_EQ(w.JmenoVrstvy(i), cs[i]);
        w.lang = 1;
        EXPECT_EQ(w.JmenoVrstvy(i), en[i]);
    }
    // Index 0 gives colour 7, the same colour layer 0 has in the expected file.
    EXPECT_EQ(w.ConvertColor(0), "7");
    EXPECT_EQ(w.ConvertColor(8), "254");
    EXPECT_EQ(w.ConvertColor(14), "4");
    EXPECT_EQ(w.ConvertColor(19), "253");
}

TEST(DxfWriter, FailuresWriteNothing)
{
    TgrafikaData prazdna;
    TDXFwriterSit w;
    w.ConnectData(prazdna);
    w.filename = Docasny("prazdna.dxf");
    // Removes a file left by an earlier run, so the exists check below tests only this call.
    fs::remove(w.filename);
    // A drawing with no points must fail without creating even an empty file.
    EXPECT_FALSE(w.createdxf());
    EXPECT_FALSE(fs::exists(w.filename));

    const TgrafikaData d = DveFixni();
    w.ConnectData(d);
    // A path whose parent folders do not exist must fail with an error text.
    w.filename = Docasny("chybi/slozka/x.dxf");
    EXPECT_FALSE(w.createdxf());
    EXPECT_FALSE(w.chyba.empty());
}

// ---- a real DXF library ------------------------------------------------------------------

// Runs the checking script under Debian's Python; false (with the test skipped) when ezdxf is
// not there.
bool Overit(const std::string& soubor, std::vector<std::string>& radky)
{
    // KARTAVO_TEST_DATA is a macro giving the test data root, under which the checking script
    // lives.
    const fs::path skript = fs::path(KARTAVO_TEST_DATA) / "graphics" / "overit_dxf.py";
    const std::string vystup = Docasny("ezdxf.txt");
    // Each path is wrapped in single quotes for the shell, and both stdout and stderr go to the
    // file read back below.
    const std::string prikaz = "/usr/bin/python3 '" + skript.string() + "' '" + soubor + "' > '" + vystup + "' 2>&1";
    const int kod = std::system(prikaz.c_str());
    // std::system returns a wait status; anything other than a normal exit counts as -1.
    const int stav = WIFEXITED(kod) ? WEXITSTATUS(kod) : -1;
    std::string chyba;
    // The output is read before the status is judged, so the failure message and the caller both
    // see it.
    NacistTextovySoubor(vystup, radky, chyba);
    // Exit status 3 is treated like 127, the shell's status when the command cannot be found, so
    // the caller skips instead of failing.
    if (stav == 3 || stav == 127) return false;
    EXPECT_EQ(stav, 0) << Precist(vystup);
    return true;
}

TEST(DxfEzdxf, GeneratedNetworkAuditsCleanWithEveryLayer)
{
    // The checks count fixed points from d rather than assuming a number, so they hold for
    // whatever this network contains.
    TgrafikaData d = SyntetickaKresba(200, 5);
    d.body[1].cislo = "Č1";  // a number outside ASCII travels as an escape
    TgrafikaData kopie;
    // The copy is what gets written, while d stays as it was for counting points and pairs.
    kopie.KopirujDXF(d, false);
    for (int jazyk = 0; jazyk < 2; ++jazyk) {
        TDXFwriterSit w;
        w.ConnectData(kopie);
        w.lang = jazyk;
        // Hiding layer 10 must show as OFF for the colour 5 layer, while layer 9 stays ON.
        w.layers[10].visible = false;
        // Both ellipse layers get a _50000 suffix on the name in the active language, and the
        // checks below look up those names.
        for (int v = 9; v <= 10; ++v) w.layers[v].name[jazyk] += "_50000";
        w.filename = Docasny(jazyk == 0 ? "sit200_cs.dxf" : "sit200_en.dxf");
        ASSERT_TRUE(w.createdxf()) << w.chyba;
        std::vector<std::string> r;
        if (!Overit(w.filename, r)) GTEST_SKIP() << "/usr/bin/python3 cannot import ezdxf (python3-ezdxf, scripts/bootstrap.sh)";
        std::map<std::string, std::string> fakty;
        std::vector<std::string> texty;
        // A line starting "text " is kept whole. Any other line splits at its last space into key
        // and value, so "entity BodVyr_Bod POINT 195" gives the key "entity BodVyr_Bod POINT" and
        // the value "195".
        for (const std::string& s : r) {
            const auto m = s.rfind(' ');
            if (s.rfind("text ", 0) == 0) texty.push_back(s);
            else if (m != std::string::npos) fakty[s.substr(0, m)] = s.substr(m + 1);
        }
        EXPECT_EQ(fakty["errors"], "0") << Precist(Docasny("ezdxf.txt"));
        EXPECT_EQ(fakty["version"], "AC1009");

        int fix = 0;
        for (const auto& b : d.body) fix += b.JeFixni;
        // The expected counts assume one set of entities per item. Each adjusted point has a
        // POINT, two LINEs and a TEXT; each fixed point also has a CIRCLE; each pair has a LINE
        // and a TEXT. Each adjusted point also has one 41-vertex POLYLINE on each ellipse layer.
        const int vyr = 200 - fix;
        const int par = static_cast<int>(d.mereni.size());
        const std::string n = std::to_string(vyr), f = std::to_string(fix), p = std::to_string(par);
        const bool cs = jazyk == 0;
        const std::string apri = cs ? "ElipsaChyb_Apri_50000" : "ErrElips_Apri_50000";
        const std::string apos = cs ? "ElipsaChyb_Apos_50000" : "ErrElips_Apos_50000";
        EXPECT_EQ(fakty["layer " + apri + " 1"], "ON");
        EXPECT_EQ(fakty["layer " + apos + " 5"], "OFF");
        EXPECT_EQ(fakty[std::string("layer ") + (cs ? "BodVyr_Bod" : "PointAdj_Point") + " 3"], "ON");
        EXPECT_EQ(fakty[std::string("entity ") + (cs ? "BodVyr_Bod" : "PointAdj_Point") + " POINT"], n);
        EXPECT_EQ(fakty[std::string("entity ") + (cs ? "BodVyr_Znak" : "PointAdj_Mark") + " LINE"], std::to_string(2 * vyr));
        EXPECT_EQ(fakty[std::string("entity ") + (cs ? "BodVyr_Cislo" : "PointAdj_Number") + " TEXT"], n);
        EXPECT_EQ(fakty[std::string("entity ") + (cs ? "BodFix_Bod" : "PointFix_Point") + " POINT"], f);
        EXPECT_EQ(fakty[std::string("entity ") + (cs ? "BodFix_Znak" : "PointFix_Mark") + " CIRCLE"], f);
        EXPECT_EQ(fakty[std::string("entity ") + (cs ? "BodFix_Znak" : "PointFix_Mark") + " LINE"], std::to_string(2 * fix));
        EXPECT_EQ(fakty[std::string("entity ") + (cs ? "BodFix_Cislo" : "PointFix_Number") + " TEXT"], f);
        EXPECT_EQ(fakty[std::string("entity ") + (cs ? "Mereni_Linie" : "Meas_Line") + " LINE"], p);
        EXPECT_EQ(fakty[std::string("entity ") + (cs ? "Mereni_Popis" : "Meas_Descr") + " TEXT"], p);
        EXPECT_EQ(fakty["entity " + apri + " POLYLINE"], n);
        EXPECT_EQ(fakty["entity " + apos + " POLYLINE"], n);
        EXPECT_EQ(fakty["vertices " + apri], std::to_string(41 * vyr));
        const std::string cislo = std::string("text ") + (cs ? "BodVyr_Cislo" : "PointAdj_Number") + " Č1";
        const std::string cisloF = std::string("text ") + (cs ? "BodFix_Cislo" : "PointFix_Number") + " Č1";
        // Point 1 may be fixed or adjusted in this network, so either number layer is accepted,
        // but the checker must read the number back as the original text.
        EXPECT_TRUE(std::find(texty.begin(), texty.end(), cislo) != texty.end() ||
                    std::find(texty.begin(), texty.end(), cisloF) != texty.end());
    }
}

} // namespace
