// The input lists of the list windows, as a table over the list kinds: insert, edit, delete,
// find and select; the checks after a change and the flagged rows; save and add back; paste of
// spreadsheet rows and the refusal of a malformed row.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "checks/DoplnkoveMereni.h"
#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/SeznamyVstupu.h"
#include "support/SkriptovaneSluzby.h"

namespace fs = std::filesystem;
using Thodnoty = std::vector<std::string>;

namespace {

// One list kind: how to make it, two valid records as typed in the editor, a record the
// check flags, and which editor row to change in the edit case with its new value.
struct Tpripad {
    const char* jmeno;
    int typ;                       // 1, 2 points; 3 scale factors; 11..14 supplementary
    Thodnoty a, b;                 // valid records (display units)
    Thodnoty chybny;               // a valid record that the check flags
    int radekUpravy;               // editor row changed in the edit case
    std::string novaHodnota;
};

const Tpripad pripady[] = {
    {"FixedPoints", 1, {"101", "1000.125", "2000.250", "300.500"}, {"102", "1010", "2010", "301"},
     {"101", "1500", "2500", "310"}, 3, "299.5"},
    {"TransformationPoints", 2, {"A1", "-5.5", "7.25", "0"}, {"A2", "15.5", "17.25", "1"}, {"A1", "1", "2", "3"}, 1,
     "-6"},
    {"ScaleFactors", 3, {"101", "0.9999071"}, {"102", "0.9999068"}, {"101", "0.9999"}, 1, "1.0000012"},
    {"Bearings", 11, {"1", "2", "123.4567", "0.5"}, {"2", "3", "23.4567", "-"}, {"4", "4", "10", "-"}, 2, "200.5"},
    {"SlopeDistances", 12, {"1", "1.5", "2", "1.8", "152.347", "2"}, {"2", "1.6", "3", "1.7", "98.765", "-"},
     {"5", "1.5", "5", "1.8", "10", "-"}, 4, "152.35"},
    {"HeightDifferences", 13, {"1", "2", "2.413", "1"}, {"2", "3", "-0.75", "-"}, {"6", "6", "1", "-"}, 2, "-2.5"},
    {"Plumbing", 14, {"1", "2", "1"}, {"3", "4", "-"}, {"7", "7", "-"}, 2, "3"},
};

class SeznamyVstupu : public ::testing::TestWithParam<Tpripad> {
protected:
    void SetUp() override
    {
        jadro.Start();
        slozka = fs::temp_directory_path() / ("kartavo_seznamy_vstupu_" + std::to_string(::getpid()) + "_" +
                                              std::to_string(GetParam().typ));
        fs::remove_all(slozka);
        fs::create_directories(slozka);
        s = Vytvorit(body, mereni);
    }
    void TearDown() override { fs::remove_all(slozka); }

    std::unique_ptr<TvstupniSeznam> Vytvorit(Tsouradnice& b, Tmereni& m)
    {
        const int typ = GetParam().typ;
        if (typ <= 2) return VstupBodu(jadro, b, typ);
        if (typ == 3) return VstupMeritek(jadro, b);
        return VstupDoplnku(jadro, m, typ - 10);
    }
    // The cells of every row as the table shows them.
    static std::vector<Thodnoty> Tabulka(const TvstupniSeznam& s, const Tnastaveni& n)
    {
        std::vector<Thodnoty> t;
        for (int r = 0; r < s.druh.pocet(); ++r) {
            Thodnoty radek;
            for (const auto& sl : s.druh.sloupce) radek.push_back(sl.text(r, n));
            t.push_back(radek);
        }
        return t;
    }
    // A new record at the end (no row selected); it becomes the only selected row.
    bool Vlozit(const Thodnoty& h)
    {
        v.VyberZrusit();
        return s->zapsat(editorNovy, v, h);
    }
    Thodnoty Radek(int r) { return s->naplnit(editorUpravit, [&] { Tvyber x; x.Velikost(s->druh.pocet()); x.hromadny[static_cast<size_t>(r)] = true; return x; }()); }

    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    fs::path slozka;
    Tsouradnice body;
    Tmereni mereni;
    std::unique_ptr<TvstupniSeznam> s;
    Tvyber v;
};

} // namespace

TEST_P(SeznamyVstupu, InsertEditDeleteFollowTheSelection)
{
    const Tpripad& p = GetParam();
    // with no selection a record goes to the end and becomes the only selected row
    ASSERT_TRUE(Vlozit(p.a));
    ASSERT_TRUE(Vlozit(p.b));
    ASSERT_EQ(s->pocet(), 2);
    EXPECT_EQ(v.PocetVybranych(), 1);
    EXPECT_TRUE(v.Vybrano(1));
    EXPECT_EQ(Radek(0)[0], p.a[0]);
    EXPECT_EQ(Radek(1)[0], p.b[0]);
    // the editor shows the values as typed (rounded to the shown decimals)
    for (size_t i = 0; i < p.a.size(); ++i) {
        real x = 0, y = 0;
        if (JeCislo(p.a[i], x) && JeCislo(Radek(0)[i], y)) EXPECT_NEAR(static_cast<double>(x), static_cast<double>(y), 1e-6) << i;
        else EXPECT_EQ(Radek(0)[i], p.a[i]) << i;
    }

    // with a selected row the new record goes before it and becomes the only selected row
    v.VyberZrusit();
    v.hromadny[1] = true;
    Thodnoty c = p.b;
    c[0] = "9" + c[0];
    ASSERT_TRUE(s->zapsat(editorNovy, v, c));
    EXPECT_EQ(Radek(1)[0], c[0]);
    EXPECT_EQ(Radek(2)[0], p.b[0]);
    EXPECT_TRUE(v.Vybrano(1));
    EXPECT_EQ(v.PocetVybranych(), 1);

    // an invalid row blocks the insert; an empty number too
    Thodnoty spatne = p.a;
    spatne[static_cast<size_t>(p.radekUpravy)] = "x1";
    EXPECT_FALSE(Vlozit(spatne));
    spatne = p.a;
    spatne[0] = " ";
    EXPECT_FALSE(Vlozit(spatne));
    EXPECT_EQ(s->pocet(), 3);

    // edit: two selected rows, only one editor row filled: that field changes, nothing else
    const auto pred = Tabulka(*s, *jadro.nastaveni);
    v.VyberZrusit();
    v.hromadny[0] = v.hromadny[2] = true;
    Thodnoty uprava(p.a.size());
    uprava[static_cast<size_t>(p.radekUpravy)] = p.novaHodnota;
    ASSERT_TRUE(s->zapsat(editorUpravit, v, uprava));
    const auto po = Tabulka(*s, *jadro.nastaveni);
    for (int r = 0; r < 3; ++r)
        for (size_t c2 = 0; c2 < po[static_cast<size_t>(r)].size(); ++c2) {
            const bool zmena = r != 1 && static_cast<int>(c2) == p.radekUpravy;
            if (!zmena) EXPECT_EQ(po[static_cast<size_t>(r)][c2], pred[static_cast<size_t>(r)][c2]) << r << "," << c2;
        }
    real ocekavano = 0, nova = 0;
    ASSERT_TRUE(JeCislo(p.novaHodnota, ocekavano));
    ASSERT_TRUE(JeCislo(Radek(2)[static_cast<size_t>(p.radekUpravy)], nova));
    EXPECT_NEAR(static_cast<double>(nova), static_cast<double>(ocekavano), 1e-6);

    // delete the two selected rows: the middle one stays, the selection is cleared
    ASSERT_TRUE(s->smazat(v));
    ASSERT_EQ(s->pocet(), 1);
    EXPECT_EQ(Radek(0)[0], c[0]);
    EXPECT_FALSE(v.JeVybrano());
}

TEST_P(SeznamyVstupu, ChecksFlagTheBadRowAfterEveryChange)
{
    const Tpripad& p = GetParam();
    ASSERT_TRUE(Vlozit(p.a));
    ASSERT_TRUE(Vlozit(p.b));
    EXPECT_EQ(s->pocetChyb(), 0);
    EXPECT_EQ(HledatChybu(s->druh, v), -1);
    v.VyberZrusit();
    ASSERT_TRUE(Vlozit(p.chybny));
    EXPECT_GT(s->pocetChyb(), 0);
    const int r = HledatChybu(s->druh, v);
    ASSERT_GE(r, 0);
    // the flagged row shows red text somewhere; a clean row nowhere
    auto cervena = [&](int radek) {
        for (int c = 0; c < static_cast<int>(s->druh.sloupce.size()); ++c) {
            const Tbunka b = s->druh.bunka(radek, c, *jadro.nastaveni);
            if (b.barvaTextu == barvaCervena || b.klin >= 0) return true;
        }
        return false;
    };
    EXPECT_TRUE(cervena(2));
    EXPECT_FALSE(cervena(1));
    // deleting the bad row clears the count
    v.VyberZrusit();
    v.hromadny[2] = true;
    ASSERT_TRUE(s->smazat(v));
    EXPECT_EQ(s->pocetChyb(), 0);
}

TEST_P(SeznamyVstupu, FindAndSelectByAttributes)
{
    const Tpripad& p = GetParam();
    ASSERT_TRUE(Vlozit(p.a));
    ASSERT_TRUE(Vlozit(p.b));
    ASSERT_TRUE(Vlozit(p.a));
    Tkriteria k(s->druh.hledani.size());
    k[0] = {true, 0, p.a[0]};
    VyberDleAtributu(s->druh, v, k, *jadro.nastaveni);
    EXPECT_EQ(v.PocetVybranych(), 2);
    EXPECT_TRUE(v.Vybrano(0) && v.Vybrano(2));
    v.aktualni = 0;
    EXPECT_EQ(HledatSDokolem(s->druh, v, k, *jadro.nastaveni), 2);
    v.aktualni = 2;
    EXPECT_EQ(HledatSDokolem(s->druh, v, k, *jadro.nastaveni), 0);   // wraps round
    // a number field compared as shown
    const size_t f = s->druh.hledani.size() - 1;
    if (s->druh.hledani[f].cislo && p.b[f] != "-") {
        Tkriteria kc(s->druh.hledani.size());
        kc[f] = {true, 0, p.b[f]};
        VyberDleAtributu(s->druh, v, kc, *jadro.nastaveni);
        EXPECT_EQ(v.PocetVybranych(), 1);
        EXPECT_TRUE(v.Vybrano(1));
    }
}

TEST_P(SeznamyVstupu, SavedListAddedAgainComesBackTheSame)
{
    const Tpripad& p = GetParam();
    ASSERT_TRUE(Vlozit(p.a));
    ASSERT_TRUE(Vlozit(p.b));
    const std::string cesta = (slozka / "seznam.txt").string();
    sluzby.souboryUlozit.push_back(cesta);
    ASSERT_TRUE(s->ulozitSoubor());
    ASSERT_TRUE(fs::exists(cesta));

    Tsouradnice b2;
    Tmereni m2;
    auto s2 = Vytvorit(b2, m2);
    sluzby.souboryOtevrit.push_back({cesta});
    ASSERT_EQ(s2->pridatSoubory(), 1);
    auto pred = Tabulka(*s, *jadro.nastaveni), po = Tabulka(*s2, *jadro.nastaveni);
    // a supplementary file holds no a-priori deviation (the project does): it comes back as default
    if (p.typ > 10)
        for (auto& r : pred) r.back() = "-";
    EXPECT_EQ(po, pred);
}

TEST_P(SeznamyVstupu, PasteOfSpreadsheetRows)
{
    const Tpripad& p = GetParam();
    // a caption line, then the rows with comma decimals, TAB-separated, CR LF
    std::string text;
    for (size_t i = 0; i < p.a.size(); ++i) text += std::string(i ? "\t" : "") + "Sloupec " + std::to_string(i);
    text += "\r\n";
    auto radek = [](const Thodnoty& h) {
        std::string t;
        for (size_t i = 0; i < h.size(); ++i) {
            std::string x = h[i];
            std::replace(x.begin(), x.end(), '.', ',');
            t += (i ? "\t" : "") + x;
        }
        return t + "\r\n";
    };
    text += radek(p.a) + radek(p.b);
    int chybny = -1;
    ASSERT_TRUE(s->vlozitText(text, v, chybny));
    EXPECT_EQ(chybny, 0);
    ASSERT_EQ(s->pocet(), 2);
    EXPECT_EQ(v.PocetVybranych(), 2);   // the pasted rows are selected

    // the same rows typed in the editor give the same table
    Tsouradnice b2;
    Tmereni m2;
    auto s2 = Vytvorit(b2, m2);
    Tvyber v2;
    ASSERT_TRUE(s2->zapsat(editorNovy, v2, p.a));
    v2.VyberZrusit();
    ASSERT_TRUE(s2->zapsat(editorNovy, v2, p.b));
    EXPECT_EQ(Tabulka(*s2, *jadro.nastaveni), Tabulka(*s, *jadro.nastaveni));

    // a malformed third line is refused, named, and nothing is pasted
    Thodnoty zle = p.b;
    zle[zle.size() - 1] = "abc";
    const auto pred = Tabulka(*s, *jadro.nastaveni);
    v.VyberZrusit();
    ASSERT_FALSE(s->vlozitText(radek(p.a) + "\r\n" + radek(zle), v, chybny));
    EXPECT_EQ(chybny, 3);
    EXPECT_EQ(Tabulka(*s, *jadro.nastaveni), pred);
    // a row with a missing cell too
    Thodnoty kratky(p.a.begin(), p.a.end() - 1);
    ASSERT_FALSE(s->vlozitText(radek(p.a) + radek(kratky), v, chybny));
    EXPECT_EQ(chybny, 2);

    // the list's own copy pastes back exact, before the one selected row
    v.VyberZrusit();
    v.hromadny[0] = true;
    const std::string kopie = s->kopirovat(v);
    ASSERT_FALSE(kopie.empty());
    ASSERT_TRUE(s->vlozitText(kopie, v, chybny));
    ASSERT_EQ(s->pocet(), 3);
    EXPECT_EQ(Tabulka(*s, *jadro.nastaveni)[0], Tabulka(*s, *jadro.nastaveni)[1]);
    EXPECT_TRUE(v.Vybrano(0));
}

TEST_P(SeznamyVstupu, MoveAndSort)
{
    const Tpripad& p = GetParam();
    ASSERT_TRUE(Vlozit(p.b));
    ASSERT_TRUE(Vlozit(p.a));
    v.VyberZrusit();
    v.hromadny[1] = true;
    ASSERT_TRUE(s->posunout(v, true));
    EXPECT_EQ(Radek(0)[0], p.a[0]);
    EXPECT_TRUE(v.Vybrano(0));
    EXPECT_FALSE(s->posunout(v, true));   // already first
    ASSERT_FALSE(s->razeni.empty());
    ASSERT_TRUE(s->seradit(v, s->razeni[0].klic));
    // sorted by the first key (the number or the from point): the list is in point-number order
    EXPECT_FALSE(CisloBoduMensi(Radek(1)[0], Radek(0)[0]));
}

INSTANTIATE_TEST_SUITE_P(Druhy, SeznamyVstupu, ::testing::ValuesIn(pripady),
                         [](const ::testing::TestParamInfo<Tpripad>& i) { return std::string(i.param.jmeno); });

// ---- single behaviours ----

TEST(SeznamyVstupuBody, TypedPointIsFixedAndAxesFollowTheDisplayOrder)
{
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    jadro.Start();
    jadro.nastaveni->jednotky.poradiSouradnice = 1;   // YXZ
    Tsouradnice b;
    auto s = VstupBodu(jadro, b, 2);
    Tvyber v;
    ASSERT_TRUE(s->zapsat(editorNovy, v, {"7", "100", "200", "5"}));
    ASSERT_EQ(b.bod.size(), 1u);
    EXPECT_TRUE(b.bod[0].JeFixni);
    EXPECT_DOUBLE_EQ(static_cast<double>(b.bod[0].Y), 100.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(b.bod[0].X), 200.0);
}

TEST(SeznamyVstupuBody, MovingFixedPointsKeepsTheAnalysisMovingTransformationPointsDoesNot)
{
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    jadro.Start();
    for (int bv = 1; bv <= 2; ++bv) {
        jadro.info->jeAnalyzaSurovaMereni = true;
        jadro.info->jeAnalyzaTransformace = true;
        Tsouradnice b;
        for (const char* c : {"1", "2"}) {
            Tbod x;
            x.cislo = c;
            x.JePlny = true;
            b.PridejBod(x);
        }
        auto s = VstupBodu(jadro, b, bv);
        Tvyber v;
        v.Velikost(2);
        v.hromadny[1] = true;
        ASSERT_TRUE(s->posunout(v, true));
        s->uklidit();
        EXPECT_TRUE(jadro.info->jeAnalyzaSurovaMereni);
        EXPECT_EQ(jadro.info->jeAnalyzaTransformace, bv == 1);
    }
}

TEST(SeznamyVstupuDoplnek, DeviationDashIsDefaultLimitIsRejectedEditLeavesBlankRows)
{
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    jadro.Start();
    Tmereni m;
    auto s = VstupDoplnku(jadro, m, doplnekDelka);
    // the deviation limit is 10 m: 10000 mm is refused, just under it is taken
    EXPECT_FALSE(s->platnost({"1", "1.5", "2", "1.8", "100", "10000"}, editorNovy)[5]);
    EXPECT_TRUE(s->platnost({"1", "1.5", "2", "1.8", "100", "9999"}, editorNovy)[5]);
    EXPECT_FALSE(s->platnost({"1", "1.5", "2", "1.8", "100", "0"}, editorNovy)[5]);
    Tvyber v;
    ASSERT_TRUE(s->zapsat(editorNovy, v, {"1", "1.5", "2", "1.8", "100", "3"}));
    EXPECT_NEAR(static_cast<double>(m.zaznam[0].sig_delka), 0.003, 1e-12);
    EXPECT_EQ(m.zaznam[0].poradi, 1);
    ASSERT_TRUE(s->zapsat(editorUpravit, v, {"", "", "", "", "", "-"}));
    EXPECT_EQ(m.zaznam[0].sig_delka, -1);
    EXPECT_NEAR(static_cast<double>(m.zaznam[0].delka), 100.0, 1e-12);
    // clearing the deviations of the selection
    ASSERT_TRUE(s->zapsat(editorUpravit, v, {"", "", "", "", "", "3"}));
    EXPECT_TRUE(VycistitOdchylkyVybranych(m, v));
    EXPECT_EQ(m.zaznam[0].sig_delka, -1);
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
}

TEST(SeznamyVstupuDoplnek, ComparisonListFlagsTheRowsOverTheLimit)
{
    Tmereni m;
    Tzaznam z;
    z.poradi = 1;
    z.cislo_stn = "1";
    z.cislo_cil = "2";
    z.zapracovaniPoloha = {100, 100.004L, 0.004L, -1, -1, -1};
    m.PridejZaznam(z);
    z.kontrola[0] = true;
    m.PridejZaznam(z);
    Tnastaveni n;
    const TdruhSeznamu d = SeznamPorovnaniDoplnku(m, doplnekDelka);
    ASSERT_EQ(d.sloupce.size(), 5u);
    EXPECT_FALSE(d.chybny(0));
    EXPECT_TRUE(d.chybny(1));
    EXPECT_EQ(d.bunka(1, 4, n).barvaTextu, barvaCervena);
    EXPECT_EQ(SeznamPorovnaniDoplnku(m, doplnekProvazeni).sloupce.size(), 3u);
}
