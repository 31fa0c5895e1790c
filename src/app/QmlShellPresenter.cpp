/*
 * Puts the shell's windows and alerts on screen. QML windows go through create, which hands the
 * scene a WindowActions object; a click comes back as a named action whose handler calls the
 * delegate or this presenter. Handlers hold a guarded pointer to the presenter and test it first,
 * because a window can still deliver a click after the presenter is gone. The drop failure and the
 * plain storage alert are message boxes instead, and those block until answered.
 */
#include "app/QmlShellPresenter.h"

#include "app/Application.h"

#include "app/UpdateCheckWindow.h"
#include "platform/PanelPresence.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/AppUpdateManager.h"
#include "platform/Log.h"
#include "platform/RunningApps.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace sz {

namespace {

// These strings travel to the scene as button ids and come back with "confirm", where actionFromId
// reads them.
QString actionId(ZirezuvDropAction a)
{
    switch (a) {
    case ZirezuvDropAction::moveAppToTrash: return QStringLiteral("moveAppToTrash");
    case ZirezuvDropAction::deletePermanently: return QStringLiteral("deletePermanently");
    case ZirezuvDropAction::cleanAndEject: return QStringLiteral("cleanAndEject");
    case ZirezuvDropAction::ejectOnly: return QStringLiteral("ejectOnly");
    }
    return {};
}

// Compares against actionId itself, so the two directions cannot disagree. A new action must join
// this list as well, or its button will be shown but confirming it will do nothing.
std::optional<ZirezuvDropAction> actionFromId(const QString& id)
{
    for (ZirezuvDropAction a : {ZirezuvDropAction::moveAppToTrash, ZirezuvDropAction::deletePermanently, ZirezuvDropAction::cleanAndEject,
             ZirezuvDropAction::ejectOnly})
        if (actionId(a) == id)
            return a;
    return std::nullopt;
}

QString kindId(ZirezuvDropKind k)
{
    switch (k) {
    case ZirezuvDropKind::appToTrash: return QStringLiteral("appToTrash");
    case ZirezuvDropKind::permanentDelete: return QStringLiteral("permanentDelete");
    case ZirezuvDropKind::volume: return QStringLiteral("volume");
    }
    return {};
}

} // namespace

void WindowActions::trigger(const QString& name, const QVariant& argument)
{
    // A name without a handler is ignored silently, so a misspelled action in a scene shows up as
    // a dead button.
    const auto it = m_handlers.constFind(name);
    if (it != m_handlers.constEnd())
        (*it)(argument);
}

QmlShellPresenter::QmlShellPresenter(QQmlEngine* engine, QObject* parent)
    : QObject(parent),
      m_engine(engine),
      m_updates(std::make_unique<UpdateCheckWindowManager>(engine, AppUpdateManager::zirezuv()))
{
}

QmlShellPresenter::~QmlShellPresenter()
{
    // The pointers are guarded, so a window that is already gone reads as null and deleting it
    // does nothing. The main window is not in this list and is left alone.
    for (QQuickWindow* w : {m_dropWindow.data(), m_dropTarget.data(), m_storagePrompt.data()})
        delete w;
}

// Takes ownership of `actions` in either case: the window becomes its parent on success, and on
// failure it is deleted before null is returned. Callers must register their handlers beforehand
// and not touch the object after a null result.
QQuickWindow* QmlShellPresenter::create(const QString& file, QVariantMap properties, WindowActions* actions)
{
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Sorvana/App/") + file));
    // Passed with the initial properties so that the scene's first bindings already find it.
    properties.insert(QStringLiteral("actions"), QVariant::fromValue<QObject*>(actions));
    QObject* created = component.createWithInitialProperties(properties);
    auto* window = qobject_cast<QQuickWindow*>(created);
    // Reached when the component did not load, with `created` null, and also when its root is not
    // a window; the delete covers both.
    if (!window) {
        Log::diagnostic(QStringLiteral("Shell"), QStringLiteral("could not build %1: %2").arg(file, component.errorString()));
        delete created;
        delete actions;
        return nullptr;
    }
    // The actions live as long as their window.
    actions->setParent(window);
    // A card or the drop target of the program, not a program of its own in the panel.
    panel::keepOffTaskbar(*window);
    return window;
}

// Centres a window of `size` on the anchor, then pushes it inside the area. For an anchor at
// (1800, 100) of 120 by 120, a card of 400 by 300 and an area of 1920 by 1080 from the origin,
// centring gives (1660, 10); x may be at most 1920 - 400 = 1520, so the result is (1520, 10). An
// invalid area skips the second step.
QPoint positionOver(const QRect& anchor, const QSize& size, const QRect& area)
{
    QPoint at(anchor.x() + (anchor.width() - size.width()) / 2, anchor.y() + (anchor.height() - size.height()) / 2);
    if (area.isValid()) {
        // QRect::right() is the last column inside, hence the + 1. The inner max keeps the upper
        // bound from falling below the lower one, which std::clamp requires; a window wider than
        // the area then starts at its left edge.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    }
    return at;
}

QWindow* QmlShellPresenter::shownDropTarget() const { return m_dropTarget && m_dropTarget->isVisible() ? m_dropTarget.data() : nullptr; }

// Shows a window over the drop target while that is visible, and in the middle of the screen
// otherwise.
void QmlShellPresenter::presentOnDropRoad(QQuickWindow* window)
{
    QWindow* target = shownDropTarget();
    if (!target) {
        presentCentred(window);
        return;
    }
    // Tied to the target before it is shown, so the window system can keep it above the target
    // from the start.
    window->setTransientParent(target);
    QScreen* screen = target->screen() ? target->screen() : QGuiApplication::primaryScreen();
    window->setPosition(positionOver(target->frameGeometry(), window->size(), screen ? screen->availableGeometry() : QRect()));
    window->show();
    window->raise();
    window->requestActivate();
}

void QmlShellPresenter::presentCentred(QQuickWindow* window)
{
    if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        // The available geometry leaves out panels and docks, so the centre is that of the usable
        // area.
        const QRect area = screen->availableGeometry();
        window->setPosition(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
    window->show();
    window->raise();
    window->requestActivate();
}

bool QmlShellPresenter::hasVisibleMainWindow() const
{
    // A minimised window still reports itself as visible, so its state is tested separately.
    return m_mainWindow && m_mainWindow->isVisible() && !(m_mainWindow->windowStates() & Qt::WindowMinimized);
}

void QmlShellPresenter::openMainWindow()
{
    if (!m_mainWindow)
        return;
    // Clears the minimised bit alone, so a window that was maximised comes back maximised.
    if (m_mainWindow->windowStates() & Qt::WindowMinimized)
        m_mainWindow->setWindowStates(m_mainWindow->windowStates() & ~Qt::WindowMinimized);
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->requestActivate();
}

void QmlShellPresenter::showDropConfirmation(const ZirezuvDropRequest& request)
{
    const DropConfirmationTexts texts = drop::confirmationTexts(request);
    QVariantList buttons;
    for (ZirezuvDropAction a : drop::offeredActions(request.kind))
        buttons << QVariantMap{{QStringLiteral("id"), actionId(a)}, {QStringLiteral("title"), localized(drop::actionTitleKey(a))}};
    const QSize size = drop::confirmationSize(request.kind);

    auto* actions = new WindowActions();
    QPointer<QmlShellPresenter> self(this);
    actions->on(QStringLiteral("cancel"), [self](const QVariant&) {
        if (self && self->m_delegate)
            self->m_delegate->dismissDropWindow();
    });
    // The request is captured by value because the click arrives long after this function has
    // returned. An id that matches no action leaves the window open and starts nothing.
    actions->on(QStringLiteral("confirm"), [self, request](const QVariant& id) {
        const std::optional<ZirezuvDropAction> a = actionFromId(id.toString());
        if (self && self->m_delegate && a)
            self->m_delegate->finishDropAction(*a, request);
    });
    QQuickWindow* w = create(QStringLiteral("DropConfirmationView.qml"),
        {{QStringLiteral("kind"), kindId(request.kind)}, {QStringLiteral("symbol"), texts.symbol}, {QStringLiteral("titleText"), texts.title},
            {QStringLiteral("messageText"), texts.message}, {QStringLiteral("sizeLine"), texts.sizeLine},
            {QStringLiteral("buttons"), buttons}, {QStringLiteral("cardWidth"), size.width()}, {QStringLiteral("cardHeight"), size.height()}},
        actions);
    if (!w)
        return;
    // The old window goes only after the new one was built, so a failed build leaves it in place.
    // It must also go before m_dropWindow is set, or this call would close the new window.
    dismissDropWindow();
    m_dropWindow = w;
    presentOnDropRoad(w);
}

void QmlShellPresenter::showSafeUnlock(const ZirezuvDropRequest& request, const QList<ZirezuvProcessBlocker>& blockers)
{
    QVariantList rows;
    for (const ZirezuvProcessBlocker& b : blockers) {
        // Looked up again by process identifier for the icon; an application that has quit since
        // the inspection keeps its row with an empty icon name.
        const std::optional<RunningApps::App> app = RunningApps::shared().application(b.processIdentifier);
        rows << QVariantMap{{QStringLiteral("pid"), b.processIdentifier}, {QStringLiteral("name"), b.name},
            {QStringLiteral("pidText"), format(localized("manager_unlock_pid"), b.processIdentifier)},
            {QStringLiteral("iconName"), app ? app->iconName : QString()}};
    }
    auto* actions = new WindowActions();
    QPointer<QmlShellPresenter> self(this);
    actions->on(QStringLiteral("cancel"), [self](const QVariant&) {
        if (self && self->m_delegate)
            self->m_delegate->dismissDropWindow();
    });
    // The button sends the row's process identifier, and the request goes with it so that the
    // delegate still knows which drop is waiting.
    actions->on(QStringLiteral("closeApp"), [self, request](const QVariant& pid) {
        if (self && self->m_delegate)
            self->m_delegate->closeBlockingApp(pid.toInt(), request);
    });
    QQuickWindow* w = create(QStringLiteral("SafeUnlockView.qml"), {{QStringLiteral("blockers"), rows}}, actions);
    if (!w)
        return;
    dismissDropWindow();
    m_dropWindow = w;
    presentOnDropRoad(w);
}

// Closing hides the window at once, while its deletion waits for the event loop. Clearing the
// pointer here makes a second call harmless and keeps a dying window from being taken for the
// current one.
void QmlShellPresenter::dismissDropWindow()
{
    if (m_dropWindow) {
        m_dropWindow->close();
        m_dropWindow->deleteLater();
    }
    m_dropWindow = nullptr;
}

void QmlShellPresenter::showDropFailure(const QString& message)
{
    QMessageBox box(QMessageBox::Warning, localized("title"), localized("manager_drop_failed_title"));
    box.setInformativeText(message);
    box.addButton(localized("manager_drop_cancel"), QMessageBox::RejectRole);
    // Over the drop target, where the drop was made, and kept above it: the target stays on top
    // of every other window, and a modal alert under it would hold the program unseen.
    if (QWindow* target = shownDropTarget()) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        // Gives the box its real size before showing, which positionOver needs for centring.
        box.adjustSize();
        QScreen* screen = target->screen() ? target->screen() : QGuiApplication::primaryScreen();
        box.move(positionOver(target->frameGeometry(), box.size(), screen ? screen->availableGeometry() : QRect()));
        // Forces the native window into being; until then windowHandle() may be null and there
        // would be nothing to tie to the target.
        box.winId();
        if (QWindow* handle = box.windowHandle())
            handle->setTransientParent(target);
    }
    box.exec();
}

void QmlShellPresenter::showDropTarget()
{
    // Built on the first call and reused afterwards. Only the first showing is centred, so later
    // ones leave the target where it was moved to. After a failed build the pointer stays null and
    // the next call tries again.
    if (!m_dropTarget) {
        auto* actions = new WindowActions();
        QPointer<QmlShellPresenter> self(this);
        actions->on(QStringLiteral("drop"), [self](const QVariant& urls) {
            if (!self || !self->m_delegate)
                return;
            // The scene's list arrives as a list of variants, and its order is kept as the drop
            // order.
            QList<QUrl> list;
            for (const QVariant& u : urls.toList())
                list << u.toUrl();
            self->m_delegate->handleStatusItemDrop(list);
        });
        actions->on(QStringLiteral("dragState"), [self](const QVariant& over) {
            if (self && self->m_delegate)
                self->m_delegate->updateStatusIconForDrag(over.toBool());
        });
        m_dropTarget = create(QStringLiteral("DropTargetWindow.qml"), {}, actions);
        if (!m_dropTarget)
            return;
        presentCentred(m_dropTarget);
        return;
    }
    m_dropTarget->show();
    m_dropTarget->raise();
    m_dropTarget->requestActivate();
}

void QmlShellPresenter::showPremiumStoragePrompt(const QString& volumeName, const QString& volumePath)
{
    auto* actions = new WindowActions();
    QPointer<QmlShellPresenter> self(this);
    // The path is copied into the handler, so the button opens the volume this prompt was made
    // for.
    actions->on(QStringLiteral("analyze"), [self, volumePath](const QVariant&) {
        if (self && self->m_delegate)
            self->m_delegate->openStorageFromPrompt(volumePath);
    });
    actions->on(QStringLiteral("dismiss"), [self](const QVariant&) {
        if (self)
            self->closePremiumStoragePrompt();
    });
    QQuickWindow* w = create(QStringLiteral("PremiumExternalStoragePromptView.qml"),
        {{QStringLiteral("volumeName"), volumeName},
            {QStringLiteral("messageText"), format(localized("external_storage_prompt_message_format"), volumeName)}},
        actions);
    if (!w)
        return;
    // One prompt window is kept: the newest; both actions of every prompt act on it.
    m_storagePrompt = w;
    presentCentred(w);
}

void QmlShellPresenter::closePremiumStoragePrompt()
{
    if (m_storagePrompt) {
        m_storagePrompt->close();
        // Deferred because "dismiss" gets here from a handler owned by this very window; deleting
        // it at once would destroy the handler while it runs.
        m_storagePrompt->deleteLater();
    }
    m_storagePrompt = nullptr;
}

// Blocks until the alert is answered. `checkboxOn` sets the box's first state and receives its
// last one whichever button was used, so "not now" can still carry a "don't ask again".
bool QmlShellPresenter::runStorageAlert(const QString& volumeName, bool& checkboxOn)
{
    QMessageBox box(QMessageBox::Information, localized("title"), localized("external_storage_detected"));
    box.setInformativeText(format(localized("external_storage_prompt_message_format"), volumeName));
    auto* check = new QCheckBox(localized("external_storage_dont_ask_again"));
    check->setChecked(checkboxOn);
    // The message box takes ownership of the check box, so its state must be read before `box`
    // goes out of scope.
    box.setCheckBox(check);
    QPushButton* analyze = box.addButton(localized("analyze"), QMessageBox::AcceptRole);
    box.addButton(localized("not_now"), QMessageBox::RejectRole);
    box.setDefaultButton(analyze);
    box.exec();
    checkboxOn = check->isChecked();
    // Leaving with Escape or the window's close button does not count as analyze, so it gives
    // false.
    return box.clickedButton() == analyze;
}

void QmlShellPresenter::showUpdateCheck() { m_updates->show(); }

void QmlShellPresenter::openUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

void QmlShellPresenter::quit() { endEventLoop(); }

} // namespace sz
