#pragma once

#include "platform/Authenticator.h"

#include <QList>
#include <QStringList>

#include <mutex>

namespace sz::test {

// Answers every request with a fixed answer and records the reasons it was given. It answers
// from within the request, as an implementation may; the public forms still answer on a later
// turn of the main thread.
class FakeAuthenticator final : public Authenticator {
public:
    using Authenticator::authenticate;
    enum class Answer { Yes, No, Unavailable };
    explicit FakeAuthenticator(Answer answer = Answer::Yes) : m_answer(answer) {}

    void setAnswer(Answer a) { m_answer = a; }
    // Holding, a request waits unanswered (the dialog still open) until release() answers every
    // one that waits with `a`.
    void hold()
    {
        std::lock_guard g(m_mutex);
        m_holding = true;
    }
    int waiting() const
    {
        std::lock_guard g(m_mutex);
        return int(m_waiting.size());
    }
    void release(Answer a)
    {
        QList<std::function<void(Verdict)>> waiting;
        {
            std::lock_guard g(m_mutex);
            m_holding = false;
            waiting.swap(m_waiting);
        }
        for (const auto& answer : waiting)
            answer(verdictOf(a));
    }
    // Why no one could be asked, for Answer::Unavailable.
    void setUnavailability(Unavailability why) { m_why = why; }
    QStringList reasons() const
    {
        std::lock_guard g(m_mutex);
        return m_reasons;
    }
    // What each request asked to confirm, in order.
    QList<Confirmation> confirmations() const
    {
        std::lock_guard g(m_mutex);
        return m_confirmations;
    }

protected:
    void startRequest(Confirmation what, const QString& reason, std::function<void(Verdict)> answer) override
    {
        {
            std::lock_guard g(m_mutex);
            m_reasons << reason;
            m_confirmations << what;
            if (m_holding) {
                m_waiting << std::move(answer);
                return;
            }
        }
        answer(verdictOf(m_answer));
    }

private:
    Verdict verdictOf(Answer a) const
    {
        return a == Answer::Yes ? Verdict(Outcome::Authenticated) : a == Answer::No ? Verdict(Outcome::Refused) : Verdict(Outcome::Unavailable, m_why);
    }

    Answer m_answer;
    bool m_holding = false;
    QList<std::function<void(Verdict)>> m_waiting;
    Unavailability m_why = Unavailability::unknown;
    mutable std::mutex m_mutex;
    QStringList m_reasons;
    QList<Confirmation> m_confirmations;
};

} // namespace sz::test
