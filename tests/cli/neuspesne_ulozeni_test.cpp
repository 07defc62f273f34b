// Failed saves of every writer of `adjust` (JSON, report, epoch, project): a missing folder, a
// target that is a folder and a full disk (a file-size limit). Each gives a non-zero exit and
// the reason, leaves the previous file byte for byte and no temporary file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliSpusteni.h"

namespace fs = std::filesystem;

namespace {

const std::string kVzor = std::string(KARTAVO_TEST_DATA) + "/../../examples/site/site.kpj";

struct Tzapisovac {
    const char* volba;
    const char* jmeno;
};
const Tzapisovac kZapisovace[] = {
    {"--json", "v.json"}, {"--report", "v.txt"}, {"--epoch", "v.epc"}, {"--save-project", "v.kpj"}};

class NeuspesneUlozeni : public ::testing::Test {
protected:
    fs::path slozka;
    void SetUp() override
    {
        slozka = fs::temp_directory_path() / ("kartavo_ulozeni_" + std::to_string(::getpid()));
        fs::remove_all(slozka);
        fs::create_directories(slozka);
    }
    void TearDown() override { fs::remove_all(slozka); }

    std::vector<std::string> Obsah(const fs::path& kde) const
    {
        std::vector<std::string> j;
        for (const auto& e : fs::recursive_directory_iterator(kde)) j.push_back(e.path().lexically_relative(kde).string());
        std::sort(j.begin(), j.end());
        return j;
    }
};

}  // namespace

TEST_F(NeuspesneUlozeni, EveryWriterKeepsThePreviousFile)
{
    ASSERT_TRUE(fs::exists(kVzor)) << kVzor;
    const std::string stary = "previous content\r\n";
    for (const Tzapisovac& z : kZapisovace) {
        SCOPED_TRACE(z.volba);
        // a missing folder
        TvysledekCli v = SpustitCli("adjust " + kVzor + " --lang en " + z.volba + " " + (slozka / "nic" / z.jmeno).string());
        EXPECT_EQ(v.kod, 1);
        EXPECT_NE(v.chyby.find("does not exist"), std::string::npos) << v.chyby;
        EXPECT_FALSE(fs::exists(slozka / "nic"));

        // the target is a folder
        fs::create_directories(slozka / "slozka" / z.jmeno);
        v = SpustitCli("adjust " + kVzor + " --lang en " + z.volba + " " + (slozka / "slozka" / z.jmeno).string());
        EXPECT_EQ(v.kod, 1);
        EXPECT_NE(v.chyby.find("it is a folder"), std::string::npos) << v.chyby;
        EXPECT_EQ(Obsah(slozka / "slozka"), std::vector<std::string>{z.jmeno});
        fs::remove_all(slozka / "slozka");

        // a full disk: 8 blocks of 512 bytes at most, the process must not be killed
        const fs::path cil = slozka / "plny" / z.jmeno;
        fs::create_directories(cil.parent_path());
        {
            std::ofstream f(cil, std::ios::binary);
            f << stary;
        }
        const std::string prikaz = "ulimit -f 8; exec " + std::string(KARTAVO_CLI) + " adjust " + kVzor + " --lang en " +
                                   z.volba + " " + cil.string() + (z.jmeno == std::string("v.txt") ? " --report-all" : "") + " >/dev/null 2>" +
                                   (slozka / "err.txt").string();
        const int stav = std::system(prikaz.c_str());
        ASSERT_TRUE(WIFEXITED(stav)) << "killed by a signal";
        EXPECT_EQ(WEXITSTATUS(stav), 1);
        const std::string err = PrecistCelySoubor((slozka / "err.txt").string());
        EXPECT_NE(err.find("File too large"), std::string::npos) << err;
        EXPECT_EQ(PrecistCelySoubor(cil.string()), stary);
        EXPECT_EQ(Obsah(slozka / "plny"), std::vector<std::string>{z.jmeno});
        fs::remove_all(slozka / "plny");
    }
}
