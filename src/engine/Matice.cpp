// Matrix kit: types, sparse records, dense utilities, reductions, the sparse
// normal-equation products, the checks and the row-splitting rules.
// The solvers are in MaticeRozklady.cpp.
#include "engine/Matice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/MaticeInterni.h"

// ---------------------------------------------------------------- sparse records

void SparseVyprazdnit(Tsparse& A)
{
    A.data.clear();
    A.index.clear();
}

void SparsePocetRadku(Tsparse& A, int32_t n)
{
    const std::size_t k = n > 0 ? static_cast<std::size_t>(n) : 0;
    A.data.resize(k);
    A.index.resize(k);
}

void SparseDelkaRadku(Tsparse& A, int32_t r, int32_t k)
{
    const std::size_t d = k > 0 ? static_cast<std::size_t>(k) : 0;
    A.data.at(r).resize(d, 0);
    A.index.at(r).resize(d, 0);
}

void SparsePridat(Tsparse& A, int32_t r, int32_t sloupec, real hodnota)
{
    A.data.at(r).push_back(hodnota);
    A.index.at(r).push_back(sloupec);
}

void SparseZapsat(Tsparse& A, int32_t r, int32_t pozice, int32_t sloupec, real hodnota)
{
    A.data.at(r).at(pozice) = hodnota;
    A.index.at(r).at(pozice) = sloupec;
}

Tsparse SparseTranspozice(const Tsparse& A, int32_t m, int32_t pocetRadku)
{
    Tsparse T;
    SparsePocetRadku(T, m);
    const std::size_t radku = pocetRadku < 0 ? A.index.size()
                                             : std::min(A.index.size(), static_cast<std::size_t>(pocetRadku));
    // Count first so that every row is allocated once.
    std::vector<int32_t> delka(T.index.size(), 0);
    for (std::size_t i = 0; i < radku; ++i)
        for (int32_t c : A.index[i]) {
            if (c < 0 || c >= m) throw std::out_of_range("sparse column outside the transposed matrix");
            ++delka[c];
        }
    for (std::size_t c = 0; c < delka.size(); ++c) {
        T.index[c].reserve(delka[c]);
        T.data[c].reserve(delka[c]);
    }
    for (std::size_t i = 0; i < radku; ++i) {
        const auto& idx = A.index[i];
        const auto& dat = A.data[i];
        for (std::size_t e = 0; e < idx.size() && e < dat.size(); ++e) {
            T.index[idx[e]].push_back(static_cast<int32_t>(i));
            T.data[idx[e]].push_back(dat[e]);
        }
    }
    return T;
}

// ---------------------------------------------------------------- dense utilities

void NulovaMatice(Tmatrix& M, int32_t radku, int32_t sloupcu)
{
    const std::size_t r = radku > 0 ? static_cast<std::size_t>(radku) : 0;
    const std::size_t c = sloupcu > 0 ? static_cast<std::size_t>(sloupcu) : 0;
    M.assign(r, Tvector(c, 0));
}

void NulovyVektor(Tvector& v, int32_t n)
{
    v.assign(n > 0 ? static_cast<std::size_t>(n) : 0, 0);
}

void NulovyIndexVektor(TindexVector& v, int32_t n)
{
    v.assign(n > 0 ? static_cast<std::size_t>(n) : 0, 0);
}

void PridatDoVektoru(Tvector& v, real hodnota)
{
    v.push_back(hodnota);
}

int32_t PridatDoIndexVektoru(TindexVector& v, int32_t hodnota)
{
    v.push_back(hodnota);
    return static_cast<int32_t>(v.size()) - 1;
}

void VlozitDoVektoru(Tvector& v, int32_t p, real hodnota)
{
    if (p < 0 || static_cast<std::size_t>(p) > v.size()) throw std::logic_error("Assertion failure");
    v.insert(v.begin() + p, hodnota);
}

void SetriditVektor(Tvector& v, int32_t od, int32_t po)
{
    if (v.empty()) return;
    if (od < 0) od = 0;
    if (po >= static_cast<int32_t>(v.size())) po = static_cast<int32_t>(v.size()) - 1;
    // Recursion on the smaller part, a loop on the larger one: the depth stays
    // logarithmic whatever the data.
    while (od < po) {
        int32_t i = od;
        int32_t j = po;
        const real pivot = v[od + (po - od) / 2];
        do {
            while (v[i] < pivot) ++i;
            while (pivot < v[j]) --j;
            if (i <= j) {
                std::swap(v[i], v[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - od < po - i) {
            if (od < j) SetriditVektor(v, od, j);
            od = i;
        } else {
            if (i < po) SetriditVektor(v, i, po);
            po = j;
        }
    }
}

void NegovatVektor(Tvector& v)
{
    for (real& x : v) x = -x;
}

void KopirovatBlok(Tmatrix& dst, const Tmatrix& src, int32_t n)
{
    if (n <= 0) return;
    if (!JeCtvercova(dst, n) || !JeCtvercova(src, n)) throw std::out_of_range("block larger than the matrix");
    for (int32_t i = 0; i < n; ++i)
        std::copy(src[i].begin(), src[i].begin() + n, dst[i].begin());
}

Tmatrix PodMatice(const Tmatrix& M, int32_t r1, int32_t r2, int32_t c1, int32_t c2)
{
    Tmatrix S;
    if (r1 < 0 || c1 < 0 || r2 < r1 || c2 < c1) return S;
    if (static_cast<std::size_t>(r2) >= M.size()) return S;
    for (int32_t r = r1; r <= r2; ++r)
        if (static_cast<std::size_t>(c2) >= M[r].size()) return S;
    S.reserve(r2 - r1 + 1);
    for (int32_t r = r1; r <= r2; ++r) S.emplace_back(M[r].begin() + c1, M[r].begin() + c2 + 1);
    return S;
}

Tmatrix SymetrickyBlok(const Tmatrix& M, int32_t s, int32_t k)
{
    Tmatrix B;
    if (s < 0 || k <= 0 || !JeCtvercova(M, s + k)) return B;
    NulovaMatice(B, k, k);
    for (int32_t i = 0; i < k; ++i)
        for (int32_t j = 0; j <= i; ++j) {
            B[i][j] = M[s + i][s + j];
            B[j][i] = B[i][j];
        }
    return B;
}

// ---------------------------------------------------------------- reductions

bool SoucetCtvercu(const Tvector& v, real& vysledek)
{
    ThlidacAritmetiky h;
    real s = 0;
    for (real x : v) s += x * x;
    if (h.Chyba() || !JeKonecne(s)) return false;
    vysledek = s;
    return true;
}

bool SoucetCtvercuVah(const Tvector& v, const Tvector& p, real& vysledek)
{
    if (p.size() < v.size()) return false;
    ThlidacAritmetiky h;
    real s = 0;
    for (std::size_t i = 0; i < v.size(); ++i) s += v[i] * v[i] * p[i];
    if (h.Chyba() || !JeKonecne(s)) return false;
    vysledek = s;
    return true;
}

// ---------------------------------------------------------------- sparse products

namespace {

bool RadkyPlatne(const Tsparse& A, int32_t n)
{
    if (n < 0 || A.index.size() < static_cast<std::size_t>(n) || A.data.size() < static_cast<std::size_t>(n))
        return false;
    for (int32_t i = 0; i < n; ++i)
        if (A.index[i].size() != A.data[i].size()) return false;
    return true;
}

// Merge of two ascending observation lists; p == nullptr means unit weights.
bool SoucinDvouRadku(const TindexVector& ii, const Tvector& di, const TindexVector& ij, const Tvector& dj,
                     bool stejne, const Tvector* p, real& vysledek)
{
    vysledek = 0;
    if (ii.empty() || ij.empty()) return true;
    const std::size_t m = p ? p->size() : 0;
    real s = 0;
    if (stejne) {
        for (std::size_t e = 0; e < ii.size(); ++e) {
            if (p) {
                if (ii[e] < 0 || static_cast<std::size_t>(ii[e]) >= m) return false;
                s += di[e] * (*p)[ii[e]] * di[e];
            } else {
                s += di[e] * di[e];
            }
        }
        vysledek = s;
        return true;
    }
    // Disjoint observation ranges: nothing in common, no need to look inside.
    if (ii.back() < ij.front() || ij.back() < ii.front()) return true;
    std::size_t a = 0, b = 0;
    while (a < ii.size() && b < ij.size()) {
        if (ii[a] < ij[b]) {
            ++a;
        } else if (ij[b] < ii[a]) {
            ++b;
        } else {
            if (p) {
                if (ii[a] < 0 || static_cast<std::size_t>(ii[a]) >= m) return false;
                s += di[a] * (*p)[ii[a]] * dj[b];
            } else {
                s += di[a] * dj[b];
            }
            ++a;
            ++b;
        }
    }
    vysledek = s;
    return true;
}

} // namespace

bool SoucinRadku(const Tsparse& A, int32_t i, int32_t j, const Tvector* p, real& vysledek)
{
    const int32_t n = std::max(i, j) + 1;
    if (i < 0 || j < 0 || !RadkyPlatne(A, n)) return false;
    ThlidacAritmetiky h;
    real s = 0;
    if (!SoucinDvouRadku(A.index[i], A.data[i], A.index[j], A.data[j], i == j, p, s)) return false;
    if (h.Chyba() || !JeKonecne(s)) return false;
    vysledek = s;
    return true;
}

bool SoucinATA(Tmatrix& N, const Tsparse& A, int32_t n)
{
    if (n <= 0) return true;
    if (!RadkyPlatne(A, n) || !JeCtvercova(N, n)) return false;
    ThlidacAritmetiky h;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = i; j < n; ++j) {
            real s = 0;
            if (!SoucinDvouRadku(A.index[i], A.data[i], A.index[j], A.data[j], i == j, nullptr, s)) return false;
            if (!JeKonecne(s)) return false;
            N[i][j] = s;
            N[j][i] = s;
        }
    return !h.Chyba();
}

bool SoucinATPA(Tmatrix& N, const Tsparse& A, const Tsparse& AT, const Tvector& p,
                int32_t prvni, int32_t posledni, int32_t n)
{
    if (n <= 0 || prvni > posledni) return true;
    if (prvni < 0 || posledni >= n || !RadkyPlatne(A, n) || !JeCtvercova(N, n)) return false;
    ThlidacAritmetiky h;
    // Row i of N is gathered by scattering: for every observation k of unknown i,
    // the observation row k of the transpose lists the unknowns j that share it.
    // Each element still receives its terms in ascending k, exactly as the merge of
    // rows i and j would add them, so the cost follows the overlapping non-zeros.
    Tvector soucet(n, 0);
    for (int32_t i = prvni; i <= posledni; ++i) {
        const auto& idx = A.index[i];
        const auto& dat = A.data[i];
        for (std::size_t e = 0; e < idx.size(); ++e) {
            const int32_t k = idx[e];
            if (k < 0 || static_cast<std::size_t>(k) >= p.size() || static_cast<std::size_t>(k) >= AT.index.size())
                return false;
            const TindexVector& tj = AT.index[k];
            const Tvector& tv = AT.data[k];
            if (tj.size() != tv.size()) return false;
            const real ap = dat[e] * p[k];
            auto od = std::lower_bound(tj.begin(), tj.end(), i);
            for (std::size_t t = static_cast<std::size_t>(od - tj.begin()); t < tj.size(); ++t) {
                const int32_t j = tj[t];
                if (j >= n) break;
                soucet[j] += ap * tv[t];
            }
        }
        real* ni = N[i].data();
        for (int32_t j = i; j < n; ++j) {
            const real s = soucet[j];
            soucet[j] = 0;
            if (!JeKonecne(s)) return false;
            ni[j] = s;
        }
    }
    // The mirror images N[j][i] of the range, written along the rows j so that a
    // large matrix is not walked down its columns.
    for (int32_t j = prvni; j < n; ++j) {
        real* nj = N[j].data();
        const int32_t doI = std::min(j, posledni);
        for (int32_t i = prvni; i <= doI; ++i) nj[i] = N[i][j];
    }
    return !h.Chyba();
}

bool SoucinATPA(Tmatrix& N, const Tsparse& A, const Tvector& p, int32_t prvni, int32_t posledni, int32_t n)
{
    if (n <= 0 || prvni > posledni) return true;
    if (!RadkyPlatne(A, n)) return false;
    int32_t m = 0;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t k : A.index[i]) {
            if (k < 0) return false;
            m = std::max(m, k + 1);
        }
    if (static_cast<std::size_t>(m) > p.size()) return false;
    const Tsparse AT = SparseTranspozice(A, m, n);   // only the first n rows take part
    return SoucinATPA(N, A, AT, p, prvni, posledni, n);
}

bool SoucinATL(Tvector& y, const Tvector& l, const Tsparse& A, int32_t n)
{
    if (n <= 0) return true;
    if (!RadkyPlatne(A, n) || y.size() < static_cast<std::size_t>(n)) return false;
    ThlidacAritmetiky h;
    for (int32_t i = 0; i < n; ++i) {
        real s = 0;
        const auto& idx = A.index[i];
        const auto& dat = A.data[i];
        for (std::size_t e = 0; e < idx.size(); ++e) {
            if (idx[e] < 0 || static_cast<std::size_t>(idx[e]) >= l.size()) return false;
            s += dat[e] * l[idx[e]];
        }
        const real v = y[i] + s;
        if (!JeKonecne(v)) return false;
        y[i] = v;
    }
    return !h.Chyba();
}

bool SoucinATPL(Tvector& y, const Tvector& p, const Tvector& l, const Tsparse& A, int32_t prvni, int32_t posledni)
{
    if (prvni > posledni) return true;
    if (prvni < 0 || !RadkyPlatne(A, posledni + 1) || y.size() <= static_cast<std::size_t>(posledni)) return false;
    ThlidacAritmetiky h;
    for (int32_t i = prvni; i <= posledni; ++i) {
        real s = 0;
        const auto& idx = A.index[i];
        const auto& dat = A.data[i];
        for (std::size_t e = 0; e < idx.size(); ++e) {
            const int32_t k = idx[e];
            if (k < 0 || static_cast<std::size_t>(k) >= l.size() || static_cast<std::size_t>(k) >= p.size())
                return false;
            s += dat[e] * p[k] * l[k];
        }
        if (!JeKonecne(s)) return false;
        y[i] = s;
    }
    return !h.Chyba();
}

bool VypocetOprav(Tvector& v, const Tvector& dx, const Tvector& l, int32_t m, const Tsparse& A)
{
    if (m < 0 || l.size() < static_cast<std::size_t>(m)) return false;
    const int32_t u = static_cast<int32_t>(A.index.size());
    if (!RadkyPlatne(A, u) || dx.size() < static_cast<std::size_t>(u)) return false;
    ThlidacAritmetiky h;
    Tvector r(l.begin(), l.begin() + m);
    for (int32_t i = 0; i < u; ++i) {
        const auto& idx = A.index[i];
        const auto& dat = A.data[i];
        for (std::size_t e = 0; e < idx.size(); ++e) {
            const int32_t k = idx[e];
            if (k < 0 || k >= m) return false;
            r[k] -= dat[e] * dx[i];
        }
    }
    for (real x : r)
        if (!JeKonecne(x)) return false;
    if (h.Chyba()) return false;
    v = std::move(r);
    return true;
}

bool DiagonalaAQAT(Tvector& q, const Tsparse& AT, const Tmatrix& Q, int32_t m)
{
    if (m <= 0) return true;
    if (!RadkyPlatne(AT, m)) return false;
    int32_t u = 0;
    for (int32_t k = 0; k < m; ++k)
        for (int32_t j : AT.index[k]) {
            if (j < 0) return false;
            u = std::max(u, j + 1);
        }
    if (!JeCtvercova(Q, u)) return false;
    ThlidacAritmetiky h;
    Tvector r(m, 0);
    for (int32_t k = 0; k < m; ++k) {
        const auto& idx = AT.index[k];
        const auto& dat = AT.data[k];
        // sum over j, then c, both in entry order: (a_kj a_kc) Q[j][c]
        real s = 0;
        for (std::size_t a = 0; a < idx.size(); ++a) {
            const Tvector& radek = Q[idx[a]];
            for (std::size_t b = 0; b < idx.size(); ++b) s += dat[a] * dat[b] * radek[idx[b]];
        }
        if (!JeKonecne(s)) return false;
        r[k] = s;
    }
    if (h.Chyba()) return false;
    if (q.size() < static_cast<std::size_t>(m)) q.resize(m, 0);
    std::copy(r.begin(), r.end(), q.begin());
    return true;
}

// ---------------------------------------------------------------- checks

bool KontrolaDiagonaly(const Tmatrix& M, int32_t prvni, int32_t posledni)
{
    for (int32_t i = std::max(prvni, 0); i <= posledni; ++i) {
        if (static_cast<std::size_t>(i) >= M.size() || static_cast<std::size_t>(i) >= M[i].size()) return false;
        if (!(M[i][i] >= 0)) return false;   // a NaN fails too
    }
    return true;
}

bool KontrolaNezapornosti(const Tvector& v)
{
    for (real x : v)
        if (!(x >= 0)) return false;
    return true;
}

// ---------------------------------------------------------------- work splitting

namespace {

bool PripravitRozdeleni(TindexVector& hranice, int32_t n, int32_t& t)
{
    if (n <= 0) {
        t = 0;
        hranice.assign(1, 0);
        return false;
    }
    // A thread count of 0 (the processor count could not be read) or less still
    // means one worker.
    if (t < 1) t = 1;
    if (t > n) t = n;
    hranice.assign(static_cast<std::size_t>(t) + 1, 0);
    hranice[t] = n;
    return true;
}

} // namespace

void RozdelitTrojuhelnik(TindexVector& hranice, int32_t n, int32_t& t)
{
    if (!PripravitRozdeleni(hranice, n, t)) return;
    const real podil = std::ceil(static_cast<real>(n) * static_cast<real>(n) / 2 / static_cast<real>(t));
    int32_t r = 0;
    for (int32_t b = 1; b < t; ++b) {
        real pocet = 0;
        while (pocet < podil && r < n) {
            if (r == n - 1) {   // the last row closes the block without counting
                ++r;
                break;
            }
            pocet += static_cast<real>(n - r);
            ++r;
        }
        hranice[b] = r;
    }
}

void RozdelitRovnomerne(TindexVector& hranice, int32_t n, int32_t& t)
{
    if (!PripravitRozdeleni(hranice, n, t)) return;
    const int32_t q = n / t;
    const int32_t zbytek = n % t;
    for (int32_t b = 1; b <= t; ++b) hranice[b] = hranice[b - 1] + q + (b <= zbytek ? 1 : 0);
}
