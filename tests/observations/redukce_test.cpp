// Face differences and face means, set means and mirroring, checked against values worked out
// by hand in gon.
#include <gtest/gtest.h>

#include "foundation/Funkce.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"

#include <string>

namespace {

real Gon(real g) { return g * GON_NA_RADIANY; }
real NaGony(real r) { return r * RADIAN_NA_GONY; }
// Difference of two directions in gon, taken the short way round (400 gon and 0 gon agree).
real RozdilSmeru(real smer, real ocekavanoGon) { return NaGony(NormalizovatUhelSymetricky(smer - Gon(ocekavanoGon))); }

constexpr real TOL_GON = 1e-12L;  // gon
constexpr real TOL_M = 1e-12L;

Tzaznam Z(int poradi, const std::string& cil, real smerGon, real zenitGon, real delka, real vyskaCil = 1.5L)
{
    Tzaznam z;
    z.poradi = poradi;
    z.cislo_stn = "S" + std::to_string(poradi);
    z.cislo_cil = cil;
    z.vyska_stn = 1.6L;
    z.vyska_cil = vyskaCil;
    z.smer = Gon(smerGon);
    z.zenit = Gon(zenitGon);
    z.delka = delka;
    z.poloha = z.zenit <= PI;
    return z;
}

// One classic set of A and B with a collimation error of 2 mgon and an index error of 3 mgon.
Tmereni JednaSkupina()
{
    Tmereni m;
    m.PridejZaznam(Z(1, "A", 10.0000L, 99.9970L, 100.004L));
    m.PridejZaznam(Z(1, "B", 60.0000L, 90.0030L, 200.000L));
    m.PridejZaznam(Z(1, "B", 260.0040L, 310.0030L, 200.002L));
    m.PridejZaznam(Z(1, "A", 210.0040L, 300.0090L, 100.000L));
    m.PridejZaznam(Z(1, "X", 5.0L, 100.0L, 0));  // outside the sets
    m.IdenfikujSkupiny();
    return m;
}

}  // namespace

TEST(Redukce, FaceDifferencesAndMeansOfOneSet)
{
    Tmereni m = JednaSkupina();
    ASSERT_EQ(m.NejvetsiSkupina(), 1);

    Tmereni rozdily, prumery;
    m.ZpracujSkupinyPoloha(rozdily, 1);
    m.ZpracujSkupinyPoloha(prumery, 2);
    ASSERT_EQ(rozdily.Pocet(), 2);
    ASSERT_EQ(prumery.Pocet(), 2);

    // A: II - I = 100.000 - 100.004; 210.0040 - 200 - 10 = 0.0040 gon; 400 - 99.997 - 300.009 = -0.006 gon
    EXPECT_NEAR(rozdily.zaznam[0].delka, -0.004L, TOL_M);
    EXPECT_NEAR(NaGony(rozdily.zaznam[0].smer), 0.0040L, TOL_GON);
    EXPECT_NEAR(NaGony(rozdily.zaznam[0].zenit), -0.0060L, TOL_GON);
    // means: 100.002 m, (10 + 10.004) / 2 = 10.002 gon, 99.997 - 0.003 = 99.994 gon
    EXPECT_NEAR(prumery.zaznam[0].delka, 100.002L, TOL_M);
    EXPECT_NEAR(NaGony(prumery.zaznam[0].smer), 10.0020L, TOL_GON);
    EXPECT_NEAR(NaGony(prumery.zaznam[0].zenit), 99.9940L, TOL_GON);
    // B: 200.001 m, 60.002 gon, 90.003 + (400 - 90.003 - 310.003) / 2 = 90.000 gon
    EXPECT_NEAR(prumery.zaznam[1].delka, 200.001L, TOL_M);
    EXPECT_NEAR(NaGony(prumery.zaznam[1].smer), 60.0020L, TOL_GON);
    EXPECT_NEAR(NaGony(prumery.zaznam[1].zenit), 90.0000L, TOL_GON);

    // the derived record is a copy of the first-half record
    EXPECT_EQ(prumery.zaznam[1].cislo_cil, "B");
    EXPECT_TRUE(prumery.zaznam[1].poloha);
    EXPECT_EQ(prumery.zaznam[1].skupina, 1);
    // the face values are written into both raw records of each pair
    EXPECT_NEAR(m.zaznam[3].zapracovaniPoloha[3], 100.002L, TOL_M);
    EXPECT_EQ(m.zaznam[0].zapracovaniPoloha, m.zaznam[3].zapracovaniPoloha);
}

TEST(Redukce, FaceListsAreCurrentWithoutAnyCheckRun)
{
    Tmereni m = JednaSkupina();
    Tmereni prumery;
    m.ZpracujSkupinyPoloha(prumery, 2);
    m.zaznam[0].smer = Gon(11.0000L);  // edited after the first reduction
    m.ZpracujSkupinyPoloha(prumery, 2);
    EXPECT_NEAR(NaGony(prumery.zaznam[0].smer), 10.5020L, TOL_GON);
}

TEST(Redukce, ReversedFaceOrderStillGivesIIMinusI)
{
    Tmereni m;
    m.PridejZaznam(Z(1, "A", 210.0040L, 300.0090L, 100.000L));
    m.PridejZaznam(Z(1, "B", 260.0040L, 310.0030L, 200.002L));
    m.PridejZaznam(Z(1, "B", 60.0000L, 90.0030L, 200.000L));
    m.PridejZaznam(Z(1, "A", 10.0000L, 99.9970L, 100.004L));
    m.IdenfikujSkupiny();
    Tmereni rozdily, prumery;
    m.ZpracujSkupinyPoloha(rozdily, 1);
    m.ZpracujSkupinyPoloha(prumery, 2);
    ASSERT_EQ(rozdily.Pocet(), 2);
    EXPECT_FALSE(rozdily.zaznam[0].poloha);  // copy of the face-II record
    EXPECT_NEAR(rozdily.zaznam[0].delka, -0.004L, TOL_M);
    EXPECT_NEAR(NaGony(rozdily.zaznam[0].smer), 0.0040L, TOL_GON);
    EXPECT_NEAR(NaGony(prumery.zaznam[0].smer), 10.0020L, TOL_GON);
    EXPECT_NEAR(NaGony(prumery.zaznam[0].zenit), 99.9940L, TOL_GON);
}

TEST(Redukce, DistanceInOneFaceOnlyIsTheMeanNotItsHalf)
{
    Tmereni m;
    m.PridejZaznam(Z(1, "A", 10.0L, 100.0L, 150.000L));
    m.PridejZaznam(Z(1, "B", 60.0L, 100.0L, 0));
    m.PridejZaznam(Z(1, "B", 260.0L, 300.0L, 80.000L));
    m.PridejZaznam(Z(1, "A", 210.0L, 300.0L, 0));
    m.IdenfikujSkupiny();
    Tmereni prumery, rozdily;
    m.ZpracujSkupinyPoloha(prumery, 2);
    m.ZpracujSkupinyPoloha(rozdily, 1);
    EXPECT_NEAR(prumery.zaznam[0].delka, 150.000L, TOL_M);  // face I only
    EXPECT_NEAR(prumery.zaznam[1].delka, 80.000L, TOL_M);   // face II only
    // the difference still shows that one face lacks its distance
    EXPECT_NEAR(rozdily.zaznam[0].delka, -150.000L, TOL_M);
}

TEST(Redukce, FaceMeanAcrossZeroGon)
{
    Tmereni m;
    m.PridejZaznam(Z(1, "A", 399.9990L, 100.0L, 10));
    m.PridejZaznam(Z(1, "B", 0.0010L, 100.0L, 10));
    m.PridejZaznam(Z(1, "B", 200.0030L, 300.0L, 10));
    m.PridejZaznam(Z(1, "A", 200.0010L, 300.0L, 10));
    m.IdenfikujSkupiny();
    Tmereni prumery;
    m.ZpracujSkupinyPoloha(prumery, 2);
    EXPECT_NEAR(RozdilSmeru(prumery.zaznam[0].smer, 0.0000L), 0, TOL_GON);  // (399.999 + 400.001) / 2 wrapped
    EXPECT_GE(prumery.zaznam[0].smer, 0);
    EXPECT_LT(prumery.zaznam[0].smer, DVE_PI);
    EXPECT_NEAR(NaGony(prumery.zaznam[1].smer), 0.0020L, TOL_GON);
}

TEST(Redukce, SetMeansWrapAroundZeroAndCountTheValues)
{
    Tmereni m;
    m.PridejZaznam(Z(1, "A", 399.9990L, 100.0010L, 50.000L));
    m.PridejZaznam(Z(1, "B", 100.0000L, 99.0000L, 0));
    m.PridejZaznam(Z(1, "A", 0.0010L, 100.0030L, 50.002L));
    m.PridejZaznam(Z(1, "B", 100.0020L, 99.0010L, 70.000L));
    m.zaznam[0].skupina = m.zaznam[1].skupina = 1;
    m.zaznam[2].skupina = m.zaznam[3].skupina = 2;
    m.PridejZaznam(Z(2, "C", 50.0L, 100.0L, 10));
    m.zaznam[4].skupina = 1;
    m.PrumerSkupin();
    ASSERT_EQ(m.Pocet(), 3);
    EXPECT_EQ(m.zaznam[0].cislo_cil, "A");
    EXPECT_EQ(m.zaznam[0].skupina, 1);
    EXPECT_EQ(m.zaznam[1].skupina, 1);
    EXPECT_NEAR(RozdilSmeru(m.zaznam[0].smer, 0.0000L), 0, TOL_GON);  // not 200 gon
    EXPECT_LT(m.zaznam[0].smer, DVE_PI);
    EXPECT_NEAR(NaGony(m.zaznam[0].zenit), 100.0020L, TOL_GON);
    EXPECT_NEAR(m.zaznam[0].delka, 50.001L, TOL_M);
    EXPECT_EQ(m.zaznam[0].vaha_smer, 2);
    EXPECT_EQ(m.zaznam[0].vaha_zenit, 2);
    EXPECT_EQ(m.zaznam[0].vaha_delka, 2);
    // B has a distance only in its second set: that distance alone
    EXPECT_NEAR(m.zaznam[1].delka, 70.000L, TOL_M);
    EXPECT_EQ(m.zaznam[1].vaha_delka, 1);
    EXPECT_NEAR(NaGony(m.zaznam[1].smer), 100.0010L, TOL_GON);
    EXPECT_EQ(m.zaznam[2].poradi, 2);
    EXPECT_EQ(m.zaznam[2].vaha_smer, 1);
}

TEST(Redukce, SetNumbersOfTheSurvivors)
{
    Tmereni m;
    const char* cile[] = {"A", "B", "A", "B", "C"};
    const int skupiny[] = {1, 1, 2, 2, 2};
    for (int i = 0; i < 5; ++i) {
        m.PridejZaznam(Z(1, cile[i], 10.0L * i, 100.0L, 0));
        m.zaznam[i].skupina = skupiny[i];
    }
    m.PrumerSkupin();
    ASSERT_EQ(m.Pocet(), 3);
    EXPECT_EQ(m.zaznam[0].skupina, 1);
    EXPECT_EQ(m.zaznam[1].skupina, 1);
    EXPECT_EQ(m.zaznam[2].cislo_cil, "C");
    EXPECT_EQ(m.zaznam[2].skupina, 2);
    EXPECT_EQ(m.zaznam[2].delka, 0);  // no distance anywhere
}

TEST(Redukce, MirroringWithoutOffsets)
{
    Tnastaveni nastaveni;
    Tmereni m;
    m.PridejZaznam(Z(1, "A", 10.0L, 100.0L, 0));
    m.PridejZaznam(Z(1, "B", 250.0L, 320.0L, 42.5L));
    int pridano = -1;
    m.ZrcadlitPoloha(pridano, nastaveni);
    EXPECT_EQ(pridano, 2);
    ASSERT_EQ(m.Pocet(), 4);
    EXPECT_FALSE(m.zaznam[1].poloha);
    EXPECT_NEAR(NaGony(m.zaznam[1].smer), 210.0L, TOL_GON);
    EXPECT_NEAR(NaGony(m.zaznam[1].zenit), 300.0L, TOL_GON);
    EXPECT_EQ(m.zaznam[1].delka, 0);
    EXPECT_EQ(m.zaznam[1].cislo_cil, "A");
    EXPECT_TRUE(m.zaznam[3].poloha);
    EXPECT_NEAR(NaGony(m.zaznam[3].smer), 50.0L, TOL_GON);
    EXPECT_NEAR(NaGony(m.zaznam[3].zenit), 80.0L, TOL_GON);
    EXPECT_EQ(m.zaznam[3].delka, 42.5L);

    // the simultaneous order that "find sets" turns into a classic set
    int mereni = 0, skupin = 0;
    m.UsporadejSkupinyDlePrniDruhaZaSebou(mereni, skupin);
    m.IdenfikujSkupiny();
    EXPECT_EQ(m.PocetRazazenychZaznamuDoSkupin(), 4);
}

TEST(Redukce, MirroringWithOffsets)
{
    Tnastaveni nastaveni;
    nastaveni.zrcadleni.rozdil_delka = 0.003L;
    nastaveni.zrcadleni.rozdil_smer = Gon(0.002L);
    nastaveni.zrcadleni.rozdil_zenit = Gon(0.004L);
    Tmereni m;
    m.PridejZaznam(Z(1, "A", 399.9990L, 100.0L, 100.0L));  // face I -> face II partner
    m.PridejZaznam(Z(1, "B", 300.0L, 310.0L, 0));          // face II -> face I partner
    int pridano = 0;
    m.ZrcadlitPoloha(pridano, nastaveni);
    ASSERT_EQ(m.Pocet(), 4);
    EXPECT_NEAR(NaGony(m.zaznam[1].smer), 200.0010L, TOL_GON);
    EXPECT_NEAR(NaGony(m.zaznam[1].zenit), 300.0040L, TOL_GON);
    EXPECT_NEAR(m.zaznam[1].delka, 100.003L, TOL_M);
    EXPECT_NEAR(NaGony(m.zaznam[3].smer), 99.9980L, TOL_GON);
    EXPECT_NEAR(NaGony(m.zaznam[3].zenit), 89.9960L, TOL_GON);
    EXPECT_EQ(m.zaznam[3].delka, 0);  // no distance measured: none invented
}

TEST(Redukce, MirroringAListOfSetsAddsNothing)
{
    Tnastaveni nastaveni;
    Tmereni m = JednaSkupina();
    m.SmazNezarazeneZaznamy();
    m.PridejPrazdnyZaznam();
    int pridano = -1;
    m.ZrcadlitPoloha(pridano, nastaveni);
    EXPECT_EQ(pridano, 0);
    EXPECT_EQ(m.Pocet(), 4);
}

// The analysis reads the raw list without writing into it: the same face values, worked out by
// hand, from either face order, and the raw records keep their empty face values.
TEST(Redukce, FaceValuesWithoutWritingIntoTheRawList)
{
    struct Tpripad {
        const char* nazev;
        bool obracene;  // face II first
    };
    for (const Tpripad& p : {Tpripad{"face I first", false}, Tpripad{"face II first", true}}) {
        SCOPED_TRACE(p.nazev);
        Tmereni m;
        if (!p.obracene) {
            m = JednaSkupina();
        } else {
            m.PridejZaznam(Z(1, "A", 210.0040L, 300.0090L, 100.000L));
            m.PridejZaznam(Z(1, "B", 260.0040L, 310.0030L, 200.002L));
            m.PridejZaznam(Z(1, "B", 60.0000L, 90.0030L, 200.000L));
            m.PridejZaznam(Z(1, "A", 10.0000L, 99.9970L, 100.004L));
            m.IdenfikujSkupiny();
        }
        const Tmereni puvodni = m;
        Tmereni rozdily, prumery;
        rozdily.PridejZaznam(Z(7, "stale", 1, 100, 1));  // whatever was in the output goes
        m.ZpracujSkupinyPolohaBezZapisu(rozdily, 1);
        m.ZpracujSkupinyPolohaBezZapisu(prumery, 2);
        ASSERT_EQ(rozdily.Pocet(), 2);
        ASSERT_EQ(prumery.Pocet(), 2);
        EXPECT_EQ(rozdily.zaznam[0].cislo_cil, "A");
        EXPECT_EQ(rozdily.zaznam[0].poloha, !p.obracene);  // copy of the first-half record
        EXPECT_NEAR(rozdily.zaznam[0].delka, -0.004L, TOL_M);
        EXPECT_NEAR(NaGony(rozdily.zaznam[0].smer), 0.0040L, TOL_GON);
        EXPECT_NEAR(NaGony(rozdily.zaznam[0].zenit), -0.0060L, TOL_GON);
        EXPECT_NEAR(prumery.zaznam[0].delka, 100.002L, TOL_M);
        EXPECT_NEAR(NaGony(prumery.zaznam[0].smer), 10.0020L, TOL_GON);
        EXPECT_NEAR(NaGony(prumery.zaznam[0].zenit), 99.9940L, TOL_GON);
        EXPECT_NEAR(prumery.zaznam[1].delka, 200.001L, TOL_M);
        EXPECT_NEAR(NaGony(prumery.zaznam[1].zenit), 90.0000L, TOL_GON);
        // the derived records carry the face values of their pair
        EXPECT_NEAR(prumery.zaznam[1].zapracovaniPoloha[3], 200.001L, TOL_M);
        EXPECT_NEAR(prumery.zaznam[1].zapracovaniPoloha[0], 0.002L, TOL_M);  // 200.002 - 200.000
        // the raw list is untouched
        ASSERT_EQ(m.Pocet(), puvodni.Pocet());
        for (int i = 0; i < m.Pocet(); ++i) {
            EXPECT_EQ(m.zaznam[i].zapracovaniPoloha, puvodni.zaznam[i].zapracovaniPoloha);
            EXPECT_EQ(m.zaznam[i].smer, puvodni.zaznam[i].smer);
        }
        // into the list itself: the list becomes its face means
        m.ZpracujSkupinyPolohaBezZapisu(m, 2);
        ASSERT_EQ(m.Pocet(), 2);
        EXPECT_NEAR(m.zaznam[0].delka, 100.002L, TOL_M);
    }
}
