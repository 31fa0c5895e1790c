#pragma once

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/SystemLocale.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace sz::test {

void setHomeDir(const QString& path);
// The temporary home of this test process.
QString homeDir();
// Makes `home` the process's home: HOME and the XDG folders below it, no proxy, Qt offscreen
// unless a platform was asked for, and homeDir(). Before the application object.
void useHome(const QString& home);

// Installs a fresh in-memory Defaults as the shared instance for the scope of a test. The work
// the test started on the shared pool may still read it, there or in what it hands back to the
// main thread (a process-wide manager's refresh): that work ends, and its results are taken,
// before the settings go, so no later test's turn of the event loop reads them freed.
class ScopedDefaults {
public:
    ScopedDefaults() : m_defaults(std::make_unique<Defaults>()) { Defaults::setStandard(m_defaults.get()); }
    ~ScopedDefaults()
    {
        settleSharedWork();
        Defaults::setStandard(nullptr);
    }
    Defaults& operator*() { return *m_defaults; }
    Defaults* operator->() { return m_defaults.get(); }

    // Waits for the shared pool's tasks (a bounded wait: a task that never ends is the test's
    // own fault, reported by its timeout elsewhere) and delivers what they posted.
    static void settleSharedWork()
    {
        for (int round = 0; round < 3; ++round) {
            QThreadPool::globalInstance()->waitForDone(10000);
            QCoreApplication::sendPostedEvents();
        }
    }

private:
    std::unique_ptr<Defaults> m_defaults;
};

// Installs a fixed locale as the system's for the scope of a test.
class ScopedLocale {
public:
    ScopedLocale(QStringList preferred, QString identifier) : m_locale(std::move(preferred), std::move(identifier))
    {
        SystemLocale::setShared(&m_locale);
    }
    ~ScopedLocale() { SystemLocale::setShared(nullptr); }

private:
    FixedLocale m_locale;
};

// Collects diagnostic lines ("[Tag] message") instead of printing them.
class CapturedDiagnostics {
public:
    CapturedDiagnostics()
    {
        Log::setDiagnosticSink([this](const QString& line) {
            std::lock_guard g(m_mutex);
            m_lines << line;
        });
    }
    ~CapturedDiagnostics() { Log::setDiagnosticSink({}); }
    QStringList lines() const
    {
        std::lock_guard g(m_mutex);
        return m_lines;
    }
    QStringList withTag(const QString& tag) const
    {
        QStringList out;
        for (const QString& l : lines())
            if (l.startsWith(QLatin1Char('[') + tag + QLatin1Char(']')))
                out << l;
        return out;
    }
    void clear()
    {
        std::lock_guard g(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

// A clock that stands still until told to move.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC)) : m_now(std::move(start)) {}
    QDateTime now() const override
    {
        std::lock_guard g(m_mutex);
        return m_now;
    }
    void set(const QDateTime& t)
    {
        std::lock_guard g(m_mutex);
        m_now = t;
    }
    void advance(qint64 seconds)
    {
        std::lock_guard g(m_mutex);
        m_now = m_now.addSecs(seconds);
    }
    void advanceMs(qint64 ms)
    {
        std::lock_guard g(m_mutex);
        m_now = m_now.addMSecs(ms);
    }

private:
    mutable std::mutex m_mutex;
    QDateTime m_now;
};

// Runs the event loop until `done` holds or the time runs out; returns whether it held.
// Between events the thread sleeps: a wake-up timer brings it back every few milliseconds to
// look at `done` (which may change on another thread without posting anything), so a long wait
// does not spin a core that the program's own workers and the other tests need. Objects let go
// with deleteLater go as the application's own loop lets them go (processEvents alone, outside
// any loop, keeps them): a screen left stays no longer than it does in the program.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace sz::test
