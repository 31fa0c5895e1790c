#include "dashboard/BatchCleanup.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/MainThread.h"
#include "support/FakeAuthenticator.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace sz;
using namespace sz::dashboard;
using sz::test::FakeAuthenticator;

namespace {

QString modeText(BulkCleanMode m) { return bulkCleanModeText(m); }
std::string name(BulkCleanMode m) { return modeText(m).toStdString(); }

// The window as the run drives it.
class FakeHost final : public BulkCleanHost {
public:
    explicit FakeHost(QStringList& log) : m_log(log) {}
    void setBulkModuleStatus(const QString& module, ScanStatus status) override
    {
        m_log << QStringLiteral("status:%1:%2")
                     .arg(module,
                         status == ScanStatus::running        ? "running"
                             : status == ScanStatus::complete ? "complete"
                                                              : "pending");
    }
    void addBatchReport(const CleanupReport& report) override
    {
        reports << report;
        m_log << QStringLiteral("report:%1:run").arg(report.toolName());
    }
    // A report a tool posted, as the window adds it to the batch.
    void posted(const CleanupReport& report)
    {
        reports << report;
        m_log << QStringLiteral("report:%1:posted").arg(report.toolName());
    }
    QList<CleanupReport> batchReports() const override { return reports; }
    void abandonBulkClean() override { m_log << QStringLiteral("abandon"); }
    void finishBulkClean(const QVariant& r) override
    {
        m_log << QStringLiteral("finish");
        record = r.toMap();
        ++finishes;
    }
    QList<CleanupReport> reports;
    QVariantMap record;
    int finishes = 0;

private:
    QStringList& m_log;
};

// A tool whose selection and clean-up the test scripts. Every call lands in the shared log. Its
// report, when it has one, is posted to the window as the clean-up ends, unless its report
// setting holds it back (`posts` false).
class FakeTool final : public CleanTool {
public:
    FakeTool(QString key, QStringList& log) : m_key(std::move(key)), m_log(log) {}
    QString moduleKey() const override { return m_key; }
    void selectForMode(BulkCleanMode mode) override
    {
        m_log << QStringLiteral("select:%1:%2").arg(m_key, modeText(mode));
        if (bytesAfterSelect)
            bytes = *bytesAfterSelect;
    }
    qint64 selectedBytes() const override { return bytes; }
    void clean(BulkCleanMode mode, std::function<void()> done) override
    {
        m_log << QStringLiteral("clean:%1:%2").arg(m_key, modeText(mode));
        pending = std::move(done);
        if (autoFinish)
            MainThread::post([this] { complete(); });
    }
    void requestStop() override { m_log << QStringLiteral("stop:%1").arg(m_key); }
    void restoreSelection() override { m_log << QStringLiteral("restore:%1").arg(m_key); }
    void complete()
    {
        if (!pending)
            return;
        auto done = std::move(pending);
        pending = nullptr;
        if (report && posts && window)
            window->posted(*report);
        bytes = 0;
        done();
    }

    qint64 bytes = 0;
    std::optional<qint64> bytesAfterSelect;
    std::optional<CleanupReport> report;
    bool posts = true;
    FakeHost* window = nullptr;
    bool autoFinish = true;
    std::function<void()> pending;

private:
    QString m_key;
    QStringList& m_log;
};

class FakeVolume final : public StartupVolumeCheck {
public:
    explicit FakeVolume(QStringList& log) : m_log(log) {}
    void verify(std::function<void(std::optional<bool>)> done) override
    {
        m_log << QStringLiteral("verify");
        MainThread::post([this, done] { done(verdict); });
    }
    int volumeCount() const override { return volumes; }
    std::optional<bool> verdict = true;
    int volumes = 1;

private:
    QStringList& m_log;
};

class FakeServices final : public BatchServices {
public:
    explicit FakeServices(QStringList& log) : m_log(log) {}
    HealthInputs healthInputs() override { return health; }
    MemoryFacts memoryFacts() override { return memory; }
    void recordCleanup(const QString& module, qint64 bytes) override { m_log << QStringLiteral("metrics:%1:%2").arg(module).arg(bytes); }
    void unlockFirstFlight() override { m_log << QStringLiteral("achievement"); }
    void updateHealth(const HealthInputs& in, const QDateTime& now) override
    {
        m_log << QStringLiteral("health:%1:%2").arg(in.cacheBytes).arg(now.toString(Qt::ISODate));
    }
    void playCompletionSound() override { m_log << QStringLiteral("sound"); }
    void notifyCompletion(const CleanupReport& totals) override
    {
        m_log << QStringLiteral("notify:%1:%2:%3").arg(totals.itemsRemoved()).arg(totals.bytesFreed()).arg(totals.postSystemNotification());
    }
    HealthInputs health;
    MemoryFacts memory;

private:
    QStringList& m_log;
};

CleanupReport report(const QString& tool, qint64 items, qint64 bytes, QList<CleanupItemResult> results = {},
    std::optional<ZirezuvSidebarItem> item = std::nullopt)
{
    CleanupReportOptions o;
    o.tool = item;
    o.itemResults = std::move(results);
    return CleanupReport(tool, items, bytes, std::nullopt, QDateTime::currentDateTime(), o);
}

struct Rig {
    sz::test::ScopedDefaults defaults;
    sz::test::FakeClock clock;
    FakeAuthenticator auth{FakeAuthenticator::Answer::Yes};
    QStringList log;
    std::shared_ptr<FakeTool> caches = std::make_shared<FakeTool>("caches", log);
    std::shared_ptr<FakeTool> trash = std::make_shared<FakeTool>("trashdownloads", log);
    std::shared_ptr<FakeTool> large = std::make_shared<FakeTool>("largefiles", log);
    std::shared_ptr<FakeTool> privacy = std::make_shared<FakeTool>("privacysweep", log);
    std::shared_ptr<FakeVolume> volume = std::make_shared<FakeVolume>(log);
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>(log);
    FakeHost host{log};
    std::unique_ptr<BulkCleanRun> run;

    Rig()
    {
        for (FakeTool* t : {caches.get(), trash.get(), large.get(), privacy.get()})
            t->window = &host;
        BulkCleanRun::Parts p;
        p.tools = {caches, trash, large, privacy};
        p.volume = volume;
        p.services = services;
        p.defaults = &*defaults;
        p.authenticator = &auth;
        p.clock = &clock;
        run = std::make_unique<BulkCleanRun>(std::move(p));
    }
    QStringList only(const QString& prefix) const { return log.filter(QRegularExpression("^" + prefix)); }
    bool waitFinished()
    {
        return sz::test::waitUntil([&] { return host.finishes > 0 || log.contains("abandon"); });
    }
};

const QStringList kAll{"caches", "trashdownloads", "largefiles", "duplicatefiles", "oldfiles", "privacysweep", "storage"};

} // namespace

TEST(BatchSelection, EachModeSelectsItsShareOfEveryTool)
{
    struct Case {
        BulkCleanMode mode;
        ScanDepth depth;
        bool downloads;
        bool userFiles;
    };
    for (const Case& c : std::vector<Case>{{BulkCleanMode::safe, ScanDepth::safe, false, false},
             {BulkCleanMode::complete, ScanDepth::complete, true, false}, {BulkCleanMode::advanced, ScanDepth::deep, true, true}}) {
        const SelectionPlan p = selectionPlan(c.mode);
        EXPECT_EQ(p.cacheDepth, c.depth) << name(c.mode);
        EXPECT_TRUE(p.selectTrash) << name(c.mode);
        EXPECT_EQ(p.selectDownloads, c.downloads) << name(c.mode);
        EXPECT_EQ(p.selectUserFiles, c.userFiles) << name(c.mode);
    }
}

TEST(BatchRun, CleansTheSelectedToolsInOrderThenChecksTheVolumeAndEndsOnce)
{
    Rig r;
    r.caches->bytesAfterSelect = 100;
    r.caches->report = report("Caches", 2, 100);
    r.trash->bytesAfterSelect = 0;  // nothing selected: skipped
    r.large->bytesAfterSelect = 50; // not in the run set: never touched
    r.privacy->bytesAfterSelect = 30;
    r.privacy->report = report("Privacy", 1, -5); // a negative figure counts as nothing
    r.run->start(BulkCleanMode::complete, {"caches", "trashdownloads", "privacysweep", "storage"}, r.host);
    ASSERT_TRUE(r.waitFinished());
    EXPECT_EQ(r.log.filter(QRegularExpression("^(select|clean|status|verify|finish)")),
        (QStringList{"select:caches:complete", "select:trashdownloads:complete", "select:privacysweep:complete", "status:caches:running",
            "clean:caches:complete", "status:caches:complete", "status:privacysweep:running", "clean:privacysweep:complete",
            "status:privacysweep:complete", "status:storage:running", "verify", "status:storage:complete", "finish"}));
    EXPECT_EQ(r.host.finishes, 1);
    EXPECT_EQ(r.host.record.value("totalBytesFreed").toLongLong(), 100);
    EXPECT_EQ(r.host.record.value("totalItemsRemoved").toLongLong(), 3);
    EXPECT_EQ(r.host.record.value("modeTitle").toString(), localized("batch_cleanup_mode_complete"));
    EXPECT_EQ(r.host.record.value("toolReports").toList().size(), 3); // two tools and the storage row
    EXPECT_EQ(r.only("metrics"), QStringList{"metrics:BulkClean:100"});
    EXPECT_EQ(r.only("achievement").size(), 1);
    EXPECT_EQ(r.only("health"), QStringList{"health:0:" + r.clock.now().toString(Qt::ISODate)});
    EXPECT_EQ(r.only("sound").size(), 1);
    // One notification for the run, with its totals; its steps post none (the window holds them).
    EXPECT_EQ(r.only("notify"), QStringList{"notify:3:100:1"});
}

TEST(BatchRun, NothingToCleanEndsWithTheVolumeRowAndNoMetrics)
{
    Rig r;
    r.run->start(BulkCleanMode::safe, kAll, r.host);
    ASSERT_TRUE(r.waitFinished());
    EXPECT_TRUE(r.only("clean").isEmpty());
    EXPECT_EQ(r.host.reports.size(), 1);
    EXPECT_EQ(r.host.reports[0].tool(), ZirezuvSidebarItem::storage);
    EXPECT_TRUE(r.only("metrics").isEmpty());
    EXPECT_TRUE(r.only("achievement").isEmpty());
    EXPECT_EQ(r.only("health").size(), 1);

    // No module at all: straight to the end.
    Rig e;
    e.run->start(BulkCleanMode::safe, {}, e.host);
    ASSERT_TRUE(e.waitFinished());
    EXPECT_TRUE(e.host.reports.isEmpty());
    EXPECT_EQ(e.host.record.value("totalBytesFreed").toLongLong(), 0);
}

TEST(BatchRun, AuthenticationGateDecidesBeforeAnySelection)
{
    struct Case {
        const char* name;
        std::optional<bool> require;
        FakeAuthenticator::Answer answer;
        bool asks;
        bool runs;
    };
    for (const Case& c : std::vector<Case>{{"setting absent", std::nullopt, FakeAuthenticator::Answer::No, false, true},
             {"setting off", false, FakeAuthenticator::Answer::No, false, true},
             {"passed", true, FakeAuthenticator::Answer::Yes, true, true}, {"refused", true, FakeAuthenticator::Answer::No, true, false},
             {"not possible here", true, FakeAuthenticator::Answer::Unavailable, true, false}}) {
        Rig r;
        if (c.require)
            r.defaults->setBool("requireTouchIDForCleanup", *c.require);
        r.auth.setAnswer(c.answer);
        r.caches->bytes = 7; // the selection the scan left
        r.caches->bytesAfterSelect = 100;
        r.run->start(BulkCleanMode::safe, kAll, r.host);
        // Nothing is selected or removed while the question is open.
        EXPECT_TRUE(r.only("select").isEmpty()) << c.name;
        ASSERT_TRUE(r.waitFinished()) << c.name;
        EXPECT_EQ(r.auth.reasons().size(), c.asks ? 1 : 0) << c.name;
        if (c.asks) {
            EXPECT_EQ(r.auth.reasons().value(0), localized("touchid_auth_reason_cleanup")) << c.name;
        }
        if (c.runs) {
            EXPECT_EQ(r.host.finishes, 1) << c.name;
            EXPECT_EQ(r.only("clean:caches").size(), 1) << c.name;
        } else {
            // A refusal leaves every tool's selection as it was and ends without a record.
            EXPECT_TRUE(r.only("select").isEmpty()) << c.name;
            EXPECT_TRUE(r.only("clean").isEmpty()) << c.name;
            EXPECT_EQ(r.caches->bytes, 7) << c.name;
            EXPECT_EQ(r.only("abandon").size(), 1) << c.name;
            EXPECT_EQ(r.host.finishes, 0) << c.name;
            EXPECT_TRUE(r.only("sound").isEmpty()) << c.name;
        }
    }
}

TEST(BatchRun, CancelStopsBeforeTheNextStepAndALateEndChangesNothing)
{
    Rig r;
    r.caches->bytesAfterSelect = 100;
    r.caches->autoFinish = false;
    r.caches->report = report("Caches", 1, 100);
    r.trash->bytesAfterSelect = 40;
    r.run->start(BulkCleanMode::safe, kAll, r.host);
    ASSERT_TRUE(sz::test::waitUntil([&] { return bool(r.caches->pending); }));
    r.run->cancel();
    EXPECT_EQ(r.only("stop"), QStringList{"stop:caches"});

    // A new run starts before the old clean-up returns.
    FakeHost second{r.log};
    r.trash->bytesAfterSelect = 0;
    r.caches->autoFinish = false;
    auto oldDone = std::move(r.caches->pending);
    r.caches->pending = nullptr;
    r.run->start(BulkCleanMode::safe, {"trashdownloads"}, second);
    oldDone(); // the first run's tool comes back late
    ASSERT_TRUE(sz::test::waitUntil([&] { return second.finishes > 0; }));
    QCoreApplication::processEvents();

    // The first run cleaned nothing after the cancel, kept nothing and never ended.
    EXPECT_EQ(r.only("clean:trashdownloads").size(), 0);
    EXPECT_TRUE(r.host.reports.isEmpty());
    EXPECT_EQ(r.host.finishes, 0);
    // The second run's record is its own.
    EXPECT_TRUE(second.reports.isEmpty());
    EXPECT_EQ(second.record.value("totalBytesFreed").toLongLong(), 0);
}

// The program ending: the tool in hand stops and reports what it removed, no later tool starts,
// and the run ends with its record and its metrics, as a run that went to its end (without the
// sound); between tools it ends at once.
TEST(BatchRun, StoppingAfterTheCurrentToolRecordsWhatWasCleanedAndStartsNoOther)
{
    Rig r;
    r.caches->bytesAfterSelect = 100;
    r.caches->autoFinish = false;
    r.trash->bytesAfterSelect = 40;
    r.run->start(BulkCleanMode::safe, kAll, r.host);
    ASSERT_TRUE(sz::test::waitUntil([&] { return bool(r.caches->pending); }));
    r.run->stopAfterCurrentTool();
    EXPECT_EQ(r.only("stop"), QStringList{"stop:caches"});
    r.caches->report = report("Caches", 3, 60); // stopped part-way
    r.caches->complete();
    ASSERT_TRUE(r.waitFinished());
    EXPECT_EQ(r.only("clean"), QStringList{"clean:caches:safe"});
    EXPECT_EQ(r.only("verify").size(), 0) << "the volume check ran after the stop";
    EXPECT_EQ(r.only("metrics"), QStringList{"metrics:BulkClean:60"});
    EXPECT_EQ(r.only("sound").size(), 0);
    EXPECT_EQ(r.only("notify").size(), 0);
    EXPECT_EQ(r.host.finishes, 1);
    EXPECT_EQ(r.host.record.value("totalBytesFreed").toLongLong(), 60);

    // Asked while the volume is being checked, the run ends there with what the tools removed.
    Rig v;
    v.caches->bytesAfterSelect = 100;
    v.caches->report = report("Caches", 1, 100);
    v.volume->verdict = true;
    v.run->start(BulkCleanMode::safe, kAll, v.host);
    ASSERT_TRUE(sz::test::waitUntil([&] { return v.log.contains("verify"); }));
    v.run->stopAfterCurrentTool();
    EXPECT_EQ(v.host.finishes, 1);
    EXPECT_EQ(v.only("metrics"), QStringList{"metrics:BulkClean:100"});
    QCoreApplication::processEvents(); // the volume's late answer changes nothing
    EXPECT_EQ(v.host.finishes, 1);
}

TEST(BatchRun, EveryToolTheRunSelectedGetsItsOwnSelectionBackWhenTheRunEnds)
{
    // The run's selection is for the run: once it is over, each tool it selected (cleaned or
    // skipped with nothing to clean) shows its own selection again, before the record is shown.
    Rig r;
    r.caches->bytesAfterSelect = 100;
    r.trash->bytesAfterSelect = 0;
    r.run->start(BulkCleanMode::safe, {"caches", "trashdownloads", "storage"}, r.host);
    ASSERT_TRUE(r.waitFinished());
    EXPECT_EQ(r.log.filter(QRegularExpression("^(select|clean|restore|finish)")),
        (QStringList{"select:caches:safe", "select:trashdownloads:safe", "clean:caches:safe", "restore:caches", "restore:trashdownloads",
            "finish"}));

    // A run stopped midway gives the selections back at once; the tools it never reached too.
    Rig c;
    c.caches->bytesAfterSelect = 100;
    c.caches->autoFinish = false;
    c.run->start(BulkCleanMode::safe, {"caches", "largefiles"}, c.host);
    ASSERT_TRUE(sz::test::waitUntil([&] { return bool(c.caches->pending); }));
    c.run->cancel();
    EXPECT_EQ(c.only("restore"), (QStringList{"restore:caches", "restore:largefiles"}));
    c.caches->complete();
    QCoreApplication::processEvents();
    EXPECT_EQ(c.only("restore").size(), 2) << "a selection was given back twice";

    // A refused authentication selected nothing, so it gives nothing back.
    Rig n;
    n.defaults->setBool("requireTouchIDForCleanup", true);
    n.auth.setAnswer(FakeAuthenticator::Answer::No);
    n.run->start(BulkCleanMode::safe, kAll, n.host);
    ASSERT_TRUE(n.waitFinished());
    EXPECT_TRUE(n.only("restore").isEmpty());
}

// A tool's report is in the batch where its report setting let it post one: a tool that posts
// none adds no row and no bytes to the record, though its step ran.
TEST(BatchRun, AToolsReportJoinsTheBatchOnlyWhereItsReportSettingLetsItPost)
{
    Rig r;
    r.caches->bytesAfterSelect = 100;
    r.caches->report = report("Caches", 1, 100);
    r.trash->bytesAfterSelect = 40;
    r.trash->report = report("Trash", 4, 40);
    r.trash->posts = false; // its setting holds the report back
    r.run->start(BulkCleanMode::safe, {"caches", "trashdownloads"}, r.host);
    ASSERT_TRUE(r.waitFinished());
    EXPECT_EQ(r.only("report"), QStringList{"report:Caches:posted"});
    EXPECT_EQ(r.only("status:trashdownloads"), (QStringList{"status:trashdownloads:running", "status:trashdownloads:complete"}));
    EXPECT_EQ(r.host.record.value("toolReports").toList().size(), 1);
    EXPECT_EQ(r.host.record.value("totalBytesFreed").toLongLong(), 100);
    EXPECT_EQ(r.only("metrics"), QStringList{"metrics:BulkClean:100"});
}

// The user's stop: the tool in hand stops after its item, no later tool starts, and the run ends
// with the record of what went, as any run ends (its sound, its notification). Still at its
// authentication, it ends as refused: nothing selected, nothing removed, no record.
TEST(BatchRun, TheUsersStopEndsTheRunWithItsRecordOrAtTheGateAsRefused)
{
    Rig r;
    r.caches->bytesAfterSelect = 100;
    r.caches->autoFinish = false;
    r.trash->bytesAfterSelect = 40;
    r.run->start(BulkCleanMode::safe, kAll, r.host);
    ASSERT_TRUE(sz::test::waitUntil([&] { return bool(r.caches->pending); }));
    r.run->stop();
    EXPECT_EQ(r.only("stop"), QStringList{"stop:caches"});
    r.caches->report = report("Caches", 3, 60);
    r.caches->complete();
    ASSERT_TRUE(r.waitFinished());
    EXPECT_EQ(r.only("clean"), QStringList{"clean:caches:safe"});
    EXPECT_TRUE(r.only("verify").isEmpty());
    EXPECT_EQ(r.host.record.value("totalBytesFreed").toLongLong(), 60);
    EXPECT_EQ(r.only("sound").size(), 1);
    EXPECT_EQ(r.only("notify"), QStringList{"notify:3:60:1"});

    Rig g;
    g.defaults->setBool("requireTouchIDForCleanup", true);
    g.auth.hold();
    g.caches->bytesAfterSelect = 100;
    g.run->start(BulkCleanMode::safe, kAll, g.host);
    ASSERT_TRUE(sz::test::waitUntil([&] { return g.auth.waiting() == 1; }));
    g.run->stop();
    EXPECT_EQ(g.only("abandon").size(), 1);
    g.auth.release(FakeAuthenticator::Answer::Yes);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.only("select").isEmpty());
    EXPECT_TRUE(g.only("clean").isEmpty());
    EXPECT_EQ(g.host.finishes, 0);
}

// Large and old files go to the Trash: their step lists what it moved, but the space they take is
// freed (and counted) only when the Trash is emptied, so no total of the run includes it.
TEST(BatchRun, FilesMovedToTheTrashShowOnTheirRowButNotInTheTotals)
{
    const auto trashed = [](qint64 items, qint64 bytes) {
        return CleanupReport("Large Files", items, bytes, std::nullopt, QDateTime::currentDateTime(),
            {.tool = ZirezuvSidebarItem::largeFiles, .movedToTrash = true});
    };
    Rig r;
    r.caches->bytesAfterSelect = 100;
    r.caches->report = report("Caches", 1, 100);
    r.large->bytesAfterSelect = 5000;
    r.large->report = trashed(2, 5000);
    r.run->start(BulkCleanMode::advanced, {"caches", "largefiles"}, r.host);
    ASSERT_TRUE(r.waitFinished());
    EXPECT_EQ(r.only("clean"), (QStringList{"clean:caches:advanced", "clean:largefiles:advanced"}));
    EXPECT_EQ(r.host.record.value("totalBytesFreed").toLongLong(), 100);
    EXPECT_EQ(r.host.record.value("totalBytesText").toString(), formatByteCount(100, false));
    EXPECT_EQ(r.host.record.value("totalItemsRemoved").toLongLong(), 3);
    EXPECT_EQ(r.only("metrics"), QStringList{"metrics:BulkClean:100"});
    const QVariantMap row = r.host.record.value("rows").toList().value(1).toMap();
    EXPECT_EQ(row.value("toolName").toString(), "Large Files");
    EXPECT_TRUE(row.value("showsCounts").toBool());
    EXPECT_EQ(row.value("itemsText").toString(), "2");
    EXPECT_EQ(row.value("bytesText").toString(), formatByteCount(5000, false));

    // A run that only moved files to the Trash freed nothing: no record, no first-clean award.
    Rig t;
    t.large->bytesAfterSelect = 5000;
    t.large->report = trashed(2, 5000);
    t.run->start(BulkCleanMode::advanced, {"largefiles"}, t.host);
    ASSERT_TRUE(t.waitFinished());
    EXPECT_EQ(t.host.record.value("totalBytesFreed").toLongLong(), 0);
    EXPECT_TRUE(t.only("metrics").isEmpty());
    EXPECT_TRUE(t.only("achievement").isEmpty());
}

TEST(BatchRecord, VolumeThatWasNotCheckedIsNeverShownAsSound)
{
    struct Case {
        const char* name;
        std::optional<bool> verdict;
        QString summaryKey;
        bool failed;
    };
    for (const Case& c :
        std::vector<Case>{{"sound", true, "dashboard_storage_ok", false}, {"needs attention", false, "dashboard_storage_attention", true},
            {"did not run", std::nullopt, "batch_cleanup_storage_not_checked", true}}) {
        Rig r;
        r.volume->verdict = c.verdict;
        r.run->start(BulkCleanMode::safe, {"storage"}, r.host);
        ASSERT_TRUE(r.waitFinished()) << c.name;
        EXPECT_EQ(r.host.record.value("storageSummary").toString(), localized(c.summaryKey)) << c.name;
        const QVariantMap row = r.host.record.value("rows").toList().value(0).toMap();
        EXPECT_EQ(row.value("trailingText").toString(), localized(c.summaryKey)) << c.name;
        EXPECT_FALSE(row.value("showsCounts").toBool()) << c.name;
        EXPECT_EQ(row.value("failed").toBool(), c.failed) << c.name;
        EXPECT_EQ(row.value("icon").toString(), c.failed ? "exclamationmark.circle.fill" : "checkmark.circle.fill") << c.name;
    }

    // Storage shown but not in the run (switched off by the service): not checked, whatever an
    // earlier verification said.
    RecordInputs in;
    in.volumeCount = 2;
    EXPECT_EQ(storageSummaryText(in), localized("batch_cleanup_storage_not_checked"));
    in.volumeCount = 0;
    in.volumeVerdict = true;
    EXPECT_EQ(storageSummaryText(in), localized("batch_cleanup_storage_not_checked"));
    in.storageShown = false;
    EXPECT_EQ(storageSummaryText(in), localized("batch_cleanup_not_enabled"));
}

TEST(BatchRecord, StepRowsAndTotals)
{
    const CleanupItemResult failed("/x", CleanupItemStatus::failed, QStringLiteral("denied"));
    struct Case {
        const char* name;
        CleanupReport r;
        bool counts;
        QString trailing;
        bool failed;
    };
    const std::vector<Case> cases = {
        {"counts", report("Caches", 3, 0), true, {}, false},
        {"nothing removed", report("Trash", 0, 0), false, localized("dashboard_storage_ok"), false},
        {"failure", report("Old", 1, 10, {failed}), true, {}, true},
        {"failure without result", report("Large", 0, 0, {failed}), false, localized("dashboard_storage_ok"), true},
        {"memory tool", report("RAM", 0, 2000, {}, ZirezuvSidebarItem::ramOptimizer), true, {}, false},
    };
    for (const Case& c : cases) {
        const StepRow row = stepRow(c.r);
        EXPECT_EQ(row.showsCounts, c.counts) << c.name;
        EXPECT_EQ(row.trailingText, c.trailing) << c.name;
        EXPECT_EQ(row.failed, c.failed) << c.name;
        EXPECT_EQ(row.icon, c.failed ? "exclamationmark.circle.fill" : "checkmark.circle.fill") << c.name;
    }

    // The memory tool's report is listed but stays out of the totals and gives the memory line.
    const QList<CleanupReport> reports{report("Caches", 2, 100), report("Trash", -3, -50),
        report("RAM", 1, 2000000, {}, ZirezuvSidebarItem::ramOptimizer), storageSummaryReport(true, QDateTime::currentDateTime())};
    const BatchCleanupReport b = makeBatchCleanupReport(BulkCleanMode::advanced, reports, {}, QDateTime::currentDateTime());
    EXPECT_EQ(b.totalBytesFreed, 100);
    EXPECT_EQ(b.totalItemsRemoved, 2);
    EXPECT_EQ(b.toolReports.size(), 4);
    EXPECT_EQ(b.ramSummary, formatByteCount(2000000, false));
    EXPECT_EQ(b.modeTitle, localized("batch_cleanup_mode_advanced"));

    struct Memory {
        MemoryFacts facts;
        QString expected;
    };
    for (const Memory& m : std::vector<Memory>{{{true, true, "3 GB"}, "3 GB"}, {{true, false, {}}, localized("batch_cleanup_not_checked")},
             {{false, true, "3 GB"}, localized("batch_cleanup_not_enabled")}})
        EXPECT_EQ(ramSummaryText({report("Caches", 1, 1)}, m.facts), m.expected);
}
