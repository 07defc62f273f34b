#pragma once
// The analysis of the raw observations: from the raw list, the fixed-point input and the
// scale factors to the inputs of the adjustment (the observations prepared for it, the
// approximate coordinates of the points to be determined, the fixed points) and to the
// comparisons of measured with computed distances.
class Tinfo;
class Tmereni;
class Tnastaveni;
class Tsouradnice;
struct TorientaceSkupin;
struct TpriblizneZprava;

// Replaces the first seven lists completely and sets info.analyzaMereni; the last three
// are inputs and are not changed. The caller has checked that there are at least two fixed
// points and no error in the fixed-point list. Returns the number of reduced records of
// `mereniDoVyrovnani`. An arithmetic fault of the reduction raises std::domain_error.
// `zprava` (optional) gets the points of the second approximation that were placed in local
// frames and those that could not be placed (their observations are dropped).
// `orientace` (optional) gives the orientation differences of the sets measured with the circle
// turned (Tmereni::OrientaceSkupin with the set-difference limit of directions); without it they
// are found here.
int AnalyzaMereni(Tmereni& mereniDoVyrovnani, Tmereni& mereniFixniDelky, Tmereni& mereniVsechnyDelky,
                  Tinfo& info, const Tnastaveni& nastaveni, Tsouradnice& souradniceFixni,
                  Tsouradnice& souradniceProblizne, const Tsouradnice& souradniceMeritko,
                  const Tsouradnice& souradniceFixniVstup, const Tmereni& mereniSurova,
                  TpriblizneZprava* zprava = nullptr, const TorientaceSkupin* orientace = nullptr);
