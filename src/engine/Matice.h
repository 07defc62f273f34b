#pragma once
// Matrix kit: dense and row-sparse extended-precision matrices, the products
// that build normal equations from a sparse design matrix, four solvers
// (LDLT, Crout LU, Cholesky with explicit inverse, SVD with pseudo-inverse),
// sign checks and the rules that split rows among worker threads.
//
// Conventions of the whole kit
// - Every real is `real` (80-bit long double).
// - A dimension `n` is the order of the system (number of rows taken part in);
//   n <= 0 means nothing to do and the operation succeeds without touching anything.
// - Every operation that can meet an arithmetic fault (division by zero, square
//   root of a negative number, overflow, an invalid operation) returns false when it
//   does, and never leaves an infinity or NaN in a result it reports as good.
//   Inconsistent arguments (a matrix smaller than n, an index out of range) are
//   reported the same way. Results are [[nodiscard]] so that no failure goes unseen.
// - An output vector shorter than the system is lengthened; a longer one keeps its
//   elements past n (the model's work vector serves several sizes).
// - Copies of matrices, vectors and sparse records are deep: plain assignment.
// - The range products (SoucinATPA, SoucinATPL, SoucinSVD, SoucinMaticeVektor,
//   SoucinInverzeRadky, InverzeLU) write only their own rows (with the mirrored
//   elements of those rows) or columns, and read only inputs nobody writes during the
//   call, so several workers may run them at once on the same matrices (see Vlakna.h).
//   Every element is summed in the same order whatever the split, so the results do not
//   depend on the number of workers, bit for bit.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Typy.h"

using Tvector = std::vector<real>;
using TindexVector = std::vector<int32_t>;
using Tmatrix = std::vector<Tvector>;          // M[r][c]: row r, column c
using TindexMatrix = std::vector<TindexVector>;

// Row-sparse matrix. Row r holds the pairs (index[r][k], data[r][k]).
// The design matrix is held unknown-major: row = unknown, entry = (observation
// index, partial derivative), observation indices ascending within each row.
struct Tsparse {
    Tmatrix data;
    TindexMatrix index;
};

// ---------------------------------------------------------------- sparse records
void SparseVyprazdnit(Tsparse& A);
void SparsePocetRadku(Tsparse& A, int32_t n);
// Sets the length of row r to k entries; new positions are (column 0, value 0).
void SparseDelkaRadku(Tsparse& A, int32_t r, int32_t k);
void SparsePridat(Tsparse& A, int32_t r, int32_t sloupec, real hodnota);
void SparseZapsat(Tsparse& A, int32_t r, int32_t pozice, int32_t sloupec, real hodnota);
// m rows: for each source row i ascending and each entry (c, v), appends (i, v) to
// row c. Turns the unknown-major design matrix into an observation-major one (rows
// of the result stay in ascending unknown order). Entries with c outside 0..m-1 are
// a programming error: std::out_of_range. With pocetRadku >= 0 only the first
// pocetRadku source rows take part.
Tsparse SparseTranspozice(const Tsparse& A, int32_t m, int32_t pocetRadku = -1);

// ---------------------------------------------------------------- dense utilities
void NulovaMatice(Tmatrix& M, int32_t radku, int32_t sloupcu);
void NulovyVektor(Tvector& v, int32_t n);
void NulovyIndexVektor(TindexVector& v, int32_t n);
void PridatDoVektoru(Tvector& v, real hodnota);
int32_t PridatDoIndexVektoru(TindexVector& v, int32_t hodnota);   // index of the new element
// Inserts at position p (0 <= p <= length; p = length appends). Any other p is a
// programming error: std::logic_error("Assertion failure").
void VlozitDoVektoru(Tvector& v, int32_t p, real hodnota);
// Ascending sort of v[od..po] (quicksort, middle element as pivot).
void SetriditVektor(Tvector& v, int32_t od, int32_t po);
void NegovatVektor(Tvector& v);
// Copies the top-left n x n block of src into dst (dst must be at least n x n).
void KopirovatBlok(Tmatrix& dst, const Tmatrix& src, int32_t n);
// Rows r1..r2, columns c1..c2; empty when r1 or c1 < 0, r2 < r1, c2 < c1, or r2 / c2
// lie past the matrix.
Tmatrix PodMatice(const Tmatrix& M, int32_t r1, int32_t r2, int32_t c1, int32_t c2);
// The symmetric k x k block starting at diagonal index s, read from the lower
// triangle and mirrored. Empty when the block does not fit.
Tmatrix SymetrickyBlok(const Tmatrix& M, int32_t s, int32_t k);

// ---------------------------------------------------------------- reductions
[[nodiscard]] bool SoucetCtvercu(const Tvector& v, real& vysledek);                      // sum v^2
[[nodiscard]] bool SoucetCtvercuVah(const Tvector& v, const Tvector& p, real& vysledek); // sum v^2 p

// ---------------------------------------------------------------- sparse products
// A is unknown-major (row r = unknown r); p weights and l reduced observations are
// indexed by observation. Every product a*p*b is evaluated as (a*p)*b, and every
// sum runs over ascending observation index.

// Sum over the common observations of rows i and j: sum a_ki * p_k * a_kj
// (p == nullptr: unweighted). Merge of the two ascending lists; rows whose
// observation ranges do not overlap give 0 without looking at their entries.
[[nodiscard]] bool SoucinRadku(const Tsparse& A, int32_t i, int32_t j, const Tvector* p, real& vysledek);

// N[i][j] = sum a_ki a_kj for i, j in 0..n-1 (full symmetric, unweighted).
[[nodiscard]] bool SoucinATA(Tmatrix& N, const Tsparse& A, int32_t n);
// Rows prvni..posledni of the weighted normal matrix: N[i][j] = N[j][i] =
// sum a_ki p_k a_kj for j = i..n-1. The cost follows the overlapping non-zeros,
// not n^2 pairs. The variant with AT takes the observation-major transpose
// (SparseTranspozice(A, m)) so that concurrent callers need not each build it.
[[nodiscard]] bool SoucinATPA(Tmatrix& N, const Tsparse& A, const Tvector& p,
                              int32_t prvni, int32_t posledni, int32_t n);
[[nodiscard]] bool SoucinATPA(Tmatrix& N, const Tsparse& A, const Tsparse& AT, const Tvector& p,
                              int32_t prvni, int32_t posledni, int32_t n);
// y_i += sum a_ki l_k for i in 0..n-1 (y is not cleared).
[[nodiscard]] bool SoucinATL(Tvector& y, const Tvector& l, const Tsparse& A, int32_t n);
// y_i = sum a_ki p_k l_k for i in prvni..posledni (those elements cleared first).
[[nodiscard]] bool SoucinATPL(Tvector& y, const Tvector& p, const Tvector& l, const Tsparse& A,
                              int32_t prvni, int32_t posledni);
// v = l - A dx over the first m observations (v is resized to m).
[[nodiscard]] bool VypocetOprav(Tvector& v, const Tvector& dx, const Tvector& l, int32_t m, const Tsparse& A);
// q_k = (A Q A^T)_kk for k in 0..m-1, AT observation-major.
[[nodiscard]] bool DiagonalaAQAT(Tvector& q, const Tsparse& AT, const Tmatrix& Q, int32_t m);

// ---------------------------------------------------------------- solvers
// LDLT without pivoting. In place: M := unit lower triangular L (upper triangle 0,
// diagonal 1), d := D. Only the lower triangle of M is read. A zero pivot fails.
// The optional worker count shares the rows below each panel of columns among that
// many threads (the result is the same bit for bit); while they run, the calling
// thread calls obsluha now and then (see Vlakna.h).
[[nodiscard]] bool RozkladLDLT(Tmatrix& M, Tvector& d, int32_t n, int32_t pocetVlaken = 1,
                               const std::function<void()>& obsluha = {});
// x solves L D L^T x = b.
[[nodiscard]] bool ResitLDLT(Tvector& x, const Tmatrix& L, const Tvector& d, int32_t n, const Tvector& b);

// Crout LU with implicit partial pivoting. index[j] receives the pivot row of
// column j. A row of zeros fails; an exactly zero pivot is replaced by 1e-20.
[[nodiscard]] bool RozkladLU(Tmatrix& M, int32_t n, TindexVector& index);
// b := solution of the system whose LU factors are given. False only when the
// solution overflows (a replaced zero pivot can do that); b is then unchanged.
[[nodiscard]] bool ResitLU(const Tmatrix& LU, int32_t n, const TindexVector& index, Tvector& b);
// Columns prvniSloupec..posledniSloupec of the inverse into R, rows 0..n-1-c only.
[[nodiscard]] bool InverzeLU(Tmatrix& R, const Tmatrix& LU, const TindexVector& index, int32_t c, int32_t n,
                             int32_t prvniSloupec, int32_t posledniSloupec);

// Cholesky N = L L^T. The factor is held transposed in the strict upper triangle,
// its diagonal in p; the lower triangle keeps the input. Fails when any element
// (on or off the diagonal) satisfies 0 < |sum| < 1e-10, on a negative or zero
// diagonal, or on any other arithmetic fault. The optional workers share the
// columns right of each panel of rows (the result is the same bit for bit).
[[nodiscard]] bool RozkladCholesky(Tmatrix& M, Tvector& p, int32_t n, int32_t pocetVlaken = 1,
                                   const std::function<void()>& obsluha = {});
// Replaces the factor by its inverse: the upper triangle incl. diagonal then holds
// L^-1 transposed. The rows are formed in the lower triangle first (used as work
// space; the input kept there by RozkladCholesky is lost) and copied up at the end,
// so that the optional workers can share the rows.
[[nodiscard]] bool InverzeFaktoru(Tmatrix& M, const Tvector& p, int32_t n, int32_t pocetVlaken = 1,
                                  const std::function<void()>& obsluha = {});
// Rows prvni..posledni of N^-1 = L^-T L^-1, stored symmetrically (both triangles).
// Safe for one caller going through its ranges in ascending order. For several
// concurrent workers use SoucinInverzeRadky in the workers and then
// SoucinInverzeZrcadlit once all of them have finished (Vlakna.h does this).
[[nodiscard]] bool SoucinInverze(Tmatrix& M, int32_t n, int32_t prvni, int32_t posledni);
// The worker half: rows prvni..posledni of the product into the lower triangle and
// the diagonal only. The lower triangle is never read by the product and a diagonal
// element only by its own row, so no worker reads what another has written.
[[nodiscard]] bool SoucinInverzeRadky(Tmatrix& M, int32_t n, int32_t prvni, int32_t posledni);
// Copies the lower triangle of rows prvni..posledni into the upper triangle.
void SoucinInverzeZrcadlit(Tmatrix& M, int32_t prvni, int32_t posledni);

// Golub-Reinsch SVD: M (m x n) becomes U, w the n singular values (not sorted),
// V (resized to n x n), M_in = U diag(w) V^T. Fails after 30 sweeps without
// convergence of one value or on any arithmetic fault.
[[nodiscard]] bool RozkladSVD(Tmatrix& M, Tvector& w, Tmatrix& V);
// Inverts the significant singular values (w_i > sqrt(2n+1)/2 * max|w| * 1e-16)
// and zeroes the rest; false when none remains.
[[nodiscard]] bool PrahSVD(Tvector& w, int32_t n);
// C[r][c] = sum_k V[r][k] w_k U[c][k] for r in prvni..posledni, c in 0..n-1.
[[nodiscard]] bool SoucinSVD(Tmatrix& C, const Tmatrix& V, const Tmatrix& U, int32_t n,
                             int32_t prvni, int32_t posledni, const Tvector& w);
// y_r = sum_i C[r][i] b_i for r in prvni..posledni (those elements cleared first).
[[nodiscard]] bool SoucinMaticeVektor(Tvector& y, const Tvector& b, const Tmatrix& C, int32_t n,
                                      int32_t prvni, int32_t posledni);

// ---------------------------------------------------------------- checks
bool KontrolaDiagonaly(const Tmatrix& M, int32_t prvni, int32_t posledni);
bool KontrolaNezapornosti(const Tvector& v);

// ---------------------------------------------------------------- work splitting
// Both rules reduce t to min(t, n) (and a t below 1 to 1) and write it back;
// hranice gets t + 1 boundaries 0 = b_0 <= ... <= b_t = n, block i being rows
// b_i .. b_{i+1} - 1. With n <= 0 there are no blocks: t = 0, hranice = {0}.
// Equal shares of the upper triangle of an n x n symmetric product.
void RozdelitTrojuhelnik(TindexVector& hranice, int32_t n, int32_t& t);
// Equal numbers of rows.
void RozdelitRovnomerne(TindexVector& hranice, int32_t n, int32_t& t);
