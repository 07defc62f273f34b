// Raw observation file formats: accepted and rejected files with the reported line numbers,
// save-and-reload round trips in every unit, the internal lines and the exports.
#include <gtest/gtest.h>

#include "foundation/Funkce.h"
#include "foundation/Nastaveni.h"
#include "observations/MereniSoubory.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Radky = std::vector<std::string>;

Tnastaveni Vychozi()
{
    Tnastaveni n;
    n.Default();  // gon, metres, 5 / 4 decimals
    return n;
}

// Converts gon to radians for comparison with the values read.
real Gon(real g) { return g * GON_NA_RADIANY; }

}  // namespace

TEST(SouborMTX, ReadsEveryFieldAndRenumbersRunsOfAStation)
{
    // Blank lines are skipped, tabs and repeated spaces separate fields, and a distance of 0 means
    // none.
    const Radky radky = {
        "1 S1 1.500 A 1.200 10.00000 100.00000 123.4560",
        "",
        "  1\tS1  1.500 B 0 50 200 0",
        "2 S2 1.6 S1 1.3 0 300.5 10,5",
        "1 S1 1.500 C 1 1 1 1",
    };
    Tmereni m;
    int radek = -1;
    ASSERT_TRUE(NacistMTX(radky, m, Vychozi(), radek));
    // After success radek is 4, the count of non-blank lines read.
    EXPECT_EQ(radek, 4);
    ASSERT_EQ(m.Pocet(), 4);
    EXPECT_EQ(m.zaznam[0].cislo_stn, "S1");
    EXPECT_EQ(m.zaznam[0].vyska_stn, 1.5L);
    EXPECT_EQ(m.zaznam[0].cislo_cil, "A");
    EXPECT_EQ(m.zaznam[0].vyska_cil, 1.2L);
    EXPECT_NEAR(m.zaznam[0].smer, Gon(10), 1e-18L);
    // A zenith of 100 gon reads as PI / 2 radians.
    EXPECT_NEAR(m.zaznam[0].zenit, PI / 2, 1e-18L);
    EXPECT_EQ(m.zaznam[0].delka, 123.456L);
    EXPECT_TRUE(m.zaznam[1].poloha);  // exactly 200 gon is face I
    EXPECT_EQ(m.zaznam[1].delka, 0);  // no distance
    // 300.5 gon is past 200, so the record is face II.
    EXPECT_FALSE(m.zaznam[2].poloha);
    EXPECT_EQ(m.zaznam[2].delka, 10.5L);  // "," read as a decimal point
    EXPECT_EQ(m.zaznam[0].skupina, 0);
    // A record that has just been read belongs to no set and has -1 standard deviations.
    EXPECT_EQ(m.zaznam[0].sig_smer, -1);
    // station 1 in two separate runs gives three stations
    EXPECT_EQ(m.zaznam[1].poradi, 1);
    // Stations are renumbered by runs: S1, S1, S2, S1 get 1, 1, 2, 3, and the serial column is not
    // kept.
    EXPECT_EQ(m.zaznam[2].poradi, 2);
    EXPECT_EQ(m.zaznam[3].poradi, 3);
}

TEST(SouborMTX, RejectedFilesReportTheirFirstBadNonBlankLine)
{
    struct Pripad {
        const char* proc;
        Radky radky;
        int radek;
    };
    const std::string ok = "1 S 1.5 A 1.2 10 100 50";
    // Each expected radek counts non-blank lines only. In the height case the blank line is
    // skipped, so the bad line is number 2.
    const Pripad pripady[] = {
        {"seven fields", {ok, "", "1 S 1.5 B 1.2 10 100"}, 2},
        {"nine fields", {ok, "1 S 1.5 B 1.2 10 100 5 6"}, 2},
        {"negative serial", {"-1 S 1.5 A 1.2 10 100 50"}, 1},
        {"serial not an integer", {"1.5 S 1.5 A 1.2 10 100 50"}, 1},
        {"bad number", {ok, ok, "1 S 1.5 A x 10 100 50"}, 3},
        {"number too large", {"1 S 1.5 A 1.2 10 100 2e12"}, 1},
        {"number too small", {"1 S 1.5 A 1.2 10 100 1e-13"}, 1},
        {"instrument height differs", {ok, "  ", "1 S 1.5000001 B 1.2 10 100 50"}, 2},
        {"station number differs", {ok, ok, "1 s 1.5 B 1.2 10 100 50"}, 3},
    };
    for (const auto& p : pripady) {
        Tmereni m;
        // The list holds one record before each read, and a failed read must leave it empty rather
        // than partly filled.
        m.PridejZaznam(Tzaznam{});
        int radek = 0;
        EXPECT_FALSE(NacistMTX(p.radky, m, Vychozi(), radek)) << p.proc;
        EXPECT_EQ(radek, p.radek) << p.proc;
        EXPECT_EQ(m.Pocet(), 0) << p.proc;
    }
}

TEST(SouborASC, ReadsStationBlocks)
{
    // Layout: a header with serial, station and an optional instrument height, optional -1 lines,
    // pointings, a slash closing each station and -2 closing the file.
    const Radky radky = {
        "1 S1 1.550",
        "-1",
        "A 100.000 1.300 10.00000 100.00000",
        "",
        "B 50.5 20 45 99 extra fields",  // 5+ fields: distance, height, direction, zenith
        "-1",
        "C 0 30 300",                 // 4 fields: no target height
        "/",
        "1 S2",                       // no instrument height
        "D 1 2 3",
        "/",
        "-2",
    };
    Tmereni m;
    int radek = 0;
    ASSERT_TRUE(NacistASC(radky, m, Vychozi(), radek));
    EXPECT_EQ(radek, 4);
    ASSERT_EQ(m.Pocet(), 4);
    EXPECT_EQ(m.zaznam[0].cislo_stn, "S1");
    EXPECT_EQ(m.zaznam[0].vyska_stn, 1.55L);
    EXPECT_EQ(m.zaznam[0].vyska_cil, 1.3L);
    EXPECT_EQ(m.zaznam[0].delka, 100);
    // From B's fields, 50.5 is the distance, 20 the target height, 45 the direction and 99 the
    // zenith; further words are ignored.
    EXPECT_EQ(m.zaznam[1].vyska_cil, 20);
    EXPECT_NEAR(m.zaznam[1].zenit, Gon(99), 1e-18L);
    EXPECT_EQ(m.zaznam[2].vyska_cil, 0);
    // C has four fields, so it has no target height, and distance 0 means none.
    EXPECT_EQ(m.zaznam[2].delka, 0);
    // A zenith of 300 gon gives face II.
    EXPECT_FALSE(m.zaznam[2].poloha);
    EXPECT_EQ(m.zaznam[3].poradi, 2);
    EXPECT_EQ(m.zaznam[3].cislo_stn, "S2");
    // A header without an instrument height gives 0.
    EXPECT_EQ(m.zaznam[3].vyska_stn, 0);
}

TEST(SouborASC, RejectedFilesReportTheirFirstBadNonBlankLine)
{
    struct Pripad {
        const char* proc;
        Radky radky;
        int radek;
    };
    // Line numbers again count non-blank lines. The failure is reported at the line that breaks
    // the block structure, such as a -2 reached while a station is still open.
    const Pripad pripady[] = {
        {"no closing slash", {"1 S", "-1", "A 1 2 3", "", "B 1 2 3", "-2"}, 5},
        {"no final -2", {"1 S", "-1", "A 1 2 3", "/"}, 4},
        {"a single line", {"-2"}, 1},
        {"first line not a header", {"2 S", "A 1 2 3", "/", "-2"}, 1},
        {"header without station", {"1", "A 1 2 3", "/", "-2"}, 1},
        {"pointing with three fields", {"1 S", "-1", "A 1 2 3", "B 1 2", "/", "-2"}, 4},
        {"bad number", {"1 S", "", "A 1 2 3", "B 1 2 zz", "/", "-2"}, 3},
        {"no header after a slash", {"1 S", "A 1 2 3", "/", "B 1 2 3", "/", "-2"}, 4},
        {"slash right before the end", {"1 S", "A 1 2 3", "/", "/", "-2"}, 4},
        {"bad instrument height", {"1 S", "A 1 2 3", "/", "1 T x", "B 1 2 3", "/", "-2"}, 4},
    };
    for (const auto& p : pripady) {
        Tmereni m;
        int radek = 0;
        EXPECT_FALSE(NacistASC(p.radky, m, Vychozi(), radek)) << p.proc;
        EXPECT_EQ(radek, p.radek) << p.proc;
        EXPECT_EQ(m.Pocet(), 0) << p.proc;
    }
}

namespace {

// Observations whose values are exact in the display unit with the default decimals, so that
// saving and reading them back must give the same radians and metres.
Tmereni Vzorek(const Tnastaveni& n)
{
    struct Hodnoty {
        int poradi;
        const char* stn;
        real vyskaStn;
        const char* cil;
        real vyskaCil, smer, zenit, delka;
    };
    // The second record has neither a target height nor a distance, and the third station has no
    // instrument height. 0.0001 is the smallest distance that four decimals can show.
    const Hodnoty h[] = {
        {1, "S1", 1.5L, "A", 1.25L, 0.00125L, 99.5L, 123.4567L},
        {1, "S1", 1.5L, "B", 0, 359.99876L, 270.03044L, 0},
        {2, "S2", 0, "S1", 2.0L, 12.30152L, 100.00001L, 0.0001L},
    };
    Tmereni m;
    for (const auto& x : h) {
        Tzaznam z;
        z.poradi = x.poradi;
        z.cislo_stn = x.stn;
        z.cislo_cil = x.cil;
        z.vyska_stn = DelkaNaMetry(n.jednotky.delka, x.vyskaStn);
        z.vyska_cil = DelkaNaMetry(n.jednotky.delka, x.vyskaCil);
        z.smer = UhelNaRadiany(n.jednotky.uhel, x.smer);
        z.zenit = UhelNaRadiany(n.jednotky.uhel, x.zenit);
        z.delka = DelkaNaMetry(n.jednotky.delka, x.delka);
        // The face is set from the zenith in the same way the readers set it.
        z.poloha = z.zenit <= PI;
        m.PridejZaznam(z);
    }
    return m;
}

void PorovnatZaznamy(const Tmereni& a, const Tmereni& b, const std::string& popis)
{
    ASSERT_EQ(a.Pocet(), b.Pocet()) << popis;
    for (int i = 0; i < a.Pocet(); ++i) {
        const Tzaznam &x = a.zaznam[i], &y = b.zaznam[i];
        EXPECT_EQ(x.poradi, y.poradi) << popis;
        EXPECT_EQ(x.cislo_stn, y.cislo_stn) << popis;
        EXPECT_EQ(x.cislo_cil, y.cislo_cil) << popis;
        EXPECT_NEAR(x.vyska_stn, y.vyska_stn, 1e-15L) << popis;
        EXPECT_NEAR(x.vyska_cil, y.vyska_cil, 1e-15L) << popis;
        EXPECT_NEAR(x.smer, y.smer, 1e-15L) << popis << " record " << i;
        EXPECT_NEAR(x.zenit, y.zenit, 1e-15L) << popis << " record " << i;
        EXPECT_NEAR(x.delka, y.delka, 1e-14L) << popis;
        EXPECT_EQ(x.poloha, y.poloha) << popis;
        // Records read back carry no set.
        EXPECT_EQ(y.skupina, 0) << popis;
    }
}

}  // namespace

TEST(SouboryMereni, SaveAndReloadInEveryUnit)
{
    // Angle units 0 to 3 and length units 0 to 1; each pair is written and read with the same
    // settings.
    for (int uhel = 0; uhel <= 3; ++uhel)
        for (int delka = 0; delka <= 1; ++delka) {
            Tnastaveni n = Vychozi();
            n.jednotky.uhel = static_cast<std::uint8_t>(uhel);
            n.jednotky.delka = static_cast<std::uint8_t>(delka);
            const Tmereni m = Vzorek(n);
            const std::string popis = "angle unit " + std::to_string(uhel) + ", length unit " + std::to_string(delka);

            Radky radky;
            ASSERT_TRUE(UlozitASC(radky, m, n));
            EXPECT_EQ(radky.front().substr(0, 5), "1 S1 ");
            EXPECT_EQ(radky.back(), "-2");
            Tmereni zpet;
            int radek = 0;
            ASSERT_TRUE(NacistASC(radky, zpet, n, radek)) << popis << " line " << radek;
            PorovnatZaznamy(m, zpet, popis + " (asc)");

            // radky and zpet are reused: the writer replaces the lines and the reader replaces the
            // records, otherwise the counts in PorovnatZaznamy would differ.
            ASSERT_TRUE(UlozitMTX(radky, m, n));
            ASSERT_TRUE(NacistMTX(radky, zpet, n, radek)) << popis << " line " << radek;
            PorovnatZaznamy(m, zpet, popis + " (mtx)");
        }
}

TEST(SouboryMereni, WrittenLinesInGonAndMetres)
{
    const Tnastaveni n = Vychozi();
    const Tmereni m = Vzorek(n);
    Radky radky;
    ASSERT_TRUE(UlozitMTX(radky, m, n));
    ASSERT_EQ(radky.size(), 3u);
    // Heights and distances have four decimals, angles five, and a zero is written as a bare 0.
    EXPECT_EQ(radky[0], "1 S1 1.5000 A 1.2500 0.00125 99.50000 123.4567");
    EXPECT_EQ(radky[1], "1 S1 1.5000 B 0 359.99876 270.03044 0");
    ASSERT_TRUE(UlozitASC(radky, m, n));
    // Measurements layout: a station header with the instrument height and -1, then target,
    // distance, target height, direction and zenith for each pointing. S2, which has no height, is
    // written with 0.
    const Radky ocekavano = {"1 S1 1.5000", "-1", "A 123.4567 1.2500 0.00125 99.50000",
                             "B 0 0 359.99876 270.03044", "/", "1 S2 0", "-1",
                             "S1 0.0001 2.0000 12.30152 100.00001", "/", "-2"};
    EXPECT_EQ(radky, ocekavano);
}

TEST(SouboryMereni, WritersRefuseRecordsThatWouldNotReadBack)
{
    const Tnastaveni n = Vychozi();
    Tmereni m = Vzorek(n);
    // A space in a target would split it into two fields when read back, so both writers refuse
    // and clear the list.
    m.zaznam[1].cislo_cil = "B 2";
    Radky radky = {"old"};
    EXPECT_FALSE(UlozitMTX(radky, m, n));
    EXPECT_TRUE(radky.empty());
    radky = {"old"};
    EXPECT_FALSE(UlozitASC(radky, m, n));
    EXPECT_TRUE(radky.empty());
    m.zaznam[1].cislo_cil = "B";
    // An infinite distance is refused as well.
    m.zaznam[2].delka = std::numeric_limits<real>::infinity();
    EXPECT_FALSE(UlozitASC(radky, m, n));
    EXPECT_TRUE(radky.empty());

    // empty records are not written; an empty list gives no lines
    Tmereni prazdny(2);
    EXPECT_TRUE(UlozitASC(radky, prazdny, n));
    EXPECT_TRUE(radky.empty());
    EXPECT_TRUE(UlozitMTX(radky, prazdny, n));
    EXPECT_TRUE(radky.empty());
}

TEST(InterniRadky, StandardDeviationsAreWrittenOnlyAsFarAsNeeded)
{
    Tmereni m;
    for (int i = 0; i < 4; ++i) {
        Tzaznam z;
        z.poradi = 1;
        z.cislo_stn = "S";
        z.cislo_cil = "T" + std::to_string(i);
        z.vyska_stn = 1.5L;
        z.vyska_cil = 0;
        z.smer = 0.25L;
        z.zenit = 1.5L;
        z.delka = 10;
        m.PridejZaznam(z);
    }
    // One deviation per record, each in a different field.
    m.zaznam[1].sig_smer = 0.0001L;
    m.zaznam[2].sig_zenit = 0.0002L;
    m.zaznam[3].sig_delka = 0.003L;
    m.PridejPrazdnyZaznam();
    Radky radky;
    m.UlozDoStringList(radky);
    // The trailing empty record is not written.
    ASSERT_EQ(radky.size(), 4u);
    // Deviations are appended only up to the last one given, with 0 filling the earlier ones; a
    // record without any gets no extra fields.
    EXPECT_EQ(radky[0], "1 S 1.5 T0 0 0.25 1.5 10");
    EXPECT_EQ(radky[1], "1 S 1.5 T1 0 0.25 1.5 10 0.0001");
    EXPECT_EQ(radky[2], "1 S 1.5 T2 0 0.25 1.5 10 0 0.0002");
    EXPECT_EQ(radky[3], "1 S 1.5 T3 0 0.25 1.5 10 0 0 0.003");

    Tmereni zpet;
    ASSERT_TRUE(NacistInterni(radky, zpet));
    ASSERT_EQ(zpet.Pocet(), 4);
    // A written 0 or a missing field reads back as -1.
    EXPECT_EQ(zpet.zaznam[0].sig_smer, -1);
    EXPECT_EQ(zpet.zaznam[1].sig_smer, 0.0001L);
    EXPECT_EQ(zpet.zaznam[2].sig_smer, -1);
    EXPECT_EQ(zpet.zaznam[2].sig_zenit, 0.0002L);
    EXPECT_EQ(zpet.zaznam[3].sig_delka, 0.003L);
    EXPECT_EQ(zpet.zaznam[3].sig_zenit, -1);
}

TEST(InterniRadky, RoundTripKeepsFullRecordsAndStations)
{
    const Tmereni m = Vzorek(Vychozi());
    Tmereni s = m;
    s.zaznam[0].smer = 1.5e-14L;  // tiny, but a value the program can hold and write
    Radky radky;
    s.UlozDoStringList(radky);
    Tmereni zpet;
    int radek = 0;
    ASSERT_TRUE(NacistInterni(radky, zpet, radek)) << radek;
    ASSERT_EQ(zpet.Pocet(), 3);
    for (int i = 0; i < 3; ++i) {
        // The tolerance is relative for directions above 1 and an absolute 1e-14 below.
        EXPECT_NEAR(zpet.zaznam[i].smer, s.zaznam[i].smer, 1e-14L * std::max<real>(1, s.zaznam[i].smer));
        EXPECT_NEAR(zpet.zaznam[i].delka, s.zaznam[i].delka, 1e-12L);
        EXPECT_EQ(zpet.zaznam[i].poradi, s.zaznam[i].poradi);
        EXPECT_EQ(zpet.zaznam[i].poloha, s.zaznam[i].poloha);
    }
}

TEST(InterniRadky, RejectedLinesAndDeviationLimits)
{
    Tmereni m;
    int radek = 0;
    // Seven fields are too few.
    EXPECT_FALSE(NacistInterni({"1 S 1.5 T 0 0.25 1.5"}, m, radek));
    EXPECT_EQ(radek, 1);
    // Twelve fields are too many, and the line number points at the second line.
    EXPECT_FALSE(NacistInterni({"1 S 1.5 T 0 0.25 1.5 10", "1 S 1.5 T 0 0.25 1.5 10 1 2 3 4"}, m, radek));
    EXPECT_EQ(radek, 2);
    // A changed instrument height within one station is rejected.
    EXPECT_FALSE(NacistInterni({"1 S 1.5 T 0 0.25 1.5 10", "1 S 1.6 T 0 0.25 1.5 10"}, m, radek));
    EXPECT_EQ(radek, 2);
    EXPECT_FALSE(NacistInterni({"-3 S 1.5 T 0 0.25 1.5 10"}, m, radek));
    EXPECT_FALSE(NacistInterni({"1 S 1.5 T 0 0.25 1.5 10 x"}, m, radek));

    // Deviations at or above their limits do not reject the line; they are read as -1.
    ASSERT_TRUE(NacistInterni({"1 S 1.5 T 0 0.25 1.5 10 0.2 0.15707963267948 100"}, m, radek));
    EXPECT_EQ(m.zaznam[0].sig_smer, -1);                   // 0.2 rad is above 10 gon
    EXPECT_EQ(m.zaznam[0].sig_zenit, 0.15707963267948L);  // just below
    EXPECT_EQ(m.zaznam[0].sig_delka, -1);                  // 100 m is not below 100 m
}

TEST(ExportMereni, MatrixExportHasSixFieldsAndIsNotReadableAsMatrix)
{
    const Tnastaveni n = Vychozi();
    Tmereni m = Vzorek(n);
    m.zaznam[0].sig_smer = 0.0001L;
    Radky radky;
    m.UlozDoStringList(radky);
    // ExportMTX rewrites the internal lines in place, in the units and decimals of the settings.
    ASSERT_TRUE(ExportMTX(radky, n));
    ASSERT_EQ(radky.size(), 3u);
    // Heights are dropped, and a given direction deviation follows as a seventh field.
    EXPECT_EQ(radky[0], "1 S1 A 0.00125 99.50000 123.4567 0.0001");
    EXPECT_EQ(radky[1], "1 S1 B 359.99876 270.03044 0");
    EXPECT_EQ(RozdelitRadek(radky[2]).size(), 6u);
    Tmereni zpet;
    int radek = 0;
    // The matrix reader needs eight fields, so the export does not read back.
    EXPECT_FALSE(NacistMTX(radky, zpet, n, radek));
}

TEST(ExportMereni, MeasurementsExportReadsBackWithoutHeights)
{
    const Tnastaveni n = Vychozi();
    const Tmereni m = Vzorek(n);
    Radky radky;
    m.UlozDoStringList(radky);
    ASSERT_TRUE(ExportASC(radky, n));
    // The same layout as the measurements file but without instrument and target heights, so
    // pointings have four fields.
    const Radky ocekavano = {"1 S1", "-1", "A 123.4567 0.00125 99.50000", "B 0 359.99876 270.03044", "/",
                             "1 S2", "-1", "S1 0.0001 12.30152 100.00001", "/", "-2"};
    EXPECT_EQ(radky, ocekavano);
    Tmereni zpet;
    int radek = 0;
    ASSERT_TRUE(NacistASC(radky, zpet, n, radek));
    ASSERT_EQ(zpet.Pocet(), 3);
    // Heights missing from the export read back as 0.
    EXPECT_EQ(zpet.zaznam[2].vyska_stn, 0);
    EXPECT_EQ(zpet.zaznam[2].vyska_cil, 0);
    EXPECT_NEAR(zpet.zaznam[2].smer, m.zaznam[2].smer, 1e-15L);

    Radky prazdne;
    // An empty list exports to no lines, without even the closing -2.
    EXPECT_TRUE(ExportASC(prazdne, n));
    EXPECT_TRUE(prazdne.empty());
}
