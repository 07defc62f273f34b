#pragma once
// The input windows of the points, scale factors and supplementary observations. One list
// window (TvstupniOkno), one editor (TeditorVstupu) and the find dialog of the machinery, each
// configured by the list's `TvstupniSeznam` (shell/SeznamyVstupu.h); the numbered classes only
// choose the list:
//   TForm25 / TForm26 / TForm61  points (nastaveni.okno.bodyVstup 1 fixed, 2 transformation)
//   TForm42 / TForm43 / TForm62  scale factors
//   TForm45 / TForm46 / TForm59  supplementary bearings (okno.doplnek 1), height differences (3)
//   TForm47 / TForm48 / TForm58  supplementary slope distances (2)
//   TForm49 / TForm50 / TForm60  supplementary plumbing (4)
//   TForm51                      supplementary observations prepared for the adjustment (5..8)
//   TForm52                      prepared supplementary observations against the coordinates (1..4)
//   TForm40 / TForm39 / TForm63  a-priori deviations of the identical points (okno.souradnice 12;
//                                TForm39 in mode 2, okno.odchylkyVstup 2)
// A list window edits a working copy of the core's list and writes it back when it closes.
#include <memory>

#include "shell/SeznamyVstupu.h"
#include "shell/Zpet.h"
#include "ui/TabulkaOkno.h"

class Tmereni;
class Tsouradnice;

class TvstupniOkno : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TvstupniOkno(Tjadro& jadro, QWidget* parent = nullptr);
    ~TvstupniOkno() override;

    TvstupniSeznam& Seznam() { return *seznam; }
    Tvyber& Vyber() { return mrizka->Vyber(); }

    // The commands (also invoked by the menus and keys).
    void OtevritEditor(int rezim);
    bool Smazat(bool potvrdit = true);
    bool Posunout(bool nahoru);
    bool Seradit(int klic);
    bool Kopirovat();
    bool Vyjmout();
    // Pastes the text (the system clipboard when empty); a malformed row is refused with a
    // message naming it.
    bool Vlozit(const std::string& text = {});
    bool PridatSoubory();
    bool Ulozit();
    // After a change: the checks have run, the table and the status row are refreshed.
    void PoZmene();

    // The find / select dialog of this window (rezim 1 find, 2 select) and its record editor
    // (rezim 1 new, 2 edit); the caller owns them.
    virtual ThledaniOkno* NoveHledani(int rezim, Tkriteria& kriteria);
    virtual QDialog* NovyEditor(int rezim);

protected:
    // The list, the window title and the name of the items (the find dialog's title).
    void Zobrazit(std::unique_ptr<TvstupniSeznam> s, TpopisekFn nadpis, TpopisekFn polozky,
                  std::function<void()> zpet);
    void OtevritHledani(int rezim, Tkriteria& kriteria) override;
    void Spustit(const std::string& jmeno, const std::function<void()>& akce) override;
    void done(int r) override;
    virtual std::string Stav();
    TpopisekFn polozky;

private:
    void Prikazy();
    // The lists of the core an edit of this window changes (undo steps), and the one whose
    // place the working copy takes while the window is open.
    std::vector<TcilZpet> CileZpet() const;
    void PripojitZpet();
    std::unique_ptr<TvstupniSeznam> seznam;
    std::function<void()> zpet;
    bool zavreno = false;
};

// The record editor of an input list (mode 1 new, 2 edit the selected records).
class TeditorVstupu : public TeditorZaznamu {
    Q_OBJECT
public:
    TeditorVstupu(Tjadro& jadro, TvstupniOkno& okno, int rezim, TpopisekFn nadpis, QWidget* parent = nullptr);
    int Rezim() const { return rezim; }

private:
    int rezim;
};

// ---- points ----
class TForm25 : public TvstupniOkno {
    Q_OBJECT
public:
    // nastaveni.okno.bodyVstup chooses the list (1 fixed points, 2 transformation input points).
    explicit TForm25(Tjadro& jadro, QWidget* parent = nullptr);
    ~TForm25() override;
    int BodyVstup() const { return bodyVstup; }
    Tsouradnice& Body() { return *body; }
    ThledaniOkno* NoveHledani(int rezim, Tkriteria& kriteria) override;

    QDialog* NovyEditor(int rezim) override;

protected:
    std::string Stav() override;

private:
    int bodyVstup;
    std::unique_ptr<Tsouradnice> body;
};
class TForm26 : public TeditorVstupu {
    Q_OBJECT
public:
    TForm26(Tjadro& jadro, TvstupniOkno& okno, int rezim, QWidget* parent = nullptr);
};
class TForm61 : public ThledaniOkno {
    Q_OBJECT
public:
    using ThledaniOkno::ThledaniOkno;
};

// ---- scale factors ----
class TForm42 : public TvstupniOkno {
    Q_OBJECT
public:
    explicit TForm42(Tjadro& jadro, QWidget* parent = nullptr);
    ~TForm42() override;
    Tsouradnice& Body() { return *body; }
    ThledaniOkno* NoveHledani(int rezim, Tkriteria& kriteria) override;

    QDialog* NovyEditor(int rezim) override;

protected:
    std::string Stav() override;

private:
    std::unique_ptr<Tsouradnice> body;
};
class TForm43 : public TeditorVstupu {
    Q_OBJECT
public:
    TForm43(Tjadro& jadro, TvstupniOkno& okno, int rezim, QWidget* parent = nullptr);
};
class TForm62 : public ThledaniOkno {
    Q_OBJECT
public:
    using ThledaniOkno::ThledaniOkno;
};

// ---- supplementary lists (nastaveni.okno.doplnek 1..4) ----
class TdoplnekOkno : public TvstupniOkno {
    Q_OBJECT
public:
    TdoplnekOkno(Tjadro& jadro, int doplnek, QWidget* parent = nullptr);
    ~TdoplnekOkno() override;
    int Doplnek() const { return doplnek; }
    Tmereni& Mereni() { return *mereni; }

protected:
    std::string Stav() override;

private:
    int doplnek;
    std::unique_ptr<Tmereni> mereni;
};
class TForm45 : public TdoplnekOkno {
    Q_OBJECT
public:
    explicit TForm45(Tjadro& jadro, QWidget* parent = nullptr);
    ThledaniOkno* NoveHledani(int rezim, Tkriteria& kriteria) override;
    QDialog* NovyEditor(int rezim) override;
};
class TForm47 : public TdoplnekOkno {
    Q_OBJECT
public:
    explicit TForm47(Tjadro& jadro, QWidget* parent = nullptr);
    ThledaniOkno* NoveHledani(int rezim, Tkriteria& kriteria) override;
    QDialog* NovyEditor(int rezim) override;
};
class TForm49 : public TdoplnekOkno {
    Q_OBJECT
public:
    explicit TForm49(Tjadro& jadro, QWidget* parent = nullptr);
    ThledaniOkno* NoveHledani(int rezim, Tkriteria& kriteria) override;
    QDialog* NovyEditor(int rezim) override;
};
class TForm46 : public TeditorVstupu {
    Q_OBJECT
public:
    TForm46(Tjadro& jadro, TvstupniOkno& okno, int rezim, QWidget* parent = nullptr);
};
class TForm48 : public TeditorVstupu {
    Q_OBJECT
public:
    TForm48(Tjadro& jadro, TvstupniOkno& okno, int rezim, QWidget* parent = nullptr);
};
class TForm50 : public TeditorVstupu {
    Q_OBJECT
public:
    TForm50(Tjadro& jadro, TvstupniOkno& okno, int rezim, QWidget* parent = nullptr);
};
class TForm58 : public ThledaniOkno {
    Q_OBJECT
public:
    using ThledaniOkno::ThledaniOkno;
};
class TForm59 : public ThledaniOkno {
    Q_OBJECT
public:
    using ThledaniOkno::ThledaniOkno;
};
class TForm60 : public ThledaniOkno {
    Q_OBJECT
public:
    using ThledaniOkno::ThledaniOkno;
};

// ---- a-priori deviations of the identical points ----
// TForm40: one row per identical pair, the output point with its own deviations; its editor is
// TForm39 in mode 2 and TForm63 finds and selects. A change reaches the pairs and the output
// system's list at once and invalidates the transformation with adjustment.
class TForm40 : public TvstupniOkno {
    Q_OBJECT
public:
    explicit TForm40(Tjadro& jadro, QWidget* parent = nullptr);
    ~TForm40() override;
    Tsouradnice& Body() { return *body; }
    ThledaniOkno* NoveHledani(int rezim, Tkriteria& kriteria) override;
    QDialog* NovyEditor(int rezim) override;

protected:
    std::string Stav() override;

private:
    std::unique_ptr<Tsouradnice> body;
};
class TForm63 : public ThledaniOkno {
    Q_OBJECT
public:
    using ThledaniOkno::ThledaniOkno;
};

// The similarity items of the supplementary lists (from point F4, to point F7, from point to
// point F11, between points F12) in the selection menu of a window over such a list.
void PridatPodobneDoplnku(TtabulkaOkno& okno);

// ---- read-only supplementary lists ----
// TForm51: the prepared list of nastaveni.okno.doplnek 5..8.
class TForm51 : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TForm51(Tjadro& jadro, QWidget* parent = nullptr);
    ~TForm51() override;

private:
    std::unique_ptr<Tmereni> mereni;
};
// TForm52: the prepared list of nastaveni.okno.doplnek 1..4 compared with the coordinates.
class TForm52 : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TForm52(Tjadro& jadro, QWidget* parent = nullptr);
    ~TForm52() override;

private:
    std::unique_ptr<Tmereni> mereni;
};

// ---- a-priori deviations of the observations prepared for the adjustment ----
// TForm38: a list window over a copy of mereniDoVyrovnani (derived view 8); its editor TForm39
// (mode 1) sets the deviations of the selected rows and of their raw records; TForm57 finds
// and selects. Every change invalidates the adjustment.
class TForm38 : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TForm38(Tjadro& jadro, QWidget* parent = nullptr);
    ~TForm38() override;
    Tmereni& Mereni() { return *mereni; }
    Tvyber& Vyber() { return mrizka->Vyber(); }
    bool Odstranit(bool potvrdit = true);
    QDialog* NovyEditor();
    ThledaniOkno* NoveHledani(int rezim, Tkriteria& kriteria);

protected:
    void OtevritHledani(int rezim, Tkriteria& kriteria) override;
    void Spustit(const std::string& jmeno, const std::function<void()>& akce) override;
    void done(int r) override;

private:
    std::unique_ptr<Tmereni> mereni;
    bool zavreno = false;
};
// The deviation editor: mode 1 (okno.odchylkyVstup 1) over TForm38, mode 2 over TForm40.
class TForm39 : public TeditorZaznamu {
    Q_OBJECT
public:
    TForm39(Tjadro& jadro, TForm38& okno, QWidget* parent = nullptr);
    TForm39(Tjadro& jadro, TForm40& okno, QWidget* parent = nullptr);
    int Rezim() const { return rezim; }

private:
    int rezim;
};
class TForm57 : public ThledaniOkno {
    Q_OBJECT
public:
    using ThledaniOkno::ThledaniOkno;
};
