#pragma once

#include "monitor/MonitorAlerts.h"

#include <QObject>
#include <QQmlEngine>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QQuickWindow;
class QTimer;

namespace sz::monitor {

// What the toast needs of the shell's status item.
class ToastStatusItem {
public:
    virtual ~ToastStatusItem() = default;
    virtual bool isPopoverShown() const = 0;
    // The tray icon on the screen; empty where the tray does not say (StatusNotifierItem).
    virtual QRect iconGeometry() const = 0;
};

// The toast's window. Opening it again replaces what it shows.
class ToastWindow {
public:
    virtual ~ToastWindow() = default;
    // `position` is the window's top-left corner; nothing lets the window system place it.
    virtual void open(const QString& title, const QString& message, const QString& icon, std::optional<QPoint> position) = 0;
    virtual void close() = 0;
};

// The automatic dismissal, one at a time.
class DismissTimer {
public:
    virtual ~DismissTimer() = default;
    virtual void start(int milliseconds, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
};

// Under the tray icon, centred on it and kept on the screen, when the tray gives its place;
// else at the top trailing corner of the available area (a gap of 8 from its edges).
QPoint toastPosition(const QRect& icon, const QRect& area, const QSize& size);

// The menu-bar alert toast: one 290-point frameless window at a time, closed after 5 s or by its
// button. A new toast or a close cancels the pending dismissal, so an earlier timer never closes a
// later toast. It declines without a status item and while the status item's popover is shown.
// Main thread.
class MenuBarAlertToastManager : public QObject, public AlertToast {
    Q_OBJECT
public:
    static constexpr int kWidth = 290;
    static constexpr int kHeight = 68;
    static constexpr int kDismissMilliseconds = 5000;

    MenuBarAlertToastManager(ToastWindow& window, DismissTimer& timer, std::function<QRect()> screenArea, QObject* parent = nullptr);
    // The application's, over a window of its own.
    static MenuBarAlertToastManager& shared();

    // The shell sets it when it builds the status item and clears it (nullptr) when it removes it.
    void setStatusItem(ToastStatusItem* item) { m_statusItem = item; }
    ToastStatusItem* statusItem() const { return m_statusItem; }

    void show(const QString& title, const QString& message, const QString& icon) override;
    Q_INVOKABLE void dismiss();
    bool isShowing() const { return m_showing; }

private:
    ToastWindow& m_window;
    DismissTimer& m_timer;
    std::function<QRect()> m_screenArea;
    ToastStatusItem* m_statusItem = nullptr;
    bool m_showing = false;
};

// What the toast's view shows and is told, typed: the texts, when to appear and go, and its
// close button.
class AlertToastModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("provided by the toast window")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
public:
    using QObject::QObject;
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QString icon() const { return m_icon; }
    void set(const QString& title, const QString& message, const QString& icon);
    // The view's close button.
    Q_INVOKABLE void close() { emit closeClicked(); }

signals:
    void changed();
    void appearRequested();
    void disappearRequested();
    void closeClicked();

private:
    QString m_title;
    QString m_message;
    QString m_icon;
};

// The toast window from MenuBarAlertToastView.qml, in an engine of its own made on first use.
class QmlToastWindow final : public QObject, public ToastWindow {
    Q_OBJECT
public:
    explicit QmlToastWindow(QObject* parent = nullptr);
    ~QmlToastWindow() override;
    void open(const QString& title, const QString& message, const QString& icon, std::optional<QPoint> position) override;
    void close() override;
    // Asked for by the window's close button.
    std::function<void()> onCloseClicked;

private:
    std::unique_ptr<QQmlEngine> m_engine;
    AlertToastModel m_model;
    QPointer<QQuickWindow> m_window;
};

class QtDismissTimer final : public DismissTimer {
public:
    QtDismissTimer();
    ~QtDismissTimer() override;
    void start(int milliseconds, std::function<void()> fire) override;
    void cancel() override;

private:
    std::unique_ptr<QTimer> m_timer;
    std::function<void()> m_fire;
};

} // namespace sz::monitor
