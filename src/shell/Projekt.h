#pragma once
// The project file (".kpj") keeps what the user entered and set: the stored settings, the raw
// observations, the fixed points, the points of the output system of a transformation, the
// scale factors and the four kinds of supplementary observations, each in its own section
// "<k>" ... "</k>" (k = 1 ... 9). Derived data is not stored.
//
// The epoch file (".epc") exports one adjusted or transformed network in four sections:
// counts and unit standard deviations, the points, the cofactor matrix of the determined
// coordinates (lower triangle, ten values per line) and the observation pairs of the drawing.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Typy.h"

class Tinfo;
class Tnastaveni;
class Tmereni;
class Tsouradnice;
class TdoplnkoveMereni;

inline constexpr const char* priponaProjektu = ".kpj";
inline constexpr const char* priponaEtapy = ".epc";

// Why a project could not be read or written.
struct TchybaProjektu {
    int sekce = 0;        // section 1-9 whose reader failed; 0 for the file or its structure
    int radek = 0;        // first bad line of the file, counting non-blank lines; 0 when unknown
    std::string duvod;    // short reason (English, for the command line and the tests)
};

// ---- sections ---------------------------------------------------------------------------

// The 146 settings lines in their stored order and forms.
std::vector<std::string> UlozitNastaveniProjektu(const Tnastaveni& nastaveni);
// Reads the settings section: exactly 146 lines, each converted by its kind, then the whole
// object range-checked. On false the settings are back at their factory values and `radek`
// is the 1-based bad line of the section (0 when the number of lines is wrong).
bool NacistNastaveniProjektu(Tnastaveni& nastaveni, const std::vector<std::string>& radky, int& radek);

// Structure check of cleaned lines (trimmed, no empty lines): each of the 18 tag lines
// "<1>", "</1>", ... "</9>" occurs exactly once and their positions increase strictly.
// On success `pozice` holds the indices of the tags in that order.
bool KontrolaStrukturyProjektu(const std::vector<std::string>& radky, std::array<int, 18>& pozice);

// All lines of a project file.
std::vector<std::string> RadkyProjektu(const Tmereni& mereniSurova, const Tsouradnice& souradniceFixniVstup,
                                       const Tnastaveni& nastaveni, const TdoplnkoveMereni& doplnekVstup,
                                       const Tsouradnice& souradniceMeritko,
                                       const Tsouradnice& souradniceTransformaceVstup);

// Reads the lines of a project file into the objects, all or nothing: on false the settings
// are at their factory values and the five input lists are empty.
bool NacistRadkyProjektu(const std::vector<std::string>& radky, Tnastaveni& nastaveni, TdoplnkoveMereni& doplnekVstup,
                         Tsouradnice& souradniceMeritko, Tsouradnice& souradniceTransformaceVstup,
                         Tsouradnice& souradniceFixniVstup, Tmereni& mereniSurova, TchybaProjektu& chyba);

// ---- whole files ------------------------------------------------------------------------

// Reads the project `cesta`. Success: every file group of `info` holds just the project file,
// and so does info.souborProjekt. Failure: factory settings, empty input lists, souborProjekt
// cleared, the file groups as they were.
bool OtevritProjekt(const std::string& cesta, Tinfo& info, Tnastaveni& nastaveni, TdoplnkoveMereni& doplnekVstup,
                    Tsouradnice& souradniceMeritko, Tsouradnice& souradniceTransformaceVstup,
                    Tsouradnice& souradniceFixniVstup, Tmereni& mereniSurova, TchybaProjektu& chyba);
bool OtevritProjekt(const std::string& cesta, Tinfo& info, Tnastaveni& nastaveni, TdoplnkoveMereni& doplnekVstup,
                    Tsouradnice& souradniceMeritko, Tsouradnice& souradniceTransformaceVstup,
                    Tsouradnice& souradniceFixniVstup, Tmereni& mereniSurova);

// Writes the project `cesta` through a temporary file, so a failed save leaves the previous
// file as it was. The lines are read back before anything is written: data that would not
// reopen (a point number with a blank, a value that is not a number) is refused. Success:
// the file groups and souborProjekt as after opening. Failure: souborProjekt cleared, the
// file groups unchanged, false with the reason.
bool UlozitProjekt(const std::string& cesta, const Tmereni& mereniSurova, const Tsouradnice& souradniceFixniVstup,
                   Tinfo& info, const Tnastaveni& nastaveni, const TdoplnkoveMereni& doplnekVstup,
                   const Tsouradnice& souradniceMeritko, const Tsouradnice& souradniceTransformaceVstup,
                   TchybaProjektu& chyba);

// Registers `cesta` as the only file of every group and as the project file.
void ZaregistrovatProjekt(Tinfo& info, const std::string& cesta, int typ);

// ---- epoch file ---------------------------------------------------------------------------

// What an epoch file holds, taken from the network model (and for a transformed network
// the points and the matrix from the transformation model).
struct TdataEtapy {
    // pocetSmer, pocetZenit, pocetDelka; supplementary pocetDelka, pocetSmernik,
    // pocetPrevyseni, pocetProvazeni; pocetMereni; points, determined points and fixed points
    // (coordinate counts divided by 3); pocetPosunu, pocetNeznamych, pocetNadbytecnych,
    // pocetPodminek.
    std::array<int, 15> pocty{};
    real odchylkaJednotkovaAprior = 0;
    real odchylkaJednotkovaAposterior = 0;
    const Tsouradnice* souradnice = nullptr;      // point list of the result
    int n = 0;                                    // pocetSouradnicUrcovanych of the network model
    std::function<real(int, int)> kofaktor;       // element (i, j) of the n x n cofactor matrix
    std::vector<std::string> dvojice;             // observation pairs of the drawing, one per line
};

// The lines of an epoch file; false (and no lines) when a value is not a finite number.
bool RadkyEtapy(const TdataEtapy& data, std::vector<std::string>& radky, std::string& chyba);
// Writes the epoch file the safe way; false with the reason.
bool UlozitEtapu(const std::string& cesta, const TdataEtapy& data, std::string& chyba);
