// Coordinate tables P1 to P6 and the error ellipsoid table E.
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "points/Souradnice.h"
#include "report/Protokol.h"

namespace {

using Tdef = TdefiniceTabulky<Tbod>;

// Wraps a legend extra in a leading blank and parentheses, so Zavorka("1.000") gives " (1.000)" to
// append after the unit.
std::string Zavorka(const std::string& s) { return " (" + s + ")"; }

// sigma0 x deviation for the precision: a priori, a posteriori, or both joined by " : ".
// A deviation that was not determined (negative) is written "-".
std::string OdchylkaPresnosti(const std::function<std::string(real)>& format, real odchylka, int presnost,
                              real s0Apriorni, real s0Aposteriorni)
{
    // The sign test comes before any scaling, so an undetermined deviation is written "-" whatever
    // sigma0 is.
    if (odchylka < 0) return "-";
    // Any precision other than a priori or both, including an unknown value, falls to a
    // posteriori. Example with odchylka 0.002, a priori sigma0 1.0 and a posteriori 1.5 under
    // presnostObe: format(0.002) + " : " + format(0.003).
    switch (presnost) {
    case presnostApriorni: return format(s0Apriorni * odchylka);
    case presnostObe: return format(s0Apriorni * odchylka) + " : " + format(s0Aposteriorni * odchylka);
    default: return format(s0Aposteriorni * odchylka);
    }
}

} // namespace

// typ chooses the extra columns: 1 none, 2 the scale factor, 3 the given deviations, 4 to 6 the
// deviations scaled by sigma0. Nothing is written when no point is full or typ lies outside 1 to
// 6.
void Tprotokol::zapsatSouradnice(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                                 const Tsouradnice& souradnice, int typ, real s0Apriorni, real s0Aposteriorni)
{
    if (!souradnice.ExistujePlnyBod() || typ < 1 || typ > 6) return;
    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const Tpopis& p = jazyk.popis;
    // Only X and Y trade places in the Y, X order; Z stays the last column.
    const bool yx = nastaveni.jednotky.poradiSouradnice == 1;

    const std::string souradnice2 = jazyk.tlacitko.souradnice2 + " ";
    const std::string odchylka = " - " + p.smerOdchylka;
    // The three coordinates in display order: X, Y, Z or Y, X, Z.
    struct Tosa {
        std::string nazev;
        real Tbod::*hodnota;
        real Tbod::*sig;
        real vychozi;  // default deviation of the given-deviation table
    };
    const Tvyrovnani& t = nastaveni.transformace;
    Tosa osaX{p.x, &Tbod::X, &Tbod::sig_X, t.odchylka_zadanaSmer};
    Tosa osaY{p.y, &Tbod::Y, &Tbod::sig_Y, t.odchylka_zadanaZenit};
    const Tosa osaZ{p.z, &Tbod::Z, &Tbod::sig_Z, t.odchylka_zadanaDelka};
    // The whole Tosa is swapped, so each axis keeps its own name, members and default deviation.
    if (yx) std::swap(osaX, osaY);
    const Tosa osy[3] = {osaX, osaY, osaZ};

    Tdef definice{{{jazyk.protokol.serioveCislo, "", ""}, [](const Tbod&, int c, int) { return std::to_string(c); }},
                  {{p.cisloBod, "", ""}, [](const Tbod& b, int, int) { return b.cislo; }}};
    // The lambdas hold f by reference; the definitions are used only until ZapsatTabulku at the
    // end, while f is still in scope.
    for (const Tosa& o : osy)
        definice.push_back({{souradnice2 + o.nazev, u.souradnice, ""},
                            [&f, h = o.hodnota](const Tbod& b, int, int) { return f.Souradnice(b.*h); }});

    std::string titulek = nadpis;
    if (typ == 2) {
        // The basic factor appears once, in the column legend. Rows are compared to it exactly, so
        // a factor differing only in the last digit is still printed.
        const real zakladni = nastaveni.redukceMereni.zakladniZkresleni;
        definice.push_back({{p.meritkovyKoeficient, "", Zavorka(f.Meritko(zakladni))},
                            [&f, zakladni](const Tbod& b, int, int) {
                                // the basic factor and a factor that was not given are not repeated
                                if (b.zkresleni == zakladni || b.zkresleni < 0) return std::string("-");
                                return f.Meritko(b.zkresleni);
                            }});
    } else if (typ == 3) {
        // For typ 3, each axis gets a deviation column whose legend shows that axis's default
        // deviation.
        for (const Tosa& o : osy)
            definice.push_back({{souradnice2 + o.nazev + odchylka, u.souradniceOdchylka,
                                 Zavorka(f.SouradniceOdchylka(o.vychozi))},
                                [&f, s = o.sig](const Tbod& b, int, int) {
                                    // a given deviation counts only when it is positive
                                    return b.*s > 0 ? f.SouradniceOdchylka(b.*s) : std::string("-");
                                }});
    } else if (typ >= 4) {
        // typ 4, 5 and 6 become precision 1, 2 and 3. The title suffix and OdchylkaPresnosti both
        // use this value, so these typ numbers must follow the order of the precision kinds.
        const int presnost = typ - 3;
        titulek += PriponaPresnosti(presnost, jazyk);
        for (const Tosa& o : osy)
            definice.push_back({{souradnice2 + o.nazev + odchylka, u.souradniceOdchylka, ""},
                                [&f, s = o.sig, presnost, s0Apriorni, s0Aposteriorni](const Tbod& b, int, int) {
                                    // A fixed point gets "-" in every deviation column whatever
                                    // its sig values hold.
                                    if (b.JeFixni) return std::string("-");
                                    return OdchylkaPresnosti([&f](real x) { return f.SouradniceOdchylka(x); },
                                                             b.*s, presnost, s0Apriorni, s0Aposteriorni);
                                }});
    }

    TtabulkaProtokolu tabulka;
    tabulka.sloupce = SloupceDefinice(definice);
    TblokTabulky& blok = tabulka.bloky.emplace_back();
    // c counts only full points while i is the index in bod. With bod[1] not full, the rows of
    // bod[0] and bod[2] are numbered 1 and 2 with indices 0 and 2.
    int c = 0;
    for (int i = 0; i < static_cast<int>(souradnice.bod.size()); ++i)
        if (souradnice.bod[i].JePlny) PridatRadekTabulky(blok, definice, souradnice.bod[i], ++c, i);
    ZapsatTabulku(titulek, tabulka, jazyk);
}

// Unlike zapsatSouradnice, typ 1 to 3 is itself the precision kind. Each full point becomes its
// own block of three rows, one per semi-axis a, b and c, all written "-" for a fixed point.
void Tprotokol::zapsatElipsoid(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                               const Tsouradnice& souradnice, int typ, real s0Apriorni, real s0Aposteriorni)
{
    if (!souradnice.ExistujePlnyBod() || typ < 1 || typ > 3) return;
    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const Tpopis& p = jazyk.popis;
    const std::string osa = p.parametrOsy + " - ";

    // One row per semi-axis: its length, bearing and zenith angle.
    struct Tpoloosa {
        real delka, smernik, zenit;
        bool jeFixni;
    };
    // Only the length is scaled by sigma0; bearing and zenith are angles written as they are.
    const TdefiniceTabulky<Tpoloosa> definice{
        // the axis lengths are coordinate deviations: converted and labelled as those
        {{osa + p.delka2, u.souradniceOdchylka, ""},
         [&f, typ, s0Apriorni, s0Aposteriorni](const Tpoloosa& o, int, int) {
             if (o.jeFixni) return std::string("-");
             return OdchylkaPresnosti([&f](real x) { return f.SouradniceOdchylka(x); }, o.delka, typ, s0Apriorni,
                                      s0Aposteriorni);
         }},
        {{osa + p.smernik, u.uhel, ""},
         [&f](const Tpoloosa& o, int, int) { return o.jeFixni ? std::string("-") : f.Uhel(o.smernik); }},
        {{osa + p.zenit, u.uhel, ""},
         [&f](const Tpoloosa& o, int, int) { return o.jeFixni ? std::string("-") : f.Uhel(o.zenit); }},
    };

    TtabulkaProtokolu tabulka;
    tabulka.sloupce = SloupceDefinice(definice);
    // A blocked table, so each point's block line sits between two rules.
    tabulka.jeBlokova = true;
    int c = 0;
    for (int i = 0; i < static_cast<int>(souradnice.bod.size()); ++i) {
        const Tbod& b = souradnice.bod[i];
        if (!b.JePlny) continue;
        const Telipsoid& e = b.elipsoid;
        TblokTabulky& blok = tabulka.bloky.emplace_back();
        // c is raised once per point, so the block line carries the point's number and its three
        // rows share it.
        blok.radek = "[" + std::to_string(++c) + "] " + b.cislo;
        PridatRadekTabulky(blok, definice, Tpoloosa{e.a_delka, e.a_smernik, e.a_zenit, b.JeFixni}, c, i);
        PridatRadekTabulky(blok, definice, Tpoloosa{e.b_delka, e.b_smernik, e.b_zenit, b.JeFixni}, c, i);
        PridatRadekTabulky(blok, definice, Tpoloosa{e.c_delka, e.c_smernik, e.c_zenit, b.JeFixni}, c, i);
    }
    ZapsatTabulku(nadpis + PriponaPresnosti(typ, jazyk), tabulka, jazyk);
}
