#include "cli/Vystupy.h"

#include "cli/Cli.h"
#include "foundation/Chyby.h"
#include "foundation/Nastaveni.h"
#include "foundation/NastaveniPolozky.h"
#include "foundation/TextovySoubor.h"
#include "shell/Jadro.h"

bool ZapsatText(const std::string& cesta, const std::string& text, std::ostream& out, std::string& chyba)
{
    if (cesta == "-") {
        out << text;
        out.flush();
        return static_cast<bool>(out);
    }
    return UlozitText(cesta, text, chyba);
}

void ChybaZapisu(Tjadro& jadro, std::ostream& err, const std::string& cesta, const std::string& duvod)
{
    jadro.chyby->Oznameni(28);
    jadro.ZobrazitHlaseni();
    err << "kartavo-cli: " << TextyCli(*jadro.jazyk).nelzeZapsat << ": " << cesta
        << (duvod.empty() ? "" : " (" + duvod + ")") << "\n";
}

void ZapnoutVsechnyOddilyProtokolu(Tnastaveni& n)
{
    for (const auto* tabulka : {&PolozkyNastaveni(), &PolozkyNastaveniMimoProjekt()})
        for (const TpolozkaNastaveni& p : *tabulka)
            if (p.druh == TdruhPolozky::logicka && std::string(p.nazev).rfind("protokol.", 0) == 0)
                p.Nastavit(n, "-1");
}

ThlaseniCli HlaseniSelhani(const TsluzbyCli& sluzby)
{
    ThlaseniCli h;
    if (sluzby.cisloChyby >= 0) {
        h.cislo = sluzby.cisloChyby;
        h.nadpis = sluzby.nadpisChyby;
        h.text = sluzby.textChyby;
    } else if (sluzby.odmitnuto) {
        h.nadpis = sluzby.nadpisOdmitnuti;
        h.text = sluzby.textOdmitnuti;
        h.potvrzeni = sluzby.cisloOdmitnuti;
    }
    return h;
}
