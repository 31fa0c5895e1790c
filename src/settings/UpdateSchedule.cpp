#include "settings/UpdateSchedule.h"
#include "platform/SettingsKeys.h"

namespace sz::settings {

QString rawValue(AppUpdateCheckFrequency frequency)
{
    switch (frequency) {
    case AppUpdateCheckFrequency::Off: return QStringLiteral("off");
    case AppUpdateCheckFrequency::Daily: return QStringLiteral("daily");
    case AppUpdateCheckFrequency::Weekly: return QStringLiteral("weekly");
    case AppUpdateCheckFrequency::Monthly: return QStringLiteral("monthly");
    }
    return {};
}

std::optional<AppUpdateCheckFrequency> frequencyFromRaw(const QString& text)
{
    for (AppUpdateCheckFrequency f :
        {AppUpdateCheckFrequency::Off, AppUpdateCheckFrequency::Daily, AppUpdateCheckFrequency::Weekly, AppUpdateCheckFrequency::Monthly})
        if (rawValue(f) == text)
            return f;
    return std::nullopt;
}

qint64 interval(AppUpdateCheckFrequency frequency)
{
    switch (frequency) {
    case AppUpdateCheckFrequency::Off: return 0;
    case AppUpdateCheckFrequency::Daily: return 86400;
    case AppUpdateCheckFrequency::Weekly: return 604800;
    case AppUpdateCheckFrequency::Monthly: return 2592000;
    }
    return 0;
}

AppUpdateConfiguration zirezuvConfiguration()
{
    return {QStringLiteral("Sorvana Dazovur"), QStringLiteral("/zirezuv/appcast.xml"),
        sz::prefs::name(sz::prefs::zirezuvUpdateCheckFrequency), sz::prefs::name(sz::prefs::zirezuvLastAutomaticUpdateCheck),
        AppUpdateCheckFrequency::Daily};
}

AppUpdateConfiguration managerConfiguration()
{
    return {QStringLiteral("Sorvana Manager"), QStringLiteral("/manager/appcast.xml"),
        sz::prefs::name(sz::prefs::managerUpdateCheckFrequency), sz::prefs::name(sz::prefs::managerLastAutomaticUpdateCheck),
        AppUpdateCheckFrequency::Daily};
}

bool isManagerEdition(const QString& applicationIdentifier)
{
    return applicationIdentifier.contains(QLatin1String("SorvanaManager"), Qt::CaseInsensitive);
}

AppUpdateCheckFrequency initialFrequency(const QVariant& stored, const AppUpdateConfiguration& configuration)
{
    if (stored.typeId() == QMetaType::QString)
        if (auto f = frequencyFromRaw(stored.toString()))
            return *f;
    return configuration.defaultFrequency;
}

bool isCheckDue(AppUpdateCheckFrequency frequency, const QVariant& lastCheck, const QDateTime& now)
{
    if (frequency == AppUpdateCheckFrequency::Off)
        return false;
    if (lastCheck.typeId() != QMetaType::QDateTime || !lastCheck.toDateTime().isValid())
        return true; // never checked: the distant past
    const qint64 elapsed = lastCheck.toDateTime().secsTo(now);
    return elapsed >= interval(frequency);
}

} // namespace sz::settings
