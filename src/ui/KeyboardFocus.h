#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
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

class KeyboardFocus;

// The attached properties of a layer drawn over the window as a dialog (a confirmation card, a
// sheet): `KeyboardFocus.modal` while it shows, the keyboard stays inside it, and
// `KeyboardFocus.defaultControl` is the control that Return presses when no control of the layer
// that presses has the focus (its confirming button). The focus goes to that control (else to the
// layer's first control) when the layer shows, and back to where it was when the layer goes.
// Escape that nothing inside the layer took stops at it (it never reaches the screen under it,
// which would leave the screen): `KeyboardFocus.onEscapePressed` closes the layer.
//   Item { KeyboardFocus.modal: visible; KeyboardFocus.defaultControl: confirmButton
//          KeyboardFocus.onEscapePressed: screen.cancel() }
// On a control, `KeyboardFocus.pressedByReturn: false` keeps Return from pressing it even while it
// has the focus: a button that removes or changes what the user has (a sheet's destructive
// confirmation, a permission request) is pressed only by its own key, Space, or a click, never by
// the key that answers dialogs. Return on it presses the layer's default control where there is
// one, else nothing. Such a control is never a layer's default control.
class KeyboardFocusLayer : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool modal READ modal WRITE setModal NOTIFY modalChanged)
    Q_PROPERTY(QQuickItem* defaultControl READ defaultControl WRITE setDefaultControl NOTIFY defaultControlChanged)
    Q_PROPERTY(bool pressedByReturn READ pressedByReturn WRITE setPressedByReturn NOTIFY pressedByReturnChanged)
public:
    explicit KeyboardFocusLayer(QObject* attachee);
    ~KeyboardFocusLayer() override;

    bool modal() const { return m_modal; }
    void setModal(bool modal);
    QQuickItem* defaultControl() const { return m_default; }
    void setDefaultControl(QQuickItem* control);
    bool pressedByReturn() const { return m_pressedByReturn; }
    void setPressedByReturn(bool pressed);
    QQuickItem* item() const { return m_item; }
    // Whether it keeps the keyboard now: modal, and it and every item above it visible.
    bool isActive() const { return m_active; }
    // The window it kept the keyboard in last.
    QQuickWindow* lastWindow() const { return m_window; }

    // The layers that keep the keyboard now, the one shown last at the end.
    static QList<KeyboardFocusLayer*> activeLayers();

signals:
    void modalChanged();
    void defaultControlChanged();
    void pressedByReturnChanged();
    void activeChanged();
    // Escape while the layer keeps the keyboard and nothing inside it took the key.
    void escapePressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();

    QPointer<QQuickItem> m_item;
    QPointer<QQuickItem> m_default;
    QPointer<QQuickWindow> m_window; // where it kept the keyboard last
    bool m_modal = false;
    bool m_pressedByReturn = true;
    bool m_active = false;
    bool m_delivering = false;
};

// QML type `KeyboardFocus`: the keyboard of one window, for every screen and dialog in it.
// - Tab and Shift+Tab move the focus through the controls (Qt Quick's focus chain) as they are.
// - An arrow key that the focused control does not use moves the focus to the control beside it
//   that way (a list's rows, a dialog's buttons); a control that moves the focus by the arrows
//   itself (the sidebar, one Tab stop along its rows) has them first.
// - Return and Enter that nothing takes press the focused control as Space does; a control that
//   takes text keeps them, and a dialog or sheet that gives Return to its default button takes
//   them first.
// - `shown` tells the focus indicator to show: after a key moved or used the focus (Home, End and
//   the page keys included), not after a click (the pointer shows where the user is then).
// - While a layer marked `KeyboardFocus.modal` shows, Tab, Shift+Tab and the arrows move only
//   among its controls, and Return with no control of it focused presses its default control.
//   KeyboardFocus { id: keys; window: Window.window }
class KeyboardFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(KeyboardFocusLayer)
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
public:
    explicit KeyboardFocus(QObject* parent = nullptr);
    ~KeyboardFocus() override;

    QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);
    bool shown() const { return m_shown; }

    // Moves the focus from the focused control to its neighbour in `direction` within the same
    // layer of the window (the window's content, or the dialogs over it); whether it moved.
    bool moveFocus(FocusDirection direction);
    // Moves the focus to the next control of the focus chain (the previous one backwards) inside
    // the modal layer that shows, wrapping at its ends; whether it moved (false without a layer).
    bool moveFocusInModalLayer(bool forward);
    // The modal layer of this window that shows now and was shown last, if any.
    KeyboardFocusLayer* modalLayer() const;

    static KeyboardFocusLayer* qmlAttachedProperties(QObject* object) { return new KeyboardFocusLayer(object); }

signals:
    void windowChanged();
    void shownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class KeyboardFocusLayer;
    void setShown(bool shown);
    // Presses the control as Space does; `byReturn` for Return and Enter, which leave a control
    // that is not pressed by Return alone (the press counts as taken).
    bool pressControl(QQuickItem* control, bool byReturn);
    // Whether the control is marked as one that Return does not press.
    static bool refusesReturn(const QQuickItem* control);
    bool pressFocused();
    void layerChanged(KeyboardFocusLayer* layer);
    // Gives the focus to the layer's default control, else its first control; whether there was one.
    bool focusLayerControl(KeyboardFocusLayer* layer);
    void layerGone(KeyboardFocusLayer* layer, QQuickWindow* window);
    // Gives the focus to `before` (what had it as the layer showed), unless a control outside the
    // layer took it meanwhile.
    void giveFocusBack(const QPointer<QQuickItem>& before, const QQuickItem* layerItem);
    // The layer's default control was named once it showed (a Loader's layer, whose bindings come
    // after it is in the window): it takes the focus where the layer gave the focus and no key
    // moved it since.
    void defaultNamed(KeyboardFocusLayer* layer);

    QPointer<QQuickWindow> m_window;
    bool m_shown = false;
    bool m_delivering = false;
    // Where the focus was before each modal layer took it, to give it back as the layer goes.
    QHash<KeyboardFocusLayer*, QPointer<QQuickItem>> m_focusBefore;
    // The control each modal layer gave the focus to as it showed.
    QHash<KeyboardFocusLayer*, QPointer<QQuickItem>> m_focusGiven;
    QList<QPointer<QQuickItem>> m_recentFocus; // the items that had the focus last, newest last
};

} // namespace sz::ui
