/*
 * Sends diagnostic lines to standard output and log entries to standard error, or to a sink when
 * one is set. One mutex guards the three callbacks and the writing, so lines from several threads
 * do not mix. The callbacks run with that mutex held, and it is not recursive: a sink or tap must
 * not log or set a sink itself.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace sz::Log {

namespace {
std::mutex g_mutex;
std::function<void(const QString&)> g_diagSink;
std::function<void(const QString&)> g_diagTap;
std::function<void(const Entry&)> g_entrySink;

const char* levelName(Level l)
{
    switch (l) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Error: return "error";
    case Level::Fault: return "fault";
    }
    return "info";
}
} // namespace

void diagnostic(const QString& tag, const QString& message) { diagnosticLine(QLatin1Char('[') + tag + QStringLiteral("] ") + message); }

void diagnosticLine(const QString& line)
{
    std::lock_guard g(g_mutex);
    // The tap sees each line whether or not a sink then takes it over.
    if (g_diagTap)
        g_diagTap(line);
    if (g_diagSink) {
        g_diagSink(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    // Standard output may be buffered, so the flush makes the line appear at once.
    std::fflush(stdout);
}

void entry(const QString& category, Level level, const QString& message, const QString& subsystem)
{
    std::lock_guard g(g_mutex);
    if (g_entrySink) {
        g_entrySink(Entry{subsystem, category, level, message});
        return;
    }
    const QByteArray bytes = (subsystem + QLatin1Char(' ') + category + QLatin1Char(' ') + QLatin1String(levelName(level))
        + QStringLiteral(": ") + message)
                                 .toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

void setDiagnosticSink(std::function<void(const QString&)> sink)
{
    std::lock_guard g(g_mutex);
    // An empty function brings back the output to the stream.
    g_diagSink = std::move(sink);
}

void setDiagnosticTap(std::function<void(const QString&)> tap)
{
    std::lock_guard g(g_mutex);
    g_diagTap = std::move(tap);
}

void setEntrySink(std::function<void(const Entry&)> sink)
{
    std::lock_guard g(g_mutex);
    g_entrySink = std::move(sink);
}

} // namespace sz::Log
