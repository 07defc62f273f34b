// kartavo-cli check
#include <ostream>

#include "cli/Cli.h"
#include "foundation/Nastaveni.h"
#include "shell/Jadro.h"

// Loads the inputs with the flag set to true, then prints the error summary to out. The result is
// kodChyba when loading fails or when SouhrnChyb returns true.
int PrikazCheck(const TvolbyCli& volby, std::ostream& out, std::ostream& err)
{
    TsluzbyCli sluzby(err, volby.pokracovat, volby.podrobne);
    Tjadro jadro(sluzby);
    jadro.Start();
    sluzby.Pripojit(jadro);
    TchybaVstupu chyba;
    if (!NacistVstupy(jadro, volby, true, chyba)) {
        err << "kartavo-cli: " << TextChybyVstupu(jadro, chyba) << "\n";
        return kodChyba;
    }
    return SouhrnChyb(jadro, out) ? kodChyba : kodUspech;
}
