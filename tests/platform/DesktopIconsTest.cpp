/*
 * Checks how an icon theme is found in three stages: reading theme names from the desktop's
 * settings files, choosing between them and the toolkit's own theme, and looking icon names up in
 * the installed theme. The first two run on temporary files and an injected installed check, so
 * they do not depend on the machine's themes; the last needs Adwaita on the system and skips
 * without it.
 */
#include "platform/DesktopIcons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sz;

namespace {

// The file is flushed and closed when f goes out of scope, before the caller reads it.
void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(DesktopIcons, TheDesktopsSettingsNameTheThemeUserFirst)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/home");
    const QString config = home + QStringLiteral("/.config");
    const QString system = dir.path() + QStringLiteral("/etc");
    write(system + QStringLiteral("/gtk-3.0/settings.ini"), "[Settings]\ngtk-icon-theme-name = Papirus\n");
    write(config + QStringLiteral("/gtk-4.0/settings.ini"), "[Settings]\ngtk-theme-name=Adwaita-dark\ngtk-icon-theme-name=elementary\n");
    write(home + QStringLiteral("/.gtkrc-2.0"), "gtk-theme-name=\"Raleigh\"\ngtk-icon-theme-name=\"Tango\"\n");
    // Order is user config, system folders, then the old file in the home folder. gtk-theme-name
    // stands beside the wanted key and must not be taken for it; quotes and blanks around a name
    // are dropped.
    EXPECT_EQ(desktop_icons::configuredThemes(config, {system}, home),
        (QStringList{QStringLiteral("elementary"), QStringLiteral("Papirus"), QStringLiteral("Tango")}));
    // Nothing set anywhere: nothing named.
    EXPECT_TRUE(desktop_icons::configuredThemes(dir.path() + QStringLiteral("/none"), {}, dir.path() + QStringLiteral("/none")).isEmpty());
}

TEST(DesktopIcons, TheToolkitsThemeStaysUnlessItKnowsOnlyHicolor)
{
    const auto installed = [](const QString& t) { return t == QLatin1String("Adwaita") || t == QLatin1String("Tango"); };
    const struct {
        const char* toolkit;
        QStringList configured;
        // Empty means the toolkit's theme is left as it is.
        const char* chosen;
    } cases[] = {
        {"breeze", {QStringLiteral("Tango")}, ""},                           // a desktop the toolkit knows keeps its theme
        {"hicolor", {QStringLiteral("Tango")}, "Tango"},                     // the settings' theme where the toolkit has none
        {"", {QStringLiteral("Papirus"), QStringLiteral("Tango")}, "Tango"}, // the first installed of them
        {"hicolor", {QStringLiteral("Papirus")}, "Adwaita"},                 // none installed: GTK's own fallback
        {"hicolor", {}, "Adwaita"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktop_icons::chooseTheme(QString::fromLatin1(c.toolkit), c.configured, installed), QString::fromLatin1(c.chosen))
            << c.toolkit;
    // The fallback is checked too: with nothing installed, not even Adwaita is named.
    EXPECT_EQ(desktop_icons::chooseTheme(QStringLiteral("hicolor"), {}, [](const QString&) { return false; }), QString());
}

TEST(DesktopIcons, DesktopNamesResolveInTheInstalledTheme)
{
    if (!QFileInfo(QStringLiteral("/usr/share/icons/Adwaita/index.theme")).isFile())
        GTEST_SKIP() << "the Adwaita icon theme is not installed";
    // The names login items name in their desktop entries, which hicolor alone does not have.
    EXPECT_TRUE(desktop_icons::has(QStringLiteral("printer")));
    EXPECT_TRUE(desktop_icons::has(QStringLiteral("dialog-information")));
    EXPECT_FALSE(desktop_icons::icon(QStringLiteral("printer")).isNull());
    EXPECT_FALSE(desktop_icons::has(QStringLiteral("no-such-icon-anywhere")));
    EXPECT_FALSE(desktop_icons::has(QString()));
}
