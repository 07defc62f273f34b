// Observed-quantity vectors and the conversions from observation records.
#include <gtest/gtest.h>

#include "observations/VektorMereni.h"

namespace {

Tzaznam Zdroj()
{
    Tzaznam z;
    z.poradi = 3;
    z.skupina = 2;
    z.cislo_stn = "S";
    z.cislo_cil = "T";
    z.delka = 123.5L;
    z.smer = 1.25L;
    z.zenit = 1.5L;
    z.sig_delka = 0.002L;
    z.sig_smer = 0.0001L;
    z.sig_zenit = 0.0003L;
    z.vaha_delka = 4;
    z.vaha_smer = 5;
    z.vaha_zenit = 6;
    z.smernik = 0.75L;
    z.posun = 0.125L;
    z.sig_posun = 0.01L;
    z.zkresleniDelky = 0.9996L;
    z.iStn = 8;
    z.iCil = 9;
    return z;
}

TmerenaVelicina Predvyplnena()
{
    TmerenaVelicina v;
    v.iStn = 1;
    v.iCil = 2;
    v.jeOdlehly = true;
    v.oprava = 7;
    v.zkresleni = 3;
    return v;
}

}  // namespace

TEST(VektorMereni, Queries)
{
    TvektorMereni v;
    EXPECT_EQ(v.NejvetsiPoradiPosunu(), 0);
    EXPECT_EQ(v.PosledniPoradi(), 0);
    const Tzaznam z = Zdroj();
    for (int s = 1; s <= 5; ++s) {
        TmerenaVelicina q;
        ZaznamNaSmer(q, z, s);
        v.PridejZaznam(q);
        v.PridejZaznam(q);
    }
    v.PridejPrazdnyZaznam();
    EXPECT_EQ(v.NejvetsiPoradiPosunu(), 5);
    EXPECT_EQ(v.PosledniPoradi(), 5);  // the trailing empty quantity is skipped
    EXPECT_EQ(v.PocetPlnychZaznamu(), 10);
    EXPECT_FALSE(v.ExistujeOdlehlyZaznam());
    v.zaznam.back().jeOdlehly = true;  // not full: ignored
    EXPECT_FALSE(v.ExistujeOdlehlyZaznam());
    v.zaznam[3].jeOdlehly = true;
    EXPECT_TRUE(v.ExistujeOdlehlyZaznam());
    int pocatek = -1, konec = -1;
    EXPECT_EQ(v.IndexyZaznamuDleStanoviska(pocatek, konec, 2, 0), 4);
    EXPECT_EQ(pocatek, 2);
    EXPECT_EQ(konec, 3);

    TvektorMereni k;
    k.Kopiruj(v);
    k.zaznam[0].cislo_cil = "jiny";
    EXPECT_EQ(v.zaznam[0].cislo_cil, "T");
    k.Clear();
    EXPECT_FALSE(k.ExistujePlnyZaznam());
    EXPECT_TRUE(v.ExistujePlnyZaznam());
}

TEST(VektorMereni, EmptyQuantity)
{
    TvektorMereni v(2);
    const TmerenaVelicina& q = v.zaznam[1];
    EXPECT_EQ(q.typ, 0);
    EXPECT_FALSE(q.jePlny);
    EXPECT_EQ(q.hodnota, -1);
    EXPECT_EQ(q.zkresleni, -1);
    EXPECT_EQ(q.iCil, -1);
    EXPECT_EQ(q.poradiPosun, 0);
}

TEST(VektorMereni, DistanceAndZenithConversions)
{
    const Tzaznam z = Zdroj();
    TmerenaVelicina d = Predvyplnena();
    ZaznamNaDelku(d, z, 11);
    EXPECT_EQ(d.typ, 1);
    EXPECT_EQ(d.poradi, 11);
    EXPECT_EQ(d.skupina, 2);
    EXPECT_EQ(d.cislo_stn, "S");
    EXPECT_EQ(d.hodnota, 123.5L);
    EXPECT_EQ(d.odchylka, 0.002L);
    EXPECT_EQ(d.vaha, 4);
    EXPECT_EQ(d.oprava, -1);
    EXPECT_EQ(d.smernik, -1);
    EXPECT_EQ(d.poradiPosun, 0);
    EXPECT_EQ(d.zkresleni, 0.9996L);
    EXPECT_TRUE(d.jePlny);
    EXPECT_EQ(d.iStn, 1);  // left for the model
    EXPECT_TRUE(d.jeOdlehly);

    TmerenaVelicina u = Predvyplnena();
    ZaznamNaZenit(u, z, 12);
    EXPECT_EQ(u.typ, 3);
    EXPECT_EQ(u.hodnota, 1.5L);
    EXPECT_EQ(u.odchylka, 0.0003L);
    EXPECT_EQ(u.vaha, 6);
    EXPECT_EQ(u.zkresleni, 0.9996L);
}

TEST(VektorMereni, DirectionConversionCarriesTheOrientation)
{
    TmerenaVelicina s = Predvyplnena();
    ZaznamNaSmer(s, Zdroj(), 3);
    EXPECT_EQ(s.typ, 2);
    EXPECT_EQ(s.hodnota, 1.25L);
    EXPECT_EQ(s.odchylka, 0.0001L);
    EXPECT_EQ(s.vaha, 5);
    EXPECT_EQ(s.smernik, 0.75L);
    EXPECT_EQ(s.posun, 0.125L);
    EXPECT_EQ(s.odchylkaPosun, 0.01L);
    EXPECT_EQ(s.poradiPosun, 3);
    EXPECT_EQ(s.zkresleni, 3);  // unchanged
    EXPECT_EQ(s.oprava, -1);
    EXPECT_EQ(s.iCil, 2);
}

TEST(VektorMereni, SupplementaryConversionTakesTheRecordIndices)
{
    TmerenaVelicina q = Predvyplnena();
    ZaznamNaDoplnek(q, Zdroj(), 0, 6);
    EXPECT_EQ(q.typ, 6);
    EXPECT_EQ(q.poradi, 0);
    EXPECT_EQ(q.skupina, -1);
    EXPECT_EQ(q.hodnota, 123.5L);
    EXPECT_EQ(q.odchylka, 0.002L);
    EXPECT_EQ(q.vaha, -1);
    EXPECT_EQ(q.poradiPosun, 0);
    EXPECT_EQ(q.iStn, 8);
    EXPECT_EQ(q.iCil, 9);
    EXPECT_TRUE(q.jePlny);
}
