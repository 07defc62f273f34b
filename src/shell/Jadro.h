#pragma once
// The application core: owns every long-lived object of the program and runs every command.
// Windows, the command line and the tests drive the same core through the user services.
#include <exception>
#include <memory>
#include <string>

#include "points/PriblizneSouradnice.h"
#include "shell/Sluzby.h"

class Tnastaveni;
class Tjazyk;
class Tchyby;
class Tinfo;
class Tprotokol;
class Tmereni;
class Tsouradnice;
class TdoplnkoveMereni;
class Tvahy;
class Tmodel2;
class TmodelTransformaceVyrovnani;
class TmodelTransformacePrevod;
class TgrafikaData;
class TvektorMereni;
class TvektorSouradnice;
class TzasobnikZpet;

// The silent abort of a command step. The step has recorded its message number in `chyby`
// (or asked for silence with `chyby.Nehlasit`); the command catches the abort, shows the
// pending message, undoes its partial results and clears its own flag.
class Tpreruseni : public std::exception {
public:
    const char* what() const noexcept override { return "command aborted"; }
};

class Tjadro;

// Busy state for the length of a command, left also when the command ends by an exception.
class TzpracovaniBehem {
public:
    explicit TzpracovaniBehem(Tjadro& jadro);
    ~TzpracovaniBehem();
    TzpracovaniBehem(const TzpracovaniBehem&) = delete;
    TzpracovaniBehem& operator=(const TzpracovaniBehem&) = delete;

private:
    Tjadro& jadro_;
};

class Tjadro {
public:
    explicit Tjadro(TuzivatelskeSluzby& sluzby);
    ~Tjadro();
    Tjadro(const Tjadro&) = delete;
    Tjadro& operator=(const Tjadro&) = delete;

    TuzivatelskeSluzby* sluzby;

    // Created by VytvoritObjekty in this order, freed by UvolnitObjekty.
    std::unique_ptr<Tnastaveni> nastaveni;
    std::unique_ptr<Tchyby> chyby;
    std::unique_ptr<Tinfo> info;
    std::unique_ptr<Tjazyk> jazyk;

    std::unique_ptr<Tprotokol> protokolVyrovnani;
    std::unique_ptr<Tprotokol> protokolTransSVyr;
    std::unique_ptr<Tprotokol> protokolTransBodASmer;
    std::unique_ptr<Tprotokol> protokolSoubory;

    std::unique_ptr<Tmereni> mereniSurova;
    std::unique_ptr<Tmereni> mereniZobrazeni;
    std::unique_ptr<Tmereni> mereniSchranka;
    std::unique_ptr<Tmereni> mereniFixniDelky;
    std::unique_ptr<Tmereni> mereniVsechnyDelky;
    std::unique_ptr<Tmereni> mereniKamen;
    std::unique_ptr<Tmereni> mereniDoVyrovnani;

    std::unique_ptr<Tsouradnice> souradniceProblizne;
    std::unique_ptr<Tsouradnice> souradniceFixni;
    std::unique_ptr<Tsouradnice> souradniceFixniVstup;
    std::unique_ptr<Tsouradnice> souradniceTransformaceVstup;
    std::unique_ptr<Tsouradnice> souradniceSchranka;
    std::unique_ptr<Tsouradnice> souradniceIdenticke;
    std::unique_ptr<Tsouradnice> souradniceMeritko;
    std::unique_ptr<Tsouradnice> souradniceZobrazeni;

    std::unique_ptr<TdoplnkoveMereni> doplnekVstup;
    std::unique_ptr<TdoplnkoveMereni> doplnek;
    std::unique_ptr<Tvahy> vahy;
    std::unique_ptr<Tmodel2> model;
    std::unique_ptr<Tmodel2> modelOdlehly;
    std::unique_ptr<TgrafikaData> grafikaData;
    std::unique_ptr<TvektorMereni> vektorMereni;
    std::unique_ptr<TvektorSouradnice> vektorSouradnice;
    std::unique_ptr<TmodelTransformaceVyrovnani> modelTransformace;
    std::unique_ptr<TmodelTransformaceVyrovnani> modelTransformaceOdlehly;
    std::unique_ptr<TmodelTransformacePrevod> modelBodASmernik;
    std::unique_ptr<TmodelTransformacePrevod> modelPrevod;
    // The points of the last analysis placed in local frames and those it could not place.
    TpriblizneZprava priblizne;
    // The undo stack of the edits of the input lists (shell/Zpet.h).
    std::unique_ptr<TzasobnikZpet> zpet;

    // Creates every object and applies the factory state (settings, messages, file register,
    // language). Run once when the main window is first shown.
    void VytvoritObjekty();
    // Frees every object (the reverse of creation).
    void UvolnitObjekty();
    bool JeVytvoreno() const { return nastaveni != nullptr; }
    // Start-up of the main window: creates the objects, applies the defaults, identifies the
    // sets of the raw observations and runs their conditional checks.
    void Start();
    // The raw observation checks in their conditional mode: they run only while the error
    // summary switch is on.
    void KontrolaSurovychMereniPodminena();

    // ---- shell services -------------------------------------------------------------
    // Busy state on or off; the label shows " Zpracování ... [k]" while a step runs.
    void ZobrazitZpracovani(bool zapnuto);
    void KrokZpracovani(const std::string& krok);   // "1", "2/3", ...
    bool JeZpracovani() const { return zpracovani; }
    // Shows the pending numbered message (or swallows it once after Nehlasit).
    void ZobrazitHlaseni();
    // Numbered confirmation 0..4; true for "Yes".
    bool PotvrditHlaseni(int n);
    // Free confirmation with the caller's text and title.
    bool Potvrdit(const std::string& text, const std::string& nadpis);
    // Information box; with the report button the added-files log can be opened from it.
    void Informace(const std::string& text, const std::string& nadpis, bool sProtokolem = false);
    // Records message `n` and aborts the running command step.
    [[noreturn]] void Preruseni(int n);
    // Warns at once with message `n`; the command goes on.
    void Varovani(int n);

    // Window title: the product name, and " [project]" while a project is open.
    std::string Titulek() const;

    // ---- commands of the main window that need no other subsystem -------------------
    // Language switch: 0 Czech, 1 English. Clears the report flags when the language changes.
    void PrepnoutJazyk(int typJazyk);
    // Asks whether to exit; true when the program may end.
    bool PotvrditUkonceni();

private:
    bool zpracovani = false;
};
