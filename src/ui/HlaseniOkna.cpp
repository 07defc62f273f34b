#include "ui/HlaseniOkna.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* novyText(QWidget* rodic)
{
    auto* l = new QLabel(rodic);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(380);
    return l;
}

} // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form3");
    setWindowFlag(Qt::Tool);
    setModal(true);
    Label1 = novyText(this);
    Button1 = new QPushButton(this);
    Button2 = new QPushButton(this);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(Button2);
    tlacitka->addWidget(Button1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1, 1);
    l->addLayout(tlacitka);
    resize(400, 96);
    connect(Button1, &QPushButton::clicked, this, [this] { vysledek = 1; accept(); });
    connect(Button2, &QPushButton::clicked, this, [this] { vysledek = 2; accept(); });
}

int TForm3::Zobrazit(const QString& nadpis, const QString& text, const QString& tlacitkoOk,
                     const QString& druheTlacitko)
{
    setWindowTitle(nadpis);
    Label1->setText(text);
    Button1->setText(tlacitkoOk);
    Button2->setVisible(!druheTlacitko.isEmpty());
    Button2->setText(druheTlacitko);
    Button1->setDefault(true);
    Button1->setFocus();
    vysledek = 0;
    exec();
    return vysledek;
}

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    setObjectName("Form4");
    setWindowFlag(Qt::Tool);
    setModal(true);
    Label1 = novyText(this);
    ButtonAno = new QPushButton(this);
    ButtonNe = new QPushButton(this);
    ButtonAno->setAutoDefault(false);
    ButtonNe->setAutoDefault(true);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(ButtonAno);
    tlacitka->addWidget(ButtonNe);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1, 1);
    l->addLayout(tlacitka);
    resize(400, 96);
    connect(ButtonAno, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonNe, &QPushButton::clicked, this, &QDialog::reject);
}

bool TForm4::Zobrazit(const QString& nadpis, const QString& text, const QString& ano, const QString& ne)
{
    setWindowTitle(nadpis);
    Label1->setText(text);
    ButtonAno->setText(ano);
    ButtonNe->setText(ne);
    ButtonNe->setDefault(true);
    ButtonNe->setFocus();
    // Escape rejects the dialog, which answers "No".
    return exec() == QDialog::Accepted;
}

TzmenyOkno::TzmenyOkno(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormZmeny");
    setWindowFlag(Qt::Tool);
    setModal(true);
    Label1 = novyText(this);
    ButtonUlozit = new QPushButton(this);
    ButtonNeukladat = new QPushButton(this);
    ButtonZrusit = new QPushButton(this);
    for (QPushButton* b : {ButtonUlozit, ButtonNeukladat}) b->setAutoDefault(false);
    ButtonZrusit->setAutoDefault(true);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(ButtonUlozit);
    tlacitka->addWidget(ButtonNeukladat);
    tlacitka->addWidget(ButtonZrusit);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1, 1);
    l->addLayout(tlacitka);
    resize(420, 96);
    connect(ButtonUlozit, &QPushButton::clicked, this, [this] { vysledek = 1; accept(); });
    connect(ButtonNeukladat, &QPushButton::clicked, this, [this] { vysledek = 2; accept(); });
    connect(ButtonZrusit, &QPushButton::clicked, this, &QDialog::reject);
}

int TzmenyOkno::Zobrazit(const QString& nadpis, const QString& text, const QString& ulozit, const QString& neukladat,
                         const QString& zrusit)
{
    setWindowTitle(nadpis);
    Label1->setText(text);
    ButtonUlozit->setText(ulozit);
    ButtonNeukladat->setText(neukladat);
    ButtonZrusit->setText(zrusit);
    ButtonZrusit->setDefault(true);
    ButtonZrusit->setFocus();
    vysledek = 0;
    exec();
    return vysledek;
}
