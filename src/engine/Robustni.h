#pragma once
// Robust estimation over the network model: iteratively re-weighted least squares.
//
// After each Gauss-Newton step every observation's weight becomes its a-priori weight times
// the factor of the chosen weight function (VahoveFunkce.h) of its standardised residual
// v / sigma, sigma being the observation's a-priori standard deviation. The factors are not
// accumulated from iteration to iteration. The methods are those of Tmodel2
// (VyrovnatRobustne, VypocistRobustniVahy); this header gives the block helper they use.
#include <vector>

#include "engine/Model2.h"

// The a-priori standard deviations of the records of a vector, in order.
std::vector<real> OdchylkyBloku(const TvektorMereni& v);
