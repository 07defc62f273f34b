// Internal accuracy table I and external accuracy tables X1, X2.
#include "engine/Vahy.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "report/Protokol.h"

namespace {

// Code 1 selects directions and 2 zenith angles; any other code selects lengths. Callers allow
// only 1 to 3.
const Tvaha& VahaVeliciny(const Tvahy& vahy, int velicina)
{
    return velicina == 1 ? vahy.smer : velicina == 2 ? vahy.zenit : vahy.delka;
}

// The deviation of a quantity: angle deviation for directions and zenith angles, length
// deviation for distances.
std::string Odchylka(const TformatProtokolu& f, int velicina, real x)
{
    // Only quantity 3 (length) uses length-deviation format; codes 1 and 2 use angle-deviation
    // format.
    return velicina == 3 ? f.DelkaOdchylka(x) : f.UhelOdchylka(x);
}

// The line of the overall deviation after an accuracy table.
std::string RadekCelkove(const Tjazyk& jazyk, const std::string& jednotka, const std::string& hodnota)
{
    return jazyk.popis.smerOdchylka + " " + jazyk.popis.pro + " " + MalaPismena(jazyk.tlacitko.sit) + " [" +
           jednotka + "]: " + hodnota;
}

} // namespace

void Tprotokol::zapsatVnitrniPresnost(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                                      const Tvahy& vahy, int velicina)
{
    // Quantity codes outside 1 to 3, and accuracy data with no full group record, produce no
    // table.
    if (velicina < 1 || velicina > 3) return;
    const TvnitrniPresnost& vp = VahaVeliciny(vahy, velicina).vnitrniPresnost;
    const Tmereni& skupiny = vp.odchylkaSkupina;
    if (!skupiny.ExistujePlnyZaznam()) return;
    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const Tpopis& p = jazyk.popis;
    const std::string jednotkaOdchylky = velicina == 3 ? u.delkaOdchylka : u.uhelOdchylka;

    const TdefiniceTabulky<Tzaznam> definice{
        {{p.cisloCIL, "", ""}, [](const Tzaznam& z, int, int) { return z.cislo_cil; }},
        {{p.pocetNadbytecnych, "", ""}, [](const Tzaznam& z, int, int) { return std::to_string(z.skupina - 1); }},
        {{p.stredniHodnota, velicina == 3 ? u.delka : u.uhel, ""},
         [&f, velicina](const Tzaznam& z, int, int) {
             // The group's mean value is held in vyska_cil and its deviation in vyska_stn. Angles
             // are normalised before printing.
             return velicina == 3 ? f.Delka(z.vyska_cil) : f.Uhel(NormalizovatUhel(z.vyska_cil));
         }},
        {{p.smerOdchylka, jednotkaOdchylky, ""},
         [&f, velicina](const Tzaznam& z, int, int) { return Odchylka(f, velicina, z.vyska_stn); }},
    };

    TtabulkaProtokolu tabulka;
    tabulka.sloupce = SloupceDefinice(definice);
    tabulka.jeBlokova = true;
    tabulka.poznamka = "[" + jazyk.protokol.serioveCislo + "] " + p.cisloSTN + " (" + p.pocetNadbytecnych + ": " +
                       p.smerOdchylka + " [" + jednotkaOdchylky + "])";
    // Both lists are walked in poradi order. Each search resumes at dalsi, so every group record
    // is scanned once over the whole loop. A station with no matching group gets no block. The
    // inner loop takes the following run with the same poradi. For example, stations 1 and 2 with
    // groups 1, 1, 2 give rows 0–1 in block 1 and row 2 in block 2.
    int dalsi = 0;  // the first set record not yet written
    // cislo keeps counting across blocks, so serial numbers run on through the whole table.
    int cislo = 0;
    for (const Tzaznam& stn : vp.odchylkaStanovisko.zaznam) {
        if (!stn.JePlny()) continue;
        int i = dalsi;
        while (i < skupiny.Pocet() && !(skupiny.zaznam[i].JePlny() && skupiny.zaznam[i].poradi == stn.poradi)) ++i;
        if (i >= skupiny.Pocet()) continue;
        TblokTabulky& blok = tabulka.bloky.emplace_back();
        blok.radek = "[" + std::to_string(stn.poradi) + "] " + stn.cislo_stn + " (" +
                     std::to_string(stn.skupina - 1) + ": " + Odchylka(f, velicina, stn.vyska_stn) + ")";
        for (; i < skupiny.Pocet() && skupiny.zaznam[i].poradi == stn.poradi; ++i)
            PridatRadekTabulky(blok, definice, skupiny.zaznam[i], ++cislo, i);
        dalsi = i;
    }
    // The overall deviation of the network follows the table as a closing line.
    tabulka.zaver.push_back(RadekCelkove(jazyk, jednotkaOdchylky, Odchylka(f, velicina, vp.odchylkaCelkova.vyska_stn)));
    ZapsatTabulku(nadpis, tabulka, jazyk);
}

void Tprotokol::zapsatVnejsiPresnost(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                                     const Tvahy& vahy, int velicina)
{
    // Quantity codes outside 1 to 3, and data with no full record, write nothing.
    if (velicina < 1 || velicina > 3) return;
    const TvnejsiPresnost& vp = VahaVeliciny(vahy, velicina).vnejsiPresnost;
    const Tmereni& seznam = vp.odchylkaTrojuhelnik;
    if (!seznam.ExistujePlnyZaznam()) return;
    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const Tpopis& p = jazyk.popis;
    const std::string jednotkaOdchylky = velicina == 3 ? u.delkaOdchylka : u.uhelOdchylka;

    const TdefiniceSloupce<Tzaznam> cislo{{jazyk.protokol.serioveCislo, "", ""},
                                         [](const Tzaznam&, int c, int) { return std::to_string(c); }};
    const TdefiniceSloupce<Tzaznam> nadbytecne{{p.pocetNadbytecnych, "", ""},
                                              [](const Tzaznam& z, int, int) { return std::to_string(z.skupina); }};
    const TdefiniceSloupce<Tzaznam> odchylka{
        {p.smerOdchylka, jednotkaOdchylky, ""},
        [&f, velicina](const Tzaznam& z, int, int) { return Odchylka(f, velicina, z.vyska_stn); }};

    TdefiniceTabulky<Tzaznam> definice;
    if (velicina == 1) {
        // the three points of the triangle, from the row of the triangle list that belongs to the record
        const TtextPole& trojuhelniky = vp.cislaTrojuhelnik;
        // bod(k) builds a column that reads the k-th point of the triangle-list row at the
        // record's index. A missing row or entry prints "-". Row i of cislaTrojuhelnik therefore
        // has to match record i of the deviation list.
        auto bod = [&trojuhelniky](int k) {
            return [&trojuhelniky, k](const Tzaznam&, int, int index) {
                if (index < static_cast<int>(trojuhelniky.size()) && k < static_cast<int>(trojuhelniky[index].size()))
                    return trojuhelniky[index][k];
                return std::string("-");
            };
        };
        definice = {cislo,
                    {{p.cisloBod, "", ""}, bod(0)},
                    {{p.cisloBod, "", ""}, bod(1)},
                    {{p.cisloBod, "", ""}, bod(2)},
                    nadbytecne,
                    odchylka};
    } else {
        // For zenith angles and lengths, the two point columns come from the record's station and
        // target numbers.
        definice = {cislo,
                    {{p.cisloBod, "", ""}, [](const Tzaznam& z, int, int) { return z.cislo_stn; }},
                    {{p.cisloBod, "", ""}, [](const Tzaznam& z, int, int) { return z.cislo_cil; }},
                    nadbytecne,
                    odchylka};
    }

    TtabulkaProtokolu tabulka;
    tabulka.sloupce = SloupceDefinice(definice);
    TblokTabulky& blok = tabulka.bloky.emplace_back();
    int c = 0;
    // Only full records are listed. The serial column shows c, while the triangle lookup uses the
    // record index i.
    for (int i = 0; i < seznam.Pocet(); ++i)
        if (seznam.zaznam[i].JePlny()) PridatRadekTabulky(blok, definice, seznam.zaznam[i], ++c, i);
    tabulka.zaver.push_back(RadekCelkove(jazyk, jednotkaOdchylky, Odchylka(f, velicina, vp.odchylkaCelkova.vyska_stn)));
    ZapsatTabulku(nadpis, tabulka, jazyk);
}
