#pragma once

#include "core/CleanupReport.h"
#include "platform/Defaults.h"
#include "platform/FileOps.h"
#include "platform/NotificationCenter.h"
#include "platform/PlistReader.h"
#include "support/FakeLocations.h"
#include "support/TestEnvironment.h"
#include "tools/privacy/PrivacyManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <mutex>
#include <sqlite3.h>

namespace sz::test {

class FakeApps final : public caches::RunningApplicationList {
public:
    QList<caches::RunningApplication> apps;
    QList<caches::RunningApplication> applications() const override
    {
        std::lock_guard g(m);
        return apps;
    }
    bool requestQuit(qint32) override { return false; }
    void set(QList<caches::RunningApplication> a)
    {
        std::lock_guard g(m);
        apps = std::move(a);
    }
    mutable std::mutex m;
};

// A removal that records the root each path was removed under, can be told to fail for some
// paths, and otherwise removes through FileOps.
struct RecordingRemover {
    mutable std::mutex m;
    QList<std::pair<QString, QString>> calls; // path, root
    QSet<QString> failing;

    FileOpResult operator()(const QString& path, const QString& root)
    {
        {
            std::lock_guard g(m);
            calls.append({path, root});
            if (failing.contains(path))
                return FileOpResult::failure(path, QStringLiteral("Operation not permitted"));
        }
        return FileOps::removeItem(path, root);
    }
    QList<std::pair<QString, QString>> recorded() const
    {
        std::lock_guard g(m);
        return calls;
    }
};

// A temporary home with real files, SQLite databases and property lists that the tests write, and
// recorders of reports and achievements.
struct PrivacyFixture {
    ScopedDefaults standard; // the texts are looked up in English
    QTemporaryDir tmp;
    FakeLocations locations{tmp.path()};
    Defaults defaults;
    NotificationCenter center;
    LibPlistReader plist;
    FakeApps apps;
    std::shared_ptr<RecordingRemover> remover = std::make_shared<RecordingRemover>();
    QList<CleanupReport> reports;
    QList<AchievementID> unlocked;
    std::optional<QStringList> panelAnswer;
    NotificationCenter::Token token;

    PrivacyFixture()
    {
        standard->setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
        QDir().mkpath(locations.home());
        QDir().mkpath(locations.configHome());
        token = center.addObserver(QString::fromLatin1(kCleanupDidFinish), [this](const NotificationCenter::Notification& n) {
            if (auto r = cleanup::reportOf(n.object))
                reports.append(*r);
        });
    }

    privacy::PrivacyServices services()
    {
        privacy::PrivacyServices s;
        s.locations = &locations;
        s.defaults = &defaults;
        s.center = &center;
        s.plist = &plist;
        s.runningApps = &apps;
        auto r = remover;
        s.remove = [r](const QString& p, const QString& root) { return (*r)(p, root); };
        s.unlock = [this](AchievementID id) { unlocked.append(id); };
        s.chooseFolders = [this] { return panelAnswer; };
        return s;
    }

    QString home() const { return locations.home(); }
    QString config() const { return locations.configHome(); }
    QString cache() const { return locations.cacheHome(); }

    // A file of `size` bytes (a path below the fixture's home when relative).
    QString file(const QString& path, qint64 size, char fill = 'x') const
    {
        const QString full = abs(path);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile f(full);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(size, fill));
        return full;
    }
    QString folder(const QString& path) const
    {
        const QString full = abs(path);
        QDir().mkpath(full);
        return full;
    }
    QString text(const QString& path, const QByteArray& content) const
    {
        const QString full = abs(path);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile f(full);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return full;
    }
    // An SQLite database with each table holding the given number of rows.
    QString database(const QString& path, const QList<std::pair<QString, int>>& tables) const
    {
        const QString full = abs(path);
        QDir().mkpath(QFileInfo(full).absolutePath());
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(full).constData(), &db);
        for (const auto& [table, rows] : tables) {
            const QByteArray create = "CREATE TABLE \"" + table.toUtf8() + "\" (v TEXT);";
            sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr);
            for (int i = 0; i < rows; ++i) {
                const QByteArray insert = "INSERT INTO \"" + table.toUtf8() + "\" VALUES ('row');";
                sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr);
            }
        }
        sqlite3_close(db);
        return full;
    }
    // An XML property list of the body (what goes inside <plist>).
    QString plistFile(const QString& path, const QByteArray& body) const
    {
        return text(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n");
    }
    QString abs(const QString& path) const { return path.startsWith(QLatin1Char('/')) ? path : home() + QLatin1Char('/') + path; }
    static bool exists(const QString& p) { return QFileInfo::exists(p) || QFileInfo(p).isSymLink(); }

    // A Chromium-style Default profile of Chrome with its cache, and a Firefox-style profile.
    void chromiumProfile()
    {
        file(cache() + QStringLiteral("/google-chrome/Default/Cache/Cache_Data/data_0"), 4000);
        file(cache() + QStringLiteral("/google-chrome/Default/Cache/Cache_Data/data_1"), 3000);
        file(cache() + QStringLiteral("/google-chrome/Default/Cache/Cache_Data/f_000001"), 2000);
        file(config() + QStringLiteral("/google-chrome/Default/Code Cache/js/index"), 500);
        database(config() + QStringLiteral("/google-chrome/Default/History"), {{QStringLiteral("urls"), 7}, {QStringLiteral("visits"), 9}});
        database(config() + QStringLiteral("/google-chrome/Default/Cookies"), {{QStringLiteral("cookies"), 5}});
        text(config() + QStringLiteral("/google-chrome/Default/Preferences"), "{\"profile\":{}}");
    }
    void firefoxProfile()
    {
        const QString root = config() + QStringLiteral("/mozilla/firefox");
        text(root + QStringLiteral("/profiles.ini"),
            "[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=default-release\nIsRelative=1\nPath=abcd.default-release\nDefault=1\n");
        database(root + QStringLiteral("/abcd.default-release/places.sqlite"), {{QStringLiteral("moz_places"), 3}});
        database(root + QStringLiteral("/abcd.default-release/cookies.sqlite"), {{QStringLiteral("moz_cookies"), 2}});
        file(root + QStringLiteral("/abcd.default-release/prefs.js"), 300);
        file(cache() + QStringLiteral("/mozilla/firefox/abcd.default-release/cache2/entries/A1"), 1500);
    }

    template <typename Pred>
    static bool waitFor(Pred pred, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!pred() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return pred();
    }
    static void scanAndWait(privacy::PrivacyManager& m, privacy::ScanDepth depth)
    {
        bool done = false;
        m.startScan(depth, [&] { done = true; });
        waitFor([&] { return done; });
    }
    static void cleanAndWait(privacy::PrivacyManager& m, bool safeOnly)
    {
        bool done = false;
        m.clean(safeOnly, [&] { done = true; });
        waitFor([&] { return done; });
    }
};

// A trace with children, for the list rules.
inline privacy::PrivacyItem trace(const QString& path, privacy::PrivacyItemCategory category, bool isSafe,
    QList<std::pair<QString, qint64>> children = {}, bool selected = true)
{
    privacy::PrivacyItem i;
    i.path = path;
    i.name = QFileInfo(path).fileName();
    i.category = category;
    i.isSafe = isSafe;
    i.isSelected = selected;
    i.source = QStringLiteral("Test");
    i.removalRoot = QFileInfo(path).absolutePath();
    qint64 total = 0;
    for (const auto& [p, size] : children) {
        privacy::PrivacySubItem c;
        c.path = p;
        c.name = QFileInfo(p).fileName();
        c.sizeBytes = size;
        c.isSelected = selected;
        i.children << c;
        total += size;
    }
    i.sizeBytes = children.isEmpty() ? 100 : total;
    return i;
}

} // namespace sz::test
