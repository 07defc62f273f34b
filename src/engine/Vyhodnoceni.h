#pragma once
// Covariance and evaluation of the adjusted network.
//
// The covariance (cofactor) matrix Q of the unknowns comes from the normal matrix of the
// a-priori weights: by Cholesky for a fixed datum, as the unknowns' block of the inverse of
// the bordered matrix (LU) for a network with condition rows, and as the SVD pseudo-inverse
// when either fails. The methods are those of Tmodel2 (VypocetKovariancniMatice, Vyhodnoceni,
// ...); this header gives the per-block evaluations and the ellipse computations.
//
// Standard deviations are cofactor values: with weights (sigma0 / sigma)^2 they are
// a-priori standard deviations divided by sigma0.
#include <cstdint>
#include <functional>

#include "engine/Model2.h"

// Per-observation results of one block with offset o: oprava = v[o+i], normOprava =
// oprava / odchylka, mezniOprava = the adjusted value hodnota + oprava, odchylkaOprava =
// sqrt|q[o+i]|. VyhodnotitUhly reduces the adjusted value to [0, 2pi).
bool VyhodnotitMereni(TvektorMereni& v, const Tvector& opravy, const Tvector& q, int32_t offset, int32_t pocet);
bool VyhodnotitUhly(TvektorMereni& v, const Tvector& opravy, const Tvector& q, int32_t offset, int32_t pocet);
// Plumbing: record i has its X equation at offset + i and its Y equation at offset + pocet + i.
bool VyhodnotitProvazeni(TvektorMereni& v, const Tvector& opravy, const Tvector& q, int32_t offset, int32_t pocet);

// Error ellipsoids (with sig_X, sig_Y, sig_Z) and horizontal error ellipses of the first
// pocetBodu points from the 3 x 3 diagonal blocks of Q. False on a negative variance or
// another arithmetic fault.
bool VypocetElipsoidu(Tsouradnice& souradnice, const Tmatrix& Q, int32_t pocetBodu);
bool VypocetElips(Tsouradnice& souradnice, const Tmatrix& Q, int32_t pocetBodu);
// The same from an accessor of Q: q(i, j, value) with i >= j, false when the element is missing.
using TprvekQ = std::function<bool(int32_t, int32_t, real&)>;
bool VypocetElipsoidu(Tsouradnice& souradnice, const TprvekQ& q, int32_t pocetBodu);
bool VypocetElips(Tsouradnice& souradnice, const TprvekQ& q, int32_t pocetBodu);
// The ellipse of one 2 x 2 cofactor block.
bool ElipsaZKofaktoru(real qxx, real qyy, real qxy, Telipsa& elipsa);
