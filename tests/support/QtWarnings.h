#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace sz::test {

// Records the Qt warnings (QML's among them) given while it lives, and passes every message on
// to the handler that was in place. One at a time.
class QtWarnings {
public:
    QtWarnings()
    {
        previous() = qInstallMessageHandler(&QtWarnings::handle);
        active() = this;
    }
    ~QtWarnings()
    {
        qInstallMessageHandler(previous());
        active() = nullptr;
    }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    // The recorded warnings that contain `text`.
    QStringList containing(const QString& text) const { return lines().filter(text); }

private:
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static QtWarnings*& active()
    {
        static QtWarnings* instance = nullptr;
        return instance;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (QtWarnings* self = active(); self && type == QtWarningMsg) {
            QMutexLocker lock(&self->m_mutex);
            self->m_lines << message;
        }
        if (QtMessageHandler p = previous())
            p(type, context, message);
    }

    mutable QMutex m_mutex;
    QStringList m_lines;
};

} // namespace sz::test
