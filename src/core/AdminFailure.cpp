/*
 * Turns the outcome of a privileged run into one reason, and that reason into a sentence for the
 * screen. adminFailure goes by the run's status, helped by the shell's availability when nothing
 * ran and by the message when authorization failed; adminFailureText then looks the sentence up.
 * Neither keeps state, and an outcome that fits nothing more precise ends as helperFailed.
 */
#include "core/AdminFailure.h"

#include "core/Localized.h"

namespace sz {

AdminFailure adminFailure(const AdminShell::Outcome& outcome, AdminShell::Availability availability)
{
    using S = AdminShell::Outcome::Status;
    using A = AdminShell::Availability;
    switch (outcome.status) {
    case S::NotAvailable:
        switch (availability) {
        case A::NeedsInstalledProgram: return AdminFailure::needsInstalledProgram;
        case A::HelperNotTrusted: return AdminFailure::helperNotTrusted;
        case A::NoPkexec: return AdminFailure::noPkexec;
        case A::Available: break;
        }
        // Reached when the run was refused although the availability given reads Available: the
        // two answers disagree, so neither names a cause.
        return AdminFailure::helperFailed;
    case S::NotAuthorized:
        // pkexec's status is the same for all three; only its message tells that nobody could be
        // asked: no authority to ask at all ("Error getting authority: … Could not connect"), or
        // no agent to put the question.
        if (outcome.message.contains(QLatin1String("Error getting authority"), Qt::CaseInsensitive))
            return AdminFailure::noPolkit;
        // Tested second, so a message that holds both phrases counts as noPolkit.
        if (outcome.message.contains(QLatin1String("authentication agent"), Qt::CaseInsensitive))
            return AdminFailure::noAuthenticationAgent;
        return AdminFailure::dismissed;
    case S::TimedOut: return AdminFailure::timedOut;
    case S::Failed:
    case S::Completed: break;
    }
    // Completed ends here too, so ask only about a run that did not complete.
    return AdminFailure::helperFailed;
}

QString adminFailureText(AdminFailure failure)
{
    switch (failure) {
    case AdminFailure::dismissed: return localized("admin_reason_dismissed");
    case AdminFailure::noAuthenticationAgent: return localized("admin_reason_no_agent");
    case AdminFailure::noPolkit: return localized("admin_reason_no_polkit");
    case AdminFailure::timedOut: return localized("admin_reason_timed_out");
    case AdminFailure::helperFailed: return localized("admin_reason_failed");
    case AdminFailure::needsInstalledProgram: return localized("admin_reason_needs_installed_program");
    case AdminFailure::helperNotTrusted: return localized("admin_reason_helper_not_trusted");
    case AdminFailure::noPkexec: return localized("admin_reason_no_pkexec");
    }
    // Only a number outside the enum gets this far.
    return localized("admin_reason_failed");
}

} // namespace sz
