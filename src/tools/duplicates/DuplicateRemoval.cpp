#include "tools/duplicates/DuplicateRemoval.h"

#include "platform/FileOps.h"
#include "platform/PathStat.h"
#include "tools/duplicates/DuplicateScan.h"

#include <QFile>

#include <map>
#include <memory>
#include <optional>

#include <cerrno>
#include <cstring>

namespace sz::duplicates {

RemovalPlan planRemoval(const QList<DuplicateGroup>& groups, const QString& keepRule, const RemovalTexts& texts)
{
    RemovalPlan plan;
    for (const DuplicateGroup& g : groups) {
        int selected = 0, firstUnselected = -1;
        for (int i = 0; i < g.items.size(); ++i) {
            if (g.items[i].isSelected)
                ++selected;
            else if (firstUnselected < 0)
                firstUnselected = i;
        }
        if (selected == 0)
            continue;
        int kept = firstUnselected;
        if (kept < 0) {
            // Every copy selected: the last one never goes.
            kept = keptIndexWhenAllSelected(g, keepRule);
            plan.keptLines.append(g.items[kept].path + QStringLiteral(": ") + texts.keptLastCopy);
            plan.keptPaths.append(g.items[kept].path);
            plan.keptReason = texts.keptLastCopy;
            plan.keptIds.insert(g.items[kept].id);
        }
        RemovalGroup rg;
        rg.kept = g.items[kept];
        for (int i = 0; i < g.items.size(); ++i)
            if (i != kept && g.items[i].isSelected)
                rg.remove.append(g.items[i]);
        plan.groups.append(std::move(rg));
    }
    return plan;
}

namespace {

// The path as the walk read it: a name that is not valid UTF-8 reaches its file only this way.
QByteArray nativeOf(const DuplicateFileItem& item) { return item.nativePath.isEmpty() ? QFile::encodeName(item.path) : item.nativePath; }

} // namespace

bool isUnchangedSinceScan(const DuplicateFileItem& item, qulonglong* links)
{
    const std::optional<pathstat::Info> st = pathstat::entry(nativeOf(item));
    if (!st || !st->isFile())
        return false;
    if (links)
        *links = qulonglong(st->links);
    return st->device == item.device && st->inode == item.inode && st->size == item.sizeBytes && st->modifiedNs == item.mtimeNs;
}

RemovalOutcome removeDuplicates(const RemovalPlan& plan, const RemovalTexts& texts, std::stop_token stop)
{
    RemovalOutcome out;
    std::map<QString, std::unique_ptr<FileOps::Root>> roots;
    auto rootFor = [&](const QString& path) -> FileOps::Root& {
        auto& slot = roots[path];
        if (!slot)
            slot = std::make_unique<FileOps::Root>(path, FileOps::RemovalKind::userFiles);
        return *slot;
    };
    auto fail = [&](const DuplicateFileItem& item, const QString& why, bool refused = false) {
        out.failureLines.append(item.path + QStringLiteral(": ") + why);
        out.failedPaths.append(item.path);
        out.reasons.append(why);
        out.refused.append(refused);
    };
    for (const RemovalGroup& g : plan.groups) {
        if (stop.stop_requested())
            break;
        for (const DuplicateFileItem& item : g.remove) {
            if (stop.stop_requested())
                break; // what went so far is reported; the rest stays, untouched
            // The copy that stays must still be there, as scanned, or this would be the last one.
            if (!isUnchangedSinceScan(g.kept)) {
                fail(item, texts.keptCopyChanged, true);
                continue;
            }
            qulonglong links = 1;
            if (!isUnchangedSinceScan(item, &links)) {
                fail(item, texts.changedSinceScan, true);
                continue;
            }
            const ContentComparison same = compareContent(nativeOf(g.kept).toStdString(), nativeOf(item).toStdString(), stop);
            if (stop.stop_requested())
                break; // a comparison cut short says nothing about the content
            if (same != ContentComparison::same) {
                fail(item, texts.contentDiffers, true);
                // Read and found different: not a copy of the kept one. (A read that failed
                // proves nothing.)
                if (same == ContentComparison::differs)
                    out.notCopies.insert(item.id);
                continue;
            }
            FileOps::Root& root = rootFor(item.root);
            if (!root.isOpen()) {
                fail(item, root.openResult().error);
                continue;
            }
            QByteArray rel;
            const FileOpResult inside = root.relativePath(nativeOf(item), &rel);
            if (!inside.ok) {
                fail(item, inside.error);
                continue;
            }
            const FileOpResult r = root.removeItem(rel);
            if (!r.ok) {
                fail(item, r.error);
                continue;
            }
            out.removedPaths.append(item.path);
            ++out.removedCount;
            // Another name of the same inode keeps the data.
            if (links <= 1)
                out.removedBytes += item.sizeBytes;
        }
    }
    return out;
}

} // namespace sz::duplicates
