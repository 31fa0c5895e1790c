/*
 * Answers the notices store from a script and logs what it is asked. A notices request logs
 * itself, takes an answer and a ticket number, and may then block until the test releases that
 * ticket; the test watches the ticket counter to learn that a request has got that far. One mutex
 * guards script, tickets and log, because requests and test run on different threads. The free
 * functions build dated notices briefly and reduce lists to ids for comparison.
 */
#pragma once

#include "notices/NoticesManager.h"
#include "notices/NoticesRemote.h"
#include "support/FakeTimerSource.h"
#include "support/TestEnvironment.h"

#include <QStringList>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace sz::test {

// A scripted service: each notices request takes the next answer (the last one repeats). A held
// answer waits until the test releases it, so tests choose the order in which fetches end.
class FakeNoticesRemote final : public NoticesRemote {
public:
    struct Answer {
        // No value stands for a failed fetch; an empty list is a real answer with no notices.
        std::optional<QList<AppNotice>> notices;
        bool held = false;
    };

    // Replaces the answers but not the ticket count, which runs on for the life of the object.
    void script(std::deque<Answer> answers)
    {
        std::lock_guard g(m_mutex);
        m_answers = std::move(answers);
    }
    void answerWith(std::optional<QList<AppNotice>> notices) { script({Answer{std::move(notices)}}); }

    std::optional<ToolAvailabilityMap> fetchToolAvailability() override
    {
        record(QStringLiteral("tools"));
        return ToolAvailabilityMap{{QStringLiteral("caches"), false}};
    }
    void checkAcceptedSuggestions(const QString& edition) override { record(QStringLiteral("suggestions:") + edition); }
    std::optional<QList<AppNotice>> fetchNotices(const QString& edition) override
    {
        std::unique_lock g(m_mutex);
        m_calls << QStringLiteral("notices:") + edition;
        Answer a;
        // Without a script the default answer is used, which is a failed fetch.
        if (!m_answers.empty()) {
            a = m_answers.front();
            // The last answer stays for repeats with its hold removed. The request that took it
            // first still waits, because `a` was copied before.
            if (m_answers.size() > 1)
                m_answers.pop_front();
            else
                m_answers.front().held = false;
        }
        const int ticket = m_nextTicket++;
        // Waiting unlocks the mutex, so other requests can pass. A ticket released early is
        // already in the list and does not block.
        if (a.held)
            m_released.wait(g, [&] { return m_releasedTickets.contains(ticket); });
        return a.notices;
    }
    void postNoticeRead(const QString& id) override { record(QStringLiteral("read:") + id); }
    void postNoticesRead(const QStringList& ids) override { record(QStringLiteral("readAll:") + ids.join(',')); }

    // Lets the n-th notices request (from 0) answer.
    void release(int ticket)
    {
        {
            std::lock_guard g(m_mutex);
            m_releasedTickets << ticket;
        }
        m_released.notify_all();
    }
    int waitingOrAnswered() const
    {
        std::lock_guard g(m_mutex);
        return m_nextTicket;
    }
    QStringList calls() const
    {
        std::lock_guard g(m_mutex);
        return m_calls;
    }
    // Matches by prefix: "read" counts both "read:" and "readAll:" entries.
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& c : calls())
            n += c.startsWith(prefix);
        return n;
    }
    void clear()
    {
        std::lock_guard g(m_mutex);
        m_calls.clear();
    }

private:
    void record(const QString& call)
    {
        // Must not be called with the mutex held, since std::mutex is not recursive; fetchNotices
        // therefore appends to the log itself.
        std::lock_guard g(m_mutex);
        m_calls << call;
    }
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::deque<Answer> m_answers;
    QList<int> m_releasedTickets;
    int m_nextTicket = 0;
    QStringList m_calls;
};

inline QDateTime at(int h, int m = 0) { return QDateTime(QDate(2026, 8, 13), QTime(h, m), Qt::UTC); }

inline AppNotice notice(const QString& id, std::optional<QDateTime> createdAt = std::nullopt,
    std::optional<QString> description = std::nullopt, QString title = {})
{
    return AppNotice{id, title.isEmpty() ? QStringLiteral("Title ") + id : title, std::move(description), std::nullopt, std::nullopt,
        std::move(createdAt), NoticeType::announcement};
}

inline QStringList ids(const QList<AppNotice>& list)
{
    QStringList out;
    for (const AppNotice& n : list)
        out << n.id;
    return out;
}

} // namespace sz::test
