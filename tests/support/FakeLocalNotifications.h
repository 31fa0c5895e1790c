#pragma once

#include "platform/LocalNotifications.h"

#include <QList>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sz::test {

// A notification service that holds its answers until the test delivers them, each on a thread
// of its own (as a real service answers), and remembers what was shown. Once asked, it keeps
// the user's answer: granted becomes Authorized, refused becomes Denied.
class FakeLocalNotifications final : public LocalNotifications {
public:
    explicit FakeLocalNotifications(AuthorizationStatus status = AuthorizationStatus::Authorized) : m_status(status) {}

    void getAuthorizationStatus(std::function<void(AuthorizationStatus)> reply) override
    {
        std::lock_guard g(m_mutex);
        m_pending.push_back([this, reply = std::move(reply)] {
            AuthorizationStatus s;
            {
                std::lock_guard g2(m_mutex);
                s = m_status;
            }
            reply(s);
        });
    }

    void requestAuthorization(std::function<void(bool)> reply) override
    {
        std::lock_guard g(m_mutex);
        ++m_authorizationRequests;
        m_pending.push_back([this, reply = std::move(reply)] {
            bool granted;
            {
                std::lock_guard g2(m_mutex);
                granted = m_userGrants;
                m_status = granted ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
            }
            reply(granted);
        });
    }

    void add(const Request& request) override
    {
        std::lock_guard g(m_mutex);
        m_added.append(request);
    }

    void setCategories(const QList<Category>& categories) override
    {
        std::lock_guard g(m_mutex);
        m_categories = categories;
    }
    void setResponseHandler(std::function<void(const Response&)> handler) override
    {
        std::lock_guard g(m_mutex);
        m_handler = std::move(handler);
    }
    QList<Category> categories() const
    {
        std::lock_guard g(m_mutex);
        return m_categories;
    }
    // The user acts on a notification (call on the main thread, as the service answers there).
    bool respond(const Response& response)
    {
        std::function<void(const Response&)> h;
        {
            std::lock_guard g(m_mutex);
            h = m_handler;
        }
        if (!h)
            return false;
        h(response);
        return true;
    }

    // Runs every pending answer (and those they cause) on another thread; returns when done.
    void deliverAll()
    {
        for (;;) {
            std::vector<std::function<void()>> batch;
            {
                std::lock_guard g(m_mutex);
                batch.swap(m_pending);
            }
            if (batch.empty())
                return;
            std::thread([&] {
                for (auto& f : batch)
                    f();
            }).join();
        }
    }

    void setUserGrants(bool grants)
    {
        std::lock_guard g(m_mutex);
        m_userGrants = grants;
    }
    AuthorizationStatus status() const
    {
        std::lock_guard g(m_mutex);
        return m_status;
    }
    int authorizationRequests() const
    {
        std::lock_guard g(m_mutex);
        return m_authorizationRequests;
    }
    int pendingAnswers() const
    {
        std::lock_guard g(m_mutex);
        return int(m_pending.size());
    }
    QList<Request> added() const
    {
        std::lock_guard g(m_mutex);
        return m_added;
    }
    // What a desktop would show: one notification per identifier, the newest.
    QList<Request> shown() const
    {
        QList<Request> out;
        for (const Request& r : added()) {
            out.removeIf([&](const Request& o) { return o.identifier == r.identifier; });
            out.append(r);
        }
        return out;
    }

private:
    mutable std::mutex m_mutex;
    AuthorizationStatus m_status;
    bool m_userGrants = true;
    int m_authorizationRequests = 0;
    std::vector<std::function<void()>> m_pending;
    QList<Request> m_added;
    QList<Category> m_categories;
    std::function<void(const Response&)> m_handler;
};

} // namespace sz::test
