#pragma once

#include "strings/AppLanguage.h"

#include <QString>

#include <optional>

namespace sz {

// What a start from a terminal asks before anything else: "--help" (or "-h") and "--version" are
// answered on the terminal, and the program ends without a window, without its run lock and
// without reading its settings; so does an option it does not know, which is named with the
// status 2. Any other start opens the window (Qt's own options, such as "-platform", go on to
// the application object; what follows "--", and words that are no option, are left alone).
enum class CommandLineRequest { Window, Help, Version, UnknownOption };
struct CommandLineParse {
    CommandLineRequest request = CommandLineRequest::Window;
    QString unknownOption; // the first option it does not know, for UnknownOption
};
CommandLineParse parseCommandLine(int argc, const char* const* argv);
CommandLineRequest commandLineRequest(int argc, const char* const* argv);

// The text printed for a request other than Window, in `language`, ending with a line feed.
// `unknownOption` is the option an UnknownOption names.
QString commandLineAnswer(CommandLineRequest request, AppLanguage language, const QString& version, const QString& unknownOption = {});

// What a start from a terminal is answered: the text, where it goes and the exit status.
struct CommandLineAnswer {
    QString text;
    bool toStandardError = false;
    int exitStatus = 0;
};

// The answer for this command line, in the language of the terminal's locale (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), or nothing when the window is to open.
std::optional<CommandLineAnswer> answerCommandLine(int argc, const char* const* argv, const QString& version);

} // namespace sz
