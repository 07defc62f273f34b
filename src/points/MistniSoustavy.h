#pragma once
// Approximate coordinates in local frames, for the points the passes cannot reach from the
// given points: fixed points that orient no station (corners of a network that see neither
// each other nor a common station), or a part of a network joined to the rest only through
// points the passes cannot place.
//
// A frame starts at an unplaced station with distances: it gets the local position (0, 0, its
// height from a known neighbour if any) and one of its setups the orientation 0. The same
// passes (polar points, free stations, resections, forward intersections, medians) then place
// whatever they reach in that frame. The frame is carried onto the points placed so far by a
// least-squares fit over every point known in both: a rotation about the vertical and a
// shift, no scale (the distances carry it); the heights move by the mean height difference of
// those points. A frame with fewer than two common points (or with all of them on one
// vertical) cannot be tied and places nothing. After each tied frame the passes run again
// from every point placed so far, and the whole is repeated while it places points.
#include "foundation/Typy.h"

#include <string>
#include <vector>

class Tmereni;
class Tsouradnice;
struct Tbod;

// A rotation about the vertical and a shift from a local frame onto the placed network.
struct TmistniSoustava {
    real cosUhel = 1, sinUhel = 0;
    real xTezLocal = 0, yTezLocal = 0;   // centroid of the common points in the local frame
    real XTez = 0, YTez = 0;             // and in the placed network
    real posunZ = 0;                     // mean height difference placed - local

    void Prevest(const Tbod& mistni, Tbod& vysledek) const;
};

// Least-squares fit of the local points onto the placed ones (pairs in the same order).
// False with fewer than two pairs or when the local points do not spread horizontally.
bool UrcitMistniSoustavu(const std::vector<const Tbod*>& mistni, const std::vector<const Tbod*>& umistene,
                         TmistniSoustava& soustava);
// The same fit, but a pair that misfits grossly is left out and the fit repeated, while at
// least three pairs remain: the pair with the largest horizontal misfit, when against the fit
// of the other pairs it misfits by more than 5 cm and more than five times the largest misfit
// of those (a roughly given point must not turn the frame).
// `vynechano` (optional) gets the positions of the pairs left out.
bool UrcitMistniSoustavuRobustne(std::vector<const Tbod*> mistni, std::vector<const Tbod*> umistene,
                                 TmistniSoustava& soustava, std::vector<int>* vynechano = nullptr);

// `souradnice` is the result of the passes (one record per entry of `cislaBodu`). Fills the
// records of unplaced points that local frames can place and leaves every other record as it
// is. True when a point was placed; `mistni` (optional) gets the numbers of those points.
bool UrcitVMistnichSoustavach(Tsouradnice& souradnice, const Tmereni& mereni, const std::vector<std::string>& cislaBodu,
                              std::vector<std::string>* mistni);
