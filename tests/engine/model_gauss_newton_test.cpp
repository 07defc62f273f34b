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

// Every datum of a noise-free network: the fixed points alone, one fixed point with a
// bearing, and free networks bordered by their condition rows. Where the datum fixes the
// network the truth comes back; where it leaves a motion (or a scale) free the shape does.
TEST(ModelGaussNewton, DatumyBezSumu)
{
    struct Tpripad {
        const char* nazev;
        int fixnich;           // fixed points kept (first ones of the generator's choice)
        bool bezDelek;
        int smerniku;          // supplementary bearings
        int typ, podminek;
        bool pravda;           // coordinates equal the truth; otherwise only the shape
        bool meritko;          // the scale is free as well
    };
    const Tpripad pripady[] = {
        {"dva fixni body", 2, false, 0, 0, 0, true, false},
        {"dva fixni body bez delek", 2, true, 0, 1, 0, true, false},
        {"jeden fixni bod a smernik", 1, false, 1, 2, 0, true, false},
        {"jeden fixni bod a smernik bez delek", 1, true, 1, 3, 1, false, true},
        {"jeden fixni bod", 1, false, 0, 4, 1, false, false},
        {"jeden fixni bod bez delek", 1, true, 0, 5, 2, false, true},
        {"volna sit se smernikem", 0, false, 1, 6, 3, false, false},
        {"volna sit se smernikem bez delek", 0, true, 1, 7, 4, false, true},
        {"volna sit", 0, false, 0, 8, 4, false, false},
        {"volna sit bez delek", 0, true, 0, 9, 5, false, true},
    };
    for (const Tpripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        TparametrySyntetickeSite par = Parametry(16, 3);
        par.podilBezDelky = p.bezDelek ? 1 : 0;
        par.pocetDoplnku[0] = p.smerniku;
        TvolbySite volby;
        TpripravenaSit s;
        ASSERT_TRUE(PripravitSit(s, par, volby));
        // keep only the first p.fixnich fixed points
        std::vector<std::string> fixni;
        for (const auto& b : s.sit.body)
            if (b.jeFixni && static_cast<int>(fixni.size()) < p.fixnich) fixni.push_back(b.cislo);
        volby.fixni = fixni;
        volby.bezFixnich = p.fixnich == 0;
        ASSERT_TRUE(PripravitSit(s, par, volby));
        ASSERT_EQ(s.fixni.PocetPlnychBodu(), p.fixnich);
        Tmodel2 m;
        ASSERT_TRUE(NacistModel(m, s));
        EXPECT_EQ(m.typFixace, p.typ);
        EXPECT_EQ(m.pocetPodminek, p.podminek);
        EXPECT_EQ(m.jeFix, p.podminek == 0);
        EXPECT_EQ(m.pocetNadbytecnych, m.pocetMereni + m.pocetPodminek - m.pocetNeznamych);
        ASSERT_TRUE(Iterovat(m));
        EXPECT_LT(m.prirustek, m.maxPrirustek);
        if (p.pravda) {
            EXPECT_LT(OdchylkaOdPravdy(m, s), 1e-8L);
        } else {
            real meritko = 1;
            if (p.meritko) {
                const auto& a = m.souradnice.bod[0];
                const auto& b = m.souradnice.bod[1];
                const auto& ta = s.pravda.at(a.cislo);
                const auto& tb = s.pravda.at(b.cislo);
                const real d = std::hypot(std::hypot(a.X - b.X, a.Y - b.Y), a.Z - b.Z);
                const real dt = std::hypot(std::hypot(ta.X - tb.X, ta.Y - tb.Y), ta.Z - tb.Z);
                meritko = dt / d;
                EXPECT_NEAR(static_cast<double>(meritko), 1.0, 1e-3);
            }
            EXPECT_LT(OdchylkaTvaru(m, s, meritko), 1e-8L);
        }
    }
}
