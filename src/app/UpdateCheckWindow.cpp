#include "app/UpdateCheckWindow.h"

#include "platform/PanelPresence.h"

#include "platform/AppUpdateManager.h"
#include "platform/Log.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

namespace sz {

UpdateCheckPopupModel::UpdateCheckPopupModel(AppUpdateManager& manager, bool translucent, QObject* parent)
    : QObject(parent),
      m_manager(manager),
      m_translucent(translucent)
{
    connect(&m_manager, &AppUpdateManager::isCheckingChanged, this, &UpdateCheckPopupModel::contentChanged);
    connect(&m_manager, &AppUpdateManager::updateAvailableChanged, this, &UpdateCheckPopupModel::contentChanged);
    connect(&m_manager, &AppUpdateManager::checkFailedChanged, this, &UpdateCheckPopupModel::contentChanged);
    connect(&m_manager, &AppUpdateManager::statusMessageChanged, this, &UpdateCheckPopupModel::contentChanged);
    // Decided after the manager has stored every flag of what it reports, so the end of a
    // probe is judged with the probe's own outcome.
    connect(
        &m_manager, &AppUpdateManager::isCheckingChanged, this, [this] { checkingDelivered(m_manager.isChecking()); }, Qt::QueuedConnection);
}

UpdateCheckPopupModel::Content UpdateCheckPopupModel::content() const
{
    if (m_manager.isChecking())
        return Content::Checking;
    if (m_manager.updateAvailable())
        return Content::UpdateFound;
    if (m_manager.checkFailed())
        return Content::CouldNotCheck;
    return Content::UpToDate;
}

QString UpdateCheckPopupModel::failureReason() const
{
    return content() == Content::CouldNotCheck ? m_manager.statusMessage().trimmed() : QString();
}

void UpdateCheckPopupModel::appeared()
{
    if (!m_visible) {
        m_visible = true;
        emit isVisibleChanged();
    }
    QTimer::singleShot(kArmDelayMs, this, &UpdateCheckPopupModel::arm);
}

void UpdateCheckPopupModel::arm()
{
    if (m_started)
        return;
    m_started = true;
    emit hasStartedChanged();
}

void UpdateCheckPopupModel::ok() { dismiss(false); }

void UpdateCheckPopupModel::checkingDelivered(bool checking)
{
    if (checking || !m_started || !m_manager.updateAvailable())
        return;
    dismiss(true);
}

void UpdateCheckPopupModel::dismiss(bool handOver)
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    m_visible = false;
    emit isVisibleChanged();
    QTimer::singleShot(kFadeOutMs, this, [this, handOver] { emit dismissed(handOver); });
}

// ---------------------------------------------------------------------------------------------

UpdateCheckWindowManager::UpdateCheckWindowManager(QQmlEngine* engine, AppUpdateManager& manager, QObject* parent)
    : QObject(parent),
      m_engine(engine),
      m_manager(manager)
{
}

UpdateCheckWindowManager::~UpdateCheckWindowManager()
{
    if (m_window)
        delete m_window.data();
}

void UpdateCheckWindowManager::show()
{
    if (!m_window) {
        auto* model = new UpdateCheckPopupModel(m_manager, panel::windowsCanBeTranslucent(), this);
        QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Sorvana/App/UpdateCheckPopupView.qml")));
        QObject* created = component.createWithInitialProperties({{QStringLiteral("popup"), QVariant::fromValue(model)}});
        auto* window = qobject_cast<QQuickWindow*>(created);
        if (!window) {
            Log::diagnostic(QStringLiteral("UpdateCheck"), QStringLiteral("could not build the card: ") + component.errorString());
            delete created;
            delete model;
            m_manager.checkForUpdateInformation();
            return;
        }
        m_window = window;
        m_model = model;
        // A floating card that takes the keyboard when it shows (Return on its OK, Escape): a window
        // that refuses the focus gets no key at all on X11, not even after a click inside it.
        window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        // A card of the program, not a program of its own in the panel's task list.
        panel::keepOffTaskbar(*window);
        // Placed where a 360 × 120 panel is centred; its height follows the card (the view binds
        // it), so a card with a reason under its outcome is not cut off.
        // The window itself is larger than the card by the room of its shadow, which the card
        // lies inside of.
        const QPoint cardAt(model->cardLeft(), model->cardTop());
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            window->setPosition(area.center() - QPoint(180, 60) - cardAt);
        }
        connect(model, &UpdateCheckPopupModel::dismissed, this, [this](bool handOver) {
            close([this, handOver] {
                if (handOver && m_manager.canCheckForUpdates())
                    m_manager.checkForUpdates();
            });
        });
    }
    // Shown in front with the keyboard, from the window's menu as from the tray's (where no window
    // of the program may have the focus). The window that had it has it back when the card goes.
    if (QWindow* focused = QGuiApplication::focusWindow(); focused && focused != m_window)
        m_focusBefore = focused;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
    m_manager.checkForUpdateInformation();
}

void UpdateCheckWindowManager::close(std::function<void()> completion)
{
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
    }
    m_window = nullptr;
    if (m_focusBefore && m_focusBefore->isVisible())
        m_focusBefore->requestActivate();
    m_focusBefore = nullptr;
    if (m_model)
        m_model->deleteLater();
    m_model = nullptr;
    if (completion)
        completion();
}

} // namespace sz
