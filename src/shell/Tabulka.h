#pragma once
// The table machinery without a window: the row selection of a table (`Tvyber`), the
// description of a list kind (its columns, colouring rule, searchable fields, commands and
// files), the colour table, the drawing decision of a cell, and the commands that only read
// a list through its description (text copy, find, select by attributes, next flagged row).
//
// How a new list kind is described
// --------------------------------
// A list kind is a `TdruhSeznamu` value built by a factory function over the list it shows
// (see SeznamSurovychMereni, SeznamOdvozenychMereni, SeznamBodu, SeznamMeritek):
//   1. `pocet` and `plny` tell the row count and which rows hold a full record;
//   2. `sloupce`: one `TsloupecTabulky` per column - a caption function over the language texts,
//      the unit kind (the caption gets the unit of the settings in brackets and the cell is
//      formatted in that unit and precision), the width in pixels, the alignment and the
//      cell function `text(row, settings)`; give `cislo` where a column can be searched as a
//      number (the value as the grid shows it, rounded to the shown decimals);
//      a column may carry a group caption (`skupina`): the grid's header then becomes the panel
//      of group captions over their columns, the column captions and a line of units (see
//      HlavickaTabulky); kinds without groups keep the plain header;
//   3. `bunka(row, column, settings)` decides colours, weight, wedges, glyphs and the lines
//      under a cell (indices into `barvyTabulky`); a kind without a rule leaves the default;
//   4. `chybny(row)` is the hit of "find the next flagged row";
//   5. `hledani`: the fields of the find / select dialog, in dialog order, and `nazevPolozek`
//      the name of the rows for the find dialog's title;
//   6. `prikazy`: the names of the list commands (menu items) the kind allows; a window
//      builds its menus from them and disables the rest;
//   7. `pridatSoubory` / `ulozitSoubor` (optional): the file reader and writer of the kind.
// The Qt side (ui/Tabulka.h) shows any such description: one table model, one item delegate,
// one grid with the selection rules, one list window, one record editor and one find dialog.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Typy.h"

class Tjazyk;
class Tnastaveni;
class Tmereni;
class Tsouradnice;
class Tjadro;

// ---------------------------------------------------------------- selection

// The selection of one table: a flag per row and the current row, with the anchor (the last
// row clicked or dragged over) and the drag state (the state the last click gave its row).
struct Tvyber {
    std::vector<bool> hromadny;
    int aktualni = 0;
    int kotva = 0;
    bool stavTazeni = false;

    // Resizes to `pocet` rows; new rows are not selected, the others keep their flags.
    void Velikost(int pocet);
    int Pocet() const { return static_cast<int>(hromadny.size()); }
    bool Vybrano(int r) const { return r >= 0 && r < Pocet() && hromadny[static_cast<size_t>(r)]; }

    bool VyberPrepnout(int r);                   // toggles a row, returns its new state
    void VyberJen(int r);                        // clears every other row (the row keeps its state)
    void VyberRozsah(bool stav, int a, int b);   // rows a..b (either order) get `stav`
    void VyberVse();
    void VyberZrusit();
    void VyberJenPlne(const std::function<bool(int)>& plny);  // clears the rows of empty records
    bool JeVybrano() const;
    int PocetVybranych() const;
    int PrvniVybrany() const;                    // 0 when none

    // Left button down on row r: toggle, drag state, clear the others unless Ctrl, the range
    // from the anchor with Shift, anchor := r, empty rows cleared.
    void Stisk(int r, bool ctrl, bool shift, const std::function<bool(int)>& plny);
    // Moving with the button held over row r.
    void Tazeni(int r, bool ctrl, bool shift, const std::function<bool(int)>& plny);
    // Enter: toggle the current row and clear all others. Space: toggle the current row.
    void Enter();
    void Mezernik();
};

// Top row for going to row r (PrejitNaRadek): r half a view from the top, the last screen full.
int HorniRadekPro(int r, int pocetRadku, int viditelnych);

// ---------------------------------------------------------------- colours and cells

struct Tbarva {
    int r, g, b;
};
enum TbarvaTabulky : int {
    barvaZelena = 0, barvaCervena, barvaOranzova, barvaModra, barvaFialova, barvaSvetleZelena,
    barvaSvetleModra, barvaRuzova, barvaSeda, barvaSvetleSeda, barvaBila, barvaCerna,
};
extern const std::array<Tbarva, 12> barvyTabulky;

enum class Tglyf { zadny, I, II, F };

// The drawing decision of one cell (colours are indices into barvyTabulky, -1 = none / default).
struct Tbunka {
    int pozadi = -1;          // -1 the window colour
    int barvaTextu = barvaCerna;
    bool tucne = false;
    int klin = -1;            // wedge colour
    int znackaSkupiny = -1;   // set-marker colour
    Tglyf glyf = Tglyf::zadny;
    int barvaGlyfu = -1;
    int caraPod = -1;         // colour of the line under the cell, -1 the ordinary grid line
    bool caraTeckovana = false;
    bool operator==(const Tbunka&) const = default;
};

// ---------------------------------------------------------------- list-kind description

// Unit kind of a column or a field: how it is formatted, captioned and compared.
enum class Tjednotka {
    text,        // point numbers and other texts
    cele,        // integers (serial, set)
    poloha,      // telescope face
    delka,       // heights, distances: length unit, presnost.delka.hodnota
    uhel,        // angles: angle unit, presnost.uhel.hodnota
    souradnice,  // coordinates: coordinate unit, presnost.souradnice.hodnota
    odchylkaUhlu,        // angle-deviation unit, presnost.uhel.odchylka
    odchylkaDelky,       // length-deviation unit, presnost.delka.odchylka
    odchylkaSouradnice,  // coordinate-deviation unit, presnost.souradnice.odchylka
    sigmaSouradnice,     // standard deviation in the coordinate unit, presnost.souradnice.odchylka
    meritko,     // scale factor, presnost.meritko
};

// Text of a value (internal units) in the display unit and precision of the settings.
std::string FormatHodnoty(Tjednotka j, real x, const Tnastaveni& n);
// The value as the grid shows it, back as a number in the display unit (for comparisons).
real ZobrazenaHodnota(Tjednotka j, real x, const Tnastaveni& n);
// A typed display-unit value back to internal units.
real HodnotaZDisplaye(Tjednotka j, real x, const Tnastaveni& n);
// Unit label of a kind in the current language ("" for texts and integers).
std::string PopisJednotky(Tjednotka j, const Tjazyk& jazyk);

enum class Tzarovnani { vpravo, vlevo, stred };

struct TsloupecTabulky {
    std::function<std::string(const Tjazyk&)> popisek;  // caption without the unit
    Tjednotka jednotka = Tjednotka::text;
    int sirka = 100;                                     // pixels
    Tzarovnani zarovnani = Tzarovnani::vpravo;
    std::function<std::string(int, const Tnastaveni&)> text;  // cell text ("" for an empty row)
    // The header (all optional). `skupina`: the group caption drawn above the column's own
    // caption; neighbouring columns with the same group text share one caption over all of
    // them. `popisekHlavicky`: the caption line of the header when it differs from `popisek`
    // (neighbouring columns of one group with the same header caption share it).
    // `radekJednotky`: the second line of the header instead of "[unit]".
    std::function<std::string(const Tjazyk&)> skupina;
    std::function<std::string(const Tjazyk&)> popisekHlavicky;
    std::function<std::string(const Tjazyk&)> radekJednotky;
};

// A column of a list kind: caption, unit, width in pixels and cell text.
TsloupecTabulky Sloupec(std::function<std::string(const Tjazyk&)> popisek, Tjednotka j, int sirka,
                        std::function<std::string(int, const Tnastaveni&)> text);

// Caption of a column: its text, and the unit in brackets where it has one.
std::string PopisekSloupce(const TsloupecTabulky& s, const Tjazyk& jazyk);

// The header of a list kind with group captions: the group line (spans over neighbouring
// columns; a column without a group is a span of its own with an empty text), the caption
// line (spans of shared header captions, else one per column) and per column the unit line
// ("[" + unit label + "]", the column's own line, or empty).
struct TrozpetiHlavicky {
    int prvni = 0, posledni = 0;   // columns, both included
    std::string text;
    bool operator==(const TrozpetiHlavicky&) const = default;
};
struct ThlavickaTabulky {
    bool maSkupiny = false;        // at least one column has a group caption
    std::vector<TrozpetiHlavicky> skupiny, popisky;
    std::vector<std::string> jednotky;
};
ThlavickaTabulky HlavickaTabulky(const std::vector<TsloupecTabulky>& sloupce, const Tjazyk& jazyk);

// A searchable field of the find / select dialog.
struct TpoleHledani {
    std::function<std::string(const Tjazyk&)> popisek;
    Tjednotka jednotka = Tjednotka::text;   // text: text operators; poloha: "I"/"II"; others numbers
    std::function<std::string(int)> text;   // text fields
    std::function<real(int, const Tnastaveni&)> cislo;  // number fields: the value as shown
    std::function<bool(int)> poloha;        // face field: true face I
};
// Find fields: a text compared as text, a number compared as shown in the unit `j`.
TpoleHledani PoleText(std::function<std::string(const Tjazyk&)> p, std::function<std::string(int)> t);
TpoleHledani PoleCislo(std::function<std::string(const Tjazyk&)> p, Tjednotka j,
                       std::function<real(int, const Tnastaveni&)> c);

// One condition of the criteria: enabled, operator code and the value as typed.
// Number operators: 0 "=", 1 ">", 2 "<", 3 ">=", 4 "<=", 5 "!=".
// Text operators: 0 "=", 1 "contains", 2 ">", 3 "<", 4 ">=", 5 "<=", 6 "!=" (point-number order).
struct Tpodminka {
    bool zapnuto = false;
    int operace = 0;
    std::string hodnota;
};
using Tkriteria = std::vector<Tpodminka>;   // one per searchable field, in field order
bool JsouKriteria(const Tkriteria& k);       // at least one condition enabled

struct TdruhSeznamu {
    std::string jmeno;
    std::function<int()> pocet;
    std::function<bool(int)> plny;
    std::vector<TsloupecTabulky> sloupce;
    std::function<Tbunka(int, int, const Tnastaveni&)> bunka;
    std::function<bool(int)> chybny;
    std::vector<TpoleHledani> hledani;
    std::function<std::string(const Tjazyk&)> nazevPolozek;   // what the rows are ("Body"): the find title
    std::vector<std::string> prikazy;
    std::function<int(Tjadro&)> pridatSoubory;
    std::function<bool(Tjadro&)> ulozitSoubor;
    std::function<void()> pripravit;   // run before every fill (observation layouts renumber)
    // Similarity selection by menu item name ("OznacStanovisko1", ...); observation kinds only.
    std::function<bool(Tvyber&, const std::string&)> podobne;

    bool Povoleno(const std::string& prikaz) const;
    int PocetPlnych() const;
};

// The drawing decision with the selection applied: a selected row is pink with black text of
// normal weight; wedges, glyphs and lines stay.
Tbunka VzhledBunky(const TdruhSeznamu& d, const Tvyber& v, int r, int c, const Tnastaveni& n);

// ---- the list kinds of the main window and its windows ----
// Raw observations: serial, station, instrument height, target, target height, direction,
// zenith angle, slope distance.
TdruhSeznamu SeznamSurovychMereni(Tmereni& m);
// Derived views 1..8 (nastaveni.okno.polohaDalekohledu).
TdruhSeznamu SeznamOdvozenychMereni(Tmereni& m, int kod);
// Point lists (layout code nastaveni.okno.souradnice; 1 approximate coordinates); `bodyVstup`
// 1 shows the fixed-point glyph.
TdruhSeznamu SeznamBodu(Tsouradnice& s, int kod, int bodyVstup = 0);
// The captions of the two horizontal columns (and find fields) of a point list in the display
// order of `nastaveni`, read whenever the captions are set, so that Y heads its values when Y
// comes first. `nastaveni` must outlive the list kind.
void OsyPodlePoradi(TdruhSeznamu& d, const Tnastaveni& nastaveni);
// Scale-factor points.
TdruhSeznamu SeznamMeritek(Tsouradnice& s);
// The supplementary lists are described beside their input windows (shell/SeznamyVstupu.h).

// ---------------------------------------------------------------- commands that only read

// A row matches the criteria: every enabled condition holds (record value on the left).
bool SplnujeKriteria(const TdruhSeznamu& d, int r, const Tkriteria& k, const Tnastaveni& n);
// Every full row selected exactly when it matches; empty rows keep their flags.
void VyberDleAtributu(const TdruhSeznamu& d, Tvyber& v, const Tkriteria& k, const Tnastaveni& n);
// First matching full row after (vpred) or before the current row; -1 when none (no wrap).
int HledatDalsi(const TdruhSeznamu& d, const Tvyber& v, const Tkriteria& k, const Tnastaveni& n, bool vpred);
// First matching full row after the current one, wrapping round; -1 when none.
int HledatSDokolem(const TdruhSeznamu& d, const Tvyber& v, const Tkriteria& k, const Tnastaveni& n);
// Next flagged row after the current one, wrapping round; -1 when none.
int HledatChybu(const TdruhSeznamu& d, const Tvyber& v);
// Every full row selected.
void VybratVsePlne(const TdruhSeznamu& d, Tvyber& v);

// The selected rows as text for the system clipboard: with `hlavicka` a first line of column
// captions, then one line per selected full row, cells as the grid shows them, TAB-separated,
// each line ended by CR LF.
std::string TextVybranychRadku(const TdruhSeznamu& d, const Tvyber& v, const Tnastaveni& n, const Tjazyk& j,
                               bool hlavicka);
