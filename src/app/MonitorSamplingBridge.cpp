/*
 * Connects the status item to the monitor's shared services. Start and stop calls pass through
 * MenuMonitorSampling to the monitor manager, and the alert toast learns from TrayToastAnchor
 * where the icon is and whether its popover is open.
 */
#include "app/MonitorSamplingBridge.h"

#include "app/TrayStatusItem.h"
#include "monitor/MenuBarAlertToast.h"
#include "monitor/MenuMonitorManager.h"

#include <QPointer>

namespace sz {

void MenuMonitorSampling::startMonitoring(double intervalSeconds)
{
    monitor::MenuMonitorManager::shared().startMonitoring(intervalSeconds);
}
void MenuMonitorSampling::stopMonitoring() { monitor::MenuMonitorManager::shared().stopMonitoringUnlessScreenShown(); }

void installMonitorSampling()
{
    // Static because setShared keeps the bare address, which has to stay valid after this function
    // returns.
    static MenuMonitorSampling sampling;
    MonitorSampling::setShared(&sampling);
    monitor::MenuMonitorManager::shared().setAlertToast(&monitor::MenuBarAlertToastManager::shared());
}

namespace {

class TrayToastAnchor final : public monitor::ToastStatusItem {
public:
    explicit TrayToastAnchor(TrayStatusItem* item) : m_item(item) {}
    bool isPopoverShown() const override { return m_item && m_item->isPopoverShown(); }
    QRect iconGeometry() const override { return m_item ? m_item->iconGeometry() : QRect(); }

private:
    // Turns null when the item is destroyed, so an anchor that outlives its item answers "not
    // shown" and an empty rectangle.
    QPointer<TrayStatusItem> m_item;
};

} // namespace

void attachAlertToast(TrayStatusItem* item)
{
    static TrayToastAnchor* anchor = nullptr;
    delete anchor;
    anchor = new TrayToastAnchor(item);
    monitor::MenuBarAlertToastManager::shared().setStatusItem(anchor);
    QObject::connect(item, &QObject::destroyed, [current = anchor] {
        // Removing the status item (the menu-bar monitor switched off) ends the toasts.
        if (monitor::MenuBarAlertToastManager::shared().statusItem() == current)
            monitor::MenuBarAlertToastManager::shared().setStatusItem(nullptr);
    });
}

} // namespace sz
