// The value parser of the settings (--set FIELD=VALUE and the project's settings lines):
// the first byte chooses the field, the rest is the value.
#include "FuzzPomoc.h"
#include "foundation/NastaveniPolozky.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost)
{
    if (velikost < 1) return 0;
    const auto& polozky = PolozkyNastaveni();
    const TpolozkaNastaveni& p = polozky[data[0] % polozky.size()];
    const std::string hodnota(reinterpret_cast<const char*>(data + 1), velikost - 1);
    Tnastaveni n;
    if (p.Nastavit(n, hodnota)) {
        // a value that was taken must read back the same and lie in its range
        Tnastaveni zpet;
        if (!p.Nastavit(zpet, p.Text(n)) || p.Text(zpet) != p.Text(n) || !p.JePlatna(n)) __builtin_trap();
    }
    return 0;
}
