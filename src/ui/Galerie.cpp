#include "ui/Galerie.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "foundation/Chyby.h"
#include "foundation/Nastaveni.h"
#include "shell/Jadro.h"
#include "shell/PrikazAnalyza.h"
#include "shell/PrikazVyrovnani.h"
#include "shell/PrikazyProjekt.h"
#include "ui/SurovaDataOkno.h"
#include "ui/VyrovnaniMainOkno.h"

namespace {

// Services that answer every question with yes and keep messages to standard error, so that
// nothing waits for a click while the gallery runs offscreen.
class TsluzbyGalerie : public TuzivatelskeSluzby {
public:
    void ZobrazitZpracovani(bool, const std::string&) override {}
    void PopisekZpracovani(const std::string&) override {}
    void Oznameni(const std::string& nadpis, const std::string& text) override
    {
        std::fprintf(stderr, "gallery: %s: %s\n", nadpis.c_str(), text.c_str());
    }
    bool Potvrzeni(const std::string&, const std::string&) override { return true; }
    TvysledekInformace Informace(const std::string&, const std::string&, bool) override { return TvysledekInformace::ok; }
    bool VybratSouboryOtevrit(const TdotazSoubor&, std::vector<std::string>&, int&) override { return false; }
    bool VybratSouborUlozit(const TdotazSoubor&, std::string&, int&) override { return false; }
};

void Vykreslit(QWidget* w, const QString& soubor)
{
    w->show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    w->grab().save(soubor, "PNG");
    // a window larger than the work area of its screen cannot be seen whole there
    if (const QScreen* s = w->screen()) {
        const QSize plocha = s->availableGeometry().size();
        const QSize okno = w->frameGeometry().size();
        if (okno.width() > plocha.width() || okno.height() > plocha.height())
            std::fprintf(stderr, "gallery: %s is %dx%d, larger than the screen's %dx%d\n",
                         QFileInfo(soubor).completeBaseName().toUtf8().constData(), okno.width(), okno.height(),
                         plocha.width(), plocha.height());
    }
}

} // namespace

std::vector<TgalerieOkno> OknaGalerie()
{
    std::vector<TgalerieOkno> okna;
    for (auto skupina : {
             GalerieHlavniOkno,
             GalerieGrafika,
             GalerieNastaveni,
             GalerieVysledky,
             GalerieVstupy,
             GaleriePrubeh,
             GalerieTransformace,
         }) {
        auto dalsi = skupina();
        okna.insert(okna.end(), dalsi.begin(), dalsi.end());
    }
    return okna;
}

int SpustitGalerii(const QString& projekt, const QString& slozka)
{
    PripojitPrikazyVysledku();
    TsluzbyGalerie sluzby;
    Tjadro jadro(sluzby);
    TForm2 hlavni(jadro);
    // as on a screen of the size the gallery runs on (1200 x 800 on the default offscreen screen)
    const QSize plocha = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry().size() : QSize(1200, 800);
    hlavni.resize(std::min(1200, plocha.width()), std::min(800, plocha.height()));
    hlavni.show();
    QApplication::processEvents();

    TchybaProjektu chyba;
    if (!NacistProjekt(jadro, projekt.toStdString(), chyba)) {
        std::fprintf(stderr, "gallery: cannot open %s\n", projekt.toLocal8Bit().constData());
        return 1;
    }
    AnalyzaSuroveMereni1(jadro);
    VyrovnaniSite1(jadro);
    hlavni.NastavitPopisky();
    hlavni.ObnovitMrizku();
    hlavni.NastavitDostupnost();

    int chyb = 0;
    const auto okna = OknaGalerie();
    for (int jazyk = 0; jazyk < 2; ++jazyk) {
        hlavni.Prikaz(jazyk == 0 ? "Cestina1" : "Anglicitina1");
        const QString dir = slozka + (jazyk == 0 ? "/cs" : "/en");
        QDir().mkpath(dir);
        for (const auto& o : okna) {
            QWidget* w = o.vytvorit(jadro, &hlavni);
            if (!w) {
                std::fprintf(stderr, "gallery: %s was not built\n", o.trida.toUtf8().constData());
                ++chyb;
                continue;
            }
            Vykreslit(w, dir + "/" + o.trida + ".png");
            if (w != &hlavni) {
                w->close();
                delete w;
            }
        }
    }
    std::printf("gallery: %d windows in %s\n", int(okna.size()), slozka.toLocal8Bit().constData());
    return chyb == 0 ? 0 : 1;
}
