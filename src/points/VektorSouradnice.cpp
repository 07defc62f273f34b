/*
 * Converts a point list into a flat vector of coordinate quantities, one record per axis of each
 * filled point, and gathers such quantities back into points by number. NactiSouradnice fills the
 * vector. PrevedNaSouradnice reads a chosen field of each quantity back into X, Y or Z, with
 * HodnotaVeliciny supplying that field by a code 1..21. The remaining methods keep, empty, filter
 * and count the records, with jePlny marking a live record and jeOdlehly an outlier that
 * SmazOdlehleHodnoty removes.
 */
#include "points/VektorSouradnice.h"

#include <algorithm>

// Empty state: -1 in every numeric result field and in the ellipsoid axis lengths, angles 0, all
// flags false.
void VyprazdnitVelicinu(TsouradnicovaVelicina& v)
{
    v.typ = 0;
    v.poradi = 0;
    v.cislo.clear();
    v.hodnota = v.odchylka = v.vaha = v.oprava = -1;
    v.normOprava = v.mezniOprava = v.odchylkaOprava = -1;
    v.typSoustavy = v.jeOdlehly = v.jePlny = false;
    v.elipsoid = Telipsoid{};
    v.elipsoid.a_delka = v.elipsoid.b_delka = v.elipsoid.c_delka = -1;
}

void KopirovatVelicinu(const TsouradnicovaVelicina& zdroj, TsouradnicovaVelicina& cil) { cil = zdroj; }

// These codes differ from the point keys of HodnotaKliceBodu. The flags give 1 or 0, and an
// unknown code gives 0.
real HodnotaVeliciny(const TsouradnicovaVelicina& v, int kod)
{
    const Telipsoid& e = v.elipsoid;
    switch (kod) {
    case 1: return v.typ;
    case 2: return v.poradi;
    case 3: return v.hodnota;
    case 4: return v.odchylka;
    case 5: return v.vaha;
    case 6: return v.oprava;
    case 7: return v.normOprava;
    case 8: return v.mezniOprava;
    case 9: return v.odchylkaOprava;
    case 10: return v.typSoustavy ? 1 : 0;
    case 11: return v.jeOdlehly ? 1 : 0;
    case 12: return v.jePlny ? 1 : 0;
    case 13: return e.a_delka;
    case 14: return e.a_smernik;
    case 15: return e.a_zenit;
    case 16: return e.b_delka;
    case 17: return e.b_smernik;
    case 18: return e.b_zenit;
    case 19: return e.c_delka;
    case 20: return e.c_smernik;
    case 21: return e.c_zenit;
    default: return 0;
    }
}

TvektorSouradnice::TvektorSouradnice(int pocet) { Velikost(pocet); }

// Negative counts give 0. New records are default-constructed by resize, not emptied by
// VyprazdnitVelicinu.
void TvektorSouradnice::Velikost(int pocet) { zaznam.resize(pocet > 0 ? static_cast<std::size_t>(pocet) : 0); }

void TvektorSouradnice::Clear() { zaznam.clear(); }

void TvektorSouradnice::PridejZaznam(const TsouradnicovaVelicina& zaznam_novy) { zaznam.push_back(zaznam_novy); }

void TvektorSouradnice::PridejPrazdnyZaznam()
{
    TsouradnicovaVelicina v;
    VyprazdnitVelicinu(v);
    zaznam.push_back(v);
}

void TvektorSouradnice::VyprazdniZaznamDlePoradi(int poradi)
{
    if (poradi < 0 || poradi >= static_cast<int>(zaznam.size())) return;
    VyprazdnitVelicinu(zaznam[poradi]);
}

void TvektorSouradnice::SmazPrazdneZaznamy()
{
    std::erase_if(zaznam, [](const TsouradnicovaVelicina& v) { return !v.jePlny; });
}

void TvektorSouradnice::Kopiruj(const TvektorSouradnice& souradnice)
{
    if (&souradnice != this) zaznam = souradnice.zaznam;
}

void TvektorSouradnice::KopirujVelicinu(const TvektorSouradnice& souradnice, int typ)
{
    // Keeps only the quantities of one type, in their order. The result is built apart, so the
    // source may be this vector.
    std::vector<TsouradnicovaVelicina> vysledek;
    for (const auto& v : souradnice.zaznam)
        if (v.typ == typ) vysledek.push_back(v);
    zaznam = std::move(vysledek);
}

void TvektorSouradnice::SmazOdlehleHodnoty()
{
    // Empties the outliers and then drops every unfilled record, including any that were already
    // empty before the call.
    for (auto& v : zaznam)
        if (v.jeOdlehly) VyprazdnitVelicinu(v);
    SmazPrazdneZaznamy();
}

namespace {
template <class Podminka>
int Spocitat(const std::vector<TsouradnicovaVelicina>& z, Podminka p)
{
    return static_cast<int>(std::count_if(z.begin(), z.end(), p));
}
} // namespace

int TvektorSouradnice::PocetPlnychZaznamu() const { return Spocitat(zaznam, [](const auto& v) { return v.jePlny; }); }
int TvektorSouradnice::PocetPraznychZaznamu() const { return Spocitat(zaznam, [](const auto& v) { return !v.jePlny; }); }
int TvektorSouradnice::PocetOdlehlyhHodnot() const { return Spocitat(zaznam, [](const auto& v) { return v.jeOdlehly; }); }
int TvektorSouradnice::PocetOdlehlychX() const { return Spocitat(zaznam, [](const auto& v) { return v.jeOdlehly && v.typ == 1; }); }
int TvektorSouradnice::PocetOdlehlychY() const { return Spocitat(zaznam, [](const auto& v) { return v.jeOdlehly && v.typ == 2; }); }
int TvektorSouradnice::PocetOdlehlychZ() const { return Spocitat(zaznam, [](const auto& v) { return v.jeOdlehly && v.typ == 3; }); }
int TvektorSouradnice::PocetX() const { return Spocitat(zaznam, [](const auto& v) { return v.typ == 1; }); }
int TvektorSouradnice::PocetY() const { return Spocitat(zaznam, [](const auto& v) { return v.typ == 2; }); }
int TvektorSouradnice::PocetZ() const { return Spocitat(zaznam, [](const auto& v) { return v.typ == 3; }); }
bool TvektorSouradnice::ExistujePlnyZaznam() const { return PocetPlnychZaznamu() > 0; }
// Counts only filled outliers, whereas PocetOdlehlyhHodnot counts outliers whether filled or not,
// so the two can disagree.
bool TvektorSouradnice::ExistujeOdlehlyZaznam() const
{
    return Spocitat(zaznam, [](const auto& v) { return v.jePlny && v.jeOdlehly; }) > 0;
}

// Writes all X quantities (typ 1) first, then all Y, then all Z; e.g. points P1, P2 give X1, X2,
// Y1, Y2, Z1, Z2. Unfilled points are skipped. Poradi, number, deviation and ellipsoid come from
// the point.
void TvektorSouradnice::NactiSouradnice(const Tsouradnice& souradnice, bool typSoustavy)
{
    const std::vector<Tbod> body = souradnice.bod;
    zaznam.clear();
    for (int typ = 1; typ <= 3; ++typ) {
        for (const Tbod& b : body) {
            if (!b.JePlny) continue;
            TsouradnicovaVelicina v;
            VyprazdnitVelicinu(v);
            v.typ = typ;
            v.poradi = b.poradi;
            v.cislo = b.cislo;
            v.hodnota = typ == 1 ? b.X : typ == 2 ? b.Y : b.Z;
            v.odchylka = typ == 1 ? b.sig_X : typ == 2 ? b.sig_Y : b.sig_Z;
            v.elipsoid = b.elipsoid;
            v.typSoustavy = typSoustavy;
            v.jePlny = true;
            zaznam.push_back(std::move(v));
        }
    }
}

// For each filled input point, in input order, collects every quantity with its number and puts
// field code typ of it into X, Y or Z by the quantity type; e.g. typ 6 yields the corrections as
// coordinates. Later quantities of one axis overwrite earlier ones, and an axis without a quantity
// keeps 0 from VyprazdnitBod. A point with no quantity is left out, so the output can be shorter
// than the input.
void TvektorSouradnice::PrevedNaSouradnice(Tsouradnice& souradniceVystup, const Tsouradnice& souradniceVstup, int typ) const
{
    // Quantities by point number, in vector order, so each point needs one look-up.
    std::unordered_map<std::string, std::vector<std::size_t>> podleCisla;
    for (std::size_t k = 0; k < zaznam.size(); ++k) podleCisla[zaznam[k].cislo].push_back(k);

    std::vector<Tbod> vysledek;
    for (const Tbod& p : souradniceVstup.bod) {
        Tbod bod;
        VyprazdnitBod(bod);
        if (p.JePlny) {
            auto it = podleCisla.find(p.cislo);
            if (it != podleCisla.end()) {
                for (std::size_t k : it->second) {
                    const TsouradnicovaVelicina& v = zaznam[k];
                    bod.JePlny = true;
                    bod.cislo = p.cislo;
                    const real h = HodnotaVeliciny(v, typ);
                    if (v.typ == 1) bod.X = h;
                    else if (v.typ == 2) bod.Y = h;
                    else if (v.typ == 3) bod.Z = h;
                }
            }
        }
        if (bod.JePlny) vysledek.push_back(std::move(bod));
    }
    // The output is built apart, so souradniceVystup may be the same list as souradniceVstup.
    souradniceVystup.bod = std::move(vysledek);
}
