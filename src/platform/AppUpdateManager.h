#pragma once

#include <QObject>
#include <QString>

namespace sz {

// The driver of the self-update framework, as the rest of the application sees it: the flags
// of the last probe and the operations that start one. The updater provides the implementation
// and installs it as this edition's instance; until then a stand-in that can never check is in
// place, so every screen that shows update state still works.
class AppUpdateManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY updateAvailableChanged)
    Q_PROPERTY(QString availableVersion READ availableVersion NOTIFY availableVersionChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(QString installedVersion READ installedVersion NOTIFY installedVersionChanged)
    // The last check could not start (no update address, the updater refused to start) or ended
    // without an answer (the feed could not be read): nothing is known of updates, and
    // statusMessage says why. False while a check runs and after one that answered.
    Q_PROPERTY(bool checkFailed READ checkFailed NOTIFY checkFailedChanged)
public:
    using QObject::QObject;

    // This edition's instance ("zirezuv"), created on first use.
    static AppUpdateManager& zirezuv();
    static void setZirezuv(AppUpdateManager* manager); // nullptr restores the stand-in

    bool isChecking() const { return m_isChecking; }
    bool updateAvailable() const { return m_updateAvailable; }
    QString availableVersion() const { return m_availableVersion; }
    QString statusMessage() const { return m_statusMessage; }
    // The version an update installed while this program runs (it starts with the next launch);
    // empty while none was.
    QString installedVersion() const { return m_installedVersion; }
    bool checkFailed() const { return m_checkFailed; }

    // Starts the framework and, on success, the due automatic check.
    virtual void start() = 0;
    // The silent probe for update information: nothing when a check cannot start now.
    Q_INVOKABLE virtual void checkForUpdateInformation() = 0;
    // Whether the framework can start a check now.
    Q_INVOKABLE virtual bool canCheckForUpdates() const = 0;
    // The user-initiated check with the framework's own window.
    Q_INVOKABLE virtual void checkForUpdates() = 0;
    // The user's "Check Now": like the probe, but it always shows that it checks and then the
    // result, or why no check could run.
    Q_INVOKABLE virtual void checkNow() { checkForUpdateInformation(); }

signals:
    void isCheckingChanged();
    void updateAvailableChanged();
    void availableVersionChanged();
    void statusMessageChanged();
    void installedVersionChanged();
    void checkFailedChanged();
    // Emitted once every flag of a finished probe is stored.
    void probeFinished();

protected:
    void setChecking(bool v);
    void setUpdateAvailable(bool v);
    void setAvailableVersion(const QString& v);
    void setStatusMessage(const QString& v);
    void setInstalledVersion(const QString& v);
    void setCheckFailed(bool v);

private:
    bool m_isChecking = false;
    bool m_updateAvailable = false;
    QString m_availableVersion;
    QString m_statusMessage;
    QString m_installedVersion;
    bool m_checkFailed = false;
};

// The stand-in: it cannot check.
class UnavailableUpdateManager final : public AppUpdateManager {
    Q_OBJECT
public:
    explicit UnavailableUpdateManager(QObject* parent = nullptr) : AppUpdateManager(parent) { setCheckFailed(true); }
    void start() override {}
    void checkForUpdateInformation() override {}
    bool canCheckForUpdates() const override { return false; }
    void checkForUpdates() override {}
};

} // namespace sz
