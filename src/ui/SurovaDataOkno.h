#pragma once
// The main window: the raw observation grid and the menus. It only calls core commands and
// shows core objects.
#include <QMainWindow>
#include <map>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTableWidget;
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
    // Refills the grid from the raw observations.
    void ObnovitMrizku();
    // Busy state: disables the menus and the grid and shows the step label.
    void ZobrazitZpracovani(bool zapnuto, const std::string& popisek);
    void PopisekZpracovani(const std::string& popisek);

    // Runs the command behind a menu item (also used by the tests).
    void Prikaz(const std::string& jmeno);

    QAction* Polozka(const std::string& jmeno) const;
    QMenu* Menu(const std::string& jmeno) const;
    QTableWidget* StringGrid1 = nullptr;
    QLabel* Label_zpracovani = nullptr;
    QLabel* Label_chyby = nullptr;
    QMenu* PopupMenu1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void VytvoritMenu();
    int PocetVybranych() const;
    std::vector<bool> Vyber() const;
    void HledatChybu();

    Tjadro& jadro;
    std::map<std::string, QAction*> polozky;
    std::map<std::string, QMenu*> menu;
    bool zobrazeno = false;
};
