#pragma once
// Approximate coordinates of the new points of a network, from the observations alone.
//
// Starting from the given points, further points are determined again and again by polar
// determination from an oriented station, by a free station on two known targets, by a
// three-point resection and by forward intersection of oriented directions. Every
// determination of a point is kept and the coordinate-wise lower median of all of them is
// the approximate position, so that one gross error in a single observation cannot move it.
// Orientation shifts of a station setup are kept and medianed the same way.
//
// The step functions work on copies: on success they write their results into the record z
// and the output point and return true; when the arithmetic fails (division by zero, an
// arcsine or tangent out of range, a result that is not finite) they return false and leave
// z and the point as they were.
#include "foundation/Typy.h"

#include <string>
#include <vector>

class Tmereni;
class Tsouradnice;
struct Tbod;
struct Tzaznam;

// z.smernik := bearing A -> B; z.posun := that bearing minus the direction, in [0, 2pi).
bool Orientace(const Tbod& A, const Tbod& B, Tzaznam& z);
// z.smernik := T.posun + z.smer in [0, 2pi); z.posun := T.posun (T the setup's median record).
bool OrientaceZMedianu(const Tzaznam& T, Tzaznam& z);
// Polar point P of the target of z from the known station A and the setup's median record T.
bool RajonBod(const Tbod& A, const Tzaznam& T, Tzaznam& z, Tbod& P);
// Station S from the known target A of z (direction and distance) and a second known target B
// with its record zB of the same setup (direction and distance).
bool VolneStanovisko(const Tbod& A, const Tbod& B, const Tzaznam& zB, Tzaznam& z, Tbod& S);
// Station S by resection from the known target A of z and two further known targets B1, B2
// with their records z1, z2 of the same setup. Fails when two directions coincide, when an
// angle between adjacent directions is below pi/20 (10 gon), or when the station lies on the
// circle through the three targets. z.delka becomes the horizontal distance S-A.
bool ZpetneProtinani(const Tbod& A, const Tbod& B1, const Tbod& B2, const Tzaznam& z1, const Tzaznam& z2,
                     Tzaznam& z, Tbod& S);
// Target P of z by forward intersection of the oriented ray from the known station S1 (setup
// median T) and the oriented record z2 from the second known station S2. Fails for parallel
// rays and for a ray along the Y axis. z.delka becomes the horizontal distance S1-P.
bool ProtinaniVpred(const Tbod& S1, const Tzaznam& T, const Tbod& S2, const Tzaznam& z2, Tzaznam& z, Tbod& P);

// What the computation could not do in the usual way: the points placed in local frames
// (and from them), and the points that could not be placed at all; each list in the order of
// point numbers (CisloBoduPred).
struct TpriblizneZprava {
    std::vector<std::string> mistni;
    std::vector<std::string> neurcene;
    void Clear()
    {
        mistni.clear();
        neurcene.clear();
    }
};

// On entry `souradnice` holds the given points (fixed and not), `mereni` the observations with
// iStn / iCil assigned against `cislaBodu`. On exit `souradnice` has exactly one record per
// entry of `cislaBodu`, in that order: the median point of every point that could be placed,
// an all-zero record (JePlny false) for every point that could not. True when at least one
// point was computed from observations.
//
// The passes start from the given points. Points they leave unplaced are then tried in local
// frames (see MistniSoustavy.h), which never change a point the passes placed.
bool VypocetPriblizneSouradnice(Tsouradnice& souradnice, const Tmereni& mereni,
                                const std::vector<std::string>& cislaBodu, TpriblizneZprava* zprava = nullptr);

// The passes alone: polar points, free stations, resections and forward intersections from
// the given points, as long as they make progress. With `orientovanySetup` > 0 that setup
// starts oriented with the orientation shift 0 (its directions are taken as bearings), which
// together with a single given point starts a local frame.
bool PriblizneSouradnicePruchody(Tsouradnice& souradnice, const Tmereni& mereni,
                                 const std::vector<std::string>& cislaBodu, int orientovanySetup = 0);
