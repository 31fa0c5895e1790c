/*
 * Watches the startup folders for new items and measures the Trash at intervals, posting a
 * notification for a new item or a Trash above its limit. The settings decide which monitors run,
 * and refreshMonitors brings them in line after a change. Folder listings and measuring run on a
 * worker pool, and results go back to the main thread as signals. The set of known paths is shared
 * between threads and guarded by a lock.
 */
#include "tools/services/BackgroundMonitorService.h"
#include "platform/SettingsKeys.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "platform/FolderSize.h"
#include "platform/LocalNotifications.h"
#include "platform/Locations.h"
#include "platform/MainThread.h"
#include "tools/services/ServicesEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUuid>

namespace sz::services {

MonitorEnvironment MonitorEnvironment::machine()
{
    MonitorEnvironment e;
    e.defaults = &Defaults::standard();
    e.notifications = &LocalNotifications::shared();
    const ServiceFolders folders = ServiceFolders::standard(sz::locations());
    e.startupFolders = folders.startupFolders();
    e.trashFolder = folders.trashFiles;
    return e;
}

BackgroundMonitorService::BackgroundMonitorService(MonitorEnvironment environment, QObject* parent)
    : QObject(parent),
      m_env(std::move(environment))
{
    // One thread makes the jobs run one after another, so two checks of the same folder do not
    // overlap; a folder check also waits for a Trash measurement already running.
    m_pool.setMaxThreadCount(1);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
        [this](const QString& folder) { m_pool.start([this, folder] { checkStartupFolder(folder); }); });
    connect(&m_timer, &QTimer::timeout, this, &BackgroundMonitorService::checkTrashSize);
}

BackgroundMonitorService::~BackgroundMonitorService()
{
    // The order matters: cutting the watcher off first stops new folder jobs, then the wait lets
    // queued ones finish, since they use this object directly.
    m_watcher.disconnect(this);
    m_pool.waitForDone();
}

BackgroundMonitorService& BackgroundMonitorService::shared()
{
    // Built on the first call, which also starts the enabled monitors; later calls return the same
    // object without reading the settings again.
    static BackgroundMonitorService* instance = [] {
        auto* s = new BackgroundMonitorService(MonitorEnvironment::machine());
        s->refreshMonitors();
        return s;
    }();
    return *instance;
}

bool BackgroundMonitorService::isStartupItemName(const QString& name)
{
    // The suffix must close the name: "foo.desktop.tmp" is passed over and stays unrecorded, so
    // its later rename to "foo.desktop" counts as new.
    return name.endsWith(QLatin1String(".desktop")) || name.endsWith(QLatin1String(".service")) || name.endsWith(QLatin1String(".timer"))
        || name.endsWith(QLatin1String(".plist"));
}

void BackgroundMonitorService::refreshMonitors()
{
    Defaults& d = *m_env.defaults;
    if (!sz::prefs::read(d, sz::prefs::keepInBackground)) {
        stopAllMonitors();
        return;
    }
    if (sz::prefs::read(d, sz::prefs::startupMonitorEnabled))
        startStartupMonitor();
    else if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    if (sz::prefs::read(d, sz::prefs::trashMonitorEnabled)) {
        // A running timer is left alone; restarting it would push the next check back and measure
        // the Trash again at each settings refresh.
        if (m_timer.isActive())
            return;
        m_timer.start(m_env.trashIntervalMs);
        // The timer first fires after a full interval, so the first check is made by hand.
        checkTrashSize();
    } else {
        m_timer.stop();
    }
}

void BackgroundMonitorService::stopAllMonitors()
{
    // The emptiness test is there because Qt logs a warning when asked to remove an empty list of
    // paths.
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_timer.stop();
}

void BackgroundMonitorService::startStartupMonitor()
{
    // Watched folders mean the monitor already runs. Rebuilding the known set now would swallow
    // items that arrived but have not been checked yet.
    if (!m_watcher.directories().isEmpty())
        return;
    {
        // What is there at the start counts as known, so existing items, and those added while the
        // monitor was off, are not announced. The lock is needed because a folder check from
        // before may still be running on the worker.
        std::lock_guard g(m_knownLock);
        m_known.clear();
        for (const QString& folder : m_env.startupFolders)
            for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                m_known.insert(folder + QLatin1Char('/') + name);
    }
    QStringList existing;
    for (const QString& folder : m_env.startupFolders)
        if (QFileInfo(folder).isDir())
            existing << folder;
    if (!existing.isEmpty())
        m_watcher.addPaths(existing);
}

void BackgroundMonitorService::checkStartupFolder(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return;
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (!isStartupItemName(name))
            continue;
        const QString full = folder + QLatin1Char('/') + name;
        bool isNew = false;
        {
            // Test and insert happen under one lock, and the lock is released before posting. A
            // path stays known after its file is gone, so a file that is deleted and written again
            // is not announced twice.
            std::lock_guard g(m_knownLock);
            if (!m_known.contains(full)) {
                m_known.insert(full);
                isNew = true;
            }
        }
        if (isNew)
            post(QStringLiteral("notification_new_startup_title"), QStringLiteral("notification_new_startup_desc_format"), name);
    }
    QPointer<BackgroundMonitorService> guard(this);
    // The signal is emitted from the main thread, and the guard drops it if the service was
    // destroyed in the meantime.
    MainThread::post([guard, folder] {
        if (guard)
            emit guard->startupFolderChecked(folder);
    });
}

std::optional<qint64> BackgroundMonitorService::directorySize(const QString& folder)
{
    // The one folder measure, which walks on a few descriptors however many folders the Trash holds.
    const foldersize::Result r = foldersize::measure(folder);
    // No value means the folder could not be opened, which keeps it distinct from an empty folder
    // of 0 bytes.
    if (!r.opened)
        return std::nullopt;
    return r.bytes;
}

void BackgroundMonitorService::checkTrashSize()
{
    // Limit and folder are read here and copied into the job, so a changed limit counts from the
    // next check.
    const double limitGB = sz::prefs::read(*m_env.defaults, sz::prefs::trashMonitorLimitGB);
    const QString folder = m_env.trashFolder;
    QPointer<BackgroundMonitorService> guard(this);
    m_pool.start([guard, limitGB, folder] {
        const auto size = directorySize(folder);
        // The limit is counted in units of 1024³: a limit of 2 is passed above 2,147,483,648
        // bytes, not at it. Nothing is remembered between checks, so each one that finds the Trash
        // above the limit posts again.
        if (size && double(*size) > limitGB * 1024.0 * 1024.0 * 1024.0) {
            const QString text = formatByteCount(*size);
            MainThread::post([guard, text] {
                if (guard)
                    guard->post(QStringLiteral("notification_trash_full_title"), QStringLiteral("notification_trash_full_desc_format"), text);
            });
        }
        // Sent whether or not the folder could be measured, so a listener learns that the check
        // has ended, not that it succeeded.
        MainThread::post([guard] {
            if (guard)
                emit guard->trashChecked();
        });
    });
}

void BackgroundMonitorService::post(const QString& titleKey, const QString& formatKey, const QString& argument)
{
    // Without a notification target the checks still run and emit their signals; just the message
    // is dropped.
    if (!m_env.notifications)
        return;
    LocalNotifications::Request r;
    r.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    r.title = localized(titleKey);
    // The name is an argument of the format, never part of it.
    r.body = sz::format(localized(formatKey), argument);
    r.defaultSound = true;
    m_env.notifications->add(r);
}

} // namespace sz::services
