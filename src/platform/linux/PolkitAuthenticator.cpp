#include "platform/Authenticator.h"

#include "platform/ProcessRunner.h"
#include "platform/ProcessTable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThreadPool>

#include <unistd.h>

namespace sz {

namespace {

// pkcheck's one place on Debian, as pkexec's is. Never looked for on PATH: a program of the
// user's that comes first there (~/.local/bin) could answer "yes" without polkit being asked,
// or show a password prompt of its own.
constexpr const char* kSystemPkcheck = "/usr/bin/pkcheck";

} // namespace

PolkitAuthenticator::PolkitAuthenticator(QString pkcheckPath)
    : m_pkcheck(pkcheckPath.isEmpty() ? QString::fromLatin1(kSystemPkcheck) : std::move(pkcheckPath))
{
}

Authenticator::Outcome PolkitAuthenticator::outcomeFor(bool started, bool exitedNormally, int exitCode)
{
    if (!started || !exitedNormally)
        return Outcome::Unavailable;
    switch (exitCode) {
    case 0: return Outcome::Authenticated;
    case 1: // not authorised
    case 3: // the dialog was dismissed
        return Outcome::Refused;
    case 2:  // no authentication agent could ask the user
    default: // no such action, no polkit daemon, bad arguments
        return Outcome::Unavailable;
    }
}

Authenticator::Verdict PolkitAuthenticator::verdictFor(bool started, bool exitedNormally, int exitCode, const QByteArray& standardError)
{
    const Outcome outcome = outcomeFor(started, exitedNormally, exitCode);
    if (outcome != Outcome::Unavailable)
        return outcome;
    if (!started)
        return {outcome, Unavailability::noPolkit};
    if (!exitedNormally)
        return {outcome, Unavailability::unknown};
    if (exitCode == 2)
        return {outcome, Unavailability::noAgent};
    if (exitCode == 127) {
        // polkit's own words for an action it has no file for (not translated: the daemon's).
        if (standardError.contains("not registered"))
            return {outcome, Unavailability::actionNotInstalled};
        return {outcome, Unavailability::noPolkit}; // the daemon did not answer, or there is no bus
    }
    // pkcheck could not reach polkit at all (no system bus, say): its exit is then the one it
    // gives for bad arguments too, and its words tell the two apart.
    if (exitCode == 126 && standardError.contains("Error getting authority"))
        return {outcome, Unavailability::noPolkit};
    return {outcome, Unavailability::unknown};
}

QString PolkitAuthenticator::processSubject(qint64 pid, const std::optional<ProcStat>& stat, uint uid)
{
    // The pid alone names whatever process holds the number when polkit looks it up: ours may
    // have been replaced by then. With its start time and owner it names this process only.
    if (!stat || stat->pid != pid)
        return {};
    return QStringLiteral("%1,%2,%3").arg(pid).arg(stat->startTime).arg(uid);
}

QStringList PolkitAuthenticator::pkcheckArguments(const QString& actionId, const QString& subject)
{
    // No detail: polkit refuses the whole check when a caller that is not root passes one (and
    // pkcheck has no "--details" at all); the prompt's words are the action's own message.
    return {QStringLiteral("--action-id"), actionId, QStringLiteral("--process"), subject, QStringLiteral("--allow-user-interaction")};
}

void PolkitAuthenticator::startRequest(Confirmation what, const QString&, std::function<void(Verdict)> answer)
{
    const QString pkcheck = QFileInfo(m_pkcheck).isExecutable() ? m_pkcheck : QString();
    const qint64 pid = QCoreApplication::applicationPid();
    const QString action = QString::fromLatin1(what == Confirmation::gateChange ? kGateChangeActionId : kActionId);
    QThreadPool::globalInstance()->start([pkcheck, pid, action, answer = std::move(answer)]() mutable {
        Verdict verdict(Outcome::Unavailable, Unavailability::noPolkit);
        const QString subject = pkcheck.isEmpty() ? QString() : processSubject(pid, ProcessTable().stat(pid), ::getuid());
        if (!pkcheck.isEmpty() && subject.isEmpty())
            verdict = Verdict(Outcome::Unavailable, Unavailability::unknown);
        if (!subject.isEmpty()) {
            ProcessRunner::Options options;
            // The user may take their time with the dialog; the limit only ends a hung check.
            options.timeout = std::chrono::minutes(10);
            const ProcessResult r = ProcessRunner::shared().run(pkcheck, pkcheckArguments(action, subject), options);
            verdict = verdictFor(r.started, r.exitedNormally, r.exitCode, r.standardError);
        }
        answer(verdict);
    });
}

} // namespace sz
