// The list kinds of the result windows without a window: sorting through a row order, the
// accuracy copies, an empty result.
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

#include "engine/Model2.h"
#include "engine/Spolehlivost.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "observations/VektorMereni.h"
#include "points/Souradnice.h"
#include "shell/SeznamyVysledku.h"

namespace {

TmerenaVelicina Velicina(const std::string& stn, const std::string& cil, long double norm, bool odlehly)
{
    TmerenaVelicina v;
    v.jePlny = true;
    v.poradi = 1;
    v.cislo_stn = stn;
    v.cislo_cil = cil;
    v.hodnota = 10;
    v.oprava = 0.001L;
    v.normOprava = norm;
    v.mezniOprava = 0.002L;
    v.jeOdlehly = odlehly;
    return v;
}

class SeznamyVysledku : public testing::Test {
protected:
    void SetUp() override { n.Default(); }
    Tnastaveni n;
};

TEST_F(SeznamyVysledku, SortingKeepsEmptyRowsLastEqualRowsInOrderAndFlagsWithTheirRows)
{
    TvektorMereni v;
    v.PridejZaznam(Velicina("10", "2", 1.5L, false));
    v.PridejPrazdnyZaznam();
    v.PridejZaznam(Velicina("9", "3", -2.25L, true));
    v.PridejZaznam(Velicina("10", "1", 1.5L, false));
    v.PridejZaznam(Velicina("100", "4", 0, false));
    const TdruhSeznamu d = SeznamOdlehlychMereni({&v, false, -1}, false);
    // by normed residual (column 4 without the serial): -2.250, 0.000, 1.500 (row 0 before row 3), empty
    const auto poradi = std::make_shared<const std::vector<int>>(PoradiDleSloupce(d, 4, false, n));
    EXPECT_EQ(*poradi, (std::vector<int>{2, 4, 0, 3, 1}));
    const TdruhSeznamu s = SerazenyPohled(d, poradi);
    EXPECT_EQ(s.sloupce[0].text(0, n), "9");
    EXPECT_TRUE(s.chybny(0));
    EXPECT_FALSE(s.plny(4));
    EXPECT_EQ(s.sloupce[0].text(4, n), "");
    // descending; station numbers in point-number order (9 < 10 < 100)
    EXPECT_EQ(PoradiDleSloupce(d, 4, true, n), (std::vector<int>{0, 3, 4, 2, 1}));
    EXPECT_EQ(PoradiDleSloupce(d, 0, false, n), (std::vector<int>{2, 0, 3, 4, 1}));
    // the copy of the sorted view: cells as shown, TAB-separated, CR LF, no captions
    Tvyber vy;
    vy.Velikost(s.pocet());
    vy.hromadny[0] = true;
    Tjazyk j;
    EXPECT_EQ(TextVybranychRadku(s, vy, n, j, false), "9\t3\t10.0000\t0.0010\t-2.250\t0.0020\r\n");
}

TEST_F(SeznamyVysledku, AnEmptyResultGivesEmptyTablesAndZeroCounts)
{
    Tmereni prazdne;
    const TdruhSeznamu p = SeznamPresnosti(prazdne, 2, true);
    EXPECT_EQ(p.pocet(), 0);
    EXPECT_EQ(StavPresnosti(prazdne), " 0 / 0");
    Tsouradnice body;
    EXPECT_EQ(SeznamElipsoidu(body, 5, 1).pocet(), 0);
    TvektorMereni v;
    EXPECT_EQ(SeznamVyrovnanychMereni({&v, true, 3}, 1, true).pocet(), 0);
    EXPECT_EQ(SeznamVyrovnanychMereni({nullptr, true, -1}, 1, true).pocet(), 0);
}

TEST_F(SeznamyVysledku, AccuracyCopiesShowEachGroupValueOnceAndFlagRowsOutsideTheirLimit)
{
    Tmereni m;
    auto z = [](int poradi, const std::string& cil, bool poloha, long double sigCil, long double sigStn) {
        Tzaznam r;
        r.poradi = poradi;
        r.cislo_stn = "S" + std::to_string(poradi);
        r.cislo_cil = cil;
        r.delka = 100;
        r.vaha_smer = 0.001L;
        r.poloha = poloha;
        r.sig_delka = sigCil;
        r.sig_smer = sigStn;
        return r;
    };
    m.PridejZaznam(z(1, "A", true, 0.002L, 0.003L));
    m.PridejZaznam(z(1, "A", false, 0.002L, 0.003L));
    m.PridejZaznam(z(1, "B", true, 0.004L, 0.003L));
    m.PridejZaznam(z(2, "A", true, 0.001L, 0.001L));
    const TdruhSeznamu d = SeznamPresnosti(m, 1, true);
    ASSERT_EQ(d.sloupce.size(), 7u);
    EXPECT_EQ(StavPresnosti(m), " 1 / 4");
    EXPECT_TRUE(d.chybny(1));
    EXPECT_FALSE(d.chybny(0));
    n.presnost.delka.odchylka = 1;
    EXPECT_EQ(d.sloupce[5].text(0, n), "2.0");   // mm with the deviation decimals
    // the target's deviation is shown on the group's last row, the station's on its last row
    auto skryto = [&](int r, int c) {
        const Tbunka b = d.bunka(r, c, n);
        return b.barvaTextu == barvaBila || b.barvaTextu == b.pozadi;
    };
    EXPECT_TRUE(skryto(0, 5));
    EXPECT_FALSE(skryto(1, 5));
    EXPECT_TRUE(skryto(1, 6));
    EXPECT_FALSE(skryto(2, 6));
    EXPECT_TRUE(skryto(1, 1));    // station repeated
    EXPECT_FALSE(skryto(3, 1));
    EXPECT_EQ(d.bunka(1, 4, n).klin, barvaCervena);
    EXPECT_EQ(SeznamPresnosti(m, 1, false).sloupce.size(), 6u);
}

// The header panel: group captions over the number columns and over the values, the
// captions of the columns and the units on the last line, in both languages.
TEST_F(SeznamyVysledku, ResultHeadersGroupTheirColumnsUnderStationTargetAndKindCaptions)
{
    Tmodel2 model;
    struct Tpripad {
        int jazyk;
        std::vector<TrozpetiHlavicky> skupiny, popisky;
        std::vector<std::string> jednotky;
    };
    const Tpripad pripady[] = {
        {0,
         {{0, 1, "Stanovisko"}, {2, 2, "Cíl"}, {3, 6, "Vodorovný směr"}},
         {{0, 0, "Pořadí"}, {1, 1, "Číslo"}, {2, 2, "Číslo"}, {3, 3, "Vyrovnaná hodnota"}, {4, 4, "Směrodatná odchylka"},
          {5, 5, "Oprava"}, {6, 6, "Normovaná oprava"}},
         {"", "", "", "[gon]", "[mgon]", "[gon]", ""}},
        {1,
         {{0, 1, "Standpoint"}, {2, 2, "Target"}, {3, 6, "Horizontal direction"}},
         {{0, 0, "Serial number"}, {1, 1, "Number"}, {2, 2, "Number"}, {3, 3, "Adjusted value"},
          {4, 4, "Standard deviation"}, {5, 5, "Residual"}, {6, 6, "Normed residual"}},
         {"", "", "", "[gon]", "[mgon]", "[gon]", ""}},
    };
    for (const Tpripad& c : pripady) {
        n.typJazyk = static_cast<std::uint8_t>(c.jazyk);
        Tjazyk j;
        j.Default(n);
        const ThlavickaTabulky h = HlavickaTabulky(SeznamVyrovnanychMereni(VektorVyrovnani(model, 2), 1, true).sloupce, j);
        EXPECT_TRUE(h.maSkupiny);
        EXPECT_EQ(h.skupiny, c.skupiny) << c.jazyk;
        EXPECT_EQ(h.popisky, c.popisky) << c.jazyk;
        EXPECT_EQ(h.jednotky, c.jednotky) << c.jazyk;
    }
    n.typJazyk = 0;
    Tjazyk j;
    j.Default(n);
    // supplementary observations without the serial: the kind name over the four values
    const ThlavickaTabulky d = HlavickaTabulky(SeznamVyrovnanychMereni(VektorDoplnku(model, 2), 1, false).sloupce, j);
    EXPECT_EQ(d.skupiny, (std::vector<TrozpetiHlavicky>{{0, 0, "Stanovisko"}, {1, 1, "Cíl"}, {2, 5, "Šikmá délka (doplněk)"}}));
    EXPECT_EQ(d.jednotky[2], "[m]");
    // orientation shifts: the shift caption over the adjusted value and its deviation
    const ThlavickaTabulky p = HlavickaTabulky(SeznamOrientacnichPosunu(model.posun, 1).sloupce, j);
    EXPECT_EQ(p.skupiny, (std::vector<TrozpetiHlavicky>{{0, 1, "Stanovisko"}, {2, 3, "Orientační posun"}}));
    EXPECT_EQ(p.popisky[2].text, "Vyrovnaná hodnota");
    // the internal accuracy: one "standard deviation for" over the target and station columns
    Tmereni m;
    const ThlavickaTabulky a = HlavickaTabulky(SeznamPresnosti(m, 3, true).sloupce, j);
    EXPECT_EQ(a.skupiny, (std::vector<TrozpetiHlavicky>{{0, 1, "Stanovisko"}, {2, 2, "Cíl"}, {3, 6, "Zenitový úhel"}}));
    EXPECT_EQ(a.popisky.back(), (TrozpetiHlavicky{5, 6, "Směrodatná odchylka pro"}));
    EXPECT_EQ(a.jednotky, (std::vector<std::string>{"", "", "", "[gon]", "[gon]", "cíl [mgon]", "stanovisko [mgon]"}));
    EXPECT_EQ(HlavickaTabulky(SeznamPresnosti(m, 1, false).sloupce, j).jednotky.back(), "cíl [mm]");
    // a kind without groups keeps the plain header
    Tsouradnice body;
    EXPECT_FALSE(HlavickaTabulky(SeznamElipsoidu(body, 0, 1).sloupce, j).maSkupiny);
}

// The external accuracy of directions: two triangles. The triangle number takes the place of
// the set for the backgrounds (columns 0 and 2-4 alternate, 1 and 5 stay neutral) and the
// block line; a new station inside a triangle gets a solid line in columns 0-4, a new target
// at the same station a dotted one in columns 0 and 2-4; the last row closes its block.
TEST_F(SeznamyVysledku, ExternalAccuracyRowsAreBandedAndLinedByTriangleStationAndTarget)
{
    Tmereni m;
    auto z = [](int trojuhelnik, const std::string& stn, const std::string& cil) {
        Tzaznam r;
        r.poradi = 1;
        r.soubor = trojuhelnik;
        r.cislo_stn = stn;
        r.cislo_cil = cil;
        r.smer = 1;
        r.vaha_smer = 0.0001L;
        r.sig_smer = 0.00002L;
        r.poloha = true;
        return r;
    };
    m.PridejZaznam(z(1, "1", "2"));   // 0
    m.PridejZaznam(z(1, "1", "3"));   // 1: same station, new target
    m.PridejZaznam(z(1, "2", "3"));   // 2: new station
    m.PridejZaznam(z(2, "2", "4"));   // 3: new triangle at the same station
    m.PridejZaznam(z(2, "4", "2"));   // 4: last row
    const TdruhSeznamu d = SeznamPresnosti(m, 2, false);
    ASSERT_EQ(d.sloupce.size(), 6u);
    struct Tcara {
        int radek;
        std::vector<int> sloupce;   // columns with a line under them (others ordinary)
        int barva;
        bool teckovana;
    };
    const Tcara cary[] = {
        {0, {0, 2, 3, 4}, barvaSvetleSeda, true},
        {1, {0, 1, 2, 3, 4}, barvaSvetleSeda, false},
        {2, {0, 1, 2, 3, 4, 5}, barvaSeda, false},
        {3, {0, 1, 2, 3, 4}, barvaSvetleSeda, false},
        {4, {0, 1, 2, 3, 4, 5}, barvaSeda, false},
    };
    for (const Tcara& c : cary)
        for (int s = 0; s < 6; ++s) {
            const Tbunka b = d.bunka(c.radek, s, n);
            const bool ma = std::find(c.sloupce.begin(), c.sloupce.end(), s) != c.sloupce.end();
            EXPECT_EQ(b.caraPod, ma ? c.barva : -1) << "row " << c.radek << " column " << s;
            EXPECT_EQ(b.caraTeckovana, ma && c.teckovana) << "row " << c.radek << " column " << s;
        }
    // backgrounds by the triangle's parity; columns 1 and 5 neutral
    for (int s = 0; s < 6; ++s) {
        const bool barevny = s == 0 || (s >= 2 && s <= 4);
        EXPECT_EQ(d.bunka(0, s, n).pozadi, barevny ? barvaSvetleZelena : -1) << s;
        EXPECT_EQ(d.bunka(3, s, n).pozadi, barevny ? barvaSvetleModra : -1) << s;
    }
    // the station is shown once per station inside a triangle, again on a triangle's first row
    auto skryto = [&](int r, int c) { return d.bunka(r, c, n).barvaTextu != barvaCerna; };
    EXPECT_TRUE(skryto(1, 1));
    EXPECT_FALSE(skryto(2, 1));
    EXPECT_FALSE(skryto(3, 1));
    // the triangle's deviation on its last row only
    EXPECT_TRUE(skryto(0, 5));
    EXPECT_TRUE(skryto(1, 5));
    EXPECT_FALSE(skryto(2, 5));
    // bold station and target, plain serial
    EXPECT_FALSE(d.bunka(0, 0, n).tucne);
    EXPECT_TRUE(d.bunka(0, 1, n).tucne);
    EXPECT_TRUE(d.bunka(0, 2, n).tucne);
}

// The reliability columns of the adjusted supplementary plumbing: each record has its X and Y
// equations (the X ones first in the block, then the Y ones), shown as "x / y"; an equation
// that nothing checks has no w and no MDB, one without external reliability none either; the
// control is the weaker of the two. Units: mm for the deviations and MDB, mm for the shifts.
TEST_F(SeznamyVysledku, PlumbingShowsItsTwoEquationsPerRecordInTheReliabilityColumns)
{
    Tmodel2 model;
    TvektorMereni& v = model.doplnek.provazeni;
    v.PridejZaznam(Velicina("1", "2", 0, false));
    v.PridejZaznam(Velicina("3", "4", 0, false));
    auto s = std::make_shared<Tspolehlivost>();
    s->blok[6].pocet = 4;   // X of records 0 and 1, then their Y
    auto rovnice = [](real r, real sigmaV, real w, real mdb, Tkontrola k, bool vnejsi) {
        TspolehlivostRovnice e;
        e.r = r;
        e.sigmaV = sigmaV;
        e.w = w;
        e.mdb = mdb;
        e.kontrola = k;
        e.maVnejsi = vnejsi;
        e.vnejsiXY = 0.0031L;
        e.vnejsiZ = 0.0004L;
        return e;
    };
    s->rovnice = {rovnice(0.5L, 0.0014L, 1.25L, 0.0116L, Tkontrola::ok, true),
                  rovnice(0, 0, 0, 0, Tkontrola::zadna, false),
                  rovnice(0.25L, 0.001L, -0.5L, 0.0165L, Tkontrola::ok, true),
                  rovnice(0.05L, 0.0004L, 2, 0.037L, Tkontrola::slaba, true)};
    n.presnost.delka.odchylka = 1;
    n.presnost.souradnice.odchylka = 1;
    Tjazyk j;
    j.Default(n);
    const TdruhSeznamu d = SeznamVyrovnanychMereni(VektorDoplnku(model, 4), 1, false, s, &j);
    ASSERT_EQ(d.sloupce.size(), 13u);
    auto radek = [&](int r) {
        std::vector<std::string> t;
        for (size_t c = 6; c < d.sloupce.size(); ++c) t.push_back(d.sloupce[c].text(r, n));
        return t;
    };
    EXPECT_EQ(radek(0), (std::vector<std::string>{"0.500 / 0.250", "1.4 / 1.0", "1.250 / -0.500", "11.6 / 16.5",
                                                   "3.1 / 3.1", "0.4 / 0.4", j.spolehlivost.kontrolaOk}));
    EXPECT_EQ(radek(1), (std::vector<std::string>{"0.000 / 0.050", "0.0 / 0.4", "- / 2.000", "- / 37.0", "- / 3.1",
                                                   "- / 0.4", j.spolehlivost.kontrolaZadna}));
    EXPECT_EQ(d.bunka(1, 12, n).barvaTextu, barvaCervena);
    EXPECT_EQ(d.bunka(0, 12, n).barvaTextu, barvaCerna);
    // without the reliability the grid keeps its six columns
    EXPECT_EQ(SeznamVyrovnanychMereni(VektorDoplnku(model, 4), 1, false).sloupce.size(), 6u);
}

} // namespace
