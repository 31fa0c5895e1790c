#pragma once

#include "settings/InstallationKind.h"
#include "settings/UpdateFeed.h"
#include "settings/UpdaterHousekeeping.h"
#include "helper/installer/UpdateSignature.h"
#include "platform/HttpClient.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <qqmlintegration.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace sz {
class AdminShell;
class Clock;
} // namespace sz

namespace sz::settings {

// A release the updater found, with the texts it shows.
struct FoundUpdate {
    QString displayVersion;
    QString buildVersion;
    UpdateRelease release;
};

// What the updater reports to the manager that drives it. Every call arrives on the main
// thread, never inside the call that started the work.
class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;
    // The feed's address, asked at every check.
    virtual QString feedURLString() = 0;
    virtual void didFindValidUpdate(const FoundUpdate& update) = 0;
    virtual void didDownloadUpdate(const FoundUpdate& update) = 0;
    virtual void didNotFindUpdate() = 0;
    virtual void didNotFindUpdateWithError(const QString& description) = 0;
    virtual void didAbortWithError(const QString& description) = 0;
    // The package of `update` was installed; the new version starts with the next launch.
    virtual void didInstallUpdate(const FoundUpdate& update) { (void)update; }
};

// The operations the manager uses of its updater.
class UpdaterDriver {
public:
    virtual ~UpdaterDriver() = default;
    virtual void setDelegate(UpdaterDelegate* delegate) = 0;
    // Starts the updater: nothing on success, else why it cannot run.
    virtual std::optional<QString> startUpdater() = 0;
    // Whether a check may start now (started, nothing under way).
    virtual bool canCheckForUpdates() const = 0;
    // The silent probe: only the delegate hears of it.
    virtual void checkForUpdateInformation() = 0;
    // The user's check with the updater's own window: find, download, verify and install.
    virtual void checkForUpdates() = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
    virtual void setUpdateCheckInterval(qint64 seconds) = 0;
    // Removes the downloads of earlier runs in the background; never while a download or an
    // install is under way.
    virtual void removeStaleDownloads() = 0;
};

// The updater's window: one download and install, shown to the user.
class UpdateSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the updater")
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(bool verified READ verified NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString filePath READ filePath NOTIFY changed)
    Q_PROPERTY(bool canInstall READ canInstall NOTIFY changed)
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY changed)
public:
    enum class Phase {
        Checking,    // reading the feed
        Found,       // a newer version: Install or Cancel
        UpToDate,    // nothing newer
        Downloading, // fetching the package
        Installing,  // verified; the installer runs as root
        Installed,   // the package was installed: the new version starts next time
        ShownFile,   // verified, but this program was not installed by its package: the file is shown
        Failed,      // see message
    };
    Q_ENUM(Phase)

    using QObject::QObject;
    Phase phase() const { return m_phase; }
    QString version() const { return m_version; }
    bool verified() const { return m_verified; }
    QString message() const { return m_message; }
    QString filePath() const { return m_filePath; }
    bool canInstall() const { return m_phase == Phase::Found; }
    // The window's title, a text key formatted with the version: the version found
    // ("updates_available_title"), once installed the version installed
    // ("update_window_installed_title"), and before any is found "updates_ready_title".
    QString titleKey() const;

    Q_INVOKABLE void install();
    Q_INVOKABLE void cancel();

    void set(Phase phase, const QString& message = {});
    void setVersion(const QString& v);
    void setVerified(bool v);
    void setFilePath(const QString& p);

signals:
    void changed();
    void installRequested();
    void cancelRequested();

private:
    Phase m_phase = Phase::Checking;
    QString m_version;
    bool m_verified = false;
    QString m_message;
    QString m_filePath;
};

// Why a download was refused.
enum class PackageCheck { Verified, NoKey, WrongLength, WrongDigest, NoSignature, BadSignature };
// The checks of a downloaded package at `path`: its length as it lies on disk, its SHA-256 as it
// arrived (`digest`, lower-case hex) and its Ed25519 signature by the build's key over the file
// itself.
PackageCheck checkPackageFile(
    const QString& path, const QString& digest, const UpdateRelease& release, const std::optional<updatesig::PublicKey>& key);
QString packageCheckText(PackageCheck check);

class PackageDownload;

// The exact texts of two errors the update card recognises.
QString feedParseErrorText();
QString runningFromDownloadLocationText();

// Our updater: the feed of our own format over HTTPS, downloads into our cache folder, the
// checks above, and the install through the privileged helper.
class ZirezuvUpdater final : public QObject, public UpdaterDriver {
    Q_OBJECT
public:
    struct Services {
        HttpClient* http = nullptr;   // nullptr: HttpClient::shared()
        AdminShell* admin = nullptr;  // nullptr: AdminShell::shared()
        const Clock* clock = nullptr; // nullptr: the system clock
        UpdaterPaths paths;
        std::optional<updatesig::PublicKey> publicKey; // nothing: nothing is ever installed
        QString currentVersion;
        QString currentBuild;
        // How this program was installed (blocking; called on a worker).
        std::function<Installation()> installation;
        // Shows the session's window (the user's check); nothing: no window.
        std::function<void(UpdateSession*)> presentSession;
    };

    explicit ZirezuvUpdater(Services services, QObject* parent = nullptr);
    ~ZirezuvUpdater() override;

    void setDelegate(UpdaterDelegate* delegate) override { m_delegate = delegate; }
    std::optional<QString> startUpdater() override;
    bool canCheckForUpdates() const override;
    void checkForUpdateInformation() override;
    void checkForUpdates() override;
    void setAutomaticallyChecksForUpdates(bool on) override;
    void setUpdateCheckInterval(qint64 seconds) override { m_intervalSeconds = seconds; }
    void removeStaleDownloads() override;

    bool automaticallyChecksForUpdates() const { return m_automatic; }
    qint64 updateCheckInterval() const { return m_intervalSeconds; }
    UpdateSession* session() const { return m_session; }
    // Waits until the file work queued so far is done (tests, and the end of the run).
    void waitForFileWork();

private:
    void probe(bool withSession);
    void feedArrived(quint64 run, bool withSession, const HttpResponse& response);
    void startDownload();
    void downloadArrived(quint64 run, const HttpResponse& response, const std::shared_ptr<PackageDownload>& download);
    void downloadChecked(quint64 run, const QString& path, const QString& failure);
    void installFinished(quint64 run, int status, const QString& message);
    void finishSession();
    void automaticTick();
    void setFileWorkPending(bool pending);

    Services m_s;
    UpdaterDelegate* m_delegate = nullptr;
    bool m_started = false;
    bool m_probing = false;
    bool m_fileWorkPending = false;                                                             // a download or an install is under way
    std::shared_ptr<std::atomic<bool>> m_busyFlag = std::make_shared<std::atomic<bool>>(false); // the same, for the file queue
    bool m_automatic = false;
    qint64 m_intervalSeconds = 86400;
    QDateTime m_lastAutomatic;
    quint64 m_run = 0;
    std::optional<FoundUpdate> m_found;
    std::shared_ptr<PackageDownload> m_download; // the package on its way, if any
    QPointer<UpdateSession> m_session;
    QTimer m_automaticTimer;
    QThreadPool m_fileQueue; // one thread: stale removal, package writes, checks and the install
};

} // namespace sz::settings
