#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <numbers>
#include <sstream>

#include "checks/DoplnkoveMereni.h"
#include "checks/VektorDoplnek.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"

namespace fs = std::filesystem;

namespace {

constexpr real pi = std::numbers::pi_v<real>;

Tnastaveni Vychozi()
{
    Tnastaveni n;
    n.Default();
    return n;
}

Tzaznam Doplnek(const std::string& od, const std::string& k, real hodnota)
{
    Tzaznam z;
    z.Vyprazdnit();
    z.poradi = 1;
    z.cislo_stn = od;
    z.cislo_cil = k;
    z.delka = hodnota;
    return z;
}

Tbod Bod(const std::string& cislo, real x, real y, real z, bool fix = false)
{
    Tbod b;
    VyprazdnitBod(b);
    b.cislo = cislo;
    b.X = x;
    b.Y = y;
    b.Z = z;
    b.zkresleni = 1;
    b.JePlny = true;
    b.JeFixni = fix;
    return b;
}

std::string Obsah(const std::string& cesta)
{
    std::ifstream f(cesta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

// ------------------------------------------------------------------ files

TEST(SouboryDoplnku, UnitsOfTheFile)
{
    Tnastaveni n = Vychozi();  // gon, metres
    Tmereni s;
    int pozice = 0;
    ASSERT_TRUE(NacistRadkyDoplnku({"1 2 100"}, doplnekSmernik, n, s, pozice));
    EXPECT_NEAR(s.zaznam[0].delka, pi / 2, 1e-18);
    n.jednotky.uhel = 2;
    ASSERT_TRUE(NacistRadkyDoplnku({"1 2 90"}, doplnekSmernik, n, s, pozice));
    EXPECT_NEAR(s.zaznam[0].delka, pi / 2, 1e-18);

    n.jednotky.delka = 1;
    ASSERT_TRUE(NacistRadkyDoplnku({"", "A 5 B 10 1000", "A 0 B 0 1,5"}, doplnekDelka, n, s, pozice));
    ASSERT_EQ(s.Pocet(), 2);
    EXPECT_EQ(pozice, 2);
    EXPECT_EQ(s.zaznam[0].poradi, 1);
    EXPECT_EQ(s.zaznam[1].poradi, 2);
    EXPECT_NEAR(s.zaznam[0].vyska_stn, 1.524L, 1e-15);
    EXPECT_NEAR(s.zaznam[0].vyska_cil, 3.048L, 1e-15);
    EXPECT_NEAR(s.zaznam[0].delka, 304.8L, 1e-13);
    EXPECT_NEAR(s.zaznam[1].delka, 0.4572L, 1e-15);
    EXPECT_EQ(s.zaznam[0].sig_delka, -1);
    // checked at once: 1.524 m is a fine instrument height, 3.048 m is too high a target
    EXPECT_FALSE(s.zaznam[0].kontrola[1]);
    EXPECT_TRUE(s.zaznam[0].kontrola[2]);

    ASSERT_TRUE(NacistRadkyDoplnku({"L U"}, doplnekProvazeni, n, s, pozice));
    EXPECT_EQ(s.zaznam[0].delka, 0);

    // a wrong token count or a bad number rejects the whole file at that line
    EXPECT_FALSE(NacistRadkyDoplnku({"A 1 B 1 100", "", "A 1 B 100"}, doplnekDelka, n, s, pozice));
    EXPECT_EQ(pozice, 2);
    EXPECT_EQ(s.Pocet(), 0);
    EXPECT_FALSE(NacistRadkyDoplnku({"1 2 1e13"}, doplnekPrevyseni, n, s, pozice));
    EXPECT_FALSE(NacistRadkyDoplnku({"1 2 3"}, doplnekProvazeni, n, s, pozice));
}

TEST(SouboryDoplnku, ReadingRegistersEveryFileOfTheKind)
{
    const fs::path slozka = fs::temp_directory_path() / ("kartavo_doplnky_cteni_" + std::to_string(::getpid()));
    fs::remove_all(slozka);
    fs::create_directories(slozka);
    std::ofstream(slozka / "a.txt") << "1 2 100\n";
    std::ofstream(slozka / "b.txt") << "1 2\n";
    Tnastaveni n = Vychozi();
    n.okno.doplnek = doplnekSmernik;
    Tinfo info;
    Tmereni seznam;
    seznam.PridejZaznam(Doplnek("X", "Y", 1));
    seznam.PridejPrazdnyZaznam();
    const auto r = NacteniDoplnku(info, seznam, n,
                                  {(slozka / "a.txt").string(), (slozka / "missing.txt").string(),
                                   (slozka / "b.txt").string(), (slozka / "a.txt").string()});
    EXPECT_EQ(r.pocetSouboru, 4);
    EXPECT_EQ(r.pocetUspesnych, 2);
    EXPECT_EQ(r.neotevrene.size(), 1u);
    const auto soubory = info.VratSoubory(4);
    ASSERT_EQ(soubory.size(), 4u);
    EXPECT_FALSE(soubory[1].nacteni);
    EXPECT_FALSE(soubory[2].nacteni);
    EXPECT_EQ(soubory[2].hlaseni, 1);
    ASSERT_EQ(seznam.Pocet(), 3);  // the trailing empty record went away
    EXPECT_EQ(seznam.zaznam[1].soubor, 1);
    EXPECT_EQ(seznam.zaznam[2].soubor, 4);
    fs::remove_all(slozka);
}

TEST(SouboryDoplnku, WritingStopsAtTheFirstEmptyRecordAndKeepsAnOldFileOnFailure)
{
    const fs::path slozka = fs::temp_directory_path() / ("kartavo_doplnky_zapis_" + std::to_string(::getpid()));
    fs::remove_all(slozka);
    fs::create_directories(slozka);
    const std::string cesta = (slozka / "out.txt").string();
    Tnastaveni n = Vychozi();
    n.okno.doplnek = doplnekSmernik;
    Tmereni s;
    s.PridejZaznam(Doplnek("1", "2", pi / 2));
    s.PridejZaznam(Doplnek("1", "3", pi / 4));
    s.PridejPrazdnyZaznam();
    s.PridejZaznam(Doplnek("1", "4", 1));
    std::string chyba;
    ASSERT_TRUE(UlozeniDoplnku(s, n, cesta, chyba)) << chyba;
    EXPECT_EQ(Obsah(cesta), "1 2 100.00000\r\n1 3 50.00000\r\n");

    n.okno.doplnek = doplnekDelka;
    Tmereni d;
    Tzaznam z = Doplnek("A", "B", 123.45678L);
    z.vyska_stn = 1.5L;
    z.vyska_cil = 0;
    d.PridejZaznam(z);
    ASSERT_TRUE(UlozeniDoplnku(d, n, cesta, chyba)) << chyba;
    EXPECT_EQ(Obsah(cesta), "A 1.5000 B 0.0000 123.4568\r\n");

    d.zaznam[0].delka = 1e14L;
    EXPECT_FALSE(UlozeniDoplnku(d, n, cesta, chyba));
    EXPECT_EQ(Obsah(cesta), "A 1.5000 B 0.0000 123.4568\r\n");
    fs::remove_all(slozka);
}

TEST(SouboryDoplnku, ProjectLinesRoundTrip)
{
    Tmereni d;
    Tzaznam z = Doplnek("A", "B", 123.456L);
    z.vyska_stn = 1.5L;
    z.vyska_cil = 1.25L;
    d.PridejZaznam(z);
    z.sig_delka = 0.002L;
    d.PridejZaznam(z);
    d.PridejPrazdnyZaznam();
    std::vector<std::string> radky;
    UlozDoplnekDelka(d, radky);
    ASSERT_EQ(radky.size(), 2u);
    EXPECT_EQ(radky[0], "A\t1.5\tB\t1.25\t123.456");
    EXPECT_EQ(radky[1], "A\t1.5\tB\t1.25\t123.456\t0.002");
    Tmereni zpet;
    ASSERT_TRUE(NacistDoplnekDelka(zpet, radky));
    ASSERT_EQ(zpet.Pocet(), 2);
    EXPECT_EQ(zpet.zaznam[0].sig_delka, -1);
    EXPECT_EQ(zpet.zaznam[1].sig_delka, 0.002L);
    EXPECT_EQ(zpet.zaznam[1].poradi, 2);
    EXPECT_EQ(zpet.zaznam[1].vyska_cil, 1.25L);

    Tmereni h;
    h.PridejZaznam(Doplnek("1", "2", -3.5L));
    UlozDoplnekHodnota(h, radky);
    EXPECT_EQ(radky[0], "1\t2\t-3.5");
    ASSERT_TRUE(NacistDoplnekHodnota(zpet, radky));
    EXPECT_EQ(zpet.zaznam[0].delka, -3.5L);

    Tmereni p;
    p.PridejZaznam(Doplnek("L", "U", 0));
    p.zaznam[0].sig_delka = 0.001L;
    UlozDoplnekProvazeni(p, radky);
    EXPECT_EQ(radky[0], "L\tU\t0.001");
    ASSERT_TRUE(NacistDoplnekProvazeni(zpet, radky));
    EXPECT_EQ(zpet.zaznam[0].sig_delka, 0.001L);

    EXPECT_FALSE(NacistDoplnekHodnota(zpet, {"1\t2"}));
    EXPECT_EQ(zpet.Pocet(), 0);
    EXPECT_FALSE(NacistDoplnekProvazeni(zpet, {"1\t2\t3\t4"}));
    EXPECT_FALSE(NacistDoplnekDelka(zpet, {"A\t1\tB\t1\tx"}));
}

// ------------------------------------------------------------------ checks

TEST(KontrolaDoplnku, FlagsAndTotals)
{
    const Tnastaveni n = Vychozi();  // 2000 m, heights 2 m, height differences 100 m
    Tchyby chyby;
    TdoplnkoveMereni d;
    d.prevyseni.PridejZaznam(Doplnek("1", "2", 100));
    d.prevyseni.PridejZaznam(Doplnek("1", "2", -100));
    d.prevyseni.PridejZaznam(Doplnek("1", "2", 100.001L));
    d.smernik.PridejZaznam(Doplnek("1", "2", 2 * pi));
    d.smernik.PridejZaznam(Doplnek("1", "1", 0));
    Tzaznam z = Doplnek("A", "B", 0);
    z.vyska_stn = 0;
    z.vyska_cil = 2;
    d.delka.PridejZaznam(z);  // distance 0
    z.delka = 2000;
    z.vyska_stn = 2.01L;
    d.delka.PridejZaznam(z);
    d.provazeni.PridejZaznam(Doplnek("P", "P", 0));
    d.KonrolaCelkova(n, chyby);

    EXPECT_FALSE(d.prevyseni.zaznam[0].kontrola[3]);
    EXPECT_FALSE(d.prevyseni.zaznam[1].kontrola[3]);
    EXPECT_TRUE(d.prevyseni.zaznam[2].kontrola[3]);
    EXPECT_TRUE(d.smernik.zaznam[0].kontrola[3]);
    EXPECT_TRUE(d.smernik.zaznam[1].kontrola[0]);
    EXPECT_FALSE(d.smernik.zaznam[1].kontrola[3]);
    EXPECT_TRUE(d.delka.zaznam[0].kontrola[3]);
    EXPECT_FALSE(d.delka.zaznam[0].kontrola[2]);
    EXPECT_FALSE(d.delka.zaznam[1].kontrola[3]);
    EXPECT_TRUE(d.delka.zaznam[1].kontrola[1]);
    EXPECT_EQ(chyby.doplnekPrevyseniCekovyPocetChyb, 1);
    EXPECT_EQ(chyby.doplnekSmernikCekovyPocetChyb, 2);
    EXPECT_EQ(chyby.doplnekDelkaCekovyPocetChyb, 2);
    EXPECT_EQ(chyby.doplnekProvazeniCekovyPocetChyb, 1);
    EXPECT_EQ(d.PocetMereni(), 8);
}

// ------------------------------------------------------------------ preparation and vectors

TEST(PripravaDoplnku, ComparisonWithCoordinates)
{
    Tnastaveni n = Vychozi();  // bearings 50 mgon, heights and plumbing 100 mm
    Tinfo info;
    Tsouradnice urcovane, fixni;
    urcovane.PridejBod(Bod("N", 100, 0, 10));
    fixni.PridejBod(Bod("F1", 0, 0, 0, true));
    fixni.PridejBod(Bod("F2", 0.03L, 0, 50, true));  // 3 cm from F1 horizontally

    TdoplnkoveMereni vstup;
    // bearing F1 -> N is 0; measured 0.0001 rad gives a difference of -0.0001
    vstup.smernik.PridejZaznam(Doplnek("F1", "N", 0.0001L));
    // bearing N -> F1 is pi
    vstup.smernik.PridejZaznam(Doplnek("N", "F1", pi + 0.001L));
    vstup.smernik.PridejZaznam(Doplnek("F1", "X", 1));  // X is not a network point
    vstup.prevyseni.PridejZaznam(Doplnek("F1", "N", 10.05L));
    vstup.prevyseni.PridejZaznam(Doplnek("F1", "N", 10.2L));
    vstup.provazeni.PridejZaznam(Doplnek("F1", "F2", 0));
    Tzaznam d = Doplnek("F1", "N", std::hypot(100.0L, 10.0L));
    d.vyska_stn = d.vyska_cil = 0;
    vstup.delka.PridejZaznam(d);

    TdoplnkoveMereni doplnek;
    n.redukceMereni.polomerRefPlochy = 6380000;
    n.redukceMereni.typHladiny = 0;
    ASSERT_TRUE(doplnek.ZpracovaniDoVyrovnani(vstup, urcovane, fixni, n, info));

    ASSERT_EQ(doplnek.smernik.Pocet(), 2);
    const auto& s0 = doplnek.smernik.zaznam[0];
    EXPECT_EQ(s0.iStn, 1);
    EXPECT_EQ(s0.iCil, 0);
    EXPECT_NEAR(s0.zapracovaniPoloha[1], 0, 1e-18);
    EXPECT_NEAR(s0.zapracovaniPoloha[2], -0.0001L, 1e-15);
    EXPECT_FALSE(s0.kontrola[0]);
    EXPECT_NEAR(doplnek.smernik.zaznam[1].zapracovaniPoloha[2], -0.001L, 1e-15);
    EXPECT_TRUE(doplnek.smernik.zaznam[1].kontrola[0]);  // 1 mrad is over 50 mgon (0.785 mrad)
    EXPECT_EQ(doplnek.smernik.kontrola[0], 1);

    ASSERT_EQ(doplnek.prevyseni.Pocet(), 2);
    EXPECT_NEAR(doplnek.prevyseni.zaznam[0].zapracovaniPoloha[2], -0.05L, 1e-15);
    EXPECT_FALSE(doplnek.prevyseni.zaznam[0].kontrola[0]);
    EXPECT_TRUE(doplnek.prevyseni.zaznam[1].kontrola[0]);

    ASSERT_EQ(doplnek.provazeni.Pocet(), 1);
    EXPECT_NEAR(doplnek.provazeni.zaznam[0].zapracovaniPoloha[2], 0.03L, 1e-15);
    EXPECT_FALSE(doplnek.provazeni.zaznam[0].kontrola[0]);

    ASSERT_EQ(doplnek.delka.Pocet(), 1);
    const auto& d0 = doplnek.delka.zaznam[0];
    // the chord between the marks, scaled from the mean height 5 m down to the zero level
    const real m = 6380000.0L / 6380005.0L;
    EXPECT_NEAR(d0.zkresleniDelky, m, 1e-15);
    EXPECT_NEAR(d0.zapracovaniPoloha[0], std::hypot(100.0L, 10.0L), 1e-6);
    EXPECT_NEAR(d0.zapracovaniPoloha[1], std::sqrt(std::pow(100 / m, 2) + 100), 1e-12);
    EXPECT_FALSE(d0.kontrola[0]);

    EXPECT_TRUE(info.analyzaMereni.doplnekDelka);
    EXPECT_TRUE(info.analyzaMereni.doplnekProvazeni);

    // vectors: the plumbing between two fixed points stays out, the others go in
    Tsouradnice body = urcovane;
    body.PridejBody2(fixni);
    TvektorDoplnek v;
    v.Nacist(doplnek, body, n, 1);
    v.PocetVse();
    EXPECT_EQ(v.pocetProvazeni, 0);
    EXPECT_EQ(v.pocetSmernik, 2);
    EXPECT_EQ(v.pocetDelka, 1);
    EXPECT_EQ(v.pocet, 1 + 2 + 2);
    EXPECT_TRUE(v.jeDoplnek);
    EXPECT_FALSE(v.jeProvazeni);
    const TmerenaVelicina& q = v.smernik.zaznam[1];
    EXPECT_EQ(q.typ, 5);
    EXPECT_EQ(q.poradi, 1);
    EXPECT_EQ(q.skupina, -1);
    EXPECT_EQ(q.odchylka, n.doplnek.odchylka_smernik);
    EXPECT_NEAR(q.vaha, 1 / (n.doplnek.odchylka_smernik * n.doplnek.odchylka_smernik), 1e-6);
    EXPECT_EQ(q.posun, 0);
    EXPECT_EQ(q.iStn, 0);
    EXPECT_EQ(v.delka.zaznam[0].typ, 4);
    EXPECT_NEAR(v.delka.zaznam[0].zkresleni, m, 1e-15);

    v.Clear();
    EXPECT_EQ(v.pocet, -1);
    EXPECT_EQ(v.pocetDelkaOdlehly, -1);
    EXPECT_FALSE(v.jeSmernik);
}

TEST(PripravaDoplnku, EmptyInputGivesEmptyListsAndClearsTheFlags)
{
    const Tnastaveni n = Vychozi();
    Tinfo info;
    info.analyzaMereni.doplnekSmernik = true;
    TdoplnkoveMereni doplnek, vstup;
    doplnek.smernik.PridejZaznam(Doplnek("1", "2", 1));  // left from an earlier analysis
    vstup.smernik.PridejPrazdnyZaznam();
    ASSERT_TRUE(doplnek.ZpracovaniDoVyrovnani(vstup, Tsouradnice(), Tsouradnice(), n, info));
    EXPECT_EQ(doplnek.smernik.Pocet(), 0);
    EXPECT_FALSE(info.analyzaMereni.doplnekSmernik);
}
