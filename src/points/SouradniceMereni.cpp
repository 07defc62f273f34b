// The parts of the point list that look at observations.
#include "points/Souradnice.h"

#include <unordered_set>

#include "observations/Mereni.h"
#include "observations/VektorMereni.h"

// Reduces the list to the points that some filled observation names as station or target, one
// record per number (the first with it), then sorts them by point number. Numbers not in the list
// are skipped.
void Tsouradnice::DoVyrovnani(const TvektorMereni& mereni)
{
    // The index is built before bod is replaced, since pridat reads bod[i] by those indices.
    const TindexBodu index(*this);
    std::unordered_set<std::string> potkane;
    std::vector<Tbod> vysledek;
    auto pridat = [&](const std::string& cislo) {
        if (!potkane.insert(cislo).second) return;
        const int i = index.Poradi(cislo);
        if (i >= 0) vysledek.push_back(bod[i]);
    };
    for (const TmerenaVelicina& v : mereni.zaznam) {
        if (!v.jePlny) continue;
        pridat(v.cislo_stn);
        pridat(v.cislo_cil);
    }
    bod = std::move(vysledek);
    Sort(1);
}

// Drops every record whose number no filled observation uses, whatever else it holds, and reports
// whether any went.
bool Tsouradnice::OdstranitNeobsazeneVMereni(const Tmereni& mereni)
{
    std::unordered_set<std::string> obsazene;
    for (const Tzaznam& z : mereni.zaznam) {
        if (!z.JePlny()) continue;
        obsazene.insert(z.cislo_stn);
        obsazene.insert(z.cislo_cil);
    }
    const std::size_t puvodne = bod.size();
    std::erase_if(bod, [&obsazene](const Tbod& b) { return !obsazene.count(b.cislo); });
    return bod.size() != puvodne;
}
