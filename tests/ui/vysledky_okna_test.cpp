// The result windows over a real adjustment: a noise-free synthetic network (its results are
// compared cell by cell with the JSON of the same adjustment) and the sample with planted gross
// errors (the outlier windows list exactly the rejected observations).
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>

#include "cli/JsonCteni.h"
#include "cli/Vysledky.h"
#include "engine/Model2.h"
#include "engine/Vahy.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazVyrovnani.h"
#include "shell/PrikazyBody.h"
#include "shell/PrikazyProjekt.h"
#include "shell/SeznamyVysledku.h"
#include "support/SkriptovaneSluzby.h"
#include "support/SyntetickaSit.h"
#include "ui/PresnostOkna.h"
#include "ui/SurovaDataOkno.h"
#include "ui/VyrovnaniMainOkno.h"
#include "ui/VyrovnaniOkna.h"

namespace {

namespace fs = std::filesystem;

// A number as the grid must show it: `dec` decimals of the value in the display unit.
std::string Text(long double x, int dec)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.*Lf", dec, x);
    std::string s = b;
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);   // no "-0.000"
    return s;
}

constexpr long double pi = 3.141592653589793238462643383279502884L;
// 200 gon make pi radians, so Gon(pi / 2) is 100.
long double Gon(long double rad) { return rad * 200 / pi; }

// The texts of row r of a window's grid.
std::vector<std::string> Radek(TtabulkaOkno& w, int r, const Tnastaveni& n)
{
    // One text per grid column, in column order, so index i of the result is column i of the grid;
    // each text is formatted with the settings n passed in.
    std::vector<std::string> t;
    for (const auto& s : w.mrizka->Druh().sloupce) t.push_back(s.text(r, n));
    return t;
}

// One adjusted network shared by the tests of a suite.
struct Tsit {
    // The declaration order matters: jadro is built over sluzby and okno over *jadro, and members
    // are destroyed in reverse order, so the window goes before the core and the core before the
    // services.
    TskriptovaneSluzby sluzby;
    std::unique_ptr<Tjadro> jadro;
    std::unique_ptr<TForm2> okno;
    // The JSON of the same adjustment, read back once, against which the grids are compared.
    TjsonHodnota json;
};

// Built on the first SetUpTestSuite that finds them null and kept for the rest of the process, so
// every suite in the file shares the same two adjusted networks; null means the build failed.
Tsit* synteticka = nullptr;
Tsit* hruba = nullptr;

// Generates the network files in a temporary folder, loads them through the main window's commands
// as a user would, adjusts, and keeps the JSON of the result; any failed step returns nullptr.
Tsit* VytvoritSyntetickou()
{
    // one folder per process: ctest runs the cases of this suite side by side
    const fs::path slozka = fs::path(testing::TempDir()) / ("kartavo_vysledky_okna_" + std::to_string(getpid()));
    // A leftover folder from an earlier process with the same id is cleared before the files are
    // written.
    fs::remove_all(slozka);
    fs::create_directories(slozka);
    TparametrySyntetickeSite p;
    p.pocetBodu = 12;
    p.pocetFixnich = 3;
    p.semeno = 11;
    TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    // Forces the first station and its first two targets to be fixed points, whichever points the
    // generator marked already.
    for (const std::string& c : {sit.stanoviska[0].cislo, sit.stanoviska[0].cile[0].cislo, sit.stanoviska[0].cile[1].cislo})
        for (TsyntetickyBod& b : sit.body)
            if (b.cislo == c) b.jeFixni = true;
    TformatSyntetickeSite format;
    TvysledekSite vysledek;
    std::string chyba;
    // On a write failure nothing has been allocated yet, so returning nullptr leaks nothing.
    if (!ZapsatSyntetickouSit(sit, format, slozka.string(), vysledek, chyba)) return nullptr;

    auto* s = new Tsit;
    s->jadro = std::make_unique<Tjadro>(s->sluzby);
    s->okno = std::make_unique<TForm2>(*s->jadro);
    s->okno->show();
    Tjadro& jadro = *s->jadro;
    // The settings must describe the file format before the import commands below read the files.
    NastavitSyntetickouSit(*jadro.nastaveni, sit, format);
    jadro.nastaveni->vyrovnani.typVah = 3;
    jadro.nastaveni->souborVstup.typSuroveMereni = 1;
    // The scripted services answer the next file-open dialog from this list, so Pridat1 reads the
    // observation file without a user.
    s->sluzby.souboryOtevrit = {{vysledek.souborAsc}};
    s->okno->Prikaz("Pridat1");
    // This setting and the next queued answer prepare PridatBody to read the fixed coordinates
    // into souradniceFixniVstup.
    jadro.nastaveni->okno.bodyVstup = 1;
    s->sluzby.souboryOtevrit = {{vysledek.souborFixni}};
    PridatBody(jadro, *jadro.souradniceFixniVstup);
    // Item availability is recomputed now that observations and fixed points are loaded, before
    // the analysis and adjustment commands run.
    s->okno->NastavitDostupnost();
    s->okno->Prikaz("AnalyzaSuroveMereni1");
    // Dialogs opened by the adjustment command go to this hook, which returns 0 at once, so
    // nothing waits for a user.
    s->okno->priOtevreniOkna = [](QDialog*) { return 0; };
    s->okno->Prikaz("VyrovnaniSite1");
    // The adjustment command reports no error value, so its outcome is read from jeVyrovnanaSit.
    if (!jadro.info->jeVyrovnanaSit) return nullptr;
    s->json = TjsonCtenar(JsonVysledku(jadro)).Cist();
    // Everything needed is now in the core and in json, so the input files are no longer used.
    fs::remove_all(slozka);
    return s;
}

// Loads the sample project with planted gross errors and runs the analysis and the adjustment as
// shell functions rather than window commands; nullptr if loading or either step fails.
Tsit* VytvoritHrubou()
{
    auto* s = new Tsit;
    s->jadro = std::make_unique<Tjadro>(s->sluzby);
    s->okno = std::make_unique<TForm2>(*s->jadro);
    s->okno->show();
    TchybaProjektu chyba;
    if (!NacistProjekt(*s->jadro, std::string(KARTAVO_TEST_DATA) + "/../../examples/gross/gross.kpj", chyba)) return nullptr;
    if (!AnalyzaSuroveMereni1(*s->jadro).uspech || !VyrovnaniSite1(*s->jadro)) return nullptr;
    s->json = TjsonCtenar(JsonVysledku(*s->jadro)).Cist();
    return s;
}

class VysledkyOkna : public testing::Test {
protected:
    // Runs once for each suite derived from this fixture, but the null checks make each network
    // build only once per process.
    static void SetUpTestSuite()
    {
        if (!synteticka) synteticka = VytvoritSyntetickou();
        if (!hruba) hruba = VytvoritHrubou();
    }
    // Failing here stops a test before it dereferences a network that could not be built.
    void SetUp() override
    {
        ASSERT_NE(synteticka, nullptr);
        ASSERT_NE(hruba, nullptr);
    }
};

// ---------------------------------------------------------------- adjusted coordinates

struct TpripadBodu {
    int poradi;    // 0 XYZ, 1 YXZ
    // Number of decimals of the coordinates; the expected texts are rounded with the same count.
    int desetin;
};

class VysledkyOknaBody : public VysledkyOkna, public testing::WithParamInterface<TpripadBodu> {};

TEST_P(VysledkyOknaBody, TheResultsGridShowsTheJsonCoordinatesInTheSettingsOrderAndPrecision)
{
    Tjadro& jadro = *synteticka->jadro;
    Tnastaveni& n = *jadro.nastaveni;
    // The network is shared by all tests, so the settings are copied here and restored at the end.
    const Tnastaveni puvodni = n;
    n.jednotky.poradiSouradnice = static_cast<std::uint8_t>(GetParam().poradi);
    n.presnost.souradnice.hodnota = static_cast<std::uint8_t>(GetParam().desetin);
    TForm13 w(jadro);
    // Maps each point number from column 0 to its row, skipping rows that are not full, so the
    // JSON points can be looked up whatever the grid order.
    std::map<std::string, int> radky;
    for (int r = 0; r < w.mrizka->Druh().pocet(); ++r)
        if (w.mrizka->Druh().plny(r)) radky[w.mrizka->Druh().sloupce[0].text(r, n)] = r;
    const TjsonHodnota& body = synteticka->json["points"];
    // One filled row per JSON point; a duplicate number in column 0 would make the map smaller and
    // fail here.
    ASSERT_EQ(radky.size(), body.prvky.size());
    // With YXZ the grid shows Y in column 1 and X in column 2, so the JSON keys are swapped to
    // match.
    const char* prvni = GetParam().poradi == 1 ? "Y" : "X";
    const char* druha = GetParam().poradi == 1 ? "X" : "Y";
    for (const TjsonHodnota& b : body.prvky) {
        const auto t = Radek(w, radky.at(b["id"].s), n);
        EXPECT_EQ(t[1], Text(b[prvni].x, GetParam().desetin)) << b["id"].s;
        EXPECT_EQ(t[2], Text(b[druha].x, GetParam().desetin)) << b["id"].s;
        EXPECT_EQ(t[3], Text(b["Z"].x, GetParam().desetin)) << b["id"].s;
    }
    // captions follow the order; the status counts all, determined and fixed points
    const Tjazyk& j = *jadro.jazyk;
    // rfind(text, 0) == 0 tests that the caption of column 1 starts with the label of the first
    // coordinate.
    EXPECT_EQ(PopisekSloupce(w.mrizka->Druh().sloupce[1], j).rfind(GetParam().poradi == 1 ? j.popis.y : j.popis.x, 0), 0u);
    const Tmodel2& m = *jadro.model;
    // The counts are coordinates divided by three: 36 coordinates of which 27 are determined and 9
    // fixed give the status " 12 (9, 3)".
    EXPECT_EQ(w.Label_stav->text().toStdString(), " " + std::to_string(m.pocetSouradnic / 3) + " (" +
                                                      std::to_string(m.pocetSouradnicUrcovanych / 3) + ", " +
                                                      std::to_string(m.pocetSouradnicFixnich / 3) + ")");
    n = puvodni;
}

// The name generator turns each case into a test name such as XYZ3 or YXZ4.
INSTANTIATE_TEST_SUITE_P(Pripady, VysledkyOknaBody, testing::Values(TpripadBodu{0, 3}, TpripadBodu{1, 4}, TpripadBodu{0, 6}),
                         [](const testing::TestParamInfo<TpripadBodu>& i) {
                             return std::string(i.param.poradi ? "YXZ" : "XYZ") + std::to_string(i.param.desetin);
                         });

// ---------------------------------------------------------------- adjusted observations

struct TpripadMereni {
    int vyber;            // okno.vyrovnaneMereni
    const char* druh;     // JSON kind
    // True for directions and zeniths, whose JSON values are in radians and are shown in gon.
    bool uhel;
};

class VysledkyOknaMereni : public VysledkyOkna, public testing::WithParamInterface<TpripadMereni> {};

TEST_P(VysledkyOknaMereni, AdjustedObservationsMatchTheJsonInDisplayUnits)
{
    Tjadro& jadro = *synteticka->jadro;
    Tnastaveni& n = *jadro.nastaveni;
    const TpripadMereni c = GetParam();
    n.okno.vyrovnaneMereni = static_cast<std::uint8_t>(c.vyber);
    TForm19 w(jadro);
    // Building the window resets the setting by (vyber - 1) % 3 + 1: case 6 becomes 3, and 4 would
    // become 1.
    EXPECT_EQ(n.okno.vyrovnaneMereni, (c.vyber - 1) % 3 + 1);   // lowered to the a-priori twin
    std::vector<const TjsonHodnota*> ocekavane;
    // JSON observations of the case's kind, in JSON order; they are compared with grid rows by the
    // same index, which relies on both lists sharing that order.
    for (const TjsonHodnota& o : synteticka->json["observations"].prvky)
        if (o["type"].s == c.druh) ocekavane.push_back(&o);
    ASSERT_EQ(w.mrizka->Druh().PocetPlnych(), static_cast<int>(ocekavane.size()));
    // Checked before the loop, whose last index size() - 1 would wrap around on an empty list.
    ASSERT_FALSE(ocekavane.empty());
    // Adjusted values and residuals use the angle precision for angles and the length precision
    // for distances.
    const int dh = c.uhel ? n.presnost.uhel.hodnota : n.presnost.delka.hodnota;
    // a handful of rows: first, middle, last
    for (size_t i : {size_t(0), ocekavane.size() / 2, ocekavane.size() - 1}) {
        const TjsonHodnota& o = *ocekavane[i];
        const auto t = Radek(w, static_cast<int>(i), n);
        EXPECT_EQ(t[1], o["from"].s);
        EXPECT_EQ(t[2], o["to"].s);
        // Columns 3 and 5 are the adjusted value and the residual in the display unit; column 6,
        // the normalized residual, is compared with three decimals whatever the settings.
        const long double adj = o["adjusted"].x, res = o["residual"].x;
        EXPECT_EQ(t[3], Text(c.uhel ? Gon(adj) : adj, dh)) << i;
        EXPECT_EQ(t[5], Text(c.uhel ? Gon(res) : res, dh)) << i;
        EXPECT_EQ(t[6], Text(o["normalized_residual"].x, 3)) << i;
    }
    // The status holds only the count of observations of this kind.
    EXPECT_EQ(w.Label_stav->text().toStdString(), " " + std::to_string(ocekavane.size()));
}

INSTANTIATE_TEST_SUITE_P(Pripady, VysledkyOknaMereni,
                         testing::Values(TpripadMereni{1, "distance", false}, TpripadMereni{2, "direction", true},
                                         TpripadMereni{6, "zenith", true}),
                         [](const testing::TestParamInfo<TpripadMereni>& i) {
                             // The test names join the kind and the selection, such as zenith6.
                             return std::string(i.param.druh) + std::to_string(i.param.vyber);
                         });

TEST_F(VysledkyOkna, APosterioriDeviationsAreTheAPrioriOnesScaledByTheRatioOfUnitDeviations)
{
    Tjadro& jadro = *hruba->jadro;
    Tnastaveni& n = *jadro.nastaveni;
    // Six decimals of the length deviation keep enough digits for the ratio below to be measured;
    // the window is built after this setting.
    n.presnost.delka.odchylka = 6;
    n.okno.vyrovnaneMereni = 1;
    TForm19 apriori(jadro);
    // Selection 4 shows the a-posteriori deviations; the constructor lowers the setting back to 1
    // afterwards.
    n.okno.vyrovnaneMereni = 4;
    TForm19 aposteriori(jadro);
    const Tmodel2& m = *jadro.model;
    // The factor the a-priori deviations should be scaled by, the ratio of the a-posteriori to the
    // a-priori unit deviation.
    const long double pomer = m.odchylkaJednotkovaAposterior / m.odchylkaJednotkovaAprior;
    // More than three full rows, so rows 0 to 2 exist in both windows.
    ASSERT_GT(apriori.mrizka->Druh().PocetPlnych(), 3);
    // With a ratio of 1 the two windows would show the same numbers and the check would prove
    // nothing.
    EXPECT_NE(pomer, 1.0L);
    for (int r = 0; r < 3; ++r) {
        const long double a = std::stold(Radek(apriori, r, n)[4]);
        const long double b = std::stold(Radek(aposteriori, r, n)[4]);
        // Both texts carry six decimals, so a's rounding error of up to 5e-7 grows by the ratio
        // and b adds its own; the bound leaves margin over both.
        EXPECT_NEAR(static_cast<double>(b), static_cast<double>(a * pomer), 2e-6 * static_cast<double>(pomer) + 1e-6);
    }
    // the deviation column is in the length-deviation unit
    EXPECT_NE(PopisekSloupce(aposteriori.mrizka->Druh().sloupce[4], *jadro.jazyk).find("[" + jadro.jazyk->popisJednotky.delka_odchylka + "]"),
              std::string::npos);
    n.presnost.delka.odchylka = 1;
}

// ---------------------------------------------------------------- outliers

struct TpripadOdlehlych {
    // The value written to okno.odlehleHodnotyVyrovnani: 1 distances, 2 directions, 3 zeniths, as
    // the status count below reads them.
    int kod;
    const char* druh;
};

class VysledkyOknaOdlehle : public VysledkyOkna, public testing::WithParamInterface<TpripadOdlehlych> {};

TEST_P(VysledkyOknaOdlehle, TheOutlierWindowFlagsExactlyTheRejectedObservations)
{
    Tjadro& jadro = *hruba->jadro;
    const Tnastaveni& n = *jadro.nastaveni;
    jadro.nastaveni->okno.odlehleHodnotyVyrovnani = static_cast<std::uint8_t>(GetParam().kod);
    TForm18 w(jadro);
    // A multiset because the same station and target pair can be rejected more than once, and each
    // occurrence must appear once in the copy.
    std::multiset<std::string> json;
    for (const TjsonHodnota& o : hruba->json["outliers"].prvky)
        if (o["type"].s == GetParam().druh) json.insert(o["from"].s + ">" + o["to"].s);
    ASSERT_FALSE(json.empty()) << "the sample rejects " << GetParam().druh;

    // "select outliers", then copy: the clipboard holds exactly the rejected observations
    w.Polozka("OznacitOdlehle1")->trigger();
    // Copy becomes enabled only once a selection exists, and availability is recomputed only on
    // this call.
    w.NastavitDostupnost();
    ASSERT_TRUE(w.Polozka("Kopirovat1")->isEnabled());
    w.Polozka("Kopirovat1")->trigger();
    const std::string text = ZeSchranky();
    std::multiset<std::string> okno;
    size_t zacatek = 0;
    // The clipboard text is rows ended by CR LF with cells split by tabs; a row with cells x, "5",
    // "7" and four more gives the key "5>7", from cells 1 and 2.
    while (zacatek < text.size()) {
        const size_t konec = text.find("\r\n", zacatek);
        // A last row without CR LF fails here; otherwise find would return npos and the substr
        // below would take the rest of the text.
        ASSERT_NE(konec, std::string::npos) << "every row ends with CR LF";
        const std::string radek = text.substr(zacatek, konec - zacatek);
        std::vector<std::string> bunky;
        size_t a = 0;
        for (size_t b; (b = radek.find('\t', a)) != std::string::npos; a = b + 1) bunky.push_back(radek.substr(a, b - a));
        bunky.push_back(radek.substr(a));
        EXPECT_EQ(bunky.size(), 7u);
        okno.insert(bunky[1] + ">" + bunky[2]);
        // Skips the two characters of CR LF.
        zacatek = konec + 2;
    }
    EXPECT_EQ(okno, json);

    // the status: outliers / observations of the kind
    const Tmodel2& mo = *jadro.modelOdlehly;
    // The number of observations of the case's kind comes from the model of the outlier
    // adjustment, modelOdlehly.
    const int pocet = GetParam().kod == 1 ? mo.pocetDelka : GetParam().kod == 2 ? mo.pocetSmer : mo.pocetZenit;
    EXPECT_EQ(w.Label_stav->text().toStdString(), " " + std::to_string(json.size()) + " / " + std::to_string(pocet));

    // find outlier from the last one wraps to the first
    int prvni = -1, posledni = -1;
    for (int r = 0; r < w.mrizka->Druh().pocet(); ++r)
        if (w.mrizka->Druh().chybny(r)) {
            if (prvni < 0) prvni = r;
            posledni = r;
        }
    w.mrizka->PrejitNaRadek(posledni);
    w.Polozka("HledatChybu1")->trigger();
    // Searching from the last flagged row must wrap to the first one; with a single outlier both
    // are the same row.
    EXPECT_EQ(w.mrizka->Vyber().aktualni, prvni);
    (void)n;
}

INSTANTIATE_TEST_SUITE_P(Pripady, VysledkyOknaOdlehle,
                         testing::Values(TpripadOdlehlych{1, "distance"}, TpripadOdlehlych{2, "direction"},
                                         TpripadOdlehlych{3, "zenith"}),
                         [](const testing::TestParamInfo<TpripadOdlehlych>& i) { return std::string(i.param.druh); });

TEST_F(VysledkyOkna, CopyIsDisabledWithoutASelectionAndSortingReordersTheView)
{
    Tjadro& jadro = *hruba->jadro;
    const Tnastaveni& n = *jadro.nastaveni;
    // Kind 2 opens the directions, whose rejected count pocetSmerOdlehly is checked below.
    jadro.nastaveni->okno.odlehleHodnotyVyrovnani = 2;
    TForm18 w(jadro);
    w.NastavitDostupnost();
    // Right after opening no row is selected, so copy stays disabled.
    EXPECT_FALSE(w.Polozka("Kopirovat1")->isEnabled());

    // a click on the normed-residual caption: ascending, then descending; the rows are the same
    const int pocet = w.mrizka->Druh().PocetPlnych();
    // Emitting the header signal directly acts as a click on the column-5 caption; the first click
    // sorts ascending.
    w.mrizka->horizontalHeader()->sectionClicked(5);
    std::vector<long double> vzestupne;
    for (int r = 0; r < pocet; ++r) vzestupne.push_back(std::stold(Radek(w, r, n)[5]));
    EXPECT_TRUE(std::is_sorted(vzestupne.begin(), vzestupne.end()));
    EXPECT_EQ(w.mrizka->Druh().PocetPlnych(), pocet);
    w.mrizka->horizontalHeader()->sectionClicked(5);
    // The second click on the same caption reverses the order, so the first row is at least the
    // last.
    EXPECT_GE(std::stold(Radek(w, 0, n)[5]), std::stold(Radek(w, pocet - 1, n)[5]));
    // the outlier flags travel with their rows
    int oznacene = 0;
    // chybny returns a flag per row, so the sum counts the flagged rows after both sorts.
    for (int r = 0; r < pocet; ++r) oznacene += w.mrizka->Druh().chybny(r);
    EXPECT_EQ(oznacene, jadro.modelOdlehly->pocetSmerOdlehly);
    // station numbers sort in point-number order
    w.mrizka->horizontalHeader()->sectionClicked(1);
    // No row may have a station number that CisloBoduMensi puts before the previous row's, so the
    // column is in non-decreasing point-number order.
    for (int r = 1; r < pocet; ++r) EXPECT_FALSE(CisloBoduMensi(Radek(w, r, n)[1], Radek(w, r - 1, n)[1])) << r;
}

// ---------------------------------------------------------------- the commands of TForm13

TEST_F(VysledkyOkna, TheCommandsOfTheResultsWindowOpenTheirWindowsAndRunTheirCoreCommands)
{
    Tjadro& jadro = *hruba->jadro;
    TskriptovaneSluzby& sluzby = hruba->sluzby;
    TForm13 w(jadro);
    std::vector<std::string> otevrena;
    // The hook receives each window a command opens instead of showing it and records its class
    // name.
    w.otevrit = [&otevrena](QWidget* o) { otevrena.push_back(o->metaObject()->className()); };
    struct T {
        const char* polozka;
        const char* okno;
    };
    // Several items share a window class, such as the two outlier items that both open TForm18.
    for (const T& t : {T{"ZakladniInfo1", "TForm17"}, T{"OdchylkyAposterior1", "TbodyVysledkuOkno"},
                       T{"ElipsoidAprior1", "TForm24"}, T{"PrirustkySouradnic1", "TbodyVysledkuOkno"},
                       T{"KovariancniMatice1", "TForm36"}, T{"mereniSmer2", "TForm19"}, T{"mereniPosun", "TForm20"},
                       T{"OdlehleSmer1", "TForm18"}, T{"OdlehleDelka1", "TForm18"}}) {
        otevrena.clear();
        w.Prikaz(t.polozka);
        // Each command opens exactly one window.
        ASSERT_EQ(otevrena.size(), 1u) << t.polozka;
        EXPECT_EQ(otevrena[0], t.okno) << t.polozka;
    }
    // the report: written by the core and handed to the viewer
    const int protokolu = sluzby.otevrenoProtokolu;
    // The flag is cleared first, so seeing it set again proves this command wrote the report.
    jadro.info->jeProtokolVyrovnani = false;
    w.Prikaz("Protokol1");
    EXPECT_EQ(sluzby.otevrenoProtokolu, protokolu + 1);
    EXPECT_EQ(jadro.nastaveni->okno.protokol, 1);
    EXPECT_TRUE(jadro.info->jeProtokolVyrovnani);
    // the epoch file of the adjusted network
    const fs::path etapa = fs::path(testing::TempDir()) / ("kartavo_vysledky_etapa_" + std::to_string(getpid()) + ".epc");
    fs::remove(etapa);
    // The scripted services answer the save dialog with this path.
    sluzby.souboryUlozit = {etapa.string()};
    w.Prikaz("UlozitJako1");
    EXPECT_TRUE(fs::exists(etapa));
    fs::remove(etapa);

    // the sample has no supplementary observations: their items stay disabled
    w.NastavitDostupnost();
    EXPECT_FALSE(w.Polozka("mereniDoplnekDelka1")->isEnabled());
    EXPECT_FALSE(w.Polozka("OdlehleDoplnekSmernik1")->isEnabled());
    // the outlier item of directions follows its switch alone
    jadro.nastaveni->prepinac.vylucovatSmer = false;
    w.NastavitDostupnost();
    EXPECT_FALSE(w.Polozka("OdlehleSmer1")->isEnabled());
    jadro.nastaveni->prepinac.vylucovatSmer = true;
    w.NastavitDostupnost();
    EXPECT_TRUE(w.Polozka("OdlehleSmer1")->isEnabled());

    // commands of windows from other parts: disabled with a tooltip while no hook is set,
    // and run through the hook once it is
    EXPECT_FALSE(w.Polozka("Zobrazit1")->isEnabled());
    EXPECT_FALSE(w.Polozka("Zobrazit1")->toolTip().isEmpty());
    int analyz = 0;
    // PrikazyVysledku returns the shared hooks by reference; this one counts its calls and always
    // reports success.
    PrikazyVysledku().analyzaSouradnice = [&analyz](Tjadro&) { return ++analyz > 0; };
    jadro.info->jeAnalyzaTransformace = false;
    w.Prikaz("AnalyzaSouradnice1");
    EXPECT_EQ(analyz, 1);
    // With jeAnalyzaTransformace set the command does not call the hook, so the count stays at 1.
    jadro.info->jeAnalyzaTransformace = true;
    w.Prikaz("AnalyzaSouradnice1");
    EXPECT_EQ(analyz, 1);
    jadro.info->jeAnalyzaTransformace = false;
    // The default hooks are put back so later tests see no hook.
    PrikazyVysledku() = TprikazyVysledku{};
}

TEST_F(VysledkyOkna, TheMatrixWindowAsksBeforeAHugeTextAndShowsASmallOneAtOnce)
{
    Tjadro& jadro = *synteticka->jadro;
    // Number of determined coordinates, both the side of the covariance matrix and its row count.
    const int n = jadro.model->pocetSouradnicUrcovanych;
    TForm36 w(jadro);
    EXPECT_TRUE(w.Zobrazeno());
    EXPECT_EQ(w.Label_stav->text().toStdString(), " " + std::to_string(n) + " × " + std::to_string(n));
    EXPECT_EQ(w.Memo1->document()->blockCount(), n + 1);   // n rows and the empty line after the last CR LF
    // Neither shared network asked for a confirmation, so a matrix of this size is shown at once.
    EXPECT_EQ(hruba->sluzby.Pocet("potvrzeni") + synteticka->sluzby.Pocet("potvrzeni"), 0);

    // a network of 334 points: 1002 x 1002 numbers; declined, nothing is built or shown
    TskriptovaneSluzby sluzby;
    // A fresh core with its own services, so the count of confirmations starts at zero.
    Tjadro velka(sluzby);
    velka.VytvoritObjekty();
    // Only the size is set; no adjustment is run, which suffices because a declined window builds
    // nothing.
    velka.model->pocetSouradnicUrcovanych = 1002;
    // The single queued answer declines the confirmation.
    sluzby.odpovedi = {false};
    TForm36 odmitnuto(velka);
    EXPECT_EQ(sluzby.Pocet("potvrzeni"), 1);
    EXPECT_FALSE(odmitnuto.Zobrazeno());
    EXPECT_TRUE(odmitnuto.Memo1->toPlainText().isEmpty());
    // The status still reports the size even though the matrix was declined.
    EXPECT_EQ(odmitnuto.Label_stav->text().toStdString(), " 1002 × 1002");
}

TEST_F(VysledkyOkna, EllipsoidsShowThreeAxesPerDeterminedPointFromTheJson)
{
    Tjadro& jadro = *synteticka->jadro;
    const Tnastaveni& n = *jadro.nastaveni;
    // The window is built after this setting.
    jadro.nastaveni->okno.elipsoidChyb = 1;
    TForm24 w(jadro);
    const Tmodel2& m = *jadro.model;
    const int urcovanych = m.pocetSouradnicUrcovanych / 3;
    // Three rows, one per axis, for each determined point.
    ASSERT_EQ(w.mrizka->Druh().pocet(), 3 * urcovanych);
    std::map<std::string, const TjsonHodnota*> body;
    for (const TjsonHodnota& b : synteticka->json["points"].prvky) body[b["id"].s] = &b;
    const int dd = n.presnost.delka.odchylka, du = n.presnost.uhel.hodnota;
    // Rows 0 to 2 are the axes of the first point, and the last row is the third axis of the last
    // point.
    for (int r : {0, 1, 2, 3 * urcovanych - 1}) {
        // Row r belongs to point r / 3 and axis "abc"[r % 3]: with 9 points row 26 is point 8,
        // axis "c".
        const int bod = r / 3;
        // Only a point's first row shows its number, so it is read there for every axis.
        const std::string cislo = Radek(w, bod * 3, n)[0];
        const TjsonHodnota& e = (*body.at(cislo))["ellipsoid"][std::string(1, "abc"[r % 3])];
        const auto t = Radek(w, r, n);
        EXPECT_EQ(t[0], r % 3 == 0 ? cislo : "");
        // length deviation unit: mm
        EXPECT_EQ(t[1], Text(1000 * m.odchylkaJednotkovaAprior * e["length"].x, dd)) << r;
        // Bearing and zenith of the axis are radians in the JSON and gon in the grid.
        EXPECT_EQ(t[2], Text(Gon(e["bearing"].x), du)) << r;
        EXPECT_EQ(t[3], Text(Gon(e["zenith"].x), du)) << r;
    }
}

// ---------------------------------------------------------------- accuracy windows

TEST_F(VysledkyOkna, AccuracyWindowsShowTheAnalysisValuesInBothLanguages)
{
    Tjadro& jadro = *hruba->jadro;
    const Tnastaveni& n = *jadro.nastaveni;
    for (int jazyk = 0; jazyk < 2; ++jazyk) {
        // Both languages are checked, with 0 restored at the end so later tests see the first one.
        jadro.PrepnoutJazyk(jazyk);
        const Tjazyk& j = *jadro.jazyk;
        // 1 length, 2 direction, 3 zenith; each picks its own weight record and caption.
        for (int velicina = 1; velicina <= 3; ++velicina) {
            const Tvaha& v = velicina == 1 ? jadro.vahy->delka : velicina == 2 ? jadro.vahy->smer : jadro.vahy->zenit;
            const std::string nazev = velicina == 1 ? j.popis.delka : velicina == 2 ? j.popis.smer : j.popis.zenit;
            jadro.nastaveni->okno.vypocetVnitrniPresnosti = static_cast<std::uint8_t>(velicina);
            TForm22 vn(jadro);
            const Tmereni& kopie = v.vnitrniPresnost.mereniSkupina;
            EXPECT_EQ(vn.windowTitle().toStdString(), j.popis.vnitrniPresnost + " - " + nazev);
            // The grid has one row per record of the group copy, empty ones included.
            ASSERT_EQ(vn.mrizka->Druh().pocet(), kopie.Pocet());
            const int dd = velicina == 1 ? n.presnost.delka.odchylka : n.presnost.uhel.odchylka;
            // 0.001 rad is 0.001 × 200000 / pi, about 63.66 mgon.
            const long double k = velicina == 1 ? 1000 : 200000 / pi;   // mm, mgon
            // At most the first 20 rows are compared, and rows that are not full are skipped.
            for (int r = 0; r < kopie.Pocet() && r < 20; ++r) {
                const Tzaznam& z = kopie.zaznam[static_cast<size_t>(r)];
                if (!z.JePlny()) continue;
                const auto t = Radek(vn, r, n);
                EXPECT_EQ(t[1], z.cislo_stn);
                const long double kh = velicina == 1 ? 1 : 200 / pi;   // m, gon
                const int dh = velicina == 1 ? n.presnost.delka.hodnota : n.presnost.uhel.hodnota;
                EXPECT_EQ(t[3], Text(kh * (velicina == 1 ? z.delka : velicina == 2 ? z.smer : z.zenit), dh)) << r;
                // The weight column uses the value unit and decimals of the quantity.
                EXPECT_EQ(t[4], Text(kh * z.vaha_smer, dh)) << r;
                // A negative deviation is shown as the placeholder "- ".
                EXPECT_EQ(t[5], z.sig_delka < 0 ? "- " : Text(k * z.sig_delka, dd)) << r;
                EXPECT_EQ(t[6], z.sig_smer < 0 ? "- " : Text(k * z.sig_smer, dd)) << r;
            }
            // The status is PocetZaznamuSPolohou(false) over the number of full records.
            EXPECT_EQ(vn.Label_stav->text().toStdString(), " " + std::to_string(kopie.PocetZaznamuSPolohou(false)) + " / " +
                                                               std::to_string(kopie.PocetPlnychZaznamu()));
            const std::string sit = vn.Label_odchylka->text().toStdString();
            // The deviation label begins with the localized direction-deviation text and "for".
            EXPECT_EQ(sit.rfind(j.popis.smerOdchylka + " " + j.popis.pro, 0), 0u) << sit;
            const long double s = v.vnitrniPresnost.odchylkaCelkova.vyska_stn;
            // The total deviation is looked for in the label only when it is not negative.
            if (s >= 0) {
                EXPECT_NE(sit.find(": " + Text(k * s, dd) + " "), std::string::npos) << sit;
            }

            jadro.nastaveni->okno.vypocetVnejsiPresnosti = static_cast<std::uint8_t>(velicina);
            // The outer-accuracy window takes its records from mereniTrojuhelnik.
            TForm23 ve(jadro);
            const Tmereni& vk = v.vnejsiPresnost.mereniTrojuhelnik;
            EXPECT_EQ(ve.windowTitle().toStdString(), j.popis.vnejsiPresnost + " - " + nazev);
            ASSERT_EQ(ve.mrizka->Druh().sloupce.size(), 6u);
            for (int r = 0; r < vk.Pocet() && r < 20; ++r) {
                const Tzaznam& z = vk.zaznam[static_cast<size_t>(r)];
                if (!z.JePlny()) continue;
                const auto t = Radek(ve, r, n);
                EXPECT_EQ(t[5], z.sig_smer < 0 ? "- " : Text(k * z.sig_smer, dd)) << r;
            }
            // the quantity's name over the values, the standard deviation "for" the target
            const ThlavickaTabulky h = HlavickaTabulky(ve.mrizka->Druh().sloupce, j);
            // The last header group spans columns 3 to 5 under the quantity's name.
            EXPECT_EQ(h.skupiny.back(), (TrozpetiHlavicky{3, 5, nazev}));
            EXPECT_EQ(h.popisky.back().text, j.popis.smerOdchylka + " " + j.popis.pro);
            // the popup: select all, cancel | select incorrect, find incorrect | copy
            std::vector<std::string> popup;
            // Separators are written as "|" so the expected list shows both the order of the items
            // and where the menu splits them.
            for (QAction* a : ve.PopupMenu1->actions()) popup.push_back(a->isSeparator() ? "|" : a->objectName().toStdString());
            EXPECT_EQ(popup, (std::vector<std::string>{"Vybratvse1", "Zrusitvyber1", "|", "OznacitChybne1", "HledatChybu1", "|",
                                                        "Kopirovat1"}));
            int mimo = 0;
            for (int r = 0; r < ve.mrizka->Druh().pocet(); ++r) mimo += ve.mrizka->Druh().chybny(r);
            // The flagged rows count the same records as the inner window's status numerator,
            // PocetZaznamuSPolohou(false).
            EXPECT_EQ(mimo, vk.PocetZaznamuSPolohou(false));
            const long double se = v.vnejsiPresnost.odchylkaCelkova.vyska_stn;
            if (se >= 0) {
                EXPECT_NE(ve.Label_odchylka->text().toStdString().find(": " + Text(k * se, dd) + " "), std::string::npos);
            }
        }
    }
    jadro.PrepnoutJazyk(0);
}

TEST_F(VysledkyOkna, TheMainWindowOpensTheAccuracyWindowsForItsItems)
{
    TForm2& okno = *hruba->okno;
    std::vector<std::pair<std::string, int>> otevrena;
    Tjadro& jadro = *hruba->jadro;
    // Records each opened dialog's class and, for TpresnostOkno, its quantity; other dialogs
    // record 0.
    okno.priOtevreniOkna = [&](QDialog* d) {
        auto* p = dynamic_cast<TpresnostOkno*>(d);
        otevrena.emplace_back(d->metaObject()->className(), p ? p->Velicina() : 0);
        return 0;
    };
    okno.NastavitDostupnost();
    for (const char* p : {"VnitrniPresnostZenit1", "VnejsiPresnostDelka1"}) {
        // Only enabled items run, so at least one of the two must be enabled for the assertion
        // below.
        if (okno.Polozka(p)->isEnabled()) okno.Prikaz(p);
    }
    const auto& info = jadro.info->infoVahy;
    (void)info;
    ASSERT_FALSE(otevrena.empty());
    for (const auto& [trida, velicina] : otevrena) {
        // An inner window must be for zeniths; any class other than the two maps to -1, so only an
        // outer window for lengths passes the else branch.
        if (trida == "TForm22") EXPECT_EQ(velicina, 3);
        else EXPECT_EQ(trida == "TForm23" ? velicina : -1, 1);
    }
    // The hook is cleared so other tests on the shared window get dialogs opened normally.
    okno.priOtevreniOkna = {};
}

// ---------------------------------------------------------------- reliability

// With the reliability switched on the adjusted-observation grids get its seven columns: the
// redundancy numbers shown for all observations add up to the redundancy of the network,
// sigma_v is the a-priori deviation times the root of r and w is the residual over sigma_v;
// the information window adds the summary with the global test. Switched off: neither.
TEST_F(VysledkyOkna, ReliabilityColumnsAndSummaryFollowTheSwitch)
{
    Tjadro& jadro = *synteticka->jadro;
    Tnastaveni& n = *jadro.nastaveni;
    const Tjazyk& j = *jadro.jazyk;
    // The settings are restored from this copy at the end.
    const Tnastaveni puvodni = n;
    n.presnost.delka.odchylka = 4;
    n.presnost.uhel.odchylka = 4;
    n.protokol.spolehlivostVyr = false;
    n.okno.vyrovnaneMereni = 1;
    // With the switch off the grid keeps its seven columns and the information window has no
    // global test.
    EXPECT_EQ(TForm19(jadro).mrizka->Druh().sloupce.size(), 7u);
    EXPECT_EQ(TForm17(jadro).Memo1->toPlainText().toStdString().find(j.spolehlivost.globalniTest), std::string::npos);

    n.protokol.spolehlivostVyr = true;
    long double soucet = 0;
    int radku = 0;
    for (int kod = 1; kod <= 3; ++kod) {
        n.okno.vyrovnaneMereni = static_cast<std::uint8_t>(kod);
        TForm19 w(jadro);
        const TdruhSeznamu& d = w.mrizka->Druh();
        // Seven base columns plus seven reliability columns.
        ASSERT_EQ(d.sloupce.size(), 14u);
        const ThlavickaTabulky h = HlavickaTabulky(d.sloupce, j);
        EXPECT_EQ(h.skupiny.back(), (TrozpetiHlavicky{7, 13, j.spolehlivost.nadpis}));
        EXPECT_EQ(h.popisky[7].text, j.spolehlivost.cisloNadbytecnosti);
        if (kod == 1) {
            // the grouped header has its group line and unit line above the plain one of a kind without groups
            n.okno.elipsoidChyb = 1;
            TForm24 e(jadro);
            // The header of this window must exceed TForm24's by more than half a row height.
            EXPECT_GT(w.mrizka->Hlavicka()->sizeHint().height(),
                      e.mrizka->Hlavicka()->sizeHint().height() + w.mrizka->Hlavicka()->VyskaRadku() / 2);
        }
        // The model records are indexed by grid row, which relies on both following the same
        // order.
        const TvektorMereni& v = kod == 1 ? jadro.model->delka : kod == 2 ? jadro.model->smer : jadro.model->zenit;
        const long double k = kod == 1 ? 1000 : 200000 / pi;   // mm, mgon
        for (int r = 0; r < d.pocet(); ++r) {
            if (!d.plny(r)) continue;
            const auto t = Radek(w, r, n);
            const long double rr = std::stold(t[7]);
            soucet += rr;
            ++radku;
            const long double sigma = v.zaznam[static_cast<size_t>(r)].odchylka;
            // The redundancy number r is shown with 3 decimals, so it is off by up to 0.0005, and
            // the square root then by about 0.00025 / √r; the bound 0.0006 / √r covers that, and
            // max(r, 0.01) avoids dividing by zero when r rounds to 0.
            EXPECT_NEAR(static_cast<double>(std::stold(t[8])), static_cast<double>(k * sigma * std::sqrt(rr)),
                        static_cast<double>(k * sigma * 0.0006L / std::sqrt(std::max(rr, 0.01L)) + 1e-4L))
                << kod << " " << r;
            // "- " means the row shows no w, so there is nothing to check.
            if (t[9] != "- ") {
                // the residual (m or gon) in mm or mgon, known to half its last decimal
                const long double opr = std::stold(t[5]) * 1000;
                const int dh = kod == 1 ? n.presnost.delka.hodnota : n.presnost.uhel.hodnota;
                const long double sv = std::stold(t[8]);
                // The residual is known to half its last decimal, 0.5 × 10^-dh, which becomes 500
                // × 10^-dh in mm or mgon; with 4 decimals that is 0.05. The second term covers the
                // rounding of w times sigma_v.
                EXPECT_NEAR(static_cast<double>(std::stold(t[9]) * sv), static_cast<double>(opr),
                            static_cast<double>(500 * std::pow(10.0L, -dh) + 0.0005L * sv + 1e-4L)) << kod << " " << r;
            }
            // The check column holds one of the three localized control texts.
            EXPECT_TRUE(t[13] == j.spolehlivost.kontrolaOk || t[13] == j.spolehlivost.kontrolaSlaba ||
                        t[13] == j.spolehlivost.kontrolaZadna) << t[13];
        }
    }
    // three decimals per row
    EXPECT_NEAR(static_cast<double>(soucet), jadro.model->pocetNadbytecnych, 0.0005 * radku + 1e-9);
    // Switched on, the information window shows the global test and the sum of redundancy numbers,
    // and no text saying the adjustment did not converge.
    const std::string info = TForm17(jadro).Memo1->toPlainText().toStdString();
    EXPECT_NE(info.find(j.spolehlivost.globalniTest), std::string::npos);
    EXPECT_NE(info.find(j.spolehlivost.soucetCisel), std::string::npos);
    EXPECT_EQ(info.find(j.protokol.nekonvergovalo), std::string::npos);
    n = puvodni;
}

} // namespace
