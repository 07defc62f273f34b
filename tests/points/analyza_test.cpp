// The analysis pipeline on a small network built by hand: two sets in both faces from true
// coordinates. The raw values invert the reductions (no instrument heights, level at 500 m):
// the raw distance is the distance the adjustment computes from coordinates divided by the
// distance scale m, and the raw zenith angle is the one computed from coordinates plus half
// the central angle. The approximate coordinates must then come out within millimetres.
#include "points/AnalyzaMereni.h"

#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr real R = 6380000;
constexpr real H0 = 500;

Tbod Bod(const std::string& cislo, real X, real Y, real Z, bool fix)
{
    Tbod b;
    VyprazdnitBod(b);
    b.cislo = cislo;
    b.X = X;
    b.Y = Y;
    b.Z = Z;
    b.JePlny = true;
    b.JeFixni = fix;
    return b;
}

struct Tcil {
    Tbod bod;
    bool delka = true;
};

// Two sets of one station setup in the classic face order (face I on T1..Tn, face II back); the
// circle reads 0.02 mrad more in every set, within the set-difference limit.
void PridatSetup(Tmereni& m, int poradi, const Tbod& S, const std::vector<Tcil>& cile, real orientace)
{
    for (int skupina = 1; skupina <= 2; ++skupina) {
        std::vector<Tzaznam> prvni;
        for (const Tcil& c : cile) {
            Tzaznam z;
            z.poradi = poradi;
            z.skupina = skupina;
            z.poloha = true;
            z.cislo_stn = S.cislo;
            z.cislo_cil = c.bod.cislo;
            z.vyska_stn = 0;
            z.vyska_cil = 0;
            z.smer = NormalizovatUhel(SmernikBodu(S, c.bod) - orientace + 0.00002L * skupina);
            const real m = (R + H0) / (R + (S.Z + c.bod.Z) / 2);
            const real dZ = c.bod.Z - S.Z;
            const real D = std::sqrt(std::pow(VodorovnaDelka(S, c.bod), 2) + m * m * dZ * dZ);
            const real d = D / m;
            const real kappa = std::sqrt((d * d - dZ * dZ) / ((R + S.Z) * (R + c.bod.Z)));
            z.zenit = std::acos(m * dZ / D) + kappa / 2;
            z.delka = c.delka ? d : 0;
            z.sig_smer = 0.0001L * poradi;
            prvni.push_back(z);
        }
        for (const Tzaznam& z : prvni) m.PridejZaznam(z);
        for (auto it = prvni.rbegin(); it != prvni.rend(); ++it) {
            Tzaznam z = *it;
            z.poloha = false;
            z.smer = NormalizovatUhel(z.smer + PI);
            z.zenit = DVE_PI - z.zenit;
            m.PridejZaznam(z);
        }
    }
}

struct Tanalyza : ::testing::Test {
    Tnastaveni nastaveni;
    Tinfo info;
    Tmereni surova, doVyrovnani, fixniDelky, vsechnyDelky;
    Tsouradnice fixni, priblizne, meritko, vstup;

    const Tbod A = Bod("1", 1000, 1000, 500, true);
    const Tbod B = Bod("2", 1600, 1100, 505, true);
    const Tbod C = Bod("3", 1200, 1700, 498, true);
    const Tbod N1 = Bod("11", 1400, 1400, 503, false);
    const Tbod N2 = Bod("12", 1900, 1500, 510, false);
    const Tbod U = Bod("13", 2000, 900, 500, false);   // seen by one direction only

    void SetUp() override
    {
        nastaveni.Default();
        nastaveni.redukceMereni.typHladiny = 2;
        nastaveni.redukceMereni.vyskaHladiny = H0;
        PridatSetup(surova, 1, A, {{B}, {C}, {N1}, {U, false}}, 0.5L);
        PridatSetup(surova, 2, N1, {{A}, {N2}}, 2.0L);
        PridatSetup(surova, 3, B, {{A}, {N2}}, 4.0L);
        vstup.PridejBod(B);
        vstup.PridejBod(A);
        vstup.PridejBod(C);
        vstup.PridejBod(Bod("99", 0, 0, 0, true));  // not observed: plays no part
    }

    int Spustit()
    {
        return AnalyzaMereni(doVyrovnani, fixniDelky, vsechnyDelky, info, nastaveni, fixni, priblizne, meritko,
                             vstup, surova);
    }
};

void Blizko(const Tbod& b, const Tbod& pravda, real tol)
{
    EXPECT_EQ(b.cislo, pravda.cislo);
    EXPECT_NEAR(b.X, pravda.X, tol) << pravda.cislo;
    EXPECT_NEAR(b.Y, pravda.Y, tol) << pravda.cislo;
    EXPECT_NEAR(b.Z, pravda.Z, tol) << pravda.cislo;
}

}  // namespace

TEST_F(Tanalyza, BuildsTheInputsOfTheAdjustment)
{
    const Tmereni puvodni = surova;
    const int pocet = Spustit();

    // new points only, sorted by number; the unplaced point is missing
    ASSERT_EQ(priblizne.bod.size(), 2u);
    Blizko(priblizne.bod[0], N1, 0.005);
    Blizko(priblizne.bod[1], N2, 0.005);
    EXPECT_EQ(priblizne.bod[0].poradi, 1);
    EXPECT_EQ(priblizne.bod[1].poradi, 2);
    EXPECT_EQ(priblizne.bod[0].zkresleni, 1);
    // fixed points exactly as given, sorted, with their scale factors; 99 is not used
    ASSERT_EQ(fixni.bod.size(), 3u);
    EXPECT_EQ(fixni.bod[0].cislo, "1");
    EXPECT_EQ(fixni.bod[1].cislo, "2");
    EXPECT_EQ(fixni.bod[2].cislo, "3");
    EXPECT_EQ(fixni.bod[1].X, B.X);
    EXPECT_EQ(fixni.bod[1].Z, B.Z);
    EXPECT_EQ(fixni.bod[0].zkresleni, 1);

    // face means: one record per set and target, minus the two sets towards the unplaced point
    EXPECT_EQ(pocet, 2 * 8 - 2);
    ASSERT_EQ(doVyrovnani.Pocet(), pocet);
    const Tbod* body[] = {&A, &B, &C, &N1, &N2};
    auto Z = [&](const std::string& c) {
        for (const Tbod* b : body)
            if (b->cislo == c) return b->Z;
        return real(-1000);
    };
    bool sada2 = false;
    for (const Tzaznam& z : doVyrovnani.zaznam) {
        EXPECT_NE(z.cislo_cil, "13");
        EXPECT_NEAR(z.zkresleniDelky, (R + H0) / (R + (Z(z.cislo_stn) + Z(z.cislo_cil)) / 2), 1e-9);
        if (z.cislo_stn == "1" && z.cislo_cil == "2" && z.skupina == 2) {
            // the face mean of set 2 keeps its offset
            EXPECT_NEAR(z.smer, NormalizovatUhel(SmernikBodu(A, B) - 0.5L + 0.00004L), 1e-12);
            // the reduced distance is what the adjustment computes from coordinates
            EXPECT_NEAR(z.delka, SikmaDelkaMeritko(A, B, z.zkresleniDelky), 1e-6);
            EXPECT_NEAR(z.zenit, ZenitBoduMeritko(A, B, z.zkresleniDelky), 1e-9);
            sada2 = true;
        }
    }
    EXPECT_TRUE(sada2);

    // distance comparisons: every measured distance against all points, and between fixed points
    EXPECT_EQ(vsechnyDelky.Pocet(), 3 + 2 + 2);
    EXPECT_EQ(fixniDelky.Pocet(), 3);
    for (const Tzaznam& z : vsechnyDelky.zaznam) {
        EXPECT_LT(std::fabs(z.zapracovaniPoloha[2]), 0.003) << z.cislo_stn << "-" << z.cislo_cil;
        EXPECT_FALSE(z.kontrola[0]);
    }
    EXPECT_TRUE(info.analyzaMereni.mereniDoVyrovnani);
    EXPECT_TRUE(info.analyzaMereni.souradnicePriblizne);
    EXPECT_TRUE(info.analyzaMereni.souradniceFixni);
    EXPECT_TRUE(info.analyzaMereni.delkyMeziFixBody);
    // the inputs stay as they were
    ASSERT_EQ(surova.Pocet(), puvodni.Pocet());
    EXPECT_EQ(surova.zaznam[0].smer, puvodni.zaznam[0].smer);
    EXPECT_EQ(vstup.bod.size(), 4u);
}

TEST_F(Tanalyza, MeanLevelIgnoresTheUnplacedPoint)
{
    // the mean level of the placed points is 504 m, so no line of the network is scaled by
    // more than 6e-7; counting the unplaced point as Z = 0 would put the level near 255 m
    // and shorten every line by 4e-5 (4 cm per km)
    nastaveni.redukceMereni.typHladiny = 1;
    Spustit();
    ASSERT_GT(doVyrovnani.Pocet(), 0);
    for (const Tzaznam& z : doVyrovnani.zaznam) EXPECT_NEAR(z.zkresleniDelky, 1, 1e-6);
    ASSERT_EQ(priblizne.bod.size(), 2u);
    Blizko(priblizne.bod[0], N1, 0.005);
}

TEST_F(Tanalyza, GivenNonFixedPointIsKeptOnlyWhenAsked)
{
    // 12 is given 30 cm off in X; B sees it as a known point (orientation only), the new
    // station 11 places it once more polarly
    Tbod N2posunuty = N2;
    N2posunuty.X += 0.3L;
    vstup.PridejBod(N2posunuty);
    Spustit();
    ASSERT_EQ(priblizne.bod.size(), 2u);
    // off: the lower median of {given, polar from 11} per coordinate, the true X
    EXPECT_EQ(priblizne.bod[1].cislo, "12");
    EXPECT_NEAR(priblizne.bod[1].X, N2.X, 0.005);
    EXPECT_FALSE(priblizne.bod[1].JeFixni);
    nastaveni.prepinac.zachovatSouradnice = true;
    Spustit();
    ASSERT_EQ(priblizne.bod.size(), 2u);
    EXPECT_EQ(priblizne.bod[1].X, N2posunuty.X);
    EXPECT_EQ(priblizne.bod[1].Y, N2posunuty.Y);
    EXPECT_EQ(priblizne.bod[1].zkresleni, 1);
}

TEST_F(Tanalyza, MeasuredDistanceBetweenFixedPointsOverTheLimitIsFlagged)
{
    Tbod Bspatne = B;
    Bspatne.X += 0.5L;
    vstup.bod[0] = Bspatne;
    Spustit();
    bool oznacen = false;
    for (const Tzaznam& z : fixniDelky.zaznam)
        if ((z.cislo_stn == "1" && z.cislo_cil == "2") || (z.cislo_stn == "2" && z.cislo_cil == "1")) {
            EXPECT_TRUE(z.kontrola[0]);
            oznacen = true;
        }
    EXPECT_TRUE(oznacen);
}

// ---------------------------------------------------------------- synthetic networks

#include "support/SyntetickaSit.h"

namespace {

struct TsyntetickyVysledek {
    Tsouradnice priblizne, fixni;
    Tmereni doVyrovnani;
    TsyntetickaSit sit;
};

TsyntetickyVysledek AnalyzovatSyntetickou(const TparametrySyntetickeSite& p, int typHladiny)
{
    TsyntetickyVysledek v;
    v.sit = VytvoritSyntetickouSit(p);
    v.sit.redukce.typHladiny = typHladiny;
    // The approximation starts from fixed points that see each other: the first station and
    // its first two targets join the fixed points spread over the network.
    auto Fixovat = [&](const std::string& cislo) {
        for (TsyntetickyBod& b : v.sit.body)
            if (b.cislo == cislo) b.jeFixni = true;
    };
    Fixovat(v.sit.stanoviska[0].cislo);
    Fixovat(v.sit.stanoviska[0].cile[0].cislo);
    Fixovat(v.sit.stanoviska[0].cile[1].cislo);
    TvysledekSite gen;
    std::string chyba;
    EXPECT_TRUE(GenerovatSyntetickouSit(v.sit, gen, chyba)) << chyba;

    Tnastaveni nastaveni;
    nastaveni.Default();
    nastaveni.redukceMereni.polomerRefPlochy = v.sit.redukce.polomerRefPlochy;
    nastaveni.redukceMereni.zakladniZkresleni = v.sit.redukce.zakladniZkresleni;
    nastaveni.redukceMereni.typHladiny = static_cast<std::uint8_t>(typHladiny);
    nastaveni.redukceMereni.vyskaHladiny = v.sit.redukce.vyskaHladiny;

    Tmereni surova;
    for (const TsyntetickyZaznam& s : gen.zaznamy) {
        Tzaznam z;
        z.poradi = s.poradi;
        z.skupina = s.skupina;
        z.poloha = s.poloha;
        z.cislo_stn = s.cisloStn;
        z.cislo_cil = s.cisloCil;
        z.vyska_stn = s.vyskaStn;
        z.vyska_cil = s.vyskaCil;
        z.smer = s.smer;
        z.zenit = s.zenit;
        z.delka = s.delka;
        surova.PridejZaznam(z);
    }
    Tsouradnice vstup, meritko;
    for (const TsyntetickyBod& b : v.sit.body) {
        if (b.jeFixni) vstup.PridejBod(Bod(b.cislo, b.X, b.Y, b.Z, true));
        if (b.zkresleni > 0) {
            Tbod m = Bod(b.cislo, 0, 0, 0, false);
            m.zkresleni = b.zkresleni;
            meritko.PridejBod(m);
        }
    }
    Tinfo info;
    Tmereni fixniDelky, vsechnyDelky;
    AnalyzaMereni(v.doVyrovnani, fixniDelky, vsechnyDelky, info, nastaveni, v.fixni, v.priblizne, meritko, vstup,
                  surova);
    return v;
}

void OveritPriblizne(const TsyntetickyVysledek& v, real tolerance)
{
    int pocetNovych = 0;
    for (const TsyntetickyBod& b : v.sit.body) {
        if (b.jeFixni) continue;
        ++pocetNovych;
        const Tbod* nalezeny = nullptr;
        for (const Tbod& p : v.priblizne.bod)
            if (p.cislo == b.cislo) nalezeny = &p;
        ASSERT_NE(nalezeny, nullptr) << b.cislo;
        EXPECT_NEAR(nalezeny->X, b.X, tolerance) << b.cislo;
        EXPECT_NEAR(nalezeny->Y, b.Y, tolerance) << b.cislo;
        EXPECT_NEAR(nalezeny->Z, b.Z, tolerance) << b.cislo;
    }
    EXPECT_EQ(static_cast<int>(v.priblizne.bod.size()), pocetNovych);
}

}  // namespace

TEST(AnalyzaSyntetickeSite, EveryNewPointIsPlacedNearTheTruth)
{
    struct Tpripad { bool nahodne; int typHladiny; real zkresleni; std::uint64_t semeno; };
    for (const Tpripad& c : {Tpripad{false, 0, -1, 1}, Tpripad{true, 1, 0.9996L, 7}, Tpripad{true, 2, -1, 3}}) {
        TparametrySyntetickeSite p;
        p.pocetBodu = 25;
        p.nahodne = c.nahodne;
        p.zkresleniZaklad = c.zkresleni;
        p.zkresleniGradient = c.zkresleni > 0 ? 0.0001L : 0;
        p.semeno = c.semeno;
        const TsyntetickyVysledek v = AnalyzovatSyntetickou(p, c.typHladiny);
        // noise-free observations invert the reduction chain: a tenth of a millimetre at most
        OveritPriblizne(v, 0.0001);
        for (const Tzaznam& z : v.doVyrovnani.zaznam) EXPECT_GT(z.zkresleniDelky, 0.99);
    }
}

TEST(AnalyzaSyntetickeSite, NoiseAndAGrossErrorStayWithinCentimetres)
{
    TparametrySyntetickeSite p;
    p.pocetBodu = 30;
    p.nahodne = true;
    p.semeno = 11;
    p.pocetSousedu = 6;
    p.sigSmer = 0.3L * GON_NA_RADIANY / 1000;  // 0.3 mgon
    p.sigZenit = 0.3L * GON_NA_RADIANY / 1000;
    p.sigDelka = 0.002L;
    p.pocetHrubychChyb = 1;
    const TsyntetickyVysledek v = AnalyzovatSyntetickou(p, 1);
    OveritPriblizne(v, 0.05);
}
