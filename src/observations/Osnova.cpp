#include "observations/Osnova.h"

#include <algorithm>

void Tosnova::Velikost(int pocet1, int pocet2)
{
    stanovisko.resize(static_cast<size_t>(std::max(pocet1, 0)));
    for (auto& s : stanovisko) s.zaznam.resize(static_cast<size_t>(std::max(pocet2, 0)));
}

void Tosnova::Kopiruj(const Tosnova& osnova)
{
    if (&osnova == this) return;
    stanovisko = osnova.stanovisko;
}
