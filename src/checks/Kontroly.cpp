#include "checks/Kontroly.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Nastaveni.h"

namespace {

constexpr real dvePi = 2 * std::numbers::pi_v<real>;
constexpr real tolerance = 1e-15L;

// Error when |x| exceeds the limit (with the tolerance of the last digit).
bool Prekracuje(real x, real mez) { return !(std::fabs(x) <= mez + tolerance); }

bool VRozsahu(real x, real od, real po) { return x >= od && x <= po; }

bool JeUhel(real x) { return x >= 0 && x < dvePi; }

// Angular difference a - b reduced into [-pi, pi) (a, b in [0, 2pi)).
real RozdilUhlu(real a, real b) { return RozdilProtismeru(a, b); }

constexpr int vlajkyPoloh[] = {6, 7, 8, 9, 14};

// The contiguous runs of equal setup numbers: for every index the first and last index of its run.
struct Tbehy {
    std::vector<int> prvni, posledni;
    explicit Tbehy(const Tmereni& m)
    {
        const int n = m.Pocet();
        prvni.resize(n);
        posledni.resize(n);
        for (int i = 0; i < n; ++i)
            prvni[i] = (i > 0 && m.zaznam[i - 1].poradi == m.zaznam[i].poradi) ? prvni[i - 1] : i;
        for (int i = n - 1; i >= 0; --i)
            posledni[i] = (i + 1 < n && m.zaznam[i + 1].poradi == m.zaznam[i].poradi) ? posledni[i + 1] : i;
    }
};

void ZkontrolovatPar(Tzaznam& a, Tzaznam& b, const Tnastaveni& nastaveni)
{
    // the record with face I set is the face I record
    const bool prohodit = !a.poloha && b.poloha;
    Tzaznam& I = prohodit ? b : a;
    Tzaznam& II = prohodit ? a : b;
    const Tmez& mez = nastaveni.mezPoloha;

    std::array<real, 6> h{};
    h[0] = II.delka - I.delka;
    h[1] = RozdilPolohSmer(II.smer, I.smer);
    h[2] = RozdilPolohZenit(II.zenit, I.zenit);
    // A distance measured in one face only is the pair's mean, as in the face lists.
    h[3] = (I.MaDelku() && II.MaDelku()) ? (I.delka + II.delka) / 2 : (I.MaDelku() ? I.delka : II.delka);
    try {
        h[4] = PrumerPolohSmer(II.smer, I.smer);
    } catch (const std::exception&) {
        h[4] = -1;  // a direction that is not a number; flagged by the value check
    }
    h[5] = PrumerPolohZenit(II.zenit, I.zenit);

    std::array<bool, 15> k = I.kontrola;
    k[14] = false;
    k[6] = std::fabs(II.vyska_cil - I.vyska_cil) > tolerance;
    k[7] = Prekracuje(h[1], mez.rozdil_smer);
    k[8] = Prekracuje(h[2], mez.rozdil_zenit);
    if (I.delka != 0 && II.delka != 0) {
        k[9] = Prekracuje(h[0], mez.rozdil_delka);
    } else {
        // a flag 9 left from an earlier pair with two distances must not stay behind
        k[9] = false;
        k[14] = std::fabs(h[0]) > 0;
    }
    for (Tzaznam* z : {&I, &II}) {
        z->zapracovaniPoloha = h;
        for (int j : vlajkyPoloh) z->kontrola[j] = k[j];
    }
}

} // namespace

void ZkontrolovatHodnoty(Tmereni& mereni, int prvni, int posledni, const Tnastaveni& nastaveni)
{
    const Tmez& mez = nastaveni.mezHodnota;
    prvni = std::max(prvni, 0);
    posledni = std::min(posledni, mereni.Pocet() - 1);
    for (int i = prvni; i <= posledni; ++i) {
        Tzaznam& z = mereni.zaznam[i];
        z.kontrola[0] = z.cislo_stn == z.cislo_cil;
        z.kontrola[1] = !VRozsahu(z.vyska_stn, 0, mez.hodnota_vyskaSTN);
        z.kontrola[2] = !VRozsahu(z.vyska_cil, 0, mez.hodnota_vyskaCIL);
        z.kontrola[3] = !JeUhel(z.smer);
        z.kontrola[4] = !JeUhel(z.zenit);
        z.kontrola[5] = !VRozsahu(z.delka, 0, mez.hodnota_delka);
    }
}

void ZkontrolovatPolohy(Tmereni& mereni, int prvni, int posledni, const Tnastaveni& nastaveni)
{
    prvni = std::max(prvni, 0);
    posledni = std::min(posledni, mereni.Pocet() - 1);
    if (posledni < prvni) return;
    // Records without a partner (middle of an odd set, outside the sets) carry no face flags.
    for (int i = prvni; i <= posledni; ++i)
        for (int j : vlajkyPoloh) mereni.zaznam[i].kontrola[j] = false;

    const int poradi = mereni.zaznam[prvni].poradi;
    const int pocetSkupin = mereni.PocetSkupinNaStanovisku(prvni, posledni);
    for (int k = 1; k <= pocetSkupin; ++k) {
        int p = -1, q = -1;
        mereni.IndexyZaznamuDleSkupiny(p, q, poradi, k, prvni);
        if (p < 0 || p > posledni) continue;
        q = std::min(q, posledni);
        for (int l = p, r = q; l < r; ++l, --r) ZkontrolovatPar(mereni.zaznam[l], mereni.zaznam[r], nastaveni);
    }
}

void ZkontrolovatSkupiny(Tmereni& mereni, int prvni, int posledni, const Tnastaveni& nastaveni)
{
    prvni = std::max(prvni, 0);
    posledni = std::min(posledni, mereni.Pocet() - 1);
    if (posledni < prvni) return;
    const Tmez& mez = nastaveni.mezSkupina;
    for (int i = prvni; i <= posledni; ++i)
        for (int j = 10; j <= 13; ++j) mereni.zaznam[i].kontrola[j] = false;

    // Sets measured with the circle turned are judged in the orientation of the first set.
    TorientaceSkupin orientace;
    mereni.OrientaceSkupinNaStanovisku(prvni, posledni, mez.rozdil_smer, orientace);
    auto smer = [&](const Tzaznam& z) {
        const real rozdil = orientace.redukovane.empty() ? 0 : orientace.Rozdil(z.poradi, z.skupina);
        return rozdil != 0 && std::isfinite(z.smer) ? NormalizovatUhel(z.smer - rozdil) : z.smer;
    };

    // The same pointing: same setup, same face, same target. Bucket the records of the setup
    // by face and target, in list order.
    std::map<std::pair<bool, std::string>, std::vector<int>> podleCile;
    for (int i = prvni; i <= posledni; ++i) {
        const Tzaznam& z = mereni.zaznam[i];
        if (z.skupina == 0) continue;
        podleCile[{z.poloha, z.cislo_cil}].push_back(i);
    }

    std::vector<char> zpracovan(static_cast<std::size_t>(posledni - prvni + 1), 0);
    std::vector<int> skupina;
    for (int i = prvni; i <= posledni; ++i) {
        const Tzaznam& r = mereni.zaznam[i];
        if (r.skupina == 0 || zpracovan[i - prvni]) continue;
        skupina.assign(1, i);
        for (int j : podleCile[{r.poloha, r.cislo_cil}])
            if (j > i && !zpracovan[j - prvni] && mereni.zaznam[j].poradi == r.poradi &&
                mereni.zaznam[j].skupina != r.skupina)
                skupina.push_back(j);
        for (int j : skupina) zpracovan[j - prvni] = 1;
        if (skupina.size() < 2) continue;

        real hMin = mereni.zaznam[i].vyska_cil, hMax = hMin;
        real sMin = smer(mereni.zaznam[i]), sMax = sMin;
        real zMin = mereni.zaznam[i].zenit, zMax = zMin;
        bool maDelku = false;
        real dMin = 0, dMax = 0;
        for (int j : skupina) {
            const Tzaznam& m = mereni.zaznam[j];
            hMin = std::min(hMin, m.vyska_cil);
            hMax = std::max(hMax, m.vyska_cil);
            sMin = std::min(sMin, smer(m));
            sMax = std::max(sMax, smer(m));
            zMin = std::min(zMin, m.zenit);
            zMax = std::max(zMax, m.zenit);
            if (m.delka != 0) {
                dMin = maDelku ? std::min(dMin, m.delka) : m.delka;
                dMax = maDelku ? std::max(dMax, m.delka) : m.delka;
                maDelku = true;
            }
        }
        for (int j : skupina) {
            Tzaznam& m = mereni.zaznam[j];
            m.kontrola[10] = !(std::fabs(m.vyska_cil - hMin) <= tolerance && std::fabs(m.vyska_cil - hMax) <= tolerance);
            m.kontrola[11] = Prekracuje(RozdilUhlu(sMin, smer(m)), mez.rozdil_smer) ||
                             Prekracuje(RozdilUhlu(sMax, smer(m)), mez.rozdil_smer);
            m.kontrola[12] = Prekracuje(RozdilUhlu(zMin, m.zenit), mez.rozdil_zenit) ||
                             Prekracuje(RozdilUhlu(zMax, m.zenit), mez.rozdil_zenit);
            m.kontrola[13] = m.delka != 0 && (Prekracuje(dMin - m.delka, mez.rozdil_delka) ||
                                              Prekracuje(dMax - m.delka, mez.rozdil_delka));
        }
    }
}

void SecistChyby(Tmereni& mereni)
{
    mereni.kontrola.fill(0);
    // A wrong instrument height counts once per run of consecutive records of one setup,
    // whichever record of the run carries it.
    int posledniBehSVyskou = -1;
    int beh = 0;
    for (int i = 0; i < mereni.Pocet(); ++i) {
        const Tzaznam& z = mereni.zaznam[i];
        if (i > 0 && mereni.zaznam[i - 1].poradi != z.poradi) beh = i;
        if (!z.JePlny()) continue;
        if (z.skupina == 0) ++mereni.kontrola[0];
        for (int j = 0; j < 15; ++j) {
            if (!z.kontrola[j]) continue;
            if (j == 1) {
                if (beh == posledniBehSVyskou) continue;
                posledniBehSVyskou = beh;
            }
            ++mereni.kontrola[j];
        }
    }
}

bool ExistujeChyba(const Tmereni& mereni, int index)
{
    if (index < 0 || index >= 15) return false;
    return std::any_of(mereni.zaznam.begin(), mereni.zaznam.end(),
                       [index](const Tzaznam& z) { return z.kontrola[index]; });
}

void ZkontrolovatMereni(Tmereni& mereni, const Tnastaveni& nastaveni, Tchyby& chyby, bool vynutit)
{
    if (!vynutit && !nastaveni.prepinac.prehledChyb) return;

    const Tbehy behy(mereni);
    int posledniStanovisko = 0;  // none yet (full records have poradi != 0)
    for (int i = 0; i < mereni.Pocet(); ++i) {
        Tzaznam& z = mereni.zaznam[i];
        if (!z.JePlny() || z.jeZkontrolovano) continue;
        if (z.poradi != posledniStanovisko) {
            const int p = behy.prvni[i], q = behy.posledni[i];
            ZkontrolovatPolohy(mereni, p, q, nastaveni);
            ZkontrolovatSkupiny(mereni, p, q, nastaveni);
            ZkontrolovatHodnoty(mereni, p, q, nastaveni);
            posledniStanovisko = z.poradi;
        }
        z.jeZkontrolovano = true;
    }

    SecistChyby(mereni);
    const auto& k = mereni.kontrola;
    Tzaznam& souhrn = chyby.suroveMereniPocetChyb;
    souhrn.cislo_cil = std::to_string(k[0]);
    souhrn.vyska_stn = k[1];
    souhrn.vyska_cil = k[2] + k[6] + k[10];
    souhrn.smer = k[3] + k[7] + k[11];
    souhrn.zenit = k[4] + k[8] + k[12];
    souhrn.delka = k[5] + k[9] + k[13] + k[14];
    int celkem = 0;
    for (int c : k) celkem += c;
    chyby.suroveMereniCekovyPocetChyb = celkem;
}

void ZkontrolovatOdvozenaMereni(Tmereni& mereni, const Tnastaveni& nastaveni)
{
    const int n = mereni.Pocet();
    for (int i = 0; i < n;) {
        int j = i;
        while (j + 1 < n && mereni.zaznam[j + 1].poradi == mereni.zaznam[i].poradi) ++j;
        if (mereni.zaznam[i].JePlny()) {
            ZkontrolovatSkupiny(mereni, i, j, nastaveni);
            ZkontrolovatHodnoty(mereni, i, j, nastaveni);
        }
        i = j + 1;
    }
    SecistChyby(mereni);
}

void PorovnatDelky(const Tmereni& prumery, Tmereni& vystup, const Tsouradnice& body, const Tnastaveni& nastaveni)
{
    // Only full points take part: a point that was not placed has no position to compare with.
    const TindexBodu index(body);
    auto bodCisla = [&](const std::string& cislo) -> const Tbod* {
        const int i = index.Poradi(cislo);
        return i >= 0 && body.bod[i].JePlny ? &body.bod[i] : nullptr;
    };
    // The comparisons are gathered first and the records copied once into a list of the exact
    // size, which also lets the output be the input list.
    struct Tporovnani {
        std::size_t i;
        real merena, vypoctena, rozdil;
    };
    std::vector<Tporovnani> porovnani;
    const std::vector<Tzaznam>& zaznamy = prumery.zaznam;
    for (std::size_t i = 0; i < zaznamy.size(); ++i) {
        const Tzaznam& z = zaznamy[i];
        if (!z.JePlny() || z.delka == 0) continue;
        const Tbod* A = bodCisla(z.cislo_stn);
        const Tbod* B = bodCisla(z.cislo_cil);
        if (!A || !B) continue;
        const real m = z.zkresleniDelky;
        const real merena = z.delka / m;
        const real s = VodorovnaDelka(*A, *B) / m;
        const real dz = A->Z - B->Z;
        const real vypoctena = std::sqrt(s * s + dz * dz);
        const real rozdil = vypoctena - merena;
        if (!(m != 0) || !std::isfinite(merena) || !std::isfinite(vypoctena) || !std::isfinite(rozdil)) continue;
        porovnani.push_back({i, merena, vypoctena, rozdil});
    }
    const real mez = nastaveni.mezZeSouradnic.rozdil_delka;
    std::vector<Tzaznam> vysledek;
    vysledek.reserve(porovnani.size());
    for (const Tporovnani& p : porovnani) {
        Tzaznam& kopie = vysledek.emplace_back(zaznamy[p.i]);
        kopie.zapracovaniPoloha[0] = p.merena;
        kopie.zapracovaniPoloha[1] = p.vypoctena;
        kopie.zapracovaniPoloha[2] = p.rozdil;
        kopie.kontrola[0] = Prekracuje(p.rozdil, mez);
    }
    vystup.Clear();
    vystup.zaznam = std::move(vysledek);
}

namespace {

// Flags [0] (duplicate number) of the full points; the number of flagged points.
int DuplicitniCisla(Tsouradnice& body)
{
    std::unordered_map<std::string, int> pocet;
    pocet.reserve(body.bod.size());
    for (const Tbod& b : body.bod) ++pocet[b.cislo];  // every record, full or not
    int a = 0;
    for (Tbod& b : body.bod) {
        if (!b.JePlny) continue;
        b.kontrola[0] = pocet[b.cislo] > 1;
        if (b.kontrola[0]) ++a;
    }
    return a;
}

} // namespace

void KontrolaSouradnic(Tsouradnice& body, Tchyby& chyby, bool vynutit, const Tnastaveni& nastaveni)
{
    if (!vynutit) return;
    const int a = DuplicitniCisla(body);

    // Exact equality of the coordinates; ordered keys compare +0 and -0 as equal, as == does.
    std::map<std::tuple<real, real, real>, int> polohyXYZ;
    std::map<std::pair<real, real>, int> polohyXY;
    // (a coordinate that is not a number equals nothing, as with ==)
    auto cisla = [](const Tbod& b) { return !std::isnan(b.X) && !std::isnan(b.Y); };
    for (const Tbod& b : body.bod) {
        if (!b.JePlny || !cisla(b)) continue;
        if (!std::isnan(b.Z)) ++polohyXYZ[{b.X, b.Y, b.Z}];
        ++polohyXY[{b.X, b.Y}];
    }
    int bb = 0, c = 0;
    for (Tbod& b : body.bod) {
        if (!b.JePlny) continue;
        b.kontrola[2] = cisla(b) && !std::isnan(b.Z) && polohyXYZ[{b.X, b.Y, b.Z}] > 1;
        b.kontrola[1] = cisla(b) && polohyXY[{b.X, b.Y}] > 1;
        if (b.kontrola[2]) ++bb;
        if (b.kontrola[1]) ++c;
    }
    c -= bb;  // points whose duplicate is only horizontal

    Tbod* souhrn = nullptr;
    int* celkem = nullptr;
    int hodnotaCelkem = 0;
    switch (nastaveni.okno.bodyVstup) {
    case 1:
        souhrn = &chyby.souradniceFixniPocetChyb;
        celkem = &chyby.souradniceFixniCekovyPocetChyb;
        hodnotaCelkem = a + bb;
        break;
    case 2:
        souhrn = &chyby.souradniceTransformaceVstupPocetChyb;
        celkem = &chyby.souradniceTransformaceVstupCekovyPocetChyb;
        hodnotaCelkem = a;
        break;
    default:
        return;
    }
    VyprazdnitBod(*souhrn);
    souhrn->X = a;
    souhrn->Y = bb;
    souhrn->Z = c;
    *celkem = hodnotaCelkem;
}

void KontrolaMeritek(Tsouradnice& body, Tchyby& chyby, bool vynutit, const Tnastaveni& nastaveni)
{
    if (!vynutit) return;
    const int a = DuplicitniCisla(body);
    const real min = nastaveni.mezMaxVstup.hodnota_zkresleniMin;
    const real max = nastaveni.mezMaxVstup.hodnota_zkresleniMax;
    int b = 0;
    for (Tbod& p : body.bod) {
        if (!p.JePlny) continue;
        p.kontrola[1] = !(min < p.zkresleni && p.zkresleni < max);
        if (p.kontrola[1]) ++b;
    }
    VyprazdnitBod(chyby.souradniceMeritkoPocetChyb);
    chyby.souradniceMeritkoPocetChyb.X = a;
    chyby.souradniceMeritkoPocetChyb.Y = b;
    chyby.souradniceMeritkoCekovyPocetChyb = a + b;
}
