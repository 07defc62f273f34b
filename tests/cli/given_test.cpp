// kartavo-cli with given points that are not fixed (--given): a free network from raw files
// matches the same network given as a project; networks the approximation places in local
// frames, and the points it cannot place, in the JSON and on stderr.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "checks/DoplnkoveMereni.h"
#include "cli/CliSpusteni.h"
#include "cli/JsonCteni.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Projekt.h"
#include "support/SyntetickaSit.h"

namespace fs = std::filesystem;

namespace {

const std::string bezVylucovani =
    " --set prepinac.vylucovatSmer=0 --set prepinac.vylucovatZenit=0 --set prepinac.vylucovatDelka=0";

class Given : public ::testing::Test {
protected:
    fs::path slozka;
    TsyntetickaSit sit;
    TvysledekSite vysledek;

    void SetUp() override
    {
        slozka = fs::temp_directory_path() / ("kartavo_given_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(slozka);
        fs::create_directories(slozka);
    }
    void TearDown() override { fs::remove_all(slozka); }
    std::string Cesta(const std::string& jmeno) const { return (slozka / jmeno).string(); }

    void Generovat(const TsyntetickaSit& s)
    {
        sit = s;
        std::string chyba;
        ASSERT_TRUE(ZapsatSyntetickouSit(sit, TformatSyntetickeSite{}, slozka.string(), vysledek, chyba)) << chyba;
    }

    TjsonHodnota Vyrovnat(const std::string& argumenty, TvysledekCli* beh = nullptr)
    {
        const std::string json = Cesta("vysledek.json");
        fs::remove(json);
        const TvysledekCli v = SpustitCli("adjust " + argumenty + " --threads 2 --json " + json);
        if (beh) *beh = v;
        EXPECT_EQ(v.kod, 0) << v.chyby;
        try {
            return CistJson(PrecistCelySoubor(json));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "JSON: " << e.what() << "\n" << v.chyby;
            return {};
        }
    }
};

std::map<std::string, std::array<long double, 3>> Body(const TjsonHodnota& j)
{
    std::map<std::string, std::array<long double, 3>> b;
    for (const auto& p : j["points"].prvky) b[p["id"].s] = {p["X"].x, p["Y"].x, p["Z"].x};
    return b;
}

}  // namespace

TEST_F(Given, FreeNetworkFromRawFilesMatchesTheSameNetworkAsAProject)
{
    TparametrySyntetickeSite p;
    p.pocetBodu = 18;
    p.pocetFixnich = 5;
    p.pocetSousedu = 7;
    p.sigSmer = p.sigZenit = 0.0000047L;
    p.sigDelka = 0.001L;
    p.semeno = 17;
    ASSERT_NO_FATAL_FAILURE(Generovat(VytvoritSyntetickouSit(p)));

    // the project: the same raw file, the "fixed" file's points given but not fixed
    Tnastaveni n;
    n.Default();
    Tinfo info;
    Tmereni m;
    m.NacteniSouboru({vysledek.souborMtx}, 0, info, n);
    Tsouradnice dane;
    Tnastaveni volba = n;
    volba.okno.bodyVstup = 1;
    dane.NacteniSouboru(info, volba, {vysledek.souborFixni});
    ASSERT_EQ(dane.PocetPlnychBodu(), 5);
    for (Tbod& b : dane.bod) b.JeFixni = false;
    Tsouradnice prazdne;
    TdoplnkoveMereni doplnek;
    TchybaProjektu chyba;
    ASSERT_TRUE(UlozitProjekt(Cesta("volna.kpj"), m, dane, info, n, doplnek, prazdne, prazdne, chyba)) << chyba.duvod;

    const TjsonHodnota projekt = Vyrovnat(Cesta("volna.kpj") + bezVylucovani);
    const TjsonHodnota surova = Vyrovnat(vysledek.souborMtx + " --given " + vysledek.souborFixni + bezVylucovani +
                                         " --save-project " + Cesta("ulozena.kpj"));
    // the saved project keeps the given points as not fixed
    const TjsonHodnota ulozena = Vyrovnat(Cesta("ulozena.kpj"));
    for (const TjsonHodnota* j : {&projekt, &surova, &ulozena}) {
        ASSERT_EQ((*j)["status"].s, "ok");
        EXPECT_FALSE((*j)["fixed_datum"].b);
        EXPECT_EQ((*j)["n_conditions"].x, 4);
        EXPECT_TRUE((*j)["unplaced"].prvky.empty());
    }
    EXPECT_EQ(surova["n_observations"].x, projekt["n_observations"].x);
    const auto a = Body(projekt), b = Body(surova), c = Body(ulozena);
    ASSERT_EQ(a.size(), sit.body.size());
    ASSERT_EQ(b.size(), a.size());
    ASSERT_EQ(c.size(), a.size());
    for (const auto& [cislo, x] : a)
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(static_cast<double>(b.at(cislo)[k]), static_cast<double>(x[k]), 1e-9) << cislo;
            EXPECT_NEAR(static_cast<double>(c.at(cislo)[k]), static_cast<double>(x[k]), 1e-9) << cislo;
        }

    // kept given values: the approximate coordinates of the given points are theirs
    const TjsonHodnota drzet = Vyrovnat(vysledek.souborMtx + " --given " + vysledek.souborFixni + bezVylucovani +
                                        " --set prepinac.zachovatSouradnice=-1");
    int danych = 0;
    for (const auto& pj : drzet["points"].prvky)
        for (const auto& s : sit.body)
            if (s.cislo == pj["id"].s && s.jeFixni) {
                ++danych;
                ASSERT_TRUE(pj.Ma("approx"));
                EXPECT_NEAR(static_cast<double>(pj["approx"]["X"].x), static_cast<double>(s.X), 1e-6) << s.cislo;
                EXPECT_NEAR(static_cast<double>(pj["approx"]["Z"].x), static_cast<double>(s.Z), 1e-6) << s.cislo;
            }
    EXPECT_EQ(danych, 5);
}

TEST_F(Given, CornerFixedNetworkAdjustsAndNamesTheUnplacedPoint)
{
    TparametrySyntetickeSite p;
    p.pocetBodu = 36;
    p.pocetSousedu = 7;
    p.pocetFixnich = 4;
    p.fixniVRozich = true;
    p.semeno = 23;
    TsyntetickaSit s = VytvoritSyntetickouSit(p);
    s.body.push_back({"9999", s.body[5].X + 60, s.body[5].Y - 170, s.body[5].Z + 1});
    s.stanoviska[5].cile.push_back({"9999", 1.5L, false});
    ASSERT_NO_FATAL_FAILURE(Generovat(s));

    TvysledekCli beh;
    const TjsonHodnota j = Vyrovnat(vysledek.souborMtx + " --fixed " + vysledek.souborFixni + bezVylucovani +
                                    " --lang en", &beh);
    ASSERT_EQ(j["status"].s, "ok") << beh.chyby;
    ASSERT_EQ(j["unplaced"].prvky.size(), 1u);
    EXPECT_EQ(j["unplaced"][0].s, "9999");
    EXPECT_EQ(j["local_frames"].prvky.size(), 32u);
    EXPECT_NE(beh.chyby.find("Warning - Approximate coordinates"), std::string::npos) << beh.chyby;
    EXPECT_NE(beh.chyby.find("9999"), std::string::npos);
    // every other point adjusted onto its truth (noise-free)
    const auto b = Body(j);
    EXPECT_EQ(b.size(), 36u);
    for (const auto& t : s.body) {
        if (t.cislo == "9999") continue;
        const auto& x = b.at(t.cislo);
        EXPECT_NEAR(static_cast<double>(x[0]), static_cast<double>(t.X), 1e-5) << t.cislo;
        EXPECT_NEAR(static_cast<double>(x[1]), static_cast<double>(t.Y), 1e-5) << t.cislo;
        EXPECT_NEAR(static_cast<double>(x[2]), static_cast<double>(t.Z), 1e-5) << t.cislo;
    }
}

TEST_F(Given, BadGivenFileIsNamedWithItsLineAndNothingIsWritten)
{
    TparametrySyntetickeSite p;
    p.pocetBodu = 9;
    ASSERT_NO_FATAL_FAILURE(Generovat(VytvoritSyntetickouSit(p)));
    const std::string dane = Cesta("dane.txt");
    {
        std::ofstream f(dane);
        f << "1001 10000 20000 300\n1002 10150 abc 300\n";
    }
    const std::string json = Cesta("v.json");
    const TvysledekCli v = SpustitCli("adjust " + vysledek.souborMtx + " --given " + dane + " --lang en --json " + json);
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.chyby.find(dane), std::string::npos) << v.chyby;
    EXPECT_NE(v.chyby.find(": 2)"), std::string::npos) << v.chyby;
    EXPECT_FALSE(fs::exists(json));
}
