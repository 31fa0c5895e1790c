#include "platform/Locations.h"
#include "support/FakeLocations.h"
#include "support/ScopedEnv.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

using sz::test::FakeLocations;
using sz::test::ScopedEnv;
using Ignored = sz::Locations::IgnoredBaseFolder;

namespace {

struct MapCase {
    const char* classic;  // "~" stands for the home folder
    QStringList expected; // with "R" for the fake's root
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
        {parent, false},                              // holds the home
        {home + QStringLiteral("/Documents"), false}, // a user folder
        {home + QStringLiteral("/Music/.."), false},  // the home, spelt otherwise
        {linkToHome, false},                          // the home, through a link
        {QStringLiteral("/srv"), false},              // holds the moved Pictures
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
        EXPECT_EQ(ignored,
            (QStringList{QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"), QStringLiteral("XDG_STATE_HOME"),
                QStringLiteral("TMPDIR")}));
        EXPECT_EQ(loc.userFolders(),
            (QStringList{home + QStringLiteral("/Documents"), QStringLiteral("/srv/photos/mine"), home + QStringLiteral("/Downloads"),
                home + QStringLiteral("/Desktop"), home + QStringLiteral("/Music"), home + QStringLiteral("/Videos")}));
    }
    qputenv("XDG_CONFIG_HOME", config);
    qputenv("XDG_DATA_HOME", data);
    qputenv("XDG_STATE_HOME", state);
    qunsetenv("TMPDIR");
    QFile::remove(dirs.fileName());
    QFile::remove(linkToHome);
}

// Seen: with XDG_CACHE_HOME at ~/.config, the safe one-click clean-up took ~/.config/app/app.conf
// as an old cache. A base folder that is, holds or lies inside another base folder of the user, set
// or by default, or ~/.local, is not used; of two set ones that share a folder, the one judged
// later (the cache folder last) gives way.
TEST(XdgLocations, ABaseFolderThatSharesOneWithAnotherIsNotUsed)
{
    const QString home = sz::test::homeDir();
    QDir().mkpath(home + QStringLiteral("/.config"));
    QDir().mkpath(home + QStringLiteral("/elsewhere"));
    const QString linkToConfig = home + QStringLiteral("/elsewhere/config-link");
    QFile::remove(linkToConfig);
    ASSERT_TRUE(QFile::link(home + QStringLiteral("/.config"), linkToConfig));
    const auto removeLink = qScopeGuard([&] { QFile::remove(linkToConfig); });

    struct Case {
        const char* variable;
        QString value;
        QString overlaps; // empty: used
    };
    const QString config = home + QStringLiteral("/.config"), cache = home + QStringLiteral("/.cache");
    const QString data = home + QStringLiteral("/.local/share"), local = home + QStringLiteral("/.local");
    const QList<Case> cases = {
        {"XDG_CACHE_HOME", config, config}, {"XDG_CACHE_HOME", config + QStringLiteral("/"), config},
        {"XDG_CACHE_HOME", config + QStringLiteral("/cache"), config},
        {"XDG_CACHE_HOME", linkToConfig, config},                        // the config folder, through a link
        {"XDG_CACHE_HOME", data, data}, {"XDG_CACHE_HOME", local, data}, // holds the data and state folders
        {"XDG_CACHE_HOME", local + QStringLiteral("/lib"), local},       // the user's own libraries
        {"XDG_DATA_HOME", cache, cache}, {"XDG_DATA_HOME", cache + QStringLiteral("/data"), cache},
        {"XDG_STATE_HOME", data + QStringLiteral("/state"), data}, {"XDG_CONFIG_HOME", cache + QStringLiteral("/config"), cache},
        {"XDG_CONFIG_HOME", local, data}, {"TMPDIR", cache + QStringLiteral("/tmp"), cache},
        {"XDG_CACHE_HOME", home + QStringLiteral("/elsewhere/cache"), {}}, {"XDG_DATA_HOME", QStringLiteral("/var/tmp/data-of-u"), {}},
        {"XDG_CACHE_HOME", cache, {}}, // its own default
    };
    const QHash<QString, QString> defaults = {{QStringLiteral("XDG_CACHE_HOME"), cache}, {QStringLiteral("XDG_CONFIG_HOME"), config},
        {QStringLiteral("XDG_DATA_HOME"), data}, {QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state")},
        {QStringLiteral("TMPDIR"), QStringLiteral("/tmp")}};
    auto folderOf = [](const sz::XdgLocations& loc, const QString& variable) {
        if (variable == QLatin1String("XDG_CACHE_HOME"))
            return loc.cacheHome();
        if (variable == QLatin1String("XDG_CONFIG_HOME"))
            return loc.configHome();
        if (variable == QLatin1String("XDG_DATA_HOME"))
            return loc.dataHome();
        if (variable == QLatin1String("XDG_STATE_HOME"))
            return loc.stateHome();
        return loc.tempDir();
    };
    for (const Case& c : cases) {
        const ScopedEnv env(c.variable, c.value.toUtf8());
        const sz::XdgLocations loc(home);
        const QString variable = QString::fromLatin1(c.variable);
        if (c.overlaps.isEmpty()) {
            EXPECT_EQ(folderOf(loc, variable), QDir::cleanPath(c.value)) << qPrintable(c.value);
            EXPECT_TRUE(loc.ignoredBaseFolders().isEmpty()) << qPrintable(c.value);
        } else {
            EXPECT_EQ(folderOf(loc, variable), defaults.value(variable)) << qPrintable(c.value);
            EXPECT_EQ(loc.ignoredBaseFolders(), (QList<Ignored>{{variable, c.value, defaults.value(variable), c.overlaps}}))
                << qPrintable(c.value);
        }
        EXPECT_TRUE(loc.closedBaseFolders().isEmpty()) << qPrintable(c.value);
    }

    // Two set ones in one place: the config folder stays, the cache folder inside it gives way.
    const QString shared = home + QStringLiteral("/elsewhere/shared");
    const ScopedEnv cacheAbove("XDG_CACHE_HOME", shared.toUtf8());
    const ScopedEnv configBelow("XDG_CONFIG_HOME", (shared + QStringLiteral("/config")).toUtf8());
    const sz::XdgLocations loc(home);
    EXPECT_EQ(loc.configHome(), shared + QStringLiteral("/config"));
    EXPECT_EQ(loc.cacheHome(), cache);
    EXPECT_EQ(
        loc.ignoredBaseFolders(), (QList<Ignored>{{QStringLiteral("XDG_CACHE_HOME"), shared, cache, shared + QStringLiteral("/config")}}));
}

// Seen: with ~/.cache a link to the home folder (XDG_CACHE_HOME unset), Accumulations' safe mode
// listed Documents, .ssh, .config and Pictures as caches, all ticked. A default is judged where it
// leads: one that leads into the user's own files or into another base folder is not used, and as
// nothing can stand in for it, it is closed: its getter still names it, and nothing below it is
// to be listed.
TEST(XdgLocations, ADefaultThatLeadsIntoTheUsersFilesIsClosed)
{
    const QString home = sz::test::homeDir();
    QDir().mkpath(home + QStringLiteral("/Pictures"));
    QDir().mkpath(home + QStringLiteral("/.config"));
    QDir().mkpath(home + QStringLiteral("/elsewhere/cache-disk"));
    struct Case {
        const char* name;
        const char* variable;
        QString folder; // the default, made a link
        QString target; // where it leads
        bool closed;
        QString overlaps; // the base folder it leads into; empty: the user's own files
    };
    const QString cache = home + QStringLiteral("/.cache"), data = home + QStringLiteral("/.local/share");
    const QList<Case> cases = {
        {"cache to the home", "XDG_CACHE_HOME", cache, home, true, {}},
        {"cache to Pictures", "XDG_CACHE_HOME", cache, home + QStringLiteral("/Pictures"), true, {}},
        {"cache to the config folder", "XDG_CACHE_HOME", cache, home + QStringLiteral("/.config"), true, home + QStringLiteral("/.config")},
        {"cache to another disk", "XDG_CACHE_HOME", cache, home + QStringLiteral("/elsewhere/cache-disk"), false, {}},
        {"data to the home", "XDG_DATA_HOME", data, home, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder the default names is set aside while the link takes its place.
        const QString aside = c.folder + QStringLiteral(".aside");
        QDir(aside).removeRecursively();
        const bool hadFolder = QFileInfo(c.folder).isDir() && !QFileInfo(c.folder).isSymLink();
        if (hadFolder) {
            ASSERT_TRUE(QDir().rename(c.folder, aside));
        }
        QFile::remove(c.folder);
        QDir().mkpath(QFileInfo(c.folder).path());
        ASSERT_TRUE(QFile::link(c.target, c.folder));
        const auto restore = qScopeGuard([&] {
            QFile::remove(c.folder);
            if (hadFolder)
                QDir().rename(aside, c.folder);
        });
        const ScopedEnv unset(c.variable);
        const sz::XdgLocations loc(home);
        EXPECT_EQ(loc.cacheHome(), cache);
        EXPECT_EQ(loc.dataHome(), data);
        if (c.closed) {
            EXPECT_EQ(loc.ignoredBaseFolders(),
                (QList<Ignored>{{QString::fromLatin1(c.variable), c.folder, QString(), c.overlaps, QFileInfo(c.target).canonicalFilePath()}}));
            EXPECT_EQ(loc.closedBaseFolders(), QStringList{c.folder});
            EXPECT_TRUE(loc.insideClosedBaseFolder(c.folder + QStringLiteral("/Documents")));
            EXPECT_FALSE(loc.insideClosedBaseFolder(home + QStringLiteral("/Documents")));
        } else {
            EXPECT_TRUE(loc.ignoredBaseFolders().isEmpty());
            EXPECT_TRUE(loc.closedBaseFolders().isEmpty());
        }
    }

    // A set value that is not used, and a default that is no place either: both are said, and
    // the default stays closed.
    const QString aside = cache + QStringLiteral(".aside");
    QDir(aside).removeRecursively();
    const bool hadFolder = QFileInfo(cache).isDir() && !QFileInfo(cache).isSymLink();
    if (hadFolder) {
        ASSERT_TRUE(QDir().rename(cache, aside));
    }
    ASSERT_TRUE(QFile::link(home, cache));
    const auto restore = qScopeGuard([&] {
        QFile::remove(cache);
        if (hadFolder)
            QDir().rename(aside, cache);
    });
    const ScopedEnv env("XDG_CACHE_HOME", (home + QStringLiteral("/Pictures")).toUtf8());
    const sz::XdgLocations loc(home);
    EXPECT_EQ(loc.ignoredBaseFolders(),
        (QList<Ignored>{{QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/Pictures"), cache},
            {QStringLiteral("XDG_CACHE_HOME"), cache, QString(), QString(), QFileInfo(home).canonicalFilePath()}}));
    EXPECT_EQ(loc.closedBaseFolders(), QStringList{cache});
}

// Seen: with XDG_CACHE_HOME=/home and the home elsewhere, the other users' homes were offered as
// Safe caches (455 MB), with no notice; only the access check kept them. A base folder that is,
// holds or lies inside another user's home, or belongs to another user, is not used, and a
// default that a link leads there is closed, as one that holds the user's own files.
TEST(XdgLocations, ABaseFolderOfAnotherUserIsNotUsed)
{
    const QString home = sz::test::homeDir();
    QTemporaryDir machine;
    ASSERT_TRUE(machine.isValid());
    // The machine's homes folder, with two other people's homes in it.
    const QString homes = machine.path() + QStringLiteral("/home");
    const QString alice = homes + QStringLiteral("/alice"), bob = homes + QStringLiteral("/bob");
    for (const QString& d : {alice + QStringLiteral("/.cache"), bob, machine.path() + QStringLiteral("/srv/shared")})
        ASSERT_TRUE(QDir().mkpath(d));
    const QString linkToAlice = machine.path() + QStringLiteral("/alice-link");
    ASSERT_TRUE(QFile::link(alice, linkToAlice));
    const QStringList others{alice, bob};

    struct Case {
        QString value;
        QString otherUser; // empty: used
    };
    const QList<Case> cases = {
        {homes, alice},                                                                                     // holds them
        {homes + QStringLiteral("/"), alice},                                                               // the same, spelt otherwise
        {bob, bob},                                                                                         // is one
        {alice + QStringLiteral("/.cache"), alice},                                                         // lies inside one
        {linkToAlice + QStringLiteral("/.cache"), alice},                                                   // through a link
        {machine.path() + QStringLiteral("/srv/shared"), {}}, {homes + QStringLiteral("/carol-cache"), {}}, // beside them, holding none
    };
    for (const Case& c : cases) {
        const ScopedEnv env("XDG_CACHE_HOME", c.value.toUtf8());
        const sz::XdgLocations loc(home, others);
        if (c.otherUser.isEmpty()) {
            EXPECT_EQ(loc.cacheHome(), QDir::cleanPath(c.value)) << qPrintable(c.value);
            EXPECT_TRUE(loc.ignoredBaseFolders().isEmpty()) << qPrintable(c.value);
        } else {
            EXPECT_EQ(loc.cacheHome(), home + QStringLiteral("/.cache")) << qPrintable(c.value);
            EXPECT_EQ(loc.ignoredBaseFolders(),
                (QList<Ignored>{{QStringLiteral("XDG_CACHE_HOME"), c.value, home + QStringLiteral("/.cache"), {}, {}, c.otherUser}}))
                << qPrintable(c.value);
        }
    }
    // Every base folder is judged so, the temporary folder too.
    {
        const ScopedEnv data("XDG_DATA_HOME", bob.toUtf8());
        const ScopedEnv temp("TMPDIR", (alice + QStringLiteral("/tmp")).toUtf8());
        const sz::XdgLocations loc(home, others);
        EXPECT_EQ(loc.dataHome(), home + QStringLiteral("/.local/share"));
        EXPECT_EQ(loc.tempDir(), QStringLiteral("/tmp"));
        QStringList ignored;
        for (const Ignored& i : loc.ignoredBaseFolders())
            ignored << i.variable + QLatin1Char(' ') + i.otherUser;
        EXPECT_EQ(ignored, (QStringList{QStringLiteral("XDG_DATA_HOME ") + bob, QStringLiteral("TMPDIR ") + alice}));
    }

    // A folder that belongs to another user, found by its owner; only root can give it one.
    if (::geteuid() == 0) {
        const QString theirs = machine.path() + QStringLiteral("/srv/theirs");
        ASSERT_TRUE(QDir().mkpath(theirs));
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 54321, 54321), 0);
        const ScopedEnv env("XDG_CACHE_HOME", theirs.toUtf8());
        const sz::XdgLocations loc(home, QStringList{});
        EXPECT_EQ(loc.cacheHome(), home + QStringLiteral("/.cache"));
        ASSERT_EQ(loc.ignoredBaseFolders().size(), 1);
        EXPECT_EQ(loc.ignoredBaseFolders().first().otherUser, theirs);
    }

    // The default, led by a link into another user's home: closed.
    const QString cache = home + QStringLiteral("/.cache");
    const QString aside = cache + QStringLiteral(".aside");
    QDir(aside).removeRecursively();
    const bool hadFolder = QFileInfo(cache).isDir() && !QFileInfo(cache).isSymLink();
    if (hadFolder) {
        ASSERT_TRUE(QDir().rename(cache, aside));
    }
    ASSERT_TRUE(QFile::link(alice + QStringLiteral("/.cache"), cache));
    const auto restore = qScopeGuard([&] {
        QFile::remove(cache);
        if (hadFolder)
            QDir().rename(aside, cache);
    });
    const ScopedEnv unset("XDG_CACHE_HOME");
    const sz::XdgLocations loc(home, others);
    EXPECT_EQ(loc.ignoredBaseFolders(),
        (QList<Ignored>{{QStringLiteral("XDG_CACHE_HOME"), cache, QString(), QString(),
            QFileInfo(alice + QStringLiteral("/.cache")).canonicalFilePath(), alice}}));
    EXPECT_EQ(loc.closedBaseFolders(), QStringList{cache});
}

// The machine's other people: never this user, never a folder that holds this user's home.
TEST(XdgLocations, OtherUsersHomesLeaveOutTheUsersOwnAndWhatHoldsIt)
{
    const QString home = sz::test::homeDir();
    for (const QString& h : sz::otherUsersHomes(home)) {
        EXPECT_TRUE(h.startsWith(QLatin1Char('/'))) << qPrintable(h);
        EXPECT_NE(h, QStringLiteral("/"));
        EXPECT_FALSE(home == h || home.startsWith(h + QLatin1Char('/'))) << qPrintable(h);
    }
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
