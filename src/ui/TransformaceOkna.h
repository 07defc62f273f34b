#pragma once
// The result windows of the two transformations:
//   TForm29  transformed coordinates (with adjustment) and the menus of that result
//   TForm27  transformed coordinates (point and bearing), with the station, the target and the
//            bearing of a new computation below the grid
//   TForm30  rejected identical-point coordinates of one axis   okno.odlehleHodnotyTransformace 1 X, 2 Y, 3 Z
//   TForm32  adjusted identical-point coordinates of one axis   okno.vyrovnaneSouradniceTransformace
//                                                               1-3 a priori, 4-6 a posteriori
//   TForm34, TForm33, TForm28  information about the identical points, the transformation key
//            and the point-and-bearing transformation (the report's information lists)
// The grids are views over the core's transformation models (shell/SeznamyTransformace.h).
#include <string>

#include "ui/VyrovnaniMainOkno.h"
#include "ui/VyrovnaniOkna.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TForm29 : public TvysledkyOkno {
    Q_OBJECT
public:
    explicit TForm29(Tjadro& jadro, QWidget* parent = nullptr);
};

class TForm27 : public TvysledkyOkno {
    Q_OBJECT
public:
    explicit TForm27(Tjadro& jadro, QWidget* parent = nullptr);

    // A station or a target chosen: the bearing between them in the output system, or an
    // empty and disabled field (and button) when it cannot be computed.
    void ZmenaBodu();
    // "Transformovat": nothing while station, target and bearing text are those of the last
    // computation; a valid bearing transforms the network again, an invalid one clears the
    // field and leaves the result marked as not transformed.
    void Transformovat();

    QComboBox* ComboBox_stn;
    QComboBox* ComboBox_cil;
    QLineEdit* Edit_smernik;
    QPushButton* Button_transformovat;

private:
    std::string Podpis() const;
    void Zaneprazdneno(bool ano);
    void NastavitPopiskyBodu();
    std::string posledni;   // station index # target index # bearing text of the last computation
};

class TForm30 : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TForm30(Tjadro& jadro, QWidget* parent = nullptr);
    int Osa() const { return osa; }

private:
    int osa;
};

class TForm32 : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TForm32(Tjadro& jadro, QWidget* parent = nullptr);
    int Osa() const { return osa; }

private:
    int osa;
};

class TForm34 : public TinfoOkno {
    Q_OBJECT
public:
    explicit TForm34(Tjadro& jadro, QWidget* parent = nullptr);
};

class TForm33 : public TinfoOkno {
    Q_OBJECT
public:
    explicit TForm33(Tjadro& jadro, QWidget* parent = nullptr);
};

class TForm28 : public TinfoOkno {
    Q_OBJECT
public:
    explicit TForm28(Tjadro& jadro, QWidget* parent = nullptr);
};
