#include "settings/UpdateServices.h"

#include "net/VelkoraAPIService.h"
#include "platform/Locations.h"
#include "platform/Log.h"
#include "platform/ProcessRunner.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickWindow>

#ifndef SZ_UPDATE_PUBLIC_KEY
#define SZ_UPDATE_PUBLIC_KEY ""
#endif

namespace sz::settings {

namespace {

QPointer<QQmlEngine> g_engine;

Installation runningInstallation() { return detectInstallation(QCoreApplication::applicationFilePath(), ProcessRunner::shared()); }

void presentSession(UpdateSession* session)
{
    if (!g_engine)
        return;
    QQmlComponent component(g_engine, QUrl(QStringLiteral("qrc:/Sorvana/Settings/UpdateSessionWindow.qml")));
    QObject* created = component.createWithInitialProperties({{QStringLiteral("session"), QVariant::fromValue(session)}});
    auto* window = qobject_cast<QQuickWindow*>(created);
    if (!window) {
        Log::diagnostic(QStringLiteral("Updater"), QStringLiteral("could not build the update window: ") + component.errorString());
        delete created;
        return;
    }
    // The window goes with its session.
    QObject::connect(session, &QObject::destroyed, window, &QObject::deleteLater);
    window->show();
    window->raise();
    window->requestActivate();
}

ZirezuvUpdater& updater()
{
    static ZirezuvUpdater* u = [] {
        const ServiceAppInfo app = ServiceAppInfo::current();
        ZirezuvUpdater::Services s;
        s.paths = updaterPaths(locations());
        s.publicKey = updatesig::parsePublicKey(SZ_UPDATE_PUBLIC_KEY);
        s.currentVersion = app.shortVersion.value_or(QCoreApplication::applicationVersion());
        s.currentBuild = app.buildVersion.value_or(QString());
        s.installation = runningInstallation;
        s.presentSession = presentSession;
        return new ZirezuvUpdater(s, QCoreApplication::instance());
    }();
    return *u;
}

} // namespace

ZirezuvUpdateManager& installZirezuvUpdateManager()
{
    static ZirezuvUpdateManager* m = [] {
        ZirezuvUpdateManager::Services s;
        s.updater = &updater();
        s.paths = updaterPaths(locations());
        s.serviceBase = [] { return VelkoraAPIService::shared().baseURL(); };
        s.reportDownloaded = [](const QString& product, const QString& previous, const QString& next) {
            VelkoraAPIService::shared().sendUpdateDownloadedReport(product, previous, next);
        };
        s.runningShortVersion = ServiceAppInfo::current().shortVersion;
        // Only this edition's instance lives in this program, so the notification's install
        // action opens it.
        auto* manager = new ZirezuvUpdateManager(zirezuvConfiguration(), s, QCoreApplication::instance());
        AppUpdateManager::setZirezuv(manager);
        return manager;
    }();
    return *m;
}

void setUpdateWindowEngine(QQmlEngine* engine) { g_engine = engine; }

namespace {
QPointer<SelfUninstallManager> g_qmlUninstaller;
}

SelfUninstallManager* SelfUninstallManager::create(QQmlEngine*, QJSEngine*)
{
    SelfUninstallManager* m = g_qmlUninstaller ? g_qmlUninstaller.data() : &selfUninstallManager();
    QJSEngine::setObjectOwnership(m, QJSEngine::CppOwnership);
    return m;
}

void SelfUninstallManager::setQmlInstance(SelfUninstallManager* manager) { g_qmlUninstaller = manager; }

SelfUninstallManager& selfUninstallManager()
{
    static SelfUninstallManager* m = new SelfUninstallManager(
        [] {
            // The report never holds the uninstall up for long: a service of its own with a short
            // time-out.
            static VelkoraAPIService* reports = [] {
                VelkoraAPIService::Services s;
                s.requestTimeout = std::chrono::seconds(5);
                return new VelkoraAPIService(s);
            }();
            SelfUninstaller::Services s;
            s.api = reports;
            s.installation = runningInstallation;
            return s;
        },
        {}, QCoreApplication::instance());
    return *m;
}

} // namespace sz::settings
