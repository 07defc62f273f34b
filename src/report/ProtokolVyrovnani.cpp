// The network adjustment report: introduction, part A (processing of the raw observations),
// part B (analysis before the adjustment) and part C (the adjustment).
#include <stdexcept>

#include "checks/DoplnkoveMereni.h"
#include "checks/VektorDoplnek.h"
#include "engine/Vahy.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "observations/VektorMereni.h"
#include "points/Souradnice.h"
#include "report/Protokol.h"

namespace {

// An object the report needs must be there; a missing one fails the report.
template <class T>
T& Objekt(T* p)
{
    if (p == nullptr) throw std::invalid_argument("protokol: chybí data");
    return *p;
}

} // namespace

bool Tprotokol::zapsatVyrovnani(bool& jeProtokol, const TdataVyrovnani& d)
{
    try {
        const Tnastaveni& n = Objekt(d.nastaveni);
        const Tjazyk& j = Objekt(d.jazyk);
        const Tnastaveni::Tprotokol& s = n.protokol;
        const Tprepinac& prepinac = n.prepinac;
        const Tpopis& p = j.popis;
        const Ttlacitko& t = j.tlacitko;

        Clear();
        Uvod(j);
        if (!d.konvergovalo) text.push_back(j.protokol.nekonvergovalo);

        // ---- A: processing of the raw observations
        // Sets measured with the circle turned are reported whatever the switches say: their
        // directions reach the adjustment changed.
        const TorientaceSkupin orientace = Objekt(d.mereniSurova).OrientaceSkupin(n.mezSkupina.rozdil_smer);
        if (s.JeCastSurovaMereni() || !orientace.redukovane.empty()) Halvicka(1, j);
        if (s.suroveMereni)
            zapsatMereni("A-01 " + p.surova + " " + MalaPismena(p.mereni), n, j, Objekt(d.mereniSurova),
                         Objekt(d.vahy), 1);
        if (s.rozdilPoloh) {
            Objekt(d.mereniSurova).ZpracujSkupinyPoloha(Objekt(d.mereniZobrazeni), 1);
            zapsatMereni("A-02 " + t.rozdilPoloh + " [II-I]", n, j, *d.mereniZobrazeni, Objekt(d.vahy), 2);
        }
        if (s.prumerPoloh) {
            Objekt(d.mereniSurova).ZpracujSkupinyPoloha(Objekt(d.mereniZobrazeni), 2, &orientace);
            zapsatMereni("A-03 " + t.prumerPoloh + " [I/II]", n, j, *d.mereniZobrazeni, Objekt(d.vahy), 2);
        }
        if (s.prumerSkupin) {
            // the set means are computed from the face means, which A-03 may have left in place
            if (!s.prumerPoloh) Objekt(d.mereniSurova).ZpracujSkupinyPoloha(Objekt(d.mereniZobrazeni), 2, &orientace);
            Objekt(d.mereniZobrazeni).PrumerSkupin();
            zapsatMereni("A-04 " + t.prumerSkupin, n, j, *d.mereniZobrazeni, Objekt(d.vahy), 3);
        }
        zapsatOtoceneSkupiny("A-05 " + j.otoceneSkupiny.nadpis, n, j, orientace);

        // ---- B: analysis before the adjustment
        if (s.JeCastPredVyrovnanim()) Halvicka(2, j);
        if (s.mereniKamen) zapsatMereni("B-01 " + t.kamenKamen, n, j, Objekt(d.mereniKamen), Objekt(d.vahy), 2);
        if (s.bodyFix)
            zapsatSouradnice("B-02 " + t.fixni + " " + MalaPismena(p.body), n, j, Objekt(d.souradniceFixni),
                             TypSouradnicMeritko(s.bodyFixMeritko));
        if (s.sourPredVyr)
            zapsatSouradnice("B-03 " + t.souradnicePredVyrovnanim, n, j, Objekt(d.souradniceProblizne),
                             TypSouradnicMeritko(s.sourPredVyrMeritko));
        if (s.merPredVyr) {
            const std::string b04 = t.mereniPredVyrovnanim;
            zapsatMereni("B-04 " + b04, n, j, Objekt(d.mereniDoVyrovnani), Objekt(d.vahy),
                         TypMereniOdchylky(s.merPredVyrOdchyl));
            const TdoplnkoveMereni& dop = Objekt(d.doplnek);
            zapsatDoplnek("B-04-2 " + b04 + " - " + p.delka + " (" + MalaPismena(p.doplnek) + ")", n, j, dop.delka, 1);
            zapsatDoplnek("B-04-3 " + b04 + " - " + p.smernik, n, j, dop.smernik, 2);
            zapsatDoplnek("B-04-4 " + b04 + " - " + p.prevyseni, n, j, dop.prevyseni, 3);
            zapsatDoplnek("B-04-5 " + b04 + " - " + p.provazovani, n, j, dop.provazeni, 4);
        }
        const std::string veliciny[3] = {p.smer, p.zenit, p.delka};
        if (s.vnitrniPresnost)
            for (int k = 1; k <= 3; ++k)
                zapsatVnitrniPresnost("B-05-" + std::to_string(k) + " " + p.vnitrniPresnost + " - " + veliciny[k - 1], n,
                                      j, Objekt(d.vahy), k);
        if (s.vnejsiPresnost)
            for (int k = 1; k <= 3; ++k)
                zapsatVnejsiPresnost("B-06-" + std::to_string(k) + " " + p.vnejsiPresnost + " - " + veliciny[k - 1], n,
                                     j, Objekt(d.vahy), k);

        // ---- C: the adjustment
        const TvysledekVyrovnani& m = d.model;
        const TvysledekVyrovnani& o = d.modelOdlehly;
        const bool spolehlivost = s.spolehlivostVyr && d.spolehlivost;
        if (s.JeCastVyrovnani(m.probehloVycovaniOdlehlych) || spolehlivost) Halvicka(3, j);
        if (s.infoVyr) zapsatInfoVyrovnani("C-01 " + d.jazyk->nadpis.zakladniInfoOvyrovnani, n, j, m, o, d.priblizne);
        if (s.sourVyr)
            zapsatSouradnice("C-02 " + p.vyrovnane + " " + MalaPismena(p.souradnice), n, j, Objekt(m.souradnice),
                             TypSouradnicPresnost(s.sourVyrPresnost), m.odchylkaJednotkovaAprior,
                             m.odchylkaJednotkovaAposterior);
        if (s.elipsVyr)
            zapsatElipsoid("C-03 " + t.elipsoidy, n, j, Objekt(m.souradnice), PresnostVolby(s.elipsVyrPresnost),
                           m.odchylkaJednotkovaAprior, m.odchylkaJednotkovaAposterior);

        // The quantities of C-04 and C-05 in their order; the orientation shifts have no outlier section.
        struct Tvelicina {
            int kod;             // quantity code of the writers
            std::string text;    // quantity text of the title
            bool prepinac;       // outlier switch of the quantity
            const TvektorMereni* TvysledekVyrovnani::*vektor;  // vector of the network observations
            TvektorMereni TvektorDoplnek::*doplnek;            // or of the supplement
        };
        const Tvelicina velicinyC[] = {
            {1, p.smer, prepinac.vylucovatSmer, &TvysledekVyrovnani::smer, nullptr},
            {2, p.zenit, prepinac.vylucovatZenit, &TvysledekVyrovnani::zenit, nullptr},
            {3, p.delka, prepinac.vylucovatDelka, &TvysledekVyrovnani::delka, nullptr},
            {8, p.orientPosun, false, &TvysledekVyrovnani::posun, nullptr},
            {4, p.delka + " (" + p.doplnek + ")", prepinac.vylucovatDoplnekDelka, nullptr, &TvektorDoplnek::delka},
            {5, p.smernik, prepinac.vylucovatDoplnekSmernik, nullptr, &TvektorDoplnek::smernik},
            {6, p.prevyseni, prepinac.vylucovatDoplnekPrevyseni, nullptr, &TvektorDoplnek::prevyseni},
            {7, p.provazovani, prepinac.vylucovatDoplnekProvazeni, nullptr, &TvektorDoplnek::provazeni},
        };
        auto vektor = [](const TvysledekVyrovnani& model, const Tvelicina& v) -> const TvektorMereni& {
            if (v.vektor) return Objekt(model.*v.vektor);
            return Objekt(model.doplnek).*v.doplnek;
        };
        if (s.odlehleVyr) {
            int k = 0;
            for (const Tvelicina& v : velicinyC) {
                if (v.kod == 8) continue;
                ++k;
                if (!v.prepinac) continue;
                zapsatOdlehleMer("C-04-" + std::to_string(k) + " " + t.odlehleHodnoty + " - " + v.text, n, j,
                                 vektor(o, v), v.kod);
            }
        }
        if (s.merVyr) {
            int k = 0;
            for (const Tvelicina& v : velicinyC)
                zapsatVyrMer("C-05-" + std::to_string(++k) + " " + p.vyrovnana + " " + MalaPismena(p.mereni) + " - " +
                                 v.text,
                             n, j, vektor(m, v), PresnostVolby(s.merVyrPresnost), v.kod, m.odchylkaJednotkovaAprior,
                             m.odchylkaJednotkovaAposterior);
        }
        if (spolehlivost) zapsatSpolehlivost("C-06", n, j, m, *d.spolehlivost);
    } catch (...) {
        // Sections already written are discarded with the rest.
        Clear();
        jeProtokol = false;
        return false;
    }
    jeProtokol = true;
    return true;
}
