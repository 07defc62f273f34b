// Scale-factor files.
#include "FuzzPomoc.h"
#include "foundation/Info.h"
#include "points/Souradnice.h"

// Any input, even an empty one, is written as a file; afterwards every scale factor that was read
// has to be finite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost)
{
    Tnastaveni n;
    const std::string& cesta = fuzz::Zapsat(data, velikost, ".txt");
    Tinfo info;
    Tsouradnice s;
    s.NacteniSouboruMeritko(info, n, {cesta});
    for (const Tbod& b : s.bod) fuzz::Konecne(b.zkresleni);
    return 0;
}
