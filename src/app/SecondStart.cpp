#include "app/SecondStart.h"

#include "app/StatusIcon.h"
#include "core/Localized.h"
#include "platform/LocalNotifications.h"
#include "platform/Log.h"
#include "platform/SingleInstance.h"

#include <QGuiApplication>

namespace sz {

namespace {

// How long the notification may take to reach the desktop's service before the start ends.
constexpr int kNotificationWaitMs = 3000;

QString runningProcess(const SingleInstance& instance)
{
    const qint64 pid = instance.firstProcessId();
    return pid > 0 ? QStringLiteral("already running (process %1)").arg(pid) : QStringLiteral("already running");
}

} // namespace

int handOverToFirstRun(const SingleInstance& instance, LocalNotifications& notifications, int waitMs)
{
    const SingleInstance::Handover outcome = instance.askFirstToShow(waitMs);
    if (outcome == SingleInstance::Handover::Shown) {
        Log::diagnostic(QStringLiteral("Instance"), QStringLiteral("already running: its window is shown instead"));
        return 0;
    }
    const bool unreachable = outcome == SingleInstance::Handover::Unreachable;
    if (unreachable) {
        const QString why = instance.firstProblem();
        Log::diagnostic(QStringLiteral("Instance"),
            runningProcess(instance) + QStringLiteral(", but it cannot be reached")
                + (why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')'))
                + QStringLiteral(": its window could not be shown; open it from its status icon, or quit it and start again"));
    } else {
        Log::diagnostic(QStringLiteral("Instance"),
            runningProcess(instance) + QStringLiteral(", but it did not answer within %1 s").arg(waitMs / 1000)
                + QStringLiteral(": its window could not be shown; if it does not appear, end that process and start again"));
    }
    const AppLanguage language = language::systemPreferred();
    // The notification shows the program's icon as its other notifications do.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setWindowIcon(status_icon::windowIcon());
    const QString body = QString::fromLatin1(unreachable ? "single_run_unreachable_body" : "single_run_no_answer_body");
    notifications.add(
        {QStringLiteral("single-run"), localized(QStringLiteral("single_run_not_shown_title"), language), localized(body, language), true});
    notifications.waitForDelivery(kNotificationWaitMs);
    return 0;
}

} // namespace sz
