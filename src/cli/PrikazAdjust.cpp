// kartavo-cli adjust
#include <ostream>

#include "cli/Cli.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Nastaveni.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"

int PrikazAdjust(const TvolbyCli& volby, std::ostream& out, std::ostream& err)
{
    TsluzbyCli sluzby(err, volby.pokracovat, volby.podrobne);
    Tjadro jadro(sluzby);
    jadro.Start();
    sluzby.Pripojit(jadro);
    TchybaVstupu chyba;
    if (!NacistVstupy(jadro, volby, false, chyba)) {
        err << "kartavo-cli: " << TextChybyVstupu(jadro, chyba) << "\n";
        return kodChyba;
    }
    if (jadro.chyby->suroveMereniCekovyPocetChyb > 0) {
        SouhrnChyb(jadro, err);
        return kodChyba;
    }
    const TvysledekAnalyzy analyza = AnalyzaSuroveMereni1(jadro);
    if (!analyza.uspech) return kodChyba;
    err << "kartavo-cli: the adjustment is not part of this build yet\n";
    (void)out;
    return kodChyba;
}
