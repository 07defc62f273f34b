#include "shell/PrikazySeznam.h"

#include <algorithm>
#include <set>

#include "checks/Kontroly.h"
#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "shell/Jadro.h"

namespace {

// Every record of a setup that holds a selected record is left unchecked.
void OznacitNezkontrolovane(Tmereni& m, const Tvyber& v)
{
    std::set<int> setupy;
    for (int i = 0; i < m.Pocet(); ++i)
        if (v.Vybrano(i) && m.zaznam[static_cast<size_t>(i)].JePlny()) setupy.insert(m.zaznam[static_cast<size_t>(i)].poradi);
    for (auto& z : m.zaznam)
        if (setupy.count(z.poradi)) z.jeZkontrolovano = false;
}

void OznacitSetupNezkontrolovany(Tmereni& m, int poradi)
{
    for (auto& z : m.zaznam)
        if (z.poradi == poradi) z.jeZkontrolovano = false;
}

// The single selected row when it is full, else -1 (an empty padding row counts as none).
int JedinyVybranyPlny(const Tmereni& m, const Tvyber& v)
{
    if (v.PocetVybranych() != 1) return -1;
    const int r = v.PrvniVybrany();
    return r < m.Pocet() && m.zaznam[static_cast<size_t>(r)].JePlny() ? r : -1;
}

// Face I exactly when the zenith angle is at most half a turn.
bool JePolohaI(real zenit) { return zenit <= PI; }

} // namespace

bool SmazatVybraneZaznamy(Tmereni& m, Tvyber& v)
{
    v.Velikost(m.Pocet());
    if (!v.JeVybrano()) return false;
    OznacitNezkontrolovane(m, v);
    std::vector<Tzaznam> zbytek;
    zbytek.reserve(m.zaznam.size());
    for (int i = 0; i < m.Pocet(); ++i)
        if (!v.Vybrano(i)) zbytek.push_back(m.zaznam[static_cast<size_t>(i)]);
    m.zaznam = std::move(zbytek);
    v.aktualni = std::min(v.PrvniVybrany(), std::max(m.Pocet() - 1, 0));
    v.Velikost(m.Pocet());
    v.VyberZrusit();
    return true;
}

bool PosunoutVybranyZaznam(Tmereni& m, Tvyber& v, bool nahoru)
{
    v.Velikost(m.Pocet());
    int r = JedinyVybranyPlny(m, v);
    if (r < 0) return false;
    const int pred = r;
    OznacitSetupNezkontrolovany(m, m.zaznam[static_cast<size_t>(r)].poradi);
    m.PosunZaznamStanovisko(r, nahoru);
    v.VyberZrusit();
    v.hromadny[static_cast<size_t>(r)] = true;
    v.aktualni = r;
    v.kotva = r;
    return r != pred;
}

bool PresunoutVybraneZaznamy(Tmereni& m, Tvyber& v, int cil)
{
    v.Velikost(m.Pocet());
    if (!v.JeVybrano()) return false;
    const int posledni = m.PosledniPoradi();
    if (cil < 1 || cil > posledni + 1) return false;
    OznacitNezkontrolovane(m, v);
    std::vector<Tzaznam> presun;
    for (int i = 0; i < m.Pocet(); ++i) {
        Tzaznam& z = m.zaznam[static_cast<size_t>(i)];
        if (!v.Vybrano(i) || !z.JePlny()) continue;
        presun.push_back(z);
        z.Vyprazdnit();
    }
    if (presun.empty()) return false;
    std::string stanovisko = presun.front().cislo_stn;
    real vyska = presun.front().vyska_stn;
    if (cil <= posledni) {
        for (const auto& z : m.zaznam)
            if (z.JePlny() && z.poradi <= cil) {
                stanovisko = z.cislo_stn;
                vyska = z.vyska_stn;
            }
    }
    std::vector<Tzaznam> novy;
    novy.reserve(m.zaznam.size());
    for (const auto& z : m.zaznam)
        if (z.JePlny() && z.poradi <= cil) novy.push_back(z);
    for (auto z : presun) {
        z.poradi = cil;
        z.cislo_stn = stanovisko;
        z.vyska_stn = vyska;
        z.jeZkontrolovano = false;
        novy.push_back(std::move(z));
    }
    for (const auto& z : m.zaznam)
        if (z.JePlny() && z.poradi > cil) novy.push_back(z);
    m.zaznam = std::move(novy);
    v.Velikost(m.Pocet());
    v.VyberZrusit();
    v.aktualni = m.Pocet();
    for (int i = 0; i < m.Pocet(); ++i)
        if (m.zaznam[static_cast<size_t>(i)].poradi == cil) {
            v.aktualni = i;
            break;
        }
    OznacitSetupNezkontrolovany(m, cil);
    return true;
}

std::string KopirovatVybraneZaznamy(Tmereni& m, const Tvyber& v, Tmereni& schranka, Tnastaveni& n, const Tjazyk& j)
{
    if (!v.JeVybrano()) return {};
    schranka.Clear();
    for (int i = 0; i < m.Pocet(); ++i)
        if (v.Vybrano(i) && m.zaznam[static_cast<size_t>(i)].JePlny()) schranka.zaznam.push_back(m.zaznam[static_cast<size_t>(i)]);
    if (schranka.Pocet() == 0) return {};
    n.schranka.suroveMereni_existuje = true;
    n.schranka.souradnice_existuje = false;
    n.schranka.mereniDoplnek_existuje = false;
    return TextVybranychRadku(SeznamSurovychMereni(m), v, n, j, true);
}

bool VyjmoutVybraneZaznamy(Tmereni& m, Tvyber& v, Tmereni& schranka, Tnastaveni& n)
{
    if (!v.JeVybrano()) return false;
    schranka.Clear();
    for (int i = 0; i < m.Pocet(); ++i)
        if (v.Vybrano(i) && m.zaznam[static_cast<size_t>(i)].JePlny()) schranka.zaznam.push_back(m.zaznam[static_cast<size_t>(i)]);
    if (schranka.Pocet() == 0) return false;
    n.schranka.suroveMereni_existuje = true;
    n.schranka.souradnice_existuje = false;
    n.schranka.mereniDoplnek_existuje = false;
    return SmazatVybraneZaznamy(m, v);
}

bool VlozitZaznamy(Tmereni& m, Tvyber& v, const Tmereni& schranka)
{
    v.Velikost(m.Pocet());
    if (schranka.Pocet() == 0 || v.PocetVybranych() > 1) return false;
    const int i = JedinyVybranyPlny(m, v);
    if (i >= 0) {
        const Tzaznam cil = m.zaznam[static_cast<size_t>(i)];
        OznacitSetupNezkontrolovany(m, cil.poradi);
        std::vector<Tzaznam> vkladane;
        for (auto z : schranka.zaznam) {
            if (!z.JePlny()) continue;
            z.poradi = cil.poradi;
            z.cislo_stn = cil.cislo_stn;
            z.vyska_stn = cil.vyska_stn;
            z.jeZkontrolovano = false;
            vkladane.push_back(std::move(z));
        }
        m.zaznam.insert(m.zaznam.begin() + i, vkladane.begin(), vkladane.end());
        v.Velikost(m.Pocet());
        v.VyberZrusit();
        v.aktualni = i;
        return !vkladane.empty();
    }
    m.SmazPrazdneZaznamyNaKonci();
    const int posun = m.PosledniPoradi();
    bool pridano = false;
    for (auto z : schranka.zaznam) {
        if (!z.JePlny()) continue;
        z.poradi += posun;
        z.jeZkontrolovano = false;
        m.zaznam.push_back(std::move(z));
        pridano = true;
    }
    v.Velikost(m.Pocet());
    v.VyberZrusit();
    v.aktualni = std::max(m.PocetPlnychZaznamu() - 1, 0);
    return pridano;
}

bool TextNaZaznamy(const std::string& text, const Tnastaveni& n, Tmereni& zaznamy, int& chybnyRadek)
{
    zaznamy.Clear();
    chybnyRadek = 0;
    std::vector<std::string> radky;
    {
        std::string r;
        for (char c : text) {
            if (c == '\n') {
                radky.push_back(r);
                r.clear();
            } else if (c != '\r') {
                r += c;
            }
        }
        radky.push_back(r);
    }
    bool prvni = true;
    for (size_t k = 0; k < radky.size(); ++k) {
        const TtextVektor pole = RozdelitRadek(radky[k]);
        if (pole.empty()) continue;
        int poradi = 0;
        const bool zaznam = pole.size() == 8 && JeCeleCislo(pole[0], poradi);
        if (prvni && !zaznam && !JeCeleCislo(pole[0])) {   // the caption line of a copy
            prvni = false;
            continue;
        }
        prvni = false;
        real h[6];
        const int ciselne[6] = {2, 4, 5, 6, 7, -1};
        bool ok = zaznam && poradi > 0 && CisloBoduZapsatelne(pole[1]) && CisloBoduZapsatelne(pole[3]);
        for (int i = 0; ok && i < 5; ++i) ok = JeCislo(pole[static_cast<size_t>(ciselne[i])], h[i]);
        if (!ok) {
            chybnyRadek = static_cast<int>(k) + 1;
            zaznamy.Clear();
            return false;
        }
        Tzaznam z;
        z.poradi = poradi;
        z.cislo_stn = pole[1];
        z.cislo_cil = pole[3];
        z.vyska_stn = HodnotaZDisplaye(Tjednotka::delka, h[0], n);
        z.vyska_cil = HodnotaZDisplaye(Tjednotka::delka, h[1], n);
        z.smer = HodnotaZDisplaye(Tjednotka::uhel, h[2], n);
        z.zenit = HodnotaZDisplaye(Tjednotka::uhel, h[3], n);
        z.delka = HodnotaZDisplaye(Tjednotka::delka, h[4], n);
        z.poloha = JePolohaI(z.zenit);
        zaznamy.zaznam.push_back(std::move(z));
    }
    return true;
}

bool OznacitPodobne(const Tmereni& m, Tvyber& v, const std::string& p)
{
    v.Velikost(m.Pocet());
    if (m.Pocet() == 0) return true;
    const Tzaznam& ref = m.zaznam[static_cast<size_t>(v.PrvniVybrany())];
    if (!ref.JePlny()) return true;
    std::function<bool(const Tzaznam&)> shoda;
    if (p == "OznacStanovisko1") shoda = [&](const Tzaznam& z) { return z.cislo_stn == ref.cislo_stn; };
    else if (p == "OznacStanoviskoStanovisko1") shoda = [&](const Tzaznam& z) { return z.poradi == ref.poradi; };
    else if (p == "OznacStanoviskoSkupina1")
        shoda = [&](const Tzaznam& z) { return z.poradi == ref.poradi && z.skupina == ref.skupina; };
    else if (p == "OznacCil1") shoda = [&](const Tzaznam& z) { return z.cislo_cil == ref.cislo_cil; };
    else if (p == "OznacCilStanovisko1" || p == "OznacStejneNaStanovisku1")
        shoda = [&](const Tzaznam& z) { return z.poradi == ref.poradi && z.cislo_cil == ref.cislo_cil; };
    else if (p == "OznacCilSkupina1")
        shoda = [&](const Tzaznam& z) {
            return z.poradi == ref.poradi && z.cislo_cil == ref.cislo_cil && z.skupina == ref.skupina;
        };
    else if (p == "OznacCilStanoviskoPoloha1")
        shoda = [&](const Tzaznam& z) {
            return z.poradi == ref.poradi && z.cislo_cil == ref.cislo_cil && z.poloha == ref.poloha;
        };
    else if (p == "OznacStanoviskoCil1" || p == "OznacStejneVMereni1")
        shoda = [&](const Tzaznam& z) { return z.cislo_stn == ref.cislo_stn && z.cislo_cil == ref.cislo_cil; };
    else if (p == "OznacStanoviskoCilAZpet1" || p == "OznacStejneMeziBody1")
        shoda = [&](const Tzaznam& z) {
            return (z.cislo_stn == ref.cislo_stn && z.cislo_cil == ref.cislo_cil) ||
                   (z.cislo_stn == ref.cislo_cil && z.cislo_cil == ref.cislo_stn);
        };
    else
        return false;
    for (int i = 0; i < m.Pocet(); ++i)
        if (m.zaznam[static_cast<size_t>(i)].JePlny() && shoda(m.zaznam[static_cast<size_t>(i)]))
            v.hromadny[static_cast<size_t>(i)] = true;
    return true;
}

// ---- the raw record editor ---------------------------------------------------------

TradkyEditoru NaplnitEditorSurovych(const Tmereni& m, const Tvyber& v, int rezim, const Tnastaveni& n,
                                    std::array<bool, 8>& jenProCteni)
{
    TradkyEditoru r{};
    jenProCteni.fill(false);
    auto delka = [&](real x) { return FormatHodnoty(Tjednotka::delka, x, n); };
    auto uhel = [&](real x) { return FormatHodnoty(Tjednotka::uhel, x, n); };
    if (rezim == 1) {
        r[0] = std::to_string(m.PosledniPoradi() + 1);
        jenProCteni[0] = true;
        return r;
    }
    std::vector<int> vybrane;
    for (int i = 0; i < m.Pocet(); ++i)
        if (v.Vybrano(i) && m.zaznam[static_cast<size_t>(i)].JePlny()) vybrane.push_back(i);
    if (vybrane.empty()) return r;
    const Tzaznam& prvni = m.zaznam[static_cast<size_t>(vybrane.front())];
    if (rezim == 2) {
        r[0] = std::to_string(prvni.poradi);
        r[1] = prvni.cislo_stn;
        r[2] = delka(prvni.vyska_stn);
        jenProCteni[0] = jenProCteni[1] = jenProCteni[2] = true;
        return r;
    }
    jenProCteni[0] = true;
    const bool jedenSetup = std::all_of(vybrane.begin(), vybrane.end(),
                                        [&](int i) { return m.zaznam[static_cast<size_t>(i)].poradi == prvni.poradi; });
    if (jedenSetup) {
        r[0] = std::to_string(prvni.poradi);
        r[1] = prvni.cislo_stn;
        r[2] = delka(prvni.vyska_stn);
    }
    if (vybrane.size() == 1) {
        r[3] = prvni.cislo_cil;
        r[4] = delka(prvni.vyska_cil);
        r[5] = uhel(prvni.smer);
        r[6] = uhel(prvni.zenit);
        r[7] = prvni.delka == 0 ? std::string("0") : delka(prvni.delka);
    }
    return r;
}

std::array<bool, 8> PlatnostEditoruSurovych(const TradkyEditoru& r, int rezim)
{
    std::array<bool, 8> ok{};
    for (size_t i = 0; i < 8; ++i) {
        const std::string t = Orezat(r[i]);
        if (rezim == 3 && t.empty()) {
            ok[i] = true;
            continue;
        }
        if (i == 1 || i == 3) ok[i] = CisloBoduZapsatelne(t);
        else if (i == 0) ok[i] = (rezim == 3 && t.empty()) || JeCeleCislo(t);
        else ok[i] = JeCislo(t);
    }
    return ok;
}

bool ZapsatEditorSurovych(Tmereni& m, Tvyber& v, int rezim, const TradkyEditoru& r, const Tnastaveni& n)
{
    const auto ok = PlatnostEditoruSurovych(r, rezim);
    if (!std::all_of(ok.begin(), ok.end(), [](bool b) { return b; })) return false;
    v.Velikost(m.Pocet());
    auto cislo = [&](size_t i, Tjednotka j) { return HodnotaZDisplaye(j, TextNaCislo(r[i]), n); };
    auto prazdne = [&](size_t i) { return Orezat(r[i]).empty(); };
    if (rezim == 1 || rezim == 2) {
        Tzaznam z;
        z.soubor = 0;
        z.skupina = 0;
        z.cislo_stn = Orezat(r[1]);
        z.vyska_stn = cislo(2, Tjednotka::delka);
        z.cislo_cil = Orezat(r[3]);
        z.vyska_cil = cislo(4, Tjednotka::delka);
        z.smer = cislo(5, Tjednotka::uhel);
        z.zenit = cislo(6, Tjednotka::uhel);
        z.delka = cislo(7, Tjednotka::delka);
        z.poloha = JePolohaI(z.zenit);
        if (rezim == 1) {
            m.SmazPrazdneZaznamyNaKonci();
            z.poradi = m.PosledniPoradi() + 1;
            m.zaznam.push_back(z);
            v.Velikost(m.Pocet());
            v.VyberZrusit();
            v.aktualni = m.Pocet() - 1;
            v.hromadny[static_cast<size_t>(v.aktualni)] = true;
            return true;
        }
        if (!v.JeVybrano()) return false;
        const int i = v.PrvniVybrany();
        const Tzaznam& cil = m.zaznam[static_cast<size_t>(i)];
        if (!cil.JePlny()) return false;
        z.poradi = cil.poradi;
        z.cislo_stn = cil.cislo_stn;
        z.vyska_stn = cil.vyska_stn;
        OznacitSetupNezkontrolovany(m, cil.poradi);
        m.zaznam.insert(m.zaznam.begin() + i, z);
        v.Velikost(m.Pocet());
        v.VyberZrusit();
        v.hromadny[static_cast<size_t>(i + 1)] = true;   // the row that was selected stays selected
        v.aktualni = i;
        return true;
    }
    // mode 3: edit the selected records
    if (!v.JeVybrano()) return false;
    std::set<int> setupy;
    for (int i = 0; i < m.Pocet(); ++i)
        if (v.Vybrano(i) && m.zaznam[static_cast<size_t>(i)].JePlny()) setupy.insert(m.zaznam[static_cast<size_t>(i)].poradi);
    if (setupy.empty()) return false;
    for (int i = 0; i < m.Pocet(); ++i) {
        Tzaznam& z = m.zaznam[static_cast<size_t>(i)];
        if (!z.JePlny() || !setupy.count(z.poradi)) continue;
        z.jeZkontrolovano = false;
        if (!prazdne(1)) z.cislo_stn = Orezat(r[1]);
        if (!prazdne(2)) z.vyska_stn = cislo(2, Tjednotka::delka);
        if (!v.Vybrano(i)) continue;
        if (!prazdne(3)) z.cislo_cil = Orezat(r[3]);
        if (!prazdne(4)) z.vyska_cil = cislo(4, Tjednotka::delka);
        if (!prazdne(5)) z.smer = cislo(5, Tjednotka::uhel);
        if (!prazdne(6)) {
            z.zenit = cislo(6, Tjednotka::uhel);
            z.poloha = JePolohaI(z.zenit);
        }
        if (!prazdne(7)) z.delka = cislo(7, Tjednotka::delka);
    }
    return true;
}

// ---- derived views ----------------------------------------------------------------

void SestavitOdvozeneMereni(Tjadro& jadro, int kod, Tmereni& out)
{
    const Tnastaveni& n = *jadro.nastaveni;
    out.Clear();
    // face means and set means in the orientation of the first set of each station
    auto orientace = [&] { return jadro.mereniSurova->OrientaceSkupin(n.mezSkupina.rozdil_smer); };
    switch (kod) {
    case 1: jadro.mereniSurova->ZpracujSkupinyPoloha(out, 1); break;
    case 2: {
        const TorientaceSkupin o = orientace();
        jadro.mereniSurova->ZpracujSkupinyPoloha(out, 2, &o);
        ZkontrolovatOdvozenaMereni(out, n);
        break;
    }
    case 3:
        out.Kopiruj(*jadro.mereniKamen);
        ZkontrolovatOdvozenaMereni(out, n);
        break;
    case 4:
        out.Kopiruj(*jadro.mereniDoVyrovnani);
        ZkontrolovatOdvozenaMereni(out, n);
        break;
    case 5: {
        const TorientaceSkupin o = orientace();
        jadro.mereniSurova->ZpracujSkupinyPoloha(out, 2, &o);
        out.PrumerSkupin();
        if (out.Pocet() > 0) ZkontrolovatHodnoty(out, 0, out.Pocet() - 1, n);
        SecistChyby(out);
        out.SkupinaDlePoradi();
        break;
    }
    case 6:
    case 7:
        out.Kopiruj(kod == 6 ? *jadro.mereniFixniDelky : *jadro.mereniVsechnyDelky);
        out.SkupinaDlePoradi();
        SecistChyby(out);
        break;
    case 8: out.Kopiruj(*jadro.mereniDoVyrovnani); break;
    default: break;
    }
    out.SeradPoradi();
}

std::string StavOdvozenehoMereni(const Tjadro& jadro, int kod, const Tmereni& out)
{
    const std::string plne = std::to_string(out.PocetPlnychZaznamu());
    auto k = [&](const Tmereni& m, int i) { return m.kontrola[static_cast<size_t>(i)]; };
    if (kod == 1) {
        const Tmereni& s = *jadro.mereniSurova;
        return " [" + std::to_string(k(s, 7) / 2) + ", " + std::to_string(k(s, 8) / 2) + ", " +
               std::to_string((k(s, 9) + k(s, 14)) / 2) + "] / " + plne;
    }
    if (kod >= 2 && kod <= 4)
        return " [" + std::to_string(k(out, 3) + k(out, 11)) + ", " + std::to_string(k(out, 4) + k(out, 12)) + ", " +
               std::to_string(k(out, 5) + k(out, 13)) + "] / " + plne;
    if (kod == 5)
        return " [" + std::to_string(k(out, 3)) + ", " + std::to_string(k(out, 4)) + ", " + std::to_string(k(out, 5)) +
               "] / " + plne;
    if (kod == 6 || kod == 7) return " " + std::to_string(k(out, 0)) + " / " + plne;
    return " " + plne;
}

std::string NadpisOdvozenehoMereni(const Tjazyk& j, int kod)
{
    switch (kod) {
    case 1: return j.tlacitko.rozdilPoloh + " [II-I]";
    case 2: return j.tlacitko.prumerPoloh + " [I/II]";
    case 3: return j.tlacitko.kamenKamen;
    case 4: return j.tlacitko.mereniPredVyrovnanim;
    case 5: return j.tlacitko.prumerSkupin;
    case 6: return j.nadpis.rozdilDelkeMerenychAZeFixnichSouradnic;
    case 7: return j.nadpis.rozdilDelkeMerenychAZeSouradnic;
    case 8: return j.tlacitko.smerOdchylkyAprior;
    default: return {};
    }
}
