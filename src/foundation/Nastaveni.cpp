/*
 * Fills every user setting with its factory values, sets groups of switches at once, reports which
 * outlier switches and report parts are on, and range-checks the settings. Default turns factory
 * milligons and millimetres into radians and metres through the helpers in the anonymous
 * namespace. It also fills mezMaxVstup, which bounds most real-valued limits, so Default must run
 * before any check. RozsahyPolozek lists each checked field with its bounds. JePlatne walks that
 * list in order and stops at the first field outside its range, while JePolozkaPlatna looks up one
 * field by path and searches the reliability ranges first.
 */
#include "foundation/Nastaveni.h"

#include <algorithm>
#include <thread>

namespace {

// Factory values are given in milligons and millimetres; the conversion is the one
// used for angular and length deviations everywhere (gon to radians at extended precision).
constexpr real piLomeno200 = 0.015707963267948966192L;

// Divides by 1000 before scaling: 10 mgon is 0.01 gon, and 0.01 × π/200 ≈ 1.5708e-4 rad.
real MgonNaRadiany(real x) { return (x / 1000) * piLomeno200; }
// Example: 10 gon becomes 10 × π/200 ≈ 0.15708 rad, the angle bound Default gives mezMaxVstup.
real GonNaRadiany(real x) { return x * piLomeno200; }
// Example: 50 mm becomes 0.05 m.
real MmNaMetry(real x) { return x / 1000; }

// The number of logical processors, at least one worker and at most what the byte holds.
std::uint8_t PocetProcesoru()
{
    // hardware_concurrency returns 0 when the count cannot be determined, and the clamp then gives
    // one worker; a machine reporting 512 gets 255, so the cast to uint8_t cannot wrap.
    const unsigned n = std::thread::hardware_concurrency();
    return static_cast<std::uint8_t>(std::clamp(n, 1u, 255u));
}

// Writes only the length, direction and zenith limits; the other Tmez fields keep whatever they
// held. Factory values come to 0.05 m and about 1.5708e-4 rad.
void RozdilyVychozi(Tmez& mez)
{
    mez.rozdil_delka = MmNaMetry(50);
    mez.rozdil_smer = MgonNaRadiany(10);
    mez.rozdil_zenit = MgonNaRadiany(10);
}

} // namespace

// mezMaxVstup must be filled here because RozsahyPolozek takes its bounds from it. While it still
// holds zeros, every open range derived from it, such as (0, 0), admits no value, so a check made
// before Default fails.
void Tnastaveni::Default()
{
    jednotky.uhel = 1;
    jednotky.delka = 0;
    jednotky.souradnice = 0;
    jednotky.souradnicovySystem = true;
    jednotky.poradiSouradnice = 0;

    // Braced pairs fill Tzaokrouhleni as {hodnota, odchylka}, so angles show 5 decimals for the
    // value and 3 for its deviation; each must lie in 0..10.
    presnost.uhel = {5, 3};
    presnost.delka = {4, 2};
    presnost.souradnice = {4, 2};
    presnost.meritko = 8;

    // typEtapa keeps its value
    for (Tsoubor* s : {&souborVstup, &souborVystup}) {
        s->typSuroveMereni = 1;
        s->typSouradnice = 0;
        s->typProjekt = 0;
        s->typMeritko = 0;
        s->typDoplnek = 0;
        s->typProtokol = 0;
        s->typGrafika = 0;
    }

    typJazyk = 0;

    // Order matters: this call turns all eighteen switches on, and only then is zachovatSouradnice
    // turned off. Swapping the two lines would leave it on.
    Nastavitprepinac(true);
    prepinac.zachovatSouradnice = false;

    RozdilyVychozi(mezPoloha);
    RozdilyVychozi(mezSkupina);
    RozdilyVychozi(mezProtismer);

    // Comparisons with computed values allow 0.1 m and 50 mgon ≈ 7.854e-4 rad. Unlike the three
    // sets above, this set also has height-difference and rozdil_provazeni limits.
    mezZeSouradnic.rozdil_delka = MmNaMetry(100);
    mezZeSouradnic.rozdil_smer = MgonNaRadiany(50);
    mezZeSouradnic.rozdil_prevyseni = MmNaMetry(100);
    mezZeSouradnic.rozdil_provazeni = MmNaMetry(100);

    // These are plain metres with no conversion. Each value must stay strictly between 0 and its
    // mezMaxVstup bound, for example 2000 against 4000.
    mezHodnota.hodnota_delka = 2000;
    mezHodnota.hodnota_vyskaSTN = 2;
    mezHodnota.hodnota_vyskaCIL = 2;
    mezHodnota.hodnota_prevyseni = 100;

    // Zero offsets lie inside the open range from minus to plus the mezMaxVstup bound, so zero is
    // allowed here but not for the positive limits.
    zrcadleni.rozdil_delka = 0;
    zrcadleni.rozdil_smer = 0;
    zrcadleni.rozdil_zenit = 0;

    // The defaults typOdhadu 1 and maxPocetIteraci 50 lie within the checked ranges 1..12 and
    // 10..100. Here maxPrirustek is a length in metres and is checked against
    // mezMaxVstup.rozdil_delka.
    vyrovnani.odchylkaJednotkovaApriorni = 1.0L;
    vyrovnani.typVah = 1;
    vyrovnani.odchylka_zadanaSmer = MgonNaRadiany(0.5L);
    vyrovnani.odchylka_zadanaZenit = MgonNaRadiany(0.5L);
    vyrovnani.odchylka_zadanaDelka = MmNaMetry(2);
    vyrovnani.rozikoOdlehlost = 0.05L;
    vyrovnani.typOdhadu = 1;
    vyrovnani.maxPocetIteraci = 50;
    vyrovnani.maxZmenaVahy = 0.001L;
    vyrovnani.maxPrirustek = 0.00001L;
    vyrovnani.vylucovatOdlehle = true;

    // typVah of the transformation keeps its value
    transformace.odchylkaJednotkovaApriorni = 1.0L;
    // For the transformation all three given deviations are coordinate deviations in metres. Its
    // maxPrirustek, set below, is an angle converted from 0.001 mgon and is checked against the
    // direction bound.
    transformace.odchylka_zadanaSmer = MmNaMetry(2);
    transformace.odchylka_zadanaZenit = MmNaMetry(2);
    transformace.odchylka_zadanaDelka = MmNaMetry(2);
    transformace.rozikoOdlehlost = 0.05L;
    transformace.typOdhadu = 1;
    transformace.maxPocetIteraci = 50;
    transformace.maxZmenaVahy = 0.001L;
    transformace.maxPrirustek = MgonNaRadiany(0.001L);
    transformace.vylucovatOdlehle = true;

    // These must lie in the open ranges (1000, 10000000) m, (0.7, 1.3) and (-3000, 3000) m taken
    // from mezMaxVstup; the factory values 6380000, 1.0 and 500 do.
    redukceMereni.polomerRefPlochy = 6380000;
    redukceMereni.zakladniZkresleni = 1.0L;
    redukceMereni.typHladiny = 0;
    redukceMereni.vyskaHladiny = 500;

    // The count is taken again on every reset, so it always matches the machine the reset runs on.
    pocetVlaknaVse = PocetProcesoru();

    // rozdil_prevyseni and rozdil_provazeni are no bounds and keep their values
    mezMaxVstup.rozdil_delka = 10;
    // The length bound of 10 m is in plain metres and the angle bounds are 10 gon ≈ 0.157 rad, so
    // a 10 mgon limit sits well inside.
    mezMaxVstup.rozdil_smer = GonNaRadiany(10);
    mezMaxVstup.rozdil_zenit = GonNaRadiany(10);
    mezMaxVstup.hodnota_delka = 4000;
    mezMaxVstup.hodnota_vyskaSTN = 100;
    mezMaxVstup.hodnota_vyskaCIL = 100;
    mezMaxVstup.hodnota_prevyseni = 1000;
    mezMaxVstup.hodnota_polomerMin = 1000;
    mezMaxVstup.hodnota_polomerMax = 10000000;
    mezMaxVstup.hodnota_zkresleniMin = 0.7L;
    mezMaxVstup.hodnota_zkresleniMax = 1.3L;
    mezMaxVstup.hodnota_hladinaMin = -3000;
    mezMaxVstup.hodnota_hladinaMax = 3000;

    // Every factory reliability value lies inside RozsahySpolehlivosti: alfa0 and beta0 in (0, 1),
    // vnejsi in 0..2, and 150 in 0..100000000.
    spolehlivost.alfa0 = 0.001L;
    spolehlivost.beta0 = 0.80L;
    spolehlivost.mezSlaba = 0.1L;
    spolehlivost.vnejsi = 2;
    spolehlivost.vnejsiMaxNeznamych = 150;
    // spolehlivostVyr is reset here on its own; the report block below does not touch it.
    protokol.spolehlivostVyr = false;
    grafika.barvaFixBod = 11;
    grafika.barvaVyrBod = 10;
    grafika.barvaMereni = 8;
    grafika.barvaElipsa = 14;
    grafika.barvaPozadi = 0;
    grafika.kreslitBod = true;
    grafika.kreslitMereniLinie = true;
    grafika.kreslitMereniPopis = false;
    grafika.kreslitElipsa = true;
    grafika.kreslitOsa = true;
    grafika.kreslitMeritko = true;
    grafika.tloustkaBod = 0;
    grafika.tloustkaMereni = 0;
    grafika.tloustkaElipsa = 0;
    grafika.tloustkaOsa = 0;
    grafika.tloustkaMeritko = 0;
    // RozsahyPolozek does not check the colour indices, the draw flags or textFont. It does check
    // the thicknesses, text size and style, krizek, krouzek and zvetseniElipsa.
    grafika.textFont = -1;
    grafika.textVelikost = 6;
    grafika.textRez = 0;
    grafika.krizek = 4;
    grafika.krouzek = 3;
    grafika.zvetseniElipsa = 7;
    grafika.presnost = true;

    doplnek.odchylka_smernik = MgonNaRadiany(0.5L);
    doplnek.odchylka_delka = MmNaMetry(2);
    doplnek.odchylka_prevyseni = MmNaMetry(1);
    doplnek.odchylka_provazeni = MmNaMetry(1);

    // Every section starts off except the information and coordinate sections. Every Presnost and
    // Meritko code is set to 1 and every Odchyl code to 0.
    Tprotokol& p = protokol;
    p.suroveMereni = false;
    p.rozdilPoloh = false;
    p.prumerPoloh = false;
    p.prumerSkupin = false;
    p.mereniKamen = false;
    p.bodyFix = false;
    p.bodyFixMeritko = 1;
    p.sourPredVyr = false;
    p.sourPredVyrMeritko = 1;
    p.merPredVyr = false;
    p.merPredVyrOdchyl = 0;
    p.vnitrniPresnost = false;
    p.vnejsiPresnost = false;
    p.infoVyr = true;
    p.sourVyr = true;
    p.sourVyrPresnost = 1;
    p.elipsVyr = false;
    p.elipsVyrPresnost = 1;
    p.odlehleVyr = false;
    p.merVyr = false;
    p.merVyrPresnost = 1;
    p.bodyIdentTrans1 = false;
    p.bodyIdentTrans1Odchyl = 0;
    p.infoBodyIdent = true;
    p.infoTransKlic1 = true;
    p.sourVyrTrans = true;
    p.sourVyrTransPresnost = 1;
    p.odlehleTrans = false;
    p.sourTrans1 = true;
    p.sourTrans1Presnost = 1;
    p.elipTrans1 = false;
    p.elipTrans1Presnost = 1;
    p.bodyIdentTrans2 = false;
    p.infoTransKlic2 = true;
    p.sourTrans2 = true;
    p.sourTrans2Presnost = 1;
    p.elipTrans2 = false;
    p.elipTrans2Presnost = 1;
}

// A switch added to Tprepinac must also be added to this list; otherwise it keeps its value on
// reset and when the switches are set together.
void Tnastaveni::Nastavitprepinac(bool vstup)
{
    Tprepinac& p = prepinac;
    for (bool* b : {&p.zobrazPolohu, &p.zobrazSkupinu, &p.kontrolaHodnot, &p.kontrolaRozdilPoloh,
                    &p.kontrolaRozdilSkupin, &p.kontrolaVSE, &p.prehledChyb, &p.zachovatSouradnice,
                    &p.vylucovatSmer, &p.vylucovatZenit, &p.vylucovatDelka, &p.vylucovatDoplnekDelka,
                    &p.vylucovatDoplnekSmernik, &p.vylucovatDoplnekPrevyseni,
                    &p.vylucovatDoplnekProvazeni, &p.vylucovatX, &p.vylucovatY, &p.vylucovatZ})
        *b = vstup;
}

// The display and outlier switches stay as they are.
void Tnastaveni::NastavitPrepinaceKontrola(bool vstup)
{
    prepinac.kontrolaHodnot = vstup;
    prepinac.kontrolaRozdilPoloh = vstup;
    prepinac.kontrolaRozdilSkupin = vstup;
    prepinac.kontrolaVSE = vstup;
}

// Only the seven network switches count. vylucovatX, Y and Z belong to VylucovatOdlehleTrans, and
// the vylucovatOdlehle fields of vyrovnani and transformace are not consulted.
bool Tnastaveni::VylucovatOdlehle() const
{
    const Tprepinac& p = prepinac;
    return p.vylucovatSmer || p.vylucovatZenit || p.vylucovatDelka || p.vylucovatDoplnekDelka ||
           p.vylucovatDoplnekSmernik || p.vylucovatDoplnekPrevyseni || p.vylucovatDoplnekProvazeni;
}

bool Tnastaveni::VylucovatOdlehleTrans() const
{
    return prepinac.vylucovatX || prepinac.vylucovatY || prepinac.vylucovatZ;
}

// Only the boolean section switches decide; the Meritko, Odchyl and Presnost codes that go with
// them do not.
bool Tnastaveni::Tprotokol::JeCastSurovaMereni() const
{
    return suroveMereni || rozdilPoloh || prumerPoloh || prumerSkupin;
}

bool Tnastaveni::Tprotokol::JeCastPredVyrovnanim() const
{
    return mereniKamen || bodyFix || sourPredVyr || merPredVyr || vnitrniPresnost || vnejsiPresnost;
}

// Example: with only odlehleVyr on, the part counts when jsouOdlehle is true and is empty
// otherwise.
bool Tnastaveni::Tprotokol::JeCastVyrovnani(bool jsouOdlehle) const
{
    return infoVyr || sourVyr || elipsVyr || merVyr || (odlehleVyr && jsouOdlehle);
}

bool Tnastaveni::Tprotokol::JeCastTransformaceVyrovnani(bool jsouOdlehle) const
{
    // the outliers of this part are switched by odlehleTrans, not by the adjustment's switch
    return bodyIdentTrans1 || infoBodyIdent || infoTransKlic1 || sourVyrTrans || sourTrans1 || elipTrans1 ||
           (odlehleTrans && jsouOdlehle);
}

// Unlike the two adjustment parts, this part has no outlier section and so takes no flag.
bool Tnastaveni::Tprotokol::JeCastTransformacePrevod() const
{
    return bodyIdentTrans2 || infoTransKlic2 || sourTrans2 || elipTrans2;
}

// Each call builds the list again from the current fields, so a changed mezMaxVstup changes the
// bounds at once.
std::vector<TrozsahPolozky> Tnastaveni::RozsahyPolozek() const
{
    std::vector<TrozsahPolozky> r;
    // This is only a capacity hint; more entries simply cause a reallocation.
    r.reserve(90);
    // Integer codes are widened to real and get a closed range, so both ends are allowed.
    auto kod = [&r](const char* nazev, int hodnota, int dolni, int horni) {
        r.push_back({nazev, static_cast<real>(hodnota), static_cast<real>(dolni), static_cast<real>(horni), false});
    };
    // Reals get an open range, so a value equal to either bound, such as a limit of exactly 0, is
    // out of range.
    auto otevreny = [&r](const char* nazev, real hodnota, real dolni, real horni) {
        r.push_back({nazev, hodnota, dolni, horni, true});
    };
    const Tmez& m = mezMaxVstup;

    kod("jednotky.uhel", jednotky.uhel, 0, 3);
    kod("jednotky.delka", jednotky.delka, 0, 1);
    kod("jednotky.souradnice", jednotky.souradnice, 0, 1);
    kod("jednotky.poradiSouradnice", jednotky.poradiSouradnice, 0, 1);

    kod("presnost.uhel.hodnota", presnost.uhel.hodnota, 0, 10);
    kod("presnost.uhel.odchylka", presnost.uhel.odchylka, 0, 10);
    kod("presnost.delka.hodnota", presnost.delka.hodnota, 0, 10);
    kod("presnost.delka.odchylka", presnost.delka.odchylka, 0, 10);
    kod("presnost.souradnice.hodnota", presnost.souradnice.hodnota, 0, 10);
    kod("presnost.souradnice.odchylka", presnost.souradnice.odchylka, 0, 10);
    kod("presnost.meritko", presnost.meritko, 0, 14);

    kod("souborVstup.typSuroveMereni", souborVstup.typSuroveMereni, 0, 1);
    kod("souborVystup.typSuroveMereni", souborVystup.typSuroveMereni, 0, 1);
    kod("souborVstup.typSouradnice", souborVstup.typSouradnice, 0, 1);
    kod("souborVystup.typSouradnice", souborVystup.typSouradnice, 0, 1);
    // The range 0..0 admits only 0.
    kod("souborVstup.typProjekt", souborVstup.typProjekt, 0, 0);
    kod("souborVystup.typProjekt", souborVystup.typProjekt, 0, 0);
    kod("souborVystup.typGrafika", souborVystup.typGrafika, 0, 3);

    kod("typJazyk", typJazyk, 0, 1);

    otevreny("mezPoloha.rozdil_delka", mezPoloha.rozdil_delka, 0, m.rozdil_delka);
    otevreny("mezSkupina.rozdil_delka", mezSkupina.rozdil_delka, 0, m.rozdil_delka);
    otevreny("mezProtismer.rozdil_delka", mezProtismer.rozdil_delka, 0, m.rozdil_delka);
    otevreny("mezZeSouradnic.rozdil_delka", mezZeSouradnic.rozdil_delka, 0, m.rozdil_delka);
    // The height-difference and rozdil_provazeni limits are bounded by the length bound, since
    // Default leaves the mezMaxVstup fields of those names unset.
    otevreny("mezZeSouradnic.rozdil_prevyseni", mezZeSouradnic.rozdil_prevyseni, 0, m.rozdil_delka);
    otevreny("mezZeSouradnic.rozdil_provazeni", mezZeSouradnic.rozdil_provazeni, 0, m.rozdil_delka);

    otevreny("mezPoloha.rozdil_smer", mezPoloha.rozdil_smer, 0, m.rozdil_smer);
    otevreny("mezSkupina.rozdil_smer", mezSkupina.rozdil_smer, 0, m.rozdil_smer);
    otevreny("mezProtismer.rozdil_smer", mezProtismer.rozdil_smer, 0, m.rozdil_smer);
    otevreny("mezZeSouradnic.rozdil_smer", mezZeSouradnic.rozdil_smer, 0, m.rozdil_smer);
    otevreny("vyrovnani.odchylka_zadanaSmer", vyrovnani.odchylka_zadanaSmer, 0, m.rozdil_smer);
    otevreny("doplnek.odchylka_smernik", doplnek.odchylka_smernik, 0, m.rozdil_smer);
    otevreny("transformace.maxPrirustek", transformace.maxPrirustek, 0, m.rozdil_smer);

    otevreny("mezPoloha.rozdil_zenit", mezPoloha.rozdil_zenit, 0, m.rozdil_zenit);
    otevreny("mezSkupina.rozdil_zenit", mezSkupina.rozdil_zenit, 0, m.rozdil_zenit);
    otevreny("mezProtismer.rozdil_zenit", mezProtismer.rozdil_zenit, 0, m.rozdil_zenit);
    otevreny("vyrovnani.odchylka_zadanaZenit", vyrovnani.odchylka_zadanaZenit, 0, m.rozdil_zenit);

    otevreny("mezHodnota.hodnota_delka", mezHodnota.hodnota_delka, 0, m.hodnota_delka);
    otevreny("mezHodnota.hodnota_vyskaSTN", mezHodnota.hodnota_vyskaSTN, 0, m.hodnota_vyskaSTN);
    otevreny("mezHodnota.hodnota_vyskaCIL", mezHodnota.hodnota_vyskaCIL, 0, m.hodnota_vyskaCIL);
    otevreny("mezHodnota.hodnota_prevyseni", mezHodnota.hodnota_prevyseni, 0, m.hodnota_prevyseni);

    // Offsets may be negative, so this range is symmetric about zero.
    otevreny("zrcadleni.rozdil_delka", zrcadleni.rozdil_delka, -m.rozdil_delka, m.rozdil_delka);
    otevreny("zrcadleni.rozdil_smer", zrcadleni.rozdil_smer, -m.rozdil_smer, m.rozdil_smer);
    otevreny("zrcadleni.rozdil_zenit", zrcadleni.rozdil_zenit, -m.rozdil_zenit, m.rozdil_zenit);

    otevreny("vyrovnani.odchylkaJednotkovaApriorni", vyrovnani.odchylkaJednotkovaApriorni, 0, 100000);
    otevreny("transformace.odchylkaJednotkovaApriorni", transformace.odchylkaJednotkovaApriorni, 0, 100000);

    kod("vyrovnani.typVah", vyrovnani.typVah, 1, 3);

    otevreny("vyrovnani.odchylka_zadanaDelka", vyrovnani.odchylka_zadanaDelka, 0, m.rozdil_delka);
    otevreny("doplnek.odchylka_delka", doplnek.odchylka_delka, 0, m.rozdil_delka);
    otevreny("doplnek.odchylka_prevyseni", doplnek.odchylka_prevyseni, 0, m.rozdil_delka);
    otevreny("doplnek.odchylka_provazeni", doplnek.odchylka_provazeni, 0, m.rozdil_delka);
    // The adjustment's increment limit is a length and is bounded like one, while the
    // transformation's is bounded by the direction bound above.
    otevreny("vyrovnani.maxPrirustek", vyrovnani.maxPrirustek, 0, m.rozdil_delka);
    otevreny("transformace.odchylka_zadanaSmer", transformace.odchylka_zadanaSmer, 0, m.rozdil_delka);
    otevreny("transformace.odchylka_zadanaZenit", transformace.odchylka_zadanaZenit, 0, m.rozdil_delka);
    otevreny("transformace.odchylka_zadanaDelka", transformace.odchylka_zadanaDelka, 0, m.rozdil_delka);

    otevreny("vyrovnani.rozikoOdlehlost", vyrovnani.rozikoOdlehlost, 0, 1);
    otevreny("transformace.rozikoOdlehlost", transformace.rozikoOdlehlost, 0, 1);
    otevreny("vyrovnani.maxZmenaVahy", vyrovnani.maxZmenaVahy, 0, 1);
    otevreny("transformace.maxZmenaVahy", transformace.maxZmenaVahy, 0, 1);

    kod("vyrovnani.typOdhadu", vyrovnani.typOdhadu, 1, 12);
    kod("transformace.typOdhadu", transformace.typOdhadu, 1, 12);
    kod("vyrovnani.maxPocetIteraci", vyrovnani.maxPocetIteraci, 10, 100);
    kod("transformace.maxPocetIteraci", transformace.maxPocetIteraci, 10, 100);

    otevreny("redukceMereni.polomerRefPlochy", redukceMereni.polomerRefPlochy, m.hodnota_polomerMin,
             m.hodnota_polomerMax);
    otevreny("redukceMereni.zakladniZkresleni", redukceMereni.zakladniZkresleni, m.hodnota_zkresleniMin,
             m.hodnota_zkresleniMax);
    kod("redukceMereni.typHladiny", redukceMereni.typHladiny, 0, 2);
    otevreny("redukceMereni.vyskaHladiny", redukceMereni.vyskaHladiny, m.hodnota_hladinaMin, m.hodnota_hladinaMax);

    kod("grafika.tloustkaBod", grafika.tloustkaBod, 0, 6);
    kod("grafika.tloustkaMereni", grafika.tloustkaMereni, 0, 6);
    kod("grafika.tloustkaElipsa", grafika.tloustkaElipsa, 0, 6);
    kod("grafika.tloustkaOsa", grafika.tloustkaOsa, 0, 6);
    kod("grafika.tloustkaMeritko", grafika.tloustkaMeritko, 0, 6);
    kod("grafika.textVelikost", grafika.textVelikost, 0, 22);
    kod("grafika.textRez", grafika.textRez, 0, 1);
    kod("grafika.krizek", grafika.krizek, 0, 29);
    kod("grafika.krouzek", grafika.krouzek, 0, 29);
    kod("grafika.zvetseniElipsa", grafika.zvetseniElipsa, 0, 11);

    kod("protokol.bodyFixMeritko", protokol.bodyFixMeritko, 0, 1);
    kod("protokol.sourPredVyrMeritko", protokol.sourPredVyrMeritko, 0, 1);
    kod("protokol.merPredVyrOdchyl", protokol.merPredVyrOdchyl, 0, 1);
    kod("protokol.bodyIdentTrans1Odchyl", protokol.bodyIdentTrans1Odchyl, 0, 1);
    kod("protokol.sourVyrPresnost", protokol.sourVyrPresnost, 0, 2);
    kod("protokol.elipsVyrPresnost", protokol.elipsVyrPresnost, 0, 2);
    kod("protokol.merVyrPresnost", protokol.merVyrPresnost, 0, 2);
    kod("protokol.sourVyrTransPresnost", protokol.sourVyrTransPresnost, 0, 2);
    kod("protokol.sourTrans1Presnost", protokol.sourTrans1Presnost, 0, 2);
    kod("protokol.elipTrans1Presnost", protokol.elipTrans1Presnost, 0, 2);
    kod("protokol.sourTrans2Presnost", protokol.sourTrans2Presnost, 0, 2);
    kod("protokol.elipTrans2Presnost", protokol.elipTrans2Presnost, 0, 2);

    return r;
}

// Discards the field name and gives the same result as the other overload.
bool Tnastaveni::JePlatne() const
{
    std::string nepouzito;
    return JePlatne(nepouzito);
}

bool Tnastaveni::JePlatne(std::string& chybnaPolozka) const
{
    // The first failure in list order wins, so when several fields are bad, the one listed
    // earliest is reported.
    for (const TrozsahPolozky& r : RozsahyPolozek()) {
        if (!r.JeUvnitr()) {
            chybnaPolozka = r.polozka;
            return false;
        }
    }
    // Clearing on success stops a name left by an earlier failed call from lingering.
    chybnaPolozka.clear();
    return true;
}

// vnejsi and vnejsiMaxNeznamych are codes with closed ranges, while the three probabilities have
// open ones, so an alfa0 of exactly 0 or 1 is rejected.
std::vector<TrozsahPolozky> Tnastaveni::RozsahySpolehlivosti() const
{
    const TnastaveniSpolehlivosti& s = spolehlivost;
    return {
        {"spolehlivost.alfa0", s.alfa0, 0, 1, true},
        {"spolehlivost.beta0", s.beta0, 0, 1, true},
        {"spolehlivost.mezSlaba", s.mezSlaba, 0, 1, true},
        {"spolehlivost.vnejsi", static_cast<real>(s.vnejsi), 0, 2, false},
        {"spolehlivost.vnejsiMaxNeznamych", static_cast<real>(s.vnejsiMaxNeznamych), 0, 100000000, false},
    };
}

// Searches by exact path string and rebuilds both lists on every call. A path found in neither
// list, including a misspelt one, returns true.
bool Tnastaveni::JePolozkaPlatna(const std::string& polozka) const
{
    for (const TrozsahPolozky& r : RozsahySpolehlivosti())
        if (r.polozka == polozka)
            return r.JeUvnitr();
    for (const TrozsahPolozky& r : RozsahyPolozek())
        if (r.polozka == polozka)
            return r.JeUvnitr();
    return true;
}
