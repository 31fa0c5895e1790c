#include "monitor/MenuBarAlertToast.h"

#include "platform/Log.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace sz::monitor {

QPoint toastPosition(const QRect& icon, const QRect& area, const QSize& size)
{
    const int gap = 8;
    if (icon.isValid() && !icon.isEmpty()) {
        int x = icon.center().x() - size.width() / 2;
        int y = icon.bottom() + 1 + 4;
        if (area.isValid()) {
            if (y + size.height() > area.bottom() + 1) // a panel at the bottom: above the icon
                y = icon.top() - 4 - size.height();
            x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
            y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
        }
        return {x, y};
    }
    return {area.right() + 1 - gap - size.width(), area.top() + gap};
}

MenuBarAlertToastManager::MenuBarAlertToastManager(
    ToastWindow& window, DismissTimer& timer, std::function<QRect()> screenArea, QObject* parent)
    : QObject(parent),
      m_window(window),
      m_timer(timer),
      m_screenArea(std::move(screenArea))
{
}

MenuBarAlertToastManager& MenuBarAlertToastManager::shared()
{
    static QmlToastWindow* window = new QmlToastWindow;
    static QtDismissTimer timer;
    static MenuBarAlertToastManager* manager = [] {
        auto* m = new MenuBarAlertToastManager(*window, timer, [] {
            QScreen* s = QGuiApplication::primaryScreen();
            return s ? s->availableGeometry() : QRect();
        });
        window->onCloseClicked = [m] { m->dismiss(); };
        return m;
    }();
    return *manager;
}

void MenuBarAlertToastManager::show(const QString& title, const QString& message, const QString& icon)
{
    if (!m_statusItem || m_statusItem->isPopoverShown())
        return;
    m_timer.cancel();
    if (m_showing)
        m_window.close();
    // Wayland gives clients no say over where a window goes: the compositor places the toast.
    std::optional<QPoint> position;
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        position = toastPosition(m_statusItem->iconGeometry(), m_screenArea ? m_screenArea() : QRect(), QSize(kWidth, kHeight));
    m_window.open(title, message, icon, position);
    m_showing = true;
    QPointer<MenuBarAlertToastManager> self(this);
    m_timer.start(kDismissMilliseconds, [self] {
        if (self)
            self->dismiss();
    });
}

void MenuBarAlertToastManager::dismiss()
{
    m_timer.cancel();
    if (!m_showing)
        return;
    m_window.close();
    m_showing = false;
}

QmlToastWindow::QmlToastWindow(QObject* parent) : QObject(parent)
{
    connect(&m_model, &AlertToastModel::closeClicked, this, [this] {
        if (onCloseClicked)
            onCloseClicked();
    });
}
QmlToastWindow::~QmlToastWindow()
{
    if (m_window)
        delete m_window.data();
}

void QmlToastWindow::open(const QString& title, const QString& message, const QString& icon, std::optional<QPoint> position)
{
    if (!m_window) {
        if (!m_engine) {
            m_engine = std::make_unique<QQmlEngine>();
            m_engine->addImportPath(QStringLiteral("qrc:/"));
        }
        QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/Sorvana/Monitor/MenuBarAlertToastView.qml")));
        QObject* created = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&m_model)}});
        m_window = qobject_cast<QQuickWindow*>(created);
        if (!m_window) {
            Log::diagnostic(QStringLiteral("Monitor"), QStringLiteral("could not build the alert toast: ") + component.errorString());
            delete created;
            return;
        }
    }
    m_model.set(title, message, icon);
    if (position)
        m_window->setPosition(*position);
    emit m_model.appearRequested();
}

void QmlToastWindow::close()
{
    if (m_window)
        emit m_model.disappearRequested();
}

void AlertToastModel::set(const QString& title, const QString& message, const QString& icon)
{
    m_title = title;
    m_message = message;
    m_icon = icon;
    emit changed();
}

QtDismissTimer::QtDismissTimer() : m_timer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
        auto fire = std::move(m_fire);
        m_fire = nullptr;
        if (fire)
            fire();
    });
}
QtDismissTimer::~QtDismissTimer() = default;

void QtDismissTimer::start(int ms, std::function<void()> fire)
{
    m_fire = std::move(fire);
    m_timer->start(ms);
}

void QtDismissTimer::cancel()
{
    m_timer->stop();
    m_fire = nullptr;
}

} // namespace sz::monitor
