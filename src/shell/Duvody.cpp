#include "shell/Duvody.h"

#include <algorithm>

#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "shell/HlavniMenu.h"
#include "shell/Jadro.h"
#include "shell/Zpet.h"

std::string Dosadit(const std::string& text, const std::string& hodnota)
{
    std::string t = text;
    const auto i = t.find("%1");
    if (i != std::string::npos) t.replace(i, 2, hodnota);
    return t;
}

std::string CestaMenu(const Tjazyk& j, const std::string& menu, const std::string& polozka)
{
    return PopisekPolozky(j, menu) + " \u203a " + PopisekPolozky(j, polozka);
}

int PocetOznacenychZaznamu(const Tjadro& jadro)
{
    const auto& z = jadro.mereniSurova->zaznam;
    // a record outside every set counts as flagged, as "Najít chybné" finds it
    return static_cast<int>(std::count_if(z.begin(), z.end(), [](const Tzaznam& r) {
        return r.JePlny() && (r.skupina == 0 || std::any_of(r.kontrola.begin(), r.kontrola.end(), [](bool b) { return b; }));
    }));
}

std::string DuvodChyb(const Tjazyk& j, int pocet)
{
    // Czech counts: 1 záznam, 2 to 4 záznamy, otherwise záznamů
    const std::string& t = pocet == 1 ? j.plocha.duvodChyby1 : (pocet >= 2 && pocet <= 4) ? j.plocha.duvodChyby2
                                                                                            : j.plocha.duvodChyby5;
    return Dosadit(t, std::to_string(pocet));
}

std::string DuvodHlavnihoMenu(const Tjadro& jadro, const TstavMrizky& mrizka, const std::string& jmeno)
{
    if (!jadro.JeVytvoreno()) return {};
    const Tjazyk& j = *jadro.jazyk;
    const auto& t = j.plocha;
    if (jadro.JeZpracovani()) return t.duvodZpracovani;
    const auto& prep = jadro.nastaveni->prepinac;
    const Tinfo& info = *jadro.info;
    const auto& am = info.analyzaMereni;
    const Tmereni& surova = *jadro.mereniSurova;
    const int plne = surova.PocetPlnychZaznamu();
    const int zarazene = surova.PocetRazazenychZaznamuDoSkupin();
    const int vybrano = mrizka.pocetVybranych;
    const std::string zapnoutSkupiny = Dosadit(t.duvodZapnout, CestaMenu(j, "Identifikace1", "IdentifikujSkupina1"));
    const std::string nejdrivAnalyza = Dosadit(t.duvodNejdriv, CestaMenu(j, "Vyrovnani1", "AnalyzaSuroveMereni1"));
    auto je = [&jmeno](std::initializer_list<const char*> n) {
        return std::any_of(n.begin(), n.end(), [&jmeno](const char* x) { return jmeno == x; });
    };
    // the sets that the face and set commands work on
    auto skupiny = [&]() -> std::string {
        if (plne == 0) return Dosadit(t.duvodZadnaMereni, CestaMenu(j, "Hlavni1", "Pridat1"));
        if (!prep.zobrazSkupinu) return zapnoutSkupiny;
        if (zarazene == 0) return t.duvodBezSkupin;
        return {};
    };

    if (jmeno == "AnalyzaSuroveMereni1") {
        if (info.jeAnalyzaSurovaMereni) return t.duvodAnalyzaHotova;
        if (auto d = skupiny(); !d.empty()) return d;
        if (jadro.chyby->suroveMereniCekovyPocetChyb != 0)
            return DuvodChyb(j, std::max(PocetOznacenychZaznamu(jadro), 1));
        return {};
    }
    if (je({"RozdilPoloh1", "PrumerPoloh1", "PrumerSkupin1", "SeradPoloha1"})) return skupiny();
    if (je({"KontrolaRozdilPoloh1", "KontrolaRozdilSkupin1", "KontrolaVSE1"})) return prep.zobrazSkupinu ? "" : zapnoutSkupiny;
    if (jmeno == "SeradPrniDruhaZaSebou1") {
        if (plne <= 3) return t.duvodMaloMereni;
        return plne - zarazene > 0 ? "" : t.duvodVseVeSkupinach;
    }
    if (je({"SmazatNezarazene1", "ZrcadlitMereni1"})) {
        if (plne == 0) return t.duvodPrazdnySeznam;
        if (!prep.zobrazSkupinu) return zapnoutSkupiny;
        return plne - zarazene > 0 ? "" : t.duvodVseVeSkupinach;
    }
    // what the analysis prepares
    if (je({"VelicinyPredVyrovnanim1", "KamenKamen1", "RozdilMeziBody1", "NastaveniVah1", "UpravitApriorniPresnost1",
            "MereniPredVyrovnanim1", "DelkyVsechnyBody1", "SouradnicePredVyrovnanim1", "DelkyFixniBody1",
            "DoplnekDelkaPredVyrovnanim1", "KontrolaDoplnekDelka1", "DoplnekSmernikPredVyrovnanim1",
            "KontrolaDoplnekSmernik1", "DoplnekPrevyseniPredVyrovnanim1", "KontrolaDoplnekPrevyseni1",
            "DoplnekProvazeniPredVyrovnanim1", "KontrolaDoplnekProvazeni1", "VyrovnaniSite1", "Export1"})) {
        if (!info.jeAnalyzaSurovaMereni) return nejdrivAnalyza;
        if (jmeno == "Export1" && !am.mereniDoVyrovnani) return nejdrivAnalyza;
        return t.duvodAnalyzaPrazdna;
    }
    if (jmeno.rfind("VnitrniPresnost", 0) == 0 || jmeno.rfind("VnejsiPresnost", 0) == 0)
        return info.jeAnalyzaSurovaMereni ? t.duvodNevypocteno : nejdrivAnalyza;
    if (jmeno == "UlozitJako1") return plne > 0 ? "" : t.duvodPrazdnySeznam;
    if (jmeno == "HledatChybu1") return plne == 0 ? t.duvodPrazdnySeznam : j.plocha.zadnyChybny;
    if (je({"HledatDalsi1", "HledatPredchozi1"}))
        return plne == 0 ? t.duvodPrazdnySeznam : Dosadit(t.duvodHledani, PopisekPolozky(j, "Hledat1"));
    if (je({"NovyZaznam2", "Posunnahoru2", "Posundolu2", "NovyZaznam1", "Posunnahoru1", "Posundolu1"}))
        return vybrano == 1 ? "" : t.duvodJedenRadek;
    if (je({"Smazat2", "Upravit2", "Presun1", "Kopirovat2", "Vyjmout2", "Smazat1", "Upravit1", "Kopirovat1",
            "Vyjmout1"}))
        return vybrano >= 1 ? "" : (plne == 0 ? t.duvodPrazdnySeznam : t.duvodVyberRadek);
    if (je({"Vlozit2", "Vlozit1"})) return vybrano > 1 ? t.duvodNejvyseJeden : t.duvodSchranka;
    if (jmeno == "Zpet1") return jadro.zpet && jadro.zpet->LzeZpet() ? "" : t.duvodNeniCoVratit;
    if (jmeno == "Znovu1") return jadro.zpet && jadro.zpet->LzeZnovu() ? "" : t.duvodNeniCoZopakovat;
    // the selection menu follows the list
    for (const auto& p : PolozkyHlavnihoMenu())
        if (p.jmeno == jmeno && p.rodic == "Vyber1") return plne > 0 ? "" : t.duvodPrazdnySeznam;
    return {};
}
