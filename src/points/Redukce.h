#pragma once
// Reduction of observations to the point marks, to the reference level and into the map
// projection.
//
// A total station measures between the instrument axis and the target, both standing above
// the marks, and it measures a slope distance in the terrain. Every record of the analysis is
// reduced with the approximate coordinates of its two points: to the straight line joining the
// marks, from the heights of the points to the reference level on a sphere, and by the scale
// factors of the two points. The product of the level and projection factors is kept in
// `zkresleniDelky`, so that the mark-to-mark distance is always delka / zkresleniDelky.
//
// Arithmetic faults (negative radicand, arcsine out of range, division by zero) raise
// std::domain_error: a reduced value is never NaN or infinite.
#include "foundation/Typy.h"

class Tmereni;
class Tnastaveni;
class Tsouradnice;
struct Tbod;
struct Tzaznam;

// The reference level H0 in metres: type 0 zero, type 1 the mid-height between the lowest and
// the highest placed point of the list (an unplaced point has no height and does not count;
// 0 when no point is placed), type 2 `vyskaHladiny`, any other type 0.
real VyskaHladiny(const Tsouradnice& body, const Tnastaveni& nastaveni);

// Central angle of the line from the measured slope distance of the record
// (2 sin(gamma/2), which equals gamma far below the precision of the data); 0 when it
// cannot be computed.
real StredovyUhel(const Tzaznam& zaznam, const Tbod& A, const Tbod& B, real R);

// Distance scale of the line A-B: the factor from the mean height of the line to the
// reference level times the mean of the two projection scale factors.
real MeritkoDelky(const Tbod& A, const Tbod& B, real R, real H0);

// Reduces one record between A (station) and B (target). The horizontal direction is never
// changed. Raises std::domain_error on an arithmetic fault.
void RedukceZaznamu(Tzaznam& zaznam, const Tbod& A, const Tbod& B, real R, real H0);

// Reduces every record whose station and target (by iStn / iCil) are full points of `body`
// and removes the others (the stations are renumbered). Returns the number of reduced records.
// `body` holds one record per entry of the point-number list of the analysis, in that order.
int RedukceMereni(Tmereni& mereni, const Tsouradnice& body, real R, real H0);

// Reduces a supplementary slope distance (measured between the instrument and target heights
// of the record) to the chord between the marks times the distance scale. False when it
// cannot be computed (the record may then be partly written).
bool RedukceDoplnkoveDelky(Tzaznam& zaznam, const Tbod& A, const Tbod& B, real R, real H0);

// Mark-to-mark values: `vystup` := a copy of `mereni` with every distance divided by its
// record's zkresleniDelky (records without a distance keep 0).
void HodnotyKamen(Tmereni& vystup, const Tmereni& mereni);
