// Gallery entries of the input windows of points, scale factors and supplementary observations.
#include <cmath>

#include "checks/DoplnkoveMereni.h"
#include "engine/Model2.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "ui/Galerie.h"
#include "ui/VstupniOkna.h"

namespace {

// A few supplementary records of every kind between points of the sample network, one of
// them flagged, so that the windows show rows.
void DoplnitUkazku(Tjadro& jadro)
{
    TdoplnkoveMereni& d = *jadro.doplnekVstup;
    if (d.PocetMereni() > 0) return;
    const Tsouradnice& b = *jadro.souradniceFixniVstup;
    std::vector<std::string> cisla;
    for (const Tbod& x : b.bod)
        if (x.JePlny) cisla.push_back(x.cislo);
    if (cisla.size() < 3) cisla = {"1", "2", "3"};
    auto z = [](const std::string& a, const std::string& c, real hodnota, real sig) {
        Tzaznam r;
        r.poradi = 1;
        r.cislo_stn = a;
        r.cislo_cil = c;
        r.delka = hodnota;
        r.sig_delka = sig;
        r.vyska_stn = 1.55L;
        r.vyska_cil = 1.55L;
        return r;
    };
    // values from the coordinates with small errors, as measured
    auto bod = [&b](const std::string& c) { return b.BodSCislem(c); };
    auto hodnota = [&](int druh, const std::string& a, const std::string& c, real chyba) -> real {
        const Tbod A = bod(a), B = bod(c);
        switch (druh) {
        case doplnekSmernik: return SmernikBodu(A, B) + chyba * 1e-5L;
        case doplnekDelka: return SikmaDelka(A, B) + chyba * 1e-3L;
        case doplnekPrevyseni: return B.Z - A.Z + chyba * 1e-3L;
        default: return -1;
        }
    };
    for (int druh = 1; druh <= 4; ++druh) {
        Tmereni& m = d.Seznam(druh);
        m.PridejZaznam(z(cisla[0], cisla[1], hodnota(druh, cisla[0], cisla[1], 0.7L), -1));
        m.PridejZaznam(z(cisla[1], cisla[2], hodnota(druh, cisla[1], cisla[2], -1.2L),
                         druh == doplnekSmernik ? 0.00001L : 0.002L));
        m.PridejZaznam(z(cisla[2], cisla[2], hodnota(druh, cisla[0], cisla[2], 0), -1));   // station = target: flagged
    }
    // the prepared lists and their comparison with the coordinates, as the analysis makes them
    jadro.doplnek->ZpracovaniDoVyrovnani(d, *jadro.souradniceProblizne, *jadro.souradniceFixni, *jadro.nastaveni, *jadro.info);
}

// Scale factors at a few points of the sample network, one number twice, when it has none.
void DoplnitMeritka(Tjadro& jadro)
{
    Tsouradnice& m = *jadro.souradniceMeritko;
    if (m.ExistujePlnyBod()) return;
    const real f[] = {0.99990712L, 0.99990688L, 0.99990654L, 0.99990701L};
    int i = 0;
    std::string prvni;
    for (const Tbod& x : jadro.souradniceFixniVstup->bod) {
        if (!x.JePlny || i >= 4) continue;
        if (prvni.empty()) prvni = x.cislo;
        Tbod b;
        b.cislo = i == 3 ? prvni : x.cislo;
        b.zkresleni = f[i++];
        b.JePlny = true;
        m.PridejBod(b);
    }
    m.SeraditPoradi();
}

// Identical points for the deviation window: six adjusted points carried into an output system
// by a rotation and a shift, a few of them with deviations of their own. The pairs and the output
// list are put back once `f` has built its window (which keeps a copy), so that the other
// windows of the gallery see the project as it is.
template <class F>
QWidget* SIdentickymiBody(Tjadro& jadro, F f)
{
    Tsouradnice puvodniVstup, puvodniPary;
    puvodniVstup.Kopiruj(*jadro.souradniceTransformaceVstup);
    puvodniPary.Kopiruj(*jadro.souradniceIdenticke);
    Tsouradnice& vstup = *jadro.souradniceTransformaceVstup;
    Tsouradnice& pary = *jadro.souradniceIdenticke;
    vstup.Clear();
    pary.Clear();
    const real w = 0.35L, c = std::cos(w), s = std::sin(w);
    const Tsouradnice& sit = jadro.model->souradnice;
    const real sigmy[6][3] = {{-1, -1, -1}, {0.003L, 0.003L, -1}, {-1, -1, -1}, {-1, -1, 0.005L}, {-1, -1, -1}, {0.01L, 0.01L, 0.02L}};
    for (int i = 0, k = 0; i < static_cast<int>(sit.bod.size()) && k < 6; i += 2) {
        Tbod a = sit.bod[static_cast<size_t>(i)];
        if (!a.JePlny) continue;
        Tbod b = a;
        b.X = 742100.5L + a.X * c - a.Y * s;
        b.Y = 1043250.25L + a.X * s + a.Y * c;
        b.Z = a.Z + 0.35L;
        b.sig_X = sigmy[k][0];
        b.sig_Y = sigmy[k][1];
        b.sig_Z = sigmy[k][2];
        b.JeFixni = false;
        b.poradi = k;
        vstup.PridejBod(b);
        a.poradi = i;
        a.soubor = b.soubor = k++;
        pary.PridejBod(a);
        pary.PridejBod(b);
    }
    QWidget* okno = f();
    jadro.souradniceTransformaceVstup->Kopiruj(puvodniVstup);
    jadro.souradniceIdenticke->Kopiruj(puvodniPary);
    return okno;
}

template <class T>
QWidget* SVyberem(T* w, int radek)
{
    Tvyber& v = w->mrizka->Vyber();
    if (radek < v.Pocet()) {
        v.VyberZrusit();
        v.hromadny[static_cast<size_t>(radek)] = true;
        v.aktualni = radek;
    }
    w->NastavitDostupnost();
    return w;
}

// A list window with the editor or the find dialog over it: the dialog is the picture, the
// window lives as its parent until the gallery deletes the dialog.
template <class Okno, class Editor>
QWidget* Editor_(Tjadro& jadro, QWidget* hlavni, int rezim)
{
    auto* o = new Okno(jadro, hlavni);
    SVyberem(o, 1);
    auto* e = new Editor(jadro, *o, rezim, o);
    QObject::connect(e, &QObject::destroyed, o, [o] { o->deleteLater(); });
    return e;
}

template <class Okno>
QWidget* Hledani_(Tjadro& jadro, QWidget* hlavni)
{
    auto* o = new Okno(jadro, hlavni);
    o->atributyVyber.assign(o->mrizka->Druh().hledani.size(), {});
    const auto& pole = o->mrizka->Druh().hledani;
    if (!pole.empty() && pole[0].text && o->mrizka->Druh().pocet() > 0) o->atributyVyber[0] = {true, 0, pole[0].text(0)};
    auto* h = o->NoveHledani(2, o->atributyVyber);
    QObject::connect(h, &QObject::destroyed, o, [o] { o->deleteLater(); });
    return h;
}

} // namespace

std::vector<TgalerieOkno> GalerieVstupy()
{
    return {
        {"TForm25", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.bodyVstup = 1;
             return SVyberem(new TForm25(jadro, hlavni), 1);
         }},
        {"TForm26", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.bodyVstup = 1;
             return Editor_<TForm25, TForm26>(jadro, hlavni, editorUpravit);
         }},
        {"TForm61", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             jadro.nastaveni->okno.bodyVstup = 1;
             return Hledani_<TForm25>(jadro, hlavni);
         }},
        {"TForm42", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitMeritka(jadro);
             return SVyberem(new TForm42(jadro, hlavni), 0);
         }},
        {"TForm43", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitMeritka(jadro);
             return Editor_<TForm42, TForm43>(jadro, hlavni, editorNovy);
         }},
        {"TForm62", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitMeritka(jadro);
             return Hledani_<TForm42>(jadro, hlavni);
         }},
        {"TForm45", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitUkazku(jadro);
             jadro.nastaveni->okno.doplnek = 1;
             return SVyberem(new TForm45(jadro, hlavni), 1);
         }},
        {"TForm46", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitUkazku(jadro);
             jadro.nastaveni->okno.doplnek = 1;
             return Editor_<TForm45, TForm46>(jadro, hlavni, editorUpravit);
         }},
        {"TForm59", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitUkazku(jadro);
             jadro.nastaveni->okno.doplnek = 3;
             return Hledani_<TForm45>(jadro, hlavni);
         }},
        {"TForm47", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitUkazku(jadro);
             return SVyberem(new TForm47(jadro, hlavni), 1);
         }},
        {"TForm48", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitUkazku(jadro);
             return Editor_<TForm47, TForm48>(jadro, hlavni, editorUpravit);
         }},
        {"TForm58", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitUkazku(jadro);
             return Hledani_<TForm47>(jadro, hlavni);
         }},
        {"TForm49", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitUkazku(jadro);
             return SVyberem(new TForm49(jadro, hlavni), 1);
         }},
        {"TForm50", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitUkazku(jadro);
             return Editor_<TForm49, TForm50>(jadro, hlavni, editorNovy);
         }},
        {"TForm60", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitUkazku(jadro);
             return Hledani_<TForm49>(jadro, hlavni);
         }},
        {"TForm38", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* { return SVyberem(new TForm38(jadro, hlavni), 2); }},
        {"TForm39", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             auto* o = new TForm38(jadro, hlavni);
             SVyberem(o, 2);
             auto* e = o->NovyEditor();
             QObject::connect(e, &QObject::destroyed, o, [o] { o->deleteLater(); });
             return e;
         }},
        {"TForm57", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* { return Hledani_<TForm38>(jadro, hlavni); }},
        {"TForm40", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             return SIdentickymiBody(jadro, [&] { return SVyberem(new TForm40(jadro, hlavni), 1); });
         }},
        // the deviation editor in its second mode, over the identical points
        {"TForm39-2", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             return SIdentickymiBody(jadro, [&]() -> QWidget* {
                 auto* o = new TForm40(jadro, hlavni);
                 SVyberem(o, 1);
                 auto* e = new TForm39(jadro, *o, o);
                 QObject::connect(e, &QObject::destroyed, o, [o] { o->deleteLater(); });
                 return e;
             });
         }},
        {"TForm63", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             return SIdentickymiBody(jadro, [&] { return Hledani_<TForm40>(jadro, hlavni); });
         }},
        {"TForm51", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitUkazku(jadro);
             jadro.nastaveni->okno.doplnek = 6;
             return new TForm51(jadro, hlavni);
         }},
        {"TForm52", [](Tjadro& jadro, QWidget* hlavni) -> QWidget* {
             DoplnitUkazku(jadro);
             jadro.nastaveni->okno.doplnek = 2;
             return new TForm52(jadro, hlavni);
         }},
    };
}
