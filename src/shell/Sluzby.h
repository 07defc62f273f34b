#pragma once
// The user services: the only way the application core talks to the user.
// The desktop program implements them with windows, the command line with standard streams,
// and the tests with a script (tests/support/SkriptovaneSluzby.h).
#include <string>
#include <vector>

// A request for the open-file or save-file window.
struct TdotazSoubor {
    std::string nadpis;           // window title
    std::string filtr;            // "name|mask|name|mask" (the bars are part of the language texts)
    int indexFiltru = 0;          // preselected entry of the filter (zero-based)
    bool viceSouboru = false;     // open window: several files may be chosen
    std::string tlacitko;         // caption of the confirming button ("Přidat", "Uložit", ...)
};

// What the information box returned.
enum class TvysledekInformace { ok, protokol, zavreno };

// The answer to unsaved changes: save them first, go on without saving, or stay.
enum class TvolbaZmen { ulozit, neukladat, zrusit };

class TuzivatelskeSluzby {
public:
    virtual ~TuzivatelskeSluzby() = default;

    // Busy state. `zapnuto` true disables every menu and grid and shows `popisek`
    // (" Zpracování ... [k]"); false enables them again and shows `popisek` hidden.
    virtual void ZobrazitZpracovani(bool zapnuto, const std::string& popisek) = 0;
    // A new step label while busy.
    virtual void PopisekZpracovani(const std::string& popisek) = 0;
    // Progress of a long read while busy: `popisek` names the step (the command, and the file
    // on a second line), `podil` is the share done (0..1, never decreasing, 1 at the end).
    // Called every few thousand lines, so a small file may give only its end. False when the
    // user cancelled: the command stops and leaves everything as it was. Without a way to
    // show it (the command line) the read simply goes on.
    virtual bool Prubeh(const std::string& popisek, double podil)
    {
        (void)popisek;
        (void)podil;
        return true;
    }

    // Message box with a single "OK" button.
    virtual void Oznameni(const std::string& nadpis, const std::string& text) = 0;
    // Yes/No box; "No" has the focus, Escape answers "No". True for "Yes".
    virtual bool Potvrzeni(const std::string& nadpis, const std::string& text) = 0;
    // Information box: "OK", and with `sProtokolem` a second button that asks for the
    // added-files log.
    virtual TvysledekInformace Informace(const std::string& nadpis, const std::string& text,
                                         bool sProtokolem) = 0;
    // The project has unsaved changes and is about to be replaced or closed: save, do not save
    // or cancel. Without a way to ask (the command line) the work goes on unsaved.
    virtual TvolbaZmen NeulozeneZmeny(const std::string& nadpis, const std::string& text)
    {
        (void)nadpis;
        (void)text;
        return TvolbaZmen::neukladat;
    }
    // Opens the report viewer on the document selected by `nastaveni.okno.protokol`
    // (1 adjustment, 2 transformation with adjustment, 3 point and bearing, 4 added files).
    virtual void OtevritProtokol() {}

    // Open-file window: true with the chosen names (absolute paths) and filter index;
    // false when cancelled or nothing was chosen.
    virtual bool VybratSouboryOtevrit(const TdotazSoubor& dotaz, std::vector<std::string>& jmena,
                                      int& indexFiltru) = 0;
    // Save-file window: true with the chosen name as typed (the caller appends the extension
    // of the chosen type where it is missing) and the filter index; false when cancelled.
    virtual bool VybratSouborUlozit(const TdotazSoubor& dotaz, std::string& jmeno, int& indexFiltru) = 0;

    // Called repeatedly by a thread that waits for worker threads, so a window stays responsive.
    virtual void Cekani() {}
};
