/*
 * Gives a startup item its stored type name, its localized titles and its impact level. The titles
 * are looked up through text keys chosen by type, and the level compares the item's last known
 * figures with the processors and memory of the machine.
 */
#include "tools/services/ServiceModel.h"

#include "core/Localized.h"
#include "platform/SystemReadings.h"

#include <array>

namespace sz::services {

namespace {
// The order must follow the enumerators of ServiceType: a name is found by the enum's value, and
// the enum is made again from the index.
constexpr std::array<const char*, 5> kTypeNames{"loginItem", "applicationLoginItem", "userLoginItem", "scheduledTask", "onDemand"};
}

QString serviceTypeName(ServiceType type) { return QString::fromLatin1(kTypeNames[size_t(type)]); }

std::optional<ServiceType> serviceTypeFromName(const QString& name)
{
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == QLatin1String(kTypeNames[i]))
            return ServiceType(i);
    return std::nullopt;
}

MachineFacts MachineFacts::current()
{
    MachineFacts f;
    f.activeProcessors = SystemReadings::onlineProcessors();
    f.physicalMemoryBytes = SystemReadings::physicalMemoryBytes();
    return f;
}

QString BackgroundServiceModel::categoryTitleKey() const
{
    // loginItem leaves the switch because its title also depends on whether the item is
    // system-wide.
    switch (type) {
    case ServiceType::applicationLoginItem: return QStringLiteral("background_category_application_login_items");
    case ServiceType::userLoginItem: return QStringLiteral("background_category_user_login_items");
    case ServiceType::scheduledTask: return QStringLiteral("background_category_scheduled_tasks");
    case ServiceType::onDemand: return QStringLiteral("background_category_on_demand");
    case ServiceType::loginItem: break;
    }
    return isSystemWide ? QStringLiteral("background_category_system_daemons") : QStringLiteral("background_category_launch_agents");
}

QString BackgroundServiceModel::typeLabelKey() const
{
    switch (type) {
    case ServiceType::applicationLoginItem: return QStringLiteral("background_type_application_login_item");
    case ServiceType::userLoginItem: return QStringLiteral("background_type_user_login_item");
    case ServiceType::scheduledTask: return QStringLiteral("background_type_scheduled_task");
    case ServiceType::onDemand: return QStringLiteral("background_type_on_demand");
    case ServiceType::loginItem: break;
    }
    return isSystemWide ? QStringLiteral("background_type_system_daemon") : QStringLiteral("background_type_launch_agent");
}

QString BackgroundServiceModel::categoryTitle() const { return localized(categoryTitleKey()); }
QString BackgroundServiceModel::typeLabel() const { return localized(typeLabelKey()); }

int BackgroundServiceModel::impactLevel(const MachineFacts& facts) const
{
    // Without an answer of its manager nothing is known of what it uses.
    if (!isLoaded || stateUnchecked)
        return -1;
    // A missing figure counts as 0. With 4 processors, more than 40 % is high and more than 20 %
    // medium. With 8 GiB (8192 MiB), high starts above 2097152 KB and medium above 524288 KB. A
    // value equal to a limit stays in the lower level.
    const double c = cpuUsage.value_or(0.0);
    const qint64 r = ramUsageKB.value_or(0);
    const double n = facts.activeProcessors;
    const double mib = double(facts.physicalMemoryBytes) / 1048576.0;
    const auto high = qint64(0.25 * mib * 1024.0);
    const auto low = qint64(0.0625 * mib * 1024.0);
    if (c > 10.0 * n || r > high)
        return 2;
    if (c > 5.0 * n || r > low)
        return 1;
    return 0;
}

} // namespace sz::services
