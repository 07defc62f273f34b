#include "checks/VektorDoplnek.h"

#include <cmath>
#include <stdexcept>

#include "checks/DoplnkoveMereni.h"
#include "foundation/Nastaveni.h"
#include "points/Souradnice.h"

TvektorDoplnek::TvektorDoplnek(int pocet)
    : delka(pocet), smernik(pocet), prevyseni(pocet), provazeni(pocet)
{
}

void TvektorDoplnek::Clear()
{
    delka.Clear();
    smernik.Clear();
    prevyseni.Clear();
    provazeni.Clear();
    pocet = pocetDelka = pocetSmernik = pocetPrevyseni = pocetProvazeni = -1;
    pocetDelkaOdlehly = pocetSmernikOdlehly = pocetPrevyseniOdlehly = pocetProvazeniOdlehly = -1;
    jeDoplnek = jeDelka = jeSmernik = jePrevyseni = jeProvazeni = false;
}

void TvektorDoplnek::Kopiruj(const TvektorDoplnek& vektor)
{
    if (&vektor != this) *this = vektor;
}

void TvektorDoplnek::Nacist(const TdoplnkoveMereni& doplnek, const Tsouradnice& souradnice,
                            const Tnastaveni& nastaveni, real odchylkaJednotkova)
{
    Clear();
    struct Druh {
        const Tmereni& seznam;
        TvektorMereni& vektor;
        int typ;
        real vychozi;
    };
    const Druh druhy[] = {
        {doplnek.delka, delka, 4, nastaveni.doplnek.odchylka_delka},
        {doplnek.smernik, smernik, 5, nastaveni.doplnek.odchylka_smernik},
        {doplnek.prevyseni, prevyseni, 6, nastaveni.doplnek.odchylka_prevyseni},
        {doplnek.provazeni, provazeni, 7, nastaveni.doplnek.odchylka_provazeni},
    };
    const int n = static_cast<int>(souradnice.bod.size());
    for (const Druh& d : druhy) {
        for (const Tzaznam& z : d.seznam.zaznam) {
            if (!z.JePlny()) continue;
            if (z.iStn < 0 || z.iStn >= n || z.iCil < 0 || z.iCil >= n)
                throw std::out_of_range("supplementary observation without its points");
            if (souradnice.bod[z.iStn].JeFixni && souradnice.bod[z.iCil].JeFixni) continue;
            TmerenaVelicina v;
            v.Vyprazdnit();
            ZaznamNaDoplnek(v, z, d.vektor.Pocet(), d.typ);
            v.skupina = -1;
            v.posun = v.odchylkaPosun = 0;  // the shift fields of a supplementary quantity
            // -1 (and any value not above zero) means that no deviation was given
            if (!(v.odchylka > 0)) v.odchylka = d.vychozi;
            if (!(v.odchylka > 0)) throw std::domain_error("standard deviation not greater than zero");
            const real q = odchylkaJednotkova / v.odchylka;
            v.vaha = q * q;
            if (!std::isfinite(v.vaha)) throw std::overflow_error("weight out of range");
            d.vektor.PridejZaznam(v);
        }
    }
}

void TvektorDoplnek::PocetVse()
{
    pocetDelka = delka.Pocet();
    pocetSmernik = smernik.Pocet();
    pocetPrevyseni = prevyseni.Pocet();
    pocetProvazeni = provazeni.Pocet();
    jeDelka = pocetDelka > 0;
    jeSmernik = pocetSmernik > 0;
    jePrevyseni = pocetPrevyseni > 0;
    jeProvazeni = pocetProvazeni > 0;
    pocet = pocetDelka + pocetSmernik + pocetPrevyseni + 2 * pocetProvazeni;
    jeDoplnek = pocet > 0;
}
