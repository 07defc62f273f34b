#pragma once
// Carrying the whole adjusted network (coordinates, their covariance, ellipses and
// ellipsoids) into another coordinate system: with the key estimated over identical points
// (TransformaceVyrovnani.h), or on one identical point and one bearing (the network is
// shifted so that the point takes its other-system coordinates and rotated about it so that
// the bearing towards a second point takes a given value; no least squares).
//
// The covariance blocks of the determined points are rotated with the plane; the key's own
// uncertainty is not propagated. A network adjusted on the sparse path keeps no dense
// covariance; up to maxBlokRidke coordinates its coordinate block is taken column by column
// from the factor and held here, above that only the 3 x 3 blocks of the points are rotated
// (all the ellipses and deviations need) and the whole rotated matrix is computed on demand,
// column by column, for its text and for an epoch file.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Matice.h"
#include "points/Souradnice.h"
#include "transform/TransformaceVyrovnani.h"

class Tmodel2;

class TmodelTransformacePrevod {
public:
    int32_t pocetBodu = 0;
    int32_t pocetBoduFixnich = 0;
    int32_t pocetBoduUrcovanych = 0;
    int32_t pocetBoduIdentickych = 0;
    Tsouradnice identickeBodyVstup;
    Tsouradnice identickeBodyVystup;
    Tsouradnice souradnice;          // the network; after a transformation, transformed
    Tmatrix kovariancniMatice;       // cofactors of the determined coordinates; rotated after a transformation
    std::string kovariancniMaticeStr;
    TtransformacniKlic transformacniKlic;
    int32_t iStnAktualni = -1, iCilAktualni = -1;
    int32_t iStnPocatek = -1, iCilPocatek = -1;

    // Empties the point lists, the covariance, its text and the key.
    void Clear();

    // Splits the pair list (2i network point, 2i + 1 other-system point).
    void NacistIdentickeBody(const Tsouradnice& identickeBody);
    // The first two pairs (i < j, i then j ascending) whose network points and whose
    // other-system points both differ in X or Y: iStnPocatek, iCilPocatek. False when none.
    bool KontrolaIdentickychBodu();
    // Takes the points and the cofactor matrix of the determined coordinates of an evaluated
    // network model. False when the model holds no evaluated covariance.
    bool Nacist(const Tmodel2& model);

    // The point-and-bearing key of pairs S (point) and T (target). False when the two network
    // points or the two other-system points share X and Y.
    bool KlicBodSmernik(int32_t iStn, int32_t iCil);
    // Point-and-bearing transformation with the bearing S -> T in the other system := smernik.
    bool TranformaceBodASmernik(const Tmodel2& model, int32_t iStn, real smernik, int32_t iCil);
    // Transformation with a given key (X' = posunX + X cos w - Y sin w, ...).
    bool TranformaceSVyrovnanim(const Tmodel2& model, const TtransformacniKlic& klic);
    // Text of the cofactor matrix of the determined coordinates.
    void KovariancniMatice2str();

    // The bearing S -> T between two identical points of the other system.
    real SmernikVystup(int32_t iStn, int32_t iCil) const;

    // The largest coordinate block of a sparse network held as a matrix (one solve with the
    // factor per column; 3000 x 3000 extended reals are 144 MB).
    static inline int32_t maxBlokRidke = 3000;
    // False when the rotated covariance is not held in kovariancniMatice (a sparse network
    // above maxBlokRidke coordinates): the functions below then read the network's factor.
    bool JeKovarianceUlozena() const { return !naPozadani; }
    // Element (i, j) of the rotated cofactor matrix of the determined coordinates, from the
    // held matrix or from three columns of the network's Q per point of j (the last point's
    // columns are kept, so reading a column's elements in turn costs three solves). NaN when
    // the network cannot give it.
    std::function<real(int32_t, int32_t)> Kofaktor(const Tmodel2& model) const;
    // The text of the rotated cofactor matrix, streamed row by row to `zapis`.
    bool KovariancniMaticeText(const Tmodel2& model, const std::function<void(const std::string&)>& zapis) const;
    // kovariancniMaticeStr from the held matrix or, when it is not held, from the network.
    void KovariancniMatice2str(const Tmodel2& model);

private:
    // Transforms the model's points with the current key; posunX2/posunY2 are applied first
    // when `predPosun`.
    bool TransformovatBody(const Tmodel2& model, bool predPosun);
    // Every 3 x 3 block of the model's covariance C_ij := R C_ij R^T into kovariancniMatice.
    bool OtocitKovariance(const Tmodel2& model);
    // Rotated covariance, its text, ellipsoids and ellipses of the determined points.
    bool Dokoncit(const Tmodel2& model);
    // Without the held matrix: the rotated 3 x 3 blocks of the points, their ellipsoids and
    // ellipses.
    bool DokoncitPoBlocich(const Tmodel2& model);

    bool naPozadani = false;
    std::vector<std::array<real, 9>> bloky;   // rotated blocks of the points (row-major)
};
