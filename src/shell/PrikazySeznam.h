#pragma once
// The list commands of the observation lists (delete, move, relocate, copy, cut, paste,
// similarity selections), the record editor of the raw list and the lists of the derived
// views. They work on a list and its selection and need no window; the main window calls
// them and refreshes. Every command that changes the raw list leaves the setups it touched
// unchecked, so that the next check runs on them again.
#include <array>
#include <string>
#include <vector>

#include "shell/Tabulka.h"

class Tjadro;
class Tmereni;
class Tnastaveni;
struct Tzaznam;

// ---- observation lists --------------------------------------------------------------

// Deletes the selected records (no confirmation); current row := first selected, selection
// cleared. False without a selection.
bool SmazatVybraneZaznamy(Tmereni& m, Tvyber& v);
// Moves the only selected record one row up or down within its station; the moved row stays
// the only selected and the current one. False unless exactly one full row is selected.
bool PosunoutVybranyZaznam(Tmereni& m, Tvyber& v, bool nahoru);
// Relocates the selected records to the setup with serial `cil` (1 .. last serial + 1).
bool PresunoutVybraneZaznamy(Tmereni& m, Tvyber& v, int cil);
// Copies the selected full records into `schranka` and sets the clipboard flags (observations
// only). Returns the text for the system clipboard (header line, then one TAB-separated line
// per record in the display units of the raw layout); "" without a selection.
std::string KopirovatVybraneZaznamy(Tmereni& m, const Tvyber& v, Tmereni& schranka, Tnastaveni& n,
                                    const Tjazyk& j);
// Copy, then delete.
bool VyjmoutVybraneZaznamy(Tmereni& m, Tvyber& v, Tmereni& schranka, Tnastaveni& n);
// Pastes the clipboard records: with one selected full row in front of it, joining its
// station; with none after the last station. Nothing with two or more selected rows or an
// empty clipboard. False when nothing was pasted.
bool VlozitZaznamy(Tmereni& m, Tvyber& v, const Tmereni& schranka);

// Raw records from text copied by KopirovatVybraneZaznamy or from a spreadsheet: lines of
// serial, station, instrument height, target, target height, direction, zenith angle,
// distance (display units, "." or "," decimals, TAB or blanks between the fields). A first
// line that is not a record (the captions) is skipped; empty lines are ignored. False for a
// malformed line, with its 1-based number in `chybnyRadek` and `zaznamy` left empty.
bool TextNaZaznamy(const std::string& text, const Tnastaveni& n, Tmereni& zaznamy, int& chybnyRadek);

// Similarity selections of the main and derived windows: "OznacStanovisko1",
// "OznacStanoviskoStanovisko1", "OznacStanoviskoSkupina1", "OznacCil1", "OznacCilStanovisko1"
// (also "OznacStejneNaStanovisku1"), "OznacCilSkupina1", "OznacCilStanoviskoPoloha1",
// "OznacStanoviskoCil1", "OznacStanoviskoCilAZpet1", "OznacStejneVMereni1",
// "OznacStejneMeziBody1". Rows are added; nothing is cleared. False for an unknown name.
bool OznacitPodobne(const Tmereni& m, Tvyber& v, const std::string& polozka);

// ---- the raw record editor ---------------------------------------------------------

// Values of the editor rows as typed: serial, station, instrument height, target, target
// height, direction, zenith angle, distance (display units).
using TradkyEditoru = std::array<std::string, 8>;

// The rows of the editor in mode `rezim` (1 new station, 2 new record in the selected
// station, 3 edit the selected records), and which of them are read only.
TradkyEditoru NaplnitEditorSurovych(const Tmereni& m, const Tvyber& v, int rezim, const Tnastaveni& n,
                                    std::array<bool, 8>& jenProCteni);
// Validity of each row: station and target not empty, the others numbers; in mode 3 a blank
// row is valid (it leaves the field unchanged).
std::array<bool, 8> PlatnostEditoruSurovych(const TradkyEditoru& r, int rezim);
// Insert (modes 1, 2) or apply to the selection (mode 3). False when a row is invalid or
// nothing could be done. The setups touched are left unchecked; the caller refreshes.
bool ZapsatEditorSurovych(Tmereni& m, Tvyber& v, int rezim, const TradkyEditoru& r, const Tnastaveni& n);

// ---- derived views ----------------------------------------------------------------

// Builds the working list of derived view `kod` (1..8) into `vystup` from the lists of the
// core, with its checks, as the derived window shows it.
void SestavitOdvozeneMereni(Tjadro& jadro, int kod, Tmereni& vystup);
// Status text of a derived view: the error counters and the full records.
std::string StavOdvozenehoMereni(const Tjadro& jadro, int kod, const Tmereni& vystup);
// Caption of derived view `kod`.
std::string NadpisOdvozenehoMereni(const Tjazyk& j, int kod);
