#include "engine/Spolehlivost.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/Kvantil.h"
#include "engine/Model2.h"
#include "engine/Vlakna.h"
#include "foundation/Nastaveni.h"

// ------------------------------------------------------------------ chi-square distribution

namespace {

constexpr real EPS = std::numeric_limits<real>::epsilon();
constexpr real NAN_R = std::numeric_limits<real>::quiet_NaN();
// Squares below this keep too few digits to be compared (the smallest normal number times 2^64).
constexpr real kMalyKvadrat = std::numeric_limits<real>::min() * 18446744073709551616.0L;

// x^a e^-x / Gamma(a), the common factor of both expansions (in logarithms, so that large
// a and x do not overflow).
real Predfaktor(real a, real x)
{
    if (x == 0) return 0;
    return std::exp(a * std::log(x) - x - std::lgamma(a));
}

// P(a, x) by its power series; good for x < a + 1.
real RadaP(real a, real x)
{
    real clen = 1 / a, suma = clen;
    for (int n = 1; n < 100000; ++n) {
        clen *= x / (a + n);
        suma += clen;
        if (std::fabs(clen) < std::fabs(suma) * EPS) break;
    }
    return suma * Predfaktor(a, x);
}

// Q(a, x) by its continued fraction (modified Lentz); good for x >= a + 1.
real ZlomekQ(real a, real x)
{
    constexpr real MALO = std::numeric_limits<real>::min() / EPS;
    real b = x + 1 - a, c = 1 / MALO, d = 1 / b, h = d;
    for (int i = 1; i < 100000; ++i) {
        const real an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < MALO) d = MALO;
        c = b + an / c;
        if (std::fabs(c) < MALO) c = MALO;
        d = 1 / d;
        const real delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < EPS) break;
    }
    return Predfaktor(a, x) * h;
}

}  // namespace

real GamaDolni(real a, real x)
{
    if (!(a > 0) || !(x >= 0) || !std::isfinite(a)) return NAN_R;
    if (std::isinf(x)) return 1;
    return x < a + 1 ? RadaP(a, x) : 1 - ZlomekQ(a, x);
}

real GamaHorni(real a, real x)
{
    if (!(a > 0) || !(x >= 0) || !std::isfinite(a)) return NAN_R;
    if (std::isinf(x)) return 0;
    return x < a + 1 ? 1 - RadaP(a, x) : ZlomekQ(a, x);
}

real ChiKvadratDistribuce(real x, real f)
{
    return GamaDolni(f / 2, x / 2);
}

real KvantilChiKvadrat(real p, real f)
{
    if (!(p > 0 && p < 1) || !(f > 0) || !std::isfinite(f))
        throw std::domain_error("chi-square quantile: argument out of range");
    const real a = f / 2;
    // Work in the tail that is smaller, so that the target keeps its relative precision.
    const bool dolniChvost = p <= 0.5L;
    const real cil = dolniChvost ? p : 1 - p;
    auto chvost = [&](real y) { return dolniChvost ? GamaDolni(a, y) : GamaHorni(a, y); };

    // Start: Wilson-Hilferty; for a small lower tail the leading term of the series,
    // P(a, y) ~ y^a / Gamma(a + 1).
    const real z = InverzniNormalni(p);
    const real t = 2 / (9 * f);
    real x = f * std::pow(std::max(1 - t + z * std::sqrt(t), real(0.01L)), 3) / 2;
    if (dolniChvost) {
        const real maly = std::exp((std::log(p) + std::lgamma(a + 1)) / a);
        if (maly < a / 2 || !(x > 0)) x = maly;
    }
    // Bracket [dolni, horni] of the root of P(a, y) = p, kept while Newton runs, so that a
    // step that leaves it falls back to bisection.
    real dolni = 0, horni = std::max(x, a) + 1;
    while (GamaDolni(a, horni) < p) horni *= 2;
    if (!(x > dolni && x < horni)) x = (dolni + horni) / 2;
    for (int i = 0; i < 400; ++i) {
        const real P = chvost(x);
        // g(y) = P(a, y) - p has the sign of (tail - cil) in the lower tail, the opposite in the upper
        const real g = dolniChvost ? P - cil : cil - P;
        if (g == 0) return 2 * x;
        if (g < 0) dolni = x;
        else horni = x;
        const real hustota = Predfaktor(a, x) / x;
        real novy = hustota > 0 ? x - g / hustota : NAN_R;
        if (!(novy > dolni && novy < horni)) novy = (dolni + horni) / 2;
        const bool hotovo = std::fabs(novy - x) <= 1e-15L * x || horni - dolni <= 1e-16L * horni;
        x = novy;
        if (hotovo) break;
    }
    if (!std::isfinite(x)) throw std::domain_error("chi-square quantile: no convergence");
    return 2 * x;
}

real Delta0(real alfa0, real beta0)
{
    return KvantilOdlehlosti(alfa0) + InverzniNormalni(beta0);
}

// ------------------------------------------------------------------ reliability

bool PolohaRovnice(const int32_t velikost[7], int32_t k, int& blok, int32_t& zaznam, int& slozka)
{
    if (k < 0) return false;
    int32_t o = 0;
    for (int b = 0; b < 7; ++b) {
        const int32_t n = std::max(velikost[b], 0);
        if (k < o + n) {
            blok = b;
            zaznam = k - o;
            slozka = 0;
            if (b == 6) {
                // plumbing: every X equation first, then every Y equation
                const int32_t P = n / 2;
                if (zaznam >= P) {
                    zaznam -= P;
                    slozka = 1;
                }
            }
            return true;
        }
        o += n;
    }
    return false;
}

bool VypocistSpolehlivost(const TvstupSpolehlivosti& in, real alfa0, real beta0, real mezSlaba,
                          Tspolehlivost& out)
{
    try {
        out = Tspolehlivost{};
        out.alfa0 = alfa0;
        out.beta0 = beta0;
        out.mezSlaba = mezSlaba;
        out.delta0 = Delta0(alfa0, beta0);
        const int32_t m = in.m;
        if (!in.AT || !in.p || !in.v || !in.q || m < 0 || in.u < 0 || in.pocetSouradnic > in.u) return false;
        if (static_cast<int32_t>(in.AT->index.size()) < m || static_cast<int32_t>(in.AT->data.size()) < m ||
            static_cast<int32_t>(in.p->size()) < m || static_cast<int32_t>(in.v->size()) < m ||
            static_cast<int32_t>(in.q->size()) < m || !(in.sigma0 > 0))
            return false;
        int32_t soucet = 0;
        for (int b = 0; b < 7; ++b) soucet += std::max(in.velikostBloku[b], 0);
        if (soucet != m) return false;

        out.vnejsi = static_cast<bool>(in.resit);
        out.rovnice.assign(static_cast<std::size_t>(m), TspolehlivostRovnice{});
        // Equations k of od .. po-1; every equation is computed alone, so the result does
        // not depend on how the equations are shared between threads.
        auto rovnice = [&](int32_t od, int32_t po) {
            Tvector dx;
            for (int32_t k = od; k < po; ++k) {
                TspolehlivostRovnice& e = out.rovnice[k];
                const real p = (*in.p)[k];
                if (!(p > 0) || !std::isfinite(p)) return false;
                const real sigma = in.sigma0 / std::sqrt(p);
                real r = 1 - p * (*in.q)[k];
                if (!std::isfinite(r)) return false;
                r = std::clamp(r, real(0), real(1));
                e.r = r;
                e.sigmaV = sigma * std::sqrt(r);
                if (r < MIN_REDUNDANCE) {
                    e.kontrola = Tkontrola::zadna;
                    continue;
                }
                e.kontrola = r < mezSlaba ? Tkontrola::slaba : Tkontrola::ok;
                e.w = (*in.v)[k] / e.sigmaV;
                e.mdb = out.delta0 * sigma / std::sqrt(r);
                if (!std::isfinite(e.w) || !std::isfinite(e.mdb)) return false;
                if (!in.resit) continue;
                // dx = Q a_k^T p_k MDB_k
                const TindexVector& idx = in.AT->index[k];
                const Tvector& a = in.AT->data[k];
                if (!in.resit(idx, a, dx) || static_cast<int32_t>(dx.size()) < in.pocetSouradnic) return false;
                const real s = p * e.mdb;
                const real as = std::fabs(s);
                real xy = 0, z = 0;
                // The largest horizontal shift: hypot costs tens of products, so it is taken
                // only for the points whose squared shift comes within 1e-9 of the largest;
                // the others are smaller by far more than any rounding, and the maximum is
                // the one hypot of every point gives.
                real maxKvadrat = 0;
                for (int32_t i = 0; i + 2 < in.pocetSouradnic; i += 3) {
                    maxKvadrat = std::max(maxKvadrat, dx[i] * dx[i] + dx[i + 1] * dx[i + 1]);
                    z = std::max(z, std::fabs(dx[i + 2] * s));
                }
                // far below any real shift the squares lose their digits: every point then
                const real prah = maxKvadrat > kMalyKvadrat ? maxKvadrat * (1 - 1e-9L) : 0;
                for (int32_t i = 0; i + 2 < in.pocetSouradnic; i += 3) {
                    const real kvadrat = dx[i] * dx[i] + dx[i + 1] * dx[i + 1];
                    if (kvadrat < prah) continue;  // NaN and infinity go on to hypot
                    xy = std::max(xy, std::hypot(dx[i], dx[i + 1]) * as);
                }
                if (!std::isfinite(xy) || !std::isfinite(z)) return false;
                e.vnejsiXY = xy;
                e.vnejsiZ = z;
                e.maVnejsi = true;
            }
            return true;
        };
        // the external reliability (a solve per equation) is shared by two threads when
        // it is asked for and they are
        // the external reliability (a solve per equation) is shared by two threads when it
        // is asked for and they are
        const int32_t polovina = m / 2;
        bool okPrvni = false, okDruhe = false;
        if (!SpustitDve(in.resit && in.vlakna > 1 && m >= 64, [&] { okPrvni = rovnice(0, polovina); },
                        [&] { okDruhe = rovnice(polovina, m); }) ||
            !okPrvni || !okDruhe)
            return false;

        // summary per block
        int32_t k = 0;
        for (int b = 0; b < 7; ++b) {
            TsouhrnBloku& s = out.blok[b];
            s.pocet = std::max(in.velikostBloku[b], 0);
            for (int32_t i = 0; i < s.pocet; ++i, ++k) {
                const TspolehlivostRovnice& e = out.rovnice[k];
                s.sumaR += e.r;
                s.minR = i == 0 ? e.r : std::min(s.minR, e.r);
                s.maxMdb = std::max(s.maxMdb, e.mdb);
                if (e.kontrola == Tkontrola::zadna) {
                    ++s.pocetZadna;
                    out.zadna.push_back(k);
                } else if (e.kontrola == Tkontrola::slaba) {
                    ++s.pocetSlaba;
                    out.slaba.push_back(k);
                }
            }
            out.sumaR += s.sumaR;
        }

        // global test
        TglobalniTest& t = out.test;
        t.redundance = in.redundance;
        t.alfa = alfa0;
        if (in.redundance > 0 && in.sigma0Aposteriori >= 0 && std::isfinite(in.sigma0Aposteriori)) {
            const real f = in.redundance;
            const real podil = in.sigma0Aposteriori / in.sigma0;
            t.statistika = podil * podil;
            t.dolni = KvantilChiKvadrat(alfa0 / 2, f) / f;
            t.horni = KvantilChiKvadrat(1 - alfa0 / 2, f) / f;
            t.prosel = t.dolni <= t.statistika && t.statistika <= t.horni;
            t.platny = std::isfinite(t.statistika) && std::isfinite(t.dolni) && std::isfinite(t.horni);
            if (!t.platny) t = TglobalniTest{};
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool PocitatVnejsiSpolehlivost(const Tmodel2& model, const TnastaveniSpolehlivosti& n)
{
    if (n.vnejsi == 1) return true;
    if (n.vnejsi == 2) return model.pocetNeznamych <= n.vnejsiMaxNeznamych;
    return false;
}

bool VypocistSpolehlivost(const Tmodel2& model, const TnastaveniSpolehlivosti& n, Tspolehlivost& vysledek)
{
    try {
        const int32_t m = model.pocetMereni, u = model.pocetNeznamych;
        if (m < 0 || u < 1) return false;
        const Tsparse AT = SparseTranspozice(model.maticePlanuSparse, m, u);
        TvstupSpolehlivosti in;
        in.AT = &AT;
        in.p = &model.diagonalaVah;
        in.v = &model.vektorOprav;
        in.q = &model.vektorRedukovanychMereni;
        in.m = m;
        in.u = u;
        in.pocetSouradnic = model.pocetSouradnicUrcovanych;
        for (int b = 0; b < 7; ++b) {
            const int32_t o = model.OffsetBloku(b);
            in.velikostBloku[b] = (b < 6 ? model.OffsetBloku(b + 1) : m) - o;
        }
        in.sigma0 = model.odchylkaJednotkovaAprior;
        in.sigma0Aposteriori = model.odchylkaJednotkovaAposterior;
        in.redundance = model.pocetNadbytecnych;
        in.vlakna = std::max(model.pocetVlakno, 1);
        const int32_t nk = model.pocetSouradnicUrcovanych;
        // the columns of Q held for a small sparse network (numbers, at most)
        constexpr int64_t kSloupceQNejvice = 4000000;
        std::vector<Tvector> sloupceQ;
        if (PocitatVnejsiSpolehlivost(model, n)) {
            if (!model.jeRidka) {
                // Q a^T from the columns of the dense Q of the unknowns a touches (lower triangle held)
                const Tmatrix& Q = model.maticeATPA;
                if (static_cast<int32_t>(Q.size()) < u) return false;
                // x_i = sum over t of a_t Q(i, c_t), added in the order of t; row by row, so
                // that each x_i is summed in a register
                in.resit = [&Q, nk](const TindexVector& idx, const Tvector& a, Tvector& x) {
                    x.resize(static_cast<std::size_t>(nk));
                    const std::size_t pocet = idx.size();
                    auto prvek = [&Q](int32_t i, int32_t c) { return i >= c ? Q[i][c] : Q[c][i]; };
                    // four rows at a time: four independent sums, each still in the order of t
                    int32_t i = 0;
                    for (; i + 3 < nk; i += 4) {
                        real s0 = 0, s1 = 0, s2 = 0, s3 = 0;
                        for (std::size_t t = 0; t < pocet; ++t) {
                            const int32_t c = idx[t];
                            const real at = a[t];
                            s0 += at * prvek(i, c);
                            s1 += at * prvek(i + 1, c);
                            s2 += at * prvek(i + 2, c);
                            s3 += at * prvek(i + 3, c);
                        }
                        x[i] = s0;
                        x[i + 1] = s1;
                        x[i + 2] = s2;
                        x[i + 3] = s3;
                    }
                    for (; i < nk; ++i) {
                        real soucet = 0;
                        for (std::size_t t = 0; t < pocet; ++t) soucet += a[t] * prvek(i, idx[t]);
                        x[i] = soucet;
                    }
                    return true;
                };
            } else if (static_cast<int64_t>(u) * nk <= kSloupceQNejvice) {
                // A small network: the coordinate rows of every column of Q, one solve each,
                // and then Q a^T from them as on the dense path, each x_i summed in the order of t.
                sloupceQ.resize(static_cast<std::size_t>(u));
                for (int32_t c = 0; c < u; ++c) {
                    if (!model.KofaktorSloupec(c, sloupceQ[c]) || static_cast<int32_t>(sloupceQ[c].size()) < nk)
                        return false;
                    sloupceQ[c].resize(static_cast<std::size_t>(nk));
                }
                in.resit = [nk, &sloupceQ](const TindexVector& idx, const Tvector& a, Tvector& x) {
                    x.assign(static_cast<std::size_t>(nk), 0);
                    for (std::size_t t = 0; t < idx.size(); ++t) {
                        const real at = a[t];
                        const real* q = sloupceQ[idx[t]].data();
                        for (int32_t i = 0; i < nk; ++i) x[i] += at * q[i];
                    }
                    return true;
                };
            } else {
                // one solve with the factor of the covariance step; for a free network the
                // bordered system with zero condition rows gives the unknowns' block of the inverse
                const TridkyRozklad* f = model.ridkyRozklad.get();
                if (!f || !f->JeRozlozeno() || f->Rad() < u) return false;
                // a right-hand side of its own per call: the calls may come from two threads
                in.resit = [f, nk](const TindexVector& idx, const Tvector& a, Tvector& x) {
                    Tvector b(static_cast<std::size_t>(f->Rad()), 0);
                    for (std::size_t t = 0; t < idx.size(); ++t) b[idx[t]] = a[t];
                    if (!f->Resit(b, x)) return false;
                    x.resize(static_cast<std::size_t>(nk));
                    return true;
                };
            }
        }
        return VypocistSpolehlivost(in, n.alfa0, n.beta0, n.mezSlaba, vysledek);
    } catch (const std::exception&) {
        return false;
    }
}
