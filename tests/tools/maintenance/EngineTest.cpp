/*
 * Exercises the maintenance engine against a fixture that stands in for the file system, clock,
 * process runner and admin shell. A typical test builds a fixture, puts files or scripted command
 * answers in place, creates an engine from the fixture's services, and then compares the returned
 * status. Many tests also look at what the fixture recorded afterwards: tool calls, admin calls
 * and error reports. That second check matters, because an engine that returns the right status
 * after an unwanted tool run or root prompt must still fail here.
 */
#include "MaintenanceFixture.h"
#include "core/Localized.h"

#include <gtest/gtest.h>

namespace sz::test {
namespace {

using K = MaintenanceTaskStatus::Kind;
// Scripted answers are looked up by the whole command line, so the tests append arguments to this
// path. A change in the program or argument order the engine uses has to be matched here, or the
// answer is not found.
const QString kTracker = QStringLiteral("/usr/bin/tracker3");

// Raw names are matched exactly: a different capital or a leading blank gives no type instead of a
// near match. Equality of statuses covers both kind and message, which the other tests rely on
// when they compare whole statuses and thereby also pin the text shown to the user.
TEST(MaintenanceTaskTest, RawValuesAndStatusEquality)
{
    EXPECT_EQ(typeFromRawValue(QStringLiteral("flushDNSCache")), MaintenanceTaskType::flushDNSCache);
    EXPECT_FALSE(typeFromRawValue(QStringLiteral("FlushDNSCache")));
    EXPECT_FALSE(typeFromRawValue(QStringLiteral(" flushDNSCache")));
    EXPECT_NE(MaintenanceTaskStatus::failed("x"), MaintenanceTaskStatus::completed("x"));
    EXPECT_NE(MaintenanceTaskStatus::failed("x"), MaintenanceTaskStatus::failed("y"));
    EXPECT_EQ(MaintenanceTaskStatus::failed("x"), MaintenanceTaskStatus::failed("x"));
    EXPECT_EQ(MaintenanceTaskStatus::of(K::good), MaintenanceTaskStatus::of(K::good));
}

// The check takes the tool lookup as a function, so each row describes a system by a list of
// paths. No reason (nullopt) means that the task can be offered.
TEST(MaintenanceTaskTest, AvailabilityFollowsTheLinuxToolTable)
{
    // Where programs are missing the reason names them; the tasks with no counterpart here name the system.
    const QString generic = QStringLiteral("Unavailable (TestOS 1.0)");
    const QString ls = QStringLiteral("The application database tool (update-desktop-database) is not available on this system.");
    // Three wordings for three situations: one program missing, several missing that are needed
    // together, and alternatives of which any one would do. The expected text is built from the
    // names alone, so a row shows which names the reason must list and in which order.
    const auto needs = [](const char* names) {
        return QStringLiteral("This task needs %1, which is not installed.").arg(QLatin1String(names));
    };
    const auto needsAll = [](const char* names) {
        return QStringLiteral("This task needs these programs, which are not installed: %1.").arg(QLatin1String(names));
    };
    const auto needsOne = [](const char* names) {
        return QStringLiteral("This task needs one of these programs, and none is installed: %1.").arg(QLatin1String(names));
    };
    struct Case {
        const char* name;
        QStringList tools;
        MaintenanceTaskType type;
        std::optional<QString> reason;
    };
    // A system with the usual tools in place. The last four rows use it to show that tasks without
    // a counterpart stay unavailable however much is installed.
    const QStringList all = {
        "/usr/bin/systemd-tmpfiles", "/usr/sbin/logrotate", "/usr/bin/resolvectl", "/usr/bin/update-desktop-database", "/usr/bin/tracker3"};
    // A reason lists what is still missing, not the full requirement. With systemd-tmpfiles
    // present just logrotate is named; with balooctl present its partner baloosearch is named
    // beside the alternative tracker3. The /bin and /sbin row keeps lookup from being tied to
    // /usr.
    const Case cases[] = {
        {"periodic with both tools", all, MaintenanceTaskType::periodicScripts, std::nullopt},
        {"periodic without logrotate", {"/usr/bin/systemd-tmpfiles"}, MaintenanceTaskType::periodicScripts, needs("logrotate")},
        {"periodic without either", {}, MaintenanceTaskType::periodicScripts, needsAll("systemd-tmpfiles, logrotate")},
        {"periodic from /bin and /sbin", {"/bin/systemd-tmpfiles", "/sbin/logrotate"}, MaintenanceTaskType::periodicScripts, std::nullopt},
        {"tracker", {"/usr/bin/tracker3"}, MaintenanceTaskType::reindexSpotlight, std::nullopt},
        {"baloo needs its search too", {"/usr/bin/balooctl"}, MaintenanceTaskType::reindexSpotlight, needsOne("tracker3, baloosearch")},
        {"no search index at all", {}, MaintenanceTaskType::reindexSpotlight, needsOne("tracker3, balooctl + baloosearch")},
        {"baloo", {"/usr/bin/balooctl", "/usr/bin/baloosearch"}, MaintenanceTaskType::reindexSpotlight, std::nullopt},
        {"no desktop database tool", {}, MaintenanceTaskType::rebuildLaunchServices, ls},
        {"nscd alone", {"/usr/sbin/nscd"}, MaintenanceTaskType::flushDNSCache, std::nullopt},
        {"no resolver tool", {}, MaintenanceTaskType::flushDNSCache, needsOne("resolvectl, nscd")},
        {"purgeable space", all, MaintenanceTaskType::purgeableSpace, generic},
        {"mail", all, MaintenanceTaskType::speedUpMail, generic},
        {"snapshots", all, MaintenanceTaskType::timeMachineSnapshots, generic},
        {"launchpad", all, MaintenanceTaskType::resetLaunchpad, generic},
    };
    for (const Case& c : cases) {
        const QSet<QString> tools(c.tools.begin(), c.tools.end());
        EXPECT_EQ(unavailableReason(
                      c.type, ToolPaths{}, [&](const QString& p) { return tools.contains(p); }, "TestOS 1.0"),
            c.reason)
            << c.name;
    }
}

// Diagnosis and skip reason are derived from the same age and have to agree: a good diagnosis
// comes with a reason to skip, a task needing attention comes with none. If they drifted apart,
// the user could be told to run a task that then refuses to start.
TEST(MaintenanceEngineTest, PeriodicScriptsByTheAgeOfTheRotationStatus)
{
    struct Case {
        const char* name;
        std::optional<qint64> ageSeconds; // nothing: no status file
        MaintenanceTaskStatus diagnosis;
        std::optional<QString> skip;
    };
    // Ages count in whole days, rounded down. 7 days 23 hours is 687600 s, and 687600 / 86400 is
    // 7.96, so it reads as 7 days and is still recent. At exactly 8 days the task is overdue, and
    // the message gives the full age of 8 days, not the time past the limit.
    const qint64 day = 86400;
    const Case cases[] = {
        {"7 days 23 hours", 7 * day + 23 * 3600, MaintenanceTaskStatus::of(K::good),
            QStringLiteral("Periodic scripts ran recently (7 days ago).")},
        {"8 days", 8 * day, MaintenanceTaskStatus::needsAttention("Periodic scripts are 8 days overdue."), std::nullopt},
        {"never", std::nullopt, MaintenanceTaskStatus::needsAttention("Periodic scripts haven't run recently."), std::nullopt},
    };
    for (const Case& c : cases) {
        MaintenanceFixture f;
        // The age is counted back from the fixture's clock, not the real one, so the boundary rows
        // give the same result on every run. Without an age the file is not created.
        if (c.ageSeconds)
            f.touch(f.statusFile(), f.clock.now().addSecs(-*c.ageSeconds));
        MaintenanceEngine e(f.services());
        EXPECT_EQ(e.diagnoseTask(MaintenanceTaskType::periodicScripts), c.diagnosis) << c.name;
        EXPECT_EQ(e.periodicSkipReason(), c.skip) << c.name;
        EXPECT_TRUE(f.runner.calls().isEmpty()) << "no tool runs for this diagnosis";
    }
}

// The diagnosis first reads the index status and then, if that says files are indexed, times two
// searches. The rows cover both the verdict and where the sequence stops, since a needless search
// costs the user seconds.
TEST(MaintenanceEngineTest, SearchIndexDiagnosis)
{
    const QByteArray enabled = "Currently indexed: 120 files, 12 folders\nRemaining space on database partition: 40 GB\n";
    struct Case {
        const char* name;
        QByteArray status;
        int statusExit;
        // Exit code and simulated run time of the searches, in the order they are answered.
        QList<std::pair<int, qint64>> probes; // exit, run ms
        // Adds one more answer, a timeout, after the listed probes. With one listed probe it is
        // therefore the second search that times out.
        bool probeTimesOut;
        MaintenanceTaskStatus expected;
        int probeRuns;
        // Expected number of error reports. A slow or disabled index is a finding and reports
        // nothing; a status command that fails is an error and reports once.
        int reports;
    };
    // The two run times are added before they are judged: 1400 + 1500 = 2900 ms is good, 1600 +
    // 1600 = 3200 ms is slow. The message rounds to the nearest second, so 3.2 s reads 3 and 3.5 s
    // reads 4. A failed first probe counts as slow at once, even after 100 ms, and the second is
    // not run. The word for an error is found in any case and outweighs both exit code 0 and a
    // line about indexed files.
    const Case cases[] = {
        {"1.4 + 1.5 s", enabled, 0, {{0, 1400}, {0, 1500}}, false, MaintenanceTaskStatus::of(K::good), 2, 0},
        {"1.6 + 1.6 s", enabled, 0, {{0, 1600}, {0, 1600}}, false,
            MaintenanceTaskStatus::needsAttention("File search took about 3 seconds."), 2, 0},
        {"2 + 1.5 s", enabled, 0, {{0, 2000}, {0, 1500}}, false, MaintenanceTaskStatus::needsAttention("File search took about 4 seconds."),
            2, 0},
        {"first probe fails", enabled, 0, {{1, 100}}, false, MaintenanceTaskStatus::needsAttention("File search is responding slowly."), 1, 0},
        {"the second probe times out", enabled, 0, {{0, 100}}, true, MaintenanceTaskStatus::skipped("Search index check cancelled."), 2, 0},
        {"disabled", "Indexer is disabled\n", 0, {}, false,
            MaintenanceTaskStatus::needsAttention("Search indexing is disabled or reporting an error."), 0, 0},
        {"an error in capitals", "Currently indexed: 3 files\nERROR: miner crashed\n", 0, {}, false,
            MaintenanceTaskStatus::needsAttention("Search indexing is disabled or reporting an error."), 0, 0},
        {"nothing known: no probes", "All data miners are idle\n", 0, {}, false, MaintenanceTaskStatus::of(K::good), 0, 0},
        {"status fails", "", 2, {}, false, MaintenanceTaskStatus::unavailable("Could not check the search index status."), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaintenanceFixture f;
        f.answer(kTracker + " status", FakeProcessRunner::output(c.status, c.statusExit));
        // Answers for the same command line are handed out in the order they were added, so the
        // listed probes have to go in before the timeout below.
        for (const auto& p : c.probes)
            f.answer(kTracker + " search Applications", FakeProcessRunner::output("", p.first), p.second);
        if (c.probeTimesOut)
            f.answer(kTracker + " search Applications", MaintenanceFixture::timedOut(), 5000);
        MaintenanceEngine e(f.services());
        EXPECT_EQ(e.diagnoseTask(MaintenanceTaskType::reindexSpotlight), c.expected);
        int probes = 0;
        // The status call goes through the same runner, so calls are told apart by their first
        // argument. value(0) yields an empty string for a call without arguments, where indexing
        // would be out of range.
        for (const auto& call : f.runner.calls())
            probes += call.arguments.value(0) == QLatin1String("search") ? 1 : 0;
        EXPECT_EQ(probes, c.probeRuns);
        EXPECT_EQ(f.errorReports.size(), c.reports);
    }
}

// A returned reason means that the rebuild is skipped, nullopt that it goes ahead. The battery is
// looked at before the index, so a laptop running on battery is not made to run searches just to
// be turned away.
TEST(MaintenanceEngineTest, SearchIndexCheckBeforeTheRebuild)
{
    const QByteArray enabled = "Currently indexed: 120 files\n";
    {
        MaintenanceFixture f;
        f.write(f.powerRoot() + "/BAT0/type", "Battery\n");
        f.write(f.powerRoot() + "/BAT0/status", "Discharging\n");
        MaintenanceEngine e(f.services());
        EXPECT_EQ(e.spotlightSkipReason(), QStringLiteral("Search index rebuild is deferred while running on battery."));
        EXPECT_TRUE(f.runner.calls().isEmpty());
    }
    {
        MaintenanceFixture f;
        f.write(f.powerRoot() + "/BAT0/type", "Battery\n");
        // A battery being present is not enough to defer; it has to be discharging. Here the check
        // moves on, and two searches of 500 ms make 1 s, well within the normal range.
        f.write(f.powerRoot() + "/BAT0/status", "Charging\n");
        f.answer(kTracker + " status", FakeProcessRunner::output(enabled));
        f.answer(kTracker + " search Applications", FakeProcessRunner::output(""), 500);
        MaintenanceEngine e(f.services());
        EXPECT_EQ(e.spotlightSkipReason(), QStringLiteral("File search is already responding normally."));
    }
    {
        // A desktop on mains with a wireless mouse whose battery runs down: the machine does not
        // draw from a battery, so the check goes on to the index.
        MaintenanceFixture f;
        f.write(f.powerRoot() + "/AC/type", "Mains\n");
        f.write(f.powerRoot() + "/AC/online", "1\n");
        f.write(f.powerRoot() + "/hidpp_battery_0/type", "Battery\n");
        f.write(f.powerRoot() + "/hidpp_battery_0/scope", "Device\n");
        // The same status that defers the rebuild in the first block; the mains and scope entries
        // set beside it make the difference.
        f.write(f.powerRoot() + "/hidpp_battery_0/status", "Discharging\n");
        f.answer(kTracker + " status", FakeProcessRunner::output(enabled));
        f.answer(kTracker + " search Applications", FakeProcessRunner::output(""), 500);
        MaintenanceEngine e(f.services());
        EXPECT_EQ(e.spotlightSkipReason(), QStringLiteral("File search is already responding normally."));
    }
    {
        MaintenanceFixture f;
        f.answer(kTracker + " status", FakeProcessRunner::output(enabled));
        // One scripted answer serves both searches, so the total is 4 s and counts as slow.
        f.answer(kTracker + " search Applications", FakeProcessRunner::output(""), 2000);
        MaintenanceEngine e(f.services());
        EXPECT_EQ(e.spotlightSkipReason(), std::nullopt) << "slow search: the rebuild goes ahead";
    }
    {
        MaintenanceFixture f; // the status tool cannot start: the rebuild goes ahead
        MaintenanceEngine e(f.services());
        EXPECT_EQ(e.spotlightSkipReason(), std::nullopt);
    }
}

// Compares the programs named in the user's MIME cache with the desktop files that exist in the
// same folder. Names without a file are stale.
TEST(MaintenanceEngineTest, StaleDesktopEntriesOfTheUserCache)
{
    {
        MaintenanceFixture f;
        f.write(f.applications() + "/editor.desktop", "[Desktop Entry]\n");
        // A desktop file in a subfolder is known by an id in which the slash becomes a dash.
        // kde/viewer.desktop therefore has to match kde-viewer.desktop in the cache, or a valid
        // entry would be counted as stale.
        f.write(f.applications() + "/kde/viewer.desktop", "[Desktop Entry]\n");
        f.write(f.applications() + "/mimeinfo.cache",
            "[MIME Cache]\ntext/plain=editor.desktop;\nimage/png=kde-viewer.desktop;editor.desktop;\n");
        MaintenanceEngine e(f.services());
        EXPECT_EQ(e.diagnoseTask(MaintenanceTaskType::rebuildLaunchServices), MaintenanceTaskStatus::of(K::good));
    }
    {
        MaintenanceFixture f;
        f.write(f.applications() + "/editor.desktop", "[Desktop Entry]\n");
        // The cache refers to missing files four times: gone.desktop twice, old-tool.desktop once,
        // and alsogone.desktop under another section. The expected count is 3, so neither a plain
        // count of references (4) nor the distinct names of the first section (2) passes.
        f.write(f.applications() + "/mimeinfo.cache",
            "[MIME Cache]\ntext/plain=editor.desktop;gone.desktop;\nimage/png=gone.desktop;old-tool.desktop;\n"
            "[Other]\nx/y=alsogone.desktop;\n");
        MaintenanceEngine e(f.services());
        EXPECT_EQ(e.diagnoseTask(MaintenanceTaskType::rebuildLaunchServices),
            MaintenanceTaskStatus::needsAttention("3 stale application entries found."));
    }
    {
        MaintenanceFixture f; // no cache at all: nothing stale
        MaintenanceEngine e(f.services());
        EXPECT_EQ(e.diagnoseTask(MaintenanceTaskType::rebuildLaunchServices), MaintenanceTaskStatus::of(K::good));
    }
}

// A user who never installed a program of their own has no such folder. The tool fails on a
// missing folder; there is no database to rebuild, so the rebuild succeeds without it.
TEST(MaintenanceEngineTest, WithoutAFolderOfTheUsersProgramsTheRebuildHasNothingToDo)
{
    MaintenanceFixture f;
    // An ASSERT, since the checks below mean nothing if the folder is still there.
    ASSERT_TRUE(QDir(f.applications()).removeRecursively());
    // Scripted to fail, as the real tool does on a missing folder. If the engine ran it anyway,
    // the task would end as failed instead of completed.
    f.answer("/usr/bin/update-desktop-database " + f.applications(), FakeProcessRunner::output("", 1));
    MaintenanceEngine e(f.services());
    EXPECT_EQ(e.diagnoseTask(MaintenanceTaskType::rebuildLaunchServices), MaintenanceTaskStatus::of(K::good));
    EXPECT_EQ(e.executeTask(MaintenanceTaskType::rebuildLaunchServices),
        MaintenanceTaskStatus::completed("No stale application entries: the application database is up to date."));
    EXPECT_FALSE(QFileInfo::exists(f.applications())) << "no folder is made in the user's home";
    EXPECT_EQ(f.reportsWithPhase(QStringLiteral("Execução")), 0);
}

// Diagnosing DNS has nothing to measure, so it returns needs attention with an empty message and
// starts no tool. Tasks without a counterpart must be harmless even when executed directly,
// without a diagnosis first.
TEST(MaintenanceEngineTest, DnsAlwaysNeedsAttentionAndTasksWithoutCounterpartRunNothing)
{
    MaintenanceFixture f;
    MaintenanceEngine e(f.services());
    EXPECT_EQ(e.diagnoseTask(MaintenanceTaskType::flushDNSCache), MaintenanceTaskStatus::needsAttention(QString()));
    for (MaintenanceTaskType t : {MaintenanceTaskType::purgeableSpace, MaintenanceTaskType::speedUpMail,
             MaintenanceTaskType::timeMachineSnapshots, MaintenanceTaskType::resetLaunchpad}) {
        EXPECT_EQ(e.diagnoseTask(t), MaintenanceTaskStatus::unavailable("Unavailable (TestOS 1.0)"));
        EXPECT_EQ(e.executeTask(t).kind, K::unavailable);
    }
    // Checked after the loop, so these cover the DNS diagnosis as well as both the diagnosis and
    // the execution of the four tasks.
    EXPECT_TRUE(f.runner.calls().isEmpty());
    EXPECT_TRUE(f.admin.calls().isEmpty());
    EXPECT_FALSE(QFile::exists(QDir::homePath() + "/.purge_temp_file"));
}

// The root batch returns one text for several tasks, and each result is read from a line made of a
// marker, the raw task name, a colon and an exit status. Anything that can't be read as a number
// counts as failed, so a garbled or cut-off output is not mistaken for success.
TEST(MaintenanceEngineTest, BatchStatusLines)
{
    const QByteArray P = "__SORVANA_MAINT_STATUS__periodicScripts:";
    const QByteArray D = "__SORVANA_MAINT_STATUS__flushDNSCache:";
    const QString failed = QStringLiteral("Command failed.");
    struct Case {
        const char* name;
        QByteArray output;
        MaintenanceTaskStatus periodic;
        MaintenanceTaskStatus dns;
    };
    const auto ok = MaintenanceTaskStatus::completed("Daily, weekly, and monthly maintenance scripts completed.");
    const auto dnsOk = MaintenanceTaskStatus::completed("DNS cache flushed successfully.");
    // The number is read strictly: a blank before 0 already makes the line unreadable. 99999999999
    // is beyond a 32-bit int (at most 2147483647) and gives the plain failure text, while -2 is a
    // valid number and is quoted as the status. A later line replaces an earlier one, so 1
    // followed by 0 is a success. A carriage return ends a line just as a newline does.
    const Case cases[] = {
        {"both fine", P + "0\n" + D + "0\n", ok, dnsOk},
        {"the last line wins", P + "1\n" + D + "0\n" + P + "0\n", ok, dnsOk},
        {"a blank before the status", P + " 0\n" + D + "0\n", MaintenanceTaskStatus::failed(failed), dnsOk},
        {"nothing after the colon", P + "\n" + D + "0\n", MaintenanceTaskStatus::failed(failed), dnsOk},
        {"carriage returns", P + "0\r" + D + "0\r", ok, dnsOk},
        {"status 127", P + "127\n" + D + "0\n", MaintenanceTaskStatus::failed(failed + " (Status: 127)"), dnsOk},
        {"missing line", D + "0\n", MaintenanceTaskStatus::failed(failed), dnsOk},
        {"out of range", P + "99999999999\n" + D + "-2\n", MaintenanceTaskStatus::failed(failed),
            MaintenanceTaskStatus::failed(failed + " (Status: -2)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaintenanceFixture f;
        // Stands in for the root shell and checks what it is asked to do. The arguments are the
        // raw names of the tasks in the order given, with the search index left out.
        f.admin.handler = [&](AdminShell::Verb verb, const QStringList& args) {
            EXPECT_EQ(verb, AdminShell::Verb::MaintenanceBatch);
            EXPECT_EQ(args, (QStringList{"periodicScripts", "flushDNSCache"}));
            AdminShell::Outcome o;
            // Completed says that the batch ran, not that its tasks succeeded. Rows with failed
            // tasks use it too, so the verdict has to come from the output.
            o.status = AdminShell::Outcome::Status::Completed;
            o.output = c.output;
            return o;
        };
        MaintenanceEngine e(f.services());
        const auto map = e.runPrivilegedTasks(
            {MaintenanceTaskType::periodicScripts, MaintenanceTaskType::reindexSpotlight, MaintenanceTaskType::flushDNSCache});
        EXPECT_EQ(map.size(), 2) << "the search index is never part of the root batch";
        EXPECT_EQ(map.value("periodicScripts"), c.periodic);
        EXPECT_EQ(map.value("flushDNSCache"), c.dns);
        // Each comparison adds 0 or 1. The out of range row fails both tasks and so expects two
        // reports, while the rows where both succeed expect none.
        const int failures = (c.periodic.kind == K::failed) + (c.dns.kind == K::failed);
        EXPECT_EQ(f.reportsWithPhase(QStringLiteral("Execução Privilegiada")), failures);
    }
}

// When authorization is refused there is no output to read, so the refusal itself has to become
// the result of both tasks. Leaving them out of the map would make them look as if they had not
// been asked for.
TEST(MaintenanceEngineTest, ADismissedPromptFailsEveryBatchTask)
{
    MaintenanceFixture f;
    f.admin.handler = [](AdminShell::Verb, const QStringList&) {
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::NotAuthorized;
        o.message = QStringLiteral("Request dismissed");
        return o;
    };
    MaintenanceEngine e(f.services());
    const auto map = e.runPrivilegedTasks({MaintenanceTaskType::periodicScripts, MaintenanceTaskType::flushDNSCache});
    // The task says why in the interface language; the shell's own words go to the log.
    EXPECT_EQ(map.value("periodicScripts"), MaintenanceTaskStatus::failed(localized("admin_reason_dismissed")));
    EXPECT_EQ(map.value("flushDNSCache"), MaintenanceTaskStatus::failed(localized("admin_reason_dismissed")));
    // One dismissed prompt, but a report for each of the two tasks it stopped.
    EXPECT_EQ(f.reportsWithPhase(QStringLiteral("Execução Privilegiada")), 2);

    // A second fixture starts with an empty list of admin calls, so the request above can't
    // disturb the check that no prompt appears. Tasks that don't belong in the batch are absent
    // from the map, not marked as failed.
    MaintenanceFixture g;
    MaintenanceEngine none(g.services());
    EXPECT_TRUE(none.runPrivilegedTasks({MaintenanceTaskType::reindexSpotlight, MaintenanceTaskType::speedUpMail}).isEmpty());
    EXPECT_TRUE(g.admin.calls().isEmpty()) << "no prompt for a batch without batch tasks";
}

// Covers the tasks that run as the user, one ending well and one failing, together with the log
// line and the reports they leave behind.
TEST(MaintenanceEngineTest, StandaloneRunsOfTheUserTools)
{
    MaintenanceFixture f;
    f.answer(kTracker + " status", FakeProcessRunner::output("Currently indexed: 3 files\n"));
    f.answer(kTracker + " search Applications", FakeProcessRunner::output(""), 2000); // slow: rebuild
    f.answer(kTracker + " reset --filesystem", FakeProcessRunner::output(""), 3456);
    f.answer("/usr/bin/update-desktop-database " + f.applications(), FakeProcessRunner::output("", 1));
    // Has to exist before the tasks run, since the log line is read from what it captured.
    CapturedDiagnostics log;
    MaintenanceEngine e(f.services());
    EXPECT_EQ(e.executeTask(MaintenanceTaskType::reindexSpotlight), MaintenanceTaskStatus::completed("Search reindexing started."));
    // The logged time spans the check as well as the rebuild: two searches of 2000 ms plus the
    // reset of 3456 ms make 7456 ms, shown as 7.46 s.
    EXPECT_FALSE(log.withTag("Maintenance/reindexSpotlight").filter("Result (7.46s): Sucesso: Search reindexing started.").isEmpty())
        << log.lines().join("\n").toStdString();
    EXPECT_EQ(e.executeTask(MaintenanceTaskType::rebuildLaunchServices),
        MaintenanceTaskStatus::failed("Could not clean stale application entries."));
    // The reindexing succeeded, so both reports stem from the one failed desktop database run.
    EXPECT_EQ(f.reportsWithPhase(QStringLiteral("Execução")), 2) << "a standalone failure is reported twice";
    EXPECT_TRUE(f.admin.calls().isEmpty()) << "the user's own index and menus never go through root";
}

// A batch task started alone takes the same route through the admin shell, with itself as the
// batch. The wording differs for the periodic scripts, which use a shorter success text here than
// in the batch; the DNS text is the same in both.
TEST(MaintenanceEngineTest, ABatchTaskRunOnItsOwnTakesOneHelperRunAndSaysItsOwnResult)
{
    MaintenanceFixture f;
    f.admin.handler = [](AdminShell::Verb verb, const QStringList& args) {
        EXPECT_EQ(verb, AdminShell::Verb::MaintenanceBatch);
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::Completed;
        // Echoes the task name it was given, so one handler answers both tasks and the marker line
        // fits whichever was asked for.
        o.output = "__SORVANA_MAINT_STATUS__" + args.value(0).toUtf8() + ":0\n";
        return o;
    };
    MaintenanceEngine e(f.services());
    EXPECT_EQ(e.executeTask(MaintenanceTaskType::periodicScripts), MaintenanceTaskStatus::completed("Periodic scripts completed."));
    EXPECT_EQ(e.executeTask(MaintenanceTaskType::flushDNSCache), MaintenanceTaskStatus::completed("DNS cache flushed successfully."));
    // Two tasks executed separately make two admin calls; a count above 2 would mean that a single
    // task asks for rights more than once.
    EXPECT_EQ(f.admin.calls().size(), 2);
}

} // namespace
} // namespace sz::test
