// Edge cases of the adjustment model on a tiny hand-made network: redundancy 0 and -1, the
// iteration limit, weights of observations without their own deviation, the solver cascade
// on unchanged weights, and robust factors.
#include <gtest/gtest.h>

#include <cmath>

#include "checks/DoplnkoveMereni.h"
#include "engine/Model2.h"
#include "engine/Vahy.h"
#include "foundation/Funkce.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"

namespace {

Tbod Bod(const std::string& c, real X, real Y, real Z, bool fix)
{
    Tbod b;
    b.cislo = c;
    b.X = X;
    b.Y = Y;
    b.Z = Z;
    b.JePlny = true;
    b.JeFixni = fix;
    return b;
}

struct Mala : ::testing::Test {
    Tnastaveni nastaveni;
    Tsouradnice priblizne, fixni;
    TdoplnkoveMereni doplnek;
    Tvahy vahy;
    Tmereni mereni;
    const Tbod A = Bod("A", 0, 0, 100, true);
    const Tbod B = Bod("B", 500, 0, 110, true);
    const Tbod P = Bod("P", 200, 300, 105, false);

    void SetUp() override
    {
        nastaveni.Default();
        nastaveni.pocetVlaknaVse = 2;
        fixni.PridejBod(A);
        fixni.PridejBod(B);
        Tbod p = P;
        p.X += 0.03L;
        p.Y -= 0.02L;
        p.Z += 0.01L;
        priblizne.PridejBod(p);
        vahy.Prazdny();
        vahy.smer.odchylka = 0.0001L;
        vahy.zenit.odchylka = 0.0002L;
        vahy.delka.odchylka = 0.002L;
    }

    // A record from S to T computed from the truth; orientation 0.4 at every station.
    void Pridat(int poradi, const Tbod& S, const Tbod& T, bool sDelkou, real sigSmer = -1)
    {
        Tzaznam z;
        z.poradi = poradi;
        z.cislo_stn = S.cislo;
        z.cislo_cil = T.cislo;
        z.smer = NormalizovatUhel(SmernikBodu(S, T) - 0.4L);
        z.zenit = ZenitBodu(S, T);
        z.delka = sDelkou ? SikmaDelka(S, T) : 0;
        z.sig_smer = sigSmer;
        z.zkresleniDelky = 1;
        mereni.PridejZaznam(z);
    }

    bool Nacist(Tmodel2& m) { return m.Nacist(mereni, priblizne, nastaveni, doplnek, vahy, fixni); }
};

}  // namespace

TEST_F(Mala, NadbytecnostNulaPrijataMinusJednaNe)
{
    Pridat(1, A, B, false);
    Pridat(1, A, P, true);
    Tmodel2 m;
    ASSERT_TRUE(Nacist(m));
    // unknowns: P (3) + one orientation; observations: two directions, a zenith angle, a distance
    EXPECT_EQ(m.pocetNeznamych, 4);
    EXPECT_EQ(m.pocetMereni, 4);
    EXPECT_EQ(m.pocetNadbytecnych, 0);
    bool znovu = true;
    m.pocetIteraci = 0;
    while (znovu) ASSERT_TRUE(m.VyrovnatOpakovane(znovu));
    ASSERT_TRUE(m.Vyhodnoceni());
    EXPECT_EQ(m.odchylkaJednotkovaAposterior, 0);
    EXPECT_NEAR(static_cast<double>(m.souradnice.bod[0].X), static_cast<double>(P.X), 1e-9);
    // the orientation is direction - bearing, in [0, 2pi)
    ASSERT_EQ(m.posun.Pocet(), 1);
    EXPECT_NEAR(static_cast<double>(m.posun.zaznam[0].hodnota), static_cast<double>(2 * PI - 0.4L), 1e-12);
    EXPECT_EQ(m.posun.zaznam[0].cislo_stn, "A");

    mereni.zaznam[1].delka = 0;   // without the distance: redundancy -1
    Tmodel2 n;
    EXPECT_FALSE(Nacist(n));
    EXPECT_EQ(n.pocetNeznamych, -1);
    EXPECT_TRUE(n.smer.zaznam.empty());
}

TEST_F(Mala, JednaIteraceAVahyBezVlastniOdchylky)
{
    Pridat(1, A, B, false);
    Pridat(1, A, P, true, 0.001L);
    Pridat(2, B, A, false);
    Pridat(2, B, P, true);
    nastaveni.vyrovnani.maxPocetIteraci = 1;
    Tmodel2 m;
    ASSERT_TRUE(Nacist(m));
    // observation order: distances (A-P, B-P), directions (A-B, A-P, B-A, B-P), zenith angles
    EXPECT_EQ(m.diagonalaVah[2], 1 / (0.0001L * 0.0001L));   // the type's deviation
    EXPECT_NEAR(static_cast<double>(m.diagonalaVah[3]), 1e6, 1e-6);   // its own: 10^6
    EXPECT_EQ(m.smer.zaznam[0].odchylka, 0.0001L);
    EXPECT_EQ(m.indexSmer, (TindexVector{0, 2, 4}));
    EXPECT_EQ(m.indexZenit, (TindexVector{0, 1, 2}));
    EXPECT_EQ(m.pocetPosunu, 2);
    bool znovu = true;
    m.pocetIteraci = 0;
    ASSERT_TRUE(m.VyrovnatOpakovane(znovu));
    EXPECT_FALSE(znovu);
    EXPECT_EQ(m.pocetIteraci, 1);
    EXPECT_GT(m.prirustek, m.maxPrirustek);   // one step from centimetres away is not the end

    nastaveni.prepinac.vylucovatSmer = true;
    Tmodel2 r;
    ASSERT_TRUE(Nacist(r));
    ASSERT_TRUE(r.VylucovatOdlehle(nastaveni));
    znovu = true;
    r.pocetIteraci = 0;
    ASSERT_TRUE(r.VyrovnatRobustne(znovu));
    EXPECT_FALSE(znovu);
    EXPECT_EQ(r.pocetIteraci, 1);
}

TEST_F(Mala, PoSelhaniLDLTResiLUStejneRovnice)
{
    Pridat(1, A, B, false);
    Pridat(1, A, P, true);
    Pridat(2, B, A, false);
    Pridat(2, B, P, true);
    Tmodel2 m, vzor;
    // the cascade of the dense solvers
    m.volbaCesty = vzor.volbaCesty = Tmodel2::Tcesta::husta;
    ASSERT_TRUE(Nacist(m));
    ASSERT_TRUE(Nacist(vzor));
    // robust weights of the last iteration: not the a-priori ones
    for (Tmodel2* x : {&m, &vzor})
        for (int e = 0; e < x->pocetMereni; ++e) x->vektorUloziste[e] = x->diagonalaVah[e] * (0.3L + 0.1L * e);
    ASSERT_TRUE(vzor.Naplnit());
    ASSERT_TRUE(vzor.VyrovnatLU(false));
    ASSERT_TRUE(m.Naplnit());
    m.maticeATPA[0][0] = 0;   // a zero pivot: LDLT fails at once
    ASSERT_TRUE(m.Vyrovnat());
    for (int i = 0; i < m.pocetNeznamych; ++i)
        EXPECT_NEAR(static_cast<double>(m.vektorPrirustku[i]), static_cast<double>(vzor.vektorPrirustku[i]), 1e-12) << i;
    for (int e = 0; e < m.pocetMereni; ++e)
        EXPECT_EQ(m.vektorUloziste[e], m.diagonalaVah[e] * (0.3L + 0.1L * e));
}

TEST_F(Mala, RobustniFaktoryNasobiApriorniVahy)
{
    Tmodel2 m;
    TmerenaVelicina a, b;
    a.odchylka = 1;
    b.odchylka = 2;
    m.delka.PridejZaznam(a);
    m.delka.PridejZaznam(b);
    m.typOdhadu = 2;   // M-huber
    m.vektorOprav = {-3, -3};
    m.diagonalaVah = {4, 0.25L};
    m.vektorRobustnichZmen = {1, 1};
    m.vektorUloziste = {0, 0};
    m.zmenaVahy = 0;
    ASSERT_TRUE(m.VypocistRobustniVahy());
    EXPECT_NEAR(static_cast<double>(m.vektorRobustnichZmen[0]), 2.0 / 3, 1e-15);
    EXPECT_EQ(m.vektorRobustnichZmen[1], 1);
    EXPECT_NEAR(static_cast<double>(m.vektorUloziste[0]), 8.0 / 3, 1e-15);
    EXPECT_EQ(m.vektorUloziste[1], 0.25L);
    EXPECT_NEAR(static_cast<double>(m.zmenaVahy), 1.0 / 3, 1e-15);
}

TEST_F(Mala, VylucovaniJenProPritomneVeliciny)
{
    Pridat(1, A, B, false);
    Pridat(1, A, P, false);
    Pridat(2, B, P, false);
    Tmodel2 m;
    ASSERT_TRUE(Nacist(m));
    ASSERT_EQ(m.pocetDelka, 0);
    Tprepinac& p = nastaveni.prepinac;
    p.vylucovatSmer = p.vylucovatZenit = p.vylucovatDoplnekDelka = p.vylucovatDoplnekSmernik =
        p.vylucovatDoplnekPrevyseni = p.vylucovatDoplnekProvazeni = false;
    p.vylucovatDelka = true;
    EXPECT_FALSE(m.VylucovatOdlehle(nastaveni));
    nastaveni.prepinac.vylucovatZenit = true;
    EXPECT_TRUE(m.VylucovatOdlehle(nastaveni));
    EXPECT_TRUE(m.probehloVycovaniOdlehlych);
    m.Clear();
    EXPECT_TRUE(m.probehloVycovaniOdlehlych);
}

// One worker or eight: the same normal equations, bit for bit, and the split never gives
// more workers than unknowns.
TEST_F(Mala, PocetVlakenNemeniRovnice)
{
    Pridat(1, A, B, false);
    Pridat(1, A, P, true);
    Pridat(2, B, A, false);
    Pridat(2, B, P, true);
    nastaveni.pocetVlaknaVse = 1;
    Tmodel2 jedno;
    ASSERT_TRUE(Nacist(jedno));
    nastaveni.pocetVlaknaVse = 8;
    Tmodel2 osm;
    ASSERT_TRUE(Nacist(osm));
    EXPECT_EQ(osm.pocetVlakno, osm.pocetNeznamych);   // 5 unknowns: five workers
    EXPECT_EQ(osm.indexVlakna2, (TindexVector{0, 1, 2, 3, 4, 5}));
    ASSERT_TRUE(jedno.Naplnit());
    ASSERT_TRUE(osm.Naplnit());
    EXPECT_EQ(jedno.maticeATPA, osm.maticeATPA);
    EXPECT_EQ(jedno.vektorATPL, osm.vektorATPL);
}
