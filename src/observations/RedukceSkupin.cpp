// Set reduction: face values of the pointing pairs, face differences and face means, set
// means, and the mirroring of pointings measured in one face only.
#include "observations/Mereni.h"

#include "foundation/Funkce.h"
#include "foundation/Nastaveni.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

std::array<real, 6> HodnotyPoloh(const Tzaznam& I, const Tzaznam& II)
{
    std::array<real, 6> h{};
    h[0] = II.delka - I.delka;
    h[1] = RozdilPolohSmer(II.smer, I.smer);
    h[2] = RozdilPolohZenit(II.zenit, I.zenit);
    // A distance measured in one face only is the mean of the pair: halving it with the missing
    // value would hand half the distance to the adjustment.
    if (I.MaDelku() && II.MaDelku())
        h[3] = (I.delka + II.delka) / 2;
    else
        h[3] = I.MaDelku() ? I.delka : II.delka;
    h[4] = PrumerPolohSmer(II.smer, I.smer);
    h[5] = PrumerPolohZenit(II.zenit, I.zenit);
    return h;
}

void Tmereni::SpocitatHodnotyPoloh()
{
    const int n = Pocet();
    int p = 0;
    while (p < n) {
        int k = p;
        while (k + 1 < n && zaznam[k + 1].poradi == zaznam[p].poradi && zaznam[k + 1].skupina == zaznam[p].skupina)
            ++k;
        if (zaznam[p].JePlny() && zaznam[p].JeVeSkupine()) {
            for (int l = p, r = k; l < r; ++l, --r) {
                const bool levyJeI = zaznam[l].poloha;
                const Tzaznam& I = levyJeI ? zaznam[l] : zaznam[r];
                const Tzaznam& II = levyJeI ? zaznam[r] : zaznam[l];
                const auto h = HodnotyPoloh(I, II);
                zaznam[l].zapracovaniPoloha = h;
                zaznam[r].zapracovaniPoloha = h;
            }
        }
        p = k + 1;
    }
}

namespace {

// Appends one record per pointing pair of every set of `m` to `vystup`: a copy of the pair's
// record in the first half of its set carrying the face values of the pair, with the face
// differences (typ 1) or the face means (any other typ) as its values. The face means of a set
// in `orientace` are turned back by its orientation difference.
void ZaznamyPoloh(const Tmereni& m, std::vector<Tzaznam>& vystup, int typ, const TorientaceSkupin* orientace)
{
    const int posun = (typ == 1) ? 0 : 3;
    const std::vector<Tzaznam>& zaznam = m.zaznam;
    const int n = m.Pocet();
    int p = 0;
    while (p < n) {
        int k = p;
        while (k + 1 < n && zaznam[k + 1].poradi == zaznam[p].poradi && zaznam[k + 1].skupina == zaznam[p].skupina)
            ++k;
        if (zaznam[p].JePlny() && zaznam[p].JeVeSkupine()) {
            const real rozdil =
                (typ != 1 && orientace != nullptr) ? orientace->Rozdil(zaznam[p].poradi, zaznam[p].skupina) : 0;
            for (int l = p, r = k; l < r; ++l, --r) {
                const bool levyJeI = zaznam[l].poloha;
                const auto h = HodnotyPoloh(levyJeI ? zaznam[l] : zaznam[r], levyJeI ? zaznam[r] : zaznam[l]);
                Tzaznam& z = vystup.emplace_back(zaznam[l]);
                z.zapracovaniPoloha = h;
                z.delka = h[posun + 0];
                z.smer = h[posun + 1];
                z.zenit = h[posun + 2];
                // a direction that is not a number stays as it is, for the value check to flag
                if (rozdil != 0 && std::isfinite(z.smer)) {
                    z.smer = NormalizovatUhel(z.smer - rozdil);
                    z.zapracovaniPoloha[4] = z.smer;
                }
            }
        }
        p = k + 1;
    }
}

}  // namespace

// One record per pointing pair of every set: a copy of the pair's record in the first half of
// its set with the face differences (typ 1) or the face means (any other typ).
void Tmereni::ZpracujSkupinyPoloha(Tmereni& mereni1poloha, int typ, const TorientaceSkupin* orientace)
{
    SpocitatHodnotyPoloh();
    if (&mereni1poloha == this) {
        std::vector<Tzaznam> vystup;
        vystup.reserve(zaznam.size() / 2);
        ZaznamyPoloh(*this, vystup, typ, orientace);
        zaznam = std::move(vystup);
        kontrola.fill(0);
        return;
    }
    ZpracujSkupinyPolohaBezZapisu(mereni1poloha, typ, orientace);
}

void Tmereni::ZpracujSkupinyPolohaBezZapisu(Tmereni& mereni1poloha, int typ, const TorientaceSkupin* orientace) const
{
    if (&mereni1poloha == this) {
        Tmereni kopie;
        ZpracujSkupinyPolohaBezZapisu(kopie, typ, orientace);
        mereni1poloha.Clear();
        mereni1poloha.zaznam = std::move(kopie.zaznam);
        return;
    }
    mereni1poloha.Clear();
    mereni1poloha.zaznam.reserve(zaznam.size() / 2);
    ZaznamyPoloh(*this, mereni1poloha.zaznam, typ, orientace);
}

// ---------------------------------------------------------------- orientation of the sets

namespace {

constexpr real toleranceMeze = 1e-15L;

bool JeVMezi(real x, real mez) { return std::fabs(x) <= mez + toleranceMeze; }

bool JeSmer(real x) { return std::isfinite(x) && x >= 0 && x < DVE_PI; }

// The face means of the directions of one set, by target.
struct TsmerySkupiny {
    int skupina = 0;
    std::vector<std::pair<std::string, real>> smery;  // sorted by target
};

// The orientation difference of two sets from the differences of their shared targets: the
// differences are brought next to each other by whole turns, and the mean is taken of those
// within the limit of their lower median, so that one gross reading cannot move it.
real RobustniRozdil(std::vector<real>& x, real mez)
{
    for (std::size_t k = 1; k < x.size(); ++k) PriblizitSmer(x[k], x[0]);
    std::vector<real> serazene = x;
    std::sort(serazene.begin(), serazene.end());
    const real median = serazene[(serazene.size() - 1) / 2];
    real soucet = 0;
    int pocet = 0;
    for (real v : x)
        if (JeVMezi(v - median, mez)) {
            soucet += v;
            ++pocet;
        }
    return NormalizovatUhelSymetricky(soucet / static_cast<real>(pocet));
}

// Direction of set b minus direction of set a for every target they share.
void RozdilySpolecnychCilu(const TsmerySkupiny& a, const TsmerySkupiny& b, std::vector<real>& rozdily)
{
    rozdily.clear();
    auto i = a.smery.begin();
    auto j = b.smery.begin();
    while (i != a.smery.end() && j != b.smery.end()) {
        if (i->first < j->first) {
            ++i;
        } else if (j->first < i->first) {
            ++j;
        } else {
            rozdily.push_back(j->second - i->second);
            ++i;
            ++j;
        }
    }
}

}  // namespace

real TorientaceSkupin::Rozdil(int poradi, int skupina) const
{
    auto it = std::lower_bound(redukovane.begin(), redukovane.end(), std::make_pair(poradi, skupina),
                               [](const TorientaceSkupiny& o, const std::pair<int, int>& k) {
                                   return std::make_pair(o.poradi, o.skupina) < k;
                               });
    return (it != redukovane.end() && it->poradi == poradi && it->skupina == skupina) ? it->rozdil : 0;
}

void Tmereni::OrientaceSkupinNaStanovisku(int pocatek, int konec, real mezSmer, TorientaceSkupin& orientace) const
{
    pocatek = std::max(pocatek, 0);
    konec = std::min(konec, Pocet() - 1);
    if (pocatek > konec) return;

    // the face means of every set of the station, by target
    std::vector<TsmerySkupiny> skupiny;
    for (int p = pocatek; p <= konec;) {
        int k = p;
        while (k + 1 <= konec && zaznam[k + 1].poradi == zaznam[p].poradi && zaznam[k + 1].skupina == zaznam[p].skupina)
            ++k;
        const Tzaznam& prvni = zaznam[p];
        if (prvni.JePlny() && prvni.JeVeSkupine()) {
            auto it = std::find_if(skupiny.begin(), skupiny.end(),
                                   [&](const TsmerySkupiny& s) { return s.skupina == prvni.skupina; });
            if (it == skupiny.end()) {
                skupiny.push_back({prvni.skupina, {}});
                it = skupiny.end() - 1;
            }
            for (int l = p, r = k; l < r; ++l, --r) {
                const Tzaznam& a = zaznam[l];
                const Tzaznam& b = zaznam[r];
                if (!a.JePartnerPolohy(b) || !JeSmer(a.smer) || !JeSmer(b.smer)) continue;
                const Tzaznam& I = a.poloha ? a : b;
                const Tzaznam& II = a.poloha ? b : a;
                it->smery.emplace_back(a.cislo_cil, PrumerPolohSmer(II.smer, I.smer));
            }
        }
        p = k + 1;
    }
    if (skupiny.size() < 2) return;
    std::sort(skupiny.begin(), skupiny.end(),
              [](const TsmerySkupiny& a, const TsmerySkupiny& b) { return a.skupina < b.skupina; });
    for (TsmerySkupiny& s : skupiny) std::sort(s.smery.begin(), s.smery.end());

    // Every later set is compared with the first set, or, when they share no target, with the
    // earliest set already tied to the first one; the differences add up along the way.
    const std::size_t n = skupiny.size();
    std::vector<TorientaceSkupiny> vysledek(n);
    std::vector<char> znama(n, 0);
    znama[0] = 1;
    bool otoceno = false;
    std::vector<real> rozdily;
    for (bool pokrok = true; pokrok;) {
        pokrok = false;
        for (std::size_t b = 1; b < n; ++b) {
            if (znama[b]) continue;
            for (std::size_t a = 0; a < n; ++a) {
                if (!znama[a] || a == b) continue;
                RozdilySpolecnychCilu(skupiny[a], skupiny[b], rozdily);
                if (rozdily.empty()) continue;
                const real rozdil = RobustniRozdil(rozdily, mezSmer);
                if (!JeVMezi(rozdil, mezSmer)) otoceno = true;
                TorientaceSkupiny& o = vysledek[b];
                o.pres = skupiny[a].skupina;
                o.pocetCilu = static_cast<int>(rozdily.size());
                o.rozdil = NormalizovatUhelSymetricky(vysledek[a].rozdil + rozdil);
                znama[b] = 1;
                pokrok = true;
                break;
            }
        }
    }
    // Sets measured without turning the circle agree within the limit and stay as read.
    if (!otoceno) return;
    for (std::size_t b = 1; b < n; ++b) {
        TorientaceSkupiny& o = vysledek[b];
        o.poradi = zaznam[pocatek].poradi;
        o.cislo_stn = zaznam[pocatek].cislo_stn;
        o.skupina = skupiny[b].skupina;
        if (!znama[b])
            orientace.bezSpojeni.push_back(o);
        else if (!JeVMezi(o.rozdil, mezSmer))
            orientace.redukovane.push_back(o);
    }
}

TorientaceSkupin Tmereni::OrientaceSkupin(real mezSmer) const
{
    TorientaceSkupin orientace;
    const int n = Pocet();
    for (int i = 0; i < n;) {
        int j = i;
        while (j + 1 < n && zaznam[j + 1].poradi == zaznam[i].poradi) ++j;
        if (zaznam[i].JePlny()) OrientaceSkupinNaStanovisku(i, j, mezSmer, orientace);
        i = j + 1;
    }
    auto klic = [](const TorientaceSkupiny& o) { return std::make_pair(o.poradi, o.skupina); };
    std::stable_sort(orientace.redukovane.begin(), orientace.redukovane.end(),
                     [&](const TorientaceSkupiny& a, const TorientaceSkupiny& b) { return klic(a) < klic(b); });
    return orientace;
}

// Merges the records of the same target within one station run into the first of them; the
// direction is averaged after moving every direction by whole turns next to the first one.
void Tmereni::PrumerSkupinNaStanovisku(int pocatek, int konec)
{
    pocatek = std::max(pocatek, 0);
    konec = std::min(konec, Pocet() - 1);
    if (pocatek > konec) return;

    // target -> index of its first record in the run, and the later records of each target
    std::unordered_map<std::string, int> prvni;
    std::vector<std::vector<int>> dalsi(static_cast<size_t>(konec - pocatek + 1));
    for (int a = pocatek; a <= konec; ++a) {
        if (!zaznam[a].JePlny()) continue;
        auto [it, nove] = prvni.try_emplace(zaznam[a].cislo_cil, a);
        if (!nove) dalsi[it->second - pocatek].push_back(a);
    }

    int posledni = 1;
    for (int a = pocatek; a <= konec; ++a) {
        Tzaznam& w = zaznam[a];
        if (!w.JePlny()) continue;
        if (w.skupina != posledni) w.skupina = posledni + 1;
        posledni = w.skupina;

        const real ref = w.smer;
        real smer = w.smer, zenit = w.zenit, delka = w.delka;
        real nDelka = 1, nSmer = 1, nZenit = 1;
        for (int i : dalsi[a - pocatek]) {
            Tzaznam& z = zaznam[i];
            real s = z.smer;
            PriblizitSmer(s, ref);
            smer += s;
            nSmer += 1;
            zenit += z.zenit;
            nZenit += 1;
            if (z.MaDelku()) {
                if (delka != 0) {
                    delka += z.delka;
                    nDelka += 1;
                } else {
                    delka = z.delka;
                    nDelka = 1;
                }
            }
            z.Vyprazdnit();
        }
        w.smer = NormalizovatUhel(smer / nSmer);
        w.zenit = zenit / nZenit;
        w.delka = delka / nDelka;
        w.vaha_delka = nDelka;
        w.vaha_smer = nSmer;
        w.vaha_zenit = nZenit;
    }
}

void Tmereni::PrumerSkupin()
{
    const int posledni = PosledniPoradi();
    int hledatOd = 0;
    for (int s = 1; s <= posledni; ++s) {
        int pocatek = -1, konec = -1;
        const int dalsi = IndexyZaznamuDleStanoviska(pocatek, konec, s, hledatOd);
        if (pocatek < 0) continue;
        PrumerSkupinNaStanovisku(pocatek, konec);
        hledatOd = dalsi;
    }
    SmazPrazdneZaznamy();
}

// Every full record outside the sets is followed by a partner in the other face. A missing
// distance (0) stays missing in the partner: the offset is not a measured distance.
void Tmereni::ZrcadlitPoloha(int& pocetPridanychZaznamu, const Tnastaveni& nastaveni)
{
    pocetPridanychZaznamu = 0;
    SmazPrazdneZaznamyNaKonci();
    const Tmez& o = nastaveni.zrcadleni;
    std::vector<Tzaznam> vystup;
    vystup.reserve(zaznam.size() * 2);
    std::vector<int> zmeneneStanoviska;
    for (const Tzaznam& z : zaznam) {
        vystup.push_back(z);
        if (!z.JePlny() || z.JeVeSkupine()) continue;
        if (zmeneneStanoviska.empty() || zmeneneStanoviska.back() != z.poradi) zmeneneStanoviska.push_back(z.poradi);
        Tzaznam partner = z;
        partner.poloha = !z.poloha;
        if (partner.poloha) {  // the source is face II
            partner.smer = NormalizovatUhel(z.smer + PI - o.rozdil_smer);
            partner.zenit = DVE_PI - z.zenit - o.rozdil_zenit;
            if (z.MaDelku()) partner.delka = z.delka - o.rozdil_delka;
        } else {
            partner.smer = NormalizovatUhel(z.smer + PI + o.rozdil_smer);
            partner.zenit = DVE_PI - z.zenit + o.rozdil_zenit;
            if (z.MaDelku()) partner.delka = z.delka + o.rozdil_delka;
        }
        vystup.push_back(std::move(partner));
        ++pocetPridanychZaznamu;
    }
    zaznam = std::move(vystup);
    // a station that got new records is identified and checked again as a whole
    std::sort(zmeneneStanoviska.begin(), zmeneneStanoviska.end());
    for (Tzaznam& z : zaznam)
        if (std::binary_search(zmeneneStanoviska.begin(), zmeneneStanoviska.end(), z.poradi))
            z.jeZkontrolovano = false;
}
