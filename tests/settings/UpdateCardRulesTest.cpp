// The update card's subtitle rules and the up-to-date sentences.

#include "settings/UpdateCardRules.h"
#include "settings/UpdaterEngine.h"
#include "core/Localized.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace sz::settings {
namespace {

TEST(UpdateCardRules, UpToDateSentences)
{
    struct Case {
        QString text;
        bool upToDate;
    };
    const Case cases[] = {
        {QStringLiteral("You're Up to Date!"), true},
        {QStringLiteral("  YOU'RE UP TO DATE!\n"), true},
        {QStringLiteral("Você está usando a versão mais recente disponível."), true},
        {QStringLiteral("VOCÊ ESTÁ USANDO A VERSÃO MAIS RECENTE DISPONÍVEL."), true},
        {QStringLiteral("O app está atualizado!"), true},
        {QStringLiteral("You are using the latest available version."), true},
        {QStringLiteral("You\u2019re up to date!"), false}, // a typographic apostrophe
        {QStringLiteral("You're up to date! Enjoy."), false},
        {QStringLiteral("up to date"), false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUpToDateStatus(c.text), c.upToDate) << c.text.toStdString();
}

TEST(UpdateCardRules, SubtitleTable)
{
    using S = UpdateSubtitle;
    struct Case {
        QString message;
        S kind;
    };
    const Case cases[] = {
        {QString(), S::ReadySubtitle},
        {QStringLiteral(" You're Up to Date!\n"), S::NoneAvailable},
        {QStringLiteral("O APP ESTÁ ATUALIZADO!"), S::NoneAvailable},
        {runningFromDownloadLocationText(), S::QuarantineError},
        {QStringLiteral("The disk is a read-only volume here"), S::QuarantineError},
        {QStringLiteral("Read-only volume"), S::Message}, // the test is case-sensitive
        {feedParseErrorText(), S::FeedError},
        {QStringLiteral("an error occurred while parsing the update feed"), S::Message},
        {QStringLiteral("Connection refused"), S::Message},
    };
    for (const Case& c : cases)
        EXPECT_EQ(updateSubtitleKind(c.message), c.kind) << c.message.toStdString();
    EXPECT_EQ(updateCardSubtitle(QStringLiteral("Connection refused")), "Connection refused");
    EXPECT_EQ(updateCardSubtitle(QString()), localized("updates_ready_subtitle"));
    EXPECT_EQ(updateCardSubtitle(feedParseErrorText()), localized("updates_feed_error"));
}

TEST(UpdateCardRules, TitleWithAndWithoutAVersion)
{
    EXPECT_EQ(updateCardTitle(true, QStringLiteral("1.4.0 (140)")), "Version 1.4.0 (140) available");
    EXPECT_EQ(updateCardTitle(true, QString()), "Version  available");
    EXPECT_EQ(updateCardTitle(false, QStringLiteral("1.4.0")), localized("updates_ready_title"));
}

} // namespace
} // namespace sz::settings
