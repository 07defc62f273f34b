#include "ui/Tabulka.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <algorithm>
#include <cstdlib>

#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "shell/Jadro.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A long caption goes on two lines, broken at the blank nearest its middle, so that a column
// is as wide as its values rather than as its caption.
QString DvaRadky(const QString& t)
{
    if (t.size() <= 14) return t;
    int nejlepsi = -1;
    for (int i = 0; i < t.size(); ++i)
        if (t[i] == ' ' && (nejlepsi < 0 || std::abs(i - t.size() / 2) < std::abs(nejlepsi - t.size() / 2))) nejlepsi = i;
    if (nejlepsi <= 0) return t;
    QString r = t;
    r[nejlepsi] = '\n';
    return r;
}
}

QColor BarvaTabulky(int i)
{
    if (i < 0 || i >= static_cast<int>(barvyTabulky.size())) return QColor();
    const Tbarva& b = barvyTabulky[static_cast<size_t>(i)];
    return QColor(b.r, b.g, b.b);
}

// ---------------------------------------------------------------- header

ThlavickaMrizky::ThlavickaMrizky(Tjadro& j, const TdruhSeznamu& d, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), jadro(j), druh(d)
{
}

ThlavickaTabulky ThlavickaMrizky::Hlavicka() const
{
    if (!jadro.JeVytvoreno()) return {};
    return HlavickaTabulky(druh.sloupce, *jadro.jazyk);
}

int ThlavickaMrizky::VyskaRadku() const { return fontMetrics().height() + 2; }

int ThlavickaMrizky::RadkuPopisku() const
{
    int n = 1;
    for (const TrozpetiHlavicky& p : Hlavicka().popisky) n = std::max<int>(n, DvaRadky(Q(p.text)).count('\n') + 1);
    return n;
}

QSize ThlavickaMrizky::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (Hlavicka().maSkupiny) s.setHeight((RadkuPopisku() + 2) * VyskaRadku() + 8);
    return s;
}

void ThlavickaMrizky::paintSection(QPainter* p, const QRect& rc, int logicalIndex) const
{
    const ThlavickaTabulky h = Hlavicka();
    if (!h.maSkupiny) {
        QHeaderView::paintSection(p, rc, logicalIndex);
        return;
    }
    // the section itself (background, sort arrow) and its unit on the last line; the group and
    // caption bands are drawn over it by paintEvent, as they may span several sections
    QStyleOptionHeader o;
    initStyleOption(&o);
    o.rect = rc;
    o.section = logicalIndex;
    o.text.clear();
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        o.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown : QStyleOptionHeader::SortUp;
    p->save();
    style()->drawControl(QStyle::CE_Header, &o, p, this);
    p->restore();
}

void ThlavickaMrizky::paintEvent(QPaintEvent* e)
{
    QHeaderView::paintEvent(e);
    const ThlavickaTabulky h = Hlavicka();
    if (!h.maSkupiny || count() == 0) return;
    QPainter p(viewport());
    const int v = VyskaRadku();
    const int skupinaDole = v + 4;                              // bottom of the group band
    const int popisekDole = skupinaDole + RadkuPopisku() * v;   // bottom of the caption band
    auto pas = [&](int prvni, int posledni, int horni, int dolni, const std::string& text, bool dvaRadky) {
        if (prvni >= count() || posledni >= count()) return;
        const int x0 = sectionViewportPosition(prvni);
        const int x1 = sectionViewportPosition(posledni) + sectionSize(posledni);
        if (x1 < 0 || x0 > viewport()->width()) return;
        QStyleOptionHeader o;
        initStyleOption(&o);
        o.rect = QRect(x0, horni, x1 - x0, dolni - horni);
        o.text.clear();
        style()->drawControl(QStyle::CE_HeaderSection, &o, &p, this);
        p.setPen(palette().color(QPalette::ButtonText));
        // a caption that fits its span stays on one line
        const bool zlomit = dvaRadky && p.fontMetrics().horizontalAdvance(Q(text)) > o.rect.width() - 12;
        p.drawText(o.rect.adjusted(2, 0, -2, 0), Qt::AlignCenter, zlomit ? DvaRadky(Q(text)) : Q(text));
    };
    std::vector<bool> bezSkupiny(h.jednotky.size(), false);
    for (const TrozpetiHlavicky& g : h.skupiny) {
        if (g.text.empty()) {
            for (int c = g.prvni; c <= g.posledni; ++c) bezSkupiny[static_cast<size_t>(c)] = true;
            continue;
        }
        pas(g.prvni, g.posledni, 0, skupinaDole, g.text, false);
    }
    // a column outside every group has its caption over both upper bands
    for (const TrozpetiHlavicky& c : h.popisky)
        pas(c.prvni, c.posledni, bezSkupiny[static_cast<size_t>(c.prvni)] ? 0 : skupinaDole, popisekDole, c.text, true);
    // the units on the last line, in the sections themselves (their sort arrows stay visible)
    p.setPen(palette().color(QPalette::ButtonText));
    for (int c = 0; c < count() && c < static_cast<int>(h.jednotky.size()); ++c) {
        const int x = sectionViewportPosition(c);
        p.drawText(QRect(x + 2, popisekDole, sectionSize(c) - 4, height() - popisekDole - 2), Qt::AlignCenter,
                   Q(h.jednotky[static_cast<size_t>(c)]));
    }
}

// ---------------------------------------------------------------- model

TmodelTabulky::TmodelTabulky(Tjadro& j, const TdruhSeznamu& d, QObject* parent)
    : QAbstractTableModel(parent), jadro(j), druh(d)
{
}

int TmodelTabulky::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : pocetRadku; }

int TmodelTabulky::columnCount(const QModelIndex& p) const
{
    return p.isValid() ? 0 : static_cast<int>(druh.sloupce.size());
}

QVariant TmodelTabulky::data(const QModelIndex& i, int role) const
{
    if (!i.isValid() || !jadro.JeVytvoreno() || i.row() >= druh.pocet()) return {};
    const TsloupecTabulky& s = druh.sloupce[static_cast<size_t>(i.column())];
    switch (role) {
    case Qt::DisplayRole: return Q(s.text(i.row(), *jadro.nastaveni));
    case Qt::TextAlignmentRole:
        return static_cast<int>((s.zarovnani == Tzarovnani::vlevo ? Qt::AlignLeft
                                 : s.zarovnani == Tzarovnani::stred ? Qt::AlignHCenter
                                                                    : Qt::AlignRight) |
                                Qt::AlignVCenter);
    default: return {};
    }
}

QVariant TmodelTabulky::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole || !jadro.JeVytvoreno()) return {};
    if (section < 0 || section >= static_cast<int>(druh.sloupce.size())) return {};
    return DvaRadky(Q(PopisekSloupce(druh.sloupce[static_cast<size_t>(section)], *jadro.jazyk)));
}

void TmodelTabulky::Obnovit()
{
    const int n = druh.pocet ? druh.pocet() : 0;
    if (n != pocetRadku) {
        beginResetModel();
        pocetRadku = n;
        endResetModel();
    } else if (n > 0) {
        emit dataChanged(index(0, 0), index(n - 1, columnCount() - 1));
    }
    emit headerDataChanged(Qt::Horizontal, 0, std::max(columnCount() - 1, 0));
}

// ---------------------------------------------------------------- delegate

TdelegatTabulky::TdelegatTabulky(Tjadro& j, const TdruhSeznamu& d, const Tvyber& v, QObject* parent)
    : QStyledItemDelegate(parent), jadro(j), druh(d), vyber(v)
{
}

void TdelegatTabulky::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const
{
    if (!jadro.JeVytvoreno()) return;
    const int r = i.row(), c = i.column();
    const QRect rc = o.rect;
    const Tbunka b = VzhledBunky(druh, vyber, r, c, *jadro.nastaveni);
    p->save();
    p->fillRect(rc, b.pozadi >= 0 ? BarvaTabulky(b.pozadi) : o.palette.color(QPalette::Base));

    // text, right-aligned 2 pixels from the edge
    QFont f = o.font;
    f.setBold(b.tucne);
    p->setFont(f);
    p->setPen(BarvaTabulky(b.barvaTextu));
    const int zarovnani = i.data(Qt::TextAlignmentRole).toInt();
    p->drawText(rc.adjusted(2, 0, -2, 0), zarovnani, i.data(Qt::DisplayRole).toString());

    // marks in the left part of the cell
    const int L = rc.left(), T = rc.top(), B = rc.bottom();
    auto klin = [&](int barva) {
        p->setPen(BarvaTabulky(barva));
        for (int k = 0; k <= 7; ++k) {
            const int y1 = B - 2 - k, y2 = T + 1 + k;
            if (y2 <= y1) p->drawLine(L + 2 + k, y1, L + 2 + k, y2);
        }
    };
    if (b.klin >= 0) klin(b.klin);
    if (b.znackaSkupiny >= 0) {
        klin(b.znackaSkupiny);
        for (int k = 0; k <= 7; ++k) {
            p->drawPoint(L + 5 + k, T + 2 + k);
            p->drawPoint(L + 6 + k, T + 2 + k);
            p->drawPoint(L + 5 + k, B - 2 - k);
            p->drawPoint(L + 6 + k, B - 2 - k);
        }
    }
    if (b.glyf != Tglyf::zadny) {
        p->setPen(BarvaTabulky(b.barvaGlyfu));
        switch (b.glyf) {
        case Tglyf::I:
            p->drawLine(L + 4, B - 5, L + 4, T + 4);
            p->drawLine(L + 3, B - 5, L + 6, B - 5);
            p->drawLine(L + 3, T + 4, L + 6, T + 4);
            break;
        case Tglyf::II:
            p->drawLine(L + 3, B - 5, L + 3, T + 4);
            p->drawLine(L + 5, B - 5, L + 5, T + 4);
            p->drawLine(L + 2, B - 5, L + 7, B - 5);
            p->drawLine(L + 2, T + 4, L + 7, T + 4);
            break;
        case Tglyf::F:
            p->drawLine(L + 3, B - 5, L + 3, T + 4);
            p->drawLine(L + 3, B - 10, L + 6, B - 10);
            p->drawLine(L + 3, T + 4, L + 7, T + 4);
            break;
        default: break;
        }
    }

    // the right edge and the line under the cell
    p->setPen(BarvaTabulky(barvaCerna));
    p->drawLine(rc.right(), rc.top(), rc.right(), rc.bottom());
    QPen pero(b.caraPod >= 0 ? BarvaTabulky(b.caraPod) : QColor(212, 212, 212));
    if (b.caraTeckovana) pero.setStyle(Qt::DotLine);
    p->setPen(pero);
    p->drawLine(rc.left(), rc.bottom(), rc.right(), rc.bottom());

    // the current row: dotted lines one pixel inside the top and bottom edges
    if (r == vyber.aktualni && o.state.testFlag(QStyle::State_Enabled)) {
        p->setPen(BarvaTabulky(barvaCerna));
        for (int x = rc.left(); x <= rc.right(); x += 2) {
            p->drawPoint(x, rc.top() + 1);
            p->drawPoint(x, rc.bottom() - 1);
        }
    }
    p->restore();
}

// ---------------------------------------------------------------- grid

TmrizkaTabulky::TmrizkaTabulky(Tjadro& j, QWidget* parent) : QTableView(parent), jadro(j)
{
    setObjectName("StringGrid1");
    druh.pocet = [] { return 0; };
    druh.plny = [](int) { return false; };
    modelTabulky = new TmodelTabulky(jadro, druh, this);
    // the header of the machinery, clickable as the view's own one is
    hlavicka = new ThlavickaMrizky(jadro, druh, this);
    hlavicka->setSectionsClickable(true);
    setHorizontalHeader(hlavicka);
    setModel(modelTabulky);
    setItemDelegate(new TdelegatTabulky(jadro, druh, vyber, this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(std::max(18, fontMetrics().height() + 4));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    setTabKeyNavigation(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void TmrizkaTabulky::Nastavit(const TdruhSeznamu& d)
{
    druh = d;
    vyber = Tvyber{};
    vyber.Velikost(druh.pocet());
    Obnovit();
    NastavitPopisky();
}

void TmrizkaTabulky::Obnovit()
{
    if (!jadro.JeVytvoreno()) return;
    const int posun = verticalScrollBar()->value();
    const int hposun = horizontalScrollBar()->value();
    if (druh.pripravit) druh.pripravit();
    vyber.Velikost(druh.pocet());
    modelTabulky->Obnovit();
    const int n = druh.pocet();
    if (n > 0) {
        vyber.aktualni = std::clamp(vyber.aktualni, 0, n - 1);
        selectionModel()->setCurrentIndex(modelTabulky->index(vyber.aktualni, std::max(currentIndex().column(), 0)),
                                          QItemSelectionModel::NoUpdate);
    }
    verticalScrollBar()->setValue(posun);
    horizontalScrollBar()->setValue(hposun);
    viewport()->update();
}

void TmrizkaTabulky::NastavitPopisky()
{
    modelTabulky->Obnovit();
    PrizpusobitSloupce();
    // the height of the header follows its groups and caption lines
    hlavicka->updateGeometry();
    updateGeometries();
    hlavicka->viewport()->update();
}

void TmrizkaTabulky::PrizpusobitSloupce()
{
    if (!jadro.JeVytvoreno()) return;
    QFont tucny = font();
    tucny.setBold(true);
    const QFontMetrics fm(tucny);
    const QFontMetrics fh(horizontalHeader()->font());
    const int n = druh.pocet();
    // the content of the first rows and of the visible ones is enough to size a column
    const int prvni = std::max(0, rowAt(0));
    std::vector<int> radky;
    for (int r = 0; r < std::min(n, 200); ++r) radky.push_back(r);
    for (int r = prvni; r < std::min(n, prvni + 60); ++r) radky.push_back(r);
    const ThlavickaTabulky h = HlavickaTabulky(druh.sloupce, *jadro.jazyk);
    auto sirkaTextu = [&fh](const std::string& t) {
        int w = 0;
        for (const QString& radek : DvaRadky(Q(t)).split('\n')) w = std::max(w, fh.horizontalAdvance(radek) + 16);
        return w;
    };
    std::vector<int> sirky;
    for (int c = 0; c < static_cast<int>(druh.sloupce.size()); ++c) {
        const TsloupecTabulky& s = druh.sloupce[static_cast<size_t>(c)];
        int w = s.sirka;
        if (!h.maSkupiny) w = std::max(w, sirkaTextu(PopisekSloupce(s, *jadro.jazyk)));
        else w = std::max(w, fh.horizontalAdvance(Q(h.jednotky[static_cast<size_t>(c)])) + 16);
        for (int r : radky) w = std::max(w, fm.horizontalAdvance(Q(s.text(r, *jadro.nastaveni))) + 20);
        sirky.push_back(w);
    }
    // a caption over several columns widens the last of them when they are narrower together
    if (h.maSkupiny)
        for (const auto* rozpeti : {&h.popisky, &h.skupiny})
            for (const TrozpetiHlavicky& t : *rozpeti) {
                int soucet = 0;
                for (int c = t.prvni; c <= t.posledni; ++c) soucet += sirky[static_cast<size_t>(c)];
                const int potreba = rozpeti == &h.skupiny ? fh.horizontalAdvance(Q(t.text)) + 16 : sirkaTextu(t.text);
                if (soucet < potreba) sirky[static_cast<size_t>(t.posledni)] += potreba - soucet;
            }
    for (int c = 0; c < static_cast<int>(sirky.size()); ++c) setColumnWidth(c, sirky[static_cast<size_t>(c)]);
}

int TmrizkaTabulky::SirkaSloupcu() const
{
    int w = 0;
    for (int c = 0; c < modelTabulky->columnCount(); ++c) w += columnWidth(c);
    return w;
}

void TmrizkaTabulky::PrejitNaRadek(int r)
{
    const int n = druh.pocet();
    if (r < 0 || r >= n) return;
    vyber.aktualni = r;
    const int v = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
    const int horni = HorniRadekPro(r, n, v);
    selectionModel()->setCurrentIndex(modelTabulky->index(r, std::max(currentIndex().column(), 0)), QItemSelectionModel::NoUpdate);
    verticalScrollBar()->setValue(horni);
    viewport()->update();
}

void TmrizkaTabulky::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        if (e->button() == Qt::RightButton) e->accept();
        return;
    }
    const int r = rowAt(e->position().toPoint().y());
    if (r < 0) return;
    setFocus();
    const auto mod = e->modifiers();
    vyber.Stisk(r, mod & Qt::ControlModifier, mod & Qt::ShiftModifier, druh.plny);
    tazeni = true;
    posledniTazeny = r;
    const int c = std::max(columnAt(e->position().toPoint().x()), 0);
    selectionModel()->setCurrentIndex(modelTabulky->index(r, c), QItemSelectionModel::NoUpdate);
    viewport()->update();
    emit vyberZmenen();
}

void TmrizkaTabulky::mouseMoveEvent(QMouseEvent* e)
{
    if (!tazeni || !(e->buttons() & Qt::LeftButton)) return;
    const int r = rowAt(std::clamp(e->position().toPoint().y(), 0, viewport()->height() - 1));
    if (r < 0 || r == posledniTazeny) return;
    posledniTazeny = r;
    const auto mod = e->modifiers();
    vyber.Tazeni(r, mod & Qt::ControlModifier, mod & Qt::ShiftModifier, druh.plny);
    selectionModel()->setCurrentIndex(modelTabulky->index(r, std::max(currentIndex().column(), 0)), QItemSelectionModel::NoUpdate);
    scrollTo(modelTabulky->index(r, std::max(currentIndex().column(), 0)));
    viewport()->update();
    emit vyberZmenen();
}

void TmrizkaTabulky::mouseReleaseEvent(QMouseEvent* e)
{
    tazeni = false;
    QTableView::mouseReleaseEvent(e);
}

void TmrizkaTabulky::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) emit dvojklik();
}

void TmrizkaTabulky::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        vyber.Enter();
    } else if (e->key() == Qt::Key_Space) {
        vyber.Mezernik();
    } else if (e->matches(QKeySequence::SelectAll)) {
        vyber.VyberVse();
    } else if (e->key() == Qt::Key_D && e->modifiers() == Qt::ControlModifier) {
        vyber.VyberZrusit();
    } else {
        QTableView::keyPressEvent(e);
        return;
    }
    viewport()->update();
    emit vyberZmenen();
}

void TmrizkaTabulky::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid() && current.row() != vyber.aktualni) {
        vyber.aktualni = current.row();
        viewport()->update();
        emit vyberZmenen();
    }
}
