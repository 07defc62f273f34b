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

#define KARTAVO_DIALOG_NASTAVENI(Trida, Druh)                                               \
    class Trida : public TnastaveniOkno {                                                  \
    public:                                                                                \
        explicit Trida(Tjadro& jadro, QWidget* parent = nullptr)                           \
            : TnastaveniOkno(jadro, TdruhDialogu::Druh, parent)                            \
        {                                                                                  \
        }                                                                                  \
    };

KARTAVO_DIALOG_NASTAVENI(TForm14, jednotky)
KARTAVO_DIALOG_NASTAVENI(TForm15, sit)
KARTAVO_DIALOG_NASTAVENI(TForm16, kontrola)
KARTAVO_DIALOG_NASTAVENI(TForm31, transformace)
KARTAVO_DIALOG_NASTAVENI(TForm35, vahy)
KARTAVO_DIALOG_NASTAVENI(TForm37, protokol)
KARTAVO_DIALOG_NASTAVENI(TForm41, redukce)
KARTAVO_DIALOG_NASTAVENI(TForm64, zrcadleni)
#undef KARTAVO_DIALOG_NASTAVENI

// The window of a dialog kind, filled and ready to be shown.
TnastaveniOkno* VytvoritOknoNastaveni(Tjadro& jadro, TdruhDialogu druh, QWidget* parent);

// Opens the dialog modally; true when settings were stored.
bool OtevritNastaveni(Tjadro& jadro, TdruhDialogu druh, QWidget* parent);

// The main window's settings items: true when `polozka` opens a settings dialog.
bool JePrikazNastaveni(const std::string& polozka);
// Runs such an item (opens its dialog); false for any other item. `zmeneno` tells whether
// settings were stored (the main window then recaptions and repaints).
bool PrikazNastaveni(Tjadro& jadro, const std::string& polozka, QWidget* okno, bool& zmeneno);
