#pragma once

#include "platform/AppUpdateManager.h"

namespace sz::devtools {

// An update manager in the state a scene gives it, for the update card's scenes of
// sorvana-shot: the card reads it as it reads the program's own, through its class. It can
// never check.
class UpdateSceneFixture : public AppUpdateManager {
    Q_OBJECT
    Q_PROPERTY(bool checking READ isChecking WRITE setChecking)
    Q_PROPERTY(bool available READ updateAvailable WRITE setUpdateAvailable)
    Q_PROPERTY(QString version READ availableVersion WRITE setAvailableVersion)
    Q_PROPERTY(QString message READ statusMessage WRITE setStatusMessage)
    Q_PROPERTY(QString frequency MEMBER m_frequency CONSTANT)
public:
    using AppUpdateManager::AppUpdateManager;
    void start() override {}
    void checkForUpdateInformation() override {}
    bool canCheckForUpdates() const override { return false; }
    void checkForUpdates() override {}
    static void registerType();

private:
    QString m_frequency = QStringLiteral("weekly");
};

} // namespace sz::devtools
