#pragma once
// Normal quantiles and the limits of the outlier test.
//
// The quantile is Acklam's rational approximation of the inverse standard
// normal distribution function (relative error below 1.15e-9 over the whole
// range), used without a refinement step.
#include "foundation/Typy.h"

// Phi^-1(p) for 0 < p < 1. Any other argument (NaN included) throws
// std::domain_error with the text "Inverse Cum Norm argument must be in range 0<p<1".
real InverzniNormalni(real p);

// Critical value k = Phi^-1(1 - alfa/2) of the two-sided test at significance
// level alfa (0.05 gives 1.95996...). Throws like InverzniNormalni when alfa
// lies outside (0, 2).
real KvantilOdlehlosti(real alfa);

// Standard deviation of a residual: sigma_v = sigma0 * sqrt((sigma/sigma0)^2 - q),
// where sigma is the observation's a-priori standard deviation, sigma0 the
// a-priori unit standard deviation and q the diagonal element of A*Q*A^T.
// False (result untouched) when sigma0 or sigma is not positive, or the
// radicand is negative or not finite.
bool OdchylkaOpravy(real sigma0, real sigma, real q, real& odchylkaOpravy);

// Result of the outlier test of one observation, as annotated on its copy in
// the outlier model.
struct TtestOdlehlosti {
    real oprava = 0.0L;          // residual v (plumbing: sqrt(vX^2 + vY^2))
    real normOprava = 0.0L;      // v / sigma
    real odchylkaOprava = 0.0L;  // standard deviation of the residual
    real mezniOprava = 0.0L;     // limit residual k * odchylkaOprava
    bool jeOdlehly = false;      // |v| exceeds the limit
};

// Residuals below this size are not tested: they are reported as 0 and kept.
inline constexpr real MIN_TESTOVANA_OPRAVA = 1e-10L;
// A plumbing residual this close to 0 is not tested either.
inline constexpr real MIN_TESTOVANA_OPRAVA_PROVAZENI = 1e-16L;

// Test of one observation with residual v, a-priori standard deviation sigma
// and q = (A*Q*A^T) of its row, against k * sigma_v.
// False when the residual's standard deviation cannot be formed (the whole
// outlier test then fails); `vysledek` is then left untouched.
bool TestOdlehlosti(real v, real sigma, real q, real sigma0, real kvantil, TtestOdlehlosti& vysledek);

// Test of one plumbing record: two residuals vX, vY (its X and Y equations)
// with their qX, qY, one a-priori standard deviation sigma. The residual is
// the length of (vX, vY), its standard deviation propagated from sigma_vX and
// sigma_vY.
bool TestOdlehlostiProvazeni(real vX, real vY, real sigma, real qX, real qY, real sigma0, real kvantil,
                             TtestOdlehlosti& vysledek);
