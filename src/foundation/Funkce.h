#pragma once
// Small shared services: splitting lines into fields, parsing and formatting numbers,
// converting angles and lengths between the internal units (radians, metres) and the
// display units, the angle arithmetic of face and set reduction, the point-number order
// and the text tables of the reports. Free functions without state.
//
// Every number text is locale-independent: "." is the decimal point whatever the
// process locale is, and there is never any digit grouping.
#include "foundation/Typy.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// One row of a text table.
using TtextVektor = std::vector<std::string>;
// Rows of a text table; rows may have different lengths.
using TtextPole = std::vector<TtextVektor>;

// Raised by TextNaCislo for a text that is not a number or whose magnitude is out of range.
class TchybaCisla : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Constants at extended precision.
inline constexpr real PI = 3.14159265358979323846264338327950288L;
inline constexpr real DVE_PI = 6.28318530717958647692528676655900577L;
inline constexpr real GON_NA_RADIANY = 0.015707963267948966192L;   // pi / 200
inline constexpr real STUPEN_NA_RADIANY = 0.017453292519943295769L; // pi / 180
inline constexpr real RADIAN_NA_GONY = 63.661977236758134305L;      // 200 / pi
inline constexpr real RADIAN_NA_STUPNE = 57.295779513082320877L;    // 180 / pi

// ---------------------------------------------------------------- texts and lines

// Number of Unicode code points of a UTF-8 text (the visible length of "Šikmá délka" is 11).
std::size_t DelkaTextu(const std::string& text);
// Lower case of a UTF-8 text (ASCII and the Latin letters with diacritics); bytes that are not
// UTF-8 are kept as they are.
std::string MalaPismena(const std::string& text);
// TextNaCislo without the exception: false when the text is not a number the readers accept.
bool PrecistCislo(const std::string& text, real& hodnota);
// A value that the number reader accepts back: zero, or a magnitude within 1e-12 .. 1e12.
bool CisloZapsatelne(real x);
// A point number that can stand as a token of a line: not empty, no blanks.
bool CisloBoduZapsatelne(const std::string& cislo);
// Appends the UTF-8 form of code point `c`.
void PridatUtf8(std::string& s, char32_t c);

// Removes leading and trailing blanks and control characters (every byte <= ' ').
std::string Orezat(const std::string& text);
std::string OrezatZleva(const std::string& text);
std::string OrezatZprava(const std::string& text);

// Fields of a line: the line is trimmed, tabs count as blanks and any run of blanks
// separates two fields; quotes have no meaning. A blank line gives no fields.
TtextVektor RozdelitRadek(const std::string& radek);

// All items joined by single blanks, trimmed.
std::string SpojitPolozky(const TtextVektor& polozky);
// Items 0 .. min(count, n) - 1 joined by single blanks, trimmed.
std::string SpojitPrvniPolozky(const TtextVektor& polozky, int n);

// Every line trimmed, empty lines removed, order kept.
void VycistitRadky(std::vector<std::string>& radky);

// True when the trimmed text is empty.
bool JePrazdnyText(const std::string& text);

// n copies of a character (none for n <= 0).
std::string OpakovatZnak(char znak, int pocet);
// As many copies of a character as the text has characters (code points).
std::string OpakovatZnakDleTextu(char znak, const std::string& text);

// ---------------------------------------------------------------- numbers

// Text to real: "," is taken as ".", exponent notation is accepted, surrounding blanks are
// ignored. A text that is not a number raises TchybaCisla, and so does a value that is not
// zero (|x| <= 1e-19 counts as zero and gives 0) and lies outside 1e-12 <= |x| <= 1e12.
real TextNaCislo(const std::string& text);

// True when the trimmed text is a number ("," taken as "."); a value that is not zero must
// satisfy 1e-12 < |x| < 1e12 (both strict). The second form also returns the value.
bool JeCislo(const std::string& text);
bool JeCislo(const std::string& text, real& hodnota);

// JeCislo and value > 0.
bool JeKladneCislo(const std::string& text);

// The trimmed text is a 32-bit signed integer (optional sign, decimal digits).
bool JeCeleCislo(const std::string& text);
bool JeCeleCislo(const std::string& text, int& hodnota);

// JeCislo(text) and min < value < max (both strict).
bool CisloVRozsahu(const std::string& text, real max, real min);

// General format: up to 15 significant digits, "." as decimal point, no trailing zeros,
// exponent form ("1.5E-6", "2E20") for magnitudes below 1e-4 or from 1e15 up.
std::string CisloNaText(real x);
// The same form with as many digits as it takes to read back exactly the same value.
std::string CisloNaTextPresne(real x);

// With `zaokrouhlovat`, x is first rounded to a multiple of 10^digit (ties to even of the
// scaled value; digit -3 rounds to thousandths); then CisloNaText.
std::string CisloNaTextZaokrouhlene(int digit, bool zaokrouhlovat, real x);

// Fixed-point text with exactly n decimals (n < 0 counts as 0), "." as decimal point. The value
// is rounded as it reads in 18 significant digits, halves away from zero (2.675 -> "2.68"),
// so that a number that was typed in shows the digits that were typed. Never "-0.00".
std::string CisloNaTextDesetinna(int n, real x);

// Trailing "0" characters and then a trailing decimal point removed from a fixed-point
// text ("0.050" -> "0.05", "2.000" -> "2"); a text without a decimal point is returned as is.
std::string OdstranitKoncoveNuly(const std::string& text);

// false gives 0, true gives -1 (the form of Booleans in the project and epoch files).
int BoolNaCislo(bool hodnota);

// Range predicates on reals: a upper bound, b lower bound, c value.
bool VRozsahuOtevreny(real a, real b, real c);     // b < c < a
bool VRozsahuUzavreny(real a, real b, real c);     // b <= c <= a
bool VRozsahuPolouzavreny(real a, real b, real c); // b < c <= a

// ---------------------------------------------------------------- point numbers

// A shorter number is smaller; numbers of equal length compare by bytes (case-sensitive),
// so "9" < "10" < "A1" < "100".
bool CisloBoduMensi(const std::string& s1, const std::string& s2);
bool CisloBoduMensiRovno(const std::string& s1, const std::string& s2);
bool CisloBoduVetsiRovno(const std::string& s1, const std::string& s2);
bool CisloBoduVetsi(const std::string& s1, const std::string& s2);

// ---------------------------------------------------------------- units
// Angle codes: 0 rad, 1 gon, 2 degrees, 3 D.MMSS. Length codes: 0 m, 1 ft.
// Angle deviation codes follow the angle code: 0 mrad, 1 mgon, 2 mdeg, 3 arc seconds.
// Length deviation codes: 0 mm, 1 points of 1/864 ft. Unknown codes leave the value as is.

// Angle in the display unit to radians. D.MMSS (code 3) is read digit by digit: degrees,
// two digits of minutes, then seconds with their decimals; the sign of x applies to the
// whole angle. Values written with up to 12 decimals read back exactly as they show.
real UhelNaRadiany(int typ, real x);

// Radians to the display unit. D.MMSS is composed from whole degrees, whole minutes and
// seconds rounded to 1e-8", carried into the minutes and degrees (never 60 seconds).
real RadianyNaUhel(int typ, real x);
// The same, ready to be shown with `desetinna` decimals: for D.MMSS the angle is rounded to
// the last shown digit with carrying (10°59'59.99996" with 4 decimals gives 11.0000, not
// 10.6000). For the other units the value is that of RadianyNaUhel(typ, x).
real RadianyNaUhel(int typ, real x, int desetinna);
// RadianyNaUhel(typ, x, desetinna) written by CisloNaTextDesetinna(desetinna, ...).
std::string UhelNaText(int typ, int desetinna, real x);

real OdchylkaUhluNaRadiany(int typ, real x);
real RadianyNaOdchylkuUhlu(int typ, real x);
real DelkaNaMetry(int typ, real x);
real MetryNaDelku(int typ, real x);
real OdchylkaDelkyNaMetry(int typ, real x);
real MetryNaOdchylkuDelky(int typ, real x);

// ---------------------------------------------------------------- angle arithmetic (radians)
// A non-finite angle is an arithmetic fault: the normalisations raise std::domain_error.

// Result in [0, 2pi).
real NormalizovatUhel(real x);
// Result in (-pi, pi].
real NormalizovatUhelSymetricky(real x);
// 0 <= x < 2pi.
bool JeNormalizovanyUhel(real x);

// Difference of the face-II and face-I direction to the same target:
// (II >= I ? II - pi : II + pi) - I.
real RozdilPolohSmer(real II, real I);
// Twice the index error from the two zenith angles: 2pi - I - II.
real RozdilPolohZenit(real II, real I);
// Difference of opposite directions: with a' = NormalizovatUhel(a + pi),
// (a' >= b ? a' - pi : a' + pi) - b.
real RozdilProtismeru(real a, real b);
// |d| <= limit + 1e-15.
bool VMezi(real limit, real d);
// (a + b) / 2.
real Prumer(real a, real b);
// Mean of the face-I direction and the face-II direction turned by half a turn, in [0, 2pi).
real PrumerPolohSmer(real II, real I);
// I + (2pi - I - II) / 2.
real PrumerPolohZenit(real II, real I);
// Moves s by whole turns so that it lies within half a turn of ref.
void PriblizitSmer(real& s, real ref);

// ---------------------------------------------------------------- text tables
// Lengths are counted in characters (DelkaTextu), so texts with diacritics align.

// Appends a row of `pocetBunek` empty cells and returns it.
TtextVektor& PridatRadek(TtextPole& pole, int pocetBunek);
// The greatest length of a cell of column k over all rows (rows without column k skipped).
int SirkaSloupce(const TtextPole& pole, int k);
// For each cell i of the row: sirky[i] := max(sirky[i], length of cell i); the width list
// grows with zeros when the row is longer.
void AktualizovatSirky(std::vector<int>& sirky, const TtextVektor& radek);
// Each cell right-aligned to its width (blanks in front), cells separated by `oddelovac`,
// none after the last. A cell without a width is written as it is.
std::string RadekNaText(const TtextVektor& radek, const std::vector<int>& sirky,
                        const std::string& oddelovac);
// Every row: its cells each followed by `oddelovac`, the last one by "\r\n".
std::string TabulkaNaText(const TtextPole& pole, const std::string& oddelovac);
// Column letter of column i: "A" .. "Z", then "AA", "AB", ...
std::string PismenoSloupce(int i);
// Header of the columns: cell i is the letter of column i followed by texty[i].
TtextVektor PismenaSloupcu(const TtextVektor& texty);
// One line per column: letter, ": ", the column name, then " " + description when the
// description is not empty, then the unit when a unit list is given and its entry is not
// empty, then "\r\n". Missing descriptions or units count as empty.
std::string Legenda(const TtextVektor& nazvy, const TtextVektor& popisy);
std::string Legenda(const TtextVektor& nazvy, const TtextVektor& popisy,
                    const TtextVektor& jednotky);

// n x n table whose cells (i, j) and (j, i) both hold CisloNaText of the lower-triangle
// element (i, j), j <= i, rendered by TabulkaNaText with separator " ".
// `prvek(i, j)` gives the element of row i and column j.
std::string SymetrickaMaticeNaText(int n, const std::function<real(int, int)>& prvek);
template <class Matice>
std::string SymetrickaMaticeNaText(const Matice& m, int n)
{
    return SymetrickaMaticeNaText(n, [&m](int i, int j) -> real { return m[i][j]; });
}

// The elements (r, c), r >= c, of an n x n matrix column by column, written by CisloNaText,
// k values per line separated by " " (the last line may be shorter). Lines without "\r\n".
std::vector<std::string> DolniTrojuhelnikNaRadky(int n, int k,
                                                 const std::function<real(int, int)>& prvek);
template <class Matice>
std::vector<std::string> DolniTrojuhelnikNaRadky(const Matice& m, int n, int k)
{
    return DolniTrojuhelnikNaRadky(n, k, [&m](int i, int j) -> real { return m[i][j]; });
}
// The same lines as one text, each line followed by "\r\n".
std::string DolniTrojuhelnikNaText(int n, int k, const std::function<real(int, int)>& prvek);
