#include "ui/KeyboardFocus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <limits>

namespace sz::ui {

std::optional<qsizetype> neighbourInDirection(const QRectF& from, const QList<QRectF>& candidates, FocusDirection direction)
{
    const QPointF centre = from.center();
    std::optional<qsizetype> best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const QRectF& c = candidates[i];
        if (c.isEmpty())
            continue;
        // Along: how far the candidate lies that way (its near edge past the focused middle);
        // across: how far its middle is off the line through the focused middle.
        double along = 0;
        double across = 0;
        switch (direction) {
        case FocusDirection::Down:
            along = c.top() - centre.y();
            across = std::abs(c.center().x() - centre.x());
            break;
        case FocusDirection::Up:
            along = centre.y() - c.bottom();
            across = std::abs(c.center().x() - centre.x());
            break;
        case FocusDirection::Right:
            along = c.left() - centre.x();
            across = std::abs(c.center().y() - centre.y());
            break;
        case FocusDirection::Left:
            along = centre.x() - c.right();
            across = std::abs(c.center().y() - centre.y());
            break;
        }
        if (along < 0)
            continue;
        const double score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

namespace {

// The layer of the window an item belongs to: its ancestor just below the window's content item
// (the main view, or the overlay that holds the dialogs and popovers).
QQuickItem* layerOf(QQuickItem* item, QQuickItem* content)
{
    QQuickItem* layer = item;
    while (layer && layer->parentItem() && layer->parentItem() != content)
        layer = layer->parentItem();
    return layer;
}

bool showsOnScreen(const QQuickItem* item)
{
    return item->isVisible() && item->isEnabled() && item->width() > 0 && item->height() > 0 && item->opacity() > 0;
}

} // namespace

KeyboardFocus::~KeyboardFocus()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void KeyboardFocus::setWindow(QQuickWindow* window)
{
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    emit windowChanged();
}

void KeyboardFocus::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

bool KeyboardFocus::moveFocus(FocusDirection direction)
{
    if (!m_window)
        return false;
    QQuickItem* content = m_window->contentItem();
    QQuickItem* focused = m_window->activeFocusItem();
    if (!focused || focused == content)
        return false;
    QQuickItem* layer = layerOf(focused, content);
    // The candidates are the focus chain's controls (what Tab visits) in the same layer.
    QList<QQuickItem*> items;
    QList<QRectF> places;
    for (QQuickItem* next = focused->nextItemInFocusChain(true); next && next != focused; next = next->nextItemInFocusChain(true)) {
        if (items.contains(next))
            break; // the chain came round without passing the focused control
        if (next == content || !showsOnScreen(next) || layerOf(next, content) != layer)
            continue;
        items << next;
        places << next->mapRectToScene(QRectF(0, 0, next->width(), next->height()));
    }
    const auto chosen = neighbourInDirection(focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height())), places, direction);
    if (!chosen)
        return false;
    items[*chosen]->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

bool KeyboardFocus::pressFocused()
{
    QQuickItem* focused = m_window ? m_window->activeFocusItem() : nullptr;
    if (!focused || focused == m_window->contentItem() || (focused->flags() & QQuickItem::ItemAcceptsInputMethod))
        return false;
    // Space is the key every control presses itself with (a button, a switch, a box, a row); an
    // item that takes no Space is no control.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    press.setAccepted(false);
    m_delivering = true;
    QCoreApplication::sendEvent(focused, &press);
    if (press.isAccepted()) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(focused, &release);
    }
    m_delivering = false;
    return press.isAccepted();
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || m_delivering)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        setShown(false);
        return false;
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    std::optional<FocusDirection> direction;
    bool press = false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        setShown(true);
        return false; // Qt Quick's own focus chain
    case Qt::Key_Space:
        setShown(true);
        return false;
    case Qt::Key_Up: direction = FocusDirection::Up; break;
    case Qt::Key_Down: direction = FocusDirection::Down; break;
    case Qt::Key_Left: direction = FocusDirection::Left; break;
    case Qt::Key_Right: direction = FocusDirection::Right; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: press = true; break;
    default:
        return false;
    }
    if (modifiers != Qt::NoModifier || !m_window)
        return false;
    QQuickItem* focused = m_window->activeFocusItem();
    if (!focused || focused == m_window->contentItem())
        return false;
    // The focused control has the key first, on its own: a list or a dialog around it would take
    // every arrow and Return it is given (a modal dialog takes all keys), so they hear it only when
    // the key neither moves nor presses anything here.
    QKeyEvent own(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), ushort(key->count()));
    own.setAccepted(false);
    m_delivering = true;
    QCoreApplication::sendEvent(focused, &own);
    m_delivering = false;
    if (own.isAccepted())
        return true;
    if (direction ? moveFocus(*direction) : press && pressFocused()) {
        setShown(true);
        return true;
    }
    return false;
}

} // namespace sz::ui
