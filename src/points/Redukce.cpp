// Reduction to the point marks, to the reference level and into the projection.
#include "points/Redukce.h"

#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Passes x through unchanged and throws std::domain_error carrying the text co when x is NaN or
// infinite; the helpers below end in it, so that no reduced value leaves this file as NaN or
// infinity.
real Konecne(real x, const char* co)
{
    if (!std::isfinite(x)) throw std::domain_error(co);
    return x;
}

real Odmocnina(real x, const char* co)
{
    // Written as !(x >= 0) so that a NaN radicand is rejected as well; a plain x < 0 test would
    // let it through to std::sqrt.
    if (!(x >= 0)) throw std::domain_error(co);
    return Konecne(std::sqrt(x), co);
}

real Podil(real a, real b, const char* co)
{
    // Both operands can be finite and the quotient still overflow (a large a over a tiny b), so
    // the result is checked again after the division.
    if (b == 0 || !std::isfinite(b)) throw std::domain_error(co);
    return Konecne(a / b, co);
}

real ArkusSinus(real x, const char* co)
{
    // The same negated form rejects NaN; inside [-1, 1] std::asin always gives a finite value, so
    // no further check is needed.
    if (!(x >= -1 && x <= 1)) throw std::domain_error(co);
    return std::asin(x);
}

}  // namespace

// Type 1 example: placed heights 200, 250 and 320 give (200 + 320) / 2 = 260. With no placed point
// prvni stays true and the initial zMin = zMax = 0 give 0.
real VyskaHladiny(const Tsouradnice& body, const Tnastaveni& nastaveni)
{
    switch (nastaveni.redukceMereni.typHladiny) {
    case 1: {
        // Only points that were placed have a height; an unplaced point would count as
        // Z = 0 and drag the level, and with it the scale of every distance.
        bool prvni = true;
        real zMin = 0, zMax = 0;
        for (const Tbod& b : body.bod) {
            if (!b.JePlny) continue;
            if (prvni) {
                zMin = zMax = b.Z;
                prvni = false;
            } else {
                zMin = std::min(zMin, b.Z);
                zMax = std::max(zMax, b.Z);
            }
        }
        return (zMin + zMax) / 2;
    }
    case 2:
        return nastaveni.redukceMereni.vyskaHladiny;
    default:
        return 0;
    }
}

real StredovyUhel(const Tzaznam& z, const Tbod& A, const Tbod& B, real R)
{
    // hA and hB are the heights of the instrument axis and of the target above the level that R
    // refers to: point height plus instrument or target height.
    const real hA = A.Z + z.vyska_stn;
    const real hB = B.Z + z.vyska_cil;
    const real delta = hA - hB;
    // For radii rA = R + hA and rB = R + hB the squared slope distance is (rA - rB)^2 + 4 rA rB
    // sin^2(gamma/2), so the root of (d^2 - delta^2) / (rA rB) is 2 sin(gamma/2). Example: d =
    // 1000, delta = 0, R = 6380000 gives about 1.567e-4.
    const real citatel = z.delka * z.delka - delta * delta;
    const real jmenovatel = (R + hA) * (R + hB);
    if (!(citatel >= 0) || !(jmenovatel > 0)) return 0;
    const real k = std::sqrt(citatel / jmenovatel);
    return std::isfinite(k) ? k : 0;
}

real MeritkoDelky(const Tbod& A, const Tbod& B, real R, real H0)
{
    // Example: R = 6380000, H0 = 0 and a mean height of 638 give 6380000 / 6380638, about 0.9999;
    // with both scale factors 0.9999 the product m is about 0.9998.
    const real hladina = Podil(R + H0, R + (A.Z + B.Z) / 2, "distance scale: zero radius");
    const real projekce = (A.zkresleni + B.zkresleni) / 2;
    const real m = Konecne(hladina * projekce, "distance scale");
    // A scale that is not positive would turn every distance of the line negative.
    if (!(m > 0)) throw std::domain_error("distance scale is not positive");
    return m;
}

void RedukceZaznamu(Tzaznam& z, const Tbod& A, const Tbod& B, real R, real H0)
{
    // hA is the instrument height alone and dh the target height minus the instrument height; both
    // are offsets from the marks, not heights of the points.
    const real hA = z.vyska_stn;
    const real dh = z.vyska_cil - z.vyska_stn;
    if (z.delka != 0) {
        const real d = z.delka;
        const real kappa = StredovyUhel(z, A, B, R);
        // Law of cosines in the triangle of the measured distance d, the height offset dh and the
        // angle zenit - kappa between them, giving the slope distance from mark level to mark
        // level.
        const real s = Odmocnina(d * d + dh * dh - 2 * d * dh * std::cos(z.zenit - kappa),
                                 "reduction to the marks: negative radicand");
        const real zenit = z.zenit
            + ArkusSinus(Podil(std::sin(z.zenit - kappa) * dh, s, "reduction to the marks: zero distance"),
                         "reduction of the zenith angle: arcsine out of range")
            - kappa / 2;
        const real c = s - kappa * hA;  // the chord between the two marks
        // m is computed before any field is written, so a fault in the scale leaves the record
        // untouched.
        const real m = MeritkoDelky(A, B, R, H0);
        z.zenit = Konecne(zenit, "reduced zenith angle");
        z.zkresleniDelky = m;
        z.delka = Konecne(c * m, "reduced distance");
    } else {
        // Without a measured distance kappa comes from the coordinates: the horizontal distance
        // divided by the mean scale factor and by 2R is sin(kappa/2). Example: sh = 2000, mean
        // factor 1, R = 6380000 give kappa about 3.135e-4.
        const real sh = VodorovnaDelka(A, B);
        const real mPrumer = (A.zkresleni + B.zkresleni) / 2;
        const real kappa = 2 * ArkusSinus(Podil(Podil(sh, mPrumer, "zero scale factor"), 2 * R, "zero radius"),
                                          "central angle: arcsine out of range");
        const real rA = R + A.Z, rB = R + B.Z;
        const real c = Odmocnina(rA * rA + rB * rB - 2 * rA * rB * std::cos(kappa),
                                 "chord between the marks: negative radicand");
        // c + kappa * hA stands in for s of the measured branch, undoing the correction applied to
        // the chord there.
        const real zenit = z.zenit
            + ArkusSinus(Podil(std::sin(z.zenit - kappa) * dh, c + kappa * hA, "reduction to the marks: zero chord"),
                         "reduction of the zenith angle: arcsine out of range")
            - kappa / 2;
        z.zenit = Konecne(zenit, "reduced zenith angle");
        // Only the scale is stored; delka stays 0, so HodnotyKamen later leaves this record alone.
        z.zkresleniDelky = MeritkoDelky(A, B, R, H0);
    }
}

int RedukceMereni(Tmereni& mereni, const Tsouradnice& body, real R, real H0)
{
    const int n = static_cast<int>(body.bod.size());
    int pocet = 0;
    for (Tzaznam& z : mereni.zaznam) {
        if (!z.JePlny()) continue;
        // A record is reduced only when both indices lie inside the list and both points are
        // placed. The others are emptied here and then removed by the single call after the loop.
        // A domain_error from RedukceZaznamu escapes and leaves the records before it already
        // reduced.
        const bool znamy = z.iStn >= 0 && z.iStn < n && z.iCil >= 0 && z.iCil < n
            && body.bod[z.iStn].JePlny && body.bod[z.iCil].JePlny;
        if (znamy) {
            RedukceZaznamu(z, body.bod[z.iStn], body.bod[z.iCil], R, H0);
            ++pocet;
        } else {
            z.Vyprazdnit();
        }
    }
    mereni.SmazPrazdneZaznamy();
    return pocet;
}

bool RedukceDoplnkoveDelky(Tzaznam& z, const Tbod& A, const Tbod& B, real R, real H0)
{
    try {
        // When StredovyUhel cannot compute an angle it returns 0, and the chord becomes |rA - rB|.
        const real kappa = StredovyUhel(z, A, B, R);
        const real rA = R + A.Z, rB = R + B.Z;
        z.delka = Odmocnina(rA * rA + rB * rB - 2 * rA * rB * std::cos(kappa), "chord between the marks");
        const real m = MeritkoDelky(A, B, R, H0);
        z.zkresleniDelky = m;
        // delka holds the chord before MeritkoDelky runs, so a fault in the scale leaves the
        // record partly written, as the header allows.
        z.delka = Konecne(z.delka * m, "reduced distance");
        return true;
    } catch (const std::domain_error&) {
        return false;
    }
}

void HodnotyKamen(Tmereni& vystup, const Tmereni& mereni)
{
    vystup.Kopiruj(mereni);
    for (Tzaznam& z : vystup.zaznam) {
        if (z.delka == 0) continue;
        // A record whose scale is 0 or not finite keeps its distance as stored.
        if (z.zkresleniDelky != 0 && std::isfinite(z.zkresleniDelky)) z.delka = z.delka / z.zkresleniDelky;
    }
}
