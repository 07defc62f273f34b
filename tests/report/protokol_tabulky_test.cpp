// The document and the table kinds one at a time: frames and layouts written out by hand,
// the column order, the missing-value rules, the added-files log and saving.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/Funkce.h"
#include "SitProtokolu.h"
#include "engine/Model2.h"

namespace {

// Joins the lines, putting CR LF after each one, which is how Text() ends its lines. This lets the
// tests below write an expected document as a list of lines. An empty list gives an empty string.
std::string Spojit(const std::vector<std::string>& radky)
{
    std::string s;
    for (const auto& r : radky) s += r + "\r\n";
    return s;
}

// Each test gets a fresh network, document and cas. The expected headings carry the same creation
// stamp for every heading written during a test.
struct Tabulky : ::testing::Test {
    TpevnyCas cas;
    TsitProtokolu sit;
    Tprotokol protokol;
};

// The two calls to Halvicka (4 for part D, 5 for part E) each add five lines: two blank lines, the
// title, an underline of the title's length, and the creation stamp. Uvod adds only the program
// line and its row of stars, with no blank line after them. That gives 2 + 5 + 5 = 12 lines.
TEST_F(Tabulky, IntroductionAndPartHeadings)
{
    protokol.Uvod(sit.jazyk);
    protokol.Halvicka(4, sit.jazyk);
    protokol.Halvicka(5, sit.jazyk);
    EXPECT_EQ(protokol.Text(), Spojit({"Kartavo 3.5.1 (19.06.2016)", "**************************", "", "",
                                       "Protokol D - Transformace s vyrovnáním",
                                       "**************************************", "Vytvořeno: 2026-02-01 10:20:30", "",
                                       "", "Protokol E - Transformace na bod a směrník",
                                       "******************************************",
                                       "Vytvořeno: 2026-02-01 10:20:30"}));
    // PocetRadku counts stored lines, not CR LF pairs, so it matches the 12 entries listed above.
    EXPECT_EQ(protokol.PocetRadku(), 12);
}

// The numbers below are traced into the expected table. skupina 4 and 3 show as 3 and 2 redundant
// observations (one less than the group count). Deviations in gon appear in mgon: 0.0003 shows as
// 0.300 and 0.0004 as 0.400.
TEST_F(Tabulky, InternalAccuracyGroupedByStationWithOverallDeviation)
{
    Tzaznam s;
    s.poradi = 1;
    s.cislo_stn = "N1";
    s.skupina = 4;
    s.vyska_stn = Gon(0.0003L);
    // All three lists belong to the direction weight, so type 1 of zapsatVnitrniPresnost below
    // finds them. Type 2 reads the zenith weight, which stays empty.
    TvnitrniPresnost& vp = sit.vahy.smer.vnitrniPresnost;
    vp.odchylkaStanovisko.PridejZaznam(s);
    s.cislo_cil = "F1";
    s.skupina = 4;
    s.vyska_cil = Gon(-0.001L);  // shown reduced into the full circle
    s.vyska_stn = Gon(0.0002L);
    vp.odchylkaSkupina.PridejZaznam(s);
    s.cislo_cil = "F2";
    s.skupina = 3;
    s.vyska_cil = Gon(50.5L);
    s.vyska_stn = Gon(0.0004L);
    vp.odchylkaSkupina.PridejZaznam(s);
    // This overall value feeds only the closing line of the table, 0.350 mgon.
    vp.odchylkaCelkova.vyska_stn = Gon(0.00035L);

    protokol.zapsatVnitrniPresnost("B-05-1 Vnitřní přesnost sítě - Vodorovný směr", sit.nastaveni, sit.jazyk, sit.vahy, 1);
    protokol.zapsatVnitrniPresnost("B-05-2 prázdná", sit.nastaveni, sit.jazyk, sit.vahy, 2);  // no data: nothing
    // The expected text holds only the B-05-1 section. So the empty type 2 call left no title,
    // legend or blank lines behind.
    EXPECT_EQ(protokol.Text(),
              Spojit({"", "", "B-05-1 Vnitřní přesnost sítě - Vodorovný směr",
                      "=============================================", "", "Legenda:", "~~~~~~~~", "--",
                      "[Pořadové číslo] Číslo stanoviska (Počet nadbytečných měření: Směrodatná odchylka [mgon])",
                      "--", "A: Číslo cíle", "B: Počet nadbytečných měření", "C: Střední hodnota [gon]",
                      "D: Směrodatná odchylka [mgon]", "", "Data:", "~~~~~",
                      " A  B     C[gon]  D[mgon]",
                      "-------------------------",
                      "[1] N1 (3: 0.300)",
                      "-------------------------",
                      "F1  3  399.99900    0.200",
                      "F2  2   50.50000    0.400",
                      "-------------------------",
                      "Směrodatná odchylka pro síť [mgon]: 0.350"}));
}

// poradiSouradnice 1 puts Y before X in the legend, the header and every cell. The given
// deviations 0.001, 0.002 and 0.003 m appear in the legend in mm, as 1.00 for X, 2.00 for Y and
// 3.00 for Z, each beside its own name. The point's X = 1 therefore lands in column D and Y = 2 in
// column C.
TEST_F(Tabulky, CoordinateOrderYXSwapsNamesUnitsExtrasAndCells)
{
    sit.nastaveni.jednotky.poradiSouradnice = 1;
    sit.nastaveni.transformace.odchylka_zadanaSmer = 0.001L;   // X
    sit.nastaveni.transformace.odchylka_zadanaZenit = 0.002L;  // Y
    sit.nastaveni.transformace.odchylka_zadanaDelka = 0.003L;  // Z
    Tsouradnice body;
    Tbod b = TsitProtokolu::Bod("P", 1, 2, 3, false);
    // sig_Y is never set here, so column F (now the Y deviation) shows a dash. X and Z show 4.00
    // and 6.00 mm.
    b.sig_X = 0.004L;
    b.sig_Z = 0.006L;
    body.PridejBod(b);
    protokol.zapsatSouradnice("D-01-2 Identické body", sit.nastaveni, sit.jazyk, body, 3);
    EXPECT_EQ(protokol.Text(),
              Spojit({"", "", "D-01-2 Identické body", "=====================", "", "Legenda:", "~~~~~~~~",
                      "A: Pořadové číslo", "B: Číslo bodu", "C: Souřadnice Y [m]", "D: Souřadnice X [m]",
                      "E: Souřadnice Z [m]", "F: Souřadnice Y - Směrodatná odchylka [mm] (2.00)",
                      "G: Souřadnice X - Směrodatná odchylka [mm] (1.00)",
                      "H: Souřadnice Z - Směrodatná odchylka [mm] (3.00)", "", "Data:", "~~~~~",
                      "A  B    C[m]    D[m]    E[m]  F[mm]  G[mm]  H[mm]",
                      "-------------------------------------------------",
                      "1  P  2.0000  1.0000  3.0000      -   4.00   6.00"}));
}

TEST_F(Tabulky, ObservationDeviationsShowDashWhenNotGivenAndTheTypeValueInTheLegend)
{
    sit.vahy.smer.odchylka = Gon(0.0005L);
    sit.vahy.delka.odchylka = 0.002L;  // the zenith value is not determined
    // Only the first record gets its own distance deviation, so only row F1 fills column H (1.00
    // mm). Row F2 shows a dash there.
    sit.surova.zaznam[0].sig_delka = 0.001L;
    protokol.zapsatMereni("B-04", sit.nastaveni, sit.jazyk, sit.surova, sit.vahy, 4);
    const std::string t = protokol.Text();
    EXPECT_NE(t.find("F: Vodorovný směr - Směrodatná odchylka [mgon] (0.500)\r\n"), std::string::npos);
    EXPECT_NE(t.find("G: Zenitový úhel - Směrodatná odchylka [mgon] (-)\r\n"), std::string::npos);
    EXPECT_NE(t.find("H: Šikmá délka - Směrodatná odchylka [mm] (2.00)\r\n"), std::string::npos);
    // widths: A 1, B 2, C 8, D 9, E 7, F 7, G 7, H 5
    EXPECT_NE(t.find("\r\n1  F1   0.00000  100.00000  30.4800        -        -   1.00\r\n"), std::string::npos)
        << t;
    EXPECT_NE(t.find("\r\n1  F2  50.00000   99.50000        0        -        -      -\r\n"), std::string::npos)
        << t;
}

// The elipsoid holds nine values, three per semi-axis: a length and two angles. With precision 3
// the title gets the both-precisions suffix. Each length then prints twice, once times 1 and once
// times 0.5: 0.002 m gives "2.00 : 1.00".
TEST_F(Tabulky, EllipsoidBlocksWithBothPrecisions)
{
    Tsouradnice body;
    Tbod b = TsitProtokolu::Bod("N1", 0, 0, 0, false);
    b.elipsoid = {0.002L, Gon(10), Gon(100), 0.001L, Gon(110), Gon(100), 0.0005L, 0, 0};
    body.PridejBod(b);
    protokol.zapsatElipsoid("C-03 Elipsoidy chyb", sit.nastaveni, sit.jazyk, body, 3, 1, 0.5L);
    const auto r = RozdelitNaRadky(protokol.Text());
    ASSERT_GE(r.size(), 8u);
    EXPECT_EQ(r[2], "C-03 Elipsoidy chyb (Apriorní / Aposteriorní přesnost)");
    // The table is the last seven lines: header, rule, point line, rule, and one row per
    // semi-axis.
    const std::vector<std::string> tabulka(r.end() - 7, r.end());
    EXPECT_EQ(tabulka, (std::vector<std::string>{"      A[mm]     B[gon]     C[gon]",
                                                 "---------------------------------",
                                                 "[1] N1",
                                                 "---------------------------------",
                                                 "2.00 : 1.00   10.00000  100.00000",
                                                 "1.00 : 0.50  110.00000  100.00000",
                                                 "0.50 : 0.25    0.00000    0.00000"}));
}

// In the expected rows the a priori column is the deviation times 2 and the a posteriori column
// the deviation times 0.5. For example, sig_X 0.001 m gives 2.00 and 0.50 mm, and sig_Z 0.0005 m
// gives 1.00 and 0.25. Type 4 writes only the a priori column, type 6 writes both.
TEST_F(Tabulky, AdjustedCoordinatesScaleTheCofactorDeviationsBySigma0)
{
    Tsouradnice body;
    Tbod b = TsitProtokolu::Bod("N1", 1, 2, 3, false);
    b.sig_X = 0.001L;
    b.sig_Y = 0.002L;
    b.sig_Z = 0.0005L;
    body.PridejBod(b);
    // A fixed point gets dashes in every deviation column, as the second row of C-02 a shows.
    body.PridejBod(TsitProtokolu::Bod("F1", 4, 5, 6, true));
    protokol.zapsatSouradnice("C-02 a", sit.nastaveni, sit.jazyk, body, 4, 2, 0.5L);
    protokol.zapsatSouradnice("C-02 b", sit.nastaveni, sit.jazyk, body, 6, 2, 0.5L);
    const auto r = RozdelitNaRadky(protokol.Text());
    auto radek = [&r](const std::string& titul, int k) {
        for (std::size_t i = 0; i < r.size(); ++i)
            if (r[i] == titul) return r.at(i + 18 + k);
        return std::string();
    };
    EXPECT_EQ(radek("C-02 a (Apriorní přesnost)", 0), "1  N1  1.0000  2.0000  3.0000   2.00   4.00   1.00");
    EXPECT_EQ(radek("C-02 a (Apriorní přesnost)", 1), "2  F1  4.0000  5.0000  6.0000      -      -      -");
    EXPECT_EQ(radek("C-02 b (Apriorní / Aposteriorní přesnost)", 0),
              "1  N1  1.0000  2.0000  3.0000  2.00 : 0.50  4.00 : 1.00  1.00 : 0.25");
}

// typJazyk 1 switches the language to English, and jazyk is rebuilt from the settings so the log
// uses the English texts.
TEST_F(Tabulky, AddedFilesLogListsTheLastFilesOldestFirst)
{
    sit.nastaveni.typJazyk = 1;
    sit.jazyk.Default(sit.nastaveni);
    // There are four files, but the count passed is 3. The log therefore lists only the last three
    // and numbers them from 1, leaving out z.mtx.
    Tsoubory soubory(4);
    soubory[0].jmeno = "z.mtx";
    soubory[0].nacteni = true;
    soubory[1].jmeno = "a.mtx";
    soubory[1].nacteni = true;
    soubory[2].jmeno = "b.mtx";
    // A file with a message number and no nacteni flag shows a dash in column C and the number in
    // column D. Files that were read show "Ok" and an empty D.
    soubory[2].hlaseni = 7;
    soubory[3].jmeno = "c.asc";
    soubory[3].nacteni = true;
    // The old line does not appear in the expected text, so writing the log replaces the whole
    // document rather than appending to it.
    protokol.text.push_back("old contents");
    EXPECT_TRUE(protokol.zapsatPridatSoubor(soubory, 3, sit.jazyk));
    EXPECT_EQ(protokol.Text(), Spojit({"Legend:", "~~~~~~~", "A: Serial number", "B: File name", "C: File added",
                                       "D: Added / Serial number of incorrect line (blank lines ignored)", "",
                                       "Data:", "~~~~~", "A      B   C  D", "---------------", "1  a.mtx  Ok   ",
                                       "2  b.mtx   -  7", "3  c.asc  Ok   "}));
}

// These helpers map a settings index onto the type number that the table writers take. For
// example, PresnostVolby turns 0, 1 and 2 into the suffix kinds 1 to 3 used by PriponaPresnosti
// below.
TEST(Protokol, OptionMappingsAndPrecisionSuffixes)
{
    EXPECT_EQ(TypSouradnicMeritko(0), 2);
    EXPECT_EQ(TypSouradnicMeritko(1), 1);
    EXPECT_EQ(TypMereniOdchylky(0), 4);
    EXPECT_EQ(TypMereniOdchylky(1), 2);
    EXPECT_EQ(TypSouradnicOdchylky(0), 3);
    EXPECT_EQ(TypSouradnicOdchylky(1), 1);
    EXPECT_EQ(TypSouradnicPresnost(0), 4);
    EXPECT_EQ(TypSouradnicPresnost(1), 5);
    EXPECT_EQ(TypSouradnicPresnost(2), 6);
    EXPECT_EQ(TypSouradnicPresnost(7), 5);  // a damaged value counts as the factory value
    EXPECT_EQ(PresnostVolby(0), 1);
    EXPECT_EQ(PresnostVolby(1), 2);
    EXPECT_EQ(PresnostVolby(2), 3);
    Tnastaveni n;
    n.Default();
    n.typJazyk = 1;
    Tjazyk j;
    j.Default(n);
    EXPECT_EQ(PriponaPresnosti(1, j), " (A priori accuracy)");
    EXPECT_EQ(PriponaPresnosti(2, j), " (A posteriori accuracy)");
    EXPECT_EQ(PriponaPresnosti(3, j), " (A priori / A posteriori accuracy)");
}

// The result view points at the model's own lists (the pointers compare equal) and copies its
// counts. So the model must outlive any TvysledekVyrovnani made from it.
TEST(Protokol, ModelViewReadsTheAdjustmentModel)
{
    Tmodel2 m;
    m.odchylkaJednotkovaAprior = 1;
    m.odchylkaJednotkovaAposterior = 0.7L;
    m.pocetSmer = 5;
    m.pocetZenitOdlehly = 2;
    m.pocetSouradnicUrcovanych = 9;
    m.pocetNadbytecnych = 4;
    m.probehloVycovaniOdlehlych = true;
    const TvysledekVyrovnani v = VysledekModelu(m);
    EXPECT_EQ(v.smer, &m.smer);
    EXPECT_EQ(v.posun, &m.posun);
    EXPECT_EQ(v.doplnek, &m.doplnek);
    EXPECT_EQ(v.souradnice, &m.souradnice);
    EXPECT_EQ(v.odchylkaJednotkovaAposterior, 0.7L);
    EXPECT_EQ(v.pocetSmer, 5);
    EXPECT_EQ(v.pocetZenitOdlehly, 2);
    EXPECT_EQ(v.pocetSouradnicUrcovanych, 9);
    EXPECT_EQ(v.pocetNadbytecnych, 4);
    EXPECT_TRUE(v.probehloVycovaniOdlehlych);
}

// Lower-casing works on multi-byte UTF-8 letters, Czech and other Latin ones alike. Digits, spaces
// and letters that are already lower case pass through unchanged.
TEST(Protokol, LowerCaseOfCzechWords)
{
    EXPECT_EQ(MalaPismena("Měření"), "měření");
    EXPECT_EQ(MalaPismena("ŠIKMÁ DÉLKA ŘÍZENÁ ŇŤĎŽČŮ"), "šikmá délka řízená ňťďžčů");
    EXPECT_EQ(MalaPismena("Ĺ Ź Ÿ x1"), "ĺ ź ÿ x1");
}

// The first save writes three entries and the second writes two to the same path. The file then
// holds only the second save, so nothing of "konec" remains. Each entry is followed by CR LF, and
// the entry that is itself "\r\n" is written as it is. The text starts straight with the UTF-8
// bytes of "Š", with nothing before them.
TEST(Protokol, SavedTextIsUtf8WithCrLfAndReplacesThePreviousFile)
{
    const auto slozka = std::filesystem::temp_directory_path() / "kartavo_protokol_test";
    std::filesystem::create_directories(slozka);
    const std::string cesta = (slozka / "protokol.txt").string();
    Tprotokol p;
    p.text = {"Šikmá délka", "\r\n", "konec"};
    std::string chyba;
    ASSERT_TRUE(p.Ulozit(cesta, chyba)) << chyba;
    p.text.pop_back();
    ASSERT_TRUE(p.Ulozit(cesta, chyba)) << chyba;
    std::ifstream f(cesta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), "Šikmá délka\r\n\r\n\r\n");
    std::filesystem::remove_all(slozka);
}

} // namespace
