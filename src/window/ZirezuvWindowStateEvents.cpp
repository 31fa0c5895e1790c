// What the window does on the notices and calls it gets from elsewhere: the scan panel's open and
// abort, aborting every scan, the touch bar's scans, opening the storage view, the program turning
// active, the launch campaign and the first frame.
#include "window/ZirezuvWindowState.h"
#include "window/ZirezuvWindowStateShared.h"

#include "core/ToolScanQueueManager.h"

#include <QPointer>

namespace sz::window {

using Item = ZirezuvSidebarItem;
using windowstate::itemFrom;

// ---- scan panel ----

void ZirezuvWindowState::openScanActivity(std::optional<ZirezuvSidebarItem> item) { setSelection(item.value_or(Item::home)); }
void ZirezuvWindowState::openScanActivity(const QString& raw) { openScanActivity(itemFrom(raw)); }

void ZirezuvWindowState::abortScanActivity(const QString& id)
{
    if (id == QLatin1String("global")) {
        m_center.post(NoticeName::abortScanRequested);
        return;
    }
    std::optional<Item> target;
    for (const ZirezuvScanActivity& a : scanActivities())
        if (a.id == id)
            target = a.target;
    if (!target)
        return;
    m_queue->cancel(*target);
    m_tools->cancelScan(*target);
    toolsChanged();
}

// ---- event handlers ----

void ZirezuvWindowState::resetRunningModuleStatuses()
{
    for (auto& entry : m_moduleStatuses)
        if (entry.second == ScanStatus::running)
            entry.second = ScanStatus::pending;
}

void ZirezuvWindowState::handleAbortScanRequested()
{
    retireMonitorTask();
    // A one-click cleanup past its gate stops after the item in hand, starts no later tool and
    // ends with the record of what went; at its gate it ends as refused. Told before the tools
    // stop, so the end of the one in hand starts nothing.
    const bool bulkRun = m_bulkRunActive && m_bulkRunner;
    if (bulkRun)
        m_bulkRunner->stop();
    else
        cancelBulkRun();
    m_queue->cancelAll();
    resetRunningModuleStatuses();
    // Every tool's scan stops as its screen's stop stops it, and what else runs stops with it (a
    // clean-up of the caches, the RAM's optimisation, the maintenance run).
    m_tools->abortAll();
    if (m_bulkRunActive) {
        // The run's end comes when the tool in hand has stopped.
        emit scanStateChanged();
        toolsChanged();
        return;
    }
    m_isBulkCleaning = false;
    m_batchCleanupReports.clear();
    m_batchCleanedBytes = 0;
    m_isGlobalScanning = false;
    m_isGlobalScanComplete = true;
    emit scanStateChanged();
    toolsChanged();
}

void ZirezuvWindowState::handleTouchBarAutoScan()
{
    setSelection(std::nullopt);
    requestGlobalScan();
}

void ZirezuvWindowState::handleTouchBarCustomScan()
{
    setSelection(std::nullopt);
    if (m_isGlobalScanComplete) {
        m_isGlobalScanComplete = false;
        emit scanStateChanged();
    }
    // On a later turn, after the dashboard has taken the place of the tool screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            ++m_touchBarCustomScanTrigger;
            emit touchBarCustomScanTriggerChanged();
        },
        Qt::QueuedConnection);
}

void ZirezuvWindowState::handleOpenStorageView(const QVariant& object)
{
    if (object.typeId() == QMetaType::QString)
        m_preferredStorageMountPoint = object.toString();
    else
        m_preferredStorageMountPoint.reset();
    emit preferredStorageMountPointChanged();
    setSelection(Item::storage);
    emit routeChanged();
}

void ZirezuvWindowState::handleAppDidBecomeActive()
{
    m_services->checkAllPermissionsInBackground();
    m_tools->checkAccessAgain();
}

void ZirezuvWindowState::scheduleLaunchCampaign()
{
    if (m_launchCampaignDelayTask)
        m_scheduler->cancel(*m_launchCampaignDelayTask);
    if (!m_services->hasCurrentPrivacyConsent())
        return;
    QPointer<ZirezuvWindowState> self = this;
    m_launchCampaignDelayTask = m_scheduler->schedule(kLaunchCampaignDelay, [self] {
        if (self)
            self->presentLaunchCampaignIfNeeded();
    });
}

void ZirezuvWindowState::presentLaunchCampaignIfNeeded()
{
    if (!m_services->hasCurrentPrivacyConsent())
        return;
    if (!m_activeCampaign.isEmpty())
        return;
    QPointer<ZirezuvWindowState> self = this;
    m_services->fetchCampaign([self](QVariantMap campaign) {
        if (!self)
            return;
        self->m_activeCampaign = std::move(campaign);
        emit self->activeCampaignChanged();
    });
}

void ZirezuvWindowState::windowAppeared()
{
    if (m_services->hasCurrentPrivacyConsent())
        scheduleLaunchCampaign();
}

void ZirezuvWindowState::awaitFirstFrame()
{
    if (!m_firstFrameShown)
        return;
    m_firstFrameShown = false;
    emit firstFrameShownChanged();
}

void ZirezuvWindowState::firstFrameDidShow()
{
    if (m_firstFrameShown)
        return;
    m_firstFrameShown = true;
    emit firstFrameShownChanged();
}

void ZirezuvWindowState::detailPaneDisappeared() { m_center.post(NoticeName::abortScanRequested); }

void ZirezuvWindowState::campaignShown()
{
    if (!m_activeCampaign.isEmpty())
        m_services->recordCampaignDisplay(m_activeCampaign);
}

void ZirezuvWindowState::dismissCampaign()
{
    m_activeCampaign.clear();
    emit activeCampaignChanged();
}

} // namespace sz::window
