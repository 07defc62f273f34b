// User services of the command line and its own texts.
#include <ostream>

#include "cli/Cli.h"
#include "foundation/Chyby.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "shell/Jadro.h"

namespace {

const TtextyCli ceskeTexty{
    "Soubor nelze načíst",
    "chybný řádek (prázdné řádky se nepočítají)",
    "neobsahuje žádná data",
    "soubor neexistuje",
    "Přehled chyb",
    "analýzu nelze spustit, dokud chyby nebudou odstraněny",
    "bez chyb",
    "hlášení",
    "ano",
    "ne",
    "Soubor nelze zapsat",
    "nic nebylo zapsáno",
};

const TtextyCli anglickeTexty{
    "The file cannot be read",
    "bad line (blank lines not counted)",
    "holds no data",
    "the file does not exist",
    "Error summary",
    "the analysis cannot run until the errors are removed",
    "no errors",
    "message",
    "yes",
    "no",
    "The file cannot be written",
    "nothing was written",
};

// The number of a shown message, found by its title and text (-1 when it is none of them).
int CisloHlaseni(const Tjazyk& jazyk, const std::string& nadpis, const std::string& text)
{
    for (int n = 0; n < pocetCiselOznameni; ++n) {
        if (n == 27) continue;
        const TtextHlaseni h = SlozitOznameni(n, jazyk);
        if (h.nadpis == nadpis && h.text == text) return n;
    }
    return -1;
}

bool JeVarovani(int n) { return n == 3 || (n >= 22 && n <= 25); }

}  // namespace

const TtextyCli& TextyCli(const Tjazyk& jazyk)
{
    return jazyk.nadpis.varovani == "Warning" ? anglickeTexty : ceskeTexty;
}

void TsluzbyCli::Oznameni(const std::string& nadpis, const std::string& text)
{
    const int n = jadro_ ? CisloHlaseni(*jadro_->jazyk, nadpis, text) : -1;
    const std::string slovo = jadro_ ? TextyCli(*jadro_->jazyk).hlaseni : "message";
    chyby_ << "kartavo-cli: " << (n >= 0 ? "[" + slovo + " " + std::to_string(n) + "] " : std::string()) << nadpis
           << ": " << text << "\n";
    if (n >= 0 && JeVarovani(n)) {
        varovani.push_back(n);
        return;
    }
    // a warning of its own text (the unplaced points of the analysis): the command goes on
    if (n < 0 && jadro_ && nadpis.rfind(jadro_->jazyk->nadpis.varovani + " - ", 0) == 0) return;
    cisloChyby = n < 0 ? 0 : n;
    nadpisChyby = nadpis;
    textChyby = text;
}

bool TsluzbyCli::Potvrzeni(const std::string& nadpis, const std::string& text)
{
    const TtextyCli* t = jadro_ ? &TextyCli(*jadro_->jazyk) : &anglickeTexty;
    chyby_ << "kartavo-cli: " << nadpis << ": " << text << " -> " << (pokracovat_ ? t->odpovedAno : t->odpovedNe)
           << "\n";
    if (!pokracovat_) {
        odmitnuto = true;
        cisloOdmitnuti = jadro_ ? jadro_->chyby->cisloPotvrzeni : -1;
        nadpisOdmitnuti = nadpis;
        textOdmitnuti = text;
    }
    return pokracovat_;
}

TvysledekInformace TsluzbyCli::Informace(const std::string& nadpis, const std::string& text, bool)
{
    if (podrobne_) chyby_ << "kartavo-cli: " << nadpis << ": " << text << "\n";
    return TvysledekInformace::ok;
}
