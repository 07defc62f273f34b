#pragma once
// The one undo stack of the application core. Every command that edits an input list records,
// before it runs, the state of the lists it may change: that state is its inverse. Zpet puts it
// back and keeps the state it replaced, so that Znovu can put that back in turn. Windows do not
// keep stacks of their own: a list window that edits a working copy connects the copy while it
// is open, and the steps reach the copy instead of the core's list.
//
// A step keeps whole lists, except for the a-priori deviations that the windows over derived
// lists change (the observations prepared for the adjustment and the identical points): there
// only the deviations are kept, with a fingerprint of the list's records, and they go back only
// into a list of the same records (a new analysis builds another list, which keeps its values).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Typy.h"

class Tjadro;
class Tjazyk;
class Tmereni;
class Tsouradnice;

// The lists an undo step can hold.
enum class TcilZpet : int {
    surova,              // raw observations (mereniSurova)
    fixni,               // fixed points as entered (souradniceFixniVstup)
    vystupni,            // points of the output system (souradniceTransformaceVstup)
    meritka,             // scale factors (souradniceMeritko)
    doplnekSmernik,      // the four supplementary input lists (doplnekVstup)
    doplnekDelka,
    doplnekPrevyseni,
    doplnekProvazeni,
    odchylkySurovych,    // the deviations of the raw records
    odchylkyMereni,      // the deviations of the observations prepared for the adjustment
    odchylkyIdentickych, // the deviations of the identical points (souradniceIdenticke)
    odchylkyBodu,        // the deviations in the list of the identical-point window (only while open)
};

// The caption of a step in the current language ("Smazat", "Vložit", ...).
using TpopisZpet = std::function<std::string(const Tjazyk&)>;

class TzasobnikZpet {
public:
    explicit TzasobnikZpet(Tjadro& jadro);
    ~TzasobnikZpet();
    TzasobnikZpet(const TzasobnikZpet&) = delete;
    TzasobnikZpet& operator=(const TzasobnikZpet&) = delete;

    // Records the lists `cile` and runs `prikaz`. When it returns true (it changed something)
    // the records become a step named `popis`, and the steps that Znovu could repeat are
    // dropped. Returns what `prikaz` returned. A step started while another runs (a command
    // calling a command) belongs to the outer one.
    bool Zaznamenat(TpopisZpet popis, const std::vector<TcilZpet>& cile, const std::function<bool()>& prikaz);
    // The same for a command that does not tell whether it changed anything: the step is kept
    // when a full record of the lists differs afterwards (empty records do not count).
    bool ZaznamenatZmenu(TpopisZpet popis, const std::vector<TcilZpet>& cile, const std::function<void()>& prikaz);

    // Undo / redo of the last step; false when there is none. The lists get their checks, the
    // results that depended on them are marked out of date, and the observers are told.
    bool Zpet();
    bool Znovu();
    bool LzeZpet() const { return !zpet.empty(); }
    bool LzeZnovu() const { return !znovu.empty(); }
    // Caption of the step Zpet / Znovu would take ("" when none).
    std::string PopisZpet(const Tjazyk& jazyk) const;
    std::string PopisZnovu(const Tjazyk& jazyk) const;
    std::size_t PocetKroku() const { return zpet.size(); }
    // Forgets every step (a project opened, a new project).
    void Vymazat();

    // A window's working copy takes the place of the core's list `cil` while the window is
    // open; `obnovit` runs after Zpet or Znovu changed it (the window checks and repaints).
    void Pripojit(TcilZpet cil, Tmereni* seznam, std::function<void()> obnovit);
    void Pripojit(TcilZpet cil, Tsouradnice* seznam, std::function<void()> obnovit);
    void Odpojit(TcilZpet cil);

    // Observers told after Zpet / Znovu changed lists (the main window repaints its grid).
    // Returns an id for Odebrat.
    int Pozorovat(std::function<void(const std::vector<TcilZpet>&)> f);
    void Odebrat(int id);

    // Memory the steps may take; the oldest steps go first (the newest one always stays).
    std::size_t mezPameti = std::size_t(256) << 20;
    // Most steps kept.
    std::size_t mezKroku = 200;
    std::size_t Pamet() const { return pamet; }

    // The fingerprint of the project at its last save or open (see shell/Plocha.h); none yet
    // while `jeOtisk` is false.
    std::uint64_t otiskUlozeni = 0;
    bool jeOtisk = false;

    struct Tstav;
    struct Tkrok;

private:
    void Obnovit(std::vector<Tstav>& stav, std::vector<Tstav>& puvodni);
    void Oriznout();
    Tmereni* Mereni(TcilZpet cil) const;
    Tsouradnice* Body(TcilZpet cil) const;
    Tstav Ulozit(TcilZpet cil) const;
    bool JeZmenen(const Tstav& stav) const;

    Tjadro& jadro;
    std::deque<std::unique_ptr<Tkrok>> zpet, znovu;
    std::size_t pamet = 0;
    Tkrok* rozpracovany = nullptr;   // the step of the command that runs
    struct Tpripojeni {
        Tmereni* mereni = nullptr;
        Tsouradnice* body = nullptr;
        std::function<void()> obnovit;
    };
    std::map<TcilZpet, Tpripojeni> pripojeno;
    std::map<int, std::function<void(const std::vector<TcilZpet>&)>> pozorovatele;
    int dalsiId = 1;
};
