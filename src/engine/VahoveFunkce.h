#pragma once
// Robust weight functions for iteratively re-weighted least squares.
//
// Each function maps the standardised residual x = v / sigma (sigma = the
// observation's a-priori standard deviation) to a factor that multiplies the
// observation's a-priori weight. Large residuals get small factors, so that a
// gross error loses its influence and shows up as a large residual.
//
// Every function except the L1 norm returns at least ROBUSTNI_MIN_VAHA: an
// observation is never switched off completely, which keeps the normal
// equations regular.
#include "foundation/Typy.h"

#include <vector>

// Smallest factor any weight function (except the L1 norm) returns.
inline constexpr real ROBUSTNI_MIN_VAHA = 1e-10L;

// Numbers of the weight functions, in the order of the method list of the settings.
enum TrobustniOdhad : int {
    odhadHuber = 1,
    odhadMHuber = 2,
    odhadHampel = 3,
    odhadTalwar = 4,
    odhadCauchy = 5,
    odhadTukey = 6,
    odhadGeman = 7,
    odhadAndrews = 8,
    odhadWelsh = 9,
    odhadFair = 10,
    odhadL1 = 11,
    odhadL1L2 = 12,
};

// The individual functions. The thresholds are the function's own constants;
// the defaults are the values the adjustment uses. None applies the floor:
// RobustniVaha does that.
real VahaHuber(real x, real c = 1.345L);                          // 1; c/|x|
real VahaMHuber(real x, real a = 2.0L, real b = 3.0L);            // 1; a/|x|; 0 beyond b
real VahaHampel(real x, real a = 2.0L, real b = 4.0L, real c = 8.0L); // 1; a/|x|; a(c-|x|)/((c-b)|x|); 0
real VahaTalwar(real x, real c = 2.795L);                         // 1; 0 beyond c
real VahaCauchy(real x);                                          // 1/(1+x^2)
real VahaTukey(real x, real c = 4.685L);                          // (1-(x/c)^2)^2; 0 from c on
real VahaGeman(real x);                                           // 1/(1+x^2)^2
real VahaAndrews(real x);                                         // sin|x|/|x|; 1 at 0; 0 beyond pi
real VahaWelsh(real x, real c = 2.985L);                          // exp(-(x/c)^2)
real VahaFair(real x, real c = 1.4L);                             // 1/(1+|x|/c)
real VahaL1(real x, real eps = 0.001L);                           // 1/|x|, 1/eps for |x| <= eps
real VahaL1L2(real x);                                            // 1/sqrt(1+x^2/2)

// The weight factor of estimator `typ` (1..12, TrobustniOdhad) for the
// standardised residual x, with the floor applied (not for the L1 norm).
// Any other `typ` gives 0. Throws std::domain_error when x is NaN.
real RobustniVaha(int typ, real x);

// The factor of one observation with residual `oprava` and a-priori standard
// deviation `odchylka`: x = oprava / odchylka, then RobustniVaha.
// False (factor untouched) when the standard deviation is not positive or the
// standardised residual is not a finite number.
bool RobustniFaktor(int typ, real oprava, real odchylka, real& faktor);

// Robust update of one block of observations: for the observations
// e = prvni, prvni + 1, ..., prvni + odchylky.size() - 1 (odchylky[i] is the
// a-priori standard deviation of observation prvni + i):
//   w = RobustniVaha(typ, opravy[e] / odchylky[i]),
//   zmenaVahy := max(zmenaVahy, |faktory[e] - w|),
//   faktory[e] := w, uloziste[e] := diagonalaVah[e] * w.
// The factors always multiply the a-priori weights; they do not accumulate.
// False when the block does not fit the vectors or a factor cannot be formed;
// the observations before the faulty one are then already updated.
bool RobustniVahyBloku(int typ, const std::vector<real>& opravy, int prvni, const std::vector<real>& odchylky,
                       const std::vector<real>& diagonalaVah, std::vector<real>& faktory,
                       std::vector<real>& uloziste, real& zmenaVahy);
