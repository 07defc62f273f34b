// The analysis command: gates, the pipeline, the supplementary observations, the weights.
#include "shell/PrikazAnalyza.h"

#include "checks/DoplnkoveMereni.h"
#include "engine/Presnost.h"
#include "engine/Vahy.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/AnalyzaMereni.h"
#include "points/Redukce.h"
#include "points/Souradnice.h"
#include "shell/Degenerace.h"
#include "shell/Jadro.h"
#include "shell/Sluzby.h"

#include <exception>

namespace {

bool NadLimitem(const Tmereni& mereni)
{
    for (const Tzaznam& z : mereni.zaznam)
        if (z.JePlny() && z.kontrola[0]) return true;
    return false;
}

// After an abort the command leaves nothing of its own behind.
void Vratit(Tjadro& jadro)
{
    jadro.mereniFixniDelky->Clear();
    jadro.mereniVsechnyDelky->Clear();
    jadro.mereniDoVyrovnani->Clear();
    jadro.mereniKamen->Clear();
    jadro.souradniceProblizne->Clear();
    jadro.vahy->Prazdny();
    jadro.info->jeAnalyzaSurovaMereni = false;
    // the lists these flags describe are empty now
    jadro.info->analyzaMereni.mereniDoVyrovnani = false;
    jadro.info->analyzaMereni.souradnicePriblizne = false;
    jadro.info->analyzaMereni.delkyMeziFixBody = false;
}

void Provest(Tjadro& jadro, TvysledekAnalyzy& vysledek)
{
    Tmereni& surova = *jadro.mereniSurova;
    Tchyby& chyby = *jadro.chyby;
    const Tnastaveni& nastaveni = *jadro.nastaveni;
    Tinfo& info = *jadro.info;

    vysledek.smazanyPrazdneZaznamy = surova.SmazPrazdneZaznamyNaKonci();
    surova.PoradiPrvniDruhaPoloha();

    if (jadro.souradniceFixniVstup->PocetPlnychBodu() < 2 || chyby.souradniceFixniCekovyPocetChyb > 0)
        jadro.Preruseni(1);
    if (chyby.souradniceMeritkoCekovyPocetChyb > 0) jadro.Preruseni(17);
    if (chyby.doplnekDelkaCekovyPocetChyb > 0) jadro.Preruseni(18);
    if (chyby.doplnekSmernikCekovyPocetChyb > 0) jadro.Preruseni(19);
    if (chyby.doplnekPrevyseniCekovyPocetChyb > 0) jadro.Preruseni(20);
    if (chyby.doplnekProvazeniCekovyPocetChyb > 0) jadro.Preruseni(21);

    AnalyzaMereni(*jadro.mereniDoVyrovnani, *jadro.mereniFixniDelky, *jadro.mereniVsechnyDelky, info, nastaveni,
                  *jadro.souradniceFixni, *jadro.souradniceProblizne, *jadro.souradniceMeritko,
                  *jadro.souradniceFixniVstup, surova);
    if (!jadro.mereniDoVyrovnani->ExistujePlnyZaznam()) jadro.Preruseni(2);
    if (NadLimitem(*jadro.mereniVsechnyDelky)) jadro.Varovani(3);
    HodnotyKamen(*jadro.mereniKamen, *jadro.mereniDoVyrovnani);

    jadro.KrokZpracovani("2");
    TdoplnkoveMereni& doplnek = *jadro.doplnek;
    // A supplementary observation that cannot be prepared must not vanish unnoticed.
    if (!doplnek.ZpracovaniDoVyrovnani(*jadro.doplnekVstup, *jadro.souradniceProblizne, *jadro.souradniceFixni,
                                       nastaveni, info))
        jadro.Preruseni(0);
    if (NadLimitem(doplnek.delka)) jadro.Varovani(22);
    if (NadLimitem(doplnek.smernik)) jadro.Varovani(23);
    if (NadLimitem(doplnek.prevyseni)) jadro.Varovani(24);
    if (NadLimitem(doplnek.provazeni)) jadro.Varovani(25);

    jadro.KrokZpracovani("3");
    Tvahy& vahy = *jadro.vahy;
    vahy.NastavitZadanouPresnost(nastaveni, info);
    VypocetPresnosti(vahy, *jadro.mereniDoVyrovnani, info, nastaveni);
    vahy.VypocetVah(info, nastaveni);

    info.jeAnalyzaSurovaMereni = true;
    vysledek.uspech = true;
}

}  // namespace

TvysledekAnalyzy AnalyzaSuroveMereni1(Tjadro& jadro)
{
    TvysledekAnalyzy vysledek;
    jadro.ZobrazitZpracovani(true);
    jadro.KrokZpracovani("1");
    try {
        Provest(jadro, vysledek);
    } catch (const Tpreruseni&) {
        jadro.ZobrazitHlaseni();
        Vratit(jadro);
        vysledek.uspech = false;
    } catch (...) {
        // A fault that is not an abort: the general processing error, naming the points that
        // coincide (the usual cause of a singular geometry).
        const TtextHlaseni h = SlozitOznameni(0, *jadro.jazyk);
        const bool en = jadro.jazyk->TypJazyk() == jazykAnglicky;
        const std::string krok = en ? "analysis of the observations" : "analýza měření";
        jadro.sluzby->Oznameni(h.nadpis, TextSelhaniKroku(*jadro.jazyk, h.text, krok,
                                                          TotozneBody({jadro.souradniceFixni.get(),
                                                                       jadro.souradniceProblizne.get()})));
        Vratit(jadro);
        vysledek.uspech = false;
    }
    jadro.KrokZpracovani("");
    jadro.ZobrazitZpracovani(false);
    jadro.info->jeVyrovnanaSit = false;
    return vysledek;
}
