/*
 * Turns the text listing of power settings into key/value maps, reads six toggles out of them and
 * works out which keys a change has to write. A listing goes through parsePowerSettings into a
 * BatteryPowerProfile, whose constructor derives the supported features and the toggles. After
 * toggles are set, targetValues gives the wanted values and changedValues cuts them down to those
 * that differ from currentValues. The original values matter only when deep sleep is switched off,
 * and they are kept between runs as JSON through Defaults. Nothing here runs a command;
 * commandText only builds its text.
 */
#include "platform/SettingsKeys.h"
#include "battery/BatteryPowerModel.h"

#include "platform/Defaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace sz::battery {

using F = BatteryPowerFeature;

QString rawValue(BatteryPowerSource source)
{
    return source == BatteryPowerSource::battery ? QStringLiteral("battery") : QStringLiteral("charger");
}

// The match is exact and case-sensitive, so any other text, the empty string included, gives
// nullopt rather than a default source.
std::optional<BatteryPowerSource> sourceFromRawValue(const QString& raw)
{
    if (raw == QLatin1String("battery"))
        return BatteryPowerSource::battery;
    if (raw == QLatin1String("charger"))
        return BatteryPowerSource::charger;
    return std::nullopt;
}

QString sectionHeader(BatteryPowerSource source)
{
    return source == BatteryPowerSource::battery ? QStringLiteral("Battery Power:") : QStringLiteral("AC Power:");
}

QString writeFlag(BatteryPowerSource source) { return source == BatteryPowerSource::battery ? QStringLiteral("-b") : QStringLiteral("-c"); }

const QList<BatteryPowerSource>& allSources()
{
    static const QList<BatteryPowerSource> all = {BatteryPowerSource::battery, BatteryPowerSource::charger};
    return all;
}

QString rawValue(BatteryPowerFeature feature)
{
    switch (feature) {
    case F::lowPowerMode: return QStringLiteral("lowPowerMode");
    case F::dimDisplay: return QStringLiteral("dimDisplay");
    case F::powerNap: return QStringLiteral("powerNap");
    case F::tcpKeepAlive: return QStringLiteral("tcpKeepAlive");
    case F::wakeOnNetworkAccess: return QStringLiteral("wakeOnNetworkAccess");
    case F::deepSleep: return QStringLiteral("deepSleep");
    }
    return {};
}

// Searches by rawValue, so the names live in one switch and both directions stay in step.
std::optional<BatteryPowerFeature> featureFromRawValue(const QString& raw)
{
    for (F f : allFeatures())
        if (rawValue(f) == raw)
            return f;
    return std::nullopt;
}

// The constructor, targetValues and featureFromRawValue all walk this list, so a feature missing
// from it would never be read, written or found by name.
const QList<BatteryPowerFeature>& allFeatures()
{
    static const QList<F> all = {F::lowPowerMode, F::dimDisplay, F::powerNap, F::tcpKeepAlive, F::wakeOnNetworkAccess, F::deepSleep};
    return all;
}

QStringList pmsetKeys(BatteryPowerFeature feature)
{
    switch (feature) {
    case F::lowPowerMode: return {QStringLiteral("lowpowermode")};
    case F::dimDisplay: return {QStringLiteral("lessbright")};
    case F::powerNap: return {QStringLiteral("powernap")};
    case F::tcpKeepAlive: return {QStringLiteral("tcpkeepalive")};
    case F::wakeOnNetworkAccess: return {QStringLiteral("womp")};
    // Deep sleep is the one feature spread over several keys; isSupportedIn therefore handles it
    // apart and uses the first key for the others.
    case F::deepSleep: return {QStringLiteral("standby"), QStringLiteral("standbydelaylow"), QStringLiteral("standbydelayhigh")};
    }
    return {};
}

namespace {
const QString kStandby = QStringLiteral("standby");
const QString kLow = QStringLiteral("standbydelaylow");
const QString kHigh = QStringLiteral("standbydelayhigh");
constexpr qint64 kDeepSleepDelay = 3600;

// A missing key counts as no match, whatever value is asked for. That keeps an absent "powernap"
// from reading as 0 and so as a disabled feature.
bool is(const PowerValues& v, const QString& key, qint64 value)
{
    const auto it = v.constFind(key);
    return it != v.constEnd() && *it == value;
}
} // namespace

// Needs all three keys, which is stricter than isSupportedIn: with standby and only one delay the
// feature is supported but reads as off.
bool BatteryPowerProfile::isDeepSleepEnabled(const PowerValues& v)
{
    if (!v.contains(kStandby) || !v.contains(kLow) || !v.contains(kHigh))
        return false;
    // Both delays must be within the limit. Standby 1 with delays 3600 and 3600 reads as on; with
    // 3600 and 86400 it reads as off, because the high delay exceeds 3600.
    return v.value(kStandby) == 1 && v.value(kLow) <= kDeepSleepDelay && v.value(kHigh) <= kDeepSleepDelay;
}

bool BatteryPowerProfile::isSupportedIn(BatteryPowerFeature feature, const PowerValues& v)
{
    if (feature == F::deepSleep)
        return v.contains(kStandby) && (v.contains(kLow) || v.contains(kHigh));
    // first() needs a non-empty list, so each feature other than deep sleep must have a case in
    // pmsetKeys.
    return v.contains(pmsetKeys(feature).first());
}

// Three toggles are inverted: for powerNap, tcpKeepAlive and wakeOnNetworkAccess, on means the
// setting itself is 0. targetValues has to mirror these rules, or a written change would read back
// as the opposite toggle.
bool BatteryPowerProfile::toggleIn(BatteryPowerFeature feature, const PowerValues& v)
{
    switch (feature) {
    case F::lowPowerMode: return is(v, QStringLiteral("lowpowermode"), 1);
    case F::dimDisplay: return is(v, QStringLiteral("lessbright"), 1);
    case F::powerNap: return is(v, QStringLiteral("powernap"), 0);
    case F::tcpKeepAlive: return is(v, QStringLiteral("tcpkeepalive"), 0);
    case F::wakeOnNetworkAccess: return is(v, QStringLiteral("womp"), 0);
    case F::deepSleep: return isDeepSleepEnabled(v);
    }
    return false;
}

// Toggles and supported features come from the current values alone; the original ones are only
// stored for targetValues. The toggles are a starting state that setToggle may move away from
// currentValues.
BatteryPowerProfile::BatteryPowerProfile(PowerValues current, PowerValues original)
    : currentValues(std::move(current)),
      originalValues(std::move(original))
{
    for (F f : allFeatures()) {
        if (isSupportedIn(f, currentValues))
            supportedFeatures.insert(f);
        setToggle(f, toggleIn(f, currentValues));
    }
}

bool BatteryPowerProfile::toggle(BatteryPowerFeature feature) const
{
    switch (feature) {
    case F::lowPowerMode: return lowPowerModeEnabled;
    case F::dimDisplay: return dimDisplayOnBatteryEnabled;
    case F::powerNap: return powerNapDisabled;
    case F::tcpKeepAlive: return tcpKeepAliveDisabled;
    case F::wakeOnNetworkAccess: return wakeOnNetworkAccessDisabled;
    case F::deepSleep: return deepSleepEnabled;
    }
    return false;
}

void BatteryPowerProfile::setToggle(BatteryPowerFeature feature, bool value)
{
    switch (feature) {
    case F::lowPowerMode: lowPowerModeEnabled = value; break;
    case F::dimDisplay: dimDisplayOnBatteryEnabled = value; break;
    case F::powerNap: powerNapDisabled = value; break;
    case F::tcpKeepAlive: tcpKeepAliveDisabled = value; break;
    case F::wakeOnNetworkAccess: wakeOnNetworkAccessDisabled = value; break;
    case F::deepSleep: deepSleepEnabled = value; break;
    }
}

// Builds the full wanted state for the supported features, not just the changes. An unsupported
// feature adds no key, even if its toggle was set.
PowerValues BatteryPowerProfile::targetValues() const
{
    PowerValues t;
    for (F f : allFeatures()) {
        if (!supportedFeatures.contains(f))
            continue;
        switch (f) {
        case F::lowPowerMode: t.insert(QStringLiteral("lowpowermode"), lowPowerModeEnabled ? 1 : 0); break;
        case F::dimDisplay: t.insert(QStringLiteral("lessbright"), dimDisplayOnBatteryEnabled ? 1 : 0); break;
        case F::powerNap: t.insert(QStringLiteral("powernap"), powerNapDisabled ? 0 : 1); break;
        case F::tcpKeepAlive: t.insert(QStringLiteral("tcpkeepalive"), tcpKeepAliveDisabled ? 0 : 1); break;
        case F::wakeOnNetworkAccess: t.insert(QStringLiteral("womp"), wakeOnNetworkAccessDisabled ? 0 : 1); break;
        case F::deepSleep:
            if (deepSleepEnabled) {
                t.insert(kStandby, 1);
                t.insert(kLow, kDeepSleepDelay);
                t.insert(kHigh, kDeepSleepDelay);
                break;
            }
            // Off: the standby values from before the first change, where they themselves read
            // as off. When they would read as on (or are missing), switching off would change
            // nothing the toggle can show, so standby itself goes to 0.
            if (isDeepSleepEnabled(originalValues) || !originalValues.contains(kStandby)) {
                t.insert(kStandby, 0);
                break;
            }
            // Example: originals of standby 1, low 10800 and high 86400 read as off, so all three
            // are put back as they were. Had they been 1, 3600 and 3600, the branch above would
            // write only standby 0 and leave the delays alone.
            for (const QString& k : {kStandby, kLow, kHigh})
                if (originalValues.contains(k))
                    t.insert(k, originalValues.value(k));
            break;
        }
    }
    return t;
}

bool BatteryPowerProfile::hasDifferences(const PowerValues& target) const { return !changedValues(target).isEmpty(); }

// Keys that exist only in currentValues are ignored, so settings outside the target are left
// untouched. A target key the machine did not report counts as changed.
PowerValues BatteryPowerProfile::changedValues(const PowerValues& target) const
{
    PowerValues out;
    for (auto it = target.cbegin(); it != target.cend(); ++it) {
        const auto cur = currentValues.constFind(it.key());
        if (cur == currentValues.constEnd() || *cur != it.value())
            out.insert(it.key(), it.value());
    }
    return out;
}

// Returns an empty map when the source's header is absent, the same result as for a section
// without usable lines.
PowerValues parsePowerSettings(BatteryPowerSource source, const QString& listing)
{
    PowerValues out;
    const QString header = sectionHeader(source);
    const qsizetype at = listing.indexOf(header);
    if (at < 0)
        return out;
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    // Starts right after the header, so the first piece is the rest of the header's own line and
    // the header cannot trigger the "Power:" stop below.
    const QStringList lines = listing.mid(at + header.size()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // The next section's header ends this one; without the stop, its values would overwrite
        // those of the same name already read.
        if (line.contains(QLatin1String("Power:")))
            break;
        const QStringList tokens = line.split(blanks, Qt::SkipEmptyParts);
        // The second token must be a whole integer. " powernap 1" gives powernap = 1, while a name
        // with spaces such as "Sleep On Power Button 1" is skipped because its second token is
        // "On". Tokens after the second are ignored.
        if (tokens.size() < 2 || !integer.match(tokens[1]).hasMatch())
            continue;
        bool ok = false;
        const qint64 v = tokens[1].toLongLong(&ok);
        // The pattern sets no limit on digits, so a number too large for qint64 passes it and is
        // dropped here.
        if (ok)
            out.insert(tokens[0], v);
    }
    return out;
}

QString originalValuesKey(BatteryPowerSource source) { return sz::prefs::key(sz::prefs::batteryOriginalValues, rawValue(source)); }

// Nullopt means that no usable record exists: no data, broken JSON, a root that is not an object
// or a bad value. A stored empty object is different and gives an empty map.
std::optional<PowerValues> loadOriginalValues(const Defaults& defaults, BatteryPowerSource source)
{
    const std::optional<QByteArray> data = defaults.getData(originalValuesKey(source));
    if (!data)
        return std::nullopt;
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(*data, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    PowerValues out;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonValue v = it.value();
        // JSON numbers are read as doubles, so a whole number is recognised by surviving the trip
        // through qint64: 3600 does, 1.5 does not. One bad entry rejects the whole record, so a
        // partial set is never taken for the originals.
        if (!v.isDouble() || v.toDouble() != double(qint64(v.toDouble())))
            return std::nullopt;
        out.insert(it.key(), qint64(v.toDouble()));
    }
    return out;
}

// Replaces the whole record for this source. Values go through double, which is exact for integers
// up to 2^53 in magnitude.
void saveOriginalValues(Defaults& defaults, const PowerValues& values, BatteryPowerSource source)
{
    QJsonObject o;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        o.insert(it.key(), double(it.value()));
    defaults.setData(originalValuesKey(source), QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// For the battery source, {lowpowermode: 1, powernap: 0} gives "/usr/bin/pmset -b lowpowermode 1
// powernap 0".
QString commandText(BatteryPowerSource source, const PowerValues& changes)
{
    QStringList parts;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) // QMap: keys ascending
        parts << it.key() + QLatin1Char(' ') + QString::number(it.value());
    return QStringLiteral("/usr/bin/pmset ") + writeFlag(source) + QLatin1Char(' ') + parts.join(QLatin1Char(' '));
}

std::optional<double> healthPercentage(std::optional<qint64> fullMah, std::optional<qint64> designMah)
{
    if (!fullMah || !designMah || *designMah <= 0)
        return std::nullopt;
    // The division is done in double, since integers would cut 4500 / 5000 to 0 instead of giving
    // 90. The result is not capped, so a full capacity above the design one gives more than 100.
    return double(*fullMah) / double(*designMah) * 100.0;
}

} // namespace sz::battery
