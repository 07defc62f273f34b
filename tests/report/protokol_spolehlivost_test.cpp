// Section C-06 (reliability of the network): golden documents in both languages from figures
// set by hand, and the rule that the section exists only with its switch, so that every other
// report stays as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "SitProtokolu.h"
#include "engine/Spolehlivost.h"

namespace {

std::string Zlaty(const std::string& jmeno)
{
    std::ifstream f(std::string(KARTAVO_TEST_DATA) + "/report/" + jmeno, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::string lf = s.str(), crlf;
    for (char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

// The two directions of the small network: the first checked (r = 1/2), the second not at all.
std::shared_ptr<Tspolehlivost> Spolehlivost()
{
    auto s = std::make_shared<Tspolehlivost>();
    s->alfa0 = 0.001L;
    s->beta0 = 0.8L;
    s->delta0 = 4.125L;
    s->mezSlaba = 0.1L;
    s->vnejsi = true;
    TspolehlivostRovnice a;
    a.r = 0.5L;
    a.sigmaV = Gon(0.001L);
    a.w = -0.5L;
    a.mdb = Gon(0.004L);
    a.vnejsiXY = 0.003L;
    a.vnejsiZ = 0.0005L;
    a.maVnejsi = true;
    TspolehlivostRovnice b;
    b.kontrola = Tkontrola::zadna;
    s->rovnice = {a, b};
    s->blok[1] = {2, 0.5L, 0, Gon(0.004L), 1, 0};
    s->sumaR = 0.5L;
    s->zadna = {1};
    s->test = {true, 1, 0.001L, 0.25L, 0.125L, 10.5L, true};
    return s;
}

struct ProtokolSpolehlivosti : ::testing::Test {
    TpevnyCas cas;
    TsitProtokolu sit;
    Tprotokol protokol;
    bool jeProtokol = false;

    std::string Text(bool prepinac, bool data)
    {
        sit.nastaveni.protokol.spolehlivostVyr = prepinac;
        TdataVyrovnani d = sit.Data();
        if (data) d.spolehlivost = Spolehlivost();
        EXPECT_TRUE(protokol.zapsatVyrovnani(jeProtokol, d));
        return protokol.Text();
    }
};

}  // namespace

TEST_F(ProtokolSpolehlivosti, ZlatyCesky)
{
    sit.VypnoutVse();
    EXPECT_EQ(Text(true, true), Zlaty("spolehlivost_cs_gon_m.txt"));
}

TEST_F(ProtokolSpolehlivosti, ZlatyAnglicky)
{
    sit.AnglickyDmsStopy();
    sit.VypnoutVse();
    EXPECT_EQ(Text(true, true), Zlaty("spolehlivost_en_dms_ft.txt"));
}

// Without its switch (the factory value) the golden reports are what they were; the switch
// without computed figures writes nothing either.
TEST_F(ProtokolSpolehlivosti, BezPrepinaceProtokolBezeZmeny)
{
    sit.PrepinaceZlatehoProtokolu();
    EXPECT_EQ(Text(false, true), Zlaty("vyrovnani_cs_gon_m.txt"));
    sit.AnglickyDmsStopy();
    sit.PrepinaceZlatehoProtokolu();
    EXPECT_EQ(Text(false, true), Zlaty("vyrovnani_en_dms_ft.txt"));
    sit.VypnoutVse();
    const std::string prazdny = Text(false, false);
    EXPECT_EQ(Text(true, false), prazdny);
    Tnastaveni n;
    n.Default();
    EXPECT_FALSE(n.protokol.spolehlivostVyr);
}
