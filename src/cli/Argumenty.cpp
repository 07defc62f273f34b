// Command-line parsing and the help texts.
#include <algorithm>
#include <cctype>
#include <charconv>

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
    "  adjust    identify sets, check, analyse, adjust and evaluate a network\n"
    "  check     identify sets and run every check of the input, print the error summary\n"
    "  help      this text, or `kartavo-cli help COMMAND`\n"
    "\n"
    "Run `kartavo-cli COMMAND --help` for the options of a command.\n"
    "\n"
    "Exit codes: 0 success, 1 processing error (the numbered message on stderr),\n"
    "2 bad usage.\n";

const char* const vstupyNapoveda =
    "Input:\n"
    "  INPUT...            a project (.kpj), or raw observation files (.mtx, .asc)\n"
    "  --fixed FILE        fixed points, \"number X Y Z\" per line (repeatable)\n"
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
    "  --save-project FILE save the input and the settings as a project (.kpj)\n";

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

}  // namespace

std::string Napoveda(const std::string& prikaz)
{
    if (prikaz == "adjust") return std::string(adjustNapoveda) + vstupyNapoveda + adjustVystupy;
    if (prikaz == "check") return std::string(checkNapoveda) + vstupyNapoveda;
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
            if (v.prikaz != "adjust" && v.prikaz != "check") throw TchybaPouziti{"unknown command \"" + v.prikaz + "\""};
        }
        return v;
    }
    if (prvni != "adjust" && prvni != "check") throw TchybaPouziti{"unknown command \"" + prvni + "\""};
    v.prikaz = prvni;
    const bool adjust = v.prikaz == "adjust";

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
        if (adjust) {
            if (s == "--continue") { v.pokracovat = true; continue; }
            if (s == "--report") { v.protokol = hodnota(s); continue; }
            if (s == "--report-all") { v.protokolVse = true; continue; }
            if (s == "--epoch") { v.etapa = hodnota(s); continue; }
            if (s == "--json") { v.json = hodnota(s); continue; }
            if (s == "--save-project") { v.ulozitProjekt = hodnota(s); continue; }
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
        bool soubory = !v.fixni.empty() || !v.meritko.empty() || v.yxz;
        for (const auto& d : v.doplnek) soubory = soubory || !d.empty();
        if (soubory) throw TchybaPouziti{"--fixed, --yxz, --scale and the supplementary files take raw-file inputs only"};
    } else if (adjust && v.fixni.empty()) {
        throw TchybaPouziti{"raw observation files need --fixed FILE"};
    }
    if (v.protokolVse && v.protokol.empty()) throw TchybaPouziti{"--report-all needs --report FILE"};
    return v;
}
