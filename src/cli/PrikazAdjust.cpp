// kartavo-cli adjust
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <ostream>
#include <sstream>

#include "cli/Cli.h"
#include "cli/Json.h"
#include "engine/Spolehlivost.h"
#include "cli/Vysledky.h"
#include "cli/Vystupy.h"
#include "engine/Model2.h"
#include "engine/RidkyRozklad.h"
#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "foundation/NastaveniPolozky.h"
#include "foundation/TextovySoubor.h"
#include "report/Protokol.h"
#include "shell/Degenerace.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazProtokol.h"
#include "shell/PrikazyProjekt.h"
#include "shell/PrikazVyrovnani.h"

// Runs adjust: it loads the inputs, stops on errors in the raw measurements, analyses, adjusts and
// then writes each requested output. A failed output does not stop the later ones; it only sets
// the result to kodChyba.
int PrikazAdjust(const TvolbyCli& volby, std::ostream& out, std::ostream& err)
{
    // KARTAVO_CASY=1 prints where the time went (for scripts/bench_cli.sh)
    using hodiny = std::chrono::steady_clock;
    const hodiny::time_point start = hodiny::now();
    // These stay at start until their phase finishes.
    hodiny::time_point poAnalyze = start, poVyrovnani = start;
    // processor seconds of all threads at the same moments
    std::clock_t cpu[3] = {std::clock(), 0, 0};
    const char* casy = std::getenv("KARTAVO_CASY");
    const Tmodel2* model = nullptr;
    TsluzbyCli sluzby(err, volby.pokracovat, volby.podrobne);
    Tjadro jadro(sluzby);
    jadro.Start();
    sluzby.Pripojit(jadro);
    // Tvypis prints from its destructor and holds references, so it sees the later values of the
    // checkpoints and of model. The report therefore appears on every return from here on, but
    // only when KARTAVO_CASY is set and not empty and model has been set.
    struct Tvypis {
        const char* zapnuto;
        std::ostream& err;
        const hodiny::time_point& start;
        const hodiny::time_point& poAnalyze;
        const hodiny::time_point& poVyrovnani;
        const Tmodel2*& model;
        const std::clock_t* cpu;
        ~Tvypis()
        {
            if (!zapnuto || !*zapnuto || !model) return;
            auto s = [](hodiny::time_point a, hodiny::time_point b) { return std::chrono::duration<double>(b - a).count(); };
            const hodiny::time_point konec = hodiny::now();
            const auto& c = model->casy;
            // rest-of-adjustment is the wall time between analysis and adjustment minus the
            // assembly, solve and covariance times recorded by the model; 2.0 s with 0.5, 1.0 and
            // 0.2 s recorded leaves 0.3 s.
            err << "times: analysis " << s(start, poAnalyze) << " assembly " << c.sestaveni << " solves "
                << c.reseni << " covariance " << c.kovariance << " rest-of-adjustment "
                << s(poAnalyze, poVyrovnani) - c.sestaveni - c.reseni - c.kovariance << " output "
                << s(poVyrovnani, konec) << " path " << (model->jeRidka ? "sparse" : "dense") << " assemblies "
                << c.sestaveno << " solves " << c.vyreseno << " by-cg " << c.iteracni << " cg-steps " << c.krokyIteracni
                << " factor-nonzeros "
                << (model->ridkyRozklad ? model->ridkyRozklad->NenulovychFaktoru() : 0) << "\n";
            auto p = [](std::clock_t a, std::clock_t b) { return static_cast<double>(b - a) / CLOCKS_PER_SEC; };
            const std::clock_t cpuKonec = std::clock();
            err << "cpu: analysis " << p(cpu[0], cpu[1]) << " assembly " << c.cpuSestaveni << " solves " << c.cpuReseni
                << " covariance " << c.cpuKovariance << " rest-of-adjustment "
                << p(cpu[1], cpu[2]) - c.cpuSestaveni - c.cpuReseni - c.cpuKovariance << " output "
                << p(cpu[2], cpuKonec) << " total " << p(cpu[0], cpuKonec) << "\n";
        }
    } vypis{casy, err, start, poAnalyze, poVyrovnani, model, cpu};
    TchybaVstupu chyba;
    // Input that cannot be read ends the run before any JSON is written.
    if (!NacistVstupy(jadro, volby, false, chyba)) {
        err << "kartavo-cli: " << TextChybyVstupu(jadro, chyba) << "\n";
        return kodChyba;
    }

    // A failure: the message went to stderr; the JSON says the same.
    auto selhani = [&](const ThlaseniCli& h) {
        // A failure JSON is written only when --json was given. If that write fails it is reported
        // too, and the result is kodChyba either way.
        if (!volby.json.empty()) {
            std::string duvod;
            if (!ZapsatText(volby.json, JsonSelhani(h), out, duvod)) ChybaZapisu(jadro, err, volby.json, duvod);
        }
        return kodChyba;
    };

    // Errors found in the raw measurements stop the run; their summary goes to stderr and also
    // becomes the text of the failure JSON.
    if (jadro.chyby->suroveMereniCekovyPocetChyb > 0) {
        std::ostringstream souhrn;
        SouhrnChyb(jadro, souhrn);
        err << souhrn.str();
        ThlaseniCli h;
        h.nadpis = TextyCli(*jadro.jazyk).souhrn;
        h.text = souhrn.str();
        return selhani(h);
    }

    if (!AnalyzaSuroveMereni1(jadro).uspech) return selhani(HlaseniSelhani(sluzby));
    VlaknaPodleSite(jadro, volby);
    poAnalyze = hodiny::now();
    cpu[1] = std::clock();
    // From here on the timing report has a model to read.
    model = jadro.model.get();

    // A failed adjustment without a message of its own still gets a text in the JSON.
    if (!VyrovnaniSite1(jadro) || !jadro.info->jeVyrovnanaSit) {
        ThlaseniCli h = HlaseniSelhani(sluzby);
        if (h.nadpis.empty()) h.text = "the adjustment did not finish";
        return selhani(h);
    }

    poVyrovnani = hodiny::now();
    cpu[2] = std::clock();
    int kod = kodUspech;
    std::string duvod;
    const Tjazyk& j = *jadro.jazyk;
    const Tmodel2& m = *jadro.model;
    // what went where goes to standard output, unless the JSON does
    std::ostream& zprava = volby.json == "-" ? err : out;
    zprava << j.popis.sigJednotkovaAposterior << ": " << CisloNaTextDesetinna(3, m.odchylkaJednotkovaAposterior) << " ("
           << j.popis.sigJednotkovaAprior << ": " << CisloNaTextDesetinna(3, m.odchylkaJednotkovaAprior) << ")\n";

    if (!VyrovnaniKonvergovalo(m)) {
        // the user chose to go on: the results carry the warning
        const TtextHlaseni h = SlozitPotvrzeni(m.prirustek > m.maxPrirustek ? 2 : 1, j);
        err << "kartavo-cli: " << h.nadpis << ": " << j.hlaseni.nekonvergujiciProces << "\n";
    }
    if (!volby.json.empty()) {
        Tspolehlivost spolehlivost;
        // Missing reliability is reported but does not fail the run; the JSON is then built with a
        // null pointer in its place.
        const bool maSpolehlivost = VypocistSpolehlivost(m, jadro.nastaveni->spolehlivost, spolehlivost);
        if (!maSpolehlivost) err << "kartavo-cli: the reliability of the network could not be computed\n";
        // a value that is not finite is a fault upstream: reported, never printed
        std::string json;
        try {
            json = JsonVysledku(jadro, maSpolehlivost ? &spolehlivost : nullptr);
        } catch (const TchybaJson& e) {
            ThlaseniCli h;
            // Message 0 with the JSON error appended, such as (JSON: NaN in "sigma"); no JSON file
            // of results is written.
            h.cislo = 0;
            const TtextHlaseni t = SlozitOznameni(0, j);
            h.nadpis = t.nadpis;
            h.text = t.text + " (JSON: " + e.what() + ")";
            err << "kartavo-cli: " << h.nadpis << ": " << h.text << "\n";
            return selhani(h);
        }
        if (ZapsatText(volby.json, json, out, duvod)) {
            // Nothing is printed for stdout, because the JSON itself is the output there.
            if (volby.json != "-") zprava << "JSON: " << volby.json << "\n";
        } else {
            ChybaZapisu(jadro, err, volby.json, duvod);
            kod = kodChyba;
        }
    }
    if (!volby.protokol.empty()) {
        if (volby.protokolVse) {
            ZapnoutVsechnyOddilyProtokolu(*jadro.nastaveni);
            jadro.info->jeProtokolVyrovnani = false;
        }
        // A report that cannot be built sets the error code without a further message here.
        if (!ProtokolVyrovnani(jadro)) {
            kod = kodChyba;  // message 26 was shown
        } else if (!jadro.protokolVyrovnani->Ulozit(volby.protokol, duvod)) {
            ChybaZapisu(jadro, err, volby.protokol, duvod);
            kod = kodChyba;
        } else {
            zprava << j.protokol.protokol1 << ": " << volby.protokol << "\n";
        }
    }
    if (!volby.etapa.empty()) {
        if (UlozitEtapuSite(jadro, volby.etapa, duvod)) {
            zprava << j.tlacitko.etapa << ": " << volby.etapa << "\n";
        } else {
            ChybaZapisu(jadro, err, volby.etapa, duvod);
            kod = kodChyba;
        }
    }
    if (!volby.ulozitProjekt.empty()) {
        TchybaProjektu c;
        if (UlozitProjektJadra(jadro, volby.ulozitProjekt, c)) {
            zprava << j.tlacitko.projekt << ": " << volby.ulozitProjekt << "\n";
        } else {
            ChybaZapisu(jadro, err, volby.ulozitProjekt, c.duvod);
            kod = kodChyba;
        }
    }
    // The drawing comes last, and its code is combined with the earlier one through std::max.
    if (!volby.obrazek.empty() || !volby.dxf.empty()) kod = std::max(kod, ZapsatKresby(jadro, volby, zprava, err));
    return kod;
}
