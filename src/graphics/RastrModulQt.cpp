#include "graphics/RastrModul.h"

#include "graphics/ContainerQt.h"
#include "graphics/GrafikaData.h"

extern "C" __attribute__((visibility("default"))) bool KartavoUlozitObrazek(const Tgrafika* grafika,
                                                                           const TgrafikaData* data, bool osyGeodeticke,
                                                                           int jednotkyMeritka, int w, int h,
                                                                           const char* soubor, std::string* chyba)
{
    try {
        TPaintSettings s = NastaveniKresby(*grafika, *data, "Tahoma");
        s.AxesType = osyGeodeticke;
        s.UnitType = jednotkyMeritka;
        return UlozitObrazek(*data, s, w, h, soubor, *chyba);
    } catch (const std::exception& e) {
        *chyba = e.what();
        return false;
    }
}
