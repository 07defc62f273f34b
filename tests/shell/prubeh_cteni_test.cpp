// Progress and cancellation of the commands that add files: a cancelled read leaves the lists,
// the file register and the files exactly as they were and shows nothing; a read that runs to
// its end reports shares that never go back and end at 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "checks/DoplnkoveMereni.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "foundation/Prubeh.h"
#include "observations/Mereni.h"
#include "observations/MereniSoubory.h"
#include "points/Souradnice.h"
#include "shell/CteniSPrubehem.h"
#include "shell/Jadro.h"
#include "shell/PrikazyBody.h"
#include "shell/PrikazyProjekt.h"
#include "shell/PrikazySurovaData.h"
#include "shell/Projekt.h"
#include "support/SkriptovaneSluzby.h"

namespace fs = std::filesystem;

namespace {

constexpr int kVelky = 30000;  // records of a large file: several reports at the stride of the readers
constexpr int kMaly = 12;

std::string Zapsat(const fs::path& p, const std::string& obsah)
{
    std::ofstream(p, std::ios::binary) << obsah;
    return p.string();
}

std::string Obsah(const std::string& cesta)
{
    std::ifstream f(cesta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Raw records, eight to a station.
std::string Mtx(int pocet)
{
    std::string s;
    for (int i = 0; i < pocet; ++i)
        s += std::to_string(i / 8 + 1) + " S" + std::to_string(i / 8) + " 1.500 T" + std::to_string(i % 8) + " 1.600 " +
             std::to_string(40 * (i % 8)) + ".1234 " + std::to_string(i % 2 ? 300 : 100) + ".0120 " +
             std::to_string(100 + i % 8) + ".123\n";
    return s;
}

std::string Asc(int pocet)
{
    std::string s;
    for (int i = 0; i < pocet; ++i) {
        if (i % 8 == 0) s += "1 S" + std::to_string(i / 8) + " 1.5\n-1\n";
        s += "T" + std::to_string(i % 8) + " " + std::to_string(100 + i % 8) + ".123 1.6 " + std::to_string(40 * (i % 8)) +
             ".1234 " + std::to_string(i % 2 ? 300 : 100) + ".0120\n";
        if (i % 8 == 7 || i + 1 == pocet) s += "/\n";
    }
    return s + "-2\n";
}

std::string Body(int pocet, bool meritko)
{
    std::string s;
    for (int i = 0; i < pocet; ++i)
        s += "P" + std::to_string(i) + (meritko ? " 0.99990" + std::to_string(i % 10)
                                               : " " + std::to_string(1000 + i) + ".125 " + std::to_string(2000 + i % 97) +
                                                     ".5 3" + std::to_string(i % 10) + "0.25") + "\n";
    return s;
}

std::string Smerniky(int pocet)
{
    std::string s;
    for (int i = 0; i < pocet; ++i) s += "A" + std::to_string(i) + " B" + std::to_string(i) + " " + std::to_string(i % 400) + ".125\n";
    return s;
}

// The lists a command may touch: the window's private lists are passed in.
struct Tokno {
    Tsouradnice body;
    Tmereni doplnek;
};

struct Tpripad {
    const char* nazev;
    // writes a file of `pocet` records into the folder and returns its path
    std::function<std::string(const fs::path&, const std::string&, int)> soubor;
    // runs the command on the files chosen; the result as the command gives it
    std::function<int(Tjadro&, TskriptovaneSluzby&, Tokno&)> spustit;
    int zruseno;       // what the command returns when cancelled
    bool viceSouboru;  // the command takes several files at once
};

void PrintTo(const Tpripad& p, std::ostream* o) { *o << p.nazev; }

// A project holding `pocet` raw records.
std::string Projekt(const fs::path& slozka, const std::string& jmeno, int pocet)
{
    const std::string mtx = Zapsat(slozka / (jmeno + ".mtx"), Mtx(pocet));
    TskriptovaneSluzby sluzby;
    Tjadro jadro(sluzby);
    jadro.Start();
    Tinfo info;
    jadro.mereniSurova->NacteniSouboru({mtx}, typSouboruMTX, info, *jadro.nastaveni);
    TchybaProjektu chyba;
    const std::string cesta = (slozka / (jmeno + ".kpj")).string();
    if (!UlozitProjektJadra(jadro, cesta, chyba)) ADD_FAILURE() << chyba.duvod;
    return cesta;
}

const Tpripad kPripady[] = {
    {"raw mtx", [](const fs::path& d, const std::string& j, int n) { return Zapsat(d / (j + ".mtx"), Mtx(n)); },
     [](Tjadro& jadro, TskriptovaneSluzby& s, Tokno&) {
         s.filtry.push_back(typSouboruMTX);
         return PridatSurovaMereni(jadro);
     },
     kCteniZruseno, true},
    {"raw asc", [](const fs::path& d, const std::string& j, int n) { return Zapsat(d / (j + ".asc"), Asc(n)); },
     [](Tjadro& jadro, TskriptovaneSluzby& s, Tokno&) {
         s.filtry.push_back(typSouboruASC);
         return PridatSurovaMereni(jadro);
     },
     kCteniZruseno, true},
    {"fixed points", [](const fs::path& d, const std::string& j, int n) { return Zapsat(d / (j + ".txt"), Body(n, false)); },
     [](Tjadro& jadro, TskriptovaneSluzby&, Tokno& o) {
         jadro.nastaveni->okno.bodyVstup = 1;
         return PridatBody(jadro, o.body);
     },
     kCteniZruseno, true},
    {"scale factors", [](const fs::path& d, const std::string& j, int n) { return Zapsat(d / (j + ".txt"), Body(n, true)); },
     [](Tjadro& jadro, TskriptovaneSluzby&, Tokno& o) { return PridatMeritka(jadro, o.body); }, kCteniZruseno, true},
    {"supplementary bearings",
     [](const fs::path& d, const std::string& j, int n) { return Zapsat(d / (j + ".txt"), Smerniky(n)); },
     [](Tjadro& jadro, TskriptovaneSluzby&, Tokno& o) {
         jadro.nastaveni->okno.doplnek = doplnekSmernik;
         return PridatDoplnky(jadro, o.doplnek);
     },
     kCteniZruseno, true},
    {"project", Projekt,
     [](Tjadro& jadro, TskriptovaneSluzby& s, Tokno&) {
         s.odpovedi.push_back(true);  // replace the input that is there
         return ProjektOtevrit(jadro) ? 1 : 0;
     },
     0, false},
};

class PrubehCteni : public ::testing::TestWithParam<Tpripad> {
protected:
    void SetUp() override
    {
        std::string jmeno = GetParam().nazev;
        for (char& c : jmeno)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        slozka = fs::temp_directory_path() / ("kartavo_prubeh_" + std::to_string(::getpid()) + "_" + jmeno);
        fs::remove_all(slozka);
        fs::create_directories(slozka);
        jadro.Start();
        // something to lose: a small file of the kind is there already
        sluzby.souboryOtevrit.push_back({GetParam().soubor(slozka, "maly", kMaly)});
        EXPECT_GT(GetParam().spustit(jadro, sluzby, okno), 0);
        maly = GetParam().soubor(slozka, "maly2", kMaly);
        velky = GetParam().soubor(slozka, "velky", kVelky);
        sluzby.zobrazeno.clear();
        sluzby.prubehy.clear();
    }
    void TearDown() override { fs::remove_all(slozka); }

    // Everything the commands may change: the input of the core, the window lists, the file
    // register and the project.
    std::vector<std::string> Stav() const
    {
        std::vector<std::string> s = RadkyProjektu(*jadro.mereniSurova, *jadro.souradniceFixniVstup, *jadro.nastaveni,
                                                   *jadro.doplnekVstup, *jadro.souradniceMeritko,
                                                   *jadro.souradniceTransformaceVstup);
        std::vector<std::string> r;
        okno.body.UlozDoStringList(r, 6, false);
        s.insert(s.end(), r.begin(), r.end());
        okno.doplnek.UlozDoStringList(r);
        s.insert(s.end(), r.begin(), r.end());
        for (int g = 0; g < Tinfo::POCET_SKUPIN; ++g)
            for (const Tsoubor& f : jadro.info->VratSoubory(g))
                s.push_back(std::to_string(g) + " " + std::to_string(f.ID) + " " + f.jmeno + " " +
                            std::to_string(f.nacteni) + " " + std::to_string(f.hlaseni));
        s.push_back("project " + jadro.info->souborProjekt.jmeno + " " + jadro.Titulek());
        return s;
    }
    std::vector<std::string> Vybrane() const
    {
        return GetParam().viceSouboru ? std::vector<std::string>{maly, velky} : std::vector<std::string>{velky};
    }

    fs::path slozka;
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    Tokno okno;
    std::string maly, velky;
};

TEST_P(PrubehCteni, CancelledReadChangesNothingAndShowsNothing)
{
    const Tpripad& p = GetParam();
    const std::vector<std::string> pred = Stav();
    const std::string obsahVelky = Obsah(velky);
    // at the first report, and in the middle of the large file (after the small one was read)
    for (int zrusit : {0, 5}) {
        SCOPED_TRACE("cancelled at report " + std::to_string(zrusit));
        sluzby.prubehy.clear();
        sluzby.zrusitPriPrubehu = zrusit;
        sluzby.souboryOtevrit.push_back(Vybrane());
        EXPECT_EQ(p.spustit(jadro, sluzby, okno), p.zruseno);
        EXPECT_EQ(static_cast<int>(sluzby.prubehy.size()), zrusit + 1) << "the read stops at the cancel";
        EXPECT_LT(sluzby.prubehy.back().podil, 1);
        EXPECT_EQ(Stav(), pred);
        // no message and no information box (opening a project may have asked first)
        for (const auto& z : sluzby.zobrazeno) EXPECT_EQ(z.druh, "potvrzeni") << z.text;
        sluzby.zobrazeno.clear();
        EXPECT_FALSE(sluzby.zpracovani) << "the busy state ended";
        EXPECT_EQ(Obsah(velky), obsahVelky);
    }
}

TEST_P(PrubehCteni, ProgressNeverGoesBackAndEndsAtOne)
{
    const Tpripad& p = GetParam();
    sluzby.souboryOtevrit.push_back(Vybrane());
    EXPECT_GT(p.spustit(jadro, sluzby, okno), 0);
    const auto& r = sluzby.prubehy;
    ASSERT_GE(r.size(), 8u) << "a large file is reported at the stride of its lines";
    for (std::size_t i = 1; i < r.size(); ++i) EXPECT_GE(r[i].podil, r[i - 1].podil) << i;
    EXPECT_GE(r.front().podil, 0);
    EXPECT_LT(r.front().podil, 0.5);
    EXPECT_EQ(r.back().podil, 1);
    // the label names the file being read on its second line
    auto nazvano = [&r](const std::string& jmeno) {
        return std::count_if(r.begin(), r.end(), [&](const auto& z) { return z.popisek.find("\n" + jmeno + ".") != std::string::npos; });
    };
    EXPECT_GE(nazvano("velky"), 5);
    EXPECT_EQ(nazvano("maly2") > 0, p.viceSouboru);
    // the large file was read whole
    const int zaznamu = jadro.mereniSurova->PocetPlnychZaznamu() + okno.body.PocetPlnychBodu() +
                        okno.doplnek.PocetPlnychZaznamu();
    EXPECT_EQ(zaznamu, p.viceSouboru ? 2 * kMaly + kVelky : kVelky);
}

INSTANTIATE_TEST_SUITE_P(Prikazy, PrubehCteni, ::testing::ValuesIn(kPripady),
                         [](const ::testing::TestParamInfo<Tpripad>& i) {
                             std::string n = i.param.nazev;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// The parts of a read nest: the shares of a reader map into its part of the whole, never go
// back, and a cancel is thrown only where an observer is set.
TEST(Prubeh, PartsNestAndSharesNeverGoBack)
{
    HlasitPrubeh(0.5);  // no observer: nothing happens
    std::vector<std::pair<double, std::string>> r;
    bool dale = true;
    {
        TsledovaniPrubehu s([&](double podil, const std::string& popisek) {
            r.emplace_back(podil, popisek);
            return dale;
        });
        {
            TcastPrubehu a(0, 0.5, "a");
            HlasitPrubeh(0.5);
            TcastPrubehu b(0.5, 1);
            HlasitPrubeh(0.5);
        }
        HlasitPrubeh(0.25);  // behind the last share: held at it
        {
            TcastPrubehu c(0.5, 1, "c");
            HlasitPrubeh(2);  // beyond the end of the part: its end
        }
        dale = false;
        EXPECT_THROW(HlasitPrubeh(1), TzruseniCteni);
    }
    EXPECT_FALSE(SledujePrubeh());
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], std::make_pair(0.25, std::string("a")));
    EXPECT_EQ(r[1], std::make_pair(0.375, std::string("a")));
    EXPECT_EQ(r[2], std::make_pair(0.375, std::string("")));
    EXPECT_EQ(r[3], std::make_pair(1.0, std::string("c")));
    EXPECT_EQ(r[4], std::make_pair(1.0, std::string("")));
}

}  // namespace
