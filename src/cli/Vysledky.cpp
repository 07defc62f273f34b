// The results of `adjust`: JSON, the epoch data of the adjusted network.
#include <map>

#include "cli/Json.h"
#include "cli/Vysledky.h"
#include "engine/Model2.h"
#include "foundation/Funkce.h"
#include "points/Souradnice.h"
#include "shell/Degenerace.h"
#include "shell/Jadro.h"

namespace {

struct Tdruh {
    const char* nazev;
    bool uhel;
};

// One observed quantity in the form of the JSON.
void ZapsatVelicinu(Tjson& j, const TmerenaVelicina& v, const Tdruh& druh, bool odlehla)
{
    j.ZacatekObjektu();
    j.Text("type", druh.nazev);
    j.Text("from", v.cislo_stn);
    j.Text("to", v.cislo_cil);
    j.Cislo("value", v.hodnota);
    j.Cislo("residual", v.oprava);
    if (odlehla) {
        const real vyrovnana = druh.uhel ? NormalizovatUhel(v.hodnota + v.oprava) : v.hodnota + v.oprava;
        j.Cislo("adjusted", vyrovnana);
    } else {
        j.Cislo("adjusted", v.mezniOprava);  // the evaluation keeps the adjusted value there
    }
    j.Cislo("sigma", v.odchylka);
    j.Cislo("normalized_residual", v.normOprava);
    if (odlehla) j.Cislo("limit", v.mezniOprava);
    j.KonecObjektu();
}

// The vectors of a model with their JSON kinds and the number of quantities in use.
template <class F>
void ProVsechnyVektory(const Tmodel2& m, F f)
{
    f(m.delka, Tdruh{"distance", false}, m.pocetDelka);
    f(m.smer, Tdruh{"direction", true}, m.pocetSmer);
    f(m.zenit, Tdruh{"zenith", true}, m.pocetZenit);
    f(m.doplnek.delka, Tdruh{"supplementary_distance", false}, m.doplnek.pocetDelka);
    f(m.doplnek.smernik, Tdruh{"bearing", true}, m.doplnek.pocetSmernik);
    f(m.doplnek.prevyseni, Tdruh{"height_difference", false}, m.doplnek.pocetPrevyseni);
    f(m.doplnek.provazeni, Tdruh{"plumbing", false}, m.doplnek.pocetProvazeni);
}

void ZapsatHlaseni(Tjson& j, const ThlaseniCli& h)
{
    j.ZacatekObjektu("message");
    if (h.cislo >= 0) j.CeleCislo("number", h.cislo);
    else j.Null("number");
    j.Text("title", h.nadpis);
    j.Text("text", h.text);
    if (h.potvrzeni >= 0) j.CeleCislo("confirmation", h.potvrzeni);
    j.KonecObjektu();
}

}  // namespace

std::string JsonSelhani(const ThlaseniCli& hlaseni)
{
    Tjson j;
    j.ZacatekObjektu();
    j.Text("status", "failed");
    ZapsatHlaseni(j, hlaseni);
    j.KonecObjektu();
    return j.text;
}

std::string JsonVysledku(const Tjadro& jadro)
{
    const Tmodel2& m = *jadro.model;
    Tjson j;
    j.ZacatekObjektu();
    // An adjustment that did not converge is a result with a warning, and says so.
    const bool konvergovalo = VyrovnaniKonvergovalo(m);
    j.Text("status", konvergovalo ? "ok" : "warning");
    j.Logicka("converged", konvergovalo);
    j.CeleCislo("datum_type", m.typFixace);
    j.Logicka("fixed_datum", m.jeFix);
    j.CeleCislo("n_observations", m.pocetMereni);
    j.CeleCislo("n_unknowns", m.pocetNeznamych);
    j.CeleCislo("n_conditions", m.pocetPodminek);
    j.CeleCislo("redundancy", m.pocetNadbytecnych);
    j.CeleCislo("iterations", m.pocetIteraci);
    j.Cislo("sigma0_apriori", m.odchylkaJednotkovaAprior);
    j.Cislo("sigma0_aposteriori", m.odchylkaJednotkovaAposterior);

    std::map<std::string, const Tbod*> priblizne;
    for (const Tbod& b : jadro.souradniceProblizne->bod)
        if (b.JePlny) priblizne.emplace(b.cislo, &b);
    const int urcovanych = m.pocetSouradnicUrcovanych / 3;
    j.ZacatekPole("points");
    for (int i = 0; i < static_cast<int>(m.souradnice.bod.size()); ++i) {
        const Tbod& b = m.souradnice.bod[i];
        if (!b.JePlny) continue;
        const bool urcovany = i < urcovanych && !b.JeFixni;
        j.ZacatekObjektu();
        j.Text("id", b.cislo);
        j.Cislo("X", b.X);
        j.Cislo("Y", b.Y);
        j.Cislo("Z", b.Z);
        j.Logicka("fixed", !urcovany);
        if (urcovany) {
            j.Cislo("sX", b.sig_X);
            j.Cislo("sY", b.sig_Y);
            j.Cislo("sZ", b.sig_Z);
            j.ZacatekObjektu("ellipse");
            j.Cislo("a", b.elipsa.a_delka);
            j.Cislo("b", b.elipsa.b_delka);
            j.Cislo("bearing", b.elipsa.a_smernik);
            j.KonecObjektu();
            j.ZacatekObjektu("ellipsoid");
            const Telipsoid& e = b.elipsoid;
            const real osy[3][3] = {{e.a_delka, e.a_smernik, e.a_zenit},
                                    {e.b_delka, e.b_smernik, e.b_zenit},
                                    {e.c_delka, e.c_smernik, e.c_zenit}};
            const char* nazvy[3] = {"a", "b", "c"};
            for (int k = 0; k < 3; ++k) {
                j.ZacatekObjektu(nazvy[k]);
                j.Cislo("length", osy[k][0]);
                j.Cislo("bearing", osy[k][1]);
                j.Cislo("zenith", osy[k][2]);
                j.KonecObjektu();
            }
            j.KonecObjektu();
            const auto p = priblizne.find(b.cislo);
            if (p != priblizne.end()) {
                j.ZacatekObjektu("approx");
                j.Cislo("X", p->second->X);
                j.Cislo("Y", p->second->Y);
                j.Cislo("Z", p->second->Z);
                j.KonecObjektu();
            }
        }
        j.KonecObjektu();
    }
    j.KonecPole();

    j.ZacatekPole("observations");
    ProVsechnyVektory(m, [&](const TvektorMereni& v, const Tdruh& druh, int pocet) {
        const int n = std::min(std::max(pocet, 0), v.Pocet());
        for (int i = 0; i < n; ++i)
            if (v.zaznam[i].jePlny) ZapsatVelicinu(j, v.zaznam[i], druh, false);
    });
    j.KonecPole();

    j.ZacatekPole("outliers");
    ProVsechnyVektory(*jadro.modelOdlehly, [&](const TvektorMereni& v, const Tdruh& druh, int) {
        for (const TmerenaVelicina& z : v.zaznam)
            if (z.jePlny && z.jeOdlehly) ZapsatVelicinu(j, z, druh, true);
    });
    j.KonecPole();

    j.ZacatekPole("orientations");
    for (const TmerenaVelicina& p : m.posun.zaznam) {
        if (!p.jePlny) continue;
        j.ZacatekObjektu();
        j.Text("station", p.cislo_stn);
        j.Cislo("value", p.hodnota);
        j.Cislo("sigma", p.odchylka);
        j.KonecObjektu();
    }
    j.KonecPole();

    // points the approximation placed in local frames, and those it could not place (their
    // observations were left out)
    auto cisla = [&](const char* klic, const std::vector<std::string>& seznam) {
        j.ZacatekPole(klic);
        for (const std::string& c : seznam) j.Text("", c);
        j.KonecPole();
    };
    cisla("local_frames", jadro.priblizne.mistni);
    cisla("unplaced", jadro.priblizne.neurcene);
    j.KonecObjektu();
    return j.text;
}
