// The adjustment command through the scripted user services, on synthetic networks run
// through the analysis first: truth, step labels, confirmations, messages and the undo.
#include "shell/PrikazVyrovnani.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "checks/DoplnkoveMereni.h"
#include "engine/Model2.h"
#include "engine/Vahy.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "graphics/GrafikaData.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "report/Protokol.h"
#include "shell/Degenerace.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazProtokol.h"
#include "shell/SeznamyVysledku.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"

namespace {

struct PrikazVyrovnani : ::testing::Test {
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    TsyntetickaSit sit;
    TvysledekSite vysledek;
    std::map<std::string, TsyntetickyBod> pravda;

    void Pripravit(const TparametrySyntetickeSite& p)
    {
        jadro.Start();
        sit = VytvoritSyntetickouSit(p);
        // the approximation starts from fixed points that see each other: the first station
        // and its first two targets join the fixed points spread over the network
        for (const std::string& c : {sit.stanoviska[0].cislo, sit.stanoviska[0].cile[0].cislo,
                                     sit.stanoviska[0].cile[1].cislo})
            for (TsyntetickyBod& b : sit.body)
                if (b.cislo == c) b.jeFixni = true;
        std::string chyba;
        ASSERT_TRUE(GenerovatSyntetickouSit(sit, vysledek, chyba)) << chyba;
        for (const auto& b : sit.body) pravda[b.cislo] = b;
        NastavitSyntetickouSit(*jadro.nastaveni, sit, TformatSyntetickeSite{});
        jadro.nastaveni->pocetVlaknaVse = 2;
        // the given accuracy: sets without noise would give an internal accuracy of nothing
        jadro.nastaveni->vyrovnani.typVah = 3;
        BezVylucovani();
        SyntetickaSurovaMereni(vysledek, *jadro.mereniSurova);
        SyntetickeFixniBody(sit, *jadro.souradniceFixniVstup);
        SyntetickaMeritka(sit, *jadro.souradniceMeritko);
        jadro.mereniSurova->IdenfikujSkupiny();
        ASSERT_TRUE(AnalyzaSuroveMereni1(jadro).uspech) << sluzby.Posledni().text;
        sluzby.zobrazeno.clear();
        sluzby.popisky.clear();
    }

    void BezVylucovani()
    {
        Tprepinac& p = jadro.nastaveni->prepinac;
        p.vylucovatDelka = p.vylucovatSmer = p.vylucovatZenit = p.vylucovatDoplnekDelka = p.vylucovatDoplnekSmernik =
            p.vylucovatDoplnekPrevyseni = p.vylucovatDoplnekProvazeni = false;
    }

    real OdchylkaOdPravdy() const
    {
        real m = 0;
        const Tmodel2& model = *jadro.model;
        for (int i = 0; i < model.pocetSouradnicUrcovanych / 3; ++i) {
            const Tbod& b = model.souradnice.bod[i];
            const auto& t = pravda.at(b.cislo);
            m = std::max({m, std::fabs(b.X - t.X), std::fabs(b.Y - t.Y), std::fabs(b.Z - t.Z)});
        }
        return m;
    }

    std::vector<std::string> Kroky() const
    {
        std::vector<std::string> k;
        for (const std::string& p : sluzby.popisky) {
            const auto a = p.find('['), b = p.find(']');
            if (a != std::string::npos && b != std::string::npos) k.push_back(p.substr(a, b - a + 1));
        }
        return k;
    }

    TtextHlaseni Hlaseni(int n) const { return SlozitOznameni(n, *jadro.jazyk); }
};

TparametrySyntetickeSite Parametry()
{
    TparametrySyntetickeSite p;
    p.pocetBodu = 16;
    p.pocetFixnich = 3;
    p.semeno = 5;
    return p;
}

}  // namespace

TEST_F(PrikazVyrovnani, BezSumuVraciPravduAKresbu)
{
    ASSERT_NO_FATAL_FAILURE(Pripravit(Parametry()));
    jadro.nastaveni->prepinac.vylucovatSmer = true;
    EXPECT_TRUE(VyrovnaniSite1(jadro));
    EXPECT_EQ(sluzby.Pocet("oznameni"), 0) << sluzby.Posledni().text;
    EXPECT_EQ(sluzby.Pocet("potvrzeni"), 0);
    EXPECT_TRUE(jadro.info->jeVyrovnanaSit);
    EXPECT_FALSE(sluzby.zpracovani);
    EXPECT_LT(OdchylkaOdPravdy(), 1e-6L);
    // labels: loading, robust iterations, rejection, iterations, evaluation
    const auto k = Kroky();
    ASSERT_GE(k.size(), 5u);
    EXPECT_EQ(k.front(), "[1]");
    EXPECT_EQ(k[1], "[2/1]");
    EXPECT_EQ(k.back(), "[5]");
    EXPECT_NE(std::find(k.begin(), k.end(), "[3]"), k.end());
    EXPECT_NE(std::find(k.begin(), k.end(), "[4/1]"), k.end());
    // the drawing: every point, one record per connected pair
    const TgrafikaData& g = *jadro.grafikaData;
    EXPECT_EQ(g.pocetBodu, static_cast<int>(sit.body.size()));
    EXPECT_GT(g.pocetMereni, 0);
    EXPECT_EQ(g.pocetMereni, static_cast<int>(g.mereni.size()));
    for (const auto& z : g.mereni) {
        EXPECT_LT(z.iStn, z.iCil);
        EXPECT_GT(z.smer, 0);
    }

    // a second call without changes only reports the result
    sluzby.popisky.clear();
    const real x = jadro.model->souradnice.bod[0].X;
    EXPECT_TRUE(VyrovnaniSite1(jadro));
    EXPECT_TRUE(sluzby.popisky.empty());
    EXPECT_EQ(jadro.model->souradnice.bod[0].X, x);
}

TEST_F(PrikazVyrovnani, OdmitnutaNekonvergenceKonciBezHlaseni)
{
    ASSERT_NO_FATAL_FAILURE(Pripravit(Parametry()));
    jadro.nastaveni->vyrovnani.maxPocetIteraci = 1;
    jadro.nastaveni->vyrovnani.maxPrirustek = 1e-12L;
    sluzby.odpovedi = {false};
    EXPECT_FALSE(VyrovnaniSite1(jadro));
    EXPECT_EQ(sluzby.Pocet("potvrzeni"), 1);
    EXPECT_EQ(sluzby.Posledni("potvrzeni").nadpis, SlozitPotvrzeni(2, *jadro.jazyk).nadpis);
    EXPECT_EQ(sluzby.Pocet("oznameni"), 0);
    EXPECT_FALSE(jadro.info->jeVyrovnanaSit);
    EXPECT_EQ(jadro.model->pocetNeznamych, -1);
    EXPECT_EQ(jadro.grafikaData->pocetBodu, 0);
    EXPECT_EQ(Kroky(), (std::vector<std::string>{"[1]", "[4/1]"}));
}

TEST_F(PrikazVyrovnani, PrijataNekonvergencePokracuje)
{
    ASSERT_NO_FATAL_FAILURE(Pripravit(Parametry()));
    jadro.nastaveni->vyrovnani.maxPocetIteraci = 1;
    jadro.nastaveni->vyrovnani.maxPrirustek = 1e-12L;
    jadro.nastaveni->vyrovnani.maxPrirustek = 1e-30L;
    jadro.nastaveni->vyrovnani.typOdhadu = 11;   // L1: the factors move at once
    jadro.nastaveni->prepinac.vylucovatDelka = true;
    sluzby.odpovedi = {true, true};
    EXPECT_TRUE(VyrovnaniSite1(jadro));
    // robust weights and iterations both stopped after one round
    ASSERT_EQ(sluzby.Pocet("potvrzeni"), 2);
    EXPECT_EQ(sluzby.zobrazeno[0].nadpis, SlozitPotvrzeni(1, *jadro.jazyk).nadpis);
    EXPECT_EQ(sluzby.zobrazeno[1].nadpis, SlozitPotvrzeni(2, *jadro.jazyk).nadpis);
    EXPECT_EQ(Kroky(), (std::vector<std::string>{"[1]", "[2/1]", "[3]", "[4/1]", "[5]"}));
    EXPECT_TRUE(jadro.info->jeVyrovnanaSit);
}

TEST_F(PrikazVyrovnani, MaloNadbytecnychUkazeHlaseni4)
{
    jadro.Start();
    jadro.info->jeAnalyzaTransformace = true;
    EXPECT_FALSE(VyrovnaniSite1(jadro));
    ASSERT_EQ(sluzby.Pocet("oznameni"), 1);
    EXPECT_EQ(sluzby.Posledni("oznameni").nadpis, Hlaseni(4).nadpis);
    EXPECT_EQ(sluzby.Posledni("oznameni").text, Hlaseni(4).text);
    EXPECT_FALSE(jadro.info->jeVyrovnanaSit);
    EXPECT_FALSE(jadro.info->jeAnalyzaTransformace);
    EXPECT_FALSE(sluzby.zpracovani);
}

TEST_F(PrikazVyrovnani, BodBezMereniUkazeHlaseni7)
{
    ASSERT_NO_FATAL_FAILURE(Pripravit(Parametry()));
    Tmereni& m = *jadro.mereniDoVyrovnani;
    // drop every observation of one determined point; it stays among the approximations
    const std::string cislo = jadro.souradniceProblizne->bod[0].cislo;
    Tmereni upravene;
    for (const Tzaznam& z : m.zaznam) {
        if (z.cislo_stn == cislo || z.cislo_cil == cislo) continue;
        upravene.PridejZaznam(z);
    }
    m = upravene;
    EXPECT_FALSE(VyrovnaniSite1(jadro));
    ASSERT_EQ(sluzby.Pocet("oznameni"), 1);
    EXPECT_EQ(sluzby.Posledni("oznameni").text, Hlaseni(7).text);
    EXPECT_EQ(jadro.model->pocetNeznamych, -1);
    EXPECT_EQ(jadro.modelOdlehly->pocetNeznamych, -1);
}

// Noise in every reading and gross errors planted in a few lines: the default robust
// method finds them, they end in the outlier model, and the rest comes back near the truth.
TEST_F(PrikazVyrovnani, HrubeChybySeSumemPresAnalyzu)
{
    TparametrySyntetickeSite p = Parametry();
    p.pocetBodu = 25;
    p.pocetSousedu = 6;
    p.sigSmer = p.sigZenit = 0.0003L * PI / 200;   // 0.3 mgon per reading
    p.sigDelka = 0.001L;
    p.pocetHrubychChyb = 3;
    p.hrubaChybaUhel = 0.0002L;   // 13 mgon
    p.hrubaChybaDelka = 0.05L;
    ASSERT_NO_FATAL_FAILURE(Pripravit(p));
    // the a-priori accuracy as given, matching the noise of a mean of two faces and two sets
    jadro.nastaveni->vyrovnani.odchylka_zadanaSmer = jadro.nastaveni->vyrovnani.odchylka_zadanaZenit =
        0.00015L * PI / 200;
    jadro.nastaveni->vyrovnani.odchylka_zadanaDelka = 0.0005L;
    ASSERT_TRUE(AnalyzaSuroveMereni1(jadro).uspech);
    Tprepinac& s = jadro.nastaveni->prepinac;
    s.vylucovatSmer = s.vylucovatZenit = s.vylucovatDelka = true;
    sluzby.zobrazeno.clear();
    sluzby.odpovedi = {true, true};
    ASSERT_TRUE(VyrovnaniSite1(jadro)) << sluzby.Posledni().text;
    const Tmodel2& odlehly = *jadro.modelOdlehly;
    ASSERT_EQ(vysledek.hrubeChyby.size(), 3u);
    int nalezeno = 0;
    for (const ThrubaChybaZapsana& h : vysledek.hrubeChyby) {
        const TvektorMereni& v = h.chyba.velicina == 1 ? odlehly.delka : (h.chyba.velicina == 2 ? odlehly.smer : odlehly.zenit);
        for (const auto& z : v.zaznam)
            if (z.jeOdlehly && ((z.cislo_stn == h.cisloStn && z.cislo_cil == h.chyba.cil))) {
                ++nalezeno;
                break;
            }
    }
    EXPECT_EQ(nalezeno, static_cast<int>(vysledek.hrubeChyby.size()));
    EXPECT_LT(OdchylkaOdPravdy(), 0.01L);
    EXPECT_GT(jadro.model->odchylkaJednotkovaAposterior, 0.5L);
    EXPECT_LT(jadro.model->odchylkaJednotkovaAposterior, 1.5L);
}

// A converged adjustment says nothing about convergence; one that the user let go on without
// converging says so in the report's header (right under the title) and first in the
// information window, in the chosen language.
TEST_F(PrikazVyrovnani, NekonvergenceJeVHlavickeProtokoluAVInformacich)
{
    ASSERT_NO_FATAL_FAILURE(Pripravit(Parametry()));
    ASSERT_TRUE(VyrovnaniSite1(jadro));
    ASSERT_TRUE(ProtokolVyrovnani(jadro));
    const std::string cesky = jadro.jazyk->protokol.nekonvergovalo;
    ASSERT_FALSE(cesky.empty());
    const auto& text = jadro.protokolVyrovnani->text;
    EXPECT_EQ(std::find(text.begin(), text.end(), cesky), text.end());
    EXPECT_NE(InformaceVyrovnani(jadro, nullptr).front(), cesky);

    // the same network with a limit that no iteration meets, continued by the user
    jadro.nastaveni->vyrovnani.maxPocetIteraci = 2;
    jadro.nastaveni->vyrovnani.maxPrirustek = 1e-30L;
    jadro.info->jeVyrovnanaSit = false;
    jadro.info->jeProtokolVyrovnani = false;
    sluzby.odpovedi = {true, true};
    ASSERT_TRUE(VyrovnaniSite1(jadro));
    ASSERT_EQ(sluzby.Pocet("potvrzeni"), 1);
    ASSERT_FALSE(VyrovnaniKonvergovalo(*jadro.model));
    for (int jazyk : {0, 1}) {
        jadro.PrepnoutJazyk(jazyk);
        const std::string veta = jadro.jazyk->protokol.nekonvergovalo;
        ASSERT_TRUE(ProtokolVyrovnani(jadro));
        const auto& t = jadro.protokolVyrovnani->text;
        ASSERT_GT(t.size(), 3u);
        EXPECT_EQ(t[2], veta) << jazyk;
        EXPECT_EQ(std::count(t.begin(), t.end(), veta), 1) << jazyk;
        const std::vector<std::string> info = InformaceVyrovnani(jadro, nullptr);
        ASSERT_GT(info.size(), 2u);
        EXPECT_EQ(info[0], veta) << jazyk;
        EXPECT_EQ(info[1], "") << jazyk;
    }
    EXPECT_NE(jadro.jazyk->protokol.nekonvergovalo, cesky);
}
