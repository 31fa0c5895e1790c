/*
 * Takes a snapshot of the tools' state for the dashboard and wraps it in two callbacks, one to
 * read the figures and one to watch for changes. Reading goes through the `made` getters and skips
 * a tool whose manager is null, so its figures keep their defaults. Lists of paths with sizes go
 * along with the plain totals, so the dashboard can work with single files as well as sums.
 */
#include "app/DashboardSources.h"

#include "app/ToolManagers.h"
#include "app/ToolObservation.h"
#include "notices/NoticesManager.h"
#include "platform/AppUpdateManager.h"
#include "platform/Locations.h"
#include "storage/StorageManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/cloud/CloudOptimizerManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/services/BackgroundServicesManager.h"
#include "tools/thinning/LipoManager.h"
#include "tools/trash/TrashDownloadsManager.h"

#include <QPointer>

namespace sz {

using dashboard::ToolFigures;

// Builds a fresh result on each call and keeps nothing between calls, so a caller that wants
// current figures has to read again.
ToolFigures readToolFigures(const ToolManagers& m)
{
    ToolFigures t;
    if (const thinning::LipoManager* o = m.madeLipo()) {
        t.lipo.isScanning = o->isScanning();
        t.lipo.scannedCount = o->scannedCount();
        t.lipo.totalScanCount = o->totalScanCount();
        for (const thinning::LipoAppModel& a : o->apps())
            t.lipo.apps << dashboard::ThinningApp{a.isOptimized, a.binarySavings, a.advancedBinarySavings, a.translationSavings};
    }
    if (const caches::CachesManager* o = m.madeCaches()) {
        t.caches.isScanning = o->isScanning();
        t.caches.scanProgress = o->scanProgress();
        for (const caches::CacheCategory& c : o->categories()) {
            dashboard::CacheGroup g{caches::rawValue(c.type), {}};
            for (const caches::CacheItem& i : c.items) {
                // The tool's own rule of which depth's clean-up takes the entry.
                std::optional<ScanDepth> from;
                // The last match wins, so safe goes before complete and complete before deep. An
                // entry selectable at deep and complete but not at safe gets complete; one
                // selectable at none of them stays empty.
                for (ScanDepth d : {ScanDepth::deep, ScanDepth::complete, ScanDepth::safe})
                    if (caches::CachesManager::isAutoSelectable(i, c, d))
                        from = d;
                g.items << dashboard::CacheEntry{i.sizeBytes, i.isProtected, i.runningAppName.has_value(), from, i.path, i.isSelected};
            }
            t.caches.categories << g;
        }
        // Places the caches scan could not read share one list with those of the Trash and
        // downloads scan, added further down.
        t.cleanupUnreadPlaces << o->unreadPlaces();
        // One depth serves the bytes, the count and the items, so that the three describe the same
        // selection.
        const ScanDepth depth = o->selectedCleanupDepth();
        t.cachesSelection.selectedBytesAtDepth = o->selectedBytes(depth);
        t.cachesSelection.selectedCountAtDepth = o->selectedItemCount(depth);
        // The count comes from totalOf over this single entry, not from an assumed 1, so it
        // follows the tool's own way of counting.
        for (const caches::CacheItem& i : o->selectedItems(depth))
            t.cachesSelection.items << dashboard::Claim{i.path, i.sizeBytes, caches::totalOf({&i}).count};
    }
    if (const services::BackgroundServicesManager* o = m.madeBgServices()) {
        // Tells a tool that is not made from one that has nothing to show: zero running services
        // with `present` set is a real result.
        t.background.present = true;
        t.background.isLoading = o->isLoading();
        t.background.runningCount = o->runningServiceCount();
    }
    if (const storage::StorageManager* o = m.madeStorage()) {
        t.storage.present = true;
        t.storage.isWorking = o->isWorking();
        t.storage.scanResult = o->scanResult();
        t.storage.volumeCount = int(o->volumes().size());
    }
    if (const cloud::CloudOptimizerManager* o = m.madeCloudOptimizer()) {
        t.cloud.present = true;
        t.cloud.isScanning = o->isScanning();
        t.cloud.itemCount = o->itemCount();
        t.cloud.selectedSize = o->selectedSize();
        t.cloud.clientState = o->clientState();
    }
    if (const trash::TrashDownloadsManager* o = m.madeTrashDownloads()) {
        t.trash.isScanning = o->isScanning();
        t.trashSelection.selectedBytes = o->selectedBytes();
        t.trashSelection.selectedCount = o->selectedItemCount();
        for (const trash::TrashDownloadCategory& c : o->categories())
            for (const caches::CacheItem& i : c.items) {
                if (!i.isSelected)
                    continue;
                t.trashSelection.items << dashboard::Claim{i.path, i.sizeBytes};
                // Safe items are a part of the selected ones: in the Trash category and cleanable.
                // With a selected 5 MB download and a selected, cleanable 3 MB Trash entry, both
                // are in `items`, but safeBytes is 3 MB.
                if (c.type == trash::TrashDownloadCategoryType::trash && o->isCleanable(i)) {
                    t.trashSelection.safeItems << dashboard::Claim{i.path, i.sizeBytes};
                    t.trashSelection.safeBytes += i.sizeBytes;
                }
            }
        t.cleanupUnreadPlaces << o->scanAccessFailures();
        t.trash.trashBytes = o->cleanableBytes(trash::TrashDownloadCategoryType::trash);
        t.trash.downloadsBytes = o->cleanableBytes(trash::TrashDownloadCategoryType::downloads);
        // Unlike the selection above, this takes cleanable downloads whether or not they are
        // selected.
        for (const caches::CacheItem& i : o->allDownloadsItems())
            if (o->isCleanable(i))
                t.trash.downloads << dashboard::Claim{i.path, i.sizeBytes};
    }
    if (const files::LargeFilesManager* o = m.madeLargeFiles()) {
        t.largeFiles.isScanning = o->isScanning();
        t.largeFiles.totalBytes = o->totalBytes();
        t.largeFiles.itemCount = o->itemCount();
        for (const auto& [path, size] : o->countedFiles())
            t.largeFiles.files << dashboard::Claim{path, size};
    }
    if (const files::OldFilesManager* o = m.madeOldFiles()) {
        t.oldFiles.isScanning = o->isScanning();
        t.oldFiles.totalBytes = o->totalBytes();
        t.oldFiles.itemCount = o->itemCount();
        for (const auto& [path, size] : o->countedFiles())
            t.oldFiles.files << dashboard::Claim{path, size};
    }
    if (const duplicates::DuplicateFilesManager* o = m.madeDuplicateFiles()) {
        t.duplicates.isScanning = o->isScanning();
        t.duplicates.scanProgress = o->scanProgress();
        t.duplicates.reclaimableBytes = o->reclaimableBytes();
        // Sizes come from groups(), while the claims below come from allGroups(), so the two lists
        // need not match in length or position.
        for (const duplicates::DuplicateGroup& g : o->groups())
            t.duplicates.groupSizes << int(g.items.size());
        // The whole result, as the figure of what may go is taken from it.
        for (const duplicates::DuplicateGroup& g : o->allGroups()) {
            QList<dashboard::Claim> copies;
            // Each copy carries the group's size, and the one that would be kept is listed too:
            // three copies of a 10 MB file give three claims of 10 MB, not the 20 MB that could be
            // freed.
            for (const duplicates::DuplicateFileItem& i : g.items)
                copies << dashboard::Claim{i.path, g.sizeBytes};
            t.duplicates.groups << copies;
        }
    }
    if (const privacy::PrivacyManager* o = m.madePrivacy()) {
        t.privacy.isScanning = o->isScanning();
        t.privacy.hasFullDiskAccess = o->hasFullDiskAccess();
        t.privacy.safeSelectedSize = o->safeSelectedSize();
        t.privacy.advancedSelectedSize = o->advancedSelectedSize();
        // Takes the targets from the privacy tool's own function over its items, so the rule for
        // what is safe stays in one place.
        for (const auto& [path, size] : privacy::safeCleanupTargets(o->items()))
            t.privacy.safeTargets << dashboard::Claim{path, size};
    } else {
        // Not made yet: its access decides whether the custom scan offers it, from the start.
        t.privacy.hasFullDiskAccess = privacy::browserProfilesReadable(locations());
    }
    if (const NoticesManager* o = m.madeNotices())
        t.unreadNotices = o->unreadCount();
    if (const AppUpdateManager* o = m.madeUpdate())
        t.updateAvailable = o->updateAvailable();
    return t;
}

dashboard::DashboardSources makeDashboardSources(ToolManagers& managers)
{
    // The callbacks may outlive the managers. The QPointer turns null when they are destroyed,
    // after which `read` gives default figures and `observe` connects nothing, so `changed` is not
    // called.
    const QPointer<ToolManagers> source(&managers);
    dashboard::DashboardSources s;
    s.read = [source] { return source ? readToolFigures(*source) : ToolFigures(); };
    s.observe = [source](QObject* context, std::function<void()> changed) {
        if (source)
            observeTools(*source, context, std::move(changed));
    };
    return s;
}

} // namespace sz
