#pragma once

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

} // namespace sz::test
