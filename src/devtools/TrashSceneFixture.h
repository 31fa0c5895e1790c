#pragma once

#include "tools/trash/TrashDownloadsManager.h"

#include <QObject>

#include <memory>

namespace sz::devtools {

// The Trash and Downloads cleaner over the machine's own services (the home, its Trashes and
// Downloads that the scene's environment names), for the Trash and Downloads scenes of
// sorvana-shot: its manager takes its services at construction, so a scene cannot make one.
class TrashSceneFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* manager READ manager CONSTANT)
public:
    explicit TrashSceneFixture(QObject* parent = nullptr);
    ~TrashSceneFixture() override;
    QObject* manager() const { return m_manager.get(); }
    static void registerType();

private:
    std::unique_ptr<trash::TrashDownloadsManager> m_manager;
};

} // namespace sz::devtools
