#pragma once

// What the storage manager's own .cpp files share and nothing else includes: the process-wide
// caches a later manager starts from, and the serial worker's hand-off.

#include "storage/StorageManager.h"

#include <QList>
#include <QMetaObject>
#include <QString>

#include <optional>
#include <utility>

namespace sz::storage {

namespace detail {
// The caches of the process: the last published list, selection and status.
extern QList<StorageVolume> g_cachedVolumes;
extern std::optional<QString> g_cachedSelectedID;
extern QString g_cachedStatus;
} // namespace detail

template <typename Work, typename Done>
void StorageManager::onWorker(Work work, Done done)
{
    m_worker.start([this, work = std::move(work), done = std::move(done)]() mutable {
        auto result = work();
        QMetaObject::invokeMethod(
            this, [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); }, Qt::QueuedConnection);
    });
}

} // namespace sz::storage
