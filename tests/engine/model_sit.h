#pragma once
// Prepared adjustment inputs of a synthetic network, built straight from its truth: one
// reduced record per station and target (what the analysis hands to the adjustment), the
// approximate coordinates (the truth moved by a few centimetres), the fixed points, the
// prepared supplementary observations and the a-priori accuracy per type. Noise and gross
// errors are added here, so every test knows exactly what went in.
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/SyntetickaSit.h"
#include "checks/DoplnkoveMereni.h"
#include "engine/Model2.h"
#include "engine/Vahy.h"
#include "foundation/Funkce.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"

struct TpripravenaSit {
    TsyntetickaSit sit;
    TvysledekSite vysledek;
    Tnastaveni nastaveni;
    Tmereni mereni;
    Tsouradnice priblizne, fixni;
    TdoplnkoveMereni doplnek;
    Tvahy vahy;
    std::map<std::string, TsyntetickyBod> pravda;
    // indices into `mereni` of the records that carry a planted gross error, per quantity
    std::vector<std::pair<int, int>> hrube;   // (record, 1 distance / 2 direction / 3 zenith)
};

struct TvolbySite {
    real sigSmer = 0, sigZenit = 0, sigDelka = 0;        // noise added to the reduced values
    real apriorSmer = 0.0005L * PI / 200, apriorZenit = 0.0005L * PI / 200, apriorDelka = 0.002L;
    real posunPriblizne = 0.05L;                            // largest shift of the approximations
    std::uint64_t semeno = 7;
    std::vector<std::string> fixni;                          // empty: the generator's fixed points
    bool bezFixnich = false;
    // gross errors: (record index, quantity, size)
    struct Thruba { int zaznam; int velicina; real velikost; };
    std::vector<Thruba> hrube;
};

inline bool PripravitSit(TpripravenaSit& s, const TparametrySyntetickeSite& p, const TvolbySite& v)
{
    s.sit = VytvoritSyntetickouSit(p);
    std::string chyba;
    if (!GenerovatSyntetickouSit(s.sit, s.vysledek, chyba)) return false;
    s.nastaveni.Default();
    s.nastaveni.pocetVlaknaVse = 2;
    std::mt19937_64 gen(v.semeno);
    std::normal_distribution<long double> normal(0, 1);
    std::uniform_real_distribution<long double> rovnomerne(-1, 1);

    for (auto& b : s.sit.body) {
        if (!v.fixni.empty()) {
            b.jeFixni = false;
            for (const auto& c : v.fixni)
                if (c == b.cislo) b.jeFixni = true;
        }
        if (v.bezFixnich) b.jeFixni = false;
        s.pravda[b.cislo] = b;
    }
    s.priblizne.Clear();
    s.fixni.Clear();
    for (const auto& b : s.sit.body) {
        Tbod t;
        t.cislo = b.cislo;
        t.X = b.X;
        t.Y = b.Y;
        t.Z = b.Z;
        t.JePlny = true;
        t.JeFixni = b.jeFixni;
        if (b.jeFixni) {
            s.fixni.PridejBod(t);
        } else {
            t.X += v.posunPriblizne * rovnomerne(gen);
            t.Y += v.posunPriblizne * rovnomerne(gen);
            t.Z += v.posunPriblizne * rovnomerne(gen);
            s.priblizne.PridejBod(t);
        }
    }
    s.mereni.Clear();
    for (const TpravdaMereni& m : s.vysledek.pravda) {
        Tzaznam z;
        z.poradi = m.poradi;
        z.skupina = 1;
        z.poloha = true;
        z.cislo_stn = m.cisloStn;
        z.cislo_cil = m.cisloCil;
        z.smer = NormalizovatUhel(m.smer + v.sigSmer * normal(gen));
        z.zenit = m.zenitRedukovany + v.sigZenit * normal(gen);
        z.delka = m.delkaRedukovana > 0 ? m.delkaRedukovana + v.sigDelka * normal(gen) : 0;
        z.zkresleniDelky = m.zkresleniDelky;
        z.vyska_stn = z.vyska_cil = 0;
        s.mereni.PridejZaznam(z);
    }
    for (const auto& h : v.hrube) {
        Tzaznam& z = s.mereni.zaznam[h.zaznam];
        if (h.velicina == 1) z.delka += h.velikost;
        if (h.velicina == 2) z.smer = NormalizovatUhel(z.smer + h.velikost);
        if (h.velicina == 3) z.zenit += h.velikost;
        s.hrube.push_back({h.zaznam, h.velicina});
    }
    // prepared supplementary observations against the combined list (approximate, fixed)
    Tsouradnice vse;
    vse.PridejBody2(s.priblizne);
    vse.PridejBody2(s.fixni);
    const TindexBodu index(vse);
    s.doplnek.Clear();
    for (const TpravdaDoplnek& d : s.vysledek.doplnky) {
        Tzaznam z;
        z.poradi = 1;
        z.cislo_stn = d.doplnek.cisloStn;
        z.cislo_cil = d.doplnek.cisloCil;
        z.iStn = index.Poradi(z.cislo_stn);
        z.iCil = index.Poradi(z.cislo_cil);
        z.delka = d.hodnotaPravda;
        z.zkresleniDelky = d.zkresleniDelky;
        s.doplnek.Seznam(d.doplnek.druh).PridejZaznam(z);
    }
    s.vahy.Prazdny();
    s.vahy.smer.odchylka = v.apriorSmer;
    s.vahy.zenit.odchylka = v.apriorZenit;
    s.vahy.delka.odchylka = v.apriorDelka;
    return true;
}

inline bool NacistModel(Tmodel2& m, const TpripravenaSit& s)
{
    return m.Nacist(s.mereni, s.priblizne, s.nastaveni, s.doplnek, s.vahy, s.fixni);
}

// Gauss-Newton to convergence; false when a step fails.
inline bool Iterovat(Tmodel2& m)
{
    bool znovu = true;
    m.pocetIteraci = 0;
    while (znovu)
        if (!m.VyrovnatOpakovane(znovu)) return false;
    return true;
}

// The largest coordinate difference of the determined points from the truth.
inline real OdchylkaOdPravdy(const Tmodel2& m, const TpripravenaSit& s)
{
    real nejvetsi = 0;
    for (int i = 0; i < m.pocetSouradnicUrcovanych / 3; ++i) {
        const Tbod& b = m.souradnice.bod[i];
        const TsyntetickyBod& t = s.pravda.at(b.cislo);
        nejvetsi = std::max({nejvetsi, std::fabs(b.X - t.X), std::fabs(b.Y - t.Y), std::fabs(b.Z - t.Z)});
    }
    return nejvetsi;
}

// The largest difference of any mutual slope distance (all pairs of points) from the truth,
// after scaling the adjusted network by `meritko` (1 when the scale is kept).
inline real OdchylkaTvaru(const Tmodel2& m, const TpripravenaSit& s, real meritko = 1)
{
    real nejvetsi = 0;
    const auto& b = m.souradnice.bod;
    for (std::size_t i = 0; i < b.size(); ++i)
        for (std::size_t j = i + 1; j < b.size(); ++j) {
            const auto& ti = s.pravda.at(b[i].cislo);
            const auto& tj = s.pravda.at(b[j].cislo);
            const real d = std::sqrt((b[i].X - b[j].X) * (b[i].X - b[j].X) + (b[i].Y - b[j].Y) * (b[i].Y - b[j].Y) +
                                     (b[i].Z - b[j].Z) * (b[i].Z - b[j].Z));
            const real dt = std::sqrt((ti.X - tj.X) * (ti.X - tj.X) + (ti.Y - tj.Y) * (ti.Y - tj.Y) +
                                      (ti.Z - tj.Z) * (ti.Z - tj.Z));
            nejvetsi = std::max(nejvetsi, std::fabs(d * meritko - dt));
        }
    return nejvetsi;
}
