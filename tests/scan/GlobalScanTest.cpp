/*
 * Runs GlobalScan from start to end on a hand-moved clock and checks when modules are marked,
 * which tools are started, how a run ends and what it stores. The tools and the run's status
 * observer write to one shared log, each line led by the clock's ms, so order and timing can be
 * compared as plain text. A test sets up tools and defaults, calls run() and then moves the timer;
 * no timed step happens before that. Each end of a run adds one bool to `ended`: true for
 * completion, false for cancellation. The parameterised part repeats the standard run and stops it
 * at a different moment in each case.
 */
#include "ScanFakes.h"

#include "core/AppHealthManager.h"
#include "core/TextFormat.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace sz::scan::test {
namespace {

// Every tool's scan length in the standard fixture, in ms of the fake clock.
const std::map<QString, int> kDurations{{key::lipo, 3000}, {key::bgServices, 1000}, {key::caches, 2000}, {key::trash, 500},
    {key::largeFiles, 3000}, {key::duplicates, 1000}, {key::oldFiles, 2000}, {key::privacy, 1000}, {key::storage, 1000}, {key::cloud, 500},
    {key::maintenance, 1000}};

QSet<QString> allModules() { return globalScanModules(ScanDepth::safe); }

// The order of the members matters, as they are built from top to bottom: the tools keep
// references to `timer` and `log`, the health manager is given `defaults` and `wall`, and `scan`
// is given nearly all of them. A new member that `scan` needs belongs above it.
class GlobalScanTest : public ::testing::Test {
protected:
    GlobalScanTest()
    {
        // The lookup throws for a key that stepOrder() does not list. The keys name tools, not
        // modules: the one bgservices tool serves both loginitems and scheduledtasks.
        for (const auto& [k, ms] : kDurations)
            (*tools)[k].duration = ms;
    }

    // Only starts the run; the caller moves the clock afterwards. The depth passed here is
    // separate from the automaticScanDepth default, and the tests of deeper runs set both.
    void run(RunKind kind, QSet<QString> modules, ScanDepth confidence = ScanDepth::safe)
    {
        GlobalScan::Request r;
        r.kind = kind;
        r.modules = std::move(modules);
        r.confidence = confidence;
        // The token belongs to the source now in `stop`. A source once asked to stop stays so, and
        // a later run then needs a fresh one put there first.
        r.stop = stop.get_token();
        r.observer.status = [this](const QString& k, ScanStatus s) {
            log << QStringLiteral("%1 mark %2 %3").arg(timer.now()).arg(k, statusText(s));
        };
        r.ended = [this](bool completed) { ended << completed; };
        scan.start(std::move(r));
    }
    // A module without an entry gives an empty text, which equals no status, so a check for
    // `pending` also shows that the module belongs to the run.
    QString status(const QString& k) const { return scan.scanModuleStatuses().value(k).toString(); }
    // The log lines at or after `from` ms that mention `what`.
    QStringList linesWith(const QString& what) const
    {
        // Searches the whole log for a plain substring and keeps its order. The spaces in " start
        // " limit it to the tools' start lines, while a bare module name brings its marks, starts
        // and ends alike.
        QStringList out;
        for (const QString& l : log)
            if (l.contains(what))
                out << l;
        return out;
    }

    sz::test::ScopedDefaults defaults;
    FakeScanTimer timer;
    QStringList log;
    std::shared_ptr<FakeToolSet> tools = std::make_shared<FakeToolSet>(timer, log);
    sz::test::FakeClock wall;
    AppHealthManager health{*defaults, wall};
    FakeFeedback feedback;
    GlobalScan scan{GlobalScan::Services{tools, &*defaults, &timer, &wall, &health, &feedback}};
    std::stop_source stop;
    QList<bool> ended;
};

TEST_F(GlobalScanTest, GlobalRunTakesTheFirstGroupTogetherThenEachModuleInTurnWithItsPauses)
{
    tools->operator[](key::privacy).access = true;
    run(RunKind::global, allModules());
    // The listing order is not the scanning order: loginitems stands after privacysweep here, yet
    // the log shows it marked at 2000 with the first group.
    EXPECT_EQ(scan.scanModules(),
        (QStringList{"lipo", "caches", "trashdownloads", "largefiles", "duplicatefiles", "oldfiles", "privacysweep", "loginitems",
            "scheduledtasks", "storage", "cloudoptimizer", "maintenance"}));
    timer.runUntil(60000);

    // The whole log is compared, so an extra, missing or swapped line fails, even among lines of
    // the same ms. A tool's end comes before its module's complete mark, and the next module
    // follows 1 s later, as with largefiles complete at 9000 and duplicatefiles running at 10000.
    const QStringList expected{
        // the 2 s delay, then the four first-group scans at once
        "2000 mark lipo running",
        "2000 lipo start safe",
        "2000 mark loginitems running",
        "2000 mark scheduledtasks running",
        "2000 bgservices start safe",
        "2000 mark caches running",
        "2000 caches start safe",
        "2000 mark trashdownloads running",
        "2000 trashdownloads start safe",
        "2500 end trashdownloads",
        "2500 mark trashdownloads complete",
        "3000 end bgservices",
        "3000 mark loginitems complete",
        "3000 mark scheduledtasks complete",
        "4000 end caches",
        "4000 mark caches complete",
        "5000 end lipo",
        "5000 mark lipo complete",
        // the wait sees the group done at its next look, then 1 s
        "6000 mark largefiles running",
        "6000 largefiles start safe",
        "9000 end largefiles",
        "9000 mark largefiles complete",
        "10000 mark duplicatefiles running",
        "10000 duplicatefiles start safe",
        "11000 end duplicatefiles",
        "11000 mark duplicatefiles complete",
        "12000 mark oldfiles running",
        "12000 oldfiles start safe",
        "14000 end oldfiles",
        "14000 mark oldfiles complete",
        "15000 mark privacysweep running",
        "15000 privacysweep start safe",
        "16000 end privacysweep",
        "16000 select safe",
        "16000 mark privacysweep complete",
        "17000 mark storage running",
        "17000 storage start safe",
        "18000 end storage",
        "18000 mark storage complete",
        "19000 mark cloudoptimizer running",
        "19000 cloudoptimizer start safe",
        "19500 end cloudoptimizer",
        "19500 mark cloudoptimizer complete",
        "20500 mark maintenance running",
        "20500 maintenance start safe",
        "21500 end maintenance",
        "21500 mark maintenance complete",
    };
    EXPECT_EQ(log, expected);
    // The completion after the last pause.
    EXPECT_EQ(ended, QList<bool>{true});
    EXPECT_EQ(feedback.sounds, 1);
    // Maintenance completes at 21500 and the pause after it still counts, which gives 22.5 s. The
    // clock has moved on to 60000 by now, so the duration must date from the end of the run.
    EXPECT_EQ(scan.lastScanDurationSeconds(), 22.5);
    EXPECT_EQ(scan.phase(), RunPhase::completed);
    EXPECT_FALSE(scan.isRunning());
    for (const QString& k : scan.scanModules()) {
        EXPECT_EQ(status(k), "complete") << k.toStdString();
        EXPECT_EQ(scan.scanModuleConfidence().value(k).toString(), "safe") << k.toStdString();
    }
}

TEST_F(GlobalScanTest, ToolsThatNeverFinishHoldTheRunOnlyForTheirBounds)
{
    for (const QString& k : {key::lipo, key::largeFiles, key::oldFiles, key::privacy, key::cloud})
        (*tools)[k].duration = -1;
    run(RunKind::global, allModules());
    timer.runUntil(200000);

    // Gives the ms of the first log line containing the text. Without such a line the empty string
    // converts to 0, which is none of the times expected below, so a missing mark fails the check.
    auto at = [this](const QString& line) { return linesWith(line).value(0).section(' ', 0, 0).toLongLong(); };
    // First group: 70 looks of 0.5 s (35 s) after the launch at 2 s, then the 1 s pause.
    EXPECT_EQ(at("mark largefiles running"), 2000 + 35000 + 1000);
    // Large files, old files and privacy: 40 looks (20 s) each; cloud files: 30 looks (15 s).
    EXPECT_EQ(at("mark largefiles complete"), 38000 + 20000);
    EXPECT_EQ(at("mark duplicatefiles running"), 59000);
    // Large files reach their bound at 58000 and the pause ends at 59000; duplicates take their
    // usual 1 s to 60000, and one more pause leads to 61000.
    EXPECT_EQ(at("mark oldfiles running"), 61000);
    EXPECT_EQ(at("mark oldfiles complete"), 61000 + 20000);
    EXPECT_EQ(at("mark privacysweep running"), 82000);
    EXPECT_EQ(at("mark privacysweep complete"), 82000 + 20000);
    // Privacy reaches its bound at 102000; a pause, 1 s of storage and a second pause make 105000.
    EXPECT_EQ(at("mark cloudoptimizer running"), 105000);
    EXPECT_EQ(at("mark cloudoptimizer complete"), 105000 + 15000);
    EXPECT_EQ(at("mark maintenance running"), 121000);
    EXPECT_EQ(ended, QList<bool>{true});
    EXPECT_EQ(scan.lastScanDurationSeconds(), 123.0);
    EXPECT_EQ(scan.lastScanTimeElapsed(), "2m 3s");

    // The thinning scan outlived the run; its end still completes its module.
    EXPECT_EQ(status("lipo"), "running");
    (*tools)[key::lipo].finish();
    EXPECT_EQ(status("lipo"), "complete");
}

TEST_F(GlobalScanTest, ToolsHoldingSuitableResultsAreNotScannedAgainButKeepTheirPauses)
{
    for (auto& [k, t] : tools->tools) {
        t->scanned = true;
        t->lastDepth = ScanDepth::complete;
    }
    defaults->setString("automaticScanDepth", "complete");
    run(RunKind::global, allModules(), ScanDepth::complete);
    timer.runUntil(60000);
    // Only maintenance diagnoses in every run.
    EXPECT_EQ(linesWith(" start "), QStringList{"9000 maintenance start complete"});
    // The only line for this module: it is marked complete without having been marked running. The
    // first group's pause ends at 3000, and five more pauses, for largefiles to storage, lead to
    // cloudoptimizer at 8000.
    EXPECT_EQ(linesWith("largefiles"), QStringList{"3000 mark largefiles complete"});
    EXPECT_EQ(linesWith("cloudoptimizer"), QStringList{"8000 mark cloudoptimizer complete"});
    EXPECT_EQ(ended, QList<bool>{true});
    EXPECT_EQ(scan.scanModuleConfidence().value("lipo").toString(), "complete");

    // A deeper request scans the depth tools again, at the new depth.
    log.clear();
    defaults->setString("automaticScanDepth", "deep");
    run(RunKind::global, allModules(), ScanDepth::deep);
    // The clock already stands at 60000, so the second run needs a step relative to now;
    // runUntil(60000) would not even get it through its 2 s delay.
    timer.runFor(60000);
    QStringList started;
    for (const QString& l : linesWith(" start "))
        started << l.section(' ', 1);
    EXPECT_EQ(started, (QStringList{"lipo start deep", "caches start deep", "privacysweep start deep", "maintenance start deep"}));
}

TEST_F(GlobalScanTest, DepthTextThatNamesNoDepthCountsAsSafe)
{
    (*tools)[key::lipo].lastDepth = ScanDepth::safe;
    (*tools)[key::caches].lastDepth = std::nullopt;
    // The capital D keeps this from being read as `deep`. If it were, lipo's safe results would
    // not do and a second start line would appear. Lipo's `scanned` flag is still false, so its
    // last depth alone spares it the scan.
    defaults->setString("automaticScanDepth", "Deep");
    run(RunKind::custom, {key::lipo, key::caches});
    timer.runUntil(20000);
    EXPECT_EQ(linesWith(" start "), QStringList{"2000 caches start safe"});
    EXPECT_EQ(status("lipo"), "complete");
}

TEST_F(GlobalScanTest, AToolAlreadyScanningIsJoinedNotStartedAgain)
{
    // Scans begun this way have no scheduled end and last until finish() is called. `starts` stays
    // 0 unless the run itself starts the tool.
    for (const QString& k : {key::lipo, key::caches, key::largeFiles, key::duplicates, key::privacy})
        (*tools)[k].beginOutsideScan();
    // Privacy's scan under way is at the requested depth already.
    (*tools)[key::privacy].lastDepth = ScanDepth::safe;
    run(RunKind::custom, {key::lipo, key::caches, key::largeFiles, key::duplicates, key::privacy});
    timer.runUntil(2000);
    EXPECT_EQ((*tools)[key::lipo].starts, 0);
    EXPECT_EQ((*tools)[key::caches].starts, 0);
    EXPECT_EQ(status("lipo"), "running");
    // The group's wait follows the joined scans.
    timer.runUntil(10000);
    EXPECT_EQ(scan.currentModule(), QString());
    EXPECT_EQ(scan.phase(), RunPhase::firstGroupWait);
    (*tools)[key::lipo].finish();
    (*tools)[key::caches].finish();
    EXPECT_EQ(status("lipo"), "complete");
    EXPECT_EQ(status("caches"), "complete");

    timer.runFor(1000); // the wait's next look and the pause
    // The group finished at 10000, is seen done at the look of 10500, and its pause ends at 11500,
    // so at 12000 largefiles is under way.
    timer.runFor(1000);
    EXPECT_EQ(status("largefiles"), "running");
    EXPECT_EQ((*tools)[key::largeFiles].starts, 0);
    (*tools)[key::largeFiles].finish();
    // Largefiles finished at 12000; the next look is at 12500 and the pause ends at 13500, exactly
    // where this step stops.
    timer.runFor(1500);
    // The duplicates finder's scan under way is awaited, not replaced.
    EXPECT_EQ(status("duplicatefiles"), "running");
    // Longer than the 20 s after which large files are given up, to show that the wait for
    // duplicates does not end at that bound.
    timer.runFor(30000);
    EXPECT_EQ(status("duplicatefiles"), "running");
    EXPECT_EQ((*tools)[key::duplicates].starts, 0);
    (*tools)[key::duplicates].finish();
    EXPECT_EQ(status("duplicatefiles"), "complete");
    timer.runFor(1000);
    EXPECT_EQ(status("privacysweep"), "running");
    (*tools)[key::privacy].finish();
    timer.runFor(3000);
    EXPECT_EQ(status("privacysweep"), "complete");
    for (const QString& k : {key::lipo, key::caches, key::largeFiles, key::duplicates, key::privacy})
        EXPECT_EQ((*tools)[k].starts, 0) << k.toStdString();
    EXPECT_EQ(ended, QList<bool>{true});
}

// Cancelled at each stage of the standard run: what finished before stays complete, nothing
// else shows complete (then or later), and no completion runs.
struct AbortCase {
    const char* stage;
    // A time in the standard run, whose steps are in the first test's log. Changing a duration or
    // pause can move a case into another stage while its name stays the same.
    qint64 at;
    QStringList completeBefore;
};

class GlobalScanAbortTest : public GlobalScanTest, public ::testing::WithParamInterface<AbortCase> {};

TEST_P(GlobalScanAbortTest, ACancelledRunShowsOnlyWhatWasScannedAsScanned)
{
    const AbortCase& c = GetParam();
    run(RunKind::global, allModules());
    timer.runUntil(c.at);
    stop.request_stop();
    // The clock stands still, but posted events and calls due now are run, so the end must be
    // reported in the same ms as the stop.
    timer.runFor(0);
    EXPECT_EQ(ended, QList<bool>{false}) << c.stage;
    EXPECT_FALSE(scan.isRunning());
    EXPECT_EQ(scan.phase(), RunPhase::cancelled);
    const QStringList startedBefore = linesWith(" start ");
    // The tools' scans go on in the tools and end later: none of it reaches the records.
    timer.runFor(120000);
    QStringList complete;
    for (const QString& k : scan.scanModules()) {
        // What was under way at the stop must not stay marked as running; in the case at 3500 that
        // concerns lipo and caches.
        EXPECT_NE(status(k), "running") << k.toStdString();
        if (status(k) == "complete")
            complete << k;
    }
    const QSet<QString> expected(c.completeBefore.begin(), c.completeBefore.end());
    EXPECT_EQ(QSet<QString>(complete.begin(), complete.end()), expected) << c.stage;
    EXPECT_EQ(linesWith(" start "), startedBefore) << "nothing starts after the cancellation";
    EXPECT_EQ(feedback.sounds, 0);
    EXPECT_TRUE(feedback.notices.isEmpty());
    EXPECT_EQ(scan.lastScanTimeElapsed(), QString());
    EXPECT_EQ(ended, QList<bool>{false});
}

// Holds from 5000 on, when lipo, the slowest of the group, ends.
const QStringList kFirstGroup{"lipo", "caches", "trashdownloads", "loginitems", "scheduledtasks"};

// Each time lies inside its stage. At 3500, trashdownloads has ended at 2500 and bgservices at
// 3000, but caches would end at 4000, so three modules are expected. At 10500, duplicatefiles is
// halfway through its 1 s and is left out.
INSTANTIATE_TEST_SUITE_P(Stages, GlobalScanAbortTest,
    ::testing::Values(AbortCase{"initial delay", 1000, {}},
        AbortCase{"first-group wait", 3500, {"trashdownloads", "loginitems", "scheduledtasks"}},
        AbortCase{"pause after the first group", 5500, kFirstGroup}, AbortCase{"large-files poll", 7000, kFirstGroup},
        AbortCase{"duplicates awaited", 10500, kFirstGroup + QStringList{"largefiles"}},
        AbortCase{"old-files poll", 13000, kFirstGroup + QStringList{"largefiles", "duplicatefiles"}},
        AbortCase{"privacy poll", 15500, kFirstGroup + QStringList{"largefiles", "duplicatefiles", "oldfiles"}},
        AbortCase{"storage awaited", 17500, kFirstGroup + QStringList{"largefiles", "duplicatefiles", "oldfiles", "privacysweep"}},
        AbortCase{"cloud poll", 19200, kFirstGroup + QStringList{"largefiles", "duplicatefiles", "oldfiles", "privacysweep", "storage"}},
        AbortCase{"maintenance awaited", 21000,
            kFirstGroup + QStringList{"largefiles", "duplicatefiles", "oldfiles", "privacysweep", "storage", "cloudoptimizer"}},
        AbortCase{"pause after maintenance", 22000,
            kFirstGroup + QStringList{"largefiles", "duplicatefiles", "oldfiles", "privacysweep", "storage", "cloudoptimizer", "maintenance"}}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.stage);
        // GoogleTest takes only letters, digits and underscores in these names, so `first-group
        // wait` becomes `first_group_wait`. The results must still differ from one another.
        name.replace(QRegularExpression("[^A-Za-z]"), "_");
        return name.toStdString();
    });

TEST_F(GlobalScanTest, AScanCutShortByTheAbortDoesNotCountAsScanned)
{
    run(RunKind::global, allModules());
    timer.runUntil(3500);
    ASSERT_EQ(status("lipo"), "running");
    // The window's abort asks the run to stop, then cancels the tools' scans, in one turn.
    stop.request_stop();
    (*tools)[key::lipo].finish(std::nullopt);
    (*tools)[key::caches].finish(std::nullopt);
    // Both scans ended after the stop request but before the event loop ran again. They set
    // `scanned` and sent scanFinished as a full scan does, only without a depth, and must not turn
    // their modules complete.
    timer.runFor(0);
    EXPECT_EQ(status("lipo"), "pending");
    EXPECT_EQ(status("caches"), "pending");
    EXPECT_EQ(ended, QList<bool>{false});
}

TEST_F(GlobalScanTest, WhatIsLeftOfACancelledRunChangesNothingInTheNextOne)
{
    // The first run starts the thinning scan and is cancelled while it goes on.
    (*tools)[key::lipo].duration = -1;
    run(RunKind::custom, {key::lipo, key::storage});
    timer.runUntil(2500);
    EXPECT_EQ(status("lipo"), "running");
    // Takes effect within the call, as the check below needs no step of the clock. It also reports
    // the first `false` in `ended`.
    scan.cancel();
    EXPECT_EQ(status("lipo"), "pending");

    // A new run starts; during its delay the old thinning scan ends.
    stop = std::stop_source();
    run(RunKind::custom, {key::lipo, key::storage});
    timer.runFor(1000);
    (*tools)[key::lipo].lastDepth = std::nullopt; // it was cut short: no results of a depth
    (*tools)[key::lipo].scanning = false;
    // Sent by hand because finish() would also set `scanned` and log an end. The clock is at 3500
    // and the second run's delay lasts until 4500, so that run has started no tool yet.
    emit(*tools)[key::lipo].scanFinished();
    EXPECT_EQ(status("lipo"), "pending") << "the first run's task marks nothing in the second";
    // The second run scans it itself.
    (*tools)[key::lipo].duration = 1000;
    // Ends the delay at 4500, where lipo is idle and has no depth, so it is started a second time.
    timer.runFor(1000);
    EXPECT_EQ(status("lipo"), "running");
    EXPECT_EQ((*tools)[key::lipo].starts, 2);
    timer.runFor(60000);
    EXPECT_EQ(status("lipo"), "complete");
    EXPECT_EQ(ended, (QList<bool>{false, true}));
}

TEST_F(GlobalScanTest, AStartWhileARunGoesOnReplacesIt)
{
    run(RunKind::custom, {key::storage});
    timer.runUntil(1000);
    run(RunKind::custom, {key::maintenance});
    EXPECT_EQ(ended, QList<bool>{false});
    timer.runFor(30000);
    EXPECT_EQ(scan.scanModules(), QStringList{"maintenance"});
    // The second run began at 1000; its 2 s delay and the 1 s pause after an empty first group
    // lead to 4000. Storage never starts, because its run was replaced during the delay.
    EXPECT_EQ(linesWith(" start "), QStringList{"4000 maintenance start safe"});
    EXPECT_EQ(ended, (QList<bool>{false, true}));
}

TEST_F(GlobalScanTest, ModulesOutsideTheRunSetAreNeitherReadNorPaused)
{
    run(RunKind::custom, {key::maintenance});
    timer.runUntil(30000);
    // 2 s delay, 1 s pause after the (empty) first group, then maintenance and its pause.
    EXPECT_EQ(log,
        (QStringList{
            "3000 mark maintenance running", "3000 maintenance start safe", "4000 end maintenance", "4000 mark maintenance complete"}));
    EXPECT_EQ(scan.lastScanDurationSeconds(), 5.0);
}

TEST_F(GlobalScanTest, PrivacySelectionFollowsTheKindOfRunAndAccess)
{
    defaults->setString("automaticScanDepth", "deep");
    (*tools)[key::privacy].access = false;
    run(RunKind::global, {key::privacy}, ScanDepth::deep);
    timer.runUntil(30000);
    EXPECT_EQ((*tools)[key::privacy].starts, 0) << "no access: no scan";
    // Missing access does not hold the module back: the selection is still applied and the module
    // ends complete.
    EXPECT_EQ(tools->selections, QList<PrivacySelection>{PrivacySelection::safe});
    EXPECT_EQ(status("privacysweep"), "complete");

    run(RunKind::custom, {key::privacy}, ScanDepth::deep);
    timer.runFor(30000);
    EXPECT_EQ(tools->selections, (QList<PrivacySelection>{PrivacySelection::safe, PrivacySelection::balanced}));
}

TEST_F(GlobalScanTest, CompletionStoresWhatHomesCardsAddUpToAndScoresTheMachine)
{
    (*tools)[key::caches].bytes = 600'000'000;
    (*tools)[key::trash].bytes = 1'500'000'000;
    (*tools)[key::duplicates].bytes = 5'000;
    // The total is Home's figure over its cards, whatever each tool would add by a rule of its own.
    tools->found = 1'234'567'890;
    tools->switches = {{"largefiles", false}, {"caches", false}};
    // An ordinary comparison with not-a-number is false, so a range check alone can miss it. The
    // expected score below passes 0 in its place.
    tools->inactive = std::numeric_limits<double>::quiet_NaN();
    tools->maintenancePending = true;
    // A custom scan of storage alone still counts what the other tools hold.
    run(RunKind::custom, {key::storage});
    const QDateTime before = wall.now();
    // The wall clock is set back an hour meanwhile: the duration does not follow it.
    wall.set(before.addSecs(-3600));
    // The run takes 2 s of delay, 1 s after the empty group, 1 s of storage and 1 s of pause,
    // hence the text `5s`.
    timer.runUntil(30000);

    ASSERT_EQ(ended, QList<bool>{true});
    const qint64 total = 1'234'567'890;
    EXPECT_EQ(scan.lastScanTotalBytes(), total);
    EXPECT_EQ(scan.lastScanTotalSize(), formatByteCount(total));
    EXPECT_EQ(defaults->stringOr("lastScanTotalSize", {}), formatByteCount(total));
    EXPECT_EQ(defaults->stringOr("lastScanTimeElapsed", {}), "5s");
    EXPECT_EQ(feedback.notices, QStringList{"5s|" + formatByteCount(total)});
    // Caches and trash feed the score whatever the switches say; a not-a-number memory figure counts as none.
    EXPECT_EQ(health.currentScore(), AppHealthManager::scoreFromScan(600'000'000, 0, 1'500'000'000, true, true));
    // Comes to 60. The plain numbers catch a change inside scoreFromScan, which the line above
    // would miss because both of its sides would change together.
    EXPECT_EQ(health.currentScore(), 95 - 10 - 15 - 10);
    EXPECT_EQ(health.lastScanDate(), wall.now());
}

TEST_F(GlobalScanTest, ATotalOfNothingIsZeroBytes)
{
    run(RunKind::custom, {key::maintenance});
    timer.runUntil(30000);
    EXPECT_EQ(scan.lastScanTotalBytes(), 0);
    EXPECT_EQ(scan.lastScanTotalSize(), formatByteCount(0));
    EXPECT_EQ(health.currentScore(), 100);
}

} // namespace
} // namespace sz::scan::test
