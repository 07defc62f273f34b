#pragma once
// Opening and saving a project (main window), and saving the epoch file of an adjusted
// network. The commands talk to the user only through the user services of the core.
#include <string>

#include "shell/Projekt.h"

class Tjadro;

// Reads the project `cesta` into the core and does what follows a successful open: sets
// identified again, the input lists checked, the language texts refreshed, the raw analysis
// invalidated. A project that cannot be read leaves the core exactly as it was (settings,
// language, lists, file register and title); false with `chyba` saying why and where.
// A read cancelled in the progress report (TzruseniCteni, foundation/Prubeh.h) also leaves
// the core as it was, and the exception goes on to the caller.
bool NacistProjekt(Tjadro& jadro, const std::string& cesta, TchybaProjektu& chyba);

// "Otevřít projekt": asks before unsaved input is replaced, lets the user choose the file,
// reads it and tells the user what it brought or that it could not be read (naming the first
// bad line). True when a project was read; false without a message when the user cancelled the
// read in its progress window (the core is as it was).
bool ProjektOtevrit(Tjadro& jadro);

// Writes the input and the settings of the core to `cesta` (a failed write leaves the
// previous file as it was). True when the file was written.
bool UlozitProjektJadra(Tjadro& jadro, const std::string& cesta, TchybaProjektu& chyba);

// "Uložit projekt jako": the save window gives the name (the extension is appended unless
// the name already ends with it); a failed save shows message 28. True when written.
bool ProjektUlozitJako(Tjadro& jadro);

// The epoch data of the adjusted network of the core (the network model and the drawing data).
TdataEtapy DataEtapySite(const Tjadro& jadro);
// Writes the epoch file of the adjusted network; false with the reason (nothing is written
// when the network is not adjusted).
bool UlozitEtapuSite(const Tjadro& jadro, const std::string& cesta, std::string& chyba);
// "Uložit etapu" of the results window: the save window for epoch files gives the name; a
// failed write shows message 28. True when written.
bool EtapaUlozitJako(Tjadro& jadro);

// The epoch file of a transformed network: the counts and unit standard deviations of the
// network model, the transformed points and the rotated cofactor matrix of the transformation
// with adjustment (`sVyrovnanim`) or of the point-and-bearing transformation. False with the
// reason (nothing is written) when that transformation has not been done.
bool UlozitEtapuTransformace(const Tjadro& jadro, const std::string& cesta, bool sVyrovnanim, std::string& chyba);
// "Uložit etapu" of a transformation results window; as EtapaUlozitJako.
bool EtapaTransformaceUlozitJako(Tjadro& jadro, bool sVyrovnanim);

// The name chosen in the save window with the extension of its type, or "" when cancelled.
// `druh` is the project or the epoch file.
std::string VybratJmenoProjektu(Tjadro& jadro, bool etapa);

// A short text of the reason a project could not be read, in the language of the core:
// "File name: x.kpj, Serial number of incorrect line (blank lines ignored): 12".
std::string TextChybyProjektu(const Tjadro& jadro, const std::string& cesta, const TchybaProjektu& chyba);
