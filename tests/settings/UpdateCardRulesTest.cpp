// The update card's subtitle rules and the up-to-date sentences.

#include "settings/UpdateCardRules.h"
#include "settings/UpdaterEngine.h"
#include "core/Localized.h"
#include "platform/AppUpdateManager.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace sz::settings {
namespace {

// The whole sentence has to match, with case and surrounding blanks ignored: "  YOU'RE UP TO
// DATE!\n" passes, while the same sentence followed by " Enjoy." and the bare fragment "up to
// date" do not. Upper-case accented letters must fold too, as the Portuguese rows show. An empty
// text is not up to date, which keeps "never checked" apart from a check that found nothing.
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
    // The text is streamed into the failure message because the rows have no name of their own.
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
    // The message alone picks the kind. The quarantine kind is found by a part of the sentence,
    // since "read-only volume" counts in the middle of a longer text. Anything not recognised
    // falls through to Message instead of being dropped, so the parse sentence starting with a
    // small "an" is shown as it came.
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
    // The kind decides whose words are shown: a Message passes through unchanged, while an empty
    // text or the feed parse error is replaced by a localized sentence.
    EXPECT_EQ(updateCardSubtitle(QStringLiteral("Connection refused")), "Connection refused");
    EXPECT_EQ(updateCardSubtitle(QString()), localized("updates_ready_subtitle"));
    EXPECT_EQ(updateCardSubtitle(feedParseErrorText()), localized("updates_feed_error"));
}

TEST(UpdateCardRules, TitleWithAndWithoutAVersion)
{
    EXPECT_EQ(updateCardTitle(true, QStringLiteral("1.4.0 (140)")), "Version 1.4.0 (140) available");
    // An empty version is still put into the title, so the blank before it and the blank after it
    // meet and two blanks are expected. The expected titles on this line and the one above are
    // literal English, so they hold only while the title comes out in English.
    EXPECT_EQ(updateCardTitle(true, QString()), "Version  available");
    // Without an available update the version is ignored, even when one is passed.
    EXPECT_EQ(updateCardTitle(false, QStringLiteral("1.4.0")), localized("updates_ready_title"));
}

// The card's rows for each state the service publishes. Fault: a green check stood beside
// "Updates haven't been configured yet.": the symbol said up to date while no check could run.
TEST(UpdateCardRules, CardStateForEachServiceState)
{
    // The fields down to message are what goes into updateCardState; those from symbol on are what
    // must come out.
    struct Case {
        const char* name;
        bool checking;
        bool available;
        bool failed; // nothing is known of updates: no check could run, or none answered
        QString version;
        QString message;
        const char* symbol;
        bool orange;
        const char* titleKey;
        QString titleArgument;
        const char* subtitleKey; // "": the message itself
        bool download;
    };
    const QString found = QStringLiteral("A new version is ready to download and install.");
    // The symbol has an order of precedence. An available update wins over a failure: the last row
    // has both set and still expects the orange arrow and the download button. A failure alone
    // gives the orange exclamation mark, and everything else, a running check included, keeps the
    // check mark that is not orange.
    const Case cases[] = {
        {"never checked", false, false, false, {}, {}, "checkmark.seal.fill", false, "updates_ready_title", {}, "updates_ready_subtitle",
            false},
        {"checking", true, false, false, {}, QStringLiteral("Checking for updates..."), "checkmark.seal.fill", false, "updates_ready_title",
            {}, "", false},
        {"found", false, true, false, QStringLiteral("1.4.0 (140)"), found, "arrow.down.circle.fill", true, "updates_available_title",
            QStringLiteral("1.4.0 (140)"), "", true},
        {"found without a version", false, true, false, {}, found, "arrow.down.circle.fill", true, "updates_available_title", {}, "", true},
        {"none", false, false, false, QStringLiteral("1.4.0"), QStringLiteral("You're up to date!"), "checkmark.seal.fill", false,
            "updates_ready_title", {}, "updates_none_available", false},
        {"not configured", false, false, true, {}, localized("updates_not_configured"), "exclamationmark.circle.fill", true,
            "updates_ready_title", {}, "", false},
        {"from its download place", false, false, true, {}, runningFromDownloadLocationText(), "exclamationmark.circle.fill", true,
            "updates_ready_title", {}, "updates_quarantine_error", false},
        {"unreadable feed", false, false, true, {}, feedParseErrorText(), "exclamationmark.circle.fill", true, "updates_ready_title", {},
            "updates_feed_error", false},
        {"other error, update still known", false, true, true, QStringLiteral("1.4.0"), QStringLiteral("Connection refused"),
            "arrow.down.circle.fill", true, "updates_available_title", QStringLiteral("1.4.0"), "", true},
    };
    for (const Case& c : cases) {
        // The failure flag goes last in the call, although it is the third flag in the table.
        // Three of the five arguments are bool, so swapping two of them would still compile.
        const UpdateCardState s = updateCardState(c.checking, c.available, c.version, c.message, c.failed);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.statusSymbol, QLatin1String(c.symbol));
        EXPECT_EQ(s.statusOrange, c.orange);
        EXPECT_EQ(s.titleKey, QLatin1String(c.titleKey));
        // The argument is filled only for an available update: the "none" row passes version 1.4.0
        // and expects an empty argument.
        EXPECT_EQ(s.titleArgument, c.titleArgument);
        EXPECT_EQ(s.subtitleKey, QLatin1String(c.subtitleKey));
        // Key and message exclude each other. "checking" has no key, so its message must come back
        // word for word; "unreadable feed" has the key updates_feed_error, so its message must be
        // empty.
        EXPECT_EQ(s.subtitleMessage, QString(c.subtitleKey).isEmpty() ? c.message : QString());
        EXPECT_EQ(s.showsDownload, c.download);
        EXPECT_EQ(s.checkBusy, c.checking);
    }
}

TEST(UpdateCardRules, FrequencyPulseLabelsAndStacking)
{
    // The calendar pulses between off and the others, never among daily, weekly and monthly.
    EXPECT_NE(frequencyRowTrigger(QStringLiteral("off")), frequencyRowTrigger(QStringLiteral("daily")));
    // Triggers are compared with each other and not with fixed values: what matters is whether the
    // value changes, since a change is what sets off the pulse.
    EXPECT_EQ(frequencyRowTrigger(QStringLiteral("daily")), frequencyRowTrigger(QStringLiteral("weekly")));
    EXPECT_EQ(frequencyRowTrigger(QStringLiteral("weekly")), frequencyRowTrigger(QStringLiteral("monthly")));

    EXPECT_EQ(frequencyLabelKey(QStringLiteral("off")), "updates_frequency_off");
    EXPECT_EQ(frequencyLabelKey(QStringLiteral("monthly")), "updates_frequency_monthly");
    // An unknown frequency is returned as its own label, not as an empty text or as one of the
    // known keys.
    EXPECT_EQ(frequencyLabelKey(QStringLiteral("hourly")), "hourly");

    struct Case {
        QString open; // empty: no dropdown open
        int checkZ;
        int frequencyZ;
        bool border;
    };
    // The value 1000 lifts a row above its neighbour. With nothing open the check row has it; with
    // "updates" open the frequency row takes it over, so the two are never lifted together. With
    // "idioma" open both stay at 0.
    const Case cases[] = {
        {QString(), 1000, 0, true}, {QStringLiteral("updates"), 0, 1000, false},
        {QStringLiteral("idioma"), 0, 0, true}, // another dropdown: the border stays
    };
    for (const Case& c : cases) {
        // The check row needs to know only whether some dropdown is open, the other two rules need
        // to know which one.
        EXPECT_EQ(checkRowZ(!c.open.isEmpty()), c.checkZ) << c.open.toStdString();
        EXPECT_EQ(frequencyRowZ(c.open), c.frequencyZ) << c.open.toStdString();
        EXPECT_EQ(updateGroupBorderShown(c.open), c.border) << c.open.toStdString();
    }
}

// A manager that does no work of its own: publish() goes through the base class's setters, so the
// card reads the state the way it would from a real one. checks counts only checkForUpdates(), the
// call that starting a download must make, and can begins as false so that the refusal is tested
// first.
class CountingUpdates final : public AppUpdateManager {
public:
    bool can = false;
    int checks = 0;
    void start() override {}
    void checkForUpdateInformation() override {}
    bool canCheckForUpdates() const override { return can; }
    void checkForUpdates() override { ++checks; }
    void publish(bool checking, bool available, const QString& version, const QString& message)
    {
        setChecking(checking);
        setUpdateAvailable(available);
        setAvailableVersion(version);
        setStatusMessage(message);
    }
};

// The card reads the update manager through its class: what it published shows, and an object
// that only carries properties of the same names is no update manager (shown as never checked).
TEST(UpdateCardRules, TheCardReadsTheUpdateManagerItself)
{
    const UpdateCardText text;
    CountingUpdates m;
    m.publish(false, true, QStringLiteral("1.4.0 (140)"), QStringLiteral("A new version is ready to download and install."));
    QVariantMap shown = text.cardState(&m);
    EXPECT_TRUE(shown.value(QStringLiteral("updateAvailable")).toBool());
    EXPECT_EQ(shown.value(QStringLiteral("titleKey")).toString(), "updates_available_title");
    EXPECT_EQ(shown.value(QStringLiteral("titleArgument")).toString(), "1.4.0 (140)");
    EXPECT_TRUE(shown.value(QStringLiteral("showsDownload")).toBool());
    m.publish(true, false, {}, QStringLiteral("Checking for updates..."));
    // The map is a snapshot, so it has to be fetched again after each publish. The second one must
    // also clear updateAvailable, which the first had set.
    shown = text.cardState(&m);
    EXPECT_TRUE(shown.value(QStringLiteral("checkBusy")).toBool());
    EXPECT_FALSE(shown.value(QStringLiteral("updateAvailable")).toBool());

    QObject lookalike;
    lookalike.setProperty("isChecking", true);
    lookalike.setProperty("updateAvailable", true);
    lookalike.setProperty("availableVersion", QStringLiteral("9.9"));
    lookalike.setProperty("statusMessage", QStringLiteral("Connection refused"));
    // A null manager is allowed and gives the never-checked card. It is the yardstick for the
    // lookalike: comparing the whole maps would reveal a single value, such as "9.9", read by
    // property name.
    const QVariantMap never = text.cardState(nullptr);
    EXPECT_EQ(never.value(QStringLiteral("subtitleKey")).toString(), "updates_ready_subtitle");
    EXPECT_EQ(text.cardState(&lookalike), never);
}

TEST(UpdateCardRules, DownloadStartsTheUpdaterOnlyWhenItCanCheck)
{
    CountingUpdates m;
    EXPECT_FALSE(startDownloadAndInstall(m));
    EXPECT_EQ(m.checks, 0);
    // The same object is asked again after the flag changes, so the answer has to be read at each
    // call and not remembered. The count goes from 0 to 1, one start for one accepted call.
    m.can = true;
    EXPECT_TRUE(startDownloadAndInstall(m));
    EXPECT_EQ(m.checks, 1);
}

} // namespace
} // namespace sz::settings
