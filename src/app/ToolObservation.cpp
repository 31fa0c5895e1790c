/*
 * Folds the notify signals of many managers into one deferred callback: follow() wires a manager's
 * signals to poke(), and poke() queues a single call however many signals arrive before it runs.
 */
#include "app/ToolObservation.h"

#include "app/ToolManagers.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QSet>
#include <QTimer>

namespace sz {

void ToolChangeRelay::poke()
{
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the callback runs, so a change that the callback itself causes queues
        // another call instead of being lost.
        m_pending = false;
        if (m_changed)
            m_changed();
    });
}

void ToolChangeRelay::follow(QObject* manager)
{
    // Every notify signal of the manager's fields, those of its base classes too (QObject's own
    // aside), each once.
    const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfSlot("poke()"));
    const QMetaObject* mo = manager->metaObject();
    QSet<int> connected;
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaMethod signal = mo->property(i).notifySignal();
        if (signal.isValid() && !connected.contains(signal.methodIndex())) {
            connected.insert(signal.methodIndex());
            QObject::connect(manager, signal, this, slot);
        }
    }
}

void observeTools(ToolManagers& managers, QObject* context, std::function<void()> changed)
{
    // The context owns the relay, so destroying it drops the connections and a queued call with
    // them.
    auto* relay = new ToolChangeRelay(std::move(changed), context);
    for (QObject* m : managers.existing())
        relay->follow(m);
    QObject::connect(&managers, &ToolManagers::managerCreated, relay, [relay](QObject* m) {
        relay->follow(m);
        // Poked without waiting for a signal, so the new manager's starting state is reported too.
        relay->poke();
    });
}

} // namespace sz
