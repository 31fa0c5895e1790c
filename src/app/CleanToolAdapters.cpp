/*
 * Lets the bulk clean-up drive the scene's tool managers through small adapters. The run has a
 * tool choose a selection for its mode, reads the bytes it covers and starts the clean-up; the
 * adapter hands `done` on, either to the manager's own clean call or to a one-shot connection on
 * its finished signal. Adapters hold a reference or a getter instead of a manager and look it up
 * at each call, so building them makes no manager. ToolManagers must therefore outlive the run.
 */
#include "app/CleanToolAdapters.h"

#include "app/ToolManagers.h"
#include "app/ToolRegistry.h"
#include "core/AppHealthManager.h"
#include "core/CompletionFeedback.h"
#include "core/MetricsManager.h"
#include "platform/Defaults.h"
#include "storage/StorageManager.h"
#include "tools/caches/CachesManager.h"
#include "tools/duplicates/DuplicateFilesManager.h"
#include "achievements/AchievementsManager.h"
#include "tools/files/LargeFilesManager.h"
#include "tools/files/OldFilesManager.h"
#include "tools/maintenance/MaintenanceManager.h"
#include "tools/privacy/PrivacyManager.h"
#include "tools/ram/RAMOptimizerManager.h"
#include "tools/ram/RamFigures.h"
#include "tools/trash/TrashDownloadsManager.h"

#include <QPointer>
#include <QTimer>

#include <cmath>
#include <utility>

namespace sz {

namespace {

using dashboard::BulkCleanMode;
using Done = std::function<void()>;

// The key a run knows the item's tool by, from its row.
QString runKey(ZirezuvSidebarItem item) { return QString::fromLatin1(toolRow(item).key); }

// Runs `fn` once when `signal` of `sender` fires next (or never, when the sender goes first).
template <class Sender, class Signal>
void once(Sender* sender, Signal signal, std::function<void()> fn)
{
    // The sender is also the context object, so the connection goes with it. Callers connect
    // before they start the work, since an end signalled from inside clean() would otherwise be
    // missed.
    QObject::connect(sender, signal, sender, std::move(fn), Qt::SingleShotConnection);
}

// A tool already removing something refuses a second clean-up without a word: the step ends on the
// next turn rather than waiting for an end that never comes.
template <class Manager>
bool busy(Manager* manager, const Done& done)
{
    if (!manager || !manager->isCleaning())
        return false;
    // The zero timer makes `done` run after the caller's clean() has returned, not inside it. With
    // the manager as context, the call is dropped if the manager is destroyed first.
    QTimer::singleShot(0, manager, done);
    return true;
}

// The one adapter here that puts the user's selection back: selectForMode saves it in m_before and
// restoreSelection hands it over, so the two belong together, with the clean-up in between.
class CachesTool final : public dashboard::CleanTool {
public:
    explicit CachesTool(ToolManagers& m) : m_m(m) {}
    caches::CachesManager* mgr() const { return m_m.cachesManager(); }
    QString moduleKey() const override { return runKey(ZirezuvSidebarItem::caches); }
    void selectForMode(BulkCleanMode mode) override
    {
        // Has to be read before autoSelect, which changes the selection it saves.
        m_before = mgr()->selectedItemIds();
        mgr()->autoSelect(dashboard::selectionPlan(mode).cacheDepth);
        if (dashboard::selectionPlan(mode).keepsUserSelection) {
            // Keeps what both the user and the depth chose. With A and B selected before and B and
            // C picked by autoSelect, only B stays: such a mode can narrow the user's selection
            // but not add to it.
            QSet<QUuid> kept = mgr()->selectedItemIds();
            kept.intersect(m_before);
            mgr()->restoreSelection(kept);
        }
    }
    void restoreSelection() override
    {
        // Only a manager that is there: the run may end while the scene goes down.
        if (caches::CachesManager* m = m_m.madeCaches())
            m->restoreSelection(std::exchange(m_before, {}));
    }
    qint64 selectedBytes() const override { return mgr()->selectedBytes(); }
    void clean(BulkCleanMode mode, Done done) override
    {
        QPointer<caches::CachesManager> m = mgr();
        if (busy(m.data(), done))
            return;
        // Applications holding caches are asked to quit only in the wider modes.
        m->clean(caches::CachesManager::CleanOptions{.forceQuit = mode != BulkCleanMode::safe},
            done);
    }
    // Of the adapters here only this one forwards a stop; the others keep what the base class
    // does.
    void requestStop() override { mgr()->requestCleanupCancel(); }

private:
    ToolManagers& m_m;
    // The ids selected before the mode made its choice. std::exchange empties the set as it is
    // restored, so a second restore without a new selectForMode would hand over an empty one.
    QSet<QUuid> m_before;
};

class TrashTool final : public dashboard::CleanTool {
public:
    explicit TrashTool(ToolManagers& m) : m_m(m) {}
    trash::TrashDownloadsManager* mgr() const { return m_m.trashDownloadsManager(); }
    QString moduleKey() const override { return runKey(ZirezuvSidebarItem::trashDownloads); }
    void selectForMode(BulkCleanMode mode) override
    {
        const dashboard::SelectionPlan plan = dashboard::selectionPlan(mode);
        trash::TrashDownloadsManager* m = mgr();
        // Never more than the scan lets go: items put in the Trash minutes ago stay there.
        if (plan.keepsUserSelection) {
            // The Trash and the downloads each follow their own flag of the plan. The return
            // matters: the selectCleanable calls below would otherwise run over the narrowed
            // selection.
            m->keepCleanableSelection(trash::TrashDownloadCategoryType::trash, plan.selectTrash);
            m->keepCleanableSelection(trash::TrashDownloadCategoryType::downloads, plan.selectDownloads);
            return;
        }
        m->selectCleanable(trash::TrashDownloadCategoryType::trash, plan.selectTrash);
        m->selectCleanable(trash::TrashDownloadCategoryType::downloads, plan.selectDownloads);
    }
    qint64 selectedBytes() const override { return mgr()->selectedBytes(); }
    // The mode is left unnamed because selectForMode has already turned it into a selection; the
    // clean-up takes that selection as it stands.
    void clean(BulkCleanMode, Done done) override
    {
        QPointer<trash::TrashDownloadsManager> m = mgr();
        if (busy(m.data(), done))
            return;
        trash::TrashDownloadsManager::CleanOptions o;
        o.report = true;
        o.showSheet = true;
        m->clean(o, done);
    }

private:
    ToolManagers& m_m;
};

// One adapter for the managers of large and of old files, which share no type here but offer the
// same calls. A manager used with it needs isCleaning, deselectAll, categories,
// setCategorySelected, selectedBytes, clean and a cleanFinished signal, or the instantiation does
// not compile.
template <class Manager>
class FinderTool final : public dashboard::CleanTool {
public:
    FinderTool(QString key, std::function<Manager*()> make) : m_key(std::move(key)), m_make(std::move(make)) {}
    Manager* mgr() const { return m_make(); }
    QString moduleKey() const override { return m_key; }
    void selectForMode(BulkCleanMode mode) override
    {
        Manager* m = mgr();
        // Cleared in every mode, before the plan is asked: without selectUserFiles the tool goes
        // into the run with nothing selected, so files the user ticked by hand earlier are not
        // taken along.
        m->deselectAll();
        if (!dashboard::selectionPlan(mode).selectUserFiles)
            return;
        // A copy of the list, so that setCategorySelected may change the manager's own categories
        // while the loop goes over this one.
        const auto categories = m->categories();
        for (const auto& c : categories)
            m->setCategorySelected(c.id.toString(), true);
    }
    qint64 selectedBytes() const override { return mgr()->selectedBytes(); }
    void clean(BulkCleanMode, Done done) override
    {
        QPointer<Manager> m = mgr();
        if (busy(m.data(), done))
            return;
        // Connected before clean() starts, so that even an end reported during the call reaches
        // `done`.
        once(m.data(), &Manager::cleanFinished, done);
        m->clean();
    }

private:
    QString m_key;
    std::function<Manager*()> m_make;
};

class DuplicatesTool final : public dashboard::CleanTool {
public:
    explicit DuplicatesTool(ToolManagers& m) : m_m(m) {}
    duplicates::DuplicateFilesManager* mgr() const { return m_m.duplicateFilesManager(); }
    QString moduleKey() const override { return runKey(ZirezuvSidebarItem::duplicateFiles); }
    void selectForMode(BulkCleanMode mode) override
    {
        // As with the file finders, the earlier selection is dropped first, and only a plan with
        // selectUserFiles selects anything again.
        duplicates::DuplicateFilesManager* m = mgr();
        m->deselectAll();
        if (dashboard::selectionPlan(mode).selectUserFiles)
            m->selectAllButFirst();
    }
    qint64 selectedBytes() const override { return mgr()->selectedBytes(); }
    void clean(BulkCleanMode, Done done) override
    {
        QPointer<duplicates::DuplicateFilesManager> m = mgr();
        if (busy(m.data(), done))
            return;
        once(m.data(), &duplicates::DuplicateFilesManager::cleanFinished,
            done);
        m->clean();
    }

private:
    ToolManagers& m_m;
};

class PrivacyTool final : public dashboard::CleanTool {
public:
    explicit PrivacyTool(ToolManagers& m) : m_m(m) {}
    privacy::PrivacyManager* mgr() const { return m_m.privacyManager(); }
    QString moduleKey() const override { return runKey(ZirezuvSidebarItem::privacySweep); }
    // The selection the scan made stays: the run removes only its traces marked safe.
    void selectForMode(BulkCleanMode) override {}
    // Counts the safe part alone, to match the safeOnly clean-up below; a figure for the whole
    // selection would promise more than the run removes.
    qint64 selectedBytes() const override { return mgr()->safeSelectedSize(); }
    void clean(BulkCleanMode, Done done) override
    {
        QPointer<privacy::PrivacyManager> m = mgr();
        if (busy(m.data(), done))
            return;
        m->clean(privacy::PrivacyManager::CleanOptions{.safeOnly = true},
            done);
    }

private:
    ToolManagers& m_m;
};

// Turns the storage engine's signal-driven verification into one request with a callback. The
// verdict is passed on as the engine holds it, so an empty optional can reach `done` and means
// that there is no verdict.
class StorageCheck final : public dashboard::StartupVolumeCheck {
public:
    explicit StorageCheck(std::function<storage::StorageManager*()> manager) : m_manager(std::move(manager)) {}
    void verify(std::function<void(std::optional<bool>)> done) override
    {
        QPointer<storage::StorageManager> m = m_manager();
        // The verification has ended once the engine says its action finished and is no longer
        // working; only then is its verdict recorded (the engine reports `changed`, idle, before
        // it records the verdict). Queued, so that the engine's own end of the startup check has
        // run first and an action of someone else ending meanwhile is told apart.
        auto conn = std::make_shared<QMetaObject::Connection>();
        *conn = QObject::connect(
            m.data(), &storage::StorageManager::actionFinished, m.data(),
            [m, conn, done] {
                // Returning without disconnecting keeps the listener in place for the next
                // finished action.
                if (!m || m->isWorking())
                    return;
                // The handle lives in a shared_ptr because the lambda is created before connect
                // returns it. The queued call runs later, when the handle has been filled in.
                QObject::disconnect(*conn);
                done(m->startupVerdict());
            },
            Qt::QueuedConnection);
        // Started last, so that no end can be signalled before the listener exists.
        m->verifyStartupVolume();
    }
    int volumeCount() const override { return int(m_manager()->volumes().size()); }

private:
    std::function<storage::StorageManager*()> m_manager;
};

// Gathers the facts for the end of a run and passes its results to the shared metrics, health and
// feedback objects. A manager that comes back null leaves its fields at their defaults.
class Services final : public dashboard::BatchServices {
public:
    explicit Services(ToolManagers& m) : m_m(m) {}
    dashboard::HealthInputs healthInputs() override
    {
        dashboard::HealthInputs in;
        if (auto* ram = m_m.ramManager()) {
            const double inactive = ram->inactiveRAM();
            // Converting a NaN, an infinity or a value beyond the integer's range is undefined in
            // C++, so the first two are caught here and give 0, as does a negative figure; 4096.7
            // becomes 4096.
            in.inactiveRAM = std::isfinite(inactive) && inactive > 0 ? qint64(inactive) : 0;
        }
        if (auto* mt = m_m.maintenanceManager())
            for (const maintenance::MaintenanceTask& t : mt->tasks())
                if (t.status.kind == maintenance::MaintenanceTaskStatus::Kind::needsAttention)
                    in.maintenancePending = true;
        if (auto* d = m_m.duplicateFilesManager())
            in.duplicatesFound = d->reclaimableBytes() > 0;
        // Asked at the depth chosen in the caches tool, whereas CachesTool::selectedBytes asks
        // without a depth.
        if (auto* c = m_m.cachesManager())
            in.cacheBytes = c->selectedBytes(c->selectedCleanupDepth());
        if (auto* t = m_m.trashDownloadsManager())
            in.trashBytes = t->selectedBytes();
        return in;
    }
    dashboard::MemoryFacts memoryFacts() override
    {
        dashboard::MemoryFacts f;
        if (auto* ram = m_m.ramManager()) {
            f.hasAnalyzed = ram->hasAnalyzed();
            const double inactive = ram->inactiveRAM();
            // Uses the same guard as healthInputs, so an unusable reading is shown as zero memory.
            f.inactiveText = ram::formatMemoryBytes(std::isfinite(inactive) && inactive > 0 ? qint64(inactive) : 0);
        }
        return f;
    }
    void recordCleanup(const QString& module, qint64 bytes) override { MetricsManager::shared().recordCleanup(module, bytes); }
    void unlockFirstFlight() override { storeAchievementUnlock(AchievementID::first_flight); }
    void updateHealth(const dashboard::HealthInputs& in, const QDateTime& now) override
    {
        AppHealthManager& h = AppHealthManager::shared();
        // The order counts: the byte figures go in as caches, memory, Trash, and two swapped ones
        // would still compile.
        h.updateScoreFromScan(in.cacheBytes, in.inactiveRAM, in.trashBytes, in.maintenancePending, in.duplicatesFound);
        h.setLastScanDate(now);
    }
    void playCompletionSound() override { CompletionFeedback::shared().playCleanupCompletionSound(); }
    void notifyCompletion(const CleanupReport& totals) override { CompletionFeedback::shared().notifyCleanupCompletion(totals); }

private:
    ToolManagers& m_m;
};

} // namespace

std::shared_ptr<dashboard::StartupVolumeCheck> makeStartupVolumeCheck(std::function<storage::StorageManager*()> manager)
{
    return std::make_shared<StorageCheck>(std::move(manager));
}

// Only the keys are worked out now. The lambdas and adapters hold `m` by reference and ask it for
// a manager when called.
std::unique_ptr<dashboard::BulkCleanRun> makeBulkCleanRun(ToolManagers& m)
{
    dashboard::BulkCleanRun::Parts p;
    p.tools = {std::make_shared<CachesTool>(m), std::make_shared<TrashTool>(m),
        std::make_shared<FinderTool<files::LargeFilesManager>>(runKey(ZirezuvSidebarItem::largeFiles), [&m] { return m.largeFilesManager(); }),
        std::make_shared<DuplicatesTool>(m),
        std::make_shared<FinderTool<files::OldFilesManager>>(runKey(ZirezuvSidebarItem::oldFiles), [&m] { return m.oldFilesManager(); }),
        std::make_shared<PrivacyTool>(m)};
    p.volume = makeStartupVolumeCheck([&m] { return m.storageManager(); });
    p.services = std::make_shared<Services>(m);
    return std::make_unique<dashboard::BulkCleanRun>(std::move(p));
}

} // namespace sz
