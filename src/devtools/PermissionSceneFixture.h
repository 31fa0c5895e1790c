#pragma once

#include "settings/PermissionSetupManager.h"

#include <QObject>
#include <QVariantMap>

#include <memory>

namespace sz::devtools {

// A permission checklist whose probes answer what the scene asks ({"downloads": "granted", ...};
// an id not named stays unknown), for the settings scenes of sorvana-shot.
class PermissionSceneFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* manager READ manager CONSTANT)
    Q_PROPERTY(QVariantMap statuses READ statuses WRITE setStatuses)
public:
    explicit PermissionSceneFixture(QObject* parent = nullptr);
    ~PermissionSceneFixture() override;
    QObject* manager() const { return m_manager.get(); }
    QVariantMap statuses() const { return m_statuses; }
    // Stores the answers and checks every entry with them.
    void setStatuses(const QVariantMap& statuses);
    static void registerType();

private:
    QVariantMap m_statuses;
    std::shared_ptr<settings::PermissionProbes> m_probes;
    std::unique_ptr<settings::PermissionSetupManager> m_manager;
};

} // namespace sz::devtools
