#pragma once
// Shared pieces of the fuzz targets: the input as a file (the readers take paths, and the
// decoding of the bytes is part of what is tried), settings varied by the first byte, and
// the check that nothing read holds a value that is not finite.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "foundation/Nastaveni.h"

namespace fuzz {

// A file of this process in a memory-backed folder when there is one.
inline const std::string& Cesta(const char* pripona)
{
    static std::string cesta = [pripona] {
        const char* slozka = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(slozka) + "/kartavo-fuzz-" + std::to_string(::getpid()) + pripona;
    }();
    return cesta;
}

inline const std::string& Zapsat(const std::uint8_t* data, std::size_t velikost, const char* pripona)
{
    const std::string& cesta = Cesta(pripona);
    std::FILE* f = std::fopen(cesta.c_str(), "wb");
    if (!f) std::abort();
    if (velikost && std::fwrite(data, 1, velikost, f) != velikost) std::abort();
    std::fclose(f);
    return cesta;
}

// Units of the display settings from one byte: angle 0-3, length 0-1, coordinates 0-1, order 0-1.
inline void Jednotky(Tnastaveni& n, std::uint8_t b)
{
    n.jednotky.uhel = b & 3;
    n.jednotky.delka = (b >> 2) & 1;
    n.jednotky.souradnice = (b >> 3) & 1;
    n.jednotky.poradiSouradnice = (b >> 4) & 1;
}

// A value read from a file must be finite: NaN or infinity is a reader's fault.
inline void Konecne(long double x)
{
    if (!std::isfinite(x)) __builtin_trap();
}

}  // namespace fuzz
