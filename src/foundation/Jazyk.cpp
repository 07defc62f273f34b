#include "foundation/Jazyk.h"

#include <array>

#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"
#include "KartavoVerze.h"

// The texts are kept as tables of (field, Czech, English), one table per group, so that the
// two languages of a caption sit side by side and a field cannot be forgotten in one of
// them: every table must have exactly as many rows as its group has fields (checked at
// compile time below), and the tests check that no two rows name the same field.

namespace {

template <class S>
struct Ttext
{
    std::string S::*pole;
    const char* nazev;
    const char* cesky;
    const char* anglicky;
};

#define T(pole, cesky, anglicky) Ttext<Skupina>{&Skupina::pole, #pole, cesky, anglicky}
// A text that is the same in both languages.
#define T1(pole, text) Ttext<Skupina>{&Skupina::pole, #pole, text, text}

template <class S>
constexpr std::size_t PocetPoli = sizeof(S) / sizeof(std::string);

// ---------------------------------------------------------------- filter
namespace filtry {
using Skupina = Tfilter;
const std::array texty{
    T(typSuroveMereni, "Maticový formát MTX|*.mtx|Měřeni ASC|*.asc",
      "Matrix format MTX|*.mtx|Measurements ASC|*.asc"),
    T(typSouradnice, "Textový format XYZ|*.txt|Textový format YXZ|*.txt",
      "Text format XYZ|*.txt|Text format YXZ|*.txt"),
    T(typProjekt, "Kartavo projekt|*.kpj|", "Kartavo project|*.kpj"),
    T(typMeritko, "Textový format|*.txt", "Text format|*.txt"),
    T(typDoplnek, "Textový format|*.txt", "Text format|*.txt"),
    T(typProtokol, "Textový format|*.txt", "Text format|*.txt"),
    T(typEtapa, "Kartavo etapa|*.epc|", "Kartavo epoch|*.epc"),
};
// The extension fields, filled from the selected file types.
const std::array<std::pair<std::string Tfilter::*, const char*>, 7> pripony{{
    {&Tfilter::priponaSuroveMereni, "priponaSuroveMereni"},
    {&Tfilter::priponaSouradnice, "priponaSouradnice"},
    {&Tfilter::priponaProjekt, "priponaProjekt"},
    {&Tfilter::priponaMeritko, "priponaMeritko"},
    {&Tfilter::priponaDoplnek, "priponaDoplnek"},
    {&Tfilter::priponaProtokol, "priponaProtokol"},
    {&Tfilter::priponaEtapa, "priponaEtapa"},
}};
static_assert(texty.size() + pripony.size() == PocetPoli<Tfilter>);
}  // namespace filtry

// ---------------------------------------------------------------- popis
namespace popisy {
using Skupina = Tpopis;
const std::array texty{
    T(stanovisko, "Stanovisko", "Standpoint"),
    T(cil, "Cíl", "Target"),
    T(merene_veliciny, "Měřené veličiny", "Measured quantities"),
    T(poradi, "Pořadí", "Serial number"),
    T(cislo, "Číslo", "Number"),
    T(vyska, "Výška", "Height"),
    T(smer, "Vodorovný směr", "Horizontal direction"),
    T(zenit, "Zenitový úhel", "Zenith angle"),
    T(delka, "Šikmá délka", "Slope distance"),
    T(delka2, "Délka", "Length"),
    T(mereni, "Měření", "Measurements"),
    T(mereni2, "Měření", "Measurement"),
    T(poloha, "Poloha dalekohledu", "Telescope position"),
    T(skupina, "Měřická skupina", "Measurement set"),
    T(cisloSTN, "Číslo stanoviska", "Number of standpoint"),
    T(vyskaSTN, "Výška stanoviska", "Height of standpoint"),
    T(cisloCIL, "Číslo cíle", "Number of target"),
    T(vyskaCIL, "Výška cíle", "Height of target"),
    T(smernik, "Směrník", "Bearing"),
    T(prevyseni, "Převýšení", "Height difference"),
    T(poradiSkupina, "Pořadí měřické skupiny na stanovisku",
      "Number of measurement set within the standpoint"),
    T(bod, "Bod", "Point"),
    T(body, "Body", "Points"),
    T(cisloBod, "Číslo bodu", "Point number"),
    T1(x, "X"),
    T1(y, "Y"),
    T1(z, "Z"),
    T(souradnice, "Souřadnice", "Coordinates"),
    T(sigMereneVeliciny, "Směrodatné odchylky měřených veličin",
      "Standard deviations of measured quantities"),
    T(sigJednotkovaAprior, "Apriorní jednotková směrodatná odchylka",
      "A priori unit standard deviation"),
    T(vnitrniPresnost, "Vnitřní přesnost sítě", "Internal accuracy of network"),
    T(vnejsiPresnost, "Vnější přesnost sítě", "External accuracy of network"),
    T(zadanaPresnost, "Zadaná přesnost", "Given accuracy"),
    T(pro, "pro", "for"),
    T(hodnota, "Hodnota", "Value"),
    T(rozdil, "Rozdíl", "Difference"),
    T(smerOdchylka, "Směrodatná odchylka", "Standard deviation"),
    T(uhloveVeliciny, "Úhlové veličiny", "Angular quantities"),
    T(delkoveVeliciny, "Délkové veličiny", "Linear quantities"),
    T(radiany, "Radiány", "Radians"),
    T(grady, "Grady", "Gons"),
    T(stupne, "Stupně", "Degrees"),
    T(zobrazeni, "Zobrazení", "Display"),
    T(zaokrouhlovani, "Zaokrouhlování", "Rounding"),
    T(souradSystem, "Souřadnicový systém", "Coordinate system"),
    T(geodeticky, "geodetický", "geodetic"),
    T(matematicky, "matematický", "mathematical"),
    T(zachovatVlozeneSouradnice, "Zachovat vložené souřadnice nefixních bodů",
      "Keep the inserted non-fixed coordinates"),
    T(vylouceniOdlehlych, "Vyloučení odlehlých hodnot", "Rejection of outliers"),
    T(vylucovatOdlehle, "Vylučovat odlehlé hodnoty", "Reject outliers"),
    T(hladinaVyznamnosti, "Hladina významnosti", "Significance level"),
    T(metodaRobustOdhadu, "Metoda robustního odhadu", "Robust estimation method"),
    T(iteracniVyrovnani, "Iterační vyrovnání", "Iterative adjustment"),
    T(maxPocetIteraci, "Maximální počet iterací", "Maximum number of iterations"),
    T(maxZmenaVahy, "Maximální změna váhy", "Maximum change of weight"),
    T(maxZmenaSourad, "Maximální změna souřadnic", "Maximum change of coordinates"),
    T(maxZmenaRotace, "Maximální změna rotace", "Maximum change of rotation"),
    T(mezniRozdilyMereni, "Mezní rozdíly měření", "Limit differences of measurements"),
    T(mezniHodnotaMereni, "Mezní hodnoty měření", "Limit values of measurements"),
    T(pocetOdlehych, "Počet odlehlých hodnot", "Number of outliers"),
    T(pocetFixBodu, "Počet fixních bodů", "Number of fixed points"),
    T(pocetVyrBodu, "Počet určovaných bodů", "Number of determined points"),
    T(pocetVyrPosun, "Počet orientačních posunů", "Number of orientation shifts"),
    T(pocetVyrmerni, "Počet měření", "Number of measurements"),
    T(pocetNadbytecnych, "Počet nadbytečných měření", "Number of redundant measurements"),
    T(sigJednotkovaAposterior, "Aposteriorní jednotková směrodatná odchylka",
      "A posteriori unit standard deviation"),
    T(oprava, "Oprava", "Residual"),
    T(opravaNorm, "Normovaná oprava", "Normed residual"),
    T(opravaMezni, "Mezní oprava", "Maximal residual"),
    T(merenaHodnota, "Měřená hodnota", "Measured value"),
    T(vyrovnanaHodnota, "Vyrovnaná hodnota", "Adjusted value"),
    T(stredniHodnota, "Střední hodnota", "Mean value"),
    T(vlozenaHodnota, "Vložená hodnota", "Inserted value"),
    T(vypoctenaHodnota, "Vypočtená hodnota", "Computed value"),
    T(orientPosun, "Orientační posun", "Orientation shift"),
    T(vyrovnana, "Vyrovnaná", "Adjusted"),
    T(poloosyElsoidu, "Poloosy elipsoidu", "Semi-axes of ellipsoid"),
    T(parametrOsy, "Parametr osy", "Axis parameter"),
    T(komplexniZpracovani, "Komplexní zpracování geodetických sítí",
      "Complex processing of geodetic networks"),
    T(verzeDatum, "(19.06.2016)", "(19/06/2016)"),
    T1(verzeCislo, KARTAVO_VERZE),
    T(zakladniInformace, "Základní informace", "Basic information"),
    T(pocetTransBodu, "Počet transformovaných bodů", "Number of transformed points"),
    T(parametryTransformace, "Parametry transformace", "Transformation parameters"),
    T(transformacniKlic, "Transformační klíč", "Transformation parameters"),
    T(translace, "Translace", "Translation"),
    T(rotace, "Rotace", "Rotation"),
    T(parametryKlice, "Parametry transformačního klíče", "Transformation parameters"),
    T(vyrovnaneHodnoty, "Vyrovnané hodnoty", "Adjusted values"),
    T(smerodatneOdchylky, "Směrodatné odchylky", "Standard deviations"),
    T(odchylky, "Odchylky", "Deviations"),
    T(pocetIdentBodu, "Počet identických bodů", "Number of identical points"),
    T(vyrovnaniSourIdentBodu, "Vyrovnání souřadnic identických bodů",
      "Adjustment of identical point coordinates"),
    T(jednotSmerOdchylka, "Jednotková směrodatná odchylka", "Unit standard deviation"),
    T(pocetVyrovSouradnic, "Počet vyrovnávaných souřadnic", "Number of adjusted coordinates"),
    T(pocetNadbytecnychSour, "Počet nadbytečných souřadnic", "Number of redundant coordinates"),
    T(apriorni, "Apriorní", "A priori"),
    T(aposteriorni, "Aposteriorní", "A posteriori"),
    T(transformovane, "Transformované", "Transformed"),
    T(redukceDelek, "Redukce délek", "Distance reduction"),
    T(redukceZNadmorskeVysky, "Redukce z nadmořské výšky", "Reduction from the altitude"),
    T(polomerReferencniKoule, "Poloměr referenční koule", "Radius of the reference sphere"),
    T(redukceDoZobrazeni, "Redukce do zobrazení", "Reduction to the map projection"),
    T(meritkovyKoeficient, "Měřítkový koeficient", "Scale factor"),
    T(meritkoveKoeficienty, "Měřítkové koeficienty", "Scale factors"),
    T(typVyskoveHladiny, "Typ výškové hladiny", "Type of the reference level"),
    T(nulovaHladina, "Nulová hladina", "Zero level"),
    T(stredniHladinaSite, "Střední hladina geodetické sítě (minimální redukce)",
      "Mean level of geodetic network (minimal reduction)"),
    T(hladinaVeVysce, "Hladina v nadmořské výšce", "Level at an altitude of"),
    T(vyrovnane, "Vyrovnané", "Adjusted"),
    T(vyrovnany, "Vyrovnaný", "Adjusted"),
    T(barva, "Barva", "Color"),
    T(pozadi, "Pozadí", "Background"),
    T(elipsyChyb, "Elipsy chyb", "Error ellipses"),
    T(elipsaChyb, "Elipsa chyb", "Error ellipse"),
    T(cernobily, "Černobílý", "Black - white"),
    T(prvky, "Prvky", "Elements"),
    T(sirka, "Šířka", "Width"),
    T1(text, "Text"),
    T(velikost, "Velikost", "Size"),
    T(krizek, "Křížek", "Cross"),
    T(krouzek, "Kroužek", "Circle"),
    T(meritkoElips, "Zvětšení elips", "Ellipse magnification"),
    T(vse, "Vše", "All"),
    T(osy, "Souřadnicové osy", "Coordinate axes"),
    T(meritko, "Měřítko", "Scale bar"),
    T(presnost, "Přesnost", "Accuracy"),
    T(normalni, "Normální", "Normal"),
    T(tucne, "Tučné", "Bold"),
    T(doplnek, "Doplněk", "Supplement"),
    T(doplnkove, "Doplňková", "Supplementary"),
    T(provazovani, "Svislé provažování", "Vertical plumbing"),
    T(sigDoplnkoveMereni, "Směrodatné odchylky doplňkových měření",
      "Standard deviations of supplementary measurements"),
    T(surova, "Surová", "Raw"),
    T1(kartavoNazev, "Kartavo"),
    T(oProgramuAutor, "Autor: vývojový tým programu Kartavo", "Author: the Kartavo development team"),
    T(oProgramuKontakt, "Kontakt: viz dokumentace programu", "Contact: see the program documentation"),
    T(priblizneSouradnice, "Přibližné souřadnice", "Approximate coordinates"),
    T(bodyMistniSoustava, "Body v místních soustavách", "Points in local frames"),
    T(bodyNeurcene, "Neurčené body", "Unplaced points"),
};
static_assert(texty.size() == PocetPoli<Tpopis>);
}  // namespace popisy

// ---------------------------------------------------------------- tlacitko
namespace tlacitka {
using Skupina = Ttlacitko;
const std::array texty{
    T1(ok, "OK"),
    T(ano, "Ano", "Yes"),
    T(ne, "Ne", "No"),
    T(novy, "Nový", "New"),
    T(upravit, "Upravit", "Edit"),
    T(smazat, "Smazat", "Delete"),
    T(posunNahoru, "Posun nahoru", "Move up"),
    T(posunDolu, "Posun dolu", "Move down"),
    T(posun, "Posun", "Move"),
    T(presun, "Přesun", "Relocate"),
    T(ukoncit, "Ukončit", "Close"),
    T(vycistit, "Vyčistit", "Clear"),
    T(vlozit, "Vložit", "Insert"),
    T(ukocitAVlozit, "Vložit a ukončit", "Insert and close"),
    T(vybratVse, "Vybrat vše", "Select all"),
    T(vybratSlozku, "Vybrat složku", "Select folder"),
    T(vybratSoubor, "Vybrat soubor", "Select file"),
    T(zrusitVyber, "Zrušit výběr", "Cancel select"),
    T(hlavni, "Hlavní", "Main"),
    T(vyber, "Výběr", "Selection"),
    T(vybrat, "Vybrat", "Select"),
    T(identifikace, "Identifikace", "Identification"),
    T(kontrola, "Kontrola", "Check"),
    T(kontrolaVse, "Zkontrolovat vše", "Check all"),
    T(kontrolaZakladni, "Základní kontrola", "Basic check"),
    T(prehledChyb, "Přehled chyb", "Error summary"),
    T(rozdilPoloh, "Rozdíl poloh dalekohledu", "Difference between positions"),
    T(rozdilSkupin, "Rozdíl skupin", "Difference between sets"),
    T(rozdilProtismer, "Rozdíl protisměrných měření", "Difference between opposite measurements"),
    T(prumerPoloh, "Průměr poloh dalekohledu", "Mean of positions"),
    T(prumerSkupin, "Průměr měřických skupin", "Mean of measurement sets"),
    T(kamenKamen, "Hodnoty přímé spojnice značek bodů", "Marked point values"),
    T(seradPoloha, "Setřídit měřění dle polohy dalekohledu", "Sort measurements according to positions"),
    T(seradPrniDruhaZaSebou, "Najít měřické skupiny", "Find measurement sets"),
    T(smazZaznamyBezSkupiny, "Smazat měření nezařazená do skupin",
      "Delete measurements not assigned to sets"),
    T(zrcadliZaznamyBezSkupiny, "Zrcadlit měření nezařazená do skupin",
      "Mirror measurements not assigned to sets"),
    T(vyrovnani, "Vyrovnání", "Adjustment"),
    T(mereniPredVyrovnanim, "Měření před vyrovnáním", "Measurements before adjustment"),
    T(souradnicePredVyrovnanim, "Souřadnice před vyrovnáním", "Coordinates before adjustment"),
    T(velicinyPredVyrovnanim, "Veličiny před vyrovnáním", "Quantities before adjustment"),
    T(nastaveniVah, "Apriorní analýza sítě", "A priori network analysis"),
    T(vyrovaniSite, "Vyrovnání sítě", "Network adjustment"),
    T(kopirovat, "Kopírovat", "Copy"),
    T(vyjmout, "Vyjmout", "Cut"),
    T(vlozit2, "Vložit", "Paste"),
    T(pridat, "Přidat", "Add"),
    T(ulozit, "Uložit", "Save"),
    T(jako, "jako", "as"),
    T(vsechny, "Všechny", "All"),
    T(veliciny, "Veličiny", "Quantities"),
    T(analyzovane, "Analyzované", "Analysed"),
    T(exportovat, "Exportovat", "Export"),
    T(projekt, "projekt", "project"),
    T(otevrit, "Otevřít", "Open"),
    T(zrusit, "Zrušit", "Cancel"),
    T(nastaveni, "Nastavení", "Settings"),
    T(Jazyk, "Jazyk", "Language"),
    T(jednotky, "Jednotky", "Units"),
    T(upravaMereni, "Úprava měření", "Editing of measurements"),
    T(smerOdchylkyAprior, "Apriorní směrodatné odchylky", "A priori standard deviations"),
    T(smerOdchylkyAposterior, "Aposteriorní směrodatné odchylky", "A posteriori standard deviations"),
    T(elipsoidAprior, "Apriorní elipsoidy chyb", "A priori error ellipsoids"),
    T(elipsoidAposterior, "Aposteriorní elipsoidy chyb", "A posteriori error ellipsoids"),
    T(elipsoidy, "Elipsoidy chyb", "Error ellipsoids"),
    T(prirustkySour, "Přírůstky souřadnic", "Coordinate increments"),
    T(informace, "Informace", "Information"),
    T(sit, "Síť", "Network"),
    T(vybratOdlehle, "Vybrat odlehlé hodnoty", "Select outliers"),
    T(vybratChybne, "Vybrat chybné", "Select incorrect"),
    T(odlehleHodnoty, "Odlehlé hodnoty", "Outliers"),
    T(odlehle, "Odlehlé", "Outlier"),
    T(presnostApriori, "Apriorní přesnost", "A priori accuracy"),
    T(presnostAposteriori, "Aposteriorní přesnost", "A posteriori accuracy"),
    T(seradit, "Seřadit", "Sort"),
    T(podle, "podle", "by"),
    T(vystupniSystem1, "Výstupní systém", "Output system"),
    T(vystupniSystem2, "Výstupní souřadnicový systém", "Output coordinate system"),
    T(vstupniSystem2, "Vstupní souřadnicový systém", "Input coordinate system"),
    T(cisloBodu, "Číslo bodu", "Point number"),
    T(souradnice2, "Souřadnice", "Coordinate"),
    T(transformace, "Transformace", "Transformation"),
    T(identickeBody, "Identické body", "Identical points"),
    T(nalezene, "Nalezené", "Found"),
    T(bodASmernik, "Transformace na bod a směrník", "Point and bearing transformation"),
    T(transformaceSVyrovnanim, "Transformace s vyrovnáním", "Transformation with adjustment"),
    T(transformovat, "Transformovat", "Transform"),
    T(opravy, "Opravy", "Residuals"),
    T(kovariancniMatice, "Kovarianční matice", "Covariance matrix"),
    T(prehled, "Přehled", "Summary"),
    T(analyzaMereni, "Analýza měření", "Measurement analysis"),
    T(analyzaTransformace, "Analýza transformace", "Transformation analysis"),
    T(zpracovani, "Zpracování", "Processing"),
    T(fixni, "Fixní", "Fixed"),
    T(fixace, "Fixace", "Fixing"),
    T(jeFixni, "Je fixní", "Fixed"),
    T(neniFixni, "Není fixní", "Not fixed"),
    T(rozdilMeziFixnimiBody, "Rozdíl mezi fixními body", "Difference between fixed points"),
    T(rozdilMeziBodySite, "Rozdíl mezi body sítě", "Difference between network points"),
    T(zamenit, "Zaměnit", "Swap"),
    T(zBoduNaBod, "Z bodu na bod", "From point to point"),
    T(meziBody, "Mezi body", "Between points"),
    T(zBodu, "Z bodu", "From point"),
    T(doBodu, "Na bod", "To point"),
    T(nastavit, "Nastavit", "Set"),
    T(vychozi, "Výchozí", "Default"),
    T(kresba, "Kresba", "Drawing"),
    T(dleAtributu, "Dle atributů", "By attributes"),
    T(najit, "Najít", "Find"),
    T(dalsi, "Další", "Next"),
    T(predchozi, "Předchozí", "Previous"),
    T(chybne, "Chybné", "Incorrect"),
    T(podrobnosti, "Podrobnosti", "Details"),
    T(zrcadleni, "Zrcadlení", "Mirroring"),
    T(etapa, "Etapa", "Epoch"),
};
static_assert(texty.size() == PocetPoli<Ttlacitko>);
}  // namespace tlacitka

// ---------------------------------------------------------------- hlaseni
// Quoted exactly as the program has always shown them, trailing blanks and typos included.
namespace zpravy {
using Skupina = Thlaseni;
const std::array texty{
    T(nebylVybranZaznam, "Nebylo vybráno žádné měření!",
      "Measurement is not selected!"),
    T(opravduSmazatZaznam, "Opravdu chcete odstranit vybraná měření? (Počet vybraných měření: ",
      "Do you really want to delete the selected measurements? (Number of measurements: "),
    T(opravduSmazatOdchylky, "Opravdu chcete vyčistit vybrané směrodatné odchylky? (Počet vybraných měření: ",
      "Do you really want to clear the standard deviations? (Number of measurements: "),
    T(opravduSmazatOdchylkySour, "Opravdu chcete vyčistit vybrané směrodatné odchylky? (Počet vybraných bodů: ",
      "Do you really want to clear the standard deviations? (Number of points: "),
    T(presunVybranychZaznamu, "Přesunout vybraná měření do stanoviska s pořadovým číslem:",
      "Relocate measurements to the standpoint with the serial number: "),
    T(pridaneSoubory, "Přidáno souborů: ",
      "Added files: "),
    T(poceZaznamu, "Počet měřeni: ",
      "Number of measurements: "),
    T(ukoncitProgram, "Opravdu chcete ukončit Kartavo? Neuložená data budou ztracena!",
      "Do you really want to exit Kartavo? Unsaved data will be lost!"),
    T(nebylVybranBod, "Nebyl vybrán žádný bod!",
      "Point is not selected!"),
    T(opravduSmazatBod, "Opravdu chcete odstranit vybrané body? (Počet vybraných bodů: ",
      "Do you really want to delete the points? (Number of points: "),
    T(pocetBodu, "Počet bodů: ",
      "Number of points: "),
    T(chybaPriVyrovnani, "Během procesu vyrovnání sítě došlo k chybě!",
      "An error occurred during the network adjustment process!"),
    T(chybaPriTransform, "Během procesu transformace souřadnic došlo k chybě!",
      "An error occurred during the coordinates transformation process!"),
    T(chybaPriZpracovani, "Během zpracování došlo k chybě! Prosím, zkontrolujte zpracovávaná data.",
      "An error occurred during the processing! Please check the processed data."),
    T(oteritProjekt, "Opravdu chcete otevřít nový projekt? Neuložená data budou ztracena!",
      "Do you really want to open new project? Unsaved data will be lost!"),
    T(chybaOtevritProjekt, "Při načítání projektu došlo k chybě!",
      "An error occurred during the project opening!"),
    T(uspesneOtevrenProjekt, "Projekt byl úspěšně otevřen.",
      "The project was successfully opended."),
    T(pocetNalezenychZaznamu, "Počet nalezených měření: ",
      "Found measurements: "),
    T(pocetZrcadlenychZaznamu, "Počet zrcadlených měření: ",
      "Mirrored measurements: "),
    T(pocetNalezenychSkupin, "Počet nalezených měřických skupin: ",
      "Found measurement sets: "),
    T(socasneMereniObouPoloh, "Současné měření obou poloh dalekohledu",
      "Simultaneous measuring in both positions"),
    T(chybaFixnichBodu, "Chyba fixních bodů",
      "Fixed points error"),
    T(chybaVyrovnani, "Chyba procesu vyrovnání",
      "Adjustment process error"),
    T(chybaTransformace, "Chyba transformace",
      "Transformation error"),
    T(chybaRobustnihoVyrovnani, "Chyba robustního vyrovnání sítě",
      "Robust adjustment error"),
    T(chybaDetekceOdlehlych, "Chyba detekce odlehlých hodnot",
      "Outlier detection error"),
    T(chybaVyhodnoceniMereni, "Chyba vyhodnocení přesnosti sítě.",
      "Network accuracy evaluation error."),
    T(apriorPresnostNeodpovida, "Apriorní přesnost měření neodpovídá skutečnosti.",
      "A priori accuracy of network does not reflect reality."),
    T(nejmeneDvaBodyVlozeny, "Musí být vloženy minimálně dva body sítě!",
      "At least two network points must be inserted!"),
    T(nevhodnaKonfiguraceBodu, "Nevhodná konfigurace vložených bodů sítě.",
      "Improper configuration of inserted network points."),
    T(maloNadbytecnych, "Nedostatečný počet nadbytečných měření.",
      "Insufficient number of redundant measurements."),
    T(mereniObsahujeHrube, "Měření pravděpodobně obsahují hrubé chyby.",
      "The measurements may contain gross errors."),
    T(prekrocenMezniRozdil, "Byl překročen mezní rozdíl šikmých délek mezi body sítě.",
      "The maximal difference of slope distances between the network points has been exceeded."),
    T(prekrocenMezniRozdilDoplnekDelka, "Byl překročen mezní rozdíl doplňkového měření (Šikmá délka) mezi body sítě.",
      "The maximal difference of supplementary measurement (Slope distance) between the network points has been exceeded."),
    T(prekrocenMezniRozdilDoplnekSmernik, "Byl překročen mezní rozdíl doplňkového měření (Směrník) mezi body sítě.",
      "The maximal difference of supplementary measurement (Bearing) between the network points has been exceeded."),
    T(prekrocenMezniRozdilDoplnekPrevyseni, "Byl překročen mezní rozdíl doplňkového měření (Převýšení) mezi body sítě.",
      "The maximal difference of supplementary measurement (Height difference) between the network points has been exceeded."),
    T(prekrocenMezniRozdilDoplnekProvazeni, "Byl překročen mezní rozdíl doplňkového měření (Svislé provažování) mezi body sítě.",
      "The maximal difference of supplementary measurement (Vertical plumbing) between the network points has been exceeded."),
    T(nekonvergujiciProces, "Chyba nekonvergence iteračního vyrovnání.",
      "Non-convergence error in iterative adjusment."),
    T(opravduPokracovat, "Opravdu chcete pokračovat?",
      "Do you want to continue?"),
    T(seznamBezDuplicit, "Seznam vložených bodů sítě nesmí obsahovat žádné duplicity!",
      "The list of inserted network points must not contain any duplicates!"),
    T(chybaVResenNormalRovnic, "Chyba v řešení normálních rovnic.",
      "Error in solving the normal equations."),
    T(chcetePokracovat, "Během zpracování došlo k chybě! Opravdu chcete pokračovat?",
      "An error occurred during the processing! Do you really want to continue?"),
    T(chybaZpracovaniProtokolu, "Během zpracování protokolu došlo k chybě!",
      "An error occurred during the protocol processing!"),
    T(chybaIdentickychBodu, "Chyba identických bodů",
      "Identical points error"),
    T(nejmeneDvaIdentikeBodyVlozeny, "Musí být vloženy minimálně dva identické body!",
      "At least two identical points must be inserted!"),
    T(seznamIdentickychBezDuplicit, "Seznam vložených identických bodů nesmí obsahovat žádné duplicity!",
      "The list of inserted identical points must not contain any duplicates!"),
    T(identickeMusiOdpovidatSiti, "Nejméně dva vložené identické body musí odpovídat bodům sítě.",
      "At least two inserted identical points must correspond to the networks points."),
    T(identickeMusiMitDozdilneXY, "Nejméně dva vložené identické body musí mít rozdílné souřadnice X a Y.",
      "At least two inserted identical points must have different coordinates X and Y."),
    T(identickeObsahujiHrube, "Vložené identické body pravděpodobně obsahují hrubé chyby.",
      "The inserted identical points may contain gross errors."),
    T(apriorPresnostIdentickcyhNeodpovida, "Apriorní přesnost identických bodů neodpovídá skutečnosti.",
      "A priori accuracy of identical points does not reflect reality."),
    T(chybaVyhodnoceniTransformace, "Chyba vyhodnocení přesnosti transformace.",
      "Transformation accuracy evaluation error."),
    T(chybaMeritkovychKoeficientu, "Chyba měřítkového koeficientu",
      "Scale factor error"),
    T(meritkoObsahujeChyby, "Seznam měřítkových koeficientů pro redukci délek obsahuje chyby.",
      "The list of scale factors for distance reduction contains errors."),
    T(chybaDoplnkovehoMereni, "Chyba doplňkového měření",
      "Supplementary measurement error"),
    T(chybaProtokol, "Chyba protokolu",
      "Protocol error"),
    T(doplnekDelkaObsahujeChyby, "Seznam doplňkových měření (Šikmá délka) obsahuje chyby.",
      "The list of supplementary measurements (Slope distance) contains errors."),
    T(doplnekSmernikObsahujeChyby, "Seznam doplňkových měření (Směrník) obsahuje chyby.",
      "The list of supplementary measurements (Bearing) contains errors."),
    T(doplnekPrevyseniObsahujeChyby, "Seznam doplňkových měření (Převýšení) obsahuje chyby.",
      "The list of supplementary measurements (Height difference) contains errors."),
    T(doplnekProvazeniObsahujeChyby, "Seznam doplňkových měření (Svislé provažování) obsahuje chyby.",
      "The list of supplementary measurements (Vertical plumbing) contains errors."),
    T(chybaPriUkladani, "Při ukládání souboru došlo k chybě!",
      "An error occurred during the save process!"),
    T(bodyNeurceny, "Tyto body nelze z měření určit, jejich měření se nevyrovnávají:",
      "These points cannot be placed from the observations; their observations are not adjusted:"),
    T(bodyVMistniSoustave, "Přibližné souřadnice těchto bodů byly určeny v místní soustavě připojené k bodům sítě:",
      "The approximate coordinates of these points were computed in a local frame tied to the network points:"),
};
static_assert(texty.size() == PocetPoli<Thlaseni>);
}  // namespace zpravy

// ---------------------------------------------------------------- nadpis
namespace nadpisy {
using Skupina = Tnadpis;
const std::array texty{
    T(varovani, "Upozornění", "Warning"),
    T(chyba, "Chyba", "Error"),
    T(vlozitStanovisko, "Vložit stanovisko", "Insert standpoint"),
    T(vlozitMereni, "Vložit měření", "Insert measurement"),
    T(upravitMereni, "Upravit měření", "Edit measurement"),
    T(presunoutMereni, "Přesunout měření", "Relocate measurements"),
    T(zpracovaniMereni, "Zpracování surových měření", "Processing of raw measurements"),
    T(pridatSurovaMereni, "Přidat surová měření", "Add raw measurements"),
    T(ulozitSurovaMereni, "Uložit surová měření", "Save raw measurements"),
    T(pridatBody, "Přidat body", "Add points"),
    T(ulozitBody, "Uložit body", "Save points"),
    T(vlozitBod, "Vložit bod", "Insert point"),
    T(upravitBod, "Upravit bod", "Edit point"),
    T(smerOdchylkyApriorVyrSour, "Apriorní směrodatné odchylky vyrovnaných souřadnic",
      "A priori standard deviations of adjusted coordinates"),
    T(smerOdchylkyAposteriorVyrSour, "Aposteriorní směrodatné odchylky vyrovnaných souřadnic",
      "A posteriori standard deviations of adjusted coordinates"),
    T(elipsoidApriorVyrSour, "Apriorní elipsoidy chyb vyrovnaných souřadnic",
      "A priori error ellipsoids of adjusted coordinates"),
    T(elipsoidAposteriorVyrSour, "Aposteriorní elipsoidy chyb vyrovnaných souřadnic",
      "A posteriori error ellipsoids of adjusted coordinates"),
    T(smerOdchylkyApriorTransSour, "Apriorní směrodatné odchylky transformovaných souřadnic",
      "A priori standard deviations of transformed coordinates"),
    T(smerOdchylkyAposteriorTransSour, "Aposteriorní směrodatné odchylky transformovaných souřadnic",
      "A posteriori standard deviations of transformed coordinates"),
    T(elipsoidApriorTransSour, "Apriorní elipsoidy chyb transformovaných souřadnic",
      "A priori error ellipsoids of transformed coordinates"),
    T(elipsoidAposterioTransSour, "Aposteriorní elipsoidy chyb transformovaných souřadnic",
      "A posteriori error ellipsoids of transformed coordinates"),
    T(prirustkyVyrSour, "Přírůstky vyrovnaných souřadnic", "Increments of adjusted coordinates"),
    T(zakladniInfoOvyrovnani, "Základní informace o vyrovnání sítě",
      "Basic information about network adjustment"),
    T(vyrovMereniSodchylkaApriori, "Vyrovnaná měření s apriorní směrodatnou odchylkou",
      "Adjusted measurements with a priori standard deviation"),
    T(vyrovMereniSodchylkaAposteriori, "Vyrovnaná měření s aposteriorní směrodatnou odchylkou",
      "Adjusted measurements with a posteriori standard deviation"),
    T(vyrovOrientPosunSodchylkaApriori,
      "Vyrovnané orientační posuny s apriorní směrodatnou odchylkou",
      "Adjusted orientation shifts with a priori standard deviation"),
    T(vyrovOrientPosunSodchylkaAposteriori,
      "Vyrovnané orientační posuny s aposteriorní směrodatnou odchylkou",
      "Adjusted orientation shifts with a posteriori standard deviation"),
    T(vyrovDoplnekSodchylkaApriori, "Vyrovnaná doplňková měření s apriorní směrodatnou odchylkou",
      "Adjusted supplementary measurements with a priori standard deviation"),
    T(vyrovDoplnekSodchylkaAposteriori,
      "Vyrovnaná doplňková měření s aposteriorní směrodatnou odchylkou",
      "Adjusted supplementary measurements with a posteriori standard deviation"),
    T(vyrovIdentSodchylkaApriori,
      "Vyrovnané souřadnice identických bodů s apriorní směrodatnou odchylkou",
      "Adjusted coordinates of identical points with a priori standard deviation"),
    T(vyrovIdentSodchylkaAposteriori,
      "Vyrovnané souřadnice identických bodů s aposteriorní směrodatnou odchylkou",
      "Adjusted coordinates of identical points with a posteriori standard deviation"),
    T(vyrovIdentBodu, "Vyrovnané souřadnice identických bodů",
      "Adjusted coordinates of identical points"),
    T(oPragramu, "O programu", "About"),
    T(souradniceIdentickychBodu, "Souřadnice identických bodů", "Coordinates of identical points"),
    T(vyrovnaneSouradniceBodu, "Vyrovnané souřadnice bodů", "Adjusted coordinates of points"),
    T(transfromovaneSouradniceBodu, "Transformované souřadnice bodů",
      "Transformed coordinates of points"),
    T(zakladniInfoTransformaceBodASmernik, "Základní informace o transformaci na bod a směrník",
      "Basic information about point and bearing transformation"),
    T(souradniceIdentickychBoduVystup, "Souřadnice identických bodů z výstupního systému",
      "Coordinates of identical points from output system"),
    T(zakladniInfoTransformaceSVyrovnanim, "Základní informace o transformaci s vyrovnáním",
      "Basic information about transformation with adjustment"),
    T(kovariancniMaticeVyrSour, "Kovarianční matice vyrovnaných souřadnic",
      "Covariance matrix of adjusted coordinates"),
    T(kovariancniMaticeTransSour, "Kovarianční matice transformovaných souřadnic",
      "Covariance matrix of transformed coordinates"),
    T(opravyIndentickychBodu, "Opravy identických bodů", "Residuals of identical points"),
    T(rozdilDelkeMerenychAZeSouradnic, "Rozdíl délek měřených a vypočtených ze souřadnic",
      "Difference between measured distances and distances computed from coordinates"),
    T(rozdilDelkeMerenychAZeFixnichSouradnic,
      "Rozdíl délek měřených a vypočtených ze souřadnic fixních bodů",
      "Difference between measured distances and distances computed from fixed point coordinates"),
};
static_assert(texty.size() == PocetPoli<Tnadpis>);
}  // namespace nadpisy

// ---------------------------------------------------------------- protokol
namespace protokoly {
using Skupina = Tjazyk::Tprotokol;
const std::array texty{
    T(kontakt, "Kontakt", "Contact"),
    T(protokol1, "Protokol", "Protocol"),
    T(vytvoreno, "Vytvořeno", "Created"),
    T(legenda, "Legenda", "Legend"),
    T(data, "Data", "Data"),
    T(serioveCislo, "Pořadové číslo", "Serial number"),
    T(sMeritkovymiKoeficienty, "s měřítkovými koeficienty", "with scale factors"),
    T(bezMeritkovychKoeficientu, "bez měřítkových koeficientů", "without scale factors"),
    T(seSmerodatnymiOdchylkami, "se směrodatnými odchylkami", "with standard deviations"),
    T(bezSmerodatnychOdchylek, "bez směrodatných odchylek", "without standard deviations"),
    T(nazevSouboru, "Název souboru", "File name"),
    T(poradiChybnehoRadku, "Pořadí chybného řádku (ignorovány prázdné řádky)",
      "Added / Serial number of incorrect line (blank lines ignored)"),
    T(souborPridan, "Soubor přidán", "File added"),
    T(nekonvergovalo, "Vyrovnání nekonvergovalo: iterace nesplnily mez konvergence, výsledky jsou jen přibližné.",
      "The adjustment did not converge: the iterations did not meet the convergence limit, the results are only approximate."),
};
static_assert(texty.size() == PocetPoli<Tjazyk::Tprotokol>);
}  // namespace protokoly

namespace spolehlivosti {
using Skupina = Tjazyk::Tspolehlivost;
const std::array texty{
    T(nadpis, "Spolehlivost sítě", "Reliability of the network"),
    T(souhrn, "Souhrn spolehlivosti", "Reliability summary"),
    T(cisloNadbytecnosti, "Číslo nadbytečnosti r", "Redundancy number r"),
    T(odchylkaOpravy, "Směrodatná odchylka opravy", "Standard deviation of the residual"),
    T(normovanaOprava, "Standardizovaná oprava w", "Standardised residual w"),
    T(mdb, "Minimální zjistitelná chyba", "Minimal detectable bias"),
    T(vnejsiPoloha, "Vnější spolehlivost - poloha", "External reliability - horizontal"),
    T(vnejsiVyska, "Vnější spolehlivost - výška", "External reliability - vertical"),
    T(kontrola, "Kontrola", "Control"),
    T(kontrolaOk, "ano", "ok"),
    T(kontrolaSlaba, "slabá", "weak"),
    T(kontrolaZadna, "žádná", "none"),
    T(soucetCisel, "Součet čísel nadbytečnosti", "Sum of the redundancy numbers"),
    T(hladina, "Hladina významnosti alfa0", "Significance level alpha0"),
    T(sila, "Síla testu beta0", "Power of the test beta0"),
    T(delta0, "Posun normované opravy delta0", "Shift of the standardised residual delta0"),
    T(mezSlaba, "Mez slabé kontroly", "Level of weak control"),
    T(nejmensiCislo, "nejmenší r", "smallest r"),
    T(nejvetsiMdb, "největší minimální zjistitelná chyba", "largest minimal detectable bias"),
    T(nekontrolovana, "Nekontrolovaná měření (r < 0.000001)", "Uncontrolled observations (r < 0.000001)"),
    T(slabe, "Slabě kontrolovaná měření", "Weakly controlled observations"),
    T(zadne, "žádná", "none"),
    T(globalniTest, "Globální test vyrovnání", "Global test of the adjustment"),
    T(statistika, "(aposteriorní / apriorní jednotková sm. odchylka)^2", "(sigma0 a posteriori / sigma0 a priori)^2"),
    T(dolniMez, "Dolní mez", "Lower bound"),
    T(horniMez, "Horní mez", "Upper bound"),
    T(vysledek, "Výsledek", "Result"),
    T(vyhovel, "vyhověl", "passed"),
    T(nevyhovel, "nevyhověl", "failed"),
    T(slozka, "složka", "component"),
};
static_assert(texty.size() == PocetPoli<Tjazyk::Tspolehlivost>);
}  // namespace spolehlivosti

namespace otocene {
using Skupina = Tjazyk::TotoceneSkupiny;
const std::array texty{
    T(nadpis, "Převedení měřických skupin na orientaci první skupiny",
      "Measurement sets reduced to the orientation of the first set"),
    T(uvod, "Měřické skupiny měřené s pootočeným vodorovným kruhem byly převedeny na orientaci první skupiny stanoviska:",
      "Measurement sets measured with the horizontal circle turned were reduced to the orientation of the first set "
      "of their standpoint:"),
    T(stanovisko, "stanovisko", "standpoint"),
    T(skupina, "skupina", "set"),
    T(pres, "Porovnána se skupinou", "Compared with set"),
    T(spolecneCile, "Společné cíle", "Shared targets"),
    T(rozdil, "Rozdíl orientace", "Orientation difference"),
    T(bezSpojeni,
      "Měřickou skupinu nelze převést na orientaci první skupiny stanoviska, protože nemá společný cíl s první "
      "skupinou ani s žádnou skupinou, která je s ní porovnána:",
      "The measurement set cannot be reduced to the orientation of the first set of its standpoint, because it "
      "shares no target with the first set nor with any set compared with it:"),
};
static_assert(texty.size() == PocetPoli<Tjazyk::TotoceneSkupiny>);
}  // namespace otocene
namespace plochy {
using Skupina = Tjazyk::Tplocha;
const std::array texty{
    T(novyProjekt, "Nový projekt", "New project"),
    T(ulozitProjekt, "Uložit projekt", "Save project"),
    T(zavritProjekt, "Zavřít projekt", "Close project"),
    T(posledniProjekty, "Naposledy otevřené", "Recent projects"),
    T(zadnyPosledni, "(žádný)", "(none)"),
    T(zpet, "Zpět", "Undo"),
    T(znovu, "Znovu", "Redo"),
    T(napoveda, "Nápověda", "Help"),
    T(obsah, "Obsah", "Contents"),
    T(dozadu, "Zpět", "Back"),
    T(dopredu, "Vpřed", "Forward"),
    T(neulozeneZmeny, "Projekt obsahuje neuložené změny. Chcete je uložit?",
      "The project has unsaved changes. Do you want to save them?"),
    T(neukladat, "Neukládat", "Don't save"),
    T(souborExistuje, "Soubor již existuje:", "The file already exists:"),
    T(nahraditSoubor, "Chcete jej nahradit?", "Do you want to replace it?"),
    T(nicNenalezeno, "Žádný řádek neodpovídá hledaným atributům.", "No row matches the searched attributes."),
    T(zadnyChybny, "Žádný řádek není označen jako chybný.", "No row is flagged as incorrect."),
    T(nelzeOtevrit, "Soubor nelze otevřít:", "The file cannot be opened:"),
    T(neznamyTyp, "Otevřít lze projekt (.kpj) a měření (.mtx, .asc), ne tento soubor:",
      "A project (.kpj) and measurements (.mtx, .asc) can be opened, not this file:"),
    T(duvodChyby1, "Nejprve odstraňte %1 označený záznam (F2 jej najde)", "Remove the %1 flagged record first (F2 finds it)"),
    T(duvodChyby2, "Nejprve odstraňte %1 označené záznamy (F2 je najde)", "Remove the %1 flagged records first (F2 finds them)"),
    T(duvodChyby5, "Nejprve odstraňte %1 označených záznamů (F2 je najde)",
      "Remove the %1 flagged records first (F2 finds them)"),
    T(duvodAnalyzaHotova, "Analýza je hotová; po změně dat nebo nastavení ji lze spustit znovu",
      "The analysis is up to date; change the data or the settings to run it again"),
    T(duvodZadnaMereni, "Nejprve přidejte měření (%1)", "Add measurements first (%1)"),
    T(duvodZapnout, "Nejprve zapněte %1", "Switch on %1 first"),
    T(duvodBezSkupin, "Žádné měření nepatří do měřické skupiny (obě polohy dalekohledu)",
      "No measurement belongs to a measuring set (both telescope faces)"),
    T(duvodNejdriv, "Nejprve spusťte %1", "Run %1 first"),
    T(duvodAnalyzaPrazdna, "Analýza nepřipravila žádná data tohoto druhu", "The analysis prepared no data of this kind"),
    T(duvodVyberRadek, "Nejprve vyberte řádek", "Select a row first"),
    T(duvodJedenRadek, "Vyberte právě jeden řádek", "Select exactly one row"),
    T(duvodNejvyseJeden, "Vyberte nejvýše jeden řádek", "Select at most one row"),
    T(duvodSchranka, "Nejprve zkopírujte nebo vyjměte záznamy", "Copy or cut records first"),
    T(duvodPrazdnySeznam, "Seznam je prázdný", "The list is empty"),
    T(duvodVseVeSkupinach, "Všechna měření patří do měřických skupin", "Every measurement belongs to a measuring set"),
    T(duvodMaloMereni, "Jsou potřeba alespoň 4 měření", "At least 4 measurements are needed"),
    T(duvodHledani, "Nejprve hledejte (%1)", "Search first (%1)"),
    T(duvodNevypocteno, "Analýza tuto přesnost nevypočetla (chybí opakovaná nebo protisměrná měření)",
      "The analysis could not compute this accuracy (no repeated or reciprocal observations)"),
    T(duvodTransformaceHotova, "Analýza transformace je hotová; po změně identických bodů ji lze spustit znovu",
      "The transformation analysis is up to date; change the identical points to run it again"),
    T(duvodVylouceniVypnuto, "Vylučování odlehlých hodnot tohoto druhu je vypnuto (%1)",
      "Rejection of outliers of this kind is switched off (%1)"),
    T(duvodBezDatDruhu, "Výsledek neobsahuje žádná data tohoto druhu", "The result holds no data of this kind"),
    T(duvodNeniCoVratit, "Není co vrátit", "Nothing to undo"),
    T(duvodNeniCoZopakovat, "Není co zopakovat", "Nothing to redo"),
    T(duvodZpracovani, "Probíhá zpracování", "A command is running"),
};
static_assert(texty.size() == PocetPoli<Tjazyk::Tplocha>);
}  // namespace plochy

// The unit labels, filled from the unit codes.
const std::array<std::pair<std::string TpopisJednotky::*, const char*>, 6> jednotky{{
    {&TpopisJednotky::delka_hodnota, "delka_hodnota"},
    {&TpopisJednotky::delka_odchylka, "delka_odchylka"},
    {&TpopisJednotky::smer_hodnota, "smer_hodnota"},
    {&TpopisJednotky::smer_odchylka, "smer_odchylka"},
    {&TpopisJednotky::x_hodnota, "x_hodnota"},
    {&TpopisJednotky::x_odchylka, "x_odchylka"},
}};
static_assert(jednotky.size() == PocetPoli<TpopisJednotky>);

#undef T
#undef T1

// The robust estimators, named alike in both languages.
const std::array<const char*, 12> odhady{"Huber", "M-huber", "Hampel", "Talwar", "Cauchy", "Tukey",
                                         "Geman", "Andrews", "Welsh", "Fair", "L1 Norm", "L1/L2 Norm"};

template <class S, std::size_t N>
void Vyplnit(S& skupina, const std::array<Ttext<S>, N>& texty, bool anglicky)
{
    for (const auto& t : texty) skupina.*t.pole = anglicky ? t.anglicky : t.cesky;
}

template <class S, std::size_t N>
void Vyjmenovat(const S& skupina, const std::array<Ttext<S>, N>& texty, const char* nazevSkupiny,
                std::vector<std::pair<std::string, const std::string*>>& vystup)
{
    for (const auto& t : texty)
        vystup.emplace_back(std::string(nazevSkupiny) + "." + t.nazev, &(skupina.*t.pole));
}

template <class S, std::size_t N>
void Vyjmenovat(const S& skupina, const std::array<std::pair<std::string S::*, const char*>, N>& pole,
                const char* nazevSkupiny, std::vector<std::pair<std::string, const std::string*>>& vystup)
{
    for (const auto& [p, nazev] : pole)
        vystup.emplace_back(std::string(nazevSkupiny) + "." + nazev, &(skupina.*p));
}

// Unit labels: value and deviation per unit code.
const char* JednotkaDelky(int kod, bool odchylka)
{
    if (kod == 1) return odchylka ? "pt" : "ft";
    return odchylka ? "mm" : "m";
}

const char* JednotkaUhlu(int kod, bool odchylka)
{
    switch (kod) {
    case 1: return odchylka ? "mgon" : "gon";
    case 2: return odchylka ? "mdeg" : "deg";
    case 3: return odchylka ? "sec" : "dms";
    default: return odchylka ? "mrad" : "rad";
    }
}

}  // namespace

std::string Tjazyk::Pripona(TdruhSouboru druh, int typ)
{
    switch (druh) {
    case TdruhSouboru::suroveMereni: return typ == 1 ? ".asc" : ".mtx";
    case TdruhSouboru::projekt: return ".kpj";
    case TdruhSouboru::etapa: return ".epc";
    case TdruhSouboru::souradnice:
    case TdruhSouboru::meritko:
    case TdruhSouboru::doplnek:
    case TdruhSouboru::protokol: return ".txt";
    }
    return ".txt";
}

void Tjazyk::Default(const TvolbaJazyka& volba)
{
    typJazyk = volba.typJazyk == jazykAnglicky ? jazykAnglicky : jazykCesky;
    const bool en = typJazyk == jazykAnglicky;
    NastavitJazykSouboru(typJazyk); // the reasons of failed reads and saves

    Vyplnit(filter, filtry::texty, en);
    filter.priponaSuroveMereni = Pripona(TdruhSouboru::suroveMereni, volba.typSuroveMereni);
    filter.priponaSouradnice = Pripona(TdruhSouboru::souradnice, volba.typSouradnice);
    filter.priponaProjekt = Pripona(TdruhSouboru::projekt, volba.typProjekt);
    filter.priponaMeritko = Pripona(TdruhSouboru::meritko, volba.typMeritko);
    filter.priponaDoplnek = Pripona(TdruhSouboru::doplnek, volba.typDoplnek);
    filter.priponaProtokol = Pripona(TdruhSouboru::protokol, volba.typProtokol);
    filter.priponaEtapa = Pripona(TdruhSouboru::etapa, volba.typEtapa);

    Vyplnit(popis, popisy::texty, en);

    popisJednotky.delka_hodnota = JednotkaDelky(volba.delka, false);
    popisJednotky.delka_odchylka = JednotkaDelky(volba.delka, true);
    popisJednotky.smer_hodnota = JednotkaUhlu(volba.uhel, false);
    popisJednotky.smer_odchylka = JednotkaUhlu(volba.uhel, true);
    popisJednotky.x_hodnota = JednotkaDelky(volba.souradnice, false);
    popisJednotky.x_odchylka = JednotkaDelky(volba.souradnice, true);

    Vyplnit(tlacitko, tlacitka::texty, en);
    Vyplnit(hlaseni, zpravy::texty, en);
    Vyplnit(nadpis, nadpisy::texty, en);
    typOdhadu.assign(odhady.begin(), odhady.end());
    Vyplnit(protokol, protokoly::texty, en);
    Vyplnit(spolehlivost, spolehlivosti::texty, en);
    Vyplnit(otoceneSkupiny, otocene::texty, en);
    Vyplnit(plocha, plochy::texty, en);
}

void Tjazyk::Default(const Tnastaveni& nastaveni)
{
    TvolbaJazyka volba;
    volba.typJazyk = nastaveni.typJazyk;
    volba.uhel = nastaveni.jednotky.uhel;
    volba.delka = nastaveni.jednotky.delka;
    volba.souradnice = nastaveni.jednotky.souradnice;
    volba.typSuroveMereni = nastaveni.souborVstup.typSuroveMereni;
    volba.typSouradnice = nastaveni.souborVstup.typSouradnice;
    volba.typProjekt = nastaveni.souborVstup.typProjekt;
    volba.typMeritko = nastaveni.souborVstup.typMeritko;
    volba.typDoplnek = nastaveni.souborVstup.typDoplnek;
    volba.typProtokol = nastaveni.souborVstup.typProtokol;
    volba.typEtapa = nastaveni.souborVstup.typEtapa;
    Default(volba);
}

std::vector<std::pair<std::string, const std::string*>> Tjazyk::VsechnaPole() const
{
    std::vector<std::pair<std::string, const std::string*>> vystup;
    Vyjmenovat(filter, filtry::texty, "filter", vystup);
    Vyjmenovat(filter, filtry::pripony, "filter", vystup);
    Vyjmenovat(popis, popisy::texty, "popis", vystup);
    Vyjmenovat(popisJednotky, jednotky, "popisJednotky", vystup);
    Vyjmenovat(tlacitko, tlacitka::texty, "tlacitko", vystup);
    Vyjmenovat(hlaseni, zpravy::texty, "hlaseni", vystup);
    Vyjmenovat(nadpis, nadpisy::texty, "nadpis", vystup);
    Vyjmenovat(protokol, protokoly::texty, "protokol", vystup);
    Vyjmenovat(spolehlivost, spolehlivosti::texty, "spolehlivost", vystup);
    Vyjmenovat(otoceneSkupiny, otocene::texty, "otoceneSkupiny", vystup);
    Vyjmenovat(plocha, plochy::texty, "plocha", vystup);
    return vystup;
}
