// Which renderer Qt Quick is given: its own software renderer where the only OpenGL would be a
// software rasteriser, the default everywhere else, and always what the user chose.
#include "app/SceneGraphChoice.h"
#include "support/FileModes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace sz;

namespace {

struct Case {
    const char* name;
    GraphicsFacts facts;
    SceneGraphBackend expected;
};

GraphicsFacts facts(bool user, bool softwareGL, bool device, std::optional<bool> direct)
{
    GraphicsFacts f;
    f.backendChosenByUser = user;
    f.softwareGLRequested = softwareGL;
    f.hasGraphicsDevice = device;
    f.displayRendersDirectly = direct;
    return f;
}

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST(SceneGraphChoice, SoftwareOnlyWhereOpenGLCouldOnlyBeRasterisedInSoftware)
{
    using B = SceneGraphBackend;
    const Case cases[] = {
        {"GPU device, X renders directly", facts(false, false, true, true), B::Default},
        {"GPU device, Wayland", facts(false, false, true, std::nullopt), B::Default},
        {"no graphics device at all", facts(false, false, false, std::nullopt), B::Software},
        {"no graphics device, X says it renders directly", facts(false, false, false, true), B::Software},
        {"GPU device but an X display without DRI (Xvfb, forwarded)", facts(false, false, true, false), B::Software},
        {"Mesa told to rasterise in software", facts(false, true, true, true), B::Software},
        {"the user's backend stands over everything", facts(true, true, false, false), B::Default},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseSceneGraphBackend(c.facts), c.expected) << c.name;
}

TEST(SceneGraphChoice, FactsComeFromTheEnvironmentAndTheDeviceFolder)
{
    QTemporaryDir dev;
    ASSERT_TRUE(dev.isValid());
    QDir(dev.path()).mkdir(QStringLiteral("dri"));

    // An empty dri folder, or one with only a display's card node (a simple frame buffer), is no
    // device OpenGL could render with.
    touch(dev.path() + QStringLiteral("/dri/card0"));
    GraphicsFacts f = readGraphicsFacts({QStringLiteral("HOME=/home/u")}, dev.path(), std::nullopt);
    EXPECT_FALSE(f.backendChosenByUser);
    EXPECT_FALSE(f.softwareGLRequested);
    EXPECT_FALSE(f.hasGraphicsDevice);
    EXPECT_FALSE(f.displayRendersDirectly.has_value());

    touch(dev.path() + QStringLiteral("/dri/renderD128"));
    f = readGraphicsFacts({}, dev.path(), false);
    EXPECT_TRUE(f.hasGraphicsDevice);
    EXPECT_EQ(f.displayRendersDirectly, std::optional<bool>(false));

    QTemporaryDir nvidia;
    touch(nvidia.path() + QStringLiteral("/nvidia0"));
    EXPECT_TRUE(readGraphicsFacts({}, nvidia.path(), std::nullopt).hasGraphicsDevice);

    // Mesa's own switches, read as Mesa reads them; an empty or "0" switch is off.
    const struct {
        const char* entry;
        bool software;
    } switches[] = {
        {"LIBGL_ALWAYS_SOFTWARE=1", true},
        {"LIBGL_ALWAYS_SOFTWARE=true", true},
        {"LIBGL_ALWAYS_SOFTWARE=0", false},
        {"LIBGL_ALWAYS_SOFTWARE=", false},
        {"GALLIUM_DRIVER=llvmpipe", true},
        {"GALLIUM_DRIVER=softpipe", true},
        {"GALLIUM_DRIVER=radeonsi", false},
        {"XLIBGL_ALWAYS_SOFTWARE=1", false},
    };
    for (const auto& s : switches)
        EXPECT_EQ(readGraphicsFacts({QString::fromLatin1(s.entry)}, dev.path(), std::nullopt).softwareGLRequested, s.software) << s.entry;

    // Either of Qt Quick's own variables is the user's choice, whatever its value.
    EXPECT_TRUE(readGraphicsFacts({QStringLiteral("QT_QUICK_BACKEND=software")}, dev.path(), std::nullopt).backendChosenByUser);
    EXPECT_TRUE(readGraphicsFacts({QStringLiteral("QSG_RHI_BACKEND=opengl")}, dev.path(), std::nullopt).backendChosenByUser);
    EXPECT_FALSE(readGraphicsFacts({QStringLiteral("QT_QUICK_BACKENDS=x")}, dev.path(), std::nullopt).backendChosenByUser);
}

// Qt makes its program cache with the umask's mode: under umask 000 another user could plant a
// program binary there for the next start. The folder is made first, the user's alone.
TEST(SceneGraphChoice, TheShaderCacheFolderIsMadeTheUsersAloneWhereOpenGLDraws)
{
    QTemporaryDir dir;
    const test::ScopedUmask open(000);
    const QString cache = dir.path() + QStringLiteral("/.cache");
    EXPECT_TRUE(makeShaderCacheFolder(SceneGraphBackend::Software, cache));
    EXPECT_FALSE(QFileInfo::exists(cache)) << "the software renderer keeps no cache";

    ASSERT_TRUE(makeShaderCacheFolder(SceneGraphBackend::Default, cache));
    EXPECT_TRUE(shaderCacheFolder(cache).startsWith(cache + QStringLiteral("/qtshadercache-")));
    EXPECT_EQ(test::modeOf(cache), 0700);
    EXPECT_EQ(test::modeOf(shaderCacheFolder(cache)), 0700);

    // One that exists (made by another Qt program of the user's) keeps its mode.
    ASSERT_EQ(::chmod(QFile::encodeName(shaderCacheFolder(cache)).constData(), 0755), 0);
    ASSERT_TRUE(makeShaderCacheFolder(SceneGraphBackend::Default, cache));
    EXPECT_EQ(test::modeOf(shaderCacheFolder(cache)), 0755);
}
