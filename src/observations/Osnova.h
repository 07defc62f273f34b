#pragma once
// A plain grouping container: buckets of observation records, each with a number.
#include "observations/Mereni.h"

#include <vector>

struct Tstanovisko {
    std::vector<Tzaznam> zaznam;
    int poradi = 0;  // the bucket's number

    void PridejZaznam(const Tzaznam& z) { zaznam.push_back(z); }
};

class Tosnova {
public:
    std::vector<Tstanovisko> stanovisko;

    Tosnova() = default;
    Tosnova(int pocet1, int pocet2) { Velikost(pocet1, pocet2); }

    // pocet1 buckets, every bucket resized to pocet2 records
    void Velikost(int pocet1, int pocet2);
    void Clear() { Velikost(0, 0); }
    void PridejStanovisko(const Tstanovisko& zaznam_novy) { stanovisko.push_back(zaznam_novy); }
    void Kopiruj(const Tosnova& osnova);
};
