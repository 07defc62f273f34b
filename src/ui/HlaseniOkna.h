#pragma once
// The message box (TForm3) and the confirmation box (TForm4).
#include <QDialog>

class QLabel;
class QPushButton;

// Message box: a centred, word-wrapped text, "OK" on the right and an optional second button
// ("Protokol") to its left.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    // Shows the box modally. Returns 1 for "OK", 2 for the second button, 0 when closed otherwise.
    int Zobrazit(const QString& nadpis, const QString& text, const QString& tlacitkoOk,
                 const QString& druheTlacitko = QString());
    QLabel* Label1;
    QPushButton* Button1;   // OK
    QPushButton* Button2;   // the optional second button
private:
    int vysledek = 0;
};

// Confirmation box: "Ano" (true) and "Ne" (false); "Ne" has the focus and Escape answers "Ne".
class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    bool Zobrazit(const QString& nadpis, const QString& text, const QString& ano, const QString& ne);
    QLabel* Label1;
    QPushButton* ButtonAno;
    QPushButton* ButtonNe;
};

// The question about unsaved changes: "Uložit" (save first), "Neukládat" (go on without saving)
// and "Zrušit" (stay); "Zrušit" has the focus and Escape answers it.
class TzmenyOkno : public QDialog {
    Q_OBJECT
public:
    explicit TzmenyOkno(QWidget* parent = nullptr);
    // 1 save, 2 do not save, 0 stay.
    int Zobrazit(const QString& nadpis, const QString& text, const QString& ulozit, const QString& neukladat,
                 const QString& zrusit);
    QLabel* Label1;
    QPushButton* ButtonUlozit;
    QPushButton* ButtonNeukladat;
    QPushButton* ButtonZrusit;

private:
    int vysledek = 0;
};
