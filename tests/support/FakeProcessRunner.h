#pragma once

#include "platform/ProcessRunner.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

namespace sz::test {

// Answers each run from a script instead of starting anything, and records the calls.
class FakeProcessRunner final : public ProcessRunner {
public:
    struct Call {
        QString program;
        QStringList arguments;
    };
    using Script = std::function<ProcessResult(const QString& program, const QStringList& arguments)>;

    explicit FakeProcessRunner(Script script = {}) : m_script(std::move(script)) {}

    using ProcessRunner::run;
    ProcessResult run(const QString& program, const QStringList& arguments, const Options& options) override
    {
        {
            std::lock_guard g(m_mutex);
            m_calls.append({program, arguments});
        }
        const ProcessResult result = m_script ? m_script(program, arguments) : ProcessResult{};
        if (result.started && options.onStarted)
            options.onStarted();
        return result;
    }

    QList<Call> calls() const
    {
        std::lock_guard g(m_mutex);
        return m_calls;
    }

    // A result of a tool that ran and printed `out`.
    static ProcessResult output(const QByteArray& out, int exitCode = 0)
    {
        ProcessResult r;
        r.started = true;
        r.exitedNormally = true;
        r.exitCode = exitCode;
        r.standardOutput = out;
        return r;
    }
    static ProcessResult notStarted() { return ProcessResult{}; }

private:
    Script m_script;
    mutable std::mutex m_mutex;
    QList<Call> m_calls;
};

// Installs a runner as the shared one for the scope of a test.
class ScopedProcessRunner {
public:
    explicit ScopedProcessRunner(ProcessRunner& r) { ProcessRunner::setShared(&r); }
    ~ScopedProcessRunner() { ProcessRunner::setShared(nullptr); }
};

} // namespace sz::test
