#pragma once
// The project commands of a desktop program: new, open (from the open window, a recent list,
// the command line or a file dropped on the window), save to the current file, save as, close;
// the question about unsaved changes, asked only when the project changed since it was last
// saved or opened; and the question before a save replaces an existing file. They talk to the
// user only through the user services of the core, so the tests drive them without a window.
#include <cstdint>
#include <string>
#include <vector>

class Tjadro;

// A fingerprint of everything a project file of the core would hold, but the language (the
// user's choice of the moment, not a change of the work).
std::uint64_t OtiskProjektu(const Tjadro& jadro);
// The project is as saved (after a save or an open, and for the empty start).
void OznacitUlozeny(Tjadro& jadro);
// Something changed since the last save or open.
bool JeZmeneno(const Tjadro& jadro);

// Before the input is replaced or the program ends: when something changed, asks whether to
// save it (and saves on "yes"). True when the work may go on; false when the user stayed or the
// save did not happen.
bool PripravitZmenu(Tjadro& jadro);

// "Nový projekt" / "Zavřít projekt": after PripravitZmenu, empties the input lists, the results,
// the reports and the file register, forgets the undo steps, and puts the settings back to their
// factory values except the language, the units and the decimals (the user's own). False when
// the user stayed. Without `zeptat` the caller has asked.
bool NovyProjekt(Tjadro& jadro, bool zeptat = true);

// "Otevřít projekt": PripravitZmenu (with `zeptat`), the open window, then OtevritProjektSoubor.
bool OtevritProjektZOkna(Tjadro& jadro, bool zeptat = true);
// Opens the project `cesta` as the open command does after its window: reads it with its
// progress, tells what it brought or why it could not be read, forgets the undo steps. With
// `zeptat` it first asks about unsaved changes. True when the project was read.
bool OtevritProjektSoubor(Tjadro& jadro, const std::string& cesta, bool zeptat = true);

// "Uložit projekt" (Ctrl+S): to the file of the open project, or as "Uložit jako" when there
// is none. True when written.
bool UlozitProjektPrikaz(Tjadro& jadro);
// "Uložit jako projekt": the save window, the question before a file is replaced, the save.
bool UlozitProjektJakoPrikaz(Tjadro& jadro);

// Files named on the command line or dropped on the main window, opened as their menu commands
// would: a project (.kpj, the first one) first, then raw observation files (.mtx, .asc) added as
// "Přidat ..." adds them. Any other file is named in a message. Returns the number of files
// opened or added; `projekt` (optional) tells whether a project was opened.
int OtevritSoubory(Tjadro& jadro, const std::vector<std::string>& cesty, bool* projekt = nullptr);
// Raw observation files of one type (0 matrix, 1 measurement format) added as "Přidat ..." adds
// the files chosen in its window; recorded as one undo step. Returns the files added.
int PridatSurovaSoubory(Tjadro& jadro, const std::vector<std::string>& cesty, int typ);

// Before a save writes `cesta`: when the file exists, asks whether to replace it. True when the
// save may go on.
bool PotvrditPrepsani(Tjadro& jadro, const std::string& cesta);
