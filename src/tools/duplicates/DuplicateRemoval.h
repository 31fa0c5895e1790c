#pragma once

#include "tools/duplicates/DuplicateRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stop_token>

namespace sz::duplicates {

// The texts of the removal's statuses, looked up by the caller (so this stays free of the
// text tables and can run on any thread).
struct RemovalTexts {
    QString changedSinceScan; // the file is not the one the scan saw
    QString contentDiffers;   // its content is not the kept copy's: it is kept
    QString keptCopyChanged;  // the copy that stays changed or is gone, so nothing of it goes
    QString keptLastCopy;     // every copy was selected; this one stays
};

// One group's removal: the copy that stays and the copies to remove.
struct RemovalGroup {
    DuplicateFileItem kept;
    QList<DuplicateFileItem> remove;
};

struct RemovalPlan {
    QList<RemovalGroup> groups;
    QStringList keptLines; // "<path>: <status>" for copies kept although selected
    QStringList keptPaths; // their paths
    QString keptReason;    // their status
    QSet<QUuid> keptIds;   // their ids, unselected by the caller
};

// The plan for the groups given: in each group the selected copies go; when every copy is
// selected the keep rule's copy (else the oldest) stays and is reported as kept.
RemovalPlan planRemoval(const QList<DuplicateGroup>& groups, const QString& keepRule, const RemovalTexts& texts);

struct RemovalOutcome {
    QStringList removedPaths; // in plan order
    qint64 removedBytes = 0;  // the scan's sizes of the removed copies whose data went with them
    int removedCount = 0;
    QStringList failureLines; // "<path>: <reason>"
    QStringList failedPaths;  // the paths of those lines
    QStringList reasons;      // the reasons of those lines
    QList<bool> refused;      // per line: left alone by a check (not removed on purpose), not failed
    QSet<QUuid> notCopies;    // copies whose content was found to differ from the kept one
};

// Whether the path is still the regular file the scan saw (device, inode, size, change time),
// checked without following a link; `links` gets its link count.
bool isUnchangedSinceScan(const DuplicateFileItem& item, qulonglong* links = nullptr);

// Removes the plan's copies permanently through FileOps, below each copy's scan folder. A copy
// is removed only while it and the copy that stays are the files the scan saw, and only when
// their contents, compared now, are equal: fast mode grouped them by name and size alone, and
// even a digest of the scan says nothing of a change that kept the file's times. A copy whose
// inode has another name frees no bytes. Blocking: call off the main thread.
RemovalOutcome removeDuplicates(const RemovalPlan& plan, const RemovalTexts& texts, std::stop_token stop = {});

} // namespace sz::duplicates
