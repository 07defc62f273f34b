#include "ui/ProtokolOkno.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/Jazyk.h"
#include "report/Protokol.h"
#include "shell/Jadro.h"
#include "shell/PrikazProtokol.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
} // namespace

TForm55::TForm55(Tjadro& j, QWidget* parent) : QDialog(parent), jadro(j)
{
    setObjectName("Form55");
    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Label1 = new QLabel(this);
    UlozitJako1 = new QPushButton(this);
    Zavrit1 = new QPushButton(this);
    auto* dole = new QHBoxLayout;
    dole->addWidget(Label1, 1);
    dole->addWidget(UlozitJako1);
    dole->addWidget(Zavrit1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(RichEdit1, 1);
    l->addLayout(dole);
    resize(900, 650);
    connect(UlozitJako1, &QPushButton::clicked, this, [this] { UlozitProtokol(jadro); });
    connect(Zavrit1, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm55::Nacist()
{
    const Tjazyk& j = *jadro.jazyk;
    setWindowTitle(Q(NadpisProtokolu(jadro)));
    UlozitJako1->setText(Q(j.tlacitko.ulozit + " " + j.tlacitko.jako + " ..."));
    Zavrit1->setText(Q(j.tlacitko.ukoncit));
    const Tprotokol* p = VybranyProtokol(jadro);
    RichEdit1->setPlainText(p ? Q(p->Text()).replace("\r\n", "\n") : QString());
    Label1->setText(QString::number(p ? p->PocetRadku() : 0));
}
