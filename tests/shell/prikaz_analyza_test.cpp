// The analysis command through the scripted user services: its gates and messages, the step
// labels, the warnings, the results it leaves and the undo after an abort.
#include "shell/PrikazAnalyza.h"

#include "checks/DoplnkoveMereni.h"
#include "engine/Vahy.h"
#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "support/SkriptovaneSluzby.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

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

// Two sets of one setup in the classic face order, from true coordinates (flat; heights 0).
void PridatSetup(Tmereni& m, int poradi, const Tbod& S, const std::vector<Tbod>& cile, real orientace,
                 real chybaDelky = 0)
{
    for (int skupina = 1; skupina <= 2; ++skupina) {
        std::vector<Tzaznam> prvni;
        for (const Tbod& c : cile) {
            Tzaznam z;
            z.poradi = poradi;
            z.poloha = true;
            z.cislo_stn = S.cislo;
            z.cislo_cil = c.cislo;
            z.vyska_stn = 0;
            z.vyska_cil = 0;
            z.smer = NormalizovatUhel(SmernikBodu(S, c) - orientace + 0.0001L * skupina);
            z.zenit = std::acos((c.Z - S.Z) / SikmaDelka(S, c)) + 0.00005L * skupina;
            z.delka = SikmaDelka(S, c) + chybaDelky + 0.001L * skupina;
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

struct PrikazAnalyza : ::testing::Test {
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    const Tbod A = Bod("1", 1000, 1000, 10, true);
    const Tbod B = Bod("2", 1600, 1100, 15, true);
    const Tbod N = Bod("11", 1400, 1400, 13, false);
    const Tbod M = Bod("12", 1100, 1600, 12, false);

    void SetUp() override
    {
        jadro.Start();
        jadro.nastaveni->redukceMereni.typHladiny = 1;
        PridatSetup(*jadro.mereniSurova, 1, A, {B, N}, 0.5L);
        PridatSetup(*jadro.mereniSurova, 2, N, {A, M, B}, 2.0L);
        PridatSetup(*jadro.mereniSurova, 3, B, {A, N}, 4.0L);
        PridatSetup(*jadro.mereniSurova, 4, M, {N, A}, 1.0L);
        jadro.mereniSurova->IdenfikujSkupiny();
        jadro.souradniceFixniVstup->PridejBod(A);
        jadro.souradniceFixniVstup->PridejBod(B);
    }

    TtextHlaseni Hlaseni(int n) const { return SlozitOznameni(n, *jadro.jazyk); }

    void OcekavatPrazdneVysledky()
    {
        EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
        EXPECT_FALSE(jadro.info->jeVyrovnanaSit);
        EXPECT_EQ(jadro.mereniDoVyrovnani->Pocet(), 0);
        EXPECT_EQ(jadro.mereniKamen->Pocet(), 0);
        EXPECT_EQ(jadro.mereniFixniDelky->Pocet(), 0);
        EXPECT_EQ(jadro.mereniVsechnyDelky->Pocet(), 0);
        EXPECT_EQ(jadro.souradniceProblizne->bod.size(), 0u);
        EXPECT_EQ(jadro.vahy->smer.odchylka, -1);
        EXPECT_EQ(jadro.vahy->smer.vnitrniPresnost.mereniSkupina.Pocet(), 0);
        EXPECT_FALSE(sluzby.zpracovani);
    }
};

}  // namespace

TEST_F(PrikazAnalyza, CompleteAnalysisLeavesEverythingTheAdjustmentNeeds)
{
    jadro.info->jeVyrovnanaSit = true;
    const TvysledekAnalyzy v = AnalyzaSuroveMereni1(jadro);
    EXPECT_TRUE(v.uspech);
    EXPECT_EQ(sluzby.Pocet("oznameni"), 0) << sluzby.Posledni().text;
    EXPECT_TRUE(jadro.info->jeAnalyzaSurovaMereni);
    EXPECT_FALSE(jadro.info->jeVyrovnanaSit);
    // the step labels in their order, and the busy state left
    std::vector<std::string> kroky;
    for (const std::string& p : sluzby.popisky)
        for (const char* k : {"[1]", "[2]", "[3]"})
            if (p.find(k) != std::string::npos) kroky.push_back(k);
    EXPECT_EQ(kroky, (std::vector<std::string>{"[1]", "[2]", "[3]"}));
    EXPECT_EQ(sluzby.zapnutiZpracovani, 1);
    EXPECT_FALSE(sluzby.zpracovani);

    ASSERT_EQ(jadro.souradniceProblizne->bod.size(), 2u);
    EXPECT_NEAR(jadro.souradniceProblizne->bod[0].X, N.X, 0.01);
    EXPECT_NEAR(jadro.souradniceProblizne->bod[1].Y, M.Y, 0.01);
    EXPECT_EQ(jadro.souradniceFixni->bod.size(), 2u);
    // mark-to-mark values: the distance without its scale
    ASSERT_EQ(jadro.mereniKamen->Pocet(), jadro.mereniDoVyrovnani->Pocet());
    for (int i = 0; i < jadro.mereniKamen->Pocet(); ++i) {
        const Tzaznam& z = jadro.mereniDoVyrovnani->zaznam[i];
        EXPECT_EQ(jadro.mereniKamen->zaznam[i].delka, z.delka / z.zkresleniDelky);
    }
    // two sets everywhere, reciprocal lines and the triangle 1-2-11: both sources, the
    // internal one as the settings ask, and the weights taken from it
    EXPECT_TRUE(jadro.info->infoVahy.vnitrniPresnost);
    EXPECT_TRUE(jadro.info->infoVahy.vnejsiPresnost);
    EXPECT_EQ(jadro.info->infoVahy.typVah, 1);
    EXPECT_GT(jadro.vahy->smer.odchylka, 0);
    EXPECT_EQ(jadro.vahy->delka.odchylka, jadro.vahy->delka.vnitrniPresnost.odchylkaCelkova.vyska_stn);
    EXPECT_EQ(jadro.vahy->odchylkaJednotkovaApriorni, jadro.nastaveni->vyrovnani.odchylkaJednotkovaApriorni);
    EXPECT_TRUE(jadro.vahy->ZadanaPresnostAktualni(*jadro.nastaveni));
}

TEST_F(PrikazAnalyza, GatesStopBeforeAnythingIsComputed)
{
    struct Tpripad { int zprava; std::function<void(Tjadro&)> priprava; };
    const std::vector<Tpripad> pripady = {
        {1, [](Tjadro& j) { j.souradniceFixniVstup->bod.pop_back(); }},
        {1, [](Tjadro& j) { j.chyby->souradniceFixniCekovyPocetChyb = 1; }},
        {17, [](Tjadro& j) { j.chyby->souradniceMeritkoCekovyPocetChyb = 2; }},
        {18, [](Tjadro& j) { j.chyby->doplnekDelkaCekovyPocetChyb = 1; }},
        {19, [](Tjadro& j) { j.chyby->doplnekSmernikCekovyPocetChyb = 1; }},
        {20, [](Tjadro& j) { j.chyby->doplnekPrevyseniCekovyPocetChyb = 1; }},
        {21, [](Tjadro& j) { j.chyby->doplnekProvazeniCekovyPocetChyb = 1; }},
    };
    for (const Tpripad& p : pripady) {
        TskriptovaneSluzby s;
        Tjadro j{s};
        j.Start();
        *j.mereniSurova = *jadro.mereniSurova;
        *j.souradniceFixniVstup = *jadro.souradniceFixniVstup;
        p.priprava(j);
        const TvysledekAnalyzy v = AnalyzaSuroveMereni1(j);
        EXPECT_FALSE(v.uspech);
        ASSERT_EQ(s.Pocet("oznameni"), 1) << p.zprava;
        EXPECT_EQ(s.Posledni().nadpis, SlozitOznameni(p.zprava, *j.jazyk).nadpis) << p.zprava;
        EXPECT_EQ(s.Posledni().text, SlozitOznameni(p.zprava, *j.jazyk).text) << p.zprava;
        EXPECT_FALSE(j.info->jeAnalyzaSurovaMereni);
        EXPECT_EQ(j.mereniDoVyrovnani->Pocet(), 0);
        EXPECT_FALSE(s.zpracovani);
    }
    // the texts of message 1 as the user reads them
    EXPECT_EQ(Hlaseni(1).nadpis, "Chyba fixních bodů");
    EXPECT_NE(Hlaseni(1).text.find("Musí být vloženy minimálně dva body sítě!"), std::string::npos);
}

TEST_F(PrikazAnalyza, AbortUndoesAnEarlierAnalysis)
{
    ASSERT_TRUE(AnalyzaSuroveMereni1(jadro).uspech);
    ASSERT_GT(jadro.mereniDoVyrovnani->Pocet(), 0);
    const int pocetSurovych = jadro.mereniSurova->Pocet();
    // fixed points that no observation uses: nothing can be placed, nothing is left (message 2)
    jadro.souradniceFixniVstup->Clear();
    jadro.souradniceFixniVstup->PridejBod(Bod("98", 0, 0, 0, true));
    jadro.souradniceFixniVstup->PridejBod(Bod("99", 10, 0, 0, true));
    const TvysledekAnalyzy v = AnalyzaSuroveMereni1(jadro);
    EXPECT_FALSE(v.uspech);
    // first the warning that names the points no observation ties to the given ones
    ASSERT_EQ(sluzby.Pocet("oznameni"), 2);
    EXPECT_NE(sluzby.zobrazeno[0].text.find(jadro.jazyk->hlaseni.bodyNeurceny), std::string::npos);
    EXPECT_EQ(sluzby.Posledni().text, Hlaseni(2).text);
    OcekavatPrazdneVysledky();
    EXPECT_TRUE(jadro.priblizne.neurcene.empty());
    EXPECT_FALSE(jadro.info->analyzaMereni.mereniDoVyrovnani);
    EXPECT_EQ(jadro.mereniSurova->Pocet(), pocetSurovych);
}

TEST_F(PrikazAnalyza, DistanceOverTheLimitWarnsAndTheAnalysisGoesOn)
{
    // setup 3 measures every distance 20 cm too long
    Tmereni& m = *jadro.mereniSurova;
    for (Tzaznam& z : m.zaznam)
        if (z.poradi == 3) z.delka += 0.2L;
    const TvysledekAnalyzy v = AnalyzaSuroveMereni1(jadro);
    EXPECT_TRUE(v.uspech);
    ASSERT_EQ(sluzby.Pocet("oznameni"), 1);
    EXPECT_EQ(sluzby.Posledni().text, Hlaseni(3).text);
    EXPECT_TRUE(jadro.info->jeAnalyzaSurovaMereni);
    EXPECT_GT(jadro.mereniFixniDelky->Pocet(), 0);
}

TEST_F(PrikazAnalyza, SupplementaryDistanceOverTheLimitWarns)
{
    Tzaznam d;
    d.poradi = 1;
    d.cislo_stn = "1";
    d.cislo_cil = "11";
    d.vyska_stn = 0;
    d.vyska_cil = 0;
    d.delka = SikmaDelka(A, N) + 0.5L;
    jadro.doplnekVstup->delka.PridejZaznam(d);
    const TvysledekAnalyzy v = AnalyzaSuroveMereni1(jadro);
    EXPECT_TRUE(v.uspech);
    ASSERT_EQ(sluzby.Pocet("oznameni"), 1);
    EXPECT_EQ(sluzby.Posledni().text, Hlaseni(22).text);
    EXPECT_EQ(jadro.doplnek->delka.Pocet(), 1);
    EXPECT_TRUE(jadro.info->analyzaMereni.doplnekDelka);
}

TEST_F(PrikazAnalyza, ArithmeticFaultShowsTheGeneralErrorAndUndoes)
{
    // setup 1 also sights V, a mark 1 m above 1, vertically with a target height of 1 m:
    // V is placed polarly, and then nothing is left between the marks to reduce
    const Tbod V = Bod("V", A.X, A.Y, A.Z + 1, false);
    Tmereni& m = *jadro.mereniSurova;
    m.Clear();
    PridatSetup(m, 1, A, {B, N, V}, 0.5L);
    PridatSetup(m, 2, N, {A, M, B}, 2.0L);
    PridatSetup(m, 3, B, {A, N}, 4.0L);
    for (Tzaznam& z : m.zaznam)
        if (z.cislo_cil == "V") {
            z.vyska_cil = 1;
            z.zenit = z.poloha ? 0 : DVE_PI;
            z.delka = 1;
        }
    m.IdenfikujSkupiny();
    const TvysledekAnalyzy v = AnalyzaSuroveMereni1(jadro);
    EXPECT_FALSE(v.uspech);
    ASSERT_EQ(sluzby.Pocet("oznameni"), 1);
    EXPECT_EQ(sluzby.Posledni().nadpis, Hlaseni(0).nadpis);
    // the general message, naming the step that failed
    EXPECT_EQ(sluzby.Posledni().text.rfind(Hlaseni(0).text, 0), 0u) << sluzby.Posledni().text;
    EXPECT_NE(sluzby.Posledni().text.find("analýza měření"), std::string::npos) << sluzby.Posledni().text;
    OcekavatPrazdneVysledky();
}

TEST_F(PrikazAnalyza, ObservationsOutsideSetsLeaveNothingToAdjust)
{
    // face I only: no set, so no face mean, and message 2 after the pipeline
    Tmereni& m = *jadro.mereniSurova;
    std::erase_if(m.zaznam, [](const Tzaznam& z) { return !z.poloha; });
    for (Tzaznam& z : m.zaznam) {
        z.skupina = 0;
        z.jeZkontrolovano = true;
    }
    m.PridejPrazdnyZaznam();  // a trailing empty record is removed first
    const TvysledekAnalyzy v = AnalyzaSuroveMereni1(jadro);
    EXPECT_FALSE(v.uspech);
    EXPECT_TRUE(v.smazanyPrazdneZaznamy);
    ASSERT_EQ(sluzby.Pocet("oznameni"), 1);
    EXPECT_EQ(sluzby.Posledni().text, Hlaseni(2).text);
    OcekavatPrazdneVysledky();
}
