// Why a privileged step did not run, as pkexec tells it and as the user reads it.
#include "core/AdminFailure.h"
#include "core/Localized.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace sz;

TEST(AdminFailure, PkexecsRefusalsAreToldApartByItsMessage)
{
    using S = AdminShell::Outcome::Status;
    using A = AdminShell::Availability;
    // The first three cases share one status and one availability, so the message alone can tell
    // them apart. The remaining ones differ by status and carry an empty or free text.
    const struct {
        const char* name;
        S status;
        A availability;
        // What pkexec printed. Two of the refusals begin with the same words and part after the
        // colon, so matching the beginning would confuse them.
        const char* message;
        AdminFailure failure;
        const char* key;
    } cases[] = {
        {"dismissed", S::NotAuthorized, A::Available, "Error executing command as another user: Not authorized", AdminFailure::dismissed,
            "admin_reason_dismissed"},
        {"no agent", S::NotAuthorized, A::Available, "Error executing command as another user: No authentication agent found.",
            AdminFailure::noAuthenticationAgent, "admin_reason_no_agent"},
        // No polkit daemon or no system bus: pkexec exits 127 before any question is put.
        {"no polkit", S::NotAuthorized, A::Available,
            "Error getting authority: Error initializing authority: Could not connect: No such file or directory", AdminFailure::noPolkit,
            "admin_reason_no_polkit"},
        {"timed out", S::TimedOut, A::Available, "", AdminFailure::timedOut, "admin_reason_timed_out"},
        {"no pkexec", S::NotAvailable, A::NoPkexec, "", AdminFailure::noPkexec, "admin_reason_no_pkexec"},
        {"failed", S::Failed, A::Available, "helper crashed", AdminFailure::helperFailed, "admin_reason_failed"},
    };
    sz::test::ScopedDefaults d;
    for (const char* lang : {"en", "de", "ja"}) {
        // The language is changed in the scoped settings between rounds, so the text has to be
        // looked up at each call and not kept from an earlier language.
        d->setString(QStringLiteral("appLanguage"), QString::fromLatin1(lang));
        for (const auto& c : cases) {
            AdminShell::Outcome o;
            o.status = c.status;
            o.message = QString::fromLatin1(c.message);
            const AdminFailure f = adminFailure(o, c.availability);
            EXPECT_EQ(f, c.failure) << c.name;
            EXPECT_EQ(adminFailureText(f), localized(c.key)) << c.name << " " << lang;
            // A lookup that finds no text hands back the key. Comparing with localized() alone
            // would then pass, since both sides would be the same key.
            EXPECT_NE(adminFailureText(f), QString::fromLatin1(c.key)) << c.name << " " << lang << ": the key has a text";
        }
    }
    // Each reason reads as its own.
    EXPECT_NE(adminFailureText(AdminFailure::noPolkit), adminFailureText(AdminFailure::dismissed));
    // The loop leaves ja as the language, so these texts are compared in Japanese.
    EXPECT_NE(adminFailureText(AdminFailure::noPolkit), adminFailureText(AdminFailure::noAuthenticationAgent));
}
