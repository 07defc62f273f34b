// Reading several raw files into the list with the file register, saving and exporting, and
// a failed save that keeps the previous file.
#include <gtest/gtest.h>

#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"
#include "observations/MereniSoubory.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Input files live under the observations folder of the KARTAVO_TEST_DATA directory.
std::string Data(const std::string& jmeno) { return std::string(KARTAVO_TEST_DATA) + "/observations/" + jmeno; }

class SouboryDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        nastaveni.Default();
        // Each test gets its own temporary directory, named from the run's random seed and the
        // test name. Anything left from an earlier run is removed first, and TearDown removes it
        // again.
        adresar = fs::temp_directory_path() /
                  ("kartavo_obs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(adresar);
        fs::create_directories(adresar);
    }
    void TearDown() override { fs::remove_all(adresar); }

    std::string Cesta(const std::string& jmeno) const { return (adresar / jmeno).string(); }
    static std::vector<std::string> Obsah(const std::string& cesta)
    {
        std::vector<std::string> radky;
        std::string chyba;
        // The error text is discarded; a test sees only the lines read.
        NacistTextovySoubor(cesta, radky, chyba);
        return radky;
    }

    Tnastaveni nastaveni;
    fs::path adresar;
};

}  // namespace

TEST_F(SouboryDisk, EveryChosenFileIsRegisteredAndTheGoodOnesAppended)
{
    Tinfo info;
    Tmereni m;
    // Four choices: a good file, one with a bad line, one that does not exist, and the good file
    // again.
    const std::vector<std::string> cesty = {Data("jedna_skupina.mtx"), Data("chybny_radek.mtx"),
                                            Cesta("neexistuje.mtx"), Data("jedna_skupina.mtx")};
    // The returned count of 4 covers every chosen file, failed ones included.
    EXPECT_EQ(m.NacteniSouboru(cesty, typSouboruMTX, info, nastaveni), 4);

    const Tsoubory& s = info.souborySurovaMereni;
    ASSERT_EQ(s.size(), 4u);
    // IDs follow the order of choice from 1, so the second good copy is ID 4 even though two loads
    // failed in between.
    EXPECT_EQ(s[0].ID, 1);
    EXPECT_EQ(s[0].jmeno, "jedna_skupina.mtx");
    EXPECT_EQ(s[0].pripona, ".mtx");
    EXPECT_EQ(s[0].typ, typSouboruMTX);
    EXPECT_TRUE(s[0].nacteni);
    EXPECT_EQ(s[0].hlaseni, 4);  // records read
    EXPECT_FALSE(s[1].nacteni);
    EXPECT_EQ(s[1].hlaseni, 3);  // fifth line of the file, third non-blank one
    EXPECT_FALSE(s[2].nacteni);  // cannot be opened
    EXPECT_EQ(s[2].hlaseni, 0);
    EXPECT_TRUE(s[3].nacteni);
    EXPECT_EQ(s[3].ID, 4);
    EXPECT_EQ(info.VratUspesneNactenychSouboru(Tinfo::SKUPINA_SUROVA_MERENI), 2);

    // Eight records, four from each successful load.
    ASSERT_EQ(m.Pocet(), 8);
    EXPECT_EQ(m.zaznam[0].soubor, 1);
    EXPECT_EQ(m.zaznam[0].poradi, 1);
    EXPECT_EQ(m.zaznam[4].soubor, 4);
    EXPECT_EQ(m.zaznam[4].poradi, 2);  // the second file's station follows the first

    // Deleting file ID 1 removes its four records and leaves three register entries.
    m.SmazSoubor(info, 1);
    EXPECT_EQ(m.Pocet(), 4);
    EXPECT_EQ(m.zaznam[0].soubor, 4);
    EXPECT_EQ(info.VratPocetSouboru(Tinfo::SKUPINA_SUROVA_MERENI), 3);
}

TEST_F(SouboryDisk, MeasurementsFileWithCrLfLines)
{
    Tinfo info;
    Tmereni m;
    m.NacteniSouboru({Data("dve_stanoviska.asc")}, typSouboruASC, info, nastaveni);
    ASSERT_TRUE(info.souborySurovaMereni.at(0).nacteni);
    // Both stations' records are read despite the CrLf line ends.
    ASSERT_EQ(m.Pocet(), 8);
    EXPECT_EQ(m.zaznam[4].cislo_stn, "4002");
    EXPECT_EQ(m.zaznam[4].vyska_stn, 1.601L);
    EXPECT_EQ(m.zaznam[5].delka, 0);
    m.IdenfikujSkupiny();
    EXPECT_EQ(m.PocetRazazenychZaznamuDoSkupin(), 8);
}

TEST_F(SouboryDisk, SaveThenReadBack)
{
    Tinfo info;
    Tmereni m;
    m.NacteniSouboru({Data("dve_stanoviska.asc")}, typSouboruASC, info, nastaveni);
    m.PridejPrazdnyZaznam();
    std::string chyba;
    ASSERT_TRUE(m.UlozeniSouboru(Cesta("ulozeno.mtx"), typSouboruMTX, nastaveni, chyba)) << chyba;
    EXPECT_EQ(m.Pocet(), 8);  // the trailing empty record went
    Tmereni zpet;
    int radek = 0;
    ASSERT_TRUE(NacistSouborSurovaMereni(Cesta("ulozeno.mtx"), typSouboruMTX, zpet, nastaveni, radek, chyba));
    ASSERT_EQ(zpet.Pocet(), 8);
    for (int i = 0; i < 8; ++i) {
        // Values go through the display unit and back, so they are compared within 1e-15 rather
        // than exactly.
        EXPECT_NEAR(zpet.zaznam[i].smer, m.zaznam[i].smer, 1e-15L);
        EXPECT_NEAR(zpet.zaznam[i].delka, m.zaznam[i].delka, 1e-15L);
        EXPECT_EQ(zpet.zaznam[i].poradi, m.zaznam[i].poradi);
    }
}

TEST_F(SouboryDisk, FailedSaveKeepsThePreviousFile)
{
    const std::string cesta = Cesta("mereni.asc");
    std::string chyba;
    ASSERT_TRUE(UlozitTextovySoubor(cesta, {"previous content"}, chyba));

    Tinfo info;
    Tmereni m;
    m.NacteniSouboru({Data("dve_stanoviska.asc")}, typSouboruASC, info, nastaveni);
    m.zaznam[3].cislo_cil = "40 02";  // would not read back as one field
    // The save is refused with a message, and the existing file keeps its previous line.
    EXPECT_FALSE(m.UlozeniSouboru(cesta, typSouboruASC, nastaveni, chyba));
    EXPECT_FALSE(chyba.empty());
    EXPECT_EQ(Obsah(cesta), std::vector<std::string>{"previous content"});

    m.zaznam[3].cislo_cil = "4002";
    // Saving into a directory that does not exist fails and creates no directory.
    EXPECT_FALSE(m.UlozeniSouboru(Cesta("chybi/mereni.asc"), typSouboruASC, nastaveni, chyba));
    EXPECT_FALSE(fs::exists(Cesta("chybi")));
}

TEST_F(SouboryDisk, ExportWritesTheChosenLayout)
{
    Tinfo info;
    Tmereni m;
    m.NacteniSouboru({Data("jedna_skupina.mtx")}, typSouboruMTX, info, nastaveni);
    std::string chyba;
    ASSERT_TRUE(m.ExportSouboru(Cesta("kamen.mtx"), typSouboruMTX, nastaveni, chyba)) << chyba;
    const auto radky = Obsah(Cesta("kamen.mtx"));
    ASSERT_EQ(radky.size(), 4u);
    // An export line holds serial, station, target, direction, zenith and distance with no
    // heights; angles have five decimals and the distance four.
    EXPECT_EQ(radky[0], "1 A B 10.00000 100.00000 50.0000");
    ASSERT_TRUE(m.ExportSouboru(Cesta("kamen.asc"), typSouboruASC, nastaveni, chyba)) << chyba;
    // The measurements layout starts with a header of serial and station only.
    EXPECT_EQ(Obsah(Cesta("kamen.asc")).front(), "1 A");
}
