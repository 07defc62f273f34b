// Observation tables O1 to O4 and the supplementary tables S1 to S4.
#include "engine/Vahy.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "report/Protokol.h"

namespace {

using Tdef = TdefiniceTabulky<Tzaznam>;

// A given standard deviation of a record counts only when it is positive.
real Zadana(real x) { return x > 0 ? x : -1; }

std::string Zavorka(const std::string& s) { return " (" + s + ")"; }

} // namespace

void Tprotokol::zapsatMereni(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                             const Tmereni& mereni, const Tvahy& vahy, int typ)
{
    if (!mereni.ExistujePlnyZaznam() || typ < 1 || typ > 4) return;
    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const Tpopis& p = jazyk.popis;

    const TdefiniceSloupce<Tzaznam> skupina{{p.poradiSkupina, "", ""},
                                           [](const Tzaznam& z, int, int) { return std::to_string(z.skupina); }};
    const TdefiniceSloupce<Tzaznam> cil{{p.cisloCIL, "", ""}, [](const Tzaznam& z, int, int) { return z.cislo_cil; }};
    const TdefiniceSloupce<Tzaznam> smer{{p.smer, u.uhel, ""},
                                        [&f](const Tzaznam& z, int, int) { return f.Uhel(z.smer); }};
    const TdefiniceSloupce<Tzaznam> zenit{{p.zenit, u.uhel, ""},
                                         [&f](const Tzaznam& z, int, int) { return f.Uhel(z.zenit); }};
    const TdefiniceSloupce<Tzaznam> delka{{p.delka, u.delka, ""},
                                         [&f](const Tzaznam& z, int, int) { return f.DelkaNeboNula(z.delka); }};

    Tdef definice;
    switch (typ) {
    case 1:
        definice = {skupina, cil,
                    {{p.vyskaCIL, u.delka, ""}, [&f](const Tzaznam& z, int, int) { return f.Delka(z.vyska_cil); }},
                    smer, zenit, delka};
        break;
    case 3: definice = {cil, smer, zenit, delka}; break;
    case 4: {
        const std::string odchylka = " - " + p.smerOdchylka;
        definice = {skupina, cil, smer, zenit, delka,
                    {{p.smer + odchylka, u.uhelOdchylka, Zavorka(f.UhelOdchylka(vahy.smer.odchylka))},
                     [&f](const Tzaznam& z, int, int) { return f.UhelOdchylka(Zadana(z.sig_smer)); }},
                    {{p.zenit + odchylka, u.uhelOdchylka, Zavorka(f.UhelOdchylka(vahy.zenit.odchylka))},
                     [&f](const Tzaznam& z, int, int) { return f.UhelOdchylka(Zadana(z.sig_zenit)); }},
                    {{p.delka + odchylka, u.delkaOdchylka, Zavorka(f.DelkaOdchylka(vahy.delka.odchylka))},
                     [&f](const Tzaznam& z, int, int) { return f.DelkaOdchylka(Zadana(z.sig_delka)); }}};
        break;
    }
    default: definice = {skupina, cil, smer, zenit, delka}; break;
    }

    TtabulkaProtokolu tabulka;
    tabulka.sloupce = SloupceDefinice(definice);
    tabulka.jeBlokova = true;
    const std::string hlavaSkupiny = "[" + jazyk.protokol.serioveCislo + "] " + p.cisloSTN;
    tabulka.poznamka = typ == 1 ? hlavaSkupiny + " (" + p.vyskaSTN + " [" + u.delka + "])" : hlavaSkupiny;

    const auto& z = mereni.zaznam;
    const auto behy = BehyStanovisek(
        mereni.Pocet(), [&z](int i) { return z[i].JePlny(); }, [&z](int i) { return z[i].poradi; });
    int cislo = 0;
    for (const auto& beh : behy) {
        const Tzaznam& prvni = z[beh.front()];
        TblokTabulky& blok = tabulka.bloky.emplace_back();
        blok.radek = "[" + std::to_string(prvni.poradi) + "] " + prvni.cislo_stn;
        if (typ == 1) blok.radek += " (" + f.Delka(prvni.vyska_stn) + ")";
        for (int i : beh) PridatRadekTabulky(blok, definice, z[i], ++cislo, i);
    }
    ZapsatTabulku(nadpis, tabulka, jazyk);
}

void Tprotokol::zapsatOtoceneSkupiny(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                                     const TorientaceSkupin& orientace)
{
    if (orientace.redukovane.empty()) return;
    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const Tpopis& p = jazyk.popis;
    const Tjazyk::TotoceneSkupiny& o = jazyk.otoceneSkupiny;
    using Tradek = TorientaceSkupiny;
    const TdefiniceTabulky<Tradek> definice{
        {{p.poradi, "", ""}, [](const Tradek& r, int, int) { return std::to_string(r.poradi); }},
        {{p.cisloSTN, "", ""}, [](const Tradek& r, int, int) { return r.cislo_stn; }},
        {{p.skupina, "", ""}, [](const Tradek& r, int, int) { return std::to_string(r.skupina); }},
        {{o.pres, "", ""}, [](const Tradek& r, int, int) { return std::to_string(r.pres); }},
        {{o.spolecneCile, "", ""}, [](const Tradek& r, int, int) { return std::to_string(r.pocetCilu); }},
        // the turn of the circle, read as an angle of the full circle
        {{o.rozdil, u.uhel, ""}, [&f](const Tradek& r, int, int) { return f.Uhel(NormalizovatUhel(r.rozdil)); }},
    };
    TtabulkaProtokolu tabulka;
    tabulka.sloupce = SloupceDefinice(definice);
    TblokTabulky& blok = tabulka.bloky.emplace_back();
    for (std::size_t i = 0; i < orientace.redukovane.size(); ++i)
        PridatRadekTabulky(blok, definice, orientace.redukovane[i], static_cast<int>(i) + 1, static_cast<int>(i));
    ZapsatTabulku(nadpis, tabulka, jazyk);
}

void Tprotokol::zapsatDoplnek(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                              const Tmereni& seznam, int typ)
{
    if (!seznam.ExistujePlnyZaznam() || typ < 1 || typ > 4) return;
    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const Tpopis& p = jazyk.popis;
    const Tdoplnek& d = nastaveni.doplnek;

    const TdefiniceSloupce<Tzaznam> cislo{{jazyk.protokol.serioveCislo, "", ""},
                                         [](const Tzaznam&, int c, int) { return std::to_string(c); }};
    const TdefiniceSloupce<Tzaznam> stn{{p.cisloSTN, "", ""}, [](const Tzaznam& z, int, int) { return z.cislo_stn; }};
    const TdefiniceSloupce<Tzaznam> cil{{p.cisloCIL, "", ""}, [](const Tzaznam& z, int, int) { return z.cislo_cil; }};
    const TdefiniceSloupce<Tzaznam> delkaHodnota{{p.merenaHodnota, u.delka, ""},
                                                [&f](const Tzaznam& z, int, int) { return f.Delka(z.delka); }};
    auto delkaOdchylka = [&](real vychozi) {
        return TdefiniceSloupce<Tzaznam>{{p.smerOdchylka, u.delkaOdchylka, Zavorka(f.DelkaOdchylka(vychozi))},
                                         [&f](const Tzaznam& z, int, int) { return f.DelkaOdchylka(Zadana(z.sig_delka)); }};
    };

    Tdef definice;
    switch (typ) {
    case 1:
        definice = {cislo,
                    stn,
                    {{p.vyskaSTN, u.delka, ""}, [&f](const Tzaznam& z, int, int) { return f.Delka(z.vyska_stn); }},
                    cil,
                    {{p.vyskaCIL, u.delka, ""}, [&f](const Tzaznam& z, int, int) { return f.Delka(z.vyska_cil); }},
                    delkaHodnota,
                    delkaOdchylka(d.odchylka_delka)};
        break;
    case 2:
        definice = {cislo, stn, cil,
                    {{p.merenaHodnota, u.uhel, ""}, [&f](const Tzaznam& z, int, int) { return f.Uhel(z.delka); }},
                    {{p.smerOdchylka, u.uhelOdchylka, Zavorka(f.UhelOdchylka(d.odchylka_smernik))},
                     [&f](const Tzaznam& z, int, int) { return f.UhelOdchylka(Zadana(z.sig_delka)); }}};
        break;
    case 3: definice = {cislo, stn, cil, delkaHodnota, delkaOdchylka(d.odchylka_prevyseni)}; break;
    default: definice = {cislo, stn, cil, delkaOdchylka(d.odchylka_provazeni)}; break;
    }

    TtabulkaProtokolu tabulka;
    tabulka.sloupce = SloupceDefinice(definice);
    TblokTabulky& blok = tabulka.bloky.emplace_back();
    int c = 0;
    for (int i = 0; i < seznam.Pocet(); ++i)
        if (seznam.zaznam[i].JePlny()) PridatRadekTabulky(blok, definice, seznam.zaznam[i], ++c, i);
    ZapsatTabulku(nadpis, tabulka, jazyk);
}
