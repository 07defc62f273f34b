// Outlier table R and the adjusted observation tables V1 to V4.
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/VektorMereni.h"
#include "report/Protokol.h"

namespace {

using Tdef = TdefiniceTabulky<TmerenaVelicina>;

// Quantities 1 direction, 2 zenith angle, 5 bearing and 8 orientation shift are angles.
bool JeUhel(int velicina) { return velicina == 1 || velicina == 2 || velicina == 5 || velicina == 8; }

// Picks angle or length formatting once per table. It holds a reference to the report format, so
// it must not outlive the TformatProtokolu it was built from.
struct TformatVeliciny {
    const TformatProtokolu& f;
    bool uhel;
    std::string Hodnota(real x) const { return uhel ? f.Uhel(x) : f.Delka(x); }
    std::string Odchylka(real x) const { return uhel ? f.UhelOdchylka(x) : f.DelkaOdchylka(x); }
};

// sigma0 x cofactor-based deviation for the precision; "-" when it was not determined.
std::string OdchylkaPresnosti(const TformatVeliciny& fv, real odchylka, int presnost, real s0Apriorni,
                              real s0Aposteriorni)
{
    // A negative deviation means "not determined". Otherwise sigma0 scales it in the same way as
    // for coordinates, with presnostObe printing both values joined by " : ".
    if (odchylka < 0) return "-";
    switch (presnost) {
    case presnostApriorni: return fv.Odchylka(s0Apriorni * odchylka);
    case presnostObe: return fv.Odchylka(s0Apriorni * odchylka) + " : " + fv.Odchylka(s0Aposteriorni * odchylka);
    default: return fv.Odchylka(s0Aposteriorni * odchylka);
    }
}

} // namespace

void Tprotokol::zapsatOdlehleMer(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                                 const TvektorMereni& vektor, int velicina)
{
    // Outlier tables accept quantity codes 1 to 7; code 8 is not handled here.
    if (velicina < 1 || velicina > 7) return;
    auto jeOdlehly = [](const TmerenaVelicina& v) { return v.jePlny && v.jeOdlehly; };
    bool existuje = false;
    for (const auto& v : vektor.zaznam) existuje = existuje || jeOdlehly(v);
    if (!existuje) return;

    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const Tpopis& p = jazyk.popis;
    const TformatVeliciny fv{f, JeUhel(velicina)};
    const std::string jednotka = fv.uhel ? u.uhel : u.delka;
    // For quantities 1 to 3, the serial column shows the record's own poradi; for the others, it
    // shows its position in the vector plus one.
    const bool poradiZaznamu = velicina <= 3;

    const Tdef definice{
        {{jazyk.protokol.serioveCislo, "", ""},
         [poradiZaznamu](const TmerenaVelicina& v, int, int index) {
             return std::to_string(poradiZaznamu ? v.poradi : index + 1);
         }},
        {{p.cisloSTN, "", ""}, [](const TmerenaVelicina& v, int, int) { return v.cislo_stn; }},
        {{p.cisloCIL, "", ""}, [](const TmerenaVelicina& v, int, int) { return v.cislo_cil; }},
        {{p.merenaHodnota, jednotka, ""}, [&fv](const TmerenaVelicina& v, int, int) { return fv.Hodnota(v.hodnota); }},
        {{p.oprava, jednotka, ""}, [&fv](const TmerenaVelicina& v, int, int) { return fv.Hodnota(v.oprava); }},
        {{p.opravaNorm, "", ""}, [](const TmerenaVelicina& v, int, int) { return TformatProtokolu::Tri(v.normOprava); }},
        {{p.opravaMezni, jednotka, ""},
         [&fv](const TmerenaVelicina& v, int, int) { return fv.Hodnota(v.mezniOprava); }},
    };

    TtabulkaProtokolu tabulka;
    tabulka.sloupce = SloupceDefinice(definice);
    TblokTabulky& blok = tabulka.bloky.emplace_back();
    int c = 0;
    for (int i = 0; i < vektor.Pocet(); ++i)
        if (jeOdlehly(vektor.zaznam[i])) PridatRadekTabulky(blok, definice, vektor.zaznam[i], ++c, i);
    ZapsatTabulku(nadpis, tabulka, jazyk);
}

void Tprotokol::zapsatVyrMer(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                             const TvektorMereni& vektor, int presnost, int velicina, real s0Apriorni,
                             real s0Aposteriorni)
{
    // Adjusted tables accept codes 1 to 8 and precision 1 to 3, and need at least one full record.
    if (velicina < 1 || velicina > 8 || presnost < 1 || presnost > 3 || !vektor.ExistujePlnyZaznam()) return;
    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const Tpopis& p = jazyk.popis;
    const TformatVeliciny fv{f, JeUhel(velicina)};
    const std::string jednotka = fv.uhel ? u.uhel : u.delka;
    const std::string jednotkaOdchylky = fv.uhel ? u.uhelOdchylka : u.delkaOdchylka;

    const TdefiniceSloupce<TmerenaVelicina> cislo{{jazyk.protokol.serioveCislo, "", ""},
                                                 [](const TmerenaVelicina&, int c, int) { return std::to_string(c); }};
    const TdefiniceSloupce<TmerenaVelicina> stn{{p.cisloSTN, "", ""},
                                               [](const TmerenaVelicina& v, int, int) { return v.cislo_stn; }};
    const TdefiniceSloupce<TmerenaVelicina> cil{{p.cisloCIL, "", ""},
                                               [](const TmerenaVelicina& v, int, int) { return v.cislo_cil; }};
    // the adjusted value of a quantity is held in mezniOprava, its cofactor-based deviation in odchylkaOprava
    const TdefiniceSloupce<TmerenaVelicina> vyrovnana{
        {p.vyrovnanaHodnota, jednotka, ""},
        [&fv](const TmerenaVelicina& v, int, int) { return fv.Hodnota(v.mezniOprava); }};
    const TdefiniceSloupce<TmerenaVelicina> odchylka{
        {p.smerOdchylka, jednotkaOdchylky, ""},
        [&fv, presnost, s0Apriorni, s0Aposteriorni](const TmerenaVelicina& v, int, int) {
            return OdchylkaPresnosti(fv, v.odchylkaOprava, presnost, s0Apriorni, s0Aposteriorni);
        }};
    const TdefiniceSloupce<TmerenaVelicina> oprava{
        {p.oprava, jednotka, ""}, [&fv](const TmerenaVelicina& v, int, int) { return fv.Hodnota(v.oprava); }};
    const TdefiniceSloupce<TmerenaVelicina> norm{
        {p.opravaNorm, "", ""}, [](const TmerenaVelicina& v, int, int) { return TformatProtokolu::Tri(v.normOprava); }};

    TtabulkaProtokolu tabulka;
    Tdef definice;
    // Codes 1 to 3 give one block per station, headed by its order and number, with a note naming
    // those header fields. Codes 4 to 7 give one flat table. Code 8 takes the serial from poradi,
    // the value from hodnota and the deviation from odchylka rather than odchylkaOprava.
    if (velicina <= 3) {
        definice = {{{p.skupina, "", ""}, [](const TmerenaVelicina& v, int, int) { return std::to_string(v.skupina); }},
                    cil, vyrovnana, odchylka, oprava, norm};
        tabulka.jeBlokova = true;
        tabulka.poznamka = "[" + jazyk.protokol.serioveCislo + "] " + p.cisloSTN;
    } else if (velicina <= 7) {
        definice = {cislo, stn, cil, vyrovnana, odchylka, oprava, norm};
    } else {
        definice = {{{jazyk.protokol.serioveCislo, "", ""},
                     [](const TmerenaVelicina& v, int, int) { return std::to_string(v.poradi); }},
                    stn,
                    {{p.vyrovnanaHodnota, jednotka, ""},
                     [&fv](const TmerenaVelicina& v, int, int) { return fv.Hodnota(v.hodnota); }},
                    {{p.smerOdchylka, jednotkaOdchylky, ""},
                     [&fv, presnost, s0Apriorni, s0Aposteriorni](const TmerenaVelicina& v, int, int) {
                         return OdchylkaPresnosti(fv, v.odchylka, presnost, s0Apriorni, s0Aposteriorni);
                     }}};
    }
    tabulka.sloupce = SloupceDefinice(definice);

    const auto& z = vektor.zaznam;
    int c = 0;
    // Each run of indices from BehyStanovisek becomes one block, whose heading comes from the
    // run's first record. c keeps counting across blocks.
    if (tabulka.jeBlokova) {
        const auto behy = BehyStanovisek(
            vektor.Pocet(), [&z](int i) { return z[i].jePlny; }, [&z](int i) { return z[i].poradi; });
        for (const auto& beh : behy) {
            TblokTabulky& blok = tabulka.bloky.emplace_back();
            blok.radek = "[" + std::to_string(z[beh.front()].poradi) + "] " + z[beh.front()].cislo_stn;
            for (int i : beh) PridatRadekTabulky(blok, definice, z[i], ++c, i);
        }
    } else {
        // The flat layout lists every full record in vector order under one block.
        TblokTabulky& blok = tabulka.bloky.emplace_back();
        for (int i = 0; i < vektor.Pocet(); ++i)
            if (z[i].jePlny) PridatRadekTabulky(blok, definice, z[i], ++c, i);
    }
    // The precision suffix is added to the heading, as in the coordinate tables.
    ZapsatTabulku(nadpis + PriponaPresnosti(presnost, jazyk), tabulka, jazyk);
}
