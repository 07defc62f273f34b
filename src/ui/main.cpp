#include <QApplication>

#include "shell/Jadro.h"
#include "ui/SluzbyOkna.h"
#include "ui/SurovaDataOkno.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kartavo");
    TsluzbyOkna sluzby;
    Tjadro jadro(sluzby);
    TForm2 okno(jadro);
    sluzby.Pripojit(&jadro, &okno);
    sluzby.priZpracovani = [&okno](bool zapnuto, const std::string& popisek) { okno.ZobrazitZpracovani(zapnuto, popisek); };
    sluzby.priPopisku = [&okno](const std::string& popisek) { okno.PopisekZpracovani(popisek); };
    okno.show();
    return app.exec();
}
