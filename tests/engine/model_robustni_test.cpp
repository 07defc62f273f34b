// Noise, robust re-weighting and outlier rejection on synthetic networks.
#include <gtest/gtest.h>

#include <set>

#include "engine/Vyhodnoceni.h"
#include "model_sit.h"

namespace {

TparametrySyntetickeSite Parametry()
{
    TparametrySyntetickeSite p;
    p.pocetBodu = 30;
    p.pocetFixnich = 4;
    p.pocetSousedu = 6;
    p.semeno = 11;
    return p;
}

TvolbySite SeSumem()
{
    TvolbySite v;
    v.sigSmer = v.apriorSmer;
    v.sigZenit = v.apriorZenit;
    v.sigDelka = v.apriorDelka;
    return v;
}

// The command's order: robust loop, rejection, final loop, evaluation.
bool VyrovnatSOdlehlymi(Tmodel2& m, Tmodel2& odlehly, const Tnastaveni& nastaveni)
{
    if (m.VylucovatOdlehle(nastaveni)) {
        bool znovu = true;
        m.pocetIteraci = 0;
        while (znovu)
            if (!m.VyrovnatRobustne(znovu)) return false;
        if (!m.VylouceniOdlehlychHodnot(odlehly, nastaveni) || !m.Naplnit()) return false;
    }
    return Iterovat(m) && m.Vyhodnoceni();
}

}  // namespace

TEST(ModelRobustni, SumDavaJednotkovouOdchylkuAposteriori)
{
    TpripravenaSit s;
    ASSERT_TRUE(PripravitSit(s, Parametry(), SeSumem()));
    Tmodel2 m;
    ASSERT_TRUE(NacistModel(m, s));
    ASSERT_TRUE(Iterovat(m));
    ASSERT_TRUE(m.Vyhodnoceni());
    ASSERT_GT(m.pocetNadbytecnych, 100);
    // chi-square with r degrees of freedom: s0^2 has the deviation sqrt(2/r)
    const double r = m.pocetNadbytecnych;
    EXPECT_NEAR(static_cast<double>(m.odchylkaJednotkovaAposterior), 1.0, 4 * std::sqrt(0.5 / r));
    // the coordinates stay within a few standard deviations of the truth
    for (int i = 0; i < m.pocetSouradnicUrcovanych / 3; ++i) {
        const Tbod& b = m.souradnice.bod[i];
        const auto& t = s.pravda.at(b.cislo);
        EXPECT_LT(std::fabs(b.X - t.X), 5 * b.sig_X + 1e-6L) << b.cislo;
        EXPECT_LT(std::fabs(b.Y - t.Y), 5 * b.sig_Y + 1e-6L) << b.cislo;
        EXPECT_LT(std::fabs(b.Z - t.Z), 5 * b.sig_Z + 1e-6L) << b.cislo;
    }
}

TEST(ModelRobustni, HrubeChybyNajdeKazdaVahovaFunkce)
{
    TvolbySite v = SeSumem();
    // a direction, a zenith angle and a distance, each of about 30 sigma, on different lines
    v.hrube = {{5, 2, 30 * v.apriorSmer}, {40, 3, -30 * v.apriorZenit}, {77, 1, 30 * v.apriorDelka}};
    for (int typ = 1; typ <= 12; ++typ) {
        SCOPED_TRACE(typ);
        TpripravenaSit s;
        ASSERT_TRUE(PripravitSit(s, Parametry(), v));
        s.nastaveni.vyrovnani.typOdhadu = static_cast<std::uint8_t>(typ);
        s.nastaveni.prepinac.vylucovatDelka = s.nastaveni.prepinac.vylucovatSmer =
            s.nastaveni.prepinac.vylucovatZenit = true;
        Tmodel2 m, odlehly;
        ASSERT_TRUE(NacistModel(m, s));
        const int smeru = m.pocetSmer, zenitu = m.pocetZenit, delek = m.pocetDelka;
        ASSERT_TRUE(VyrovnatSOdlehlymi(m, odlehly, s.nastaveni));
        // every planted error is among the rejected ones
        for (const auto& [zaznam, velicina] : s.hrube) {
            const Tzaznam& z = s.mereni.zaznam[zaznam];
            const TvektorMereni& vek = velicina == 1 ? odlehly.delka : (velicina == 2 ? odlehly.smer : odlehly.zenit);
            bool nalezeno = false;
            for (const auto& r : vek.zaznam)
                if (r.cislo_stn == z.cislo_stn && r.cislo_cil == z.cislo_cil && r.jeOdlehly) nalezeno = true;
            EXPECT_TRUE(nalezeno) << "quantity " << velicina << " " << z.cislo_stn << "->" << z.cislo_cil;
        }
        EXPECT_EQ(odlehly.pocetSmerOdlehly, smeru - m.pocetSmer);
        EXPECT_EQ(odlehly.pocetZenitOdlehly, zenitu - m.pocetZenit);
        EXPECT_EQ(odlehly.pocetDelkaOdlehly, delek - m.pocetDelka);
        EXPECT_GE(odlehly.pocetSmerOdlehly + odlehly.pocetZenitOdlehly + odlehly.pocetDelkaOdlehly, 3);
        // without the errors the network comes back near the truth
        EXPECT_LT(OdchylkaOdPravdy(m, s), 0.01L);
        EXPECT_LT(m.odchylkaJednotkovaAposterior, 1.5L);
    }
}
