// Matrix kit: the four solvers against systems with known solutions, their
// specified failures, and the SVD threshold.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/Matice.h"

namespace {

Tmatrix Hilbert(int32_t n)
{
    Tmatrix H(n, Tvector(n));
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) H[i][j] = 1 / static_cast<real>(i + j + 1);
    return H;
}

Tvector Krat(const Tmatrix& M, const Tvector& x)
{
    Tvector y(M.size(), 0);
    for (std::size_t i = 0; i < M.size(); ++i)
        for (std::size_t j = 0; j < x.size(); ++j) y[i] += M[i][j] * x[j];
    return y;
}

// Symmetric positive definite: L D L^T with a unit lower triangular L of small
// integers and integer D, so that every element is exact.
Tmatrix ZFaktoru(const Tmatrix& L, const Tvector& D)
{
    const std::size_t n = D.size();
    Tmatrix M;
    NulovaMatice(M, static_cast<int32_t>(n), static_cast<int32_t>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t k = 0; k < n; ++k) M[i][j] += L[i][k] * D[k] * L[j][k];
    return M;
}

Tmatrix NahodnaSPD(int32_t n, unsigned seed)
{
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> r(-1, 1);
    Tmatrix B(n, Tvector(n));
    for (auto& radek : B)
        for (real& x : radek) x = static_cast<real>(r(g));
    Tmatrix M(n, Tvector(n, 0));
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            for (int32_t k = 0; k < n; ++k) M[i][j] += B[k][i] * B[k][j];
            if (i == j) M[i][j] += 1;
        }
    return M;
}

double MaxOdchylkaOdJednotkove(const Tmatrix& A, const Tmatrix& B, int32_t n)
{
    double maxOdchylka = 0;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            real s = 0;
            for (int32_t k = 0; k < n; ++k) s += A[i][k] * B[k][j];
            maxOdchylka = std::max(maxOdchylka, static_cast<double>(std::fabs(s - (i == j ? 1 : 0))));
        }
    return maxOdchylka;
}

} // namespace

// ---------------------------------------------------------------- LDLT

TEST(MaticeLDLT, FactorsAndSolvesAKnownSystemExactly)
{
    const Tmatrix L{{1, 0, 0, 0}, {2, 1, 0, 0}, {-1, 3, 1, 0}, {4, -2, 1, 1}};
    const Tvector D{4, 1, 9, 2};
    Tmatrix M = ZFaktoru(L, D);
    const Tvector x{1, -2, 3, 0.5L};
    const Tvector b = Krat(M, x);
    Tvector d(7, -1);   // longer work vector: only the first n elements change
    ASSERT_TRUE(RozkladLDLT(M, d, 4));
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(d[i], D[i]);
        for (int32_t j = 0; j < 4; ++j) EXPECT_EQ(M[i][j], L[i][j]) << i << "," << j;
    }
    EXPECT_EQ(d[4], -1);
    Tvector y;
    ASSERT_TRUE(ResitLDLT(y, M, d, 4, b));
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(y[i], x[i]);
}

TEST(MaticeLDLT, IndefiniteIllConditionedAndSingular)
{
    // Indefinite but with non-zero leading minors: no pivoting needed.
    Tmatrix M{{1, 2}, {2, 1}};
    Tvector d;
    ASSERT_TRUE(RozkladLDLT(M, d, 2));
    EXPECT_EQ(d[0], 1);
    EXPECT_EQ(d[1], -3);

    // Hilbert 8 (condition about 1.5e10): extended precision keeps about nine digits.
    const int32_t n = 8;
    Tmatrix H = Hilbert(n);
    const Tvector x(n, 1);
    const Tvector b = Krat(H, x);
    ASSERT_TRUE(RozkladLDLT(H, d, n));
    Tvector y;
    ASSERT_TRUE(ResitLDLT(y, H, d, n, b));
    for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(static_cast<double>(y[i]), 1.0, 1e-7);

    // A zero pivot is a division by zero: singular, and a zero leading element.
    for (Tmatrix S : {Tmatrix{{1, 1}, {1, 1}}, Tmatrix{{0, 1}, {1, 0}}, Tmatrix{{1, 2, 3}, {2, 4, 6}, {3, 6, 10}}}) {
        Tvector dd;
        EXPECT_FALSE(RozkladLDLT(S, dd, static_cast<int32_t>(S.size())));
    }
    // Dimension 0 does nothing; a matrix smaller than n fails.
    Tmatrix E;
    EXPECT_TRUE(RozkladLDLT(E, d, 0));
    Tmatrix mala{{1}};
    EXPECT_FALSE(RozkladLDLT(mala, d, 2));
}

TEST(MaticeLDLT, PivotThatOverflowsFails)
{
    const real tiny = std::numeric_limits<real>::min();
    Tmatrix M{{tiny, 4}, {4, 1}};   // L[1][0] = 4 / tiny overflows
    Tvector d;
    EXPECT_FALSE(RozkladLDLT(M, d, 2));
}

// ---------------------------------------------------------------- LU

TEST(MaticeLU, SolvesWithPivotingAndInverts)
{
    // Needs a row swap: the first pivot is 0.
    Tmatrix M{{0, 2, 1}, {1, 1, 1}, {2, 1, 3}};
    const Tvector x{1, -1, 2};
    Tvector b = Krat(M, x);
    const Tmatrix puvodni = M;
    TindexVector idx;
    ASSERT_TRUE(RozkladLU(M, 3, idx));
    ASSERT_TRUE(ResitLU(M, 3, idx, b));
    for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(static_cast<double>(b[i]), static_cast<double>(x[i]), 1e-17);

    // The full inverse, column by column.
    Tmatrix R;
    NulovaMatice(R, 3, 3);
    ASSERT_TRUE(InverzeLU(R, M, idx, 0, 3, 0, 2));
    EXPECT_LT(MaxOdchylkaOdJednotkove(puvodni, R, 3), 1e-17);

    // A right-hand side with leading zeros.
    Tvector e{0, 0, 1};
    ASSERT_TRUE(ResitLU(M, 3, idx, e));
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(e[i], R[i][2]);
}

TEST(MaticeLU, BorderedInverseKeepsTheUnknownsBlock)
{
    // Normal matrix of a 1-D levelling line with a free datum: N is singular, the
    // border row (sum of the heights = 0) makes the system regular. For
    // N = [[1,-1,0],[-1,2,-1],[0,-1,1]] with that condition the unknowns' block of
    // the bordered inverse is the pseudo-inverse of N (hand computed):
    // (1/9) [[5,-1,-4],[-1,2,-1],[-4,-1,5]].
    Tmatrix B{{1, -1, 0, 1}, {-1, 2, -1, 1}, {0, -1, 1, 1}, {1, 1, 1, 0}};
    TindexVector idx;
    ASSERT_TRUE(RozkladLU(B, 4, idx));
    Tmatrix Q;
    NulovaMatice(Q, 3, 3);
    ASSERT_TRUE(InverzeLU(Q, B, idx, 1, 4, 0, 1));   // two workers' worth of columns
    ASSERT_TRUE(InverzeLU(Q, B, idx, 1, 4, 2, 2));
    const real ocekavane[3][3] = {{5, -1, -4}, {-1, 2, -1}, {-4, -1, 5}};
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j)
            EXPECT_NEAR(static_cast<double>(Q[i][j]), static_cast<double>(ocekavane[i][j] / 9), 1e-18);
}

TEST(MaticeLU, ZeroRowFailsZeroPivotIsReplaced)
{
    Tmatrix Z{{1, 2}, {0, 0}};
    TindexVector idx;
    EXPECT_FALSE(RozkladLU(Z, 2, idx));

    // Singular: the second pivot comes out exactly 0 and becomes 1e-20.
    Tmatrix S{{1, 1}, {1, 1}};
    ASSERT_TRUE(RozkladLU(S, 2, idx));
    EXPECT_EQ(S[1][1], 1e-20L);
    EXPECT_EQ(S[1][0], 1);
    // The ties choose the later row.
    EXPECT_EQ(idx[0], 1);

    // Ill-conditioned: Hilbert 10 (condition 1.6e13).
    const int32_t n = 10;
    Tmatrix H = Hilbert(n);
    Tvector b = Krat(H, Tvector(n, 1));
    ASSERT_TRUE(RozkladLU(H, n, idx));
    ASSERT_TRUE(ResitLU(H, n, idx, b));
    for (int32_t i = 0; i < n; ++i) EXPECT_NEAR(static_cast<double>(b[i]), 1.0, 1e-4);
}

TEST(MaticeLU, OverflowingSolveFailsInsteadOfGivingInfinity)
{
    // The replaced pivot 1e-20 turns a right-hand side near the top of the range
    // into an overflow.
    Tmatrix S{{1, 1}, {1, 1}};
    TindexVector idx;
    ASSERT_TRUE(RozkladLU(S, 2, idx));
    const real velke = std::numeric_limits<real>::max() / 8;
    Tvector b{velke, -velke};
    const Tvector puvodni = b;
    EXPECT_FALSE(ResitLU(S, 2, idx, b));
    EXPECT_EQ(b, puvodni);
}

// ---------------------------------------------------------------- Cholesky

TEST(MaticeCholesky, FactorInverseAndProductOfAKnownMatrix)
{
    // N = [[4,2],[2,3]] = L L^T with L = [[2,0],[1,sqrt 2]]; N^-1 = (1/8)[[3,-2],[-2,4]].
    Tmatrix M{{4, 2}, {2, 3}};
    Tvector p;
    ASSERT_TRUE(RozkladCholesky(M, p, 2));
    EXPECT_EQ(p[0], 2);
    EXPECT_NEAR(static_cast<double>(p[1]), std::sqrt(2.0), 1e-16);
    EXPECT_EQ(M[0][1], 1);   // L[1][0], held transposed
    EXPECT_EQ(M[1][0], 2);   // the lower triangle keeps the input
    ASSERT_TRUE(InverzeFaktoru(M, p, 2));
    EXPECT_EQ(M[0][0], 0.5L);
    EXPECT_NEAR(static_cast<double>(M[0][1]), -0.5 / std::sqrt(2.0), 1e-16);
    ASSERT_TRUE(SoucinInverze(M, 2, 0, 1));
    EXPECT_NEAR(static_cast<double>(M[0][0]), 3.0 / 8, 1e-18);
    EXPECT_NEAR(static_cast<double>(M[1][1]), 4.0 / 8, 1e-18);
    EXPECT_NEAR(static_cast<double>(M[0][1]), -2.0 / 8, 1e-18);
    EXPECT_EQ(M[0][1], M[1][0]);
}

TEST(MaticeCholesky, InverseOfALargerMatrixInAscendingRanges)
{
    const int32_t n = 40;
    const Tmatrix N = NahodnaSPD(n, 3);
    Tmatrix M = N;
    Tvector p;
    ASSERT_TRUE(RozkladCholesky(M, p, n));
    ASSERT_TRUE(InverzeFaktoru(M, p, n));
    // One caller going through its ranges in ascending order.
    ASSERT_TRUE(SoucinInverze(M, n, 0, 12));
    ASSERT_TRUE(SoucinInverze(M, n, 13, n - 1));
    EXPECT_LT(MaxOdchylkaOdJednotkove(N, M, n), 1e-14);
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) EXPECT_EQ(M[i][j], M[j][i]);
}

TEST(MaticeCholesky, ElementTestAndNegativeDiagonal)
{
    struct Pripad {
        const char* nazev;
        Tmatrix M;
        bool uspech;
    };
    const Pripad pripady[] = {
        {"diagonal 5e-11", {{1, 0}, {0, 5e-11L}}, false},
        {"diagonal -5e-11", {{1, 0}, {0, -5e-11L}}, false},
        // a tiny off-diagonal element leaves the matrix well conditioned: it must pass
        {"off-diagonal 5e-11", {{1, 5e-11L}, {5e-11L, 1}}, true},
        {"off-diagonal -5e-11", {{1, -5e-11L}, {-5e-11L, 1}}, true},
        {"off-diagonal exactly 0", {{1, 0}, {0, 4}}, true},
        {"just above the limit", {{1, 0}, {0, 2e-10L}}, true},
        {"zero diagonal", {{1, 0}, {0, 0}}, false},
        {"negative diagonal", {{1, 0}, {0, -1}}, false},
        {"singular after elimination", {{1, 1}, {1, 1}}, false},
        {"indefinite", {{1, 2}, {2, 1}}, false},
    };
    for (const Pripad& c : pripady) {
        Tmatrix M = c.M;
        Tvector p;
        EXPECT_EQ(RozkladCholesky(M, p, 2), c.uspech) << c.nazev;
        for (const auto& r : M)
            for (real x : r) EXPECT_TRUE(std::isfinite(x)) << c.nazev;
    }
    // Hilbert 6 passes; its inverse is known to have integer elements
    // ((H6^-1)[0][0] = 36, [5][5] = 11 * C(10,5)^2 = 698544, [0][5] = -6 * C(11,5) = -2772).
    Tmatrix H = Hilbert(6);
    Tvector p;
    ASSERT_TRUE(RozkladCholesky(H, p, 6));
    ASSERT_TRUE(InverzeFaktoru(H, p, 6));
    ASSERT_TRUE(SoucinInverze(H, 6, 0, 5));
    EXPECT_NEAR(static_cast<double>(H[0][0]), 36, 1e-6);
    EXPECT_NEAR(static_cast<double>(H[5][5]), 698544, 1e-3);
    EXPECT_NEAR(static_cast<double>(H[0][5]), -2772, 1e-4);
}

// ---------------------------------------------------------------- SVD

namespace {

void OverRozklad(const Tmatrix& A, const Tmatrix& U, const Tvector& w, const Tmatrix& V, double tol)
{
    const std::size_t m = A.size(), n = A[0].size();
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            real s = 0;
            for (std::size_t k = 0; k < n; ++k) s += U[i][k] * w[k] * V[j][k];
            EXPECT_NEAR(static_cast<double>(s), static_cast<double>(A[i][j]), tol) << i << "," << j;
        }
    // Orthonormal columns of U and V.
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b) {
            real su = 0, sv = 0;
            for (std::size_t i = 0; i < m; ++i) su += U[i][a] * U[i][b];
            for (std::size_t i = 0; i < n; ++i) sv += V[i][a] * V[i][b];
            if (w[a] != 0 && w[b] != 0) {
                EXPECT_NEAR(static_cast<double>(su), a == b ? 1.0 : 0.0, tol);
            }
            EXPECT_NEAR(static_cast<double>(sv), a == b ? 1.0 : 0.0, tol);
        }
    for (std::size_t k = 0; k < n; ++k) EXPECT_GE(w[k], 0);
}

} // namespace

TEST(MaticeSVD, ReconstructsSquareRectangularAndRankDeficientMatrices)
{
    std::mt19937 g(7);
    std::uniform_real_distribution<double> r(-3, 3);
    Tmatrix A(7, Tvector(7));
    for (auto& radek : A)
        for (real& x : radek) x = static_cast<real>(r(g));
    Tmatrix U = A, V;
    Tvector w;
    ASSERT_TRUE(RozkladSVD(U, w, V));
    OverRozklad(A, U, w, V, 1e-16);

    Tmatrix B(9, Tvector(4));   // more rows than columns
    for (auto& radek : B)
        for (real& x : radek) x = static_cast<real>(r(g));
    U = B;
    ASSERT_TRUE(RozkladSVD(U, w, V));
    OverRozklad(B, U, w, V, 1e-16);

    // Rank 1: a single non-zero singular value, sqrt(14) * sqrt(3) for u v^T with
    // u = (1,2,3) and v = (1,1,1).
    Tmatrix C{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    U = C;
    ASSERT_TRUE(RozkladSVD(U, w, V));
    OverRozklad(C, U, w, V, 1e-17);
    int nenulovych = 0;
    for (int32_t k = 0; k < 3; ++k)   // w is not shortened: only its first n values are new
        if (const real x = w[k]; x > 1e-15L) {
            ++nenulovych;
            EXPECT_NEAR(static_cast<double>(x), std::sqrt(42.0), 1e-15);
        }
    EXPECT_EQ(nenulovych, 1);
}

TEST(MaticeSVD, NegativeValuesAreMadePositiveAndKnownValuesFound)
{
    Tmatrix D{{3, 0, 0}, {0, -2, 0}, {0, 0, 0.5L}};
    Tmatrix U = D, V;
    Tvector w;
    ASSERT_TRUE(RozkladSVD(U, w, V));
    Tvector serazene = w;
    std::sort(serazene.begin(), serazene.end());
    EXPECT_EQ(serazene, (Tvector{0.5L, 2, 3}));
    OverRozklad(D, U, w, V, 1e-18);
}

TEST(MaticeSVD, ArithmeticFaultFails)
{
    Tmatrix A{{1, std::numeric_limits<real>::infinity()}, {0, 1}};
    Tvector w;
    Tmatrix V;
    EXPECT_FALSE(RozkladSVD(A, w, V));
    Tmatrix prazdna;
    EXPECT_FALSE(RozkladSVD(prazdna, w, V));
}

TEST(MaticeSVD, ThresholdExamples)
{
    Tvector w{4, 0, 1e-20L};
    ASSERT_TRUE(PrahSVD(w, 3));
    EXPECT_EQ(w, (Tvector{0.25L, 0, 0}));
    Tvector nula{0, 0};
    EXPECT_FALSE(PrahSVD(nula, 2));
    // The limit sqrt(2n + 1) / 2 * max|w| * 1e-16: for n = 4 and max 1 it is 1.5e-16;
    // negative values are dropped.
    Tvector hranice{1, 1.6e-16L, 1.4e-16L, -0.5L};
    ASSERT_TRUE(PrahSVD(hranice, 4));
    EXPECT_EQ(hranice[0], 1);
    EXPECT_EQ(hranice[1], 1 / 1.6e-16L);
    EXPECT_EQ(hranice[2], 0);
    EXPECT_EQ(hranice[3], 0);
}

TEST(MaticeSVD, PseudoInverseSolvesASingularSystem)
{
    // N = [[1,1],[1,1]]: pseudo-inverse (1/4)[[1,1],[1,1]]; for b = (2,2) the
    // minimum-norm solution is (1,1).
    const Tmatrix N{{1, 1}, {1, 1}};
    Tmatrix U = N, V;
    Tvector w;
    ASSERT_TRUE(RozkladSVD(U, w, V));
    ASSERT_TRUE(PrahSVD(w, 2));
    Tmatrix C;
    NulovaMatice(C, 2, 2);
    ASSERT_TRUE(SoucinSVD(C, V, U, 2, 0, 1, w));
    for (int32_t i = 0; i < 2; ++i)
        for (int32_t j = 0; j < 2; ++j) EXPECT_NEAR(static_cast<double>(C[i][j]), 0.25, 1e-17);
    Tvector dx(2, 0);
    ASSERT_TRUE(SoucinMaticeVektor(dx, Tvector{2, 2}, C, 2, 0, 1));
    EXPECT_NEAR(static_cast<double>(dx[0]), 1, 1e-16);
    EXPECT_NEAR(static_cast<double>(dx[1]), 1, 1e-16);
}

// ---------------------------------------------------------------- summation order

namespace {

// The algorithms written as plain loops, element by element. The kit arranges its
// loops differently (rows instead of columns, sums carried side by side), but each
// element must get the same operations in the same order, so the results agree
// bit for bit.
void PrimoLDLT(Tmatrix& M, Tvector& d, int32_t n)
{
    Tvector w(n);
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = 0; j < i; ++j) w[j] = M[i][j] * M[j][j];
        real s = 0;
        for (int32_t j = 0; j < i; ++j) s += M[i][j] * w[j];
        M[i][i] = M[i][i] - s;
        for (int32_t k = i + 1; k < n; ++k) {
            real t = 0;
            for (int32_t j = 0; j < i; ++j) t += M[k][j] * w[j];
            M[k][i] = (M[k][i] - t) / M[i][i];
        }
    }
    d.assign(n, 0);
    for (int32_t i = 0; i < n; ++i) {
        d[i] = M[i][i];
        M[i][i] = 1;
        for (int32_t j = i + 1; j < n; ++j) M[i][j] = 0;
    }
}

void PrimoCholeskyInverze(Tmatrix& M, int32_t n)
{
    Tvector p(n);
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = i; j < n; ++j) {
            real s = M[j][i];
            for (int32_t k = i - 1; k >= 0; --k) s -= M[k][i] * M[k][j];
            if (j == i)
                p[i] = std::sqrt(s);
            else
                M[i][j] = s / p[i];
        }
    for (int32_t i = 0; i < n; ++i) {
        M[i][i] = 1 / p[i];
        for (int32_t j = i + 1; j < n; ++j) {
            real s = 0;
            for (int32_t k = i; k < j; ++k) s += M[k][j] * M[i][k];
            M[i][j] = -s / p[j];
        }
    }
    for (int32_t s = 0; s < n; ++s)
        for (int32_t c = 0; c <= s; ++c) {
            real v = 0;
            for (int32_t k = s; k < n; ++k) v += M[s][k] * M[c][k];
            M[c][s] = v;
            M[s][c] = v;
        }
}

void PrimoLU(Tmatrix& a, int32_t n, TindexVector& indx)
{
    Tvector vv(n);
    for (int32_t i = 0; i < n; ++i) {
        real big = 0;
        for (int32_t j = 0; j < n; ++j) big = std::max(big, std::fabs(a[i][j]));
        vv[i] = 1 / big;
    }
    indx.assign(n, 0);
    for (int32_t j = 0; j < n; ++j) {
        for (int32_t i = 0; i < j; ++i) {
            real s = a[i][j];
            for (int32_t k = 0; k < i; ++k) s -= a[i][k] * a[k][j];
            a[i][j] = s;
        }
        real big = 0;
        int32_t imax = j;
        for (int32_t i = j; i < n; ++i) {
            real s = a[i][j];
            for (int32_t k = 0; k < j; ++k) s -= a[i][k] * a[k][j];
            a[i][j] = s;
            if (vv[i] * std::fabs(s) >= big) {
                big = vv[i] * std::fabs(s);
                imax = i;
            }
        }
        if (imax != j) {
            for (int32_t k = 0; k < n; ++k) std::swap(a[imax][k], a[j][k]);
            vv[imax] = vv[j];
        }
        indx[j] = imax;
        if (a[j][j] == 0) a[j][j] = 1e-20L;
        if (j != n - 1)
            for (int32_t i = j + 1; i < n; ++i) a[i][j] /= a[j][j];
    }
}

} // namespace

TEST(MaticePoradiScitani, SolversGiveTheSameBitsAsThePlainLoops)
{
    const int32_t n = 150;   // more than two panels of the LDLT
    const Tmatrix N = NahodnaSPD(n, 21);

    Tmatrix L1 = N, L2 = N;
    Tvector d1, d2;
    ASSERT_TRUE(RozkladLDLT(L1, d1, n));
    PrimoLDLT(L2, d2, n);
    EXPECT_TRUE(L1 == L2);
    EXPECT_TRUE(d1 == d2);

    Tmatrix C1 = N, C2 = N;
    Tvector p;
    ASSERT_TRUE(RozkladCholesky(C1, p, n));
    ASSERT_TRUE(InverzeFaktoru(C1, p, n));
    ASSERT_TRUE(SoucinInverze(C1, n, 0, n - 1));
    PrimoCholeskyInverze(C2, n);
    EXPECT_TRUE(C1 == C2);

    Tmatrix A(n, Tvector(n));
    std::mt19937 g(22);
    std::uniform_real_distribution<double> r(-1, 1);
    for (auto& radek : A)
        for (real& x : radek) x = static_cast<real>(r(g));
    Tmatrix U1 = A, U2 = A;
    TindexVector i1, i2;
    ASSERT_TRUE(RozkladLU(U1, n, i1));
    PrimoLU(U2, n, i2);
    EXPECT_TRUE(U1 == U2);
    EXPECT_TRUE(i1 == i2);
}
