/*
 * Turns report data into text lines. TtabulkaProtokolu::Radky first measures every column over the
 * header and the rows of all blocks, then writes the header, the rules, the block lines, the
 * padded rows and any trailing lines. TformatProtokolu converts internal values into the display
 * units and decimals of the settings. A non-finite value reaching any of its formats stops the
 * report through the exception in Konecne. TinfoSeznam aligns label and value pairs to widths
 * taken over the whole list.
 */
#include "report/ProtokolTabulka.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"

namespace {
// Two blanks between the columns of a table and between label and value of a list.
const std::string oddelovac = "  ";

// A value that is not a number is an arithmetic fault upstream: the report fails rather
// than printing it.
real Konecne(real x)
{
    if (!std::isfinite(x)) throw std::domain_error("hodnota v protokolu není konečné číslo");
    return x;
}

// Width as DelkaTextu measures it, converted to int so the padding arithmetic can subtract.
int Delka(const std::string& s) { return static_cast<int>(DelkaTextu(s)); }
} // namespace

// ---------------------------------------------------------------- table

bool TtabulkaProtokolu::JePrazdna() const
{
    // A table with no blocks at all also counts as empty.
    for (const auto& b : bloky)
        if (!b.radky.empty()) return false;
    return true;
}

TtextVektor TtabulkaProtokolu::Hlavicka() const
{
    TtextVektor h;
    h.reserve(sloupce.size());
    // Header cells carry the column letter and the unit, not the name, which is left to the
    // legend. Column 0 in "m" gives PismenoSloupce(0) + "[m]".
    for (std::size_t i = 0; i < sloupce.size(); ++i) {
        std::string bunka = PismenoSloupce(static_cast<int>(i));
        if (!sloupce[i].jednotka.empty()) bunka += "[" + sloupce[i].jednotka + "]";
        h.push_back(bunka);
    }
    return h;
}

std::vector<std::string> TtabulkaProtokolu::Radky() const
{
    const TtextVektor hlavicka = Hlavicka();
    // One width per column shared by all blocks, so every block lines up under the same header.
    std::vector<int> sirky(hlavicka.size(), 0);
    AktualizovatSirky(sirky, hlavicka);
    // Only a reserve estimate: the header and its rule, then per block its rows plus rule, block
    // line and rule.
    std::size_t pocet = 2;
    for (const auto& b : bloky) {
        pocet += b.radky.size() + 3;
        for (const auto& r : b.radky) AktualizovatSirky(sirky, r);
    }

    std::vector<std::string> radky;
    radky.reserve(pocet + zaver.size() + 1);
    const std::string zahlavi = RadekNaText(hlavicka, sirky, oddelovac);
    const std::string linka = OpakovatZnak('-', Delka(zahlavi));
    radky.push_back(zahlavi);
    // A flat table gets one rule under the header. A blocked table gets its rule from each block
    // instead, so the header is followed directly by the first block's rule.
    if (!jeBlokova) radky.push_back(linka);
    for (const auto& b : bloky) {
        if (jeBlokova) {
            radky.push_back(linka);
            radky.push_back(b.radek);
            radky.push_back(linka);
        }
        for (const auto& r : b.radky) radky.push_back(RadekNaText(r, sirky, oddelovac));
    }
    if (!zaver.empty()) {
        // The rule takes the length of whatever line was written last, which need not be the
        // header.
        radky.push_back(OpakovatZnak('-', Delka(radky.back())));
        radky.insert(radky.end(), zaver.begin(), zaver.end());
    }
    return radky;
}

// ---------------------------------------------------------------- numbers

TformatProtokolu::TformatProtokolu(const Tnastaveni& n) : nastaveni(n) {}

std::string TformatProtokolu::Uhel(real x) const
{
    return UhelNaText(nastaveni.jednotky.uhel, nastaveni.presnost.uhel.hodnota, Konecne(x));
}

std::string TformatProtokolu::UhelOdchylka(real x) const
{
    // The sign is checked before the unit conversion.
    if (Konecne(x) < 0) return "-";
    return CisloNaTextDesetinna(nastaveni.presnost.uhel.odchylka, RadianyNaOdchylkuUhlu(nastaveni.jednotky.uhel, x));
}

std::string TformatProtokolu::Delka(real x) const
{
    return CisloNaTextDesetinna(nastaveni.presnost.delka.hodnota, MetryNaDelku(nastaveni.jednotky.delka, Konecne(x)));
}

std::string TformatProtokolu::DelkaOdchylka(real x) const
{
    if (Konecne(x) < 0) return "-";
    return CisloNaTextDesetinna(nastaveni.presnost.delka.odchylka,
                                MetryNaOdchylkuDelky(nastaveni.jednotky.delka, x));
}

std::string TformatProtokolu::Souradnice(real x) const
{
    return CisloNaTextDesetinna(nastaveni.presnost.souradnice.hodnota,
                                MetryNaDelku(nastaveni.jednotky.souradnice, Konecne(x)));
}

std::string TformatProtokolu::SouradniceOdchylka(real x) const
{
    if (Konecne(x) < 0) return "-";
    return CisloNaTextDesetinna(nastaveni.presnost.souradnice.odchylka,
                                MetryNaOdchylkuDelky(nastaveni.jednotky.souradnice, x));
}

std::string TformatProtokolu::Meritko(real x) const { return CisloNaTextDesetinna(nastaveni.presnost.meritko, Konecne(x)); }

std::string TformatProtokolu::Tri(real x) { return CisloNaTextDesetinna(3, Konecne(x)); }

// An exact zero skips the decimals and the unit conversion.
std::string TformatProtokolu::DelkaNeboNula(real x) const { return x == 0 ? std::string("0") : Delka(x); }

TjednotkyProtokolu::TjednotkyProtokolu(const Tjazyk& j)
    : uhel(j.popisJednotky.smer_hodnota), uhelOdchylka(j.popisJednotky.smer_odchylka),
      delka(j.popisJednotky.delka_hodnota), delkaOdchylka(j.popisJednotky.delka_odchylka),
      souradnice(j.popisJednotky.x_hodnota), souradniceOdchylka(j.popisJednotky.x_odchylka)
{
}

// ---------------------------------------------------------------- information lists

TinfoSeznam::Tblok& TinfoSeznam::PridatBlok(const std::string& nadpis)
{
    // The reference stays valid only until the next PridatBlok, which may reallocate bloky.
    bloky.push_back({nadpis, {}});
    return bloky.back();
}

std::vector<std::string> TinfoSeznam::Radky() const
{
    // Widths are taken over all blocks, so every block of the list shares the same columns.
    int sirkaPopisu = 0, sirkaHodnoty = 0;
    for (const auto& b : bloky)
        for (const auto& [popis, hodnota] : b.radky) {
            sirkaPopisu = std::max(sirkaPopisu, Delka(popis));
            sirkaHodnoty = std::max(sirkaHodnoty, Delka(hodnota));
        }
    std::vector<std::string> radky;
    for (std::size_t i = 0; i < bloky.size(); ++i) {
        if (i > 0) radky.emplace_back();
        if (!bloky[i].bezNadpisu) {
            radky.push_back(bloky[i].nadpis);
            radky.push_back(OpakovatZnakDleTextu('-', bloky[i].nadpis));
        }
        radky.insert(radky.end(), bloky[i].uvod.begin(), bloky[i].uvod.end());
        for (const auto& [popis, hodnota] : bloky[i].radky)
            radky.push_back(popis + std::string(sirkaPopisu - Delka(popis), ' ') + oddelovac +
                            std::string(sirkaHodnoty - Delka(hodnota), ' ') + hodnota);
    }
    return radky;
}

// ---------------------------------------------------------------- texts

std::string PodilText(int k, int K)
{
    // K <= 0 gives "-", so the ratio never divides by zero; 1 of 4 gives "1/4 [0.250]".
    if (K <= 0) return "-";
    return std::to_string(k) + "/" + std::to_string(K) + " [" +
           TformatProtokolu::Tri(static_cast<real>(k) / static_cast<real>(K)) + "]";
}
