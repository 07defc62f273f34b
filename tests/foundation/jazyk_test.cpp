#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "foundation/Jazyk.h"

namespace {

Tjazyk Jazyk(std::uint8_t typJazyk, std::uint8_t uhel = 1, std::uint8_t delka = 0,
             std::uint8_t souradnice = 0)
{
    TvolbaJazyka volba;
    volba.typJazyk = typJazyk;
    volba.uhel = uhel;
    volba.delka = delka;
    volba.souradnice = souradnice;
    Tjazyk j;
    j.Default(volba);
    return j;
}

std::map<std::string, std::string> Texty(const Tjazyk& j)
{
    std::map<std::string, std::string> m;
    for (const auto& [nazev, text] : j.VsechnaPole()) m[nazev] = *text;
    return m;
}

bool JePlatneUtf8(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int delka = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (delka == 0 || i + delka > s.size()) return false;
        for (int k = 1; k < delka; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += delka;
    }
    return true;
}

}  // namespace

TEST(Jazyk, EveryFieldIsListedOnceAndFilledInBothLanguages)
{
    constexpr std::size_t s = sizeof(std::string);
    const std::size_t pocet = sizeof(Tfilter) / s + sizeof(Tpopis) / s + sizeof(TpopisJednotky) / s +
                              sizeof(Ttlacitko) / s + sizeof(Thlaseni) / s + sizeof(Tnadpis) / s +
                              sizeof(Tjazyk::Tprotokol) / s + sizeof(Tjazyk::Tspolehlivost) / s +
                              sizeof(Tjazyk::TotoceneSkupiny) / s + sizeof(Tjazyk::Tplocha) / s;
    for (std::uint8_t typ : {jazykCesky, jazykAnglicky}) {
        const Tjazyk j = Jazyk(typ);
        const auto pole = j.VsechnaPole();
        ASSERT_EQ(pole.size(), pocet);
        std::set<const std::string*> adresy;
        std::set<std::string> nazvy;
        for (const auto& [nazev, text] : pole) {
            EXPECT_TRUE(adresy.insert(text).second) << "listed twice: " << nazev;
            EXPECT_TRUE(nazvy.insert(nazev).second) << nazev;
            const auto* zacatek = reinterpret_cast<const char*>(&j);
            const auto* adresa = reinterpret_cast<const char*>(text);
            EXPECT_TRUE(adresa >= zacatek && adresa < zacatek + sizeof(Tjazyk)) << nazev;
            EXPECT_FALSE(text->empty()) << "empty in language " << int(typ) << ": " << nazev;
            EXPECT_TRUE(JePlatneUtf8(*text)) << nazev;
        }
    }
}

TEST(Jazyk, TextsAreEmptyUntilDefault)
{
    Tjazyk j;
    for (const auto& [nazev, text] : j.VsechnaPole()) EXPECT_TRUE(text->empty()) << nazev;
    EXPECT_TRUE(j.typOdhadu.empty());
}

TEST(Jazyk, SwitchingLanguageChangesEveryCaptionButTheLanguageIndependentOnes)
{
    const auto cz = Texty(Jazyk(jazykCesky));
    const auto en = Texty(Jazyk(jazykAnglicky));
    const std::set<std::string> stejne{
        "popis.x", "popis.y", "popis.z", "popis.verzeCislo", "popis.kartavoNazev", "popis.text",
        "tlacitko.ok", "protokol.data",
        "filter.priponaSuroveMereni", "filter.priponaSouradnice", "filter.priponaProjekt",
        "filter.priponaMeritko", "filter.priponaDoplnek", "filter.priponaProtokol", "filter.priponaEtapa",
        "popisJednotky.delka_hodnota", "popisJednotky.delka_odchylka", "popisJednotky.smer_hodnota",
        "popisJednotky.smer_odchylka", "popisJednotky.x_hodnota", "popisJednotky.x_odchylka"};
    std::set<std::string> skupinySeZmenou;
    for (const auto& [nazev, text] : cz) {
        if (stejne.count(nazev)) {
            EXPECT_EQ(text, en.at(nazev)) << nazev;
        } else {
            EXPECT_NE(text, en.at(nazev)) << "not translated: " << nazev;
            skupinySeZmenou.insert(nazev.substr(0, nazev.find('.')));
        }
    }
    EXPECT_EQ(skupinySeZmenou, (std::set<std::string>{"filter", "popis", "tlacitko", "hlaseni", "nadpis",
                                                      "protokol", "spolehlivost", "otoceneSkupiny",
                                                      "plocha"}));
    EXPECT_EQ(cz.at("popis.x"), "X");
    EXPECT_EQ(cz.at("popis.verzeCislo"), "3.5.1");
    EXPECT_EQ(cz.at("popis.kartavoNazev"), "Kartavo");
    EXPECT_EQ(cz.at("tlacitko.ok"), "OK");
}

TEST(Jazyk, SwitchingBackLeavesNoTraceOfTheOtherLanguage)
{
    TvolbaJazyka volba;
    Tjazyk j;
    volba.typJazyk = jazykAnglicky;
    j.Default(volba);
    EXPECT_EQ(j.TypJazyk(), jazykAnglicky);
    volba.typJazyk = jazykCesky;
    j.Default(volba);
    EXPECT_EQ(j.TypJazyk(), jazykCesky);
    EXPECT_EQ(Texty(j), Texty(Jazyk(jazykCesky)));
    EXPECT_EQ(j.typOdhadu.size(), 12u);  // refilled, not appended to
}

TEST(Jazyk, UnknownLanguageCodeGivesCzech)
{
    EXPECT_EQ(Texty(Jazyk(7)), Texty(Jazyk(jazykCesky)));
    EXPECT_EQ(Jazyk(7).TypJazyk(), jazykCesky);
}

TEST(Jazyk, QuotedTextsAreKeptAsStored)
{
    struct Pripad { const char* pole; const char* cesky; const char* anglicky; };
    const Pripad pripady[] = {
        {"hlaseni.poceZaznamu", "Počet měřeni: ", "Number of measurements: "},
        {"hlaseni.uspesneOtevrenProjekt", "Projekt byl úspěšně otevřen.", "The project was successfully opended."},
        {"hlaseni.chybaPriUkladani", "Při ukládání souboru došlo k chybě!", "An error occurred during the save process!"},
        {"hlaseni.nekonvergujiciProces", "Chyba nekonvergence iteračního vyrovnání.",
         "Non-convergence error in iterative adjusment."},
        {"hlaseni.presunVybranychZaznamu", "Přesunout vybraná měření do stanoviska s pořadovým číslem:",
         "Relocate measurements to the standpoint with the serial number: "},
        {"hlaseni.opravduSmazatZaznam", "Opravdu chcete odstranit vybraná měření? (Počet vybraných měření: ",
         "Do you really want to delete the selected measurements? (Number of measurements: "},
        {"filter.typSuroveMereni", "Maticový formát MTX|*.mtx|Měřeni ASC|*.asc",
         "Matrix format MTX|*.mtx|Measurements ASC|*.asc"},
        {"filter.typProjekt", "Kartavo projekt|*.kpj|", "Kartavo project|*.kpj"},
        {"filter.typEtapa", "Kartavo etapa|*.epc|", "Kartavo epoch|*.epc"},
        {"filter.typSouradnice", "Textový format XYZ|*.txt|Textový format YXZ|*.txt",
         "Text format XYZ|*.txt|Text format YXZ|*.txt"},
        {"nadpis.varovani", "Upozornění", "Warning"},
        {"nadpis.chyba", "Chyba", "Error"},
        {"nadpis.pridatSurovaMereni", "Přidat surová měření", "Add raw measurements"},
        {"tlacitko.zpracovani", "Zpracování", "Processing"},
        {"tlacitko.ano", "Ano", "Yes"},
        {"tlacitko.ne", "Ne", "No"},
        {"tlacitko.seradPoloha", "Setřídit měřění dle polohy dalekohledu", "Sort measurements according to positions"},
        {"popis.hladinaVeVysce", "Hladina v nadmořské výšce", "Level at an altitude of"},
        {"tlacitko.vyrovaniSite", "Vyrovnání sítě", "Network adjustment"},
        {"tlacitko.bodASmernik", "Transformace na bod a směrník", "Point and bearing transformation"},
        {"popis.verzeDatum", "(19.06.2016)", "(19/06/2016)"},
        {"popis.delka", "Šikmá délka", "Slope distance"},
        {"popis.cernobily", "Černobílý", "Black - white"},
        {"protokol.protokol1", "Protokol", "Protocol"},
        {"protokol.poradiChybnehoRadku", "Pořadí chybného řádku (ignorovány prázdné řádky)",
         "Added / Serial number of incorrect line (blank lines ignored)"},
    };
    const auto cz = Texty(Jazyk(jazykCesky));
    const auto en = Texty(Jazyk(jazykAnglicky));
    for (const auto& p : pripady) {
        EXPECT_EQ(cz.at(p.pole), p.cesky) << p.pole;
        EXPECT_EQ(en.at(p.pole), p.anglicky) << p.pole;
    }
}

TEST(Jazyk, CompositeCaptionsReadNaturally)
{
    // Captions that other windows and the report assemble from several fields.
    const Tjazyk cz = Jazyk(jazykCesky);
    const Tjazyk en = Jazyk(jazykAnglicky);
    auto male = [](std::string s) {  // lower-case of the first letter, enough for these words
        if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
        return s;
    };
    EXPECT_EQ(cz.tlacitko.fixni + " " + "body", "Fixní body");
    EXPECT_EQ(en.tlacitko.fixni + " " + male(en.popis.body), "Fixed points");
    EXPECT_EQ(en.popis.surova + " " + male(en.popis.mereni), "Raw measurements");
    EXPECT_EQ(en.popis.vyrovnane + " " + male(en.popis.souradnice), "Adjusted coordinates");
    EXPECT_EQ(" (" + en.popis.aposteriorni + " " + male(en.popis.presnost) + ")", " (A posteriori accuracy)");
    EXPECT_EQ(en.nadpis.zakladniInfoTransformaceSVyrovnanim + " - " + en.popis.transformacniKlic,
              "Basic information about transformation with adjustment - Transformation parameters");
    EXPECT_EQ(en.tlacitko.identickeBody + " - " + en.tlacitko.vstupniSystem2, "Identical points - Input coordinate system");
    EXPECT_EQ(cz.tlacitko.otevrit + " Kartavo " + cz.tlacitko.projekt, "Otevřít Kartavo projekt");
    EXPECT_EQ(en.tlacitko.ulozit + " " + en.tlacitko.jako + " Kartavo " + en.tlacitko.projekt, "Save as Kartavo project");
    EXPECT_EQ(cz.tlacitko.kresba + " - " + cz.tlacitko.vyrovaniSite, "Kresba - Vyrovnání sítě");
    EXPECT_EQ(cz.nadpis.pridatBody + " - " + cz.popis.meritkoveKoeficienty, "Přidat body - Měřítkové koeficienty");
    EXPECT_EQ(en.nadpis.pridatBody + " - " + en.popis.meritkoveKoeficienty, "Add points - Scale factors");
    EXPECT_EQ(en.tlacitko.najit + " " + male(en.tlacitko.chybne), "Find incorrect");
}

TEST(Jazyk, UnitLabelsFollowTheUnitCodes)
{
    struct Pripad { std::uint8_t uhel; const char* hodnota; const char* odchylka; };
    for (const Pripad& p : {Pripad{0, "rad", "mrad"}, Pripad{1, "gon", "mgon"}, Pripad{2, "deg", "mdeg"},
                            Pripad{3, "dms", "sec"}, Pripad{9, "rad", "mrad"}}) {
        const Tjazyk j = Jazyk(jazykAnglicky, p.uhel);
        EXPECT_EQ(j.popisJednotky.smer_hodnota, p.hodnota) << int(p.uhel);
        EXPECT_EQ(j.popisJednotky.smer_odchylka, p.odchylka) << int(p.uhel);
    }
    // Lengths and coordinates have their own codes.
    const Tjazyk j = Jazyk(jazykCesky, 1, 1, 0);
    EXPECT_EQ(j.popisJednotky.delka_hodnota, "ft");
    EXPECT_EQ(j.popisJednotky.delka_odchylka, "pt");
    EXPECT_EQ(j.popisJednotky.x_hodnota, "m");
    EXPECT_EQ(j.popisJednotky.x_odchylka, "mm");
    const Tjazyk k = Jazyk(jazykCesky, 1, 0, 1);
    EXPECT_EQ(k.popisJednotky.delka_hodnota, "m");
    EXPECT_EQ(k.popisJednotky.x_hodnota, "ft");
    EXPECT_EQ(k.popisJednotky.x_odchylka, "pt");
    // The spelled-out case: English, gon.
    const Tjazyk e = Jazyk(jazykAnglicky, 1);
    EXPECT_EQ(e.popisJednotky.smer_hodnota, "gon");
    EXPECT_EQ(e.popisJednotky.smer_odchylka, "mgon");
    EXPECT_EQ(e.hlaseni.chybaPriUkladani, "An error occurred during the save process!");
}

TEST(Jazyk, ExtensionsFollowTheSelectedInputTypes)
{
    TvolbaJazyka volba;
    Tjazyk j;
    volba.typSuroveMereni = 0;
    j.Default(volba);
    EXPECT_EQ(j.filter.priponaSuroveMereni, ".mtx");
    volba.typSuroveMereni = 1;
    j.Default(volba);
    EXPECT_EQ(j.filter.priponaSuroveMereni, ".asc");
    EXPECT_EQ(j.filter.priponaSouradnice, ".txt");
    EXPECT_EQ(j.filter.priponaProjekt, ".kpj");
    EXPECT_EQ(j.filter.priponaMeritko, ".txt");
    EXPECT_EQ(j.filter.priponaDoplnek, ".txt");
    EXPECT_EQ(j.filter.priponaProtokol, ".txt");
    EXPECT_EQ(j.filter.priponaEtapa, ".epc");
    volba.typSouradnice = 1;  // YXZ is a text file as well
    j.Default(volba);
    EXPECT_EQ(j.filter.priponaSouradnice, ".txt");
    EXPECT_EQ(Tjazyk::Pripona(TdruhSouboru::suroveMereni, 5), ".mtx");
}

TEST(Jazyk, EstimatorNamesAreTheSameInBothLanguages)
{
    const std::vector<std::string> jmena{"Huber", "M-huber", "Hampel", "Talwar", "Cauchy", "Tukey",
                                         "Geman", "Andrews", "Welsh", "Fair", "L1 Norm", "L1/L2 Norm"};
    EXPECT_EQ(Jazyk(jazykCesky).typOdhadu, jmena);
    EXPECT_EQ(Jazyk(jazykAnglicky).typOdhadu, jmena);
}

#include "foundation/Nastaveni.h"

TEST(Jazyk, DefaultReadsLanguageUnitsAndInputTypesFromTheSettings)
{
    Tnastaveni nastaveni;
    nastaveni.Default();
    Tjazyk j;
    j.Default(nastaveni);  // factory settings: Czech, gon, metres, measurements ".asc"
    EXPECT_EQ(j.TypJazyk(), jazykCesky);
    EXPECT_EQ(j.nadpis.chyba, "Chyba");
    EXPECT_EQ(j.popisJednotky.smer_hodnota, "gon");
    EXPECT_EQ(j.popisJednotky.delka_odchylka, "mm");
    EXPECT_EQ(j.filter.priponaSuroveMereni, ".asc");

    nastaveni.typJazyk = 1;
    nastaveni.jednotky.uhel = 3;
    nastaveni.jednotky.souradnice = 1;
    nastaveni.souborVstup.typSuroveMereni = 0;
    j.Default(nastaveni);
    EXPECT_EQ(j.nadpis.chyba, "Error");
    EXPECT_EQ(j.popisJednotky.smer_hodnota, "dms");
    EXPECT_EQ(j.popisJednotky.smer_odchylka, "sec");
    EXPECT_EQ(j.popisJednotky.x_hodnota, "ft");
    EXPECT_EQ(j.popisJednotky.delka_hodnota, "m");
    EXPECT_EQ(j.filter.priponaSuroveMereni, ".mtx");
}
