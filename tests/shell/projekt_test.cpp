// Project files: the nine sections, the round trip of everything the user entered, the
// structure check, all-or-nothing reading, safe writing; the epoch file layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "checks/DoplnkoveMereni.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "foundation/NastaveniPolozky.h"
#include "foundation/TextovySoubor.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Projekt.h"
#include "support/SyntetickaSit.h"

namespace fs = std::filesystem;

namespace {

// Bundles every list a project file holds, so a test can open, save or render one input as a unit.
// The wrappers pass the members in the order each project function takes them, and that order
// differs between opening and saving.
struct Vstup {
    Tnastaveni nastaveni;
    Tmereni mereni;
    Tsouradnice fixni, transformace, meritko;
    TdoplnkoveMereni doplnek;
    Tinfo info;

    // Starts from factory settings, which is the state OcekavatPrazdnyVstup compares a failed open
    // against.
    Vstup() { nastaveni.Default(); }

    bool Otevrit(const std::string& cesta, TchybaProjektu& chyba)
    {
        // The three Tsouradnice arguments share a type, so swapping fixni, transformace or meritko
        // here would still compile and would silently mix the lists.
        return OtevritProjekt(cesta, info, nastaveni, doplnek, meritko, transformace, fixni, mereni, chyba);
    }
    bool Ulozit(const std::string& cesta, TchybaProjektu& chyba)
    {
        // Saving takes mereni and fixni first and info third, unlike opening; keep each call
        // matched to its own signature.
        return UlozitProjekt(cesta, mereni, fixni, info, nastaveni, doplnek, meritko, transformace, chyba);
    }
    std::vector<std::string> Radky() const
    {
        // No Tinfo goes in, so these lines depend only on the input. The tests build altered
        // project files from them without saving first.
        return RadkyProjektu(mereni, fixni, nastaveni, doplnek, meritko, transformace);
    }
};

// Reads in binary so CR LF and byte-order marks reach the comparison unchanged; a file that cannot
// be opened gives an empty string.
std::string Obsah(const std::string& cesta)
{
    std::ifstream f(cesta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every line, the last one included, gets the terminator. Binary mode keeps the default CR LF
// exact on every platform.
void Zapsat(const std::string& cesta, const std::vector<std::string>& radky, const std::string& konec = "\r\n")
{
    std::ofstream f(cesta, std::ios::binary);
    for (const auto& r : radky) f << r << konec;
}

class Projekt : public ::testing::Test {
protected:
    fs::path slozka;
    Vstup a;

    void SetUp() override
    {
        // The test name in the folder keeps tests apart, and remove_all first clears whatever an
        // aborted earlier run left behind.
        slozka = fs::temp_directory_path() /
                 ("kartavo_projekt_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(slozka);
        fs::create_directories(slozka);

        // A synthetic network as the input of a surveyor.
        TparametrySyntetickeSite p;
        p.pocetBodu = 12;
        p.pocetFixnich = 3;
        p.zkresleniZaklad = 0.9996;
        p.zkresleniGradient = 0.00001;
        p.sigSmer = 0.00001;
        const TsyntetickaSit sit = VytvoritSyntetickouSit(p);
        TvysledekSite vysledek;
        std::string chyba;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-built input.
        ASSERT_TRUE(GenerovatSyntetickouSit(sit, vysledek, chyba)) << chyba;
        a.nastaveni.Default();
        SyntetickaSurovaMereni(vysledek, a.mereni);
        a.mereni.IdenfikujSkupiny();
        SyntetickeFixniBody(sit, a.fixni);
        SyntetickaMeritka(sit, a.meritko);
        // The first transformation point carries three deviations and the second none, so both
        // line shapes go through the round trip, with a negative coordinate too.
        ASSERT_TRUE(a.transformace.NacistBodyOdchylky({"T1\t1000.5\t2000.25\t300.125\t0.002\t0.003\t0.004",
                                                      "T2\t-1000.5\t2.25\t30.125"}));
        ASSERT_TRUE(NacistDoplnekDelka(a.doplnek.delka, {"1001\t1.5\t1002\t1.6\t150.0123"}));
        ASSERT_TRUE(NacistDoplnekHodnota(a.doplnek.smernik, {"1001\t1003\t1.2345678901234"}));
        // Two height differences, one of them negative, so the section holds more than one line
        // and a sign.
        ASSERT_TRUE(NacistDoplnekHodnota(a.doplnek.prevyseni, {"1002\t1004\t-3.25", "1004\t1005\t0.5"}));
        ASSERT_TRUE(NacistDoplnekProvazeni(a.doplnek.provazeni, {"1006\t1007"}));
        // settings that differ from the factory values
        ASSERT_TRUE(NajitPolozkuNastaveni("jednotky.uhel")->Nastavit(a.nastaveni, "2"));
        // Each value differs from the factory one, so a reader that skipped section 1 would fail
        // the comparison. The switch takes "-1", the same form the epoch lines use for a fixed
        // point.
        ASSERT_TRUE(NajitPolozkuNastaveni("vyrovnani.typOdhadu")->Nastavit(a.nastaveni, "6"));
        ASSERT_TRUE(NajitPolozkuNastaveni("prepinac.vylucovatSmer")->Nastavit(a.nastaveni, "-1"));
        ASSERT_TRUE(NajitPolozkuNastaveni("redukceMereni.vyskaHladiny")->Nastavit(a.nastaveni, "412.5"));
        ASSERT_TRUE(NajitPolozkuNastaveni("typJazyk")->Nastavit(a.nastaveni, "1"));
    }
    void TearDown() override { fs::remove_all(slozka); }

    std::string Cesta(const std::string& jmeno) const { return (slozka / jmeno).string(); }

    // The project lines with the content of section k replaced.
    std::vector<std::string> SNahrazenouSekci(int k, const std::vector<std::string>& obsah) const
    {
        // Copies every line outside section k and drops the old content inside it, placing obsah
        // just before the closing tag. For k=6 and the lines "<6>", "x", "</6>", the result is
        // "<6>", obsah, "</6>".
        std::vector<std::string> r = a.Radky(), vysledek;
        bool uvnitr = false;
        for (const auto& radek : r) {
            // The closing tag is matched before the push and uvnitr is reset, so the tag itself is
            // kept. Tags are matched as exact strings, so they must be written without blanks.
            if (radek == "</" + std::to_string(k) + ">") {
                vysledek.insert(vysledek.end(), obsah.begin(), obsah.end());
                uvnitr = false;
            }
            if (!uvnitr) vysledek.push_back(radek);
            // The opening tag is tested after the push, so "<k>" is kept while the lines after it
            // are skipped.
            if (radek == "<" + std::to_string(k) + ">") uvnitr = true;
        }
        return vysledek;
    }
};

// Compares two inputs through their own text forms, so any difference a save would show counts. rx
// and ry are reused for every list; x and y always go through the same calls, so the comparison
// holds whatever a call does with earlier content.
void OcekavatStejne(const Vstup& x, const Vstup& y)
{
    EXPECT_EQ(TextyNastaveni(x.nastaveni), TextyNastaveni(y.nastaveni));
    std::vector<std::string> rx, ry;
    x.mereni.UlozDoStringList(rx);
    y.mereni.UlozDoStringList(ry);
    EXPECT_EQ(rx, ry);
    x.fixni.UlozDoStringListFix(rx, 0, false);
    y.fixni.UlozDoStringListFix(ry, 0, false);
    EXPECT_EQ(rx, ry);
    x.transformace.UlozDoStringList(rx, 0, false);
    y.transformace.UlozDoStringList(ry, 0, false);
    EXPECT_EQ(rx, ry);
    x.meritko.UlozDoStringListMeritko(rx);
    y.meritko.UlozDoStringListMeritko(ry);
    EXPECT_EQ(rx, ry);
    // For each of the supplementary kinds 1 to 4, the record counts are compared before the texts.
    for (int druh = 1; druh <= 4; ++druh) {
        EXPECT_EQ(x.doplnek.Seznam(druh).PocetPlnychZaznamu(), y.doplnek.Seznam(druh).PocetPlnychZaznamu());
    }
    UlozDoplnekDelka(x.doplnek.delka, rx);
    UlozDoplnekDelka(y.doplnek.delka, ry);
    EXPECT_EQ(rx, ry);
    UlozDoplnekHodnota(x.doplnek.smernik, rx);
    UlozDoplnekHodnota(y.doplnek.smernik, ry);
    EXPECT_EQ(rx, ry);
    UlozDoplnekHodnota(x.doplnek.prevyseni, rx);
    UlozDoplnekHodnota(y.doplnek.prevyseni, ry);
    EXPECT_EQ(rx, ry);
    UlozDoplnekProvazeni(x.doplnek.provazeni, rx);
    UlozDoplnekProvazeni(y.doplnek.provazeni, ry);
    EXPECT_EQ(rx, ry);
}

// The state every failed open must leave behind: factory settings, all five lists empty and no
// project entry. This is what makes reading all-or-nothing.
void OcekavatPrazdnyVstup(const Vstup& v)
{
    Tnastaveni tovarni;
    tovarni.Default();
    EXPECT_EQ(TextyNastaveni(v.nastaveni), TextyNastaveni(tovarni));
    EXPECT_EQ(v.mereni.PocetPlnychZaznamu(), 0);
    EXPECT_EQ(v.fixni.PocetPlnychBodu(), 0);
    EXPECT_EQ(v.transformace.PocetPlnychBodu(), 0);
    EXPECT_EQ(v.meritko.PocetPlnychBodu(), 0);
    EXPECT_EQ(v.doplnek.PocetMereni(), 0);
    EXPECT_FALSE(v.info.souborProjekt.nacteni);
    EXPECT_EQ(v.info.souborProjekt.jmeno, "");
}

TEST_F(Projekt, SavedProjectReopensToTheSameInputAndRegistersItselfInEveryGroup)
{
    const std::string cesta = Cesta("sit.kpj");
    // Two raw files are registered before saving; afterwards each group must hold only the
    // project.
    a.info.PridejNactenySoubor(Tinfo::SKUPINA_SUROVA_MERENI, Cesta("a.mtx"), 0, true, 10);
    a.info.PridejNactenySoubor(Tinfo::SKUPINA_SUROVA_MERENI, Cesta("b.mtx"), 0, true, 10);
    TchybaProjektu chyba;
    ASSERT_TRUE(a.Ulozit(cesta, chyba)) << chyba.duvod;
    // Every group, not just the raw-measurement one, holds exactly one entry after a save, and its
    // name is stored without the folder.
    for (int g = 0; g < Tinfo::POCET_SKUPIN; ++g) {
        ASSERT_EQ(a.info.VratPocetSouboru(g), 1) << g;
        EXPECT_EQ(a.info.VratSoubory(g)[0].jmeno, "sit.kpj");
    }
    EXPECT_TRUE(a.info.souborProjekt.nacteni);

    // CR LF, no byte-order mark, exactly 146 settings lines, the tags in order
    const std::string bajty = Obsah(cesta);
    // The file must begin with "<1>" followed directly by CR LF, which shows that no byte-order
    // mark was written.
    ASSERT_GT(bajty.size(), 3u);
    EXPECT_EQ(bajty.substr(0, 5), "<1>\r\n");
    std::vector<std::string> radky;
    std::string d;
    ASSERT_TRUE(NacistTextovySoubor(cesta, radky, d));
    // Receives the line index of each section's opening and closing tag in turn, 18 for nine
    // sections: pozice[0] is "<1>" and pozice[1] is "</1>".
    std::array<int, 18> pozice{};
    ASSERT_TRUE(KontrolaStrukturyProjektu(radky, pozice));
    // Lines strictly between "<1>" and "</1>": the closing index minus the opening index, minus
    // one.
    EXPECT_EQ(pozice[1] - pozice[0] - 1, 146);
    EXPECT_EQ(radky[pozice[0] + 1], "2");  // jednotky.uhel first

    Vstup b;
    // An entry that was there before the open must be replaced by the project entry.
    b.info.PridejNactenySoubor(Tinfo::SKUPINA_DOPLNEK_DELKA, Cesta("x.txt"), 0, true, 1);
    ASSERT_TRUE(b.Otevrit(cesta, chyba)) << chyba.duvod;
    OcekavatStejne(a, b);
    EXPECT_EQ(b.mereni.PocetPlnychZaznamu(), a.mereni.PocetPlnychZaznamu());
    EXPECT_EQ(b.nastaveni.vyrovnani.typOdhadu, 6);
    for (int g = 0; g < Tinfo::POCET_SKUPIN; ++g) {
        ASSERT_EQ(b.info.VratPocetSouboru(g), 1);
        const Tsoubor s = b.info.VratSoubory(g)[0];
        // After an open, each group holds the project under ID 1, marked as read and with report
        // 0.
        EXPECT_EQ(s.ID, 1);
        EXPECT_EQ(s.jmeno, "sit.kpj");
        EXPECT_EQ(s.pripona, ".kpj");
        EXPECT_TRUE(s.nacteni);
        EXPECT_EQ(s.hlaseni, 0);
    }
    EXPECT_EQ(b.info.souborProjekt, b.info.VratSoubory(0)[0]);

    // saving again gives the same bytes
    ASSERT_TRUE(b.Ulozit(Cesta("znovu.kpj"), chyba));
    EXPECT_EQ(Obsah(Cesta("znovu.kpj")), bajty);
}

TEST_F(Projekt, EmptyInputMakesEighteenTagLinesAndReadsBack)
{
    Vstup prazdny;
    prazdny.nastaveni.Default();
    TchybaProjektu chyba;
    ASSERT_TRUE(prazdny.Ulozit(Cesta("p.kpj"), chyba));
    std::vector<std::string> radky;
    std::string d;
    ASSERT_TRUE(NacistTextovySoubor(Cesta("p.kpj"), radky, d));
    // Empty sections are written as bare tag pairs, while the settings are written in full: 18 tag
    // lines plus 146 settings lines.
    EXPECT_EQ(radky.size(), 18u + 146u);
    Vstup b;
    ASSERT_TRUE(b.Otevrit(Cesta("p.kpj"), chyba));
    OcekavatStejne(prazdny, b);
}

TEST_F(Projekt, StructureCheckCases)
{
    struct Pripad {
        const char* nazev;
        std::function<void(std::vector<std::string>&)> zmena;
        bool cte;
    };
    // Gives the index of the first line equal to t, or r.size() when there is none.
    auto najit = [](std::vector<std::string>& r, const std::string& t) {
        return std::find(r.begin(), r.end(), t) - r.begin();
    };
    const std::vector<Pripad> pripady = {
        {"blank lines and leading blanks", [&](auto& r) {
             // Each insert shifts "<5>" down, so its index is looked up again before every change.
             r.insert(r.begin() + najit(r, "<5>"), "");
             r.insert(r.begin() + najit(r, "<5>"), "   ");
             // Leading blanks, trailing blanks and blank lines around the tags are accepted, as
             // long as the tag text itself is intact.
             r[najit(r, "<5>")] = "  <5>";
             r[najit(r, "</9>")] = "\t</9>  ";
         }, true},
        {"blank inside the brackets", [&](auto& r) { r[najit(r, "<3>")] = "< 3>"; }, false},
        {"text after the tag", [&](auto& r) { r[najit(r, "</4>")] = "</4> konec"; }, false},
        {"blank before the closing bracket", [&](auto& r) { r[najit(r, "<2>")] = "<2 >"; }, false},
        {"sections 7 and 8 swapped", [&](auto& r) {
             // z7 is the index of "<7>" and k8 the index of "</8>". Section 7 runs up to "<8>",
             // and section 8 runs through "</8>" inclusive.
             const auto z7 = najit(r, "<7>");
             const auto k8 = najit(r, "</8>");
             std::vector<std::string> sekce7(r.begin() + z7, r.begin() + najit(r, "<8>"));
             // The file is rebuilt as head, section 8, section 7, tail. Both sections stay whole,
             // so a refusal shows that the order of sections is checked.
             std::vector<std::string> sekce8(r.begin() + najit(r, "<8>"), r.begin() + k8 + 1);
             std::vector<std::string> nove(r.begin(), r.begin() + z7);
             nove.insert(nove.end(), sekce8.begin(), sekce8.end());
             nove.insert(nove.end(), sekce7.begin(), sekce7.end());
             nove.insert(nove.end(), r.begin() + k8 + 1, r.end());
             r = nove;
         }, false},
        {"tag doubled", [&](auto& r) { r.push_back("</9>"); }, false},
        {"tag missing", [&](auto& r) { r.erase(r.begin() + najit(r, "</6>")); }, false},
        {"closing before opening", [&](auto& r) { std::swap(r[najit(r, "<6>")], r[najit(r, "</6>")]); }, false},
    };
    for (const auto& p : pripady) {
        std::vector<std::string> r = a.Radky();
        p.zmena(r);
        Zapsat(Cesta("s.kpj"), r);
        Vstup b;
        TchybaProjektu chyba;
        // Whether the file opens must match p.cte.
        EXPECT_EQ(b.Otevrit(Cesta("s.kpj"), chyba), p.cte) << p.nazev;
        if (p.cte) {
            OcekavatStejne(a, b);
        } else {
            // A structure failure names section 0, that is no single section, and still leaves the
            // input empty.
            EXPECT_EQ(chyba.sekce, 0) << p.nazev;
            OcekavatPrazdnyVstup(b);
        }
    }
}

TEST_F(Projekt, MalformedSectionLeavesEveryListEmptyAndFactorySettingsNamingTheLine)
{
    // section 6 (supplementary slope distances): the second line has a word for the distance
    std::vector<std::string> r = SNahrazenouSekci(6, {"1001\t1.5\t1002\t1.6\t150.0123", "1001\t1.5\t1003\t1.6\tdaleko"});
    // The second line of section 6 has a word where the distance belongs, while the first line is
    // valid. The whole open must still fail.
    Zapsat(Cesta("m.kpj"), r);
    Vstup b;
    // File-register entries made before the open must survive the failed open, unlike the lists.
    b.info.PridejNactenySoubor(Tinfo::SKUPINA_SOURADNICE_FIXNI, Cesta("fix.txt"), 0, true, 4);
    TchybaProjektu chyba;
    ASSERT_FALSE(b.Otevrit(Cesta("m.kpj"), chyba));
    OcekavatPrazdnyVstup(b);
    EXPECT_EQ(chyba.sekce, 6);
    // The index of "<6>" counts from 0, so adding 1 gives the tag's 1-based line, and 2 more reach
    // the second content line. If "<6>" sits at index 200, the expected line is 203.
    const long radek = std::find(r.begin(), r.end(), "<6>") - r.begin() + 3;  // 1-based, second content line
    EXPECT_EQ(chyba.radek, radek);
    // the file groups keep their entries
    ASSERT_EQ(b.info.VratPocetSouboru(Tinfo::SKUPINA_SOURADNICE_FIXNI), 1);
    EXPECT_EQ(b.info.VratSoubory(Tinfo::SKUPINA_SOURADNICE_FIXNI)[0].jmeno, "fix.txt");
}

TEST_F(Projekt, BadLinesOfEverySectionAreFoundWithTheirFileLine)
{
    struct Pripad {
        int sekce;
        std::vector<std::string> obsah;
        int radekVSekci;  // 0: the section as a whole
    };
    std::vector<std::string> nastaveni = TextyNastaveni(a.nastaveni);
    // One settings line short can only be reported for the section as a whole, so its case uses 0.
    std::vector<std::string> kratke(nastaveni.begin(), nastaveni.end() - 1);
    std::vector<std::string> mimoRozsah = nastaveni;
    mimoRozsah[0] = "9";  // jednotky.uhel
    std::vector<std::string> nelogicka = nastaveni;
    nelogicka[20] = "snad";  // prepinac.zobrazPolohu
    std::vector<std::string> mereni;
    a.mereni.UlozDoStringList(mereni);
    mereni[3] = mereni[3] + "\tx\ty\tz\tw";
    const std::vector<Pripad> pripady = {
        {1, kratke, 0},
        {1, mimoRozsah, 1},
        {1, nelogicka, 21},
        {2, mereni, 4},
        {3, {"A\t1\t2\t3\t-1", "B\t1\t2\t3"}, 2},
        {4, {"A\t1\t2"}, 1},
        {5, {"A\t1.0001", "B"}, 2},
        {7, {"A\tB\t1", "A\tB"}, 2},
        {8, {"A\tB\tx"}, 1},
        {9, {"A"}, 1},
    };
    for (const auto& p : pripady) {
        const std::vector<std::string> r = SNahrazenouSekci(p.sekce, p.obsah);
        Zapsat(Cesta("c.kpj"), r);
        Vstup b;
        TchybaProjektu chyba;
        ASSERT_FALSE(b.Otevrit(Cesta("c.kpj"), chyba)) << p.sekce;
        OcekavatPrazdnyVstup(b);
        EXPECT_EQ(chyba.sekce, p.sekce);
        const int tag = static_cast<int>(std::find(r.begin(), r.end(), "<" + std::to_string(p.sekce) + ">") - r.begin());
        EXPECT_EQ(chyba.radek, tag + 1 + p.radekVSekci) << "section " << p.sekce;
    }
}

TEST_F(Projekt, UnreadableFileFailsLikeABadOne)
{
    Vstup b;
    TchybaProjektu chyba;
    // A file that cannot be read fails like a bad one: there is a reason, and the input is reset
    // to the empty state.
    EXPECT_FALSE(b.Otevrit(Cesta("neni.kpj"), chyba));
    EXPECT_FALSE(chyba.duvod.empty());
    OcekavatPrazdnyVstup(b);
}

TEST_F(Projekt, FailedSaveKeepsThePreviousFileAndClearsOnlyTheProjectEntry)
{
    const std::string cesta = Cesta("sit.kpj");
    TchybaProjektu chyba;
    ASSERT_TRUE(a.Ulozit(cesta, chyba));
    // A snapshot of the earlier file, to prove later that a failed save leaves it byte for byte.
    const std::string puvodni = Obsah(cesta);

    // a point number with a blank would not read back: nothing is written
    Tbod b = a.fixni.bod[0];
    b.cislo = "10 01";
    // The copy of the first fixed point differs only by a blank inside its number.
    a.fixni.PridejBod(b);
    a.info.PridejNactenySoubor(Tinfo::SKUPINA_DOPLNEK_DELKA, Cesta("d.txt"), 0, true, 1);
    // A copy of the register after adding d.txt, so only the project entry may change on failure.
    const Tinfo predtim = a.info;
    EXPECT_FALSE(a.Ulozit(cesta, chyba));
    EXPECT_NE(chyba.duvod, "");
    // Nothing is written at all, so the file saved earlier stays as it was.
    EXPECT_EQ(Obsah(cesta), puvodni);
    // Only the project entry is cleared; every group keeps the entries it had, d.txt included.
    EXPECT_FALSE(a.info.souborProjekt.nacteni);
    for (int g = 0; g < Tinfo::POCET_SKUPIN; ++g) EXPECT_EQ(a.info.VratSoubory(g), predtim.VratSoubory(g));

    // a folder that does not exist
    a.fixni.bod.pop_back();
    EXPECT_FALSE(a.Ulozit(Cesta("chybi/sit.kpj"), chyba));
    // The save does not create missing folders.
    EXPECT_FALSE(fs::exists(Cesta("chybi")));
    EXPECT_FALSE(a.info.souborProjekt.nacteni);
}

TEST_F(Projekt, Utf16AndWindows1250FilesAreRead)
{
    // point numbers with Czech letters written in Windows-1250 (no byte-order mark)
    std::vector<std::string> r = SNahrazenouSekci(3, {"B\xe1ze\t1\t2\t3\t-1"});  // "Báze"
    Zapsat(Cesta("w.kpj"), r);
    Vstup b;
    TchybaProjektu chyba;
    ASSERT_TRUE(b.Otevrit(Cesta("w.kpj"), chyba)) << chyba.duvod;
    ASSERT_EQ(b.fixni.PocetPlnychBodu(), 1);
    // The Windows-1250 bytes come back converted to UTF-8.
    EXPECT_EQ(b.fixni.bod[0].cislo, "B\xc3\xa1ze");

    // the whole project as UTF-16 LE with its byte-order mark
    ASSERT_TRUE(a.Ulozit(Cesta("u8.kpj"), chyba));
    const std::string u8 = Obsah(Cesta("u8.kpj"));
    // Each ASCII byte followed by a zero byte forms one UTF-16 LE code unit. The ASSERT stops the
    // test at any byte of 0x80 or more, where this widening would be wrong.
    std::string u16 = "\xff\xfe";
    for (const unsigned char c : u8) {  // the project text is ASCII here
        ASSERT_LT(c, 0x80);
        u16 += static_cast<char>(c);
        u16 += '\0';
    }
    std::ofstream(Cesta("u16.kpj"), std::ios::binary) << u16;
    Vstup c;
    ASSERT_TRUE(c.Otevrit(Cesta("u16.kpj"), chyba)) << chyba.duvod;
    OcekavatStejne(a, c);
}

// ---- epoch file ---------------------------------------------------------------------------

TEST(Etapa, TenDeterminedPointsGive465CofactorsIn47Lines)
{
    Tsouradnice body;
    for (int i = 0; i < 12; ++i) {
        Tbod b;
        b.JePlny = true;
        b.poradi = i + 1;
        b.cislo = std::to_string(100 + i);
        // The fraction shows the six-decimal rounding: 1000 + 0.12345678 is written as
        // "1000.123457".
        b.X = 1000 + i + 0.12345678L;
        b.Y = 2000 - i;
        b.Z = 300.5;
        b.JeFixni = i >= 10;
        body.PridejBod(b);
    }
    TdataEtapy data;
    data.pocty = {40, 40, 38, 1, 2, 3, 4, 128, 12, 10, 2, 10, 40, 88, 0};
    data.odchylkaJednotkovaAprior = 1;
    data.odchylkaJednotkovaAposterior = 0.875L;
    data.souradnice = &body;
    // With n = 30, the lower triangle of the matrix, diagonal included, holds 30·31/2 = 465
    // values. At ten values to a line that makes 46 full lines and one line of 5, so 47 lines.
    data.n = 30;
    // The diagonal is 2.5, and (i,j) elsewhere is 1/(1+i+j), so (1,0) gives 0.5, the second value
    // checked below.
    data.kofaktor = [](int i, int j) -> real { return i == j ? 2.5L : 1.0L / (1 + i + j); };
    data.dvojice = {"100\t101", "101\t102"};
    std::vector<std::string> r;
    std::string chyba;
    ASSERT_TRUE(RadkyEtapy(data, r, chyba)) << chyba;

    std::array<int, 8> pozice{};
    // Even slots take the opening tag of section k and odd slots its closing tag, for sections 1
    // to 4.
    for (int k = 1, j = 0; k <= 4; ++k) {
        pozice[j++] = static_cast<int>(std::find(r.begin(), r.end(), "<" + std::to_string(k) + ">") - r.begin());
        pozice[j++] = static_cast<int>(std::find(r.begin(), r.end(), "</" + std::to_string(k) + ">") - r.begin());
    }
    EXPECT_EQ(pozice[0], 0);
    EXPECT_EQ(pozice[1] - pozice[0] - 1, 17);
    EXPECT_EQ(r[pozice[0] + 8], "128");
    EXPECT_EQ(r[pozice[0] + 16], "1");
    EXPECT_EQ(r[pozice[0] + 17], "0.875");
    EXPECT_EQ(pozice[3] - pozice[2] - 1, 12);
    // Point 100 is written as X 1000.123457, Y 2000, Z 300.5 with flag 0. Point 111 (i = 11) is
    // written as X 1011.123457, Y 1989 with fixed flag -1.
    EXPECT_EQ(r[pozice[2] + 1], "100\t1000.123457\t2000\t300.5\t0\t-1");
    EXPECT_EQ(r[pozice[2] + 12], "111\t1011.123457\t1989\t300.5\t-1\t-1");
    ASSERT_EQ(pozice[5] - pozice[4] - 1, 47);
    int hodnot = 0;
    for (int i = pozice[4] + 1; i < pozice[5]; ++i) {
        const TtextVektor pole = RozdelitRadek(r[i]);
        // Every cofactor line but the last holds ten values; the last holds five.
        EXPECT_EQ(pole.size(), i + 1 < pozice[5] ? 10u : 5u);
        hodnot += static_cast<int>(pole.size());
    }
    EXPECT_EQ(hodnot, 465);
    // column by column: the first line starts with (0,0), (1,0), ...
    EXPECT_EQ(RozdelitRadek(r[pozice[4] + 1])[0], "2.5");
    EXPECT_EQ(RozdelitRadek(r[pozice[4] + 1])[1], "0.5");
    EXPECT_EQ(std::vector<std::string>(r.begin() + pozice[6] + 1, r.begin() + pozice[7]), data.dvojice);
    EXPECT_EQ(r.back(), "</4>");
}

TEST(Etapa, ValueThatIsNotANumberWritesNothing)
{
    TdataEtapy data;
    data.n = 2;
    // Only (1,1) is not a number. The write must fail with a reason before any file appears.
    data.kofaktor = [](int i, int j) -> real { return i == 1 && j == 1 ? std::numeric_limits<real>::quiet_NaN() : 1; };
    const fs::path cesta = fs::temp_directory_path() / "kartavo_etapa_nan.epc";
    // Removes any leftover first, so the check on existence below proves nothing was written by
    // this call.
    fs::remove(cesta);
    std::string chyba;
    EXPECT_FALSE(UlozitEtapu(cesta.string(), data, chyba));
    EXPECT_FALSE(chyba.empty());
    EXPECT_FALSE(fs::exists(cesta));
}

}  // namespace
