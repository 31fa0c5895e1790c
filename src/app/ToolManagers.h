#pragma once

#include <QObject>

namespace sz {

// The ten tool managers the scene owns for the whole run, in field order. Each is created the
// first time something reads it (its screen, the dashboard, the global scan or the sidebar's
// figures), so a launch builds none of the tools it does not show. A tool that has not been
// built yet has none: its getter answers null.
class ToolManagers : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* lipoManager READ lipoManager CONSTANT)
    Q_PROPERTY(QObject* bgServicesManager READ bgServicesManager CONSTANT)
    Q_PROPERTY(QObject* cachesManager READ cachesManager CONSTANT)
    Q_PROPERTY(QObject* trashDownloadsManager READ trashDownloadsManager CONSTANT)
    Q_PROPERTY(QObject* largeFilesManager READ largeFilesManager CONSTANT)
    Q_PROPERTY(QObject* duplicateFilesManager READ duplicateFilesManager CONSTANT)
    Q_PROPERTY(QObject* oldFilesManager READ oldFilesManager CONSTANT)
    Q_PROPERTY(QObject* shredderManager READ shredderManager CONSTANT)
    Q_PROPERTY(QObject* storageManager READ storageManager CONSTANT)
    Q_PROPERTY(QObject* updateManager READ updateManager CONSTANT)
    Q_PROPERTY(QObject* ramManager READ ramManager CONSTANT)
    Q_PROPERTY(QObject* maintenanceManager READ maintenanceManager CONSTANT)
    Q_PROPERTY(QObject* privacyManager READ privacyManager CONSTANT)
    Q_PROPERTY(QObject* networkScannerManager READ networkScannerManager CONSTANT)
    Q_PROPERTY(QObject* dashboardState READ dashboardState CONSTANT)
    Q_PROPERTY(QObject* batteryManager READ batteryManager CONSTANT)
    Q_PROPERTY(QObject* monitorManager READ monitorManager CONSTANT)
    Q_PROPERTY(QObject* globalScan READ globalScan CONSTANT)
    Q_PROPERTY(QObject* noticesManager READ noticesManager CONSTANT)
    Q_PROPERTY(QObject* cloudOptimizerManager READ cloudOptimizerManager CONSTANT)
    Q_PROPERTY(QObject* aiManager READ aiManager CONSTANT)
    Q_PROPERTY(QObject* settingsManager READ settingsManager CONSTANT)
public:
    explicit ToolManagers(QObject* parent = nullptr);

    // Each creates its manager on the first call, with this object as its owner.
    QObject* lipoManager();
    QObject* bgServicesManager();
    QObject* cachesManager();
    QObject* trashDownloadsManager();
    QObject* largeFilesManager();
    QObject* duplicateFilesManager();
    QObject* oldFilesManager();
    QObject* shredderManager();
    QObject* storageManager();
    // The process-wide update manager of this edition (not owned); listed among the existing
    // managers once read, so the dashboard's update pill follows it.
    QObject* updateManager();
    // The window's RAM and maintenance managers, made on first read like the others but not
    // among the ten (createAll and createdCount leave them out).
    QObject* ramManager();
    QObject* maintenanceManager();
    // The window's privacy traces cleaner, made on first read, not among the ten either.
    QObject* privacyManager();
    // The window's network-share cleaner, made on first read, not among the ten either.
    QObject* networkScannerManager();
    // The home dashboard's figures over the managers above; made on first read, reading none.
    QObject* dashboardState();
    // The process-wide battery optimizer (not owned; the scene makes it at launch); listed among
    // the existing managers once read, so the sidebar shows its item when a battery is there.
    QObject* batteryManager();
    // The process-wide monitor sampling service (not owned).
    QObject* monitorManager();
    // The global smart scan's driver over the managers above; made on first read, reading none.
    QObject* globalScan();
    // The process-wide notices store (not owned); listed among the existing managers once read,
    // so the sidebar follows its unread count.
    QObject* noticesManager();
    // The window's cloud-file manager, made on first read, not among the ten.
    QObject* cloudOptimizerManager();
    // The process-wide AI model manager (not owned), listed among the existing managers once
    // read, so the window follows its state and its abort reaches it.
    QObject* aiManager();
    // The settings screen's state, made on first read, not among the ten.
    QObject* settingsManager();

    // Creates every manager that is not there yet, in field order.
    void createAll();
    // How many managers exist now (the update manager not counted).
    int createdCount() const;
    // The managers that exist now, in the order they were made, without making any.
    QList<QObject*> existing() const { return m_made; }

signals:
    // A manager was just made (the window starts following its state).
    void managerCreated(QObject* manager);

private:
    template <class Make>
    QObject* once(QObject*& slot, Make make)
    {
        if (!slot) {
            slot = make();
            m_made.append(slot);
            emit managerCreated(slot);
        }
        return slot;
    }
    QList<QObject*> m_made;

    QObject* m_lipo = nullptr;
    QObject* m_bgServices = nullptr;
    QObject* m_caches = nullptr;
    QObject* m_trashDownloads = nullptr;
    QObject* m_largeFiles = nullptr;
    QObject* m_duplicateFiles = nullptr;
    QObject* m_oldFiles = nullptr;
    QObject* m_shredder = nullptr;
    QObject* m_storage = nullptr;
    QObject* m_ram = nullptr;
    QObject* m_maintenance = nullptr;
    QObject* m_privacy = nullptr;
    QObject* m_networkScanner = nullptr;
    QObject* m_dashboard = nullptr;
    QObject* m_globalScan = nullptr;
    QObject* m_notices = nullptr;
    QObject* m_cloudOptimizer = nullptr;
    QObject* m_ai = nullptr;
    QObject* m_settings = nullptr;
    QObject* m_update = nullptr;
    QObject* m_battery = nullptr;
};

} // namespace sz
