/*
 * Builds one small adjustment in memory for the report tests: settings, raw observations, fixed
 * and adjusted points and adjusted observation vectors. The two result models are wired to point
 * at the fixture's own vectors and points. The usual order is the constructor, then optionally
 * AnglickyDmsStopy and PrepinaceZlatehoProtokolu, then Data. Data hands out pointers to members
 * and copies of both models, so the fixture must outlive the returned data. A copied fixture's
 * models would still point into the original. TpevnyCas pins the report's creation time for as
 * long as it lives.
 */
#pragma once
// A small hand-checkable network for the report tests: one station N1 observing the fixed
// points F1 and F2, the determined point N1, and the results of an adjustment set by hand.
// Every value is chosen so that it converts exactly into gon, D.MMSS, metres and feet
// (304.8 m = 1000 ft, 50 gon = 45 deg, 6 pt = 6/864 ft).
#include <string>

#include "checks/DoplnkoveMereni.h"
#include "checks/VektorDoplnek.h"
#include "engine/Vahy.h"
#include "foundation/Funkce.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "foundation/TextovySoubor.h"
#include "observations/Mereni.h"
#include "observations/VektorMereni.h"
#include "points/Souradnice.h"
#include "report/Protokol.h"

// 200 gon is pi radians, so Gon(50) = pi/4.
inline real Gon(real g) { return g * PI / 200; }
// 864 points per foot of 0.3048 m: Pt(864) gives exactly one foot.
inline real Pt(real k) { return 0.3048L * k / 864; }

struct TsitProtokolu {
    Tnastaveni nastaveni;
    Tjazyk jazyk;
    Tmereni surova, zobrazeni, kamen, doVyrovnani;
    Tsouradnice fixni, priblizne, vyrovnane;
    TdoplnkoveMereni doplnek;
    Tvahy vahy;
    TvektorMereni smer, zenit, delka, posun;
    TvektorDoplnek vektorDoplnek;
    TvektorMereni odlehlySmer, odlehlyZenit, odlehlaDelka, odlehlyPosun;
    TvektorDoplnek odlehlyDoplnek;
    // Both models hold pointers into this object; Data copies them by value, so changes made after
    // Data are not seen.
    TvysledekVyrovnani model, modelOdlehly;

    // Czech, gon and metres: the factory settings.
    TsitProtokolu()
    {
        // Default must come first so VypnoutVse can switch everything off; the language reads the
        // settings, so it is set last.
        nastaveni.Default();
        VypnoutVse();
        jazyk.Default(nastaveni);
        vahy.Prazdny();

        // One record is reused: the second observation changes only target, direction, zenith and
        // distance, keeping station, heights and group; its distance 0 means no distance.
        Tzaznam z;
        z.poradi = 1;
        z.skupina = 1;
        z.poloha = true;
        z.cislo_stn = "N1";
        z.vyska_stn = 1.524L;
        z.cislo_cil = "F1";
        z.vyska_cil = 1.2192L;
        z.smer = 0;
        z.zenit = Gon(100);
        z.delka = 30.48L;
        surova.PridejZaznam(z);
        z.cislo_cil = "F2";
        z.smer = Gon(50);
        z.zenit = Gon(99.5L);
        z.delka = 0;
        surova.PridejZaznam(z);

        // The distortion is set through the list index because Bod leaves it at -1.
        fixni.PridejBod(Bod("F1", 304.8L, 609.6L, 30.48L, true));
        fixni.bod[0].zkresleni = 1.0L;
        fixni.PridejBod(Bod("F2", 914.4L, 609.6L, 30.48L, true));
        fixni.bod[1].zkresleni = 0.9999L;

        Tbod n1 = Bod("N1", 609.6L, 914.4L, 60.96L, false);
        n1.sig_X = Pt(6);
        n1.sig_Y = Pt(12);
        n1.sig_Z = Pt(24);
        vyrovnane.PridejBod(n1);
        // The fixed points are appended after N1, so N1 stays at index 0 of the adjusted list.
        vyrovnane.PridejBod(fixni.bod[0]);
        vyrovnane.PridejBod(fixni.bod[1]);

        smer.PridejZaznam(Vyrovnany("F1", Gon(100), Gon(0.001L), Gon(-0.0005L), -0.5L));
        smer.PridejZaznam(Vyrovnany("F2", Gon(50.001L), Gon(0.002L), Gon(0.001L), 1.25L));
        TmerenaVelicina p;
        p.jePlny = true;
        p.poradi = 1;
        p.cislo_stn = "N1";
        p.hodnota = Gon(150);
        p.odchylka = Gon(0.004L);
        posun.PridejZaznam(p);

        // Zeroed by hand so the report finds no supplementary observations.
        vektorDoplnek.pocetDelka = vektorDoplnek.pocetSmernik = vektorDoplnek.pocetPrevyseni = 0;
        vektorDoplnek.pocetProvazeni = 0;

        model.smer = &smer;
        model.zenit = &zenit;
        model.delka = &delka;
        model.posun = &posun;
        model.doplnek = &vektorDoplnek;
        model.souradnice = &vyrovnane;
        model.odchylkaJednotkovaAprior = 1;
        model.odchylkaJednotkovaAposterior = 0.5L;
        // The counts are set by hand rather than derived from the vectors.
        model.pocetSouradnicFixnich = 6;
        model.pocetSouradnicUrcovanych = 3;
        model.pocetPosunu = 1;
        model.pocetMereni = 6;
        model.pocetSmer = model.pocetZenit = model.pocetDelka = 2;
        model.pocetNadbytecnych = 2;

        // The rejection model has its own vectors but shares the adjusted points.
        modelOdlehly.smer = &odlehlySmer;
        modelOdlehly.zenit = &odlehlyZenit;
        modelOdlehly.delka = &odlehlaDelka;
        modelOdlehly.posun = &odlehlyPosun;
        modelOdlehly.doplnek = &odlehlyDoplnek;
        modelOdlehly.souradnice = &vyrovnane;
    }

    // English, D.MMSS and feet; the adjustment rejected one direction.
    void AnglickyDmsStopy()
    {
        nastaveni.typJazyk = 1;
        nastaveni.jednotky.uhel = 3;
        nastaveni.jednotky.delka = 1;
        nastaveni.jednotky.souradnice = 1;
        nastaveni.presnost.uhel = {4, 1};
        nastaveni.presnost.delka = {3, 1};
        nastaveni.presnost.souradnice = {3, 1};
        // Rebuilt after typJazyk changes so the texts follow the new language.
        jazyk.Default(nastaveni);

        nastaveni.protokol.odlehleVyr = true;
        nastaveni.prepinac.vylucovatSmer = true;
        nastaveni.prepinac.vylucovatDelka = true;  // switched on, but no distance was rejected
        model.probehloVycovaniOdlehlych = true;
        // The rejection model lists both kept directions plus the rejected F3, hence 3 directions
        // with 1 outlier.
        odlehlySmer.PridejZaznam(smer.zaznam[0]);
        odlehlySmer.PridejZaznam(smer.zaznam[1]);
        TmerenaVelicina r = Vyrovnany("F3", 0, 0, Gon(0.01L), 4.5L);
        // Set after Vyrovnany, which filled these fields from its arguments.
        r.hodnota = Gon(100);
        r.mezniOprava = Gon(0.005L);
        r.jeOdlehly = true;
        odlehlySmer.PridejZaznam(r);
        modelOdlehly.pocetMereni = 8;
        odlehlyDoplnek.pocetProvazeniOdlehly = 0;
        modelOdlehly.pocetSmerOdlehly = 1;
        modelOdlehly.pocetSmer = 3;
    }

    // The switches of the golden reports.
    void PrepinaceZlatehoProtokolu()
    {
        auto& s = nastaveni.protokol;
        s.suroveMereni = true;
        s.bodyFix = true;
        s.bodyFixMeritko = 0;
        s.infoVyr = true;
        s.sourVyr = true;
        s.sourVyrPresnost = 1;
        s.merVyr = true;
        s.merVyrPresnost = 1;
    }

    void VypnoutVse()
    {
        // Resets every report switch to a value-initialised protocol before all options are turned
        // off.
        nastaveni.protokol = Tnastaveni::Tprotokol{};
        nastaveni.Nastavitprepinac(false);
    }

    TdataVyrovnani Data()
    {
        TdataVyrovnani d;
        d.nastaveni = &nastaveni;
        d.jazyk = &jazyk;
        d.mereniSurova = &surova;
        d.mereniZobrazeni = &zobrazeni;
        d.mereniKamen = &kamen;
        d.souradniceFixni = &fixni;
        d.souradniceProblizne = &priblizne;
        d.mereniDoVyrovnani = &doVyrovnani;
        d.doplnek = &doplnek;
        d.vahy = &vahy;
        d.model = model;
        d.modelOdlehly = modelOdlehly;
        return d;
    }

    // Unlike the test helpers this skips VyprazdnitBod, setting only sigmas and distortion to -1
    // and leaving other fields at their defaults.
    static Tbod Bod(const std::string& cislo, real x, real y, real zz, bool fix)
    {
        Tbod b;
        b.cislo = cislo;
        b.X = x;
        b.Y = y;
        b.Z = zz;
        b.sig_X = b.sig_Y = b.sig_Z = -1;
        b.zkresleni = -1;
        b.JePlny = true;
        b.JeFixni = fix;
        return b;
    }

    static TmerenaVelicina Vyrovnany(const std::string& cil, real vyrovnana, real odchylka, real oprava, real norm)
    {
        TmerenaVelicina v;
        v.jePlny = true;
        v.typ = 2;
        v.poradi = 1;
        v.skupina = 1;
        v.cislo_stn = "N1";
        v.cislo_cil = cil;
        v.mezniOprava = vyrovnana;
        v.odchylkaOprava = odchylka;
        v.oprava = oprava;
        v.normOprava = norm;
        return v;
    }
};

// The fixed time of the "Created" lines while a test runs.
struct TpevnyCas {
    TpevnyCas()
    {
        // Swaps the static hook for a constant text; the destructor restores AktualniCas, so one
        // instance per test scope keeps reports reproducible.
        Tprotokol::casVytvoreni = [](const Tjazyk&) { return std::string("2026-02-01 10:20:30"); };
    }
    ~TpevnyCas() { Tprotokol::casVytvoreni = &Tprotokol::AktualniCas; }
};
