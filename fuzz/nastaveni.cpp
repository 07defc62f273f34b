// The value parser of the settings (--set FIELD=VALUE, the reliability settings included, and
// the project's settings lines): the first byte chooses the field, the rest is the value.
#include "FuzzPomoc.h"
#include "foundation/NastaveniPolozky.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost)
{
    if (velikost < 1) return 0;
    // the stored settings and those --set reaches beyond a project (the reliability)
    const auto& polozky = PolozkyNastaveni();
    const auto& mimo = PolozkyNastaveniMimoProjekt();
    const std::size_t i = data[0] % (polozky.size() + mimo.size());
    const TpolozkaNastaveni& p = i < polozky.size() ? polozky[i] : mimo[i - polozky.size()];
    const std::string hodnota(reinterpret_cast<const char*>(data + 1), velikost - 1);
    Tnastaveni n;
    if (p.Nastavit(n, hodnota)) {
        // a value that was taken must read back the same and lie in its range
        Tnastaveni zpet;
        if (!p.Nastavit(zpet, p.Text(n)) || p.Text(zpet) != p.Text(n) || !p.JePlatna(n)) __builtin_trap();
    }
    return 0;
}
