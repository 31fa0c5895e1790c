#pragma once

#include "platform/AppUpdateManager.h"

namespace sz::test {

// An update manager whose probes end when the test says so.
class FakeUpdateManager final : public AppUpdateManager {
    Q_OBJECT
public:
    using AppUpdateManager::AppUpdateManager;

    void start() override { ++starts; }
    void checkForUpdateInformation() override
    {
        ++probes;
        if (!canCheck)
            return;
        setUpdateAvailable(false);
        setAvailableVersion(QString());
        setCheckFailed(false);
        setChecking(true);
    }
    bool canCheckForUpdates() const override { return canCheck; }
    void checkForUpdates() override { ++interactiveChecks; }

    // The probe found a version (or nothing): the checking flag drops first, then the outcome.
    void finishProbe(const QString& foundVersion)
    {
        setChecking(false);
        setUpdateAvailable(!foundVersion.isEmpty());
        setAvailableVersion(foundVersion);
        emit probeFinished();
    }

    // No check could be made (the update service's reason in the status), or the probe under
    // way ended without an answer: the outcome is stored before the checking flag drops.
    void failCheck(const QString& reason)
    {
        setStatusMessage(reason);
        setCheckFailed(true);
        setChecking(false);
        emit probeFinished();
    }

    // An update was installed while the program runs.
    void finishInstall(const QString& version) { setInstalledVersion(version); }

    bool canCheck = true;
    int starts = 0;
    int probes = 0;
    int interactiveChecks = 0;
};

class ScopedUpdateManager {
public:
    explicit ScopedUpdateManager(AppUpdateManager& m) { AppUpdateManager::setZirezuv(&m); }
    ~ScopedUpdateManager() { AppUpdateManager::setZirezuv(nullptr); }
};

} // namespace sz::test
