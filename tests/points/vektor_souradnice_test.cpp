/*
 * Tests the coordinate vector that flattens a point list into one record per coordinate. It covers
 * the record layout, the mapping of residuals back to points and the removal of outliers.
 * NactiSouradnice writes all X records, then all Y, then all Z (types 1, 2, 3) of the full points
 * only. PrevedNaSouradnice and SmazOdlehleHodnoty then work on that layout.
 */
#include <gtest/gtest.h>

#include "points/VektorSouradnice.h"

namespace {
// Same construction as the helper of the point-list tests, but Z must be given.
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

TEST(VektorSouradnice, LoadsXThenYThenZOfFullPoints)
{
    Tsouradnice s;
    s.PridejBod(Bod("1", 10, 20, 30));
    s.PridejPrazdnyBod();
    s.PridejBod(Bod("2", 11, 21, 31));
    s.bod[2].sig_Y = 0.005L;
    TvektorSouradnice v;
    v.NactiSouradnice(s, true);
    // Two full points give six records; the empty point in the middle contributes none.
    ASSERT_EQ(v.zaznam.size(), 6u);
    const int typy[] = {1, 1, 2, 2, 3, 3};
    const char* cisla[] = {"1", "2", "1", "2", "1", "2"};
    const real hodnoty[] = {10, 11, 20, 21, 30, 31};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(v.zaznam[k].typ, typy[k]);
        EXPECT_EQ(v.zaznam[k].cislo, cisla[k]);
        EXPECT_EQ(v.zaznam[k].hodnota, hodnoty[k]);
        EXPECT_TRUE(v.zaznam[k].typSoustavy);
        EXPECT_EQ(v.zaznam[k].vaha, -1);
    }
    // Record 3 is the Y of point "2", so its deviation comes from that point's sig_Y.
    EXPECT_EQ(v.zaznam[3].odchylka, 0.005L);
    EXPECT_EQ(v.PocetY(), 2);
}

TEST(VektorSouradnice, ResidualsBackToPointsLeaveMissingCoordinatesZero)
{
    Tsouradnice s;
    s.PridejBod(Bod("1", 10, 20, 30));
    s.PridejBod(Bod("2", 11, 21, 31));
    s.PridejBod(Bod("3", 12, 22, 32));
    TvektorSouradnice v;
    v.NactiSouradnice(s, false);
    // Each copy keeps only one type, X then Y, and appending builds X1 X2 X3 Y1 Y2 Y3 before two
    // records are cut.
    v.KopirujVelicinu(TvektorSouradnice(v), 1);
    TvektorSouradnice y;
    y.NactiSouradnice(s, false);
    y.KopirujVelicinu(TvektorSouradnice(y), 2);
    v.zaznam.insert(v.zaznam.end(), y.zaznam.begin(), y.zaznam.end());
    for (auto& q : v.zaznam) q.oprava = q.typ == 1 ? 0.001L : -0.002L;
    v.zaznam.erase(v.zaznam.begin() + 2);  // no X of point 3
    v.zaznam.pop_back();                   // no Y of point 3

    Tsouradnice o;
    // Point "3", left with no records, is absent from the output, and point "2" gets no Z because
    // no Z records exist.
    v.PrevedNaSouradnice(o, s, 6);
    ASSERT_EQ(o.bod.size(), 2u);
    EXPECT_EQ(o.bod[1].cislo, "2");
    EXPECT_EQ(o.bod[1].X, 0.001L);
    EXPECT_EQ(o.bod[1].Y, -0.002L);
    EXPECT_EQ(o.bod[1].Z, 0);
}

TEST(VektorSouradnice, OutliersAreRemovedInOrderAndEmptyRecordsIgnored)
{
    Tsouradnice s;
    for (int i = 1; i <= 4; ++i) s.PridejBod(Bod(std::to_string(i), i, i, i));
    TvektorSouradnice v;
    // Four points give twelve records: X at 0-3, Y at 4-7, Z at 8-11; indices 1 and 6 are the X of
    // "2" and the Y of "3".
    v.NactiSouradnice(s, false);
    v.zaznam[1].jeOdlehly = true;
    v.zaznam[6].jeOdlehly = true;
    EXPECT_EQ(v.PocetOdlehlychX(), 1);
    EXPECT_EQ(v.PocetOdlehlychZ(), 0);
    v.SmazOdlehleHodnoty();
    ASSERT_EQ(v.zaznam.size(), 10u);
    EXPECT_EQ(v.zaznam[0].cislo, "1");
    EXPECT_EQ(v.zaznam[1].cislo, "3");
    EXPECT_EQ(v.zaznam[4].cislo, "2");
    EXPECT_EQ(v.zaznam[5].cislo, "4");  // Y of 3 was dropped
    EXPECT_FALSE(v.ExistujeOdlehlyZaznam());

    v.PridejPrazdnyZaznam();
    v.zaznam.back().jeOdlehly = true;  // a flag left on an empty record
    // Outlier flags on empty records are not counted.
    EXPECT_FALSE(v.ExistujeOdlehlyZaznam());
    EXPECT_EQ(HodnotaVeliciny(v.zaznam.back(), 13), -1);
    EXPECT_EQ(HodnotaVeliciny(v.zaznam.back(), 11), 1);
    EXPECT_EQ(HodnotaVeliciny(v.zaznam.back(), 22), 0);
}
