#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "checks/Kontroly.h"
#include "foundation/Chyby.h"
#include "foundation/Nastaveni.h"

namespace {

constexpr real pi = std::numbers::pi_v<real>;
real Gon(real g) { return g * pi / 200; }

Tnastaveni Vychozi()
{
    Tnastaveni n;
    n.Default();
    return n;
}

// A raw record of setup `poradi`, set `skupina`, face I when `poloha`.
Tzaznam Zaznam(int poradi, int skupina, bool poloha, const std::string& cil, real smerGon, real zenitGon,
               real delka, real vyskaCil = 1.5L, const std::string& stn = "S")
{
    Tzaznam z;
    z.Vyprazdnit();
    z.poradi = poradi;
    z.skupina = skupina;
    z.poloha = poloha;
    z.cislo_stn = stn;
    z.cislo_cil = cil;
    z.vyska_stn = 1.6L;
    z.vyska_cil = vyskaCil;
    z.delka = delka;
    z.smer = Gon(smerGon);
    z.zenit = Gon(zenitGon);
    return z;
}

// One set of one pointing in both faces: face I, face II.
void PridejDvojici(Tmereni& m, int poradi, int skupina, real smerI, real smerII, real zenitI, real zenitII,
                   real delkaI, real delkaII, const std::string& cil = "A")
{
    m.PridejZaznam(Zaznam(poradi, skupina, true, cil, smerI, zenitI, delkaI));
    m.PridejZaznam(Zaznam(poradi, skupina, false, cil, smerII, zenitII, delkaII));
}

} // namespace

// ------------------------------------------------------------------ value check

TEST(KontrolaHodnot, LimitsIncludeTheirEndsAndTheFullTurnIsOutside)
{
    const Tnastaveni n = Vychozi();  // 2000 m, heights 2 m
    struct Pripad {
        const char* popis;
        void (*uprav)(Tzaznam&);
        int vlajka;
        bool chyba;
    };
    const Pripad pripady[] = {
        {"direction 0", [](Tzaznam& z) { z.smer = 0; }, 3, false},
        {"direction 2pi", [](Tzaznam& z) { z.smer = 2 * pi; }, 3, true},
        {"direction negative", [](Tzaznam& z) { z.smer = -1e-12L; }, 3, true},
        {"zenith 2pi", [](Tzaznam& z) { z.zenit = 2 * pi; }, 4, true},
        {"zenith just below 2pi", [](Tzaznam& z) { z.zenit = std::nextafter(2 * pi, 0.0L); }, 4, false},
        {"distance at limit", [](Tzaznam& z) { z.delka = 2000; }, 5, false},
        {"distance over limit", [](Tzaznam& z) { z.delka = 2000.0001L; }, 5, true},
        {"no distance", [](Tzaznam& z) { z.delka = 0; }, 5, false},
        {"instrument height at limit", [](Tzaznam& z) { z.vyska_stn = 2; }, 1, false},
        {"instrument height over", [](Tzaznam& z) { z.vyska_stn = 2.0001L; }, 1, true},
        {"target height negative", [](Tzaznam& z) { z.vyska_cil = -0.001L; }, 2, true},
        {"target height zero", [](Tzaznam& z) { z.vyska_cil = 0; }, 2, false},
        {"target height at limit", [](Tzaznam& z) { z.vyska_cil = 2; }, 2, false},
        {"target height over", [](Tzaznam& z) { z.vyska_cil = 2.0001L; }, 2, true},
        {"station is target", [](Tzaznam& z) { z.cislo_cil = z.cislo_stn; }, 0, true},
    };
    for (const Pripad& p : pripady) {
        Tmereni m;
        Tzaznam z = Zaznam(1, 1, true, "A", 10, 100, 100);
        p.uprav(z);
        m.PridejZaznam(z);
        ZkontrolovatHodnoty(m, 0, 0, n);
        EXPECT_EQ(m.zaznam[0].kontrola[p.vlajka], p.chyba) << p.popis;
        for (int j = 0; j <= 5; ++j)
            if (j != p.vlajka) EXPECT_FALSE(m.zaznam[0].kontrola[j]) << p.popis << " flag " << j;
    }
}

// ------------------------------------------------------------------ face check

TEST(KontrolaPoloh, FaceDifferencesAgainstTheirLimits)
{
    const Tnastaveni n = Vychozi();  // 10 mgon, 10 mgon, 50 mm
    struct Pripad {
        real smerII, zenitI, zenitII, delkaI, delkaII;
        bool v7, v8, v9, v14;
    };
    const Pripad pripady[] = {
        {300.002L, 100, 300, 100, 100, false, false, false, false},        // 2 mgon
        {300.015L, 100, 300, 100, 100, true, false, false, false},         // 15 mgon
        {300.010L, 100, 300, 100, 100, false, false, false, false},        // exactly at the limit
        {300.0101L, 100, 300, 100, 100, true, false, false, false},        // just over
        {300, 99.990L, 300.030L, 100, 100, false, true, false, false},     // sum deviation -20 mgon
        {300, 100, 299.990L, 100, 100, false, false, false, false},        // +10 mgon, at the limit
        {300, 100, 299.9899L, 100, 100, false, true, false, false},        // just over
        {300, 100, 300, 100, 100.050L, false, false, false, false},        // 50 mm
        {300, 100, 300, 100, 100.0501L, false, false, true, false},        // just over 50 mm
        {300, 100, 300, 100, 0, false, false, false, true},                // only face I has a distance
        {300, 100, 300, 0, 0, false, false, false, false},                 // no distance at all
    };
    for (const Pripad& p : pripady) {
        Tmereni m;
        PridejDvojici(m, 1, 1, 100, p.smerII, p.zenitI, p.zenitII, p.delkaI, p.delkaII);
        ZkontrolovatPolohy(m, 0, 1, n);
        for (const Tzaznam& z : m.zaznam) {
            EXPECT_EQ(z.kontrola[7], p.v7) << p.smerII;
            EXPECT_EQ(z.kontrola[8], p.v8) << p.zenitI;
            EXPECT_EQ(z.kontrola[9], p.v9) << p.delkaII;
            EXPECT_EQ(z.kontrola[14], p.v14) << p.delkaII;
            // the mean of a pair with one distance is that distance, never half of it
            const real prumer = (p.delkaI != 0 && p.delkaII != 0) ? (p.delkaI + p.delkaII) / 2
                                                                   : (p.delkaI != 0 ? p.delkaI : p.delkaII);
            EXPECT_NEAR(z.zapracovaniPoloha[3], prumer, 1e-12L) << p.delkaII;
        }
    }
}

TEST(KontrolaPoloh, FaceValuesOfAPairAndPairingFromTheOutsideIn)
{
    const Tnastaveni n = Vychozi();
    Tmereni m;
    // set: A I, B I, B II, A II (pairs (0,3) and (1,2)), then a second set with a lone record
    m.PridejZaznam(Zaznam(1, 1, true, "A", 50, 99, 200));
    m.PridejZaznam(Zaznam(1, 1, true, "B", 150, 101, 300));
    m.PridejZaznam(Zaznam(1, 1, false, "B", 350.004L, 298.998L, 300.010L));
    m.PridejZaznam(Zaznam(1, 1, false, "A", 250.002L, 301.004L, 200.020L, 1.7L));
    m.PridejZaznam(Zaznam(1, 2, true, "A", 50, 99, 200));
    m.zaznam[4].kontrola[7] = true;  // left over from an earlier pairing
    ZkontrolovatPolohy(m, 0, 4, n);

    const auto& a = m.zaznam[0].zapracovaniPoloha;
    EXPECT_NEAR(a[0], 0.020L, 1e-15);
    EXPECT_NEAR(a[1], Gon(0.002L), 1e-15);
    EXPECT_NEAR(a[2], Gon(400 - 99 - 301.004L), 1e-15);
    EXPECT_NEAR(a[3], 200.010L, 1e-15);
    EXPECT_NEAR(a[4], Gon(50.001L), 1e-15);
    EXPECT_NEAR(a[5], Gon(99 + (400 - 99 - 301.004L) / 2), 1e-15);
    EXPECT_EQ(m.zaznam[3].zapracovaniPoloha, a);
    EXPECT_TRUE(m.zaznam[0].kontrola[6]);  // target heights 1.5 and 1.7
    EXPECT_TRUE(m.zaznam[3].kontrola[6]);
    EXPECT_NEAR(m.zaznam[1].zapracovaniPoloha[1], Gon(0.004L), 1e-15);
    EXPECT_FALSE(m.zaznam[1].kontrola[6]);
    EXPECT_FALSE(m.zaznam[4].kontrola[7]);  // a record without a partner carries no face flag
}

// ------------------------------------------------------------------ set check

TEST(KontrolaSkupin, SpreadOfThePointingOverTheSets)
{
    const Tnastaveni n = Vychozi();  // 10 mgon, 10 mgon, 50 mm
    struct Pripad {
        const char* popis;
        real smer2, zenit2, delka2, vyska2;
        bool v10, v11, v12, v13;
    };
    const Pripad pripady[] = {
        {"equal", 50, 99, 200, 1.5L, false, false, false, false},
        {"direction at limit", 50.010L, 99, 200, 1.5L, false, false, false, false},
        {"direction over", 50.0101L, 99, 200, 1.5L, false, true, false, false},
        {"zenith at limit", 50, 98.990L, 200, 1.5L, false, false, false, false},
        {"zenith over", 50, 99.011L, 200, 1.5L, false, false, true, false},
        {"distance at limit", 50, 99, 200.050L, 1.5L, false, false, false, false},
        {"distance over", 50, 99, 200.051L, 1.5L, false, false, false, true},
        {"distance missing in one set", 50, 99, 0, 1.5L, false, false, false, false},
        {"target height differs", 50, 99, 200, 1.501L, true, false, false, false},
    };
    for (const Pripad& p : pripady) {
        Tmereni m;
        m.PridejZaznam(Zaznam(1, 1, true, "A", 50, 99, 200));
        m.PridejZaznam(Zaznam(1, 2, true, "A", p.smer2, p.zenit2, p.delka2, p.vyska2));
        ZkontrolovatSkupiny(m, 0, 1, n);
        for (const Tzaznam& z : m.zaznam) {
            EXPECT_EQ(z.kontrola[10], p.v10) << p.popis;
            EXPECT_EQ(z.kontrola[11], p.v11) << p.popis;
            EXPECT_EQ(z.kontrola[12], p.v12) << p.popis;
        }
        EXPECT_EQ(m.zaznam[0].kontrola[13], p.v13) << p.popis;
    }
}

TEST(KontrolaSkupin, DirectionsAcrossZeroAndGroupsOfOne)
{
    const Tnastaveni n = Vychozi();
    Tmereni m;
    m.PridejZaznam(Zaznam(1, 1, true, "A", 399.998L, 99, 200));
    m.PridejZaznam(Zaznam(1, 1, true, "B", 100, 99, 200));
    m.PridejZaznam(Zaznam(1, 2, true, "A", 0.004L, 99, 200));  // 6 mgon apart across zero
    m.PridejZaznam(Zaznam(1, 2, false, "B", 300.5L, 99, 200)); // other face: a group of its own
    m.PridejZaznam(Zaznam(1, 0, true, "B", 0, 0, 0));          // outside the sets: excluded
    for (auto& z : m.zaznam) z.kontrola[11] = true;
    ZkontrolovatSkupiny(m, 0, 4, n);
    for (const Tzaznam& z : m.zaznam) EXPECT_FALSE(z.kontrola[11]) << z.cislo_cil << " " << z.skupina;

    m.zaznam[2].smer = Gon(0.009L);  // 11 mgon from 399.998
    ZkontrolovatSkupiny(m, 0, 4, n);
    EXPECT_TRUE(m.zaznam[0].kontrola[11]);
    EXPECT_TRUE(m.zaznam[2].kontrola[11]);
    EXPECT_FALSE(m.zaznam[1].kontrola[11]);
}

// ------------------------------------------------------------------ the whole raw check

TEST(KontrolaMereni, CountersAndSummary)
{
    Tnastaveni n = Vychozi();
    Tchyby chyby;
    Tmereni m;
    // setup 1: instrument height 3 m on all three records
    PridejDvojici(m, 1, 1, 10, 210, 100, 300, 100, 100);
    m.PridejZaznam(Zaznam(1, 0, true, "C", 30, 100, 100));  // not in a set
    for (auto& z : m.zaznam) z.vyska_stn = 3;
    // setup 2: fine, in a set
    m.PridejZaznam(Zaznam(2, 1, true, "A", 10, 100, 100, 1.5L, "T"));
    m.PridejZaznam(Zaznam(2, 1, false, "A", 210, 300, 100, 1.5L, "T"));

    ZkontrolovatMereni(m, n, chyby, true);
    EXPECT_TRUE(m.zaznam[0].kontrola[1]);
    EXPECT_TRUE(m.zaznam[2].kontrola[1]);
    EXPECT_EQ(m.kontrola[1], 1);  // once per setup
    EXPECT_EQ(m.kontrola[0], 1);  // the record outside the sets
    EXPECT_EQ(chyby.suroveMereniPocetChyb.cislo_cil, "1");
    EXPECT_EQ(chyby.suroveMereniPocetChyb.vyska_stn, 1);
    EXPECT_EQ(chyby.suroveMereniCekovyPocetChyb, 2);
    for (const auto& z : m.zaznam) EXPECT_TRUE(z.jeZkontrolovano);

    // a wrong height on a later record of a setup counts for that setup too
    m.zaznam[4].vyska_stn = 2.5L;
    m.zaznam[4].jeZkontrolovano = false;
    ZkontrolovatMereni(m, n, chyby, true);
    EXPECT_EQ(m.kontrola[1], 2);
    EXPECT_EQ(chyby.suroveMereniCekovyPocetChyb, 3);
}

TEST(KontrolaMereni, IncrementalAndConditional)
{
    Tnastaveni n = Vychozi();
    Tchyby chyby;
    Tmereni m;
    PridejDvojici(m, 1, 1, 100, 300.015L, 100, 300, 100, 100);   // face error
    PridejDvojici(m, 2, 1, 100, 300, 100, 300, 100, 100, "B");  // fine

    n.prepinac.prehledChyb = false;
    ZkontrolovatMereni(m, n, chyby, false);  // switched off: nothing at all
    EXPECT_FALSE(m.zaznam[0].kontrola[7]);
    EXPECT_FALSE(m.zaznam[0].jeZkontrolovano);
    EXPECT_EQ(chyby.suroveMereniCekovyPocetChyb, 0);

    n.prepinac.prehledChyb = true;
    ZkontrolovatMereni(m, n, chyby, false);
    EXPECT_TRUE(m.zaznam[0].kontrola[7]);
    EXPECT_EQ(chyby.suroveMereniPocetChyb.smer, 2);  // both records of the pair
    EXPECT_EQ(chyby.suroveMereniCekovyPocetChyb, 2);

    // A checked setup is not checked again; an edited record re-checks its whole setup.
    m.zaznam[1].smer = Gon(300);
    ZkontrolovatMereni(m, n, chyby, false);
    EXPECT_TRUE(m.zaznam[0].kontrola[7]);
    m.zaznam[1].jeZkontrolovano = false;
    ZkontrolovatMereni(m, n, chyby, false);
    EXPECT_FALSE(m.zaznam[0].kontrola[7]);
    EXPECT_EQ(chyby.suroveMereniCekovyPocetChyb, 0);
    EXPECT_FALSE(ExistujeChyba(m, 7));
}

TEST(KontrolaMereni, DerivedListsGetSetAndValueChecks)
{
    const Tnastaveni n = Vychozi();
    Tmereni m;
    m.PridejZaznam(Zaznam(1, 1, true, "A", 50, 99, 200));
    m.PridejZaznam(Zaznam(1, 2, true, "A", 50.02L, 99, 2001));
    m.PridejZaznam(Zaznam(2, 1, true, "S", 50, 99, 200));
    ZkontrolovatOdvozenaMereni(m, n);
    EXPECT_TRUE(m.zaznam[0].kontrola[11]);
    EXPECT_TRUE(m.zaznam[1].kontrola[5]);
    EXPECT_TRUE(m.zaznam[2].kontrola[0]);  // station S = target S
    EXPECT_EQ(m.kontrola[11], 2);
    EXPECT_EQ(m.kontrola[5], 1);
    EXPECT_EQ(m.kontrola[0], 1);
}

// Three sets of five targets with the circle turned by 0, 66.667 and 133.333 gon: judged in the
// orientation of the first set they pass; a reading of set 2 off by 50 mgon is flagged with the
// other sets of its target, and nothing else is.
TEST(KontrolaMereni, TurnedSetsAreJudgedInTheOrientationOfTheFirstSet)
{
    const Tnastaveni n = Vychozi();
    const real smery[] = {10, 80, 150, 260, 330};
    const char* cile[] = {"A", "B", "C", "D", "E"};
    auto stanovisko = [&](real hrubaC) {
        Tmereni m;
        const real otoceni[] = {0, 66.667L, 133.333L};
        for (int s = 0; s < 3; ++s) {
            auto smer = [&](int k, real polohaII) {
                return std::fmod(smery[k] + otoceni[s] + polohaII + (s == 1 && k == 2 ? hrubaC : 0), 400);
            };
            for (int k = 0; k < 5; ++k) m.PridejZaznam(Zaznam(1, 0, true, cile[k], smer(k, 0), 99, 100));
            for (int k = 4; k >= 0; --k) m.PridejZaznam(Zaznam(1, 0, false, cile[k], smer(k, 200), 301, 100));
        }
        m.IdenfikujSkupiny();
        return m;
    };
    Tchyby chyby;
    Tmereni m = stanovisko(0);
    ASSERT_EQ(m.NejvetsiSkupina(), 3);
    ZkontrolovatMereni(m, n, chyby, true);
    EXPECT_EQ(m.kontrola[11], 0);
    EXPECT_EQ(chyby.suroveMereniCekovyPocetChyb, 0);

    m = stanovisko(0.050L);
    ZkontrolovatMereni(m, n, chyby, true);
    EXPECT_EQ(m.kontrola[11], 6);  // C in both faces of the three sets
    for (const Tzaznam& z : m.zaznam) EXPECT_EQ(z.kontrola[11], z.cislo_cil == "C") << z.cislo_cil << " " << z.skupina;
    EXPECT_EQ(m.kontrola[7], 0);
}

// ------------------------------------------------------------------ distance comparison

TEST(PorovnaniDelek, MeasuredAgainstComputedBetweenTheMarks)
{
    const Tnastaveni n = Vychozi();  // 100 mm
    Tsouradnice body;
    auto bod = [](const std::string& c, real x, real y, real z) {
        Tbod b;
        VyprazdnitBod(b);
        b.cislo = c;
        b.X = x;
        b.Y = y;
        b.Z = z;
        b.JePlny = true;
        return b;
    };
    body.PridejBod(bod("S", 0, 0, 100));
    body.PridejBod(bod("A", 300, 400, 100));  // 500 m horizontally
    body.PridejBod(bod("B", 0, 120, 150));    // 120 m, 50 m lower at S: 130 m
    Tbod prazdny;
    VyprazdnitBod(prazdny);
    prazdny.cislo = "C";
    body.PridejBod(prazdny);

    Tmereni prumery;
    Tzaznam z = Zaznam(1, 1, true, "A", 0, 100, 500.0 * 0.9999L);
    z.zkresleniDelky = 0.9999L;
    prumery.PridejZaznam(z);
    prumery.PridejZaznam(Zaznam(1, 1, true, "B", 0, 100, 130.1001L));
    prumery.PridejZaznam(Zaznam(1, 1, true, "C", 0, 100, 50));  // target not placed
    prumery.PridejZaznam(Zaznam(1, 1, true, "A", 0, 100, 0));   // no distance
    Tmereni vystup;
    PorovnatDelky(prumery, vystup, body, n);
    ASSERT_EQ(vystup.Pocet(), 2);
    const auto& a = vystup.zaznam[0].zapracovaniPoloha;
    EXPECT_NEAR(a[0], 500, 1e-12);
    EXPECT_NEAR(a[1], std::sqrt(std::pow(500 / 0.9999L, 2)), 1e-12);
    EXPECT_NEAR(a[2], a[1] - a[0], 1e-15);
    EXPECT_FALSE(vystup.zaznam[0].kontrola[0]);  // 50 mm
    EXPECT_NEAR(vystup.zaznam[1].zapracovaniPoloha[2], -0.1001L, 1e-12);
    EXPECT_TRUE(vystup.zaznam[1].kontrola[0]);
}

// ------------------------------------------------------------------ point checks

namespace {
Tbod B(const std::string& c, real x, real y, real z)
{
    Tbod b;
    VyprazdnitBod(b);
    b.cislo = c;
    b.X = x;
    b.Y = y;
    b.Z = z;
    b.JePlny = true;
    return b;
}
} // namespace

TEST(KontrolaBodu, DuplicateNumbersAndPositions)
{
    Tnastaveni n = Vychozi();
    Tchyby chyby;
    n.okno.bodyVstup = 1;

    Tsouradnice s;
    s.PridejBod(B("1", 10, 20, 30));
    s.PridejBod(B("1", 10, 20, 30));
    KontrolaSouradnic(s, chyby, true, n);
    EXPECT_EQ(chyby.souradniceFixniPocetChyb.X, 2);
    EXPECT_EQ(chyby.souradniceFixniPocetChyb.Y, 2);
    EXPECT_EQ(chyby.souradniceFixniPocetChyb.Z, 0);
    EXPECT_EQ(chyby.souradniceFixniCekovyPocetChyb, 4);
    EXPECT_TRUE(s.bod[0].kontrola[0] && s.bod[0].kontrola[1] && s.bod[0].kontrola[2]);

    s.bod[1].cislo = "2";
    s.bod[1].Z = -0.0L;
    s.bod[0].Z = 0;  // -0 and 0 are the same height
    KontrolaSouradnic(s, chyby, true, n);
    EXPECT_EQ(chyby.souradniceFixniPocetChyb.Y, 2);
    s.bod[1].Z = 31;
    KontrolaSouradnic(s, chyby, true, n);
    EXPECT_EQ(chyby.souradniceFixniPocetChyb.X, 0);
    EXPECT_EQ(chyby.souradniceFixniPocetChyb.Z, 2);  // horizontal duplicate only
    EXPECT_EQ(chyby.souradniceFixniCekovyPocetChyb, 0);
    EXPECT_TRUE(s.bod[1].kontrola[1]);
    EXPECT_FALSE(s.bod[1].kontrola[2]);

    // an empty record with the same number counts as a duplicate of the full point
    s.PridejPrazdnyBod();
    s.bod[2].cislo = "2";
    KontrolaSouradnic(s, chyby, true, n);
    EXPECT_EQ(chyby.souradniceFixniPocetChyb.X, 1);

    // the transformation list's total counts duplicate numbers only
    n.okno.bodyVstup = 2;
    s.bod[1].Z = 0;
    KontrolaSouradnic(s, chyby, true, n);
    EXPECT_EQ(chyby.souradniceTransformaceVstupPocetChyb.Y, 2);
    EXPECT_EQ(chyby.souradniceTransformaceVstupCekovyPocetChyb, 1);

    // without force nothing happens
    s.bod[1].cislo = "1";
    KontrolaSouradnic(s, chyby, false, n);
    EXPECT_EQ(chyby.souradniceTransformaceVstupCekovyPocetChyb, 1);
}

TEST(KontrolaBodu, ScaleFactorsOutsideTheOpenRange)
{
    const Tnastaveni n = Vychozi();  // 0.7 .. 1.3 exclusive
    Tchyby chyby;
    Tsouradnice s;
    const real hodnoty[] = {0.7L, 0.7001L, 1.3L, 1.2999L, 1};
    for (int i = 0; i < 5; ++i) {
        Tbod b = B(std::to_string(i), 0, 0, 0);
        b.zkresleni = hodnoty[i];
        s.PridejBod(b);
    }
    s.bod[4].cislo = "3";
    KontrolaMeritek(s, chyby, true, n);
    EXPECT_TRUE(s.bod[0].kontrola[1]);
    EXPECT_FALSE(s.bod[1].kontrola[1]);
    EXPECT_TRUE(s.bod[2].kontrola[1]);
    EXPECT_FALSE(s.bod[3].kontrola[1]);
    EXPECT_EQ(chyby.souradniceMeritkoPocetChyb.X, 2);
    EXPECT_EQ(chyby.souradniceMeritkoPocetChyb.Y, 2);
    EXPECT_EQ(chyby.souradniceMeritkoCekovyPocetChyb, 4);
}
