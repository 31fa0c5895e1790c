#include "window/WindowServices.h"

#include "core/CleanupHistoryManager.h"
#include "core/CompletionFeedback.h"
#include "core/MetricsManager.h"
#include "platform/Defaults.h"
#include "platform/DockBadge.h"
#include "platform/Log.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

namespace sz::window {

QString toolActionName(ToolAction action)
{
    switch (action) {
    case ToolAction::requestCachesCleanupCancel: return QStringLiteral("requestCachesCleanupCancel");
    case ToolAction::cancelCachesScan: return QStringLiteral("cancelCachesScan");
    case ToolAction::cancelLipoScan: return QStringLiteral("cancelLipoScan");
    case ToolAction::stopBackgroundLoading: return QStringLiteral("stopBackgroundLoading");
    case ToolAction::cancelTrashScan: return QStringLiteral("cancelTrashScan");
    case ToolAction::cancelLargeFilesScan: return QStringLiteral("cancelLargeFilesScan");
    case ToolAction::cancelDuplicatesScan: return QStringLiteral("cancelDuplicatesScan");
    case ToolAction::cancelOldFilesScan: return QStringLiteral("cancelOldFilesScan");
    case ToolAction::cancelPrivacyScan: return QStringLiteral("cancelPrivacyScan");
    case ToolAction::stopCloudScan: return QStringLiteral("stopCloudScan");
    case ToolAction::stopNetworkScan: return QStringLiteral("stopNetworkScan");
    case ToolAction::clearStorageWorking: return QStringLiteral("clearStorageWorking");
    case ToolAction::clearRamOptimizing: return QStringLiteral("clearRamOptimizing");
    case ToolAction::clearMaintenanceScanning: return QStringLiteral("clearMaintenanceScanning");
    case ToolAction::clearMaintenanceExecuting: return QStringLiteral("clearMaintenanceExecuting");
    case ToolAction::clearAiScanning: return QStringLiteral("clearAiScanning");
    case ToolAction::checkPrivacyFullDiskAccess: return QStringLiteral("checkPrivacyFullDiskAccess");
    case ToolAction::checkDuplicatesFullDiskAccess: return QStringLiteral("checkDuplicatesFullDiskAccess");
    case ToolAction::checkCloudFullDiskAccess: return QStringLiteral("checkCloudFullDiskAccess");
    }
    return {};
}

namespace {

constexpr const char* kConsentVersionKey = "velkoraPrivacyConsentVersion";
constexpr const char* kCurrentConsentVersion = "2026-08-13-choices-v1";

// The services of the running application. The history and the completion feedback are the
// core's, and so is the metrics store; the maker's service and the permission checklist are reached
// here once their modules exist (until then: nothing sent, every permission
// counted as handled, every tool available).
class ApplicationServices final : public WindowServices {
public:
    void addToHistory(const CleanupReport& report) override { CleanupHistoryManager::shared().addReport(report); }
    void playCleanupCompletionSound() override { CompletionFeedback::shared().playCleanupCompletionSound(); }
    void notifyCleanupCompletion(const CleanupReport& report) override
    {
        CompletionFeedback::shared().notifyCleanupCompletion(report);
    }
    void recordCleanup(const QString& module, qint64 bytes) override { MetricsManager::shared().recordCleanup(module, bytes); }
    qint64 acceptedSuggestionCount() override { return MetricsManager::shared().zirezuvAcceptedSuggestionIds().size(); }
    std::optional<QString> hardwareSerialNumber() override { return std::nullopt; }
    void submitRankingThenTelemetry(const RankingSnapshot&, qint64, const std::optional<QString>&) override {}
    void checkMetricAchievements() override {}

    bool hasCurrentPrivacyConsent() override
    {
        return Defaults::standard().stringOr(QString::fromLatin1(kConsentVersionKey), QString())
            == QLatin1String(kCurrentConsentVersion);
    }
    QHash<QString, bool> toolAvailability() override { return {}; }
    void refreshToolAvailability() override {}
    void fetchCampaign(std::function<void(QVariantMap)> done) override { done({}); }
    void recordCampaignDisplay(const QVariantMap& campaign) override
    {
        const QString id = campaign.value(QStringLiteral("id")).toString();
        if (id.isEmpty())
            return;
        Defaults& d = Defaults::standard();
        const QString key = QStringLiteral("velkoraCampaignDisplayCount_") + id;
        d.setInt(key, d.intOr(key, 0) + 1);
    }

    void checkAllPermissions(std::function<void(bool)> done) override { done(true); }
    void checkAllPermissionsInBackground() override {}
    void setDockBadge(const QString& label) override { DockBadge::setLabel(label); }
};

class IdleTools final : public WindowTools {
public:
    ToolStates states() const override { return {}; }
    void perform(ToolAction) override {}
};

// Until the global smart scan lands there are no scan modules: a scan starts, finds nothing
// to run and ends.
class NoModulesWork final : public ScanWork {
public:
    QStringList globalScanModules(ScanDepth) override { return {}; }
    QStringList enabledScanModules() override { return {}; }
    QStringList orderedScanModules(const QStringList& modules) override { return modules; }
    void runGlobalScan(const QStringList&, ScanDepth, ScanProgress&, std::stop_token) override {}
    void runCustomScan(const QStringList&, ScanDepth, ScanProgress&, std::stop_token) override {}
    void runBulkClean(BulkCleanMode, ScanProgress&, std::stop_token) override {}
};

class TimerScheduler final : public Scheduler {
public:
    Id schedule(std::chrono::milliseconds delay, std::function<void()> fn) override
    {
        const Id id = ++m_next;
        auto* timer = new QTimer(&m_owner);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, fn = std::move(fn)] {
            m_timers.remove(id);
            timer->deleteLater();
            fn();
        });
        m_timers.insert(id, timer);
        timer->start(delay);
        return id;
    }
    void cancel(Id id) override
    {
        if (QTimer* t = m_timers.take(id)) {
            t->stop();
            t->deleteLater();
        }
    }

private:
    QObject m_owner;
    QHash<Id, QTimer*> m_timers;
    Id m_next = 0;
};

} // namespace

std::unique_ptr<WindowServices> makeApplicationServices() { return std::make_unique<ApplicationServices>(); }
std::unique_ptr<WindowTools> makeIdleTools() { return std::make_unique<IdleTools>(); }
std::unique_ptr<ScanWork> makeDefaultScanWork() { return std::make_unique<NoModulesWork>(); }
std::unique_ptr<Scheduler> makeTimerScheduler() { return std::make_unique<TimerScheduler>(); }

} // namespace sz::window
