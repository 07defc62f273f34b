#pragma once
// kartavo-cli: the batch front end over the same core commands as the windows.
//
// Exit codes: 0 success, 1 a processing error (the numbered message on stderr in the chosen
// language), 2 bad usage.
#include <iosfwd>
#include <string>
#include <vector>

#include "shell/Sluzby.h"

class Tjadro;
class Tsouradnice;
class Tjazyk;

inline constexpr int kodUspech = 0;
inline constexpr int kodChyba = 1;
inline constexpr int kodPouziti = 2;

// A usage error: the message and the subcommand whose help to point to.
struct TchybaPouziti {
    std::string text;
};

// The parsed command line.
struct TvolbyCli {
    std::string prikaz;                   // "adjust", "check" or "transform"
    bool napoveda = false;
    bool verze = false;                   // --version
    std::vector<std::string> vstupy;      // INPUT...
    std::vector<std::string> fixni;       // --fixed
    std::vector<std::string> dane;        // --given (points that are not fixed)
    bool yxz = false;                     // --yxz
    std::vector<std::string> meritko;     // --scale
    std::vector<std::string> doplnek[4];  // --bearings, --distances, --heights, --plumbing (kinds 1..4)
    std::vector<std::pair<std::string, std::string>> nastaveni;  // --set FIELD=VALUE
    std::string jazyk;                    // --lang cs|en ("" keeps the settings' language)
    int vlakna = 0;                       // --threads N (0 keeps the default)
    bool pokracovat = false;              // --continue
    bool podrobne = false;                // --verbose
    std::string protokol;                 // --report FILE
    bool protokolVse = false;             // --report-all
    std::string etapa;                    // --epoch FILE
    std::string json;                     // --json FILE ("-" standard output)
    std::string ulozitProjekt;            // --save-project FILE
    std::string obrazek;                  // --image FILE (PNG, JPEG or BMP by the extension)
    int obrazekSirka = 1600;              // --image-size WxH
    int obrazekVyska = 1200;
    std::string dxf;                      // --dxf FILE
    // transform
    std::vector<std::string> body;        // --points FILE (the identical points in the output system)
    std::string metoda = "adjusted";      // --method adjusted|point-bearing
    std::string stanovisko, cil;          // --station N --target M (point-bearing)
    bool jeSmernik = false;               // --bearing given
    long double smernik = 0;              // --bearing VALUE (rad)
};

// Parses argv[1..]; throws TchybaPouziti.
TvolbyCli RozebratArgumenty(const std::vector<std::string>& argumenty);
// The help of a subcommand ("" the program).
std::string Napoveda(const std::string& prikaz);

// Texts of the command line in the language of the core.
struct TtextyCli {
    std::string nelzeNacist;       // "The file cannot be read"
    std::string chybnyRadek;       // "bad line"
    std::string zadnaData;         // "holds no data"
    std::string neexistuje;        // "the file does not exist"
    std::string souhrn;            // "Error summary"
    std::string blokujeAnalyzu;    // "the analysis cannot run until the errors are removed"
    std::string bezChyb;           // "no errors"
    std::string hlaseni;           // "message"
    std::string odpovedAno, odpovedNe;
    std::string nelzeZapsat;       // "The file cannot be written"
    std::string nezapsano;         // "nothing was written"
};
const TtextyCli& TextyCli(const Tjazyk& jazyk);

// User services without a window: messages go to stderr, confirmations are answered by
// --continue, information boxes are printed only with --verbose.
class TsluzbyCli : public TuzivatelskeSluzby {
public:
    TsluzbyCli(std::ostream& chyby, bool pokracovat, bool podrobne)
        : chyby_(chyby), pokracovat_(pokracovat), podrobne_(podrobne) {}

    void Pripojit(const Tjadro& jadro) { jadro_ = &jadro; }

    void ZobrazitZpracovani(bool, const std::string&) override {}
    void PopisekZpracovani(const std::string&) override {}
    void Oznameni(const std::string& nadpis, const std::string& text) override;
    bool Potvrzeni(const std::string& nadpis, const std::string& text) override;
    TvysledekInformace Informace(const std::string& nadpis, const std::string& text, bool sProtokolem) override;
    bool VybratSouboryOtevrit(const TdotazSoubor&, std::vector<std::string>&, int&) override { return false; }
    bool VybratSouborUlozit(const TdotazSoubor&, std::string&, int&) override { return false; }

    // The last message that was not a warning (number -1 when none), and the last refused
    // confirmation.
    int cisloChyby = -1;
    std::string nadpisChyby, textChyby;
    bool odmitnuto = false;
    int cisloOdmitnuti = -1;
    std::string nadpisOdmitnuti, textOdmitnuti;
    std::vector<int> varovani;

    void VynulovatChybu()
    {
        cisloChyby = -1;
        nadpisChyby.clear();
        textChyby.clear();
        odmitnuto = false;
    }

private:
    std::ostream& chyby_;
    bool pokracovat_;
    bool podrobne_;
    const Tjadro* jadro_ = nullptr;
};

// A failure of an input file: the file, the first bad line (non-blank lines counted; 0 when
// the file as a whole is at fault) and the reason.
struct TchybaVstupu {
    std::string soubor;
    int radek = 0;
    std::string duvod;
};

// Applies the settings options (--set, --lang, --threads); throws TchybaPouziti.
void PouzitNastaveni(Tjadro& jadro, const TvolbyCli& volby);
// After the analysis: a network of fewer than kMalaSitSouradnic coordinates to determine is
// adjusted by one worker unless --threads says otherwise (the results do not depend on the
// number of workers; for a small network starting and joining the threads of every step
// costs more than they share).
inline constexpr int kMalaSitSouradnic = 150;
void VlaknaPodleSite(Tjadro& jadro, const TvolbyCli& volby);
// Reads every input into the core and runs the checks (forced with `vynutitKontroly`).
// False with the failing file.
bool NacistVstupy(Tjadro& jadro, const TvolbyCli& volby, bool vynutitKontroly, TchybaVstupu& chyba);
// The text of an input failure in the language of the core.
std::string TextChybyVstupu(const Tjadro& jadro, const TchybaVstupu& chyba);
// Re-runs every input check (the raw list, the three point lists, the supplementary lists).
void ZkontrolovatVstupy(Tjadro& jadro, bool vynutit);
// The error totals per list; true when something blocks the analysis.
bool SouhrnChyb(const Tjadro& jadro, std::ostream& vystup);

struct Tgrafika;
struct TgrafikaData;
// The raster image through the drawing module, loaded at the first image; false with the reason
// (also when the module cannot be loaded).
bool UlozitObrazekModulem(const Tgrafika& grafika, const TgrafikaData& data, bool osyGeodeticke, int jednotkyMeritka,
                          int w, int h, const std::string& soubor, std::string& chyba);

int PrikazCheck(const TvolbyCli& volby, std::ostream& out, std::ostream& err);
int PrikazAdjust(const TvolbyCli& volby, std::ostream& out, std::ostream& err);
// Writes --image and --dxf of an adjusted network (the drawing as the graphics window first
// shows it); says on `zprava` what went where. Returns the exit code.
// `souradnice`: the points to draw in place of the adjusted network (a transformed network).
int ZapsatKresby(Tjadro& jadro, const TvolbyCli& volby, std::ostream& zprava, std::ostream& err,
                 const Tsouradnice* souradnice = nullptr);
int PrikazTransform(const TvolbyCli& volby, std::ostream& out, std::ostream& err);
