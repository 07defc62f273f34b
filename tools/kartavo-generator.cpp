// Writes a synthetic network (raw observations, fixed points, scale factors, truth, planted
// gross errors) into a folder, for tests, benchmarks and trying the program by hand.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "support/SyntetickaSit.h"

namespace {

// Pi written as a long double literal, so the unit conversions below keep the full precision of
// real.
const real PI = 3.141592653589793238462643383279502884L;
// One milligon expressed in radians: pi/200 radians per gon, divided by 1000, about 1.5708e-5.
// Angular options are given in mgon and multiplied by this, so 636.6 mgon becomes about 0.01 rad.
const real MGON = PI / 200 / 1000;

// Prints the usage text; the value in parentheses after each option is the value the generator is
// described as using when the option is absent.
void Napoveda() {
    std::cout <<
        "kartavo-generator --out DIR [options]\n"
        "  Layout:\n"
        "    --points N          number of points (30)\n"
        "    --fixed N           fixed points, spread over the network (4)\n"
        "    --neighbours K      every station observes its K nearest points (5)\n"
        "    --stations N        number of stations (every point)\n"
        "    --random            random layout instead of a regular grid\n"
        "    --spacing M         grid step / mean spacing in metres (150)\n"
        "    --height Z          base height in metres (300)\n"
        "    --relief M          height variation in metres (20)\n"
        "    --scale F           scale factor of the projection at the points (none)\n"
        "    --scale-gradient G  change of the scale factor per km in X (0)\n"
        "    --seed S            seed of layout and noise (1)\n"
        "  Observations:\n"
        "    --sets N            sets per station (2)\n"
        "    --order classic|reverse|paired   order of the faces in a set (classic)\n"
        "    --collimation MGON  collimation error (0)\n"
        "    --index MGON        index error of the zenith angles (0)\n"
        "    --sigma-dir MGON    noise of one direction reading (0)\n"
        "    --sigma-zen MGON    noise of one zenith angle reading (0)\n"
        "    --sigma-dist MM     noise of one distance reading (0)\n"
        "    --ppm P             distance noise proportional to the distance (0)\n"
        "    --no-dist SHARE     share of the lines without a distance, 0..1 (0)\n"
        "    --supp-bearings N, --supp-dists N, --supp-heights N\n"
        "                        supplementary observations along random lines (0)\n"
        "    --sigma-supp-bearing MGON, --sigma-supp-dist MM, --sigma-supp-height MM\n"
        "                        noise of the supplementary observations (0)\n"
        "    --gross N           planted gross errors (0)\n"
        "    --gross-angle MGON  size of an angular gross error (636.6 = 0.01 rad)\n"
        "    --gross-dist MM     size of a distance gross error (100)\n"
        "  Reduction:\n"
        "    --level 0|1|2       reference level: zero, mean of the network, given height (0)\n"
        "    --level-height M    height of level 2 (500)\n"
        "    --radius M          radius of the reference sphere (6380000)\n"
        "    --base-scale F      scale factor of points without their own (1)\n"
        "  Files:\n"
        "    --name NAME         base of the file names (sit)\n"
        "    --format mtx|asc|both  raw file format (both)\n"
        "    --angle rad|gon|deg|dms  angle unit (gon)\n"
        "    --length m|ft       length unit of distances and heights (m)\n"
        "    --coords-unit m|ft  unit of coordinates (m)\n"
        "    --coords xyz|yxz    order of the coordinate files (xyz)\n"
        "    --angle-decimals N, --length-decimals N, --coords-decimals N\n";
}

// Parses the whole text as a number and accepts it only if at least one character was consumed,
// nothing is left over and the result is finite. For example, "12abc" stops at 'a' and is
// rejected, "" consumes nothing, and "inf" parses but fails isfinite.
bool Cislo(const char* text, real& x) {
    char* konec = nullptr;
    x = std::strtold(text, &konec);
    return konec != text && *konec == '\0' && std::isfinite(x);
}

}  // namespace

// Exit codes: 0 on success, 2 for any problem with the command line (including the std::exit calls
// in the helpers below), 1 when writing the files fails.
int main(int argc, char** argv) {
    TparametrySyntetickeSite p;
    TformatSyntetickeSite f;
    std::string slozka;
    TporadiPoloh poradi = TporadiPoloh::klasicke;
    // A negative gross size marks "not given", so the generator's own default sizes in p stay in
    // place unless the user supplied one.
    real kolimace = 0, index = 0, gross = -1, grossDist = -1;
    TsyntetickaRedukce redukce;

    // Options are read left to right and a later option overwrites an earlier one. This order
    // matters for --angle rad versus --angle-decimals.
    for (int i = 1; i < argc; ++i) {
        const std::string o = argv[i];
        if (o == "--help" || o == "-h") {
            Napoveda();
            return 0;
        }
        if (o == "--random") {
            p.nahodne = true;
            continue;
        }
        // Every option except --help/-h and --random takes the next argument as its value, so an
        // option at the end of the line is a usage error.
        if (i + 1 >= argc) {
            std::cerr << "kartavo-generator: option " << o << " needs a value\n";
            return 2;
        }
        // The value is consumed and parsed up front for every option, but a parse failure is only
        // reported when cislo() or cele() is called. That lets text options like --out or --name
        // take non-numeric values.
        const std::string hodnota = argv[++i];
        real x = 0;
        const bool jeCislo = Cislo(hodnota.c_str(), x);
        // Returns the parsed number or ends the whole program with code 2; it never returns an
        // unparsed value.
        auto cislo = [&]() {
            if (!jeCislo) {
                std::cerr << "kartavo-generator: " << o << ": not a number: " << hodnota << "\n";
                std::exit(2);
            }
            return x;
        };
        auto cele = [&]() {
            const real v = cislo();
            // Counts must be whole, non-negative and at most 1e7, which keeps the cast to int in
            // range. For example, "2.5" fails because floor gives 2, and "-1" fails the sign test.
            // The seed goes through the same check.
            if (v != std::floor(v) || v < 0 || v > 1e7) {
                std::cerr << "kartavo-generator: " << o << ": not a count: " << hodnota << "\n";
                std::exit(2);
            }
            return static_cast<int>(v);
        };
        if (o == "--out") slozka = hodnota;
        else if (o == "--points") p.pocetBodu = cele();
        else if (o == "--fixed") p.pocetFixnich = cele();
        else if (o == "--neighbours") p.pocetSousedu = cele();
        else if (o == "--stations") p.pocetStanovisek = cele();
        else if (o == "--spacing") p.rozestup = cislo();
        else if (o == "--height") p.vyskaZaklad = cislo();
        else if (o == "--relief") p.vyskaRozptyl = cislo();
        else if (o == "--scale") p.zkresleniZaklad = cislo();
        else if (o == "--scale-gradient") p.zkresleniGradient = cislo();
        else if (o == "--seed") p.semeno = static_cast<std::uint64_t>(cele());
        else if (o == "--sets") p.pocetSkupin = cele();
        else if (o == "--order") {
            // classic, reverse and paired map onto the three face orders; any other word is a
            // usage error.
            if (hodnota == "classic") poradi = TporadiPoloh::klasicke;
            else if (hodnota == "reverse") poradi = TporadiPoloh::druhaPrvni;
            else if (hodnota == "paired") poradi = TporadiPoloh::zaSebou;
            else {
                std::cerr << "kartavo-generator: --order classic|reverse|paired\n";
                return 2;
            }
        } else if (o == "--collimation") kolimace = cislo() * MGON;
        else if (o == "--index") index = cislo() * MGON;
        else if (o == "--sigma-dir") p.sigSmer = cislo() * MGON;
        else if (o == "--sigma-zen") p.sigZenit = cislo() * MGON;
        else if (o == "--sigma-dist") p.sigDelka = cislo() / 1000;
        else if (o == "--ppm") p.sigDelkaPpm = cislo();
        else if (o == "--no-dist") p.podilBezDelky = cislo();
        else if (o == "--supp-bearings") p.pocetDoplnku[0] = cele();
        else if (o == "--supp-dists") p.pocetDoplnku[1] = cele();
        else if (o == "--supp-heights") p.pocetDoplnku[2] = cele();
        else if (o == "--sigma-supp-bearing") p.sigDoplnekSmernik = cislo() * MGON;
        else if (o == "--sigma-supp-dist") p.sigDoplnekDelka = cislo() / 1000;
        else if (o == "--sigma-supp-height") p.sigDoplnekPrevyseni = cislo() / 1000;
        else if (o == "--gross") p.pocetHrubychChyb = cele();
        else if (o == "--gross-angle") gross = cislo() * MGON;
        else if (o == "--gross-dist") grossDist = cislo() / 1000;
        else if (o == "--level") redukce.typHladiny = cele();
        else if (o == "--level-height") redukce.vyskaHladiny = cislo();
        else if (o == "--radius") redukce.polomerRefPlochy = cislo();
        else if (o == "--base-scale") redukce.zakladniZkresleni = cislo();
        else if (o == "--name") f.nazev = hodnota;
        else if (o == "--format") {
            // "both" sets both flags. A word other than mtx, asc or both leaves both false, which
            // is rejected just below.
            f.zapsatMtx = hodnota == "mtx" || hodnota == "both";
            f.zapsatAsc = hodnota == "asc" || hodnota == "both";
            if (!f.zapsatMtx && !f.zapsatAsc) {
                std::cerr << "kartavo-generator: --format mtx|asc|both\n";
                return 2;
            }
        } else if (o == "--angle") {
            const char* jednotky[] = {"rad", "gon", "deg", "dms"};
            // The unit is stored as its index in the list: rad 0, gon 1, deg 2, dms 3. The -1
            // start detects a word that matched nothing.
            f.uhel = -1;
            for (int k = 0; k < 4; ++k)
                if (hodnota == jednotky[k]) f.uhel = k;
            if (f.uhel < 0) {
                std::cerr << "kartavo-generator: --angle rad|gon|deg|dms\n";
                return 2;
            }
            // Radians get at least 10 decimals. This only raises the current value, and an
            // --angle-decimals given after --angle rad still overrides it.
            if (f.uhel == 0 && f.desetinnychUhel < 10) f.desetinnychUhel = 10;
        } else if (o == "--length" || o == "--coords-unit") {
            if (hodnota != "m" && hodnota != "ft") {
                std::cerr << "kartavo-generator: " << o << " m|ft\n";
                return 2;
            }
            (o == "--length" ? f.delka : f.souradnice) = hodnota == "ft";
        } else if (o == "--coords") {
            if (hodnota != "xyz" && hodnota != "yxz") {
                std::cerr << "kartavo-generator: --coords xyz|yxz\n";
                return 2;
            }
            // true selects the yxz column order, false the xyz order.
            f.poradiSouradnice = hodnota == "yxz";
        } else if (o == "--angle-decimals") f.desetinnychUhel = cele();
        else if (o == "--length-decimals") f.desetinnychDelka = cele();
        else if (o == "--coords-decimals") f.desetinnychSouradnice = cele();
        else {
            std::cerr << "kartavo-generator: unknown option " << o << " (see --help)\n";
            return 2;
        }
    }
    // The output folder is the only mandatory option.
    if (slozka.empty()) {
        std::cerr << "kartavo-generator: --out DIR is required (see --help)\n";
        return 2;
    }
    // The gross sizes are copied into p only when the user gave one, per the -1 sentinel above.
    if (gross >= 0) p.hrubaChybaUhel = gross;
    if (grossDist >= 0) p.hrubaChybaDelka = grossDist;

    std::error_code ec;
    // The error_code overload does not throw, and an already existing folder is not an error.
    std::filesystem::create_directories(slozka, ec);
    // The layout and observations are generated from p first. Face order, instrument errors and
    // reduction settings are fields of the resulting network, so they are assigned onto it
    // afterwards.
    TsyntetickaSit sit = VytvoritSyntetickouSit(p);
    sit.poradiPoloh = poradi;
    sit.kolimacniChyba = kolimace;
    sit.indexovaChyba = index;
    sit.redukce = redukce;

    TvysledekSite v;
    std::string chyba;
    // On failure the writer's message in chyba is printed and the exit code is 1, which separates
    // output errors from usage errors.
    if (!ZapsatSyntetickouSit(sit, f, slozka, v, chyba)) {
        std::cerr << "kartavo-generator: " << chyba << "\n";
        return 1;
    }
    // Summary line; the reference level height is cast to double for printing.
    std::cout << "points " << sit.body.size() << ", stations " << sit.stanoviska.size() << ", pointings "
              << v.zaznamy.size() << ", reference level " << static_cast<double>(v.vyskaHladiny) << " m\n";
    // Each file name the writer filled in is listed; an empty name means that file was not
    // produced, for example the .asc file under --format mtx.
    for (const std::string* s : {&v.souborMtx, &v.souborAsc, &v.souborFixni, &v.souborMeritko, &v.souborPravda,
                                 &v.souborHrubeChyby, &v.souboryDoplnek[0], &v.souboryDoplnek[1],
                                 &v.souboryDoplnek[2], &v.souboryDoplnek[3]})
        if (!s->empty()) std::cout << "  " << *s << "\n";
    // Quantity codes index the name table: 1 distance, 2 direction, 3 zenith. Distance sizes are
    // stored in metres and printed in mm, so 0.1 becomes 100 mm. Angular sizes are stored in
    // radians and printed in mgon, so 0.01 becomes about 636.6 mgon.
    for (const auto& g : v.hrubeChyby) {
        const char* velicina[] = {"", "distance", "direction", "zenith"};
        std::cout << "gross error: station " << g.cisloStn << " (setup " << g.poradi << ") -> " << g.chyba.cil << ", "
                  << velicina[g.chyba.velicina] << " "
                  << static_cast<double>(g.chyba.velicina == 1 ? g.chyba.velikost * 1000 : g.chyba.velikost / MGON)
                  << (g.chyba.velicina == 1 ? " mm" : " mgon") << "\n";
    }
    return 0;
}
