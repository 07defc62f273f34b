/*
 * Tests the shared text and number helpers. They split and join line items, count UTF-8 characters
 * and read numbers within magnitude limits. They write numbers in general, rounded and
 * fixed-decimal forms, and convert angles, angle deviations and lengths between unit codes and
 * radians, including D.MMSS. They normalise angles, combine the two face readings, and lay out
 * text tables and matrices. Expected values come from literals, from the C library's printf, or
 * from the local DmsText and Radiany helpers, which build D.MMSS text and radians without calling
 * the helpers they check.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "foundation/Funkce.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

// gtest's own NEAR compares doubles; these keep the full 80-bit precision.
#define EXPECT_REAL_NEAR(a, b, tol) \
    EXPECT_LE(std::fabs(static_cast<real>(a) - static_cast<real>(b)), static_cast<real>(tol)) \
        << #a " = " << CisloNaText(a)
// Same check as EXPECT_REAL_NEAR, but it ends the test at the first failure. The D.MMSS sweep uses
// it so that one bad formula does not produce tens of thousands of failures.
#define ASSERT_REAL_NEAR(a, b, tol) \
    ASSERT_LE(std::fabs(static_cast<real>(a) - static_cast<real>(b)), static_cast<real>(tol)) \
        << #a " = " << CisloNaText(a)

namespace {

// D.MMSS text of an angle given by its parts, written independently of the code under test.
std::string DmsText(bool zaporny, int stupne, int minuty, long long sekundyJednotky, int desetinna)
{
    // sekundyJednotky: seconds in units of 10^-(desetinna-4)
    long long naSekundu = 1;
    // naSekundu is 10^(desetinna-4), the number of units per second. For example, desetinna 6
    // gives 100, so sekundyJednotky 1525 splits into s = 15 and zlomek = 25.
    for (int i = 4; i < desetinna; ++i)
        naSekundu *= 10;
    long long s = sekundyJednotky / naSekundu;
    long long zlomek = sekundyJednotky % naSekundu;
    char buf[64];
    // Minutes and whole seconds always take two digits, so 10°5'3" with 4 decimals is written
    // "10.0503".
    std::snprintf(buf, sizeof buf, "%s%d.%02d%02lld", zaporny ? "-" : "", stupne, minuty, s);
    std::string t = buf;
    if (desetinna > 4) {
        // The fraction is zero-padded to desetinna-4 digits: with 6 decimals, zlomek 5 is written
        // "05", not "5".
        std::snprintf(buf, sizeof buf, "%0*lld", desetinna - 4, zlomek);
        t += buf;
    }
    return t;
}

// Adds the parts as decimal degrees before applying the sign, so the sign covers the whole angle.
// For example, (true, 10, 30, 15) is -(10 + 0.5 + 0.0041666…)° times pi/180.
real Radiany(bool zaporny, int stupne, int minuty, real sekundy)
{
    real d = stupne + minuty / 60.0L + sekundy / 3600.0L;
    return (zaporny ? -d : d) * 3.14159265358979323846264338327950288L / 180;
}

} // namespace

// Splitting ignores quotes, so "a b" breaks at its blank. A trailing carriage return is dropped,
// so lines with CRLF endings split the same way.
TEST(Funkce, RozdelitRadekSeparatesOnRunsOfBlanksAndTabs)
{
    EXPECT_EQ(RozdelitRadek("  1\t\tA  1.5 "), (TtextVektor{"1", "A", "1.5"}));
    EXPECT_TRUE(RozdelitRadek("   \t  ").empty());
    EXPECT_TRUE(RozdelitRadek("").empty());
    EXPECT_EQ(RozdelitRadek("\"a b\""), (TtextVektor{"\"a", "b\""}));
    EXPECT_EQ(RozdelitRadek("Bod1\r"), (TtextVektor{"Bod1"}));
}

// Items are joined with single blanks and empty items are skipped, so no blanks are doubled.
// SpojitPrvniPolozky clamps a count above the size and returns an empty string for 0.
TEST(Funkce, JoinCleanBlankRepeat)
{
    TtextVektor v{"a", "b", "c"};
    EXPECT_EQ(SpojitPolozky(v), "a b c");
    EXPECT_EQ(SpojitPrvniPolozky(v, 2), "a b");
    EXPECT_EQ(SpojitPrvniPolozky(v, 10), "a b c");
    EXPECT_EQ(SpojitPrvniPolozky(v, 0), "");
    EXPECT_EQ(SpojitPolozky({"", "x", ""}), "x");

    // VycistitRadky trims both ends of each line, removes lines that become empty and keeps the
    // order of the rest.
    std::vector<std::string> radky{"  a ", "", "   ", "\tb", "c"};
    VycistitRadky(radky);
    EXPECT_EQ(radky, (std::vector<std::string>{"a", "b", "c"}));

    EXPECT_TRUE(JePrazdnyText(" \t "));
    EXPECT_FALSE(JePrazdnyText(" x "));

    // A negative repeat count gives an empty string. OpakovatZnakDleTextu repeats by character
    // count, so "Šikmá délka" gets 11 characters although its UTF-8 form has more bytes.
    EXPECT_EQ(OpakovatZnak('=', 3), "===");
    EXPECT_EQ(OpakovatZnak('=', -1), "");
    EXPECT_EQ(OpakovatZnakDleTextu('~', "Legenda:"), "~~~~~~~~");
    EXPECT_EQ(OpakovatZnakDleTextu('-', "Šikmá délka"), "-----------");
}

// Counts code points, not bytes: "€" is three UTF-8 bytes and counts as 1.
TEST(Funkce, DelkaTextuCountsCodePoints)
{
    EXPECT_EQ(DelkaTextu(""), 0u);
    EXPECT_EQ(DelkaTextu("abc"), 3u);
    EXPECT_EQ(DelkaTextu("Šikmá délka"), 11u);
    EXPECT_EQ(DelkaTextu("žluťoučký kůň"), 13u);
    EXPECT_EQ(DelkaTextu("€"), 1u);
}

// Accepted forms include a comma as the decimal mark, surrounding blanks, a leading + or ., and
// exponents. The cases also pin a gap near zero: -1e-12 is accepted, 1e-13 is rejected, and 1E-20
// reads as 0.
TEST(Funkce, TextNaCisloParsesAndChecksMagnitude)
{
    struct Pripad { const char* text; real hodnota; };
    for (const Pripad& p : std::vector<Pripad>{{"1,5", 1.5L}, {"1.5e3", 1500}, {"0", 0},
                                               {"-2.25", -2.25L}, {"+7", 7}, {" 3 ", 3},
                                               {"1e12", 1e12L}, {"-1e-12", -1e-12L},
                                               {"1E-20", 0}, {".5", 0.5L}, {"0,000", 0}}) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(TextNaCislo(p.text), p.hodnota);
    }
    // Each of these inputs must throw TchybaCisla: magnitudes past the limits, trailing or doubled
    // characters, doubled signs, a second comma, the inf and nan words, hex, and an exponent that
    // overflows.
    for (const char* spatne : {"1e-13", "2e12", "-2e12", "abc", "", "1.5x", "1..5", "inf", "nan",
                               "--1", "+-1", "1,5,0", "1e99999", "0x10"}) {
        SCOPED_TRACE(spatne);
        EXPECT_THROW(TextNaCislo(spatne), TchybaCisla);
    }
}

TEST(Funkce, JeCisloUsesStrictBounds)
{
    real x = -1;
    EXPECT_TRUE(JeCislo(" 2,5 ", x));
    EXPECT_EQ(x, 2.5L);
    EXPECT_TRUE(JeCislo("0"));
    // JeCislo rejects 1e12 and 1e-12 themselves, the very values TextNaCislo accepts, so its
    // bounds exclude the limits; 9.99e11 just inside passes.
    EXPECT_FALSE(JeCislo("1e12")); // accepted by TextNaCislo, not by JeCislo
    EXPECT_FALSE(JeCislo("1e-12"));
    EXPECT_TRUE(JeCislo("9.99e11"));
    EXPECT_FALSE(JeCislo("x"));
    EXPECT_FALSE(JeCislo(""));

    EXPECT_TRUE(JeKladneCislo("0.1"));
    EXPECT_FALSE(JeKladneCislo("0"));
    EXPECT_FALSE(JeKladneCislo("-1"));

    int n = 0;
    // JeCeleCislo accepts blanks and a sign, and takes values up to 2147483647. It rejects the
    // next value up and anything with a decimal point.
    EXPECT_TRUE(JeCeleCislo(" -42 ", n));
    EXPECT_EQ(n, -42);
    EXPECT_TRUE(JeCeleCislo("+7"));
    EXPECT_TRUE(JeCeleCislo("2147483647"));
    EXPECT_FALSE(JeCeleCislo("2147483648"));
    EXPECT_FALSE(JeCeleCislo("1.0"));
    EXPECT_FALSE(JeCeleCislo(""));

    // CisloVRozsahu takes the upper bound first and excludes both ends, so 10 and 0 both fail for
    // the range 0 to 10.
    EXPECT_TRUE(CisloVRozsahu("5", 10, 0));
    EXPECT_FALSE(CisloVRozsahu("10", 10, 0));
    EXPECT_FALSE(CisloVRozsahu("0", 10, 0));
    EXPECT_FALSE(CisloVRozsahu("a", 10, 0));
}

TEST(Funkce, CisloNaTextGeneralFormat)
{
    // The general form keeps 15 significant digits, so 1/3 prints fifteen 3s and 0.1 + 0.2 prints
    // 0.3. A negative zero prints without a sign. Exponents use a capital E with no plus sign and
    // no leading zeros.
    EXPECT_EQ(CisloNaText(0), "0");
    EXPECT_EQ(CisloNaText(-0.0L), "0");
    EXPECT_EQ(CisloNaText(1500), "1500");
    EXPECT_EQ(CisloNaText(-2.5L), "-2.5");
    EXPECT_EQ(CisloNaText(0.1L), "0.1");
    EXPECT_EQ(CisloNaText(1.0L / 3), "0.333333333333333");
    EXPECT_EQ(CisloNaText(0.1L + 0.2L), "0.3");
    EXPECT_EQ(CisloNaText(1.5e-6L), "1.5E-6");
    EXPECT_EQ(CisloNaText(2e20L), "2E20");
    EXPECT_EQ(CisloNaText(123456789012.345L), "123456789012.345");
    // Whatever the digits, the text reads back to within 15 significant digits.
    for (real x : {3.14159265358979323846L, -1234.56789e-9L, 6.02214076e23L, 1e-300L}) {
        // strtold reads the text back. A relative error under 1e-14 confirms about 15 correct
        // digits, even for 1e-300, which needs the exponent form.
        real zpet = std::strtold(CisloNaText(x).c_str(), nullptr);
        EXPECT_REAL_NEAR(zpet / x, 1.0, 1e-14) << CisloNaText(x);
    }
}

TEST(Funkce, CisloNaTextZaokrouhleneRoundsHalfToEven)
{
    // The first argument is the power of ten to round to, and the flag turns rounding on. Exact
    // ties go to the even digit: 0.0625 at 10^-3 is 62.5 thousandths, which gives 0.062, and 1350
    // at 10^2 gives 1400. With the flag false the value is written unrounded. The extreme powers
    // 500 and -500 give 0 and the plain value.
    EXPECT_EQ(CisloNaTextZaokrouhlene(-3, true, 0.0625L), "0.062");
    EXPECT_EQ(CisloNaTextZaokrouhlene(-3, true, 0.1875L), "0.188");
    EXPECT_EQ(CisloNaTextZaokrouhlene(-3, true, 1.23456L), "1.235");
    EXPECT_EQ(CisloNaTextZaokrouhlene(2, true, 1250), "1200");
    EXPECT_EQ(CisloNaTextZaokrouhlene(2, true, 1350), "1400");
    EXPECT_EQ(CisloNaTextZaokrouhlene(0, true, -2.5L), "-2");
    EXPECT_EQ(CisloNaTextZaokrouhlene(-3, false, 1.23456L), "1.23456");
    EXPECT_EQ(CisloNaTextZaokrouhlene(-4, true, 1000.00015L), "1000.0002");
    EXPECT_EQ(CisloNaTextZaokrouhlene(500, true, 12.5L), "0");
    EXPECT_EQ(CisloNaTextZaokrouhlene(-500, true, 12.5L), "12.5");
}

TEST(Funkce, CisloNaTextDesetinnaFixedDecimals)
{
    struct Pripad { int n; real x; const char* text; };
    // Unlike the half-even rounding above, ties here go away from zero, judged on the decimal as
    // written. 0.125, which is exact in binary, gives 0.13, and -1.005 gives -1.01. A negative
    // count acts as 0, so 7.6 gives 8, and a carry can add an integer digit, so 999.995 gives
    // 1000.00.
    for (const Pripad& p : std::vector<Pripad>{
             {2, 2.675L, "2.68"},            // as typed, not as the binary value below it
             {2, 0.125L, "0.13"},
             {2, -1.005L, "-1.01"},
             {0, 0.5L, "1"},
             {0, 2.4L, "2"},
             {3, -0.0001L, "0.000"},          // no negative zero
             {3, 0, "0.000"},
             {2, 999.995L, "1000.00"},
             {4, 123456789.123456789L, "123456789.1235"},
             {0, 1e12L, "1000000000000"},
             {10, 1e-11L, "0.0000000000"},
             {10, 5e-11L, "0.0000000001"},
             {10, 1.23456789012345L, "1.2345678901"},
             {5, 1e-7L, "0.00000"},
             {3, -12.3456L, "-12.346"},
             {-1, 7.6L, "8"},
             {14, 0.99999999999999L, "0.99999999999999"},
             {1, 1e20L, "100000000000000000000.0"},
         }) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(CisloNaTextDesetinna(p.n, p.x), p.text);
    }
}

// Values whose 18th significant digit is not near a tie: fixed decimals of the rounded 18
// digits are the C library's "%.nLf" of the value itself, in every range of magnitude, for
// the fixed and the exponent forms of the 18-digit text alike.
TEST(Funkce, CisloNaTextDesetinnaAgreesWithTheCLibrary)
{
    // The fixed seed makes any failing value repeat on every run.
    std::mt19937_64 g(20261213);
    std::uniform_real_distribution<double> mantisa(1, 10);
    std::uniform_int_distribution<int> rad(-12, 21), desetinna(0, 12);
    int porovnano = 0;
    for (int i = 0; i < 20000; ++i) {
        // A double mantissa times a power of ten from 1e-12 to 1e21, nudged by up to about 1e-12
        // relative so the low digits reach past double precision. Odd i gives a negative value.
        const real x = (i % 2 ? -1 : 1) * static_cast<real>(mantisa(g)) * std::pow(10.0L, rad(g)) *
                       (1 + static_cast<real>(mantisa(g)) * 1e-13L);
        const int n = desetinna(g);
        char b[128];
        std::snprintf(b, sizeof b, "%.*Lf", n, x);
        std::string cekane = b;
        // snprintf can print a minus sign on an all-zero result for a small negative value. The
        // fixed-decimal writer gives no negative zero, so the sign is removed when only zeros
        // remain.
        if (cekane.find_first_not_of("-0.") == std::string::npos) cekane.erase(0, cekane[0] == '-' ? 1 : 0);
        // a value within 1e-17 relative of a tie at the last decimal is rounded twice: skipped
        const real posun = std::fabs(x) * std::pow(10.0L, n);
        // posun is the value in units of the last decimal. A fractional part within the tolerance
        // of .5 marks a near-tie, which the comment above excludes.
        if (std::fabs(posun - std::floor(posun) - 0.5L) < 1e-15L * posun + 1e-12L) continue;
        // a value with more than 18 digits in front of the last decimal keeps only 18
        if (std::fabs(x) >= std::pow(10.0L, 17 - n)) continue;
        ++porovnano;
        ASSERT_EQ(CisloNaTextDesetinna(n, x), cekane) << static_cast<double>(x) << " " << n;
    }
    // Guards against the skips quietly emptying the comparison.
    EXPECT_GT(porovnano, 10000);
}

TEST(Funkce, TrailingZerosBoolAndRanges)
{
    // Trailing zeros after the point are removed, and the point too once nothing follows it; an
    // integer such as 100 keeps its zeros. BoolNaCislo maps true to -1, not 1.
    EXPECT_EQ(OdstranitKoncoveNuly("0.050"), "0.05");
    EXPECT_EQ(OdstranitKoncoveNuly("0.000"), "0");
    EXPECT_EQ(OdstranitKoncoveNuly("100"), "100");
    EXPECT_EQ(OdstranitKoncoveNuly("10.0"), "10");
    EXPECT_EQ(BoolNaCislo(false), 0);
    EXPECT_EQ(BoolNaCislo(true), -1);

    // Bounds are passed upper first. The open form excludes both ends, the closed form includes
    // both, and the half-closed form includes only the upper.
    EXPECT_TRUE(VRozsahuOtevreny(2, 1, 1.5L));
    EXPECT_FALSE(VRozsahuOtevreny(2, 1, 2));
    EXPECT_FALSE(VRozsahuOtevreny(2, 1, 1));
    EXPECT_TRUE(VRozsahuUzavreny(2, 1, 2));
    EXPECT_TRUE(VRozsahuUzavreny(2, 1, 1));
    EXPECT_TRUE(VRozsahuPolouzavreny(2, 1, 2));
    EXPECT_FALSE(VRozsahuPolouzavreny(2, 1, 1));
}

TEST(Funkce, PointNumberOrder)
{
    // The cases show a shorter number sorting first even against letters, so "A1" comes before
    // "100". Numbers of equal length compare by character code, so "10" comes before "A1" and "B"
    // before "a".
    EXPECT_TRUE(CisloBoduMensi("2", "10"));
    EXPECT_TRUE(CisloBoduMensi("9", "10"));
    EXPECT_TRUE(CisloBoduMensi("10", "11"));
    EXPECT_TRUE(CisloBoduMensi("10", "A1"));
    EXPECT_TRUE(CisloBoduMensi("A1", "100"));
    EXPECT_TRUE(CisloBoduMensi("B", "a"));  // case-sensitive
    EXPECT_FALSE(CisloBoduMensi("A", "A"));
    EXPECT_TRUE(CisloBoduVetsi("B", "A"));
    EXPECT_TRUE(CisloBoduMensiRovno("A", "A"));
    EXPECT_TRUE(CisloBoduMensiRovno("A", "B"));
    EXPECT_FALSE(CisloBoduMensiRovno("10", "9"));
    EXPECT_TRUE(CisloBoduVetsiRovno("10", "9"));
    EXPECT_TRUE(CisloBoduVetsiRovno("x", "x"));
    EXPECT_FALSE(CisloBoduVetsi("A", "A"));
}

TEST(Funkce, UnitConversions)
{
    const real pi = 3.14159265358979323846264338327950288L;
    // Unit code 0 returns the value unchanged, code 1 treats 200 as pi, code 2 treats 180 as pi
    // and code 3 is D.MMSS. An unrecognised code such as 7 passes the value through in both
    // directions.
    EXPECT_EQ(UhelNaRadiany(0, 1.25L), 1.25L);
    EXPECT_REAL_NEAR(UhelNaRadiany(1, 200), pi, 1e-18);
    EXPECT_REAL_NEAR(UhelNaRadiany(2, 180), pi, 1e-18);
    EXPECT_REAL_NEAR(RadianyNaUhel(1, pi), 200, 1e-16);
    EXPECT_REAL_NEAR(RadianyNaUhel(2, pi / 2), 90, 1e-16);
    EXPECT_EQ(UhelNaRadiany(7, 1.5L), 1.5L);
    EXPECT_EQ(RadianyNaUhel(7, 1.5L), 1.5L);

    // 10.3015 reads as 10°30'15", and the sign applies to the whole angle. Writing back with 4
    // decimals restores the text exactly in both signs.
    EXPECT_REAL_NEAR(UhelNaRadiany(3, 10.3015L), Radiany(false, 10, 30, 15), 1e-18);
    EXPECT_REAL_NEAR(UhelNaRadiany(3, -10.3015L), Radiany(true, 10, 30, 15), 1e-18);
    EXPECT_EQ(CisloNaTextDesetinna(4, RadianyNaUhel(3, UhelNaRadiany(3, 10.3015L))), "10.3015");
    EXPECT_EQ(CisloNaTextDesetinna(4, RadianyNaUhel(3, UhelNaRadiany(3, -10.3015L))), "-10.3015");
    // 1.15 is 1°15'00" exactly, although 1.15 has no exact binary form
    EXPECT_REAL_NEAR(UhelNaRadiany(3, TextNaCislo("1.15")), Radiany(false, 1, 15, 0), 1e-18);
    // 0.0001 is one second of arc, checked to 1e-19 because the expected radians are tiny.
    EXPECT_REAL_NEAR(UhelNaRadiany(3, TextNaCislo("0.0001")), Radiany(false, 0, 0, 1), 1e-19);

    // deviations
    EXPECT_REAL_NEAR(OdchylkaUhluNaRadiany(0, 1), 0.001L, 1e-19);
    // For deviations, code 0 gives 0.001 rad for one unit. Codes 1, 2 and 3 give pi/200000,
    // pi/180000 and one second of arc, and the reverse functions undo each.
    EXPECT_REAL_NEAR(OdchylkaUhluNaRadiany(1, 1), pi / 200000, 1e-19);
    EXPECT_REAL_NEAR(OdchylkaUhluNaRadiany(2, 1), pi / 180000, 1e-19);
    EXPECT_REAL_NEAR(OdchylkaUhluNaRadiany(3, 1), pi / 180 / 3600, 1e-19);
    EXPECT_REAL_NEAR(RadianyNaOdchylkuUhlu(1, pi / 200000), 1, 1e-15);
    EXPECT_REAL_NEAR(RadianyNaOdchylkuUhlu(3, pi / 180 / 3600), 1, 1e-15);
    EXPECT_REAL_NEAR(RadianyNaOdchylkuUhlu(0, 0.002L), 2, 1e-16);

    // Length code 1 scales by 0.3048, so 10 gives 3.048 m, and code 0 returns metres unchanged.
    // For length deviations, code 0 divides by 1000, so 2 gives 0.002, and code 1 maps 864 to
    // 0.3048.
    EXPECT_REAL_NEAR(DelkaNaMetry(1, 10), 3.048L, 1e-18);
    EXPECT_REAL_NEAR(MetryNaDelku(1, 3.048L), 10, 1e-17);
    EXPECT_EQ(DelkaNaMetry(0, 10), 10);
    EXPECT_REAL_NEAR(OdchylkaDelkyNaMetry(1, 864), 0.3048L, 1e-18);
    EXPECT_REAL_NEAR(OdchylkaDelkyNaMetry(0, 2), 0.002L, 1e-19);
    EXPECT_REAL_NEAR(MetryNaOdchylkuDelky(0, 0.002L), 2, 1e-16);
    EXPECT_REAL_NEAR(MetryNaOdchylkuDelky(1, 0.3048L), 864, 1e-13);
}

// Every D.MMSS text written with 4 to 8 decimals reads as the angle it shows and is written
// back as the same text.
TEST(Funkce, DmsSweepReadsBackExactly)
{
    // The degree values cover single- and multi-digit widths and the quadrant edges. The minute
    // and second lists below add the values where carries and zero padding matter.
    const int stupne[] = {0, 1, 9, 10, 45, 89, 90, 179, 180, 269, 359};
    int pocet = 0;
    for (int desetinna = 4; desetinna <= 8; ++desetinna) {
        long long naSekundu = 1;
        for (int i = 4; i < desetinna; ++i)
            naSekundu *= 10;
        std::vector<int> minuty{0, 1, 9, 10, 15, 29, 30, 45, 59};
        // whole seconds, and the last representable step below the full minute (59.9", 59.99", ...)
        std::vector<long long> sekundy{0, 1, 15, 30, 59 * naSekundu, 60 * naSekundu - 1,
                                       7 * naSekundu + naSekundu / 2};
        if (desetinna == 4) { // every whole minute and second
            minuty.clear();
            sekundy.clear();
            for (int i = 0; i < 60; ++i) {
                minuty.push_back(i);
                sekundy.push_back(i);
            }
        }
        for (bool zaporny : {false, true})
            for (int d : stupne)
                for (int m : minuty)
                    for (long long s : sekundy) {
                        // Negative zero has no minus sign in the written text, so the one all-zero
                        // negative case could not round-trip and is skipped.
                        if (zaporny && d == 0 && m == 0 && s == 0)
                            continue;
                        std::string text = DmsText(zaporny, d, m, s, desetinna);
                        real ocekavano = Radiany(zaporny, d, m,
                                                 static_cast<real>(s) / static_cast<real>(naSekundu));
                        real rad = UhelNaRadiany(3, TextNaCislo(text));
                        // Three routes must agree. Parsing the text gives the independent radians
                        // within 2e-18, and both the fixed-decimal writer and UhelNaText must give
                        // back the original text.
                        ASSERT_REAL_NEAR(rad, ocekavano, 2e-18)
                            << text;
                        ASSERT_EQ(CisloNaTextDesetinna(desetinna, RadianyNaUhel(3, rad)), text);
                        ASSERT_EQ(UhelNaText(3, desetinna, rad), text);
                        ++pocet;
                    }
    }
    // 79199 cases at 4 decimals plus 1385 for each of the other four widths make 84739. The bound
    // fails if a loop is cut short.
    EXPECT_GT(pocet, 80000);
}

TEST(Funkce, DmsSecondsCarryIntoMinutes)
{
    // 10°59'59.99996": at 4 decimals this is 11°00'00", never 10°59'60"
    real a = Radiany(false, 10, 59, 59.99996L);
    // At 6 decimals the value still rounds up to the next degree; only at 10 decimals do the
    // 59'59.99996" digits show.
    EXPECT_EQ(UhelNaText(3, 4, a), "11.0000");
    EXPECT_EQ(UhelNaText(3, 6, a), "11.000000");
    EXPECT_EQ(UhelNaText(3, 10, a), "10.5959999960");
    // At 2 decimals only whole minutes remain. 31" rounds the minute up and carries into the
    // degree; 29" does not.
    EXPECT_EQ(UhelNaText(3, 2, Radiany(false, 10, 59, 31)), "11.00");
    EXPECT_EQ(UhelNaText(3, 2, Radiany(false, 10, 59, 29)), "10.59");
    // -10°30' gives -11, although the text 10.30 would round to 10, so the rounding follows the
    // half-degree angle. 359°59'59.99999" at 5 decimals reaches -360.00000 rather than wrapping to
    // zero.
    EXPECT_EQ(UhelNaText(3, 0, Radiany(true, 10, 30, 0)), "-11");
    EXPECT_EQ(UhelNaText(3, 5, Radiany(true, 359, 59, 59.99999L)), "-360.00000");
    // below the resolution of the plain conversion (1e-8") it carries as well
    real b = Radiany(false, 1, 59, 59.999999999L);
    EXPECT_EQ(CisloNaTextDesetinna(8, RadianyNaUhel(3, b)), "2.00000000");
    // 0.5" at 10 decimals shows the seconds field 00 followed by the fraction 500000.
    EXPECT_EQ(CisloNaTextDesetinna(10, RadianyNaUhel(3, Radiany(false, 0, 0, 0.5L))),
              "0.0000500000");
    // the other units ignore the decimals
    EXPECT_EQ(RadianyNaUhel(1, 1.0L, 2), RadianyNaUhel(1, 1.0L));
}

TEST(Funkce, AngleNormalisation)
{
    const real pi = 3.14159265358979323846264338327950288L;
    // NormalizovatUhel maps into [0, 2pi): -0.1 wraps up, and 2pi itself gives exactly 0.
    EXPECT_REAL_NEAR(NormalizovatUhel(-0.1L), 2 * pi - 0.1L, 1e-18);
    EXPECT_EQ(NormalizovatUhel(2 * pi), 0);
    EXPECT_EQ(NormalizovatUhel(0), 0);
    EXPECT_REAL_NEAR(NormalizovatUhel(4 * pi + 1), 1, 1e-17);
    // For 1e9 rad the result must still be in range and match the library's own sin of 1e9 to
    // 1e-6. Infinity and NaN throw std::domain_error instead.
    real velky = NormalizovatUhel(1e9L);
    EXPECT_TRUE(JeNormalizovanyUhel(velky));
    EXPECT_REAL_NEAR(std::sin(static_cast<double>(velky)), std::sin(1e9), 1e-6);
    EXPECT_THROW(NormalizovatUhel(INFINITY), std::domain_error);
    EXPECT_THROW(NormalizovatUhel(NAN), std::domain_error);

    // The symmetric form keeps angles in (-pi, pi]: pi stays as it is, -pi becomes pi, and 1.5pi
    // becomes -0.5pi.
    EXPECT_EQ(NormalizovatUhelSymetricky(pi), pi);
    EXPECT_REAL_NEAR(NormalizovatUhelSymetricky(-pi), pi, 1e-18);
    EXPECT_REAL_NEAR(NormalizovatUhelSymetricky(1.5L * pi), -0.5L * pi, 1e-18);
    EXPECT_THROW(NormalizovatUhelSymetricky(-INFINITY), std::domain_error);

    // JeNormalizovanyUhel uses the same half-open range, so 2pi is out and so is a value as small
    // as -1e-20.
    EXPECT_TRUE(JeNormalizovanyUhel(0));
    EXPECT_FALSE(JeNormalizovanyUhel(2 * pi));
    EXPECT_FALSE(JeNormalizovanyUhel(-1e-20L));
}

TEST(Funkce, FaceArithmetic)
{
    const real pi = 3.14159265358979323846264338327950288L;
    // RozdilPolohSmer takes face II first and removes the half turn between the faces by adding or
    // subtracting pi. So 3.3 - pi - 0.1 is about 0.0584, and 0.05 + pi - 3.2 covers the wrap the
    // other way.
    EXPECT_REAL_NEAR(RozdilPolohSmer(3.3L, 0.1L), 3.3L - pi - 0.1L, 1e-18);
    EXPECT_REAL_NEAR(RozdilPolohSmer(3.3L, 0.1L), 0.0584073464L, 1e-10);
    EXPECT_REAL_NEAR(RozdilPolohSmer(0.05L, 3.2L), 0.05L + pi - 3.2L, 1e-18);
    // The zenith difference is 2pi minus the sum of both readings, here 2pi - 6.3.
    EXPECT_REAL_NEAR(RozdilPolohZenit(4.7L, 1.6L), 2 * pi - 6.3L, 1e-18);

    // face II 3.145 and face I 6.28: raw mean 6.2833 lies above 2pi and wraps once
    real m = PrumerPolohSmer(3.145L, 6.28L);
    EXPECT_REAL_NEAR(m, (6.28L + 3.145L + pi) / 2 - 2 * pi, 1e-18);
    EXPECT_REAL_NEAR(m, 0.000111020, 1e-9);
    EXPECT_REAL_NEAR(PrumerPolohSmer(3.3L, 0.1L), (0.1L + 3.3L - pi) / 2, 1e-18);
    EXPECT_REAL_NEAR(PrumerPolohSmer(pi - 0.001L, 6.283L), NormalizovatUhel((6.283L + 2 * pi - 0.001L) / 2), 1e-17);
    EXPECT_REAL_NEAR(PrumerPolohZenit(4.7L, 1.6L), 1.6L + (2 * pi - 6.3L) / 2, 1e-18);
    EXPECT_EQ(Prumer(1, 2), 1.5L);

    // wrapped difference of two nearby directions
    EXPECT_REAL_NEAR(RozdilProtismeru(0.1L, 0.1L + 1e-5L), -1e-5L, 1e-17);
    // RozdilProtismeru gives the signed difference the short way round. Directions on either side
    // of zero differ by about 0.004 rad, not by nearly 2pi.
    EXPECT_REAL_NEAR(RozdilProtismeru(6.28L, 0.001L), 6.28L - 2 * pi - 0.001L, 1e-17);
    EXPECT_REAL_NEAR(RozdilProtismeru(0.001L, 6.28L), 0.001L + 2 * pi - 6.28L, 1e-17);

    // VMezi(0.001, x) accepts both ±0.001 and a value 5e-16 past the limit, but rejects one 1e-4
    // past it.
    EXPECT_TRUE(VMezi(0.001L, -0.001L));
    EXPECT_TRUE(VMezi(0.001L, 0.001L + 5e-16L));
    EXPECT_FALSE(VMezi(0.001L, 0.0011L));
}

TEST(Funkce, PriblizitSmerMovesByWholeTurns)
{
    const real pi = 3.14159265358979323846264338327950288L;
    struct Pripad { real s, ref, ocekavano; };
    for (const Pripad& p : std::vector<Pripad>{{6.2L, 0.1L, 6.2L - 2 * pi},
                                               {0.1L, 6.2L, 0.1L + 2 * pi},
                                               {3.0L, 3.1L, 3.0L},
                                               {1.0L + 4 * pi, 1.1L, 1.0L},
                                               {-0.2L, 0.3L, -0.2L}}) {
        real s = p.s;
        // PriblizitSmer changes s in place by whole turns so that it lies within pi of ref. For
        // example, 1 + 4pi drops two turns. -0.2 stays negative because the result is not
        // normalised into [0, 2pi).
        PriblizitSmer(s, p.ref);
        EXPECT_REAL_NEAR(s, p.ocekavano, 1e-17);
        EXPECT_LE(std::fabs(s - p.ref), pi);
    }
}

TEST(Funkce, TextTablesAlignCzechTexts)
{
    TtextPole pole;
    // PridatRadek appends a row with the given number of empty cells and returns a reference to
    // it, so the cells are filled in place. The third row is pushed directly with one extra cell,
    // which makes the rows ragged.
    TtextVektor& hlavicka = PridatRadek(pole, 2);
    EXPECT_EQ(hlavicka.size(), 2u);
    hlavicka[0] = "Číslo";
    hlavicka[1] = "Délka";
    TtextVektor& r1 = PridatRadek(pole, 2);
    r1[0] = "1";
    r1[1] = "123.4567";
    pole.push_back({"Šťastný", "1.0", "navíc"});
    // Widths count characters, so "Šťastný" is 7 wide; a column no row reaches has width 0.
    EXPECT_EQ(SirkaSloupce(pole, 0), 7);
    EXPECT_EQ(SirkaSloupce(pole, 1), 8);
    EXPECT_EQ(SirkaSloupce(pole, 2), 5);
    EXPECT_EQ(SirkaSloupce(pole, 3), 0);

    std::vector<int> sirky;
    // AktualizovatSirky widens the list to each row's size and keeps the largest width per column,
    // matching SirkaSloupce.
    for (const TtextVektor& r : pole)
        AktualizovatSirky(sirky, r);
    EXPECT_EQ(sirky, (std::vector<int>{7, 8, 5}));
    // Each cell is right-aligned to its column width and the cells are joined by the separator.
    // "Číslo" gets two leading blanks and "Délka" three.
    EXPECT_EQ(RadekNaText(pole[0], sirky, "  "), "  Číslo     Délka");
    EXPECT_EQ(RadekNaText(pole[1], sirky, "  "), "      1  123.4567");
    EXPECT_EQ(RadekNaText(pole[2], sirky, "|"), "Šťastný|     1.0|navíc");

    // TabulkaNaText does no padding: cells are joined by the separator and every row, even a
    // shorter one, ends with CRLF.
    EXPECT_EQ(TabulkaNaText({{"a", "b"}, {"c"}}, ";"), "a;b\r\nc\r\n");

    // Column letters start at A for index 0, with the unit text appended directly. 25 is Z and 26
    // rolls over to AA.
    EXPECT_EQ(PismenaSloupcu({"", "[m]", "[gon]"}), (TtextVektor{"A", "B[m]", "C[gon]"}));
    EXPECT_EQ(PismenoSloupce(25), "Z");
    EXPECT_EQ(PismenoSloupce(26), "AA");

    // Each legend line is the letter, a colon and the name. Then comes the second text after a
    // blank when it is non-empty, then the third text unchanged, and the line ends in CRLF.
    EXPECT_EQ(Legenda({"Bod", "Délka"}, {"", "(šikmá)"}), "A: Bod\r\nB: Délka (šikmá)\r\n");
    EXPECT_EQ(Legenda({"Bod", "Délka"}, {"", "x"}, {"", " [m]"}), "A: Bod\r\nB: Délka x [m]\r\n");
}

TEST(Funkce, MatrixTexts)
{
    // only the lower triangle is read
    std::vector<std::vector<real>> m{{1, 99, 99}, {2, 3, 99}, {4, 5, 0.5L}};
    // Each printed row is the full mirrored row, so the 99s above the diagonal never appear. Size
    // 0 gives an empty string.
    EXPECT_EQ(SymetrickaMaticeNaText(m, 3), "1 2 4\r\n2 3 5\r\n4 5 0.5\r\n");
    EXPECT_EQ(SymetrickaMaticeNaText(m, 0), "");
    // The triangle is written column by column (1 2 4, then 3 5, then 0.5) and wrapped after the
    // given number of values per line. With 4 that gives two lines; with 3 the break falls after
    // 4.
    EXPECT_EQ(DolniTrojuhelnikNaRadky(m, 3, 4), (std::vector<std::string>{"1 2 4 3", "5 0.5"}));
    EXPECT_EQ(DolniTrojuhelnikNaRadky(m, 3, 3), (std::vector<std::string>{"1 2 4", "3 5 0.5"}));
    // The accessor form takes the size, the values per line and a callback for (i, j). With 10 per
    // line all six values fit on one line ending in CRLF.
    EXPECT_EQ(DolniTrojuhelnikNaText(3, 10, [&m](int i, int j) { return m[i][j]; }),
              "1 2 4 3 5 0.5\r\n");
}
