/*
 * Puts the status item in the system tray and turns the tray's clicks into signals. The popover is
 * built from QML at its first showing, then hidden and reused, while the menu's entries are
 * replaced each time showMenu() runs. When the tray opens the menu itself, aboutToShow emits
 * menuRequested(), and showMenu() has to be called within that emit for the new entries to be in
 * time.
 */
#include "app/TrayStatusItem.h"

#include "platform/Log.h"
#include "platform/PanelPresence.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>

namespace sz {

QPoint popoverPosition(const QRect& icon, const QPoint& pointer, const QSize& size, const QRect& area)
{
    const QRect anchor = icon.isValid() && !icon.isEmpty() ? icon : QRect(pointer, QSize(1, 1));
    const int gap = 4;
    // QRect's bottom() and right() are the last pixels inside, hence each + 1. For a 24 × 24 icon
    // at (1000, 0) and a 360 × 210 popover, x is 1011 - 180 = 831 and y is 23 + 1 + 4 = 28. With
    // the icon at y = 1056 on a 1920 × 1080 area, 1084 + 210 passes 1080, so y becomes 1056 - 4 -
    // 210 = 842.
    int x = anchor.center().x() - size.width() / 2;
    int y = anchor.bottom() + 1 + gap;
    if (area.isValid() && y + size.height() > area.bottom() + 1)
        y = anchor.top() - gap - size.height();
    if (area.isValid()) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow. A popover wider or taller than the area then lines up with its left or
        // top edge.
        x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
        y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    }
    return {x, y};
}

TrayStatusItem::TrayStatusItem(QQmlEngine* engine, QObject* popoverContext, MenuAction onMenuAction, QObject* parent)
    : StatusItem(parent),
      m_engine(engine),
      m_popoverContext(popoverContext),
      m_onMenuAction(std::move(onMenuAction))
{
    m_tray.setContextMenu(&m_menu);
    // The tray opens the menu itself on a secondary click; its entries are built just before.
    connect(&m_menu, &QMenu::aboutToShow, this, [this] {
        if (m_fillingForTray)
            return;
        // The flag is up just for the synchronous emit: a showMenu() called inside it refills the
        // menu and leaves the opening to whoever is already opening it. popup() raises aboutToShow
        // too, so a menu opened by showMenu() also passes here, and without the flag the two could
        // call each other without end.
        m_fillingForTray = true;
        emit menuRequested();
        m_fillingForTray = false;
    });
    connect(&m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            // The activation signal carries no modifiers, so Control is read from the keyboard's
            // state at this moment.
            const bool control = QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
            emit clicked(control ? Click::PrimaryWithControl : Click::Primary);
        }
    });
}

TrayStatusItem::~TrayStatusItem()
{
    m_tray.hide();
    // The window is created without a parent, so it is deleted by hand; the QPointer is null if it
    // was never built or is already gone.
    if (m_popover)
        delete m_popover.data();
}

void TrayStatusItem::setIcon(const QImage& image, const QString& description)
{
    m_description = description;
    m_tray.setIcon(QIcon(QPixmap::fromImage(image)));
    m_tray.setToolTip(description);
    if (!m_tray.isVisible())
        m_tray.show();
}

bool TrayStatusItem::isPopoverShown() const { return m_popover && m_popover->isVisible(); }

void TrayStatusItem::showPopover()
{
    if (!m_popover) {
        QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/Sorvana/App/StatusPopover.qml")));
        // The monitor's popover content when it is part of the build.
        const QString monitorView = QStringLiteral(":/Sorvana/Monitor/MenuMonitorView.qml");
        QVariantMap properties{{QStringLiteral("shell"), QVariant::fromValue(m_popoverContext)}};
        if (QFile::exists(monitorView))
            properties.insert(QStringLiteral("contentUrl"), QUrl(QStringLiteral("qrc") + monitorView));
        QObject* created = component.createWithInitialProperties(properties);
        m_popover = qobject_cast<QQuickWindow*>(created);
        // A failed load gives a null object, and a root that is no QQuickWindow fails the cast.
        // Either way m_popover stays null, so the next call tries to build it again.
        if (!m_popover) {
            Log::diagnostic(QStringLiteral("StatusItem"), QStringLiteral("could not build the popover: ") + component.errorString());
            delete created;
            return;
        }
        // Part of the status item, not a window of its own in the panel.
        panel::keepOffTaskbar(*m_popover);
        // Transient: it goes away as soon as it loses the focus.
        connect(m_popover, &QWindow::activeChanged, this, [this] {
            if (m_popover && !m_popover->isActive() && m_popover->isVisible())
                m_popover->hide();
        });
    }
    // As tall as its content (every item shown can be taller than the fallback height).
    const QSize size(kPopoverWidth, m_popover->height() > 0 ? m_popover->height() : kPopoverHeight);
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Worked out at every showing, as the icon, the pointer or the popover's height may have
    // changed since the last. With no screen at all, the null rectangle switches off the flip and
    // the clamping.
    m_popover->setPosition(popoverPosition(m_tray.geometry(), QCursor::pos(), size, screen ? screen->availableGeometry() : QRect()));
    m_popover->show();
    m_popover->raise();
    m_popover->requestActivate();
}

void TrayStatusItem::closePopover()
{
    if (m_popover)
        m_popover->hide();
}

void TrayStatusItem::fill(QMenu* menu, const QList<ContextMenuEntry>& entries)
{
    // clear() removes the actions but does not delete the submenus, which are child objects of
    // their own and would pile up at each refill. deleteLater() leaves them alive until control is
    // back in the event loop.
    for (QMenu* old : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    menu->clear();
    for (const ContextMenuEntry& e : entries) {
        switch (e.kind) {
        case ContextMenuEntry::Kind::Separator: menu->addSeparator(); break;
        case ContextMenuEntry::Kind::Submenu: fill(menu->addMenu(e.title), e.submenu); break;
        case ContextMenuEntry::Kind::Item: {
            QAction* a = menu->addAction(e.title);
            // An unchecked entry is left not checkable, so it looks like a plain one.
            if (e.checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            if (!e.shortcut.isEmpty())
                a->setShortcut(QKeySequence(e.shortcut));
            // Copied out of the entry, since the action may be triggered long after the caller's
            // list is gone.
            const QString action = e.action;
            const QVariant represented = e.represented;
            connect(a, &QAction::triggered, this, [this, action, represented] {
                if (m_onMenuAction)
                    m_onMenuAction(action, represented);
            });
            break;
        }
        }
    }
}

void TrayStatusItem::showMenu(const QList<ContextMenuEntry>& entries)
{
    fill(&m_menu, entries);
    if (!m_fillingForTray)
        m_menu.popup(QCursor::pos());
}

} // namespace sz
