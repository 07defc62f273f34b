#pragma once
// TForm21: the about box - the product name, version and date, author and contact.
#include <QDialog>

class QLabel;
class QPushButton;
class Tjadro;

class TForm21 : public QDialog {
    Q_OBJECT
public:
    explicit TForm21(Tjadro& jadro, QWidget* parent = nullptr);
    QLabel* Label_nazev = nullptr;
    QLabel* Label_verze = nullptr;
    QLabel* Label_autor = nullptr;
    QPushButton* Button_ok = nullptr;
};
