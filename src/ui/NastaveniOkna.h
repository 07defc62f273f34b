#pragma once
// The settings dialogs: one form laid out from the field description of the core
// (shell/PrikazyNastaveni.h), and the eight windows as thin subclasses of it.
#include <QDialog>
#include <string>
#include <vector>

#include "shell/PrikazyNastaveni.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Tjadro;

class TnastaveniOkno : public QDialog {
    Q_OBJECT
public:
    TnastaveniOkno(Tjadro& jadro, TdruhDialogu druh, QWidget* parent = nullptr);

    // Shows the current settings in display units, takes the snapshot and gives the focus to
    // the second button.
    void Nacist();
    // The first button and Enter: closes without storing when nothing changed; otherwise stores
    // and closes, or empties the refused fields and keeps the dialog open with the focus on the
    // first of them. True when the dialog closed.
    bool Vlozit();
    // What the fields hold now, one text per field of the description.
    std::vector<std::string> Texty() const;
    // The text form of the dialog into the clipboard (Ctrl+P).
    void Kopirovat();

    TdruhDialogu Druh() const { return druh; }
    bool Ulozeno() const { return ulozeno; }
    // The widget of field i (entry field, check box, list, or the first radio button).
    QWidget* Pole(int i) const;
    // The same by the setting's name; nullptr when the dialog has no such field.
    QWidget* Pole(const std::string& nazev) const;

    QPushButton* Button1 = nullptr;   // "Vložit [Ent]"
    QPushButton* Button2 = nullptr;   // "Ukončit [Esc]"

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct Tprvek {
        QLabel* popisek = nullptr;
        QLineEdit* edit = nullptr;
        QCheckBox* box = nullptr;
        QComboBox* seznam = nullptr;
        QButtonGroup* volba = nullptr;
        QWidget* nadpis = nullptr;   // the frame of a heading
    };
    void Vytvorit();
    void NastavitPopisky();

    Tjadro& jadro;
    TdruhDialogu druh;
    std::vector<Tprvek> prvky;
    std::vector<std::string> snimek;
    bool ulozeno = false;
    bool umisteno = false;
};

// The eight windows by their class names (the meta-object knows them, so qobject_cast and
// className() find each one).

// Settings - units and rounding.
class TForm14 : public TnastaveniOkno {
    Q_OBJECT
public:
    explicit TForm14(Tjadro& jadro, QWidget* parent = nullptr) : TnastaveniOkno(jadro, TdruhDialogu::jednotky, parent) {}
};

// Settings - network adjustment.
class TForm15 : public TnastaveniOkno {
    Q_OBJECT
public:
    explicit TForm15(Tjadro& jadro, QWidget* parent = nullptr) : TnastaveniOkno(jadro, TdruhDialogu::sit, parent) {}
};

// Settings - check limits.
class TForm16 : public TnastaveniOkno {
    Q_OBJECT
public:
    explicit TForm16(Tjadro& jadro, QWidget* parent = nullptr) : TnastaveniOkno(jadro, TdruhDialogu::kontrola, parent) {}
};

// Settings - transformation with adjustment.
class TForm31 : public TnastaveniOkno {
    Q_OBJECT
public:
    explicit TForm31(Tjadro& jadro, QWidget* parent = nullptr) : TnastaveniOkno(jadro, TdruhDialogu::transformace, parent) {}
};

// Settings - a-priori accuracy of the network.
class TForm35 : public TnastaveniOkno {
    Q_OBJECT
public:
    explicit TForm35(Tjadro& jadro, QWidget* parent = nullptr) : TnastaveniOkno(jadro, TdruhDialogu::vahy, parent) {}
};

// Settings - report contents.
class TForm37 : public TnastaveniOkno {
    Q_OBJECT
public:
    explicit TForm37(Tjadro& jadro, QWidget* parent = nullptr) : TnastaveniOkno(jadro, TdruhDialogu::protokol, parent) {}
};

// Settings - distance reduction.
class TForm41 : public TnastaveniOkno {
    Q_OBJECT
public:
    explicit TForm41(Tjadro& jadro, QWidget* parent = nullptr) : TnastaveniOkno(jadro, TdruhDialogu::redukce, parent) {}
};

// Settings - mirroring offsets.
class TForm64 : public TnastaveniOkno {
    Q_OBJECT
public:
    explicit TForm64(Tjadro& jadro, QWidget* parent = nullptr) : TnastaveniOkno(jadro, TdruhDialogu::zrcadleni, parent) {}
};

// The window of a dialog kind, filled and ready to be shown.
TnastaveniOkno* VytvoritOknoNastaveni(Tjadro& jadro, TdruhDialogu druh, QWidget* parent);

// Opens the dialog modally; true when settings were stored.
bool OtevritNastaveni(Tjadro& jadro, TdruhDialogu druh, QWidget* parent);

// The main window's settings items: true when `polozka` opens a settings dialog.
bool JePrikazNastaveni(const std::string& polozka);
// Runs such an item (opens its dialog); false for any other item. `zmeneno` tells whether
// settings were stored (the main window then recaptions and repaints).
bool PrikazNastaveni(Tjadro& jadro, const std::string& polozka, QWidget* okno, bool& zmeneno);
