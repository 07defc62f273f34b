// Matrix kit: the four solvers (LDLT, Crout LU, Cholesky with explicit inverse,
// Golub-Reinsch SVD with pseudo-inverse) and their range products.
//
// Every element is summed in one fixed order (stated at each loop); the loops are
// arranged to walk rows, not columns, but never to change that order, so a result
// does not depend on how its rows are shared among workers.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Matice.h"
#include "engine/MaticeInterni.h"
#include "engine/Vlakna.h"

namespace {

constexpr real kNulovyPivotLU = 1e-20L;
constexpr real kMalyPrvekCholesky = 1e-10L;
constexpr real kPrahSVD = 1e-16L;
constexpr int32_t kPanelLDLT = 32;      // columns (rows) per panel of LDLT and Cholesky
constexpr int32_t kMinRadkuVlakno = 16; // fewer rows than this are not worth a thread

// L[k][c] for the columns c in [c0, c1) of row k:
// L[k][c] = (M[k][c] - sum_{j<c} L[k][j] * W_c[j]) / d_c, the sum in ascending j.
// W holds, for every column c of the panel, W_c[j] = L[c][j] * d_j.
bool RadkyPaneluLDLT(Tmatrix& M, const Tmatrix& W, const Tvector& d, int32_t c0, int32_t c1,
                     int32_t k0, int32_t k1)
{
    int32_t k = k0;
    // Two rows at a time: two independent sums keep the arithmetic unit busy; each
    // element keeps its own order of terms.
    for (; k + 1 < k1; k += 2) {
        real* a = M[k].data();
        real* b = M[k + 1].data();
        for (int32_t c = c0; c < c1; ++c) {
            const real* w = W[c - c0].data();
            real sa = 0, sb = 0;
            for (int32_t j = 0; j < c; ++j) {
                sa += a[j] * w[j];
                sb += b[j] * w[j];
            }
            a[c] = (a[c] - sa) / d[c];
            b[c] = (b[c] - sb) / d[c];
            if (!JeKonecne(a[c]) || !JeKonecne(b[c])) return false;
        }
    }
    for (; k < k1; ++k) {
        real* a = M[k].data();
        for (int32_t c = c0; c < c1; ++c) {
            const real* w = W[c - c0].data();
            real sa = 0;
            for (int32_t j = 0; j < c; ++j) sa += a[j] * w[j];
            a[c] = (a[c] - sa) / d[c];
            if (!JeKonecne(a[c])) return false;
        }
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- LDLT

bool RozkladLDLT(Tmatrix& M, Tvector& d, int32_t n, int32_t pocetVlaken, const std::function<void()>& obsluha)
{
    if (n <= 0) return true;
    if (!JeCtvercova(M, n)) return false;
    ThlidacAritmetiky h;
    Tvector D(n, 0);
    const int32_t B = std::min(kPanelLDLT, n);
    Tmatrix W(B, Tvector(n, 0));
    for (int32_t c0 = 0; c0 < n; c0 += B) {
        const int32_t c1 = std::min(n, c0 + B);
        // The rows of the panel itself, one after another: their columns c0..i-1 and
        // their pivot d_i = M[i][i] - sum_{j<i} L[i][j] * (L[i][j] * d_j).
        for (int32_t i = c0; i < c1; ++i) {
            if (!RadkyPaneluLDLT(M, W, D, c0, i, i, i + 1)) return false;
            real* wi = W[i - c0].data();
            const real* li = M[i].data();
            real s = 0;
            for (int32_t j = 0; j < i; ++j) {
                wi[j] = li[j] * D[j];
                s += li[j] * wi[j];
            }
            D[i] = M[i][i] - s;
            // A zero pivot is a division by zero.
            if (D[i] == 0 || !JeKonecne(D[i]) || h.Chyba()) return false;
        }
        // Every row below the panel: the panel's columns.
        const int32_t k0 = c1;
        const int32_t radku = n - k0;
        if (radku <= 0) continue;
        int32_t t = std::min(pocetVlaken, std::max(1, radku / kMinRadkuVlakno));
        if (t <= 1) {
            if (!RadkyPaneluLDLT(M, W, D, c0, c1, k0, n)) return false;
        } else {
            TindexVector hranice;
            RozdelitRovnomerne(hranice, radku, t);
            for (int32_t& b : hranice) b += k0;
            const bool ok = SpustitVlakna(
                hranice,
                [&](int32_t od, int32_t po) { return RadkyPaneluLDLT(M, W, D, c0, c1, od, po + 1); },
                obsluha);
            if (!ok) return false;
        }
    }
    if (h.Chyba()) return false;
    if (d.size() < static_cast<std::size_t>(n)) d.resize(n, 0);
    for (int32_t i = 0; i < n; ++i) {
        d[i] = D[i];
        M[i][i] = 1;
        std::fill(M[i].begin() + i + 1, M[i].begin() + n, real(0));
    }
    return true;
}

bool ResitLDLT(Tvector& x, const Tmatrix& L, const Tvector& d, int32_t n, const Tvector& b)
{
    if (n <= 0) return true;
    if (!JeCtvercova(L, n) || d.size() < static_cast<std::size_t>(n) || b.size() < static_cast<std::size_t>(n))
        return false;
    ThlidacAritmetiky h;
    Tvector y(n, 0);
    // Forward: y_i = b_i - sum_{k<i} L[i][k] y_k, k descending.
    for (int32_t i = 0; i < n; ++i) {
        real s = b[i];
        for (int32_t k = i - 1; k >= 0; --k) s -= L[i][k] * y[k];
        y[i] = s;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (d[i] == 0) return false;
        y[i] /= d[i];
    }
    // Backward: y_i -= sum_{k>i} L[k][i] y_k, k ascending.
    for (int32_t i = n - 1; i >= 0; --i) {
        real s = y[i];
        for (int32_t k = i + 1; k < n; ++k) s -= L[k][i] * y[k];
        y[i] = s;
    }
    for (real v : y)
        if (!JeKonecne(v)) return false;
    if (h.Chyba()) return false;
    if (x.size() < static_cast<std::size_t>(n)) x.resize(n, 0);
    std::copy(y.begin(), y.end(), x.begin());
    return true;
}

// ---------------------------------------------------------------- LU

bool RozkladLU(Tmatrix& M, int32_t n, TindexVector& index)
{
    if (n <= 0) return true;
    if (!JeCtvercova(M, n)) return false;
    ThlidacAritmetiky h;
    Tvector vv(n, 0);
    // Implicit scaling: each row by its largest element; a row of zeros fails.
    for (int32_t i = 0; i < n; ++i) {
        real big = 0;
        for (int32_t j = 0; j < n; ++j) big = std::max(big, std::fabs(M[i][j]));
        if (big == 0 || !JeKonecne(big)) return false;
        vv[i] = 1 / big;
    }
    if (index.size() < static_cast<std::size_t>(n)) index.resize(n, 0);
    Tvector sloupec(n, 0);   // column j, gathered so that the sums walk rows
    for (int32_t j = 0; j < n; ++j) {
        for (int32_t i = 0; i < n; ++i) sloupec[i] = M[i][j];
        // Upper part: M[i][j] -= sum_{k<i} M[i][k] M[k][j], k ascending.
        for (int32_t i = 0; i < j; ++i) {
            const real* ri = M[i].data();
            real s = sloupec[i];
            for (int32_t k = 0; k < i; ++k) s -= ri[k] * sloupec[k];
            sloupec[i] = s;
        }
        // Lower part with the diagonal; the largest scaled value is the pivot, a
        // later row taking over on equality.
        real big = 0;
        int32_t imax = j;
        for (int32_t i = j; i < n; ++i) {
            const real* ri = M[i].data();
            real s = sloupec[i];
            for (int32_t k = 0; k < j; ++k) s -= ri[k] * sloupec[k];
            sloupec[i] = s;
            const real dum = vv[i] * std::fabs(s);
            if (dum >= big) {
                big = dum;
                imax = i;
            }
        }
        for (int32_t i = 0; i < n; ++i) M[i][j] = sloupec[i];
        if (imax != j) {
            std::swap(M[imax], M[j]);
            vv[imax] = vv[j];
        }
        index[j] = imax;
        if (M[j][j] == 0) M[j][j] = kNulovyPivotLU;
        if (j != n - 1) {
            const real pivot = M[j][j];
            for (int32_t i = j + 1; i < n; ++i) M[i][j] /= pivot;
        }
        if (h.Chyba()) return false;
    }
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j)
            if (!JeKonecne(M[i][j])) return false;
    return !h.Chyba();
}

bool ResitLU(const Tmatrix& LU, int32_t n, const TindexVector& index, Tvector& b)
{
    if (n <= 0) return true;
    if (!JeCtvercova(LU, n) || index.size() < static_cast<std::size_t>(n) || b.size() < static_cast<std::size_t>(n))
        return false;
    for (int32_t i = 0; i < n; ++i)
        if (index[i] < 0 || index[i] >= n) return false;
    ThlidacAritmetiky h;
    Tvector x(b.begin(), b.begin() + n);
    // Forward with the row swaps; the sum starts at the first non-zero element.
    int32_t prvniNenulovy = -1;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t ip = index[i];
        real s = x[ip];
        x[ip] = x[i];
        if (prvniNenulovy >= 0) {
            const real* ri = LU[i].data();
            for (int32_t j = prvniNenulovy; j < i; ++j) s -= ri[j] * x[j];
        } else if (s != 0) {
            prvniNenulovy = i;
        }
        x[i] = s;
    }
    for (int32_t i = n - 1; i >= 0; --i) {
        const real* ri = LU[i].data();
        real s = x[i];
        for (int32_t j = i + 1; j < n; ++j) s -= ri[j] * x[j];
        if (ri[i] == 0) return false;
        x[i] = s / ri[i];
    }
    for (real v : x)
        if (!JeKonecne(v)) return false;
    if (h.Chyba()) return false;
    std::copy(x.begin(), x.end(), b.begin());
    return true;
}

bool InverzeLU(Tmatrix& R, const Tmatrix& LU, const TindexVector& index, int32_t c, int32_t n,
               int32_t prvniSloupec, int32_t posledniSloupec)
{
    if (n <= 0 || prvniSloupec > posledniSloupec) return true;
    const int32_t radku = n - c;
    if (c < 0 || radku <= 0 || prvniSloupec < 0 || posledniSloupec >= n) return false;
    if (R.size() < static_cast<std::size_t>(radku)) return false;
    for (int32_t r = 0; r < radku; ++r)
        if (R[r].size() <= static_cast<std::size_t>(posledniSloupec)) return false;
    Tvector e(n, 0);
    for (int32_t s = prvniSloupec; s <= posledniSloupec; ++s) {
        std::fill(e.begin(), e.end(), real(0));
        e[s] = 1;
        if (!ResitLU(LU, n, index, e)) return false;
        for (int32_t r = 0; r < radku; ++r) R[r][s] = e[r];
    }
    return true;
}

// ---------------------------------------------------------------- Cholesky

namespace {

// sum_j = M[j][i] - sum_{k=i-1..0} M[k][i] M[k][j] for the columns j in [j0, j1) of
// row i (k descending; two terms per pass change nothing in the order).
void SoucetCholesky(const Tmatrix& M, int32_t i, int32_t j0, int32_t j1, real* s)
{
    for (int32_t j = j0; j < j1; ++j) s[j - j0] = M[j][i];
    int32_t k = i - 1;
    for (; k >= 1; k -= 2) {
        const real* r0 = M[k].data();
        const real* r1 = M[k - 1].data();
        const real f0 = r0[i];
        const real f1 = r1[i];
        for (int32_t j = j0; j < j1; ++j) s[j - j0] = (s[j - j0] - f0 * r0[j]) - f1 * r1[j];
    }
    for (; k >= 0; --k) {
        const real* rk = M[k].data();
        const real f = rk[i];
        for (int32_t j = j0; j < j1; ++j) s[j - j0] -= f * rk[j];
    }
}

// A pivot this small (but not zero) means the matrix is numerically singular. Off-diagonal
// sums are not tested: near-zero fill-in is normal in the normal matrix of a real network,
// and rejecting it would send every such matrix to the slow fallbacks.
bool PrvekCholeskyPlatny(real s)
{
    return JeKonecne(s) && !(s != 0 && std::fabs(s) < kMalyPrvekCholesky);
}

// Rows i0..i1-1 of the factor in the columns [j0, j1) right of the panel.
bool SloupceCholesky(Tmatrix& M, const Tvector& P, int32_t i0, int32_t i1, int32_t j0, int32_t j1)
{
    Tvector s(j1 - j0, 0);
    for (int32_t i = i0; i < i1; ++i) {
        SoucetCholesky(M, i, j0, j1, s.data());
        real* ri = M[i].data();
        for (int32_t j = j0; j < j1; ++j) {
            ri[j] = s[j - j0] / P[i];
            if (!JeKonecne(ri[j])) return false;
        }
    }
    return true;
}

// Runs prace over [od, po) split into equal column blocks, on workers when the
// blocks are large enough, else on the calling thread.
bool SdiletSloupce(int32_t od, int32_t po, int32_t pocetVlaken, const std::function<void()>& obsluha,
                   const std::function<bool(int32_t, int32_t)>& prace)
{
    const int32_t pocet = po - od;
    if (pocet <= 0) return true;
    int32_t t = std::min(pocetVlaken, std::max(1, pocet / kMinRadkuVlakno));
    if (t <= 1) return prace(od, po);
    TindexVector hranice;
    RozdelitRovnomerne(hranice, pocet, t);
    for (int32_t& b : hranice) b += od;
    return SpustitVlakna(hranice, [&](int32_t a, int32_t b) { return prace(a, b + 1); }, obsluha);
}

} // namespace

bool RozkladCholesky(Tmatrix& M, Tvector& p, int32_t n, int32_t pocetVlaken, const std::function<void()>& obsluha)
{
    if (n <= 0) return true;
    if (!JeCtvercova(M, n)) return false;
    ThlidacAritmetiky h;
    Tvector P(n, 0);
    Tvector s(n, 0);
    const int32_t B = std::min(kPanelLDLT, n);
    for (int32_t i0 = 0; i0 < n; i0 += B) {
        const int32_t i1 = std::min(n, i0 + B);
        // The diagonal block of the panel, row by row: first the diagonal element
        // (whose root every other element of the row divides by), then the rest.
        for (int32_t i = i0; i < i1; ++i) {
            SoucetCholesky(M, i, i, i1, s.data());
            const real d = s[0];
            // A negative diagonal is the square root of a negative number; a zero
            // one cannot be divided by.
            if (!PrvekCholeskyPlatny(d) || !(d > 0)) return false;
            P[i] = std::sqrt(d);
            for (int32_t j = i + 1; j < i1; ++j) {
                M[i][j] = s[j - i] / P[i];
                if (!JeKonecne(M[i][j])) return false;
            }
        }
        // The panel's rows right of the block, shared by columns.
        if (!SdiletSloupce(i1, n, pocetVlaken, obsluha,
                           [&](int32_t j0, int32_t j1) { return SloupceCholesky(M, P, i0, i1, j0, j1); }))
            return false;
        if (h.Chyba()) return false;
    }
    if (p.size() < static_cast<std::size_t>(n)) p.resize(n, 0);
    std::copy(P.begin(), P.end(), p.begin());
    return true;
}

namespace {

// Rows [r0, r1) of the inverse factor, written transposed into the lower
// triangle: row i is M[i][i] = 1/p_i, M[i][j] = -(sum_{k=i..j-1} F[k][j] M[i][k]) / p_j
// with k ascending and F the factor, which stays untouched in the strict upper
// triangle meanwhile. The sums of all j are carried together so that the factor
// is read along its rows.
bool RadkyInverzeFaktoru(Tmatrix& M, const Tvector& p, int32_t n, int32_t r0, int32_t r1)
{
    Tvector soucet(n, 0);
    for (int32_t i = r0; i < r1; ++i) {
        std::fill(soucet.begin() + i, soucet.end(), real(0));
        for (int32_t k = i; k < n; ++k) {
            const real novy = (k == i) ? 1 / p[i] : -soucet[k] / p[k];
            if (!JeKonecne(novy)) return false;
            const real* rk = M[k].data();
            for (int32_t j = k + 1; j < n; ++j) soucet[j] += rk[j] * novy;
            M[k][i] = novy;   // lower triangle (the diagonal for k = i): read by nobody here
        }
    }
    return true;
}

} // namespace

bool InverzeFaktoru(Tmatrix& M, const Tvector& p, int32_t n, int32_t pocetVlaken, const std::function<void()>& obsluha)
{
    if (n <= 0) return true;
    if (!JeCtvercova(M, n) || p.size() < static_cast<std::size_t>(n)) return false;
    for (int32_t i = 0; i < n; ++i)
        if (p[i] == 0) return false;
    ThlidacAritmetiky h;
    // Row i costs about (n - i)^2: blocks with equal shares of that.
    int32_t t = std::min(pocetVlaken, std::max(1, n / kMinRadkuVlakno));
    bool ok = true;
    if (t <= 1) {
        ok = RadkyInverzeFaktoru(M, p, n, 0, n);
    } else {
        TindexVector hranice(t + 1, 0);
        for (int32_t b = 1; b < t; ++b) {
            const real podil = 1 - std::cbrt(1 - static_cast<real>(b) / t);
            hranice[b] = std::max(hranice[b - 1], std::min(n, static_cast<int32_t>(std::lround(n * podil))));
        }
        hranice[t] = n;
        ok = SpustitVlakna(
            hranice, [&](int32_t a, int32_t b) { return RadkyInverzeFaktoru(M, p, n, a, b + 1); }, obsluha);
    }
    if (!ok || h.Chyba()) return false;
    // Every row done: the inverse goes up into the upper triangle.
    for (int32_t i = 0; i < n; ++i) {
        real* ri = M[i].data();
        for (int32_t j = i + 1; j < n; ++j) ri[j] = M[j][i];
    }
    return true;
}

bool SoucinInverzeRadky(Tmatrix& M, int32_t n, int32_t prvni, int32_t posledni)
{
    if (n <= 0 || prvni > posledni) return true;
    if (prvni < 0 || posledni >= n || !JeCtvercova(M, n)) return false;
    ThlidacAritmetiky h;
    for (int32_t s = prvni; s <= posledni; ++s) {
        const real* rs = M[s].data();
        // value(s, c) = sum_{k=s..n-1} M[s][k] M[c][k], k ascending, for c = 0..s.
        // The off-diagonal values go to the lower triangle, which no row reads; the
        // diagonal one is read only by row s itself, so it is written last.
        int32_t c = 0;
        for (; c + 1 < s; c += 2) {   // two sums side by side, each in its own order
            const real* r0 = M[c].data();
            const real* r1 = M[c + 1].data();
            real v0 = 0, v1 = 0;
            for (int32_t k = s; k < n; ++k) {
                v0 += rs[k] * r0[k];
                v1 += rs[k] * r1[k];
            }
            if (!JeKonecne(v0) || !JeKonecne(v1)) return false;
            M[s][c] = v0;
            M[s][c + 1] = v1;
        }
        for (; c < s; ++c) {
            const real* rc = M[c].data();
            real v = 0;
            for (int32_t k = s; k < n; ++k) v += rs[k] * rc[k];
            if (!JeKonecne(v)) return false;
            M[s][c] = v;
        }
        real v = 0;
        for (int32_t k = s; k < n; ++k) v += rs[k] * rs[k];
        if (!JeKonecne(v)) return false;
        M[s][s] = v;
    }
    return !h.Chyba();
}

void SoucinInverzeZrcadlit(Tmatrix& M, int32_t prvni, int32_t posledni)
{
    for (int32_t s = std::max(prvni, 0); s <= posledni && static_cast<std::size_t>(s) < M.size(); ++s)
        for (int32_t c = 0; c < s; ++c) M[c][s] = M[s][c];
}

bool SoucinInverze(Tmatrix& M, int32_t n, int32_t prvni, int32_t posledni)
{
    if (!SoucinInverzeRadky(M, n, prvni, posledni)) return false;
    if (n > 0) SoucinInverzeZrcadlit(M, prvni, std::min(posledni, n - 1));
    return true;
}

// ---------------------------------------------------------------- SVD

namespace {

// sqrt(a^2 + b^2) without overflow.
real Pythagoras(real a, real b)
{
    const real absa = std::fabs(a);
    const real absb = std::fabs(b);
    if (absa > absb) {
        const real r = absb / absa;
        return absa * std::sqrt(1 + r * r);
    }
    if (absb == 0) return 0;
    const real r = absa / absb;
    return absb * std::sqrt(1 + r * r);
}

// |a| with the sign of b (b >= 0 counts as positive).
real Znamenko(real a, real b)
{
    return b >= 0 ? std::fabs(a) : -std::fabs(a);
}

// True when x is negligible against the norm estimate.
bool Zanedbatelne(real x, real anorm)
{
    const real soucet = std::fabs(x) + anorm;
    return soucet == anorm;
}

} // namespace

// The routine works on the transposes of U (aT[c][r] = a[r][c]) and V, so that the
// column operations of the algorithm (Householder columns, accumulation, the plane
// rotations of the QR sweeps) walk along rows. Only the storage differs: every
// element gets the same operations in the same order as on the plain layout.
bool RozkladSVD(Tmatrix& a, Tvector& w, Tmatrix& v)
{
    const int32_t m = static_cast<int32_t>(a.size());
    if (m == 0) return false;
    const int32_t n = static_cast<int32_t>(a[0].size());
    if (n == 0) return false;
    for (const Tvector& r : a)
        if (static_cast<int32_t>(r.size()) != n) return false;
    ThlidacAritmetiky hlidac;
    Tmatrix aT, vT;
    NulovaMatice(aT, n, m);
    NulovaMatice(vT, n, n);
    for (int32_t r = 0; r < m; ++r)
        for (int32_t c = 0; c < n; ++c) aT[c][r] = a[r][c];
    Tvector W(n, 0);
    Tvector rv1(n, 0);
    Tvector pom(std::max(m, n), 0);
    real g = 0, scale = 0, anorm = 0;
    real c, f, h, s, x, y, z;
    int32_t l = 0, nm = 0;

    // Householder reduction to bidiagonal form.
    for (int32_t i = 0; i < n; ++i) {
        l = i + 1;
        rv1[i] = scale * g;
        g = s = scale = 0;
        if (i < m) {
            real* ai = aT[i].data();   // column i
            for (int32_t k = i; k < m; ++k) scale += std::fabs(ai[k]);
            if (scale != 0) {
                for (int32_t k = i; k < m; ++k) {
                    ai[k] /= scale;
                    s += ai[k] * ai[k];
                }
                f = ai[i];
                g = -Znamenko(std::sqrt(s), f);
                h = f * g - s;
                ai[i] = f - g;
                for (int32_t j = l; j < n; ++j) {
                    real* aj = aT[j].data();
                    s = 0;
                    for (int32_t k = i; k < m; ++k) s += ai[k] * aj[k];
                    f = s / h;
                    for (int32_t k = i; k < m; ++k) aj[k] += f * ai[k];
                }
                for (int32_t k = i; k < m; ++k) ai[k] *= scale;
            }
        }
        W[i] = scale * g;
        g = s = scale = 0;
        if (i < m && i != n - 1) {
            // Row i: a[i][k] = aT[k][i].
            for (int32_t k = l; k < n; ++k) scale += std::fabs(aT[k][i]);
            if (scale != 0) {
                for (int32_t k = l; k < n; ++k) {
                    aT[k][i] /= scale;
                    s += aT[k][i] * aT[k][i];
                }
                f = aT[l][i];
                g = -Znamenko(std::sqrt(s), f);
                h = f * g - s;
                aT[l][i] = f - g;
                for (int32_t k = l; k < n; ++k) rv1[k] = aT[k][i] / h;
                // For every row j > i: s_j = sum_k a[j][k] a[i][k] (k ascending), then
                // a[j][k] += s_j rv1[k]; the rows are independent, so all s_j are
                // gathered first.
                for (int32_t j = l; j < m; ++j) pom[j] = 0;
                for (int32_t k = l; k < n; ++k) {
                    const real aik = aT[k][i];
                    const real* ak = aT[k].data();
                    for (int32_t j = l; j < m; ++j) pom[j] += ak[j] * aik;
                }
                for (int32_t k = l; k < n; ++k) {
                    real* ak = aT[k].data();
                    const real rk = rv1[k];
                    for (int32_t j = l; j < m; ++j) ak[j] += pom[j] * rk;
                }
                for (int32_t k = l; k < n; ++k) aT[k][i] *= scale;
            }
        }
        anorm = std::max(anorm, std::fabs(W[i]) + std::fabs(rv1[i]));
    }
    if (hlidac.Chyba()) return false;

    // Accumulation of the right-hand transformations.
    for (int32_t i = n - 1; i >= 0; --i) {
        if (i < n - 1) {
            if (g != 0) {
                for (int32_t k = l; k < n; ++k) pom[k] = aT[k][i];   // row i of a
                real* vi = vT[i].data();                                // column i of V
                // Double division avoids a possible underflow.
                for (int32_t j = l; j < n; ++j) vi[j] = (pom[j] / pom[l]) / g;
                for (int32_t j = l; j < n; ++j) {
                    real* vj = vT[j].data();
                    s = 0;
                    for (int32_t k = l; k < n; ++k) s += pom[k] * vj[k];
                    for (int32_t k = l; k < n; ++k) vj[k] += s * vi[k];
                }
            }
            for (int32_t j = l; j < n; ++j) vT[j][i] = vT[i][j] = 0;
        }
        vT[i][i] = 1;
        g = rv1[i];
        l = i;
    }

    // Accumulation of the left-hand transformations.
    for (int32_t i = std::min(m, n) - 1; i >= 0; --i) {
        l = i + 1;
        g = W[i];
        for (int32_t j = l; j < n; ++j) aT[j][i] = 0;
        real* ai = aT[i].data();
        if (g != 0) {
            g = 1 / g;
            for (int32_t j = l; j < n; ++j) {
                real* aj = aT[j].data();
                s = 0;
                for (int32_t k = l; k < m; ++k) s += ai[k] * aj[k];
                f = (s / ai[i]) * g;
                for (int32_t k = i; k < m; ++k) aj[k] += f * ai[k];
            }
            for (int32_t j = i; j < m; ++j) ai[j] *= g;
        } else {
            for (int32_t j = i; j < m; ++j) ai[j] = 0;
        }
        ai[i] += 1;
    }
    if (hlidac.Chyba()) return false;

    // Diagonalisation of the bidiagonal form: implicit-shift QR.
    for (int32_t k = n - 1; k >= 0; --k) {
        for (int32_t its = 1; its <= 30; ++its) {
            bool flag = true;
            for (l = k; l >= 0; --l) {   // test for splitting; rv1[0] is always zero
                nm = l - 1;
                if (Zanedbatelne(rv1[l], anorm)) {
                    flag = false;
                    break;
                }
                if (Zanedbatelne(W[nm], anorm)) break;
            }
            if (flag) {   // cancellation of rv1[l] when l > 0
                c = 0;
                s = 1;
                for (int32_t i = l; i <= k; ++i) {
                    f = s * rv1[i];
                    rv1[i] = c * rv1[i];
                    if (Zanedbatelne(f, anorm)) break;
                    g = W[i];
                    h = Pythagoras(f, g);
                    W[i] = h;
                    h = 1 / h;
                    c = g * h;
                    s = -f * h;
                    real* anm = aT[nm].data();
                    real* ai = aT[i].data();
                    for (int32_t j = 0; j < m; ++j) {
                        y = anm[j];
                        z = ai[j];
                        anm[j] = y * c + z * s;
                        ai[j] = z * c - y * s;
                    }
                }
            }
            z = W[k];
            if (l == k) {   // converged; a negative value is made positive
                if (z < 0) {
                    W[k] = -z;
                    for (real& e : vT[k]) e = -e;
                }
                break;
            }
            if (its == 30) return false;   // no convergence in 29 sweeps
            // Shift from the bottom 2 x 2 minor.
            x = W[l];
            nm = k - 1;
            y = W[nm];
            g = rv1[nm];
            h = rv1[k];
            f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2 * h * y);
            g = Pythagoras(f, 1);
            f = ((x - z) * (x + z) + h * ((y / (f + Znamenko(g, f))) - h)) / x;
            // Next QR transformation.
            c = s = 1;
            for (int32_t j = l; j <= nm; ++j) {
                const int32_t i = j + 1;
                g = rv1[i];
                y = W[i];
                h = s * g;
                g = c * g;
                z = Pythagoras(f, h);
                rv1[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                {
                    real* vj = vT[j].data();
                    real* vi = vT[i].data();
                    for (int32_t jj = 0; jj < n; ++jj) {
                        x = vj[jj];
                        z = vi[jj];
                        vj[jj] = x * c + z * s;
                        vi[jj] = z * c - x * s;
                    }
                }
                z = Pythagoras(f, h);
                W[j] = z;   // the rotation can be arbitrary when z = 0
                if (z != 0) {
                    z = 1 / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                {
                    real* aj = aT[j].data();
                    real* ai = aT[i].data();
                    for (int32_t jj = 0; jj < m; ++jj) {
                        y = aj[jj];
                        z = ai[jj];
                        aj[jj] = y * c + z * s;
                        ai[jj] = z * c - y * s;
                    }
                }
            }
            rv1[l] = 0;
            rv1[k] = f;
            W[k] = x;
            if (hlidac.Chyba()) return false;
        }
    }
    if (hlidac.Chyba()) return false;
    for (real e : W)
        if (!JeKonecne(e)) return false;
    for (const Tvector& r : aT)
        for (real e : r)
            if (!JeKonecne(e)) return false;
    for (const Tvector& r : vT)
        for (real e : r)
            if (!JeKonecne(e)) return false;
    NulovaMatice(v, n, n);
    for (int32_t r = 0; r < n; ++r)
        for (int32_t cc = 0; cc < n; ++cc) v[r][cc] = vT[cc][r];
    for (int32_t r = 0; r < m; ++r)
        for (int32_t cc = 0; cc < n; ++cc) a[r][cc] = aT[cc][r];
    if (w.size() < static_cast<std::size_t>(n)) w.resize(n, 0);
    std::copy(W.begin(), W.end(), w.begin());
    return true;
}

bool PrahSVD(Tvector& w, int32_t n)
{
    if (n <= 0 || w.size() < static_cast<std::size_t>(n)) return false;
    ThlidacAritmetiky h;
    real wmax = 0;
    for (int32_t i = 0; i < n; ++i) wmax = std::max(wmax, std::fabs(w[i]));
    const real tol = std::sqrt(static_cast<real>(2 * static_cast<int64_t>(n) + 1)) * 0.5L * wmax * kPrahSVD;
    Tvector r(n, 0);
    bool nejaka = false;
    for (int32_t i = 0; i < n; ++i) {
        if (w[i] > tol) {
            r[i] = 1 / w[i];
            if (!JeKonecne(r[i])) return false;
            nejaka = true;
        }
    }
    if (h.Chyba()) return false;
    std::copy(r.begin(), r.end(), w.begin());
    return nejaka;
}

bool SoucinSVD(Tmatrix& C, const Tmatrix& V, const Tmatrix& U, int32_t n, int32_t prvni, int32_t posledni,
               const Tvector& w)
{
    if (n <= 0 || prvni > posledni) return true;
    if (prvni < 0 || !JeCtvercova(U, n) || w.size() < static_cast<std::size_t>(n)) return false;
    if (C.size() <= static_cast<std::size_t>(posledni) || V.size() <= static_cast<std::size_t>(posledni)) return false;
    ThlidacAritmetiky h;
    Tvector vw(n, 0);
    for (int32_t r = prvni; r <= posledni; ++r) {
        if (C[r].size() < static_cast<std::size_t>(n) || V[r].size() < static_cast<std::size_t>(n)) return false;
        // C[r][c] = sum_k (V[r][k] w_k) U[c][k], k ascending.
        for (int32_t k = 0; k < n; ++k) vw[k] = V[r][k] * w[k];
        int32_t c = 0;
        for (; c + 1 < n; c += 2) {   // two sums side by side, each in its own order
            const real* u0 = U[c].data();
            const real* u1 = U[c + 1].data();
            real s0 = 0, s1 = 0;
            for (int32_t k = 0; k < n; ++k) {
                s0 += vw[k] * u0[k];
                s1 += vw[k] * u1[k];
            }
            if (!JeKonecne(s0) || !JeKonecne(s1)) return false;
            C[r][c] = s0;
            C[r][c + 1] = s1;
        }
        for (; c < n; ++c) {
            const real* uc = U[c].data();
            real s = 0;
            for (int32_t k = 0; k < n; ++k) s += vw[k] * uc[k];
            if (!JeKonecne(s)) return false;
            C[r][c] = s;
        }
    }
    return !h.Chyba();
}

bool SoucinMaticeVektor(Tvector& y, const Tvector& b, const Tmatrix& C, int32_t n, int32_t prvni, int32_t posledni)
{
    if (n <= 0 || prvni > posledni) return true;
    if (prvni < 0 || b.size() < static_cast<std::size_t>(n) || y.size() <= static_cast<std::size_t>(posledni) ||
        C.size() <= static_cast<std::size_t>(posledni))
        return false;
    ThlidacAritmetiky h;
    for (int32_t r = prvni; r <= posledni; ++r) {
        if (C[r].size() < static_cast<std::size_t>(n)) return false;
        real s = 0;
        for (int32_t i = 0; i < n; ++i) s += C[r][i] * b[i];
        if (!JeKonecne(s)) return false;
        y[r] = s;
    }
    return !h.Chyba();
}
