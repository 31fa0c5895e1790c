#pragma once

#include <functional>

namespace sz::MainThread {

// True on the application's main (GUI) thread.
bool isCurrent();
// Queues fn to run on the main thread's event loop, even when called from the main thread.
void post(std::function<void()> fn);
// Runs fn on the main thread and waits for it; runs it directly when already there.
void run(std::function<void()> fn);

} // namespace sz::MainThread
