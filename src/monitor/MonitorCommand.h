#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <variant>

namespace sz {
class ProcessRunner;
}

namespace sz::monitor {

// Why a monitored tool gave no output: it could not be started, or it exited with a status
// the caller does not accept (domain "MenuMonitorManager", the status as its code, standard
// error as its message, or the "command_failed" text when that is not UTF-8).
struct CommandError {
    QString domain = QStringLiteral("MenuMonitorManager");
    int code = -1;
    QString message;
    bool launchFailed = false;
};

using CommandResult = std::variant<QByteArray, CommandError>;

// Runs one tool through the process runner with a time-out; blocks the calling thread, so it is
// only called from background work. A tool ended by the time-out counts as a non-zero exit.
CommandResult runMonitorCommand(
    ProcessRunner& runner, const QString& executable, const QStringList& arguments, bool allowNonZeroExit, double timeoutSeconds);

inline const QByteArray* output(const CommandResult& r) { return std::get_if<QByteArray>(&r); }
// The output as UTF-8 text; text that is not valid UTF-8 reads as empty.
QString decodeOutput(const QByteArray& bytes);

} // namespace sz::monitor
