#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace sz {

// Notifications shown by the desktop's notification service.
class LocalNotifications {
public:
    enum class AuthorizationStatus { NotDetermined, Denied, Authorized, Provisional };

    struct Request {
        QString identifier; // posting the same identifier again replaces the earlier notification
        QString title;
        QString body;
        bool defaultSound = true;        // the service's default notification sound
        QString categoryIdentifier = {}; // a registered category gives the notification its actions
    };

    // A button of a notification.
    struct Action {
        QString identifier;
        QString title;
    };
    // The actions that every notification of the category carries.
    struct Category {
        QString identifier;
        QList<Action> actions;
    };
    // The user acted on a notification: one of its actions, or a click on the notification
    // itself (kDefaultActionIdentifier).
    struct Response {
        QString requestIdentifier;
        QString categoryIdentifier;
        QString actionIdentifier;
    };
    static constexpr const char* kDefaultActionIdentifier = "default";

    virtual ~LocalNotifications() = default;

    // Answers on a thread of the service, never inside the call.
    virtual void getAuthorizationStatus(std::function<void(AuthorizationStatus)> reply) = 0;
    // Asks the user to allow alerts with sound (no badge); answers on a thread of the service
    // whether they did. A failed request answers false.
    virtual void requestAuthorization(std::function<void(bool granted)> reply) = 0;
    // Shows the notification at once, without a trigger. Returns at once from any thread; the
    // outcome is not reported.
    virtual void add(const Request& request) = 0;
    // Waits, at most `timeoutMs`, until what was added has been handed to the service: a process
    // that ends right after adding would end before its notification left. Call on the main
    // thread. Whether everything was handed over in the time.
    virtual bool waitForDelivery(int timeoutMs)
    {
        (void)timeoutMs;
        return true;
    }
    // Replaces the registered categories.
    virtual void setCategories(const QList<Category>& categories) { (void)categories; }
    // Receives every response, on the main thread; an empty function drops them.
    virtual void setResponseHandler(std::function<void(const Response&)> handler) { (void)handler; }

    // The desktop's service, or the one a test installed.
    static LocalNotifications& shared();
    static void setShared(LocalNotifications* instance); // nullptr restores the desktop's
};

} // namespace sz
