/*
 * Checks which modules a scan takes in, how a run's progress is kept per module, and the texts and
 * byte figures shown for a finished scan. The module cases pass visibility, availability and disk
 * access as plain inputs and compare sorted lists, because the enabled modules come back as an
 * unordered set. The board test is one long sequence: reset hands out a run token, later markings
 * must carry it, and each expectation builds on the state left by the lines before it.
 */
#include "scan/ScanCompletion.h"
#include "scan/ScanModules.h"
#include "scan/ScanStatusBoard.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sz::scan {
namespace {

QStringList sorted(const QSet<QString>& s)
{
    QStringList out(s.begin(), s.end());
    out.sort();
    return out;
}

struct EnabledCase {
    const char* name;
    QStringList hidden;
    QHash<QString, bool> availability;
    bool access;
    QStringList enabled; // sorted
    // Expected only when the privacy module is visible and access is missing. Switching it off
    // through availability still reports the skip, hiding it does not.
    bool privacySkipped;
};

class EnabledModulesTest : public ::testing::TestWithParam<EnabledCase> {};

TEST_P(EnabledModulesTest, FollowVisibilityAvailabilityAndAccess)
{
    const EnabledCase& c = GetParam();
    ModuleInputs in;
    in.visible = [&](const QString& k) { return !c.hidden.contains(k); };
    in.availability = c.availability;
    in.privacyHasFullDiskAccess = c.access;
    // Starts false, so a call that leaves the flag untouched reads as not skipped.
    bool skipped = false;
    EXPECT_EQ(sorted(enabledScanModules(in, &skipped)), c.enabled);
    EXPECT_EQ(skipped, c.privacySkipped);
}

// Baseline the cases subtract from. The safe depth can stand for the others because a later test
// holds the sets equal at each depth.
const QStringList kAll = sorted(globalScanModules(ScanDepth::safe));
QStringList without(QStringList l, const QString& k)
{
    l.removeAll(k);
    return l;
}

// Login items and scheduled tasks share the one module bgservices, so it drops out only when both
// are gone; one of them off leaves the full list.
INSTANTIATE_TEST_SUITE_P(Cases, EnabledModulesTest,
    ::testing::Values(EnabledCase{"everything", {}, {}, true, kAll, false},
        EnabledCase{"no access", {}, {}, false, without(kAll, "privacysweep"), true},
        EnabledCase{"privacy switched off, no access", {}, {{"privacysweep", false}}, false, without(kAll, "privacysweep"), true},
        EnabledCase{"privacy hidden, no access", {"showToolPrivacy"}, {}, false, without(kAll, "privacysweep"), false},
        EnabledCase{"login items off, scheduled tasks on", {}, {{"loginitems", false}}, true, kAll, false},
        EnabledCase{"both background tools hidden", {"showTool_loginItems", "showTool_scheduledTasks"}, {}, true,
            without(kAll, "bgservices"), false},
        EnabledCase{"a tool switched off", {}, {{"storage", false}, {"caches", true}}, true, without(kAll, "storage"), false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, and names must stay
        // unique: "no access" becomes "no_access".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(ScanModules, TheSameElevenAtEveryDepthAndDisplayOrderPutsBackgroundServicesEighth)
{
    EXPECT_EQ(globalScanModules(ScanDepth::safe).size(), 11);
    EXPECT_EQ(globalScanModules(ScanDepth::safe), globalScanModules(ScanDepth::deep));
    EXPECT_EQ(globalScanModules(ScanDepth::complete), globalScanModules(ScanDepth::deep));
    auto all = [](const QString&) { return true; };
    // The input order does not matter: bgservices unfolds into its two tools at its display place,
    // and an unknown key is dropped.
    EXPECT_EQ(orderedScanModules({"maintenance", "lipo", "bgservices", "unknown"}, all),
        (QStringList{"lipo", "loginitems", "scheduledtasks", "maintenance"}));
    auto noBackground = [](const QString& k) { return k != "showTool_loginItems" && k != "showTool_scheduledTasks"; };
    EXPECT_EQ(orderedScanModules({"bgservices", "storage"}, noBackground), QStringList{"storage"});
    auto noLoginItems = [](const QString& k) { return k != "showTool_loginItems"; };
    EXPECT_EQ(backgroundServicesScanModules(noLoginItems), QStringList{"scheduledtasks"});
}

TEST(ScanModules, DepthsCompareByTheirOrderAndOnlyExactTextsNameOne)
{
    EXPECT_TRUE(isDeeper(ScanDepth::deep, ScanDepth::complete));
    EXPECT_FALSE(isDeeper(ScanDepth::safe, ScanDepth::safe));
    EXPECT_EQ(requestedDepth("complete"), ScanDepth::complete);
    for (const char* other : {"Deep", "", "deeper", " safe"})
        EXPECT_EQ(requestedDepth(other), ScanDepth::safe) << other;
}

TEST(ScanStatusBoard, KeepsTheRunsKeysAndTheDepthTheyCompletedAt)
{
    ScanStatusBoard board;
    // A repeated key is kept once, at its first position.
    const auto run = board.reset({"lipo", "storage", "lipo"}, ScanDepth::complete);
    EXPECT_EQ(board.keys(), (QStringList{"lipo", "storage"}));
    EXPECT_TRUE(board.setScanStatus(run, ScanStatus::complete, {"caches"}).isEmpty()) << "no entry is made";
    EXPECT_EQ(board.keys().size(), 2);
    board.setScanStatus(run, ScanStatus::complete, {"lipo"});
    EXPECT_EQ(board.confidence("lipo"), ScanDepth::complete);
    // Going back to running discards the depth recorded by the earlier completion.
    board.setScanStatus(run, ScanStatus::running, {"lipo"});
    EXPECT_EQ(board.confidence("lipo"), std::nullopt);
    board.setScanStatus(run, ScanStatus::running, {"storage"});

    // A stopped run: running goes back to pending and its later markings count no more.
    board.stop(run);
    EXPECT_EQ(board.status("lipo"), ScanStatus::pending);
    EXPECT_EQ(board.status("storage"), ScanStatus::pending);
    EXPECT_TRUE(board.setScanStatus(run, ScanStatus::complete, {"lipo"}).isEmpty());

    // A later run is not touched by an earlier one.
    const auto next = board.reset({"lipo"}, ScanDepth::safe);
    EXPECT_TRUE(board.setScanStatus(run, ScanStatus::complete, {"lipo"}).isEmpty());
    EXPECT_EQ(board.status("lipo"), ScanStatus::pending);
    board.setScanStatus(next, ScanStatus::complete, {"lipo"});
    EXPECT_EQ(board.statusesValue(), (QVariantMap{{"lipo", "complete"}}));
    EXPECT_EQ(board.confidenceValue(), (QVariantMap{{"lipo", "safe"}}));
    // Clearing ends the current run as well, so even the newest token marks nothing afterwards.
    board.clear();
    EXPECT_TRUE(board.keys().isEmpty());
    EXPECT_TRUE(board.setScanStatus(next, ScanStatus::complete, {"lipo"}).isEmpty());
}

TEST(ScanCompletion, DurationTexts)
{
    EXPECT_EQ(formatScanDuration(42.4), "42s");
    EXPECT_EQ(formatScanDuration(75), "1m 15s");
    EXPECT_EQ(formatScanDuration(0), "0s");
    // Fractions are cut, not rounded, and minutes are not folded into hours: 3725 is 62 * 60 + 5.
    EXPECT_EQ(formatScanDuration(3725.9), "62m 5s");
}

TEST(ScanCompletion, MemoryFiguresThatAreNoNumberOrOutOfRangeNeverBecomeGarbage)
{
    EXPECT_EQ(wholeBytes(std::nullopt), 0);
    EXPECT_EQ(wholeBytes(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(wholeBytes(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(wholeBytes(-5.0), 0);
    // A finite value too large for qint64 is held at the maximum, since converting it directly
    // would be undefined behaviour; infinity gives 0 instead.
    EXPECT_EQ(wholeBytes(1e30), std::numeric_limits<qint64>::max());
    EXPECT_EQ(wholeBytes(2'500'000'000.9), 2'500'000'000);
}

} // namespace
} // namespace sz::scan
