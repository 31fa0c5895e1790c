#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <mutex>
#include <vector>

namespace sz {

// Named in-process notifications. Delivery is synchronous, on the posting thread, to every
// observer of the name in the order they registered; an observer that needs the main thread
// hops there itself (see MainThread).
class NotificationCenter {
public:
    struct Notification {
        QString name;
        QVariant object;       // the payload (e.g. a CleanupReport)
        QVariantMap userInfo;
    };
    using Observer = std::function<void(const Notification&)>;
    using Token = quint64;

    static NotificationCenter& defaultCenter();

    // An empty name observes every notification.
    Token addObserver(const QString& name, Observer observer);
    void removeObserver(Token token);
    void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});

private:
    struct Entry {
        Token token;
        QString name;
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
