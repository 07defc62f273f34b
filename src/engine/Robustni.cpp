/*
 * Runs one pass of iteratively re-weighted least squares on Tmodel2. VyrovnatRobustne fills and
 * solves the model, then VypocistRobustniVahy walks the observation blocks in equation order. Each
 * block hands RobustniVahyBloku its a-priori deviations and the index of its first equation. The
 * resulting weight change, together with the pass count, decides whether another pass is asked
 * for.
 */
#include "engine/Robustni.h"

#include <exception>

#include "engine/VahoveFunkce.h"

std::vector<real> OdchylkyBloku(const TvektorMereni& v)
{
    std::vector<real> o;
    o.reserve(v.zaznam.size());
    for (const TmerenaVelicina& z : v.zaznam) o.push_back(z.odchylka);
    return o;
}

bool Tmodel2::VypocistRobustniVahy()
{
    // blocks in observation order; the plumbing records serve both of their blocks
    const TvektorMereni* bloky[8] = {&delka,           &smer,           &zenit,
                                     &doplnek.delka,   &doplnek.smernik, &doplnek.prevyseni,
                                     &doplnek.provazeni, &doplnek.provazeni};
    // Index of the current block's first equation. It grows by each block's count, empty blocks
    // included. For example, 5 distances and 7 directions put the first zenith angle at 12.
    int32_t prvni = 0;
    for (const TvektorMereni* b : bloky) {
        if (b->Pocet() > 0 &&
            !RobustniVahyBloku(typOdhadu, vektorOprav, prvni, OdchylkyBloku(*b), diagonalaVah, vektorRobustnichZmen,
                               vektorUloziste, zmenaVahy))
            return false;
        prvni += b->Pocet();
    }
    return true;
}

bool Tmodel2::VyrovnatRobustne(bool& ZnovuVyrovnat)
{
    try {
        if (!Naplnit() || !Vyrovnat()) {
            ZnovuVyrovnat = false;
            return false;
        }
        // Reset before any block is visited, because RobustniVahyBloku receives it by reference.
        zmenaVahy = 0;
        if (!VypocistRobustniVahy()) {
            ZnovuVyrovnat = false;
            return false;
        }
    } catch (const std::exception&) {
        ZnovuVyrovnat = false;
        return false;
    }
    // The count rises only on a successful pass. Once it reaches maxPocetIteraci, no further pass
    // is requested, even if the weights still change.
    ++pocetIteraci;
    if (pocetIteraci >= maxPocetIteraci)
        ZnovuVyrovnat = false;
    else
        ZnovuVyrovnat = zmenaVahy > maxZmenaVahy;
    return true;
}
