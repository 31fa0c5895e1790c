#include "platform/AppUpdateManager.h"

#include <atomic>

namespace sz {

namespace {
std::atomic<AppUpdateManager*> g_zirezuv{nullptr};
}

AppUpdateManager& AppUpdateManager::zirezuv()
{
    static UnavailableUpdateManager* standIn = new UnavailableUpdateManager();
    AppUpdateManager* m = g_zirezuv.load();
    return m ? *m : *standIn;
}

void AppUpdateManager::setZirezuv(AppUpdateManager* manager) { g_zirezuv.store(manager); }

void AppUpdateManager::setChecking(bool v)
{
    if (m_isChecking == v)
        return;
    m_isChecking = v;
    emit isCheckingChanged();
}

void AppUpdateManager::setUpdateAvailable(bool v)
{
    if (m_updateAvailable == v)
        return;
    m_updateAvailable = v;
    emit updateAvailableChanged();
}

void AppUpdateManager::setAvailableVersion(const QString& v)
{
    if (m_availableVersion == v)
        return;
    m_availableVersion = v;
    emit availableVersionChanged();
}

void AppUpdateManager::setInstalledVersion(const QString& v)
{
    if (m_installedVersion == v)
        return;
    m_installedVersion = v;
    emit installedVersionChanged();
}

void AppUpdateManager::setCheckFailed(bool v)
{
    if (m_checkFailed == v)
        return;
    m_checkFailed = v;
    emit checkFailedChanged();
}

void AppUpdateManager::setStatusMessage(const QString& v)
{
    if (m_statusMessage == v)
        return;
    m_statusMessage = v;
    emit statusMessageChanged();
}

} // namespace sz
