#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/SceneGraphChoice.h"
#include "net/CampaignSupport.h"
#include "platform/Allocator.h"
#include "ui/Fonts.h"

#include <QApplication>

#include <cstdio>
#include <string_view>

// The package's entry is the program's own name; an install elsewhere adds its prefix to it.
static_assert(
    std::string_view(SZ_APP_ID).starts_with(sz::kDesktopEntryName), "the desktop entry the build installs is the one the program names");

int main(int argc, char** argv)
{
    // "--help", "--version" and an option the program does not know are answered on the
    // terminal before any window, run lock or setting is touched.
    if (const auto answer = sz::answerCommandLine(argc, argv, QStringLiteral(SZ_VERSION))) {
        std::fputs(answer->text.toLocal8Bit().constData(), answer->toStandardError ? stderr : stdout);
        return answer->exitStatus;
    }
    // Before any thread is started.
    sz::keepAllocatorFootprintFlat();
    // Before the application object: the renderer every window of the run uses, and with it
    // whether a campaign page can have its web view (it needs OpenGL's shared contexts).
    sz::traceStep("main");
    const sz::SceneGraphBackend backend = sz::chooseSceneGraphBackend();
    sz::traceStep("renderer chosen");
    if (backend != sz::SceneGraphBackend::Software)
        sz::prepareCampaignWebView();
    sz::ui::startReadingFontConfiguration();
    int rc = 0;
    {
        QApplication app(argc, argv);
        sz::applySceneGraphBackend(backend);
        QApplication::setApplicationName(QStringLiteral("Sorvana Dazovur"));
        QApplication::setOrganizationDomain(QStringLiteral("velkora.com"));
        QApplication::setApplicationVersion(QStringLiteral(SZ_VERSION));
        QApplication::setDesktopFileName(QStringLiteral(SZ_APP_ID));
        sz::makeShaderCacheFolder(backend);
        rc = sz::runApplication(app);
    }
    sz::traceStep("quit: application object gone");
    return rc;
}
