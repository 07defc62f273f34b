// The table machinery without a window: selection rules, list commands on a small raw list,
// the colouring decisions, the column layouts and the searches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazyProjekt.h"
#include "shell/PrikazySeznam.h"
#include "shell/Tabulka.h"
#include "support/SkriptovaneSluzby.h"

namespace {

// One gon in radians (200 gon make π); Z multiplies its gon arguments by it, and the grid turns
// them back into gon for display.
const real gon = PI / 200;

// ---------------------------------------------------------------- selection

std::string Stav(const Tvyber& v)
{
    // One character per row, '#' for a selected row and '.' for the rest, so rows 2 and 5 of ten
    // read "..#..#....".
    std::string s;
    for (bool b : v.hromadny) s += b ? '#' : '.';
    return s;
}

// One user step replayed on a selection. The modifiers matter only to Stisk and Tazeni, and radek
// is ignored for 'e', 's' and 'a'.
struct Akce {
    char druh;   // 'k' click, 't' drag, 'e' Enter, 's' Space, 'a' all
    int radek;
    bool ctrl, shift;
};

// A named scenario: its steps run on a fresh ten-row selection, then the result is compared with
// ocekavano (in Stav's format) and with the anchor row kotva.
struct PripadVyberu {
    const char* nazev;
    std::vector<Akce> akce;
    const char* ocekavano;
    int kotva;
};

TEST(Vyber, MouseAndKeyRules)
{
    // rows 0..7 full, 8 and 9 empty padding rows
    auto plny = [](int r) { return r < 8; };
    // Shift-click from 6 to 9 gives "......##.." because rows 8 and 9 are not full and the mouse
    // never leaves them selected. After select-all, the ctrl-click on 4 both clears row 4 and
    // drops the padding rows. Enter with rows 2 and 4 selected clears everything, while Space
    // keeps row 2.
    const PripadVyberu pripady[] = {
        {"click selects one row", {{'k', 2, false, false}}, "..#.......", 2},
        {"click on the only selected row deselects it", {{'k', 2, false, false}, {'k', 2, false, false}}, "..........", 2},
        {"click on another row moves the selection", {{'k', 2, false, false}, {'k', 5, false, false}}, ".....#....", 5},
        {"ctrl-click toggles one row and keeps the others",
         {{'k', 2, false, false}, {'k', 5, true, false}, {'k', 2, true, false}}, ".....#....", 2},
        {"shift-click selects from the anchor", {{'k', 3, false, false}, {'k', 7, false, true}}, "...#####..", 7},
        {"shift-click upwards", {{'k', 6, false, false}, {'k', 1, false, true}}, ".######...", 1},
        {"plain drag moves a single row", {{'k', 1, false, false}, {'t', 2, false, false}, {'t', 3, false, false}},
         "...#......", 3},
        {"drag with ctrl paints the drag state",
         {{'k', 1, false, false}, {'t', 2, true, false}, {'t', 3, true, false}}, ".###......", 3},
        {"empty rows are cleared by the mouse", {{'k', 6, false, false}, {'k', 9, false, true}}, "......##..", 9},
        {"select all takes padding rows, the next click clears them",
         {{'a', 0, false, false}, {'k', 4, true, false}}, "####.###..", 4},
        {"enter toggles the current row alone", {{'k', 2, false, false}, {'k', 4, true, false}, {'e', 0, false, false}},
         "..........", 4},
        {"space toggles the current row", {{'k', 2, false, false}, {'k', 4, true, false}, {'s', 0, false, false}},
         "..#.......", 4},
    };
    // Each case builds its own selection, so no state leaks from one case into the next.
    for (const auto& p : pripady) {
        Tvyber v;
        v.Velikost(10);
        for (const Akce& a : p.akce) {
            switch (a.druh) {
            case 'k': v.Stisk(a.radek, a.ctrl, a.shift, plny); break;
            case 't': v.Tazeni(a.radek, a.ctrl, a.shift, plny); break;
            case 'e': v.Enter(); break;
            case 's': v.Mezernik(); break;
            case 'a': v.VyberVse(); break;
            }
        }
        // The case name goes with the failure message, so a failing rule is named in the output.
        EXPECT_EQ(Stav(v), p.ocekavano) << p.nazev;
        EXPECT_EQ(v.kotva, p.kotva) << p.nazev;
    }
}

TEST(Vyber, GoingToARowCentresItAndKeepsTheLastScreenFull)
{
    // The arguments are row 50, 1000 rows and 20 visible rows: 50 − 20/2 = 40 puts the row
    // mid-screen.
    EXPECT_EQ(HorniRadekPro(50, 1000, 20), 40);
    // Near the top the result is clamped to 0 rather than going negative.
    EXPECT_EQ(HorniRadekPro(3, 1000, 20), 0);
    // 995 − 10 would leave rows past the end, so the top row is held at 1000 − 20 = 980.
    EXPECT_EQ(HorniRadekPro(995, 1000, 20), 980);
    // A list shorter than the screen always starts at row 0.
    EXPECT_EQ(HorniRadekPro(5, 10, 20), 0);
}

// ---------------------------------------------------------------- a small raw list

Tzaznam Z(int poradi, const char* stn, real vStn, const char* cil, real smerGon, real zenitGon, real delka)
{
    Tzaznam z;
    z.poradi = poradi;
    z.cislo_stn = stn;
    z.vyska_stn = vStn;
    z.cislo_cil = cil;
    z.vyska_cil = 1.6L;
    // Angles are stored in radians, so Z converts its gon inputs here.
    z.smer = smerGon * gon;
    z.zenit = zenitGon * gon;
    z.delka = delka;
    // Zeniths up to 200 gon mark the record as poloha true, which the colouring case shows with
    // glyph I.
    z.poloha = zenitGon <= 200;
    // Starting as checked lets the delete case observe the flag being cleared on the setup that
    // was touched.
    z.jeZkontrolovano = true;
    return z;
}

struct Seznam : ::testing::Test {
    Tnastaveni n;
    Tjazyk j;
    Tmereni m;
    Tvyber v;
    void SetUp() override
    {
        n.Default();
        // With angles in gon, the copied and edited angle text matches the gon numbers passed to
        // Z.
        n.jednotky.uhel = 1;   // gon
        j.Default(n);
        // setup 1 at A: B, C, D; setup 2 at E: F, G
        m.zaznam = {Z(1, "A", 1.5L, "B", 10, 99, 100), Z(1, "A", 1.5L, "C", 20, 98, 0), Z(1, "A", 1.5L, "D", 30, 97, 50),
                    Z(2, "E", 1.4L, "F", 40, 101, 70), Z(2, "E", 1.4L, "G", 50, 102, 80)};
        // The selection must have as many rows as the list; the list commands rely on the two
        // sizes agreeing.
        v.Velikost(m.Pocet());
    }
    std::string Cile() const
    {
        // Serial, station and target per record, so the fixture reads "1AB 1AC 1AD 2EF 2EG ".
        std::string s;
        for (const auto& z : m.zaznam) s += std::to_string(z.poradi) + z.cislo_stn + z.cislo_cil + " ";
        return s;
    }
    void Vybrat(std::initializer_list<int> r)
    {
        // The list commands change the record count, so the selection is resized before it is
        // cleared and set.
        v.Velikost(m.Pocet());
        v.VyberZrusit();
        for (int i : r) v.hromadny[static_cast<size_t>(i)] = true;
    }
};

TEST_F(Seznam, DeleteRecordsAndAWholeSetup)
{
    Vybrat({1});
    ASSERT_TRUE(SmazatVybraneZaznamy(m, v));
    EXPECT_EQ(Cile(), "1AB 1AD 2EF 2EG ");
    EXPECT_FALSE(m.zaznam[0].jeZkontrolovano);   // its setup is checked again
    EXPECT_TRUE(m.zaznam[2].jeZkontrolovano);    // the other setup is not touched
    // The current row stays at index 1, which now holds A-D.
    EXPECT_EQ(v.aktualni, 1);
    EXPECT_FALSE(v.JeVybrano());
    // Rows 2 and 3 are E-F and E-G after the first delete, so this removes the whole of setup 2.
    Vybrat({2, 3});
    ASSERT_TRUE(SmazatVybraneZaznamy(m, v));
    m.SeradPoradi();
    EXPECT_EQ(Cile(), "1AB 1AD ");
    v.VyberZrusit();
    // With nothing selected the command reports that it did nothing.
    EXPECT_FALSE(SmazatVybraneZaznamy(m, v));
}

TEST_F(Seznam, MoveStaysWithinTheStation)
{
    Vybrat({2});
    // A-D moves up past A-C inside setup 1, and the selection follows it to row 1.
    ASSERT_TRUE(PosunoutVybranyZaznam(m, v, true));
    EXPECT_EQ(Cile(), "1AB 1AD 1AC 2EF 2EG ");
    EXPECT_EQ(v.aktualni, 1);
    EXPECT_EQ(Stav(v), ".#...");
    Vybrat({3});   // the first record of setup 2 cannot go up into setup 1
    PosunoutVybranyZaznam(m, v, true);
    EXPECT_EQ(Cile(), "1AB 1AD 1AC 2EF 2EG ");
    Vybrat({0, 1});
    // Two selected rows cannot be moved; only a single selected record moves.
    EXPECT_FALSE(PosunoutVybranyZaznam(m, v, false));
}

TEST_F(Seznam, RelocateToANewSetupTakesTheFirstMovedStation)
{
    Vybrat({1, 4});
    // Setup 3 is one past the last. Both moved rows take station A and height 1.5 from the first
    // moved record (A-C), and they go to the end.
    ASSERT_TRUE(PresunoutVybraneZaznamy(m, v, 3));
    EXPECT_EQ(Cile(), "1AB 1AD 2EF 3AC 3AG ");
    EXPECT_EQ(m.zaznam[4].cislo_stn, "A");
    EXPECT_EQ(m.zaznam[4].vyska_stn, 1.5L);
    // The current row points at the first relocated record.
    EXPECT_EQ(v.aktualni, 3);
}

TEST_F(Seznam, RelocateToAnExistingSetupTakesItsStation)
{
    Vybrat({3});
    // E-F joins setup 1 after its existing records and takes A's height 1.5 in place of 1.4.
    ASSERT_TRUE(PresunoutVybraneZaznamy(m, v, 1));
    EXPECT_EQ(Cile(), "1AB 1AC 1AD 1AF 2EG ");
    EXPECT_EQ(m.zaznam[3].vyska_stn, 1.5L);
    EXPECT_FALSE(PresunoutVybraneZaznamy(m, v, 1));   // nothing selected
    Vybrat({0});
    EXPECT_FALSE(PresunoutVybraneZaznamy(m, v, 9));   // beyond last + 1
}

TEST_F(Seznam, CopyWritesDisplayUnitsAndAMissingDistanceAsZero)
{
    Tmereni schranka;
    Vybrat({0, 1});
    // The coordinates flag is set beforehand to show that copying raw records clears it.
    n.schranka.souradnice_existuje = true;
    const std::string t = KopirovatVybraneZaznamy(m, v, schranka, n, j);
    EXPECT_EQ(schranka.Pocet(), 2);
    EXPECT_TRUE(n.schranka.suroveMereni_existuje);
    EXPECT_FALSE(n.schranka.souradnice_existuje);
    // The first line holds the captions (checked below), so only the data rows are compared.
    const std::string radky = t.substr(t.find("\r\n") + 2);
    // Lengths are written with four decimals and gon angles with five, but the zero distance of
    // A-C is written as a bare "0".
    EXPECT_EQ(radky, "1\tA\t1.5000\tB\t1.6000\t10.00000\t99.00000\t100.0000\r\n"
                     "1\tA\t1.5000\tC\t1.6000\t20.00000\t98.00000\t0\r\n");
    EXPECT_EQ(t.substr(0, t.find('\t')), j.popis.poradi);
}

TEST_F(Seznam, PasteWithoutSelectionAppendsAfterTheLastStation)
{
    // a list ending in serial 5; clipboard serials 2 and 3 become 7 and 8, renumbered 6 and 7
    for (auto& z : m.zaznam) z.poradi = z.poradi == 1 ? 4 : 5;
    Tmereni schranka;
    schranka.zaznam = {Z(2, "X", 1.2L, "Y", 1, 99, 10), Z(3, "Y", 1.3L, "X", 2, 99, 10)};
    // The trailing empty record is removed before pasting, so 5 + 2 gives 7 records.
    m.PridejPrazdnyZaznam();
    v.Velikost(m.Pocet());
    ASSERT_TRUE(VlozitZaznamy(m, v, schranka));
    EXPECT_EQ(m.Pocet(), 7);   // the trailing empty record went first
    EXPECT_EQ(m.zaznam[5].poradi, 7);
    EXPECT_EQ(m.zaznam[6].poradi, 8);
    EXPECT_FALSE(m.zaznam[6].jeZkontrolovano);
    m.SeradPoradi();
    EXPECT_EQ(m.zaznam[5].poradi, 3);   // 4, 5, 7, 8 renumbered 1, 2, 3, 4
    // The current row ends on the last pasted record.
    EXPECT_EQ(v.aktualni, 6);
}

TEST_F(Seznam, PasteOfRowsFromAnotherStationJoinsTheSelectedOne)
{
    Tmereni schranka;
    // E-F and E-G are copied, then pasted with A-C selected.
    Vybrat({3, 4});
    KopirovatVybraneZaznamy(m, v, schranka, n, j);
    Vybrat({1});
    ASSERT_TRUE(VlozitZaznamy(m, v, schranka));
    EXPECT_EQ(Cile(), "1AB 1AF 1AG 1AC 1AD 2EF 2EG ");
    // Pasted rows take the selected row's station and its height 1.5, and they go in front of it.
    EXPECT_EQ(m.zaznam[1].vyska_stn, 1.5L);
    Vybrat({0, 1});
    EXPECT_FALSE(VlozitZaznamy(m, v, schranka));   // two selected rows: nothing
    EXPECT_EQ(m.Pocet(), 7);
}

TEST_F(Seznam, CutAndPasteBackRestoresTheList)
{
    const std::string pred = Cile();
    Tmereni schranka;
    Vybrat({1});
    // Cutting A-C leaves the raw-measurement clipboard flag set.
    ASSERT_TRUE(VyjmoutVybraneZaznamy(m, v, schranka, n));
    EXPECT_EQ(Cile(), "1AB 1AD 2EF 2EG ");
    EXPECT_TRUE(n.schranka.suroveMereni_existuje);
    // After the cut, row 1 is A-D, so pasting in front of it puts A-C back where it was.
    Vybrat({1});
    ASSERT_TRUE(VlozitZaznamy(m, v, schranka));
    EXPECT_EQ(Cile(), pred);
}

TEST_F(Seznam, ClipboardTextReadsBackAndABadRowIsNamed)
{
    Tmereni schranka, zpet;
    // All full rows are selected, so the copied text holds the whole list.
    VybratVsePlne(SeznamSurovychMereni(m), v);
    const std::string t = KopirovatVybraneZaznamy(m, v, schranka, n, j);
    int radek = -1;
    // radek receives the line number of a refused row; here every row reads.
    ASSERT_TRUE(TextNaZaznamy(t, n, zpet, radek));
    ASSERT_EQ(zpet.Pocet(), m.Pocet());
    for (int i = 0; i < m.Pocet(); ++i) {
        EXPECT_EQ(zpet.zaznam[i].cislo_cil, m.zaznam[i].cislo_cil);
        // The tolerance covers the five decimals that the text keeps for gon angles.
        EXPECT_NEAR(static_cast<double>(zpet.zaznam[i].smer), static_cast<double>(m.zaznam[i].smer), 1e-9);
        EXPECT_EQ(zpet.zaznam[i].poloha, m.zaznam[i].poloha);
    }
    // a spreadsheet row with comma decimals reads; a row with a word for a number is refused
    ASSERT_TRUE(TextNaZaznamy("1\tA\t1,5\tB\t1,6\t10\t99\t100\r\n", n, zpet, radek));
    EXPECT_EQ(zpet.zaznam[0].vyska_stn, 1.5L);
    EXPECT_FALSE(TextNaZaznamy("1 A 1.5 B 1.6 10 99 100\n\n2 A 1.5 C x 10 99 100\n", n, zpet, radek));
    EXPECT_EQ(radek, 3);
    // A refused text leaves the target list empty rather than partly filled.
    EXPECT_EQ(zpet.Pocet(), 0);
}

TEST_F(Seznam, SimilaritySelectionsAddRows)
{
    m.zaznam.push_back(Z(3, "B", 1.5L, "A", 0, 100, 100));   // the line A-B backwards
    m.zaznam.push_back(Z(4, "A", 1.5L, "B", 0, 100, 100));   // A-B again in another setup
    // Starting from row 0 (A-B). Station A anywhere selects rows 0-2 and 6, and only in its own
    // setup rows 0-2. Target B selects rows 0 and 6. The station-and-target pair selects rows 0
    // and 6, and with the reverse direction also row 5 (B-A).
    const std::pair<const char*, const char*> pripady[] = {
        {"OznacStanovisko1", "###...#"},         {"OznacStanoviskoStanovisko1", "###...."},
        {"OznacCil1", "#.....#"},                {"OznacCilStanovisko1", "#......"},
        {"OznacStanoviskoCil1", "#.....#"},      {"OznacStanoviskoCilAZpet1", "#....##"},
    };
    for (const auto& [polozka, ocekavano] : pripady) {
        Vybrat({0});
        ASSERT_TRUE(OznacitPodobne(m, v, polozka));
        EXPECT_EQ(Stav(v), ocekavano) << polozka;
    }
    // An unknown item name changes nothing and returns false.
    EXPECT_FALSE(OznacitPodobne(m, v, "Nic1"));
}

TEST_F(Seznam, EditorFacesFollowTheZenithAndEditsReachTheSetup)
{
    // ro receives, for each of the eight editor fields, whether the field is read-only.
    std::array<bool, 8> ro{};
    // Mode 1 proposes the next serial, 3, after the last one (2) and locks the field.
    TradkyEditoru r = NaplnitEditorSurovych(m, v, 1, n, ro);
    EXPECT_EQ(r[0], "3");
    EXPECT_TRUE(ro[0]);
    r = {"3", "H", "1.2", "K", "1.3", "10", "99", "0"};
    ASSERT_TRUE(ZapsatEditorSurovych(m, v, 1, r, n));
    EXPECT_TRUE(m.zaznam.back().poloha);
    r[6] = "301";
    // The serial comes from the list, not from the field: the second write still says "3" but gets
    // serial 4, appended at the end.
    ASSERT_TRUE(ZapsatEditorSurovych(m, v, 1, r, n));
    EXPECT_FALSE(m.zaznam.back().poloha);
    EXPECT_EQ(m.zaznam.back().poradi, 4);

    // an edit of the instrument height of one record changes its whole setup
    Vybrat({1});
    r = NaplnitEditorSurovych(m, v, 3, n, ro);
    EXPECT_EQ(r[1], "A");
    EXPECT_EQ(r[3], "C");
    // Empty fields leave their values alone, so only the instrument height changes.
    r = {"", "", "1.7", "", "", "", "", ""};
    ASSERT_TRUE(ZapsatEditorSurovych(m, v, 3, r, n));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.zaznam[i].vyska_stn, 1.7L);
    EXPECT_EQ(m.zaznam[3].vyska_stn, 1.4L);
    EXPECT_EQ(m.zaznam[1].cislo_cil, "C");

    // a new record in the station goes in front of the selected row with its station
    Vybrat({4});
    r = {"", "", "", "Q", "1", "5", "100", "12"};
    // Mode 2 needs the serial, station and height, which the editor fills from the selected row.
    EXPECT_FALSE(ZapsatEditorSurovych(m, v, 2, r, n));   // serial, station and height missing
    r = NaplnitEditorSurovych(m, v, 2, n, ro);
    EXPECT_TRUE(ro[1] && ro[2]);
    // The comma operator chains the five assignments into one statement.
    r[3] = "Q", r[4] = "1", r[5] = "5", r[6] = "100", r[7] = "12";
    ASSERT_TRUE(ZapsatEditorSurovych(m, v, 2, r, n));
    // The new record lands at index 4, before E-G, with station E.
    EXPECT_EQ(m.zaznam[4].cislo_cil, "Q");
    EXPECT_EQ(m.zaznam[4].cislo_stn, "E");
    EXPECT_EQ(m.zaznam[5].cislo_cil, "G");
}

// ---------------------------------------------------------------- colouring

TEST_F(Seznam, EveryFlagColoursItsCell)
{
    n.prepinac.zobrazSkupinu = true;
    n.prepinac.kontrolaHodnot = n.prepinac.kontrolaRozdilPoloh = n.prepinac.kontrolaRozdilSkupin = true;
    n.prepinac.zobrazPolohu = true;
    // All records sit in set 1, so none is flagged for lying outside every set.
    for (auto& z : m.zaznam) z.skupina = 1;
    // One flag index, the column where it must show, a pointer to the Tbunka field it sets, and
    // the expected colour.
    struct Pripad {
        int flag, sloupec;
        int Tbunka::*pole;
        int hodnota;
    };
    const Pripad pripady[] = {
        {0, 3, &Tbunka::barvaTextu, barvaCervena},   {1, 2, &Tbunka::barvaTextu, barvaCervena},
        {2, 4, &Tbunka::barvaTextu, barvaCervena},   {3, 5, &Tbunka::barvaTextu, barvaCervena},
        {4, 6, &Tbunka::barvaTextu, barvaCervena},   {5, 7, &Tbunka::barvaTextu, barvaCervena},
        {6, 4, &Tbunka::klin, barvaCervena},         {7, 5, &Tbunka::klin, barvaOranzova},
        {8, 6, &Tbunka::klin, barvaOranzova},        {9, 7, &Tbunka::klin, barvaOranzova},
        {10, 4, &Tbunka::znackaSkupiny, barvaFialova}, {11, 5, &Tbunka::znackaSkupiny, barvaFialova},
        {12, 6, &Tbunka::znackaSkupiny, barvaFialova}, {13, 7, &Tbunka::znackaSkupiny, barvaFialova},
        {14, 7, &Tbunka::klin, barvaCervena},
    };
    // The list is built once, and bunka reads the current records on each call, so the later
    // changes to m show without rebuilding it.
    const TdruhSeznamu d = SeznamSurovychMereni(m);
    for (const auto& p : pripady) {
        // Only one flag is on at a time, so each mark is checked alone.
        m.zaznam[0].kontrola.fill(false);
        EXPECT_NE(d.bunka(0, p.sloupec, n).*p.pole, p.hodnota) << "flag " << p.flag << " without the flag";
        m.zaznam[0].kontrola[static_cast<size_t>(p.flag)] = true;
        EXPECT_EQ(d.bunka(0, p.sloupec, n).*p.pole, p.hodnota) << "flag " << p.flag;
        EXPECT_TRUE(d.chybny(0));
        // The mark must appear in its own column only.
        for (int c = 0; c < 8; ++c)
            if (c != p.sloupec) EXPECT_NE(d.bunka(0, c, n).*p.pole, p.hodnota) << "flag " << p.flag << " column " << c;
    }
    m.zaznam[0].kontrola.fill(false);
    // a switch that is off hides its marks
    m.zaznam[0].kontrola[3] = true;
    // With value checks off, flag 3 no longer turns column 5 red.
    n.prepinac.kontrolaHodnot = false;
    EXPECT_EQ(d.bunka(0, 5, n).barvaTextu, barvaCerna);
    // sets shade by parity, the station shows only on the first row of a setup, faces get glyphs
    m.zaznam[1].skupina = 2;
    // Set 1 shades light blue and set 2 light green.
    EXPECT_EQ(d.bunka(0, 5, n).pozadi, barvaSvetleModra);
    EXPECT_EQ(d.bunka(1, 5, n).pozadi, barvaSvetleZelena);
    // Row 1 repeats station A, so its text is white and hidden.
    EXPECT_EQ(d.bunka(1, 1, n).barvaTextu, barvaBila);
    EXPECT_EQ(d.bunka(0, 1, n).barvaTextu, barvaCerna);
    m.zaznam[3].poloha = false;
    EXPECT_EQ(d.bunka(0, 3, n).glyf, Tglyf::I);
    EXPECT_EQ(d.bunka(3, 3, n).glyf, Tglyf::II);
    EXPECT_EQ(d.bunka(2, 5, n).caraPod, barvaModra);   // end of setup 1
    EXPECT_EQ(d.bunka(0, 5, n).caraPod, barvaSeda);    // set 1 is followed by set 2
    // a record outside every set is grey and counts as flagged
    m.zaznam[4].skupina = 0;
    EXPECT_EQ(d.bunka(4, 6, n).barvaTextu, barvaSvetleSeda);
    EXPECT_TRUE(d.chybny(4));
    // selection: pink, black, normal weight; the wedge stays
    m.zaznam[0].kontrola[7] = true;
    n.prepinac.kontrolaHodnot = true;
    Vybrat({0});
    // VzhledBunky lays the selection look over the cell's own look.
    const Tbunka b = VzhledBunky(d, v, 0, 5, n);
    EXPECT_EQ(b.pozadi, barvaRuzova);
    EXPECT_EQ(b.barvaTextu, barvaCerna);
    EXPECT_EQ(b.klin, barvaOranzova);
}

TEST(Barvy, PointFlagsAndTheFixedGlyph)
{
    Tsouradnice s;
    Tbod b;
    b.JePlny = true;
    b.cislo = "1";
    b.JeFixni = true;
    s.PridejBod(b);
    Tnastaveni n;
    n.Default();
    const TdruhSeznamu d = SeznamBodu(s, 4, 1);
    EXPECT_FALSE(d.chybny(0));   // a fixed-point list: no check flag
    // Flag 0 colours the text red, flag 1 adds an orange wedge, and flag 2 turns the wedge red
    // over flag 1.
    s.bod[0].kontrola[0] = true;
    EXPECT_EQ(d.bunka(0, 0, n).barvaTextu, barvaCervena);
    s.bod[0].kontrola[1] = true;
    EXPECT_EQ(d.bunka(0, 0, n).klin, barvaOranzova);
    s.bod[0].kontrola[2] = true;
    EXPECT_EQ(d.bunka(0, 0, n).klin, barvaCervena);
    EXPECT_EQ(d.bunka(0, 1, n).glyf, Tglyf::F);
    EXPECT_EQ(SeznamBodu(s, 4, 0).bunka(0, 1, n).glyf, Tglyf::zadny);
    EXPECT_TRUE(d.chybny(0));
    // the approximate coordinates flag a point with an undetermined coordinate (sigma 0)
    s.bod[0].kontrola.fill(false);
    // With all three deviations non-zero the point is not flagged; one zero is enough to flag it.
    s.bod[0].sig_X = s.bod[0].sig_Y = s.bod[0].sig_Z = 0.01L;
    EXPECT_FALSE(SeznamBodu(s, 1).chybny(0));
    s.bod[0].sig_Z = 0;
    EXPECT_TRUE(SeznamBodu(s, 1).chybny(0));
}

// ---------------------------------------------------------------- layouts

TEST(Rozlozeni, RawColumnsInBothLanguagesAndUnits)
{
    Tmereni m;
    m.zaznam = {Z(1, "A", 1.5L, "B", 100, 99, 0)};
    Tnastaveni n;
    n.Default();
    n.jednotky.uhel = 1;
    Tjazyk j;
    j.Default(n);
    const TdruhSeznamu d = SeznamSurovychMereni(m);
    ASSERT_EQ(d.sloupce.size(), 8u);
    // Column widths in pixels, serial first.
    const int sirky[8] = {50, 100, 80, 100, 80, 130, 130, 130};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(d.sloupce[c].sirka, sirky[c]);
    EXPECT_EQ(PopisekSloupce(d.sloupce[5], j), "Vodorovný směr [gon]");
    EXPECT_EQ(d.sloupce[5].text(0, n), "100.00000");
    // A zero distance shows as "0", the same as on the clipboard.
    EXPECT_EQ(d.sloupce[7].text(0, n), "0");
    n.typJazyk = 1;
    n.jednotky.uhel = 2;
    n.jednotky.delka = 1;
    j.Default(n);
    EXPECT_EQ(PopisekSloupce(d.sloupce[5], j), "Horizontal direction [deg]");
    EXPECT_EQ(PopisekSloupce(d.sloupce[2], j), "Height of standpoint [ft]");
    // 100 gon equals 90 degrees.
    EXPECT_EQ(d.sloupce[5].text(0, n), "90.00000");
    // 1.5 m / 0.3048 ≈ 4.9213 ft, with four length decimals.
    EXPECT_EQ(d.sloupce[2].text(0, n), CisloNaTextDesetinna(4, 1.5L / 0.3048L));
}

TEST(Rozlozeni, PointColumnsFollowTheCoordinateOrder)
{
    Tsouradnice s;
    Tbod b;
    b.JePlny = true;
    b.cislo = "7";
    b.X = 100;
    b.Y = 200;
    b.Z = 300;
    b.sig_X = 0.001L;
    // A negative deviation is shown as "- " (checked at the end).
    b.sig_Y = -1;
    s.PridejBod(b);
    Tnastaveni n;
    n.Default();
    Tjazyk j;
    j.Default(n);
    const TdruhSeznamu d = SeznamBodu(s, 1);
    EXPECT_EQ(d.sloupce[1].text(0, n), "100.0000");
    EXPECT_EQ(PopisekSloupce(d.sloupce[1], j), "X [m]");
    n.jednotky.poradiSouradnice = 1;
    // The coordinate order swaps the values in columns 1 and 2, while d's captions stay as they
    // were.
    EXPECT_EQ(d.sloupce[1].text(0, n), "200.0000");
    EXPECT_EQ(d.sloupce[2].text(0, n), "100.0000");
    // with the settings attached, Y heads the column of Y values, in the grid and the find fields
    TdruhSeznamu e = SeznamBodu(s, 1);
    // OsyPodlePoradi renames the columns and the find fields to follow the order.
    OsyPodlePoradi(e, n);
    EXPECT_EQ(PopisekSloupce(e.sloupce[1], j), "Y [m]");
    EXPECT_EQ(PopisekSloupce(e.sloupce[2], j), "X [m]");
    EXPECT_EQ(e.hledani[1].popisek(j), "Y");
    EXPECT_EQ(d.sloupce[0].sirka, 99);
    EXPECT_EQ(SeznamBodu(s, 1, 1).sloupce[0].sirka, 129);
    // deviations in millimetres, not given as "- "
    const TdruhSeznamu o = SeznamBodu(s, 12);
    n.jednotky.poradiSouradnice = 0;
    // 0.001 m is shown as 1.00 mm.
    EXPECT_EQ(o.sloupce[1].text(0, n), "1.00");
    EXPECT_EQ(o.sloupce[2].text(0, n), "- ");
}

TEST(Hledani, TextContainsIgnoresCaseAndNumbersCompareAsShown)
{
    Tmereni m;
    m.zaznam = {Z(1, "XAB1", 1.4996L, "T", 1, 99, 10), Z(1, "XAB1", 1.4996L, "ab", 1, 99, 10),
                Z(2, "A-B", 1.5L, "T", 1, 99, 10)};
    Tnastaveni n;
    n.Default();
    n.jednotky.uhel = 1;
    const TdruhSeznamu d = SeznamSurovychMereni(m);
    Tvyber v;
    v.Velikost(3);
    Tkriteria k(d.hledani.size());
    // Rows 0 and 1 have station "XAB1", which contains "ab" when case is ignored; "A-B" does not.
    k[1] = {true, 1, "ab"};   // station contains "ab"
    VyberDleAtributu(d, v, k, n);
    EXPECT_EQ(Stav(v), "##.");
    k[1] = {};
    k[5] = {true, 1, "AB"};   // target contains "AB"
    VyberDleAtributu(d, v, k, n);
    EXPECT_EQ(Stav(v), ".#.");
    // a height of 1.5 matches 1.4996 m while the grid shows three decimals, not with four
    k[5] = {};
    k[2] = {true, 0, "1.5"};
    n.presnost.delka.hodnota = 3;
    VyberDleAtributu(d, v, k, n);
    // At three decimals 1.4996 is shown as 1.500, so it matches 1.5; at four decimals only row 2's
    // 1.5 matches.
    EXPECT_EQ(Stav(v), "###");
    n.presnost.delka.hodnota = 4;
    VyberDleAtributu(d, v, k, n);
    EXPECT_EQ(Stav(v), "..#");
    // face and operators
    k[2] = {};
    k[3] = {true, 0, "II"};
    VyberDleAtributu(d, v, k, n);
    // Every zenith here is 99 gon, so no row is face II.
    EXPECT_EQ(Stav(v), "...");
    k[3] = {};
    k[0] = {true, 3, "2"};   // serial >= 2
    VyberDleAtributu(d, v, k, n);
    EXPECT_EQ(Stav(v), "..#");
}

TEST(Hledani, FindDoesNotWrapButTheFlaggedRowSearchDoes)
{
    Tmereni m;
    m.zaznam = {Z(1, "A", 1, "B", 1, 99, 10), Z(1, "A", 1, "C", 1, 99, 10), Z(1, "A", 1, "B", 1, 99, 10),
                Z(1, "A", 1, "D", 1, 99, 10)};
    // Every record is in a set, so only the kontrola flag set below counts as an error.
    for (auto& z : m.zaznam) z.skupina = 1;
    Tnastaveni n;
    n.Default();
    const TdruhSeznamu d = SeznamSurovychMereni(m);
    Tvyber v;
    v.Velikost(4);
    Tkriteria k(d.hledani.size());
    EXPECT_EQ(HledatDalsi(d, v, k, n, true), -1);   // no criteria
    k[5] = {true, 0, "B"};
    v.aktualni = 0;
    EXPECT_EQ(HledatDalsi(d, v, k, n, true), 2);
    v.aktualni = 2;
    // Nothing matches after row 2, and HledatDalsi does not wrap round.
    EXPECT_EQ(HledatDalsi(d, v, k, n, true), -1);
    EXPECT_EQ(HledatDalsi(d, v, k, n, false), 0);
    EXPECT_EQ(HledatSDokolem(d, v, k, n), 0);
    // the only flagged row above the current one is found by wrapping round
    m.zaznam[1].kontrola[4] = true;
    v.aktualni = 3;
    EXPECT_EQ(HledatChybu(d, v), 1);
    v.aktualni = 1;
    // Searching from the flagged row itself wraps all the way back to it.
    EXPECT_EQ(HledatChybu(d, v), 1);
    m.zaznam[1].kontrola[4] = false;
    EXPECT_EQ(HledatChybu(d, v), -1);
}

// ---------------------------------------------------------------- a failed open changes nothing

TEST(OtevreniProjektu, ADamagedProjectLeavesEverythingAsItWas)
{
    namespace fs = std::filesystem;
    TskriptovaneSluzby sluzby;
    // A core running on scripted services, without a window.
    Tjadro jadro(sluzby);
    jadro.Start();
    const fs::path slozka = fs::temp_directory_path() / "kartavo_tabulka_poskozeny";
    fs::create_directories(slozka);
    const std::string dobry = (slozka / "dobry.kpj").string(), spatny = (slozka / "spatny.kpj").string();
    // a good project in English with two stations
    jadro.mereniSurova->zaznam = {Z(1, "A", 1.5L, "B", 10, 99, 100), Z(1, "A", 1.5L, "B", 210, 301, 100),
                                  Z(2, "B", 1.4L, "A", 40, 101, 100), Z(2, "B", 1.4L, "A", 240, 299, 100)};
    jadro.nastaveni->typJazyk = 1;
    TchybaProjektu chyba;
    // The good project is saved with English (1) as its language.
    ASSERT_TRUE(UlozitProjektJadra(jadro, dobry, chyba));
    // the same project cut short in its middle
    {
        std::ifstream in(dobry, std::ios::binary);
        std::string obsah((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(spatny, std::ios::binary);
        out << obsah.substr(0, obsah.size() / 2);
    }
    jadro.nastaveni->typJazyk = 0;
    // The language and records are reset, so the good load must bring back both.
    jadro.mereniSurova->Clear();
    ASSERT_TRUE(NacistProjekt(jadro, dobry, chyba));
    ASSERT_EQ(jadro.nastaveni->typJazyk, 1);
    ASSERT_EQ(jadro.jazyk->TypJazyk(), 1);
    const std::string titulek = jadro.Titulek();
    const Tnastaveni nastaveni = *jadro.nastaveni;
    const int zaznamu = jadro.mereniSurova->Pocet();
    // This flag is set after loading, to show that a failed open does not reset it.
    jadro.info->jeAnalyzaSurovaMereni = true;

    EXPECT_FALSE(NacistProjekt(jadro, spatny, chyba));
    EXPECT_EQ(jadro.Titulek(), titulek);
    EXPECT_TRUE(*jadro.nastaveni == nastaveni);
    EXPECT_EQ(jadro.jazyk->TypJazyk(), 1);
    EXPECT_EQ(jadro.mereniSurova->Pocet(), zaznamu);
    EXPECT_TRUE(jadro.info->jeAnalyzaSurovaMereni);
    // The error records the line where reading failed, and its message text names that line.
    EXPECT_GT(chyba.radek, 0);
    EXPECT_NE(TextChybyProjektu(jadro, spatny, chyba).find(std::to_string(chyba.radek)), std::string::npos);
    // The temporary folder is removed with both project files.
    fs::remove_all(slozka);
}

} // namespace
