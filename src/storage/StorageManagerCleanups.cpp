// The storage manager's external-drive clean-ups: hidden system files and the drive's trash, each
// behind the clean-up gate.

#include "storage/StorageManager.h"

#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Authenticator.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "storage/JunkMeasure.h"
#include "storage/StorageManagerInternal.h"

namespace sz::storage {

// ---- External-drive clean-ups ------------------------------------------------------------------

void StorageManager::cleanHiddenFiles(bool ejectAfterwards)
{
    // The removal cannot be undone: it passes the clean-up gate first.
    afterCleanupGate([this, ejectAfterwards] { removeHiddenFiles(ejectAfterwards); });
}

// Runs the work only after authorization, and only if the same volume is still selected. Each
// refusal emits actionFinished, so a caller waiting for the end is not left hanging.
void StorageManager::afterCleanupGate(std::function<void()> work)
{
    const auto volume = selectedVolume();
    if (!volume || !volume->mountPoint) {
        emit actionFinished();
        return;
    }
    // The id is remembered because the selection can change before the answer arrives. If A was
    // selected when asked and B is selected on approval, the work is dropped rather than run on B.
    const QString id = volume->id;
    QPointer<StorageManager> self(this);
    authorizeCleanup(*m_s.defaults, m_s.authenticator ? *m_s.authenticator : Authenticator::shared(),
        localized("touchid_auth_reason_cleanup"), [self, id, work = std::move(work)](bool allowed) {
            if (!self)
                return;
            // Only on the volume the user asked about.
            const auto now = self->selectedVolume();
            if (!allowed || !now || now->id != id) {
                emit self->actionFinished();
                return;
            }
            work();
        });
}

// Covers both stages of a removal: the flag keeps runRemoval from starting one, and the stop
// request reaches the one already handed to the worker.
void StorageManager::interruptWork()
{
    m_interrupted = true;
    m_removalStop.request_stop();
}

// The shared frame of both clean-ups. The work runs on the worker with the mount path, a place for
// its error text and a stop token; ran is called afterwards on the manager's thread, and only when
// a removal came back.
template <typename Work, typename Ran>
void StorageManager::runRemoval(const QString& status, Work work, QString (*failedFormat)(const StorageVolume&, const QString&), Ran ran)
{
    const auto volume = selectedVolume();
    if (!volume || !volume->mountPoint || m_interrupted) {
        emit actionFinished();
        return;
    }
    // A copy, so the messages and the report name the volume the work began on even if the
    // selection changes meanwhile.
    const StorageVolume v = *volume;
    setWorking(true);
    setStatus(status);
    struct Removed {
        std::optional<junk::Removal> removal;
        QString error;
    };
    m_removing = true;
    // A stop source cannot be reset once a stop was requested, so each removal gets a new one. The
    // token is taken from it below and must come after this line.
    m_removalStop = std::stop_source();
    onWorker(
        [work = std::move(work), mount = *v.mountPoint, stop = m_removalStop.get_token()]() {
            Removed r;
            r.removal = work(mount, &r.error, stop);
            return r;
        },
        [this, v, failedFormat, ran = std::move(ran)](Removed r) {
            m_removing = false;
            // No value means the removal failed as a whole. Items that failed one by one arrive
            // inside a value, in its failed count, and are left to ran.
            if (!r.removal) {
                m_status = failedFormat(v, r.error);
                m_isWorking = false;
                emit changed();
                emit actionFinished();
                return;
            }
            // The report is sent before ran, with the counts of what was really removed, so a
            // partial clean-up is reported too. From here on, ran is responsible for ending the
            // working state.
            cleanup::postDidFinish(*m_s.center,
                CleanupReport(localized("storage_title"), r.removal->removed, r.removal->bytes, v.name, m_s.clock->now(),
                    {.tool = ZirezuvSidebarItem::storage, .postSystemNotification = true}));
            ran(v, *r.removal);
        });
}

// The common end of a successful clean-up: the working state lasts until the volume list has been
// read again, so actionFinished comes after the new sizes.
void StorageManager::refreshThenFinish()
{
    // Connected before the refresh is started, so its signal cannot be missed. The single-shot
    // connection removes itself, otherwise later refreshes would also end work they do not belong
    // to.
    connect(
        this, &StorageManager::refreshFinished, this,
        [this] {
            setWorking(false);
            emit actionFinished();
        },
        Qt::SingleShotConnection);
    refreshVolumes({}, true);
}

namespace {
QString hiddenFilesFailed(const StorageVolume& v, const QString& reason)
{
    return sz::format(localized("storage_clean_failed_format"), v.name, reason);
}
// The volume goes unused, but the parameter has to stay because runRemoval takes both failure
// texts through one function pointer type.
QString externalTrashFailed(const StorageVolume&, const QString& reason)
{
    return sz::format(localized("storage_external_trash_failed_format"), reason);
}
} // namespace

void StorageManager::removeHiddenFiles(bool ejectAfterwards)
{
    const auto volume = selectedVolume();
    // An empty name does no harm without a selection, as runRemoval then returns before it shows
    // the status.
    const QString name = volume ? volume->name : QString();
    const QString status = ejectAfterwards ? sz::format(localized("storage_preparing_windows_format"), name)
                                           : localized("storage_cleaning_hidden_files");
    // The junk names and roots are captured by value, so the worker does not read the manager's
    // members while they may change.
    runRemoval(
        status,
        [names = m_junkNames, roots = m_roots](const QString& mount, QString* error, std::stop_token stop) {
            return junk::removeHiddenJunk(mount, names, roots, error, stop);
        },
        hiddenFilesFailed,
        [this, ejectAfterwards](const StorageVolume& v, const junk::Removal& removal) {
            const QString result = countText(
                "storage_hidden_removed_format", removal.removed, removal.removed, formatByteCount(removal.bytes, false));
            m_output = result;
            emit changed();
            // Captures copies, since with an eject it runs later, when the references passed to
            // the enclosing callback are no longer valid.
            const auto tail = [this, v, removal] {
                if (removal.failed > 0) {
                    const QString partial = hiddenFilesFailed(v, localized("storage_cleanup_partial_failure"));
                    m_output = m_output + QLatin1Char('\n') + partial;
                    m_status = partial;
                    emit changed();
                }
                refreshThenFinish();
            };
            if (ejectAfterwards) {
                // The eject runs after the removal, and tail waits for it. Its outcome is not
                // looked at here, so a partial failure is still added and the list still refreshed
                // if the eject fails.
                runAction(Action::Eject, v, sz::format(localized("storage_prepare_windows_history_format"), v.name),
                    [tail](const ActionOutcome&) { tail(); });
            } else {
                m_status = result;
                emit changed();
                tail();
            }
        });
}

void StorageManager::emptyExternalTrash()
{
    afterCleanupGate([this] { removeExternalTrash(); });
}

void StorageManager::removeExternalTrash()
{
    const auto volume = selectedVolume();
    runRemoval(
        sz::format(localized("storage_external_trash_emptying_format"), volume ? volume->name : QString()),
        [roots = m_roots](
            const QString& mount, QString* error, std::stop_token stop) { return junk::emptyTrashes(mount, roots, error, stop); },
        externalTrashFailed,
        [this](const StorageVolume& v, const junk::Removal& removal) {
            const QString result = countText(
                "storage_external_trash_removed_format", removal.removed, removal.removed, v.name, formatByteCount(removal.bytes, false));
            m_output = result;
            m_status = result;
            // The output keeps the counts and gains the failure as a second line, while the status
            // has room for one message and shows the failure.
            if (removal.failed > 0) {
                const QString partial = externalTrashFailed(v, localized("storage_cleanup_partial_failure"));
                m_output += QLatin1Char('\n') + partial;
                m_status = partial;
            }
            emit changed();
            refreshThenFinish();
        });
}

} // namespace sz::storage
