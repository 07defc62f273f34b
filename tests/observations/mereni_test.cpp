// Observation record and list: empty state, order invariant, editing, queries, point numbering.
#include <gtest/gtest.h>

#include <utility>

#include "observations/Mereni.h"
#include "observations/Osnova.h"

#include <string>
#include <vector>

namespace {

Tzaznam Zaznam(int poradi, const std::string& stn, const std::string& cil, real delka = 100)
{
    Tzaznam z;
    z.poradi = poradi;
    z.cislo_stn = stn;
    z.cislo_cil = cil;
    z.vyska_stn = 1.5L;
    z.vyska_cil = 1.2L;
    z.delka = delka;
    z.smer = 1;
    z.zenit = 1.5L;
    return z;
}

std::vector<int> Poradi(const Tmereni& m)
{
    std::vector<int> v;
    for (const auto& z : m.zaznam) v.push_back(z.poradi);
    return v;
}

}  // namespace

TEST(Zaznam, EmptyStateMatchesTheClearedRecord)
{
    Tzaznam z = Zaznam(4, "1", "2");
    z.kontrola[3] = true;
    z.zapracovaniPoloha[4] = 2;
    z.Vyprazdnit();
    EXPECT_FALSE(z.JePlny());
    EXPECT_EQ(z.soubor, 0);
    EXPECT_EQ(z.skupina, 0);
    EXPECT_FALSE(z.poloha);
    EXPECT_TRUE(z.cislo_stn.empty());
    EXPECT_EQ(z.vyska_stn, -1);
    EXPECT_EQ(z.delka, -1);
    EXPECT_TRUE(z.MaDelku());  // a cleared record counts as having a distance
    EXPECT_EQ(z.sig_posun, -1);
    EXPECT_EQ(z.iStn, -1);
    EXPECT_EQ(z.iDruha, -1);
    EXPECT_FALSE(z.JeOznacen());
    for (real r : z.zapracovaniPoloha) EXPECT_EQ(r, -1);
    EXPECT_EQ(z.zkresleniDelky, 1.0L);
}

TEST(Zaznam, PartnerAndSamePointingPredicatesCompareNumbersExactly)
{
    Tzaznam a = Zaznam(1, "S", "A"), b = a;
    a.skupina = b.skupina = 1;
    a.poloha = true;
    EXPECT_TRUE(a.JePartnerPolohy(b));
    b.cislo_cil = "a";
    EXPECT_FALSE(a.JePartnerPolohy(b));
    b.cislo_cil = "A";
    b.poloha = true;
    b.skupina = 2;
    EXPECT_TRUE(a.JeStejneMereniJineSkupiny(b));
}

TEST(Mereni, OnlyEmptyRecords)
{
    Tmereni m(3);
    EXPECT_EQ(m.Pocet(), 3);
    EXPECT_EQ(m.PosledniPoradi(), 0);
    EXPECT_EQ(m.PocetPlnychZaznamu(), 0);
    EXPECT_EQ(m.NejvetsiPoradi(), 0);
    EXPECT_TRUE(m.SmazPrazdneZaznamyNaKonci());
    EXPECT_EQ(m.Pocet(), 0);
    EXPECT_FALSE(m.SmazPrazdneZaznamyNaKonci());
}

TEST(Mereni, SeradPoradiRenumbersRunsAndSkipsEmptyRecords)
{
    Tmereni m;
    for (int p : {3, 3, 7, 7, 7, 2}) m.PridejZaznam(Zaznam(p, "S", "T"));
    m.SeradPoradi();
    EXPECT_EQ(Poradi(m), (std::vector<int>{1, 1, 2, 2, 2, 3}));

    Tmereni n;
    n.PridejZaznam(Zaznam(5, "S", "T"));
    n.PridejPrazdnyZaznam();
    n.PridejZaznam(Zaznam(5, "S", "T"));
    n.PridejZaznam(Zaznam(9, "S", "T"));
    n.SeradPoradi();
    EXPECT_EQ(Poradi(n), (std::vector<int>{1, 0, 1, 2}));
}

TEST(Mereni, DeletingEmptyAndUnassignedRecords)
{
    Tmereni m;
    m.PridejZaznam(Zaznam(4, "S", "A"));
    m.PridejPrazdnyZaznam();
    m.PridejZaznam(Zaznam(6, "S", "B"));
    m.PridejPrazdnyZaznam();
    Tmereni kopie = m;
    kopie.SmazPrazdneZaznamyNeradPoradi();
    EXPECT_EQ(Poradi(kopie), (std::vector<int>{4, 6}));
    m.SmazPrazdneZaznamy();
    EXPECT_EQ(Poradi(m), (std::vector<int>{1, 2}));

    // a station left without sets disappears and the rest is renumbered
    Tmereni s;
    for (int i = 0; i < 5; ++i) s.PridejZaznam(Zaznam(i < 2 ? 1 : 2, "S", "T"));
    s.zaznam[2].skupina = s.zaznam[3].skupina = 1;
    s.SmazNezarazeneZaznamy();
    EXPECT_EQ(Poradi(s), (std::vector<int>{1, 1}));
}

TEST(Mereni, RecordsWithoutDistance)
{
    Tmereni m;
    m.PridejZaznam(Zaznam(1, "S", "A", 0));
    m.PridejZaznam(Zaznam(1, "S", "B", 12));
    m.PridejZaznam(Zaznam(2, "S", "C", 0));
    m.PridejZaznam(Zaznam(3, "S", "D", 5));
    EXPECT_EQ(m.PocetZaznamuBezDelky(), 2);
    Tzaznam z;
    int index = 7;
    EXPECT_FALSE(m.JeMerenaDelkaNaStanovisku(2, z, index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(z.JePlny());
    EXPECT_TRUE(m.JeMerenaDelkaNaStanovisku(1, z, index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(z.cislo_cil, "B");
    EXPECT_TRUE(m.SmazZaznamyBezDelky());
    EXPECT_EQ(Poradi(m), (std::vector<int>{1, 3}));  // numbering kept
    EXPECT_FALSE(m.SmazZaznamyBezDelky());
}

TEST(Mereni, InsertDeleteAndClearByIndex)
{
    Tmereni m;
    m.PridejZaznam(Zaznam(1, "S", "A"));
    m.PridejZaznam(Zaznam(1, "S", "C"));
    m.VlozitZaznamNaPoradi(Zaznam(1, "S", "B"), 1);
    m.VlozitZaznamNaPoradi(Zaznam(1, "S", "D"), 3);
    EXPECT_THROW(m.VlozitZaznamNaPoradi(Zaznam(1, "S", "X"), 5), std::out_of_range);
    ASSERT_EQ(m.Pocet(), 4);
    EXPECT_EQ(m.zaznam[1].cislo_cil, "B");
    EXPECT_EQ(m.zaznam[3].cislo_cil, "D");
    m.SmazZaznamDlePoradi(9);
    m.SmazZaznamDlePoradi(-1);
    m.SmazZaznamDlePoradi(0);
    EXPECT_EQ(m.zaznam[0].cislo_cil, "B");
    m.VyprazdniZaznamDlePoradi(2);
    EXPECT_FALSE(m.zaznam[2].JePlny());
    EXPECT_EQ(m.PocetPraznychZaznamu(), 1);
    EXPECT_TRUE(m.ObsahujePrazneZaznamy());
}

TEST(Mereni, AppendingAnotherFileContinuesTheStationNumbers)
{
    Tmereni nove;
    nove.PridejZaznam(Zaznam(1, "S1", "A"));
    nove.PridejZaznam(Zaznam(2, "S2", "A"));

    Tmereni prazdny;
    prazdny.PridejMereni3(nove, 4);
    EXPECT_EQ(Poradi(prazdny), (std::vector<int>{1, 2}));
    EXPECT_EQ(prazdny.zaznam[0].soubor, 4);

    Tmereni m;
    m.PridejZaznam(Zaznam(3, "S0", "B"));
    m.PridejPrazdnyZaznam();
    m.PridejMereni3(nove, 2);
    EXPECT_EQ(Poradi(m), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(m.zaznam[2].soubor, 2);
    EXPECT_EQ(m.zaznam[0].soubor, 0);
    EXPECT_EQ(m.PoradiPrvnihoZaznamuSCisemSouboru(2), 1);
    EXPECT_EQ(m.PoradiPrvnihoZaznamuSCisemSouboru(7), -1);

    m.PridejMereni3(m, 9);  // appending the list to itself doubles it
    EXPECT_EQ(Poradi(m), (std::vector<int>{3, 4, 5, 8, 9, 10}));
}

// Taking a read file's records over gives the same list as copying them, and leaves the read
// list empty.
TEST(Mereni, TakingRecordsOverContinuesTheStationNumbers)
{
    auto Nove = [] {
        Tmereni nove;
        nove.PridejZaznam(Zaznam(1, "S1", "A"));
        nove.PridejZaznam(Zaznam(2, "S2", "A"));
        return nove;
    };
    struct Tpripad {
        const char* nazev;
        bool sZaznamem;  // the target list holds station 3 and a trailing empty record
        std::vector<int> poradi;
        std::vector<int> soubory;
    };
    const Tpripad pripady[] = {
        {"into an empty list", false, {1, 2}, {4, 4}},
        {"after a station", true, {3, 4, 5}, {0, 4, 4}},
    };
    for (const Tpripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        Tmereni m;
        if (p.sZaznamem) {
            m.PridejZaznam(Zaznam(3, "S0", "B"));
            m.PridejPrazdnyZaznam();
        }
        Tmereni nove = Nove();
        m.PridejMereni3(std::move(nove), 4);
        EXPECT_EQ(Poradi(m), p.poradi);
        std::vector<int> soubory;
        for (const Tzaznam& z : m.zaznam) soubory.push_back(z.soubor);
        EXPECT_EQ(soubory, p.soubory);
        EXPECT_EQ(m.zaznam.back().cislo_stn, "S2");
        EXPECT_EQ(nove.Pocet(), 0);
    }
    Tmereni m = Nove();
    m.PridejMereni3(std::move(m), 9);  // taking the list over into itself doubles it
    EXPECT_EQ(Poradi(m), (std::vector<int>{1, 2, 3, 4}));
}

TEST(Mereni, MovingRecords)
{
    Tmereni m;
    m.PridejZaznam(Zaznam(1, "S", "A"));
    m.PridejZaznam(Zaznam(1, "S", "B"));
    m.PridejZaznam(Zaznam(2, "S", "C"));
    m.PridejPrazdnyZaznam();

    int i = 2;
    m.PosunZaznamStanovisko(i, true);  // would cross the station boundary
    EXPECT_EQ(i, 2);
    EXPECT_EQ(m.zaznam[2].cislo_cil, "C");
    m.PosunZaznam(i, false);  // the neighbour below is empty
    EXPECT_EQ(i, 2);
    m.PosunZaznam(i, true);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(m.zaznam[1].cislo_cil, "C");
    EXPECT_EQ(m.zaznam[2].cislo_cil, "B");
    i = 0;
    m.PosunZaznamStanovisko(i, true);  // nothing above
    EXPECT_EQ(i, 0);
    m.PosunZaznamStanovisko(i, false);  // A and C now differ in station
    EXPECT_EQ(i, 0);
}

TEST(Mereni, SortIsStableAndUsesThePointNumberOrder)
{
    Tmereni m;
    const char* cile[] = {"10", "9", "A1", "100", "9"};
    for (int i = 0; i < 5; ++i) {
        m.PridejZaznam(Zaznam(1, "S", cile[i]));
        m.zaznam[i].soubor = i;  // original position
        m.zaznam[i].poloha = (i % 2 == 1);
    }
    Tmereni p = m;
    p.Sort(6);
    std::vector<std::string> poradiCilu;
    std::vector<int> puvod;
    for (const auto& z : p.zaznam) {
        poradiCilu.push_back(z.cislo_cil);
        puvod.push_back(z.soubor);
    }
    EXPECT_EQ(poradiCilu, (std::vector<std::string>{"9", "9", "10", "A1", "100"}));
    EXPECT_EQ(puvod, (std::vector<int>{1, 4, 0, 2, 3}));

    p = m;
    p.Sort(4);  // face I in front, each face in its original order
    puvod.clear();
    for (const auto& z : p.zaznam) puvod.push_back(z.soubor);
    EXPECT_EQ(puvod, (std::vector<int>{1, 3, 0, 2, 4}));

    p = m;
    p.Sort(99);
    EXPECT_EQ(p.zaznam[0].cislo_cil, "10");

    p = m;
    p.zaznam[2].delka = 5;
    p.zaznam[4].delka = 5;
    p.Sort(9);
    EXPECT_EQ(p.zaznam[0].soubor, 2);
    EXPECT_EQ(p.zaznam[1].soubor, 4);
    EXPECT_EQ(p.zaznam[2].soubor, 0);
}

TEST(Mereni, RunIndices)
{
    Tmereni m;
    for (int p : {1, 1, 2, 2, 2, 3}) m.PridejZaznam(Zaznam(p, "S" + std::to_string(p), "T"));
    m.zaznam[3].skupina = m.zaznam[4].skupina = 1;
    int pocatek = -5, konec = -5;
    EXPECT_EQ(m.IndexyZaznamuDleStanoviska(pocatek, konec, 2, 0), 5);
    EXPECT_EQ(pocatek, 2);
    EXPECT_EQ(konec, 4);
    pocatek = konec = -5;
    m.IndexyZaznamuDleStanoviska(pocatek, konec, 1, 2);  // searching past the station
    EXPECT_EQ(pocatek, -5);
    EXPECT_EQ(konec, -5);
    m.IndexyZaznamuDleSkupiny(pocatek, konec, 2, 1, 0);
    EXPECT_EQ(pocatek, 3);
    EXPECT_EQ(konec, 4);

    std::vector<int> v;
    m.IndexyZaznamuVsechStanovisekVector(v);
    EXPECT_EQ(v, (std::vector<int>{0, 2, 5, 6}));

    Tmereni idx;
    m.IndexyZaznamuVsechStanovisek(idx);
    ASSERT_EQ(idx.Pocet(), 3);
    EXPECT_EQ(idx.zaznam[1].soubor, 2);
    EXPECT_EQ(idx.zaznam[1].cislo_stn, "S2");
    EXPECT_EQ(idx.zaznam[1].poradi, 2);
    EXPECT_EQ(idx.zaznam[1].skupina, 4);
}

TEST(Mereni, StationsWithAcceptedDirectionsAndOutlierCount)
{
    Tmereni m;
    for (int p : {1, 1, 2, 3, 3}) m.PridejZaznam(Zaznam(p, "S", "T"));
    m.zaznam[2].smer_Jeodlehla = true;
    m.zaznam[3].smer_Jeodlehla = true;
    m.zaznam[3].delka_JeOdlehla = true;
    EXPECT_EQ(m.PocetStanovisekSNeodehlymiHodnotami(), 2);
    EXPECT_EQ(m.PocetOdlehlyhHodnot(), 3);
    EXPECT_EQ(m.zaznam[2].poradi, 2);  // the list itself is untouched
}

TEST(Mereni, PointNumberingFollowsFirstAppearance)
{
    Tmereni m;
    m.PridejZaznam(Zaznam(1, "A", "B"));
    m.PridejZaznam(Zaznam(1, "A", "C"));
    m.PridejZaznam(Zaznam(2, "C", "A"));
    m.PridejZaznam(Zaznam(2, "C", "D"));
    std::vector<std::string> body{"stale"};
    m.PoradiBoduPriradit(body);
    EXPECT_EQ(body, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(m.zaznam[2].iStn, 2);
    EXPECT_EQ(m.zaznam[2].iCil, 0);
    EXPECT_EQ(m.zaznam[3].iCil, 3);
    EXPECT_EQ(m.zaznam[1].iStn, 0);
}

TEST(Mereni, StandardDeviationsAndSetNumbersByStation)
{
    Tmereni vstup;
    for (int i = 0; i < 3; ++i) {
        vstup.PridejZaznam(Zaznam(1, "S", "T"));
        vstup.zaznam[i].sig_smer = 0.25L * (i + 1);
    }
    Tmereni m;
    m.PridejZaznam(Zaznam(1, "S", "T"));
    m.PridejZaznam(Zaznam(2, "S", "T"));
    m.zaznam[0].iPrvni = 2;
    m.zaznam[1].iPrvni = 17;  // outside the source: left alone
    m.KopirovatSmerodatneOdchylky(vstup);
    EXPECT_EQ(m.zaznam[0].sig_smer, 0.75L);
    EXPECT_EQ(m.zaznam[1].sig_smer, -1);
    m.VyprazdnitSmerodatneOdchylky();
    EXPECT_EQ(m.zaznam[0].sig_smer, -1);

    EXPECT_EQ(m.SkupinaDlePoradi(), 2);
    EXPECT_EQ(m.zaznam[1].skupina, 2);
    m.JeZkontrolovanoNastavit(true);
    EXPECT_TRUE(m.zaznam[1].jeZkontrolovano);
}

TEST(Osnova, BucketsAreResizedAndCopiedDeeply)
{
    Tosnova o(2, 3);
    ASSERT_EQ(o.stanovisko.size(), 2u);
    EXPECT_EQ(o.stanovisko[1].zaznam.size(), 3u);
    Tstanovisko s;
    s.poradi = 7;
    s.PridejZaznam(Zaznam(1, "S", "T"));
    o.PridejStanovisko(s);
    Tosnova k;
    k.Kopiruj(o);
    k.stanovisko[2].zaznam[0].cislo_cil = "X";
    EXPECT_EQ(o.stanovisko[2].zaznam[0].cislo_cil, "T");
    EXPECT_EQ(k.stanovisko[2].poradi, 7);
    o.Clear();
    EXPECT_TRUE(o.stanovisko.empty());
}
