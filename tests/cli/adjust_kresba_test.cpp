// kartavo-cli adjust --image, --image-size and --dxf on a generated network: the picture in the
// format of its extension and at its size, the DXF with one point symbol per point, usage
// errors, and a drawing that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/CliSpusteni.h"
#include "support/SyntetickaSit.h"

namespace fs = std::filesystem;

namespace {

class AdjustKresba : public ::testing::Test {
protected:
    fs::path slozka;
    TsyntetickaSit sit;
    TvysledekSite vysledek;

    void SetUp() override
    {
        slozka = fs::temp_directory_path() / ("kartavo_kresba_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(slozka);
        fs::create_directories(slozka);
        TparametrySyntetickeSite p;
        p.pocetBodu = 20;
        p.pocetFixnich = 4;
        p.pocetSousedu = 8;
        p.sigSmer = p.sigZenit = 0.3L * 3.14159265358979L / 200 / 1000;
        p.sigDelka = 0.001L;
        p.semeno = 7;
        sit = VytvoritSyntetickouSit(p);
        TformatSyntetickeSite f;
        std::string chyba;
        ASSERT_TRUE(ZapsatSyntetickouSit(sit, f, slozka.string(), vysledek, chyba)) << chyba;
    }
    void TearDown() override { fs::remove_all(slozka); }
    std::string Cesta(const std::string& jmeno) const { return (slozka / jmeno).string(); }
    std::string Vstup() const { return "adjust " + vysledek.souborMtx + " --fixed " + vysledek.souborFixni; }
};

// Width and height from the PNG header.
std::pair<int, int> RozmerPng(const std::string& data)
{
    auto cislo = [&](std::size_t i) {
        return (static_cast<unsigned char>(data[i]) << 24) | (static_cast<unsigned char>(data[i + 1]) << 16) |
               (static_cast<unsigned char>(data[i + 2]) << 8) | static_cast<unsigned char>(data[i + 3]);
    };
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return {0, 0};
    return {cislo(16), cislo(20)};
}

int Vyskytu(const std::string& text, const std::string& co)
{
    int n = 0;
    for (auto i = text.find(co); i != std::string::npos; i = text.find(co, i + 1)) ++n;
    return n;
}

TEST_F(AdjustKresba, PictureAndDxfOfTheAdjustedNetwork)
{
    const TvysledekCli v = SpustitCli(Vstup() + " --image " + Cesta("sit.png") + " --image-size 320x240 --dxf " +
                                      Cesta("sit.dxf") + " --lang en");
    ASSERT_EQ(v.kod, 0) << v.chyby;
    EXPECT_EQ(RozmerPng(PrecistCelySoubor(Cesta("sit.png"))), std::make_pair(320, 240));
    const std::string dxf = PrecistCelySoubor(Cesta("sit.dxf"));
    EXPECT_EQ(dxf.rfind("0\r\nSECTION\r\n2\r\nTABLES\r\n", 0), 0u);
    EXPECT_EQ(dxf.substr(dxf.size() - 10), "\r\n0\r\nEOF\r\n");
    // one POINT per point, English layer names with the factory magnification
    EXPECT_EQ(Vyskytu(dxf, "\r\nPOINT\r\n"), static_cast<int>(sit.body.size()));
    EXPECT_NE(dxf.find("\r\nErrElips_Apri_50000\r\n"), std::string::npos);
    EXPECT_NE(v.vystup.find("DXF: " + Cesta("sit.dxf")), std::string::npos);

    // the default size, and JPEG and BMP by the extension
    ASSERT_EQ(SpustitCli(Vstup() + " --image " + Cesta("velky.png")).kod, 0);
    EXPECT_EQ(RozmerPng(PrecistCelySoubor(Cesta("velky.png"))), std::make_pair(1600, 1200));
    ASSERT_EQ(SpustitCli(Vstup() + " --image " + Cesta("sit.jpg") + " --image-size 64x48").kod, 0);
    EXPECT_EQ(PrecistCelySoubor(Cesta("sit.jpg")).substr(0, 2), "\xFF\xD8");
    ASSERT_EQ(SpustitCli(Vstup() + " --image " + Cesta("sit.BMP") + " --image-size 64x48").kod, 0);
    EXPECT_EQ(PrecistCelySoubor(Cesta("sit.BMP")).substr(0, 2), "BM");
}

TEST_F(AdjustKresba, UsageErrorsAndUnwritableFiles)
{
    for (const std::string volby : {" --image " + Cesta("a.gif"), " --image " + Cesta("a.png") + " --image-size 10x10",
                                    " --image " + Cesta("a.png") + " --image-size 640", std::string(" --dxf")}) {
        const TvysledekCli v = SpustitCli(Vstup() + volby);
        EXPECT_EQ(v.kod, 2) << volby;
        EXPECT_FALSE(v.chyby.empty());
    }
    EXPECT_FALSE(fs::exists(Cesta("a.gif")));

    const TvysledekCli v = SpustitCli(Vstup() + " --image " + Cesta("chybi/a.png") + " --dxf " + Cesta("chybi/a.dxf"));
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.chyby.find(Cesta("chybi/a.png")), std::string::npos);
    EXPECT_NE(v.chyby.find(Cesta("chybi/a.dxf")), std::string::npos);
    EXPECT_FALSE(fs::exists(Cesta("chybi")));
}

// The raster drawing is a module loaded beside the program when an image is asked for: a copy
// of the program without it still adjusts and writes the DXF, and says why the image is missing.
TEST_F(AdjustKresba, WithoutTheDrawingModuleTheImageFailsWithItsReasonAndTheRestIsWritten)
{
    const fs::path program = slozka / "kartavo-cli";
    fs::copy_file(KARTAVO_CLI, program);
    const std::string prikaz = program.string() + " " + Vstup() + " --image " + Cesta("a.png") + " --dxf " +
                               Cesta("a.dxf") + " --json " + Cesta("a.json") + " >" + Cesta("out") + " 2>" +
                               Cesta("err");
    const int stav = std::system(prikaz.c_str());
    ASSERT_TRUE(WIFEXITED(stav));
    EXPECT_EQ(WEXITSTATUS(stav), 1);
    const std::string chyby = PrecistCelySoubor(Cesta("err"));
    EXPECT_NE(chyby.find("libkartavo_rastr.so"), std::string::npos) << chyby;
    EXPECT_FALSE(fs::exists(Cesta("a.png")));
    EXPECT_TRUE(fs::exists(Cesta("a.dxf")));
    EXPECT_TRUE(fs::exists(Cesta("a.json")));
}

} // namespace
