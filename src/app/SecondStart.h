#pragma once

namespace sz {

class LocalNotifications;
class SingleInstance;

// A start of the program while another run of the same settings goes on: it asks that run to
// show its window and ends. Where the run cannot be reached or does not answer in `waitMs`, the
// user's click would do nothing at all: it says why, and what to do, in a desktop notification
// (through `notifications`) and in the log. It reads and writes no settings, so its texts are in
// the system's language. The exit status of the start.
int handOverToFirstRun(const SingleInstance& instance, LocalNotifications& notifications, int waitMs);

} // namespace sz
