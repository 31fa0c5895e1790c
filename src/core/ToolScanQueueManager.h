#pragma once

#include "core/SidebarItem.h"
#include "core/Tool.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace sz {

class NotificationCenter;
class ToolScanQueueManager;

// One waiting entry of the scan queue. Equal when the ids (the item's raw value) are equal.
struct QueuedScan {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString item READ itemValue CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QDateTime addedAt MEMBER addedAt CONSTANT)
public:
    QString id;
    ZirezuvSidebarItem item = ZirezuvSidebarItem::home;
    QString title;
    QString icon; // a symbol name
    QDateTime addedAt;

    QString itemValue() const { return sidebar::rawValue(item); }
    friend bool operator==(const QueuedScan& a, const QueuedScan& b) { return a.id == b.id; }
};

// One run of a scan operation, handed to the operation when its turn comes. Every run has its
// own token, so the end of a run that was cancelled or interrupted long ago cannot disturb a
// later run of the same tool.
class ScanRun : public std::enable_shared_from_this<ScanRun> {
public:
    explicit ScanRun(quint64 token) : m_token(token) {}

    quint64 token() const { return m_token; }
    // The queue asked the run to stop (cooperative: the run still has to finish).
    bool isCancelled() const { return m_cancelled.load(std::memory_order_acquire); }
    // Called on the main thread when cancellation is requested; at once when it already was.
    void onCancel(std::function<void()> handler);
    // Completes the operation. Only the first call counts; any thread. The queue learns of it
    // from the main thread's queue, never inside this call.
    void finish();
    bool isFinished() const { return m_finished.load(std::memory_order_acquire); }

private:
    friend class ToolScanQueueManager;
    void requestCancel();

    const quint64 m_token;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_finished{false};
    std::function<void()> m_cancelHandler;
    std::function<void()> m_completion; // set by the queue before the operation starts
};

// A scan operation: started on the main thread with its run, it starts the tool's scan and
// calls run->finish() once the scan has ended (after cancellation too).
using ScanOperation = std::function<void(std::shared_ptr<ScanRun> run)>;

// The one way a tool's scan runs in the queue. The run calls `start` with its end, which the tool
// calls when the scan is no longer running (Tool::beginScan's `done`); a cancelled run (its item
// cancelled, or interrupted by one moved to the front) cancels the tool's scan and ends. A tool
// gone before its turn, or cancelled before it, ends the run at once. `start` is the tool's
// beginScan at a depth unless the tool scans with arguments of its own.
using ToolScanStart = std::function<void(std::function<void()> done)>;
ScanOperation toolScanOperation(QObject* manager, Tool* tool, ToolScanStart start);

// Hands a tool's scan to `queue`, or starts it at once where there is no queue (a screen shown
// on its own).
void enqueueToolScan(ToolScanQueueManager* queue, ZirezuvSidebarItem item, const QString& title, const QString& icon, QObject* manager,
    Tool* tool, ToolScanStart start);
void enqueueToolScan(ToolScanQueueManager* queue, ZirezuvSidebarItem item, const QString& title, const QString& icon, QObject* manager,
    Tool* tool, ScanDepth depth);
// The stop under a tool screen's progress: the tool's scan ends without a result (no tool: none
// to end), its entry leaves `queue` whether it waits or runs, and NoticeName::abortScanRequested
// is posted, so the window's scan panel and the global scan stop as for any screen's abort.
void abortToolScan(ToolScanQueueManager* queue, ZirezuvSidebarItem item, Tool* tool, NotificationCenter& center);

// Runs the tool screens' scans one at a time, first in, first out, keyed by sidebar item. An
// item waits at most once; prioritising a waiting item interrupts the running scan. Used on the
// main thread only; writes "[ToolScanQueue] ..." diagnostic lines.
class ToolScanQueueManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window owns the scan queue.")
    Q_PROPERTY(QString activeItem READ activeItemValue NOTIFY activeItemChanged)
    Q_PROPERTY(QString activeTitle READ activeTitle NOTIFY activeTitleChanged)
    Q_PROPERTY(QString activeIcon READ activeIcon NOTIFY activeIconChanged)
    Q_PROPERTY(QVariantList queue READ queueValue NOTIFY queueChanged)
public:
    explicit ToolScanQueueManager(Clock& clock = Clock::system(), QObject* parent = nullptr);
    ~ToolScanQueueManager() override;

    void enqueue(ZirezuvSidebarItem item, const QString& title, const QString& icon, ScanOperation operation);
    void prioritize(ZirezuvSidebarItem item);
    // No item: the same as cancelAll.
    void cancel(std::optional<ZirezuvSidebarItem> item);
    void cancelAll();
    bool isQueued(ZirezuvSidebarItem item) const;
    QList<ZirezuvSidebarItem> queuedItems() const;

    std::optional<ZirezuvSidebarItem> activeItem() const { return m_activeItem; }
    QString activeTitle() const { return m_activeTitle; }
    QString activeIcon() const { return m_activeIcon; }
    const QList<QueuedScan>& queue() const { return m_queue; }
    // The run the queue knows as current; null while idle.
    std::shared_ptr<ScanRun> currentRun() const { return m_currentRun; }
    bool hasOperation(ZirezuvSidebarItem item) const { return m_operations.contains(item); }

    // For screens, by raw value; an unknown value is ignored (cancel("") cancels everything).
    Q_INVOKABLE void prioritize(const QString& item);
    Q_INVOKABLE void cancel(const QString& item);
    Q_INVOKABLE bool isQueued(const QString& item) const;
    Q_INVOKABLE QStringList queuedItemValues() const;
    QString activeItemValue() const { return m_activeItem ? sidebar::rawValue(*m_activeItem) : QString(); }
    QVariantList queueValue() const;

signals:
    void activeItemChanged();
    void activeTitleChanged();
    void activeIconChanged();
    void queueChanged();

private:
    struct Registration {
        ScanOperation operation;
        quint64 owner = 0; // the run it belongs to: the one that started with it, or the active
                           // run it was registered during; 0 while it waits
    };
    void processNextIfNeeded();
    void runQueuedOperation(const QueuedScan& entry, const ScanOperation& operation, const std::shared_ptr<ScanRun>& run);
    void completeRun(const QueuedScan& entry, const std::shared_ptr<ScanRun>& run);
    void setActive(const QueuedScan& entry);
    void clearActive();
    void cancelCurrentRun();
    QString activeDescription() const;

    Clock& m_clock;
    std::optional<ZirezuvSidebarItem> m_activeItem;
    QString m_activeTitle;
    QString m_activeIcon;
    QList<QueuedScan> m_queue;
    QHash<ZirezuvSidebarItem, Registration> m_operations;
    std::shared_ptr<ScanRun> m_currentRun;
    quint64 m_nextToken = 1;
};

} // namespace sz

Q_DECLARE_METATYPE(sz::QueuedScan)
