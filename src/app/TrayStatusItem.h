#pragma once

#include "app/StatusItem.h"

#include <QMenu>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>
#include <QSystemTrayIcon>

#include <functional>

class QQmlEngine;

namespace sz {

// Where the popover opens: centred below the icon (above it when the panel sits at the bottom
// of the screen), kept on the screen. Trays that give no geometry (StatusNotifierItem) anchor
// it at the pointer instead.
QPoint popoverPosition(const QRect& iconGeometry, const QPoint& pointer, const QSize& popover, const QRect& screenArea);

// The status item as a tray icon; the popover is a frameless window near it that closes when it
// loses the focus, and the context menu a menu built afresh at every opening.
class TrayStatusItem final : public StatusItem {
    Q_OBJECT
public:
    using MenuAction = std::function<void(const QString& action, const QVariant& represented)>;
    static constexpr int kPopoverWidth = 360;
    // Only while no content gives the window its height.
    static constexpr int kPopoverHeight = 210;

    TrayStatusItem(QQmlEngine* engine, QObject* popoverContext, MenuAction onMenuAction, QObject* parent = nullptr);
    ~TrayStatusItem() override;

    void setIcon(const QImage& image, const QString& description) override;
    QString iconDescription() const override { return m_description; }
    bool isPopoverShown() const override;
    void showPopover() override;
    void closePopover() override;
    void showMenu(const QList<ContextMenuEntry>& entries) override;

    QQuickWindow* popoverWindow() const { return m_popover; }
    // The icon on the screen; empty where the tray does not say.
    QRect iconGeometry() const { return m_tray.geometry(); }

private:
    void fill(QMenu* menu, const QList<ContextMenuEntry>& entries);

    QQmlEngine* m_engine;
    QObject* m_popoverContext;
    MenuAction m_onMenuAction;
    QSystemTrayIcon m_tray;
    QMenu m_menu;
    QPointer<QQuickWindow> m_popover;
    QString m_description;
    bool m_fillingForTray = false;
};

} // namespace sz
