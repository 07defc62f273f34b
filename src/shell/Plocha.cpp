#include "shell/Plocha.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "checks/DoplnkoveMereni.h"
#include "checks/Kontroly.h"
#include "engine/Model2.h"
#include "engine/Vahy.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"
#include "graphics/GrafikaData.h"
#include "observations/Mereni.h"
#include "observations/MereniSoubory.h"
#include "points/Souradnice.h"
#include "report/Protokol.h"
#include "shell/CteniSPrubehem.h"
#include "shell/Jadro.h"
#include "shell/PrikazyProjekt.h"
#include "shell/PrikazySurovaData.h"
#include "shell/Projekt.h"
#include "shell/Zpet.h"
#include "transform/TransformacePrevod.h"
#include "transform/TransformaceVyrovnani.h"

namespace {

std::string NadpisOtevrit(const Tjazyk& j) { return j.tlacitko.otevrit + " Kartavo " + j.tlacitko.projekt; }

std::string MalaPripona(const std::string& cesta)
{
    std::string p = std::filesystem::path(cesta).extension().string();
    for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return p;
}

// The user services of the core, but the open window answers with the given files: the
// commands that read files chosen in their window read these instead.
class TsluzbySeSoubory : public TuzivatelskeSluzby {
public:
    TsluzbySeSoubory(TuzivatelskeSluzby& s, std::vector<std::string> j, int t) : sluzby(s), jmena(std::move(j)), typ(t) {}
    void ZobrazitZpracovani(bool zapnuto, const std::string& popisek) override { sluzby.ZobrazitZpracovani(zapnuto, popisek); }
    void PopisekZpracovani(const std::string& popisek) override { sluzby.PopisekZpracovani(popisek); }
    bool Prubeh(const std::string& popisek, double podil) override { return sluzby.Prubeh(popisek, podil); }
    void Oznameni(const std::string& nadpis, const std::string& text) override { sluzby.Oznameni(nadpis, text); }
    bool Potvrzeni(const std::string& nadpis, const std::string& text) override { return sluzby.Potvrzeni(nadpis, text); }
    TvysledekInformace Informace(const std::string& nadpis, const std::string& text, bool sProtokolem) override
    {
        return sluzby.Informace(nadpis, text, sProtokolem);
    }
    TvolbaZmen NeulozeneZmeny(const std::string& nadpis, const std::string& text) override
    {
        return sluzby.NeulozeneZmeny(nadpis, text);
    }
    void OtevritProtokol() override { sluzby.OtevritProtokol(); }
    bool VybratSouboryOtevrit(const TdotazSoubor&, std::vector<std::string>& j, int& indexFiltru) override
    {
        if (jmena.empty()) return false;
        j = jmena;
        jmena.clear();   // once: a second window is the user's again
        indexFiltru = typ;
        return true;
    }
    bool VybratSouborUlozit(const TdotazSoubor& dotaz, std::string& jmeno, int& indexFiltru) override
    {
        return sluzby.VybratSouborUlozit(dotaz, jmeno, indexFiltru);
    }
    void Cekani() override { sluzby.Cekani(); }

private:
    TuzivatelskeSluzby& sluzby;
    std::vector<std::string> jmena;
    int typ;
};

// The input lists checked again, whatever they hold now.
void ZkontrolovatVstup(Tjadro& jadro)
{
    ObnovitSurovaMereni(jadro);
    Tnastaveni kontrola = *jadro.nastaveni;
    kontrola.okno.bodyVstup = 1;
    KontrolaSouradnic(*jadro.souradniceFixniVstup, *jadro.chyby, true, kontrola);
    kontrola.okno.bodyVstup = 2;
    KontrolaSouradnic(*jadro.souradniceTransformaceVstup, *jadro.chyby, true, kontrola);
    KontrolaMeritek(*jadro.souradniceMeritko, *jadro.chyby, true, kontrola);
    jadro.doplnekVstup->KonrolaCelkova(*jadro.nastaveni, *jadro.chyby);
}

} // namespace

std::uint64_t OtiskProjektu(const Tjadro& jadro)
{
    Tnastaveni n = *jadro.nastaveni;
    n.typJazyk = 0;
    const auto radky = RadkyProjektu(*jadro.mereniSurova, *jadro.souradniceFixniVstup, n, *jadro.doplnekVstup,
                                     *jadro.souradniceMeritko, *jadro.souradniceTransformaceVstup);
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string& r : radky) {
        for (unsigned char c : r) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= '\n';
        h *= 1099511628211ull;
    }
    return h;
}

void OznacitUlozeny(Tjadro& jadro)
{
    jadro.zpet->otiskUlozeni = OtiskProjektu(jadro);
    jadro.zpet->jeOtisk = true;
}

bool JeZmeneno(const Tjadro& jadro)
{
    if (!jadro.JeVytvoreno()) return false;
    if (jadro.zpet->jeOtisk) return OtiskProjektu(jadro) != jadro.zpet->otiskUlozeni;
    // never saved nor opened: changed once anything was entered
    return jadro.mereniSurova->ExistujePlnyZaznam() || jadro.souradniceFixniVstup->ExistujePlnyBod() ||
           jadro.souradniceTransformaceVstup->ExistujePlnyBod() || jadro.souradniceMeritko->ExistujePlnyBod() ||
           jadro.doplnekVstup->PocetMereni() > 0;
}

bool PripravitZmenu(Tjadro& jadro)
{
    if (!JeZmeneno(jadro)) return true;
    const Tjazyk& j = *jadro.jazyk;
    switch (jadro.sluzby->NeulozeneZmeny(j.nadpis.varovani, j.plocha.neulozeneZmeny)) {
    case TvolbaZmen::neukladat: return true;
    case TvolbaZmen::ulozit: return UlozitProjektPrikaz(jadro);
    case TvolbaZmen::zrusit: break;
    }
    return false;
}

bool NovyProjekt(Tjadro& jadro, bool zeptat)
{
    if (zeptat && !PripravitZmenu(jadro)) return false;
    // the user's own: the language, the units and the decimals
    Tnastaveni& n = *jadro.nastaveni;
    const auto jazyk = n.typJazyk;
    const Tjednotky jednotky = n.jednotky;
    const Tpresnost presnost = n.presnost;
    n.Default();
    n.typJazyk = jazyk;
    n.jednotky = jednotky;
    n.presnost = presnost;
    jadro.jazyk->Default(n);
    jadro.chyby->Default(*jadro.jazyk);
    jadro.info->Default();
    for (auto* p : {&jadro.protokolVyrovnani, &jadro.protokolTransSVyr, &jadro.protokolTransBodASmer, &jadro.protokolSoubory})
        (*p)->Clear();
    for (auto* p : {&jadro.mereniSurova, &jadro.mereniZobrazeni, &jadro.mereniSchranka, &jadro.mereniFixniDelky,
                    &jadro.mereniVsechnyDelky, &jadro.mereniKamen, &jadro.mereniDoVyrovnani})
        (*p)->Clear();
    for (auto* p : {&jadro.souradniceProblizne, &jadro.souradniceFixni, &jadro.souradniceFixniVstup,
                    &jadro.souradniceTransformaceVstup, &jadro.souradniceSchranka, &jadro.souradniceIdenticke,
                    &jadro.souradniceMeritko, &jadro.souradniceZobrazeni})
        (*p)->Clear();
    jadro.doplnekVstup->Clear();
    jadro.doplnek->Clear();
    jadro.vahy->Prazdny();
    jadro.model->Clear();
    jadro.modelOdlehly->Clear();
    jadro.grafikaData->Clear();
    jadro.modelTransformace->Clear();
    jadro.modelTransformaceOdlehly->Clear();
    jadro.modelBodASmernik->Clear();
    jadro.modelPrevod->Clear();
    jadro.priblizne = {};
    n.schranka = {};
    ZkontrolovatVstup(jadro);
    jadro.zpet->Vymazat();
    OznacitUlozeny(jadro);
    return true;
}

bool OtevritProjektZOkna(Tjadro& jadro, bool zeptat)
{
    if (zeptat && !PripravitZmenu(jadro)) return false;
    const Tjazyk& j = *jadro.jazyk;
    TdotazSoubor dotaz;
    dotaz.nadpis = NadpisOtevrit(j);
    dotaz.filtr = j.filter.typProjekt;
    dotaz.indexFiltru = jadro.nastaveni->souborVstup.typProjekt;
    dotaz.viceSouboru = false;
    dotaz.tlacitko = j.tlacitko.otevrit;
    std::vector<std::string> jmena;
    int index = dotaz.indexFiltru;
    if (!jadro.sluzby->VybratSouboryOtevrit(dotaz, jmena, index) || jmena.empty()) return false;
    return OtevritProjektSoubor(jadro, jmena.front(), false);
}

bool OtevritProjektSoubor(Tjadro& jadro, const std::string& cesta, bool zeptat)
{
    if (zeptat && !PripravitZmenu(jadro)) return false;
    const std::string nadpis = NadpisOtevrit(*jadro.jazyk);
    TchybaProjektu chyba;
    bool nacteno = false;
    {
        TzpracovaniBehem zpracovani(jadro);
        if (!CistSPrubehem(jadro, nadpis, [&] { nacteno = NacistProjekt(jadro, cesta, chyba); })) return false;
    }
    const Tjazyk& jn = *jadro.jazyk;   // possibly another language now
    if (nacteno) {
        jadro.zpet->Vymazat();
        OznacitUlozeny(jadro);
        const int mereni = jadro.mereniSurova->PocetPlnychZaznamu() + jadro.doplnekVstup->PocetMereni();
        const int body = jadro.souradniceFixniVstup->PocetPlnychBodu() + jadro.souradniceTransformaceVstup->PocetPlnychBodu();
        jadro.Informace(TextOtevrenyProjekt(jn, mereni, body, jadro.souradniceMeritko->PocetPlnychBodu()), NadpisOtevrit(jn));
    } else {
        jadro.Informace(jn.hlaseni.chybaOtevritProjekt + "\r\n" + TextChybyProjektu(jadro, cesta, chyba), NadpisOtevrit(jn));
    }
    return nacteno;
}

bool UlozitProjektPrikaz(Tjadro& jadro)
{
    const Tsoubor& p = jadro.info->souborProjekt;
    if (!p.nacteni || p.jmeno.empty()) return UlozitProjektJakoPrikaz(jadro);
    const std::string cesta = p.cesta + p.jmeno;
    TchybaProjektu chyba;
    bool ulozeno = false;
    {
        TzpracovaniBehem zpracovani(jadro);
        ulozeno = UlozitProjektJadra(jadro, cesta, chyba);
    }
    if (!ulozeno) {
        jadro.chyby->Oznameni(28);
        jadro.ZobrazitHlaseni();
        return false;
    }
    OznacitUlozeny(jadro);
    return true;
}

bool UlozitProjektJakoPrikaz(Tjadro& jadro)
{
    if (!ProjektUlozitJako(jadro)) return false;
    OznacitUlozeny(jadro);
    return true;
}

int PridatSurovaSoubory(Tjadro& jadro, const std::vector<std::string>& cesty, int typ)
{
    if (cesty.empty()) return 0;
    TsluzbySeSoubory sluzby(*jadro.sluzby, cesty, typ);
    TuzivatelskeSluzby* puvodni = jadro.sluzby;
    jadro.sluzby = &sluzby;
    int pridano = 0;
    try {
        jadro.zpet->Zaznamenat([](const Tjazyk& j) { return j.tlacitko.pridat; }, {TcilZpet::surova}, [&] {
            pridano = PridatSurovaMereni(jadro);
            return pridano > 0;
        });
    } catch (...) {
        jadro.sluzby = puvodni;
        throw;
    }
    jadro.sluzby = puvodni;
    return std::max(pridano, 0);
}

int OtevritSoubory(Tjadro& jadro, const std::vector<std::string>& cesty, bool* projekt)
{
    if (projekt) *projekt = false;
    std::vector<std::string> projekty, nezname;
    std::map<int, std::vector<std::string>> surova;
    for (const std::string& c : cesty) {
        const std::string p = MalaPripona(c);
        if (p == priponaProjektu) projekty.push_back(c);
        else if (p == ".mtx") surova[typSouboruMTX].push_back(c);
        else if (p == ".asc") surova[typSouboruASC].push_back(c);
        else nezname.push_back(c);
    }
    // one project at a time: the others are named as files that were not opened
    for (size_t i = 1; i < projekty.size(); ++i) nezname.push_back(projekty[i]);
    int otevreno = 0;
    if (!projekty.empty()) {
        if (!OtevritProjektSoubor(jadro, projekty.front())) return 0;
        if (projekt) *projekt = true;
        ++otevreno;
    }
    for (const auto& [typ, soubory] : surova) otevreno += PridatSurovaSoubory(jadro, soubory, typ);
    if (!nezname.empty()) {
        const Tjazyk& j = *jadro.jazyk;
        std::string text = j.plocha.neznamyTyp;
        for (const std::string& c : nezname) text += "\r\n" + c;
        jadro.Informace(text, j.tlacitko.otevrit);
    }
    return otevreno;
}

bool PotvrditPrepsani(Tjadro& jadro, const std::string& cesta)
{
    std::error_code e;
    if (cesta.empty() || !std::filesystem::exists(std::filesystem::path(cesta), e)) return true;
    const Tjazyk& j = *jadro.jazyk;
    return jadro.Potvrdit(j.plocha.souborExistuje + "\r\n" + cesta + "\r\n" + j.plocha.nahraditSoubor, j.nadpis.varovani);
}
