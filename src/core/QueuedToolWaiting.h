#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace sz {

// The second line of the card a tool screen shows while its scan waits in the queue: the running
// tool named by its title ("Waiting for %@ to finish..."), or, while no title is known, that the
// scan starts on its own. A translation without the placeholder is shown as it is.
QString queuedToolWaitingSubtitle(const QString& activeTitle);

// QML singleton `QueuedToolWaiting`.
class QueuedToolWaiting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // `language` only makes a binding re-evaluate when the language changes.
    Q_INVOKABLE QString subtitle(const QString& activeTitle, const QString& language = {}) const
    {
        Q_UNUSED(language);
        return queuedToolWaitingSubtitle(activeTitle);
    }
};

} // namespace sz
