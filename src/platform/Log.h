#pragma once

#include <QString>

#include <functional>

namespace sz {

// Two channels: diagnostic lines "[Tag] message" on standard output, and structured entries
// with a subsystem and a category. Never pass a secret or an identifier that authorises anything.
namespace Log {

enum class Level { Debug, Info, Error, Fault };

inline constexpr const char* kSubsystem = "com.velkora.sorvanacleaner";

// Writes "[tag] message" (tag may itself hold brackets, e.g. "Monitor][CPU").
void diagnostic(const QString& tag, const QString& message);
// Writes a diagnostic line exactly as given (for lines whose prefix is more than a tag).
void diagnosticLine(const QString& line);
// A structured entry, written to standard error as "<subsystem> <category> <level>: message".
void entry(const QString& category, Level level, const QString& message, const QString& subsystem = QLatin1String(kSubsystem));

struct Entry {
    QString subsystem;
    QString category;
    Level level;
    QString message;
};

// Test hooks: receive every line/entry instead of (not in addition to) the standard streams.
// Pass an empty function to restore the streams.
void setDiagnosticSink(std::function<void(const QString& line)> sink);
void setEntrySink(std::function<void(const Entry&)> sink);
// Extra observer of every diagnostic line (the debug log uses it); independent of the sink.
void setDiagnosticTap(std::function<void(const QString& line)> tap);

} // namespace Log
} // namespace sz
