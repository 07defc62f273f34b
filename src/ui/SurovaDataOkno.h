#pragma once
// The main window: the raw observation grid (the table machinery over mereniSurova) and the
// menus. It only calls core commands and shows core objects.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/Tabulka.h"

class QAction;
class QDialog;
class QLabel;
class QMenu;
class TmrizkaTabulky;
class Tjadro;
class TForm13;

class TForm2 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm2(Tjadro& jadro, QWidget* parent = nullptr);
    ~TForm2() override;

    // Captions of the window, menus and labels from the language texts.
    void NastavitPopisky();
    // Enables and disables the items by the core state and the grid selection.
    void NastavitDostupnost();
    // Check marks of the switch items from the settings.
    void ObnovitZaskrtnuti();
    // Refreshes the grid from the raw observations (focus, current row and position kept).
    void ObnovitMrizku();
    // Busy state: disables the menus and the grid and shows the step label; input made
    // meanwhile is dropped, not replayed when the command ends.
    void ZobrazitZpracovani(bool zapnuto, const std::string& popisek);
    void PopisekZpracovani(const std::string& popisek);

    // Runs the command behind a menu item (also used by the tests).
    void Prikaz(const std::string& jmeno);

    QAction* Polozka(const std::string& jmeno) const;
    QMenu* Menu(const std::string& jmeno) const;
    Tvyber& Vyber();

    TmrizkaTabulky* StringGrid1 = nullptr;
    QLabel* Label_zpracovani = nullptr;
    QLabel* Label_chyby = nullptr;
    QMenu* PopupMenu1 = nullptr;
    // The find and select criteria of the raw list.
    Tkriteria atributyVyber, atributyVyhledani;
    // Shows a window the main window opens (modal); tests replace it to drive the window.
    // A window that lives beside the main window (results, accuracy) is given to it too and
    // then deleted; without it such a window is shown modeless.
    std::function<int(QDialog*)> priOtevreniOkna;

    // Files named on the command line or dropped on the window, opened as their menu commands
    // would open them (a project, raw observation files).
    void OtevritSoubory(const QStringList& soubory);
    // Closes the windows of results that live beside the main window (before a command that
    // computes the results again or replaces the data).
    void ZavritVysledky();
    // Captions of every open window of the program from the language texts.
    void PrelozitOkna();
    // The results window of the adjustment while it is open.
    TForm13* Vysledky() const;
    // The status bar shows why the item under the mouse is disabled.
    QString DuvodPolozky(const std::string& jmeno) const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void VytvoritMenu();
    int Otevrit(QDialog* okno);
    void OtevritEditor(int rezim);
    void Presunout();
    void Vlozit();
    void ZmenaSeznamu(bool zmeneno);
    // Shows a window beside the main window (modeless, deleted when it closes).
    void ZobrazitVedle(QDialog* okno);
    // After a project was opened, created, closed or saved: selection, criteria, captions,
    // the recent projects.
    void PoProjektu(bool noveData);
    void ObnovitPosledni();
    // The width that shows every column and the scroll bar.
    void PrizpusobitSirku();
    int SirkaProSloupce() const;
    // A raw-list command recorded as one undo step ("changed" when the project changed).
    bool ZmenaSurovych(const std::string& jmeno, const std::function<bool()>& prikaz);

    Tjadro& jadro;
    std::map<std::string, QAction*> polozky;
    std::map<std::string, QMenu*> menu;
    std::string posledniKopie;   // the text this window last put on the clipboard
    bool zobrazeno = false;
    bool schrankaMaText = false;
    int pozorovatel = 0;
    QPointer<TForm13> vysledky;
};
