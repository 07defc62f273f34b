#pragma once
// Estimation of the a-priori accuracy of the three observation types (slope distance,
// horizontal direction, zenith angle) from the observations prepared for the adjustment,
// and the choice of the source the weights are taken from.
//
// Internal accuracy: the scatter of repeated sets at a station. External accuracy: the
// disagreement of reciprocal zenith angles and distances, and the closures of triangles of
// directions. Given accuracy: the values typed by the user (set by Tvahy itself).
//
// Statistics are held in observation records used as containers (see Vahy.h): `poradi`
// running number, `cislo_stn` / `cislo_cil` the points, `skupina` the pooling count,
// `vyska_stn` the standard deviation, `vyska_cil` the mean.
#include "foundation/Typy.h"

#include <string>

class Tinfo;
class Tmereni;
class Tnastaveni;
class Tvahy;
struct Tzaznam;

// Empties the internal and external accuracy of the three types, computes both, and selects
// info.infoVahy.typVah from the settings with its fallbacks: internal (1) without data falls
// back to external (2) and then to the given accuracy (3); external without data falls back
// to internal and then to given; given stays. True when both sources are available.
bool VypocetPresnosti(Tvahy& vahy, const Tmereni& mereni, Tinfo& info, const Tnastaveni& nastaveni);

// Internal accuracy of the three types; sets the per-type and the overall flags of
// info.infoVahy. True when all three types got a value.
bool VypocetVnitrniPresnosti(Tvahy& vahy, const Tmereni& mereni, Tinfo& info, const Tnastaveni& nastaveni);

// External accuracy of the three types (reciprocal zenith angles and distances, triangle
// closures of directions); sets the flags as above. True when all three types got a value.
bool VypocetVnejsiPresnosti(Tvahy& vahy, const Tmereni& mereni, Tinfo& info, const Tnastaveni& nastaveni);

// The small adjustment of the directions of one triangle i, j, k. `smery` holds the
// direction records measured at the three points towards the other two (every set of a
// station has its own orientation). On success `vystup` holds the annotated copies (residual,
// corrected direction, limit, within-limit flag, triangle number), `odchylka` the standard
// deviation of one direction and `nadbytecnost` the redundancy. False when the triangle is
// incomplete or the adjustment cannot be computed.
bool VyrovnatTrojuhelnik(const Tmereni& smery, const std::string& i, const std::string& j, const std::string& k,
                         int cisloTrojuhelniku, const Tnastaveni& nastaveni, Tmereni& vystup, real& odchylka,
                         int& nadbytecnost);
