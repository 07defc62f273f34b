#include <gtest/gtest.h>

#include "foundation/Info.h"

namespace {

std::vector<int> Identifikatory(const Tinfo& info, int typ)
{
    std::vector<int> id;
    for (const Tsoubor& s : info.VratSoubory(typ))
        id.push_back(s.ID);
    return id;
}

} // namespace

TEST(Info, NewFilesContinueFromTheLastIdentifier)
{
    Tinfo info;
    for (const char* jmeno : {"/data/a.mtx", "/data/b.mtx", "/data/c.mtx"})
        info.PridejNactenySoubor(0, jmeno, 0, true, 0);
    EXPECT_EQ(Identifikatory(info, 0), (std::vector<int>{1, 2, 3}));

    // removing the last file gives its identifier again
    Tinfo posledni = info;
    posledni.SmazSoubor(3, 0);
    posledni.PridejNactenySoubor(0, "/data/d.mtx", 0, true, 0);
    EXPECT_EQ(Identifikatory(posledni, 0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(posledni.VratSoubory(0).back().jmeno, "d.mtx");

    // removing a middle one does not
    info.SmazSoubor(2, 0);
    info.PridejNactenySoubor(0, "/data/d.mtx", 0, true, 0);
    EXPECT_EQ(Identifikatory(info, 0), (std::vector<int>{1, 3, 4}));

    // groups are independent
    info.PridejNactenySoubor(5, "delky.txt", 1, true, 0);
    EXPECT_EQ(Identifikatory(info, 5), (std::vector<int>{1}));
    EXPECT_EQ(info.souboryDoplnekDelka.size(), 1u);
}

TEST(Info, RegistrationRecordsPathPartsAndOutcome)
{
    Tinfo info;
    info.PridejNactenySoubor(1, "/home/měřič/body.pevné.xyz", 1, true, 0);
    info.PridejNactenySoubor(1, "/home/měřič/chybny.xyz", 0, false, 7);
    info.PridejNactenySoubor(1, "bez_pripony", 0, true, 0);

    const Tsoubory s = info.VratSoubory(1);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].jmeno, "body.pevné.xyz");
    EXPECT_EQ(s[0].cesta, "/home/měřič/");
    EXPECT_EQ(s[0].pripona, ".xyz");
    EXPECT_EQ(s[0].typ, 1);
    EXPECT_TRUE(s[0].nacteni);
    EXPECT_FALSE(s[1].nacteni);
    EXPECT_EQ(s[1].hlaseni, 7);
    EXPECT_EQ(s[2].cesta, "");
    EXPECT_EQ(s[2].pripona, "");

    // a failed file is registered but not counted as read
    EXPECT_EQ(info.VratPocetSouboru(1), 3);
    EXPECT_EQ(info.VratUspesneNactenychSouboru(1), 2);
}

TEST(Info, GroupNumbersOutsideTheRange)
{
    Tinfo info;
    info.PridejNactenySoubor(0, "a.mtx", 0, true, 0);
    info.PridejNactenySoubor(7, "p.txt", 0, true, 0);
    EXPECT_EQ(info.souboryDoplnekProvazeni.size(), 1u);

    info.PridejNactenySoubor(8, "x.txt", 0, true, 0);
    info.PocetSouboru(5, -1);
    info.SmazSoubor(1, 9);
    EXPECT_EQ(info.VratPocetSouboru(0), 1);
    EXPECT_EQ(info.VratPocetSouboru(7), 1);
    // the readers take an unknown group as group 0
    EXPECT_EQ(info.VratSoubory(12), info.souborySurovaMereni);
    EXPECT_EQ(info.VratPocetSouboru(-3), 1);

    info.PocetSouboru(3, 2);
    EXPECT_EQ(info.VratPocetSouboru(2), 3);
    EXPECT_EQ(info.VratUspesneNactenychSouboru(2), 0);
    info.PocetSouboru(-1, 2);
    EXPECT_EQ(info.VratPocetSouboru(2), 0);
}

TEST(Info, DefaultKeepsTheLaterFlags)
{
    Tinfo info;
    EXPECT_FALSE(info.jeAnalyzaSurovaMereni || info.jeVyrovnanaSit || info.jeProtokolVyrovnani);
    EXPECT_EQ(info.souborProjekt, Tsoubor());

    for (int typ = 0; typ < Tinfo::POCET_SKUPIN; ++typ)
        info.PridejNactenySoubor(typ, "/d/s.txt", 0, true, 0);
    info.souborProjekt.jmeno = "sit.kpj";
    info.souborProjekt.nacteni = true;
    info.jeAnalyzaSurovaMereni = info.jeVyrovnanaSit = info.jeAnalyzaTransformace = true;
    info.jeTransformovanoSVyrovnanim = info.jeTransformovanoBodASmernik = true;
    info.jeProtokolVyrovnani = info.jeProtokolTransSVyr = info.jeProtokolTransBodASmer = true;
    info.infoVahy.smer.vnejsiPresnost = true;
    info.infoVahy.zadanaPresnost = true;
    info.infoVahy.typVah = 2;
    info.analyzaMereni.souradniceFixni = true;
    info.analyzaMereni.doplnekDelka = true;

    info.Default();

    for (int typ = 0; typ < Tinfo::POCET_SKUPIN; ++typ)
        EXPECT_EQ(info.VratPocetSouboru(typ), 0) << typ;
    EXPECT_EQ(info.souborProjekt, Tsoubor());
    EXPECT_EQ(info.infoVahy, TinfoVahy());
    EXPECT_FALSE(info.jeAnalyzaSurovaMereni);
    EXPECT_FALSE(info.jeVyrovnanaSit);
    EXPECT_FALSE(info.jeAnalyzaTransformace);
    EXPECT_FALSE(info.jeTransformovanoSVyrovnanim);
    EXPECT_TRUE(info.jeTransformovanoBodASmernik);
    EXPECT_TRUE(info.jeProtokolVyrovnani);
    EXPECT_TRUE(info.jeProtokolTransSVyr);
    EXPECT_TRUE(info.jeProtokolTransBodASmer);
    EXPECT_TRUE(info.analyzaMereni.souradniceFixni);
    EXPECT_TRUE(info.analyzaMereni.doplnekDelka);

    // a file registered after Default starts again from 1
    info.PridejNactenySoubor(3, "m.txt", 0, true, 0);
    EXPECT_EQ(Identifikatory(info, 3), (std::vector<int>{1}));
}
