#include "net/CampaignSupport.h"

#include "net/VelkoraAPIService.h"
#include "platform/ProcessTable.h"
#include "platform/QmlModules.h"

#include <QCoreApplication>
#include <QDesktopServices>

#include <atomic>
#include <mutex>

namespace sz {

namespace {
std::atomic<bool> g_webViewPrepared{false};
std::mutex g_openerMutex;
std::function<bool(const QUrl&)> g_opener;
} // namespace

void prepareCampaignWebView() { prepareCampaignWebView(systemQmlImportRoots()); }

bool prepareCampaignWebView(const QStringList& qmlImportRoots)
{
    g_webViewPrepared = false;
#ifdef SZ_HAVE_WEBENGINE
    // The web engine's QML module is only recommended by the package: without it the page would
    // not load, and the browser is offered as under the software renderer.
    if (!qmlModuleInstalled(QStringLiteral("QtWebEngine"), qmlImportRoots))
        return false;
    if (ProcessTable::runsAsRoot() && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // What the web engine's own initialisation does, without loading the engine: it is loaded
    // with the campaign page, if one is ever shown.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    g_webViewPrepared = true;
#else
    (void)qmlImportRoots;
#endif
    return g_webViewPrepared;
}

CampaignSupport::CampaignSupport(QObject* parent) : QObject(parent) {}

CampaignSupport* CampaignSupport::create(QQmlEngine*, QJSEngine*) { return new CampaignSupport; }

bool CampaignSupport::webViewAvailable() const { return g_webViewPrepared; }

bool CampaignSupport::isInAppURL(const QUrl& url) const { return VelkoraAPIService::shared().isInAppCampaignURL(url); }

bool CampaignSupport::openExternally(const QUrl& url) const
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http") && scheme != QLatin1String("mailto")))
        return false;
    {
        std::lock_guard g(g_openerMutex);
        if (g_opener)
            return g_opener(url);
    }
    return QDesktopServices::openUrl(url);
}

void CampaignSupport::setExternalOpener(std::function<bool(const QUrl&)> opener)
{
    std::lock_guard g(g_openerMutex);
    g_opener = std::move(opener);
}

} // namespace sz
