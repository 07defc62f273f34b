#include "ui/Mnemoniky.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

void Uroven(const QList<QAction*>& akce)
{
    QSet<QChar> pouzite;
    for (QAction* a : akce) {
        if (a->isSeparator()) continue;
        a->setText(SMnemonikou(a->text(), pouzite));
        if (QMenu* m = a->menu()) Uroven(m->actions());
    }
}

} // namespace

QString SMnemonikou(const QString& text, QSet<QChar>& pouzite)
{
    QString t = text;
    t.remove('&');
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i].toLower();
        if (!t[i].isLetterOrNumber() || pouzite.contains(c)) continue;
        pouzite.insert(c);
        return t.left(i) + '&' + t.mid(i);
    }
    return t;
}

void PridatMnemoniky(QMenuBar* lista)
{
    if (lista) Uroven(lista->actions());
}

void PridatMnemoniky(QMenu* menu)
{
    if (menu) Uroven(menu->actions());
}
