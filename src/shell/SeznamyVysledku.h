#pragma once
// The list kinds of the result windows: adjusted points, adjusted and rejected observations of
// one kind, orientation shifts, error ellipsoids, and the observation copies of the internal
// and external accuracy. Every kind is a view over the core's own lists: a cell is formatted
// when it is drawn, so a result of 100,000 observations costs nothing until it is shown.
// Deviations are scaled by the unit standard deviation the window chose when they are drawn.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/Tabulka.h"

class Tjadro;
class Tmodel2;
class TvektorMereni;
struct Tspolehlivost;

// The observation kinds of the result windows. Adjustment: 1 distance, 2 direction, 3 zenith
// angle; supplementary: 1 bearing, 2 distance, 3 height difference, 4 plumbing.
struct TvektorVysledku {
    TvektorMereni* vektor = nullptr;
    bool uhel = false;      // angle units (direction, zenith angle, bearing), else length units
    int pocet = -1;         // rows in use (-1 every record of the vector)
    std::function<std::string(const Tjazyk&)> nazev;   // the kind name: the group caption over the values
    int blok = -1;          // its block of observation equations in the reliability (Tspolehlivost::blok)
};
TvektorVysledku VektorVyrovnani(Tmodel2& model, int kod);
TvektorVysledku VektorDoplnku(Tmodel2& model, int kod);
// The name of a kind ("Šikmá délka", ...), supplementary distances with "(doplněk)".
std::string NazevVyrovnani(const Tjazyk& j, int kod);
std::string NazevDoplnkuVysledku(const Tjazyk& j, int kod);

// The adjusted coordinates of the model (the grid of the results window); X and Y, values and
// captions, in the order of the settings.
TdruhSeznamu SeznamVyrovnanychBodu(Tsouradnice& souradnice, const Tnastaveni& nastaveni);

// Rejected observations of one kind: every record of the outlier model's vector, the rejected
// ones flagged (wedge in the target column, "find outlier", "select outliers"). Columns:
// (serial), station, target, measured value, residual, normed residual, limit residual.
TdruhSeznamu SeznamOdlehlychMereni(const TvektorVysledku& v, bool sPoradim);

// Adjusted observations of one kind: (serial), station, target, adjusted value, sigma0 x the
// cofactor deviation (deviation units), residual, normed residual. With the reliability of the
// network also its columns under one group caption: redundancy number r, deviation of the
// residual, standardised residual w, minimal detectable bias (deviation units), the external
// reliability in position and height (coordinate deviation units) and the control ("ok",
// "weak", "none"; `jazyk` gives these words). A plumbing record shows its X and Y equations
// as "x / y". A value that does not apply is "- ".
TdruhSeznamu SeznamVyrovnanychMereni(const TvektorVysledku& v, real sigma0, bool sPoradim,
                                     std::shared_ptr<const Tspolehlivost> spolehlivost = {},
                                     const Tjazyk* jazyk = nullptr);

// The reliability of the adjusted network when it is computed: the adjustment is there and
// the report's reliability switch is on; null otherwise (or when it cannot be computed).
std::shared_ptr<const Tspolehlivost> SpolehlivostVysledku(const Tjadro& jadro);

// The lines of the information window of the adjustment: a line saying that the adjustment
// did not converge (only then), the information list of the report, and with the reliability
// its summary: the sum of the redundancy numbers against the redundancy, the smallest r and
// the largest MDB of each kind, the counts of uncontrolled and weakly controlled observations
// and the global test with its bounds and verdict.
std::vector<std::string> InformaceVyrovnani(const Tjadro& jadro, const Tspolehlivost* spolehlivost);

// Adjusted orientation shifts: serial, station, value, sigma0 x deviation.
TdruhSeznamu SeznamOrientacnichPosunu(const TvektorMereni& posun, real sigma0);

// Error ellipsoids of the first `pocetBodu` points: three rows per point (a, b, c), each with
// the point number on its first row, the semi-axis x sigma0 (length deviation units), its
// bearing and its zenith angle.
TdruhSeznamu SeznamElipsoidu(const Tsouradnice& souradnice, int pocetBodu, real sigma0);

// The observation copies of the accuracy from the data: `velicina` 1 slope distance,
// 2 direction, 3 zenith angle; `vnitrni` the repeated sets (7 columns), else the reciprocal
// pairs and triangles (6 columns). Rows outside their limit (poloha false) are flagged.
TdruhSeznamu SeznamPresnosti(const Tmereni& kopie, int velicina, bool vnitrni);
// The status texts of the accuracy windows: " outside / full" and the network deviation.
std::string StavPresnosti(const Tmereni& kopie);
std::string OdchylkaSitePresnosti(const Tjadro& jadro, int velicina, bool vnitrni);

// ---- sorting a result table without copying it
// The row order of a list by column `sloupec`: numbers by value as shown, other texts in
// point-number order, descending with `sestupne`; empty rows stay last; equal rows keep
// their order.
std::vector<int> PoradiDleSloupce(const TdruhSeznamu& d, int sloupec, bool sestupne, const Tnastaveni& n);
// The same list seen through a row order (`poradi[r]` is the row of `d` shown as row r). Only
// the row numbers are held; marks that compare neighbouring rows (hidden repeats, group lines)
// are left out, as the neighbours are no longer those of the list.
TdruhSeznamu SerazenyPohled(const TdruhSeznamu& d, std::shared_ptr<const std::vector<int>> poradi);
