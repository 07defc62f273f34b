#pragma once
// Every text the user sees, in the current language (Czech or English).
//
// Tjazyk holds the texts in named fields grouped by use; windows, reports, the command
// line and the numbered messages take their words from here. Default() fills every field
// for the language and unit codes of the settings, so switching the language at run time
// is: change nastaveni.typJazyk, call Default, recaption what is open.
//
// The numbered messages (failures of a command) and the numbered confirmations are
// composed by SlozitOznameni / SlozitPotvrzeni in Chyby.h.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Tnastaveni;

// File-type filters of the open and save windows ("name|mask|name|mask") and the default
// extension (with its dot) of the file type currently selected for input.
struct Tfilter
{
    std::string
        typSuroveMereni, priponaSuroveMereni, typSouradnice, priponaSouradnice,
        typProjekt, priponaProjekt, typMeritko, priponaMeritko, typDoplnek, priponaDoplnek,
        typProtokol, priponaProtokol, typEtapa, priponaEtapa;
};

// Labels: column headings, quantity names, settings captions, report words.
struct Tpopis
{
    std::string
        stanovisko, cil, merene_veliciny, poradi, cislo, vyska, smer, zenit, delka, delka2, mereni,
        mereni2, poloha, skupina, cisloSTN, vyskaSTN, cisloCIL, vyskaCIL, smernik, prevyseni,
        poradiSkupina, bod, body, cisloBod, x, y, z, souradnice, sigMereneVeliciny,
        sigJednotkovaAprior, vnitrniPresnost, vnejsiPresnost, zadanaPresnost, pro, hodnota, rozdil,
        smerOdchylka, uhloveVeliciny, delkoveVeliciny, radiany, grady, stupne, zobrazeni,
        zaokrouhlovani, souradSystem, geodeticky, matematicky, zachovatVlozeneSouradnice,
        vylouceniOdlehlych, vylucovatOdlehle, hladinaVyznamnosti, metodaRobustOdhadu,
        iteracniVyrovnani, maxPocetIteraci, maxZmenaVahy, maxZmenaSourad, maxZmenaRotace,
        mezniRozdilyMereni, mezniHodnotaMereni, pocetOdlehych, pocetFixBodu, pocetVyrBodu,
        pocetVyrPosun, pocetVyrmerni, pocetNadbytecnych, sigJednotkovaAposterior, oprava,
        opravaNorm, opravaMezni, merenaHodnota, vyrovnanaHodnota, stredniHodnota, vlozenaHodnota,
        vypoctenaHodnota, orientPosun, vyrovnana, poloosyElsoidu, parametrOsy, komplexniZpracovani,
        verzeDatum, verzeCislo, zakladniInformace, pocetTransBodu, parametryTransformace,
        transformacniKlic, translace, rotace, parametryKlice, vyrovnaneHodnoty, smerodatneOdchylky,
        odchylky, pocetIdentBodu, vyrovnaniSourIdentBodu, jednotSmerOdchylka, pocetVyrovSouradnic,
        pocetNadbytecnychSour, apriorni, aposteriorni, transformovane, redukceDelek,
        redukceZNadmorskeVysky, polomerReferencniKoule, redukceDoZobrazeni, meritkovyKoeficient,
        meritkoveKoeficienty, typVyskoveHladiny, nulovaHladina, stredniHladinaSite, hladinaVeVysce,
        vyrovnane, vyrovnany, barva, pozadi, elipsyChyb, elipsaChyb, cernobily, prvky, sirka, text,
        velikost, krizek, krouzek, meritkoElips, vse, osy, meritko, presnost, normalni, tucne,
        doplnek, doplnkove, provazovani, sigDoplnkoveMereni, surova, kartavoNazev,
        oProgramuAutor, oProgramuKontakt, priblizneSouradnice, bodyMistniSoustava, bodyNeurcene;
};

// Unit labels of the current unit settings ("m"/"mm", "gon"/"mgon", ...).
struct TpopisJednotky
{
    std::string delka_hodnota, delka_odchylka, smer_hodnota, smer_odchylka, x_hodnota, x_odchylka;
};

// Button and menu captions.
struct Ttlacitko
{
    std::string
        ok, ano, ne, novy, upravit, smazat, posunNahoru, posunDolu, posun, presun, ukoncit,
        vycistit, vlozit, ukocitAVlozit, vybratVse, vybratSlozku, vybratSoubor, zrusitVyber, hlavni,
        vyber, vybrat, identifikace, kontrola, kontrolaVse, kontrolaZakladni, prehledChyb,
        rozdilPoloh, rozdilSkupin, rozdilProtismer, prumerPoloh, prumerSkupin, kamenKamen,
        seradPoloha, seradPrniDruhaZaSebou, smazZaznamyBezSkupiny, zrcadliZaznamyBezSkupiny,
        vyrovnani, mereniPredVyrovnanim, souradnicePredVyrovnanim, velicinyPredVyrovnanim,
        nastaveniVah, vyrovaniSite, kopirovat, vyjmout, vlozit2, pridat, ulozit, jako, vsechny,
        veliciny, analyzovane, exportovat, projekt, otevrit, zrusit, nastaveni, Jazyk, jednotky,
        upravaMereni, smerOdchylkyAprior, smerOdchylkyAposterior, elipsoidAprior,
        elipsoidAposterior, elipsoidy, prirustkySour, informace, sit, vybratOdlehle, vybratChybne,
        odlehleHodnoty, odlehle, presnostApriori, presnostAposteriori, seradit, podle,
        vystupniSystem1, vystupniSystem2, vstupniSystem2, cisloBodu, souradnice2, transformace,
        identickeBody, nalezene, bodASmernik, transformaceSVyrovnanim, transformovat, opravy,
        kovariancniMatice, prehled, analyzaMereni, analyzaTransformace, zpracovani, fixni, fixace,
        jeFixni, neniFixni, rozdilMeziFixnimiBody, rozdilMeziBodySite, zamenit, zBoduNaBod,
        meziBody, zBodu, doBodu, nastavit, vychozi, kresba, dleAtributu, najit, dalsi, predchozi,
        chybne, podrobnosti, zrcadleni, etapa;
};

// Message texts. Several end with a blank or an open parenthesis: the caller appends a
// count (and the closing parenthesis) to them.
struct Thlaseni
{
    std::string
        nebylVybranZaznam, opravduSmazatZaznam, opravduSmazatOdchylky, opravduSmazatOdchylkySour,
        presunVybranychZaznamu, pridaneSoubory, poceZaznamu, ukoncitProgram, nebylVybranBod,
        opravduSmazatBod, pocetBodu, chybaPriVyrovnani, chybaPriTransform, chybaPriZpracovani,
        oteritProjekt, chybaOtevritProjekt, uspesneOtevrenProjekt, pocetNalezenychZaznamu,
        pocetZrcadlenychZaznamu, pocetNalezenychSkupin, socasneMereniObouPoloh, chybaFixnichBodu,
        chybaVyrovnani, chybaTransformace, chybaRobustnihoVyrovnani, chybaDetekceOdlehlych,
        chybaVyhodnoceniMereni, apriorPresnostNeodpovida, nejmeneDvaBodyVlozeny,
        nevhodnaKonfiguraceBodu, maloNadbytecnych, mereniObsahujeHrube, prekrocenMezniRozdil,
        prekrocenMezniRozdilDoplnekDelka, prekrocenMezniRozdilDoplnekSmernik,
        prekrocenMezniRozdilDoplnekPrevyseni, prekrocenMezniRozdilDoplnekProvazeni,
        nekonvergujiciProces, opravduPokracovat, seznamBezDuplicit, chybaVResenNormalRovnic,
        chcetePokracovat, chybaZpracovaniProtokolu, chybaIdentickychBodu,
        nejmeneDvaIdentikeBodyVlozeny, seznamIdentickychBezDuplicit, identickeMusiOdpovidatSiti,
        identickeMusiMitDozdilneXY, identickeObsahujiHrube, apriorPresnostIdentickcyhNeodpovida,
        chybaVyhodnoceniTransformace, chybaMeritkovychKoeficientu, meritkoObsahujeChyby,
        chybaDoplnkovehoMereni, chybaProtokol, doplnekDelkaObsahujeChyby,
        doplnekSmernikObsahujeChyby, doplnekPrevyseniObsahujeChyby, doplnekProvazeniObsahujeChyby,
        chybaPriUkladani, bodyNeurceny, bodyVMistniSoustave;
};

// Window and table titles.
struct Tnadpis
{
    std::string
        varovani, chyba, vlozitStanovisko, vlozitMereni, upravitMereni, presunoutMereni,
        zpracovaniMereni, pridatSurovaMereni, ulozitSurovaMereni, pridatBody, ulozitBody, vlozitBod,
        upravitBod, smerOdchylkyApriorVyrSour, smerOdchylkyAposteriorVyrSour, elipsoidApriorVyrSour,
        elipsoidAposteriorVyrSour, smerOdchylkyApriorTransSour, smerOdchylkyAposteriorTransSour,
        elipsoidApriorTransSour, elipsoidAposterioTransSour, prirustkyVyrSour,
        zakladniInfoOvyrovnani, vyrovMereniSodchylkaApriori, vyrovMereniSodchylkaAposteriori,
        vyrovOrientPosunSodchylkaApriori, vyrovOrientPosunSodchylkaAposteriori,
        vyrovDoplnekSodchylkaApriori, vyrovDoplnekSodchylkaAposteriori, vyrovIdentSodchylkaApriori,
        vyrovIdentSodchylkaAposteriori, vyrovIdentBodu, oPragramu, souradniceIdentickychBodu,
        vyrovnaneSouradniceBodu, transfromovaneSouradniceBodu, zakladniInfoTransformaceBodASmernik,
        souradniceIdentickychBoduVystup, zakladniInfoTransformaceSVyrovnanim,
        kovariancniMaticeVyrSour, kovariancniMaticeTransSour, opravyIndentickychBodu,
        rozdilDelkeMerenychAZeSouradnic, rozdilDelkeMerenychAZeFixnichSouradnic;
};

// Language codes of nastaveni.typJazyk.
inline constexpr std::uint8_t jazykCesky = 0;
inline constexpr std::uint8_t jazykAnglicky = 1;

// What Default needs from the settings: the language, the three unit codes of
// nastaveni.jednotky and the file types selected for input (nastaveni.souborVstup).
struct TvolbaJazyka
{
    std::uint8_t typJazyk = jazykCesky;
    std::uint8_t uhel = 1, delka = 0, souradnice = 0;
    std::uint8_t typSuroveMereni = 1, typSouradnice = 0, typProjekt = 0, typMeritko = 0,
                 typDoplnek = 0, typProtokol = 0, typEtapa = 0;
};

// The file kinds that have a filter and an extension list.
enum class TdruhSouboru { suroveMereni, souradnice, projekt, meritko, doplnek, protokol, etapa };

class Tjazyk
{
public:
    // Words of the report frame (the report document itself is the global Tprotokol).
    struct Tprotokol
    {
        std::string
            kontakt, protokol1, vytvoreno, legenda, data, serioveCislo, sMeritkovymiKoeficienty,
            bezMeritkovychKoeficientu, seSmerodatnymiOdchylkami, bezSmerodatnychOdchylek, nazevSouboru,
            poradiChybnehoRadku, souborPridan, nekonvergovalo;
    };

    // Texts of the reliability of the network (its report section).
    struct Tspolehlivost
    {
        std::string
            nadpis, souhrn, cisloNadbytecnosti, odchylkaOpravy, normovanaOprava, mdb, vnejsiPoloha, vnejsiVyska,
            kontrola, kontrolaOk, kontrolaSlaba, kontrolaZadna, soucetCisel, hladina, sila, delta0, mezSlaba,
            nejmensiCislo, nejvetsiMdb, nekontrolovana, slabe, zadne, globalniTest, statistika, dolniMez, horniMez,
            vysledek, vyhovel, nevyhovel, slozka;
    };

    // Texts of the sets measured with the horizontal circle turned between them (the analysis
    // information, the error of a set that cannot be reduced, the report section).
    struct TotoceneSkupiny
    {
        std::string nadpis, uvod, stanovisko, skupina, pres, spolecneCile, rozdil, bezSpojeni;
    };

    // Texts of the desktop work: project commands, undo, help, finding, overwriting, and the
    // reasons a disabled command gives ("%1" stands for a number or a menu path).
    struct Tplocha
    {
        std::string
            novyProjekt, ulozitProjekt, zavritProjekt, posledniProjekty, zadnyPosledni, zpet, znovu, napoveda,
            obsah, dozadu, dopredu, neulozeneZmeny, neukladat, souborExistuje, nahraditSoubor, nicNenalezeno,
            zadnyChybny, nelzeOtevrit, neznamyTyp, duvodChyby1, duvodChyby2, duvodChyby5, duvodAnalyzaHotova,
            duvodZadnaMereni, duvodZapnout, duvodBezSkupin, duvodNejdriv, duvodAnalyzaPrazdna, duvodVyberRadek,
            duvodJedenRadek, duvodNejvyseJeden, duvodSchranka, duvodPrazdnySeznam, duvodVseVeSkupinach,
            duvodMaloMereni, duvodHledani, duvodNevypocteno, duvodTransformaceHotova, duvodVylouceniVypnuto,
            duvodBezDatDruhu, duvodNeniCoVratit, duvodNeniCoZopakovat, duvodZpracovani;
    };

    Tfilter filter;
    Tpopis popis;
    TpopisJednotky popisJednotky;
    Ttlacitko tlacitko;
    Thlaseni hlaseni;
    Tnadpis nadpis;
    std::vector<std::string> typOdhadu;  // robust estimators; item i-1 names estimator i
    Tprotokol protokol;
    Tspolehlivost spolehlivost;
    TotoceneSkupiny otoceneSkupiny;
    Tplocha plocha;

    // Texts are empty until Default.
    Tjazyk() = default;

    // Fills every field for nastaveni.typJazyk (0 Czech, 1 English), the unit codes of
    // nastaveni.jednotky and the input file types of nastaveni.souborVstup. Call it at
    // start-up, after a language switch, after the units changed and after a project was
    // opened, then recaption the open windows.
    void Default(const Tnastaveni& nastaveni);
    // The same from the plain codes. A language code other than 1 gives Czech; unit and
    // file-type codes outside their lists give the first entry.
    void Default(const TvolbaJazyka& volba);

    // Code of the language the texts are in (as last passed to Default).
    std::uint8_t TypJazyk() const { return typJazyk; }

    // Default extension (with its dot) of file type `typ` of a kind, e.g. (suroveMereni, 0)
    // ".mtx", (suroveMereni, 1) ".asc". An unknown type gives the kind's first extension.
    static std::string Pripona(TdruhSouboru druh, int typ);

    // Every text field with its name ("popis.stanovisko", "tlacitko.ok", ...), typOdhadu
    // excluded, in group order. For checks that must cover all texts.
    std::vector<std::pair<std::string, const std::string*>> VsechnaPole() const;

private:
    std::uint8_t typJazyk = jazykCesky;
};
