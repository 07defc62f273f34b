// The progress window of a long read: it appears only after its delay, closes at the end, and
// its cancel button stops a real read of the core with nothing added.
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "observations/MereniSoubory.h"
#include "shell/CteniSPrubehem.h"
#include "shell/Jadro.h"
#include "shell/PrikazySurovaData.h"
#include "ui/SluzbyOkna.h"

namespace fs = std::filesystem;

namespace {

// The desktop services with the file window and the boxes answered by the test, so that a
// failure cannot leave a modal window waiting.
class SluzbyTestu : public TsluzbyOkna {
public:
    std::string soubor;
    std::vector<std::string> boxy;
    bool VybratSouboryOtevrit(const TdotazSoubor&, std::vector<std::string>& jmena, int& index) override
    {
        jmena = {soubor};
        index = typSouboruMTX;
        return true;
    }
    void Oznameni(const std::string&, const std::string& text) override { boxy.push_back(text); }
    TvysledekInformace Informace(const std::string&, const std::string& text, bool) override
    {
        boxy.push_back(text);
        return TvysledekInformace::ok;
    }
};

QProgressDialog* ViditelnyPrubeh()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

class PrubehOkno : public ::testing::Test {
protected:
    void SetUp() override
    {
        jadro.Start();
        sluzby.Pripojit(&jadro, &hlavni);
    }
    SluzbyTestu sluzby;
    Tjadro jadro{sluzby};
    QWidget hlavni;
};

}  // namespace

TEST_F(PrubehOkno, ShownAfterItsDelayClosedAtTheEnd)
{
    // within the delay nothing shows: a small file does not flash the window
    sluzby.zpozdeniPrubehu = 60000;
    EXPECT_TRUE(sluzby.Prubeh("Přidat surová měření\nmaly.mtx", 0.2));
    EXPECT_TRUE(sluzby.Prubeh("Přidat surová měření\nmaly.mtx", 0.6));
    EXPECT_EQ(ViditelnyPrubeh(), nullptr);
    EXPECT_TRUE(sluzby.Prubeh("Přidat surová měření", 1));

    sluzby.zpozdeniPrubehu = 0;
    EXPECT_TRUE(sluzby.Prubeh("Přidat surová měření\nvelky.mtx", 0.25));
    QProgressDialog* d = ViditelnyPrubeh();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->labelText(), "Přidat surová měření\nvelky.mtx");
    EXPECT_EQ(d->value(), d->maximum() / 4);
    ASSERT_NE(d->findChild<QPushButton*>(), nullptr);
    EXPECT_EQ(d->findChild<QPushButton*>()->text(), QString::fromStdString(jadro.jazyk->tlacitko.zrusit));
    EXPECT_TRUE(sluzby.Prubeh("Přidat surová měření", 1));
    EXPECT_EQ(ViditelnyPrubeh(), nullptr);

    // the end of the busy state closes a window the read left open
    EXPECT_TRUE(sluzby.Prubeh("x", 0.5));
    EXPECT_NE(ViditelnyPrubeh(), nullptr);
    sluzby.ZobrazitZpracovani(false, "");
    EXPECT_EQ(ViditelnyPrubeh(), nullptr);
}

TEST_F(PrubehOkno, CancelStopsTheReadAndAddsNothing)
{
    const fs::path cesta = fs::temp_directory_path() / ("kartavo_prubeh_okno_" + std::to_string(::getpid()) + ".mtx");
    {
        std::ofstream f(cesta, std::ios::binary);
        for (int i = 0; i < 40000; ++i)
            f << i / 4 + 1 << " S" << i / 4 << " 1.5 T" << i % 4 << " 1.6 " << 90 * (i % 4) << ".1 100.01 "
              << 100 + i % 4 << ".5\n";
    }
    sluzby.soubor = cesta.string();
    sluzby.zpozdeniPrubehu = 0;
    int klepnuto = 0;
    QTimer klepnuti;
    klepnuti.setInterval(0);
    QObject::connect(&klepnuti, &QTimer::timeout, [&] {
        if (QProgressDialog* d = ViditelnyPrubeh()) {
            if (auto* b = d->findChild<QPushButton*>()) {
                b->click();
                ++klepnuto;
                klepnuti.stop();
            }
        }
    });
    klepnuti.start();
    EXPECT_EQ(PridatSurovaMereni(jadro), kCteniZruseno);
    klepnuti.stop();
    EXPECT_EQ(klepnuto, 1);
    EXPECT_EQ(jadro.mereniSurova->PocetPlnychZaznamu(), 0);
    EXPECT_EQ(jadro.info->VratPocetSouboru(Tinfo::SKUPINA_SUROVA_MERENI), 0);
    EXPECT_TRUE(sluzby.boxy.empty());
    EXPECT_EQ(ViditelnyPrubeh(), nullptr);

    // the next read runs to its end
    EXPECT_EQ(PridatSurovaMereni(jadro), 1);
    EXPECT_EQ(jadro.mereniSurova->PocetPlnychZaznamu(), 40000);
    EXPECT_EQ(ViditelnyPrubeh(), nullptr);
    fs::remove(cesta);
}
