#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstring>
#include <QStringList>
#include <QTimer>

#include "foundation/VelkeStranky.h"
#include "shell/Jadro.h"
#include "ui/Galerie.h"
#include "ui/ProtokolOkno.h"
#include "ui/SluzbyOkna.h"
#include "ui/SurovaDataOkno.h"
#include "ui/Uloziste.h"
#include "ui/VyrovnaniMainOkno.h"
#include "KartavoVerze.h"

namespace {

const char* const napoveda =
    "Usage: kartavo [FILE]...\n"
    "\n"
    "Adjusts three-dimensional terrestrial survey networks in a window: raw total-station\n"
    "observations, fixed points, scale factors and supplementary observations in; the adjusted\n"
    "network with its accuracy analysis, the text report and the drawings out.\n"
    "\n"
    "The files named on the command line open as the menu commands would: a project (.kpj)\n"
    "is opened, raw observation files (.mtx, .asc) are added.\n"
    "\n"
    "Options:\n"
    "  -h, --help  this text\n"
    "  --version   the version of the program\n"
    "\n"
    "kartavo-cli runs the same commands without a window, for batch processing and scripts.\n";

// --help and --version are answered before anything else starts, without a display.
int VerzeNeboNapoveda(int argc, char** argv)
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kartavo %s\n", KARTAVO_VERZE);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(napoveda, stdout);
            return 0;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const int kod = VerzeNeboNapoveda(argc, argv); kod >= 0) return kod;
    // before anything is allocated: the program may start itself once more here
    PovolitVelkeStranky(argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kartavo");
    QApplication::setApplicationVersion(KARTAVO_VERZE);
    // the desktop entry and the icon of an installation
    QGuiApplication::setDesktopFileName("kartavo");
    QApplication::setWindowIcon(QIcon::fromTheme("kartavo"));
    // kartavo --gallery PROJECT FOLDER: every window as a picture (scripts/gallery.sh).
    if (argc == 4 && QString(argv[1]) == "--gallery") return SpustitGalerii(argv[2], argv[3]);
    PripojitPrikazyVysledku();
    // the user's language, units, windows, folders and recent projects between launches
    Tuloziste uloziste;
    NastavitUloziste(&uloziste);
    TsluzbyOkna sluzby;
    Tjadro jadro(sluzby);
    TForm2 okno(jadro);
    sluzby.Pripojit(&jadro, &okno);
    sluzby.priZpracovani = [&okno](bool zapnuto, const std::string& popisek) { okno.ZobrazitZpracovani(zapnuto, popisek); };
    sluzby.priPopisku = [&okno](const std::string& popisek) { okno.PopisekZpracovani(popisek); };
    sluzby.priProtokolu = [&jadro, &okno] {
        TForm55 protokol(jadro, &okno);
        protokol.Nacist();
        protokol.exec();
    };
    okno.show();
    // kartavo site.kpj, kartavo a.asc b.mtx: the files open as their menu commands would
    QStringList soubory = QApplication::arguments();
    soubory.removeFirst();
    soubory.removeIf([](const QString& a) { return a.startsWith('-'); });
    if (!soubory.isEmpty()) QTimer::singleShot(0, &okno, [&okno, soubory] { okno.OtevritSoubory(soubory); });
    const int kod = app.exec();
    NastavitUloziste(nullptr);
    return kod;
}
