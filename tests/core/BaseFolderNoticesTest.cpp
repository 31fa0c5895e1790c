#include "core/BaseFolderNotices.h"
#include "platform/Defaults.h"
#include "platform/Locations.h"
#include "support/FakeLocations.h"
#include "support/ScopedEnv.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace sz;
using Ignored = Locations::IgnoredBaseFolder;

// Each base folder not used is said above the list and in the log, with why and what takes its
// place: the default, or nothing where the default is no place either.
TEST(BaseFolderNotices, SayWhyAFolderIsNotUsedAndWhatTakesItsPlace)
{
    const struct {
        Ignored ignored;
        QStringList said; // in the notice and in the log line
        QStringList notSaid;
    } cases[] = {
        {{QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("/h/Documents"), QStringLiteral("/h/.cache")},
            {QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("/h/Documents"), QStringLiteral("/h/.cache")}, {}},
        {{QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("/h/.config"), QStringLiteral("/h/.cache"), QStringLiteral("/h/.config")},
            {QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("/h/.config"), QStringLiteral("/h/.cache")}, {}},
        {{QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("/h/.cache"), QString(), QString(), QStringLiteral("/h")},
            {QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("/h/.cache"), QStringLiteral("leads to /h,")}, {QStringLiteral("instead")}},
        {{QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("/h/.cache"), QString(), QStringLiteral("/h/.config"),
             QStringLiteral("/h/.config")},
            {QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("/h/.cache"), QStringLiteral("/h/.config")}, {QStringLiteral("instead")}},
    };
    for (const auto& c : cases) {
        test::FakeLocations loc(QStringLiteral("/R"));
        loc.setIgnoredBaseFolders({c.ignored});
        const QStringList notices = baseFolders::ignoredNotices(loc);
        ASSERT_EQ(notices.size(), 1);
        test::CapturedDiagnostics log;
        baseFolders::logIgnored(loc);
        const QStringList lines = log.withTag(QStringLiteral("Locations"));
        ASSERT_EQ(lines.size(), 1);
        for (const QString& text : {notices.first(), lines.first()}) {
            for (const QString& s : c.said)
                EXPECT_TRUE(text.contains(s)) << text.toStdString() << " lacks " << s.toStdString();
            EXPECT_FALSE(text.contains(Defaults::standardFilePath())) << text.toStdString();
        }
        for (const QString& s : c.notSaid)
            EXPECT_FALSE(lines.first().contains(s)) << lines.first().toStdString();
        EXPECT_TRUE(baseFolders::ignoredNotices(loc, {QStringLiteral("XDG_DATA_HOME")}).isEmpty());
    }
}

// Seen: with XDG_CONFIG_HOME set to the home folder the notice said the variable was not used,
// and the settings were kept in the home folder all the same. The notice names where they are
// kept: in the config folder that stands in.
TEST(BaseFolderNotices, AnUnusedConfigFolderSaysWhereTheSettingsAre)
{
    const QString home = test::homeDir();
    const test::ScopedEnv env("XDG_CONFIG_HOME", home.toUtf8());
    const XdgLocations loc(home);
    ASSERT_EQ(loc.ignoredBaseFolders().size(), 1);
    const QString settings = home + QStringLiteral("/.config/com.velkora.SorvanaZirezuv.json");
    EXPECT_EQ(Defaults::standardFilePath(), settings);
    const QStringList notices = baseFolders::ignoredNotices(loc);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains(QStringLiteral("XDG_CONFIG_HOME"))) << notices.first().toStdString();
    EXPECT_TRUE(notices.first().contains(settings)) << notices.first().toStdString();
    test::CapturedDiagnostics log;
    baseFolders::logIgnored(loc);
    ASSERT_EQ(log.withTag(QStringLiteral("Locations")).size(), 1);
    EXPECT_TRUE(log.withTag(QStringLiteral("Locations")).first().contains(settings));
}
