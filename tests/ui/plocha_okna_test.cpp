// The desktop basics of the windows: mnemonics, one find key everywhere, a search without a
// hit says so, disabled items say why, the main window keeps its columns in view after a
// language switch, the a-priori deviation window finds and selects, undo in an input window,
// the help on F1, files dropped on the window, and what is kept between launches.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSet>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazyProjekt.h"
#include "shell/Zpet.h"
#include "support/SkriptovaneSluzby.h"
#include "ui/NapovedaOkno.h"
#include "ui/SurovaDataOkno.h"
#include "ui/Tabulka.h"
#include "ui/Uloziste.h"
#include "ui/VstupniOkna.h"

namespace fs = std::filesystem;

namespace {

std::string Ukazka(const std::string& jmeno)
{
    return (fs::path(KARTAVO_TEST_DATA) / ".." / ".." / "examples" / "site" / jmeno).string();
}

struct Plocha : ::testing::Test {
    TskriptovaneSluzby sluzby;
    Tjadro jadro{sluzby};
    std::unique_ptr<TForm2> okno;

    void SetUp() override
    {
        okno = std::make_unique<TForm2>(jadro);
        okno->show();
    }
    void TearDown() override
    {
        okno->ZavritVysledky();
        okno.reset();
    }
    void Projekt()
    {
        TchybaProjektu chyba;
        ASSERT_TRUE(NacistProjekt(jadro, Ukazka("site.kpj"), chyba));
        okno->NastavitPopisky();
    }
};

// Letters of the items of one menu level, without the mnemonic mark.
void KazdaPolozkaSvouLiterou(QMenu* m)
{
    QSet<QChar> pismena;
    for (QAction* a : m->actions()) {
        if (a->isSeparator()) continue;
        const QString t = a->text();
        const int i = t.indexOf('&');
        ASSERT_GE(i, 0) << t.toStdString();
        EXPECT_FALSE(pismena.contains(t[i + 1].toLower())) << t.toStdString();
        pismena.insert(t[i + 1].toLower());
        if (a->menu()) KazdaPolozkaSvouLiterou(a->menu());
    }
}

} // namespace

TEST_F(Plocha, EveryMenuLevelHasItsOwnLettersInBothLanguages)
{
    for (const char* jazyk : {"Cestina1", "Anglicitina1"}) {
        okno->Prikaz(jazyk);
        for (QAction* a : okno->menuBar()->actions())
            if (a->menu()) KazdaPolozkaSvouLiterou(a->menu());
        const QString jazykMenu = okno->Polozka("Jazyk1")->text();
        const QString jednotky = okno->Polozka("Jednotky1")->text();
        EXPECT_NE(jazykMenu[jazykMenu.indexOf('&') + 1].toLower(), jednotky[jednotky.indexOf('&') + 1].toLower());
    }
}

TEST_F(Plocha, FindHasTheSameKeysEverywhere)
{
    const QList<QKeySequence> klavesy = okno->Polozka("Hledat1")->shortcuts();
    EXPECT_TRUE(klavesy.contains(QKeySequence(Qt::CTRL | Qt::Key_F3)));
    EXPECT_TRUE(klavesy.contains(QKeySequence(Qt::CTRL | Qt::Key_F)));
    jadro.nastaveni->okno.bodyVstup = 1;
    TForm25 body(jadro, okno.get());
    EXPECT_EQ(body.Polozka("Hledat1")->shortcuts(), klavesy);
}

TEST_F(Plocha, ASearchWithoutAHitSaysSo)
{
    Projekt();
    // a station that does not exist
    okno->atributyVyhledani.assign(okno->StringGrid1->Druh().hledani.size(), {});
    okno->atributyVyhledani[1] = {true, 0, "nikde"};
    okno->Prikaz("HledatDalsi1");
    EXPECT_EQ(sluzby.Posledni("informace").text, jadro.jazyk->plocha.nicNenalezeno);
    // the next flagged row, when none is flagged
    jadro.nastaveni->okno.bodyVstup = 1;
    TForm25 body(jadro, okno.get());
    body.Polozka("HledatChybu1")->trigger();
    EXPECT_EQ(sluzby.Posledni("informace").text, jadro.jazyk->plocha.zadnyChybny);
}

TEST_F(Plocha, DisabledItemsSayWhyInTheTooltipAndTheStatusBar)
{
    okno->NastavitDostupnost();
    QAction* analyza = okno->Polozka("AnalyzaSuroveMereni1");
    ASSERT_FALSE(analyza->isEnabled());
    EXPECT_EQ(analyza->toolTip().toStdString(), "Nejprve přidejte měření (Hlavní › Přidat ...)");
    EXPECT_EQ(analyza->statusTip(), analyza->toolTip());
    EXPECT_EQ(okno->Polozka("Zpet1")->toolTip().toStdString(), jadro.jazyk->plocha.duvodNeniCoVratit);
    // the mouse on the disabled item writes the reason into the status bar
    QMenu* m = okno->Menu("Vyrovnani1");
    m->popup(QPoint(0, 0));
    QApplication::processEvents();
    QTest::mouseMove(m, m->actionGeometry(analyza).center());
    EXPECT_EQ(okno->statusBar()->currentMessage(), analyza->toolTip());
    m->hide();
    okno->Prikaz("Anglicitina1");
    okno->NastavitDostupnost();
    EXPECT_EQ(analyza->toolTip().toStdString(), "Add measurements first (Main › Add ...)");
    Projekt();
    okno->NastavitDostupnost();
    EXPECT_TRUE(analyza->isEnabled());
    EXPECT_TRUE(analyza->statusTip().isEmpty());
}

TEST_F(Plocha, AfterALanguageSwitchTheMainWindowShowsEveryColumn)
{
    Projekt();
    const int plocha = okno->screen()->availableGeometry().width();
    for (const char* jazyk : {"Anglicitina1", "Cestina1", "Anglicitina1"}) {
        okno->Prikaz(jazyk);
        QApplication::processEvents();
        // every column and the scroll bar, as far as the screen lets the window grow
        const TmrizkaTabulky* g = okno->StringGrid1;
        const int potreba = g->SirkaSloupcu() + g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth() + 4;
        EXPECT_EQ(okno->width(), std::min(std::max(potreba, 640), plocha)) << jazyk;
    }
}

TEST_F(Plocha, TheAprioriDeviationWindowFindsAndSelectsByItsAttributes)
{
    Projekt();
    ASSERT_TRUE(AnalyzaSuroveMereni1(jadro).uspech);
    TForm38 w(jadro, okno.get());
    for (const char* p : {"Hledat1", "HledatDalsi1", "HledatPredchozi1", "VyberDleAtributu1"})
        ASSERT_NE(w.Polozka(p), nullptr) << p;
    EXPECT_EQ(w.Polozka("Hledat1")->shortcuts(), okno->Polozka("Hledat1")->shortcuts());
    std::string trida;
    QTimer::singleShot(0, [&trida] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d) return;
        trida = d->metaObject()->className();
        auto* h = qobject_cast<ThledaniOkno*>(d);
        // the target of the first row
        static_cast<QLineEdit*>(h->hodnoty[3])->setText("1003");
        h->Button_vybrat->click();
    });
    w.Polozka("VyberDleAtributu1")->trigger();
    EXPECT_EQ(trida, "TForm57");
    ASSERT_TRUE(w.Vyber().JeVybrano());
    for (int r = 0; r < w.Mereni().Pocet(); ++r)
        if (w.Vyber().Vybrano(r)) EXPECT_EQ(w.Mereni().zaznam[static_cast<size_t>(r)].cislo_cil, "1003");
}

TEST_F(Plocha, UndoInAPointWindowReachesItsWorkingCopy)
{
    Projekt();
    jadro.nastaveni->okno.bodyVstup = 1;
    TForm25 w(jadro, okno.get());
    const int pocet = w.Body().PocetPlnychBodu();
    ASSERT_GT(pocet, 1);
    w.Vyber().VyberZrusit();
    w.Vyber().hromadny[0] = true;
    w.Smazat(false);
    // the delete runs through its item to be an undo step
    w.Vyber().hromadny[0] = true;
    w.NastavitDostupnost();
    sluzby.odpovedi = {true};
    w.Polozka("Smazat1")->trigger();
    EXPECT_EQ(w.Body().PocetPlnychBodu(), pocet - 2);
    w.NastavitDostupnost();
    ASSERT_TRUE(w.Polozka("Zpet1")->isEnabled());
    EXPECT_NE(w.Polozka("Zpet1")->text().indexOf(QString::fromStdString(jadro.jazyk->tlacitko.smazat)), -1);
    // Ctrl+Z in the point window: its own undo, not the main window's
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 1000));
    QTest::keyClick(w.mrizka, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.Body().PocetPlnychBodu(), pocet - 1);
    // the core's list is untouched until the window closes
    EXPECT_EQ(jadro.souradniceFixniVstup->PocetPlnychBodu(), pocet);
    w.reject();
    EXPECT_EQ(jadro.souradniceFixniVstup->PocetPlnychBodu(), pocet - 1);
}

TEST_F(Plocha, F1OpensTheHelpOfTheActiveWindowInItsLanguage)
{
    okno->activateWindow();
    QApplication::processEvents();
    okno->Prikaz("Napoveda1");
    auto* n = qobject_cast<TnapovedaOkno*>(
        [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<TnapovedaOkno*>(w) && w->isVisible()) return w;
            return static_cast<QWidget*>(nullptr);
        }());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Adresa(), "qrc:/napoveda/cs/hlavni.html");
    EXPECT_NE(n->Prohlizec->toPlainText().indexOf(QString::fromUtf8("Hlavní okno")), -1);
    okno->Prikaz("Anglicitina1");
    EXPECT_EQ(n->Adresa(), "qrc:/napoveda/en/hlavni.html");
    EXPECT_EQ(n->windowTitle(), "Help - Kartavo");
    // every window class of the pages has its section in both languages
    for (const char* trida : {"TForm25", "TForm13", "TForm44", "TForm38", "TForm15", "TForm29", "TForm22"}) {
        const QString s = StrankaNapovedy(trida);
        ASSERT_FALSE(s.isEmpty()) << trida;
        for (const char* j : {"cs", "en"}) {
            QFile f(QString(":/napoveda/%1/%2").arg(j, s.section('#', 0, 0)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << trida << " " << j;
            const QString html = QString::fromUtf8(f.readAll());
            if (s.contains('#')) EXPECT_NE(html.indexOf("name=\"" + s.section('#', 1) + "\""), -1) << trida << " " << j;
        }
    }
    n->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // F1 in another window: the filter of the program opens that window's page
    jadro.nastaveni->okno.bodyVstup = 1;
    TForm25 body(jadro, okno.get());
    body.show();
    body.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&body] { return QApplication::activeWindow() == &body; }, 2000));
    QTest::keyClick(body.mrizka, Qt::Key_F1);
    QWidget* h = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TnapovedaOkno*>(w) && w->isVisible()) h = w;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(static_cast<TnapovedaOkno*>(h)->Adresa(), "qrc:/napoveda/en/body.html");
    h->close();
    body.reject();
}

TEST_F(Plocha, FilesDroppedOnTheWindowOpenAsTheirCommands)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Ukazka("site.kpj")))});
    QDragEnterEvent vstup(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(okno.get(), &vstup);
    EXPECT_TRUE(vstup.isAccepted());
    QDropEvent pusteni(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(okno.get(), &pusteni);
    EXPECT_TRUE(jadro.info->souborProjekt.nacteni);
    EXPECT_EQ(jadro.info->souborProjekt.jmeno, "site.kpj");
    EXPECT_GT(okno->StringGrid1->Druh().PocetPlnych(), 0);
    EXPECT_NE(okno->windowTitle().indexOf("site.kpj"), -1);
}

// The language, the units, the recent projects and the window geometry of one run are there
// in the next; a project still brings its own settings.
TEST(PlochaUloziste, KeepsTheUsersChoicesBetweenLaunches)
{
    const std::string ini = (fs::temp_directory_path() / ("kartavo_uloziste_" + std::to_string(getpid()) + ".ini")).string();
    fs::remove(ini);
    struct Tuklid {
        std::string ini;
        ~Tuklid()
        {
            NastavitUloziste(nullptr);   // the other tests keep nothing
            fs::remove(ini);
        }
    } uklid{ini};
    {
        Tuloziste u(QString::fromStdString(ini));
        NastavitUloziste(&u);
        TskriptovaneSluzby sluzby;
        Tjadro jadro(sluzby);
        TForm2 okno(jadro);
        okno.show();
        okno.Prikaz("Anglicitina1");
        jadro.nastaveni->jednotky.uhel = 2;
        sluzby.odpovediZmen = {TvolbaZmen::neukladat};   // the units changed the empty project
        sluzby.souboryOtevrit = {{Ukazka("site.kpj")}};
        okno.Prikaz("ProjektOtevrit1");
        ASSERT_TRUE(jadro.info->souborProjekt.nacteni);
        okno.Prikaz("Anglicitina1");   // the project has its own language
        jadro.nastaveni->jednotky.uhel = 2;
        okno.resize(okno.width(), 500);
        QApplication::processEvents();
        sluzby.odpovediZmen = {TvolbaZmen::neukladat};
        EXPECT_TRUE(okno.close());
        NastavitUloziste(nullptr);
    }
    Tuloziste u(QString::fromStdString(ini));
    NastavitUloziste(&u);
    TskriptovaneSluzby sluzby;
    Tjadro jadro(sluzby);
    TForm2 okno(jadro);
    okno.show();
    EXPECT_EQ(jadro.nastaveni->typJazyk, 1);
    EXPECT_EQ(jadro.nastaveni->jednotky.uhel, 2);
    EXPECT_EQ(okno.Polozka("Hlavni1")->text().remove('&'), "Main");
    EXPECT_EQ(okno.height(), 500);
    QMenu* posledni = okno.Menu("PosledniProjekty1");
    ASSERT_FALSE(posledni->actions().isEmpty());
    QAction* prvni = posledni->actions().front();
    EXPECT_TRUE(prvni->text().endsWith("site.kpj"));
    prvni->trigger();
    EXPECT_EQ(jadro.info->souborProjekt.jmeno, "site.kpj");
    okno.close();
    NastavitUloziste(nullptr);
    fs::remove(ini);
}
