#pragma once
// Run-time information of the application core: the register of every input file read since
// start-up, grouped by purpose, the project file, the processing flags, the availability of
// the accuracy sources for the weights and what the raw-observation analysis produced.
#include <cstdint>
#include <string>
#include <vector>

// One registered file.
struct Tsoubor {
    std::int32_t ID = 0;      // identifier within its group, from 1; stamped into the data read from it
    std::string jmeno;        // file name with extension
    std::string cesta;        // directory with its trailing separator
    std::string pripona;      // extension with its dot
    std::int32_t typ = 0;     // file-type code with which it was read
    bool nacteni = false;     // the file was read successfully
    std::int32_t hlaseni = 0; // for a failed file the first bad line (blank lines not counted)

    bool operator==(const Tsoubor&) const = default;
};

using Tsoubory = std::vector<Tsoubor>;

// Availability of the three accuracy sources for one observation type.
struct TtypVah {
    bool vnitrniPresnost = false; // internal accuracy
    bool vnejsiPresnost = false;  // external accuracy
    bool zadanaPresnost = false;  // given accuracy

    bool operator==(const TtypVah&) const = default;
};

struct TinfoVahy {
    TtypVah delka;
    TtypVah smer;
    TtypVah zenit;
    // the source is available for all three types
    bool vnitrniPresnost = false;
    bool vnejsiPresnost = false;
    bool zadanaPresnost = false;
    std::int32_t typVah = 0; // source in use: 1 internal, 2 external, 3 given; 0 none yet

    // All false, typVah 0.
    void Vycistit() { *this = TinfoVahy(); }
    bool operator==(const TinfoVahy&) const = default;
};

struct TanalyzaMereni {
    bool mereniDoVyrovnani = false;  // observations for the adjustment
    bool souradnicePriblizne = false; // approximate coordinates
    bool souradniceFixni = false;    // fixed points
    bool delkyMeziFixBody = false;   // distances between fixed points
    bool doplnekDelka = false;       // supplementary input of that kind has data
    bool doplnekSmernik = false;
    bool doplnekPrevyseni = false;
    bool doplnekProvazeni = false;

    bool operator==(const TanalyzaMereni&) const = default;
};

class Tinfo {
public:
    // File groups, addressed by these numbers in every operation.
    enum : int {
        SKUPINA_SUROVA_MERENI = 0,
        SKUPINA_SOURADNICE_FIXNI = 1,
        SKUPINA_SOURADNICE_TRANSFORMACE_VSTUP = 2,
        SKUPINA_SOURADNICE_MERITKO_VSTUP = 3,
        SKUPINA_DOPLNEK_SMERNIK = 4,
        SKUPINA_DOPLNEK_DELKA = 5,
        SKUPINA_DOPLNEK_PREVYSENI = 6,
        SKUPINA_DOPLNEK_PROVAZENI = 7,
        POCET_SKUPIN = 8,
    };

    Tsoubory souborySurovaMereni;                 // 0 raw observations
    Tsoubory souborySouradniceFixni;              // 1 fixed-point coordinates
    Tsoubory souborySouradniceTransformaceVstup;  // 2 coordinates of the output system of a transformation
    Tsoubory souborySouradniceMeritkoVstup;       // 3 scale factors
    Tsoubory souboryDoplnekSmernik;               // 4 supplementary bearings
    Tsoubory souboryDoplnekDelka;                 // 5 supplementary distances
    Tsoubory souboryDoplnekPrevyseni;             // 6 supplementary height differences
    Tsoubory souboryDoplnekProvazeni;             // 7 supplementary plumbing

    Tsoubor souborProjekt; // the project file; nacteni is true while a project is open

    bool jeAnalyzaSurovaMereni = false;
    bool jeVyrovnanaSit = false;
    bool jeAnalyzaTransformace = false;
    bool jeTransformovanoSVyrovnanim = false;
    bool jeTransformovanoBodASmernik = false;
    bool jeProtokolVyrovnani = false;
    bool jeProtokolTransSVyr = false;
    bool jeProtokolTransBodASmer = false;

    TinfoVahy infoVahy;
    TanalyzaMereni analyzaMereni;

    // All groups empty, the project file cleared, every flag false.
    Tinfo() = default;

    // Groups emptied, the project file and infoVahy cleared, the flags of the raw analysis,
    // the adjustment, the transformation analysis and the transformation with adjustment
    // cleared. The point-and-bearing flag, the three report flags and analyzaMereni stay.
    void Default();

    // Sets the length of group `typ` (new entries are empty); other group numbers are ignored.
    void PocetSouboru(int pocet, int typ);
    // Registers a file in group `typ` (ignored for other group numbers): ID continues from
    // the group's last entry (1 for an empty group); name, directory and extension are taken
    // from the full path.
    void PridejNactenySoubor(int typ, const std::string& celaCesta, int typSouboru, bool nacteni,
                             int hlaseni);
    // Removes every entry with that ID from group `typ`, keeping the order of the rest;
    // other group numbers are ignored.
    void SmazSoubor(int identifikator, int typ);

    // The readers take a group number outside 0-7 as group 0.
    int VratPocetSouboru(int typ) const;
    int VratUspesneNactenychSouboru(int typ) const;
    Tsoubory VratSoubory(int typ) const;

private:
    Tsoubory* Skupina(int typ);
    const Tsoubory& SkupinaProCteni(int typ) const;
};

// Splits a full path into the file name, the directory with its trailing separator and the
// extension with its dot (empty when the name has none).
void RozdelitCestu(const std::string& celaCesta, std::string& jmeno, std::string& cesta,
                   std::string& pripona);
