#pragma once
// The three window shapes built on the table machinery (ui/Tabulka.h):
//   TtabulkaOkno  - a list window: menu bar, caption row, grid over a list kind, status row;
//                   the list commands of the kind (select all / none, copy, find, select by
//                   attributes, similarity selections, next flagged row) are created from the
//                   kind's `prikazy`; a window adds its own with PridatPrikaz;
//   TeditorZaznamu - a record editor laid out from field descriptions (label, value, unit and
//                   validity mark per row) with insert, clear, close and insert-and-close;
//   ThledaniOkno  - the find / select-by-attributes dialog built from the kind's searchable
//                   fields.
// The numbered windows are thin subclasses that only choose the description (TForm7, TForm10,
// TForm5, TForm56, ...).
#include <QDialog>
#include <QKeySequence>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/Tabulka.h"
#include "ui/Tabulka.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class Tjadro;

using TpopisekFn = std::function<std::string(const Tjazyk&)>;

// The find command has the same keys in every window: Ctrl+F3 (shown in the menus) and Ctrl+F.
QList<QKeySequence> KlavesyHledani();
QKeySequence KlavesaHledani();
// Tells the user that a search found nothing (`chybne`: no flagged row); `nadpis` is the
// caption of the command.
void NicNenalezeno(Tjadro& jadro, const QString& nadpis, bool chybne = false);
// A window as wide as its title needs (the window manager cuts a longer title): the title in
// the title bar's font with room for its buttons; a window of fixed width keeps it fixed.
void SirkaProNadpis(QWidget* okno);

class TtabulkaOkno : public QDialog {
    Q_OBJECT
public:
    explicit TtabulkaOkno(Tjadro& jadro, QWidget* parent = nullptr);

    // The list kind, the window title and the status text (called at every refresh).
    void Nastavit(const TdruhSeznamu& druh, TpopisekFn nadpis, std::function<std::string()> stav = {});
    // A command of the window: menu (by name, created on first use with `popisekMenu`), item
    // name, caption, shortcut, action and enabling rule (none = always).
    QAction* PridatPrikaz(const std::string& menu, const std::string& jmeno, TpopisekFn popisek,
                          const QKeySequence& klavesa, std::function<void()> akce,
                          std::function<bool()> povoleno = {}, bool doPopup = false);
    void PridatMenu(const std::string& jmeno, TpopisekFn popisek);
    // Why the item `jmeno` is disabled (its tooltip while disabled); none for the rest.
    void NastavitDuvod(const std::string& jmeno, std::function<std::string()> duvod);
    // "Zpět" (Ctrl+Z) and "Znovu" (Ctrl+Y) of the core's undo stack at the top of the menu `menu`.
    void PridatZpet(const std::string& menu);
    // A submenu `jmeno` at the end of the menu `rodic`; its items are added with PridatPrikaz.
    void PridatPodmenu(const std::string& rodic, const std::string& jmeno, TpopisekFn popisek);

    void NastavitPopisky();
    void NastavitDostupnost();
    void Obnovit();

    QAction* Polozka(const std::string& jmeno) const;
    QMenu* Menu(const std::string& jmeno) const;
    // The caption function of the item `jmeno` (empty for an unknown item).
    TpopisekFn PopisekPrikazu(const std::string& jmeno) const;

    TmrizkaTabulky* mrizka = nullptr;
    QLabel* Label_popis = nullptr;
    QLabel* Label_stav = nullptr;
    QMenuBar* lista = nullptr;
    QMenu* PopupMenu1 = nullptr;
    Tkriteria atributyVyber, atributyVyhledani;

protected:
    Tjadro& jadro;
    // Opens the find (rezim 1) or select-by-attributes (2) dialog over `kriteria`; a window
    // with its own dialog class overrides it.
    virtual void OtevritHledani(int rezim, Tkriteria& kriteria);
    // Runs the action of the item `jmeno`; a window over an input list records it as an undo
    // step of the core.
    virtual void Spustit(const std::string& jmeno, const std::function<void()>& akce);
    bool eventFilter(QObject* o, QEvent* e) override;
    // The text format of the status line (rich text in the input windows).
    Qt::TextFormat formatStavu = Qt::AutoText;

private:
    void StandardniPrikazy();
    void StandardniDuvody();
    TpopisekFn NazevPolozek() const;
    struct Tpolozka {
        QAction* akce;
        TpopisekFn popisek;
        std::function<bool()> povoleno;
        std::function<std::string()> duvod;
    };
    std::map<std::string, Tpolozka> polozky;
    std::map<std::string, std::pair<QMenu*, TpopisekFn>> menu;
    TpopisekFn nadpis;
    std::function<std::string()> stav;
};

// Copies text to the system clipboard.
void DoSchranky(const std::string& text);
// Text of the system clipboard.
std::string ZeSchranky();

// One row of a record editor.
struct TpoleEditoru {
    TpopisekFn popisek;
    Tjednotka jednotka = Tjednotka::text;
};

class TeditorZaznamu : public QDialog {
    Q_OBJECT
public:
    explicit TeditorZaznamu(Tjadro& jadro, QWidget* parent = nullptr);

    // naplnit: the values of the rows and which are read only; platnost: the validity of each
    // row; zapsat: insert or apply, true when done (the editor is then filled again).
    void Nastavit(std::vector<TpoleEditoru> pole, TpopisekFn nadpis,
                  std::function<std::vector<std::string>(std::vector<bool>&)> naplnit,
                  std::function<std::vector<bool>(const std::vector<std::string>&)> platnost,
                  std::function<bool(const std::vector<std::string>&)> zapsat);
    void NastavitPopisky();
    // Fills the rows in the current mode and stores the content signature.
    void Naplnit();
    // Insert: nothing while the content equals the signature or a row is invalid.
    bool Vlozit();
    void Vycistit();
    std::vector<std::string> Hodnoty() const;
    std::vector<bool> Platnost() const;

    std::vector<QLineEdit*> hodnoty;
    QPushButton* Button_vlozit = nullptr;
    QPushButton* Button_vycistit = nullptr;
    QPushButton* Button_ukoncit = nullptr;
    QPushButton* Button_ukoncitAVlozit = nullptr;

signals:
    void vlozeno();

protected:
    Tjadro& jadro;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Prekreslit();
    std::vector<TpoleEditoru> pole;
    std::vector<QLabel*> popisky, jednotky;
    std::vector<QWidget*> znacky;
    TpopisekFn nadpis;
    std::function<std::vector<std::string>(std::vector<bool>&)> naplnit;
    std::function<std::vector<bool>(const std::vector<std::string>&)> platnost;
    std::function<bool(const std::vector<std::string>&)> zapsat;
    std::string podpis;
};

// Find (rezim 1) or select by attributes (rezim 2) over the grid's list kind.
class ThledaniOkno : public QDialog {
    Q_OBJECT
public:
    ThledaniOkno(Tjadro& jadro, TmrizkaTabulky& mrizka, Tkriteria& kriteria, int rezim, TpopisekFn nazevPolozek,
                 QWidget* parent = nullptr);
    void NastavitPopisky();
    // Confirm: stores the criteria, finds or selects; false (and the dialog stays) when no
    // attribute holds a valid value.
    bool Potvrdit();

    std::vector<QComboBox*> operace;
    std::vector<QWidget*> hodnoty;   // QLineEdit, or QComboBox for the face
    QPushButton* Button_vybrat = nullptr;
    QPushButton* Button_ukoncit = nullptr;

protected:
    void done(int r) override;

private:
    Tjadro& jadro;
    TmrizkaTabulky& mrizka;
    Tkriteria& ulozena;
    Tkriteria prace;
    int rezim;
    TpopisekFn nazevPolozek;
    std::vector<QLabel*> popisky;
};
