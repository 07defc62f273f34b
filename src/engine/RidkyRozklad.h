#pragma once
// Sparse LDLT of the (bordered) normal matrix and the selected entries of its inverse.
//
// The matrix is symmetric of order n = u + c: u unknowns, then c condition rows whose own
// block is zero (a free datum). It is given by its lower triangle, column by column
// (TridkaSymetricka). The unknowns are put in an approximate-minimum-degree order; the
// condition rows cannot come first (their diagonal is zero), and the unknowns' block alone is
// singular by exactly the datum defect the conditions remove, so the order is: the unknowns
// whose pivots stay clear of zero in the unknowns' own factorisation, then the conditions,
// then the few unknowns whose pivots vanished there. Every leading block of that order is
// regular, and no pivoting is needed.
//
// The factorisation works by supernodes: runs of columns of (nearly) equal structure, each
// the parent of the one before in the elimination tree, form one dense block of L, so that
// the work is done by dot products of contiguous rows (long double has no vector units).
// The ordering and the symbolic analysis are made once per pattern; the iterations only
// factorise again.
//
// The inverse is formed only on the pattern of the factor (Takahashi's recurrences). That
// pattern holds every pair of unknowns that share an observation and the diagonal, which is
// all the evaluation reads: the 3 x 3 blocks of the points, the orientations and
// q_k = a_k Q a_k^T of every observation. Any other entry is available column by column by
// solving with the factor (Sloupec).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Matice.h"
#include "foundation/Typy.h"

// Lower triangle (diagonal included) of a symmetric matrix, compressed by columns: the rows
// of column j are radek[zacatek[j] .. zacatek[j+1]-1], ascending, the first one j itself.
struct TridkaSymetricka {
    int32_t n = 0;
    std::vector<int64_t> zacatek;
    std::vector<int32_t> radek;
    std::vector<real> hodnota;
};

class TridkyRozklad {
public:
    TridkyRozklad();
    ~TridkyRozklad();
    TridkyRozklad(const TridkyRozklad&) = delete;
    TridkyRozklad& operator=(const TridkyRozklad&) = delete;

    // Threads of the factorisation and of the selected inverse (1 by default): large
    // supernodes are shared by two. The results do not depend on it.
    void NastavitVlakna(int vlakna);

    // Factorises N (u unknowns, the last c rows conditions). The ordering and the symbolic
    // analysis are kept for the next call with the same pattern. False on a zero or
    // vanishing pivot of the unknowns, a zero pivot elsewhere or any arithmetic fault; the
    // factor is then unusable.
    [[nodiscard]] bool Rozlozit(const TridkaSymetricka& N, int32_t u, int32_t c);
    bool JeRozlozeno() const { return rozlozeno_; }
    int32_t Rad() const { return n_; }

    // x solves N x = b with the current factor (b and x of length n; x may be b).
    [[nodiscard]] bool Resit(const Tvector& b, Tvector& x) const;
    // x solves N x = b for a matrix N of the same order without conditions, by conjugate
    // gradients preconditioned with the current factor (that of an earlier N with nearly the
    // same values, as in the iterations of an adjustment). False when the iterations do not
    // settle within maxIteraci or meet a fault; x is then untouched. Settled when a step
    // changes no unknown by more than presnost times the largest unknown.
    [[nodiscard]] bool ResitIteracne(const TridkaSymetricka& N, const Tvector& b, Tvector& x, int maxIteraci,
                                     real presnost, int& iteraci) const;
    // Multiply-adds of one factorisation and of one step of ResitIteracne (for the choice
    // between them).
    double PraceRozkladu() const;
    double PraceIterace(const TridkaSymetricka& N) const;
    // Column j of the inverse (all n rows).
    [[nodiscard]] bool Sloupec(int32_t j, Tvector& x) const;

    // The inverse on the pattern of the factor. False on an arithmetic fault.
    [[nodiscard]] bool VybranaInverze();
    // Entry (i, j) of the inverse when it lies on that pattern (after VybranaInverze).
    [[nodiscard]] bool Prvek(int32_t i, int32_t j, real& hodnota) const;

    // Non-zeros of the factor (for the figures of the benchmarks).
    int64_t NenulovychFaktoru() const;

private:
    struct Tvnitrek;
    std::unique_ptr<Tvnitrek> d_;
    int32_t n_ = 0;
    bool rozlozeno_ = false;
    bool inverze_ = false;
};
