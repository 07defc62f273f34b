#pragma once
// The pending message of a failed command, the suppression of the next message, and the
// error totals of the input checks; and the composition of the numbered messages and
// confirmations into the title and text the user sees.
//
// How a command reports a failure:
//   1. the failing step calls chyby.Oznameni(n) and raises the abort;
//   2. the command catches it and shows the pending message. The shell and the command line
//      both do that through Tchyby::PrevzitOznameni, which honours the suppression flag and
//      gives back the title and text in the current language:
//          TtextHlaseni zprava;
//          if (chyby.PrevzitOznameni(jazyk, zprava)) ShowBox(zprava.nadpis, zprava.text);
//   3. a refused confirmation calls chyby.Nehlasit() before aborting, so the abort shows
//      nothing.
// A numbered confirmation is composed by SlozitPotvrzeni(n, jazyk).
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Jazyk.h"
#include "points/Souradnice.h"
#include "observations/Mereni.h"

// Title and text of a message box.
struct TtextHlaseni
{
    std::string nadpis;
    std::string text;
};

// Numbered messages. 3 and 22-25 are warnings after which the command goes on.
inline constexpr int pocetCiselOznameni = 29;  // numbers 0-28 (27 is unused)

// Title and text of message `cislo` in the language of `jazyk`. A number outside the table
// gives the title "Chyba"/"Error" as both title and text.
TtextHlaseni SlozitOznameni(int cislo, const Tjazyk& jazyk);

// Title and text of numbered confirmation `cislo` (0-4): 0 asks whether to go on after an
// error; 1-4 ask whether to go on after the iterations did not converge (1, 2 network, robust
// and plain adjustment; 3, 4 the same for the transformation over identical points).
// A number outside 0-4 gives confirmation 0.
TtextHlaseni SlozitPotvrzeni(int cislo, const Tjazyk& jazyk);

// Texts with inserted counts that the shell and the command line show alike.
// "Přidáno souborů: 1/2 (Počet bodů: 37)": `popisPoctu` is hlaseni.poceZaznamu or
// hlaseni.pocetBodu.
std::string TextPridaneSoubory(const Tjazyk& jazyk, int nactene, int pridane,
                               const std::string& popisPoctu, int pocet);
// A delete or clear question: `otazka` ends with "(... : " and gets the count and ")".
std::string TextOtazkySPoctem(const std::string& otazka, int pocet);
// "Počet nalezených měření: 12 (Počet nalezených měřických skupin: 3)".
std::string TextNalezeneSkupiny(const Tjazyk& jazyk, int mereni, int skupiny);
// Success of opening a project, with the counts of what it brought.
std::string TextOtevrenyProjekt(const Tjazyk& jazyk, int mereni, int body, int meritka);

class Tchyby
{
public:
    std::int32_t cislo = 0;           // not used
    std::int32_t cisloOznameni = 0;   // number of the pending message; 0 after it was shown
    std::int32_t cisloPotvrzeni = 0;  // number of a confirmation, stored by Potvrzeni
    bool vypnoutHlaseni = false;      // swallow the next message
    std::vector<std::string> hlaseni; // not used otherwise

    // Error summaries of the input checks: the summary record and the total that gates the
    // commands (a command that depends on a total refuses to run while it is above 0).
    Tzaznam suroveMereniPocetChyb;
    std::int32_t suroveMereniCekovyPocetChyb = 0;
    Tbod souradniceTransformaceVstupPocetChyb;
    std::int32_t souradniceTransformaceVstupCekovyPocetChyb = 0;
    Tbod souradniceFixniPocetChyb;
    std::int32_t souradniceFixniCekovyPocetChyb = 0;
    Tbod souradniceMeritkoPocetChyb;
    std::int32_t souradniceMeritkoCekovyPocetChyb = 0;
    std::int32_t doplnekSmernikCekovyPocetChyb = 0;
    std::int32_t doplnekDelkaCekovyPocetChyb = 0;
    std::int32_t doplnekPrevyseniCekovyPocetChyb = 0;
    std::int32_t doplnekProvazeniCekovyPocetChyb = 0;

    // Empties the summary records and sets the totals to 0. The pending message, the
    // suppression flag and the confirmation number are left as they are.
    void Default(const Tjazyk& jazyk);

    void Oznameni(int vstup) { cisloOznameni = vstup; }
    void Potvrzeni(int vstup) { cisloPotvrzeni = vstup; }
    void Nehlasit() { vypnoutHlaseni = true; }

    // Takes the pending message for showing. When the suppression flag is set it is cleared
    // and false is returned (nothing to show). Otherwise `zprava` gets the title and text of
    // message cisloOznameni in the language of `jazyk`, cisloOznameni is reset to 0 and true
    // is returned.
    bool PrevzitOznameni(const Tjazyk& jazyk, TtextHlaseni& zprava);
};
