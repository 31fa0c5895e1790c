/*
 * Drives a MaintenanceManager through diagnosis, execution, authorization and status display
 * against the fixture's fake machine. Most tests follow one path: script the tools' answers, build
 * the manager from f.services(), select tasks, start an operation with a callback, and wait for
 * that callback before checking. Results are read in two places that have to agree: the task
 * statuses held by the manager, and the CleanupReport it posts. Commands run by the user go to the
 * fake runner, while privileged work arrives as one batch at the fake admin shell.
 */
#include "MaintenanceFixture.h"

#include <gtest/gtest.h>

namespace sz::test {
namespace {

using K = MaintenanceTaskStatus::Kind;
const QString kTracker = QStringLiteral("/usr/bin/tracker3");

// A machine on which the diagnosis finds: periodic scripts overdue, the index fine, the menus
// clean, the DNS ready; the tasks without a counterpart unavailable.
void typicalMachine(MaintenanceFixture& f)
{
    // Ten days without a run counts as overdue; the execution test below uses two days for the
    // opposite case, a run recent enough to be skipped.
    f.touch(f.statusFile(), f.clock.now().addDays(-10));
    // This output is what makes the index good; the execution test answers with "Currently
    // indexed: 3 files" instead.
    f.answer(kTracker + " status", FakeProcessRunner::output("All data miners are idle\n"));
}

// Checks how a diagnosis changes the selection: a task needing attention becomes selected, a good
// one keeps the choice the user made, and the snapshots end up deselected even when they were
// toggled beforehand.
TEST(MaintenanceManagerTest, DiagnosisSelectsWhatNeedsAttentionButNeverTheSnapshots)
{
    MaintenanceFixture f;
    typicalMachine(f);
    MaintenanceManager m(f.services());
    m.toggleSelection(MaintenanceTaskType::rebuildLaunchServices); // found good: keeps its selection
    m.toggleSelection(MaintenanceTaskType::timeMachineSnapshots);
    // Concerns statuses, not selection: the rebuild has just been selected, and this still holds
    // because no task has been diagnosed or run.
    EXPECT_TRUE(m.allUnchecked());
    bool done = false;
    m.runDiagnosticScan([&] { done = true; });
    // Checked without waiting: the scanning state has to be set before runDiagnosticScan returns,
    // so that a view shows it at once.
    EXPECT_TRUE(m.isScanning());
    for (const MaintenanceTask& t : m.tasks())
        EXPECT_EQ(t.status.kind, K::scanning);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(m.isScanning());
    EXPECT_TRUE(m.hasScanned());
    EXPECT_EQ(m.task(MaintenanceTaskType::periodicScripts).status.kind, K::needsAttention);
    EXPECT_TRUE(m.task(MaintenanceTaskType::periodicScripts).isSelected);
    EXPECT_TRUE(m.task(MaintenanceTaskType::flushDNSCache).isSelected);
    EXPECT_EQ(m.task(MaintenanceTaskType::reindexSpotlight).status.kind, K::good);
    EXPECT_FALSE(m.task(MaintenanceTaskType::reindexSpotlight).isSelected);
    EXPECT_TRUE(m.task(MaintenanceTaskType::rebuildLaunchServices).isSelected);
    EXPECT_FALSE(m.task(MaintenanceTaskType::timeMachineSnapshots).isSelected);
    // The text in brackets is the fixture's systemVersionText, so the reason is built from the
    // injected version and not from the real system.
    EXPECT_EQ(m.task(MaintenanceTaskType::speedUpMail).status, MaintenanceTaskStatus::unavailable("Unavailable (TestOS 1.0)"));
    // Three are the periodic scripts and the DNS cache, selected by the diagnosis, and the
    // rebuild, selected by hand. The good index and the snapshots add nothing.
    EXPECT_EQ(m.selectedCount(), 3);
    EXPECT_EQ(m.selectionSummaryText(), QStringLiteral("3 tasks selected"));
    EXPECT_EQ(m.executeButtonText(), QStringLiteral("Run Tasks"));
}

// Seen: Purgeable Space, the email database, Local Snapshots and the launcher reset listed on
// this system, each only ever "Unavailable". The rows are the tasks that stand for something
// here, in their order, and a change to a task without a row changes no row.
TEST(MaintenanceManagerTest, TheRowsAreOnlyTheTasksWithACounterpartHere)
{
    MaintenanceFixture f;
    typicalMachine(f);
    MaintenanceManager m(f.services());
    auto* rows = qobject_cast<QAbstractItemModel*>(m.tasksModel());
    ASSERT_NE(rows, nullptr);
    // Roles are looked up by name, so the test depends on the names a view binds to and not on
    // their numeric values.
    const int typeRole = rows->roleNames().key("type");
    QStringList shown;
    for (int r = 0; r < rows->rowCount(); ++r)
        shown << rows->data(rows->index(r, 0), typeRole).toString();
    EXPECT_EQ(shown,
        (QStringList{QStringLiteral("periodicScripts"), QStringLiteral("reindexSpotlight"), QStringLiteral("rebuildLaunchServices"),
            QStringLiteral("flushDNSCache")}));
    // The manager still holds every task type; the rows are a shorter view of that list, so a row
    // number is not an index into tasks().
    EXPECT_EQ(m.tasks().size(), kTaskTypeCount);

    QList<int> changedRows;
    QObject::connect(rows, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex&) { changedRows << from.row(); });
    m.toggleSelection(MaintenanceTaskType::timeMachineSnapshots);
    m.toggleSelection(MaintenanceTaskType::flushDNSCache);
    // Exactly one change is expected: the snapshots have no row and give no signal, and
    // flushDNSCache is the fourth row, index 3, although its place among all tasks differs.
    EXPECT_EQ(changedRows, QList<int>{3});
    EXPECT_TRUE(rows->data(rows->index(3, 0), rows->roleNames().key("isSelected")).toBool());
}

// An empty selection ends the call early: no state change, no log line and no report, yet the
// callback still runs so that a caller waiting for it is not left hanging.
TEST(MaintenanceManagerTest, NothingSelectedChangesNothing)
{
    MaintenanceFixture f;
    MaintenanceManager m(f.services());
    CapturedDiagnostics log;
    bool done = false;
    int changes = 0;
    QObject::connect(&m, &MaintenanceManager::stateChanged, [&] { ++changes; });
    m.executeSelectedTasks([&] { done = true; });
    // There is no waitUntil here, so the callback has to run before executeSelectedTasks returns.
    EXPECT_TRUE(done);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_TRUE(f.reports.isEmpty());
    EXPECT_EQ(m.selectionSummaryText(), QStringLiteral("No Tasks Selected"));
}

// Runs five tasks that each end differently in one execution, then follows every outcome through
// the admin batch, the task statuses, the report's lines and its item results.
TEST(MaintenanceManagerTest, ExecutionRoutesEachTaskAndReportsEveryOne)
{
    MaintenanceFixture f;
    f.touch(f.statusFile(), f.clock.now().addDays(-2)); // periodic ran 2 days ago: skipped
    f.answer(kTracker + " status", FakeProcessRunner::output("Currently indexed: 3 files\n"));
    // The fake clock moves on by 2000 ms during this search, which lets the test simulate a slow
    // tool without really waiting.
    f.answer(kTracker + " search Applications", FakeProcessRunner::output(""), 2000);
    f.answer(kTracker + " reset --filesystem", FakeProcessRunner::output(""));
    // The 2 makes this run a failure, although the program did start; the rebuild is expected to
    // end as failed because of it.
    f.answer("/usr/bin/update-desktop-database " + f.applications(), FakeProcessRunner::output("", 2));
    MaintenanceManager m(f.services());
    for (MaintenanceTaskType t : {MaintenanceTaskType::periodicScripts, MaintenanceTaskType::reindexSpotlight,
             MaintenanceTaskType::speedUpMail, MaintenanceTaskType::rebuildLaunchServices, MaintenanceTaskType::flushDNSCache})
        m.toggleSelection(t);
    bool done = false;
    m.executeSelectedTasks([&] { done = true; });
    EXPECT_TRUE(m.isExecuting());
    ASSERT_TRUE(waitUntil([&] { return done; }));

    // One call is expected, carrying the DNS flush alone. The reindex and the rebuild are answered
    // by the fake runner, so they do not appear in this batch either.
    ASSERT_EQ(f.admin.calls().size(), 1);
    EXPECT_EQ(f.admin.calls()[0].arguments, QStringList{"flushDNSCache"}) << "skipped and unavailable tasks stay out of the batch";
    EXPECT_EQ(
        m.task(MaintenanceTaskType::periodicScripts).status, MaintenanceTaskStatus::skipped("Periodic scripts ran recently (2 days ago)."));
    EXPECT_EQ(m.task(MaintenanceTaskType::reindexSpotlight).status, MaintenanceTaskStatus::completed("Search reindexing started."));
    EXPECT_EQ(m.task(MaintenanceTaskType::speedUpMail).status.kind, K::unavailable);
    EXPECT_EQ(m.task(MaintenanceTaskType::rebuildLaunchServices).status.kind, K::failed);
    EXPECT_EQ(m.task(MaintenanceTaskType::flushDNSCache).status, MaintenanceTaskStatus::completed("DNS cache flushed successfully."));
    EXPECT_FALSE(m.isExecuting());
    EXPECT_DOUBLE_EQ(m.executionProgress(), 1.0);
    EXPECT_TRUE(m.currentlyExecutingTaskName().isEmpty());
    // A finished run clears the whole selection, including tasks that were skipped, unavailable or
    // failed, so starting again does not silently repeat them.
    EXPECT_EQ(m.selectedCount(), 0);

    // No further wait is needed: the report has to be posted by the time the completion callback
    // has run.
    ASSERT_EQ(f.reports.size(), 1);
    const CleanupReport& r = f.reports.first();
    EXPECT_EQ(r.toolName(), QStringLiteral("Maintenance"));
    EXPECT_EQ(r.itemsRemoved(), 2) << "the reindex and the cache flush completed; the others did not";
    EXPECT_EQ(r.bytesFreed(), 0);
    EXPECT_TRUE(r.showSheet());
    const QStringList lines = r.detail().value_or(QString()).split('\n');
    // One line per selected task, whatever its outcome, in task order: index 0 is the periodic
    // scripts, 2 the mail task and 3 the rebuild.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("\u2022 Run Periodic Scripts: Skipped: Periodic scripts ran recently (2 days ago)."));
    EXPECT_EQ(lines[2], QStringLiteral("\u2022 Optimize Email Database: Unavailable: Unavailable (TestOS 1.0)"));
    EXPECT_EQ(lines[3], QStringLiteral("\u2022 Rebuild Application Database: Error: Could not clean stale application entries."));
    QStringList statuses;
    // An item's path holds the task type's name, not a file path, and a completed task is recorded
    // as "removed", which is why itemsRemoved() is 2 above.
    for (const CleanupItemResult& i : r.itemResults())
        statuses << i.path() + "=" + i.statusText();
    EXPECT_EQ(statuses,
        (QStringList{"periodicScripts=skipped", "reindexSpotlight=removed", "speedUpMail=unavailable", "rebuildLaunchServices=failed",
            "flushDNSCache=removed"}));
    // Two completed tasks among five are enough for the achievement, and it is unlocked once per
    // run, not once per task.
    EXPECT_EQ(f.unlocked, QList<AchievementID>{AchievementID::maintenance_mechanic});
}

// Fault: the report read "2 Items Removed" beside "1 item failed" after a rebuild that dropped two
// stale records and a DNS flush that failed: it counted the records where the report counts the
// tasks that completed, as its item results do. Fault: the rebuild's row read "Stale
// application entries cleaned." when none were there.
TEST(MaintenanceManagerTest, TheReportCountsTheTasksThatCompleted)
{
    const QString rebuild = QStringLiteral("/usr/bin/update-desktop-database ");
    const struct {
        const char* what;
        QList<MaintenanceTaskType> tasks;
        // Left empty, no cache file is written at all, which differs from a cache file without
        // stale records.
        QByteArray cache; // the user's mimeinfo.cache before the run
        bool flushFails;
        // Counts completed tasks. In the third case gone.desktop and old-tool.desktop are dropped,
        // but the rebuild is one task and the flush fails, giving 1 removed and 1 failed. In the
        // fourth, three stale records and a good flush give 2.
        qint64 removed;
        int failed;
        // Compared just when the rebuild is among the tasks, so the case with the flush alone can
        // leave it empty.
        const char* rebuildText = "";
    } cases[] = {
        {"a DNS cache flush", {MaintenanceTaskType::flushDNSCache}, {}, false, 1, 0},
        {"a rebuild with nothing stale", {MaintenanceTaskType::rebuildLaunchServices}, "[MIME Cache]\ntext/plain=editor.desktop;\n", false,
            1, 0, "No stale application entries: the application database is up to date."},
        {"a rebuild that dropped two stale records beside a failed flush",
            {MaintenanceTaskType::rebuildLaunchServices, MaintenanceTaskType::flushDNSCache},
            "[MIME Cache]\ntext/plain=editor.desktop;gone.desktop;\nimage/png=old-tool.desktop;\n", true, 1, 1,
            "Stale application entries cleaned."},
        {"a rebuild that dropped three stale records and a flush",
            {MaintenanceTaskType::rebuildLaunchServices, MaintenanceTaskType::flushDNSCache},
            "[MIME Cache]\ntext/plain=editor.desktop;gone.desktop;\nimage/png=gone.desktop;old-tool.desktop;\n"
            "[Other]\nx/y=alsogone.desktop;\n",
            false, 2, 0, "Stale application entries cleaned."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MaintenanceFixture f;
        // This entry has to exist on disk, otherwise editor.desktop would itself be a stale record
        // and the second case would no longer have nothing to clean.
        f.write(f.applications() + "/editor.desktop", "[Desktop Entry]\n");
        if (!c.cache.isEmpty())
            f.write(f.applications() + "/mimeinfo.cache", c.cache);
        f.answer(rebuild + f.applications(), FakeProcessRunner::output(""));
        // The handler is replaced just for the failing case; the others rely on the fake's default
        // answer, under which the flush completes.
        if (c.flushFails)
            f.admin.handler = [](AdminShell::Verb, const QStringList&) {
                AdminShell::Outcome o;
                o.status = AdminShell::Outcome::Status::NotAuthorized;
                return o;
            };
        // The tool writes the cache again from the entries that are there.
        f.onRun = [&f, rebuild](const QString& command) {
            // The hook runs before the runner hands back its answer, so the rewritten cache is
            // already in place when the manager learns that the tool has ended.
            if (command == rebuild + f.applications())
                f.write(f.applications() + "/mimeinfo.cache", "[MIME Cache]\ntext/plain=editor.desktop;\n");
        };
        MaintenanceManager m(f.services());
        for (MaintenanceTaskType t : c.tasks)
            m.toggleSelection(t);
        bool done = false;
        m.executeSelectedTasks([&] { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }));
        if (c.tasks.contains(MaintenanceTaskType::rebuildLaunchServices)) {
            EXPECT_EQ(m.task(MaintenanceTaskType::rebuildLaunchServices).status.text, QString::fromUtf8(c.rebuildText));
        }
        ASSERT_EQ(f.reports.size(), 1);
        const CleanupReport& r = f.reports.first();
        EXPECT_EQ(r.itemsRemoved(), c.removed);
        EXPECT_EQ(r.failedCount(), c.failed);
        // Holds in the case with a failed flush too, since the rebuild beside it completed.
        EXPECT_EQ(f.unlocked, QList<AchievementID>{AchievementID::maintenance_mechanic});
    }
}

// The other end of the rule above: with no completed task the run still posts a report, so the
// user sees the failure, but nothing is unlocked.
TEST(MaintenanceManagerTest, AllFailedStillReportsWithoutAchievement)
{
    MaintenanceFixture f;
    // Refuses the whole batch, as if the authorization had been denied, instead of reporting an
    // error for a single task.
    f.admin.handler = [](AdminShell::Verb, const QStringList&) {
        AdminShell::Outcome o;
        o.status = AdminShell::Outcome::Status::NotAuthorized;
        return o;
    };
    MaintenanceManager m(f.services());
    m.toggleSelection(MaintenanceTaskType::flushDNSCache);
    bool done = false;
    m.executeSelectedTasks([&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(m.task(MaintenanceTaskType::flushDNSCache).status.kind, K::failed);
    ASSERT_EQ(f.reports.size(), 1);
    EXPECT_EQ(f.reports.first().itemsRemoved(), 0);
    EXPECT_TRUE(f.unlocked.isEmpty());
}

TEST(MaintenanceManagerTest, ItemResultsOfStatusesThatDidNotRun)
{
    MaintenanceFixture f;
    MaintenanceManager m(f.services());
    // Asked without any run before it, so the status is still unchecked. It has to map to
    // notAnalyzed, because "removed" or "failed" would claim that something had happened.
    const CleanupItemResult r = m.itemResult(MaintenanceTaskType::flushDNSCache); // unchecked
    EXPECT_EQ(r.status(), CleanupItemStatus::notAnalyzed);
    EXPECT_EQ(r.detail().value_or(QString()), QStringLiteral("Not analyzed because cleanup was cancelled."));
    EXPECT_EQ(m.summaryLine(MaintenanceTaskType::flushDNSCache), QStringLiteral("\u2022 Flush DNS Cache: N/A"));
}

// A diagnosis that waits at the search index status until released.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    // Stays true once set, so later callers pass straight through. The second diagnosis in the
    // test below needs this, as it reaches the same gate again.
    bool open = false;
    // Counts arrivals, including those no longer held back. Atomic because the test polls it
    // without taking the mutex.
    std::atomic<int> entered{0};
    void wait()
    {
        // Counted before blocking, so the test can tell that a thread has reached the gate while
        // it is still held there.
        ++entered;
        std::unique_lock l(m);
        // The predicate is checked before sleeping, so a release() that comes first is not lost,
        // and a spurious wake-up does not open the gate.
        cv.wait(l, [this] { return open; });
    }
    void release()
    {
        std::lock_guard g(m);
        open = true;
        cv.notify_all();
    }
};

// Two gates hold the diagnosis and the admin batch in mid-run, so the test can look at the manager
// while each is under way and add requests. A second diagnosis joins the running one, an execution
// waits for it, and a diagnosis asked for during the execution waits for that.
TEST(MaintenanceManagerTest, OneOperationAtATime)
{
    MaintenanceFixture f;
    typicalMachine(f);
    Gate diagnosisGate, batchGate;
    // The tool has to run off the test's thread: the gate blocks its caller, and it is the test's
    // thread that goes on to release it.
    f.onRun = [&](const QString& cmd) {
        if (cmd == kTracker + " status")
            diagnosisGate.wait();
    };
    // Holds the execution inside its privileged batch; after the release each verb is answered as
    // successful.
    f.admin.handler = [&](AdminShell::Verb verb, const QStringList& args) {
        batchGate.wait();
        return FakeAdminShell::allOk(verb, args);
    };
    MaintenanceManager m(f.services());
    int diagnoses = 0;
    QObject::connect(&m, &MaintenanceManager::diagnosisFinished, [&] { ++diagnoses; });
    bool first = false, joined = false, executed = false, later = false;
    m.runDiagnosticScan([&] { first = true; });
    m.runDiagnosticScan([&] { joined = true; }); // joins the running one
    m.toggleSelection(MaintenanceTaskType::flushDNSCache);
    // The selection counts when the execution starts, not when it is requested: the waiting
    // diagnosis adds the overdue periodic scripts, so two tasks run although one was selected
    // here.
    m.executeSelectedTasks([&] { executed = true; }); // waits for the diagnosis
    ASSERT_TRUE(waitUntil([&] { return diagnosisGate.entered.load() == 1; }));
    // The diagnosis is known to be blocked in its gate at this point, so an execution that failed
    // to wait would show up here or in the admin calls.
    EXPECT_FALSE(m.isExecuting());
    EXPECT_TRUE(f.admin.calls().isEmpty());
    diagnosisGate.release();
    ASSERT_TRUE(waitUntil([&] { return first && joined; }));
    EXPECT_EQ(diagnoses, 1) << "the second request ran no diagnosis of its own";

    ASSERT_TRUE(waitUntil([&] { return batchGate.entered.load() == 1; }));
    EXPECT_TRUE(m.isExecuting());
    m.runDiagnosticScan([&] { later = true; }); // waits for the execution and its report
    // Gives queued events a chance to run, so that a diagnosis started too early would be seen by
    // the next check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(m.isScanning());
    batchGate.release();
    ASSERT_TRUE(waitUntil([&] { return later; }));
    // Checked once the later diagnosis is done: the execution's callback must have come before it.
    EXPECT_TRUE(executed);
    EXPECT_EQ(diagnoses, 2);
    ASSERT_EQ(f.reports.size(), 1);
    // The report was built before the second diagnosis touched any status.
    EXPECT_EQ(f.reports.first().itemResults().size(), 2); // the overdue scripts and the DNS cache
    for (const CleanupItemResult& r : f.reports.first().itemResults())
        EXPECT_EQ(r.status(), CleanupItemStatus::removed) << r.path().toStdString();
    EXPECT_EQ(f.reports.first().itemsRemoved(), 2);
}

// With the protection setting on, a refusal must run nothing and keep the selection, so the user
// can try again without choosing the tasks anew; a later consent then runs that same selection.
TEST(MaintenanceManagerTest, ProtectedExecutionAsksFirst)
{
    MaintenanceFixture f;
    f.defaults.setBool(QStringLiteral("requireTouchIDForCleanup"), true);
    f.auth.setAnswer(FakeAuthenticator::Answer::No);
    MaintenanceManager m(f.services());
    m.toggleSelection(MaintenanceTaskType::flushDNSCache);
    m.authorizeAndExecute();
    // Waits for the question to have been asked; checking for missing admin calls any earlier
    // would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return f.auth.reasons().size() == 1; }));
    // Lets events queued by the refusal be delivered, so an execution wrongly started by it would
    // have a chance to reach the admin shell.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.admin.calls().isEmpty());
    EXPECT_TRUE(m.task(MaintenanceTaskType::flushDNSCache).isSelected) << "the selection stays";
    EXPECT_EQ(f.auth.reasons().first(), QStringLiteral("Authenticate to authorize the cleanup action."));

    f.auth.setAnswer(FakeAuthenticator::Answer::Yes);
    m.authorizeAndExecute();
    ASSERT_TRUE(waitUntil([&] { return f.reports.size() == 1; }));
    // One call after two attempts shows that the refused attempt sent none.
    EXPECT_EQ(f.admin.calls().size(), 1);
}

// rowBadge turns a task into what its row displays, so this runs as a plain table without a
// fixture or a manager. Between them the cases cover empty texts, which need a fallback, and texts
// that move to the tooltip.
TEST(MaintenanceManagerTest, RowBadges)
{
    struct Case {
        MaintenanceTaskType type;
        MaintenanceTaskStatus status;
        bool shown;
        QString text;
        RowBadge::Tone tone;
        QString tooltip;
        // warning is expected for the snapshots that need attention, and reason for the
        // unavailable tasks, where the row offers an explanation.
        bool warning, reason;
        QString reasonText;
    };
    // An empty needsAttention reads "Ready to run" and has no tooltip. For unavailable the badge
    // text stays "Unavailable" and the detail, such as "why", goes to tooltip and reason; with no
    // detail the reason falls back to "Unavailable". A scanning task shows no badge.
    const Case cases[] = {
        {MaintenanceTaskType::flushDNSCache, MaintenanceTaskStatus::needsAttention(""), true, "Ready to run", RowBadge::Tone::orange, "",
            false, false, ""},
        {MaintenanceTaskType::timeMachineSnapshots, MaintenanceTaskStatus::needsAttention("2 local snapshots found."), true,
            "2 local snapshots found.", RowBadge::Tone::orange, "2 local snapshots found.", true, false, ""},
        {MaintenanceTaskType::speedUpMail, MaintenanceTaskStatus::unavailable(""), true, "Unavailable", RowBadge::Tone::orange, "", false,
            true, "Unavailable"},
        {MaintenanceTaskType::speedUpMail, MaintenanceTaskStatus::unavailable("why"), true, "Unavailable", RowBadge::Tone::orange, "why",
            false, true, "why"},
        {MaintenanceTaskType::flushDNSCache, MaintenanceTaskStatus::completed("ok_key_like"), true, "ok_key_like", RowBadge::Tone::green,
            "", false, false, ""},
        {MaintenanceTaskType::flushDNSCache, MaintenanceTaskStatus::skipped(""), true, "Skipped", RowBadge::Tone::secondary, "", false,
            false, ""},
        {MaintenanceTaskType::flushDNSCache, MaintenanceTaskStatus::of(K::scanning), false, "", RowBadge::Tone::none, "", false, false, ""},
    };
    for (const Case& c : cases) {
        const RowBadge b = rowBadge(MaintenanceTask{c.type, c.status, false});
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(b.shown, c.shown);
        EXPECT_EQ(b.text, c.text);
        EXPECT_EQ(b.tone, c.tone);
        EXPECT_EQ(b.tooltip, c.tooltip);
        EXPECT_EQ(b.timeMachineWarning, c.warning);
        EXPECT_EQ(b.reasonButton, c.reason);
        EXPECT_EQ(b.reasonText, c.reasonText);
    }
}

// A task's status is worded in the language shown now: a switch after the run rewords it in place.
TEST(MaintenanceManagerTest, StatusesFollowALanguageSwitch)
{
    test::ScopedDefaults standard;
    MaintenanceFixture f;
    // The language is read from Defaults::standard(), not from the fixture's own defaults, so both
    // languages are set there.
    Defaults::standard().setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    // No mimeinfo.cache is written in this test, so the rebuild finds nothing stale and ends with
    // the text expected below.
    f.answer("/usr/bin/update-desktop-database " + f.applications(), FakeProcessRunner::output(""));
    MaintenanceManager m(f.services());
    m.toggleSelection(MaintenanceTaskType::rebuildLaunchServices);
    bool done = false;
    m.executeSelectedTasks([&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_EQ(m.task(MaintenanceTaskType::rebuildLaunchServices).status.kind, K::completed);
    EXPECT_EQ(m.task(MaintenanceTaskType::rebuildLaunchServices).status.text,
        QStringLiteral("No stale application entries: the application database is up to date."));
    // Nothing is run again after the switch, so the German text has to come from the stored status
    // itself. A status that kept its finished English sentence would fail here.
    Defaults::standard().setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    EXPECT_EQ(m.task(MaintenanceTaskType::rebuildLaunchServices).status.text,
        QStringLiteral("Keine veralteten Anwendungseinträge: Die Anwendungsdatenbank ist aktuell."));
}

// A task a missing program keeps from running names that program in its reason (what the row's
// "?" shows), in the language shown now.
TEST(MaintenanceManagerTest, AMissingProgramIsNamedInTheReasonInTheLanguageShown)
{
    test::ScopedDefaults standard;
    MaintenanceFixture f;
    Defaults::standard().setString(QStringLiteral("appLanguage"), QStringLiteral("en"));
    // Makes the fixture's isExecutable answer false for this one path while the other tools stay
    // present.
    f.executables.remove(QStringLiteral("/usr/sbin/logrotate"));
    MaintenanceManager m(f.services());
    bool done = false;
    m.runDiagnosticScan([&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    const MaintenanceTaskStatus& periodic = m.task(MaintenanceTaskType::periodicScripts).status;
    // The reason names the program, not its full path, and replaces the general text with the
    // system version that tasks without a counterpart show.
    EXPECT_EQ(periodic, MaintenanceTaskStatus::unavailable("This task needs logrotate, which is not installed."));
    Defaults::standard().setString(QStringLiteral("appLanguage"), QStringLiteral("de"));
    EXPECT_EQ(m.task(MaintenanceTaskType::periodicScripts).status.text,
        QStringLiteral("Diese Aufgabe benötigt logrotate, das nicht installiert ist."));
}

} // namespace
} // namespace sz::test
