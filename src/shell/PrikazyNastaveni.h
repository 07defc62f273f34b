#pragma once
// The eight settings dialogs as data and as core commands: each dialog is a list of fields
// (caption, setting, display unit, bounds), and the core shows the current values in display
// units, validates what the user typed, stores it in internal units and clears the processing
// flags of the results that depend on what changed. The windows only lay the fields out.
#include <functional>
#include <string>
#include <vector>

#include "foundation/Typy.h"

class Tjadro;
class Tjazyk;
class Tnastaveni;
struct Tmez;

// The dialogs, by their window class.
enum class TdruhDialogu {
    jednotky,      // TForm14 units and rounding
    sit,           // TForm15 network adjustment
    kontrola,      // TForm16 check limits
    transformace,  // TForm31 transformation with adjustment
    vahy,          // TForm35 a-priori accuracy of the network
    protokol,      // TForm37 report contents
    redukce,       // TForm41 distance reduction
    zrcadleni,     // TForm64 mirroring offsets
};

// Every dialog in menu order.
const std::vector<TdruhDialogu>& VsechnyDialogy();
// Window class name ("TForm14", ...).
std::string TridaDialogu(TdruhDialogu druh);

enum class TdruhPole {
    nadpis,      // heading of the fields below it (a frame in the window)
    sloupec,     // the following headings go into the next column
    cislo,       // numeric entry field
    cteni,       // numeric value shown read-only
    zaskrtnuti,  // check box; value "1" / "0"
    seznam,      // drop-down list; value the zero-based item index
    volba,       // radio buttons; value the zero-based index of the chosen one
};

// Display unit of a numeric field; the codes come from nastaveni.jednotky.
enum class TjednotkaPole {
    zadna,               // plain number, general format
    meritko,             // plain number with the scale-factor decimals
    uhel,                // angle value
    uhelOdchylka,        // angle deviation (mrad, mgon, mdeg, arc seconds)
    delka,               // length value of distances
    delkaOdchylka,       // length deviation of distances (mm, points)
    souradnice,          // length value of coordinates
    souradniceOdchylka,  // length deviation of coordinates
};

// One bound of a numeric field: a literal number in the display unit, or a field of
// nastaveni.mezMaxVstup (internal units) times `znamenko`, converted to the display unit.
struct TmezPole {
    real hodnota = 0;
    real Tmez::*pole = nullptr;
    real znamenko = 1;
};

struct TpoleDialogu {
    TdruhPole druh = TdruhPole::nadpis;
    std::string nazev;  // setting path ("vyrovnani.rozikoOdlehlost"), or a name of the dialog's own
    std::function<std::string(const Tjazyk&)> popis;  // the quantity name (without unit)
    TjednotkaPole jednotka = TjednotkaPole::zadna;
    TmezPole dolni, horni;                            // both exclusive
    std::function<std::vector<std::string>(const Tjazyk&)> polozky;  // list and radio items
    // Value in internal units (numbers) or the code shown (check boxes, lists, radio buttons).
    std::function<real(const Tjadro&)> cist;
    std::function<void(Tjadro&, real)> zapsat;        // empty for read-only fields
    int skupina = 0;        // report dialog: 1 adjustment, 2 transformation with adjustment, 3 point and bearing
    int povolujeJej = -1;   // report dialog: index of the check box that enables this list
    // A field usable only while radio buttons `povolujeVolba` have item `povolujePolozka` chosen.
    int povolujeVolba = -1, povolujePolozka = -1;
    // Radio buttons and list items that may be chosen (empty: all).
    std::function<std::vector<bool>(const Tjadro&)> dostupne;
};

struct TpopisDialogu {
    TdruhDialogu druh;
    std::vector<TpoleDialogu> pole;
};

// The description of a dialog (built once).
const TpopisDialogu& PopisDialogu(TdruhDialogu druh);

// Window title: "Nastavení - <topic>".
std::string TitulekDialogu(const Tjazyk& jazyk, TdruhDialogu druh);
// Caption of field `i`: the quantity name, the display unit in brackets, and a colon for
// entry fields and lists ("Hladina významnosti:", "Maximální změna souřadnic [mm]:").
std::string PopisekPole(const Tjazyk& jazyk, const TpoleDialogu& pole);
// Unit label of a numeric field in the current units ("" for plain numbers).
std::string JednotkaPole(const Tjazyk& jazyk, TjednotkaPole jednotka);
// The two buttons: "Vložit [Ent]", "Ukončit [Esc]".
std::string TlacitkoVlozit(const Tjazyk& jazyk);
std::string TlacitkoUkoncit(const Tjazyk& jazyk);

// The values of every field as the dialog shows them on opening (one text per field; empty
// for headings): numbers converted to the display unit with the decimals of nastaveni.presnost,
// "1"/"0" for check boxes, the item index for lists and radio buttons, "-" for a read-only
// value that does not exist yet.
std::vector<std::string> TextyDialogu(const Tjadro& jadro, TdruhDialogu druh);

// Text of one numeric value in the field's display unit.
std::string TextHodnoty(const Tnastaveni& n, TjednotkaPole jednotka, real hodnota);
// Display value to internal units.
real HodnotaZTextu(const Tnastaveni& n, TjednotkaPole jednotka, real zobrazena);
// The bounds of a numeric field in its display unit.
real MezVJednotce(const Tnastaveni& n, const TpoleDialogu& pole, const TmezPole& mez);

// The text of a numeric field is accepted: a number (JeCislo) strictly between the bounds, and
// for angles in D.MMSS minutes and seconds below 60.
bool PlatnyText(const Tnastaveni& n, const TpoleDialogu& pole, const std::string& text);

struct TvysledekDialogu {
    bool zmena = false;        // the content differed from the snapshot
    bool ulozeno = false;      // values stored (the dialog closes)
    std::vector<int> chybne;   // fields refused: the window empties them and keeps the dialog open
};

// The first button: `snimek` is what TextyDialogu gave on opening, `texty` what the fields hold
// now. Without a change nothing happens. Otherwise every numeric field whose text changed is
// validated; when any is refused nothing is stored. Else the changed values are stored in
// internal units (an untouched field keeps its exact value, not its rounded display) and the
// dependent results are invalidated as the dialog requires.
TvysledekDialogu UlozitDialog(Tjadro& jadro, TdruhDialogu druh, const std::vector<std::string>& snimek,
                              const std::vector<std::string>& texty);

// Text form of the dialog for the clipboard: headings on lines of their own, then each caption,
// a tab and its value (list and radio items by their text), every line ended by CR LF.
std::string TextDialoguDoSchranky(const Tjazyk& jazyk, TdruhDialogu druh, const std::vector<std::string>& texty);

// The menu item of the main window that opens a dialog ("Jednotky1", ...), and back.
std::string PolozkaMenuDialogu(TdruhDialogu druh);
bool DialogPolozkyMenu(const std::string& polozka, TdruhDialogu& druh);
