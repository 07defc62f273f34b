#pragma once
// A real in 18 significant digits, the text std::to_chars gives with chars_format::general and
// precision 18 ("%.18Lg"), only several times faster: the digits are worked out in 64- to
// 192-bit integers instead of the C library's arbitrary precision. The text is exactly the
// same: correctly rounded (halves to even, on the exact binary value), trailing zeros dropped,
// exponent form ("1.5e-05", "2.5e+20") when the decimal exponent is below -4 or from 18 up.
#include "foundation/Typy.h"

// Room enough for every text CisloNaZnaky18 writes, sign and exponent included.
inline constexpr int delkaZnakuCisla18 = 32;

// Writes x from b on (delkaZnakuCisla18 characters must be free, no terminating zero) and
// returns the end of the text. Values far from 1 (below about 1e-38 or from about 1e45 up),
// subnormals, infinities and NaN go through std::to_chars itself.
char* CisloNaZnaky18(char* b, real x);
