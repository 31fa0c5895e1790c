// "--help" and "--version" are answered on the terminal in the terminal's language, and no other
// command line is taken for them.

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

TEST(CommandLine, OnlyHelpAndVersionAreAnsweredOnTheTerminal)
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
        {{"--helpful"}, CommandLineRequest::Window},
        {{"-v"}, CommandLineRequest::Window},
        {{"/home/user/--help"}, CommandLineRequest::Window},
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

} // namespace
} // namespace sz
