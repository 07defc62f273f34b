/*
 * Builds the editable input lists for the fixed points, the transformation points, the scale
 * factors, the four supplementary observation kinds and the a-priori deviations of observations
 * and points. Each list joins a display kind, its editor fields, a validity check (platnost) and
 * the commands that change it. The generic Sestavit wires counting, filling, writing, deleting,
 * moving, copying and pasting over a record vector through a Tadapter that knows the record type.
 * A write is accepted only when every field passes platnost; it then calls the list's change
 * callback, which clears or marks an analysis flag, and kontrola, which recounts the errors into
 * the core. The lambdas keep raw pointers to the core, its settings and the lists, so those must
 * outlive the returned list.
 */
#include "shell/SeznamyVstupu.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "checks/DoplnkoveMereni.h"
#include "checks/Kontroly.h"
#include "engine/Vahy.h"
#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/PrikazyBody.h"
#include "shell/PrikazySeznam.h"

namespace {

using Tpop = std::function<std::string(const Tjazyk&)>;
using Thodnoty = std::vector<std::string>;

// Whitespace-only text counts as empty.
bool Prazdne(const std::string& t) { return Orezat(t).empty(); }
// A usable point number must be non-blank after trimming and accepted by CisloBoduZapsatelne.
bool PlatneCislo(const std::string& t) { return !Prazdne(t) && CisloBoduZapsatelne(Orezat(t)); }

// A typed number of unit kind `j` in internal units; false when it is not a number.
bool Hodnota(const std::string& t, Tjednotka j, const Tnastaveni& n, real& x)
{
    // The typed number is converted from display units to internal units; on failure x is left
    // untouched.
    real v = 0;
    if (!JeCislo(t, v)) return false;
    x = HodnotaZDisplaye(j, v, n);
    return true;
}

// A typed a-priori deviation: "-" (the default, -1) or a number strictly between 0 and the
// limit of its quantity.
bool Odchylka(const std::string& t, Tjednotka j, real mez, const Tnastaveni& n, real& x)
{
    // The text is trimmed first, so " - " also selects the default.
    const std::string s = Orezat(t);
    if (s == "-") {
        x = -1;
        return true;
    }
    real v = 0;
    if (!Hodnota(s, j, n, v)) return false;
    // Both bounds are strict, so 0 and the limit itself are refused; a NaN also fails, because
    // every comparison with it is false.
    if (!(v > 0 && v < mez)) return false;
    x = v;
    return true;
}

// Lines of a text (CR LF, LF or CR), the last one without an end.
std::vector<std::string> Radky(const std::string& text)
{
    // Starts with one empty line, so empty text gives one empty line and "a\r\nb\n" gives "a", "b"
    // and "".
    std::vector<std::string> r(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF is consumed as a single break, so pasted Windows text does not produce empty
            // lines in between.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            r.emplace_back();
        } else {
            r.back() += c;
        }
    }
    return r;
}

// Fields of a pasted line: TAB-separated cells of a spreadsheet, else blank-separated.
std::vector<std::string> Pole(const std::string& radek)
{
    // A line without a TAB is split by RozdelitRadek; otherwise every TAB starts a new cell.
    if (radek.find('\t') == std::string::npos) return RozdelitRadek(radek);
    // Empty cells in the middle are kept so that columns stay aligned; only trailing ones are
    // dropped. For example, "P1\t\t5\t" gives "P1", "" and "5".
    std::vector<std::string> p(1);
    for (char c : radek) {
        if (c == '\t') p.emplace_back();
        else p.back() += c;
    }
    for (auto& s : p) s = Orezat(s);
    while (!p.empty() && p.back().empty()) p.pop_back();
    return p;
}

// What the generic commands need to know of a record type.
template <class R>
struct Tadapter {
    // True for records that hold data; empty records are placeholders that most commands skip.
    std::function<bool(const R&)> plny;
    std::function<Thodnoty(const R&)> hodnoty;                 // editor rows of a record
    std::function<bool(const Thodnoty&, R&)> novy;             // a full record from valid rows
    std::function<void(const Thodnoty&, R&)> upravit;          // the non-blank rows applied
    std::function<std::string(const R&)> textKopie;            // a clipboard line
    // Drops empty records at the end only, so a paste without a selection appends after the last
    // full record.
    std::function<void(std::vector<R>&)> smazPrazdneNaKonci;
    // Renumbers after any change of order; a no-op for kinds whose order is the vector itself.
    std::function<void(std::vector<R>&)> seraditPoradi;
    std::function<void(std::vector<R>&)> smazPrazdne;
};

// State shared by all commands of one list: the vector they work on and the records and text of
// the last copy.
template <class R>
struct Tstav {
    std::vector<R>* seznam;
    std::vector<R> schranka;
    std::string textSchranky;
};

template <class R>
void Sestavit(TvstupniSeznam& s, std::vector<R>& seznam, Tadapter<R> a, std::function<void(bool)> zmena)
{
    // A shared_ptr, so the copy command and the paste command see the same clipboard state.
    auto st = std::make_shared<Tstav<R>>();
    st->seznam = &seznam;
    // The field count and units are taken when Sestavit runs, so s.pole must be filled before the
    // call.
    const size_t pocetPoli = s.pole.size();
    std::vector<Tjednotka> jednotky;
    for (const auto& p : s.pole) jednotky.push_back(p.jednotka);

    s.pocet = [st, a] {
        return static_cast<int>(std::count_if(st->seznam->begin(), st->seznam->end(), a.plny));
    };

    // Gives blank rows for a new record, or when not exactly one row is selected.
    s.naplnit = [st, a, pocetPoli](int rezim, const Tvyber& v) {
        Thodnoty h(pocetPoli);
        if (rezim != editorUpravit || v.PocetVybranych() != 1) return h;
        const int r = v.PrvniVybrany();
        // A selected row that lies beyond the list or holds an empty record also gives blank rows.
        if (r < static_cast<int>(st->seznam->size()) && a.plny((*st->seznam)[static_cast<size_t>(r)]))
            h = a.hodnoty((*st->seznam)[static_cast<size_t>(r)]);
        return h;
    };

    // Captures s by reference and calls s.platnost unconditionally, so platnost must be set and s
    // must outlive the lambda.
    s.zapsat = [st, a, zmena, &s](int rezim, Tvyber& v, const Thodnoty& h) {
        const auto ok = s.platnost(h, rezim);
        // One invalid field refuses the whole write, and the list stays unchanged.
        if (h.size() != ok.size() || !std::all_of(ok.begin(), ok.end(), [](bool b) { return b; })) return false;
        auto& l = *st->seznam;
        if (rezim == editorNovy) {
            R novy{};
            if (!a.novy(h, novy)) return false;
            // In new mode the empty records are dropped and the new one goes before the selected
            // row's position among the full ones. For example, with [A, empty, B, C] and B
            // selected, cil is 1 and the result is [A, new, B, C].
            const int vybrany = v.JeVybrano() ? v.PrvniVybrany() : -1;
            // the empty records go first; the selected row keeps its place among the full ones
            int cil = -1;
            std::vector<R> plne;
            for (int i = 0; i < static_cast<int>(l.size()); ++i) {
                // cil is taken before the row is pushed, so it counts only the full records in
                // front of the selected one.
                if (i == vybrany) cil = static_cast<int>(plne.size());
                if (a.plny(l[static_cast<size_t>(i)])) plne.push_back(std::move(l[static_cast<size_t>(i)]));
            }
            l = std::move(plne);
            // Without a selection cil is -1, and the new record is appended.
            if (cil < 0 || cil > static_cast<int>(l.size())) cil = static_cast<int>(l.size());
            l.insert(l.begin() + cil, std::move(novy));
            a.seraditPoradi(l);
            // Afterwards only the new row is selected, and it becomes both the cursor and the
            // anchor.
            v.Velikost(static_cast<int>(l.size()));
            v.VyberZrusit();
            v.hromadny[static_cast<size_t>(cil)] = true;
            v.aktualni = cil;
            v.kotva = cil;
        } else {
            // Edit mode needs a selection and at least one non-blank field; an all-blank write
            // would change nothing.
            if (!v.JeVybrano()) return false;
            bool nic = std::all_of(h.begin(), h.end(), Prazdne);
            if (nic) return false;
            // The same rows are applied to every selected full record, so one edit can set a value
            // on many rows.
            for (int i = 0; i < static_cast<int>(l.size()); ++i)
                if (v.Vybrano(i) && a.plny(l[static_cast<size_t>(i)])) a.upravit(h, l[static_cast<size_t>(i)]);
        }
        // false marks a change of content, not only of order.
        zmena(false);
        if (s.kontrola) s.kontrola();
        return true;
    };

    s.smazat = [st, a, zmena, &s](Tvyber& v) {
        auto& l = *st->seznam;
        // The selection is resized to the list first, so indices from an older list size cannot be
        // tested.
        v.Velikost(static_cast<int>(l.size()));
        if (!v.JeVybrano()) return false;
        const int prvni = v.PrvniVybrany();
        std::vector<R> zbyle;
        // Keeps the unselected full records; empty records are dropped as well.
        for (int i = 0; i < static_cast<int>(l.size()); ++i)
            if (!v.Vybrano(i) && a.plny(l[static_cast<size_t>(i)])) zbyle.push_back(std::move(l[static_cast<size_t>(i)]));
        l = std::move(zbyle);
        a.seraditPoradi(l);
        v.Velikost(static_cast<int>(l.size()));
        v.VyberZrusit();
        // The cursor stays where the first deleted row was, limited to the last row. For example,
        // deleting rows 3 and 4 of 5 leaves 3 rows with the cursor on row 2.
        v.aktualni = l.empty() ? 0 : std::min(prvni, static_cast<int>(l.size()) - 1);
        v.kotva = v.aktualni;
        zmena(false);
        if (s.kontrola) s.kontrola();
        return true;
    };

    // Swaps one full row with a full neighbour; true passed to zmena marks a change of order only.
    s.posunout = [st, a, zmena](Tvyber& v, bool nahoru) {
        auto& l = *st->seznam;
        v.Velikost(static_cast<int>(l.size()));
        if (v.PocetVybranych() != 1) return false;
        const int r = v.PrvniVybrany();
        const int soused = nahoru ? r - 1 : r + 1;
        if (soused < 0 || soused >= static_cast<int>(l.size()) || !a.plny(l[static_cast<size_t>(soused)]) ||
            !a.plny(l[static_cast<size_t>(r)]))
            return false;
        std::swap(l[static_cast<size_t>(r)], l[static_cast<size_t>(soused)]);
        a.seraditPoradi(l);
        v.VyberZrusit();
        v.hromadny[static_cast<size_t>(soused)] = true;
        v.aktualni = v.kotva = soused;
        zmena(true);
        return true;
    };

    // Collects every selected full record and one CR LF terminated line per record.
    s.kopirovat = [st, a](const Tvyber& v) {
        auto& l = *st->seznam;
        std::string t;
        std::vector<R> kopie;
        for (int i = 0; i < static_cast<int>(l.size()); ++i) {
            const R& z = l[static_cast<size_t>(i)];
            if (!v.Vybrano(i) || !a.plny(z)) continue;
            kopie.push_back(z);
            t += a.textKopie(z) + "\r\n";
        }
        // With nothing to copy the previous clipboard state is kept.
        if (kopie.empty()) return std::string();
        st->schranka = std::move(kopie);
        st->textSchranky = t;
        return t;
    };

    s.vlozitText = [st, a, zmena, pocetPoli, jednotky, &s](const std::string& text, Tvyber& v, int& chybnyRadek) {
        chybnyRadek = 0;
        auto& l = *st->seznam;
        v.Velikost(static_cast<int>(l.size()));
        // Refuses when more than one row is selected, because the insertion point would be
        // ambiguous.
        if (v.PocetVybranych() > 1) return false;
        std::vector<R> nove;
        // When the text is exactly what this list last copied, the stored records are inserted as
        // they were instead of being parsed again.
        if (!st->textSchranky.empty() && text == st->textSchranky) {
            nove = st->schranka;
        } else {
            const auto radky = Radky(text);
            bool prvni = true;
            for (size_t k = 0; k < radky.size(); ++k) {
                const auto p = Pole(radky[k]);
                // Blank lines are skipped and do not end the paste.
                if (p.empty()) continue;
                // A line is valid only with exactly one cell per field and every cell valid as for
                // a new record.
                const bool platny = p.size() == pocetPoli && [&] {
                    const auto ok = s.platnost(p, editorNovy);
                    return std::all_of(ok.begin(), ok.end(), [](bool b) { return b; });
                }();
                if (prvni && !platny) {
                    // a caption line of a copy: none of its value cells is a number
                    bool cislo = false;
                    for (size_t i = 0; i < p.size() && i < jednotky.size(); ++i)
                        if (jednotky[i] != Tjednotka::text && JeCislo(p[i])) cislo = true;
                    prvni = false;
                    if (!cislo) continue;
                }
                prvni = false;
                R z{};
                if (!platny || !a.novy(p, z)) {
                    // The bad line is given 1-based within the pasted text, with blank lines
                    // counted.
                    chybnyRadek = static_cast<int>(k) + 1;
                    return false;
                }
                nove.push_back(std::move(z));
            }
        }
        // When nothing was parsed the list is left unchanged.
        if (nove.empty()) return false;
        a.smazPrazdneNaKonci(l);
        int cil = static_cast<int>(l.size());
        // The block goes before the selected row, or at the end when the selection lies beyond the
        // full records.
        if (v.JeVybrano() && v.PrvniVybrany() < cil) cil = v.PrvniVybrany();
        const int n = static_cast<int>(nove.size());
        l.insert(l.begin() + cil, nove.begin(), nove.end());
        a.seraditPoradi(l);
        v.Velikost(static_cast<int>(l.size()));
        v.VyberZrusit();
        // The whole pasted block ends up selected, with the cursor on its first row.
        v.VyberRozsah(true, cil, cil + n - 1);
        v.aktualni = v.kotva = cil;
        zmena(false);
        if (s.kontrola) s.kontrola();
        return true;
    };
}

// ---- points ----

// The display order of the horizontal axes: true when Y comes first.
bool PoradiYX(const Tnastaveni& n) { return n.jednotky.poradiSouradnice == 1; }

// meritko chooses the scale-factor form (number and factor). Otherwise the point form is used:
// number, the two horizontal axes in display order, then Z.
Tadapter<Tbod> AdapterBodu(Tjadro& jadro, bool meritko)
{
    // The settings are read through a pointer each time, so a later change of axis order applies
    // to the next edit.
    const Tnastaveni* n = jadro.nastaveni.get();
    Tadapter<Tbod> a;
    a.plny = [](const Tbod& b) { return b.JePlny; };
    if (meritko) {
        a.hodnoty = [n](const Tbod& b) { return Thodnoty{b.cislo, FormatHodnoty(Tjednotka::meritko, b.zkresleni, *n)}; };
        a.novy = [](const Thodnoty& h, Tbod& b) {
            real f = 0;
            // The factor is stored as typed, with no display-unit conversion.
            if (!JeCislo(h[1], f)) return false;
            b = Tbod{};
            b.cislo = Orezat(h[0]);
            b.zkresleni = f;
            b.JePlny = true;
            b.JeFixni = true;
            return true;
        };
        // A blank number keeps the old one, and a factor that is not a number leaves the old
        // factor in place.
        a.upravit = [](const Thodnoty& h, Tbod& b) {
            real f = 0;
            if (!Prazdne(h[0])) b.cislo = Orezat(h[0]);
            if (JeCislo(h[1], f)) b.zkresleni = f;
        };
        // The copy line uses 12 decimals instead of the display format, so a paste loses no
        // precision.
        a.textKopie = [](const Tbod& b) { return b.cislo + "\t" + CisloNaTextDesetinna(12, b.zkresleni); };
    } else {
        a.hodnoty = [n](const Tbod& b) {
            const bool yx = PoradiYX(*n);
            return Thodnoty{b.cislo, FormatHodnoty(Tjednotka::souradnice, yx ? b.Y : b.X, *n),
                            FormatHodnoty(Tjednotka::souradnice, yx ? b.X : b.Y, *n),
                            FormatHodnoty(Tjednotka::souradnice, b.Z, *n)};
        };
        a.novy = [n](const Thodnoty& h, Tbod& b) {
            real c[3];
            for (int i = 0; i < 3; ++i)
                if (!Hodnota(h[static_cast<size_t>(i + 1)], Tjednotka::souradnice, *n, c[i])) return false;
            b = Tbod{};
            b.cislo = Orezat(h[0]);
            const bool yx = PoradiYX(*n);
            // With Y first, the rows "P", "100" and "200" give Y 100 and X 200 (after display
            // conversion).
            b.X = yx ? c[1] : c[0];
            b.Y = yx ? c[0] : c[1];
            b.Z = c[2];
            b.JePlny = true;
            b.JeFixni = true;   // a point typed by hand is fixed whichever list it enters
            return true;
        };
        a.upravit = [n](const Thodnoty& h, Tbod& b) {
            if (!Prazdne(h[0])) b.cislo = Orezat(h[0]);
            const bool yx = PoradiYX(*n);
            // Pointers map each editor row to its field in display order; rows that are blank or
            // not numbers leave their field alone.
            real* osy[3] = {yx ? &b.Y : &b.X, yx ? &b.X : &b.Y, &b.Z};
            for (int i = 0; i < 3; ++i) {
                real x = 0;
                if (Hodnota(h[static_cast<size_t>(i + 1)], Tjednotka::souradnice, *n, x)) *osy[i] = x;
            }
        };
        a.textKopie = [n](const Tbod& b) {
            const bool yx = PoradiYX(*n);
            return b.cislo + "\t" + FormatHodnoty(Tjednotka::souradnice, yx ? b.Y : b.X, *n) + "\t" +
                   FormatHodnoty(Tjednotka::souradnice, yx ? b.X : b.Y, *n) + "\t" +
                   FormatHodnoty(Tjednotka::souradnice, b.Z, *n);
        };
    }
    a.smazPrazdneNaKonci = [](std::vector<Tbod>& l) {
        while (!l.empty() && !l.back().JePlny) l.pop_back();
    };
    // Full points are numbered 1, 2, 3 and so on in vector order; empty records keep their old
    // poradi.
    a.seraditPoradi = [](std::vector<Tbod>& l) {
        std::int32_t k = 0;
        for (Tbod& b : l)
            if (b.JePlny) b.poradi = ++k;
    };
    return a;
}

// Any i other than 0 gives the Y caption.
Tpop Osa(int i)
{
    // editor rows follow the display order, read when the captions are set
    return [i](const Tjazyk& j) { return i == 0 ? j.popis.x : j.popis.y; };
}

// Parts shared by the point lists and the scale-factor list: the count of full points and sorting
// by number.
std::unique_ptr<TvstupniSeznam> SpolecneBodu(Tjadro& jadro, Tsouradnice& body, int typ)
{
    auto s = std::make_unique<TvstupniSeznam>();
    s->typ = typ;
    Tsouradnice* b = &body;
    Tjadro* jd = &jadro;
    s->pocet = [b] { return b->PocetPlnychBodu(); };
    s->razeni.push_back({"SeraditDleCislo1", [](const Tjazyk& j) { return j.popis.cisloBod; }, 1});
    // Sorting needs a full point. Trailing empty records are dropped first, the list is renumbered
    // afterwards, and the cursor goes to the top.
    s->seradit = [b, jd, typ](Tvyber& v, int klic) {
        if (!b->ExistujePlnyBod()) return false;
        b->SmazPrazdneZaznamyNaKonci();
        v.VyberZrusit();
        b->Sort(klic);
        b->SeraditPoradi();
        v.Velikost(static_cast<int>(b->bod.size()));
        v.aktualni = v.kotva = 0;
        // Type 3 is the scale-factor list, so sorting it clears the raw-observation analysis flag
        // right away.
        if (typ == 3) jd->info->jeAnalyzaSurovaMereni = false;
        return true;
    };
    return s;
}

} // namespace

std::unique_ptr<TvstupniSeznam> VstupBodu(Tjadro& jadro, Tsouradnice& body, int bodyVstup)
{
    auto s = SpolecneBodu(jadro, body, bodyVstup);
    Tsouradnice* b = &body;
    Tjadro* jd = &jadro;
    s->druh = SeznamBodu(body, 1, bodyVstup);
    OsyPodlePoradi(s->druh, *jadro.nastaveni);
    s->druh.jmeno = bodyVstup == 1 ? "fixniBody" : "transformaceBody";
    // A row is faulty when it is full and BodMaChybu reports an error for it.
    s->druh.chybny = [b](int r) { return b->bod[static_cast<size_t>(r)].JePlny && BodMaChybu(b->bod[static_cast<size_t>(r)]); };
    s->pole = {{[](const Tjazyk& j) { return j.popis.cisloBod; }, Tjednotka::text},
               {Osa(0), Tjednotka::souradnice},
               {Osa(1), Tjednotka::souradnice},
               {[](const Tjazyk& j) { return j.popis.z; }, Tjednotka::souradnice}};
    // Sort keys 2, 3 and 4 order by X, Y and Z.
    s->razeni.push_back({"SeraditDleX1", [](const Tjazyk& j) { return j.popis.x; }, 2});
    s->razeni.push_back({"SeraditDleY1", [](const Tjazyk& j) { return j.popis.y; }, 3});
    s->razeni.push_back({"SeraditDleZ1", [](const Tjazyk& j) { return j.popis.z; }, 4});
    // Records the list number in okno.bodyVstup before checking every point against the core error
    // counts.
    s->kontrola = [b, jd, bodyVstup] {
        jd->nastaveni->okno.bodyVstup = static_cast<std::uint8_t>(bodyVstup);
        KontrolaSouradnic(*b, *jd->chyby, true, *jd->nastaveni);
    };
    // The error count comes from the core totals of the matching list, not from a new count.
    s->pocetChyb = [jd, bodyVstup] {
        return bodyVstup == 1 ? jd->chyby->souradniceFixniCekovyPocetChyb
                              : jd->chyby->souradniceTransformaceVstupCekovyPocetChyb;
    };
    // New mode needs a usable point number and three numbers; edit mode also accepts blank fields,
    // which mean "keep".
    s->platnost = [](const Thodnoty& h, int rezim) {
        std::vector<bool> ok(h.size(), false);
        if (h.size() != 4) return ok;
        ok[0] = PlatneCislo(h[0]) || (rezim == editorUpravit && Prazdne(h[0]));
        for (size_t i = 1; i < 4; ++i) ok[i] = JeCislo(h[i]) || (rezim == editorUpravit && Prazdne(h[i]));
        return ok;
    };
    // The window keeps a copy of the analysis flag of its list and writes it back on close;
    // moving and sorting matter only for the transformation points, whose order counts.
    auto platna = std::make_shared<bool>(bodyVstup == 1 ? jadro.info->jeAnalyzaSurovaMereni
                                                        : jadro.info->jeAnalyzaTransformace);
    // For the fixed points an order-only change keeps the flag copy, and any content change clears
    // it; for the transformation points every change clears it.
    auto zmena = [platna, bodyVstup](bool jenPoradi) {
        if (!jenPoradi || bodyVstup == 2) *platna = false;
    };
    // Wraps the sort so that a successful sort counts as an order change.
    auto seradit = s->seradit;
    s->seradit = [seradit, zmena](Tvyber& v, int k) {
        if (!seradit(v, k)) return false;
        zmena(true);
        return true;
    };
    Sestavit<Tbod>(*s, body.bod, AdapterBodu(jadro, false), zmena);
    // Captures the raw list pointer; errors are checked again and the flag copy is cleared only
    // when at least one point was added.
    s->pridatSoubory = [jd, b, bodyVstup, zmena, s = s.get()] {
        jd->nastaveni->okno.bodyVstup = static_cast<std::uint8_t>(bodyVstup);
        const int n = PridatBody(*jd, *b);
        if (n > 0) {
            zmena(false);
            s->kontrola();
        }
        return n;
    };
    s->ulozitSoubor = [jd, b] { return UlozitBody(*jd, *b); };
    // On close the empty records are dropped and the list is renumbered. The copy is then ANDed
    // into the core flag, so closing can clear it but never set it.
    s->uklidit = [jd, b, platna, bodyVstup] {
        b->SmazPrazdneZaznamy();
        b->SeraditPoradi();
        if (bodyVstup == 1) jd->info->jeAnalyzaSurovaMereni = jd->info->jeAnalyzaSurovaMereni && *platna;
        else jd->info->jeAnalyzaTransformace = jd->info->jeAnalyzaTransformace && *platna;
    };
    return s;
}

// Type 3 is the scale-factor list, and its kind and field set differ from the point lists.
std::unique_ptr<TvstupniSeznam> VstupMeritek(Tjadro& jadro, Tsouradnice& body)
{
    auto s = SpolecneBodu(jadro, body, 3);
    Tsouradnice* b = &body;
    Tjadro* jd = &jadro;
    s->druh = SeznamMeritek(body);
    s->pole = {{[](const Tjazyk& j) { return j.popis.cisloBod; }, Tjednotka::text},
               {[](const Tjazyk& j) { return j.popis.meritkovyKoeficient; }, Tjednotka::meritko}};
    // Sort key 19 orders by the scale factor.
    s->razeni.push_back({"SeraditDleMeritko1", [](const Tjazyk& j) { return j.popis.meritkovyKoeficient; }, 19});
    s->kontrola = [b, jd] { KontrolaMeritek(*b, *jd->chyby, true, *jd->nastaveni); };
    s->pocetChyb = [jd] { return jd->chyby->souradniceMeritkoCekovyPocetChyb; };
    s->platnost = [](const Thodnoty& h, int rezim) {
        std::vector<bool> ok(h.size(), false);
        if (h.size() != 2) return ok;
        ok[0] = PlatneCislo(h[0]) || (rezim == editorUpravit && Prazdne(h[0]));
        ok[1] = JeCislo(h[1]) || (rezim == editorUpravit && Prazdne(h[1]));
        return ok;
    };
    // Every change, an order-only one included, clears the raw-observation analysis flag.
    auto zmena = [jd](bool) { jd->info->jeAnalyzaSurovaMereni = false; };
    Sestavit<Tbod>(*s, body.bod, AdapterBodu(jadro, true), zmena);
    // Adding from files only re-checks the factors when something was added; no analysis flag is
    // touched here.
    s->pridatSoubory = [jd, b, s = s.get()] {
        const int n = PridatMeritka(*jd, *b);
        if (n > 0) s->kontrola();
        return n;
    };
    s->ulozitSoubor = [jd, b] { return UlozitMeritka(*jd, *b); };
    s->uklidit = [b] {
        b->SmazPrazdneZaznamy();
        b->SeraditPoradi();
    };
    return s;
}

// ---------------------------------------------------------------- supplementary lists

namespace {

// Bearings use angle units, and every other kind uses length units.
Tjednotka JednotkaHodnoty(int druh) { return druh == doplnekSmernik ? Tjednotka::uhel : Tjednotka::delka; }
Tjednotka JednotkaOdchylky(int druh) { return druh == doplnekSmernik ? Tjednotka::odchylkaUhlu : Tjednotka::odchylkaDelky; }

Tpop PopisHodnoty(int druh)
{
    switch (druh) {
    case doplnekSmernik: return [](const Tjazyk& j) { return j.popis.smernik; };
    case doplnekPrevyseni: return [](const Tjazyk& j) { return j.popis.prevyseni; };
    default: return [](const Tjazyk& j) { return j.popis.delka; };
    }
}

// The editor rows (and the columns) of a kind; `pole` names which record field each holds:
// 's' from, 'h' instrument height, 'c' to, 'v' target height, 'd' value, 'o' deviation.
struct TpoleDoplnku {
    char pole;
    TpoleVstupu popis;
};

// Distance has six rows (from, instrument height, to, target height, value, deviation). Tying has
// three (from, to, deviation). Bearing and height difference have four.
std::vector<TpoleDoplnku> PoleDoplnku(int druh)
{
    const Tpop zBodu = [](const Tjazyk& j) { return j.tlacitko.zBodu; };
    const Tpop doBodu = [](const Tjazyk& j) { return j.tlacitko.doBodu; };
    // The deviation row is shared by all kinds; only its unit follows the kind.
    const TpoleDoplnku odchylka{'o', {[](const Tjazyk& j) { return j.popis.smerOdchylka; }, JednotkaOdchylky(druh)}};
    switch (druh) {
    case doplnekDelka:
        return {{'s', {[](const Tjazyk& j) { return j.popis.stanovisko; }, Tjednotka::text}},
                {'h', {[](const Tjazyk& j) { return j.popis.vyskaSTN; }, Tjednotka::delka}},
                {'c', {[](const Tjazyk& j) { return j.popis.cil; }, Tjednotka::text}},
                {'v', {[](const Tjazyk& j) { return j.popis.vyskaCIL; }, Tjednotka::delka}},
                {'d', {PopisHodnoty(druh), Tjednotka::delka}},
                odchylka};
    case doplnekProvazeni:
        return {{'s', {zBodu, Tjednotka::text}}, {'c', {doBodu, Tjednotka::text}}, odchylka};
    default:
        return {{'s', {zBodu, Tjednotka::text}}, {'c', {doBodu, Tjednotka::text}},
                {'d', {PopisHodnoty(druh), JednotkaHodnoty(druh)}}, odchylka};
    }
}

// Bearings are limited by the direction-difference limit, and all other kinds by the
// distance-difference limit.
real MezOdchylky(int druh, const Tnastaveni& n)
{
    return druh == doplnekSmernik ? n.mezMaxVstup.rozdil_smer : n.mezMaxVstup.rozdil_delka;
}

// The value and the deviation of every kind are held in delka and sig_delka; a deviation of 0 or
// less shows as "-".
std::string TextPole(const Tzaznam& z, char p, Tjednotka j, const Tnastaveni& n)
{
    switch (p) {
    case 's': return z.cislo_stn;
    case 'c': return z.cislo_cil;
    case 'h': return FormatHodnoty(j, z.vyska_stn, n);
    case 'v': return FormatHodnoty(j, z.vyska_cil, n);
    case 'd': return FormatHodnoty(j, z.delka, n);
    case 'o': return z.sig_delka <= 0 ? std::string("-") : FormatHodnoty(j, z.sig_delka, n);
    default: return {};
    }
}

// Index of the check flag shown on a field: [0] station = target, [1], [2] heights, [3] value.
int ZnackaPole(char p)
{
    // From and to share flag 0; the deviation row gets -1 and is never coloured.
    switch (p) {
    case 's':
    case 'c': return 0;
    case 'h': return 1;
    case 'v': return 2;
    case 'd': return 3;
    default: return -1;
    }
}

// Sums only the flags that concern the kind: bearing and height difference use 0 and 3, distance
// uses all four, and tying uses 0 alone.
int SoucetChyb(const Tmereni& m, int druh)
{
    const auto& k = m.kontrola;
    switch (druh) {
    case doplnekSmernik:
    case doplnekPrevyseni: return k[0] + k[3];
    case doplnekDelka: return k[0] + k[1] + k[2] + k[3];
    default: return k[0];
    }
}

} // namespace

// Any other value gives the tying name.
std::string NazevDoplnku(const Tjazyk& j, int doplnek)
{
    switch (doplnek) {
    case doplnekSmernik: return j.popis.smernik;
    case doplnekDelka: return j.popis.delka;
    case doplnekPrevyseni: return j.popis.prevyseni;
    default: return j.popis.provazovani;
    }
}

// Starts from the distance deviation, so any value other than the four kinds reports it.
std::string VychoziOdchylkaDoplnku(const Tnastaveni& n, const Tjazyk& j, int doplnek)
{
    real x = n.doplnek.odchylka_delka;
    if (doplnek == doplnekSmernik) x = n.doplnek.odchylka_smernik;
    if (doplnek == doplnekPrevyseni) x = n.doplnek.odchylka_prevyseni;
    if (doplnek == doplnekProvazeni) x = n.doplnek.odchylka_provazeni;
    const Tjednotka u = JednotkaOdchylky(doplnek);
    return j.popis.smerOdchylka + ": " + FormatHodnoty(u, x, n) + " " + PopisJednotky(u, j);
}

TdruhSeznamu SeznamDoplnku(Tmereni& seznam, int doplnek)
{
    TdruhSeznamu d;
    // The name carries the kind number, so each kind keeps its own window settings.
    d.jmeno = "doplnek" + std::to_string(doplnek);
    Tmereni* m = &seznam;
    auto z = [m](int r) -> const Tzaznam& { return m->zaznam[static_cast<size_t>(r)]; };
    d.pocet = [m] { return m->Pocet(); };
    d.plny = [z](int r) { return z(r).JePlny(); };
    const auto pole = PoleDoplnku(doplnek);
    for (const TpoleDoplnku& p : pole) {
        TsloupecTabulky s;
        s.popisek = p.popis.popisek;
        s.jednotka = p.popis.jednotka;
        // Point-number columns are 110 wide and value columns 120.
        s.sirka = p.pole == 's' || p.pole == 'c' ? 110 : 120;
        const char f = p.pole;
        const Tjednotka j = p.popis.jednotka;
        s.text = [z, f, j](int r, const Tnastaveni& n) { return z(r).JePlny() ? TextPole(z(r), f, j, n) : std::string(); };
        d.sloupce.push_back(s);
        if (j == Tjednotka::text) {
            // Text fields are searched as text: the from field matches cislo_stn, and every other
            // text field matches cislo_cil.
            d.hledani.push_back(TpoleHledani{p.popis.popisek, j, [z, f](int r) { return f == 's' ? z(r).cislo_stn : z(r).cislo_cil; }, {}, {}});
        } else {
            TpoleHledani h;
            h.popisek = p.popis.popisek;
            h.jednotka = j;
            // A numeric search formats the value and reads it back, so it compares the rounded
            // value that is displayed.
            h.cislo = [z, f, j](int r, const Tnastaveni& n) {
                real v = 0;
                PrecistCislo(TextPole(z(r), f, j, n), v);
                return v;
            };
            d.hledani.push_back(h);
        }
    }
    // Point numbers are bold, and a field turns red when its check flag is set on a full record.
    d.bunka = [z, pole](int r, int c, const Tnastaveni&) {
        Tbunka t;
        if (c < 0 || c >= static_cast<int>(pole.size())) return t;
        t.tucne = pole[static_cast<size_t>(c)].popis.jednotka == Tjednotka::text;   // the point numbers
        if (!z(r).JePlny()) return t;
        const int k = ZnackaPole(pole[static_cast<size_t>(c)].pole);
        if (k >= 0 && z(r).kontrola[static_cast<size_t>(k)]) t.barvaTextu = barvaCervena;
        return t;
    };
    // A row is faulty when any of its four flags is set.
    d.chybny = [z](int r) {
        const Tzaznam& x = z(r);
        return x.JePlny() && (x.kontrola[0] || x.kontrola[1] || x.kontrola[2] || x.kontrola[3]);
    };
    d.prikazy = {"Kopirovat", "HledatChybu", "VybratVse", "ZrusitVyber", "Hledat", "HledatDalsi", "HledatPredchozi",
                 "VyberDleAtributu"};
    // the supplementary items of the selection; the windows add them (not "Podobne", which
    // stands for the items of the observation lists)
    d.podobne = [m](Tvyber& v, const std::string& p) { return OznacitPodobneDoplnku(*m, v, p); };
    return d;
}

// The same columns, but without error colouring, without faulty rows and with a shorter command
// set.
TdruhSeznamu SeznamDoplnkuPripravenych(Tmereni& seznam, int doplnek)
{
    TdruhSeznamu d = SeznamDoplnku(seznam, doplnek);
    d.jmeno = "doplnekPripraveny" + std::to_string(doplnek);
    std::vector<bool> text;
    for (const auto& s : d.sloupce) text.push_back(s.jednotka == Tjednotka::text);
    d.bunka = [text](int, int c, const Tnastaveni&) {
        Tbunka t;
        t.tucne = c >= 0 && c < static_cast<int>(text.size()) && text[static_cast<size_t>(c)];
        return t;
    };
    d.chybny = [](int) { return false; };
    d.prikazy = {"Kopirovat", "VybratVse", "ZrusitVyber"};
    return d;
}

// A comparison view with from, to, the measured and computed values (left out for tying) and their
// difference, taken from zapracovaniPoloha 0, 1 and 2.
TdruhSeznamu SeznamPorovnaniDoplnku(Tmereni& seznam, int doplnek)
{
    TdruhSeznamu d;
    d.jmeno = "doplnekPorovnani" + std::to_string(doplnek);
    Tmereni* m = &seznam;
    auto z = [m](int r) -> const Tzaznam& { return m->zaznam[static_cast<size_t>(r)]; };
    d.pocet = [m] { return m->Pocet(); };
    d.plny = [z](int r) { return z(r).JePlny(); };
    const Tjednotka j = JednotkaHodnoty(doplnek);
    const Tjednotka jr = doplnek == doplnekSmernik ? Tjednotka::odchylkaUhlu : Tjednotka::odchylkaDelky;
    auto text = [z](int r, std::function<std::string(const Tzaznam&)> f) {
        return z(r).JePlny() ? f(z(r)) : std::string();
    };
    auto sl = [](Tpop p, Tjednotka u, int w, std::function<std::string(int, const Tnastaveni&)> t) {
        TsloupecTabulky s;
        s.popisek = std::move(p);
        s.jednotka = u;
        s.sirka = w;
        s.text = std::move(t);
        return s;
    };
    d.sloupce.push_back(sl([](const Tjazyk& t) { return t.tlacitko.zBodu; }, Tjednotka::text, 110,
                           [text](int r, const Tnastaveni&) { return text(r, [](const Tzaznam& x) { return x.cislo_stn; }); }));
    d.sloupce.push_back(sl([](const Tjazyk& t) { return t.tlacitko.doBodu; }, Tjednotka::text, 110,
                           [text](int r, const Tnastaveni&) { return text(r, [](const Tzaznam& x) { return x.cislo_cil; }); }));
    if (doplnek != doplnekProvazeni) {
        d.sloupce.push_back(sl([](const Tjazyk& t) { return t.popis.merenaHodnota; }, j, 130, [text, j](int r, const Tnastaveni& n) {
            return text(r, [&](const Tzaznam& x) { return FormatHodnoty(j, x.zapracovaniPoloha[0], n); });
        }));
        d.sloupce.push_back(sl([](const Tjazyk& t) { return t.popis.vypoctenaHodnota; }, j, 130, [text, j](int r, const Tnastaveni& n) {
            return text(r, [&](const Tzaznam& x) { return FormatHodnoty(j, x.zapracovaniPoloha[1], n); });
        }));
    }
    d.sloupce.push_back(sl([](const Tjazyk& t) { return t.popis.rozdil; }, jr, 110, [text, jr](int r, const Tnastaveni& n) {
        return text(r, [&](const Tzaznam& x) { return FormatHodnoty(jr, x.zapracovaniPoloha[2], n); });
    }));
    // The difference column is the last one: index 4 with five columns, or index 2 for tying.
    const int posledni = static_cast<int>(d.sloupce.size()) - 1;
    d.bunka = [z, posledni](int r, int c, const Tnastaveni&) {
        Tbunka t;
        t.tucne = c < 2;
        // With flag 0 set, the point numbers and the difference turn red.
        if (z(r).JePlny() && z(r).kontrola[0] && (c == posledni || c < 2)) t.barvaTextu = barvaCervena;
        return t;
    };
    d.chybny = [z](int r) { return z(r).JePlny() && z(r).kontrola[0]; };
    d.prikazy = {"Kopirovat", "HledatChybu", "VybratVse", "ZrusitVyber"};
    d.podobne = [m](Tvyber& v, const std::string& p) { return OznacitPodobneDoplnku(*m, v, p); };
    return d;
}

std::unique_ptr<TvstupniSeznam> VstupDoplnku(Tjadro& jadro, Tmereni& seznam, int doplnek)
{
    auto s = std::make_unique<TvstupniSeznam>();
    // The list type is 10 plus the kind number.
    s->typ = 10 + doplnek;
    s->druh = SeznamDoplnku(seznam, doplnek);
    const auto pole = PoleDoplnku(doplnek);
    for (const auto& p : pole) s->pole.push_back(p.popis);
    Tmereni* m = &seznam;
    Tjadro* jd = &jadro;
    const Tnastaveni* n = jadro.nastaveni.get();

    // Zeroes the list's four counters and checks every record, empty ones included, but counts
    // flags only on full records. It then stores the kind's sum in the matching core counter.
    s->kontrola = [m, jd, doplnek] {
        for (int j = 0; j < 4; ++j) m->kontrola[static_cast<size_t>(j)] = 0;
        for (Tzaznam& z : m->zaznam) {
            ZkontrolovatDoplnek(z, doplnek, *jd->nastaveni);
            if (!z.JePlny()) continue;
            for (int j = 0; j < 4; ++j)
                if (z.kontrola[static_cast<size_t>(j)]) ++m->kontrola[static_cast<size_t>(j)];
        }
        const int soucet = SoucetChyb(*m, doplnek);
        Tchyby& c = *jd->chyby;
        int* cile[] = {&c.doplnekSmernikCekovyPocetChyb, &c.doplnekDelkaCekovyPocetChyb,
                       &c.doplnekPrevyseniCekovyPocetChyb, &c.doplnekProvazeniCekovyPocetChyb};
        *cile[doplnek - 1] = soucet;
    };
    s->pocetChyb = [m, doplnek] { return SoucetChyb(*m, doplnek); };
    // In edit mode a blank row means "keep". Otherwise point rows need a usable number, the
    // deviation row needs "-" or a value inside its limit, and the remaining rows need a number.
    s->platnost = [pole, doplnek, n](const Thodnoty& h, int rezim) {
        std::vector<bool> ok(h.size(), false);
        if (h.size() != pole.size()) return ok;
        for (size_t i = 0; i < h.size(); ++i) {
            if (rezim == editorUpravit && Prazdne(h[i])) {
                ok[i] = true;
                continue;
            }
            real x = 0;
            switch (pole[i].pole) {
            case 's':
            case 'c': ok[i] = PlatneCislo(h[i]); break;
            case 'o': ok[i] = Odchylka(h[i], pole[i].popis.jednotka, MezOdchylky(doplnek, *n), *n, x); break;
            default: ok[i] = JeCislo(h[i]); break;
            }
        }
        return ok;
    };
    Tadapter<Tzaznam> a;
    a.plny = [](const Tzaznam& z) { return z.JePlny(); };
    a.hodnoty = [pole, n](const Tzaznam& z) {
        Thodnoty h;
        for (const auto& p : pole) h.push_back(TextPole(z, p.pole, p.popis.jednotka, *n));
        return h;
    };
    // Blank rows are skipped and the rest are trimmed; a numeric row that fails conversion leaves
    // its field unchanged.
    auto zapsat = [pole, n, doplnek](const Thodnoty& h, Tzaznam& z) {
        for (size_t i = 0; i < pole.size(); ++i) {
            const std::string t = Orezat(h[i]);
            if (t.empty()) continue;
            const Tjednotka j = pole[i].popis.jednotka;
            real x = 0;
            switch (pole[i].pole) {
            case 's': z.cislo_stn = t; break;
            case 'c': z.cislo_cil = t; break;
            case 'h': if (Hodnota(t, j, *n, x)) z.vyska_stn = x; break;
            case 'v': if (Hodnota(t, j, *n, x)) z.vyska_cil = x; break;
            case 'd': if (Hodnota(t, j, *n, x)) z.delka = x; break;
            case 'o': if (Odchylka(t, j, MezOdchylky(doplnek, *n), *n, x)) z.sig_delka = x; break;
            default: break;
            }
        }
    };
    // Always succeeds; the record starts from its defaults with poradi 1, and platnost has already
    // required every row.
    a.novy = [zapsat](const Thodnoty& h, Tzaznam& z) {
        z = Tzaznam{};
        z.poradi = 1;
        zapsat(h, z);
        return true;
    };
    a.upravit = zapsat;
    // The editor rows are joined by TAB, so a copied line pastes back through Pole with its
    // columns aligned.
    a.textKopie = [a](const Tzaznam& z) {
        std::string t;
        for (const auto& h : a.hodnoty(z)) t += (t.empty() ? "" : "\t") + h;
        return t;
    };
    a.smazPrazdneNaKonci = [](std::vector<Tzaznam>& l) {
        while (!l.empty() && !l.back().JePlny()) l.pop_back();
    };
    // No renumbering: the vector order is the order.
    a.seraditPoradi = [](std::vector<Tzaznam>&) {};
    // Every change clears the raw-observation analysis flag.
    auto zmena = [jd](bool) { jd->info->jeAnalyzaSurovaMereni = false; };
    Sestavit<Tzaznam>(*s, seznam.zaznam, a, zmena);

    // Keys 5 and 6 sort by from and to. Keys 7 and 8 exist only for distance, key 9 for every kind
    // except tying, and key 12 sorts by deviation.
    s->razeni = {{"SeraditDleZBodu1", [](const Tjazyk& j) { return j.tlacitko.zBodu; }, 5},
                 {"SeraditDleDoBodu1", [](const Tjazyk& j) { return j.tlacitko.doBodu; }, 6}};
    if (doplnek == doplnekDelka) {
        s->razeni.push_back({"SeraditDleVyskaStn1", [](const Tjazyk& j) { return j.popis.vyskaSTN; }, 7});
        s->razeni.push_back({"SeraditDleVyskaCil1", [](const Tjazyk& j) { return j.popis.vyskaCIL; }, 8});
    }
    if (doplnek != doplnekProvazeni) s->razeni.push_back({"SeraditDleHodnota1", PopisHodnoty(doplnek), 9});
    s->razeni.push_back({"SeraditDleOdchylka1", [](const Tjazyk& j) { return j.popis.smerOdchylka; }, 12});
    // Needs a full record, drops trailing empty records, sorts, then resets the cursor to the top
    // and marks an order change.
    s->seradit = [m, zmena](Tvyber& v, int klic) {
        if (!m->ExistujePlnyZaznam()) return false;
        m->SmazPrazdneZaznamyNaKonci();
        v.VyberZrusit();
        m->Sort(klic);
        v.Velikost(m->Pocet());
        v.aktualni = v.kotva = 0;
        zmena(true);
        return true;
    };
    // Stores the kind in okno.doplnek before adding from files, then re-checks when any record was
    // added.
    s->pridatSoubory = [jd, m, doplnek, s = s.get()] {
        jd->nastaveni->okno.doplnek = static_cast<std::uint8_t>(doplnek);
        const int k = PridatDoplnky(*jd, *m);
        if (k > 0) s->kontrola();
        return k;
    };
    s->ulozitSoubor = [jd, m, doplnek] {
        jd->nastaveni->okno.doplnek = static_cast<std::uint8_t>(doplnek);
        return UlozitDoplnky(*jd, *m);
    };
    // On close only trailing empty records are removed, unlike the point lists, which drop all
    // empty records.
    s->uklidit = [m] { m->SmazPrazdneZaznamyNaKonci(); };
    return s;
}

// Swaps X and Y on each selected full point; true when at least one point changed.
bool ProhoditXYVybranych(Tsouradnice& body, const Tvyber& v)
{
    bool zmena = false;
    for (int i = 0; i < static_cast<int>(body.bod.size()); ++i)
        if (v.Vybrano(i) && body.bod[static_cast<size_t>(i)].JePlny) {
            ProhoditXY(body.bod[static_cast<size_t>(i)]);
            zmena = true;
        }
    return zmena;
}

// Sets or clears the fixed mark on each selected full point; empty records are skipped.
bool NastavitFixniVybranym(Tsouradnice& body, const Tvyber& v, bool fixni)
{
    bool zmena = false;
    for (int i = 0; i < static_cast<int>(body.bod.size()); ++i)
        if (v.Vybrano(i) && body.bod[static_cast<size_t>(i)].JePlny) {
            body.bod[static_cast<size_t>(i)].JeFixni = fixni;
            zmena = true;
        }
    return zmena;
}

// Writes the same scale factor to each selected full point.
bool NastavitZakladniZkresleni(Tsouradnice& body, const Tvyber& v, real zkresleni)
{
    bool zmena = false;
    for (int i = 0; i < static_cast<int>(body.bod.size()); ++i)
        if (v.Vybrano(i) && body.bod[static_cast<size_t>(i)].JePlny) {
            body.bod[static_cast<size_t>(i)].zkresleni = zkresleni;
            zmena = true;
        }
    return zmena;
}

// -1 restores the default, which the deviation column shows as "-".
bool VycistitOdchylkyVybranych(Tmereni& seznam, const Tvyber& v)
{
    bool zmena = false;
    for (int i = 0; i < seznam.Pocet(); ++i)
        if (v.Vybrano(i) && seznam.zaznam[static_cast<size_t>(i)].JePlny()) {
            seznam.zaznam[static_cast<size_t>(i)].sig_delka = -1;
            zmena = true;
        }
    return zmena;
}

// ---------------------------------------------------------------- a-priori deviations

namespace {
// The units of the three deviation rows: direction, zenith angle and distance.
const Tjednotka jednotkyOdchylek[3] = {Tjednotka::odchylkaUhlu, Tjednotka::odchylkaUhlu, Tjednotka::odchylkaDelky};
real MezOdchylkyMereni(int i, const Tnastaveni& n)
{
    return i == 0 ? n.mezMaxVstup.rozdil_smer : i == 1 ? n.mezMaxVstup.rozdil_zenit : n.mezMaxVstup.rozdil_delka;
}

// Applies f to each selected full record and to the raw records at iPrvni and iDruha that lie in
// range; an index of -1 is skipped.
template <class F>
bool ProVybrane(Tmereni& seznam, Tmereni& surova, const Tvyber& v, F f)
{
    bool zmena = false;
    for (int r = 0; r < seznam.Pocet(); ++r) {
        Tzaznam& z = seznam.zaznam[static_cast<size_t>(r)];
        if (!v.Vybrano(r) || !z.JePlny()) continue;
        f(z);
        for (int i : {z.iPrvni, z.iDruha})
            if (i >= 0 && i < surova.Pocet()) f(surova.zaznam[static_cast<size_t>(i)]);
        zmena = true;
    }
    return zmena;
}
} // namespace

// Checks at most three rows, with blanks allowed; any further rows stay false.
std::vector<bool> PlatnostOdchylekMereni(const std::vector<std::string>& h, const Tnastaveni& n)
{
    std::vector<bool> ok(h.size(), false);
    for (size_t i = 0; i < h.size() && i < 3; ++i) {
        real x = 0;
        ok[i] = Prazdne(h[i]) || Odchylka(h[i], jednotkyOdchylek[i], MezOdchylkyMereni(static_cast<int>(i), n), n, x);
    }
    return ok;
}

bool ZapsatOdchylkyMereni(Tmereni& seznam, Tmereni& surova, const Tvyber& v, const std::vector<std::string>& h,
                          const Tnastaveni& n)
{
    // Exactly three rows are required, and one invalid row refuses the whole write.
    if (h.size() != 3) return false;
    const auto ok = PlatnostOdchylekMereni(h, n);
    if (!std::all_of(ok.begin(), ok.end(), [](bool b) { return b; })) return false;
    real x[3] = {0, 0, 0};
    bool zadano[3] = {false, false, false};
    // Only non-blank rows count as given, so blank rows leave their deviation untouched.
    for (int i = 0; i < 3; ++i)
        zadano[i] = !Prazdne(h[static_cast<size_t>(i)]) &&
                    Odchylka(h[static_cast<size_t>(i)], jednotkyOdchylek[i], MezOdchylkyMereni(i, n), n, x[i]);
    // With all three rows blank there is nothing to write.
    if (!zadano[0] && !zadano[1] && !zadano[2]) return false;
    return ProVybrane(seznam, surova, v, [&](Tzaznam& z) {
        if (zadano[0]) z.sig_smer = x[0];
        if (zadano[1]) z.sig_zenit = x[1];
        if (zadano[2]) z.sig_delka = x[2];
    });
}

// Resets all three deviations of the selection and of its raw records to -1.
bool VycistitOdchylkyMereni(Tmereni& seznam, Tmereni& surova, const Tvyber& v)
{
    return ProVybrane(seznam, surova, v, [](Tzaznam& z) { z.sig_smer = z.sig_zenit = z.sig_delka = -1; });
}

// ---------------------------------------------------------------- a-priori deviations of points

namespace {

// The sigma fields of the editor rows: the horizontal axes in the display order, then Z.
std::array<real Tbod::*, 3> OsyOdchylek(const Tnastaveni& n)
{
    // With Y first, editor row 0 holds sig_Y.
    if (PoradiYX(n)) return {&Tbod::sig_Y, &Tbod::sig_X, &Tbod::sig_Z};
    return {&Tbod::sig_X, &Tbod::sig_Y, &Tbod::sig_Z};
}

// Point deviations use the distance-difference limit.
bool PlatnaOdchylkaBodu(const std::string& t, const Tnastaveni& n, real& x)
{
    return Odchylka(t, Tjednotka::odchylkaSouradnice, n.mezMaxVstup.rozdil_delka, n, x);
}

// Applies `f` to every selected full row, to the output point of its pair and to the input
// point it came from. The numbers must still agree: a list changed since the analysis is left
// alone rather than written at the wrong point.
bool ProVybraneBody(Tjadro& jadro, Tsouradnice& body, const Tvyber& v, const std::function<void(Tbod&)>& f)
{
    Tsouradnice& identicke = *jadro.souradniceIdenticke;
    Tsouradnice& vstup = *jadro.souradniceTransformaceVstup;
    bool zmena = false;
    for (int r = 0; r < static_cast<int>(body.bod.size()); ++r) {
        Tbod& b = body.bod[static_cast<size_t>(r)];
        if (!v.Vybrano(r) || !b.JePlny) continue;
        f(b);
        // Row r is pair r, whose output point sits at index 2r+1 of the identical list; row 2, for
        // example, checks index 5.
        const size_t k = 2 * static_cast<size_t>(r) + 1;
        if (k < identicke.bod.size() && identicke.bod[k].cislo == b.cislo) f(identicke.bod[k]);
        if (b.poradi >= 0 && b.poradi < static_cast<int>(vstup.bod.size()) &&
            vstup.bod[static_cast<size_t>(b.poradi)].cislo == b.cislo)
            f(vstup.bod[static_cast<size_t>(b.poradi)]);
        zmena = true;
    }
    // Any change means the adjusted transformation no longer matches its inputs.
    if (zmena) jadro.info->jeTransformovanoSVyrovnanim = false;
    return zmena;
}

} // namespace

std::unique_ptr<TvstupniSeznam> VstupOdchylekBodu(Tjadro& jadro, Tsouradnice& body)
{
    // one row per pair: the output point, whose `poradi` is its index in the input list
    body.Clear();
    const Tsouradnice& identicke = *jadro.souradniceIdenticke;
    // Takes every odd index, so the rows follow the pairs in order.
    for (size_t k = 1; k < identicke.bod.size(); k += 2) {
        Tbod b = identicke.bod[k];
        b.kontrola = {};
        // not given (0 from a typed point, -1 from a file) is shown as the default
        for (real Tbod::*s : {&Tbod::sig_X, &Tbod::sig_Y, &Tbod::sig_Z})
            if (b.*s <= 0) b.*s = -1;
        // Each row is a copy, so edits reach the core lists only through ProVybraneBody.
        body.PridejBod(b);
    }
    auto s = std::make_unique<TvstupniSeznam>();
    // The list type is 4, and the kind is the point list in form 12.
    s->typ = 4;
    Tsouradnice* b = &body;
    Tjadro* jd = &jadro;
    const Tnastaveni* n = jadro.nastaveni.get();
    s->druh = SeznamBodu(body, 12);
    OsyPodlePoradi(s->druh, *n);
    s->druh.jmeno = "odchylkyBodu";
    // No row is ever marked as faulty.
    s->druh.chybny = [](int) { return false; };
    s->druh.prikazy = {"VybratVse", "ZrusitVyber", "Hledat", "HledatDalsi", "HledatPredchozi", "VyberDleAtributu"};
    s->pole = {{Osa(0), Tjednotka::odchylkaSouradnice},
               {Osa(1), Tjednotka::odchylkaSouradnice},
               {[](const Tjazyk& j) { return j.popis.z; }, Tjednotka::odchylkaSouradnice}};
    s->pocet = [b] { return b->PocetPlnychBodu(); };
    // Ignores the mode; a deviation of 0 or less shows as "-".
    s->naplnit = [b, n](int, const Tvyber& v) {
        Thodnoty h(3);
        if (v.PocetVybranych() != 1) return h;
        const int r = v.PrvniVybrany();
        if (r >= static_cast<int>(b->bod.size()) || !b->bod[static_cast<size_t>(r)].JePlny) return h;
        const Tbod& x = b->bod[static_cast<size_t>(r)];
        const auto osy = OsyOdchylek(*n);
        for (size_t i = 0; i < 3; ++i)
            h[i] = x.*osy[i] <= 0 ? std::string("-") : FormatHodnoty(Tjednotka::odchylkaSouradnice, x.*osy[i], *n);
        return h;
    };
    // Blank rows are always allowed, whatever the mode.
    s->platnost = [n](const Thodnoty& h, int) {
        std::vector<bool> ok(h.size(), false);
        if (h.size() != 3) return ok;
        for (size_t i = 0; i < 3; ++i) {
            real x = 0;
            ok[i] = Prazdne(h[i]) || PlatnaOdchylkaBodu(h[i], *n, x);
        }
        return ok;
    };
    // Blank rows stay unchanged, one invalid row refuses everything, and an all-blank write
    // returns false.
    s->zapsat = [jd, b, n](int, Tvyber& v, const Thodnoty& h) {
        if (h.size() != 3) return false;
        const auto osy = OsyOdchylek(*n);
        std::array<real, 3> x{};
        std::array<bool, 3> zadano{};
        for (size_t i = 0; i < 3; ++i) {
            if (Prazdne(h[i])) continue;
            if (!PlatnaOdchylkaBodu(h[i], *n, x[i])) return false;
            zadano[i] = true;
        }
        if (!zadano[0] && !zadano[1] && !zadano[2]) return false;
        return ProVybraneBody(*jd, *b, v, [&](Tbod& p) {
            for (size_t i = 0; i < 3; ++i)
                if (zadano[i]) p.*osy[i] = x[i];
        });
    };
    // Delete resets the deviations of the selected rows and keeps the rows themselves.
    s->smazat = [jd, b](Tvyber& v) { return VycistitOdchylkyBodu(*jd, *b, v); };
    // Nothing to tidy on close, because the rows are rebuilt whenever the list is created.
    s->uklidit = [] {};
    return s;
}

bool VycistitOdchylkyBodu(Tjadro& jadro, Tsouradnice& body, const Tvyber& v)
{
    // -1, not 0: both mean "not given" to the transformation, but -1 is shown as the default
    return ProVybraneBody(jadro, body, v, [](Tbod& p) { p.sig_X = p.sig_Y = p.sig_Z = -1; });
}

std::string VychoziOdchylkyBodu(const Tnastaveni& n, const Tjazyk& j)
{
    // The transformation's defaults odchylka_zadanaSmer, odchylka_zadanaZenit and
    // odchylka_zadanaDelka are shown as X, Y and Z, with the horizontal pair in display order.
    const Tvyrovnani& t = n.transformace;
    const real x[3] = {t.odchylka_zadanaSmer, t.odchylka_zadanaZenit, t.odchylka_zadanaDelka};
    const bool yx = PoradiYX(n);
    const std::string osy[3] = {yx ? j.popis.y : j.popis.x, yx ? j.popis.x : j.popis.y, j.popis.z};
    const real hodnoty[3] = {yx ? x[1] : x[0], yx ? x[0] : x[1], x[2]};
    std::string r = j.tlacitko.vychozi + " " + MalaPismena(j.popis.smerOdchylka) + ": ";
    for (int i = 0; i < 3; ++i)
        r += (i ? ", " : "") + osy[i] + " " + FormatHodnoty(Tjednotka::odchylkaSouradnice, hodnoty[i], n);
    return r + " " + PopisJednotky(Tjednotka::odchylkaSouradnice, j);
}

std::string VychoziOdchylkyMereni(const Tjadro& jadro)
{
    const Tnastaveni& n = *jadro.nastaveni;
    const Tjazyk& j = *jadro.jazyk;
    const Tvahy& v = *jadro.vahy;
    // A non-positive weight deviation shows as "-" without a unit.
    auto text = [&](Tjednotka u, real x) {
        return x > 0 ? FormatHodnoty(u, x, n) + " " + PopisJednotky(u, j) : std::string("-");
    };
    // in the order of the columns above (direction, zenith angle, distance), which name them
    return j.tlacitko.vychozi + " " + MalaPismena(j.popis.smerOdchylka) + ": " +
           text(Tjednotka::odchylkaUhlu, v.smer.odchylka) + ", " + text(Tjednotka::odchylkaUhlu, v.zenit.odchylka) +
           ", " + text(Tjednotka::odchylkaDelky, v.delka.odchylka);
}

// Maps each supplementary menu item to the observation-list item with the same rule; an unknown
// item returns false.
bool OznacitPodobneDoplnku(const Tmereni& seznam, Tvyber& v, const std::string& polozka)
{
    // the rules of the observation lists, with the from and to points as station and target
    static const std::pair<const char*, const char*> jako[] = {
        {"OznacStejneZbodu1", "OznacStanovisko1"},
        {"OznacStejneDoBodu1", "OznacCil1"},
        {"OznacStejneZBoduNaBod1", "OznacStanoviskoCil1"},
        {"OznacStejneMeziBody1", "OznacStanoviskoCilAZpet1"},
    };
    for (const auto& [doplnek, mereni] : jako)
        if (polozka == doplnek) return OznacitPodobne(seznam, v, mereni);
    return false;
}
