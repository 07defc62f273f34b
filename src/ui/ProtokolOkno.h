#pragma once
// The report viewer (TForm55): shows the document selected by nastaveni.okno.protokol in a
// fixed-pitch font, with its line count, and saves it as a text file.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class Tjadro;

class TForm55 : public QDialog {
    Q_OBJECT
public:
    explicit TForm55(Tjadro& jadro, QWidget* parent = nullptr);
    // Loads the selected document and its captions.
    void Nacist();
    QPlainTextEdit* RichEdit1;
    QLabel* Label1;
    QPushButton* UlozitJako1;
    QPushButton* Zavrit1;

private:
    Tjadro& jadro;
};
