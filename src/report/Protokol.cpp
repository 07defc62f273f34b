#include "report/Protokol.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"

namespace {
const std::string crlf = "\r\n";
}

std::function<std::string(const Tjazyk&)> Tprotokol::casVytvoreni = &Tprotokol::AktualniCas;

std::string Tprotokol::AktualniCas(const Tjazyk& jazyk)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    const char oddelovac = jazyk.TypJazyk() == jazykAnglicky ? '/' : '.';
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d %02d:%02d:%02d", tm.tm_mday, oddelovac, tm.tm_mon + 1,
                  oddelovac, tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string Tprotokol::Text() const
{
    std::size_t delka = 0;
    for (const auto& s : text) delka += s.size() + 2;
    std::string t;
    t.reserve(delka);
    for (const auto& s : text) {
        t += s;
        t += crlf;
    }
    return t;
}

int Tprotokol::PocetRadku() const
{
    int n = 0;
    for (const auto& s : text) {
        ++n;
        for (std::size_t i = s.find(crlf); i != std::string::npos; i = s.find(crlf, i + 2)) ++n;
    }
    return n;
}

bool Tprotokol::Ulozit(const std::string& cesta, std::string& chyba) const
{
    return UlozitText(cesta, Text(), chyba);
}

void Tprotokol::Uvod(const Tjazyk& jazyk)
{
    const std::string radek = jazyk.popis.kartavoNazev + " " + jazyk.popis.verzeCislo + " " + jazyk.popis.verzeDatum;
    text.push_back(radek);
    text.push_back(OpakovatZnakDleTextu('*', radek));
}

void Tprotokol::Halvicka(int cast, const Tjazyk& jazyk)
{
    static const char pismena[] = "ABCDE";
    if (cast < 1 || cast > 5) return;
    std::string nazev;
    switch (cast) {
    case 1: nazev = jazyk.nadpis.zpracovaniMereni; break;
    case 2: nazev = jazyk.tlacitko.analyzaMereni; break;
    case 3: nazev = jazyk.tlacitko.vyrovaniSite; break;
    case 4: nazev = jazyk.tlacitko.transformaceSVyrovnanim; break;
    default: nazev = jazyk.tlacitko.bodASmernik; break;
    }
    const std::string radek = jazyk.protokol.protokol1 + " " + pismena[cast - 1] + " - " + nazev;
    text.emplace_back();
    text.emplace_back();
    text.push_back(radek);
    text.push_back(OpakovatZnakDleTextu('*', radek));
    text.push_back(jazyk.protokol.vytvoreno + ": " + (casVytvoreni ? casVytvoreni(jazyk) : AktualniCas(jazyk)));
}

void Tprotokol::ZapsatTabulku(const std::string& nadpis, const TtabulkaProtokolu& tabulka, const Tjazyk& jazyk)
{
    text.push_back(crlf);
    text.push_back(nadpis);
    text.push_back(OpakovatZnakDleTextu('=', nadpis));
    const std::string legenda = jazyk.protokol.legenda + ":";
    text.push_back(crlf + legenda + crlf + OpakovatZnakDleTextu('~', legenda));
    if (!tabulka.poznamka.empty()) text.push_back("--" + crlf + tabulka.poznamka + crlf + "--");
    std::string radkyLegendy;
    for (std::size_t i = 0; i < tabulka.sloupce.size(); ++i) {
        const Tsloupec& s = tabulka.sloupce[i];
        radkyLegendy += PismenoSloupce(static_cast<int>(i)) + ": " + s.nazev;
        if (!s.jednotka.empty()) radkyLegendy += " [" + s.jednotka + "]";
        radkyLegendy += s.doplnek + crlf;
    }
    text.push_back(radkyLegendy);
    const std::string data = jazyk.protokol.data + ":";
    text.push_back(data);
    text.push_back(OpakovatZnakDleTextu('~', data));
    std::vector<std::string> radky = tabulka.Radky();
    text.insert(text.end(), std::make_move_iterator(radky.begin()), std::make_move_iterator(radky.end()));
}

void Tprotokol::ZapsatInfoSeznam(const std::string& nadpis, const TinfoSeznam& seznam)
{
    text.push_back(crlf);
    text.push_back(nadpis);
    text.push_back(OpakovatZnakDleTextu('=', nadpis));
    text.emplace_back();
    std::vector<std::string> radky = seznam.Radky();
    text.insert(text.end(), std::make_move_iterator(radky.begin()), std::make_move_iterator(radky.end()));
}

// ---------------------------------------------------------------- options and suffixes

int TypSouradnicMeritko(int volba) { return volba == 0 ? 2 : 1; }
int TypMereniOdchylky(int volba) { return volba == 1 ? 2 : 4; }
int TypSouradnicOdchylky(int volba) { return volba == 1 ? 1 : 3; }
int TypSouradnicPresnost(int volba) { return volba == 0 ? 4 : volba == 2 ? 6 : 5; }
int PresnostVolby(int volba) { return volba == 0 ? 1 : volba == 2 ? 3 : 2; }

std::string PriponaPresnosti(int presnost, const Tjazyk& jazyk)
{
    const std::string presnostMala = MalaPismena(jazyk.popis.presnost);
    switch (presnost) {
    case presnostApriorni: return " (" + jazyk.popis.apriorni + " " + presnostMala + ")";
    case presnostObe: return " (" + jazyk.popis.apriorni + " / " + jazyk.popis.aposteriorni + " " + presnostMala + ")";
    default: return " (" + jazyk.popis.aposteriorni + " " + presnostMala + ")";
    }
}

// ---------------------------------------------------------------- added-files log

bool Tprotokol::zapsatPridatSoubor(const Tsoubory& soubory, int pocet, const Tjazyk& jazyk)
{
    Clear();
    const TdefiniceTabulky<Tsoubor> definice{
        {{jazyk.popis.poradi, "", ""}, [](const Tsoubor&, int cislo, int) { return std::to_string(cislo); }},
        {{jazyk.protokol.nazevSouboru, "", ""}, [](const Tsoubor& s, int, int) { return s.jmeno; }},
        {{jazyk.protokol.souborPridan, "", ""},
         [](const Tsoubor& s, int, int) { return s.nacteni ? std::string("Ok") : std::string("-"); }},
        {{jazyk.protokol.poradiChybnehoRadku, "", ""},
         [](const Tsoubor& s, int, int) { return s.nacteni ? std::string() : std::to_string(s.hlaseni); }},
    };
    TtabulkaProtokolu tabulka;
    tabulka.sloupce = SloupceDefinice(definice);
    tabulka.bloky.emplace_back();
    const int n = static_cast<int>(soubory.size());
    const int prvni = std::max(0, n - std::max(0, pocet));
    for (int i = prvni; i < n; ++i) PridatRadekTabulky(tabulka.bloky[0], definice, soubory[i], i - prvni + 1, i);

    const std::string legenda = jazyk.protokol.legenda + ":";
    text.push_back(legenda + crlf + OpakovatZnakDleTextu('~', legenda));
    std::string radkyLegendy;
    for (std::size_t i = 0; i < tabulka.sloupce.size(); ++i)
        radkyLegendy += PismenoSloupce(static_cast<int>(i)) + ": " + tabulka.sloupce[i].nazev + crlf;
    text.push_back(radkyLegendy);
    const std::string data = jazyk.protokol.data + ":";
    text.push_back(data);
    text.push_back(OpakovatZnakDleTextu('~', data));
    std::vector<std::string> radky = tabulka.Radky();
    text.insert(text.end(), radky.begin(), radky.end());
    return true;
}
