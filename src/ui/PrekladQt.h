#pragma once
// Qt's own texts (the buttons and labels of the platform's file and message dialogs) in the
// program's language: the Czech translations of Qt are installed while the language is Czech.
// Returns true when the translations for the language are in place (English needs none).
bool NastavitPrekladQt(int typJazyk);
