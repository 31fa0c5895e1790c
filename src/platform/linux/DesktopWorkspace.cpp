#include "platform/Log.h"
#include "platform/Workspace.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <atomic>

namespace sz {

namespace {
std::atomic<Workspace*> g_workspace{nullptr};

void openFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        Log::entry(QStringLiteral("Workspace"), Log::Level::Error, QStringLiteral("No file manager opened the folder"));
}
} // namespace

Workspace& Workspace::shared()
{
    static DesktopWorkspace desktop;
    Workspace* w = g_workspace.load(std::memory_order_acquire);
    return w ? *w : desktop;
}

void Workspace::setShared(Workspace* workspace) { g_workspace.store(workspace, std::memory_order_release); }

void DesktopWorkspace::revealInFileManager(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(path);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, path] {
        if (QDBusPendingReply<>(*watcher).isError())
            openFolder(path); // no file manager answers the interface
        watcher->deleteLater();
    });
}

} // namespace sz
