#pragma once
// TForm56: find (nastaveni.okno.atributyVyberu 1) or select by attributes (2) in the raw
// observations of the main grid.
#include "ui/TabulkaOkno.h"

class TForm56 : public ThledaniOkno {
    Q_OBJECT
public:
    TForm56(Tjadro& jadro, TmrizkaTabulky& mrizka, Tkriteria& vyber, Tkriteria& vyhledani, QWidget* parent = nullptr);
};
