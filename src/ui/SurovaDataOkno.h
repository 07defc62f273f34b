#pragma once
// The main window: the raw observation grid (the table machinery over mereniSurova) and the
// menus. It only calls core commands and shows core objects.
#include <QMainWindow>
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

class TForm2 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm2(Tjadro& jadro, QWidget* parent = nullptr);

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
    std::function<int(QDialog*)> priOtevreniOkna;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void VytvoritMenu();
    int Otevrit(QDialog* okno);
    void OtevritEditor(int rezim);
    void Presunout();
    void Vlozit();
    void ZmenaSeznamu(bool zmeneno);

    Tjadro& jadro;
    std::map<std::string, QAction*> polozky;
    std::map<std::string, QMenu*> menu;
    std::string posledniKopie;   // the text this window last put on the clipboard
    bool zobrazeno = false;
    bool schrankaMaText = false;
};
