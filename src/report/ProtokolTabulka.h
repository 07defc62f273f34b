#pragma once
// The machinery shared by every table of the reports: a column definition (name, unit,
// legend extra and the cell it writes for a record), the table itself (a flat list of rows,
// or blocks of rows under a block line, as the tables grouped by station and the ellipsoid
// table need), the number formats of the report and the information lists.
//
// A table kind is nothing but a list of column definitions over one record type plus the
// choice of layout; the builders below turn the records into cell strings. New kinds (for
// instance those of the transformation reports) only add column lists.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Funkce.h"
#include "foundation/Typy.h"

class Tnastaveni;
class Tjazyk;

// One column of a table: what the legend says about it and how the header is labelled.
struct Tsloupec {
    std::string nazev;     // column name of the legend
    std::string jednotka;  // unit label ("m", "mgon", ...); empty for a column without a unit
    std::string doplnek;   // extra legend text appended after the unit (" (2.0)"), often empty
};

// A column together with the cell it writes for a record of type R. `cislo` is the running
// number of the row within the table (from 1) and `index` the record's position in its list.
template <class R>
struct TdefiniceSloupce {
    Tsloupec sloupec;
    std::function<std::string(const R& zaznam, int cislo, int index)> bunka;
};

template <class R>
using TdefiniceTabulky = std::vector<TdefiniceSloupce<R>>;

// Rows under one block line ("[1] 4001"); the block line is empty in a flat table.
struct TblokTabulky {
    std::string radek;
    TtextPole radky;
};

struct TtabulkaProtokolu {
    std::vector<Tsloupec> sloupce;
    // Group note of the kinds grouped by station (written between "--" lines); empty otherwise.
    std::string poznamka;
    // true: every block is written under "-" rules with its block line; false: one flat block.
    bool jeBlokova = false;
    std::vector<TblokTabulky> bloky;
    // Lines written after the table (a "-" rule as long as the last table line comes first).
    std::vector<std::string> zaver;

    bool JePrazdna() const;
    // The header cells: letter of the column, then "[" + unit + "]" when it has one.
    TtextVektor Hlavicka() const;
    // The lines of the table itself (header, rules, block lines and rows), without the frame.
    std::vector<std::string> Radky() const;
};

// Columns of a definition list.
template <class R>
std::vector<Tsloupec> SloupceDefinice(const TdefiniceTabulky<R>& definice)
{
    std::vector<Tsloupec> s;
    s.reserve(definice.size());
    for (const auto& d : definice) s.push_back(d.sloupec);
    return s;
}

// Appends the row of one record.
template <class R>
void PridatRadekTabulky(TblokTabulky& blok, const TdefiniceTabulky<R>& definice, const R& zaznam, int cislo,
                        int index)
{
    TtextVektor& radek = PridatRadek(blok.radky, static_cast<int>(definice.size()));
    for (std::size_t k = 0; k < definice.size(); ++k) radek[k] = definice[k].bunka(zaznam, cislo, index);
}

// The number formats of the report: conversion from the internal units to the display units
// of the settings and the decimals of `presnost`. The deviation formats write "-" for a value
// that was not given (negative).
class TformatProtokolu {
public:
    explicit TformatProtokolu(const Tnastaveni& nastaveni);

    std::string Uhel(real x) const;            // angle value (D.MMSS rounded with carrying)
    std::string UhelOdchylka(real x) const;    // angle deviation, "-" when negative
    std::string Delka(real x) const;           // distances and heights
    std::string DelkaOdchylka(real x) const;   // "-" when negative
    std::string Souradnice(real x) const;
    std::string SouradniceOdchylka(real x) const;  // "-" when negative
    std::string Meritko(real x) const;             // scale factor
    static std::string Tri(real x);                // 3 decimals (normed residuals, sigma0, ratios)
    // A distance column of an observation table: "0" when the distance is zero (not measured).
    std::string DelkaNeboNula(real x) const;

    const Tnastaveni& nastaveni;
};

// Unit labels of the current language texts.
struct TjednotkyProtokolu {
    explicit TjednotkyProtokolu(const Tjazyk& jazyk);
    std::string uhel, uhelOdchylka, delka, delkaOdchylka, souradnice, souradniceOdchylka;
};

// An information list: blocks of label/value rows.
struct TinfoSeznam {
    struct Tblok {
        std::string nadpis;
        std::vector<std::pair<std::string, std::string>> radky;
        // Plain lines written after the title's rule, before the rows (sub-headings).
        std::vector<std::string> uvod;
        // A block without its title and rule (a continuation after an empty line).
        bool bezNadpisu = false;
    };
    std::vector<Tblok> bloky;

    Tblok& PridatBlok(const std::string& nadpis);
    // Lines of the list: each block is its title, a "-" rule of the title's length and its
    // rows; an empty line between blocks. Labels are padded on the right to the widest label
    // of the whole list, values on the left to the widest value, joined by two blanks.
    std::vector<std::string> Radky() const;
};


// Ratio k/K as " [0.250]" composed into "k/K [ratio]"; "-" when K is not positive.
std::string PodilText(int k, int K);

// Runs of records of one station: the full records (plny(i)) in list order are cut into
// contiguous runs of equal station number (poradi(i)), and the runs are taken in the order
// of their station numbers. Each run is the list of its record indices.
template <class Plny, class Poradi>
std::vector<std::vector<int>> BehyStanovisek(int pocet, Plny plny, Poradi poradi)
{
    std::vector<std::vector<int>> behy;
    int posledni = 0;
    bool jeBeh = false;
    for (int i = 0; i < pocet; ++i) {
        if (!plny(i)) continue;
        const int p = poradi(i);
        if (!jeBeh || p != posledni) {
            behy.emplace_back();
            posledni = p;
            jeBeh = true;
        }
        behy.back().push_back(i);
    }
    std::stable_sort(behy.begin(), behy.end(), [&poradi](const std::vector<int>& a, const std::vector<int>& b) {
        return poradi(a.front()) < poradi(b.front());
    });
    return behy;
}
