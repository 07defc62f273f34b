#pragma once
// The settings stored in a project file, one value per line, in their stored order and forms:
// integers in plain decimal, Booleans "-1"/"0", reals in the general number format.
// The same table serves the project reader and writer and setting a single field by name.
#include <cstddef>
#include <string>
#include <vector>

#include "foundation/Nastaveni.h"

enum class TdruhPolozky { celeCislo, logicka, realne };

struct TpolozkaNastaveni {
    const char* nazev;    // field path as written in C++, e.g. "vyrovnani.typOdhadu"
    TdruhPolozky druh;
    std::string (*text)(const Tnastaveni&);
    bool (*zapsat)(Tnastaveni&, const std::string&);

    std::string (*textPresne)(const Tnastaveni&) = nullptr;  // reals: every digit

    // The value as the project file stores it: reals with 15 significant digits, or with as many
    // as it takes when those 15 would read back as a value outside the field's range (a
    // significance level of 0.99999999999999991 is not written as "1", which an open range refuses).
    std::string Text(const Tnastaveni& n) const;
    // Converts the text and stores it at once, without the range check; false (and the field
    // unchanged) when the text is no value of this kind or does not fit the field.
    bool Zapsat(Tnastaveni& n, const std::string& hodnota) const { return zapsat(n, hodnota); }
    // The field lies in its range (true for fields without a range).
    bool JePlatna(const Tnastaveni& n) const { return n.JePolozkaPlatna(nazev); }
    // Converts the text and stores it only when it also lies in the field's range.
    bool Nastavit(Tnastaveni& n, const std::string& hodnota) const;
};

// Number of settings lines of a project file.
inline constexpr std::size_t pocetPolozekNastaveni = 146;

// The stored settings in line order.
const std::vector<TpolozkaNastaveni>& PolozkyNastaveni();

// The stored setting of that field path, or nullptr.
const TpolozkaNastaveni* NajitPolozkuNastaveni(const std::string& nazev);

// Settings that are not stored in a project file (a project keeps its settings lines as they
// are; these take their factory values when it is opened): the reliability of the network and
// its report section. They are set by name like the stored ones.
const std::vector<TpolozkaNastaveni>& PolozkyNastaveniMimoProjekt();
// A stored setting or one of those, or nullptr.
const TpolozkaNastaveni* NajitLibovolnouPolozkuNastaveni(const std::string& nazev);

// What went wrong when reading the settings lines.
struct TchybaNastaveni {
    std::size_t radek = 0;      // 1-based settings line; 0 when the number of lines is wrong
    std::string polozka;        // field path of that line
    bool jeMimoRozsah = false;  // the value converted but lies outside its range
};

// The settings lines of a project file.
std::vector<std::string> TextyNastaveni(const Tnastaveni& n);

// Reads the settings lines: exactly 146 lines, each converted by its kind and stored at once,
// then the whole object is range-checked. On false the fields read so far have changed; the
// caller restores the factory values.
bool NacistTextyNastaveni(Tnastaveni& n, const std::vector<std::string>& radky, TchybaNastaveni& chyba);
