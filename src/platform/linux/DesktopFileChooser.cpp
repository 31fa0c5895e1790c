#include "platform/linux/DesktopFileChooser.h"

#include <QAbstractItemView>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <QWindow>

#include <atomic>
#include <memory>

namespace sz {

namespace {
std::atomic<FileChooser*> g_chooser{nullptr};

QString startFolderOf(const FileChooser::Request& r) { return r.startFolder.isEmpty() ? QDir::homePath() : r.startFolder; }

// The portal names a request by the caller's unique bus name and the token it chose.
QString requestPath(const QDBusConnection& bus, const QString& token)
{
    QString sender = bus.baseService();
    sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') + token;
}

// Qt's dialog keeps its history and layout in the user's QtProject.conf whatever it is told: while
// one is open the user scope of QSettings points at a folder of its own, removed when the last
// one closes. The program keeps no QSettings of its own in that scope.
struct DialogSettingsAside {
    int open = 0;
    std::unique_ptr<QTemporaryDir> folder;
    void acquire()
    {
        if (open++ == 0) {
            folder = std::make_unique<QTemporaryDir>();
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder->path());
        }
    }
    void release()
    {
        if (--open == 0) {
            QSettings::setPath(
                QSettings::NativeFormat, QSettings::UserScope, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
            folder.reset();
        }
    }
};
DialogSettingsAside& settingsAside()
{
    static DialogSettingsAside aside; // main thread
    return aside;
}
} // namespace

FileChooser& FileChooser::shared()
{
    static DesktopFileChooser desktop;
    FileChooser* c = g_chooser.load(std::memory_order_acquire);
    return c ? *c : desktop;
}

void FileChooser::setShared(FileChooser* chooser) { g_chooser.store(chooser, std::memory_order_release); }

namespace portal {

ChooserRequest::ChooserRequest(QDBusConnection bus, FileChooser::Done done) : m_bus(std::move(bus)), m_done(std::move(done)) {}

bool ChooserRequest::listen(const QString& path)
{
    if (m_paths.contains(path))
        return true;
    if (!m_bus.connect(QLatin1String(DesktopFileChooser::kService), path, QStringLiteral("org.freedesktop.portal.Request"),
            QStringLiteral("Response"), this, SLOT(response(uint, QVariantMap))))
        return false;
    m_paths << path;
    return true;
}

void ChooserRequest::response(uint code, const QVariantMap& results)
{
    // 0: chosen; 1: cancelled; 2: ended otherwise.
    if (code != 0) {
        finish(std::nullopt);
        return;
    }
    QStringList paths;
    for (const QString& uri : results.value(QStringLiteral("uris")).toStringList()) {
        const QUrl url(uri);
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    finish(paths.isEmpty() ? std::nullopt : std::optional<QStringList>(paths));
}

void ChooserRequest::finish(const std::optional<QStringList>& chosen)
{
    for (const QString& path : std::as_const(m_paths))
        m_bus.disconnect(QLatin1String(DesktopFileChooser::kService), path, QStringLiteral("org.freedesktop.portal.Request"),
            QStringLiteral("Response"), this, SLOT(response(uint, QVariantMap)));
    m_paths.clear();
    if (FileChooser::Done done = std::exchange(m_done, nullptr))
        done(chosen);
    deleteLater();
}

} // namespace portal

DesktopFileChooser::DesktopFileChooser() : DesktopFileChooser(QDBusConnection::sessionBus(), &DesktopFileChooser::qtDialog) {}

DesktopFileChooser::DesktopFileChooser(QDBusConnection bus, Fallback withoutPortal)
    : m_bus(std::move(bus)),
      m_withoutPortal(std::move(withoutPortal))
{
}

void DesktopFileChooser::choose(const Request& request, Done done)
{
    const Fallback fallback = m_withoutPortal;
    const auto withoutPortal = [fallback, request](Done d) {
        if (fallback)
            fallback(request, std::move(d));
        else
            d(std::nullopt);
    };
    if (!m_bus.isConnected()) {
        withoutPortal(std::move(done));
        return;
    }
    const QString token = QStringLiteral("sorvana_") + QUuid::createUuid().toString(QUuid::Id128);
    auto* pending = new portal::ChooserRequest(m_bus, done);
    pending->listen(requestPath(m_bus, token));

    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("modal"), true);
    options.insert(QStringLiteral("multiple"), request.multiple);
    options.insert(QStringLiteral("directory"), request.folders);
    if (!request.acceptLabel.isEmpty())
        options.insert(QStringLiteral("accept_label"), request.acceptLabel);
    QByteArray folder = QFile::encodeName(startFolderOf(request));
    folder.append('\0'); // the portal takes the folder as a NUL-terminated byte string
    options.insert(QStringLiteral("current_folder"), folder);
    const QString parent = request.parent && request.parent->winId() && QGuiApplication::platformName() == QLatin1String("xcb")
        ? QStringLiteral("x11:") + QString::number(request.parent->winId(), 16)
        : QString();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface), QStringLiteral("OpenFile"));
    call << parent << request.title << options;
    // The call answers at once with the request's path; the choice comes later as its Response.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 10000));
    QPointer<portal::ChooserRequest> guard(pending);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [guard, withoutPortal](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (!guard)
            return;
        if (reply.isError()) {
            // No portal on this session (or no file chooser behind it): Qt's dialog instead.
            Done finish = [guard](const std::optional<QStringList>& chosen) {
                if (guard)
                    guard->finish(chosen);
            };
            withoutPortal(std::move(finish));
            return;
        }
        // Older portals name the request otherwise: listen where it says too.
        guard->listen(reply.value().path());
    });
}

void DesktopFileChooser::qtDialog(const Request& request, Done done)
{
    settingsAside().acquire();
    auto* dialog = new QFileDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setWindowTitle(request.title);
    if (!request.acceptLabel.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, request.acceptLabel);
    if (request.folders) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly, true);
        dialog->setOption(QFileDialog::ReadOnly, true); // no folder creation
        // The folder mode takes one folder; its lists take several where asked.
        if (request.multiple)
            for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
                view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else {
        dialog->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    dialog->setDirectory(startFolderOf(request));
    // Nothing is chosen until the user picks: accepting at once means the folder shown.
    dialog->selectFile(QString());
    QObject::connect(dialog, &QObject::destroyed, [] { settingsAside().release(); });
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done](int result) {
        const QStringList chosen = result == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
        done(chosen.isEmpty() ? std::nullopt : std::optional<QStringList>(chosen));
    });
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->open();
}

} // namespace sz
