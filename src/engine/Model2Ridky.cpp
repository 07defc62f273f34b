// The sparse path of the network adjustment: normal matrix, solve and covariance of large
// networks (see Model2.h).
#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Model2.h"
#include "foundation/Funkce.h"

namespace {

// From this order on the sparse path is faster than the dense one (measured with
// bench_vyrovnani on generated networks: the dense path costs n^3, the sparse path about
// the fill of the factor).
constexpr int32_t kRidkaCestaOd = 100;
// Up to this order a failed sparse factorisation still gets the dense LU and SVD.
constexpr int32_t kHustaCestaDo = 6000;

}  // namespace

bool JeRidkaCesta(int32_t n) { return n >= kRidkaCestaOd; }
bool HustaCestaVejde(int32_t n) { return n <= kHustaCestaDo; }

bool Tmodel2::NaplnitRidce(const Tvector& p, bool pravaStrana)
{
    const int32_t u = pocetNeznamych;
    const int32_t c = std::max(pocetPodminek, 0);
    const int32_t n = u + c;
    const int32_t m = pocetMereni;
    const Tsparse& A = maticePlanuSparse;
    if (u < 1 || static_cast<int32_t>(A.data.size()) < u || static_cast<int32_t>(p.size()) < m) return false;
    const Tsparse AT = SparseTranspozice(A, m, u);
    ridkyFaktorApriorni = false;
    TridkaSymetricka& N = ridkaNormalni;
    N.n = n;
    N.zacatek.assign(n + 1, 0);
    N.radek.clear();
    N.hodnota.clear();
    N.radek.reserve(static_cast<size_t>(u) * 24);
    N.hodnota.reserve(static_cast<size_t>(u) * 24);

    // the border entries of each coordinate unknown (row of the condition, coefficient)
    const int32_t k = pocetSouradnicUrcovanych / 3;
    std::vector<std::vector<std::pair<int32_t, real>>> okraj(c > 0 ? 3 * k : 0);
    if (c > 0) {
        int32_t r = u;
        auto radek = [&](auto koeficient, int osy) {
            for (int32_t i = 0; i < k; ++i)
                for (int osa = 0; osa < 3; ++osa)
                    if (osy & (1 << osa)) okraj[3 * i + osa].emplace_back(r, koeficient(souradnice.bod[i], osa));
            ++r;
        };
        const int t = typFixace;
        const bool rotace = t == 4 || t == 5 || t == 8 || t == 9;
        const bool posun = t >= 6;
        const bool meritko = !jeMerenaDelka && t != 1;
        if (rotace) radek([](const Tbod& b, int osa) -> real { return osa == 0 ? b.Y : -b.X; }, 3);
        if (posun)
            for (int q = 0; q < 3; ++q) radek([](const Tbod&, int) -> real { return 1; }, 1 << q);
        if (meritko) radek([](const Tbod& b, int osa) -> real { return osa == 0 ? b.X : (osa == 1 ? b.Y : b.Z); }, 7);
        if (r != n) return false;
    }

    // Column j (rows i >= j): every observation of unknown j adds (a_kj p_k) a_ki to the
    // unknowns i it shares, in ascending observation order like the dense product.
    std::vector<real> w(u, 0);
    std::vector<int32_t> znacka(u, -1);
    std::vector<int32_t> radky;
    for (int32_t j = 0; j < u; ++j) {
        radky.clear();
        const TindexVector& obs = A.index[j];
        const Tvector& aj = A.data[j];
        for (size_t e = 0; e < obs.size(); ++e) {
            const int32_t o = obs[e];
            const real ap = aj[e] * p[o];
            const TindexVector& unk = AT.index[o];
            const Tvector& ao = AT.data[o];
            for (size_t f = 0; f < unk.size(); ++f) {
                const int32_t i = unk[f];
                if (i < j) continue;
                if (znacka[i] != j) {
                    znacka[i] = j;
                    radky.push_back(i);
                    w[i] = 0;
                }
                w[i] += ap * ao[f];
            }
        }
        std::sort(radky.begin(), radky.end());
        if (radky.empty() || radky.front() != j) return false;
        for (int32_t i : radky) {
            if (!std::isfinite(w[i])) return false;
            N.radek.push_back(i);
            N.hodnota.push_back(w[i]);
        }
        if (c > 0 && j < 3 * k)
            for (const auto& [r, a] : okraj[j]) {
                N.radek.push_back(r);
                N.hodnota.push_back(a);
            }
        N.zacatek[j + 1] = static_cast<int64_t>(N.radek.size());
    }
    for (int32_t j = u; j < n; ++j) N.zacatek[j + 1] = N.zacatek[j];

    if (pravaStrana) {
        if (static_cast<int32_t>(vektorATPL.size()) < n) NulovyVektor(vektorATPL, n);
        if (!SoucinATPL(vektorATPL, p, vektorRedukovanychMereni, A, 0, u - 1)) return false;
        for (int32_t r = u; r < n; ++r) vektorATPL[r] = 0;
    }
    if (!ridkyRozklad || ridkyRozklad.use_count() > 1) ridkyRozklad = std::make_shared<TridkyRozklad>();
    return true;
}

bool Tmodel2::VyrovnatRidce(bool aktualizovat)
{
    try {
        const int32_t u = pocetNeznamych;
        const int32_t c = std::max(pocetPodminek, 0);
        if (!ridkyRozklad || ridkaNormalni.n != u + c) return false;
        if (!ridkyRozklad->Rozlozit(ridkaNormalni, u, c)) return false;
        // assembled with the a-priori weights (the final iterations)?
        const int32_t m = pocetMereni;
        ridkyFaktorApriorni = c == 0 && static_cast<int32_t>(vektorUloziste.size()) >= m &&
                              static_cast<int32_t>(diagonalaVah.size()) >= m &&
                              std::equal(diagonalaVah.begin(), diagonalaVah.begin() + m, vektorUloziste.begin());
        if (static_cast<int32_t>(vektorPrirustku.size()) < u + c) NulovyVektor(vektorPrirustku, u + c);
        if (!ridkyRozklad->Resit(vektorATPL, vektorPrirustku)) return false;
        if (!VypocetOprav(vektorOprav, vektorPrirustku, vektorRedukovanychMereni, pocetMereni, maticePlanuSparse))
            return false;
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
            if (!ridkyRozklad->Rozlozit(ridkaNormalni, u, c)) return false;
        }
        if (!ridkyRozklad->VybranaInverze()) return false;
        // q_k = a_k Q a_k^T over the unknowns of observation k: every pair shares the
        // observation, so it lies on the pattern of the factor
        const int32_t m = pocetMereni;
        const Tsparse AT = SparseTranspozice(maticePlanuSparse, m, u);
        NulovyVektor(vektorRedukovanychMereni, m);
        for (int32_t o = 0; o < m; ++o) {
            const TindexVector& unk = AT.index[o];
            const Tvector& a = AT.data[o];
            real q = 0;
            for (size_t x = 0; x < unk.size(); ++x) {
                real z;
                if (!ridkyRozklad->Prvek(unk[x], unk[x], z)) return false;
                q += a[x] * a[x] * z;
                for (size_t y = 0; y < x; ++y) {
                    if (!ridkyRozklad->Prvek(unk[x], unk[y], z)) return false;
                    q += 2 * a[x] * a[y] * z;
                }
            }
            vektorRedukovanychMereni[o] = q;
        }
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
