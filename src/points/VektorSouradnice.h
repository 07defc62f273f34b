#pragma once
// Single coordinates of points treated as observed quantities (the transformation with
// adjustment), and the vector of them.
#include "points/Souradnice.h"

#include <cstdint>
#include <string>
#include <vector>

struct TsouradnicovaVelicina {
    std::int32_t typ = 0;      // 1 X, 2 Y, 3 Z
    std::int32_t poradi = 0;
    std::string cislo;
    real hodnota = 0;          // observed coordinate (m)
    real odchylka = 0;         // a-priori standard deviation (m)
    real vaha = 0;
    real oprava = 0;
    real normOprava = 0;
    real mezniOprava = 0;
    real odchylkaOprava = 0;
    bool typSoustavy = false;
    bool jeOdlehly = false;
    bool jePlny = false;
    std::int32_t iVstup = 0;   // index of the point in the input-system list
    std::int32_t iVystup = 0;  // index of the point in the output-system list
    Telipsoid elipsoid;
};

void VyprazdnitVelicinu(TsouradnicovaVelicina& velicina);  // iVstup, iVystup are kept
void KopirovatVelicinu(const TsouradnicovaVelicina& zdroj, TsouradnicovaVelicina& cil);
// One field as a number: 1 typ, 2 poradi, 3 hodnota, 4 odchylka, 5 vaha, 6 oprava,
// 7 normOprava, 8 mezniOprava, 9 odchylkaOprava, 10 typSoustavy, 11 jeOdlehly, 12 jePlny,
// 13..21 the nine fields of the ellipsoid; anything else 0.
real HodnotaVeliciny(const TsouradnicovaVelicina& velicina, int kod);

class TvektorSouradnice {
public:
    std::vector<TsouradnicovaVelicina> zaznam;

    explicit TvektorSouradnice(int pocet = 0);
    void Velikost(int pocet);
    void Clear();
    void PridejZaznam(const TsouradnicovaVelicina& zaznam_novy);
    void PridejPrazdnyZaznam();
    void VyprazdniZaznamDlePoradi(int poradi);
    void SmazPrazdneZaznamy();
    void Kopiruj(const TvektorSouradnice& souradnice);
    void KopirujVelicinu(const TvektorSouradnice& souradnice, int typ);
    void SmazOdlehleHodnoty();

    int PocetPlnychZaznamu() const;
    int PocetPraznychZaznamu() const;
    int PocetOdlehlyhHodnot() const;
    int PocetOdlehlychX() const;
    int PocetOdlehlychY() const;
    int PocetOdlehlychZ() const;
    int PocetX() const;
    int PocetY() const;
    int PocetZ() const;
    bool ExistujePlnyZaznam() const;
    bool ExistujeOdlehlyZaznam() const;

    // X of every full point, then Y of every full point, then Z.
    void NactiSouradnice(const Tsouradnice& souradnice, bool typSoustavy);
    // One point per full point of `souradniceVstup` that has quantities; its X, Y, Z are
    // HodnotaVeliciny(quantity, typ) of the matching quantities.
    void PrevedNaSouradnice(Tsouradnice& souradniceVystup, const Tsouradnice& souradniceVstup, int typ) const;
};
