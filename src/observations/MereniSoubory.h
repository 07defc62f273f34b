#pragma once
// Raw observation files: the matrix format (".mtx", one pointing per line with the station data
// repeated) and the measurements format (".asc", station blocks), their writers, the exports of
// the mark-to-mark values, and the internal observation lines of the project file.
//
// External files hold values in the display units of nastaveni.jednotky; the internal lines
// hold radians and metres. Line numbers count only the non-blank lines of a file.
#include "observations/Mereni.h"

#include <string>
#include <vector>

class Tnastaveni;

// File type codes of raw observation files (the index of the entry in the file-type filter).
inline constexpr int typSouboruMTX = 0;
inline constexpr int typSouboruASC = 1;

// Extension of a raw observation file type: ".mtx", ".asc"; "" for an unknown code.
std::string PriponaSuroveMereni(int typ);

// Readers. The target list is cleared first. On success `radek` is the number of records read;
// on failure the list is empty and `radek` is the number of the offending line (blank lines not
// counted).
bool NacistMTX(const std::vector<std::string>& radky, Tmereni& mereni, const Tnastaveni& nastaveni, int& radek);
bool NacistASC(const std::vector<std::string>& radky, Tmereni& mereni, const Tnastaveni& nastaveni, int& radek);
// Internal observation lines (project file); `radek` as for the readers above.
bool NacistInterni(const std::vector<std::string>& radky, Tmereni& mereni, int& radek);
bool NacistInterni(const std::vector<std::string>& radky, Tmereni& mereni);

// Writers: the lines of the file (without line ends). False, with no lines, when a record
// cannot be written so that it reads back (a point number that is empty or holds a blank, or a
// value that is not a finite number).
bool UlozitMTX(std::vector<std::string>& radky, const Tmereni& mereni, const Tnastaveni& nastaveni);
bool UlozitASC(std::vector<std::string>& radky, const Tmereni& mereni, const Tnastaveni& nastaveni);

// Exports of the mark-to-mark values: rewrite internal observation lines (UlozDoStringList) in
// place into the matrix layout without heights or the measurements layout without heights.
// False, with no lines, when an internal line cannot be read.
bool ExportMTX(std::vector<std::string>& radky, const Tnastaveni& nastaveni);
bool ExportASC(std::vector<std::string>& radky, const Tnastaveni& nastaveni);

// Reads one file into `mereni` with the reader of `typ` (any other code gives no records).
// `chyba` holds the reason when the file cannot be opened or read (then `radek` is 0).
bool NacistSouborSurovaMereni(const std::string& cesta, int typ, Tmereni& mereni, const Tnastaveni& nastaveni,
                              int& radek, std::string& chyba);
