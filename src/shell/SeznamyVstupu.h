#pragma once
// The input lists a user edits in the list windows: fixed points and the points of the output
// system of a transformation, scale factors, and the four supplementary lists (bearings, slope
// distances, height differences, vertical plumbing), plus the read-only lists of the prepared
// supplementary observations and their comparison with the coordinates.
//
// A `TvstupniSeznam` is everything a list window needs besides the table machinery: the list
// kind (columns, colouring, searchable fields), the rows of its record editor, the check of the
// list, and the commands that change it (insert / edit, delete, move, sort, paste, ...). All of
// them work on a list the caller owns (the window's working copy) and need no window, so they
// are tested here without one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/Tabulka.h"

class Tjadro;
class Tmereni;
class Tsouradnice;
struct Tbod;
struct Tzaznam;

// One row of a record editor: its label and the unit kind of its value.
struct TpoleVstupu {
    std::function<std::string(const Tjazyk&)> popisek;
    Tjednotka jednotka = Tjednotka::text;
};

// A sort key a window offers: the menu item, its caption and the key of the list's Sort.
struct TklicRazeni {
    std::string polozka;
    std::function<std::string(const Tjazyk&)> popisek;
    int klic = 0;
};

// Editor modes (nastaveni.okno.souradniceVstup): 1 new record, 2 edit the selected records.
enum TrezimEditoru : int { editorNovy = 1, editorUpravit = 2 };

struct TvstupniSeznam {
    // 1 fixed points, 2 transformation input points, 3 scale factors, 4 a-priori deviations of
    // the identical points, 11..14 supplementary bearings, slope distances, height differences,
    // plumbing.
    int typ = 0;
    TdruhSeznamu druh;
    std::vector<TpoleVstupu> pole;
    std::vector<TklicRazeni> razeni;

    // Checks of the list: the flags of every record and the error counts of the core.
    std::function<void()> kontrola;
    // Total error count of the list after the last check.
    std::function<int()> pocetChyb;
    // Records of the list, full records.
    std::function<int()> pocet;

    // The editor: its rows in `rezim`, their validity, and insert / apply (false when a row is
    // invalid or nothing was done). The selection follows the rules of the editor.
    std::function<std::vector<std::string>(int rezim, const Tvyber&)> naplnit;
    std::function<std::vector<bool>(const std::vector<std::string>&, int rezim)> platnost;
    std::function<bool(int rezim, Tvyber&, const std::vector<std::string>&)> zapsat;

    // The list commands. Each returns true when the list changed.
    std::function<bool(Tvyber&)> smazat;
    std::function<bool(Tvyber&, bool nahoru)> posunout;
    std::function<bool(Tvyber&, int klic)> seradit;
    // The selected full records as text (one TAB-separated line per record, CR LF), kept also
    // as the list's own clipboard.
    std::function<std::string(const Tvyber&)> kopirovat;
    // Pastes the clipboard text: the list's own copy when the text is the one it made, else
    // rows of a spreadsheet in the editor's column order (display units, "." or ","
    // decimals). Before the first selected row with one selected row, at the end with none,
    // nothing with more. False and `chybnyRadek` (1-based) for a malformed row, nothing pasted.
    std::function<bool(const std::string&, Tvyber&, int& chybnyRadek)> vlozitText;
    // Reader and writer of the kind's files (user services of the core).
    std::function<int()> pridatSoubory;
    std::function<bool()> ulozitSoubor;
    // Removes the empty records before the list goes back to the core.
    std::function<void()> uklidit;
};

// Fixed points (bodyVstup 1) or transformation input points (2).
std::unique_ptr<TvstupniSeznam> VstupBodu(Tjadro& jadro, Tsouradnice& body, int bodyVstup);
// Scale factors.
std::unique_ptr<TvstupniSeznam> VstupMeritek(Tjadro& jadro, Tsouradnice& body);
// Supplementary observations of kind `doplnek` (1 bearings, 2 slope distances, 3 height
// differences, 4 plumbing).
std::unique_ptr<TvstupniSeznam> VstupDoplnku(Tjadro& jadro, Tmereni& seznam, int doplnek);

// A-priori deviations of the identical points (the points of the output system paired with
// the network by the analysis of the transformation). `body` gets one point per pair, the
// output point, in pair order; the editor rows are the sigmas of the two horizontal
// coordinates in the display order and sigma Z (coordinate-deviation unit), each blank
// (unchanged), "-" (the default of the transformation settings) or a number strictly between
// 0 and mezMaxVstup.rozdil_delka. A change goes at once to the row, to the output point of
// its pair in souradniceIdenticke and to the point of souradniceTransformaceVstup at index
// `poradi`, so that the next transformation with adjustment weighs the coordinates by them
// and a new analysis keeps them; it clears info.jeTransformovanoSVyrovnanim.
std::unique_ptr<TvstupniSeznam> VstupOdchylekBodu(Tjadro& jadro, Tsouradnice& body);
// The selected rows back to the default deviations (-1), with their pair and input point.
bool VycistitOdchylkyBodu(Tjadro& jadro, Tsouradnice& body, const Tvyber& v);
// Default a-priori deviations of the identical points (transformation settings) as text:
// the two horizontal axes in display order and Z, in the coordinate-deviation unit.
std::string VychoziOdchylkyBodu(const Tnastaveni& n, const Tjazyk& j);
// Default a-priori deviations of the observation types (the selected weights) as text, in the
// order of the deviation columns (direction, zenith angle, slope distance) with their units;
// "-" for a type not yet determined.
std::string VychoziOdchylkyMereni(const Tjadro& jadro);

// Similarity selections of the supplementary lists, by menu item: "OznacStejneZbodu1" (same
// from point), "OznacStejneDoBodu1" (same to point), "OznacStejneZBoduNaBod1" (the same pair
// in the same direction) and "OznacStejneMeziBody1" (the same pair in either direction).
// The reference is the first selected row (row 0 without a selection); matching full rows are
// added to the selection. False for an unknown item.
bool OznacitPodobneDoplnku(const Tmereni& seznam, Tvyber& v, const std::string& polozka);

// Point-list commands of the point and scale-factor windows.
bool ProhoditXYVybranych(Tsouradnice& body, const Tvyber& v);
bool NastavitFixniVybranym(Tsouradnice& body, const Tvyber& v, bool fixni);
bool NastavitZakladniZkresleni(Tsouradnice& body, const Tvyber& v, real zkresleni);
// Supplementary windows: the selected records back to the default a-priori deviation.
bool VycistitOdchylkyVybranych(Tmereni& seznam, const Tvyber& v);

// The list kind of a supplementary input list (columns in the editor's order).
TdruhSeznamu SeznamDoplnku(Tmereni& seznam, int doplnek);
// Prepared supplementary observations (read only).
TdruhSeznamu SeznamDoplnkuPripravenych(Tmereni& seznam, int doplnek);
// Prepared supplementary observations compared with the coordinates: points, measured,
// computed, computed - measured; rows over the limit flagged.
TdruhSeznamu SeznamPorovnaniDoplnku(Tmereni& seznam, int doplnek);
// Caption of a supplementary kind.
std::string NazevDoplnku(const Tjazyk& j, int doplnek);
// Default a-priori deviation of a supplementary kind as text in its deviation unit.
std::string VychoziOdchylkaDoplnku(const Tnastaveni& n, const Tjazyk& j, int doplnek);

// ---- a-priori deviations of the observations prepared for the adjustment ----
// Editor rows: sigma direction, sigma zenith angle (angle-deviation unit), sigma distance
// (length-deviation unit). A row is valid blank (unchanged), "-" (the default) or a number
// strictly between 0 and the limit of its quantity.
std::vector<bool> PlatnostOdchylekMereni(const std::vector<std::string>& h, const Tnastaveni& n);
// The valid non-blank rows go to the selected rows of `seznam` and to their two raw records
// (iPrvni, iDruha) in `surova`, so that a new analysis keeps them. False when nothing changed.
bool ZapsatOdchylkyMereni(Tmereni& seznam, Tmereni& surova, const Tvyber& v, const std::vector<std::string>& h,
                          const Tnastaveni& n);
// The deviations of the selected rows and their raw records back to the default.
bool VycistitOdchylkyMereni(Tmereni& seznam, Tmereni& surova, const Tvyber& v);
