#pragma once
// Checks of the observation lists and the point lists. They only flag and count; they never
// change or remove an observation or a point.
#include "observations/Mereni.h"
#include "points/Souradnice.h"

class Tnastaveni;
class Tchyby;

// Checks the records of the raw list that are not checked yet, a whole station setup at a
// time, refreshes the fifteen counters and stores the summary and total in `chyby`. Runs only
// when `vynutit` is set or the error summary switch (prepinac.prehledChyb) is on.
void ZkontrolovatMereni(Tmereni& mereni, const Tnastaveni& nastaveni, Tchyby& chyby, bool vynutit);
// Face check of the setup at list indices prvni..posledni (flags 6-9 and 14, face values).
void ZkontrolovatPolohy(Tmereni& mereni, int prvni, int posledni, const Tnastaveni& nastaveni);
// Set check of the setup at prvni..posledni (flags 10-13). The directions of sets measured with
// the circle turned are compared in the orientation of the first set (Tmereni::OrientaceSkupin).
void ZkontrolovatSkupiny(Tmereni& mereni, int prvni, int posledni, const Tnastaveni& nastaveni);
// Value check of the records prvni..posledni (flags 0-5).
void ZkontrolovatHodnoty(Tmereni& mereni, int prvni, int posledni, const Tnastaveni& nastaveni);
// Set and value checks of every setup of a derived list, then the counters.
void ZkontrolovatOdvozenaMereni(Tmereni& mereni, const Tnastaveni& nastaveni);
// Recomputes the fifteen counters of the list.
void SecistChyby(Tmereni& mereni);
// Some record of the list has flag `index`.
bool ExistujeChyba(const Tmereni& mereni, int index);

// Measured against computed distances: for every record of the set means with a distance whose
// station and target are full points of `body`, a copy with zapracovaniPoloha [0] measured
// distance between the marks, [1] computed, [2] computed - measured, and kontrola[0] set when
// the difference is over mezZeSouradnic.rozdil_delka.
void PorovnatDelky(const Tmereni& prumery, Tmereni& vystup, const Tsouradnice& body, const Tnastaveni& nastaveni);

// Duplicate numbers and positions of the fixed-point list (nastaveni.okno.bodyVstup 1) or of
// the transformation input list (2). With `vynutit` false nothing happens.
void KontrolaSouradnic(Tsouradnice& body, Tchyby& chyby, bool vynutit, const Tnastaveni& nastaveni);
// Duplicate numbers and scale factors out of range of the scale-factor list.
void KontrolaMeritek(Tsouradnice& body, Tchyby& chyby, bool vynutit, const Tnastaveni& nastaveni);
