/*
 * Runs a tool to its end and sorts the outcome into its standard output or a CommandError;
 * decodeOutput then turns accepted bytes into text.
 */
#include "monitor/MonitorCommand.h"

#include "core/Localized.h"
#include "platform/ProcessRunner.h"

#include <QStringDecoder>

#include <chrono>

namespace sz::monitor {

QString decodeOutput(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // One invalid or cut-off sequence discards the whole text, so an empty result can mean bad
    // bytes as well as no output.
    if (decoder.hasError())
        return {};
    return text;
}

CommandResult runMonitorCommand(
    ProcessRunner& runner, const QString& executable, const QStringList& arguments, bool allowNonZeroExit, double timeoutSeconds)
{
    ProcessRunner::Options options;
    options.timeout = std::chrono::milliseconds(static_cast<qint64>(timeoutSeconds * 1000));
    const ProcessResult r = runner.run(executable, arguments, options);
    // Checked first, as a tool that never started has no exit status; the code stays at -1.
    if (!r.started) {
        CommandError e;
        e.launchFailed = true;
        e.message = r.errorText;
        return e;
    }
    const bool success = r.exitedNormally && r.exitCode == 0;
    // With allowNonZeroExit, even a tool ended by the time-out yields whatever output was
    // captured.
    if (success || allowNonZeroExit)
        return r.standardOutput;
    CommandError e;
    e.code = r.exitedNormally ? r.exitCode : 15; // a tool ended by the time-out was terminated
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString message = decoder.decode(r.standardError);
    e.message = decoder.hasError() ? localized("command_failed") : message;
    return e;
}

} // namespace sz::monitor
