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
        if (verb == Verb::Cleanup) {
            // One record per path of each step, in order, and the flush's.
            bool purging = false;
            for (qsizetype i = 0; i < arguments.size(); ++i) {
                const QString& a = arguments[i];
                if (a == QLatin1String("flush-dns")) {
                    o.records << Record{Record::Status::Ok, a, {}};
                } else if (a == QLatin1String("purge-older-than")) {
                    purging = true;
                    ++i; // its day count
                } else if (a == QLatin1String("remove")) {
                    purging = false;
                } else {
                    o.records << Record{Record::Status::Ok, a, purging ? QStringLiteral("0 0") : QString()};
                }
            }
            return o;
        }
        if (verb == Verb::DropCaches || verb == Verb::RemovePackage || verb == Verb::RemoveSystemModels) {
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
        for (const QString& a : arguments)
            o.records << Record{Record::Status::Ok, a, QString()};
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
