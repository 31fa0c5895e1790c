#include "app/CommandLine.h"

#include "core/Localized.h"
#include "core/TextFormat.h"

#include <cstring>
#include <string_view>

namespace sz {

namespace {

// The options Qt's application object takes itself (QCoreApplication, QGuiApplication,
// QApplication and the X11 platform), with one dash or two; those of `withValue` take the next
// word too, unless it is given after "=".
constexpr std::string_view kQtOptions[] = {"reverse", "testability", "widgetcount", "nograb", "dograb", "sync", "qmljsdebugger"};
constexpr std::string_view kQtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "session", "style", "stylesheet", "display", "name", "visual", "ncols",
    "cmap"};

// 0: not one of Qt's; 1: Qt's alone; 2: Qt's, with the next word its value.
int qtOption(std::string_view a)
{
    if (a.size() < 2 || a[0] != '-')
        return 0;
    a.remove_prefix(a.starts_with("--") ? 2 : 1);
    const size_t eq = a.find('=');
    const std::string_view name = a.substr(0, eq);
    for (std::string_view o : kQtOptions)
        if (name == o)
            return 1;
    for (std::string_view o : kQtOptionsWithValue)
        if (name == o)
            return eq == std::string_view::npos ? 2 : 1;
    return 0;
}

} // namespace

CommandLineParse parseCommandLine(int argc, const char* const* argv)
{
    CommandLineParse parse;
    for (int i = 1; i < argc && argv[i]; ++i) {
        const std::string_view a = argv[i];
        if (a == "--")
            break;
        if (a == "--help" || a == "-h") {
            parse.request = CommandLineRequest::Help;
            return parse;
        }
        if (a == "--version") {
            parse.request = CommandLineRequest::Version;
            return parse;
        }
        if (const int qt = qtOption(a)) {
            i += qt - 1; // its value is no option of ours
            continue;
        }
        // A word that is no option ("-" alone is one too) is left to whoever reads it.
        if (a.size() > 1 && a[0] == '-' && parse.unknownOption.isEmpty())
            parse.unknownOption = QString::fromLocal8Bit(argv[i]);
    }
    if (!parse.unknownOption.isEmpty())
        parse.request = CommandLineRequest::UnknownOption;
    return parse;
}

CommandLineRequest commandLineRequest(int argc, const char* const* argv) { return parseCommandLine(argc, argv).request; }

QString commandLineAnswer(CommandLineRequest request, AppLanguage language, const QString& version, const QString& unknownOption)
{
    switch (request) {
    case CommandLineRequest::Window: return {};
    case CommandLineRequest::UnknownOption: {
        QString text = sz::format(localized(QStringLiteral("command_line_unknown_option_format"), language), unknownOption);
        if (!text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        return text;
    }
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

std::optional<CommandLineAnswer> answerCommandLine(int argc, const char* const* argv, const QString& version)
{
    const CommandLineParse parse = parseCommandLine(argc, argv);
    if (parse.request == CommandLineRequest::Window)
        return std::nullopt;
    // The terminal's language, not the settings': they are not read for this.
    CommandLineAnswer answer;
    answer.text = commandLineAnswer(parse.request, language::systemPreferred(), version, parse.unknownOption);
    if (parse.request == CommandLineRequest::UnknownOption) {
        answer.toStandardError = true;
        answer.exitStatus = 2;
    }
    return answer;
}

} // namespace sz
