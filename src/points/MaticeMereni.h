#pragma once
// Repeated determinations of the approximate-coordinate computation, kept so that their lower
// medians can be taken: one gross determination among several cannot move a median.
//   TmaticeMereni      observation records filed by (station index, target index), and per
//                      station setup the sorted orientation shifts with their median record;
//   TmaticeSouradnice  per point index the sorted X, Y and Z of all determinations and the
//                      coordinate-wise median point.
// The lower median of n sorted values is the one at 0-based index (n - 1) / 2.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Matice.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"

// Inserts `hodnota` before the first element not smaller than it (at the end when there is
// none), so an ascending vector stays ascending and an equal value goes before its equals.
void VlozitSerazene(Tvector& v, real hodnota);
// The element at (n - 1) / 2 of a non-empty vector.
real DolniMedian(const Tvector& serazene);

// n x n lists of records, addressed as matice[i][j]; only the lists that hold records take
// memory, so large networks cost no n^2 storage.
class TmaticeZaznamu {
public:
    using Tseznam = std::vector<Tzaznam>;

    class Radek {
    public:
        explicit Radek(const std::unordered_map<int, Tseznam>* radek) : radek(radek) {}
        // The records from the row's point to point j (empty when there are none).
        const Tseznam& operator[](int j) const;
    private:
        const std::unordered_map<int, Tseznam>* radek;
    };

    void Velikost(int pocetBodu);
    int Pocet() const { return static_cast<int>(radky.size()); }
    // Row i; an index outside 0 .. n-1 raises std::out_of_range.
    Radek operator[](int i) const;
    // The list at (i, j) for filing; indices outside 0 .. n-1 raise std::out_of_range.
    Tseznam& Seznam(int i, int j);
    // Ascending indices j of the lists of row i, and ascending indices i of the lists of column
    // j, so that a search in index order visits only the lists there are (std::out_of_range
    // outside 0 .. n-1).
    const std::vector<int>& Sloupce(int i) const;
    const std::vector<int>& RadkyVeSloupci(int j) const;

private:
    std::vector<std::unordered_map<int, Tseznam>> radky;
    std::vector<std::vector<int>> sloupceRadku;
    std::vector<std::vector<int>> radkySloupcu;
};

// Files the orientation shift of a record into the ascending shifts of its setup: the first
// record becomes the setup's median record, later ones only move its shift to the new lower
// median.
void VlozitPosun(Tvector& posuny, Tzaznam& median, const Tzaznam& zaznam);

class TmaticeMereni {
public:
    TmaticeZaznamu matice;                 // records from point i to point j, in filing order
    std::vector<Tvector> orientacniPosun;  // per setup: the filed orientation shifts, ascending
    std::vector<Tzaznam> median;           // per setup: the median record (poradi 0: none yet)

    TmaticeMereni(int pocetBodu = 0, int pocetStanovisek = 0);

    // Files a copy of the record at (iStn, iCil).
    void PridejZaznam(const Tzaznam& zaznam);
    // PridejZaznam for every record of the list (full or not).
    void PridejMereni(const Tmereni& mereni);
    // Files the record and its orientation shift: the first record of a setup becomes the
    // setup's median record; later ones only move its shift to the new lower median.
    void VlozZaznam(const Tzaznam& zaznam);
    // The median record of setup slot `poradi` (0-based), when one was filed.
    bool VratZaznamMedian(Tzaznam& zaznam, int poradi) const;
};

class TmaticeSouradnice {
public:
    std::vector<Tvector> X, Y, Z;  // per point index: the determinations
    std::vector<Tbod> median;      // per point index: the median point (JePlny: determined)
    std::vector<std::string> cislaBodu;  // point numbers; the position is the point index

    explicit TmaticeSouradnice(int pocet = 0);

    // PridejBod at its index for every full point whose number is in cislaBodu.
    void PridejSouradnice(const Tsouradnice& souradnice);
    // Appends X, Y, Z without sorting and makes a copy of the point the median point.
    void PridejBod(const Tbod& bod, int poradi);
    // ZaraditBodDleVelikost when the index has a determination, PridejBod otherwise.
    void VlozitBod(const Tbod& bod, int poradi);
    // Sorted insertion of X, Y, Z and the new coordinate-wise lower median; the other fields
    // of the median point stay those of the first determination.
    void ZaraditBodDleVelikost(const Tbod& bod, int poradi);
    bool VratBodMedian(Tbod& bod, int poradi) const;
    // The list becomes the median points, one per index (all-zero records where undetermined).
    void Median2Souradnice(Tsouradnice& souradnice) const;

private:
    void Index(int poradi) const;
};
