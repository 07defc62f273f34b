#pragma once
// Reliability of the adjusted network and the global test of the adjustment.
//
// Per observation equation k with the a-priori weight p_k = (sigma0 / sigma_k)^2, the
// residual v_k and q_k = (A Q A^T)_kk:
//   redundancy number      r_k = 1 - p_k q_k                 (in [0, 1]; their sum is the redundancy)
//   deviation of residual  sigma_v = sigma_k sqrt(r_k)
//   standardised residual  w_k = v_k / sigma_v
//   minimal detectable bias  MDB_k = delta0 sigma_k / sqrt(r_k)
//   external reliability   dx = Q a_k^T p_k MDB_k: the largest horizontal and vertical shift of
//                          any determined point that an undetected bias of that size would cause.
// An equation with r_k below 1e-6 is not checked by any other observation: it has no w, no MDB
// and no external reliability. Below the weak level it is weakly checked.
//
// delta0 = k(alfa0) + Phi^-1(beta0), k the two-sided normal quantile: the shift of the
// standardised residual that the test at level alfa0 detects with probability beta0.
//
// The global test compares sigma0_aposteriori^2 / sigma0_apriori^2 (times the redundancy
// f, a chi-square variable with f degrees of freedom) with the two-sided bounds
// chi2(alfa0/2, f) / f and chi2(1 - alfa0/2, f) / f.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Matice.h"
#include "foundation/Typy.h"

class Tmodel2;
struct TnastaveniSpolehlivosti;

// ------------------------------------------------------------------ chi-square distribution

// Regularised lower incomplete gamma function P(a, x) = gamma(a, x) / Gamma(a), and its
// complement Q(a, x) = 1 - P(a, x) computed without cancellation. a > 0, x >= 0; NaN otherwise.
real GamaDolni(real a, real x);
real GamaHorni(real a, real x);
// The chi-square distribution function with f degrees of freedom.
real ChiKvadratDistribuce(real x, real f);
// The p-quantile of the chi-square distribution with f > 0 degrees of freedom, 0 < p < 1,
// to about 1e-12 relative. Throws std::domain_error for arguments outside.
real KvantilChiKvadrat(real p, real f);

// delta0 from the significance level alfa0 (two-sided) and the power beta0.
real Delta0(real alfa0, real beta0);

// ------------------------------------------------------------------ reliability

// How well an observation is checked by the others.
enum class Tkontrola { ok, slaba, zadna };

// Redundancy numbers below this are taken as 0: the observation is not checked at all.
inline constexpr real MIN_REDUNDANCE = 1e-6L;

struct TspolehlivostRovnice {
    real r = 0;           // redundancy number
    real sigmaV = 0;      // standard deviation of the residual (observation units)
    real w = 0;           // standardised residual (0 when not checked)
    real mdb = 0;         // minimal detectable bias (0 when not checked)
    real vnejsiXY = 0;    // largest horizontal shift of a point caused by the MDB (m)
    real vnejsiZ = 0;     // largest vertical shift (m)
    bool maVnejsi = false;  // the external reliability was computed
    Tkontrola kontrola = Tkontrola::ok;
};

// Summary of one block of observations (the seven blocks of the adjustment).
struct TsouhrnBloku {
    int32_t pocet = 0;         // equations
    real sumaR = 0;
    real minR = 0;             // smallest redundancy number (0 when the block is empty)
    real maxMdb = 0;           // largest MDB among the checked equations (0 when none)
    int32_t pocetZadna = 0, pocetSlaba = 0;
};

struct TglobalniTest {
    bool platny = false;       // redundancy > 0 and both unit deviations usable
    int32_t redundance = 0;
    real alfa = 0;
    real statistika = 0;       // sigma0_aposteriori^2 / sigma0_apriori^2
    real dolni = 0, horni = 0;
    bool prosel = false;
};

struct Tspolehlivost {
    real alfa0 = 0, beta0 = 0, delta0 = 0, mezSlaba = 0;
    bool vnejsi = false;                       // external reliability computed
    std::vector<TspolehlivostRovnice> rovnice;  // in the order of the observation equations
    TsouhrnBloku blok[7];
    real sumaR = 0;
    std::vector<int32_t> zadna, slaba;          // equation indexes, ascending
    TglobalniTest test;
};

// The ingredients in matrix form (for a model see VypocistSpolehlivost below).
// AT: the observation-major design matrix (row k = the unknowns and derivatives of equation
// k); p, v: weights and residuals; q: diagonal of A Q A^T; pocetSouradnic: the first unknowns
// that are the coordinates X, Y, Z of the determined points. `resit`, when given, returns
// x = Q b (u values) for a right-hand side b given by its non-zeros; without it the external
// reliability is not computed. False on an arithmetic fault or inconsistent sizes.
struct TvstupSpolehlivosti {
    const Tsparse* AT = nullptr;
    const Tvector* p = nullptr;
    const Tvector* v = nullptr;
    const Tvector* q = nullptr;
    int32_t m = 0, u = 0, pocetSouradnic = 0;
    int32_t velikostBloku[7] = {0, 0, 0, 0, 0, 0, 0};  // equations per block (sum m)
    real sigma0 = 1;
    real sigma0Aposteriori = 0;
    int32_t redundance = 0;
    std::function<bool(const TindexVector&, const Tvector&, Tvector&)> resit;
    // With more than 1 the equations' solves are shared by two threads (resit must then
    // be safe to call from two threads at once).
    int vlakna = 1;
};
bool VypocistSpolehlivost(const TvstupSpolehlivosti& vstup, real alfa0, real beta0, real mezSlaba,
                          Tspolehlivost& vysledek);

// The external reliability is computed for this model under these settings (off, on, or by
// the number of unknowns).
bool PocitatVnejsiSpolehlivost(const Tmodel2& model, const TnastaveniSpolehlivosti& nastaveni);

// The reliability of an adjusted and evaluated model (Vyhodnoceni done): on the dense path Q
// is read from the model, on the sparse path every column it needs comes from a solve with
// the factor of the covariance step.
bool VypocistSpolehlivost(const Tmodel2& model, const TnastaveniSpolehlivosti& nastaveni, Tspolehlivost& vysledek);

// The record index and the component (0, or 1 for the Y equation of plumbing) of equation
// k inside its block b of sizes velikost[7]; false when k lies outside.
bool PolohaRovnice(const int32_t velikost[7], int32_t k, int& blok, int32_t& zaznam, int& slozka);
