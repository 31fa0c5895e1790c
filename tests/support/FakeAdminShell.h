#pragma once

#include "platform/AdminShell.h"

#include <QList>

#include <functional>
#include <mutex>

namespace sz::test {

// Records each privileged run and answers from a handler. The default handler reports every
// argument done ("ok"); `availability` other than Available refuses every run.
class FakeAdminShell final : public AdminShell {
public:
    struct Call {
        Verb verb;
        QStringList arguments;
    };
    using Handler = std::function<Outcome(Verb, const QStringList&)>;

    Availability availabilityValue = Availability::Available;
    Handler handler;

    Availability availability() const override { return availabilityValue; }
    Outcome run(Verb verb, const QStringList& arguments, std::chrono::milliseconds) override
    {
        {
            std::lock_guard g(m_mutex);
            m_calls << Call{verb, arguments};
        }
        if (availabilityValue != Availability::Available) {
            Outcome o;
            o.status = Outcome::Status::NotAvailable;
            o.message = availabilityText(availabilityValue);
            return o;
        }
        if (handler)
            return handler(verb, arguments);
        return allOk(verb, arguments);
    }

    static Outcome allOk(Verb verb, const QStringList& arguments)
    {
        Outcome o;
        o.status = Outcome::Status::Completed;
        if (verb == Verb::FlushDns || verb == Verb::DropCaches || verb == Verb::RemovePackage || verb == Verb::RemoveSystemModels) {
            o.records << Record{Record::Status::Ok, verbName(verb), {}};
            return o;
        }
        if (verb == Verb::MaintenanceBatch) {
            for (const QString& task : arguments)
                o.output += "__SORVANA_MAINT_STATUS__" + task.toUtf8() + ":0\n";
            return o;
        }
        if (verb == Verb::InstallUpdate) {
            o.records << Record{Record::Status::Ok, arguments.value(0), {}};
            return o;
        }
        const qsizetype first = verb == Verb::PurgeOlderThan ? 1 : 0;
        for (qsizetype i = first; i < arguments.size(); ++i)
            o.records << Record{Record::Status::Ok, arguments[i], verb == Verb::PurgeOlderThan ? QStringLiteral("0 0") : QString()};
        return o;
    }

    QList<Call> calls() const
    {
        std::lock_guard g(m_mutex);
        return m_calls;
    }

private:
    mutable std::mutex m_mutex;
    QList<Call> m_calls;
};

} // namespace sz::test
