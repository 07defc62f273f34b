#include "shell/Projekt.h"

#include <cmath>
#include <exception>

#include "checks/DoplnkoveMereni.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "foundation/NastaveniPolozky.h"
#include "foundation/Prubeh.h"
#include "foundation/TextovySoubor.h"
#include "observations/Mereni.h"
#include "observations/MereniSoubory.h"
#include "points/Souradnice.h"

namespace {

std::string Tag(int k, bool konec) { return std::string(konec ? "</" : "<") + std::to_string(k) + ">"; }

// A section reader that gives back only success: the first line that the reader refuses on
// its own (1-based within the section), or 0 when every line passes alone.
template <class Ctenar>
int PrvniSpatnyRadek(const std::vector<std::string>& radky, Ctenar ctenar)
{
    for (std::size_t i = 0; i < radky.size(); ++i)
        if (!ctenar(std::vector<std::string>{radky[i]})) return static_cast<int>(i) + 1;
    return 0;
}

void VycistitVstup(Tnastaveni& nastaveni, TdoplnkoveMereni& doplnekVstup, Tsouradnice& souradniceMeritko,
                   Tsouradnice& souradniceTransformaceVstup, Tsouradnice& souradniceFixniVstup,
                   Tmereni& mereniSurova)
{
    nastaveni.Default();
    mereniSurova.Clear();
    souradniceFixniVstup.Clear();
    souradniceTransformaceVstup.Clear();
    souradniceMeritko.Clear();
    doplnekVstup.Clear();
}

}  // namespace

std::vector<std::string> UlozitNastaveniProjektu(const Tnastaveni& nastaveni) { return TextyNastaveni(nastaveni); }

bool NacistNastaveniProjektu(Tnastaveni& nastaveni, const std::vector<std::string>& radky, int& radek)
{
    TchybaNastaveni chyba;
    if (NacistTextyNastaveni(nastaveni, radky, chyba)) {
        radek = 0;
        return true;
    }
    radek = static_cast<int>(chyba.radek);
    nastaveni.Default();
    return false;
}

bool KontrolaStrukturyProjektu(const std::vector<std::string>& radky, std::array<int, 18>& pozice)
{
    pozice.fill(-1);
    for (int i = 0; i < static_cast<int>(radky.size()); ++i) {
        const std::string& r = radky[i];
        if (r.size() < 3 || r.size() > 4 || r.front() != '<' || r.back() != '>') continue;
        for (int k = 1; k <= 9; ++k)
            for (int konec = 0; konec < 2; ++konec)
                if (r == Tag(k, konec != 0)) {
                    int& p = pozice[2 * (k - 1) + konec];
                    if (p >= 0) return false;  // doubled
                    p = i;
                }
    }
    for (int j = 0; j < 18; ++j) {
        if (pozice[j] < 0) return false;
        if (j > 0 && pozice[j] <= pozice[j - 1]) return false;
    }
    return true;
}

std::vector<std::string> RadkyProjektu(const Tmereni& mereniSurova, const Tsouradnice& souradniceFixniVstup,
                                       const Tnastaveni& nastaveni, const TdoplnkoveMereni& doplnekVstup,
                                       const Tsouradnice& souradniceMeritko,
                                       const Tsouradnice& souradniceTransformaceVstup)
{
    std::vector<std::string> vysledek;
    std::vector<std::string> sekce;
    auto pridat = [&](int k) {
        vysledek.push_back(Tag(k, false));
        vysledek.insert(vysledek.end(), sekce.begin(), sekce.end());
        vysledek.push_back(Tag(k, true));
        sekce.clear();
    };
    sekce = UlozitNastaveniProjektu(nastaveni);
    pridat(1);
    mereniSurova.UlozDoStringList(sekce);
    pridat(2);
    // the point writers without rounding
    souradniceFixniVstup.UlozDoStringListFix(sekce, 0, false);
    pridat(3);
    souradniceTransformaceVstup.UlozDoStringList(sekce, 0, false);
    pridat(4);
    souradniceMeritko.UlozDoStringListMeritko(sekce);
    pridat(5);
    UlozDoplnekDelka(doplnekVstup.delka, sekce);
    pridat(6);
    UlozDoplnekHodnota(doplnekVstup.smernik, sekce);
    pridat(7);
    UlozDoplnekHodnota(doplnekVstup.prevyseni, sekce);
    pridat(8);
    UlozDoplnekProvazeni(doplnekVstup.provazeni, sekce);
    pridat(9);
    return vysledek;
}

bool NacistRadkyProjektu(const std::vector<std::string>& vstup, Tnastaveni& nastaveni, TdoplnkoveMereni& doplnekVstup,
                         Tsouradnice& souradniceMeritko, Tsouradnice& souradniceTransformaceVstup,
                         Tsouradnice& souradniceFixniVstup, Tmereni& mereniSurova, TchybaProjektu& chyba)
{
    chyba = TchybaProjektu();
    std::vector<std::string> radky = vstup;
    VycistitRadky(radky);  // line numbers below count the non-blank lines of the file
    std::array<int, 18> pozice{};
    auto selhani = [&](int sekce, int radekVSekci, const std::string& duvod) {
        chyba.sekce = sekce;
        chyba.duvod = duvod;
        if (sekce > 0)
            chyba.radek = radekVSekci > 0 ? pozice[2 * (sekce - 1)] + 1 + radekVSekci : pozice[2 * (sekce - 1)] + 1;
        VycistitVstup(nastaveni, doplnekVstup, souradniceMeritko, souradniceTransformaceVstup, souradniceFixniVstup,
                      mereniSurova);
        return false;
    };
    if (!KontrolaStrukturyProjektu(radky, pozice))
        return selhani(0, 0, "the section tags <1> ... </9> are missing, doubled or out of order");

    try {
        for (int k = 1; k <= 9; ++k) {
            // each section takes its share of the lines in the progress report
            const double celkem = static_cast<double>(radky.size());
            TcastPrubehu cast(pozice[2 * (k - 1)] / celkem, (pozice[2 * (k - 1) + 1] + 1) / celkem);
            const std::vector<std::string> sekce(radky.begin() + pozice[2 * (k - 1)] + 1,
                                                 radky.begin() + pozice[2 * (k - 1) + 1]);
            int radek = 0;
            switch (k) {
            case 1:
                if (!NacistNastaveniProjektu(nastaveni, sekce, radek))
                    return selhani(1, radek,
                                   radek == 0 ? "the settings section must have exactly 146 lines"
                                              : "a settings value does not convert or lies outside its range");
                break;
            case 2:
                if (!NacistInterni(sekce, mereniSurova, radek))
                    return selhani(2, radek, "a raw observation line cannot be read");
                break;
            case 3:
            case 4:
            case 5: {
                Tsouradnice& seznam = k == 3 ? souradniceFixniVstup : k == 4 ? souradniceTransformaceVstup
                                                                             : souradniceMeritko;
                auto ctenar = [k](Tsouradnice& s, const std::vector<std::string>& r) {
                    return k == 3 ? s.NacistBodyFix(r) : k == 4 ? s.NacistBodyOdchylky(r) : s.NacistBodyMeritko(r);
                };
                if (!ctenar(seznam, sekce)) {
                    seznam.Clear();
                    Tsouradnice zkouska;
                    return selhani(k,
                                   PrvniSpatnyRadek(sekce, [&](const std::vector<std::string>& r) {
                                       return ctenar(zkouska, r);
                                   }),
                                   "a point line cannot be read");
                }
                break;
            }
            default: {
                Tmereni& seznam = k == 6 ? doplnekVstup.delka : k == 7 ? doplnekVstup.smernik
                                                  : k == 8 ? doplnekVstup.prevyseni
                                                           : doplnekVstup.provazeni;
                auto ctenar = [k](Tmereni& s, const std::vector<std::string>& r) {
                    return k == 6 ? NacistDoplnekDelka(s, r) : k == 9 ? NacistDoplnekProvazeni(s, r)
                                                                      : NacistDoplnekHodnota(s, r);
                };
                if (!ctenar(seznam, sekce)) {
                    seznam.Clear();
                    Tmereni zkouska;
                    return selhani(k,
                                   PrvniSpatnyRadek(sekce, [&](const std::vector<std::string>& r) {
                                       return ctenar(zkouska, r);
                                   }),
                                   "a supplementary observation line cannot be read");
                }
                break;
            }
            }
        }
    } catch (const std::exception&) {
        return selhani(0, 0, "the project cannot be read");
    }
    return true;
}

void ZaregistrovatProjekt(Tinfo& info, const std::string& cesta, int typ)
{
    info.PocetSouboru(0, Tinfo::SKUPINA_SUROVA_MERENI);
    info.PridejNactenySoubor(Tinfo::SKUPINA_SUROVA_MERENI, cesta, typ, true, 0);
    const Tsoubory skupina = info.VratSoubory(Tinfo::SKUPINA_SUROVA_MERENI);
    for (int g = 1; g < Tinfo::POCET_SKUPIN; ++g) {
        info.PocetSouboru(0, g);
        info.PridejNactenySoubor(g, cesta, typ, true, 0);
    }
    info.souborProjekt = skupina.front();
}

bool OtevritProjekt(const std::string& cesta, Tinfo& info, Tnastaveni& nastaveni, TdoplnkoveMereni& doplnekVstup,
                    Tsouradnice& souradniceMeritko, Tsouradnice& souradniceTransformaceVstup,
                    Tsouradnice& souradniceFixniVstup, Tmereni& mereniSurova, TchybaProjektu& chyba)
{
    chyba = TchybaProjektu();
    std::vector<std::string> radky;
    std::string duvod;
    bool nacteno = false;
    {
        TcastPrubehu cteni(0, kPodilCteniSouboru, cesta);
        nacteno = NacistTextovySoubor(cesta, radky, duvod);
    }
    TcastPrubehu rozbor(kPodilCteniSouboru, 1, cesta);
    if (!nacteno) {
        chyba.duvod = duvod;
        VycistitVstup(nastaveni, doplnekVstup, souradniceMeritko, souradniceTransformaceVstup, souradniceFixniVstup,
                      mereniSurova);
    } else {
        nacteno = NacistRadkyProjektu(radky, nastaveni, doplnekVstup, souradniceMeritko, souradniceTransformaceVstup,
                                      souradniceFixniVstup, mereniSurova, chyba);
    }
    if (!nacteno) {
        info.souborProjekt = Tsoubor();
        return false;
    }
    ZaregistrovatProjekt(info, cesta, nastaveni.souborVstup.typProjekt);
    return true;
}

bool OtevritProjekt(const std::string& cesta, Tinfo& info, Tnastaveni& nastaveni, TdoplnkoveMereni& doplnekVstup,
                    Tsouradnice& souradniceMeritko, Tsouradnice& souradniceTransformaceVstup,
                    Tsouradnice& souradniceFixniVstup, Tmereni& mereniSurova)
{
    TchybaProjektu chyba;
    return OtevritProjekt(cesta, info, nastaveni, doplnekVstup, souradniceMeritko, souradniceTransformaceVstup,
                          souradniceFixniVstup, mereniSurova, chyba);
}

bool UlozitProjekt(const std::string& cesta, const Tmereni& mereniSurova, const Tsouradnice& souradniceFixniVstup,
                   Tinfo& info, const Tnastaveni& nastaveni, const TdoplnkoveMereni& doplnekVstup,
                   const Tsouradnice& souradniceMeritko, const Tsouradnice& souradniceTransformaceVstup,
                   TchybaProjektu& chyba)
{
    chyba = TchybaProjektu();
    try {
        const std::vector<std::string> radky = RadkyProjektu(mereniSurova, souradniceFixniVstup, nastaveni,
                                                             doplnekVstup, souradniceMeritko,
                                                             souradniceTransformaceVstup);
        // A project that would not reopen is not written: the user would lose it later.
        Tnastaveni n;
        n.Default();
        TdoplnkoveMereni d;
        Tsouradnice m, t, f;
        Tmereni s;
        TchybaProjektu zpetne;
        if (!NacistRadkyProjektu(radky, n, d, m, t, f, s, zpetne)) {
            chyba = zpetne;
            chyba.duvod = "the data would not read back (section " + std::to_string(zpetne.sekce) + ": " +
                          zpetne.duvod + ")";
            info.souborProjekt = Tsoubor();
            return false;
        }
        std::string duvod;
        if (!UlozitTextovySoubor(cesta, radky, duvod)) {
            chyba.duvod = duvod;
            info.souborProjekt = Tsoubor();
            return false;
        }
    } catch (const std::exception& e) {
        chyba.duvod = e.what();
        info.souborProjekt = Tsoubor();
        return false;
    }
    ZaregistrovatProjekt(info, cesta, nastaveni.souborVstup.typProjekt);
    return true;
}

// ---- epoch file ---------------------------------------------------------------------------

bool RadkyEtapy(const TdataEtapy& data, std::vector<std::string>& radky, std::string& chyba)
{
    radky.clear();
    auto konecne = [](real x) { return std::isfinite(x); };
    if (!konecne(data.odchylkaJednotkovaAprior) || !konecne(data.odchylkaJednotkovaAposterior)) {
        chyba = "the unit standard deviation is not a number";
        return false;
    }
    std::vector<std::string> r;
    r.push_back("<1>");
    for (int p : data.pocty) r.push_back(std::to_string(p));
    r.push_back(CisloNaText(data.odchylkaJednotkovaAprior));
    r.push_back(CisloNaText(data.odchylkaJednotkovaAposterior));
    r.push_back("</1>");
    r.push_back("<2>");
    if (data.souradnice) {
        std::vector<std::string> body;
        data.souradnice->UlozDoStringListFixAktiv(body, -6, true);  // six decimal places
        r.insert(r.end(), body.begin(), body.end());
    }
    r.push_back("</2>");
    r.push_back("<3>");
    if (data.n > 0) {
        if (!data.kofaktor) {
            chyba = "the cofactor matrix is missing";
            return false;
        }
        bool vporadku = true;
        auto prvek = [&](int i, int j) {
            const real x = data.kofaktor(i, j);
            if (!konecne(x)) vporadku = false;
            return x;
        };
        const std::vector<std::string> matice = DolniTrojuhelnikNaRadky(data.n, 10, prvek);
        if (!vporadku) {
            chyba = "the cofactor matrix holds a value that is not a number";
            return false;
        }
        r.insert(r.end(), matice.begin(), matice.end());
    }
    r.push_back("</3>");
    r.push_back("<4>");
    r.insert(r.end(), data.dvojice.begin(), data.dvojice.end());
    r.push_back("</4>");
    radky = std::move(r);
    return true;
}

bool UlozitEtapu(const std::string& cesta, const TdataEtapy& data, std::string& chyba)
{
    std::vector<std::string> radky;
    try {
        if (!RadkyEtapy(data, radky, chyba)) return false;
    } catch (const std::exception& e) {
        chyba = e.what();
        return false;
    }
    return UlozitTextovySoubor(cesta, radky, chyba);
}
