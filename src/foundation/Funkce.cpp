/*
 * Gathers the text, number and angle helpers used across the program. Lines are trimmed and split
 * into fields. Numbers are parsed with either decimal mark into a bounded range, and written back
 * in exact, rounded or fixed-decimal form; the fixed form is built digit by digit from the
 * 18-digit text of CisloNaZnaky18. Angles move between radians and unit types 0-3, with D.MMSS
 * read and written through integer arithmetic, and are normalized and paired across a full turn.
 * Text tables are padded to widths measured in UTF-8 characters, and point numbers are ordered by
 * length first.
 */
#include "foundation/Funkce.h"

#include "foundation/CisloText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

// ======================================================================= texts and lines

std::size_t DelkaTextu(const std::string& text)
{
    // Counts UTF-8 characters by counting each byte that is not a continuation byte (10xxxxxx).
    // For example, "č" is two bytes and counts as one.
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) // continuation bytes do not start a character
            ++n;
    return n;
}

static bool JeBily(char c)
{
    // Blank means the space and every control byte. Bytes from 0x80 up, such as those of UTF-8
    // letters, are not blank because the char is read unsigned.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string OrezatZleva(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && JeBily(text[i]))
        ++i;
    return text.substr(i);
}

std::string OrezatZprava(const std::string& text)
{
    std::size_t n = text.size();
    while (n > 0 && JeBily(text[n - 1]))
        --n;
    return text.substr(0, n);
}

std::string Orezat(const std::string& text)
{
    return OrezatZprava(OrezatZleva(text));
}

TtextVektor RozdelitRadek(const std::string& radek)
{
    // One pass over the line, each field copied once, so that a line of millions of fields
    // takes time in proportion to its length. A blank or a tab ends a field; the blanks and
    // control characters after it and at both ends of the line are skipped.
    TtextVektor pole;
    std::size_t i = 0, konec = radek.size();
    while (i < konec && JeBily(radek[i]))
        ++i;
    while (konec > i && JeBily(radek[konec - 1]))
        --konec;
    while (i < konec) {
        std::size_t k = i;
        // Only a space or a tab ends a field. Another control byte inside a field stays in it:
        // "a\rb c" gives the fields "a\rb" and "c".
        while (k < konec && radek[k] != ' ' && radek[k] != '\t')
            ++k;
        pole.emplace_back(radek, i, k - i);
        i = k;
        while (i < konec && JeBily(radek[i]))
            ++i;
    }
    return pole;
}

std::string SpojitPrvniPolozky(const TtextVektor& polozky, int n)
{
    std::string text;
    // n is clamped to the number of items, and an n of 0 or less gives an empty text. The final
    // trim removes the blank an empty first or last item would leave.
    int pocet = std::min<int>(static_cast<int>(polozky.size()), n);
    for (int i = 0; i < pocet; ++i) {
        if (i > 0)
            text += ' ';
        text += polozky[i];
    }
    return Orezat(text);
}

std::string SpojitPolozky(const TtextVektor& polozky)
{
    return SpojitPrvniPolozky(polozky, static_cast<int>(polozky.size()));
}

void VycistitRadky(std::vector<std::string>& radky)
{
    std::vector<std::string> vysledek;
    vysledek.reserve(radky.size());
    for (const std::string& r : radky) {
        // Each line is trimmed, and only lines with something left are kept, in their original
        // order.
        std::string o = Orezat(r);
        if (!o.empty())
            vysledek.push_back(std::move(o));
    }
    radky.swap(vysledek);
}

bool JePrazdnyText(const std::string& text)
{
    return Orezat(text).empty();
}

std::string OpakovatZnak(char znak, int pocet)
{
    // A count of 0 or less gives an empty text.
    return pocet > 0 ? std::string(static_cast<std::size_t>(pocet), znak) : std::string();
}

std::string OpakovatZnakDleTextu(char znak, const std::string& text)
{
    // Measures in characters, not bytes, so a rule drawn under a text with accented letters has
    // the same visible length.
    return std::string(DelkaTextu(text), znak);
}

// ======================================================================= numbers

// Parses the whole text as a real with "." or "," as the decimal point; false when any
// character is left over or the value is not finite. Independent of the process locale.
static bool PrevestText(const std::string& vstup, real& hodnota)
{
    std::string text = Orezat(vstup);
    // With commas turned into points, "1,5" reads as 1.5. "1,000.5" becomes "1.000.5" and fails on
    // the leftover text.
    std::replace(text.begin(), text.end(), ',', '.');
    const char* zacatek = text.data();
    const char* konec = text.data() + text.size();
    bool zaporne = false;
    // The sign is handled by hand because std::from_chars does not accept a leading '+'.
    if (zacatek != konec && (*zacatek == '+' || *zacatek == '-')) {
        zaporne = *zacatek == '-';
        ++zacatek;
    }
    // Only digits or a decimal point may follow the sign (no second sign, no "inf", "nan").
    if (zacatek == konec || !(std::isdigit(static_cast<unsigned char>(*zacatek)) || *zacatek == '.'))
        return false;
    real x = 0;
    auto [ptr, ec] = std::from_chars(zacatek, konec, x, std::chars_format::general);
    if (ec != std::errc() || ptr != konec || !std::isfinite(x))
        return false;
    hodnota = zaporne ? -x : x;
    return true;
}

static bool JeNula(real x)
{
    // Magnitudes up to 1e-19 count as zero.
    return std::fabs(x) <= 1e-19L;
}

real TextNaCislo(const std::string& text)
{
    real x = 0;
    if (!PrevestText(text, x))
        throw TchybaCisla("\"" + text + "\" není číslo");
    // Near-zero values come back as exactly 0 with the sign dropped. Any other value must lie in
    // [1e-12, 1e12]. For example, "1e-20" gives 0, while "1e-15" and "1e13" throw TchybaCisla.
    if (JeNula(x))
        return 0;
    real a = std::fabs(x);
    if (a < 1e-12L || a > 1e12L)
        throw TchybaCisla("číslo \"" + text + "\" je mimo povolený rozsah");
    return x;
}

bool JeCislo(const std::string& text, real& hodnota)
{
    real x = 0;
    if (!PrevestText(text, x))
        return false;
    if (JeNula(x)) {
        hodnota = 0;
        return true;
    }
    real a = std::fabs(x);
    // Unlike TextNaCislo, the bounds themselves are excluded here, so exactly 1e12 gives false.
    if (!(a > 1e-12L && a < 1e12L))
        return false;
    hodnota = x;
    return true;
}

bool JeCislo(const std::string& text)
{
    real x;
    return JeCislo(text, x);
}

bool JeKladneCislo(const std::string& text)
{
    real x;
    return JeCislo(text, x) && x > 0;
}

bool JeCeleCislo(const std::string& text, int& hodnota)
{
    std::string t = Orezat(text);
    const char* zacatek = t.data();
    const char* konec = t.data() + t.size();
    // std::from_chars takes a '-' but not a '+', so a '+' is skipped here and "+-5" is refused.
    // "1.5" fails on the leftover text, and values outside 32 bits fail on the range error.
    if (zacatek != konec && *zacatek == '+') {
        ++zacatek;
        if (zacatek != konec && *zacatek == '-')
            return false;
    }
    if (zacatek == konec)
        return false;
    std::int32_t x = 0;
    auto [ptr, ec] = std::from_chars(zacatek, konec, x, 10);
    if (ec != std::errc() || ptr != konec)
        return false;
    hodnota = x;
    return true;
}

bool JeCeleCislo(const std::string& text)
{
    int x;
    return JeCeleCislo(text, x);
}

bool CisloVRozsahu(const std::string& text, real max, real min)
{
    real x;
    // Both bounds are exclusive. Note that max comes before min in the arguments.
    return JeCislo(text, x) && min < x && x < max;
}

static std::string NekonecneNaText(real x)
{
    if (std::isnan(x))
        return "NAN";
    return x < 0 ? "-INF" : "INF";
}

namespace {

std::string CisloNaTextCislic(real x, int cislic)
{
    if (!std::isfinite(x))
        return NekonecneNaText(x);
    // Either zero gives "0", so "-0" is not written.
    if (x == 0)
        return "0";
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, cislic);
    // If to_chars fails, the text is empty.
    std::string t(buf, ec == std::errc() ? ptr : buf);
    // "1.5e-06" -> "1.5E-6", "2e+20" -> "2E20"
    std::size_t e = t.find('e');
    if (e != std::string::npos) {
        std::string mantisa = t.substr(0, e);
        std::string exponent = t.substr(e + 1);
        bool zaporny = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+'))
            exponent.erase(0, 1);
        std::size_t nenulova = exponent.find_first_not_of('0');
        exponent = nenulova == std::string::npos ? "0" : exponent.substr(nenulova);
        t = mantisa + "E" + (zaporny ? "-" : "") + exponent;
    }
    return t;
}

} // namespace

std::string CisloNaText(real x) { return CisloNaTextCislic(x, 15); }

std::string CisloNaTextPresne(real x)
{
    // 21 significant digits always read back the same 64-bit mantissa
    for (int cislic = 15;; ++cislic) {
        std::string t = CisloNaTextCislic(x, cislic);
        real zpet = 0;
        const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), zpet);
        if (cislic >= 21 || (ec == std::errc() && ptr == t.data() + t.size() && zpet == x)) return t;
    }
}

static real MocninaDeseti(int n)
{
    real v = 1;
    for (int i = 0; i < n; ++i)
        v *= 10;
    return v;
}

std::string CisloNaTextZaokrouhlene(int digit, bool zaokrouhlovat, real x)
{
    // digit is the power of ten of the rounding step: -2 rounds to hundredths and 2 to hundreds.
    // With digit 0, 2.5 becomes 2.
    if (zaokrouhlovat && std::isfinite(x)) {
        digit = std::clamp(digit, -40, 40); // beyond that the scale itself would overflow
        // Scaling by an exact power of ten keeps the rounding exact; rintl rounds ties to even.
        if (digit < 0) {
            real f = MocninaDeseti(-digit);
            real s = x * f;
            // When the scaled value overflows, x is left unrounded.
            if (std::isfinite(s))
                x = std::rint(s) / f;
        } else {
            real f = MocninaDeseti(digit);
            x = std::rint(x / f) * f;
        }
    }
    return CisloNaText(x);
}

namespace {

// The 18 significant digits of a finite x rounded as "%.17Le" rounds them, with the sign and
// the decimal exponent of the first digit apart ("000000000000000000" and 0 for either zero).
// They come from the integer formatter's "%.18Lg" text, which carries the same digits
// (trailing zeros dropped) in fixed or exponent form.
std::string CisliceCisla18(real x, bool& zaporne, int& exponent)
{
    // The sign comes from the sign bit, so -0 counts as negative. CisloNaTextDesetinna drops the
    // sign when the result is all zeros.
    zaporne = std::signbit(x);
    exponent = 0;
    std::string cislice;
    cislice.reserve(18);
    if (x != 0) {
        char buf[delkaZnakuCisla18];
        const char* konec = CisloNaZnaky18(buf, x);
        const char* z = buf + (*buf == '-' ? 1 : 0);
        const char* e = std::find(z, konec, 'e');
        const char* tecka = std::find(z, e, '.');
        if (e != konec) {
            // d[.ddd]e±XX
            // the text has no terminating zero: the exponent is read to its end only
            std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), konec, exponent);
            // "1.5e-05" gives exponent -5 and the digits "15".
            cislice.append(z, tecka);
            if (tecka != e) cislice.append(tecka + 1, e);
        } else if (!(tecka - z == 1 && *z == '0')) {
            // ddd[.ddd]
            exponent = static_cast<int>(tecka - z) - 1;
            cislice.append(z, tecka);
            if (tecka != e) cislice.append(tecka + 1, e);
        } else {
            // 0.000ddd
            const char* prvni = tecka + 1;
            while (prvni != e && *prvni == '0') ++prvni;
            // For "0.00123", the zeros after the point are skipped up to the 1, three places past
            // the point, which gives exponent -3 and the digits "123".
            exponent = -static_cast<int>(prvni - tecka);
            cislice.append(prvni, e);
        }
    }
    // Restores the trailing zeros the text dropped, giving exactly 18 digits.
    cislice.resize(18, '0');
    return cislice;
}

} // namespace

std::string CisloNaTextDesetinna(int n, real x)
{
    if (!std::isfinite(x))
        return NekonecneNaText(x);
    if (n < 0)
        n = 0;
    // the 18 significant digits, correctly rounded, and the decimal exponent of the first
    bool zaporne = false;
    int exponent = 0;
    std::string cislice = CisliceCisla18(x, zaporne, exponent); // value 0.D * 10^(exp+1)
    const int celych = exponent + 1;  // digits in front of the decimal point
    const int ponechat = celych + n;  // digits kept
    const int pocet = static_cast<int>(cislice.size());
    // The kept digits, the last n of them decimals, behind a '0' that takes a carry out of
    // the first one (leading zeros of the whole part are dropped below anyway).
    std::string d;
    d.reserve(static_cast<std::size_t>(std::max({ponechat, n, 0})) + 2);
    d.push_back('0');
    // Example, 123.456 with n = 2: the digits are "123456…", exponent 2, celych 3, ponechat 5, so
    // d = "012345". The next digit, 6, rounds it up to "012346", which prints as "123.46".
    if (ponechat >= 0 && ponechat <= pocet) {
        d.append(cislice, 0, static_cast<std::size_t>(ponechat));
        // Rounding is half up on the digit after the kept ones. The carry runs through the nines
        // into the leading '0': 9.996 with n = 2 gives d = "1000" and prints "10.00".
        if (ponechat < pocet && cislice[ponechat] >= '5') {
            std::size_t i = d.size() - 1;
            while (d[i] == '9')
                d[i--] = '0';
            ++d[i];
        }
    } else if (ponechat > pocet) {
        // When more than 18 digits are asked for, the rest are zeros.
        d.append(cislice);
        d.append(static_cast<std::size_t>(ponechat - pocet), '0');
    }
    // at least one digit in front of the decimal point
    if (d.size() < static_cast<std::size_t>(n) + 1)
        d.insert(0, static_cast<std::size_t>(n) + 1 - d.size(), '0');
    // When ponechat is below 0, no digit is appended. 0.001 with n = 1 leaves d = "0", which is
    // padded to "00" and prints as "0.0". -0.001 prints the same, because the sign is written only
    // when some digit is not zero.
    const std::size_t cela = d.size() - static_cast<std::size_t>(n);
    std::size_t k = 0;
    // Leading zeros are skipped, but one digit stays in front of the point.
    while (k + 1 < cela && d[k] == '0')
        ++k;
    std::string text;
    text.reserve(d.size() - k + 2);
    // no negative zero
    if (zaporne && d.find_first_not_of('0') != std::string::npos)
        text += '-';
    text.append(d, k, cela - k);
    if (n > 0) {
        text += '.';
        text.append(d, cela, std::string::npos);
    }
    return text;
}

std::string OdstranitKoncoveNuly(const std::string& text)
{
    // Only texts with a point lose zeros: "12.500" gives "12.5", "3.000" gives "3", and "100"
    // stays as it is.
    if (text.find('.') == std::string::npos)
        return text;
    std::string t = text;
    while (!t.empty() && t.back() == '0')
        t.pop_back();
    if (!t.empty() && t.back() == '.')
        t.pop_back();
    return t;
}

int BoolNaCislo(bool hodnota)
{
    // true maps to -1 (all bits set) and false to 0.
    return hodnota ? -1 : 0;
}

bool VRozsahuOtevreny(real a, real b, real c)
{
    // a is the upper bound, b the lower bound, and c the value tested.
    return b < c && c < a;
}

bool VRozsahuUzavreny(real a, real b, real c)
{
    return b <= c && c <= a;
}

bool VRozsahuPolouzavreny(real a, real b, real c)
{
    return b < c && c <= a;
}

// ======================================================================= point numbers

bool CisloBoduMensi(const std::string& s1, const std::string& s2)
{
    // Shorter numbers sort first, and equal lengths compare byte by byte. So "9" < "10" < "99" <
    // "100", and "B" < "10".
    if (s1.size() != s2.size())
        return s1.size() < s2.size();
    return s1.compare(s2) < 0; // std::string compares bytes as unsigned char
}

bool CisloBoduMensiRovno(const std::string& s1, const std::string& s2)
{
    // The other three relations are built from CisloBoduMensi alone, so all four agree on every
    // pair.
    return !CisloBoduMensi(s2, s1);
}

bool CisloBoduVetsiRovno(const std::string& s1, const std::string& s2)
{
    return !CisloBoduMensi(s1, s2);
}

bool CisloBoduVetsi(const std::string& s1, const std::string& s2)
{
    return CisloBoduMensi(s2, s1);
}

// ======================================================================= units

// D.MMSS is read at this many decimals: enough for every text the program writes (at most
// 10 decimals) and far above the rounding noise of an 80-bit real (about 1e-16 here).
static constexpr int DMS_DESETINNA = 12;
// Beyond this magnitude the scaled value no longer fits a 64-bit integer.
static constexpr real DMS_MAX = 1e6L;

// typ 0 passes radians through, typ 1 and 2 multiply by their constant, and typ 3 reads D.MMSS.
// Any other typ returns x unchanged.
real UhelNaRadiany(int typ, real x)
{
    switch (typ) {
    case 0:
        return x;
    case 1:
        return x * GON_NA_RADIANY;
    case 2:
        return x * STUPEN_NA_RADIANY;
    case 3: {
        if (!std::isfinite(x))
            return x;
        real a = std::fabs(x);
        real stupne;
        if (a < DMS_MAX) {
            // The digits as written: 1.15 is not exact in binary and must not read as 1°14'59.99"
            const std::int64_t jednotka = 1000000000000LL; // 10^12
            // Example 1.1530: n = 1153000000000, cele 1, zbytek 153000000000, minuty 15, sekundy
            // 3000000000 (30 s). The result is 1 + 15/60 + 30/3600 = 1.258333 degrees.
            std::int64_t n = static_cast<std::int64_t>(std::rint(a * static_cast<real>(jednotka)));
            std::int64_t cele = n / jednotka;
            std::int64_t zbytek = n % jednotka;
            std::int64_t minuty = zbytek / (jednotka / 100);
            std::int64_t sekundy = zbytek % (jednotka / 100); // units of 1e-8 seconds
            stupne = static_cast<real>(cele) + static_cast<real>(minuty) / 60 +
                     static_cast<real>(sekundy) / (100000000.0L * 3600);
        } else {
            // From DMS_MAX up, the parts are split with floor instead, without the exact reading
            // of the digits.
            real c = std::floor(a);
            stupne = c + std::floor((a - c) * 100) / 60 + (a * 100 - std::floor(a * 100)) / 36;
        }
        return (x < 0 ? -stupne : stupne) * STUPEN_NA_RADIANY;
    }
    default:
        return x;
    }
}

// Degrees to D.MMSS rounded to `desetinna` decimals of the D.MMSS form (halves up, as the
// fixed-point texts do), with carrying.
static real StupneNaDms(real d, int desetinna)
{
    if (!std::isfinite(d))
        return d;
    real b = std::fabs(d);
    real vysledek;
    if (b < DMS_MAX) {
        // desetinna 0 to 4 round to steps of 1 degree, 10 minutes, 1 minute, 10 s and 1 s. From 5
        // on, each extra decimal divides the second by ten, so 12 decimals count units of 1e-8 s,
        // at most 3.6e17 below DMS_MAX.
        desetinna = std::clamp(desetinna, 0, DMS_DESETINNA);
        // The smallest shown step in seconds: 3600, 600, 60, 10, 1, 0.1, ...
        static const std::int64_t krok[] = {3600, 600, 60, 10, 1};
        std::int64_t naSekundu = 1; // units per second
        std::int64_t n;             // angle in units
        if (desetinna <= 4) {
            std::int64_t k = krok[desetinna];
            n = static_cast<std::int64_t>(std::floor(b * 3600 / static_cast<real>(k) + 0.5L)) * k;
        } else {
            for (int i = 4; i < desetinna; ++i)
                naSekundu *= 10;
            n = static_cast<std::int64_t>(std::floor(b * 3600 * static_cast<real>(naSekundu) + 0.5L));
        }
        // Integer division carries a rounded 60 seconds into minutes and 60 minutes into degrees.
        // For example, 1°59'59.6" at 4 decimals rounds to 7200 s and gives 2.0000, not 1.5960.
        std::int64_t cele = n / (3600 * naSekundu);
        std::int64_t zbytek = n % (3600 * naSekundu);
        std::int64_t minuty = zbytek / (60 * naSekundu);
        std::int64_t sekundy = zbytek % (60 * naSekundu);
        // Minutes go into the first two decimals and seconds into the next ones: 4530 s gives 1 +
        // 15/100 + 30/10000 = 1.1530.
        vysledek = static_cast<real>(cele) + static_cast<real>(minuty) / 100 +
                   static_cast<real>(sekundy) / (static_cast<real>(naSekundu) * 10000);
    } else {
        // Above DMS_MAX no rounding is done; the fraction is split with floor.
        real c = std::floor(b);
        real m = (b - c) * 60;
        vysledek = c + std::floor(m) / 100 + (m - std::floor(m)) * 0.006L;
    }
    return d < 0 ? -vysledek : vysledek;
}

real RadianyNaUhel(int typ, real x, int desetinna)
{
    switch (typ) {
    case 0:
        return x;
    case 1:
        return x * RADIAN_NA_GONY;
    case 2:
        return x * RADIAN_NA_STUPNE;
    case 3:
        return StupneNaDms(x * RADIAN_NA_STUPNE, desetinna);
    default:
        return x;
    }
}

real RadianyNaUhel(int typ, real x)
{
    // Without a count, D.MMSS keeps DMS_DESETINNA decimals.
    return RadianyNaUhel(typ, x, DMS_DESETINNA);
}

std::string UhelNaText(int typ, int desetinna, real x)
{
    // For typ 3 the value is first rounded in D.MMSS steps with carrying, so seconds and minutes
    // are settled before the decimal text is made.
    return CisloNaTextDesetinna(desetinna, RadianyNaUhel(typ, x, desetinna));
}

real OdchylkaUhluNaRadiany(int typ, real x)
{
    switch (typ) {
    case 0:
    case 1:
    case 2:
        // Deviations of typ 0-2 are given in thousandths of the unit. Deviations of typ 3 are
        // given in seconds and read as degrees divided by 3600.
        return UhelNaRadiany(typ, x / 1000);
    case 3:
        return UhelNaRadiany(2, x / 3600);
    default:
        return x;
    }
}

real RadianyNaOdchylkuUhlu(int typ, real x)
{
    switch (typ) {
    case 0:
    case 1:
    case 2:
        return RadianyNaUhel(typ, x) * 1000;
    case 3:
        return RadianyNaUhel(2, x) * 3600;
    default:
        return x;
    }
}

real DelkaNaMetry(int typ, real x)
{
    // typ 1 is feet of 0.3048 m; any other typ is already metres.
    return typ == 1 ? x * 0.3048L : x;
}

real MetryNaDelku(int typ, real x)
{
    return typ == 1 ? x / 0.3048L : x;
}

real OdchylkaDelkyNaMetry(int typ, real x)
{
    switch (typ) {
    case 0:
        // typ 0 deviations are thousandths of a metre. typ 1 is divided by 864 and then converted
        // as a typ 1 length.
        return x / 1000;
    case 1:
        return DelkaNaMetry(1, x / 864);
    default:
        return x;
    }
}

real MetryNaOdchylkuDelky(int typ, real x)
{
    switch (typ) {
    case 0:
        return x * 1000;
    case 1:
        return MetryNaDelku(1, x) * 864;
    default:
        return x;
    }
}

// ======================================================================= angle arithmetic

static void KontrolaKonecnosti(real x)
{
    if (!std::isfinite(x))
        throw std::domain_error("úhel není konečné číslo");
}

real NormalizovatUhel(real x)
{
    KontrolaKonecnosti(x);
    // Beyond 64 turns, fmod cuts x first. fmod keeps the sign, so the loops below still handle a
    // negative remainder.
    if (std::fabs(x) > 64 * DVE_PI)
        x = std::fmod(x, DVE_PI); // exact; keeps huge values from looping for ever
    // The result lies in [0, 2pi): -0.5 becomes 2pi - 0.5.
    while (x < 0)
        x += DVE_PI;
    while (x >= DVE_PI)
        x -= DVE_PI;
    return x;
}

real NormalizovatUhelSymetricky(real x)
{
    KontrolaKonecnosti(x);
    if (std::fabs(x) > 64 * DVE_PI)
        x = std::fmod(x, DVE_PI);
    // Here the range is (-pi, pi], and -pi itself becomes pi.
    while (x <= -PI)
        x += DVE_PI;
    while (x > PI)
        x -= DVE_PI;
    return x;
}

bool JeNormalizovanyUhel(real x)
{
    return 0 <= x && x < DVE_PI;
}

real RozdilPolohSmer(real II, real I)
{
    return (II >= I ? II - PI : II + PI) - I;
}

real RozdilPolohZenit(real II, real I)
{
    // The result is what I + II falls short of 2pi.
    return DVE_PI - I - II;
}

real RozdilProtismeru(real a, real b)
{
    // For b in [0, 2pi), a is shifted by whole turns to within pi of b before b is subtracted. So
    // a = 0.1, b = 6.2 gives 0.1832 rather than -6.1.
    real a2 = NormalizovatUhel(a + PI);
    return (a2 >= b ? a2 - PI : a2 + PI) - b;
}

bool VMezi(real limit, real d)
{
    // The 1e-15 margin lets a difference equal to the limit still pass after rounding.
    return std::fabs(d) <= limit + 1e-15L;
}

real Prumer(real a, real b)
{
    return (a + b) / 2;
}

real PrumerPolohSmer(real II, real I)
{
    real m = (I + (II >= I ? II - PI : II + PI)) / 2;
    if (m < 0)
        m += DVE_PI;
    if (m >= DVE_PI)
        m -= DVE_PI;
    return m;
}

real PrumerPolohZenit(real II, real I)
{
    return I + (DVE_PI - I - II) / 2;
}

void PriblizitSmer(real& s, real ref)
{
    // For ref in [0, 2pi), s is moved by whole turns to within pi of ref: s = 0.1 with ref = 6.2
    // gives 6.3832.
    real q = NormalizovatUhel(s + PI);
    s = (ref <= q) ? q - PI : q + PI;
}

// ======================================================================= text tables

TtextVektor& PridatRadek(TtextPole& pole, int pocetBunek)
{
    // A negative count gives an empty row.
    pole.emplace_back(static_cast<std::size_t>(std::max(pocetBunek, 0)));
    return pole.back();
}

int SirkaSloupce(const TtextPole& pole, int k)
{
    int sirka = 0;
    if (k < 0)
        return 0;
    // Widths are counted in characters, and rows too short for column k are skipped.
    for (const TtextVektor& radek : pole)
        if (k < static_cast<int>(radek.size()))
            sirka = std::max(sirka, static_cast<int>(DelkaTextu(radek[k])));
    return sirka;
}

void AktualizovatSirky(std::vector<int>& sirky, const TtextVektor& radek)
{
    // The width list only grows, and each entry keeps the largest width seen.
    if (sirky.size() < radek.size())
        sirky.resize(radek.size(), 0);
    for (std::size_t i = 0; i < radek.size(); ++i)
        sirky[i] = std::max(sirky[i], static_cast<int>(DelkaTextu(radek[i])));
}

std::string RadekNaText(const TtextVektor& radek, const std::vector<int>& sirky,
                        const std::string& oddelovac)
{
    // one string of the final length, the padding appended in place
    std::size_t delka = 0;
    // Reserving the byte lengths plus the full widths covers the final text.
    for (std::size_t i = 0; i < radek.size(); ++i)
        delka += radek[i].size() + oddelovac.size() +
                 (i < sirky.size() ? static_cast<std::size_t>(std::max(sirky[i], 0)) : 0);
    std::string text;
    text.reserve(delka);
    for (std::size_t i = 0; i < radek.size(); ++i) {
        if (i > 0)
            text += oddelovac;
        if (i < sirky.size()) {
            // Cells are right-aligned with the padding in front, and cells past the end of sirky
            // get no padding. A width of 3 and the cell "7" give "  7".
            const int mezery = sirky[i] - static_cast<int>(DelkaTextu(radek[i]));
            if (mezery > 0)
                text.append(static_cast<std::size_t>(mezery), ' ');
        }
        text += radek[i];
    }
    return text;
}

std::string TabulkaNaText(const TtextPole& pole, const std::string& oddelovac)
{
    std::string text;
    for (const TtextVektor& radek : pole) {
        for (std::size_t i = 0; i < radek.size(); ++i) {
            text += radek[i];
            // No padding here: cells are joined by the separator and each row is closed by CR LF.
            // An empty row gives a bare CR LF.
            text += (i + 1 < radek.size()) ? oddelovac : std::string("\r\n");
        }
        if (radek.empty())
            text += "\r\n";
    }
    return text;
}

std::string PismenoSloupce(int i)
{
    // A negative index gives an empty text. Letters are prepended, so index 27 gives "AB".
    if (i < 0)
        return std::string();
    std::string p;
    ++i; // bijective base 26: 1 -> A, 26 -> Z, 27 -> AA
    while (i > 0) {
        --i;
        p.insert(p.begin(), static_cast<char>('A' + i % 26));
        i /= 26;
    }
    return p;
}

TtextVektor PismenaSloupcu(const TtextVektor& texty)
{
    TtextVektor hlavicka(texty.size());
    for (std::size_t i = 0; i < texty.size(); ++i)
        hlavicka[i] = PismenoSloupce(static_cast<int>(i)) + texty[i];
    return hlavicka;
}

static std::string LegendaObecna(const TtextVektor& nazvy, const TtextVektor& popisy,
                                 const TtextVektor* jednotky)
{
    std::string text;
    for (std::size_t i = 0; i < nazvy.size(); ++i) {
        // The description follows after a space, while units are appended with no space.
        text += PismenoSloupce(static_cast<int>(i)) + ": " + nazvy[i];
        if (i < popisy.size() && !popisy[i].empty())
            text += " " + popisy[i];
        if (jednotky && i < jednotky->size() && !(*jednotky)[i].empty())
            text += (*jednotky)[i];
        text += "\r\n";
    }
    return text;
}

std::string Legenda(const TtextVektor& nazvy, const TtextVektor& popisy)
{
    return LegendaObecna(nazvy, popisy, nullptr);
}

std::string Legenda(const TtextVektor& nazvy, const TtextVektor& popisy,
                    const TtextVektor& jednotky)
{
    return LegendaObecna(nazvy, popisy, &jednotky);
}

std::string SymetrickaMaticeNaText(int n, const std::function<real(int, int)>& prvek)
{
    if (n <= 0)
        return std::string();
    TtextPole pole(n, TtextVektor(n));
    // prvek is read only for j <= i and mirrored, so it need only serve the lower triangle.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j) {
            std::string t = CisloNaText(prvek(i, j));
            pole[i][j] = t;
            pole[j][i] = t;
        }
    return TabulkaNaText(pole, " ");
}

std::vector<std::string> DolniTrojuhelnikNaRadky(int n, int k,
                                                 const std::function<real(int, int)>& prvek)
{
    std::vector<std::string> radky;
    if (k <= 0)
        k = 1;
    std::string radek;
    int naRadku = 0;
    // The lower triangle is read column by column, (0,0), (1,0), …, (n-1,0), (1,1), …, with k
    // values to a line. For example, n = 3 and k = 4 give lines of 4 and 2 values.
    for (int c = 0; c < n; ++c)
        for (int r = c; r < n; ++r) {
            if (naRadku > 0)
                radek += ' ';
            radek += CisloNaText(prvek(r, c));
            if (++naRadku == k) {
                radky.push_back(radek);
                radek.clear();
                naRadku = 0;
            }
        }
    if (naRadku > 0)
        radky.push_back(radek);
    return radky;
}

std::string DolniTrojuhelnikNaText(int n, int k, const std::function<real(int, int)>& prvek)
{
    std::string text;
    for (const std::string& r : DolniTrojuhelnikNaRadky(n, k, prvek))
        text += r + "\r\n";
    return text;
}

// ---------------------------------------------------------------- lower case

void PridatUtf8(std::string& s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

char32_t MalePismeno(char32_t c)
{
    // ASCII and Latin-1 capitals lie 0x20 below their small letters; 0xD7, inside that Latin-1
    // range, is skipped.
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 capitals
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A: capital and small letter side by side; in 0x139-0x148 and
        // 0x179-0x17E the capital sits on the odd code point
        const bool licheVelke = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // These five code points are returned as they are.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (c == 0x178) return 0xFF;  // Y with diaeresis has its small letter in Latin-1
        // 0x10C is even and outside the odd ranges, so it becomes 0x10D. 0x13D is odd and in the
        // odd range, so it becomes 0x13E.
        if (licheVelke) return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    // Any other code point is returned unchanged.
    return c;
}
} // namespace

std::string MalaPismena(const std::string& text)
{
    std::string vystup;
    vystup.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
        // 11110xxx is 4, and anything else is 0.
        int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > text.size()) {  // not UTF-8: the byte is kept as it is
            vystup += text[i++];
            continue;
        }
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        bool platny = true;
        for (int k = 1; k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) platny = false;
            c = (c << 6) | (d & 0x3F);
        }
        // After a bad continuation byte, only the lead byte is copied. The bytes after it are
        // examined again as the start of the next sequence.
        if (!platny) {
            vystup += text[i++];
            continue;
        }
        PridatUtf8(vystup, MalePismeno(c));
        i += n;
    }
    return vystup;
}

// ---------------------------------------------------------------- file values

bool PrecistCislo(const std::string& text, real& hodnota)
{
    try {
        // hodnota changes only on success, because the throw comes before the assignment.
        hodnota = TextNaCislo(text);
        return true;
    } catch (...) {
        return false;
    }
}

bool CisloZapsatelne(real x)
{
    if (!std::isfinite(x)) return false;
    const real a = std::fabs(x);
    // This is the same range TextNaCislo accepts.
    return a <= 1e-19L || (a >= 1e-12L && a <= 1e12L);
}

bool CisloBoduZapsatelne(const std::string& cislo)
{
    // A point number with a space or tab would be split into several fields by RozdelitRadek; CR
    // and LF are refused as well.
    return !cislo.empty() && cislo.find_first_of(" \t\r\n") == std::string::npos;
}
