// Stations, sets and telescope faces of the raw observation list.
#include "observations/Mereni.h"

#include "foundation/Funkce.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

// Face I when the zenith angle is at most half a turn (exactly half a turn is face I).
bool PolohaZeZenitu(real zenit) { return zenit <= PI; }

// Remembers which target numbers were met since the last call of Novy(), without
// clearing a table between the searches (a stamp per number instead).
class TmnozinaCilu {
public:
    void Novy() { ++znacka_; }
    // true when the number was not yet met since the last Novy()
    bool Pridej(const std::string& cil)
    {
        auto [it, nove] = znacky_.try_emplace(cil, znacka_);
        if (nove) return true;
        if (it->second == znacka_) return false;
        it->second = znacka_;
        return true;
    }

private:
    std::unordered_map<std::string, long> znacky_;
    long znacka_ = 0;
};

}  // namespace

void Tmereni::IdenfikujSkupiny()
{
    if (SmazPrazdneZaznamyNaKonci()) SeradPoradi();
    int i = 0;
    while (i < Pocet()) {
        if (zaznam[i].jeZkontrolovano) {
            ++i;
            continue;
        }
        int pocatek = i, konec = i;
        IndexyZaznamuDleStanoviska(pocatek, konec, zaznam[i].poradi, i);
        IdentifikaceSkupinNaStanovisku(pocatek, konec);
        i = konec + 1;
    }
}

// Classic order: n targets in one face, then the same n targets in reverse order in the other.
// From a record a in a run of one face ending at e, the candidate set has m = e - a + 1 targets;
// it is a set when the m records before the face change mirror the m records after it and the m
// targets are pairwise different. Both conditions only depend on the distance from the face
// change, so each run is examined once: the first record a that passes is the one whose m is
// the smaller of the mirrored length and the length of the distinct tail of the run.
void Tmereni::IdentifikaceSkupinNaStanovisku(int pocatek, int konec)
{
    pocatek = std::max(pocatek, 0);
    konec = std::min(konec, Pocet() - 1);
    if (pocatek > konec) return;
    for (int i = pocatek; i <= konec; ++i) {
        zaznam[i].skupina = 0;
        zaznam[i].poloha = PolohaZeZenitu(zaznam[i].zenit);
    }
    if (konec - pocatek <= 2) return;

    TmnozinaCilu cile;
    int pocet = 0;
    int s = pocatek;
    while (s <= konec) {
        int e = s;
        while (e + 1 <= konec && zaznam[e + 1].poloha == zaznam[s].poloha) ++e;
        int a0 = s;
        while (a0 <= e && zaznam[a0].skupina != 0) ++a0;
        if (a0 <= e && e < konec) {
            int e2 = e + 1;
            while (e2 + 1 <= konec && zaznam[e2 + 1].poloha == zaznam[e + 1].poloha) ++e2;
            int zrcadlo = 0;
            while (e - zrcadlo >= a0 && e + 1 + zrcadlo <= e2 &&
                   zaznam[e - zrcadlo].cislo_cil == zaznam[e + 1 + zrcadlo].cislo_cil)
                ++zrcadlo;
            int ruzne = 0;
            cile.Novy();
            while (ruzne < zrcadlo && cile.Pridej(zaznam[e - ruzne].cislo_cil)) ++ruzne;
            const int m = std::min(zrcadlo, ruzne);
            if (m >= 2) {
                ++pocet;
                const int a = e - m + 1;
                for (int j = a; j < a + 2 * m; ++j) zaznam[j].skupina = pocet;
            }
        }
        s = e + 1;
    }
}

// Simultaneous order: each target in both faces one right after the other (either face first).
void Tmereni::IdentifikaceSkupinNaStanoviskuPrniDruhaZaSebou(int pocatek, int konec)
{
    pocatek = std::max(pocatek, 0);
    konec = std::min(konec, Pocet() - 1);
    if (pocatek > konec) return;
    for (int i = pocatek; i <= konec; ++i) {
        zaznam[i].skupina = 0;
        zaznam[i].poloha = PolohaZeZenitu(zaznam[i].zenit);
    }
    if (konec - pocatek <= 2) return;

    TmnozinaCilu cile;
    int pocet = 0;
    for (int a = pocatek; a <= konec; ++a) {
        if (zaznam[a].skupina != 0) continue;
        cile.Novy();
        int m = 0;
        for (int i = a; i < konec && zaznam[i].JePartnerPolohy(zaznam[i + 1]) && cile.Pridej(zaznam[i].cislo_cil);
             i += 2)
            ++m;
        if (m >= 2) {
            ++pocet;
            for (int j = a; j < a + 2 * m; ++j) zaznam[j].skupina = pocet;
        }
    }
}

void Tmereni::UsporadejSkupinyDlePolohy(int& pocetSerazenychMereni, int& pocetSerazenychSkupin)
{
    pocetSerazenychMereni = 0;
    pocetSerazenychSkupin = 0;
    int i = 0;
    while (i < Pocet()) {
        if (zaznam[i].skupina == 0) {
            ++i;
            continue;
        }
        int pocatek = i, konec = i;
        IndexyZaznamuDleSkupiny(pocatek, konec, zaznam[i].poradi, zaznam[i].skupina, i);
        if (!zaznam[pocatek].poloha) {
            std::reverse(zaznam.begin() + pocatek, zaznam.begin() + konec + 1);
            ++pocetSerazenychSkupin;
            pocetSerazenychMereni += konec - pocatek + 1;
        }
        i = konec + 1;
    }
}

void Tmereni::UsporadejSkupinyDlePrniDruhaZaSebou(int& pocetSerazenychMereni, int& pocetSerazenychSkupin)
{
    pocetSerazenychMereni = 0;
    pocetSerazenychSkupin = 0;
    SmazPrazdneZaznamyNaKonci();

    // Scratch copy with the same indices: the search must not disturb the set numbers of the list.
    Tmereni pracovni;
    pracovni.zaznam = zaznam;
    std::vector<Tzaznam> buffer;

    const int n = Pocet();
    int stanovisko = 0, prvniStanoviska = 0;
    int i = 0;
    while (i < n - 3) {
        if (i == 0 || zaznam[i].poradi != stanovisko) {
            stanovisko = zaznam[i].poradi;
            prvniStanoviska = i;
        }
        if (zaznam[i].skupina != 0) {
            ++i;
            continue;
        }
        int pocatek = prvniStanoviska, konec = i;
        IndexyZaznamuDleStanoviska(pocatek, konec, stanovisko, prvniStanoviska);
        std::copy(zaznam.begin() + pocatek, zaznam.begin() + konec + 1, pracovni.zaznam.begin() + pocatek);
        pracovni.IdentifikaceSkupinNaStanoviskuPrniDruhaZaSebou(pocatek, konec);
        const int m = pracovni.PocetSkupinNaStanovisku(pocatek, konec);

        bool prepsano = false;
        int hledatOd = pocatek;
        for (int s = 1; s <= m; ++s) {
            int p = -1, k = -1;
            const int dalsi = pracovni.IndexyZaznamuDleSkupiny(p, k, stanovisko, s, hledatOd);
            if (p < 0) break;
            hledatOd = dalsi;
            // A run that overlaps a classic set already identified is left alone, so that
            // finding simultaneous sets never breaks up sets that are already in order.
            bool veSkupine = false;
            for (int j = p; j <= k; ++j) veSkupine = veSkupine || zaznam[j].skupina != 0;
            if (veSkupine) continue;
            // every pair face I first
            for (int j = p; j < k; j += 2)
                if (!pracovni.zaznam[j].poloha) std::swap(zaznam[j], zaznam[j + 1]);
            // I:T1 ... Tn, II:Tn ... T1
            buffer.assign(zaznam.begin() + p, zaznam.begin() + k + 1);
            for (int e = 0; p + 2 * e < k; ++e) {
                buffer[e] = zaznam[p + 2 * e];
                buffer[k - p - e] = zaznam[p + 2 * e + 1];
            }
            std::copy(buffer.begin(), buffer.end(), zaznam.begin() + p);
            pocetSerazenychMereni += k - p + 1;
            ++pocetSerazenychSkupin;
            prepsano = true;
        }
        if (prepsano)
            for (int j = pocatek; j <= konec; ++j) zaznam[j].jeZkontrolovano = false;
        i = konec + 1;
    }
}

void Tmereni::PoradiPrvniDruhaPoloha()
{
    const int n = Pocet();
    int p = 0;
    while (p < n) {
        int k = p;
        while (k + 1 < n && zaznam[k + 1].poradi == zaznam[p].poradi && zaznam[k + 1].skupina == zaznam[p].skupina)
            ++k;
        for (int i = 0; i <= (k - p) / 2; ++i) {
            zaznam[p + i].iPrvni = p + i;
            zaznam[p + i].iDruha = k - i;
            zaznam[k - i].iPrvni = p + i;
            zaznam[k - i].iDruha = k - i;
        }
        p = k + 1;
    }
}

int Tmereni::PocetSkupinNaStanovisku(int pocatek, int konec) const
{
    pocatek = std::max(pocatek, 0);
    konec = std::min(konec, Pocet() - 1);
    for (int i = konec; i >= pocatek; --i)
        if (zaznam[i].skupina > 0) return zaznam[i].skupina;
    return 0;
}
