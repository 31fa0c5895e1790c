// The storage manager's values as QML reads them: volumes, results and leaderboard entries as maps.

#include "storage/StorageManager.h"

namespace sz::storage {

namespace {

// An absent value becomes an invalid QVariant, which QML reads as undefined. That keeps "not
// known" apart from a text that is known and empty.
QVariant opt(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); }
template <typename T>
QVariant optNum(const std::optional<T>& v)
{
    // fromValue keeps the number's own type, and a value of 0 stays 0 instead of turning into
    // undefined. In QML both 0 and undefined fail a plain truth test, so a binding that must tell
    // "0 power cycles" from "not reported" has to compare with undefined.
    return v ? QVariant::fromValue(*v) : QVariant();
}

// Serves both leaderboards, so their rows always have the same keys. The order of the list is
// kept, and an empty list gives an empty list.
QVariantList entries(const QList<SSDBenchmarkLeaderboardEntry>& list)
{
    QVariantList out;
    // Each map is appended as one QVariant, so one entry makes one row. Only the connection type
    // can be missing from an entry; its key is still present then, with an undefined value.
    for (const auto& e : list)
        out << QVariantMap{{QStringLiteral("modelIdentifier"), e.modelIdentifier}, {QStringLiteral("marketingName"), e.marketingName},
            {QStringLiteral("deviceFamily"), e.deviceFamily}, {QStringLiteral("avgReadSpeed"), e.avgReadSpeed},
            {QStringLiteral("avgWriteSpeed"), e.avgWriteSpeed}, {QStringLiteral("avgOverallScore"), e.avgOverallScore},
            {QStringLiteral("testCount"), e.testCount}, {QStringLiteral("tier"), e.tier},
            {QStringLiteral("connectionType"), e.connectionType ? QVariant(*e.connectionType) : QVariant()}};
    return out;
}

} // namespace

// ---- QML values --------------------------------------------------------------------------------

QVariantMap StorageManager::volumeMap(const StorageVolume& v)
{
    // The keys are plain strings that QML looks up by name: a renamed key still compiles here and
    // reads as undefined there. The labels, the title and the SMART finding are worded while the
    // map is built, so after a change of language a new map is needed. freeSpace means something
    // only together with freeSpaceKnown. The reserve for root is not passed on: with a total of
    // 100, 60 free and 5 reserved, usedSpace() gives 35, while total minus free in QML would give
    // 40.
    return {
        {QStringLiteral("id"), v.id},
        {QStringLiteral("name"), v.name},
        {QStringLiteral("mountPoint"), opt(v.mountPoint)},
        {QStringLiteral("deviceIdentifier"), v.deviceIdentifier},
        {QStringLiteral("fileSystem"), v.fileSystem},
        {QStringLiteral("isInternal"), v.isInternal},
        {QStringLiteral("isDiskImage"), v.isDiskImage},
        {QStringLiteral("isAuxiliaryVolume"), v.isAuxiliaryVolume},
        {QStringLiteral("isUnknownVolume"), v.isUnknownVolume},
        {QStringLiteral("isSolidState"), v.isSolidState},
        {QStringLiteral("smartStatus"), v.smartStatus},
        {QStringLiteral("smartSuspiciousReason"), v.smartSuspiciousReason ? QVariant(v.smartSuspiciousReason->text()) : QVariant()},
        {QStringLiteral("temperature"), optNum(v.temperature)},
        {QStringLiteral("percentageUsed"), optNum(v.percentageUsed)},
        {QStringLiteral("healthRemaining"), optNum(v.healthRemaining)},
        {QStringLiteral("totalBytesWritten"), optNum(v.totalBytesWritten)},
        {QStringLiteral("totalBytesRead"), optNum(v.totalBytesRead)},
        {QStringLiteral("availableSpare"), optNum(v.availableSpare)},
        {QStringLiteral("powerOnHours"), optNum(v.powerOnHours)},
        {QStringLiteral("powerCycles"), optNum(v.powerCycles)},
        {QStringLiteral("unsafeShutdowns"), optNum(v.unsafeShutdowns)},
        {QStringLiteral("isEncrypted"), v.isEncrypted},
        {QStringLiteral("totalSize"), v.totalSize},
        {QStringLiteral("freeSpace"), v.freeSpace},
        {QStringLiteral("freeSpaceKnown"), v.freeSpaceKnown},
        {QStringLiteral("purgeableSpace"), v.purgeableSpace},
        {QStringLiteral("hiddenJunkCount"), v.hiddenJunkCount},
        {QStringLiteral("hiddenJunkSize"), v.hiddenJunkSize},
        {QStringLiteral("externalTrashCount"), v.externalTrashCount},
        {QStringLiteral("externalTrashSize"), v.externalTrashSize},
        {QStringLiteral("technicalDetails"), v.technicalDetails},
        {QStringLiteral("busProtocol"), opt(v.busProtocol)},
        {QStringLiteral("mediaName"), opt(v.mediaName)},
        {QStringLiteral("hostPort"), opt(v.hostPort)},
        {QStringLiteral("locationLabel"), v.locationLabel()},
        {QStringLiteral("connectionLabel"), v.connectionLabel()},
        {QStringLiteral("connectionDescription"), v.connectionDescription()},
        {QStringLiteral("displayTitle"), v.displayTitle()},
        {QStringLiteral("canRepair"), canRepair(v)},
        {QStringLiteral("isMountedExternal"), v.isMountedExternal()},
    };
}

QVariantMap StorageManager::resultMap(const StorageBenchmarkResult& r)
{
    // The sequential speeds are plain numbers, but the four random 4K figures are optional and
    // read as undefined when the result holds none. The suitability texts are fetched at this
    // moment, as the labels of a volume are.
    return {
        {QStringLiteral("volumeID"), r.volumeID},
        {QStringLiteral("volumeName"), r.volumeName},
        {QStringLiteral("writeSpeedMBs"), r.writeSpeedMBs},
        {QStringLiteral("readSpeedMBs"), r.readSpeedMBs},
        {QStringLiteral("random4KWriteMBs"), optNum(r.random4KWriteMBs)},
        {QStringLiteral("random4KReadMBs"), optNum(r.random4KReadMBs)},
        {QStringLiteral("random4KWriteIOPS"), optNum(r.random4KWriteIOPS)},
        {QStringLiteral("random4KReadIOPS"), optNum(r.random4KReadIOPS)},
        {QStringLiteral("overallScore"), r.overallScore},
        {QStringLiteral("tier"), r.tier},
        {QStringLiteral("date"), r.date},
        {QStringLiteral("suitabilityTitle"), r.suitabilityTitle()},
        {QStringLiteral("suitabilityDescription"), r.suitabilityDescription()},
    };
}

QVariantList StorageManager::volumesValue() const
{
    // The rows follow the order of m_volumes, which the listing has already sorted. They are
    // copies, so a change made to one in QML does not reach the manager.
    QVariantList out;
    for (const StorageVolume& v : m_volumes)
        out << volumeMap(v);
    return out;
}

QVariantMap StorageManager::selectedVolumeValue() const
{
    const auto v = selectedVolume();
    // Without a selected volume QML gets an empty map, not undefined. An empty object counts as
    // true in JavaScript, so a binding has to test a key such as "id" and not the map itself.
    return v ? volumeMap(*v) : QVariantMap{};
}

// No result also gives an empty map, to be tested by one of its keys.
QVariantMap StorageManager::benchmarkResultValue() const { return m_result ? resultMap(*m_result) : QVariantMap{}; }

QVariantList StorageManager::leaderboardValue() const { return entries(m_leaderboard); }
QVariantList StorageManager::externalLeaderboardValue() const { return entries(m_externalLeaderboard); }

} // namespace sz::storage
