/*
 * Delivers SIGTERM, SIGINT and SIGHUP to a callback on the Qt event loop. The handler writes the
 * signal number into a pipe, and a notifier reads it back outside signal context, where the
 * callback may run ordinary code. install needs the QCoreApplication to exist first, as it owns
 * the notifier.
 */
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace sz::TerminationSignals {

namespace {

int g_pipe[2] = {-1, -1};
std::function<void(int)> g_onRequest;

// Limited to write, which is async-signal-safe; allocating or locking here could deadlock.
void handler(int sig)
{
    const unsigned char b = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &b, 1);
}

} // namespace

void install(std::function<void(int)> onRequest)
{
    g_onRequest = std::move(onRequest);
    // A later call replaces just the callback; pipe and handlers stay.
    if (g_pipe[0] >= 0)
        return;
    // Non-blocking lets the draining loop end on an empty pipe, and keeps the handler from hanging
    // on a full one.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        unsigned char b = 0;
        while (::read(g_pipe[0], &b, 1) == 1) {
            if (g_onRequest)
                g_onRequest(int(b));
        }
    });
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &sa, nullptr);
}

} // namespace sz::TerminationSignals
