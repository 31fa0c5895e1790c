/*
 * Derives what a service record says about itself (owner, vendor, schedule, sensitivity and a
 * sentence of description) from a job's dictionary, its label and its paths. The functions keep no
 * state between calls and build on each other: the owner's name feeds the vendor's, and the
 * schedule's text feeds the plain description. Units take the same way as property lists once they
 * have been turned into such a dictionary.
 */
#include "tools/services/ServiceRules.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/PlistReader.h"

#include <QFileInfo>
#include <QMetaType>

#include <array>

namespace sz::services {

std::optional<qint64> integerValue(const QVariantMap& dict, const QString& key)
{
    const auto it = dict.find(key);
    if (it == dict.end())
        return std::nullopt;
    // The stored type is tested rather than converted, since a QVariant would also turn true or
    // the text "5" into a number.
    switch (it->typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::Short: return it->toLongLong();
    case QMetaType::ULongLong:
    case QMetaType::UInt:
    case QMetaType::ULong: return qint64(it->toULongLong());
    default: return std::nullopt;
    }
}

QString capitalized(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    // The first character after a blank is raised and the others lowered, so "my-tool HELPER"
    // becomes "My-tool Helper"; a hyphen starts no new word.
    for (const QChar c : text) {
        const bool blank = c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
        out += wordStart ? c.toUpper() : c.toLower();
        wordStart = blank;
    }
    return out;
}

std::optional<OwnerApplication> findOwnerApplication(const QString& executablePath, const PlistReader& plists)
{
    QString current = executablePath;
    if (current.isEmpty() || current == QLatin1String("/"))
        return std::nullopt;
    // Goes by the text of the path alone. "/opt/Foo.app/Contents/MacOS/foo" is cut at its last
    // slash three times until "/opt/Foo.app" is left, so of nested bundles the innermost is taken.
    // Reaching the root, or a name without a slash, ends the search with nothing.
    while (!current.isEmpty()) {
        if (current.endsWith(QLatin1String(".app")))
            break;
        const qsizetype slash = current.lastIndexOf(QLatin1Char('/'));
        const QString parent = slash <= 0 ? QStringLiteral("/") : current.left(slash);
        if (parent == QLatin1String("/") || parent == current)
            return std::nullopt;
        current = parent;
    }
    if (current.isEmpty())
        return std::nullopt;
    OwnerApplication owner;
    // The folder's name without ".app" stands when the information dictionary cannot be read or
    // has neither of the two names.
    owner.name = QFileInfo(current).completeBaseName();
    if (const auto info = plists.readDictionary(current + QStringLiteral("/Contents/Info.plist"))) {
        if (auto display = PlistReader::text(*info, QStringLiteral("CFBundleDisplayName")))
            owner.name = *display;
        else if (auto name = PlistReader::text(*info, QStringLiteral("CFBundleName")))
            owner.name = *name;
        owner.bundleIdentifier = PlistReader::text(*info, QStringLiteral("CFBundleIdentifier"));
        if (auto icon = PlistReader::text(*info, QStringLiteral("CFBundleIconFile")))
            owner.iconName = *icon;
    }
    return owner;
}

QString makeVendorName(const QString& label, const QString& ownerAppName)
{
    // The owner's name is compared with the localized placeholder, so callers must set exactly
    // that text when they know of no owner. An empty name would come back as it is.
    if (ownerAppName != localized("background_service_unknown_app"))
        return ownerAppName;
    const QStringList parts = label.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return localized("background_service_unknown_vendor");
    static const std::array<const char*, 4> prefixes{"com", "org", "net", "io"};
    QString part = parts.first();
    // "com.example.helper" gives "Example", as the leading domain word is passed over.
    // "my-tool.agent" does not start with such a word and gives "My Tool".
    if (parts.size() >= 2) {
        const QString first = parts.first().toLower();
        for (const char* p : prefixes)
            if (first == QLatin1String(p))
                part = parts[1];
    }
    part.replace(QLatin1Char('-'), QLatin1Char(' '));
    return capitalized(part);
}

bool detectSensitiveService(const QString& label, const QString& path, bool isSystemWide, bool isAppleService)
{
    // A system-wide item is sensitive whatever its name, so the fragments decide only for the
    // user's own items.
    if (isAppleService || isSystemWide)
        return true;
    static const std::array<const char*, 14> fragments{"security", "firewall", "vpn", "network", "mdm", "endpoint", "backup", "antivirus",
        "defender", "crowdstrike", "sentinel", "little snitch", "objective-see", "launchdaemon"};
    // A fragment may stand anywhere in the label or the path, within a longer word too:
    // "com.example.networkhelper" matches "network".
    const QString haystack = (label + QLatin1Char(' ') + path).toLower();
    for (const char* f : fragments)
        if (haystack.contains(QLatin1String(f)))
            return true;
    return false;
}

QString makeCalendarDescription(const QVariantMap& entry)
{
    // Without an hour there is no time to show, so the general calendar text is used, even when a
    // day or weekday is given. Hour 9 without a minute gives "09:00". When both weekday and day
    // are given, the weekday is the one shown.
    const auto hour = integerValue(entry, QStringLiteral("Hour"));
    if (!hour)
        return localized("background_service_frequency_calendar");
    const qint64 minute = integerValue(entry, QStringLiteral("Minute")).value_or(0);
    const QString time = QString::asprintf("%02d:%02d", int(*hour), int(minute));
    if (const auto weekday = integerValue(entry, QStringLiteral("Weekday")))
        return sz::format(localized("background_service_frequency_weekday_format"), *weekday, time);
    if (const auto day = integerValue(entry, QStringLiteral("Day")))
        return sz::format(localized("background_service_frequency_month_day_format"), *day, time);
    return sz::format(localized("background_service_frequency_daily_format"), time);
}

std::optional<QString> makeScheduleDescription(const QVariantMap& job)
{
    // An interval takes precedence over a calendar. Whole units are shown and the rest is dropped:
    // 45 stays in seconds, 90 becomes 1 minute and 5400 becomes 1 hour.
    if (const auto s = integerValue(job, QStringLiteral("StartInterval"))) {
        if (*s < 60)
            return countText("background_service_frequency_seconds_format", *s, *s);
        if (*s < 3600)
            return sz::format(localized("background_service_frequency_minutes_format"), *s / 60);
        return sz::format(localized("background_service_frequency_hours_format"), *s / 3600);
    }
    const auto it = job.find(QStringLiteral("StartCalendarInterval"));
    if (it == job.end())
        return std::nullopt;
    if (it->typeId() == QMetaType::QVariantMap)
        return makeCalendarDescription(it->toMap());
    if (it->typeId() == QMetaType::QVariantList) {
        const QVariantList list = it->toList();
        QList<QVariantMap> entries;
        // One element of another type voids the whole schedule, instead of describing only a part
        // of it.
        for (const QVariant& v : list) {
            if (v.typeId() != QMetaType::QVariantMap)
                return std::nullopt; // not a list of dictionaries
            entries << v.toMap();
        }
        if (entries.isEmpty())
            return std::nullopt;
        QString text = makeCalendarDescription(entries.first());
        if (entries.size() >= 2)
            text += sz::format(localized("background_service_frequency_more_times_format"), entries.size());
        return text;
    }
    return std::nullopt;
}

QString makePlainDescription(ServiceType type, const QString& ownerAppName, bool runAtLoad, bool keepAlive,
    const std::optional<QString>& scheduleDescription, bool isOrphaned)
{
    // The order of the tests is the order of importance. A missing program outranks everything,
    // and keepAlive comes before the schedule, just as a job that has both is typed as a login
    // item and not as a scheduled task.
    if (isOrphaned)
        return localized("background_service_description_orphan");
    if (keepAlive)
        return sz::format(localized("background_service_description_keepalive_format"), ownerAppName);
    if (scheduleDescription)
        return sz::format(localized("background_service_description_scheduled_format"), ownerAppName, *scheduleDescription);
    if (type == ServiceType::applicationLoginItem)
        return sz::format(localized("background_service_description_application_login_format"), ownerAppName);
    if (type == ServiceType::userLoginItem)
        return sz::format(localized("background_service_description_user_login_format"), ownerAppName);
    if (runAtLoad || type == ServiceType::loginItem)
        return sz::format(localized("background_service_description_login_format"), ownerAppName);
    return sz::format(localized("background_service_description_demand_format"), ownerAppName);
}

} // namespace sz::services
