#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "foundation/NastaveniPolozky.h"

namespace {

Tnastaveni Vychozi()
{
    Tnastaveni n;
    n.Default();
    return n;
}

// The stored lines as the project file lists them: kind, record and its fields in line order.
struct Skupina {
    char druh;  // 'I' integer, 'B' Boolean, 'R' real
    std::string zaznam;
    std::vector<std::string> pole;
};

std::vector<std::pair<char, std::string>> OcekavaneRadky()
{
    const std::vector<Skupina> skupiny = {
        {'I', "jednotky", {"uhel", "delka", "souradnice"}},
        {'B', "jednotky", {"souradnicovySystem"}},
        {'I', "jednotky", {"poradiSouradnice"}},
        {'I', "presnost",
         {"uhel.hodnota", "delka.hodnota", "uhel.odchylka", "delka.odchylka", "souradnice.hodnota",
          "souradnice.odchylka", "meritko"}},
        {'I', "souborVstup", {"typSuroveMereni"}},
        {'I', "souborVystup", {"typSuroveMereni"}},
        {'I', "souborVstup", {"typSouradnice"}},
        {'I', "souborVystup", {"typSouradnice"}},
        {'I', "souborVstup", {"typProjekt"}},
        {'I', "souborVystup", {"typProjekt", "typGrafika"}},
        {'I', "", {"typJazyk"}},
        {'B', "prepinac",
         {"zobrazPolohu", "zobrazSkupinu", "kontrolaHodnot", "kontrolaRozdilPoloh", "kontrolaRozdilSkupin",
          "kontrolaVSE", "prehledChyb", "zachovatSouradnice"}},
        {'B', "prepinac",
         {"vylucovatSmer", "vylucovatZenit", "vylucovatDelka", "vylucovatDoplnekDelka", "vylucovatDoplnekSmernik",
          "vylucovatDoplnekPrevyseni", "vylucovatDoplnekProvazeni", "vylucovatX"}},
        {'B', "prepinac", {"vylucovatY", "vylucovatZ"}},
        {'R', "mezPoloha", {"rozdil_delka", "rozdil_smer", "rozdil_zenit"}},
        {'R', "mezSkupina", {"rozdil_delka", "rozdil_smer", "rozdil_zenit"}},
        {'R', "mezProtismer", {"rozdil_delka", "rozdil_smer", "rozdil_zenit"}},
        {'R', "mezZeSouradnic", {"rozdil_delka", "rozdil_smer", "rozdil_prevyseni", "rozdil_provazeni"}},
        {'R', "mezHodnota", {"hodnota_delka", "hodnota_vyskaSTN", "hodnota_vyskaCIL", "hodnota_prevyseni"}},
        {'R', "zrcadleni", {"rozdil_delka", "rozdil_smer", "rozdil_zenit"}},
        {'R', "vyrovnani", {"odchylkaJednotkovaApriorni"}},
        {'I', "vyrovnani", {"typVah"}},
        {'R', "vyrovnani", {"odchylka_zadanaSmer", "odchylka_zadanaZenit", "odchylka_zadanaDelka"}},
        {'R', "doplnek", {"odchylka_delka", "odchylka_smernik", "odchylka_prevyseni", "odchylka_provazeni"}},
        {'R', "vyrovnani", {"rozikoOdlehlost"}},
        {'I', "vyrovnani", {"typOdhadu", "maxPocetIteraci"}},
        {'R', "vyrovnani", {"maxZmenaVahy", "maxPrirustek"}},
        {'R', "transformace",
         {"odchylka_zadanaSmer", "odchylka_zadanaZenit", "odchylka_zadanaDelka", "odchylkaJednotkovaApriorni",
          "rozikoOdlehlost"}},
        {'I', "transformace", {"typOdhadu", "maxPocetIteraci"}},
        {'R', "transformace", {"maxZmenaVahy", "maxPrirustek"}},
        {'R', "redukceMereni", {"polomerRefPlochy", "zakladniZkresleni"}},
        {'I', "redukceMereni", {"typHladiny"}},
        {'R', "redukceMereni", {"vyskaHladiny"}},
        {'I', "grafika", {"barvaFixBod", "barvaVyrBod", "barvaMereni", "barvaElipsa", "barvaPozadi"}},
        {'B', "grafika",
         {"kreslitBod", "kreslitMereniLinie", "kreslitMereniPopis", "kreslitElipsa", "kreslitOsa", "kreslitMeritko"}},
        {'I', "grafika",
         {"tloustkaBod", "tloustkaMereni", "tloustkaElipsa", "tloustkaOsa", "tloustkaMeritko", "textFont",
          "textVelikost", "textRez"}},
        {'I', "grafika", {"krizek", "krouzek", "zvetseniElipsa"}},
        {'B', "grafika", {"presnost"}},
        {'B', "protokol", {"suroveMereni", "rozdilPoloh", "prumerPoloh", "prumerSkupin", "mereniKamen", "bodyFix"}},
        {'I', "protokol", {"bodyFixMeritko"}},
        {'B', "protokol", {"sourPredVyr"}},
        {'I', "protokol", {"sourPredVyrMeritko"}},
        {'B', "protokol", {"merPredVyr"}},
        {'I', "protokol", {"merPredVyrOdchyl"}},
        {'B', "protokol", {"vnitrniPresnost", "vnejsiPresnost", "infoVyr", "sourVyr"}},
        {'I', "protokol", {"sourVyrPresnost"}},
        {'B', "protokol", {"elipsVyr"}},
        {'I', "protokol", {"elipsVyrPresnost"}},
        {'B', "protokol", {"odlehleVyr", "merVyr"}},
        {'I', "protokol", {"merVyrPresnost"}},
        {'B', "protokol", {"bodyIdentTrans1"}},
        {'I', "protokol", {"bodyIdentTrans1Odchyl"}},
        {'B', "protokol", {"infoBodyIdent", "infoTransKlic1", "sourVyrTrans"}},
        {'I', "protokol", {"sourVyrTransPresnost"}},
        {'B', "protokol", {"odlehleTrans", "sourTrans1"}},
        {'I', "protokol", {"sourTrans1Presnost"}},
        {'B', "protokol", {"elipTrans1"}},
        {'I', "protokol", {"elipTrans1Presnost"}},
        {'B', "protokol", {"bodyIdentTrans2", "infoTransKlic2", "sourTrans2"}},
        {'I', "protokol", {"sourTrans2Presnost"}},
        {'B', "protokol", {"elipTrans2"}},
        {'I', "protokol", {"elipTrans2Presnost"}},
    };
    std::vector<std::pair<char, std::string>> radky;
    for (const Skupina& s : skupiny)
        for (const std::string& p : s.pole)
            radky.emplace_back(s.druh, s.zaznam.empty() ? p : s.zaznam + "." + p);
    return radky;
}

char Druh(TdruhPolozky d)
{
    switch (d) {
    case TdruhPolozky::celeCislo: return 'I';
    case TdruhPolozky::logicka: return 'B';
    case TdruhPolozky::realne: return 'R';
    }
    return '?';
}

// The 146 stored fields compared: integers and Booleans exactly, reals to the 15 significant
// digits the file keeps.
void OcekavatStejneUlozene(const Tnastaveni& a, const Tnastaveni& b)
{
    for (const TpolozkaNastaveni& p : PolozkyNastaveni()) {
        const std::string ta = p.Text(a), tb = p.Text(b);
        if (p.druh != TdruhPolozky::realne) {
            EXPECT_EQ(ta, tb) << p.nazev;
            continue;
        }
        const long double x = std::stold(ta), y = std::stold(tb);
        EXPECT_LE(std::fabs(x - y), 1e-14L * std::fabs(x)) << p.nazev << ": " << ta << " / " << tb;
    }
}

TchybaNastaveni Nacist(Tnastaveni& n, const std::vector<std::string>& radky)
{
    TchybaNastaveni chyba;
    chyba.radek = 999;
    EXPECT_FALSE(NacistTextyNastaveni(n, radky, chyba));
    return chyba;
}

} // namespace

TEST(NastaveniPolozky, StoredLinesInTheirOrderAndKinds)
{
    const auto ocekavane = OcekavaneRadky();
    const auto& polozky = PolozkyNastaveni();
    ASSERT_EQ(ocekavane.size(), 146u);
    ASSERT_EQ(polozky.size(), pocetPolozekNastaveni);
    for (std::size_t i = 0; i < polozky.size(); ++i) {
        EXPECT_EQ(polozky[i].nazev, ocekavane[i].second) << "line " << i + 1;
        EXPECT_EQ(Druh(polozky[i].druh), ocekavane[i].first) << polozky[i].nazev;
        EXPECT_EQ(NajitPolozkuNastaveni(polozky[i].nazev), &polozky[i]);
    }
    EXPECT_EQ(NajitPolozkuNastaveni("mezMaxVstup.rozdil_delka"), nullptr);
    EXPECT_EQ(NajitPolozkuNastaveni("okno.grafika"), nullptr);
    EXPECT_EQ(NajitPolozkuNastaveni(""), nullptr);
}

TEST(NastaveniPolozky, EveryRangeCheckedFieldIsStored)
{
    for (const TrozsahPolozky& r : Vychozi().RozsahyPolozek())
        EXPECT_NE(NajitPolozkuNastaveni(r.polozka), nullptr) << r.polozka;
}

TEST(NastaveniPolozky, DefaultsAsStored)
{
    const std::vector<std::string> t = TextyNastaveni(Vychozi());
    ASSERT_EQ(t.size(), 146u);
    EXPECT_EQ(t[0], "1");         // angles in gon
    EXPECT_EQ(t[3], "-1");        // geodetic system, a true Boolean
    EXPECT_EQ(t[5], "5");         // angle decimals
    EXPECT_EQ(t[7], "3");         // angle deviation decimals (stored after the length value decimals)
    EXPECT_EQ(t[12], "1");        // raw files ".asc"
    EXPECT_EQ(t[27], "0");        // keep inserted coordinates: off
    EXPECT_EQ(t[38], "0.05");     // face-difference limit of distances, 50 mm in metres
    EXPECT_EQ(t[55], "0");        // mirroring offset
    EXPECT_EQ(t[58], "1");        // a-priori unit deviation
    EXPECT_EQ(t[69], "50");       // iterations
    EXPECT_EQ(t[81], "6380000");  // radius of the reference sphere
    EXPECT_EQ(t[84], "500");      // height of the reference level
    EXPECT_EQ(t[101], "-1");      // default font
    EXPECT_EQ(t[145], "1");       // accuracy code of the last report section
}

TEST(NastaveniPolozky, DefaultsReadBackEqual)
{
    const Tnastaveni vychozi = Vychozi();
    const std::vector<std::string> radky = TextyNastaveni(vychozi);

    // into an object that has only the input bounds: every stored field must come from the lines
    Tnastaveni n;
    n.mezMaxVstup = vychozi.mezMaxVstup;
    TchybaNastaveni chyba;
    ASSERT_TRUE(NacistTextyNastaveni(n, radky, chyba)) << chyba.radek << " " << chyba.polozka;
    OcekavatStejneUlozene(n, vychozi);
    EXPECT_EQ(TextyNastaveni(n), radky);  // a second save writes the same lines
    EXPECT_TRUE(n.JePlatne());
}

TEST(NastaveniPolozky, ChangedSettingsReadBackEqual)
{
    Tnastaveni a = Vychozi();
    a.jednotky.uhel = 3;
    a.jednotky.souradnicovySystem = false;
    a.presnost.delka.odchylka = 7;
    a.typJazyk = 1;
    a.Nastavitprepinac(false);
    a.prepinac.vylucovatZ = true;
    a.mezSkupina.rozdil_smer = 0.000123456789012345L;
    a.zrcadleni.rozdil_delka = -0.0025L;
    a.transformace.maxPrirustek = 1e-13L;  // below the window of the general number reader
    a.redukceMereni.vyskaHladiny = -2999.5L;
    a.grafika.textFont = 300;
    a.grafika.barvaPozadi = 255;
    a.protokol.elipTrans1Presnost = 2;
    a.protokol.suroveMereni = true;
    ASSERT_TRUE(a.JePlatne());

    Tnastaveni b = Vychozi();
    TchybaNastaveni chyba;
    ASSERT_TRUE(NacistTextyNastaveni(b, TextyNastaveni(a), chyba)) << chyba.radek << " " << chyba.polozka;
    OcekavatStejneUlozene(b, a);
    EXPECT_EQ(b.grafika.textFont, 300);
    EXPECT_FALSE(b.prepinac.zobrazPolohu);
    EXPECT_NEAR(static_cast<double>(b.transformace.maxPrirustek), 1e-13, 1e-27);
}

TEST(NastaveniPolozky, ReaderAcceptsTheStoredVariants)
{
    Tnastaveni n = Vychozi();
    std::vector<std::string> radky = TextyNastaveni(n);
    radky[3] = "False";     // Boolean words
    radky[20] = "true";
    radky[21] = "1";        // any non-zero integer is true
    radky[22] = "0";
    radky[38] = "0,025";    // comma as decimal separator
    radky[39] = "1.5E-4";   // exponent form
    radky[0] = "+2";
    TchybaNastaveni chyba;
    ASSERT_TRUE(NacistTextyNastaveni(n, radky, chyba)) << chyba.radek << " " << chyba.polozka;
    EXPECT_FALSE(n.jednotky.souradnicovySystem);
    EXPECT_TRUE(n.prepinac.zobrazPolohu);
    EXPECT_TRUE(n.prepinac.zobrazSkupinu);
    EXPECT_FALSE(n.prepinac.kontrolaHodnot);
    EXPECT_EQ(n.mezPoloha.rozdil_delka, 0.025L);
    EXPECT_EQ(n.mezPoloha.rozdil_smer, 1.5e-4L);
    EXPECT_EQ(n.jednotky.uhel, 2);
}

TEST(NastaveniPolozky, ReaderErrorsNameTheLine)
{
    const std::vector<std::string> dobre = TextyNastaveni(Vychozi());
    struct Pripad {
        std::size_t radek;  // 1-based
        std::string text;
        std::string polozka;
        bool mimoRozsah;
    };
    const std::vector<Pripad> pripady = {
        {1, "x", "jednotky.uhel", false},
        {1, "1.0", "jednotky.uhel", false},              // an integer line takes no decimals
        {1, "256", "jednotky.uhel", false},              // does not fit a byte: never wraps to 0
        {1, "-1", "jednotky.uhel", false},
        {102, "40000", "grafika.textFont", false},       // 16-bit field
        {4, "yes", "jednotky.souradnicovySystem", false},
        {4, "", "jednotky.souradnicovySystem", false},
        {39, "abc", "mezPoloha.rozdil_delka", false},
        {39, "1..2", "mezPoloha.rozdil_delka", false},
        {39, "nan", "mezPoloha.rozdil_delka", false},
        {39, "inf", "mezPoloha.rozdil_delka", false},
        {39, "1e99999", "mezPoloha.rozdil_delka", false},
        {39, "0", "mezPoloha.rozdil_delka", true},       // a face-difference limit of 0
        {69, "0", "vyrovnani.typOdhadu", true},
        {69, "13", "vyrovnani.typOdhadu", true},
        {70, "5", "vyrovnani.maxPocetIteraci", true},
        {70, "101", "vyrovnani.maxPocetIteraci", true},
        {84, "3", "redukceMereni.typHladiny", true},
        {17, "1", "souborVstup.typProjekt", true},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.polozka + " = '" + c.text + "'");
        std::vector<std::string> radky = dobre;
        radky[c.radek - 1] = c.text;
        Tnastaveni n = Vychozi();
        const TchybaNastaveni chyba = Nacist(n, radky);
        EXPECT_EQ(chyba.radek, c.radek);
        EXPECT_EQ(chyba.polozka, c.polozka);
        EXPECT_EQ(chyba.jeMimoRozsah, c.mimoRozsah);
    }
}

TEST(NastaveniPolozky, ReaderNeedsExactly146Lines)
{
    std::vector<std::string> radky = TextyNastaveni(Vychozi());
    radky.push_back("0");
    Tnastaveni n = Vychozi();
    TchybaNastaveni chyba = Nacist(n, radky);
    EXPECT_EQ(chyba.radek, 0u);
    radky.resize(145);
    chyba = Nacist(n, radky);
    EXPECT_EQ(chyba.radek, 0u);
    chyba = Nacist(n, {});
    EXPECT_EQ(chyba.radek, 0u);
}

TEST(NastaveniPolozky, SettingOneFieldByName)
{
    Tnastaveni n = Vychozi();
    const TpolozkaNastaveni* p = NajitPolozkuNastaveni("vyrovnani.typOdhadu");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Nastavit(n, "6"));
    EXPECT_EQ(n.vyrovnani.typOdhadu, 6);
    EXPECT_TRUE(p->JePlatna(n));

    // out of range or not a number: nothing changes
    EXPECT_FALSE(p->Nastavit(n, "13"));
    EXPECT_FALSE(p->Nastavit(n, "Tukey"));
    EXPECT_EQ(n.vyrovnani.typOdhadu, 6);

    // storing without the check leaves the range test to the caller
    EXPECT_TRUE(p->Zapsat(n, "13"));
    EXPECT_FALSE(p->JePlatna(n));
    EXPECT_FALSE(n.JePlatne());

    const TpolozkaNastaveni* r = NajitPolozkuNastaveni("redukceMereni.polomerRefPlochy");
    ASSERT_NE(r, nullptr);
    Tnastaveni m = Vychozi();
    EXPECT_TRUE(r->Nastavit(m, "6378000"));
    EXPECT_EQ(m.redukceMereni.polomerRefPlochy, 6378000);
    EXPECT_FALSE(r->Nastavit(m, "1000"));  // open bound
    EXPECT_EQ(m.redukceMereni.polomerRefPlochy, 6378000);
    EXPECT_EQ(r->Text(m), "6378000");

    const TpolozkaNastaveni* b = NajitPolozkuNastaveni("prepinac.zachovatSouradnice");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Nastavit(m, "-1"));
    EXPECT_TRUE(m.prepinac.zachovatSouradnice);
    EXPECT_EQ(b->Text(m), "-1");
}

// A value just inside an open range would be written as its bound with 15 digits and refused
// when the project is opened again; it is written with the digits it needs instead, while
// ordinary values keep their short form.
TEST(NastaveniPolozky, ValueJustInsideItsRangeReadsBackFromItsText)
{
    struct Tpripad {
        const char* pole;
        const char* hodnota;
        const char* text;  // expected stored text, nullptr: only that it reads back
    };
    for (const Tpripad& c : {Tpripad{"transformace.rozikoOdlehlost", ".99999999999999991", nullptr},
                             Tpripad{"vyrovnani.rozikoOdlehlost", "1E-300", "1E-300"},
                             Tpripad{"vyrovnani.rozikoOdlehlost", "0.05", "0.05"},
                             Tpripad{"redukceMereni.polomerRefPlochy", "6378000.0000000000001", nullptr}}) {
        SCOPED_TRACE(std::string(c.pole) + " = " + c.hodnota);
        const TpolozkaNastaveni* p = NajitPolozkuNastaveni(c.pole);
        ASSERT_NE(p, nullptr);
        Tnastaveni n = Vychozi();
        if (!p->Nastavit(n, c.hodnota)) continue;  // refused outright is sound as well
        const std::string t = p->Text(n);
        if (c.text) EXPECT_EQ(t, c.text);
        Tnastaveni zpet = Vychozi();
        EXPECT_TRUE(p->Nastavit(zpet, t)) << t;
        EXPECT_EQ(p->Text(zpet), t);
    }
    // the first case is the one that mattered: it must have been accepted
    Tnastaveni n = Vychozi();
    EXPECT_TRUE(NajitPolozkuNastaveni("transformace.rozikoOdlehlost")->Nastavit(n, ".99999999999999991"));
    EXPECT_NE(NajitPolozkuNastaveni("transformace.rozikoOdlehlost")->Text(n), "1");
}
