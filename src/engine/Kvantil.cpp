#include "engine/Kvantil.h"

#include <cmath>
#include <stdexcept>

namespace {

// Acklam's published coefficients.
constexpr real a[6] = {-3.969683028665376e+01L, 2.209460984245205e+02L, -2.759285104469687e+02L,
                       1.383577518672690e+02L,  -3.066479806614716e+01L, 2.506628277459239e+00L};
constexpr real b[5] = {-5.447609879822406e+01L, 1.615858368580409e+02L, -1.556989798598866e+02L,
                       6.680131188771972e+01L,  -1.328068155288572e+01L};
constexpr real c[6] = {-7.784894002430293e-03L, -3.223964580411365e-01L, -2.400758277161838e+00L,
                       -2.549732539343734e+00L, 4.374664141464968e+00L,  2.938163982698783e+00L};
constexpr real d[4] = {7.784695709041462e-03L, 3.224671290700398e-01L, 2.445134137142996e+00L,
                       3.754408661907416e+00L};

constexpr real pDolni = 0.02425L;
constexpr real pHorni = 1.0L - pDolni;

// Tail formula in q = sqrt(-2 ln(tail probability)); gives the lower-tail quantile.
real Chvost(real q)
{
    return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
           ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1.0L);
}

}  // namespace

real InverzniNormalni(real p)
{
    if (!(p > 0.0L && p < 1.0L))
        throw std::domain_error("Inverse Cum Norm argument must be in range 0<p<1");

    if (p < pDolni)
        return Chvost(std::sqrt(-2.0L * std::log(p)));
    if (p <= pHorni) {
        const real q = p - 0.5L;
        const real r = q * q;
        return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
               (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1.0L);
    }
    return -Chvost(std::sqrt(-2.0L * std::log(1.0L - p)));
}

real KvantilOdlehlosti(real alfa)
{
    return InverzniNormalni(1.0L - alfa / 2.0L);
}

bool OdchylkaOpravy(real sigma0, real sigma, real q, real& odchylkaOpravy)
{
    if (!(sigma0 > 0.0L) || !(sigma > 0.0L) || !std::isfinite(sigma0) || !std::isfinite(sigma))
        return false;
    const real pomer = sigma / sigma0;
    const real radikand = pomer * pomer - q;
    if (!std::isfinite(radikand) || radikand < 0.0L)
        return false;
    const real vysledek = sigma0 * std::sqrt(radikand);
    if (!std::isfinite(vysledek))
        return false;
    odchylkaOpravy = vysledek;
    return true;
}

bool TestOdlehlosti(real v, real sigma, real q, real sigma0, real kvantil, TtestOdlehlosti& vysledek)
{
    if (!std::isfinite(v))
        return false;
    if (std::fabs(v) < MIN_TESTOVANA_OPRAVA) {
        vysledek = TtestOdlehlosti{};
        return true;
    }
    real sv;
    if (!OdchylkaOpravy(sigma0, sigma, q, sv))
        return false;
    TtestOdlehlosti t;
    t.oprava = v;
    t.normOprava = v / sigma;
    t.odchylkaOprava = sv;
    t.mezniOprava = kvantil * sv;
    t.jeOdlehly = std::fabs(v) > t.mezniOprava;
    if (!std::isfinite(t.normOprava) || !std::isfinite(t.mezniOprava))
        return false;
    vysledek = t;
    return true;
}

bool TestOdlehlostiProvazeni(real vX, real vY, real sigma, real qX, real qY, real sigma0, real kvantil,
                             TtestOdlehlosti& vysledek)
{
    if (!std::isfinite(vX) || !std::isfinite(vY))
        return false;
    const real oprava = std::hypot(vX, vY);
    if (oprava <= MIN_TESTOVANA_OPRAVA_PROVAZENI) {
        vysledek = TtestOdlehlosti{};
        return true;
    }
    real sX, sY;
    if (!OdchylkaOpravy(sigma0, sigma, qX, sX) || !OdchylkaOpravy(sigma0, sigma, qY, sY))
        return false;
    TtestOdlehlosti t;
    t.oprava = oprava;
    t.normOprava = oprava / sigma;
    // sigma of sqrt(vX^2 + vY^2) by propagation from the two residuals.
    t.odchylkaOprava = std::hypot(vX * sX, vY * sY) / oprava;
    t.mezniOprava = kvantil * t.odchylkaOprava;
    t.jeOdlehly = oprava > t.mezniOprava;
    if (!std::isfinite(t.normOprava) || !std::isfinite(t.odchylkaOprava) || !std::isfinite(t.mezniOprava))
        return false;
    vysledek = t;
    return true;
}
