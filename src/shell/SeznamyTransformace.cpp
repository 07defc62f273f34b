/*
 * Builds the list kinds that show transformation results. Two kinds cover the identical-point
 * coordinates of one axis: the rejected ones and the adjusted ones. A third kind shows the
 * transformed points by renaming the adjusted-points kind. Zaklad supplies what the two coordinate
 * kinds share: the row count, the full-record test, the point-number column and the point-number
 * search field. Bunka wraps a per-record formatter so that empty records give an empty cell. Every
 * lambda holds the address of the vector rather than a copy, so the vector must outlive the
 * returned kind, and a cell is formatted only when it is asked for.
 */
#include "shell/SeznamyTransformace.h"

#include <algorithm>

#include "foundation/Funkce.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "points/Souradnice.h"
#include "points/VektorSouradnice.h"
#include "shell/Jadro.h"
#include "shell/SeznamyVysledku.h"
#include "transform/TransformacePrevod.h"
#include "transform/TransformaceVyrovnani.h"

namespace {

using Tpop = std::function<std::string(const Tjazyk&)>;
using Tvelicina = TsouradnicovaVelicina;

// The rows and the point-number column shared by both kinds.
TdruhSeznamu Zaklad(const TvektorSouradnice& v, const char* jmeno)
{
    TdruhSeznamu d;
    d.jmeno = jmeno;
    // Only the address is captured, so a later change to the vector's records shows up the next
    // time a cell is drawn.
    const TvektorSouradnice* p = &v;
    // Indexes without a bounds check; callers must keep r below the value of pocet.
    auto z = [p](int r) -> const Tvelicina& { return p->zaznam[static_cast<size_t>(r)]; };
    d.pocet = [p] { return static_cast<int>(p->zaznam.size()); };
    d.plny = [z](int r) { return z(r).jePlny; };
    // The point-number column is 100 wide, and an empty record shows an empty string instead of
    // its stale number.
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.cisloBod; }, Tjednotka::text, 100,
                                [z](int r, const Tnastaveni&) { return z(r).jePlny ? z(r).cislo : std::string(); }));
    // Search by point number reads the raw cislo of every record, empty ones included.
    TpoleHledani f;
    f.popisek = [](const Tjazyk& j) { return j.popis.cisloBod; };
    f.text = [z](int r) { return z(r).cislo; };
    d.hledani.push_back(f);
    d.nazevPolozek = [](const Tjazyk& j) { return j.popis.body; };
    return d;
}

// A column over the full records of a coordinate vector.
template <class F>
TsloupecTabulky Bunka(const TvektorSouradnice& v, Tpop popisek, Tjednotka j, int sirka, F f)
{
    const TvektorSouradnice* p = &v;
    return Sloupec(std::move(popisek), j, sirka, [p, f](int r, const Tnastaveni& n) {
        const Tvelicina& x = p->zaznam[static_cast<size_t>(r)];
        // Empty records give an empty cell, so the formatter f only ever sees full records.
        return x.jePlny ? f(x, n) : std::string();
    });
}

// Formats a value in internal units as a coordinate in the current display units.
std::string Souradnice(real x, const Tnastaveni& n) { return FormatHodnoty(Tjednotka::souradnice, x, n); }

} // namespace

const TvektorSouradnice& VektorOsy(const TmodelTransformaceVyrovnani& m, int osa)
{
    // Any axis other than 2 or 3 falls back to X, so both 0 and 4 return identickeX.
    return osa == 2 ? m.identickeY : osa == 3 ? m.identickeZ : m.identickeX;
}

// Uses the same fallback as VektorOsy, so a caption always matches the vector shown.
std::string NazevOsy(const Tjazyk& j, int osa) { return osa == 2 ? j.popis.y : osa == 3 ? j.popis.z : j.popis.x; }

TdruhSeznamu SeznamOdlehlychSouradnic(const TvektorSouradnice& v)
{
    TdruhSeznamu d = Zaklad(v, "odlehleSouradnice");
    d.sloupce.push_back(Bunka(v, [](const Tjazyk& j) { return j.popis.merenaHodnota; }, Tjednotka::souradnice, 130,
                              [](const Tvelicina& x, const Tnastaveni& n) { return Souradnice(x.hodnota, n); }));
    d.sloupce.push_back(Bunka(v, [](const Tjazyk& j) { return j.popis.oprava; }, Tjednotka::souradnice, 110,
                              [](const Tvelicina& x, const Tnastaveni& n) { return Souradnice(x.oprava, n); }));
    d.sloupce.push_back(Bunka(v, [](const Tjazyk& j) { return j.popis.opravaNorm; }, Tjednotka::text, 110,
                              [](const Tvelicina& x, const Tnastaveni&) { return CisloNaTextDesetinna(3, x.normOprava); }));
    d.sloupce.push_back(Bunka(v, [](const Tjazyk& j) { return j.popis.opravaMezni; }, Tjednotka::souradnice, 110,
                              [](const Tvelicina& x, const Tnastaveni& n) { return Souradnice(x.mezniOprava, n); }));
    const TvektorSouradnice* p = &v;
    // A row counts as rejected only when it is full and flagged; an empty record with a stale flag
    // is ignored.
    auto odlehly = [p](int r) {
        const Tvelicina& x = p->zaznam[static_cast<size_t>(r)];
        return x.jePlny && x.jeOdlehly;
    };
    // Column 0 is always bold. A rejected row gets a red wedge in column 0 and red text in every
    // column.
    d.bunka = [odlehly](int r, int c, const Tnastaveni&) {
        Tbunka b;
        if (c == 0) b.tucne = true;
        if (odlehly(r)) {
            if (c == 0) b.klin = barvaCervena;
            b.barvaTextu = barvaCervena;
        }
        return b;
    };
    // The error flag uses the same predicate as the colouring, so stepping through errors lands on
    // exactly the red rows.
    d.chybny = odlehly;
    d.prikazy = {"VybratVse", "ZrusitVyber"};
    return d;
}

TdruhSeznamu SeznamVyrovnanychSouradnic(const TvektorSouradnice& v, real sigma0)
{
    TdruhSeznamu d = Zaklad(v, "vyrovnaneSouradnice");
    // the evaluation keeps the adjusted value in mezniOprava
    d.sloupce.push_back(Bunka(v, [](const Tjazyk& j) { return j.popis.vyrovnanaHodnota; }, Tjednotka::souradnice, 130,
                              [](const Tvelicina& x, const Tnastaveni& n) { return Souradnice(x.mezniOprava, n); }));
    // The deviation is sigma0 times the cofactor deviation. For example, sigma0 1.5 and
    // odchylkaOprava 0.002 give 0.003 before display conversion; a negative value in either one
    // shows "- " instead.
    d.sloupce.push_back(Bunka(v, [](const Tjazyk& j) { return j.popis.smerOdchylka; }, Tjednotka::odchylkaSouradnice, 130,
                              [sigma0](const Tvelicina& x, const Tnastaveni& n) {
                                  if (x.odchylkaOprava < 0 || sigma0 < 0) return std::string("- ");
                                  return FormatHodnoty(Tjednotka::odchylkaSouradnice, sigma0 * x.odchylkaOprava, n);
                              }));
    d.sloupce.push_back(Bunka(v, [](const Tjazyk& j) { return j.popis.oprava; }, Tjednotka::souradnice, 110,
                              [](const Tvelicina& x, const Tnastaveni& n) { return Souradnice(x.oprava, n); }));
    d.sloupce.push_back(Bunka(v, [](const Tjazyk& j) { return j.popis.opravaNorm; }, Tjednotka::text, 110,
                              [](const Tvelicina& x, const Tnastaveni&) { return CisloNaTextDesetinna(3, x.normOprava); }));
    // Only the point-number column is styled, and no row is marked as faulty in this list.
    d.bunka = [](int, int c, const Tnastaveni&) {
        Tbunka b;
        if (c == 0) b.tucne = true;
        return b;
    };
    // Unlike the rejected list, this one offers the search commands.
    d.prikazy = {"VybratVse", "ZrusitVyber", "Hledat", "HledatDalsi", "HledatPredchozi"};
    return d;
}

TdruhSeznamu SeznamTransformovanychBodu(Tsouradnice& souradnice, const Tnastaveni& nastaveni)
{
    // The transformed points use the adjusted-points kind unchanged apart from the name under
    // which the window is known.
    TdruhSeznamu d = SeznamVyrovnanychBodu(souradnice, nastaveni);
    d.jmeno = "transformovaneBody";
    return d;
}

TmodelTransformacePrevod& VysledekTransformace(Tjadro& jadro, bool bodASmernik)
{
    // true picks the point-and-bearing model, false picks modelPrevod; the chosen model is
    // dereferenced as it stands.
    return bodASmernik ? *jadro.modelBodASmernik : *jadro.modelPrevod;
}
