#pragma once
// Drawing data of the adjusted network: the points with their plane coordinates, fixed flag
// and error ellipse, and one record per pair of points connected by observations with the
// number of observations of each kind between them.
//
// Only the pairs that are connected are stored: the records keep the order of the pairs
// (0,1), (0,2), ..., (1,2), ... and their counts, but a network of n points does not need
// n(n-1)/2 records or an n x n count table in memory.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Typy.h"

// The scales of the error ellipses offered by the drawing (the ellipse scale index of the
// settings points into them); the DXF writer uses them as well.
const std::array<int, 12>& ZvetseniElips();

class Tmodel2;
class Tsouradnice;
class TvektorMereni;

struct TgrafikaBod {
    std::string cislo;
    real X = 0;          // first plane coordinate as drawn (m)
    real Y = 0;
    real a_delka = 0;    // error ellipse (cofactor values, m)
    real b_delka = 0;
    real a_smernik = 0;  // bearing of the major axis (rad)
    bool JeFixni = false;
};

struct TgrafikaZaznam {
    int32_t iStn = 0;    // the smaller point index
    int32_t iCil = 0;
    int32_t delkaS = 0;  // slope distances
    int32_t smer = 0;    // horizontal directions
    int32_t zenit = 0;   // zenith angles
    int32_t smernik = 0; // supplementary bearings
    int32_t delkaH = 0;  // supplementary distances
    int32_t prevyseni = 0;
    bool JePlny = false;
};

class TgrafikaData {
public:
    std::vector<TgrafikaBod> body;
    std::vector<TgrafikaZaznam> mereni;
    real odchylkaJednotkovaAprior = 0;
    real odchylkaJednotkovaAposterior = 0;
    int32_t pocetBodu = 0;
    int32_t pocetMereni = 0;

    TgrafikaData() = default;
    TgrafikaData(int32_t pocetBodu, int32_t pocetZaznamu);

    void Clear();
    void Kopiruj(const TgrafikaData& zdroj);
    // Kopiruj; in the mathematical system (flag false) X and Y of every point are negated.
    void KopirujDXF(const TgrafikaData& zdroj, bool souradnicovySystem);
    // Removes the records not in use, keeping the order (pocetMereni is not changed).
    void SmazPrazdneZaznamy();
    // Points (and with nacistMereni the pair records) from the adjusted model. False, and
    // the object empty, when the model has no points.
    bool NacistModel(const Tmodel2& model, bool nacistMereni);
    // Adds one observation kind (1 slope distances, 2 directions, 3 zenith angles,
    // 4 bearings, 5 supplementary distances, 6 height differences) of the first `pocet`
    // records of `vektor` to the pair records.
    bool NacistMereniDleTypu(const TvektorMereni& vektor, int druh, int32_t pocet);
    // Coordinates, fixed flags and ellipse bearings from a point list in the same order
    // (geodetic system: X, Y as they are; mathematical: swapped, bearing pi/2 - bearing).
    bool PrepsatSouradnice(const Tsouradnice& souradnice, bool souradnicovySystem);
    // One line per record: the nine fields separated by blanks, JePlny "-1"/"0", lines
    // joined by CR LF without a final line break.
    std::string mereni2Str() const;

private:
    // Number of the pair (i, k), i < k, in the order (0,1), (0,2), ..., (1,2), ...
    int64_t CisloDvojice(int32_t i, int32_t k) const;
    // Record of the pair; a record not in use is inserted at its place in pair order.
    TgrafikaZaznam& ZaznamDvojice(int32_t i, int32_t k);
    std::vector<int64_t> cislaDvojic;   // pair numbers of the records, ascending
};
