// Whether a system QML module can be imported, read from its files: the web engine's module is
// only recommended by the package, and a page that imports it fails to load where it is absent.

#include "platform/QmlModules.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace sz {
namespace {

// Makes the missing parent folders first, since the cases name paths in folders that do not exist
// yet. It returns void because ASSERT_TRUE needs that; a failed open leaves this helper, not the
// calling test.
void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(text);
}

TEST(QmlModules, AModuleIsThereOnlyWithItsQmldirAndThePluginItNames)
{
    struct Case {
        const char* name;
        // Lays out the files of one case, given the two import folders in the order they are
        // searched.
        std::function<void(const QString& first, const QString& second)> lay;
        bool installed;
    };
    const QByteArray webEngineQmldir = "module QtWebEngine\nlinktarget Qt6::qtwebenginequickplugin\n"
                                       "plugin qtwebenginequickplugin\nclassname QtWebEnginePlugin\ndepends QtQuick auto\n";
    const Case cases[] = {
        {"nothing of it", [](const QString&, const QString&) {}, false},
        {"its qmldir and plugin",
            [&](const QString& a, const QString&) {
                write(a + "/QtWebEngine/qmldir", webEngineQmldir);
                // The plugin line's name becomes the file lib<name>.so beside the qmldir. Three
                // letters of text are enough to count as installed, so the file's presence decides
                // and not whether it loads.
                write(a + "/QtWebEngine/libqtwebenginequickplugin.so", "ELF");
            },
            true},
        {"a qmldir whose plugin is missing (a half-removed package)",
            [&](const QString& a, const QString&) { write(a + "/QtWebEngine/qmldir", webEngineQmldir); }, false},
        {"in the second folder looked in",
            [&](const QString&, const QString& b) {
                // The first folder is never made here, so a search folder that does not exist must
                // be passed over.
                write(b + "/QtWebEngine/qmldir", webEngineQmldir);
                write(b + "/QtWebEngine/libqtwebenginequickplugin.so", "ELF");
            },
            true},
        {"the first folder's qmldir decides, as the engine's lookup does",
            [&](const QString& a, const QString& b) {
                // The first folder has a qmldir without its plugin and the second is complete. The
                // answer is still no: the search ends at the first qmldir found.
                write(a + "/QtWebEngine/qmldir", webEngineQmldir);
                write(b + "/QtWebEngine/qmldir", webEngineQmldir);
                write(b + "/QtWebEngine/libqtwebenginequickplugin.so", "ELF");
            },
            false},
        {"a module of QML files only",
            [](const QString& a, const QString&) { write(a + "/QtWebEngine/qmldir", "module QtWebEngine\nView 1.0 View.qml\n"); }, true},
        {"another module only", [](const QString& a, const QString&) { write(a + "/QtWebChannel/qmldir", "module QtWebChannel\n"); }, false},
    };
    for (const Case& c : cases) {
        // A new folder for each case, removed at the end of its round, keeps one layout from
        // showing up in the next.
        QTemporaryDir dir;
        const QString a = dir.path() + "/a", b = dir.path() + "/b";
        c.lay(a, b);
        EXPECT_EQ(qmlModuleInstalled(QStringLiteral("QtWebEngine"), {a, b}), c.installed) << c.name;
    }
}

TEST(QmlModules, ADottedNameIsAFolderPath)
{
    QTemporaryDir dir;
    write(dir.path() + "/QtQuick/Controls/qmldir", "module QtQuick.Controls\n");
    EXPECT_TRUE(qmlModuleInstalled(QStringLiteral("QtQuick.Controls"), {dir.path()}));
    // The QtQuick folder exists here as the parent of Controls but has no qmldir of its own, and a
    // folder alone is not a module.
    EXPECT_FALSE(qmlModuleInstalled(QStringLiteral("QtQuick"), {dir.path()}));
}

} // namespace
} // namespace sz
