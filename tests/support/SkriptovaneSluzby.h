#pragma once
// User services for tests: records everything shown and answers confirmations and file
// choices from queues. An empty queue answers "No" / cancel.
#include <deque>
#include <string>
#include <vector>

#include "shell/Sluzby.h"

class TskriptovaneSluzby : public TuzivatelskeSluzby {
public:
    struct Zobrazeni {
        std::string druh;   // "oznameni", "potvrzeni", "informace", "zmeny"
        std::string nadpis;
        std::string text;
    };

    // Answers, consumed in order.
    std::deque<bool> odpovedi;                                  // confirmations
    std::deque<TvysledekInformace> odpovediInformace;           // information boxes (default ok)
    std::deque<std::vector<std::string>> souboryOtevrit;        // open windows (empty = cancel)
    std::deque<std::string> souboryUlozit;                      // save windows (empty = cancel)
    std::deque<int> filtry;                                     // chosen filter index; default keeps the preselected one
    std::deque<TvolbaZmen> odpovediZmen;                        // unsaved-changes questions (empty = cancel)
    int zrusitPriPrubehu = -1;                                  // the progress report (0 the first) that cancels; -1 none

    // What happened.
    std::vector<Zobrazeni> zobrazeno;
    std::vector<TdotazSoubor> dotazy;
    std::vector<std::string> popisky;                           // every busy label shown
    int zapnutiZpracovani = 0, vypnutiZpracovani = 0;
    bool zpracovani = false;
    int otevrenoProtokolu = 0;
    int cekani = 0;
    struct ZaznamPrubehu {
        std::string popisek;
        double podil;
    };
    std::vector<ZaznamPrubehu> prubehy;                                // every progress report

    void ZobrazitZpracovani(bool zapnuto, const std::string& popisek) override;
    void PopisekZpracovani(const std::string& popisek) override;
    bool Prubeh(const std::string& popisek, double podil) override;
    void Oznameni(const std::string& nadpis, const std::string& text) override;
    bool Potvrzeni(const std::string& nadpis, const std::string& text) override;
    TvysledekInformace Informace(const std::string& nadpis, const std::string& text,
                                 bool sProtokolem) override;
    void OtevritProtokol() override { ++otevrenoProtokolu; }
    TvolbaZmen NeulozeneZmeny(const std::string& nadpis, const std::string& text) override;
    bool VybratSouboryOtevrit(const TdotazSoubor& dotaz, std::vector<std::string>& jmena,
                              int& indexFiltru) override;
    bool VybratSouborUlozit(const TdotazSoubor& dotaz, std::string& jmeno, int& indexFiltru) override;
    void Cekani() override { ++cekani; }

    // The last shown box of the given kind ("" for any); empty record when none.
    Zobrazeni Posledni(const std::string& druh = "") const;
    int Pocet(const std::string& druh) const;
};
