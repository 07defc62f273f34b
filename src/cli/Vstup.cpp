// Reading the inputs of a command into the core, and the input checks.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>

#include "checks/DoplnkoveMereni.h"
#include "checks/Kontroly.h"
#include "cli/Cli.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "foundation/NastaveniPolozky.h"
#include "foundation/TextovySoubor.h"
#include "observations/Mereni.h"
#include "observations/MereniSoubory.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazyProjekt.h"

namespace {

std::string Pripona(const std::string& cesta)
{
    const auto tecka = cesta.find_last_of('.');
    if (tecka == std::string::npos) return "";
    std::string p = cesta.substr(tecka);
    for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return p;
}

// After a file of group `skupina` was registered: false with the reason when it was not read.
bool SouborNacten(const Tinfo& info, int skupina, const std::string& cesta, TchybaVstupu& chyba)
{
    const Tsoubory s = info.VratSoubory(skupina);
    if (!s.empty() && s.back().nacteni) return true;
    chyba.soubor = cesta;
    chyba.radek = s.empty() ? 0 : s.back().hlaseni;
    if (chyba.radek <= 0) {
        std::vector<std::string> radky;
        std::string duvod;
        chyba.radek = 0;
        chyba.duvod = NacistTextovySoubor(cesta, radky, duvod) ? std::string() : duvod;
    }
    return false;
}

}  // namespace

void PouzitNastaveni(Tjadro& jadro, const TvolbyCli& volby)
{
    Tnastaveni& n = *jadro.nastaveni;
    for (const auto& [pole, hodnota] : volby.nastaveni) {
        const TpolozkaNastaveni* p = NajitLibovolnouPolozkuNastaveni(pole);
        if (!p) throw TchybaPouziti{"unknown settings field \"" + pole + "\""};
        if (!p->Nastavit(n, hodnota))
            throw TchybaPouziti{"\"" + hodnota + "\" is no valid value of " + pole};
    }
    if (volby.jazyk == "cs") n.typJazyk = jazykCesky;
    if (volby.jazyk == "en") n.typJazyk = jazykAnglicky;
    if (volby.vlakna > 0) n.pocetVlaknaVse = static_cast<std::uint8_t>(volby.vlakna);
    jadro.jazyk->Default(n);
}

void VlaknaPodleSite(Tjadro& jadro, const TvolbyCli& volby)
{
    if (volby.vlakna > 0 || !jadro.souradniceProblizne) return;  // the user's number stands
    int urcovanych = 0;
    for (const Tbod& b : jadro.souradniceProblizne->bod)
        if (b.JePlny && !b.JeFixni) ++urcovanych;
    if (3 * urcovanych < kMalaSitSouradnic) jadro.nastaveni->pocetVlaknaVse = 1;
}

void ZkontrolovatVstupy(Tjadro& jadro, bool vynutit)
{
    // the settings may have changed since the lists were read: check everything again
    jadro.mereniSurova->JeZkontrolovanoNastavit(false);
    jadro.mereniSurova->IdenfikujSkupiny();
    ZkontrolovatMereni(*jadro.mereniSurova, *jadro.nastaveni, *jadro.chyby, vynutit);
    Tnastaveni kontrola = *jadro.nastaveni;
    kontrola.okno.bodyVstup = 1;
    KontrolaSouradnic(*jadro.souradniceFixniVstup, *jadro.chyby, true, kontrola);
    kontrola.okno.bodyVstup = 2;
    KontrolaSouradnic(*jadro.souradniceTransformaceVstup, *jadro.chyby, true, kontrola);
    KontrolaMeritek(*jadro.souradniceMeritko, *jadro.chyby, true, kontrola);
    jadro.doplnekVstup->KonrolaCelkova(*jadro.nastaveni, *jadro.chyby);
}

bool NacistVstupy(Tjadro& jadro, const TvolbyCli& volby, bool vynutitKontroly, TchybaVstupu& chyba)
{
    chyba = TchybaVstupu();
    Tnastaveni& n = *jadro.nastaveni;
    Tinfo& info = *jadro.info;
    if (volby.vstupy.size() == 1 && Pripona(volby.vstupy[0]) == ".kpj") {
        TchybaProjektu c;
        if (!NacistProjekt(jadro, volby.vstupy[0], c)) {
            PouzitNastaveni(jadro, volby);  // the language of the message
            chyba.soubor = volby.vstupy[0];
            chyba.radek = c.radek;
            if (c.radek == 0) chyba.duvod = c.duvod;
            return false;
        }
        PouzitNastaveni(jadro, volby);
    } else {
        // the files are read in the units of the settings
        PouzitNastaveni(jadro, volby);
        for (const std::string& cesta : volby.vstupy) {
            const int typ = Pripona(cesta) == ".asc" ? typSouboruASC : typSouboruMTX;
            jadro.mereniSurova->NacteniSouboru({cesta}, typ, info, n);
            if (!SouborNacten(info, Tinfo::SKUPINA_SUROVA_MERENI, cesta, chyba)) return false;
        }
        Tnastaveni volbaBodu = n;
        volbaBodu.okno.bodyVstup = 1;
        volbaBodu.souborVstup.typSouradnice = volby.yxz ? 1 : 0;
        for (const std::string& cesta : volby.fixni) {
            jadro.souradniceFixniVstup->NacteniSouboru(info, volbaBodu, {cesta});
            if (!SouborNacten(info, Tinfo::SKUPINA_SOURADNICE_FIXNI, cesta, chyba)) return false;
        }
        // given points that are not fixed go into the same input list with the flag cleared
        for (const std::string& cesta : volby.dane) {
            Tsouradnice& vstup = *jadro.souradniceFixniVstup;
            const std::size_t predtim = vstup.bod.size();
            vstup.NacteniSouboru(info, volbaBodu, {cesta});
            if (!SouborNacten(info, Tinfo::SKUPINA_SOURADNICE_FIXNI, cesta, chyba)) return false;
            for (std::size_t i = predtim; i < vstup.bod.size(); ++i) vstup.bod[i].JeFixni = false;
        }
        for (const std::string& cesta : volby.meritko) {
            jadro.souradniceMeritko->NacteniSouboruMeritko(info, volbaBodu, {cesta});
            if (!SouborNacten(info, Tinfo::SKUPINA_SOURADNICE_MERITKO_VSTUP, cesta, chyba)) return false;
        }
        static const int skupiny[4] = {Tinfo::SKUPINA_DOPLNEK_SMERNIK, Tinfo::SKUPINA_DOPLNEK_DELKA,
                                       Tinfo::SKUPINA_DOPLNEK_PREVYSENI, Tinfo::SKUPINA_DOPLNEK_PROVAZENI};
        for (int druh = 1; druh <= 4; ++druh) {
            Tnastaveni volbaDoplnku = n;
            volbaDoplnku.okno.doplnek = static_cast<decltype(volbaDoplnku.okno.doplnek)>(druh);
            for (const std::string& cesta : volby.doplnek[druh - 1]) {
                NacteniDoplnku(info, jadro.doplnekVstup->Seznam(druh), volbaDoplnku, {cesta});
                if (!SouborNacten(info, skupiny[druh - 1], cesta, chyba)) return false;
            }
        }
    }
    ZkontrolovatVstupy(jadro, vynutitKontroly);
    return true;
}

std::string TextChybyVstupu(const Tjadro& jadro, const TchybaVstupu& chyba)
{
    const TtextyCli& t = TextyCli(*jadro.jazyk);
    std::string s = t.nelzeNacist + ": " + chyba.soubor;
    std::error_code e;
    if (chyba.radek > 0)
        s += " (" + t.chybnyRadek + ": " + std::to_string(chyba.radek) + ")";
    else if (!std::filesystem::exists(chyba.soubor, e))
        s += " (" + t.neexistuje + ")";
    else if (!chyba.duvod.empty())
        s += " (" + chyba.duvod + ")";
    else
        s += " (" + t.zadnaData + ")";
    return s;
}

bool SouhrnChyb(const Tjadro& jadro, std::ostream& o)
{
    const Tchyby& c = *jadro.chyby;
    const Tjazyk& j = *jadro.jazyk;
    const TtextyCli& t = TextyCli(j);
    const bool anglicky = j.nadpis.varovani == "Warning";
    const Tmereni& m = *jadro.mereniSurova;
    o << t.souhrn << "\n";
    auto radek = [&](const std::string& nazev, int celkem, const std::string& podrobnosti, int plnych) {
        o << "  " << nazev << " (" << plnych << "): ";
        if (celkem == 0) o << t.bezChyb;
        else o << celkem << (podrobnosti.empty() ? "" : " [" + podrobnosti + "]");
        o << "\n";
    };
    // raw observations: the fifteen counters by their meaning
    static const char* const cs[15] = {
        "stanovisko = cíl nebo mimo skupinu", "výška stroje", "výška cíle", "směr", "zenitový úhel", "délka",
        "výšky cíle v polohách", "rozdíl poloh směr", "rozdíl poloh zenit", "rozdíl poloh délka",
        "výšky cíle ve skupinách", "rozdíl skupin směr", "rozdíl skupin zenit", "rozdíl skupin délka",
        "délka v jedné poloze"};
    static const char* const en[15] = {
        "station = target or outside the sets", "instrument height", "target height", "direction",
        "zenith angle", "distance", "target heights of the faces", "face difference direction",
        "face difference zenith", "face difference distance", "target heights of the sets",
        "set difference direction", "set difference zenith", "set difference distance",
        "distance in one face only"};
    std::string p;
    for (int k = 0; k < 15; ++k)
        if (m.kontrola[k] > 0) p += (p.empty() ? "" : ", ") + std::string(anglicky ? en[k] : cs[k]) + ": " +
                                    std::to_string(m.kontrola[k]);
    static const char* const seznamy[2][7] = {
        {"surová měření", "pevné body", "měřítkové koeficienty", "doplňkové směrníky", "doplňkové šikmé délky",
         "doplňková převýšení", "doplňkové provažování"},
        {"raw observations", "fixed points", "scale factors", "supplementary bearings",
         "supplementary slope distances", "supplementary height differences", "supplementary plumbing"}};
    const auto* nazvy = seznamy[anglicky ? 1 : 0];
    radek(nazvy[0], c.suroveMereniCekovyPocetChyb, p, m.PocetPlnychZaznamu());
    radek(nazvy[1], c.souradniceFixniCekovyPocetChyb, "", jadro.souradniceFixniVstup->PocetPlnychBodu());
    radek(nazvy[2], c.souradniceMeritkoCekovyPocetChyb, "", jadro.souradniceMeritko->PocetPlnychBodu());
    radek(nazvy[3], c.doplnekSmernikCekovyPocetChyb, "", jadro.doplnekVstup->smernik.PocetPlnychZaznamu());
    radek(nazvy[4], c.doplnekDelkaCekovyPocetChyb, "", jadro.doplnekVstup->delka.PocetPlnychZaznamu());
    radek(nazvy[5], c.doplnekPrevyseniCekovyPocetChyb, "", jadro.doplnekVstup->prevyseni.PocetPlnychZaznamu());
    radek(nazvy[6], c.doplnekProvazeniCekovyPocetChyb, "", jadro.doplnekVstup->provazeni.PocetPlnychZaznamu());
    const bool blokuje = c.suroveMereniCekovyPocetChyb > 0 || c.souradniceFixniCekovyPocetChyb > 0 ||
                         c.souradniceMeritkoCekovyPocetChyb > 0 || c.doplnekSmernikCekovyPocetChyb > 0 ||
                         c.doplnekDelkaCekovyPocetChyb > 0 || c.doplnekPrevyseniCekovyPocetChyb > 0 ||
                         c.doplnekProvazeniCekovyPocetChyb > 0;
    if (blokuje) o << t.blokujeAnalyzu << "\n";
    return blokuje;
}
