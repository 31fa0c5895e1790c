#pragma once

#include "core/RemovedPaths.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <compare>
#include <set>
#include <utility>

namespace sz::duplicates {

// One file of a duplicate group. Equal when the ids are equal.
struct DuplicateFileItem {
    QUuid id;
    QString path;          // for showing: a name that is not valid UTF-8 reads with U+FFFD in it
    QByteArray nativePath; // the path as the file system spells it (empty: path's own encoding)
    QString name;          // the last path component
    qint64 sizeBytes = 0;
    QDateTime creationDate; // the scan time when the file system keeps none
    bool isSelected = false;
    // What the scan saw, so that nothing that changed since is removed.
    quint64 device = 0;
    quint64 inode = 0;
    qint64 mtimeNs = 0;
    QString root; // the scan folder the file was found in

    friend bool operator==(const DuplicateFileItem& a, const DuplicateFileItem& b) { return a.id == b.id; }
};

// Files of one key: "<size>_<name>" (fast) or the SHA-256 of the content (precise), oldest first.
struct DuplicateGroup {
    QUuid id;
    QString hash;
    qint64 sizeBytes = 0;
    QList<DuplicateFileItem> items;

    // What keeping a single copy frees.
    qint64 wastedBytes() const { return items.size() >= 2 ? qint64(items.size() - 1) * sizeBytes : 0; }
    friend bool operator==(const DuplicateGroup& a, const DuplicateGroup& b) { return a.id == b.id; }
};

// "duplicateIgnoreExtensions": split at commas, each piece trimmed of spaces and tabs and
// lower-cased, empty pieces dropped (".mp4" stays as written and so matches no file).
QStringList parseIgnoredExtensions(const QString& setting);
// The lower-cased text after the last dot of the name; empty without a dot.
QString lowerExtension(const QString& name);

// The type filter: "images", "videos", "audio", "documents", "archives", "installers"; any other
// value matches every group that has items.
bool matchesType(const DuplicateGroup& group, const QString& type);
// Search (case-insensitive, any item's name), then a stable sort ("size": one copy's size,
// largest first; "alphabetical": the first item's name; else none), then the type filter.
QList<DuplicateGroup> filteredGroups(const QList<DuplicateGroup>& all, const QString& searchQuery, const QString& sort, const QString& type);

qint64 reclaimableBytes(const QList<DuplicateGroup>& groups);
// What a removal of the selection takes: every selected copy in every group, less the copy that
// stays in a group whose every copy is selected.
qint64 selectedBytes(const QList<DuplicateGroup>& groups);

// The keep rule of a new group, its items oldest first: "off" selects none, "oldest" all but the
// first, any other value all but the last.
void applyScanKeepRule(QList<DuplicateFileItem>& items, const QString& rule);
// The keep rule stored now, re-applied to every group: "off", "oldest" and "newest" overwrite
// the selection; any other value leaves it.
void applyAutoKeep(QList<DuplicateGroup>& groups, const QString& rule);
// Every group of two or more: the first item unselected, the others selected.
void selectAllButFirst(QList<DuplicateGroup>& groups);
// Flips the first item with that id; false when there is none.
bool toggleItemSelection(QList<DuplicateGroup>& groups, const QUuid& id);
// A group with any copy selected gets none selected; one with none gets every copy selected.
bool toggleGroupSelection(QList<DuplicateGroup>& groups, const QUuid& groupId);
void deselectAll(QList<DuplicateGroup>& groups);
// The copy that stays when every copy of a group is selected: the rule's ("newest": the latest
// creation date, the last of equal ones), else the oldest (the first of equal ones).
int keptIndexWhenAllSelected(const DuplicateGroup& group, const QString& rule);

// The groups without the items whose path is in the set; groups left with fewer than two go.
QList<DuplicateGroup> pruneRemovedItems(const QList<DuplicateGroup>& groups, const QSet<QString>& removedPaths);

// The groups after removals of any tool: a copy the removal rule finds gone leaves (matched by
// its path as the file system spells it); a copy it finds changed stays and is added to
// `changed`, to be checked again; groups left with fewer than two copies go.
QList<DuplicateGroup> pruneRemoved(
    const QList<DuplicateGroup>& groups, const RemovalMatcher& removal, QList<DuplicateFileItem>* changed = nullptr);
// The groups without the copies of those ids; groups left with fewer than two go.
QList<DuplicateGroup> pruneItemIds(const QList<DuplicateGroup>& groups, const QSet<QUuid>& ids);

// Files a removal read and found different from the copy it was to keep. A scan that groups by
// name and size (fast mode) puts such a pair together again; while both are the files that were
// compared (device, inode, size and modification time), the pair is no duplicate, and no figure
// counts it.
class DifferentContents {
public:
    void note(const DuplicateFileItem& kept, const DuplicateFileItem& other);
    bool isEmpty() const { return m_pairs.empty(); }
    // The groups where a file found different from one that stays before it in its group has
    // left; groups left with fewer than two go.
    QList<DuplicateGroup> apart(const QList<DuplicateGroup>& groups) const;

private:
    struct Version {
        quint64 device = 0, inode = 0;
        qint64 size = 0, mtimeNs = 0;
        auto operator<=>(const Version&) const = default;
    };
    static Version versionOf(const DuplicateFileItem& i) { return {i.device, i.inode, i.sizeBytes, i.mtimeNs}; }
    std::set<std::pair<Version, Version>> m_pairs; // each pair in order, so (a, b) and (b, a) are one
};

// Screen helpers that decide what is shown.
// The symbol of a file's name, by its kind in the shared MIME database (core/FileKinds).
QString fileTypeSymbol(const QString& name);
QString sortLabelKey(const QString& sort);
QString typeLabelKey(const QString& type);
// What the screen says of the stored comparison method (any value but "fast" compares content):
// the tool's subtitle and introduction, and the method's own line under its setting. The fast
// method groups by name and size, so it is never said to find identical copies.
struct MethodTextKeys {
    QString subtitle, intro, description;
};
MethodTextKeys methodTextKeys(const QString& method);

} // namespace sz::duplicates
