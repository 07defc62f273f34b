#include "shell/HlavniMenu.h"

#include <functional>

#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "shell/Jadro.h"
#include "shell/Zpet.h"

namespace {

const std::string tecky = " ...";

std::string zavorka(const std::string& a, const std::string& b) { return a + " (" + MalaPismena(b) + ")"; }

using Tpopisek = std::function<std::string(const Tjazyk&)>;

struct Tdefinice {
    TpolozkaMenu polozka;
    Tpopisek popisek;
};

const std::vector<Tdefinice>& Definice()
{
    static const std::vector<Tdefinice> d = [] {
        std::vector<Tdefinice> v;
        auto add = [&](const char* jmeno, const char* rodic, Tpopisek p, bool sep = false, bool check = false) {
            v.push_back({{jmeno, rodic, check, sep}, std::move(p)});
        };
        // Hlavní
        add("Hlavni1", "", [](const Tjazyk& j) { return j.tlacitko.hlavni; });
        add("Pridat1", "Hlavni1", [](const Tjazyk& j) { return j.tlacitko.pridat + tecky; });
        add("UlozitJako1", "Hlavni1", [](const Tjazyk& j) { return j.tlacitko.ulozit + " " + j.tlacitko.jako + tecky; });
        add("Export1", "Hlavni1", [](const Tjazyk& j) { return j.tlacitko.exportovat + tecky; });
        add("NovyProjekt1", "Hlavni1", [](const Tjazyk& j) { return j.plocha.novyProjekt; }, true);
        add("ProjektOtevrit1", "Hlavni1",
            [](const Tjazyk& j) { return j.tlacitko.otevrit + " " + MalaPismena(j.tlacitko.projekt) + tecky; });
        add("PosledniProjekty1", "Hlavni1", [](const Tjazyk& j) { return j.plocha.posledniProjekty; });
        add("ProjektUlozit1", "Hlavni1", [](const Tjazyk& j) { return j.plocha.ulozitProjekt; });
        add("ProjektUlozitJako1", "Hlavni1", [](const Tjazyk& j) {
            return j.tlacitko.ulozit + " " + j.tlacitko.jako + " " + MalaPismena(j.tlacitko.projekt) + tecky;
        });
        add("ProjektZavrit1", "Hlavni1", [](const Tjazyk& j) { return j.plocha.zavritProjekt; });
        add("Nastaveni1", "Hlavni1", [](const Tjazyk& j) { return j.tlacitko.nastaveni; }, true);
        add("Jazyk1", "Nastaveni1", [](const Tjazyk& j) { return j.tlacitko.Jazyk; });
        add("Cestina1", "Jazyk1", [](const Tjazyk&) { return std::string("CZ"); }, false, true);
        add("Anglicitina1", "Jazyk1", [](const Tjazyk&) { return std::string("EN"); }, false, true);
        add("Jednotky1", "Nastaveni1", [](const Tjazyk& j) { return j.tlacitko.jednotky + tecky; }, true);
        add("Kontrola2", "Nastaveni1", [](const Tjazyk& j) { return j.tlacitko.kontrola + tecky; });
        add("ZrcadlitMereni2", "Nastaveni1", [](const Tjazyk& j) { return j.tlacitko.zrcadleni + tecky; });
        add("ZkresleniDelek2", "Nastaveni1", [](const Tjazyk& j) { return j.popis.redukceDelek + tecky; });
        add("VyrovnaniSite2", "Nastaveni1", [](const Tjazyk& j) { return j.tlacitko.vyrovaniSite + tecky; });
        add("TransformaceSVyrovnanim1", "Nastaveni1", [](const Tjazyk& j) { return j.tlacitko.transformace + tecky; });
        add("ProtokolNastaveni1", "Nastaveni1", [](const Tjazyk& j) { return j.protokol.protokol1 + tecky; });
        add("Zavrit1", "Hlavni1", [](const Tjazyk& j) { return j.tlacitko.ukoncit; }, true);
        // Měření
        add("Mereni1", "", [](const Tjazyk& j) { return j.popis.mereni; });
        add("Zpet1", "Mereni1", [](const Tjazyk& j) { return j.plocha.zpet; });
        add("Znovu1", "Mereni1", [](const Tjazyk& j) { return j.plocha.znovu; });
        add("Novy2", "Mereni1", [](const Tjazyk& j) { return j.tlacitko.novy + tecky; }, true);
        add("NovyZaznam2", "Novy2", [](const Tjazyk& j) { return j.popis.mereni + tecky; });
        add("NovyStanovisko2", "Novy2", [](const Tjazyk& j) { return j.popis.stanovisko + tecky; });
        add("Upravit2", "Mereni1", [](const Tjazyk& j) { return j.tlacitko.upravit + tecky; });
        add("Smazat2", "Mereni1", [](const Tjazyk& j) { return j.tlacitko.smazat; });
        add("Hledat1", "Mereni1", [](const Tjazyk& j) { return j.tlacitko.najit + tecky; }, true);
        add("HledatDalsi1", "Mereni1",
            [](const Tjazyk& j) { return j.tlacitko.najit + " " + MalaPismena(j.tlacitko.dalsi); });
        add("HledatPredchozi1", "Mereni1",
            [](const Tjazyk& j) { return j.tlacitko.najit + " " + MalaPismena(j.tlacitko.predchozi); });
        add("HledatChybu1", "Mereni1",
            [](const Tjazyk& j) { return j.tlacitko.najit + " " + MalaPismena(j.tlacitko.chybne); });
        add("Posun1", "Mereni1", [](const Tjazyk& j) { return j.tlacitko.posun; }, true);
        add("Posunnahoru2", "Posun1", [](const Tjazyk& j) { return j.tlacitko.posunNahoru; });
        add("Posundolu2", "Posun1", [](const Tjazyk& j) { return j.tlacitko.posunDolu; });
        add("Presun1", "Mereni1", [](const Tjazyk& j) { return j.tlacitko.presun; });
        add("Kopirovat2", "Mereni1", [](const Tjazyk& j) { return j.tlacitko.kopirovat; }, true);
        add("Vyjmout2", "Mereni1", [](const Tjazyk& j) { return j.tlacitko.vyjmout; });
        add("Vlozit2", "Mereni1", [](const Tjazyk& j) { return j.tlacitko.vlozit2; });
        // Výběr
        add("Vyber1", "", [](const Tjazyk& j) { return j.tlacitko.vyber; });
        add("OznacitVse1", "Vyber1", [](const Tjazyk& j) { return j.tlacitko.vybratVse; });
        add("OdznacitVse1", "Vyber1", [](const Tjazyk& j) { return j.tlacitko.zrusitVyber; });
        add("OznacStanovisko1", "Vyber1", [](const Tjazyk& j) { return j.popis.stanovisko; }, true);
        add("OznacStanoviskoStanovisko1", "Vyber1",
            [](const Tjazyk& j) { return zavorka(j.popis.stanovisko, j.popis.stanovisko); });
        add("OznacStanoviskoSkupina1", "Vyber1",
            [](const Tjazyk& j) { return zavorka(j.popis.stanovisko, j.popis.skupina); });
        add("OznacCil1", "Vyber1", [](const Tjazyk& j) { return j.popis.cil; }, true);
        add("OznacCilStanovisko1", "Vyber1", [](const Tjazyk& j) { return zavorka(j.popis.cil, j.popis.stanovisko); });
        add("OznacCilSkupina1", "Vyber1", [](const Tjazyk& j) { return zavorka(j.popis.cil, j.popis.skupina); });
        add("OznacCilStanoviskoPoloha1", "Vyber1", [](const Tjazyk& j) {
            return zavorka(j.popis.cil, j.popis.stanovisko + ", " + j.popis.poloha);
        });
        add("OznacStanoviskoCil1", "Vyber1",
            [](const Tjazyk& j) { return j.popis.stanovisko + " >> " + j.popis.cil; }, true);
        add("OznacStanoviskoCilAZpet1", "Vyber1",
            [](const Tjazyk& j) { return j.popis.stanovisko + " <> " + j.popis.cil; });
        add("VyberDleAtributu1", "Vyber1", [](const Tjazyk& j) { return j.tlacitko.dleAtributu + tecky; }, true);
        // Identifikace
        add("Identifikace1", "", [](const Tjazyk& j) { return j.tlacitko.identifikace; });
        add("IdentifikujPoloha1", "Identifikace1", [](const Tjazyk& j) { return j.popis.poloha; }, false, true);
        add("IdentifikujSkupina1", "Identifikace1", [](const Tjazyk& j) { return j.popis.skupina; }, false, true);
        add("RozdilPoloh1", "Identifikace1", [](const Tjazyk& j) { return j.tlacitko.rozdilPoloh + " [II-I]"; }, true);
        add("PrumerPoloh1", "Identifikace1", [](const Tjazyk& j) { return j.tlacitko.prumerPoloh + " [I/II]"; });
        add("PrumerSkupin1", "Identifikace1", [](const Tjazyk& j) { return j.tlacitko.prumerSkupin; });
        add("KamenKamen1", "Identifikace1", [](const Tjazyk& j) { return j.tlacitko.kamenKamen; });
        add("SeradPoloha1", "Identifikace1", [](const Tjazyk& j) { return j.tlacitko.seradPoloha; }, true);
        add("SeradPrniDruhaZaSebou1", "Identifikace1", [](const Tjazyk& j) { return j.tlacitko.seradPrniDruhaZaSebou; });
        add("ZrcadlitMereni1", "Identifikace1",
            [](const Tjazyk& j) { return j.tlacitko.zrcadliZaznamyBezSkupiny; }, true);
        add("SmazatNezarazene1", "Identifikace1", [](const Tjazyk& j) { return j.tlacitko.smazZaznamyBezSkupiny; });
        // Kontrola
        add("Kontrola1", "", [](const Tjazyk& j) { return j.tlacitko.kontrola; });
        add("KontrolaHodnota1", "Kontrola1", [](const Tjazyk& j) { return j.tlacitko.kontrolaZakladni; }, false, true);
        add("KontrolaRozdilPoloh1", "Kontrola1", [](const Tjazyk& j) { return j.tlacitko.rozdilPoloh; }, false, true);
        add("KontrolaRozdilSkupin1", "Kontrola1", [](const Tjazyk& j) { return j.tlacitko.rozdilSkupin; }, false, true);
        add("KontrolaVSE1", "Kontrola1", [](const Tjazyk& j) { return j.tlacitko.kontrolaVse; }, false, true);
        add("PrehledChyb1", "Kontrola1", [](const Tjazyk& j) { return j.tlacitko.prehledChyb; }, true, true);
        // Doplněk
        add("Doplnek1", "", [](const Tjazyk& j) { return j.popis.doplnek; });
        add("DoplnekSmernik1", "Doplnek1", [](const Tjazyk& j) { return j.popis.smernik + tecky; });
        add("DoplnekDelka1", "Doplnek1", [](const Tjazyk& j) { return j.popis.delka + tecky; });
        add("DoplnekPrevyseni1", "Doplnek1", [](const Tjazyk& j) { return j.popis.prevyseni + tecky; });
        add("DoplnekProvazeni1", "Doplnek1", [](const Tjazyk& j) { return j.popis.provazovani + tecky; });
        // Vyrovnání
        add("Vyrovnani1", "", [](const Tjazyk& j) { return j.tlacitko.vyrovnani; });
        add("AnalyzaSuroveMereni1", "Vyrovnani1", [](const Tjazyk& j) { return j.tlacitko.analyzaMereni; });
        add("FixniBody1", "Vyrovnani1",
            [](const Tjazyk& j) { return j.tlacitko.fixni + " " + MalaPismena(j.popis.body) + tecky; }, true);
        add("MeritkovyKoeficient1", "Vyrovnani1", [](const Tjazyk& j) { return j.popis.meritkoveKoeficienty + tecky; });
        add("VelicinyPredVyrovnanim1", "Vyrovnani1", [](const Tjazyk& j) { return j.tlacitko.velicinyPredVyrovnanim; }, true);
        add("MereniPredVyrovnanim1", "VelicinyPredVyrovnanim1", [](const Tjazyk& j) { return j.popis.mereni; });
        add("SouradnicePredVyrovnanim1", "VelicinyPredVyrovnanim1", [](const Tjazyk& j) { return j.popis.souradnice; });
        add("DoplnekSmernikPredVyrovnanim1", "VelicinyPredVyrovnanim1", [](const Tjazyk& j) { return j.popis.smernik; }, true);
        add("DoplnekDelkaPredVyrovnanim1", "VelicinyPredVyrovnanim1",
            [](const Tjazyk& j) { return zavorka(j.popis.delka, j.popis.doplnek); });
        add("DoplnekPrevyseniPredVyrovnanim1", "VelicinyPredVyrovnanim1", [](const Tjazyk& j) { return j.popis.prevyseni; });
        add("DoplnekProvazeniPredVyrovnanim1", "VelicinyPredVyrovnanim1", [](const Tjazyk& j) { return j.popis.provazovani; });
        add("RozdilMeziBody1", "Vyrovnani1", [](const Tjazyk& j) { return j.tlacitko.rozdilMeziBodySite; });
        add("DelkyFixniBody1", "RozdilMeziBody1",
            [](const Tjazyk& j) { return zavorka(j.popis.mereni, j.tlacitko.fixni + " " + j.popis.body); });
        add("DelkyVsechnyBody1", "RozdilMeziBody1",
            [](const Tjazyk& j) { return zavorka(j.popis.mereni, j.tlacitko.vsechny + " " + j.popis.body); });
        add("KontrolaDoplnekSmernik1", "RozdilMeziBody1", [](const Tjazyk& j) { return j.popis.smernik; }, true);
        add("KontrolaDoplnekDelka1", "RozdilMeziBody1",
            [](const Tjazyk& j) { return zavorka(j.popis.delka, j.popis.doplnek); });
        add("KontrolaDoplnekPrevyseni1", "RozdilMeziBody1", [](const Tjazyk& j) { return j.popis.prevyseni; });
        add("KontrolaDoplnekProvazeni1", "RozdilMeziBody1", [](const Tjazyk& j) { return j.popis.provazovani; });
        add("VnitrniPresnostSite1", "Vyrovnani1", [](const Tjazyk& j) { return j.popis.vnitrniPresnost; }, true);
        add("VnitrniPresnostSmer1", "VnitrniPresnostSite1", [](const Tjazyk& j) { return j.popis.smer; });
        add("VnitrniPresnostZenit1", "VnitrniPresnostSite1", [](const Tjazyk& j) { return j.popis.zenit; });
        add("VnitrniPresnostDelka1", "VnitrniPresnostSite1", [](const Tjazyk& j) { return j.popis.delka; });
        add("VnejsiPresnostSite1", "Vyrovnani1", [](const Tjazyk& j) { return j.popis.vnejsiPresnost; });
        add("VnejsiPresnostSmer1", "VnejsiPresnostSite1", [](const Tjazyk& j) { return j.popis.smer; });
        add("VnejsiPresnostZenit1", "VnejsiPresnostSite1", [](const Tjazyk& j) { return j.popis.zenit; });
        add("VnejsiPresnostDelka1", "VnejsiPresnostSite1", [](const Tjazyk& j) { return j.popis.delka; });
        add("NastaveniVah1", "Vyrovnani1", [](const Tjazyk& j) { return j.tlacitko.nastaveniVah; });
        add("UpravitApriorniPresnost1", "Vyrovnani1", [](const Tjazyk& j) {
            return j.tlacitko.upravit + " " + MalaPismena(j.tlacitko.presnostApriori) + tecky;
        });
        add("VyrovnaniSite1", "Vyrovnani1", [](const Tjazyk& j) { return j.tlacitko.vyrovaniSite; }, true);
        // O programu
        add("Oprogramu1", "", [](const Tjazyk& j) { return j.nadpis.oPragramu; });
        add("Napoveda1", "", [](const Tjazyk& j) { return j.plocha.napoveda; });
        // Popup menu of the grid
        add("Novy1", "Popup", [](const Tjazyk& j) { return j.tlacitko.novy + tecky; });
        add("NovyZaznam1", "Novy1", [](const Tjazyk& j) { return j.popis.mereni + tecky; });
        add("NovyStanovisko1", "Novy1", [](const Tjazyk& j) { return j.popis.stanovisko + tecky; });
        add("Upravit1", "Popup", [](const Tjazyk& j) { return j.tlacitko.upravit + tecky; });
        add("Smazat1", "Popup", [](const Tjazyk& j) { return j.tlacitko.smazat; });
        add("Posunnahoru1", "Popup", [](const Tjazyk& j) { return j.tlacitko.posunNahoru; }, true);
        add("Posundolu1", "Popup", [](const Tjazyk& j) { return j.tlacitko.posunDolu; });
        add("Kopirovat1", "Popup", [](const Tjazyk& j) { return j.tlacitko.kopirovat; }, true);
        add("Vyjmout1", "Popup", [](const Tjazyk& j) { return j.tlacitko.vyjmout; });
        add("Vlozit1", "Popup", [](const Tjazyk& j) { return j.tlacitko.vlozit2; });
        return v;
    }();
    return d;
}

} // namespace

const std::vector<TpolozkaMenu>& PolozkyHlavnihoMenu()
{
    static const std::vector<TpolozkaMenu> v = [] {
        std::vector<TpolozkaMenu> r;
        for (const auto& d : Definice()) r.push_back(d.polozka);
        return r;
    }();
    return v;
}

std::string PopisekPolozky(const Tjazyk& jazyk, const std::string& jmeno)
{
    for (const auto& d : Definice())
        if (d.polozka.jmeno == jmeno) return d.popisek(jazyk);
    return {};
}

std::map<std::string, bool> NastavitDostupnost(const Tjadro& jadro, const TstavMrizky& mrizka)
{
    std::map<std::string, bool> a;
    for (const auto& p : PolozkyHlavnihoMenu()) a[p.jmeno] = true;
    if (!jadro.JeVytvoreno()) return a;

    const auto& prep = jadro.nastaveni->prepinac;
    const auto& info = *jadro.info;
    const auto& am = info.analyzaMereni;
    const Tmereni& surova = *jadro.mereniSurova;

    const int plne = surova.PocetPlnychZaznamu();
    const int zarazene = surova.PocetRazazenychZaznamuDoSkupin();
    const int mimoSkupiny = plne - zarazene;

    // Set reduction needs identified sets with at least one assigned record.
    const bool rozdilPoloh = prep.zobrazSkupinu && zarazene > 0;
    for (const char* n : {"RozdilPoloh1", "PrumerPoloh1", "PrumerSkupin1", "SeradPoloha1"}) a[n] = rozdilPoloh;
    for (const char* n : {"KontrolaRozdilPoloh1", "KontrolaRozdilSkupin1", "KontrolaVSE1"}) a[n] = prep.zobrazSkupinu;

    a["AnalyzaSuroveMereni1"] =
        !info.jeAnalyzaSurovaMereni && rozdilPoloh && jadro.chyby->suroveMereniCekovyPocetChyb == 0;

    a["SeradPrniDruhaZaSebou1"] = plne > 3 && mimoSkupiny > 0;
    a["SmazatNezarazene1"] = prep.zobrazSkupinu && mimoSkupiny > 0;
    a["ZrcadlitMereni1"] = a["SmazatNezarazene1"];

    if (info.jeAnalyzaSurovaMereni) {
        for (const char* n : {"VelicinyPredVyrovnanim1", "KamenKamen1", "RozdilMeziBody1", "NastaveniVah1",
                              "UpravitApriorniPresnost1", "MereniPredVyrovnanim1", "DelkyVsechnyBody1"})
            a[n] = am.mereniDoVyrovnani;
        a["SouradnicePredVyrovnanim1"] = am.souradnicePriblizne;
        a["DelkyFixniBody1"] = am.delkyMeziFixBody;
        a["DoplnekDelkaPredVyrovnanim1"] = a["KontrolaDoplnekDelka1"] = am.doplnekDelka;
        a["DoplnekSmernikPredVyrovnanim1"] = a["KontrolaDoplnekSmernik1"] = am.doplnekSmernik;
        a["DoplnekPrevyseniPredVyrovnanim1"] = a["KontrolaDoplnekPrevyseni1"] = am.doplnekPrevyseni;
        a["DoplnekProvazeniPredVyrovnanim1"] = a["KontrolaDoplnekProvazeni1"] = am.doplnekProvazeni;
        const auto& v = info.infoVahy;
        a["VnitrniPresnostDelka1"] = v.delka.vnitrniPresnost;
        a["VnitrniPresnostSmer1"] = v.smer.vnitrniPresnost;
        a["VnitrniPresnostZenit1"] = v.zenit.vnitrniPresnost;
        a["VnitrniPresnostSite1"] = v.delka.vnitrniPresnost || v.smer.vnitrniPresnost || v.zenit.vnitrniPresnost;
        a["VnejsiPresnostDelka1"] = v.delka.vnejsiPresnost;
        a["VnejsiPresnostSmer1"] = v.smer.vnejsiPresnost;
        a["VnejsiPresnostZenit1"] = v.zenit.vnejsiPresnost;
        a["VnejsiPresnostSite1"] = v.delka.vnejsiPresnost || v.smer.vnejsiPresnost || v.zenit.vnejsiPresnost;
        a["VyrovnaniSite1"] = am.mereniDoVyrovnani && am.souradnicePriblizne;
    } else {
        for (const char* n : {"VelicinyPredVyrovnanim1", "RozdilMeziBody1", "VnitrniPresnostSite1",
                              "VnejsiPresnostSite1", "NastaveniVah1", "UpravitApriorniPresnost1", "VyrovnaniSite1",
                              "KamenKamen1"})
            a[n] = false;
    }

    a["Export1"] = am.mereniDoVyrovnani;
    const bool ulozit = plne > 0;
    a["UlozitJako1"] = ulozit;
    for (const auto& p : PolozkyHlavnihoMenu())
        if (p.rodic == "Vyber1") a[p.jmeno] = ulozit;
    a["HledatChybu1"] = ulozit && jadro.chyby->suroveMereniCekovyPocetChyb != 0;

    // Editing follows the row selection of the grid.
    const int vybrano = mrizka.pocetVybranych;
    for (const char* n : {"NovyZaznam2", "Posunnahoru2", "Posundolu2", "NovyZaznam1", "Posunnahoru1", "Posundolu1"})
        a[n] = vybrano == 1;
    for (const char* n : {"Smazat2", "Upravit2", "Presun1", "Kopirovat2", "Vyjmout2", "Smazat1", "Upravit1",
                          "Kopirovat1", "Vyjmout1"})
        a[n] = vybrano >= 1;
    const bool vlozit = jadro.nastaveni->schranka.suroveMereni_existuje && vybrano <= 1;
    a["Vlozit2"] = a["Vlozit1"] = vlozit;
    a["NovyStanovisko1"] = true;
    a["Zpet1"] = jadro.zpet && jadro.zpet->LzeZpet();
    a["Znovu1"] = jadro.zpet && jadro.zpet->LzeZnovu();
    return a;
}

std::map<std::string, bool> Zaskrtnuti(const Tnastaveni& n)
{
    const auto& p = n.prepinac;
    return {{"IdentifikujPoloha1", p.zobrazPolohu},   {"IdentifikujSkupina1", p.zobrazSkupinu},
            {"KontrolaHodnota1", p.kontrolaHodnot},   {"KontrolaRozdilPoloh1", p.kontrolaRozdilPoloh},
            {"KontrolaRozdilSkupin1", p.kontrolaRozdilSkupin}, {"KontrolaVSE1", p.kontrolaVSE},
            {"PrehledChyb1", p.prehledChyb},          {"Cestina1", n.typJazyk == 0},
            {"Anglicitina1", n.typJazyk == 1}};
}

bool PrepnoutPrepinac(Tjadro& jadro, const std::string& jmeno)
{
    auto& p = jadro.nastaveni->prepinac;
    if (jmeno == "IdentifikujPoloha1") {
        p.zobrazPolohu = !p.zobrazPolohu;
    } else if (jmeno == "IdentifikujSkupina1") {
        p.zobrazSkupinu = !p.zobrazSkupinu;
        if (!p.zobrazSkupinu) {
            // Without identified sets the face and set checks have nothing to work on.
            p.kontrolaRozdilPoloh = false;
            p.kontrolaRozdilSkupin = false;
            p.kontrolaVSE = false;
        }
    } else if (jmeno == "KontrolaHodnota1") {
        p.kontrolaHodnot = !p.kontrolaHodnot;
    } else if (jmeno == "KontrolaRozdilPoloh1") {
        p.kontrolaRozdilPoloh = !p.kontrolaRozdilPoloh;
    } else if (jmeno == "KontrolaRozdilSkupin1") {
        p.kontrolaRozdilSkupin = !p.kontrolaRozdilSkupin;
    } else if (jmeno == "KontrolaVSE1") {
        p.kontrolaVSE = !p.kontrolaVSE;
        jadro.nastaveni->NastavitPrepinaceKontrola(p.kontrolaVSE);
    } else if (jmeno == "PrehledChyb1") {
        p.prehledChyb = !p.prehledChyb;
        jadro.KontrolaSurovychMereniPodminena();
    } else {
        return false;
    }
    return true;
}
