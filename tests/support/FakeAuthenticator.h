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
        }
        answer(m_answer == Answer::Yes   ? Verdict(Outcome::Authenticated)
                : m_answer == Answer::No ? Verdict(Outcome::Refused)
                                         : Verdict(Outcome::Unavailable, m_why));
    }

private:
    Answer m_answer;
    Unavailability m_why = Unavailability::unknown;
    mutable std::mutex m_mutex;
    QStringList m_reasons;
    QList<Confirmation> m_confirmations;
};

} // namespace sz::test
