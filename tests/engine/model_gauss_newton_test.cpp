// Gauss-Newton adjustment of synthetic networks against their truth.
#include <gtest/gtest.h>

#include "model_sit.h"

namespace {

TparametrySyntetickeSite Parametry(int body, int fixni)
{
    TparametrySyntetickeSite p;
    p.pocetBodu = body;
    p.pocetFixnich = fixni;
    p.pocetSousedu = 5;
    p.semeno = 3;
    return p;
}

}  // namespace

TEST(ModelGaussNewton, PevneDatumBezSumuVraciPravdu)
{
    TpripravenaSit s;
    ASSERT_TRUE(PripravitSit(s, Parametry(20, 3), {}));
    Tmodel2 m;
    ASSERT_TRUE(NacistModel(m, s));
    EXPECT_EQ(m.typFixace, 0);
    EXPECT_EQ(m.pocetPodminek, 0);
    EXPECT_TRUE(m.jeFix);
    ASSERT_TRUE(Iterovat(m));
    EXPECT_LT(m.prirustek, m.maxPrirustek);
    EXPECT_LT(OdchylkaOdPravdy(m, s), 1e-8L);
}
