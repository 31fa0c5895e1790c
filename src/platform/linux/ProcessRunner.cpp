/*
 * Runs external programs for the rest of the application through one shared runner, which can be
 * replaced at run time. A run goes through checks first: its strings, the program-wide stop and
 * the search for the executable, and each failure returns early with errorText set. What passes is
 * turned into a child::Spec, and the outcome is copied back into a ProcessResult. The program-wide
 * stop is shared state under a mutex: endAllRuns() ends present runs and refuses new ones until
 * resumeRuns() is called.
 */
#include "platform/ProcessRunner.h"

#include "ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

namespace sz {

namespace {

// Null means that shared() falls back to the built-in runner. The pointer is only stored here, so
// whoever sets it keeps the object alive while it is in use.
std::atomic<ProcessRunner*> g_shared{nullptr};

// The program's end, as a stop every run of the machine's runner also takes.
std::mutex g_endMutex;
std::stop_source g_end;

std::stop_token programEnd()
{
    std::lock_guard g(g_endMutex);
    return g_end.get_token();
}

bool holdsNul(const QString& s) { return s.contains(QChar(0)); }

std::string bytes(const QByteArray& b) { return std::string(b.constData(), size_t(b.size())); }

} // namespace

ProcessRunner& ProcessRunner::shared()
{
    static SystemProcessRunner system;
    ProcessRunner* r = g_shared.load(std::memory_order_acquire);
    return r ? *r : system;
}

void ProcessRunner::setShared(ProcessRunner* runner) { g_shared.store(runner, std::memory_order_release); }

void ProcessRunner::endAllRuns()
{
    std::lock_guard g(g_endMutex);
    g_end.request_stop();
}

void ProcessRunner::resumeRuns()
{
    std::lock_guard g(g_endMutex);
    // A stop once requested cannot be taken back, so a fresh source replaces the old one. An
    // unstopped source is kept: replacing it would cut the runs that hold its token off from a
    // later endAllRuns().
    if (g_end.stop_requested())
        g_end = std::stop_source();
}

QString ProcessRunner::findExecutable(const QString& name, const QStringList& extraDirectories)
{
    if (name.isEmpty())
        return {};
    auto executable = [](const QString& path) {
        const QFileInfo fi(path);
        return fi.isFile() && fi.isExecutable();
    };
    if (name.contains(QLatin1Char('/')))
        return executable(name) ? name : QString();
    // PATH comes before the extra directories and the first match wins. Empty entries, which a
    // shell reads as the current folder, are skipped.
    QStringList dirs = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    dirs += extraDirectories;
    for (const QString& d : dirs) {
        const QString candidate = QDir(d).filePath(name);
        if (executable(candidate))
            return candidate;
    }
    return {};
}

ProcessResult SystemProcessRunner::run(const QString& program, const QStringList& arguments, const Options& options)
{
    ProcessResult result;
    if (holdsNul(program) || holdsNul(options.workingDirectory) || std::any_of(arguments.begin(), arguments.end(), holdsNul)) {
        // A program sees its arguments as C strings: the byte would cut the argument short.
        result.errorText = QStringLiteral("an argument holds a NUL byte");
        return result;
    }
    // The run ends at its own caller's stop or at the program's end, whichever comes first.
    const std::stop_token end = programEnd();
    if (end.stop_requested()) {
        result.stopped = true;
        result.errorText = QStringLiteral("the program is ending");
        return result;
    }
    // The callbacks hold a reference to this source, so it is declared before them and destroyed
    // after them. A callback whose token is already stopped runs at once, in its constructor.
    std::stop_source stop;
    const std::stop_callback byCaller(options.stop, [&stop] { stop.request_stop(); });
    const std::stop_callback byProgramEnd(end, [&stop] { stop.request_stop(); });
    const QString path = findExecutable(program);
    if (path.isEmpty()) {
        result.errorText = QStringLiteral("executable not found: ") + program;
        return result;
    }

    child::Spec spec;
    spec.path = bytes(QFile::encodeName(path));
    spec.argv.reserve(size_t(arguments.size()) + 1);
    spec.argv.push_back(bytes(QFile::encodeName(program)));
    for (const QString& a : arguments)
        spec.argv.push_back(bytes(a.toUtf8()));
    spec.workingDirectory = bytes(QFile::encodeName(options.workingDirectory));
    spec.timeout = options.timeout;
    // A negative limit becomes 0; cast directly to size_t it would turn into a huge one.
    spec.maxOutputBytes = size_t(std::max<qsizetype>(0, options.maxOutputBytes));
    spec.onOutput = [&result](std::string_view b) { result.standardOutput.append(b.data(), qsizetype(b.size())); };
    spec.onError = [&result](std::string_view b) { result.standardError.append(b.data(), qsizetype(b.size())); };
    spec.stop = stop.get_token();
    spec.onStarted = options.onStarted;
    spec.asOwnChild = options.asOwnChild;

    const child::Outcome o = child::run(spec);
    result.started = o.started;
    result.timedOut = o.timedOut;
    result.stopped = o.stopped;
    result.exitedNormally = o.exitedNormally;
    result.exitCode = o.exitCode;
    result.outputTruncated = o.outputTruncated;
    result.errorText = QString::fromLocal8Bit(o.errorText.c_str());
    return result;
}

} // namespace sz
