#pragma once
// The gallery: every window of the program opened offscreen over a sample project, in the state
// a user would see it, and saved as build/gallery/<language>/<window class>.png.
//
// Each group of windows adds one function that lists its windows; OknaGalerie() gathers them.
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class Tjadro;

// One window of the gallery: its class name (the file name of the picture) and a function that
// builds it over the core, filled with data. The gallery shows, grabs and deletes the window.
struct TgalerieOkno {
    QString trida;
    std::function<QWidget*(Tjadro& jadro, QWidget* hlavni)> vytvorit;
};

// The windows of each group (one function per group, defined beside its windows).
std::vector<TgalerieOkno> GalerieHlavniOkno();
std::vector<TgalerieOkno> GalerieGrafika();
std::vector<TgalerieOkno> GalerieNastaveni();
std::vector<TgalerieOkno> GalerieVysledky();
std::vector<TgalerieOkno> GalerieVstupy();
std::vector<TgalerieOkno> GaleriePrubeh();
std::vector<TgalerieOkno> GalerieTransformace();

// All windows in the order they are drawn.
std::vector<TgalerieOkno> OknaGalerie();

// Opens `projekt`, runs the analysis and the adjustment, and writes every window of
// OknaGalerie() in Czech and English under `slozka`. Returns the process exit code.
int SpustitGalerii(const QString& projekt, const QString& slozka);
