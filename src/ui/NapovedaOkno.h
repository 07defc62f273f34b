#pragma once
// The help: a short user guide, one bundled HTML page for each group of windows in Czech and in
// English (src/ui/napoveda/), shown in a browser window. F1 in any window of the program opens
// the page of that window at its own section: what the window is for, its keys, and the job it
// belongs to.
#include <QObject>
#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;
class Tjadro;

class TnapovedaOkno : public QWidget {
    Q_OBJECT
public:
    TnapovedaOkno(Tjadro& jadro, QWidget* parent = nullptr);
    // Shows the page of the window class `trida` ("TForm25"), the contents for an unknown one.
    void Zobrazit(const QString& trida);
    // Shows a page and section ("body.html#TForm26").
    void ZobrazitStranku(const QString& stranka);
    // Captions and the page in the current language.
    void NastavitPopisky();
    // The address shown ("qrc:/napoveda/cs/body.html#TForm25").
    QString Adresa() const;

    QTextBrowser* Prohlizec;
    QPushButton* Button_zpet;
    QPushButton* Button_vpred;
    QPushButton* Button_obsah;

private:
    QString Jazyk() const;
    Tjadro& jadro;
    QString stranka;   // page and section, without the language ("body.html#TForm25")
};

// The page and section of a window class ("body.html#TForm25"), "" for a class without one.
QString StrankaNapovedy(const QString& trida);
// The page and section of the window `okno`: its class, else the class it derives from, else
// that of the window that holds it.
QString StrankaOkna(const QWidget* okno);
// Opens (or brings to the front) the help on `okno`.
TnapovedaOkno* OtevritNapovedu(Tjadro& jadro, QWidget* okno);
// F1 anywhere in the program opens the help on the active window; installed once by the main
// window (removed with it).
void InstalovatNapovedu(Tjadro& jadro, QWidget* hlavni);
