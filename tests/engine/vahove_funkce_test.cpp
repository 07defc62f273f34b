#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "engine/VahoveFunkce.h"

namespace {

constexpr real podlaha = 1e-10L;
constexpr real pi = std::numbers::pi_v<real>;

struct Pripad {
    int typ;
    real x;
    real ocekavano;  // hand-computed from the weight-function table
};

// Each estimator at 0, inside, on and beyond its thresholds, and far out where the floor holds.
const std::vector<Pripad> tabulka = {
    // Huber: 1 up to 1.345, then 1.345/|x|
    {odhadHuber, 0.0L, 1.0L}, {odhadHuber, 1.0L, 1.0L}, {odhadHuber, 1.345L, 1.0L},
    {odhadHuber, 2.69L, 0.5L}, {odhadHuber, 13.45L, 0.1L}, {odhadHuber, 1e12L, podlaha},
    // M-huber: 1 up to 2, 2/|x| up to 3, then the floor
    {odhadMHuber, 0.0L, 1.0L}, {odhadMHuber, 2.0L, 1.0L}, {odhadMHuber, 2.5L, 0.8L},
    {odhadMHuber, 3.0L, 2.0L / 3.0L}, {odhadMHuber, 3.0001L, podlaha}, {odhadMHuber, 50.0L, podlaha},
    // Hampel: 1; 2/|x|; (8-|x|)/(2|x|); floor
    {odhadHampel, 0.0L, 1.0L}, {odhadHampel, 2.0L, 1.0L}, {odhadHampel, 3.0L, 2.0L / 3.0L},
    {odhadHampel, 4.0L, 0.5L}, {odhadHampel, 5.0L, 0.3L}, {odhadHampel, 6.0L, 1.0L / 6.0L},
    {odhadHampel, 8.0L, podlaha}, {odhadHampel, 9.0L, podlaha},
    // Talwar: 1 up to 2.795, then the floor
    {odhadTalwar, 0.0L, 1.0L}, {odhadTalwar, 2.795L, 1.0L}, {odhadTalwar, 2.796L, podlaha},
    // Cauchy: 1/(1+x^2)
    {odhadCauchy, 0.0L, 1.0L}, {odhadCauchy, 1.0L, 0.5L}, {odhadCauchy, 3.0L, 0.1L},
    {odhadCauchy, 1e6L, podlaha},
    // Tukey: (1-(x/4.685)^2)^2 below 4.685, the floor from there on
    {odhadTukey, 0.0L, 1.0L}, {odhadTukey, 2.3425L, 0.5625L}, {odhadTukey, 4.685L, podlaha},
    {odhadTukey, 10.0L, podlaha},
    // Geman: 1/(1+x^2)^2
    {odhadGeman, 0.0L, 1.0L}, {odhadGeman, 1.0L, 0.25L}, {odhadGeman, 3.0L, 0.01L},
    {odhadGeman, 1000.0L, podlaha},
    // Andrews: sin|x|/|x| up to pi, 1 at 0, the floor beyond pi
    {odhadAndrews, 0.0L, 1.0L}, {odhadAndrews, pi / 2.0L, 2.0L / pi}, {odhadAndrews, pi / 6.0L, 3.0L / pi},
    {odhadAndrews, pi, podlaha}, {odhadAndrews, 4.0L, podlaha},
    // Welsh: exp(-(x/2.985)^2)
    {odhadWelsh, 0.0L, 1.0L}, {odhadWelsh, 2.985L, 1.0L / std::numbers::e_v<real>},
    {odhadWelsh, 20.0L, podlaha},
    // Fair: 1/(1+|x|/1.4)
    {odhadFair, 0.0L, 1.0L}, {odhadFair, 1.4L, 0.5L}, {odhadFair, 2.8L, 1.0L / 3.0L},
    {odhadFair, 1e12L, podlaha},
    // L1 norm: 1000 up to 0.001, then 1/|x|, no floor
    {odhadL1, 0.0L, 1000.0L}, {odhadL1, 0.0005L, 1000.0L}, {odhadL1, 0.001L, 1000.0L},
    {odhadL1, 0.002L, 500.0L}, {odhadL1, 4.0L, 0.25L}, {odhadL1, 1e12L, 1e-12L},
    // L1/L2 norm: 1/sqrt(1+x^2/2)
    {odhadL1L2, 0.0L, 1.0L}, {odhadL1L2, std::numbers::sqrt2_v<real>, 1.0L / std::numbers::sqrt2_v<real>},
    {odhadL1L2, 4.0L, 1.0L / 3.0L}, {odhadL1L2, 1e12L, podlaha},
};

void OcekavatBlizko(real skutecne, real ocekavano, const char* kde)
{
    const real tolerance = 1e-17L * std::max<real>(1.0L, std::fabs(ocekavano));
    EXPECT_LE(std::fabs(skutecne - ocekavano), tolerance)
        << kde << ": got " << static_cast<double>(skutecne) << ", expected " << static_cast<double>(ocekavano);
}

}  // namespace

TEST(RobustniVaha, TableOfEveryEstimatorBothSigns)
{
    for (const Pripad& p : tabulka) {
        const std::string kde = "typ " + std::to_string(p.typ) + " x " + std::to_string(static_cast<double>(p.x));
        OcekavatBlizko(RobustniVaha(p.typ, p.x), p.ocekavano, kde.c_str());
        OcekavatBlizko(RobustniVaha(p.typ, -p.x), p.ocekavano, (kde + " negated").c_str());
    }
}

TEST(RobustniVaha, FloorOnlyFromBelowAndNeverForL1)
{
    // Just above the floor the formula value is kept (Huber: 1.345/x = 2e-10).
    OcekavatBlizko(RobustniVaha(odhadHuber, 1.345L / 2e-10L), 2e-10L, "Huber above floor");
    // Far out every floored estimator returns exactly the floor; the L1 norm goes below it.
    for (int typ = odhadHuber; typ <= odhadL1L2; ++typ) {
        const real w = RobustniVaha(typ, 1e30L);
        if (typ == odhadL1)
            OcekavatBlizko(w * 1e30L, 1.0L, "L1 without floor");
        else
            EXPECT_EQ(w, podlaha) << "typ " << typ;
    }
}

TEST(RobustniVaha, EveryEstimatorFallsMonotonicallyFromOne)
{
    // A weight function never rewards a larger residual.
    for (int typ = odhadHuber; typ <= odhadL1L2; ++typ) {
        real predchozi = RobustniVaha(typ, 0.0L);
        for (real x = 0.01L; x < 12.0L; x += 0.01L) {
            const real w = RobustniVaha(typ, x);
            EXPECT_LE(w, predchozi + 1e-18L) << "typ " << typ << " x " << static_cast<double>(x);
            EXPECT_GT(w, 0.0L);
            predchozi = w;
        }
    }
}

TEST(RobustniVaha, UnknownEstimatorGivesZero)
{
    for (int typ : {0, 13, -1, 100})
        EXPECT_EQ(RobustniVaha(typ, 0.5L), 0.0L) << typ;
}

TEST(RobustniVaha, ExtremeArgumentsGiveFiniteResults)
{
    const real inf = std::numeric_limits<real>::infinity();
    const real velke = std::numeric_limits<real>::max();
    for (int typ = odhadHuber; typ <= odhadL1L2; ++typ) {
        for (real x : {velke, -velke, inf, -inf, std::numeric_limits<real>::denorm_min()}) {
            const real w = RobustniVaha(typ, x);
            EXPECT_TRUE(std::isfinite(w)) << "typ " << typ;
            EXPECT_GE(w, 0.0L);
        }
    }
    EXPECT_THROW(RobustniVaha(odhadHuber, std::numeric_limits<real>::quiet_NaN()), std::domain_error);
}

TEST(RobustniFaktor, StandardisesByTheAprioriDeviation)
{
    real w = -1.0L;
    ASSERT_TRUE(RobustniFaktor(odhadMHuber, -3.0L, 1.0L, w));
    OcekavatBlizko(w, 2.0L / 3.0L, "M-huber v=-3 sigma=1");
    ASSERT_TRUE(RobustniFaktor(odhadMHuber, -3.0L, 2.0L, w));
    EXPECT_EQ(w, 1.0L);
    // Millimetre residual of a distance with sigma 2 mm: x = 2.69 under Huber.
    ASSERT_TRUE(RobustniFaktor(odhadHuber, 0.00538L, 0.002L, w));
    OcekavatBlizko(w, 0.5L, "Huber mm");
}

TEST(RobustniFaktor, RefusesDeviationsThatCannotStandardise)
{
    const real inf = std::numeric_limits<real>::infinity();
    const real nan = std::numeric_limits<real>::quiet_NaN();
    struct { real v, sigma; } spatne[] = {
        {1.0L, 0.0L}, {1.0L, -1.0L}, {1.0L, nan}, {1.0L, inf}, {nan, 1.0L}, {inf, 1.0L},
        {1e4000L, 1e-4000L},  // quotient overflows
    };
    for (auto [v, sigma] : spatne) {
        real w = 7.0L;
        EXPECT_FALSE(RobustniFaktor(odhadHuber, v, sigma, w));
        EXPECT_EQ(w, 7.0L);
    }
}

TEST(RobustniVahyBloku, UpdatesFactorsAndWeightsOfItsRange)
{
    // Observations 0..4; the block is 1..3 (M-huber), the others stay untouched.
    std::vector<real> opravy = {99.0L, -3.0L, 1.0L, 5.0L, 99.0L};
    const std::vector<real> odchylky = {1.0L, 0.5L, 2.0L};  // x = -3, 2, 2.5
    const std::vector<real> p = {1.0L, 4.0L, 10.0L, 100.0L, 1.0L};
    std::vector<real> faktory = {1.0L, 1.0L, 0.5L, 1.0L, 1.0L};
    std::vector<real> uloziste = {7.0L, 7.0L, 7.0L, 7.0L, 7.0L};
    real zmena = 0.0L;
    ASSERT_TRUE(RobustniVahyBloku(odhadMHuber, opravy, 1, odchylky, p, faktory, uloziste, zmena));
    OcekavatBlizko(faktory[1], 2.0L / 3.0L, "f1");
    EXPECT_EQ(faktory[2], 1.0L);
    OcekavatBlizko(faktory[3], 0.8L, "f3");
    OcekavatBlizko(uloziste[1], 8.0L / 3.0L, "p1");
    EXPECT_EQ(uloziste[2], 10.0L);  // a-priori weight times the new factor, not the old one
    OcekavatBlizko(uloziste[3], 80.0L, "p3");
    EXPECT_EQ(faktory[0], 1.0L);
    EXPECT_EQ(faktory[4], 1.0L);
    EXPECT_EQ(uloziste[0], 7.0L);
    EXPECT_EQ(uloziste[4], 7.0L);
    OcekavatBlizko(zmena, 0.5L, "largest change");  // factor 2: 0.5 -> 1

    // A second pass with the same residuals changes nothing; the change only grows.
    real zmena2 = 0.0L;
    ASSERT_TRUE(RobustniVahyBloku(odhadMHuber, opravy, 1, odchylky, p, faktory, uloziste, zmena2));
    EXPECT_EQ(zmena2, 0.0L);
    real zmena3 = 0.9L;
    ASSERT_TRUE(RobustniVahyBloku(odhadMHuber, opravy, 1, odchylky, p, faktory, uloziste, zmena3));
    EXPECT_EQ(zmena3, 0.9L);
}

TEST(RobustniVahyBloku, RefusesBlocksThatDoNotFit)
{
    std::vector<real> v(3, 0.0L), p(3, 1.0L), f(3, 1.0L), u(3, 1.0L);
    real zmena = 0.0L;
    EXPECT_FALSE(RobustniVahyBloku(odhadHuber, v, 1, {1.0L, 1.0L, 1.0L}, p, f, u, zmena));
    EXPECT_FALSE(RobustniVahyBloku(odhadHuber, v, -1, {1.0L}, p, f, u, zmena));
    EXPECT_FALSE(RobustniVahyBloku(odhadHuber, v, 0, {1.0L, 0.0L}, p, f, u, zmena));  // sigma 0
    EXPECT_TRUE(RobustniVahyBloku(odhadHuber, v, 3, {}, p, f, u, zmena));  // empty block at the end
}
