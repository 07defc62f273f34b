#pragma once
// Supplementary observations between network points: bearings, slope distances, height
// differences and vertical plumbing, each kind in its own list of observation records.
// Every kind keeps its value in the record's `delka` field (radians for bearings, metres
// otherwise; plumbing has none).
#include <string>
#include <vector>

#include "observations/Mereni.h"
#include "points/Souradnice.h"

class Tnastaveni;
class Tinfo;
class Tchyby;

// Kinds, numbered as the window selector nastaveni.okno.doplnek.
enum TdruhDoplnku : int {
    doplnekSmernik = 1,
    doplnekDelka = 2,
    doplnekPrevyseni = 3,
    doplnekProvazeni = 4,
};

class TdoplnkoveMereni {
public:
    Tmereni smernik;
    Tmereni delka;
    Tmereni prevyseni;
    Tmereni provazeni;
    Tmereni schranka;
    Tzaznam atributyDelkaVyber, atributyDelkaVyhledani;
    Tzaznam atributySmernikVyber, atributySmernikVyhledani;
    Tzaznam atributyPrevyseniVyber, atributyPrevyseniVyhledani;
    Tzaznam atributyProvazeniVyber, atributyProvazeniVyhledani;

    TdoplnkoveMereni() = default;
    explicit TdoplnkoveMereni(int pocet);

    void Clear();
    // Full records of the four kinds (clipboard excluded).
    int PocetMereni() const;
    // The list of a kind (1..4); any other kind gives the bearings.
    Tmereni& Seznam(int druh);
    const Tmereni& Seznam(int druh) const;

    // Checks the four input lists and stores the totals in chyby.
    void KonrolaCelkova(const Tnastaveni& nastaveni, Tchyby& chyby);

    // Run on the prepared object: prepares every kind of `doplnekVstup` against the points
    // `urcovane` followed by `fixni` (slope distances reduced to the marks, the reference
    // level and the projection). False (and all four lists empty) on a failure.
    bool ZpracovaniDoVyrovnani(const TdoplnkoveMereni& doplnekVstup, const Tsouradnice& urcovane,
                               const Tsouradnice& fixni, const Tnastaveni& nastaveni, Tinfo& info);
};

// The value and error flags of one input record of a kind: [0] station = target, [1] and [2]
// instrument and target height out of range (slope distances), [3] value out of range.
void ZkontrolovatDoplnek(Tzaznam& zaznam, int druh, const Tnastaveni& nastaveni);

// ---- text files (units of nastaveni.jednotky) ----
// Reads the lines of one file of a kind into `seznam` (cleared first). On a bad line the list
// is emptied, `pozice` is that line's position among the non-empty lines and the result false.
bool NacistRadkyDoplnku(const std::vector<std::string>& radky, int druh, const Tnastaveni& nastaveni,
                        Tmereni& seznam, int& pozice);
// Reads files of the kind nastaveni.okno.doplnek, registers each and appends the good ones to
// `seznam`; a file that cannot be opened is registered as not read and reported.
TnacteniSouboru NacteniDoplnku(Tinfo& info, Tmereni& seznam, const Tnastaveni& nastaveni,
                               const std::vector<std::string>& cesty);
// Lines of a file of a kind, up to the first empty record; false when a record cannot be written.
bool RadkyDoplnku(const Tmereni& seznam, int druh, const Tnastaveni& nastaveni,
                  std::vector<std::string>& radky, std::string& chyba);
// Writes the list of kind nastaveni.okno.doplnek; false with a reason (the previous file is kept).
bool UlozeniDoplnku(const Tmereni& seznam, const Tnastaveni& nastaveni, const std::string& cesta,
                    std::string& chyba);

// ---- project line forms (tab separated, internal units) ----
void UlozDoplnekDelka(const Tmereni& seznam, std::vector<std::string>& strList);
void UlozDoplnekHodnota(const Tmereni& seznam, std::vector<std::string>& strList);
void UlozDoplnekProvazeni(const Tmereni& seznam, std::vector<std::string>& strList);
bool NacistDoplnekDelka(Tmereni& seznam, const std::vector<std::string>& strList);
bool NacistDoplnekHodnota(Tmereni& seznam, const std::vector<std::string>& strList);
bool NacistDoplnekProvazeni(Tmereni& seznam, const std::vector<std::string>& strList);
