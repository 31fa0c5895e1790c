#include "app/Application.h"
#include "app/SceneGraphChoice.h"
#include "net/CampaignSupport.h"
#include "platform/Allocator.h"
#include "ui/Fonts.h"

#include <QApplication>

#include <string_view>

static_assert(std::string_view(sz::kDesktopEntryName) == SZ_APP_ID, "the desktop entry the build installs is the one the program names");

int main(int argc, char** argv)
{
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
        QApplication::setDesktopFileName(QString::fromLatin1(sz::kDesktopEntryName));
        sz::makeShaderCacheFolder(backend);
        rc = sz::runApplication(app);
    }
    sz::traceStep("quit: application object gone");
    return rc;
}
