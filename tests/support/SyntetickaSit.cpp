/*
 * Generates synthetic surveying networks for tests and turns them into raw observation records and
 * files. VytvoritSyntetickouSit uses a seed to lay out points, fixed points, stations with their
 * nearest targets, supplementary observations and gross errors. GenerovatSyntetickouSit validates
 * such a network and computes the true reduced values of each line. It then inverts the program's
 * reduction to get noise-free raw readings, and adds set offsets, instrument errors, seeded noise
 * and the gross errors. ZapsatSyntetickouSit runs the generation and writes the records,
 * coordinates, scale factors, error list and supplementary files. The remaining functions load the
 * same data into program objects.
 */
#include "SyntetickaSit.h"

#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>

namespace {

const real PI = 3.141592653589793238462643383279502884L;
const real DVE_PI = 2 * PI;
// Metres per foot, used when a format asks for feet (delka or souradnice equal to 1).
const real STOPA = 0.3048L;

// ---------------------------------------------------------------- random numbers
// xoshiro256** seeded by splitmix64: the same seed gives the same stream on every platform.
class Tnahoda {
public:
    // Fills the four state words one after another, each from a counter started at the seed and
    // advanced by a constant, then mixed.
    explicit Tnahoda(std::uint64_t semeno) {
        std::uint64_t z = semeno;
        for (auto& s : stav) {
            z += 0x9E3779B97F4A7C15ULL;
            std::uint64_t x = z;
            x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
            x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
            s = x ^ (x >> 31);
        }
    }
    // The output is taken from stav[1] before the state advances; each call then mixes all four
    // words by xor, shift and rotation.
    std::uint64_t Dalsi() {
        const std::uint64_t vysledek = Rotace(stav[1] * 5, 7) * 9;
        const std::uint64_t t = stav[1] << 17;
        stav[2] ^= stav[0];
        stav[3] ^= stav[1];
        stav[1] ^= stav[2];
        stav[0] ^= stav[3];
        stav[2] ^= t;
        stav[3] = Rotace(stav[3], 45);
        return vysledek;
    }
    // Uniform in [0, 1).
    real Rovnomerne() { return static_cast<real>(Dalsi() >> 11) * 0x1p-53L; }
    // Standard normal (Box-Muller; the second value is discarded so that each draw costs the same).
    real Normalni() {
        // Taking 1 − u keeps u1 away from zero, so the logarithm stays finite.
        real u1 = 1 - Rovnomerne();   // (0, 1]
        real u2 = Rovnomerne();
        return std::sqrt(-2 * std::log(u1)) * std::cos(DVE_PI * u2);
    }
    // The raw output modulo n; n must be positive, and the result lies in [0, n).
    int Cele(int n) { return static_cast<int>(Dalsi() % static_cast<std::uint64_t>(n)); }

private:
    // k must lie between 1 and 63 for both shifts to be defined; callers use 7 and 45.
    static std::uint64_t Rotace(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t stav[4];
};

// Adds or subtracts whole turns until x lies in [0, 2π).
real Normalizovat(real x) {
    while (x < 0) x += DVE_PI;
    while (x >= DVE_PI) x -= DVE_PI;
    return x;
}

bool Konecne(real x) { return std::isfinite(x); }

// ---------------------------------------------------------------- reduction chain
struct Tprimka {
    real ZA, ZB;      // heights of the marks
    real hA, hB;      // instrument and target height
    real sh;          // horizontal distance of the marks
    real mBodu;       // mean projection scale factor of the two points
    real m;           // distance scale of the line
    // Radius of the reference surface, taken from polomerRefPlochy.
    real R;
};

// The program's reduction of a record with a distance: raw (d, zenith) -> (reduced distance, reduced zenith).
bool RedukceSDelkou(const Tprimka& p, real d, real zenit, real& delkaRed, real& zenitRed) {
    // rA and rB are the distances of instrument and target from the centre of the reference
    // sphere; delta is their height difference.
    const real rA = p.R + p.ZA + p.hA, rB = p.R + p.ZB + p.hB;
    const real delta = (p.ZA + p.hA) - (p.ZB + p.hB);
    const real radikand = (d * d - delta * delta) / (rA * rB);
    // kappa is an angle at the centre derived from the slope distance. A non-positive radicand,
    // where d is not longer than |delta|, gives zero.
    const real kappa = radikand > 0 ? std::sqrt(radikand) : 0;
    const real dh = p.hB - p.hA;
    // Law of cosines with sides d and dh = hB − hA gives the closing side s. A non-positive or NaN
    // s2 fails the reduction.
    const real s2 = d * d + dh * dh - 2 * d * dh * std::cos(zenit - kappa);
    if (!(s2 > 0)) return false;
    const real s = std::sqrt(s2);
    // Sine rule for the zenith correction; an argument outside [−1, 1], or a NaN, which fails the
    // ≤ test, rejects the record.
    const real arg = std::sin(zenit - kappa) * dh / s;
    if (!(std::fabs(arg) <= 1)) return false;
    zenitRed = zenit + std::asin(arg) - kappa / 2;
    // The distance is corrected by kappa·hA and multiplied by the line scale m.
    delkaRed = (s - kappa * p.hA) * p.m;
    return Konecne(zenitRed) && Konecne(delkaRed);
}

// The reduction of a record without a distance: raw zenith -> reduced zenith.
bool RedukceBezDelky(const Tprimka& p, real zenit, real& zenitRed) {
    // Without a distance, kappa comes from the mark distance divided by the point scale, treated
    // as a chord of radius R: sh/mBodu = 2R·sin(kappa/2).
    const real argK = (p.sh / p.mBodu) / (2 * p.R);
    if (!(std::fabs(argK) <= 1)) return false;
    const real kappa = 2 * std::asin(argK);
    const real sinPul = std::sin(kappa / 2);
    // c is the mark-to-mark distance. It combines the height difference with the chord across
    // radii R+ZA and R+ZB, and stands in for s of the distance branch.
    const real c = std::sqrt((p.ZA - p.ZB) * (p.ZA - p.ZB) + 4 * (p.R + p.ZA) * (p.R + p.ZB) * sinPul * sinPul);
    const real jmenovatel = c + kappa * p.hA;
    if (!(jmenovatel > 0)) return false;
    const real arg = std::sin(zenit - kappa) * (p.hB - p.hA) / jmenovatel;
    if (!(std::fabs(arg) <= 1)) return false;
    zenitRed = zenit + std::asin(arg) - kappa / 2;
    return Konecne(zenitRed);
}

// Fixed-point iteration through the reduction: the raw values whose reduction gives the targets.
bool InverzeSDelkou(const Tprimka& p, real delkaCil, real zenitCil, real& d, real& zenit) {
    // Starts from the targets with the scale removed. Each pass feeds the residual back, the
    // distance residual divided by m because the reduction multiplies by m. Example: target 500
    // with m 1.0001 starts at d ≈ 499.95.
    d = delkaCil / p.m;
    zenit = zenitCil;
    real chybaD = 0, chybaZ = 0;
    for (int i = 0; i < 100; ++i) {
        real dr, zr;
        if (!RedukceSDelkou(p, d, zenit, dr, zr)) return false;
        chybaD = delkaCil - dr;
        chybaZ = zenitCil - zr;
        // Exits early at a relative distance error of 1e-15 and a zenith error of 1e-18 rad. A
        // failed reduction in any pass fails the inversion.
        if (std::fabs(chybaD) <= 1e-15L * delkaCil && std::fabs(chybaZ) <= 1e-18L) return true;
        d += chybaD / p.m;
        zenit += chybaZ;
    }
    // Converged as far as the arithmetic allows.
    return std::fabs(chybaD) <= 1e-11L * std::max<real>(1, delkaCil) && std::fabs(chybaZ) <= 1e-15L;
}

// The same fixed-point scheme for the zenith alone: up to 100 passes, then the looser 1e-15 bound
// decides.
bool InverzeBezDelky(const Tprimka& p, real zenitCil, real& zenit) {
    zenit = zenitCil;
    real chybaZ = 0;
    for (int i = 0; i < 100; ++i) {
        real zr;
        if (!RedukceBezDelky(p, zenit, zr)) return false;
        chybaZ = zenitCil - zr;
        if (std::fabs(chybaZ) <= 1e-18L) return true;
        zenit += chybaZ;
    }
    return std::fabs(chybaZ) <= 1e-15L;
}

// ---------------------------------------------------------------- validation helpers
bool PlatneCislo(const std::string& cislo) {
    // The rejected strings are the "-1", "/" and "-2" markers of the .asc file written below.
    // Whitespace would split the space-separated fields of every output line.
    if (cislo.empty() || cislo == "-1" || cislo == "/" || cislo == "-2") return false;
    for (unsigned char c : cislo)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return false;
    return true;
}

// A point's own scale factor wins when it is positive; otherwise the reduction's basic factor
// applies.
real ZkresleniBodu(const TsyntetickyBod& b, const TsyntetickaRedukce& r) {
    return b.zkresleni > 0 ? b.zkresleni : r.zakladniZkresleni;
}

// Height factor (R+H0)/(R+mean mark height) times the mean of the two point factors. Example: R
// 6380000, H0 0, marks at 300 and 500, both factors 1 → 6380000/6380400 ≈ 0.9999373.
real MeritkoDelky(const TsyntetickyBod& a, const TsyntetickyBod& b, const TsyntetickaRedukce& r, real H0) {
    return (r.polomerRefPlochy + H0) / (r.polomerRefPlochy + (a.Z + b.Z) / 2) *
           (ZkresleniBodu(a, r) + ZkresleniBodu(b, r)) / 2;
}

// atan2 of dY over dX, brought into [0, 2π). Example: b lying in the +Y direction from a gives
// π/2.
real Smernik(const TsyntetickyBod& a, const TsyntetickyBod& b) {
    return Normalizovat(std::atan2(b.Y - a.Y, b.X - a.X));
}

// ---------------------------------------------------------------- number formatting
std::string Desetinne(real x, int desetinnych) {
    char buf[128];
    // A negative number of places is treated as 0.
    std::snprintf(buf, sizeof buf, "%.*Lf", std::max(0, desetinnych), x);
    std::string s = buf;
    // Drops the sign of a value that rounded to zero, so −0.0004 at three places prints 0.000
    // rather than −0.000.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

// Lengths: a value exactly 0 is written "0" (no distance, zero height).
std::string TextDelky(real metry, const TformatSyntetickeSite& f) {
    if (metry == 0) return "0";
    // Unit code 1 writes feet; any other code writes metres.
    return Desetinne(f.delka == 1 ? metry / STOPA : metry, f.desetinnychDelka);
}

std::string TextSouradnice(real metry, const TformatSyntetickeSite& f) {
    return Desetinne(f.souradnice == 1 ? metry / STOPA : metry, f.desetinnychSouradnice);
}

// Degrees-minutes-seconds as D.MMSSsss, rounded in whole units of the last digit so that
// 59.99996" never becomes 60".
std::string TextDMS(real radiany, int desetinnych) {
    // At least four digits follow the point, MM and SS; any further digits are fractions of a
    // second.
    const int n = std::max(4, desetinnych);
    long double jednotka = 1;   // units of the last digit per second
    for (int i = 4; i < n; ++i) jednotka *= 10;
    const real stupne = radiany * 180 / PI;
    // Rounding happens once, on the total count of last-digit units, so carries into seconds,
    // minutes and degrees come from integer division. Example: 12.5° with 5 places gives jednotka
    // 10 and 450000 units, written "12.30000".
    const real celkem = std::round(std::fabs(stupne) * 3600 * jednotka);
    const unsigned long long u = static_cast<unsigned long long>(celkem);
    const unsigned long long naSekundu = static_cast<unsigned long long>(jednotka);
    const unsigned long long sekundy = u / naSekundu, zlomek = u % naSekundu;
    const unsigned long long st = sekundy / 3600, mi = (sekundy / 60) % 60, se = sekundy % 60;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%llu.%02llu%02llu", st, mi, se);
    std::string s = buf;
    if (n > 4) {
        std::string z = std::to_string(zlomek);
        // Left-pads the fraction with zeros to n − 4 digits; for example, fraction 7 with two
        // extra digits becomes "07".
        s += std::string(static_cast<size_t>(n - 4) - std::min<size_t>(z.size(), static_cast<size_t>(n - 4)), '0') + z;
    }
    // The sign is added only if something non-zero remains after rounding.
    if (stupne < 0 && u != 0) s = "-" + s;
    return s;
}

// Unit codes: 1 gon, 2 decimal degrees, 3 D.MMSS, any other value radians.
std::string TextUhlu(real radiany, int jednotka, int desetinnych) {
    switch (jednotka) {
    case 1: return Desetinne(radiany * 200 / PI, desetinnych);
    case 2: return Desetinne(radiany * 180 / PI, desetinnych);
    case 3: return TextDMS(radiany, desetinnych);
    default: return Desetinne(radiany, desetinnych);
    }
}

bool ZapsatRadky(const std::string& cesta, const std::vector<std::string>& radky, std::string& chyba) {
    // Prefixes the failing path to the message set by UlozitTextovySoubor.
    if (UlozitTextovySoubor(cesta, radky, chyba)) return true;
    chyba = cesta + ": " + chyba;
    return false;
}

}  // namespace

// ==================================================================== generation

bool GenerovatSyntetickouSit(const TsyntetickaSit& sit, TvysledekSite& vysledek, std::string& chyba) {
    // The result and error are reset first. A failure returns whatever was filled before the
    // failing step.
    vysledek = TvysledekSite{};
    chyba.clear();
    const TsyntetickaRedukce& red = sit.redukce;

    // Points.
    std::map<std::string, int> index;
    // Point numbers must be valid and unique, and coordinates and scale must be finite. index maps
    // each number to its position in sit.body.
    for (size_t i = 0; i < sit.body.size(); ++i) {
        const auto& b = sit.body[i];
        if (!PlatneCislo(b.cislo)) {
            chyba = "neplatné číslo bodu \"" + b.cislo + "\" (bod " + std::to_string(i + 1) + ")";
            return false;
        }
        if (!Konecne(b.X) || !Konecne(b.Y) || !Konecne(b.Z) || !Konecne(b.zkresleni)) {
            chyba = "bod " + b.cislo + " nemá konečné souřadnice";
            return false;
        }
        if (!index.emplace(b.cislo, static_cast<int>(i)).second) {
            chyba = "bod " + b.cislo + " je zadán dvakrát";
            return false;
        }
    }
    if (sit.pocetSkupin < 1) {
        chyba = "počet skupin musí být alespoň 1";
        return false;
    }
    // typHladiny 0, 1 or 2 selects the reference height below. The radius must be positive and
    // finite, and the basic scale positive; the !(x > 0) form also rejects NaN.
    if (!(red.polomerRefPlochy > 0) || !Konecne(red.polomerRefPlochy) || !(red.zakladniZkresleni > 0) ||
        red.typHladiny < 0 || red.typHladiny > 2 || !Konecne(red.vyskaHladiny)) {
        chyba = "neplatné nastavení redukce";
        return false;
    }

    // Stations and targets.
    std::set<int> pouzite;
    for (size_t s = 0; s < sit.stanoviska.size(); ++s) {
        const auto& st = sit.stanoviska[s];
        const std::string kde = "stanovisko " + std::to_string(s + 1) + " (" + st.cislo + ")";
        auto is = index.find(st.cislo);
        if (is == index.end()) {
            chyba = kde + ": bod není v seznamu bodů";
            return false;
        }
        // Each station needs at least two targets to form a set.
        if (st.cile.size() < 2) {
            chyba = kde + ": méně než dva cíle netvoří skupinu";
            return false;
        }
        // pouzite collects the indices of stations and targets taking part in observations; it
        // feeds the mean level below.
        pouzite.insert(is->second);
        std::set<std::string> cile;
        for (const auto& c : st.cile) {
            auto ic = index.find(c.cislo);
            if (ic == index.end()) {
                chyba = kde + ": cíl " + c.cislo + " není v seznamu bodů";
                return false;
            }
            if (c.cislo == st.cislo) {
                chyba = kde + ": cíl je totožný se stanoviskem";
                return false;
            }
            if (!cile.insert(c.cislo).second) {
                chyba = kde + ": cíl " + c.cislo + " je zadán dvakrát";
                return false;
            }
            const auto& A = sit.body[is->second];
            const auto& B = sit.body[ic->second];
            // A target within 1e-6 of the station horizontally has no defined bearing.
            if (std::hypot(B.X - A.X, B.Y - A.Y) < 1e-6L) {
                chyba = kde + ": cíl " + c.cislo + " leží na svislici stanoviska (směr není určen)";
                return false;
            }
            pouzite.insert(ic->second);
        }
    }

    // Reference level over the points of the observations.
    real H0 = 0;
    // Type 1 takes the midpoint of the lowest and highest used mark; used heights 200 and 260 give
    // H0 230. Type 2 uses the given height, and type 0 leaves 0.
    if (red.typHladiny == 1 && !pouzite.empty()) {
        real zMin = sit.body[*pouzite.begin()].Z, zMax = zMin;
        for (int i : pouzite) {
            zMin = std::min(zMin, sit.body[i].Z);
            zMax = std::max(zMax, sit.body[i].Z);
        }
        H0 = (zMin + zMax) / 2;
    } else if (red.typHladiny == 2) {
        H0 = red.vyskaHladiny;
    }
    vysledek.vyskaHladiny = H0;

    // Truth and noise-free raw values of every line.
    struct Tcara {
        real smer, zenit, delka;   // noise-free face-mean raw values (reading without set offset)
    };
    // cary[s][j] holds the raw values for target j of station s, in target order, reused below for
    // every set.
    std::vector<std::vector<Tcara>> cary(sit.stanoviska.size());
    for (size_t s = 0; s < sit.stanoviska.size(); ++s) {
        const auto& st = sit.stanoviska[s];
        const auto& A = sit.body[index[st.cislo]];
        for (const auto& c : st.cile) {
            const auto& B = sit.body[index[c.cislo]];
            const real dX = B.X - A.X, dY = B.Y - A.Y, dZ = B.Z - A.Z;
            Tprimka p;
            p.ZA = A.Z;
            p.ZB = B.Z;
            p.hA = st.vyskaStn;
            p.hB = c.vyskaCil;
            p.sh = std::sqrt(dX * dX + dY * dY);
            p.mBodu = (ZkresleniBodu(A, red) + ZkresleniBodu(B, red)) / 2;
            p.m = MeritkoDelky(A, B, red, H0);
            p.R = red.polomerRefPlochy;

            TpravdaMereni t;
            t.poradi = static_cast<int>(s) + 1;
            t.cisloStn = st.cislo;
            t.cisloCil = c.cislo;
            t.smernik = Smernik(A, B);
            t.zkresleniDelky = p.m;
            // D is the reduced slope distance, with the height difference scaled by m;
            // zenitRedukovany is the zenith along that line.
            const real D = std::sqrt(dX * dX + dY * dY + p.m * p.m * dZ * dZ);
            t.zenitRedukovany = std::acos(p.m * dZ / D);

            Tcara cara;
            // The raw direction is the bearing minus the station's orientation.
            cara.smer = Normalizovat(t.smernik - st.orientace);
            bool ok;
            if (c.merenaDelka) {
                t.delkaRedukovana = D;
                t.delkaZnacky = D / p.m;
                // The reduced distance D is the target of the inversion; the mark distance D/m is
                // kept alongside it.
                ok = InverzeSDelkou(p, D, t.zenitRedukovany, cara.delka, cara.zenit);
            } else {
                cara.delka = 0;
                ok = InverzeBezDelky(p, t.zenitRedukovany, cara.zenit);
            }
            // A raw zenith outside (0, π) would break the face test zenit <= PI used in
            // SyntetickaSurovaMereni; a negative raw distance is rejected too.
            if (!ok || !(cara.zenit > 0) || !(cara.zenit < PI) || !(cara.delka >= 0)) {
                chyba = "stanovisko " + std::to_string(s + 1) + " (" + st.cislo + "), cíl " + c.cislo +
                        ": redukci nelze obrátit";
                return false;
            }
            // pravda stores the direction of set 1, including that set's offset if one is listed.
            const real posun1 = sit.posunSkupiny.empty() ? 0 : sit.posunSkupiny[0];
            t.smer = Normalizovat(cara.smer + posun1);
            t.zenitSurovy = cara.zenit;
            t.delkaSurova = cara.delka;
            vysledek.pravda.push_back(t);
            cary[s].push_back(cara);
        }
    }

    // Gross errors: check them before anything is generated.
    for (size_t g = 0; g < sit.hrubeChyby.size(); ++g) {
        const auto& h = sit.hrubeChyby[g];
        const std::string kde = "hrubá chyba " + std::to_string(g + 1);
        // skupina 0 means every set; poloha 0 means both faces, 1 face I, 2 face II; velicina 1,
        // 2, 3 are distance, direction and zenith, as applied to the records below.
        if (h.stanovisko < 0 || h.stanovisko >= static_cast<int>(sit.stanoviska.size())) {
            chyba = kde + ": neexistující stanovisko";
            return false;
        }
        const auto& cile = sit.stanoviska[h.stanovisko].cile;
        auto it = std::find_if(cile.begin(), cile.end(), [&](const TsyntetickyCil& c) { return c.cislo == h.cil; });
        if (it == cile.end()) {
            chyba = kde + ": cíl " + h.cil + " stanovisko neměří";
            return false;
        }
        if (h.skupina < 0 || h.skupina > sit.pocetSkupin || h.poloha < 0 || h.poloha > 2 || h.velicina < 1 ||
            h.velicina > 3 || !Konecne(h.velikost)) {
            chyba = kde + ": neplatná skupina, poloha, veličina nebo velikost";
            return false;
        }
        if (h.velicina == 1 && !it->merenaDelka) {
            chyba = kde + ": délka na cíl " + h.cil + " není měřena";
            return false;
        }
        // Gross errors are checked and copied before any noise is drawn. Their zaznamy list later
        // collects the indices of the records they hit.
        ThrubaChybaZapsana z;
        z.chyba = h;
        z.poradi = h.stanovisko + 1;
        z.cisloStn = sit.stanoviska[h.stanovisko].cislo;
        vysledek.hrubeChyby.push_back(z);
    }

    // Raw records.
    Tnahoda sum(sit.semeno);
    for (size_t s = 0; s < sit.stanoviska.size(); ++s) {
        const auto& st = sit.stanoviska[s];
        const int n = static_cast<int>(st.cile.size());
        for (int skupina = 1; skupina <= sit.pocetSkupin; ++skupina) {
            // Sets beyond the listed offsets get offset 0.
            const real posun =
                skupina - 1 < static_cast<int>(sit.posunSkupiny.size()) ? sit.posunSkupiny[skupina - 1] : 0;
            // (target index, face I?) in the order of the set
            std::vector<std::pair<int, bool>> poradi;
            // With three targets, klasicke gives 0I 1I 2I 2II 1II 0II. druhaPrvni gives the same
            // sequence with the faces swapped, and zaSebou gives 0I 0II 1I 1II 2I 2II.
            switch (sit.poradiPoloh) {
            case TporadiPoloh::klasicke:
                for (int i = 0; i < n; ++i) poradi.push_back({i, true});
                for (int i = n - 1; i >= 0; --i) poradi.push_back({i, false});
                break;
            case TporadiPoloh::druhaPrvni:
                for (int i = 0; i < n; ++i) poradi.push_back({i, false});
                for (int i = n - 1; i >= 0; --i) poradi.push_back({i, true});
                break;
            case TporadiPoloh::zaSebou:
                for (int i = 0; i < n; ++i) {
                    poradi.push_back({i, true});
                    poradi.push_back({i, false});
                }
                break;
            }
            for (auto [i, prvni] : poradi) {
                const auto& c = st.cile[i];
                const Tcara& cara = cary[s][i];
                TsyntetickyZaznam z;
                z.poradi = static_cast<int>(s) + 1;
                z.skupina = skupina;
                z.poloha = prvni;
                z.cisloStn = st.cislo;
                z.cisloCil = c.cislo;
                z.vyskaStn = st.vyskaStn;
                z.vyskaCil = c.vyskaCil;
                // Collimation scales with 1/sin(zenith) and has opposite signs on the two faces,
                // so it cancels in the face mean.
                const real kolimace = sit.kolimacniChyba / std::sin(cara.zenit);
                if (prvni) {
                    z.smer = cara.smer + posun + kolimace;
                    z.zenit = cara.zenit + sit.indexovaChyba;
                } else {
                    z.smer = cara.smer + posun + PI - kolimace;
                    // Face II turns the direction by π and mirrors the zenith to 2π − z. The index
                    // error keeps its sign on both faces, so it cancels in (zI − zII + 2π)/2.
                    z.zenit = DVE_PI - cara.zenit + sit.indexovaChyba;
                }
                z.delka = cara.delka;
                // Three draws for every pointing, so that the stream does not depend on the options.
                const real nSmer = sum.Normalni(), nZenit = sum.Normalni(), nDelka = sum.Normalni();
                z.smer += sit.sigSmer * nSmer;
                z.zenit += sit.sigZenit * nZenit;
                // Distance sigma is a constant plus a ppm part of the raw distance; for example, 2
                // mm + 2 ppm over 500 m gives 3 mm. An unmeasured distance stays 0.
                if (z.delka != 0) z.delka += (sit.sigDelka + sit.sigDelkaPpm * 1e-6L * cara.delka) * nDelka;
                // Index this record will have once pushed, listed under each gross error that hits
                // it.
                const int iz = static_cast<int>(vysledek.zaznamy.size());
                for (auto& g : vysledek.hrubeChyby) {
                    const auto& h = g.chyba;
                    if (h.stanovisko != static_cast<int>(s) || h.cil != c.cislo) continue;
                    if (h.skupina != 0 && h.skupina != skupina) continue;
                    if (h.poloha == 1 && !prvni) continue;
                    if (h.poloha == 2 && prvni) continue;
                    if (h.velicina == 1) z.delka += h.velikost;
                    else if (h.velicina == 2) z.smer += h.velikost;
                    else z.zenit += prvni ? h.velikost : -h.velikost;
                    g.zaznamy.push_back(iz);
                }
                // Normalized after noise and errors, so written directions stay within [0, 2π).
                z.smer = Normalizovat(z.smer);
                vysledek.zaznamy.push_back(z);
            }
        }
    }

    // Supplementary observations, with their own noise stream.
    Tnahoda sumDoplnek(sit.semeno ^ 0x5DEECE66DULL);
    for (size_t i = 0; i < sit.doplnky.size(); ++i) {
        const auto& d = sit.doplnky[i];
        const std::string kde = "doplňkové měření " + std::to_string(i + 1);
        auto ia = index.find(d.cisloStn), ib = index.find(d.cisloCil);
        if (d.druh < 1 || d.druh > 4) {
            chyba = kde + ": neznámý druh";
            return false;
        }
        if (ia == index.end() || ib == index.end() || d.cisloStn == d.cisloCil) {
            chyba = kde + ": body " + d.cisloStn + ", " + d.cisloCil + " nejsou dva různé body sítě";
            return false;
        }
        const auto& A = sit.body[ia->second];
        const auto& B = sit.body[ib->second];
        // One draw per observation before its kind is known, so every kind consumes the stream
        // equally.
        const real sumHodnota = sumDoplnek.Normalni();
        TpravdaDoplnek t;
        t.doplnek = d;
        switch (d.druh) {
        case 1:
            if (std::hypot(B.X - A.X, B.Y - A.Y) < 1e-6L) {
                chyba = kde + ": směrník svislé spojnice není určen";
                return false;
            }
            t.hodnotaPravda = Smernik(A, B);
            t.hodnota = Normalizovat(t.hodnotaPravda + sit.sigDoplnekSmernik * sumHodnota);
            break;
        case 2: {
            // Closed-form inverse of the reduction of a supplementary slope distance: the chord
            // between the marks must equal sqrt((s/m)^2 + dZ^2).
            const real R = red.polomerRefPlochy;
            const real m = MeritkoDelky(A, B, red, H0);
            const real sh = std::hypot(B.X - A.X, B.Y - A.Y);
            const real dZ = B.Z - A.Z;
            // arg is the half mark-chord over the geometric mean radius of the two marks; kappa is
            // the matching angle at the centre.
            const real arg = (sh / m) / (2 * std::sqrt((R + A.Z) * (R + B.Z)));
            if (!(arg <= 1)) {
                chyba = kde + ": délku nelze redukovat";
                return false;
            }
            const real kappa = 2 * std::asin(arg);
            const real delta = (A.Z + d.vyskaStn) - (B.Z + d.vyskaCil);
            t.zkresleniDelky = m;
            t.delkaZnacky = std::sqrt((sh / m) * (sh / m) + dZ * dZ);
            // The true value is the slope distance between instrument and target. It combines the
            // arc kappa·sqrt(rA·rB) with their height difference delta.
            t.hodnotaPravda = std::sqrt(kappa * kappa * (R + A.Z + d.vyskaStn) * (R + B.Z + d.vyskaCil) + delta * delta);
            t.hodnota = t.hodnotaPravda + sit.sigDoplnekDelka * sumHodnota;
            if (!(t.hodnota > 0)) {
                chyba = kde + ": nulová délka";
                return false;
            }
            break;
        }
        case 3:
            t.hodnotaPravda = B.Z - A.Z;
            t.hodnota = t.hodnotaPravda + sit.sigDoplnekPrevyseni * sumHodnota;
            break;
        // Kind 4 keeps only the true horizontal distance; its file line below lists just the two
        // points.
        default:
            t.hodnotaPravda = std::hypot(B.X - A.X, B.Y - A.Y);
            break;
        }
        vysledek.doplnky.push_back(t);
    }
    return true;
}

// ==================================================================== writing

bool ZapsatSyntetickouSit(const TsyntetickaSit& sit, const TformatSyntetickeSite& f, const std::string& slozka,
                          TvysledekSite& vysledek, std::string& chyba) {
    // vysledek is filled before the format is checked, so an invalid format still leaves the
    // generated data in it.
    if (!GenerovatSyntetickouSit(sit, vysledek, chyba)) return false;
    if (f.uhel < 0 || f.uhel > 3 || f.delka < 0 || f.delka > 1 || f.souradnice < 0 || f.souradnice > 1 ||
        f.poradiSouradnice < 0 || f.poradiSouradnice > 1 || f.desetinnychUhel < 0 || f.desetinnychUhel > 15 ||
        f.desetinnychDelka < 0 || f.desetinnychDelka > 12 || f.desetinnychSouradnice < 0 ||
        f.desetinnychSouradnice > 12 || f.desetinnychMeritko < 0 || f.desetinnychMeritko > 15) {
        chyba = "neplatný formát zápisu";
        return false;
    }
    std::error_code ec;
    // The folder must already exist; the error_code overload reports filesystem failures instead
    // of throwing.
    if (!std::filesystem::is_directory(slozka, ec)) {
        chyba = "složka " + slozka + " neexistuje";
        return false;
    }
    // All files share the base name nazev inside the folder and differ only by suffix.
    const std::filesystem::path zaklad = std::filesystem::path(slozka) / f.nazev;
    auto cesta = [&](const std::string& pripona) { return zaklad.string() + pripona; };
    auto uhel = [&](real x) { return TextUhlu(x, f.uhel, f.desetinnychUhel); };
    auto delka = [&](real x) { return TextDelky(x, f); };

    // Raw observations.
    if (f.zapsatMtx) {
        std::vector<std::string> radky;
        radky.reserve(vysledek.zaznamy.size());
        // One .mtx line per record, in record order, so file line k holds record k − 1.
        for (const auto& z : vysledek.zaznamy)
            radky.push_back(std::to_string(z.poradi) + " " + z.cisloStn + " " + delka(z.vyskaStn) + " " + z.cisloCil +
                            " " + delka(z.vyskaCil) + " " + uhel(z.smer) + " " + uhel(z.zenit) + " " + delka(z.delka));
        if (!ZapsatRadky(cesta(".mtx"), radky, chyba)) return false;
        vysledek.souborMtx = cesta(".mtx");
    }
    // A station block opens when the order number changes, with "1 station height" then "-1". "/"
    // closes each block, and "-2" ends the file.
    if (f.zapsatAsc && !vysledek.zaznamy.empty()) {
        std::vector<std::string> radky;
        int poradi = 0;
        for (const auto& z : vysledek.zaznamy) {
            if (z.poradi != poradi) {
                if (poradi != 0) radky.push_back("/");
                poradi = z.poradi;
                radky.push_back("1 " + z.cisloStn + " " + delka(z.vyskaStn));
                radky.push_back("-1");
            }
            radky.push_back(z.cisloCil + " " + delka(z.delka) + " " + delka(z.vyskaCil) + " " + uhel(z.smer) + " " +
                            uhel(z.zenit));
        }
        radky.push_back("/");
        radky.push_back("-2");
        if (!ZapsatRadky(cesta(".asc"), radky, chyba)) return false;
        vysledek.souborAsc = cesta(".asc");
    }

    // Coordinates.
    auto radekBodu = [&](const TsyntetickyBod& b) {
        const std::string x = TextSouradnice(b.X, f), y = TextSouradnice(b.Y, f), z = TextSouradnice(b.Z, f);
        // poradiSouradnice 1 writes Y before X.
        return f.poradiSouradnice == 1 ? b.cislo + " " + y + " " + x + " " + z : b.cislo + " " + x + " " + y + " " + z;
    };
    // _pravda lists every point and _fixni only the fixed ones. _meritko lists points with their
    // own scale factor and is written only if there are any.
    std::vector<std::string> fixni, pravda, meritko;
    for (const auto& b : sit.body) {
        pravda.push_back(radekBodu(b));
        if (b.jeFixni) fixni.push_back(radekBodu(b));
        if (b.zkresleni > 0) meritko.push_back(b.cislo + " " + Desetinne(b.zkresleni, f.desetinnychMeritko));
    }
    if (!ZapsatRadky(cesta("_fixni.txt"), fixni, chyba)) return false;
    vysledek.souborFixni = cesta("_fixni.txt");
    if (!ZapsatRadky(cesta("_pravda.txt"), pravda, chyba)) return false;
    vysledek.souborPravda = cesta("_pravda.txt");
    if (!meritko.empty()) {
        if (!ZapsatRadky(cesta("_meritko.txt"), meritko, chyba)) return false;
        vysledek.souborMeritko = cesta("_meritko.txt");
    }

    // Planted gross errors: one line each, the size in the file units, then the 1-based lines of
    // the ".mtx" file (= record indices + 1) that carry it.
    {
        std::vector<std::string> radky;
        radky.push_back("# poradi stanovisko cil skupina poloha velicina velikost radky_mtx");
        for (const auto& g : vysledek.hrubeChyby) {
            const auto& h = g.chyba;
            // Distance errors are written in the file's length unit, angle errors in its angle
            // unit.
            std::string r = std::to_string(g.poradi) + " " + g.cisloStn + " " + h.cil + " " +
                            std::to_string(h.skupina) + " " + std::to_string(h.poloha) + " " +
                            std::to_string(h.velicina) + " " +
                            (h.velicina == 1 ? Desetinne(f.delka == 1 ? h.velikost / STOPA : h.velikost,
                                                         f.desetinnychDelka)
                                             : TextUhlu(h.velikost, f.uhel, f.desetinnychUhel)) +
                            " ";
            // Record indices 4 and 9 are written as "5,10".
            for (size_t i = 0; i < g.zaznamy.size(); ++i) r += (i ? "," : "") + std::to_string(g.zaznamy[i] + 1);
            radky.push_back(r);
        }
        if (!ZapsatRadky(cesta("_hrube_chyby.txt"), radky, chyba)) return false;
        vysledek.souborHrubeChyby = cesta("_hrube_chyby.txt");
    }

    // Supplementary observations, one file per kind that occurs.
    static const char* const pripony[4] = {"_doplnek_smernik.txt", "_doplnek_delka.txt", "_doplnek_prevyseni.txt",
                                           "_doplnek_provazeni.txt"};
    // Kinds 1 to 4 map to the four suffixes; a kind with no observations writes no file.
    for (int druh = 1; druh <= 4; ++druh) {
        std::vector<std::string> radky;
        for (const auto& t : vysledek.doplnky) {
            if (t.doplnek.druh != druh) continue;
            const auto& d = t.doplnek;
            switch (druh) {
            case 1: radky.push_back(d.cisloStn + " " + d.cisloCil + " " + uhel(t.hodnota)); break;
            case 2:
                radky.push_back(d.cisloStn + " " + delka(d.vyskaStn) + " " + d.cisloCil + " " + delka(d.vyskaCil) +
                                " " + delka(t.hodnota));
                break;
            case 3: radky.push_back(d.cisloStn + " " + d.cisloCil + " " + delka(t.hodnota)); break;
            default: radky.push_back(d.cisloStn + " " + d.cisloCil); break;
            }
        }
        if (radky.empty()) continue;
        if (!ZapsatRadky(cesta(pripony[druh - 1]), radky, chyba)) return false;
        vysledek.souboryDoplnek[druh - 1] = cesta(pripony[druh - 1]);
    }
    return true;
}

// ==================================================================== program objects

void NastavitSyntetickouSit(Tnastaveni& nastaveni, const TsyntetickaSit& sit, const TformatSyntetickeSite& f) {
    // Copies the units, coordinate order and reduction choices into the settings, so the program
    // reads the written files the same way they were made.
    nastaveni.jednotky.uhel = static_cast<std::uint8_t>(f.uhel);
    nastaveni.jednotky.delka = static_cast<std::uint8_t>(f.delka);
    nastaveni.jednotky.souradnice = static_cast<std::uint8_t>(f.souradnice);
    nastaveni.souborVstup.typSouradnice = static_cast<std::uint8_t>(f.poradiSouradnice);
    nastaveni.souborVystup.typSouradnice = static_cast<std::uint8_t>(f.poradiSouradnice);
    nastaveni.redukceMereni.polomerRefPlochy = sit.redukce.polomerRefPlochy;
    nastaveni.redukceMereni.zakladniZkresleni = sit.redukce.zakladniZkresleni;
    nastaveni.redukceMereni.typHladiny = static_cast<std::uint8_t>(sit.redukce.typHladiny);
    nastaveni.redukceMereni.vyskaHladiny = sit.redukce.vyskaHladiny;
}

void SyntetickaSurovaMereni(const TvysledekSite& vysledek, Tmereni& mereni) {
    mereni.Clear();
    for (const auto& z : vysledek.zaznamy) {
        Tzaznam r;
        r.poradi = z.poradi;
        r.cislo_stn = z.cisloStn;
        r.cislo_cil = z.cisloCil;
        r.vyska_stn = z.vyskaStn;
        r.vyska_cil = z.vyskaCil;
        r.smer = z.smer;
        r.zenit = z.zenit;
        r.delka = z.delka;
        // The face comes from the zenith: up to π is face I, matching the generated face II zenith
        // of 2π − z.
        r.poloha = z.zenit <= PI;
        mereni.PridejZaznam(r);
    }
}

void SyntetickeFixniBody(const TsyntetickaSit& sit, Tsouradnice& body) {
    body.Clear();
    for (const auto& b : sit.body) {
        if (!b.jeFixni) continue;
        Tbod bod;
        VyprazdnitBod(bod);
        // Order numbers run 1, 2, 3, ... over the points actually added.
        bod.poradi = static_cast<std::int32_t>(body.bod.size()) + 1;
        bod.cislo = b.cislo;
        bod.X = b.X;
        bod.Y = b.Y;
        bod.Z = b.Z;
        bod.JeFixni = true;
        bod.JePlny = true;
        body.PridejBod(bod);
    }
}

// Takes only points with a positive own scale factor; each is added marked as fixed and full.
void SyntetickaMeritka(const TsyntetickaSit& sit, Tsouradnice& body) {
    body.Clear();
    for (const auto& b : sit.body) {
        if (!(b.zkresleni > 0)) continue;
        Tbod bod;
        VyprazdnitBod(bod);
        bod.poradi = static_cast<std::int32_t>(body.bod.size()) + 1;
        bod.cislo = b.cislo;
        bod.zkresleni = b.zkresleni;
        bod.JeFixni = true;
        bod.JePlny = true;
        body.PridejBod(bod);
    }
}

// ==================================================================== layouts

namespace {

// Union-find over point indices: Koren halves the path as it climbs, and Spojit hangs a's root
// under b's.
struct Tsjednoceni {
    std::vector<int> rodic;
    explicit Tsjednoceni(int n) : rodic(n) { std::iota(rodic.begin(), rodic.end(), 0); }
    int Koren(int i) {
        while (rodic[i] != i) i = rodic[i] = rodic[rodic[i]];
        return i;
    }
    void Spojit(int a, int b) { rodic[Koren(a)] = Koren(b); }
};

real Vzdalenost2(const TsyntetickyBod& a, const TsyntetickyBod& b) {
    return (a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y);
}

// An all-digit first number shorter than 15 digits counts up numerically ("100", i 3 → "103").
// Anything else gets a 1-based suffix ("P", i 0 → "P1").
std::string CisloBodu(const std::string& prvni, int i) {
    const bool cislice = !prvni.empty() && prvni.size() < 15 &&
                         std::all_of(prvni.begin(), prvni.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (cislice) return std::to_string(std::stoll(prvni) + i);
    return prvni + std::to_string(i + 1);
}

}  // namespace

TsyntetickaSit VytvoritSyntetickouSit(const TparametrySyntetickeSite& p) {
    TsyntetickaSit sit;
    // At least three points, so the neighbour count below can be clamped to 2 ≤ k ≤ N − 1.
    const int N = std::max(3, p.pocetBodu);
    Tnahoda nahoda(p.semeno * 0x2545F4914F6CDD1DULL + 12345);
    const real krok = p.rozestup > 0 ? p.rozestup : 150;
    const real X0 = 10000, Y0 = 20000;

    // Positions.
    const int sloupcu = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(N))));
    const real strana = krok * sloupcu;
    for (int i = 0; i < N; ++i) {
        TsyntetickyBod b;
        b.cislo = CisloBodu(p.prvniCislo, i);
        if (!p.nahodne) {
            b.X = X0 + krok * (i / sloupcu);
            b.Y = Y0 + krok * (i % sloupcu);
        } else {
            // Rejection sampling with a minimum spacing, relaxed if the square fills up.
            real minimum = 0.5L * krok;
            for (int pokus = 0;; ++pokus) {
                // Every 200 failed tries the spacing shrinks by 0.8, so a crowded square still
                // accepts the point.
                if (pokus > 0 && pokus % 200 == 0) minimum *= 0.8L;
                b.X = X0 + strana * nahoda.Rovnomerne();
                b.Y = Y0 + strana * nahoda.Rovnomerne();
                bool volno = true;
                for (const auto& jiny : sit.body)
                    if (Vzdalenost2(b, jiny) < minimum * minimum) {
                        volno = false;
                        break;
                    }
                if (volno) break;
            }
        }
        sit.body.push_back(b);
    }
    // Heights: a smooth relief plus a random part; scale factors from a gradient in X.
    for (auto& b : sit.body) {
        const real x = (b.X - X0) / strana, y = (b.Y - Y0) / strana;
        // Relief is a 0.6-weighted sine-cosine wave over the square plus 0.4-weighted uniform
        // noise in [−1, 1], scaled by vyskaRozptyl around vyskaZaklad. It is then rounded to
        // thousandths.
        b.Z = p.vyskaZaklad + p.vyskaRozptyl * (0.6L * std::sin(DVE_PI * x) * std::cos(DVE_PI * y) +
                                                0.4L * (2 * nahoda.Rovnomerne() - 1));
        b.Z = std::round(b.Z * 1000) / 1000;
        // The scale factor changes by zkresleniGradient per 1000 units of X from X0. It is set
        // only when a base factor is given.
        if (p.zkresleniZaklad > 0) b.zkresleni = p.zkresleniZaklad + p.zkresleniGradient * (b.X - X0) / 1000;
    }

    // Fixed points spread over the network: the point nearest the lower corner, then always the
    // point farthest from those already chosen.
    const int pocetFixnich = std::clamp(p.pocetFixnich, 0, N);
    int rohovych = 0;
    if (p.fixniVRozich) {
        // the corners of the layout: the point with the least or greatest X + Y or X - Y
        const real smery[4][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
        for (int r = 0; r < 4 && rohovych < pocetFixnich; ++r) {
            int volba = -1;
            for (int i = 0; i < N; ++i) {
                if (sit.body[i].jeFixni) continue;
                const real h = smery[r][0] * sit.body[i].X + smery[r][1] * sit.body[i].Y;
                if (volba < 0 || h > smery[r][0] * sit.body[volba].X + smery[r][1] * sit.body[volba].Y) volba = i;
            }
            if (volba < 0) break;
            sit.body[volba].jeFixni = true;
            ++rohovych;
        }
    }
    // Remaining fixed points use a farthest-point choice: nejblizsi[i] is the squared distance to
    // the nearest fixed point, rechecked against every fixed point each round.
    if (pocetFixnich > rohovych && rohovych > 0) {
        // the rest by the farthest-point choice from the corners
        std::vector<real> nejblizsi(N, 1e300L);
        for (int k = rohovych; k < pocetFixnich; ++k) {
            int dalsi = -1;
            for (int i = 0; i < N; ++i) {
                for (int j = 0; j < N; ++j)
                    if (sit.body[j].jeFixni) nejblizsi[i] = std::min(nejblizsi[i], Vzdalenost2(sit.body[i], sit.body[j]));
                if (!sit.body[i].jeFixni && (dalsi < 0 || nejblizsi[i] > nejblizsi[dalsi])) dalsi = i;
            }
            if (dalsi < 0) break;
            sit.body[dalsi].jeFixni = true;
        }
    }
    // Without corners, the start is the smallest X + Y, and each round fixes the free point
    // farthest from all fixed so far. nejblizsi is updated only with the newest fixed point.
    if (pocetFixnich > 0 && !p.fixniVRozich) {
        std::vector<real> nejblizsi(N, 1e300L);
        int volba = 0;
        for (int i = 1; i < N; ++i)
            if (sit.body[i].X + sit.body[i].Y < sit.body[volba].X + sit.body[volba].Y) volba = i;
        for (int k = 0; k < pocetFixnich; ++k) {
            sit.body[volba].jeFixni = true;
            int dalsi = -1;
            for (int i = 0; i < N; ++i) {
                nejblizsi[i] = std::min(nejblizsi[i], Vzdalenost2(sit.body[i], sit.body[volba]));
                if (!sit.body[i].jeFixni && (dalsi < 0 || nejblizsi[i] > nejblizsi[dalsi])) dalsi = i;
            }
            if (dalsi < 0) break;
            volba = dalsi;
        }
    }

    // Stations: every point, or a seeded choice of them.
    std::vector<int> poradi(N);
    std::iota(poradi.begin(), poradi.end(), 0);
    int pocetStanovisek = N;
    if (p.pocetStanovisek >= 0 && p.pocetStanovisek < N) {
        // Fisher–Yates shuffle, then the chosen prefix is sorted so stations keep point order. A
        // negative count or one ≥ N keeps every point, and 0 becomes 1.
        for (int i = N - 1; i > 0; --i) std::swap(poradi[i], poradi[nahoda.Cele(i + 1)]);
        pocetStanovisek = std::max(1, p.pocetStanovisek);
        std::sort(poradi.begin(), poradi.begin() + pocetStanovisek);
    }
    const int k = std::clamp(p.pocetSousedu, 2, N - 1);
    std::vector<int> stanoviskoBodu(N, -1);
    std::vector<bool> pozorovan(N, false);
    Tsjednoceni komponenty(N);
    // Target heights fall in [1.2, 2.0) and station heights in [1.4, 1.7), rounded to thousandths.
    // Each draw advances the layout stream.
    auto vyskaCile = [&] { return std::round((1.2L + 0.8L * nahoda.Rovnomerne()) * 1000) / 1000; };
    for (int s = 0; s < pocetStanovisek; ++s) {
        const int a = poradi[s];
        TsyntetickeStanovisko st;
        st.cislo = sit.body[a].cislo;
        st.vyskaStn = std::round((1.4L + 0.3L * nahoda.Rovnomerne()) * 1000) / 1000;
        st.orientace = p.nahodnaOrientace ? DVE_PI * nahoda.Rovnomerne() : 0;
        std::vector<std::pair<real, int>> vzdalenosti;
        vzdalenosti.reserve(N - 1);
        for (int i = 0; i < N; ++i)
            if (i != a) vzdalenosti.push_back({Vzdalenost2(sit.body[a], sit.body[i]), i});
        // Only the k nearest need ordering; equal distances are ordered by the lower index through
        // pair comparison.
        std::partial_sort(vzdalenosti.begin(), vzdalenosti.begin() + k, vzdalenosti.end());
        for (int j = 0; j < k; ++j) {
            const int b = vzdalenosti[j].second;
            st.cile.push_back({sit.body[b].cislo, vyskaCile(), true});
            pozorovan[b] = true;
            komponenty.Spojit(a, b);
        }
        pozorovan[a] = true;
        stanoviskoBodu[a] = s;
        sit.stanoviska.push_back(st);
    }
    auto pridatCil = [&](int s, int b) {
        sit.stanoviska[s].cile.push_back({sit.body[b].cislo, vyskaCile(), true});
        pozorovan[b] = true;
        komponenty.Spojit(poradi[s], b);
    };
    // Every point observed: a point no station sees is added to its nearest station.
    for (int b = 0; b < N; ++b) {
        if (pozorovan[b]) continue;
        int nejlepsi = -1;
        for (int s = 0; s < pocetStanovisek; ++s)
            if (nejlepsi < 0 || Vzdalenost2(sit.body[poradi[s]], sit.body[b]) <
                                    Vzdalenost2(sit.body[poradi[nejlepsi]], sit.body[b]))
                nejlepsi = s;
        pridatCil(nejlepsi, b);
    }
    // One connected network: join the other parts to the part of the first station by their
    // shortest station-to-point line.
    for (;;) {
        const int koren = komponenty.Koren(poradi[0]);
        real nejlepsi = -1;
        int nejS = -1, nejB = -1;
        for (int s = 0; s < pocetStanovisek; ++s) {
            const int a = poradi[s];
            const bool uvnitr = komponenty.Koren(a) == koren;
            for (int b = 0; b < N; ++b) {
                if (b == a || (komponenty.Koren(b) == koren) == uvnitr) continue;
                const real d = Vzdalenost2(sit.body[a], sit.body[b]);
                if (nejlepsi < 0 || d < nejlepsi) {
                    nejlepsi = d;
                    nejS = s;
                    nejB = b;
                }
            }
        }
        if (nejS < 0) break;
        pridatCil(nejS, nejB);
    }

    // At least one set is always generated.
    sit.pocetSkupin = std::max(1, p.pocetSkupin);
    sit.sigSmer = p.sigSmer;
    sit.sigZenit = p.sigZenit;
    sit.sigDelka = p.sigDelka;
    sit.sigDelkaPpm = p.sigDelkaPpm;
    sit.semeno = p.semeno;

    // Lines without a distance and supplementary observations, from their own stream so that
    // the rest of the network does not depend on them.
    Tnahoda nahodaVolby(p.semeno * 0x9E3779B97F4A7C15ULL + 777);
    if (p.podilBezDelky > 0)
        for (auto& st : sit.stanoviska)
            for (auto& c : st.cile) c.merenaDelka = !(nahodaVolby.Rovnomerne() < p.podilBezDelky);
    sit.sigDoplnekSmernik = p.sigDoplnekSmernik;
    sit.sigDoplnekDelka = p.sigDoplnekDelka;
    sit.sigDoplnekPrevyseni = p.sigDoplnekPrevyseni;
    // pocetDoplnku[0..2] counts kinds 1 to 3; each lands on a random existing station-target line.
    // Kind 2 gets its own instrument and target heights.
    for (int druh = 1; druh <= 3; ++druh)
        for (int i = 0; i < p.pocetDoplnku[druh - 1]; ++i) {
            const auto& st = sit.stanoviska[nahodaVolby.Cele(static_cast<int>(sit.stanoviska.size()))];
            const auto& c = st.cile[nahodaVolby.Cele(static_cast<int>(st.cile.size()))];
            TsyntetickyDoplnek d;
            d.druh = druh;
            d.cisloStn = st.cislo;
            d.cisloCil = c.cislo;
            if (druh == 2) {
                d.vyskaStn = std::round((1.4L + 0.3L * nahodaVolby.Rovnomerne()) * 1000) / 1000;
                d.vyskaCil = std::round((1.2L + 0.8L * nahodaVolby.Rovnomerne()) * 1000) / 1000;
            }
            sit.doplnky.push_back(d);
        }

    // Gross errors in distinct random lines, every set and both faces.
    std::set<std::pair<int, std::string>> zasazene;
    int celkemCar = 0;
    for (const auto& st : sit.stanoviska) celkemCar += static_cast<int>(st.cile.size());
    // Clamped to the number of lines, so enough distinct lines exist. A repeated line is redrawn
    // after its random values have been consumed.
    const int pocetChyb = std::clamp(p.pocetHrubychChyb, 0, celkemCar);
    while (static_cast<int>(sit.hrubeChyby.size()) < pocetChyb) {
        ThrubaChyba h;
        h.stanovisko = nahoda.Cele(static_cast<int>(sit.stanoviska.size()));
        const auto& cile = sit.stanoviska[h.stanovisko].cile;
        const auto& cil = cile[nahoda.Cele(static_cast<int>(cile.size()))];
        h.cil = cil.cislo;
        // A distance error on a line without a distance becomes a direction error.
        h.velicina = 1 + nahoda.Cele(3);
        if (h.velicina == 1 && !cil.merenaDelka) h.velicina = 2;   // no distance to spoil
        const real znamenko = nahoda.Cele(2) ? 1 : -1;
        // The size is hrubaChybaDelka or hrubaChybaUhel with a random sign.
        h.velikost = znamenko * (h.velicina == 1 ? p.hrubaChybaDelka : p.hrubaChybaUhel);
        if (!zasazene.insert({h.stanovisko, h.cil}).second) continue;
        sit.hrubeChyby.push_back(h);
    }
    return sit;
}

TsyntetickaSit VytvoritDvaShlukySpojeneSmery(const TparametrySyntetickeSite& p, const std::string& prvniCisloDruheho,
                                             int pocetSpojek)
{
    // The second cluster has no fixed points, its own numbering and seed + 1000, so its layout
    // differs from the first.
    TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    TparametrySyntetickeSite q = p;
    q.pocetFixnich = 0;
    q.prvniCislo = prvniCisloDruheho;
    q.semeno = p.semeno + 1000;
    TsyntetickaSit druha = VytvoritSyntetickouSit(q);
    const int N = static_cast<int>(sit.body.size());
    real Ymin = 1e300L, Ymax = -1e300L;
    for (const auto& b : sit.body) {
        Ymin = std::min(Ymin, b.Y);
        Ymax = std::max(Ymax, b.Y);
    }
    const real krok = p.rozestup > 0 ? p.rozestup : 150;
    // Moves the second cluster in Y past the first one's span, plus a gap of two steps.
    for (auto& b : druha.body) b.Y += Ymax - Ymin + 2 * krok;
    sit.body.insert(sit.body.end(), druha.body.begin(), druha.body.end());
    const int prvniStanoviskoDruhe = static_cast<int>(sit.stanoviska.size());
    sit.stanoviska.insert(sit.stanoviska.end(), druha.stanoviska.begin(), druha.stanoviska.end());

    std::map<std::string, int> indexBodu;
    for (int i = 0; i < static_cast<int>(sit.body.size()); ++i) indexBodu[sit.body[i].cislo] = i;
    // distance of a point to the nearest point of the other cluster
    auto kJine = [&](int i) {
        // Minimum squared distance over the other cluster's points; indices below N belong to the
        // first cluster.
        const bool vPrvni = i < N;
        real m = 1e300L;
        for (int j = vPrvni ? N : 0; j < (vPrvni ? static_cast<int>(sit.body.size()) : N); ++j)
            m = std::min(m, Vzdalenost2(sit.body[i], sit.body[j]));
        return m;
    };
    auto serazene = [&](std::vector<int> kandidati) {
        // stable_sort keeps index order among equal distances; kJine is recomputed for every
        // comparison.
        std::stable_sort(kandidati.begin(), kandidati.end(), [&](int a, int b) { return kJine(a) < kJine(b); });
        return kandidati;
    };
    std::vector<int> bodyPrvni(N), bodyDruhe(sit.body.size() - N);
    std::iota(bodyPrvni.begin(), bodyPrvni.end(), 0);
    std::iota(bodyDruhe.begin(), bodyDruhe.end(), N);
    const std::vector<int> cilePrvni = serazene(bodyPrvni), cileDruhe = serazene(bodyDruhe);
    std::vector<int> stanoviskaPrvni, stanoviskaDruhe;
    for (int s = 0; s < static_cast<int>(sit.stanoviska.size()); ++s)
        (s < prvniStanoviskoDruhe ? stanoviskaPrvni : stanoviskaDruhe).push_back(s);
    auto poradiStanovisek = [&](std::vector<int> st) {
        std::stable_sort(st.begin(), st.end(), [&](int a, int b) {
            return kJine(indexBodu.at(sit.stanoviska[a].cislo)) < kJine(indexBodu.at(sit.stanoviska[b].cislo));
        });
        return st;
    };
    // Adds a direction-only target with height 1.5 unless the station already observes that point.
    auto pridat = [&](int s, int bod) {
        auto& cile = sit.stanoviska[s].cile;
        for (const auto& c : cile)
            if (c.cislo == sit.body[bod].cislo) return;
        cile.push_back({sit.body[bod].cislo, 1.5L, false});
    };
    const std::vector<int> sd = poradiStanovisek(stanoviskaDruhe);
    // The pocetSpojek second-cluster stations nearest the first cluster each get the two
    // first-cluster points nearest the second cluster.
    for (int k = 0; k < pocetSpojek && k < static_cast<int>(sd.size()); ++k)
        for (int c = 0; c < 2 && c < N; ++c) pridat(sd[k], cilePrvni[c]);
    const std::vector<int> sp = poradiStanovisek(stanoviskaPrvni);
    // Then the two first-cluster stations nearest the second cluster each get one of the nearest
    // second-cluster points, so linking directions run both ways.
    for (int k = 0; k < 2 && k < static_cast<int>(sp.size()) && k < static_cast<int>(cileDruhe.size()); ++k)
        pridat(sp[k], cileDruhe[k]);
    return sit;
}
