#pragma once

#include "window/WindowServices.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace sz {

class ToolManagers;

// Passes on that some manager's published state changed, at most once per turn of the event loop.
class ToolChangeRelay : public QObject {
    Q_OBJECT
public:
    std::function<void()> changed;
public slots:
    void poke();

private:
    bool m_pending = false;
};

// The window's view of the scene's tool managers: it reads each manager that exists by its
// published fields and sends the window's abort and permission calls to it. A manager that was
// never made is idle, and reading the states makes none.
class ManagerWindowTools final : public window::WindowTools {
public:
    explicit ManagerWindowTools(ToolManagers& managers);
    // Over any set of managers: `existing` lists those made so far; `subscribe` is handed a
    // function to call with each manager made later.
    using Subscribe = std::function<void(QObject* context, std::function<void(QObject*)> made)>;
    ManagerWindowTools(std::function<QList<QObject*>()> existing, Subscribe subscribe);
    ~ManagerWindowTools() override;

    window::ToolStates states() const override;
    void perform(window::ToolAction action) override;
    void observe(std::function<void()> changed) override;

    // Registers the factory that gives every window these tools over the scene's managers.
    static void install();

private:
    QObject* find(const char* className) const;
    void follow(QObject* manager);

    std::function<QList<QObject*>()> m_existing;
    Subscribe m_subscribe;
    ToolChangeRelay m_relay;
};

} // namespace sz
