#include "foundation/Info.h"

#include <algorithm>
#include <filesystem>

void Tinfo::Default()
{
    for (int typ = 0; typ < POCET_SKUPIN; ++typ)
        Skupina(typ)->clear();
    souborProjekt = Tsoubor();
    infoVahy.Vycistit();
    jeAnalyzaSurovaMereni = false;
    jeVyrovnanaSit = false;
    jeAnalyzaTransformace = false;
    jeTransformovanoSVyrovnanim = false;
}

Tsoubory* Tinfo::Skupina(int typ)
{
    switch (typ) {
    case SKUPINA_SUROVA_MERENI: return &souborySurovaMereni;
    case SKUPINA_SOURADNICE_FIXNI: return &souborySouradniceFixni;
    case SKUPINA_SOURADNICE_TRANSFORMACE_VSTUP: return &souborySouradniceTransformaceVstup;
    case SKUPINA_SOURADNICE_MERITKO_VSTUP: return &souborySouradniceMeritkoVstup;
    case SKUPINA_DOPLNEK_SMERNIK: return &souboryDoplnekSmernik;
    case SKUPINA_DOPLNEK_DELKA: return &souboryDoplnekDelka;
    case SKUPINA_DOPLNEK_PREVYSENI: return &souboryDoplnekPrevyseni;
    case SKUPINA_DOPLNEK_PROVAZENI: return &souboryDoplnekProvazeni;
    default: return nullptr;
    }
}

const Tsoubory& Tinfo::SkupinaProCteni(int typ) const
{
    const Tsoubory* s = const_cast<Tinfo*>(this)->Skupina(typ);
    return s ? *s : souborySurovaMereni;
}

void Tinfo::PocetSouboru(int pocet, int typ)
{
    if (Tsoubory* s = Skupina(typ))
        s->resize(static_cast<std::size_t>(std::max(pocet, 0)));
}

void Tinfo::PridejNactenySoubor(int typ, const std::string& celaCesta, int typSouboru, bool nacteni,
                                int hlaseni)
{
    Tsoubory* s = Skupina(typ);
    if (!s)
        return;
    Tsoubor z;
    z.ID = s->empty() ? 1 : s->back().ID + 1;
    RozdelitCestu(celaCesta, z.jmeno, z.cesta, z.pripona);
    z.typ = typSouboru;
    z.nacteni = nacteni;
    z.hlaseni = hlaseni;
    s->push_back(std::move(z));
}

void Tinfo::SmazSoubor(int identifikator, int typ)
{
    if (Tsoubory* s = Skupina(typ))
        s->erase(std::remove_if(s->begin(), s->end(),
                                [identifikator](const Tsoubor& z) { return z.ID == identifikator; }),
                 s->end());
}

int Tinfo::VratPocetSouboru(int typ) const
{
    return static_cast<int>(SkupinaProCteni(typ).size());
}

int Tinfo::VratUspesneNactenychSouboru(int typ) const
{
    const Tsoubory& s = SkupinaProCteni(typ);
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](const Tsoubor& z) { return z.nacteni; }));
}

Tsoubory Tinfo::VratSoubory(int typ) const
{
    return SkupinaProCteni(typ);
}

void RozdelitCestu(const std::string& celaCesta, std::string& jmeno, std::string& cesta,
                   std::string& pripona)
{
    std::string oddelovace = "/";
    if (std::filesystem::path::preferred_separator != '/')
        oddelovace += static_cast<char>(std::filesystem::path::preferred_separator);
    std::size_t k = celaCesta.find_last_of(oddelovace);
    if (k == std::string::npos) {
        cesta.clear();
        jmeno = celaCesta;
    } else {
        cesta = celaCesta.substr(0, k + 1);
        jmeno = celaCesta.substr(k + 1);
    }
    std::size_t t = jmeno.find_last_of('.');
    pripona = t == std::string::npos ? std::string() : jmeno.substr(t);
}
