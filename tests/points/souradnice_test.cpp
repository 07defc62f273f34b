/*
 * Exercises single point records and the point list. It covers the emptied state, the geometric
 * helpers, ordering by point number, removing, moving and inserting records, lookups, derived
 * lists, medians per point number, the fixed/free split and pruning to the points of the
 * observations. The anonymous helpers build each list in a known order: Bod creates a full point,
 * Seznam appends the points in turn, and Cisla reads the numbers back. Each test then compares the
 * resulting order as one string vector. Every test builds its own lists, so no state is shared
 * between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "points/Souradnice.h"

namespace {

// Pi in the same real type the geometry functions return, so the 1e-15 tolerances are not mixed
// with double rounding.
constexpr real pi = std::numbers::pi_v<real>;

// Starts from VyprazdnitBod so every other field holds the emptied values (sigmas -1, as the first
// test checks) before the point is marked full; z defaults to 0 for plane points.
Tbod Bod(const std::string& cislo, real x, real y, real z = 0)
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

// Points are appended in initializer order, so list index equals position in the braces.
Tsouradnice Seznam(std::initializer_list<Tbod> body)
{
    Tsouradnice s;
    for (const Tbod& b : body) s.PridejBod(b);
    return s;
}

// Keeps empty numbers of emptied records too, so gaps show up in the compared vectors.
std::vector<std::string> Cisla(const Tsouradnice& s)
{
    std::vector<std::string> v;
    for (const Tbod& b : s.bod) v.push_back(b.cislo);
    return v;
}

} // namespace

TEST(Bod, EmptyStateDiffersFromNewRecordAndKeepsFlags)
{
    // A list created with a count holds zero-initialised records, which differ from what
    // VyprazdnitBod produces below.
    Tsouradnice s(1);
    EXPECT_EQ(s.bod[0].sig_X, 0);
    EXPECT_EQ(s.bod[0].elipsoid.a_delka, 0);

    Tbod b = Bod("1", 1, 2, 3);
    b.kontrola[0] = true;
    b.JeFixni = true;
    VyprazdnitBod(b);
    EXPECT_FALSE(b.JePlny);
    EXPECT_FALSE(b.JeFixni);
    EXPECT_TRUE(b.cislo.empty());
    EXPECT_EQ(b.sig_X, -1);
    EXPECT_EQ(b.sig_Z, -1);
    EXPECT_EQ(b.zkresleni, -1);
    EXPECT_EQ(b.elipsoid.c_delka, -1);
    // The ellipsoid angle resets to 0 while its lengths reset to -1.
    EXPECT_EQ(b.elipsoid.c_zenit, 0);
    EXPECT_EQ(b.elipsa.b_delka, -1);
    EXPECT_TRUE(b.kontrola[0]);  // the checks own these flags
    EXPECT_TRUE(BodMaChybu(b));
}

// XY comparison ignores Z (the points differ by 1 there); either comparison is false once one
// point is not full.
TEST(Bod, SamePositionNeedsTwoFullPoints)
{
    Tbod a = Bod("1", 10, 20, 30), b = Bod("2", 10, 20, 31);
    EXPECT_TRUE(StejnaPolohaXY(a, b));
    EXPECT_FALSE(StejnaPolohaXYZ(a, b));
    b.Z = 30;
    EXPECT_TRUE(StejnaPolohaXYZ(a, b));
    b.JePlny = false;
    EXPECT_FALSE(StejnaPolohaXY(a, b));
}

TEST(Geometrie, DistancesBearingsAndZenithOfAKnownFigure)
{
    const Tbod A = Bod("A", 100, 200, 10);
    const Tbod B = Bod("B", 103, 204, 22);  // 3-4-5 horizontally, 5-12-13 in the vertical
    EXPECT_NEAR(VodorovnaDelka(A, B), 5, 1e-15);
    EXPECT_NEAR(SikmaDelka(A, B), 13, 1e-15);
    // The factor 0.5 scales only the height difference: 12 becomes 6, so the slope length is
    // sqrt(5*5+6*6) = sqrt(61) and the zenith acos(6/sqrt(61)).
    EXPECT_NEAR(SikmaDelkaMeritko(A, B, 0.5L), std::sqrt(25.0L + 36.0L), 1e-15);
    EXPECT_NEAR(ZenitBodu(A, B), std::acos(12.0L / 13.0L), 1e-15);
    EXPECT_NEAR(ZenitBoduMeritko(A, B, 0.5L), std::acos(6.0L / std::sqrt(61.0L)), 1e-15);
    // Bearing is atan2(dy, dx) = atan2(4, 3), measured from +X towards +Y.
    EXPECT_NEAR(SmernikBodu(A, B), std::atan2(4.0L, 3.0L), 1e-15);

    // bearing from +X towards +Y, always in [0, 2pi)
    const Tbod O = Bod("O", 0, 0);
    EXPECT_NEAR(SmernikBodu(O, Bod("", 0, 1)), pi / 2, 1e-15);
    EXPECT_NEAR(SmernikBodu(O, Bod("", -1, 0)), pi, 1e-15);
    EXPECT_NEAR(SmernikBodu(O, Bod("", 0, -1)), 3 * pi / 2, 1e-15);
    // A tiny negative dy lands just below 2pi; at -1e-30 the check only asks that the result stays
    // below 2pi whatever rounding does.
    EXPECT_NEAR(SmernikXY(0, 0, 1, -1e-18L), 2 * pi - 1e-18L, 1e-15);
    EXPECT_LT(SmernikXY(0, 0, 1, -1e-30L), 2 * pi);

    // coincident points: no NaN
    EXPECT_EQ(ZenitBodu(A, A), 0);
    EXPECT_EQ(ZenitBoduMeritko(A, A, 1), 0);
    EXPECT_EQ(SmernikBodu(A, A), 0);
    // straight up and down
    EXPECT_NEAR(ZenitBodu(O, Bod("", 0, 0, 5)), 0, 1e-15);
    // Straight down gives a zenith of pi.
    EXPECT_NEAR(ZenitBodu(O, Bod("", 0, 0, -5)), pi, 1e-15);
}

TEST(Souradnice, PointNumberOrder)
{
    // The expected orders fit shorter numbers first and equal lengths compared by character: "10"
    // precedes "1A" because '0' precedes 'A', and "B1" precedes "101" by length.
    Tsouradnice s = Seznam({Bod("100", 0, 0), Bod("1A", 0, 0), Bod("10", 0, 0), Bod("2", 0, 0)});
    s.Sort(1);
    EXPECT_EQ(Cisla(s), (std::vector<std::string>{"2", "10", "1A", "100"}));
    EXPECT_TRUE(CisloBoduPred("9", "10"));
    EXPECT_TRUE(CisloBoduPred("10", "A1"));
    EXPECT_TRUE(CisloBoduPred("A1", "B1"));
    EXPECT_TRUE(CisloBoduPred("B1", "101"));
    EXPECT_FALSE(CisloBoduPred("B", "A"));
}

TEST(Souradnice, SortIsStableAndMaxReturnsLast)
{
    Tsouradnice s = Seznam({Bod("a", 2, 0), Bod("b", 1, 0), Bod("c", 2, 0), Bod("d", 1, 0)});
    // Key 2 sorts by X and keeps the input order of ties: b before d, a before c.
    s.Sort(2);
    EXPECT_EQ(Cisla(s), (std::vector<std::string>{"b", "d", "a", "c"}));
    s.Sort(99);  // unknown key keeps the order
    EXPECT_EQ(Cisla(s), (std::vector<std::string>{"b", "d", "a", "c"}));
    EXPECT_EQ(s.Max(3).cislo, "c");  // all Y equal: the order stays, the last wins
}

TEST(Souradnice, RemovingAndMovingRecords)
{
    Tsouradnice s = Seznam({Bod("1", 0, 0), Bod("2", 0, 0), Bod("3", 0, 0), Bod("4", 0, 0), Bod("5", 0, 0)});
    // Empties indices 1, 3 and 4; index 7 lies past the end of the five records.
    s.VyprazdniZaznamDlePoradi(1);
    s.VyprazdniZaznamDlePoradi(3);
    s.VyprazdniZaznamDlePoradi(4);
    s.VyprazdniZaznamDlePoradi(7);  // ignored
    // Only the trailing empties at 3 and 4 go, leaving "1", "", "3"; the second call finds nothing
    // to trim.
    EXPECT_TRUE(s.SmazPrazdneZaznamyNaKonci());
    EXPECT_EQ(s.bod.size(), 3u);
    EXPECT_FALSE(s.SmazPrazdneZaznamyNaKonci());

    int poradi = 0;
    s.PosunZaznam(poradi, true);  // nothing above index 0
    EXPECT_EQ(poradi, 0);
    s.PosunZaznam(poradi, false);  // the neighbour is empty
    EXPECT_EQ(poradi, 0);
    poradi = 2;
    s.PosunZaznam(poradi, true);  // empty neighbour again
    EXPECT_EQ(poradi, 2);
    s.PridejBod(Bod("6", 0, 0));
    // The list is now "1", "", "3", "6", so index 2 swaps with the full record below and poradi
    // follows it to 3.
    s.PosunZaznam(poradi, false);
    EXPECT_EQ(poradi, 3);
    EXPECT_EQ(Cisla(s), (std::vector<std::string>{"1", "", "6", "3"}));

    // The expected values differ for full and empty records: the empty one at index 1 gets 0.
    s.SeraditPoradi();
    EXPECT_EQ(s.bod[2].poradi, 2);
    EXPECT_EQ(s.bod[1].poradi, 0);
    s.SmazPrazdneZaznamy();
    EXPECT_EQ(Cisla(s), (std::vector<std::string>{"1", "6", "3"}));
}

// The index must name an existing record: 0 on an empty list and 3 on a three-record list both
// leave the list unchanged, so this never appends.
TEST(Souradnice, InsertingAtAnIndex)
{
    Tsouradnice s;
    s.VlozitBodNaPoradi(Bod("x", 0, 0), 0);
    EXPECT_TRUE(s.bod.empty());
    s = Seznam({Bod("1", 0, 0), Bod("2", 0, 0)});
    s.VlozitBodNaPoradi(Bod("x", 0, 0), 1);
    EXPECT_EQ(Cisla(s), (std::vector<std::string>{"1", "x", "2"}));
    s.VlozitBodNaPoradi(Bod("y", 0, 0), 3);  // outside
    EXPECT_EQ(s.bod.size(), 3u);
}

TEST(Souradnice, QueriesReturnFirstMatch)
{
    Tsouradnice s = Seznam({Bod("5", 1, 0), Bod("7", 2, 0), Bod("5", 3, 0)});
    s.bod[1].JePlny = false;
    // The duplicate "5" at index 2 is not reached; a missing number returns an emptied point.
    EXPECT_EQ(s.BodSCislem("5").X, 1);
    EXPECT_FALSE(s.BodSCislem("9").JePlny);
    EXPECT_EQ(s.BodSCislem("9").sig_X, -1);
    EXPECT_TRUE(s.ExitujeBod("7"));  // empty records count
    int i = 5, j = 5;
    EXPECT_FALSE(s.PoradiBodu("9", i));
    EXPECT_EQ(i, -1);
    // Both indices are written even on failure, with -1 for the missing number.
    EXPECT_TRUE(s.PoradiDvojiceBodu("5", "7", i, j));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);
    EXPECT_FALSE(s.PoradiDvojiceBodu("7", "8", i, j));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, -1);

    // The index also maps the duplicate "5" to its first position, 0.
    TindexBodu index(s);
    EXPECT_EQ(index.Poradi("5"), 0);
    EXPECT_EQ(index.Poradi("7"), 1);
    EXPECT_EQ(index.Poradi("8"), -1);

    EXPECT_EQ(s.PocetPlnychBodu(), 2);
    // The empty record counts as non-fixed because its JeFixni is false.
    EXPECT_EQ(s.PocetNefixnichBodu(), 3);
}

TEST(Souradnice, ScanOfASortedList)
{
    Tsouradnice s = Seznam({Bod("A", 0, 0), Bod("C", 0, 0), Bod("E", 0, 0)});
    int pocatek = 0;
    // On the sorted A, C, E: "C" is found at 1 with result 2, the missing "D" stops at E's index 2
    // with 3, and "F" past the end gives 1 with pocatek at the size 3.
    EXPECT_EQ(s.PoradiBoduSCislem("C", pocatek, 2), 2);
    EXPECT_EQ(pocatek, 1);
    pocatek = 0;
    EXPECT_EQ(s.PoradiBoduSCislem("D", pocatek, 2), 3);
    EXPECT_EQ(pocatek, 2);
    pocatek = 0;
    EXPECT_EQ(s.PoradiBoduSCislem("F", pocatek, 2), 1);
    EXPECT_EQ(pocatek, 3);
    pocatek = 2;
    EXPECT_EQ(s.PoradiBoduSCislem("F", pocatek, 1), 1);
    EXPECT_EQ(pocatek, 0);
}

TEST(Souradnice, DerivedLists)
{
    Tbod a = Bod("1", 10, 20, 30);
    a.sig_X = 0.001L;
    a.elipsoid = {1, 0.1L, 0.2L, 2, 0.3L, 0.4L, 3, 0.5L, 0.6L};
    Tsouradnice vyr = Seznam({a, Bod("2", 1, 1, 1)});
    Tsouradnice t;
    // Only one of the two points comes out, with lengths doubled (sig_X 0.001 to 0.002, c_delka 3
    // to 6) while the angle c_smernik stays 0.5.
    t.KopirujVyrovnaneProZobrazeni(vyr, 2, 1);
    ASSERT_EQ(t.bod.size(), 1u);
    EXPECT_EQ(t.bod[0].sig_X, 0.002L);
    EXPECT_EQ(t.bod[0].elipsoid.c_delka, 6);
    EXPECT_EQ(t.bod[0].elipsoid.c_smernik, 0.5L);

    Tsouradnice pribl = Seznam({Bod("1", 9.5L, 20.25L, 31), Bod("2", 0, 0, 0)});
    // Each coordinate is adjusted minus approximate: 10 - 9.5 = 0.5, 20 - 20.25 = -0.25, 30 - 31 =
    // -1.
    t.Prirustky(vyr, pribl, 2);
    EXPECT_EQ(t.bod[0].X, 0.5L);
    EXPECT_EQ(t.bod[0].Y, -0.25L);
    EXPECT_EQ(t.bod[0].Z, -1);

    // Three records per point: record 1 carries the second axis, length 2 times 10 = 20 with its
    // angle 0.3 in Y, and the records of point "2" start at index 3.
    t.UlozeniElipsoiduDoSouradnice(vyr, 10, 2);
    ASSERT_EQ(t.bod.size(), 6u);
    EXPECT_EQ(t.bod[1].X, 20);
    EXPECT_EQ(t.bod[1].Y, 0.3L);
    EXPECT_EQ(t.bod[1].poradi, 0);
    EXPECT_EQ(t.bod[3].poradi, 3);
    EXPECT_EQ(t.bod[3].cislo, "2");
}

TEST(Souradnice, MediansPerNumberAreLowerMediansOfEachQuantity)
{
    Tsouradnice s = Seznam({Bod("A", 10, 200.00L, 5), Bod("B", 1, 1, 1), Bod("A", 12, 199.98L, 4),
                            Bod("A", 11, 200.02L, 6), Bod("A", 13, 199.99L, 3)});
    s.bod[0].sig_X = 4;
    s.bod[2].sig_X = 1;
    s.bod[3].sig_X = 3;
    s.bod[4].sig_X = 2;
    // Records are grouped by number in order of first appearance, and each quantity takes its own
    // lower median, so the result for "A" mixes records: X from the fourth, Y from the fifth, Z
    // from the third, sig_X 2 from 4, 1, 3, 2.
    s.Medians();
    ASSERT_EQ(s.bod.size(), 2u);
    EXPECT_EQ(s.bod[0].cislo, "A");
    EXPECT_EQ(s.bod[0].X, 11);         // lower median of 10 11 12 13
    EXPECT_EQ(s.bod[0].Y, 199.99L);    // of 199.98 199.99 200.00 200.02
    EXPECT_EQ(s.bod[0].Z, 4);          // of 3 4 5 6
    EXPECT_EQ(s.bod[0].sig_X, 2);
    EXPECT_EQ(s.bod[1].cislo, "B");
    EXPECT_EQ(s.bod[1].X, 1);

    Tsouradnice dve = Seznam({Bod("P", 100.00L, 200.00L), Bod("P", 100.02L, 199.98L)});
    // With two records the lower median is the smaller value of each quantity, again taken from
    // different records.
    dve.Medians();
    ASSERT_EQ(dve.bod.size(), 1u);
    EXPECT_EQ(dve.bod[0].X, 100.00L);
    EXPECT_EQ(dve.bod[0].Y, 199.98L);
}

TEST(Souradnice, SplitIntoFixedAndFree)
{
    Tsouradnice z = Seznam({Bod("1", 0, 0), Bod("2", 0, 0), Bod("3", 0, 0)});
    z.bod[0].JeFixni = true;
    z.bod[2].JeFixni = true;
    Tsouradnice f, n;
    // Only numbers in the list are split, and the outputs follow the order of z, not of the list;
    // the second call shows that both outputs are rebuilt rather than appended to.
    RozdelitFixni(f, n, z, {"3", "2", "1"});
    EXPECT_EQ(Cisla(f), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Cisla(n), (std::vector<std::string>{"2"}));
    RozdelitFixni(f, n, z, {"2"});
    EXPECT_TRUE(f.bod.empty());
    EXPECT_EQ(n.bod.size(), 1u);
}

#include "observations/Mereni.h"
#include "observations/VektorMereni.h"

TEST(Souradnice, PointsOfTheObservations)
{
    Tsouradnice s;
    for (const char* c : {"9", "10", "5", "7", "10"}) s.PridejBod(Bod(c, 0, 0));
    s.bod[1].X = 1;  // the first "10" is the one taken
    TvektorMereni v;
    auto velicina = [](const char* stn, const char* cil) {
        TmerenaVelicina q;
        q.cislo_stn = stn;
        q.cislo_cil = cil;
        q.jePlny = true;
        return q;
    };
    v.PridejZaznam(velicina("10", "9"));
    v.PridejZaznam(velicina("9", "99"));  // 99 is not a point
    v.PridejZaznam(velicina("10", "7"));
    v.PridejPrazdnyZaznam();
    Tsouradnice d = s;
    // Keeps only stations and targets of full observations, sorted by number; "99" and the empty
    // record add nothing, and the duplicate "10" collapses to its first record.
    d.DoVyrovnani(v);
    EXPECT_EQ(Cisla(d), (std::vector<std::string>{"7", "9", "10"}));
    EXPECT_EQ(d.bod[2].X, 1);

    Tmereni m;
    Tzaznam z;
    z.poradi = 1;
    z.cislo_stn = "5";
    z.cislo_cil = "7";
    m.PridejZaznam(z);
    // Removes the points not used in m while keeping list order; true reports that something was
    // removed, so the repeat call returns false.
    EXPECT_TRUE(s.OdstranitNeobsazeneVMereni(m));
    EXPECT_EQ(Cisla(s), (std::vector<std::string>{"5", "7"}));
    EXPECT_FALSE(s.OdstranitNeobsazeneVMereni(m));
}
