// A-priori accuracy from the data: repeated sets (internal), reciprocal observations and
// triangle closures (external), and the choice of the source.
#include "engine/Presnost.h"

#include "engine/Matice.h"
#include "engine/Vahy.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

enum Tvelicina { velicinaDelka, velicinaSmer, velicinaZenit };

struct Tstatistika {
    real prumer = 0;
    real odchylka = 0;
    bool jePlatna = false;
};

// Mean and sample standard deviation (divisor n - 1) of at least two values.
Tstatistika Statistika(const std::vector<real>& x)
{
    Tstatistika s;
    const size_t n = x.size();
    if (n < 2) return s;
    real soucet = 0;
    for (real v : x) soucet += v;
    s.prumer = soucet / static_cast<real>(n);
    real ctverce = 0;
    for (real v : x) ctverce += (v - s.prumer) * (v - s.prumer);
    s.odchylka = std::sqrt(ctverce / static_cast<real>(n - 1));
    s.jePlatna = std::isfinite(s.prumer) && std::isfinite(s.odchylka);
    return s;
}

// The same for angles: every value is first moved by whole turns next to the first one.
Tstatistika StatistikaUhlu(std::vector<real> x)
{
    for (size_t k = 1; k < x.size(); ++k) PriblizitSmer(x[k], x[0]);
    Tstatistika s = Statistika(x);
    if (s.jePlatna) s.prumer = NormalizovatUhel(s.prumer);
    return s;
}

real Hodnota(const Tzaznam& z, Tvelicina v)
{
    return v == velicinaDelka ? z.delka : (v == velicinaSmer ? z.smer : z.zenit);
}

// Limit of the deviation of one of n values from their mean, for a limit of the difference
// of two values.
real MezOdchylky(real citatel, real n, real mezRozdilu)
{
    return std::sqrt((citatel / 2) / n) * mezRozdilu;
}

Tzaznam Vysledek(int poradi, const std::string& stn, const std::string& cil, int pocet, real odchylka, real prumer)
{
    Tzaznam z;
    z.poradi = poradi;
    z.cislo_stn = stn;
    z.cislo_cil = cil;
    z.skupina = pocet;
    z.vyska_stn = odchylka;
    z.vyska_cil = prumer;
    return z;
}

// The overall record pools its list; a pooled deviation of zero would give the type an
// infinite weight, so it does not count as a result.
bool Celkova(const Tmereni& seznam, Tzaznam& celkova)
{
    celkova.Vyprazdnit();
    if (!SdruzitOdchylky(seznam, celkova) || !(celkova.vyska_stn > 0)) {
        celkova.Vyprazdnit();
        return false;
    }
    celkova.poradi = 1;
    return true;
}

// ---------------------------------------------------------------- internal accuracy

bool VnitrniPresnostTypu(TvnitrniPresnost& vp, const Tmereni& mereni, Tvelicina v, real mezRozdilu)
{
    vp.Prazdny();
    // The groups of every station (a target observed at least twice) with their statistics
    // are found first, so that the annotated copies go once into lists of the exact size.
    struct Tskupina {
        std::vector<int> idx;
        Tstatistika s;
        real mez = 0;
    };
    struct Tstanovisko {
        int a = 0;
        std::size_t prvni = 0, konec = 0;  // its groups
    };
    std::vector<Tskupina> skupinyVse;
    std::vector<Tstanovisko> stanoviska;
    std::size_t pocetKopii = 0;
    const int n = mereni.Pocet();
    std::vector<std::string> cile;
    std::unordered_map<std::string, std::vector<int>> skupiny;
    int a = 0;
    while (a < n) {
        if (!mereni.zaznam[a].JePlny()) {
            ++a;
            continue;
        }
        // one station setup: the run of records with the same poradi
        int b = a;
        while (b + 1 < n && mereni.zaznam[b + 1].poradi == mereni.zaznam[a].poradi) ++b;

        cile.clear();
        skupiny.clear();
        for (int i = a; i <= b; ++i) {
            const Tzaznam& z = mereni.zaznam[i];
            if (!z.JePlny() || (v == velicinaDelka && !z.MaDelku())) continue;
            auto [it, nova] = skupiny.try_emplace(z.cislo_cil);
            if (nova) cile.push_back(z.cislo_cil);
            it->second.push_back(i);
        }
        Tstanovisko st;
        st.a = a;
        st.prvni = skupinyVse.size();
        for (const std::string& cil : cile) {
            std::vector<int>& idx = skupiny[cil];
            if (idx.size() < 2) continue;
            std::vector<real> x;
            x.reserve(idx.size());
            for (int i : idx) x.push_back(Hodnota(mereni.zaznam[i], v));
            const Tstatistika s = v == velicinaDelka ? Statistika(x) : StatistikaUhlu(x);
            if (!s.jePlatna) continue;
            const real pocet = static_cast<real>(idx.size());
            pocetKopii += idx.size();
            skupinyVse.push_back({std::move(idx), s, MezOdchylky(pocet - 1, pocet, mezRozdilu)});
        }
        st.konec = skupinyVse.size();
        stanoviska.push_back(st);
        a = b + 1;
    }

    vp.mereniSkupina.zaznam.reserve(pocetKopii);
    vp.odchylkaSkupina.zaznam.reserve(skupinyVse.size());
    int poradiSkupiny = 0, poradiStanoviska = 0;
    Tmereni skupinyStanoviska;
    for (const Tstanovisko& st : stanoviska) {
        skupinyStanoviska.Clear();
        const int prvniKopie = vp.mereniSkupina.Pocet();
        for (std::size_t g = st.prvni; g < st.konec; ++g) {
            const Tskupina& sk = skupinyVse[g];
            const Tstatistika& s = sk.s;
            for (int i : sk.idx) {
                Tzaznam& k = vp.mereniSkupina.zaznam.emplace_back(mereni.zaznam[i]);
                const real hodnota = Hodnota(k, v);
                k.vaha_delka = s.prumer;
                k.vaha_smer = v == velicinaDelka ? s.prumer - hodnota : RozdilProtismeru(s.prumer, hodnota);
                k.sig_delka = s.odchylka;
                k.poloha = sk.mez >= std::fabs(k.vaha_smer);
            }
            const Tzaznam& prvni = mereni.zaznam[sk.idx.front()];
            const Tzaznam r = Vysledek(++poradiSkupiny, prvni.cislo_stn, prvni.cislo_cil,
                                       static_cast<int>(sk.idx.size()), s.odchylka, s.prumer);
            vp.odchylkaSkupina.PridejZaznam(r);
            skupinyStanoviska.PridejZaznam(r);
        }
        Tzaznam stanovisko;
        if (SdruzitOdchylky(skupinyStanoviska, stanovisko)) {
            stanovisko.poradi = ++poradiStanoviska;
            stanovisko.cislo_stn = mereni.zaznam[st.a].cislo_stn;
            vp.odchylkaStanovisko.PridejZaznam(stanovisko);
            for (int k = prvniKopie; k < vp.mereniSkupina.Pocet(); ++k)
                vp.mereniSkupina.zaznam[k].sig_smer = stanovisko.vyska_stn;
        }
    }
    return Celkova(vp.odchylkaStanovisko, vp.odchylkaCelkova);
}

// ---------------------------------------------------------------- external accuracy

// Point numbers in order of first appearance (station before its targets) and the record
// indices of every line station -> target.
struct Tsit {
    std::vector<std::string> cisla;
    std::unordered_map<std::string, int> index;
    std::map<std::pair<int, int>, std::vector<int>> linie;

    explicit Tsit(const Tmereni& mereni)
    {
        for (int r = 0; r < mereni.Pocet(); ++r) {
            const Tzaznam& z = mereni.zaznam[r];
            if (!z.JePlny()) continue;
            const int i = Index(z.cislo_stn), j = Index(z.cislo_cil);
            if (i != j) linie[{i, j}].push_back(r);
        }
    }
    int Index(const std::string& c)
    {
        auto [it, novy] = index.try_emplace(c, static_cast<int>(cisla.size()));
        if (novy) cisla.push_back(c);
        return it->second;
    }
    const std::vector<int>* Linie(int i, int j) const
    {
        auto it = linie.find({i, j});
        return it == linie.end() ? nullptr : &it->second;
    }
};

bool ProtismerTypu(TvnejsiPresnost& vp, const Tmereni& mereni, const Tsit& sit, Tvelicina v, real mezRozdilu)
{
    vp.Prazdny();
    // The reciprocal pairs with their statistics are found first, so that the annotated
    // copies go once into a list of the exact size.
    struct Tpar {
        int i = 0, j = 0;
        std::vector<int> a, b;
        Tstatistika s;
        real mez = 0;
    };
    std::vector<Tpar> pary;
    std::size_t pocetKopii = 0;
    std::vector<real> x;
    for (const auto& [klic, tam] : sit.linie) {
        const auto [i, j] = klic;
        if (i >= j) continue;
        const std::vector<int>* zpet = sit.Linie(j, i);
        if (!zpet) continue;
        std::vector<int> a, b;
        for (int r : tam)
            if (v != velicinaDelka || mereni.zaznam[r].MaDelku()) a.push_back(r);
        for (int r : *zpet)
            if (v != velicinaDelka || mereni.zaznam[r].MaDelku()) b.push_back(r);
        if (a.empty() || b.empty()) continue;
        // backward zenith angles are turned into forward ones: pi - z
        auto Vzorek = [&](int r, bool zpetny) {
            const real h = Hodnota(mereni.zaznam[r], v);
            return (v == velicinaZenit && zpetny) ? PI - h : h;
        };
        x.clear();
        for (int r : a) x.push_back(Vzorek(r, false));
        for (int r : b) x.push_back(Vzorek(r, true));
        const Tstatistika s = Statistika(x);
        if (!s.jePlatna) continue;
        const real n = static_cast<real>(x.size());
        pocetKopii += x.size();
        pary.push_back({i, j, std::move(a), std::move(b), s, MezOdchylky(n - 1, n, mezRozdilu)});
    }

    vp.mereniTrojuhelnik.zaznam.reserve(pocetKopii);
    vp.odchylkaTrojuhelnik.zaznam.reserve(pary.size());
    int poradi = 0;
    for (const Tpar& p : pary) {
        const Tstatistika& s = p.s;
        auto Kopie = [&](int r, bool zpetny) {
            Tzaznam& k = vp.mereniTrojuhelnik.zaznam.emplace_back(mereni.zaznam[r]);
            k.vaha_delka = (v == velicinaZenit && zpetny) ? PI - s.prumer : s.prumer;
            k.vaha_smer = k.vaha_delka - Hodnota(k, v);
            k.sig_smer = s.odchylka;
            k.vaha_zenit = p.mez;
            k.poloha = p.mez > std::fabs(k.vaha_smer);
        };
        for (int r : p.a) Kopie(r, false);
        for (int r : p.b) Kopie(r, true);
        vp.odchylkaTrojuhelnik.PridejZaznam(Vysledek(++poradi, sit.cisla[p.i], sit.cisla[p.j],
                                                     static_cast<int>(p.a.size() + p.b.size()) - 1, s.odchylka,
                                                     s.prumer));
    }
    return Celkova(vp.odchylkaTrojuhelnik, vp.odchylkaCelkova);
}

bool TrojuhelnikySmeru(TvnejsiPresnost& vp, const Tmereni& mereni, const Tsit& sit, const Tnastaveni& nastaveni)
{
    vp.Prazdny();
    const int n = static_cast<int>(sit.cisla.size());
    // neighbours observed in both directions, by ascending index
    std::vector<std::vector<int>> sousede(n);
    for (const auto& [klic, r] : sit.linie) {
        const auto [i, j] = klic;
        if (i < j && sit.Linie(j, i)) sousede[i].push_back(j);
    }
    // The triangles and the records of their six lines are listed first, so that the output
    // lists are reserved once (a triangle gives at most one copy of each of its records).
    struct Ttrojuhelnik {
        int i, j, k;
    };
    std::vector<Ttrojuhelnik> trojuhelniky;
    std::size_t nejviceKopii = 0;
    for (int i = 0; i < n; ++i) {
        const std::vector<int>& s = sousede[i];
        for (size_t p = 0; p < s.size(); ++p)
            for (size_t q = p + 1; q < s.size(); ++q) {
                const int j = s[p], k = s[q];
                if (!sit.Linie(j, k) || !sit.Linie(k, j)) continue;
                trojuhelniky.push_back({i, j, k});
                for (auto [a, b] : {std::pair{i, j}, {i, k}, {j, i}, {j, k}, {k, i}, {k, j}})
                    nejviceKopii += sit.Linie(a, b)->size();
            }
    }
    vp.mereniTrojuhelnik.zaznam.reserve(nejviceKopii);
    vp.odchylkaTrojuhelnik.zaznam.reserve(trojuhelniky.size());
    vp.cislaTrojuhelnik.reserve(trojuhelniky.size());
    int cislo = 0;
    Tmereni smery, kopie;  // working lists, kept from one triangle to the next
    for (const auto& [i, j, k] : trojuhelniky) {
        smery.Clear();
        for (auto [a, b] : {std::pair{i, j}, {i, k}, {j, i}, {j, k}, {k, i}, {k, j}})
            for (int r : *sit.Linie(a, b)) smery.PridejZaznam(mereni.zaznam[r]);
        real odchylka = 0;
        int r = 0;
        if (!VyrovnatTrojuhelnik(smery, sit.cisla[i], sit.cisla[j], sit.cisla[k], cislo + 1, nastaveni, kopie,
                                 odchylka, r))
            continue;
        ++cislo;
        std::vector<Tzaznam>& vystup = vp.mereniTrojuhelnik.zaznam;
        vystup.insert(vystup.end(), std::make_move_iterator(kopie.zaznam.begin()),
                      std::make_move_iterator(kopie.zaznam.end()));
        vp.odchylkaTrojuhelnik.PridejZaznam(Vysledek(cislo, sit.cisla[i], sit.cisla[k], r, odchylka, 0));
        vp.cislaTrojuhelnik.push_back({sit.cisla[i], sit.cisla[j], sit.cisla[k]});
    }
    return Celkova(vp.odchylkaTrojuhelnik, vp.odchylkaCelkova);
}

void NastavitPriznaky(TinfoVahy& iv, bool TtypVah::*priznak, bool TinfoVahy::*celkovy, bool d, bool s, bool z)
{
    iv.delka.*priznak = d;
    iv.smer.*priznak = s;
    iv.zenit.*priznak = z;
    iv.*celkovy = d && s && z;
}

}  // namespace

bool VyrovnatTrojuhelnik(const Tmereni& smery, const std::string& i, const std::string& j, const std::string& k,
                         int cisloTrojuhelniku, const Tnastaveni& nastaveni, Tmereni& vystup, real& odchylka,
                         int& nadbytecnost)
{
    vystup.Clear();
    odchylka = 0;
    nadbytecnost = 0;
    // the six "pair" unknowns in the cyclic order (i: j, k), (k: i, j), (j: k, i)
    const std::pair<std::string, std::string> par[6] = {{i, j}, {i, k}, {k, i}, {k, j}, {j, k}, {j, i}};
    std::vector<std::vector<int>> kbelik(6);
    for (int r = 0; r < smery.Pocet(); ++r) {
        const Tzaznam& z = smery.zaznam[r];
        if (!z.JePlny()) continue;
        for (int p = 0; p < 6; ++p)
            if (z.cislo_stn == par[p].first && z.cislo_cil == par[p].second) kbelik[p].push_back(r);
    }
    for (const auto& b : kbelik)
        if (b.empty()) return false;

    // every set of a station (setup and set number) has its own orientation unknown
    std::map<std::tuple<std::string, int, int>, int> sady;
    int pocetSad = 0;
    auto Sada = [&](const Tzaznam& z) {
        auto [it, nova] = sady.try_emplace({z.cislo_stn, z.poradi, z.skupina}, 6 + pocetSad);
        if (nova) ++pocetSad;
        return it->second;
    };
    // Within a set the second direction of a station is taken within a full turn after its
    // first one, so that the pair difference is the angle at the station in [0, 2pi). A
    // station needs a set with both directions, otherwise its angle is not determined.
    std::vector<real> hodnota(smery.Pocet(), 0);
    real soucetUhlu = 0;
    int prvniOrientace[3];
    for (int st = 0; st < 3; ++st) {
        const std::vector<int>& a = kbelik[2 * st];
        const std::vector<int>& b = kbelik[2 * st + 1];
        std::map<std::pair<int, int>, real> prvniVSade;
        for (int r : a) {
            const Tzaznam& z = smery.zaznam[r];
            real x = NormalizovatUhel(z.smer);
            auto [it, nova] = prvniVSade.try_emplace({z.poradi, z.skupina}, x);
            if (!nova) PriblizitSmer(x, it->second);
            hodnota[r] = x;
        }
        bool uhel = false;
        for (int r : b) {
            const Tzaznam& z = smery.zaznam[r];
            auto it = prvniVSade.find({z.poradi, z.skupina});
            if (it == prvniVSade.end()) {
                hodnota[r] = NormalizovatUhel(z.smer);
                continue;
            }
            const real rozdil = NormalizovatUhel(z.smer - it->second);
            hodnota[r] = it->second + rozdil;
            if (!uhel) {
                soucetUhlu += rozdil;
                uhel = true;
            }
        }
        if (!uhel) return false;
        prvniOrientace[st] = Sada(smery.zaznam[a.front()]);
        for (int r : a) Sada(smery.zaznam[r]);
        for (int r : b) Sada(smery.zaznam[r]);
    }
    // The angles of a triangle whose points run the other way round are the outer ones:
    // they sum to 5 pi instead of pi.
    const real soucetPodminky = soucetUhlu < 3 * PI ? PI : 5 * PI;

    const int u = 6 + pocetSad;
    Tsparse A;
    SparsePocetRadku(A, u);
    Tvector l;
    std::vector<int> radek;  // record of each observation row
    for (int p = 0; p < 6; ++p)
        for (int r : kbelik[p]) radek.push_back(r);
    std::sort(radek.begin(), radek.end());
    for (int o = 0; o < static_cast<int>(radek.size()); ++o) {
        const Tzaznam& z = smery.zaznam[radek[o]];
        int p = 0;
        while (!(z.cislo_stn == par[p].first && z.cislo_cil == par[p].second)) ++p;
        SparsePridat(A, p, o, 1);
        SparsePridat(A, Sada(z), o, 1);
        l.push_back(-hodnota[radek[o]]);
    }
    const int m = static_cast<int>(radek.size());
    // condition: the three angles sum to pi
    const int radekPodminky = m;
    for (int p = 0; p < 6; ++p) SparsePridat(A, p, radekPodminky, p % 2 == 0 ? -1 : 1);
    l.push_back(-soucetPodminky);
    // one orientation of each station is fixed
    for (int st = 0; st < 3; ++st) {
        SparsePridat(A, prvniOrientace[st], m + 1 + st, 1);
        l.push_back(0);
    }
    const int radku = m + 4;
    const int r = m - u + 4;
    if (r <= 0) return false;

    Tmatrix N;
    NulovaMatice(N, u, u);
    Tvector b;
    NulovyVektor(b, u);
    if (!SoucinATA(N, A, u) || !SoucinATL(b, l, A, u)) return false;
    Tvector dx = b;
    TindexVector index;
    Tmatrix LU = N;
    bool vyreseno = RozkladLU(LU, u, index) && ResitLU(LU, u, index, dx);
    if (!vyreseno) {
        // re-assembled and solved through the pseudo-inverse
        Tmatrix M;
        NulovaMatice(M, u, u);
        if (!SoucinATA(M, A, u)) return false;
        Tvector w;
        Tmatrix V, C;
        NulovaMatice(C, u, u);
        NulovyVektor(dx, u);
        vyreseno = RozkladSVD(M, w, V) && PrahSVD(w, u) && SoucinSVD(C, V, M, u, 0, u - 1, w)
            && SoucinMaticeVektor(dx, b, C, u, 0, u - 1);
        if (!vyreseno) return false;
    }
    Tvector v;
    real vv = 0;
    if (!VypocetOprav(v, dx, l, radku, A) || !SoucetCtvercu(v, vv)) return false;
    const real sigma = std::sqrt(vv / r);
    if (!std::isfinite(sigma)) return false;

    const real mez = MezOdchylky(r, m, nastaveni.mezProtismer.rozdil_smer);
    vystup.zaznam.reserve(static_cast<std::size_t>(m));
    for (int o = 0; o < m; ++o) {
        Tzaznam& z = vystup.zaznam.emplace_back(smery.zaznam[radek[o]]);
        z.smer = NormalizovatUhel(z.smer);
        z.vaha_smer = v[o];
        z.vaha_delka = NormalizovatUhel(v[o] - l[o]);  // the observed direction corrected by its residual
        z.sig_smer = sigma;
        z.vaha_zenit = mez;
        z.smernik = r;
        z.poloha = mez > std::fabs(v[o]);
        z.skupina = z.soubor;
        z.soubor = cisloTrojuhelniku;
    }
    odchylka = sigma;
    nadbytecnost = r;
    return true;
}

bool VypocetVnitrniPresnosti(Tvahy& vahy, const Tmereni& mereni, Tinfo& info, const Tnastaveni& nastaveni)
{
    const Tmez& mez = nastaveni.mezSkupina;
    const bool d = VnitrniPresnostTypu(vahy.delka.vnitrniPresnost, mereni, velicinaDelka, mez.rozdil_delka);
    const bool s = VnitrniPresnostTypu(vahy.smer.vnitrniPresnost, mereni, velicinaSmer, mez.rozdil_smer);
    const bool z = VnitrniPresnostTypu(vahy.zenit.vnitrniPresnost, mereni, velicinaZenit, mez.rozdil_zenit);
    NastavitPriznaky(info.infoVahy, &TtypVah::vnitrniPresnost, &TinfoVahy::vnitrniPresnost, d, s, z);
    return d && s && z;
}

bool VypocetVnejsiPresnosti(Tvahy& vahy, const Tmereni& mereni, Tinfo& info, const Tnastaveni& nastaveni)
{
    const Tsit sit(mereni);
    const Tmez& mez = nastaveni.mezProtismer;
    const bool d = ProtismerTypu(vahy.delka.vnejsiPresnost, mereni, sit, velicinaDelka, mez.rozdil_delka);
    const bool z = ProtismerTypu(vahy.zenit.vnejsiPresnost, mereni, sit, velicinaZenit, mez.rozdil_zenit);
    const bool s = TrojuhelnikySmeru(vahy.smer.vnejsiPresnost, mereni, sit, nastaveni);
    NastavitPriznaky(info.infoVahy, &TtypVah::vnejsiPresnost, &TinfoVahy::vnejsiPresnost, d, s, z);
    return d && s && z;
}

bool VypocetPresnosti(Tvahy& vahy, const Tmereni& mereni, Tinfo& info, const Tnastaveni& nastaveni)
{
    for (Tvaha* t : {&vahy.delka, &vahy.smer, &vahy.zenit}) {
        t->vnitrniPresnost.Prazdny();
        t->vnejsiPresnost.Prazdny();
    }
    const bool vnitrni = VypocetVnitrniPresnosti(vahy, mereni, info, nastaveni);
    const bool vnejsi = VypocetVnejsiPresnosti(vahy, mereni, info, nastaveni);
    int typ = nastaveni.vyrovnani.typVah;
    if (typ == 1 && !vnitrni) typ = vnejsi ? 2 : 3;
    else if (typ == 2 && !vnejsi) typ = vnitrni ? 1 : 3;
    info.infoVahy.typVah = typ;
    return vnitrni && vnejsi;
}
