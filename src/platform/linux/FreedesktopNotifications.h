#pragma once

#include "platform/LocalNotifications.h"

#include <QDBusConnection>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>

#include <atomic>
#include <optional>

namespace sz {

// Local notifications through the freedesktop notification service on D-Bus
// (org.freedesktop.Notifications). The service asks no permission: the status is "authorised"
// while a server owns the service's name, and undecided while none does. An identifier posted
// again replaces the notification shown for it: the id the service gave the first one is passed
// as replaces_id. Every D-Bus call is asynchronous and made from the object's (the main) thread.
//
// Each notification carries the program's icon three ways, since servers differ in what they
// read: the icon's name in the icon theme as app_icon, the desktop entry as the "desktop-entry"
// hint, and the application's window icon as pixels ("image-data"),
// which a server that looks no names up (dunst as installed) still shows.
class FreedesktopNotifications final : public QObject, public LocalNotifications {
    Q_OBJECT
public:
    explicit FreedesktopNotifications(QDBusConnection connection, QString applicationName = QStringLiteral("Sorvana Dazovur"),
        QString iconName = QStringLiteral("sorvana-dazovur"), QObject* parent = nullptr);

    void getAuthorizationStatus(std::function<void(AuthorizationStatus)> reply) override;
    void requestAuthorization(std::function<void(bool granted)> reply) override;
    void add(const Request& request) override;
    bool waitForDelivery(int timeoutMs) override;
    void setCategories(const QList<Category>& categories) override;
    void setResponseHandler(std::function<void(const Response&)> handler) override;

    // The id the service gave the notification shown for an identifier; nothing once closed.
    std::optional<uint> serviceId(const QString& identifier) const
    {
        const auto it = m_shown.constFind(identifier);
        return it == m_shown.constEnd() ? std::nullopt : std::optional<uint>(*it);
    }

    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kInterface = "org.freedesktop.Notifications";

    // Whether a notification server owns the service's name now (blocking: off the main thread).
    static bool hasServer(const QDBusConnection& connection);

private slots:
    void onNotificationClosed(uint id, uint reason);
    void onActionInvoked(uint id, const QString& actionKey);

private:
    void send(const Request& request);
    // The window icon's pixels at the size servers show, made once (null without one).
    const QImage& iconPicture();

    QDBusConnection m_connection;
    QString m_applicationName;
    QString m_iconName;
    std::atomic<int> m_queued{0};                           // added, not yet sent
    QHash<QString, uint> m_shown;                           // identifier -> the service's id
    QSet<QString> m_inFlight;                               // identifiers whose Notify has not answered yet
    QHash<QString, Request> m_waiting;                      // the newest request for an identifier in flight
    QHash<QString, QString> m_categoryOf;                   // identifier -> the category it was posted with
    QList<Category> m_categories;                           // main thread
    std::optional<QImage> m_iconPicture;                    // main thread
    std::function<void(const Response&)> m_responseHandler; // main thread
};

} // namespace sz
