#pragma once

#include "core/SidebarItem.h"
#include "core/ToolScanQueueManager.h"

#include <QObject>
#include <QPointer>

namespace sz {

// A tool screen's hold on the tool scan queue it is handed as a property: the queue (held
// weakly, so a queue that goes first leaves the screen unqueued), whether the screen's own
// item waits in it, and the screen's face following the queue's changes.
class ToolScanQueueBinding {
public:
    explicit ToolScanQueueBinding(ZirezuvSidebarItem item) : m_item(item) {}

    ToolScanQueueManager* get() const { return m_queue.data(); }
    ToolScanQueueManager* operator->() const { return m_queue.data(); }
    explicit operator bool() const { return !m_queue.isNull(); }

    bool isQueued() const { return m_queue && m_queue->isQueued(m_item); }

    // The screen's `queue` property set to `q` (anything but a ToolScanQueueManager lets go of
    // the queue): the screen's `faceChanged` follows the queue's content and its running item
    // from now on. A new queue is announced through `queueChanged` and `faceChanged`; the queue
    // already held changes nothing.
    template <typename Screen>
    void set(QObject* q, Screen* screen, void (Screen::*queueChanged)(), void (Screen::*faceChanged)())
    {
        auto* queue = qobject_cast<ToolScanQueueManager*>(q);
        if (queue == m_queue)
            return;
        if (m_queue)
            m_queue->disconnect(screen);
        m_queue = queue;
        if (m_queue) {
            QObject::connect(m_queue, &ToolScanQueueManager::queueChanged, screen, faceChanged);
            QObject::connect(m_queue, &ToolScanQueueManager::activeItemChanged, screen, faceChanged);
        }
        (screen->*queueChanged)();
        (screen->*faceChanged)();
    }

private:
    ZirezuvSidebarItem m_item;
    QPointer<ToolScanQueueManager> m_queue;
};

} // namespace sz
