// The transformation reports: part D (transformation with adjustment) and part E (point and
// bearing), with their tables of identical coordinates (RC, VC) and information lists.
#include <cmath>
#include <stdexcept>

#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "points/Souradnice.h"
#include "points/VektorSouradnice.h"
#include "report/Protokol.h"
#include "transform/TransformacePrevod.h"
#include "transform/TransformaceVyrovnani.h"

namespace {

// Turns a null input pointer into std::invalid_argument. The two report writers below catch any
// exception, so a missing input clears the report and makes them return false instead of
// dereferencing null.
template <class T>
T& Objekt(T* p)
{
    if (p == nullptr) throw std::invalid_argument("protokol: chybí data");
    return *p;
}

using Tdef = TdefiniceTabulky<TsouradnicovaVelicina>;

// Negative counts and deviations mean "not determined" and print as "-". For example, Pocet(-1)
// gives "-" and Pocet(12) gives "12". Sigma treats a negative value the same way and formats the
// rest with three decimals.
std::string Pocet(int n) { return n < 0 ? std::string("-") : std::to_string(n); }
std::string Sigma(real s) { return s < 0 ? std::string("-") : TformatProtokolu::Tri(s); }

// Scales a cofactor-based deviation by sigma0. A negative odchylka prints "-". presnostApriorni
// uses s0a, presnostObe prints both joined by " : ", and any other value uses s0b. For example,
// odchylka 0.5 with s0a 2 and s0b 1.2 under presnostObe prints 1.0 : 0.6 in coordinate-deviation
// format.
std::string OdchylkaPresnosti(const TformatProtokolu& f, real odchylka, int presnost, real s0a, real s0b)
{
    if (odchylka < 0) return "-";
    switch (presnost) {
    case presnostApriorni: return f.SouradniceOdchylka(s0a * odchylka);
    case presnostObe: return f.SouradniceOdchylka(s0a * odchylka) + " : " + f.SouradniceOdchylka(s0b * odchylka);
    default: return f.SouradniceOdchylka(s0b * odchylka);
    }
}

// One system's records of the identical pairs: 2k (input) or 2k + 1 (output) for every
// complete pair of full records; an unpaired last record is left out.
void BodySystemu(const Tsouradnice& identicke, Tsouradnice& zobrazeni, bool vystup)
{
    // Clearing first means the target holds only this call's points, so one buffer can be refilled
    // for the input system and then the output system.
    zobrazeni.Clear();
    // The pair count comes from the full points. For example, 5 full points give 2 pairs, which
    // take records 0 and 2 for input or 1 and 3 for output. The loop also stops when the odd index
    // would pass the end of bod.
    const int pary = identicke.PocetPlnychBodu() / 2;
    for (int k = 0; k < pary && 2 * k + 1 < static_cast<int>(identicke.bod.size()); ++k)
        zobrazeni.PridejBod(identicke.bod[2 * k + (vystup ? 1 : 0)]);
}

// The label of a coordinate row of the information lists: "Coordinate X:".
std::string PopisSouradnice(const Tpopis& p, const std::string& osa) { return p.souradnice + " " + osa + ":"; }

}  // namespace

void Tprotokol::zapsatOdlehleSour(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                                  const TvektorSouradnice& vektor)
{
    // The table is written only if some record is both full and an outlier; otherwise the report
    // gets nothing, not even the heading.
    bool jeOdlehly = false;
    for (const TsouradnicovaVelicina& z : vektor.zaznam) jeOdlehly = jeOdlehly || (z.jePlny && z.jeOdlehly);
    if (!jeOdlehly) return;
    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const Tpopis& p = jazyk.popis;
    const Tdef definice{
        {{jazyk.protokol.serioveCislo, "", ""},
         [](const TsouradnicovaVelicina&, int, int i) { return std::to_string(i + 1); }},
        {{p.cisloBod, "", ""}, [](const TsouradnicovaVelicina& z, int, int) { return z.cislo; }},
        {{p.merenaHodnota, u.souradnice, ""},
         [&f](const TsouradnicovaVelicina& z, int, int) { return f.Souradnice(z.hodnota); }},
        {{p.oprava, u.souradnice, ""}, [&f](const TsouradnicovaVelicina& z, int, int) { return f.Souradnice(z.oprava); }},
        {{p.opravaNorm, "", ""},
         [](const TsouradnicovaVelicina& z, int, int) { return TformatProtokolu::Tri(z.normOprava); }},
        {{p.opravaMezni, u.souradnice, ""},
         [&f](const TsouradnicovaVelicina& z, int, int) { return f.Souradnice(z.mezniOprava); }},
    };
    TtabulkaProtokolu tabulka;
    tabulka.sloupce = SloupceDefinice(definice);
    TblokTabulky& blok = tabulka.bloky.emplace_back();
    // c counts written rows, but the first column prints i + 1. The serial number is therefore the
    // record's position in the whole vector: outliers at positions 2 and 5 print 3 and 6.
    int c = 0;
    for (int i = 0; i < static_cast<int>(vektor.zaznam.size()); ++i) {
        const TsouradnicovaVelicina& z = vektor.zaznam[i];
        if (z.jePlny && z.jeOdlehly) PridatRadekTabulky(blok, definice, z, ++c, i);
    }
    ZapsatTabulku(nadpis, tabulka, jazyk);
}

void Tprotokol::zapsatVyrSour(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                              const TvektorSouradnice& vektor, int presnost, real s0a, real s0b)
{
    // Only precision codes 1 to 3 are accepted, and at least one full record must exist; otherwise
    // nothing is written.
    if (presnost < 1 || presnost > 3 || !vektor.ExistujePlnyZaznam()) return;
    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const Tpopis& p = jazyk.popis;
    // the adjusted value is held in mezniOprava, its cofactor-based deviation in odchylkaOprava
    const Tdef definice{
        {{jazyk.protokol.serioveCislo, "", ""}, [](const TsouradnicovaVelicina&, int c, int) { return std::to_string(c); }},
        {{p.cisloBod, "", ""}, [](const TsouradnicovaVelicina& z, int, int) { return z.cislo; }},
        {{p.vyrovnanaHodnota, u.souradnice, ""},
         [&f](const TsouradnicovaVelicina& z, int, int) { return f.Souradnice(z.mezniOprava); }},
        {{p.smerOdchylka, u.souradniceOdchylka, ""},
         [&f, presnost, s0a, s0b](const TsouradnicovaVelicina& z, int, int) {
             return OdchylkaPresnosti(f, z.odchylkaOprava, presnost, s0a, s0b);
         }},
        {{p.oprava, u.souradnice, ""}, [&f](const TsouradnicovaVelicina& z, int, int) { return f.Souradnice(z.oprava); }},
        {{p.opravaNorm, "", ""},
         [](const TsouradnicovaVelicina& z, int, int) { return TformatProtokolu::Tri(z.normOprava); }},
    };
    TtabulkaProtokolu tabulka;
    tabulka.sloupce = SloupceDefinice(definice);
    TblokTabulky& blok = tabulka.bloky.emplace_back();
    // Unlike the outlier table, the serial column prints c here, so full records are numbered 1,
    // 2, 3 … with gaps in the vector skipped.
    int c = 0;
    for (int i = 0; i < static_cast<int>(vektor.zaznam.size()); ++i)
        if (vektor.zaznam[i].jePlny) PridatRadekTabulky(blok, definice, vektor.zaznam[i], ++c, i);
    // The heading gets the suffix that PriponaPresnosti builds for the chosen precision, matching
    // the deviation column.
    ZapsatTabulku(nadpis + PriponaPresnosti(presnost, jazyk), tabulka, jazyk);
}

void Tprotokol::zapsatInfoIdentBody(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                                    const TmodelTransformaceVyrovnani& t, const TmodelTransformaceVyrovnani& u)
{
    const Tpopis& p = jazyk.popis;
    const Tprepinac& s = nastaveni.prepinac;
    // When outlier exclusion is off, every value in the exclusion block prints "-", but its rows
    // are still listed.
    const bool zapnuto = nastaveni.VylucovatOdlehleTrans();
    // poradiSouradnice == 1 puts the Y row before the X row; the Z row always comes last.
    const bool yx = nastaveni.jednotky.poradiSouradnice == 1;
    TinfoSeznam seznam;
    auto& zakladni = seznam.PridatBlok(p.zakladniInformace);
    // Three coordinates per identical point: 30 coordinates give 10 points. A negative count
    // becomes -1 so that Pocet prints "-".
    zakladni.radky.push_back(
        {p.pocetIdentBodu + ":", Pocet(t.pocetSouradnicIdentickych < 0 ? -1 : t.pocetSouradnicIdentickych / 3)});

    auto& odlehle = seznam.PridatBlok(p.vylouceniOdlehlych);
    std::string metoda = "-", hladina = "-", pocet = "-";
    if (zapnuto) {
        const int k = nastaveni.transformace.typOdhadu;
        // typOdhadu is a 1-based index into the language's list of estimator names; zero or
        // anything past the list's end prints "-".
        metoda = (k >= 1 && k <= static_cast<int>(jazyk.typOdhadu.size())) ? jazyk.typOdhadu[k - 1] : "-";
        hladina = OdstranitKoncoveNuly(TformatProtokolu::Tri(nastaveni.transformace.rozikoOdlehlost));
        // The excluded count is u's measurements minus t's, relative to u's. For example, 30 and
        // 27 give PodilText(3, 30).
        pocet = PodilText(u.pocetMereni - t.pocetMereni, u.pocetMereni);
    }
    odlehle.radky.push_back({p.metodaRobustOdhadu + ":", metoda});
    odlehle.radky.push_back({p.hladinaVyznamnosti + ":", hladina});
    odlehle.radky.push_back({p.pocetOdlehych + ":", pocet});
    // A per-axis share is shown only when exclusion is on and that axis's switch is set. For
    // example, vse 10 and zbyva 8 give PodilText(2, 10).
    auto podil = [&](bool prepinac, int vse, int zbyva) {
        return zapnuto && prepinac ? PodilText(vse - zbyva, vse) : std::string("-");
    };
    std::pair<std::string, std::string> radekX{PopisSouradnice(p, p.x), podil(s.vylucovatX, u.pocetIdentickeX, t.pocetIdentickeX)};
    std::pair<std::string, std::string> radekY{PopisSouradnice(p, p.y), podil(s.vylucovatY, u.pocetIdentickeY, t.pocetIdentickeY)};
    if (yx) std::swap(radekX, radekY);
    odlehle.radky.push_back(radekX);
    odlehle.radky.push_back(radekY);
    odlehle.radky.push_back({PopisSouradnice(p, p.z), podil(s.vylucovatZ, u.pocetIdentickeZ, t.pocetIdentickeZ)});

    auto& vyrovnani = seznam.PridatBlok(p.vyrovnaniSourIdentBodu);
    auto& r = vyrovnani.radky;
    r.push_back({p.sigJednotkovaAprior + ":", Sigma(t.odchylkaJednotkovaAprior)});
    r.push_back({p.sigJednotkovaAposterior + ":", Sigma(t.odchylkaJednotkovaAposterior)});
    r.push_back({p.pocetVyrovSouradnic + ":", Pocet(t.pocetMereni)});
    std::pair<std::string, std::string> x{PopisSouradnice(p, p.x), Pocet(t.pocetIdentickeX)};
    std::pair<std::string, std::string> y{PopisSouradnice(p, p.y), Pocet(t.pocetIdentickeY)};
    if (yx) std::swap(x, y);
    r.push_back(x);
    r.push_back(y);
    r.push_back({PopisSouradnice(p, p.z), Pocet(t.pocetIdentickeZ)});
    r.push_back({p.pocetNadbytecnychSour + ":", Pocet(t.pocetNadbytecnych)});
    ZapsatInfoSeznam(nadpis, seznam);
}

void Tprotokol::zapsatInfoTransKlic(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                                    const TmodelTransformacePrevod& prevod, const TmodelTransformaceVyrovnani& t,
                                    const std::string& spojka)
{
    const Tpopis& p = jazyk.popis;
    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const TtransformacniKlic& k = prevod.transformacniKlic;
    const bool yx = nastaveni.jednotky.poradiSouradnice == 1;
    // Both sigma0 values scale the key's sig_ cofactor terms into a priori and a posteriori
    // deviations in the second block.
    const real s0a = t.odchylkaJednotkovaAprior, s0b = t.odchylkaJednotkovaAposterior;

    TinfoSeznam seznam;
    auto& zakladni = seznam.PridatBlok(p.zakladniInformace);
    zakladni.radky.push_back({p.pocetTransBodu + ":", Pocet(prevod.pocetBodu)});
    zakladni.radky.push_back({p.pocetFixBodu + ":", Pocet(prevod.pocetBoduFixnich)});
    zakladni.radky.push_back({p.pocetVyrBodu + ":", Pocet(prevod.pocetBoduUrcovanych)});

    // Builds the X, Y, Z shift rows and the rotation row in one place, honouring the Y-before-X
    // order. It is called twice: once with value formatters and once with deviation formatters.
    // Each formatter gets the value and its sigma, so one lambda shape serves both uses.
    auto osy = [&](auto hodnota, auto odchylka, const std::string& ju, const std::string& jr,
                   std::vector<std::pair<std::string, std::string>>& radky) {
        std::pair<std::string, std::string> x{p.x + " [" + ju + "]:", hodnota(k.posunX, k.sig_posunX, false)};
        std::pair<std::string, std::string> y{p.y + " [" + ju + "]:", hodnota(k.posunY, k.sig_posunY, false)};
        if (yx) std::swap(x, y);
        radky.push_back(x);
        radky.push_back(y);
        radky.push_back({p.z + " [" + ju + "]:", hodnota(k.posunZ, k.sig_posunZ, false)});
        radky.push_back({p.rotace + " [" + jr + "]:", odchylka(k.rotaceZ, k.sig_rotaceZ)});
    };
    auto& klic = seznam.PridatBlok(p.parametryKlice);
    klic.uvod = {p.vyrovnaneHodnoty + ":", p.translace + ":"};
    osy([&f](real h, real, bool) { return f.Souradnice(h); }, [&f](real h, real) { return f.Uhel(h); }, u.souradnice,
        u.uhel, klic.radky);
    auto& odchylky = seznam.PridatBlok("");
    // The deviation block has no heading of its own, so it reads as a continuation of the
    // key-parameter block above it.
    odchylky.bezNadpisu = true;
    odchylky.uvod = {p.apriorni + "/" + p.aposteriorni + " " + MalaPismena(p.smerodatneOdchylky) + ":",
                     p.translace + ":"};
    // A negative sigma prints "-". Otherwise the a priori and a posteriori deviations are joined
    // by spojka. For example, sig 0.5 with s0a 2 and s0b 1.2 gives format(1.0) + spojka +
    // format(0.6).
    auto dvojice = [s0a, s0b, &spojka](const std::function<std::string(real)>& format, real sig) {
        if (sig < 0) return std::string("-");
        return format(s0a * sig) + spojka + format(s0b * sig);
    };
    osy([&](real, real sig, bool) { return dvojice([&f](real x) { return f.SouradniceOdchylka(x); }, sig); },
        [&](real, real sig) { return dvojice([&f](real x) { return f.UhelOdchylka(x); }, sig); },
        u.souradniceOdchylka, u.uhelOdchylka, odchylky.radky);
    ZapsatInfoSeznam(nadpis, seznam);
}

void Tprotokol::zapsatInfoBodASmernik(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                                      const TmodelTransformacePrevod& b)
{
    const Tpopis& p = jazyk.popis;
    const TformatProtokolu f(nastaveni);
    const TjednotkyProtokolu u(jazyk);
    const TtransformacniKlic& k = b.transformacniKlic;
    const bool yx = nastaveni.jednotky.poradiSouradnice == 1;
    // Looks up a point number by index in the input identical points; a negative or too-large
    // index, such as -1, prints "-".
    auto cislo = [&b](int32_t i) {
        return i >= 0 && i < static_cast<int32_t>(b.identickeBodyVstup.bod.size()) ? b.identickeBodyVstup.bod[i].cislo
                                                                                  : std::string("-");
    };
    TinfoSeznam seznam;
    auto& zakladni = seznam.PridatBlok(p.zakladniInformace);
    auto& z = zakladni.radky;
    z.push_back({p.bod + ":", cislo(b.iStnAktualni)});
    z.push_back({p.cil + ":", cislo(b.iCilAktualni)});
    // The bearing and every key value print "-" unless the key is marked full.
    z.push_back({p.smernik + " [" + u.uhel + "]:", k.jePlny ? f.Uhel(k.smernik_vystup) : std::string("-")});
    z.push_back({p.pocetTransBodu + ":", Pocet(b.pocetBodu)});
    z.push_back({p.pocetFixBodu + ":", Pocet(b.pocetBoduFixnich)});
    z.push_back({p.pocetVyrBodu + ":", Pocet(b.pocetBoduUrcovanych)});
    auto& klic = seznam.PridatBlok(p.parametryKlice);
    auto hodnota = [&k, &f](real h) { return k.jePlny ? f.Souradnice(h) : std::string("-"); };
    // The shift of the key in the form of the adjusted key (output = rotated input + shift):
    // the shift applied before the rotation is turned with it, so that the listed shift and
    // rotation carry every point as the transformation did.
    const real c = std::cos(k.rotaceZ), sn = std::sin(k.rotaceZ);
    // For zero rotation (c = 1, sn = 0), the shift is simply posunX + posunX2 and posunY +
    // posunY2. For a quarter turn (c = 0, sn = 1), it becomes posunX - posunY2 and posunY +
    // posunX2.
    const real posunX = k.posunX + k.posunX2 * c - k.posunY2 * sn;
    const real posunY = k.posunY + k.posunX2 * sn + k.posunY2 * c;
    std::pair<std::string, std::string> x{p.x + " [" + u.souradnice + "]:", hodnota(posunX)};
    std::pair<std::string, std::string> y{p.y + " [" + u.souradnice + "]:", hodnota(posunY)};
    if (yx) std::swap(x, y);
    klic.radky.push_back(x);
    klic.radky.push_back(y);
    klic.radky.push_back({p.z + " [" + u.souradnice + "]:", hodnota(k.posunZ)});
    klic.radky.push_back({p.rotace + " [" + u.uhel + "]:", k.jePlny ? f.Uhel(k.rotaceZ) : std::string("-")});
    ZapsatInfoSeznam(nadpis, seznam);
}

// Writes part D. It clears the report, writes the introduction and the header, then writes
// sections D-01 to D-07, each gated by its switch in the protocol settings. Any exception clears
// the report, sets jeProtokol to false and returns false; on success both the flag and the result
// are true.
bool Tprotokol::zapsatTransformaceSVyrovnanim(bool& jeProtokol, const TdataTransformace& d)
{
    try {
        const Tnastaveni& n = Objekt(d.nastaveni);
        const Tjazyk& j = Objekt(d.jazyk);
        const Tnastaveni::Tprotokol& s = n.protokol;
        const Tpopis& p = j.popis;
        const Ttlacitko& t = j.tlacitko;
        const Tnadpis& nd = j.nadpis;
        const TmodelTransformaceVyrovnani& mt = Objekt(d.modelTransformace);
        // The outlier model is required even when no outlier section is switched on, because
        // Objekt throws on null here.
        const TmodelTransformaceVyrovnani& mo = Objekt(d.modelTransformaceOdlehly);

        Clear();
        Uvod(j);
        const bool odlehle = n.VylucovatOdlehleTrans();
        // Header 4 appears only when the settings say this part is present, given whether outlier
        // exclusion is on.
        if (s.JeCastTransformaceVyrovnani(odlehle)) Halvicka(4, j);
        if (s.bodyIdentTrans1) {
            // souradniceZobrazeni is scratch space: each BodySystemu call overwrites it. Each
            // system's table must therefore be written before the buffer is refilled.
            Tsouradnice& zobrazeni = Objekt(d.souradniceZobrazeni);
            BodySystemu(Objekt(d.souradniceIdenticke), zobrazeni, false);
            zapsatSouradnice("D-01-1 " + t.identickeBody + " - " + t.vstupniSystem2, n, j, zobrazeni, 1);
            // souradniceIdenticke was already checked by Objekt two calls earlier, so it is
            // dereferenced directly here.
            BodySystemu(*d.souradniceIdenticke, zobrazeni, true);
            zapsatSouradnice("D-01-2 " + t.identickeBody + " - " + t.vystupniSystem2, n, j, zobrazeni,
                             TypSouradnicOdchylky(s.bodyIdentTrans1Odchyl));
        }
        if (s.infoBodyIdent)
            zapsatInfoIdentBody("D-02 " + nd.zakladniInfoTransformaceSVyrovnanim + " - " + t.identickeBody, n, j, mt, mo);
        if (s.infoTransKlic1)
            zapsatInfoTransKlic("D-03 " + nd.zakladniInfoTransformaceSVyrovnanim + " - " + p.transformacniKlic, n, j,
                                Objekt(d.modelPrevod), mt);
        const std::string osy[3] = {p.x, p.y, p.z};
        // Outlier tables read the vectors of mo, while the adjusted-coordinate tables below read
        // mt.
        const TvektorSouradnice* odlehleVektory[3] = {&mo.identickeX, &mo.identickeY, &mo.identickeZ};
        const TvektorSouradnice* vektory[3] = {&mt.identickeX, &mt.identickeY, &mt.identickeZ};
        // Outlier tables need both the report switch and exclusion turned on, and then only axes
        // whose exclusion switch is set get a table.
        if (s.odlehleTrans && odlehle) {
            const bool prepinac[3] = {n.prepinac.vylucovatX, n.prepinac.vylucovatY, n.prepinac.vylucovatZ};
            for (int k = 0; k < 3; ++k)
                if (prepinac[k])
                    zapsatOdlehleSour("D-04-" + std::to_string(k + 1) + " " + t.odlehleHodnoty + " - " +
                                          nd.souradniceIdentickychBoduVystup + " (" + MalaPismena(t.souradnice2) + " " +
                                          osy[k] + ")",
                                      n, j, *odlehleVektory[k]);
        }
        // Adjusted coordinates are written for all three axes, regardless of the per-axis
        // exclusion switches.
        if (s.sourVyrTrans)
            for (int k = 0; k < 3; ++k)
                zapsatVyrSour("D-05-" + std::to_string(k + 1) + " " + nd.vyrovIdentBodu + " - " + t.souradnice2 + " " +
                                  osy[k],
                              n, j, *vektory[k], PresnostVolby(s.sourVyrTransPresnost), mt.odchylkaJednotkovaAprior,
                              mt.odchylkaJednotkovaAposterior);
        // The transformed-coordinate and ellipse sections use the sigma0 values stored in d, not
        // the ones in the adjustment model.
        if (s.sourTrans1)
            zapsatSouradnice("D-06 " + p.transformovane + " " + MalaPismena(p.souradnice), n, j,
                             Objekt(d.modelPrevod).souradnice, TypSouradnicPresnost(s.sourTrans1Presnost),
                             d.odchylkaJednotkovaAprior, d.odchylkaJednotkovaAposterior);
        if (s.elipTrans1)
            zapsatElipsoid("D-07 " + p.transformovane + " " + MalaPismena(t.elipsoidy), n, j,
                           Objekt(d.modelPrevod).souradnice, PresnostVolby(s.elipTrans1Presnost),
                           d.odchylkaJednotkovaAprior, d.odchylkaJednotkovaAposterior);
    } catch (...) {
        Clear();
        jeProtokol = false;
        return false;
    }
    jeProtokol = true;
    return true;
}

// Writes part E with the same clear, introduction, header and switch-gated structure as part D.
// Its single model is the point-and-bearing one. Failure handling is the same: clear, flag false,
// return false.
bool Tprotokol::zapsatTransformaceNaBodASmernik(bool& jeProtokol, const TdataTransformace& d)
{
    try {
        const Tnastaveni& n = Objekt(d.nastaveni);
        const Tjazyk& j = Objekt(d.jazyk);
        const Tnastaveni::Tprotokol& s = n.protokol;
        const Tpopis& p = j.popis;
        const Ttlacitko& t = j.tlacitko;
        const TmodelTransformacePrevod& b = Objekt(d.modelBodASmernik);

        Clear();
        Uvod(j);
        if (s.JeCastTransformacePrevod()) Halvicka(5, j);
        if (s.bodyIdentTrans2) {
            Tsouradnice& zobrazeni = Objekt(d.souradniceZobrazeni);
            BodySystemu(Objekt(d.souradniceIdenticke), zobrazeni, false);
            zapsatSouradnice("E-01-1 " + t.identickeBody + " - " + t.vstupniSystem2, n, j, zobrazeni, 1);
            BodySystemu(*d.souradniceIdenticke, zobrazeni, true);
            // Unlike part D, the output-system table here also uses the fixed type 1.
            zapsatSouradnice("E-01-2 " + t.identickeBody + " - " + t.vystupniSystem2, n, j, zobrazeni, 1);
        }
        if (s.infoTransKlic2) zapsatInfoBodASmernik("E-02 " + j.nadpis.zakladniInfoTransformaceBodASmernik, n, j, b);
        if (s.sourTrans2)
            zapsatSouradnice("E-03 " + p.transformovane + " " + MalaPismena(p.souradnice), n, j, b.souradnice,
                             TypSouradnicPresnost(s.sourTrans2Presnost), d.odchylkaJednotkovaAprior,
                             d.odchylkaJednotkovaAposterior);
        if (s.elipTrans2)
            zapsatElipsoid("E-04 " + p.transformovane + " " + MalaPismena(t.elipsoidy), n, j, b.souradnice,
                           PresnostVolby(s.elipTrans2Presnost), d.odchylkaJednotkovaAprior,
                           d.odchylkaJednotkovaAposterior);
    } catch (...) {
        Clear();
        jeProtokol = false;
        return false;
    }
    jeProtokol = true;
    return true;
}
