/*
 * Keeps a checklist of desktop permissions in step with what the desktop reports, and asks for
 * single permissions on demand. Checks and requests take a generation number on the main thread,
 * run their blocking probes in a background job and post the result back through the application
 * object, where a status is stored if its number is still the newest for that entry. Storing ends
 * in publish, which makes QML read the derived values again. The checklist, generations and
 * waiting callbacks have no lock, so they must be touched on the main thread only.
 */
#include "settings/PermissionSetupManager.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/LocalNotifications.h"
#include "platform/Locations.h"
#include "platform/ProcessRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace sz::settings {

// ---- This desktop's probes ----

DesktopPermissionProbes::DesktopPermissionProbes(Locations& locations, LocalNotifications& notifications)
    : m_locations(locations),
      m_notifications(notifications)
{
}

// The empty result for an id without a folder is what check, request and noteAfterRequest test to
// tell folder permissions from the rest.
QString DesktopPermissionProbes::folderOf(const QString& id) const
{
    if (id == QLatin1String("downloads"))
        return m_locations.downloadsDir();
    if (id == QLatin1String("documents"))
        return m_locations.documentsDir();
    if (id == QLatin1String("desktop"))
        return m_locations.desktopDir();
    if (id == QLatin1String("photos"))
        return m_locations.picturesDir();
    return {};
}

PermissionStatus DesktopPermissionProbes::check(const QString& id)
{
    const QString folder = folderOf(id);
    if (!folder.isEmpty()) {
        // A directory needs both rights: read to list its names, execute to reach the entries in
        // it. A missing or closed folder gives notDetermined, not a refusal.
        const QFileInfo info(folder);
        return info.isDir() && info.isReadable() && info.isExecutable() ? PermissionStatus::granted : PermissionStatus::notDetermined;
    }
    if (id == QLatin1String("notifications")) {
        struct Wait {
            std::mutex m;
            std::condition_variable cv;
            std::optional<LocalNotifications::AuthorizationStatus> status;
        };
        // Shared with the callback, because an answer that comes after the timeout still locks
        // this mutex and writes here when check has already returned.
        auto wait = std::make_shared<Wait>();
        m_notifications.getAuthorizationStatus([wait](LocalNotifications::AuthorizationStatus s) {
            std::lock_guard g(wait->m);
            wait->status = s;
            wait->cv.notify_all();
        });
        // Locked only after the call, so a callback that runs inside getAuthorizationStatus can
        // take the mutex too. The predicate then finds the answer in place and the wait ends at
        // once.
        std::unique_lock lock(wait->m);
        if (!wait->cv.wait_for(lock, std::chrono::seconds(10), [&] { return wait->status.has_value(); }))
            return PermissionStatus::notDetermined;
        return notificationStatus(*wait->status);
    }
    // These two are known but never decided here, which keeps them apart from the unknown given to
    // an id that no branch handles.
    if (id == QLatin1String("systemevents") || id == QLatin1String("fda"))
        return PermissionStatus::notDetermined;
    return PermissionStatus::unknown;
}

QString DesktopPermissionProbes::request(const QString& id)
{
    // Nothing here asks the user for a folder or for notifications: listing the folder is all a
    // request can do for one, starting the desktop's notification service all it can do for the
    // other; the check that follows decides.
    const QString folder = folderOf(id);
    if (!folder.isEmpty())
        (void)QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    if (id == QLatin1String("notifications")) {
        struct Wait {
            std::mutex m;
            std::condition_variable cv;
            bool answered = false;
        };
        auto wait = std::make_shared<Wait>();
        // The flag passed in is ignored: false is an answer as well and returns no failure text.
        // Only 30 seconds of silence do.
        m_notifications.requestAuthorization([wait](bool) {
            std::lock_guard g(wait->m);
            wait->answered = true;
            wait->cv.notify_all();
        });
        std::unique_lock lock(wait->m);
        if (!wait->cv.wait_for(lock, std::chrono::seconds(30), [&] { return wait->answered; }))
            return QStringLiteral("no notification service answered within 30 s");
    }
    return {};
}

PermissionNote DesktopPermissionProbes::noteAfterRequest(const QString& id, PermissionStatus status)
{
    const QString folder = folderOf(id);
    // Other ids take the base class's note, built from the id and the status alone; folders need
    // the path and whether it exists.
    if (folder.isEmpty())
        return PermissionProbes::noteAfterRequest(id, status);
    if (status == PermissionStatus::granted)
        return {};
    // A link to nothing is a folder that is not there either.
    return folderRequestNote(folder, QFileInfo::exists(folder));
}

// ---- The checklist ----

PermissionSetupManager::PermissionSetupManager(Services services, QObject* parent)
    : QObject(parent),
      m_s(std::move(services)),
      m_items(permissionChecklist())
{
    // The gaps are filled before a check can start, since startCheck and request use the probes
    // and the background runner without testing them.
    if (!m_s.probes)
        m_s.probes = std::make_shared<DesktopPermissionProbes>(locations(), LocalNotifications::shared());
    if (!m_s.background)
        m_s.background = [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); };
    if (!m_s.find)
        m_s.find = [](const QString& name) { return ProcessRunner::findExecutable(name); };
    // This only queues the check, which begins once the event loop runs, so the creator can still
    // connect to permissionsChanged first.
    if (m_s.checkAtStart)
        checkAllInBackground();
}

PermissionSetupManager::~PermissionSetupManager() = default;

PermissionSetupManager& PermissionSetupManager::shared()
{
    // Built on the first call and never deleted. That call belongs on the main thread, because a
    // QObject lives in the thread that creates it and startCheck is queued to that thread.
    static PermissionSetupManager* instance = new PermissionSetupManager(Services{});
    return *instance;
}

PermissionSetupManager* PermissionSetupManager::create(QQmlEngine*, QJSEngine*)
{
    PermissionSetupManager* m = &shared();
    // Without this the QML engine would own the singleton and delete it along with itself, while
    // C++ callers of shared() still hold the same object.
    QJSEngine::setObjectOwnership(m, QJSEngine::CppOwnership);
    return m;
}

// Called on the main thread only; background jobs post their lines there first, so a log service
// needs no locking for this class.
void PermissionSetupManager::log(const QString& line) const
{
    if (m_s.log)
        m_s.log(line);
    else
        std::fprintf(stderr, "%s\n", qPrintable(line));
}

int PermissionSetupManager::indexOf(const QString& id) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].id == id)
            return i;
    return -1;
}

namespace {
// Flattens an entry into the values a QML row reads. The note is localized each time the map is
// built, and an entry without a note gets an empty string instead of a lookup with an empty key.
QVariantMap toMap(const PermissionItem& p)
{
    return {
        {QStringLiteral("id"), p.id},
        {QStringLiteral("titleKey"), p.titleKey},
        {QStringLiteral("descriptionKey"), p.descriptionKey},
        {QStringLiteral("icon"), p.icon},
        {QStringLiteral("status"), statusName(p.status)},
        {QStringLiteral("canRequestProgrammatically"), p.canRequestProgrammatically},
        {QStringLiteral("control"), statusControl(p.status, p.canRequestProgrammatically)},
        {QStringLiteral("note"), p.noteKey.isEmpty() ? QString() : formatShown(localized(p.noteKey), p.noteArgument)},
    };
}
} // namespace

QVariantList PermissionSetupManager::permissionsVariant() const
{
    QVariantList out;
    for (const PermissionItem& p : m_items)
        out << toMap(p);
    return out;
}

QVariantList PermissionSetupManager::visiblePermissionsVariant() const
{
    QVariantList out;
    for (const PermissionItem& p : visiblePermissions(m_items))
        out << toMap(p);
    return out;
}

// The namespace is spelled out because the plain name would find the member itself instead of the
// free function that counts.
int PermissionSetupManager::grantedCount() const { return settings::grantedCount(m_items); }
int PermissionSetupManager::visibleCount() const { return int(visiblePermissions(m_items).size()); }
bool PermissionSetupManager::hasMissingPermissions() const { return settings::hasMissingPermissions(m_items); }

void PermissionSetupManager::publish()
{
    // Unlike the other properties, which are computed when read, this one is stored, so it has to
    // be renewed before the signal makes bindings read it.
    m_allHandled = settings::allHandled(m_items);
    emit permissionsChanged();
}

// Gathers triggers into one check. Two calls on the same turn with callbacks A and B leave both in
// m_waiting but queue startCheck once, and both get that check's result.
void PermissionSetupManager::checkAll(std::function<void(bool)> done)
{
    if (done)
        m_waiting << std::move(done);
    if (m_checkScheduled)
        return; // joins the check that starts on the next turn
    m_checkScheduled = true;
    QMetaObject::invokeMethod(
        this, [this] { startCheck(); }, Qt::QueuedConnection);
}

void PermissionSetupManager::startCheck()
{
    // The flag and the list are reset before the probes run, so a checkAll that arrives while they
    // work starts a check of its own instead of joining one whose answers may already be old.
    m_checkScheduled = false;
    const QList<std::function<void(bool)>> waiting = std::exchange(m_waiting, {});
    log(QStringLiteral("[PERM_DEBUG] checkAll() initiated"));
    QStringList ids;
    QHash<QString, quint64> begun;
    for (const PermissionItem& p : m_items) {
        ids << p.id;
        // One counter serves all entries and its first number is 1. If this check gives an entry 5
        // and a later request gives it 9, the check comes back with 5, finds 9 and leaves the
        // status alone.
        begun.insert(p.id, m_generation[p.id] = ++m_nextGeneration);
    }
    // The job carries the pointer but must not use it: the manager may be deleted on the main
    // thread meanwhile. It is tested only in the posted function, and the context there is qApp
    // for the same reason. The shared probes stay alive without the manager.
    QPointer<PermissionSetupManager> self(this);
    std::shared_ptr<PermissionProbes> probes = m_s.probes;
    m_s.background([self, probes, ids, begun, waiting] {
        // The statuses line up with ids by index. The probes run one after another and nothing is
        // posted before the last one, so a slow notification answer delays every row.
        QList<PermissionStatus> found;
        for (const QString& id : ids)
            found << probes->check(id);
        QMetaObject::invokeMethod(
            qApp,
            [self, ids, found, begun, waiting] {
                if (!self)
                    return;
                for (int i = 0; i < ids.size(); ++i) {
                    self->log(QStringLiteral("[PERM_DEBUG] Permission '%1' -> %2").arg(ids[i], statusName(found[i])));
                    const int at = self->indexOf(ids[i]);
                    // A check or request of this entry that began later decides.
                    if (at >= 0 && self->m_generation.value(ids[i]) == begun.value(ids[i])) {
                        self->m_items[at].status = found[i];
                        // A granted entry has nothing left to explain. With another status the
                        // note of an earlier request stays on the row.
                        if (found[i] == PermissionStatus::granted) {
                            self->m_items[at].noteKey.clear();
                            self->m_items[at].noteArgument.clear();
                        }
                    }
                }
                // One signal covers the whole batch, and it comes before the callbacks so that
                // they see the new state.
                self->publish();
                self->log(QStringLiteral("[PERM_DEBUG] checkAll() completed. Granted count: %1 / %2")
                              .arg(self->grantedCount())
                              .arg(self->visibleCount()));
                const bool nothingMissing = !self->hasMissingPermissions();
                for (const auto& w : waiting)
                    w(nothingMissing);
            },
            Qt::QueuedConnection);
    });
}

// Asks, lets the desktop settle, checks again and stores status and note together. The probes and
// the pause run in the background job, so the caller is not held up.
void PermissionSetupManager::request(const QString& id, std::function<void()> done)
{
    log(QStringLiteral("[PERM_DEBUG] request() called for ID: '%1'").arg(id));
    // An id that is not on the checklist opens no settings, takes no generation and starts no job.
    if (indexOf(id) < 0)
        return;
    // For these two the settings window is the request. The job below still runs and refreshes the
    // row.
    if (id == QLatin1String("fda") || id == QLatin1String("systemevents"))
        openPermissionSettings(id);
    // Taken before the job starts, so a check already under way for this entry can no longer
    // overwrite what the request finds.
    const quint64 begun = m_generation[id] = ++m_nextGeneration;
    QPointer<PermissionSetupManager> self(this);
    std::shared_ptr<PermissionProbes> probes = m_s.probes;
    const std::chrono::milliseconds settle = m_s.requestSettle;
    m_s.background([self, probes, id, begun, settle, done = std::move(done)] {
        const QString failure = probes->request(id);
        // The failure text goes to the log only, and only for notifications; what the user sees
        // comes from the check and its note.
        if (!failure.isEmpty() && id == QLatin1String("notifications"))
            QMetaObject::invokeMethod(
                qApp,
                [self, failure] {
                    if (self)
                        self->log(QStringLiteral("[PERM_DEBUG] Failed to request notification authorization: %1").arg(failure));
                },
                Qt::QueuedConnection);
        // The desktop may take a moment to show what the request changed.
        if (settle.count() > 0)
            std::this_thread::sleep_for(settle);
        // The status is read again rather than inferred from the request, and a granted one skips
        // the search for a reason.
        const PermissionStatus status = probes->check(id);
        const PermissionNote note = status == PermissionStatus::granted ? PermissionNote{} : probes->noteAfterRequest(id, status);
        QMetaObject::invokeMethod(
            qApp,
            [self, id, begun, status, note, done] {
                if (!self)
                    return;
                self->log(QStringLiteral("[PERM_DEBUG] request() completed for ID '%1', new status: %2").arg(id, statusName(status)));
                const int at = self->indexOf(id);
                if (at >= 0) {
                    PermissionItem& item = self->m_items[at];
                    if (self->m_generation.value(id) == begun)
                        item.status = status;
                    // Asked for here and still not granted: the row says why (a check that began
                    // meanwhile decides the status, not whether the request said anything).
                    const PermissionNote said = item.status == PermissionStatus::granted ? PermissionNote{} : note;
                    // Both fields are written each time, so a grant clears an older note. If this
                    // request found notDetermined but a newer check has stored granted, the note
                    // is dropped as well.
                    item.noteKey = said.key;
                    item.noteArgument = said.argument;
                    self->publish();
                }
                if (done)
                    done();
            },
            Qt::QueuedConnection);
    });
}

void PermissionSetupManager::openPermissionSettings(const QString& id)
{
    // A desktop given in the services wins over the environment, even when it is an empty string.
    const QString desktop = m_s.desktop ? *m_s.desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    const SettingsPane pane = settingsPaneFor(id, desktop, m_s.find);
    log(QStringLiteral("[PERM_DEBUG] openPermissionSettings called for ID '%1' with anchor '%2'").arg(id, pane.anchor));
    // Panes come first and fallbacks after them. With two panes and one fallback the indices are
    // 0, 1 and 2, and the fallback line is logged at 2; without fallbacks that index is never
    // reached.
    const QList<SettingsLaunch> launches = pane.panes + pane.fallbacks;
    if (launches.isEmpty()) {
        log(QStringLiteral("[PERM_DEBUG] Failed to open Settings URL: %1").arg(pane.anchor));
        return;
    }
    ProcessRunner* runner = m_s.runner ? m_s.runner : &ProcessRunner::shared();
    QPointer<PermissionSetupManager> self(this);
    const auto post = [self](const QString& line) {
        QMetaObject::invokeMethod(
            qApp,
            [self, line] {
                if (self)
                    self->log(line);
            },
            Qt::QueuedConnection);
    };
    // Each program in turn until one starts; the settings window then stays open as long as the
    // user wants it.
    const qsizetype firstFallback = pane.panes.size();
    m_s.background([runner, launches, firstFallback, post] {
        for (qsizetype i = 0; i < launches.size(); ++i) {
            const SettingsLaunch& launch = launches[i];
            // No program opened the pane itself: the settings application, without a pane.
            if (i == firstFallback)
                post(QStringLiteral("[PERM_DEBUG] Fallback: activating the desktop's settings application"));
            ProcessRunner::Options options;
            // run returns only with its result, so this job may occupy its thread while the window
            // is open, and the limit has to outlast a long visit.
            options.timeout = std::chrono::hours(12);
            // The success line is posted from here because run may return hours later. The
            // captured references are good for as long as run is executing.
            options.onStarted = [&post, &launch] {
                post(QStringLiteral("[PERM_DEBUG] Successfully opened Settings URL: %1").arg(launch.text));
            };
            const ProcessResult r = runner->run(launch.program, launch.arguments, options);
            // Starting is what counts, not the exit code: a program that started and then failed
            // still ends the search.
            if (r.started)
                return;
            post(QStringLiteral("[PERM_DEBUG] Failed to open Settings URL: %1").arg(launch.text));
        }
    });
}

void PermissionSetupManager::userTappedAuthorize(const QString& id)
{
    log(QStringLiteral("[PERM_DEBUG] User tapped 'Autorizar' for: %1").arg(id));
    request(id);
}

void PermissionSetupManager::userTappedOpenSettings(const QString& id)
{
    log(QStringLiteral("[PERM_DEBUG] User tapped 'Abrir Ajustes' for: %1").arg(id));
    openPermissionSettings(id);
}

} // namespace sz::settings
