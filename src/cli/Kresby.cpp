// kartavo-cli adjust --image / --dxf: the network drawing as the graphics window first shows it
// (the factory settings of the window), fitted to the picture.
#include <ostream>

#include "cli/Cli.h"
#include "engine/Model2.h"
#include "foundation/Chyby.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "graphics/DXFwriter.h"
#include "graphics/GrafikaData.h"
#include "shell/Jadro.h"

namespace {

// Passes message 28 to the core's message list and shows it, then writes to err the path that
// could not be written; the reason is added in parentheses only when it is not empty.
void ChybaKresby(Tjadro& jadro, std::ostream& err, const std::string& cesta, const std::string& duvod)
{
    jadro.chyby->Oznameni(28);
    jadro.ZobrazitHlaseni();
    err << "kartavo-cli: " << TextyCli(*jadro.jazyk).nelzeZapsat << ": " << cesta
        << (duvod.empty() ? "" : " (" + duvod + ")") << "\n";
}

// The DXF layers as the window sets them from its settings.
void NastavitVrstvy(TDXFwriterSit& w, const Tgrafika& g, int jazyk)
{
    // The scale index is limited to the last entry of ZvetseniElips, so an index past the table
    // picks the last listed scale.
    const int zvetseni = ZvetseniElips()[std::min<int>(g.zvetseniElipsa, ZvetseniElips().size() - 1)];
    // Entry 0 is a placeholder, because the loop sets only layers 1 to 10. The three point layers
    // of each kind share one color and one switch, and layers 9 and 10 split the ellipses by
    // presnost, so at most one of them is visible.
    const struct {
        int barva;
        bool viditelna;
    } vrstvy[11] = {{0, true},
                    {g.barvaVyrBod, g.kreslitBod},
                    {g.barvaVyrBod, g.kreslitBod},
                    {g.barvaVyrBod, g.kreslitBod},
                    {g.barvaFixBod, g.kreslitBod},
                    {g.barvaFixBod, g.kreslitBod},
                    {g.barvaFixBod, g.kreslitBod},
                    {g.barvaMereni, g.kreslitMereniLinie},
                    {g.barvaMereni, g.kreslitMereniPopis},
                    {g.barvaElipsa, g.kreslitElipsa && g.presnost},
                    {g.barvaElipsa, g.kreslitElipsa && !g.presnost}};
    for (int i = 1; i <= 10; ++i) {
        w.layers[i].color = w.ConvertColor(vrstvy[i].barva);
        w.layers[i].visible = vrstvy[i].viditelna;
    }
    w.Scale = zvetseni;
    w.lang = jazyk == 1 ? 1 : 0;
    // The two ellipse layers get the scale added to their name in the chosen language; a scale of
    // 50 turns a name into name_50. Language 1 uses index 1, and any other setting uses index 0.
    for (int i : {9, 10}) w.layers[i].name[w.lang] += "_" + std::to_string(zvetseni);
}

}  // namespace

// Writes the picture and then the DXF of the network, or of souradnice when it is given. Each one
// is tried on its own, so a failure of the picture still lets the DXF be written, and either
// failure makes the result kodChyba.
int ZapsatKresby(Tjadro& jadro, const TvolbyCli& volby, std::ostream& zprava, std::ostream& err,
                 const Tsouradnice* souradnice)
{
    const Tnastaveni& n = *jadro.nastaveni;
    TgrafikaData& data = *jadro.grafikaData;
    // the adjusted network as the window draws it after an adjustment, or the network carried
    // into another system by a transformation
    data.PrepsatSouradnice(souradnice ? *souradnice : jadro.model->souradnice, n.jednotky.souradnicovySystem);
    // The drawing follows factory settings from a fresh Tnastaveni, not the user's graphics
    // settings; only the units and the language come from n.
    Tnastaveni tovarni;
    tovarni.Default();
    const Tgrafika& g = tovarni.grafika;
    int kod = kodUspech;
    std::string duvod;

    if (!volby.obrazek.empty()) {
        // An empty drawing fails with its own reason; otherwise duvod is filled by
        // UlozitObrazekModulem when it fails.
        if (data.body.empty()) duvod = "the drawing has no points";
        if (data.body.empty() ||
            !UlozitObrazekModulem(g, data, n.jednotky.souradnicovySystem, n.jednotky.souradnice, volby.obrazekSirka,
                                  volby.obrazekVyska, volby.obrazek, duvod)) {
            ChybaKresby(jadro, err, volby.obrazek, duvod);
            kod = kodChyba;
        } else {
            zprava << jadro.jazyk->tlacitko.kresba << ": " << volby.obrazek << "\n";
        }
    }
    if (!volby.dxf.empty()) {
        // The DXF writer works on a copy made by KopirujDXF, so data stays as the picture used it.
        TgrafikaData kopie;
        kopie.KopirujDXF(data, n.jednotky.souradnicovySystem);
        TDXFwriterSit w;
        w.ConnectData(kopie);
        NastavitVrstvy(w, g, n.typJazyk);
        w.filename = volby.dxf;
        if (!w.createdxf()) {
            ChybaKresby(jadro, err, volby.dxf, w.chyba);
            kod = kodChyba;
        } else {
            zprava << "DXF: " << volby.dxf << "\n";
        }
    }
    return kod;
}
