// Degenerate networks end to end: every case ends with its message or a sound result, the
// process is never killed, and no output (JSON, report, epoch, project) holds NaN or infinity.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "cli/CliSpusteni.h"
#include "cli/JsonCteni.h"
#include "foundation/Funkce.h"
#include "foundation/TextovySoubor.h"
#include "support/SyntetickaSit.h"

namespace fs = std::filesystem;

namespace {

const long double MGON = 3.141592653589793238462643383279502884L / 200 / 1000;

// A quadrilateral with a centre point: 1 and 2 fixed, every station sees most of the others.
TsyntetickaSit Ctyruhelnik()
{
    TsyntetickaSit s;
    s.body = {{"1", 1000, 1000, 300, true}, {"2", 1200, 1000, 305, true}, {"3", 1200, 1200, 310},
              {"4", 1000, 1200, 302}, {"5", 1100, 1100, 320}};
    auto stanovisko = [](const std::string& c, std::vector<std::string> cile) {
        TsyntetickeStanovisko st;
        st.cislo = c;
        st.vyskaStn = 1.5L;
        st.orientace = 0.3L;
        for (const std::string& k : cile) st.cile.push_back({k, 1.6L});
        return st;
    };
    s.stanoviska = {stanovisko("1", {"2", "3", "4", "5"}), stanovisko("2", {"1", "3", "5"}),
                    stanovisko("3", {"2", "4", "5"}), stanovisko("4", {"1", "3", "5"})};
    s.sigSmer = 0.3L * MGON;
    s.sigZenit = 0.3L * MGON;
    s.sigDelka = 0.001L;
    s.semeno = 11;
    return s;
}

// Fields of the raw file line: 0 ordinal, 1 station, 2 instrument height, 3 target,
// 4 target height, 5 direction, 6 zenith angle, 7 slope distance.
using Tuprava = std::function<void(std::vector<TtextVektor>&)>;

struct Tpripad {
    const char* nazev;
    std::function<void(TsyntetickaSit&)> sit;  // changes of the layout
    Tuprava radky;                              // changes of the written raw lines
    int kod;                                    // expected exit code
    int zprava;                                 // expected message number (failure), -1 any,
                                                // -2 refused while reading (no JSON)
    bool pravda;                                // success: the determined points lie at their truth
    bool dane = false;                          // the point file goes as --given (not fixed)
    int nadbytecnost = -1;                      // success: the redundancy expected (-1 any)
};

void PrintTo(const Tpripad& p, std::ostream* o) { *o << p.nazev; }

void PriCilech(std::vector<TtextVektor>& r, const std::string& stn, const std::string& cil,
               const std::function<void(TtextVektor&)>& f)
{
    for (TtextVektor& p : r)
        if (p.size() >= 8 && p[1] == stn && p[3] == cil) f(p);
}

class DegenerovaneSite : public ::testing::TestWithParam<Tpripad> {
protected:
    fs::path slozka;
    void SetUp() override
    {
        std::string jmeno = GetParam().nazev;
        for (char& c : jmeno)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        slozka = fs::temp_directory_path() / ("kartavo_degen_" + std::to_string(::getpid()) + "_" + jmeno);
        fs::remove_all(slozka);
        fs::create_directories(slozka);
    }
    void TearDown() override
    {
        if (!std::getenv("KARTAVO_PONECHAT")) fs::remove_all(slozka);
    }
    std::string Cesta(const std::string& j) const { return (slozka / j).string(); }
};

// A token NaN or infinity in any spelling a number writer could give it.
bool MaNekonecno(const std::string& text)
{
    static const std::regex vzor(R"((^|[^A-Za-z])(nan|inf|infinity)([^A-Za-z]|$))", std::regex::icase);
    return std::regex_search(text, vzor);
}

TEST_P(DegenerovaneSite, MessageOrSoundResultNeverNaN)
{
    const Tpripad& p = GetParam();
    TsyntetickaSit sit = Ctyruhelnik();
    if (p.sit) p.sit(sit);
    TvysledekSite vysledek;
    TformatSyntetickeSite f;
    f.zapsatAsc = false;
    std::string chyba;
    ASSERT_TRUE(ZapsatSyntetickouSit(sit, f, slozka.string(), vysledek, chyba)) << chyba;
    if (p.radky) {
        std::vector<std::string> radky;
        ASSERT_TRUE(NacistTextovySoubor(vysledek.souborMtx, radky, chyba));
        std::vector<TtextVektor> pole;
        for (const std::string& r : radky) pole.push_back(RozdelitRadek(r));
        p.radky(pole);
        radky.clear();
        for (const TtextVektor& r : pole)
            if (!r.empty()) radky.push_back(SpojitPolozky(r));
        ASSERT_TRUE(UlozitTextovySoubor(vysledek.souborMtx, radky, chyba));
    }
    const std::string body = (p.dane ? " --given " : " --fixed ") + vysledek.souborFixni;
    const TvysledekCli v = SpustitCli("adjust " + vysledek.souborMtx + body +
                                      " --lang en --json " + Cesta("v.json") + " --report " + Cesta("v.txt") +
                                      " --epoch " + Cesta("v.epc") + " --save-project " + Cesta("v.kpj"));
    SCOPED_TRACE(v.chyby);
    ASSERT_TRUE(v.kod == 0 || v.kod == 1) << "exit " << v.kod;
    EXPECT_EQ(v.kod, p.kod);
    EXPECT_FALSE(MaNekonecno(v.vystup + v.chyby));
    for (const char* jmeno : {"v.json", "v.txt", "v.epc", "v.kpj"}) {
        if (fs::exists(slozka / jmeno)) {
            EXPECT_FALSE(MaNekonecno(PrecistCelySoubor(Cesta(jmeno)))) << jmeno;
        }
    }
    if (!fs::exists(slozka / "v.json")) {
        // refused while reading the input: named on stderr, nothing written at all
        EXPECT_EQ(p.zprava, -2);
        EXPECT_NE(v.kod, 0);
        EXPECT_TRUE(fs::is_empty(slozka / "sit.mtx") || !v.chyby.empty());
        for (const char* jmeno : {"v.txt", "v.epc", "v.kpj"}) EXPECT_FALSE(fs::exists(slozka / jmeno)) << jmeno;
        return;
    }
    const TjsonHodnota j = CistJson(PrecistCelySoubor(Cesta("v.json")));
    if (v.kod != 0) {
        EXPECT_EQ(j["status"].s, "failed");
        if (p.zprava >= 0) {
            EXPECT_EQ(j["message"]["number"].x, p.zprava) << j["message"]["text"].s;
        }
        for (const char* jmeno : {"v.txt", "v.epc", "v.kpj"}) EXPECT_FALSE(fs::exists(slozka / jmeno)) << jmeno;
        return;
    }
    EXPECT_TRUE(j["converged"].b);
    EXPECT_EQ(j["status"].s, "ok");
    if (p.nadbytecnost >= 0) {
        EXPECT_EQ(j["redundancy"].x, p.nadbytecnost);
    }
    if (!p.pravda) return;
    std::map<std::string, const TsyntetickyBod*> pravda;
    for (const TsyntetickyBod& b : sit.body) pravda[b.cislo] = &b;
    for (const TjsonHodnota& b : j["points"].prvky) {
        const TsyntetickyBod& t = *pravda.at(b["id"].s);
        EXPECT_NEAR(static_cast<double>(b["X"].x), static_cast<double>(t.X), 0.01) << t.cislo;
        EXPECT_NEAR(static_cast<double>(b["Y"].x), static_cast<double>(t.Y), 0.01) << t.cislo;
        EXPECT_NEAR(static_cast<double>(b["Z"].x), static_cast<double>(t.Z), 0.01) << t.cislo;
    }
}

const Tpripad kPripady[] = {
    {"sound quadrilateral", nullptr, nullptr, 0, -1, true},
    {"coincident points",
     [](TsyntetickaSit& s) {
         s.body.push_back({"6", 1100, 1100, 320});
         s.stanoviska[0].cile.push_back({"6", 1.6L});
         s.stanoviska[1].cile.push_back({"6", 1.6L});
     },
     nullptr, 0, -1, true},
    {"collinear points",
     [](TsyntetickaSit& s) {
         for (int i = 0; i < 5; ++i) s.body[i].X = 1000 + 100 * i, s.body[i].Y = 1000, s.body[i].Z = 300;
     },
     nullptr, 0, -1, false},
    {"station that sees one target",
     [](TsyntetickaSit& s) {
         TsyntetickeStanovisko st;
         st.cislo = "5";
         st.vyskaStn = 1.5L;
         st.cile = {{"1", 1.6L}, {"2", 1.6L}};
         s.stanoviska.push_back(st);
     },
     [](std::vector<TtextVektor>& r) {
         std::erase_if(r, [](const TtextVektor& p) { return p.size() >= 8 && p[1] == "5" && p[3] == "2"; });
     },
     1, -1, false},  // one target forms no set: the check names the records outside the sets
    {"too few observations",
     [](TsyntetickaSit& s) {
         s.stanoviska.resize(1);
         s.stanoviska[0].cile = {{"2", 1.6L}, {"3", 1.6L}};
         s.body.resize(3);
     },
     // point 3 has a direction and a zenith angle but no distance: it cannot be placed and is
     // left out of the result, which holds the fixed points and the orientation only
     [](std::vector<TtextVektor>& r) { PriCilech(r, "1", "3", [](TtextVektor& p) { p[7] = "0"; }); }, 0, -1, true},
    {"zero redundancy",
     [](TsyntetickaSit& s) {
         // one set from a fixed station to a fixed and a new point: four observations
         // (two directions, a zenith angle and a distance to the new point) for four unknowns
         // (the orientation and the new point)
         s.stanoviska.resize(1);
         s.stanoviska[0].cile = {{"2", 1.6L}, {"3", 1.6L}};
         s.body.resize(3);
         s.pocetSkupin = 1;
     },
     nullptr, 0, -1, true, false, 0},
    {"disconnected network",
     [](TsyntetickaSit& s) {
         s.body.push_back({"7", 3000, 3000, 300});
         s.body.push_back({"8", 3200, 3000, 300});
         TsyntetickeStanovisko st;
         s.body.push_back({"9", 3100, 3200, 300});
         st.cislo = "7";
         st.cile = {{"8", 1.6L}, {"9", 1.6L}};
         s.stanoviska.push_back(st);
     },
     // the part without a fixed point cannot be placed and is left out of the result
     nullptr, 0, -1, true},
    {"no fixed points",
     [](TsyntetickaSit& s) {
         // the fixed-point file lists only points the network does not observe
         for (auto& b : s.body) b.jeFixni = false;
         s.body.push_back({"8", 5000, 5000, 300, true});
         s.body.push_back({"9", 5100, 5000, 300, true});
     },
     nullptr, 1, -1, false},
    {"no fixed and no given points",
     [](TsyntetickaSit& s) {
         // the point file, given as points that are not fixed, lists only points the network
         // does not observe: a free network with nothing to place it
         for (auto& b : s.body) b.jeFixni = false;
         s.body.push_back({"8", 5000, 5000, 300, true});
         s.body.push_back({"9", 5100, 5000, 300, true});
     },
     nullptr, 1, -1, false, true},
    {"zero distance", nullptr,
     [](std::vector<TtextVektor>& r) { PriCilech(r, "1", "3", [](TtextVektor& p) { p[7] = "0"; }); }, 0, -1, true},
    {"negative distance", nullptr,
     [](std::vector<TtextVektor>& r) { PriCilech(r, "1", "3", [](TtextVektor& p) { p[7] = "-" + p[7]; }); }, 1, -1,
     false},
    {"zenith angle 0 gon", nullptr,
     [](std::vector<TtextVektor>& r) { PriCilech(r, "1", "3", [](TtextVektor& p) { p[6] = "0"; }); }, 1, -1, false},
    {"zenith angle 400 gon", nullptr,
     [](std::vector<TtextVektor>& r) { PriCilech(r, "1", "3", [](TtextVektor& p) { p[6] = "400"; }); }, 1, -1, false},
    {"instrument height larger than the distance", nullptr,
     [](std::vector<TtextVektor>& r) { PriCilech(r, "1", "5", [](TtextVektor& p) { p[2] = "500"; }); }, 1, -2,
     false},
    {"single set with one face", [](TsyntetickaSit& s) { s.pocetSkupin = 1; },
     [](std::vector<TtextVektor>& r) {
         // face II reads the zenith angle beyond 200 gon
         std::erase_if(r, [](const TtextVektor& p) { return p.size() >= 8 && TextNaCislo(p[6]) > 200; });
     },
     1, -1, false},
};

INSTANTIATE_TEST_SUITE_P(Tabulka, DegenerovaneSite, ::testing::ValuesIn(kPripady),
                         [](const ::testing::TestParamInfo<Tpripad>& i) {
                             std::string n = i.param.nazev;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace

namespace {

// Every point on one line, the two fixed points at one end, the stations only on the points to
// be determined, and a distance meter whose scale is 100 ppm off: the distances cannot fit the
// fixed points along the line, and the points escape sideways, where the line holds them
// weakly, further with every iteration. The command fails with the non-convergence message
// with and without --continue, and no output claims a result.
TEST(DivergujiciSit, FailsWithAndWithoutContinueAndClaimsNothing)
{
    const fs::path slozka = fs::temp_directory_path() / ("kartavo_diverg_" + std::to_string(::getpid()));
    fs::remove_all(slozka);
    fs::create_directories(slozka);
    TsyntetickaSit sit = Ctyruhelnik();
    for (int i = 0; i < 5; ++i) sit.body[i].X = 1000 + 100 * i, sit.body[i].Y = 1000, sit.body[i].Z = 300;
    sit.stanoviska.clear();
    for (const char* st : {"3", "4", "5"}) {
        TsyntetickeStanovisko s;
        s.cislo = st;
        s.vyskaStn = 1.5L;
        s.orientace = 0.3L;
        for (const char* cil : {"1", "2", "3", "4", "5"})
            if (std::string(cil) != st) s.cile.push_back({cil, 1.6L});
        sit.stanoviska.push_back(s);
    }
    TvysledekSite vysledek;
    TformatSyntetickeSite f;
    f.zapsatAsc = false;
    std::string chyba;
    ASSERT_TRUE(ZapsatSyntetickouSit(sit, f, slozka.string(), vysledek, chyba)) << chyba;
    std::vector<std::string> radky;
    ASSERT_TRUE(NacistTextovySoubor(vysledek.souborMtx, radky, chyba));
    for (std::string& r : radky) {
        TtextVektor p = RozdelitRadek(r);
        if (p.size() < 8) continue;
        p[7] = CisloNaTextDesetinna(6, TextNaCislo(p[7]) * 1.0001L);
        r = SpojitPolozky(p);
    }
    ASSERT_TRUE(UlozitTextovySoubor(vysledek.souborMtx, radky, chyba));
    for (const bool pokracovat : {false, true}) {
        SCOPED_TRACE(pokracovat ? "--continue" : "stop at the question");
        for (const char* jmeno : {"v.json", "v.txt", "v.epc", "v.kpj"}) fs::remove(slozka / jmeno);
        const auto cesta = [&](const char* j) { return (slozka / j).string(); };
        const TvysledekCli v = SpustitCli("adjust " + vysledek.souborMtx + " --fixed " + vysledek.souborFixni +
                                          " --lang en --json " + cesta("v.json") + " --report " + cesta("v.txt") +
                                          " --epoch " + cesta("v.epc") + " --save-project " + cesta("v.kpj") +
                                          (pokracovat ? " --continue" : ""));
        SCOPED_TRACE(v.chyby);
        EXPECT_EQ(v.kod, 1);
        EXPECT_FALSE(MaNekonecno(v.vystup + v.chyby));
        ASSERT_TRUE(fs::exists(slozka / "v.json"));
        const std::string text = PrecistCelySoubor(cesta("v.json"));
        EXPECT_FALSE(MaNekonecno(text));
        const TjsonHodnota j = CistJson(text);
        EXPECT_EQ(j["status"].s, "failed");
        EXPECT_FALSE(j.Ma("converged") && j["converged"].b);
        EXPECT_FALSE(j.Ma("points"));
        EXPECT_NE(j["message"]["text"].s.find("Non-convergence"), std::string::npos) << j["message"]["text"].s;
        // no report, epoch or project of a result that is none
        for (const char* jmeno : {"v.txt", "v.epc", "v.kpj"}) EXPECT_FALSE(fs::exists(slozka / jmeno)) << jmeno;
    }
    if (!std::getenv("KARTAVO_PONECHAT")) fs::remove_all(slozka);
}

}  // namespace
