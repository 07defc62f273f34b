#pragma once
// The one real type of the program: extended precision (80-bit, 64-bit mantissa).
// Every computed quantity, threshold and stored value uses it.
#include <limits>

using real = long double;

static_assert(std::numeric_limits<real>::digits == 64, "the program needs 80-bit extended precision");
