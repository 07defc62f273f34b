// The shared text layer of every reader: decoding, line splitting, field splitting and the
// number reader.
#include "FuzzPomoc.h"
#include "foundation/Funkce.h"
#include "foundation/TextovySoubor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t velikost)
{
    const std::string bajty(reinterpret_cast<const char*>(data), velikost);
    const std::string text = DekodovatText(bajty);
    if (!JePlatneUtf8(text)) __builtin_trap();
    for (const std::string& radek : RozdelitNaRadky(text)) {
        for (const std::string& pole : RozdelitRadek(radek)) {
            if (pole.empty()) __builtin_trap();
            real x = 0;
            if (JeCislo(pole, x)) fuzz::Konecne(x);
        }
    }
    return 0;
}
