#pragma once
// The menus of the main window as data: the items, their captions in the current language,
// their availability and their check marks, all as functions of the core state, so that the
// rules are the same for every front end and can be tested without a window.
#include <map>
#include <string>
#include <vector>

class Tjadro;
class Tjazyk;
class Tnastaveni;

struct TpolozkaMenu {
    std::string jmeno;          // item name, e.g. "Pridat1"
    std::string rodic;          // "" for the entries of the menu bar, "Popup" for the grid's popup menu
    bool zaskrtavaci = false;   // shows a check mark
    bool oddelovacPred = false; // a separator stands before the item
};

// Every item of the main menu (in menu order, parents before their children) and of the popup menu.
const std::vector<TpolozkaMenu>& PolozkyHlavnihoMenu();

// Caption of an item in the current language ("" for an unknown item).
std::string PopisekPolozky(const Tjazyk& jazyk, const std::string& jmeno);

// What the grid contributes to the availability rules.
struct TstavMrizky {
    int pocetVybranych = 0;   // selected rows
};

// Availability of every item (NastavitDostupnost). Items not named by a rule are enabled.
std::map<std::string, bool> NastavitDostupnost(const Tjadro& jadro, const TstavMrizky& mrizka);

// Check marks of the switch items, from the settings.
std::map<std::string, bool> Zaskrtnuti(const Tnastaveni& nastaveni);

// Flips the switch behind a check item ("IdentifikujPoloha1", "KontrolaVSE1", ...).
// Returns false for an item that is not a switch.
bool PrepnoutPrepinac(Tjadro& jadro, const std::string& jmeno);
