#pragma once
// TForm10: a point list shown read-only in the layout nastaveni.okno.souradnice (1 the
// approximate coordinates before the adjustment). A list window over a working copy made when
// the window opens; selection, find, select by attributes, the next flagged row (a point with
// an undetermined coordinate) and the text copy.
#include <memory>

#include "ui/TabulkaOkno.h"

class Tsouradnice;

class TForm10 : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TForm10(Tjadro& jadro, QWidget* parent = nullptr);
    ~TForm10() override;
    int Kod() const { return kod; }
    const Tsouradnice& Seznam() const { return *body; }

private:
    int kod;
    std::unique_ptr<Tsouradnice> body;
};
