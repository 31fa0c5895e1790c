#include "tools/files/LargeFilesManager.h"

#include "tools/files/FinderEngine.h"

namespace sz::files {

LargeFilesManager::LargeFilesManager(QObject* parent) : LargeFilesManager(machineFinderServices(), parent) {}

LargeFilesManager::LargeFilesManager(FinderServices services, QObject* parent) : FinderManagerOf(std::move(services), parent) {}

QList<LargeFileCategory> LargeFilesManager::filtered(const QList<LargeFileCategory>& all) const
{
    return large::applyFilters(all, searchQuery(), selectedType(), m_size);
}

} // namespace sz::files
