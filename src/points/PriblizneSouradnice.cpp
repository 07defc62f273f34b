// Approximate coordinates: polar points, free stations, resections and forward
// intersections, medianed over every determination.
#include "points/PriblizneSouradnice.h"

#include "foundation/Funkce.h"
#include "observations/Mereni.h"
#include "points/MaticeMereni.h"
#include "points/MistniSoustavy.h"
#include "points/Souradnice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

class TchybaVypoctu : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

real K(real x)
{
    if (!std::isfinite(x)) throw TchybaVypoctu("not a finite number");
    return x;
}

real Podil(real a, real b)
{
    if (b == 0 || !std::isfinite(b)) throw TchybaVypoctu("division by zero");
    return K(a / b);
}

real Norm(real x)
{
    return NormalizovatUhel(K(x));
}

// Tangent of a bearing; a ray along the Y axis has no usable tangent.
real Tangens(real sigma)
{
    const real c = std::cos(K(sigma));
    const real s = std::sin(sigma);
    if (std::fabs(c) <= 1e-10L * std::fabs(s)) throw TchybaVypoctu("ray along the Y axis");
    return K(s / c);
}

// Runs a step on copies and commits them only when it succeeds.
template <class Tkrok>
bool Provest(Tzaznam& z, Tbod& P, Tkrok krok)
{
    Tzaznam zk = z;
    Tbod Pk = P;
    try {
        krok(zk, Pk);
    } catch (const std::domain_error&) {
        return false;
    }
    z = std::move(zk);
    P = std::move(Pk);
    return true;
}

Tbod NovyBod(const std::string& cislo, real X, real Y, real Z)
{
    Tbod P;
    VyprazdnitBod(P);
    P.cislo = cislo;
    P.X = K(X);
    P.Y = K(Y);
    P.Z = K(Z);
    P.JePlny = true;
    return P;
}

}  // namespace

bool Orientace(const Tbod& A, const Tbod& B, Tzaznam& z)
{
    Tbod nic;
    return Provest(z, nic, [&](Tzaznam& w, Tbod&) {
        w.smernik = SmernikBodu(A, B);
        w.posun = Norm(w.smernik - w.smer);
    });
}

bool OrientaceZMedianu(const Tzaznam& T, Tzaznam& z)
{
    Tbod nic;
    return Provest(z, nic, [&](Tzaznam& w, Tbod&) {
        w.smernik = Norm(T.posun + w.smer);
        w.posun = T.posun;
    });
}

bool RajonBod(const Tbod& A, const Tzaznam& T, Tzaznam& z, Tbod& P)
{
    return Provest(z, P, [&](Tzaznam& w, Tbod& Q) {
        const real d = w.delka, zenit = w.zenit;
        const real sigma = K(T.posun + w.smer);
        const real r = d * std::sin(zenit);
        Q = NovyBod(w.cislo_cil, A.X + r * std::cos(sigma), A.Y + r * std::sin(sigma),
                    A.Z + Podil(d * std::cos(zenit), w.zkresleniDelky));
        w.smernik = Norm(sigma);
        w.posun = T.posun;
    });
}

bool VolneStanovisko(const Tbod& A, const Tbod& B, const Tzaznam& zB, Tzaznam& z, Tbod& S)
{
    return Provest(z, S, [&](Tzaznam& w, Tbod& Q) {
        // local system: station at the origin, x towards A
        const real ax = w.delka * std::sin(w.zenit);
        const real rB = zB.delka * std::sin(zB.zenit);
        const real uhel = zB.smer - w.smer;
        const real bx = rB * std::cos(uhel), by = rB * std::sin(uhel);
        const real dx = bx - ax, dy = by;
        const real q = dx * dx + dy * dy;
        const real DX = B.X - A.X, DY = B.Y - A.Y;
        const real c = Podil(dx * DX + dy * DY, q);
        const real s = Podil(dx * DY - dy * DX, q);
        Q = NovyBod(w.cislo_stn, A.X - c * ax, A.Y - s * ax,
                    A.Z + Podil(w.delka * std::cos(PI - w.zenit), w.zkresleniDelky));
        w.smernik = SmernikBodu(Q, A);
        w.posun = Norm(w.smernik - w.smer);
    });
}

bool ZpetneProtinani(const Tbod& A, const Tbod& B1, const Tbod& B2, const Tzaznam& z1, const Tzaznam& z2,
                     Tzaznam& z, Tbod& S)
{
    return Provest(z, S, [&](Tzaznam& w, Tbod& Q) {
        std::pair<real, const Tbod*> p[3] = {{0, &B1}, {z2.smer - z1.smer, &B2}, {w.smer - z1.smer, &A}};
        for (int k = 1; k < 3; ++k) p[k].first = NormalizovatUhelSymetricky(K(p[k].first));
        for (int pruchod = 0; pruchod < 2; ++pruchod)
            for (int k = 0; k < 2; ++k)
                if (p[k].first > p[k + 1].first) std::swap(p[k], p[k + 1]);
        if (p[0].first == p[1].first || p[1].first == p[2].first) throw TchybaVypoctu("equal directions");
        const real alfa = p[1].first - p[0].first, beta = p[2].first - p[1].first;
        if (std::min(alfa, beta) < PI / 20) throw TchybaVypoctu("angle below 10 gon");
        const Tbod& P0 = *p[0].second;
        const Tbod& P1 = *p[1].second;
        const Tbod& P2 = *p[2].second;
        const real l = VodorovnaDelkaXY(P0.X, P0.Y, P2.X, P2.Y);
        const real u = SmernikXY(P0.X, P0.Y, P2.X, P2.Y);
        // auxiliary point on the circle through P0, P2 and the station
        const real q = Podil(l * std::sin(alfa), std::sin(alfa + beta));
        const real HX = K(P0.X + q * std::cos(u - beta)), HY = K(P0.Y + q * std::sin(u - beta));
        // The auxiliary point falls on the middle target exactly when the station lies on the
        // circle through the three targets: then the station is not determined.
        if (VodorovnaDelkaXY(HX, HY, P1.X, P1.Y) <= 1e-6L * l) throw TchybaVypoctu("station on the danger circle");
        const real s0 = SmernikXY(HX, HY, P0.X, P0.Y);
        const real s1 = SmernikXY(HX, HY, P1.X, P1.Y);
        const real s2 = SmernikXY(HX, HY, P2.X, P2.Y);
        const real L = Podil(l * std::sin(s0 - s1 + DVE_PI), std::sin(s0 - s2 + DVE_PI));
        const real t = u + s1 - s2;
        Q = NovyBod(w.cislo_stn, P0.X + L * std::cos(t), P0.Y + L * std::sin(t), 0);
        w.delka = VodorovnaDelka(A, Q);
        Q.Z = K(A.Z + Podil(Podil(w.delka, std::tan(PI - w.zenit)), w.zkresleniDelky));
        w.smernik = SmernikBodu(Q, A);
        w.posun = Norm(w.smernik - w.smer);
    });
}

bool ProtinaniVpred(const Tbod& S1, const Tzaznam& T, const Tbod& S2, const Tzaznam& z2, Tzaznam& z, Tbod& P)
{
    return Provest(z, P, [&](Tzaznam& w, Tbod& Q) {
        const real t1 = Tangens(T.posun + w.smer);
        const real t2 = Tangens(z2.smernik);
        const real c1 = S1.Y - t1 * S1.X, c2 = S2.Y - t2 * S2.X;
        const real X = Podil(c2 - c1, t1 - t2);
        const real Y = Podil(t1 * c2 - t2 * c1, t1 - t2);
        Q = NovyBod(w.cislo_cil, X, Y, 0);
        w.delka = VodorovnaDelka(S1, Q);
        Q.Z = K(S1.Z + Podil(Podil(w.delka, std::tan(w.zenit)), w.zkresleniDelky));
    });
}

namespace {

// The records from every station point to every target point, targets in index order. The
// records stay in the list the computation reads (which outlives it): only their addresses
// are filed, in the order of the list.
class TcileStanovisek {
public:
    explicit TcileStanovisek(int n) : cile(static_cast<std::size_t>(std::max(n, 0))), zaznamy(cile.size()) {}

    void Pridej(const Tzaznam& z)
    {
        std::vector<int>& c = cile[z.iStn];
        const auto it = std::lower_bound(c.begin(), c.end(), z.iCil);
        const auto p = it - c.begin();
        if (it == c.end() || *it != z.iCil) {
            c.insert(it, z.iCil);
            zaznamy[z.iStn].insert(zaznamy[z.iStn].begin() + p, std::vector<const Tzaznam*>());
        }
        zaznamy[z.iStn][p].push_back(&z);
    }
    // Target indices of station i, ascending.
    const std::vector<int>& Cile(int i) const { return cile.at(i); }
    // The records from station i to its p-th target.
    const std::vector<const Tzaznam*>& Zaznamy(int i, std::size_t p) const { return zaznamy[i][p]; }

private:
    std::vector<std::vector<int>> cile;
    std::vector<std::vector<std::vector<const Tzaznam*>>> zaznamy;
};

// The records used so far: per setup the ascending orientation shifts with the median record
// (as TmaticeMereni::VlozZaznam files them), and per target point the first record used from
// every station, which is all the forward intersection reads.
class TpouziteZaznamy {
public:
    TpouziteZaznamy(int n, int s)
        : orientacniPosun(static_cast<std::size_t>(std::max(s, 0))), median(orientacniPosun.size()),
          prvniDoCile(static_cast<std::size_t>(std::max(n, 0)))
    {
    }

    void VlozZaznam(const Tzaznam& zaznam)
    {
        const int s = zaznam.poradi - 1;
        if (s < 0 || s >= static_cast<int>(orientacniPosun.size()))
            throw std::out_of_range("station setup outside the observation matrix");
        const int n = static_cast<int>(prvniDoCile.size());
        if (zaznam.iStn < 0 || zaznam.iStn >= n || zaznam.iCil < 0 || zaznam.iCil >= n)
            throw std::out_of_range("point index outside the observation matrix");
        auto& stanoviska = prvniDoCile[zaznam.iCil];
        const auto it = std::lower_bound(stanoviska.begin(), stanoviska.end(), zaznam.iStn,
                                         [](const auto& a, int i) { return a.first < i; });
        if (it == stanoviska.end() || it->first != zaznam.iStn) stanoviska.insert(it, {zaznam.iStn, zaznam});
        VlozitPosun(orientacniPosun[s], median[s], zaznam);
    }
    bool VratZaznamMedian(Tzaznam& zaznam, int poradi) const
    {
        if (poradi < 0 || poradi >= static_cast<int>(median.size()) || median[poradi].poradi == 0) return false;
        zaznam = median[poradi];
        return true;
    }
    // The stations with a record used towards point j, ascending, each with its first one.
    const std::vector<std::pair<int, Tzaznam>>& Stanoviska(int j) const { return prvniDoCile.at(j); }

private:
    std::vector<Tvector> orientacniPosun;
    std::vector<Tzaznam> median;
    std::vector<std::vector<std::pair<int, Tzaznam>>> prvniDoCile;
};

// The working state of one computation of approximate coordinates.
class Tvypocet {
public:
    Tvypocet(int n, int s) : n(n), maticeVse(n), maticePouzite(n, s), maticeBodu(n) {}

    int n;
    TcileStanovisek maticeVse;
    TpouziteZaznamy maticePouzite;
    TmaticeSouradnice maticeBodu;
    Tmereni zbyvajici;
    Tmereni cekajici;
    bool vypocteno = false;

    bool Index(int i) const { return i >= 0 && i < n; }
    bool Znamy(int i, Tbod& b) const { return Index(i) && maticeBodu.VratBodMedian(b, i); }
    // The determined point at index i, or none; read in place (it stays valid until the next
    // PridatBod at that index).
    const Tbod* Bod(int i) const
    {
        return Znamy(i) ? &maticeBodu.median[i] : nullptr;
    }
    // the same test without copying the point
    bool Znamy(int i) const
    {
        return Index(i) && i < static_cast<int>(maticeBodu.median.size()) && maticeBodu.median[i].JePlny;
    }
    bool Orientovano(const Tzaznam& z, Tzaznam& T) const
    {
        return z.JePlny() && maticePouzite.VratZaznamMedian(T, z.poradi - 1);
    }
    bool Platny(const Tzaznam& z) const { return z.JePlny() && Index(z.iStn) && Index(z.iCil); }

    void PridatBod(const Tbod& P, int index)
    {
        maticeBodu.VlozitBod(P, index);
        vypocteno = true;
    }

    // Second known target of z's setup with a distance (free station).
    bool DruhyCil(const Tzaznam& z, Tbod& B, Tzaznam& zB) const
    {
        const std::vector<int>& cile = maticeVse.Cile(z.iStn);
        for (std::size_t p = 0; p < cile.size(); ++p) {
            const int k = cile[p];
            if (k == z.iCil || !Znamy(k, B)) continue;
            for (const Tzaznam* r : maticeVse.Zaznamy(z.iStn, p))
                if (r->poradi == z.poradi && r->MaDelku()) {
                    zB = *r;
                    return true;
                }
        }
        return false;
    }

    // The p-th target of z's setup, when it is another known point with a record of the setup.
    bool CilSetupu(const Tzaznam& z, std::size_t p, Tbod& B, Tzaznam& zB) const
    {
        const int k = maticeVse.Cile(z.iStn)[p];
        if (k == z.iCil || !Znamy(k, B)) return false;
        for (const Tzaznam* r : maticeVse.Zaznamy(z.iStn, p))
            if (r->poradi == z.poradi) {
                zB = *r;
                return true;
            }
        return false;
    }

    // Two further known targets of z's setup (resection).
    bool DalsiDvaCile(const Tzaznam& z, Tbod& B1, Tzaznam& z1, Tbod& B2, Tzaznam& z2) const
    {
        if (n <= 2) return false;
        // the targets in index order; a point without records from the station is no candidate
        const std::vector<int>& cile = maticeVse.Cile(z.iStn);
        for (std::size_t a = 0; a < cile.size() && cile[a] <= n - 2; ++a) {
            if (!CilSetupu(z, a, B1, z1)) continue;
            for (std::size_t b = a + 1; b < cile.size(); ++b)
                if (CilSetupu(z, b, B2, z2)) return true;
            return false;
        }
        return false;
    }

    // Second known station with an oriented record to z's target (forward intersection).
    bool DruheStanovisko(const Tzaznam& z, Tbod& S2, Tzaznam& z2) const
    {
        for (const auto& [k, prvni] : maticePouzite.Stanoviska(z.iCil)) {
            if (k == z.iStn || !Znamy(k, S2)) continue;
            z2 = prvni;
            return true;
        }
        return false;
    }

    bool PruchodZbyvajici()
    {
        bool pokrok = false;
        for (Tzaznam& z : zbyvajici.zaznam) {
            if (!Platny(z)) continue;
            Tbod B, P;
            Tzaznam T;
            const Tbod* pA = Bod(z.iStn);
            const Tbod* pB = pA ? Bod(z.iCil) : nullptr;
            if (pA && pB && Orientace(*pA, *pB, z)) maticePouzite.VlozZaznam(z);

            if (z.MaDelku() && pA && Orientovano(z, T) && RajonBod(*pA, T, z, P)) {
                PridatBod(P, z.iCil);
                maticePouzite.VlozZaznam(z);
                z.Vyprazdnit();
                pokrok = true;
                continue;
            }
            Tbod cil, B2;
            Tzaznam zB, z2;
            if (z.MaDelku() && Znamy(z.iCil, cil) && DruhyCil(z, B, zB) && VolneStanovisko(cil, B, zB, z, P)) {
                PridatBod(P, z.iStn);
                maticePouzite.VlozZaznam(z);
                z.Vyprazdnit();
                pokrok = true;
                continue;
            }
            if (Znamy(z.iCil, cil) && DalsiDvaCile(z, B, zB, B2, z2) && ZpetneProtinani(cil, B, B2, zB, z2, z, P)) {
                PridatBod(P, z.iStn);
                maticePouzite.VlozZaznam(z);
                z.Vyprazdnit();
                pokrok = true;
                continue;
            }
            if (Orientovano(z, T) && OrientaceZMedianu(T, z)) {
                maticePouzite.VlozZaznam(z);
                cekajici.PridejZaznam(z);
                z.Vyprazdnit();
                pokrok = true;
                continue;
            }
            pA = Bod(z.iStn);
            pB = pA ? Bod(z.iCil) : nullptr;
            if (pA && pB && Orientace(*pA, *pB, z)) {
                maticePouzite.VlozZaznam(z);
                cekajici.PridejZaznam(z);
                z.Vyprazdnit();
                pokrok = true;
            }
        }
        return pokrok;
    }

    bool PruchodCekajici()
    {
        bool pokrok = false;
        // the list does not grow during this walk
        for (int j = 0; j < cekajici.Pocet(); ++j) {
            Tzaznam& z = cekajici.zaznam[j];
            if (!Platny(z)) continue;
            Tbod S1, S2, P;
            Tzaznam T, z2;
            if (!Orientovano(z, T) || !Znamy(z.iStn, S1)) continue;
            if (z.MaDelku() && RajonBod(S1, T, z, P)) {
                PridatBod(P, z.iCil);
                maticePouzite.VlozZaznam(z);
                z.Vyprazdnit();
                pokrok = true;
                continue;
            }
            if (DruheStanovisko(z, S2, z2) && ProtinaniVpred(S1, T, S2, z2, z, P)) {
                PridatBod(P, z.iCil);
                maticePouzite.VlozZaznam(z);
                z.Vyprazdnit();
                pokrok = true;
            }
        }
        return pokrok;
    }
};

}  // namespace

bool PriblizneSouradnicePruchody(Tsouradnice& souradnice, const Tmereni& mereni,
                                 const std::vector<std::string>& cislaBodu, int orientovanySetup)
{
    const int n = static_cast<int>(cislaBodu.size());
    const int s = std::max(mereni.PosledniPoradi(), mereni.NejvetsiPoradi());
    Tvypocet v(n, s);
    v.maticeBodu.cislaBodu = cislaBodu;

    // seed: the given points are the first determinations of their indices
    v.maticeBodu.PridejSouradnice(souradnice);
    int pocetZadanych = 0;
    for (int i = 0; i < n; ++i)
        if (v.Znamy(i)) ++pocetZadanych;

    v.zbyvajici.zaznam.reserve(mereni.zaznam.size());
    for (const Tzaznam& z : mereni.zaznam)
        if (v.Platny(z)) {
            v.maticeVse.Pridej(z);
            v.zbyvajici.PridejZaznam(z);
        }

    if (n > pocetZadanych) {
        try {
            // the start of a local frame: one setup of the seed station reads bearings directly
            if (orientovanySetup > 0)
                for (const Tzaznam& z : v.zbyvajici.zaznam)
                    if (z.poradi == orientovanySetup) {
                        Tzaznam nula = z;
                        nula.posun = 0;
                        nula.smernik = Norm(z.smer);
                        v.maticePouzite.VlozZaznam(nula);
                        break;
                    }
            // initial orientation of every setup by its records between known points
            for (Tzaznam& z : v.zbyvajici.zaznam) {
                Tbod A, B;
                if (v.Znamy(z.iStn, A) && v.Znamy(z.iCil, B) && Orientace(A, B, z)) {
                    v.maticePouzite.VlozZaznam(z);
                    z.Vyprazdnit();
                }
            }
            bool pokrok = true;
            while (pokrok) {
                v.zbyvajici.SmazPrazdneZaznamyNeradPoradi();
                v.cekajici.SmazPrazdneZaznamyNeradPoradi();
                pokrok = v.PruchodZbyvajici();
                if (v.PruchodCekajici()) pokrok = true;
            }
        } catch (const std::exception&) {
            // a fault outside the steps ends the passes; the determinations so far stand
        }
    }

    v.maticeBodu.Median2Souradnice(souradnice);
    return v.vypocteno;
}

bool VypocetPriblizneSouradnice(Tsouradnice& souradnice, const Tmereni& mereni,
                                const std::vector<std::string>& cislaBodu, TpriblizneZprava* zprava)
{
    if (zprava) zprava->Clear();
    bool vypocteno = PriblizneSouradnicePruchody(souradnice, mereni, cislaBodu, 0);
    // Points the passes could not reach from the given points are tried in local frames;
    // every point placed so far keeps its coordinates exactly.
    if (UrcitVMistnichSoustavach(souradnice, mereni, cislaBodu, zprava ? &zprava->mistni : nullptr))
        vypocteno = true;
    if (zprava)
        for (std::size_t i = 0; i < cislaBodu.size() && i < souradnice.bod.size(); ++i)
            if (!souradnice.bod[i].JePlny) zprava->neurcene.push_back(cislaBodu[i]);
    if (zprava) {
        // named to the user: in the order of point numbers
        std::sort(zprava->mistni.begin(), zprava->mistni.end(), CisloBoduPred);
        std::sort(zprava->neurcene.begin(), zprava->neurcene.end(), CisloBoduPred);
    }
    return vypocteno;
}
