#pragma once

#include "platform/AppUpdateManager.h"
#include "platform/LocalNotifications.h"
#include "settings/UpdateSchedule.h"
#include "settings/UpdaterEngine.h"

#include <QDateTime>
#include <QThreadPool>
#include <QUrl>
#include <qqmlintegration.h>

#include <functional>
#include <optional>

namespace sz {
class Clock;
class Defaults;
} // namespace sz

namespace sz::settings {

// The update service of one edition: drives the updater, turns its reports into the published
// state of AppUpdateManager, posts the update notification, keeps the updater log and reports a
// downloaded update. Main thread only.
class ZirezuvUpdateManager final : public AppUpdateManager, public UpdaterDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the application's update service")
    Q_PROPERTY(QString frequency READ frequencyText WRITE setFrequencyText NOTIFY frequencyChanged)
public:
    static constexpr const char* kCategory = "APP_UPDATE_AVAILABLE";
    static constexpr const char* kInstallAction = "INSTALL_UPDATE";
    static constexpr const char* kRequestPrefix = "app-update-";

    struct Services {
        Defaults* defaults = nullptr;                // nullptr: Defaults::standard()
        const Clock* clock = nullptr;                // nullptr: the system clock
        LocalNotifications* notifications = nullptr; // nullptr: LocalNotifications::shared()
        UpdaterDriver* updater = nullptr;            // required
        UpdaterPaths paths;                          // the updater log
        // The service's address ("https://host"); nothing: updates are not configured.
        std::function<std::optional<QUrl>()> serviceBase;
        // The update-downloaded report (product, previous version, new version).
        std::function<void(const QString&, const QString&, const QString&)> reportDownloaded;
        std::optional<QString> runningShortVersion; // nothing: "unknown" in the report
        // Opens the updater's window on the running edition's instance (the notification's
        // install action); nothing: this instance.
        std::function<void()> presentUpdateInstaller;
    };

    ZirezuvUpdateManager(AppUpdateConfiguration configuration, Services services, QObject* parent = nullptr);
    ~ZirezuvUpdateManager() override;

    const AppUpdateConfiguration& configuration() const { return m_config; }

    // AppUpdateManager
    void start() override;
    void checkForUpdateInformation() override; // the user's probe
    bool canCheckForUpdates() const override;
    void checkForUpdates() override; // the updater's own window
    void checkNow() override;

    AppUpdateCheckFrequency frequency() const { return m_frequency; }
    void setFrequency(AppUpdateCheckFrequency frequency);
    QString frequencyText() const { return rawValue(m_frequency); }
    // A text that names no case selects daily.
    void setFrequencyText(const QString& text);
    void saveFrequency();
    void applyFrequency();

    void performScheduledCheckIfDue();
    void notifyUpdateAvailable(const QString& version);
    void postUpdateNotification(const QString& version);
    void handleNotificationResponse(const LocalNotifications::Response& response);
    void logUpdaterError(const QString& description, const QString& context);

    // Waits for the updater log writes (tests).
    void waitForLog() { m_logQueue.waitForDone(); }

    // UpdaterDelegate
    QString feedURLString() override;
    void didFindValidUpdate(const FoundUpdate& update) override;
    void didDownloadUpdate(const FoundUpdate& update) override;
    void didInstallUpdate(const FoundUpdate& update) override;
    void didNotFindUpdate() override;
    void didNotFindUpdateWithError(const QString& description) override;
    void didAbortWithError(const QString& description) override;

signals:
    void frequencyChanged();

private:
    void markProbeStarted();
    void markScheduledCheckStarted();
    void finishCheckThatCannotRun();
    void registerNotificationCategory();
    // Shows a status that is worded again whenever the interface language changes; a text that
    // came from elsewhere (the updater's own error) is kept as it is.
    void showStatus(std::function<QString()> words);
    Defaults& defaults() const;
    QDateTime now() const;
    LocalNotifications& notifications() const;

    AppUpdateConfiguration m_config;
    Services m_s;
    AppUpdateCheckFrequency m_frequency;
    bool m_started = false;
    std::function<QString()> m_statusWords;
    // Why the updater did not start (no check can run in this process); empty once it did.
    std::function<QString()> m_startFailure;
    QThreadPool m_logQueue; // one thread: the log's lines in order, off the main thread
};

} // namespace sz::settings
