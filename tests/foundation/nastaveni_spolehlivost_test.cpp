// The reliability settings: factory values, range checks when set by name, and that the
// project's settings lines neither hold nor depend on them.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Nastaveni.h"
#include "foundation/NastaveniPolozky.h"

TEST(NastaveniSpolehlivosti, VychoziHodnotyARozsahy)
{
    Tnastaveni n;
    n.Default();
    EXPECT_EQ(n.spolehlivost.alfa0, 0.001L);
    EXPECT_EQ(n.spolehlivost.beta0, 0.80L);
    EXPECT_EQ(n.spolehlivost.mezSlaba, 0.1L);
    EXPECT_EQ(n.spolehlivost.vnejsi, 2);
    EXPECT_FALSE(n.protokol.spolehlivostVyr);
    struct {
        const char* pole;
        const char* hodnota;
        bool platna;
    } const pripady[] = {
        {"spolehlivost.alfa0", "0.05", true},    {"spolehlivost.alfa0", "0", false},
        {"spolehlivost.alfa0", "1", false},      {"spolehlivost.alfa0", "abc", false},
        {"spolehlivost.beta0", "0.9", true},     {"spolehlivost.beta0", "1.2", false},
        {"spolehlivost.mezSlaba", "0.25", true}, {"spolehlivost.mezSlaba", "-0.1", false},
        {"spolehlivost.vnejsi", "0", true},      {"spolehlivost.vnejsi", "3", false},
        {"spolehlivost.vnejsiMaxNeznamych", "0", true}, {"spolehlivost.vnejsiMaxNeznamych", "-5", false},
        {"protokol.spolehlivostVyr", "-1", true},
    };
    for (const auto& p : pripady) {
        Tnastaveni x = n;
        const TpolozkaNastaveni* polozka = NajitLibovolnouPolozkuNastaveni(p.pole);
        ASSERT_NE(polozka, nullptr) << p.pole;
        EXPECT_EQ(polozka->Nastavit(x, p.hodnota), p.platna) << p.pole << "=" << p.hodnota;
        if (!p.platna) EXPECT_EQ(x, n) << p.pole << " changed by a refused value";
        // they are not lines of a project
        EXPECT_EQ(NajitPolozkuNastaveni(p.pole), nullptr);
    }
}

// A project keeps exactly its 146 settings lines; reading them does not depend on the
// reliability fields (even out of their ranges they do not fail the check of a project).
TEST(NastaveniSpolehlivosti, ProjektSeNemeni)
{
    Tnastaveni n;
    n.Default();
    const auto radky = TextyNastaveni(n);
    Tnastaveni jine = n;
    jine.spolehlivost.alfa0 = 0.05L;
    jine.protokol.spolehlivostVyr = true;
    EXPECT_EQ(TextyNastaveni(jine), radky);
    ASSERT_EQ(radky.size(), pocetPolozekNastaveni);
    Tnastaveni cista;
    cista.Default();
    cista.spolehlivost = TnastaveniSpolehlivosti{};
    TchybaNastaveni chyba;
    EXPECT_TRUE(NacistTextyNastaveni(cista, radky, chyba)) << chyba.polozka;
}
