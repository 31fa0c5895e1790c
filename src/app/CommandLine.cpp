#include "app/CommandLine.h"

#include "core/Localized.h"

#include <cstring>

namespace sz {

CommandLineRequest commandLineRequest(int argc, const char* const* argv)
{
    for (int i = 1; i < argc && argv[i]; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0)
            break;
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0)
            return CommandLineRequest::Help;
        if (std::strcmp(a, "--version") == 0)
            return CommandLineRequest::Version;
    }
    return CommandLineRequest::Window;
}

QString commandLineAnswer(CommandLineRequest request, AppLanguage language, const QString& version)
{
    switch (request) {
    case CommandLineRequest::Window: return {};
    case CommandLineRequest::Version: return localized(QStringLiteral("title"), language) + QLatin1Char(' ') + version + QLatin1Char('\n');
    case CommandLineRequest::Help: {
        QString text = localized(QStringLiteral("command_line_help"), language);
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        return text;
    }
    }
    return {};
}

std::optional<QString> answerCommandLine(int argc, const char* const* argv, const QString& version)
{
    const CommandLineRequest request = commandLineRequest(argc, argv);
    if (request == CommandLineRequest::Window)
        return std::nullopt;
    // The terminal's language, not the settings': they are not read for this.
    return commandLineAnswer(request, language::systemPreferred(), version);
}

} // namespace sz
