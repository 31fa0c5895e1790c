// The privacy cleaner on browser profiles laid out as the browsers lay them out: what a clean in
// the maximum mode removes, what it must keep, the browser that is still open, and the flatpak
// and snap forms of the profiles.
#include "RealProfiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace sz;
using namespace sz::privacy;
using test::PrivacyFixture;

namespace {

struct ProfilesTest : ::testing::Test {
    PrivacyFixture fx;
    std::unique_ptr<PrivacyManager> m;

    PrivacyManager& manager()
    {
        if (!m)
            m = std::make_unique<PrivacyManager>(fx.services());
        return *m;
    }
    void maximumClean()
    {
        PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
        manager().applySelectionMode(PrivacySelectionMode::maximum);
        PrivacyFixture::cleanAndWait(manager(), false);
    }
    QStringList listedPaths()
    {
        QStringList out;
        for (const PrivacyItem& i : manager().items())
            out << QString(i.path).replace(fx.home(), QStringLiteral("~"));
        return out;
    }
    static std::map<QString, QByteArray> only(const std::map<QString, QByteArray>& all, const QStringList& names)
    {
        std::map<QString, QByteArray> out;
        for (const QString& n : names)
            if (const auto it = all.find(n); it != all.end())
                out.insert(*it);
        return out;
    }
    static QList<qint64> ids(const QString& db, const char* table)
    {
        QList<qint64> out;
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QByteArray("SELECT id FROM ") + table + " ORDER BY id";
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out << sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close_v2(h);
        return out;
    }
    // A process number that no process has now.
    static qint64 deadPid()
    {
        for (qint64 pid = 4000000; pid > 300000; pid -= 7919)
            if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                return pid;
        return 0;
    }
};

} // namespace

// Fault: the Firefox trace was the profile folder itself, so "maximum" removed saved passwords,
// keys, bookmarks, settings and extensions; Chromium's Preferences file went whole, with every
// setting of the browser.
TEST_F(ProfilesTest, MaximumRemovesWebsiteDataAndHistoryRowsAndKeepsEverythingElse)
{
    const test::FirefoxLayout ff = test::firefoxLayout(fx, fx.home() + "/.mozilla/firefox", fx.cache() + "/mozilla/firefox");
    const test::ChromiumLayout ch = test::chromiumLayout(fx, fx.config() + "/google-chrome", fx.cache() + "/google-chrome");
    const auto firefoxBefore = test::snapshot(ff.profile);
    const auto chromeBefore = test::snapshot(ch.profile);
    const QJsonObject prefsBefore = test::jsonFile(ch.profile + "/Preferences");
    const QString places = ff.profile + "/places.sqlite";

    maximumClean();
    EXPECT_TRUE(manager().lastCleanupFailures().isEmpty()) << manager().lastCleanupFailures().join('\n').toStdString();

    // Firefox: the credentials, bookmarks, settings and extensions are as they were.
    QStringList keptFiles = ff.kept;
    keptFiles.removeAll("places.sqlite");
    EXPECT_EQ(only(test::snapshot(ff.profile), keptFiles), only(firefoxBefore, keptFiles));
    for (const QString& w : ff.websiteData + ff.sessionFiles)
        EXPECT_FALSE(PrivacyFixture::exists(ff.profile + '/' + w)) << w.toStdString();
    EXPECT_FALSE(PrivacyFixture::exists(ff.profile + "/sessionstore-backups"));
    EXPECT_FALSE(PrivacyFixture::exists(ff.profile + "/cookies.sqlite"));
    EXPECT_FALSE(PrivacyFixture::exists(ff.cache + "/cache2/entries/0A1B2C3D"));
    // Its history went row by row: the bookmarked and keyword places stay, without visits.
    ASSERT_TRUE(QFileInfo(places).isFile());
    EXPECT_EQ(test::scalar(places, "SELECT COUNT(*) FROM moz_historyvisits"), 0);
    EXPECT_EQ(ids(places, "moz_places"), (QList<qint64>{1, 4}));
    EXPECT_EQ(test::scalar(places, "SELECT visit_count FROM moz_places WHERE id = 1"), 0);
    EXPECT_EQ(test::scalar(places, "SELECT COUNT(*) FROM moz_places WHERE last_visit_date IS NOT NULL"), 0);
    EXPECT_EQ(test::scalar(places, "SELECT COUNT(*) FROM moz_bookmarks"), 5);
    EXPECT_EQ(test::scalar(places, "SELECT COUNT(*) FROM moz_keywords"), 1);
    EXPECT_EQ(test::scalar(places, "SELECT COUNT(*) FROM moz_inputhistory"), 0);
    EXPECT_EQ(test::scalar(places, "SELECT COUNT(*) FROM moz_places_metadata"), 0);
    EXPECT_EQ(test::scalar(places, "SELECT place_id FROM moz_annos"), 1); // the bookmark's description
    EXPECT_EQ(ids(places, "moz_origins"), (QList<qint64>{1, 4}));
    EXPECT_EQ(test::scalar(places, "SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'"), 1);

    // Chrome: the same, and Preferences stays with only its site permissions gone.
    EXPECT_EQ(only(test::snapshot(ch.profile), ch.kept), only(chromeBefore, ch.kept));
    for (const char* gone :
        {"History", "History-journal", "Cookies", "Code Cache/js/index-dir/the-real-index", "Sessions", "Sessions_Encrypted"})
        EXPECT_FALSE(PrivacyFixture::exists(ch.profile + '/' + gone)) << gone;
    for (const QString& f : ch.sessionFiles)
        EXPECT_FALSE(PrivacyFixture::exists(ch.profile + '/' + f)) << f.toStdString();
    EXPECT_FALSE(PrivacyFixture::exists(ch.cache + "/Cache/Cache_Data/data_0"));
    QJsonObject expected = prefsBefore;
    QJsonObject profile = expected["profile"].toObject();
    QJsonObject settings = profile["content_settings"].toObject();
    QJsonObject exceptions = settings["exceptions"].toObject();
    for (const char* permission : {"geolocation", "notifications", "media_stream_camera"})
        exceptions[permission] = QJsonObject();
    settings["exceptions"] = exceptions;
    profile["content_settings"] = settings;
    expected["profile"] = profile;
    EXPECT_EQ(test::jsonFile(ch.profile + "/Preferences"), expected);

    // What stays listed can be selected and cleaned again: still nothing of the kept goes, and
    // the profile folders themselves stay.
    for (const PrivacyItem& i : QList<PrivacyItem>(manager().items()))
        if (!i.isSelected)
            manager().toggleItem(i.id.toString());
    PrivacyFixture::cleanAndWait(manager(), false);
    EXPECT_TRUE(QFileInfo(ff.profile).isDir());
    EXPECT_TRUE(QFileInfo(ch.profile).isDir());
    EXPECT_EQ(only(test::snapshot(ff.profile), keptFiles), only(firefoxBefore, keptFiles));
    EXPECT_EQ(only(test::snapshot(ch.profile), ch.kept), only(chromeBefore, ch.kept));
    EXPECT_TRUE(QFileInfo(ch.profile + "/Preferences").isFile());
}

// Fault: a browser that was open lost its history and settings under it (the running-program
// check alone misses a browser started under another name, or from a flatpak); then its caches
// went under it, and its rows, though marked as open, were ticked by every mode.
TEST_F(ProfilesTest, AProfileInUseIsLeftAloneUntilItsBrowserHasClosed)
{
    const test::FirefoxLayout ff = test::firefoxLayout(fx, fx.home() + "/.mozilla/firefox", fx.cache() + "/mozilla/firefox");
    const test::ChromiumLayout ch = test::chromiumLayout(fx, fx.config() + "/google-chrome", fx.cache() + "/google-chrome");
    const QByteArray me = QByteArray::number(qint64(::getpid()));
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    ASSERT_EQ(::symlink("127.0.0.1:+" + me, QFile::encodeName(ff.profile + "/lock").constData()), 0);
    ASSERT_EQ(::symlink(QByteArray(host) + '-' + me, QFile::encodeName(ch.userData + "/SingletonLock").constData()), 0);
    const auto firefoxBefore = test::snapshot(ff.profile);
    const auto firefoxCacheBefore = test::snapshot(ff.cache);
    const auto chromeBefore = test::snapshot(ch.profile);
    const auto chromeCacheBefore = test::snapshot(ch.cache);

    // Every row of both profiles, caches included, is held and starts unselected; no mode ticks it.
    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    ASSERT_FALSE(manager().items().isEmpty());
    for (PrivacySelectionMode mode : {PrivacySelectionMode::safe, PrivacySelectionMode::balanced, PrivacySelectionMode::maximum}) {
        manager().applySelectionMode(mode);
        for (const PrivacyItem& i : manager().items()) {
            EXPECT_EQ(i.runningAppName, std::optional<QString>(i.source == "Firefox" ? "Firefox" : "Google Chrome")) << i.path.toStdString();
            EXPECT_EQ(i.selectedSize(), 0) << i.path.toStdString();
        }
    }
    EXPECT_EQ(manager().runningNote(), "Open now: Google Chrome, Firefox. What an open app holds is left as it is until the app is closed.");

    // Ticked by hand, nothing of either profile changes, and each path says why.
    for (const PrivacyItem& i : QList<PrivacyItem>(manager().items()))
        manager().toggleItem(i.id.toString());
    EXPECT_EQ(manager().cleanupPrompt("maximum"), "advancedWarning");
    PrivacyFixture::cleanAndWait(manager(), false);
    EXPECT_EQ(test::snapshot(ff.profile), firefoxBefore);
    EXPECT_EQ(test::snapshot(ff.cache), firefoxCacheBefore);
    EXPECT_EQ(test::snapshot(ch.profile), chromeBefore);
    EXPECT_EQ(test::snapshot(ch.cache), chromeCacheBefore);
    const QStringList failures = manager().lastCleanupFailures();
    EXPECT_TRUE(failures.contains(ff.profile + "/places.sqlite: Firefox is currently open. Cleaning this item requires quitting the app first."))
        << failures.join('\n').toStdString();
    EXPECT_TRUE(failures.contains(
        ff.profile + "/sessionstore.jsonlz4: Firefox is currently open. Cleaning this item requires quitting the app first."));
    EXPECT_TRUE(failures.contains(
        ch.profile + "/Preferences: Google Chrome is currently open. Cleaning this item requires quitting the app first."));
    EXPECT_TRUE(
        failures.contains(ch.profile + "/Sessions: Google Chrome is currently open. Cleaning this item requires quitting the app first."));
    EXPECT_TRUE(std::any_of(failures.begin(), failures.end(), [&](const QString& f) {
        return f.startsWith(ff.cache + "/cache2/")
            && f.endsWith(": Firefox is currently open. Cleaning this item requires quitting the app first.");
    }));
    EXPECT_EQ(manager().lastCleanupRemovedCount(), 0);

    // A lock left by a browser that has ended holds nothing back.
    const qint64 dead = deadPid();
    ASSERT_GT(dead, 0);
    QFile::remove(ff.profile + "/lock");
    QFile::remove(ch.userData + "/SingletonLock");
    ASSERT_EQ(::symlink("127.0.0.1:+" + QByteArray::number(dead), QFile::encodeName(ff.profile + "/lock").constData()), 0);
    ASSERT_EQ(::symlink(QByteArray(host) + '-' + QByteArray::number(dead), QFile::encodeName(ch.userData + "/SingletonLock").constData()), 0);
    PrivacyFixture::cleanAndWait(manager(), false);
    EXPECT_EQ(test::scalar(ff.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 0);
    EXPECT_FALSE(PrivacyFixture::exists(ff.profile + "/sessionstore.jsonlz4"));
    EXPECT_FALSE(PrivacyFixture::exists(ff.cache + "/cache2/entries/0A1B2C3D"));
    EXPECT_FALSE(PrivacyFixture::exists(ch.profile + "/History"));
    EXPECT_FALSE(PrivacyFixture::exists(ch.profile + "/Top Sites"));
    EXPECT_TRUE(QFileInfo(ch.profile + "/Preferences").isFile());

    // And a new scan lists what is left as free again.
    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    for (const PrivacyItem& i : manager().items())
        EXPECT_EQ(i.runningAppName, std::nullopt) << i.path.toStdString();
}

// Fault: with one of two Firefox profiles in use, the other was skipped too, and the two
// profiles gave two identical rows of each trace, with nothing to tell them apart.
TEST_F(ProfilesTest, OnlyTheProfileInUseIsHeldAndEachRowNamesItsProfile)
{
    const QString root = fx.config() + "/mozilla/firefox";
    const QString cacheRoot = fx.cache() + "/mozilla/firefox";
    const test::FirefoxLayout inUse = test::firefoxLayout(fx, root, cacheRoot, "k3j2h1g0.default-esr");
    const test::FirefoxLayout other = test::firefoxLayout(fx, root, cacheRoot, "p9o8i7u6.work", true);
    ASSERT_EQ(::symlink("127.0.0.1:+" + QByteArray::number(qint64(::getpid())), QFile::encodeName(inUse.profile + "/lock").constData()), 0);
    const auto inUseBefore = test::snapshot(inUse.profile);
    const auto inUseCacheBefore = test::snapshot(inUse.cache);
    const auto otherBefore = test::snapshot(other.profile);

    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    manager().applySelectionMode(PrivacySelectionMode::maximum);
    const QVariantList rows = manager().itemsVariant();
    QStringList names;
    for (const QVariant& v : rows) {
        const QVariantMap row = v.toMap();
        if (row["source"] != "Firefox")
            continue;
        const bool ofInUse = row["path"].toString().contains(".default-esr");
        EXPECT_EQ(row["runningAppName"].toString(), ofInUse ? "Firefox" : "") << row["path"].toString().toStdString();
        EXPECT_EQ(row["isSelected"].toBool(), !ofInUse) << row["path"].toString().toStdString();
        names << row["name"].toString();
    }
    EXPECT_EQ(names.size(), 8);
    for (const char* n : {"cache2 (default-esr)", "cache2 (work)", "Browsing History (default-esr)", "Browsing History (work)",
             "First-Party Cookies (Sessions) (default-esr)", "First-Party Cookies (Sessions) (work)",
             "Local Storage & Databases (default-esr)", "Local Storage & Databases (work)"})
        EXPECT_TRUE(names.contains(n)) << n << " in " << names.join(" | ").toStdString();
    // The confirmation tells the profiles apart, and names the browser that stays.
    const QStringList summary = manager().removalSummary();
    ASSERT_EQ(summary.size(), 1) << summary.join('\n').toStdString();
    EXPECT_EQ(summary[0],
        "Firefox (work): cache2, Browsing History, First-Party Cookies (Sessions), Local Storage & Databases "
        "(web storage, site permissions, form history, caches)");
    EXPECT_EQ(manager().runningNote(), "Open now: Firefox. What an open app holds is left as it is until the app is closed.");

    PrivacyFixture::cleanAndWait(manager(), false);
    EXPECT_TRUE(manager().lastCleanupFailures().isEmpty()) << manager().lastCleanupFailures().join('\n').toStdString();
    EXPECT_EQ(test::snapshot(inUse.profile), inUseBefore);
    EXPECT_EQ(test::snapshot(inUse.cache), inUseCacheBefore);
    // The other profile was cleaned as if the first were closed, and kept what it keeps.
    QStringList keptFiles = other.kept;
    keptFiles.removeAll("places.sqlite");
    EXPECT_EQ(only(test::snapshot(other.profile), keptFiles), only(otherBefore, keptFiles));
    EXPECT_EQ(test::scalar(other.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 0);
    for (const QString& f : other.websiteData + other.sessionFiles)
        EXPECT_FALSE(PrivacyFixture::exists(other.profile + '/' + f)) << f.toStdString();
    EXPECT_FALSE(PrivacyFixture::exists(other.profile + "/cookies.sqlite"));
    EXPECT_FALSE(PrivacyFixture::exists(other.cache + "/cache2/entries/0A1B2C3D"));
}

// Fault: the session store kept every visited address, a typed search and a form entry after
// the history was cleaned; Chromium's session files and top sites kept visited addresses.
TEST_F(ProfilesTest, TheHistoryRowHoldsTheSessionFilesAndNothingOfWebsiteStorage)
{
    const test::FirefoxLayout ff = test::firefoxLayout(fx, fx.config() + "/mozilla/firefox", fx.cache() + "/mozilla/firefox");
    const test::ChromiumLayout ch = test::chromiumLayout(fx, fx.config() + "/chromium", fx.cache() + "/chromium");
    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    auto childrenOf = [&](const QString& path) {
        QStringList out;
        for (const PrivacyItem& i : manager().items())
            if (i.path == path)
                for (const PrivacySubItem& c : i.children)
                    out << c.name;
        out.sort();
        return out;
    };
    EXPECT_EQ(childrenOf(ff.profile + "/places.sqlite"), (QStringList{"Browsing History", "sessionstore-backups", "sessionstore.jsonlz4"}));
    EXPECT_EQ(childrenOf(ch.profile + "/History"), (QStringList{"Browsing History", "Sessions", "Sessions_Encrypted", "Top Sites"}));
    // The session backups are history now, not website storage.
    for (const QString& c : childrenOf(ff.profile))
        EXPECT_FALSE(c.startsWith("session")) << c.toStdString();

    // Balanced takes the history row, session files included; safe takes none of it.
    manager().applySelectionMode(PrivacySelectionMode::safe);
    EXPECT_FALSE(manager().removalSummary().join('\n').contains("Browsing History"));
    manager().applySelectionMode(PrivacySelectionMode::balanced);
    PrivacyFixture::cleanAndWait(manager(), false);
    EXPECT_TRUE(manager().lastCleanupFailures().isEmpty()) << manager().lastCleanupFailures().join('\n').toStdString();
    for (const QString& f : ff.sessionFiles)
        EXPECT_FALSE(PrivacyFixture::exists(ff.profile + '/' + f)) << f.toStdString();
    for (const QString& f : ch.sessionFiles)
        EXPECT_FALSE(PrivacyFixture::exists(ch.profile + '/' + f)) << f.toStdString();
    EXPECT_EQ(test::scalar(ff.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_bookmarks"), 5);
    // Chromium's website storage and autofill stay: no row names them.
    for (const char* kept : {"Local Storage/leveldb/000003.log", "IndexedDB/https_www.example.com_0.indexeddb.leveldb/000003.log",
             "Service Worker/Database/000003.log", "Web Data", "Bookmarks", "Login Data"})
        EXPECT_TRUE(PrivacyFixture::exists(ch.profile + '/' + kept)) << kept;

    // A history without visits left is still listed while its session files hold addresses.
    fx.text(ff.profile + "/sessionstore.jsonlz4", QByteArray("mozLz40\0", 8) + QByteArray(900, 's'));
    PrivacyFixture::scanAndWait(manager(), ScanDepth::complete);
    EXPECT_EQ(childrenOf(ff.profile + "/places.sqlite"), QStringList{"sessionstore.jsonlz4"});
}

TEST_F(ProfilesTest, FlatpakAndSnapFormsOfFirefoxAndChromiumAreFound)
{
    const QString flatpakFirefox = fx.home() + "/.var/app/org.mozilla.firefox";
    const QString snapFirefox = fx.home() + "/snap/firefox/common";
    const QString flatpakChromium = fx.home() + "/.var/app/org.chromium.Chromium";
    const QString snapChromium = fx.home() + "/snap/chromium/common";
    test::firefoxLayout(fx, flatpakFirefox + "/.mozilla/firefox", flatpakFirefox + "/cache/mozilla/firefox");
    test::firefoxLayout(fx, snapFirefox + "/.mozilla/firefox", snapFirefox + "/.cache/mozilla/firefox");
    test::chromiumLayout(fx, fx.config() + "/chromium", fx.cache() + "/chromium");
    test::chromiumLayout(fx, flatpakChromium + "/config/chromium", flatpakChromium + "/cache/chromium");
    test::chromiumLayout(fx, snapChromium + "/chromium", snapChromium + "/.cache/chromium");

    PrivacyFixture::scanAndWait(manager(), ScanDepth::deep);
    const QStringList listed = listedPaths();
    const QString profile = "/q1w2e3r4.default-release";
    for (const QString& firefox : {QString("~/.var/app/org.mozilla.firefox"), QString("~/snap/firefox/common")}) {
        const QString cache = firefox.contains("snap") ? "/.cache" : "/cache";
        for (const QString& p : {firefox + cache + "/mozilla/firefox" + profile + "/cache2", firefox + "/.mozilla/firefox" + profile,
                 firefox + "/.mozilla/firefox" + profile + "/places.sqlite", firefox + "/.mozilla/firefox" + profile + "/cookies.sqlite"})
            EXPECT_TRUE(listed.contains(p)) << p.toStdString();
    }
    for (const QString& config : {QString("~/.config/chromium"), QString("~/.var/app/org.chromium.Chromium/config/chromium"),
             QString("~/snap/chromium/common/chromium")})
        for (const char* row : {"/Default/History", "/Default/Cookies", "/Default/Preferences"})
            EXPECT_TRUE(listed.contains(config + row)) << (config + row).toStdString();
    for (const QString& cache : {QString("~/.cache/chromium"), QString("~/.var/app/org.chromium.Chromium/cache/chromium"),
             QString("~/snap/chromium/common/.cache/chromium")})
        for (const char* row : {"/Default/Cache", "/Default/Code Cache"})
            EXPECT_TRUE(listed.contains(cache + row)) << (cache + row).toStdString();
    for (const PrivacyItem& i : manager().items()) {
        if (i.path.contains("chromium")) {
            EXPECT_EQ(i.source, "Chromium");
        }
    }
}
