#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <mutex>
#include <optional>

namespace sz {
class Defaults;
class LocalNotifications;
} // namespace sz

namespace sz::services {

struct MonitorEnvironment {
    Defaults* defaults = nullptr;
    LocalNotifications* notifications = nullptr;
    QStringList startupFolders; // where new startup items appear
    QString trashFolder;        // the home Trash's files
    int trashIntervalMs = 3600 * 1000;
    static MonitorEnvironment machine();
};

// Watches the startup folders for new startup items and measures the Trash hourly, each job
// switched by its setting ("startupMonitorEnabled", "trashMonitorEnabled", with
// "keepInBackground" over both), and tells the user by local notifications.
class BackgroundMonitorService : public QObject {
    Q_OBJECT
public:
    explicit BackgroundMonitorService(MonitorEnvironment environment, QObject* parent = nullptr);
    ~BackgroundMonitorService() override;

    // The process-wide instance, created on first use (which applies the settings).
    static BackgroundMonitorService& shared();

    // Applies the settings; idempotent. Main thread.
    Q_INVOKABLE void refreshMonitors();
    void stopAllMonitors();
    void startStartupMonitor();
    // Announces the new startup items of one folder. Any thread.
    void checkStartupFolder(const QString& folder);
    // Starts one measurement of the Trash; trashChecked() follows on the main thread.
    void checkTrashSize();

    bool isStartupMonitorRunning() const { return !m_watcher.directories().isEmpty(); }
    bool isTrashMonitorRunning() const { return m_timer.isActive(); }
    QStringList watchedFolders() const { return m_watcher.directories(); }

    // The size of what lies below the folder by the program's one folder measure
    // (platform/FolderSize.h): the Trash shows the same size here as in Trash & Downloads.
    // Nothing when the folder cannot be opened.
    static std::optional<qint64> directorySize(const QString& folder);
    static bool isStartupItemName(const QString& name);

signals:
    void trashChecked();
    void startupFolderChecked(const QString& folder);

private:
    void post(const QString& titleKey, const QString& formatKey, const QString& argument);

    MonitorEnvironment m_env;
    QFileSystemWatcher m_watcher;
    QTimer m_timer;
    QThreadPool m_pool;
    std::mutex m_knownLock;
    QSet<QString> m_known; // under m_knownLock
};

} // namespace sz::services
