// The report of a real adjustment: a noise-free synthetic network is adjusted by the network
// model, and the report must show the true coordinates, the counts of the network and one row
// per observation.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/model_sit.h"
#include "foundation/Funkce.h"
#include "foundation/Jazyk.h"
#include "foundation/TextovySoubor.h"
#include "report/Protokol.h"

namespace {

// The lines of the section whose title starts with `titul`, up to the next section.
std::vector<std::string> Sekce(const std::vector<std::string>& radky, const std::string& titul)
{
    std::vector<std::string> s;
    bool uvnitr = false;
    for (std::size_t i = 0; i < radky.size(); ++i) {
        if (radky[i].rfind(titul, 0) == 0) uvnitr = true;
        else if (uvnitr && i + 1 < radky.size() && radky[i].empty() && radky[i + 1].empty()) break;
        if (uvnitr) s.push_back(radky[i]);
    }
    return s;
}

TEST(ProtokolModelu, AdjustedNoiseFreeNetworkShowsTheTruth)
{
    TparametrySyntetickeSite p;
    p.pocetBodu = 12;
    p.pocetFixnich = 3;
    p.pocetSousedu = 4;
    p.semeno = 5;
    TpripravenaSit s;
    ASSERT_TRUE(PripravitSit(s, p, TvolbySite{}));
    Tmodel2 m, odlehly;
    ASSERT_TRUE(NacistModel(m, s));
    ASSERT_TRUE(Iterovat(m));
    ASSERT_TRUE(m.Vyhodnoceni());

    Tnastaveni& n = s.nastaveni;
    n.protokol.merVyr = true;
    Tjazyk j;
    j.Default(n);
    Tmereni prazdne, zobrazeni;
    Tsouradnice zadne;
    TdataVyrovnani d;
    d.nastaveni = &n;
    d.jazyk = &j;
    d.mereniSurova = &prazdne;
    d.mereniZobrazeni = &zobrazeni;
    d.mereniKamen = &prazdne;
    d.souradniceFixni = &s.fixni;
    d.souradniceProblizne = &s.priblizne;
    d.mereniDoVyrovnani = &s.mereni;
    d.doplnek = &s.doplnek;
    d.vahy = &s.vahy;
    d.model = VysledekModelu(m);
    d.modelOdlehly = VysledekModelu(odlehly);
    Tprotokol protokol;
    bool jeProtokol = false;
    ASSERT_TRUE(protokol.zapsatVyrovnani(jeProtokol, d));
    const auto radky = RozdelitNaRadky(protokol.Text());

    // C-01: the counts of the network
    const auto info = Sekce(radky, "C-01 ");
    const int urcovanych = p.pocetBodu - p.pocetFixnich;
    // the last row of that label: the rejection block comes first and repeats some labels
    auto hodnota = [&info](const std::string& popis) {
        std::string v = "?";
        for (const auto& r : info)
            if (r.rfind(popis, 0) == 0) v = RozdelitRadek(r).back();
        return v;
    };
    EXPECT_EQ(hodnota("Počet fixních bodů:"), std::to_string(p.pocetFixnich));
    EXPECT_EQ(hodnota("Počet určovaných bodů:"), std::to_string(urcovanych));
    EXPECT_EQ(hodnota("Vodorovný směr:"), std::to_string(s.mereni.PocetPlnychZaznamu()));
    EXPECT_EQ(hodnota("Aposteriorní jednotková směrodatná odchylka:"), "0.000");

    // C-02: every point with its true coordinates (4 decimals), determined points first
    const auto sour = Sekce(radky, "C-02 ");
    int radkuBodu = 0;
    for (const auto& r : sour) {
        const TtextVektor b = RozdelitRadek(r);
        if (b.size() != 8 || !s.pravda.count(b[1])) continue;
        const TsyntetickyBod& t = s.pravda.at(b[1]);
        EXPECT_EQ(b[2], CisloNaTextDesetinna(4, t.X)) << b[1];
        EXPECT_EQ(b[3], CisloNaTextDesetinna(4, t.Y)) << b[1];
        EXPECT_EQ(b[4], CisloNaTextDesetinna(4, t.Z)) << b[1];
        EXPECT_EQ(b[5] == "-", t.jeFixni) << b[1];
        ++radkuBodu;
    }
    EXPECT_EQ(radkuBodu, p.pocetBodu);

    // C-05-1: one row per direction, each with a zero residual
    const auto smery = Sekce(radky, "C-05-1 ");
    int radkuSmeru = 0;
    for (const auto& r : smery) {
        const TtextVektor b = RozdelitRadek(r);
        if (b.size() != 6 || b[0] == "A") continue;
        EXPECT_EQ(b[4], "0.00000") << r;
        ++radkuSmeru;
    }
    EXPECT_EQ(radkuSmeru, s.mereni.PocetPlnychZaznamu());
    // C-05-4: one orientation shift per station
    EXPECT_FALSE(Sekce(radky, "C-05-4 ").empty());
}

} // namespace
