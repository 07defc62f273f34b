#pragma once
// The observed-quantity vectors of the supplementary observations for the adjustment.
#include "observations/VektorMereni.h"

class TdoplnkoveMereni;
class Tsouradnice;
class Tnastaveni;

class TvektorDoplnek {
public:
    TvektorMereni delka;
    TvektorMereni smernik;
    TvektorMereni prevyseni;
    TvektorMereni provazeni;
    int pocet = -1;
    int pocetDelka = -1;
    int pocetSmernik = -1;
    int pocetPrevyseni = -1;
    int pocetProvazeni = -1;
    int pocetDelkaOdlehly = -1;
    int pocetSmernikOdlehly = -1;
    int pocetPrevyseniOdlehly = -1;
    int pocetProvazeniOdlehly = -1;
    bool jeDoplnek = false;
    bool jeDelka = false;
    bool jeSmernik = false;
    bool jePrevyseni = false;
    bool jeProvazeni = false;

    TvektorDoplnek() = default;
    explicit TvektorDoplnek(int pocet);
    // Empty vectors, the nine counts -1, the five flags false.
    void Clear();
    void Kopiruj(const TvektorDoplnek& vektor);
    // The four vectors from the prepared lists of `doplnek`; `souradnice` must be the combined
    // point list of the preparation (approximate followed by fixed points). A record between two
    // fixed points does not enter. Missing deviations take the defaults of nastaveni.doplnek,
    // and the weight is (odchylkaJednotkova / odchylka)^2.
    void Nacist(const TdoplnkoveMereni& doplnek, const Tsouradnice& souradnice, const Tnastaveni& nastaveni,
                real odchylkaJednotkova);
    // Counts and flags from the lengths of the vectors (a plumbing gives two equations).
    void PocetVse();
};
