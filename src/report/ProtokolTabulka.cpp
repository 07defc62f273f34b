#include "report/ProtokolTabulka.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"

namespace {
const std::string oddelovac = "  ";

// A value that is not a number is an arithmetic fault upstream: the report fails rather
// than printing it.
real Konecne(real x)
{
    if (!std::isfinite(x)) throw std::domain_error("hodnota v protokolu není konečné číslo");
    return x;
}

int Delka(const std::string& s) { return static_cast<int>(DelkaTextu(s)); }
} // namespace

// ---------------------------------------------------------------- table

bool TtabulkaProtokolu::JePrazdna() const
{
    for (const auto& b : bloky)
        if (!b.radky.empty()) return false;
    return true;
}

TtextVektor TtabulkaProtokolu::Hlavicka() const
{
    TtextVektor h;
    h.reserve(sloupce.size());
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
    std::vector<int> sirky(hlavicka.size(), 0);
    AktualizovatSirky(sirky, hlavicka);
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
    bloky.push_back({nadpis, {}});
    return bloky.back();
}

std::vector<std::string> TinfoSeznam::Radky() const
{
    int sirkaPopisu = 0, sirkaHodnoty = 0;
    for (const auto& b : bloky)
        for (const auto& [popis, hodnota] : b.radky) {
            sirkaPopisu = std::max(sirkaPopisu, Delka(popis));
            sirkaHodnoty = std::max(sirkaHodnoty, Delka(hodnota));
        }
    std::vector<std::string> radky;
    for (std::size_t i = 0; i < bloky.size(); ++i) {
        if (i > 0) radky.emplace_back();
        radky.push_back(bloky[i].nadpis);
        radky.push_back(OpakovatZnakDleTextu('-', bloky[i].nadpis));
        for (const auto& [popis, hodnota] : bloky[i].radky)
            radky.push_back(popis + std::string(sirkaPopisu - Delka(popis), ' ') + oddelovac +
                            std::string(sirkaHodnoty - Delka(hodnota), ' ') + hodnota);
    }
    return radky;
}

// ---------------------------------------------------------------- texts

namespace {
void PripojitUtf8(std::string& s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t MalePismeno(char32_t c)
{
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 capitals
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A: capital and small letter side by side; in 0x139-0x148 and
        // 0x179-0x17E the capital sits on the odd code point
        const bool licheVelke = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (c == 0x178) return 0xFF;  // Y with diaeresis has its small letter in Latin-1
        if (licheVelke) return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    return c;
}
} // namespace

std::string MalymiPismeny(const std::string& text)
{
    std::string vystup;
    vystup.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > text.size()) {  // not UTF-8: the byte is kept as it is
            vystup += text[i++];
            continue;
        }
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        bool platny = true;
        for (int k = 1; k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) platny = false;
            c = (c << 6) | (d & 0x3F);
        }
        if (!platny) {
            vystup += text[i++];
            continue;
        }
        PripojitUtf8(vystup, MalePismeno(c));
        i += n;
    }
    return vystup;
}

std::string PodilText(int k, int K)
{
    if (K <= 0) return "-";
    return std::to_string(k) + "/" + std::to_string(K) + " [" +
           TformatProtokolu::Tri(static_cast<real>(k) / static_cast<real>(K)) + "]";
}
