/*
 * Sets up what a finder manager needs to run against a throwaway home folder. A test puts the
 * items from file() or ghost() into the query log's results, builds a manager from services(), and
 * then turns the event loop with waitFor() until the scan or removal ends. Reports and unlocks
 * that come back are gathered in lists for the test to check.
 */
#pragma once

#include "FakeMetadataQuery.h"
#include "core/CleanupReport.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "support/FakeLocations.h"
#include "support/FakeWorkspace.h"
#include "support/TestEnvironment.h"
#include "tools/files/FinderServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

namespace sz::test {

// A temporary home with real files, a fake query that lists them, and a recorder of reports and
// achievements.
struct FinderFixture {
    // Declared before `locations`, which takes its path: members are initialized in this order.
    QTemporaryDir tmp;
    FakeLocations locations{tmp.path()};
    Defaults defaults;
    NotificationCenter center;
    FakeWorkspace workspace;
    std::shared_ptr<FakeQueryLog> queries = std::make_shared<FakeQueryLog>();
    QList<CleanupReport> reports;
    QList<AchievementID> unlocked;
    NotificationCenter::Token token;

    FinderFixture()
    {
        QDir().mkpath(locations.home());
        token = center.addObserver(NoticeName::cleanupDidFinish, [this](const NotificationCenter::Notification& n) {
            if (auto r = cleanup::reportOf(n.object))
                reports.append(*r);
        });
    }

    files::FinderServices services(int delayMs = 0, int timeoutMs = 15000)
    {
        // The struct points into this fixture and `unlock` captures it, so whatever holds the
        // services must not outlive the fixture. Queries from repeated calls share one log.
        files::FinderServices s;
        s.defaults = &defaults;
        s.center = &center;
        s.locations = &locations;
        s.workspace = &workspace;
        s.makeQuery = fakeQueries(queries);
        s.unlock = [this](AchievementID id) { unlocked.append(id); };
        s.startDelayMs = delayMs;
        s.queryTimeoutMs = timeoutMs;
        return s;
    }

    QString home() const { return locations.home(); }

    // A real file of the size (sparse), changed at `mtime`; returned as the query reports it.
    MetadataItem file(const QString& rel, qint64 size, QDateTime mtime = QDateTime::fromSecsSinceEpoch(1600000000))
    {
        const QString path = home() + QLatin1Char('/') + rel;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            // Sets the length without writing data, so a file of 300 << 20 bytes costs next to no
            // disk space.
            f.resize(size);
            f.close();
        }
        // Splits milliseconds into seconds and nanoseconds: 1600000000123 gives 1600000000 and
        // 123000000. Set after the close, since resizing changes the modification time.
        const qint64 ms = mtime.toMSecsSinceEpoch();
        const timespec times[2] = {{ms / 1000, (ms % 1000) * 1000000}, {ms / 1000, (ms % 1000) * 1000000}};
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
        return MetadataItem{path, QFileInfo(path).fileName(), size, mtime};
    }
    // A result with nothing on disk behind it.
    MetadataItem ghost(const QString& rel, qint64 size, QDateTime mtime = QDateTime::fromSecsSinceEpoch(1600000000))
    {
        const QString path = home() + QLatin1Char('/') + rel;
        return MetadataItem{path, QFileInfo(path).fileName(), size, mtime};
    }

    template <typename Pred>
    static bool waitFor(Pred pred, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        // The fake query finishes through a queued call, so without turning the event loop here
        // the condition could never come true.
        while (!pred() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Asked once more, so a condition met in the last pass counts even when the time has run
        // out.
        return pred();
    }
    // Runs the loop for the whole time, for checking that nothing further happens.
    static void spin(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
};

} // namespace sz::test
