/*
 * Drives ToolScanQueueManager through enqueue, prioritize, cancel and completion, and checks its
 * state, its start and cancel counts and often the exact log lines it writes. The queue picks the
 * active item inside the call itself, but runs its operation and takes its completion from the
 * main thread's posted events, so the tests call drain() between steps, or leave it out to look at
 * the state in between. FakeScan stands for a bare operation that the test ends by hand. FakeTool
 * stands for a whole tool, joined to the queue by enqueueToolScan, callWhenScanEnds and
 * abortToolScan. The last tests use those helpers without a queue.
 */
#include "core/ToolScanQueueManager.h"
#include "platform/NoticeName.h"
#include "platform/NotificationCenter.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace sz;
using Item = ZirezuvSidebarItem;

namespace {

// A scan operation that starts when the queue says and ends when the test says.
struct FakeScan {
    int starts = 0;
    int cancelRequests = 0;
    // The run given at the latest start, null until the queue has executed the operation. Holding
    // it here keeps a cancelled run alive, so a test can still end it late.
    std::shared_ptr<ScanRun> run;

    // Hands the queue a closure over this very object: a start is counted and its run kept. The
    // closure holds a bare `this`, so the FakeScan has to stay where it is while the queue may
    // still start or cancel it.
    ScanOperation operation()
    {
        return [this](std::shared_ptr<ScanRun> r) {
            ++starts;
            run = r;
            // Counts the request but does not finish the run. A cancelled scan therefore stays
            // open until finish(), which the tests of late ends depend on.
            r->onCancel([this] { ++cancelRequests; });
        };
    }
    // Needs a drain() after the enqueue, or there is no run yet to finish. The queue takes the
    // completion only at the next drain().
    void finish() { run->finish(); }
};

// Runs what the main thread has queued (run starts and completions).
void drain()
{
    // A delivered event may post another, as when a completion leads to the next run's start, so
    // one drain() makes several passes. Only posted events are sent; timers are left alone.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
}

// The text as the log holds it, tag included. Whole lines are compared, so a changed word or count
// in a message fails the tests.
QString line(const QString& s) { return QStringLiteral("[ToolScanQueue] ") + s; }

// Each test gets a new fixture, so it begins with an idle queue and no lines seen.
class Queue : public ::testing::Test {
protected:
    // The lines written since the last call.
    QStringList lines()
    {
        const QStringList all = log.withTag(QStringLiteral("ToolScanQueue"));
        // withTag gives the whole history, so the part already returned is cut off. After a first
        // call with 3 lines, a fourth line makes mid(3) return just that one. A bare lines() call
        // in a test throws away the lines of its setup.
        const QStringList fresh = all.mid(m_seen);
        m_seen = int(all.size());
        return fresh;
    }
    void enqueue(Item item, const QString& title, FakeScan& scan)
    {
        // The icon follows from the item, as in "icon.caches" for caches, so a test can tell whose
        // icon the queue shows.
        queue.enqueue(item, title, QStringLiteral("icon.") + sidebar::rawValue(item), scan.operation());
    }

    // The order matters: the log and the clock are built before the queue and destroyed after it.
    test::CapturedDiagnostics log;
    test::FakeClock clock;
    ToolScanQueueManager queue{clock};
    FakeScan a, b, c;

private:
    int m_seen = 0;
};

} // namespace

TEST_F(Queue, EnqueueOnAnIdleQueueRunsAtOnce)
{
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    // The counts follow the entry step by step: 0 before it is added, 1 once it is in, and 0 again
    // when it is taken out to run.
    EXPECT_EQ(lines(),
        (QStringList{
            line("Enqueue requested for 'caches' (title: Caches). Active: nil, Current queue count: 0"),
            line("Added 'caches' to queue. New queue length: 1"),
            line("Starting next queued scan: 'caches' (Caches). Items remaining in queue: 0"),
        }));
    // The active item is no longer an entry: it leaves the list as soon as it is chosen, before
    // its operation has run.
    EXPECT_TRUE(queue.queue().isEmpty());
    EXPECT_EQ(queue.activeItem(), Item::caches);
    EXPECT_EQ(queue.activeTitle(), QStringLiteral("Caches"));
    EXPECT_EQ(queue.activeIcon(), QStringLiteral("icon.caches"));
    EXPECT_FALSE(queue.isQueued(Item::caches));
    EXPECT_EQ(a.starts, 0); // the run starts from the main thread's queue
    drain();
    EXPECT_EQ(lines(), QStringList{line("Executing scan operation for 'caches'...")});
    EXPECT_EQ(a.starts, 1);

    a.finish();
    drain();
    // Taking the completion also looks for the next entry. With none left, the active item, title,
    // icon, run and stored operation are all cleared.
    EXPECT_EQ(lines(), (QStringList{line("Scan operation completed for 'caches'"), line("processNextIfNeeded: queue empty, idle.")}));
    EXPECT_FALSE(queue.activeItem());
    EXPECT_TRUE(queue.activeTitle().isEmpty());
    EXPECT_TRUE(queue.activeIcon().isEmpty());
    EXPECT_FALSE(queue.currentRun());
    EXPECT_FALSE(queue.hasOperation(Item::caches));
}

TEST_F(Queue, RunsOneAtATimeFirstInFirstOut)
{
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    enqueue(Item::largeFiles, QStringLiteral("Large Files"), b);
    enqueue(Item::oldFiles, QStringLiteral("Old Files"), c);
    drain();
    lines();
    // Caches is active and so not listed; the others wait in the order they were asked for.
    EXPECT_EQ(queue.queuedItems(), (QList<Item>{Item::largeFiles, Item::oldFiles}));
    EXPECT_TRUE(queue.isQueued(Item::largeFiles));
    EXPECT_EQ(queue.queue()[0].id, QStringLiteral("largeFiles"));
    // The fake clock is not moved in this test, so the time of adding still equals now.
    EXPECT_EQ(queue.queue()[0].addedAt, clock.now());
    EXPECT_EQ(b.starts, 0);

    a.finish();
    drain();
    // Two entries waited; largeFiles is taken, which leaves oldFiles as the 1 remaining.
    // Completion, choice and start all happen within one drain().
    EXPECT_EQ(lines(),
        (QStringList{line("Scan operation completed for 'caches'"),
            line("Starting next queued scan: 'largeFiles' (Large Files). Items remaining in queue: 1"),
            line("Executing scan operation for 'largeFiles'...")}));
    EXPECT_EQ(b.starts, 1);
    b.finish();
    drain();
    EXPECT_EQ(c.starts, 1);
    EXPECT_TRUE(queue.queuedItems().isEmpty());
}

TEST_F(Queue, EnqueueOfAWaitingItemKeepsItsEntryAndTakesTheNewOperation)
{
    FakeScan b2;
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    enqueue(Item::largeFiles, QStringLiteral("Large Files"), b);
    drain();
    lines();
    queue.enqueue(Item::largeFiles, QStringLiteral("Other title"), QStringLiteral("other.icon"), b2.operation());
    // The count of 1 is the entry already waiting. No "Added" line follows, since the request
    // makes no second entry.
    EXPECT_EQ(lines(),
        (QStringList{
            line("Enqueue requested for 'largeFiles' (title: Other title). Active: Optional(\"caches\"), Current queue count: 1"),
            line("processNextIfNeeded: busy (activeItem=Optional(\"caches\"))"),
        }));
    ASSERT_EQ(queue.queue().size(), 1);
    // The title and icon of the first request stay; only the operation is replaced.
    EXPECT_EQ(queue.queue()[0].title, QStringLiteral("Large Files"));
    EXPECT_EQ(queue.queue()[0].icon, QStringLiteral("icon.largeFiles"));
    a.finish();
    drain();
    // The entry runs the operation stored last, so the first one is dropped without a start.
    EXPECT_EQ(b.starts, 0);
    EXPECT_EQ(b2.starts, 1);
}

TEST_F(Queue, EnqueueOfTheActiveItemStartsNothingAndItsOperationEndsWithTheRun)
{
    FakeScan a2;
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    drain();
    lines();
    enqueue(Item::caches, QStringLiteral("Caches"), a2);
    EXPECT_EQ(lines(),
        (QStringList{
            line("Enqueue requested for 'caches' (title: Caches). Active: Optional(\"caches\"), Current queue count: 0"),
            line("'caches' is already active; updated operation callback."),
        }));
    EXPECT_TRUE(queue.queue().isEmpty());
    a.finish();
    drain();
    // The second request replaced the stored operation while the first run was going on. The end
    // of that run removes it, so a2 does not start.
    EXPECT_FALSE(queue.hasOperation(Item::caches));
    EXPECT_EQ(a2.starts, 0);
    EXPECT_EQ(a.starts, 1);
}

TEST_F(Queue, PrioritizeMovesToTheFrontAndInterruptsTheRunningScan)
{
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    enqueue(Item::largeFiles, QStringLiteral("Large Files"), b);
    enqueue(Item::oldFiles, QStringLiteral("Old Files"), c);
    drain();
    lines();
    queue.prioritize(Item::oldFiles);
    // The entry of oldFiles moves ahead of largeFiles and is taken at once, which leaves 1
    // waiting.
    EXPECT_EQ(lines(),
        (QStringList{
            line("Prioritizing 'oldFiles'..."),
            line("Cancelling current active task to yield immediately to prioritized 'oldFiles'"),
            line("Starting next queued scan: 'oldFiles' (Old Files). Items remaining in queue: 1"),
        }));
    // No drain() is needed for this: the active item changes inside prioritize, though the
    // cancelled caches run has not finished.
    EXPECT_EQ(queue.activeItem(), Item::oldFiles);
    EXPECT_EQ(queue.queuedItems(), QList<Item>{Item::largeFiles});
    EXPECT_EQ(a.cancelRequests, 1);
    EXPECT_TRUE(a.run->isCancelled());
    EXPECT_FALSE(queue.isQueued(Item::caches)); // not put back
    drain();
    EXPECT_EQ(c.starts, 1);
}

TEST_F(Queue, PrioritizeOfTheActiveItemChangesNothing)
{
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    drain();
    lines();
    queue.prioritize(Item::caches);
    EXPECT_EQ(lines(), (QStringList{line("Prioritizing 'caches'..."), line("'caches' is already the active item.")}));
    EXPECT_EQ(a.cancelRequests, 0);
    // The same run object shows that the scan was neither stopped nor started again.
    EXPECT_EQ(queue.currentRun(), a.run);
}

TEST_F(Queue, PrioritizeOfAnItemWithoutAnEntryStillInterrupts)
{
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    enqueue(Item::largeFiles, QStringLiteral("Large Files"), b);
    drain();
    lines();
    queue.prioritize(Item::storage);
    // Storage has no entry to move, but the running scan is still cancelled. The turn then goes to
    // the entry at the front, largeFiles.
    EXPECT_EQ(lines(),
        (QStringList{
            line("Prioritizing 'storage'..."),
            line("Cancelling current active task to yield immediately to prioritized 'storage'"),
            line("Starting next queued scan: 'largeFiles' (Large Files). Items remaining in queue: 0"),
        }));
    EXPECT_FALSE(queue.isQueued(Item::storage));
}

TEST_F(Queue, CancelOfAWaitingItemLeavesTheRunningScanAlone)
{
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    enqueue(Item::largeFiles, QStringLiteral("Large Files"), b);
    enqueue(Item::oldFiles, QStringLiteral("Old Files"), c);
    drain();
    lines();
    queue.cancel(Item::largeFiles);
    EXPECT_EQ(lines(), QStringList{line("Cancelling item 'largeFiles' from queue/active.")});
    EXPECT_EQ(queue.queuedItems(), QList<Item>{Item::oldFiles});
    // The operation goes together with the entry, so nothing of the request is left behind.
    EXPECT_FALSE(queue.hasOperation(Item::largeFiles));
    EXPECT_EQ(queue.activeItem(), Item::caches);
    EXPECT_EQ(a.cancelRequests, 0);
}

TEST_F(Queue, CancelOfTheActiveItemStartsTheNextEntry)
{
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    enqueue(Item::largeFiles, QStringLiteral("Large Files"), b);
    drain();
    lines();
    queue.cancel(Item::caches);
    // The next entry becomes active inside cancel, without waiting for the cancelled run to
    // finish.
    EXPECT_EQ(lines(),
        (QStringList{line("Cancelling item 'caches' from queue/active."),
            line("Starting next queued scan: 'largeFiles' (Large Files). Items remaining in queue: 0")}));
    EXPECT_EQ(a.cancelRequests, 1);
    EXPECT_EQ(queue.activeItem(), Item::largeFiles);
}

TEST_F(Queue, CancelOfAnUnknownItemOnlyDropsItsOperation)
{
    queue.cancel(Item::shredder);
    // A single line: with nothing removed from the active place, the queue does not go looking for
    // a next entry.
    EXPECT_EQ(lines(), QStringList{line("Cancelling item 'shredder' from queue/active.")});
    EXPECT_FALSE(queue.activeItem());
}

TEST_F(Queue, CancelWithoutAnItemCancelsEverything)
{
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    enqueue(Item::largeFiles, QStringLiteral("Large Files"), b);
    drain();
    lines();
    // No item means all of them. The waiting entries go too, so cancelling the active run does not
    // start the next one.
    queue.cancel(std::nullopt);
    EXPECT_EQ(lines(), QStringList{line("Cancelling all items and active tasks.")});
    EXPECT_TRUE(queue.queue().isEmpty());
    EXPECT_FALSE(queue.activeItem());
    EXPECT_FALSE(queue.currentRun());
    EXPECT_FALSE(queue.hasOperation(Item::caches));
    EXPECT_FALSE(queue.hasOperation(Item::largeFiles));
    EXPECT_EQ(a.cancelRequests, 1);
    drain();
    // Draining afterwards shows that no start was left behind in the posted events.
    EXPECT_EQ(b.starts, 0);
}

TEST_F(Queue, AnEntryWithoutAnOperationIsSkipped)
{
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    // An empty operation is accepted on enqueue and noticed only when the entry's turn comes.
    queue.enqueue(Item::largeFiles, QStringLiteral("Large Files"), QStringLiteral("i"), ScanOperation());
    enqueue(Item::oldFiles, QStringLiteral("Old Files"), c);
    drain();
    lines();
    a.finish();
    drain();
    // The entry is taken, which leaves 1, and found to have nothing to run; the queue then moves
    // on to oldFiles, which leaves 0. One drain() covers it all, so an empty entry does not hold
    // up those behind it.
    EXPECT_EQ(lines(),
        (QStringList{line("Scan operation completed for 'caches'"),
            line("Starting next queued scan: 'largeFiles' (Large Files). Items remaining in queue: 1"),
            line("No operation found for 'largeFiles', skipping."),
            line("Starting next queued scan: 'oldFiles' (Old Files). Items remaining in queue: 0"),
            line("Executing scan operation for 'oldFiles'...")}));
}

TEST_F(Queue, AnInterruptedRunThatEndsLateLeavesTheNewRunAlone)
{
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    enqueue(Item::largeFiles, QStringLiteral("Large Files"), b);
    drain();
    queue.prioritize(Item::largeFiles);
    drain();
    lines();
    a.finish(); // the caches scan noticed its cancellation only now
    drain();
    // The late end is still logged, but the queue finds largeFiles active and starts nothing.
    EXPECT_EQ(lines(),
        (QStringList{line("Scan operation completed for 'caches'"), line("processNextIfNeeded: busy (activeItem=Optional(\"largeFiles\"))")}));
    EXPECT_EQ(queue.activeItem(), Item::largeFiles);
    EXPECT_EQ(queue.activeTitle(), QStringLiteral("Large Files"));
    EXPECT_EQ(queue.activeIcon(), QStringLiteral("icon.largeFiles"));
    EXPECT_EQ(queue.currentRun(), b.run);
    // Caches was not asked for again, so the late end removes its operation. The next tests cover
    // a tool that was.
    EXPECT_FALSE(queue.hasOperation(Item::caches));
}

// A run is known by its own token, not by its tool: the late end of a cancelled run of a tool
// must not touch a newer run or registration of the same tool.
TEST_F(Queue, ALateEndOfACancelledRunKeepsTheSameToolsNewRun)
{
    FakeScan a2, a3;
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    drain();
    queue.cancel(Item::caches);
    enqueue(Item::caches, QStringLiteral("Caches"), a2); // idle again: starts at once
    drain();
    ASSERT_EQ(a2.starts, 1);
    lines();

    a.finish();
    drain();
    EXPECT_EQ(lines(),
        (QStringList{line("Scan operation completed for 'caches'"), line("processNextIfNeeded: busy (activeItem=Optional(\"caches\"))")}));
    EXPECT_EQ(queue.activeItem(), Item::caches);
    // The item is caches for both runs, so only the run itself tells the new one from the old.
    EXPECT_EQ(queue.currentRun(), a2.run);
    // The stored operation belongs to the newer request and has to outlast the old run's end.
    EXPECT_TRUE(queue.hasOperation(Item::caches));

    // The tool is still known to be running, so a third request does not start a second scan.
    enqueue(Item::caches, QStringLiteral("Caches"), a3);
    drain();
    EXPECT_EQ(a3.starts, 0);
    // The request first writes its own line, so only the last one tells how it was handled.
    EXPECT_EQ(lines().last(), line("'caches' is already active; updated operation callback."));
}

TEST_F(Queue, ALateEndOfACancelledRunKeepsTheSameToolsNewEntry)
{
    FakeScan a2;
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    enqueue(Item::largeFiles, QStringLiteral("Large Files"), b);
    drain();
    // The cancelled run stays open in `a`, to end later while a newer caches entry is waiting.
    queue.cancel(Item::caches);                          // large files start
    enqueue(Item::caches, QStringLiteral("Caches"), a2); // waits behind them
    drain();
    a.finish();
    drain();
    EXPECT_TRUE(queue.hasOperation(Item::caches));
    EXPECT_TRUE(queue.isQueued(Item::caches));
    lines();
    b.finish();
    drain();
    EXPECT_EQ(a2.starts, 1);
    // Had the late end removed the operation by item, the new entry would have been skipped with
    // this line.
    EXPECT_FALSE(lines().contains(line("No operation found for 'caches', skipping.")));
}

// The tool's scan has ended but the queue takes the end only on its next turn: a request made in
// between (a screen asking again as soon as it sees the scan over) is not folded into the run
// that is over.
TEST_F(Queue, ARequestAfterTheScanEndedButBeforeTheRunIsTakenRunsAgain)
{
    enqueue(Item::privacySweep, QStringLiteral("Privacy"), a);
    drain();
    a.finish();
    // No drain() comes before this, so the queue still names privacySweep as active although its
    // run is finished.
    enqueue(Item::privacySweep, QStringLiteral("Privacy"), b);
    drain();
    EXPECT_EQ(b.starts, 1);
    EXPECT_EQ(queue.activeItem(), Item::privacySweep);
    EXPECT_TRUE(queue.queue().isEmpty());
}

TEST_F(Queue, QueuedItemsListsWaitingEntriesOnly)
{
    EXPECT_TRUE(queue.queuedItems().isEmpty());
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    enqueue(Item::trashDownloads, QStringLiteral("Trash"), b);
    // The first request became active at once, so only the second one waits.
    EXPECT_EQ(queue.queuedItems(), QList<Item>{Item::trashDownloads});
    EXPECT_EQ(queue.queuedItemValues(), QStringList{QStringLiteral("trashDownloads")});
    // Text is matched against raw values: "trashDownloads" waits, while "caches" names the active
    // item.
    EXPECT_TRUE(queue.isQueued(QStringLiteral("trashDownloads")));
    EXPECT_FALSE(queue.isQueued(QStringLiteral("caches")));
    EXPECT_FALSE(queue.isQueued(QStringLiteral("Caches")));
}

TEST_F(Queue, AFinishFromAWorkerThreadCompletesOnTheMainThread)
{
    enqueue(Item::caches, QStringLiteral("Caches"), a);
    drain();
    std::thread([&] {
        a.finish();
        a.finish(); // only the first counts
    }).join();
    // The worker has been joined, yet the item is still active: the completion waits for the main
    // thread's events.
    EXPECT_EQ(queue.activeItem(), Item::caches);
    ASSERT_TRUE(test::waitUntil([&] { return !queue.activeItem(); }));
    // Counts over the whole log, so a second completion from the repeated finish() would show
    // here.
    EXPECT_EQ(log.withTag(QStringLiteral("ToolScanQueue")).count(line("Scan operation completed for 'caches'")), 1);
}

TEST_F(Queue, ARunOutlivingItsQueueEndsQuietly)
{
    // A queue of its own, since the fixture's queue cannot be destroyed halfway through the test.
    // `a` keeps the run alive after it.
    auto q = std::make_unique<ToolScanQueueManager>(clock);
    q->enqueue(Item::caches, QStringLiteral("Caches"), QStringLiteral("i"), a.operation());
    drain();
    q.reset();
    lines();
    a.finish();
    drain();
    EXPECT_TRUE(lines().isEmpty());
}

// Fault: a tool's cancel handler holds its run (it finishes the run when cancelled), so every
// finished run and what its handler held stayed in memory for the life of the program.
TEST_F(Queue, AFinishedRunIsReleasedThoughItsCancelHandlerHoldsIt)
{
    // A weak pointer, so the test does not itself keep the run alive.
    std::weak_ptr<ScanRun> seen;
    queue.enqueue(Item::caches, QStringLiteral("Caches"), QStringLiteral("icon"), [&seen](std::shared_ptr<ScanRun> run) {
        seen = run;
        // The run holds this handler and the handler holds the run. The circle is broken only if
        // the handler is let go when the run finishes.
        run->onCancel([run] { run->finish(); });
        // The run finishes while its operation is still being executed, so the queue also has to
        // cope with an end that comes during the start.
        run->finish();
    });
    drain();
    EXPECT_FALSE(queue.activeItem());
    EXPECT_TRUE(seen.expired()) << "the finished run is still alive";
}

namespace {

// A tool whose scan runs until the test ends it, as a manager's does: `done` comes when its busy
// flag falls, however it fell.
class FakeTool final : public QObject, public Tool {
    Q_OBJECT
public:
    void beginScan(ScanDepth depth, std::function<void()> done) override
    {
        ++starts;
        lastDepth = depth;
        m_scanning = true;
        emit changed();
        // The busy flag has to be set before this call: a tool that is not scanning counts as done
        // at once, and the run would end as it began.
        callWhenScanEnds(this, &FakeTool::changed, std::move(done));
    }
    void cancelScan() override
    {
        ++cancels;
        // Takes the same way out as a scan that ends by itself, so `done` comes after a cancel
        // too.
        end();
    }
    bool isScanning() const override { return m_scanning; }
    bool hasScanned() const override { return m_scanned; }
    qint64 selectedBytes() const override { return 0; }
    ToolStatus status(ZirezuvSidebarItem) const override { return {}; }
    void end()
    {
        // The flag falls before the signal, because whoever hears `changed` reads isScanning() to
        // learn whether the scan is over.
        m_scanning = false;
        m_scanned = true;
        emit changed();
    }

    int starts = 0;
    int cancels = 0;
    // Starts as safe, so only a test that asks for another depth proves that the depth was passed
    // on.
    ScanDepth lastDepth = ScanDepth::safe;

signals:
    void changed();

private:
    bool m_scanning = false;
    bool m_scanned = false;
};

} // namespace

// Every tool's queued scan runs one way: the run lasts as long as the scan does (never ends at
// once while the tool still works), and a run that is interrupted or cancelled stops the scan.
TEST_F(Queue, AToolsRunLastsUntilItsScanEnds)
{
    FakeTool first, second;
    enqueueToolScan(&queue, Item::privacySweep, QStringLiteral("Privacy"), QStringLiteral("lock"), &first, &first, ScanDepth::deep);
    enqueueToolScan(&queue, Item::cloudOptimizer, QStringLiteral("Cloud"), QStringLiteral("cloud"), &second, &second, ScanDepth::safe);
    drain();
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(first.lastDepth, ScanDepth::deep);
    EXPECT_EQ(queue.activeItem(), Item::privacySweep);
    EXPECT_EQ(second.starts, 0) << "the next tool waits while the first one scans";
    // The busy flag falls, `done` finishes the run, and the next drain() takes that end and starts
    // the second tool.
    first.end();
    drain();
    EXPECT_EQ(queue.activeItem(), Item::cloudOptimizer);
    EXPECT_EQ(second.starts, 1);
    // A scan that ended by itself is not cancelled afterwards.
    EXPECT_EQ(first.cancels, 0);
}

TEST_F(Queue, AnInterruptedOrCancelledToolRunStopsItsScan)
{
    FakeTool running, waiting;
    enqueueToolScan(&queue, Item::aiModels, QStringLiteral("AI"), QStringLiteral("sparkles"), &running, &running, ScanDepth::safe);
    enqueueToolScan(&queue, Item::networkScanner, QStringLiteral("Net"), QStringLiteral("network"), &waiting, &waiting, ScanDepth::safe);
    drain();
    queue.prioritize(Item::networkScanner);
    drain();
    // Just one cancel, although the cancel itself ends the scan and so finishes the run.
    EXPECT_EQ(running.cancels, 1);
    EXPECT_FALSE(running.isScanning());
    EXPECT_EQ(queue.activeItem(), Item::networkScanner);
    queue.cancel(Item::networkScanner);
    drain();
    EXPECT_EQ(waiting.cancels, 1);
    EXPECT_FALSE(queue.activeItem().has_value());
}

TEST_F(Queue, AToolGoneBeforeItsTurnEndsItsRunUnstarted)
{
    FakeTool first;
    auto gone = std::make_unique<FakeTool>();
    FakeTool* goneTool = gone.get();
    FakeTool last;
    enqueueToolScan(&queue, Item::caches, QStringLiteral("Caches"), QStringLiteral("c"), &first, &first, ScanDepth::safe);
    enqueueToolScan(&queue, Item::trashDownloads, QStringLiteral("Trash"), QStringLiteral("t"), goneTool, goneTool, ScanDepth::safe);
    enqueueToolScan(&queue, Item::largeFiles, QStringLiteral("Large"), QStringLiteral("l"), &last, &last, ScanDepth::safe);
    drain();
    // The tool is destroyed while its entry still waits behind the first one, so the queue meets
    // it only when the turn comes.
    gone.reset();
    first.end();
    drain();
    // The chain is longer here: the first run ends, the missing tool's run starts and ends, and
    // then the last tool starts.
    drain();
    EXPECT_EQ(queue.activeItem(), Item::largeFiles) << "the run of a tool that went ends at once";
    EXPECT_EQ(last.starts, 1);
}

// The stop under a screen's progress: its tool's scan ends, its entry goes whether it runs or
// waits (another tool's scan goes on or comes next), and the window hears one abort each time.
TEST_F(Queue, AScreensAbortEndsItsScanDropsItsEntryAndTellsTheWindow)
{
    NotificationCenter center;
    int aborts = 0;
    // Declared after the center and the counter, so the observer's handle is destroyed before
    // both.
    const ObserverHandle h(center, center.addObserver(NoticeName::abortScanRequested, [&](const auto&) { ++aborts; }));
    FakeTool running, next, waiting;
    enqueueToolScan(&queue, Item::caches, QStringLiteral("Caches"), QStringLiteral("c"), &running, &running, ScanDepth::safe);
    enqueueToolScan(&queue, Item::appThinning, QStringLiteral("Lipo"), QStringLiteral("l"), &next, &next, ScanDepth::safe);
    enqueueToolScan(&queue, Item::duplicateFiles, QStringLiteral("Dupes"), QStringLiteral("d"), &waiting, &waiting, ScanDepth::safe);
    drain();

    abortToolScan(&queue, Item::caches, &running, center);
    drain();
    EXPECT_FALSE(running.isScanning());
    // At least one, not exactly one: the abort is given the tool itself and also cancels the run
    // that drives it.
    EXPECT_GE(running.cancels, 1);
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(queue.activeItem(), Item::appThinning);
    EXPECT_EQ(next.starts, 1);

    // This tool has not started; only its waiting entry has to go.
    abortToolScan(&queue, Item::duplicateFiles, &waiting, center);
    drain();
    EXPECT_FALSE(queue.isQueued(Item::duplicateFiles));
    EXPECT_EQ(aborts, 2);
    EXPECT_EQ(queue.activeItem(), Item::appThinning) << "the running scan of another tool goes on";
    EXPECT_EQ(next.cancels, 0);
    // Ending the running scan gives the aborted entry's turn a chance to come, which makes the
    // count of 0 below mean something.
    next.end();
    drain();
    EXPECT_EQ(waiting.starts, 0) << "the aborted entry never starts";
    EXPECT_FALSE(queue.activeItem().has_value());

    // A screen shown on its own, without a queue or a manager yet, still tells the window.
    abortToolScan(nullptr, Item::caches, nullptr, center);
    EXPECT_EQ(aborts, 3);
}

TEST(ToolScanEnd, DoneComesOnceWhenTheBusyFlagFallsOrTheToolGoes)
{
    int calls = 0;
    {
        FakeTool idle;
        // No scan was begun, so the callback comes inside this very call.
        callWhenScanEnds(&idle, &FakeTool::changed, [&] { ++calls; });
        EXPECT_EQ(calls, 1) << "a tool that does not scan is done at once";
    }
    calls = 0;
    FakeTool busy;
    busy.beginScan(ScanDepth::safe, [&] { ++calls; });
    // The signal alone is not enough: the flag is read again and is still up.
    emit busy.changed(); // still scanning
    EXPECT_EQ(calls, 0);
    busy.end();
    // The second end sends `changed` again with the flag down, and the callback must not come
    // twice.
    busy.end();
    EXPECT_EQ(calls, 1);
    calls = 0;
    auto going = std::make_unique<FakeTool>();
    going->beginScan(ScanDepth::safe, [&] { ++calls; });
    // Destroyed without end(), so the flag does not fall; the destruction itself has to bring the
    // callback.
    going.reset();
    EXPECT_EQ(calls, 1) << "a tool destroyed mid-scan still ends its waiters";
}

// With no queue (a screen shown on its own) the scan starts at once.
TEST(ToolScanEnd, WithoutAQueueTheScanStartsAtOnce)
{
    FakeTool tool;
    enqueueToolScan(nullptr, Item::oldFiles, QStringLiteral("Old"), QStringLiteral("o"), &tool, &tool, ScanDepth::complete);
    // Nothing is drained in between, so the scan began inside the call. The depth asked for
    // differs from the initial one, which shows that it was passed on.
    EXPECT_EQ(tool.starts, 1);
    EXPECT_EQ(tool.lastDepth, ScanDepth::complete);
}

#include "ToolScanQueueTest.moc"
