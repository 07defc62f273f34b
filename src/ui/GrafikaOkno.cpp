#include "ui/GrafikaOkno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "engine/Model2.h"
#include "foundation/Chyby.h"
#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "graphics/DXFwriter.h"
#include "graphics/GrafikaData.h"
#include "points/Souradnice.h"
#include "shell/Jadro.h"
#include "shell/Plocha.h"
#include "ui/Uloziste.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// "Bod" -> "bod" for the captions built from two texts.
QString Mala(const std::string& s) { return Q(s).toLower(); }

const char* const vychoziPismo = "Tahoma";

// Colour indices of the presets: fixed points, adjusted points, observations, ellipses, background.
constexpr int vychoziBarvy[5] = {11, 10, 8, 14, 0};
constexpr int cernobileBarvy[5] = {0, 0, 0, 0, 15};

void Vybrat(QComboBox* box, int index)
{
    if (index >= 0 && index < box->count()) box->setCurrentIndex(index);
}

} // namespace

// ---- the view ----------------------------------------------------------------------------

void TpohledKresby::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (obraz && !obraz->isNull()) p.drawImage(0, 0, *obraz);
    else p.fillRect(rect(), Qt::black);
}

// ---- the window --------------------------------------------------------------------------

QComboBox* TForm44::BarevnyBox()
{
    auto* box = new QComboBox(this);
    box->setIconSize(QSize(72, 12));
    for (const QColor& c : BarvyKresby()) {
        QPixmap vzor(72, 12);
        vzor.fill(c);
        QPainter p(&vzor);
        p.setPen(QColor(96, 96, 96));
        p.drawRect(0, 0, 71, 11);
        p.end();
        box->addItem(QIcon(vzor), QString());
    }
    return box;
}

TForm44::TForm44(Tjadro& j, QWidget* parent) : QWidget(parent, Qt::Window), jadro(j)
{
    setObjectName("Form44");
    auto seznam = [this](const QStringList& polozky) {
        auto* box = new QComboBox(this);
        box->addItems(polozky);
        return box;
    };
    auto cisla = [](const auto& hodnoty) {
        QStringList l;
        for (int v : hodnoty) l << QString::number(v);
        return l;
    };
    const QStringList sirky = {"1", "2", "3", "4", "5", "6", "7"};

    // colours
    auto* barva = new QGroupBox(this);
    auto* gb = new QGridLayout(barva);
    nadpisBarva = new QLabel(this);
    popisFix = new QLabel(this);
    popisVyr = new QLabel(this);
    popisMereni = new QLabel(this);
    popisElipsa = new QLabel(this);
    popisPozadi = new QLabel(this);
    ColorBox1 = BarevnyBox();
    ColorBox2 = BarevnyBox();
    ColorBox3 = BarevnyBox();
    ColorBox5 = BarevnyBox();
    ColorBox4 = BarevnyBox();
    int r = 0;
    gb->addWidget(nadpisBarva, r++, 0, 1, 2);
    for (auto [l, b] : {std::pair{popisFix, ColorBox1}, {popisVyr, ColorBox2}, {popisMereni, ColorBox3},
                        {popisElipsa, ColorBox5}, {popisPozadi, ColorBox4}}) {
        gb->addWidget(l, r, 0);
        gb->addWidget(b, r++, 1);
    }
    BitBtn11 = new QPushButton(this);
    BitBtn10 = new QPushButton(this);
    gb->addWidget(BitBtn11, r, 0);
    gb->addWidget(BitBtn10, r, 1);

    // contents and pen widths
    auto* obsah = new QGroupBox(this);
    auto* go = new QGridLayout(obsah);
    nadpisPrvky = new QLabel(this);
    nadpisSirka = new QLabel(this);
    CheckBox1 = new QCheckBox(this);
    CheckBox2 = new QCheckBox(this);
    CheckBox7 = new QCheckBox(this);
    CheckBox3 = new QCheckBox(this);
    CheckBox4 = new QCheckBox(this);
    CheckBox5 = new QCheckBox(this);
    ComboBox3 = seznam(sirky);
    ComboBox4 = seznam(sirky);
    ComboBox5 = seznam(sirky);
    ComboBox6 = seznam(sirky);
    ComboBox7 = seznam(sirky);
    go->addWidget(nadpisPrvky, 0, 0, 1, 2);
    go->addWidget(nadpisSirka, 0, 2);
    go->addWidget(CheckBox1, 1, 0, 1, 2);
    go->addWidget(ComboBox3, 1, 2);
    auto* radekMereni = new QHBoxLayout;
    radekMereni->addWidget(CheckBox2);
    radekMereni->addWidget(CheckBox7, 1);
    go->addLayout(radekMereni, 2, 0, 1, 2);
    go->addWidget(ComboBox4, 2, 2);
    go->addWidget(CheckBox3, 3, 0, 1, 2);
    go->addWidget(ComboBox5, 3, 2);
    go->addWidget(CheckBox4, 4, 0, 1, 2);
    go->addWidget(ComboBox6, 4, 2);
    go->addWidget(CheckBox5, 5, 0, 1, 2);
    go->addWidget(ComboBox7, 5, 2);
    go->setColumnStretch(1, 1);

    // text
    auto* text = new QGroupBox(this);
    auto* gt = new QGridLayout(text);
    nadpisText = new QLabel(this);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setEditable(true);
    ComboBox2->addItems(QFontDatabase::families());
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox8 = seznam(cisla(VelikostiTextu()));
    ComboBox1 = seznam({"", ""});
    gt->addWidget(nadpisText, 0, 0, 1, 2);
    gt->addWidget(ComboBox2, 1, 0, 1, 2);
    gt->addWidget(ComboBox8, 2, 0);
    gt->addWidget(ComboBox1, 2, 1);
    gt->setColumnStretch(1, 1);

    // sizes
    auto* velikost = new QGroupBox(this);
    auto* gv = new QGridLayout(velikost);
    nadpisVelikost = new QLabel(this);
    popisKrizek = new QLabel(this);
    popisKrouzek = new QLabel(this);
    popisZvetseni = new QLabel(this);
    popisPresnost = new QLabel(this);
    ComboBox9 = seznam(cisla(VelikostiZnacek()));
    ComboBox11 = seznam(cisla(VelikostiZnacek()));
    ComboBox12 = seznam(cisla(ZvetseniElips()));
    ComboBox13 = seznam({"", ""});
    gv->addWidget(nadpisVelikost, 0, 0, 1, 2);
    r = 1;
    for (auto [l, b] : {std::pair{popisKrizek, ComboBox9}, {popisKrouzek, ComboBox11}, {popisZvetseni, ComboBox12},
                        {popisPresnost, ComboBox13}}) {
        gv->addWidget(l, r, 0);
        gv->addWidget(b, r++, 1);
    }

    BitBtn12 = new QPushButton(this);
    BitBtn1 = new QPushButton(this);
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addWidget(BitBtn12);
    tlacitka->addWidget(BitBtn1);

    // navigation
    auto* navigace = new QGridLayout;
    BitBtn2 = new QPushButton(this);
    BitBtn3 = new QPushButton("+", this);
    BitBtn4 = new QPushButton("--", this);
    BitBtn5 = new QPushButton("<", this);
    BitBtn8 = new QPushButton("^", this);
    BitBtn6 = new QPushButton("v", this);
    BitBtn7 = new QPushButton(">", this);
    for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn5, BitBtn8, BitBtn6, BitBtn7}) b->setFixedWidth(34);
    navigace->addWidget(BitBtn2, 0, 0, 1, 2);
    navigace->addWidget(BitBtn3, 0, 2);
    navigace->addWidget(BitBtn4, 0, 3);
    navigace->addWidget(BitBtn8, 1, 2);
    navigace->addWidget(BitBtn5, 2, 1);
    navigace->addWidget(BitBtn6, 2, 2);
    navigace->addWidget(BitBtn7, 2, 3);

    auto* panel = new QVBoxLayout;
    panel->setSpacing(4);
    for (QGroupBox* g : {barva, obsah, text, velikost}) {
        g->layout()->setContentsMargins(6, 4, 6, 4);
        g->layout()->setSpacing(3);
        panel->addWidget(g);
    }
    panel->addLayout(tlacitka);
    panel->addLayout(navigace);
    panel->addStretch(1);
    auto* levy = new QWidget(this);
    levy->setLayout(panel);
    levy->setMinimumWidth(213);
    panel->setContentsMargins(0, 0, 0, 0);

    Image1 = new TpohledKresby(this);
    Image1->obraz = &bitmapa;
    Image1->setMinimumSize(200, 200);
    auto* hlavni = new QHBoxLayout(this);
    hlavni->setContentsMargins(8, 8, 8, 8);
    hlavni->setSpacing(8);
    hlavni->addWidget(levy);
    hlavni->addWidget(Image1, 1);
    setMinimumSize(1025, 681);
    resize(1025, 681);

    // every control repaints at once
    auto prekreslit = [this] { Prekreslit(); };
    for (QComboBox* b : {ColorBox1, ColorBox2, ColorBox3, ColorBox4, ColorBox5, ComboBox1, ComboBox3, ComboBox4,
                         ComboBox5, ComboBox6, ComboBox7, ComboBox8, ComboBox9, ComboBox11, ComboBox12, ComboBox13})
        connect(b, &QComboBox::currentIndexChanged, this, prekreslit);
    connect(ComboBox2, &QComboBox::currentTextChanged, this, prekreslit);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox7})
        connect(c, &QCheckBox::toggled, this, prekreslit);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Posun(-10, 0); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { Posun(10, 0); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { Posun(0, -10); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { Posun(0, 10); });
    connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    connect(Image1, &TpohledKresby::zmenaVelikosti, this, [this] { FormResize(); });
    connect(Image1, &TpohledKresby::stisk, this, [this](QMouseEvent* e) { Image1MouseDown(e->button(), e->position().toPoint()); });
    connect(Image1, &TpohledKresby::pohyb, this,
            [this](QMouseEvent* e) { Image1MouseMove(e->buttons(), e->modifiers(), e->position().toPoint()); });
    connect(Image1, &TpohledKresby::kolecko, this, [this](QWheelEvent* e) {
        FormMouseWheel(e->angleDelta().y());
        e->accept();
    });
}

TForm44::~TForm44() = default;

void TForm44::NastavitVysledek(int kod)
{
    jadro.nastaveni->okno.grafika = static_cast<std::uint8_t>(kod);
    PopisOkna();
}

void TForm44::PopisOkna()
{
    const Tjazyk& j = *jadro.jazyk;
    const int kod = jadro.nastaveni->okno.grafika;
    const std::string nazev = kod == 2 ? j.tlacitko.bodASmernik
                              : kod == 3 ? j.tlacitko.transformaceSVyrovnanim
                                         : j.tlacitko.vyrovaniSite;
    setWindowTitle(Q(j.tlacitko.kresba + " - " + nazev));
    nadpisBarva->setText("<b>" + Q(j.popis.barva) + "</b>");
    popisFix->setText(Q(j.tlacitko.fixni) + " " + Mala(j.popis.bod) + ":");
    popisVyr->setText(Q(j.popis.vyrovnany) + " " + Mala(j.popis.bod) + ":");
    popisMereni->setText(Q(j.popis.mereni2) + ":");
    popisElipsa->setText(Q(j.popis.elipsaChyb) + ":");
    popisPozadi->setText(Q(j.popis.pozadi) + ":");
    BitBtn11->setText(Q(j.popis.cernobily));
    BitBtn10->setText(Q(j.tlacitko.vychozi));
    BitBtn1->setText(Q(j.tlacitko.vychozi));
    nadpisPrvky->setText("<b>" + Q(j.popis.prvky) + "</b>");
    nadpisSirka->setText("<b>" + Q(j.popis.sirka) + "</b>");
    CheckBox1->setText(Q(j.popis.bod) + ":");
    CheckBox7->setText(Q(j.popis.mereni2) + ":");
    CheckBox3->setText(Q(j.popis.elipsaChyb) + ":");
    CheckBox4->setText(Q(j.popis.osy) + ":");
    CheckBox5->setText(Q(j.popis.meritko) + ":");
    nadpisText->setText("<b>" + Q(j.popis.text) + "</b>");
    nadpisVelikost->setText("<b>" + Q(j.popis.velikost) + "</b>");
    popisKrizek->setText(Q(j.popis.krizek) + ":");
    popisKrouzek->setText(Q(j.popis.krouzek) + ":");
    popisZvetseni->setText(Q(j.popis.meritkoElips) + ":");
    popisPresnost->setText(Q(j.popis.presnost) + ":");
    BitBtn2->setText(Q(j.popis.vse));
    BitBtn12->setText(Q(j.tlacitko.ulozit) + " ...");
    const bool stare = nacitani;
    nacitani = true;
    ComboBox1->setItemText(0, Q(j.popis.normalni));
    ComboBox1->setItemText(1, Q(j.popis.tucne));
    ComboBox13->setItemText(0, Q(j.popis.apriorni));
    ComboBox13->setItemText(1, Q(j.popis.aposteriorni));
    nacitani = stare;
}

void TForm44::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous()) FormShow();
}

void TForm44::closeEvent(QCloseEvent* e)
{
    FormClose();
    QWidget::closeEvent(e);
}

void TForm44::wheelEvent(QWheelEvent* e)
{
    // a turn anywhere on the window that no control took zooms the view
    FormMouseWheel(e->angleDelta().y());
    e->accept();
}

void TForm44::FormShow()
{
    // where the user left it last time, else over the window that holds it
    if (!(Uloziste() && Uloziste()->ObnovitOkno(this)))
        if (QWidget* p = parentWidget()) move(p->geometry().center() - rect().center());
    PopisOkna();
    kontejner = std::make_unique<TContainer>();
    FormResize();
    kontejner->ConnectBitmap(&bitmapa);
    const Tnastaveni& n = *jadro.nastaveni;
    TgrafikaData& data = *jadro.grafikaData;
    const int kod = n.okno.grafika;
    if (kod == 1 && jadro.model) data.PrepsatSouradnice(jadro.model->souradnice, n.jednotky.souradnicovySystem);
    else if ((kod == 2 || kod == 3) && souradniceVysledku)
        data.PrepsatSouradnice(*souradniceVysledku, n.jednotky.souradnicovySystem);
    kontejner->ConnectData(data);
    kontejner->CalcDefView();
    kontejner->PaintSettings.AxesType = n.jednotky.souradnicovySystem;
    kontejner->PaintSettings.UnitType = n.jednotky.souradnice;
    NacistNastaveni();
    Prekreslit();
    BitBtn12->setFocus();
}

void TForm44::FormClose()
{
    if (!kontejner) return;
    if (Uloziste()) Uloziste()->UlozitOkno(this);
    UlozitNastaveni();
    kontejner.reset();
}

void TForm44::FormResize()
{
    const QSize s = Image1->size();
    if (s.isEmpty()) return;
    if (bitmapa.size() != s) bitmapa = QImage(s, QImage::Format_RGB32);
    // the view stays on the same world point at the same scale
    if (kontejner && jadro.grafikaData->body.size() > 1) Prekreslit();
    else if (kontejner) Image1->update();
}

void TForm44::NacistNastaveni()
{
    const Tgrafika& g = jadro.nastaveni->grafika;
    nacitani = true;
    const QComboBox* barvy[5] = {ColorBox1, ColorBox2, ColorBox3, ColorBox5, ColorBox4};
    const int ulozene[5] = {g.barvaFixBod, g.barvaVyrBod, g.barvaMereni, g.barvaElipsa, g.barvaPozadi};
    for (int i = 0; i < 5; ++i) {
        QComboBox* b = const_cast<QComboBox*>(barvy[i]);
        b->setCurrentIndex(ulozene[i] < b->count() ? ulozene[i] : vychoziBarvy[i]);
    }
    CheckBox1->setChecked(g.kreslitBod);
    CheckBox2->setChecked(g.kreslitMereniLinie);
    CheckBox7->setChecked(g.kreslitMereniPopis);
    CheckBox3->setChecked(g.kreslitElipsa);
    CheckBox4->setChecked(g.kreslitOsa);
    CheckBox5->setChecked(g.kreslitMeritko);
    Vybrat(ComboBox3, g.tloustkaBod);
    Vybrat(ComboBox4, g.tloustkaMereni);
    Vybrat(ComboBox5, g.tloustkaElipsa);
    Vybrat(ComboBox6, g.tloustkaOsa);
    Vybrat(ComboBox7, g.tloustkaMeritko);
    Vybrat(ComboBox8, g.textVelikost);
    Vybrat(ComboBox1, g.textRez);
    Vybrat(ComboBox9, g.krizek);
    Vybrat(ComboBox11, g.krouzek);
    Vybrat(ComboBox12, g.zvetseniElipsa);
    ComboBox13->setCurrentIndex(g.presnost ? 0 : 1);
    if (g.textFont >= 0 && g.textFont < ComboBox2->count()) ComboBox2->setCurrentIndex(g.textFont);
    else ComboBox2->setCurrentText(vychoziPismo);
    nacitani = false;
}

void TForm44::UlozitNastaveni()
{
    Tgrafika& g = jadro.nastaveni->grafika;
    auto u8 = [](int i) { return static_cast<std::uint8_t>(std::max(0, i)); };
    g.barvaFixBod = u8(ColorBox1->currentIndex());
    g.barvaVyrBod = u8(ColorBox2->currentIndex());
    g.barvaMereni = u8(ColorBox3->currentIndex());
    g.barvaElipsa = u8(ColorBox5->currentIndex());
    g.barvaPozadi = u8(ColorBox4->currentIndex());
    g.kreslitBod = CheckBox1->isChecked();
    g.kreslitMereniLinie = CheckBox2->isChecked();
    g.kreslitMereniPopis = CheckBox7->isChecked();
    g.kreslitElipsa = CheckBox3->isChecked();
    g.kreslitOsa = CheckBox4->isChecked();
    g.kreslitMeritko = CheckBox5->isChecked();
    g.tloustkaBod = u8(ComboBox3->currentIndex());
    g.tloustkaMereni = u8(ComboBox4->currentIndex());
    g.tloustkaElipsa = u8(ComboBox5->currentIndex());
    g.tloustkaOsa = u8(ComboBox6->currentIndex());
    g.tloustkaMeritko = u8(ComboBox7->currentIndex());
    g.textVelikost = u8(ComboBox8->currentIndex());
    g.textRez = u8(ComboBox1->currentIndex());
    g.krizek = u8(ComboBox9->currentIndex());
    g.krouzek = u8(ComboBox11->currentIndex());
    g.zvetseniElipsa = u8(ComboBox12->currentIndex());
    g.presnost = ComboBox13->currentIndex() == 0;
    g.textFont = static_cast<std::int16_t>(ComboBox2->findText(ComboBox2->currentText(), Qt::MatchFixedString));
}

void TForm44::Prekreslit()
{
    if (nacitani || !kontejner) return;
    TPaintSettings& s = kontejner->PaintSettings;
    const TgrafikaData& d = *jadro.grafikaData;
    s.ColorF = BarvaKresby(ColorBox1->currentIndex(), QColor(255, 255, 0));
    s.ColorA = BarvaKresby(ColorBox2->currentIndex(), QColor(0, 255, 0));
    s.ColorL = BarvaKresby(ColorBox3->currentIndex(), QColor(192, 192, 192));
    s.ColorE = BarvaKresby(ColorBox5->currentIndex(), QColor(0, 255, 255));
    s.ColorB = BarvaKresby(ColorBox4->currentIndex(), QColor(0, 0, 0));
    s.PaintBody = CheckBox1->isChecked();
    s.PaintMere = CheckBox2->isChecked();
    s.PaintDesc = CheckBox7->isChecked();
    s.PaintElips = CheckBox3->isChecked();
    s.PaintAxes = CheckBox4->isChecked();
    s.PaintScale = CheckBox5->isChecked();
    s.PenWidthP = ComboBox3->currentIndex() + 1;
    s.PenWidthL = ComboBox4->currentIndex() + 1;
    s.PenWidthE = ComboBox5->currentIndex() + 1;
    s.PenWidthA = ComboBox6->currentIndex() + 1;
    s.PenWidthS = ComboBox7->currentIndex() + 1;
    s.FontName = ComboBox2->currentText();
    s.FontSize = ComboBox8->currentText().toInt();
    s.FontBold = ComboBox1->currentIndex() == 1;
    s.CrossSize = ComboBox9->currentText().toInt();
    s.CircleSize = ComboBox11->currentText().toInt();
    s.Escale = ComboBox12->currentText().toDouble();
    s.s0 = ComboBox13->currentIndex() == 0 ? d.odchylkaJednotkovaAprior : d.odchylkaJednotkovaAposterior;
    kontejner->PaintAll();
    Zmrazit();
    Image1->update();
}

void TForm44::Zmrazit()
{
    const bool body = CheckBox1->isChecked(), elipsy = CheckBox3->isChecked(), linie = CheckBox2->isChecked();
    const bool osy = CheckBox4->isChecked(), meritko = CheckBox5->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ColorBox1, ColorBox2, ComboBox3, ComboBox9, ComboBox11})
        w->setEnabled(body);
    for (QWidget* w : std::initializer_list<QWidget*>{ColorBox5, ComboBox5, ComboBox12, ComboBox13}) w->setEnabled(elipsy);
    for (QWidget* w : std::initializer_list<QWidget*>{ColorBox3, ComboBox4, CheckBox7}) w->setEnabled(linie);
    ComboBox6->setEnabled(osy);
    ComboBox7->setEnabled(meritko);
    const bool text = body || osy || meritko || (linie && CheckBox7->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox2, ComboBox8, ComboBox1}) w->setEnabled(text);
}

void TForm44::BitBtn2Click()
{
    if (!kontejner || jadro.JeZpracovani()) return;
    kontejner->CalcDefView();
    Prekreslit();
}

void TForm44::BitBtn3Click()
{
    if (!kontejner || jadro.JeZpracovani()) return;
    kontejner->ZoomIn();
    Prekreslit();
}

void TForm44::BitBtn4Click()
{
    if (!kontejner || jadro.JeZpracovani()) return;
    kontejner->ZoomOut();
    Prekreslit();
}

void TForm44::Posun(int dx, int dy)
{
    if (!kontejner || jadro.JeZpracovani()) return;
    kontejner->Trans(dx, dy);
    Prekreslit();
}

void TForm44::Image1MouseDown(Qt::MouseButton tlacitko, QPoint p)
{
    if (tlacitko == Qt::LeftButton || tlacitko == Qt::MiddleButton) mys = p;
}

void TForm44::Image1MouseMove(Qt::MouseButtons tlacitka, Qt::KeyboardModifiers klavesy, QPoint p)
{
    if (klavesy != Qt::NoModifier) return;
    if (tlacitka != Qt::MouseButtons(Qt::LeftButton) && tlacitka != Qt::MouseButtons(Qt::MiddleButton)) return;
    Posun(p.x() - mys.x(), p.y() - mys.y());
    mys = p;
}

void TForm44::FormMouseWheel(int delta)
{
    if (delta > 0) BitBtn3Click();
    else BitBtn4Click();
}

void TForm44::BitBtn10Click()
{
    nacitani = true;
    QComboBox* barvy[5] = {ColorBox1, ColorBox2, ColorBox3, ColorBox5, ColorBox4};
    for (int i = 0; i < 5; ++i) barvy[i]->setCurrentIndex(vychoziBarvy[i]);
    nacitani = false;
    Prekreslit();
}

void TForm44::BitBtn11Click()
{
    nacitani = true;
    QComboBox* barvy[5] = {ColorBox1, ColorBox2, ColorBox3, ColorBox5, ColorBox4};
    for (int i = 0; i < 5; ++i) barvy[i]->setCurrentIndex(cernobileBarvy[i]);
    nacitani = false;
    Prekreslit();
}

void TForm44::BitBtn1Click()
{
    BitBtn10Click();
    nacitani = true;
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) c->setChecked(true);
    CheckBox7->setChecked(false);
    for (QComboBox* b : {ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7}) b->setCurrentIndex(0);
    ComboBox9->setCurrentIndex(2);
    ComboBox11->setCurrentIndex(1);
    ComboBox12->setCurrentIndex(7);
    ComboBox13->setCurrentIndex(0);
    ComboBox2->setCurrentText(vychoziPismo);
    ComboBox8->setCurrentIndex(6);
    ComboBox1->setCurrentIndex(0);
    nacitani = false;
    BitBtn2Click();
}

void TForm44::PrekreslitDXF(TDXFwriterSit& w) const
{
    const int fix = ColorBox1->currentIndex(), vyr = ColorBox2->currentIndex();
    const int mer = ColorBox3->currentIndex(), eli = ColorBox5->currentIndex();
    const bool body = CheckBox1->isChecked(), elipsy = CheckBox3->isChecked();
    const struct {
        int barva;
        bool viditelna;
    } vrstvy[11] = {{0, true},
                    {vyr, body},
                    {vyr, body},
                    {vyr, body},
                    {fix, body},
                    {fix, body},
                    {fix, body},
                    {mer, CheckBox2->isChecked()},
                    {mer, CheckBox7->isChecked()},
                    {eli, elipsy && ComboBox13->currentIndex() == 0},
                    {eli, elipsy && ComboBox13->currentIndex() == 1}};
    for (int i = 1; i <= 10; ++i) {
        w.layers[i].color = w.ConvertColor(vrstvy[i].barva);
        w.layers[i].visible = vrstvy[i].viditelna;
    }
    w.Scale = ComboBox12->currentText().toDouble();
    w.lang = jadro.nastaveni->typJazyk == 1 ? 1 : 0;
    for (int i : {9, 10}) w.layers[i].name[w.lang] += "_" + ComboBox12->currentText().toStdString();
}

void TForm44::BitBtn12Click()
{
    if (jadro.JeZpracovani()) return;
    const Tjazyk& j = *jadro.jazyk;
    Tnastaveni& n = *jadro.nastaveni;
    TdotazSoubor dotaz;
    dotaz.nadpis = j.tlacitko.ulozit;
    dotaz.filtr = "PNG|*.png|BMP|*.bmp|JPEG|*.jpg|AutoCAD DXF|*.dxf";
    dotaz.indexFiltru = std::min<int>(n.souborVystup.typGrafika, 3);
    dotaz.tlacitko = j.tlacitko.ulozit;
    std::string jmeno;
    int typ = dotaz.indexFiltru;
    if (!jadro.sluzby->VybratSouborUlozit(dotaz, jmeno, typ) || jmeno.empty()) return;
    typ = std::clamp(typ, 0, 3);
    n.souborVystup.typGrafika = static_cast<std::uint8_t>(typ);
    static const char* const pripony[4] = {".png", ".bmp", ".jpg", ".dxf"};
    QString soubor = Q(jmeno);
    // the extension of the chosen type, unless the name already ends with it
    if (!soubor.endsWith(pripony[typ], Qt::CaseInsensitive)) soubor += pripony[typ];
    // the name really written: a file of that name is replaced only when the user agrees
    if (!PotvrditPrepsani(jadro, soubor.toStdString())) return;

    bool uspech = false;
    try {
        if (typ < 3) {
            static const char* const formaty[3] = {"PNG", "BMP", "JPEG"};
            QSaveFile f(soubor);
            uspech = f.open(QIODevice::WriteOnly) && bitmapa.save(&f, formaty[typ], typ == 2 ? 92 : -1) && f.commit();
        } else {
            TgrafikaData kopie;
            kopie.KopirujDXF(*jadro.grafikaData, n.jednotky.souradnicovySystem);
            TDXFwriterSit w;
            w.ConnectData(kopie);
            PrekreslitDXF(w);
            w.filename = soubor.toStdString();
            uspech = w.createdxf();
        }
    } catch (const std::exception&) {
        uspech = false;
    }
    if (!uspech) {
        jadro.chyby->Oznameni(28);
        jadro.ZobrazitHlaseni();
    }
}

TForm44* OtevritGrafiku(Tjadro& jadro, QWidget* hlavni, int kod)
{
    auto* okno = hlavni->findChild<TForm44*>(QString(), Qt::FindDirectChildrenOnly);
    if (!okno) okno = new TForm44(jadro, hlavni);
    if (okno->isVisible()) okno->close();   // the next showing starts from the new result
    okno->NastavitVysledek(kod);
    okno->show();
    okno->raise();
    okno->activateWindow();
    return okno;
}
