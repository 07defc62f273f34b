#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/Kvantil.h"

namespace {

// The approximation's documented relative error.
constexpr real presnostAcklam = 1.15e-9L;

void OcekavatKvantil(real p, real presne)
{
    const real x = InverzniNormalni(p);
    EXPECT_LE(std::fabs(x - presne), presnostAcklam * std::fabs(presne))
        << "p = " << static_cast<double>(p) << ": got " << static_cast<double>(x);
}

// Lower-tail probability Phi(x), accurate far into both tails.
real Phi(real x) { return 0.5L * std::erfc(-x / std::numbers::sqrt2_v<real>); }

// The exact quantile by Newton's method on Phi, started from the approximation.
real PresnyKvantil(real p)
{
    real x = InverzniNormalni(p);
    for (int i = 0; i < 3; ++i) {
        const real hustota = std::exp(-x * x / 2.0L) / std::sqrt(2.0L * std::numbers::pi_v<real>);
        x -= (Phi(x) - p) / hustota;
    }
    return x;
}

}  // namespace

TEST(InverzniNormalni, KnownQuantilesOfAllThreeRegions)
{
    // Reference values computed to 20 digits with arbitrary-precision arithmetic.
    const struct { real p, x; } znamé[] = {
        {0.975L, 1.9599639845400542355L},   {0.995L, 2.575829303548900761L},
        {0.9995L, 3.2905267314918947932L},  {0.999L, 3.0902323061678135415L},
        {0.9L, 1.281551565544600467L},      {0.75L, 0.6744897501960817432L},
        {0.3L, -0.52440051270804078404L},   {0.01L, -2.3263478740408411009L},
        {1e-10L, -6.3613409024040562047L},  {0.02425L, -1.9729610513118848503L},
        {0.97575L, 1.9729610513118848503L}, {0.8413447460685429485852325L, 1.0L},
        {0.02275013194817920720028264L, -2.0L},
    };
    for (auto [p, x] : znamé)
        OcekavatKvantil(p, x);
    EXPECT_EQ(InverzniNormalni(0.5L), 0.0L);
}

TEST(InverzniNormalni, WithinDocumentedAccuracyOverTheWholeRange)
{
    // Deep lower tail to the centre, on a logarithmic grid, and the mirror image.
    for (real p = 1e-300L; p < 0.5L; p *= 1.7L) {
        OcekavatKvantil(p, PresnyKvantil(p));
        // Mirror image: 1 - horni is exact, so its quantile is minus that of the tail probability.
        const real horni = 1.0L - p;
        if (horni < 1.0L)
            OcekavatKvantil(horni, -PresnyKvantil(1.0L - horni));
    }
    // Across both region boundaries.
    for (real p = 0.0240L; p < 0.0245L; p += 0.00001L) {
        OcekavatKvantil(p, PresnyKvantil(p));
        const real horni = 1.0L - p;
        OcekavatKvantil(horni, -PresnyKvantil(1.0L - horni));
    }
}

TEST(InverzniNormalni, SymmetricAboutOneHalf)
{
    // Probabilities whose complement is exact in binary.
    for (real p : {0.125L, 0.375L, 0.015625L, 0.0009765625L, 0x1p-40L, 0.4921875L})
        EXPECT_EQ(InverzniNormalni(1.0L - p), -InverzniNormalni(p)) << static_cast<double>(p);
}

TEST(InverzniNormalni, ArgumentsOutsideTheOpenIntervalAreRefused)
{
    const real inf = std::numeric_limits<real>::infinity();
    for (real p : {0.0L, 1.0L, -0.1L, 1.1L, inf, -inf, std::numeric_limits<real>::quiet_NaN()}) {
        try {
            InverzniNormalni(p);
            ADD_FAILURE() << "accepted " << static_cast<double>(p);
        } catch (const std::domain_error& e) {
            EXPECT_EQ(std::string(e.what()), "Inverse Cum Norm argument must be in range 0<p<1");
        }
    }
    // The extreme representable arguments still give finite quantiles.
    EXPECT_TRUE(std::isfinite(InverzniNormalni(std::numeric_limits<real>::denorm_min())));
    EXPECT_TRUE(std::isfinite(InverzniNormalni(1.0L - std::numeric_limits<real>::epsilon() / 2.0L)));
}

TEST(KvantilOdlehlosti, TwoSidedCriticalValue)
{
    EXPECT_NEAR(static_cast<double>(KvantilOdlehlosti(0.05L)), 1.9599639845400542, 2.3e-9);
    // 0.001 lies in the upper region of the approximation.
    EXPECT_NEAR(static_cast<double>(KvantilOdlehlosti(0.001L)), 3.2905267314918948, 3.8e-9);
    EXPECT_NEAR(static_cast<double>(KvantilOdlehlosti(0.01L)), 2.5758293035489008, 3e-9);
    EXPECT_THROW(KvantilOdlehlosti(0.0L), std::domain_error);
    EXPECT_THROW(KvantilOdlehlosti(2.0L), std::domain_error);
}

TEST(OdchylkaOpravy, ResidualStandardDeviation)
{
    const struct { real sigma0, sigma, q, ocekavano; } pripady[] = {
        {1.0L, 2.0L, 3.0L, 1.0L},   // sqrt(4 - 3)
        {2.0L, 6.0L, 5.0L, 4.0L},   // 2 * sqrt(9 - 5)
        {1.0L, 3.0L, 0.0L, 3.0L},   // nothing explained by the model
        {1.0L, 1.0L, 1.0L, 0.0L},   // fully determined observation
    };
    for (auto [s0, s, q, ocekavano] : pripady) {
        real sv = -1.0L;
        ASSERT_TRUE(OdchylkaOpravy(s0, s, q, sv));
        EXPECT_NEAR(static_cast<double>(sv), static_cast<double>(ocekavano), 1e-15);
    }
    const struct { real sigma0, sigma, q; } spatne[] = {
        {1.0L, 1.0L, 1.5L},                                         // negative radicand
        {0.0L, 1.0L, 0.0L}, {-1.0L, 1.0L, 0.0L}, {1.0L, 0.0L, 0.0L}, {1.0L, -1.0L, 0.0L},
        {1.0L, 1.0L, std::numeric_limits<real>::quiet_NaN()},
        {1e-4000L, 1e4000L, 0.0L},                                   // ratio overflows
    };
    for (auto [s0, s, q] : spatne) {
        real sv = 7.0L;
        EXPECT_FALSE(OdchylkaOpravy(s0, s, q, sv));
        EXPECT_EQ(sv, 7.0L);
    }
}

TEST(TestOdlehlosti, ResidualAgainstItsLimit)
{
    // sigma0 = 1, sigma = 2.5: q = 4 gives sigma_v = 1.5, q = 3.69 gives sigma_v = 1.6.
    TtestOdlehlosti t;
    ASSERT_TRUE(TestOdlehlosti(3.0L, 2.5L, 4.0L, 1.0L, 1.96L, t));
    EXPECT_TRUE(t.jeOdlehly);  // 3 > 2.94
    EXPECT_NEAR(static_cast<double>(t.oprava), 3.0, 1e-18);
    EXPECT_NEAR(static_cast<double>(t.normOprava), 1.2, 1e-15);
    EXPECT_NEAR(static_cast<double>(t.odchylkaOprava), 1.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(t.mezniOprava), 2.94, 1e-15);

    ASSERT_TRUE(TestOdlehlosti(-3.0L, 2.5L, 3.69L, 1.0L, 1.96L, t));
    EXPECT_FALSE(t.jeOdlehly);  // 3 < 3.136
    EXPECT_NEAR(static_cast<double>(t.oprava), -3.0, 1e-18);
    EXPECT_NEAR(static_cast<double>(t.normOprava), -1.2, 1e-15);
    EXPECT_NEAR(static_cast<double>(t.mezniOprava), 3.136, 1e-15);
}

TEST(TestOdlehlosti, TinyResidualIsNotTested)
{
    TtestOdlehlosti t;
    t.oprava = t.normOprava = t.odchylkaOprava = t.mezniOprava = 9.0L;
    t.jeOdlehly = true;
    // Not tested, so even a radicand that could not be formed does not matter.
    ASSERT_TRUE(TestOdlehlosti(5e-11L, 1.0L, 5.0L, 1.0L, 1.96L, t));
    EXPECT_EQ(t.oprava, 0.0L);
    EXPECT_EQ(t.normOprava, 0.0L);
    EXPECT_EQ(t.odchylkaOprava, 0.0L);
    EXPECT_EQ(t.mezniOprava, 0.0L);
    EXPECT_FALSE(t.jeOdlehly);
}

TEST(TestOdlehlosti, FailsWhenTheResidualDeviationCannotBeFormed)
{
    TtestOdlehlosti t;
    t.oprava = 9.0L;
    EXPECT_FALSE(TestOdlehlosti(0.01L, 1.0L, 1.5L, 1.0L, 1.96L, t));
    EXPECT_FALSE(TestOdlehlosti(std::numeric_limits<real>::quiet_NaN(), 1.0L, 0.5L, 1.0L, 1.96L, t));
    EXPECT_EQ(t.oprava, 9.0L);
}

TEST(TestOdlehlostiProvazeni, LengthOfBothResiduals)
{
    // vX = 3, vY = 4: residual 5. sigma = 2, sigma0 = 1; qX = 3 gives sigma_vX = 1, qY = 3.75 gives 0.5.
    // sigma of the length = sqrt((3*1)^2 + (4*0.5)^2) / 5 = sqrt(13) / 5.
    TtestOdlehlosti t;
    ASSERT_TRUE(TestOdlehlostiProvazeni(3.0L, 4.0L, 2.0L, 3.0L, 3.75L, 1.0L, 1.96L, t));
    const real s = std::sqrt(13.0L) / 5.0L;
    EXPECT_NEAR(static_cast<double>(t.oprava), 5.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(t.normOprava), 2.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(t.odchylkaOprava), static_cast<double>(s), 1e-15);
    EXPECT_NEAR(static_cast<double>(t.mezniOprava), static_cast<double>(1.96L * s), 1e-15);
    EXPECT_TRUE(t.jeOdlehly);

    // The same small displacement with a large limit stays.
    ASSERT_TRUE(TestOdlehlostiProvazeni(0.3L, -0.4L, 2.0L, 0.0L, 0.0L, 1.0L, 1.96L, t));
    EXPECT_NEAR(static_cast<double>(t.odchylkaOprava), 2.0, 1e-15);  // both sigma_v = 2
    EXPECT_FALSE(t.jeOdlehly);

    // Zero residual: annotations 0, kept, nothing else evaluated.
    t.mezniOprava = 9.0L;
    ASSERT_TRUE(TestOdlehlostiProvazeni(0.0L, 0.0L, 2.0L, 99.0L, 99.0L, 1.0L, 1.96L, t));
    EXPECT_EQ(t.oprava, 0.0L);
    EXPECT_EQ(t.mezniOprava, 0.0L);
    EXPECT_FALSE(t.jeOdlehly);

    // Either direction's residual deviation impossible: the test fails.
    EXPECT_FALSE(TestOdlehlostiProvazeni(3.0L, 4.0L, 2.0L, 3.0L, 4.5L, 1.0L, 1.96L, t));
    EXPECT_FALSE(TestOdlehlostiProvazeni(3.0L, 4.0L, 2.0L, 4.5L, 3.0L, 1.0L, 1.96L, t));
}
