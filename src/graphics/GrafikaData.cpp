/*
 * Gathers the drawing data of an adjusted network: the points with their error ellipses, and one
 * record per unordered point pair that counts each kind of observation between them. mereni is
 * kept sorted by pair number, cislaDvojic holds those numbers in parallel, and ZaznamDvojice finds
 * or inserts a record by binary search. NacistModel clears the data, copies the points, merges
 * every observation vector through NacistMereniDleTypu and then drops unfilled records. When it
 * fails, the data is left cleared.
 */
#include "graphics/GrafikaData.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/Model2.h"
#include "foundation/Funkce.h"
#include "observations/VektorMereni.h"
#include "points/Souradnice.h"

TgrafikaData::TgrafikaData(int32_t n, int32_t pocetZaznamu)
{
    // Negative counts give empty vectors; each record starts with pair number -1.
    body.resize(static_cast<std::size_t>(std::max(n, 0)));
    mereni.resize(static_cast<std::size_t>(std::max(pocetZaznamu, 0)));
    cislaDvojic.assign(mereni.size(), -1);
    pocetBodu = static_cast<int32_t>(body.size());
    pocetMereni = static_cast<int32_t>(mereni.size());
}

void TgrafikaData::Clear()
{
    body.clear();
    mereni.clear();
    cislaDvojic.clear();
    odchylkaJednotkovaAprior = odchylkaJednotkovaAposterior = 0;
    pocetBodu = pocetMereni = 0;
}

void TgrafikaData::Kopiruj(const TgrafikaData& zdroj)
{
    // A copy onto itself is skipped.
    if (&zdroj != this) *this = zdroj;
}

void TgrafikaData::KopirujDXF(const TgrafikaData& zdroj, bool souradnicovySystem)
{
    Kopiruj(zdroj);
    // With souradnicovySystem false, both coordinates of each point change sign.
    if (!souradnicovySystem)
        for (TgrafikaBod& b : body) {
            b.X = -b.X;
            b.Y = -b.Y;
        }
}

void TgrafikaData::SmazPrazdneZaznamy()
{
    std::size_t j = 0;
    // Filled records move down in their order and take their pair numbers with them, so
    // cislaDvojic stays sorted and parallel to mereni.
    for (std::size_t i = 0; i < mereni.size(); ++i) {
        if (!mereni[i].JePlny) continue;
        mereni[j] = mereni[i];
        if (i < cislaDvojic.size()) cislaDvojic[j] = cislaDvojic[i];
        ++j;
    }
    mereni.resize(j);
    cislaDvojic.resize(j);
}

int64_t TgrafikaData::CisloDvojice(int32_t i, int32_t k) const
{
    const int64_t n = pocetBodu;
    // Gives the row-major index of pair (i, k), i < k, in the upper triangle of an n x n table.
    // For n = 4, (0, 1) is 0, (0, 3) is 2, (1, 2) is 3 and (2, 3) is 5. 64-bit arithmetic keeps
    // large point counts from overflowing.
    return static_cast<int64_t>(i) * n - static_cast<int64_t>(i) * (i + 1) / 2 + (k - i - 1);
}

TgrafikaZaznam& TgrafikaData::ZaznamDvojice(int32_t i, int32_t k)
{
    const int64_t c = CisloDvojice(i, k);
    // Needs cislaDvojic sorted. A missing pair gets an empty record inserted at the same position
    // in both vectors, and the returned reference holds only until the next insertion.
    auto it = std::lower_bound(cislaDvojic.begin(), cislaDvojic.end(), c);
    const std::size_t pozice = static_cast<std::size_t>(it - cislaDvojic.begin());
    if (it == cislaDvojic.end() || *it != c) {
        cislaDvojic.insert(it, c);
        mereni.insert(mereni.begin() + static_cast<std::ptrdiff_t>(pozice), TgrafikaZaznam{});
    }
    return mereni[pozice];
}

bool TgrafikaData::NacistMereniDleTypu(const TvektorMereni& vektor, int druh, int32_t pocet)
{
    if (druh < 1 || druh > 6) return false;
    // Counts of the ordered pairs, gathered per unordered pair: the same totals the pair
    // walk over a full count table gives, without the table.
    std::map<std::pair<int32_t, int32_t>, int32_t> pocty;
    // At most as many observations as the vector holds are read, and an index outside the points
    // fails the whole call.
    pocet = std::min(pocet, vektor.Pocet());
    for (int32_t r = 0; r < pocet; ++r) {
        const TmerenaVelicina& z = vektor.zaznam[r];
        if (z.iStn < 0 || z.iCil < 0 || z.iStn >= pocetBodu || z.iCil >= pocetBodu) return false;
        if (z.iStn == z.iCil) continue;   // an observation of a point to itself is not drawn
        // Both directions count towards one pair: observations 1 to 3, 3 to 1 and 1 to 3 give 3
        // for pair (1, 3).
        ++pocty[{std::min(z.iStn, z.iCil), std::max(z.iStn, z.iCil)}];
    }
    for (const auto& [dvojice, n] : pocty) {
        TgrafikaZaznam& zaznam = ZaznamDvojice(dvojice.first, dvojice.second);
        // Slot 0 is empty, so druh 1 to 6 select slope distance, direction, zenith angle, bearing,
        // horizontal distance and height difference.
        int32_t* pole[7] = {nullptr,        &zaznam.delkaS,  &zaznam.smer,     &zaznam.zenit,
                            &zaznam.smernik, &zaznam.delkaH, &zaznam.prevyseni};
        *pole[druh] += n;
        // The endpoints are set once, when the first kind reaches the pair; later kinds only add
        // counts.
        if (!zaznam.JePlny) {
            zaznam.JePlny = true;
            zaznam.iStn = dvojice.first;
            zaznam.iCil = dvojice.second;
        }
    }
    return true;
}

bool TgrafikaData::NacistModel(const Tmodel2& model, bool nacistMereni)
{
    try {
        Clear();
        // Three coordinates per point; a model with no points, or with fewer stored points than
        // that, fails.
        pocetBodu = std::max(model.pocetSouradnic, 0) / 3;
        if (pocetBodu <= 0 || static_cast<int32_t>(model.souradnice.bod.size()) < pocetBodu) {
            Clear();
            return false;
        }
        body.resize(static_cast<std::size_t>(pocetBodu));
        for (int32_t i = 0; i < pocetBodu; ++i) {
            const Tbod& b = model.souradnice.bod[i];
            TgrafikaBod& g = body[i];
            g.cislo = b.cislo;
            g.X = b.X;
            g.Y = b.Y;
            g.JeFixni = b.JeFixni;
            // Ellipse values are copied for free points only; fixed points keep the defaults.
            if (!b.JeFixni) {
                g.a_delka = b.elipsa.a_delka;
                g.b_delka = b.elipsa.b_delka;
                g.a_smernik = b.elipsa.a_smernik;
            }
        }
        odchylkaJednotkovaAprior = model.odchylkaJednotkovaAprior;
        odchylkaJednotkovaAposterior = model.odchylkaJednotkovaAposterior;
        if (nacistMereni) {
            const TvektorDoplnek& d = model.doplnek;
            // The && chain stops at the first vector that fails.
            const bool ok = NacistMereniDleTypu(model.delka, 1, model.pocetDelka) &&
                            NacistMereniDleTypu(model.smer, 2, model.pocetSmer) &&
                            NacistMereniDleTypu(model.zenit, 3, model.pocetZenit) &&
                            NacistMereniDleTypu(d.smernik, 4, d.pocetSmernik) &&
                            NacistMereniDleTypu(d.prevyseni, 6, d.pocetPrevyseni) &&
                            NacistMereniDleTypu(d.delka, 5, d.pocetDelka);
            if (!ok) {
                Clear();
                return false;
            }
            // pocetMereni is set only here; when observations are not loaded it stays 0 from
            // Clear.
            SmazPrazdneZaznamy();
            pocetMereni = static_cast<int32_t>(mereni.size());
        }
        return true;
    } catch (const std::exception&) {
        Clear();
        return false;
    }
}

bool TgrafikaData::PrepsatSouradnice(const Tsouradnice& souradnice, bool souradnicovySystem)
{
    // Having fewer coordinates than points fails with nothing changed.
    if (souradnice.bod.size() < body.size()) return false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const Tbod& b = souradnice.bod[i];
        TgrafikaBod& g = body[i];
        // With souradnicovySystem false, X and Y swap and the major-axis bearing becomes PI/2
        // minus itself, the reflection that matches the swap; the semi-axis lengths stay.
        g.X = souradnicovySystem ? b.X : b.Y;
        g.Y = souradnicovySystem ? b.Y : b.X;
        g.JeFixni = b.JeFixni;
        if (!b.JeFixni) g.a_smernik = souradnicovySystem ? b.elipsa.a_smernik : PI / 2 - b.elipsa.a_smernik;
    }
    return true;
}

std::string TgrafikaData::mereni2Str() const
{
    std::string t;
    for (std::size_t i = 0; i < mereni.size(); ++i) {
        const TgrafikaZaznam& z = mereni[i];
        // Lines are separated by CR LF, with none after the last. Each line lists the two point
        // indexes, the six counts, and -1 or 0 for a filled or empty record, e.g. "0 2 1 3 0 0 0 0
        // -1".
        if (i > 0) t += "\r\n";
        t += std::to_string(z.iStn) + " " + std::to_string(z.iCil) + " " + std::to_string(z.delkaS) + " " +
             std::to_string(z.smer) + " " + std::to_string(z.zenit) + " " + std::to_string(z.smernik) + " " +
             std::to_string(z.delkaH) + " " + std::to_string(z.prevyseni) + " " + (z.JePlny ? "-1" : "0");
    }
    return t;
}

const std::array<int, 12>& ZvetseniElips()
{
    // The twelve ellipse magnifications in list order, built once.
    static const std::array<int, 12> v = {100,   500,   1000,   2000,   5000,   10000,
                                          20000, 50000, 100000, 200000, 500000, 1000000};
    return v;
}
