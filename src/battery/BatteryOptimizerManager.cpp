#include "battery/BatteryOptimizerManager.h"

#include "battery/BatteryEfficiency.h"
#include "core/Localized.h"
#include "core/TextFormat.h"

#include "net/VelkoraAPIService.h"
#include "platform/Defaults.h"
#include "platform/HostInfo.h"
#include "platform/Log.h"
#include "platform/PowerSettings.h"
#include "achievements/AchievementsManager.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent>

namespace sz::battery {

BatteryServices machineBatteryServices()
{
    BatteryServices s;
    s.settings = &PowerSettings::shared();
    s.supply = &PowerSupply::shared();
    s.unlock = [](AchievementID id) { storeAchievementUnlock(id); };
    s.modelIdentifier = [] { return HostInfo::shared().hardwareModelIdentifier(); };
    s.marketingName = [](const QString& model) { return model; };
    s.hasConsent = [] { return VelkoraAPIService::shared().hasCurrentPrivacyConsent(); };
    s.submitStats = [](const QString& model, const QString& name, qint64 cycles, std::optional<qint64> maxMah,
                        std::optional<qint64> designMah, double health) {
        return VelkoraAPIService::shared().submitBatteryStats(model, name, cycles, maxMah, designMah, health);
    };
    s.fetchStats = [](const QString& model) { return VelkoraAPIService::shared().fetchBatteryStats(model); };
    return s;
}

BatteryOptimizerManager::BatteryOptimizerManager(QObject* parent) : BatteryOptimizerManager(machineBatteryServices(), true, parent) {}

BatteryOptimizerManager::BatteryOptimizerManager(BatteryServices services, bool refreshNow, QObject* parent)
    : QObject(parent),
      m_s(std::move(services))
{
    if (refreshNow)
        refresh();
}

BatteryOptimizerManager::~BatteryOptimizerManager() = default;

BatteryOptimizerManager& BatteryOptimizerManager::shared()
{
    static BatteryOptimizerManager* instance = new BatteryOptimizerManager();
    return *instance;
}

Defaults& BatteryOptimizerManager::defaults() const { return m_s.defaults ? *m_s.defaults : Defaults::standard(); }

const BatteryPowerProfile& BatteryOptimizerManager::profile(BatteryPowerSource source) const
{
    return source == BatteryPowerSource::battery ? m_battery : m_charger;
}

bool BatteryOptimizerManager::hasPendingChanges() const
{
    return m_battery.hasDifferences(m_battery.targetValues()) || m_charger.hasDifferences(m_charger.targetValues());
}

namespace {
// The features the reset sets for a source: all six for the battery, the four shared ones for
// the charger (low power and dimming are offered for the battery only).
QList<BatteryPowerFeature> resetFeatures(BatteryPowerSource source)
{
    if (source == BatteryPowerSource::battery)
        return allFeatures();
    return {BatteryPowerFeature::powerNap, BatteryPowerFeature::tcpKeepAlive, BatteryPowerFeature::wakeOnNetworkAccess,
        BatteryPowerFeature::deepSleep};
}
} // namespace

bool BatteryOptimizerManager::canReset() const
{
    if (m_isExecuting)
        return false;
    for (BatteryPowerSource src : allSources()) {
        const BatteryPowerProfile& p = profile(src);
        for (BatteryPowerFeature f : resetFeatures(src))
            if (p.toggle(f) != BatteryPowerProfile::toggleIn(f, p.originalValues))
                return true;
    }
    return false;
}

QVariant BatteryOptimizerManager::communityStatsValue() const
{
    if (!m_stats)
        return {};
    QVariantMap m;
    m.insert(QStringLiteral("modelIdentifier"), m_stats->modelIdentifier);
    m.insert(QStringLiteral("totalSamples"), m_stats->totalSamples);
    m.insert(QStringLiteral("hasEnoughSamples"), m_stats->hasEnoughSamples);
    m.insert(QStringLiteral("avgHealth"), m_stats->avgHealth ? QVariant(*m_stats->avgHealth) : QVariant());
    m.insert(QStringLiteral("avgCycles"), m_stats->avgCycles ? QVariant(qint64(*m_stats->avgCycles)) : QVariant());
    return m;
}

QVariantMap BatteryOptimizerManager::efficiency() const
{
    QVariantMap m;
    const std::optional<double> avgHealth = m_stats ? m_stats->avgHealth : std::nullopt;
    const std::optional<qint64> avgCycles = m_stats ? m_stats->avgCycles : std::nullopt;
    const bool enough = m_stats && m_stats->hasEnoughSamples;
    const EfficiencyGrade g = grade(m_health, m_cycles, avgHealth);
    const double health = m_health.value_or(100.0);
    m.insert(QStringLiteral("tier"), int(g.tier));
    m.insert(QStringLiteral("tierTextKey"), tierTextKey(g.tier));
    m.insert(QStringLiteral("tierSymbol"), tierSymbol(g.tier));
    m.insert(QStringLiteral("tipKey"), tierTipKey(g.tier));
    m.insert(QStringLiteral("hasEnoughSamples"), enough);
    m.insert(QStringLiteral("communityComplete"), enough && avgHealth && avgCycles);
    m.insert(QStringLiteral("modelDisplayName"), m_marketingName == QLatin1String("--") ? m_modelIdentifier : m_marketingName);
    m.insert(QStringLiteral("healthText"), sz::format(QStringLiteral("%.0f%%"), health));
    m.insert(QStringLiteral("healthFraction"), std::clamp(health / 100.0, 0.0, 1.0));
    m.insert(QStringLiteral("healthSubtitle"), m_maxMah ? QString::number(*m_maxMah) + QStringLiteral(" mAh") : QString());
    m.insert(QStringLiteral("cyclesText"), countText("battery_efficiency_cycles_unit", m_cycles.value_or(0), m_cycles.value_or(0)));
    m.insert(QStringLiteral("cyclesSubtitle"),
        m_designMah ? QStringLiteral("Design: ") + QString::number(*m_designMah) + QStringLiteral(" mAh") : QString());
    if (avgHealth) {
        const double d = health - *avgHealth;
        m.insert(QStringLiteral("communityText"), sz::format(QStringLiteral("%.0f%%"), *avgHealth));
        m.insert(QStringLiteral("comparisonText"), differenceText(d));
        m.insert(QStringLiteral("comparisonAhead"), d >= 0);
    }
    if (avgCycles)
        m.insert(QStringLiteral("communitySubtitle"), countText("battery_efficiency_cycles_unit", *avgCycles, *avgCycles));
    m.insert(QStringLiteral("comparisonSubtitle"), QString(QString::number(m_stats ? m_stats->totalSamples : 0) + QStringLiteral(" Macs")));
    return m;
}

QString BatteryOptimizerManager::batteryStateKey() const
{
    if (!m_hasBattery)
        return QStringLiteral("battery_no_battery");
    switch (m_state) {
    case BatteryReading::State::charging: return QStringLiteral("battery_charging");
    case BatteryReading::State::discharging: return QStringLiteral("battery_discharging");
    case BatteryReading::State::notCharging: return QStringLiteral("battery_not_charging");
    case BatteryReading::State::full: return QStringLiteral("battery_charged");
    case BatteryReading::State::unknown: break;
    }
    return QStringLiteral("battery_not_charging");
}

QString BatteryOptimizerManager::successMessage() const
{
    const qsizetype n = m_lastOps.size();
    if (n == 0)
        return {};
    return countText("battery_successful_changes_format", n, qint64(n));
}

void BatteryOptimizerManager::refresh(std::function<void()> done)
{
    struct Read {
        QString listing;
        std::optional<BatteryReading> battery;
    };
    PowerSettings* settings = m_s.settings;
    PowerSupply* supply = m_s.supply;
    auto* watcher = new QFutureWatcher<Read>(this);
    connect(watcher, &QFutureWatcher<Read>::finished, this, [this, watcher, done] {
        const Read r = watcher->result();
        watcher->deleteLater();
        applyReading(r.listing, r.battery);
        if (done)
            done();
    });
    watcher->setFuture(QtConcurrent::run([settings, supply] { return Read{settings->listing(), supply->battery()}; }));
}

void BatteryOptimizerManager::applyReading(const QString& listing, const std::optional<BatteryReading>& reading)
{
    const PowerValues battery = parsePowerSettings(BatteryPowerSource::battery, listing);
    const PowerValues charger = parsePowerSettings(BatteryPowerSource::charger, listing);
    if (!m_baselineCaptured) {
        for (BatteryPowerSource src : allSources()) {
            PowerValues merged = loadOriginalValues(defaults(), src).value_or(PowerValues{});
            const PowerValues& fresh = src == BatteryPowerSource::battery ? battery : charger;
            for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
                if (!merged.contains(it.key()))
                    merged.insert(it.key(), it.value());
            profileRef(src).originalValues = merged;
        }
        for (BatteryPowerSource src : allSources())
            if (!profile(src).originalValues.isEmpty())
                saveOriginalValues(defaults(), profile(src).originalValues, src);
        m_baselineCaptured = true;
    }
    m_battery = BatteryPowerProfile(battery, m_battery.originalValues);
    m_charger = BatteryPowerProfile(charger, m_charger.originalValues);
    m_hasBattery = reading.has_value();
    if (reading && reading->level)
        m_batteryHealth = QString::number(*reading->level) + QLatin1Char('%');
    m_hasRefreshed = true;
    emit profilesChanged();
    emit stateChanged();
    applyDetails(reading);
}

void BatteryOptimizerManager::refreshBatteryDetails() { applyDetails(m_s.supply->battery()); }

void BatteryOptimizerManager::applyDetails(const std::optional<BatteryReading>& reading)
{
    m_modelIdentifier = m_s.modelIdentifier ? m_s.modelIdentifier() : QStringLiteral("--");
    m_marketingName = m_s.marketingName ? m_s.marketingName(m_modelIdentifier) : m_modelIdentifier;
    m_state = reading ? reading->state : BatteryReading::State::unknown;
    if (reading) {
        m_cycles = reading->cycleCount;
        // A full-charge figure in mAh only; the charge level is no capacity.
        m_maxMah = reading->fullChargeMah;
        m_designMah = reading->designMah;
        // Health from the two capacities only, never from the charge level.
        if (const auto h = healthPercentage(reading->fullChargeMah, reading->designMah))
            m_health = h;
    }
    emit detailsChanged();
}

void BatteryOptimizerManager::setFeature(BatteryPowerFeature feature, bool enabled, BatteryPowerSource source)
{
    BatteryPowerProfile& p = profileRef(source);
    if (!p.supportedFeatures.contains(feature))
        return;
    p.setToggle(feature, enabled);
    emit profilesChanged();
}

void BatteryOptimizerManager::setFeature(const QString& feature, bool enabled, const QString& source)
{
    const auto f = featureFromRawValue(feature);
    const auto s = sourceFromRawValue(source);
    if (f && s)
        setFeature(*f, enabled, *s);
}

bool BatteryOptimizerManager::isSupported(const QString& feature, const QString& source) const
{
    const auto f = featureFromRawValue(feature);
    const auto s = sourceFromRawValue(source);
    return f && s && profile(*s).supportedFeatures.contains(*f);
}

bool BatteryOptimizerManager::toggleValue(const QString& feature, const QString& source) const
{
    const auto f = featureFromRawValue(feature);
    const auto s = sourceFromRawValue(source);
    return f && s && profile(*s).toggle(*f);
}

void BatteryOptimizerManager::resetToSystemDefaults()
{
    for (BatteryPowerSource src : allSources()) {
        BatteryPowerProfile& p = profileRef(src);
        for (BatteryPowerFeature f : resetFeatures(src))
            p.setToggle(f, BatteryPowerProfile::toggleIn(f, p.originalValues));
    }
    emit profilesChanged();
}

void BatteryOptimizerManager::applyChanges(std::function<void()> done)
{
    if (m_isExecuting)
        return;
    m_isExecuting = true;
    m_lastOps.clear();
    emit stateChanged();
    emit profilesChanged();

    struct Pair {
        BatteryPowerSource source;
        BatteryPowerProfile profile;
    };
    const QList<Pair> pairs = {{BatteryPowerSource::battery, m_battery}, {BatteryPowerSource::charger, m_charger}};
    PowerSettings* settings = m_s.settings;
    auto* watcher = new QFutureWatcher<QList<BatteryOperationResult>>(this);
    connect(watcher, &QFutureWatcher<QList<BatteryOperationResult>>::finished, this, [this, watcher, done] {
        m_lastOps = watcher->result();
        watcher->deleteLater();
        // A profile applied (some of its settings confirmed) earns the battery's guardian.
        if (!m_lastOps.isEmpty() && m_s.unlock)
            m_s.unlock(AchievementID::battery_master);
        refresh([this, done] {
            m_isExecuting = false;
            emit stateChanged();
            emit profilesChanged();
            if (done)
                done();
        });
    });
    watcher->setFuture(QtConcurrent::run([pairs, settings] {
        QList<BatteryOperationResult> confirmed;
        for (const Pair& pair : pairs) {
            const PowerValues target = pair.profile.targetValues();
            if (!pair.profile.hasDifferences(target))
                continue;
            const PowerValues changes = pair.profile.changedValues(target);
            if (changes.isEmpty())
                continue;
            Log::diagnostic(QStringLiteral("Battery"), commandText(pair.source, changes));
            const auto src = pair.source == BatteryPowerSource::battery ? PowerSettings::Source::battery : PowerSettings::Source::charger;
            if (!settings->write(src, changes))
                continue; // refused or not applied: nothing recorded for this source
            const PowerValues reread = parsePowerSettings(pair.source, settings->listing());
            for (BatteryPowerFeature f : allFeatures()) {
                if (!pair.profile.supportedFeatures.contains(f))
                    continue;
                const QStringList keys = pmsetKeys(f);
                bool touched = false;
                for (const QString& k : keys)
                    touched = touched || changes.contains(k);
                if (!touched)
                    continue;
                bool ok = true;
                for (const QString& k : keys) {
                    const bool inTarget = target.contains(k);
                    const bool inRead = reread.contains(k);
                    if (inTarget != inRead || (inTarget && target.value(k) != reread.value(k)))
                        ok = false;
                }
                if (ok)
                    confirmed << BatteryOperationResult{QUuid::createUuid(), pair.source, f};
            }
        }
        return confirmed;
    }));
}

void BatteryOptimizerManager::loadCommunityStats(std::function<void()> done)
{
    auto finish = [done] {
        if (done)
            done();
    };
    if (!m_hasBattery)
        return finish();
    refreshBatteryDetails();
    if (!m_health || !m_cycles)
        return finish();
    m_loadingStats = true;
    emit detailsChanged();
    if (m_modelIdentifier.isEmpty() || m_modelIdentifier == QLatin1String("--")) {
        m_loadingStats = false;
        emit detailsChanged();
        return finish();
    }
    // One sample per run at most: every later load only reads the model's statistics.
    const bool submit = !m_sampleSubmitted && m_s.hasConsent && m_s.hasConsent();
    if (submit)
        m_sampleSubmitted = true;
    const QString model = m_modelIdentifier;
    const QString name = m_marketingName;
    const qint64 cycles = *m_cycles;
    const auto maxMah = m_maxMah;
    const auto designMah = m_designMah;
    const double health = *m_health;
    const auto submitFn = m_s.submitStats;
    const auto fetchFn = m_s.fetchStats;
    auto* watcher = new QFutureWatcher<std::optional<ZirezuvBatteryStatsResponse>>(this);
    connect(watcher, &QFutureWatcher<std::optional<ZirezuvBatteryStatsResponse>>::finished, this, [this, watcher, done] {
        const auto stats = watcher->result();
        watcher->deleteLater();
        if (stats)
            m_stats = stats;
        m_loadingStats = false;
        emit detailsChanged();
        if (done)
            done();
    });
    watcher->setFuture(QtConcurrent::run([=]() -> std::optional<ZirezuvBatteryStatsResponse> {
        if (submit && submitFn)
            if (auto s = submitFn(model, name, cycles, maxMah, designMah, health))
                return s;
        return fetchFn ? fetchFn(model) : std::nullopt;
    }));
}

ToolStatus BatteryOptimizerManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    s.isLoading = m_isExecuting;
    s.isListed = m_hasBattery;
    return s;
}

} // namespace sz::battery
