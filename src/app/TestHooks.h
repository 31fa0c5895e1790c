#pragma once

namespace sz {

// The end-to-end test's knobs, compiled in only when the build is configured with
// -DSZ_TEST_HOOKS=ON (never in a build that is shipped); otherwise this does nothing.
//   SORVANA_TEST_TRUST_CERT=<PEM file>: its certificates are trusted besides the system's, so
//     the program reaches a feed served on loopback with a certificate made for the test.
//   SORVANA_TEST_ADMIN_RECORD=<file>: privileged steps are not run; each is appended to the
//     file as one line (verb, arguments and, for an update, the SHA-256 of the package as it
//     was handed over, tab-separated) and answered as done.
//   SORVANA_TEST_ADMIN_LAUNCHER=<program>: privileged steps run the installed helper through that
//     program in place of pkexec (a stand-in that runs it as the test's own user, root), so the
//     helper's own checks run for real where no authentication agent can answer.
// The helper of such a build reads SORVANA_TEST_APT_GET=<program>: apt-get's stand-in.
void installTestHooks();

} // namespace sz
