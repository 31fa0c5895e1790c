/*
 * Builds the finding records of a share scan and converts their fields to and from text: category
 * identifiers and title keys, device and inode pairs, dates, durations and the stored preferences.
 * Ordinary findings and trash findings both come out of makeItem, so id, name and size are filled
 * in one place, and trash items then get their own name and entry count. The functions keep no
 * state between calls; the preferences are read from the Defaults passed in on each load.
 */
#include "tools/shares/NetworkTypes.h"
#include "platform/SettingsKeys.h"

#include "core/TextFormat.h"
#include "platform/Defaults.h"

namespace sz::shares {

QString filterIdentifier(NetworkFileCategory c)
{
    // There is no default case, so a compiler that checks enum switches can warn when a new
    // category is not handled here.
    switch (c) {
    case NetworkFileCategory::junk: return QStringLiteral("junk");
    case NetworkFileCategory::crossPlatformJunk: return QStringLiteral("cross_platform");
    case NetworkFileCategory::compatibilityMetadata: return QStringLiteral("compatibility_metadata");
    case NetworkFileCategory::large: return QStringLiteral("large");
    case NetworkFileCategory::duplicates: return QStringLiteral("duplicates");
    case NetworkFileCategory::trash: return QStringLiteral("trash");
    }
    return {};
}

const char* categoryTitleKey(NetworkFileCategory c)
{
    switch (c) {
    case NetworkFileCategory::junk: return "network_category_macos_junk";
    case NetworkFileCategory::crossPlatformJunk: return "network_category_cross_platform_junk";
    case NetworkFileCategory::compatibilityMetadata: return "network_category_compatibility_metadata";
    case NetworkFileCategory::large: return "network_category_large";
    case NetworkFileCategory::duplicates: return "network_category_duplicates";
    case NetworkFileCategory::trash: return "network_scanner_trash_title";
    }
    return "";
}

std::optional<QDateTime> NetworkFileItem::modificationDate() const
{
    if (!modifiedNs)
        return std::nullopt;
    // Integer division drops what is below a millisecond: 1,999,999 ns becomes 1 ms. Two different
    // modifiedNs values can therefore give the same date, so compare the raw field when exactness
    // matters.
    return QDateTime::fromMSecsSinceEpoch(*modifiedNs / 1000000, Qt::UTC);
}

NetworkFileItem makeItem(const QString& path, qint64 size, NetworkFileCategory category, std::optional<QString> resourceIdentifier,
    std::optional<qint64> modifiedNs)
{
    NetworkFileItem i;
    // The fresh id makes two items built for the same path unequal under the defaulted operator==.
    i.id = QUuid::createUuid();
    i.path = path;
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text; a path ending in a
    // slash gives an empty name.
    i.name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    i.sizeBytes = size;
    i.category = category;
    i.resourceIdentifier = std::move(resourceIdentifier);
    i.modifiedNs = modifiedNs;
    return i;
}

QString resourceIdentifierText(quint64 device, quint64 inode)
{
    // The colon keeps pairs apart: 1 and 23 give "1:23", 12 and 3 give "12:3".
    return QString::number(device) + QLatin1Char(':') + QString::number(inode);
}

std::optional<NetworkScannerPreferences::DuplicateComparison> duplicateComparisonFromText(const QString& text)
{
    if (text == QLatin1String("fast"))
        return NetworkScannerPreferences::DuplicateComparison::fast;
    if (text == QLatin1String("precise"))
        return NetworkScannerPreferences::DuplicateComparison::precise;
    return std::nullopt;
}

NetworkScannerPreferences NetworkScannerPreferences::load(const Defaults& d)
{
    NetworkScannerPreferences p;
    p.ignoreSensitiveFolders = sz::prefs::read(d, sz::prefs::networkScannerIgnoreSensitiveFolders);
    p.detectCrossPlatformJunk = sz::prefs::read(d, sz::prefs::networkScannerDetectCrossPlatformJunk);
    p.separateByPathAndExtension = sz::prefs::read(d, sz::prefs::networkScannerSeparatePathExtension);
    p.skipSymlinks = sz::prefs::read(d, sz::prefs::networkScannerSkipSymlinks);
    p.finalReport = sz::prefs::read(d, sz::prefs::networkScannerFinalReport);
    p.duplicateComparison
        = duplicateComparisonFromText(sz::prefs::read(d, sz::prefs::networkScannerDuplicateComparison)).value_or(DuplicateComparison::fast);
    return p;
}

QList<NetworkFileItem> makeNetworkTrashItems(const QMap<QString, NetworkTrashAccumulator>& table)
{
    QList<NetworkFileItem> out;
    out.reserve(table.size());
    for (const NetworkTrashAccumulator& a : table) {
        NetworkFileItem i = makeItem(a.path, a.sizeBytes, NetworkFileCategory::trash, a.resourceIdentifier, a.modifiedNs);
        // Replaces the name makeItem cut from the path with the one the accumulator carries.
        i.name = a.name;
        i.containedItemCount = a.itemCount;
        out.append(std::move(i));
    }
    return out;
}

// The unit is chosen before rounding, so 0.9996 gives "1000 ms", not "1.0 s".
QString formatNetworkDuration(double seconds)
{
    // The interface language's decimal mark, whatever the process's locale.
    if (seconds < 1)
        return QString::number(seconds * 1000, 'f', 0) + QStringLiteral(" ms");
    return formatDecimal(seconds, 1) + QStringLiteral(" s");
}

} // namespace sz::shares
