#pragma once

#include "strings/AppLanguage.h"

#include <QString>

#include <optional>

namespace sz {

// What a start from a terminal asks before anything else: "--help" (or "-h") and "--version" are
// answered on the terminal, and the program ends without a window, without its run lock and
// without reading its settings. Any other start opens the window (Qt's own options, such as
// "-platform", go on to the application object).
enum class CommandLineRequest { Window, Help, Version };
CommandLineRequest commandLineRequest(int argc, const char* const* argv);

// The text printed for a request other than Window, in `language`, ending with a line feed.
QString commandLineAnswer(CommandLineRequest request, AppLanguage language, const QString& version);

// The answer for this command line, in the language of the terminal's locale (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), or nothing when the window is to open.
std::optional<QString> answerCommandLine(int argc, const char* const* argv, const QString& version);

} // namespace sz
