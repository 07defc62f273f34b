// Worker threads of the adjustment engine: one mechanism for every step.
#include "engine/Vlakna.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/MaticeInterni.h"

namespace {

struct Tblok {
    int32_t pocatek;
    int32_t konec;
};

struct TstavKroku {
    std::mutex zamek;
    std::condition_variable zmena;
    int32_t hotovo = 0;
    bool chyba = false;
};

// One block with every failure turned into false.
bool ProvestBlok(const TpraceVlakna& prace, const Tblok& b)
{
    try {
        ThlidacAritmetiky hlidac;
        const bool ok = prace(b.pocatek, b.konec);
        return ok && !hlidac.Chyba();
    } catch (...) {
        return false;
    }
}

// The observation-major copy of the first u rows of A, or false when A is
// inconsistent or refers to observations that p (and l) do not have.
bool Transpozice(const Tsparse& A, int32_t u, std::size_t pocetMereni, Tsparse& AT)
{
    if (u < 0 || A.index.size() < static_cast<std::size_t>(u) || A.data.size() < static_cast<std::size_t>(u))
        return false;
    int32_t m = 0;
    for (int32_t i = 0; i < u; ++i) {
        if (A.index[i].size() != A.data[i].size()) return false;
        for (int32_t k : A.index[i]) {
            if (k < 0 || static_cast<std::size_t>(k) >= pocetMereni) return false;
            if (k + 1 > m) m = k + 1;
        }
    }
    AT = SparseTranspozice(A, m, u);
    return true;
}

} // namespace

bool SpustitVlakna(const TindexVector& hranice, const TpraceVlakna& prace, const TobsluhaCekani& obsluha)
{
    std::vector<Tblok> bloky;
    for (std::size_t i = 0; i + 1 < hranice.size(); ++i) {
        // Boundaries that go back would give two workers the same rows.
        if (hranice[i + 1] < hranice[i]) return false;
        if (hranice[i] < hranice[i + 1]) bloky.push_back({hranice[i], hranice[i + 1] - 1});
    }
    if (bloky.empty()) return true;
    // A single small block runs here: a thread of its own would cost more than the block
    // (the window is kept alive by the steps of large work only).
    constexpr int32_t kMalyBlok = 512;
    if (bloky.size() == 1 && bloky[0].konec - bloky[0].pocatek < kMalyBlok) return ProvestBlok(prace, bloky[0]);

    TstavKroku stav;
    std::vector<std::thread> vlakna;
    std::vector<Tblok> naMiste;
    // Reserved up front: once a thread runs, nothing may throw before it is joined.
    vlakna.reserve(bloky.size());
    naMiste.reserve(bloky.size());
    for (const Tblok& b : bloky) {
        try {
            vlakna.emplace_back([&stav, &prace, b] {
                const bool ok = ProvestBlok(prace, b);
                {
                    std::lock_guard<std::mutex> z(stav.zamek);
                    if (!ok) stav.chyba = true;
                    ++stav.hotovo;
                }
                stav.zmena.notify_one();
            });
        } catch (...) {   // no thread to be had: the block runs here
            naMiste.push_back(b);
        }
    }
    const int32_t spusteno = static_cast<int32_t>(vlakna.size());

    bool chybaNaMiste = false;
    for (const Tblok& b : naMiste)
        if (!ProvestBlok(prace, b)) chybaNaMiste = true;

    std::exception_ptr vyjimka;
    {
        std::unique_lock<std::mutex> z(stav.zamek);
        while (stav.hotovo < spusteno) {
            if (obsluha && !vyjimka) {
                z.unlock();
                try {
                    obsluha();
                } catch (...) {
                    vyjimka = std::current_exception();
                }
                z.lock();
            }
            stav.zmena.wait_for(z, std::chrono::milliseconds(10), [&] { return stav.hotovo >= spusteno; });
        }
    }
    for (std::thread& t : vlakna) t.join();
    if (vyjimka) std::rethrow_exception(vyjimka);
    return !stav.chyba && !chybaNaMiste;
}

bool VlaknaNaplnitATPA_ATPL(Tmatrix& N, Tvector& y, const Tsparse& A, const Tvector& p, const Tvector& l, int32_t u,
                            const TindexVector& hranice, const TobsluhaCekani& obsluha)
{
    if (u <= 0) return true;
    Tsparse AT;
    if (!Transpozice(A, u, std::min(p.size(), l.size()), AT)) return false;
    return SpustitVlakna(
        hranice,
        [&](int32_t od, int32_t po) {
            return SoucinATPA(N, A, AT, p, od, po, u) && SoucinATPL(y, p, l, A, od, po);
        },
        obsluha);
}

bool VlaknaNaplnitATPA(Tmatrix& N, const Tsparse& A, const Tvector& p, int32_t u, const TindexVector& hranice,
                       const TobsluhaCekani& obsluha)
{
    if (u <= 0) return true;
    Tsparse AT;
    if (!Transpozice(A, u, p.size(), AT)) return false;
    return SpustitVlakna(
        hranice, [&](int32_t od, int32_t po) { return SoucinATPA(N, A, AT, p, od, po, u); }, obsluha);
}

bool VlaknaSoucinSVD(Tmatrix& C, const Tmatrix& V, const Tmatrix& U, const Tvector& w, int32_t n,
                     const TindexVector& hranice, bool reseniRovnic, Tvector& dx, const Tvector& b,
                     const TobsluhaCekani& obsluha)
{
    return SpustitVlakna(
        hranice,
        [&](int32_t od, int32_t po) {
            if (!SoucinSVD(C, V, U, n, od, po, w)) return false;
            return !reseniRovnic || SoucinMaticeVektor(dx, b, C, n, od, po);
        },
        obsluha);
}

bool VlaknaSoucinInverze(Tmatrix& M, int32_t n, const TindexVector& hraniceVolajiciho, const TobsluhaCekani& obsluha)
{
    if (n <= 0) return true;
    // Row s of this product costs (s + 1)(n - s), not the n - s of the triangular
    // split: when the caller's blocks cover all rows, the same number of workers
    // gets blocks of equal cost instead (the result does not change).
    TindexVector hranice = hraniceVolajiciho;
    int32_t t = 0;
    for (std::size_t i = 0; i + 1 < hranice.size(); ++i)
        if (hranice[i] < hranice[i + 1]) ++t;
    if (t > 1 && hranice.front() == 0 && hranice.back() == n &&
        std::is_sorted(hranice.begin(), hranice.end())) {
        real celkem = 0;
        for (int32_t r = 0; r < n; ++r) celkem += static_cast<real>(r + 1) * static_cast<real>(n - r);
        hranice.assign(static_cast<std::size_t>(t) + 1, n);
        hranice[0] = 0;
        real soucet = 0;
        int32_t b = 1;
        for (int32_t r = 0; r < n && b < t; ++r) {
            soucet += static_cast<real>(r + 1) * static_cast<real>(n - r);
            if (soucet >= celkem * b / t) hranice[b++] = r + 1;
        }
    }
    const bool ok = SpustitVlakna(
        hranice, [&](int32_t od, int32_t po) { return SoucinInverzeRadky(M, n, od, po); }, obsluha);
    if (!ok) return false;
    // Only now, with every worker finished, may the upper triangle change.
    for (std::size_t i = 0; i + 1 < hranice.size(); ++i)
        SoucinInverzeZrcadlit(M, hranice[i], std::min(hranice[i + 1], n) - 1);
    return true;
}

bool VlaknaInverzeLU(Tmatrix& R, const Tmatrix& LU, const TindexVector& index, int32_t c, int32_t n,
                     const TindexVector& hranice, const TobsluhaCekani& obsluha)
{
    return SpustitVlakna(
        hranice, [&](int32_t od, int32_t po) { return InverzeLU(R, LU, index, c, n, od, po); }, obsluha);
}
