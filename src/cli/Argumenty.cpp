// Command-line parsing and the help texts.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "cli/Cli.h"

namespace {

std::string MalaPismena(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char* const obecnaNapoveda =
    "Usage: kartavo-cli COMMAND [OPTIONS] INPUT...\n"
    "\n"
    "Batch processing of three-dimensional terrestrial networks with the same commands as the\n"
    "desktop program.\n"
    "\n"
    "Commands:\n"
    "  adjust     identify sets, check, analyse, adjust and evaluate a network\n"
    "  check      identify sets and run every check of the input, print the error summary\n"
    "  transform  adjust a network, then carry it into the system of identical points\n"
    "  help       this text, or `kartavo-cli help COMMAND`\n"
    "\n"
    "Run `kartavo-cli COMMAND --help` for the options of a command.\n"
    "\n"
    "Options:\n"
    "  -h, --help  this text\n"
    "  --version   the version of the program\n"
    "\n"
    "Exit codes: 0 success, 1 processing error (the numbered message on stderr),\n"
    "2 bad usage.\n";

const char* const vstupyNapoveda =
    "Input:\n"
    "  INPUT...            a project (.kpj), or raw observation files (.mtx, .asc)\n"
    "  --fixed FILE        fixed points, \"number X Y Z\" per line (repeatable)\n"
    "  --given FILE        given points that are not fixed, in the form of --fixed\n"
    "                      (repeatable): they start the approximate coordinates, keep their\n"
    "                      values with --set prepinac.zachovatSouradnice=-1, and with fewer\n"
    "                      than two fixed points the network is adjusted as a free network\n"
    "  --yxz               the coordinate files hold \"number Y X Z\"\n"
    "  --scale FILE        scale factors, \"number factor\" per line\n"
    "  --bearings FILE     supplementary bearings\n"
    "  --distances FILE    supplementary slope distances\n"
    "  --heights FILE      supplementary height differences\n"
    "  --plumbing FILE     supplementary vertical plumbing\n"
    "  The file options take raw-file inputs only; a project brings its own lists. Files\n"
    "  are read in the units of the settings (jednotky.*, see --set).\n"
    "\n"
    "Settings:\n"
    "  --set FIELD=VALUE   any of the 146 settings a project stores, by its field name and\n"
    "                      in the project's form and internal units (radians, metres;\n"
    "                      Booleans -1/0), for example jednotky.uhel=3,\n"
    "                      vyrovnani.typOdhadu=6, vyrovnani.typVah=3,\n"
    "                      prepinac.vylucovatSmer=0 (repeatable; applied after the project);\n"
    "                      also the reliability settings a project does not store:\n"
    "                      spolehlivost.alfa0 (0.001), spolehlivost.beta0 (0.8),\n"
    "                      spolehlivost.mezSlaba (0.1), spolehlivost.vnejsi (external\n"
    "                      reliability: 0 never, 1 always, 2 up to\n"
    "                      spolehlivost.vnejsiMaxNeznamych unknowns, 150),\n"
    "                      protokol.spolehlivostVyr (the report's reliability section)\n"
    "  --lang cs|en        language of the messages and the report\n"
    "  --threads N         worker threads of the adjustment (1-255)\n"
    "  --verbose           also print the information the desktop program would show\n";

const char* const adjustNapoveda =
    "Usage: kartavo-cli adjust [OPTIONS] INPUT...\n"
    "\n"
    "Does what the user does in the window: identifies the sets, checks the input, runs the\n"
    "analysis (set reduction, reductions, approximate coordinates, a-priori accuracy) and the\n"
    "adjustment (robust phase and outlier rejection as the settings say), and evaluates it.\n"
    "\n";

const char* const adjustVystupy =
    "\n"
    "Processing:\n"
    "  --continue          answer \"yes\" when the iterations do not converge; without it\n"
    "                      the command stops with the message\n"
    "\n"
    "Output (written only after a successful adjustment, --json also after a failure):\n"
    "  --json FILE         results as JSON in metres and radians (\"-\": standard output)\n"
    "  --report FILE       the adjustment report with the report switches of the settings\n"
    "  --report-all        switch every section of the report on\n"
    "  --epoch FILE        the epoch file (.epc) of the adjusted network\n"
    "  --save-project FILE save the input and the settings as a project (.kpj)\n"
    "  --image FILE        the network drawing (lines, error ellipses, points, axes, scale\n"
    "                      bars) fitted to the picture; PNG, JPEG or BMP by the extension\n"
    "  --image-size WxH    size of the picture in pixels (default 1600x1200)\n"
    "  --dxf FILE          the network drawing as an ASCII DXF file on named layers\n";

const char* const transformNapoveda =
    "Usage: kartavo-cli transform [OPTIONS] INPUT... --points FILE\n"
    "\n"
    "Adjusts the network exactly as `adjust` does, then carries it (coordinates, covariance,\n"
    "ellipses and ellipsoids) into another coordinate system given by identical points: the\n"
    "points of FILE whose numbers occur in the network.\n"
    "\n";

const char* const transformVystupy =
    "\n"
    "Transformation:\n"
    "  --points FILE       the identical points in the output system, \"number X Y Z\" per\n"
    "                      line (--yxz: \"number Y X Z\"); a project may bring its own list\n"
    "  --method M          adjusted (default): rotation and shifts by least squares over all\n"
    "                      identical points (robust phase and outlier rejection of X, Y, Z as\n"
    "                      the settings transformace.* and prepinac.vylucovatX/Y/Z say);\n"
    "                      point-bearing: one identical point and the bearing to a second one\n"
    "  --station N         point-bearing: the identical point the network is shifted onto\n"
    "  --target M          point-bearing: the identical point that gives the bearing\n"
    "                      (without both: the first usable pair)\n"
    "  --bearing VALUE     point-bearing: the bearing N -> M in the output system (rad);\n"
    "                      without it the bearing between the two points in the output system\n"
    "\n"
    "Processing:\n"
    "  --continue          answer \"yes\" when the iterations do not converge\n"
    "\n"
    "Output (written only after a successful transformation, --json also after a failure):\n"
    "  --json FILE         the key and the transformed network as JSON in metres and radians\n"
    "  --report FILE       the adjustment report and the transformation report (parts C and D,\n"
    "                      or C and E, with the report switches of the settings)\n"
    "  --report-all        switch every section of the reports on\n"
    "  --epoch FILE        the epoch file (.epc) of the transformed network\n"
    "  --save-project FILE save the input and the settings as a project (.kpj)\n"
    "  --image FILE        the drawing of the transformed network (PNG, JPEG or BMP)\n"
    "  --image-size WxH    size of the picture in pixels (default 1600x1200)\n"
    "  --dxf FILE          the drawing of the transformed network as an ASCII DXF file\n";

const char* const checkNapoveda =
    "Usage: kartavo-cli check [OPTIONS] INPUT...\n"
    "\n"
    "Identifies the sets and runs every check of the raw observations, the point lists and\n"
    "the supplementary observations, and prints the error summary per list. Exits with 1\n"
    "when anything blocks the analysis.\n"
    "\n";

int CeleCislo(const std::string& text, const std::string& volba)
{
    int x = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
    if (ec != std::errc() || p != text.data() + text.size())
        throw TchybaPouziti{"option " + volba + " needs a whole number, not \"" + text + "\""};
    return x;
}

// --image-size WxH: each side 16 to 20000 pixels.
void RozmerObrazku(const std::string& text, TvolbyCli& v)
{
    const auto x = MalaPismena(text).find('x');
    if (x == std::string::npos) throw TchybaPouziti{"--image-size needs WxH, not \"" + text + "\""};
    const int w = CeleCislo(text.substr(0, x), "--image-size");
    const int h = CeleCislo(text.substr(x + 1), "--image-size");
    if (w < 16 || h < 16 || w > 20000 || h > 20000) throw TchybaPouziti{"--image-size takes 16 to 20000 pixels a side"};
    v.obrazekSirka = w;
    v.obrazekVyska = h;
}

}  // namespace

std::string Napoveda(const std::string& prikaz)
{
    if (prikaz == "adjust") return std::string(adjustNapoveda) + vstupyNapoveda + adjustVystupy;
    if (prikaz == "check") return std::string(checkNapoveda) + vstupyNapoveda;
    if (prikaz == "transform") return std::string(transformNapoveda) + vstupyNapoveda + transformVystupy;
    return obecnaNapoveda;
}

TvolbyCli RozebratArgumenty(const std::vector<std::string>& a)
{
    TvolbyCli v;
    if (a.empty()) throw TchybaPouziti{"no command given"};
    std::size_t i = 0;
    const std::string prvni = a[i++];
    if (prvni == "--help" || prvni == "-h" || prvni == "help") {
        v.napoveda = true;
        if (prvni == "help" && i < a.size()) {
            v.prikaz = a[i];
            if (v.prikaz != "adjust" && v.prikaz != "check" && v.prikaz != "transform") throw TchybaPouziti{"unknown command \"" + v.prikaz + "\""};
        }
        return v;
    }
    if (prvni == "--version") {
        if (i < a.size()) throw TchybaPouziti{"--version takes no arguments"};
        v.verze = true;
        return v;
    }
    if (prvni != "adjust" && prvni != "check" && prvni != "transform") throw TchybaPouziti{"unknown command \"" + prvni + "\""};
    v.prikaz = prvni;
    const bool transform = v.prikaz == "transform";
    // the transformation takes every option of the adjustment
    const bool adjust = v.prikaz == "adjust" || transform;

    auto hodnota = [&](const std::string& volba) -> std::string {
        if (i >= a.size()) throw TchybaPouziti{"option " + volba + " needs a value"};
        return a[i++];
    };
    bool konecVoleb = false;
    while (i < a.size()) {
        const std::string s = a[i++];
        if (konecVoleb || s.empty() || s[0] != '-' || s == "-") {
            v.vstupy.push_back(s);
            continue;
        }
        if (s == "--") { konecVoleb = true; continue; }
        if (s == "--help" || s == "-h") { v.napoveda = true; continue; }
        if (s == "--fixed") { v.fixni.push_back(hodnota(s)); continue; }
        if (s == "--given") { v.dane.push_back(hodnota(s)); continue; }
        if (s == "--yxz") { v.yxz = true; continue; }
        if (s == "--scale") { v.meritko.push_back(hodnota(s)); continue; }
        if (s == "--bearings") { v.doplnek[0].push_back(hodnota(s)); continue; }
        if (s == "--distances") { v.doplnek[1].push_back(hodnota(s)); continue; }
        if (s == "--heights") { v.doplnek[2].push_back(hodnota(s)); continue; }
        if (s == "--plumbing") { v.doplnek[3].push_back(hodnota(s)); continue; }
        if (s == "--set") {
            const std::string p = hodnota(s);
            const auto rovna = p.find('=');
            if (rovna == std::string::npos || rovna == 0)
                throw TchybaPouziti{"--set needs FIELD=VALUE, not \"" + p + "\""};
            v.nastaveni.emplace_back(p.substr(0, rovna), p.substr(rovna + 1));
            continue;
        }
        if (s == "--lang") {
            v.jazyk = MalaPismena(hodnota(s));
            if (v.jazyk != "cs" && v.jazyk != "en") throw TchybaPouziti{"--lang takes cs or en"};
            continue;
        }
        if (s == "--threads") {
            v.vlakna = CeleCislo(hodnota(s), s);
            if (v.vlakna < 1 || v.vlakna > 255) throw TchybaPouziti{"--threads takes 1 to 255"};
            continue;
        }
        if (s == "--verbose" || s == "-v") { v.podrobne = true; continue; }
        if (transform) {
            if (s == "--points") { v.body.push_back(hodnota(s)); continue; }
            if (s == "--method") {
                v.metoda = MalaPismena(hodnota(s));
                if (v.metoda != "adjusted" && v.metoda != "point-bearing")
                    throw TchybaPouziti{"--method takes adjusted or point-bearing"};
                continue;
            }
            if (s == "--station") { v.stanovisko = hodnota(s); continue; }
            if (s == "--target") { v.cil = hodnota(s); continue; }
            if (s == "--bearing") {
                const std::string t = hodnota(s);
                std::size_t konec = 0;
                long double x = 0;
                try {
                    x = std::stold(t, &konec);
                } catch (const std::exception&) {
                    konec = 0;
                }
                if (konec == 0 || konec != t.size() || !std::isfinite(x))
                    throw TchybaPouziti{"--bearing needs a number (rad), not \"" + t + "\""};
                v.smernik = x;
                v.jeSmernik = true;
                continue;
            }
        }
        if (adjust) {
            if (s == "--continue") { v.pokracovat = true; continue; }
            if (s == "--report") { v.protokol = hodnota(s); continue; }
            if (s == "--report-all") { v.protokolVse = true; continue; }
            if (s == "--epoch") { v.etapa = hodnota(s); continue; }
            if (s == "--json") { v.json = hodnota(s); continue; }
            if (s == "--save-project") { v.ulozitProjekt = hodnota(s); continue; }
            if (s == "--image") { v.obrazek = hodnota(s); continue; }
            if (s == "--image-size") { RozmerObrazku(hodnota(s), v); continue; }
            if (s == "--dxf") { v.dxf = hodnota(s); continue; }
        }
        throw TchybaPouziti{"unknown option " + s + " for " + v.prikaz};
    }
    if (v.napoveda) return v;

    if (v.vstupy.empty()) throw TchybaPouziti{"no INPUT given"};
    auto pripona = [](const std::string& cesta) {
        const auto lomitko = cesta.find_last_of("/\\");
        const auto tecka = cesta.find_last_of('.');
        if (tecka == std::string::npos || (lomitko != std::string::npos && tecka < lomitko)) return std::string();
        return MalaPismena(cesta.substr(tecka));
    };
    int projektu = 0;
    for (const auto& s : v.vstupy) {
        const std::string p = pripona(s);
        if (p == ".kpj") ++projektu;
        else if (p != ".mtx" && p != ".asc")
            throw TchybaPouziti{"INPUT \"" + s + "\" is neither a project (.kpj) nor a raw file (.mtx, .asc)"};
    }
    if (projektu > 0) {
        if (v.vstupy.size() > 1) throw TchybaPouziti{"a project is the only INPUT"};
        // --yxz may still describe the --points file of a transformation
        bool soubory = !v.fixni.empty() || !v.dane.empty() || !v.meritko.empty() || (v.yxz && v.body.empty());
        for (const auto& d : v.doplnek) soubory = soubory || !d.empty();
        if (soubory)
            throw TchybaPouziti{"--fixed, --given, --yxz, --scale and the supplementary files take raw-file inputs only"};
    } else if (adjust && v.fixni.empty() && v.dane.empty()) {
        throw TchybaPouziti{"raw observation files need --fixed FILE or --given FILE"};
    }
    if (transform) {
        if (v.metoda != "point-bearing" && (!v.stanovisko.empty() || !v.cil.empty() || v.jeSmernik))
            throw TchybaPouziti{"--station, --target and --bearing belong to --method point-bearing"};
        if (v.stanovisko.empty() != v.cil.empty()) throw TchybaPouziti{"--station and --target go together"};
        if (!v.stanovisko.empty() && v.stanovisko == v.cil) throw TchybaPouziti{"--station and --target must differ"};
        if (v.body.empty() && projektu == 0) throw TchybaPouziti{"transform needs --points FILE"};
    }
    if (v.protokolVse && v.protokol.empty()) throw TchybaPouziti{"--report-all needs --report FILE"};
    if (!v.obrazek.empty()) {
        const std::string p = pripona(v.obrazek);
        if (p != ".png" && p != ".jpg" && p != ".jpeg" && p != ".bmp")
            throw TchybaPouziti{"--image \"" + v.obrazek + "\" needs the extension .png, .jpg or .bmp"};
    }
    return v;
}
