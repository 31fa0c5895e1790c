#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace sz {
class Defaults;
class LocalNotifications;
} // namespace sz

namespace sz::monitor {

class MenuMonitorManager;

// The system monitor screen's state and handlers: sampling while the screen is shown, the
// menu-bar monitor switch, a new refresh rate, the notification permission, the open process
// lists and their 5 s reload. While the screen is shown its cards stay live whatever the
// menu-bar monitor's switch says; leaving the screen stops sampling unless the menu-bar monitor
// is on. Main thread.
class MonitorScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* manager READ managerObject CONSTANT)
    Q_PROPERTY(QString notificationStatus READ notificationStatus NOTIFY notificationStatusChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool cpuListOpen READ cpuListOpen NOTIFY listsChanged)
    Q_PROPERTY(bool ramListOpen READ ramListOpen NOTIFY listsChanged)
    Q_PROPERTY(bool diskListOpen READ diskListOpen NOTIFY listsChanged)
    Q_PROPERTY(bool networkListOpen READ networkListOpen NOTIFY listsChanged)
    Q_PROPERTY(bool assertionsListOpen READ assertionsListOpen NOTIFY listsChanged)
public:
    // The shared sampler, the standard settings and the desktop's notifications.
    explicit MonitorScreenState(QObject* parent = nullptr);
    MonitorScreenState(MenuMonitorManager& manager, Defaults& defaults, LocalNotifications& notifications,
        std::function<void()> unlockMenuSentinel, QObject* parent = nullptr);
    ~MonitorScreenState() override;

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    // "cpu", "ram", "disk", "network" or "assertions": opening a list loads it once.
    Q_INVOKABLE void toggleList(const QString& list);
    // Every 5 s while shown: the open lists of shown metrics load again.
    Q_INVOKABLE void tick();
    // The terminate button of a row: only for the process that started at `startTime`.
    Q_INVOKABLE void terminate(qint64 pid, quint64 startTime);

    QObject* managerObject() const;
    QString notificationStatus() const { return m_status; }
    bool isVisible() const { return m_visible; }
    bool cpuListOpen() const { return m_cpu; }
    bool ramListOpen() const { return m_ram; }
    bool diskListOpen() const { return m_disk; }
    bool networkListOpen() const { return m_network; }
    bool assertionsListOpen() const { return m_assertions; }
    bool anyAlertEnabled() const;
    double interval() const;

signals:
    void notificationStatusChanged();
    void visibleChanged();
    void listsChanged();

private:
    void settingChanged(const QString& key);
    void refreshNotificationStatus();
    void requestNotificationsIfNeeded();
    void setStatus(const QString& status);

    MenuMonitorManager& m_manager;
    Defaults& m_defaults;
    LocalNotifications& m_notifications;
    std::function<void()> m_unlockMenuSentinel;
    QString m_status = QStringLiteral("notDetermined");
    bool m_visible = false;
    bool m_cpu = false, m_ram = false, m_disk = false, m_network = false, m_assertions = false;
    bool m_anyAlert = false;
    bool m_menuMonitor = false;
    bool m_healthNotifications = true;
    QTimer m_timer;
};

} // namespace sz::monitor
