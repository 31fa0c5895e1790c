/*
 * Starts tool scans one after another, keyed by sidebar item. enqueue() stores the operation in
 * m_operations and the entry in m_queue; processNextIfNeeded() takes the first entry, makes it
 * active, gives it a ScanRun with a fresh token and posts its start. The operation ends by calling
 * finish() on the run, which posts the completion that leads to completeRun() and from there to
 * the next entry. Cancelling or prioritising lets go of the current run at once, so its completion
 * can arrive late; the token and pointer checks keep it from disturbing a newer run.
 */
#include "core/ToolScanQueueManager.h"

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/NoticeName.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>

namespace sz {

namespace {

void log(const QString& message) { Log::diagnostic(QStringLiteral("ToolScanQueue"), message); }

QString raw(ZirezuvSidebarItem item) { return sidebar::rawValue(item); }

} // namespace

// ---------------------------------------------------------------------------------------------

void ScanRun::onCancel(std::function<void()> handler)
{
    if (isCancelled()) {
        if (handler)
            handler();
        return;
    }
    // One handler is kept: a second call replaces the first.
    m_cancelHandler = std::move(handler);
}

void ScanRun::requestCancel()
{
    if (m_cancelled.exchange(true))
        return;
    // Moved to a local so the handler stays alive while it runs, whatever it does to the run. A
    // moved-from std::function has an unspecified value, hence the explicit reset.
    if (auto handler = std::move(m_cancelHandler)) {
        m_cancelHandler = nullptr;
        handler();
    }
}

void ScanRun::finish()
{
    if (m_finished.exchange(true))
        return;
    // Always from the main thread's queue: a run that finishes inside the call that cancels it
    // (or inside its own start) must not re-enter the queue in the middle of that call.
    MainThread::post([self = shared_from_this()] {
        // A finished run is cancelled no more, and its handler often holds the run itself: kept,
        // the two would keep each other alive for ever.
        self->m_cancelHandler = nullptr;
        const std::function<void()> completion = std::move(self->m_completion);
        self->m_completion = nullptr;
        if (completion)
            completion();
    });
}

// ---------------------------------------------------------------------------------------------

ScanOperation toolScanOperation(QObject* manager, Tool* tool, ToolScanStart start)
{
    // `tool` is a raw pointer that nothing tracks; the guard on `manager` stands in for it. So
    // `manager` must be the object whose destruction ends the tool.
    QPointer<QObject> guard(manager);
    return [guard, tool, start = std::move(start)](std::shared_ptr<ScanRun> run) {
        if (!guard || run->isCancelled()) {
            run->finish();
            return;
        }
        // The run keeps its cancel handler until it finishes; a handler holding the run itself
        // would keep a run that never finishes (its tool gone before its scan ended, the queue
        // torn down) alive for ever.
        run->onCancel([guard, tool, weak = std::weak_ptr<ScanRun>(run)] {
            if (guard)
                tool->cancelScan();
            // cancelScan() may already have ended the run through `done`; this second finish()
            // then does nothing. With the tool gone, it is what ends the run.
            if (auto r = weak.lock())
                r->finish();
        });
        start([run] { run->finish(); });
    };
}

void enqueueToolScan(ToolScanQueueManager* queue, ZirezuvSidebarItem item, const QString& title, const QString& icon, QObject* manager,
    Tool* tool, ToolScanStart start)
{
    if (!queue) {
        // A callable that does nothing, not an empty std::function, so the tool can call `done` as
        // usual.
        start([] {});
        return;
    }
    queue->enqueue(item, title, icon, toolScanOperation(manager, tool, std::move(start)));
}

void enqueueToolScan(ToolScanQueueManager* queue, ZirezuvSidebarItem item, const QString& title, const QString& icon, QObject* manager,
    Tool* tool, ScanDepth depth)
{
    enqueueToolScan(
        queue, item, title, icon, manager, tool, [tool, depth](std::function<void()> done) { tool->beginScan(depth, std::move(done)); });
}

void abortToolScan(ToolScanQueueManager* queue, ZirezuvSidebarItem item, Tool* tool, NotificationCenter& center)
{
    // Called directly because the scan may have been started without a queue. If the queue runs
    // it, cancel() below reaches cancelScan() again through the run's handler, which relies on
    // that call doing nothing when no scan runs.
    if (tool)
        tool->cancelScan();
    if (queue)
        queue->cancel(item);
    center.post(NoticeName::abortScanRequested);
}

// ---------------------------------------------------------------------------------------------

ToolScanQueueManager::ToolScanQueueManager(Clock& clock, QObject* parent) : QObject(parent), m_clock(clock)
{
    // Queued calls to this object run in the thread it belongs to, so a queue made elsewhere moves
    // to the main one. Qt cannot move an object that has a parent, so one with a parent stays
    // where it is.
    if (auto* app = QCoreApplication::instance(); app && !parent && thread() != app->thread())
        moveToThread(app->thread());
}

// A run still going keeps its operation; its completion finds no queue and does nothing.
ToolScanQueueManager::~ToolScanQueueManager() = default;

QString ToolScanQueueManager::activeDescription() const
{
    return m_activeItem ? QStringLiteral("Optional(\"%1\")").arg(raw(*m_activeItem)) : QStringLiteral("nil");
}

void ToolScanQueueManager::setActive(const QueuedScan& entry)
{
    m_activeItem = entry.item;
    // Slots run here still read the previous title and icon; those follow with their own signals,
    // and only if they differ.
    emit activeItemChanged();
    if (m_activeTitle != entry.title) {
        m_activeTitle = entry.title;
        emit activeTitleChanged();
    }
    if (m_activeIcon != entry.icon) {
        m_activeIcon = entry.icon;
        emit activeIconChanged();
    }
}

void ToolScanQueueManager::clearActive()
{
    if (m_activeItem) {
        m_activeItem.reset();
        emit activeItemChanged();
    }
    if (!m_activeTitle.isEmpty()) {
        m_activeTitle.clear();
        emit activeTitleChanged();
    }
    if (!m_activeIcon.isEmpty()) {
        m_activeIcon.clear();
        emit activeIconChanged();
    }
}

void ToolScanQueueManager::cancelCurrentRun()
{
    // The member is emptied before the cancel handler runs, so code called from it no longer finds
    // this run as current. The local pointer keeps the run alive through the call.
    std::shared_ptr<ScanRun> run = std::move(m_currentRun);
    m_currentRun.reset();
    if (run)
        run->requestCancel();
}

void ToolScanQueueManager::enqueue(ZirezuvSidebarItem item, const QString& title, const QString& icon, ScanOperation operation)
{
    // A run whose scan has ended, though the queue takes its end only on the next turn, is no
    // longer the item's running scan: a new request then waits for its own turn rather than being
    // folded into a scan that is over.
    const bool isActive = m_activeItem == item && !(m_currentRun && m_currentRun->isFinished());
    // Registered while its own run is going, the operation belongs to that run and ends with it.
    m_operations.insert(item, {std::move(operation), isActive && m_currentRun ? m_currentRun->token() : 0});
    log(QStringLiteral("Enqueue requested for '%1' (title: %2). Active: %3, Current queue count: %4")
            .arg(raw(item), title, activeDescription())
            .arg(m_queue.size()));
    if (isActive) {
        log(QStringLiteral("'%1' is already active; updated operation callback.").arg(raw(item)));
        return;
    }
    for (const QueuedScan& e : std::as_const(m_queue)) {
        // Already waiting: the entry keeps its place, title, icon and time, and will run the
        // operation just registered.
        if (e.item == item) {
            processNextIfNeeded();
            return;
        }
    }
    m_queue.append(QueuedScan{raw(item), item, title, icon, m_clock.now()});
    emit queueChanged();
    log(QStringLiteral("Added '%1' to queue. New queue length: %2").arg(raw(item)).arg(m_queue.size()));
    processNextIfNeeded();
}

void ToolScanQueueManager::prioritize(ZirezuvSidebarItem item)
{
    log(QStringLiteral("Prioritizing '%1'...").arg(raw(item)));
    if (m_activeItem == item) {
        log(QStringLiteral("'%1' is already the active item.").arg(raw(item)));
        return;
    }
    for (qsizetype i = 0; i < m_queue.size(); ++i) {
        if (m_queue[i].item == item) {
            if (i > 0) {
                // The others keep their order: moving index 2 of A, B, C to the front gives C, A,
                // B.
                m_queue.move(i, 0);
                emit queueChanged();
            }
            break;
        }
    }
    if (m_activeItem) {
        log(QStringLiteral("Cancelling current active task to yield immediately to prioritized '%1'").arg(raw(item)));
        // Both calls are needed, as processNextIfNeeded() starts nothing while a current run or an
        // active item remains. The interrupted item is not put back in the queue; its scan needs a
        // new enqueue().
        cancelCurrentRun();
        clearActive();
    }
    processNextIfNeeded();
}

void ToolScanQueueManager::cancel(std::optional<ZirezuvSidebarItem> item)
{
    if (!item) {
        cancelAll();
        return;
    }
    log(QStringLiteral("Cancelling item '%1' from queue/active.").arg(raw(*item)));
    m_operations.remove(*item);
    const qsizetype before = m_queue.size();
    m_queue.removeIf([&](const QueuedScan& e) { return e.item == *item; });
    if (m_queue.size() != before)
        emit queueChanged();
    // Only removing the active item frees the slot; a waiting one leaves the running scan alone.
    if (m_activeItem == *item) {
        cancelCurrentRun();
        clearActive();
        processNextIfNeeded();
    }
}

void ToolScanQueueManager::cancelAll()
{
    log(QStringLiteral("Cancelling all items and active tasks."));
    // Registrations and entries go before the run is cancelled, so no old entry is left to start
    // once the slot is free.
    m_operations.clear();
    if (!m_queue.isEmpty()) {
        m_queue.clear();
        emit queueChanged();
    }
    cancelCurrentRun();
    clearActive();
}

bool ToolScanQueueManager::isQueued(ZirezuvSidebarItem item) const
{
    // An item can be active and waiting at once, when it was requested again after its run
    // finished but before the completion arrived. It counts as not queued until then, though
    // queuedItems() lists it.
    if (m_activeItem == item)
        return false;
    for (const QueuedScan& e : m_queue)
        if (e.item == item)
            return true;
    return false;
}

QList<ZirezuvSidebarItem> ToolScanQueueManager::queuedItems() const
{
    QList<ZirezuvSidebarItem> items;
    items.reserve(m_queue.size());
    for (const QueuedScan& e : m_queue)
        items.append(e.item);
    return items;
}

void ToolScanQueueManager::processNextIfNeeded()
{
    // Loops only to pass over entries that have no usable operation, such as one enqueued with an
    // empty function; otherwise one pass starts a run or returns.
    for (;;) {
        if (m_currentRun || m_activeItem) {
            log(QStringLiteral("processNextIfNeeded: busy (activeItem=%1)").arg(activeDescription()));
            return;
        }
        if (m_queue.isEmpty()) {
            log(QStringLiteral("processNextIfNeeded: queue empty, idle."));
            clearActive();
            return;
        }
        const QueuedScan entry = m_queue.takeFirst();
        emit queueChanged();
        setActive(entry);
        log(QStringLiteral("Starting next queued scan: '%1' (%2). Items remaining in queue: %3")
                .arg(raw(entry.item), entry.title)
                .arg(m_queue.size()));
        // Looked up after the signals above, since a slot may have changed the registrations.
        auto it = m_operations.find(entry.item);
        if (it == m_operations.end() || !it->operation) {
            log(QStringLiteral("No operation found for '%1', skipping.").arg(raw(entry.item)));
            clearActive();
            continue;
        }
        auto run = std::make_shared<ScanRun>(m_nextToken++);
        // Marks the registration as this run's, so completeRun() can tell it from a later one.
        // Tokens start at 1, so the owner 0 of a waiting registration matches no run.
        it->owner = run->token();
        // Set before the posted start, so the queue is busy in between. If the run is cancelled in
        // that gap, the start still happens, and toolScanOperation() sees the cancelled run and
        // finishes it without starting the tool.
        m_currentRun = run;
        // The run starts from the main thread's queue, right after the call that started it.
        QMetaObject::invokeMethod(
            this, [this, entry, operation = it->operation, run] { runQueuedOperation(entry, operation, run); }, Qt::QueuedConnection);
        return;
    }
}

void ToolScanQueueManager::runQueuedOperation(const QueuedScan& entry, const ScanOperation& operation, const std::shared_ptr<ScanRun>& run)
{
    log(QStringLiteral("Executing scan operation for '%1'...").arg(raw(entry.item)));
    QPointer<ToolScanQueueManager> self(this);
    std::weak_ptr<ScanRun> weakRun = run;
    // The run stores this function, so a shared pointer in it would make the run own itself until
    // it finished. The posted call in finish() holds the run, so the lock succeeds there.
    run->m_completion = [self, entry, weakRun] {
        if (auto r = weakRun.lock(); r && self)
            self->completeRun(entry, r);
    };
    operation(run);
}

void ToolScanQueueManager::completeRun(const QueuedScan& entry, const std::shared_ptr<ScanRun>& run)
{
    log(QStringLiteral("Scan operation completed for '%1'").arg(raw(entry.item)));
    // Only this run's own registration goes; one made for a later run of the item stays.
    if (auto it = m_operations.find(entry.item); it != m_operations.end() && it->owner == run->token())
        m_operations.erase(it);
    // If run 3 was interrupted and run 4 is current, the late end of run 3 leaves the active item
    // alone.
    if (m_currentRun == run) {
        // Cleared while m_currentRun is still set: a slot that enqueues during these signals only
        // adds to the queue, and the call below starts the next entry.
        clearActive();
        m_currentRun.reset();
    }
    processNextIfNeeded();
}

// ---------------------------------------------------------------------------------------------

void ToolScanQueueManager::prioritize(const QString& item)
{
    if (const auto i = sidebar::fromRawValue(item))
        prioritize(*i);
}

void ToolScanQueueManager::cancel(const QString& item)
{
    if (item.isEmpty()) {
        cancelAll();
        return;
    }
    if (const auto i = sidebar::fromRawValue(item))
        cancel(std::optional<ZirezuvSidebarItem>(*i));
}

bool ToolScanQueueManager::isQueued(const QString& item) const
{
    const auto i = sidebar::fromRawValue(item);
    return i && isQueued(*i);
}

QStringList ToolScanQueueManager::queuedItemValues() const
{
    QStringList out;
    for (const QueuedScan& e : m_queue)
        out << raw(e.item);
    return out;
}

QVariantList ToolScanQueueManager::queueValue() const
{
    QVariantList out;
    // Entries are copied, so a list already read does not follow the queue; queueChanged tells
    // when to read it again.
    for (const QueuedScan& e : m_queue)
        out << QVariant::fromValue(e);
    return out;
}

} // namespace sz
