#pragma once
// What `adjust` and `transform` share when they write their outputs and report their failures.
#include <ostream>
#include <string>

#include "cli/Vysledky.h"

class Tjadro;
class TsluzbyCli;
struct Tnastaveni;

// Writes a text file the safe way, or to standard output for "-".
bool ZapsatText(const std::string& cesta, const std::string& text, std::ostream& out, std::string& chyba);

// Message 28 on stderr with the file and the reason.
void ChybaZapisu(Tjadro& jadro, std::ostream& err, const std::string& cesta, const std::string& duvod);

// --report-all: every report section, the project's and the program's own.
void ZapnoutVsechnyOddilyProtokolu(Tnastaveni& n);

// The message that ended the command, as the user saw it.
ThlaseniCli HlaseniSelhani(const TsluzbyCli& sluzby);
