/*
 * Builds a settings dialog from the core's field description for one dialog kind, shows the
 * current values as texts, and hands the edited texts back to the core to store. Vytvorit creates
 * the widgets once, keeping one Tprvek in prvky per described field, so index i means the same
 * field in prvky, the description, the core's texts and Texty(). NastavitPopisky applies the
 * captions in the current language. Nacist loads the values, sets which fields are enabled and
 * records snimek. Vlozit later compares the edited texts with snimek through UlozitDialog, so
 * Nacist must run before the dialog is used. The free functions create the window class for a
 * kind, run it modally, and map main-window menu items to dialog kinds.
 */
#include "ui/NastaveniOkna.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/Funkce.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "shell/Jadro.h"

namespace {
// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
} // namespace

TnastaveniOkno::TnastaveniOkno(Tjadro& j, TdruhDialogu d, QWidget* parent) : QDialog(parent), jadro(j), druh(d)
{
    setObjectName(Q(TridaDialogu(d)).mid(1));   // "Form14", as the other windows
    setModal(true);
    // Vytvorit must come first: NastavitPopisky indexes prvky and sets the texts of Button1 and
    // Button2, which only Vytvorit creates.
    Vytvorit();
    NastavitPopisky();

    auto* kopirovat = new QAction(this);
    kopirovat->setObjectName("Kopirovat1");
    kopirovat->setText(Q(jadro.jazyk->tlacitko.kopirovat));
    kopirovat->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // With this context the shortcut fires only while the focus is inside this dialog, so other
    // windows keep their own Ctrl+P.
    kopirovat->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(kopirovat, &QAction::triggered, this, [this] { Kopirovat(); });
    addAction(kopirovat);
    // The right-click menu lists the widget's actions, which here is only the copy action.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TnastaveniOkno::Vytvorit()
{
    const auto& pole = PopisDialogu(druh).pole;
    // Fields that get no widget, such as column breaks, keep an all-null entry, so the indices
    // stay aligned with the description.
    prvky.resize(pole.size());
    auto* hlavni = new QVBoxLayout(this);
    auto* sloupce = new QHBoxLayout;
    hlavni->addLayout(sloupce);
    auto* sloupec = new QVBoxLayout;
    sloupce->addLayout(sloupec);
    // The form is created lazily. A column break resets it to null so the next field opens a new
    // form in the new column. A heading replaces it with the frame's own form, so the fields that
    // follow go inside that frame until the next heading or column break.
    QFormLayout* form = nullptr;
    auto Form = [&]() {
        if (!form) {
            form = new QFormLayout;
            form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            form->setLabelAlignment(Qt::AlignLeft);
            sloupec->addLayout(form);
        }
        return form;
    };

    for (std::size_t i = 0; i < pole.size(); ++i) {
        const TpoleDialogu& p = pole[i];
        Tprvek& w = prvky[i];
        switch (p.druh) {
        case TdruhPole::sloupec:
            // The stretch pushes the finished column's contents to the top before the next column
            // starts.
            sloupec->addStretch(1);
            sloupec = new QVBoxLayout;
            sloupce->addLayout(sloupec);
            form = nullptr;
            break;
        case TdruhPole::nadpis: {
            auto* ram = new QGroupBox(this);
            w.nadpis = ram;
            form = new QFormLayout(ram);
            form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            sloupec->addWidget(ram);
            break;
        }
        case TdruhPole::cislo:
        case TdruhPole::cteni:
            w.popisek = new QLabel(this);
            w.edit = new QLineEdit(this);
            w.edit->setObjectName(Q(p.nazev));
            w.edit->setAlignment(Qt::AlignRight);
            w.edit->setMinimumWidth(110);
            w.edit->setReadOnly(p.druh == TdruhPole::cteni);
            if (p.druh == TdruhPole::cteni) {
                // shown, not edited: no focus and the window's background
                w.edit->setFocusPolicy(Qt::NoFocus);
                w.edit->setStyleSheet("QLineEdit { background: palette(window); }");
            }
            // The buddy lets the label's mnemonic move the focus to the field.
            w.popisek->setBuddy(w.edit);
            Form()->addRow(w.popisek, w.edit);
            break;
        case TdruhPole::zaskrtnuti:
            w.box = new QCheckBox(this);
            w.box->setObjectName(Q(p.nazev));
            // a report section's list stands beside its box, on the same row
            if (i + 1 < pole.size() && pole[i + 1].povolujeJej == static_cast<int>(i)) break;
            Form()->addRow(w.box);
            break;
        case TdruhPole::seznam:
            w.seznam = new QComboBox(this);
            w.seznam->setObjectName(Q(p.nazev));
            if (p.povolujeJej >= 0) {
                QCheckBox* box = prvky[static_cast<std::size_t>(p.povolujeJej)].box;
                Form()->addRow(box, w.seznam);
                QComboBox* s = w.seznam;
                // This keeps the list's enabled state following the box live; Nacist sets the
                // starting state.
                connect(box, &QCheckBox::toggled, s, &QWidget::setEnabled);
            } else {
                w.popisek = new QLabel(this);
                w.popisek->setBuddy(w.seznam);
                Form()->addRow(w.popisek, w.seznam);
            }
            break;
        case TdruhPole::volba: {
            w.volba = new QButtonGroup(this);
            // the caption stands above the buttons unless the heading already says it
            const bool popisekNadpisu = i > 0 && pole[i - 1].druh == TdruhPole::nadpis;
            if (!popisekNadpisu) {
                w.popisek = new QLabel(this);
                Form()->addRow(w.popisek);
            }
            // There is one radio button per item in the current language, and each button's id is
            // its item index. Texty reports that id through checkedId.
            const std::size_t pocet = p.polozky(*jadro.jazyk).size();
            for (std::size_t k = 0; k < pocet; ++k) {
                auto* r = new QRadioButton(this);
                r->setObjectName(Q(p.nazev + "." + std::to_string(k)));
                w.volba->addButton(r, static_cast<int>(k));
                Form()->addRow(r);
            }
            break;
        }
        }
    }
    sloupec->addStretch(1);

    // a field used only with one choice of its radio buttons
    for (std::size_t i = 0; i < pole.size(); ++i) {
        // povolujeVolba is the index of the radio-group field and povolujePolozka the button id
        // that enables field i.
        const int v = pole[i].povolujeVolba;
        if (v < 0 || !prvky[static_cast<std::size_t>(v)].volba) continue;
        QWidget* cil = prvky[i].edit;
        QLabel* popisek = prvky[i].popisek;
        const int polozka = pole[i].povolujePolozka;
        connect(prvky[static_cast<std::size_t>(v)].volba, &QButtonGroup::idToggled, this,
                [cil, popisek, polozka](int id, bool zapnuto) {
                    // idToggled fires both for the button turning off and for the one turning on.
                    // For example, with polozka 2, choosing button 2 enables the field and
                    // choosing any other button disables it again.
                    if (id != polozka) return;
                    cil->setEnabled(zapnuto);
                    if (popisek) popisek->setEnabled(zapnuto);
                });
    }

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch(1);
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    // Enter always means the first button, whichever button has the focus
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    Button1->setDefault(true);
    tlacitka->addWidget(Button1);
    tlacitka->addWidget(Button2);
    hlavni->addLayout(tlacitka);
    // Vlozit's result is not needed here: on a refusal it has already kept the dialog open.
    connect(Button1, &QPushButton::clicked, this, [this] { Vlozit(); });
    // Rejecting leaves ulozeno as Nacist set it, false.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// This can run more than once (Nacist calls it again), so it must rebuild texts rather than add to
// them.
void TnastaveniOkno::NastavitPopisky()
{
    const Tjazyk& j = *jadro.jazyk;
    setWindowTitle(Q(TitulekDialogu(j, druh)));
    const auto& pole = PopisDialogu(druh).pole;
    for (std::size_t i = 0; i < pole.size(); ++i) {
        const TpoleDialogu& p = pole[i];
        Tprvek& w = prvky[i];
        const QString popisek = Q(PopisekPole(j, p));
        // nadpis is only ever set to a QGroupBox in Vytvorit, so the static cast holds.
        if (w.nadpis) static_cast<QGroupBox*>(w.nadpis)->setTitle(popisek);
        if (w.popisek) w.popisek->setText(popisek);
        if (w.edit && p.druh == TdruhPole::cislo) {
            // the accepted range, so that an emptied field explains itself
            const Tnastaveni& n = *jadro.nastaveni;
            const std::string u = JednotkaPole(j, p.jednotka);
            // The tooltip has the form "lower < x < upper", plus a blank and the unit when
            // JednotkaPole gives one. The bounds come through MezVJednotce from the current
            // settings.
            w.edit->setToolTip(Q(CisloNaText(MezVJednotce(n, p, p.dolni)) + " < x < " +
                                 CisloNaText(MezVJednotce(n, p, p.horni)) + (u.empty() ? "" : " " + u)));
        }
        if (w.box) w.box->setText(popisek);
        if (w.seznam) {
            // clear() drops the current index, so it is saved first and restored after the items
            // are rebuilt in the current language.
            const int k = w.seznam->currentIndex();
            w.seznam->clear();
            for (const std::string& t : p.polozky(j)) w.seznam->addItem(Q(t));
            w.seznam->setCurrentIndex(k);
        }
        if (w.volba) {
            const auto polozky = p.polozky(j);
            for (QAbstractButton* b : w.volba->buttons()) {
                const int k = w.volba->id(b);
                // A button whose id has no item keeps its previous text.
                if (k >= 0 && k < static_cast<int>(polozky.size())) b->setText(Q(polozky[static_cast<std::size_t>(k)]));
            }
        }
    }
    Button1->setText(Q(TlacitkoVlozit(j)));
    Button2->setText(Q(TlacitkoUkoncit(j)));
}

void TnastaveniOkno::Nacist()
{
    // The captions are refreshed first so that the lists hold their items before the loaded
    // indices are set.
    NastavitPopisky();
    const auto& pole = PopisDialogu(druh).pole;
    // texty is read at every field index, so the core must return at least one text per field.
    const std::vector<std::string> texty = TextyDialogu(jadro, druh);
    for (std::size_t i = 0; i < pole.size(); ++i) {
        Tprvek& w = prvky[i];
        const QString t = Q(texty[i]);
        if (w.edit) w.edit->setText(t);
        // Only the exact text "1" ticks a box.
        if (w.box) w.box->setChecked(texty[i] == "1");
        // A text that is not a number converts to 0, which selects the first item.
        if (w.seznam) w.seznam->setCurrentIndex(t.toInt());
        if (w.volba) {
            const std::vector<bool> dostupne = pole[i].dostupne ? pole[i].dostupne(jadro) : std::vector<bool>();
            for (QAbstractButton* b : w.volba->buttons()) {
                const int k = w.volba->id(b);
                // If dostupne is empty, or shorter than the number of buttons, the extra buttons
                // stay enabled. For example, {true, false} with three buttons enables 0 and 2 and
                // disables 1.
                b->setEnabled(k >= static_cast<int>(dostupne.size()) || dostupne[static_cast<std::size_t>(k)]);
            }
            // Checking a button fires the connections from Vytvorit only if its state changes. The
            // loop below therefore sets every dependent field explicitly, which also covers the
            // case where no button is checked.
            if (QAbstractButton* b = w.volba->button(t.toInt())) b->setChecked(true);
        }
    }
    for (std::size_t i = 0; i < pole.size(); ++i) {
        const int v = pole[i].povolujeVolba;
        if (v < 0 || !prvky[i].edit || !prvky[static_cast<std::size_t>(v)].volba) continue;
        const bool zapnuto = prvky[static_cast<std::size_t>(v)].volba->checkedId() == pole[i].povolujePolozka;
        prvky[i].edit->setEnabled(zapnuto);
        if (prvky[i].popisek) prvky[i].popisek->setEnabled(zapnuto);
    }
    // a report section's list is usable only while its box is ticked
    for (std::size_t i = 0; i < pole.size(); ++i)
        if (pole[i].povolujeJej >= 0 && prvky[i].seznam)
            prvky[i].seznam->setEnabled(prvky[static_cast<std::size_t>(pole[i].povolujeJej)].box->isChecked());
    // The snapshot is taken through Texty after all values are set, so trimming and index
    // conversion match what Vlozit will read later.
    snimek = Texty();
    ulozeno = false;
    // Enter still stores, because keyPressEvent handles it whichever widget has the focus.
    Button2->setFocus();
}

std::vector<std::string> TnastaveniOkno::Texty() const
{
    // Each field yields exactly one text, taken from the first widget present in the order entry,
    // box, list, radio group. An unselected list or an unchecked radio group gives "-1"; fields
    // without a widget give "".
    std::vector<std::string> t;
    for (const Tprvek& w : prvky) {
        if (w.edit) t.push_back(w.edit->text().trimmed().toStdString());
        else if (w.box) t.push_back(w.box->isChecked() ? "1" : "0");
        else if (w.seznam) t.push_back(std::to_string(w.seznam->currentIndex()));
        else if (w.volba) t.push_back(std::to_string(w.volba->checkedId()));
        else t.emplace_back();
    }
    return t;
}

bool TnastaveniOkno::Vlozit()
{
    std::vector<std::string> texty = Texty();
    // a read-only value is never stored; it may not even be what the core would show now
    for (std::size_t i = 0; i < prvky.size(); ++i)
        if (prvky[i].edit && prvky[i].edit->isReadOnly()) texty[i] = snimek[i];
    // The core gets both the old and the new texts. It reports whether anything changed, whether
    // it stored, and the indices of refused fields in r.chybne.
    const TvysledekDialogu r = UlozitDialog(jadro, druh, snimek, texty);
    if (r.zmena && !r.ulozeno) {
        for (int i : r.chybne)
            if (QLineEdit* e = prvky[static_cast<std::size_t>(i)].edit) e->clear();
        if (!r.chybne.empty())
            if (QWidget* w = Pole(r.chybne.front())) w->setFocus();
        return false;
    }
    // This branch also covers "nothing changed", where the dialog closes and ulozeno takes the
    // core's answer.
    ulozeno = r.ulozeno;
    accept();
    return true;
}

void TnastaveniOkno::Kopirovat()
{
    // This copies what the fields hold now, even if it was never stored.
    QApplication::clipboard()->setText(Q(TextDialoguDoSchranky(*jadro.jazyk, druh, Texty())));
}

QWidget* TnastaveniOkno::Pole(int i) const
{
    // An out-of-range index and a field without a widget, such as a heading, both give nullptr.
    if (i < 0 || i >= static_cast<int>(prvky.size())) return nullptr;
    const Tprvek& w = prvky[static_cast<std::size_t>(i)];
    if (w.edit) return w.edit;
    if (w.box) return w.box;
    if (w.seznam) return w.seznam;
    // Radio ids start at 0, so the button with id 0 is the first one.
    if (w.volba && !w.volba->buttons().isEmpty()) return w.volba->button(0);
    return nullptr;
}

QWidget* TnastaveniOkno::Pole(const std::string& nazev) const
{
    const auto& pole = PopisDialogu(druh).pole;
    // The first field whose name matches wins.
    for (std::size_t i = 0; i < pole.size(); ++i)
        if (pole[i].nazev == nazev) return Pole(static_cast<int>(i));
    return nullptr;
}

void TnastaveniOkno::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Keypad Enter arrives with KeypadModifier. Enter with Shift, Ctrl or Alt falls through to
        // QDialog.
        if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
            Vlozit();
            return;
        }
    }
    if (e->key() == Qt::Key_Escape) {
        // Escape closes whatever the modifiers are, without storing.
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TnastaveniOkno::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The dialog is placed only on its first show; later shows keep the position it has.
    if (umisteno) return;
    umisteno = true;
    adjustSize();
    // centred on the window that opened it, kept on its screen
    QWidget* nad = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    // If the dialog itself is the active window, it is not centred on itself.
    if (nad && nad != this) {
        QRect r = rect();
        r.moveCenter(nad->frameGeometry().center());
        if (QScreen* s = nad->screen()) {
            const QRect obrazovka = s->availableGeometry();
            // The right and bottom edges are clamped before the left and top, so a dialog larger
            // than the screen keeps its top-left corner visible. For example, on a screen spanning
            // 0..1919, a dialog 2000 wide is first moved right to 1919, leaving its left edge at
            // -81, and then moved left to 0.
            if (r.right() > obrazovka.right()) r.moveRight(obrazovka.right());
            if (r.bottom() > obrazovka.bottom()) r.moveBottom(obrazovka.bottom());
            if (r.left() < obrazovka.left()) r.moveLeft(obrazovka.left());
            if (r.top() < obrazovka.top()) r.moveTop(obrazovka.top());
        }
        move(r.topLeft());
    }
}

TnastaveniOkno* VytvoritOknoNastaveni(Tjadro& jadro, TdruhDialogu druh, QWidget* parent)
{
    TnastaveniOkno* w = nullptr;
    // Each kind gets its own subclass, so className() and qobject_cast identify the window.
    switch (druh) {
    case TdruhDialogu::jednotky: w = new TForm14(jadro, parent); break;
    case TdruhDialogu::sit: w = new TForm15(jadro, parent); break;
    case TdruhDialogu::kontrola: w = new TForm16(jadro, parent); break;
    case TdruhDialogu::transformace: w = new TForm31(jadro, parent); break;
    case TdruhDialogu::vahy: w = new TForm35(jadro, parent); break;
    case TdruhDialogu::protokol: w = new TForm37(jadro, parent); break;
    case TdruhDialogu::redukce: w = new TForm41(jadro, parent); break;
    case TdruhDialogu::zrcadleni: w = new TForm64(jadro, parent); break;
    }
    // The window is filled here, so callers never see one that was not loaded.
    w->Nacist();
    return w;
}

bool OtevritNastaveni(Tjadro& jadro, TdruhDialogu druh, QWidget* parent)
{
    TnastaveniOkno* w = VytvoritOknoNastaveni(jadro, druh, parent);
    w->exec();
    const bool ulozeno = w->Ulozeno();
    // Ulozeno is read before the window is deleted.
    delete w;
    return ulozeno;
}

bool JePrikazNastaveni(const std::string& polozka)
{
    TdruhDialogu d{};
    // Only whether the item is recognised matters; the kind found is discarded.
    return DialogPolozkyMenu(polozka, d);
}

bool PrikazNastaveni(Tjadro& jadro, const std::string& polozka, QWidget* okno, bool& zmeneno)
{
    TdruhDialogu druh{};
    // zmeneno is cleared first, so it is defined even when the item is not a settings item.
    zmeneno = false;
    if (!DialogPolozkyMenu(polozka, druh)) return false;
    zmeneno = OtevritNastaveni(jadro, druh, okno);
    return true;
}
