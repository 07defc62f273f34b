#pragma once
// Commands of the main window that change the raw observation list as a whole: adding raw
// files, saving and exporting, face order, finding simultaneous sets, mirroring and deleting.
// They talk to the user only through the user services of the core.
#include <string>
#include <vector>

#include "foundation/Info.h"

class Tjadro;

// "Přidat ..." Lets the user choose raw files, reads them into mereniSurova, identifies the
// sets and shows how many of the added files were read. Returns the number of files added,
// kCteniZruseno (shell/CteniSPrubehem.h) when the user cancelled the read in its progress
// window: then nothing was added and nothing is shown.
int PridatSurovaMereni(Tjadro& jadro);

// "Uložit jako ..." Saves mereniSurova in the format the user chooses. A failed save shows
// message 28 and leaves the previous file as it was. True when a file was written.
bool UlozitSurovaMereniJako(Tjadro& jadro);

// "Exportovat ..." Exports the mark-to-mark values (mereniKamen) like UlozitSurovaMereniJako.
bool ExportovatMereniKamen(Tjadro& jadro);

// "Setřídit měřění dle polohy dalekohledu": every set that starts in face II is reversed.
void SeraditMereniDlePolohy(Tjadro& jadro);

// "Najít měřické skupiny": simultaneous sets are rewritten into the classic order.
void NajitMerickeSkupiny(Tjadro& jadro);

// "Zrcadlit měření nezařazená do skupin": records outside the sets get a mirrored partner.
void ZrcadlitMereniBezSkupin(Tjadro& jadro);

// "Smazat měření nezařazená do skupin", after confirmation. True when records were deleted.
bool SmazatMereniBezSkupin(Tjadro& jadro);

// "Smazat": deletes the records selected in the grid (one Boolean per row) after
// confirmation. True when records were deleted.
bool SmazatVybranaMereni(Tjadro& jadro, const std::vector<bool>& vybrano);

// Writes the list of the newly added files into the added-files log (protokolSoubory).
void ZapsatProtokolPridanychSouboru(Tjadro& jadro, const Tsoubory& noveSoubory);

// After the raw list changed: the sets of the changed stations are identified again and the
// raw observations are checked.
void ObnovitSurovaMereni(Tjadro& jadro);

// `jmeno` with the extension `pripona` appended unless it already ends with it (in any case).
std::string JmenoSPriponou(const std::string& jmeno, const std::string& pripona);
