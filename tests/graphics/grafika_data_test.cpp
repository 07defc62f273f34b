// Drawing data: the pair records from the model's observations, coordinates in both
// systems and the text form.
#include "graphics/GrafikaData.h"

#include <gtest/gtest.h>

#include "engine/Model2.h"
#include "foundation/Funkce.h"

namespace {

TmerenaVelicina Mereni(int iStn, int iCil)
{
    // Only the filled flag and the station and target indices are set.
    TmerenaVelicina v;
    v.jePlny = true;
    v.iStn = iStn;
    v.iCil = iCil;
    return v;
}

Tbod Bod(const std::string& cislo, real X, real Y, bool fix)
{
    Tbod b;
    b.cislo = cislo;
    b.X = X;
    b.Y = Y;
    b.JePlny = true;
    b.JeFixni = fix;
    // Every test point carries the same 4 by 2 mm ellipse with bearing 0.3, so the tests can see
    // which points lose it.
    b.elipsa.a_delka = 0.004L;
    b.elipsa.b_delka = 0.002L;
    b.elipsa.a_smernik = 0.3L;
    return b;
}

// Four points: 0 and 1 fixed; observations between some pairs only.
Tmodel2 Model()
{
    Tmodel2 m;
    m.souradnice.PridejBod(Bod("10", 100, 200, false));
    m.souradnice.PridejBod(Bod("11", 300, 250, false));
    m.souradnice.PridejBod(Bod("1", 0, 0, true));
    m.souradnice.PridejBod(Bod("2", 500, 0, true));
    // Three coordinates per point for four points.
    m.pocetSouradnic = 12;
    m.odchylkaJednotkovaAprior = 1;
    m.odchylkaJednotkovaAposterior = 0.8L;
    // A->B twice, B->A once: one record with three directions
    for (auto [s, c] : {std::pair{0, 1}, {0, 1}, {1, 0}, {2, 0}, {3, 1}}) m.smer.PridejZaznam(Mereni(s, c));
    for (auto [s, c] : {std::pair{0, 1}, {2, 0}}) m.zenit.PridejZaznam(Mereni(s, c));
    m.delka.PridejZaznam(Mereni(1, 0));
    // a supplementary distance alone between 2 and 3, a bearing and a height difference 0-3
    m.doplnek.delka.PridejZaznam(Mereni(3, 2));
    m.doplnek.smernik.PridejZaznam(Mereni(0, 3));
    m.doplnek.prevyseni.PridejZaznam(Mereni(3, 0));
    // The supplementary counts are totalled here; the counts of the main groups are copied by hand
    // below.
    m.doplnek.PocetVse();
    m.pocetSmer = m.smer.Pocet();
    m.pocetZenit = m.zenit.Pocet();
    m.pocetDelka = m.delka.Pocet();
    return m;
}

}  // namespace

TEST(GrafikaData, NacistModelDvojiceVPoradi)
{
    const Tmodel2 m = Model();
    TgrafikaData g;
    // The records below follow from Model(). Pair (0,1) has three directions, one zenith and one
    // distance. Pair (0,3) holds only the supplementary bearing and height difference, and pair
    // (2,3) only the supplementary distance. Each pair is listed with the lower index first,
    // whichever way it was observed.
    ASSERT_TRUE(g.NacistModel(m, true));
    EXPECT_EQ(g.pocetBodu, 4);
    EXPECT_EQ(g.body[0].a_delka, 0.004L);
    EXPECT_EQ(g.body[2].a_delka, 0);   // fixed points carry no ellipse
    EXPECT_TRUE(g.body[3].JeFixni);
    EXPECT_EQ(g.odchylkaJednotkovaAposterior, 0.8L);
    // pairs (0,1), (0,2), (0,3), (1,3), (2,3) in pair order
    EXPECT_EQ(g.mereni2Str(),
              "0 1 1 3 1 0 0 0 -1\r\n"
              "0 2 0 1 1 0 0 0 -1\r\n"
              "0 3 0 0 0 1 0 1 -1\r\n"
              "1 3 0 1 0 0 0 0 -1\r\n"
              "2 3 0 0 0 0 1 0 -1");
    EXPECT_EQ(g.pocetMereni, 5);
}

TEST(GrafikaData, JedenBodAPrazdnyModel)
{
    Tmodel2 m;
    m.souradnice.PridejBod(Bod("1", 0, 0, true));
    m.pocetSouradnic = 3;
    TgrafikaData g;
    EXPECT_TRUE(g.NacistModel(m, true));
    EXPECT_EQ(g.pocetMereni, 0);
    EXPECT_EQ(g.mereni2Str(), "");

    Tmodel2 prazdny;
    // A model with no points fails and leaves the drawing empty, even after an earlier successful
    // read into the same object.
    EXPECT_FALSE(g.NacistModel(prazdny, true));
    EXPECT_EQ(g.pocetBodu, 0);
    EXPECT_TRUE(g.body.empty());
}

TEST(GrafikaData, SouradnicoveSystemy)
{
    const Tmodel2 m = Model();
    TgrafikaData g;
    // With false, X and Y are swapped and the ellipse bearing becomes PI/2 minus the model's
    // bearing, so 0.3 turns into PI/2 - 0.3.
    ASSERT_TRUE(g.NacistModel(m, false));
    ASSERT_TRUE(g.PrepsatSouradnice(m.souradnice, false));
    EXPECT_EQ(g.body[0].X, 200);
    EXPECT_EQ(g.body[0].Y, 100);
    EXPECT_NEAR(g.body[0].a_smernik, PI / 2 - 0.3L, 1e-18L);
    // Writing again with true restores the model's own order and bearing.
    ASSERT_TRUE(g.PrepsatSouradnice(m.souradnice, true));
    EXPECT_EQ(g.body[0].X, 100);
    EXPECT_EQ(g.body[0].a_smernik, 0.3L);

    TgrafikaData d;
    // With false, the copy negates both coordinates: (300, 250) becomes (-300, -250). With true, X
    // is copied as it is.
    d.KopirujDXF(g, false);
    EXPECT_EQ(d.body[1].X, -300);
    EXPECT_EQ(d.body[1].Y, -250);
    d.KopirujDXF(g, true);
    EXPECT_EQ(d.body[1].X, 300);

    Tsouradnice kratky;
    kratky.PridejBod(Bod("10", 1, 2, false));
    // A coordinate list shorter than the drawing's point list is rejected.
    EXPECT_FALSE(g.PrepsatSouradnice(kratky, true));
}
