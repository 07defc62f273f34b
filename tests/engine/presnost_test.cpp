// A-priori accuracy from data whose scatter is known by construction, and the choice of the
// accuracy source with its fallbacks.
#include "engine/Presnost.h"

#include "engine/Vahy.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Tzaznam Z(int poradi, int skupina, const std::string& stn, const std::string& cil, real smer, real zenit, real delka)
{
    Tzaznam z;
    z.poradi = poradi;
    z.skupina = skupina;
    z.poloha = true;
    z.cislo_stn = stn;
    z.cislo_cil = cil;
    z.vyska_stn = 1.5L;
    z.vyska_cil = 1.5L;
    z.smer = smer;
    z.zenit = zenit;
    z.delka = delka;
    z.soubor = 4;
    return z;
}

struct PresnostTest : ::testing::Test {
    Tnastaveni nastaveni;
    Tinfo info;
    Tvahy vahy;
    Tmereni m;
    void SetUp() override { nastaveni.Default(); }
};

// The true geometry of a triangle and its directions read from arbitrary circle orientations.
struct Ttrojuhelnik {
    struct B { std::string c; real X, Y; };
    B b[3];
    real Smernik(int a, int c) const { return NormalizovatUhel(std::atan2(b[c].Y - b[a].Y, b[c].X - b[a].X)); }
    // setup `poradi` at point a, set `skupina`, circle orientation o; the direction to c gets `chyba`
    void Stanovisko(Tmereni& m, int poradi, int skupina, int a, real o, real chybaPrvni = 0, real chybaDruhe = 0) const
    {
        const int c1 = (a + 1) % 3, c2 = (a + 2) % 3;
        m.PridejZaznam(Z(poradi, skupina, b[a].c, b[c1].c, NormalizovatUhel(Smernik(a, c1) - o + chybaPrvni), 1.57L,
                         100));
        m.PridejZaznam(Z(poradi, skupina, b[a].c, b[c2].c, NormalizovatUhel(Smernik(a, c2) - o + chybaDruhe), 1.57L,
                         100));
    }
};

}  // namespace

TEST_F(PresnostTest, InternalAccuracyOfRepeatedSets)
{
    // station 1: target A in three sets, target B in two; directions of A straddle zero
    const real e = 0.0002L;
    m.PridejZaznam(Z(1, 1, "S", "A", DVE_PI - e, 1.60L, 100.003L));
    m.PridejZaznam(Z(1, 1, "S", "B", 1.0L, 1.50L, 50.000L));
    m.PridejZaznam(Z(1, 2, "S", "A", 0, 1.60L + e, 100.001L));
    m.PridejZaznam(Z(1, 2, "S", "B", 1.0L + 2 * e, 1.50L, 0));  // no distance in this set
    m.PridejZaznam(Z(1, 3, "S", "A", e, 1.60L - e, 100.002L));
    // station 2: one target in two sets
    m.PridejZaznam(Z(2, 1, "T", "A", 2.0L, 1.55L, 80.000L));
    m.PridejZaznam(Z(2, 2, "T", "A", 2.0L + 4 * e, 1.55L + 2 * e, 80.004L));
    EXPECT_TRUE(VypocetVnitrniPresnosti(vahy, m, info, nastaveni));

    const TvnitrniPresnost& s = vahy.smer.vnitrniPresnost;
    ASSERT_EQ(s.odchylkaSkupina.Pocet(), 3);
    // A: -e, 0, e around zero -> mean 0 (not pi), s = e
    EXPECT_EQ(s.odchylkaSkupina.zaznam[0].cislo_cil, "A");
    EXPECT_EQ(s.odchylkaSkupina.zaznam[0].skupina, 3);
    EXPECT_NEAR(NormalizovatUhelSymetricky(s.odchylkaSkupina.zaznam[0].vyska_cil), 0, 1e-15);
    EXPECT_NEAR(s.odchylkaSkupina.zaznam[0].vyska_stn, e, 1e-15);
    // B: 1, 1 + 2e -> s = sqrt(2) e; T-A: s = sqrt(8) e
    EXPECT_NEAR(s.odchylkaSkupina.zaznam[1].vyska_stn, std::sqrt(2.0L) * e, 1e-15);
    EXPECT_NEAR(s.odchylkaSkupina.zaznam[2].vyska_stn, std::sqrt(8.0L) * e, 1e-15);
    // station S pools A (3 values) and B (2 values): sqrt((e^2 3 + 2 e^2 2) / 5)
    ASSERT_EQ(s.odchylkaStanovisko.Pocet(), 2);
    const real sS = std::sqrt((3 * e * e + 2 * 2 * e * e) / 5);
    EXPECT_NEAR(s.odchylkaStanovisko.zaznam[0].vyska_stn, sS, 1e-15);
    EXPECT_EQ(s.odchylkaStanovisko.zaznam[0].skupina, 2);
    EXPECT_EQ(s.odchylkaStanovisko.zaznam[1].skupina, 1);
    // overall: stations weighted by their numbers of groups
    EXPECT_NEAR(s.odchylkaCelkova.vyska_stn, std::sqrt((sS * sS * 2 + 8 * e * e * 1) / 3), 1e-15);
    // annotated copies: mean, deviation mean - value, group and station deviations, limit flag
    ASSERT_EQ(s.mereniSkupina.Pocet(), 7);
    const Tzaznam& kopie = s.mereniSkupina.zaznam[0];
    EXPECT_NEAR(kopie.vaha_smer, e, 1e-15);
    EXPECT_NEAR(kopie.sig_delka, e, 1e-15);
    EXPECT_NEAR(kopie.sig_smer, sS, 1e-15);

    // distances: A 100.003, 100.001, 100.002 -> s = 0.001; B has only one distance; T: 80, 80.004
    const TvnitrniPresnost& d = vahy.delka.vnitrniPresnost;
    ASSERT_EQ(d.odchylkaSkupina.Pocet(), 2);
    EXPECT_NEAR(d.odchylkaSkupina.zaznam[0].vyska_stn, 0.001L, 1e-12);
    EXPECT_NEAR(d.odchylkaSkupina.zaznam[0].vyska_cil, 100.002L, 1e-12);
    EXPECT_NEAR(d.odchylkaSkupina.zaznam[1].vyska_stn, std::sqrt(8e-6L), 1e-12);
    EXPECT_EQ(d.mereniSkupina.Pocet(), 5);
    EXPECT_TRUE(info.infoVahy.delka.vnitrniPresnost);
    EXPECT_TRUE(info.infoVahy.vnitrniPresnost);
}

TEST_F(PresnostTest, GroupOfTwoSetsHasHalfTheSetLimit)
{
    // two sets 1.0 apart in distance: each deviates by 0.5 from the mean; the limit of a
    // group of two is 0.5 x the set-difference limit
    for (real mez : {0.99L, 1.01L}) {
        nastaveni.mezSkupina.rozdil_delka = mez;
        Tmereni dve;
        dve.PridejZaznam(Z(1, 1, "S", "A", 1, 1.5L, 100));
        dve.PridejZaznam(Z(1, 2, "S", "A", 1, 1.5L, 101));
        VypocetVnitrniPresnosti(vahy, dve, info, nastaveni);
        ASSERT_EQ(vahy.delka.vnitrniPresnost.mereniSkupina.Pocet(), 2);
        for (const Tzaznam& z : vahy.delka.vnitrniPresnost.mereniSkupina.zaznam) {
            EXPECT_NEAR(std::fabs(z.vaha_smer), 0.5L, 1e-15);
            EXPECT_EQ(z.poloha, mez > 1) << mez;
        }
    }
}

TEST_F(PresnostTest, ReciprocalZenithAnglesAndDistances)
{
    const real e = 0.0001L;
    m.PridejZaznam(Z(1, 1, "A", "B", 0.1L, 1.5L, 200.001L));
    m.PridejZaznam(Z(1, 2, "A", "B", 0.1L, 1.5L + 2 * e, 200.003L));
    m.PridejZaznam(Z(2, 1, "B", "A", 3.0L, PI - 1.5L - 4 * e, 200.002L));
    m.PridejZaznam(Z(2, 1, "B", "C", 3.0L, 1.6L, 0));  // not reciprocal
    EXPECT_FALSE(VypocetVnejsiPresnosti(vahy, m, info, nastaveni));  // no triangle of directions

    // zenith sample: 1.5, 1.5 + 2e, 1.5 + 4e -> mean 1.5 + 2e, s = 2e, n - 1 = 2
    const TvnejsiPresnost& z = vahy.zenit.vnejsiPresnost;
    ASSERT_EQ(z.odchylkaTrojuhelnik.Pocet(), 1);
    EXPECT_EQ(z.odchylkaTrojuhelnik.zaznam[0].skupina, 2);
    EXPECT_NEAR(z.odchylkaTrojuhelnik.zaznam[0].vyska_stn, 2 * e, 1e-15);
    EXPECT_NEAR(z.odchylkaCelkova.vyska_stn, 2 * e, 1e-15);
    ASSERT_EQ(z.mereniTrojuhelnik.Pocet(), 3);
    // the backward copy carries pi - mean and its own deviation
    EXPECT_NEAR(z.mereniTrojuhelnik.zaznam[2].vaha_delka, PI - 1.5L - 2 * e, 1e-15);
    EXPECT_NEAR(z.mereniTrojuhelnik.zaznam[2].vaha_smer, 2 * e, 1e-15);
    EXPECT_NEAR(z.mereniTrojuhelnik.zaznam[2].vaha_zenit,
                std::sqrt((2.0L / 2) / 3) * nastaveni.mezProtismer.rozdil_zenit, 1e-18);
    // distances 200.001, 200.003, 200.002: s = 0.001
    EXPECT_NEAR(vahy.delka.vnejsiPresnost.odchylkaCelkova.vyska_stn, 0.001L, 1e-12);
    EXPECT_TRUE(info.infoVahy.zenit.vnejsiPresnost);
    EXPECT_TRUE(info.infoVahy.delka.vnejsiPresnost);
    EXPECT_FALSE(info.infoVahy.smer.vnejsiPresnost);
    EXPECT_FALSE(info.infoVahy.vnejsiPresnost);
}

TEST_F(PresnostTest, TriangleClosureGivesTheDeviationOfOneDirection)
{
    // One set per station, misclosure w in one direction: the least-squares residuals are
    // w/7 on each of the six directions and on the condition, so vTv = w^2/7 with r = 1.
    const real w = 0.0007L;
    const Ttrojuhelnik kladny{{{"1", 0, 0}, {"2", 500, 0}, {"3", 200, 400}}};
    const Ttrojuhelnik zaporny{{{"1", 0, 0}, {"2", 500, 0}, {"3", 200, -400}}};  // runs the other way round
    for (const Ttrojuhelnik* t : {&kladny, &zaporny}) {
        Tmereni smery;
        t->Stanovisko(smery, 1, 1, 0, 0.3L, 0, w);
        t->Stanovisko(smery, 2, 1, 1, 5.0L);
        t->Stanovisko(smery, 3, 1, 2, 2.0L);
        Tmereni kopie;
        real sigma = 0;
        int r = 0;
        ASSERT_TRUE(VyrovnatTrojuhelnik(smery, "1", "2", "3", 1, nastaveni, kopie, sigma, r));
        EXPECT_EQ(r, 1);
        EXPECT_NEAR(sigma, w / std::sqrt(7.0L), 1e-12);
        ASSERT_EQ(kopie.Pocet(), 6);
        for (const Tzaznam& z : kopie.zaznam) {
            EXPECT_NEAR(std::fabs(z.vaha_smer), w / 7, 1e-12);
            EXPECT_EQ(z.soubor, 1);
            EXPECT_EQ(z.skupina, 4);
            EXPECT_EQ(z.smernik, 1);
            EXPECT_NEAR(z.vaha_zenit, std::sqrt(0.5L / 6) * nastaveni.mezProtismer.rozdil_smer, 1e-18);
        }
    }
    // two sets per station with different circle orientations and no error: nothing to close
    Tmereni dve;
    for (int s = 1; s <= 2; ++s) kladny.Stanovisko(dve, 1, s, 0, 0.3L + s);
    for (int s = 1; s <= 2; ++s) kladny.Stanovisko(dve, 2, s, 1, 5.0L + s);
    for (int s = 1; s <= 2; ++s) kladny.Stanovisko(dve, 3, s, 2, 2.0L + s);
    Tmereni kopie;
    real sigma = 1;
    int r = 0;
    ASSERT_TRUE(VyrovnatTrojuhelnik(dve, "1", "2", "3", 2, nastaveni, kopie, sigma, r));
    EXPECT_EQ(r, 12 - 12 + 4);
    EXPECT_NEAR(sigma, 0, 1e-15);
    // a missing direction: no triangle
    Tmereni neuplny = dve;
    std::erase_if(neuplny.zaznam, [](const Tzaznam& z) { return z.cislo_stn == "3" && z.cislo_cil == "2"; });
    EXPECT_FALSE(VyrovnatTrojuhelnik(neuplny, "1", "2", "3", 3, nastaveni, kopie, sigma, r));
}

namespace {

// One set at each corner of a triangle, reciprocal zenith angles and distances that disagree a
// little, and a closure error in the directions: external accuracy only.
Tmereni JednaSada(bool dveSady)
{
    const Ttrojuhelnik t{{{"1", 0, 0}, {"2", 500, 0}, {"3", 200, 400}}};
    Tmereni m;
    const int sad = dveSady ? 2 : 1;
    for (int s = 1; s <= sad; ++s) t.Stanovisko(m, 1, s, 0, 0.3L, 0, 0.0005L * s);
    for (int s = 1; s <= sad; ++s) t.Stanovisko(m, 2, s, 1, 5.0L, 0.0001L * s);
    for (int s = 1; s <= sad; ++s) t.Stanovisko(m, 3, s, 2, 2.0L, 0.0002L * s);
    for (Tzaznam& z : m.zaznam) {
        z.zenit += z.poradi * 0.0001L + z.skupina * 0.00003L;
        z.delka += z.poradi * 0.001L + z.skupina * 0.0007L;
    }
    return m;
}

}  // namespace

TEST_F(PresnostTest, SourceSelectionFallsBack)
{
    struct Tpripad { int nastaveno; bool dveSady; bool trojuhelnik; int vysledek; };
    for (const Tpripad& c : {Tpripad{1, false, true, 2}, Tpripad{1, false, false, 3}, Tpripad{2, true, false, 1},
                             Tpripad{2, false, false, 3}, Tpripad{1, true, true, 1}, Tpripad{2, true, true, 2},
                             Tpripad{3, true, true, 3}}) {
        Tmereni data = JednaSada(c.dveSady);
        if (!c.trojuhelnik)
            for (Tzaznam& z : data.zaznam)
                if (z.cislo_stn == "3" && z.cislo_cil == "1") z.cislo_cil = "4";
        nastaveni.vyrovnani.typVah = static_cast<std::uint8_t>(c.nastaveno);
        Tinfo i;
        const bool obe = VypocetPresnosti(vahy, data, i, nastaveni);
        EXPECT_EQ(i.infoVahy.typVah, c.vysledek) << c.nastaveno << c.dveSady << c.trojuhelnik;
        EXPECT_EQ(obe, c.dveSady && c.trojuhelnik);
        EXPECT_EQ(i.infoVahy.vnitrniPresnost, c.dveSady);
        EXPECT_EQ(i.infoVahy.vnejsiPresnost, c.trojuhelnik);
        // the selected values reach the weights
        vahy.NastavitZadanouPresnost(nastaveni, i);
        vahy.VypocetVah(i, nastaveni);
        const Tvaha& s = vahy.smer;
        const real ocekavana = c.vysledek == 1 ? s.vnitrniPresnost.odchylkaCelkova.vyska_stn
            : c.vysledek == 2                  ? s.vnejsiPresnost.odchylkaCelkova.vyska_stn
                                               : nastaveni.vyrovnani.odchylka_zadanaSmer;
        EXPECT_EQ(s.odchylka, ocekavana);
        EXPECT_GT(s.odchylka, 0);
    }
}

// ---------------------------------------------------------------- a network with known noise

#include "points/AnalyzaMereni.h"
#include "points/Souradnice.h"
#include "support/SyntetickaSit.h"

TEST(PresnostSyntetickeSite, EstimatesRecoverTheNoiseOfTheReadings)
{
    // Every reading (one face) carries Gaussian noise; a face mean of one set therefore
    // scatters by sigma / sqrt(2), and that is what both sources must find.
    TparametrySyntetickeSite p;
    p.pocetBodu = 60;
    p.nahodne = true;
    p.pocetSousedu = 8;
    p.semeno = 5;
    p.sigSmer = 1e-5L;
    p.sigZenit = 2e-5L;
    p.sigDelka = 0.002L;
    TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    for (TsyntetickyBod& b : sit.body)
        if (b.cislo == sit.stanoviska[0].cislo || b.cislo == sit.stanoviska[0].cile[0].cislo) b.jeFixni = true;
    TvysledekSite gen;
    std::string chyba;
    ASSERT_TRUE(GenerovatSyntetickouSit(sit, gen, chyba)) << chyba;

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
    Tsouradnice vstup, meritko, fixni, priblizne;
    for (const TsyntetickyBod& b : sit.body)
        if (b.jeFixni) {
            Tbod t;
            VyprazdnitBod(t);
            t.cislo = b.cislo;
            t.X = b.X;
            t.Y = b.Y;
            t.Z = b.Z;
            t.JePlny = t.JeFixni = true;
            vstup.PridejBod(t);
        }
    Tnastaveni nastaveni;
    nastaveni.Default();
    Tinfo info;
    Tmereni doVyrovnani, fixniDelky, vsechnyDelky;
    AnalyzaMereni(doVyrovnani, fixniDelky, vsechnyDelky, info, nastaveni, fixni, priblizne, meritko, vstup, surova);
    ASSERT_EQ(doVyrovnani.Pocet(), 60 * 8 * 2);  // every point a station, 8 targets, 2 sets

    Tvahy vahy;
    EXPECT_TRUE(VypocetPresnosti(vahy, doVyrovnani, info, nastaveni));
    const real k = 1 / std::sqrt(2.0L);
    auto Blizko = [](real odhad, real pravda) { EXPECT_NEAR(odhad / pravda, 1, 0.1) << odhad << " vs " << pravda; };
    Blizko(vahy.smer.vnitrniPresnost.odchylkaCelkova.vyska_stn, p.sigSmer * k);
    Blizko(vahy.zenit.vnitrniPresnost.odchylkaCelkova.vyska_stn, p.sigZenit * k);
    Blizko(vahy.delka.vnitrniPresnost.odchylkaCelkova.vyska_stn, p.sigDelka * k);
    Blizko(vahy.smer.vnejsiPresnost.odchylkaCelkova.vyska_stn, p.sigSmer * k);
    Blizko(vahy.zenit.vnejsiPresnost.odchylkaCelkova.vyska_stn, p.sigZenit * k);
    Blizko(vahy.delka.vnejsiPresnost.odchylkaCelkova.vyska_stn, p.sigDelka * k);
    EXPECT_GT(vahy.smer.vnejsiPresnost.odchylkaTrojuhelnik.Pocet(), 50);
    EXPECT_EQ(static_cast<int>(vahy.smer.vnejsiPresnost.cislaTrojuhelnik.size()),
              vahy.smer.vnejsiPresnost.odchylkaTrojuhelnik.Pocet());
}
