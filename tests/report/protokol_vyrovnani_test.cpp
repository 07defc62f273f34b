// The adjustment report: golden documents of a small network in both languages and two unit
// settings, the part-heading rules, every switch of parts A to C, and the failure guard.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "SitProtokolu.h"

namespace {

// Golden files are read from the report folder of the test data, byte for byte.
std::string ZlatySoubor(const std::string& jmeno)
{
    std::ifstream f(std::string(KARTAVO_TEST_DATA) + "/report/" + jmeno, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    // the golden files are kept with LF line ends; the document ends every line with CR LF
    std::string lf = s.str(), crlf;
    for (char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

// Lines of a document's text.
std::vector<std::string> Radky(const Tprotokol& p) { return RozdelitNaRadky(p.Text()); }

// Prefix match on each line. A prefix such as "B-04-" therefore checks for any numbered subsection
// at once.
bool Obsahuje(const Tprotokol& p, const std::string& zacatek)
{
    for (const auto& r : Radky(p))
        if (r.rfind(zacatek, 0) == 0) return true;
    return false;
}

struct ProtokolVyrovnani : ::testing::Test {
    TpevnyCas cas;
    TsitProtokolu sit;
    Tprotokol protokol;
    bool jeProtokol = false;

    // Reuses one document and flag for each call. The data are taken from the network as it is at
    // the time of the call, so changes made before each call take effect.
    bool Zapsat() { return protokol.zapsatVyrovnani(jeProtokol, sit.Data()); }
};

TEST_F(ProtokolVyrovnani, GoldenCzechGonMetres)
{
    sit.PrepinaceZlatehoProtokolu();
    ASSERT_TRUE(Zapsat());
    EXPECT_TRUE(jeProtokol);
    EXPECT_EQ(protokol.Text(), ZlatySoubor("vyrovnani_cs_gon_m.txt"));
}

TEST_F(ProtokolVyrovnani, GoldenEnglishDmsFeet)
{
    sit.AnglickyDmsStopy();
    sit.PrepinaceZlatehoProtokolu();
    ASSERT_TRUE(Zapsat());
    EXPECT_EQ(protokol.Text(), ZlatySoubor("vyrovnani_en_dms_ft.txt"));
}

// With the factory switches, the first line is the program line and only part C appears, with C-01
// and C-02 at a posteriori precision. Ellipsoids (C-03) and measurements (C-05) stay off.
TEST_F(ProtokolVyrovnani, FactorySwitchesGiveOnlyPartCWithBasicInformationAndCoordinates)
{
    sit.nastaveni.Default();
    sit.jazyk.Default(sit.nastaveni);
    ASSERT_TRUE(Zapsat());
    const auto r = Radky(protokol);
    ASSERT_GE(r.size(), 8u);
    EXPECT_EQ(r[0], "Kartavo 3.5.1 (19.06.2016)");
    EXPECT_FALSE(Obsahuje(protokol, "Protokol A"));
    EXPECT_FALSE(Obsahuje(protokol, "Protokol B"));
    EXPECT_TRUE(Obsahuje(protokol, "Protokol C - Vyrovnání sítě"));
    EXPECT_TRUE(Obsahuje(protokol, "C-01 Základní informace o vyrovnání sítě"));
    EXPECT_TRUE(Obsahuje(protokol, "C-02 Vyrovnané souřadnice (Aposteriorní přesnost)"));
    EXPECT_FALSE(Obsahuje(protokol, "C-03"));
    EXPECT_FALSE(Obsahuje(protokol, "C-05"));
}

// The fixture starts with every switch off. The introduction's two lines are then the whole
// document, with no part heading and no blank lines after them.
TEST_F(ProtokolVyrovnani, AllSwitchesOffLeaveOnlyTheIntroduction)
{
    ASSERT_TRUE(Zapsat());
    EXPECT_EQ(protokol.Text(), "Kartavo 3.5.1 (19.06.2016)\r\n**************************\r\n");
}

// The switch alone brings in the part B heading. The section itself is left out, since there are
// no approximate coordinates to list.
TEST_F(ProtokolVyrovnani, SwitchedOnSectionWithoutDataWritesOnlyItsHeading)
{
    sit.nastaveni.protokol.sourPredVyr = true;  // no approximate coordinates
    ASSERT_TRUE(Zapsat());
    EXPECT_TRUE(Obsahuje(protokol, "Protokol B - Analýza měření"));
    EXPECT_FALSE(Obsahuje(protokol, "B-03"));
}

// Turning on direction rejection together with the outlier switch is not enough for a heading,
// because in this network the rejection has not run.
TEST_F(ProtokolVyrovnani, OutlierSwitchWithoutRejectionCausesNoHeadingAndNoSection)
{
    sit.nastaveni.protokol.odlehleVyr = true;
    sit.nastaveni.prepinac.vylucovatSmer = true;
    ASSERT_TRUE(Zapsat());
    EXPECT_FALSE(Obsahuje(protokol, "Protokol C"));
    EXPECT_FALSE(Obsahuje(protokol, "C-04"));

    // with the rejection run the heading is written, and only the rejected records are listed
    sit.AnglickyDmsStopy();
    sit.nastaveni.protokol.odlehleVyr = true;
    ASSERT_TRUE(Zapsat());
    EXPECT_TRUE(Obsahuje(protokol, "Protocol C - Network adjustment"));
    EXPECT_TRUE(Obsahuje(protokol, "C-04-1 Outliers - Horizontal direction"));
    EXPECT_FALSE(Obsahuje(protokol, "C-04-3"));  // distance switch on, nothing rejected
    // A record that was not rejected must not appear as a row of the outlier section.
    EXPECT_FALSE(Obsahuje(protokol, "1  N1  F1"));
}

// The orientation shift appears among the adjusted measurements even when its copy in the outlier
// list is flagged and supplement rejection is on. No C-04 section of any kind comes from it.
TEST_F(ProtokolVyrovnani, OrientationShiftHasAdjustedSectionButNoOutlierSection)
{
    sit.AnglickyDmsStopy();
    sit.nastaveni.protokol.merVyr = true;
    sit.nastaveni.prepinac.vylucovatDoplnekDelka = true;
    sit.odlehlySmer.Clear();
    sit.odlehlyPosun.PridejZaznam(sit.posun.zaznam[0]);
    sit.odlehlyPosun.zaznam[0].jeOdlehly = true;
    ASSERT_TRUE(Zapsat());
    EXPECT_TRUE(Obsahuje(protokol, "C-05-4 Adjusted measurements - Orientation shift"));
    EXPECT_FALSE(Obsahuje(protokol, "C-04"));
}

// Every switch of parts A to C, alone, writes its part heading and its section.
TEST_F(ProtokolVyrovnani, EverySwitchTurnsItsSectionOnAndOff)
{
    // data for every section: two faces of one set, all lists filled
    Tzaznam z = sit.surova.zaznam[1];
    // The second face of a set lies 200 gon further in direction and has zenith 400 minus the
    // first face's value. The 250 and 300.5 here go with a first face of 50 and 99.5 gon.
    z.poloha = false;
    z.smer = Gon(250);
    z.zenit = Gon(300.5L);
    sit.surova.PridejZaznam(z);
    z = sit.surova.zaznam[0];
    z.poloha = false;
    z.smer = Gon(200);
    z.zenit = Gon(300);
    sit.surova.PridejZaznam(z);
    // Copies of the raw list fill B-01 and the list to be adjusted. The adjusted coordinates stand
    // in as approximate ones so B-03 has points.
    sit.kamen = sit.surova;
    sit.doVyrovnani = sit.surova;
    sit.priblizne = sit.vyrovnane;
    Tzaznam d;
    d.poradi = 1;
    d.cislo_stn = "F1";
    d.cislo_cil = "F2";
    d.vyska_stn = d.vyska_cil = 0;
    d.delka = 609.6L;
    d.sig_delka = -1;
    // One supplementary record goes into each of the four supplement lists, which feed B-04-2 to
    // B-04-5.
    for (int k = 1; k <= 4; ++k) sit.doplnek.Seznam(k).PridejZaznam(d);
    // The same internal and external accuracy records go into all three weights, so each of
    // B-05-1..3 and B-06-1..3 has data.
    for (Tvaha* w : {&sit.vahy.smer, &sit.vahy.zenit, &sit.vahy.delka}) {
        Tzaznam s;
        s.poradi = 1;
        s.cislo_stn = "N1";
        s.cislo_cil = "F1";
        s.skupina = 3;
        s.vyska_cil = 1;
        s.vyska_stn = 0.001L;
        w->vnitrniPresnost.odchylkaSkupina.PridejZaznam(s);
        w->vnitrniPresnost.odchylkaStanovisko.PridejZaznam(s);
        w->vnejsiPresnost.odchylkaTrojuhelnik.PridejZaznam(s);
        w->vnejsiPresnost.cislaTrojuhelnik = {{"N1", "F1", "F2"}};
    }
    sit.zenit = sit.smer;
    sit.delka = sit.smer;
    // Each of the four vector supplement lists gets four copies of the first adjusted direction.
    // This fills C-05-5 to C-05-8.
    for (int k = 1; k <= 4; ++k) sit.vektorDoplnek.delka.PridejZaznam(sit.smer.zaznam[0]);
    sit.vektorDoplnek.smernik = sit.vektorDoplnek.prevyseni = sit.vektorDoplnek.provazeni = sit.vektorDoplnek.delka;
    sit.vyrovnane.bod[0].elipsoid = {Pt(6), Gon(10), Gon(100), Pt(3), Gon(110), Gon(100), Pt(1), 0, 0};

    using P = Tnastaveni::Tprotokol;
    // Each case names one report switch (as a pointer to a member), the part heading it must bring
    // in, and the title prefixes of every section it controls.
    struct Tpripad {
        bool P::*prepinac;
        std::string hlavicka;
        std::vector<std::string> sekce;
    };
    const std::vector<Tpripad> pripady{
        {&P::suroveMereni, "Protokol A", {"A-01 Surová měření"}},
        {&P::rozdilPoloh, "Protokol A", {"A-02 Rozdíl poloh dalekohledu [II-I]"}},
        {&P::prumerPoloh, "Protokol A", {"A-03 Průměr poloh dalekohledu [I/II]"}},
        {&P::prumerSkupin, "Protokol A", {"A-04 Průměr měřických skupin"}},
        {&P::mereniKamen, "Protokol B", {"B-01 Hodnoty přímé spojnice značek bodů"}},
        {&P::bodyFix, "Protokol B", {"B-02 Fixní body"}},
        {&P::sourPredVyr, "Protokol B", {"B-03 Souřadnice před vyrovnáním"}},
        {&P::merPredVyr,
         "Protokol B",
         {"B-04 Měření před vyrovnáním", "B-04-2 Měření před vyrovnáním - Šikmá délka (doplněk)",
          "B-04-3 Měření před vyrovnáním - Směrník", "B-04-4 Měření před vyrovnáním - Převýšení",
          "B-04-5 Měření před vyrovnáním - Svislé provažování"}},
        {&P::vnitrniPresnost,
         "Protokol B",
         {"B-05-1 Vnitřní přesnost sítě - Vodorovný směr", "B-05-2 Vnitřní přesnost sítě - Zenitový úhel",
          "B-05-3 Vnitřní přesnost sítě - Šikmá délka"}},
        {&P::vnejsiPresnost,
         "Protokol B",
         {"B-06-1 Vnější přesnost sítě - Vodorovný směr", "B-06-2 Vnější přesnost sítě - Zenitový úhel",
          "B-06-3 Vnější přesnost sítě - Šikmá délka"}},
        {&P::infoVyr, "Protokol C", {"C-01 Základní informace o vyrovnání sítě"}},
        {&P::sourVyr, "Protokol C", {"C-02 Vyrovnané souřadnice"}},
        {&P::elipsVyr, "Protokol C", {"C-03 Elipsoidy chyb (Apriorní přesnost)"}},
        {&P::merVyr,
         "Protokol C",
         {"C-05-1 Vyrovnaná měření - Vodorovný směr", "C-05-2 Vyrovnaná měření - Zenitový úhel",
          "C-05-3 Vyrovnaná měření - Šikmá délka", "C-05-4 Vyrovnaná měření - Orientační posun",
          "C-05-5 Vyrovnaná měření - Šikmá délka (Doplněk)", "C-05-6 Vyrovnaná měření - Směrník",
          "C-05-7 Vyrovnaná měření - Převýšení", "C-05-8 Vyrovnaná měření - Svislé provažování"}},
    };
    // Each case runs with its switch on and then off, after every switch has been cleared. The
    // heading and every listed section must appear exactly when the switch is on, which also shows
    // that no other switch brings them in.
    for (const auto& p : pripady) {
        for (const bool zapnuto : {true, false}) {
            sit.VypnoutVse();
            sit.nastaveni.protokol.*p.prepinac = zapnuto;
            ASSERT_TRUE(Zapsat()) << p.sekce[0];
            EXPECT_EQ(Obsahuje(protokol, p.hlavicka), zapnuto) << p.sekce[0];
            for (const auto& s : p.sekce) EXPECT_EQ(Obsahuje(protokol, s), zapnuto) << s;
        }
    }
}

TEST_F(ProtokolVyrovnani, SetMeansWithoutFaceMeansAreComputedFromTheFaceMeans)
{
    Tzaznam z = sit.surova.zaznam[1];
    z.poloha = false;
    z.smer = Gon(250.002L);
    z.zenit = Gon(300.5L);
    // The second face of record 0 repeats the 30.48 distance shown in the F1 row. With only set
    // means switched on, face means (A-03) are not written, yet they are still used to derive
    // A-04.
    z.delka = 0;
    sit.surova.PridejZaznam(z);
    z = sit.surova.zaznam[0];
    z.poloha = false;
    z.smer = Gon(200.002L);
    z.zenit = Gon(300);
    z.delka = 30.48L;
    sit.surova.PridejZaznam(z);
    sit.nastaveni.protokol.prumerSkupin = true;
    ASSERT_TRUE(Zapsat());
    EXPECT_FALSE(Obsahuje(protokol, "A-03"));
    EXPECT_TRUE(Obsahuje(protokol, "A-04 Průměr měřických skupin"));
    // mean of the faces: 0 and 200.002 - 200 give 0.001 gon
    EXPECT_TRUE(Obsahuje(protokol, "F1   0.00100  100.00000  30.4800")) << protokol.Text();
}

// The supplement lists stay empty here, so B-04 is written without any of its numbered
// subsections.
TEST_F(ProtokolVyrovnani, MeasurementsBeforeAdjustmentWithoutSupplementWriteOnlyB04)
{
    sit.doVyrovnani = sit.surova;
    sit.nastaveni.protokol.merPredVyr = true;
    ASSERT_TRUE(Zapsat());
    EXPECT_TRUE(Obsahuje(protokol, "B-04 Měření před vyrovnáním"));
    EXPECT_FALSE(Obsahuje(protokol, "B-04-"));
}

// The first write fills the document, so the empty text checked below shows that a failure also
// discards earlier contents.
TEST_F(ProtokolVyrovnani, FailureEmptiesTheDocumentAndClearsTheFlag)
{
    sit.PrepinaceZlatehoProtokolu();
    ASSERT_TRUE(Zapsat());
    ASSERT_FALSE(protokol.text.empty());

    // a value that is not a number is a fault upstream: the report fails instead of printing it
    sit.smer.zaznam[1].oprava = std::numeric_limits<real>::quiet_NaN();
    EXPECT_FALSE(Zapsat());
    EXPECT_FALSE(jeProtokol);
    EXPECT_TRUE(protokol.text.empty());

    // a missing list of a switched-on section
    sit.smer.zaznam[1].oprava = 0;
    TdataVyrovnani d = sit.Data();
    // The golden switches include the fixed points section, so a missing fixed list is enough to
    // make the write fail.
    d.souradniceFixni = nullptr;
    EXPECT_FALSE(protokol.zapsatVyrovnani(jeProtokol, d));
    EXPECT_TRUE(protokol.text.empty());

    // the next attempt succeeds again
    EXPECT_TRUE(Zapsat());
    EXPECT_TRUE(jeProtokol);
}

} // namespace
