#pragma once
// Single observed quantities (one distance, direction or zenith angle) with weight, residual
// and outlier state, and the vector of them per observation type.
#include "foundation/Typy.h"
#include "observations/Mereni.h"

#include <string>
#include <vector>

struct TmerenaVelicina {
    // 1 slope distance, 2 horizontal direction, 3 zenith angle, 4 supplementary slope distance,
    // 5 bearing, 6 height difference, 7 plumbing; 0 in an empty quantity
    int typ = 0;
    int poradi = 0;          // group number
    int skupina = 0;         // set number of the source record; -1 for supplementary kinds
    std::string cislo_stn;
    std::string cislo_cil;
    real hodnota = -1;       // observed value (m or rad)
    real odchylka = -1;      // a-priori standard deviation; -1 = not given
    real vaha = -1;
    real oprava = -1;        // residual v
    real normOprava = -1;
    real mezniOprava = -1;
    real odchylkaOprava = -1;
    real smernik = -1;
    real posun = -1;
    int poradiPosun = 0;     // number of the orientation unknown (directions), 0 otherwise
    real odchylkaPosun = -1;
    real zkresleni = -1;     // scale distortion factor of the distance
    bool jeOdlehly = false;
    bool jePlny = false;
    int iStn = -1;
    int iCil = -1;

    void Vyprazdnit() { *this = TmerenaVelicina(); }
};

class TvektorMereni {
public:
    std::vector<TmerenaVelicina> zaznam;

    TvektorMereni() = default;
    explicit TvektorMereni(int pocet) { Velikost(pocet); }

    int Pocet() const { return static_cast<int>(zaznam.size()); }
    void Velikost(int pocet);
    void Clear() { zaznam.clear(); }
    void PridejZaznam(const TmerenaVelicina& zaznam_novy) { zaznam.push_back(zaznam_novy); }
    void PridejPrazdnyZaznam() { zaznam.emplace_back(); }
    void Kopiruj(const TvektorMereni& mereni);

    int PocetPlnychZaznamu() const;
    bool ExistujePlnyZaznam() const;
    bool ExistujeOdlehlyZaznam() const;
    int NejvetsiPoradiPosunu() const;
    int PosledniPoradi() const;
    int IndexyZaznamuDleStanoviska(int& pocatek, int& konec, int poradi, int pocatekProhledavani) const;
};

// Conversions of an observation record into a quantity with the group number g. They overwrite
// only the fields of their kind and set jePlny; iStn, iCil and jeOdlehly stay as they were,
// except for the supplementary kinds, which take iStn and iCil from the record.
void ZaznamNaDelku(TmerenaVelicina& v, const Tzaznam& z, int g);
void ZaznamNaZenit(TmerenaVelicina& v, const Tzaznam& z, int g);
void ZaznamNaSmer(TmerenaVelicina& v, const Tzaznam& z, int g);
// supplementary kind k (4 slope distance, 5 bearing, 6 height difference, 7 plumbing);
// the value is held in the record's delka field
void ZaznamNaDoplnek(TmerenaVelicina& v, const Tzaznam& z, int g, int k);
