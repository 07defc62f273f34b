#include "engine/RidkyRozklad.h"
#include "engine/Vlakna.h"

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>
#include <stdexcept>

namespace {

using Tmatice = Eigen::SparseMatrix<real, Eigen::ColMajor, int>;

// A pivot of an unknown smaller than this share of its diagonal element means that the
// unknown is (numerically) determined by the unknowns eliminated before it.
constexpr real kMizejiciPivot = 1e-15L;
// The shift of the scaled unknowns' block when the vanishing pivots of a free network are
// looked for: far below every genuine pivot, far above rounding noise.
constexpr real kPosunHledani = 1e-13L;

bool Konecny(real x) { return std::isfinite(x); }

// Sum of a[t] b[t], t < n.
inline real Skalarni(const real* a, const real* b, int n)
{
    real s0 = 0, s1 = 0;
    int t = 0;
    for (; t + 1 < n; t += 2) {
        s0 += a[t] * b[t];
        s1 += a[t + 1] * b[t + 1];
    }
    if (t < n) s0 += a[t] * b[t];
    return s0 + s1;
}

// Sum of a[t] b[t], t < n, strictly in order (the rounding of every product is the same as
// in Skalarni4, whichever way the rows are grouped).
inline real SkalarniPostupne(const real* a, const real* b, int n)
{
    real s = 0;
    for (int t = 0; t < n; ++t) s += a[t] * b[t];
    return s;
}

// Work (multiply-adds) of a supernode from which a second thread pays off.
constexpr double kPraceVlakna = 2e5;

// The dot products of four rows a, a + krok, a + 2 krok, a + 3 krok with b (n terms each):
// every b[t] is loaded once for four products.
inline void Skalarni4(const real* a, int64_t krok, const real* b, int n, real* s)
{
    const real* a1 = a + krok;
    const real* a2 = a1 + krok;
    const real* a3 = a2 + krok;
    real s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (int t = 0; t < n; ++t) {
        const real bt = b[t];
        s0 += a[t] * bt;
        s1 += a1[t] * bt;
        s2 += a2[t] * bt;
        s3 += a3[t] * bt;
    }
    s[0] = s0;
    s[1] = s1;
    s[2] = s2;
    s[3] = s3;
}

// Lower triangle (rows >= column) of a symmetric matrix of order n by columns; values are
// optional (the pattern alone serves the symbolic analysis).
struct Tvzor {
    int32_t n = 0;
    std::vector<int64_t> p;
    std::vector<int32_t> i;
};

// Supernodal LDL^T of a symmetric matrix whose every leading block is regular (no
// pivoting). Columns of equal structure below the diagonal, each the parent of the one
// before in the elimination tree, form a supernode; its part of L is one dense block,
// rows by rows (a row of the block is contiguous), so that the work is done by dot
// products of contiguous rows.
class Tsupernody {
public:
    // Symbolic analysis of the pattern (diagonal included in every column).
    void Analyzovat(const Tvzor& A);
    // Numeric factorisation of the matrix with that pattern: x[k] is the value of the k-th
    // entry of the pattern; posun is added to the diagonal. False on a zero or non-finite
    // pivot.
    bool Rozlozit(const std::vector<real>& x, real posun);
    // Solves L D L^T y = y in place.
    void Resit(real* y) const;
    // The inverse on the pattern of L (Takahashi's recurrences, supernode by supernode).
    bool Inverze();
    // Entry (a, b), a >= b, of the inverse when it lies on the pattern.
    bool Prvek(int32_t a, int32_t b, real& z) const;

    const std::vector<real>& D() const { return d_; }
    void NastavitVlakna(int vlakna) { vlakna_ = vlakna; }
    int Vlakna() const { return vlakna_; }
    int64_t Nenulovych() const { return nnz_; }
    // Multiply-adds of one numeric factorisation.
    double Prace() const { return prace_; }

private:
    int32_t n_ = 0;
    int vlakna_ = 1;
    int32_t pocet_ = 0;                  // supernodes
    std::vector<int32_t> prvni_;         // first column of each supernode (and n at the end)
    std::vector<int32_t> uzel_;          // supernode of each column
    std::vector<int64_t> radkyOd_;       // start of each supernode's row list
    std::vector<int32_t> radky_;         // rows of each supernode, ascending, its own columns first
    std::vector<int64_t> blokOd_;        // start of each supernode's dense block
    std::vector<int64_t> cil_;           // place of each entry of the pattern in the blocks
    std::vector<real> l_, d_, z_;
    int64_t nnz_ = 0;
    double prace_ = 0;
    // The solves of a large factor run on two disjoint groups of subtrees of the supernodal
    // tree (1 and 2) and then on the rest above them (0): skupina_ of every supernode, the
    // supernodes of each group ascending, and for a supernode of group 1 or 2 the first of
    // its rows below that lies in group 0 (its updates there are gathered apart and added in
    // a fixed order, so that the result does not depend on the threads).
    bool deleno_ = false;
    std::vector<int8_t> skupina_;
    std::vector<int32_t> clenove_[3];
    std::vector<int32_t> hranice_;
    mutable std::vector<int32_t> pozice_;
    std::vector<int32_t> pozice2_;   // the second worker's, all -1 between uses

    int32_t Sirka(int32_t s) const { return prvni_[s + 1] - prvni_[s]; }
    void RozdelitStrom();
    // Runs uzel(s, scratch, places, false) on the supernodes of groups 1 and 2 at once, each
    // group in ascending order (descending when pozpatku) with scratch and places of its
    // own; false when a supernode failed.
    template <class Tprac, class Fuzel>
    bool DveSkupiny(Fuzel& uzel, Tprac& p1, Tprac& p2, bool pozpatku)
    {
        if (pozice2_.size() != static_cast<size_t>(n_)) pozice2_.assign(n_, -1);
        bool ok[3] = {true, true, true};
        auto skupina = [&](int g, Tprac& prac, std::vector<int32_t>& pozice) {
            const std::vector<int32_t>& c = clenove_[g];
            for (size_t k = 0; k < c.size() && ok[g]; ++k) ok[g] = uzel(c[pozpatku ? c.size() - 1 - k : k], prac, pozice, false);
        };
        return SpustitDve(vlakna_ > 1, [&] { skupina(1, p1, pozice_); }, [&] { skupina(2, p2, pozice2_); }) && ok[1] &&
               ok[2];
    }
    // The forward step of supernode s: its columns of L y = b, and its updates of the rows
    // below, those from place `hranice` on into `mimo`; the backward step of its columns.
    void Dopredu(int32_t s, real* y, real* mimo, int32_t hranice) const;
    void Zpet(int32_t s, real* y, std::vector<real>& yb) const;
    int32_t Vyska(int32_t s) const { return static_cast<int32_t>(radkyOd_[s + 1] - radkyOd_[s]); }
};

void Tsupernody::Analyzovat(const Tvzor& A)
{
    const int32_t n = A.n;
    n_ = n;
    // rows of the upper triangle: for each column k the rows j < k
    std::vector<int64_t> hp(n + 1, 0);
    for (int32_t j = 0; j < n; ++j)
        for (int64_t q = A.p[j]; q < A.p[j + 1]; ++q)
            if (A.i[q] > j) ++hp[A.i[q] + 1];
    for (int32_t k = 0; k < n; ++k) hp[k + 1] += hp[k];
    std::vector<int32_t> hi(hp[n]);
    {
        std::vector<int64_t> w(hp.begin(), hp.end() - 1);
        for (int32_t j = 0; j < n; ++j)
            for (int64_t q = A.p[j]; q < A.p[j + 1]; ++q)
                if (A.i[q] > j) hi[w[A.i[q]]++] = j;
    }
    // elimination tree
    std::vector<int32_t> rodic(n, -1), predek(n, -1);
    for (int32_t k = 0; k < n; ++k)
        for (int64_t q = hp[k]; q < hp[k + 1]; ++q) {
            int32_t r = hi[q];
            while (r != -1 && r < k) {
                const int32_t dalsi = predek[r];
                predek[r] = k;
                if (dalsi == -1) rodic[r] = k;
                r = dalsi;
            }
        }
    // column counts by the row subtrees
    std::vector<int32_t> pocet(n, 1), znacka(n, -1);
    auto radekL = [&](int32_t k, auto&& f) {
        znacka[k] = k;
        for (int64_t q = hp[k]; q < hp[k + 1]; ++q)
            for (int32_t j = hi[q]; j != -1 && znacka[j] != k; j = rodic[j]) {
                znacka[j] = k;
                f(j);
            }
    };
    for (int32_t k = 0; k < n; ++k) radekL(k, [&](int32_t j) { ++pocet[j]; });
    // Supernodes: a column joins the supernode of the column before it when it is that
    // column's parent in the tree. Columns of equal structure always join; others join
    // while the zeros the common structure adds to the block stay few (a point's Z and
    // its X, Y differ by the directions only, a supernode of one or two columns is mostly
    // overhead).
    prvni_.clear();
    uzel_.assign(n, 0);
    int64_t ulozeno = 0, skutecne = 0;    // entries of the current supernode: stored, structural
    for (int32_t j = 0; j < n; ++j) {
        bool pripojit = false;
        if (j > 0 && rodic[j - 1] == j) {
            const int32_t f = prvni_.back();
            const int64_t sirka = j - f + 1;
            // with j as the last column, every column c of the supernode holds
            // (j - c) + pocet[j] rows
            const int64_t noveUlozeno = sirka * (sirka - 1) / 2 + sirka * pocet[j];
            const int64_t noveSkutecne = skutecne + pocet[j];
            const int64_t nuly = noveUlozeno - noveSkutecne;
            pripojit = nuly == 0 || (sirka <= 4 && nuly * 2 <= noveUlozeno) ||
                       (sirka <= 16 && nuly * 5 <= noveUlozeno) || nuly * 20 <= noveUlozeno;
            if (pripojit) {
                ulozeno = noveUlozeno;
                skutecne = noveSkutecne;
            }
        }
        if (!pripojit) {
            prvni_.push_back(j);
            ulozeno = skutecne = pocet[j];
        }
        uzel_[j] = static_cast<int32_t>(prvni_.size()) - 1;
    }
    (void)ulozeno;
    pocet_ = static_cast<int32_t>(prvni_.size());
    prvni_.push_back(n);
    radkyOd_.assign(pocet_ + 1, 0);
    blokOd_.assign(pocet_ + 1, 0);
    for (int32_t s = 0; s < pocet_; ++s) {
        // its own columns, then the rows below its last column
        const int32_t m = Sirka(s) + pocet[prvni_[s + 1] - 1] - 1;
        radkyOd_[s + 1] = radkyOd_[s] + m;
        blokOd_[s + 1] = blokOd_[s] + static_cast<int64_t>(m) * Sirka(s);
    }
    radky_.assign(radkyOd_[pocet_], 0);
    std::vector<int64_t> w(radkyOd_.begin(), radkyOd_.end() - 1);
    for (int32_t s = 0; s < pocet_; ++s)
        for (int32_t j = prvni_[s]; j < prvni_[s + 1]; ++j) radky_[w[s]++] = j;
    std::fill(znacka.begin(), znacka.end(), -1);
    // rows below each supernode's last column, ascending as k grows
    for (int32_t k = 0; k < n; ++k)
        radekL(k, [&](int32_t j) {
            if (prvni_[uzel_[j] + 1] - 1 == j) radky_[w[uzel_[j]]++] = k;
        });
    nnz_ = 0;
    prace_ = 0;
    for (int32_t j = 0; j < n; ++j) {
        nnz_ += pocet[j];
        prace_ += 0.5 * static_cast<double>(pocet[j]) * pocet[j];
    }
    // the place of every entry of the pattern in the blocks
    pozice_.assign(n, -1);
    cil_.assign(A.p[n], 0);
    for (int32_t s = 0; s < pocet_; ++s) {
        const int32_t m = Vyska(s), sirka = Sirka(s);
        for (int32_t r = 0; r < m; ++r) pozice_[radky_[radkyOd_[s] + r]] = r;
        for (int32_t j = prvni_[s]; j < prvni_[s + 1]; ++j)
            for (int64_t q = A.p[j]; q < A.p[j + 1]; ++q)
                cil_[q] = blokOd_[s] + static_cast<int64_t>(pozice_[A.i[q]]) * sirka + (j - prvni_[s]);
        for (int32_t r = 0; r < m; ++r) pozice_[radky_[radkyOd_[s] + r]] = -1;
    }
    l_.clear();
    d_.clear();
    z_.clear();
    RozdelitStrom();
}

void Tsupernody::RozdelitStrom()
{
    deleno_ = false;
    skupina_.assign(pocet_, -1);
    for (auto& c : clenove_) c.clear();
    hranice_.assign(pocet_, 0);
    // below this size a solve takes too little for two threads
    constexpr int64_t kDeleniOd = 100000;
    if (nnz_ < kDeleniOd) return;
    std::vector<int32_t> rodic(pocet_, -1);
    std::vector<double> W(pocet_, 0);
    std::vector<std::vector<int32_t>> deti(pocet_);
    std::vector<int32_t> kandidati;
    double celkem = 0;
    for (int32_t s = 0; s < pocet_; ++s) {
        W[s] += static_cast<double>(Vyska(s)) * Sirka(s);
        if (Vyska(s) > Sirka(s)) {
            rodic[s] = uzel_[radky_[radkyOd_[s] + Sirka(s)]];
            if (rodic[s] <= s) return;
            W[rodic[s]] += W[s];
            deti[rodic[s]].push_back(s);
        } else {
            kandidati.push_back(s);
            celkem += W[s];
        }
    }
    // Subtrees taken from the top until the largest ones can be dealt into two groups of
    // nearly equal work; what was taken off is the rest above them, done after the groups.
    double nahore = 0;
    std::vector<int8_t> prirazeni;
    for (;;) {
        std::sort(kandidati.begin(), kandidati.end(), [&](int32_t a, int32_t b) { return W[a] > W[b] || (W[a] == W[b] && a < b); });
        double p1 = 0, p2 = 0;
        prirazeni.assign(kandidati.size(), 1);
        for (size_t k = 0; k < kandidati.size(); ++k) {
            if (p1 <= p2) {
                p1 += W[kandidati[k]];
            } else {
                p2 += W[kandidati[k]];
                prirazeni[k] = 2;
            }
        }
        if (p2 > 0 && std::max(p1, p2) <= 0.55 * (p1 + p2)) break;
        const int32_t c = kandidati.front();
        if (deti[c].empty()) return;
        kandidati.erase(kandidati.begin());
        kandidati.insert(kandidati.end(), deti[c].begin(), deti[c].end());
        skupina_[c] = 0;
        nahore += static_cast<double>(Vyska(c)) * Sirka(c);
        if (nahore > 0.3 * celkem) return;
    }
    for (size_t k = 0; k < kandidati.size(); ++k) skupina_[kandidati[k]] = prirazeni[k];
    for (int32_t s = pocet_ - 1; s >= 0; --s) {
        if (skupina_[s] < 0) {
            if (rodic[s] < 0) return;
            skupina_[s] = skupina_[rodic[s]];
        }
        clenove_[skupina_[s]].push_back(s);
    }
    for (auto& c : clenove_) std::reverse(c.begin(), c.end());
    for (int32_t s = 0; s < pocet_; ++s) {
        const int32_t m = Vyska(s);
        int32_t i = Sirka(s);
        if (skupina_[s] != 0)
            while (i < m && skupina_[uzel_[radky_[radkyOd_[s] + i]]] != 0) ++i;
        hranice_[s] = skupina_[s] == 0 ? m : i;
    }
    deleno_ = true;
}

bool Tsupernody::Rozlozit(const std::vector<real>& x, real posun)
{
    const int32_t n = n_;
    z_.clear();
    l_.assign(blokOd_[pocet_], 0);
    d_.assign(n, 0);
    for (size_t q = 0; q < cil_.size(); ++q) l_[cil_[q]] += x[q];
    if (posun != 0)
        for (int32_t s = 0; s < pocet_; ++s)
            for (int32_t t = 0; t < Sirka(s); ++t) l_[blokOd_[s] + static_cast<int64_t>(t) * Sirka(s) + t] += posun;
    // descendants waiting to update a supernode: linked lists by their next target (those of
    // a group waiting for a supernode above the groups in lists of their group's own)
    std::vector<int32_t> hlava(pocet_, -1), dalsi(pocet_, -1), ukazatel(pocet_, 0);
    std::vector<int32_t> horni[3];
    horni[1].assign(pocet_, -1);
    horni[2].assign(pocet_, -1);
    struct Tuloha {
        int32_t d, p1, p2;
    };
    struct Tpracovni {
        std::vector<Tuloha> ulohy;
        std::vector<real> w1, w2, W;
    };
    auto zaradit = [&](int32_t d, int32_t p) {
        ukazatel[d] = p;
        const int32_t t = uzel_[radky_[radkyOd_[d] + p]];
        int32_t* h = &hlava[t];
        if (deleno_ && skupina_[t] == 0 && skupina_[d] != 0) h = &horni[skupina_[d]][t];
        dalsi[d] = *h;
        *h = d;
    };
    // Supernode s from the updates of its descendants (done before it); a large one shared
    // by two threads when vnitrniDve.
    auto uzel = [&](int32_t s, Tpracovni& prac, std::vector<int32_t>& pozice, bool vnitrniDve) -> bool {
        std::vector<Tuloha>& ulohy = prac.ulohy;
        std::vector<real>&w1 = prac.w1, &w2 = prac.w2, &W = prac.W;
        const int32_t f = prvni_[s], sirka = Sirka(s), m = Vyska(s);
        const int32_t* R = radky_.data() + radkyOd_[s];
        real* Ls = l_.data() + blokOd_[s];
        for (int32_t r = 0; r < m; ++r) pozice[R[r]] = r;
        const int32_t posledni = f + sirka - 1;
        // the descendants that update this supernode, with the rows of theirs that are its columns
        ulohy.clear();
        double prace = 0;
        // the descendants of the two groups first (a supernode above them), then the others
        for (int32_t* seznam : {&horni[1][s], &horni[2][s], &hlava[s]}) {
            for (int32_t d = *seznam; d != -1; d = dalsi[d]) {
                const int32_t md = Vyska(d);
                const int32_t* Rd = radky_.data() + radkyOd_[d];
                const int32_t p1 = ukazatel[d];
                int32_t p2 = p1;
                while (p2 < md && Rd[p2] <= posledni) ++p2;
                ulohy.push_back({d, p1, p2});
                prace += static_cast<double>(p2 - p1) * (md - p1) * Sirka(d);
            }
            *seznam = -1;
        }
        // The updates of the rows od .. do-1 of the block (every row gets them in the same
        // order whoever computes it, so the result does not depend on the split).
        auto aktualizovat = [&](int32_t od, int32_t po, std::vector<real>& w) {
            for (const Tuloha& u : ulohy) {
                const int32_t sd = Sirka(u.d), md = Vyska(u.d), fd = prvni_[u.d];
                const int32_t* Rd = radky_.data() + radkyOd_[u.d];
                const real* Ld = l_.data() + blokOd_[u.d];
                // rows of d whose places in the block fall in od .. po-1 (places ascend with i)
                int32_t i0 = u.p1;
                while (i0 < md && pozice[Rd[i0]] < od) ++i0;
                int32_t i1 = i0;
                while (i1 < md && pozice[Rd[i1]] < po) ++i1;
                if (i0 == i1) continue;
                // W = rows p1..p2-1 of L_d times D_d
                w.resize(static_cast<size_t>(u.p2 - u.p1) * sd);
                for (int32_t c = u.p1; c < u.p2; ++c)
                    for (int32_t t = 0; t < sd; ++t)
                        w[static_cast<size_t>(c - u.p1) * sd + t] = Ld[static_cast<int64_t>(c) * sd + t] * d_[fd + t];
                for (int32_t c = u.p1; c < u.p2; ++c) {
                    const real* wc = w.data() + static_cast<size_t>(c - u.p1) * sd;
                    const int32_t sloupec = Rd[c] - f;
                    int32_t i = std::max(c, i0);
                    real s4[4];
                    for (; i + 3 < i1; i += 4) {
                        Skalarni4(Ld + static_cast<int64_t>(i) * sd, sd, wc, sd, s4);
                        for (int k = 0; k < 4; ++k) Ls[static_cast<int64_t>(pozice[Rd[i + k]]) * sirka + sloupec] -= s4[k];
                    }
                    for (; i < i1; ++i)
                        Ls[static_cast<int64_t>(pozice[Rd[i]]) * sirka + sloupec] -=
                            SkalarniPostupne(Ld + static_cast<int64_t>(i) * sd, wc, sd);
                }
            }
        };
        // The rows od .. po-1 below the supernode's own columns, once those are factorised:
        // L_ij = (A_ij - sum_t<j L_it D_t L_jt) / D_j, W holding D_t L_jt.
        auto spodniRadky = [&](int32_t od, int32_t po) {
            int32_t i = od;
            real s4[4];
            for (; i + 3 < po; i += 4) {
                real* Li = Ls + static_cast<int64_t>(i) * sirka;
                for (int32_t j = 0; j < sirka; ++j) {
                    Skalarni4(Li, sirka, W.data() + static_cast<size_t>(j) * sirka, j, s4);
                    for (int k = 0; k < 4; ++k) Li[k * sirka + j] = (Li[k * sirka + j] - s4[k]) / d_[f + j];
                }
            }
            for (; i < po; ++i) {
                real* Li = Ls + static_cast<int64_t>(i) * sirka;
                for (int32_t j = 0; j < sirka; ++j)
                    Li[j] = (Li[j] - SkalarniPostupne(Li, W.data() + static_cast<size_t>(j) * sirka, j)) / d_[f + j];
            }
        };
        // A large supernode is shared by two threads, by rows: the updates at about half
        // their work, the rows below its own columns in halves.
        const bool dve = vnitrniDve && prace > kPraceVlakna && m >= 16;
        int32_t deleni = m;
        if (dve) {
            // row r of the block takes updates into min(r + 1, sirka) columns
            double celkem = 0, dosud = 0;
            for (int32_t r = 0; r < m; ++r) celkem += std::min(r + 1, sirka);
            for (int32_t r = 0; r < m; ++r) {
                dosud += std::min(r + 1, sirka);
                if (dosud >= celkem / 2) {
                    deleni = r + 1;
                    break;
                }
            }
            deleni = std::min(deleni, m - 1);
        }
        if (!SpustitDve(dve, [&] { aktualizovat(0, deleni, w1); }, [&] { aktualizovat(deleni, m, w2); })) return false;
        // the supernode's own columns
        W.assign(static_cast<size_t>(sirka) * sirka, 0);
        for (int32_t j = 0; j < sirka; ++j) {
            real* Lj = Ls + static_cast<int64_t>(j) * sirka;
            real* Wj = W.data() + static_cast<size_t>(j) * sirka;
            for (int32_t t = 0; t < j; ++t) Wj[t] = Lj[t] * d_[f + t];
            const real piv = Lj[j] - SkalarniPostupne(Lj, Wj, j);
            if (!Konecny(piv) || piv == 0) return false;
            d_[f + j] = piv;
            for (int32_t i = j + 1; i < sirka; ++i) {
                real* Li = Ls + static_cast<int64_t>(i) * sirka;
                Li[j] = (Li[j] - SkalarniPostupne(Li, Wj, j)) / piv;
            }
            Lj[j] = 1;
        }
        const bool dveSpodni = vnitrniDve && m - sirka >= 8 &&
                               static_cast<double>(m - sirka) * sirka * sirka > kPraceVlakna;
        const int32_t stred = dveSpodni ? sirka + (m - sirka) / 2 : m;
        if (!SpustitDve(dveSpodni, [&] { spodniRadky(sirka, stred); }, [&] { spodniRadky(stred, m); }))
            return false;
        for (int32_t r = 0; r < m; ++r) pozice[R[r]] = -1;
        for (const Tuloha& u : ulohy)
            if (u.p2 < Vyska(u.d)) zaradit(u.d, u.p2);
        if (m > sirka) zaradit(s, sirka);
            return true;
    };
    Tpracovni p1, p2;
    if (!deleno_) {
        for (int32_t s = 0; s < pocet_; ++s)
            if (!uzel(s, p1, pozice_, vlakna_ > 1)) return false;
    } else {
        // the two groups at once, each with its own scratch, then the rest above them
        if (!DveSkupiny(uzel, p1, p2, false)) return false;
        for (int32_t s : clenove_[0])
            if (!uzel(s, p1, pozice_, vlakna_ > 1)) return false;
    }
    for (real v : l_)
        if (!Konecny(v)) return false;
    return true;
}

void Tsupernody::Dopredu(int32_t s, real* y, real* mimo, int32_t hranice) const
{
    const int32_t f = prvni_[s], sirka = Sirka(s), m = Vyska(s);
    const int32_t* R = radky_.data() + radkyOd_[s];
    const real* Ls = l_.data() + blokOd_[s];
    real* ys = y + f;
    for (int32_t j = 1; j < sirka; ++j) ys[j] -= Skalarni(Ls + static_cast<int64_t>(j) * sirka, ys, j);
    real s4[4];
    auto radky = [&](int32_t od, int32_t po, real* cil) {
        int32_t i = od;
        for (; i + 3 < po; i += 4) {
            Skalarni4(Ls + static_cast<int64_t>(i) * sirka, sirka, ys, sirka, s4);
            for (int k = 0; k < 4; ++k) cil[R[i + k]] -= s4[k];
        }
        for (; i < po; ++i) cil[R[i]] -= Skalarni(Ls + static_cast<int64_t>(i) * sirka, ys, sirka);
    };
    radky(sirka, hranice, y);
    radky(hranice, m, mimo);
}

void Tsupernody::Zpet(int32_t s, real* y, std::vector<real>& yb) const
{
    const int32_t f = prvni_[s], sirka = Sirka(s), m = Vyska(s);
    const int32_t* R = radky_.data() + radkyOd_[s];
    const real* Ls = l_.data() + blokOd_[s];
    real* ys = y + f;
    const int32_t mb = m - sirka;
    yb.resize(static_cast<size_t>(mb));
    for (int32_t b = 0; b < mb; ++b) yb[b] = y[R[sirka + b]];
    const real* Lb = Ls + static_cast<int64_t>(sirka) * sirka;
    // y_J -= L_BJ^T y_B, four columns at a time along the rows of the block
    int32_t j = 0;
    for (; j + 3 < sirka; j += 4) {
        real s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (int32_t b = 0; b < mb; ++b) {
            const real* Li = Lb + static_cast<int64_t>(b) * sirka + j;
            const real yi = yb[b];
            s0 += Li[0] * yi;
            s1 += Li[1] * yi;
            s2 += Li[2] * yi;
            s3 += Li[3] * yi;
        }
        ys[j] -= s0;
        ys[j + 1] -= s1;
        ys[j + 2] -= s2;
        ys[j + 3] -= s3;
    }
    for (; j < sirka; ++j) {
        real s0 = 0;
        for (int32_t b = 0; b < mb; ++b) s0 += Lb[static_cast<int64_t>(b) * sirka + j] * yb[b];
        ys[j] -= s0;
    }
    // the unit triangle of the supernode's own columns, from its last column
    for (int32_t c = sirka - 2; c >= 0; --c) {
        real s0 = 0;
        for (int32_t r = c + 1; r < sirka; ++r) s0 += Ls[static_cast<int64_t>(r) * sirka + c] * ys[r];
        ys[c] -= s0;
    }
}

void Tsupernody::Resit(real* y) const
{
    // The sums are kept in registers: long double stores and loads of one place in a row
    // are slow, and every row of a block touches the same few places.
    std::vector<real> yb;
    if (!deleno_) {
        for (int32_t s = 0; s < pocet_; ++s) Dopredu(s, y, y, Vyska(s));
        for (int32_t k = 0; k < n_; ++k) y[k] /= d_[k];
        for (int32_t s = pocet_ - 1; s >= 0; --s) Zpet(s, y, yb);
        return;
    }
    const bool dve = vlakna_ > 1;
    // the two groups, their updates of the rest above gathered apart
    std::vector<real> mimo1(n_, 0), mimo2(n_, 0);
    auto skupinaDopredu = [&](int g, real* mimo) {
        for (int32_t s : clenove_[g]) Dopredu(s, y, mimo, hranice_[s]);
    };
    if (!SpustitDve(dve, [&] { skupinaDopredu(1, mimo1.data()); }, [&] { skupinaDopredu(2, mimo2.data()); }))
        throw std::runtime_error("solve by two threads failed");
    for (int32_t s : clenove_[0])
        for (int32_t k = prvni_[s]; k < prvni_[s + 1]; ++k) {
            // the groups' updates, subtracted there already
            y[k] += mimo1[k];
            y[k] += mimo2[k];
        }
    for (int32_t s : clenove_[0]) Dopredu(s, y, y, Vyska(s));
    for (int32_t k = 0; k < n_; ++k) y[k] /= d_[k];
    for (auto it = clenove_[0].rbegin(); it != clenove_[0].rend(); ++it) Zpet(*it, y, yb);
    std::vector<real> yb2;
    auto skupinaZpet = [&](int g, std::vector<real>& pomocny) {
        for (auto it = clenove_[g].rbegin(); it != clenove_[g].rend(); ++it) Zpet(*it, y, pomocny);
    };
    if (!SpustitDve(dve, [&] { skupinaZpet(1, yb); }, [&] { skupinaZpet(2, yb2); }))
        throw std::runtime_error("solve by two threads failed");
}

bool Tsupernody::Inverze()
{
    z_.assign(l_.size(), 0);
    // scratch of one worker: the gathered block, L_BJ by columns, the product and the rest
    struct Tpracovni {
        std::vector<real> G, LT, T, LJT, ZT, Wz;
    };
    // The inverse of supernode s from those of its ancestors (done before it); a large one
    // shared by two threads when vnitrniDve.
    auto uzel = [&](int32_t s, Tpracovni& w, std::vector<int32_t>& pozice, bool vnitrniDve) -> bool {
        std::vector<real>&G = w.G, &LT = w.LT, &T = w.T, &LJT = w.LJT, &ZT = w.ZT, &Wz = w.Wz;
        const int32_t f = prvni_[s], sirka = Sirka(s), m = Vyska(s);
        const int32_t mb = m - sirka;
        const int32_t* R = radky_.data() + radkyOd_[s];
        const int32_t* B = R + sirka;
        const real* Ls = l_.data() + blokOd_[s];
        real* Zs = z_.data() + blokOd_[s];
        // Z of the rows below, gathered from the later supernodes (a clique of the filled
        // graph, so every pair is on the pattern)
        G.resize(static_cast<size_t>(mb) * mb);
        // the rows B fall into runs by the supernode whose columns they are; the lower
        // triangle is read row by row of each such supernode's block
        for (int32_t g0 = 0; g0 < mb;) {
            const int32_t t = uzel_[B[g0]];
            int32_t g1 = g0;
            while (g1 < mb && uzel_[B[g1]] == t) ++g1;
            for (int64_t q = radkyOd_[t]; q < radkyOd_[t + 1]; ++q) pozice[radky_[q]] = static_cast<int32_t>(q - radkyOd_[t]);
            const int32_t st = Sirka(t);
            const real* Zt = z_.data() + blokOd_[t];
            bool ok = true;
            for (int32_t b1 = g0; b1 < mb; ++b1) {
                const int32_t p = pozice[B[b1]];
                if (p < 0) {
                    ok = false;
                    break;
                }
                const real* zr = Zt + static_cast<int64_t>(p) * st;
                const int32_t ft = prvni_[t];
                real* gr = G.data() + static_cast<size_t>(b1) * mb;
                const int32_t konec = std::min(g1, b1 + 1);
                for (int32_t b2 = g0; b2 < konec; ++b2) gr[b2] = zr[B[b2] - ft];
            }
            for (int64_t q = radkyOd_[t]; q < radkyOd_[t + 1]; ++q) pozice[radky_[q]] = -1;
            if (!ok) return false;
            g0 = g1;
        }
        // and mirrored, tile by tile
        constexpr int32_t kDlazdice = 32;
        for (int32_t i0 = 0; i0 < mb; i0 += kDlazdice)
            for (int32_t j0 = 0; j0 <= i0; j0 += kDlazdice)
                for (int32_t i = i0; i < std::min(i0 + kDlazdice, mb); ++i)
                    for (int32_t j = j0; j < std::min({j0 + kDlazdice, mb, i}); ++j)
                        G[static_cast<size_t>(j) * mb + i] = G[static_cast<size_t>(i) * mb + j];
        // T = -Z_BB L_BJ
        LT.resize(static_cast<size_t>(sirka) * mb);
        for (int32_t b = 0; b < mb; ++b)
            for (int32_t j = 0; j < sirka; ++j)
                LT[static_cast<size_t>(j) * mb + b] = Ls[static_cast<int64_t>(sirka + b) * sirka + j];
        T.resize(static_cast<size_t>(mb) * sirka);
        auto soucin = [&](int32_t od, int32_t po) {
            for (int32_t j = 0; j < sirka; ++j) {
                const real* lj = LT.data() + static_cast<size_t>(j) * mb;
                int32_t b = od;
                real s4[4];
                for (; b + 3 < po; b += 4) {
                    Skalarni4(G.data() + static_cast<size_t>(b) * mb, mb, lj, mb, s4);
                    for (int k = 0; k < 4; ++k) T[static_cast<size_t>(b + k) * sirka + j] = -s4[k];
                }
                for (; b < po; ++b)
                    T[static_cast<size_t>(b) * sirka + j] = -SkalarniPostupne(G.data() + static_cast<size_t>(b) * mb, lj, mb);
            }
        };
        const bool dve = vnitrniDve && static_cast<double>(mb) * mb * sirka > kPraceVlakna;
        if (!SpustitDve(dve, [&] { soucin(0, mb / 2); }, [&] { soucin(mb / 2, mb); })) return false;
        // Z_BJ solves Z_BJ L_JJ = T row by row, from the last column (L_JJ^T held by rows so
        // that every sum runs over contiguous numbers)
        LJT.resize(static_cast<size_t>(sirka) * sirka);
        for (int32_t k = 0; k < sirka; ++k)
            for (int32_t j = 0; j < k; ++j) LJT[static_cast<size_t>(j) * sirka + k] = Ls[static_cast<int64_t>(k) * sirka + j];
        for (int32_t b = 0; b < mb; ++b) {
            real* zb = Zs + static_cast<int64_t>(sirka + b) * sirka;
            const real* tb = T.data() + static_cast<size_t>(b) * sirka;
            for (int32_t j = sirka - 1; j >= 0; --j)
                zb[j] = tb[j] - Skalarni(zb + j + 1, LJT.data() + static_cast<size_t>(j) * sirka + j + 1, sirka - j - 1);
        }
        // W = Z_BJ^T L_BJ by columns of both blocks (the part of Z_JJ that comes from below)
        ZT.resize(static_cast<size_t>(sirka) * mb);
        for (int32_t b = 0; b < mb; ++b)
            for (int32_t j = 0; j < sirka; ++j)
                ZT[static_cast<size_t>(j) * mb + b] = Zs[static_cast<int64_t>(sirka + b) * sirka + j];
        Wz.assign(static_cast<size_t>(sirka) * sirka, 0);
        for (int32_t j = 0; j < sirka; ++j) {
            const real* lj = LT.data() + static_cast<size_t>(j) * mb;
            int32_t i = j;
            real s4[4];
            for (; i + 3 < sirka; i += 4) {
                Skalarni4(ZT.data() + static_cast<size_t>(i) * mb, mb, lj, mb, s4);
                for (int k = 0; k < 4; ++k) Wz[static_cast<size_t>(i + k) * sirka + j] = s4[k];
            }
            for (; i < sirka; ++i) Wz[static_cast<size_t>(i) * sirka + j] = Skalarni(ZT.data() + static_cast<size_t>(i) * mb, lj, mb);
        }
        // Z_JJ from its last column: Z(i, j) = delta_ij / d_j - sum over k > j of Z(i, k) L(k, j)
        for (int32_t j = sirka - 1; j >= 0; --j) {
            const real* lj = LJT.data() + static_cast<size_t>(j) * sirka;   // L(k, j), k > j
            for (int32_t i = sirka - 1; i > j; --i) {
                real v = -Wz[static_cast<size_t>(i) * sirka + j];
                for (int32_t k = j + 1; k < sirka; ++k) {
                    const real zik = k >= i ? Zs[static_cast<int64_t>(k) * sirka + i] : Zs[static_cast<int64_t>(i) * sirka + k];
                    v -= zik * lj[k];
                }
                Zs[static_cast<int64_t>(i) * sirka + j] = v;
            }
            real diag = 1 / d_[f + j] - Wz[static_cast<size_t>(j) * sirka + j];
            for (int32_t k = j + 1; k < sirka; ++k) diag -= lj[k] * Zs[static_cast<int64_t>(k) * sirka + j];
            if (!Konecny(diag)) return false;
            Zs[static_cast<int64_t>(j) * sirka + j] = diag;
        }
        for (int32_t q = 0; q < mb * sirka; ++q)
            if (!Konecny(Zs[static_cast<int64_t>(sirka) * sirka + q])) return false;
        return true;
    };
    Tpracovni w1, w2;
    if (!deleno_) {
        for (int32_t s = pocet_ - 1; s >= 0; --s)
            if (!uzel(s, w1, pozice_, vlakna_ > 1)) return false;
        return true;
    }
    // the rest above the two groups first, then the groups at once (each reads only its own
    // supernodes and those above)
    for (auto it = clenove_[0].rbegin(); it != clenove_[0].rend(); ++it)
        if (!uzel(*it, w1, pozice_, vlakna_ > 1)) return false;
    return DveSkupiny(uzel, w1, w2, true);
}

bool Tsupernody::Prvek(int32_t a, int32_t b, real& z) const
{
    if (z_.empty()) return false;
    const int32_t s = uzel_[b];
    const int32_t* R = radky_.data() + radkyOd_[s];
    const int32_t* konec = radky_.data() + radkyOd_[s + 1];
    const int32_t* p = std::lower_bound(R, konec, a);
    if (p == konec || *p != a) return false;
    z = z_[blokOd_[s] + static_cast<int64_t>(p - R) * Sirka(s) + (b - prvni_[s])];
    return true;
}

// The pattern and the values of the lower triangle of P N P^T restricted to the first `rad`
// original indices (values optionally scaled by s_i s_j).
void Permutovat(const TridkaSymetricka& N, const std::vector<int32_t>& pozice, int32_t rad, Tvzor& V,
                std::vector<int64_t>& misto)
{
    V.n = rad;
    V.p.assign(rad + 1, 0);
    for (int32_t j = 0; j < rad; ++j)
        for (int64_t p = N.zacatek[j]; p < N.zacatek[j + 1]; ++p) {
            const int32_t i = N.radek[p];
            if (i >= rad) continue;
            ++V.p[std::min(pozice[i], pozice[j]) + 1];
        }
    for (int32_t k = 0; k < rad; ++k) V.p[k + 1] += V.p[k];
    V.i.assign(V.p[rad], 0);
    misto.assign(N.radek.size(), -1);
    std::vector<int64_t> w(V.p.begin(), V.p.end() - 1);
    for (int32_t j = 0; j < rad; ++j)
        for (int64_t p = N.zacatek[j]; p < N.zacatek[j + 1]; ++p) {
            const int32_t i = N.radek[p];
            if (i >= rad) continue;
            const int32_t a = pozice[i], b = pozice[j];
            const int64_t q = w[std::min(a, b)]++;
            V.i[q] = std::max(a, b);
            misto[p] = q;
        }
}

// The values of N at the places `misto` of the permuted pattern.
void Hodnoty(const TridkaSymetricka& N, const std::vector<int64_t>& misto, int64_t pocet, std::vector<real>& x,
             const std::vector<real>* meritko)
{
    x.assign(pocet, 0);
    const int32_t n = N.n;
    for (int32_t j = 0; j < n; ++j)
        for (int64_t p = N.zacatek[j]; p < N.zacatek[j + 1]; ++p) {
            if (misto[p] < 0) continue;
            real v = N.hodnota[p];
            if (meritko) v *= (*meritko)[N.radek[p]] * (*meritko)[j];
            x[misto[p]] = v;
        }
}

}  // namespace

struct TridkyRozklad::Tvnitrek {
    int32_t u = -1, c = -1;
    std::vector<int64_t> vzor;        // the pattern the ordering was made for (column starts)
    std::vector<int32_t> vzorRadky;
    std::vector<int32_t> poradi;      // original index at each position
    std::vector<int32_t> pozice;      // position of each original index
    std::vector<int64_t> misto;       // place of each entry of N in the permuted pattern
    int64_t pocet = 0;
    bool analyzovano = false;
    Tsupernody faktor;
    std::vector<real> x;
};

TridkyRozklad::TridkyRozklad() : d_(std::make_unique<Tvnitrek>()) {}
TridkyRozklad::~TridkyRozklad() = default;

int64_t TridkyRozklad::NenulovychFaktoru() const
{
    if (!rozlozeno_) return 0;
    return d_->faktor.Nenulovych();
}

void TridkyRozklad::NastavitVlakna(int vlakna)
{
    d_->faktor.NastavitVlakna(std::max(vlakna, 1));
}

bool TridkyRozklad::Rozlozit(const TridkaSymetricka& N, int32_t u, int32_t c)
{
    rozlozeno_ = inverze_ = false;
    try {
        Tvnitrek& d = *d_;
        const int32_t n = N.n;
        if (u < 1 || c < 0 || u + c != n || static_cast<int32_t>(N.zacatek.size()) != n + 1) return false;
        n_ = n;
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
                std::vector<Eigen::Triplet<real, int>> t;
                t.reserve(2 * N.radek.size());
                for (int32_t j = 0; j < u; ++j)
                    for (int64_t p = N.zacatek[j]; p < N.zacatek[j + 1]; ++p) {
                        const int32_t i = N.radek[p];
                        if (i >= u) continue;
                        t.emplace_back(i, j, 1);
                        if (i != j) t.emplace_back(j, i, 1);
                    }
                Tmatice plny(u, u);
                plny.setFromTriplets(t.begin(), t.end());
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
                std::vector<real> meritko(n, 0);
                std::vector<int32_t> pozice(n, 0);
                for (int32_t k = 0; k < u; ++k) pozice[d.poradi[k]] = k;
                for (int32_t j = 0; j < u; ++j) {
                    const real a = N.hodnota[N.zacatek[j]];
                    if (N.radek[N.zacatek[j]] != j || !(a > 0)) return false;
                    meritko[j] = 1 / std::sqrt(a);
                }
                Tvzor V;
                std::vector<int64_t> misto;
                Permutovat(N, pozice, u, V, misto);
                Tsupernody hledani;
                hledani.NastavitVlakna(d.faktor.Vlakna());
                hledani.Analyzovat(V);
                Hodnoty(N, misto, V.p[u], d.x, &meritko);
                if (!hledani.Rozlozit(d.x, kPosunHledani)) return false;
                const std::vector<real>& piv = hledani.D();
                std::vector<int32_t> k(u);
                std::iota(k.begin(), k.end(), 0);
                const int32_t vybrat = std::min(c, u);
                std::partial_sort(k.begin(), k.begin() + vybrat, k.end(),
                                  [&](int32_t a, int32_t b) { return piv[a] < piv[b]; });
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
            Tvzor V;
            Permutovat(N, d.pozice, n, V, d.misto);
            d.pocet = V.p[n];
            d.faktor.Analyzovat(V);
            d.analyzovano = true;
        }
        Hodnoty(N, d.misto, d.pocet, d.x, nullptr);
        if (!d.faktor.Rozlozit(d.x, 0)) return false;
        const std::vector<real>& D = d.faktor.D();
        // the diagonal of N at each position, for the test of vanishing pivots
        for (int32_t k = 0; k < n; ++k) {
            const int32_t o = d.poradi[k];
            if (!Konecny(D[k]) || D[k] == 0) return false;
            if (o < u) {
                const real a = N.hodnota[N.zacatek[o]];
                // an unknown placed before the conditions must keep a clear positive pivot
                if (c == 0 || k < u - std::min(c, u))
                    if (!(D[k] > kMizejiciPivot * a)) return false;
            }
        }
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
        std::vector<real> y(n_);
        for (int32_t k = 0; k < n_; ++k) y[k] = b[d.poradi[k]];
        d.faktor.Resit(y.data());
        if (static_cast<int32_t>(x.size()) < n_) x.resize(n_);
        for (int32_t k = 0; k < n_; ++k) {
            if (!Konecny(y[k])) return false;
            x[d.poradi[k]] = y[k];
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// y = N v for the symmetric N given by its lower triangle (the first n unknowns).
void SoucinSymetricky(const TridkaSymetricka& N, const std::vector<real>& v, std::vector<real>& y)
{
    const int32_t n = N.n;
    std::fill(y.begin(), y.end(), real(0));
    for (int32_t j = 0; j < n; ++j) {
        const real vj = v[j];
        real yj = 0;
        for (int64_t q = N.zacatek[j]; q < N.zacatek[j + 1]; ++q) {
            const int32_t i = N.radek[q];
            const real a = N.hodnota[q];
            if (i == j) {
                yj += a * vj;
            } else {
                y[i] += a * vj;
                yj += a * v[i];
            }
        }
        y[j] += yj;
    }
}

real NejvetsiAbs(const std::vector<real>& v)
{
    real m = 0;
    for (real a : v) m = std::max(m, std::fabs(a));
    return m;
}

}  // namespace

double TridkyRozklad::PraceRozkladu() const
{
    return d_->faktor.Prace();
}

double TridkyRozklad::PraceIterace(const TridkaSymetricka& N) const
{
    return 2.0 * static_cast<double>(d_->faktor.Nenulovych()) + 2.0 * static_cast<double>(N.radek.size()) + 6.0 * N.n;
}

bool TridkyRozklad::ResitIteracne(const TridkaSymetricka& N, const Tvector& b, Tvector& x, int maxIteraci,
                                  real presnost, int& iteraci) const
{
    iteraci = 0;
    const int32_t n = n_;
    if (!rozlozeno_ || d_->c != 0 || N.n != n || static_cast<int32_t>(N.zacatek.size()) != n + 1 ||
        static_cast<int32_t>(b.size()) < n || maxIteraci < 1)
        return false;
    try {
        std::vector<real> r(b.begin(), b.begin() + n), z(n), p(n), q(n), xk(n, 0);
        // x0 = M^-1 b, the solution with the earlier matrix
        if (!Resit(r, xk)) return false;
        xk.resize(n);
        SoucinSymetricky(N, xk, q);
        for (int32_t i = 0; i < n; ++i) r[i] -= q[i];
        if (!Resit(r, z)) return false;
        z.resize(n);
        p = z;
        real rz = 0;
        for (int32_t i = 0; i < n; ++i) rz += r[i] * z[i];
        while (iteraci < maxIteraci) {
            ++iteraci;
            if (rz == 0) break;
            SoucinSymetricky(N, p, q);
            real pq = 0;
            for (int32_t i = 0; i < n; ++i) pq += p[i] * q[i];
            if (!(pq > 0) || !Konecny(pq) || !Konecny(rz)) return false;
            const real alfa = rz / pq;
            for (int32_t i = 0; i < n; ++i) {
                xk[i] += alfa * p[i];
                r[i] -= alfa * q[i];
            }
            const real krok = std::fabs(alfa) * NejvetsiAbs(p);
            const real velikost = NejvetsiAbs(xk);
            if (!Konecny(krok) || !Konecny(velikost)) return false;
            if (krok <= presnost * velikost) break;
            if (iteraci == maxIteraci) return false;
            if (!Resit(r, z)) return false;
            real rzNove = 0;
            for (int32_t i = 0; i < n; ++i) rzNove += r[i] * z[i];
            const real beta = rzNove / rz;
            for (int32_t i = 0; i < n; ++i) p[i] = z[i] + beta * p[i];
            rz = rzNove;
        }
        for (real v : xk)
            if (!Konecny(v)) return false;
        if (static_cast<int32_t>(x.size()) < n) x.resize(n);
        std::copy(xk.begin(), xk.end(), x.begin());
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
        if (!d_->faktor.Inverze()) return false;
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
    int32_t a = d.pozice[i], b = d.pozice[j];
    if (a < b) std::swap(a, b);
    return d.faktor.Prvek(a, b, hodnota);
}
