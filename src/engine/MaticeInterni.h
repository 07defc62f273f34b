#pragma once
// Internal helpers of the matrix kit (not for use outside Matice*.cpp and Vlakna.cpp).
#include <cfenv>
#include <cmath>
#include <cstdint>

#include "engine/Matice.h"

// Watches the floating-point fault flags of the current thread over one operation:
// division by zero, invalid operation (square root of a negative number, 0 * inf,
// inf - inf, ...) and overflow. The flags that were raised before the watch are
// restored together with the new ones when it ends, so nested watches do not hide
// faults from each other.
class ThlidacAritmetiky {
public:
    static constexpr int kChyby = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
    ThlidacAritmetiky()
    {
        std::fegetexceptflag(&puvodni_, kChyby);
        std::feclearexcept(kChyby);
    }
    ~ThlidacAritmetiky()
    {
        const int nove = std::fetestexcept(kChyby);
        std::fesetexceptflag(&puvodni_, kChyby);
        if (nove != 0) std::feraiseexcept(nove);
    }
    ThlidacAritmetiky(const ThlidacAritmetiky&) = delete;
    ThlidacAritmetiky& operator=(const ThlidacAritmetiky&) = delete;

    bool Chyba() const { return std::fetestexcept(kChyby) != 0; }

private:
    std::fexcept_t puvodni_{};
};

inline bool JeKonecne(real x) { return std::isfinite(x); }

inline bool JeCtvercova(const Tmatrix& M, int32_t n)
{
    if (static_cast<int64_t>(M.size()) < n) return false;
    for (int32_t i = 0; i < n; ++i)
        if (static_cast<int64_t>(M[i].size()) < n) return false;
    return true;
}
