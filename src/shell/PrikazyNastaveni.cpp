/*
 * Builds one description per settings dialog and drives each window's round trip through it. The
 * eight dialogs are units, network adjustment, checks, transformation, weights, protocol,
 * reduction and mirroring. Each field carries a caption, a kind, a unit, bounds and a pair of
 * functions that read and write one setting of the core. TextyDialogu turns the current settings
 * into one text per field, captions and separators included, so text i always belongs to field i
 * of PopisDialogu(druh).pole. UlozitDialog validates every changed text, writes it, checks it
 * again in internal units, and then either restores everything or lets PoUlozeni invalidate what
 * depends on the change.
 */
#include "shell/PrikazyNastaveni.h"

#include <cmath>
#include <map>

#include "checks/DoplnkoveMereni.h"
#include "engine/Vahy.h"
#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "shell/Jadro.h"

namespace {

using Tpopis1 = std::function<std::string(const Tjazyk&)>;

// Captions the language tables do not hold as one text, composed from their words.
std::string Zavorka(const std::string& a, const std::string& b) { return a + " (" + MalaPismena(b) + ")"; }
// Joins two captions with one space, the second passed through MalaPismena; it works like Zavorka
// but without the parentheses.
std::string Spojit(const std::string& a, const std::string& b) { return a + " " + MalaPismena(b); }
// Every language type other than jazykAnglicky gets the Czech texts written out in this file.
bool Cesky(const Tjazyk& j) { return j.TypJazyk() != jazykAnglicky; }

// A fixed bound: MezVJednotce returns its value as it stands, with no unit conversion, because
// `pole` is null.
TmezPole L(real x) { return TmezPole{x, nullptr, 1}; }
// A bound read at validation time from the member `pole` of the settings' mezMaxVstup, multiplied
// by `znamenko` and converted to the field's display unit; M(&Tmez::rozdil_smer, -1) gives minus
// that limit.
TmezPole M(real Tmez::*pole, real znamenko = 1) { return TmezPole{0, pole, znamenko}; }

// The caption is read from the language tables each time it is drawn, so the cached descriptions
// follow a change of language without being rebuilt.
#define P(cesta) [](const Tjazyk& j) { return j.cesta; }
// Reading and writing a setting by its path; codes and switches go through the same real.
#define NAST(cesta)                                                                                  \
    [](const Tjadro& j) -> real { return static_cast<real>(j.nastaveni->cesta); },                  \
        [](Tjadro& j, real x) { j.nastaveni->cesta = static_cast<decltype(j.nastaveni->cesta)>(x); }

// A caption line: it has no reader or writer, so UlozitDialog never stores it and TextyDialogu
// gives it an empty text.
TpoleDialogu Nadpis(Tpopis1 popis)
{
    TpoleDialogu p;
    p.druh = TdruhPole::nadpis;
    p.popis = std::move(popis);
    return p;
}

// A separator field with neither caption nor value: TextyDialogu gives it an empty text and
// TextDialoguDoSchranky writes nothing for it.
TpoleDialogu Sloupec()
{
    TpoleDialogu p;
    p.druh = TdruhPole::sloupec;
    return p;
}

// An editable number. `cist` and `zapsat` work in internal units, while the window's text is in
// the unit `jednotka`. PlatnyText accepts the text only strictly between `dolni` and `horni`.
TpoleDialogu Cislo(const char* nazev, Tpopis1 popis, TjednotkaPole jednotka, TmezPole dolni, TmezPole horni,
                   std::function<real(const Tjadro&)> cist, std::function<void(Tjadro&, real)> zapsat)
{
    TpoleDialogu p;
    p.druh = TdruhPole::cislo;
    p.nazev = nazev;
    p.popis = std::move(popis);
    p.jednotka = jednotka;
    p.dolni = dolni;
    p.horni = horni;
    p.cist = std::move(cist);
    p.zapsat = std::move(zapsat);
    return p;
}

// A read-only number: without a writer, UlozitDialog skips it even when its text differs, and
// TextyDialogu shows a negative reading as "-".
TpoleDialogu Cteni(const char* nazev, Tpopis1 popis, TjednotkaPole jednotka, std::function<real(const Tjadro&)> cist)
{
    TpoleDialogu p;
    p.druh = TdruhPole::cteni;
    p.nazev = nazev;
    p.popis = std::move(popis);
    p.jednotka = jednotka;
    p.cist = std::move(cist);
    return p;
}

// A check box whose state passes as 0 or 1 through the same real as the numbers; `skupina` tells
// PoUlozeni which protocol flag a change clears.
TpoleDialogu Zaskrtnuti(const char* nazev, Tpopis1 popis, std::function<real(const Tjadro&)> cist,
                        std::function<void(Tjadro&, real)> zapsat, int skupina = 0)
{
    TpoleDialogu p;
    p.druh = TdruhPole::zaskrtnuti;
    p.nazev = nazev;
    p.popis = std::move(popis);
    p.cist = std::move(cist);
    p.zapsat = std::move(zapsat);
    p.skupina = skupina;
    return p;
}

// A drop-down list (kind seznam) or a group of options (kind volba). The setting holds the
// zero-based index of the chosen item. UlozitDialog checks that index against the count of
// `polozky` in the current language.
TpoleDialogu Seznam(TdruhPole druh, const char* nazev, Tpopis1 popis,
                    std::function<std::vector<std::string>(const Tjazyk&)> polozky,
                    std::function<real(const Tjadro&)> cist, std::function<void(Tjadro&, real)> zapsat)
{
    TpoleDialogu p;
    p.druh = druh;
    p.nazev = nazev;
    p.popis = std::move(popis);
    p.polozky = std::move(polozky);
    p.cist = std::move(cist);
    p.zapsat = std::move(zapsat);
    return p;
}

// Texts of the integers from `od` up to and including `po` in steps of `krok`: Cisla(10, 100, 10)
// gives the ten texts 10 to 100, and Cisla(0, 10) gives eleven texts.
std::vector<std::string> Cisla(int od, int po, int krok = 1)
{
    std::vector<std::string> v;
    for (int i = od; i <= po; i += krok) v.push_back(std::to_string(i));
    return v;
}

// ---------------------------------------------------------------- the eight descriptions

// Lists of the robust method and of the iteration limit, shared by both adjustments.
void MetodaAIterace(std::vector<TpoleDialogu>& v, bool sit)
{
    // The settings keep the estimator code counted from 1 and the iteration limit in tens from 10,
    // while list indexes start at 0, so each reader shifts down and each writer shifts back. For
    // example, typOdhadu 1 reads as index 0, and maxPocetIteraci 40 reads as (40 - 10) / 10 = 3
    // and is written back as 10 * 3 + 10 = 40.
    auto metody = [](const Tjazyk& j) { return j.typOdhadu; };
    auto iterace = [](const Tjazyk&) { return Cisla(10, 100, 10); };
    // The branches differ only in the settings block, vyrovnani or transformace; each field's name
    // spells the same path as its reader and writer, because the name is what JePolozkaPlatna
    // checks after the write.
    if (sit) {
        v.push_back(Seznam(TdruhPole::seznam, "vyrovnani.typOdhadu", P(popis.metodaRobustOdhadu), metody,
                           [](const Tjadro& j) -> real { return j.nastaveni->vyrovnani.typOdhadu - 1; },
                           [](Tjadro& j, real x) { j.nastaveni->vyrovnani.typOdhadu = static_cast<std::uint8_t>(x + 1); }));
        // The division is an integer one, so a limit of 45 reads as index 3; it becomes 40 only if
        // the user changes this list, because unchanged texts are not written.
        v.push_back(Seznam(TdruhPole::seznam, "vyrovnani.maxPocetIteraci", P(popis.maxPocetIteraci), iterace,
                           [](const Tjadro& j) -> real { return (j.nastaveni->vyrovnani.maxPocetIteraci - 10) / 10; },
                           [](Tjadro& j, real x) {
                               j.nastaveni->vyrovnani.maxPocetIteraci = static_cast<std::uint8_t>(10 * x + 10);
                           }));
    } else {
        v.push_back(Seznam(TdruhPole::seznam, "transformace.typOdhadu", P(popis.metodaRobustOdhadu), metody,
                           [](const Tjadro& j) -> real { return j.nastaveni->transformace.typOdhadu - 1; },
                           [](Tjadro& j, real x) {
                               j.nastaveni->transformace.typOdhadu = static_cast<std::uint8_t>(x + 1);
                           }));
        v.push_back(Seznam(TdruhPole::seznam, "transformace.maxPocetIteraci", P(popis.maxPocetIteraci), iterace,
                           [](const Tjadro& j) -> real { return (j.nastaveni->transformace.maxPocetIteraci - 10) / 10; },
                           [](Tjadro& j, real x) {
                               j.nastaveni->transformace.maxPocetIteraci = static_cast<std::uint8_t>(10 * x + 10);
                           }));
    }
}

// Every list here stores its index straight into the setting through NAST, so each item list must
// follow the order of its setting's codes. There are no number fields in this dialog.
TpopisDialogu Jednotky()
{
    using D = TdruhPole;
    // One item list serves both lengths and coordinates: index 0 is m/mm and index 1 is ft/pt.
    auto delky = [](const Tjazyk&) { return std::vector<std::string>{"m/mm", "ft/pt"}; };
    auto desetinna = [](const Tjazyk&) { return Cisla(0, 10); };
    TpopisDialogu d{TdruhDialogu::jednotky, {}};
    auto& v = d.pole;
    v.push_back(Nadpis(P(tlacitko.jednotky)));
    // Index 3, the fourth item, is the one PlatnyText compares with to require a valid D.MMSS text
    // for angle values.
    v.push_back(Seznam(D::seznam, "jednotky.uhel", P(popis.uhloveVeliciny),
                       [](const Tjazyk&) { return std::vector<std::string>{"rad/mrad", "gon/mgon", "deg/mdeg", "dms/sec"}; },
                       NAST(jednotky.uhel)));
    v.push_back(Seznam(D::seznam, "jednotky.delka", P(popis.delkoveVeliciny), delky, NAST(jednotky.delka)));
    v.push_back(Seznam(D::seznam, "jednotky.souradnice", P(popis.souradnice), delky, NAST(jednotky.souradnice)));
    v.push_back(Nadpis(P(popis.souradSystem)));
    // A volba field gets no colon from PopisekPole, unlike the drop-down lists.
    v.push_back(Seznam(D::volba, "jednotky.souradnicovySystem", P(popis.souradSystem),
                       [](const Tjazyk& j) { return std::vector<std::string>{j.popis.geodeticky, j.popis.matematicky}; },
                       // the first item is the geodetic system (true)
                       [](const Tjadro& j) -> real { return j.nastaveni->jednotky.souradnicovySystem ? 0 : 1; },
                       [](Tjadro& j, real x) { j.nastaveni->jednotky.souradnicovySystem = x == 0; }));
    // The caption is written out per language through Cesky rather than taken from the tables.
    v.push_back(Seznam(D::seznam, "jednotky.poradiSouradnice",
                       [](const Tjazyk& j) { return Cesky(j) ? std::string("Pořadí souřadnic") : std::string("Coordinate order"); },
                       [](const Tjazyk&) { return std::vector<std::string>{"XYZ", "YXZ"}; },
                       NAST(jednotky.poradiSouradnice)));
    v.push_back(Sloupec());
    v.push_back(Nadpis(P(popis.zaokrouhlovani)));
    // hodnota and odchylka each return a new caption lambda that captures the Tpopis member
    // pointer by value, so it stays usable inside the cached description; the result has the form
    // "quantity (value)" built by Zavorka.
    auto hodnota = [](std::string Tpopis::*a) {
        return [a](const Tjazyk& j) { return Zavorka(j.popis.*a, j.popis.hodnota); };
    };
    auto odchylka = [](std::string Tpopis::*a) {
        return [a](const Tjazyk& j) { return Zavorka(j.popis.*a, j.popis.smerOdchylka); };
    };
    // Decimal counts run from 0 to 10 and the list starts at 0, so the stored index is the count
    // itself: index 3 means three decimals.
    v.push_back(Seznam(D::seznam, "presnost.uhel.hodnota", hodnota(&Tpopis::uhloveVeliciny), desetinna,
                       NAST(presnost.uhel.hodnota)));
    v.push_back(Seznam(D::seznam, "presnost.uhel.odchylka", odchylka(&Tpopis::uhloveVeliciny), desetinna,
                       NAST(presnost.uhel.odchylka)));
    v.push_back(Seznam(D::seznam, "presnost.delka.hodnota", hodnota(&Tpopis::delkoveVeliciny), desetinna,
                       NAST(presnost.delka.hodnota)));
    v.push_back(Seznam(D::seznam, "presnost.delka.odchylka", odchylka(&Tpopis::delkoveVeliciny), desetinna,
                       NAST(presnost.delka.odchylka)));
    v.push_back(Seznam(D::seznam, "presnost.souradnice.hodnota", hodnota(&Tpopis::souradnice), desetinna,
                       NAST(presnost.souradnice.hodnota)));
    v.push_back(Seznam(D::seznam, "presnost.souradnice.odchylka", odchylka(&Tpopis::souradnice), desetinna,
                       NAST(presnost.souradnice.odchylka)));
    // Scale factors allow 0 to 14 decimals, again with the index equal to the count.
    v.push_back(Seznam(D::seznam, "presnost.meritko", P(popis.meritkoveKoeficienty),
                       [](const Tjazyk&) { return Cisla(0, 14); }, NAST(presnost.meritko)));
    return d;
}

// Covers outlier rejection with its significance level, the iterative robust adjustment and the a
// priori sigmas of measured and supplementary observations. After a store, PoUlozeni clears
// jeVyrovnanaSit and may drop the raw analysis.
TpopisDialogu Sit()
{
    using J = TjednotkaPole;
    TpopisDialogu d{TdruhDialogu::sit, {}};
    auto& v = d.pole;
    // Captions of supplementary observations: the quantity's caption followed by the supplement
    // caption in parentheses.
    const auto doplnek = [](std::string Tpopis::*a) {
        return [a](const Tjazyk& j) { return Zavorka(j.popis.*a, j.popis.doplnek); };
    };
    v.push_back(Nadpis(P(popis.vylouceniOdlehlych)));
    // Both bounds are exclusive in PlatnyText, so 0.05 is accepted while 0 and 1 are rejected.
    v.push_back(Cislo("vyrovnani.rozikoOdlehlost", P(popis.hladinaVyznamnosti), J::zadna, L(1e-8L), L(1),
                      NAST(vyrovnani.rozikoOdlehlost)));
    v.push_back(Zaskrtnuti("prepinac.vylucovatSmer", P(popis.smer), NAST(prepinac.vylucovatSmer)));
    v.push_back(Zaskrtnuti("prepinac.vylucovatZenit", P(popis.zenit), NAST(prepinac.vylucovatZenit)));
    v.push_back(Zaskrtnuti("prepinac.vylucovatDelka", P(popis.delka), NAST(prepinac.vylucovatDelka)));
    v.push_back(Zaskrtnuti("prepinac.vylucovatDoplnekDelka", doplnek(&Tpopis::delka), NAST(prepinac.vylucovatDoplnekDelka)));
    v.push_back(Zaskrtnuti("prepinac.vylucovatDoplnekSmernik", doplnek(&Tpopis::smernik), NAST(prepinac.vylucovatDoplnekSmernik)));
    v.push_back(Zaskrtnuti("prepinac.vylucovatDoplnekPrevyseni", doplnek(&Tpopis::prevyseni),
                           NAST(prepinac.vylucovatDoplnekPrevyseni)));
    v.push_back(Zaskrtnuti("prepinac.vylucovatDoplnekProvazeni", doplnek(&Tpopis::provazovani),
                           NAST(prepinac.vylucovatDoplnekProvazeni)));
    v.push_back(Nadpis(P(popis.iteracniVyrovnani)));
    MetodaAIterace(v, true);
    // Same open interval from 1e-8 to 1 as the significance level.
    v.push_back(Cislo("vyrovnani.maxZmenaVahy", P(popis.maxZmenaVahy), J::zadna, L(1e-8L), L(1),
                      NAST(vyrovnani.maxZmenaVahy)));
    // The upper bound is the settings' length-difference limit shown in the coordinate deviation
    // unit, while the lower bound 1e-8 is compared as it stands in that displayed unit.
    v.push_back(Cislo("vyrovnani.maxPrirustek", P(popis.maxZmenaSourad), J::souradniceOdchylka, L(1e-8L),
                      M(&Tmez::rozdil_delka), NAST(vyrovnani.maxPrirustek)));
    v.push_back(Zaskrtnuti("prepinac.zachovatSouradnice", P(popis.zachovatVlozeneSouradnice),
                           NAST(prepinac.zachovatSouradnice)));
    v.push_back(Sloupec());
    v.push_back(Nadpis(P(popis.sigMereneVeliciny)));
    // The weights dialog edits these three sigmas and the unit sigma under the same names and
    // paths, so storing either dialog writes the same settings.
    v.push_back(Cislo("vyrovnani.odchylka_zadanaSmer", P(popis.smer), J::uhelOdchylka, L(1e-8L), M(&Tmez::rozdil_smer),
                      NAST(vyrovnani.odchylka_zadanaSmer)));
    v.push_back(Cislo("vyrovnani.odchylka_zadanaZenit", P(popis.zenit), J::uhelOdchylka, L(1e-8L),
                      M(&Tmez::rozdil_zenit), NAST(vyrovnani.odchylka_zadanaZenit)));
    v.push_back(Cislo("vyrovnani.odchylka_zadanaDelka", P(popis.delka), J::delkaOdchylka, L(1e-8L),
                      M(&Tmez::rozdil_delka), NAST(vyrovnani.odchylka_zadanaDelka)));
    // A pure number with no unit, accepted only strictly between 1e-8 and 100000.
    v.push_back(Cislo("vyrovnani.odchylkaJednotkovaApriorni", P(popis.sigJednotkovaAprior), J::zadna, L(1e-8L),
                      L(100000), NAST(vyrovnani.odchylkaJednotkovaApriorni)));
    v.push_back(Nadpis(P(popis.sigDoplnkoveMereni)));
    // Each supplementary sigma takes the length or direction difference limit as its upper bound,
    // matching its unit.
    v.push_back(Cislo("doplnek.odchylka_delka", P(popis.delka), J::delkaOdchylka, L(1e-8L), M(&Tmez::rozdil_delka),
                      NAST(doplnek.odchylka_delka)));
    v.push_back(Cislo("doplnek.odchylka_smernik", P(popis.smernik), J::uhelOdchylka, L(1e-8L), M(&Tmez::rozdil_smer),
                      NAST(doplnek.odchylka_smernik)));
    v.push_back(Cislo("doplnek.odchylka_prevyseni", P(popis.prevyseni), J::delkaOdchylka, L(1e-8L),
                      M(&Tmez::rozdil_delka), NAST(doplnek.odchylka_prevyseni)));
    v.push_back(Cislo("doplnek.odchylka_provazeni", P(popis.provazovani), J::delkaOdchylka, L(1e-8L),
                      M(&Tmez::rozdil_delka), NAST(doplnek.odchylka_provazeni)));
    return d;
}

// Covers limits for differences between positions, groups and opposite directions, between
// measured values and values computed from coordinates, and the largest allowed values.
// SeZpracovanim lists this dialog, so its store runs in the busy state, and PoUlozeni re-runs the
// checks afterwards.
TpopisDialogu Kontrola()
{
    using J = TjednotkaPole;
    TpopisDialogu d{TdruhDialogu::kontrola, {}};
    auto& v = d.pole;
    // With an exclusive lower bound of 0, a zero limit cannot be entered; each upper bound is the
    // matching maximum of mezMaxVstup.
    const TmezPole nula = L(0);
    v.push_back(Nadpis(P(tlacitko.rozdilPoloh)));
    v.push_back(Cislo("mezPoloha.rozdil_smer", P(popis.smer), J::uhel, nula, M(&Tmez::rozdil_smer), NAST(mezPoloha.rozdil_smer)));
    v.push_back(Cislo("mezPoloha.rozdil_zenit", P(popis.zenit), J::uhel, nula, M(&Tmez::rozdil_zenit),
                      NAST(mezPoloha.rozdil_zenit)));
    v.push_back(Cislo("mezPoloha.rozdil_delka", P(popis.delka), J::delka, nula, M(&Tmez::rozdil_delka),
                      NAST(mezPoloha.rozdil_delka)));
    v.push_back(Nadpis(P(tlacitko.rozdilSkupin)));
    v.push_back(Cislo("mezSkupina.rozdil_smer", P(popis.smer), J::uhel, nula, M(&Tmez::rozdil_smer),
                      NAST(mezSkupina.rozdil_smer)));
    v.push_back(Cislo("mezSkupina.rozdil_zenit", P(popis.zenit), J::uhel, nula, M(&Tmez::rozdil_zenit),
                      NAST(mezSkupina.rozdil_zenit)));
    v.push_back(Cislo("mezSkupina.rozdil_delka", P(popis.delka), J::delka, nula, M(&Tmez::rozdil_delka),
                      NAST(mezSkupina.rozdil_delka)));
    v.push_back(Nadpis(P(tlacitko.rozdilProtismer)));
    v.push_back(Cislo("mezProtismer.rozdil_smer", P(popis.smer), J::uhel, nula, M(&Tmez::rozdil_smer),
                      NAST(mezProtismer.rozdil_smer)));
    v.push_back(Cislo("mezProtismer.rozdil_zenit", P(popis.zenit), J::uhel, nula, M(&Tmez::rozdil_zenit),
                      NAST(mezProtismer.rozdil_zenit)));
    v.push_back(Cislo("mezProtismer.rozdil_delka", P(popis.delka), J::delka, nula, M(&Tmez::rozdil_delka),
                      NAST(mezProtismer.rozdil_delka)));
    v.push_back(Sloupec());
    // Caption written out per language through Cesky.
    v.push_back(Nadpis([](const Tjazyk& j) {
        return Cesky(j) ? std::string("Měřené a vypočtené ze souřadnic") : std::string("Measured and computed from coordinates");
    }));
    v.push_back(Cislo("mezZeSouradnic.rozdil_delka", P(popis.delka), J::delka, nula, M(&Tmez::rozdil_delka),
                      NAST(mezZeSouradnic.rozdil_delka)));
    // Captioned as a bearing but stored in mezZeSouradnic.rozdil_smer and bounded by the direction
    // difference limit.
    v.push_back(Cislo("mezZeSouradnic.rozdil_smer", P(popis.smernik), J::uhel, nula, M(&Tmez::rozdil_smer),
                      NAST(mezZeSouradnic.rozdil_smer)));
    v.push_back(Cislo("mezZeSouradnic.rozdil_prevyseni", P(popis.prevyseni), J::delka, nula, M(&Tmez::rozdil_delka),
                      NAST(mezZeSouradnic.rozdil_prevyseni)));
    v.push_back(Cislo("mezZeSouradnic.rozdil_provazeni", P(popis.provazovani), J::delka, nula, M(&Tmez::rozdil_delka),
                      NAST(mezZeSouradnic.rozdil_provazeni)));
    v.push_back(Nadpis(P(popis.mezniHodnotaMereni)));
    // Largest values are bounded by the hodnota_ members of mezMaxVstup rather than the rozdil_
    // ones.
    v.push_back(Cislo("mezHodnota.hodnota_delka", P(popis.delka), J::delka, nula, M(&Tmez::hodnota_delka),
                      NAST(mezHodnota.hodnota_delka)));
    v.push_back(Cislo("mezHodnota.hodnota_vyskaSTN", P(popis.vyskaSTN), J::delka, nula, M(&Tmez::hodnota_vyskaSTN),
                      NAST(mezHodnota.hodnota_vyskaSTN)));
    v.push_back(Cislo("mezHodnota.hodnota_vyskaCIL", P(popis.vyskaCIL), J::delka, nula, M(&Tmez::hodnota_vyskaCIL),
                      NAST(mezHodnota.hodnota_vyskaCIL)));
    v.push_back(Cislo("mezHodnota.hodnota_prevyseni", P(popis.prevyseni), J::delka, nula, M(&Tmez::hodnota_prevyseni),
                      NAST(mezHodnota.hodnota_prevyseni)));
    return d;
}

// Covers outlier rejection per coordinate axis, the robust iteration shared with Sit through
// MetodaAIterace, and the sigmas of identical points; after a store, PoUlozeni clears
// jeTransformovanoSVyrovnanim.
TpopisDialogu Transformace()
{
    using J = TjednotkaPole;
    TpopisDialogu d{TdruhDialogu::transformace, {}};
    auto& v = d.pole;
    v.push_back(Nadpis(P(popis.vylouceniOdlehlych)));
    v.push_back(Cislo("transformace.rozikoOdlehlost", P(popis.hladinaVyznamnosti), J::zadna, L(1e-8L), L(1),
                      NAST(transformace.rozikoOdlehlost)));
    // Switches for X, Y and Z go to prepinac.vylucovatX, Y and Z in the same order.
    v.push_back(Zaskrtnuti("prepinac.vylucovatX", P(popis.x), NAST(prepinac.vylucovatX)));
    v.push_back(Zaskrtnuti("prepinac.vylucovatY", P(popis.y), NAST(prepinac.vylucovatY)));
    v.push_back(Zaskrtnuti("prepinac.vylucovatZ", P(popis.z), NAST(prepinac.vylucovatZ)));
    v.push_back(Nadpis(P(popis.iteracniVyrovnani)));
    MetodaAIterace(v, false);
    v.push_back(Cislo("transformace.maxZmenaVahy", P(popis.maxZmenaVahy), J::zadna, L(1e-8L), L(1),
                      NAST(transformace.maxZmenaVahy)));
    // Captioned as a change of rotation, entered in the angle deviation unit and bounded by the
    // direction difference limit.
    v.push_back(Cislo("transformace.maxPrirustek", P(popis.maxZmenaRotace), J::uhelOdchylka, L(1e-8L),
                      M(&Tmez::rozdil_smer), NAST(transformace.maxPrirustek)));
    v.push_back(Sloupec());
    v.push_back(Nadpis([](const Tjazyk& j) { return Zavorka(j.popis.smerodatneOdchylky, j.tlacitko.identickeBody); }));
    // The X, Y and Z sigmas of identical points are kept in transformace.odchylka_zadanaSmer,
    // odchylka_zadanaZenit and odchylka_zadanaDelka respectively, all in the coordinate deviation
    // unit.
    v.push_back(Cislo("transformace.odchylka_zadanaSmer", P(popis.x), J::souradniceOdchylka, L(1e-8L),
                      M(&Tmez::rozdil_delka), NAST(transformace.odchylka_zadanaSmer)));
    v.push_back(Cislo("transformace.odchylka_zadanaZenit", P(popis.y), J::souradniceOdchylka, L(1e-8L),
                      M(&Tmez::rozdil_delka), NAST(transformace.odchylka_zadanaZenit)));
    v.push_back(Cislo("transformace.odchylka_zadanaDelka", P(popis.z), J::souradniceOdchylka, L(1e-8L),
                      M(&Tmez::rozdil_delka), NAST(transformace.odchylka_zadanaDelka)));
    v.push_back(Cislo("transformace.odchylkaJednotkovaApriorni", P(popis.sigJednotkovaAprior), J::zadna, L(1e-8L),
                      L(100000), NAST(transformace.odchylkaJednotkovaApriorni)));
    return d;
}

// Internal and external accuracy are only read from the weights, while the given accuracy is typed
// in. The chosen source is written to info.infoVahy.typVah, not to the settings. PoUlozeni then
// recomputes the weights and copies the source code to vyrovnani.typVah.
TpopisDialogu Vahy()
{
    using J = TjednotkaPole;
    TpopisDialogu d{TdruhDialogu::vahy, {}};
    auto& v = d.pole;
    v.push_back(Nadpis([](const Tjazyk& j) {
        return Cesky(j) ? std::string("Zdroj apriorní přesnosti") : std::string("Source of the a priori accuracy");
    }));
    // This option group shares its caption text with the caption line just above it.
    TpoleDialogu zdroj = Seznam(
        TdruhPole::volba, "info.infoVahy.typVah",
        [](const Tjazyk& j) { return Cesky(j) ? std::string("Zdroj apriorní přesnosti") : std::string("Source of the a priori accuracy"); },
        [](const Tjazyk& j) {
            return std::vector<std::string>{j.popis.vnitrniPresnost, j.popis.vnejsiPresnost, j.popis.zadanaPresnost};
        },
        [](const Tjadro& j) -> real {
            // Source codes run from 1 to 3 and options from 0 to 2. A code in info outside that
            // range falls back to the settings' code, and if that is out of range too, index 2 is
            // shown: typVah 0 in both reads as the given accuracy.
            int t = j.info->infoVahy.typVah;
            if (t < 1 || t > 3) t = j.nastaveni->vyrovnani.typVah;
            return (t >= 1 && t <= 3) ? t - 1 : 2;
        },
        [](Tjadro& j, real x) { j.info->infoVahy.typVah = static_cast<std::int32_t>(x) + 1; });
    // a source without its accuracy cannot be chosen; the given one is typed in below
    zdroj.dostupne = [](const Tjadro& j) {
        // UlozitDialog rejects an option whose flag here is false; the given accuracy, the third
        // entry, is always available.
        return std::vector<bool>{j.info->infoVahy.vnitrniPresnost, j.info->infoVahy.vnejsiPresnost, true};
    };
    v.push_back(zdroj);
    // These readers take the total sigma held in vyska_stn of each quantity's internal or external
    // accuracy from the weights; a negative value is shown as "-".
    const auto vnitrni = [](Tvaha Tvahy::*t) {
        return [t](const Tjadro& j) -> real { return ((*j.vahy).*t).vnitrniPresnost.odchylkaCelkova.vyska_stn; };
    };
    const auto vnejsi = [](Tvaha Tvahy::*t) {
        return [t](const Tjadro& j) -> real { return ((*j.vahy).*t).vnejsiPresnost.odchylkaCelkova.vyska_stn; };
    };
    v.push_back(Nadpis(P(popis.vnitrniPresnost)));
    // Read-only fields: they have no writer, so editing their text stores nothing.
    v.push_back(Cteni("vnitrni.smer", P(popis.smer), J::uhelOdchylka, vnitrni(&Tvahy::smer)));
    v.push_back(Cteni("vnitrni.zenit", P(popis.zenit), J::uhelOdchylka, vnitrni(&Tvahy::zenit)));
    v.push_back(Cteni("vnitrni.delka", P(popis.delka), J::delkaOdchylka, vnitrni(&Tvahy::delka)));
    v.push_back(Nadpis(P(popis.vnejsiPresnost)));
    v.push_back(Cteni("vnejsi.smer", P(popis.smer), J::uhelOdchylka, vnejsi(&Tvahy::smer)));
    v.push_back(Cteni("vnejsi.zenit", P(popis.zenit), J::uhelOdchylka, vnejsi(&Tvahy::zenit)));
    v.push_back(Cteni("vnejsi.delka", P(popis.delka), J::delkaOdchylka, vnejsi(&Tvahy::delka)));
    v.push_back(Sloupec());
    v.push_back(Nadpis(P(popis.zadanaPresnost)));
    // Same settings as the sigmas in the network dialog, with lower bound 0 instead of 1e-8; both
    // lower bounds are exclusive.
    v.push_back(Cislo("vyrovnani.odchylka_zadanaSmer", P(popis.smer), J::uhelOdchylka, L(0), M(&Tmez::rozdil_smer),
                      NAST(vyrovnani.odchylka_zadanaSmer)));
    v.push_back(Cislo("vyrovnani.odchylka_zadanaZenit", P(popis.zenit), J::uhelOdchylka, L(0), M(&Tmez::rozdil_zenit),
                      NAST(vyrovnani.odchylka_zadanaZenit)));
    v.push_back(Cislo("vyrovnani.odchylka_zadanaDelka", P(popis.delka), J::delkaOdchylka, L(0), M(&Tmez::rozdil_delka),
                      NAST(vyrovnani.odchylka_zadanaDelka)));
    v.push_back(Cislo("vyrovnani.odchylkaJednotkovaApriorni", P(popis.sigJednotkovaAprior), J::zadna, L(0), L(100000),
                      NAST(vyrovnani.odchylkaJednotkovaApriorni)));
    return d;
}

// Lists which parts each of the three protocols contains. Group 1 is the network adjustment, group
// 2 the transformation with adjustment, and group 3 the section captioned tlacitko.bodASmernik. A
// changed field clears only its own group's protocol flag in PoUlozeni.
TpopisDialogu Protokol()
{
    TpopisDialogu d{TdruhDialogu::protokol, {}};
    auto& v = d.pole;
    auto meritko = [](const Tjazyk& j) {
        return std::vector<std::string>{j.protokol.sMeritkovymiKoeficienty, j.protokol.bezMeritkovychKoeficientu};
    };
    auto odchyl = [](const Tjazyk& j) {
        return std::vector<std::string>{j.protokol.seSmerodatnymiOdchylkami, j.protokol.bezSmerodatnychOdchylek};
    };
    // The third option has no single text in the tables and is written out per language.
    auto presnost = [](const Tjazyk& j) {
        return std::vector<std::string>{j.tlacitko.presnostApriori, j.tlacitko.presnostAposteriori,
                                        Cesky(j) ? std::string("Apriorní i aposteriorní přesnost")
                                                 : std::string("A priori and a posteriori accuracy")};
    };
    // Current group: box and seznam capture it by reference, so every field pushed after an
    // assignment carries that group.
    int skupina = 0;
    auto box = [&](const char* nazev, Tpopis1 popis, std::function<real(const Tjadro&)> cist,
                   std::function<void(Tjadro&, real)> zapsat) {
        v.push_back(Zaskrtnuti(nazev, std::move(popis), std::move(cist), std::move(zapsat), skupina));
    };
    // the list of a section follows its box and shares its caption
    auto seznam = [&](const char* nazev, std::function<std::vector<std::string>(const Tjazyk&)> polozky,
                      std::function<real(const Tjadro&)> cist, std::function<void(Tjadro&, real)> zapsat) {
        // The list reuses the caption function of the last pushed field, so seznam must come right
        // after the box it belongs to.
        TpoleDialogu p = Seznam(TdruhPole::seznam, nazev, v.back().popis, std::move(polozky), std::move(cist),
                                std::move(zapsat));
        p.skupina = skupina;
        // Index of that box, v.size() - 1 taken before the push: for example,
        // protokol.bodyFixMeritko points at the protokol.bodyFix box.
        p.povolujeJej = static_cast<int>(v.size()) - 1;
        v.push_back(p);
    };
    const auto surovaMereni = [](const Tjazyk& j) { return Spojit(j.popis.surova, j.popis.mereni); };
    const auto fixniBody = [](const Tjazyk& j) { return Spojit(j.tlacitko.fixni, j.popis.body); };
    const auto vyrSouradnice = [](const Tjazyk& j) { return Spojit(j.popis.vyrovnane, j.popis.souradnice); };
    const auto vyrMereni = [](const Tjazyk& j) { return Spojit(j.popis.vyrovnana, j.popis.mereni); };
    const auto transSouradnice = [](const Tjazyk& j) { return Spojit(j.popis.transformovane, j.popis.souradnice); };

    // Caption lines and the separator keep group 0, so they never mark a protocol as changed.
    skupina = 1;
    v.push_back(Nadpis(P(tlacitko.vyrovaniSite)));
    box("protokol.suroveMereni", surovaMereni, NAST(protokol.suroveMereni));
    box("protokol.rozdilPoloh", P(tlacitko.rozdilPoloh), NAST(protokol.rozdilPoloh));
    box("protokol.prumerPoloh", P(tlacitko.prumerPoloh), NAST(protokol.prumerPoloh));
    box("protokol.prumerSkupin", P(tlacitko.prumerSkupin), NAST(protokol.prumerSkupin));
    box("protokol.mereniKamen", P(tlacitko.kamenKamen), NAST(protokol.mereniKamen));
    box("protokol.bodyFix", fixniBody, NAST(protokol.bodyFix));
    seznam("protokol.bodyFixMeritko", meritko, NAST(protokol.bodyFixMeritko));
    box("protokol.sourPredVyr", P(tlacitko.souradnicePredVyrovnanim), NAST(protokol.sourPredVyr));
    seznam("protokol.sourPredVyrMeritko", meritko, NAST(protokol.sourPredVyrMeritko));
    box("protokol.merPredVyr", P(tlacitko.mereniPredVyrovnanim), NAST(protokol.merPredVyr));
    seznam("protokol.merPredVyrOdchyl", odchyl, NAST(protokol.merPredVyrOdchyl));
    box("protokol.vnitrniPresnost", P(popis.vnitrniPresnost), NAST(protokol.vnitrniPresnost));
    box("protokol.vnejsiPresnost", P(popis.vnejsiPresnost), NAST(protokol.vnejsiPresnost));
    box("protokol.infoVyr", P(popis.zakladniInformace), NAST(protokol.infoVyr));
    box("protokol.sourVyr", vyrSouradnice, NAST(protokol.sourVyr));
    seznam("protokol.sourVyrPresnost", presnost, NAST(protokol.sourVyrPresnost));
    box("protokol.elipsVyr", P(popis.elipsyChyb), NAST(protokol.elipsVyr));
    seznam("protokol.elipsVyrPresnost", presnost, NAST(protokol.elipsVyrPresnost));
    box("protokol.odlehleVyr", P(tlacitko.odlehleHodnoty), NAST(protokol.odlehleVyr));
    box("protokol.merVyr", vyrMereni, NAST(protokol.merVyr));
    seznam("protokol.merVyrPresnost", presnost, NAST(protokol.merVyrPresnost));

    // The separator is pushed before the group switches to 2, so it too stays in group 0.
    v.push_back(Sloupec());
    skupina = 2;
    v.push_back(Nadpis(P(tlacitko.transformaceSVyrovnanim)));
    box("protokol.bodyIdentTrans1", P(tlacitko.identickeBody), NAST(protokol.bodyIdentTrans1));
    seznam("protokol.bodyIdentTrans1Odchyl", odchyl, NAST(protokol.bodyIdentTrans1Odchyl));
    box("protokol.infoBodyIdent", P(popis.vyrovnaniSourIdentBodu), NAST(protokol.infoBodyIdent));
    box("protokol.infoTransKlic1", P(popis.transformacniKlic), NAST(protokol.infoTransKlic1));
    box("protokol.sourVyrTrans", vyrSouradnice, NAST(protokol.sourVyrTrans));
    seznam("protokol.sourVyrTransPresnost", presnost, NAST(protokol.sourVyrTransPresnost));
    box("protokol.odlehleTrans", P(tlacitko.odlehleHodnoty), NAST(protokol.odlehleTrans));
    box("protokol.sourTrans1", transSouradnice, NAST(protokol.sourTrans1));
    seznam("protokol.sourTrans1Presnost", presnost, NAST(protokol.sourTrans1Presnost));
    box("protokol.elipTrans1", P(popis.elipsyChyb), NAST(protokol.elipTrans1));
    seznam("protokol.elipTrans1Presnost", presnost, NAST(protokol.elipTrans1Presnost));

    // Group 3 follows group 2 in the same column, with only a caption line between them.
    skupina = 3;
    v.push_back(Nadpis(P(tlacitko.bodASmernik)));
    box("protokol.bodyIdentTrans2", P(tlacitko.identickeBody), NAST(protokol.bodyIdentTrans2));
    box("protokol.infoTransKlic2", P(popis.transformacniKlic), NAST(protokol.infoTransKlic2));
    box("protokol.sourTrans2", transSouradnice, NAST(protokol.sourTrans2));
    seznam("protokol.sourTrans2Presnost", presnost, NAST(protokol.sourTrans2Presnost));
    box("protokol.elipTrans2", P(popis.elipsyChyb), NAST(protokol.elipTrans2));
    seznam("protokol.elipTrans2Presnost", presnost, NAST(protokol.elipTrans2Presnost));
    return d;
}

// Covers the radius of the reference sphere, the type and height of the level surface, and the
// projection scale factor, with every number bounded by mezMaxVstup; the store runs in the busy
// state and clears the raw analysis.
TpopisDialogu Redukce()
{
    using J = TjednotkaPole;
    TpopisDialogu d{TdruhDialogu::redukce, {}};
    auto& v = d.pole;
    v.push_back(Nadpis(P(popis.redukceZNadmorskeVysky)));
    // The radius is bounded from both sides by settings limits, hodnota_polomerMin and
    // hodnota_polomerMax, both exclusive.
    v.push_back(Cislo("redukceMereni.polomerRefPlochy", P(popis.polomerReferencniKoule), J::delka,
                      M(&Tmez::hodnota_polomerMin), M(&Tmez::hodnota_polomerMax), NAST(redukceMereni.polomerRefPlochy)));
    v.push_back(Seznam(TdruhPole::volba, "redukceMereni.typHladiny", P(popis.typVyskoveHladiny),
                       [](const Tjazyk& j) {
                           return std::vector<std::string>{j.popis.nulovaHladina, j.popis.stredniHladinaSite,
                                                           j.popis.hladinaVeVysce};
                       },
                       NAST(redukceMereni.typHladiny)));
    // The height is entered in the coordinate unit and converted with the coordinate unit setting.
    v.push_back(Cislo("redukceMereni.vyskaHladiny", P(popis.hladinaVeVysce), J::souradnice, M(&Tmez::hodnota_hladinaMin),
                      M(&Tmez::hodnota_hladinaMax), NAST(redukceMereni.vyskaHladiny)));
    // the height matters only for the level at a given height
    v.back().povolujeVolba = static_cast<int>(v.size()) - 2;
    // With the height field last, v.size() - 2 in the line above is the index of the typHladiny
    // group, and item 2 is its third option, hladinaVeVysce.
    v.back().povolujePolozka = 2;
    v.push_back(Nadpis(P(popis.redukceDoZobrazeni)));
    // Unit meritko is not converted; it is displayed with the scale-factor decimal count.
    v.push_back(Cislo("redukceMereni.zakladniZkresleni", P(popis.meritkovyKoeficient), J::meritko,
                      M(&Tmez::hodnota_zkresleniMin), M(&Tmez::hodnota_zkresleniMax),
                      NAST(redukceMereni.zakladniZkresleni)));
    return d;
}

// Each tolerance must lie strictly between minus and plus its difference limit; the store runs in
// the busy state, but PoUlozeni invalidates nothing afterwards.
TpopisDialogu Zrcadleni()
{
    using J = TjednotkaPole;
    TpopisDialogu d{TdruhDialogu::zrcadleni, {}};
    auto& v = d.pole;
    v.push_back(Nadpis(P(tlacitko.zrcadleni)));
    v.push_back(Cislo("zrcadleni.rozdil_smer", P(popis.smer), J::uhel, M(&Tmez::rozdil_smer, -1), M(&Tmez::rozdil_smer),
                      NAST(zrcadleni.rozdil_smer)));
    v.push_back(Cislo("zrcadleni.rozdil_zenit", P(popis.zenit), J::uhel, M(&Tmez::rozdil_zenit, -1),
                      M(&Tmez::rozdil_zenit), NAST(zrcadleni.rozdil_zenit)));
    v.push_back(Cislo("zrcadleni.rozdil_delka", P(popis.delka), J::delka, M(&Tmez::rozdil_delka, -1),
                      M(&Tmez::rozdil_delka), NAST(zrcadleni.rozdil_delka)));
    return d;
}

#undef NAST
#undef P

// Unrounded display value of an internal one.
real Zobrazena(const Tnastaveni& n, TjednotkaPole jednotka, real x)
{
    // Kinds zadna and meritko fall to the default and are returned unchanged.
    const Tjednotky& u = n.jednotky;
    switch (jednotka) {
    case TjednotkaPole::uhel: return RadianyNaUhel(u.uhel, x);
    case TjednotkaPole::uhelOdchylka: return RadianyNaOdchylkuUhlu(u.uhel, x);
    case TjednotkaPole::delka: return MetryNaDelku(u.delka, x);
    case TjednotkaPole::delkaOdchylka: return MetryNaOdchylkuDelky(u.delka, x);
    case TjednotkaPole::souradnice: return MetryNaDelku(u.souradnice, x);
    case TjednotkaPole::souradniceOdchylka: return MetryNaOdchylkuDelky(u.souradnice, x);
    default: return x;
    }
}

// A D.MMSS value has two digits of minutes and seconds below 60: 0.0060 is no angle.
bool PlatneDms(real x)
{
    // The sign is dropped with fabs. For 12.3045, zlomek is 30.45, giving 30 minutes and 45
    // seconds, which is valid. For 0.0060, zlomek is 0.60, giving 0 minutes and 60 seconds, which
    // is rejected.
    const real a = std::fabs(x);
    const real zlomek = (a - std::floor(a)) * 100;
    // The small offset lets a fraction held slightly below a whole minute, such as 29.9999999 for
    // 30, still count as 30 minutes.
    const real minuty = std::floor(zlomek + 1e-9L);
    const real sekundy = (zlomek - minuty) * 100;
    // Seconds must stay below 60 by more than 1e-7, so a seconds part a hair under 60 is rejected
    // as well.
    return minuty < 60 && sekundy < 60 - 1e-7L;
}

// Gives the integer written in the text, or -1 when the text is not an integer; -1 fails every
// index check below.
int IndexTextu(const std::string& text)
{
    int i = -1;
    return JeCeleCislo(text, i) ? i : -1;
}

// Dialogs whose storing runs in the busy state.
bool SeZpracovanim(TdruhDialogu d)
{
    // These four dialogs are also those whose PoUlozeni branch re-runs checks, touches the raw
    // analysis, or refreshes captions, or does nothing at all for mirroring.
    return d == TdruhDialogu::jednotky || d == TdruhDialogu::kontrola || d == TdruhDialogu::redukce ||
           d == TdruhDialogu::zrcadleni;
}

// What the stored change invalidates.
void PoUlozeni(Tjadro& jadro, TdruhDialogu druh, const Tnastaveni& puvodni, const std::vector<bool>& zmenenaSkupina)
{
    // Called only after every changed field has been written and accepted; `puvodni` holds the
    // settings as they were before this store.
    Tinfo& info = *jadro.info;
    Tnastaveni& n = *jadro.nastaveni;
    switch (druh) {
    case TdruhDialogu::jednotky:
        // the unit labels of every caption follow the units
        jadro.jazyk->Default(n);
        // Existing protocols carry values in the old units, so all three are marked out of date.
        info.jeProtokolVyrovnani = info.jeProtokolTransSVyr = info.jeProtokolTransBodASmer = false;
        break;
    case TdruhDialogu::sit:
        info.jeVyrovnanaSit = false;
        // The raw analysis is dropped when keeping entered coordinates was toggled, or when the
        // weights' given accuracy no longer matches the settings.
        if (puvodni.prepinac.zachovatSouradnice != n.prepinac.zachovatSouradnice ||
            !jadro.vahy->ZadanaPresnostAktualni(n))
            info.jeAnalyzaSurovaMereni = false;
        break;
    case TdruhDialogu::kontrola:
        // every record is checked again against the new limits
        jadro.mereniSurova->JeZkontrolovanoNastavit(false);
        jadro.doplnekVstup->KonrolaCelkova(n, *jadro.chyby);
        jadro.KontrolaSurovychMereniPodminena();
        info.jeAnalyzaSurovaMereni = false;
        break;
    case TdruhDialogu::transformace:
        info.jeTransformovanoSVyrovnanim = false;
        break;
    case TdruhDialogu::vahy: {
        Tvahy& vahy = *jadro.vahy;
        // before the first analysis no source is in use yet: the one shown is the settings' own
        if (info.infoVahy.typVah < 1 || info.infoVahy.typVah > 3) info.infoVahy.typVah = n.vyrovnani.typVah;
        // the given values go into the weights as well as into the settings
        vahy.NastavitZadanouPresnost(n, info);
        // The weights are recomputed only after the given accuracy has been put into them, so the
        // new sigmas take part.
        vahy.VypocetVah(info, n);
        // The source code kept in info is copied to the settings only here, after a store
        // succeeded; a failed store restores infoVahy in UlozitDialog.
        n.vyrovnani.typVah = static_cast<std::uint8_t>(info.infoVahy.typVah);
        info.jeVyrovnanaSit = false;
        break;
    }
    case TdruhDialogu::protokol:
        // zmenenaSkupina has four entries so that group numbers 1 to 3 index it directly; entry 0
        // is never read.
        if (zmenenaSkupina[1]) info.jeProtokolVyrovnani = false;
        if (zmenenaSkupina[2]) info.jeProtokolTransSVyr = false;
        if (zmenenaSkupina[3]) info.jeProtokolTransBodASmer = false;
        break;
    case TdruhDialogu::redukce:
        // Both reduction and the raw analysis are affected; no other flag is cleared.
        info.jeAnalyzaSurovaMereni = false;
        break;
    case TdruhDialogu::zrcadleni:
        break;
    }
}

} // namespace

// Order in which DialogPolozkyMenu searches the dialogs; it lists all eight kinds.
const std::vector<TdruhDialogu>& VsechnyDialogy()
{
    static const std::vector<TdruhDialogu> v{TdruhDialogu::jednotky,  TdruhDialogu::kontrola,     TdruhDialogu::zrcadleni,
                                             TdruhDialogu::redukce,   TdruhDialogu::sit,          TdruhDialogu::transformace,
                                             TdruhDialogu::protokol,  TdruhDialogu::vahy};
    return v;
}

// Window class name of each dialog kind; a kind missing from the switch gives an empty string.
std::string TridaDialogu(TdruhDialogu druh)
{
    switch (druh) {
    case TdruhDialogu::jednotky: return "TForm14";
    case TdruhDialogu::sit: return "TForm15";
    case TdruhDialogu::kontrola: return "TForm16";
    case TdruhDialogu::transformace: return "TForm31";
    case TdruhDialogu::vahy: return "TForm35";
    case TdruhDialogu::protokol: return "TForm37";
    case TdruhDialogu::redukce: return "TForm41";
    case TdruhDialogu::zrcadleni: return "TForm64";
    }
    return "";
}

// The map is built on the first call, all eight descriptions at once, and kept for the rest of the
// run, so the returned reference stays valid; at() throws std::out_of_range for a kind not in the
// map.
const TpopisDialogu& PopisDialogu(TdruhDialogu druh)
{
    static const std::map<TdruhDialogu, TpopisDialogu> popisy{
        {TdruhDialogu::jednotky, Jednotky()},         {TdruhDialogu::sit, Sit()},
        {TdruhDialogu::kontrola, Kontrola()},         {TdruhDialogu::transformace, Transformace()},
        {TdruhDialogu::vahy, Vahy()},                 {TdruhDialogu::protokol, Protokol()},
        {TdruhDialogu::redukce, Redukce()},           {TdruhDialogu::zrcadleni, Zrcadleni()},
    };
    return popisy.at(druh);
}

// The title is the general settings text, " - ", then the dialog's topic, all in the language `j`.
std::string TitulekDialogu(const Tjazyk& j, TdruhDialogu druh)
{
    std::string tema;
    switch (druh) {
    case TdruhDialogu::jednotky: tema = j.tlacitko.jednotky; break;
    case TdruhDialogu::sit: tema = j.tlacitko.vyrovaniSite; break;
    case TdruhDialogu::kontrola: tema = j.tlacitko.kontrola; break;
    case TdruhDialogu::transformace: tema = j.tlacitko.transformaceSVyrovnanim; break;
    case TdruhDialogu::vahy: tema = j.tlacitko.nastaveniVah; break;
    case TdruhDialogu::protokol: tema = j.protokol.protokol1; break;
    case TdruhDialogu::redukce: tema = j.popis.redukceDelek; break;
    case TdruhDialogu::zrcadleni: tema = j.tlacitko.zrcadleni; break;
    }
    return j.tlacitko.nastaveni + " - " + tema;
}

// Unit label for a field's caption; kinds zadna and meritko get an empty string, so PopisekPole
// adds no brackets for them.
std::string JednotkaPole(const Tjazyk& j, TjednotkaPole jednotka)
{
    const TpopisJednotky& u = j.popisJednotky;
    switch (jednotka) {
    case TjednotkaPole::uhel: return u.smer_hodnota;
    case TjednotkaPole::uhelOdchylka: return u.smer_odchylka;
    case TjednotkaPole::delka: return u.delka_hodnota;
    case TjednotkaPole::delkaOdchylka: return u.delka_odchylka;
    case TjednotkaPole::souradnice: return u.x_hodnota;
    case TjednotkaPole::souradniceOdchylka: return u.x_odchylka;
    default: return "";
    }
}

// Number and reading fields become "caption [unit]:" or "caption:" when there is no unit, lists
// get "caption:", and every other kind keeps the bare caption.
std::string PopisekPole(const Tjazyk& j, const TpoleDialogu& pole)
{
    // A field without a caption function, such as the separator, gives an empty string here.
    std::string s = pole.popis ? pole.popis(j) : std::string();
    switch (pole.druh) {
    case TdruhPole::cislo:
    case TdruhPole::cteni: {
        const std::string u = JednotkaPole(j, pole.jednotka);
        if (!u.empty()) s += " [" + u + "]";
        return s + ":";
    }
    case TdruhPole::seznam: return s + ":";
    default: return s;
    }
}

// Button texts with the keyboard key appended in brackets.
std::string TlacitkoVlozit(const Tjazyk& j) { return j.tlacitko.vlozit + " [Ent]"; }
std::string TlacitkoUkoncit(const Tjazyk& j) { return j.tlacitko.ukoncit + " [Esc]"; }

// Turns an internal value into the window's text. Angles go through UhelNaText with the unit code
// and value decimals; the other units are converted by Zobrazena and then printed with the decimal
// count the settings keep for that kind and for value or deviation.
std::string TextHodnoty(const Tnastaveni& n, TjednotkaPole jednotka, real x)
{
    const Tpresnost& p = n.presnost;
    switch (jednotka) {
    case TjednotkaPole::zadna: return CisloNaText(x);
    case TjednotkaPole::meritko: return CisloNaTextDesetinna(p.meritko, x);
    case TjednotkaPole::uhel: return UhelNaText(n.jednotky.uhel, p.uhel.hodnota, x);
    case TjednotkaPole::uhelOdchylka: return CisloNaTextDesetinna(p.uhel.odchylka, Zobrazena(n, jednotka, x));
    case TjednotkaPole::delka: return CisloNaTextDesetinna(p.delka.hodnota, Zobrazena(n, jednotka, x));
    case TjednotkaPole::delkaOdchylka: return CisloNaTextDesetinna(p.delka.odchylka, Zobrazena(n, jednotka, x));
    case TjednotkaPole::souradnice: return CisloNaTextDesetinna(p.souradnice.hodnota, Zobrazena(n, jednotka, x));
    case TjednotkaPole::souradniceOdchylka:
        return CisloNaTextDesetinna(p.souradnice.odchylka, Zobrazena(n, jednotka, x));
    }
    // Reached only for a kind outside the switch; prints the value unconverted.
    return CisloNaText(x);
}

// Inverse of Zobrazena, from a typed number to radians or metres; UlozitDialog passes the settings
// as they were before its writes, because those are the units the text was shown in.
real HodnotaZTextu(const Tnastaveni& n, TjednotkaPole jednotka, real x)
{
    const Tjednotky& u = n.jednotky;
    switch (jednotka) {
    case TjednotkaPole::uhel: return UhelNaRadiany(u.uhel, x);
    case TjednotkaPole::uhelOdchylka: return OdchylkaUhluNaRadiany(u.uhel, x);
    case TjednotkaPole::delka: return DelkaNaMetry(u.delka, x);
    case TjednotkaPole::delkaOdchylka: return OdchylkaDelkyNaMetry(u.delka, x);
    case TjednotkaPole::souradnice: return DelkaNaMetry(u.souradnice, x);
    case TjednotkaPole::souradniceOdchylka: return OdchylkaDelkyNaMetry(u.souradnice, x);
    default: return x;
    }
}

// Bound of a field in the unit the user types. A fixed bound is used as it stands; a settings
// bound is read from mezMaxVstup, signed, converted, then round-tripped through its text so the
// comparison uses the same digits the user can see.
real MezVJednotce(const Tnastaveni& n, const TpoleDialogu& pole, const TmezPole& mez)
{
    if (!mez.pole) return mez.hodnota;
    // For the mirroring direction the lower bound is -1 times rozdil_smer, converted to the angle
    // unit.
    const real x = Zobrazena(n, pole.jednotka, mez.znamenko * (n.mezMaxVstup.*mez.pole));
    // 15 significant digits: a bound of 10 gon is 10 in gons, not 10 plus the last bit of pi
    real r = x;
    return PrecistCislo(CisloNaText(x), r) ? r : x;
}

// A text is valid when it parses as a number, is a valid D.MMSS value if the angle unit is index
// 3, and lies strictly between both bounds. With an exclusive lower bound of 0, "0" fails, and so
// does a text equal to the upper bound.
bool PlatnyText(const Tnastaveni& n, const TpoleDialogu& pole, const std::string& text)
{
    real x = 0;
    if (!JeCislo(text, x)) return false;
    if (pole.jednotka == TjednotkaPole::uhel && n.jednotky.uhel == 3 && !PlatneDms(x)) return false;
    return MezVJednotce(n, pole, pole.dolni) < x && x < MezVJednotce(n, pole, pole.horni);
}

// One text per field in description order. Numbers are formatted in display units, check boxes
// become "0" or "1", and lists and option groups become their index. Captions and separators get
// empty texts, so indexes line up with the fields.
std::vector<std::string> TextyDialogu(const Tjadro& jadro, TdruhDialogu druh)
{
    const Tnastaveni& n = *jadro.nastaveni;
    std::vector<std::string> t;
    for (const TpoleDialogu& p : PopisDialogu(druh).pole) {
        switch (p.druh) {
        case TdruhPole::cislo: t.push_back(TextHodnoty(n, p.jednotka, p.cist(jadro))); break;
        case TdruhPole::cteni: {
            const real x = p.cist(jadro);
            // A negative reading from the weights is shown as "-" rather than as a number.
            t.push_back(x < 0 ? std::string("-") : TextHodnoty(n, p.jednotka, x));
            break;
        }
        case TdruhPole::zaskrtnuti: t.push_back(p.cist(jadro) != 0 ? "1" : "0"); break;
        case TdruhPole::seznam:
        // The read value is cast to int, so a list setting holding a code is shown as that index.
        case TdruhPole::volba: t.push_back(std::to_string(static_cast<int>(p.cist(jadro)))); break;
        default: t.emplace_back(); break;
        }
    }
    return t;
}

// Compares the edited texts with the snapshot taken when the window was filled, and checks every
// changed writable field first. It writes only when all pass, then re-checks each written setting
// by name; any failure restores the settings and infoVahy. The result says whether anything
// changed, whether it was stored, and which field indexes were wrong.
TvysledekDialogu UlozitDialog(Tjadro& jadro, TdruhDialogu druh, const std::vector<std::string>& snimek,
                              const std::vector<std::string>& texty)
{
    TvysledekDialogu r;
    const auto& pole = PopisDialogu(druh).pole;
    // An unchanged window leaves zmena and ulozeno both false.
    if (texty == snimek) return r;
    r.zmena = true;
    Tnastaveni& n = *jadro.nastaveni;
    const std::size_t pocet = pole.size();
    // A count mismatch marks every field index as wrong, so nothing is written.
    if (texty.size() != pocet || snimek.size() != pocet) {
        // a window that does not match its description stores nothing
        for (std::size_t i = 0; i < pocet; ++i) r.chybne.push_back(static_cast<int>(i));
        return r;
    }

    // zmenene records which fields to write in the second pass; zmenenaSkupina records which
    // protocol groups were touched.
    std::vector<bool> zmenene(pocet, false);
    std::vector<bool> zmenenaSkupina(4, false);
    for (std::size_t i = 0; i < pocet; ++i) {
        const TpoleDialogu& p = pole[i];
        // Captions, separators and read-only fields have no writer and are skipped even when their
        // text differs.
        if (texty[i] == snimek[i] || !p.zapsat) continue;
        bool platne = true;
        if (p.druh == TdruhPole::cislo) {
            platne = PlatnyText(n, p, texty[i]);
        } else if (p.druh == TdruhPole::zaskrtnuti) {
            // Only the exact texts "0" and "1" are accepted for a check box.
            platne = texty[i] == "0" || texty[i] == "1";
        } else if (p.druh == TdruhPole::seznam || p.druh == TdruhPole::volba) {
            const int k = IndexTextu(texty[i]);
            const int m = static_cast<int>(p.polozky(*jadro.jazyk).size());
            platne = k >= 0 && k < m;
            // An option whose availability flag is false is rejected; an index beyond the
            // availability vector counts as available.
            if (platne && p.dostupne) {
                const std::vector<bool> d = p.dostupne(jadro);
                platne = k >= static_cast<int>(d.size()) || d[static_cast<std::size_t>(k)];
            }
        }
        if (!platne) r.chybne.push_back(static_cast<int>(i));
        zmenene[i] = true;
        // Group numbers outside 1 to 3, including 0 for captions and separators, mark no protocol.
        if (p.skupina > 0 && p.skupina < 4) zmenenaSkupina[static_cast<std::size_t>(p.skupina)] = true;
    }
    // If any text is wrong, nothing has been written yet, so the settings stay untouched while
    // zmena is already true.
    if (!r.chybne.empty()) return r;

    // infoVahy is saved too, because the weights dialog's source field writes into info rather
    // than into the settings.
    const Tnastaveni puvodni = n;
    const TinfoVahy puvodniVahy = jadro.info->infoVahy;
    // The busy state is entered only if the core is not already busy, so an outer busy state is
    // neither started nor ended here.
    const bool zpracovani = SeZpracovanim(druh) && !jadro.JeZpracovani();
    if (zpracovani) jadro.ZobrazitZpracovani(true);
    for (std::size_t i = 0; i < pocet; ++i) {
        if (!zmenene[i]) continue;
        const TpoleDialogu& p = pole[i];
        real x = 0;
        if (p.druh == TdruhPole::cislo) {
            JeCislo(texty[i], x);
            // The return of JeCislo is not needed, since the first pass already accepted this
            // text.
            x = HodnotaZTextu(puvodni, p.jednotka, x);
        } else {
            // Check boxes and lists store their number or index through the same real, which the
            // writer casts to the setting's type.
            x = IndexTextu(texty[i]);
        }
        // Writes go in field order; a field written earlier can change the settings before a later
        // writer runs.
        p.zapsat(jadro, x);
    }
    // The value converted to internal units must still lie in the range of the stored settings
    // (a bound shown rounded could otherwise let the last digit through).
    for (std::size_t i = 0; i < pocet; ++i)
        if (zmenene[i] && !n.JePolozkaPlatna(pole[i].nazev)) r.chybne.push_back(static_cast<int>(i));
    // A value that passed in display units can still fall outside the stored range after
    // conversion; then every written field is restored, not just the faulty one.
    if (!r.chybne.empty()) {
        n = puvodni;
        jadro.info->infoVahy = puvodniVahy;
    } else {
        // Invalidation runs only after a complete, accepted store, and it is given the settings
        // from before the store.
        PoUlozeni(jadro, druh, puvodni, zmenenaSkupina);
        r.ulozeno = true;
    }
    if (zpracovani) jadro.ZobrazitZpracovani(false);
    return r;
}

// Turns the window's texts into tab-separated caption and value lines ending in CR LF. Check boxes
// print the language's yes or no, and lists print the chosen item's text. A missing text counts as
// empty.
std::string TextDialoguDoSchranky(const Tjazyk& j, TdruhDialogu druh, const std::vector<std::string>& texty)
{
    std::string s;
    const auto& pole = PopisDialogu(druh).pole;
    for (std::size_t i = 0; i < pole.size(); ++i) {
        const TpoleDialogu& p = pole[i];
        const std::string hodnota = i < texty.size() ? texty[i] : std::string();
        std::string popisek = PopisekPole(j, p);
        // The trailing colon from PopisekPole is dropped, since the tab separates caption and
        // value here.
        if (!popisek.empty() && popisek.back() == ':') popisek.pop_back();
        switch (p.druh) {
        case TdruhPole::nadpis: s += popisek + "\r\n"; break;
        // The separator writes no line at all.
        case TdruhPole::sloupec: break;
        case TdruhPole::cislo:
        case TdruhPole::cteni: s += popisek + "\t" + hodnota + "\r\n"; break;
        case TdruhPole::zaskrtnuti:
            s += popisek + "\t" + (hodnota == "1" ? j.tlacitko.ano : j.tlacitko.ne) + "\r\n";
            break;
        case TdruhPole::seznam:
        case TdruhPole::volba: {
            const auto polozky = p.polozky(j);
            const int k = IndexTextu(hodnota);
            // An index that is out of range or not a number leaves the value part empty but still
            // writes the line.
            s += popisek + "\t" + (k >= 0 && k < static_cast<int>(polozky.size()) ? polozky[static_cast<std::size_t>(k)] : "") +
                 "\r\n";
            break;
        }
        }
    }
    return s;
}

// Name of the menu item that opens each dialog; a kind missing from the switch gives an empty
// string.
std::string PolozkaMenuDialogu(TdruhDialogu druh)
{
    switch (druh) {
    case TdruhDialogu::jednotky: return "Jednotky1";
    case TdruhDialogu::sit: return "VyrovnaniSite2";
    case TdruhDialogu::kontrola: return "Kontrola2";
    case TdruhDialogu::transformace: return "TransformaceSVyrovnanim1";
    case TdruhDialogu::vahy: return "NastaveniVah1";
    case TdruhDialogu::protokol: return "ProtokolNastaveni1";
    case TdruhDialogu::redukce: return "ZkresleniDelek2";
    case TdruhDialogu::zrcadleni: return "ZrcadlitMereni2";
    }
    return "";
}

// Reverse lookup of PolozkaMenuDialogu, searching in VsechnyDialogy order; `druh` is set only when
// a match is found, and false means no dialog belongs to that menu item.
bool DialogPolozkyMenu(const std::string& polozka, TdruhDialogu& druh)
{
    for (TdruhDialogu d : VsechnyDialogy())
        if (PolozkaMenuDialogu(d) == polozka) {
            druh = d;
            return true;
        }
    return false;
}
