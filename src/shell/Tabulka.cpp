#include "shell/Tabulka.h"

#include <algorithm>
#include <cmath>

#include "foundation/Funkce.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/PrikazySeznam.h"

// ---------------------------------------------------------------- selection

void Tvyber::Velikost(int pocet) { hromadny.resize(static_cast<size_t>(std::max(pocet, 0)), false); }

bool Tvyber::VyberPrepnout(int r)
{
    if (r < 0 || r >= Pocet()) return false;
    hromadny[static_cast<size_t>(r)] = !hromadny[static_cast<size_t>(r)];
    return hromadny[static_cast<size_t>(r)];
}

void Tvyber::VyberJen(int r)
{
    const bool stav = Vybrano(r);
    std::fill(hromadny.begin(), hromadny.end(), false);
    if (r >= 0 && r < Pocet()) hromadny[static_cast<size_t>(r)] = stav;
}

void Tvyber::VyberRozsah(bool stav, int a, int b)
{
    if (a > b) std::swap(a, b);
    a = std::max(a, 0);
    b = std::min(b, Pocet() - 1);
    for (int i = a; i <= b; ++i) hromadny[static_cast<size_t>(i)] = stav;
}

void Tvyber::VyberVse() { std::fill(hromadny.begin(), hromadny.end(), true); }
void Tvyber::VyberZrusit() { std::fill(hromadny.begin(), hromadny.end(), false); }

void Tvyber::VyberJenPlne(const std::function<bool(int)>& plny)
{
    for (int i = 0; i < Pocet(); ++i)
        if (hromadny[static_cast<size_t>(i)] && !plny(i)) hromadny[static_cast<size_t>(i)] = false;
}

bool Tvyber::JeVybrano() const { return std::find(hromadny.begin(), hromadny.end(), true) != hromadny.end(); }
int Tvyber::PocetVybranych() const { return static_cast<int>(std::count(hromadny.begin(), hromadny.end(), true)); }

int Tvyber::PrvniVybrany() const
{
    auto it = std::find(hromadny.begin(), hromadny.end(), true);
    return it == hromadny.end() ? 0 : static_cast<int>(it - hromadny.begin());
}

void Tvyber::Stisk(int r, bool ctrl, bool shift, const std::function<bool(int)>& plny)
{
    if (r < 0 || r >= Pocet()) return;
    stavTazeni = VyberPrepnout(r);
    if (!ctrl) VyberJen(r);
    if (shift) VyberRozsah(stavTazeni, kotva, r);
    kotva = r;
    aktualni = r;
    VyberJenPlne(plny);
}

void Tvyber::Tazeni(int r, bool ctrl, bool shift, const std::function<bool(int)>& plny)
{
    if (r < 0 || r >= Pocet()) return;
    hromadny[static_cast<size_t>(r)] = stavTazeni;
    kotva = r;
    aktualni = r;
    if (!ctrl && !shift) VyberJen(r);
    VyberJenPlne(plny);
}

void Tvyber::Enter()
{
    VyberPrepnout(aktualni);
    VyberJen(aktualni);
}

void Tvyber::Mezernik() { VyberPrepnout(aktualni); }

int HorniRadekPro(int r, int pocetRadku, int viditelnych)
{
    int horni = std::max(0, r - static_cast<int>(std::lround(viditelnych / 2.0)));
    if (pocetRadku < viditelnych + horni) horni = std::max(0, pocetRadku - viditelnych);
    return horni;
}

// ---------------------------------------------------------------- colours and units

const std::array<Tbarva, 12> barvyTabulky = {{{89, 190, 77},
                                              {238, 92, 92},
                                              {255, 165, 0},
                                              {72, 143, 237},
                                              {128, 0, 128},
                                              {238, 255, 221},
                                              {221, 238, 255},
                                              {255, 210, 210},
                                              {128, 128, 128},
                                              {160, 160, 164},
                                              {255, 255, 255},
                                              {0, 0, 0}}};

std::string FormatHodnoty(Tjednotka j, real x, const Tnastaveni& n)
{
    const auto& u = n.jednotky;
    const auto& p = n.presnost;
    switch (j) {
    case Tjednotka::delka: return CisloNaTextDesetinna(p.delka.hodnota, MetryNaDelku(u.delka, x));
    case Tjednotka::uhel: return UhelNaText(u.uhel, p.uhel.hodnota, x);
    case Tjednotka::souradnice: return CisloNaTextDesetinna(p.souradnice.hodnota, MetryNaDelku(u.souradnice, x));
    case Tjednotka::odchylkaUhlu: return CisloNaTextDesetinna(p.uhel.odchylka, RadianyNaOdchylkuUhlu(u.uhel, x));
    case Tjednotka::odchylkaDelky: return CisloNaTextDesetinna(p.delka.odchylka, MetryNaOdchylkuDelky(u.delka, x));
    case Tjednotka::odchylkaSouradnice:
        return CisloNaTextDesetinna(p.souradnice.odchylka, MetryNaOdchylkuDelky(u.souradnice, x));
    case Tjednotka::sigmaSouradnice:
        return CisloNaTextDesetinna(p.souradnice.odchylka, MetryNaDelku(u.souradnice, x));
    case Tjednotka::meritko: return CisloNaTextDesetinna(p.meritko, x);
    case Tjednotka::cele: return std::to_string(static_cast<long long>(x));
    default: return CisloNaText(x);
    }
}

real ZobrazenaHodnota(Tjednotka j, real x, const Tnastaveni& n)
{
    real v = 0;
    if (PrecistCislo(FormatHodnoty(j, x, n), v)) return v;
    return x;
}

real HodnotaZDisplaye(Tjednotka j, real x, const Tnastaveni& n)
{
    const auto& u = n.jednotky;
    switch (j) {
    case Tjednotka::delka: return DelkaNaMetry(u.delka, x);
    case Tjednotka::uhel: return UhelNaRadiany(u.uhel, x);
    case Tjednotka::souradnice:
    case Tjednotka::sigmaSouradnice: return DelkaNaMetry(u.souradnice, x);
    case Tjednotka::odchylkaUhlu: return OdchylkaUhluNaRadiany(u.uhel, x);
    case Tjednotka::odchylkaDelky: return OdchylkaDelkyNaMetry(u.delka, x);
    case Tjednotka::odchylkaSouradnice: return OdchylkaDelkyNaMetry(u.souradnice, x);
    default: return x;
    }
}

std::string PopisJednotky(Tjednotka j, const Tjazyk& jazyk)
{
    const auto& p = jazyk.popisJednotky;
    switch (j) {
    case Tjednotka::delka: return p.delka_hodnota;
    case Tjednotka::uhel: return p.smer_hodnota;
    case Tjednotka::souradnice:
    case Tjednotka::sigmaSouradnice: return p.x_hodnota;
    case Tjednotka::odchylkaUhlu: return p.smer_odchylka;
    case Tjednotka::odchylkaDelky: return p.delka_odchylka;
    case Tjednotka::odchylkaSouradnice: return p.x_odchylka;
    default: return {};
    }
}

std::string PopisekSloupce(const TsloupecTabulky& s, const Tjazyk& jazyk)
{
    std::string t = s.popisek ? s.popisek(jazyk) : std::string();
    const std::string u = PopisJednotky(s.jednotka, jazyk);
    if (!u.empty()) t += " [" + u + "]";
    return t;
}

ThlavickaTabulky HlavickaTabulky(const std::vector<TsloupecTabulky>& sloupce, const Tjazyk& jazyk)
{
    ThlavickaTabulky h;
    const int n = static_cast<int>(sloupce.size());
    std::vector<std::string> skupina(static_cast<size_t>(n)), popisek(static_cast<size_t>(n));
    std::vector<bool> vlastni(static_cast<size_t>(n), false);
    for (int c = 0; c < n; ++c) {
        const TsloupecTabulky& s = sloupce[static_cast<size_t>(c)];
        skupina[static_cast<size_t>(c)] = s.skupina ? s.skupina(jazyk) : std::string();
        if (!skupina[static_cast<size_t>(c)].empty()) h.maSkupiny = true;
        vlastni[static_cast<size_t>(c)] = static_cast<bool>(s.popisekHlavicky);
        popisek[static_cast<size_t>(c)] = s.popisekHlavicky ? s.popisekHlavicky(jazyk) : s.popisek ? s.popisek(jazyk) : std::string();
        std::string u;
        if (s.radekJednotky) u = s.radekJednotky(jazyk);
        else if (const std::string j = PopisJednotky(s.jednotka, jazyk); !j.empty()) u = "[" + j + "]";
        h.jednotky.push_back(u);
    }
    for (int c = 0; c < n; ++c) {
        const std::string& g = skupina[static_cast<size_t>(c)];
        if (c > 0 && !g.empty() && h.skupiny.back().text == g) h.skupiny.back().posledni = c;
        else h.skupiny.push_back({c, c, g});
        const bool spolecny = c > 0 && vlastni[static_cast<size_t>(c)] && vlastni[static_cast<size_t>(c - 1)] &&
                              popisek[static_cast<size_t>(c)] == popisek[static_cast<size_t>(c - 1)] &&
                              h.skupiny.back().prvni < c;
        if (spolecny) h.popisky.back().posledni = c;
        else h.popisky.push_back({c, c, popisek[static_cast<size_t>(c)]});
    }
    return h;
}

bool JsouKriteria(const Tkriteria& k)
{
    return std::any_of(k.begin(), k.end(), [](const Tpodminka& p) { return p.zapnuto; });
}

bool TdruhSeznamu::Povoleno(const std::string& prikaz) const
{
    return std::find(prikazy.begin(), prikazy.end(), prikaz) != prikazy.end();
}

int TdruhSeznamu::PocetPlnych() const
{
    int k = 0;
    const int n = pocet();
    for (int i = 0; i < n; ++i) k += plny(i) ? 1 : 0;
    return k;
}

Tbunka VzhledBunky(const TdruhSeznamu& d, const Tvyber& v, int r, int c, const Tnastaveni& n)
{
    Tbunka b = d.bunka ? d.bunka(r, c, n) : Tbunka{};
    if (v.Vybrano(r)) {
        b.pozadi = barvaRuzova;
        b.barvaTextu = barvaCerna;
        b.tucne = false;
    }
    return b;
}

// ---------------------------------------------------------------- list kinds

namespace {

using Tpop = std::function<std::string(const Tjazyk&)>;

// A standard deviation below 0 is "not given" and shows "- ".
std::string Odchylka(Tjednotka j, real x, const Tnastaveni& n) { return x < 0 ? std::string("- ") : FormatHodnoty(j, x, n); }

// A distance that was not measured shows "0".
std::string Delka(real x, const Tnastaveni& n) { return x == 0 ? std::string("0") : FormatHodnoty(Tjednotka::delka, x, n); }

const std::vector<std::string>& PrikazySurovych()
{
    static const std::vector<std::string> p = {
        "Novy", "Upravit", "Smazat", "Posun", "Presun", "Kopirovat", "Vyjmout", "Vlozit", "Hledat", "HledatDalsi",
        "HledatPredchozi", "HledatChybu", "VybratVse", "ZrusitVyber", "Podobne", "VyberDleAtributu"};
    return p;
}

// Line under the cells of a record: the end of a setup (blue), of a set (grey) or of a face
// within the set (dotted grey).
void CaryPod(const Tmereni& m, int r, int c, int odSloupceSkupin, bool skupiny, Tbunka& b)
{
    const Tzaznam& z = m.zaznam[static_cast<size_t>(r)];
    if (r + 1 >= m.Pocet()) {
        b.caraPod = barvaModra;
        return;
    }
    const Tzaznam& dalsi = m.zaznam[static_cast<size_t>(r + 1)];
    if (dalsi.poradi != z.poradi) {
        b.caraPod = barvaModra;
    } else if (skupiny && c >= odSloupceSkupin) {
        if (dalsi.skupina != z.skupina) {
            b.caraPod = barvaSeda;
        } else if (z.skupina != 0 && dalsi.poloha != z.poloha) {
            b.caraPod = barvaSeda;
            b.caraTeckovana = true;
        }
    }
}

} // namespace

TdruhSeznamu SeznamSurovychMereni(Tmereni& m)
{
    TdruhSeznamu d;
    d.jmeno = "surova";
    Tmereni* p = &m;
    d.pripravit = [p] { p->SeradPoradi(); };
    auto z = [p](int r) -> const Tzaznam& { return p->zaznam[static_cast<size_t>(r)]; };
    d.pocet = [p] { return p->Pocet(); };
    d.plny = [z](int r) { return z(r).JePlny(); };
    auto jenPlny = [z](auto f) {
        return [z, f](int r, const Tnastaveni& n) { return z(r).JePlny() ? f(z(r), n) : std::string(); };
    };
    d.sloupce = {
        Sloupec([](const Tjazyk& j) { return j.popis.poradi; }, Tjednotka::cele, 50,
                jenPlny([](const Tzaznam& x, const Tnastaveni&) { return std::to_string(x.poradi); })),
        Sloupec([](const Tjazyk& j) { return j.popis.cisloSTN; }, Tjednotka::text, 100,
                jenPlny([](const Tzaznam& x, const Tnastaveni&) { return x.cislo_stn; })),
        Sloupec([](const Tjazyk& j) { return j.popis.vyskaSTN; }, Tjednotka::delka, 80,
                jenPlny([](const Tzaznam& x, const Tnastaveni& n) { return FormatHodnoty(Tjednotka::delka, x.vyska_stn, n); })),
        Sloupec([](const Tjazyk& j) { return j.popis.cisloCIL; }, Tjednotka::text, 100,
                jenPlny([](const Tzaznam& x, const Tnastaveni&) { return x.cislo_cil; })),
        Sloupec([](const Tjazyk& j) { return j.popis.vyskaCIL; }, Tjednotka::delka, 80,
                jenPlny([](const Tzaznam& x, const Tnastaveni& n) { return FormatHodnoty(Tjednotka::delka, x.vyska_cil, n); })),
        Sloupec([](const Tjazyk& j) { return j.popis.smer; }, Tjednotka::uhel, 130,
                jenPlny([](const Tzaznam& x, const Tnastaveni& n) { return FormatHodnoty(Tjednotka::uhel, x.smer, n); })),
        Sloupec([](const Tjazyk& j) { return j.popis.zenit; }, Tjednotka::uhel, 130,
                jenPlny([](const Tzaznam& x, const Tnastaveni& n) { return FormatHodnoty(Tjednotka::uhel, x.zenit, n); })),
        Sloupec([](const Tjazyk& j) { return j.popis.delka; }, Tjednotka::delka, 130,
                jenPlny([](const Tzaznam& x, const Tnastaveni& n) { return Delka(x.delka, n); })),
    };
    d.sloupce[1].zarovnani = d.sloupce[3].zarovnani = Tzarovnani::vpravo;

    d.bunka = [p, z](int r, int c, const Tnastaveni& n) {
        Tbunka b;
        const Tzaznam& x = z(r);
        if (!x.JePlny()) return b;
        const auto& prep = n.prepinac;
        // 1. sets
        if (prep.zobrazSkupinu && !x.cislo_stn.empty()) {
            if (x.JeVeSkupine()) {
                if (c == 3) b.tucne = true;
                if (c >= 3) b.pozadi = x.skupina % 2 == 0 ? barvaSvetleZelena : barvaSvetleModra;
            } else if (c >= 3) {
                b.barvaTextu = barvaSvetleSeda;
            }
        }
        // 2. value flags: target, instrument height, target height, direction, zenith, distance
        if (prep.kontrolaHodnot) {
            static const int sloupecPriznaku[6] = {3, 2, 4, 5, 6, 7};
            for (int f = 0; f < 6; ++f)
                if (x.kontrola[static_cast<size_t>(f)] && sloupecPriznaku[f] == c) b.barvaTextu = barvaCervena;
        }
        // 3. the station shown on the first row of a setup only
        if (c <= 1) b.tucne = true;
        if (c <= 2) {
            if (r > 0 && z(r - 1).poradi == x.poradi) b.barvaTextu = barvaBila;
            b.caraPod = barvaBila;
        }
        // 6. set markers and face-difference wedges
        if (x.JeVeSkupine()) {
            if (prep.kontrolaRozdilSkupin) {
                static const int sloupecSkupiny[4] = {4, 5, 6, 7};
                for (int f = 10; f <= 13; ++f)
                    if (x.kontrola[static_cast<size_t>(f)] && sloupecSkupiny[f - 10] == c) b.znackaSkupiny = barvaFialova;
            }
            if (prep.kontrolaRozdilPoloh) {
                if (x.kontrola[6] && c == 4) b.klin = barvaCervena;
                if (x.kontrola[7] && c == 5) b.klin = barvaOranzova;
                if (x.kontrola[8] && c == 6) b.klin = barvaOranzova;
                if (x.kontrola[9] && c == 7) b.klin = barvaOranzova;
                if (x.kontrola[14] && c == 7) b.klin = barvaCervena;
            }
        }
        // 7. face glyph
        if (prep.zobrazPolohu && c == 3) {
            b.glyf = x.poloha ? Tglyf::I : Tglyf::II;
            b.barvaGlyfu = x.poloha ? barvaZelena : barvaCervena;
        }
        // 8. lines under the cell
        const int pod = b.caraPod;
        CaryPod(*p, r, c, 3, prep.zobrazSkupinu, b);
        if (c <= 2 && b.caraPod != barvaModra) b.caraPod = pod;
        return b;
    };
    d.chybny = [z](int r) {
        const Tzaznam& x = z(r);
        if (!x.JePlny()) return false;
        return x.skupina == 0 || std::any_of(x.kontrola.begin(), x.kontrola.end(), [](bool f) { return f; });
    };
    auto delka = [z](auto pole) {
        return [z, pole](int r, const Tnastaveni& n) { return ZobrazenaHodnota(Tjednotka::delka, z(r).*pole, n); };
    };
    auto uhel = [z](auto pole) {
        return [z, pole](int r, const Tnastaveni& n) { return ZobrazenaHodnota(Tjednotka::uhel, z(r).*pole, n); };
    };
    d.hledani = {
        PoleCislo([](const Tjazyk& j) { return j.popis.poradi; }, Tjednotka::cele,
                  [z](int r, const Tnastaveni&) { return static_cast<real>(z(r).poradi); }),
        PoleText([](const Tjazyk& j) { return j.popis.cisloSTN; }, [z](int r) { return z(r).cislo_stn; }),
        PoleCislo([](const Tjazyk& j) { return j.popis.vyskaSTN; }, Tjednotka::delka, delka(&Tzaznam::vyska_stn)),
        [z] {
            TpoleHledani f;
            f.popisek = [](const Tjazyk& j) { return j.popis.poloha; };
            f.jednotka = Tjednotka::poloha;
            f.poloha = [z](int r) { return z(r).poloha; };
            return f;
        }(),
        PoleCislo([](const Tjazyk& j) { return j.popis.skupina; }, Tjednotka::cele,
                  [z](int r, const Tnastaveni&) { return static_cast<real>(z(r).skupina); }),
        PoleText([](const Tjazyk& j) { return j.popis.cisloCIL; }, [z](int r) { return z(r).cislo_cil; }),
        PoleCislo([](const Tjazyk& j) { return j.popis.vyskaCIL; }, Tjednotka::delka, delka(&Tzaznam::vyska_cil)),
        PoleCislo([](const Tjazyk& j) { return j.popis.smer; }, Tjednotka::uhel, uhel(&Tzaznam::smer)),
        PoleCislo([](const Tjazyk& j) { return j.popis.zenit; }, Tjednotka::uhel, uhel(&Tzaznam::zenit)),
        PoleCislo([](const Tjazyk& j) { return j.popis.delka; }, Tjednotka::delka,
                  [z](int r, const Tnastaveni& n) {
                      return z(r).delka == 0 ? real(0) : ZobrazenaHodnota(Tjednotka::delka, z(r).delka, n);
                  }),
    };
    d.nazevPolozek = [](const Tjazyk& j) { return j.popis.mereni; };
    d.prikazy = PrikazySurovych();
    d.podobne = [p](Tvyber& v, const std::string& polozka) { return OznacitPodobne(*p, v, polozka); };
    return d;
}

TdruhSeznamu SeznamOdvozenychMereni(Tmereni& m, int kod)
{
    TdruhSeznamu d;
    d.jmeno = "odvozena" + std::to_string(kod);
    Tmereni* p = &m;
    d.pripravit = [p] { p->SeradPoradi(); };
    auto z = [p](int r) -> const Tzaznam& { return p->zaznam[static_cast<size_t>(r)]; };
    d.pocet = [p] { return p->Pocet(); };
    d.plny = [z](int r) { return z(r).JePlny(); };
    auto jenPlny = [z](auto f) {
        return [z, f](int r, const Tnastaveni& n) { return z(r).JePlny() ? f(z(r), n) : std::string(); };
    };
    d.sloupce = {
        Sloupec([](const Tjazyk& j) { return j.popis.poradi; }, Tjednotka::cele, 50,
                jenPlny([](const Tzaznam& x, const Tnastaveni&) { return std::to_string(x.poradi); })),
        Sloupec([](const Tjazyk& j) { return j.popis.stanovisko; }, Tjednotka::text, 100,
                jenPlny([](const Tzaznam& x, const Tnastaveni&) { return x.cislo_stn; })),
        Sloupec([](const Tjazyk& j) { return j.popis.cil; }, Tjednotka::text, 100,
                jenPlny([](const Tzaznam& x, const Tnastaveni&) { return x.cislo_cil; })),
    };
    if (kod == 6 || kod == 7) {
        const Tpop popisky[3] = {[](const Tjazyk& j) { return j.popis.merenaHodnota; },
                                 [](const Tjazyk& j) { return j.popis.vypoctenaHodnota; },
                                 [](const Tjazyk& j) { return j.popis.rozdil; }};
        for (int i = 0; i < 3; ++i)
            d.sloupce.push_back(Sloupec(popisky[i], Tjednotka::delka, 130,
                                        jenPlny([i](const Tzaznam& x, const Tnastaveni& n) {
                                            const real v = x.zapracovaniPoloha[static_cast<size_t>(i)];
                                            return i == 2 && v == 0 ? std::string("0") : FormatHodnoty(Tjednotka::delka, v, n);
                                        })));
    } else if (kod == 8) {
        d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.smer; }, Tjednotka::odchylkaUhlu, 130,
                                    jenPlny([](const Tzaznam& x, const Tnastaveni& n) {
                                        return Odchylka(Tjednotka::odchylkaUhlu, x.sig_smer, n);
                                    })));
        d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.zenit; }, Tjednotka::odchylkaUhlu, 130,
                                    jenPlny([](const Tzaznam& x, const Tnastaveni& n) {
                                        return Odchylka(Tjednotka::odchylkaUhlu, x.sig_zenit, n);
                                    })));
        d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.delka; }, Tjednotka::odchylkaDelky, 130,
                                    jenPlny([](const Tzaznam& x, const Tnastaveni& n) {
                                        return Odchylka(Tjednotka::odchylkaDelky, x.sig_delka, n);
                                    })));
    } else {
        // Face differences are read in the deviation units, the other views in the value units.
        const Tjednotka ju = kod == 1 ? Tjednotka::odchylkaUhlu : Tjednotka::uhel;
        const Tjednotka jd = kod == 1 ? Tjednotka::odchylkaDelky : Tjednotka::delka;
        d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.smer; }, ju, 130,
                                    jenPlny([ju](const Tzaznam& x, const Tnastaveni& n) { return FormatHodnoty(ju, x.smer, n); })));
        d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.zenit; }, ju, 130,
                                    jenPlny([ju](const Tzaznam& x, const Tnastaveni& n) { return FormatHodnoty(ju, x.zenit, n); })));
        d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.delka; }, jd, 130,
                                    jenPlny([jd](const Tzaznam& x, const Tnastaveni& n) {
                                        return x.delka == 0 ? std::string("0") : FormatHodnoty(jd, x.delka, n);
                                    })));
    }

    d.bunka = [p, z, kod](int r, int c, const Tnastaveni& n) {
        Tbunka b;
        const Tzaznam& x = z(r);
        if (!x.JePlny()) return b;
        const auto& prep = n.prepinac;
        if (c <= 2) b.tucne = true;
        if (c <= 1) {
            if (r > 0 && z(r - 1).poradi == x.poradi) b.barvaTextu = barvaBila;
            b.caraPod = barvaBila;
        }
        if (c >= 2 && x.JeVeSkupine()) b.pozadi = x.skupina % 2 == 0 ? barvaSvetleZelena : barvaSvetleModra;
        if (kod != 8 && c >= 3) {
            const size_t f = static_cast<size_t>(c);   // columns 3, 4, 5 - flags 3, 4, 5
            if (prep.kontrolaRozdilPoloh) {
                if ((kod == 2 || kod == 3 || kod == 5) && x.kontrola[f]) b.barvaTextu = barvaCervena;
                if (kod == 1) {
                    if (x.kontrola[f + 4]) b.klin = barvaOranzova;
                    if (c == 5 && x.kontrola[14]) b.klin = barvaCervena;
                }
            }
            if (prep.kontrolaRozdilSkupin && kod >= 2 && kod <= 4 && x.kontrola[f + 8]) b.znackaSkupiny = barvaFialova;
            if ((kod == 6 || kod == 7) && c == 5 && x.kontrola[0]) b.klin = barvaCervena;
        }
        const int pod = b.caraPod;
        CaryPod(*p, r, c, 2, true, b);
        if (b.caraTeckovana) {   // the derived views draw no face lines
            b.caraTeckovana = false;
            b.caraPod = -1;
        }
        if (c <= 1 && b.caraPod != barvaModra) b.caraPod = pod;
        return b;
    };
    d.chybny = [z, kod](int r) {
        const Tzaznam& x = z(r);
        if (!x.JePlny()) return false;
        auto k = [&](int f) { return x.kontrola[static_cast<size_t>(f)]; };
        switch (kod) {
        case 1: return k(7) || k(8) || k(9) || k(14);
        case 2: case 3: case 4: return k(3) || k(4) || k(5) || k(11) || k(12) || k(13);
        case 5: return k(3) || k(4) || k(5);
        case 6: case 7: return k(0);
        default: return false;
        }
    };
    d.hledani = {
        PoleCislo([](const Tjazyk& j) { return j.popis.poradi; }, Tjednotka::cele,
                  [z](int r, const Tnastaveni&) { return static_cast<real>(z(r).poradi); }),
        PoleText([](const Tjazyk& j) { return j.popis.stanovisko; }, [z](int r) { return z(r).cislo_stn; }),
        PoleText([](const Tjazyk& j) { return j.popis.cil; }, [z](int r) { return z(r).cislo_cil; }),
    };
    d.nazevPolozek = [](const Tjazyk& j) { return j.popis.mereni; };
    d.prikazy = {"Kopirovat", "HledatChybu", "VybratVse", "ZrusitVyber", "Podobne"};
    d.podobne = [p](Tvyber& v, const std::string& polozka) { return OznacitPodobne(*p, v, polozka); };
    return d;
}

TsloupecTabulky Sloupec(std::function<std::string(const Tjazyk&)> popisek, Tjednotka j, int sirka, std::function<std::string(int, const Tnastaveni&)> text)
{
    TsloupecTabulky s;
    s.popisek = std::move(popisek);
    s.jednotka = j;
    s.sirka = sirka;
    s.text = std::move(text);
    return s;
}

TpoleHledani PoleText(std::function<std::string(const Tjazyk&)> p, std::function<std::string(int)> t)
{
    TpoleHledani f;
    f.popisek = std::move(p);
    f.jednotka = Tjednotka::text;
    f.text = std::move(t);
    return f;
}

TpoleHledani PoleCislo(std::function<std::string(const Tjazyk&)> p, Tjednotka j, std::function<real(int, const Tnastaveni&)> c)
{
    TpoleHledani f;
    f.popisek = std::move(p);
    f.jednotka = j;
    f.cislo = std::move(c);
    return f;
}

TdruhSeznamu SeznamBodu(Tsouradnice& s, int kod, int bodyVstup)
{
    TdruhSeznamu d;
    d.jmeno = "body" + std::to_string(kod);
    Tsouradnice* p = &s;
    auto b = [p](int r) -> const Tbod& { return p->bod[static_cast<size_t>(r)]; };
    d.pocet = [p] { return static_cast<int>(p->bod.size()); };
    d.plny = [b](int r) { return b(r).JePlny; };
    TsloupecTabulky cislo = Sloupec([](const Tjazyk& j) { return j.popis.cisloBod; }, Tjednotka::text,
                             bodyVstup != 0 ? 129 : 99,
                             [b](int r, const Tnastaveni&) { return b(r).JePlny ? b(r).cislo : std::string(); });
    d.sloupce.push_back(cislo);

    // Value columns: the two horizontal quantities in the display order, then Z.
    struct Tosa {
        Tpop popisek;
        real Tbod::*hodnota;
        real Tbod::*sigma;
        bool Tprepinac::*vyloucit;
    };
    const Tosa X{[](const Tjazyk& j) { return j.popis.x; }, &Tbod::X, &Tbod::sig_X, &Tprepinac::vylucovatX};
    const Tosa Y{[](const Tjazyk& j) { return j.popis.y; }, &Tbod::Y, &Tbod::sig_Y, &Tprepinac::vylucovatY};
    const Tosa Z{[](const Tjazyk& j) { return j.popis.z; }, &Tbod::Z, &Tbod::sig_Z, &Tprepinac::vylucovatZ};
    // The display order is read at fill time, so a change of the settings reorders the columns.
    for (int i = 0; i < 3; ++i) {
        TsloupecTabulky sl;
        sl.sirka = 130;
        auto osa = [X, Y, Z, i](const Tnastaveni& n) -> const Tosa& {
            if (i == 2) return Z;
            const bool yx = n.jednotky.poradiSouradnice == 1;
            return (i == 0) != yx ? X : Y;
        };
        Tjednotka j = Tjednotka::souradnice;
        if (kod == 2 || kod == 3 || kod == 6 || kod == 7) j = Tjednotka::sigmaSouradnice;
        if (kod == 12) j = Tjednotka::odchylkaSouradnice;
        if (kod == 10) j = i == 0 ? Tjednotka::odchylkaSouradnice : Tjednotka::uhel;
        sl.jednotka = j;
        sl.popisek = [i, X, Y, Z](const Tjazyk& jz) {
            // The caption follows the order of the settings through the column text itself;
            // the captions of X and Y are simply swapped with the values.
            return (i == 2 ? Z : i == 0 ? X : Y).popisek(jz);
        };
        const bool sigma = j == Tjednotka::sigmaSouradnice || kod == 12;
        sl.text = [b, osa, j, kod, sigma](int r, const Tnastaveni& n) -> std::string {
            const Tbod& x = b(r);
            if (!x.JePlny) return {};
            const Tosa& o = osa(n);
            const real v = sigma ? x.*(o.sigma) : x.*(o.hodnota);
            if (kod == 8 && !(n.prepinac.*(o.vyloucit))) return "- ";
            if (kod == 9 && x.*(o.sigma) == -2) return "- ";   // a rejected coordinate has no residual
            if (kod == 12 && v < 0) return "- ";
            return FormatHodnoty(j, v, n);
        };
        d.sloupce.push_back(sl);
    }
    d.bunka = [b, bodyVstup](int r, int c, const Tnastaveni&) {
        Tbunka t;
        const Tbod& x = b(r);
        if (c == 0) t.tucne = true;
        if (!x.JePlny) return t;
        if (c == 0) {
            if (x.kontrola[0]) t.barvaTextu = barvaCervena;
            if (x.kontrola[1]) t.klin = barvaOranzova;
            if (x.kontrola[2]) t.klin = barvaCervena;
        }
        if (bodyVstup == 1 && c == 1 && x.JeFixni) {
            t.glyf = Tglyf::F;
            t.barvaGlyfu = barvaCervena;
        }
        return t;
    };
    if (kod == 1)
        d.chybny = [b](int r) { return b(r).JePlny && (b(r).sig_X == 0 || b(r).sig_Y == 0 || b(r).sig_Z == 0); };
    else
        d.chybny = [b](int r) {
            return b(r).JePlny && std::any_of(b(r).kontrola.begin(), b(r).kontrola.end(), [](bool f) { return f; });
        };
    d.hledani.push_back(PoleText([](const Tjazyk& j) { return j.popis.cisloBod; }, [b](int r) { return b(r).cislo; }));
    for (int i = 1; i <= 3; ++i) {
        const TsloupecTabulky sl = d.sloupce[static_cast<size_t>(i)];
        d.hledani.push_back(PoleCislo(sl.popisek, sl.jednotka, [sl](int r, const Tnastaveni& n) {
            real v = 0;
            return PrecistCislo(sl.text(r, n), v) ? v : real(0);
        }));
    }
    d.nazevPolozek = [](const Tjazyk& j) { return j.popis.body; };
    d.prikazy = {"Kopirovat", "HledatChybu", "VybratVse", "ZrusitVyber", "Hledat", "HledatDalsi", "HledatPredchozi",
                 "VyberDleAtributu"};
    return d;
}

void OsyPodlePoradi(TdruhSeznamu& d, const Tnastaveni& nastaveni)
{
    const Tnastaveni* n = &nastaveni;
    for (size_t i = 0; i < 2; ++i) {
        auto popisek = [n, i](const Tjazyk& j) { return (i == 0) != (n->jednotky.poradiSouradnice == 1) ? j.popis.x : j.popis.y; };
        if (d.sloupce.size() > i + 1) d.sloupce[i + 1].popisek = popisek;
        if (d.hledani.size() > i + 1) d.hledani[i + 1].popisek = popisek;
    }
}

TdruhSeznamu SeznamMeritek(Tsouradnice& s)
{
    TdruhSeznamu d = SeznamBodu(s, 1, 3);
    d.jmeno = "meritka";
    Tsouradnice* p = &s;
    auto b = [p](int r) -> const Tbod& { return p->bod[static_cast<size_t>(r)]; };
    d.sloupce.resize(1);
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.meritkovyKoeficient; }, Tjednotka::meritko, 160,
                                [b](int r, const Tnastaveni& n) {
                                    return b(r).JePlny ? FormatHodnoty(Tjednotka::meritko, b(r).zkresleni, n) : std::string();
                                }));
    d.chybny = [b](int r) {
        return b(r).JePlny && std::any_of(b(r).kontrola.begin(), b(r).kontrola.end(), [](bool f) { return f; });
    };
    d.hledani.resize(1);
    d.hledani.push_back(PoleCislo([](const Tjazyk& j) { return j.popis.meritkovyKoeficient; }, Tjednotka::meritko,
                                  [b](int r, const Tnastaveni& n) { return ZobrazenaHodnota(Tjednotka::meritko, b(r).zkresleni, n); }));
    return d;
}


// ---------------------------------------------------------------- commands that only read

namespace {

bool PorovnatCisla(real a, int op, real b)
{
    switch (op) {
    case 0: return a == b;
    case 1: return a > b;
    case 2: return a < b;
    case 3: return a >= b;
    case 4: return a <= b;
    case 5: return a != b;
    default: return false;
    }
}

bool PorovnatTexty(const std::string& a, int op, const std::string& b)
{
    switch (op) {
    case 0: return a == b;
    case 1: return MalaPismena(a).find(MalaPismena(b)) != std::string::npos;
    case 2: return CisloBoduVetsi(a, b);
    case 3: return CisloBoduMensi(a, b);
    case 4: return CisloBoduVetsiRovno(a, b);
    case 5: return CisloBoduMensiRovno(a, b);
    case 6: return a != b;
    default: return false;
    }
}

} // namespace

bool SplnujeKriteria(const TdruhSeznamu& d, int r, const Tkriteria& k, const Tnastaveni& n)
{
    const size_t pocet = std::min(k.size(), d.hledani.size());
    for (size_t i = 0; i < pocet; ++i) {
        const Tpodminka& p = k[i];
        if (!p.zapnuto) continue;
        const TpoleHledani& f = d.hledani[i];
        bool ok = false;
        if (f.jednotka == Tjednotka::text) {
            ok = f.text && PorovnatTexty(f.text(r), p.operace, Orezat(p.hodnota));
        } else if (f.jednotka == Tjednotka::poloha) {
            const std::string h = Orezat(p.hodnota);
            ok = f.poloha && (h == "I" || h == "II") && f.poloha(r) == (h == "I");
        } else {
            real v = 0;
            ok = f.cislo && PrecistCislo(p.hodnota, v) && PorovnatCisla(f.cislo(r, n), p.operace, v);
        }
        if (!ok) return false;
    }
    return true;
}

void VyberDleAtributu(const TdruhSeznamu& d, Tvyber& v, const Tkriteria& k, const Tnastaveni& n)
{
    const int pocet = d.pocet();
    v.Velikost(pocet);
    for (int r = 0; r < pocet; ++r)
        if (d.plny(r)) v.hromadny[static_cast<size_t>(r)] = SplnujeKriteria(d, r, k, n);
}

int HledatDalsi(const TdruhSeznamu& d, const Tvyber& v, const Tkriteria& k, const Tnastaveni& n, bool vpred)
{
    if (!JsouKriteria(k)) return -1;
    const int pocet = d.pocet();
    if (vpred) {
        for (int r = v.aktualni + 1; r < pocet; ++r)
            if (d.plny(r) && SplnujeKriteria(d, r, k, n)) return r;
    } else {
        for (int r = std::min(v.aktualni, pocet) - 1; r >= 0; --r)
            if (d.plny(r) && SplnujeKriteria(d, r, k, n)) return r;
    }
    return -1;
}

int HledatSDokolem(const TdruhSeznamu& d, const Tvyber& v, const Tkriteria& k, const Tnastaveni& n)
{
    if (!JsouKriteria(k)) return -1;
    const int pocet = d.pocet();
    for (int i = 1; i <= pocet; ++i) {
        const int r = ((v.aktualni + i) % pocet + pocet) % pocet;
        if (d.plny(r) && SplnujeKriteria(d, r, k, n)) return r;
    }
    return -1;
}

int HledatChybu(const TdruhSeznamu& d, const Tvyber& v)
{
    const int pocet = d.pocet();
    if (!d.chybny || pocet == 0) return -1;
    for (int i = 1; i <= pocet; ++i) {
        const int r = ((v.aktualni + i) % pocet + pocet) % pocet;
        if (d.chybny(r)) return r;
    }
    return -1;
}

void VybratVsePlne(const TdruhSeznamu& d, Tvyber& v)
{
    const int pocet = d.pocet();
    v.Velikost(pocet);
    for (int r = 0; r < pocet; ++r) v.hromadny[static_cast<size_t>(r)] = d.plny(r);
}

std::string TextVybranychRadku(const TdruhSeznamu& d, const Tvyber& v, const Tnastaveni& n, const Tjazyk& j,
                               bool hlavicka)
{
    std::string t;
    if (hlavicka) {
        for (size_t c = 0; c < d.sloupce.size(); ++c) {
            if (c) t += '\t';
            t += PopisekSloupce(d.sloupce[c], j);
        }
        t += "\r\n";
    }
    const int pocet = d.pocet();
    for (int r = 0; r < pocet; ++r) {
        if (!v.Vybrano(r) || !d.plny(r)) continue;
        for (size_t c = 0; c < d.sloupce.size(); ++c) {
            if (c) t += '\t';
            t += Orezat(d.sloupce[c].text(r, n));
        }
        t += "\r\n";
    }
    return t;
}
