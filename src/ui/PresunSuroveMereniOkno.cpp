/*
 * Asks for the serial to move the selected raw records to. The list starts with a blank item,
 * followed by 1 up to one past the last serial, and the move button is enabled only while a number
 * is chosen.
 */
#include "ui/PresunSuroveMereniOkno.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/Jazyk.h"
#include "observations/Mereni.h"
#include "shell/Jadro.h"

TForm6::TForm6(Tjadro& jadro, QWidget* parent) : QDialog(parent)
{
    setObjectName("Form6");
    const Tjazyk& j = *jadro.jazyk;
    setWindowTitle(QString::fromStdString(j.nadpis.presunoutMereni));
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(QString::fromStdString(j.hlaseni.presunVybranychZaznamu), this);
    Label1->setWordWrap(true);
    l->addWidget(Label1);
    ComboBox1 = new QComboBox(this);
    const int posledni = jadro.mereniSurova->PosledniPoradi();
    ComboBox1->addItem(QString());
    // For example, with last serial 3 the items are blank, 1, 2, 3 and 4, where 4 is a serial
    // after the last one.
    for (int i = 1; i <= posledni + 1; ++i) ComboBox1->addItem(QString::number(i));
    l->addWidget(ComboBox1);
    Label1->setBuddy(ComboBox1);
    auto* b = new QHBoxLayout;
    Button_ukoncit = new QPushButton(QString::fromStdString(j.tlacitko.ukoncit + " [Esc]"), this);
    Button_presun = new QPushButton(QString::fromStdString(j.tlacitko.presun + " [Ent]"), this);
    Button_presun->setDefault(true);
    b->addStretch();
    b->addWidget(Button_presun);
    b->addWidget(Button_ukoncit);
    l->addLayout(b);
    // Enter confirms only when a serial is chosen.
    auto dostupnost = [this] { Button_presun->setEnabled(Poradi() > 0); };
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, dostupnost);
    dostupnost();
    connect(Button_presun, &QPushButton::clicked, this, [this] {
        // The check is repeated here because the button is the default and can be triggered from
        // the keyboard.
        if (Poradi() > 0) accept();
    });
    connect(Button_ukoncit, &QPushButton::clicked, this, &QDialog::reject);
    ComboBox1->setFocus();
    setMinimumWidth(360);
}

// The blank item converts to 0.
int TForm6::Poradi() const { return ComboBox1->currentText().toInt(); }
