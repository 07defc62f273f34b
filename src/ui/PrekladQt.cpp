/*
 * Installs Qt's Czech translator when the language code is 0 and removes it for any other code.
 * The last code and translator are kept in statics, so a repeated call with the same code changes
 * nothing.
 */
#include "ui/PrekladQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool NastavitPrekladQt(int typJazyk)
{
    static QTranslator* preklad = nullptr;
    static int jazyk = -1;
    // Without an application nothing is recorded, so a later call tries again.
    if (!QCoreApplication::instance()) return false;
    // For a repeated code, a non-zero code reports true, while code 0 reports true only if the
    // translator was loaded.
    if (typJazyk == jazyk) return typJazyk != 0 || preklad != nullptr;
    jazyk = typJazyk;
    if (preklad) {
        QCoreApplication::removeTranslator(preklad);
        delete preklad;
        preklad = nullptr;
    }
    if (typJazyk != 0) return true;
    auto* t = new QTranslator;
    const QString slozka = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // It tries qtbase_cs and then qt_cs in Qt's translations folder, then qtbase_cs in a fixed
    // system path.
    if (t->load("qtbase_cs", slozka) || t->load("qt_cs", slozka) || t->load("qtbase_cs", "/usr/share/qt6/translations")) {
        QCoreApplication::installTranslator(t);
        preklad = t;
        return true;
    }
    delete t;
    return false;
}
