#pragma once
// kartavo-cli draws raster images through a module that it loads only when an image is asked
// for, so that a job without one does not load the graphics libraries at start. The module is
// the raster renderer with this one entry point; its name beside the program is
// "libkartavo_rastr.so".
#include <string>

struct Tgrafika;
struct TgrafikaData;

// The drawing of `data` with the paint settings of `grafika` (axis labels of the geodetic or
// mathematical system, scale bars in metres or feet) written as an image of w x h pixels;
// false with the reason in `chyba`.
extern "C" bool KartavoUlozitObrazek(const Tgrafika* grafika, const TgrafikaData* data, bool osyGeodeticke,
                                     int jednotkyMeritka, int w, int h, const char* soubor, std::string* chyba);
using TulozitObrazekFn = bool (*)(const Tgrafika*, const TgrafikaData*, bool, int, int, int, const char*, std::string*);
