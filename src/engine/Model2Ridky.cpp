// The sparse path of the network adjustment: normal matrix, solve and covariance of large
// networks (see Model2.h).
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/Model2.h"
#include "engine/Vlakna.h"
#include "foundation/Funkce.h"

namespace {

// From this order on the sparse path is faster than the dense one. Measured with
// bench_vyrovnani (BM_Cesta, generated networks, processor time of a whole adjustment):
// 10 points 0.52 ms sparse against 1.50 ms dense, 20 points 1.1 against 2.9, 100 points 10
// against 34; so every network takes it, and the dense solvers remain the fallback of a
// sparse factorisation that fails.
constexpr int32_t kRidkaCestaOd = 1;
// Conjugate gradients serve the iterations of the robust weights only (the last iterations,
// with the a-priori weights, factorise): their solutions need to settle the weights, and
// twelve digits of every increment do that with a wide margin.
constexpr real kPresnostIteraci = 1e-12L;
// Up to this order a failed sparse factorisation still gets the dense LU and SVD.
constexpr int32_t kHustaCestaDo = 6000;

}  // namespace

bool JeRidkaCesta(int32_t n) { return n >= kRidkaCestaOd; }
bool HustaCestaVejde(int32_t n) { return n <= kHustaCestaDo; }

namespace {

using TplochaTranspozice = Tmodel2::TplochaTranspozice;

void Transponovat(const Tsparse& A, int32_t m, int32_t u, TplochaTranspozice& T)
{
    T.zacatek.assign(static_cast<size_t>(m) + 1, 0);
    for (int32_t j = 0; j < u; ++j)
        for (int32_t o : A.index[j]) {
            if (o < 0 || o >= m) throw std::out_of_range("observation outside the design matrix");
            ++T.zacatek[o + 1];
        }
    for (int32_t o = 0; o < m; ++o) T.zacatek[o + 1] += T.zacatek[o];
    T.sloupec.resize(T.zacatek[m]);
    T.hodnota.resize(T.zacatek[m]);
    std::vector<int64_t> w(T.zacatek.begin(), T.zacatek.end() - 1);
    for (int32_t j = 0; j < u; ++j) {
        const TindexVector& idx = A.index[j];
        const Tvector& a = A.data[j];
        for (size_t e = 0; e < idx.size() && e < a.size(); ++e) {
            const int64_t q = w[idx[e]]++;
            T.sloupec[q] = j;
            T.hodnota[q] = a[e];
        }
    }
}

}  // namespace

bool Tmodel2::NaplnitRidce(const Tvector& p, bool pravaStrana)
{
    const int32_t u = pocetNeznamych;
    const int32_t c = std::max(pocetPodminek, 0);
    const int32_t n = u + c;
    const int32_t m = pocetMereni;
    const Tsparse& A = maticePlanuSparse;
    if (u < 1 || static_cast<int32_t>(A.data.size()) < u || static_cast<int32_t>(p.size()) < m) return false;
    TplochaTranspozice& AT = ridkaTranspozice;
    Transponovat(A, m, u, AT);
    ridkyFaktorApriorni = false;
    TridkaSymetricka& N = ridkaNormalni;

    const int32_t k = pocetSouradnicUrcovanych / 3;
    // the coefficients of each condition row for every coordinate unknown (and the axes
    // each row has)
    std::vector<int> osyRadku(c, 0);
    std::vector<real> okraj(c > 0 ? static_cast<size_t>(3 * k) * c : 0, 0);
    if (c > 0) {
        int32_t r = 0;
        auto radek = [&](auto koeficient, int osy) {
            for (int32_t i = 0; i < k; ++i)
                for (int osa = 0; osa < 3; ++osa)
                    if (osy & (1 << osa)) okraj[static_cast<size_t>(3 * i + osa) * c + r] = koeficient(souradnice.bod[i], osa);
            osyRadku[r++] = osy;
        };
        const int t = typFixace;
        const bool rotace = t == 4 || t == 5 || t == 8 || t == 9;
        const bool posun = t >= 6;
        const bool meritko = !jeMerenaDelka && t != 1;
        if (rotace) radek([](const Tbod& b, int osa) -> real { return osa == 0 ? b.Y : -b.X; }, 3);
        if (posun)
            for (int q = 0; q < 3; ++q) radek([](const Tbod&, int) -> real { return 1; }, 1 << q);
        if (meritko) radek([](const Tbod& b, int osa) -> real { return osa == 0 ? b.X : (osa == 1 ? b.Y : b.Z); }, 7);
        if (r != c) return false;
    }

    // The pattern depends only on which unknowns each observation has (and on the
    // condition rows): it is made once and kept while the design matrix keeps its shape.
    const bool stejnyVzor = N.n == n && ridkyVzorPodminek == c && ridkyVzorOsy == osyRadku && ridkyVzorA == A.index;
    if (!stejnyVzor) {
        N.n = n;
        N.zacatek.assign(n + 1, 0);
        N.radek.clear();
        N.radek.reserve(static_cast<size_t>(u) * 24);
        std::vector<int32_t> znacka(u, -1);
        std::vector<int32_t> radky;
        for (int32_t j = 0; j < u; ++j) {
            radky.clear();
            for (int32_t o : A.index[j])
                for (int64_t f = AT.zacatek[o]; f < AT.zacatek[o + 1]; ++f) {
                    const int32_t i = AT.sloupec[f];
                    if (i < j || znacka[i] == j) continue;
                    znacka[i] = j;
                    radky.push_back(i);
                }
            std::sort(radky.begin(), radky.end());
            if (radky.empty() || radky.front() != j) {
                N = TridkaSymetricka();
                ridkyVzorA.clear();
                return false;
            }
            N.radek.insert(N.radek.end(), radky.begin(), radky.end());
            // the border entries of each coordinate unknown
            if (c > 0 && j < 3 * k)
                for (int32_t r = 0; r < c; ++r)
                    if (osyRadku[r] & (1 << (j % 3))) N.radek.push_back(u + r);
            N.zacatek[j + 1] = static_cast<int64_t>(N.radek.size());
        }
        for (int32_t j = u; j < n; ++j) N.zacatek[j + 1] = N.zacatek[j];
        ridkyVzorA = A.index;
        ridkyVzorPodminek = c;
        ridkyVzorOsy = osyRadku;
        // the places of the pairs of every observation
        ridkeMistoDvojic.clear();
        bool vejde = N.radek.size() < static_cast<size_t>(UINT32_MAX);
        for (int32_t o = 0; o < m && vejde; ++o) {
            const int64_t z = AT.zacatek[o], kolik = AT.zacatek[o + 1] - z;
            for (int64_t x = 0; x < kolik && vejde; ++x) {
                const int32_t j = AT.sloupec[z + x];
                const int32_t* od = N.radek.data() + N.zacatek[j];
                const int32_t* po = N.radek.data() + N.zacatek[j + 1];
                for (int64_t y = x; y < kolik; ++y) {
                    const int32_t* q = std::lower_bound(od, po, AT.sloupec[z + y]);
                    if (q == po || *q != AT.sloupec[z + y]) {
                        vejde = false;
                        break;
                    }
                    ridkeMistoDvojic.push_back(static_cast<uint32_t>(q - N.radek.data()));
                }
            }
        }
        if (!vejde) {
            N = TridkaSymetricka();
            ridkyVzorA.clear();
            ridkeMistoDvojic.clear();
            return false;
        }
    }
    N.hodnota.assign(N.radek.size(), 0);

    // Every observation adds (a_kx p_k) a_ky to the entry of each pair x <= y of its
    // unknowns; the observations in ascending order, as in the dense product.
    {
        size_t t = 0;
        const uint32_t* misto = ridkeMistoDvojic.data();
        for (int32_t o = 0; o < m; ++o) {
            const int64_t z = AT.zacatek[o], kolik = AT.zacatek[o + 1] - z;
            const real* a = AT.hodnota.data() + z;
            const real vaha = p[o];
            for (int64_t x = 0; x < kolik; ++x) {
                const real ap = a[x] * vaha;
                for (int64_t y = x; y < kolik; ++y) N.hodnota[misto[t++]] += ap * a[y];
            }
        }
        if (t != ridkeMistoDvojic.size()) return false;
    }
    for (int32_t j = 0; j < u; ++j)
        for (int64_t q = N.zacatek[j]; q < N.zacatek[j + 1]; ++q) {
            if (N.radek[q] >= u) {
                N.hodnota[q] = okraj[static_cast<size_t>(j) * c + (N.radek[q] - u)];
                continue;
            }
            if (!std::isfinite(N.hodnota[q])) return false;
        }

    if (pravaStrana) {
        // A^T P l through the observations in order (each sum in ascending observation
        // order, as by the columns), reading them once, one after another
        if (static_cast<int32_t>(vektorATPL.size()) < n) NulovyVektor(vektorATPL, n);
        const Tvector& l = vektorRedukovanychMereni;
        if (static_cast<int32_t>(l.size()) < m) return false;
        std::fill(vektorATPL.begin(), vektorATPL.begin() + n, real(0));
        for (int32_t o = 0; o < m; ++o) {
            const real vaha = p[o], lo = l[o];
            for (int64_t f = AT.zacatek[o]; f < AT.zacatek[o + 1]; ++f)
                vektorATPL[AT.sloupec[f]] += AT.hodnota[f] * vaha * lo;
        }
        for (int32_t r = 0; r < u; ++r)
            if (!std::isfinite(vektorATPL[r])) return false;
    }
    if (!stejnyVzor) ridkyFaktorPredpodminka = false;
    if (!ridkyRozklad || ridkyRozklad.use_count() > 1) {
        ridkyRozklad = std::make_shared<TridkyRozklad>();
        ridkyFaktorPredpodminka = false;
    }
    ridkyRozklad->NastavitVlakna(pocetVlakno);
    return true;
}

bool Tmodel2::VyrovnatRidce(bool aktualizovat)
{
    try {
        const int32_t u = pocetNeznamych;
        const int32_t c = std::max(pocetPodminek, 0);
        if (!ridkyRozklad || ridkaNormalni.n != u + c) return false;
        if (static_cast<int32_t>(vektorPrirustku.size()) < u + c) NulovyVektor(vektorPrirustku, u + c);
        const int32_t m = pocetMereni;
        // The next iterations of an adjustment change the normal matrix little (the weights of
        // a robust estimate, the point of linearisation): the factor of an earlier one is
        // then a preconditioner good enough for conjugate gradients to reach the solution in
        // a few steps, each much cheaper than a new factorisation. Only while that pays off,
        // and never across a weight that fell to zero (a point may then lose its
        // determination, which only a factorisation detects).
        // With the a-priori weights (the last iterations) the factor serves the covariance
        // afterwards: it is made anew.
        const bool apriorni = static_cast<int32_t>(vektorUloziste.size()) >= m &&
                              static_cast<int32_t>(diagonalaVah.size()) >= m &&
                              std::equal(diagonalaVah.begin(), diagonalaVah.begin() + m, vektorUloziste.begin());
        bool vyreseno = false;
        if (c == 0 && !apriorni && ridkyFaktorPredpodminka && ridkyRozklad->JeRozlozeno() &&
            static_cast<int32_t>(ridkyVahyFaktoru.size()) == m && static_cast<int32_t>(vektorUloziste.size()) >= m) {
            bool vahyDrzi = true;
            for (int32_t o = 0; o < m && vahyDrzi; ++o)
                vahyDrzi = !(vektorUloziste[o] <= 1e-12L * ridkyVahyFaktoru[o]);
            const double iterace = ridkyRozklad->PraceIterace(ridkaNormalni);
            const int maxIteraci =
                ridkeIteraceVzdy
                    ? 200
                    : (iterace > 0 ? static_cast<int>(std::min(200.0, ridkyRozklad->PraceRozkladu() / (2 * iterace))) : 0);
            int iteraci = 0;
            if (vahyDrzi && maxIteraci >= 4 &&
                ridkyRozklad->ResitIteracne(ridkaNormalni, vektorATPL, vektorPrirustku, maxIteraci, kPresnostIteraci,
                                            iteraci)) {
                vyreseno = true;
                ++casy.iteracni;
                casy.krokyIteracni += iteraci;
                // a preconditioner that needs many steps is renewed by the next solve
                if (iteraci > maxIteraci / 2) ridkyFaktorPredpodminka = false;
                ridkyFaktorApriorni = false;
            }
        }
        if (!vyreseno) {
            ridkyFaktorPredpodminka = false;
            if (!ridkyRozklad->Rozlozit(ridkaNormalni, u, c)) return false;
            ridkyFaktorApriorni = c == 0 && apriorni;
            if (!ridkyRozklad->Resit(vektorATPL, vektorPrirustku)) return false;
            if (c == 0 && static_cast<int32_t>(vektorUloziste.size()) >= m) {
                ridkyVahyFaktoru.assign(vektorUloziste.begin(), vektorUloziste.begin() + m);
                ridkyFaktorPredpodminka = true;
            }
        }
        // v = A dx - l by observations: the design matrix in its flat transpose is that of
        // this assembly
        const TplochaTranspozice& AT = ridkaTranspozice;
        const Tvector& l = vektorRedukovanychMereni;
        if (static_cast<int32_t>(AT.zacatek.size()) != m + 1 || static_cast<int32_t>(l.size()) < m) return false;
        Tvector v(m);
        for (int32_t o = 0; o < m; ++o) {
            real r = l[o];
            for (int64_t f = AT.zacatek[o]; f < AT.zacatek[o + 1]; ++f) r -= AT.hodnota[f] * vektorPrirustku[AT.sloupec[f]];
            if (!std::isfinite(r)) return false;
            v[o] = r;
        }
        vektorOprav.swap(v);
        return !aktualizovat || AktualizovatSouradnice();
    } catch (const std::exception&) {
        return false;
    }
}

bool Tmodel2::KovariancniMaticeRidka()
{
    try {
        const int32_t u = pocetNeznamych;
        const int32_t c = std::max(pocetPodminek, 0);
        // With a fixed datum the normal matrix of the covariance is that of the last
        // iteration (same design matrix, same weights): its factor serves as it is.
        const bool hotovo = ridkyFaktorApriorni && ridkyRozklad && ridkyRozklad->JeRozlozeno();
        if (!hotovo) {
            if (!NaplnitRidce(diagonalaVah, false)) return false;
            ridkyFaktorPredpodminka = false;
            if (!ridkyRozklad->Rozlozit(ridkaNormalni, u, c)) return false;
        }
        if (!ridkyRozklad->VybranaInverze()) return false;
        // q_k = a_k Q a_k^T over the unknowns of observation k: every pair shares the
        // observation, so it lies on the pattern of the factor
        const int32_t m = pocetMereni;
        TplochaTranspozice& AT = ridkaTranspozice;
        Transponovat(maticePlanuSparse, m, u, AT);
        NulovyVektor(vektorRedukovanychMereni, m);
        const TridkyRozklad& f = *ridkyRozklad;
        // observations od..po-1; each q_k is summed alike whichever thread takes it
        auto formy = [&](int32_t od, int32_t po) {
            for (int32_t o = od; o < po; ++o) {
                const int32_t* unk = &AT.sloupec[0] + AT.zacatek[o];
                const real* a = &AT.hodnota[0] + AT.zacatek[o];
                const int64_t pocet = AT.zacatek[o + 1] - AT.zacatek[o];
                real q = 0;
                for (int64_t x = 0; x < pocet; ++x) {
                    real z;
                    if (!f.Prvek(unk[x], unk[x], z)) return false;
                    q += a[x] * a[x] * z;
                    for (int64_t y = 0; y < x; ++y) {
                        if (!f.Prvek(unk[x], unk[y], z)) return false;
                        q += 2 * a[x] * a[y] * z;
                    }
                }
                vektorRedukovanychMereni[o] = q;
            }
            return true;
        };
        // a second thread from this many observations on
        constexpr int32_t kFormyDveOd = 20000;
        bool ok1 = false, ok2 = false;
        if (!SpustitDve(pocetVlakno > 1 && m >= kFormyDveOd, [&] { ok1 = formy(0, m / 2); },
                        [&] { ok2 = formy(m / 2, m); }) ||
            !ok1 || !ok2)
            return false;
        return KontrolaKovariancniMatice();
    } catch (const std::exception&) {
        return false;
    }
}

bool Tmodel2::Kofaktor(int32_t i, int32_t j, real& q) const
{
    if (i < 0 || j < 0 || i >= pocetNeznamych || j >= pocetNeznamych) return false;
    if (!jeRidka) {
        if (static_cast<int32_t>(maticeATPA.size()) <= std::max(i, j)) return false;
        const Tvector& r = maticeATPA[std::max(i, j)];
        if (static_cast<int32_t>(r.size()) <= std::min(i, j)) return false;
        q = r[std::min(i, j)];
        return true;
    }
    return ridkyRozklad && ridkyRozklad->Prvek(i, j, q);
}

bool Tmodel2::KofaktorSloupec(int32_t j, Tvector& sloupec) const
{
    const int32_t u = pocetNeznamych;
    if (j < 0 || j >= u) return false;
    if (!jeRidka) {
        if (static_cast<int32_t>(maticeATPA.size()) < u) return false;
        sloupec.assign(u, 0);
        for (int32_t i = 0; i < u; ++i) sloupec[i] = i >= j ? maticeATPA[i][j] : maticeATPA[j][i];
        return true;
    }
    if (!ridkyRozklad || !ridkyRozklad->Sloupec(j, sloupec)) return false;
    sloupec.resize(u);
    return true;
}

bool Tmodel2::ResitNormalni(const Tvector& b, Tvector& x) const
{
    const int32_t u = pocetNeznamych;
    const int32_t n = u + std::max(pocetPodminek, 0);
    if (u < 1 || static_cast<int32_t>(b.size()) < u) return false;
    if (jeRidka) {
        if (!ridkyRozklad || !ridkyRozklad->JeRozlozeno()) return false;
        Tvector bb(n, 0);
        std::copy(b.begin(), b.begin() + u, bb.begin());
        if (!ridkyRozklad->Resit(bb, x)) return false;
        x.resize(u);
        return true;
    }
    if (static_cast<int32_t>(maticeATPA.size()) < u) return false;
    Tvector y(u, 0);
    for (int32_t i = 0; i < u; ++i) {
        real s = 0;
        for (int32_t j = 0; j < u; ++j) s += maticeATPA[i][j] * b[j];
        if (!std::isfinite(s)) return false;
        y[i] = s;
    }
    x.swap(y);
    return true;
}

bool Tmodel2::KovariancniMaticeText(const std::function<void(const std::string&)>& zapis) const
{
    const int32_t n = std::max(pocetSouradnicUrcovanych, 0);
    if (n > pocetNeznamych) return false;
    Tvector sloupec;
    std::string radek;
    for (int32_t i = 0; i < n; ++i) {
        // row i of the symmetric Q is its column i
        if (!KofaktorSloupec(i, sloupec)) return false;
        radek.clear();
        for (int32_t j = 0; j < n; ++j) {
            radek += CisloNaText(sloupec[j]);
            radek += j + 1 < n ? " " : "\r\n";
        }
        zapis(radek);
    }
    return true;
}
