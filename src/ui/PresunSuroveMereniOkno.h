#pragma once
// TForm6: asks for the serial of the setup the selected raw records are relocated to.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class Tjadro;

class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(Tjadro& jadro, QWidget* parent = nullptr);
    // The chosen serial (1 .. last serial + 1), 0 when none is chosen.
    int Poradi() const;

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button_presun = nullptr;
    QPushButton* Button_ukoncit = nullptr;
};
