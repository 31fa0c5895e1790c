#pragma once

// What the caches manager's parts share: results of its workers posted back to the main thread.

#include "platform/MainThread.h"

#include <QObject>
#include <QPointer>

#include <utility>

namespace sz::caches {

// Runs `fn` on the main thread later, unless the manager is gone.
template <typename Fn>
void postTo(QPointer<QObject> target, Fn&& fn)
{
    MainThread::post([target, fn = std::forward<Fn>(fn)]() mutable {
        if (target)
            fn();
    });
}

} // namespace sz::caches
