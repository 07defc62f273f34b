#include "shell/Zpet.h"

#include <algorithm>
#include <array>
#include <variant>

#include "checks/DoplnkoveMereni.h"
#include "checks/Kontroly.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazySurovaData.h"

// The deviations of a list of records with a fingerprint of the records they belong to.
struct TodchylkyZpet {
    std::uint64_t otisk = 0;
    std::vector<std::array<real, 3>> sig;
};

namespace {

using Todchylky = TodchylkyZpet;

void Pridat(std::uint64_t& h, const std::string& s)
{
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= 0xff;   // a separator, so that "ab"+"c" differs from "a"+"bc"
    h *= 1099511628211ull;
}

std::uint64_t Otisk(const Tmereni& m)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const Tzaznam& z : m.zaznam) {
        Pridat(h, z.JePlny() ? std::to_string(z.poradi) : std::string());
        Pridat(h, z.cislo_stn);
        Pridat(h, z.cislo_cil);
    }
    return h;
}

std::uint64_t Otisk(const Tsouradnice& s)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const Tbod& b : s.bod) Pridat(h, b.JePlny ? b.cislo : std::string("\x01"));
    return h;
}

Todchylky Odchylky(const Tmereni& m)
{
    Todchylky o;
    o.otisk = Otisk(m);
    o.sig.reserve(m.zaznam.size());
    for (const Tzaznam& z : m.zaznam) o.sig.push_back({z.sig_smer, z.sig_zenit, z.sig_delka});
    return o;
}

Todchylky Odchylky(const Tsouradnice& s)
{
    Todchylky o;
    o.otisk = Otisk(s);
    o.sig.reserve(s.bod.size());
    for (const Tbod& b : s.bod) o.sig.push_back({b.sig_X, b.sig_Y, b.sig_Z});
    return o;
}

bool Vratit(Tmereni& m, const Todchylky& o)
{
    if (o.sig.size() != m.zaznam.size() || Otisk(m) != o.otisk) return false;
    for (std::size_t i = 0; i < o.sig.size(); ++i) {
        m.zaznam[i].sig_smer = o.sig[i][0];
        m.zaznam[i].sig_zenit = o.sig[i][1];
        m.zaznam[i].sig_delka = o.sig[i][2];
    }
    return true;
}

bool Vratit(Tsouradnice& s, const Todchylky& o)
{
    if (o.sig.size() != s.bod.size() || Otisk(s) != o.otisk) return false;
    for (std::size_t i = 0; i < o.sig.size(); ++i) {
        s.bod[i].sig_X = o.sig[i][0];
        s.bod[i].sig_Y = o.sig[i][1];
        s.bod[i].sig_Z = o.sig[i][2];
    }
    return true;
}

// Two lists hold the same full records (what the user entered; the flags of the checks and
// the empty records that pad a table do not count).
bool StejneZaznamy(const Tmereni& a, const Tmereni& b)
{
    auto i = a.zaznam.begin(), j = b.zaznam.begin();
    for (;;) {
        while (i != a.zaznam.end() && !i->JePlny()) ++i;
        while (j != b.zaznam.end() && !j->JePlny()) ++j;
        if (i == a.zaznam.end() || j == b.zaznam.end()) return i == a.zaznam.end() && j == b.zaznam.end();
        const Tzaznam &x = *i++, &y = *j++;
        if (x.soubor != y.soubor || x.poradi != y.poradi || x.skupina != y.skupina || x.poloha != y.poloha ||
            x.cislo_stn != y.cislo_stn || x.cislo_cil != y.cislo_cil || x.vyska_stn != y.vyska_stn ||
            x.vyska_cil != y.vyska_cil || x.delka != y.delka || x.smer != y.smer || x.zenit != y.zenit ||
            x.sig_delka != y.sig_delka || x.sig_smer != y.sig_smer || x.sig_zenit != y.sig_zenit)
            return false;
    }
}

bool StejneBody(const Tsouradnice& a, const Tsouradnice& b)
{
    auto i = a.bod.begin(), j = b.bod.begin();
    for (;;) {
        while (i != a.bod.end() && !i->JePlny) ++i;
        while (j != b.bod.end() && !j->JePlny) ++j;
        if (i == a.bod.end() || j == b.bod.end()) return i == a.bod.end() && j == b.bod.end();
        const Tbod &x = *i++, &y = *j++;
        if (x.cislo != y.cislo || x.X != y.X || x.Y != y.Y || x.Z != y.Z || x.sig_X != y.sig_X || x.sig_Y != y.sig_Y ||
            x.sig_Z != y.sig_Z || x.zkresleni != y.zkresleni || x.JeFixni != y.JeFixni)
            return false;
    }
}

bool JeOdchylka(TcilZpet c) { return c >= TcilZpet::odchylkySurovych; }

int DruhDoplnku(TcilZpet c) { return static_cast<int>(c) - static_cast<int>(TcilZpet::doplnekSmernik) + 1; }

bool JeDoplnek(TcilZpet c) { return c >= TcilZpet::doplnekSmernik && c <= TcilZpet::doplnekProvazeni; }

} // namespace

struct TzasobnikZpet::Tstav {
    TcilZpet cil = TcilZpet::surova;
    bool platny = false;   // an odchylky target that had no list (a window that was not open)
    std::variant<std::monostate, Tmereni, Tsouradnice, Todchylky> obsah;

    std::size_t Velikost() const
    {
        if (const auto* m = std::get_if<Tmereni>(&obsah)) {
            std::size_t n = m->zaznam.capacity() * sizeof(Tzaznam);
            for (const Tzaznam& z : m->zaznam) n += z.cislo_stn.capacity() + z.cislo_cil.capacity();
            return n;
        }
        if (const auto* s = std::get_if<Tsouradnice>(&obsah)) {
            std::size_t n = s->bod.capacity() * sizeof(Tbod);
            for (const Tbod& b : s->bod) n += b.cislo.capacity();
            return n;
        }
        if (const auto* o = std::get_if<Todchylky>(&obsah)) return o->sig.capacity() * sizeof(o->sig[0]);
        return 0;
    }
};

struct TzasobnikZpet::Tkrok {
    TpopisZpet popis;
    std::vector<Tstav> stav;
    std::size_t velikost = 0;

    void Zmerit()
    {
        velikost = sizeof(Tkrok);
        for (const Tstav& s : stav) velikost += s.Velikost();
    }
    bool Ma(TcilZpet c) const
    {
        return std::any_of(stav.begin(), stav.end(), [c](const Tstav& s) { return s.cil == c; });
    }
};

TzasobnikZpet::TzasobnikZpet(Tjadro& j) : jadro(j) {}
TzasobnikZpet::~TzasobnikZpet() = default;

Tmereni* TzasobnikZpet::Mereni(TcilZpet cil) const
{
    if (auto it = pripojeno.find(cil); it != pripojeno.end() && it->second.mereni) return it->second.mereni;
    if (!jadro.JeVytvoreno()) return nullptr;
    switch (cil) {
    case TcilZpet::surova:
    case TcilZpet::odchylkySurovych: return jadro.mereniSurova.get();
    case TcilZpet::odchylkyMereni: return jadro.mereniDoVyrovnani.get();
    default: break;
    }
    if (JeDoplnek(cil)) return &jadro.doplnekVstup->Seznam(DruhDoplnku(cil));
    return nullptr;
}

Tsouradnice* TzasobnikZpet::Body(TcilZpet cil) const
{
    if (auto it = pripojeno.find(cil); it != pripojeno.end() && it->second.body) return it->second.body;
    if (!jadro.JeVytvoreno()) return nullptr;
    switch (cil) {
    case TcilZpet::fixni: return jadro.souradniceFixniVstup.get();
    case TcilZpet::vystupni: return jadro.souradniceTransformaceVstup.get();
    case TcilZpet::meritka: return jadro.souradniceMeritko.get();
    case TcilZpet::odchylkyIdentickych: return jadro.souradniceIdenticke.get();
    default: return nullptr;   // odchylkyBodu: only a window's list
    }
}

TzasobnikZpet::Tstav TzasobnikZpet::Ulozit(TcilZpet cil) const
{
    Tstav s;
    s.cil = cil;
    if (Tmereni* m = Mereni(cil)) {
        s.platny = true;
        if (JeOdchylka(cil)) s.obsah = Odchylky(*m);
        else s.obsah = *m;
    } else if (Tsouradnice* b = Body(cil)) {
        s.platny = true;
        if (JeOdchylka(cil)) s.obsah = Odchylky(*b);
        else s.obsah = *b;
    }
    return s;
}

bool TzasobnikZpet::Zaznamenat(TpopisZpet popis, const std::vector<TcilZpet>& cile, const std::function<bool()>& prikaz)
{
    if (rozpracovany) {
        // a command inside a command: its lists join the outer step as they are before it
        for (TcilZpet c : cile)
            if (!rozpracovany->Ma(c)) rozpracovany->stav.push_back(Ulozit(c));
        return prikaz();
    }
    auto krok = std::make_unique<Tkrok>();
    krok->popis = std::move(popis);
    for (TcilZpet c : cile)
        if (!krok->Ma(c)) krok->stav.push_back(Ulozit(c));
    rozpracovany = krok.get();
    bool zmeneno = false;
    try {
        zmeneno = prikaz();
    } catch (...) {
        rozpracovany = nullptr;
        throw;
    }
    rozpracovany = nullptr;
    if (!zmeneno) return false;
    krok->Zmerit();
    for (auto& k : znovu) pamet -= k->velikost;
    znovu.clear();
    pamet += krok->velikost;
    zpet.push_back(std::move(krok));
    Oriznout();
    return true;
}

bool TzasobnikZpet::JeZmenen(const Tstav& stav) const
{
    if (!stav.platny) return false;
    if (const auto* m = std::get_if<Tmereni>(&stav.obsah)) {
        const Tmereni* ted = Mereni(stav.cil);
        return ted && !StejneZaznamy(*m, *ted);
    }
    if (const auto* b = std::get_if<Tsouradnice>(&stav.obsah)) {
        const Tsouradnice* ted = Body(stav.cil);
        return ted && !StejneBody(*b, *ted);
    }
    if (const auto* o = std::get_if<Todchylky>(&stav.obsah)) {
        Todchylky ted;
        if (const Tmereni* m = Mereni(stav.cil)) ted = Odchylky(*m);
        else if (const Tsouradnice* b = Body(stav.cil)) ted = Odchylky(*b);
        else return false;
        return ted.otisk != o->otisk || ted.sig != o->sig;
    }
    return false;
}

bool TzasobnikZpet::ZaznamenatZmenu(TpopisZpet popis, const std::vector<TcilZpet>& cile, const std::function<void()>& prikaz)
{
    if (rozpracovany) return Zaznamenat(std::move(popis), cile, [&] {
        prikaz();
        return true;
    });
    Tkrok* krok = nullptr;
    return Zaznamenat(std::move(popis), cile, [&] {
        krok = rozpracovany;
        prikaz();
        return std::any_of(krok->stav.begin(), krok->stav.end(), [this](const Tstav& s) { return JeZmenen(s); });
    });
}

void TzasobnikZpet::Oriznout()
{
    while (zpet.size() > 1 && (pamet > mezPameti || zpet.size() > mezKroku)) {
        pamet -= zpet.front()->velikost;
        zpet.pop_front();
    }
}

void TzasobnikZpet::Obnovit(std::vector<Tstav>& stav, std::vector<Tstav>& puvodni)
{
    puvodni.clear();
    std::vector<TcilZpet> zmenene;
    Tnastaveni kontrola = *jadro.nastaveni;
    Tinfo& info = *jadro.info;
    for (Tstav& s : stav) {
        puvodni.push_back(Ulozit(s.cil));
        if (!s.platny) continue;
        bool hotovo = false;
        if (auto* m = std::get_if<Tmereni>(&s.obsah)) {
            if (Tmereni* cil = Mereni(s.cil)) {
                *cil = *m;
                hotovo = true;
            }
        } else if (auto* b = std::get_if<Tsouradnice>(&s.obsah)) {
            if (Tsouradnice* cil = Body(s.cil)) {
                *cil = *b;
                hotovo = true;
            }
        } else if (auto* o = std::get_if<Todchylky>(&s.obsah)) {
            if (Tmereni* cil = Mereni(s.cil)) hotovo = Vratit(*cil, *o);
            else if (Tsouradnice* cil = Body(s.cil)) hotovo = Vratit(*cil, *o);
        }
        if (!hotovo) continue;
        zmenene.push_back(s.cil);
        const bool vOkne = pripojeno.count(s.cil) > 0;
        // the results that depended on the list are out of date; the lists are checked again
        switch (s.cil) {
        case TcilZpet::surova:
            jadro.mereniSurova->JeZkontrolovanoNastavit(false);
            ObnovitSurovaMereni(jadro);
            info.jeAnalyzaSurovaMereni = false;
            break;
        case TcilZpet::fixni:
        case TcilZpet::vystupni:
            if (!vOkne) {
                kontrola.okno.bodyVstup = s.cil == TcilZpet::fixni ? 1 : 2;
                KontrolaSouradnic(*Body(s.cil), *jadro.chyby, true, kontrola);
            }
            (s.cil == TcilZpet::fixni ? info.jeAnalyzaSurovaMereni : info.jeAnalyzaTransformace) = false;
            break;
        case TcilZpet::meritka:
            if (!vOkne) KontrolaMeritek(*Body(s.cil), *jadro.chyby, true, kontrola);
            info.jeAnalyzaSurovaMereni = false;
            break;
        case TcilZpet::odchylkySurovych:
        case TcilZpet::odchylkyMereni: info.jeVyrovnanaSit = false; break;
        case TcilZpet::odchylkyIdentickych:
        case TcilZpet::odchylkyBodu: info.jeTransformovanoSVyrovnanim = false; break;
        default:   // the supplementary lists
            if (!vOkne) jadro.doplnekVstup->KonrolaCelkova(*jadro.nastaveni, *jadro.chyby);
            info.jeAnalyzaSurovaMereni = false;
            break;
        }
    }
    for (TcilZpet c : zmenene)
        if (auto it = pripojeno.find(c); it != pripojeno.end() && it->second.obnovit) it->second.obnovit();
    // a copy: an observer may leave while it is told
    const auto kopie = pozorovatele;
    for (const auto& [id, f] : kopie)
        if (f) f(zmenene);
}

bool TzasobnikZpet::Zpet()
{
    if (zpet.empty() || rozpracovany || !jadro.JeVytvoreno()) return false;
    std::unique_ptr<Tkrok> krok = std::move(zpet.back());
    zpet.pop_back();
    pamet -= krok->velikost;
    std::vector<Tstav> puvodni;
    Obnovit(krok->stav, puvodni);
    krok->stav = std::move(puvodni);
    krok->Zmerit();
    pamet += krok->velikost;
    znovu.push_back(std::move(krok));
    return true;
}

bool TzasobnikZpet::Znovu()
{
    if (znovu.empty() || rozpracovany || !jadro.JeVytvoreno()) return false;
    std::unique_ptr<Tkrok> krok = std::move(znovu.back());
    znovu.pop_back();
    pamet -= krok->velikost;
    std::vector<Tstav> puvodni;
    Obnovit(krok->stav, puvodni);
    krok->stav = std::move(puvodni);
    krok->Zmerit();
    pamet += krok->velikost;
    zpet.push_back(std::move(krok));
    Oriznout();
    return true;
}

std::string TzasobnikZpet::PopisZpet(const Tjazyk& j) const
{
    return zpet.empty() || !zpet.back()->popis ? std::string() : zpet.back()->popis(j);
}

std::string TzasobnikZpet::PopisZnovu(const Tjazyk& j) const
{
    return znovu.empty() || !znovu.back()->popis ? std::string() : znovu.back()->popis(j);
}

void TzasobnikZpet::Vymazat()
{
    zpet.clear();
    znovu.clear();
    pamet = 0;
}

void TzasobnikZpet::Pripojit(TcilZpet cil, Tmereni* seznam, std::function<void()> obnovit)
{
    pripojeno[cil] = {seznam, nullptr, std::move(obnovit)};
}

void TzasobnikZpet::Pripojit(TcilZpet cil, Tsouradnice* seznam, std::function<void()> obnovit)
{
    pripojeno[cil] = {nullptr, seznam, std::move(obnovit)};
}

void TzasobnikZpet::Odpojit(TcilZpet cil) { pripojeno.erase(cil); }

int TzasobnikZpet::Pozorovat(std::function<void(const std::vector<TcilZpet>&)> f)
{
    const int id = dalsiId++;
    pozorovatele[id] = std::move(f);
    return id;
}

void TzasobnikZpet::Odebrat(int id) { pozorovatele.erase(id); }
