#pragma once

#include "window/WindowServices.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace sz {

class ToolManagers;

// The window's view of the scene's tool managers: it reads the status each manager that exists
// publishes for its rows and sends the window's abort and access checks to it. A manager that was
// never made is idle, and reading the states makes none.
class ManagerWindowTools final : public window::WindowTools {
public:
    explicit ManagerWindowTools(ToolManagers& managers);
    ~ManagerWindowTools() override;

    window::ToolStates states() const override;
    void abortAll() override;
    void checkAccessAgain() override;
    void clearScanMarkers(const QStringList& runKeys) override;
    void cancelScan(ZirezuvSidebarItem item) override;
    void observe(std::function<void()> changed) override;
    window::BulkWarningInputs bulkWarningInputs() const override;

private:
    QPointer<ToolManagers> m_managers;
    // The owner of the change relay, so nothing calls back once these tools are gone.
    std::unique_ptr<QObject> m_context;
};

} // namespace sz
