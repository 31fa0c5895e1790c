#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace sz::monitor::view {

// The rules of the monitor's screens, where a test reaches them; QML only lays them out.
enum class Band { green, orange, red, secondary };

// Memory health: from 0.68 green, from 0.36 orange, below red.
Band ramBand(double health);
// Battery level: absent secondary, from 0.45 green, from 0.2 orange, below red.
Band batteryBand(std::optional<double> level);
// A fraction as a whole percent, cut toward zero: 0.999 gives 99.
qint64 wholePercent(double fraction);
// "menuMonitorRefreshRate" as seconds: the whole text must be a decimal number, else 2.
double refreshInterval(const QString& text);
// The refresh-rate field after a keystroke: empty stays empty, a whole number above 0 stays as
// typed, anything else becomes "1". Nothing when the text is to be kept.
std::optional<QString> validateRefreshRate(const QString& text);
// A level typed into an alert card, held to the card's range (5…100, the battery's 1…99).
int clampAlertLevel(int level, int lowest, int highest);
// The level an alert card's field stores when its editing ends (Return or leaving the field):
// the text read as a whole number from 1 to 100, then held to the card's range; nothing for a
// text that does not read so, which keeps the stored level. Keystrokes store nothing, so "1" on
// the way to "15" is not raised to 5 under the typing.
std::optional<int> committedAlertLevel(const QString& text, int lowest, int highest);
// The cooldown field: below 1 minute becomes 1.
double validateAlertCooldown(double minutes);
// The uptime of the monitor screen's header: "%dd %dh", "%dh %dm", or "%dm" of at least 1.
QString uptimeText(qint64 seconds);
QString ramHealthText(double health);
QString wifiSignalText(std::optional<qint64> quality, std::optional<qint64> rssi);
QString batteryTimeRemainingText(const std::optional<QString>& remaining);
QString batteryCapacityText(std::optional<qint64> maximum, std::optional<qint64> design);
QString batteryWearText(std::optional<qint64> maximum, std::optional<qint64> design);
QString temperatureText(std::optional<double> celsius);
// Megabytes below 2^30 bytes, gigabytes (or terabytes) from there, decimal units.
QString byteCountText(double bytes);
// The popover's battery row: "80% • Charging", the state alone without a level.
QString batteryRowText(std::optional<double> level, const QString& state);
// Hover states hold an id: entering sets it, leaving clears it only while it still holds the same.
QString hoverAfter(const QString& current, const QString& id, bool entering);

// The five lists of the monitor screen, in their order.
struct ExpandedLists {
    bool cpu = false, ram = false, disk = false, network = false, assertions = false;
};
struct ShownMetrics {
    bool cpu = true, ram = true, disk = true, network = true, battery = true;
};
bool hasExpandedVisibleList(const ExpandedLists& open, const ShownMetrics& shown);

// The same rules for QML.
class MonitorText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // "green", "orange", "red" or "secondary".
    Q_INVOKABLE static QString ramBand(double health);
    Q_INVOKABLE static QString batteryBand(const QVariant& level);
    Q_INVOKABLE static QString percent(double fraction) { return QString::number(wholePercent(fraction)) + QLatin1Char('%'); }
    Q_INVOKABLE static double refreshInterval(const QString& text) { return view::refreshInterval(text); }
    // The text to store instead, or the same text when it stays.
    Q_INVOKABLE static QString validatedRefreshRate(const QString& text) { return view::validateRefreshRate(text).value_or(text); }
    Q_INVOKABLE static int clampAlertLevel(int level, int lowest, int highest) { return view::clampAlertLevel(level, lowest, highest); }
    // The level to store, or null to keep the stored one.
    Q_INVOKABLE static QVariant committedAlertLevel(const QString& text, int lowest, int highest)
    {
        const auto v = view::committedAlertLevel(text, lowest, highest);
        return v ? QVariant(*v) : QVariant::fromValue(nullptr);
    }
    Q_INVOKABLE static double validateAlertCooldown(double minutes) { return view::validateAlertCooldown(minutes); }
    Q_INVOKABLE static QString uptime(double seconds) { return uptimeText(static_cast<qint64>(seconds)); }
    Q_INVOKABLE static QString ramHealth(double health) { return ramHealthText(health); }
    Q_INVOKABLE static QString wifiSignal(const QVariant& quality, const QVariant& rssi);
    Q_INVOKABLE static QString batteryTimeRemaining(const QVariant& remaining);
    Q_INVOKABLE static QString batteryCapacity(const QVariant& maximum, const QVariant& design);
    Q_INVOKABLE static QString batteryWear(const QVariant& maximum, const QVariant& design);
    Q_INVOKABLE static QString temperature(const QVariant& celsius);
    Q_INVOKABLE static QString bytes(double bytes) { return byteCountText(bytes); }
    Q_INVOKABLE static QString batteryRow(const QVariant& level, const QString& state);
    Q_INVOKABLE static QString networkRow(double upload, double download);
    Q_INVOKABLE static QString rate(double bytesPerSecond);
    Q_INVOKABLE static QString hover(const QString& current, const QString& id, bool entering) { return hoverAfter(current, id, entering); }
    Q_INVOKABLE static bool hasExpandedVisibleList(const QVariantMap& open, const QVariantMap& shown);
    // The system's uptime now, in seconds.
    Q_INVOKABLE static double systemUptime();
};

} // namespace sz::monitor::view
