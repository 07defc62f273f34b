#include "shell/Degenerace.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Model2.h"
#include "foundation/Jazyk.h"
#include "points/Souradnice.h"

std::vector<std::string> TotozneBody(const std::vector<const Tsouradnice*>& seznamy, std::size_t nejvyse)
{
    constexpr real tolerance = 1e-3L;
    // each point once, from the first list that holds it
    std::vector<const Tbod*> body;
    std::set<std::string> cisla;
    for (const Tsouradnice* s : seznamy)
        if (s)
            for (const Tbod& b : s->bod)
                if (b.JePlny && std::isfinite(b.X) && std::isfinite(b.Y) && std::isfinite(b.Z) &&
                    cisla.insert(b.cislo).second)
                    body.push_back(&b);
    // Sorted by X, only neighbours within the tolerance in X need comparing.
    std::vector<std::size_t> poradi(body.size());
    for (std::size_t i = 0; i < poradi.size(); ++i) poradi[i] = i;
    std::sort(poradi.begin(), poradi.end(), [&](std::size_t a, std::size_t b) {
        return body[a]->X < body[b]->X || (body[a]->X == body[b]->X && a < b);
    });
    std::vector<std::pair<std::size_t, std::size_t>> pary;
    for (std::size_t i = 0; i < poradi.size(); ++i) {
        for (std::size_t k = i + 1; k < poradi.size() && body[poradi[k]]->X - body[poradi[i]]->X <= tolerance; ++k) {
            const Tbod& a = *body[poradi[i]];
            const Tbod& b = *body[poradi[k]];
            if (std::fabs(a.Y - b.Y) <= tolerance && std::fabs(a.Z - b.Z) <= tolerance)
                pary.emplace_back(std::min(poradi[i], poradi[k]), std::max(poradi[i], poradi[k]));
        }
    }
    std::sort(pary.begin(), pary.end());
    std::vector<std::string> vysledek;
    for (const auto& [a, b] : pary) {
        if (vysledek.size() >= nejvyse) break;
        std::string text = body[a]->cislo + " = " + body[b]->cislo;
        if (std::find(vysledek.begin(), vysledek.end(), text) == vysledek.end()) vysledek.push_back(text);
    }
    return vysledek;
}

bool VyrovnaniKonvergovalo(const Tmodel2& m)
{
    if (m.prirustek > m.maxPrirustek) return false;
    if (m.probehloVycovaniOdlehlych && m.zmenaVahy > m.maxZmenaVahy) return false;
    return std::isfinite(m.prirustek);
}

bool VyrovnaniDivergovalo(const Tmodel2& m, const std::vector<real>& prirustky, const Tsouradnice& vychozi,
                          const Tsouradnice& fixni)
{
    for (real p : prirustky)
        if (!std::isfinite(p)) return true;
    if (prirustky.size() >= 2 && prirustky.back() > prirustky.front() && prirustky.back() > m.maxPrirustek)
        return true;
    // The extent of the network as it was given.
    real minX = INFINITY, minY = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxY = -INFINITY, maxZ = -INFINITY;
    for (const Tsouradnice* s : {&vychozi, &fixni})
        for (const Tbod& b : s->bod) {
            if (!b.JePlny || !std::isfinite(b.X) || !std::isfinite(b.Y) || !std::isfinite(b.Z)) continue;
            minX = std::min(minX, b.X), maxX = std::max(maxX, b.X);
            minY = std::min(minY, b.Y), maxY = std::max(maxY, b.Y);
            minZ = std::min(minZ, b.Z), maxZ = std::max(maxZ, b.Z);
        }
    const bool rozsah = minX <= maxX;
    const real okraj = rozsah ? std::max<real>(1000, 10 * std::max({maxX - minX, maxY - minY, maxZ - minZ})) : 0;
    for (const Tbod& b : m.souradnice.bod) {
        if (!std::isfinite(b.X) || !std::isfinite(b.Y) || !std::isfinite(b.Z)) return true;
        if (!rozsah) continue;
        if (b.X < minX - okraj || b.X > maxX + okraj || b.Y < minY - okraj || b.Y > maxY + okraj ||
            b.Z < minZ - okraj || b.Z > maxZ + okraj)
            return true;
    }
    return false;
}

std::string TextSelhaniKroku(const Tjazyk& jazyk, const std::string& zakladniText, const std::string& krok,
                             const std::vector<std::string>& totozne)
{
    const bool en = jazyk.TypJazyk() == jazykAnglicky;
    std::string s = zakladniText;
    if (!krok.empty()) s += std::string(en ? " Step: " : " Krok: ") + krok + ".";
    if (!totozne.empty()) {
        s += en ? " Coincident points: " : " Totožné body: ";
        for (std::size_t i = 0; i < totozne.size(); ++i) s += (i ? ", " : "") + totozne[i];
        s += ".";
    }
    return s;
}
