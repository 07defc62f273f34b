#pragma once
// Outlier rejection of the network adjustment.
//
// After the robust iterations every residual of a type whose rejection switch is on is
// tested against k * sigma_v (sigma_v the standard deviation of the residual from the
// covariance step, k the normal quantile of the settings' significance level). All
// observations above their limit are removed in one pass; their annotated copies stay in the
// outlier model. The methods are those of Tmodel2 (VylucovatOdlehle,
// VylouceniOdlehlychHodnot); this header gives the block tests.
#include <cstdint>

#include "engine/Model2.h"

// Test of one block of a grouped main type (distances, directions, zenith angles): `vektor`
// is emptied and refilled with the survivors, renumbered by station (poradi and poradiPosun
// 1, 2, ... over the stations that keep a record), and `index` is rebuilt from them; the
// copy `odlehle` (the same records in the same order) receives the test results. False when
// a residual's standard deviation cannot be formed.
bool VyloucitOdlehleHlavni(TvektorMereni& vektor, TindexVector& index, TvektorMereni& odlehle, const Tvector& opravy,
                           const Tvector& q, int32_t offset, real sigma0, real kvantil);
// Supplementary distances, bearings, height differences: survivors numbered 1, 2, ...
bool VyloucitOdlehleDoplnek(TvektorMereni& vektor, TvektorMereni& odlehle, const Tvector& opravy, const Tvector& q,
                            int32_t offset, real sigma0, real kvantil);
// Plumbing: record i with its X equation at offset + i and its Y equation P later.
bool VyloucitOdlehleProvazeni(TvektorMereni& vektor, TvektorMereni& odlehle, const Tvector& opravy,
                              const Tvector& q, int32_t offset, real sigma0, real kvantil);
