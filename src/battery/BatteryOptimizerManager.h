#pragma once

#include "core/ToolStatus.h"
#include "battery/BatteryPowerModel.h"
#include "core/Achievements.h"
#include "net/ServiceRecords.h"
#include "platform/PowerSupply.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace sz {
class Defaults;
class PowerSettings;
class PowerSupply;
} // namespace sz

namespace sz::battery {

// What the optimizer takes from the machine and the maker's service; tests hand in their own.
struct BatteryServices {
    PowerSettings* settings = nullptr;
    PowerSupply* supply = nullptr;
    // Where the values from before the first change are kept; null: the program's settings as
    // installed when they are read (the process-wide manager outlives any one settings object
    // that a test installs).
    Defaults* defaults = nullptr;
    std::function<void(AchievementID)> unlock;
    std::function<QString()> modelIdentifier;
    std::function<QString(const QString& model)> marketingName;
    std::function<bool()> hasConsent;
    // Blocking requests (run on a worker): the sample with the model's statistics back, and the
    // plain read of them.
    std::function<std::optional<ZirezuvBatteryStatsResponse>(const QString& model, const QString& marketingName, qint64 cycles,
        std::optional<qint64> maxMah, std::optional<qint64> designMah, double health)>
        submitStats;
    std::function<std::optional<ZirezuvBatteryStatsResponse>(const QString& model)> fetchStats;
};
BatteryServices machineBatteryServices();

// The battery optimizer: the power options of both sources, the values from before the first
// change, the write of what the toggles ask for with its confirmation by a new read, the
// battery's figures and the community statistics. State lives on the main thread; reading and
// writing the settings and the requests run on workers, and a result that comes after the
// manager is gone changes nothing.
class BatteryOptimizerManager : public QObject, public StatusSource {
    Q_OBJECT
    Q_PROPERTY(bool isExecuting READ isExecuting NOTIFY stateChanged)
    Q_PROPERTY(bool hasRefreshed READ hasRefreshed NOTIFY stateChanged)
    Q_PROPERTY(QString batteryHealth READ batteryHealth NOTIFY stateChanged)
    Q_PROPERTY(bool hasBattery READ hasBattery NOTIFY stateChanged)
    Q_PROPERTY(bool hasPendingChanges READ hasPendingChanges NOTIFY profilesChanged)
    Q_PROPERTY(bool canApply READ canApply NOTIFY profilesChanged)
    Q_PROPERTY(bool canReset READ canReset NOTIFY profilesChanged)
    Q_PROPERTY(int lastSuccessCount READ lastSuccessCount NOTIFY stateChanged)
    Q_PROPERTY(QVariant batteryCycleCount READ cycleCountValue NOTIFY detailsChanged)
    Q_PROPERTY(QVariant batteryMaximumCapacity READ maximumCapacityValue NOTIFY detailsChanged)
    Q_PROPERTY(QVariant batteryDesignCapacity READ designCapacityValue NOTIFY detailsChanged)
    Q_PROPERTY(QVariant batteryHealthPercentage READ healthPercentageValue NOTIFY detailsChanged)
    Q_PROPERTY(QVariant communityStats READ communityStatsValue NOTIFY detailsChanged)
    Q_PROPERTY(bool isLoadingCommunityStats READ isLoadingCommunityStats NOTIFY detailsChanged)
    Q_PROPERTY(QString marketingName READ marketingName NOTIFY detailsChanged)
    Q_PROPERTY(QString modelIdentifier READ modelIdentifier NOTIFY detailsChanged)
    // What the screen shows, decided here: the efficiency card's grade and tiles, the state word
    // of the status line and the message after an apply.
    Q_PROPERTY(QVariantMap efficiency READ efficiency NOTIFY detailsChanged)
    Q_PROPERTY(QString batteryStateKey READ batteryStateKey NOTIFY detailsChanged)
    Q_PROPERTY(QString successMessage READ successMessage NOTIFY stateChanged)
public:
    ToolStatus status(ZirezuvSidebarItem item) const override;
    explicit BatteryOptimizerManager(QObject* parent = nullptr);
    // Refreshes at once when `refreshNow` (the machine's manager does).
    explicit BatteryOptimizerManager(BatteryServices services, bool refreshNow = true, QObject* parent = nullptr);
    ~BatteryOptimizerManager() override;

    static BatteryOptimizerManager& shared();

    const BatteryPowerProfile& batteryProfile() const { return m_battery; }
    const BatteryPowerProfile& chargerProfile() const { return m_charger; }
    const BatteryPowerProfile& profile(BatteryPowerSource source) const;
    bool isExecuting() const { return m_isExecuting; }
    bool hasRefreshed() const { return m_hasRefreshed; }
    QString batteryHealth() const { return m_batteryHealth; }
    bool hasBattery() const { return m_hasBattery; }
    const QList<BatteryOperationResult>& lastSuccessfulOperations() const { return m_lastOps; }
    int lastSuccessCount() const { return int(m_lastOps.size()); }
    std::optional<qint64> batteryCycleCount() const { return m_cycles; }
    std::optional<qint64> batteryMaximumCapacity() const { return m_maxMah; }
    std::optional<qint64> batteryDesignCapacity() const { return m_designMah; }
    std::optional<double> batteryHealthPercentage() const { return m_health; }
    const std::optional<ZirezuvBatteryStatsResponse>& communityStats() const { return m_stats; }
    bool isLoadingCommunityStats() const { return m_loadingStats; }
    QString marketingName() const { return m_marketingName; }
    QString modelIdentifier() const { return m_modelIdentifier; }
    bool hasPendingChanges() const;
    // The apply button: something pending and no apply running.
    bool canApply() const { return !m_isExecuting && hasPendingChanges(); }
    // The reset button: the toggles differ from what the original values give, no apply running.
    bool canReset() const;

    // Reads both sources again (on a worker); `done` runs on the main thread afterwards.
    void refresh(std::function<void()> done);
    Q_INVOKABLE void refresh() { refresh({}); }
    void setFeature(BatteryPowerFeature feature, bool enabled, BatteryPowerSource source);
    Q_INVOKABLE void setFeature(const QString& feature, bool enabled, const QString& source);
    Q_INVOKABLE bool isSupported(const QString& feature, const QString& source) const;
    Q_INVOKABLE bool toggleValue(const QString& feature, const QString& source) const;
    Q_INVOKABLE void resetToSystemDefaults();
    void applyChanges(std::function<void()> done);
    Q_INVOKABLE void applyChanges() { applyChanges({}); }
    // Reads the battery's figures now (a few sysfs files).
    Q_INVOKABLE void refreshBatteryDetails();
    void loadCommunityStats(std::function<void()> done);
    Q_INVOKABLE void loadCommunityStats() { loadCommunityStats({}); }

    QVariant cycleCountValue() const { return m_cycles ? QVariant(*m_cycles) : QVariant(); }
    QVariant maximumCapacityValue() const { return m_maxMah ? QVariant(*m_maxMah) : QVariant(); }
    QVariant designCapacityValue() const { return m_designMah ? QVariant(*m_designMah) : QVariant(); }
    QVariant healthPercentageValue() const { return m_health ? QVariant(*m_health) : QVariant(); }
    QVariant communityStatsValue() const;
    QVariantMap efficiency() const;
    QString batteryStateKey() const;
    QString successMessage() const;

signals:
    void stateChanged();
    void profilesChanged();
    void detailsChanged();

private:
    BatteryPowerProfile& profileRef(BatteryPowerSource source) { return source == BatteryPowerSource::battery ? m_battery : m_charger; }
    void applyReading(const QString& listing, const std::optional<BatteryReading>& reading);
    void applyDetails(const std::optional<BatteryReading>& reading);
    Defaults& defaults() const;

    BatteryServices m_s;
    BatteryPowerProfile m_battery;
    BatteryPowerProfile m_charger;
    bool m_isExecuting = false;
    bool m_hasRefreshed = false;
    QString m_batteryHealth = QStringLiteral("Unknown");
    bool m_hasBattery = true;
    QList<BatteryOperationResult> m_lastOps;
    std::optional<qint64> m_cycles;
    std::optional<qint64> m_maxMah;
    std::optional<qint64> m_designMah;
    std::optional<double> m_health;
    std::optional<ZirezuvBatteryStatsResponse> m_stats;
    bool m_loadingStats = false;
    QString m_marketingName = QStringLiteral("--");
    QString m_modelIdentifier = QStringLiteral("--");
    bool m_baselineCaptured = false;
    bool m_sampleSubmitted = false;
    BatteryReading::State m_state = BatteryReading::State::unknown;
};

} // namespace sz::battery
