// Local frames: networks whose fixed points orient no station, parts joined to the rest only by
// directions, points that cannot be placed at all. Generated networks know their truth.
#include "points/MistniSoustavy.h"

#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/AnalyzaMereni.h"
#include "points/PriblizneSouradnice.h"
#include "points/Souradnice.h"
#include "support/SyntetickaSit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

Tbod Bod(const std::string& cislo, real X, real Y, real Z)
{
    Tbod b;
    VyprazdnitBod(b);
    b.cislo = cislo;
    b.X = X;
    b.Y = Y;
    b.Z = Z;
    b.JePlny = true;
    return b;
}

TEST(MistniSoustava, FitRecoversRotationAndShiftAndNeedsTwoSpreadPoints)
{
    // local points rotated by 1.1 rad, shifted, heights 12.5 m lower
    const real u = 1.1L, c = std::cos(u), s = std::sin(u);
    std::vector<Tbod> mistni = {Bod("a", 0, 0, 1), Bod("b", 100, 0, 2), Bod("c", 30, 80, 3)};
    std::vector<Tbod> site;
    for (const Tbod& b : mistni) site.push_back(Bod(b.cislo, 5000 + c * b.X - s * b.Y, 7000 + s * b.X + c * b.Y, b.Z + 12.5L));
    std::vector<const Tbod*> l, g;
    for (std::size_t i = 0; i < mistni.size(); ++i) {
        l.push_back(&mistni[i]);
        g.push_back(&site[i]);
    }
    TmistniSoustava t;
    ASSERT_TRUE(UrcitMistniSoustavu(l, g, t));
    const Tbod novy = Bod("d", -40, 55, 7);
    Tbod v;
    t.Prevest(novy, v);
    EXPECT_NEAR(v.X, 5000 + c * novy.X - s * novy.Y, 1e-9);
    EXPECT_NEAR(v.Y, 7000 + s * novy.X + c * novy.Y, 1e-9);
    EXPECT_NEAR(v.Z, 19.5, 1e-12);
    EXPECT_EQ(v.cislo, "d");

    // one pair, or pairs on one vertical, leave the rotation open
    EXPECT_FALSE(UrcitMistniSoustavu({l[0]}, {g[0]}, t));
    const Tbod nad = Bod("e", 0, 0, 50), nadG = Bod("e", site[0].X, site[0].Y, 60);
    EXPECT_FALSE(UrcitMistniSoustavu({l[0], &nad}, {g[0], &nadG}, t));
}

TEST(MistniSoustava, GrosslyMisfittingPairIsLeftOutSmallMisfitsStay)
{
    const real u = -2.3L, c = std::cos(u), s = std::sin(u);
    std::vector<Tbod> mistni = {Bod("a", 0, 0, 0), Bod("b", 300, 10, 0), Bod("c", 120, 250, 0), Bod("d", -90, 140, 0),
                                Bod("e", 200, -160, 0)};
    std::vector<Tbod> site;
    for (const Tbod& b : mistni) site.push_back(Bod(b.cislo, 100 + c * b.X - s * b.Y, 200 + s * b.X + c * b.Y, 0));
    site[1].X += 0.01L;  // a centimetre: stays
    site[3].Y += 0.8L;   // a roughly given point: left out
    std::vector<const Tbod*> l, g;
    for (std::size_t i = 0; i < mistni.size(); ++i) {
        l.push_back(&mistni[i]);
        g.push_back(&site[i]);
    }
    TmistniSoustava t;
    std::vector<int> vynechano;
    ASSERT_TRUE(UrcitMistniSoustavuRobustne(l, g, t, &vynechano));
    EXPECT_EQ(vynechano, std::vector<int>{3});
    Tbod v;
    t.Prevest(mistni[2], v);
    EXPECT_NEAR(v.X, site[2].X, 0.005);
    EXPECT_NEAR(v.Y, site[2].Y, 0.005);
    // with three pairs nothing is left out
    vynechano.clear();
    ASSERT_TRUE(UrcitMistniSoustavuRobustne({l[0], l[2], l[3]}, {g[0], g[2], g[3]}, t, &vynechano));
    EXPECT_TRUE(vynechano.empty());
}

// A generated network analysed with its own fixed points only.
struct Tanalyza {
    TsyntetickaSit sit;
    Tsouradnice priblizne, fixni;
    Tmereni doVyrovnani;
    TpriblizneZprava zprava;
    std::map<std::string, TsyntetickyBod> pravda;
};

Tanalyza Analyzovat(const TsyntetickaSit& sit)
{
    Tanalyza a;
    a.sit = sit;
    TvysledekSite gen;
    std::string chyba;
    EXPECT_TRUE(GenerovatSyntetickouSit(sit, gen, chyba)) << chyba;
    for (const auto& b : sit.body) a.pravda[b.cislo] = b;
    Tnastaveni nastaveni;
    nastaveni.Default();
    NastavitSyntetickouSit(nastaveni, sit, TformatSyntetickeSite{});
    Tmereni surova;
    SyntetickaSurovaMereni(gen, surova);
    surova.IdenfikujSkupiny();
    Tsouradnice vstup, meritko;
    SyntetickeFixniBody(sit, vstup);
    SyntetickaMeritka(sit, meritko);
    Tinfo info;
    Tmereni fixniDelky, vsechnyDelky;
    AnalyzaMereni(a.doVyrovnani, fixniDelky, vsechnyDelky, info, nastaveni, a.fixni, a.priblizne, meritko, vstup,
                  surova, &a.zprava);
    return a;
}

// Largest coordinate difference of the approximate points from the truth; every point that is
// not fixed must be there.
real OdchylkaOdPravdy(const Tanalyza& a)
{
    real m = 0;
    int novych = 0;
    for (const auto& b : a.sit.body) {
        if (b.jeFixni) continue;
        ++novych;
        const auto it = std::find_if(a.priblizne.bod.begin(), a.priblizne.bod.end(),
                                     [&](const Tbod& p) { return p.cislo == b.cislo; });
        if (it == a.priblizne.bod.end()) {
            ADD_FAILURE() << "point " << b.cislo << " not placed";
            continue;
        }
        m = std::max({m, std::fabs(it->X - b.X), std::fabs(it->Y - b.Y), std::fabs(it->Z - b.Z)});
    }
    EXPECT_EQ(static_cast<int>(a.priblizne.bod.size()), novych);
    return m;
}

TparametrySyntetickeSite RohovaSit()
{
    TparametrySyntetickeSite p;
    p.pocetBodu = 100;
    p.pocetSousedu = 7;
    p.pocetFixnich = 4;
    p.fixniVRozich = true;
    p.semeno = 21;
    return p;
}

// The passes alone, on the set means of the raw observations (no reduction): whether they leave
// a point unplaced.
bool PruchodyNechajiNeurceny(const TsyntetickaSit& sit)
{
    TvysledekSite gen;
    std::string chyba;
    EXPECT_TRUE(GenerovatSyntetickouSit(sit, gen, chyba)) << chyba;
    Tmereni surova, M;
    SyntetickaSurovaMereni(gen, surova);
    surova.IdenfikujSkupiny();
    surova.ZpracujSkupinyPoloha(M, 2);
    std::vector<std::string> cisla;
    M.PoradiBoduPriradit(cisla);
    M.PrumerSkupin();
    Tsouradnice s;
    SyntetickeFixniBody(sit, s);
    PriblizneSouradnicePruchody(s, M, cisla);
    return std::any_of(s.bod.begin(), s.bod.end(), [](const Tbod& b) { return !b.JePlny; });
}

}  // namespace

TEST(MistniSoustavy, CornerFixedPointsOrientNoStationYetEveryPointIsPlaced)
{
    for (const bool nahodne : {false, true}) {
        TparametrySyntetickeSite p = RohovaSit();
        p.nahodne = nahodne;
        const TsyntetickaSit sit = VytvoritSyntetickouSit(p);
        ASSERT_TRUE(PruchodyNechajiNeurceny(sit)) << "the corners orient a station: the case is not tested";
        const Tanalyza a = Analyzovat(sit);
        // noise-free: a frame chained over 1.5 km lands within a millimetre
        EXPECT_LT(OdchylkaOdPravdy(a), 1e-3L) << "random " << nahodne;
        EXPECT_TRUE(a.zprava.neurcene.empty());
        EXPECT_EQ(a.zprava.mistni.size(), 96u);
    }
}

TEST(MistniSoustavy, ClustersJoinedOnlyByDirectionsArePlaced)
{
    TparametrySyntetickeSite p;
    p.pocetBodu = 25;
    p.pocetSousedu = 6;
    p.pocetFixnich = 4;
    p.fixniVRozich = true;
    p.semeno = 4;
    const TsyntetickaSit sit = VytvoritDvaShlukySpojeneSmery(p, "2001");
    ASSERT_TRUE(PruchodyNechajiNeurceny(sit));
    const Tanalyza a = Analyzovat(sit);
    EXPECT_LT(OdchylkaOdPravdy(a), 1e-4L);
    EXPECT_TRUE(a.zprava.neurcene.empty());
    // every point of the second cluster came from a frame
    int druhy = 0;
    for (const std::string& c : a.zprava.mistni) druhy += c.rfind("20", 0) == 0;
    EXPECT_EQ(druhy, 25);
}

TEST(MistniSoustavy, PointsThePassesPlaceKeepTheirCoordinatesBitForBit)
{
    // A network the passes place from the given points alone, and one where they place only a
    // part: every point placed by the passes comes out exactly as from the passes.
    TparametrySyntetickeSite p;
    p.pocetBodu = 25;
    p.pocetSousedu = 6;
    p.semeno = 8;
    TsyntetickaSit cela = VytvoritSyntetickouSit(p);
    for (const std::string& c : {cela.stanoviska[0].cislo, cela.stanoviska[0].cile[0].cislo,
                                 cela.stanoviska[0].cile[1].cislo})
        for (auto& b : cela.body)
            if (b.cislo == c) b.jeFixni = true;
    p.fixniVRozich = true;
    TsyntetickaSit shluky = VytvoritDvaShlukySpojeneSmery(p, "3001");
    for (auto& b : shluky.body)
        for (const std::string& c : {shluky.stanoviska[0].cislo, shluky.stanoviska[0].cile[0].cislo,
                                     shluky.stanoviska[0].cile[1].cislo})
            if (b.cislo == c) b.jeFixni = true;

    for (const TsyntetickaSit* sit : {&cela, &shluky}) {
        TvysledekSite gen;
        std::string chyba;
        ASSERT_TRUE(GenerovatSyntetickouSit(*sit, gen, chyba)) << chyba;
        Tmereni surova, M;
        SyntetickaSurovaMereni(gen, surova);
        surova.IdenfikujSkupiny();
        surova.ZpracujSkupinyPoloha(M, 2);
        std::vector<std::string> cisla;
        M.PoradiBoduPriradit(cisla);
        M.PrumerSkupin();
        Tsouradnice pruchody, vse;
        SyntetickeFixniBody(*sit, pruchody);
        vse = pruchody;
        PriblizneSouradnicePruchody(pruchody, M, cisla);
        TpriblizneZprava zprava;
        VypocetPriblizneSouradnice(vse, M, cisla, &zprava);
        ASSERT_EQ(pruchody.bod.size(), vse.bod.size());
        int pocetPruchody = 0;
        for (std::size_t i = 0; i < vse.bod.size(); ++i) {
            EXPECT_TRUE(vse.bod[i].JePlny) << cisla[i];
            if (!pruchody.bod[i].JePlny) continue;
            ++pocetPruchody;
            EXPECT_EQ(vse.bod[i].X, pruchody.bod[i].X) << cisla[i];
            EXPECT_EQ(vse.bod[i].Y, pruchody.bod[i].Y) << cisla[i];
            EXPECT_EQ(vse.bod[i].Z, pruchody.bod[i].Z) << cisla[i];
        }
        EXPECT_EQ(static_cast<int>(zprava.mistni.size()), static_cast<int>(vse.bod.size()) - pocetPruchody);
        if (sit == &cela) EXPECT_TRUE(zprava.mistni.empty());
        else EXPECT_EQ(zprava.mistni.size(), 25u);
    }
}

TEST(MistniSoustavy, LooseClusterAndSingleRayPointAreNamedTheRestIsPlaced)
{
    TparametrySyntetickeSite p = RohovaSit();
    p.pocetBodu = 36;
    TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    // a cluster of its own far away, without any given point or tie to the network
    TparametrySyntetickeSite q;
    q.pocetBodu = 9;
    q.pocetFixnich = 0;
    q.prvniCislo = "5001";
    q.semeno = 2;
    TsyntetickaSit volny = VytvoritSyntetickouSit(q);
    for (auto& b : volny.body) b.X += 5000;
    sit.body.insert(sit.body.end(), volny.body.begin(), volny.body.end());
    sit.stanoviska.insert(sit.stanoviska.end(), volny.stanoviska.begin(), volny.stanoviska.end());
    // a point seen by one direction and zenith angle only
    sit.body.push_back({"9999", sit.body[0].X - 120, sit.body[0].Y - 90, sit.body[0].Z + 3});
    sit.stanoviska[0].cile.push_back({"9999", 1.5L, false});

    const Tanalyza a = Analyzovat(sit);
    std::vector<std::string> ocekavane;
    for (const auto& b : volny.body) ocekavane.push_back(b.cislo);
    ocekavane.push_back("9999");
    std::vector<std::string> neurcene = a.zprava.neurcene;
    std::sort(neurcene.begin(), neurcene.end());
    std::sort(ocekavane.begin(), ocekavane.end());
    EXPECT_EQ(neurcene, ocekavane);
    // every other point is placed near its truth, and no observation of the others is left
    int umistenych = 0;
    for (const Tbod& b : a.priblizne.bod) {
        const auto& t = a.pravda.at(b.cislo);
        EXPECT_NEAR(b.X, t.X, 1e-4) << b.cislo;
        EXPECT_NEAR(b.Y, t.Y, 1e-4) << b.cislo;
        EXPECT_NEAR(b.Z, t.Z, 1e-4) << b.cislo;
        ++umistenych;
    }
    EXPECT_EQ(umistenych, 32);
    for (const Tzaznam& z : a.doVyrovnani.zaznam) {
        EXPECT_EQ(std::find(ocekavane.begin(), ocekavane.end(), z.cislo_stn), ocekavane.end());
        EXPECT_EQ(std::find(ocekavane.begin(), ocekavane.end(), z.cislo_cil), ocekavane.end());
    }
}
