/*
 * Holds the table of project settings: each item pairs a field path, used as its name, with its
 * kind and with function pointers that write the field as text and parse text into it. The three
 * KARTAVO_ macros build these pointers from captureless lambdas. TextyNastaveni and
 * NacistTextyNastaveni walk the stored table in line order to write and read a project's settings
 * lines. Nastavit and Text work on copies of the settings so that a rejected value never reaches
 * the caller's object. Lookup by name searches the stored table first and then the separate table
 * of settings that a project file does not keep.
 */
#include "foundation/NastaveniPolozky.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/Funkce.h"

namespace {

// The value goes through int, so every integer field is written in plain decimal digits; a field
// holding 7 gives "7".
template <typename T>
std::string CeleNaText(T x)
{
    return std::to_string(static_cast<int>(x));
}

// A 32-bit integer that must also fit the field: 300 in a byte field is an error,
// never a silently truncated 44.
template <typename T>
bool TextNaCele(const std::string& text, T& pole)
{
    // Both bounds of T are compared as int after JeCeleCislo has parsed the text; for a one-byte
    // field, -1 fails the lower bound and 256 fails the upper bound, and in both cases the field
    // keeps its old value.
    int v = 0;
    if (!JeCeleCislo(text, v))
        return false;
    if (v < static_cast<int>(std::numeric_limits<T>::min()) || v > static_cast<int>(std::numeric_limits<T>::max()))
        return false;
    pole = static_cast<T>(v);
    return true;
}

// True is written as "-1". TextNaLogickou reads any nonzero integer as true, so this form reads
// back unchanged.
std::string LogickaNaText(bool x) { return x ? "-1" : "0"; }

// "0" is false, any other integer true; the words "True" and "False" in any letter case.
bool TextNaLogickou(const std::string& text, bool& pole)
{
    int v = 0;
    // Integers are tried first, so "-1", "1" and "5" all give true and "0" gives false. Only text
    // that is no integer goes on to the word check.
    if (JeCeleCislo(text, v)) {
        pole = v != 0;
        return true;
    }
    std::string s = Orezat(text);
    // Only ASCII A–Z are lowered, so "TRUE" and "False" match while other bytes stay as they are;
    // "yes" is refused.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (s == "true" || s == "false") {
        pole = s == "true";
        return true;
    }
    return false;
}

// This is the short form, which the header gives as 15 significant digits; Text checks whether it
// reads back within range.
std::string RealneNaText(real x) { return CisloNaText(x); }

// A finite number, "," taken as ".". Unlike the general reader there is no magnitude window:
// every value the writer can produce for a valid setting must read back, tiny positive
// convergence limits included; the range check decides what is acceptable.
bool TextNaRealne(const std::string& text, real& pole)
{
    // A decimal comma is accepted, so "0,5" reads as 0.5.
    std::string s = Orezat(text);
    for (char& c : s)
        if (c == ',')
            c = '.';
    const char* zacatek = s.data();
    const char* konec = s.data() + s.size();
    // std::from_chars does not accept a leading '+', so one is skipped here. A second sign right
    // after it is refused, because otherwise "+-1" would be read as -1.
    if (zacatek != konec && *zacatek == '+') {
        ++zacatek;
        if (zacatek != konec && (*zacatek == '+' || *zacatek == '-'))
            return false;
    }
    // Text that is empty or only "+" is refused before parsing.
    if (zacatek == konec)
        return false;
    real v = 0;
    // The whole text must be consumed, so "1.5x" fails. from_chars also parses "inf" and "nan",
    // and isfinite refuses these; a magnitude beyond the type reports an error code and fails as
    // well.
    const auto [ptr, ec] = std::from_chars(zacatek, konec, v);
    if (ec != std::errc() || ptr != konec || !std::isfinite(v))
        return false;
    pole = v;
    return true;
}

} // namespace

// #p turns the field path into the item's name, so KARTAVO_CELE(typJazyk) gives the name
// "typJazyk", the same text that lookups and range errors compare against.
#define KARTAVO_CELE(p)                                                                                      \
    TpolozkaNastaveni                                                                                        \
    {                                                                                                        \
        #p, TdruhPolozky::celeCislo, [](const Tnastaveni& n) { return CeleNaText(n.p); },                    \
            [](Tnastaveni& n, const std::string& t) { return TextNaCele(t, n.p); }                           \
    }
#define KARTAVO_LOGICKA(p)                                                                                   \
    TpolozkaNastaveni                                                                                        \
    {                                                                                                        \
        #p, TdruhPolozky::logicka, [](const Tnastaveni& n) { return LogickaNaText(n.p); },                   \
            [](Tnastaveni& n, const std::string& t) { return TextNaLogickou(t, n.p); }                       \
    }
// Only real items get a textPresne pointer. For integer and Boolean items Text returns the short
// form without any read-back check.
#define KARTAVO_REALNE(p)                                                                                    \
    TpolozkaNastaveni                                                                                        \
    {                                                                                                        \
        #p, TdruhPolozky::realne, [](const Tnastaveni& n) { return RealneNaText(n.p); },                     \
            [](Tnastaveni& n, const std::string& t) { return TextNaRealne(t, n.p); },                        \
            [](const Tnastaveni& n) { return CisloNaTextPresne(n.p); }                                       \
    }

// The table order is the line order of the project file: the range comments number the lines, and
// the entries add up to 146, equal to pocetPolozekNastaveni. Moving an entry changes which line
// feeds which field, so existing files would be read into the wrong fields.
const std::vector<TpolozkaNastaveni>& PolozkyNastaveni()
{
    // The function-local static is built once on first use. Pointers that the lookups return into
    // it stay valid for the rest of the program.
    static const std::vector<TpolozkaNastaveni> polozky = {
        // 1-5
        KARTAVO_CELE(jednotky.uhel),
        KARTAVO_CELE(jednotky.delka),
        KARTAVO_CELE(jednotky.souradnice),
        KARTAVO_LOGICKA(jednotky.souradnicovySystem),
        KARTAVO_CELE(jednotky.poradiSouradnice),
        // 6-12
        KARTAVO_CELE(presnost.uhel.hodnota),
        KARTAVO_CELE(presnost.delka.hodnota),
        KARTAVO_CELE(presnost.uhel.odchylka),
        KARTAVO_CELE(presnost.delka.odchylka),
        KARTAVO_CELE(presnost.souradnice.hodnota),
        KARTAVO_CELE(presnost.souradnice.odchylka),
        KARTAVO_CELE(presnost.meritko),
        // 13-20
        KARTAVO_CELE(souborVstup.typSuroveMereni),
        KARTAVO_CELE(souborVystup.typSuroveMereni),
        KARTAVO_CELE(souborVstup.typSouradnice),
        KARTAVO_CELE(souborVystup.typSouradnice),
        KARTAVO_CELE(souborVstup.typProjekt),
        KARTAVO_CELE(souborVystup.typProjekt),
        KARTAVO_CELE(souborVystup.typGrafika),
        KARTAVO_CELE(typJazyk),
        // 21-38
        KARTAVO_LOGICKA(prepinac.zobrazPolohu),
        KARTAVO_LOGICKA(prepinac.zobrazSkupinu),
        KARTAVO_LOGICKA(prepinac.kontrolaHodnot),
        KARTAVO_LOGICKA(prepinac.kontrolaRozdilPoloh),
        KARTAVO_LOGICKA(prepinac.kontrolaRozdilSkupin),
        KARTAVO_LOGICKA(prepinac.kontrolaVSE),
        KARTAVO_LOGICKA(prepinac.prehledChyb),
        KARTAVO_LOGICKA(prepinac.zachovatSouradnice),
        KARTAVO_LOGICKA(prepinac.vylucovatSmer),
        KARTAVO_LOGICKA(prepinac.vylucovatZenit),
        KARTAVO_LOGICKA(prepinac.vylucovatDelka),
        KARTAVO_LOGICKA(prepinac.vylucovatDoplnekDelka),
        KARTAVO_LOGICKA(prepinac.vylucovatDoplnekSmernik),
        KARTAVO_LOGICKA(prepinac.vylucovatDoplnekPrevyseni),
        KARTAVO_LOGICKA(prepinac.vylucovatDoplnekProvazeni),
        KARTAVO_LOGICKA(prepinac.vylucovatX),
        KARTAVO_LOGICKA(prepinac.vylucovatY),
        KARTAVO_LOGICKA(prepinac.vylucovatZ),
        // 39-58
        KARTAVO_REALNE(mezPoloha.rozdil_delka),
        KARTAVO_REALNE(mezPoloha.rozdil_smer),
        KARTAVO_REALNE(mezPoloha.rozdil_zenit),
        KARTAVO_REALNE(mezSkupina.rozdil_delka),
        KARTAVO_REALNE(mezSkupina.rozdil_smer),
        KARTAVO_REALNE(mezSkupina.rozdil_zenit),
        KARTAVO_REALNE(mezProtismer.rozdil_delka),
        KARTAVO_REALNE(mezProtismer.rozdil_smer),
        KARTAVO_REALNE(mezProtismer.rozdil_zenit),
        KARTAVO_REALNE(mezZeSouradnic.rozdil_delka),
        KARTAVO_REALNE(mezZeSouradnic.rozdil_smer),
        KARTAVO_REALNE(mezZeSouradnic.rozdil_prevyseni),
        KARTAVO_REALNE(mezZeSouradnic.rozdil_provazeni),
        KARTAVO_REALNE(mezHodnota.hodnota_delka),
        KARTAVO_REALNE(mezHodnota.hodnota_vyskaSTN),
        KARTAVO_REALNE(mezHodnota.hodnota_vyskaCIL),
        KARTAVO_REALNE(mezHodnota.hodnota_prevyseni),
        KARTAVO_REALNE(zrcadleni.rozdil_delka),
        KARTAVO_REALNE(zrcadleni.rozdil_smer),
        KARTAVO_REALNE(zrcadleni.rozdil_zenit),
        // 59-72
        KARTAVO_REALNE(vyrovnani.odchylkaJednotkovaApriorni),
        KARTAVO_CELE(vyrovnani.typVah),
        KARTAVO_REALNE(vyrovnani.odchylka_zadanaSmer),
        KARTAVO_REALNE(vyrovnani.odchylka_zadanaZenit),
        KARTAVO_REALNE(vyrovnani.odchylka_zadanaDelka),
        KARTAVO_REALNE(doplnek.odchylka_delka),
        KARTAVO_REALNE(doplnek.odchylka_smernik),
        KARTAVO_REALNE(doplnek.odchylka_prevyseni),
        KARTAVO_REALNE(doplnek.odchylka_provazeni),
        KARTAVO_REALNE(vyrovnani.rozikoOdlehlost),
        KARTAVO_CELE(vyrovnani.typOdhadu),
        KARTAVO_CELE(vyrovnani.maxPocetIteraci),
        KARTAVO_REALNE(vyrovnani.maxZmenaVahy),
        KARTAVO_REALNE(vyrovnani.maxPrirustek),
        // 73-81
        KARTAVO_REALNE(transformace.odchylka_zadanaSmer),
        KARTAVO_REALNE(transformace.odchylka_zadanaZenit),
        KARTAVO_REALNE(transformace.odchylka_zadanaDelka),
        KARTAVO_REALNE(transformace.odchylkaJednotkovaApriorni),
        KARTAVO_REALNE(transformace.rozikoOdlehlost),
        KARTAVO_CELE(transformace.typOdhadu),
        KARTAVO_CELE(transformace.maxPocetIteraci),
        KARTAVO_REALNE(transformace.maxZmenaVahy),
        KARTAVO_REALNE(transformace.maxPrirustek),
        // 82-85
        KARTAVO_REALNE(redukceMereni.polomerRefPlochy),
        KARTAVO_REALNE(redukceMereni.zakladniZkresleni),
        KARTAVO_CELE(redukceMereni.typHladiny),
        KARTAVO_REALNE(redukceMereni.vyskaHladiny),
        // 86-108
        KARTAVO_CELE(grafika.barvaFixBod),
        KARTAVO_CELE(grafika.barvaVyrBod),
        KARTAVO_CELE(grafika.barvaMereni),
        KARTAVO_CELE(grafika.barvaElipsa),
        KARTAVO_CELE(grafika.barvaPozadi),
        KARTAVO_LOGICKA(grafika.kreslitBod),
        KARTAVO_LOGICKA(grafika.kreslitMereniLinie),
        KARTAVO_LOGICKA(grafika.kreslitMereniPopis),
        KARTAVO_LOGICKA(grafika.kreslitElipsa),
        KARTAVO_LOGICKA(grafika.kreslitOsa),
        KARTAVO_LOGICKA(grafika.kreslitMeritko),
        KARTAVO_CELE(grafika.tloustkaBod),
        KARTAVO_CELE(grafika.tloustkaMereni),
        KARTAVO_CELE(grafika.tloustkaElipsa),
        KARTAVO_CELE(grafika.tloustkaOsa),
        KARTAVO_CELE(grafika.tloustkaMeritko),
        KARTAVO_CELE(grafika.textFont),
        KARTAVO_CELE(grafika.textVelikost),
        KARTAVO_CELE(grafika.textRez),
        KARTAVO_CELE(grafika.krizek),
        KARTAVO_CELE(grafika.krouzek),
        KARTAVO_CELE(grafika.zvetseniElipsa),
        KARTAVO_LOGICKA(grafika.presnost),
        // 109-146
        KARTAVO_LOGICKA(protokol.suroveMereni),
        KARTAVO_LOGICKA(protokol.rozdilPoloh),
        KARTAVO_LOGICKA(protokol.prumerPoloh),
        KARTAVO_LOGICKA(protokol.prumerSkupin),
        KARTAVO_LOGICKA(protokol.mereniKamen),
        KARTAVO_LOGICKA(protokol.bodyFix),
        KARTAVO_CELE(protokol.bodyFixMeritko),
        KARTAVO_LOGICKA(protokol.sourPredVyr),
        KARTAVO_CELE(protokol.sourPredVyrMeritko),
        KARTAVO_LOGICKA(protokol.merPredVyr),
        KARTAVO_CELE(protokol.merPredVyrOdchyl),
        KARTAVO_LOGICKA(protokol.vnitrniPresnost),
        KARTAVO_LOGICKA(protokol.vnejsiPresnost),
        KARTAVO_LOGICKA(protokol.infoVyr),
        KARTAVO_LOGICKA(protokol.sourVyr),
        KARTAVO_CELE(protokol.sourVyrPresnost),
        KARTAVO_LOGICKA(protokol.elipsVyr),
        KARTAVO_CELE(protokol.elipsVyrPresnost),
        KARTAVO_LOGICKA(protokol.odlehleVyr),
        KARTAVO_LOGICKA(protokol.merVyr),
        KARTAVO_CELE(protokol.merVyrPresnost),
        KARTAVO_LOGICKA(protokol.bodyIdentTrans1),
        KARTAVO_CELE(protokol.bodyIdentTrans1Odchyl),
        KARTAVO_LOGICKA(protokol.infoBodyIdent),
        KARTAVO_LOGICKA(protokol.infoTransKlic1),
        KARTAVO_LOGICKA(protokol.sourVyrTrans),
        KARTAVO_CELE(protokol.sourVyrTransPresnost),
        KARTAVO_LOGICKA(protokol.odlehleTrans),
        KARTAVO_LOGICKA(protokol.sourTrans1),
        KARTAVO_CELE(protokol.sourTrans1Presnost),
        KARTAVO_LOGICKA(protokol.elipTrans1),
        KARTAVO_CELE(protokol.elipTrans1Presnost),
        KARTAVO_LOGICKA(protokol.bodyIdentTrans2),
        KARTAVO_LOGICKA(protokol.infoTransKlic2),
        KARTAVO_LOGICKA(protokol.sourTrans2),
        KARTAVO_CELE(protokol.sourTrans2Presnost),
        KARTAVO_LOGICKA(protokol.elipTrans2),
        KARTAVO_CELE(protokol.elipTrans2Presnost),
    };
    return polozky;
}

// These items are outside the line table, so adding one here changes neither the number of
// settings lines nor the lines that are written.
const std::vector<TpolozkaNastaveni>& PolozkyNastaveniMimoProjekt()
{
    static const std::vector<TpolozkaNastaveni> polozky = {
        KARTAVO_REALNE(spolehlivost.alfa0),
        KARTAVO_REALNE(spolehlivost.beta0),
        KARTAVO_REALNE(spolehlivost.mezSlaba),
        KARTAVO_CELE(spolehlivost.vnejsi),
        KARTAVO_CELE(spolehlivost.vnejsiMaxNeznamych),
        KARTAVO_LOGICKA(protokol.spolehlivostVyr),
    };
    return polozky;
}

const TpolozkaNastaveni* NajitLibovolnouPolozkuNastaveni(const std::string& nazev)
{
    // The stored table is searched first, so a name found there is never looked up in the second
    // table.
    if (const TpolozkaNastaveni* p = NajitPolozkuNastaveni(nazev)) return p;
    for (const TpolozkaNastaveni& p : PolozkyNastaveniMimoProjekt())
        if (nazev == p.nazev) return &p;
    return nullptr;
}

#undef KARTAVO_CELE
#undef KARTAVO_LOGICKA
#undef KARTAVO_REALNE

// The short form is tried first. If the field is already out of range, or the kind has no exact
// writer, that form is returned as it is. Otherwise it is parsed into a copy and range-checked,
// and only a form that reads back as a valid value is kept; a failure switches to every digit.
std::string TpolozkaNastaveni::Text(const Tnastaveni& n) const
{
    std::string t = text(n);
    // When the field itself is out of range, more digits cannot make it valid, so the short form
    // is kept.
    if (!textPresne || !JePlatna(n)) return t;
    Tnastaveni zpet = n;
    if (Zapsat(zpet, t) && JePlatna(zpet)) return t;
    return textPresne(n);
}

// Both the conversion and the range check run on a copy. The caller's settings change only when
// both pass, so an out-of-range value leaves the field as it was, unlike Zapsat.
bool TpolozkaNastaveni::Nastavit(Tnastaveni& n, const std::string& hodnota) const
{
    Tnastaveni kopie = n;
    if (!Zapsat(kopie, hodnota) || !JePlatna(kopie))
        return false;
    n = kopie;
    return true;
}

// A linear search by exact, case-sensitive name; the pointer points into the static table.
const TpolozkaNastaveni* NajitPolozkuNastaveni(const std::string& nazev)
{
    for (const TpolozkaNastaveni& p : PolozkyNastaveni())
        if (nazev == p.nazev)
            return &p;
    return nullptr;
}

// One line per stored item, in table order; the result always has as many lines as the table.
std::vector<std::string> TextyNastaveni(const Tnastaveni& n)
{
    std::vector<std::string> radky;
    radky.reserve(pocetPolozekNastaveni);
    for (const TpolozkaNastaveni& p : PolozkyNastaveni())
        radky.push_back(p.Text(n));
    return radky;
}

// The error is cleared first so that a line number from an earlier call cannot remain. A wrong
// number of lines returns false with radek still 0, before any field is touched.
bool NacistTextyNastaveni(Tnastaveni& n, const std::vector<std::string>& radky, TchybaNastaveni& chyba)
{
    chyba = TchybaNastaveni{};
    const std::vector<TpolozkaNastaveni>& polozky = PolozkyNastaveni();
    if (radky.size() != polozky.size())
        return false;
    // The loop stops at the first line that does not convert. The fields of earlier lines have
    // already been stored into n.
    for (std::size_t i = 0; i < polozky.size(); ++i) {
        if (!polozky[i].Zapsat(n, radky[i])) {
            chyba.radek = i + 1;
            chyba.polozka = polozky[i].nazev;
            return false;
        }
    }
    std::string chybna;
    // Ranges are checked only after every line is stored, and for the whole object at once. radek
    // is then found by name; if the reported name matches no stored item, radek stays 0.
    if (!n.JePlatne(chybna)) {
        chyba.polozka = chybna;
        chyba.jeMimoRozsah = true;
        for (std::size_t i = 0; i < polozky.size(); ++i)
            if (chybna == polozky[i].nazev)
                chyba.radek = i + 1;
        return false;
    }
    return true;
}
