/*
 * Shows an entry or a folder in the desktop's file manager and reports when that fails. Both
 * public requests go through call(), which asks the file manager over D-Bus without waiting; with
 * no bus or an error reply, openWithApplication() checks on a pool thread for a folder application
 * and opens the folder on the main thread. Failures end in reportFailure(), which runs the
 * installed handler on the main thread.
 */
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/ProcessRunner.h"
#include "platform/Workspace.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QThreadPool>
#include <QUrl>

#include <atomic>
#include <mutex>

namespace sz {

namespace {
// Not owned; null selects the desktop's own workspace.
std::atomic<Workspace*> g_workspace{nullptr};
// Guards the handler slot, which may be set on one thread while a failure is delivered on another.
std::mutex g_failureLock;
Workspace::FailureHandler& failureSlot()
{
    static Workspace::FailureHandler handler;
    return handler;
}

// "xdg-mime query default inode/directory" names the desktop file of the folder application, or
// prints nothing when there is none.
std::optional<bool> desktopNamesFolderApplication()
{
    const QString xdgMime = ProcessRunner::findExecutable(QStringLiteral("xdg-mime"));
    // Without the tool the answer is unknown, not "none", so the opener still gets its try.
    if (xdgMime.isEmpty())
        return std::nullopt;
    ProcessRunner::Options options;
    options.timeout = std::chrono::seconds(5);
    options.maxOutputBytes = 4096;
    const ProcessResult r = ProcessRunner::shared().run(
        xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("inode/directory")}, options);
    // A time-out or a failing exit code also leaves the answer unknown; only a successful run with
    // blank output means no application is named.
    if (!r.started || !r.exitedNormally || r.exitCode != 0)
        return std::nullopt;
    return !r.standardOutput.trimmed().isEmpty();
}
} // namespace

Workspace& Workspace::shared()
{
    static DesktopWorkspace desktop;
    Workspace* w = g_workspace.load(std::memory_order_acquire);
    return w ? *w : desktop;
}

void Workspace::setShared(Workspace* workspace) { g_workspace.store(workspace, std::memory_order_release); }

void Workspace::setFailureHandler(FailureHandler handler)
{
    std::lock_guard g(g_failureLock);
    failureSlot() = std::move(handler);
}

void Workspace::reportFailure(const QString& path)
{
    Log::entry(QStringLiteral("Workspace"), Log::Level::Error, QStringLiteral("No file manager could show the entry"));
    MainThread::post([path] {
        // Read when the posted call runs, so a handler set in the meantime is the one told. It is
        // copied under the lock and called after release, so it can itself call
        // setFailureHandler() without deadlock.
        FailureHandler handler;
        {
            std::lock_guard g(g_failureLock);
            handler = failureSlot();
        }
        if (handler)
            handler(path);
    });
}

DesktopWorkspace::DesktopWorkspace()
    : DesktopWorkspace(QDBusConnection::sessionBus(), FolderOpening{desktopNamesFolderApplication, [](const QString& folder) {
                                                                        return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
                                                                    }})
{
}

DesktopWorkspace::DesktopWorkspace(QDBusConnection bus, FolderOpening opening) : m_bus(std::move(bus)), m_opening(std::move(opening)) {}

// The fallback folder is the entry's parent: for /a/b.txt the file manager gets the file, the
// fallback opens /a.
void DesktopWorkspace::revealInFileManager(const QString& path) { call(QStringLiteral("ShowItems"), path, QFileInfo(path).absolutePath()); }

void DesktopWorkspace::openFolder(const QString& folder) { call(QStringLiteral("ShowFolders"), folder, folder); }

void DesktopWorkspace::call(const QString& method, const QString& path, const QString& folder)
{
    if (!m_bus.isConnected()) {
        openWithApplication(m_opening, folder, path);
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"), method);
    // The interface takes a list of URIs, not paths, so special characters have to be
    // percent-encoded.
    message << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, 5000));
    // Copied so that the reply handler does not need this object to be alive.
    const FolderOpening opening = m_opening;
    // The watcher is also the context object, so the handler goes away with it. A reply that takes
    // over 5 seconds counts as an error and leads to the fallback.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [opening, watcher, path, folder] {
        if (QDBusPendingReply<>(*watcher).isError())
            openWithApplication(opening, folder, path); // no file manager answers the interface
        watcher->deleteLater();
    });
}

void DesktopWorkspace::openWithApplication(const FolderOpening& opening, const QString& folder, const QString& shown)
{
    // The query may block for seconds while it runs a program, so it leaves the calling thread;
    // the opener needs the main thread, so the result is posted back there.
    QThreadPool::globalInstance()->start([opening, folder, shown] {
        // With no query given the result is unknown, and the opener is tried.
        const std::optional<bool> named = opening.hasFolderApplication ? opening.hasFolderApplication() : std::nullopt;
        MainThread::post([opening, folder, shown, named] {
            // Where it cannot be told, the opener is tried: it says whether it started.
            if (named == false || !opening.open || !opening.open(folder))
                reportFailure(shown);
        });
    });
}

} // namespace sz
