#include "checks/DoplnkoveMereni.h"

#include <cmath>
#include <numbers>

#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "foundation/Prubeh.h"
#include "foundation/TextovySoubor.h"
#include "points/Redukce.h"

namespace {

constexpr real dvePi = 2 * std::numbers::pi_v<real>;
constexpr real tolerance = 1e-15L;


// The file register group of a kind.
int SkupinaSouboru(int druh)
{
    switch (druh) {
    case doplnekSmernik: return 4;
    case doplnekDelka: return 5;
    case doplnekPrevyseni: return 6;
    case doplnekProvazeni: return 7;
    default: return -1;
    }
}

// Number of tokens of a file line of a kind.
std::size_t PocetTokenu(int druh)
{
    switch (druh) {
    case doplnekSmernik: return 3;
    case doplnekDelka: return 5;
    case doplnekPrevyseni: return 3;
    case doplnekProvazeni: return 2;
    default: return 0;
    }
}

bool PrekracujeMez(real x, real mez) { return std::fabs(x) > mez + tolerance; }

} // namespace

// ---------------------------------------------------------------- the object

TdoplnkoveMereni::TdoplnkoveMereni(int pocet)
    : smernik(pocet), delka(pocet), prevyseni(pocet), provazeni(pocet), schranka(pocet)
{
}

void TdoplnkoveMereni::Clear()
{
    smernik.Clear();
    delka.Clear();
    prevyseni.Clear();
    provazeni.Clear();
    schranka.Clear();
}

int TdoplnkoveMereni::PocetMereni() const
{
    return smernik.PocetPlnychZaznamu() + delka.PocetPlnychZaznamu() + prevyseni.PocetPlnychZaznamu() +
           provazeni.PocetPlnychZaznamu();
}

Tmereni& TdoplnkoveMereni::Seznam(int druh)
{
    switch (druh) {
    case doplnekDelka: return delka;
    case doplnekPrevyseni: return prevyseni;
    case doplnekProvazeni: return provazeni;
    default: return smernik;
    }
}

const Tmereni& TdoplnkoveMereni::Seznam(int druh) const
{
    return const_cast<TdoplnkoveMereni*>(this)->Seznam(druh);
}

// ---------------------------------------------------------------- checks

void ZkontrolovatDoplnek(Tzaznam& z, int druh, const Tnastaveni& nastaveni)
{
    const Tmez& mez = nastaveni.mezHodnota;
    z.kontrola[0] = z.cislo_stn == z.cislo_cil;
    z.kontrola[1] = false;
    z.kontrola[2] = false;
    z.kontrola[3] = false;
    switch (druh) {
    case doplnekSmernik:
        z.kontrola[3] = !(z.delka >= 0 && z.delka < dvePi);
        break;
    case doplnekDelka:
        z.kontrola[1] = !(z.vyska_stn >= 0 && z.vyska_stn <= mez.hodnota_vyskaSTN);
        z.kontrola[2] = !(z.vyska_cil >= 0 && z.vyska_cil <= mez.hodnota_vyskaCIL);
        z.kontrola[3] = !(z.delka > 0 && z.delka <= mez.hodnota_delka);
        break;
    case doplnekPrevyseni:
        z.kontrola[3] = !(z.delka >= -mez.hodnota_prevyseni && z.delka <= mez.hodnota_prevyseni);
        break;
    default:
        break;
    }
}

void TdoplnkoveMereni::KonrolaCelkova(const Tnastaveni& nastaveni, Tchyby& chyby)
{
    int soucty[5] = {0, 0, 0, 0, 0};
    for (int druh = doplnekSmernik; druh <= doplnekProvazeni; ++druh) {
        Tmereni& seznam = Seznam(druh);
        for (int j = 0; j < 4; ++j) seznam.kontrola[j] = 0;
        for (Tzaznam& z : seznam.zaznam) {
            ZkontrolovatDoplnek(z, druh, nastaveni);
            if (!z.JePlny()) continue;
            for (int j = 0; j < 4; ++j)
                if (z.kontrola[j]) ++seznam.kontrola[j];
        }
        const auto& k = seznam.kontrola;
        switch (druh) {
        case doplnekSmernik: soucty[druh] = k[0] + k[3]; break;
        case doplnekDelka: soucty[druh] = k[0] + k[1] + k[2] + k[3]; break;
        case doplnekPrevyseni: soucty[druh] = k[0] + k[3]; break;
        default: soucty[druh] = k[0]; break;
        }
    }
    chyby.doplnekSmernikCekovyPocetChyb = soucty[doplnekSmernik];
    chyby.doplnekDelkaCekovyPocetChyb = soucty[doplnekDelka];
    chyby.doplnekPrevyseniCekovyPocetChyb = soucty[doplnekPrevyseni];
    chyby.doplnekProvazeniCekovyPocetChyb = soucty[doplnekProvazeni];
}

// ---------------------------------------------------------------- preparation

bool TdoplnkoveMereni::ZpracovaniDoVyrovnani(const TdoplnkoveMereni& doplnekVstup, const Tsouradnice& urcovane,
                                              const Tsouradnice& fixni, const Tnastaveni& nastaveni, Tinfo& info)
{
    // The input may be this very object; work from a copy of its lists.
    const Tmereni vstup[5] = {Tmereni(), doplnekVstup.smernik, doplnekVstup.delka, doplnekVstup.prevyseni,
                              doplnekVstup.provazeni};
    const Tmez& mez = nastaveni.mezZeSouradnic;

    bool uspech = true;
    try {
        Tsouradnice body;
        body.Kopiruj(urcovane);
        body.PridejBody2(fixni);
        const TindexBodu index(body);

        for (int druh = doplnekSmernik; druh <= doplnekProvazeni; ++druh) {
            Tmereni& vystup = Seznam(druh);
            vystup.Clear();
            const real H0 = druh == doplnekDelka ? VyskaHladiny(body, nastaveni) : 0;
            const real R = nastaveni.redukceMereni.polomerRefPlochy;

            for (const Tzaznam& puvodni : vstup[druh].zaznam) {
                if (!puvodni.JePlny()) continue;
                const int iA = index.Poradi(puvodni.cislo_stn);
                const int iB = index.Poradi(puvodni.cislo_cil);
                if (iA < 0 || iB < 0) continue;  // not both in the network
                const Tbod& A = body.bod[iA];
                const Tbod& B = body.bod[iB];
                Tzaznam z = puvodni;
                z.iStn = iA;
                z.iCil = iB;
                real merena = 0, vypoctena = 0, rozdil = 0, limit = 0;
                bool platny = true;
                switch (druh) {
                case doplnekDelka: {
                    try {
                        platny = RedukceDoplnkoveDelky(z, A, B, R, H0);
                    } catch (const std::exception&) {
                        platny = false;
                    }
                    if (platny && z.zkresleniDelky != 0) {
                        merena = z.delka / z.zkresleniDelky;
                        const real s = VodorovnaDelka(A, B) / z.zkresleniDelky;
                        const real dz = A.Z - B.Z;
                        vypoctena = std::sqrt(s * s + dz * dz);
                    } else {
                        platny = false;
                    }
                    limit = mez.rozdil_delka;
                    rozdil = vypoctena - merena;
                    break;
                }
                case doplnekSmernik:
                    merena = z.delka;
                    vypoctena = SmernikBodu(A, B);
                    rozdil = RozdilProtismeru(vypoctena, merena);
                    limit = mez.rozdil_smer;
                    break;
                case doplnekPrevyseni:
                    merena = z.delka;
                    vypoctena = B.Z - A.Z;
                    rozdil = vypoctena - merena;
                    limit = mez.rozdil_prevyseni;
                    break;
                default:
                    z.delka = 0;
                    merena = 0;
                    vypoctena = VodorovnaDelka(A, B);
                    rozdil = vypoctena;
                    limit = mez.rozdil_provazeni;
                    break;
                }
                // an arithmetic fault on one record drops that record only
                if (!platny || !std::isfinite(merena) || !std::isfinite(vypoctena) || !std::isfinite(rozdil) ||
                    !std::isfinite(z.delka) || !std::isfinite(z.zkresleniDelky))
                    continue;
                z.zapracovaniPoloha[0] = merena;
                z.zapracovaniPoloha[1] = vypoctena;
                z.zapracovaniPoloha[2] = rozdil;
                z.kontrola[0] = PrekracujeMez(rozdil, limit);
                vystup.PridejZaznam(z);
            }
            vystup.kontrola.fill(0);
            for (const Tzaznam& z : vystup.zaznam)
                if (z.kontrola[0]) ++vystup.kontrola[0];
        }
    } catch (const std::exception&) {
        uspech = false;
    }
    if (!uspech) {
        smernik.Clear();
        delka.Clear();
        prevyseni.Clear();
        provazeni.Clear();
    }
    info.analyzaMereni.doplnekDelka = vstup[doplnekDelka].ExistujePlnyZaznam();
    info.analyzaMereni.doplnekSmernik = vstup[doplnekSmernik].ExistujePlnyZaznam();
    info.analyzaMereni.doplnekPrevyseni = vstup[doplnekPrevyseni].ExistujePlnyZaznam();
    info.analyzaMereni.doplnekProvazeni = vstup[doplnekProvazeni].ExistujePlnyZaznam();
    return uspech;
}

// ---------------------------------------------------------------- text files

bool NacistRadkyDoplnku(const std::vector<std::string>& radky, int druh, const Tnastaveni& nastaveni,
                        Tmereni& seznam, int& pozice)
{
    seznam.Clear();
    pozice = 0;
    const std::size_t pocet = PocetTokenu(druh);
    const int uhel = nastaveni.jednotky.uhel;
    const int jednotka = nastaveni.jednotky.delka;
    auto chyba = [&seznam]() {
        seznam.Clear();
        return false;
    };
    if (pocet == 0) return chyba();
    std::size_t i = 0;
    for (const std::string& radek : radky) {
        PrubehRadku(i++, radky.size());
        const TtextVektor t = RozdelitRadek(radek);
        if (t.empty()) continue;
        ++pozice;
        if (t.size() != pocet) return chyba();
        Tzaznam z;
        z.Vyprazdnit();
        z.poradi = pozice;
        real h = 0;
        switch (druh) {
        case doplnekSmernik:
        case doplnekPrevyseni:
            z.cislo_stn = t[0];
            z.cislo_cil = t[1];
            if (!PrecistCislo(t[2], h)) return chyba();
            z.delka = druh == doplnekSmernik ? UhelNaRadiany(uhel, h) : DelkaNaMetry(jednotka, h);
            break;
        case doplnekDelka: {
            real vs = 0, vc = 0;
            z.cislo_stn = t[0];
            z.cislo_cil = t[2];
            if (!PrecistCislo(t[1], vs) || !PrecistCislo(t[3], vc) || !PrecistCislo(t[4], h)) return chyba();
            z.vyska_stn = DelkaNaMetry(jednotka, vs);
            z.vyska_cil = DelkaNaMetry(jednotka, vc);
            z.delka = DelkaNaMetry(jednotka, h);
            break;
        }
        default:
            z.cislo_stn = t[0];
            z.cislo_cil = t[1];
            z.delka = 0;
            break;
        }
        if (!std::isfinite(z.delka)) return chyba();
        ZkontrolovatDoplnek(z, druh, nastaveni);
        seznam.PridejZaznam(z);
    }
    return true;
}

TnacteniSouboru NacteniDoplnku(Tinfo& info, Tmereni& seznam, const Tnastaveni& nastaveni,
                               const std::vector<std::string>& cesty)
{
    TnacteniSouboru vysledek;
    const int druh = nastaveni.okno.doplnek;
    const int skupina = SkupinaSouboru(druh);
    if (skupina < 0) return vysledek;
    const int typ = nastaveni.souborVstup.typDoplnek;
    // Every file is read before any is added: a read cancelled in the progress report leaves
    // the list and the register as they were.
    const std::size_t n = cesty.size();
    std::vector<Tmereni> nactene(n);
    std::vector<int> pozice(n, 0);
    std::vector<char> uspechy(n, 0);
    std::vector<std::string> neotevrene;
    for (std::size_t i = 0; i < n; ++i) {
        TcastPrubehu cast(static_cast<double>(i) / n, static_cast<double>(i + 1) / n, cesty[i]);
        std::vector<std::string> radky;
        std::string chyba;
        bool otevreno = false;
        {
            TcastPrubehu cteni(0, kPodilCteniSouboru);
            otevreno = NacistTextovySoubor(cesty[i], radky, chyba);
        }
        TcastPrubehu rozbor(kPodilCteniSouboru, 1);
        if (otevreno) {
            uspechy[i] = NacistRadkyDoplnku(radky, druh, nastaveni, nactene[i], pozice[i]) &&
                         nactene[i].ExistujePlnyZaznam();
        } else {
            neotevrene.push_back(cesty[i] + ": " + chyba);
        }
    }
    HlasitPrubeh(1);
    vysledek.neotevrene = std::move(neotevrene);
    for (std::size_t i = 0; i < n; ++i) {
        const bool uspech = uspechy[i] != 0;
        Tmereni& nove = nactene[i];
        info.PridejNactenySoubor(skupina, cesty[i], typ, uspech, pozice[i]);
        ++vysledek.pocetSouboru;
        if (!uspech) continue;
        ++vysledek.pocetUspesnych;
        const int id = info.VratSoubory(skupina).back().ID;
        for (Tzaznam& z : nove.zaznam) z.soubor = id;
        seznam.SmazPrazdneZaznamyNaKonci();
        seznam.PridejMereni2(nove);
        vysledek.pocetZaznamu += nove.PocetPlnychZaznamu();
    }
    return vysledek;
}

bool RadkyDoplnku(const Tmereni& seznam, int druh, const Tnastaveni& nastaveni, std::vector<std::string>& radky,
                  std::string& chyba)
{
    radky.clear();
    if (PocetTokenu(druh) == 0) {
        chyba = "unknown kind of supplementary observation " + std::to_string(druh);
        return false;
    }
    const int uhel = nastaveni.jednotky.uhel;
    const int jednotka = nastaveni.jednotky.delka;
    const int desetinnaUhel = nastaveni.presnost.uhel.hodnota;
    const int desetinnaDelka = nastaveni.presnost.delka.hodnota;
    auto delka = [&](real x) { return CisloNaTextDesetinna(desetinnaDelka, MetryNaDelku(jednotka, x)); };
    for (std::size_t i = 0; i < seznam.zaznam.size(); ++i) {
        const Tzaznam& z = seznam.zaznam[i];
        if (!z.JePlny()) break;  // the file ends at the first empty record
        bool ok = CisloBoduZapsatelne(z.cislo_stn) && CisloBoduZapsatelne(z.cislo_cil);
        std::string r;
        switch (druh) {
        case doplnekSmernik:
            ok = ok && CisloZapsatelne(RadianyNaUhel(uhel, z.delka));
            r = z.cislo_stn + " " + z.cislo_cil + " " + UhelNaText(uhel, desetinnaUhel, z.delka);
            break;
        case doplnekPrevyseni:
            ok = ok && CisloZapsatelne(MetryNaDelku(jednotka, z.delka));
            r = z.cislo_stn + " " + z.cislo_cil + " " + delka(z.delka);
            break;
        case doplnekDelka:
            ok = ok && CisloZapsatelne(MetryNaDelku(jednotka, z.vyska_stn)) &&
                 CisloZapsatelne(MetryNaDelku(jednotka, z.vyska_cil)) &&
                 CisloZapsatelne(MetryNaDelku(jednotka, z.delka));
            r = z.cislo_stn + " " + delka(z.vyska_stn) + " " + z.cislo_cil + " " + delka(z.vyska_cil) + " " +
                delka(z.delka);
            break;
        default:
            r = z.cislo_stn + " " + z.cislo_cil;
            break;
        }
        if (!ok) {
            radky.clear();
            chyba = "record " + std::to_string(i + 1) + " cannot be written";
            return false;
        }
        radky.push_back(std::move(r));
    }
    return true;
}

bool UlozeniDoplnku(const Tmereni& seznam, const Tnastaveni& nastaveni, const std::string& cesta, std::string& chyba)
{
    std::vector<std::string> radky;
    if (!RadkyDoplnku(seznam, nastaveni.okno.doplnek, nastaveni, radky, chyba)) return false;
    return UlozitTextovySoubor(cesta, radky, chyba);
}

// ---------------------------------------------------------------- project line forms

namespace {

std::string Odchylka(const Tzaznam& z) { return z.sig_delka != -1 ? "\t" + CisloNaText(z.sig_delka) : std::string(); }

// Reader of a project section: `min` or `min + 1` tokens per line, the last optional token
// being sig_delka.
template <class Vyplnit>
bool NacistSekci(Tmereni& seznam, const std::vector<std::string>& strList, std::size_t min, Vyplnit vyplnit)
{
    seznam.Clear();
    Tmereni nove;
    int pozice = 0;
    std::size_t i = 0;
    for (const std::string& radek : strList) {
        PrubehRadku(i++, strList.size());
        const TtextVektor t = RozdelitRadek(radek);
        if (t.empty()) continue;
        ++pozice;
        Tzaznam z;
        z.Vyprazdnit();
        z.poradi = pozice;
        z.sig_delka = -1;
        if ((t.size() != min && t.size() != min + 1) || !vyplnit(z, t) ||
            (t.size() == min + 1 && !PrecistCislo(t[min], z.sig_delka)))
            return false;
        nove.PridejZaznam(z);
    }
    seznam.Kopiruj(nove);
    return true;
}

} // namespace

void UlozDoplnekDelka(const Tmereni& seznam, std::vector<std::string>& strList)
{
    strList.clear();
    for (const Tzaznam& z : seznam.zaznam)
        if (z.JePlny())
            strList.push_back(z.cislo_stn + "\t" + CisloNaText(z.vyska_stn) + "\t" + z.cislo_cil + "\t" +
                              CisloNaText(z.vyska_cil) + "\t" + CisloNaText(z.delka) + Odchylka(z));
}

void UlozDoplnekHodnota(const Tmereni& seznam, std::vector<std::string>& strList)
{
    strList.clear();
    for (const Tzaznam& z : seznam.zaznam)
        if (z.JePlny()) strList.push_back(z.cislo_stn + "\t" + z.cislo_cil + "\t" + CisloNaText(z.delka) + Odchylka(z));
}

void UlozDoplnekProvazeni(const Tmereni& seznam, std::vector<std::string>& strList)
{
    strList.clear();
    for (const Tzaznam& z : seznam.zaznam)
        if (z.JePlny()) strList.push_back(z.cislo_stn + "\t" + z.cislo_cil + Odchylka(z));
}

bool NacistDoplnekDelka(Tmereni& seznam, const std::vector<std::string>& strList)
{
    return NacistSekci(seznam, strList, 5, [](Tzaznam& z, const TtextVektor& t) {
        z.cislo_stn = t[0];
        z.cislo_cil = t[2];
        return PrecistCislo(t[1], z.vyska_stn) && PrecistCislo(t[3], z.vyska_cil) && PrecistCislo(t[4], z.delka);
    });
}

bool NacistDoplnekHodnota(Tmereni& seznam, const std::vector<std::string>& strList)
{
    return NacistSekci(seznam, strList, 3, [](Tzaznam& z, const TtextVektor& t) {
        z.cislo_stn = t[0];
        z.cislo_cil = t[1];
        return PrecistCislo(t[2], z.delka);
    });
}

bool NacistDoplnekProvazeni(Tmereni& seznam, const std::vector<std::string>& strList)
{
    return NacistSekci(seznam, strList, 2, [](Tzaznam& z, const TtextVektor& t) {
        z.cislo_stn = t[0];
        z.cislo_cil = t[1];
        z.delka = 0;
        return true;
    });
}
