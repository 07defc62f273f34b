#pragma once
// A report document ("protokol"): a list of text items that the report routines fill with the
// introduction, the part headings and the sections, and that the report window shows and
// saves. An item may itself hold CR LF pairs; the document's text is every item followed by
// CR LF.
//
// The section writers append one section each: a titled, legended, column-aligned table or a
// label/value list. A writer whose data are empty writes nothing at all, not even its title.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Info.h"
#include "foundation/Typy.h"
#include "report/ProtokolTabulka.h"

class Tnastaveni;
class Tjazyk;
class Tmereni;
class Tsouradnice;
class Tvahy;
class TvektorMereni;
class TvektorDoplnek;
class TdoplnkoveMereni;
class TvektorSouradnice;
struct TorientaceSkupin;
class TmodelTransformaceVyrovnani;
class TmodelTransformacePrevod;
struct TpriblizneZprava;
struct Tspolehlivost;

// What the report reads from an adjusted network model (or from its outlier copy).
struct TvysledekVyrovnani {
    const TvektorMereni* smer = nullptr;
    const TvektorMereni* zenit = nullptr;
    const TvektorMereni* delka = nullptr;
    const TvektorMereni* posun = nullptr;
    const TvektorDoplnek* doplnek = nullptr;
    const Tsouradnice* souradnice = nullptr;
    real odchylkaJednotkovaAprior = -1;
    real odchylkaJednotkovaAposterior = -1;
    int pocetSmer = -1, pocetZenit = -1, pocetDelka = -1;
    int pocetSmerOdlehly = -1, pocetZenitOdlehly = -1, pocetDelkaOdlehly = -1;
    int pocetMereni = -1;
    int pocetSouradnicUrcovanych = -1, pocetSouradnicFixnich = -1;
    int pocetPosunu = -1;
    int pocetNadbytecnych = -1;
    bool probehloVycovaniOdlehlych = false;
};

// The view of a model: any type with the fields of the network adjustment model.
template <class M>
TvysledekVyrovnani VysledekModelu(const M& m)
{
    TvysledekVyrovnani v;
    v.smer = &m.smer;
    v.zenit = &m.zenit;
    v.delka = &m.delka;
    v.posun = &m.posun;
    v.doplnek = &m.doplnek;
    v.souradnice = &m.souradnice;
    v.odchylkaJednotkovaAprior = m.odchylkaJednotkovaAprior;
    v.odchylkaJednotkovaAposterior = m.odchylkaJednotkovaAposterior;
    v.pocetSmer = m.pocetSmer;
    v.pocetZenit = m.pocetZenit;
    v.pocetDelka = m.pocetDelka;
    v.pocetSmerOdlehly = m.pocetSmerOdlehly;
    v.pocetZenitOdlehly = m.pocetZenitOdlehly;
    v.pocetDelkaOdlehly = m.pocetDelkaOdlehly;
    v.pocetMereni = m.pocetMereni;
    v.pocetSouradnicUrcovanych = m.pocetSouradnicUrcovanych;
    v.pocetSouradnicFixnich = m.pocetSouradnicFixnich;
    v.pocetPosunu = m.pocetPosunu;
    v.pocetNadbytecnych = m.pocetNadbytecnych;
    v.probehloVycovaniOdlehlych = m.probehloVycovaniOdlehlych;
    return v;
}

// Everything the adjustment report reads. `mereniZobrazeni` is the working list that the
// report overwrites with the face differences, face means or set means.
struct TdataVyrovnani {
    const Tnastaveni* nastaveni = nullptr;
    const Tjazyk* jazyk = nullptr;
    Tmereni* mereniSurova = nullptr;  // the face values of its pairs are written into it by the preparations
    Tmereni* mereniZobrazeni = nullptr;
    const Tmereni* mereniKamen = nullptr;
    const Tsouradnice* souradniceFixni = nullptr;
    const Tsouradnice* souradniceProblizne = nullptr;
    const Tmereni* mereniDoVyrovnani = nullptr;
    const TdoplnkoveMereni* doplnek = nullptr;
    const Tvahy* vahy = nullptr;
    TvysledekVyrovnani model;
    TvysledekVyrovnani modelOdlehly;
    const TpriblizneZprava* priblizne = nullptr;  // points placed in local frames and unplaced ones
    // The reliability of the network, for its section (written only when both this and its
    // switch are there).
    std::shared_ptr<const Tspolehlivost> spolehlivost;
    // False when the user let a non-converging adjustment go on: the header says so.
    bool konvergovalo = true;
};

// Everything the two transformation reports read. `souradniceZobrazeni` is the working list
// that the reports fill with one system's records of the identical pairs.
struct TdataTransformace {
    const Tnastaveni* nastaveni = nullptr;
    const Tjazyk* jazyk = nullptr;
    const Tsouradnice* souradniceIdenticke = nullptr;
    Tsouradnice* souradniceZobrazeni = nullptr;
    const TmodelTransformaceVyrovnani* modelTransformace = nullptr;
    const TmodelTransformaceVyrovnani* modelTransformaceOdlehly = nullptr;
    const TmodelTransformacePrevod* modelPrevod = nullptr;
    const TmodelTransformacePrevod* modelBodASmernik = nullptr;
    // unit standard deviations of the network adjustment (transformed coordinates and ellipsoids)
    real odchylkaJednotkovaAprior = -1;
    real odchylkaJednotkovaAposterior = -1;
};

// Precision of the a-priori / a-posteriori values of a section: 1 a priori, 2 a posteriori, 3 both.
enum : int { presnostApriorni = 1, presnostAposteriorni = 2, presnostObe = 3 };

// The fixed mappings of the report options to the writers' type codes (values outside the
// listed range are taken as the factory value).
int TypSouradnicMeritko(int volba);      // 0 -> P2 (with scale factor), 1 -> P1
int TypMereniOdchylky(int volba);        // 0 -> O4 (with deviations), 1 -> O2
int TypSouradnicOdchylky(int volba);     // 0 -> P3 (with deviations), 1 -> P1
int TypSouradnicPresnost(int volba);     // 0, 1, 2 -> P4, P5, P6
int PresnostVolby(int volba);            // 0, 1, 2 -> precision 1, 2, 3

// The precision suffix of a title: " (A priori accuracy)" and so on.
std::string PriponaPresnosti(int presnost, const Tjazyk& jazyk);

class Tprotokol {
public:
    std::vector<std::string> text;

    // Date and time of the "Created" line of the part headings. Tests may replace it.
    static std::function<std::string(const Tjazyk&)> casVytvoreni;
    // The current local time as "dd.mm.yyyy hh:mm:ss" (Czech) or "dd/mm/yyyy hh:mm:ss".
    static std::string AktualniCas(const Tjazyk& jazyk);

    void Clear() { text.clear(); }
    // Every item followed by CR LF.
    std::string Text() const;
    // Number of lines of the text (as the report window counts them).
    int PocetRadku() const;
    // Saves the text (UTF-8, CR LF) through a temporary file; false with a reason.
    bool Ulozit(const std::string& cesta, std::string& chyba) const;

    // The introduction: product, version and date, and a row of "*".
    void Uvod(const Tjazyk& jazyk);
    // Heading of part 1..5 (A..E).
    void Halvicka(int cast, const Tjazyk& jazyk);

    // The frame of a table section around a built table (title, legend, data).
    void ZapsatTabulku(const std::string& nadpis, const TtabulkaProtokolu& tabulka, const Tjazyk& jazyk);
    // The frame of an information list.
    void ZapsatInfoSeznam(const std::string& nadpis, const TinfoSeznam& seznam);

    // ---- section writers (each appends one section; nothing when its data are empty)
    // typ 1 raw (O1), 2 per face or set (O2), 3 mean of sets (O3), 4 with deviations (O4)
    void zapsatMereni(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                      const Tmereni& mereni, const Tvahy& vahy, int typ);
    // The sets reduced to the orientation of the first set of their station: station, set, the
    // set it was compared with, the shared targets and the orientation difference.
    void zapsatOtoceneSkupiny(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                              const TorientaceSkupin& orientace);
    // typ 1 distance (S1), 2 bearing (S2), 3 height difference (S3), 4 plumbing (S4)
    void zapsatDoplnek(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                       const Tmereni& seznam, int typ);
    // typ 1 plain, 2 with scale factor, 3 with given deviations, 4 a priori, 5 a posteriori,
    // 6 both; the unit standard deviations serve the types 4 to 6
    void zapsatSouradnice(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                          const Tsouradnice& souradnice, int typ, real odchylkaApriorni = -1,
                          real odchylkaAposteriorni = -1);
    // typ 1 a priori, 2 a posteriori, 3 both
    void zapsatElipsoid(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                        const Tsouradnice& souradnice, int typ, real odchylkaApriorni, real odchylkaAposteriorni);
    // velicina 1 direction, 2 zenith angle, 3 distance
    void zapsatVnitrniPresnost(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                               const Tvahy& vahy, int velicina);
    void zapsatVnejsiPresnost(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                              const Tvahy& vahy, int velicina);
    // velicina 1 direction, 2 zenith angle, 3 distance, 4 supplementary distance, 5 bearing,
    // 6 height difference, 7 plumbing
    void zapsatOdlehleMer(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                          const TvektorMereni& vektor, int velicina);
    // velicina as above and 8 orientation shift; presnost 1..3
    void zapsatVyrMer(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                      const TvektorMereni& vektor, int presnost, int velicina, real odchylkaApriorni,
                      real odchylkaAposteriorni);
    // `priblizne` adds the block of the approximate coordinates when it names any point
    void zapsatInfoVyrovnani(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                             const TvysledekVyrovnani& model, const TvysledekVyrovnani& modelOdlehly,
                             const TpriblizneZprava* priblizne = nullptr);

    // The reliability of the network: one table per kind of observation (in the order of
    // the adjusted observations) and the summary with the global test.
    void zapsatSpolehlivost(const std::string& cislo, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                            const TvysledekVyrovnani& model, const Tspolehlivost& spolehlivost);
    // The whole adjustment report. Stores its success in `jeProtokol` and returns it; a
    // failure anywhere leaves the document empty.
    bool zapsatVyrovnani(bool& jeProtokol, const TdataVyrovnani& data);

    // ---- the transformation reports (ProtokolTransformace.cpp)
    // Outlier coordinate table RC: the rejected records of one identical-coordinate vector.
    void zapsatOdlehleSour(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                           const TvektorSouradnice& vektor);
    // Adjusted coordinate table VC; presnost 1..3 with the unit standard deviations of the
    // transformation model.
    void zapsatVyrSour(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                       const TvektorSouradnice& vektor, int presnost, real odchylkaApriorni, real odchylkaAposteriorni);
    // Information lists D-02 (identical points), D-03 (transformation key), E-02 (point and bearing).
    void zapsatInfoIdentBody(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                             const TmodelTransformaceVyrovnani& t, const TmodelTransformaceVyrovnani& u);
    // `spojka` joins the a-priori and the a-posteriori deviation (the information window uses " / ").
    void zapsatInfoTransKlic(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                             const TmodelTransformacePrevod& prevod, const TmodelTransformaceVyrovnani& t,
                             const std::string& spojka = " : ");
    void zapsatInfoBodASmernik(const std::string& nadpis, const Tnastaveni& nastaveni, const Tjazyk& jazyk,
                               const TmodelTransformacePrevod& b);
    // The whole reports of part D and part E; as zapsatVyrovnani.
    bool zapsatTransformaceSVyrovnanim(bool& jeProtokol, const TdataTransformace& data);
    bool zapsatTransformaceNaBodASmernik(bool& jeProtokol, const TdataTransformace& data);

    // Replaces the document with the log of the last `pocet` files of `soubory` (oldest first).
    bool zapsatPridatSoubor(const Tsoubory& soubory, int pocet, const Tjazyk& jazyk);
};
