// The input windows offscreen, as a table over the list kinds: the list window shows the
// core's list, the editor adds and edits, the checks colour the flagged rows, paste from the
// clipboard takes spreadsheet rows and refuses a malformed one by its row, the find dialog
// finds and selects, delete asks first, and closing hands the list back to the core.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "checks/DoplnkoveMereni.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "support/SkriptovaneSluzby.h"
#include "ui/SurovaDataOkno.h"
#include "ui/VstupniOkna.h"
#include "ui/VyrovnaniMainOkno.h"
#include "engine/Vahy.h"

namespace {

using Thodnoty = std::vector<std::string>;

struct ToknoPripad {
    const char* jmeno;
    std::function<TvstupniOkno*(Tjadro&)> vytvorit;
    std::function<int(Tjadro&)> pocetVJadru;   // records of the core's list
    Thodnoty a, b, chybny;                      // editor rows: two clean records, one flagged
};

int PocetBodu(const Tsouradnice& s) { return s.PocetPlnychBodu(); }

const ToknoPripad oknaPripady[] = {
    {"FixedPoints",
     [](Tjadro& j) -> TvstupniOkno* {
         j.nastaveni->okno.bodyVstup = 1;
         return new TForm25(j);
     },
     [](Tjadro& j) { return PocetBodu(*j.souradniceFixniVstup); }, {"11", "100", "200", "10"},
     {"12", "110", "210", "11"}, {"11", "300", "400", "12"}},
    {"TransformationPoints",
     [](Tjadro& j) -> TvstupniOkno* {
         j.nastaveni->okno.bodyVstup = 2;
         return new TForm25(j);
     },
     [](Tjadro& j) { return PocetBodu(*j.souradniceTransformaceVstup); }, {"T1", "1,5", "2,5", "3"},
     {"T2", "4", "5", "6"}, {"T1", "7", "8", "9"}},   // number of T1 again
    {"ScaleFactors", [](Tjadro& j) -> TvstupniOkno* { return new TForm42(j); },
     [](Tjadro& j) { return PocetBodu(*j.souradniceMeritko); }, {"11", "0.99991"}, {"12", "0.99992"}, {"13", "0.5"}},
    {"Bearings",
     [](Tjadro& j) -> TvstupniOkno* {
         j.nastaveni->okno.doplnek = 1;
         return new TForm45(j);
     },
     [](Tjadro& j) { return j.doplnekVstup->smernik.PocetPlnychZaznamu(); }, {"1", "2", "10", "-"},
     {"2", "3", "20", "0.3"}, {"3", "3", "30", "-"}},
    {"HeightDifferences",
     [](Tjadro& j) -> TvstupniOkno* {
         j.nastaveni->okno.doplnek = 3;
         return new TForm45(j);
     },
     [](Tjadro& j) { return j.doplnekVstup->prevyseni.PocetPlnychZaznamu(); }, {"1", "2", "1.25", "-"},
     {"2", "3", "-0.5", "1"}, {"3", "3", "0.1", "-"}},
    {"SlopeDistances", [](Tjadro& j) -> TvstupniOkno* { return new TForm47(j); },
     [](Tjadro& j) { return j.doplnekVstup->delka.PocetPlnychZaznamu(); }, {"1", "1.5", "2", "1.6", "100", "-"},
     {"2", "1.5", "3", "1.6", "120", "2"}, {"3", "1.5", "4", "1.6", "-5", "-"}},
    {"Plumbing", [](Tjadro& j) -> TvstupniOkno* { return new TForm49(j); },
     [](Tjadro& j) { return j.doplnekVstup->provazeni.PocetPlnychZaznamu(); }, {"1", "2", "-"}, {"3", "4", "1"},
     {"5", "5", "-"}},
};

class VstupniOkna : public ::testing::TestWithParam<ToknoPripad> {
protected:
    void SetUp() override
    {
        jadro.Start();
        jadro.info->jeAnalyzaSurovaMereni = true;
        jadro.info->jeAnalyzaTransformace = true;
        okno.reset(GetParam().vytvorit(jadro));
        okno->show();
    }
    // Types the rows into a new editor of the window and inserts.
    bool Napsat(int rezim, const Thodnoty& h, TeditorZaznamu** editor = nullptr)
    {
        std::unique_ptr<QDialog> d(okno->NovyEditor(rezim));
        auto* e = static_cast<TeditorZaznamu*>(d.get());
        for (size_t i = 0; i < h.size(); ++i) e->hodnoty[i]->setText(QString::fromStdString(h[i]));
        const bool ok = e->Vlozit();
        if (editor) *editor = static_cast<TeditorZaznamu*>(d.release());
        return ok;
    }
    int Radku() const { return okno->mrizka->model()->rowCount(); }
    std::string Bunka(int r, int c) const
    {
        return okno->mrizka->model()->index(r, c).data().toString().toStdString();
    }
    bool Cervena(int r)
    {
        const TdruhSeznamu& d = okno->mrizka->Druh();
        Tvyber prazdny;
        for (int c = 0; c < static_cast<int>(d.sloupce.size()); ++c) {
            const Tbunka b = VzhledBunky(d, prazdny, r, c, *jadro.nastaveni);
            if (b.barvaTextu == barvaCervena || b.klin >= 0) return true;
        }
        return false;
    }

    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    std::unique_ptr<TvstupniOkno> okno;
};

} // namespace

TEST_P(VstupniOkna, EditorAddsEditsAndTheChecksColourTheFlaggedRow)
{
    const ToknoPripad& p = GetParam();
    ASSERT_EQ(Radku(), 0);
    ASSERT_TRUE(Napsat(1, p.a));
    okno->Vyber().VyberZrusit();
    // Enter twice inserts once: the editor refills empty, so an unchanged content does nothing
    TeditorZaznamu* e = nullptr;
    ASSERT_TRUE(Napsat(1, p.b, &e));
    std::unique_ptr<TeditorZaznamu> drzet(e);
    EXPECT_FALSE(e->Vlozit());
    ASSERT_EQ(Radku(), 2);
    EXPECT_EQ(Bunka(0, 0), p.a[0]);
    // the new record went to the end and is the only selected row
    EXPECT_EQ(okno->Vyber().PocetVybranych(), 1);
    EXPECT_TRUE(okno->Vyber().Vybrano(1));
    EXPECT_FALSE(Cervena(0));
    EXPECT_EQ(HledatChybu(okno->mrizka->Druh(), okno->Vyber()), -1);

    // a flagged record: its row is coloured, the status shows a non-zero count in red
    okno->Vyber().VyberZrusit();
    ASSERT_TRUE(Napsat(1, p.chybny));
    ASSERT_EQ(Radku(), 3);
    EXPECT_TRUE(Cervena(2));
    EXPECT_GE(HledatChybu(okno->mrizka->Druh(), okno->Vyber()), 0);
    EXPECT_NE(okno->Label_stav->text().indexOf("#d00000"), -1) << okno->Label_stav->text().toStdString();

    // edit with only the number row filled: the number changes, the rest stays
    okno->Vyber().VyberZrusit();
    okno->Vyber().hromadny[2] = true;
    const std::string druhy = Bunka(2, 1);
    Thodnoty oprava(p.a.size());
    oprava[0] = "99";
    ASSERT_TRUE(Napsat(2, oprava));
    EXPECT_EQ(Bunka(2, 0), "99");
    EXPECT_EQ(Bunka(2, 1), druhy);
    // deleting the flagged record clears the count
    sluzby.odpovedi = {true};
    ASSERT_TRUE(okno->Smazat());
    EXPECT_EQ(Radku(), 2);
    EXPECT_EQ(okno->Label_stav->text().indexOf("#d00000"), -1);
}

TEST_P(VstupniOkna, PasteFindDeleteAndCloseHandsTheListBack)
{
    const ToknoPripad& p = GetParam();
    auto radek = [](const Thodnoty& h) {
        std::string t;
        for (size_t i = 0; i < h.size(); ++i) t += (i ? "\t" : "") + h[i];
        return t + "\r\n";
    };
    // rows copied from a spreadsheet, with a caption line
    std::string hlavicka;
    for (size_t i = 0; i < p.a.size(); ++i) hlavicka += (i ? "\tcol" : "col");
    DoSchranky(hlavicka + "\r\n" + radek(p.a) + radek(p.b));
    okno->NastavitDostupnost();
    QAction* vlozit = okno->Polozka("Vlozit1");
    ASSERT_TRUE(vlozit && vlozit->isEnabled());
    vlozit->trigger();
    ASSERT_EQ(Radku(), 2);
    EXPECT_EQ(Bunka(1, 0), p.b[0]);

    // a malformed row is refused with a message naming it; nothing is pasted
    Thodnoty zly = p.b;
    zly.back() = "x";
    okno->Vyber().VyberZrusit();
    DoSchranky(radek(p.a) + radek(p.a) + radek(zly));
    okno->NastavitDostupnost();
    vlozit->trigger();
    EXPECT_EQ(Radku(), 2);
    ASSERT_EQ(sluzby.Pocet("informace"), 1);
    EXPECT_NE(sluzby.Posledni("informace").text.find(": 3"), std::string::npos) << sluzby.Posledni("informace").text;

    // find the second record by its first attribute, then select by it
    std::unique_ptr<ThledaniOkno> h(okno->NoveHledani(1, okno->atributyVyhledani));
    static_cast<QLineEdit*>(h->hodnoty[0])->setText(QString::fromStdString(p.b[0]));
    okno->Vyber().aktualni = 0;
    ASSERT_TRUE(h->Potvrdit());
    EXPECT_EQ(okno->Vyber().aktualni, 1);
    std::unique_ptr<ThledaniOkno> v(okno->NoveHledani(2, okno->atributyVyber));
    static_cast<QLineEdit*>(v->hodnoty[0])->setText(QString::fromStdString(p.a[0]));
    ASSERT_TRUE(v->Potvrdit());
    EXPECT_EQ(okno->Vyber().PocetVybranych(), 1);
    EXPECT_TRUE(okno->Vyber().Vybrano(0));
    // nothing valid typed: the dialog stays and the criteria are cleared
    std::unique_ptr<ThledaniOkno> prazdny(okno->NoveHledani(2, okno->atributyVyber));
    static_cast<QLineEdit*>(prazdny->hodnoty[0])->clear();
    EXPECT_FALSE(prazdny->Potvrdit());

    // delete asks first: "no" keeps the row, "yes" removes it
    okno->NastavitDostupnost();
    sluzby.odpovedi = {false, true};
    okno->Polozka("Smazat1")->trigger();
    EXPECT_EQ(Radku(), 2);
    okno->Polozka("Smazat1")->trigger();
    ASSERT_EQ(Radku(), 1);
    EXPECT_EQ(Bunka(0, 0), p.b[0]);

    // nothing reaches the core before the window closes
    EXPECT_EQ(p.pocetVJadru(jadro), 0);
    okno->close();
    EXPECT_EQ(p.pocetVJadru(jadro), 1);
    const bool analyza = std::string(p.jmeno) == "TransformationPoints" ? jadro.info->jeAnalyzaTransformace
                                                                           : jadro.info->jeAnalyzaSurovaMereni;
    EXPECT_FALSE(analyza);   // the changes invalidate the analysis of the list
}

INSTANTIATE_TEST_SUITE_P(Okna, VstupniOkna, ::testing::ValuesIn(oknaPripady),
                         [](const ::testing::TestParamInfo<ToknoPripad>& i) { return std::string(i.param.jmeno); });

TEST(VstupniOknaHlavni, MainWindowItemsOpenTheInputWindows)
{
    TskriptovaneSluzby sluzby;
    Tjadro jadro(sluzby);
    jadro.Start();
    TForm2 hlavni(jadro);
    std::vector<std::string> otevrena;
    hlavni.priOtevreniOkna = [&](QDialog* d) {
        otevrena.push_back(d->metaObject()->className());
        if (auto* o = qobject_cast<TForm25*>(d)) {
            // a point typed in the window is in the core's list once the window closes
            auto* e = static_cast<TeditorZaznamu*>(o->NovyEditor(1));
            for (size_t i = 0; i < 4; ++i) e->hodnoty[i]->setText(i == 0 ? "7" : "1");
            e->Vlozit();
            delete e;
            o->reject();
        }
        return 0;
    };
    for (const char* p : {"FixniBody1", "MeritkovyKoeficient1", "DoplnekSmernik1", "DoplnekDelka1", "DoplnekPrevyseni1",
                          "DoplnekProvazeni1", "DoplnekDelkaPredVyrovnanim1", "KontrolaDoplnekDelka1"})
        hlavni.Prikaz(p);
    EXPECT_EQ(otevrena, (std::vector<std::string>{"TForm25", "TForm42", "TForm45", "TForm47", "TForm45", "TForm49",
                                                  "TForm51", "TForm52"}));
    ASSERT_EQ(jadro.souradniceFixniVstup->PocetPlnychBodu(), 1);
    EXPECT_EQ(jadro.souradniceFixniVstup->bod[0].cislo, "7");
    EXPECT_TRUE(jadro.souradniceFixniVstup->bod[0].JeFixni);
}

TEST(VstupniOknaOdchylky, DeviationEditorWritesTheRowsAndTheirRawRecords)
{
    TskriptovaneSluzby sluzby;
    Tjadro jadro(sluzby);
    jadro.Start();
    // two raw records of one face pair and their prepared mean
    for (int i = 0; i < 2; ++i) {
        Tzaznam z;
        z.poradi = 1;
        z.cislo_stn = "1";
        z.cislo_cil = "2";
        z.sig_smer = 0.0001L;
        jadro.mereniSurova->PridejZaznam(z);
    }
    Tzaznam p;
    p.poradi = 1;
    p.cislo_stn = "1";
    p.cislo_cil = "2";
    p.iPrvni = 0;
    p.iDruha = 1;
    p.sig_smer = 0.0001L;
    p.sig_delka = 0.002L;
    jadro.mereniDoVyrovnani->PridejZaznam(p);
    jadro.info->jeVyrovnanaSit = true;

    TForm38 okno(jadro);
    okno.show();
    okno.Vyber().VyberZrusit();
    okno.Vyber().hromadny[0] = true;
    std::unique_ptr<QDialog> d(okno.NovyEditor());
    auto* e = static_cast<TeditorZaznamu*>(d.get());
    // the limit of the zenith angle is refused; "-" resets, a blank row keeps
    e->hodnoty[0]->setText("-");
    e->hodnoty[1]->setText("10000");
    e->hodnoty[2]->clear();
    EXPECT_FALSE(e->Vlozit());
    e->hodnoty[1]->setText("0.3");
    ASSERT_TRUE(e->Vlozit());
    EXPECT_FALSE(jadro.info->jeVyrovnanaSit);
    for (const Tzaznam* z : {&okno.Mereni().zaznam[0], &jadro.mereniSurova->zaznam[0], &jadro.mereniSurova->zaznam[1]}) {
        EXPECT_EQ(z->sig_smer, -1);
        EXPECT_NEAR(static_cast<double>(z->sig_zenit), 0.3e-3 * 3.14159265358979 / 200, 1e-12);
    }
    EXPECT_NEAR(static_cast<double>(okno.Mereni().zaznam[0].sig_delka), 0.002, 1e-15);
    // nothing reaches the prepared list before the window closes; clearing asks first
    EXPECT_NEAR(static_cast<double>(jadro.mereniDoVyrovnani->zaznam[0].sig_smer), 0.0001, 1e-15);
    sluzby.odpovedi = {true};
    ASSERT_TRUE(okno.Odstranit());
    okno.close();
    EXPECT_EQ(jadro.mereniDoVyrovnani->zaznam[0].sig_delka, -1);
    EXPECT_EQ(jadro.mereniSurova->zaznam[1].sig_zenit, -1);
}

namespace {

// Two identical pairs (network point, output point); the output points sit in the output list
// in the reverse order, so that a pair's position and its input index differ.
void DvaPary(Tjadro& jadro)
{
    Tsouradnice& vstup = *jadro.souradniceTransformaceVstup;
    Tsouradnice& pary = *jadro.souradniceIdenticke;
    for (const char* c : {"B", "A"}) {
        Tbod b;
        b.cislo = c;
        b.X = c[0] == 'A' ? 100 : 200;
        b.Y = 50;
        b.JePlny = true;
        b.sig_X = b.sig_Y = b.sig_Z = -1;
        b.poradi = vstup.PocetPlnychBodu() + 1;
        vstup.PridejBod(b);
    }
    vstup.bod[0].sig_Z = 0.004L;   // B has its own sigma Z
    for (int i = 0; i < 2; ++i) {
        const int k = 1 - i;   // A first, then B
        Tbod sit = vstup.bod[static_cast<size_t>(k)];
        sit.poradi = i;
        Tbod vystup = vstup.bod[static_cast<size_t>(k)];
        vystup.poradi = k;
        pary.PridejBod(sit);
        pary.PridejBod(vystup);
    }
}

} // namespace

TEST(VstupniOknaOdchylky, IdenticalPointDeviationsGoToThePairsAndTheOutputList)
{
    TskriptovaneSluzby sluzby;
    Tjadro jadro(sluzby);
    jadro.Start();
    DvaPary(jadro);
    jadro.info->jeTransformovanoSVyrovnanim = true;
    TForm40 okno(jadro);
    okno.show();
    const Tjazyk& j = *jadro.jazyk;
    EXPECT_EQ(okno.windowTitle().toStdString(), j.tlacitko.smerOdchylkyAprior);
    auto bunka = [&](int r, int c) { return okno.mrizka->model()->index(r, c).data().toString().toStdString(); };
    EXPECT_EQ(bunka(0, 0), "A");
    EXPECT_EQ(bunka(1, 0), "B");
    EXPECT_EQ(bunka(0, 3), "- ");
    EXPECT_EQ(bunka(1, 3), "4.00");
    // no new records and no edit without a selection; the list commands of a point list are absent
    EXPECT_EQ(okno.Polozka("Novy1"), nullptr);
    EXPECT_EQ(okno.Polozka("Vlozit1"), nullptr);
    okno.NastavitDostupnost();
    EXPECT_FALSE(okno.Polozka("Upravit1")->isEnabled());

    // the editor is TForm39 in mode 2; "-" resets, a blank row keeps, a number sets
    okno.Vyber().VyberVse();
    okno.NastavitDostupnost();
    EXPECT_NE(okno.Label_stav->text().indexOf(" 2 / 2"), -1) << okno.Label_stav->text().toStdString();
    std::unique_ptr<QDialog> d(okno.NovyEditor(editorUpravit));
    auto* e = qobject_cast<TForm39*>(d.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Rezim(), 2);
    ASSERT_EQ(e->hodnoty.size(), 3u);
    e->hodnoty[0]->setText("1.5");
    e->hodnoty[2]->setText("-");
    ASSERT_TRUE(e->Vlozit());
    EXPECT_FALSE(jadro.info->jeTransformovanoSVyrovnanim);
    EXPECT_EQ(bunka(1, 1), "1.50");
    EXPECT_EQ(bunka(1, 3), "- ");
    for (const Tbod& b : jadro.souradniceTransformaceVstup->bod) {
        EXPECT_NEAR(static_cast<double>(b.sig_X), 0.0015, 1e-15) << b.cislo;
        EXPECT_EQ(b.sig_Y, -1);
        EXPECT_EQ(b.sig_Z, -1);
    }
    for (size_t k : {1u, 3u}) EXPECT_NEAR(static_cast<double>(jadro.souradniceIdenticke->bod[k].sig_X), 0.0015, 1e-15);
    // the network points of the pairs are not touched
    EXPECT_EQ(jadro.souradniceIdenticke->bod[0].sig_X, -1);

    // the find dialog is TForm63: number, the horizontal quantities, Z
    std::unique_ptr<ThledaniOkno> h(okno.NoveHledani(1, okno.atributyVyhledani));
    EXPECT_NE(qobject_cast<TForm63*>(h.get()), nullptr);
    EXPECT_EQ(h->hodnoty.size(), 4u);

    // clearing asks with the points' text; only B is selected
    okno.Vyber().VyberZrusit();
    okno.Vyber().hromadny[1] = true;
    sluzby.odpovedi = {true};
    ASSERT_TRUE(okno.Smazat());
    EXPECT_NE(sluzby.Posledni().text.find(j.hlaseni.opravduSmazatOdchylkySour + "1)"), std::string::npos);
    EXPECT_EQ(jadro.souradniceTransformaceVstup->bod[0].sig_X, -1);   // B
    EXPECT_NEAR(static_cast<double>(jadro.souradniceTransformaceVstup->bod[1].sig_X), 0.0015, 1e-15);   // A
    EXPECT_EQ(bunka(1, 1), "- ");
    // closing leaves the lists as they are
    okno.close();
    EXPECT_EQ(jadro.souradniceIdenticke->bod.size(), 4u);
    EXPECT_EQ(jadro.souradniceTransformaceVstup->PocetPlnychBodu(), 2);
}

TEST(VstupniOknaOdchylky, ResultsWindowItemOpensTheIdenticalPointDeviations)
{
    TskriptovaneSluzby sluzby;
    Tjadro jadro(sluzby);
    jadro.Start();
    DvaPary(jadro);
    jadro.info->jeAnalyzaTransformace = true;
    PripojitPrikazyVysledku();
    struct Tuklid {
        ~Tuklid() { PrikazyVysledku() = TprikazyVysledku{}; }   // other tests expect no hooks
    } uklid;
    TForm13 vysledky(jadro);
    std::string otevreno;
    int radku = 0;
    QTimer::singleShot(0, [&] {
        if (auto* o = qobject_cast<TForm40*>(QApplication::activeModalWidget())) {
            otevreno = o->windowTitle().toStdString();
            radku = o->Seznam().pocet();
            o->reject();
        }
    });
    vysledky.Prikaz("UpravitApriorniPresnost1");
    EXPECT_EQ(otevreno, jadro.jazyk->tlacitko.smerOdchylkyAprior);
    EXPECT_EQ(radku, 2);
    EXPECT_EQ(jadro.nastaveni->okno.souradnice, 12);
}

TEST(VstupniOknaOdchylky, SupplementaryWindowsSelectBySimilarity)
{
    TskriptovaneSluzby sluzby;
    Tjadro jadro(sluzby);
    jadro.Start();
    for (const char* d : {"12", "13", "21", "12"}) {
        Tzaznam z;
        z.poradi = 1;
        z.cislo_stn = std::string(1, d[0]);
        z.cislo_cil = std::string(1, d[1]);
        z.delka = 1;
        jadro.doplnekVstup->smernik.PridejZaznam(z);
        jadro.doplnek->smernik.PridejZaznam(z);
    }
    jadro.nastaveni->okno.doplnek = 1;
    std::unique_ptr<TtabulkaOkno> vstup(new TForm45(jadro));
    jadro.nastaveni->okno.doplnek = 1;
    std::unique_ptr<TtabulkaOkno> porovnani(new TForm52(jadro));
    jadro.nastaveni->okno.doplnek = 5;
    std::unique_ptr<TtabulkaOkno> pripravene(new TForm51(jadro));
    for (TtabulkaOkno* o : {vstup.get(), porovnani.get(), pripravene.get()}) {
        o->show();
        o->NastavitDostupnost();
        QAction* a = o->Polozka("OznacStejneMeziBody1");
        ASSERT_NE(a, nullptr) << o->metaObject()->className();
        EXPECT_EQ(a->shortcut(), QKeySequence(Qt::Key_F12));
        ASSERT_NE(o->Polozka("OznacStejneZbodu1"), nullptr);
        EXPECT_EQ(o->Polozka("OznacStejneZbodu1")->shortcut(), QKeySequence(Qt::Key_F4));
        // the items of the observation lists are not offered here
        EXPECT_EQ(o->Polozka("OznacStanoviskoSkupina1"), nullptr);
        o->mrizka->Vyber().VyberZrusit();
        a->trigger();   // reference row 0 (1 -> 2): both directions
        std::vector<int> r;
        for (int i = 0; i < o->mrizka->Vyber().Pocet(); ++i)
            if (o->mrizka->Vyber().Vybrano(i)) r.push_back(i);
        EXPECT_EQ(r, (std::vector<int>{0, 2, 3})) << o->metaObject()->className();
    }
}

TEST(VstupniOknaOdchylky, DeviationWindowTitleAndStatusWithTheDefaultsOfTheWeights)
{
    TskriptovaneSluzby sluzby;
    Tjadro jadro(sluzby);
    jadro.Start();
    jadro.vahy->delka.odchylka = 0.003L;
    TForm38 okno(jadro);
    okno.show();
    okno.NastavitDostupnost();
    EXPECT_EQ(okno.windowTitle().toStdString(), "Apriorní směrodatné odchylky");
    const std::string s = okno.Label_stav->text().toStdString();
    EXPECT_NE(s.find(" 0 / 0"), std::string::npos) << s;
    EXPECT_NE(s.find(VychoziOdchylkyMereni(jadro)), std::string::npos) << s;
    EXPECT_NE(s.find("3.00 mm"), std::string::npos) << s;
}
