/*
 * Pins the rules that turn raw facts about a background service into what is shown of it: impact
 * level, type and category keys, vendor, sensitivity, schedule, description and owning
 * application. Mostly pure functions are called with small tables of input and expected result,
 * many placed right at a limit. Expected texts are built through the same localized keys as the
 * results, so the cases check which text is chosen and not its wording. Only the owner lookup
 * needs files, which it gets in a temporary folder.
 */
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "platform/PlistReader.h"
#include "support/TestEnvironment.h"
#include "tools/services/ServiceModel.h"
#include "tools/services/ServiceRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::services;

namespace {

// Sets the loaded flag because a model without it gets level -1 whatever its figures are.
BackgroundServiceModel loaded(std::optional<double> cpu, std::optional<qint64> ram)
{
    BackgroundServiceModel m;
    m.isLoaded = true;
    m.cpuUsage = cpu;
    m.ramUsageKB = ram;
    return m;
}

} // namespace

TEST(ServiceModel, ImpactLevelBoundariesScaleWithProcessorsAndMemory)
{
    // 17179869184 bytes are 16777216 KiB; H is a quarter of that and L a sixteenth. The processor
    // limits met below, 40 and 80, are 5 and 10 for each of the 8 processors.
    const MachineFacts facts{8, 17179869184LL}; // H = 4194304 KiB, L = 1048576 KiB
    struct Case {
        std::optional<double> cpu;
        std::optional<qint64> ram;
        int level;
    };
    // A figure equal to a limit stays in the lower level, and the worse of the two figures
    // decides: 80.5 with no memory gives 2, as does 0.0 with one KiB above H. Missing figures
    // count as no load.
    const Case cases[] = {
        {40.0, 1048576, 0},
        {40.5, 1048576, 1},
        {40.0, 1048577, 1},
        {80.0, 4194304, 1},
        {80.5, 0, 2},
        {0.0, 4194305, 2},
        {std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loaded(c.cpu, c.ram).impactLevel(facts), c.level) << c.cpu.value_or(-1) << " " << c.ram.value_or(-1);

    // Figures far above both upper limits show that the loaded flag is looked at first.
    BackgroundServiceModel stopped = loaded(500.0, 999999999);
    stopped.isLoaded = false;
    EXPECT_EQ(stopped.impactLevel(facts), -1);
}

TEST(ServiceModel, TypeNamesAreExactAndSystemWideJobsAreDaemons)
{
    EXPECT_EQ(serviceTypeFromName(QStringLiteral("scheduledTask")), ServiceType::scheduledTask);
    // Differs from a real type name only in the case of its first letter, so the match must be
    // case-sensitive.
    EXPECT_EQ(serviceTypeFromName(QStringLiteral("LoginItem")), std::nullopt);
    EXPECT_EQ(serviceTypeName(ServiceType::applicationLoginItem), QStringLiteral("applicationLoginItem"));

    BackgroundServiceModel m;
    m.type = ServiceType::loginItem;
    // The same login item changes both category and label by this flag alone.
    m.isSystemWide = true;
    EXPECT_EQ(m.categoryTitleKey(), QStringLiteral("background_category_system_daemons"));
    EXPECT_EQ(m.typeLabelKey(), QStringLiteral("background_type_system_daemon"));
    m.isSystemWide = false;
    EXPECT_EQ(m.categoryTitleKey(), QStringLiteral("background_category_launch_agents"));
    EXPECT_EQ(m.typeLabelKey(), QStringLiteral("background_type_launch_agent"));
    m.type = ServiceType::scheduledTask;
    EXPECT_EQ(m.categoryTitleKey(), QStringLiteral("background_category_scheduled_tasks"));
}

TEST(ServiceRules, VendorComesFromTheOwnerElseFromTheLabel)
{
    // This placeholder as owner means that none was found, which sends the rule to the label; the
    // last row's real owner name is taken as it stands.
    const QString unknown = localized("background_service_unknown_app");
    struct Case {
        const char* label;
        QString owner;
        QString vendor;
    };
    // A leading domain part such as com or io is skipped when another part follows it:
    // "com.acme-tools.agent" gives "acme-tools", then "Acme Tools". "acme.updater" has no such
    // prefix, so its first part is used, and "com" alone has nothing after it to use instead.
    const Case cases[] = {
        {"com.acme-tools.agent", unknown, QStringLiteral("Acme Tools")},
        {"acme.updater", unknown, QStringLiteral("Acme")},
        {"io.x.y", unknown, QStringLiteral("X")},
        {"com", unknown, QStringLiteral("Com")},
        {"com.apple", unknown, QStringLiteral("Apple")},
        {"", unknown, localized("background_service_unknown_vendor")},
        {"org.gnome.settings", QStringLiteral("Settings App"), QStringLiteral("Settings App")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(makeVendorName(QString::fromUtf8(c.label), c.owner), c.vendor) << c.label;
}

TEST(ServiceRules, SensitivityFollowsFlagsAndFragments)
{
    struct Case {
        const char* label;
        const char* path;
        bool systemWide, apple, sensitive;
    };
    // Each sensitive row has one cause: a fragment found only in the path, a fragment in capitals
    // in the label, one of the two flags, or a fragment containing a space.
    const Case cases[] = {
        {"org.example.agent", "/home/u/.config/systemd/user/agent.service", false, false, false},
        {"org.example.agent", "/home/u/.config/systemd/user/nightly-backup.service", false, false, true},
        {"org.example.VPN", "/x", false, false, true},
        {"org.example.agent", "/etc/systemd/system/agent.service", true, false, true},
        {"org.example.agent", "/x", false, true, true},
        {"little snitch helper", "/x", false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detectSensitiveService(QString::fromUtf8(c.label), QString::fromUtf8(c.path), c.systemWide, c.apple), c.sensitive)
            << c.label << " " << c.path;
}

TEST(ServiceRules, ScheduleFromIntervalOrCalendar)
{
    const auto fmt = [](const char* key, auto... args) { return sz::format(localized(key), args...); };
    const auto interval = [](QVariant v) { return QVariantMap{{QStringLiteral("StartInterval"), v}}; };
    // The unit changes at 60 and whole units are cut, not rounded: 7199 seconds are 1 hour. A
    // negative interval is below 60 and so stays in seconds.
    EXPECT_EQ(makeScheduleDescription(interval(qlonglong(59))), fmt("background_service_frequency_seconds_format", 59));
    EXPECT_EQ(makeScheduleDescription(interval(qlonglong(60))), fmt("background_service_frequency_minutes_format", 1));
    EXPECT_EQ(makeScheduleDescription(interval(qlonglong(7199))), fmt("background_service_frequency_hours_format", 1));
    EXPECT_EQ(makeScheduleDescription(interval(qlonglong(-5))), fmt("background_service_frequency_seconds_format", -5));
    // A text interval falls through to the calendar, and nothing is there.
    EXPECT_EQ(makeScheduleDescription(interval(QStringLiteral("60"))), std::nullopt);

    const QVariantMap seven{{QStringLiteral("Hour"), qlonglong(7)}};
    const QVariantMap minuteOnly{{QStringLiteral("Minute"), qlonglong(30)}};
    const QVariantMap all{{QStringLiteral("Hour"), qlonglong(9)}, {QStringLiteral("Minute"), qlonglong(5)},
        {QStringLiteral("Weekday"), qlonglong(2)}, {QStringLiteral("Day"), qlonglong(3)}};
    const QVariantMap day{{QStringLiteral("Hour"), qlonglong(9)}, {QStringLiteral("Day"), qlonglong(3)}};
    // Without an hour no time of day can be given, so the general calendar text is used.
    EXPECT_EQ(makeCalendarDescription(minuteOnly), localized("background_service_frequency_calendar"));
    // A missing minute counts as 0, and both numbers are padded to two digits.
    EXPECT_EQ(makeCalendarDescription(seven), fmt("background_service_frequency_daily_format", QStringLiteral("07:00")));
    // Weekday 2 and day 3 are both set here, and the weekday wins.
    EXPECT_EQ(makeCalendarDescription(all), fmt("background_service_frequency_weekday_format", 2, QStringLiteral("09:05")));
    EXPECT_EQ(makeCalendarDescription(day), fmt("background_service_frequency_month_day_format", 3, QStringLiteral("09:00")));

    const auto calendar = [](QVariant v) { return QVariantMap{{QStringLiteral("StartCalendarInterval"), v}}; };
    EXPECT_EQ(makeScheduleDescription(calendar(QVariantList{})), std::nullopt);
    EXPECT_EQ(makeScheduleDescription(calendar(QVariantList{seven})), makeCalendarDescription(seven));
    // Only the first entry is described; the number added is the length of the whole list, 3, not
    // the 2 entries left over.
    EXPECT_EQ(makeScheduleDescription(calendar(QVariantList{seven, minuteOnly, day})),
        makeCalendarDescription(seven) + fmt("background_service_frequency_more_times_format", 3));
}

TEST(ServiceRules, PlainDescriptionTakesTheFirstRuleThatApplies)
{
    // The calls go down the order of precedence. The first sets everything, and the last argument,
    // for an orphan, beats the rest; the next shows keep-alive winning over start at login. The
    // final call shows that start at login also wins over the on-demand type.
    const QString owner = QStringLiteral("Acme");
    EXPECT_EQ(makePlainDescription(ServiceType::loginItem, owner, true, true, QStringLiteral("x"), true),
        localized("background_service_description_orphan"));
    EXPECT_EQ(makePlainDescription(ServiceType::loginItem, owner, true, true, std::nullopt, false),
        sz::format(localized("background_service_description_keepalive_format"), owner));
    EXPECT_EQ(makePlainDescription(ServiceType::scheduledTask, owner, false, false, QStringLiteral("Daily"), false),
        sz::format(localized("background_service_description_scheduled_format"), owner, QStringLiteral("Daily")));
    EXPECT_EQ(makePlainDescription(ServiceType::onDemand, owner, false, false, std::nullopt, false),
        sz::format(localized("background_service_description_demand_format"), owner));
    EXPECT_EQ(makePlainDescription(ServiceType::onDemand, owner, true, false, std::nullopt, false),
        sz::format(localized("background_service_description_login_format"), owner));
}

TEST(ServiceRules, OwnerIsTheInnermostApplicationBundle)
{
    QTemporaryDir tmp;
    const QString outer = tmp.path() + QStringLiteral("/Outer.app");
    // One bundle nested in another, so a search upwards from the inner program passes both and has
    // to stop at the nearer one.
    const QString inner = outer + QStringLiteral("/Contents/Helpers/Inner Helper.app");
    QDir().mkpath(inner + QStringLiteral("/Contents/MacOS"));
    QFile info(inner + QStringLiteral("/Contents/Info.plist"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
               "<key>CFBundleDisplayName</key><integer>5</integer><key>CFBundleName</key><string>Helper</string>"
               "<key>CFBundleIdentifier</key><string>com.acme.helper</string></dict></plist>");
    // Closing writes the buffered text to disk, which must happen before the lookup reads it.
    info.close();
    // The program file itself is never created; the path and the bundle's dictionary are enough to
    // find the owner.
    const auto owner = findOwnerApplication(inner + QStringLiteral("/Contents/MacOS/helper"), PlistReader::shared());
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->name, QStringLiteral("Helper")); // a number is no display name
    EXPECT_EQ(owner->bundleIdentifier, QStringLiteral("com.acme.helper"));

    // The path given may be the bundle itself. With no dictionary to read, the name is the
    // folder's name without its ending, and the identifier stays empty.
    const auto outerOwner = findOwnerApplication(outer, PlistReader::shared());
    ASSERT_TRUE(outerOwner);
    EXPECT_EQ(outerOwner->name, QStringLiteral("Outer")); // no information dictionary
    EXPECT_EQ(outerOwner->bundleIdentifier, std::nullopt);
    EXPECT_FALSE(findOwnerApplication(QStringLiteral("/usr/local/bin/tool"), PlistReader::shared()));
    // The root has no parent to go on to, so the search must end there without a result.
    EXPECT_FALSE(findOwnerApplication(QStringLiteral("/"), PlistReader::shared()));
}
