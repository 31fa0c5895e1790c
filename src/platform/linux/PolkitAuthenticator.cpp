#include "platform/Authenticator.h"

#include "platform/ProcessRunner.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <unistd.h>

namespace sz {

PolkitAuthenticator::PolkitAuthenticator(QString pkcheckPath) : m_pkcheck(std::move(pkcheckPath)) {}

Authenticator::Outcome PolkitAuthenticator::outcomeFor(bool started, bool exitedNormally, int exitCode)
{
    if (!started || !exitedNormally)
        return Outcome::Unavailable;
    switch (exitCode) {
    case 0: return Outcome::Authenticated;
    case 1: // not authorised
    case 3: // the dialog was dismissed
        return Outcome::Refused;
    case 2: // no authentication agent could ask the user
    default: // no such action, no polkit daemon, bad arguments
        return Outcome::Unavailable;
    }
}

void PolkitAuthenticator::startRequest(const QString& reason, std::function<void(Outcome)> answer)
{
    const QString pkcheck = m_pkcheck.isEmpty()
        ? ProcessRunner::findExecutable(QStringLiteral("pkcheck"), {QStringLiteral("/usr/bin")})
        : m_pkcheck;
    const qint64 pid = QCoreApplication::applicationPid();
    QThreadPool::globalInstance()->start([pkcheck, pid, reason, answer = std::move(answer)]() mutable {
        Outcome outcome = Outcome::Unavailable;
        if (!pkcheck.isEmpty()) {
            ProcessRunner::Options options;
            // The user may take their time with the dialog; the limit only ends a hung check.
            options.timeout = std::chrono::minutes(10);
            const ProcessResult r = ProcessRunner::shared().run(pkcheck,
                {QStringLiteral("--action-id"), QString::fromLatin1(kActionId), QStringLiteral("--process"),
                    QString::number(pid), QStringLiteral("--allow-user-interaction"), QStringLiteral("--details"),
                    QStringLiteral("polkit.message"), reason},
                options);
            outcome = outcomeFor(r.started, r.exitedNormally, r.exitCode);
        }
        answer(outcome);
    });
}

} // namespace sz
