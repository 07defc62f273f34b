// The transformation reports: golden documents of parts D and E in both languages (the English
// one with the Y, X coordinate order), the part-heading rules and the failure guard.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SitProtokolu.h"
#include "points/VektorSouradnice.h"
#include "transform/TransformacePrevod.h"
#include "transform/TransformaceVyrovnani.h"

namespace {

// Reads a golden file from the test data's report folder and puts a CR before every LF, to match
// the CR LF lines of the document. If the file cannot be opened, the stream yields nothing, an
// empty string comes back, and the comparison fails.
std::string ZlatySoubor(const std::string& jmeno)
{
    std::ifstream f(std::string(KARTAVO_TEST_DATA) + "/report/" + jmeno, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::string lf = s.str(), crlf;
    for (char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

// Builds a filled point. All three deviations are set to -1, so only the deviations a caller
// assigns afterwards carry a value.
Tbod Bod(const std::string& c, real X, real Y, real Z, bool fixni = false)
{
    Tbod b;
    b.cislo = c;
    b.X = X;
    b.Y = Y;
    b.Z = Z;
    b.sig_X = b.sig_Y = b.sig_Z = -1;
    b.JePlny = true;
    b.JeFixni = fixni;
    return b;
}

// Every coordinate gets the deviation 0.002, so normOprava is the correction divided by 0.002: an
// oprava of 0.001 gives 0.5. mezniOprava is hodnota + oprava unless the caller overwrites it, as
// it does for the flagged Y of P2.
TsouradnicovaVelicina Velicina(int typ, int poradi, const std::string& cislo, real hodnota, real oprava,
                               real odchylkaOprava)
{
    TsouradnicovaVelicina v;
    v.typ = typ;
    v.poradi = poradi;
    v.cislo = cislo;
    v.jePlny = true;
    v.hodnota = hodnota;
    v.odchylka = 0.002L;
    v.oprava = oprava;
    v.normOprava = oprava / 0.002L;
    v.mezniOprava = hodnota + oprava;
    v.odchylkaOprava = odchylkaOprava;
    return v;
}

// Three identical pairs P1-P3, the results of both transformations set by hand.
struct TtransformaceProtokolu {
    Tnastaveni nastaveni;
    Tjazyk jazyk;
    Tsouradnice identicke, zobrazeni;
    TmodelTransformaceVyrovnani t, u;
    TmodelTransformacePrevod prevod, bodASmernik;

    // After the defaults, protokol is reset to a value-initialised struct. The tests that switch
    // on one section at a time get only that section, which shows that every report switch starts
    // off here.
    TtransformaceProtokolu()
    {
        nastaveni.Default();
        nastaveni.protokol = Tnastaveni::Tprotokol{};
        nastaveni.Nastavitprepinac(false);
        jazyk.Default(nastaveni);

        // Identical points come in pairs: the first record of each pair is in the source system,
        // the second in the target system. Between the pairs, the horizontal differences turn
        // through 50 gon without changing length. P1 to P2 is (200, 0) in the source and
        // (141.4214, 141.4214) in the target, and Z rises by 90.
        identicke.PridejBod(Bod("P1", 100, 200, 10));
        Tbod v1 = Bod("P1", 1000, 2000, 100);
        v1.sig_X = 0.005L;
        identicke.PridejBod(v1);
        identicke.PridejBod(Bod("P2", 300, 200, 12));
        identicke.PridejBod(Bod("P2", 1141.4214L, 2141.4214L, 102));
        identicke.PridejBod(Bod("P3", 200, 400, 11));
        identicke.PridejBod(Bod("P3", 929.2893L, 2212.1320L, 101));

        // adjusted model: the Y coordinate of P2 rejected
        t.odchylkaJednotkovaAprior = 1;
        t.odchylkaJednotkovaAposterior = 0.75L;
        // Eight coordinates are used (3 + 2 + 3, with the Y of P2 left out) out of the nine
        // identical ones, matching the records listed below.
        t.pocetSouradnicIdentickych = 9;
        t.pocetIdentickeX = 3;
        t.pocetIdentickeY = 2;
        t.pocetIdentickeZ = 3;
        t.pocetMereni = 8;
        t.pocetNadbytecnych = 4;
        t.identickeX.PridejZaznam(Velicina(1, 1, "P1", 1000, 0.001L, 0.0015L));
        t.identickeX.PridejZaznam(Velicina(1, 2, "P2", 1141.4214L, -0.002L, 0.0016L));
        t.identickeX.PridejZaznam(Velicina(1, 3, "P3", 929.2893L, 0.001L, 0.0012L));
        t.identickeY.PridejZaznam(Velicina(2, 1, "P1", 2000, 0.0005L, 0.001L));
        t.identickeY.PridejZaznam(Velicina(2, 3, "P3", 2212.132L, -0.0005L, 0.001L));
        t.identickeZ.PridejZaznam(Velicina(3, 1, "P1", 100, 0, 0.0011L));
        t.identickeZ.PridejZaznam(Velicina(3, 2, "P2", 102, 0.003L, 0.0011L));
        t.identickeZ.PridejZaznam(Velicina(3, 3, "P3", 101, -0.003L, 0.0011L));
        // outlier model: all nine coordinates, the Y of P2 flagged
        u.pocetIdentickeX = u.pocetIdentickeY = u.pocetIdentickeZ = 3;
        u.pocetMereni = 9;
        // X and Z are copied unchanged from the adjusted model. Only the Y list differs, so only a
        // Y outlier section can come out of u.
        u.identickeX.Kopiruj(t.identickeX);
        u.identickeY.PridejZaznam(Velicina(2, 1, "P1", 2000, 0.001L, 0.003L));
        TsouradnicovaVelicina vadna = Velicina(2, 2, "P2", 2141.4214L, -0.2L, 0.003L);
        vadna.mezniOprava = 0.0059L;
        vadna.jeOdlehly = true;
        u.identickeY.PridejZaznam(vadna);
        u.identickeY.PridejZaznam(Velicina(2, 3, "P3", 2212.132L, 0.001L, 0.003L));
        u.identickeZ.Kopiruj(t.identickeZ);

        // the network carried by the key: two determined points and a fixed one
        prevod.pocetBodu = 3;
        prevod.pocetBoduFixnich = 1;
        prevod.pocetBoduUrcovanych = 2;
        TtransformacniKlic& k = prevod.transformacniKlic;
        k.jePlny = true;
        k.posunX = 900.5L;
        k.posunY = 1800.25L;
        k.posunZ = 90;
        k.rotaceZ = Gon(50);
        k.sig_posunX = 0.001L;
        k.sig_posunY = 0.002L;
        k.sig_posunZ = 0.0015L;
        k.sig_rotaceZ = Gon(0.0004L);
        Tbod n1 = Bod("N1", 1000, 2000, 100);
        n1.sig_X = 0.001L;
        n1.sig_Y = 0.002L;
        n1.sig_Z = 0.003L;
        n1.elipsoid = {0.004L, Gon(100), Gon(100), 0.002L, Gon(0), Gon(100), 0.001L, Gon(0), Gon(0)};
        Tbod n2 = Bod("N2", 1141.4214L, 2141.4214L, 102);
        n2.sig_X = n2.sig_Y = n2.sig_Z = 0.002L;
        n2.elipsoid = {0.002L, Gon(50), Gon(100), 0.002L, Gon(150), Gon(100), 0.002L, Gon(0), Gon(0)};
        prevod.souradnice.PridejBod(n1);
        prevod.souradnice.PridejBod(n2);
        prevod.souradnice.PridejBod(Bod("F1", 929.2893L, 2212.132L, 101, true));

        // point and bearing: P1 towards P2, the bearing given as 150 gon
        bodASmernik = prevod;
        bodASmernik.NacistIdentickeBody(identicke);
        bodASmernik.iStnAktualni = 0;
        bodASmernik.iCilAktualni = 1;
        TtransformacniKlic& b = bodASmernik.transformacniKlic;
        b.Clear();
        b.jePlny = true;
        b.posunX2 = -100;
        b.posunY2 = -200;
        b.posunX = 1000;
        b.posunY = 2000;
        b.posunZ = 90;
        b.smernik_vstup = Gon(100);
        // The rotation equals the output bearing minus the input one: 150 − 100 = 50 gon.
        b.smernik_vystup = Gon(150);
        b.rotaceZ = Gon(50);
    }

    // These are the switches the golden documents of parts D and E were written with. Rejection is
    // turned on for X and Y, and since Y of P2 is the only flagged record, the outlier section has
    // a row to show.
    void PrepinaceZlatehoProtokolu()
    {
        Tnastaveni::Tprotokol& s = nastaveni.protokol;
        s.bodyIdentTrans1 = true;
        s.bodyIdentTrans1Odchyl = 0;
        s.infoBodyIdent = s.infoTransKlic1 = s.odlehleTrans = s.sourVyrTrans = s.sourTrans1 = s.elipTrans1 = true;
        s.sourVyrTransPresnost = 2;
        s.sourTrans1Presnost = 1;
        s.elipTrans1Presnost = 0;
        s.bodyIdentTrans2 = s.infoTransKlic2 = s.sourTrans2 = s.elipTrans2 = true;
        s.sourTrans2Presnost = 2;
        s.elipTrans2Presnost = 1;
        nastaveni.prepinac.vylucovatX = nastaveni.prepinac.vylucovatY = true;
    }

    // The language and coordinate order must be set before jazyk.Default, because the texts are
    // built from the settings passed to it.
    void AnglickyYX()
    {
        nastaveni.typJazyk = 1;
        nastaveni.jednotky.poradiSouradnice = 1;
        jazyk.Default(nastaveni);
    }

    // The returned structure holds pointers into this fixture, so it must not outlive it. The unit
    // deviations given here (1 and 0.5) are separate from the 0.75 stored in the adjusted model.
    TdataTransformace Data()
    {
        TdataTransformace d;
        d.nastaveni = &nastaveni;
        d.jazyk = &jazyk;
        d.souradniceIdenticke = &identicke;
        d.souradniceZobrazeni = &zobrazeni;
        d.modelTransformace = &t;
        d.modelTransformaceOdlehly = &u;
        d.modelPrevod = &prevod;
        d.modelBodASmernik = &bodASmernik;
        d.odchylkaJednotkovaAprior = 1;
        d.odchylkaJednotkovaAposterior = 0.5L;
        return d;
    }
};

// The section titles of a document ("D-02 ..."), in order.
std::vector<std::string> Oddily(const Tprotokol& p, char cast)
{
    // Keeps the first word of each line that starts with the part letter and a dash. "D-05-1
    // Vyrovnané ..." gives "D-05-1". Underlines and legend lines do not start that way, so they
    // are skipped.
    std::vector<std::string> o;
    for (const std::string& r : RozdelitNaRadky(p.Text()))
        if (r.size() > 2 && r[0] == cast && r[1] == '-') o.push_back(r.substr(0, r.find(' ')));
    return o;
}

// Reports whether any line of the document begins with the given text; a bare part prefix such as
// "Protokol D" is enough.
bool MaHlavicku(const Tprotokol& p, const std::string& zacatek)
{
    for (const std::string& r : RozdelitNaRadky(p.Text()))
        if (r.rfind(zacatek, 0) == 0) return true;
    return false;
}

struct ProtokolTransformace : ::testing::Test {
    TpevnyCas cas;
    TtransformaceProtokolu sit;
    Tprotokol d, e;
    bool jeD = false, jeE = false;

    // A failed ASSERT returns only from this helper, and the calling test goes on. Each call
    // builds Data again from the current settings and writes over the previous text of both
    // documents. That is why the repeated calls in one test see only their own sections.
    void Zapsat()
    {
        ASSERT_TRUE(d.zapsatTransformaceSVyrovnanim(jeD, sit.Data()));
        ASSERT_TRUE(e.zapsatTransformaceNaBodASmernik(jeE, sit.Data()));
        EXPECT_TRUE(jeD);
        EXPECT_TRUE(jeE);
    }
};

}  // namespace

TEST_F(ProtokolTransformace, GoldenCzech)
{
    sit.PrepinaceZlatehoProtokolu();
    Zapsat();
    EXPECT_EQ(d.Text(), ZlatySoubor("transformace_d_cs.txt"));
    EXPECT_EQ(e.Text(), ZlatySoubor("transformace_e_cs.txt"));
}

TEST_F(ProtokolTransformace, GoldenEnglishYX)
{
    sit.AnglickyYX();
    sit.PrepinaceZlatehoProtokolu();
    Zapsat();
    EXPECT_EQ(d.Text(), ZlatySoubor("transformace_d_en_yx.txt"));
    EXPECT_EQ(e.Text(), ZlatySoubor("transformace_e_en_yx.txt"));
}

// With the factory switches, part D gets six sections, ending in coordinates with a posteriori
// precision, and part E two.
TEST_F(ProtokolTransformace, FactorySwitches)
{
    sit.nastaveni.Default();
    sit.jazyk.Default(sit.nastaveni);
    Zapsat();
    EXPECT_EQ(Oddily(d, 'D'), (std::vector<std::string>{"D-02", "D-03", "D-05-1", "D-05-2", "D-05-3", "D-06"}));
    EXPECT_TRUE(MaHlavicku(d, "Protokol D - Transformace s vyrovnáním"));
    EXPECT_TRUE(MaHlavicku(d, "D-06 Transformované souřadnice (Aposteriorní přesnost)"));
    EXPECT_EQ(Oddily(e, 'E'), (std::vector<std::string>{"E-02", "E-03"}));
    EXPECT_TRUE(MaHlavicku(e, "Protokol E - Transformace na bod a směrník"));
}

TEST_F(ProtokolTransformace, SingleSwitchesAndTheirHeadings)
{
    sit.nastaveni.protokol.infoTransKlic1 = true;
    Zapsat();
    EXPECT_EQ(Oddily(d, 'D'), (std::vector<std::string>{"D-03"}));
    // The part heading appears as soon as one of its sections does. Part E has no switch on, so
    // its document gets no heading.
    EXPECT_TRUE(MaHlavicku(d, "Protokol D"));
    EXPECT_FALSE(MaHlavicku(e, "Protokol E"));

    sit.nastaveni.protokol = Tnastaveni::Tprotokol{};
    sit.nastaveni.protokol.sourVyrTrans = true;
    Zapsat();
    EXPECT_EQ(Oddily(d, 'D'), (std::vector<std::string>{"D-05-1", "D-05-2", "D-05-3"}));

    // the outlier switch alone with the rejection of identical points off: nothing at all
    sit.nastaveni.protokol = Tnastaveni::Tprotokol{};
    sit.nastaveni.protokol.odlehleTrans = true;
    Zapsat();
    EXPECT_TRUE(Oddily(d, 'D').empty());
    EXPECT_FALSE(MaHlavicku(d, "Protokol D"));
    // rejection on for X only: X has no outlier, so no section, but the heading
    sit.nastaveni.prepinac.vylucovatX = true;
    Zapsat();
    EXPECT_TRUE(Oddily(d, 'D').empty());
    EXPECT_TRUE(MaHlavicku(d, "Protokol D"));
    sit.nastaveni.prepinac.vylucovatY = true;
    Zapsat();
    // With Y rejection on, the flagged Y of P2 gives the only outlier section, D-04-2.
    EXPECT_EQ(Oddily(d, 'D'), (std::vector<std::string>{"D-04-2"}));
}

// The appended P4 has no second record, so it forms no pair. The listing shows only P1 to P3, and
// writing leaves exactly one point per pair in zobrazeni.
TEST_F(ProtokolTransformace, UnpairedLastRecordIsNotListed)
{
    sit.nastaveni.protokol.bodyIdentTrans1 = true;
    sit.nastaveni.protokol.bodyIdentTrans1Odchyl = 1;
    sit.identicke.PridejBod(Bod("P4", 5, 5, 5));
    Zapsat();
    EXPECT_EQ(Oddily(d, 'D'), (std::vector<std::string>{"D-01-1", "D-01-2"}));
    EXPECT_EQ(d.Text().find("P4"), std::string::npos);
    EXPECT_EQ(sit.zobrazeni.bod.size(), 3u);
}

// Both flags start true to show that a failed write clears them. It also leaves each document with
// no lines, not even the introduction.
TEST_F(ProtokolTransformace, MissingDataEmptiesTheDocument)
{
    sit.PrepinaceZlatehoProtokolu();
    TdataTransformace data = sit.Data();
    data.modelPrevod = nullptr;
    data.modelBodASmernik = nullptr;
    jeD = jeE = true;
    EXPECT_FALSE(d.zapsatTransformaceSVyrovnanim(jeD, data));
    EXPECT_FALSE(e.zapsatTransformaceNaBodASmernik(jeE, data));
    EXPECT_FALSE(jeD);
    EXPECT_FALSE(jeE);
    EXPECT_TRUE(d.text.empty());
    EXPECT_TRUE(e.text.empty());
}

