#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRectF>

#include <optional>

namespace sz::ui {

enum class FocusDirection { Up, Down, Left, Right };

// Of the controls at `candidates` (their places in the window), the one an arrow key moves the
// focus to from the control at `from`: the nearest one that lies wholly past the focused one's
// middle in that direction, distance along the direction counting once and distance across it
// twice, so the control straight below wins over a nearer one off to the side. Nothing when no
// control lies that way.
std::optional<qsizetype> neighbourInDirection(const QRectF& from, const QList<QRectF>& candidates, FocusDirection direction);

// QML type `KeyboardFocus`: the keyboard of one window, for every screen and dialog in it.
// - Tab and Shift+Tab move the focus through the controls (Qt Quick's focus chain) as they are.
// - An arrow key that the focused control does not use moves the focus to the control beside it
//   that way (the sidebar's rows, a list's rows, a dialog's buttons).
// - Return and Enter that nothing takes press the focused control as Space does; a control that
//   takes text keeps them, and a dialog or sheet that gives Return to its default button takes
//   them first.
// - `shown` tells the focus indicator to show: after a key moved or used the focus, not after a
//   click (the pointer shows where the user is then).
//   KeyboardFocus { id: keys; window: Window.window }
class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
public:
    using QObject::QObject;
    ~KeyboardFocus() override;

    QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);
    bool shown() const { return m_shown; }

    // Moves the focus from the focused control to its neighbour in `direction` within the same
    // layer of the window (the window's content, or the dialogs over it); whether it moved.
    bool moveFocus(FocusDirection direction);

signals:
    void windowChanged();
    void shownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setShown(bool shown);
    bool pressFocused();

    QPointer<QQuickWindow> m_window;
    bool m_shown = false;
    bool m_delivering = false;
};

} // namespace sz::ui
