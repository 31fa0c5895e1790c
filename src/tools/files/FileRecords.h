#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace sz {
class Locations;
}

namespace sz::files {

// ---- Large files ----

// The five kinds of large files, in the order of the result categories.
enum class LargeFileType { videos, installers, archives, documents, others };
QList<LargeFileType> allLargeFileTypes();
QString rawValue(LargeFileType type);

struct LargeFileItem {
    QUuid id;
    QString path;
    QString name;
    qint64 sizeBytes = 0;
    std::optional<QDateTime> lastAccessed; // the last change of the content
    bool isSelected = false;
};

struct LargeFileCategory {
    QUuid id;
    LargeFileType type = LargeFileType::others;
    QList<LargeFileItem> items; // largest first
    qint64 totalBytes() const;
};

// ---- Old files ----

enum class OldFileCategoryType { veryOld, old };
QString rawValue(OldFileCategoryType type);
std::optional<OldFileCategoryType> oldFileCategoryTypeFromRawValue(const QString& raw);
QString titleKey(OldFileCategoryType type); // "old_files_category_very_old", "old_files_category_old"

enum class OldFileType { videos, installers, archives, documents, images, audio, others };
QString rawValue(OldFileType type);

enum class OldFilesSortOption { sizeDesc, sizeAsc, nameAsc, nameDesc, dateDesc, dateAsc };
QString rawValue(OldFilesSortOption option);
std::optional<OldFilesSortOption> oldFilesSortOptionFromRawValue(const QString& raw);

struct OldFileItem {
    QUuid id;
    QString path;
    QString name;
    qint64 sizeBytes = 0;
    QDateTime lastAccessed; // the last change of the content
    bool isSelected = false;
    OldFileCategoryType category = OldFileCategoryType::old;
    OldFileType fileType = OldFileType::others;
};

struct OldFileCategory {
    QUuid id;
    OldFileCategoryType type = OldFileCategoryType::old;
    QList<OldFileItem> items;
    qint64 totalBytes() const;
};

// ---- Shared ----

// Where a scan looks and what it leaves out: the home folder, without the Trash, the caches and
// the folders where containers and virtual machines keep their storage, nor any folder named
// "Library" or ".Trash".
struct ScanScope {
    QString home;
    QStringList skipFolders;
    QStringList skipFolderNames;
};
ScanScope scanScope(const sz::Locations& locations);

// The plain path rule of both finders: a path with "/Library/" or "/.Trash/" anywhere
// (case-sensitive) or inside one of the scope's skipped folders is never listed.
bool isExcludedPath(const QString& path, const ScanScope& scope);

// Whether the name holds the text, ignoring case the way the user's language does.
bool containsIgnoringCase(const QString& text, const QString& part);

} // namespace sz::files
