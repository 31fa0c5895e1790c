#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QThread>

namespace sz::MainThread {

bool isCurrent()
{
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void post(std::function<void()> fn)
{
    auto* app = QCoreApplication::instance();
    if (!app) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void run(std::function<void()> fn)
{
    auto* app = QCoreApplication::instance();
    if (!app || isCurrent()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::BlockingQueuedConnection);
}

} // namespace sz::MainThread
