// Outlier rejection: the block tests with their annotations and renumbering, and the whole
// rejection on a network whose redundancy it would make negative.
#include "engine/Odlehle.h"

#include <gtest/gtest.h>

#include "engine/Kvantil.h"
#include "model_sit.h"

namespace {

TmerenaVelicina Zaznam(int poradi, const std::string& cil)
{
    TmerenaVelicina z;
    z.jePlny = true;
    z.poradi = poradi;
    z.poradiPosun = poradi;
    z.cislo_cil = cil;
    z.odchylka = 1;
    return z;
}

}  // namespace

// sigma = sigma0 = 1 and q = 0.4375 give sigma_v = 0.75; with k = 1.96 the limit is 1.47.
TEST(Odlehle, HlavniBlokPreciclujeStanoviska)
{
    TvektorMereni smer;
    for (auto [p, c] : {std::pair{1, "a"}, {1, "b"}, {2, "c"}, {2, "d"}, {3, "e"}, {3, "f"}})
        smer.PridejZaznam(Zaznam(p, c));
    TvektorMereni kopie = smer;
    TindexVector index = {0, 2, 4, 6};
    // offset 2: two observations of another block come first
    const Tvector v = {9, 9, 0.5L, 5e-11L, 3, -1.6L, 1.4L, -0.2L};
    const Tvector q(8, 0.4375L);
    ASSERT_TRUE(VyloucitOdlehleHlavni(smer, index, kopie, v, q, 2, 1, 1.96L));
    // station 2 lost both directions: station 3 becomes group 2
    ASSERT_EQ(smer.Pocet(), 4);
    EXPECT_EQ(index, (TindexVector{0, 2, 4}));
    EXPECT_EQ(smer.zaznam[2].cislo_cil, "e");
    EXPECT_EQ(smer.zaznam[2].poradi, 2);
    EXPECT_EQ(smer.zaznam[3].poradiPosun, 2);
    // annotations of the copies
    EXPECT_EQ(kopie.zaznam[1].oprava, 0);            // 5e-11: not tested
    EXPECT_EQ(kopie.zaznam[1].mezniOprava, 0);
    EXPECT_FALSE(kopie.zaznam[1].jeOdlehly);
    EXPECT_TRUE(kopie.zaznam[2].jeOdlehly);           // 3 > 1.47
    EXPECT_NEAR(static_cast<double>(kopie.zaznam[2].odchylkaOprava), 0.75, 1e-15);
    EXPECT_NEAR(static_cast<double>(kopie.zaznam[2].mezniOprava), 1.47, 1e-15);
    EXPECT_TRUE(kopie.zaznam[3].jeOdlehly);           // |-1.6| > 1.47
    EXPECT_FALSE(kopie.zaznam[4].jeOdlehly);          // 1.4 stays
    EXPECT_EQ(kopie.zaznam[4].normOprava, 1.4L);

    // the residual's standard deviation cannot be formed: the whole test fails
    TvektorMereni d;
    d.PridejZaznam(Zaznam(1, "a"));
    TvektorMereni dk = d;
    EXPECT_FALSE(VyloucitOdlehleDoplnek(d, dk, {1}, {2}, 0, 1, 1.96L));
}

TEST(Odlehle, DoplnekAProvazeni)
{
    TvektorMereni d;
    for (const char* c : {"a", "b", "c"}) d.PridejZaznam(Zaznam(9, c));
    TvektorMereni dk = d;
    ASSERT_TRUE(VyloucitOdlehleDoplnek(d, dk, {0.1L, 3, 0.2L}, {0.4375L, 0.4375L, 0.4375L}, 0, 1, 1.96L));
    ASSERT_EQ(d.Pocet(), 2);
    EXPECT_EQ(d.zaznam[0].poradi, 1);
    EXPECT_EQ(d.zaznam[1].poradi, 2);
    EXPECT_EQ(d.zaznam[1].cislo_cil, "c");

    // plumbing: record 0 (X 0, Y 2) far off, record 1 (X 1, Y 3) zero
    TvektorMereni p;
    p.PridejZaznam(Zaznam(1, "a"));
    p.PridejZaznam(Zaznam(2, "b"));
    TvektorMereni pk = p;
    ASSERT_TRUE(VyloucitOdlehleProvazeni(p, pk, {3, 0, 4, 0}, {0.4375L, 0.4375L, 0.4375L, 0.4375L}, 0, 1, 1.96L));
    ASSERT_EQ(p.Pocet(), 1);
    EXPECT_EQ(p.zaznam[0].cislo_cil, "b");
    EXPECT_EQ(p.zaznam[0].poradi, 1);
    EXPECT_EQ(pk.zaznam[0].oprava, 5);
    EXPECT_TRUE(pk.zaznam[0].jeOdlehly);
    EXPECT_NEAR(static_cast<double>(pk.zaznam[0].odchylkaOprava), 0.75, 1e-15);
    EXPECT_EQ(pk.zaznam[1].oprava, 0);
}

// Rejection that would leave fewer observations than unknowns fails (the command then shows
// the outlier-detection message).
TEST(Odlehle, ZapornaNadbytecnostSelze)
{
    TparametrySyntetickeSite p;
    p.pocetBodu = 10;
    p.pocetFixnich = 3;
    p.pocetSousedu = 3;
    p.semeno = 9;
    TvolbySite v;
    // every direction and zenith angle carries a large error: rejecting them leaves too few
    TpripravenaSit s;
    ASSERT_TRUE(PripravitSit(s, p, v));
    for (int i = 0; i < s.mereni.Pocet(); ++i) {
        v.hrube.push_back({i, 2, 0.05L});
        v.hrube.push_back({i, 3, 0.05L});
    }
    ASSERT_TRUE(PripravitSit(s, p, v));
    s.nastaveni.prepinac.vylucovatSmer = s.nastaveni.prepinac.vylucovatZenit = true;
    Tmodel2 m, odlehly;
    ASSERT_TRUE(NacistModel(m, s));
    ASSERT_TRUE(m.Naplnit() && m.Vyrovnat());
    EXPECT_FALSE(m.VylouceniOdlehlychHodnot(odlehly, s.nastaveni));
    EXPECT_EQ(m.pocetNeznamych, -1);
}
