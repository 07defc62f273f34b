/*
 * Builds the table descriptions of the result windows: adjusted points, outlying observations,
 * adjusted observations with optional reliability columns, orientation shifts, error ellipsoids,
 * and the internal and external accuracy lists. It also builds the text of the adjustment
 * information panel and sorted views of any list. Each description is a set of lambdas that hold
 * pointers to the model's vectors, the coordinates or the record copy, so the cells read the data
 * live. The caller must keep those objects alive while the description is in use. VektorVyrovnani
 * and VektorDoplnku pick a model vector with its angle flag, row count and reliability block, and
 * the two observation lists turn that into columns. SpolehlivostVysledku computes the reliability
 * that SeznamVyrovnanychMereni and InformaceVyrovnani read, and PoradiDleSloupce computes a row
 * order that SerazenyPohled applies to a copy of a list.
 */
#include "shell/SeznamyVysledku.h"

#include <algorithm>

#include "engine/Model2.h"
#include "engine/Spolehlivost.h"
#include "engine/Vahy.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "observations/VektorMereni.h"
#include "points/Souradnice.h"
#include "report/Protokol.h"
#include "report/ProtokolTabulka.h"
#include "shell/Degenerace.h"
#include "shell/Jadro.h"

namespace {

using Tpop = std::function<std::string(const Tjazyk&)>;
using Ttext = std::function<std::string(int, const Tnastaveni&)>;

// A residual or a limit: signed, in the value unit of the kind with the value decimals (an
// angle residual is never reduced to a full circle).
std::string Rozdil(bool uhel, real x, const Tnastaveni& n)
{
    // Angles skip FormatHodnoty, which Hodnota uses for them. The value is converted with
    // RadianyNaUhel and printed with the angle value decimals; lengths go through the ordinary
    // length format.
    if (uhel) return CisloNaTextDesetinna(n.presnost.uhel.hodnota, RadianyNaUhel(n.jednotky.uhel, x));
    return FormatHodnoty(Tjednotka::delka, x, n);
}

// A measured or adjusted value in the value unit of its kind, formatted entirely by FormatHodnoty.
std::string Hodnota(bool uhel, real x, const Tnastaveni& n)
{
    return FormatHodnoty(uhel ? Tjednotka::uhel : Tjednotka::delka, x, n);
}

std::string Odchylka(bool uhel, real x, const Tnastaveni& n)
{
    // A negative deviation marks one that is not determined. The trailing blank in "- " is what
    // the plumbing columns trim inside a pair, and PoradiDleSloupce accepts it as a non-number in
    // numeric mode.
    if (x < 0) return "- ";
    return FormatHodnoty(uhel ? Tjednotka::odchylkaUhlu : Tjednotka::odchylkaDelky, x, n);
}

// Normalised residuals and redundancy numbers always get three decimals, whatever the settings
// say.
std::string Normovana(real x) { return CisloNaTextDesetinna(3, x); }

// Caption factories: each returns a new lambda, so the caption is read from whatever language is
// current when the table is drawn.
Tpop Stanovisko() { return [](const Tjazyk& j) { return j.popis.stanovisko; }; }
Tpop Cil() { return [](const Tjazyk& j) { return j.popis.cil; }; }
Tpop Cislo() { return [](const Tjazyk& j) { return j.popis.cislo; }; }

// The group caption `skupina` over the columns from `od` to the last one.
void Skupina(TdruhSeznamu& d, size_t od, const Tpop& skupina)
{
    // Overwrites the group caption of every column from `od` to the current last one. Columns
    // added later are not affected, so callers call it right after pushing the columns it should
    // cover.
    for (size_t c = od; c < d.sloupce.size(); ++c) d.sloupce[c].skupina = skupina;
}

// The identifying columns of an observation list: serial (optional) and station number under
// the station caption, target number under the target caption.
void IdentifikacniSloupce(TdruhSeznamu& d, const TvektorMereni* p, bool sPoradim)
{
    // No bounds check here, so `p` must outlive the columns, and the row count must not exceed its
    // records.
    auto z = [p](int r) -> const TmerenaVelicina& { return p->zaznam[static_cast<size_t>(r)]; };
    // With the serial column, station and target are columns 1 and 2; without it, 0 and 1. The
    // callers' bold and target-column indexes (cilSloupec) depend on this layout.
    if (sPoradim)
        d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.poradi; }, Tjednotka::cele, 60,
                                    [z](int r, const Tnastaveni&) {
                                        return z(r).jePlny ? std::to_string(z(r).poradi) : std::string();
                                    }));
    d.sloupce.push_back(Sloupec(Stanovisko(), Tjednotka::text, 100,
                                [z](int r, const Tnastaveni&) { return z(r).jePlny ? z(r).cislo_stn : std::string(); }));
    // The header row reads "number"; the group caption above it names the station.
    d.sloupce.back().popisekHlavicky = Cislo();
    // Only the serial and station columns exist at this point, so the station caption groups both
    // of them.
    Skupina(d, 0, Stanovisko());
    d.sloupce.push_back(Sloupec(Cil(), Tjednotka::text, 100,
                                [z](int r, const Tnastaveni&) { return z(r).jePlny ? z(r).cislo_cil : std::string(); }));
    d.sloupce.back().popisekHlavicky = Cislo();
    d.sloupce.back().skupina = Cil();
    // Search fields read the station and target numbers of every record, including empty ones.
    d.hledani.push_back(PoleText([](const Tjazyk& j) { return j.popis.stanovisko; }, [z](int r) { return z(r).cislo_stn; }));
    d.hledani.push_back(PoleText([](const Tjazyk& j) { return j.popis.cil; }, [z](int r) { return z(r).cislo_cil; }));
}

Tjednotka JednotkaHodnoty(bool uhel) { return uhel ? Tjednotka::uhel : Tjednotka::delka; }
Tjednotka JednotkaOdchylky(bool uhel) { return uhel ? Tjednotka::odchylkaUhlu : Tjednotka::odchylkaDelky; }

} // namespace

// kod 1 is distances, 2 directions and 3 zenith angles; only kod 1 is not an angle. The row count
// comes from the model, and the reliability block is kod - 1. For example, kod 2 gives &m.smer, an
// angle, m.pocetSmer rows and block 1. Any other kod returns a default-constructed value.
TvektorVysledku VektorVyrovnani(Tmodel2& m, int kod)
{
    switch (kod) {
    case 1:
    case 2:
    case 3: {
        TvektorMereni* v[] = {&m.delka, &m.smer, &m.zenit};
        const int pocet[] = {m.pocetDelka, m.pocetSmer, m.pocetZenit};
        return {v[kod - 1], kod != 1, pocet[kod - 1], [kod](const Tjazyk& j) { return NazevVyrovnani(j, kod); }, kod - 1};
    }
    default: return {};
    }
}

// kod 1 is bearings (the only angle kind), 2 slope distances, 3 height differences and 4 plumbing.
// The count -1 makes every record a row (see PocetRadku). The blocks 4, 3, 5 and 6 match the
// reliability order used in InformaceVyrovnani; for example, kod 2 maps to block 3.
TvektorVysledku VektorDoplnku(Tmodel2& m, int kod)
{
    switch (kod) {
    case 1:
    case 2:
    case 3:
    case 4: {
        TvektorMereni* v[] = {&m.doplnek.smernik, &m.doplnek.delka, &m.doplnek.prevyseni, &m.doplnek.provazeni};
        const int blok[] = {4, 3, 5, 6};
        return {v[kod - 1], kod == 1, -1, [kod](const Tjazyk& j) { return NazevDoplnkuVysledku(j, kod); }, blok[kod - 1]};
    }
    default: return {};
    }
}

std::string NazevVyrovnani(const Tjazyk& j, int kod)
{
    switch (kod) {
    case 1: return j.popis.delka;
    case 2: return j.popis.smer;
    case 3: return j.popis.zenit;
    default: return {};
    }
}

std::string NazevDoplnkuVysledku(const Tjazyk& j, int kod)
{
    switch (kod) {
    case 1: return j.popis.smernik;
    // The lower-case supplementary word in parentheses tells these slope distances apart from the
    // adjusted distances of NazevVyrovnani.
    case 2: return j.popis.delka + " (" + MalaPismena(j.popis.doplnek) + ")";
    case 3: return j.popis.prevyseni;
    case 4: return j.popis.provazovani;
    default: return {};
    }
}

TdruhSeznamu SeznamVyrovnanychBodu(Tsouradnice& s, const Tnastaveni& nastaveni)
{
    // Reuses point-list kind 13 of SeznamBodu, renames it and orders its axes by the settings. It
    // clears the error flag and keeps only the selection and search commands, so this window has
    // no editing commands.
    TdruhSeznamu d = SeznamBodu(s, 13);
    d.jmeno = "vyrovnaneBody";
    OsyPodlePoradi(d, nastaveni);
    d.chybny = {};
    d.prikazy = {"VybratVse", "ZrusitVyber", "Hledat", "HledatDalsi", "HledatPredchozi",
                 "VyberDleAtributu"};
    return d;
}

namespace {

// Rows of a result vector: the kind's count when the model gives one, else every record.
std::function<int()> PocetRadku(const TvektorVysledku& v)
{
    // Both values are captured by value: the kind's count is fixed when the list is built, while
    // the record count is read again on each call.
    const TvektorMereni* p = v.vektor;
    const int pocet = v.pocet;
    return [p, pocet] {
        if (!p) return 0;
        // A negative count means every record. Otherwise the model's count is capped by the record
        // count: 5 with 8 records gives 5 rows, and 5 with 3 records gives 3.
        return pocet < 0 ? p->Pocet() : std::min(pocet, p->Pocet());
    };
}

} // namespace

namespace {

// The equations of record i of reliability block b (two for plumbing: X, then Y); empty when
// the record lies outside the block.
std::vector<const TspolehlivostRovnice*> RovniceZaznamu(const Tspolehlivost& s, int b, int i)
{
    // The equations are stored block after block, so `o` is the index of block b's first equation.
    // For block counts 4, 6, …, record 2 of block 1 is equation 4 + 2 = 6.
    std::vector<const TspolehlivostRovnice*> e;
    int32_t o = 0;
    for (int x = 0; x < b; ++x) o += s.blok[x].pocet;
    const int32_t n = s.blok[b].pocet;
    // The plumbing block holds all X equations and then all Y equations. With n = 10 there are 5
    // records, and record 2 maps to equations o+2 and o+7.
    const int32_t zaznamu = b == 6 ? n / 2 : n;
    // If the index is out of range, or there are fewer equations than the blocks claim, the list
    // is empty. The columns then show an empty cell and the control stays ok.
    if (i < 0 || i >= zaznamu || o + n > static_cast<int32_t>(s.rovnice.size())) return e;
    e.push_back(&s.rovnice[static_cast<size_t>(o + i)]);
    if (b == 6) e.push_back(&s.rovnice[static_cast<size_t>(o + zaznamu + i)]);
    return e;
}

// The reliability columns of an adjusted-observation list (one group); returns the control
// of a row (the weaker of a plumbing record's two equations).
template <class Z>
std::function<Tkontrola(int)> SloupceSpolehlivosti(TdruhSeznamu& d, Z z, bool uhel, std::shared_ptr<const Tspolehlivost> s,
                                                   const Tjazyk& jazyk, int blok)
{
    // The control column reads its texts through this pointer when it is drawn, so the Tjazyk must
    // outlive the list.
    const Tjazyk* pj = &jazyk;
    // Capturing the shared_ptr keeps the reliability results alive for as long as any column
    // exists.
    auto rovnice = [s, blok](int r) { return RovniceZaznamu(*s, blok, r); };
    // one value per equation, joined by " / " for plumbing
    auto sloupec = [&](Tpop popisek, Tjednotka j, int sirka,
                       std::function<std::string(const TspolehlivostRovnice&, const Tnastaveni&)> f) {
        d.sloupce.push_back(Sloupec(std::move(popisek), j, sirka, [z, rovnice, f](int r, const Tnastaveni& n) {
            if (!z(r).jePlny) return std::string();
            const auto e = rovnice(r);
            // A single equation's text is returned untrimmed, so "- " keeps its blank like the
            // other columns.
            if (e.size() == 1) return f(*e[0], n);
            // "x / y": a value that does not apply loses its trailing blank inside the pair
            std::string t;
            for (size_t i = 0; i < e.size(); ++i) {
                std::string h = f(*e[i], n);
                while (!h.empty() && h.back() == ' ') h.pop_back();
                t += (i ? " / " : "") + h;
            }
            return t;
        }));
    };
    const Tjednotka jo = JednotkaOdchylky(uhel);
    // A normalised residual or MDB of an equation with control zadna is shown as "- " instead of
    // its number.
    auto kontrolovana = [](const TspolehlivostRovnice& e, auto f) {
        return e.kontrola == Tkontrola::zadna ? std::string("- ") : f();
    };
    sloupec([](const Tjazyk& j) { return j.spolehlivost.cisloNadbytecnosti; }, Tjednotka::text, 80,
            [](const TspolehlivostRovnice& e, const Tnastaveni&) { return Normovana(e.r); });
    sloupec([](const Tjazyk& j) { return j.spolehlivost.odchylkaOpravy; }, jo, 110,
            [uhel](const TspolehlivostRovnice& e, const Tnastaveni& n) { return Odchylka(uhel, e.sigmaV, n); });
    sloupec([](const Tjazyk& j) { return j.spolehlivost.normovanaOprava; }, Tjednotka::text, 100,
            [kontrolovana](const TspolehlivostRovnice& e, const Tnastaveni&) {
                return kontrolovana(e, [&] { return Normovana(e.w); });
            });
    sloupec([](const Tjazyk& j) { return j.spolehlivost.mdb; }, jo, 110,
            [kontrolovana, uhel](const TspolehlivostRovnice& e, const Tnastaveni& n) {
                return kontrolovana(e, [&] { return Odchylka(uhel, e.mdb, n); });
            });
    // Both external-reliability columns use the coordinate-deviation unit for angle and length
    // kinds alike. They show "- " when the equation has no external values.
    sloupec([](const Tjazyk& j) { return j.spolehlivost.vnejsiPoloha; }, Tjednotka::odchylkaSouradnice, 110,
            [](const TspolehlivostRovnice& e, const Tnastaveni& n) {
                return e.maVnejsi ? FormatHodnoty(Tjednotka::odchylkaSouradnice, e.vnejsiXY, n) : std::string("- ");
            });
    sloupec([](const Tjazyk& j) { return j.spolehlivost.vnejsiVyska; }, Tjednotka::odchylkaSouradnice, 110,
            [](const TspolehlivostRovnice& e, const Tnastaveni& n) {
                return e.maVnejsi ? FormatHodnoty(Tjednotka::odchylkaSouradnice, e.vnejsiZ, n) : std::string("- ");
            });
    // std::max over the enumerators picks the weaker control of a plumbing pair. A row with no
    // equations stays ok.
    auto kontrola = [rovnice](int r) {
        Tkontrola k = Tkontrola::ok;
        for (const TspolehlivostRovnice* e : rovnice(r)) k = std::max(k, e->kontrola);
        return k;
    };
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.spolehlivost.kontrola; }, Tjednotka::text, 70,
                                [z, kontrola, pj](int r, const Tnastaveni&) {
                                    if (!z(r).jePlny) return std::string();
                                    const Tjazyk::Tspolehlivost& t = pj->spolehlivost;
                                    const Tkontrola k = kontrola(r);
                                    return k == Tkontrola::ok ? t.kontrolaOk : k == Tkontrola::slaba ? t.kontrolaSlaba : t.kontrolaZadna;
                                }));
    d.sloupce.back().zarovnani = Tzarovnani::stred;
    // The last seven columns are the six reliability columns plus the control column. This count
    // must change if a column is added or removed above.
    for (size_t c = d.sloupce.size() - 7; c < d.sloupce.size(); ++c)
        d.sloupce[c].skupina = [](const Tjazyk& j) { return j.spolehlivost.nadpis; };
    // Returned so that the caller can colour the control column with the same result the cell text
    // shows.
    return kontrola;
}

} // namespace

// Lists the outlying observations: identifying columns, then the measured value, the residual, the
// normalised residual and the limit residual, all in the kind's units.
TdruhSeznamu SeznamOdlehlychMereni(const TvektorVysledku& v, bool sPoradim)
{
    TdruhSeznamu d;
    d.jmeno = "odlehla";
    const TvektorMereni* p = v.vektor;
    const bool uhel = v.uhel;
    auto z = [p](int r) -> const TmerenaVelicina& { return p->zaznam[static_cast<size_t>(r)]; };
    d.pocet = PocetRadku(v);
    d.plny = [z](int r) { return z(r).jePlny; };
    IdentifikacniSloupce(d, p, sPoradim);
    auto bunka = [z](auto f) {
        return [z, f](int r, const Tnastaveni& n) { return z(r).jePlny ? f(z(r), n) : std::string(); };
    };
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.merenaHodnota; }, JednotkaHodnoty(uhel), 130,
                                bunka([uhel](const TmerenaVelicina& x, const Tnastaveni& n) { return Hodnota(uhel, x.hodnota, n); })));
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.oprava; }, JednotkaHodnoty(uhel), 110,
                                bunka([uhel](const TmerenaVelicina& x, const Tnastaveni& n) { return Rozdil(uhel, x.oprava, n); })));
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.opravaNorm; }, Tjednotka::text, 110,
                                bunka([](const TmerenaVelicina& x, const Tnastaveni&) { return Normovana(x.normOprava); })));
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.opravaMezni; }, JednotkaHodnoty(uhel), 110,
                                bunka([uhel](const TmerenaVelicina& x, const Tnastaveni& n) { return Rozdil(uhel, x.mezniOprava, n); })));
    // The kind's caption groups the value columns, which start right after the identifiers: column
    // 3 with the serial, 2 without it.
    if (v.nazev) Skupina(d, sPoradim ? 3 : 2, v.nazev);
    const int cilSloupec = sPoradim ? 2 : 1;
    // The identifying columns are bold. An outlying full row gets red text, plus a red wedge in
    // its target column.
    d.bunka = [z, cilSloupec](int r, int c, const Tnastaveni&) {
        Tbunka b;
        if (c <= cilSloupec) b.tucne = true;
        if (z(r).jePlny && z(r).jeOdlehly) {
            if (c == cilSloupec) b.klin = barvaCervena;
            b.barvaTextu = barvaCervena;
        }
        return b;
    };
    // The rows flagged faulty are exactly the rows drawn in red.
    d.chybny = [z](int r) { return z(r).jePlny && z(r).jeOdlehly; };
    d.prikazy = {"VybratVse", "ZrusitVyber"};
    return d;
}

// Lists the adjusted observations. Deviations are scaled by sigma0. Reliability columns are added
// only when the results, a language and a block in 0..6 are all given; otherwise the list ends
// after the normalised residual.
TdruhSeznamu SeznamVyrovnanychMereni(const TvektorVysledku& v, real sigma0, bool sPoradim,
                                     std::shared_ptr<const Tspolehlivost> spolehlivost, const Tjazyk* jazyk)
{
    TdruhSeznamu d;
    d.jmeno = "vyrovnanaMereni";
    const TvektorMereni* p = v.vektor;
    const bool uhel = v.uhel;
    auto z = [p](int r) -> const TmerenaVelicina& { return p->zaznam[static_cast<size_t>(r)]; };
    d.pocet = PocetRadku(v);
    d.plny = [z](int r) { return z(r).jePlny; };
    IdentifikacniSloupce(d, p, sPoradim);
    auto bunka = [z](auto f) {
        return [z, f](int r, const Tnastaveni& n) { return z(r).jePlny ? f(z(r), n) : std::string(); };
    };
    // the evaluation keeps the adjusted value in mezniOprava
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.vyrovnanaHodnota; }, JednotkaHodnoty(uhel), 130,
                                bunka([uhel](const TmerenaVelicina& x, const Tnastaveni& n) { return Hodnota(uhel, x.mezniOprava, n); })));
    // A negative relative deviation is not determined and shows "- ". Otherwise it is multiplied
    // by sigma0; for example, 0.5 with sigma0 1.2 shows 0.6 in the deviation unit.
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.smerOdchylka; }, JednotkaOdchylky(uhel), 130,
                                bunka([uhel, sigma0](const TmerenaVelicina& x, const Tnastaveni& n) {
                                    return x.odchylkaOprava < 0 ? std::string("- ") : Odchylka(uhel, sigma0 * x.odchylkaOprava, n);
                                })));
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.oprava; }, JednotkaHodnoty(uhel), 110,
                                bunka([uhel](const TmerenaVelicina& x, const Tnastaveni& n) { return Rozdil(uhel, x.oprava, n); })));
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.opravaNorm; }, Tjednotka::text, 110,
                                bunka([](const TmerenaVelicina& x, const Tnastaveni&) { return Normovana(x.normOprava); })));
    // The group starts after the identifying columns. Reliability columns pushed later carry their
    // own group caption.
    if (v.nazev) Skupina(d, sPoradim ? 3 : 2, v.nazev);
    std::function<Tkontrola(int)> kontrola;
    if (spolehlivost && jazyk && v.blok >= 0 && v.blok < 7) kontrola = SloupceSpolehlivosti(d, z, uhel, spolehlivost, *jazyk, v.blok);
    const int cilSloupec = sPoradim ? 2 : 1;
    // This is the control column only when reliability columns were added. Without them `kontrola`
    // is empty, and the cell function never uses the index.
    const int sloupecKontroly = static_cast<int>(d.sloupce.size()) - 1;
    d.bunka = [cilSloupec, kontrola, sloupecKontroly, z](int r, int c, const Tnastaveni&) {
        Tbunka b;
        if (c <= cilSloupec) b.tucne = true;
        // an observation that the others check weakly or not at all stands out
        if (kontrola && c == sloupecKontroly && z(r).jePlny) {
            const Tkontrola k = kontrola(r);
            if (k == Tkontrola::zadna) b.barvaTextu = barvaCervena;
            else if (k == Tkontrola::slaba) b.barvaTextu = barvaOranzova;
        }
        return b;
    };

    d.prikazy = {"VybratVse", "ZrusitVyber", "Hledat", "HledatDalsi", "HledatPredchozi", "VyberDleAtributu"};
    return d;
}

// One row per record, with the serial and station, the adjusted orientation shift as an angle and
// its deviation scaled by sigma0. Every record counts as a row.
TdruhSeznamu SeznamOrientacnichPosunu(const TvektorMereni& posun, real sigma0)
{
    TdruhSeznamu d;
    d.jmeno = "posuny";
    const TvektorMereni* p = &posun;
    auto z = [p](int r) -> const TmerenaVelicina& { return p->zaznam[static_cast<size_t>(r)]; };
    d.pocet = [p] { return p->Pocet(); };
    d.plny = [z](int r) { return z(r).jePlny; };
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.poradi; }, Tjednotka::cele, 60,
                                [z](int r, const Tnastaveni&) { return z(r).jePlny ? std::to_string(z(r).poradi) : std::string(); }));
    d.sloupce.push_back(Sloupec(Stanovisko(), Tjednotka::text, 100,
                                [z](int r, const Tnastaveni&) { return z(r).jePlny ? z(r).cislo_stn : std::string(); }));
    d.sloupce.back().popisekHlavicky = Cislo();
    // Only the serial and station columns exist here, so the station caption groups both.
    Skupina(d, 0, Stanovisko());
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.vyrovnanaHodnota; }, Tjednotka::uhel, 130,
                                [z](int r, const Tnastaveni& n) { return z(r).jePlny ? Hodnota(true, z(r).hodnota, n) : std::string(); }));
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.smerOdchylka; }, Tjednotka::odchylkaUhlu, 130,
                                [z, sigma0](int r, const Tnastaveni& n) {
                                    if (!z(r).jePlny) return std::string();
                                    // A negative deviation is not determined and shows "- ",
                                    // matching the other lists.
                                    return z(r).odchylka < 0 ? std::string("- ") : Odchylka(true, sigma0 * z(r).odchylka, n);
                                }));
    // The shift caption groups the value and deviation columns.
    Skupina(d, 2, [](const Tjazyk& j) { return j.popis.orientPosun; });
    d.bunka = [](int, int c, const Tnastaveni&) {
        Tbunka b;
        // Columns 0 and 1 (serial and station) are bold.
        if (c <= 1) b.tucne = true;
        return b;
    };
    d.hledani.push_back(PoleText([](const Tjazyk& j) { return j.popis.stanovisko; }, [z](int r) { return z(r).cislo_stn; }));
    d.prikazy = {"VybratVse", "ZrusitVyber", "Hledat", "HledatDalsi", "HledatPredchozi"};
    return d;
}

TdruhSeznamu SeznamElipsoidu(const Tsouradnice& s, int pocetBodu, real sigma0)
{
    TdruhSeznamu d;
    d.jmeno = "elipsoidy";
    const Tsouradnice* p = &s;
    // Each point takes three rows, one per semi-axis: row r belongs to point r / 3 and axis r % 3.
    // Row 7, for example, is axis b of point 2.
    auto b = [p](int r) -> const Tbod& { return p->bod[static_cast<size_t>(r / 3)]; };
    // one axis of the ellipsoid: length, bearing, zenith angle
    auto osa = [b](int r, int k) -> real {
        const Telipsoid& e = b(r).elipsoid;
        const real osy[3][3] = {{e.a_delka, e.a_smernik, e.a_zenit},
                                {e.b_delka, e.b_smernik, e.b_zenit},
                                {e.c_delka, e.c_smernik, e.c_zenit}};
        return osy[r % 3][k];
    };
    // A negative pocetBodu gives no rows; a value above the point count is capped at all points.
    // For example, 4 points with pocetBodu 10 give 12 rows.
    d.pocet = [p, pocetBodu] { return 3 * std::clamp(pocetBodu, 0, static_cast<int>(p->bod.size())); };
    d.plny = [b](int r) { return b(r).JePlny; };
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.cisloBod; }, Tjednotka::text, 100,
                                [b](int r, const Tnastaveni&) { return b(r).JePlny && r % 3 == 0 ? b(r).cislo : std::string(); }));
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.poloosyElsoidu; }, Tjednotka::odchylkaDelky, 130,
                                [b, osa, sigma0](int r, const Tnastaveni& n) {
                                    // Only the semi-axis length is scaled by sigma0; its bearing
                                    // and zenith angle are shown as stored.
                                    return b(r).JePlny ? FormatHodnoty(Tjednotka::odchylkaDelky, sigma0 * osa(r, 0), n) : std::string();
                                }));
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.smernik; }, Tjednotka::uhel, 130,
                                [b, osa](int r, const Tnastaveni& n) {
                                    return b(r).JePlny ? FormatHodnoty(Tjednotka::uhel, osa(r, 1), n) : std::string();
                                }));
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.zenit; }, Tjednotka::uhel, 130,
                                [b, osa](int r, const Tnastaveni& n) {
                                    return b(r).JePlny ? FormatHodnoty(Tjednotka::uhel, osa(r, 2), n) : std::string();
                                }));
    d.bunka = [](int r, int c, const Tnastaveni&) {
        Tbunka t;
        if (c == 0) t.tucne = true;
        if (r % 3 == 2) t.caraPod = barvaSeda;   // a line under each point's three axes
        return t;
    };
    // The search reads the point number on all three rows of a point, so any of them can be found.
    d.hledani.push_back(PoleText([](const Tjazyk& j) { return j.popis.cisloBod; }, [b](int r) { return b(r).cislo; }));
    d.prikazy = {"VybratVse", "ZrusitVyber", "Hledat", "HledatDalsi", "HledatPredchozi"};
    return d;
}

// Shows the internal or the external accuracy of a record copy. velicina 1 is distances in length
// units; 2 directions and 3 zenith angles are angles. The measured value is read from delka, smer
// or zenit by kind, and the residual from vaha_smer. The target deviation comes from sig_delka
// (internal) or sig_smer (external). The internal list adds a station deviation column from
// sig_smer.
TdruhSeznamu SeznamPresnosti(const Tmereni& kopie, int velicina, bool vnitrni)
{
    TdruhSeznamu d;
    d.jmeno = vnitrni ? "vnitrniPresnost" : "vnejsiPresnost";
    const Tmereni* p = &kopie;
    const bool uhel = velicina != 1;
    auto z = [p](int r) -> const Tzaznam& { return p->zaznam[static_cast<size_t>(r)]; };
    // Unlike z, this is bounds-checked, so it can test the neighbours r - 1 and r + 1 at the
    // list's ends.
    auto jePlny = [p](int r) { return r >= 0 && r < p->Pocet() && p->zaznam[static_cast<size_t>(r)].JePlny(); };
    d.pocet = [p] { return p->Pocet(); };
    d.plny = [z](int r) { return z(r).JePlny(); };
    auto bunka = [z](auto f) {
        return [z, f](int r, const Tnastaveni& n) { return z(r).JePlny() ? f(z(r), n) : std::string(); };
    };
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.poradi; }, Tjednotka::cele, 50,
                                bunka([](const Tzaznam& x, const Tnastaveni&) { return std::to_string(x.poradi); })));
    d.sloupce.push_back(Sloupec(Stanovisko(), Tjednotka::text, 100,
                                bunka([](const Tzaznam& x, const Tnastaveni&) { return x.cislo_stn; })));
    d.sloupce.back().popisekHlavicky = Cislo();
    Skupina(d, 0, Stanovisko());
    d.sloupce.push_back(Sloupec(Cil(), Tjednotka::text, 100,
                                bunka([](const Tzaznam& x, const Tnastaveni&) { return x.cislo_cil; })));
    d.sloupce.back().popisekHlavicky = Cislo();
    d.sloupce.back().skupina = Cil();
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.merenaHodnota; }, JednotkaHodnoty(uhel), 130,
                                bunka([velicina, uhel](const Tzaznam& x, const Tnastaveni& n) {
                                    const real h = velicina == 1 ? x.delka : velicina == 2 ? x.smer : x.zenit;
                                    return Hodnota(uhel, h, n);
                                })));
    d.sloupce.push_back(Sloupec([](const Tjazyk& j) { return j.popis.oprava; }, JednotkaHodnoty(uhel), 130,
                                bunka([uhel](const Tzaznam& x, const Tnastaveni& n) { return Rozdil(uhel, x.vaha_smer, n); })));
    // the standard deviations: "Směrodatná odchylka pro" over "cíl [unit]" (and "stanovisko [unit]")
    const Tjednotka jo = JednotkaOdchylky(uhel);
    // Builds a deviation column with three captions: a full caption, a header naming the
    // deviation, and a unit row with the lower-case target or station and the unit.
    auto odchylkaPro = [jo](Tpop kdo) {
        TsloupecTabulky s;
        s.popisek = [kdo](const Tjazyk& j) { return j.popis.smerOdchylka + " " + j.popis.pro + " " + MalaPismena(kdo(j)); };
        s.jednotka = jo;
        s.sirka = 130;
        s.popisekHlavicky = [](const Tjazyk& j) { return j.popis.smerOdchylka + " " + j.popis.pro; };
        s.radekJednotky = [kdo, jo](const Tjazyk& j) { return MalaPismena(kdo(j)) + " [" + PopisJednotky(jo, j) + "]"; };
        return s;
    };
    d.sloupce.push_back(odchylkaPro(Cil()));
    d.sloupce.back().text =
        bunka([uhel, vnitrni](const Tzaznam& x, const Tnastaveni& n) { return Odchylka(uhel, vnitrni ? x.sig_delka : x.sig_smer, n); });
    if (vnitrni) {
        d.sloupce.push_back(odchylkaPro(Stanovisko()));
        d.sloupce.back().text = bunka([uhel](const Tzaznam& x, const Tnastaveni& n) { return Odchylka(uhel, x.sig_smer, n); });
    }
    // The kind's caption groups the columns from the measured value onwards.
    Skupina(d, 3, [velicina](const Tjazyk& j) { return NazevVyrovnani(j, velicina); });
    // Repeated values are painted in the background colour; the groups alternate their
    // background and are closed by a line.
    // The group of a row: the station occupation for the internal accuracy; the triangle
    // (its number in `soubor`) for directions, else the reciprocal pair (the copies of a pair
    // follow one another and join the same two points), numbered once when the list is shown.
    auto skupiny = std::make_shared<std::vector<int>>(static_cast<size_t>(kopie.Pocet()), 0);
    {
        // `g` carries over empty records, which keep key 0.
        int g = 0;
        for (int r = 0; r < kopie.Pocet(); ++r) {
            const Tzaznam& x = kopie.zaznam[static_cast<size_t>(r)];
            if (!x.JePlny()) continue;
            // The group key is the record's serial for internal accuracy, `soubor` for directions,
            // and otherwise a counter of pairs.
            if (vnitrni) g = x.poradi;
            else if (velicina == 2) g = x.soubor;
            else {
                // A pair continues only from a full previous record; an empty record ends it. For
                // example, A→B, B→A and A→C get keys 1, 1 and 2.
                const Tzaznam* pr = r > 0 && kopie.zaznam[static_cast<size_t>(r - 1)].JePlny() ? &kopie.zaznam[static_cast<size_t>(r - 1)] : nullptr;
                const bool stejna = pr && ((pr->cislo_stn == x.cislo_stn && pr->cislo_cil == x.cislo_cil) ||
                                           (pr->cislo_stn == x.cislo_cil && pr->cislo_cil == x.cislo_stn));
                if (!stejna) ++g;
            }
            (*skupiny)[static_cast<size_t>(r)] = g;
        }
    }
    // Out of range gives 0, the same key as an empty record.
    auto skupina = [skupiny](int r) {
        return r >= 0 && r < static_cast<int>(skupiny->size()) ? (*skupiny)[static_cast<size_t>(r)] : 0;
    };
    d.bunka = [z, jePlny, vnitrni, skupina](int r, int c, const Tnastaveni&) {
        Tbunka b;
        const Tzaznam& x = z(r);
        // Bold columns are 0 to 2 for internal accuracy and the station and target columns (1 and
        // 2) for external accuracy.
        if (vnitrni ? c <= 2 : (c == 1 || c == 2)) b.tucne = true;
        if (!x.JePlny()) return b;
        const bool predchozi = jePlny(r - 1), dalsi = jePlny(r + 1);
        const Tzaznam* pr = predchozi ? &z(r - 1) : nullptr;
        const Tzaznam* da = dalsi ? &z(r + 1) : nullptr;
        const int klic = skupina(r);
        // True when the neighbour exists and has the same group key as this row.
        auto stejnyKlic = [&](const Tzaznam* a, const Tzaznam&) {
            return a && skupina(a == pr ? r - 1 : r + 1) == klic;
        };
        bool skryt = false;
        if (vnitrni) {
            // In the internal list: the serial and station are shown only on the first row of an
            // occupation, the target only where it changes, the target deviation on the last row
            // of a target run, and the station deviation (column 6) once, on the occupation's last
            // row.
            if ((c == 0 || c == 1) && stejnyKlic(pr, x)) skryt = true;
            if (c == 2 && stejnyKlic(pr, x) && pr->cislo_cil == x.cislo_cil) skryt = true;
            if (c == 5 && stejnyKlic(da, x) && da->cislo_cil == x.cislo_cil) skryt = true;
            if (c == 6 && stejnyKlic(da, x)) skryt = true;
            // Columns 2 to 5 alternate green and blue with the key's parity; key 0 gets no
            // background.
            if (c >= 2 && c <= 5 && klic > 0) b.pozadi = klic % 2 ? barvaSvetleZelena : barvaSvetleModra;
        } else {
            // In the external list: the station is hidden under the same station in the same
            // group, and the target under the same target with equal `skupina` in the same group.
            // The deviation (column 5) is shown only on the group's last row.
            if (c == 1 && pr && pr->cislo_stn == x.cislo_stn && stejnyKlic(pr, x)) skryt = true;
            if (c == 2 && pr && pr->cislo_cil == x.cislo_cil && pr->skupina == x.skupina && stejnyKlic(pr, x)) skryt = true;
            if (c == 5 && stejnyKlic(da, x)) skryt = true;
            if ((c == 0 || (c >= 2 && c <= 4)) && klic > 0) b.pozadi = klic % 2 ? barvaSvetleZelena : barvaSvetleModra;
        }
        // A hidden value is painted in its background colour, or white when the cell has none
        // (pozadi < 0).
        if (skryt) b.barvaTextu = b.pozadi < 0 ? barvaBila : b.pozadi;
        // A row whose `poloha` is false gets a red wedge in the residual column; chybny flags the
        // same rows.
        if (c == 4 && !x.poloha) b.klin = barvaCervena;
        // Lines under a full row. The block line under every column when the next row starts
        // another block or is empty (the last full row closes its block as well); else the
        // group lines: the internal accuracy closes a target's sets in columns 2-5, the
        // external one a station's copies by a solid line in columns 0-4 and a target's by a
        // dotted one in columns 0 and 2-4.
        if (!da || !stejnyKlic(da, x)) {
            b.caraPod = barvaSeda;
        } else if (vnitrni) {
            if (da->cislo_cil != x.cislo_cil && c >= 2 && c <= 5) b.caraPod = barvaSvetleSeda;
        } else if (da->cislo_stn != x.cislo_stn) {
            if (c <= 4) b.caraPod = barvaSvetleSeda;
        } else if (da->cislo_cil != x.cislo_cil && (c == 0 || (c >= 2 && c <= 4))) {
            b.caraPod = barvaSvetleSeda;
            b.caraTeckovana = true;
        }
        return b;
    };
    d.chybny = [z](int r) { return z(r).JePlny() && !z(r).poloha; };
    d.hledani.push_back(PoleText([](const Tjazyk& j) { return j.popis.stanovisko; }, [z](int r) { return z(r).cislo_stn; }));
    d.hledani.push_back(PoleText([](const Tjazyk& j) { return j.popis.cil; }, [z](int r) { return z(r).cislo_cil; }));
    d.prikazy = {"VybratVse", "ZrusitVyber", "HledatChybu"};
    return d;
}

std::string StavPresnosti(const Tmereni& kopie)
{
    // A leading blank, then the PocetZaznamuSPolohou(false) count over the full records, for
    // example " 3 / 40".
    return " " + std::to_string(kopie.PocetZaznamuSPolohou(false)) + " / " + std::to_string(kopie.PocetPlnychZaznamu());
}

std::string OdchylkaSitePresnosti(const Tjadro& jadro, int velicina, bool vnitrni)
{
    // Picks the weight of the kind (1 distance, 2 direction, otherwise zenith angle), then its
    // internal or external total record. The network deviation is read from that record's
    // vyska_stn.
    const Tjazyk& j = *jadro.jazyk;
    const Tnastaveni& n = *jadro.nastaveni;
    const Tvaha& v = velicina == 1 ? jadro.vahy->delka : velicina == 2 ? jadro.vahy->smer : jadro.vahy->zenit;
    const Tzaznam& c = vnitrni ? v.vnitrniPresnost.odchylkaCelkova : v.vnejsiPresnost.odchylkaCelkova;
    const bool uhel = velicina != 1;
    const Tjednotka jd = JednotkaOdchylky(uhel);
    return j.popis.smerOdchylka + " " + j.popis.pro + " " + MalaPismena(j.tlacitko.sit) + " [" + PopisJednotky(jd, j) +
           "]: " + Odchylka(uhel, c.vyska_stn, n) + " ";
}

std::shared_ptr<const Tspolehlivost> SpolehlivostVysledku(const Tjadro& jadro)
{
    // Returns null when the settings do not ask for reliability, when the network is not adjusted,
    // or when the computation fails. Callers treat null as no reliability columns and no summary.
    if (!jadro.nastaveni->protokol.spolehlivostVyr || !jadro.info->jeVyrovnanaSit) return nullptr;
    auto s = std::make_shared<Tspolehlivost>();
    if (!VypocistSpolehlivost(*jadro.model, jadro.nastaveni->spolehlivost, *s)) return nullptr;
    return s;
}

std::vector<std::string> InformaceVyrovnani(const Tjadro& jadro, const Tspolehlivost* s)
{
    const Tjazyk& j = *jadro.jazyk;
    const Tnastaveni& n = *jadro.nastaveni;
    const Tmodel2& m = *jadro.model;
    std::vector<std::string> radky;
    // A non-converged adjustment puts a warning and a blank line above the information.
    if (jadro.info->jeVyrovnanaSit && !VyrovnaniKonvergovalo(m)) {
        radky.push_back(j.protokol.nekonvergovalo);
        radky.emplace_back();
    }
    // the same quantities, conditions and formats as the report's information list
    Tprotokol p;
    p.zapsatInfoVyrovnani(j.nadpis.zakladniInfoOvyrovnani, n, j, VysledekModelu(m), VysledekModelu(*jadro.modelOdlehly));
    radky.insert(radky.end(), p.text.begin(), p.text.end());
    // Without reliability results, the panel ends with the report's information block.
    if (!s) return radky;

    const Tjazyk::Tspolehlivost& t = j.spolehlivost;
    const Tpopis& pp = j.popis;
    const TformatProtokolu f(n);
    const TjednotkyProtokolu u(j);
    // The report formatter's lone "-" becomes "- ", so it matches the other cells that do not
    // apply.
    auto hodnota = [](const std::string& x) { return x == "-" ? std::string("- ") : x; };
    TinfoSeznam seznam;
    auto& souhrn = seznam.PridatBlok(t.souhrn);
    souhrn.radky.push_back({pp.pocetNadbytecnych + ":", std::to_string(s->test.redundance)});
    souhrn.radky.push_back({t.soucetCisel + ":", TformatProtokolu::Tri(s->sumaR)});
    // the kinds in the order of the report's reliability tables
    struct Tdruh {
        int blok;
        std::string nazev;
        bool uhel;
    };
    // The block numbers match those given by VektorVyrovnani and VektorDoplnku.
    const Tdruh druhy[] = {
        {1, pp.smer, true},
        {2, pp.zenit, true},
        {0, pp.delka, false},
        {3, pp.delka + " (" + pp.doplnek + ")", false},
        {4, pp.smernik, true},
        {5, pp.prevyseni, false},
        {6, pp.provazovani, false},
    };
    for (const Tdruh& d : druhy) {
        const TsouhrnBloku& b = s->blok[d.blok];
        // Kinds with no equations add no lines.
        if (b.pocet <= 0) continue;
        souhrn.radky.push_back({d.nazev + " - " + t.nejmensiCislo + ":", TformatProtokolu::Tri(b.minR)});
        // the largest MDB among the checked observations; none checked: does not apply
        const bool maMdb = b.pocetZadna < b.pocet;
        souhrn.radky.push_back({d.nazev + " - " + t.nejvetsiMdb + " [" + (d.uhel ? u.uhelOdchylka : u.delkaOdchylka) + "]:",
                                maMdb ? hodnota(d.uhel ? f.UhelOdchylka(b.maxMdb) : f.DelkaOdchylka(b.maxMdb)) : "- "});
    }
    souhrn.radky.push_back({t.nekontrolovana + ":", std::to_string(s->zadna.size())});
    souhrn.radky.push_back({t.slabe + ":", std::to_string(s->slaba.size())});
    auto& test = seznam.PridatBlok(t.globalniTest);
    const TglobalniTest& g = s->test;
    // When the global test is not valid, its statistic, limits and result all show "- ".
    auto cislo = [&g](real x) { return g.platny ? TformatProtokolu::Tri(x) : std::string("- "); };
    // Six decimals with trailing zeros removed: 0.05 becomes "0.050000" and then "0.05".
    test.radky.push_back({t.hladina + ":", OdstranitKoncoveNuly(CisloNaTextDesetinna(6, g.alfa))});
    test.radky.push_back({t.statistika + ":", cislo(g.statistika)});
    test.radky.push_back({t.dolniMez + ":", cislo(g.dolni)});
    test.radky.push_back({t.horniMez + ":", cislo(g.horni)});
    test.radky.push_back({t.vysledek + ":", g.platny ? (g.prosel ? t.vyhovel : t.nevyhovel) : std::string("- ")});
    Tprotokol q;
    q.ZapsatInfoSeznam(t.nadpis, seznam);
    radky.insert(radky.end(), q.text.begin(), q.text.end());
    return radky;
}

std::vector<int> PoradiDleSloupce(const TdruhSeznamu& d, int sloupec, bool sestupne, const Tnastaveni& n)
{
    // Returns a permutation of the row indexes, and the identity when the column is out of range.
    // The stable sort keeps rows with equal keys in their original order, in both directions.
    const int pocet = d.pocet();
    std::vector<int> poradi(static_cast<size_t>(std::max(pocet, 0)));
    for (int r = 0; r < pocet; ++r) poradi[static_cast<size_t>(r)] = r;
    if (sloupec < 0 || sloupec >= static_cast<int>(d.sloupce.size())) return poradi;
    // one key per row, read once: the text as shown and its number where it is one
    struct Tklic {
        bool plny = false;
        bool jeCislo = false;
        real cislo = 0;
        std::string text;
    };
    std::vector<Tklic> klice(poradi.size());
    bool vseCisla = true;
    for (int r = 0; r < pocet; ++r) {
        Tklic& k = klice[static_cast<size_t>(r)];
        k.plny = d.plny(r);
        if (!k.plny) continue;
        k.text = d.sloupce[static_cast<size_t>(sloupec)].text(r, n);
        k.jeCislo = PrecistCislo(k.text, k.cislo);
        // The numeric mode holds when every full row's cell is a number, "- " or empty. For
        // example, "1.5", "- " and "0.2" sort ascending as 0.2, 1.5, "- ". Any other text switches
        // the whole column to point-number comparison.
        if (!k.jeCislo && k.text != "- " && !k.text.empty()) vseCisla = false;
    }
    std::stable_sort(poradi.begin(), poradi.end(), [&](int a, int b) {
        const Tklic& x = klice[static_cast<size_t>(a)];
        const Tklic& y = klice[static_cast<size_t>(b)];
        // Full rows come before empty ones, and empty rows keep their relative order.
        if (x.plny != y.plny) return x.plny;
        if (!x.plny) return false;
        if (vseCisla) {
            if (x.jeCislo != y.jeCislo) return x.jeCislo;   // "- " after the numbers
            return sestupne ? y.cislo < x.cislo : x.cislo < y.cislo;
        }
        // Descending order swaps the arguments, so equal keys are never reordered.
        return sestupne ? CisloBoduMensi(y.text, x.text) : CisloBoduMensi(x.text, y.text);
    });
    return poradi;
}

// Returns a copy of `d` in which every row index goes through `poradi`; an index past its end maps
// to itself. The row count is the smaller of the list's count and the order's length. `d` is
// captured by value with its lambdas.
TdruhSeznamu SerazenyPohled(const TdruhSeznamu& d, std::shared_ptr<const std::vector<int>> poradi)
{
    TdruhSeznamu s = d;
    auto p = poradi;
    auto radek = [p](int r) { return r >= 0 && r < static_cast<int>(p->size()) ? (*p)[static_cast<size_t>(r)] : r; };
    s.pocet = [d, p] { return std::min(d.pocet(), static_cast<int>(p->size())); };
    s.plny = [d, radek](int r) { return d.plny(radek(r)); };
    for (size_t i = 0; i < s.sloupce.size(); ++i) {
        auto text = d.sloupce[i].text;
        s.sloupce[i].text = [text, radek](int r, const Tnastaveni& n) { return text(radek(r), n); };
    }
    if (d.bunka)
        s.bunka = [b = d.bunka, radek](int r, int c, const Tnastaveni& n) {
            Tbunka t = b(radek(r), c, n);
            // Text hidden by painting it white or in its background, as the accuracy lists do,
            // turns black here, because the rows it repeated are no longer neighbours.
            if (t.barvaTextu == barvaBila || (t.pozadi >= 0 && t.barvaTextu == t.pozadi)) t.barvaTextu = barvaCerna;
            // Group lines are dropped, since they describe the unsorted neighbours.
            t.caraPod = -1;
            t.caraTeckovana = false;
            return t;
        };
    if (d.chybny) s.chybny = [ch = d.chybny, radek](int r) { return ch(radek(r)); };
    for (size_t i = 0; i < s.hledani.size(); ++i) {
        TpoleHledani& f = s.hledani[i];
        // s.hledani is a copy of d.hledani, so index i names the same field in both. Each accessor
        // that is present is wrapped to read the mapped row.
        if (f.text) f.text = [t = d.hledani[i].text, radek](int r) { return t(radek(r)); };
        if (f.cislo) f.cislo = [c = d.hledani[i].cislo, radek](int r, const Tnastaveni& n) { return c(radek(r), n); };
        if (f.poloha) f.poloha = [q = d.hledani[i].poloha, radek](int r) { return q(radek(r)); };
    }
    // The similarity selection and its "Podobne" command are removed together.
    s.podobne = {};
    s.prikazy.erase(std::remove(s.prikazy.begin(), s.prikazy.end(), std::string("Podobne")), s.prikazy.end());
    return s;
}
