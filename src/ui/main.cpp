#include <QApplication>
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

int main(int argc, char** argv)
{
    // before anything is allocated: the program may start itself once more here
    PovolitVelkeStranky(argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kartavo");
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
