#include <gtest/gtest.h>

#include "points/MaticeMereni.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace {
Tbod Bod(real x, real y, real z = 0)
{
    Tbod b;
    VyprazdnitBod(b);
    b.cislo = "P";
    b.X = x;
    b.Y = y;
    b.Z = z;
    b.JePlny = true;
    return b;
}

Tzaznam Zaznam(int poradi, int iStn, int iCil, real posun, const std::string& cil = "C")
{
    Tzaznam z;
    z.poradi = poradi;
    z.iStn = iStn;
    z.iCil = iCil;
    z.posun = posun;
    z.cislo_cil = cil;
    z.smer = posun * 10;
    return z;
}
} // namespace

TEST(MaticeSouradnice, LowerMediansOfTheDeterminations)
{
    struct Pripad {
        std::vector<real> hodnoty;
        real median;
    };
    const Pripad pripady[] = {
        {{10, 12, 11}, 11},
        {{10, 12, 11, 13}, 11},  // lower median of four
        {{10, 12, 11, 9}, 10},
        {{5}, 5},
        {{7, 7, 3}, 7},
    };
    for (const Pripad& p : pripady) {
        TmaticeSouradnice m(1);
        for (real x : p.hodnoty) m.VlozitBod(Bod(x, 0), 0);
        Tbod b;
        ASSERT_TRUE(m.VratBodMedian(b, 0));
        EXPECT_EQ(b.X, p.median);
    }

    // the coordinates are taken independently
    TmaticeSouradnice m(1);
    Tbod prvni = Bod(100.02L, 199.98L);
    prvni.sig_X = 0.5L;
    m.VlozitBod(prvni, 0);
    m.VlozitBod(Bod(100.00L, 200.00L), 0);
    Tbod b;
    ASSERT_TRUE(m.VratBodMedian(b, 0));
    EXPECT_EQ(b.X, 100.00L);
    EXPECT_EQ(b.Y, 199.98L);
    EXPECT_EQ(b.sig_X, 0.5L);  // the rest is the first determination
}

TEST(MaticeSouradnice, KnownPointsAndTheResultList)
{
    TmaticeSouradnice m(5);
    m.cislaBodu = {"A", "B", "C", "D", "E"};
    Tsouradnice s;
    Tbod b = Bod(1, 2, 3);
    b.cislo = "B";
    s.PridejBod(b);
    b.cislo = "X";  // not a point of the computation
    s.PridejBod(b);
    b.cislo = "D";
    b.JePlny = false;  // an empty record is no determination
    s.PridejBod(b);
    m.PridejSouradnice(s);
    m.VlozitBod(Bod(7, 8, 9), 4);
    m.VlozitBod(Bod(5, 6, 7), 0);

    Tbod v;
    EXPECT_TRUE(m.VratBodMedian(v, 1));
    EXPECT_FALSE(m.VratBodMedian(v, 3));
    EXPECT_FALSE(m.VratBodMedian(v, 7));

    Tsouradnice vysledek;
    m.Median2Souradnice(vysledek);
    ASSERT_EQ(vysledek.bod.size(), 5u);
    EXPECT_EQ(vysledek.PocetPlnychBodu(), 3);
    EXPECT_FALSE(vysledek.bod[2].JePlny);
    EXPECT_EQ(vysledek.bod[2].sig_X, 0);  // all-zero
    EXPECT_EQ(vysledek.bod[4].Z, 9);
    EXPECT_THROW(m.VlozitBod(Bod(1, 1), 5), std::out_of_range);
}

TEST(MaticeMereni, OrientationShiftMedianPerSetup)
{
    TmaticeMereni m(3, 2);
    Tzaznam z;
    EXPECT_FALSE(m.VratZaznamMedian(z, 0));
    m.VlozZaznam(Zaznam(1, 0, 1, 0.30L, "first"));
    m.VlozZaznam(Zaznam(1, 0, 2, 0.10L, "second"));
    ASSERT_TRUE(m.VratZaznamMedian(z, 0));
    EXPECT_EQ(z.posun, 0.10L);
    EXPECT_EQ(z.cislo_cil, "first");  // station, target and direction of the first record
    EXPECT_EQ(z.smer, 3.0L);
    m.VlozZaznam(Zaznam(1, 0, 2, 0.20L));
    m.VratZaznamMedian(z, 0);
    EXPECT_EQ(z.posun, 0.20L);
    EXPECT_EQ(m.orientacniPosun[0], (Tvector{0.10L, 0.20L, 0.30L}));
    EXPECT_FALSE(m.VratZaznamMedian(z, 1));
    EXPECT_FALSE(m.VratZaznamMedian(z, 2));

    EXPECT_EQ(m.matice[0][2].size(), 2u);
    EXPECT_EQ(m.matice[0][1].size(), 1u);
    EXPECT_TRUE(m.matice[2][0].empty());
    EXPECT_THROW(m.VlozZaznam(Zaznam(3, 0, 1, 0)), std::out_of_range);
    EXPECT_THROW(m.PridejZaznam(Zaznam(1, 0, 3, 0)), std::out_of_range);

    Tmereni seznam;
    seznam.PridejZaznam(Zaznam(2, 2, 1, 0));
    seznam.PridejZaznam(Zaznam(2, 2, 1, 0));
    m.PridejMereni(seznam);
    EXPECT_EQ(m.matice[2][1].size(), 2u);
    EXPECT_FALSE(m.VratZaznamMedian(z, 1));  // filing without VlozZaznam sets no median
}

TEST(MaticeMereni, SortedInsertionPutsEqualsFirst)
{
    Tvector v{1, 2, 2, 3};
    VlozitSerazene(v, 2);
    EXPECT_EQ(v, (Tvector{1, 2, 2, 2, 3}));
    VlozitSerazene(v, 0);
    VlozitSerazene(v, 4);
    EXPECT_EQ(v.front(), 0);
    EXPECT_EQ(v.back(), 4);
    EXPECT_EQ(DolniMedian(Tvector{4, 5}), 4);
}

// The searches of the approximation walk the lists there are in index order, whatever order
// they were filed in.
TEST(MaticeMereni, ListsOfARowAndOfAColumnInIndexOrder)
{
    TmaticeMereni m(5, 1);
    for (auto [i, j] : {std::pair{3, 4}, {3, 0}, {1, 4}, {3, 2}, {3, 0}, {4, 4}, {0, 4}})
        m.PridejZaznam(Zaznam(1, i, j, 0));
    EXPECT_EQ(m.matice.Sloupce(3), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(m.matice.RadkyVeSloupci(4), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(m.matice.RadkyVeSloupci(0), (std::vector<int>{3}));
    EXPECT_TRUE(m.matice.Sloupce(2).empty());
    EXPECT_EQ(m.matice[3][0].size(), 2u);  // a repeated pair is one list
    EXPECT_THROW(m.matice.Sloupce(5), std::out_of_range);
    EXPECT_THROW(m.matice.RadkyVeSloupci(-1), std::out_of_range);
}
