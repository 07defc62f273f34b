// Malformed numbers in every reader the command line reaches: the raw files, the point files of
// every purpose, the scale factors, the supplementary kinds, each section of a project (its
// a-priori deviations included), the transformation points and the --set values. Each is an
// error that names the file and the line, never a silent zero or infinity.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/CliSpusteni.h"
#include "foundation/Funkce.h"
#include "foundation/TextovySoubor.h"

namespace fs = std::filesystem;

namespace {

// A second decimal point, the words a number reader might take for values, an overflow, and a
// decimal comma mixed with a point. (A lone decimal comma is a decimal point in every file.)
const char* const kSpatnaCisla[] = {"1.2.3", "nan", "inf", "-inf", "1e999", "1,2.5"};

const std::string kPriklad = std::string(KARTAVO_TEST_DATA) + "/../../examples/supplement/";

struct Tctenar {
    const char* nazev;
    // the command line with the file (%F) that holds the bad number (%X) on the line `radek`
    std::function<std::string(const fs::path& slozka, const std::string& x, int& radek)> pripravit;
};

void PrintTo(const Tctenar& c, std::ostream* o) { *o << c.nazev; }

std::string Zapsat(const fs::path& p, const std::string& obsah)
{
    std::ofstream(p, std::ios::binary) << obsah;
    return p.string();
}

// A reader of lines: the third line holds the bad number.
Tctenar Radky(const char* nazev, const char* pripona, const char* volba, const char* prvni, const char* druhy,
              const char* treti)
{
    return {nazev, [=](const fs::path& d, const std::string& x, int& radek) {
                std::string t = treti;
                t.replace(t.find("X"), 1, x);
                const std::string f = Zapsat(d / (std::string("vstup") + pripona),
                                             std::string(prvni) + "\r\n" + druhy + "\r\n" + t + "\r\n");
                radek = 3;
                const std::string mtx = kPriklad + "supplement.mtx";
                if (std::string(volba).empty()) return "check " + f;
                return "check " + mtx + " " + volba + " " + f;
            }};
}

// A project with one field of section `sekce` replaced (`pole` >= 0) or with lines put in at
// the start of the section; `radek` is the line of the bad number (blank lines not counted).
Tctenar Projekt(const char* nazev, int sekce, int pole, std::vector<std::string> vlozit = {})
{
    return {nazev, [=](const fs::path& d, const std::string& x, int& radek) {
                std::vector<std::string> r;
                std::string chyba;
                EXPECT_TRUE(NacistTextovySoubor(kPriklad + "supplement.kpj", r, chyba)) << chyba;
                const auto zacatek = std::find(r.begin(), r.end(), "<" + std::to_string(sekce) + ">");
                std::size_t i = static_cast<std::size_t>(zacatek - r.begin()) + 1;
                if (vlozit.empty()) {
                    TtextVektor p = RozdelitRadek(r[i]);
                    if (pole < static_cast<int>(p.size())) p[pole] = x;
                    else p.push_back(x);
                    r[i] = SpojitPolozky(p);
                } else {
                    for (std::string v : vlozit) {
                        if (const auto k = v.find("X"); k != std::string::npos) v.replace(k, 1, x);
                        r.insert(r.begin() + static_cast<std::ptrdiff_t>(i++), v);
                    }
                    --i;
                }
                radek = static_cast<int>(i) + 1;
                std::string text;
                for (const std::string& s : r) text += s + "\r\n";
                return "check " + Zapsat(d / "projekt.kpj", text);
            }};
}

const Tctenar kCtenari[] = {
    Radky("raw mtx", ".mtx", "", "1 S 1.5 A 1.6 0 100 50", "1 S 1.5 B 1.6 100 100 60", "1 S 1.5 C 1.6 X 100 70"),
    Radky("raw asc", ".asc", "", "1 S 1.5", "A 50 1.6 0 100", "B 60 1.6 X 100\r\n/\r\n-2"),
    Radky("fixed points", ".txt", "--fixed", "1 0 0 0", "2 10 0 0", "3 5 X 0"),
    Radky("given points in feet and YXZ", ".txt", "--yxz --set jednotky.souradnice=1 --given", "1 0 0 0",
          "2 10 0 0", "3 5 0 X"),
    Radky("scale factors", ".txt", "--scale", "1 1.0", "2 0.9999", "3 X"),
    Radky("supplementary bearings", ".txt", "--bearings", "A B 10", "A C 20", "A D X"),
    Radky("supplementary distances", ".txt", "--distances", "A 1.5 B 1.6 100", "A 1.5 C 1.6 200",
          "A X D 1.6 300"),
    Radky("supplementary height differences", ".txt", "--heights", "A B 1.25", "A C -0.5", "A D X"),
    Projekt("project settings", 1, 0),
    Projekt("project raw observation", 2, 5),
    Projekt("project a-priori deviation of a raw observation", 2, 10,
            {"1 1001 1.657 1012 1.897 3.0867 1.6417 190.51287 0.0001 0.0002 0.003",
             "1 1001 1.657 1012 1.897 3.0867 1.6417 190.51287 0.0001 0.0002 X"}),
    Projekt("project fixed point", 3, 2),
    Projekt("project transformation point deviation", 4, -1,
            {"T1 100 200 300 0.01 0.02 0.03", "T2 100 200 300 0.01 X 0.03"}),
    Projekt("project scale factor", 5, 1),
    Projekt("project supplementary distance", 6, 4),
    Projekt("project supplementary bearing", 7, 2),
    Projekt("project supplementary height difference", 8, 2),
    {"transformation points", [](const fs::path& d, const std::string& x, int& radek) {
         radek = 3;
         const std::string f = Zapsat(d / "body.txt", "1001 1 2 3\r\n1002 4 5 6\r\n1003 7 " + x + " 9\r\n");
         return "transform " + kPriklad + "supplement.kpj --points " + f;
     }},
};

class SpatnaCisla : public ::testing::TestWithParam<Tctenar> {
protected:
    void SetUp() override
    {
        std::string jmeno = GetParam().nazev;
        for (char& c : jmeno)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        slozka = fs::temp_directory_path() / ("kartavo_cisla_" + std::to_string(::getpid()) + "_" + jmeno);
        fs::remove_all(slozka);
        fs::create_directories(slozka);
    }
    void TearDown() override { fs::remove_all(slozka); }
    fs::path slozka;
};

TEST_P(SpatnaCisla, ErrorNamesTheFileAndTheLine)
{
    for (const char* x : kSpatnaCisla) {
        SCOPED_TRACE(x);
        int radek = 0;
        const std::string prikaz = GetParam().pripravit(slozka, x, radek);
        const TvysledekCli v = SpustitCli(prikaz + " --lang en");
        EXPECT_EQ(v.kod, 1) << prikaz << "\n" << v.vystup << v.chyby;
        EXPECT_NE(v.chyby.find("The file cannot be read: "), std::string::npos) << v.chyby;
        EXPECT_NE(v.chyby.find("(bad line (blank lines not counted): " + std::to_string(radek) + ")"), std::string::npos)
            << v.chyby;
        // the file by its name
        const std::string jmeno = prikaz.substr(prikaz.find_last_of('/') + 1);
        EXPECT_NE(v.chyby.find(jmeno), std::string::npos) << jmeno << ": " << v.chyby;
    }
}

INSTANTIATE_TEST_SUITE_P(Ctenari, SpatnaCisla, ::testing::ValuesIn(kCtenari),
                         [](const ::testing::TestParamInfo<Tctenar>& i) {
                             std::string n = i.param.nazev;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// A settings value given on the command line: refused as bad usage, naming the field.
TEST(SpatnaCislaNastaveni, SetValuesAreRefusedNamingTheField)
{
    for (const char* x : kSpatnaCisla) {
        SCOPED_TRACE(x);
        const TvysledekCli v =
            SpustitCli("check " + kPriklad + "supplement.kpj --set vyrovnani.maxPrirustek=" + std::string(x));
        EXPECT_EQ(v.kod, 2);
        EXPECT_NE(v.chyby.find("vyrovnani.maxPrirustek"), std::string::npos) << v.chyby;
    }
}

}  // namespace
