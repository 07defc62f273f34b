#pragma once
// The accuracy windows of the main window's "Vnitřní / Vnější přesnost sítě" items: TForm22
// lists the observation copies of the internal accuracy (repeated sets at each station),
// TForm23 those of the external accuracy (reciprocal pairs, triangle closures), for the
// quantity of okno.vypocetVnitrniPresnosti / okno.vypocetVnejsiPresnosti (1 slope distance,
// 2 direction, 3 zenith angle). Copies outside their limit are flagged; the status line gives
// their count and the standard deviation of the network.
#include "ui/TabulkaOkno.h"

class QLabel;

class TpresnostOkno : public TtabulkaOkno {
    Q_OBJECT
public:
    TpresnostOkno(Tjadro& jadro, bool vnitrni, QWidget* parent = nullptr);
    int Velicina() const { return velicina; }
    QLabel* Label_odchylka = nullptr;   // the network's standard deviation, right of the status

private:
    bool vnitrni;
    int velicina;
};

class TForm22 : public TpresnostOkno {
    Q_OBJECT
public:
    explicit TForm22(Tjadro& jadro, QWidget* parent = nullptr) : TpresnostOkno(jadro, true, parent) {}
};

class TForm23 : public TpresnostOkno {
    Q_OBJECT
public:
    explicit TForm23(Tjadro& jadro, QWidget* parent = nullptr) : TpresnostOkno(jadro, false, parent) {}
};
