#pragma once
// TForm7: the derived observation views (nastaveni.okno.polohaDalekohledu 1-7: face
// differences, face means, mark-to-mark values, observations for the adjustment, set means,
// distances against fixed points and against all points). A list window over a working list
// built for the view when the window opens; selection, the next flagged row and the text copy.
#include <memory>

#include "ui/TabulkaOkno.h"

class Tmereni;

class TForm7 : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TForm7(Tjadro& jadro, QWidget* parent = nullptr);
    ~TForm7() override;
    int Kod() const { return kod; }
    const Tmereni& Seznam() const { return *mereni; }

private:
    int kod;
    std::unique_ptr<Tmereni> mereni;
};
