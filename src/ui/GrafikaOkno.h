#pragma once
// The graphics window (TForm44): the drawing of a computed network in a raster view, with its
// colours, pen widths, contents, text font, symbol sizes and ellipse magnification, zoom and
// pan with buttons, the wheel and dragging, and saving the view as PNG, BMP or JPEG or the
// drawing as DXF. The only modeless window of the program. Its settings live in
// nastaveni.grafika between showings.
#include <QImage>
#include <QWidget>
#include <memory>

#include "graphics/ContainerQt.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TDXFwriterSit;
class Tjadro;
class Tsouradnice;

// The view: shows the window's bitmap and passes the mouse to the window.
class TpohledKresby : public QWidget {
    Q_OBJECT
public:
    explicit TpohledKresby(QWidget* parent) : QWidget(parent) {}
    const QImage* obraz = nullptr;

signals:
    void zmenaVelikosti();
    void stisk(QMouseEvent* e);
    void pohyb(QMouseEvent* e);
    void kolecko(QWheelEvent* e);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override { emit zmenaVelikosti(); }
    void mousePressEvent(QMouseEvent* e) override { emit stisk(e); }
    void mouseMoveEvent(QMouseEvent* e) override { emit pohyb(e); }
    void wheelEvent(QWheelEvent* e) override { emit kolecko(e); }
};

class TForm44 : public QWidget {
    Q_OBJECT
public:
    explicit TForm44(Tjadro& jadro, QWidget* parent = nullptr);
    ~TForm44() override;

    // Title and the result drawn: code 1 the adjusted network, 2 point and bearing,
    // 3 transformation with adjustment (written into nastaveni.okno.grafika).
    void NastavitVysledek(int kod);
    // The point list of a transformation result (codes 2 and 3); the adjusted network needs none.
    void NastavitSouradniceVysledku(const Tsouradnice* s) { souradniceVysledku = s; }

    // Own routines.
    void Prekreslit();
    void Zmrazit();
    void PopisOkna();
    void NacistNastaveni();
    void UlozitNastaveni();
    void PrekreslitDXF(TDXFwriterSit& w) const;

    // Buttons.
    void BitBtn1Click();   // all defaults
    void BitBtn2Click();   // fit
    void BitBtn3Click();   // zoom in
    void BitBtn4Click();   // zoom out
    void Posun(int dx, int dy);
    void BitBtn10Click();  // default colours
    void BitBtn11Click();  // black and white
    void BitBtn12Click();  // save the drawing
    // Mouse: press, move with buttons and modifiers, wheel delta (also for the tests).
    void Image1MouseDown(Qt::MouseButton tlacitko, QPoint p);
    void Image1MouseMove(Qt::MouseButtons tlacitka, Qt::KeyboardModifiers klavesy, QPoint p);
    void FormMouseWheel(int delta);

    // The renderer (from showing to closing) and the picture.
    TContainer* Kontejner() { return kontejner.get(); }
    const QImage& Bitmapa() const { return bitmapa; }

    QComboBox *ColorBox1, *ColorBox2, *ColorBox3, *ColorBox4, *ColorBox5;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox7;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4, *ComboBox5, *ComboBox6, *ComboBox7, *ComboBox8,
        *ComboBox9, *ComboBox11, *ComboBox12, *ComboBox13;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn10, *BitBtn11,
        *BitBtn12;
    TpohledKresby* Image1;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void FormShow();
    void FormClose();
    void FormResize();
    QComboBox* BarevnyBox();

    Tjadro& jadro;
    std::unique_ptr<TContainer> kontejner;
    QImage bitmapa;
    QPoint mys;
    const Tsouradnice* souradniceVysledku = nullptr;
    bool nacitani = false;   // controls being filled: no repaint per control
    QLabel *nadpisBarva, *popisFix, *popisVyr, *popisMereni, *popisElipsa, *popisPozadi;
    QLabel *nadpisPrvky, *nadpisSirka, *nadpisText, *nadpisVelikost;
    QLabel *popisKrizek, *popisKrouzek, *popisZvetseni, *popisPresnost;
};

// Opens (or brings back) the graphics window of the main window `hlavni` on result `kod`.
TForm44* OtevritGrafiku(Tjadro& jadro, QWidget* hlavni, int kod);
