#pragma once

#include "settings/LaunchAtLogin.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace sz {
class Authenticator;
class Defaults;
} // namespace sz

namespace sz::settings {

class SelfUninstallManager;

// What the settings screen reaches of the services around it.
struct SettingsServices {
    Defaults* defaults = nullptr;               // nullptr: Defaults::standard()
    Authenticator* authenticator = nullptr;     // nullptr: Authenticator::shared()
    std::optional<LaunchAtLogin> launchAtLogin; // none: the running program's entry
    std::function<bool()> hasBattery;           // none: no battery
    QObject* permissionManager = nullptr;       // nullptr: the shared checklist
    QObject* updateManager = nullptr;           // the edition's update manager, for the update card
    // The self-uninstaller, whose removal takes the login entry away with the program: the
    // switch reads the entry again once it has run. nullptr: none in this run.
    SelfUninstallManager* uninstaller = nullptr;
    // Runs `work` off the main thread and `done` back on it (tests run both at once).
    std::function<void(std::function<void()> work, std::function<void()> done)> background;
    std::function<void()> quit; // none: the application's quit
};

// The state of the settings screen: its stored settings with their defaults, the guarded Touch
// ID switch, launch at login, the sidebar tool switches, and the refreshes of the permissions
// while the screen is shown. Lives on the main thread.
class SettingsManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY settingsChanged)
    Q_PROPERTY(QStringList languageOptions READ languageOptions CONSTANT)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(
        bool cleanupCompletionSoundEnabled READ cleanupCompletionSoundEnabled WRITE setCleanupCompletionSoundEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool cleanupCompletionNotificationEnabled READ cleanupCompletionNotificationEnabled WRITE
            setCleanupCompletionNotificationEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool enableTransitions READ enableTransitions WRITE setEnableTransitions NOTIFY settingsChanged)
    Q_PROPERTY(bool requireTouchIDForCleanup READ requireTouchIDForCleanup NOTIFY settingsChanged)
    Q_PROPERTY(bool isAuthenticating READ isAuthenticating NOTIFY authenticationChanged)
    Q_PROPERTY(QString authenticationNotice READ authenticationNotice NOTIFY authenticationChanged)
    Q_PROPERTY(QVariantList toolRows READ toolRows NOTIFY settingsChanged)
    Q_PROPERTY(bool hasBattery READ hasBattery CONSTANT)
    Q_PROPERTY(QObject* permissionManager READ permissionManager WRITE setPermissionManager NOTIFY permissionManagerChanged)
    Q_PROPERTY(QObject* updateManager READ updateManager CONSTANT)
    // The restart prompt: up while an update installed in this run waits for the program to be
    // opened again, until the user closes it (or quits, which is its one action).
    Q_PROPERTY(bool showRestartAlert READ showRestartAlert WRITE setShowRestartAlert NOTIFY restartAlertChanged)
    Q_PROPERTY(QString restartAlertTitle READ restartAlertTitle NOTIFY restartAlertChanged)
    Q_PROPERTY(QString restartAlertMessage READ restartAlertMessage NOTIFY restartAlertChanged)
    Q_PROPERTY(QString restartAlertButton READ restartAlertButton NOTIFY restartAlertChanged)
public:
    explicit SettingsManager(QObject* parent = nullptr);
    explicit SettingsManager(SettingsServices services, QObject* parent = nullptr);
    ~SettingsManager() override;

    QString language() const;
    void setLanguage(const QString& code);
    QStringList languageOptions() const;
    Q_INVOKABLE QString languageLabel(const QString& code) const;

    // Whether the autostart entry exists, as last read back.
    bool launchAtLogin() const { return m_launchAtLogin; }
    // Writes or removes the entry, then stores "launchAtLogin"; the switch then shows what the
    // entry is.
    Q_INVOKABLE void setLaunchAtLogin(bool enabled);

    bool cleanupCompletionSoundEnabled() const;
    void setCleanupCompletionSoundEnabled(bool on);
    bool cleanupCompletionNotificationEnabled() const;
    void setCleanupCompletionNotificationEnabled(bool on);
    bool enableTransitions() const;
    void setEnableTransitions(bool on);

    bool requireTouchIDForCleanup() const;
    // The guarded switch: asks for authentication and stores `wanted` only when it succeeds.
    // When no one can be asked, it can still be switched off (the gate is a setting of the user,
    // not a boundary), and switching it on is refused with a notice that says why.
    Q_INVOKABLE void requestTouchIDChange(bool wanted);
    bool isAuthenticating() const { return m_authenticating; }
    QString authenticationNotice() const { return m_authNotice; }

    // The sidebar tool rows: {item, titleKey, icon, key, isOn, isDisabled, caption}.
    QVariantList toolRows() const;
    Q_INVOKABLE void setToolShown(const QString& key, bool shown);
    bool hasBattery() const;

    QObject* permissionManager() const;
    // Another checklist than the shared one (the render scenes).
    void setPermissionManager(QObject* manager);
    QObject* updateManager() const { return m_s.updateManager; }

    bool showRestartAlert() const { return m_showRestartAlert; }
    // Writing false closes the prompt (the backdrop, the alert's dismissal); it does not come
    // back for the same installed version.
    void setShowRestartAlert(bool shown);
    QString restartAlertTitle() const { return m_restartTitle; }
    QString restartAlertMessage() const { return m_restartMessage; }
    QString restartAlertButton() const { return m_restartButton; }
    // The prompt's action: the program quits, so that it opens as the new version next time.
    Q_INVOKABLE void quitForRestart();

    // The screen came on screen: the autostart entry is read back. The permissions are not
    // checked here: the window checks them as the user opens the settings from the sidebar.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    // The application became active, or one of its windows became key, while the screen shows.
    Q_INVOKABLE void refreshPermissions();
    bool isShown() const { return m_shown; }

signals:
    void settingsChanged();
    void launchAtLoginChanged();
    // The switch wrote or removed the autostart entry; whatever lists the autostart entries reads
    // them again.
    void launchAtLoginEntryWritten();
    void authenticationChanged();
    void permissionManagerChanged();
    void restartAlertChanged();

private:
    Defaults& defaults() const;
    void setBoolSetting(const char* key, bool on);
    void readBackLaunchAtLogin();
    void setAuthNotice(const QString& text);
    void updateInstalledChanged();

    SettingsServices m_s;
    LaunchAtLogin m_entry;
    bool m_launchAtLogin = false;
    bool m_authenticating = false;
    bool m_shown = false;
    QString m_authNotice;
    bool m_showRestartAlert = false;
    QString m_restartTitle, m_restartMessage, m_restartButton;
    QString m_restartOfferedFor; // the installed version the prompt was raised for
    quint64 m_entryToken = 0;
};

} // namespace sz::settings
