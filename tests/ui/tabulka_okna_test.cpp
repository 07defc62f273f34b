// The windows of the main window offscreen: each opens from its menu item, edits, and the
// change reaches the core list; the grid's mouse selection, the clipboard and the busy state.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazySurovaData.h"
#include "support/SkriptovaneSluzby.h"
#include "ui/JednoSuroveMereniOkno.h"
#include "ui/OProgramuOkno.h"
#include "ui/PresunSuroveMereniOkno.h"
#include "ui/PrekladQt.h"
#include "ui/PriblizneSouradniceOkno.h"
#include "ui/SluzbyOkna.h"
#include "ui/SuroveMereni1PolohaOkno.h"
#include "ui/SurovaDataOkno.h"
#include "ui/Tabulka.h"
#include "ui/VyberSuroveMereniOkno.h"

namespace {

const real gon = PI / 200;

Tzaznam Z(int poradi, const char* stn, const char* cil, real smer, real zenit, real delka)
{
    Tzaznam z;
    z.poradi = poradi;
    z.cislo_stn = stn;
    z.vyska_stn = 1.5L;
    z.cislo_cil = cil;
    z.vyska_cil = 1.6L;
    z.smer = smer * gon;
    z.zenit = zenit * gon;
    z.delka = delka;
    z.poloha = zenit <= 200;
    return z;
}

struct Okna : ::testing::Test {
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    TForm2 okno{jadro};
    std::vector<std::string> otevrena;
    std::function<int(QDialog*)> obsluha;   // what the "user" does in the window that opens

    void SetUp() override
    {
        okno.show();
        jadro.nastaveni->jednotky.uhel = 1;
        jadro.jazyk->Default(*jadro.nastaveni);
        // station A: B and C in two faces; station D: A and B in two faces
        jadro.mereniSurova->zaznam = {Z(1, "A", "B", 0, 100, 100),   Z(1, "A", "C", 100, 99, 80),
                                      Z(1, "A", "C", 300, 301, 80),  Z(1, "A", "B", 200, 300, 100),
                                      Z(2, "D", "A", 10, 101, 50),   Z(2, "D", "B", 60, 100, 70),
                                      Z(2, "D", "B", 260, 300, 70),  Z(2, "D", "A", 210, 299, 50)};
        ObnovitSurovaMereni(jadro);
        okno.ObnovitMrizku();
        okno.priOtevreniOkna = [this](QDialog* d) {
            otevrena.push_back(d->metaObject()->className());
            d->show();
            return obsluha ? obsluha(d) : static_cast<int>(QDialog::Rejected);
        };
    }
    void Vybrat(std::initializer_list<int> r)
    {
        Tvyber& v = okno.Vyber();
        v.VyberZrusit();
        for (int i : r) v.hromadny[static_cast<size_t>(i)] = true;
        if (r.size()) v.aktualni = *r.begin();
        okno.NastavitDostupnost();
    }
    std::string Cile() const
    {
        std::string s;
        for (const auto& z : jadro.mereniSurova->zaznam) s += z.cislo_cil;
        return s;
    }
    void Klik(int radek, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        auto* g = okno.StringGrid1;
        const QPoint p(10, g->rowViewportPosition(radek) + 3);
        QMouseEvent stisk(QEvent::MouseButtonPress, p, g->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, mod);
        QApplication::sendEvent(g->viewport(), &stisk);
        QMouseEvent pust(QEvent::MouseButtonRelease, p, g->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, mod);
        QApplication::sendEvent(g->viewport(), &pust);
    }
};

TEST_F(Okna, NewStationFromTheEditorReachesTheList)
{
    obsluha = [](QDialog* d) {
        auto* e = static_cast<TForm5*>(d);
        EXPECT_EQ(e->hodnoty[0]->text(), "3");
        EXPECT_TRUE(e->hodnoty[0]->isReadOnly());
        const char* h[] = {"3", "E", "1.2", "F", "1.3", "50", "99", "25"};
        for (int i = 1; i < 8; ++i) e->hodnoty[i]->setText(h[i]);
        EXPECT_TRUE(e->Vlozit());
        EXPECT_FALSE(e->Vlozit());   // the same content again: Enter twice inserts once
        return static_cast<int>(QDialog::Accepted);
    };
    okno.Prikaz("NovyStanovisko2");
    ASSERT_EQ(otevrena, std::vector<std::string>{"TForm5"});
    ASSERT_EQ(jadro.mereniSurova->Pocet(), 9);
    const Tzaznam& z = jadro.mereniSurova->zaznam.back();
    EXPECT_EQ(z.cislo_stn, "E");
    EXPECT_EQ(z.poradi, 3);
    EXPECT_NEAR(static_cast<double>(z.smer), static_cast<double>(50 * gon), 1e-12);
    EXPECT_EQ(okno.StringGrid1->model()->rowCount(), 9);
    EXPECT_FALSE(jadro.info->jeAnalyzaSurovaMereni);
}

TEST_F(Okna, DoubleClickEditsTheSelectedRecord)
{
    Vybrat({1});
    obsluha = [](QDialog* d) {
        auto* e = static_cast<TForm5*>(d);
        EXPECT_EQ(e->hodnoty[3]->text(), "C");
        e->hodnoty[3]->setText("X");
        e->hodnoty[4]->setText("abc");   // an invalid row blocks the insert
        EXPECT_FALSE(e->Vlozit());
        e->hodnoty[4]->setText("2");
        EXPECT_TRUE(e->Vlozit());
        return static_cast<int>(QDialog::Accepted);
    };
    emit okno.StringGrid1->dvojklik();
    EXPECT_EQ(otevrena, std::vector<std::string>{"TForm5"});
    EXPECT_EQ(jadro.mereniSurova->zaznam[1].cislo_cil, "X");
    EXPECT_EQ(jadro.mereniSurova->zaznam[1].vyska_cil, 2.0L);
}

TEST_F(Okna, RelocationMovesTheSelectedRecords)
{
    Vybrat({4, 7});
    obsluha = [](QDialog* d) {
        auto* w = static_cast<TForm6*>(d);
        EXPECT_EQ(w->ComboBox1->count(), 4);   // blank, 1, 2, 3
        EXPECT_FALSE(w->Button_presun->isEnabled());
        w->ComboBox1->setCurrentText("1");
        w->Button_presun->click();
        return w->result();
    };
    okno.Prikaz("Presun1");
    EXPECT_EQ(Cile(), "BCCBAABB");
    EXPECT_EQ(jadro.mereniSurova->zaznam[4].cislo_stn, "A");
    EXPECT_EQ(jadro.mereniSurova->zaznam[4].poradi, 1);
}

TEST_F(Okna, FindAndSelectByAttributes)
{
    jadro.nastaveni->okno.atributyVyberu = 0;
    obsluha = [](QDialog* d) {
        auto* h = static_cast<TForm56*>(d);
        static_cast<QLineEdit*>(h->hodnoty[5])->setText("B");   // target B
        h->Button_vybrat->click();
        return h->result();
    };
    okno.Vyber().aktualni = 3;
    okno.Prikaz("Hledat1");
    EXPECT_EQ(okno.Vyber().aktualni, 5);
    okno.Prikaz("HledatDalsi1");
    EXPECT_EQ(okno.Vyber().aktualni, 6);
    okno.Prikaz("HledatPredchozi1");
    EXPECT_EQ(okno.Vyber().aktualni, 5);

    obsluha = [](QDialog* d) {
        auto* h = static_cast<TForm56*>(d);
        static_cast<QLineEdit*>(h->hodnoty[5])->clear();
        static_cast<QComboBox*>(h->hodnoty[3])->setCurrentText("II");   // face II
        h->Button_vybrat->click();
        return h->result();
    };
    okno.Prikaz("VyberDleAtributu1");
    std::string s;
    for (bool b : okno.Vyber().hromadny) s += b ? '#' : '.';
    EXPECT_EQ(s, "..##..##");
    EXPECT_EQ(jadro.nastaveni->okno.atributyVyberu, 2);
}

TEST_F(Okna, MouseSelectionFollowsTheRules)
{
    Klik(2);
    Klik(5, Qt::ShiftModifier);
    std::string s;
    for (bool b : okno.Vyber().hromadny) s += b ? '#' : '.';
    EXPECT_EQ(s, "..####..");
    Klik(3, Qt::ControlModifier);
    s.clear();
    for (bool b : okno.Vyber().hromadny) s += b ? '#' : '.';
    EXPECT_EQ(s, "..#.##..");
    EXPECT_TRUE(okno.Polozka("Smazat2")->isEnabled());
    EXPECT_FALSE(okno.Polozka("Posunnahoru2")->isEnabled());   // needs exactly one row
}

TEST_F(Okna, CopyAndPasteThroughTheSystemClipboard)
{
    Vybrat({4, 5});
    okno.Prikaz("Kopirovat2");
    const QString text = QApplication::clipboard()->text();
    EXPECT_EQ(text.count("\r\n"), 3);   // captions and two rows
    EXPECT_TRUE(text.contains("D\t1.5000\tA\t1.6000\t10.00000\t101.00000\t50.0000"));
    // rows copied from another station join the selected one, in front of it
    Vybrat({1});
    okno.Prikaz("Vlozit2");
    EXPECT_EQ(Cile(), "BABCCBABBA");
    EXPECT_EQ(jadro.mereniSurova->zaznam[1].cislo_stn, "A");
    // rows typed in a spreadsheet paste as well; a malformed row is refused with its number
    QApplication::clipboard()->setText("1\tK\t1.5\tL\t1.6\t10\t100\t5\r\n1\tK\t1,5\tM\tx\t10\t100\t5\r\n");
    Vybrat({});
    const int pred = jadro.mereniSurova->Pocet();
    okno.Prikaz("Vlozit2");
    EXPECT_EQ(jadro.mereniSurova->Pocet(), pred);
    EXPECT_NE(sluzby.Posledni("informace").text.find(": 2"), std::string::npos);
    QApplication::clipboard()->setText("1\tK\t1.5\tL\t1.6\t10\t100\t5\r\n");
    okno.Prikaz("Vlozit2");
    ASSERT_EQ(jadro.mereniSurova->Pocet(), pred + 1);
    EXPECT_EQ(jadro.mereniSurova->zaznam.back().cislo_stn, "K");
    EXPECT_EQ(jadro.mereniSurova->zaznam.back().poradi, 3);
}

TEST_F(Okna, DerivedViewsAndApproximateCoordinatesOpenWithRows)
{
    okno.NastavitDostupnost();
    ASSERT_TRUE(okno.Polozka("RozdilPoloh1")->isEnabled());
    TForm7* pohled = nullptr;
    int radku = 0;
    obsluha = [&](QDialog* d) {
        pohled = qobject_cast<TForm7*>(d);
        radku = pohled ? pohled->mrizka->model()->rowCount() : -1;
        return 0;
    };
    okno.Prikaz("RozdilPoloh1");
    EXPECT_EQ(otevrena.back(), "TForm7");
    EXPECT_EQ(radku, 4);   // one row per face pair
    okno.Prikaz("PrumerPoloh1");
    EXPECT_EQ(radku, 4);

    Tbod b;
    b.JePlny = true;
    b.cislo = "N1";
    b.X = 10;
    b.Y = 20;
    b.Z = 30;
    jadro.souradniceProblizne->PridejBod(b);
    QString x;
    obsluha = [&](QDialog* d) {
        if (auto* w = qobject_cast<TForm10*>(d)) x = w->mrizka->model()->index(0, 1).data().toString();
        return 0;
    };
    okno.Prikaz("SouradnicePredVyrovnanim1");
    EXPECT_EQ(otevrena.back(), "TForm10");
    EXPECT_EQ(x, "10.0000");
    okno.Prikaz("Oprogramu1");
    EXPECT_EQ(otevrena.back(), "TForm21");
}

TEST_F(Okna, BusyRefusesInputAndWindowItemsAreEnabled)
{
    jadro.ZobrazitZpracovani(true);
    okno.Prikaz("OznacitVse1");
    EXPECT_FALSE(okno.Vyber().JeVybrano());
    jadro.ZobrazitZpracovani(false);
    okno.Prikaz("OznacitVse1");
    EXPECT_EQ(okno.Vyber().PocetVybranych(), 8);

    okno.NastavitDostupnost();
    // every window the main menu names exists: none is disabled for want of it
    EXPECT_TRUE(okno.Polozka("Jednotky1")->isEnabled());
    EXPECT_TRUE(okno.Polozka("Oprogramu1")->isEnabled());
}

TEST_F(Okna, TheGridKeepsItsPositionAcrossRefreshes)
{
    Tmereni& m = *jadro.mereniSurova;
    for (int s = 3; s < 400; ++s)
        for (int k = 0; k < 4; ++k) m.zaznam.push_back(Z(s, "S", "T", k * 10, 100, 10));
    okno.resize(900, 400);
    okno.ObnovitMrizku();
    okno.StringGrid1->PrejitNaRadek(1000);
    const int posun = okno.StringGrid1->verticalScrollBar()->value();
    EXPECT_GT(posun, 900);
    m.zaznam[1000].cislo_cil = "U";
    okno.ObnovitMrizku();
    EXPECT_EQ(okno.StringGrid1->verticalScrollBar()->value(), posun);
    EXPECT_EQ(okno.Vyber().aktualni, 1000);
    EXPECT_EQ(okno.StringGrid1->model()->index(1000, 3).data().toString(), "U");
}

TEST(DialogySouboru, OpenWindowsOfferUsualExtensionsAllFilesAndSpeakTheLanguage)
{
    Tnastaveni n;
    n.Default();
    Tjazyk j;
    j.Default(n);
    const QStringList f = TsluzbyOkna::FiltryOtevrit(j.filter.typSouradnice);
    ASSERT_EQ(f.size(), 3);   // XYZ, YXZ and all files; the type indices stay
    EXPECT_TRUE(f[0].contains("*.xyz"));
    EXPECT_TRUE(f[2].endsWith("(*)"));
    ASSERT_TRUE(NastavitPrekladQt(0));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "All Files (*)"), "All Files (*)");
    EXPECT_TRUE(NastavitPrekladQt(1));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "All Files (*)"), "All Files (*)");
}

} // namespace
