#include "ui/DesktopIconProvider.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sz::ui {
namespace {

// Seen: "Show in File Manager" drew a black square where its icon should be: the toolkit's lookup
// by name flattened the theme's picture into one colour, or found none. The provider takes the
// first name the desktop's theme has, in its own colours, else draws the screens' own symbol.
class DesktopIconProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString theme = dir.path() + QStringLiteral("/sz-walk-theme");
        ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/16x16/places")));
        QFile index(theme + QStringLiteral("/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=sz-walk-theme\nDirectories=16x16/places\n\n[16x16/places]\nSize=16\nType=Fixed\n");
        index.close();
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(QColor(255, 0, 0));
        ASSERT_TRUE(red.save(theme + QStringLiteral("/16x16/places/sz-walk-folder.png")));
        savedPaths = QIcon::themeSearchPaths();
        savedTheme = QIcon::themeName();
        QIcon::setThemeSearchPaths(QStringList{dir.path()} + savedPaths);
        QIcon::setThemeName(QStringLiteral("sz-walk-theme"));
    }
    void TearDown() override
    {
        QIcon::setThemeName(savedTheme);
        QIcon::setThemeSearchPaths(savedPaths);
    }
    QTemporaryDir dir;
    QStringList savedPaths;
    QString savedTheme;
};

TEST_F(DesktopIconProviderTest, TheRequestNamesTheIconsInOrderTheSymbolAndItsColour)
{
    const DesktopIconRequest r = parseDesktopIconRequest(
        QStringLiteral("system-file-manager,folder-open,folder?symbol=folder&color=%23ccddeeff"));
    EXPECT_EQ(r.names, (QStringList{QStringLiteral("system-file-manager"), QStringLiteral("folder-open"), QStringLiteral("folder")}));
    EXPECT_EQ(r.symbol, QStringLiteral("folder"));
    EXPECT_EQ(r.color, QColor(QStringLiteral("#ccddeeff")));
    EXPECT_TRUE(parseDesktopIconRequest(QStringLiteral("folder")).color.isValid());
}

TEST_F(DesktopIconProviderTest, TheFirstNameTheThemeHasIsDrawnInItsOwnColours)
{
    DesktopIconProvider provider;
    QSize size;
    const QImage image = provider.requestImage(
        QStringLiteral("sz-no-such-icon,sz-walk-folder?symbol=folder&color=%2300ff00"), &size, QSize(16, 16));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(size, QSize(16, 16));
    EXPECT_EQ(image.pixelColor(8, 8).rgb(), QColor(255, 0, 0).rgb());
}

TEST_F(DesktopIconProviderTest, WithoutAnyOfTheNamesItDrawsTheSymbolInTheColourGiven)
{
    DesktopIconProvider provider;
    QSize size;
    const QImage image = provider.requestImage(QStringLiteral("sz-no-such-icon?symbol=folder&color=%2300ff00"), &size, QSize(32, 32));
    ASSERT_EQ(size, QSize(32, 32));
    int green = 0;
    int other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128)
                continue;
            (c.green() > 200 && c.red() < 60 && c.blue() < 60 ? green : other)++;
        }
    EXPECT_GT(green, 32) << "the folder symbol is drawn";
    EXPECT_EQ(other, 0);
}

} // namespace
} // namespace sz::ui
