#include "engine/RidkyRozklad.h"

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>

namespace {

using Tmatice = Eigen::SparseMatrix<real, Eigen::ColMajor, int>;
using Tldlt = Eigen::SimplicialLDLT<Tmatice, Eigen::Upper, Eigen::NaturalOrdering<int>>;
using Tvektor = Eigen::Matrix<real, Eigen::Dynamic, 1>;

// A pivot of an unknown smaller than this share of its diagonal element means that the
// unknown is (numerically) determined by the unknowns eliminated before it.
constexpr real kMizejiciPivot = 1e-15L;
// The shift of the scaled unknowns' block when the vanishing pivots of a free network are
// looked for: far below every genuine pivot, far above rounding noise.
constexpr real kPosunHledani = 1e-13L;

// Upper triangle of P N P^T (column k holds rows <= k), values optionally scaled by
// s_i s_j, restricted to the first `rad` original indices.
Tmatice Permutovat(const TridkaSymetricka& N, const std::vector<int32_t>& pozice, int32_t rad,
                   const std::vector<real>* meritko)
{
    std::vector<Eigen::Triplet<real, int>> t;
    t.reserve(N.radek.size());
    for (int32_t j = 0; j < rad; ++j)
        for (int64_t p = N.zacatek[j]; p < N.zacatek[j + 1]; ++p) {
            const int32_t i = N.radek[p];
            if (i >= rad) continue;
            const int a = pozice[i], b = pozice[j];
            real v = N.hodnota[p];
            if (meritko) v *= (*meritko)[i] * (*meritko)[j];
            t.emplace_back(std::min(a, b), std::max(a, b), v);
        }
    Tmatice M(rad, rad);
    M.setFromTriplets(t.begin(), t.end());
    M.makeCompressed();
    return M;
}

bool Konecny(real x) { return std::isfinite(x); }

}  // namespace

struct TridkyRozklad::Tvnitrek {
    int32_t u = -1, c = -1;
    std::vector<int64_t> vzor;        // the pattern the ordering was made for (column starts)
    std::vector<int32_t> vzorRadky;
    std::vector<int32_t> poradi;      // original index at each position
    std::vector<int32_t> pozice;      // position of each original index
    bool analyzovano = false;
    Tldlt ldlt;
    // the inverse on the pattern of L (same layout) and its diagonal, by position
    std::vector<real> z;
    std::vector<real> zd;
};

TridkyRozklad::TridkyRozklad() : d_(std::make_unique<Tvnitrek>()) {}
TridkyRozklad::~TridkyRozklad() = default;

int64_t TridkyRozklad::NenulovychFaktoru() const
{
    if (!rozlozeno_) return 0;
    return d_->ldlt.matrixL().nestedExpression().nonZeros() + n_;
}

bool TridkyRozklad::Rozlozit(const TridkaSymetricka& N, int32_t u, int32_t c)
{
    rozlozeno_ = inverze_ = false;
    try {
        Tvnitrek& d = *d_;
        const int32_t n = N.n;
        if (u < 1 || c < 0 || u + c != n || static_cast<int32_t>(N.zacatek.size()) != n + 1) return false;
        n_ = n;
        d.z.clear();
        d.zd.clear();
        const bool stejnyVzor = d.analyzovano && d.u == u && d.c == c && d.vzor == N.zacatek && d.vzorRadky == N.radek;
        if (!stejnyVzor) {
            d.analyzovano = false;
            d.u = u;
            d.c = c;
            d.vzor = N.zacatek;
            d.vzorRadky = N.radek;
            // approximate minimum degree of the unknowns' block
            Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> amd;
            {
                std::vector<int32_t> identita(u);
                std::iota(identita.begin(), identita.end(), 0);
                Tmatice vzor = Permutovat(N, identita, u, nullptr);
                Tmatice plny = vzor.selfadjointView<Eigen::Upper>();
                Eigen::AMDOrdering<int> ordering;
                ordering(plny, amd);
            }
            d.poradi.assign(n, 0);
            for (int32_t k = 0; k < u; ++k) d.poradi[k] = amd.indices()(k);
            for (int32_t k = u; k < n; ++k) d.poradi[k] = k;
            if (c > 0) {
                // The unknowns' block is singular by the datum defect. Its factorisation in
                // this order, scaled to a unit diagonal and shifted a little, shows which
                // unknowns depend on those before them: their pivots almost vanish. They go
                // after the conditions; the rest of the unknowns is then regular.
                std::vector<real> meritko(u);
                std::vector<int32_t> pozice(u);
                for (int32_t k = 0; k < u; ++k) pozice[d.poradi[k]] = k;
                for (int32_t j = 0; j < u; ++j) {
                    const real a = N.hodnota[N.zacatek[j]];
                    if (N.radek[N.zacatek[j]] != j || !(a > 0)) return false;
                    meritko[j] = 1 / std::sqrt(a);
                }
                Tmatice S = Permutovat(N, pozice, u, &meritko);
                Tldlt hledani;
                hledani.setShift(kPosunHledani);
                hledani.compute(S);
                if (hledani.info() != Eigen::Success) return false;
                const Tvektor& piv = hledani.vectorD();
                std::vector<int32_t> k(u);
                std::iota(k.begin(), k.end(), 0);
                const int32_t vybrat = std::min(c, u);
                std::partial_sort(k.begin(), k.begin() + vybrat, k.end(),
                                  [&](int32_t a, int32_t b) { return piv(a) < piv(b); });
                std::vector<char> naKonec(u, 0);
                for (int32_t i = 0; i < vybrat; ++i) naKonec[k[i]] = 1;
                std::vector<int32_t> nove;
                nove.reserve(n);
                for (int32_t p = 0; p < u; ++p)
                    if (!naKonec[p]) nove.push_back(d.poradi[p]);
                for (int32_t r = u; r < n; ++r) nove.push_back(r);
                for (int32_t p = 0; p < u; ++p)
                    if (naKonec[p]) nove.push_back(d.poradi[p]);
                d.poradi.swap(nove);
            }
            d.pozice.assign(n, 0);
            for (int32_t k = 0; k < n; ++k) d.pozice[d.poradi[k]] = k;
        }
        Tmatice A = Permutovat(N, d.pozice, n, nullptr);
        if (!d.analyzovano) {
            d.ldlt.analyzePattern(A);
            d.analyzovano = true;
        }
        d.ldlt.factorize(A);
        if (d.ldlt.info() != Eigen::Success) return false;
        const Tvektor& D = d.ldlt.vectorD();
        // the diagonal of N at each position, for the test of vanishing pivots
        for (int32_t k = 0; k < n; ++k) {
            const int32_t o = d.poradi[k];
            if (!Konecny(D(k)) || D(k) == 0) return false;
            if (o < u) {
                const real a = N.hodnota[N.zacatek[o]];
                // an unknown placed before the conditions must keep a clear positive pivot
                if (c == 0 || k < u - std::min(c, u))
                    if (!(D(k) > kMizejiciPivot * a)) return false;
            }
        }
        const Tmatice& L = d.ldlt.matrixL().nestedExpression();
        for (int64_t p = 0; p < L.nonZeros(); ++p)
            if (!Konecny(L.valuePtr()[p])) return false;
        rozlozeno_ = true;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TridkyRozklad::Resit(const Tvector& b, Tvector& x) const
{
    if (!rozlozeno_ || static_cast<int32_t>(b.size()) < n_) return false;
    try {
        const Tvnitrek& d = *d_;
        Tvektor pb(n_);
        for (int32_t k = 0; k < n_; ++k) pb(k) = b[d.poradi[k]];
        Tvektor y = d.ldlt.solve(pb);
        if (static_cast<int32_t>(x.size()) < n_) x.resize(n_);
        for (int32_t k = 0; k < n_; ++k) {
            if (!Konecny(y(k))) return false;
            x[d.poradi[k]] = y(k);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TridkyRozklad::Sloupec(int32_t j, Tvector& x) const
{
    if (j < 0 || j >= n_) return false;
    Tvector e(n_, 0);
    e[j] = 1;
    return Resit(e, x);
}

bool TridkyRozklad::VybranaInverze()
{
    if (!rozlozeno_) return false;
    if (inverze_) return true;
    try {
        Tvnitrek& d = *d_;
        const Tmatice& L = d.ldlt.matrixL().nestedExpression();
        const Tvektor& D = d.ldlt.vectorD();
        const int* Lp = L.outerIndexPtr();
        const int* Li = L.innerIndexPtr();
        const real* Lx = L.valuePtr();
        auto konec = [&](int j) { return L.innerNonZeroPtr() ? Lp[j] + L.innerNonZeroPtr()[j] : Lp[j + 1]; };
        d.z.assign(L.nonZeros(), 0);
        d.zd.assign(n_, 0);
        std::vector<int32_t> mapa(n_, -1);
        std::vector<real> t;
        // Z = D^-1 L^-1 + (I - L^T) Z, column by column from the last: every Z entry a
        // column needs lies in later columns on the pattern of the factor.
        for (int32_t j = n_ - 1; j >= 0; --j) {
            const int zac = Lp[j], kon = konec(j);
            const int m = kon - zac;
            t.assign(m, 0);
            for (int a = 0; a < m; ++a) mapa[Li[zac + a]] = a;
            for (int b = 0; b < m; ++b) {
                const int k = Li[zac + b];
                const real lkj = Lx[zac + b];
                t[b] += d.zd[k] * lkj;
                for (int p = Lp[k], pk = konec(k); p < pk; ++p) {
                    const int a = mapa[Li[p]];
                    if (a < 0) continue;
                    // Z(r, k) with r = Li[p] > k, both in the column's pattern
                    t[a] += d.z[p] * lkj;
                    t[b] += d.z[p] * Lx[zac + a];
                }
            }
            real diag = 1 / D(j);
            for (int a = 0; a < m; ++a) {
                const real zij = -t[a];
                d.z[zac + a] = zij;
                diag -= Lx[zac + a] * zij;
                mapa[Li[zac + a]] = -1;
            }
            if (!Konecny(diag)) return false;
            d.zd[j] = diag;
        }
        inverze_ = true;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TridkyRozklad::Prvek(int32_t i, int32_t j, real& hodnota) const
{
    if (!inverze_ || i < 0 || j < 0 || i >= n_ || j >= n_) return false;
    const Tvnitrek& d = *d_;
    int a = d.pozice[i], b = d.pozice[j];
    if (a == b) {
        hodnota = d.zd[a];
        return true;
    }
    if (a < b) std::swap(a, b);
    const Tmatice& L = d.ldlt.matrixL().nestedExpression();
    const int* Lp = L.outerIndexPtr();
    const int* Li = L.innerIndexPtr();
    const int kon = L.innerNonZeroPtr() ? Lp[b] + L.innerNonZeroPtr()[b] : Lp[b + 1];
    const int* p = std::lower_bound(Li + Lp[b], Li + kon, a);
    if (p == Li + kon || *p != a) return false;
    hodnota = d.z[p - Li];
    return true;
}
