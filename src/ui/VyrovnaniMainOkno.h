#pragma once
// TForm13: the adjustment results window. The adjusted coordinates in a read-only grid and
// the menus that open every other result window: information, drawing, report, epoch file,
// deviations, ellipsoids, increments, the weight-coefficient matrix, adjusted observations,
// orientation shifts, supplementary observations, outliers and the transformation commands.
#include <QPointer>
#include <functional>

#include "ui/TabulkaOkno.h"

class QWidget;

// Commands of the results window whose windows live in other parts of the program. The
// program fills them at start (ui/main.cpp or the main window); while one is empty its item
// stays disabled with a tooltip.
struct TprikazyVysledku {
    // the graphics window with okno.grafika = kod; returns the window or nullptr
    std::function<QWidget*(Tjadro&, QWidget* hlavni, int kod)> grafika;
    // the transformation commands of the core
    std::function<bool(Tjadro&)> analyzaSouradnice;
    std::function<bool(Tjadro&)> transformaceSVyrovnanim;
    std::function<bool(Tjadro&)> transformaceBodASmernik;
    // the point window for the identical points of the output system (okno.bodyVstup 2)
    std::function<void(Tjadro&, QWidget* rodic)> identickeBodyVystup;
    // the editor of the a-priori accuracy of the identical points (okno.souradnice 12)
    std::function<void(Tjadro&, QWidget* rodic)> upravitApriorniPresnost;
};
TprikazyVysledku& PrikazyVysledku();
// Fills the hooks with the program's own windows and commands (the program and the gallery).
void PripojitPrikazyVysledku();

// What the three results windows (TForm13, and the transformation results TForm29 and TForm27)
// share: running an item by name, opening the windows of their menus (beside them; tests look
// at them instead), their graphics window, which closes with them, and the coordinates menu.
class TvysledkyOkno : public TtabulkaOkno {
    Q_OBJECT
public:
    explicit TvysledkyOkno(Tjadro& jadro, QWidget* parent = nullptr);
    ~TvysledkyOkno() override;
    // Why the item `jmeno` is disabled, in the current language.
    std::string DuvodVysledku(const std::string& jmeno) const;
    // Runs a menu item by name as a click would (nothing when it is disabled).
    void Prikaz(const std::string& jmeno);
    // The window a command opens is shown beside this one (modeless, deleted when it closes);
    // tests replace this to look at it instead (the window is deleted afterwards).
    std::function<void(QWidget*)> otevrit;

protected:
    void closeEvent(QCloseEvent* e) override;
    // Esc and the other ways a dialog ends close the graphics window as closing does.
    void done(int r) override;
    void Otevrit(QWidget* okno);
    // The graphics window on result `kod` (okno.grafika), owned by the main window.
    void Grafika(int kod);
    QWidget* Grafika() const { return grafika; }
    // A visible graphics window of this window closes (before a new transformation).
    void ZavritGrafiku();
    // The windows of class W that this window opened: closed, or the first one brought to the
    // front (false when there is none).
    template <class W>
    void Zavrit()
    {
        for (W* w : findChildren<W*>(QString(), Qt::FindDirectChildrenOnly)) w->close();
    }
    template <class W>
    bool Ukazat()
    {
        for (W* w : findChildren<W*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible()) {
                w->raise();
                w->activateWindow();
                return true;
            }
        return false;
    }
    // The menu "Souradnice1": deviations (okno.souradnice kodOdchylky, +1 a posteriori),
    // ellipsoids (okno.elipsoidChyb kodElipsoidu, +1), the increments (okno.souradnice 4) when
    // `prirustky`, and the weight-coefficient matrix (okno.kovariancniMatice kodMatice).
    void PridatMenuSouradnic(int kodOdchylky, int kodElipsoidu, bool prirustky, int kodMatice);
    // Captions, enabling, the tooltips of missing commands and the fixed width; the last step
    // of a constructor.
    void Dokoncit(int minimalniVyska);

private:
    QPointer<QWidget> grafika;
};

class TForm13 : public TvysledkyOkno {
    Q_OBJECT
public:
    explicit TForm13(Tjadro& jadro, QWidget* parent = nullptr);
};
