#pragma once

#include "platform/NoticeName.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace sz {

// Named in-process notifications, each name one of the constants of NoticeName. Delivery is
// synchronous, on the posting thread, to every observer of the name in the order they
// registered; an observer that needs the main thread hops there itself (see MainThread).
class NotificationCenter {
public:
    struct Notification {
        NoticeName name;
        QVariant object; // the payload (e.g. a CleanupReport)
        QVariantMap userInfo;
    };
    using Observer = std::function<void(const Notification&)>;
    using Token = quint64;

    static NotificationCenter& defaultCenter();

    Token addObserver(NoticeName name, Observer observer);
    // Observes every notification, whatever its name.
    Token addObserverOfAll(Observer observer);
    void removeObserver(Token token);
    void post(NoticeName name, const QVariant& object = {}, const QVariantMap& userInfo = {});

private:
    Token add(std::optional<NoticeName> name, Observer observer);

    struct Entry {
        Token token;
        std::optional<NoticeName> name; // none: every name
        std::shared_ptr<Observer> observer;
    };
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
    Token m_next = 1;
};

// Removes its observer when it goes out of scope.
class ObserverHandle {
public:
    ObserverHandle() = default;
    ObserverHandle(NotificationCenter& c, NotificationCenter::Token t) : m_center(&c), m_token(t) {}
    ObserverHandle(ObserverHandle&& o) noexcept { *this = std::move(o); }
    ObserverHandle& operator=(ObserverHandle&& o) noexcept
    {
        if (this != &o) {
            reset();
            m_center = o.m_center;
            m_token = o.m_token;
            o.m_center = nullptr;
        }
        return *this;
    }
    ~ObserverHandle() { reset(); }
    void reset()
    {
        if (m_center)
            m_center->removeObserver(m_token);
        m_center = nullptr;
    }

private:
    NotificationCenter* m_center = nullptr;
    NotificationCenter::Token m_token = 0;
};

} // namespace sz
