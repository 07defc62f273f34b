#include "observations/MereniSoubory.h"

#include "foundation/Funkce.h"
#include "foundation/Nastaveni.h"
#include "foundation/Prubeh.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// The lines of a file that are not blank (a blank is any character up to the space, as for
// VycistitRadky), read in place: the readers split them into fields, which skips the blanks at
// both ends anyway.
std::vector<const std::string*> NeprazdneRadky(const std::vector<std::string>& vstup)
{
    std::vector<const std::string*> radky;
    radky.reserve(vstup.size());
    for (const std::string& r : vstup)
        if (std::any_of(r.begin(), r.end(), [](char c) { return static_cast<unsigned char>(c) > ' '; }))
            radky.push_back(&r);
    return radky;
}

// A failed line: the reader clears its list and reports the line number it holds.
struct TchybaRadku {};

real Cislo(const std::string& text)
{
    try {
        return TextNaCislo(text);
    } catch (const std::exception&) {
        throw TchybaRadku{};
    }
}

// Numbers of the internal lines were written by the program itself in the general format; any
// finite value up to the accepted magnitude reads back, the tiny ones included (a direction of
// 1e-14 rad must not make a saved project unreadable).
real InterniCislo(const std::string& text)
{
    real x = 0;
    const char* z = text.data();
    const char* k = text.data() + text.size();
    if (z != k && *z == '+') ++z;
    auto [ptr, ec] = std::from_chars(z, k, x);
    if (ec != std::errc() || ptr != k || !std::isfinite(x) || std::fabs(x) > 1e12L) throw TchybaRadku{};
    return x;
}

int CeleCislo(const std::string& text)
{
    int x = 0;
    if (!JeCeleCislo(text, x) || x < 0) throw TchybaRadku{};
    return x;
}

real Delka(const Tnastaveni& n, const std::string& text) { return DelkaNaMetry(n.jednotky.delka, Cislo(text)); }
real Uhel(const Tnastaveni& n, const std::string& text) { return UhelNaRadiany(n.jednotky.uhel, Cislo(text)); }

// The consistency of the station data: consecutive records of one occupation share the station
// number and exactly the instrument height of the first record of their run. Returns the 1-based
// index of the first offending record, 0 when all agree.
int NekonzistentniStanovisko(const Tmereni& m)
{
    int prvni = 0;
    for (int i = 1; i < m.Pocet(); ++i) {
        const Tzaznam& z = m.zaznam[i];
        if (z.poradi != m.zaznam[i - 1].poradi) {
            prvni = i;
            continue;
        }
        if (z.cislo_stn != m.zaznam[prvni].cislo_stn || z.vyska_stn != m.zaznam[prvni].vyska_stn) return i + 1;
    }
    return 0;
}

// The end of every line reader: the consistency pass over the stations, then the stations are
// numbered 1, 2, ... and the records replace the target list. On a failure `radek` is the
// 1-based index of the offending record and the target list is left as it was; on success it
// is the record count.
bool PrevzitNactene(Tmereni& nove, Tmereni& mereni, int& radek)
{
    if (const int spatny = NekonzistentniStanovisko(nove)) {
        radek = spatny;
        return false;
    }
    nove.SeradPoradi();
    mereni.zaznam = std::move(nove.zaznam);
    radek = mereni.Pocet();
    return true;
}

// A point number that reads back as one field.
void KontrolaCislaBodu(const std::string& cislo)
{
    if (cislo.empty()) throw TchybaRadku{};
    for (unsigned char c : cislo)
        if (c <= ' ') throw TchybaRadku{};
}

void KontrolaHodnoty(real x)
{
    if (!std::isfinite(x)) throw TchybaRadku{};
}

std::string DelkaText(const Tnastaveni& n, real metry)
{
    KontrolaHodnoty(metry);
    if (metry == 0) return "0";
    return CisloNaTextDesetinna(n.presnost.delka.hodnota, MetryNaDelku(n.jednotky.delka, metry));
}

std::string UhelText(const Tnastaveni& n, real radiany)
{
    KontrolaHodnoty(radiany);
    return UhelNaText(n.jednotky.uhel, n.presnost.uhel.hodnota, radiany);
}

}  // namespace

std::string PriponaSuroveMereni(int typ)
{
    switch (typ) {
    case typSouboruMTX: return ".mtx";
    case typSouboruASC: return ".asc";
    default: return "";
    }
}

// ---------------------------------------------------------------- readers

bool NacistMTX(const std::vector<std::string>& vstup, Tmereni& mereni, const Tnastaveni& nastaveni, int& radek)
{
    mereni.Clear();
    const std::vector<const std::string*> radky = NeprazdneRadky(vstup);
    radek = 0;
    Tmereni nove;
    nove.zaznam.reserve(radky.size());
    try {
        for (size_t i = 0; i < radky.size(); ++i) {
            PrubehRadku(i, radky.size());
            radek = static_cast<int>(i) + 1;
            const TtextVektor pole = RozdelitRadek(*radky[i]);
            if (pole.size() != 8) throw TchybaRadku{};
            // built in place in the list (a line that fails discards the whole list anyway)
            Tzaznam& z = nove.zaznam.emplace_back();
            z.poradi = CeleCislo(pole[0]);
            z.cislo_stn = pole[1];
            z.vyska_stn = Delka(nastaveni, pole[2]);
            z.cislo_cil = pole[3];
            z.vyska_cil = Delka(nastaveni, pole[4]);
            z.smer = Uhel(nastaveni, pole[5]);
            z.zenit = Uhel(nastaveni, pole[6]);
            z.delka = Delka(nastaveni, pole[7]);
            z.poloha = z.zenit <= PI;
        }
    } catch (const TchybaRadku&) {
        return false;
    }
    return PrevzitNactene(nove, mereni, radek);
}

bool NacistASC(const std::vector<std::string>& vstup, Tmereni& mereni, const Tnastaveni& nastaveni, int& radek)
{
    mereni.Clear();
    const std::vector<const std::string*> radky = NeprazdneRadky(vstup);
    const int pocet = static_cast<int>(radky.size());
    radek = pocet;
    std::vector<TtextVektor> pole(radky.size());
    for (size_t i = 0; i < radky.size(); ++i) {
        PrubehRadku(i, 2 * radky.size());  // splitting is the first half of the work
        pole[i] = RozdelitRadek(*radky[i]);
    }

    Tmereni nove;
    nove.zaznam.reserve(radky.size());
    try {
        if (pocet < 2 || pole[pocet - 2][0] != "/" || pole[pocet - 1][0] != "-2") throw TchybaRadku{};

        Tzaznam stanovisko;  // the station data carried by the pointings
        auto hlavicka = [&](int i) {
            const TtextVektor& p = pole[i];
            if (p[0] != "1" || p.size() < 2) throw TchybaRadku{};
            stanovisko.cislo_stn = p[1];
            stanovisko.vyska_stn = p.size() > 2 ? Delka(nastaveni, p[2]) : 0;
        };
        radek = 1;
        hlavicka(0);
        stanovisko.poradi = 1;

        bool preskocit = false;
        for (int i = 1; i <= pocet - 3; ++i) {
            PrubehRadku(pole.size() + i, 2 * pole.size());
            const TtextVektor& p = pole[i];
            if (p[0] == "-1" || preskocit) {
                preskocit = false;
                continue;
            }
            if (p[0] == "/") {
                radek = i + 2;
                hlavicka(i + 1);
                ++stanovisko.poradi;
                preskocit = true;
                continue;
            }
            radek = i + 1;
            if (p.size() < 4) throw TchybaRadku{};
            Tzaznam z = stanovisko;
            z.cislo_cil = p[0];
            if (p.size() < 5) {
                z.vyska_cil = 0;
                z.delka = Delka(nastaveni, p[1]);
                z.smer = Uhel(nastaveni, p[2]);
                z.zenit = Uhel(nastaveni, p[3]);
            } else {
                z.delka = Delka(nastaveni, p[1]);
                z.vyska_cil = Delka(nastaveni, p[2]);
                z.smer = Uhel(nastaveni, p[3]);
                z.zenit = Uhel(nastaveni, p[4]);
            }
            z.poloha = z.zenit <= PI;
            nove.zaznam.push_back(std::move(z));
        }
    } catch (const TchybaRadku&) {
        return false;
    }
    mereni.zaznam = std::move(nove.zaznam);
    radek = mereni.Pocet();
    return true;
}

bool NacistInterni(const std::vector<std::string>& vstup, Tmereni& mereni, int& radek)
{
    mereni.Clear();
    const std::vector<const std::string*> radky = NeprazdneRadky(vstup);
    radek = 0;
    Tmereni nove;
    nove.zaznam.reserve(radky.size());
    constexpr real mezUhlu = 0.15707963267948966L;  // 10 gon
    constexpr real mezDelky = 100;                  // m
    auto odchylka = [](const std::string& text, real mez) -> real {
        const real x = InterniCislo(text);
        return (x > 0 && x < mez) ? x : -1;
    };
    try {
        for (size_t i = 0; i < radky.size(); ++i) {
            PrubehRadku(i, radky.size());
            radek = static_cast<int>(i) + 1;
            const TtextVektor pole = RozdelitRadek(*radky[i]);
            if (pole.size() < 8 || pole.size() > 11) throw TchybaRadku{};
            Tzaznam z;
            z.poradi = CeleCislo(pole[0]);
            z.cislo_stn = pole[1];
            z.vyska_stn = InterniCislo(pole[2]);
            z.cislo_cil = pole[3];
            z.vyska_cil = InterniCislo(pole[4]);
            z.smer = InterniCislo(pole[5]);
            z.zenit = InterniCislo(pole[6]);
            z.delka = InterniCislo(pole[7]);
            if (pole.size() > 8) z.sig_smer = odchylka(pole[8], mezUhlu);
            if (pole.size() > 9) z.sig_zenit = odchylka(pole[9], mezUhlu);
            if (pole.size() > 10) z.sig_delka = odchylka(pole[10], mezDelky);
            z.poloha = z.zenit <= PI;
            nove.zaznam.push_back(std::move(z));
        }
    } catch (const TchybaRadku&) {
        return false;
    }
    return PrevzitNactene(nove, mereni, radek);
}

bool NacistInterni(const std::vector<std::string>& radky, Tmereni& mereni)
{
    int radek = 0;
    return NacistInterni(radky, mereni, radek);
}

// ---------------------------------------------------------------- internal lines

void Tmereni::UlozDoStringList(std::vector<std::string>& strList) const
{
    strList.clear();
    strList.reserve(zaznam.size());
    for (const Tzaznam& z : zaznam) {
        if (!z.JePlny()) continue;
        std::string r = std::to_string(z.poradi) + ' ' + z.cislo_stn + ' ' + CisloNaText(z.vyska_stn) + ' ' +
                        z.cislo_cil + ' ' + CisloNaText(z.vyska_cil) + ' ' + CisloNaText(z.smer) + ' ' +
                        CisloNaText(z.zenit) + ' ' + CisloNaText(z.delka);
        auto sig = [](real x) { return x > 0 ? CisloNaText(x) : std::string("0"); };
        if (z.sig_delka > 0)
            r += ' ' + sig(z.sig_smer) + ' ' + sig(z.sig_zenit) + ' ' + sig(z.sig_delka);
        else if (z.sig_zenit > 0)
            r += ' ' + sig(z.sig_smer) + ' ' + sig(z.sig_zenit);
        else if (z.sig_smer > 0)
            r += ' ' + sig(z.sig_smer);
        strList.push_back(std::move(r));
    }
}

// ---------------------------------------------------------------- writers

bool UlozitMTX(std::vector<std::string>& radky, const Tmereni& mereni, const Tnastaveni& nastaveni)
{
    radky.clear();
    std::vector<std::string> vystup;
    vystup.reserve(mereni.zaznam.size());
    try {
        for (const Tzaznam& z : mereni.zaznam) {
            if (!z.JePlny()) continue;
            KontrolaCislaBodu(z.cislo_stn);
            KontrolaCislaBodu(z.cislo_cil);
            vystup.push_back(std::to_string(z.poradi) + ' ' + z.cislo_stn + ' ' + DelkaText(nastaveni, z.vyska_stn) +
                             ' ' + z.cislo_cil + ' ' + DelkaText(nastaveni, z.vyska_cil) + ' ' +
                             UhelText(nastaveni, z.smer) + ' ' + UhelText(nastaveni, z.zenit) + ' ' +
                             DelkaText(nastaveni, z.delka));
        }
    } catch (const TchybaRadku&) {
        return false;
    }
    radky = std::move(vystup);
    return true;
}

bool UlozitASC(std::vector<std::string>& radky, const Tmereni& mereni, const Tnastaveni& nastaveni)
{
    radky.clear();
    if (!mereni.ExistujePlnyZaznam()) return true;
    std::vector<std::string> vystup;
    vystup.reserve(mereni.zaznam.size() + 8);
    try {
        // station by station in list order, each run of one occupation a block
        const int n = mereni.Pocet();
        int pocatek = 0;
        while (pocatek < n) {
            if (!mereni.zaznam[pocatek].JePlny()) {
                ++pocatek;
                continue;
            }
            int konec = pocatek;
            while (konec + 1 < n && mereni.zaznam[konec + 1].poradi == mereni.zaznam[pocatek].poradi) ++konec;
            const Tzaznam& st = mereni.zaznam[pocatek];
            KontrolaCislaBodu(st.cislo_stn);
            vystup.push_back("1 " + st.cislo_stn + ' ' + DelkaText(nastaveni, st.vyska_stn));
            vystup.push_back("-1");
            for (int i = pocatek; i <= konec; ++i) {
                const Tzaznam& z = mereni.zaznam[i];
                KontrolaCislaBodu(z.cislo_cil);
                vystup.push_back(z.cislo_cil + ' ' + DelkaText(nastaveni, z.delka) + ' ' +
                                 DelkaText(nastaveni, z.vyska_cil) + ' ' + UhelText(nastaveni, z.smer) + ' ' +
                                 UhelText(nastaveni, z.zenit));
            }
            vystup.push_back("/");
            pocatek = konec + 1;
        }
        vystup.push_back("-2");
    } catch (const TchybaRadku&) {
        return false;
    }
    radky = std::move(vystup);
    return true;
}

// ---------------------------------------------------------------- exports

namespace {

struct TinterniRadek {
    TtextVektor pole;
    std::string poradi, stanovisko, cil, smer, zenit, delka;
};

TinterniRadek PrevestInterni(const std::string& radek, const Tnastaveni& n)
{
    TinterniRadek r;
    r.pole = RozdelitRadek(radek);
    if (r.pole.size() < 8) throw TchybaRadku{};
    const real delka = InterniCislo(r.pole[7]);
    r.poradi = r.pole[0];
    r.stanovisko = r.pole[1];
    r.cil = r.pole[3];
    r.smer = UhelText(n, InterniCislo(r.pole[5]));
    r.zenit = UhelText(n, InterniCislo(r.pole[6]));
    r.delka = delka == 0 ? CisloNaTextDesetinna(0, 0)
                         : CisloNaTextDesetinna(n.presnost.delka.hodnota, MetryNaDelku(n.jednotky.delka, delka));
    return r;
}

}  // namespace

bool ExportMTX(std::vector<std::string>& radky, const Tnastaveni& nastaveni)
{
    std::vector<std::string> vystup;
    vystup.reserve(radky.size());
    try {
        for (const std::string& radek : radky) {
            const TinterniRadek r = PrevestInterni(radek, nastaveni);
            std::string t = r.poradi + ' ' + r.stanovisko + ' ' + r.cil + ' ' + r.smer + ' ' + r.zenit + ' ' + r.delka;
            for (size_t i = 8; i < r.pole.size(); ++i) t += ' ' + r.pole[i];
            vystup.push_back(std::move(t));
        }
    } catch (const TchybaRadku&) {
        radky.clear();
        return false;
    }
    radky = std::move(vystup);
    return true;
}

bool ExportASC(std::vector<std::string>& radky, const Tnastaveni& nastaveni)
{
    std::vector<std::string> vystup;
    vystup.reserve(radky.size() + 8);
    try {
        for (size_t i = 0; i < radky.size(); ++i) {
            const TinterniRadek r = PrevestInterni(radky[i], nastaveni);
            if (i == 0) {
                vystup.push_back("1 " + r.stanovisko);
                vystup.push_back("-1");
            }
            vystup.push_back(r.cil + ' ' + r.delka + ' ' + r.smer + ' ' + r.zenit);
            if (i + 1 < radky.size()) {
                const TtextVektor dalsi = RozdelitRadek(radky[i + 1]);
                if (dalsi.size() < 2) throw TchybaRadku{};
                if (dalsi[0] != r.poradi) {
                    vystup.push_back("/");
                    vystup.push_back("1 " + dalsi[1]);
                    vystup.push_back("-1");
                }
            }
        }
        if (!radky.empty()) {
            vystup.push_back("/");
            vystup.push_back("-2");
        }
    } catch (const TchybaRadku&) {
        radky.clear();
        return false;
    }
    radky = std::move(vystup);
    return true;
}
