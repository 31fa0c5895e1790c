#pragma once

#include "platform/AdminShell.h"

#include <QString>

namespace sz {

// Why a privileged step did not run, as the user is told it. pkexec's and polkit's own words
// ("Error executing command as another user: …") are for the log; the screen says it in the
// interface language.
enum class AdminFailure {
    dismissed,             // the authentication was dismissed or refused
    noAuthenticationAgent, // no agent could ask for the password
    noPolkit,              // no polkit authority to ask (its daemon or the system bus is down)
    timedOut,              // the helper did not finish in time
    helperFailed,          // pkexec or the helper failed as a whole
    needsInstalledProgram, // a build-tree run: no helper at the installed place
    helperNotTrusted,      // the helper or its folder is not root-owned
    noPkexec,              // pkexec is not installed
};

// The failure of a run that did not complete; `availability` is the shell's own answer, which
// says why a run was refused before anything ran.
AdminFailure adminFailure(const AdminShell::Outcome& outcome, AdminShell::Availability availability);

// Its text in the interface language (the lookup reads the current one on every call).
QString adminFailureText(AdminFailure failure);

} // namespace sz
