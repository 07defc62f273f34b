#pragma once
// The report commands: the adjustment report of the results window, the report viewer's
// title and save command, and the added-files log written by every command that adds input
// files.
#include <string>

#include "foundation/Info.h"

class Tjadro;
class Tprotokol;

// "Protokol" of the adjustment results window. The report is written only when
// info.jeProtokolVyrovnani is false (a new adjustment or a language switch clears it) and is
// kept otherwise. On success the viewer opens on it (okno.protokol 1); a failure shows
// message 26 and leaves the document empty. True when the viewer was opened.
bool ProtokolVyrovnani(Tjadro& jadro);

// The document selected by nastaveni.okno.protokol (1 adjustment, 2 transformation with
// adjustment, 3 point and bearing, 4 added files); nullptr for any other value.
const Tprotokol* VybranyProtokol(const Tjadro& jadro);

// Title of the report viewer: "Protokol - " + the name of the selected document.
std::string NadpisProtokolu(const Tjadro& jadro);

// "Uložit jako ..." of the report viewer: saves the selected document as a text file chosen
// in the save window for reports. A failed write shows message 28 and keeps the previous
// file. True when a file was written.
bool UlozitProtokol(Tjadro& jadro);

// Replaces the added-files log (protokolSoubory) with the files just added by a command.
void ZapsatPridaneSoubory(Tjadro& jadro, const Tsoubory& noveSoubory);
