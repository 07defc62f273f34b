/*
 * Resets, fills and selects the a-priori standard deviations of the three observation types
 * (delka, smer, zenit) and turns them into weights. The Prazdny methods cascade from Tvahy down to
 * each Tvaha and its internal, external and given accuracy, setting numbers to -1 and emptying
 * lists. NastavitZadanouPresnost copies the given values from the settings and flags which are
 * usable. VypocetVah then picks which source fills each type's odchylka. SdruzitOdchylky pools
 * per-record deviations into one overall record, and VahaMereni forms p = (sigma0 / sigma)^2 for
 * one observation.
 */
#include "engine/Vahy.h"

#include <cmath>

#include "foundation/Info.h"
#include "foundation/Nastaveni.h"

void TvnitrniPresnost::Prazdny()
{
    mereniSkupina.Clear();
    odchylkaSkupina.Clear();
    odchylkaStanovisko.Clear();
    odchylkaCelkova.Vyprazdnit();
    odchylkaJednotkovaApriorni = -1;
    odchylkaJednotkovaAposteriorni = -1;
}

void TvnejsiPresnost::Prazdny()
{
    mereniTrojuhelnik.Clear();
    odchylkaTrojuhelnik.Clear();
    odchylkaCelkova.Vyprazdnit();
    odchylkaJednotkovaApriorni = -1;
    odchylkaJednotkovaAposteriorni = -1;
    cislaTrojuhelnik.clear();
}

void Tvaha::Prazdny()
{
    vnitrniPresnost.Prazdny();
    vnejsiPresnost.Prazdny();
    zadanaPresnost.Prazdny();
    vaha = -1;
    odchylka = -1;
}

void Tvahy::Prazdny()
{
    delka.Prazdny();
    smer.Prazdny();
    zenit.Prazdny();
    odchylkaJednotkovaApriorni = -1;
    pocetVlaknoHotovo = -1;
    jeVlaknoHotovo = false;
}

namespace {

// Rejects zero, negatives, infinity and NaN (any comparison with NaN is false).
bool JeKladna(real x) { return x > 0.0L && std::isfinite(x); }

}  // namespace

void Tvahy::NastavitZadanouPresnost(const Tnastaveni& nastaveni, Tinfo& info)
{
    const Tvyrovnani& v = nastaveni.vyrovnani;
    // The raw values are stored even when not positive, so ZadanaPresnostAktualni compares against
    // exactly what the settings held; only the flags below say whether they are usable.
    delka.zadanaPresnost.odchylkaCelkova = v.odchylka_zadanaDelka;
    smer.zadanaPresnost.odchylkaCelkova = v.odchylka_zadanaSmer;
    zenit.zadanaPresnost.odchylkaCelkova = v.odchylka_zadanaZenit;

    TinfoVahy& iv = info.infoVahy;
    iv.delka.zadanaPresnost = JeKladna(v.odchylka_zadanaDelka);
    iv.smer.zadanaPresnost = JeKladna(v.odchylka_zadanaSmer);
    iv.zenit.zadanaPresnost = JeKladna(v.odchylka_zadanaZenit);
    // All three types are needed: for example, delka 0.003, smer 0.0003 and zenit 0 give false.
    iv.zadanaPresnost = iv.delka.zadanaPresnost && iv.smer.zadanaPresnost && iv.zenit.zadanaPresnost;
}

bool Tvahy::ZadanaPresnostAktualni(const Tnastaveni& nastaveni) const
{
    const Tvyrovnani& v = nastaveni.vyrovnani;
    return delka.zadanaPresnost.odchylkaCelkova == v.odchylka_zadanaDelka &&
           smer.zadanaPresnost.odchylkaCelkova == v.odchylka_zadanaSmer &&
           zenit.zadanaPresnost.odchylkaCelkova == v.odchylka_zadanaZenit;
}

void Tvahy::VypocetVah(const Tinfo& info, const Tnastaveni& nastaveni)
{
    // In cases 1 and 2 the pooled deviation sits in vyska_stn of the overall record. The default
    // case keeps whatever odchylka held, which is -1 after Prazdny.
    switch (info.infoVahy.typVah) {
    case 1:
        delka.odchylka = delka.vnitrniPresnost.odchylkaCelkova.vyska_stn;
        smer.odchylka = smer.vnitrniPresnost.odchylkaCelkova.vyska_stn;
        zenit.odchylka = zenit.vnitrniPresnost.odchylkaCelkova.vyska_stn;
        break;
    case 2:
        delka.odchylka = delka.vnejsiPresnost.odchylkaCelkova.vyska_stn;
        smer.odchylka = smer.vnejsiPresnost.odchylkaCelkova.vyska_stn;
        zenit.odchylka = zenit.vnejsiPresnost.odchylkaCelkova.vyska_stn;
        break;
    case 3:
        delka.odchylka = delka.zadanaPresnost.odchylkaCelkova;
        smer.odchylka = smer.zadanaPresnost.odchylkaCelkova;
        zenit.odchylka = zenit.zadanaPresnost.odchylkaCelkova;
        break;
    default:
        break;
    }
    odchylkaJednotkovaApriorni = nastaveni.vyrovnani.odchylkaJednotkovaApriorni;
}

bool SdruzitOdchylky(const Tmereni& seznam, Tzaznam& celkova)
{
    // Pooled variance: every record weighs by its count (sets, or degrees of freedom).
    real soucetVazenych = 0.0L;
    real soucetPoctu = 0.0L;
    int pocet = 0;
    for (const Tzaznam& z : seznam.zaznam) {
        // Skips empty records, records with a count that is not positive, and deviations that are
        // negative, NaN or infinite.
        if (!z.JePlny() || z.skupina <= 0 || !(z.vyska_stn >= 0.0L) || !std::isfinite(z.vyska_stn))
            continue;
        soucetVazenych += z.vyska_stn * z.vyska_stn * static_cast<real>(z.skupina);
        soucetPoctu += static_cast<real>(z.skupina);
        ++pocet;
    }
    // For example, records (s 2, n 3) and (s 1, n 1) give sqrt((4*3 + 1*1) / 4) = sqrt(3.25) ≈
    // 1.803, and skupina becomes 2, the number of records. soucetPoctu is positive whenever pocet
    // is.
    const real odchylka = pocet > 0 ? std::sqrt(soucetVazenych / soucetPoctu) : 0.0L;
    if (pocet == 0 || !std::isfinite(odchylka)) {
        celkova.Vyprazdnit();
        return false;
    }
    celkova.skupina = pocet;
    celkova.vyska_stn = odchylka;
    return true;
}

bool VahaMereni(real odchylkaJednotkova, real odchylka, real odchylkaTypu, real& vaha)
{
    // An own deviation <= 0, such as -1 for undetermined, falls back to the type value. For
    // example, sigma0 1, own 0 and type 0.002 give pomer 500 and p 250000.
    const real sigma = odchylka > 0.0L ? odchylka : odchylkaTypu;
    if (!JeKladna(sigma) || !JeKladna(odchylkaJednotkova))
        return false;
    const real pomer = odchylkaJednotkova / sigma;
    const real p = pomer * pomer;
    // The square can overflow to infinity or underflow to 0 for extreme ratios; either way vaha
    // stays untouched.
    if (!std::isfinite(p) || p == 0.0L)
        return false;
    vaha = p;
    return true;
}
