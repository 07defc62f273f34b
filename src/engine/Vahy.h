#pragma once
// A-priori accuracy and weights of the three observation types.
//
// Every observation enters the adjustment with the weight p = (sigma0 / sigma)^2.
// An observation without its own sigma takes the a-priori standard deviation of
// its type (slope distance, horizontal direction, zenith angle). Tvahy holds the
// three type values together with the results of the three sources they can
// come from: internal accuracy (scatter of repeated sets), external accuracy
// (reciprocal observations and triangle closures) and the given accuracy.
//
// Statistics are kept in observation records used as containers: `poradi`
// running number, `cislo_stn` / `cislo_cil` the points concerned, `skupina` the
// count used as pooling weight, `vyska_stn` the standard deviation, `vyska_cil`
// the mean value.
#include "foundation/Funkce.h"
#include "foundation/Typy.h"
#include "observations/Mereni.h"

class Tinfo;
class Tnastaveni;

// The given (typed-in) accuracy of one type.
struct TzadanaPresnost {
    real odchylkaCelkova = -1;
    real odchylkaJednotkovaApriorni = -1;
    real odchylkaJednotkovaAposteriorni = -1;

    void Prazdny() { *this = TzadanaPresnost(); }
};

// Internal accuracy of one type: scatter of the repeated sets at the stations.
class TvnitrniPresnost {
public:
    Tmereni mereniSkupina;       // copies of the observations that took part, annotated
    Tmereni odchylkaSkupina;     // one result record per station and target
    Tmereni odchylkaStanovisko;  // one result record per station
    Tzaznam odchylkaCelkova;     // the overall result
    real odchylkaJednotkovaApriorni = -1;
    real odchylkaJednotkovaAposteriorni = -1;

    void Prazdny();
};

// External accuracy of one type: reciprocal observations or triangle closures.
class TvnejsiPresnost {
public:
    Tmereni mereniTrojuhelnik;   // observations that took part
    Tmereni odchylkaTrojuhelnik; // one result record per reciprocal pair or triangle
    Tzaznam odchylkaCelkova;     // the overall result
    real odchylkaJednotkovaApriorni = -1;
    real odchylkaJednotkovaAposteriorni = -1;
    TtextPole cislaTrojuhelnik;  // point numbers of the triangles, one row each

    void Prazdny();
};

// Accuracy of one observation type.
class Tvaha {
public:
    TvnitrniPresnost vnitrniPresnost;
    TvnejsiPresnost vnejsiPresnost;
    TzadanaPresnost zadanaPresnost;
    real vaha = -1;      // kept -1
    real odchylka = -1;  // the selected a-priori standard deviation of the type; -1 not determined

    void Prazdny();
};

class Tvahy {
public:
    Tvaha delka;
    Tvaha smer;
    Tvaha zenit;
    real odchylkaJednotkovaApriorni = -1;  // sigma0 of the settings, copied by VypocetVah
    int pocetVlaknoHotovo = -1;
    bool jeVlaknoHotovo = false;

    // Empties everything: values -1, lists emptied.
    void Prazdny();

    // Each type's given accuracy := the given standard deviation of the settings;
    // sets the per-type and the overall given-accuracy flags of info.infoVahy.
    // A type whose given value is not a positive number does not count as available.
    void NastavitZadanouPresnost(const Tnastaveni& nastaveni, Tinfo& info);

    // True when the three stored given values still equal the settings (exact comparison).
    bool ZadanaPresnostAktualni(const Tnastaveni& nastaveni) const;

    // Each type's `odchylka` from the source selected in info.infoVahy.typVah
    // (1 internal, 2 external, 3 given; any other value leaves them), and
    // odchylkaJednotkovaApriorni := sigma0 of the settings.
    void VypocetVah(const Tinfo& info, const Tnastaveni& nastaveni);
};

// Pools the standard deviations of the full records of `seznam` into `celkova`:
// skupina := number of pooled records, vyska_stn := sqrt(sum(s_k^2 * n_k) / sum(n_k))
// with s_k = vyska_stn and n_k = skupina of record k. Records without a determined
// deviation (vyska_stn < 0) or without a pooling count (skupina <= 0) do not take part.
// When nothing can be pooled, `celkova` is cleared and the result is false.
bool SdruzitOdchylky(const Tmereni& seznam, Tzaznam& celkova);

// Weight of one observation: p = (sigma0 / sigma), squared. sigma is the observation's
// own standard deviation; when it is not given (<= 0) the type's value `odchylkaTypu`
// serves instead. False (weight untouched) when no usable sigma exists or the weight
// would not be a finite number.
bool VahaMereni(real odchylkaJednotkova, real odchylka, real odchylkaTypu, real& vaha);
