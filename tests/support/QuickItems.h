#pragma once

#include "support/TestEnvironment.h"

#include <QQuickItem>
#include <QString>

namespace sz::test {

// The first item below `in` (not `in` itself) whose object name is `name`, depth first among the
// visual children: delegates and the items of a Loader have no object parent to search.
inline QQuickItem* findItem(QQuickItem* in, const QString& name)
{
    if (!in)
        return nullptr;
    for (QQuickItem* c : in->childItems()) {
        if (c->objectName() == name)
            return c;
        if (QQuickItem* f = findItem(c, name))
            return f;
    }
    return nullptr;
}

// Every item below `root` (not `root` itself), depth first among the visual children.
inline QList<QQuickItem*> visualDescendants(QQuickItem* root)
{
    QList<QQuickItem*> out;
    if (!root)
        return out;
    for (QQuickItem* c : root->childItems()) {
        out << c;
        out << visualDescendants(c);
    }
    return out;
}

// Waits until `item` is drawn at its own size on the scene: an entrance that grows it (or what
// holds it) from nearly nothing has ended, and a click at its centre lands on it.
inline bool waitUntilGrown(QQuickItem* item, int timeoutMs = 5000)
{
    return waitUntil(
        [item] {
            const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            return r.width() >= item->width() * 0.99 && r.height() >= item->height() * 0.99;
        },
        timeoutMs);
}

} // namespace sz::test
