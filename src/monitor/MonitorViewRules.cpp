/*
 * Turns readings and typed settings into the band names, numbers and texts of the monitor's
 * screens. The free functions hold the rules and take optionals for values that may be absent. The
 * MonitorText methods are thin wrappers for QML: they convert each QVariant to an optional first,
 * so undefined, null and unreadable values all reach the rules as "absent".
 */
#include "monitor/MonitorViewRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "monitor/MonitorRules.h"
#include "platform/SystemReadings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sz::monitor::view {

namespace {

// QML receives these names as plain strings, so a change here must be matched there.
QString bandName(Band b)
{
    switch (b) {
    case Band::green: return QStringLiteral("green");
    case Band::orange: return QStringLiteral("orange");
    case Band::red: return QStringLiteral("red");
    case Band::secondary: return QStringLiteral("secondary");
    }
    return {};
}

std::optional<qint64> optionalInt(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    return ok ? std::optional(i) : std::nullopt;
}

std::optional<double> optionalDouble(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional(d) : std::nullopt;
}

} // namespace

// NaN fails both comparisons and so gives red. ramHealthText uses the same two limits; change them
// together, or colour and words will disagree.
Band ramBand(double h) { return h >= 0.68 ? Band::green : h >= 0.36 ? Band::orange : Band::red; }

Band batteryBand(std::optional<double> level)
{
    if (!level)
        return Band::secondary;
    return *level >= 0.45 ? Band::green : *level >= 0.2 ? Band::orange : Band::red;
}

qint64 wholePercent(double fraction)
{
    if (!std::isfinite(fraction))
        return 0;
    // Clamped before the cast, because converting a double outside the qint64 range is undefined.
    return static_cast<qint64>(std::trunc(std::clamp(fraction * 100, -9e15, 9e15)));
}

double refreshInterval(const QString& text)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return 2;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 2;
}

std::optional<QString> validateRefreshRate(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Steps over one sign. "+5" is kept as typed, while a lone "+" has no digits left and becomes
    // "1".
    qsizetype i = text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-') ? 1 : 0;
    bool digits = i < text.size();
    for (qsizetype k = i; k < text.size(); ++k)
        if (text.at(k) < QLatin1Char('0') || text.at(k) > QLatin1Char('9'))
            digits = false;
    bool ok = false;
    const qint64 v = digits ? text.toLongLong(&ok) : 0; // toLongLong fails on overflow
    // Zero, "-5" and a number too large for qint64 all fail here and become "1".
    if (digits && ok && v > 0)
        return std::nullopt;
    return QStringLiteral("1");
}

// std::clamp requires lowest to be no greater than highest.
int clampAlertLevel(int level, int lowest, int highest) { return std::clamp(level, lowest, highest); }

std::optional<int> committedAlertLevel(const QString& text, int lowest, int highest)
{
    // The field's number formatter: plain decimal digits, 1 to 100.
    if (text.isEmpty() || text.size() > 3)
        return std::nullopt;
    // Only ASCII digits pass, so signs and spaces are refused. With at most three of them, toInt
    // cannot overflow.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int v = text.toInt();
    // Judged before the clamp: "0" and "101" store nothing, while "3" on a 5 to 100 card stores 5.
    if (v < 1 || v > 100)
        return std::nullopt;
    return clampAlertLevel(v, lowest, highest);
}
double validateAlertCooldown(double minutes) { return minutes < 1 ? 1 : minutes; }

QString uptimeText(qint64 s)
{
    // A negative uptime counts as 0 and so shows as 1 minute.
    s = std::max<qint64>(s, 0);
    // 90000 s gives 1 day and 1 hour; the minutes are dropped.
    if (s >= 86400)
        return sz::format(localized("uptime_days_hours_format"), s / 86400, (s % 86400) / 3600);
    // 5400 s gives 1 hour and 30 minutes.
    if (s >= 3600)
        return sz::format(localized("uptime_hours_minutes_format"), (s % 86400) / 3600, (s % 3600) / 60);
    return sz::format(localized("uptime_minutes_format"), std::max<qint64>(s / 60, 1));
}

QString ramHealthText(double h)
{
    return localized(h >= 0.68 ? "ram_health_healthy" : h >= 0.36 ? "ram_health_attention" : "ram_health_high_pressure");
}

QString wifiSignalText(std::optional<qint64> quality, std::optional<qint64> rssi)
{
    // The quality leads: a dBm value without it still reads as unavailable.
    if (!quality)
        return localized("unavailable");
    if (!rssi)
        return QString::number(*quality) + QLatin1Char('%');
    return QStringLiteral("%1% (%2 dBm)").arg(*quality).arg(*rssi);
}

QString batteryTimeRemainingText(const std::optional<QString>& r)
{
    return r && !r->isEmpty() ? *r : localized("battery_time_not_estimating");
}

QString batteryCapacityText(std::optional<qint64> m, std::optional<qint64> d)
{
    // A design capacity of 0 would be a division by zero.
    if (!m || !d || *d <= 0)
        return localized("unavailable");
    // 4210 of 5000 mAh is 84.2 and shows as 84%. A battery above its design capacity shows more
    // than 100%.
    const qint64 p = std::llround(static_cast<double>(*m) / static_cast<double>(*d) * 100.0);
    return QStringLiteral("%1% (%2 / %3 mAh)").arg(p).arg(*m).arg(*d);
}

QString batteryWearText(std::optional<qint64> m, std::optional<qint64> d)
{
    if (!m || !d || *d <= 0)
        return localized("unavailable");
    // Held at 0 for a battery above its design capacity: 5100 of 5000 mAh is no wear, not -2%.
    const double w = std::max(0.0, 100.0 - static_cast<double>(*m) / static_cast<double>(*d) * 100.0);
    return QString::number(std::llround(w)) + QLatin1Char('%');
}

QString temperatureText(std::optional<double> c)
{
    return c ? sz::format(localized("temperature_celsius_format"), *c) : localized("unavailable");
}

QString byteCountText(double bytes)
{
    // Shown beside the other sizes of the program, so written in their words and mark.
    const double b = std::max(0.0, bytes);
    // The limit is binary but the divisors are decimal, so just below it the text reads about
    // 1073.7 megabytes, and at it 1.07 gigabytes.
    if (b < 1073741824.0)
        return formatInByteUnit(b / 1e6, ByteUnit::megabytes, 1);
    if (b < 1e12)
        return formatInByteUnit(b / 1e9, ByteUnit::gigabytes, 2);
    return formatInByteUnit(b / 1e12, ByteUnit::terabytes, 2);
}

QString batteryRowText(std::optional<double> level, const QString& state)
{
    if (!level)
        return state;
    return QString::number(wholePercent(*level)) + QStringLiteral("% • ") + state;
}

QString hoverAfter(const QString& current, const QString& id, bool entering)
{
    if (entering)
        return id;
    // When the pointer moves from A to B, B's entering may arrive before A's leaving. The late
    // leave then finds B in place and must not clear it.
    return current == id ? QString() : current;
}

bool hasExpandedVisibleList(const ExpandedLists& o, const ShownMetrics& s)
{
    // An open list counts only while its metric is shown; the assertions list belongs to the
    // battery.
    return (o.cpu && s.cpu) || (o.ram && s.ram) || (o.disk && s.disk) || (o.network && s.network) || (o.assertions && s.battery);
}

// The view:: prefix is needed: inside the class the plain name would find the member, not the
// rule.
QString MonitorText::ramBand(double health) { return bandName(view::ramBand(health)); }
QString MonitorText::batteryBand(const QVariant& level) { return bandName(view::batteryBand(optionalDouble(level))); }
QString MonitorText::wifiSignal(const QVariant& q, const QVariant& r) { return wifiSignalText(optionalInt(q), optionalInt(r)); }
QString MonitorText::batteryTimeRemaining(const QVariant& r)
{
    return batteryTimeRemainingText(r.isValid() && !r.isNull() ? std::optional(r.toString()) : std::nullopt);
}
QString MonitorText::batteryCapacity(const QVariant& m, const QVariant& d) { return batteryCapacityText(optionalInt(m), optionalInt(d)); }
QString MonitorText::batteryWear(const QVariant& m, const QVariant& d) { return batteryWearText(optionalInt(m), optionalInt(d)); }
QString MonitorText::temperature(const QVariant& c) { return temperatureText(optionalDouble(c)); }
QString MonitorText::batteryRow(const QVariant& level, const QString& state) { return batteryRowText(optionalDouble(level), state); }
QString MonitorText::networkRow(double up, double down)
{
    return QStringLiteral("↑ ") + formatNetworkRate(up) + QStringLiteral("  ↓ ") + formatNetworkRate(down);
}
QString MonitorText::rate(double bytesPerSecond) { return formatNetworkRate(bytesPerSecond); }
bool MonitorText::hasExpandedVisibleList(const QVariantMap& o, const QVariantMap& s)
{
    // A key missing from the map takes the default of its struct field: lists closed, metrics
    // shown. The values below are matched by position, so they must follow the order of the
    // fields.
    auto b = [](const QVariantMap& m, const char* k, bool fallback) { return m.value(QLatin1String(k), fallback).toBool(); };
    return view::hasExpandedVisibleList(
        {b(o, "cpu", false), b(o, "ram", false), b(o, "disk", false), b(o, "network", false), b(o, "assertions", false)},
        {b(s, "cpu", true), b(s, "ram", true), b(s, "disk", true), b(s, "network", true), b(s, "battery", true)});
}
double MonitorText::systemUptime()
{
    // The reader is built once, but the uptime is read anew on each call; a failed read gives 0.
    static const SystemReadings readings;
    return static_cast<double>(readings.uptimeSeconds().value_or(0));
}

} // namespace sz::monitor::view
