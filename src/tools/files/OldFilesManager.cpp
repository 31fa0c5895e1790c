/*
 * Adds the age, type, name and sort filters, the month settings' corrections and the sidebar
 * status to the shared finder. The month rules themselves are in the old namespace; the methods
 * here translate between them and the plain values and maps that QML handles.
 */
#include "tools/files/OldFilesManager.h"
#include "core/Localized.h"

#include "tools/files/FinderEngine.h"

namespace sz::files {

namespace {
QVariantMap monthsMap(const old::MonthSettings& m)
{
    return {{QStringLiteral("oldMonths"), m.oldMonths}, {QStringLiteral("veryOldMonths"), m.veryOldMonths}};
}
} // namespace

OldFilesManager::OldFilesManager(QObject* parent) : OldFilesManager(machineFinderServices(), parent) {}

OldFilesManager::OldFilesManager(FinderServices services, QObject* parent) : FinderManagerOf(std::move(services), parent) {}

void OldFilesManager::setSelectedSort(const QString& raw)
{
    // An unknown raw value leaves the current sort in place, and setFilter() stays silent when the
    // sort is unchanged.
    if (const auto s = oldFilesSortOptionFromRawValue(raw))
        setFilter(m_sort, *s);
}

QString OldFilesManager::categoryTitle(const QString& typeRaw, int oldMonths, int veryOldMonths) const
{
    // An unknown type gets the title of the plain old category.
    return old::categoryTitle(oldFileCategoryTypeFromRawValue(typeRaw).value_or(OldFileCategoryType::old), oldMonths, veryOldMonths);
}

QVariantMap OldFilesManager::clampOldMonths(int newOldMonths, int veryOldMonths) const
{
    // Both months come back, since editing one may move the other.
    return monthsMap(old::afterOldMonthsEdit(newOldMonths, veryOldMonths));
}

QVariantMap OldFilesManager::clampVeryOldMonths(int oldMonths, int newVeryOldMonths) const
{
    return monthsMap(old::afterVeryOldMonthsEdit(oldMonths, newVeryOldMonths));
}

QList<OldFileCategory> OldFilesManager::filtered(const QList<OldFileCategory>& all) const
{
    return old::applyFilters(all, {selectedType(), m_fileType, searchQuery(), m_sort});
}

ToolStatus OldFilesManager::status(ZirezuvSidebarItem) const
{
    ToolStatus s;
    // The total covers the whole result, so filtering does not change the badge.
    s.badgeText = bytesBadgeText(hasScanned(), totalBytes());
    s.isLoading = isScanning();
    s.isWorking = isScanning();
    if (isScanning())
        s.activity = ToolStatus::Activity{localized("scan_context_oldfiles")};
    return s;
}

} // namespace sz::files
