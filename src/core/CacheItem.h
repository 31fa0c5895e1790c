#pragma once

#include "core/RunningApplications.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One cleanable entry as a cleaner lists it: the caches cleaner its caches and logs, the Trash and
// Downloads cleaner their entries; with the subcategory and the risk it is filed under.
namespace sz {

enum class CacheSubcategory { browsers, messengers, mail, system, developer, docker, backups, installers, homebrew, nodeModules };
const QList<CacheSubcategory>& allSubcategories();
QString rawValue(CacheSubcategory s);
QString labelKey(CacheSubcategory s);
QString localizedName(CacheSubcategory s);
// Whether this system has a place of the subcategory's kind: only the backups have none.
bool hasPlaceHere(CacheSubcategory s);

enum class CleanupRisk { safe, attention, protectedRisk };
QString rawValue(CleanupRisk r);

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
    // The entry is one unit (a node_modules folder, an installed toolchain version, a virtual
    // environment, an archive, an emulator image): it is removed whole or not at all, never
    // purged file by file.
    bool isWholeUnit = false;

    friend bool operator==(const CacheItem& a, const CacheItem& b);
};
size_t qHash(const CacheItem& item, size_t seed = 0);

} // namespace sz
