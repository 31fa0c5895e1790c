/*
 * Judges a drive's condition from property dictionaries and turns their raw NVMe counters into
 * telemetry. The entry points share one path: dictionaries() puts the volume's own dictionary
 * ahead of its whole disk's, nvmeKeys() picks out the nested health log, and type checks decide
 * whether a value may be used. Earlier dictionaries win, so the disk fills in only what the volume
 * lacks. Absent or wrongly typed values count as not reported rather than as zero. Nothing is kept
 * between calls, but each one may invoke the lookup it was given.
 */
#include "storage/DriveHealth.h"

#include "core/TextFormat.h"
#include "platform/Log.h"

#include <QList>

#include <cmath>

namespace sz::storage::health {

namespace {

const QString kNvmeKeys = QStringLiteral("SMARTDeviceSpecificKeysMayVaryNotGuaranteed");

void logNative(Log::Level level, const QString& message)
{
    Log::entry(QStringLiteral("StorageNative"), level, message, QStringLiteral("com.velkora.SorvanaZirezuv"));
}

// A missing key and a value of another type both come back as an empty string, so callers need
// only one test for "no usable text". A number is deliberately not converted to text.
QString text(const QVariantMap& m, const QString& key)
{
    const QVariant v = m.value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

// Accepts the value types that toLongLong() can take without losing a fraction: 12 and 12.0 pass,
// 12.5 does not.
bool isInteger(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return true;
    case QMetaType::Double: {
        // JSON and property lists may carry whole numbers as reals.
        const double d = v.toDouble();
        // The finiteness test is needed because infinity equals its own floor and would otherwise
        // pass as a whole number.
        return std::isfinite(d) && d == std::floor(d);
    }
    default: return false;
    }
}

// Looser than isInteger(): temperatures may carry a fraction, while counters and percentages may
// not.
bool isNumber(const QVariant& v) { return isInteger(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float; }

// Nothing means the dictionary has no health log at all. An empty log is still returned as a map,
// and each key looked up in it then comes out as missing.
std::optional<QVariantMap> nvmeKeys(const QVariantMap& info)
{
    const QVariant v = info.value(kNvmeKeys);
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v.toMap();
}

bool noParent(const std::optional<QString>& p) { return !p || p->isEmpty(); }

// The volume's own dictionary, then the whole disk's when it is another device.
QList<QVariantMap> dictionaries(
    const QVariantMap& info, const std::optional<QString>& parentDisk, const QString& self, const InfoLookup& lookup)
{
    // The order matters to every caller: they stop at, or keep, the first usable value. The disk
    // is looked up even when the volume's own dictionary would have been enough, and it is left
    // out when it is the same device, which would only repeat the first entry.
    QList<QVariantMap> out{info};
    if (!noParent(parentDisk) && *parentDisk != self && lookup)
        if (auto p = lookup(*parentDisk))
            out << *p;
    return out;
}

// Decimal terabytes, 10^12 bytes each: 1,024,000,000,000 bytes are passed on as 1.024, to be shown
// with two decimals.
QString tb(const std::optional<qint64>& bytes)
{
    return bytes ? formatInByteUnit(double(*bytes) / 1e12, ByteUnit::terabytes, 2) : QStringLiteral("N/A");
}

// The suffix is added only to a value that exists, so a missing percentage reads "N/A" and not
// "N/A%".
template <typename T>
QString num(const std::optional<T>& v, const char* suffix = "")
{
    return v ? QString::number(*v) + QLatin1String(suffix) : QStringLiteral("N/A");
}

} // namespace

// The volume's own status wins, and the disk is looked up only when the volume has none, which
// spares a possibly slow lookup. An empty status on both sides ends in the fixed "Not Supported"
// text.
QString smartStatus(const QVariantMap& info, const std::optional<QString>& parentDisk, const InfoLookup& lookup)
{
    const QString own = text(info, QStringLiteral("SMARTStatus"));
    if (!own.isEmpty()) {
        logNative(Log::Level::Debug, QStringLiteral("Direct SMARTStatus resolved: ") + own);
        return own;
    }
    if (!noParent(parentDisk) && lookup)
        if (auto p = lookup(*parentDisk)) {
            const QString s = text(*p, QStringLiteral("SMARTStatus"));
            if (!s.isEmpty()) {
                logNative(Log::Level::Debug, QStringLiteral("Parent (%1) SMARTStatus resolved: %2").arg(*parentDisk, s));
                return s;
            }
        }
    return QString::fromLatin1(kSmartNotSupported);
}

// Within one dictionary wear is tested first, then media errors, then temperature, and the first
// hit ends the search. A worn volume is therefore reported as worn even if it is also hot. Only
// the status in info itself is examined here; the disk's dictionary contributes its health log
// alone.
std::optional<SmartFinding> smartSuspiciousReason(
    const QString& device, const std::optional<QString>& parentDisk, const QVariantMap& info, const InfoLookup& lookup)
{
    logNative(Log::Level::Debug, QStringLiteral("Evaluating native S.M.A.R.T health for ") + device);
    const QString rawStatus = text(info, QStringLiteral("SMARTStatus"));
    // Lower-cased for matching only; rawStatus keeps the drive's own spelling for the log.
    const QString status = rawStatus.toLower();
    if (status.contains(QLatin1String("failing")) || status.contains(QLatin1String("failed"))) {
        logNative(Log::Level::Info, QStringLiteral("Drive %1 is in FAILING state.").arg(device));
        return std::nullopt;
    }
    // What was looked at, for the closing line: a drive that gives nothing is said to have given
    // nothing, not to have passed.
    QStringList checked;
    if (!rawStatus.isEmpty())
        checked << QStringLiteral("status %1").arg(rawStatus);
    for (const QVariantMap& dict : dictionaries(info, parentDisk, device, lookup)) {
        const auto keys = nvmeKeys(dict);
        if (!keys)
            continue;
        logNative(Log::Level::Debug, QStringLiteral("Found SMARTDeviceSpecificKeys for ") + device);
        const QVariant used = keys->value(QStringLiteral("PERCENTAGE_USED"));
        // A fractional or missing wear value is skipped without being added to checked, so the
        // closing line does not claim that wear was looked at.
        if (isInteger(used)) {
            const qint64 u = used.toLongLong();
            logNative(Log::Level::Debug, QStringLiteral("Drive %1 PERCENTAGE_USED = %2%").arg(device).arg(u));
            if (u >= 90) {
                logNative(Log::Level::Info, QStringLiteral("High wear detected on %1: %2% used").arg(device).arg(u));
                return SmartFinding{SmartFinding::Kind::wear, double(u)};
            }
            checked << QStringLiteral("wear %1%").arg(u);
        }
        const QVariant media = keys->value(QStringLiteral("MEDIA_ERRORS_0"));
        if (isInteger(media) && media.toLongLong() > 0) {
            logNative(Log::Level::Info, QStringLiteral("Media errors detected on %1: %2").arg(device).arg(media.toLongLong()));
            return SmartFinding{SmartFinding::Kind::mediaErrors, double(media.toLongLong())};
        }
        if (isInteger(media))
            checked << QStringLiteral("no media errors");
        const QVariant temp = keys->value(QStringLiteral("TEMPERATURE"));
        // The reading is treated as kelvin, and one of 200 or less is ignored as unusable. With
        // whole readings the limit falls between 333 K (59.85 °C, accepted) and 334 K (60.85 °C,
        // reported).
        if (isNumber(temp) && temp.toDouble() > 200) {
            const double celsius = temp.toDouble() - 273.15;
            logNative(Log::Level::Debug, QStringLiteral("Drive %1 temperature: %2°C (%3K)").arg(device).arg(celsius).arg(temp.toDouble()));
            if (celsius >= 60) {
                logNative(Log::Level::Info, QStringLiteral("Drive %1 temperature is high: %2°C").arg(device).arg(celsius));
                return SmartFinding{SmartFinding::Kind::temperature, celsius};
            }
            checked << QStringLiteral("temperature %1°C").arg(qRound(celsius));
        }
    }
    if (checked.isEmpty())
        logNative(Log::Level::Debug, QStringLiteral("Drive %1 gave no S.M.A.R.T. status or health log: nothing was checked.").arg(device));
    else
        logNative(Log::Level::Debug,
            QStringLiteral("Drive %1 checked (%2): nothing suspicious.").arg(device, checked.join(QStringLiteral(", "))));
    return std::nullopt;
}

// Returns degrees Celsius from the first dictionary with a plausible reading: 310 K gives 36.85.
std::optional<double> nvmeTemperature(const QVariantMap& info, const std::optional<QString>& parentDisk, const InfoLookup& lookup)
{
    for (const QVariantMap& dict : dictionaries(info, parentDisk, text(info, QStringLiteral("DeviceIdentifier")), lookup)) {
        const auto keys = nvmeKeys(dict);
        if (!keys)
            continue;
        const QVariant t = keys->value(QStringLiteral("TEMPERATURE"));
        if (!isNumber(t) || t.toDouble() <= 200)
            continue;
        const double c = t.toDouble() - 273.15;
        // An implausible result does not end the search; the next dictionary is tried. For
        // example, 210 K converts to -63.15 °C and is passed over.
        if (c > 0 && c < 120)
            return c;
    }
    return std::nullopt;
}

// Collects the counters, derives the remaining health and byte totals from them, and writes a
// summary to both logs. A drive without a health log still yields a result, with its counters
// unset and the encryption flag filled in from info.
SMARTTelemetry nvmeTelemetry(const QVariantMap& info, const std::optional<QString>& parentDisk, const InfoLookup& lookup)
{
    SMARTTelemetry t;
    std::optional<qint64> used, written, read, spare, hours, cycles, unsafe;
    for (const QVariantMap& dict : dictionaries(info, parentDisk, text(info, QStringLiteral("DeviceIdentifier")), lookup)) {
        const auto keys = nvmeKeys(dict);
        if (!keys)
            continue;
        // Fills a slot only while it is empty, key by key. If the volume reports wear but no
        // operating hours, wear stays the volume's and the hours come from the disk, so one result
        // may mix both sources.
        const auto take = [&](std::optional<qint64>& slot, const char* key) {
            const QVariant v = keys->value(QLatin1String(key));
            if (!slot && isInteger(v))
                slot = v.toLongLong();
        };
        take(used, "PERCENTAGE_USED");
        take(written, "DATA_UNITS_WRITTEN_0");
        take(read, "DATA_UNITS_READ_0");
        take(spare, "AVAILABLE_SPARE");
        take(hours, "POWER_ON_HOURS_0");
        take(cycles, "POWER_CYCLES_0");
        take(unsafe, "UNSAFE_SHUTDOWNS_0");
    }
    const auto toInt = [](const std::optional<qint64>& v) { return v ? std::optional<int>(int(*v)) : std::nullopt; };
    t.percentageUsed = toInt(used);
    // NVMe lets the used percentage exceed 100, hence the floor at zero: 7 used leaves 93, and 130
    // used leaves 0 while percentageUsed still says 130.
    if (used)
        t.healthRemaining = int(std::max<qint64>(100 - *used, 0));
    // An NVMe data unit is 1000 blocks of 512 bytes, or 512,000 bytes: 2,000,000 units make 1.024
    // TB.
    if (written)
        t.totalBytesWritten = *written * 512000;
    if (read)
        t.totalBytesRead = *read * 512000;
    t.availableSpare = toInt(spare);
    t.powerOnHours = toInt(hours);
    t.powerCycles = toInt(cycles);
    t.unsafeShutdowns = toInt(unsafe);
    // A boolean "Encryption" decides even when it is false; "Encrypted" is consulted only when the
    // first is absent or not a boolean. The whole disk's dictionary plays no part in this flag.
    const QVariant enc = info.value(QStringLiteral("Encryption"));
    const QVariant enc2 = info.value(QStringLiteral("Encrypted"));
    t.isEncrypted = enc.typeId() == QMetaType::Bool ? enc.toBool() : enc2.typeId() == QMetaType::Bool && enc2.toBool();

    // All eight strings go into a single arg() call, which replaces the placeholders in one pass.
    // The percent signs that num() appends are thus never read as placeholders, as they could be
    // in a chain of calls.
    const QString name = text(info, QStringLiteral("DeviceIdentifier"));
    // The line ends with the volume's FileVault flag, which no reader of this system's disks
    // reports: it is always false here (an encrypted volume says so through isEncrypted).
    const QString line = QStringLiteral("[StorageManager/SMART] Telemetry for %1 -> Health: %2, TBW: %3, Read: %4, Spare: %5, Hours: %6, "
                                        "Cycles: %7, UnsafeShutdowns: %8, FileVault: false")
                             .arg(name.isEmpty() ? QStringLiteral("unknown") : name, num(t.healthRemaining, "%"), tb(t.totalBytesWritten),
                                 tb(t.totalBytesRead), num(t.availableSpare, "%"), num(t.powerOnHours, " h"), num(t.powerCycles),
                                 num(t.unsafeShutdowns));
    logNative(Log::Level::Info, line);
    Log::diagnosticLine(line);
    return t;
}

} // namespace sz::storage::health
