#pragma once
// Worker threads of the adjustment engine.
//
// A step splits the rows (or columns) of its result into blocks
// (RozdelitTrojuhelnik / RozdelitRovnomerne of Matice.h), runs one worker per
// non-empty block on its own std::thread, and waits for all of them. While it
// waits, the calling thread calls the hook `obsluha` (when one is given) about
// every 10 ms, so that a window can stay responsive; the application's user
// services provide it.
//
// A worker that returns false, throws, or meets an arithmetic fault (division by
// zero, invalid operation, overflow) makes the whole step fail; the other workers
// still run to their end, and every thread is joined before the step returns, so
// nothing keeps running behind the caller's back. An exception thrown by the hook
// is passed on to the caller after all workers have been joined. When the system
// refuses to start a thread, its block runs on the calling thread instead (the
// result is the same).
//
// The results do not depend on the number of workers: every element is computed
// by one worker, with the same operations in the same order.
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>

#include "engine/Matice.h"

using TobsluhaCekani = std::function<void()>;
// One block: the first and the last row (column) of the worker, both inclusive.
using TpraceVlakna = std::function<bool(int32_t pocatek, int32_t konec)>;

// Runs prace on every non-empty block of hranice (block i = hranice[i] ..
// hranice[i+1] - 1). True when every worker succeeded; false at once, with nothing
// run, when the boundaries are not ascending.
[[nodiscard]] bool SpustitVlakna(const TindexVector& hranice, const TpraceVlakna& prace,
                                 const TobsluhaCekani& obsluha = {});

// Runs a and b: b on a second thread while a runs here when dve (both here, one after the
// other, when no thread is to be had), else one after the other. False when either threw.
// For work split in two halves whose results do not depend on who computes them.
template <class Fa, class Fb>
[[nodiscard]] bool SpustitDve(bool dve, Fa&& a, Fb&& b)
{
    auto provest = [](auto& f) {
        try {
            f();
            return true;
        } catch (...) {
            return false;
        }
    };
    std::thread vlakno;
    bool okB = false;
    if (dve) {
        try {
            vlakno = std::thread([&] { okB = provest(b); });
        } catch (...) {
            vlakno = std::thread();
        }
    }
    const bool okA = provest(a);
    if (vlakno.joinable())
        vlakno.join();
    else
        okB = provest(b);
    return okA && okB;
}

// ---- the four steps of the network adjustment
// How Tmodel2 uses them (u = pocetNeznamych, c = pocetPodminek, n = u + c):
//   Naplnit:                 VlaknaNaplnitATPA_ATPL(maticeATPA, vektorATPL, maticePlanuSparse,
//                                vektorUloziste, vektorRedukovanychMereni, u, indexVlakna, hook)
//   covariance normal matrix: VlaknaNaplnitATPA(maticeATPA, maticePlanuSparse, diagonalaVah, u,
//                                indexVlakna, hook)
//   VyrovnatSVD:             VlaknaSoucinSVD(maticeATPA, maticeUloziste2, maticeUloziste1,
//                                vektorUloziste, n, indexVlakna2, true, vektorPrirustku, vektorATPL, hook)
//   KovariancniMaticeSVD:    the same with reseniRovnic false
//   Cholesky covariance:     VlaknaSoucinInverze(maticeATPA, u, indexVlakna, hook)
//   bordered LU covariance:  VlaknaInverzeLU(maticeUloziste1, maticeATPA, indexLU, c, n, indexVlakna2, hook)
// RozkladLDLT, RozkladCholesky and InverzeFaktoru (Matice.h) take pocetVlakno and the
// hook too.

// Normal matrix and right-hand side: rows of hranice (triangular split of u) of
// N = A^T P A (SoucinATPA) and y = A^T P l (SoucinATPL).
[[nodiscard]] bool VlaknaNaplnitATPA_ATPL(Tmatrix& N, Tvector& y, const Tsparse& A, const Tvector& p,
                                          const Tvector& l, int32_t u, const TindexVector& hranice,
                                          const TobsluhaCekani& obsluha = {});
// Normal matrix alone (for the covariance, with the a-priori weights).
[[nodiscard]] bool VlaknaNaplnitATPA(Tmatrix& N, const Tsparse& A, const Tvector& p, int32_t u,
                                     const TindexVector& hranice, const TobsluhaCekani& obsluha = {});
// Pseudo-inverse rows of hranice (equal split): C = V W+ U^T (SoucinSVD over n
// columns); with reseniRovnic also dx = the same rows of C b (SoucinMaticeVektor).
[[nodiscard]] bool VlaknaSoucinSVD(Tmatrix& C, const Tmatrix& V, const Tmatrix& U, const Tvector& w, int32_t n,
                                   const TindexVector& hranice, bool reseniRovnic, Tvector& dx, const Tvector& b,
                                   const TobsluhaCekani& obsluha = {});
// Fixed datum: M holds the inverse factor (InverzeFaktoru); the rows of
// N^-1 = L^-T L^-1 are formed into the lower triangle by the workers and mirrored
// once all of them have finished, so no worker reads an element another has written.
// As many workers as hranice has blocks; when those blocks cover all n rows, they
// are re-cut to equal costs of this product (row s costs (s + 1)(n - s)).
[[nodiscard]] bool VlaknaSoucinInverze(Tmatrix& M, int32_t n, const TindexVector& hranice,
                                       const TobsluhaCekani& obsluha = {});
// Free network: the columns of hranice (equal split of u) of the inverse of the
// bordered n x n matrix from its LU factors, rows 0 .. n-1-c, into R (InverzeLU).
[[nodiscard]] bool VlaknaInverzeLU(Tmatrix& R, const Tmatrix& LU, const TindexVector& index, int32_t c, int32_t n,
                                   const TindexVector& hranice, const TobsluhaCekani& obsluha = {});
