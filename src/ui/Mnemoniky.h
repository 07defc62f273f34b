#pragma once
// Mnemonics (Alt+letter) for menus whose captions come from the language texts: each item of
// a menu level gets the first letter of its caption not yet taken on that level.
class QMenuBar;
class QMenu;
class QString;
#include <QSet>
#include <QChar>

// The caption with "&" before its first letter that is not in `pouzite` (which it then joins).
QString SMnemonikou(const QString& text, QSet<QChar>& pouzite);
// Every level of a menu bar and of its submenus.
void PridatMnemoniky(QMenuBar* lista);
void PridatMnemoniky(QMenu* menu);
