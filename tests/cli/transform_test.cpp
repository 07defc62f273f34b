// kartavo-cli transform end to end on a generated network: the key of a known transformation
// recovered by both methods, every point in the output system, the reports and the epoch,
// the messages of bad identical points and the usage errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "cli/CliSpusteni.h"
#include "cli/JsonCteni.h"
#include "support/SyntetickaSit.h"

namespace fs = std::filesystem;

namespace {

// The key of the known transformation: rotation w in radians about the vertical axis, then shifts
// along the three axes.
struct Tklic {
    long double w, tx, ty, tz;
};

struct Tbod3 {
    long double X, Y, Z;
};

// Each test gets its own folder, a generated network and the coordinates adjust gives for it.
// Expected output points are derived from these adjusted values, not from the generated truth.
class Transform : public ::testing::Test {
protected:
    fs::path slozka;
    TvysledekSite vysledek;
    std::map<std::string, Tbod3> vyrovnane;  // the adjusted coordinates of `adjust`

    void SetUp() override
    {
        // The folder name carries the process id and the test name, so no two tests share files.
        // remove_all clears what an interrupted earlier run left behind.
        slozka = fs::temp_directory_path() / ("kartavo_transform_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(slozka);
        fs::create_directories(slozka);
        TparametrySyntetickeSite p;
        // Fixed parameters and seed make the same network on every run, so counts such as the
        // redundancy below stay constant.
        p.pocetBodu = 12;
        p.pocetFixnich = 4;
        p.pocetSousedu = 6;
        p.semeno = 3;
        // a little noise, as a real network has: the robust phase of the adjustment settles
        p.sigSmer = p.sigZenit = 0.3L * 3.141592653589793238462643383279502884L / 200000;
        p.sigDelka = 0.001L;
        const TsyntetickaSit sit = VytvoritSyntetickouSit(p);
        std::string chyba;
        ASSERT_TRUE(ZapsatSyntetickouSit(sit, TformatSyntetickeSite{}, slozka.string(), vysledek, chyba)) << chyba;
        // adjust runs first. Its adjusted coordinates are what transform carries, so the tests
        // compare against them.
        const TvysledekCli v = SpustitCli("adjust " + Vstup() + " --json " + Cesta("adjust.json"));
        ASSERT_EQ(v.kod, 0) << v.chyby;
        const TjsonHodnota j = CistJson(PrecistCelySoubor(Cesta("adjust.json")));
        // std::map orders the points by id string, and that order decides which points Body picks.
        for (const TjsonHodnota& b : j["points"].prvky) vyrovnane[b["id"].s] = {b["X"].x, b["Y"].x, b["Z"].x};
    }
    void TearDown() override { fs::remove_all(slozka); }
    std::string Cesta(const std::string& jmeno) const { return (slozka / jmeno).string(); }
    std::string Vstup() const { return vysledek.souborMtx + " --fixed " + vysledek.souborFixni; }

    // Rotates X and Y by w and adds the shifts; Z is only shifted. For example, w = pi/2 with zero
    // shifts takes (1, 0, 5) to about (0, 1, 5).
    static Tbod3 Transformovat(const Tbod3& b, const Tklic& k)
    {
        const long double c = std::cos(k.w), s = std::sin(k.w);
        return {k.tx + b.X * c - b.Y * s, k.ty + b.X * s + b.Y * c, k.tz + b.Z};
    }

    // The output-system file: every other adjusted point carried by the key.
    std::string Body(const Tklic& k, int pocet)
    {
        const std::string cesta = Cesta("vystup.txt");
        std::ostringstream o;
        o.precision(12);
        o << std::fixed;
        int i = 0;
        for (const auto& [cislo, b] : vyrovnane) {
            // Takes the points at even positions in id order until pocet are written. With pocet =
            // 5 these are positions 0, 2, 4, 6 and 8.
            if (i++ % 2 || pocet <= 0) continue;
            --pocet;
            const Tbod3 t = Transformovat(b, k);
            o << cislo << " " << t.X << " " << t.Y << " " << t.Z << "\r\n";
        }
        // Binary mode writes the CRLF line ends unchanged.
        FILE* f = std::fopen(cesta.c_str(), "wb");
        std::fputs(o.str().c_str(), f);
        std::fclose(f);
        return cesta;
    }

    // Runs transform with the given arguments and checks the exit code. It returns the parsed
    // JSON. When the JSON is missing or unreadable, it adds a failure and returns an empty value,
    // so the test goes on. The raw CLI result is copied out when vystup is given.
    TjsonHodnota Spustit(const std::string& argumenty, int kod, TvysledekCli* vystup = nullptr)
    {
        const std::string json = Cesta("transform.json");
        // The old JSON is removed so that a run writing none cannot pass on stale output.
        fs::remove(json);
        const TvysledekCli v = SpustitCli("transform " + Vstup() + " " + argumenty + " --json " + json);
        if (vystup) *vystup = v;
        EXPECT_EQ(v.kod, kod) << v.chyby;
        try {
            return CistJson(PrecistCelySoubor(json));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "JSON: " << e.what() << "\n" << v.chyby;
            return {};
        }
    }

    // Every point of the JSON on the known transform of its adjusted coordinates.
    long double OdchylkaBodu(const TjsonHodnota& j, const Tklic& k)
    {
        // The largest absolute coordinate difference over all points. The count check makes sure
        // every adjusted point is carried, not only the identical ones. at throws for an id adjust
        // never produced.
        long double m = 0;
        EXPECT_EQ(j["points"].prvky.size(), vyrovnane.size());
        for (const TjsonHodnota& b : j["points"].prvky) {
            const Tbod3 t = Transformovat(vyrovnane.at(b["id"].s), k);
            m = std::max({m, std::fabs(b["X"].x - t.X), std::fabs(b["Y"].x - t.Y), std::fabs(b["Z"].x - t.Z)});
        }
        return m;
    }
};

// std::remainder folds the angle into [-pi, pi]. A reported rotation near -2.07e-7 against the
// key's 2*pi - 2.07e-7 then differs by about 0, not by 2*pi.
long double Uhel(long double a) { return std::remainder(a, 2 * 3.141592653589793238462643383279502884L); }

}  // namespace

TEST_F(Transform, AdjustedRecoversTheKeyAndCarriesEveryPoint)
{
    // A rotation just under 2*pi tests the wrap-around. Shifts of hundreds of thousands of metres
    // test precision far from the network.
    const Tklic k{6.2831853L - 2e-7L, 1040000.25L, 730000.5L, -150};
    const std::string body = Body(k, 5);
    const TjsonHodnota j = Spustit("--points " + body + " --report " + Cesta("p.txt") + " --epoch " + Cesta("e.epc"), 0);
    ASSERT_EQ(j["status"].s, "ok");
    EXPECT_EQ(j["method"].s, "adjusted");
    const TjsonHodnota& klic = j["key"];
    EXPECT_LT(std::fabs(Uhel(klic["rotation"].x - k.w)), 1e-10L);
    EXPECT_NEAR(klic["shift_x"].x, k.tx, 1e-7L);
    EXPECT_NEAR(klic["shift_y"].x, k.ty, 1e-7L);
    EXPECT_NEAR(klic["shift_z"].x, k.tz, 1e-7L);
    EXPECT_EQ(klic["pre_shift_x"].druh, TjsonHodnota::null);
    EXPECT_EQ(klic["bearing_out"].druh, TjsonHodnota::null);
    EXPECT_GT(klic["sigma_rotation"].x, 0);
    // Five points with X, Y and Z each give 15 identical coordinates. Fifteen equations less four
    // unknowns (rotation and three shifts) leave a redundancy of 11.
    EXPECT_EQ(j["redundancy"].x, 11);
    EXPECT_EQ(j["identical"].prvky.size(), 15u);
    for (const TjsonHodnota& i : j["identical"].prvky) {
        EXPECT_FALSE(i["outlier"].b);
        // The output points are exact images of the adjusted ones, so every residual is
        // essentially zero.
        EXPECT_NEAR(i["residual"].x, 0, 1e-7L);
    }
    EXPECT_LT(OdchylkaBodu(j, k), 1e-7L);
    const std::string protokol = PrecistCelySoubor(Cesta("p.txt"));
    EXPECT_NE(protokol.find("Protokol C - "), std::string::npos);
    EXPECT_NE(protokol.find("Protokol D - "), std::string::npos);
    EXPECT_NE(protokol.find("D-03 "), std::string::npos);
    // Searching from position 10 shows the program name appears only at the start, once for both
    // protocols.
    EXPECT_EQ(protokol.find("Kartavo", 10), std::string::npos);  // one introduction
    EXPECT_NE(PrecistCelySoubor(Cesta("e.epc")).find("<4>"), std::string::npos);
}

TEST_F(Transform, GrossErrorOfAnIdenticalPointIsRejected)
{
    const Tklic k{1.1L, 500, -200, 3};
    const std::string body = Body(k, 6);
    // move the Y of the third identical point by 0.2 m
    std::string text = PrecistCelySoubor(body);
    std::istringstream radky(text);
    std::ostringstream nove;
    std::string radek;
    // getline strips the '\n' but keeps the '\r', so writing radek plus "\n" restores the CRLF on
    // untouched lines.
    for (int i = 0; std::getline(radky, radek); ++i) {
        if (i == 2) {
            std::istringstream r(radek);
            std::string c;
            long double x, y, z;
            r >> c >> x >> y >> z;
            nove.precision(12);
            nove << std::fixed << c << " " << x << " " << y + 0.2L << " " << z << "\r\n";
        } else {
            nove << radek << "\n";
        }
    }
    FILE* f = std::fopen(body.c_str(), "wb");
    std::fputs(nove.str().c_str(), f);
    std::fclose(f);
    const TjsonHodnota j = Spustit("--points " + body, 0);
    int odlehle = 0;
    for (const TjsonHodnota& i : j["identical"].prvky)
        if (i["outlier"].b) {
            ++odlehle;
            EXPECT_EQ(i["axis"].s, "Y");
            EXPECT_GT(std::fabs(i["residual"].x), i["limit"].x);
        }
    EXPECT_EQ(odlehle, 1);
    // Even with one coordinate moved by 0.2 m, every point still matches the known key within
    // 1e-6.
    EXPECT_LT(OdchylkaBodu(j, k), 1e-6L);
}

TEST_F(Transform, PointAndBearing)
{
    const Tklic k{2.5L, 100, 200, 5};
    const std::string body = Body(k, 4);
    // the first usable pair and the bearing of the output system: the known transformation
    TjsonHodnota j = Spustit("--points " + body + " --method point-bearing --report " + Cesta("p.txt"), 0);
    EXPECT_EQ(j["method"].s, "point-bearing");
    EXPECT_LT(std::fabs(Uhel(j["key"]["rotation"].x - k.w)), 1e-10L);
    // The point-bearing method gives no standard deviations of the shifts and no a posteriori
    // sigma0, so both are null.
    EXPECT_EQ(j["key"]["sigma_shift_x"].druh, TjsonHodnota::null);
    EXPECT_EQ(j["sigma0_aposteriori"].druh, TjsonHodnota::null);
    EXPECT_LT(OdchylkaBodu(j, k), 1e-7L);
    EXPECT_NE(PrecistCelySoubor(Cesta("p.txt")).find("Protokol E - "), std::string::npos);

    // a chosen pair and a given bearing: the station lands on its output coordinates and the
    // rotation is the given bearing minus the network's
    std::vector<std::string> cisla;
    // Each identical point has one X entry, so collecting ids from X entries lists each point
    // once.
    for (const TjsonHodnota& i : j["identical"].prvky)
        if (i["axis"].s == "X") cisla.push_back(i["id"].s);
    ASSERT_GE(cisla.size(), 3u);
    j = Spustit("--points " + body + " --method point-bearing --station " + cisla[2] + " --target " + cisla[0] +
                    " --bearing 1.25",
                0);
    const TjsonHodnota& klic = j["key"];
    EXPECT_NEAR(klic["bearing_out"].x, 1.25L, 1e-15L);
    // The rotation must equal the given bearing minus the bearing the network gives (bearing_in),
    // up to a whole turn.
    EXPECT_NEAR(std::fabs(Uhel(klic["rotation"].x - (1.25L - klic["bearing_in"].x))), 0, 1e-15L);
    // The points file holds the known transform of the adjusted coordinates, so this is where the
    // station must land.
    const Tbod3 cil = Transformovat(vyrovnane.at(cisla[2]), k);
    for (const TjsonHodnota& b : j["points"].prvky)
        if (b["id"].s == cisla[2]) {
            EXPECT_NEAR(b["X"].x, cil.X, 1e-7L);
            EXPECT_NEAR(b["Y"].x, cil.Y, 1e-7L);
        }
    // The network is shifted so the station sits at the origin before rotating. For X this shift
    // is minus the station's adjusted X.
    EXPECT_NEAR(klic["pre_shift_x"].x, -vyrovnane.at(cisla[2]).X, 1e-9L);
}

TEST_F(Transform, BadIdenticalPointsAndUsage)
{
    // one identical point: message 9
    TjsonHodnota j = Spustit("--points " + Body({0.3L, 0, 0, 0}, 1), 1);
    EXPECT_EQ(j["status"].s, "failed");
    EXPECT_EQ(j["message"]["number"].x, 9);
    // two output points in one place: message 11
    const std::string cesta = Cesta("spatne.txt");
    std::string text = PrecistCelySoubor(Body({0.3L, 0, 0, 0}, 2));
    // The second line starts two characters after the first CRLF.
    const auto konec = text.find("\r\n");
    std::istringstream prvni(text.substr(0, konec));
    std::string c1, c2;
    std::string x, y, z;
    prvni >> c1 >> x >> y >> z;
    std::istringstream druhy(text.substr(konec + 2));
    druhy >> c2;
    FILE* f = std::fopen(cesta.c_str(), "wb");
    // The second point gets the first point's X and Y and only a different Z (7), so the two
    // output points coincide in plan.
    std::fputs((c1 + " " + x + " " + y + " " + z + "\r\n" + c2 + " " + x + " " + y + " 7\r\n").c_str(), f);
    std::fclose(f);
    j = Spustit("--points " + cesta, 1);
    EXPECT_EQ(j["message"]["number"].x, 11);
    // an unknown station of the point-and-bearing method
    j = Spustit("--points " + Body({0.3L, 0, 0, 0}, 3) + " --method point-bearing --station NN --target " + c1, 1);
    EXPECT_EQ(j["status"].s, "failed");
    // a bad line in the points file is named
    f = std::fopen(cesta.c_str(), "wb");
    // The second line does not parse. The error must name the file and the line number.
    std::fputs("1 2 3 4\r\nnot a point\r\n", f);
    std::fclose(f);
    TvysledekCli v = SpustitCli("transform " + Vstup() + " --points " + cesta);
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.chyby.find("spatne.txt"), std::string::npos) << v.chyby;
    EXPECT_NE(v.chyby.find(": 2"), std::string::npos) << v.chyby;
    // usage
    for (const std::string& a : {std::string("--points x.txt --method other"), std::string("--points x.txt --bearing 1"),
                                 std::string("--points x.txt --method point-bearing --bearing abc"),
                                 std::string("--points x.txt --method point-bearing --station 1"), std::string("")}) {
        v = SpustitCli("transform " + Vstup() + " " + a);
        EXPECT_EQ(v.kod, 2) << a << "\n" << v.chyby;
    }
    // --help exits with 0 and lists --method on standard output.
    v = SpustitCli("transform --help");
    EXPECT_EQ(v.kod, 0);
    EXPECT_NE(v.vystup.find("--method"), std::string::npos);
}

TEST_F(Transform, YxzPointsFile)
{
    const Tklic k{0.9L, 10, 20, 30};
    // the same points written "number Y X Z"
    std::istringstream radky(PrecistCelySoubor(Body(k, 4)));
    std::ostringstream yxz;
    std::string c, x, y, z;
    while (radky >> c >> x >> y >> z) yxz << c << " " << y << " " << x << " " << z << "\r\n";
    const std::string cesta = Cesta("yxz.txt");
    FILE* f = std::fopen(cesta.c_str(), "wb");
    std::fputs(yxz.str().c_str(), f);
    std::fclose(f);
    // --yxz describes every coordinate file: the fixed points are turned round as well
    std::istringstream fixni(PrecistCelySoubor(vysledek.souborFixni));
    std::ostringstream fixniYxz;
    std::string radek;
    while (std::getline(fixni, radek)) {
        std::istringstream r(radek);
        // Only lines that read as four fields are rewritten; any other line is left out of the new
        // file.
        if (r >> c >> x >> y >> z) fixniYxz << c << " " << y << " " << x << " " << z << "\r\n";
    }
    // This overwrites the fixture's fixed-point file. The folder belongs to this test alone, so no
    // other test sees the change.
    f = std::fopen(vysledek.souborFixni.c_str(), "wb");
    std::fputs(fixniYxz.str().c_str(), f);
    std::fclose(f);
    const TjsonHodnota j = Spustit("--yxz --points " + cesta, 0);
    EXPECT_LT(std::fabs(Uhel(j["key"]["rotation"].x - k.w)), 1e-10L);
    EXPECT_LT(OdchylkaBodu(j, k), 1e-7L);
}

TEST_F(Transform, DrawsTheTransformedNetwork)
{
    // shifts far beyond the network's own coordinates: only the transformed network reaches them
    const Tklic k{0.4L, 1040000.25L, 730000.5L, -150};
    const TjsonHodnota j =
        Spustit("--points " + Body(k, 4) + " --image " + Cesta("t.png") + " --image-size 320x240 --dxf " + Cesta("t.dxf"), 0);
    ASSERT_EQ(j["status"].s, "ok");
    EXPECT_GT(fs::file_size(Cesta("t.png")), 0u);
    std::istringstream dxf(PrecistCelySoubor(Cesta("t.dxf")));
    std::string kod, hodnota;
    long double nejvetsi = 0;
    // DXF holds pairs of lines: a group code, then its value. Codes 10 and 20 carry X and Y.
    while (std::getline(dxf, kod) && std::getline(dxf, hodnota)) {
        const int c = std::atoi(kod.c_str());
        if (c == 10 || c == 20) nejvetsi = std::max(nejvetsi, std::fabs(std::strtold(hodnota.c_str(), nullptr)));
    }
    // The shifts exceed 700000, so only coordinates from the transformed network can pass this
    // bound.
    EXPECT_GT(nejvetsi, 700000.0L);
}

// A network large enough for the sparse path keeps no dense covariance: the transformation takes
// the coordinate block column by column from the factor. Rotating a point's covariance leaves
// its ellipse axes and its horizontal variance as they were.
TEST(TransformRidka, CarriesTheCovarianceOfASparseNetwork)
{
    // No fixture is used here; the test makes and removes its own folder.
    const fs::path slozka = fs::temp_directory_path() / ("kartavo_transform_ridka_" + std::to_string(getpid()));
    fs::create_directories(slozka);
    const std::string projekt = (fs::path(KARTAVO_TEST_DATA) / ".." / ".." / "examples" / "corners" / "corners.kpj").string();
    const std::string adjust = (slozka / "a.json").string(), transform = (slozka / "t.json").string();
    const std::string body = (slozka / "body.txt").string();
    {
        std::ofstream f(body);
        // The output coordinates of three points of the corners sample, used by the point-bearing
        // method.
        f << "1001 11000 22000 296\n1011 11150 22000 321\n1091 11000 23350 300\n";
    }
    ASSERT_EQ(SpustitCli("adjust " + projekt + " --json " + adjust).kod, 0);
    const TvysledekCli v = SpustitCli("transform " + projekt + " --points " + body + " --method point-bearing --json " +
                                      transform + " --epoch " + (slozka / "t.epc").string());
    ASSERT_EQ(v.kod, 0) << v.chyby;
    const TjsonHodnota a = CistJson(PrecistCelySoubor(adjust));
    const TjsonHodnota t = CistJson(PrecistCelySoubor(transform));
    std::map<std::string, const TjsonHodnota*> puvodni;
    // These pointers refer into a, which outlives every use of them.
    for (const TjsonHodnota& b : a["points"].prvky) puvodni[b["id"].s] = &b;
    int porovnano = 0;
    for (const TjsonHodnota& b : t["points"].prvky) {
        // Points without an ellipse have nothing to compare.
        if (b["ellipse"].druh == TjsonHodnota::null) continue;
        const TjsonHodnota& p = *puvodni.at(b["id"].s);
        EXPECT_NEAR(b["ellipse"]["a"].x, p["ellipse"]["a"].x, 1e-12L) << b["id"].s;
        EXPECT_NEAR(b["ellipse"]["b"].x, p["ellipse"]["b"].x, 1e-12L) << b["id"].s;
        // A rotation leaves sX squared plus sY squared unchanged, even though each term changes.
        EXPECT_NEAR(b["sX"].x * b["sX"].x + b["sY"].x * b["sY"].x, p["sX"].x * p["sX"].x + p["sY"].x * p["sY"].x,
                    1e-15L);
        ++porovnano;
    }
    // More than 90 compared points show that the covariance went through for most of the network.
    EXPECT_GT(porovnano, 90);
    EXPECT_GT(fs::file_size(slozka / "t.epc"), 0u);
    fs::remove_all(slozka);
}
