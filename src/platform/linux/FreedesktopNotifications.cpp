#include "platform/linux/FreedesktopNotifications.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

namespace sz {

namespace {
std::atomic<LocalNotifications*> g_shared{nullptr};

// The size of the picture handed over: what servers draw beside the text (dunst scales to 32,
// GNOME's shell to 48), with room for a scaled screen.
constexpr int kIconPixels = 64;

// The "image-data" hint's structure, (iiibiiay): width, height, bytes per row, alpha, bits per
// sample, samples per pixel and the RGBA bytes.
struct NotificationPicture {
    int width = 0;
    int height = 0;
    int rowStride = 0;
    bool hasAlpha = true;
    int bitsPerSample = 8;
    int channels = 4;
    QByteArray data;
};

QDBusArgument& operator<<(QDBusArgument& out, const NotificationPicture& p)
{
    out.beginStructure();
    out << p.width << p.height << p.rowStride << p.hasAlpha << p.bitsPerSample << p.channels << p.data;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, NotificationPicture& p)
{
    in.beginStructure();
    in >> p.width >> p.height >> p.rowStride >> p.hasAlpha >> p.bitsPerSample >> p.channels >> p.data;
    in.endStructure();
    return in;
}
} // namespace
} // namespace sz

Q_DECLARE_METATYPE(sz::NotificationPicture)

namespace sz {

namespace {

// Answers on a pool thread, as the interface promises.
template <typename F>
void answerLater(F&& f)
{
    QThreadPool::globalInstance()->start(std::forward<F>(f));
}
} // namespace

LocalNotifications& LocalNotifications::shared()
{
    if (LocalNotifications* n = g_shared.load(std::memory_order_acquire))
        return *n;
    static FreedesktopNotifications* desktop = [] {
        auto* d = new FreedesktopNotifications(QDBusConnection::sessionBus());
        if (auto* app = QCoreApplication::instance())
            d->moveToThread(app->thread());
        return d;
    }();
    return *desktop;
}

void LocalNotifications::setShared(LocalNotifications* instance) { g_shared.store(instance, std::memory_order_release); }

FreedesktopNotifications::FreedesktopNotifications(QDBusConnection connection, QString applicationName, QString iconName, QObject* parent)
    : QObject(parent),
      m_connection(std::move(connection)),
      m_applicationName(std::move(applicationName)),
      m_iconName(std::move(iconName))
{
    // Any sender: on a peer connection there is no bus name to match, and on the session bus
    // only the notification service emits this signal on its path.
    m_connection.connect(QString(), QLatin1String(kPath), QLatin1String(kInterface), QStringLiteral("NotificationClosed"), this,
        SLOT(onNotificationClosed(uint, uint)));
    m_connection.connect(QString(), QLatin1String(kPath), QLatin1String(kInterface), QStringLiteral("ActionInvoked"), this,
        SLOT(onActionInvoked(uint, QString)));
}

void FreedesktopNotifications::setCategories(const QList<Category>& categories)
{
    QMetaObject::invokeMethod(
        this, [this, categories] { m_categories = categories; }, Qt::QueuedConnection);
}

void FreedesktopNotifications::setResponseHandler(std::function<void(const Response&)> handler)
{
    QMetaObject::invokeMethod(
        this, [this, handler = std::move(handler)] { m_responseHandler = handler; }, Qt::QueuedConnection);
}

void FreedesktopNotifications::onActionInvoked(uint id, const QString& actionKey)
{
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it) {
        if (it.value() != id)
            continue;
        if (m_responseHandler)
            m_responseHandler(Response{it.key(), m_categoryOf.value(it.key()), actionKey});
        return;
    }
}

bool FreedesktopNotifications::hasServer(const QDBusConnection& connection)
{
    if (!connection.isConnected())
        return false;
    // A connection to the server itself (no bus between) has no names to own.
    if (!connection.interface())
        return true;
    const QDBusReply<bool> owned = connection.interface()->isServiceRegistered(QLatin1String(kService));
    return owned.isValid() && owned.value();
}

void FreedesktopNotifications::getAuthorizationStatus(std::function<void(AuthorizationStatus)> reply)
{
    // Shown while a notification server owns its name; without one nothing can be shown, and
    // nothing here can change that.
    answerLater([connection = m_connection, reply = std::move(reply)] {
        reply(hasServer(connection) ? AuthorizationStatus::Authorized : AuthorizationStatus::NotDetermined);
    });
}

void FreedesktopNotifications::requestAuthorization(std::function<void(bool)> reply)
{
    // The server asks the user nothing: the answer is whether there is one. Many desktops start
    // theirs only on its first use (bus activation), so one that does not run yet is started.
    answerLater([connection = m_connection, reply = std::move(reply)] {
        if (!hasServer(connection) && connection.isConnected() && connection.interface())
            (void)connection.interface()->startService(QLatin1String(kService));
        reply(hasServer(connection));
    });
}

void FreedesktopNotifications::add(const Request& request)
{
    ++m_queued;
    QMetaObject::invokeMethod(
        this,
        [this, request] {
            --m_queued;
            send(request);
        },
        Qt::QueuedConnection);
}

bool FreedesktopNotifications::waitForDelivery(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const auto delivered = [this] { return m_queued == 0 && m_inFlight.isEmpty() && m_waiting.isEmpty(); };
    if (!delivered()) {
        QEventLoop loop;
        QTimer look;
        look.setInterval(20);
        connect(&look, &QTimer::timeout, &loop, [&] {
            if (delivered() || deadline.hasExpired())
                loop.quit();
        });
        look.start();
        loop.exec();
    }
    return delivered();
}

const QImage& FreedesktopNotifications::iconPicture()
{
    if (!m_iconPicture) {
        const QIcon icon = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::windowIcon() : QIcon();
        m_iconPicture = icon.isNull() ? QImage() : icon.pixmap(kIconPixels, kIconPixels).toImage().convertToFormat(QImage::Format_RGBA8888);
    }
    return *m_iconPicture;
}

void FreedesktopNotifications::send(const Request& request)
{
    // Without a session bus there is nothing to show it on (and no call would ever answer).
    if (!m_connection.isConnected())
        return;
    const QString identifier = request.identifier;
    if (m_inFlight.contains(identifier)) {
        // The service has not told us the id of the earlier one yet; replace it once it has.
        m_waiting.insert(identifier, request);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface), QStringLiteral("Notify"));
    QVariantMap hints;
    if (request.defaultSound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    const QString entry = QGuiApplication::desktopFileName();
    if (!entry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), entry);
    if (const QImage& picture = iconPicture(); !picture.isNull()) {
        static const QMetaType registered = qDBusRegisterMetaType<NotificationPicture>();
        (void)registered;
        NotificationPicture p;
        p.width = picture.width();
        p.height = picture.height();
        p.rowStride = int(picture.bytesPerLine());
        p.data = QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(p));
    }
    // The notification itself is the default action; its category adds its buttons.
    QStringList actions;
    m_categoryOf.insert(identifier, request.categoryIdentifier);
    for (const Category& c : m_categories) {
        if (c.identifier != request.categoryIdentifier || c.identifier.isEmpty())
            continue;
        actions << QLatin1String(kDefaultActionIdentifier) << QString();
        for (const Action& a : c.actions)
            actions << a.identifier << a.title;
    }
    call << m_applicationName << uint(m_shown.value(identifier, 0)) << m_iconName << request.title << request.body << actions << hints
         << int(-1);
    m_inFlight.insert(identifier);
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, identifier] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        m_inFlight.remove(identifier);
        if (reply.isValid())
            m_shown.insert(identifier, reply.value());
        if (m_waiting.contains(identifier))
            send(m_waiting.take(identifier));
    });
}

void FreedesktopNotifications::onNotificationClosed(uint id, uint)
{
    for (auto it = m_shown.begin(); it != m_shown.end(); ++it) {
        if (it.value() == id) {
            m_shown.erase(it);
            return;
        }
    }
}

} // namespace sz
