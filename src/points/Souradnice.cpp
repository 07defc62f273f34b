/*
 * Implements the point-record helpers, the planar and spatial geometry between two points, the
 * first-match number index and the operations of the point list Tsouradnice. Sort keys are
 * numbered 1..19. HodnotaKliceBodu reads a key and NastavitKlic writes it with the same numbering;
 * Sort and Max order by one key, and Medians collapses the records of one number key by key. Key 1
 * is the point number, ordered by CisloBoduPred. Most operations that derive a new list build it
 * in a local vector and move it into bod at the end, so the source list may be this list itself.
 */
#include "points/Souradnice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr real dvePi = 2 * std::numbers::pi_v<real>;

// Brings an angle into [0, 2pi); a value that is not finite gives 0. fmod keeps the sign of x, so
// -pi/2 stays -pi/2 after fmod and becomes -pi/2 + 2pi = 3pi/2.
real DoIntervaluPlnehoKruhu(real x)
{
    if (!std::isfinite(x)) return 0;
    x = std::fmod(x, dvePi);
    if (x < 0) x += dvePi;
    // Adding 2pi to a tiny negative remainder can round to exactly 2pi; this folds it back to 0 so
    // the upper bound stays open.
    if (x >= dvePi) x -= dvePi;
    return x;
}

// arccos of a ratio that should lie in [-1, 1]; a ratio off by no more than rounding is
// clamped, anything else (or a zero denominator) gives 0 as "cannot be computed".
real ArkusKosinusPodilu(real citatel, real jmenovatel)
{
    // !(jmenovatel > 0) is also true for a NaN denominator. A zero slope distance (coincident
    // points) lands here as well and yields 0.
    if (!(jmenovatel > 0) || !std::isfinite(citatel) || !std::isfinite(jmenovatel)) return 0;
    real c = citatel / jmenovatel;
    if (c > 1) {
        if (c > 1 + 1e-15L) return 0;
        c = 1;
    } else if (c < -1) {
        if (c < -1 - 1e-15L) return 0;
        c = -1;
    }
    return std::acos(c);
}

// a < b for reals with a value that is not a number ordered after every number, so that
// the sorts always have a strict weak order
bool MensiCislo(real a, real b)
{
    // Two NaNs compare as equal, since neither is less than the other.
    if (std::isnan(b)) return !std::isnan(a);
    return a < b;
}

// True when the key of a is strictly greater than that of b. Key 1 compares numbers by
// CisloBoduPred; every other key compares its real value through MensiCislo.
bool KlicVetsi(const Tbod& a, const Tbod& b, int velicina)
{
    if (velicina == 1) return CisloBoduPred(b.cislo, a.cislo);
    return MensiCislo(HodnotaKliceBodu(b, velicina), HodnotaKliceBodu(a, velicina));
}

bool JeKlic(int velicina) { return velicina >= 1 && velicina <= 19; }

// Lower median of one key over a group: the value at position floor((n - 1) / 2) of the
// group sorted by that key.
real DolniMedian(std::vector<real>& hodnoty)
{
    // Precondition: hodnoty is not empty, since size() - 1 would wrap around. For the four values
    // 3, 1, 2, 5 the position is 1 and the result is 2. nth_element reorders the vector in place.
    auto stred = hodnoty.begin() + (hodnoty.size() - 1) / 2;
    std::nth_element(hodnoty.begin(), stred, hodnoty.end(), MensiCislo);
    return *stred;
}

// Inverse of HodnotaKliceBodu for keys 2..19, so the two switches must keep the same numbering.
// Key 1 and any other value change nothing. Keys 13 and 14 go back to integers by truncation
// toward zero.
void NastavitKlic(Tbod& bod, int velicina, real h)
{
    switch (velicina) {
    case 2: bod.X = h; break;
    case 3: bod.Y = h; break;
    case 4: bod.Z = h; break;
    case 5: bod.sig_X = h; break;
    case 6: bod.sig_Y = h; break;
    case 7: bod.sig_Z = h; break;
    case 8: bod.elipsoid.a_delka = h; break;
    case 9: bod.elipsoid.a_smernik = h; break;
    case 10: bod.elipsoid.a_zenit = h; break;
    case 11: bod.elipsoid.b_delka = h; break;
    case 12: bod.elipsoid.b_smernik = h; break;
    case 13: bod.soubor = static_cast<std::int32_t>(h); break;
    case 14: bod.poradi = static_cast<std::int32_t>(h); break;
    case 15: bod.elipsoid.b_zenit = h; break;
    case 16: bod.elipsoid.c_delka = h; break;
    case 17: bod.elipsoid.c_smernik = h; break;
    case 18: bod.elipsoid.c_zenit = h; break;
    case 19: bod.zkresleni = h; break;
    default: break;
    }
}

} // namespace

// ---------------------------------------------------------------- point records

void VyprazdnitBod(Tbod& bod)
{
    bod.soubor = 0;
    bod.poradi = 0;
    bod.cislo.clear();
    bod.X = bod.Y = bod.Z = 0;
    // -1 marks a deviation, scale factor or axis length as not given; angles stay 0.
    bod.sig_X = bod.sig_Y = bod.sig_Z = -1;
    bod.zkresleni = -1;
    bod.elipsoid = Telipsoid{};
    bod.elipsoid.a_delka = bod.elipsoid.b_delka = bod.elipsoid.c_delka = -1;
    bod.elipsa = Telipsa{};
    bod.elipsa.a_delka = bod.elipsa.b_delka = -1;
    bod.JePlny = false;
    bod.JeFixni = false;
    bod.JeAktiv = false;
}

void ProhoditXY(Tbod& bod)
{
    // Only the coordinates and their deviations are swapped; the ellipse, the ellipsoid and all
    // other fields are left as they are.
    std::swap(bod.X, bod.Y);
    std::swap(bod.sig_X, bod.sig_Y);
}

void VymazatOdchylkyBodu(Tbod& bod)
{
    bod.sig_X = bod.sig_Y = bod.sig_Z = 0;
}

bool BodMaChybu(const Tbod& bod)
{
    // Any of the four flags counts, index 3 included.
    return bod.kontrola[0] || bod.kontrola[1] || bod.kontrola[2] || bod.kontrola[3];
}

bool StejnaPolohaXYZ(const Tbod& a, const Tbod& b)
{
    // Exact comparison with no tolerance. An empty record never matches, not even itself, and a
    // NaN coordinate never matches.
    return a.JePlny && b.JePlny && a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

bool StejnaPolohaXY(const Tbod& a, const Tbod& b)
{
    return a.JePlny && b.JePlny && a.X == b.X && a.Y == b.Y;
}

// ---------------------------------------------------------------- geometry

real VodorovnaDelkaXY(real X1, real Y1, real X2, real Y2)
{
    // hypot avoids overflow or underflow when squaring the differences.
    return std::hypot(X2 - X1, Y2 - Y1);
}

real VodorovnaDelka(const Tbod& A, const Tbod& B)
{
    return VodorovnaDelkaXY(A.X, A.Y, B.X, B.Y);
}

real SikmaDelka(const Tbod& A, const Tbod& B)
{
    const real dx = B.X - A.X, dy = B.Y - A.Y, dz = B.Z - A.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

real SikmaDelkaMeritko(const Tbod& A, const Tbod& B, real m)
{
    const real dx = B.X - A.X, dy = B.Y - A.Y, dz = B.Z - A.Z;
    // m scales only the height difference. ZenitBoduMeritko divides m * dz by this same length, so
    // the ratio stays within [-1, 1].
    return std::sqrt(dx * dx + dy * dy + m * m * dz * dz);
}

real SmernikXY(real X1, real Y1, real X2, real Y2)
{
    // atan2 takes dy first, so a bearing runs from +X towards +Y. A target straight along -Y gives
    // -pi/2, normalised to 3pi/2; coincident points give 0.
    return DoIntervaluPlnehoKruhu(std::atan2(Y2 - Y1, X2 - X1));
}

real SmernikBodu(const Tbod& A, const Tbod& B)
{
    return SmernikXY(A.X, A.Y, B.X, B.Y);
}

real ZenitBodu(const Tbod& A, const Tbod& B)
{
    // Zenith angle from the vertical: 0 for a target straight above, pi straight below, pi/2 at
    // the same height.
    return ArkusKosinusPodilu(B.Z - A.Z, SikmaDelka(A, B));
}

real ZenitBoduMeritko(const Tbod& A, const Tbod& B, real m)
{
    return ArkusKosinusPodilu(m * (B.Z - A.Z), SikmaDelkaMeritko(A, B, m));
}

bool CisloBoduPred(const std::string& a, const std::string& b)
{
    // Length decides first, so "9" comes before "10" and "A2" before "100"; only numbers of equal
    // length fall back to the character codes.
    if (a.size() != b.size()) return a.size() < b.size();
    return a.compare(b) < 0;  // std::string compares char_traits<char>, i.e. unsigned bytes
}

real HodnotaKliceBodu(const Tbod& b, int velicina)
{
    switch (velicina) {
    case 2: return b.X;
    case 3: return b.Y;
    case 4: return b.Z;
    case 5: return b.sig_X;
    case 6: return b.sig_Y;
    case 7: return b.sig_Z;
    case 8: return b.elipsoid.a_delka;
    case 9: return b.elipsoid.a_smernik;
    case 10: return b.elipsoid.a_zenit;
    case 11: return b.elipsoid.b_delka;
    case 12: return b.elipsoid.b_smernik;
    case 13: return b.soubor;
    case 14: return b.poradi;
    case 15: return b.elipsoid.b_zenit;
    case 16: return b.elipsoid.c_delka;
    case 17: return b.elipsoid.c_smernik;
    case 18: return b.elipsoid.c_zenit;
    case 19: return b.zkresleni;
    // Key 1 (the number) and codes outside 2..19 give 0.
    default: return 0;
    }
}

// ---------------------------------------------------------------- index

TindexBodu::TindexBodu(const Tsouradnice& souradnice) { Sestavit(souradnice); }

void TindexBodu::Sestavit(const Tsouradnice& souradnice)
{
    // Clearing first makes a rebuild drop numbers that are no longer in the list.
    prvni.clear();
    prvni.reserve(souradnice.bod.size());
    for (std::size_t i = 0; i < souradnice.bod.size(); ++i)
        prvni.emplace(souradnice.bod[i].cislo, static_cast<int>(i));  // keeps the first
}

int TindexBodu::Poradi(const std::string& cislo) const
{
    auto it = prvni.find(cislo);
    return it == prvni.end() ? -1 : it->second;
}

// ---------------------------------------------------------------- the list

Tsouradnice::Tsouradnice(int pocet) { Velikost(pocet); }

// A negative count is taken as 0. Growing appends default all-zero records, not the empty state of
// VyprazdnitBod; shrinking drops records from the end.
void Tsouradnice::Velikost(int pocet) { bod.resize(pocet > 0 ? static_cast<std::size_t>(pocet) : 0); }

void Tsouradnice::Clear() { bod.clear(); }

void Tsouradnice::PridejBod(const Tbod& novy) { bod.push_back(novy); }

void Tsouradnice::PridejPrazdnyBod()
{
    Tbod b;
    VyprazdnitBod(b);
    bod.push_back(b);
}

void Tsouradnice::PridejBody2(const Tsouradnice& souradnice)
{
    // Inserting a vector's own range into itself could reallocate while reading from it, so the
    // self-append goes through a copy.
    if (&souradnice == this) {
        std::vector<Tbod> kopie = bod;
        bod.insert(bod.end(), kopie.begin(), kopie.end());
        return;
    }
    bod.insert(bod.end(), souradnice.bod.begin(), souradnice.bod.end());
}

void Tsouradnice::VlozitBodNaPoradi(const Tbod& novy, int poradi)
{
    // Only inserts before an existing record. An empty list, or poradi equal to the size (which
    // would append), is ignored.
    if (bod.empty() || poradi < 0 || poradi >= static_cast<int>(bod.size())) return;
    // The copy is independent of bod, so novy may be one of this list's own records.
    Tbod kopie = novy;
    bod.insert(bod.begin() + poradi, std::move(kopie));
}

void Tsouradnice::Kopiruj(const Tsouradnice& souradnice)
{
    if (&souradnice != this) bod = souradnice.bod;
}

// Keeps only the first pocetUrcovanych records, clamped to [0, size]. Deviations and ellipsoid
// axis lengths are multiplied by the unit deviation; angles and the ellipse are not. Example:
// sig_X 0.004 with odchylkaJednotkova 1.5 becomes 0.006.
void Tsouradnice::KopirujVyrovnaneProZobrazeni(const Tsouradnice& souradnice, real odchylkaJednotkova, int pocetUrcovanych)
{
    std::vector<Tbod> vysledek;
    const int n = std::clamp(pocetUrcovanych, 0, static_cast<int>(souradnice.bod.size()));
    vysledek.reserve(n);
    for (int i = 0; i < n; ++i) {
        Tbod b = souradnice.bod[i];
        b.sig_X *= odchylkaJednotkova;
        b.sig_Y *= odchylkaJednotkova;
        b.sig_Z *= odchylkaJednotkova;
        b.elipsoid.a_delka *= odchylkaJednotkova;
        b.elipsoid.b_delka *= odchylkaJednotkova;
        b.elipsoid.c_delka *= odchylkaJednotkova;
        vysledek.push_back(std::move(b));
    }
    bod = std::move(vysledek);
}

// Pairs records by index, not by number, over the first min(pocetBodu, both sizes) records. Each
// result is the adjusted record with X, Y, Z replaced by adjusted minus approximate, e.g. X
// 1000.012 - 1000.000 = 0.012.
void Tsouradnice::Prirustky(const Tsouradnice& vyrovnane, const Tsouradnice& priblizne, int pocetBodu)
{
    std::vector<Tbod> vysledek;
    const int n = std::clamp(pocetBodu, 0,
                             static_cast<int>(std::min(vyrovnane.bod.size(), priblizne.bod.size())));
    vysledek.reserve(n);
    for (int i = 0; i < n; ++i) {
        Tbod b = vyrovnane.bod[i];
        b.X -= priblizne.bod[i].X;
        b.Y -= priblizne.bod[i].Y;
        b.Z -= priblizne.bod[i].Z;
        vysledek.push_back(std::move(b));
    }
    bod = std::move(vysledek);
}

// Turns each of the first pocetBodu points into three records, one per ellipsoid axis a, b, c.
// Each holds the scaled length in X, the bearing in Y and the zenith in Z, and all other fields
// copy the point. All three share poradi 3 * i, with i the 0-based index of the point.
void Tsouradnice::UlozeniElipsoiduDoSouradnice(const Tsouradnice& vstup, real odchylkaJednotkova, int pocetBodu)
{
    std::vector<Tbod> vysledek;
    const int n = std::clamp(pocetBodu, 0, static_cast<int>(vstup.bod.size()));
    vysledek.reserve(3 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Tbod& p = vstup.bod[i];
        const Telipsoid& e = p.elipsoid;
        const real osy[3][3] = {{e.a_delka * odchylkaJednotkova, e.a_smernik, e.a_zenit},
                                {e.b_delka * odchylkaJednotkova, e.b_smernik, e.b_zenit},
                                {e.c_delka * odchylkaJednotkova, e.c_smernik, e.c_zenit}};
        for (const auto& osa : osy) {
            Tbod b = p;
            b.poradi = 3 * i;
            b.X = osa[0];
            b.Y = osa[1];
            b.Z = osa[2];
            vysledek.push_back(std::move(b));
        }
    }
    bod = std::move(vysledek);
}

void Tsouradnice::VyprazdniZaznamDlePoradi(int poradi)
{
    // 0-based index. The record stays in place, emptied, so later indices do not shift.
    if (poradi < 0 || poradi >= static_cast<int>(bod.size())) return;
    VyprazdnitBod(bod[poradi]);
}

void Tsouradnice::SmazPrazdneZaznamy()
{
    // Removes every record without JePlny wherever it is; the remaining records keep their order.
    std::erase_if(bod, [](const Tbod& b) { return !b.JePlny; });
}

bool Tsouradnice::SmazPrazdneZaznamyNaKonci()
{
    // Drops only the unfilled records after the last filled one and reports whether any went.
    const std::size_t puvodne = bod.size();
    while (!bod.empty() && !bod.back().JePlny) bod.pop_back();
    return bod.size() != puvodne;
}

void Tsouradnice::SeraditPoradi()
{
    // Numbers the filled records 1, 2, 3... in list order. Empty records keep their old poradi and
    // take no number, e.g. filled, empty, filled gives 1, unchanged, 2.
    std::int32_t k = 0;
    for (Tbod& b : bod)
        if (b.JePlny) b.poradi = ++k;
}

void Tsouradnice::PosunZaznam(int& poradi, bool smer)
{
    // smer true moves the record one place toward index 0, false toward the end; the neighbour
    // must exist and be filled. After a move poradi follows the record, e.g. 3 with smer true
    // swaps with 2 and becomes 2.
    const int n = static_cast<int>(bod.size());
    if (n <= 1 || poradi < 0 || poradi >= n) return;
    const int soused = smer ? poradi - 1 : poradi + 1;
    if (soused < 0 || soused >= n || !bod[soused].JePlny) return;
    std::swap(bod[poradi], bod[soused]);
    poradi = soused;
}

void Tsouradnice::Sort(int velicina)
{
    // Fewer than two records, or a key outside 1..19, leaves the list untouched. The order is
    // ascending, and NaN values go last by MensiCislo.
    if (bod.size() < 2 || !JeKlic(velicina)) return;
    // Stable: records with equal keys keep their order, as in a bubble sort that swaps
    // only when the earlier key is strictly greater.
    std::stable_sort(bod.begin(), bod.end(),
                     [velicina](const Tbod& a, const Tbod& b) { return KlicVetsi(b, a, velicina); });
}

Tbod Tsouradnice::Max(int velicina)
{
    // Sorts the list in place as a side effect. An invalid key skips the sort, so the last record
    // is returned as it stood. An empty list gives a default all-zero Tbod. Because NaN values
    // sort last, a NaN key value is what gets returned.
    Sort(velicina);
    if (bod.empty()) return Tbod{};
    return bod.back();
}

void Tsouradnice::Medians()
{
    // Group the records by number in the order the numbers first occur.
    std::unordered_map<std::string, std::size_t> skupinaCisla;
    skupinaCisla.reserve(bod.size());
    std::vector<std::vector<std::size_t>> skupiny;
    // One group per distinct exact number, with member indices in list order.
    for (std::size_t i = 0; i < bod.size(); ++i) {
        auto [it, novy] = skupinaCisla.emplace(bod[i].cislo, skupiny.size());
        if (novy) skupiny.emplace_back();
        skupiny[it->second].push_back(i);
    }

    std::vector<Tbod> vysledek;
    vysledek.reserve(skupiny.size());
    std::vector<real> hodnoty;
    for (const auto& skupina : skupiny) {
        const std::size_t n = skupina.size();
        // By number all members are equal, so the stable order leaves the median by number
        // at its place in the group; the other fields come from that record.
        Tbod median = bod[skupina[(n - 1) / 2]];
        if (n > 1) {
            // Each key 2..19 takes its own lower median independently, so the result can combine
            // values from different records. The number and the fields outside the keys (flags,
            // ellipse, kontrola) stay those of the record chosen above. A group of one is copied
            // unchanged.
            for (int velicina = 2; velicina <= 19; ++velicina) {
                hodnoty.clear();
                for (std::size_t i : skupina) hodnoty.push_back(HodnotaKliceBodu(bod[i], velicina));
                NastavitKlic(median, velicina, DolniMedian(hodnoty));
            }
        }
        vysledek.push_back(std::move(median));
    }
    bod = std::move(vysledek);
}

Tbod Tsouradnice::BodSCislem(const std::string& cislo) const
{
    // Returns a copy of the first record with that number. When there is none, it returns a record
    // emptied by VyprazdnitBod.
    for (const Tbod& b : bod)
        if (b.cislo == cislo) return b;
    Tbod prazdny;
    VyprazdnitBod(prazdny);
    return prazdny;
}

bool Tsouradnice::ExitujeBod(const std::string& cislo) const
{
    int i;
    return PoradiBodu(cislo, i);
}

bool Tsouradnice::PoradiBodu(const std::string& cislo, int& poradi) const
{
    for (std::size_t i = 0; i < bod.size(); ++i)
        if (bod[i].cislo == cislo) {
            poradi = static_cast<int>(i);
            return true;
        }
    poradi = -1;
    return false;
}

bool Tsouradnice::PoradiDvojiceBodu(const std::string& cislo1, const std::string& cislo2, int& poradi1, int& poradi2) const
{
    poradi1 = poradi2 = -1;
    // One pass that stops once both are found; equal numbers give both the same index. On false
    // the one not found is -1.
    for (std::size_t i = 0; i < bod.size() && (poradi1 < 0 || poradi2 < 0); ++i) {
        if (poradi1 < 0 && bod[i].cislo == cislo1) poradi1 = static_cast<int>(i);
        if (poradi2 < 0 && bod[i].cislo == cislo2) poradi2 = static_cast<int>(i);
    }
    return poradi1 >= 0 && poradi2 >= 0;
}

int Tsouradnice::PoradiBoduSCislem(const std::string& cisloVstup, int& pocatek, int konec) const
{
    // Searches from max(pocatek, 0) to min(konec, size - 1). Returns 2 with pocatek at an exact
    // match, 3 with pocatek at the first larger number, or 1 with pocatek = konec + 1 when neither
    // occurs. konec < pocatek returns 1 and resets pocatek to 0. Example: numbers "1", "3" and
    // search "2" stop at "3", giving 3 and pocatek 1.
    if (konec < pocatek) {
        pocatek = 0;
        return 1;
    }
    const int posledni = std::min(konec, static_cast<int>(bod.size()) - 1);
    for (int i = std::max(pocatek, 0); i <= posledni; ++i) {
        // std::string::compare is plain lexicographic ("10" before "9"), not the length-first
        // order of CisloBoduPred. Stopping at a larger number therefore assumes the range is
        // ordered lexicographically.
        const int c = bod[i].cislo.compare(cisloVstup);
        if (c == 0) {
            pocatek = i;
            return 2;
        }
        if (c > 0) {
            pocatek = i;
            return 3;
        }
    }
    pocatek = konec + 1;
    return 1;
}

bool Tsouradnice::ExistujePlnyBod() const
{
    return std::any_of(bod.begin(), bod.end(), [](const Tbod& b) { return b.JePlny; });
}

bool Tsouradnice::ExistujeAktivBod() const
{
    return std::any_of(bod.begin(), bod.end(), [](const Tbod& b) { return b.JeAktiv; });
}

int Tsouradnice::PocetPlnychBodu() const
{
    return static_cast<int>(std::count_if(bod.begin(), bod.end(), [](const Tbod& b) { return b.JePlny; }));
}

int Tsouradnice::PocetFixnichBodu() const
{
    return static_cast<int>(std::count_if(bod.begin(), bod.end(), [](const Tbod& b) { return b.JeFixni; }));
}

int Tsouradnice::PocetNefixnichBodu() const
{
    // Counts every record that is not fixed, empty ones included.
    return static_cast<int>(bod.size()) - PocetFixnichBodu();
}

int Tsouradnice::PocetAktivBodu() const
{
    return static_cast<int>(std::count_if(bod.begin(), bod.end(), [](const Tbod& b) { return b.JeAktiv; }));
}

int Tsouradnice::PocetNeaktivBodu() const
{
    // Counts every record that is not active, empty ones included.
    return static_cast<int>(bod.size()) - PocetAktivBodu();
}

void RozdelitFixni(Tsouradnice& fixni, Tsouradnice& nefixni, const Tsouradnice& zdroj, const std::vector<std::string>& cisla)
{
    const std::vector<Tbod> body = zdroj.bod;  // the source may be one of the outputs
    fixni.Clear();
    nefixni.Clear();
    std::unordered_map<std::string, bool> mnozina;
    // Only membership matters: a number given twice is one entry, and numbers absent from zdroj
    // add nothing.
    for (const std::string& c : cisla) mnozina.emplace(c, true);
    for (const Tbod& b : body) {
        // Every record with a listed number goes to one output, so duplicates in zdroj are all
        // copied.
        if (!mnozina.count(b.cislo)) continue;
        (b.JeFixni ? fixni : nefixni).PridejBod(b);
    }
}
