#include <gtest/gtest.h>

#include "foundation/CisloText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

// The fast 18-digit text must be the very text of std::to_chars(general, 18), which serves as
// the independent reference throughout; a few cases are also written out by hand.
namespace {

std::string Rychle(real x)
{
    char b[delkaZnakuCisla18];
    return std::string(b, CisloNaZnaky18(b, x));
}

std::string Reference(real x)
{
    char b[64];
    const auto [p, ec] = std::to_chars(b, b + sizeof b, x, std::chars_format::general, 18);
    EXPECT_EQ(ec, std::errc());
    return std::string(b, p);
}

// A real from its 64-bit mantissa and its 16 bits of sign and biased exponent.
real ZBitu(std::uint64_t mantisa, unsigned znamenkoExponent)
{
    unsigned char b[sizeof(real)] = {};
    std::memcpy(b, &mantisa, 8);
    b[8] = static_cast<unsigned char>(znamenkoExponent & 0xff);
    b[9] = static_cast<unsigned char>(znamenkoExponent >> 8);
    real x;
    std::memcpy(&x, b, sizeof x);
    return x;
}

// Counts and shows (at most a few) values whose text differs from the reference.
struct Tporovnani {
    long pocet = 0, rozdilu = 0;
    void operator()(real x)
    {
        ++pocet;
        const std::string r = Reference(x), f = Rychle(x);
        if (r != f && ++rozdilu <= 10) ADD_FAILURE() << "reference " << r << ", fast " << f;
    }
};

TEST(CisloText, HandDerivedTexts)
{
    // exact binary values whose decimal expansion is known
    const struct {
        real x;
        const char* text;
    } pripady[] = {
        {0.0L, "0"},
        {-0.0L, "-0"},
        {1.0L, "1"},
        {-2.5L, "-2.5"},
        {0.0001220703125L, "0.0001220703125"},        // 2^-13: the last fixed form
        {0.00006103515625L, "6.103515625e-05"},       // 2^-14: below 1e-4, exponent form
        {250000000000000000000.0L, "2.5e+20"},
        {123456789012345678.0L, "123456789012345678"},  // 18 digits: the last fixed form
        {1152921504606846976.0L, "1.15292150460684698e+18"},  // 2^60, 19 digits rounded
        {99999999999999999.75L, "99999999999999999.8"},
        // exact halves: to the even neighbour
        {100000000000000000.5L, "100000000000000000"},
        {100000000000000001.5L, "100000000000000002"},
        {999999999999999999.5L, "1e+18"},  // the carry makes a new digit
        {524287.0L / 524288.0L, "0.999998092651367188"},
        {524285.0L / 524288.0L, "0.999994277954101562"},
        {-524283.0L / 524288.0L, "-0.999990463256835938"},
        {std::ldexp(1.0L, -100), "7.88860905221011805e-31"},
        {std::ldexp(1.0L, 100), "1.2676506002282294e+30"},  // ...940|1497: trailing zero dropped
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(Rychle(p.x), Reference(p.x));
        EXPECT_EQ(Rychle(p.x), p.text);
    }
}

TEST(CisloText, ValuesTheFastPathLeavesAlone)
{
    Tporovnani porovnat;
    const real lim[] = {std::numeric_limits<real>::infinity(), std::numeric_limits<real>::quiet_NaN(),
                        std::numeric_limits<real>::max(), std::numeric_limits<real>::min(),
                        std::numeric_limits<real>::denorm_min(), std::numeric_limits<real>::min() / 3,
                        1e-39L, 1e-300L, 1e45L, 1e300L, 1e4000L, 1e-4000L};
    for (const real x : lim) {
        porovnat(x);
        porovnat(-x);
    }
    // the rare encodings: the leading mantissa bit clear with a non-zero exponent
    porovnat(ZBitu(0x4000000000000000ULL, 0x3fff));
    porovnat(ZBitu(0x0000000000000001ULL, 0x0001));
    porovnat(ZBitu(0x8000000000000000ULL, 0x0000));  // a pseudo-subnormal
    EXPECT_EQ(porovnat.rozdilu, 0);
}

// Where rounding to 18 digits carries into a new leading digit (9.99...95e5 -> 1e+06), and
// the switches between fixed and exponent form, checked a few units of the last place around
// every power of ten and around the point halfway below it.
TEST(CisloText, AroundPowersOfTen)
{
    Tporovnani porovnat;
    for (int k = -45; k <= 50; ++k) {
        const real mocnina = std::pow(10.0L, static_cast<real>(k));
        const real hranice = mocnina * (1 - 5e-19L);  // 9.999...95 units of the 18th digit
        for (real stred : {mocnina, hranice}) {
            real x = stred;
            for (int i = 0; i < 40; ++i) x = std::nextafter(x, 0.0L);
            for (int i = 0; i < 80; ++i, x = std::nextafter(x, std::numeric_limits<real>::infinity())) {
                porovnat(x);
                porovnat(-x);
            }
        }
    }
    EXPECT_EQ(porovnat.rozdilu, 0);
}

// Values exactly halfway between two 18-digit texts: o / 2^m has m decimals ending in 5, so
// with o * 5^m of 19 digits the 19th digit is that 5 and nothing follows.
TEST(CisloText, ExactHalvesGoToEven)
{
    std::mt19937_64 g(20261213);
    Tporovnani porovnat;
    for (int m = 0; m <= 26; ++m) {
        std::uint64_t petka = 1;
        for (int i = 0; i < m; ++i) petka *= 5;
        const std::uint64_t od = (1000000000000000000ULL + petka - 1) / petka;
        const std::uint64_t po = std::min<std::uint64_t>(10000000000000000000ULL / petka, ~0ULL >> 1);
        ASSERT_GT(po, od + 2);
        for (int i = 0; i < 4000; ++i) {
            std::uint64_t o = od + g() % (po - od);
            if (m == 0) o = o / 10 * 10 + 5;  // an integer: its last digit is the 5
            else o |= 1;
            if (o >= po) continue;
            porovnat(std::ldexp(static_cast<real>(o), -m));
            porovnat(-std::ldexp(static_cast<real>(o), -m));
        }
    }
    EXPECT_GT(porovnat.pocet, 150000);
    EXPECT_EQ(porovnat.rozdilu, 0);
}

TEST(CisloText, RandomBitPatterns)
{
    std::mt19937_64 g(7);
    Tporovnani porovnat;
    // normal numbers from about 1e-45 to 1e+50: the handled range and a margin on both sides
    for (int i = 0; i < 1000000; ++i) {
        const unsigned exponent = 16383 - 150 + static_cast<unsigned>(g() % 316);
        porovnat(ZBitu(g() | (1ULL << 63), exponent | (g() & 1 ? 0x8000u : 0u)));
    }
    // any 80 bits at all: every exponent, subnormals, infinities, NaN and the rare encodings
    for (int i = 0; i < 200000; ++i) porovnat(ZBitu(g(), static_cast<unsigned>(g() & 0xffff)));
    // values a survey writes: coordinates, angles, deviations, reached by arithmetic
    std::uniform_real_distribution<double> rozsah(-8.0, 7.0);
    for (int i = 0; i < 200000; ++i) {
        const real x = std::pow(10.0L, static_cast<real>(rozsah(g))) * (1 + static_cast<real>(g() % 1000) / 7);
        porovnat(x);
        porovnat(std::round(x * 10000) / 10000);  // a value typed with four decimals
    }
    EXPECT_EQ(porovnat.rozdilu, 0);
}

}  // namespace
