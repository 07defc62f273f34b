// Matrix kit: sparse records, dense utilities, reductions, sparse products, checks
// and the row-splitting rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

#include "engine/Matice.h"

namespace {

// Unknown-major sparse matrix from a dense observation-major table d[k][i]
// (observation k, unknown i); zeros are left out.
Tsparse ZHusteAT(const Tmatrix& d)
{
    Tsparse A;
    // The width is read from the first row, so `d` must hold at least one row, and every row is
    // taken to be that wide. Observations are visited in ascending order, so each unknown's row
    // lists its observations in ascending order.
    const int32_t u = static_cast<int32_t>(d[0].size());
    SparsePocetRadku(A, u);
    for (std::size_t k = 0; k < d.size(); ++k)
        for (int32_t i = 0; i < u; ++i)
            if (d[k][i] != 0) SparsePridat(A, i, static_cast<int32_t>(k), d[k][i]);
    return A;
}

} // namespace

TEST(MaticeSparse, RecordOperationsKeepBothArraysInStep)
{
    Tsparse A;
    SparsePocetRadku(A, 3);
    ASSERT_EQ(A.data.size(), 3u);
    ASSERT_EQ(A.index.size(), 3u);
    // Growing an empty row to length 2 fills both index and value arrays with zeros at the same
    // time.
    SparseDelkaRadku(A, 1, 2);   // reserved positions: column 0, value 0
    EXPECT_EQ(A.index[1], (TindexVector{0, 0}));
    EXPECT_EQ(A.data[1], (Tvector{0, 0}));
    // `SparseZapsat` overwrites a reserved position, while the `SparsePridat` below appends a
    // third entry after the two reserved ones.
    SparseZapsat(A, 1, 0, 4, 1.5L);
    SparseZapsat(A, 1, 1, 7, -2);
    SparsePridat(A, 1, 9, 3);
    EXPECT_EQ(A.index[1], (TindexVector{4, 7, 9}));
    EXPECT_EQ(A.data[1], (Tvector{1.5L, -2, 3}));
    // Row 1 holds three entries, so position 5 is outside it.
    EXPECT_THROW(SparseZapsat(A, 1, 5, 1, 1), std::out_of_range);
    // Clearing removes the rows themselves, not just their entries.
    SparseVyprazdnit(A);
    EXPECT_TRUE(A.data.empty());
    EXPECT_TRUE(A.index.empty());
}

TEST(MaticeSparse, TransposeMakesObservationMajorRowsInAscendingUnknownOrder)
{
    // Unknown 0: observations 0, 2; unknown 1: 1, 2; unknown 2: 2.
    Tsparse A;
    SparsePocetRadku(A, 3);
    SparsePridat(A, 0, 0, 1);
    SparsePridat(A, 0, 2, 2);
    SparsePridat(A, 1, 1, 3);
    SparsePridat(A, 1, 2, 4);
    SparsePridat(A, 2, 2, 5);
    // Four observation rows are asked for. Observation 3 appears in no unknown, so its row stays
    // empty.
    const Tsparse T = SparseTranspozice(A, 4);
    ASSERT_EQ(T.index.size(), 4u);
    EXPECT_EQ(T.index[0], (TindexVector{0}));
    EXPECT_EQ(T.index[1], (TindexVector{1}));
    EXPECT_EQ(T.index[2], (TindexVector{0, 1, 2}));
    EXPECT_EQ(T.data[2], (Tvector{2, 4, 5}));
    EXPECT_TRUE(T.index[3].empty());
    // Observation 2 exists, so asking for only two observation rows is rejected.
    EXPECT_THROW(SparseTranspozice(A, 2), std::out_of_range);
    // Only the first two unknowns.
    const Tsparse T2 = SparseTranspozice(A, 3, 2);
    EXPECT_EQ(T2.index[2], (TindexVector{0, 1}));
    EXPECT_EQ(T2.data[2], (Tvector{2, 4}));
}

TEST(MaticeUtility, VectorInsertionAppendsAtLengthAndRejectsBeyond)
{
    Tvector v{1, 2};
    // A position equal to the current length (2) appends.
    VlozitDoVektoru(v, 2, 3);
    EXPECT_EQ(v, (Tvector{1, 2, 3}));
    VlozitDoVektoru(v, 0, 0);
    EXPECT_EQ(v, (Tvector{0, 1, 2, 3}));
    try {
        // Position 5 is past the length 4. The failure is a `logic_error` whose message is
        // "Assertion failure".
        VlozitDoVektoru(v, 5, 9);
        FAIL() << "insertion past the end accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Assertion failure");
    }
    EXPECT_THROW(VlozitDoVektoru(v, -1, 9), std::logic_error);
    // Both rejected insertions left the vector at its four elements.
    EXPECT_EQ(v.size(), 4u);

    TindexVector iv;
    // The return value is the position of the appended element.
    EXPECT_EQ(PridatDoIndexVektoru(iv, 7), 0);
    EXPECT_EQ(PridatDoIndexVektoru(iv, 8), 1);
}

TEST(MaticeUtility, SortWithinRangeOnly)
{
    Tvector v{9, 5, 3, 8, 1, 7, 0};
    // Positions 1 to 5 are inclusive: {5, 3, 8, 1, 7} becomes {1, 3, 5, 7, 8}, and the 9 and 0
    // outside the range stay put.
    SetriditVektor(v, 1, 5);
    EXPECT_EQ(v, (Tvector{9, 1, 3, 5, 7, 8, 0}));

    // A fixed seed keeps the run reproducible. 1000 draws from 101 values force many equal keys.
    std::mt19937 g(4);
    std::uniform_int_distribution<int> d(-50, 50);   // many duplicates
    Tvector w(1000);
    for (real& x : w) x = d(g);
    Tvector ocekavane = w;
    std::sort(ocekavane.begin(), ocekavane.end());
    // The end bound 999 is inclusive, so the whole vector is sorted.
    SetriditVektor(w, 0, 999);
    EXPECT_EQ(w, ocekavane);
}

TEST(MaticeUtility, BlocksAndSubmatrices)
{
    Tmatrix M{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // Row bounds 1..2 and column bounds 0..1 are inclusive.
    EXPECT_EQ(PodMatice(M, 1, 2, 0, 1), (Tmatrix{{4, 5}, {7, 8}}));
    // A negative start, a reversed range or an end index of 3 on a 3 by 3 matrix each give an
    // empty result.
    EXPECT_TRUE(PodMatice(M, -1, 1, 0, 1).empty());
    EXPECT_TRUE(PodMatice(M, 2, 1, 0, 1).empty());
    EXPECT_TRUE(PodMatice(M, 0, 1, 2, 1).empty());
    EXPECT_TRUE(PodMatice(M, 0, 3, 0, 1).empty());
    EXPECT_TRUE(PodMatice(M, 0, 1, 0, 3).empty());
    // Lower triangle mirrored.
    EXPECT_EQ(SymetrickyBlok(M, 1, 2), (Tmatrix{{5, 8}, {8, 9}}));
    // The test expects an empty block when both bounds are 2.
    EXPECT_TRUE(SymetrickyBlok(M, 2, 2).empty());

    Tmatrix D;
    NulovaMatice(D, 3, 3);
    // Only the top-left 2 by 2 block of `M` is copied; the rest of `D` stays zero.
    KopirovatBlok(D, M, 2);
    EXPECT_EQ(D, (Tmatrix{{1, 2, 0}, {4, 5, 0}, {0, 0, 0}}));

    Tvector v{1, -2};
    NegovatVektor(v);
    EXPECT_EQ(v, (Tvector{-1, 2}));
    Tmatrix K = M;   // copies are deep
    K[0][0] = 100;
    EXPECT_EQ(M[0][0], 1);
}

TEST(MaticeRedukce, SumsOfSquaresAndOverflow)
{
    real s = -1;
    // 3^2 + 4^2 = 25.
    ASSERT_TRUE(SoucetCtvercu(Tvector{3, 4}, s));
    EXPECT_EQ(s, 25);
    // 2*9 + 0.5*16 = 18 + 8 = 26.
    ASSERT_TRUE(SoucetCtvercuVah(Tvector{3, 4}, Tvector{2, 0.5L}, s));
    EXPECT_EQ(s, 26);
    const real velke = std::numeric_limits<real>::max() / 2;
    // Half the largest value squared overflows, so the sum reports failure.
    EXPECT_FALSE(SoucetCtvercu(Tvector{velke}, s));
    EXPECT_EQ(s, 26);   // untouched on failure
    // The value and weight vectors differ in length.
    EXPECT_FALSE(SoucetCtvercuVah(Tvector{1, 2}, Tvector{1}, s));
}

TEST(MaticeKontroly, DiagonalAndNonNegativity)
{
    Tmatrix M{{1, 0, 0}, {0, -1, 0}, {0, 0, 0}};
    EXPECT_TRUE(KontrolaDiagonaly(M, 0, 0));
    // Only the range 0..2 contains the -1 at position 1. The range 2..2 holds only the zero and is
    // accepted.
    EXPECT_FALSE(KontrolaDiagonaly(M, 0, 2));
    EXPECT_TRUE(KontrolaDiagonaly(M, 2, 2));
    EXPECT_TRUE(KontrolaNezapornosti(Tvector{0, 1, 2}));
    // Even a tiny negative value fails.
    EXPECT_FALSE(KontrolaNezapornosti(Tvector{0, -1e-30L}));
    // NaN fails as well.
    EXPECT_FALSE(KontrolaNezapornosti(Tvector{std::numeric_limits<real>::quiet_NaN()}));
}

TEST(MaticeSparseSoucin, DisjointRowsGiveZeroAndMergeMatchesDenseSum)
{
    // Rows 0 and 1 share nothing and their observation ranges do not overlap.
    Tsparse A;
    SparsePocetRadku(A, 3);
    SparsePridat(A, 0, 0, 2);
    SparsePridat(A, 0, 1, 3);
    SparsePridat(A, 1, 5, 4);
    SparsePridat(A, 1, 6, 5);
    SparsePridat(A, 2, 1, 7);
    SparsePridat(A, 2, 5, 11);
    // One weight per observation, indexed by observation number.
    Tvector p{1, 2, 1, 1, 1, 3, 1};
    real s = -1;
    // Row 0 uses observations {0, 1} and row 1 uses {5, 6}, so nothing is shared. A null weight
    // pointer is also accepted.
    ASSERT_TRUE(SoucinRadku(A, 0, 1, &p, s));
    EXPECT_EQ(s, 0);
    ASSERT_TRUE(SoucinRadku(A, 1, 0, nullptr, s));
    EXPECT_EQ(s, 0);
    // Interleaved ranges with one common observation each.
    ASSERT_TRUE(SoucinRadku(A, 0, 2, &p, s));
    EXPECT_EQ(s, 3 * 2 * 7);
    // Only observation 5 is common: 4 * p[5]=3 * 11 = 132.
    ASSERT_TRUE(SoucinRadku(A, 1, 2, &p, s));
    EXPECT_EQ(s, 4 * 3 * 11);
    // A row with itself: 2*2*p[0]=1 + 3*3*p[1]=2 = 4 + 18 = 22.
    ASSERT_TRUE(SoucinRadku(A, 0, 0, &p, s));
    EXPECT_EQ(s, 2 * 2 + 3 * 3 * 2);
    // An empty row gives 0.
    SparsePocetRadku(A, 4);
    ASSERT_TRUE(SoucinRadku(A, 3, 0, &p, s));
    EXPECT_EQ(s, 0);
}

TEST(MaticeSparseSoucin, NormalEquationsEqualDenseProducts)
{
    // A small design matrix with gaps, interleaved and disjoint rows; the dense
    // products below are the independent reference.
    std::mt19937 g(11);
    std::uniform_real_distribution<double> r(-2, 2);
    std::bernoulli_distribution nenulovy(0.35);
    // 23 observations and 9 unknowns; with a 35% nonzero rate, rows have gaps.
    const int32_t m = 23, u = 9;
    Tmatrix D(m, Tvector(u, 0));
    for (auto& radek : D)
        for (real& x : radek)
            if (nenulovy(g)) x = static_cast<real>(r(g));
    const Tsparse A = ZHusteAT(D);
    Tvector p(m), l(m);
    for (int32_t k = 0; k < m; ++k) {
        // The weights cycle through 0.5, 1.5, 2.5 and 3.5.
        p[k] = 0.5L + k % 4;
        l[k] = static_cast<real>(r(g));
    }

    Tmatrix N;
    NulovaMatice(N, u, u);
    // The row range 0..u-1 covers every unknown.
    ASSERT_TRUE(SoucinATPA(N, A, p, 0, u - 1, u));
    Tmatrix N1;
    NulovaMatice(N1, u, u);
    ASSERT_TRUE(SoucinATA(N1, A, u));
    // `y1` starts at 100 to show that `SoucinATL` adds to its target, while `y` starts cleared.
    Tvector y(u, 0), y1(u, 100);
    ASSERT_TRUE(SoucinATPL(y, p, l, A, 0, u - 1));
    ASSERT_TRUE(SoucinATL(y1, l, A, u));
    for (int32_t i = 0; i < u; ++i) {
        real sy = 0, sy1 = 0;
        for (int32_t k = 0; k < m; ++k) {
            sy += D[k][i] * p[k] * l[k];
            sy1 += D[k][i] * l[k];
        }
        EXPECT_NEAR(static_cast<double>(y[i]), static_cast<double>(sy), 1e-15);
        EXPECT_NEAR(static_cast<double>(y1[i]), static_cast<double>(100 + sy1), 1e-13);   // not cleared
        for (int32_t j = 0; j < u; ++j) {
            real s = 0, s1 = 0;
            for (int32_t k = 0; k < m; ++k) {
                s += D[k][i] * p[k] * D[k][j];
                s1 += D[k][i] * D[k][j];
            }
            EXPECT_NEAR(static_cast<double>(N[i][j]), static_cast<double>(s), 1e-15) << i << "," << j;
            EXPECT_NEAR(static_cast<double>(N1[i][j]), static_cast<double>(s1), 1e-15) << i << "," << j;
            // The scattered assembly adds the same terms in the same order as the
            // merge of the two rows.
            real merge = 0;
            ASSERT_TRUE(SoucinRadku(A, i, j, &p, merge));
            // Exact equality, not a tolerance.
            EXPECT_EQ(N[i][j], merge);
        }
    }

    // A range writes only its rows and their mirror images.
    Tmatrix N2;
    NulovaMatice(N2, u, u);
    // Only rows 3 and 4 are assembled this time.
    ASSERT_TRUE(SoucinATPA(N2, A, p, 3, 4, u));
    for (int32_t i = 0; i < u; ++i)
        for (int32_t j = 0; j < u; ++j) {
            // An entry belongs to the range if it lies in row 3 or 4 on or right of the diagonal,
            // or in its mirror image below.
            const bool vlastni = ((i == 3 || i == 4) && j >= i) || ((j == 3 || j == 4) && i >= j);
            EXPECT_EQ(N2[i][j], vlastni ? N[i][j] : 0) << i << "," << j;
        }

    // Residuals v = l - A dx and the diagonal of A Q A^T.
    Tvector dx(u);
    for (int32_t i = 0; i < u; ++i) dx[i] = 0.1L * (i + 1);
    Tvector v;
    // `v` starts empty and must come back with one entry per observation.
    ASSERT_TRUE(VypocetOprav(v, dx, l, m, A));
    ASSERT_EQ(v.size(), static_cast<std::size_t>(m));
    Tmatrix Q(u, Tvector(u));
    for (int32_t i = 0; i < u; ++i)
        for (int32_t j = 0; j < u; ++j) Q[i][j] = 1.0L / (1 + i + j);
    // `q` is preset to -1 so every entry must be written.
    Tvector q(m, -1);
    // The diagonal is built from the observation-major transpose, with one row per observation.
    ASSERT_TRUE(DiagonalaAQAT(q, SparseTranspozice(A, m), Q, m));
    for (int32_t k = 0; k < m; ++k) {
        real s = l[k], sq = 0;
        for (int32_t i = 0; i < u; ++i) {
            s -= D[k][i] * dx[i];
            for (int32_t j = 0; j < u; ++j) sq += D[k][i] * D[k][j] * Q[i][j];
        }
        EXPECT_NEAR(static_cast<double>(v[k]), static_cast<double>(s), 1e-15);
        EXPECT_NEAR(static_cast<double>(q[k]), static_cast<double>(sq), 1e-15);
    }
}

TEST(MaticeSparseSoucin, FaultsAndBadIndicesFail)
{
    Tsparse A;
    SparsePocetRadku(A, 2);
    SparsePridat(A, 0, 0, 1);
    SparsePridat(A, 1, 0, 1);
    SparsePridat(A, 1, 3, 1);   // observation 3, but only 2 weights
    Tmatrix N;
    NulovaMatice(N, 2, 2);
    Tvector p{1, 1};
    // Row 1 refers to observation 3, beyond the two weights, so the assembly fails.
    EXPECT_FALSE(SoucinATPA(N, A, p, 0, 1, 2));
    Tvector y(2, 0);
    EXPECT_FALSE(SoucinATPL(y, p, p, A, 0, 1));
    // Overflow of a product.
    Tsparse B;
    SparsePocetRadku(B, 1);
    // One quarter of the largest value, squared, overflows.
    SparsePridat(B, 0, 0, std::numeric_limits<real>::max() / 4);
    Tmatrix N1;
    NulovaMatice(N1, 1, 1);
    EXPECT_FALSE(SoucinATPA(N1, B, Tvector{16}, 0, 0, 1));
    EXPECT_FALSE(SoucinATA(N1, B, 1));
    // After the failed products, the stored entry is still finite.
    EXPECT_TRUE(std::isfinite(N1[0][0]));
    // A result matrix too small for the unknowns.
    Tmatrix mala;
    NulovaMatice(mala, 1, 1);
    // The weights cover four observations, so the failure comes from the 1 by 1 result being too
    // small for 2 unknowns.
    EXPECT_FALSE(SoucinATPA(mala, A, Tvector{1, 1, 1, 1}, 0, 1, 2));
}

TEST(MaticeRozdeleni, EqualSplit)
{
    TindexVector h;
    int32_t t = 4;
    // Ten rows over four workers give blocks of 3, 3, 2 and 2; the first blocks take the extra
    // rows.
    RozdelitRovnomerne(h, 10, t);
    EXPECT_EQ(t, 4);
    EXPECT_EQ(h, (TindexVector{0, 3, 6, 8, 10}));
    t = 20;
    // With more workers than rows, the count drops to 10 with one row each.
    RozdelitRovnomerne(h, 10, t);
    EXPECT_EQ(t, 10);
    EXPECT_EQ(h, (TindexVector{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // A thread count of 0 (the processor count could not be read) means one worker.
    t = 0;
    RozdelitRovnomerne(h, 10, t);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(h, (TindexVector{0, 10}));
    t = 3;
    // Zero rows leave zero workers and the single boundary 0.
    RozdelitRovnomerne(h, 0, t);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(h, (TindexVector{0}));
}

TEST(MaticeRozdeleni, TriangularSplitGivesEqualSharesOfTheUpperTriangle)
{
    TindexVector h;
    int32_t t = 3;
    RozdelitTrojuhelnik(h, 3, t);
    EXPECT_EQ(h, (TindexVector{0, 1, 2, 3}));
    t = 8;
    // Eight workers are cut to five, one per row.
    RozdelitTrojuhelnik(h, 5, t);
    EXPECT_EQ(t, 5);
    EXPECT_EQ(h.front(), 0);
    EXPECT_EQ(h.back(), 5);
    // Hand computed: n = 10, t = 2, share ceil(100 / 2 / 2) = 25: rows 0..2 add
    // 10 + 9 + 8 = 27.
    t = 2;
    RozdelitTrojuhelnik(h, 10, t);
    // The second block, rows 3 to 9, gets 7 + 6 + ... + 1 = 28.
    EXPECT_EQ(h, (TindexVector{0, 3, 10}));
    t = 0;
    RozdelitTrojuhelnik(h, 4, t);
    // A count of 0 becomes one worker, as in the equal split.
    EXPECT_EQ(t, 1);
    EXPECT_EQ(h, (TindexVector{0, 4}));

    for (int32_t n : {1, 2, 7, 100, 1000, 3001})
        for (int32_t tt : {1, 2, 3, 4, 8}) {
            int32_t tv = tt;
            RozdelitTrojuhelnik(h, n, tv);
            // The worker count is always clamped to at most n.
            ASSERT_EQ(tv, std::min(tt, n));
            ASSERT_EQ(h.size(), static_cast<std::size_t>(tv) + 1);
            ASSERT_EQ(h.front(), 0);
            ASSERT_EQ(h.back(), n);
            // Boundaries only need to be non-decreasing, so an empty block passes.
            for (std::size_t i = 0; i + 1 < h.size(); ++i) ASSERT_LE(h[i], h[i + 1]) << n << " " << tt;
            // Share bounds are checked only for larger matrices with more than one worker.
            if (n >= 100 && tv > 1) {
                // Each block but the last takes at least its share n^2 / 2t of the
                // upper triangle and at most one row more; the last takes the rest.
                const double podil = std::ceil(static_cast<double>(n) * n / 2 / tv);
                for (std::size_t i = 0; i + 1 < h.size(); ++i) {
                    double prace = 0;
                    for (int32_t r = h[i]; r < h[i + 1]; ++r) prace += n - r;
                    if (i + 2 < h.size()) {
                        EXPECT_GE(prace, podil) << n << " " << tt << " block " << i;
                        // The last row of block i costs n - h[i+1] + 1, so dropping it would leave
                        // the block under its share.
                        EXPECT_LT(prace, podil + n - h[i + 1] + 1) << n << " " << tt << " block " << i;
                    } else {
                        // The last block takes the remainder, within 2n of the share.
                        EXPECT_NEAR(prace, podil, 2.0 * n) << n << " " << tt << " last block";
                    }
                }
            }
        }
}
