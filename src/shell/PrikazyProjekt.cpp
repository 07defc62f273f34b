#include "shell/PrikazyProjekt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>

#include "checks/DoplnkoveMereni.h"
#include "checks/Kontroly.h"
#include "engine/Model2.h"
#include "foundation/TextovySoubor.h"
#include "graphics/GrafikaData.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "foundation/Prubeh.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/CteniSPrubehem.h"
#include "shell/Jadro.h"
#include "shell/PrikazySurovaData.h"
#include "shell/Plocha.h"
#include "transform/TransformacePrevod.h"

namespace {

std::string MalaPismena(std::string s)
{
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string NadpisOtevrit(const Tjazyk& j) { return j.tlacitko.otevrit + " Kartavo " + j.tlacitko.projekt; }

// The input lists are checked after an open, whatever the reader left in them.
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

}  // namespace

std::string TextChybyProjektu(const Tjadro& jadro, const std::string& cesta, const TchybaProjektu& chyba)
{
    const Tjazyk& j = *jadro.jazyk;
    std::string jmeno, slozka, pripona;
    RozdelitCestu(cesta, jmeno, slozka, pripona);
    std::string t = j.protokol.nazevSouboru + ": " + jmeno;
    if (chyba.radek > 0) t += ", " + j.protokol.poradiChybnehoRadku + ": " + std::to_string(chyba.radek);
    return t;
}

bool NacistProjekt(Tjadro& jadro, const std::string& cesta, TchybaProjektu& chyba)
{
    // A project that cannot be read leaves the program exactly as it was: the reader may
    // already have replaced the settings and some lists when it stops at a bad line.
    const Tnastaveni nastaveni = *jadro.nastaveni;
    const Tinfo info = *jadro.info;
    const TdoplnkoveMereni doplnek = *jadro.doplnekVstup;
    const Tsouradnice meritko = *jadro.souradniceMeritko;
    const Tsouradnice transformace = *jadro.souradniceTransformaceVstup;
    const Tsouradnice fixni = *jadro.souradniceFixniVstup;
    const Tmereni surova = *jadro.mereniSurova;
    auto obnovit = [&] {
        *jadro.nastaveni = nastaveni;
        *jadro.info = info;
        *jadro.doplnekVstup = doplnek;
        *jadro.souradniceMeritko = meritko;
        *jadro.souradniceTransformaceVstup = transformace;
        *jadro.souradniceFixniVstup = fixni;
        *jadro.mereniSurova = surova;
    };
    bool nacteno = false;
    try {
        nacteno = OtevritProjekt(cesta, *jadro.info, *jadro.nastaveni, *jadro.doplnekVstup, *jadro.souradniceMeritko,
                                 *jadro.souradniceTransformaceVstup, *jadro.souradniceFixniVstup,
                                 *jadro.mereniSurova, chyba);
    } catch (const TzruseniCteni&) {
        // cancelled in the progress window: as a project that could not be read, silently
        obnovit();
        throw;
    }
    if (!nacteno) {
        obnovit();
        // A file cut short fails on its structure (a closing tag is missing) rather than on a
        // line: the reading stopped at its last line, which is then the line to name.
        if (chyba.radek == 0) {
            std::vector<std::string> radky;
            std::string duvod;
            if (NacistTextovySoubor(cesta, radky, duvod))
                chyba.radek = static_cast<int>(std::count_if(radky.begin(), radky.end(),
                                                             [](const std::string& r) {
                                                                 return r.find_first_not_of(" \t\r\n") != std::string::npos;
                                                             }));
        }
        return false;
    }
    ZkontrolovatVstup(jadro);
    // the project may change the language and the units
    jadro.jazyk->Default(*jadro.nastaveni);
    jadro.info->jeAnalyzaSurovaMereni = false;
    return true;
}

bool ProjektOtevrit(Tjadro& jadro)
{
    const Tjazyk& j = *jadro.jazyk;
    if (jadro.mereniSurova->ExistujePlnyZaznam() || jadro.souradniceFixniVstup->ExistujePlnyBod() ||
        jadro.souradniceTransformaceVstup->ExistujePlnyBod()) {
        if (!jadro.Potvrdit(j.hlaseni.oteritProjekt, j.nadpis.varovani)) return false;
    }
    TdotazSoubor dotaz;
    dotaz.nadpis = NadpisOtevrit(j);
    dotaz.filtr = j.filter.typProjekt;
    dotaz.indexFiltru = jadro.nastaveni->souborVstup.typProjekt;
    dotaz.viceSouboru = false;
    dotaz.tlacitko = j.tlacitko.otevrit;
    std::vector<std::string> jmena;
    int index = dotaz.indexFiltru;
    if (!jadro.sluzby->VybratSouboryOtevrit(dotaz, jmena, index) || jmena.empty()) return false;
    if (index == 0) jadro.nastaveni->souborVstup.typProjekt = static_cast<std::uint8_t>(index);

    TchybaProjektu chyba;
    bool nacteno = false;
    {
        TzpracovaniBehem zpracovani(jadro);
        if (!CistSPrubehem(jadro, dotaz.nadpis, [&] { nacteno = NacistProjekt(jadro, jmena.front(), chyba); }))
            return false;
    }
    const Tjazyk& jn = *jadro.jazyk;  // possibly another language now
    if (nacteno) {
        const int mereni = jadro.mereniSurova->PocetPlnychZaznamu() + jadro.doplnekVstup->PocetMereni();
        const int body = jadro.souradniceFixniVstup->PocetPlnychBodu() +
                         jadro.souradniceTransformaceVstup->PocetPlnychBodu();
        jadro.Informace(TextOtevrenyProjekt(jn, mereni, body, jadro.souradniceMeritko->PocetPlnychBodu()),
                        NadpisOtevrit(jn));
    } else {
        jadro.Informace(jn.hlaseni.chybaOtevritProjekt + "\r\n" + TextChybyProjektu(jadro, jmena.front(), chyba),
                        NadpisOtevrit(jn));
    }
    return nacteno;
}

bool UlozitProjektJadra(Tjadro& jadro, const std::string& cesta, TchybaProjektu& chyba)
{
    return UlozitProjekt(cesta, *jadro.mereniSurova, *jadro.souradniceFixniVstup, *jadro.info, *jadro.nastaveni,
                         *jadro.doplnekVstup, *jadro.souradniceMeritko, *jadro.souradniceTransformaceVstup, chyba);
}

std::string VybratJmenoProjektu(Tjadro& jadro, bool etapa)
{
    const Tjazyk& j = *jadro.jazyk;
    TdotazSoubor dotaz;
    dotaz.nadpis = j.tlacitko.ulozit + " " + j.tlacitko.jako + " Kartavo " +
                   (etapa ? MalaPismena(j.tlacitko.etapa) : j.tlacitko.projekt);
    dotaz.filtr = etapa ? j.filter.typEtapa : j.filter.typProjekt;
    std::uint8_t& typ = etapa ? jadro.nastaveni->souborVystup.typEtapa : jadro.nastaveni->souborVystup.typProjekt;
    dotaz.indexFiltru = typ;
    dotaz.tlacitko = j.tlacitko.ulozit;
    std::string jmeno;
    int index = dotaz.indexFiltru;
    if (!jadro.sluzby->VybratSouborUlozit(dotaz, jmeno, index)) return "";
    // one file type each; the choice is stored back
    if (index == 0) typ = 0;
    while (!jmeno.empty() && std::isspace(static_cast<unsigned char>(jmeno.back()))) jmeno.pop_back();
    while (!jmeno.empty() && std::isspace(static_cast<unsigned char>(jmeno.front()))) jmeno.erase(jmeno.begin());
    if (jmeno.empty()) return "";
    const std::string cesta = JmenoSPriponou(jmeno, etapa ? priponaEtapy : priponaProjektu);
    return PotvrditPrepsani(jadro, cesta) ? cesta : std::string();
}

bool ProjektUlozitJako(Tjadro& jadro)
{
    const std::string cesta = VybratJmenoProjektu(jadro, false);
    if (cesta.empty()) return false;
    TchybaProjektu chyba;
    bool ulozeno = false;
    {
        TzpracovaniBehem zpracovani(jadro);
        ulozeno = UlozitProjektJadra(jadro, cesta, chyba);
    }
    if (!ulozeno) {
        jadro.chyby->Oznameni(28);
        jadro.ZobrazitHlaseni();
    }
    return ulozeno;
}

namespace {

// The epoch holds the whole lower triangle of the coordinates' cofactor matrix as text (about
// 20 bytes a number); beyond this size it would not fit in memory.
constexpr long long kNejvicePrvkuEtapy = 40'000'000;

} // namespace

TdataEtapy DataEtapySite(const Tjadro& jadro)
{
    const Tmodel2& m = *jadro.model;
    TdataEtapy d;
    d.pocty = {m.pocetSmer,
               m.pocetZenit,
               m.pocetDelka,
               m.doplnek.pocetDelka,
               m.doplnek.pocetSmernik,
               m.doplnek.pocetPrevyseni,
               m.doplnek.pocetProvazeni,
               m.pocetMereni,
               m.pocetSouradnic / 3,
               m.pocetSouradnicUrcovanych / 3,
               m.pocetSouradnicFixnich / 3,
               m.pocetPosunu,
               m.pocetNeznamych,
               m.pocetNadbytecnych,
               m.pocetPodminek};
    d.odchylkaJednotkovaAprior = m.odchylkaJednotkovaAprior;
    d.odchylkaJednotkovaAposterior = m.odchylkaJednotkovaAposterior;
    d.souradnice = &m.souradnice;
    d.n = std::max(m.pocetSouradnicUrcovanych, 0);
    // The lower triangle is read column by column: one column of Q at a time (on the
    // sparse path a solve with the factor).
    struct Tsloupec {
        int j = -1;
        Tvector hodnoty;
    };
    auto sloupec = std::make_shared<Tsloupec>();
    d.kofaktor = [&m, sloupec](int i, int j) -> real {
        if (sloupec->j != j) {
            sloupec->j = j;
            if (!m.KofaktorSloupec(j, sloupec->hodnoty)) sloupec->hodnoty.assign(m.pocetNeznamych, NAN);
        }
        return i >= 0 && i < static_cast<int>(sloupec->hodnoty.size()) ? sloupec->hodnoty[i] : NAN;
    };
    d.dvojice = RozdelitNaRadky(jadro.grafikaData->mereni2Str());
    return d;
}

bool UlozitEtapuSite(const Tjadro& jadro, const std::string& cesta, std::string& chyba)
{
    if (!jadro.info->jeVyrovnanaSit) {
        chyba = "the network is not adjusted";
        return false;
    }
    const TdataEtapy d = DataEtapySite(jadro);
    const Tmodel2& m = *jadro.model;
    if (m.pocetNeznamych < d.n || (!m.jeRidka && static_cast<int>(m.maticeATPA.size()) < d.n)) {
        chyba = "the cofactor matrix is missing";
        return false;
    }
    const long long prvku = static_cast<long long>(d.n) * (d.n + 1) / 2;
    if (prvku > kNejvicePrvkuEtapy) {
        chyba = "the cofactor matrix of " + std::to_string(d.n / 3) + " points (" + std::to_string(prvku) +
                " numbers) is too large for an epoch file; at most " + std::to_string(kNejvicePrvkuEtapy) +
                " numbers fit";
        return false;
    }
    return UlozitEtapu(cesta, d, chyba);
}

bool EtapaUlozitJako(Tjadro& jadro)
{
    if (!jadro.info->jeVyrovnanaSit) return false;
    const std::string cesta = VybratJmenoProjektu(jadro, true);
    if (cesta.empty()) return false;
    std::string chyba;
    bool ulozeno = false;
    {
        TzpracovaniBehem zpracovani(jadro);
        ulozeno = UlozitEtapuSite(jadro, cesta, chyba);
    }
    if (!ulozeno) {
        jadro.chyby->Oznameni(28);
        jadro.ZobrazitHlaseni();
    }
    return ulozeno;
}

bool UlozitEtapuTransformace(const Tjadro& jadro, const std::string& cesta, bool sVyrovnanim, std::string& chyba)
{
    const bool hotovo = sVyrovnanim ? jadro.info->jeTransformovanoSVyrovnanim : jadro.info->jeTransformovanoBodASmernik;
    if (!jadro.info->jeVyrovnanaSit || !jadro.info->jeAnalyzaTransformace || !hotovo) {
        chyba = "the network is not transformed";
        return false;
    }
    const TmodelTransformacePrevod& t = sVyrovnanim ? *jadro.modelPrevod : *jadro.modelBodASmernik;
    TdataEtapy d = DataEtapySite(jadro);
    const long long prvku = static_cast<long long>(d.n) * (d.n + 1) / 2;
    if (prvku > kNejvicePrvkuEtapy) {
        chyba = "the cofactor matrix of " + std::to_string(d.n / 3) + " points (" + std::to_string(prvku) +
                " numbers) is too large for an epoch file; at most " + std::to_string(kNejvicePrvkuEtapy) +
                " numbers fit";
        return false;
    }
    if (!t.JeKovarianceUlozena()) {
        // a large sparse network: the rotated matrix is read column by column from its factor
        d.souradnice = &t.souradnice;
        d.kofaktor = t.Kofaktor(*jadro.model);
        return UlozitEtapu(cesta, d, chyba);
    }
    const Tmatrix& q = t.kovariancniMatice;
    if (static_cast<int>(q.size()) < d.n) {
        chyba = "the cofactor matrix is missing";
        return false;
    }
    for (int i = 0; i < d.n; ++i)
        if (static_cast<int>(q[i].size()) < d.n) {
            chyba = "the cofactor matrix is incomplete";
            return false;
        }
    d.souradnice = &t.souradnice;
    d.kofaktor = [&q](int i, int j) -> real { return q[i][j]; };
    return UlozitEtapu(cesta, d, chyba);
}

bool EtapaTransformaceUlozitJako(Tjadro& jadro, bool sVyrovnanim)
{
    const bool hotovo = sVyrovnanim ? jadro.info->jeTransformovanoSVyrovnanim : jadro.info->jeTransformovanoBodASmernik;
    if (!hotovo) return false;
    const std::string cesta = VybratJmenoProjektu(jadro, true);
    if (cesta.empty()) return false;
    std::string chyba;
    bool ulozeno = false;
    {
        TzpracovaniBehem zpracovani(jadro);
        ulozeno = UlozitEtapuTransformace(jadro, cesta, sVyrovnanim, chyba);
    }
    if (!ulozeno) {
        jadro.chyby->Oznameni(28);
        jadro.ZobrazitHlaseni();
    }
    return ulozeno;
}
