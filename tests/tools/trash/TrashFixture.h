/*
 * Gives the trash tests real files, a cleaner wired to recorders, and helpers that wait for
 * asynchronous work. A test first creates entries, then builds a manager from the services, scans,
 * and looks up categories or items by type or name. The services hold pointers and callbacks into
 * the fixture, so it must outlive each manager built from them and stay at the same address.
 */
#pragma once

#include "core/CleanupReport.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "support/FakeLocations.h"
#include "support/TestEnvironment.h"
#include "tools/trash/TrashDownloadsManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

namespace sz::test {

// A temporary home with a Trash and a Downloads folder of real files, dated at will, and a
// recorder of reports, achievements and diagnostic lines.
//
// The file system here may keep no birth time, and one it keeps cannot be set; the fixture's
// date reader gives every entry its modification time as its creation time, unless a test names
// another creation time for a path.
struct TrashFixture {
    // Must stay above the locations, which are built from its path; members are initialised in
    // declaration order.
    QTemporaryDir tmp;
    FakeLocations locations{tmp.path()};
    Defaults defaults;
    NotificationCenter center;
    QList<CleanupReport> reports;
    QList<AchievementID> unlocked;
    QStringList lines;
    // Read through a callback on each request, so a test may change it after the services are
    // made.
    QList<MountEntry> mounts;
    QHash<QString, QDateTime> created;
    // Taken once and also served as the manager's clock, so an entry dated with daysAgo(30) stays
    // exactly 30 days old however long the test runs.
    QDateTime now = QDateTime::currentDateTime();
    NotificationCenter::Token token;
    int aborts = 0;
    NotificationCenter::Token abortToken;

    TrashFixture()
    {
        QDir().mkpath(trashFiles());
        // Records are written without creating their folder, so it has to exist beforehand.
        QDir().mkpath(trashRoot() + QStringLiteral("/info"));
        QDir().mkpath(downloads());
        token = center.addObserver(NoticeName::cleanupDidFinish, [this](const NotificationCenter::Notification& n) {
            if (auto r = cleanup::reportOf(n.object))
                reports.append(*r);
        });
        abortToken = center.addObserver(NoticeName::abortScanRequested, [this](const auto&) { ++aborts; });
        Log::setDiagnosticSink([this](const QString& line) { lines.append(line); });
    }
    ~TrashFixture()
    {
        // The sink is set through a static call and captures this fixture; left in place, a later
        // line would be appended to a destroyed list.
        Log::setDiagnosticSink({});
        center.removeObserver(token);
        center.removeObserver(abortToken);
    }

    trash::TrashDownloadsServices services(int pauseMs = 0)
    {
        trash::TrashDownloadsServices s;
        s.defaults = &defaults;
        s.center = &center;
        s.locations = &locations;
        s.mounts = [this] { return mounts; };
        s.dates = [this](const QString& path) -> std::optional<trash::EntryDates> {
            auto d = trash::readEntryDates(path);
            if (!d)
                return d;
            // The lookup uses the exact path string. An entry whose dates can't be read has
            // already returned above, so a creation time named for it has no effect.
            d->created = created.contains(path) ? std::optional<QDateTime>(created.value(path)) : d->modified;
            return d;
        };
        s.unlock = [this](AchievementID id) { unlocked.append(id); };
        s.now = [this] { return now; };
        s.pauseMs = pauseMs;
        return s;
    }

    QString trashRoot() const { return locations.trashDir(); }
    QString trashFiles() const { return trashRoot() + QStringLiteral("/files"); }
    QString downloads() const { return locations.downloadsDir(); }
    QDateTime daysAgo(int days) const { return now.addDays(-days); }

    static void setTimes(const QString& path, const QDateTime& t)
    {
        const qint64 ms = t.toMSecsSinceEpoch();
        // Access and modification time get the same value, split into seconds and nanoseconds:
        // 1500 ms becomes 1 s and 500000000 ns. A symbolic link is dated itself, not its target.
        const timespec times[2] = {{ms / 1000, (ms % 1000) * 1000000}, {ms / 1000, (ms % 1000) * 1000000}};
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
    }
    // A file of `size` bytes changed at `mtime`.
    static QString file(const QString& path, qint64 size, const QDateTime& mtime)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(QByteArray(size, 'x'));
            f.close();
        }
        // Comes after the close, because writing out buffered bytes would set the modification
        // time to the present again.
        setTimes(path, mtime);
        return path;
    }
    // A Trash entry with its record; `deleted` absent writes no record, an empty `record`
    // replaces the well-formed one.
    QString trashed(const QString& name, qint64 size, const QDateTime& mtime, std::optional<QDateTime> deleted, const QByteArray& record = {})
    {
        const QString path = file(trashFiles() + QLatin1Char('/') + name, size, mtime);
        // A non-empty record is written as given, whether or not a deletion date is passed; the
        // date is used only to build the standard text.
        QByteArray text = record;
        if (deleted && text.isEmpty())
            text = "[Trash Info]\nPath=/home/u/" + name.toUtf8()
                + "\nDeletionDate=" + deleted->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8() + "\n";
        if (!text.isEmpty()) {
            QFile info(trashRoot() + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
            if (info.open(QIODevice::WriteOnly))
                info.write(text);
        }
        return path;
    }
    QString downloaded(const QString& name, qint64 size, const QDateTime& mtime)
    {
        return file(downloads() + QLatin1Char('/') + name, size, mtime);
    }

    template <typename Pred>
    static bool waitFor(Pred pred, int ms = 5000)
    {
        // The condition is tested before any event is processed and once more at the end, so it
        // may run many times and should have no side effects. A condition that stays false turns
        // this into a plain delay that still serves events.
        QElapsedTimer t;
        t.start();
        while (!pred() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return pred();
    }

    // Scans and waits for the end.
    static bool scanned(trash::TrashDownloadsManager& m)
    {
        // The flag works whether the callback runs inside the call or later from the event loop.
        bool done = false;
        m.scan([&done] { done = true; });
        return waitFor([&] { return done; });
    }
    static bool cleaned(trash::TrashDownloadsManager& m, trash::TrashDownloadsManager::CleanOptions o = {})
    {
        // A true result means the callback ran, not that every entry was removed; the reports tell
        // that.
        bool done = false;
        m.clean(o, [&done] { done = true; });
        return waitFor([&] { return done; });
    }
    static const trash::TrashDownloadCategory* category(const trash::TrashDownloadsManager& m, trash::TrashDownloadCategoryType t)
    {
        for (const auto& c : m.categories())
            if (c.type == t)
                return &c;
        return nullptr;
    }
    static const trash::CacheItem* item(const trash::TrashDownloadsManager& m, const QString& name)
    {
        // The first match in category order wins, so entries sharing a name across categories need
        // a different lookup.
        for (const auto& c : m.categories())
            for (const auto& i : c.items)
                if (i.name == name)
                    return &i;
        return nullptr;
    }
    // A missing item gives an empty id, so a failed lookup shows up as a failed expectation and
    // not as a null dereference.
    static QString id(const trash::CacheItem* i) { return i ? i->id.toString(QUuid::WithoutBraces) : QString(); }
};

} // namespace sz::test
