// "--help" and "--version" are answered on the terminal in the terminal's language, and no other
// command line is taken for them; an option the program does not know is named, never taken for
// a start of the window.

#include "app/CommandLine.h"
#include "core/Localized.h"

#include <gtest/gtest.h>

#include <vector>

namespace sz {
namespace {

CommandLineRequest requestOf(std::vector<const char*> args)
{
    args.insert(args.begin(), "sorvana-dazovur");
    return commandLineRequest(int(args.size()), args.data());
}

TEST(CommandLine, HelpVersionAndUnknownOptionsAreAnsweredOnTheTerminal)
{
    struct Case {
        std::vector<const char*> args;
        CommandLineRequest request;
    };
    const Case cases[] = {
        {{}, CommandLineRequest::Window},
        {{"--help"}, CommandLineRequest::Help},
        {{"-h"}, CommandLineRequest::Help},
        {{"--version"}, CommandLineRequest::Version},
        {{"-platform", "offscreen", "--version"}, CommandLineRequest::Version},
        {{"--version", "--help"}, CommandLineRequest::Version},
        {{"--", "--help"}, CommandLineRequest::Window},
        {{"--helpful"}, CommandLineRequest::UnknownOption},
        {{"-v"}, CommandLineRequest::UnknownOption},
        {{"/home/user/--help"}, CommandLineRequest::Window},
        {{"-platform", "offscreen"}, CommandLineRequest::Window},
        {{"--platform=offscreen", "-style", "Fusion", "-reverse"}, CommandLineRequest::Window},
        {{"-qwindowgeometry", "800x600", "-session", "1234"}, CommandLineRequest::Window},
        {{"-platform", "--nope"}, CommandLineRequest::Window}, // Qt's option takes the next word
        {{"-reverse", "--nope"}, CommandLineRequest::UnknownOption},
        {{"--", "--nope"}, CommandLineRequest::Window},
        {{"notes.txt", "-"}, CommandLineRequest::Window},
        {{"--nope", "--help"}, CommandLineRequest::Help},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* a : c.args)
            line += std::string(a) + ' ';
        EXPECT_EQ(requestOf(c.args), c.request) << line;
    }
}

TEST(CommandLine, TheAnswersNameTheProgramItsVersionAndItsOptions)
{
    EXPECT_EQ(commandLineAnswer(CommandLineRequest::Version, AppLanguage::English, QStringLiteral("1.2.3")),
        QStringLiteral("Sorvana Dazovur 1.2.3\n"));
    for (const AppLanguage l : language::allCases()) {
        const QString help = commandLineAnswer(CommandLineRequest::Help, l, QStringLiteral("1.2.3"));
        EXPECT_EQ(help, localized(QStringLiteral("command_line_help"), l)) << language::code(l).toStdString();
        for (const char* option : {"sorvana-dazovur", "--help", "--version"})
            EXPECT_TRUE(help.contains(QLatin1String(option))) << language::code(l).toStdString() << " " << option;
        EXPECT_TRUE(help.endsWith(QLatin1Char('\n')));
    }
    EXPECT_NE(localized(QStringLiteral("command_line_help"), AppLanguage::German),
        localized(QStringLiteral("command_line_help"), AppLanguage::English));
    EXPECT_TRUE(commandLineAnswer(CommandLineRequest::Window, AppLanguage::English, QStringLiteral("1.2.3")).isEmpty());
}

// An option the program does not know started the window (and, without a display, aborted it):
// it is named on the standard error in the terminal's language, with where to find the options,
// and the program ends with the status 2 as command-line tools do.
TEST(CommandLine, AnUnknownOptionIsNamedOnTheStandardErrorWithStatusTwo)
{
    std::vector<const char*> args{"sorvana-dazovur", "-platform", "offscreen", "--frobnicate"};
    const auto answer = answerCommandLine(int(args.size()), args.data(), QStringLiteral("1.2.3"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->exitStatus, 2);
    EXPECT_TRUE(answer->toStandardError);
    EXPECT_TRUE(answer->text.contains(QStringLiteral("--frobnicate"))) << answer->text.toStdString();
    for (const AppLanguage l : language::allCases()) {
        const QString text = commandLineAnswer(CommandLineRequest::UnknownOption, l, QStringLiteral("1.2.3"), QStringLiteral("--frobnicate"));
        EXPECT_TRUE(text.contains(QStringLiteral("--frobnicate")) && text.contains(QStringLiteral("--help")))
            << language::code(l).toStdString();
        EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    }
    std::vector<const char*> plain{"sorvana-dazovur", "--version"};
    const auto version = answerCommandLine(int(plain.size()), plain.data(), QStringLiteral("1.2.3"));
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->exitStatus, 0);
    EXPECT_FALSE(version->toStandardError);
}

} // namespace
} // namespace sz
