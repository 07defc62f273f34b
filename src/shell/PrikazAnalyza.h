#pragma once
// "Analýza měření": the analysis of the raw observations as a command of the core. It checks
// the inputs, runs the analysis pipeline, prepares the supplementary observations and the
// a-priori accuracy, reports every failure by its numbered message and undoes its partial
// results after an abort.
class Tjadro;

struct TvysledekAnalyzy {
    bool uspech = false;             // the analysis is done (info.jeAnalyzaSurovaMereni)
    bool smazanyPrazdneZaznamy = false;  // trailing empty raw records were removed: refresh the grid
};

TvysledekAnalyzy AnalyzaSuroveMereni1(Tjadro& jadro);
