#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include "core/RunningApplications.h"
#include "core/ScanDepth.h"

#include <optional>

namespace sz::caches {

using sz::ScanDepth;
using sz::scanDepthFromRawValue;
using sz::scanDepthRawValue;

enum class CacheCategoryType {
    userCaches, userLogs, systemCaches, systemLogs, dnsCache, mailAttachments, messageAttachments, backups,
    installers, developer, quickLook
};
inline constexpr int kCategoryTypeCount = 11;
const QList<CacheCategoryType>& allCategoryTypes();
QString rawValue(CacheCategoryType t);
std::optional<CacheCategoryType> categoryTypeFromRawValue(const QString& raw);
QString titleKey(CacheCategoryType t);
QString localizedTitle(CacheCategoryType t);
// Whether this system has a place of the category's kind: Mail's downloads, Messages'
// attachments and the phone and Time Machine backups have none, so no scan fills them and no
// menu offers them.
bool hasPlaceHere(CacheCategoryType t);

enum class CacheSubcategory { browsers, messengers, mail, system, developer, docker, backups, installers, homebrew, nodeModules };
const QList<CacheSubcategory>& allSubcategories();
QString rawValue(CacheSubcategory s);
std::optional<CacheSubcategory> subcategoryFromRawValue(const QString& raw);
QString labelKey(CacheSubcategory s);
QString localizedName(CacheSubcategory s);
// The same for a subcategory: only the backups have no place here.
bool hasPlaceHere(CacheSubcategory s);

enum class CleanupRisk { safe, attention, protectedRisk };
QString rawValue(CleanupRisk r);
std::optional<CleanupRisk> riskFromRawValue(const QString& raw);

CleanupRisk defaultRisk(CacheCategoryType t);

// The category types a scan depth (and the caches screen's preset of the same name) covers: safe
// the user's caches, logs and thumbnails; complete adds the mail attachments and installers; deep
// covers everything. A deeper depth covers all that a shallower one does.
bool depthCovers(ScanDepth depth, CacheCategoryType t);

// The risk, subcategory and selection an entry gets when it is filed under a type.
struct Refiling {
    CleanupRisk risk;
    CacheSubcategory subcategory;
    bool selected;
};
Refiling refiling(CacheCategoryType t);

// One cleanable entry: a file, a folder, or a pseudo entry ("docker://images", "homebrew://cache",
// "tmutil://snapshot/<name>", the DNS cache).
struct CacheItem {
    QUuid id = QUuid::createUuid();
    QString path;
    QString name;
    qint64 sizeBytes = 0;
    bool isProtected = false;
    CacheSubcategory subcategory = CacheSubcategory::system;
    CleanupRisk risk = CleanupRisk::safe;
    std::optional<int> minimumAgeDays;
    std::optional<QString> runningAppName;
    bool isSelected = false;
    std::optional<QDateTime> referenceDate;
    bool isExpanded = false;
    std::optional<QList<CacheItem>> children;
    bool isDirectory = false;
    int itemsCount = 0;
    int level = 0;
    bool isTimedOut = false;
    // The processes of the running application that holds the entry, as the scan found them; only
    // these are ever asked to quit for it.
    QList<RunningProcess> runningAppProcesses;
    // The icon of that application's desktop entry (a theme name or a "file://" URL); may be empty.
    QString runningAppIcon;
    // The entry is one unit (a node_modules folder, an installed toolchain version, a virtual
    // environment, an archive, an emulator image): it is removed whole or not at all, never
    // purged file by file.
    bool isWholeUnit = false;

    friend bool operator==(const CacheItem& a, const CacheItem& b);
};
size_t qHash(const CacheItem& item, size_t seed = 0);

// What a selection holds: its bytes and its entries (a folder counts its files).
struct SelectedTotal {
    qint64 bytes = 0;
    int count = 0;
};

struct CacheCategory {
    QUuid id = QUuid::createUuid();
    CacheCategoryType type = CacheCategoryType::userCaches;
    QList<CacheItem> items;

    // Sum of the level-0 items' sizes.
    qint64 totalBytes() const;
    // What is selected here, each selected entry counted once: an entry that lies inside another
    // selected entry of the category (by path) adds nothing.
    qint64 selectedBytes() const;
    int selectedItemCount() const;
    SelectedTotal selectedTotal() const;
};

// `path` lies strictly inside `ancestor` ("/a/b" is inside "/a"; "/ab" is not).
bool isInside(const QString& path, const QString& ancestor);

// The selected entries of `items` that lie inside no other selected entry, in their order; the
// test looks at every other selected entry, whatever its level or list.
QList<CacheItem> outermostItems(const QList<CacheItem>& selected);
// The same, over entries held elsewhere (nothing is copied).
QList<const CacheItem*> outermostOf(const QList<const CacheItem*>& selected);
// The bytes and entries of such outermost entries.
SelectedTotal totalOf(const QList<const CacheItem*>& outermost);

// The pseudo paths.
inline const QString kDnsCachePath = QStringLiteral("/private/var/run/mDNSResponder");
inline const QString kHomebrewPath = QStringLiteral("homebrew://cache");
inline const QString kDockerPrefix = QStringLiteral("docker://");
inline const QString kSnapshotPrefix = QStringLiteral("tmutil://snapshot/");
bool isPseudoPath(const QString& path);

// Whether a selection the program makes by itself (a scan, a preset, a depth) may take the
// entry: never one marked protected. The user may still tick it by hand.
inline bool preselectable(const CacheItem& item) { return !item.isProtected && item.risk != CleanupRisk::protectedRisk; }

} // namespace sz::caches
