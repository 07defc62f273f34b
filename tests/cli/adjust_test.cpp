// kartavo-cli adjust end to end on generated networks: the JSON against the true coordinates,
// gross errors rejected by the robust phase, a free network, non-convergence and --continue,
// the epoch file, the report and the saved project.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <array>
#include <map>
#include <optional>
#include <sstream>

#include "cli/CliSpusteni.h"
#include "cli/JsonCteni.h"
#include "checks/DoplnkoveMereni.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Projekt.h"
#include "support/SyntetickaSit.h"

namespace fs = std::filesystem;

namespace {

// One milligon in radians: a gon is pi/200 rad, and a milligon is a thousandth of that.
const long double MGON = 3.141592653589793238462643383279502884L / 200 / 1000;

// Each test gets its own empty folder, removed again afterwards. Generovat fills sit with the true
// network and vysledek with the names of the files written from it.
class Adjust : public ::testing::Test {
protected:
    fs::path slozka;
    TsyntetickaSit sit;
    TvysledekSite vysledek;

    void SetUp() override
    {
        // The process id and the test name keep concurrent runs and different tests from sharing a
        // folder.
        slozka = fs::temp_directory_path() / ("kartavo_adjust_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(slozka);
        fs::create_directories(slozka);
    }
    void TearDown() override { fs::remove_all(slozka); }
    std::string Cesta(const std::string& jmeno) const { return (slozka / jmeno).string(); }

    // The checks on the epoch file and the fixed-datum tests count on the 4 fixed points set here.
    static TparametrySyntetickeSite Parametry()
    {
        TparametrySyntetickeSite p;
        p.pocetBodu = 20;
        p.pocetFixnich = 4;
        p.pocetSousedu = 8;
        p.sigSmer = 0.3L * MGON;
        p.sigZenit = 0.3L * MGON;
        p.sigDelka = 0.001L;
        p.semeno = 7;
        return p;
    }
    void Generovat(const TparametrySyntetickeSite& p)
    {
        sit = VytvoritSyntetickouSit(p);
        TformatSyntetickeSite f;
        std::string chyba;
        ASSERT_TRUE(ZapsatSyntetickouSit(sit, f, slozka.string(), vysledek, chyba)) << chyba;
    }
    // The observation file with the fixed-point file; Vyrovnat puts "adjust" in front of it.
    std::string Vstup() const { return vysledek.souborMtx + " --fixed " + vysledek.souborFixni; }

    // Runs adjust and reads its JSON.
    TjsonHodnota Vyrovnat(const std::string& argumenty, int ocekavanyKod = 0)
    {
        const std::string json = Cesta("vysledek.json");
        // Removing the old JSON makes a run that writes none parse an empty text and fail, rather
        // than pass on the previous call's result.
        fs::remove(json);
        const TvysledekCli v = SpustitCli("adjust " + argumenty + " --json " + json);
        const std::string text = PrecistCelySoubor(json);
        // The JSON is still parsed when the exit code is nonzero, so tests that expect failure can
        // read its status and message.
        EXPECT_EQ(v.kod, ocekavanyKod) << v.chyby;
        try {
            return CistJson(text);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "JSON: " << e.what() << "\n" << v.chyby;
            // Returns a null value; the first field lookup on it throws std::out_of_range, which
            // gtest reports as a failure of the test.
            return {};
        }
    }

    // Every point of the JSON against the truth: within five times its a-posteriori standard
    // deviation (and 0.1 mm), the approximate coordinates within 0.1 m.
    void OcekavatPravdu(const TjsonHodnota& j, bool volnaSit = false)
    {
        std::map<std::string, const TsyntetickyBod*> pravda;
        for (const auto& b : sit.body) pravda[b.cislo] = &b;
        ASSERT_EQ(j["points"].prvky.size(), sit.body.size());
        const long double s0 = j["sigma0_aposteriori"].x;
        int urcenych = 0;
        for (const auto& p : j["points"].prvky) {
            const TsyntetickyBod& b = *pravda.at(p["id"].s);
            const bool fix = p["fixed"].b;
            // In a free network no point may come back fixed, even one whose coordinates were
            // given.
            EXPECT_EQ(fix, b.jeFixni && !volnaSit) << b.cislo;
            const long double d[3] = {p["X"].x - b.X, p["Y"].x - b.Y, p["Z"].x - b.Z};
            if (fix) {
                // Fixed points must keep their true coordinates to within 1e-9.
                for (long double x : d) EXPECT_NEAR(static_cast<double>(x), 0.0, 1e-9) << b.cislo;
                continue;
            }
            ++urcenych;
            const char* osy[3] = {"sX", "sY", "sZ"};
            for (int k = 0; k < 3; ++k) {
                // The JSON's sX, sY and sZ are scaled by sigma0 a posteriori. For example, s0 1.2
                // and sX 0.002 give a sigma of 0.0024 m and allow a difference of up to 0.0121 m.
                const long double sigma = s0 * p[osy[k]].x;
                EXPECT_GT(p[osy[k]].x, 0) << b.cislo;
                EXPECT_LE(std::fabs(d[k]), 5 * sigma + 1e-4L) << b.cislo << " axis " << k << " sigma " << (double)sigma;
            }
            EXPECT_GT(p["ellipse"]["a"].x, 0);
            EXPECT_GE(p["ellipse"]["a"].x, p["ellipse"]["b"].x);
            ASSERT_TRUE(p.Ma("approx")) << b.cislo;
            EXPECT_NEAR(static_cast<double>(p["approx"]["X"].x), static_cast<double>(b.X), 0.1);
            EXPECT_NEAR(static_cast<double>(p["approx"]["Z"].x), static_cast<double>(b.Z), 0.1);
        }
        EXPECT_GT(urcenych, 0);
        // Redundancy is observations plus conditions minus unknowns; for example, 500
        // observations, no conditions and 80 unknowns give 420.
        EXPECT_EQ(j["redundancy"].x, j["n_observations"].x + j["n_conditions"].x - j["n_unknowns"].x);
        EXPECT_EQ(static_cast<long double>(j["observations"].prvky.size()), j["n_observations"].x);
    }
};

TEST_F(Adjust, FixedNetworkMatchesTheTruthAndWritesEveryOutput)
{
    Generovat(Parametry());
    const std::string vystupy = " --epoch " + Cesta("sit.epc") + " --save-project " + Cesta("sit.kpj") +
                                " --report " + Cesta("sit.txt") + " --lang en";
    const TjsonHodnota j = Vyrovnat(Vstup() + vystupy);
    ASSERT_EQ(j["status"].s, "ok");
    EXPECT_TRUE(j["fixed_datum"].b);
    EXPECT_EQ(j["n_conditions"].x, 0);
    EXPECT_GT(j["iterations"].x, 0);
    // With the generated sigmas, the a-posteriori sigma0 must fall between 0.3 and 3.
    EXPECT_GT(j["sigma0_aposteriori"].x, 0.3L);
    EXPECT_LT(j["sigma0_aposteriori"].x, 3);
    OcekavatPravdu(j);
    // every kind of the raw observations, one orientation per station occupation
    std::map<std::string, int> druhy;
    // Counts the observation types and checks that each normalized residual is the residual
    // divided by its sigma.
    for (const auto& o : j["observations"].prvky) {
        ++druhy[o["type"].s];
        EXPECT_NEAR(static_cast<double>(o["normalized_residual"].x),
                    static_cast<double>(o["residual"].x / o["sigma"].x), 1e-9);
    }
    EXPECT_GT(druhy["direction"], 0);
    EXPECT_GT(druhy["zenith"], 0);
    EXPECT_GT(druhy["distance"], 0);
    // One orientation is expected for each station occupation of the generated network.
    EXPECT_EQ(j["orientations"].prvky.size(), sit.stanoviska.size());

    // the epoch file: 17 lines, the points, the lower triangle of the determined coordinates
    std::vector<std::string> e;
    std::string chyba;
    ASSERT_TRUE(NacistTextovySoubor(Cesta("sit.epc"), e, chyba));
    // Returns the lines between the markers "<k>" and "</k>" of the epoch file.
    auto sekce = [&](int k) {
        const auto a = std::find(e.begin(), e.end(), "<" + std::to_string(k) + ">");
        const auto b = std::find(e.begin(), e.end(), "</" + std::to_string(k) + ">");
        return std::vector<std::string>(a + 1, b);
    };
    EXPECT_EQ(sekce(1).size(), 17u);
    EXPECT_EQ(sekce(2).size(), sit.body.size());
    const int n = 3 * static_cast<int>(sit.body.size() - 4);
    const int hodnot = n * (n + 1) / 2;
    // Section 3 holds the lower triangle of the determined coordinates, read here as one line per
    // ten values, the last line partial. With 20 points and 4 fixed, n is 48, which gives 1176
    // values and 118 lines.
    EXPECT_EQ(static_cast<int>(sekce(3).size()), (hodnot + 9) / 10);
    EXPECT_FALSE(sekce(4).empty());

    // the report, and the saved project adjusts to the same coordinates
    EXPECT_GT(fs::file_size(Cesta("sit.txt")), 500u);
    // The saved project is adjusted on its own, without --fixed, and is compared point by point at
    // the same index, so the points must come back in the same order.
    const TjsonHodnota p = Vyrovnat(Cesta("sit.kpj"));
    ASSERT_EQ(p["status"].s, "ok");
    ASSERT_EQ(p["points"].prvky.size(), j["points"].prvky.size());
    for (std::size_t i = 0; i < p["points"].prvky.size(); ++i) {
        EXPECT_EQ(p["points"][i]["id"].s, j["points"][i]["id"].s);
        EXPECT_NEAR(static_cast<double>(p["points"][i]["X"].x), static_cast<double>(j["points"][i]["X"].x), 1e-8);
        EXPECT_NEAR(static_cast<double>(p["points"][i]["Z"].x), static_cast<double>(j["points"][i]["Z"].x), 1e-8);
    }
}

TEST_F(Adjust, ReportAllSwitchesEverySectionOn)
{
    Generovat(Parametry());
    Vyrovnat(Vstup() + " --report " + Cesta("a.txt"));
    Vyrovnat(Vstup() + " --report " + Cesta("b.txt") + " --report-all");
    // Adding --report-all to the same input must make the report larger.
    EXPECT_GT(fs::file_size(Cesta("b.txt")), fs::file_size(Cesta("a.txt")));
}

TEST_F(Adjust, PlantedGrossErrorIsRejectedByTheRobustPhase)
{
    TparametrySyntetickeSite p = Parametry();
    p.pocetHrubychChyb = 1;
    p.hrubaChybaUhel = 0.003L;  // about 190 mgon in every set, both faces
    Generovat(p);
    ASSERT_EQ(vysledek.hrubeChyby.size(), 1u);
    const ThrubaChybaZapsana& h = vysledek.hrubeChyby[0];
    const TjsonHodnota j = Vyrovnat(Vstup() + " --set vyrovnani.typOdhadu=6");
    ASSERT_EQ(j["status"].s, "ok");
    // Turns the generator's quantity code into the type name used in the JSON: 1 is distance, 2 is
    // direction, anything else zenith.
    const std::string druh = h.chyba.velicina == 1 ? "distance" : h.chyba.velicina == 2 ? "direction" : "zenith";
    bool nalezena = false;
    // The planted error counts as found when an outlier has its type, station and target.
    for (const auto& o : j["outliers"].prvky) {
        EXPECT_GT(std::fabs(o["normalized_residual"].x), 0);
        EXPECT_TRUE(o.Ma("limit"));
        if (o["type"].s == druh && o["from"].s == h.cisloStn && o["to"].s == h.chyba.cil) nalezena = true;
    }
    EXPECT_TRUE(nalezena) << druh << " " << h.cisloStn << " -> " << h.chyba.cil;
    // Once the planted error is rejected, the remaining adjustment must still agree with the
    // truth.
    OcekavatPravdu(j);
}

TEST_F(Adjust, FreeNetworkFromAProjectWithGivenButNotFixedPoints)
{
    TparametrySyntetickeSite p = Parametry();
    p.pocetFixnich = 5;
    Generovat(p);
    // a project whose point list gives approximate positions only
    Tnastaveni n;
    n.Default();
    Tinfo info;
    Tmereni m;
    // The observations are loaded with default settings and saved into a project together with the
    // fixed points below.
    m.NacteniSouboru({vysledek.souborMtx}, 0, info, n);
    Tsouradnice dane;
    std::vector<std::string> radky;
    // Each fixed point becomes a tab-separated line of id, X, Y and Z with a final 0 column.
    for (const auto& b : sit.body)
        if (b.jeFixni)
            radky.push_back(b.cislo + "\t" + std::to_string(static_cast<double>(b.X)) + "\t" +
                            std::to_string(static_cast<double>(b.Y)) + "\t" + std::to_string(static_cast<double>(b.Z)) +
                            "\t0");
    ASSERT_TRUE(dane.NacistBodyFix(radky));
    Tsouradnice prazdne;
    TdoplnkoveMereni doplnek;
    TchybaProjektu chyba;
    ASSERT_TRUE(UlozitProjekt(Cesta("volna.kpj"), m, dane, info, n, doplnek, prazdne, prazdne, chyba)) << chyba.duvod;

    // The three prepinac.vylucovat* switches are set to 0, and the test expects an empty outlier
    // list.
    const TjsonHodnota j = Vyrovnat(Cesta("volna.kpj") + " --set prepinac.vylucovatSmer=0 --set prepinac.vylucovatZenit=0"
                                                         " --set prepinac.vylucovatDelka=0");
    ASSERT_EQ(j["status"].s, "ok");
    EXPECT_FALSE(j["fixed_datum"].b);
    EXPECT_EQ(j["n_conditions"].x, 4);
    EXPECT_EQ(j["outliers"].prvky.size(), 0u);
    // With volnaSit true, the given points are also judged by their standard deviations, not held
    // to 1e-9.
    OcekavatPravdu(j, true);
}

TEST_F(Adjust, NonConvergenceStopsWithoutContinueAndGoesOnWithIt)
{
    Generovat(Parametry());
    // At most 10 iterations with a largest increment of 1E-20, which the test expects the
    // adjustment not to reach.
    const std::string tesne = " --set vyrovnani.maxPocetIteraci=10 --set vyrovnani.maxPrirustek=1E-20 --lang en"
                              " --set prepinac.vylucovatSmer=0 --set prepinac.vylucovatZenit=0"
                              " --set prepinac.vylucovatDelka=0";
    TjsonHodnota j = Vyrovnat(Vstup() + tesne, 1);
    EXPECT_EQ(j["status"].s, "failed");
    EXPECT_EQ(j["message"]["confirmation"].x, 2);
    EXPECT_NE(j["message"]["text"].s.find("continue"), std::string::npos);
    // going on gives the result, marked as not converged
    j = Vyrovnat(Vstup() + tesne + " --continue");
    EXPECT_EQ(j["status"].s, "warning");
    EXPECT_FALSE(j["converged"].b);
    EXPECT_EQ(j["iterations"].x, 10);
    OcekavatPravdu(j);
}

TEST_F(Adjust, AnalysisFailureIsReportedWithItsNumberInTheChosenLanguage)
{
    Generovat(Parametry());
    // one fixed point only: message 1
    std::vector<std::string> r;
    std::string chyba;
    ASSERT_TRUE(NacistTextovySoubor(vysledek.souborFixni, r, chyba));
    ASSERT_TRUE(UlozitTextovySoubor(Cesta("jeden.txt"), {r[0]}, chyba));
    const std::string json = Cesta("v.json");
    TvysledekCli v = SpustitCli("adjust " + vysledek.souborMtx + " --fixed " + Cesta("jeden.txt") + " --json " + json);
    EXPECT_EQ(v.kod, 1);
    // Without --lang the message tag comes in the default language, and with --lang en it is
    // checked in English below.
    EXPECT_NE(v.chyby.find("[hlášení 1]"), std::string::npos) << v.chyby;
    const TjsonHodnota j = CistJson(PrecistCelySoubor(json));
    EXPECT_EQ(j["status"].s, "failed");
    EXPECT_EQ(j["message"]["number"].x, 1);
    // With "--json -" the JSON goes to standard output, so it is parsed from v.vystup.
    v = SpustitCli("adjust " + vysledek.souborMtx + " --fixed " + Cesta("jeden.txt") + " --lang en --json -");
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.chyby.find("[message 1] Fixed points error"), std::string::npos) << v.chyby;
    EXPECT_EQ(CistJson(v.vystup)["message"]["number"].x, 1);
}

TEST_F(Adjust, OutputThatCannotBeWrittenIsMessage28AndTheOthersAreStillWritten)
{
    Generovat(Parametry());
    // The folder chybi does not exist, so the epoch file cannot be written. The exit code is 1,
    // yet the JSON is still written with status ok.
    const TvysledekCli v = SpustitCli("adjust " + Vstup() + " --lang en --epoch " + Cesta("chybi/sit.epc") +
                                      " --json " + Cesta("sit.json"));
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.chyby.find("[message 28]"), std::string::npos) << v.chyby;
    EXPECT_NE(v.chyby.find("The file cannot be written: " + Cesta("chybi/sit.epc")), std::string::npos) << v.chyby;
    EXPECT_EQ(CistJson(PrecistCelySoubor(Cesta("sit.json")))["status"].s, "ok");
}

// The shipped samples adjust, agree with their true coordinates, and the gross error of the
// gross sample is among the outliers.
TEST_F(Adjust, ShippedSamplesMatchTheirTruth)
{
    // The samples are found relative to the test data folder.
    const std::string examples = std::string(KARTAVO_TEST_DATA) + "/../../examples/";
    struct Vzorek {
        std::string nazev;
        int podminek;
        bool fixni;
    };
    // Each sample is listed with the number of conditions its adjustment must report.
    for (const Vzorek& v : {Vzorek{"site", 0, true}, Vzorek{"free", 4, false}, Vzorek{"supplement", 0, true},
                            Vzorek{"gross", 0, true}, Vzorek{"corners", 0, true}}) {
        const std::string slozkaVzorku = examples + v.nazev + "/";
        const TjsonHodnota j = Vyrovnat(slozkaVzorku + v.nazev + ".kpj --threads 2");
        ASSERT_EQ(j["status"].s, "ok") << v.nazev;
        EXPECT_EQ(j["n_conditions"].x, v.podminek) << v.nazev;
        std::vector<std::string> radky;
        std::string chyba;
        ASSERT_TRUE(NacistTextovySoubor(slozkaVzorku + v.nazev + "_pravda.txt", radky, chyba)) << chyba;
        std::map<std::string, std::array<long double, 3>> pravda;
        // Each truth line is read as id, X, Y and Z, and lines that do not parse that way are
        // skipped.
        for (const auto& r : radky) {
            std::istringstream s(r);
            std::string c;
            std::array<long double, 3> x{};
            if (s >> c >> x[0] >> x[1] >> x[2]) pravda[c] = x;
        }
        ASSERT_EQ(j["points"].prvky.size(), pravda.size()) << v.nazev;
        const long double s0 = j["sigma0_aposteriori"].x;
        for (const auto& p : j["points"].prvky) {
            const auto& x = pravda.at(p["id"].s);
            const char* osy[3] = {"X", "Y", "Z"};
            const char* sigmy[3] = {"sX", "sY", "sZ"};
            for (int k = 0; k < 3; ++k) {
                const long double d = std::fabs(p[osy[k]].x - x[k]);
                if (p["fixed"].b) EXPECT_LT(d, 1e-9L) << v.nazev << " " << p["id"].s;
                else EXPECT_LE(d, 5 * s0 * p[sigmy[k]].x + 1e-4L) << v.nazev << " " << p["id"].s << " " << osy[k];
            }
        }
        // Only the gross sample may have outliers, and its distance from 1015 to 1012 must be
        // among them.
        if (v.nazev == "gross") {
            bool nalezena = false;
            for (const auto& o : j["outliers"].prvky)
                nalezena = nalezena || (o["type"].s == "distance" && o["from"].s == "1015" && o["to"].s == "1012");
            EXPECT_TRUE(nalezena);
        } else {
            EXPECT_EQ(j["outliers"].prvky.size(), 0u) << v.nazev;
        }
    }
}

// A large input makes the program start itself once more with huge pages for its heap
// (where the kernel gives them on request): the restarted program must see the same
// arguments, a file name with a blank included, and give the same result as a run where the
// user's own allocator setting prevents the restart.
TEST_F(Adjust, RestartForHugePagesKeepsArgumentsAndResult)
{
    TparametrySyntetickeSite p = Parametry();
    // 140 points make the input large enough for the size check below, which stops the test if it
    // is not.
    p.pocetBodu = 140;
    p.pocetFixnich = 14;
    p.pocetSousedu = 7;
    p.nahodne = true;
    Generovat(p);
    const std::string mezera = Cesta("sit s mezerou.mtx");
    fs::copy_file(vysledek.souborMtx, mezera);
    ASSERT_GE(fs::file_size(mezera) + fs::file_size(vysledek.souborFixni), 200u * 1024) << "input too small to restart";
    // The quotes keep the name with a blank as one argument when the shell splits the command.
    const std::string vstup = "'" + mezera + "' --fixed " + vysledek.souborFixni + " --lang en --json ";
    const TvysledekCli a = SpustitCli("adjust " + vstup + Cesta("a.json"));
    std::optional<std::string> puvodni;
    // The caller's GLIBC_TUNABLES is saved and restored afterwards, so the setting made for run b
    // does not reach later tests; std::system passes the changed environment on to the child.
    if (const char* t = std::getenv("GLIBC_TUNABLES")) puvodni = t;
    ::setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=0", 1);
    const TvysledekCli b = SpustitCli("adjust " + vstup + Cesta("b.json"));
    if (puvodni)
        ::setenv("GLIBC_TUNABLES", puvodni->c_str(), 1);
    else
        ::unsetenv("GLIBC_TUNABLES");
    ASSERT_EQ(a.kod, 0) << a.chyby;
    ASSERT_EQ(b.kod, 0) << b.chyby;
    const std::string ja = PrecistCelySoubor(Cesta("a.json")), jb = PrecistCelySoubor(Cesta("b.json"));
    EXPECT_FALSE(ja.empty());
    // Both runs must give JSON that is identical byte for byte.
    EXPECT_EQ(ja, jb);
}

}  // namespace

// A small network is adjusted by one worker unless --threads asks for more: the outputs are
// the same byte for byte whichever number of workers ran (the robust phase and the outlier
// rejection of the gross sample included).
TEST_F(Adjust, OutputsDoNotDependOnTheNumberOfWorkers)
{
    const std::string gross = std::string(KARTAVO_TEST_DATA) + "/../../examples/gross/gross.kpj";
    std::string vysledky[3];
    // Three runs of the gross sample: with no --threads, with one worker and with two.
    const char* vlakna[3] = {"", " --threads 1", " --threads 2"};
    for (int i = 0; i < 3; ++i) {
        const std::string json = Cesta("g" + std::to_string(i) + ".json");
        const std::string epoch = Cesta("g" + std::to_string(i) + ".epc");
        const TvysledekCli v = SpustitCli("adjust " + gross + vlakna[i] + " --json " + json + " --epoch " + epoch);
        ASSERT_EQ(v.kod, 0) << v.chyby;
        // The JSON and the epoch file are compared together; the size check below stops the test
        // if a run wrote almost nothing.
        vysledky[i] = PrecistCelySoubor(json) + PrecistCelySoubor(epoch);
        ASSERT_GT(vysledky[i].size(), 1000u);
    }
    EXPECT_EQ(vysledky[0], vysledky[1]);
    EXPECT_EQ(vysledky[0], vysledky[2]);
}
