/*
 * Checks the settings logic and the screen rules without building the screen. Text parsers run
 * against tables of accepted and refused input, and the settings object writes to a real store
 * while a counter records each refresh it asks for. The state rule is called with plain values,
 * and the reveal test runs a full scan over real files with a fake workspace as the receiver.
 */
#include "TrashFixture.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "strings/AppLanguage.h"
#include "support/FakeWorkspace.h"
#include "tools/trash/TrashDownloadsSettings.h"

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::trash;
using sz::test::TrashFixture;

namespace {

TEST(TrashSettingsPanel, FieldTextsWithinTheirRanges)
{
    // Whole numbers from 0 to 9999 pass, with blanks around them dropped. "0" must give 0 and not
    // nullopt, because zero days is a valid age.
    const std::vector<std::pair<const char*, std::optional<int>>> ages = {
        {"0", 0},
        {"7", 7},
        {" 30 ", 30},
        {"9999", 9999},
        {"10000", std::nullopt},
        {"-1", std::nullopt},
        {"1.5", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& [text, value] : ages)
        EXPECT_EQ(parseAgeText(QString::fromLatin1(text)), value) << text;
    // The result is kept to one decimal, so 2.54 gives 2.5. Yet 0.05 is refused and not rounded up
    // to 0.1.
    const std::vector<std::pair<const char*, std::optional<double>>> limits = {
        {"5.0", 5.0},
        {"2.5", 2.5},
        {"0.1", 0.1},
        {"999", 999.0},
        {"0.05", std::nullopt},
        {"1000", std::nullopt},
        {"0", std::nullopt},
        {"x", std::nullopt},
        {"2.54", 2.5},
    };
    for (const auto& [text, value] : limits)
        EXPECT_EQ(parseLimitText(QString::fromLatin1(text)), value) << text;
}

TEST(TrashSettingsPanel, StoresClampedValuesAndRefreshesTheMonitorWhenItShould)
{
    Defaults d;
    int refreshes = 0;
    TrashDownloadsSettings s(d, [&] { ++refreshes; });
    // Nothing has been set yet, so these four are the values read for missing keys.
    EXPECT_EQ(s.minimumTrashAgeDays(), 7);
    EXPECT_EQ(s.trashMonitorLimitGB(), 5.0);
    EXPECT_TRUE(s.finalReport());
    EXPECT_TRUE(s.keepInBackground());

    // Ages: typed 0 stores 0, a refused text changes nothing, a negative value is stored as 0.
    EXPECT_TRUE(s.submitTrashAge(QStringLiteral("0")));
    EXPECT_EQ(sz::prefs::stored(d, sz::prefs::trashDownloadsMinimumTrashAgeDays), 0);
    // A stored 0 must come back as 0; only a missing key reads as 7.
    EXPECT_EQ(minimumAgeDays(d, sz::prefs::name(sz::prefs::trashDownloadsMinimumTrashAgeDays)), 0);
    EXPECT_FALSE(s.submitDownloadsAge(QStringLiteral("10000")));
    // Asks for the key itself, since reading the value could return a default and hide a write.
    EXPECT_FALSE(d.contains(sz::prefs::name(sz::prefs::trashDownloadsMinimumDownloadsAgeDays)));
    s.setMinimumDownloadsAgeDays(-4);
    EXPECT_EQ(sz::prefs::stored(d, sz::prefs::trashDownloadsMinimumDownloadsAgeDays), 0);

    // The limit with the monitor off only stores; the switch refreshes either way.
    EXPECT_TRUE(s.submitLimit(QStringLiteral("2.5")));
    EXPECT_EQ(d.getDouble(QStringLiteral("trashMonitorLimitGB")), 2.5);
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(s.showsBackgroundWarning());
    EXPECT_FALSE(s.limitFieldEnabled());
    s.setTrashMonitorEnabled(true);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(s.showsBackgroundWarning());
    EXPECT_TRUE(s.limitFieldEnabled());
    // The setter raises 0.01 to the lower bound 0.1, where typed text that low is refused. With
    // the monitor on, a new limit also refreshes.
    s.setTrashMonitorLimitGB(0.01);
    EXPECT_EQ(d.getDouble(QStringLiteral("trashMonitorLimitGB")), 0.1);
    EXPECT_EQ(refreshes, 2);
    s.setTrashMonitorEnabled(false);
    EXPECT_EQ(refreshes, 3);

    // Without background monitoring the row is off whatever its switch says.
    d.setBool(QStringLiteral("keepInBackground"), false);
    s.setTrashMonitorEnabled(true);
    EXPECT_FALSE(s.keepInBackground());
    EXPECT_TRUE(s.showsBackgroundWarning());
    EXPECT_FALSE(s.limitFieldEnabled());

    s.setFinalReport(false);
    EXPECT_EQ(sz::prefs::stored(d, sz::prefs::showFinalReport_trash), false);
}

TEST(TrashScreenRules, WhichState)
{
    struct State {
        bool queued, scanning;
        int categories;
        const char* state;
    };
    // Scanning wins over everything, then waiting in the queue; the category count decides only
    // when both are false.
    const State states[] = {
        {true, false, 2, "waiting"},
        {true, true, 0, "scanning"},
        {false, true, 2, "scanning"},
        {false, false, 2, "results"},
        {false, false, 0, "allClean"},
    };
    for (const State& c : states)
        EXPECT_EQ(TrashDownloadsManager::contentState(c.queued, c.scanning, c.categories), QString::fromLatin1(c.state));
}

TEST(TrashScreenRules, RevealShowsOnlyListedItems)
{
    TrashFixture f;
    const QString path = f.trashed(QStringLiteral("a.txt"), 10, f.daysAgo(30), f.daysAgo(30));
    test::FakeWorkspace workspace;
    auto services = f.services();
    services.workspace = &workspace;
    TrashDownloadsManager m(services);
    ASSERT_TRUE(TrashFixture::scanned(m));
    m.revealItem(TrashFixture::id(TrashFixture::item(m, QStringLiteral("a.txt"))));
    m.revealItem(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The random id adds nothing. Had the scan missed a.txt, its id would be empty and this list
    // too.
    EXPECT_EQ(workspace.revealed, QStringList{path});
}

} // namespace
