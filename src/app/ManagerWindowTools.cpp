/*
 * Gives the window one view over tool managers that may not exist yet. Status reads and commands
 * walk toolRows() and reach a manager through the "made" lookups, where null means it was not made
 * and the row is passed over. The pointer to ToolManagers is guarded and tested before use, so
 * these calls do nothing once it is gone. Changes travel the other way, through relays owned by
 * m_context.
 */
#include "app/ManagerWindowTools.h"

#include "app/ToolManagers.h"
#include "app/ToolObservation.h"
#include "app/ToolRegistry.h"
#include "core/Tool.h"
#include "platform/AppUpdateManager.h"
#include "settings/PermissionSetupManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"

namespace sz {

using window::ToolStates;

ManagerWindowTools::ManagerWindowTools(ToolManagers& managers) : m_managers(&managers), m_context(std::make_unique<QObject>()) {}

ManagerWindowTools::~ManagerWindowTools() = default;

ToolStates ManagerWindowTools::states() const
{
    ToolStates t;
    // The sidebar marks the settings entry while a permission is missing or an update waits.
    t.hasMissingPermissions = settings::PermissionSetupManager::shared().hasMissingPermissions();
    // With the managers gone the rows keep their default state, but the permission mark set above
    // still reaches the window.
    if (!m_managers)
        return t;
    for (const ToolRow& row : toolRows())
        if (const StatusSource* source = m_managers->madeStatus(row.item))
            t[row.item] = source->status(row.item);
    if (const AppUpdateManager* o = m_managers->madeUpdate())
        t.updateAvailable = o->updateAvailable();
    return t;
}

namespace {

// Calls `call` once for each made manager that `made` finds behind the rows: a manager behind two
// rows is asked once.
template <class Made, class Call>
void eachMadeOnce(const ToolManagers& managers, Made made, Call call)
{
    // Holds the addresses already handled in this one walk. If rows 2 and 5 lead to the same
    // manager, it is called at row 2 and passed over at row 5, so its work is not aborted or
    // checked twice.
    QList<const void*> asked;
    for (const ToolRow& row : toolRows())
        if (auto* manager = made(managers, row.item); manager && !asked.contains(manager)) {
            asked << manager;
            call(*manager);
        }
}

} // namespace

void ManagerWindowTools::abortAll()
{
    if (m_managers)
        eachMadeOnce(
            *m_managers, [](const ToolManagers& m, ZirezuvSidebarItem item) { return m.madeStatus(item); },
            [](StatusSource& source) { source.abortWork(); });
}

void ManagerWindowTools::checkAccessAgain()
{
    if (m_managers)
        eachMadeOnce(
            *m_managers, [](const ToolManagers& m, ZirezuvSidebarItem item) { return m.madeTool(item); },
            [](Tool& tool) { tool.checkAccessAgain(); });
}

void ManagerWindowTools::cancelScan(ZirezuvSidebarItem item)
{
    if (Tool* tool = m_managers ? m_managers->madeTool(item) : nullptr)
        tool->cancelScan();
}

void ManagerWindowTools::clearScanMarkers(const QStringList& runKeys)
{
    if (!m_managers)
        return;
    // The key is dereferenced to test its first character, so it must not be null; a row with an
    // empty key is skipped whatever runKeys holds.
    for (const ToolRow& row : toolRows())
        if (*row.key && runKeys.contains(QLatin1String(row.key)))
            if (Tool* tool = m_managers->madeTool(row.item))
                tool->clearScanMarkers(); // a tool never made has no marker to clear
}

window::BulkWarningInputs ManagerWindowTools::bulkWarningInputs() const
{
    // Each part reads the manager when the message is built; a tool never made holds nothing.
    const QPointer<ToolManagers> source = m_managers;
    // The functions capture their own guarded pointer and not `this`, so they may outlive this
    // object; once the managers are gone they give an empty list or 0.
    window::BulkWarningInputs in;
    in.cacheCategoryRisks = [source] {
        QList<QList<window::ItemRisk>> out;
        if (const caches::CachesManager* o = source ? source->madeCaches() : nullptr)
            for (const caches::CacheCategory& c : o->categories()) {
                // One inner list for each category in the manager's order; a category without
                // items still adds an empty one, which keeps positions aligned.
                QList<window::ItemRisk> risks;
                // A risk other than attention or protectedRisk is passed on as safe, so a new
                // CleanupRisk value needs its own case here.
                for (const caches::CacheItem& i : c.items)
                    risks << (i.risk == caches::CleanupRisk::attention     ? window::ItemRisk::attention
                            : i.risk == caches::CleanupRisk::protectedRisk ? window::ItemRisk::protectedItem
                                                                           : window::ItemRisk::safe);
                out << risks;
            }
        return out;
    };
    in.largeFilesTotal = [source] {
        const files::LargeFilesManager* o = source ? source->madeLargeFiles() : nullptr;
        return o ? o->totalBytes() : qint64(0);
    };
    in.duplicateReclaimable = [source] {
        const duplicates::DuplicateFilesManager* o = source ? source->madeDuplicateFiles() : nullptr;
        return o ? o->reclaimableBytes() : qint64(0);
    };
    in.oldFilesTotal = [source] {
        const files::OldFilesManager* o = source ? source->madeOldFiles() : nullptr;
        return o ? o->totalBytes() : qint64(0);
    };
    return in;
}

void ManagerWindowTools::observe(std::function<void()> changed)
{
    if (!m_managers)
        return;
    // The callback is copied here and moved only in the last call; moving it first would leave
    // this relay with an empty function. The relay is also the connection's context, so the
    // connection ends when m_context deletes it.
    auto* relay = new ToolChangeRelay(changed, m_context.get());
    QObject::connect(&settings::PermissionSetupManager::shared(), &settings::PermissionSetupManager::permissionsChanged, relay,
        [relay] { relay->poke(); });
    observeTools(*m_managers, m_context.get(), std::move(changed));
}

} // namespace sz
