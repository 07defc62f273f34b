/*
 * Builds the about box from the current language's texts. The product name is large and bold,
 * followed by the version and date, a wrapped description, and the author with contact. All labels
 * are centred, and the OK button closes the dialog with accept.
 */
#include "ui/OProgramuOkno.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/Jazyk.h"
#include "shell/Jadro.h"

TForm21::TForm21(Tjadro& jadro, QWidget* parent) : QDialog(parent)
{
    setObjectName("Form21");
    const Tjazyk& j = *jadro.jazyk;
    auto Q = [](const std::string& s) { return QString::fromStdString(s); };
    setWindowTitle(Q(j.nadpis.oPragramu));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 18, 24, 14);
    Label_nazev = new QLabel(Q(j.popis.kartavoNazev), this);
    QFont f = Label_nazev->font();
    // The name's size is twice the label's inherited point size, so it scales with the system
    // font.
    f.setPointSizeF(f.pointSizeF() * 2);
    f.setBold(true);
    Label_nazev->setFont(f);
    Label_verze = new QLabel(Q(j.popis.verzeCislo + " " + j.popis.verzeDatum), this);
    auto* popis = new QLabel(Q(j.popis.komplexniZpracovani), this);
    popis->setWordWrap(true);
    Label_autor = new QLabel(Q(j.popis.oProgramuAutor + "\n" + j.popis.oProgramuKontakt), this);
    for (auto* w : {Label_nazev, Label_verze, popis, Label_autor}) {
        w->setAlignment(Qt::AlignHCenter);
        l->addWidget(w);
    }
    Button_ok = new QPushButton(Q(j.tlacitko.ok), this);
    Button_ok->setDefault(true);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(Button_ok);
    b->addStretch();
    l->addSpacing(8);
    l->addLayout(b);
    connect(Button_ok, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(380);
}
