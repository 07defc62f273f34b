#include "foundation/CisloText.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr int maxNasobku = 55;  // 5^55 < 2^128: x * 10^q for q up to 55 by one multiplication
constexpr int maxDelitele = 27; // 5^27 < 2^64: x / 10^p for p up to 27 by one division

struct Tpetky {
    u128 p[maxNasobku + 1];
    constexpr Tpetky() : p()
    {
        p[0] = 1;
        for (int i = 1; i <= maxNasobku; ++i) p[i] = p[i - 1] * 5;
    }
};
constexpr Tpetky PETKY;

constexpr u64 DESET_NA_17 = 100000000000000000ULL;
constexpr u64 DESET_NA_18 = 1000000000000000000ULL;

// What was cut off below the integer part, against one half of its last unit.
enum class Tzbytek { nula, podPolovinou, polovina, nadPolovinou };

char* ZalozniCesta(char* b, real x)
{
    return std::to_chars(b, b + delkaZnakuCisla18, x, std::chars_format::general, 18).ptr;
}

// floor(x * 10^q) for q >= 0, x = m * 2^e: (m * 5^q) * 2^(e + q), the product in three limbs.
// False when the integer part would not fit 64 bits.
bool Nasobit(u64 m, int e, int q, u64& d, Tzbytek& z)
{
    const u128 p = PETKY.p[q];
    const u128 a = static_cast<u128>(m) * static_cast<u64>(p);
    const u128 c = static_cast<u128>(m) * static_cast<u64>(p >> 64);
    u64 l[3];
    l[0] = static_cast<u64>(a);
    const u128 stred = (a >> 64) + static_cast<u64>(c);
    l[1] = static_cast<u64>(stred);
    l[2] = static_cast<u64>(c >> 64) + static_cast<u64>(stred >> 64);
    const int posun = e + q;
    if (posun >= 0) {
        // an integer: only the lowest limb may be in use, and it must survive the shift
        if (l[1] || l[2] || posun >= 64 || (posun > 0 && (l[0] >> (64 - posun)) != 0)) return false;
        d = l[0] << posun;
        z = Tzbytek::nula;
        return true;
    }
    const int s = -posun;
    if (s >= 192) return false;
    const int w = s >> 6, bit = s & 63;
    // bits above s + 64 must be empty
    for (int i = w + 2; i < 3; ++i)
        if (l[i]) return false;
    if (w + 1 < 3 && (l[w + 1] >> bit)) return false;
    d = l[w] >> bit;
    if (bit && w + 1 < 3) d |= l[w + 1] << (64 - bit);
    // the bit of one half and the bits below it
    const int t = s - 1;
    const bool pul = (l[t >> 6] >> (t & 63)) & 1;
    bool nizsi = (l[t >> 6] & ((u64(1) << (t & 63)) - 1)) != 0;
    for (int i = 0; i < (t >> 6); ++i) nizsi = nizsi || l[i];
    z = pul ? (nizsi ? Tzbytek::nadPolovinou : Tzbytek::polovina) : (nizsi ? Tzbytek::podPolovinou : Tzbytek::nula);
    return true;
}

// floor(x / 10^p) for 1 <= p <= 27, x = m * 2^e: (m * 2^(e - p)) / 5^p in 128 bits.
bool Delit(u64 m, int e, int p, u64& d, Tzbytek& z)
{
    const u64 petka = static_cast<u64>(PETKY.p[p]);
    const int t = e - p;
    u128 citatel, jmenovatel;
    if (t >= 0) {
        if (t > 63) return false;
        citatel = static_cast<u128>(m) << t;
        jmenovatel = petka;
    } else {
        if (-t > 63) return false;
        citatel = m;
        jmenovatel = static_cast<u128>(petka) << -t;
    }
    const u128 podil = citatel / jmenovatel;
    if (podil >> 64) return false;
    d = static_cast<u64>(podil);
    const u128 r2 = (citatel - podil * jmenovatel) * 2;
    z = r2 == 0 ? Tzbytek::nula
        : r2 < jmenovatel ? Tzbytek::podPolovinou
        : r2 == jmenovatel ? Tzbytek::polovina
                           : Tzbytek::nadPolovinou;
    return true;
}

const char DVOJICE[201] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                          "8081828384858687888990919293949596979899";

void Dvojice(char* c, unsigned k)
{
    std::memcpy(c, DVOJICE + 2 * k, 2);
}

// The 9 digits of v < 10^9, in short independent steps rather than one long chain of divisions.
void Cislice9(char* c, std::uint32_t v)
{
    const std::uint32_t a = v / 10000, b = v % 10000;
    const std::uint32_t a4 = a % 10000;
    c[0] = static_cast<char>('0' + a / 10000);
    Dvojice(c + 1, a4 / 100);
    Dvojice(c + 3, a4 % 100);
    Dvojice(c + 5, b / 100);
    Dvojice(c + 7, b % 100);
}

// The 18 digits of d (10^17 <= d < 10^18) from c on.
void Cislice18(char* c, u64 d)
{
    const u64 horni = d / 1000000000;
    Cislice9(c, static_cast<std::uint32_t>(horni));
    Cislice9(c + 9, static_cast<std::uint32_t>(d - horni * 1000000000));
}

}  // namespace

char* CisloNaZnaky18(char* b, real x)
{
    static_assert(sizeof(real) >= 10 && std::numeric_limits<real>::digits == 64, "80-bit extended real expected");
    unsigned char bajty[sizeof(real)];
    std::memcpy(bajty, &x, sizeof(real));
    u64 m;
    std::memcpy(&m, bajty, 8);
    const unsigned znamenkoExponent = bajty[8] | (unsigned(bajty[9]) << 8);
    const bool zaporne = znamenkoExponent & 0x8000;
    const int exponent = static_cast<int>(znamenkoExponent & 0x7fff);
    if (exponent == 0 && m == 0) {
        char* c = b;
        if (zaporne) *c++ = '-';
        *c++ = '0';
        return c;
    }
    // normal numbers only (the leading bit set): the rest are rare and go the long way
    if (exponent == 0 || exponent == 0x7fff || !(m >> 63)) return ZalozniCesta(b, x);
    const int e2 = exponent - 16383;  // x in [2^e2, 2^(e2 + 1))
    const int e = e2 - 63;            // x = m * 2^e
    // k = floor(log10 x) is kOdhad or kOdhad + 1 (the constant is just under log10 2)
    const int kOdhad = static_cast<int>((static_cast<long long>(e2) * 1292913986LL) >> 32);
    const int q = 17 - kOdhad;
    if (q > maxNasobku || q < -maxDelitele) return ZalozniCesta(b, x);
    u64 d;
    Tzbytek z;
    if (!(q >= 0 ? Nasobit(m, e, q, d, z) : Delit(m, e, -q, d, z))) return ZalozniCesta(b, x);
    int k = kOdhad;
    if (d >= DESET_NA_18) {
        // one digit too many: the last digit joins what is cut off
        const unsigned c = static_cast<unsigned>(d % 10);
        d /= 10;
        ++k;
        const bool nenula = z != Tzbytek::nula;
        z = c > 5 || (c == 5 && nenula) ? Tzbytek::nadPolovinou
            : c == 5                    ? Tzbytek::polovina
            : c > 0 || nenula           ? Tzbytek::podPolovinou
                                        : Tzbytek::nula;
    }
    if (d < DESET_NA_17) return ZalozniCesta(b, x);  // the estimate of the exponent was off
    if (z == Tzbytek::nadPolovinou || (z == Tzbytek::polovina && (d & 1))) {
        if (++d == DESET_NA_18) {
            d = DESET_NA_17;
            ++k;
        }
    }

    char cislice[18];
    Cislice18(cislice, d);
    int n = 18;  // significant digits without the trailing zeros
    while (n > 1 && cislice[n - 1] == '0') --n;

    char* c = b;
    if (zaporne) *c++ = '-';
    if (k >= -4 && k < 18) {
        if (k >= 0) {
            std::memcpy(c, cislice, static_cast<std::size_t>(k + 1));
            c += k + 1;
            if (n > k + 1) {
                *c++ = '.';
                std::memcpy(c, cislice + k + 1, static_cast<std::size_t>(n - k - 1));
                c += n - k - 1;
            }
        } else {
            *c++ = '0';
            *c++ = '.';
            for (int i = 0; i < -k - 1; ++i) *c++ = '0';
            std::memcpy(c, cislice, static_cast<std::size_t>(n));
            c += n;
        }
        return c;
    }
    *c++ = cislice[0];
    if (n > 1) {
        *c++ = '.';
        std::memcpy(c, cislice + 1, static_cast<std::size_t>(n - 1));
        c += n - 1;
    }
    *c++ = 'e';
    *c++ = k < 0 ? '-' : '+';
    const unsigned a = static_cast<unsigned>(k < 0 ? -k : k);
    if (a >= 100) {
        *c++ = static_cast<char>('0' + a / 100);
        std::memcpy(c, DVOJICE + 2 * (a % 100), 2);
    } else {
        std::memcpy(c, DVOJICE + 2 * a, 2);
    }
    return c + 2;
}
