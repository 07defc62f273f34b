// The whole chain driven through the main window, as a surveyor would: add the raw file, load
// the fixed points, analyse, adjust. The network is synthetic, so the result is known.
#include <QAction>
#include <QDialog>
#include "ui/Tabulka.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <map>

#include "engine/Model2.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazyBody.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"
#include "ui/SurovaDataOkno.h"
#include "ui/TabulkaOkno.h"

namespace {

TEST(OknoSit, AddAnalyseAdjustReturnsTheTrueCoordinates)
{
    namespace fs = std::filesystem;
    const fs::path slozka = fs::path(testing::TempDir()) / ("kartavo_okno_sit_" + std::to_string(::getpid()));
    fs::remove_all(slozka);
    fs::create_directories(slozka);

    TparametrySyntetickeSite p;
    p.pocetBodu = 12;
    p.pocetFixnich = 3;
    p.semeno = 7;
    TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    // the approximation starts from fixed points that see each other
    for (const std::string& c : {sit.stanoviska[0].cislo, sit.stanoviska[0].cile[0].cislo,
                                 sit.stanoviska[0].cile[1].cislo})
        for (TsyntetickyBod& b : sit.body)
            if (b.cislo == c) b.jeFixni = true;
    TformatSyntetickeSite format;
    TvysledekSite vysledek;
    std::string chyba;
    ASSERT_TRUE(ZapsatSyntetickouSit(sit, format, slozka.string(), vysledek, chyba)) << chyba;

    TskriptovaneSluzby sluzby;
    Tjadro jadro(sluzby);
    TForm2 okno(jadro);
    okno.show();
    NastavitSyntetickouSit(*jadro.nastaveni, sit, format);
    jadro.nastaveni->vyrovnani.typVah = 3;  // noise-free sets carry no internal accuracy
    jadro.nastaveni->souborVstup.typSuroveMereni = 1;

    sluzby.souboryOtevrit = {{vysledek.souborAsc}};
    okno.Prikaz("Pridat1");
    ASSERT_GT(okno.StringGrid1->Druh().pocet(), 0);
    jadro.nastaveni->okno.bodyVstup = 1;  // the point window opens for fixed points
    sluzby.souboryOtevrit = {{vysledek.souborFixni}};
    ASSERT_GT(PridatBody(jadro, *jadro.souradniceFixniVstup), 0);

    okno.NastavitDostupnost();
    ASSERT_TRUE(okno.Polozka("AnalyzaSuroveMereni1")->isEnabled());
    okno.Prikaz("AnalyzaSuroveMereni1");
    ASSERT_TRUE(jadro.info->jeAnalyzaSurovaMereni) << sluzby.Posledni().text;
    okno.NastavitDostupnost();
    // the items the analysis enables open their windows, with rows
    std::map<std::string, int> radky;
    okno.priOtevreniOkna = [&](QDialog* d) {
        if (auto* t = qobject_cast<TtabulkaOkno*>(d)) radky[d->metaObject()->className()] = t->mrizka->model()->rowCount();
        return 0;
    };
    for (const char* p : {"MereniPredVyrovnanim1", "KamenKamen1", "DelkyVsechnyBody1", "SouradnicePredVyrovnanim1"}) {
        ASSERT_TRUE(okno.Polozka(p)->isEnabled()) << p;
        radky.clear();
        okno.Prikaz(p);
        ASSERT_EQ(radky.size(), 1u) << p;
        EXPECT_GT(radky.begin()->second, 0) << p;
    }
    ASSERT_TRUE(okno.Polozka("VyrovnaniSite1")->isEnabled());
    EXPECT_FALSE(okno.Polozka("AnalyzaSuroveMereni1")->isEnabled());
    std::string otevreno;   // the results window opens after the adjustment
    okno.priOtevreniOkna = [&otevreno](QDialog* d) {
        otevreno = d->metaObject()->className();
        return 0;
    };
    okno.Prikaz("VyrovnaniSite1");
    ASSERT_TRUE(jadro.info->jeVyrovnanaSit) << sluzby.Posledni().text;
    EXPECT_EQ(otevreno, "TForm13");

    std::map<std::string, TsyntetickyBod> pravda;
    for (const auto& b : sit.body) pravda[b.cislo] = b;
    const Tmodel2& model = *jadro.model;
    ASSERT_GT(model.pocetSouradnicUrcovanych, 0);
    for (int i = 0; i < model.pocetSouradnicUrcovanych / 3; ++i) {
        const Tbod& b = model.souradnice.bod[i];
        const auto& t = pravda.at(b.cislo);
        // the files carry 8 decimals of gon and 6 of metres
        EXPECT_NEAR(static_cast<double>(b.X), static_cast<double>(t.X), 1e-4) << b.cislo;
        EXPECT_NEAR(static_cast<double>(b.Y), static_cast<double>(t.Y), 1e-4) << b.cislo;
        EXPECT_NEAR(static_cast<double>(b.Z), static_cast<double>(t.Z), 1e-4) << b.cislo;
    }
    fs::remove_all(slozka);
}

} // namespace
