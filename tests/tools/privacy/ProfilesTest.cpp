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
    for (const QString& w : ff.websiteData)
        EXPECT_FALSE(PrivacyFixture::exists(ff.profile + '/' + w)) << w.toStdString();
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
    for (const char* gone : {"History", "History-journal", "Cookies", "Code Cache/js/index-dir/the-real-index"})
        EXPECT_FALSE(PrivacyFixture::exists(ch.profile + '/' + gone)) << gone;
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
// check alone misses a browser started under another name, or from a flatpak).
TEST_F(ProfilesTest, AProfileInUseIsLeftAloneUntilItsBrowserHasClosed)
{
    const test::FirefoxLayout ff = test::firefoxLayout(fx, fx.home() + "/.mozilla/firefox", fx.cache() + "/mozilla/firefox");
    const test::ChromiumLayout ch = test::chromiumLayout(fx, fx.config() + "/google-chrome", fx.cache() + "/google-chrome");
    const QByteArray me = QByteArray::number(qint64(::getpid()));
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    ASSERT_EQ(::symlink("127.0.0.1:+" + me, QFile::encodeName(ff.profile + "/lock").constData()), 0);
    ASSERT_EQ(::symlink(QByteArray(host) + '-' + me, QFile::encodeName(ch.userData + "/SingletonLock").constData()), 0);
    auto withoutCaches = [](std::map<QString, QByteArray> files) {
        std::erase_if(files, [](const auto& f) { return f.first.startsWith("Code Cache/"); });
        return files;
    };
    const auto firefoxBefore = test::snapshot(ff.profile);
    const auto chromeBefore = withoutCaches(test::snapshot(ch.profile));

    maximumClean();
    EXPECT_EQ(test::snapshot(ff.profile), firefoxBefore);
    EXPECT_EQ(withoutCaches(test::snapshot(ch.profile)), chromeBefore);
    const QStringList failures = manager().lastCleanupFailures();
    EXPECT_TRUE(failures.contains(ff.profile + "/places.sqlite: Firefox is currently open. Cleaning this item requires quitting the app first."))
        << failures.join('\n').toStdString();
    EXPECT_TRUE(failures.contains(ch.profile + "/Preferences: Chrome is currently open. Cleaning this item requires quitting the app first."));
    // The caches are not the browser's databases: they go as before.
    EXPECT_FALSE(PrivacyFixture::exists(ff.cache + "/cache2/entries/0A1B2C3D"));

    // A lock left by a browser that has ended holds nothing back.
    const qint64 dead = deadPid();
    ASSERT_GT(dead, 0);
    QFile::remove(ff.profile + "/lock");
    QFile::remove(ch.userData + "/SingletonLock");
    ASSERT_EQ(::symlink("127.0.0.1:+" + QByteArray::number(dead), QFile::encodeName(ff.profile + "/lock").constData()), 0);
    ASSERT_EQ(::symlink(QByteArray(host) + '-' + QByteArray::number(dead), QFile::encodeName(ch.userData + "/SingletonLock").constData()), 0);
    PrivacyFixture::cleanAndWait(manager(), false);
    EXPECT_EQ(test::scalar(ff.profile + "/places.sqlite", "SELECT COUNT(*) FROM moz_historyvisits"), 0);
    EXPECT_FALSE(PrivacyFixture::exists(ch.profile + "/History"));
    EXPECT_TRUE(QFileInfo(ch.profile + "/Preferences").isFile());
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
        if (i.path.contains("chromium"))
            EXPECT_EQ(i.source, "Chromium");
    }
}
