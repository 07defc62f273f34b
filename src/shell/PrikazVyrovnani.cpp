#include "shell/PrikazVyrovnani.h"

#include <cmath>
#include <exception>
#include <vector>
#include <string>

#include "checks/DoplnkoveMereni.h"
#include "engine/Model2.h"
#include "engine/Vahy.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "graphics/GrafikaData.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Degenerace.h"
#include "shell/Jadro.h"

namespace {

// A refused confirmation: the command ends and nothing is shown.
[[noreturn]] void TichePreruseni(Tjadro& jadro)
{
    jadro.chyby->Nehlasit();
    throw Tpreruseni();
}

// The step in the busy label, kept for the message of a fault.
std::string g_krok;

void Krok(Tjadro& j, const std::string& krok)
{
    g_krok = krok;
    j.KrokZpracovani(krok);
}

// The name of a step of the busy label, for the message of a fault.
std::string NazevKroku(const Tjazyk& jazyk, const std::string& krok)
{
    const bool en = jazyk.TypJazyk() == jazykAnglicky;
    static const char* const cs[5] = {"načtení", "robustní vyrovnání", "vyloučení odlehlých měření",
                                      "iterace vyrovnání", "vyhodnocení"};
    static const char* const an[5] = {"loading", "robust adjustment", "outlier rejection",
                                      "adjustment iterations", "evaluation"};
    if (krok.empty() || krok[0] < '1' || krok[0] > '5') return krok.empty() ? krok : "[" + krok + "]";
    return "[" + krok + "] " + (en ? an : cs)[krok[0] - '1'];
}

// The iterations ran away: the result is no result even when the user chose to go on.
[[noreturn]] void Nekonvergence(Tjadro& j)
{
    const Thlaseni& h = j.jazyk->hlaseni;
    j.sluzby->Oznameni(h.chybaVyrovnani, h.nekonvergujiciProces + " " + h.mereniObsahujeHrube);
    TichePreruseni(j);
}

void Vyrovnat(Tjadro& j)
{
    Tmodel2& model = *j.model;
    const Tnastaveni& nastaveni = *j.nastaveni;
    Krok(j, "1");
    if (!model.Nacist(*j.mereniDoVyrovnani, *j.souradniceProblizne, nastaveni, *j.doplnek, *j.vahy,
                      *j.souradniceFixni))
        j.Preruseni(4);
    if (model.VylucovatOdlehle(nastaveni)) {
        bool znovu = true;
        model.pocetIteraci = 0;
        while (znovu) {
            Krok(j, "2/" + std::to_string(model.pocetIteraci + 1));
            if (!model.VyrovnatRobustne(znovu)) j.Preruseni(5);
        }
        if (model.zmenaVahy > model.maxZmenaVahy && !j.PotvrditHlaseni(1)) TichePreruseni(j);
        Krok(j, "3");
        if (!model.VylouceniOdlehlychHodnot(*j.modelOdlehly, nastaveni) || !model.Naplnit()) j.Preruseni(6);
    } else {
        j.modelOdlehly->Clear();
    }
    bool znovu = true;
    model.pocetIteraci = 0;
    std::vector<real> prirustky;
    while (znovu) {
        Krok(j, "4/" + std::to_string(model.pocetIteraci + 1));
        if (!model.VyrovnatOpakovane(znovu)) j.Preruseni(7);
        prirustky.push_back(model.prirustek);
    }
    if (!(model.prirustek <= model.maxPrirustek)) {
        // Increments that grow or coordinates far outside the network are no result to go on
        // with; an adjustment that merely did not settle may go on when the user says so.
        if (VyrovnaniDivergovalo(model, prirustky, *j.souradniceProblizne, *j.souradniceFixni)) Nekonvergence(j);
        if (!j.PotvrditHlaseni(2)) TichePreruseni(j);
    }
    Krok(j, "5");
    if (!model.Vyhodnoceni()) j.Preruseni(8);
    if (!std::isfinite(model.odchylkaJednotkovaAposterior) ||
        VyrovnaniDivergovalo(model, {}, *j.souradniceProblizne, *j.souradniceFixni))
        Nekonvergence(j);
    j.grafikaData->NacistModel(model, true);
    j.info->jeVyrovnanaSit = true;
}

}  // namespace

bool VyrovnaniSite1(Tjadro& j)
{
    if (j.info->jeVyrovnanaSit) return true;
    {
        TzpracovaniBehem zpracovani(j);
        j.model->obsluhaCekani = [&j] { j.sluzby->Cekani(); };
        bool chyba = false;
        g_krok.clear();
        try {
            Vyrovnat(j);
        } catch (const Tpreruseni&) {
            chyba = true;
        } catch (...) {
            // A fault that no step reported: the general message, naming the step that failed
            // and the points that coincide (the usual cause of a singular geometry).
            const TtextHlaseni h = SlozitOznameni(0, *j.jazyk);
            const std::vector<std::string> totozne =
                TotozneBody({j.souradniceFixni.get(), j.souradniceProblizne.get()});
            j.sluzby->Oznameni(h.nadpis, TextSelhaniKroku(*j.jazyk, h.text, NazevKroku(*j.jazyk, g_krok), totozne));
            j.chyby->Nehlasit();
            chyba = true;
        }
        if (chyba) {
            j.ZobrazitHlaseni();
            j.model->Clear();
            j.modelOdlehly->Clear();
            j.grafikaData->Clear();
            j.info->jeVyrovnanaSit = false;
        }
        j.model->obsluhaCekani = nullptr;
        j.info->jeAnalyzaTransformace = false;
        j.info->jeProtokolVyrovnani = false;
        j.KrokZpracovani("");
    }
    return j.info->jeVyrovnanaSit;
}
