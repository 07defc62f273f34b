// Networks the approximation can only place in local frames, through the analysis and the
// adjustment of the core: the adjusted coordinates equal those of the same network started
// from exact approximate coordinates; points that cannot be placed are named and the rest
// adjusts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/Model2.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "report/Protokol.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazProtokol.h"
#include "shell/PrikazVyrovnani.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"

namespace {

// One core that analyses and adjusts a generated network (noise-free, given accuracy, no
// outlier rejection). With `vseZadano` every point that is not fixed is given with its true
// coordinates and kept: the adjustment starts from exact approximate coordinates.
struct Tbeh {
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    // Outcomes of the two commands; vyrovnani stays false when the analysis fails, because the
    // adjustment is then never run.
    bool analyza = false, vyrovnani = false;

    Tbeh(const TsyntetickaSit& sit, bool vseZadano)
    {
        jadro.Start();
        TvysledekSite vysledek;
        std::string chyba;
        EXPECT_TRUE(GenerovatSyntetickouSit(sit, vysledek, chyba)) << chyba;
        Tnastaveni& n = *jadro.nastaveni;
        NastavitSyntetickouSit(n, sit, TformatSyntetickeSite{});
        // Two threads are set for all parallel work.
        n.pocetVlaknaVse = 2;
        n.vyrovnani.typVah = 3;
        Tprepinac& p = n.prepinac;
        // All rejection switches are off, so no observation can be dropped and the two runs use
        // identical data.
        p.vylucovatDelka = p.vylucovatSmer = p.vylucovatZenit = p.vylucovatDoplnekDelka = p.vylucovatDoplnekSmernik =
            p.vylucovatDoplnekPrevyseni = p.vylucovatDoplnekProvazeni = false;
        // Keeps typed coordinates when every point is given, so the approximation does not replace
        // the exact values.
        p.zachovatSouradnice = vseZadano;
        SyntetickaSurovaMereni(vysledek, *jadro.mereniSurova);
        SyntetickeFixniBody(sit, *jadro.souradniceFixniVstup);
        if (vseZadano)
            for (const auto& b : sit.body) {
                if (b.jeFixni) continue;
                Tbod d;
                // Resets the point before filling it, so no field is left from a default that the
                // list treats as meaningful.
                VyprazdnitBod(d);
                d.cislo = b.cislo;
                d.X = b.X;
                d.Y = b.Y;
                d.Z = b.Z;
                d.JePlny = true;
                // The order number is one past the list's current size: after four fixed points
                // the first added point gets 5.
                d.poradi = static_cast<int>(jadro.souradniceFixniVstup->bod.size()) + 1;
                jadro.souradniceFixniVstup->PridejBod(d);
            }
        SyntetickaMeritka(sit, *jadro.souradniceMeritko);
        // Groups are identified before the analysis, which works on the grouped raw measurements.
        jadro.mereniSurova->IdenfikujSkupiny();
        analyza = AnalyzaSuroveMereni1(jadro).uspech;
        // Success also needs jeVyrovnanaSit, so a command that returns true without an adjusted
        // network still fails here.
        if (analyza) vyrovnani = VyrovnaniSite1(jadro) && jadro.info->jeVyrovnanaSit;
    }

    // Takes one point for every three determined coordinates from the front of the model list (90
    // unknowns give 30 points), keyed by number so that the two runs compare whatever their order.
    std::map<std::string, Tbod> Vyrovnane() const
    {
        std::map<std::string, Tbod> v;
        const Tmodel2& m = *jadro.model;
        for (int i = 0; i < m.pocetSouradnicUrcovanych / 3; ++i) v[m.souradnice.bod[i].cislo] = m.souradnice.bod[i];
        return v;
    }
};

void OveritShodu(const TsyntetickaSit& sit, const std::string& popis)
{
    // The same network runs twice: once where the approximation must place points through local
    // frames, and once from exact coordinates.
    Tbeh mistni(sit, false), presne(sit, true);
    ASSERT_TRUE(mistni.analyza && mistni.vyrovnani) << popis << ": " << mistni.sluzby.Posledni().text;
    ASSERT_TRUE(presne.analyza && presne.vyrovnani) << popis << ": " << presne.sluzby.Posledni().text;
    // The local-frame run must finish without any notice dialog.
    EXPECT_EQ(mistni.sluzby.Pocet("oznameni"), 0) << mistni.sluzby.Posledni("oznameni").text;
    // The local run must have used local frames and left nothing undetermined, while the exact run
    // needs no local frame.
    EXPECT_FALSE(mistni.jadro.priblizne.mistni.empty()) << popis;
    EXPECT_TRUE(mistni.jadro.priblizne.neurcene.empty()) << popis;
    EXPECT_TRUE(presne.jadro.priblizne.mistni.empty()) << popis;
    // the analysis says which points came from local frames
    const auto info = mistni.sluzby.Posledni("informace");
    // The last information dialog must hold the local-frame message and the number of at least the
    // first such point.
    EXPECT_NE(info.text.find(mistni.jadro.jazyk->hlaseni.bodyVMistniSoustave), std::string::npos) << popis;
    EXPECT_NE(info.text.find(mistni.jadro.priblizne.mistni.front()), std::string::npos) << popis;

    const auto a = mistni.Vyrovnane(), b = presne.Vyrovnane();
    ASSERT_EQ(a.size(), b.size()) << popis;
    int novych = 0;
    for (const auto& s : sit.body) novych += !s.jeFixni;
    // Every point that is not fixed must be adjusted; none may be dropped.
    EXPECT_EQ(static_cast<int>(a.size()), novych) << popis;
    real m = 0;
    for (const auto& [cislo, bod] : a) {
        const auto it = b.find(cislo);
        ASSERT_NE(it, b.end()) << cislo;
        m = std::max({m, std::fabs(bod.X - it->second.X), std::fabs(bod.Y - it->second.Y),
                      std::fabs(bod.Z - it->second.Z)});
    }
    // The largest difference in any axis between the two runs must stay under 1e-6.
    EXPECT_LT(m, 1e-6L) << popis;
}

}  // namespace

TEST(MistniSoustavyJadro, AdjustsAsFromExactApproximateCoordinates)
{
    // a common control scheme: every point a station seeing its 7 nearest, fixed corners
    TparametrySyntetickeSite p;
    p.pocetBodu = 100;
    p.pocetSousedu = 7;
    p.pocetFixnich = 4;
    p.fixniVRozich = true;
    p.semeno = 31;
    // 100 points with four fixed corners, each station observing its seven nearest neighbours.
    OveritShodu(VytvoritSyntetickouSit(p), "corners");

    TparametrySyntetickeSite q;
    q.pocetBodu = 16;
    q.pocetSousedu = 6;
    q.pocetFixnich = 4;
    q.fixniVRozich = true;
    q.nahodne = true;
    q.semeno = 6;
    OveritShodu(VytvoritDvaShlukySpojeneSmery(q, "2001"), "two clusters");
}

TEST(MistniSoustavyJadro, UnplacedPointsAreNamedAndTheRestAdjusts)
{
    TparametrySyntetickeSite p;
    p.pocetBodu = 25;
    p.pocetSousedu = 6;
    p.pocetFixnich = 4;
    p.fixniVRozich = true;
    p.semeno = 12;
    TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    TparametrySyntetickeSite q;
    q.pocetBodu = 6;
    // A group with no fixed point, numbered from 5001, that is added to the main network below.
    q.pocetFixnich = 0;
    q.prvniCislo = "5001";
    TsyntetickaSit volny = VytvoritSyntetickouSit(q);
    // Shifting it 4000 along X puts it apart from the main network; its own stations observe it,
    // and nothing ties it to fixed points.
    for (auto& b : volny.body) b.X += 4000;
    sit.body.insert(sit.body.end(), volny.body.begin(), volny.body.end());
    sit.stanoviska.insert(sit.stanoviska.end(), volny.stanoviska.begin(), volny.stanoviska.end());
    // Point 9999 is added as a target of station 3 only, so one station alone must place it.
    sit.body.push_back({"9999", sit.body[3].X + 70, sit.body[3].Y - 160, sit.body[3].Z + 2});
    sit.stanoviska[3].cile.push_back({"9999", 1.5L, false});

    Tbeh beh(sit, false);
    ASSERT_TRUE(beh.analyza) << beh.sluzby.Posledni().text;
    ASSERT_TRUE(beh.vyrovnani) << beh.sluzby.Posledni().text;
    const Tjazyk& j = *beh.jadro.jazyk;
    // one warning, naming every point that was left out
    ASSERT_EQ(beh.sluzby.Pocet("oznameni"), 1);
    const auto w = beh.sluzby.Posledni("oznameni");
    // The warning caption joins the warning heading and the approximate-coordinates label with " -
    // ".
    EXPECT_EQ(w.nadpis, j.nadpis.varovani + " - " + j.popis.priblizneSouradnice);
    EXPECT_NE(w.text.find(j.hlaseni.bodyNeurceny), std::string::npos);
    std::vector<std::string> ocekavane{"9999"};
    for (const auto& b : volny.body) ocekavane.push_back(b.cislo);
    for (const std::string& c : ocekavane) EXPECT_NE(w.text.find(c), std::string::npos) << c;
    // The order of neurcene is not fixed, so both lists are sorted before they are compared.
    auto neurcene = beh.jadro.priblizne.neurcene;
    std::sort(neurcene.begin(), neurcene.end());
    std::sort(ocekavane.begin(), ocekavane.end());
    EXPECT_EQ(neurcene, ocekavane);
    // the rest is adjusted onto its truth
    const auto v = beh.Vyrovnane();
    // 21 is the 25 main points minus the 4 fixed; the six free points and 9999 are not adjusted.
    EXPECT_EQ(v.size(), 21u);
    for (const auto& b : sit.body) {
        const auto it = v.find(b.cislo);
        // Skips the fixed and unplaced points, which have no adjusted coordinates.
        if (it == v.end()) continue;
        EXPECT_NEAR(it->second.X, b.X, 1e-6) << b.cislo;
        EXPECT_NEAR(it->second.Y, b.Y, 1e-6) << b.cislo;
        EXPECT_NEAR(it->second.Z, b.Z, 1e-6) << b.cislo;
    }
    // the report's information section names them as well
    beh.jadro.nastaveni->protokol.infoVyr = true;
    ASSERT_TRUE(ProtokolVyrovnani(beh.jadro));
    const std::string text = beh.jadro.protokolVyrovnani->Text();
    // The undetermined-points label is followed by a colon and then the point numbers, such as
    // 9999.
    EXPECT_NE(text.find(j.popis.bodyNeurcene + ":"), std::string::npos);
    EXPECT_NE(text.find("9999"), std::string::npos);
}
