#include "shell/PrikazVyrovnani.h"

#include <exception>
#include <string>

#include "checks/DoplnkoveMereni.h"
#include "engine/Model2.h"
#include "engine/Vahy.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "graphics/GrafikaData.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"

namespace {

// Busy state for the length of the command, left also when it ends by an exception.
class TzpracovaniBehem {
public:
    explicit TzpracovaniBehem(Tjadro& jadro) : jadro_(jadro) { jadro_.ZobrazitZpracovani(true); }
    ~TzpracovaniBehem() { jadro_.ZobrazitZpracovani(false); }
    TzpracovaniBehem(const TzpracovaniBehem&) = delete;
    TzpracovaniBehem& operator=(const TzpracovaniBehem&) = delete;

private:
    Tjadro& jadro_;
};

// A refused confirmation: the command ends and nothing is shown.
[[noreturn]] void TichePreruseni(Tjadro& jadro)
{
    jadro.chyby->Nehlasit();
    throw Tpreruseni();
}

void Vyrovnat(Tjadro& j)
{
    Tmodel2& model = *j.model;
    const Tnastaveni& nastaveni = *j.nastaveni;
    j.KrokZpracovani("1");
    if (!model.Nacist(*j.mereniDoVyrovnani, *j.souradniceProblizne, nastaveni, *j.doplnek, *j.vahy,
                      *j.souradniceFixni))
        j.Preruseni(4);
    if (model.VylucovatOdlehle(nastaveni)) {
        bool znovu = true;
        model.pocetIteraci = 0;
        while (znovu) {
            j.KrokZpracovani("2/" + std::to_string(model.pocetIteraci + 1));
            if (!model.VyrovnatRobustne(znovu)) j.Preruseni(5);
        }
        if (model.zmenaVahy > model.maxZmenaVahy && !j.PotvrditHlaseni(1)) TichePreruseni(j);
        j.KrokZpracovani("3");
        if (!model.VylouceniOdlehlychHodnot(*j.modelOdlehly, nastaveni) || !model.Naplnit()) j.Preruseni(6);
    } else {
        j.modelOdlehly->Clear();
    }
    bool znovu = true;
    model.pocetIteraci = 0;
    while (znovu) {
        j.KrokZpracovani("4/" + std::to_string(model.pocetIteraci + 1));
        if (!model.VyrovnatOpakovane(znovu)) j.Preruseni(7);
    }
    if (model.prirustek > model.maxPrirustek && !j.PotvrditHlaseni(2)) TichePreruseni(j);
    j.KrokZpracovani("5");
    if (!model.Vyhodnoceni()) j.Preruseni(8);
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
        try {
            Vyrovnat(j);
        } catch (const Tpreruseni&) {
            chyba = true;
        } catch (...) {
            // a fault that no step reported: the general message
            j.chyby->Oznameni(0);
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
