// Section C-06: the reliability of the network, one table per kind of observation and the
// summary with the global test of the adjustment.
#include "checks/VektorDoplnek.h"
#include "engine/Spolehlivost.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/VektorMereni.h"
#include "report/Protokol.h"

namespace {

// One row: a record of a block and one of its equations (plumbing has two, X and Y).
struct TradekSpolehlivosti {
    // Both pointers point into m's record vector and into s.rovnice, which outlive the table built
    // from these rows.
    const TmerenaVelicina* zaznam = nullptr;
    const TspolehlivostRovnice* rovnice = nullptr;
    int slozka = -1;  // -1 a plain observation, 0 X, 1 Y of plumbing
};

struct TdruhBloku {
    int blok;            // block of the adjustment (0 distances, 1 directions, ...)
    std::string text;    // quantity text of the title
    // Chooses the angle or length formats and units for the deviation columns.
    bool uhel;
};

// Blocks 0 to 2 come from the result's own vectors. Blocks 3 to 6 come from the supplementary
// vector in the order d.delka, d.smernik, d.prevyseni, d.provazeni. Without it, blocks 3 to 6 give
// null.
const TvektorMereni* VektorBloku(const TvysledekVyrovnani& m, int blok)
{
    if (blok == 0) return m.delka;
    if (blok == 1) return m.smer;
    if (blok == 2) return m.zenit;
    if (!m.doplnek) return nullptr;
    const TvektorDoplnek& d = *m.doplnek;
    const TvektorMereni* v[4] = {&d.delka, &d.smernik, &d.prevyseni, &d.provazeni};
    return v[blok - 3];
}

std::string TextKontroly(Tkontrola k, const Tjazyk::Tspolehlivost& t)
{
    // Any state other than ok or slaba is written as kontrolaZadna.
    return k == Tkontrola::ok ? t.kontrolaOk : k == Tkontrola::slaba ? t.kontrolaSlaba : t.kontrolaZadna;
}

}  // namespace

void Tprotokol::zapsatSpolehlivost(const std::string& cislo, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                                   const TvysledekVyrovnani& m, const Tspolehlivost& s)
{
    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const Tpopis& p = jazyk.popis;
    const Tjazyk::Tspolehlivost& t = jazyk.spolehlivost;

    // the kinds in the order of the adjusted observations
    const TdruhBloku druhy[] = {
        {1, p.smer, true},
        {2, p.zenit, true},
        {0, p.delka, false},
        {3, p.delka + " (" + p.doplnek + ")", false},
        {4, p.smernik, true},
        {5, p.prevyseni, false},
        {6, p.provazovani, false},
    };
    // Equations sit in s.rovnice block after block in block-number order, so offset[b] sums the
    // counts of the blocks before b. Counts 5, 8 and 3 give offsets 0, 5, 13 and 16.
    int32_t offset[7];
    int32_t o = 0;
    for (int b = 0; b < 7; ++b) {
        offset[b] = o;
        o += s.blok[b].pocet;
    }
    // Equation indices at or past this count are dropped below.
    const int32_t m0 = static_cast<int32_t>(s.rovnice.size());
    int k = 0;
    for (const TdruhBloku& druh : druhy) {
        const TvektorMereni* vektor = VektorBloku(m, druh.blok);
        const int32_t n = s.blok[druh.blok].pocet;
        if (!vektor || n <= 0) continue;
        const bool provazeni = druh.blok == 6;
        // Plumbing has two equations per record, so n equations cover n/2 records. In every kind,
        // no more records are read than the vector holds. Example: n = 6 gives 3 records, with the
        // X equation of record i at offset + i and the Y equation at offset + i + 3.
        const int32_t zaznamu = std::min(provazeni ? n / 2 : n, vektor->Pocet());
        std::vector<TradekSpolehlivosti> radky;
        for (int32_t i = 0; i < zaznamu; ++i) {
            const TmerenaVelicina& z = vektor->zaznam[i];
            // A skipped record still advances i, so the equation index follows the record's
            // position, not the number of rows.
            if (!z.jePlny) continue;
            for (int c = 0; c < (provazeni ? 2 : 1); ++c) {
                const int32_t e = offset[druh.blok] + i + c * (n / 2);
                if (e < m0) radky.push_back({&z, &s.rovnice[e], provazeni ? c : -1});
            }
        }
        // A kind without rows writes no table and takes no table number.
        if (radky.empty()) continue;
        const std::string jednotka = druh.uhel ? u.uhelOdchylka : u.delkaOdchylka;
        // Negative inputs print "-", which kontrolovana relies on.
        auto odchylka = [&f, &druh](real x) { return druh.uhel ? f.UhelOdchylka(x) : f.DelkaOdchylka(x); };
        // An uncontrolled equation gives -1, so its mdb cell prints "-".
        auto kontrolovana = [](const TradekSpolehlivosti& r, real x) {
            return r.rovnice->kontrola == Tkontrola::zadna ? real(-1) : x;
        };
        using R = TradekSpolehlivosti;
        TdefiniceTabulky<R> definice = {
            {{jazyk.protokol.serioveCislo, "", ""}, [](const R&, int c, int) { return std::to_string(c); }},
            {{p.cisloSTN, "", ""}, [](const R& r, int, int) { return r.zaznam->cislo_stn; }},
            {{p.cisloCIL, "", ""},
             [](const R& r, int, int) {
                 // Plumbing rows add " X" or " Y" to the target number.
                 return r.slozka < 0 ? r.zaznam->cislo_cil : r.zaznam->cislo_cil + (r.slozka == 0 ? " X" : " Y");
             }},
            {{t.cisloNadbytecnosti, "", ""}, [](const R& r, int, int) { return TformatProtokolu::Tri(r.rovnice->r); }},
            {{t.odchylkaOpravy, jednotka, ""}, [odchylka](const R& r, int, int) { return odchylka(r.rovnice->sigmaV); }},
            {{t.normovanaOprava, "", ""},
             [](const R& r, int, int) {
                 // The same rule as kontrolovana, written out here because Tri has no "-" for
                 // negatives.
                 return r.rovnice->kontrola == Tkontrola::zadna ? std::string("-") : TformatProtokolu::Tri(r.rovnice->w);
             }},
            {{t.mdb, jednotka, ""},
             [odchylka, kontrolovana](const R& r, int, int) { return odchylka(kontrolovana(r, r.rovnice->mdb)); }},
            {{t.vnejsiPoloha, u.souradniceOdchylka, ""},
             [&f](const R& r, int, int) { return f.SouradniceOdchylka(r.rovnice->maVnejsi ? r.rovnice->vnejsiXY : -1); }},
            {{t.vnejsiVyska, u.souradniceOdchylka, ""},
             [&f](const R& r, int, int) { return f.SouradniceOdchylka(r.rovnice->maVnejsi ? r.rovnice->vnejsiZ : -1); }},
            {{t.kontrola, "", ""}, [&t](const R& r, int, int) { return TextKontroly(r.rovnice->kontrola, t); }},
        };
        TtabulkaProtokolu tabulka;
        tabulka.sloupce = SloupceDefinice(definice);
        TblokTabulky& blok = tabulka.bloky.emplace_back();
        int c = 0;
        for (std::size_t i = 0; i < radky.size(); ++i) PridatRadekTabulky(blok, definice, radky[i], ++c, static_cast<int>(i));
        // k counts the written tables, so numbers stay consecutive when kinds are skipped; the
        // summary takes the next one.
        ZapsatTabulku(cislo + "-" + std::to_string(++k) + " " + t.nadpis + " - " + druh.text, tabulka, jazyk);
    }

    // summary
    TinfoSeznam seznam;
    auto& souhrn = seznam.PridatBlok(t.souhrn);
    souhrn.radky.push_back({p.pocetNadbytecnych + ":", std::to_string(s.test.redundance)});
    souhrn.radky.push_back({t.soucetCisel + ":", TformatProtokolu::Tri(s.sumaR)});
    souhrn.radky.push_back({t.hladina + ":", OdstranitKoncoveNuly(CisloNaTextDesetinna(6, s.alfa0))});
    souhrn.radky.push_back({t.sila + ":", OdstranitKoncoveNuly(TformatProtokolu::Tri(s.beta0))});
    souhrn.radky.push_back({t.delta0 + ":", TformatProtokolu::Tri(s.delta0)});
    souhrn.radky.push_back({t.mezSlaba + ":", OdstranitKoncoveNuly(TformatProtokolu::Tri(s.mezSlaba))});
    for (const TdruhBloku& druh : druhy) {
        const TsouhrnBloku& b = s.blok[druh.blok];
        // Kinds without equations get no summary rows.
        if (b.pocet <= 0) continue;
        const std::string jednotka = druh.uhel ? u.uhelOdchylka : u.delkaOdchylka;
        souhrn.radky.push_back({druh.text + " - " + t.nejmensiCislo + ":", TformatProtokolu::Tri(b.minR)});
        souhrn.radky.push_back({druh.text + " - " + t.nejvetsiMdb + " [" + jednotka + "]:",
                                druh.uhel ? f.UhelOdchylka(b.maxMdb) : f.DelkaOdchylka(b.maxMdb)});
    }
    int32_t velikost[7];
    // PolohaRovnice gets the block sizes to place a global equation index back into block, record
    // and component. Indices it cannot place, and records past the vector's end, are skipped.
    for (int b = 0; b < 7; ++b) velikost[b] = s.blok[b].pocet;
    auto seznamRovnic = [&](const std::string& nadpis, const std::vector<int32_t>& rovnice) {
        auto& blok = seznam.PridatBlok(nadpis);
        for (int32_t e : rovnice) {
            int b, slozka;
            int32_t i;
            if (!PolohaRovnice(velikost, e, b, i, slozka)) continue;
            const TvektorMereni* v = VektorBloku(m, b);
            if (!v || i >= v->Pocet()) continue;
            std::string druh;
            for (const TdruhBloku& d : druhy)
                if (d.blok == b) druh = d.text;
            if (b == 6) druh += slozka == 0 ? " X" : " Y";
            blok.radky.push_back({druh + ":", v->zaznam[i].cislo_stn + " - " + v->zaznam[i].cislo_cil});
        }
        // An empty list gets one row with t.zadne, so its heading never stands alone.
        if (blok.radky.empty()) blok.radky.push_back({"", t.zadne});
    };
    seznamRovnic(t.nekontrolovana, s.zadna);
    seznamRovnic(t.slabe, s.slaba);

    auto& test = seznam.PridatBlok(t.globalniTest);
    const TglobalniTest& g = s.test;
    // When the test is not valid, its numbers and result print "-"; the level is always printed.
    auto hodnota = [&g](real x) { return g.platny ? TformatProtokolu::Tri(x) : std::string("-"); };
    test.radky.push_back({t.hladina + ":", OdstranitKoncoveNuly(CisloNaTextDesetinna(6, g.alfa))});
    test.radky.push_back({t.statistika + ":", hodnota(g.statistika)});
    test.radky.push_back({t.dolniMez + ":", hodnota(g.dolni)});
    test.radky.push_back({t.horniMez + ":", hodnota(g.horni)});
    test.radky.push_back({t.vysledek + ":", g.platny ? (g.prosel ? t.vyhovel : t.nevyhovel) : std::string("-")});
    ZapsatInfoSeznam(cislo + "-" + std::to_string(++k) + " " + t.souhrn, seznam);
}
