#pragma once

// The findings of the network-share cleaner, its scan options and its run summaries. Plain
// values: no QObject, usable on any thread.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QDateTime>
#include <QMap>

#include <optional>

namespace sz {
class Defaults;
}

namespace sz::shares {

// The kind of a finding. No stored text: decisions use the case, screens its filter identifier.
enum class NetworkFileCategory { junk, crossPlatformJunk, compatibilityMetadata, large, duplicates, trash };

// "junk", "cross_platform", "compatibility_metadata", "large", "duplicates", "trash".
QString filterIdentifier(NetworkFileCategory c);
// The text key of the category's title.
const char* categoryTitleKey(NetworkFileCategory c);

// One finding on a share.
struct NetworkFileItem {
    QUuid id;             // new for every item built
    QString path;         // the file, or the folder of a trash item
    QString name;         // last path component
    qint64 sizeBytes = 0; // for a trash item, the sum over its contents
    NetworkFileCategory category = NetworkFileCategory::junk;
    std::optional<QString> resourceIdentifier; // "dev:ino" as the walk read it
    std::optional<qint64> modifiedNs;          // content modification time, ns since 1970 (UTC)
    std::optional<QUuid> duplicateGroupID;     // members of one duplicate group share it
    bool isRecommendedKeep = false;
    int containedItemCount = 0; // a trash item: entries counted inside
    bool isSelected = false;

    friend bool operator==(const NetworkFileItem&, const NetworkFileItem&) = default;
    std::optional<QDateTime> modificationDate() const;
};

// A new item for a file or folder (category as given, nothing selected).
NetworkFileItem makeItem(const QString& path, qint64 size, NetworkFileCategory category, std::optional<QString> resourceIdentifier,
    std::optional<qint64> modifiedNs);

// "dev:ino", the text the walk records and the removal guards compare.
QString resourceIdentifierText(quint64 device, quint64 inode);

struct NetworkScannerPreferences {
    enum class DuplicateComparison { fast, precise };

    bool ignoreSensitiveFolders = true;
    bool detectCrossPlatformJunk = true;
    bool separateByPathAndExtension = false;
    bool skipSymlinks = true;
    bool finalReport = true;
    DuplicateComparison duplicateComparison = DuplicateComparison::fast;

    // Read afresh from the defaults: a missing key, or one that is not a Boolean, gives the
    // default; only the exact text "precise" gives precise comparison.
    static NetworkScannerPreferences load(const Defaults& defaults);
};

// Exact, case-sensitive: "fast" or "precise"; nothing for any other text.
std::optional<NetworkScannerPreferences::DuplicateComparison> duplicateComparisonFromText(const QString& text);

// What the walk of one chosen folder returns.
struct NetworkRootScanResult {
    QList<NetworkFileItem> items;               // findings in walk order, then the trash items
    QList<NetworkFileItem> duplicateCandidates; // files over 1,000,000 bytes, in walk order
    qint64 fileCount = 0;
    double metadataWaitTime = 0; // seconds spent reading entries' metadata
    bool isAccessible = false;
    QStringList ignoredProtectedFolders;
};

// The summary of one removal or one trash emptying.
struct NetworkScannerCleanupReport {
    int itemCount = 0;
    qint64 freedBytes = 0;
    int failedCount = 0;
    int skippedCount = 0;
    QDateTime date;
};

// The walk's running total for one share trash folder.
struct NetworkTrashAccumulator {
    QString path;
    QString name;
    std::optional<QString> resourceIdentifier;
    std::optional<qint64> modifiedNs;
    qint64 sizeBytes = 0;
    int itemCount = 0;
};

// One trash item per accumulator, in the table's order.
QList<NetworkFileItem> makeNetworkTrashItems(const QMap<QString, NetworkTrashAccumulator>& table);

// Below one second "250 ms" (no decimals), else "12.3 s".
QString formatNetworkDuration(double seconds);

} // namespace sz::shares
