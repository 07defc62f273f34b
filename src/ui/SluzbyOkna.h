#pragma once
// The user services of the desktop program: message and confirmation boxes, file windows and
// the busy state of the main window.
#include <QPointer>
#include <QStringList>
#include <functional>

#include "shell/Sluzby.h"

class QProgressDialog;
class QWidget;
class TForm3;
class TForm4;
class Tjadro;

class TsluzbyOkna : public TuzivatelskeSluzby {
public:
    TsluzbyOkna();
    ~TsluzbyOkna() override;

    // The core whose language texts caption the buttons, and the main window that shows the busy state.
    void Pripojit(Tjadro* jadro, QWidget* hlavniOkno);
    // Called by the busy state: the main window disables or enables its menus and grids.
    std::function<void(bool, const std::string&)> priZpracovani;
    std::function<void(const std::string&)> priPopisku;
    std::function<void()> priProtokolu;

    void ZobrazitZpracovani(bool zapnuto, const std::string& popisek) override;
    void PopisekZpracovani(const std::string& popisek) override;
    // The progress window of a long read (modal, with a cancel button); it appears only
    // when the read lasts longer than `zpozdeniPrubehu` milliseconds, so a small file does not
    // flash it, and it closes at the end of the read or of the busy state.
    bool Prubeh(const std::string& popisek, double podil) override;
    int zpozdeniPrubehu = 500;
    void Oznameni(const std::string& nadpis, const std::string& text) override;
    bool Potvrzeni(const std::string& nadpis, const std::string& text) override;
    TvysledekInformace Informace(const std::string& nadpis, const std::string& text, bool sProtokolem) override;
    void OtevritProtokol() override;
    TvolbaZmen NeulozeneZmeny(const std::string& nadpis, const std::string& text) override;
    bool VybratSouboryOtevrit(const TdotazSoubor& dotaz, std::vector<std::string>& jmena, int& indexFiltru) override;
    bool VybratSouborUlozit(const TdotazSoubor& dotaz, std::string& jmeno, int& indexFiltru) override;
    void Cekani() override;

    // The progress window as Prubeh shows it: caption, range, cancel button in the language of
    // `jadro` (may be null), the delay before it appears.
    static QProgressDialog* VytvoritOknoPrubehu(QWidget* rodic, const Tjadro* jadro, int zpozdeni);

    // "name|mask|name|mask" as the file windows' filters ("name (mask)").
    static QStringList Filtry(const std::string& filtr);
    // The filters of an open window: each type also with the other usual extensions of text
    // files, and "all files" last.
    static QStringList FiltryOtevrit(const std::string& filtr);

private:
    QWidget* aktivniOkno() const;
    // The folder a file window starts in: the last folder of its kind of file (kept between
    // launches), else the folder of the current project, else "" (the working folder).
    QString VychoziSlozka(const std::string& filtr) const;
    void UlozitSlozku(const std::string& filtr, const QString& soubor) const;
    void ZavritPrubeh();
    Tjadro* jadro = nullptr;
    QWidget* hlavni = nullptr;
    QPointer<QProgressDialog> prubeh;
};
