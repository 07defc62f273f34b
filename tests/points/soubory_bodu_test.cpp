/*
 * Tests how Tsouradnice reads and writes point files. It covers coordinate and scale-factor files
 * read into the point list, with each file recorded in a Tinfo register; files written only when
 * every value would read back; the tab-separated line forms with their readers; scale factors
 * taken over from a second list; and the line normalisers used before parsing. Each fixture test
 * gets default settings, input purpose 1 and its own temporary folder, which SetUp creates and
 * TearDown removes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>

#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "points/Souradnice.h"

namespace fs = std::filesystem;

namespace {

class SouboryBodu : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep concurrent test processes and different
        // tests out of each other's folders.
        slozka = fs::temp_directory_path() /
                 ("kartavo_body_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears leftovers of an earlier run that ended before TearDown, so a test never reads a
        // stale file.
        fs::remove_all(slozka);
        fs::create_directories(slozka);
        nastaveni.Default();
        // Under purpose 1 the reading tests expect fixed points registered under register 1.
        nastaveni.okno.bodyVstup = 1;
    }
    void TearDown() override { fs::remove_all(slozka); }

    // Binary mode keeps "\r\n" as written. The temporary stream is closed at the end of the
    // statement, so the file is complete before its path is returned.
    std::string Soubor(const std::string& jmeno, const std::string& obsah)
    {
        const fs::path p = slozka / jmeno;
        std::ofstream(p, std::ios::binary) << obsah;
        return p.string();
    }
    // Binary mode, so expected line ends are compared byte for byte.
    static std::string Obsah(const std::string& cesta)
    {
        std::ifstream f(cesta, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    fs::path slozka;
    Tnastaveni nastaveni;
    Tinfo info;
    Tsouradnice body;
};

// The point is emptied first, so every field not set here keeps its empty value.
Tbod Bod(const std::string& cislo, real x, real y, real z)
{
    Tbod b;
    VyprazdnitBod(b);
    b.cislo = cislo;
    b.X = x;
    b.Y = y;
    b.Z = z;
    b.JePlny = true;
    return b;
}

} // namespace

// ------------------------------------------------------------------ reading coordinate files

TEST_F(SouboryBodu, YxzInFeetBecomesMetres)
{
    // Type 1 reads the columns as number, Y, X, Z, and unit 1 is feet. So "7 100 200 5" gives X =
    // 200 × 0.3048 = 60.96, Y = 30.48 and Z = 1.524.
    nastaveni.souborVstup.typSouradnice = 1;
    nastaveni.jednotky.souradnice = 1;
    const auto r = body.NacteniSouboru(info, nastaveni, {Soubor("a.txt", "7 100 200 5\r\n")});
    EXPECT_EQ(r.pocetSouboru, 1);
    EXPECT_EQ(r.pocetUspesnych, 1);
    ASSERT_EQ(body.bod.size(), 1u);
    const Tbod& b = body.bod[0];
    EXPECT_EQ(b.cislo, "7");
    EXPECT_NEAR(b.X, 60.96L, 1e-13);
    EXPECT_NEAR(b.Y, 30.48L, 1e-13);
    EXPECT_NEAR(b.Z, 1.524L, 1e-13);
    EXPECT_TRUE(b.JePlny);
    EXPECT_TRUE(b.JeFixni);
    // soubor is the 1-based position of the file in the call's list, poradi the 1-based row in the
    // point list, and -1 marks a deviation not given.
    EXPECT_EQ(b.soubor, 1);
    EXPECT_EQ(b.poradi, 1);
    EXPECT_EQ(b.sig_X, -1);
    const auto soubory = info.VratSoubory(1);
    ASSERT_EQ(soubory.size(), 1u);
    EXPECT_EQ(soubory[0].jmeno, "a.txt");
    EXPECT_EQ(soubory[0].typ, 1);
    EXPECT_TRUE(soubory[0].nacteni);
    // On success hlaseni holds the number of non-blank lines read.
    EXPECT_EQ(soubory[0].hlaseni, 1);
}

TEST_F(SouboryBodu, NumbersAndBadLinesOfAFile)
{
    struct Pripad {
        const char* obsah;
        bool nacteno;
        int hlaseni;
    };
    // On failure hlaseni is the number of the offending line, with blank lines not counted; an
    // empty or all-blank file gives 0 and counts as not read.
    const Pripad pripady[] = {
        {"1 1,5 2 0\n2\t1.5   2   3\n", true, 2},       // decimal comma, tabs and runs of blanks, zero
        {"1 1e13 2 3\n", false, 1},                    // magnitude too large
        {"1 1e-13 2 3\n", false, 1},                   // magnitude too small
        {"1 1 2 3\n\n2 1 2 3\n3 1 2\n", false, 3},     // blank lines are not counted
        {"1 1 2 3 4\n", false, 1},                      // five tokens
        {"1 1 x 3\n", false, 1},
        {"", false, 0},                                 // empty file
        {"\r\n  \r\n", false, 0},                       // only blank lines
    };
    // A fresh list and register per case, so each register holds exactly this one file.
    for (const Pripad& p : pripady) {
        Tsouradnice s;
        Tinfo i;
        s.NacteniSouboru(i, nastaveni, {Soubor("f.txt", p.obsah)});
        const auto soubory = i.VratSoubory(1);
        ASSERT_EQ(soubory.size(), 1u) << p.obsah;
        EXPECT_EQ(soubory[0].nacteni, p.nacteno) << p.obsah;
        EXPECT_EQ(soubory[0].hlaseni, p.hlaseni) << p.obsah;
        // A file is read whole or not at all: a failing file adds no points.
        EXPECT_EQ(s.bod.empty(), !p.nacteno) << p.obsah;
    }
    Tsouradnice s;
    s.NacteniSouboru(info, nastaveni, {Soubor("g.txt", "1 1,5 2 0\n")});
    EXPECT_EQ(s.bod[0].X, 1.5L);
    EXPECT_EQ(s.bod[0].Z, 0);
}

TEST_F(SouboryBodu, OneBadOrMissingFileDoesNotStopTheOthers)
{
    // The trailing empty row is dropped, so the new points follow "0" directly and the list ends
    // with four rows.
    body.PridejBod(Bod("0", 0, 0, 0));
    body.PridejPrazdnyBod();  // trailing empty rows are removed before appending
    const std::string chybi = (slozka / "missing.txt").string();
    const auto r = body.NacteniSouboru(
        info, nastaveni,
        {Soubor("a.txt", "1 1 1 1\n"), chybi, Soubor("b.txt", "x 1 1\n"), Soubor("c.txt", "2 2 2 2\n3 3 3 3\n")});
    // pocetSouboru counts every path given, including the missing one; pocetZaznamu counts only
    // points added by files that succeeded.
    EXPECT_EQ(r.pocetSouboru, 4);
    EXPECT_EQ(r.pocetUspesnych, 2);
    EXPECT_EQ(r.pocetZaznamu, 3);
    // Only a file that cannot be opened appears in neotevrene; b.txt opens, fails to parse and
    // shows up only in the register.
    ASSERT_EQ(r.neotevrene.size(), 1u);
    EXPECT_NE(r.neotevrene[0].find(chybi), std::string::npos);
    EXPECT_GT(r.neotevrene[0].size(), chybi.size() + 2);  // the system's reason follows

    const auto soubory = info.VratSoubory(1);
    ASSERT_EQ(soubory.size(), 4u);
    EXPECT_FALSE(soubory[1].nacteni);
    EXPECT_EQ(soubory[1].jmeno, "missing.txt");
    EXPECT_FALSE(soubory[2].nacteni);
    EXPECT_EQ(soubory[2].hlaseni, 1);
    ASSERT_EQ(body.bod.size(), 4u);
    EXPECT_EQ(body.bod[1].cislo, "1");
    EXPECT_EQ(body.bod[1].soubor, 1);
    // poradi follows the row's place in the whole list, so "1" is 2 after the existing point;
    // soubor for c.txt is 4 because failed files keep their positions.
    EXPECT_EQ(body.bod[1].poradi, 2);
    EXPECT_EQ(body.bod[3].cislo, "3");
    EXPECT_EQ(body.bod[3].soubor, 4);
    EXPECT_EQ(body.bod[3].poradi, 4);
}

TEST_F(SouboryBodu, PurposeDecidesRegisterAndFixedFlag)
{
    // Purpose 2 gives points that are not fixed, registered under register 2.
    nastaveni.okno.bodyVstup = 2;
    body.NacteniSouboru(info, nastaveni, {Soubor("a.txt", "1 1 1 1\n")});
    ASSERT_EQ(body.bod.size(), 1u);
    EXPECT_FALSE(body.bod[0].JeFixni);
    EXPECT_EQ(info.VratPocetSouboru(2), 1);
    EXPECT_EQ(info.VratPocetSouboru(1), 0);

    // Purpose 3 reads no coordinate file: nothing is counted and the list is unchanged.
    nastaveni.okno.bodyVstup = 3;
    const auto r = body.NacteniSouboru(info, nastaveni, {Soubor("b.txt", "2 1 1 1\n")});
    EXPECT_EQ(r.pocetSouboru, 0);
    EXPECT_EQ(body.bod.size(), 1u);
}

TEST_F(SouboryBodu, ScaleFactorFiles)
{
    // A scale line needs exactly two tokens. "C x" and "C 1 2" each fail their whole file, and the
    // good file's points carry only a number and a factor.
    const auto r = body.NacteniSouboruMeritko(
        info, nastaveni,
        {Soubor("m.txt", "A 0,9996\n\nB 1.0002\n"), Soubor("n.txt", "C x\n"), Soubor("o.txt", "C 1 2\n")});
    EXPECT_EQ(r.pocetUspesnych, 1);
    ASSERT_EQ(body.bod.size(), 2u);
    EXPECT_EQ(body.bod[0].zkresleni, 0.9996L);
    EXPECT_EQ(body.bod[1].zkresleni, 1.0002L);
    EXPECT_TRUE(body.bod[1].JeFixni);
    EXPECT_EQ(body.bod[1].X, 0);
    const auto soubory = info.VratSoubory(3);
    ASSERT_EQ(soubory.size(), 3u);
    EXPECT_EQ(soubory[0].hlaseni, 2);
    EXPECT_FALSE(soubory[2].nacteni);
}

// ------------------------------------------------------------------ writing files

TEST_F(SouboryBodu, CoordinateFileInBothOrdersAndUnits)
{
    // Empty rows are skipped. The default output is number X Y with Z at four decimals, each line
    // ending in "\r\n".
    body.PridejBod(Bod("5001", 1043.512L, -722.0004L, 251.33L));
    body.PridejPrazdnyBod();
    body.PridejBod(Bod("5002", 0.3048L, 0, -0.6096L));
    body.PridejPrazdnyBod();
    const std::string cesta = (slozka / "out.txt").string();
    std::string chyba;
    ASSERT_TRUE(body.UlozeniSouboru(cesta, nastaveni, chyba)) << chyba;
    EXPECT_EQ(Obsah(cesta), "5001 1043.5120 -722.0004 251.3300\r\n5002 0.3048 0.0000 -0.6096\r\n");

    // Type 1 writes Y before X, in feet, at two decimals. For 5001: -722.0004 / 0.3048 = -2368.77,
    // 1043.512 / 0.3048 = 3423.60 and 251.33 / 0.3048 = 824.57.
    nastaveni.souborVystup.typSouradnice = 1;
    nastaveni.jednotky.souradnice = 1;
    nastaveni.presnost.souradnice.hodnota = 2;
    ASSERT_TRUE(body.UlozeniSouboru(cesta, nastaveni, chyba)) << chyba;
    EXPECT_EQ(Obsah(cesta), "5001 -2368.77 3423.60 824.57\r\n5002 0.00 1.00 -2.00\r\n");

    // written and read back in the same settings gives the same points
    Tsouradnice zpet;
    // The units are still feet, so 1.00 reads back as 0.3048 m; purpose 2 keeps this read out of
    // register 1.
    nastaveni.souborVstup.typSouradnice = 1;
    nastaveni.okno.bodyVstup = 2;
    zpet.NacteniSouboru(info, nastaveni, {cesta});
    ASSERT_EQ(zpet.bod.size(), 2u);
    EXPECT_NEAR(zpet.bod[1].X, 0.3048L, 1e-12);
    EXPECT_EQ(zpet.bod[1].Y, 0);
    EXPECT_NEAR(zpet.bod[1].Z, -0.6096L, 1e-12);

    // A list with only empty rows writes an empty file and still succeeds.
    Tsouradnice prazdne;
    prazdne.PridejPrazdnyBod();
    ASSERT_TRUE(prazdne.UlozeniSouboru(cesta, nastaveni, chyba));
    EXPECT_EQ(Obsah(cesta), "");
}

TEST_F(SouboryBodu, AFailedWriteKeepsThePreviousFile)
{
    const std::string cesta = Soubor("old.txt", "previous content\r\n");
    std::string chyba;
    body.PridejBod(Bod("1", 1, 2, 3));
    // 1e13 lies outside the magnitude the reader accepts, so the whole write is refused and the
    // old file survives.
    body.PridejBod(Bod("2", 1e13L, 2, 3));  // cannot be read back
    EXPECT_FALSE(body.UlozeniSouboru(cesta, nastaveni, chyba));
    EXPECT_FALSE(chyba.empty());
    EXPECT_EQ(Obsah(cesta), "previous content\r\n");

    body.bod[1].X = 1;
    body.bod[1].cislo = "2 a";  // a number with a blank would not read back
    EXPECT_FALSE(body.UlozeniSouboru(cesta, nastaveni, chyba));
    EXPECT_EQ(Obsah(cesta), "previous content\r\n");

    body.bod[1].cislo = "2";
    // A factor of 1.5e-13 is likewise refused. Factors are written at eight decimals, as the
    // accepted file below shows.
    body.bod[1].zkresleni = 1.5e-13L;
    body.bod[0].zkresleni = 0.99961234L;
    EXPECT_FALSE(body.UlozeniSouboruMeritko(cesta, nastaveni, chyba));
    EXPECT_EQ(Obsah(cesta), "previous content\r\n");
    body.bod[1].zkresleni = 1;
    ASSERT_TRUE(body.UlozeniSouboruMeritko(cesta, nastaveni, chyba)) << chyba;
    EXPECT_EQ(Obsah(cesta), "1 0.99961234\r\n2 1.00000000\r\n");
}

// ------------------------------------------------------------------ project and epoch line forms

TEST(RadkoveFormy, FixedPointsRoundTrip)
{
    Tsouradnice s;
    s.PridejBod(Bod("1", 1043.5121L, -722.25L, 0));
    s.PridejPrazdnyBod();
    s.PridejBod(Bod("P 2", 1e-5L, 123456789.125L, -5));
    s.bod[0].JeFixni = true;
    std::vector<std::string> radky;
    // Fields are number, X, Y, Z, then -1 for this fixed point. Values use their shortest form
    // (-722.25, not padded), and the empty row gives no line.
    s.UlozDoStringListFix(radky, 0, false);
    ASSERT_EQ(radky.size(), 2u);
    EXPECT_EQ(radky[0], "1\t1043.5121\t-722.25\t0\t-1");

    Tsouradnice zpet;
    // a number with a blank does not survive a tab-separated line: the reader refuses it
    EXPECT_FALSE(zpet.NacistBodyFix(radky));
    EXPECT_TRUE(zpet.bod.empty());
    s.bod[2].cislo = "P2";
    s.UlozDoStringListFix(radky, 0, false);
    // On the second attempt the list is rebuilt from scratch, so the readback holds exactly the
    // two points written.
    ASSERT_TRUE(zpet.NacistBodyFix(radky));
    ASSERT_EQ(zpet.bod.size(), 2u);
    EXPECT_EQ(zpet.bod[0].X, 1043.5121L);
    EXPECT_TRUE(zpet.bod[0].JeFixni);
    EXPECT_FALSE(zpet.bod[1].JeFixni);
    EXPECT_EQ(zpet.bod[1].Y, 123456789.125L);
    EXPECT_EQ(zpet.bod[1].poradi, 2);
    EXPECT_EQ(zpet.bod[1].sig_X, 0);  // all-zero records
    EXPECT_EQ(zpet.bod[1].zkresleni, 0);
    // A line without the fifth field is refused.
    EXPECT_FALSE(zpet.NacistBodyFix({"1\t1\t2\t3"}));
}

TEST(RadkoveFormy, DeviationsWithPlaceholders)
{
    Tsouradnice s;
    for (int i = 0; i < 4; ++i) s.PridejBod(Bod(std::to_string(i), i, 2, 3));
    s.bod[1].sig_X = 0.003L;
    s.bod[2].sig_Y = 0.004L;
    s.bod[3].sig_Z = 0.005L;
    s.bod[3].sig_X = 150;  // written, but not accepted back
    std::vector<std::string> radky;
    // After Z comes an empty field, then the deviations up to the last one that is set, with 0
    // filling the gaps before it.
    s.UlozDoStringList(radky, 0, false);
    ASSERT_EQ(radky.size(), 4u);
    EXPECT_EQ(radky[0], "0\t0\t2\t3\t");
    EXPECT_EQ(radky[1], "1\t1\t2\t3\t\t0.003");
    EXPECT_EQ(radky[2], "2\t2\t2\t3\t\t0\t0.004");
    EXPECT_EQ(radky[3], "3\t3\t2\t3\t\t150\t0\t0.005");

    Tsouradnice zpet;
    ASSERT_TRUE(zpet.NacistBodyOdchylky(radky));
    ASSERT_EQ(zpet.bod.size(), 4u);
    // Gap zeros read back as -1, and so does the 150 the reader does not accept.
    const real ocekavane[4][3] = {{-1, -1, -1}, {0.003L, -1, -1}, {-1, 0.004L, -1}, {-1, -1, 0.005L}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(zpet.bod[i].sig_X, ocekavane[i][0]) << i;
        EXPECT_EQ(zpet.bod[i].sig_Y, ocekavane[i][1]) << i;
        EXPECT_EQ(zpet.bod[i].sig_Z, ocekavane[i][2]) << i;
    }
    EXPECT_EQ(zpet.bod[3].X, 3);
    // Space-separated lines are refused, and one bad line fails the whole read and leaves the list
    // empty.
    EXPECT_FALSE(zpet.NacistBodyOdchylky({"1 1 2 3 0.1 0.1 0.1 0.1"}));
    EXPECT_FALSE(zpet.NacistBodyOdchylky({"1 1 2 3", "2 1 2 x"}));
    EXPECT_TRUE(zpet.bod.empty());
}

TEST(RadkoveFormy, ScaleFactorsAndEpochLines)
{
    Tsouradnice s;
    s.PridejBod(Bod("A", 1.12345649L, 2.0000004L, -3.25L));
    s.bod[0].zkresleni = 0.9996L;
    std::vector<std::string> radky;
    s.UlozDoStringListMeritko(radky);
    ASSERT_EQ(radky.size(), 1u);
    // Scale form: number, a tab, then the factor; a line with the number alone is refused.
    EXPECT_EQ(radky[0], "A\t0.9996");
    Tsouradnice zpet;
    ASSERT_TRUE(zpet.NacistBodyMeritko(radky));
    EXPECT_EQ(zpet.bod[0].zkresleni, 0.9996L);
    EXPECT_FALSE(zpet.NacistBodyMeritko({"A"}));

    // With these arguments X is rounded to six decimals (1.12345649 to 1.123456) and trailing
    // zeros are dropped (2.0000004 to 2).
    s.UlozDoStringListFixAktiv(radky, -6, true);
    EXPECT_EQ(radky[0], "A\t1.123456\t2\t-3.25\t0\t-1");
}

TEST(Zkresleni, PointsWithoutAScaleFactorGetTheBasicOne)
{
    Tnastaveni n;
    n.Default();
    Tsouradnice meritka;
    Tbod m = Bod("B", 0, 0, 0);
    m.zkresleni = 0.9998L;
    meritka.PridejBod(m);
    m.zkresleni = 0.5L;
    meritka.PridejBod(m);  // the first match counts
    Tsouradnice s;
    s.PridejBod(Bod("A", 0, 0, 0));
    s.PridejBod(Bod("B", 0, 0, 0));
    s.PridejPrazdnyBod();
    // Each point takes the factor of the first same-numbered point in meritka. A point with no
    // match gets 1, and empty rows keep -1.
    s.NacistZkresleni(n, meritka);
    EXPECT_EQ(s.bod[0].zkresleni, 1);
    EXPECT_EQ(s.bod[1].zkresleni, 0.9998L);
    EXPECT_EQ(s.bod[2].zkresleni, -1);  // empty records are left alone
}

TEST(NormalizaceRadku, LinesOfTheFileBecomeNumberAndMetres)
{
    std::vector<std::string> radky = {"  7\t100  200 5 ", "", "8 0,5 1 2"};
    int pozice = 0;
    // Type 1 swaps the Y and X columns back into X Y order. Each line is trimmed, runs of blanks
    // and tabs become one blank, the comma becomes a point and blank lines are dropped. pozice
    // ends at 2, the number of non-blank lines.
    ASSERT_TRUE(NormalizovatRadkySouradnic(radky, 1, 0, pozice));
    EXPECT_EQ(pozice, 2);
    EXPECT_EQ(radky, (std::vector<std::string>{"7 200 100 5", "8 1 0.5 2"}));

    radky = {"1 2 3 4", "x"};
    // On failure the lines are cleared and pozice names the offending non-blank line, here the
    // second.
    EXPECT_FALSE(NormalizovatRadkySouradnic(radky, 0, 0, pozice));
    EXPECT_EQ(pozice, 2);
    EXPECT_TRUE(radky.empty());
    radky = {"1 2 3 4"};
    EXPECT_FALSE(NormalizovatRadkySouradnic(radky, 2, 0, pozice));  // no such type
    EXPECT_TRUE(radky.empty());

    radky = {" A\t0,9996 ", "", "B 1"};
    // Scale lines are trimmed and blank ones dropped, but the inner tab and the decimal comma stay
    // for the parser.
    ASSERT_TRUE(NormalizovatRadkyMeritka(radky, pozice));
    EXPECT_EQ(radky, (std::vector<std::string>{"A\t0,9996", "B 1"}));
    Tsouradnice s;
    // The file number given goes into soubor; with false the points come out not fixed, and poradi
    // counts rows from 1.
    s.PridejBodyMeritko(radky, 4, false);
    EXPECT_EQ(s.bod[0].zkresleni, 0.9996L);
    EXPECT_EQ(s.bod[1].soubor, 4);
    EXPECT_EQ(s.bod[1].poradi, 2);
    EXPECT_FALSE(s.bod[1].JeFixni);
}
