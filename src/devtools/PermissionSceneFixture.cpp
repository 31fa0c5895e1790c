/*
 * Runs a real PermissionSetupManager over probes that answer from a map. setStatuses() replaces
 * the map and then has the manager check again.
 */
#include "PermissionSceneFixture.h"

#include <QMutex>
#include <QQmlEngine>

namespace sz::devtools {

namespace {
class SceneProbes final : public settings::PermissionProbes {
public:
    settings::PermissionStatus check(const QString& id) override
    {
        QMutexLocker g(&m);
        const QString s = statuses.value(id).toString();
        using S = settings::PermissionStatus;
        // An id missing from the map falls through to unknown.
        return s == QLatin1String("granted")      ? S::granted
            : s == QLatin1String("denied")        ? S::denied
            : s == QLatin1String("notDetermined") ? S::notDetermined
                                                  : S::unknown;
    }
    QString request(const QString&) override { return {}; }
    QMutex m;
    QVariantMap statuses;
};
} // namespace

PermissionSceneFixture::PermissionSceneFixture(QObject* parent) : QObject(parent), m_probes(std::make_shared<SceneProbes>())
{
    settings::PermissionSetupManager::Services s;
    s.probes = m_probes;
    s.checkAtStart = false;
    // Jobs run at once on the caller's thread, so their checks are done when the call returns.
    s.background = [](std::function<void()> job) { job(); };
    s.log = [](const QString&) {};
    s.find = [](const QString&) { return QString(); };
    m_manager = std::make_unique<settings::PermissionSetupManager>(s);
}

PermissionSceneFixture::~PermissionSceneFixture() = default;

void PermissionSceneFixture::setStatuses(const QVariantMap& statuses)
{
    m_statuses = statuses;
    {
        auto* probes = static_cast<SceneProbes*>(m_probes.get());
        // The lock must end with this block: the check below can call check() on this same thread,
        // which takes the same non-recursive mutex and would deadlock.
        QMutexLocker g(&probes->m);
        probes->statuses = statuses;
    }
    m_manager->checkAllInBackground();
}

void PermissionSceneFixture::registerType() { qmlRegisterType<PermissionSceneFixture>("Sorvana.Devtools", 1, 0, "PermissionSceneFixture"); }

} // namespace sz::devtools
