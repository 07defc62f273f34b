// The undo stack of the core: a command records the lists it changes, Zpet and Znovu put them
// back, a window's working copy takes the place of the core's list while it is connected, and
// the deviations of derived lists go back only into the same records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazySeznam.h"
#include "shell/PrikazySurovaData.h"
#include "shell/Zpet.h"
#include "support/SkriptovaneSluzby.h"

namespace {

class Zpet : public ::testing::Test {
protected:
    void SetUp() override
    {
        jadro.Start();
        for (int p = 1; p <= 3; ++p)
            for (const char* cil : {"A", "B"}) {
                Tzaznam z;
                z.poradi = p;
                z.cislo_stn = "S" + std::to_string(p);
                z.cislo_cil = cil;
                z.vyska_stn = 1.5L;
                z.vyska_cil = 1.2L;
                z.delka = 100;
                z.smer = 0.5L;
                z.zenit = 1.5L;
                jadro.mereniSurova->PridejZaznam(z);
            }
    }

    std::string Cile() const
    {
        std::string s;
        for (const auto& z : jadro.mereniSurova->zaznam)
            if (z.JePlny()) s += z.cislo_stn + z.cislo_cil + " ";
        return s;
    }

    static Tbod Bod(const std::string& cislo, real x)
    {
        Tbod b;
        b.cislo = cislo;
        b.X = x;
        b.Y = 2 * x;
        b.Z = 10;
        b.JePlny = b.JeFixni = true;
        return b;
    }

    bool Smazat(int radek)
    {
        std::vector<bool> v(static_cast<size_t>(jadro.mereniSurova->Pocet()), false);
        v[static_cast<size_t>(radek)] = true;
        sluzby.odpovedi.push_back(true);
        return jadro.zpet->Zaznamenat([](const Tjazyk& j) { return j.tlacitko.smazat; }, {TcilZpet::surova},
                                      [&] { return SmazatVybranaMereni(jadro, v); });
    }

    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    TzasobnikZpet& zpet() { return *jadro.zpet; }
};

} // namespace

TEST_F(Zpet, DeletionsGoBackAndComeAgainInOrder)
{
    const std::string puvodni = Cile();
    ASSERT_TRUE(Smazat(0));
    ASSERT_TRUE(Smazat(4));   // S3B, the last of the five left
    EXPECT_EQ(Cile(), "S1B S2A S2B S3A ");
    EXPECT_EQ(zpet().PopisZpet(*jadro.jazyk), "Smazat");
    jadro.info->jeAnalyzaSurovaMereni = true;

    ASSERT_TRUE(zpet().Zpet());
    EXPECT_EQ(Cile(), "S1B S2A S2B S3A S3B ");
    // the raw list changed again: the analysis is out of date
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
    ASSERT_TRUE(zpet().Zpet());
    EXPECT_EQ(Cile(), puvodni);
    EXPECT_FALSE(zpet().Zpet());
    EXPECT_FALSE(zpet().LzeZpet());

    ASSERT_TRUE(zpet().Znovu());
    ASSERT_TRUE(zpet().Znovu());
    EXPECT_EQ(Cile(), "S1B S2A S2B S3A ");
    EXPECT_FALSE(zpet().Znovu());

    // a new step after an undo drops what redo could repeat
    ASSERT_TRUE(zpet().Zpet());
    ASSERT_TRUE(Smazat(0));
    EXPECT_FALSE(zpet().LzeZnovu());
    EXPECT_EQ(Cile(), "S2A S2B S3A S3B ");
}

TEST_F(Zpet, CommandsThatChangeNothingLeaveNoStep)
{
    // refused confirmation
    std::vector<bool> v(static_cast<size_t>(jadro.mereniSurova->Pocet()), false);
    v[1] = true;
    sluzby.odpovedi.push_back(false);
    EXPECT_FALSE(jadro.zpet->Zaznamenat({}, {TcilZpet::surova}, [&] { return SmazatVybranaMereni(jadro, v); }));
    // a command that only pads the list with empty records and checks it
    EXPECT_FALSE(zpet().ZaznamenatZmenu({}, {TcilZpet::surova}, [&] {
        jadro.mereniSurova->PridejPrazdnyZaznam();
        jadro.mereniSurova->JeZkontrolovanoNastavit(false);
    }));
    EXPECT_EQ(zpet().PocetKroku(), 0u);
    // one that changes a value counts
    EXPECT_TRUE(zpet().ZaznamenatZmenu({}, {TcilZpet::surova}, [&] { jadro.mereniSurova->zaznam[2].delka = 101; }));
    EXPECT_EQ(zpet().PocetKroku(), 1u);
    ASSERT_TRUE(zpet().Zpet());
    EXPECT_EQ(jadro.mereniSurova->zaznam[2].delka, 100);
}

TEST_F(Zpet, ACommandInsideACommandIsPartOfTheOuterStep)
{
    jadro.souradniceFixniVstup->PridejBod(Bod("1", 100));
    ASSERT_TRUE(zpet().Zaznamenat({}, {TcilZpet::surova}, [&] {
        jadro.mereniSurova->zaznam[0].cislo_cil = "X";
        zpet().Zaznamenat({}, {TcilZpet::fixni}, [&] {
            jadro.souradniceFixniVstup->bod[0].X = 5;
            return true;
        });
        return true;
    }));
    EXPECT_EQ(zpet().PocetKroku(), 1u);
    ASSERT_TRUE(zpet().Zpet());
    EXPECT_EQ(jadro.mereniSurova->zaznam[0].cislo_cil, "A");
    EXPECT_EQ(jadro.souradniceFixniVstup->bod[0].X, 100);
}

TEST_F(Zpet, AConnectedWorkingCopyTakesThePlaceOfTheCoreList)
{
    jadro.souradniceFixniVstup->PridejBod(Bod("1", 100));
    Tsouradnice kopie = *jadro.souradniceFixniVstup;
    int obnoveno = 0;
    zpet().Pripojit(TcilZpet::fixni, &kopie, [&] { ++obnoveno; });
    ASSERT_TRUE(zpet().ZaznamenatZmenu({}, {TcilZpet::fixni}, [&] { kopie.PridejBod(Bod("2", 200)); }));
    ASSERT_TRUE(zpet().Zpet());
    EXPECT_EQ(kopie.PocetPlnychBodu(), 1);
    EXPECT_EQ(obnoveno, 1);
    EXPECT_EQ(jadro.souradniceFixniVstup->PocetPlnychBodu(), 1);   // untouched while the copy is connected
    ASSERT_TRUE(zpet().Znovu());
    EXPECT_EQ(kopie.PocetPlnychBodu(), 2);

    // the window closes: its copy goes back to the core, and so do the later steps
    *jadro.souradniceFixniVstup = kopie;
    zpet().Odpojit(TcilZpet::fixni);
    jadro.info->jeAnalyzaSurovaMereni = true;
    ASSERT_TRUE(zpet().Zpet());
    EXPECT_EQ(jadro.souradniceFixniVstup->PocetPlnychBodu(), 1);
    EXPECT_EQ(obnoveno, 2);
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
}

TEST_F(Zpet, DeviationsOfADerivedListGoBackOnlyIntoTheSameRecords)
{
    Tmereni& doVyr = *jadro.mereniDoVyrovnani;
    doVyr = *jadro.mereniSurova;
    jadro.info->jeVyrovnanaSit = true;
    ASSERT_TRUE(zpet().ZaznamenatZmenu({}, {TcilZpet::odchylkyMereni, TcilZpet::odchylkySurovych}, [&] {
        doVyr.zaznam[1].sig_smer = 0.001L;
        jadro.mereniSurova->zaznam[1].sig_smer = 0.001L;
    }));
    ASSERT_TRUE(zpet().Zpet());
    EXPECT_EQ(doVyr.zaznam[1].sig_smer, -1);
    EXPECT_EQ(jadro.mereniSurova->zaznam[1].sig_smer, -1);
    EXPECT_FALSE(jadro.info->jeVyrovnanaSit);

    // a new analysis built other records: the redo reaches the raw records only
    doVyr.zaznam.erase(doVyr.zaznam.begin());
    ASSERT_TRUE(zpet().Znovu());
    EXPECT_EQ(jadro.mereniSurova->zaznam[1].sig_smer, 0.001L);
    for (const auto& z : doVyr.zaznam) EXPECT_EQ(z.sig_smer, -1);
}

TEST_F(Zpet, TheOldestStepsGoWhenTheyTakeTooMuchMemory)
{
    zpet().mezPameti = 1;   // every step is over it: only the newest stays
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(zpet().ZaznamenatZmenu({}, {TcilZpet::surova}, [&] { jadro.mereniSurova->zaznam[0].delka += 1; }));
    EXPECT_EQ(zpet().PocetKroku(), 1u);
    ASSERT_TRUE(zpet().Zpet());
    EXPECT_EQ(jadro.mereniSurova->zaznam[0].delka, 102);

    zpet().mezPameti = std::size_t(256) << 20;
    zpet().mezKroku = 2;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(zpet().ZaznamenatZmenu({}, {TcilZpet::surova}, [&] { jadro.mereniSurova->zaznam[0].delka += 1; }));
    EXPECT_EQ(zpet().PocetKroku(), 2u);
    zpet().Vymazat();
    EXPECT_FALSE(zpet().LzeZpet());
    EXPECT_EQ(zpet().Pamet(), 0u);
}
