#pragma once

#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "support/FakeAdminShell.h"
#include "support/FakeLocations.h"
#include "support/FakeProcessRunner.h"
#include "support/TestEnvironment.h"
#include "tools/caches/CachesEngine.h"
#include "core/RunningApplications.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace sz::caches::test {

// Running applications set by the test; quit requests are recorded.
class FakeApps final : public RunningApplicationList {
public:
    QList<RunningApplication> apps;
    QList<qint32> quitRequests;
    QList<RunningApplication> applications() const override { return apps; }
    bool requestQuit(const RunningProcess& process) override
    {
        quitRequests << process.pid;
        return true;
    }
};

// A clock that moves on by `stepMs` every time it is read.
class TickingClock final : public Clock {
public:
    explicit TickingClock(qint64 stepMs) : m_step(stepMs) {}
    QDateTime now() const override
    {
        std::lock_guard g(m_mutex);
        m_now = m_now.addMSecs(m_step);
        return m_now;
    }

private:
    qint64 m_step;
    mutable std::mutex m_mutex;
    mutable QDateTime m_now = QDateTime::currentDateTimeUtc();
};

// A temporary machine: every base folder under one root, fake services around the engine.
class CachesFixture : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    sz::test::FakeLocations loc{tmp.path()};
    Defaults defaults;
    sz::test::FakeProcessRunner runner{[this](const QString& p, const QStringList& a) { return answer(p, a); }};
    SystemClock clock;
    FakeApps apps;
    sz::test::FakeAdminShell admin;
    std::function<ProcessResult(const QString&, const QStringList&)> answer = [](const QString&, const QStringList&) {
        return ProcessResult{};
    };

    EngineServices services() { return EngineServices{loc, defaults, runner, clock, LibPlistReaderHolder::reader(), apps, admin}; }

    struct LibPlistReaderHolder {
        static const PlistReader& reader();
    };

    QString home() const { return loc.home(); }

    // Writes a file of `bytes` bytes, modified `ageDays` days ago.
    static QString write(const QString& path, qint64 bytes, double ageDays = 400)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(bytes, 'x'));
        f.close();
        age(path, ageDays);
        return path;
    }
    static void age(const QString& path, double ageDays)
    {
        const qint64 t = QDateTime::currentSecsSinceEpoch() - static_cast<qint64>(ageDays * 86400);
        struct utimbuf ub {
            static_cast<time_t>(t), static_cast<time_t>(t)
        };
        ::utime(path.toLocal8Bit().constData(), &ub);
    }
    static QString mkdir(const QString& path)
    {
        QDir().mkpath(path);
        return path;
    }
    // What a file adds to a measure: its apparent size (the one folder measure's unit).
    static qint64 sizeOf(const QString& path)
    {
        struct stat st {};
        ::lstat(path.toLocal8Bit().constData(), &st);
        return static_cast<qint64>(st.st_size);
    }
};

} // namespace sz::caches::test
