#pragma once
// Transformation adjusted over identical points.
//
// The adjusted network is carried into another coordinate system given by identical points
// (points known in both systems): a rotation about the vertical axis and a shift of the
// plane, with an independent height shift and no scale. The four unknowns are estimated by
// least squares from all identical coordinates, with the machinery of the network
// adjustment (solver cascade, robust weight functions, outlier test, covariance), all of it
// on the calling thread.
//
// Unknowns: 0 shift X, 1 shift Y, 2 shift Z, 3 rotation. Observations: every identical X,
// then every Y, then every Z. The input coordinates are reduced to the centroid of the input
// points, so that the shifts and the rotation are nearly uncorrelated:
//   X_out = tX + x cos w - y sin w,  Y_out = tY + x sin w + y cos w,  Z_out = tZ + z.
// The evaluation turns the key back into one for unreduced input coordinates.
//
// Every operation that can fail returns false; an arithmetic fault is a failure, never a
// value in a result.
#include <cstdint>

#include "engine/Matice.h"
#include "foundation/Typy.h"
#include "points/Souradnice.h"
#include "points/VektorSouradnice.h"

class Tnastaveni;

// The transformation key: output = rotated input + shift. Every real is -1 in an empty key.
struct TtransformacniKlic {
    int32_t poradi = 0;
    bool jePlny = false;
    real posunX = -1, posunY = -1, posunZ = -1;
    real posunX2 = -1, posunY2 = -1;   // shift of the input before the rotation (point and bearing)
    real rotaceZ = -1;                 // rotation about the vertical, [0, 2pi)
    real sig_posunX = -1, sig_posunY = -1, sig_posunZ = -1, sig_rotaceZ = -1;  // cofactor deviations
    real smernik_vstup = -1, smernik_vystup = -1;  // bearings of the defining direction (point and bearing)
    real tezisteVstupX = -1, tezisteVstupY = -1;   // centroid of the identical points, input system

    void Clear() { *this = TtransformacniKlic(); }
};

class TmodelTransformaceVyrovnani {
public:
    // Pairs: element 2i the point in the input system (the adjusted network, reduced to the
    // centroid), 2i + 1 the same point in the output system.
    Tsouradnice identickeBody;
    TvektorSouradnice identickeX, identickeY, identickeZ;
    TtransformacniKlic transformacniKlic;
    real odchylkaJednotkovaAprior = -1;
    real odchylkaJednotkovaAposterior = -1;
    int32_t pocetSouradnicIdentickych = -1;
    int32_t pocetIdentickeX = -1, pocetIdentickeY = -1, pocetIdentickeZ = -1;
    int32_t pocetMereni = -1;
    int32_t pocetNeznamych = -1;
    int32_t pocetNadbytecnych = -1;
    int32_t pocetIdentickeXOdlehly = -1, pocetIdentickeYOdlehly = -1, pocetIdentickeZOdlehly = -1;
    int32_t pocetIteraci = -1;
    real zmenaVahy = -1;
    real prirustek = -1;
    int32_t maxPocetIteraci = -1;
    real maxZmenaVahy = -1;
    real maxPrirustek = -1;
    real kvantil = -1;
    int32_t typOdhadu = -1;
    Tsparse maticePlanuSparse;
    Tmatrix maticeATPA;             // normal matrix; the cofactor matrix Q after the covariance step
    Tvector vektorATPL;
    TindexVector indexLU;
    Tvector vektorUloziste;         // weights of the next assembly (a-priori x robust factor)
    Tmatrix maticeUloziste1, maticeUloziste2;
    Tvector vektorOprav;
    Tvector diagonalaVah;
    Tvector vektorRobustnichZmen;
    Tvector vektorRedukovanychMereni;  // l; q = diag(A Q A^T) after the covariance step
    Tvector vektorPrirustku;

    TmodelTransformaceVyrovnani() { Clear(); }

    // Empties everything, the key included.
    void Clear();

    // Loads the pair list, reduces the input points to their centroid and builds the three
    // coordinate vectors with their a-priori deviations and weights.
    void NacistIdentickeBody(const Tsouradnice& souradniceIdenticke, const Tnastaveni& nastaveni);
    // Counts, arrays, parameters of the settings, weights and the initial key. False when
    // there are fewer observations than unknowns.
    bool Nacist(const Tnastaveni& nastaveni);
    // Recount after outliers were removed; false when the redundancy became negative.
    bool NacistBezOdlehlych();
    void PocetVse();
    void NuloveMatice();

    // Design matrix, reduced observations and normal equations at the current key.
    bool Naplnit();
    bool VyrovnatLDLT(bool aktualizovat);
    bool VyrovnatLU(bool aktualizovat);
    bool VyrovnatSVD(bool aktualizovat);
    // LDLT, then LU, then SVD, each on normal equations of the same weights.
    bool Vyrovnat();
    // One robust iteration; ZnovuVyrovnat tells whether the weights still move.
    bool VyrovnatRobustne(bool& ZnovuVyrovnat);
    // One plain Gauss-Newton iteration; ZnovuVyrovnat tells whether another one is needed.
    bool VyrovnatOpakovane(bool& ZnovuVyrovnat);
    // Applies the increments; prirustek := |rotation increment|.
    bool AktualizovatKlic();

    // The cofactor matrix of the four unknowns into maticeATPA and q of every observation.
    bool VypocetKovariancniMatice();
    bool KovariancniMaticeCholesky();
    bool KovariancniMaticeSVD();

    // Tests the identical coordinates whose rejection switch is on, keeps the survivors here
    // and their annotated copies in `modelOdlehly`.
    bool VylouceniOdlehlychHodnot(TmodelTransformaceVyrovnani& modelOdlehly, const Tnastaveni& nastaveni);
    void KopirujCastOdlehle(const TmodelTransformaceVyrovnani& model);

    // The final key (for unreduced input coordinates), its accuracy and the per-coordinate results.
    bool Vyhodnoceni();

    // Residuals as point lists for display: one point per pair, X, Y, Z the residuals.
    // Outlier model: sig_ 0 for a rejected coordinate, 1 otherwise.
    void OpravyOdlehle2Souradnice(Tsouradnice& souradnice) const;
    // Adjusted model: when rejection ran, every pair of the outlier model is listed and each
    // coordinate's sig_ is -2 when it was rejected (value 0), -3 when it was kept.
    void OpravyVyrovnane2Souradnice(Tsouradnice& souradnice, const TmodelTransformaceVyrovnani& modelOdlehly,
                                    bool vylucovatOdlehle) const;

    // Initial rotation: the lower median of the rotations of every pair of identical points
    // that do not share X and Y. False (rotation 0) when no such pair exists.
    static bool PocatecniRotace(TtransformacniKlic& klic, const Tsouradnice& body);

private:
    bool NormalniMaticeApriorni();
    bool DiagonalaQ();
};
