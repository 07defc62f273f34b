#pragma once
// The Qt side of the table machinery: one table model over any list kind described by a
// `TdruhSeznamu` (shell/Tabulka.h, where the header comment says how a list kind is
// described), one item delegate that draws the cells by the kind's colouring rule, and one
// grid that keeps the selection rules of `Tvyber` (click, Ctrl, Shift, drag, Enter, Space).
//
// A window shows a list by
//     TdruhSeznamu druh = SeznamBodu(mojeBody, 1);
//     auto* mrizka = new TmrizkaTabulky(jadro, this);
//     mrizka->Nastavit(druh);          // the grid keeps its own copy of the description
//     ... after a core command changed the list:  mrizka->Obnovit();
// The model never copies the list: it asks the description for the row count and the text
// of each visible cell, so a list of 100,000 records costs nothing until it is drawn.
// The generic windows built on it are in ui/TabulkaOkno.h (list window, record editor,
// find / select dialog).
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "shell/Tabulka.h"

class Tjadro;

class TmodelTabulky : public QAbstractTableModel {
    Q_OBJECT
public:
    TmodelTabulky(Tjadro& jadro, const TdruhSeznamu& druh, QObject* parent = nullptr);
    int rowCount(const QModelIndex& = QModelIndex()) const override;
    int columnCount(const QModelIndex& = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // After the list changed: a changed row count resets the model, otherwise the cells repaint.
    void Obnovit();

private:
    Tjadro& jadro;
    const TdruhSeznamu& druh;
    int pocetRadku = 0;
};

class TdelegatTabulky : public QStyledItemDelegate {
    Q_OBJECT
public:
    TdelegatTabulky(Tjadro& jadro, const TdruhSeznamu& druh, const Tvyber& vyber, QObject* parent = nullptr);
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;

private:
    Tjadro& jadro;
    const TdruhSeznamu& druh;
    const Tvyber& vyber;
};

// Colour i of the colour table as a QColor.
QColor BarvaTabulky(int i);

// The header of a grid. A list kind whose columns carry group captions gets the two-line
// panel: the group captions over their columns, below them each column's caption and, on
// the last line, its unit in brackets; a kind without groups keeps the plain header with the
// caption and the unit of each column.
class ThlavickaMrizky : public QHeaderView {
    Q_OBJECT
public:
    ThlavickaMrizky(Tjadro& jadro, const TdruhSeznamu& druh, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The layout of the header for the current language (see HlavickaTabulky).
    ThlavickaTabulky Hlavicka() const;
    int VyskaRadku() const;
    // Lines of the caption band (1 or 2, where a caption is broken at a blank).
    int RadkuPopisku() const;

protected:
    void paintSection(QPainter* p, const QRect& rc, int logicalIndex) const override;
    void paintEvent(QPaintEvent* e) override;

private:
    Tjadro& jadro;
    const TdruhSeznamu& druh;
};

class TmrizkaTabulky : public QTableView {
    Q_OBJECT
public:
    explicit TmrizkaTabulky(Tjadro& jadro, QWidget* parent = nullptr);
    // Shows a list kind (a copy of the description is kept); the selection starts empty.
    void Nastavit(const TdruhSeznamu& druh);
    const TdruhSeznamu& Druh() const { return druh; }
    Tvyber& Vyber() { return vyber; }
    const Tvyber& Vyber() const { return vyber; }

    // Refresh after the list changed (renumbering the observation lists first); the current
    // row and the scroll position are kept.
    void Obnovit();
    // Captions of the columns after a language or unit change, and the column widths.
    void NastavitPopisky();
    // Makes row r current and scrolls it to the middle of the view (PrejitNaRadek).
    void PrejitNaRadek(int r);
    // The column widths: the width of the kind, widened to the caption and the visible content.
    void PrizpusobitSloupce();
    int SirkaSloupcu() const;
    ThlavickaMrizky* Hlavicka() const { return hlavicka; }

signals:
    void vyberZmenen();
    void dvojklik();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    Tjadro& jadro;
    TdruhSeznamu druh;
    Tvyber vyber;
    TmodelTabulky* modelTabulky = nullptr;
    ThlavickaMrizky* hlavicka = nullptr;
    bool tazeni = false;
    int posledniTazeny = -1;
};
