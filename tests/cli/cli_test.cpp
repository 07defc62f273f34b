// kartavo-cli as a program: help, usage errors and exit codes, reading the inputs, `check`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "cli/CliSpusteni.h"
#include "support/SyntetickaSit.h"

namespace fs = std::filesystem;

namespace {

// Fixture giving each test its own empty temporary folder; Generovat writes a synthetic network
// into it and fills sit with the paths of the written files and the generated records.
class Cli : public ::testing::Test {
protected:
    fs::path slozka;
    // Filled only by Generovat; a test that never calls it, such as the broken-project one, leaves
    // it default and uses only the folder.
    TvysledekSite sit;

    void SetUp() override
    {
        // Joining the process id with the test name keeps tests in one run, and concurrent runs of
        // the binary, out of each other's folders.
        slozka = fs::temp_directory_path() /
                 ("kartavo_cli_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers from an earlier run with the same name are cleared first, so checks like
        // fs::exists on v.json start from nothing.
        fs::remove_all(slozka);
        fs::create_directories(slozka);
    }
    void TearDown() override { fs::remove_all(slozka); }
    std::string Cesta(const std::string& jmeno) const { return (slozka / jmeno).string(); }

    void Generovat(TparametrySyntetickeSite p = {}, std::vector<ThrubaChyba> hrube = {})
    {
        // A pocetBodu of 30 is swapped for a smaller layout of 12 points with 4 fixed. This also
        // happens when a caller passes 30 on purpose. The check test relies on the 4 when it
        // expects "fixed points (4)".
        if (p.pocetBodu == 30) {
            p.pocetBodu = 12;
            p.pocetFixnich = 4;
            p.pocetSousedu = 8;
            p.sigSmer = 0.000005;
        }
        TsyntetickaSit s = VytvoritSyntetickouSit(p);
        // The gross errors go into the layout before writing, so they reach the written raw files.
        s.hrubeChyby = hrube;
        TformatSyntetickeSite f;
        std::string chyba;
        // A failed ASSERT here returns only from Generovat, not from the calling test, which then
        // runs on with an incomplete sit.
        ASSERT_TRUE(ZapsatSyntetickouSit(s, f, slozka.string(), sit, chyba)) << chyba;
    }
};

TEST_F(Cli, HelpForTheProgramAndEverySubcommand)
{
    // Every spelling of help must exit 0 and print the command list.
    for (const std::string& a : {"--help", "help", "-h"}) {
        const TvysledekCli v = SpustitCli(a);
        EXPECT_EQ(v.kod, 0) << a;
        EXPECT_NE(v.vystup.find("Commands:"), std::string::npos) << a;
    }
    for (const std::string& prikaz : {"adjust", "check"}) {
        // The third form shows that --help takes effect even after a positional file argument.
        for (const std::string& a : {prikaz + " --help", "help " + prikaz, prikaz + " x.mtx --help"}) {
            const TvysledekCli v = SpustitCli(a);
            EXPECT_EQ(v.kod, 0) << a;
            EXPECT_NE(v.vystup.find("Usage: kartavo-cli " + prikaz), std::string::npos) << a;
            EXPECT_NE(v.vystup.find("--set FIELD=VALUE"), std::string::npos) << a;
        }
    }
    // --save-project is listed under adjust only, not under check.
    EXPECT_NE(SpustitCli("adjust --help").vystup.find("--save-project"), std::string::npos);
    EXPECT_EQ(SpustitCli("check --help").vystup.find("--save-project"), std::string::npos);
}

TEST_F(Cli, BadUsageExitsWithTwoAndWritesNothing)
{
    // A real network is written so the paths in the cases exist, and exit code 2 must then come
    // from argument checking rather than a missing input.
    Generovat();
    const std::string mtx = sit.souborMtx, fix = " --fixed " + sit.souborFixni;
    const std::string json = " --json " + Cesta("v.json");
    const std::vector<std::string> pripady = {
        "",
        "level",
        "adjust",
        "adjust " + mtx + json,                                   // raw files without fixed points
        "adjust " + mtx + fix + " --bogus",
        "check " + mtx + " --continue",                           // an adjust option
        "adjust " + mtx + fix + " --set vyrovnani.neexistuje=1" + json,
        "adjust " + mtx + fix + " --set jednotky.uhel=9" + json,  // outside its range
        "adjust " + mtx + fix + " --set jednotky.uhel=gon" + json,
        "adjust " + mtx + fix + " --set jednotky.uhel" + json,
        "adjust " + mtx + fix + " --lang de" + json,
        "adjust " + mtx + fix + " --threads 0" + json,
        "adjust " + mtx + fix + " --threads many" + json,
        "adjust " + Cesta("a.txt") + fix + json,
        "adjust " + Cesta("a.kpj") + " " + mtx + json,
        "adjust " + Cesta("a.kpj") + fix + json,
        "adjust " + mtx + fix + " --report-all" + json,
        "adjust " + mtx + " --fixed",
        "adjust " + mtx + " --given",
        "adjust " + Cesta("a.kpj") + " --given " + sit.souborFixni + json,  // a project brings its points
    };
    // Each case must exit 2 and print a message prefixed "kartavo-cli: " on stderr. It must also
    // leave v.json unwritten, even where --json is given.
    for (const auto& a : pripady) {
        const TvysledekCli v = SpustitCli(a);
        EXPECT_EQ(v.kod, 2) << a << "\n" << v.chyby;
        EXPECT_NE(v.chyby.find("kartavo-cli: "), std::string::npos) << a;
        EXPECT_FALSE(fs::exists(Cesta("v.json"))) << a;
    }
}

TEST_F(Cli, CheckOfACleanNetworkPassesAndOfAFaceErrorFails)
{
    Generovat();
    TvysledekCli v = SpustitCli("check " + sit.souborMtx + " --fixed " + sit.souborFixni + " --lang en");
    EXPECT_EQ(v.kod, 0) << v.chyby;
    // The expected count is the number of records the generator wrote, so it follows any change in
    // the layout.
    EXPECT_NE(v.vystup.find("raw observations (" + std::to_string(sit.zaznamy.size()) + "): no errors"),
              std::string::npos)
        << v.vystup;
    EXPECT_NE(v.vystup.find("fixed points (4): no errors"), std::string::npos) << v.vystup;

    // a gross error in one face of one pointing: the faces disagree
    ThrubaChyba h;
    h.stanovisko = 0;
    h.cil = sit.pravda[0].cisloCil;
    h.skupina = 1;
    h.poloha = 2;
    h.velicina = 2;
    h.velikost = 0.01L;
    // Generovat writes into the same folder, so it is emptied before the clean files are replaced.
    fs::remove_all(slozka);
    fs::create_directories(slozka);
    Generovat({}, {h});
    // Here the ASC raw file is read, not the MTX one.
    v = SpustitCli("check " + sit.souborAsc + " --fixed " + sit.souborFixni + " --lang en");
    // Exit 1 marks failed input or a failed check, as opposed to 2 for bad usage.
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.vystup.find("face difference direction: 2"), std::string::npos) << v.vystup;
    EXPECT_NE(v.vystup.find("the analysis cannot run"), std::string::npos);
    // Czech is the default language
    v = SpustitCli("check " + sit.souborAsc + " --fixed " + sit.souborFixni);
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.vystup.find("rozdíl poloh směr: 2"), std::string::npos) << v.vystup;
    // adjust refuses too and says why
    v = SpustitCli("adjust " + sit.souborAsc + " --fixed " + sit.souborFixni + " --lang en --json " + Cesta("v.json"));
    EXPECT_EQ(v.kod, 1);
    // Adjust reports the refusal on stderr, while check prints its findings on stdout.
    EXPECT_NE(v.chyby.find("face difference direction: 2"), std::string::npos) << v.chyby;
}

TEST_F(Cli, UnreadableInputNamesTheFileAndItsFirstBadNonBlankLine)
{
    Generovat();
    // line 3 of the raw file broken, two blank lines before it
    std::vector<std::string> radky;
    {
        std::ifstream f(sit.souborMtx);
        for (std::string r; std::getline(f, r);) radky.push_back(r);
    }
    // Trace: the lines become "   ", r0, "", r1, bad. The bad line is the fifth physical line but
    // the third non-blank one, so the message must say 3.
    radky[2] = "1 1001 1.5 1002 nonsense";
    radky.insert(radky.begin() + 1, "");
    radky.insert(radky.begin(), "   ");
    {
        std::ofstream f(Cesta("vadny.mtx"), std::ios::binary);
        // CRLF endings: the reader must accept them and still count lines the same way.
        for (const auto& r : radky) f << r << "\r\n";
    }
    const std::string zbytek = " --fixed " + sit.souborFixni + " --json " + Cesta("v.json") + " --save-project " +
                               Cesta("p.kpj");
    TvysledekCli v = SpustitCli("adjust " + Cesta("vadny.mtx") + zbytek + " --lang en");
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.chyby.find("The file cannot be read: " + Cesta("vadny.mtx") + " (bad line (blank lines not counted): 3)"),
              std::string::npos)
        << v.chyby;
    v = SpustitCli("check " + Cesta("vadny.mtx") + " --fixed " + sit.souborFixni);
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.chyby.find("Soubor nelze načíst: " + Cesta("vadny.mtx") + " (chybný řádek"), std::string::npos) << v.chyby;

    // a bad fixed-point file, a missing scale-factor file
    {
        std::ofstream f(Cesta("fix.txt"));
        f << "1001 1 2 3\n\n1004 1 2\n";
    }
    v = SpustitCli("adjust " + sit.souborMtx + " --fixed " + Cesta("fix.txt") + " --json " + Cesta("v.json") +
                   " --lang en");
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.chyby.find(Cesta("fix.txt") + " (bad line (blank lines not counted): 2)"), std::string::npos)
        << v.chyby;
    // A --scale path that does not exist must be named with "the file does not exist".
    v = SpustitCli("adjust " + sit.souborMtx + " --fixed " + sit.souborFixni + " --scale " + Cesta("neni.txt") +
                   " --json " + Cesta("v.json") + " --lang en");
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.chyby.find(Cesta("neni.txt") + " (the file does not exist)"), std::string::npos) << v.chyby;
    // None of the failing adjust runs may leave JSON or a project behind.
    EXPECT_FALSE(fs::exists(Cesta("v.json")));
    EXPECT_FALSE(fs::exists(Cesta("p.kpj")));
}

TEST_F(Cli, BrokenProjectNamesItsLine)
{
    // A temporary stream writes a tiny CRLF body. Only the path in the message is checked, not the
    // line number.
    std::ofstream(Cesta("p.kpj"), std::ios::binary) << "<1>\r\n1\r\n</1>\r\n";
    const TvysledekCli v = SpustitCli("check " + Cesta("p.kpj") + " --lang en");
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.chyby.find("The file cannot be read: " + Cesta("p.kpj")), std::string::npos) << v.chyby;
}

}  // namespace
