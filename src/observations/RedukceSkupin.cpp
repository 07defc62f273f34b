// Set reduction: face values of the pointing pairs, face differences and face means, set
// means, and the mirroring of pointings measured in one face only.
#include "observations/Mereni.h"

#include "foundation/Funkce.h"
#include "foundation/Nastaveni.h"

#include <algorithm>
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
// differences (typ 1) or the face means (any other typ) as its values.
void ZaznamyPoloh(const Tmereni& m, std::vector<Tzaznam>& vystup, int typ)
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
            for (int l = p, r = k; l < r; ++l, --r) {
                const bool levyJeI = zaznam[l].poloha;
                const auto h = HodnotyPoloh(levyJeI ? zaznam[l] : zaznam[r], levyJeI ? zaznam[r] : zaznam[l]);
                Tzaznam& z = vystup.emplace_back(zaznam[l]);
                z.zapracovaniPoloha = h;
                z.delka = h[posun + 0];
                z.smer = h[posun + 1];
                z.zenit = h[posun + 2];
            }
        }
        p = k + 1;
    }
}

}  // namespace

// One record per pointing pair of every set: a copy of the pair's record in the first half of
// its set with the face differences (typ 1) or the face means (any other typ).
void Tmereni::ZpracujSkupinyPoloha(Tmereni& mereni1poloha, int typ)
{
    SpocitatHodnotyPoloh();
    if (&mereni1poloha == this) {
        std::vector<Tzaznam> vystup;
        vystup.reserve(zaznam.size() / 2);
        ZaznamyPoloh(*this, vystup, typ);
        zaznam = std::move(vystup);
        kontrola.fill(0);
        return;
    }
    ZpracujSkupinyPolohaBezZapisu(mereni1poloha, typ);
}

void Tmereni::ZpracujSkupinyPolohaBezZapisu(Tmereni& mereni1poloha, int typ) const
{
    if (&mereni1poloha == this) {
        Tmereni kopie;
        ZpracujSkupinyPolohaBezZapisu(kopie, typ);
        mereni1poloha.Clear();
        mereni1poloha.zaznam = std::move(kopie.zaznam);
        return;
    }
    mereni1poloha.Clear();
    mereni1poloha.zaznam.reserve(zaznam.size() / 2);
    ZaznamyPoloh(*this, mereni1poloha.zaznam, typ);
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
