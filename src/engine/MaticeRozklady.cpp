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
constexpr int32_t kPanelLDLT = 64;      // columns per panel of the LDLT
constexpr int32_t kMinRadkuVlakno = 96; // fewer rows than this are not worth a thread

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

bool RozkladCholesky(Tmatrix& M, Tvector& p, int32_t n)
{
    if (n <= 0) return true;
    if (!JeCtvercova(M, n)) return false;
    ThlidacAritmetiky h;
    Tvector P(n, 0);
    Tvector soucet(n, 0);
    for (int32_t i = 0; i < n; ++i) {
        // sum_j = M[j][i] - sum_{k=i-1..0} M[k][i] M[k][j] for j = i..n-1, k descending.
        for (int32_t j = i; j < n; ++j) soucet[j] = M[j][i];
        for (int32_t k = i - 1; k >= 0; --k) {
            const real* rk = M[k].data();
            const real f = rk[i];
            for (int32_t j = i; j < n; ++j) soucet[j] -= f * rk[j];
        }
        for (int32_t j = i; j < n; ++j) {
            const real s = soucet[j];
            // A non-zero element this small means the matrix is numerically singular.
            if (s != 0 && std::fabs(s) < kMalyPrvekCholesky) return false;
            if (!JeKonecne(s)) return false;
            if (j == i) {
                // A negative diagonal is the square root of a negative number; a zero
                // one cannot be divided by.
                if (!(s > 0)) return false;
                P[i] = std::sqrt(s);
            } else {
                M[i][j] = s / P[i];
                if (!JeKonecne(M[i][j])) return false;
            }
        }
        if (h.Chyba()) return false;
    }
    if (p.size() < static_cast<std::size_t>(n)) p.resize(n, 0);
    std::copy(P.begin(), P.end(), p.begin());
    return true;
}

bool InverzeFaktoru(Tmatrix& M, const Tvector& p, int32_t n)
{
    if (n <= 0) return true;
    if (!JeCtvercova(M, n) || p.size() < static_cast<std::size_t>(n)) return false;
    for (int32_t i = 0; i < n; ++i)
        if (p[i] == 0) return false;
    ThlidacAritmetiky h;
    Tvector soucet(n, 0);
    // Row i: M[i][i] = 1/p_i, M[i][j] = -(sum_{k=i..j-1} M[k][j] M[i][k]) / p_j with k
    // ascending, M[k][j] (k > i) still the factor and M[i][k] the new row; the sums
    // of all j are carried together so that the factor is read along its rows.
    for (int32_t i = 0; i < n; ++i) {
        real* ri = M[i].data();
        std::fill(soucet.begin() + i, soucet.end(), real(0));
        for (int32_t k = i; k < n; ++k) {
            const real novy = (k == i) ? 1 / p[i] : -soucet[k] / p[k];
            if (!JeKonecne(novy)) return false;
            // The term k = i reads row i of the factor before it is overwritten.
            const real* rk = M[k].data();
            for (int32_t j = k + 1; j < n; ++j) soucet[j] += rk[j] * novy;
            ri[k] = novy;
        }
        if (h.Chyba()) return false;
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
        for (int32_t c = 0; c < s; ++c) {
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

bool RozkladSVD(Tmatrix& a, Tvector& w, Tmatrix& v)
{
    const int32_t m = static_cast<int32_t>(a.size());
    if (m == 0) return false;
    const int32_t n = static_cast<int32_t>(a[0].size());
    if (n == 0) return false;
    for (const Tvector& r : a)
        if (static_cast<int32_t>(r.size()) != n) return false;
    ThlidacAritmetiky hlidac;
    NulovaMatice(v, n, n);
    Tvector W(n, 0);
    Tvector rv1(n, 0);
    real g = 0, scale = 0, anorm = 0;
    real c, f, h, s, x, y, z;
    int32_t l = 0, nm = 0;

    // Householder reduction to bidiagonal form.
    for (int32_t i = 0; i < n; ++i) {
        l = i + 1;
        rv1[i] = scale * g;
        g = s = scale = 0;
        if (i < m) {
            for (int32_t k = i; k < m; ++k) scale += std::fabs(a[k][i]);
            if (scale != 0) {
                for (int32_t k = i; k < m; ++k) {
                    a[k][i] /= scale;
                    s += a[k][i] * a[k][i];
                }
                f = a[i][i];
                g = -Znamenko(std::sqrt(s), f);
                h = f * g - s;
                a[i][i] = f - g;
                for (int32_t j = l; j < n; ++j) {
                    s = 0;
                    for (int32_t k = i; k < m; ++k) s += a[k][i] * a[k][j];
                    f = s / h;
                    for (int32_t k = i; k < m; ++k) a[k][j] += f * a[k][i];
                }
                for (int32_t k = i; k < m; ++k) a[k][i] *= scale;
            }
        }
        W[i] = scale * g;
        g = s = scale = 0;
        if (i < m && i != n - 1) {
            for (int32_t k = l; k < n; ++k) scale += std::fabs(a[i][k]);
            if (scale != 0) {
                for (int32_t k = l; k < n; ++k) {
                    a[i][k] /= scale;
                    s += a[i][k] * a[i][k];
                }
                f = a[i][l];
                g = -Znamenko(std::sqrt(s), f);
                h = f * g - s;
                a[i][l] = f - g;
                for (int32_t k = l; k < n; ++k) rv1[k] = a[i][k] / h;
                for (int32_t j = l; j < m; ++j) {
                    s = 0;
                    for (int32_t k = l; k < n; ++k) s += a[j][k] * a[i][k];
                    for (int32_t k = l; k < n; ++k) a[j][k] += s * rv1[k];
                }
                for (int32_t k = l; k < n; ++k) a[i][k] *= scale;
            }
        }
        anorm = std::max(anorm, std::fabs(W[i]) + std::fabs(rv1[i]));
    }
    if (hlidac.Chyba()) return false;

    // Accumulation of the right-hand transformations.
    for (int32_t i = n - 1; i >= 0; --i) {
        if (i < n - 1) {
            if (g != 0) {
                // Double division avoids a possible underflow.
                for (int32_t j = l; j < n; ++j) v[j][i] = (a[i][j] / a[i][l]) / g;
                for (int32_t j = l; j < n; ++j) {
                    s = 0;
                    for (int32_t k = l; k < n; ++k) s += a[i][k] * v[k][j];
                    for (int32_t k = l; k < n; ++k) v[k][j] += s * v[k][i];
                }
            }
            for (int32_t j = l; j < n; ++j) v[i][j] = v[j][i] = 0;
        }
        v[i][i] = 1;
        g = rv1[i];
        l = i;
    }

    // Accumulation of the left-hand transformations.
    for (int32_t i = std::min(m, n) - 1; i >= 0; --i) {
        l = i + 1;
        g = W[i];
        for (int32_t j = l; j < n; ++j) a[i][j] = 0;
        if (g != 0) {
            g = 1 / g;
            for (int32_t j = l; j < n; ++j) {
                s = 0;
                for (int32_t k = l; k < m; ++k) s += a[k][i] * a[k][j];
                f = (s / a[i][i]) * g;
                for (int32_t k = i; k < m; ++k) a[k][j] += f * a[k][i];
            }
            for (int32_t j = i; j < m; ++j) a[j][i] *= g;
        } else {
            for (int32_t j = i; j < m; ++j) a[j][i] = 0;
        }
        a[i][i] += 1;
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
                    for (int32_t j = 0; j < m; ++j) {
                        y = a[j][nm];
                        z = a[j][i];
                        a[j][nm] = y * c + z * s;
                        a[j][i] = z * c - y * s;
                    }
                }
            }
            z = W[k];
            if (l == k) {   // converged; a negative value is made positive
                if (z < 0) {
                    W[k] = -z;
                    for (int32_t j = 0; j < n; ++j) v[j][k] = -v[j][k];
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
                for (int32_t jj = 0; jj < n; ++jj) {
                    x = v[jj][j];
                    z = v[jj][i];
                    v[jj][j] = x * c + z * s;
                    v[jj][i] = z * c - x * s;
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
                for (int32_t jj = 0; jj < m; ++jj) {
                    y = a[jj][j];
                    z = a[jj][i];
                    a[jj][j] = y * c + z * s;
                    a[jj][i] = z * c - y * s;
                }
            }
            rv1[l] = 0;
            rv1[k] = f;
            W[k] = x;
            if (hlidac.Chyba()) return false;
        }
    }
    if (hlidac.Chyba()) return false;
    for (real x2 : W)
        if (!JeKonecne(x2)) return false;
    for (const Tvector& r : a)
        for (real x2 : r)
            if (!JeKonecne(x2)) return false;
    for (const Tvector& r : v)
        for (real x2 : r)
            if (!JeKonecne(x2)) return false;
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
        for (int32_t c = 0; c < n; ++c) {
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
