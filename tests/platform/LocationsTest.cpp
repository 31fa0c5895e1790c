#include "platform/Locations.h"
#include "support/FakeLocations.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using sz::test::FakeLocations;

namespace {

struct MapCase {
    const char* classic;       // "~" stands for the home folder
    QStringList expected;      // with "R" for the fake's root
};

TEST(Locations, MapsTheClassicLocationsToTheirLinuxFolders)
{
    FakeLocations loc(QStringLiteral("/R"));
    const QString h = QStringLiteral("/R/home");
    const QList<MapCase> cases = {
        {"~/Library/Caches", {h + "/.cache"}},
        {"~/Library/Caches/pip", {h + "/.cache/pip"}},
        {"~/Library/Logs/JetBrains", {h + "/.local/state/JetBrains"}},
        {"~/Library/Application Support/Code/Cache", {h + "/.config/Code/Cache", h + "/.local/share/Code/Cache"}},
        {"~/Library/Application Support", {h + "/.config", h + "/.local/share"}},
        {"~/.Trash", {h + "/.local/share/Trash"}},
        {"~/Downloads", {h + "/Downloads"}},
        {"~/Library/Messages/Attachments", {}},
        {"~/Library/Containers/com.apple.mail/Data", {}},
        {"~/.npm", {h + "/.npm"}},
        {"~/go/pkg/mod/cache", {h + "/go/pkg/mod/cache"}},
        {"/Library/Caches", {"/R/var/cache"}},
        {"/Library/Logs", {"/R/var/log"}},
        {"/private/var/log", {"/R/var/log"}},
        {"/private/var/log/system.log", {"/R/var/log/system.log"}},
        {"/private/tmp", {"/R/tmp"}},
        {"/Library/Application Support/AppStore", {}},
        {"/System/Library", {}},
        {"/private/var/run/mDNSResponder", {}},
        {"/opt/cargo/registry", {"/opt/cargo/registry"}},
        {"relative/path", {}},
    };
    for (const MapCase& c : cases) {
        QString classic = QString::fromUtf8(c.classic);
        if (classic.startsWith(QLatin1Char('~')))
            classic.replace(0, 1, h);
        EXPECT_EQ(loc.resolve(classic), c.expected) << c.classic;
    }
    // The tilde form and the home-prefixed form are the same.
    EXPECT_EQ(loc.resolve(QStringLiteral("~/Library/Caches/x")), loc.resolve(h + "/Library/Caches/x"));
}

TEST(Locations, UserLogsAreThePerApplicationLogFolders)
{
    FakeLocations loc(QStringLiteral("/R"));
    const QStringList patterns = loc.resolve(QStringLiteral("~/Library/Logs"));
    EXPECT_TRUE(patterns.contains(QStringLiteral("/R/home/.local/state/*/log")));
    EXPECT_TRUE(patterns.contains(QStringLiteral("/R/home/.config/*/logs")));
    // Never the whole state folder: it holds more than logs.
    EXPECT_FALSE(patterns.contains(QStringLiteral("/R/home/.local/state")));
}

TEST(Locations, FlatpakSnapAndTrashForms)
{
    FakeLocations loc(QStringLiteral("/R"));
    EXPECT_EQ(loc.flatpakAppDir(QStringLiteral("org.mozilla.firefox")), QStringLiteral("/R/home/.var/app/org.mozilla.firefox"));
    EXPECT_EQ(loc.snapDir(QStringLiteral("firefox")), QStringLiteral("/R/home/snap/firefox"));
    EXPECT_EQ(loc.trashDir(), QStringLiteral("/R/home/.local/share/Trash"));
    EXPECT_EQ(loc.systemRoots(), (QStringList{QStringLiteral("/R/var/log"), QStringLiteral("/R/var/cache")}));
}

TEST(XdgLocations, ReadsTheBaseDirectoriesAndTheUserDirs)
{
    // The test main points the XDG variables into the temporary home.
    const QString home = sz::test::homeDir();
    sz::XdgLocations loc(home);
    EXPECT_EQ(loc.home(), home);
    EXPECT_EQ(loc.cacheHome(), home + QStringLiteral("/.cache"));
    EXPECT_EQ(loc.stateHome(), home + QStringLiteral("/.local/state"));
    EXPECT_EQ(loc.systemLogDir(), QStringLiteral("/var/log"));
    EXPECT_EQ(loc.downloadsDir(), home + QStringLiteral("/Downloads"));

    QFile dirs(loc.configHome() + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Telechargements\"\nXDG_DESKTOP_DIR=\"$HOME/\"\n");
    dirs.close();
    EXPECT_EQ(loc.downloadsDir(), home + QStringLiteral("/Telechargements"));
    // A desktop folder set to the home folder itself means "none": the default name stays.
    EXPECT_EQ(loc.desktopDir(), home + QStringLiteral("/Desktop"));
    QFile::remove(dirs.fileName());
}

// Seen: with XDG_CACHE_HOME set to the home folder, Documents, Pictures and Downloads were listed
// as caches and removed; with XDG_DATA_HOME there, every ~/*/logs counted as logs; with "/",
// /var, /usr and /opt were offered. A base folder that holds the user's own files is not used.
TEST(XdgLocations, ABaseFolderThatHoldsTheUsersFilesIsNotUsed)
{
    const QString home = sz::test::homeDir();
    QDir().mkpath(home + QStringLiteral("/Documents"));
    QDir().mkpath(home + QStringLiteral("/elsewhere"));
    const QString linkToHome = home + QStringLiteral("/elsewhere/home-link");
    QFile::remove(linkToHome);
    ASSERT_TRUE(QFile::link(home, linkToHome));
    // The user keeps the pictures on another disk.
    QFile dirs(home + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_PICTURES_DIR=\"/srv/photos/mine\"\n");
    dirs.close();

    struct Case {
        QString value;
        bool used;
    };
    const QString parent = QFileInfo(home).path();
    const QList<Case> cases = {
        {home, false},
        {home + QStringLiteral("/"), false},
        {QStringLiteral("/"), false},
        {parent, false},                                // holds the home
        {home + QStringLiteral("/Documents"), false},   // a user folder
        {home + QStringLiteral("/Music/.."), false},    // the home, spelt otherwise
        {linkToHome, false},                            // the home, through a link
        {QStringLiteral("/srv"), false},                // holds the moved Pictures
        {QStringLiteral("/srv/photos/mine"), false},
        {home + QStringLiteral("/.cache-elsewhere"), true},
        {home + QStringLiteral("/Documents/cache"), true}, // inside one, holding none
        {QStringLiteral("/var/tmp/cache-of-u"), true},
        {QStringLiteral("/srv/other"), true},
    };
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    for (const Case& c : cases) {
        qputenv("XDG_CACHE_HOME", c.value.toUtf8());
        const sz::XdgLocations loc(home);
        if (c.used) {
            EXPECT_EQ(loc.cacheHome(), QDir::cleanPath(c.value)) << qPrintable(c.value);
            EXPECT_TRUE(loc.ignoredBaseFolders().isEmpty()) << qPrintable(c.value);
        } else {
            EXPECT_EQ(loc.cacheHome(), home + QStringLiteral("/.cache")) << qPrintable(c.value);
            EXPECT_EQ(loc.ignoredBaseFolders(),
                (QList<sz::Locations::IgnoredBaseFolder>{{QStringLiteral("XDG_CACHE_HOME"), c.value, home + QStringLiteral("/.cache")}}))
                << qPrintable(c.value);
        }
    }
    qputenv("XDG_CACHE_HOME", saved);

    // Every base folder the program cleans below follows the rule; the config folder, which places
    // the user folders, is judged by them too.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME"), data = qgetenv("XDG_DATA_HOME"), state = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_DATA_HOME", home.toUtf8());
    qputenv("XDG_STATE_HOME", "/");
    qputenv("TMPDIR", (home + QStringLiteral("/Documents")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/Documents")).toUtf8()); // holds no user-dirs.dirs: its own default
    {
        const sz::XdgLocations loc(home);
        EXPECT_EQ(loc.dataHome(), home + QStringLiteral("/.local/share"));
        EXPECT_EQ(loc.trashDir(), home + QStringLiteral("/.local/share/Trash"));
        EXPECT_EQ(loc.stateHome(), home + QStringLiteral("/.local/state"));
        EXPECT_EQ(loc.tempDir(), QStringLiteral("/tmp"));
        EXPECT_EQ(loc.configHome(), home + QStringLiteral("/.config"));
        QStringList ignored;
        for (const auto& i : loc.ignoredBaseFolders())
            ignored << i.variable;
        EXPECT_EQ(ignored, (QStringList{QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"),
                               QStringLiteral("XDG_STATE_HOME"), QStringLiteral("TMPDIR")}));
        EXPECT_EQ(loc.userFolders(), (QStringList{home + QStringLiteral("/Documents"), QStringLiteral("/srv/photos/mine"),
                                         home + QStringLiteral("/Downloads"), home + QStringLiteral("/Desktop"),
                                         home + QStringLiteral("/Music"), home + QStringLiteral("/Videos")}));
    }
    qputenv("XDG_CONFIG_HOME", config);
    qputenv("XDG_DATA_HOME", data);
    qputenv("XDG_STATE_HOME", state);
    qunsetenv("TMPDIR");
    QFile::remove(dirs.fileName());
    QFile::remove(linkToHome);
}

// A user folder set to "/" or above the home means none, as "$HOME/" does: its default stays,
// so no rule that keeps clean-ups out of the user folders is stretched over the whole disk.
TEST(XdgLocations, AUserFolderAboveTheHomeMeansItsDefault)
{
    const QString home = sz::test::homeDir();
    QFile dirs(home + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"/\"\nXDG_MUSIC_DIR=\"" + QFileInfo(home).path().toUtf8() + "\"\nXDG_VIDEOS_DIR=\"$HOME/Films\"\n");
    dirs.close();
    const sz::XdgLocations loc(home);
    EXPECT_EQ(loc.documentsDir(), home + QStringLiteral("/Documents"));
    EXPECT_EQ(loc.musicDir(), home + QStringLiteral("/Music"));
    EXPECT_EQ(loc.videosDir(), home + QStringLiteral("/Films"));
    QFile::remove(dirs.fileName());
}

TEST(XdgLocations, EnvironmentTellsUnsetFromEmpty)
{
    sz::XdgLocations loc;
    qputenv("SZ_LOCATIONS_TEST_EMPTY", "");
    EXPECT_EQ(loc.environment(QStringLiteral("SZ_LOCATIONS_TEST_EMPTY")), std::optional<QString>(QString()));
    EXPECT_FALSE(loc.environment(QStringLiteral("SZ_LOCATIONS_TEST_UNSET_VARIABLE")).has_value());
    qunsetenv("SZ_LOCATIONS_TEST_EMPTY");
}

} // namespace
