#pragma once
// Commands of the point input windows (fixed points, points of the output system of a
// transformation, scale factors). The windows edit a private copy of their list and pass it
// here; the commands talk to the user only through the user services of the core.
class Tjadro;
class Tsouradnice;

// "Přidat ..." of the point window: the user chooses coordinate files, their points are
// appended to `seznam` (fixed points when nastaveni.okno.bodyVstup is 1, points of the output
// system when 2), the list is checked, and the user learns how many of the files were read.
// A file that cannot be opened is registered as not read and its reason is shown; the other
// files are read. Returns the number of files registered (0: nothing chosen), or
// kCteniZruseno (shell/CteniSPrubehem.h) when the user cancelled the read in its progress
// window: then the list and the file register are as they were and nothing is shown. The
// other commands that add files below answer the same way.
int PridatBody(Tjadro& jadro, Tsouradnice& seznam);

// "Přidat ..." of the scale-factor window: the same for scale-factor files; the raw analysis
// is invalidated when files were added.
int PridatMeritka(Tjadro& jadro, Tsouradnice& seznam);

// "Uložit ..." of the point window: writes the full points of `seznam` to a coordinate file
// in the order and unit chosen. A failed write shows message 28 and keeps the previous file.
// True when a file was written.
bool UlozitBody(Tjadro& jadro, const Tsouradnice& seznam);

// "Uložit ..." of the scale-factor window.
bool UlozitMeritka(Tjadro& jadro, const Tsouradnice& seznam);

class Tmereni;

// "Přidat ..." of a supplementary-observation window: files of the kind
// nastaveni.okno.doplnek (1 bearings, 2 slope distances, 3 height differences, 4 plumbing)
// are read, registered and appended to `seznam`, each record checked as it is read; files
// that cannot be opened are named with their reason. Returns the number of files registered.
int PridatDoplnky(Tjadro& jadro, Tmereni& seznam);

// "Uložit jako ..." of a supplementary-observation window: writes `seznam` of the kind
// nastaveni.okno.doplnek. A failed write shows message 28 and keeps the previous file.
bool UlozitDoplnky(Tjadro& jadro, const Tmereni& seznam);
