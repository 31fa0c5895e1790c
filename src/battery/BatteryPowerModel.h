#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace sz {
class Defaults;
}

namespace sz::battery {

enum class BatteryPowerSource : int { battery, charger };
QString rawValue(BatteryPowerSource source);
std::optional<BatteryPowerSource> sourceFromRawValue(const QString& raw);
QString sectionHeader(BatteryPowerSource source); // "Battery Power:" / "AC Power:"
QString writeFlag(BatteryPowerSource source);     // "-b" / "-c"
const QList<BatteryPowerSource>& allSources();

enum class BatteryPowerFeature : int { lowPowerMode, dimDisplay, powerNap, tcpKeepAlive, wakeOnNetworkAccess, deepSleep };
QString rawValue(BatteryPowerFeature feature);
std::optional<BatteryPowerFeature> featureFromRawValue(const QString& raw);
const QList<BatteryPowerFeature>& allFeatures();
QStringList pmsetKeys(BatteryPowerFeature feature);

using PowerValues = QMap<QString, qint64>;

// The settings of one power source: six toggles, what the machine offers, what it reported and
// the values from before the first change.
struct BatteryPowerProfile {
    bool lowPowerModeEnabled = false;
    bool dimDisplayOnBatteryEnabled = false;
    bool powerNapDisabled = false;
    bool tcpKeepAliveDisabled = false;
    bool wakeOnNetworkAccessDisabled = false;
    bool deepSleepEnabled = false;
    QSet<BatteryPowerFeature> supportedFeatures;
    PowerValues currentValues;
    PowerValues originalValues;

    BatteryPowerProfile() = default;
    BatteryPowerProfile(PowerValues current, PowerValues original);

    bool toggle(BatteryPowerFeature feature) const;
    void setToggle(BatteryPowerFeature feature, bool value);
    // The toggles as the given values read (the rules that read currentValues).
    static bool toggleIn(BatteryPowerFeature feature, const PowerValues& values);
    static bool isSupportedIn(BatteryPowerFeature feature, const PowerValues& values);
    static bool isDeepSleepEnabled(const PowerValues& values);

    PowerValues targetValues() const;
    bool hasDifferences(const PowerValues& target) const;
    PowerValues changedValues(const PowerValues& target) const;

    friend bool operator==(const BatteryPowerProfile&, const BatteryPowerProfile&) = default;
};

struct BatteryOperationResult {
    QUuid id;
    BatteryPowerSource source;
    BatteryPowerFeature feature;
};

// One section of the listing.
PowerValues parsePowerSettings(BatteryPowerSource source, const QString& listing);

// "batteryOptimizer.originalValues.<source>": a JSON object of integers, kept as data.
QString originalValuesKey(BatteryPowerSource source);
std::optional<PowerValues> loadOriginalValues(const Defaults& defaults, BatteryPowerSource source);
void saveOriginalValues(Defaults& defaults, const PowerValues& values, BatteryPowerSource source);

// The write as its log and test form: "/usr/bin/pmset -b key value key value", keys ascending.
QString commandText(BatteryPowerSource source, const PowerValues& changes);

// The battery's health from its capacities: full ÷ design × 100, unrounded; nothing without both
// or with a design capacity of 0 or less.
std::optional<double> healthPercentage(std::optional<qint64> fullMah, std::optional<qint64> designMah);

} // namespace sz::battery
