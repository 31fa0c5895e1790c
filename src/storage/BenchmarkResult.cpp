/*
 * Turns the raw figures of a benchmark into a scored record, and moves sets of such records to and
 * from JSON. Building a record runs the score and then the tier once; decoding takes both as
 * stored, so a change to the weights or tier limits shows only in newly built records. The
 * suitability texts are worked out from the read speed on each call instead and follow a changed
 * limit at once. Encoder and decoder must agree on the field names and on the form of the date.
 */
#include "storage/BenchmarkResult.h"

#include "core/Localized.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cmath>

namespace sz::storage {

namespace {

// Saved dates count from this instant, so moving it would shift every date already stored.
const QDateTime kReference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());

double toReference(const QDateTime& d) { return double(kReference.msecsTo(d)) / 1000.0; }
// Rounds to whole milliseconds, undoing the division in toReference() without a floating-point
// remainder: 1.5 becomes 1500 ms, which is 00:00:01.500 UTC on the reference day.
QDateTime fromReference(double s) { return kReference.addMSecs(qint64(std::llround(s * 1000.0))); }

} // namespace

// The weights add up to 1 in both formulas. Without IOPS, write 2000 and read 3000 give 800 + 1800
// = 2600; with 20000 IOPS they give 700 + 1500 + 3000 = 5200. IOPS of zero count as not measured,
// so a skipped or failed random phase does not pull the score down.
double StorageBenchmarkResult::score(double write, double read, std::optional<double> iops)
{
    if (iops && *iops > 0)
        return 0.35 * write + 0.5 * read + 0.15 * *iops;
    return 0.4 * write + 0.6 * read;
}

QString StorageBenchmarkResult::tierFor(double s)
{
    // Tested from the highest limit down, and a limit belongs to the upper tier: 2000 is "ultra",
    // 1999.9 is "fast".
    if (s >= 4000)
        return QStringLiteral("hyper");
    if (s >= 2000)
        return QStringLiteral("ultra");
    if (s >= 1000)
        return QStringLiteral("fast");
    return QStringLiteral("standard");
}

StorageBenchmarkResult StorageBenchmarkResult::make(QString volumeID, QString volumeName, double write, double read,
    std::optional<double> rWriteMBs, std::optional<double> rReadMBs, std::optional<double> rWriteIOPS, std::optional<double> rReadIOPS,
    QDateTime date)
{
    StorageBenchmarkResult r;
    r.volumeID = std::move(volumeID);
    r.volumeName = std::move(volumeName);
    r.writeSpeedMBs = write;
    r.readSpeedMBs = read;
    r.random4KWriteMBs = rWriteMBs;
    r.random4KReadMBs = rReadMBs;
    r.random4KWriteIOPS = rWriteIOPS;
    r.random4KReadIOPS = rReadIOPS;
    // Only the random write IOPS enter the score; the random read figures are just stored.
    r.overallScore = score(write, read, rWriteIOPS);
    r.tier = tierFor(r.overallScore);
    r.date = std::move(date);
    return r;
}

QString StorageBenchmarkResult::suitabilityTitleKey() const
{
    // The description key is this key plus "_desc", so a new level needs both texts. A read speed
    // of exactly 140 is still "fast"; 139.9 is "standard".
    if (readSpeedMBs >= 750)
        return QStringLiteral("storage_smart_diag_suitability_pro");
    if (readSpeedMBs >= 140)
        return QStringLiteral("storage_smart_diag_suitability_fast");
    if (readSpeedMBs >= 38)
        return QStringLiteral("storage_smart_diag_suitability_standard");
    return QStringLiteral("storage_smart_diag_suitability_basic");
}

QString StorageBenchmarkResult::suitabilityTitle() const { return localized(suitabilityTitleKey()); }
QString StorageBenchmarkResult::suitabilityDescription() const { return localized(suitabilityDescriptionKey()); }

std::optional<SavedResults> decodeSavedResults(const QByteArray& json)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    // Empty input is a parse error and gives nothing, while "{}" gives an empty set.
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    SavedResults out;
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
        const QJsonObject o = it.value().toObject();
        for (const char* k : {"volumeID", "volumeName", "tier"})
            if (!o.value(QLatin1String(k)).isString())
                return std::nullopt;
        for (const char* k : {"writeSpeedMBs", "readSpeedMBs", "overallScore", "date"})
            if (!o.value(QLatin1String(k)).isDouble())
                return std::nullopt;
        StorageBenchmarkResult r;
        r.volumeID = o.value(QLatin1String("volumeID")).toString();
        r.volumeName = o.value(QLatin1String("volumeName")).toString();
        r.tier = o.value(QLatin1String("tier")).toString();
        r.writeSpeedMBs = o.value(QLatin1String("writeSpeedMBs")).toDouble();
        r.readSpeedMBs = o.value(QLatin1String("readSpeedMBs")).toDouble();
        r.overallScore = o.value(QLatin1String("overallScore")).toDouble();
        r.date = fromReference(o.value(QLatin1String("date")).toDouble());
        // Absent and null both leave the slot unset and pass; a value of another type fails the
        // document, like a mistyped required field.
        const auto optional = [&](const char* k, std::optional<double>& slot) -> bool {
            const QJsonValue v = o.value(QLatin1String(k));
            if (v.isUndefined() || v.isNull())
                return true;
            if (!v.isDouble())
                return false;
            slot = v.toDouble();
            return true;
        };
        if (!optional("random4KWriteMBs", r.random4KWriteMBs) || !optional("random4KReadMBs", r.random4KReadMBs)
            || !optional("random4KWriteIOPS", r.random4KWriteIOPS) || !optional("random4KReadIOPS", r.random4KReadIOPS))
            return std::nullopt;
        out.insert(it.key(), r);
    }
    return out;
}

QByteArray encodeSavedResults(const SavedResults& results)
{
    QJsonObject root;
    for (auto it = results.cbegin(); it != results.cend(); ++it) {
        const StorageBenchmarkResult& r = it.value();
        QJsonObject o{{QStringLiteral("volumeID"), r.volumeID}, {QStringLiteral("volumeName"), r.volumeName},
            {QStringLiteral("writeSpeedMBs"), r.writeSpeedMBs}, {QStringLiteral("readSpeedMBs"), r.readSpeedMBs},
            {QStringLiteral("overallScore"), r.overallScore}, {QStringLiteral("tier"), r.tier},
            {QStringLiteral("date"), toReference(r.date)}};
        // Unset figures are left out rather than written as zero, so they are still unset after
        // decoding.
        if (r.random4KWriteMBs)
            o.insert(QStringLiteral("random4KWriteMBs"), *r.random4KWriteMBs);
        if (r.random4KReadMBs)
            o.insert(QStringLiteral("random4KReadMBs"), *r.random4KReadMBs);
        if (r.random4KWriteIOPS)
            o.insert(QStringLiteral("random4KWriteIOPS"), *r.random4KWriteIOPS);
        if (r.random4KReadIOPS)
            o.insert(QStringLiteral("random4KReadIOPS"), *r.random4KReadIOPS);
        root.insert(it.key(), o);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

} // namespace sz::storage
