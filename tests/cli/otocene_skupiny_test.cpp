// kartavo-cli adjust on networks measured in three sets with the horizontal circle turned by 0,
// 66.667 and 133.333 gon between them: the same coordinates as the network measured without
// turning, the report and the analysis information naming the reduced sets, and the error of
// a set that shares no target with the others.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

#include "cli/CliSpusteni.h"
#include "cli/JsonCteni.h"
#include "foundation/Funkce.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "observations/MereniSoubory.h"
#include "support/SyntetickaSit.h"

namespace fs = std::filesystem;

namespace {

const long double MGON = 3.141592653589793238462643383279502884L / 200 / 1000;

class OtoceneSkupiny : public ::testing::Test {
protected:
    fs::path slozka;

    void SetUp() override
    {
        slozka = fs::temp_directory_path() / ("kartavo_otocene_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(slozka);
        fs::create_directories(slozka);
    }
    void TearDown() override { fs::remove_all(slozka); }
    std::string Cesta(const std::string& jmeno) const { return (slozka / jmeno).string(); }

    // 25 points in three sets. The directions are free of noise, so that the reduced sets carry
    // exactly the readings of the unturned ones; zenith angles and distances have theirs.
    static TsyntetickaSit Sit(bool otocena)
    {
        TparametrySyntetickeSite p;
        p.pocetBodu = 25;
        p.pocetFixnich = 4;
        p.pocetSousedu = 6;
        p.pocetSkupin = 3;
        p.sigZenit = 0.3L * MGON;
        p.sigDelka = 0.001L;
        p.semeno = 28;
        TsyntetickaSit sit = VytvoritSyntetickouSit(p);
        if (otocena) sit.posunSkupiny = {0, 66667 * MGON, 133333 * MGON};
        return sit;
    }

    TvysledekSite Zapsat(const TsyntetickaSit& sit, const std::string& nazev)
    {
        TformatSyntetickeSite f;
        f.nazev = nazev;
        f.zapsatAsc = false;
        TvysledekSite v;
        std::string chyba;
        EXPECT_TRUE(ZapsatSyntetickouSit(sit, f, slozka.string(), v, chyba)) << chyba;
        return v;
    }

    // adjust with the given a-priori accuracy, so that the weights do not depend on the sets
    TvysledekCli Vyrovnat(const TvysledekSite& v, const std::string& nazev, const std::string& dalsi = "")
    {
        return SpustitCli("adjust " + v.souborMtx + " --fixed " + v.souborFixni +
                          " --set vyrovnani.typVah=3 --verbose --lang en --json " + Cesta(nazev + ".json") +
                          " --report " + Cesta(nazev + ".txt") + dalsi);
    }
};

// The text of a report from the line that begins with `od` up to `po` (exclusive).
std::string Oddil(const std::string& text, const std::string& od, const std::string& po)
{
    const std::size_t a = text.find("\n" + od);
    if (a == std::string::npos) return "(" + od + " missing)";
    const std::size_t b = text.find("\n" + po, a + 1);
    return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

}  // namespace

TEST_F(OtoceneSkupiny, TurnedSetsAdjustToTheCoordinatesOfTheUnturnedNetwork)
{
    const TsyntetickaSit rovna = Sit(false);
    const TsyntetickaSit otocena = Sit(true);
    const TvysledekCli a = Vyrovnat(Zapsat(rovna, "rovna"), "rovna");
    const TvysledekCli b = Vyrovnat(Zapsat(otocena, "otocena"), "otocena");
    const TvysledekCli ca = Vyrovnat(Zapsat(rovna, "rovna"), "rovna_vse", " --report-all");
    const TvysledekCli cb = Vyrovnat(Zapsat(otocena, "otocena"), "otocena_vse", " --report-all");
    ASSERT_EQ(a.kod, 0) << a.chyby;
    ASSERT_EQ(b.kod, 0) << b.chyby;

    const TjsonHodnota ja = CistJson(PrecistCelySoubor(Cesta("rovna.json")));
    const TjsonHodnota jb = CistJson(PrecistCelySoubor(Cesta("otocena.json")));
    std::map<std::string, const TjsonHodnota*> body;
    for (const auto& p : ja["points"].prvky) body[p["id"].s] = &p;
    ASSERT_EQ(jb["points"].prvky.size(), body.size());
    ASSERT_EQ(body.size(), rovna.body.size());
    for (const auto& p : jb["points"].prvky) {
        const TjsonHodnota& q = *body.at(p["id"].s);
        for (const char* osa : {"X", "Y", "Z"})
            EXPECT_NEAR(static_cast<double>(p[osa].x), static_cast<double>(q[osa].x), 1e-6) << p["id"].s << " " << osa;
    }
    EXPECT_EQ(ja["n_observations"].x, jb["n_observations"].x);
    EXPECT_NEAR(static_cast<double>(ja["sigma0_aposteriori"].x), static_cast<double>(jb["sigma0_aposteriori"].x), 1e-6);

    // the report (part A even with its switches off) and the information of the analysis name
    // sets 2 and 3 of every station; the unturned network has neither
    const std::string protokol = PrecistCelySoubor(Cesta("otocena.txt"));
    EXPECT_NE(protokol.find("A-05 Measurement sets reduced to the orientation of the first set"), std::string::npos);
    EXPECT_EQ(PrecistCelySoubor(Cesta("rovna.txt")).find("A-05"), std::string::npos);
    EXPECT_EQ(a.chyby.find("reduced to the orientation"), std::string::npos);

    // face means, set means and the internal accuracy of directions read the reduced sets: they
    // are those of the unturned network (the directions agree to far below the printed digits)
    ASSERT_EQ(ca.kod, 0) << ca.chyby;
    ASSERT_EQ(cb.kod, 0) << cb.chyby;
    const std::string va = PrecistCelySoubor(Cesta("rovna_vse.txt"));
    const std::string vb = PrecistCelySoubor(Cesta("otocena_vse.txt"));
    EXPECT_EQ(Oddil(vb, "A-03 ", "A-04 "), Oddil(va, "A-03 ", "A-04 "));
    EXPECT_EQ(Oddil(vb, "A-04 ", "A-05 "), Oddil(va, "A-04 ", "Protocol B"));
    EXPECT_EQ(Oddil(vb, "B-05-1 ", "B-05-2 "), Oddil(va, "B-05-1 ", "B-05-2 "));
    EXPECT_NE(Oddil(va, "B-05-1 ", "B-05-2 ").find("Data:"), std::string::npos);
    for (std::size_t s = 0; s < otocena.stanoviska.size() && s < 10; ++s) {  // the first 20 lines
        const std::string stn = "standpoint " + otocena.stanoviska[s].cislo + " [" + std::to_string(s + 1) + "], set ";
        EXPECT_NE(b.chyby.find(stn + "2: 66.667"), std::string::npos) << stn;
        EXPECT_NE(b.chyby.find(stn + "3: 133.333"), std::string::npos) << stn;
    }
}

// One station of the turned network keeps in sets 1 and 2 only its first three targets and in
// set 3 only the others: set 3 shares no target with them and cannot be oriented.
TEST_F(OtoceneSkupiny, ASetSharingNoTargetStopsTheAnalysisAndIsNamed)
{
    const TsyntetickaSit sit = Sit(true);
    TvysledekSite v = Zapsat(sit, "sit");
    const TsyntetickeStanovisko& st = sit.stanoviska[0];
    ASSERT_GE(st.cile.size(), 5u);
    std::set<std::string> prvniTri;
    for (int i = 0; i < 3; ++i) prvniTri.insert(st.cile[i].cislo);
    std::vector<TsyntetickyZaznam> zaznamy;
    for (const TsyntetickyZaznam& z : v.zaznamy)
        if (z.poradi != 1 || (prvniTri.count(z.cisloCil) > 0) == (z.skupina <= 2)) zaznamy.push_back(z);
    v.zaznamy = zaznamy;

    Tnastaveni nastaveni;
    nastaveni.Default();
    NastavitSyntetickouSit(nastaveni, sit, TformatSyntetickeSite{});
    Tmereni mereni;
    SyntetickaSurovaMereni(v, mereni);
    std::string chyba;
    ASSERT_TRUE(mereni.UlozeniSouboru(v.souborMtx, typSouboruMTX, nastaveni, chyba)) << chyba;

    const TvysledekCli r = Vyrovnat(v, "sit");
    EXPECT_EQ(r.kod, 1) << r.chyby;
    const std::string jmeno = "standpoint " + st.cislo + " [1], set 3";
    EXPECT_NE(r.chyby.find("shares no target"), std::string::npos) << r.chyby;
    EXPECT_NE(r.chyby.find(jmeno), std::string::npos) << r.chyby;
    const TjsonHodnota j = CistJson(PrecistCelySoubor(Cesta("sit.json")));
    EXPECT_EQ(j["status"].s, "failed");
    EXPECT_NE(j["message"]["text"].s.find(jmeno), std::string::npos);
}
