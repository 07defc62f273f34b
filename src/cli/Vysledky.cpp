// The results of `adjust`: JSON, the epoch data of the adjusted network.
#include <map>
#include <utility>

#include "cli/Json.h"
#include "cli/Vysledky.h"
#include "engine/Model2.h"
#include "engine/Spolehlivost.h"
#include "foundation/Funkce.h"
#include "points/Souradnice.h"
#include "shell/Degenerace.h"
#include "shell/Jadro.h"

namespace {

struct Tdruh {
    const char* nazev;
    bool uhel;
};

const char* TextKontroly(Tkontrola k)
{
    return k == Tkontrola::ok ? "ok" : k == Tkontrola::slaba ? "weak" : "none";
}

// The reliability fields of one observation: plain values, or for plumbing pairs [X, Y] of
// its two equations.
// The equations of one observation: one, or two for plumbing (a fixed pair, so that writing
// an observation allocates nothing).
struct TrovniceZaznamu {
    const TspolehlivostRovnice* e[2] = {nullptr, nullptr};
    int pocet = 0;
};

void ZapsatSpolehlivost(Tjson& j, const TrovniceZaznamu& e)
{
    if (e.pocet == 0) return;
    auto pole = [&](const char* klic, auto hodnota) {
        if (e.pocet > 1) j.ZacatekPole(klic);
        for (int i = 0; i < e.pocet; ++i) hodnota(e.pocet > 1 ? "" : klic, *e.e[i]);
        if (e.pocet > 1) j.KonecPole();
    };
    pole("redundancy_number", [&](const char* k, const TspolehlivostRovnice& x) { j.Cislo(k, x.r); });
    pole("sigma_residual", [&](const char* k, const TspolehlivostRovnice& x) { j.Cislo(k, x.sigmaV); });
    auto kontrolovana = [&](const char* k, const TspolehlivostRovnice& x, real h) {
        if (x.kontrola == Tkontrola::zadna) j.Null(k);
        else j.Cislo(k, h);
    };
    pole("w", [&](const char* k, const TspolehlivostRovnice& x) { kontrolovana(k, x, x.w); });
    pole("mdb", [&](const char* k, const TspolehlivostRovnice& x) { kontrolovana(k, x, x.mdb); });
    pole("external_xy", [&](const char* k, const TspolehlivostRovnice& x) {
        if (x.maVnejsi) j.Cislo(k, x.vnejsiXY);
        else j.Null(k);
    });
    pole("external_z", [&](const char* k, const TspolehlivostRovnice& x) {
        if (x.maVnejsi) j.Cislo(k, x.vnejsiZ);
        else j.Null(k);
    });
    pole("control", [&](const char* k, const TspolehlivostRovnice& x) { j.Text(k, TextKontroly(x.kontrola)); });
}

// One observed quantity in the form of the JSON.
void ZapsatVelicinu(Tjson& j, const TmerenaVelicina& v, const Tdruh& druh, bool odlehla,
                    const TrovniceZaznamu& spolehlivost = {})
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
    ZapsatSpolehlivost(j, spolehlivost);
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
    return std::move(j.text);
}

// The deviations, the error ellipse and the ellipsoid of a determined point.
void ZapsatPresnostBodu(Tjson& j, const Tbod& b)
{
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
}

std::string JsonVysledku(const Tjadro& jadro)
{
    return JsonVysledku(jadro, nullptr);
}

namespace {

const char* const NAZVY_BLOKU[7] = {"distance",          "direction", "zenith",  "supplementary_distance", "bearing",
                                    "height_difference", "plumbing"};

// The equations of record i of block b (two for plumbing).
TrovniceZaznamu RovniceZaznamu(const Tspolehlivost* s, int b, int i)
{
    TrovniceZaznamu e;
    if (!s) return e;
    int32_t o = 0;
    for (int x = 0; x < b; ++x) o += s->blok[x].pocet;
    const int32_t n = s->blok[b].pocet;
    const int32_t zaznamu = b == 6 ? n / 2 : n;
    if (i < 0 || i >= zaznamu || o + n > static_cast<int32_t>(s->rovnice.size())) return e;
    e.e[e.pocet++] = &s->rovnice[o + i];
    if (b == 6) e.e[e.pocet++] = &s->rovnice[o + zaznamu + i];
    return e;
}

const TvektorMereni& VektorBloku(const Tmodel2& m, int b)
{
    const TvektorMereni* v[7] = {&m.delka,         &m.smer,           &m.zenit,           &m.doplnek.delka,
                                 &m.doplnek.smernik, &m.doplnek.prevyseni, &m.doplnek.provazeni};
    return *v[b];
}

void ZapsatSouhrnSpolehlivosti(Tjson& j, const Tmodel2& m, const Tspolehlivost& s)
{
    j.ZacatekObjektu("reliability");
    j.Cislo("alpha0", s.alfa0);
    j.Cislo("beta0", s.beta0);
    j.Cislo("delta0", s.delta0);
    j.Cislo("weak_level", s.mezSlaba);
    j.Logicka("external", s.vnejsi);
    j.Cislo("sum_redundancy_numbers", s.sumaR);
    j.ZacatekPole("by_type");
    for (int b = 0; b < 7; ++b) {
        const TsouhrnBloku& x = s.blok[b];
        if (x.pocet <= 0) continue;
        j.ZacatekObjektu();
        j.Text("type", NAZVY_BLOKU[b]);
        j.CeleCislo("n_equations", x.pocet);
        j.Cislo("sum_redundancy_numbers", x.sumaR);
        j.Cislo("min_redundancy_number", x.minR);
        j.Cislo("max_mdb", x.maxMdb);
        j.CeleCislo("n_uncontrolled", x.pocetZadna);
        j.CeleCislo("n_weak", x.pocetSlaba);
        j.KonecObjektu();
    }
    j.KonecPole();
    int32_t velikosti[7];
    for (int b = 0; b < 7; ++b) velikosti[b] = s.blok[b].pocet;
    auto seznam = [&](const char* klic, const std::vector<int32_t>& rovnice) {
        j.ZacatekPole(klic);
        for (int32_t k : rovnice) {
            int b, slozka;
            int32_t i;
            if (!PolohaRovnice(velikosti, k, b, i, slozka)) continue;
            const TvektorMereni& v = VektorBloku(m, b);
            if (i >= v.Pocet()) continue;
            j.ZacatekObjektu();
            j.Text("type", NAZVY_BLOKU[b]);
            j.Text("from", v.zaznam[i].cislo_stn);
            j.Text("to", v.zaznam[i].cislo_cil);
            if (b == 6) j.Text("component", slozka == 0 ? "X" : "Y");
            j.Cislo("redundancy_number", s.rovnice[k].r);
            j.KonecObjektu();
        }
        j.KonecPole();
    };
    seznam("uncontrolled", s.zadna);
    seznam("weak", s.slaba);
    j.KonecObjektu();

    j.ZacatekObjektu("global_test");
    const TglobalniTest& t = s.test;
    j.CeleCislo("redundancy", t.redundance);
    j.Cislo("alpha", t.alfa);
    if (t.platny) {
        j.Cislo("statistic", t.statistika);
        j.Cislo("lower", t.dolni);
        j.Cislo("upper", t.horni);
        j.Logicka("passed", t.prosel);
    } else {
        j.Null("statistic");
        j.Null("lower");
        j.Null("upper");
        j.Null("passed");
    }
    j.KonecObjektu();
}

// A little more than the length of the text, so that a large network's tens of megabytes
// are written once into memory taken once, never copied as the text grows. Points run to
// about 930 characters, observations to 530 with their reliability and 330 without.
std::size_t OdhadDelky(const Tjadro& jadro, bool sSpolehlivosti)
{
    const Tmodel2& m = *jadro.model;
    std::size_t n = 65536 + 1024 * m.souradnice.bod.size() + 128 * m.posun.zaznam.size();
    ProVsechnyVektory(m, [&](const TvektorMereni& v, const Tdruh&, int) {
        n += (sSpolehlivosti ? 576 : 352) * static_cast<std::size_t>(std::max(v.Pocet(), 0));
    });
    ProVsechnyVektory(*jadro.modelOdlehly, [&](const TvektorMereni& v, const Tdruh&, int) {
        for (const TmerenaVelicina& z : v.zaznam) n += z.jePlny && z.jeOdlehly ? 352 : 0;
    });
    return n;
}

}  // namespace

std::string JsonVysledku(const Tjadro& jadro, const Tspolehlivost* spolehlivost)
{
    const Tmodel2& m = *jadro.model;
    Tjson j;
    j.Rezervovat(OdhadDelky(jadro, spolehlivost != nullptr));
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
            ZapsatPresnostBodu(j, b);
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
    int blok = 0;
    ProVsechnyVektory(m, [&](const TvektorMereni& v, const Tdruh& druh, int pocet) {
        const int n = std::min(std::max(pocet, 0), v.Pocet());
        for (int i = 0; i < n; ++i)
            if (v.zaznam[i].jePlny) ZapsatVelicinu(j, v.zaznam[i], druh, false, RovniceZaznamu(spolehlivost, blok, i));
        ++blok;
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
    if (spolehlivost) ZapsatSouhrnSpolehlivosti(j, m, *spolehlivost);
    j.KonecObjektu();
    return std::move(j.text);
}
