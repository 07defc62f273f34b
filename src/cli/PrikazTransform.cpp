// kartavo-cli transform: the adjustment of `adjust`, then one of the two transformations.
#include <algorithm>
#include <ostream>
#include <sstream>

#include "checks/Kontroly.h"
#include "cli/Cli.h"
#include "cli/Json.h"
#include "cli/Vysledky.h"
#include "cli/Vystupy.h"
#include "engine/Model2.h"
#include "foundation/Chyby.h"
#include "foundation/Funkce.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "foundation/NastaveniPolozky.h"
#include "foundation/TextovySoubor.h"
#include "points/Souradnice.h"
#include "points/VektorSouradnice.h"
#include "report/Protokol.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazProtokol.h"
#include "shell/PrikazVyrovnani.h"
#include "shell/PrikazyProjekt.h"
#include "shell/PrikazyTransformace.h"
#include "transform/TransformacePrevod.h"
#include "transform/TransformaceVyrovnani.h"

namespace {

// Builds the failure JSON of transform. number is null when cislo is negative, confirmation
// appears only when potvrzeni is not negative, and method is the command-line value as given.
std::string JsonSelhaniTransformace(const ThlaseniCli& h, const std::string& metoda)
{
    Tjson j;
    j.ZacatekObjektu();
    j.Text("status", "failed");
    j.ZacatekObjektu("message");
    if (h.cislo >= 0) j.CeleCislo("number", h.cislo);
    else j.Null("number");
    j.Text("title", h.nadpis);
    j.Text("text", h.text);
    if (h.potvrzeni >= 0) j.CeleCislo("confirmation", h.potvrzeni);
    j.KonecObjektu();
    j.Text("method", metoda);
    j.KonecObjektu();
    return j.text;
}

// A real that a method may not produce (-1 in an empty key) is null.
void CisloNeboNull(Tjson& j, const std::string& klic, real x, bool ma)
{
    // Callers pass whether the current method fills the field, so both methods produce the same
    // keys, with null where a field does not apply.
    if (ma) j.Cislo(klic, x);
    else j.Null(klic);
}

// Writes the identical array with one object per coordinate and axis. Both branches write the same
// nine keys, so a reader needs no schema per method.
void ZapsatIdenticke(Tjson& j, const Tjadro& jadro, bool sVyrovnanim)
{
    j.ZacatekPole("identical");
    const char* osy[3] = {"X", "Y", "Z"};
    if (sVyrovnanim) {
        const TmodelTransformaceVyrovnani& t = *jadro.modelTransformace;
        const TmodelTransformaceVyrovnani& o = *jadro.modelTransformaceOdlehly;
        const TvektorSouradnice* vyrovnane[3] = {&t.identickeX, &t.identickeY, &t.identickeZ};
        const TvektorSouradnice* testovane[3] = {&o.identickeX, &o.identickeY, &o.identickeZ};
        const Tprepinac& p = jadro.nastaveni->prepinac;
        const bool prepinac[3] = {p.vylucovatX, p.vylucovatY, p.vylucovatZ};
        for (int k = 0; k < 3; ++k) {
            // every identical coordinate: the survivors from the adjusted model, the rejected
            // ones (and the test limits) from the outlier model when the rejection ran
            const bool test = !testovane[k]->zaznam.empty();
            const TvektorSouradnice& seznam = test ? *testovane[k] : *vyrovnane[k];
            for (const TsouradnicovaVelicina& z : seznam.zaznam) {
                if (!z.jePlny) continue;
                const TsouradnicovaVelicina* v = nullptr;
                // v is the adjusted entry with the same poradi, and the last one wins if several
                // match. The scan is repeated for each coordinate, so the cost grows with the
                // square of the list length.
                for (const TsouradnicovaVelicina& w : vyrovnane[k]->zaznam)
                    if (w.jePlny && w.poradi == z.poradi) v = &w;
                const bool odlehly = test && z.jeOdlehly;
                j.ZacatekObjektu();
                j.Text("id", z.cislo);
                j.Text("axis", osy[k]);
                j.Cislo("value", z.hodnota);
                // Rejected coordinates, and those missing from the adjusted model, take their
                // residual, sigma and normalized residual from the walked list and get no adjusted
                // value; survivors take these from the adjusted model.
                if (odlehly || !v) {
                    j.Cislo("residual", z.oprava);
                    j.Null("adjusted");
                    j.Cislo("sigma", z.odchylka);
                    j.Cislo("normalized_residual", z.normOprava);
                } else {
                    j.Cislo("residual", v->oprava);
                    j.Cislo("adjusted", v->mezniOprava);
                    j.Cislo("sigma", v->odchylka);
                    j.Cislo("normalized_residual", v->normOprava);
                }
                j.Logicka("outlier", odlehly);
                // the limit of the test (k times the residual's deviation) when the axis was tested
                CisloNeboNull(j, "limit", z.mezniOprava, test && prepinac[k]);
                j.KonecObjektu();
            }
        }
    } else {
        // point and bearing: how far each identical point lands from its output coordinates
        const TmodelTransformacePrevod& b = *jadro.modelBodASmernik;
        const TindexBodu index(b.souradnice);
        // The axis is the outer loop, so the array lists all X entries, then all Y, then all Z,
        // each in the order of identickeBodyVystup.
        for (int k = 0; k < 3; ++k)
            for (const Tbod& cilovy : b.identickeBodyVystup.bod) {
                const int i = index.Poradi(cilovy.cislo);
                // Output points with no coordinate in b.souradnice are left out.
                if (i < 0) continue;
                const Tbod& t = b.souradnice.bod[i];
                const real hodnota = k == 0 ? cilovy.X : k == 1 ? cilovy.Y : cilovy.Z;
                const real transformovana = k == 0 ? t.X : k == 1 ? t.Y : t.Z;
                j.ZacatekObjektu();
                j.Text("id", cilovy.cislo);
                j.Text("axis", osy[k]);
                j.Cislo("value", hodnota);
                // The residual is the transformed value minus the given one; a given 100.000
                // transformed to 100.012 gives 0.012.
                j.Cislo("residual", transformovana - hodnota);
                j.Cislo("adjusted", transformovana);
                j.Null("sigma");
                j.Null("normalized_residual");
                j.Logicka("outlier", false);
                j.Null("limit");
                j.KonecObjektu();
            }
    }
    j.KonecPole();
}

void ZapsatBody(Tjson& j, const TmodelTransformacePrevod& p)
{
    j.ZacatekPole("points");
    // Only filled points are written. A point counts as determined when its index is below
    // pocetBoduUrcovanych and it is not fixed, so every later point is reported as fixed.
    for (int i = 0; i < static_cast<int>(p.souradnice.bod.size()); ++i) {
        const Tbod& b = p.souradnice.bod[i];
        if (!b.JePlny) continue;
        const bool urcovany = i < p.pocetBoduUrcovanych && !b.JeFixni;
        j.ZacatekObjektu();
        j.Text("id", b.cislo);
        j.Cislo("X", b.X);
        j.Cislo("Y", b.Y);
        j.Cislo("Z", b.Z);
        j.Logicka("fixed", !urcovany);
        if (urcovany) {
            ZapsatPresnostBodu(j, b);
        } else {
            // Points reported as fixed keep the precision keys with null, so every point object
            // has the same keys.
            j.Null("sX");
            j.Null("sY");
            j.Null("sZ");
            j.Null("ellipse");
            j.Null("ellipsoid");
        }
        j.KonecObjektu();
    }
    j.KonecPole();
}

std::string JsonTransformace(const Tjadro& jadro, bool sVyrovnanim)
{
    // The adjusted method reads the key and the points from modelPrevod, and point-bearing reads
    // them from modelBodASmernik. modelTransformace is dereferenced for both methods, but its
    // values are written only for the adjusted one.
    const TmodelTransformacePrevod& p = sVyrovnanim ? *jadro.modelPrevod : *jadro.modelBodASmernik;
    const TtransformacniKlic& k = p.transformacniKlic;
    const TmodelTransformaceVyrovnani& t = *jadro.modelTransformace;
    Tjson j;
    j.ZacatekObjektu();
    j.Text("status", "ok");
    j.Text("method", sVyrovnanim ? "adjusted" : "point-bearing");
    j.ZacatekObjektu("key");
    j.Cislo("shift_x", k.posunX);
    j.Cislo("shift_y", k.posunY);
    j.Cislo("shift_z", k.posunZ);
    // The pre-shifts and bearings are written only for point-bearing, and the sigmas and centroid
    // only for the adjusted method; the shifts and rotation are written for both.
    CisloNeboNull(j, "pre_shift_x", k.posunX2, !sVyrovnanim);
    CisloNeboNull(j, "pre_shift_y", k.posunY2, !sVyrovnanim);
    j.Cislo("rotation", k.rotaceZ);
    CisloNeboNull(j, "sigma_shift_x", k.sig_posunX, sVyrovnanim);
    CisloNeboNull(j, "sigma_shift_y", k.sig_posunY, sVyrovnanim);
    CisloNeboNull(j, "sigma_shift_z", k.sig_posunZ, sVyrovnanim);
    CisloNeboNull(j, "sigma_rotation", k.sig_rotaceZ, sVyrovnanim);
    CisloNeboNull(j, "centroid_x", k.tezisteVstupX, sVyrovnanim);
    CisloNeboNull(j, "centroid_y", k.tezisteVstupY, sVyrovnanim);
    CisloNeboNull(j, "bearing_in", k.smernik_vstup, !sVyrovnanim);
    CisloNeboNull(j, "bearing_out", k.smernik_vystup, !sVyrovnanim);
    j.KonecObjektu();
    CisloNeboNull(j, "sigma0_apriori", t.odchylkaJednotkovaAprior, sVyrovnanim);
    CisloNeboNull(j, "sigma0_aposteriori", t.odchylkaJednotkovaAposterior, sVyrovnanim);
    if (sVyrovnanim) {
        j.CeleCislo("redundancy", t.pocetNadbytecnych);
        j.CeleCislo("iterations", t.pocetIteraci);
    } else {
        j.Null("redundancy");
        j.Null("iterations");
    }
    ZapsatIdenticke(j, jadro, sVyrovnanim);
    ZapsatBody(j, p);
    j.KonecObjektu();
    return j.text;
}

// The transformation report after the adjustment report, its introduction left out.
std::string TextProtokolu(const Tjadro& jadro, const Tprotokol& transformace)
{
    // The introduction built on its own gives the number of leading entries to drop from the
    // transformation report; min keeps that count within the report's length.
    Tprotokol uvod;
    uvod.Uvod(*jadro.jazyk);
    Tprotokol spojeny;
    spojeny.text = jadro.protokolVyrovnani->text;
    const std::size_t preskocit = std::min(uvod.text.size(), transformace.text.size());
    spojeny.text.insert(spojeny.text.end(), transformace.text.begin() + static_cast<std::ptrdiff_t>(preskocit),
                        transformace.text.end());
    // The adjustment report comes first and the shortened transformation report follows it.
    return spojeny.Text();
}

// Reads the --points files into the transformation input list (replacing a project's list);
// false with the failing file.
bool NacistBody(Tjadro& jadro, const TvolbyCli& volby, TchybaVstupu& chyba)
{
    if (volby.body.empty()) return true;
    Tinfo& info = *jadro.info;
    // A copy of the settings carries the input choice for --points: typSouradnice is 1 with --yxz
    // and 0 otherwise, and the core's settings are left unchanged.
    Tnastaveni volbaBodu = *jadro.nastaveni;
    volbaBodu.okno.bodyVstup = 2;
    volbaBodu.souborVstup.typSouradnice = volby.yxz ? 1 : 0;
    // The list is cleared once, before the loop, and each file is then loaded into it.
    jadro.souradniceTransformaceVstup->Clear();
    for (const std::string& cesta : volby.body) {
        jadro.souradniceTransformaceVstup->NacteniSouboru(info, volbaBodu, {cesta});
        const Tsoubory s = info.VratSoubory(Tinfo::SKUPINA_SOURADNICE_TRANSFORMACE_VSTUP);
        // A file counts as loaded when the last file entry of the group reports nacteni.
        if (!s.empty() && s.back().nacteni) continue;
        chyba.soubor = cesta;
        // A negative hlaseni is raised to 0. With no line known, the file is read again only to
        // obtain a reason, which stays empty if that read succeeds.
        chyba.radek = s.empty() ? 0 : std::max(s.back().hlaseni, 0);
        if (chyba.radek == 0) {
            std::vector<std::string> radky;
            std::string duvod;
            chyba.duvod = NacistTextovySoubor(cesta, radky, duvod) ? std::string() : duvod;
        }
        return false;
    }
    // The coordinate check runs on the whole list, with the same copy of the settings, once every
    // file has loaded.
    KontrolaSouradnic(*jadro.souradniceTransformaceVstup, *jadro.chyby, true, volbaBodu);
    return true;
}

// The identical pair of a point number, -1 when it is none.
int IndexIdentickeho(const TmodelTransformacePrevod& p, const std::string& cislo)
{
    // The first match by point number wins.
    for (int i = 0; i < static_cast<int>(p.identickeBodyVstup.bod.size()); ++i)
        if (p.identickeBodyVstup.bod[i].cislo == cislo) return i;
    return -1;
}

}  // namespace

// Runs transform: it does the same loading, checks, analysis and adjustment as adjust, then the
// identical-point analysis and one transformation, then the outputs. A failed output sets kodChyba
// and does not stop the later ones.
int PrikazTransform(const TvolbyCli& volby, std::ostream& out, std::ostream& err)
{
    TsluzbyCli sluzby(err, volby.pokracovat, volby.podrobne);
    Tjadro jadro(sluzby);
    jadro.Start();
    sluzby.Pripojit(jadro);
    // Any --method value other than point-bearing selects the transformation with adjustment.
    const bool sVyrovnanim = volby.metoda != "point-bearing";
    TchybaVstupu chyba;
    // The --points files are read only when the other inputs have loaded, and both failures are
    // reported through the same chyba.
    if (!NacistVstupy(jadro, volby, false, chyba) || !NacistBody(jadro, volby, chyba)) {
        err << "kartavo-cli: " << TextChybyVstupu(jadro, chyba) << "\n";
        return kodChyba;
    }

    // A failure that has neither a title nor a text gets the fallback both on stderr and in the
    // JSON. The error summary passes an empty fallback, because its message always has a title.
    auto selhani = [&](ThlaseniCli h, const std::string& nahradni) {
        if (h.nadpis.empty() && h.text.empty()) {
            h.text = nahradni;
            err << "kartavo-cli: " << nahradni << "\n";
        }
        if (!volby.json.empty()) {
            std::string duvod;
            if (!ZapsatText(volby.json, JsonSelhaniTransformace(h, volby.metoda), out, duvod))
                ChybaZapisu(jadro, err, volby.json, duvod);
        }
        return kodChyba;
    };

    if (jadro.chyby->suroveMereniCekovyPocetChyb > 0) {
        std::ostringstream souhrn;
        SouhrnChyb(jadro, souhrn);
        err << souhrn.str();
        ThlaseniCli h;
        h.nadpis = TextyCli(*jadro.jazyk).souhrn;
        h.text = souhrn.str();
        return selhani(h, "");
    }
    if (!AnalyzaSuroveMereni1(jadro).uspech) return selhani(HlaseniSelhani(sluzby), "the analysis did not finish");
    VlaknaPodleSite(jadro, volby);
    if (!VyrovnaniSite1(jadro) || !jadro.info->jeVyrovnanaSit)
        return selhani(HlaseniSelhani(sluzby), "the adjustment did not finish");
    // The services' error is reset, so HlaseniSelhani below reports only what happens after the
    // adjustment.
    sluzby.VynulovatChybu();
    if (!AnalyzaSouradnice1(jadro)) return selhani(HlaseniSelhani(sluzby), "the identical points were not found");

    bool hotovo = false;
    if (sVyrovnanim) {
        hotovo = TransformaceSVyrovnanim1(jadro);
    } else {
        TmodelTransformacePrevod& b = *jadro.modelBodASmernik;
        // By default the pairs chosen by the analysis are used. A given station replaces both with
        // the named pairs, and the error names the station when it is missing and the target
        // otherwise.
        int iStn = b.iStnPocatek, iCil = b.iCilPocatek;
        if (!volby.stanovisko.empty()) {
            iStn = IndexIdentickeho(b, volby.stanovisko);
            iCil = IndexIdentickeho(b, volby.cil);
            const std::string chybi = iStn < 0 ? volby.stanovisko : volby.cil;
            if (iStn < 0 || iCil < 0) return selhani(ThlaseniCli{}, "point " + chybi + " is not an identical point");
        }
        // A bearing given on the command line is used as it is; otherwise the output bearing
        // between the two chosen pairs is taken.
        const real smernik = volby.jeSmernik ? static_cast<real>(volby.smernik) : b.SmernikVystup(iStn, iCil);
        hotovo = TransformaceBodASmernikZnovu(jadro, iStn, iCil, smernik);
    }
    if (!hotovo) return selhani(HlaseniSelhani(sluzby), "the transformation did not finish");

    int kod = kodUspech;
    std::string duvod;
    const Tjazyk& j = *jadro.jazyk;
    std::ostream& zprava = volby.json == "-" ? err : out;
    // Only the transformation with adjustment has sigma0 values to print.
    if (sVyrovnanim) {
        const TmodelTransformaceVyrovnani& t = *jadro.modelTransformace;
        zprava << j.popis.sigJednotkovaAposterior << ": " << CisloNaTextDesetinna(3, t.odchylkaJednotkovaAposterior)
               << " (" << j.popis.sigJednotkovaAprior << ": " << CisloNaTextDesetinna(3, t.odchylkaJednotkovaAprior)
               << ")\n";
    }
    if (!volby.json.empty()) {
        if (ZapsatText(volby.json, JsonTransformace(jadro, sVyrovnanim), out, duvod)) {
            if (volby.json != "-") zprava << "JSON: " << volby.json << "\n";
        } else {
            ChybaZapisu(jadro, err, volby.json, duvod);
            kod = kodChyba;
        }
    }
    if (!volby.protokol.empty()) {
        // All three report flags are cleared, because the saved file joins the adjustment report
        // with one transformation report.
        if (volby.protokolVse) {
            ZapnoutVsechnyOddilyProtokolu(*jadro.nastaveni);
            jadro.info->jeProtokolVyrovnani = false;
            jadro.info->jeProtokolTransSVyr = false;
            jadro.info->jeProtokolTransBodASmer = false;
        }
        // The transformation report is built only when the adjustment report was built.
        const bool zapsano = ProtokolVyrovnani(jadro) && (sVyrovnanim ? ProtokolTransformaceSVyrovnanim(jadro)
                                                                       : ProtokolTransformaceBodASmernik(jadro));
        if (!zapsano) {
            kod = kodChyba;  // message 26 was shown
        } else {
            const Tprotokol& t = sVyrovnanim ? *jadro.protokolTransSVyr : *jadro.protokolTransBodASmer;
            // The joined text is saved with UlozitText, since neither report alone holds the whole
            // file.
            if (!UlozitText(volby.protokol, TextProtokolu(jadro, t), duvod)) {
                ChybaZapisu(jadro, err, volby.protokol, duvod);
                kod = kodChyba;
            } else {
                zprava << j.protokol.protokol1 << ": " << volby.protokol << "\n";
            }
        }
    }
    if (!volby.obrazek.empty() || !volby.dxf.empty()) {
        const TmodelTransformacePrevod& p = sVyrovnanim ? *jadro.modelPrevod : *jadro.modelBodASmernik;
        // okno.grafika is set before drawing, and the drawing takes the transformed coordinates of
        // the chosen method instead of the adjusted model's.
        jadro.nastaveni->okno.grafika = sVyrovnanim ? 3 : 2;
        kod = std::max(kod, ZapsatKresby(jadro, volby, zprava, err, &p.souradnice));
    }
    if (!volby.etapa.empty()) {
        // The stage is saved from the transformation, with the method passed along.
        if (UlozitEtapuTransformace(jadro, volby.etapa, sVyrovnanim, duvod)) {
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
    return kod;
}
