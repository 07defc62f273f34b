#pragma once
// The network adjustment command of the main window.
class Tjadro;

// Adjusts the network prepared by the analysis: loading, the robust phase with the outlier
// rejection when it is switched on for a quantity present, Gauss-Newton iterations, the
// evaluation and the drawing data. The busy label shows the step: "[1]" loading, "[2/i]"
// robust iteration i, "[3]" outlier rejection, "[4/i]" iteration i, "[5]" evaluation.
// Non-convergence asks confirmation 1 (robust) or 2 (iterations); a refused confirmation ends
// the command without a message. A failed step shows its message (4-8, any other fault 0),
// clears both models and the drawing data and leaves the network not adjusted.
// A second call while the network is adjusted changes nothing.
// Returns true when the network is adjusted (the results window is then opened).
bool VyrovnaniSite1(Tjadro& jadro);
