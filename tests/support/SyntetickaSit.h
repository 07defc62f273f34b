#pragma once
// Synthetic networks that know the truth.
//
// From the true coordinates of the point marks the generator produces raw total-station
// observations (horizontal directions, zenith angles, slope distances) in repeated sets and both
// telescope faces, with instrument and target heights, optional Gaussian noise from a seeded
// generator and planted gross errors. The raw values are the exact inverse of the program's
// reduction chain (reduction to the marks with instrument and target heights, reference level on
// the sphere, projection scale factors): reducing the noise-free face means with the true
// coordinates gives back
//   distance     SikmaDelkaMeritko(A, B, m) = sqrt(dX^2 + dY^2 + m^2 dZ^2)
//   zenith angle ZenitBoduMeritko(A, B, m)  = acos(m dZ / distance)
//   direction    bearing(A, B) - orientation of the station (plus the set offset)
// with m the distance scale of the line, which is what the adjustment computes from coordinates.
//
// The writer puts the network into a folder in the program's own text formats: raw observations
// ".mtx" and/or ".asc", the fixed points (XYZ or YXZ), the scale factors, the supplementary
// observations, and for the tests the true coordinates of every point and the list of planted
// gross errors.
//
// Internal units are radians and metres; the files are written in the chosen display units.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Typy.h"

// One point mark.
struct TsyntetickyBod {
    std::string cislo;
    real X = 0, Y = 0, Z = 0;
    bool jeFixni = false;
    real zkresleni = -1;   // scale factor of the projection at the point; <= 0: none of its own
};

// One target of a station.
struct TsyntetickyCil {
    std::string cislo;
    real vyskaCil = 0;        // target height (m)
    bool merenaDelka = true;  // false: the pointings carry distance 0 (not measured)
};

// One station occupation; the pointings go to the targets in list order.
struct TsyntetickeStanovisko {
    std::string cislo;
    real vyskaStn = 0;        // instrument height (m)
    real orientace = 0;       // circle orientation (rad): reading = bearing - orientace
    std::vector<TsyntetickyCil> cile;
};

// Order of the pointings within one set.
enum class TporadiPoloh {
    klasicke,     // face I on T1..Tn, then face II on Tn..T1
    druhaPrvni,   // face II on T1..Tn, then face I on Tn..T1 (set in reverse face order)
    zaSebou       // T1 I, T1 II, T2 I, T2 II, ... (both faces one right after the other)
};

// A planted gross error. `velikost` is the error of the face mean when both faces carry it:
// the direction and the distance of face II get +velikost, the zenith angle of face II gets
// -velikost (so that the face mean of the zenith angle moves by +velikost). An error in one face
// only moves the face mean by half of it.
struct ThrubaChyba {
    int stanovisko = 0;        // index into TsyntetickaSit::stanoviska (0-based)
    std::string cil;           // target point number
    int skupina = 0;           // set number (1-based); 0 = every set
    int poloha = 0;            // 1 face I, 2 face II, 0 both faces
    int velicina = 2;          // 1 slope distance, 2 horizontal direction, 3 zenith angle
    real velikost = 0;         // m or rad
};

// A supplementary observation; the value is computed from the truth.
struct TsyntetickyDoplnek {
    int druh = 1;              // 1 bearing, 2 slope distance, 3 height difference, 4 vertical plumbing
    std::string cisloStn, cisloCil;   // from/to, station/target, lower/upper
    real vyskaStn = 0, vyskaCil = 0;  // slope distances only
};

// Reduction settings of the program that the raw values must invert.
struct TsyntetickaRedukce {
    real polomerRefPlochy = 6380000;  // R (m)
    real zakladniZkresleni = 1;       // scale factor of points without their own
    int typHladiny = 0;               // 0 zero level, 1 mean level of the network, 2 level at vyskaHladiny
    real vyskaHladiny = 500;          // m
};

struct TsyntetickaSit {
    std::vector<TsyntetickyBod> body;
    std::vector<TsyntetickeStanovisko> stanoviska;
    int pocetSkupin = 2;
    TporadiPoloh poradiPoloh = TporadiPoloh::klasicke;

    // Instrument errors; both cancel in the face means.
    real kolimacniChyba = 0;          // rad; face I reads +c/sin(zenith), face II -c/sin(zenith)
    real indexovaChyba = 0;           // rad; added to the zenith angle in both faces
    // Orientation offset of the circle per set (rad, index = set - 1; missing entries 0). Offsets
    // within the set limit (10 mgon by default) stay in the readings the program averages; larger
    // ones are a circle turned between the sets, which the program reduces to the first set.
    std::vector<real> posunSkupiny;

    // Noise of one reading (one face), Gaussian; 0 = none.
    real sigSmer = 0, sigZenit = 0;   // rad
    real sigDelka = 0;                // m
    real sigDelkaPpm = 0;             // parts per million of the distance, added to sigDelka
    real sigDoplnekSmernik = 0, sigDoplnekDelka = 0, sigDoplnekPrevyseni = 0;
    std::uint64_t semeno = 1;         // seed of the noise

    std::vector<ThrubaChyba> hrubeChyby;
    std::vector<TsyntetickyDoplnek> doplnky;
    TsyntetickaRedukce redukce;
};

// One raw pointing as generated (internal units, before rounding to the file decimals), in the
// order of the raw file: index in `zaznamy` = line index of the ".mtx" file.
struct TsyntetickyZaznam {
    int poradi = 0;           // station occupation, 1-based
    int skupina = 0;          // set, 1-based
    bool poloha = true;       // true face I
    std::string cisloStn, cisloCil;
    real vyskaStn = 0, vyskaCil = 0;
    real smer = 0, zenit = 0, delka = 0;
};

// The truth of one line station -> target (one per target of every station occupation).
struct TpravdaMereni {
    int poradi = 0;                    // station occupation, 1-based
    std::string cisloStn, cisloCil;
    real smernik = 0;                  // true bearing
    real smer = 0;                     // noise-free face-mean reading of set 1: norm(smernik - orientace + posun of set 1)
    real zenitSurovy = 0;              // noise-free face-mean zenith angle as measured
    real delkaSurova = 0;              // noise-free slope distance as measured (0 when not measured)
    real zkresleniDelky = 1;           // distance scale m of the line
    real zenitRedukovany = 0;          // reduced zenith angle = ZenitBoduMeritko(A, B, m)
    real delkaRedukovana = 0;          // reduced distance = SikmaDelkaMeritko(A, B, m) (0 when not measured)
    real delkaZnacky = 0;              // mark-to-mark distance = delkaRedukovana / m
};

// A planted gross error as it went into the raw records.
struct ThrubaChybaZapsana {
    ThrubaChyba chyba;
    int poradi = 0;                    // station occupation, 1-based
    std::string cisloStn;
    std::vector<int> zaznamy;          // indices into TvysledekSite::zaznamy that carry it
};

// A supplementary observation with its values.
struct TpravdaDoplnek {
    TsyntetickyDoplnek doplnek;
    real hodnota = 0;                  // value as written (with noise): bearing, slope distance, height difference; 0 for plumbing
    real hodnotaPravda = 0;            // noise-free value; plumbing: horizontal distance of the two
                                       // points (0 when they lie on one vertical, otherwise the plumbing is wrong)
    real zkresleniDelky = 1;           // slope distances: distance scale m
    real delkaZnacky = 0;              // slope distances: true chord between the marks
};

struct TvysledekSite {
    // Written files (empty when not written).
    std::string souborMtx, souborAsc;
    std::string souborFixni;           // fixed points
    std::string souborMeritko;         // scale factors (only when some point has one)
    std::string souborPravda;          // true coordinates of every point (coordinate file format)
    std::string souborHrubeChyby;      // list of planted gross errors
    std::string souboryDoplnek[4];     // bearings, slope distances, height differences, plumbing

    real vyskaHladiny = 0;             // the reference level H0 used
    std::vector<TsyntetickyZaznam> zaznamy;
    std::vector<TpravdaMereni> pravda;
    std::vector<ThrubaChybaZapsana> hrubeChyby;
    std::vector<TpravdaDoplnek> doplnky;
};

// Units and decimals of the written files (codes of the program's display units).
struct TformatSyntetickeSite {
    int uhel = 1;                      // 0 rad, 1 gon, 2 degrees, 3 D.MMSS
    int delka = 0;                     // 0 m, 1 ft
    int souradnice = 0;                // 0 m, 1 ft
    int poradiSouradnice = 0;          // 0 XYZ, 1 YXZ
    int desetinnychUhel = 8;           // at least 4 for D.MMSS
    int desetinnychDelka = 6;
    int desetinnychSouradnice = 6;
    int desetinnychMeritko = 10;
    bool zapsatMtx = true;
    bool zapsatAsc = true;
    std::string nazev = "sit";         // base of the file names
};

// Generates the raw records and the truth without writing anything.
// False with a reason in `chyba` for an inconsistent network (unknown or duplicate point
// numbers, a station observing itself, a target twice at one station, no set, a line whose
// reduction cannot be inverted, ...).
bool GenerovatSyntetickouSit(const TsyntetickaSit& sit, TvysledekSite& vysledek, std::string& chyba);

// Generates and writes every file into `slozka` (which must exist). File names:
// <nazev>.mtx, <nazev>.asc, <nazev>_fixni.txt, <nazev>_meritko.txt, <nazev>_pravda.txt,
// <nazev>_hrube_chyby.txt, <nazev>_doplnek_smernik.txt, <nazev>_doplnek_delka.txt,
// <nazev>_doplnek_prevyseni.txt, <nazev>_doplnek_provazeni.txt.
bool ZapsatSyntetickouSit(const TsyntetickaSit& sit, const TformatSyntetickeSite& format,
                          const std::string& slozka, TvysledekSite& vysledek, std::string& chyba);

// ---- the same network as program objects, for tests that skip the files

class Tmereni;
class Tnastaveni;
class Tsouradnice;

// Display units of the format, the reduction settings of the network and the coordinate file
// order (input and output) in the settings; everything else is left as it is.
void NastavitSyntetickouSit(Tnastaveni& nastaveni, const TsyntetickaSit& sit, const TformatSyntetickeSite& format);
// The raw records as the raw-file readers give them, with the unrounded values: stations 1, 2,
// ..., no sets assigned, the face from the zenith angle, every other field empty.
void SyntetickaSurovaMereni(const TvysledekSite& vysledek, Tmereni& mereni);
// The fixed points as reading the fixed-point file gives them (full, fixed, numbered 1, 2, ...).
void SyntetickeFixniBody(const TsyntetickaSit& sit, Tsouradnice& body);
// The scale-factor list (the points that have their own scale factor).
void SyntetickaMeritka(const TsyntetickaSit& sit, Tsouradnice& body);

// Layouts for tests and benchmarks.
struct TparametrySyntetickeSite {
    int pocetBodu = 30;
    int pocetFixnich = 4;              // spread over the network (farthest-point choice)
    bool fixniVRozich = false;         // instead: the points nearest the corners of the layout
                                       // (lower-left, upper-right, lower-right, upper-left, then
                                       // the farthest-point choice for more than four)
    int pocetSousedu = 5;              // every station observes its k nearest points
    int pocetStanovisek = -1;          // -1: every point is a station; otherwise the first n points
    bool nahodne = false;              // false: regular grid; true: random layout with a minimum spacing
    real rozestup = 150;               // grid step / mean spacing (m)
    real vyskaZaklad = 300;            // heights: base + smooth relief + random part (m)
    real vyskaRozptyl = 20;
    real zkresleniZaklad = -1;         // > 0: every point gets a scale factor zkresleniZaklad + gradient * (X - Xmin) / 1000
    real zkresleniGradient = 0;
    int pocetSkupin = 2;
    bool nahodnaOrientace = true;      // random circle orientation per station
    std::uint64_t semeno = 1;          // seed of the layout (and of the noise)
    std::string prvniCislo = "1001";   // numbers are consecutive integers from this one
    // Noise and gross errors copied into the network.
    real sigSmer = 0, sigZenit = 0, sigDelka = 0, sigDelkaPpm = 0;
    real podilBezDelky = 0;            // share of the lines (0..1) whose distance is not measured
    int pocetDoplnku[3] = {0, 0, 0};   // supplementary bearings, slope distances, height differences
                                       // along random lines of the network
    real sigDoplnekSmernik = 0, sigDoplnekDelka = 0, sigDoplnekPrevyseni = 0;
    int pocetHrubychChyb = 0;          // planted in random lines, every set, both faces
    real hrubaChybaUhel = 0.01;        // rad (about 0.64 gon)
    real hrubaChybaDelka = 0.1;        // m
};

// Builds the layout; every point is observed and the observation graph is connected.
TsyntetickaSit VytvoritSyntetickouSit(const TparametrySyntetickeSite& parametry);

// Two layouts of `parametry` side by side, the second shifted by its width and two spacings
// in Y, with its numbers from `prvniCisloDruheho` and no fixed points of its own. Inside each
// cluster the observations are those of the layout; the clusters are joined only by
// directions and zenith angles without distances: the `pocetSpojek` stations of the second
// cluster nearest the first observe the two points of the first cluster nearest the second,
// and the two stations of the first cluster nearest the second observe one point of the
// second each (different points).
TsyntetickaSit VytvoritDvaShlukySpojeneSmery(const TparametrySyntetickeSite& parametry,
                                             const std::string& prvniCisloDruheho, int pocetSpojek = 3);
