// The a-priori deviations of the identical points: typed into the list built from the pairs of
// the analysis, they reach the pairs and the output system's list, weigh the next
// transformation with adjustment (a gross output point loses its pull on the key) and survive a
// new analysis. Also the similarity selections of the supplementary lists and the default
// deviations of the status rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Model2.h"
#include "engine/Vahy.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazVyrovnani.h"
#include "shell/PrikazyTransformace.h"
#include "shell/SeznamyVstupu.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"
#include "checks/Kontroly.h"
#include "transform/TransformacePrevod.h"
#include "transform/TransformaceVyrovnani.h"

using Thodnoty = std::vector<std::string>;

namespace {

// Known key of the output system: rotation w about the vertical axis and shifts.
const real w = 0.6L, tx = 1500.25L, ty = -820.5L, tz = 12.75L;

Tbod Transformovat(const Tbod& b)
{
    Tbod o = b;
    o.X = tx + b.X * std::cos(w) - b.Y * std::sin(w);
    o.Y = ty + b.X * std::sin(w) + b.Y * std::cos(w);
    o.Z = tz + b.Z;
    return o;
}

struct OdchylkyIdentickych : ::testing::Test {
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    static constexpr int hruby = 3;   // the output point with a gross error in X
    static constexpr real chyba = 0.4L;

    void SetUp() override
    {
        jadro.Start();
        TparametrySyntetickeSite p;
        p.pocetBodu = 12;
        p.pocetFixnich = 3;
        p.semeno = 11;
        TsyntetickaSit sit = VytvoritSyntetickouSit(p);
        for (const std::string& c : {sit.stanoviska[0].cislo, sit.stanoviska[0].cile[0].cislo,
                                     sit.stanoviska[0].cile[1].cislo})
            for (TsyntetickyBod& b : sit.body)
                if (b.cislo == c) b.jeFixni = true;
        TvysledekSite vysledek;
        std::string text;
        ASSERT_TRUE(GenerovatSyntetickouSit(sit, vysledek, text)) << text;
        NastavitSyntetickouSit(*jadro.nastaveni, sit, TformatSyntetickeSite{});
        jadro.nastaveni->vyrovnani.typVah = 3;
        Tprepinac& s = jadro.nastaveni->prepinac;
        s.vylucovatDelka = s.vylucovatSmer = s.vylucovatZenit = false;
        // no outlier rejection in the transformation: only the weights may tame the gross point
        s.vylucovatX = s.vylucovatY = s.vylucovatZ = false;
        SyntetickaSurovaMereni(vysledek, *jadro.mereniSurova);
        SyntetickeFixniBody(sit, *jadro.souradniceFixniVstup);
        SyntetickaMeritka(sit, *jadro.souradniceMeritko);
        jadro.mereniSurova->IdenfikujSkupiny();
        ASSERT_TRUE(AnalyzaSuroveMereni1(jadro).uspech) << sluzby.Posledni().text;
        ASSERT_TRUE(VyrovnaniSite1(jadro)) << sluzby.Posledni().text;

        // the output system: every adjusted point carried by the key, listed in reverse so
        // that the index of a point in the list differs from its pair position
        Tsouradnice& v = *jadro.souradniceTransformaceVstup;
        const Tsouradnice& s2 = jadro.model->souradnice;
        for (int i = static_cast<int>(s2.bod.size()) - 1; i >= 0; --i) {
            if (!s2.bod[static_cast<size_t>(i)].JePlny) continue;
            Tbod b = Transformovat(s2.bod[static_cast<size_t>(i)]);
            b.sig_X = b.sig_Y = b.sig_Z = -1;
            b.JeFixni = false;
            b.poradi = v.PocetPlnychBodu() + 1;
            v.PridejBod(b);
        }
        jadro.nastaveni->okno.bodyVstup = 2;
        KontrolaSouradnic(v, *jadro.chyby, true, *jadro.nastaveni);
        ASSERT_TRUE(AnalyzaSouradnice1(jadro)) << sluzby.Posledni().text;
        // the gross error goes into the pairs as well as into the list they came from
        Tbod& vystup = jadro.souradniceIdenticke->bod[2 * hruby + 1];
        vystup.X += chyba;
        v.bod[static_cast<size_t>(vystup.poradi)].X += chyba;
    }

    // Largest distance of a transformed point from the known key applied to the network.
    real OdchylkaOdKlice() const
    {
        real m = 0;
        const Tsouradnice& sit = jadro.model->souradnice;
        const Tsouradnice& t = jadro.modelPrevod->souradnice;
        for (size_t i = 0; i < sit.bod.size() && i < t.bod.size(); ++i) {
            const Tbod k = Transformovat(sit.bod[i]);
            m = std::max({m, std::fabs(t.bod[i].X - k.X), std::fabs(t.bod[i].Y - k.Y), std::fabs(t.bod[i].Z - k.Z)});
        }
        return m;
    }
};

} // namespace

TEST_F(OdchylkyIdentickych, TypedDeviationWeighsTheNextTransformationAndSurvivesANewAnalysis)
{
    const Tnastaveni& n = *jadro.nastaveni;
    ASSERT_EQ(PopisJednotky(Tjednotka::odchylkaSouradnice, *jadro.jazyk), "mm");
    ASSERT_TRUE(TransformaceSVyrovnanim1(jadro));
    // with equal weights the gross point pulls the key: at least error / pairs somewhere
    const int dvojic = static_cast<int>(jadro.souradniceIdenticke->bod.size() / 2);
    EXPECT_GT(OdchylkaOdKlice(), chyba / dvojic / 2);

    Tsouradnice body;
    auto s = VstupOdchylekBodu(jadro, body);
    ASSERT_EQ(s->pocet(), dvojic);
    for (int r = 0; r < dvojic; ++r) EXPECT_EQ(body.bod[static_cast<size_t>(r)].cislo, jadro.souradniceIdenticke->bod[2 * r + 1].cislo);
    Tvyber v;
    v.Velikost(s->druh.pocet());
    v.hromadny[hruby] = true;
    EXPECT_EQ(s->naplnit(editorUpravit, v), (Thodnoty{"-", "-", "-"}));

    // validity of a row: blank, "-", or strictly between 0 and the limit (10 m = 10000 mm)
    const struct {
        const char* text;
        bool platny;
    } radky[] = {{"", true}, {"-", true}, {"0", false}, {"-3", false}, {"9999.9", true}, {"10000", false}, {"x", false}};
    for (const auto& r : radky) EXPECT_EQ(s->platnost({r.text, "", ""}, editorUpravit)[0], r.platny) << r.text;
    EXPECT_FALSE(s->zapsat(editorUpravit, v, {"10000", "", ""}));
    EXPECT_FALSE(s->zapsat(editorUpravit, v, {"", "", ""}));   // nothing typed, nothing done

    // 400 mm on X of the gross point; Y stays, Z back to the default
    jadro.info->jeTransformovanoSVyrovnanim = true;
    ASSERT_TRUE(s->zapsat(editorUpravit, v, {"400", "", "-"}));
    EXPECT_FALSE(jadro.info->jeTransformovanoSVyrovnanim);
    const Tbod& par = jadro.souradniceIdenticke->bod[2 * hruby + 1];
    const Tbod& vstup = jadro.souradniceTransformaceVstup->bod[static_cast<size_t>(par.poradi)];
    ASSERT_EQ(vstup.cislo, par.cislo);
    for (const Tbod* b : {static_cast<const Tbod*>(&body.bod[hruby]), &par, &vstup}) {
        EXPECT_NEAR(static_cast<double>(b->sig_X), 0.4, 1e-15);
        EXPECT_LE(b->sig_Y, 0);
        EXPECT_EQ(b->sig_Z, -1);
    }
    EXPECT_EQ(s->naplnit(editorUpravit, v)[0], FormatHodnoty(Tjednotka::odchylkaSouradnice, 0.4L, n));

    // the next transformation weighs X of that pair by (sigma0 / 0.4 m)^2, the rest by the default
    ASSERT_TRUE(TransformaceSVyrovnanim1(jadro));
    const TmodelTransformaceVyrovnani& m = *jadro.modelTransformace;
    for (int i = 0; i < dvojic; ++i) {
        const auto& x = m.identickeX.zaznam[static_cast<size_t>(i)];
        const real ocekavana = i == hruby ? 0.4L : n.transformace.odchylka_zadanaSmer;
        EXPECT_NEAR(static_cast<double>(x.odchylka), static_cast<double>(ocekavana), 1e-15) << i;
        EXPECT_NEAR(static_cast<double>(x.vaha), static_cast<double>(1 / (ocekavana * ocekavana)), 1e-6) << i;
    }
    // weight 2.5e-5 of the others: the pull of 0.4 m shrinks to well below a tenth of a millimetre
    EXPECT_LT(OdchylkaOdKlice(), 1e-4L);

    // a new analysis pairs the points again from the output list, which kept the deviation
    ASSERT_TRUE(AnalyzaSouradnice1(jadro));
    bool nalezen = false;
    for (size_t k = 1; k < jadro.souradniceIdenticke->bod.size(); k += 2)
        if (jadro.souradniceIdenticke->bod[k].cislo == vstup.cislo) {
            nalezen = true;
            EXPECT_NEAR(static_cast<double>(jadro.souradniceIdenticke->bod[k].sig_X), 0.4, 1e-15);
        }
    EXPECT_TRUE(nalezen);

    // clearing returns the row, its pair and its input point to the default
    Tsouradnice body2;
    auto s2 = VstupOdchylekBodu(jadro, body2);
    Tvyber vse;
    vse.Velikost(s2->druh.pocet());
    VybratVsePlne(s2->druh, vse);
    ASSERT_TRUE(s2->smazat(vse));
    for (const Tbod& b : jadro.souradniceTransformaceVstup->bod) EXPECT_EQ(b.sig_X, -1);
    EXPECT_EQ(jadro.souradniceIdenticke->bod[2 * hruby + 1].sig_X, -1);
}

TEST_F(OdchylkyIdentickych, EditorRowsFollowTheDisplayOrderOfTheAxes)
{
    jadro.nastaveni->jednotky.poradiSouradnice = 1;   // Y before X
    Tsouradnice body;
    auto s = VstupOdchylekBodu(jadro, body);
    Tvyber v;
    v.Velikost(s->druh.pocet());
    v.hromadny[0] = true;
    ASSERT_TRUE(s->zapsat(editorUpravit, v, {"7", "3", ""}));
    EXPECT_NEAR(static_cast<double>(body.bod[0].sig_Y), 0.007, 1e-15);
    EXPECT_NEAR(static_cast<double>(body.bod[0].sig_X), 0.003, 1e-15);
    EXPECT_EQ(s->naplnit(editorUpravit, v), (Thodnoty{"7.00", "3.00", "-"}));
    // the table shows them in the same order
    EXPECT_EQ(s->druh.sloupce[1].text(0, *jadro.nastaveni), "7.00");
    EXPECT_EQ(s->druh.sloupce[3].text(0, *jadro.nastaveni), "- ");
    // and head them so, as the point windows do; the find fields follow
    const Tjazyk& j = *jadro.jazyk;
    Tsouradnice vstup;
    auto b = VstupBodu(jadro, vstup, 2);
    for (const TdruhSeznamu* d : {&s->druh, &b->druh}) {
        EXPECT_EQ(d->sloupce[1].popisek(j), "Y");
        EXPECT_EQ(d->sloupce[2].popisek(j), "X");
        EXPECT_EQ(d->hledani[1].popisek(j), "Y");
    }
    jadro.nastaveni->jednotky.poradiSouradnice = 0;
    EXPECT_EQ(s->druh.sloupce[1].popisek(j), "X");
}

TEST(SeznamyVstupuDoplnek, SimilaritySelectionsAddTheMatchingRows)
{
    TskriptovaneSluzby sluzby;
    Tjadro jadro(sluzby);
    jadro.Start();
    Tmereni m;
    const char* dvojice[][2] = {{"1", "2"}, {"1", "3"}, {"2", "1"}, {"1", "2"}, {"3", "2"}, {"2", "3"}};
    for (const auto& d : dvojice) {
        Tzaznam z;
        z.poradi = 1;
        z.cislo_stn = d[0];
        z.cislo_cil = d[1];
        z.delka = 1;
        m.PridejZaznam(z);
    }
    m.PridejZaznam(Tzaznam{});   // a padding record is never selected
    const struct {
        const char* polozka;
        std::vector<int> vybrane;   // before the command
        std::vector<int> ocekavane;
    } pripady[] = {
        {"OznacStejneZbodu1", {}, {0, 1, 3}},            // reference row 0 without a selection
        {"OznacStejneDoBodu1", {0}, {0, 3, 4}},
        {"OznacStejneZBoduNaBod1", {0}, {0, 3}},
        {"OznacStejneMeziBody1", {0}, {0, 2, 3}},
        {"OznacStejneZbodu1", {5, 4}, {4, 5}},             // the first selected row (3 -> 2) is the reference
        {"OznacStejneMeziBody1", {4, 5}, {4, 5}},          // 3 -> 2 has no reverse; 5 stays selected
    };
    for (int doplnek : {1, 4}) {
        // the input list and the comparison list both select by the same rules
        for (const TdruhSeznamu& d : {SeznamDoplnku(m, doplnek), SeznamPorovnaniDoplnku(m, doplnek)}) {
            for (const auto& p : pripady) {
                Tvyber v;
                v.Velikost(m.Pocet());
                for (int r : p.vybrane) v.hromadny[static_cast<size_t>(r)] = true;
                ASSERT_TRUE(d.podobne);
                EXPECT_TRUE(d.podobne(v, p.polozka));
                std::vector<int> r;
                for (int i = 0; i < v.Pocet(); ++i)
                    if (v.Vybrano(i)) r.push_back(i);
                EXPECT_EQ(r, p.ocekavane) << p.polozka << " " << doplnek;
            }
        }
    }
    Tvyber v;
    EXPECT_FALSE(OznacitPodobneDoplnku(m, v, "OznacStanoviskoSkupina1"));
}

TEST(SeznamyVstupuOdchylky, StatusRowsShowTheDefaultDeviations)
{
    TskriptovaneSluzby sluzby;
    Tjadro jadro(sluzby);
    jadro.Start();
    jadro.PrepnoutJazyk(1);
    // the selected weights: 0.5 mgon for directions, zenith angles not determined, 2 mm
    jadro.vahy->smer.odchylka = 0.5e-3L * PI / 200;
    jadro.vahy->zenit.odchylka = -1;
    jadro.vahy->delka.odchylka = 0.002L;
    EXPECT_EQ(VychoziOdchylkyMereni(jadro),
              "Default standard deviation: 0.500 mgon, -, 2.00 mm");
    Tnastaveni& n = *jadro.nastaveni;
    n.transformace.odchylka_zadanaSmer = 0.003L;
    n.transformace.odchylka_zadanaZenit = 0.004L;
    n.transformace.odchylka_zadanaDelka = 0.01L;
    EXPECT_EQ(VychoziOdchylkyBodu(n, *jadro.jazyk), "Default standard deviation: X 3.00, Y 4.00, Z 10.00 mm");
    n.jednotky.poradiSouradnice = 1;
    EXPECT_EQ(VychoziOdchylkyBodu(n, *jadro.jazyk), "Default standard deviation: Y 4.00, X 3.00, Z 10.00 mm");
}
