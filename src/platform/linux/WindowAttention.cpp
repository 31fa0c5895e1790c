#include "platform/UserAttention.h"

#include "platform/MainThread.h"

#include <QGuiApplication>
#include <QWindow>

#include <atomic>

namespace sz {

namespace {

// Marks the application's visible top-level windows as wanting attention until the user
// activates one; the window manager shows that on the window or its task-bar entry.
class WindowAttention final : public UserAttention {
public:
    void requestAttention() override
    {
        MainThread::post([] {
            if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                return;
            if (QGuiApplication::applicationState() == Qt::ApplicationActive)
                return;
            for (QWindow* w : QGuiApplication::topLevelWindows()) {
                if (w->isVisible() && (w->type() == Qt::Window || w->type() == Qt::Dialog))
                    w->alert(0);
            }
        });
    }
};

std::atomic<UserAttention*> g_shared{nullptr};

} // namespace

UserAttention& UserAttention::shared()
{
    if (UserAttention* a = g_shared.load(std::memory_order_acquire))
        return *a;
    static WindowAttention desktop;
    return desktop;
}

void UserAttention::setShared(UserAttention* instance) { g_shared.store(instance, std::memory_order_release); }

} // namespace sz
