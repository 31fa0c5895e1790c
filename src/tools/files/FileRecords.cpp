#include "tools/files/FileRecords.h"

#include "platform/Locations.h"

#include <QDir>

namespace sz::files {

namespace {

template <typename E>
struct Row {
    E value;
    const char* raw;
    const char* key;
};

constexpr Row<LargeFileType> kLargeTypes[] = {
    {LargeFileType::videos, "videos", "large_file_type_videos"},
    {LargeFileType::installers, "installers", "large_file_type_installers"},
    {LargeFileType::archives, "archives", "large_file_type_archives"},
    {LargeFileType::documents, "documents", "large_file_type_documents"},
    {LargeFileType::others, "others", "large_file_type_others"},
};
constexpr Row<OldFileCategoryType> kAgeGroups[] = {
    {OldFileCategoryType::veryOld, "veryOld", "old_files_category_very_old"},
    {OldFileCategoryType::old, "old", "old_files_category_old"},
};
constexpr Row<OldFileType> kOldTypes[] = {
    {OldFileType::videos, "videos", "old_files_type_videos"},
    {OldFileType::installers, "installers", "old_files_type_installers"},
    {OldFileType::archives, "archives", "old_files_type_archives"},
    {OldFileType::documents, "documents", "old_files_type_documents"},
    {OldFileType::images, "images", "old_files_type_images"},
    {OldFileType::audio, "audio", "old_files_type_audio"},
    {OldFileType::others, "others", "old_files_type_others"},
};
constexpr Row<OldFilesSortOption> kSorts[] = {
    {OldFilesSortOption::sizeDesc, "sizeDesc", "old_files_sort_size_desc"},
    {OldFilesSortOption::sizeAsc, "sizeAsc", "old_files_sort_size_asc"},
    {OldFilesSortOption::nameAsc, "nameAsc", "old_files_sort_name_asc"},
    {OldFilesSortOption::nameDesc, "nameDesc", "old_files_sort_name_desc"},
    {OldFilesSortOption::dateDesc, "dateDesc", "old_files_sort_date_desc"},
    {OldFilesSortOption::dateAsc, "dateAsc", "old_files_sort_date_asc"},
};

template <typename E, size_t N>
const Row<E>& rowOf(const Row<E> (&rows)[N], E value)
{
    for (const auto& r : rows)
        if (r.value == value)
            return r;
    return rows[N - 1];
}
template <typename E, size_t N>
std::optional<E> fromRaw(const Row<E> (&rows)[N], const QString& raw)
{
    for (const auto& r : rows)
        if (raw == QLatin1String(r.raw))
            return r.value;
    return std::nullopt;
}
template <typename E, size_t N>
QList<E> all(const Row<E> (&rows)[N])
{
    QList<E> out;
    for (const auto& r : rows)
        out.append(r.value);
    return out;
}

} // namespace

QList<LargeFileType> allLargeFileTypes() { return all(kLargeTypes); }
QString rawValue(LargeFileType t) { return QString::fromLatin1(rowOf(kLargeTypes, t).raw); }

QString rawValue(OldFileCategoryType t) { return QString::fromLatin1(rowOf(kAgeGroups, t).raw); }
std::optional<OldFileCategoryType> oldFileCategoryTypeFromRawValue(const QString& raw) { return fromRaw(kAgeGroups, raw); }
QString titleKey(OldFileCategoryType t) { return QString::fromLatin1(rowOf(kAgeGroups, t).key); }

QString rawValue(OldFileType t) { return QString::fromLatin1(rowOf(kOldTypes, t).raw); }

QString rawValue(OldFilesSortOption o) { return QString::fromLatin1(rowOf(kSorts, o).raw); }
std::optional<OldFilesSortOption> oldFilesSortOptionFromRawValue(const QString& raw) { return fromRaw(kSorts, raw); }

qint64 LargeFileCategory::totalBytes() const
{
    qint64 sum = 0;
    for (const auto& i : items)
        sum += i.sizeBytes;
    return sum;
}

qint64 OldFileCategory::totalBytes() const
{
    qint64 sum = 0;
    for (const auto& i : items)
        sum += i.sizeBytes;
    return sum;
}

ScanScope scanScope(const Locations& loc)
{
    ScanScope s;
    s.home = QDir::cleanPath(loc.home());
    const QString data = QDir::cleanPath(loc.dataHome());
    s.skipFolders = {
        QDir::cleanPath(loc.trashDir()),
        QDir::cleanPath(loc.cacheHome()),
        // Container images and volumes (podman, docker rootless, flatpak's own store).
        data + QStringLiteral("/containers"),
        data + QStringLiteral("/docker"),
        data + QStringLiteral("/flatpak"),
        // Virtual machine disks (libvirt, GNOME Boxes, multipass, Vagrant).
        data + QStringLiteral("/libvirt"),
        data + QStringLiteral("/gnome-boxes"),
        data + QStringLiteral("/multipassd"),
        s.home + QStringLiteral("/.vagrant.d"),
    };
    s.skipFolderNames = {QStringLiteral("Library"), QStringLiteral(".Trash")};
    return s;
}

bool isExcludedPath(const QString& path, const ScanScope& scope)
{
    if (path.contains(QLatin1String("/Library/")) || path.contains(QLatin1String("/.Trash/")))
        return true;
    for (const QString& f : scope.skipFolders)
        if (path.startsWith(f) && path.size() > f.size() && path.at(f.size()) == QLatin1Char('/'))
            return true;
    return false;
}

bool containsIgnoringCase(const QString& text, const QString& part)
{
    if (part.isEmpty())
        return true;
    // Case folding covers the letters whose lower case differs by language (ß, final sigma).
    return text.toCaseFolded().contains(part.toCaseFolded());
}

} // namespace sz::files
