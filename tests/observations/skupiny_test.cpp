// Set identification (classic and simultaneous order), face order, pair indices.
#include <gtest/gtest.h>

#include "observations/Mereni.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr real PI = 3.14159265358979323846264338327950288L;

// Appends one station from a description such as "I:A B C II:C B A": each word is a target
// pointed at in the face named by the last "I:" or "II:" prefix.
void Stanovisko(Tmereni& m, int poradi, const std::string& popis)
{
    std::istringstream in(popis);
    std::string slovo;
    bool polohaI = true;
    while (in >> slovo) {
        if (slovo.rfind("I:", 0) == 0) {
            polohaI = true;
            slovo = slovo.substr(2);
        } else if (slovo.rfind("II:", 0) == 0) {
            polohaI = false;
            slovo = slovo.substr(3);
        }
        if (slovo.empty()) continue;
        Tzaznam z;
        z.poradi = poradi;
        z.cislo_stn = "S" + std::to_string(poradi);
        z.cislo_cil = slovo;
        z.vyska_stn = z.vyska_cil = 0;
        z.delka = 50;
        z.smer = 0.5L;
        z.zenit = polohaI ? PI / 2 : 3 * PI / 2;
        z.poloha = !polohaI;  // deliberately wrong: identification sets the face from the zenith angle
        m.PridejZaznam(z);
    }
}

std::vector<int> Skupiny(const Tmereni& m)
{
    std::vector<int> v;
    for (const auto& z : m.zaznam) v.push_back(z.skupina);
    return v;
}

std::string Poradi(const Tmereni& m)
{
    std::string s;
    for (const auto& z : m.zaznam) {
        if (!s.empty()) s += ' ';
        s += z.cislo_cil + (z.zenit <= PI ? "" : "'");
    }
    return s;
}

Tmereni Identifikovano(const std::string& popis)
{
    Tmereni m;
    Stanovisko(m, 1, popis);
    m.IdenfikujSkupiny();
    return m;
}

}  // namespace

TEST(Skupiny, ClassicIdentificationExamples)
{
    struct Pripad {
        const char* popis;
        std::vector<int> skupiny;
    };
    const Pripad pripady[] = {
        {"I:A B C II:C B A", {1, 1, 1, 1, 1, 1}},
        {"I:A B C II:C B", {0, 1, 1, 1, 1}},  // from A the second list is too short; B C C B is a set
        {"I:A A II:A A", {0, 0, 0, 0}},       // repeated target
        {"I:A B II:B A I:A B II:B A", {1, 1, 1, 1, 2, 2, 2, 2}},
        {"II:A B I:B A", {1, 1, 1, 1}},  // reverse face order
        {"I:A B II:B", {0, 0, 0}},       // three records never form a set
        {"I:A B II:B A", {1, 1, 1, 1}},
        {"I:A B II:b A", {0, 0, 0, 0}},    // case-sensitive
        {"I:1 B II:B 01", {0, 0, 0, 0}},   // "1" and "01" differ
        {"I:A B C II:C B A D E", {1, 1, 1, 1, 1, 1, 0, 0}},  // extra entries are not part of the set
        {"I:X A B II:B A I:C D II:D C", {0, 1, 1, 1, 1, 2, 2, 2, 2}},
        {"I:A B A II:A B", {0, 1, 1, 1, 1}},  // the distinct tail B A matches
        {"I:A B II:C D", {0, 0, 0, 0}},
    };
    for (const auto& p : pripady) {
        const Tmereni m = Identifikovano(p.popis);
        EXPECT_EQ(Skupiny(m), p.skupiny) << p.popis;
    }
}

TEST(Skupiny, FaceComesFromTheZenithAngleWithHalfATurnInFaceI)
{
    Tmereni m;
    Stanovisko(m, 1, "I:A B II:B A");
    m.zaznam[1].zenit = PI;  // exactly half a turn: still face I
    m.IdenfikujSkupiny();
    EXPECT_TRUE(m.zaznam[0].poloha);
    EXPECT_TRUE(m.zaznam[1].poloha);
    EXPECT_FALSE(m.zaznam[2].poloha);
    EXPECT_EQ(Skupiny(m), (std::vector<int>{1, 1, 1, 1}));
}

TEST(Skupiny, OnlyUncheckedStationsAreIdentifiedAgain)
{
    Tmereni m;
    Stanovisko(m, 1, "I:A B II:B A");
    Stanovisko(m, 2, "I:A B II:B A");
    m.IdenfikujSkupiny();
    m.JeZkontrolovanoNastavit(true);
    for (auto& z : m.zaznam) z.skupina = 9;
    for (int i = 4; i < 8; ++i) m.zaznam[i].jeZkontrolovano = false;
    m.IdenfikujSkupiny();
    EXPECT_EQ(Skupiny(m), (std::vector<int>{9, 9, 9, 9, 1, 1, 1, 1}));
}

TEST(Skupiny, TrailingEmptyRecordsAreRemovedAndStationsRenumbered)
{
    Tmereni m;
    Stanovisko(m, 5, "I:A B II:B A");
    m.PridejPrazdnyZaznam();
    m.IdenfikujSkupiny();
    EXPECT_EQ(m.Pocet(), 4);
    EXPECT_EQ(m.zaznam[0].poradi, 1);
    EXPECT_EQ(m.PocetSkupinNaStanovisku(0, 3), 1);
    EXPECT_EQ(m.PocetSkupinNaStanovisku(3, 2), 0);
}

TEST(Skupiny, SortByFaceReversesOnlyTheSetsThatStartInFaceII)
{
    Tmereni m;
    Stanovisko(m, 1, "II:A B I:B A I:A B II:B A II:C D I:D C");
    m.IdenfikujSkupiny();
    ASSERT_EQ(Skupiny(m), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
    int mereni = -1, skupin = -1;
    m.UsporadejSkupinyDlePolohy(mereni, skupin);
    EXPECT_EQ(mereni, 8);
    EXPECT_EQ(skupin, 2);
    EXPECT_EQ(Poradi(m), "A B B' A' A B B' A' C D D' C'");
    EXPECT_EQ(Skupiny(m), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
}

TEST(Skupiny, SimultaneousIdentification)
{
    struct Pripad {
        const char* popis;
        std::vector<int> skupiny;
    };
    const Pripad pripady[] = {
        {"I:A II:A I:B II:B", {1, 1, 1, 1}},
        {"II:A I:A I:B II:B", {1, 1, 1, 1}},          // either face first within a pair
        {"I:A II:A I:B II:B I:A II:A", {1, 1, 1, 1, 0, 0}},  // a repeated target ends the set
        {"I:A II:A I:B", {0, 0, 0}},
        {"I:A II:A I:B II:b", {0, 0, 0, 0}},
        {"I:X I:A II:A I:B II:B", {0, 1, 1, 1, 1}},
    };
    for (const auto& p : pripady) {
        Tmereni m;
        Stanovisko(m, 1, p.popis);
        m.IdentifikaceSkupinNaStanoviskuPrniDruhaZaSebou(0, m.Pocet() - 1);
        EXPECT_EQ(Skupiny(m), p.skupiny) << p.popis;
    }
}

TEST(Skupiny, FindSetsRewritesSimultaneousSetsIntoTheClassicOrder)
{
    Tmereni m;
    Stanovisko(m, 1, "II:A I:A I:B II:B");
    m.IdenfikujSkupiny();
    m.JeZkontrolovanoNastavit(true);
    int mereni = 0, skupin = 0;
    m.UsporadejSkupinyDlePrniDruhaZaSebou(mereni, skupin);
    EXPECT_EQ(mereni, 4);
    EXPECT_EQ(skupin, 1);
    EXPECT_EQ(Poradi(m), "A B B' A'");
    EXPECT_FALSE(m.zaznam[0].jeZkontrolovano);
    m.IdenfikujSkupiny();
    EXPECT_EQ(Skupiny(m), (std::vector<int>{1, 1, 1, 1}));
}

TEST(Skupiny, FindSetsHandlesSeveralStationsAndRepeatedTargets)
{
    Tmereni m;
    Stanovisko(m, 1, "I:A II:A I:B II:B I:A II:A");
    Stanovisko(m, 2, "I:A B II:B A");
    Stanovisko(m, 3, "I:C II:C II:D I:D I:E II:E");
    m.IdenfikujSkupiny();
    m.JeZkontrolovanoNastavit(true);
    int mereni = 0, skupin = 0;
    m.UsporadejSkupinyDlePrniDruhaZaSebou(mereni, skupin);
    EXPECT_EQ(skupin, 2);
    EXPECT_EQ(mereni, 10);
    EXPECT_EQ(Poradi(m), "A B B' A' A A' A B B' A' C D E E' D' C'");
    EXPECT_TRUE(m.zaznam[6].jeZkontrolovano);  // station 2 was not rewritten
    m.IdenfikujSkupiny();
    EXPECT_EQ(Skupiny(m), (std::vector<int>{1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(Skupiny, FindSetsKeepsClassicSetsOfTheStationIntact)
{
    // Two classic sets followed by an unassigned record: the simultaneous search would see the
    // pairs B B' and A' A across the two sets; those records already form sets and stay.
    Tmereni m;
    Stanovisko(m, 1, "I:A B II:B A I:A B II:B A I:X");
    Stanovisko(m, 2, "I:P Q II:Q P");
    m.IdenfikujSkupiny();
    ASSERT_EQ(Skupiny(m), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 0, 1, 1, 1, 1}));
    int mereni = 0, skupin = 0;
    m.UsporadejSkupinyDlePrniDruhaZaSebou(mereni, skupin);
    EXPECT_EQ(mereni, 0);
    EXPECT_EQ(Poradi(m), "A B B' A' A B B' A' X P Q Q' P'");
}

TEST(Skupiny, FindSetsIgnoresAnUnassignedRecordAmongTheLastThree)
{
    Tmereni m;
    Stanovisko(m, 1, "I:A B II:B A");
    Stanovisko(m, 2, "I:C II:C I:D");
    m.IdenfikujSkupiny();
    int mereni = 0, skupin = 0;
    m.UsporadejSkupinyDlePrniDruhaZaSebou(mereni, skupin);
    EXPECT_EQ(mereni, 0);
    EXPECT_EQ(skupin, 0);
}

TEST(Skupiny, PairIndices)
{
    Tmereni m;
    Stanovisko(m, 1, "I:A B C II:C B A I:X");
    m.IdenfikujSkupiny();
    m.PoradiPrvniDruhaPoloha();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.zaznam[i].iPrvni, i);
        EXPECT_EQ(m.zaznam[i].iDruha, 5 - i);
        EXPECT_EQ(m.zaznam[5 - i].iPrvni, i);
        EXPECT_EQ(m.zaznam[5 - i].iDruha, 5 - i);
    }
    EXPECT_EQ(m.zaznam[6].iPrvni, 6);  // a run of one record pairs with itself
    EXPECT_EQ(m.zaznam[6].iDruha, 6);
}
