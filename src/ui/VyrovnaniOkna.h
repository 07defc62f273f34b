#pragma once
// The result windows of the network adjustment. Each grid window is the list window of the
// table machinery (ui/TabulkaOkno.h) over a list kind of shell/SeznamyVysledku.h, chosen by the
// selector of nastaveni.okno that the opening command wrote:
//   TForm18  rejected observations of one kind     okno.odlehleHodnotyVyrovnani 1 distance, 2 direction, 3 zenith
//   TForm19  adjusted observations of one kind     okno.vyrovnaneMereni 1-3 a priori, 4-6 a posteriori
//   TForm20  adjusted orientation shifts           okno.vyrovnanyOrientPosun 1 a priori, 2 a posteriori
//   TForm53  rejected supplementary observations   okno.doplnek 1 bearing, 2 distance, 3 height diff., 4 plumbing
//   TForm54  adjusted supplementary observations   okno.doplnek 1-4 a priori, 5-8 a posteriori
//   TForm24  error ellipsoids                      okno.elipsoidChyb 1 a priori, 2 a posteriori;
//                                                  3 / 4 the transformed points
// and two text windows: TForm17 (information about the adjustment; the information window
// `TinfoOkno` that the transformation information windows share) and TForm36 (the
// weight-coefficient matrix, okno.kovariancniMatice 1; 2 / 3 of the transformed points).
// The grids read the core's results directly; nothing is copied when a window opens.
#include <QDialog>
#include <memory>

#include "ui/TabulkaOkno.h"

class QPlainTextEdit;
class QPushButton;
class Tprotokol;
class Tsouradnice;

// Which transformation result a window opened from `okno` shows: true the point and bearing,
// when `okno` or one of its parents is its results window (TForm27), or, for a window opened
// from neither results window, while TForm27 is visible; false the transformation with
// adjustment.
bool VysledekBodASmernik(const QWidget* okno);

// The commands every result grid has: copy the selected rows (Ctrl+C, without captions),
// and for the outlier windows "select outliers" and "find outlier" (F2).
// A click on a column caption sorts the grid by that column (see SeraditVysledky).
void PridatPrikazyVysledku(TtabulkaOkno& okno, Tjadro& jadro, bool odlehle);
// Shows the list `puvodni` in the grid sorted by a column; the selection is cleared.
void SeraditVysledky(TtabulkaOkno& okno, Tjadro& jadro, const TdruhSeznamu& puvodni, int sloupec, bool sestupne);

class TForm18 : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TForm18(Tjadro& jadro, QWidget* parent = nullptr);
    int Kod() const { return kod; }

private:
    int kod;
};

class TForm19 : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TForm19(Tjadro& jadro, QWidget* parent = nullptr);
    int Kod() const { return kod; }

private:
    int kod;
};

class TForm20 : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TForm20(Tjadro& jadro, QWidget* parent = nullptr);
};

class TForm53 : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TForm53(Tjadro& jadro, QWidget* parent = nullptr);
    int Kod() const { return kod; }

private:
    int kod;
};

class TForm54 : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TForm54(Tjadro& jadro, QWidget* parent = nullptr);
    int Kod() const { return kod; }

private:
    int kod;
};

class TForm24 : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TForm24(Tjadro& jadro, QWidget* parent = nullptr);
};

// A point list of the results (okno.souradnice 2 / 3 standard deviations of the adjusted
// coordinates, 4 increments adjusted - approximate, 5 identical points found, 6 / 7 standard
// deviations of the transformed coordinates, 8 the rejected identical-point coordinates, 9 the
// residuals of the identical points) over a working list built when the window opens; the
// layouts are those of the point-list displays.
class TbodyVysledkuOkno : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TbodyVysledkuOkno(Tjadro& jadro, QWidget* parent = nullptr);
    ~TbodyVysledkuOkno() override;
    const Tsouradnice& Seznam() const { return *body; }

private:
    std::unique_ptr<Tsouradnice> body;
};

// An information window: the label and value pairs of one of the report's information lists,
// computed when the window opens. `naplnit` writes the list into the document it is given.
class TinfoOkno : public QDialog {
    Q_OBJECT
public:
    TinfoOkno(Tjadro& jadro, QWidget* parent, const char* jmeno, const std::string& nadpis,
              const std::function<void(Tprotokol&)>& naplnit);
    QPlainTextEdit* Memo1;
    QPushButton* Zavrit1;
};

// Information about the adjustment.
class TForm17 : public TinfoOkno {
    Q_OBJECT
public:
    explicit TForm17(Tjadro& jadro, QWidget* parent = nullptr);
};

// The weight-coefficient matrix as text (okno.kovariancniMatice 1 the network, 2 / 3 the
// point-and-bearing / adjusted transformation). Over about a million numbers the window asks
// first, over forty million it refuses; `Zobrazeno()` is false when the user declined or the
// text was refused (the window then stays empty).
class TForm36 : public QDialog {
    Q_OBJECT
public:
    explicit TForm36(Tjadro& jadro, QWidget* parent = nullptr);
    bool Zobrazeno() const { return zobrazeno; }
    QPlainTextEdit* Memo1;
    QLabel* Label_stav;
    // Numbers from which the window asks before it builds and shows the text.
    static constexpr long long mezPotvrzeni = 1000000;
    // Numbers above which the text is refused (about 800 MB of text).
    static constexpr long long mezZobrazeni = 40000000;

private:
    bool zobrazeno = false;
};
