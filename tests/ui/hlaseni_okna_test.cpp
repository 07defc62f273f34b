// The message and confirmation boxes: captions, focus and the keys that close them.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "ui/HlaseniOkna.h"

namespace {

// Runs `akce` on the dialog once its modal loop has started.
template <class Okno, class Akce>
void Po(Okno& okno, Akce akce)
{
    QTimer::singleShot(0, &okno, [&okno, akce] { akce(okno); });
}

TEST(HlaseniOkna, ConfirmationEscapeAnswersNoAndNoHasFocus)
{
    TForm4 okno;
    bool focusNe = false;
    Po(okno, [&focusNe](TForm4& o) {
        focusNe = o.ButtonNe->hasFocus() || o.ButtonNe->isDefault();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&o, &esc);
    });
    EXPECT_FALSE(okno.Zobrazit("Upozornění", "Opravdu?", "Ano", "Ne"));
    EXPECT_TRUE(focusNe);
    EXPECT_EQ(okno.windowTitle(), "Upozornění");
    EXPECT_EQ(okno.ButtonAno->text(), "Ano");
}

TEST(HlaseniOkna, ConfirmationYes)
{
    TForm4 okno;
    Po(okno, [](TForm4& o) { o.ButtonAno->click(); });
    EXPECT_TRUE(okno.Zobrazit("Warning", "Continue?", "Yes", "No"));
}

TEST(HlaseniOkna, MessageBoxShowsSecondButtonOnlyWhenAsked)
{
    TForm3 okno;
    bool druheViditelne = true;
    Po(okno, [&druheViditelne](TForm3& o) {
        druheViditelne = o.Button2->isVisible();
        o.Button1->click();
    });
    EXPECT_EQ(okno.Zobrazit("Chyba", "Text", "OK"), 1);
    EXPECT_FALSE(druheViditelne);
    EXPECT_EQ(okno.Label1->text(), "Text");

    Po(okno, [&druheViditelne](TForm3& o) {
        druheViditelne = o.Button2->isVisible();
        o.Button2->click();
    });
    EXPECT_EQ(okno.Zobrazit("Přidat surová měření", "Přidáno souborů: 1/1", "OK", "Protokol"), 2);
    EXPECT_TRUE(druheViditelne);
}

} // namespace
