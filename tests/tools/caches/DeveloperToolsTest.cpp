// Which installed developer tool's icon a cache folder gets: the table's words in its name or
// path, then the tool's desktop entries in the applications folders.
#include "tools/caches/DeveloperToolIcons.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace sz::caches {
namespace {

class DeveloperTools : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString user() const { return tmp.path() + QStringLiteral("/home/.local/share/applications"); }
    QString system() const { return tmp.path() + QStringLiteral("/usr/share/applications"); }

    void entry(const QString& folder, const QString& id, const QString& body)
    {
        QDir().mkpath(folder);
        QFile f(folder + QLatin1Char('/') + id + QStringLiteral(".desktop"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body.toUtf8());
    }
    static QString app(const QString& icon, const QString& extra = {})
    {
        return QStringLiteral("[Desktop Entry]\nType=Application\nName=X\n") + extra + QStringLiteral("Icon=") + icon
            + QStringLiteral("\n[Desktop Action new]\nIcon=other\n");
    }
    QString iconOf(const QString& name, const QString& path) const
    {
        CacheItem i;
        i.name = name;
        i.path = path;
        i.isDirectory = true;
        return developerToolIcon(i, InstalledApplications({user(), system()}));
    }
};

TEST_F(DeveloperTools, TheTableIsTheOneOfTwentyOneEntries)
{
    const QList<DeveloperToolEntry>& t = developerToolTable();
    ASSERT_EQ(t.size(), 21);
    EXPECT_TRUE(t[0].keywords.contains(QStringLiteral("/code/")));
    EXPECT_EQ(t[8].applications.first(), QStringLiteral("IntelliJ IDEA"));
    EXPECT_EQ(t[19].keywords[1], QStringLiteral(" gh"));
    for (int k = 14; k < 21; ++k)
        EXPECT_EQ(t[k].applications.last(), QStringLiteral("Terminal")) << k;
}

TEST_F(DeveloperTools, TheFirstInstalledOwnerGivesTheIcon)
{
    entry(system(), QStringLiteral("code"), app(QStringLiteral("vscode")));
    entry(system(), QStringLiteral("jetbrains-pycharm-ce"), app(QStringLiteral("pycharm")));
    entry(system(), QStringLiteral("jetbrains-idea"), app(QStringLiteral("idea")));
    entry(system(), QStringLiteral("org.gnome.Terminal"), app(QStringLiteral("org.gnome.Terminal")));
    // A user's entry that hides the system's one.
    entry(system(), QStringLiteral("blender"), app(QStringLiteral("blender")));
    entry(user(), QStringLiteral("blender"), app(QStringLiteral("blender"), QStringLiteral("Hidden=true\n")));
    // An image file named by its path.
    const QString png = tmp.path() + QStringLiteral("/godot.png");
    QFile(png).open(QIODevice::WriteOnly);
    entry(user(), QStringLiteral("org.godotengine.Godot"), app(png));

    struct Case {
        const char* name;
        const char* path;
        QString expected;
    } cases[] = {
        // Visual Studio Code through "/code/".
        {"Code", "/h/.config/Code/Cache", QStringLiteral("vscode")},
        // IntelliJ IDEA is tried before PyCharm, even for PyCharm's cache.
        {"PyCharm2024", "/h/.cache/JetBrains/PyCharm2024", QStringLiteral("idea")},
        // "zed" inside another word selects Zed; without it the search goes on, here to nothing.
        {"optimized", "/h/.cache/optimized", QString()},
        // npm's cache through "npm", shown with the desktop's terminal.
        {"_cacache", "/h/.npm/_cacache", QStringLiteral("org.gnome.Terminal")},
        // Plain substrings: "community" holds "unity" (not installed), then nothing else fits.
        {"community", "/h/.cache/community", QString()},
        {"bundle", "/h/.cache/bundle", QStringLiteral("org.gnome.Terminal")},
        {"blender", "/h/.cache/blender", QString()},
        {"godot", "/h/.local/share/godot", QUrl::fromLocalFile(png).toString()},
        {"fontconfig", "/h/.cache/fontconfig", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(iconOf(QString::fromLatin1(c.name), QString::fromLatin1(c.path)), c.expected) << c.path;
}

TEST_F(DeveloperTools, AnEntryWhoseApplicationsAreMissingHandsOnToTheNext)
{
    // "docker" and "node" both fit; Docker is not installed, so the node entry gives the terminal.
    entry(system(), QStringLiteral("xfce4-terminal"), app(QStringLiteral("utilities-terminal")));
    EXPECT_EQ(iconOf(QStringLiteral("x"), QStringLiteral("/h/.docker/node-cache")), QStringLiteral("utilities-terminal"));
    entry(system(), QStringLiteral("docker-desktop"), app(QStringLiteral("docker-desktop")));
    EXPECT_EQ(iconOf(QStringLiteral("x"), QStringLiteral("/h/.docker/node-cache")), QStringLiteral("docker-desktop"));
}

} // namespace
} // namespace sz::caches
