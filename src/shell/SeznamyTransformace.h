#pragma once
// The list kinds of the transformation result windows: the coordinates of the identical
// points as observed quantities of one axis (rejected ones, and adjusted ones with their
// deviations), and the transformed network. Like the other result kinds they are views over
// the core's own vectors; a cell is formatted only when it is drawn.
#include "shell/Tabulka.h"

class Tjadro;
class Tjazyk;
class Tsouradnice;
class TvektorSouradnice;
class TmodelTransformaceVyrovnani;
class TmodelTransformacePrevod;

// The vector of one axis (1 X, 2 Y, 3 Z) of a transformation model.
const TvektorSouradnice& VektorOsy(const TmodelTransformaceVyrovnani& model, int osa);
// The name of an axis as the captions use it ("X", "Y", "Z").
std::string NazevOsy(const Tjazyk& j, int osa);

// Rejected identical-point coordinates of one axis: every record of the outlier model's
// vector, the rejected ones flagged (wedge in the number column, "find outlier", "select
// outliers"). Columns: point number, observed value, residual, normed residual, limit residual.
TdruhSeznamu SeznamOdlehlychSouradnic(const TvektorSouradnice& v);

// Adjusted identical-point coordinates of one axis: point number, adjusted value, sigma0 x the
// cofactor deviation (coordinate-deviation units), residual, normed residual.
TdruhSeznamu SeznamVyrovnanychSouradnic(const TvektorSouradnice& v, real sigma0);

// The transformed coordinates of a transformation result (the grid of its results window).
TdruhSeznamu SeznamTransformovanychBodu(Tsouradnice& souradnice, const Tnastaveni& nastaveni);

// The transformation result of one of the two kinds: the point-and-bearing model or the one
// carried by the key of the transformation with adjustment.
TmodelTransformacePrevod& VysledekTransformace(Tjadro& jadro, bool bodASmernik);
