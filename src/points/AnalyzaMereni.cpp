// The analysis pipeline: face means, point numbering, two approximations with the reductions
// between them, the given points, the distance comparisons and the outputs.
#include "points/AnalyzaMereni.h"

#include "checks/Kontroly.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/PriblizneSouradnice.h"
#include "points/Redukce.h"
#include "points/Souradnice.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Approximate coordinates of every point of `cislaBodu` from `mereni`, seeded with the fixed
// and then the non-fixed given points, with the scale factors of the points.
void Priblizeni(Tsouradnice& priblizne, const Tsouradnice& F, const Tsouradnice& N, const Tmereni& mereni,
                const std::vector<std::string>& cislaBodu, const Tnastaveni& nastaveni,
                const Tsouradnice& souradniceMeritko, TpriblizneZprava* zprava)
{
    priblizne.Kopiruj(F);
    priblizne.PridejBody2(N);
    VypocetPriblizneSouradnice(priblizne, mereni, cislaBodu, zprava);
    priblizne.NacistZkresleni(nastaveni, souradniceMeritko);
}

// The given points replace whatever the medians gave at their indices.
void VratitZadane(Tsouradnice& priblizne, const Tsouradnice& zadane,
                  const std::unordered_map<std::string, int>& index)
{
    for (const Tbod& b : zadane.bod) {
        auto it = index.find(b.cislo);
        if (it == index.end() || it->second >= static_cast<int>(priblizne.bod.size())) continue;
        priblizne.bod[it->second] = b;
        priblizne.bod[it->second].JePlny = true;
    }
}

}  // namespace

int AnalyzaMereni(Tmereni& mereniDoVyrovnani, Tmereni& mereniFixniDelky, Tmereni& mereniVsechnyDelky,
                  Tinfo& info, const Tnastaveni& nastaveni, Tsouradnice& souradniceFixni,
                  Tsouradnice& souradniceProblizne, const Tsouradnice& souradniceMeritko,
                  const Tsouradnice& souradniceFixniVstup, const Tmereni& mereniSurova,
                  TpriblizneZprava* zprava, const TorientaceSkupin* orientace)
{
    const real R = nastaveni.redukceMereni.polomerRefPlochy;

    // face means, one record per set and target (the raw list itself is left as it is), the
    // sets measured with the circle turned brought to the orientation of the first set
    TorientaceSkupin vlastni;
    if (orientace == nullptr) {
        vlastni = mereniSurova.OrientaceSkupin(nastaveni.mezSkupina.rozdil_smer);
        orientace = &vlastni;
    }
    Tmereni M1;
    mereniSurova.ZpracujSkupinyPolohaBezZapisu(M1, 2, orientace);

    std::vector<std::string> cislaBodu;
    M1.PoradiBoduPriradit(cislaBodu);
    std::unordered_map<std::string, int> index;
    for (int i = 0; i < static_cast<int>(cislaBodu.size()); ++i) index.emplace(cislaBodu[i], i);

    mereniDoVyrovnani.Kopiruj(M1);
    M1.PrumerSkupin();  // set means, one record per setup and target
    Tmereni M3;
    M3.Kopiruj(M1);

    Tsouradnice F, N;
    RozdelitFixni(F, N, souradniceFixniVstup, cislaBodu);

    // first approximation; the set means are reduced with it
    Priblizeni(souradniceProblizne, F, N, M1, cislaBodu, nastaveni, souradniceMeritko, zprava);
    RedukceMereni(M1, souradniceProblizne, R, VyskaHladiny(souradniceProblizne, nastaveni));

    // second approximation on the reduced set means; the observations are reduced with it
    Priblizeni(souradniceProblizne, F, N, M1, cislaBodu, nastaveni, souradniceMeritko, zprava);
    const real H0 = VyskaHladiny(souradniceProblizne, nastaveni);
    const int pocet = RedukceMereni(mereniDoVyrovnani, souradniceProblizne, R, H0);
    RedukceMereni(M3, souradniceProblizne, R, H0);

    VratitZadane(souradniceProblizne, F, index);
    if (nastaveni.prepinac.zachovatSouradnice) VratitZadane(souradniceProblizne, N, index);
    souradniceProblizne.NacistZkresleni(nastaveni, souradniceMeritko);

    PorovnatDelky(M3, mereniVsechnyDelky, souradniceProblizne, nastaveni);
    PorovnatDelky(M3, mereniFixniDelky, F, nastaveni);

    // only the points to be determined stay in the approximate list
    for (const Tbod& b : F.bod) {
        auto it = index.find(b.cislo);
        if (it != index.end() && it->second < static_cast<int>(souradniceProblizne.bod.size()))
            souradniceProblizne.VyprazdniZaznamDlePoradi(it->second);
    }
    souradniceProblizne.SmazPrazdneZaznamy();
    mereniDoVyrovnani.KopirovatSmerodatneOdchylky(mereniSurova);

    souradniceProblizne.Sort(1);
    souradniceProblizne.SeraditPoradi();
    souradniceFixni.Kopiruj(F);
    souradniceFixni.Sort(1);
    souradniceFixni.SeraditPoradi();
    souradniceFixni.NacistZkresleni(nastaveni, souradniceMeritko);

    info.analyzaMereni.mereniDoVyrovnani = mereniDoVyrovnani.ExistujePlnyZaznam();
    info.analyzaMereni.souradnicePriblizne = souradniceProblizne.ExistujePlnyBod();
    info.analyzaMereni.souradniceFixni = souradniceFixni.ExistujePlnyBod();
    info.analyzaMereni.delkyMeziFixBody = mereniFixniDelky.ExistujePlnyZaznam();
    return pocet;
}
