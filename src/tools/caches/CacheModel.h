#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include "core/CacheItem.h"
#include "core/ScanDepth.h"

#include <optional>

namespace sz::caches {

using sz::ScanDepth;
using sz::scanDepthFromRawValue;
using sz::scanDepthRawValue;
// The cleanable entry and its subcategory and risk (core/CacheItem.h), by the names the caches
// have always given them.
using sz::allSubcategories;
using sz::CacheItem;
using sz::CacheSubcategory;
using sz::CleanupRisk;
using sz::hasPlaceHere;
using sz::labelKey;
using sz::localizedName;
using sz::rawValue;

enum class CacheCategoryType {
    userCaches,
    userLogs,
    systemCaches,
    systemLogs,
    dnsCache,
    mailAttachments,
    messageAttachments,
    backups,
    installers,
    developer,
    quickLook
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
