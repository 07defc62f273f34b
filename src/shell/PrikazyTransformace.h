#pragma once
// The transformation commands of the adjustment results window: the analysis of the
// transformation (the identical points), the transformation with adjustment, the
// transformation on a point and a bearing, and their reports. The commands talk to the user
// only through the user services of the core.
#include <cstdint>

#include "foundation/Typy.h"

class Tjadro;

// "Analýza souřadnic": pairs the adjusted points with the points of the output system
// (souradniceTransformaceVstup) by their numbers into souradniceIdenticke, checks the pairs
// and loads the network into both transformation models. Messages: 9 fewer than two output
// points or errors in their list, 10 fewer than two pairs, 11 no two pairs that differ in X
// and Y. Any failure clears the pairs and the three transformation models. Both
// transformations become not done. True when the transformation is analysed.
bool AnalyzaSouradnice1(Tjadro& jadro);

// "Transformace s vyrovnáním": the adjustment over the identical points (step labels "[1]",
// "[2/i]", "[3]", "[4/i]", "[5]"), then the whole network carried into the output system.
// Messages 12-16, confirmations 3 and 4 (a refusal ends the command silently); a failure
// clears both adjusted transformation models. A second call while transformed changes
// nothing. True when the network is transformed (the results window is then opened).
bool TransformaceSVyrovnanim1(Tjadro& jadro);

// "Transformace na bod a směrník": on the first usable pair of identical points found by the
// analysis, with the bearing between the two points in the output system. Message 16 on
// failure. A second call while transformed changes nothing. True when transformed.
bool TransfrormaceBodASmernik1(Tjadro& jadro);

// The point-and-bearing transformation again on another pair (indexes into the identical
// pairs) and a given bearing (rad), as the results window asks. Message 16 on failure.
bool TransformaceBodASmernikZnovu(Tjadro& jadro, int32_t iStn, int32_t iCil, real smernik);

// The reports of the two transformations (written once and kept until a new transformation
// or a language switch). On success the viewer opens on the document (okno.protokol 2 or 3);
// a failure shows message 26. True when the viewer was opened.
bool ProtokolTransformaceSVyrovnanim(Tjadro& jadro);
bool ProtokolTransformaceBodASmernik(Tjadro& jadro);
