#pragma once

#include <QObject>

#include <functional>

namespace sz {

class ToolManagers;

// Passes on that some manager's published state changed, at most once per turn of the event loop.
class ToolChangeRelay : public QObject {
    Q_OBJECT
public:
    explicit ToolChangeRelay(std::function<void()> changed, QObject* parent = nullptr) : QObject(parent), m_changed(std::move(changed)) {}
    // Follows every change signal of the manager's published fields.
    void follow(QObject* manager);
public slots:
    void poke();

private:
    std::function<void()> m_changed;
    bool m_pending = false;
};

// Runs `changed` on the main thread, at most once per turn of the event loop, after any published
// field of any manager of `managers` changed, a manager made later included, for as long as
// `context` lives.
void observeTools(ToolManagers& managers, QObject* context, std::function<void()> changed);

} // namespace sz
