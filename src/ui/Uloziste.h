#pragma once
// What the desktop program keeps between launches in the platform's settings store: the
// language, the units and the decimals of the user, the geometry of the windows, the last
// folder of each kind of file and the recently opened projects. A project's own settings still
// come from the project when it is opened. The program sets one store at start; without one
// (the tests, the gallery) nothing is kept.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;
class QWidget;
class Tnastaveni;

class Tuloziste {
public:
    // The platform's store of the program; with `soubor`, an INI file instead (tests).
    explicit Tuloziste(const QString& soubor = QString());
    ~Tuloziste();

    // The user's language, units and decimals into `nastaveni` (nothing when none were kept).
    void NacistNastaveni(Tnastaveni& nastaveni) const;
    void UlozitNastaveni(const Tnastaveni& nastaveni);

    // Recently opened or saved projects, the newest first, at most `pocetPoslednich`.
    QStringList PosledniProjekty() const;
    void PridatPosledni(const QString& cesta);
    void OdebratPosledni(const QString& cesta);
    static constexpr int pocetPoslednich = 8;

    // The last folder of a kind of file ("" when none).
    QString Slozka(const QString& druh) const;
    void UlozitSlozku(const QString& druh, const QString& slozka);

    // The geometry of a window by its object name (empty when none).
    QByteArray Geometrie(const QString& okno) const;
    void UlozitGeometrii(const QString& okno, const QByteArray& geometrie);
    // Restores a window's position and size when the store has them and they fit a screen.
    bool ObnovitOkno(QWidget* okno) const;
    void UlozitOkno(const QWidget* okno);

    void Synchronizovat();

private:
    std::unique_ptr<QSettings> s;
};

// The store of the program, or nullptr.
Tuloziste* Uloziste();
void NastavitUloziste(Tuloziste* uloziste);
