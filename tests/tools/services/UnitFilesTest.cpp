/*
 * Checks the parsing behind the services tool against fixed inputs: unit files and their drop-ins,
 * command lines, calendar and time-span values, autostart entries, and process figures. Unit text
 * is parsed into a UnitFile, which jobDictionary turns into a map with property-list keys such as
 * ProgramArguments and StartCalendarInterval, so most expectations are written in those keys.
 * Tests that need files write them to a temporary folder or a fake /proc first and then call the
 * reader. No state passes from one test to another.
 */
#include "platform/ProcessTable.h"
#include "support/FakeProcRoot.h"
#include "support/TestEnvironment.h"
#include "tools/services/Autostart.h"
#include "tools/services/RuntimeTables.h"
#include "tools/services/UnitFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sz;
using namespace sz::services;

namespace {
// Builds an expected calendar map. QVariantMap sorts by key, so the order of the pairs in the
// braces has no effect on a comparison.
QVariantMap entry(std::initializer_list<std::pair<const char*, qlonglong>> values)
{
    QVariantMap m;
    for (const auto& [k, v] : values)
        m.insert(QString::fromLatin1(k), v);
    return m;
}
} // namespace

TEST(UnitFiles, ExecStartIsSplitAsTheServiceManagerDoes)
{
    struct Case {
        const char* line;
        QStringList words;
    };
    // Leading -, @, + and ! are stripped from the program. After @ the second word is argv[0] and
    // is dropped, so "argv0" is missing from the expected words. %h becomes the home passed in,
    // and %% a single percent sign.
    const Case cases[] = {
        {"/usr/bin/tool --flag value", {"/usr/bin/tool", "--flag", "value"}},
        {"-/usr/bin/tool \"two words\" 'single q' a\\ b", {"/usr/bin/tool", "two words", "single q", "a b"}},
        {"@/usr/bin/real argv0 --x", {"/usr/bin/real", "--x"}},
        {"+!/usr/bin/priv", {"/usr/bin/priv"}},
        {"%h/bin/agent --pct=100%%", {"/home/u/bin/agent", "--pct=100%"}},
        {"/bin/echo \"say \\\"hi\\\"\"", {"/bin/echo", "say \"hi\""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitExecLine(QString::fromUtf8(c.line), QStringLiteral("/home/u")), c.words) << c.line;
}

TEST(UnitFiles, RestartTimersAndDropInsMakeTheJobDictionary)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + QStringLiteral("/sync.service");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# a comment\n[Unit]\nDescription=Sync\n[Service]\nExecStart=/usr/bin/sync-old\nRestart=no\n");
    // Closing flushes QFile's buffer; readUnitFile opens the path itself and could otherwise see
    // an empty file.
    f.close();
    QDir().mkpath(path + QStringLiteral(".d"));
    QFile drop(path + QStringLiteral(".d/override.conf"));
    ASSERT_TRUE(drop.open(QIODevice::WriteOnly));
    // The empty ExecStart= clears the main file's command before the new one is set. The trailing
    // backslash joins the next line, which gives the two words /usr/bin/sync and --daemon.
    drop.write("[Service]\nExecStart=\nExecStart=/usr/bin/sync \\\n  --daemon\nRestart=on-failure\n");
    drop.close();
    const auto unit = readUnitFile(path);
    ASSERT_TRUE(unit);
    const QVariantMap job = jobDictionary(QStringLiteral("sync.service"), *unit, nullptr, false, QStringLiteral("/h"));
    EXPECT_EQ(job.value(QStringLiteral("Label")).toString(), QStringLiteral("sync"));
    EXPECT_EQ(job.value(QStringLiteral("ProgramArguments")).toStringList(), (QStringList{"/usr/bin/sync", "--daemon"}));
    // Restart=on-failure from the drop-in has replaced the main file's "no"; the plain unit below,
    // with no Restart line, gets no KeepAlive.
    EXPECT_TRUE(job.contains(QStringLiteral("KeepAlive")));
    // A missing key would pass as well, since an invalid QVariant reads as false.
    EXPECT_FALSE(job.value(QStringLiteral("RunAtLoad")).toBool());

    UnitFile plain;
    parseUnitText(QStringLiteral("[Service]\nExecStart=/bin/x\n"), plain);
    EXPECT_FALSE(jobDictionary(QStringLiteral("x.service"), plain, nullptr, true, {}).contains(QStringLiteral("KeepAlive")));

    UnitFile timer;
    parseUnitText(QStringLiteral("[Timer]\nOnBootSec=5min\nOnUnitActiveSec=1h 30min\n"), timer);
    // The repeat interval comes from OnUnitActiveSec, 3600 + 1800 = 5400 seconds; the 300 of
    // OnBootSec is not added.
    EXPECT_EQ(jobDictionary(QStringLiteral("x.service"), plain, &timer, false, {}).value(QStringLiteral("StartInterval")).toLongLong(), 5400);

    UnitFile calendar;
    parseUnitText(QStringLiteral("[Timer]\nOnCalendar=daily\nOnCalendar=Mon 09:30\n"), calendar);
    const QVariant cal = jobDictionary(QStringLiteral("x.service"), plain, &calendar, false, {}).value(QStringLiteral("StartCalendarInterval"));
    const QVariantList list = cal.toList();
    // Stops here on a wrong size, because the lines below index the list. Entries keep the order
    // of the OnCalendar lines.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toMap(), entry({{"Hour", 0}, {"Minute", 0}}));
    EXPECT_EQ(list[1].toMap(), entry({{"Hour", 9}, {"Minute", 30}, {"Weekday", 1}}));
}

TEST(UnitFiles, CalendarValuesTheKeysCannotHoldHaveNoHour)
{
    struct Case {
        const char* value;
        QVariantList entries;
    };
    // Weekdays count from Sunday as 0, and a list of days gives one entry per day. A value that
    // the keys can't express, such as a step, a fixed year or "yearly", gives one empty map, not
    // an empty list.
    const Case cases[] = {
        {"*-*-* 06:00:00", {entry({{"Hour", 6}, {"Minute", 0}})}},
        {"*-*-15 08:05", {entry({{"Day", 15}, {"Hour", 8}, {"Minute", 5}})}},
        {"weekly", {entry({{"Hour", 0}, {"Minute", 0}, {"Weekday", 1}})}},
        {"monthly", {entry({{"Day", 1}, {"Hour", 0}, {"Minute", 0}})}},
        {"hourly", {entry({{"Minute", 0}})}},
        {"Sat,Sun 10:00", {entry({{"Hour", 10}, {"Minute", 0}, {"Weekday", 6}}), entry({{"Hour", 10}, {"Minute", 0}, {"Weekday", 0}})}},
        {"*:0/15", {QVariantMap{}}},
        {"*-*-* 00/2:00:00", {QVariantMap{}}},
        {"2027-01-01 00:00", {QVariantMap{}}},
        {"yearly", {QVariantMap{}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(calendarEntries(QString::fromUtf8(c.value)), c.entries) << c.value;
}

TEST(UnitFiles, TimeSpans)
{
    EXPECT_EQ(parseTimeSpan(QStringLiteral("90")), 90);
    EXPECT_EQ(parseTimeSpan(QStringLiteral("15min")), 900);
    EXPECT_EQ(parseTimeSpan(QStringLiteral("2d 1h")), 176400);
    EXPECT_EQ(parseTimeSpan(QStringLiteral("1w")), 604800);
    // Unreadable and empty text give nullopt, which keeps them apart from a span of zero seconds.
    EXPECT_EQ(parseTimeSpan(QStringLiteral("soon")), std::nullopt);
    EXPECT_EQ(parseTimeSpan(QString()), std::nullopt);
}

TEST(Autostart, AUserEntryOverridesTheSystemOne)
{
    QTemporaryDir tmp;
    const QString user = tmp.path() + QStringLiteral("/user"), sys = tmp.path() + QStringLiteral("/sys");
    QDir().mkpath(user);
    QDir().mkpath(sys);
    // QFile creates no folders, so both must exist before this is called. The file is flushed and
    // closed when f goes out of scope.
    const auto write = [](const QString& p, const QByteArray& t) {
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(t);
    };
    write(sys + QStringLiteral("/a.desktop"), "[Desktop Entry]\nName=A system\nExec=a\n");
    write(sys + QStringLiteral("/b.desktop"), "[Desktop Entry]\nName=B\nExec=b\n");
    write(user + QStringLiteral("/a.desktop"), "[Desktop Entry]\nName=A user\nHidden=true\n");
    const QList<DesktopEntry> list = effectiveAutostartEntries(user, {sys});
    // Three files but two file names: the user's a.desktop replaces the system's whole entry, and
    // stays listed although it says Hidden=true.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].value(QStringLiteral("Name")), QStringLiteral("A user"));
    EXPECT_EQ(list[0].path, user + QStringLiteral("/a.desktop"));
    EXPECT_EQ(list[1].path, sys + QStringLiteral("/b.desktop"));
}

// The figures of a unit's process are ps's (%CPU, RSS, lstart), read from /proc as ps reads them.
TEST(RuntimeTables, ProcessFiguresAreThoseOfPs)
{
    test::FakeProcRoot proc;
    const auto hz = quint64(ProcessTable::ticksPerSecond());
    proc.setUptime(1000.5);
    proc.setBootTime(1797480000);
    using P = test::FakeProcRoot::Process;
    // Seconds to clock ticks; adding 0.5 rounds to the nearest tick, where the conversion alone
    // would cut a product that falls just short.
    const auto at = [&](double seconds) { return quint64(seconds * double(hz) + 0.5); };
    // 11.26 s of processor over 900 s: 1.2 %, not 1.25; its start's fraction is cut from lstart.
    proc.add(420, P{.startTime = at(100.5), .utime = 1000 * hz / 100, .stime = 126 * hz / 100, .residentPages = 1, .vmRSS = 2048});
    // Above 99.9 %, whole percents: 123.4 % over 10 s shows 123.
    proc.add(421, P{.startTime = at(990.5), .utime = 1234 * hz / 100});
    // At the tick it started: 0, however busy.
    proc.add(422, P{.startTime = at(1000.5), .utime = 40 * hz / 100});

    // 423 was never added and 0 names no process, so both must be left out of the result.
    const ProcessFigures f = readProcessFigures(ProcessTable(proc.path()), {420, 421, 422, 423, 0});
    ASSERT_EQ(f.size(), 3) << "a process that does not run has no figures";
    EXPECT_EQ(f[420].cpuPercent, 1.2);
    EXPECT_EQ(f[420].residentKB, 2048) << "the status's count, not the stat line's";
    EXPECT_EQ(f[420].started, QDateTime::fromSecsSinceEpoch(1797480000 + 100));
    EXPECT_EQ(f[421].cpuPercent, 123.0);
    // Uptime and start are both 1000.5 s, so the lifetime is zero ticks and there is nothing to
    // divide the 0.4 s of processor time by.
    EXPECT_EQ(f[422].cpuPercent, 0.0);
}
