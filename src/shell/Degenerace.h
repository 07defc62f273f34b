#pragma once
// What a degenerate network did: convergence of the adjustment, divergence, coincident
// points, and the texts that name the failed step and the points.
#include <string>
#include <vector>

#include "foundation/Typy.h"

class Tjazyk;
class Tmodel2;
class Tsouradnice;

// Pairs of points of the lists closer than 1 mm in each of X, Y and Z, as "A = B"
// (each pair once, in list order; at most `nejvyse` pairs).
std::vector<std::string> TotozneBody(const std::vector<const Tsouradnice*>& seznamy, std::size_t nejvyse = 10);

// True when both phases of the last adjustment met their limits: the coordinate increments
// of the Gauss-Newton iterations and, when the robust phase ran, the change of the weights.
bool VyrovnaniKonvergovalo(const Tmodel2& model);

// True when the iterations ran away instead of merely not settling: the last increment is
// larger than the first one, or a value is not finite, or an adjusted point lies far outside
// the extent of the approximate and fixed coordinates (ten times the extent beyond it, at
// least 1 km). `prirustky` holds the largest increment of each iteration in order.
bool VyrovnaniDivergovalo(const Tmodel2& model, const std::vector<real>& prirustky,
                          const Tsouradnice& vychozi, const Tsouradnice& fixni);

// The general processing error with the step that failed ("[4/2] adjustment iterations") and
// the coincident points.
std::string TextSelhaniKroku(const Tjazyk& jazyk, const std::string& zakladniText, const std::string& krok,
                             const std::vector<std::string>& totozne);
