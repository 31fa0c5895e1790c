#pragma once

#include "settings/PermissionSetup.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <chrono>

#include <functional>
#include <memory>
#include <optional>

namespace sz {
class Locations;
class LocalNotifications;
class ProcessRunner;
} // namespace sz

namespace sz::settings {

// How the permissions are found and asked for. Blocking: called off the main thread.
class PermissionProbes {
public:
    virtual ~PermissionProbes() = default;
    virtual PermissionStatus check(const QString& id) = 0;
    // Makes the desktop ask the user where it can; returns when that is done, with why the
    // request itself failed (empty when it did not).
    virtual QString request(const QString& id) = 0;
    // Why `id` is still `status` (not granted) after a request made here; empty when there is
    // nothing to say.
    virtual PermissionNote noteAfterRequest(const QString& id, PermissionStatus status) { return {requestNoteKey(id, status), {}}; }
};

// This desktop's: the folders are the XDG user folders, granted while readable; notifications are
// granted while a notification server owns its bus name, and asking for them starts the desktop's
// server where the bus can start one, and asks nothing more.
// Automation and Full Disk Access have no counterpart here: they are never decided.
class DesktopPermissionProbes final : public PermissionProbes {
public:
    DesktopPermissionProbes(Locations& locations, LocalNotifications& notifications);
    PermissionStatus check(const QString& id) override;
    QString request(const QString& id) override;
    // A folder that is still not granted is missing or unreadable, and the row says which.
    PermissionNote noteAfterRequest(const QString& id, PermissionStatus status) override;

private:
    QString folderOf(const QString& id) const;
    Locations& m_locations;
    LocalNotifications& m_notifications;
};

// The permission checklist of the run: the entries with their last known status, the values
// derived from them, the checks and requests, and the desktop's settings panes. Lives on the main
// thread; probes run off it.
//
// A result is stored only when no newer check or request of that entry began after it, and
// triggers that arrive on the same turn of the main thread (the application becoming active and
// its window becoming key) run one check.
class PermissionSetupManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList permissions READ permissionsVariant NOTIFY permissionsChanged)
    Q_PROPERTY(QVariantList visiblePermissions READ visiblePermissionsVariant NOTIFY permissionsChanged)
    Q_PROPERTY(int grantedCount READ grantedCount NOTIFY permissionsChanged)
    Q_PROPERTY(int visibleCount READ visibleCount NOTIFY permissionsChanged)
    Q_PROPERTY(bool hasMissingPermissions READ hasMissingPermissions NOTIFY permissionsChanged)
    Q_PROPERTY(bool allHandled READ allHandled NOTIFY permissionsChanged)
public:
    struct Services {
        std::shared_ptr<PermissionProbes> probes; // none: this desktop's
        // Runs a job off the main thread (none: the shared thread pool).
        std::function<void(std::function<void()>)> background;
        // Writes a diagnostic line (none: standard error).
        std::function<void(const QString&)> log;
        // Finds a program on PATH (none: ProcessRunner::findExecutable).
        std::function<QString(const QString&)> find;
        ProcessRunner* runner = nullptr; // none: ProcessRunner::shared()
        // The desktop whose settings open (none: XDG_CURRENT_DESKTOP).
        std::optional<QString> desktop;
        bool checkAtStart = true;
        // How long a request lets the desktop settle before the permission is checked again.
        std::chrono::milliseconds requestSettle{500};
    };

    explicit PermissionSetupManager(Services services, QObject* parent = nullptr);
    ~PermissionSetupManager() override;

    static PermissionSetupManager& shared();
    static PermissionSetupManager* create(QQmlEngine*, QJSEngine*);

    QList<PermissionItem> permissions() const { return m_items; }
    QVariantList permissionsVariant() const;
    QVariantList visiblePermissionsVariant() const;
    int grantedCount() const;
    int visibleCount() const;
    bool hasMissingPermissions() const;
    bool allHandled() const { return m_allHandled; }

    // Checks every entry; `done` (optional) gets whether nothing is missing, on the main thread.
    void checkAll(std::function<void(bool nothingMissing)> done);
    Q_INVOKABLE void checkAllInBackground() { checkAll({}); }
    // Asks for one permission, then checks it again; `done` runs once its status is known.
    void request(const QString& id, std::function<void()> done);
    Q_INVOKABLE void request(const QString& id) { request(id, {}); }
    // Opens the desktop's settings where the permission is granted: the first of its settings
    // programs that starts, its success line written once it has started.
    Q_INVOKABLE void openPermissionSettings(const QString& id);

    // The two row buttons.
    Q_INVOKABLE void userTappedAuthorize(const QString& id);
    Q_INVOKABLE void userTappedOpenSettings(const QString& id);

signals:
    void permissionsChanged();

private:
    void startCheck();
    void publish();
    void log(const QString& line) const;
    int indexOf(const QString& id) const;

    Services m_s;
    QList<PermissionItem> m_items;
    bool m_allHandled = false;
    QHash<QString, quint64> m_generation; // of the newest check or request begun per entry
    quint64 m_nextGeneration = 0;
    bool m_checkScheduled = false;
    QList<std::function<void(bool)>> m_waiting;
};

} // namespace sz::settings
