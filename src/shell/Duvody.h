#pragma once
// Why a command is disabled: the text a window shows as the tooltip and in its status bar for a
// disabled item, in the current language, saying what to do first ("Remove the 3 flagged
// records first (F2 finds them)"). The rules are those that disable the items.
#include <string>

class Tjadro;
class Tjazyk;
struct TstavMrizky;

// `text` with "%1" replaced by `hodnota`.
std::string Dosadit(const std::string& text, const std::string& hodnota);
// A menu path of the main menu by item names: "Vyrovnání › Analýza měření".
std::string CestaMenu(const Tjazyk& jazyk, const std::string& menu, const std::string& polozka);

// The reason a main-menu item is disabled; "" when it is available or has nothing to say.
std::string DuvodHlavnihoMenu(const Tjadro& jadro, const TstavMrizky& mrizka, const std::string& jmeno);

// The full raw records that carry a check flag or belong to no set (the rows "Najít chybné"
// visits).
int PocetOznacenychZaznamu(const Tjadro& jadro);
// "Nejprve odstraňte 3 označené záznamy (F2 je najde)" with the right form for the count.
std::string DuvodChyb(const Tjazyk& jazyk, int pocet);
