// The reliability of the network through kartavo-cli: its JSON fields on a shipped sample,
// external reliability switched off by a setting, a setting out of range refused, and the
// report section only with --report-all (or its switch).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "cli/CliSpusteni.h"
#include "cli/JsonCteni.h"

namespace {

// Every test adjusts this same shipped sample, found two directory levels above the test data
// directory.
const std::string vzorek = std::string(KARTAVO_TEST_DATA) + "/../../examples/supplement/supplement.kpj";

// The process id in the name keeps parallel test processes from writing over each other's files.
std::string Docasny(const std::string& jmeno) { return "/tmp/kartavo_spol_" + std::to_string(::getpid()) + "_" + jmeno; }

// Runs adjust with the given options and JSON output to a temporary file. The exit code goes back
// through kod. The parsed JSON is returned, or a default value when the run wrote nothing.
TjsonHodnota Json(const std::string& volby, int& kod)
{
    const std::string cesta = Docasny("v.json");
    // A leftover file from an earlier run is removed first, so a run that writes nothing gives
    // empty text and not an old result.
    std::remove(cesta.c_str());
    const TvysledekCli v = SpustitCli("adjust " + vzorek + " " + volby + " --json " + cesta);
    kod = v.kod;
    const std::string text = PrecistCelySoubor(cesta);
    std::remove(cesta.c_str());
    // Empty text is not parsed; the caller's check of kod then tells why nothing was written.
    return text.empty() ? TjsonHodnota{} : CistJson(text);
}

}  // namespace

TEST(SpolehlivostCli, JsonNesePoleSpolehlivosti)
{
    int kod = -1;
    const TjsonHodnota j = Json("--set spolehlivost.vnejsi=1", kod);
    ASSERT_EQ(kod, 0);
    const TjsonHodnota& r = j["reliability"];
    EXPECT_NEAR(static_cast<double>(r["sum_redundancy_numbers"].x), static_cast<double>(j["redundancy"].x), 1e-9);
    EXPECT_TRUE(r["external"].b);
    EXPECT_NEAR(static_cast<double>(r["delta0"].x), 4.1321, 1e-4);
    long double suma = 0;
    for (const auto& o : j["observations"].prvky) {
        // An observation's fields are either one value or an array with one entry per component.
        // jedna takes element i of an array and passes a scalar through unchanged.
        const auto jedna = [&](const TjsonHodnota& x, std::size_t i) -> const TjsonHodnota& {
            return x.druh == TjsonHodnota::pole ? x[i] : x;
        };
        const std::size_t slozek = o["redundancy_number"].druh == TjsonHodnota::pole ? 2 : 1;
        for (std::size_t i = 0; i < slozek; ++i) {
            const long double ri = jedna(o["redundancy_number"], i).x;
            suma += ri;
            EXPECT_GE(ri, 0);
            EXPECT_LE(ri, 1);
            const std::string kontrola = jedna(o["control"], i).s;
            EXPECT_TRUE(kontrola == "ok" || kontrola == "weak" || kontrola == "none") << kontrola;
            // A component with control "none" is not expected to carry an mdb or an external
            // value.
            if (kontrola != "none") {
                EXPECT_GT(jedna(o["mdb"], i).x, 0);
                EXPECT_EQ(jedna(o["external_xy"], i).druh, TjsonHodnota::cislo);
            }
        }
    }
    // The redundancy numbers of all components together must add up to the network's total
    // redundancy.
    EXPECT_NEAR(static_cast<double>(suma), static_cast<double>(j["redundancy"].x), 1e-9);
    const TjsonHodnota& t = j["global_test"];
    EXPECT_LT(t["lower"].x, 1);
    EXPECT_GT(t["upper"].x, 1);
    // passed must be true exactly when the statistic lies within [lower, upper], both ends
    // included.
    EXPECT_EQ(t["passed"].b, t["lower"].x <= t["statistic"].x && t["statistic"].x <= t["upper"].x);
}

TEST(SpolehlivostCli, NastaveniVnejsiARozsah)
{
    int kod = -1;
    // With vnejsi=0, external_xy turns null. The chosen alfa0 comes back unchanged as global_test
    // alpha.
    const TjsonHodnota j = Json("--set spolehlivost.vnejsi=0 --set spolehlivost.alfa0=0.05", kod);
    ASSERT_EQ(kod, 0);
    EXPECT_FALSE(j["reliability"]["external"].b);
    EXPECT_EQ(j["observations"][0]["external_xy"].druh, TjsonHodnota::null);
    EXPECT_EQ(j["global_test"]["alpha"].x, 0.05L);
    // An alfa0 of 1.5 is out of range, so the run must end with code 2 and an error that names the
    // setting.
    const TvysledekCli v = SpustitCli("adjust " + vzorek + " --set spolehlivost.alfa0=1.5");
    EXPECT_EQ(v.kod, 2);
    EXPECT_NE(v.chyby.find("spolehlivost.alfa0"), std::string::npos) << v.chyby;
}

TEST(SpolehlivostCli, OddilProtokoluJenSPrepinacem)
{
    const std::string cesta = Docasny("p.txt");
    // Without an option the section must be missing. --report-all and the setting
    // protokol.spolehlivostVyr=-1 must each bring it in.
    for (const auto& [volby, ma] : {std::pair<std::string, bool>{"", false}, {"--report-all", true},
                                    {"--set protokol.spolehlivostVyr=-1", true}}) {
        std::remove(cesta.c_str());
        const TvysledekCli v = SpustitCli("adjust " + vzorek + " --report " + cesta + " " + volby);
        ASSERT_EQ(v.kod, 0) << v.chyby;
        const std::string text = PrecistCelySoubor(cesta);
        // The section is recognised by its heading number followed by a space.
        EXPECT_EQ(text.find("C-06-1 ") != std::string::npos, ma) << volby;
    }
    std::remove(cesta.c_str());
}
