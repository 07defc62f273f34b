/*
 * Turns a residual into a weight factor for iteratively re-weighted least squares.
 * RobustniVahyBloku walks one block of observations and passes each residual and standard
 * deviation to RobustniFaktor. RobustniFaktor checks them and forms the standardised residual x.
 * RobustniVaha then picks the weight function by `typ` and raises the result to the floor. The
 * block routine writes each factor and the reweighted weight, and keeps the largest change of any
 * factor in `zmenaVahy`.
 */
#include "engine/VahoveFunkce.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

// Every function below is written for finite x of any size: a huge |x| may
// overflow an intermediate square to infinity, but the result is then the
// correct limit 0 (the floor afterwards), never infinity or NaN.

real VahaHuber(real x, real c)
{
    const real ax = std::fabs(x);
    // Example with the default c = 1.345: x = 2.69 gives 1.345 / 2.69 = 0.5.
    return ax <= c ? 1.0L : c / ax;
}

real VahaMHuber(real x, real a, real b)
{
    const real ax = std::fabs(x);
    if (ax <= a) return 1.0L;
    if (ax <= b) return a / ax;
    return 0.0L;
}

real VahaHampel(real x, real a, real b, real c)
{
    const real ax = std::fabs(x);
    if (ax <= a) return 1.0L;
    // At |x| = b this gives a / b, the value the falling segment below starts from, so the weight
    // has no jump there.
    if (ax <= b) return a / ax;
    // Falls linearly in psi = w*x from a at |x| = b to 0 at |x| = c.
    if (ax <= c) return a * (c - ax) / ((c - b) * ax);
    return 0.0L;
}

real VahaTalwar(real x, real c)
{
    return std::fabs(x) <= c ? 1.0L : 0.0L;
}

real VahaCauchy(real x)
{
    return 1.0L / (1.0L + x * x);
}

real VahaTukey(real x, real c)
{
    if (std::fabs(x) >= c) return 0.0L;
    const real u = x / c;
    const real t = 1.0L - u * u;
    return t * t;
}

real VahaGeman(real x)
{
    const real t = 1.0L + x * x;
    return 1.0L / (t * t);
}

real VahaAndrews(real x)
{
    const real ax = std::fabs(x);
    // Returns the limit of sin|x| / |x| at zero directly instead of computing 0 / 0.
    if (ax == 0.0L) return 1.0L;
    if (ax <= std::numbers::pi_v<real>) return std::sin(ax) / ax;
    return 0.0L;
}

real VahaWelsh(real x, real c)
{
    const real u = x / c;
    return std::exp(-(u * u));
}

real VahaFair(real x, real c)
{
    return 1.0L / (1.0L + std::fabs(x) / c);
}

real VahaL1(real x, real eps)
{
    const real ax = std::fabs(x);
    // Caps the weight at 1 / eps (1000 with the default eps) so that a zero residual does not
    // divide by zero.
    return ax <= eps ? 1.0L / eps : 1.0L / ax;
}

real VahaL1L2(real x)
{
    return 1.0L / std::sqrt(1.0L + x * x / 2.0L);
}

real RobustniVaha(int typ, real x)
{
    // Without this check NaN would fail every comparison in the weight functions and slip through
    // to the result.
    if (std::isnan(x))
        throw std::domain_error("robust weight of an undefined residual");

    real w;
    switch (typ) {
    case odhadHuber:   w = VahaHuber(x); break;
    case odhadMHuber:  w = VahaMHuber(x); break;
    case odhadHampel:  w = VahaHampel(x); break;
    case odhadTalwar:  w = VahaTalwar(x); break;
    case odhadCauchy:  w = VahaCauchy(x); break;
    case odhadTukey:   w = VahaTukey(x); break;
    case odhadGeman:   w = VahaGeman(x); break;
    case odhadAndrews: w = VahaAndrews(x); break;
    case odhadWelsh:   w = VahaWelsh(x); break;
    case odhadFair:    w = VahaFair(x); break;
    // Returns without the floor, so for very large |x| the factor can fall below
    // ROBUSTNI_MIN_VAHA.
    case odhadL1:      return VahaL1(x);       // the L1 norm has no floor
    case odhadL1L2:    w = VahaL1L2(x); break;
    default:           return 0.0L;
    }
    return w < ROBUSTNI_MIN_VAHA ? ROBUSTNI_MIN_VAHA : w;
}

bool RobustniFaktor(int typ, real oprava, real odchylka, real& faktor)
{
    if (!(odchylka > 0.0L) || !std::isfinite(odchylka) || !std::isfinite(oprava))
        return false;
    const real x = oprava / odchylka;
    if (!std::isfinite(x))
        return false;
    faktor = RobustniVaha(typ, x);
    return true;
}

bool RobustniVahyBloku(int typ, const std::vector<real>& opravy, int prvni, const std::vector<real>& odchylky,
                       const std::vector<real>& diagonalaVah, std::vector<real>& faktory,
                       std::vector<real>& uloziste, real& zmenaVahy)
{
    const std::size_t konec = static_cast<std::size_t>(prvni) + odchylky.size();
    if (prvni < 0 || konec > opravy.size() || konec > diagonalaVah.size() || konec > faktory.size() ||
        konec > uloziste.size())
        return false;
    for (std::size_t i = 0; i < odchylky.size(); ++i) {
        const std::size_t e = static_cast<std::size_t>(prvni) + i;
        real w;
        if (!RobustniFaktor(typ, opravy[e], odchylky[i], w))
            return false;
        // Only ever raised here, so the caller must reset `zmenaVahy` before a pass; example: old
        // factor 1 and new 0.5 give 0.5.
        zmenaVahy = std::max(zmenaVahy, std::fabs(faktory[e] - w));
        faktory[e] = w;
        // Always scales the a-priori weight, not the previously stored weight, so the factors of
        // successive passes do not multiply together.
        uloziste[e] = diagonalaVah[e] * w;
    }
    return true;
}
