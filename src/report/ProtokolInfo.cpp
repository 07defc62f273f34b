// Information list C-01: basic information about the network adjustment.
#include "checks/VektorDoplnek.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/VektorMereni.h"
#include "points/PriblizneSouradnice.h"
#include "report/Protokol.h"

namespace {

// A count that was never determined (negative in a cleared model) is written "-".
std::string Pocet(int n) { return n < 0 ? std::string("-") : std::to_string(n); }

// A unit standard deviation that was never determined (negative) is written "-".
std::string Sigma(real s) { return s < 0 ? std::string("-") : TformatProtokolu::Tri(s); }

bool MaPlnyZaznam(const TvektorMereni* v) { return v != nullptr && v->ExistujePlnyZaznam(); }

} // namespace

void Tprotokol::zapsatInfoVyrovnani(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                                    const TvysledekVyrovnani& m, const TvysledekVyrovnani& o,
                                    const TpriblizneZprava* priblizne)
{
    const Tpopis& p = jazyk.popis;
    const Tprepinac& s = nastaveni.prepinac;
    const bool vylouceno = m.probehloVycovaniOdlehlych;
    const TvektorDoplnek prazdny;
    const TvektorDoplnek& md = m.doplnek ? *m.doplnek : prazdny;
    const TvektorDoplnek& od = o.doplnek ? *o.doplnek : prazdny;
    const std::string doplnekDelka = p.delka + " (" + MalaPismena(p.doplnek) + "):";

    TinfoSeznam seznam;
    auto& odlehle = seznam.PridatBlok(p.vylouceniOdlehlych);
    std::string metoda = "-", hladina = "-", pocet = "-";
    if (vylouceno) {
        const int k = nastaveni.vyrovnani.typOdhadu;
        metoda = (k >= 1 && k <= static_cast<int>(jazyk.typOdhadu.size())) ? jazyk.typOdhadu[k - 1] : "-";
        hladina = OdstranitKoncoveNuly(TformatProtokolu::Tri(nastaveni.vyrovnani.rozikoOdlehlost));
        const int N = o.pocetMereni - od.pocetProvazeniOdlehly;
        pocet = PodilText(N - m.pocetMereni, N);
    }
    odlehle.radky.push_back({p.metodaRobustOdhadu + ":", metoda});
    odlehle.radky.push_back({p.hladinaVyznamnosti + ":", hladina});
    odlehle.radky.push_back({p.pocetOdlehych + ":", pocet});
    auto typ = [&](const std::string& popis, bool prepinac, bool maZaznam, int k, int K) {
        odlehle.radky.push_back({popis, vylouceno && prepinac && maZaznam ? PodilText(k, K) : std::string("-")});
    };
    typ(p.smer + ":", s.vylucovatSmer, MaPlnyZaznam(o.smer), o.pocetSmerOdlehly, o.pocetSmer);
    typ(p.zenit + ":", s.vylucovatZenit, MaPlnyZaznam(o.zenit), o.pocetZenitOdlehly, o.pocetZenit);
    typ(p.delka + ":", s.vylucovatDelka, MaPlnyZaznam(o.delka), o.pocetDelkaOdlehly, o.pocetDelka);
    typ(doplnekDelka, s.vylucovatDoplnekDelka, od.delka.ExistujePlnyZaznam(), od.pocetDelkaOdlehly, od.pocetDelka);
    typ(p.smernik + ":", s.vylucovatDoplnekSmernik, od.smernik.ExistujePlnyZaznam(), od.pocetSmernikOdlehly,
        od.pocetSmernik);
    typ(p.prevyseni + ":", s.vylucovatDoplnekPrevyseni, od.prevyseni.ExistujePlnyZaznam(), od.pocetPrevyseniOdlehly,
        od.pocetPrevyseni);
    typ(p.provazovani + ":", s.vylucovatDoplnekProvazeni, od.provazeni.ExistujePlnyZaznam(),
        od.pocetProvazeniOdlehly, od.pocetProvazeni);

    auto& vyrovnani = seznam.PridatBlok(jazyk.tlacitko.vyrovaniSite);
    auto& r = vyrovnani.radky;
    r.push_back({p.sigJednotkovaAprior + ":", Sigma(m.odchylkaJednotkovaAprior)});
    r.push_back({p.sigJednotkovaAposterior + ":", Sigma(m.odchylkaJednotkovaAposterior)});
    r.push_back({p.pocetFixBodu + ":", Pocet(m.pocetSouradnicFixnich < 0 ? -1 : m.pocetSouradnicFixnich / 3)});
    r.push_back({p.pocetVyrBodu + ":", Pocet(m.pocetSouradnicUrcovanych < 0 ? -1 : m.pocetSouradnicUrcovanych / 3)});
    r.push_back({p.pocetVyrPosun + ":", Pocet(m.pocetPosunu)});
    r.push_back({p.pocetVyrmerni + ":", Pocet(m.pocetMereni)});
    r.push_back({p.smer + ":", Pocet(m.pocetSmer)});
    r.push_back({p.zenit + ":", Pocet(m.pocetZenit)});
    r.push_back({p.delka + ":", Pocet(m.pocetDelka)});
    r.push_back({doplnekDelka, Pocet(md.pocetDelka)});
    r.push_back({p.smernik + ":", Pocet(md.pocetSmernik)});
    r.push_back({p.prevyseni + ":", Pocet(md.pocetPrevyseni)});
    const int provazeni = md.pocetProvazeni;
    r.push_back({p.provazovani + " (" + p.x + " + " + p.y + "):",
                 provazeni < 0 ? std::string("-") : Pocet(provazeni) + " (" + Pocet(2 * provazeni) + ")"});
    r.push_back({p.pocetNadbytecnych + ":", Pocet(m.pocetNadbytecnych)});

    if (priblizne && (!priblizne->mistni.empty() || !priblizne->neurcene.empty())) {
        auto& blok = seznam.PridatBlok(p.priblizneSouradnice);
        // five numbers a row (the values of the list share one width), the label on the first row
        auto cisla = [&](const std::string& popis, const std::vector<std::string>& seznamCisel) {
            if (seznamCisel.empty()) {
                blok.radky.push_back({popis + ":", "-"});
                return;
            }
            for (std::size_t i = 0; i < seznamCisel.size(); i += 5) {
                std::string radek;
                for (std::size_t k = i; k < seznamCisel.size() && k < i + 5; ++k)
                    radek += (k > i ? " " : "") + seznamCisel[k];
                blok.radky.push_back({i == 0 ? popis + ":" : std::string(), radek});
            }
        };
        cisla(p.bodyMistniSoustava, priblizne->mistni);
        cisla(p.bodyNeurcene, priblizne->neurcene);
    }
    ZapsatInfoSeznam(nadpis, seznam);
}
