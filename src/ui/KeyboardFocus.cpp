#include "ui/KeyboardFocus.h"
#include "ui/Look.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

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

bool isWithin(const QQuickItem* item, const QQuickItem* ancestor)
{
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (i == ancestor)
            return true;
    return false;
}

// One pass round the window's focus chain from `from` (after it, or before it backwards), each item
// once. The chain is a ring, but `from` need not be on it (an item that holds the focus without
// being a Tab stop, such as a layer), so the pass ends where it comes back to `from` or to an item
// it has passed already, never going round again.
QList<QQuickItem*> focusChainFrom(QQuickItem* from, bool forward)
{
    QList<QQuickItem*> chain;
    QSet<QQuickItem*> seen{from};
    for (QQuickItem* next = from->nextItemInFocusChain(forward); next && !seen.contains(next); next = next->nextItemInFocusChain(forward)) {
        seen.insert(next);
        chain << next;
    }
    return chain;
}

// The control of the window's focus chain after `from` (before it backwards) that lies inside
// `layer`; past the layer's last control it comes round to its first. Nothing when the layer holds
// no control that shows.
QQuickItem* nextControlIn(QQuickItem* layer, QQuickItem* from, bool forward, const QQuickItem* content)
{
    for (QQuickItem* next : focusChainFrom(from, forward))
        if (next != content && next != layer && isWithin(next, layer) && showsOnScreen(next))
            return next;
    return nullptr;
}

// The layers that keep the keyboard now, in the order they were shown, and the windows' keyboards
// that hear when one comes or goes. Both belong to the main thread, as every item does.
QList<KeyboardFocusLayer*>& shownLayers()
{
    static QList<KeyboardFocusLayer*> layers;
    return layers;
}

QList<KeyboardFocus*>& keyboards()
{
    static QList<KeyboardFocus*> all;
    return all;
}

} // namespace

KeyboardFocusLayer::KeyboardFocusLayer(QObject* attachee) : QObject(attachee), m_item(qobject_cast<QQuickItem*>(attachee))
{
    if (m_item) {
        connect(m_item, &QQuickItem::visibleChanged, this, &KeyboardFocusLayer::update);
        connect(m_item, &QQuickItem::windowChanged, this, &KeyboardFocusLayer::update);
        m_item->installEventFilter(this);
    }
}

bool KeyboardFocusLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_item || !m_active || m_delivering || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape)
        return false;
    // An Escape that comes up from the layer's controls, or to the layer itself: the layer's own
    // key handlers have it first, then it ends here, as the layer's cancel.
    m_delivering = true;
    key->setAccepted(false);
    QCoreApplication::sendEvent(m_item, key);
    m_delivering = false;
    if (!key->isAccepted() && !key->isAutoRepeat())
        emit escapePressed();
    key->accept();
    return true;
}

KeyboardFocusLayer::~KeyboardFocusLayer()
{
    const bool shown = shownLayers().removeAll(this) > 0;
    if (shown)
        Look::modalLayersChanged();
    // A layer made by a Loader goes with its item, unseen: the keyboard of its window gives the
    // focus back all the same.
    if (m_active) {
        m_active = false;
        for (KeyboardFocus* keys : keyboards())
            keys->layerGone(this, m_window);
    }
}

void KeyboardFocusLayer::setModal(bool modal)
{
    if (modal == m_modal)
        return;
    m_modal = modal;
    emit modalChanged();
    update();
}

void KeyboardFocusLayer::setPressedByReturn(bool pressed)
{
    if (pressed == m_pressedByReturn)
        return;
    m_pressedByReturn = pressed;
    emit pressedByReturnChanged();
}

void KeyboardFocusLayer::setDefaultControl(QQuickItem* control)
{
    if (control == m_default)
        return;
    m_default = control;
    emit defaultControlChanged();
    if (m_active && m_default)
        for (KeyboardFocus* keys : keyboards())
            keys->defaultNamed(this);
}

QList<KeyboardFocusLayer*> KeyboardFocusLayer::activeLayers() { return shownLayers(); }

void KeyboardFocusLayer::update()
{
    const bool active = m_modal && m_item && m_item->window() && m_item->isVisible();
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        m_window = m_item->window();
    shownLayers().removeAll(this);
    if (active)
        shownLayers().append(this);
    emit activeChanged();
    for (KeyboardFocus* keys : keyboards())
        keys->layerChanged(this);
    Look::modalLayersChanged();
}

KeyboardFocus::KeyboardFocus(QObject* parent) : QObject(parent) { keyboards().append(this); }

KeyboardFocus::~KeyboardFocus()
{
    keyboards().removeAll(this);
    if (m_window)
        m_window->removeEventFilter(this);
}

KeyboardFocusLayer* KeyboardFocus::modalLayer() const
{
    const QList<KeyboardFocusLayer*>& layers = shownLayers();
    for (auto it = layers.crbegin(); it != layers.crend(); ++it)
        if ((*it)->item() && (*it)->item()->window() == m_window)
            return *it;
    return nullptr;
}

void KeyboardFocus::layerChanged(KeyboardFocusLayer* layer)
{
    // A layer that went out of its window (a Loader takes its item out before it deletes it) has
    // gone from the window it kept the keyboard in.
    if (!layer->isActive()) {
        layerGone(layer, layer->lastWindow());
        return;
    }
    if (!m_window || !layer->item() || layer->item()->window() != m_window)
        return;
    // The layer takes the keyboard: its default control has the focus (Return presses it, Tab goes
    // on to the others), else its first control. A layer without a default control whose content
    // took the focus itself as it was made (a sheet that scrolls its text by the arrows) keeps it
    // there. What had the focus before is given it back as the layer goes: the last item outside
    // the layer that had it.
    QQuickItem* focused = m_window->activeFocusItem();
    QQuickItem* before = focused;
    if (before && isWithin(before, layer->item())) {
        before = nullptr;
        for (auto it = m_recentFocus.crbegin(); it != m_recentFocus.crend() && !before; ++it)
            if (*it && !isWithin(*it, layer->item()))
                before = *it;
    }
    if (!m_focusBefore.contains(layer))
        m_focusBefore.insert(layer, before);
    if (!layer->defaultControl() && focused && focused != layer->item() && isWithin(focused, layer->item()))
        return;
    if (focusLayerControl(layer))
        return;
    // A layer with no control (a progress card) holds the focus itself, so no key reaches the
    // control under it that had the focus. A layer a Loader shows is in the window before its
    // bindings are done (its default control not named yet, its controls not shown): once the
    // events waiting now have run, its control takes the focus if the layer still holds it.
    layer->item()->forceActiveFocus(Qt::OtherFocusReason);
    QMetaObject::invokeMethod(
        this,
        [this, layer = QPointer<KeyboardFocusLayer>(layer)] {
            if (layer && layer->isActive() && m_window && m_window->activeFocusItem() == layer->item())
                focusLayerControl(layer);
        },
        Qt::QueuedConnection);
}

void KeyboardFocus::defaultNamed(KeyboardFocusLayer* layer)
{
    if (!m_window || !layer->item() || layer->item()->window() != m_window)
        return;
    QQuickItem* focused = m_window->activeFocusItem();
    const QPointer<QQuickItem> given = m_focusGiven.value(layer);
    if (focused && (focused == layer->item() || (given && focused == given.data())))
        focusLayerControl(layer);
}

bool KeyboardFocus::focusLayerControl(KeyboardFocusLayer* layer)
{
    QQuickItem* target = layer->defaultControl();
    if (!target || !isWithin(target, layer->item()) || !target->isVisible() || !target->isEnabled())
        target = nullptr;
    // Else its first control that Return presses: a destructive button never takes the focus by
    // itself (a second key would press it), unless the layer has nothing else.
    if (!target) {
        QQuickItem* first = nullptr;
        for (QQuickItem* from = layer->item(); !target;) {
            QQuickItem* next = nextControlIn(layer->item(), from, true, m_window->contentItem());
            if (!next || next == first)
                break;
            if (!first)
                first = next;
            if (!refusesReturn(next))
                target = next;
            from = next;
        }
        if (!target)
            target = first;
    }
    if (!target)
        return false;
    target->forceActiveFocus(Qt::OtherFocusReason);
    m_focusGiven.insert(layer, target);
    return true;
}

void KeyboardFocus::layerGone(KeyboardFocusLayer* layer, QQuickWindow* window)
{
    if (!m_window || window != m_window)
        return;
    m_focusGiven.remove(layer);
    const QPointer<QQuickItem> before = m_focusBefore.take(layer);
    QQuickItem* item = layer->item();
    if (item && item->window() == m_window) {
        giveFocusBack(before, item);
        return;
    }
    // Taken out of the window: by a Loader that deletes it next, or by the window itself as it
    // goes, which takes every item out. The focus goes back once that is over, if the window and
    // the item are still there.
    QMetaObject::invokeMethod(
        this, [this, before] { giveFocusBack(before, nullptr); }, Qt::QueuedConnection);
}

void KeyboardFocus::giveFocusBack(const QPointer<QQuickItem>& before, const QQuickItem* layerItem)
{
    if (!m_window || !before || before->window() != m_window)
        return;
    // It moved on by itself when a control outside the layer has it (what the layer's button
    // opened); the scope the focus fell back to as the layer went (the loader that held it, the
    // window's view) is no such control.
    QQuickItem* focused = m_window->activeFocusItem();
    if (focused && focused != m_window->contentItem() && !(layerItem && isWithin(focused, layerItem)) && focused->isVisible()
        && focused->activeFocusOnTab())
        return;
    if (before->isVisible() && before->isEnabled())
        before->forceActiveFocus(Qt::OtherFocusReason);
}

bool KeyboardFocus::moveFocusInModalLayer(bool forward)
{
    KeyboardFocusLayer* layer = modalLayer();
    if (!layer)
        return false;
    QQuickItem* content = m_window->contentItem();
    QQuickItem* from = m_window->activeFocusItem();
    if (!from || from == content || !isWithin(from, layer->item()))
        from = layer->item();
    QQuickItem* next = nextControlIn(layer->item(), from, forward, content);
    if (!next)
        return false;
    next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void KeyboardFocus::setWindow(QQuickWindow* window)
{
    if (window == m_window)
        return;
    if (m_window) {
        m_window->removeEventFilter(this);
        disconnect(m_window, &QQuickWindow::activeFocusItemChanged, this, nullptr);
    }
    m_window = window;
    m_recentFocus.clear();
    if (m_window) {
        m_window->installEventFilter(this);
        connect(m_window, &QQuickWindow::activeFocusItemChanged, this, [this] {
            // The last few items that had the focus, newest last: a layer made by a Loader may
            // have moved it inside itself before it says it shows.
            if (QQuickItem* now = m_window ? m_window->activeFocusItem() : nullptr) {
                m_recentFocus.removeAll(nullptr);
                m_recentFocus.removeAll(QPointer<QQuickItem>(now));
                m_recentFocus.append(now);
                while (m_recentFocus.size() > 8)
                    m_recentFocus.removeFirst();
            }
        });
    }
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
    // Inside a modal layer that shows, the arrows stay in it.
    QQuickItem* modal = modalLayer() ? modalLayer()->item() : nullptr;
    if (modal && !isWithin(focused, modal))
        return false;
    // The candidates are the focus chain's controls (what Tab visits) in the same layer.
    QList<QQuickItem*> items;
    QList<QRectF> places;
    for (QQuickItem* next : focusChainFrom(focused, true)) {
        if (next == content || !showsOnScreen(next) || layerOf(next, content) != layer || (modal && !isWithin(next, modal)))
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

bool KeyboardFocus::refusesReturn(const QQuickItem* control)
{
    const auto* marks = control ? qobject_cast<KeyboardFocusLayer*>(qmlAttachedPropertiesObject<KeyboardFocus>(control, false)) : nullptr;
    return marks && !marks->pressedByReturn();
}

bool KeyboardFocus::pressControl(QQuickItem* control, bool byReturn)
{
    if (!control || control == m_window->contentItem() || (control->flags() & QQuickItem::ItemAcceptsInputMethod))
        return false;
    if (byReturn && refusesReturn(control))
        return false;
    // Space is the key every control presses itself with (a button, a switch, a box, a row); an
    // item that takes no Space is no control.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    press.setAccepted(false);
    m_delivering = true;
    QCoreApplication::sendEvent(control, &press);
    if (press.isAccepted()) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(control, &release);
    }
    m_delivering = false;
    return press.isAccepted();
}

bool KeyboardFocus::pressFocused() { return m_window && pressControl(m_window->activeFocusItem(), true); }

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || m_delivering)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin: setShown(false); return false;
    case QEvent::KeyPress: break;
    default: return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    std::optional<FocusDirection> direction;
    bool press = false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        setShown(true);
        const bool backwards = key->key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
        if ((modifiers & ~Qt::ShiftModifier) != Qt::NoModifier || !modalLayer())
            return false; // Qt Quick's own focus chain
        moveFocusInModalLayer(!backwards);
        return true; // kept inside the layer that shows, even one with no control to go to
    }
    case Qt::Key_Space:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Keys a list moves by (the sidebar's rows): the control has them as they come.
        setShown(true);
        return false;
    case Qt::Key_Up: direction = FocusDirection::Up; break;
    case Qt::Key_Down: direction = FocusDirection::Down; break;
    case Qt::Key_Left: direction = FocusDirection::Left; break;
    case Qt::Key_Right: direction = FocusDirection::Right; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: press = true; break;
    default: return false;
    }
    if (modifiers != Qt::NoModifier || !m_window)
        return false;
    QQuickItem* focused = m_window->activeFocusItem();
    KeyboardFocusLayer* modal = modalLayer();
    if (!focused || focused == m_window->contentItem() || (modal && !isWithin(focused, modal->item()))) {
        // Nothing of the layer that shows has the focus: Return presses its default control.
        if (press && modal && modal->defaultControl() && pressControl(modal->defaultControl(), true)) {
            setShown(true);
            return true;
        }
        return modal != nullptr && direction.has_value() && moveFocusInModalLayer(true);
    }
    // The focused control has the key first, on its own: a list or a dialog around it would take
    // every arrow and Return it is given (a modal dialog takes all keys), so they hear it only when
    // the key neither moves nor presses anything here.
    QKeyEvent own(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), ushort(key->count()));
    own.setAccepted(false);
    const QPointer<QQuickItem> before = focused;
    m_delivering = true;
    QCoreApplication::sendEvent(focused, &own);
    m_delivering = false;
    if (own.isAccepted()) {
        // A control that moves the focus by the arrows itself (the sidebar along its rows).
        if (direction && m_window && m_window->activeFocusItem() != before)
            setShown(true);
        return true;
    }
    if (direction ? moveFocus(*direction) : press && pressFocused()) {
        setShown(true);
        return true;
    }
    // Return on a control it does not press (a destructive button): the layer's default control,
    // if it has one; else it ends here, pressing nothing.
    if (press && refusesReturn(before)) {
        if (modal && modal->defaultControl() && pressControl(modal->defaultControl(), true))
            setShown(true);
        return true;
    }
    // Return on something of a modal layer that presses nothing (a text, a list): the layer's
    // default control.
    if (press && modal && modal->defaultControl() && pressControl(modal->defaultControl(), true)) {
        setShown(true);
        return true;
    }
    return false;
}

} // namespace sz::ui
