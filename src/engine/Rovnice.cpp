/*
 * Builds the linearised observation equations of the network. Each observation is one column e of
 * the sparse matrix A, and each unknown is a row: 3i, 3i+1 and 3i+2 for point i, with orientations
 * after the coordinates. The misclosure l[e] is the computed value minus the observed one. Grouped
 * blocks (slope distances, directions, zenith angles) take one station per group and reserve
 * contiguous slots in its rows. The supplementary blocks append entries pair by pair. Every
 * function fails on an index out of range, a degenerate geometry or a value that is not finite.
 */
#include "engine/Rovnice.h"

#include <cmath>
#include <vector>

#include "foundation/Funkce.h"

namespace {

// Derivatives of the computed value with respect to the station's coordinates (the
// target's are their negatives) and the computed value itself.
struct Tderivace {
    real dX = 0, dY = 0, dZ = 0;
    real hodnota = 0;
};

enum class Tdruh { delka, smer, zenit };

bool Konecne(const Tderivace& d)
{
    return std::isfinite(d.dX) && std::isfinite(d.dY) && std::isfinite(d.dZ) && std::isfinite(d.hodnota);
}

bool JeBod(const Tsouradnice& s, int i) { return i >= 0 && i < static_cast<int>(s.bod.size()); }

// The height difference is scaled by m (zkresleni) in distances and zenith angles, so d =
// sqrt(dX^2 + dY^2 + m^2 dZ^2). For S = (0,0,0), T = (3,4,0) and m = 1 this gives d = 5, with
// derivatives -0.6 and -0.8.
bool SpocitatDerivace(Tdruh druh, const Tbod& S, const Tbod& T, real m, Tderivace& r)
{
    const real dX = T.X - S.X, dY = T.Y - S.Y, dZ = T.Z - S.Z;
    switch (druh) {
    case Tdruh::delka: {
        const real d = std::sqrt(dX * dX + dY * dY + m * m * dZ * dZ);
        // Coincident points give d = 0. Because the test is written as !(d > 0), a NaN is rejected
        // as well.
        if (!(d > 0)) return false;
        r.hodnota = d;
        r.dX = -dX / d;
        r.dY = -dY / d;
        r.dZ = -m * m * dZ / d;
        break;
    }
    case Tdruh::smer: {
        // s2 is the squared horizontal distance. For T - S = (3,4), the derivatives are 4/25 =
        // 0.16 and -3/25 = -0.12.
        const real s2 = dX * dX + dY * dY;
        if (!(s2 > 0)) return false;
        r.hodnota = SmernikBodu(S, T);
        r.dX = dY / s2;
        r.dY = -dX / s2;
        r.dZ = 0;
        break;
    }
    case Tdruh::zenit: {
        const real s = std::sqrt(dX * dX + dY * dY);
        const real d2 = dX * dX + dY * dY + m * m * dZ * dZ;
        if (!(s > 0) || !(d2 > 0)) return false;
        const real d = std::sqrt(d2);
        const real c = m * dZ / d;
        // Rounding can push c slightly outside [-1, 1], where acos has no value, so that case
        // fails here instead of producing a NaN.
        if (!(c >= -1 && c <= 1)) return false;
        r.hodnota = std::acos(c);
        // For T - S = (3,4,0) and m = 1: c = 0, the angle is pi/2, both horizontal derivatives are
        // 0, and dZ = 5/25 = 0.2.
        r.dX = -m * dX * dZ / (d2 * s);
        r.dY = -m * dY * dZ / (d2 * s);
        // dz/dZ_S = m s / d^2: the scale acts on the height difference
        r.dZ = m * s / d2;
        break;
    }
    }
    return Konecne(r);
}

// One grouped block (slope distances, directions or zenith angles).
bool NaplnitSkupiny(Tdruh druh, Tsparse& A, Tvector& l, TvektorMereni* smerZapis, const TvektorMereni& v,
                    int32_t offset, const Tsouradnice& souradnice, int32_t pocetSouradnicUrcovanych,
                    const TindexVector& index)
{
    // Group g is made up of records index[g] .. index[g+1]-1, all taken from the station of its
    // first record. index must start at 0 and end at pocet; for example, {0,3,5} gives groups of 3
    // and 2.
    const int32_t pocet = v.Pocet();
    if (pocet == 0) return true;
    if (offset < 0 || static_cast<int64_t>(l.size()) < static_cast<int64_t>(offset) + pocet) return false;
    if (index.empty() || index.front() != 0 || index.back() != pocet) return false;
    // The number of rows of A, that is, of unknowns. Every row written must lie below it.
    const int32_t u = static_cast<int32_t>(A.data.size());
    // Directions carry no height term, so only the X and Y rows of the station and the target are
    // written.
    const bool sZ = druh != Tdruh::smer;
    std::vector<char> hotovo;
    for (std::size_t g = 0; g + 1 < index.size(); ++g) {
        const int32_t prvni = index[g], konec = index[g + 1];
        if (prvni < 0 || konec > pocet || konec < prvni) return false;
        if (konec == prvni) continue;
        const int32_t ng = konec - prvni;
        const int iS = v.zaznam[prvni].iStn;
        if (!JeBod(souradnice, iS)) return false;
        const Tbod& S = souradnice.bod[iS];
        const bool stanoviskoUrcovane = !S.JeFixni;
        // reserved positions of the station rows
        int32_t radek[3] = {3 * iS, 3 * iS + 1, 3 * iS + 2};
        int32_t zaklad[3] = {0, 0, 0};
        const int pocetRadku = sZ ? 3 : 2;
        // A determined station gets one entry per record of the group in each of its rows. Each
        // row is lengthened by ng, and the entries are written later at zaklad + pozice, so they
        // follow record order even though records are handled by target.
        if (stanoviskoUrcovane) {
            for (int c = 0; c < pocetRadku; ++c) {
                if (radek[c] >= u) return false;
                zaklad[c] = static_cast<int32_t>(A.data[radek[c]].size());
                SparseDelkaRadku(A, radek[c], zaklad[c] + ng);
            }
        }
        int32_t radekOrientace = -1;
        if (druh == Tdruh::smer) {
            radekOrientace = pocetSouradnicUrcovanych + v.zaznam[prvni].poradi - 1;
            if (radekOrientace < 0 || radekOrientace >= u) return false;
            // The orientation row is sized to exactly ng, with entries at positions 0 .. ng-1, so
            // it holds only this group's equations.
            SparseDelkaRadku(A, radekOrientace, ng);
        }
        // Records to the same target within a group share one evaluation of the derivatives. The
        // inner loop marks every later record with the same iCil, so each distinct target is
        // computed once.
        hotovo.assign(static_cast<std::size_t>(ng), 0);
        real reference = 0;
        for (int32_t j = prvni; j < konec; ++j) {
            if (hotovo[j - prvni]) continue;
            const int iT = v.zaznam[j].iCil;
            if (!JeBod(souradnice, iT)) return false;
            const Tbod& T = souradnice.bod[iT];
            Tderivace d;
            if (!SpocitatDerivace(druh, S, T, v.zaznam[j].zkresleni, d)) return false;
            const bool cilUrcovany = !T.JeFixni;
            for (int32_t k = j; k < konec; ++k) {
                if (hotovo[k - prvni] || v.zaznam[k].iCil != iT) continue;  // the same point, by its index
                hotovo[k - prvni] = 1;
                const int32_t e = offset + k;
                const int32_t pozice = k - prvni;
                const real derivace[3] = {d.dX, d.dY, d.dZ};
                if (stanoviskoUrcovane)
                    for (int c = 0; c < pocetRadku; ++c)
                        SparseZapsat(A, radek[c], zaklad[c] + pozice, e, derivace[c]);
                // Target rows are not reserved, so their entries are appended, with the sign
                // opposite to the station's.
                if (cilUrcovany) {
                    for (int c = 0; c < pocetRadku; ++c) {
                        const int32_t r = 3 * iT + c;
                        if (r >= u) return false;
                        SparsePridat(A, r, e, -derivace[c]);
                    }
                }
                if (druh == Tdruh::smer) {
                    // The orientation unknown enters every direction of its group with coefficient
                    // -1.
                    SparseZapsat(A, radekOrientace, pozice, e, -1);
                    TmerenaVelicina& z = smerZapis->zaznam[k];
                    z.smernik = d.hodnota;
                    // The bearing reduced by posun, minus the measured direction. The result is
                    // also stored back as smernik for the record.
                    real lk = (z.smernik - z.posun) - z.hodnota;
                    if (k == prvni) {
                        // The first direction of the station is the reference of the others;
                        // held in [0, 2pi) so that every other one can be placed within half a
                        // turn of it.
                        lk = NormalizovatUhel(lk);
                        reference = lk;
                    } else {
                        PriblizitSmer(lk, reference);
                    }
                    l[e] = lk;
                } else {
                    // Computed minus observed; for example, d = 5.0 against a measured 4.98 gives
                    // 0.02.
                    l[e] = d.hodnota - v.zaznam[k].hodnota;
                }
                if (!std::isfinite(l[e])) return false;
            }
        }
    }
    return true;
}

// The block's equations occupy l[offset .. offset+pocet-1].
bool KontrolaBloku(const Tvector& l, int32_t offset, int32_t pocet)
{
    return offset >= 0 && static_cast<int64_t>(l.size()) >= static_cast<int64_t>(offset) + pocet;
}

// Checks only that the point's row index exists in A.
bool RadkyBodu(const Tsparse& A, const Tsouradnice& s, int i, int c)
{
    return 3 * i + c < static_cast<int32_t>(A.data.size());
}

// Target and station entries of one ungrouped equation (station derivatives d, target -d).
bool ZapsatDvojici(Tsparse& A, const Tsouradnice& souradnice, int iS, int iT, int32_t e, const real d[3],
                   bool sZ, bool sXY)
{
    // The station gets d and the target -d. Fixed points are skipped. sXY and sZ select which of
    // the three coordinate rows take part.
    for (int strana = 0; strana < 2; ++strana) {
        const int i = strana == 0 ? iS : iT;
        const Tbod& b = souradnice.bod[i];
        if (b.JeFixni) continue;
        for (int c = 0; c < 3; ++c) {
            if ((c < 2 && !sXY) || (c == 2 && !sZ)) continue;
            if (!RadkyBodu(A, souradnice, i, c)) return false;
            SparsePridat(A, 3 * i + c, e, strana == 0 ? d[c] : -d[c]);
        }
    }
    return true;
}

// Both entries of a point pair in the station order of the observation numbers: the rows
// are distinct, so the order of the two appends does not matter.
bool NactiDvojici(const TmerenaVelicina& z, const Tsouradnice& s)
{
    return JeBod(s, z.iStn) && JeBod(s, z.iCil);
}

}  // namespace

bool NaplnitDelky(Tsparse& A, Tvector& l, const TvektorMereni& delka, int32_t offset, const Tsouradnice& souradnice,
                  const TindexVector& index)
{
    return NaplnitSkupiny(Tdruh::delka, A, l, nullptr, delka, offset, souradnice, 0, index);
}

// Besides the equations, this writes each direction's computed bearing into smer.
bool NaplnitSmery(Tsparse& A, Tvector& l, TvektorMereni& smer, int32_t offset, const Tsouradnice& souradnice,
                  int32_t pocetSouradnicUrcovanych, const TindexVector& index)
{
    return NaplnitSkupiny(Tdruh::smer, A, l, &smer, smer, offset, souradnice, pocetSouradnicUrcovanych, index);
}

bool NaplnitZenity(Tsparse& A, Tvector& l, const TvektorMereni& zenit, int32_t offset,
                   const Tsouradnice& souradnice, const TindexVector& index)
{
    return NaplnitSkupiny(Tdruh::zenit, A, l, nullptr, zenit, offset, souradnice, 0, index);
}

// Each record is one pair of points with its own equation, with no grouping by station.
bool NaplnitDoplnekDelky(Tsparse& A, Tvector& l, const TvektorMereni& delka, int32_t offset,
                         const Tsouradnice& souradnice)
{
    if (!KontrolaBloku(l, offset, delka.Pocet())) return false;
    for (int32_t i = 0; i < delka.Pocet(); ++i) {
        const TmerenaVelicina& z = delka.zaznam[i];
        if (!NactiDvojici(z, souradnice)) return false;
        Tderivace d;
        if (!SpocitatDerivace(Tdruh::delka, souradnice.bod[z.iStn], souradnice.bod[z.iCil], z.zkresleni, d))
            return false;
        const real r[3] = {d.dX, d.dY, d.dZ};
        if (!ZapsatDvojici(A, souradnice, z.iStn, z.iCil, offset + i, r, true, true)) return false;
        l[offset + i] = d.hodnota - z.hodnota;
        if (!std::isfinite(l[offset + i])) return false;
    }
    return true;
}

bool NaplnitDoplnekSmerniky(Tsparse& A, Tvector& l, const TvektorMereni& smernik, int32_t offset,
                            const Tsouradnice& souradnice)
{
    if (!KontrolaBloku(l, offset, smernik.Pocet())) return false;
    for (int32_t i = 0; i < smernik.Pocet(); ++i) {
        const TmerenaVelicina& z = smernik.zaznam[i];
        if (!NactiDvojici(z, souradnice)) return false;
        Tderivace d;
        // m = 1 because only the horizontal rows are written, and those do not depend on the
        // scale.
        if (!SpocitatDerivace(Tdruh::smer, souradnice.bod[z.iStn], souradnice.bod[z.iCil], 1, d)) return false;
        const real r[3] = {d.dX, d.dY, 0};
        if (!ZapsatDvojici(A, souradnice, z.iStn, z.iCil, offset + i, r, false, true)) return false;
        real sigma = d.hodnota;
        // Before the difference is taken, the computed bearing is placed relative to the observed
        // one, as the directions of a group are placed relative to their reference.
        PriblizitSmer(sigma, z.hodnota);
        l[offset + i] = sigma - z.hodnota;
        if (!std::isfinite(l[offset + i])) return false;
    }
    return true;
}

bool NaplnitDoplnekPrevyseni(Tsparse& A, Tvector& l, const TvektorMereni& prevyseni, int32_t offset,
                             const Tsouradnice& souradnice)
{
    if (!KontrolaBloku(l, offset, prevyseni.Pocet())) return false;
    for (int32_t i = 0; i < prevyseni.Pocet(); ++i) {
        const TmerenaVelicina& z = prevyseni.zaznam[i];
        if (!NactiDvojici(z, souradnice)) return false;
        // The station's Z coefficient is -1 and the target's is +1. For Z_S = 10, Z_T = 12.5 and
        // an observed 2.48, the misclosure is 0.02.
        const real r[3] = {0, 0, -1};
        if (!ZapsatDvojici(A, souradnice, z.iStn, z.iCil, offset + i, r, true, false)) return false;
        l[offset + i] = (souradnice.bod[z.iCil].Z - souradnice.bod[z.iStn].Z) - z.hodnota;
        if (!std::isfinite(l[offset + i])) return false;
    }
    return true;
}

bool NaplnitDoplnekProvazeni(Tsparse& A, Tvector& l, const TvektorMereni& provazeni, int32_t offset,
                             const Tsouradnice& souradnice)
{
    const int32_t P = provazeni.Pocet();
    // Each record yields two equations: all X equations at offset .. offset+P-1, then all Y
    // equations. With P = 3, the Y equation of record 1 is offset + 4.
    if (!KontrolaBloku(l, offset, 2 * P)) return false;
    // the X equations of the whole block first, then the Y equations
    for (int osa = 0; osa < 2; ++osa) {
        for (int32_t i = 0; i < P; ++i) {
            const TmerenaVelicina& z = provazeni.zaznam[i];
            if (!NactiDvojici(z, souradnice)) return false;
            const int32_t e = offset + osa * P + i;
            for (int strana = 0; strana < 2; ++strana) {
                const int b = strana == 0 ? z.iStn : z.iCil;
                if (souradnice.bod[b].JeFixni) continue;
                if (!RadkyBodu(A, souradnice, b, osa)) return false;
                // The coordinate difference T - S, so the station enters with -1 and the target
                // with +1 in row 3b + osa.
                SparsePridat(A, 3 * b + osa, e, strana == 0 ? -1 : 1);
            }
            const Tbod& S = souradnice.bod[z.iStn];
            const Tbod& T = souradnice.bod[z.iCil];
            l[e] = (osa == 0 ? T.X - S.X : T.Y - S.Y) - z.hodnota;
            if (!std::isfinite(l[e])) return false;
        }
    }
    return true;
}

// Every one of the first u rows must hold at least one entry. A row with none is an unknown that
// no observation touches.
bool KontrolaUplnosti(const Tsparse& A, int32_t u)
{
    if (static_cast<int32_t>(A.data.size()) < u) return false;
    for (int32_t r = 0; r < u; ++r)
        if (A.data[r].empty()) return false;
    return true;
}
