// Convergence, divergence and coincident points of the adjustment command's checks.
#include "shell/Degenerace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Model2.h"
#include "foundation/Jazyk.h"
#include "points/Souradnice.h"

namespace {

// Returns a filled point (JePlny set) with the given number and coordinates; every other field
// keeps Tbod's default state.
Tbod Bod(const std::string& cislo, real x, real y, real z)
{
    Tbod b;
    b.cislo = cislo;
    b.X = x, b.Y = y, b.Z = z;
    b.JePlny = true;
    return b;
}

// Adds the points with PridejBod in the order given, so any list-order rules in the checks follow
// this order.
Tsouradnice Seznam(std::initializer_list<Tbod> body)
{
    Tsouradnice s;
    for (const Tbod& b : body) s.PridejBod(b);
    return s;
}

}  // namespace

TEST(Degenerace, CoincidentPointsArePairedOnceAcrossLists)
{
    const Tsouradnice fixni = Seznam({Bod("1", 0, 0, 0), Bod("2", 100, 0, 0)});
    const Tsouradnice priblizne =
        Seznam({Bod("3", 100.0004L, 0, 0.0009L), Bod("4", 50, 50, 0), Bod("5", 50, 50, 0.002L), Bod("2", 100, 0, 0)});
    // 3 lies within a millimetre of 2; 5 is 2 mm above 4; 2 in both lists is one point
    EXPECT_EQ(TotozneBody({&fixni, &priblizne}), std::vector<std::string>{"2 = 3"});
    // Three points at one place give every unordered pair exactly once, in list order: a-b, a-c,
    // b-c.
    const Tsouradnice mnoho = Seznam({Bod("a", 1, 1, 1), Bod("b", 1, 1, 1), Bod("c", 1, 1, 1)});
    EXPECT_EQ(TotozneBody({&mnoho}), (std::vector<std::string>{"a = b", "a = c", "b = c"}));
    // The second argument caps how many pairs are returned; here three pairs exist but only one is
    // reported.
    EXPECT_EQ(TotozneBody({&mnoho}, 1).size(), 1u);
}

TEST(Degenerace, ConvergedDivergedOrMerelyUnsettled)
{
    Tmodel2 m;
    m.maxPrirustek = 1e-4L;
    m.prirustek = 1e-6L;
    // prirustek 1e-6 is under maxPrirustek 1e-4, so the run converged; 1e-3 is over it, and NaN
    // fails the check because every comparison with NaN is false.
    EXPECT_TRUE(VyrovnaniKonvergovalo(m));
    m.prirustek = 1e-3L;
    EXPECT_FALSE(VyrovnaniKonvergovalo(m));
    m.prirustek = std::numeric_limits<real>::quiet_NaN();
    EXPECT_FALSE(VyrovnaniKonvergovalo(m));
    m.prirustek = 1e-6L;
    // Once the outlier reweighting has run, the weight change must also fall under its own limit,
    // and 0.5 is over 0.01.
    m.probehloVycovaniOdlehlych = true;
    m.maxZmenaVahy = 0.01L;
    m.zmenaVahy = 0.5L;
    EXPECT_FALSE(VyrovnaniKonvergovalo(m)) << "the robust phase did not settle";

    // The network spans X 1000 to 1200 and Y 1000 to 1200; point 3 is approximate, and the model's
    // list holds its adjusted position.
    const Tsouradnice fixni = Seznam({Bod("1", 1000, 1000, 300), Bod("2", 1200, 1000, 305)});
    const Tsouradnice priblizne = Seznam({Bod("3", 1200, 1200, 310)});
    m.souradnice = Seznam({Bod("3", 1200.5L, 1199.8L, 310.1L)});
    // decreasing increments that merely missed the limit: not diverged
    EXPECT_FALSE(VyrovnaniDivergovalo(m, {3, 0.5L, 0.01L, 0.002L}, priblizne, fixni));
    // growing increments
    EXPECT_TRUE(VyrovnaniDivergovalo(m, {0.5L, 3, 40, 900}, priblizne, fixni));
    // An infinite increment counts as divergence even when the history holds only two steps.
    EXPECT_TRUE(VyrovnaniDivergovalo(m, {0.5L, std::numeric_limits<real>::infinity()}, priblizne, fixni));
    // a point ten extents and a kilometre beyond the network
    m.souradnice = Seznam({Bod("3", 1e19L, 1199.8L, 310.1L)});
    // With an empty increment history, the verdict rests only on where the adjusted point lies.
    EXPECT_TRUE(VyrovnaniDivergovalo(m, {}, priblizne, fixni));
    // A NaN coordinate counts as divergence.
    m.souradnice = Seznam({Bod("3", 1200, 1200, std::numeric_limits<real>::quiet_NaN())});
    EXPECT_TRUE(VyrovnaniDivergovalo(m, {}, priblizne, fixni));
    m.souradnice = Seznam({Bod("3", 2100, 1200, 310)});  // within the margin of 1 km
    EXPECT_FALSE(VyrovnaniDivergovalo(m, {}, priblizne, fixni));
}

TEST(Degenerace, FailureNamesStepAndPointsInTheLanguage)
{
    Tjazyk en;
    TvolbaJazyka v;
    v.typJazyk = jazykAnglicky;
    en.Default(v);
    EXPECT_EQ(TextSelhaniKroku(en, "An error occurred.", "[4/2] adjustment iterations", {"3 = 5"}),
              "An error occurred. Step: [4/2] adjustment iterations. Coincident points: 3 = 5.");
    Tjazyk cs;
    v.typJazyk = jazykCesky;
    cs.Default(v);
    // An empty step name leaves out the step section, and several pairs are joined with ", ".
    EXPECT_EQ(TextSelhaniKroku(cs, "Chyba.", "", {"1 = 2", "3 = 4"}), "Chyba. Totožné body: 1 = 2, 3 = 4.");
}
