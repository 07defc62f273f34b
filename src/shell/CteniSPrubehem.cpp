#include "shell/CteniSPrubehem.h"

#include "foundation/Info.h"
#include "foundation/Prubeh.h"
#include "shell/Jadro.h"

bool CistSPrubehem(Tjadro& jadro, const std::string& nadpis, const std::function<void()>& cteni)
{
    double posledni = 0;
    std::string popisek = nadpis;
    std::string soubor;
    {
        TsledovaniPrubehu sledovani([&](double podil, const std::string& cesta) {
            if (cesta != soubor) {
                soubor = cesta;
                std::string jmeno, slozka, pripona;
                RozdelitCestu(cesta, jmeno, slozka, pripona);
                popisek = jmeno.empty() ? nadpis : nadpis + "\n" + jmeno;
            }
            posledni = podil;
            return jadro.sluzby->Prubeh(popisek, podil);
        });
        try {
            cteni();
        } catch (const TzruseniCteni&) {
            return false;
        }
    }
    // the read is complete: the end is shown even when the readers did not report it (the
    // answer no longer matters, nothing is left to cancel)
    if (posledni < 1) jadro.sluzby->Prubeh(popisek, 1);
    return true;
}
