/*
 * Adds the large-file filters and the sidebar status to the shared finder, which does the
 * scanning, selecting and removing.
 */
#include "tools/files/LargeFilesManager.h"
#include "core/TextFormat.h"
#include "core/Localized.h"

#include "tools/files/FinderEngine.h"

namespace sz::files {

LargeFilesManager::LargeFilesManager(QObject* parent) : LargeFilesManager(machineFinderServices(), parent) {}

LargeFilesManager::LargeFilesManager(FinderServices services, QObject* parent) : FinderManagerOf(std::move(services), parent) {}

QList<LargeFileCategory> LargeFilesManager::filtered(const QList<LargeFileCategory>& all) const
{
    // Works on the whole result each time, so loosening a filter brings hidden files back without
    // a new scan.
    return large::applyFilters(all, searchQuery(), selectedType(), m_size);
}

ToolStatus LargeFilesManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    // The badge needs a result that lists something; an empty one is clean.
    s.badgeText = sizeBadgeText(hasScanned(), categoryCount() > 0 ? std::optional(formatByteCount(totalBytes(), false)) : std::nullopt);
    // Both flags follow the scan alone; a running removal does not set them.
    s.isLoading = isScanning();
    s.isWorking = isScanning();
    if (isScanning())
        s.activity = ToolStatus::Activity{localized("scan_context_largefiles")};
    return s;
}

} // namespace sz::files
