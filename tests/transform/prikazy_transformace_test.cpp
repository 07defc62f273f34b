// The transformation commands through the scripted user services, on an adjusted synthetic
// network: the truth of both transformations, the messages, the confirmations and the undo,
// the epoch file of the transformed network.
#include "shell/PrikazyTransformace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "checks/Kontroly.h"
#include "engine/Model2.h"
#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"
#include "points/Souradnice.h"
#include "report/Protokol.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazVyrovnani.h"
#include "shell/PrikazyProjekt.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"
#include "transform/TransformacePrevod.h"
#include "transform/TransformaceVyrovnani.h"

namespace {

struct Tklic {
    real w, tx, ty, tz;
};

struct PrikazyTransformace : ::testing::Test {
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};

    void SetUp() override
    {
        jadro.Start();
        TparametrySyntetickeSite p;
        p.pocetBodu = 16;
        p.pocetFixnich = 3;
        p.semeno = 5;
        TsyntetickaSit sit = VytvoritSyntetickouSit(p);
        for (const std::string& c : {sit.stanoviska[0].cislo, sit.stanoviska[0].cile[0].cislo,
                                     sit.stanoviska[0].cile[1].cislo})
            for (TsyntetickyBod& b : sit.body)
                if (b.cislo == c) b.jeFixni = true;
        TvysledekSite vysledek;
        std::string chyba;
        ASSERT_TRUE(GenerovatSyntetickouSit(sit, vysledek, chyba)) << chyba;
        NastavitSyntetickouSit(*jadro.nastaveni, sit, TformatSyntetickeSite{});
        jadro.nastaveni->vyrovnani.typVah = 3;
        Tprepinac& s = jadro.nastaveni->prepinac;
        s.vylucovatDelka = s.vylucovatSmer = s.vylucovatZenit = false;
        SyntetickaSurovaMereni(vysledek, *jadro.mereniSurova);
        SyntetickeFixniBody(sit, *jadro.souradniceFixniVstup);
        SyntetickaMeritka(sit, *jadro.souradniceMeritko);
        jadro.mereniSurova->IdenfikujSkupiny();
        ASSERT_TRUE(AnalyzaSuroveMereni1(jadro).uspech) << sluzby.Posledni().text;
        ASSERT_TRUE(VyrovnaniSite1(jadro)) << sluzby.Posledni().text;
        sluzby.zobrazeno.clear();
        sluzby.popisky.clear();
    }

    static Tbod Transformovat(const Tbod& b, const Tklic& k)
    {
        const real c = std::cos(k.w), s = std::sin(k.w);
        Tbod o = b;
        o.X = k.tx + b.X * c - b.Y * s;
        o.Y = k.ty + b.X * s + b.Y * c;
        o.Z = k.tz + b.Z;
        return o;
    }

    // The output-system points: `pocet` adjusted points (every other one) carried by the key.
    void VystupniBody(const Tklic& k, int pocet)
    {
        Tsouradnice& v = *jadro.souradniceTransformaceVstup;
        v.Clear();
        const Tsouradnice& sit = jadro.model->souradnice;
        for (int i = 0; i < static_cast<int>(sit.bod.size()) && pocet > 0; i += 2, --pocet) {
            Tbod b = Transformovat(sit.bod[i], k);
            b.sig_X = b.sig_Y = b.sig_Z = -1;
            b.JeFixni = false;
            b.poradi = v.PocetPlnychBodu() + 1;
            v.PridejBod(b);
        }
        Zkontrolovat();
    }

    void Zkontrolovat()
    {
        jadro.nastaveni->okno.bodyVstup = 2;
        KontrolaSouradnic(*jadro.souradniceTransformaceVstup, *jadro.chyby, true, *jadro.nastaveni);
    }

    std::vector<std::string> Kroky() const
    {
        std::vector<std::string> k;
        for (const std::string& p : sluzby.popisky) {
            const auto a = p.find('['), b = p.find(']');
            if (a != std::string::npos && b != std::string::npos) k.push_back(p.substr(a, b - a + 1));
        }
        return k;
    }

    // Every transformed point lies on the known transform of its adjusted coordinates.
    real OdchylkaOdKlice(const TmodelTransformacePrevod& p, const Tklic& k) const
    {
        real m = 0;
        const Tsouradnice& sit = jadro.model->souradnice;
        EXPECT_EQ(p.souradnice.bod.size(), sit.bod.size());
        for (std::size_t i = 0; i < sit.bod.size() && i < p.souradnice.bod.size(); ++i) {
            const Tbod t = Transformovat(sit.bod[i], k);
            const Tbod& b = p.souradnice.bod[i];
            EXPECT_EQ(b.cislo, t.cislo);
            m = std::max({m, std::fabs(b.X - t.X), std::fabs(b.Y - t.Y), std::fabs(b.Z - t.Z)});
        }
        return m;
    }

    TtextHlaseni Hlaseni(int n) const { return SlozitOznameni(n, *jadro.jazyk); }
};

}  // namespace

TEST_F(PrikazyTransformace, SVyrovnanimVraciZnamyKlic)
{
    for (const Tklic& k : {Tklic{0.83L, -2500.5L, 7311.25L, 102.5L}, Tklic{1e-8L, 10, 20, 0},
                           Tklic{2 * PI - 1e-8L, 1e5L, -3e4L, -50}}) {
        SCOPED_TRACE(static_cast<double>(k.w));
        VystupniBody(k, 6);
        sluzby.popisky.clear();
        ASSERT_TRUE(AnalyzaSouradnice1(jadro)) << sluzby.Posledni().text;
        EXPECT_EQ(jadro.souradniceIdenticke->bod.size(), 12u);
        EXPECT_EQ(jadro.souradniceIdenticke->bod[3].soubor, 1);
        ASSERT_TRUE(TransformaceSVyrovnanim1(jadro)) << sluzby.Posledni().text;
        EXPECT_TRUE(jadro.info->jeTransformovanoSVyrovnanim);
        const TtransformacniKlic& v = jadro.modelTransformace->transformacniKlic;
        EXPECT_LT(std::fabs(NormalizovatUhelSymetricky(v.rotaceZ - k.w)), 1e-10L);
        EXPECT_NEAR(v.posunX, k.tx, 1e-7L);
        EXPECT_NEAR(v.posunY, k.ty, 1e-7L);
        EXPECT_NEAR(v.posunZ, k.tz, 1e-7L);
        EXPECT_LT(OdchylkaOdKlice(*jadro.modelPrevod, k), 1e-7L);
        // the default settings reject outliers among X, Y and Z: the robust phase ran
        const std::vector<std::string> kroky = Kroky();
        ASSERT_GE(kroky.size(), 5u);
        EXPECT_EQ(kroky.front(), "[1]");
        EXPECT_EQ(kroky[1], "[2/1]");
        EXPECT_NE(std::find(kroky.begin(), kroky.end(), "[3]"), kroky.end());
        EXPECT_NE(std::find(kroky.begin(), kroky.end(), "[4/1]"), kroky.end());
        EXPECT_EQ(kroky.back(), "[5]");
        EXPECT_EQ(sluzby.Pocet("oznameni"), 0);
        // point and bearing on the first pair, with the bearing of the output system
        ASSERT_TRUE(TransfrormaceBodASmernik1(jadro));
        EXPECT_LT(OdchylkaOdKlice(*jadro.modelBodASmernik, k), 1e-7L);
        EXPECT_EQ(jadro.modelBodASmernik->iStnAktualni, 0);
        EXPECT_EQ(jadro.modelBodASmernik->iCilAktualni, 1);
    }
}

TEST_F(PrikazyTransformace, HrubaChybaIdentickehoBoduJeVyloucena)
{
    const Tklic k{2.1L, 500, 600, 7};
    VystupniBody(k, 8);
    jadro.souradniceTransformaceVstup->bod[3].Y += 0.2L;
    ASSERT_TRUE(AnalyzaSouradnice1(jadro));
    ASSERT_TRUE(TransformaceSVyrovnanim1(jadro)) << sluzby.Posledni().text;
    const TmodelTransformaceVyrovnani& o = *jadro.modelTransformaceOdlehly;
    EXPECT_EQ(o.pocetIdentickeYOdlehly, 1);
    EXPECT_EQ(o.pocetIdentickeXOdlehly, 0);
    ASSERT_EQ(o.identickeY.zaznam.size(), 8u);
    EXPECT_TRUE(o.identickeY.zaznam[3].jeOdlehly);
    EXPECT_LT(OdchylkaOdKlice(*jadro.modelPrevod, k), 1e-6L);
}

TEST_F(PrikazyTransformace, ChybyIdentickychBodu)
{
    // one output point only: message 9
    VystupniBody({0.1L, 0, 0, 0}, 1);
    EXPECT_FALSE(AnalyzaSouradnice1(jadro));
    EXPECT_EQ(sluzby.Posledni("oznameni").text, Hlaseni(9).text);
    // a duplicate number: message 9 as well
    VystupniBody({0.1L, 0, 0, 0}, 3);
    jadro.souradniceTransformaceVstup->PridejBod(jadro.souradniceTransformaceVstup->bod[0]);
    Zkontrolovat();
    EXPECT_FALSE(AnalyzaSouradnice1(jadro));
    EXPECT_EQ(sluzby.Posledni("oznameni").text, Hlaseni(9).text);
    // numbers that are not in the network: message 10
    VystupniBody({0.1L, 0, 0, 0}, 3);
    for (int i = 1; i < 3; ++i) jadro.souradniceTransformaceVstup->bod[i].cislo = "X" + std::to_string(i);
    Zkontrolovat();
    EXPECT_FALSE(AnalyzaSouradnice1(jadro));
    EXPECT_EQ(sluzby.Posledni("oznameni").text, Hlaseni(10).text);
    EXPECT_TRUE(jadro.souradniceIdenticke->bod.empty());
    // two output points at one place: message 11
    VystupniBody({0.1L, 0, 0, 0}, 2);
    Tbod& b = jadro.souradniceTransformaceVstup->bod[1];
    b.X = jadro.souradniceTransformaceVstup->bod[0].X;
    b.Y = jadro.souradniceTransformaceVstup->bod[0].Y;
    b.Z += 1;
    EXPECT_FALSE(AnalyzaSouradnice1(jadro));
    EXPECT_EQ(sluzby.Posledni("oznameni").text, Hlaseni(11).text);
    EXPECT_FALSE(jadro.info->jeAnalyzaTransformace);
    EXPECT_EQ(jadro.modelBodASmernik->pocetBoduIdentickych, 0);
    // without an analysis the transformations do nothing
    EXPECT_FALSE(TransformaceSVyrovnanim1(jadro));
    EXPECT_FALSE(TransfrormaceBodASmernik1(jadro));
}

TEST_F(PrikazyTransformace, OdmitnutePotvrzeniKonciTise)
{
    VystupniBody({0.4L, 1, 2, 3}, 5);
    ASSERT_TRUE(AnalyzaSouradnice1(jadro));
    Tnastaveni& n = *jadro.nastaveni;
    n.prepinac.vylucovatX = n.prepinac.vylucovatY = n.prepinac.vylucovatZ = false;
    n.transformace.maxPocetIteraci = 1;
    n.transformace.maxPrirustek = 1e-30L;  // never reached: the loop stops at its count
    sluzby.odpovedi = {false};
    EXPECT_FALSE(TransformaceSVyrovnanim1(jadro));
    EXPECT_EQ(sluzby.Pocet("potvrzeni"), 1);
    EXPECT_EQ(sluzby.Posledni("potvrzeni").text, SlozitPotvrzeni(4, *jadro.jazyk).text);
    EXPECT_EQ(sluzby.Pocet("oznameni"), 0);
    EXPECT_FALSE(jadro.info->jeTransformovanoSVyrovnanim);
    EXPECT_EQ(jadro.modelTransformace->pocetMereni, -1);
    EXPECT_FALSE(sluzby.zpracovani);
    // answered yes: transformed
    sluzby.odpovedi = {true};
    EXPECT_TRUE(TransformaceSVyrovnanim1(jadro));
    EXPECT_TRUE(jadro.info->jeTransformovanoSVyrovnanim);
}

TEST_F(PrikazyTransformace, EtapaAProtokolyTransformace)
{
    const Tklic k{0.5L, 100, 200, 10};
    VystupniBody(k, 4);
    ASSERT_TRUE(AnalyzaSouradnice1(jadro));
    std::string chyba;
    const std::string cesta = (std::filesystem::temp_directory_path() / "kartavo_trans_etapa.epc").string();
    EXPECT_FALSE(UlozitEtapuTransformace(jadro, cesta, true, chyba));
    ASSERT_TRUE(TransformaceSVyrovnanim1(jadro));
    ASSERT_TRUE(UlozitEtapuTransformace(jadro, cesta, true, chyba)) << chyba;
    std::vector<std::string> radky;
    ASSERT_TRUE(NacistTextovySoubor(cesta, radky, chyba)) << chyba;
    // section 2: the first transformed point with six decimals
    const auto z2 = std::find(radky.begin(), radky.end(), "<2>");
    ASSERT_NE(z2, radky.end());
    const Tbod& prvni = jadro.modelPrevod->souradnice.bod[0];
    EXPECT_NE((z2 + 1)->find(CisloNaTextDesetinna(6, prvni.X)), std::string::npos) << *(z2 + 1);
    std::filesystem::remove(cesta);

    ASSERT_TRUE(ProtokolTransformaceSVyrovnanim(jadro));
    EXPECT_EQ(jadro.nastaveni->okno.protokol, 2);
    const std::string d = jadro.protokolTransSVyr->Text();
    for (const char* oddil : {"D-02", "D-03", "D-05-1", "D-05-3", "D-06"}) EXPECT_NE(d.find(oddil), std::string::npos) << oddil;
    EXPECT_EQ(d.find("D-01"), std::string::npos);
    EXPECT_EQ(d.find("D-07"), std::string::npos);
    EXPECT_TRUE(jadro.info->jeProtokolTransSVyr);
    ASSERT_TRUE(TransfrormaceBodASmernik1(jadro));
    ASSERT_TRUE(ProtokolTransformaceBodASmernik(jadro));
    const std::string e = jadro.protokolTransBodASmer->Text();
    for (const char* oddil : {"E-02", "E-03"}) EXPECT_NE(e.find(oddil), std::string::npos) << oddil;
    EXPECT_EQ(e.find("E-01"), std::string::npos);
    // another pair and bearing: the flag of the report goes down
    EXPECT_TRUE(TransformaceBodASmernikZnovu(jadro, 1, 0, 1.0L));
    EXPECT_FALSE(jadro.info->jeProtokolTransBodASmer);
    EXPECT_EQ(jadro.modelBodASmernik->iStnAktualni, 1);
    EXPECT_NEAR(jadro.modelBodASmernik->transformacniKlic.smernik_vystup, 1.0L, 1e-18L);
    // a pair that does not exist: message 16, not transformed
    EXPECT_FALSE(TransformaceBodASmernikZnovu(jadro, 0, 7, 1.0L));
    EXPECT_EQ(sluzby.Posledni("oznameni").text, Hlaseni(16).text);
    EXPECT_FALSE(jadro.info->jeTransformovanoBodASmernik);
}

TEST_F(PrikazyTransformace, NoveVyrovnaniZneplatniTransformaci)
{
    VystupniBody({0.2L, 1, 2, 3}, 4);
    ASSERT_TRUE(AnalyzaSouradnice1(jadro));
    ASSERT_TRUE(TransformaceSVyrovnanim1(jadro));
    ASSERT_TRUE(TransfrormaceBodASmernik1(jadro));
    // the network adjusted again: the old transformation is neither shown nor saved
    jadro.info->jeVyrovnanaSit = false;
    ASSERT_TRUE(VyrovnaniSite1(jadro));
    EXPECT_FALSE(jadro.info->jeAnalyzaTransformace);
    EXPECT_FALSE(TransformaceSVyrovnanim1(jadro));
    EXPECT_FALSE(TransfrormaceBodASmernik1(jadro));
    EXPECT_FALSE(ProtokolTransformaceSVyrovnanim(jadro));
    std::string chyba;
    EXPECT_FALSE(UlozitEtapuTransformace(jadro, "/tmp/nikdy.epc", true, chyba));
    // analysed again: both transformations run afresh
    ASSERT_TRUE(AnalyzaSouradnice1(jadro));
    EXPECT_FALSE(jadro.info->jeTransformovanoSVyrovnanim);
    EXPECT_TRUE(TransformaceSVyrovnanim1(jadro));
}

TEST_F(PrikazyTransformace, SeSumemSigmaNulaVPasmu)
{
    // 8 output points with 2 mm of noise (the a-priori deviation): sigma0 a posteriori within
    // the 99.9 % band of sqrt(chi2(20) / 20), the key within a few of its deviations
    const Tklic k{3.3L, -12000, 45000, 250};
    Tnastaveni& n = *jadro.nastaveni;
    n.prepinac.vylucovatX = n.prepinac.vylucovatY = n.prepinac.vylucovatZ = false;
    std::mt19937_64 g(17);
    std::normal_distribution<double> sum(0.0, 0.002);
    for (int opakovani = 0; opakovani < 5; ++opakovani) {
        VystupniBody(k, 8);
        for (Tbod& b : jadro.souradniceTransformaceVstup->bod) {
            b.X += sum(g);
            b.Y += sum(g);
            b.Z += sum(g);
        }
        ASSERT_TRUE(AnalyzaSouradnice1(jadro));
        ASSERT_TRUE(TransformaceSVyrovnanim1(jadro)) << sluzby.Posledni().text;
        const TmodelTransformaceVyrovnani& m = *jadro.modelTransformace;
        EXPECT_EQ(m.pocetNadbytecnych, 20);
        EXPECT_GT(m.odchylkaJednotkovaAposterior, 0.41L);
        EXPECT_LT(m.odchylkaJednotkovaAposterior, 1.50L);
        const TtransformacniKlic& v = m.transformacniKlic;
        EXPECT_LT(std::fabs(NormalizovatUhelSymetricky(v.rotaceZ - k.w)), 5 * v.sig_rotaceZ);
        EXPECT_NEAR(v.posunZ, k.tz, 5 * v.sig_posunZ);
        // the transformed points within a few millimetres of the known transform
        EXPECT_LT(OdchylkaOdKlice(*jadro.modelPrevod, k), 0.01L);
    }
}

// A network on the sparse path whose coordinate block is above the held limit (the limit is
// lowered for the test): only the 3 x 3 blocks of the points are rotated, and the whole matrix
// is read from the factor for the text and the epoch. Everything must agree with the same
// transformation over the held matrix, and the rotation must keep what it cannot change: the
// Z rows and columns of the matrix, the ellipse axes and the horizontal variance of a point.
TEST_F(PrikazyTransformace, VelkaRidkaSitPocitaKovarianciNaPozadani)
{
    jadro.model->volbaCesty = Tmodel2::Tcesta::ridka;
    jadro.info->jeVyrovnanaSit = false;
    ASSERT_TRUE(VyrovnaniSite1(jadro));
    ASSERT_TRUE(jadro.model->jeRidka);
    const Tklic k{0.7L, 500, -300, 2};
    VystupniBody(k, 5);
    const std::filesystem::path slozka = std::filesystem::temp_directory_path();

    struct Tvysledek {
        Tsouradnice body[2];
        std::string text[2];
        std::vector<std::string> etapa[2];
    };
    auto spustit = [&](int32_t mez, Tvysledek& v) {
        const int32_t puvodni = TmodelTransformacePrevod::maxBlokRidke;
        TmodelTransformacePrevod::maxBlokRidke = mez;
        ASSERT_TRUE(AnalyzaSouradnice1(jadro)) << sluzby.Posledni().text;
        ASSERT_TRUE(TransformaceSVyrovnanim1(jadro)) << sluzby.Posledni().text;
        ASSERT_TRUE(TransfrormaceBodASmernik1(jadro)) << sluzby.Posledni().text;
        TmodelTransformacePrevod::maxBlokRidke = puvodni;
        for (int s = 0; s < 2; ++s) {
            TmodelTransformacePrevod& p = s ? *jadro.modelPrevod : *jadro.modelBodASmernik;
            EXPECT_EQ(p.JeKovarianceUlozena(), mez > 0);
            v.body[s].Kopiruj(p.souradnice);
            p.KovariancniMatice2str(*jadro.model);
            v.text[s] = p.kovariancniMaticeStr;
            const std::string cesta = (slozka / ("kartavo_ridka_" + std::to_string(mez) + ".epc")).string();
            std::string chyba;
            ASSERT_TRUE(UlozitEtapuTransformace(jadro, cesta, s == 1, chyba)) << chyba;
            ASSERT_TRUE(NacistTextovySoubor(cesta, v.etapa[s], chyba)) << chyba;
            std::filesystem::remove(cesta);
        }
    };
    Tvysledek drzena, naPozadani;
    spustit(TmodelTransformacePrevod::maxBlokRidke, drzena);
    spustit(0, naPozadani);

    const Tmodel2& m = *jadro.model;
    const int urcovanych = m.pocetSouradnicUrcovanych / 3;
    ASSERT_GT(urcovanych, 10);
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s ? "with adjustment" : "point and bearing");
        EXPECT_FALSE(naPozadani.text[s].empty());
        // the epochs agree line by line; a number of the matrix may differ in its 15th digit, as
        // the sums run in another order
        ASSERT_EQ(naPozadani.etapa[s].size(), drzena.etapa[s].size());
        for (size_t r = 0; r < drzena.etapa[s].size(); ++r) {
            if (naPozadani.etapa[s][r] == drzena.etapa[s][r]) continue;
            std::istringstream a(drzena.etapa[s][r]), b(naPozadani.etapa[s][r]);
            std::string x, y;
            while (a >> x) {
                ASSERT_TRUE(static_cast<bool>(b >> y)) << "line " << r;
                EXPECT_NEAR(std::stold(x), std::stold(y), 1e-13L * std::fabs(std::stold(x))) << "line " << r;
            }
            EXPECT_FALSE(static_cast<bool>(b >> y)) << "line " << r;
        }
        // the texts agree number by number (the last digits may differ by the order of the sums)
        std::istringstream a(drzena.text[s]), b(naPozadani.text[s]);
        std::string x, y;
        int cisel = 0;
        while (a >> x) {
            ASSERT_TRUE(static_cast<bool>(b >> y));
            EXPECT_NEAR(std::stold(x), std::stold(y), 1e-15L + 1e-12L * std::fabs(std::stold(x))) << cisel;
            ++cisel;
        }
        EXPECT_FALSE(static_cast<bool>(b >> y));
        EXPECT_EQ(cisel, 9 * urcovanych * urcovanych);
        for (int i = 0; i < urcovanych; ++i) {
            const Tbod& d = drzena.body[s].bod[i];
            const Tbod& n = naPozadani.body[s].bod[i];
            const Tbod& puvodni = m.souradnice.bod[i];
            EXPECT_NEAR(n.elipsa.a_delka, d.elipsa.a_delka, 1e-15L);
            EXPECT_NEAR(n.elipsoid.c_delka, d.elipsoid.c_delka, 1e-15L);
            EXPECT_NEAR(n.elipsa.a_delka, puvodni.elipsa.a_delka, 1e-15L);
            EXPECT_NEAR(n.elipsa.b_delka, puvodni.elipsa.b_delka, 1e-15L);
            EXPECT_NEAR(n.sig_Z, puvodni.sig_Z, 1e-15L);
            EXPECT_NEAR(n.sig_X * n.sig_X + n.sig_Y * n.sig_Y, puvodni.sig_X * puvodni.sig_X + puvodni.sig_Y * puvodni.sig_Y,
                        1e-15L);
        }
    }
    // element by element from the factor: Z rows and columns are those of the network's Q
    const auto q = jadro.modelPrevod->Kofaktor(m);
    Tvector sloupec;
    for (int j : {2, 3 * urcovanych - 1}) {
        ASSERT_TRUE(m.KofaktorSloupec(j, sloupec));
        for (int i = 2; i < 3 * urcovanych; i += 3) EXPECT_NEAR(q(i, j), sloupec[i], 1e-18L) << i << " " << j;
    }
}
