// The analysis command: gates, the pipeline, the supplementary observations, the weights.
#include "shell/PrikazAnalyza.h"

#include "checks/DoplnkoveMereni.h"
#include "engine/Presnost.h"
#include "engine/Vahy.h"
#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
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

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace {

bool NadLimitem(const Tmereni& mereni)
{
    for (const Tzaznam& z : mereni.zaznam)
        if (z.JePlny() && z.kontrola[0]) return true;
    return false;
}

// "1001, 1002, 1003": at most `nejvice` numbers, then the count of the rest.
std::string SeznamBodu(const std::vector<std::string>& cisla, std::size_t nejvice = 40)
{
    std::string s;
    for (std::size_t i = 0; i < cisla.size() && i < nejvice; ++i) s += (i ? ", " : "") + cisla[i];
    if (cisla.size() > nejvice) s += ", ... (+" + std::to_string(cisla.size() - nejvice) + ")";
    return s;
}

// Points the approximation could not place are named at once, with those it placed in local
// frames; the analysis goes on with the rest.
void VarovaniNeurcene(Tjadro& jadro)
{
    const TpriblizneZprava& z = jadro.priblizne;
    if (z.neurcene.empty()) return;
    const Tjazyk& j = *jadro.jazyk;
    std::string text = j.hlaseni.bodyNeurceny + " " + SeznamBodu(z.neurcene);
    if (!z.mistni.empty()) text += "\n" + j.hlaseni.bodyVMistniSoustave + " " + SeznamBodu(z.mistni);
    jadro.sluzby->Oznameni(j.nadpis.varovani + " - " + j.popis.priblizneSouradnice, text);
}

// "stanovisko 4001 [3], skupina 2"
std::string PopisSkupiny(const Tjazyk& j, const TorientaceSkupiny& o)
{
    return j.otoceneSkupiny.stanovisko + " " + o.cislo_stn + " [" + std::to_string(o.poradi) + "], " +
           j.otoceneSkupiny.skupina + " " + std::to_string(o.skupina);
}

// One set a line, at most `nejvice` of them, then the count of the rest.
template <class F>
std::string SeznamSkupin(const std::vector<TorientaceSkupiny>& skupiny, F radek, std::size_t nejvice = 20)
{
    std::string s;
    for (std::size_t i = 0; i < skupiny.size() && i < nejvice; ++i) s += "\n" + radek(skupiny[i]);
    if (skupiny.size() > nejvice) s += "\n... (+" + std::to_string(skupiny.size() - nejvice) + ")";
    return s;
}

// A set of a station whose circle was turned that shares no target with the sets tied to the
// first one has no known orientation: the analysis stops and names it.
void OveritOrientaciSkupin(Tjadro& jadro, const TorientaceSkupin& orientace)
{
    if (orientace.bezSpojeni.empty()) return;
    const Tjazyk& j = *jadro.jazyk;
    jadro.sluzby->Oznameni(j.nadpis.chyba, j.otoceneSkupiny.bezSpojeni +
                                               SeznamSkupin(orientace.bezSpojeni, [&j](const TorientaceSkupiny& o) {
                                                   return PopisSkupiny(j, o);
                                               }));
    jadro.chyby->Nehlasit();  // shown already
    throw Tpreruseni();
}

// Which sets were reduced to the orientation of the first set, and by how much.
void InformaceOtoceneSkupiny(Tjadro& jadro, const TorientaceSkupin& orientace)
{
    if (orientace.redukovane.empty()) return;
    const Tjazyk& j = *jadro.jazyk;
    const Tnastaveni& n = *jadro.nastaveni;
    const std::string text =
        j.otoceneSkupiny.uvod + SeznamSkupin(orientace.redukovane, [&](const TorientaceSkupiny& o) {
            return PopisSkupiny(j, o) + ": " +
                   UhelNaText(n.jednotky.uhel, n.presnost.uhel.hodnota, NormalizovatUhel(o.rozdil)) + " " +
                   j.popisJednotky.smer_hodnota;
        });
    jadro.Informace(text, j.otoceneSkupiny.nadpis);
}

// After an abort the command leaves nothing of its own behind.
void Vratit(Tjadro& jadro)
{
    jadro.priblizne.Clear();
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

// The repeated sets and the reciprocal observations copy every prepared observation at most
// once per type into their lists: room for all of them up front spares the lists their growth
// (and with it a copy of each record and fresh memory on every doubling). Room that stays
// unused is never touched.
void RezervovatPresnost(Tvahy& vahy, int pocetMereni)
{
    const auto n = static_cast<std::size_t>(std::max(pocetMereni, 0));
    for (Tvaha* t : {&vahy.delka, &vahy.smer, &vahy.zenit}) t->vnitrniPresnost.mereniSkupina.zaznam.reserve(n);
    vahy.delka.vnejsiPresnost.mereniTrojuhelnik.zaznam.reserve(n);
    vahy.zenit.vnejsiPresnost.mereniTrojuhelnik.zaznam.reserve(n);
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

    // sets measured with the circle turned between them go in the orientation of the first set
    const TorientaceSkupin orientace = surova.OrientaceSkupin(nastaveni.mezSkupina.rozdil_smer);
    OveritOrientaciSkupin(jadro, orientace);

    AnalyzaMereni(*jadro.mereniDoVyrovnani, *jadro.mereniFixniDelky, *jadro.mereniVsechnyDelky, info, nastaveni,
                  *jadro.souradniceFixni, *jadro.souradniceProblizne, *jadro.souradniceMeritko,
                  *jadro.souradniceFixniVstup, surova, &jadro.priblizne, &orientace);
    VarovaniNeurcene(jadro);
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
    RezervovatPresnost(vahy, jadro.mereniDoVyrovnani->Pocet());
    VypocetPresnosti(vahy, *jadro.mereniDoVyrovnani, info, nastaveni);
    vahy.VypocetVah(info, nastaveni);

    info.jeAnalyzaSurovaMereni = true;
    vysledek.uspech = true;
    InformaceOtoceneSkupiny(jadro, orientace);
    // placed, but not from the given points directly: worth a word when nothing was left out
    if (jadro.priblizne.neurcene.empty() && !jadro.priblizne.mistni.empty())
        jadro.Informace(jadro.jazyk->hlaseni.bodyVMistniSoustave + " " + SeznamBodu(jadro.priblizne.mistni),
                        jadro.jazyk->popis.priblizneSouradnice);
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
