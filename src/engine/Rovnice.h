#pragma once
// Observation equations of the network adjustment.
//
// Every builder linearises one block of observations around the current coordinates: it
// writes the partial derivatives of the computed values into the design matrix and the
// reduced observation (computed minus observed) into the reduced-observation vector.
//
// The design matrix is unknown-major: row 3i, 3i+1, 3i+2 are X, Y, Z of point i of the point
// list (determined points first, fixed points after them; fixed points receive nothing),
// then one row per station orientation, pocetSouradnicUrcovanych + g - 1 for the station with
// ordinal g. Entries of a row stay in ascending observation number: the builders run in block
// order, the station entries of a station group go into positions reserved at the end of
// the station's rows when the group starts, and target entries are appended.
//
// Each builder returns false on an arithmetic fault (two points in one place, a zenith angle
// or a direction to a point straight above the station), on a point index outside the list
// or on an observation number outside the vector; nothing else is reported.
#include <cstdint>

#include "engine/Matice.h"
#include "observations/VektorMereni.h"
#include "points/Souradnice.h"

// Slope distances, block offset 0 (grouped by station with `index`).
[[nodiscard]] bool NaplnitDelky(Tsparse& A, Tvector& l, const TvektorMereni& delka, int32_t offset,
                                const Tsouradnice& souradnice, const TindexVector& index);
// Horizontal directions; writes the computed bearing into `smernik` of every record.
[[nodiscard]] bool NaplnitSmery(Tsparse& A, Tvector& l, TvektorMereni& smer, int32_t offset,
                                const Tsouradnice& souradnice, int32_t pocetSouradnicUrcovanych,
                                const TindexVector& index);
// Zenith angles.
[[nodiscard]] bool NaplnitZenity(Tsparse& A, Tvector& l, const TvektorMereni& zenit, int32_t offset,
                                 const Tsouradnice& souradnice, const TindexVector& index);
// Supplementary observations, one equation per record (plumbing: two, the X equations of the
// whole block first, then the Y equations).
[[nodiscard]] bool NaplnitDoplnekDelky(Tsparse& A, Tvector& l, const TvektorMereni& delka, int32_t offset,
                                       const Tsouradnice& souradnice);
[[nodiscard]] bool NaplnitDoplnekSmerniky(Tsparse& A, Tvector& l, const TvektorMereni& smernik, int32_t offset,
                                          const Tsouradnice& souradnice);
[[nodiscard]] bool NaplnitDoplnekPrevyseni(Tsparse& A, Tvector& l, const TvektorMereni& prevyseni, int32_t offset,
                                           const Tsouradnice& souradnice);
[[nodiscard]] bool NaplnitDoplnekProvazeni(Tsparse& A, Tvector& l, const TvektorMereni& provazeni, int32_t offset,
                                           const Tsouradnice& souradnice);

// Every one of the first u rows holds at least one entry (an unknown that no equation
// touches cannot be determined).
[[nodiscard]] bool KontrolaUplnosti(const Tsparse& A, int32_t u);
