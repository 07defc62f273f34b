#include "support/SkriptovaneSluzby.h"

void TskriptovaneSluzby::ZobrazitZpracovani(bool zapnuto, const std::string& popisek)
{
    (zapnuto ? zapnutiZpracovani : vypnutiZpracovani)++;
    zpracovani = zapnuto;
    popisky.push_back(popisek);
}

void TskriptovaneSluzby::PopisekZpracovani(const std::string& popisek) { popisky.push_back(popisek); }

bool TskriptovaneSluzby::Prubeh(const std::string& popisek, double podil)
{
    prubehy.push_back({popisek, podil});
    return zrusitPriPrubehu < 0 || static_cast<int>(prubehy.size()) - 1 < zrusitPriPrubehu;
}

void TskriptovaneSluzby::Oznameni(const std::string& nadpis, const std::string& text)
{
    zobrazeno.push_back({"oznameni", nadpis, text});
}

bool TskriptovaneSluzby::Potvrzeni(const std::string& nadpis, const std::string& text)
{
    zobrazeno.push_back({"potvrzeni", nadpis, text});
    if (odpovedi.empty()) return false;
    bool a = odpovedi.front();
    odpovedi.pop_front();
    return a;
}

TvysledekInformace TskriptovaneSluzby::Informace(const std::string& nadpis, const std::string& text,
                                                 bool sProtokolem)
{
    zobrazeno.push_back({sProtokolem ? "informace+protokol" : "informace", nadpis, text});
    if (odpovediInformace.empty()) return TvysledekInformace::ok;
    auto a = odpovediInformace.front();
    odpovediInformace.pop_front();
    return a;
}

TvolbaZmen TskriptovaneSluzby::NeulozeneZmeny(const std::string& nadpis, const std::string& text)
{
    zobrazeno.push_back({"zmeny", nadpis, text});
    if (odpovediZmen.empty()) return TvolbaZmen::zrusit;
    const TvolbaZmen a = odpovediZmen.front();
    odpovediZmen.pop_front();
    return a;
}

bool TskriptovaneSluzby::VybratSouboryOtevrit(const TdotazSoubor& dotaz, std::vector<std::string>& jmena,
                                              int& indexFiltru)
{
    dotazy.push_back(dotaz);
    indexFiltru = dotaz.indexFiltru;
    if (!filtry.empty()) { indexFiltru = filtry.front(); filtry.pop_front(); }
    if (souboryOtevrit.empty()) return false;
    jmena = souboryOtevrit.front();
    souboryOtevrit.pop_front();
    return !jmena.empty();
}

bool TskriptovaneSluzby::VybratSouborUlozit(const TdotazSoubor& dotaz, std::string& jmeno, int& indexFiltru)
{
    dotazy.push_back(dotaz);
    indexFiltru = dotaz.indexFiltru;
    if (!filtry.empty()) { indexFiltru = filtry.front(); filtry.pop_front(); }
    if (souboryUlozit.empty()) return false;
    jmeno = souboryUlozit.front();
    souboryUlozit.pop_front();
    return !jmeno.empty();
}

TskriptovaneSluzby::Zobrazeni TskriptovaneSluzby::Posledni(const std::string& druh) const
{
    for (auto it = zobrazeno.rbegin(); it != zobrazeno.rend(); ++it)
        if (druh.empty() || it->druh == druh) return *it;
    return {};
}

int TskriptovaneSluzby::Pocet(const std::string& druh) const
{
    int n = 0;
    for (const auto& z : zobrazeno)
        if (z.druh == druh) ++n;
    return n;
}
