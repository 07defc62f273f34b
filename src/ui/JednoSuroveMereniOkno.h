#pragma once
// TForm5: one raw record - a new station (nastaveni.okno.suroveMereni 1), a new record in the
// selected station (2) or the selected records edited (3). It works on mereniSurova directly
// through the core's editor commands; the main window refreshes after every insert.
#include "ui/TabulkaOkno.h"

class TForm5 : public TeditorZaznamu {
    Q_OBJECT
public:
    TForm5(Tjadro& jadro, Tvyber& vyber, QWidget* parent = nullptr);
    int Rezim() const { return rezim; }

private:
    Tvyber& vyber;
    int rezim;
};
