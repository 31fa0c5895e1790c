// Drive health from the info dictionaries, and the Linux sources that fill them: UDisks2's
// objects, smartctl's JSON report and sysfs.
#include "support/FakeAdminShell.h"
#include "support/TestEnvironment.h"

#include "platform/DriveHealth.h"
#include "platform/Log.h"
#include "platform/linux/DiskToolMapping.h"
#include "storage/DriveHealth.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <cmath>

using namespace sz::storage;
namespace disktool = sz::disktool;

namespace {

// Name of the nested map that holds the raw health log values inside an info dictionary. The same
// constant reads the output of smartctlHealth and of SmartReader below, so these tests also pin
// that those sources file their values under the key the health functions look up.
const QString kKeys = QStringLiteral("SMARTDeviceSpecificKeysMayVaryNotGuaranteed");

// Builds an info dictionary with a device name and health log keys but no SMARTStatus, so what a
// test sees comes from the log alone unless it inserts a status itself. The default device is a
// partition, which makes its name differ from the parent disk nvme0n1 in the parent test.
QVariantMap withKeys(const QVariantMap& keys, const QString& device = QStringLiteral("nvme0n1p2"))
{
    return {{QStringLiteral("DeviceIdentifier"), device}, {kKeys, keys}};
}

// A lookup that finds no disk. Together with std::nullopt for the parent it confines a test to
// what the info dictionary itself holds.
const InfoLookup kNoParent = [](const QString&) { return std::optional<QVariantMap>(); };

} // namespace

// Pins the wear threshold from both sides, 89 silent and 90 warning, and the floor of the health
// figure. One PERCENTAGE_USED value feeds two functions here: smartSuspiciousReason, which decides
// on the warning, and nvmeTelemetry, which turns it into the health left.
TEST(DriveHealth, WearWarnsFromNinetyAndHealthNeverGoesNegative)
{
    struct Case {
        qint64 used;
        bool warns;
        int health;
    };
    for (const Case c : {Case{89, false, 11}, Case{90, true, 10}, Case{120, true, 0}}) {
        const QVariantMap info = withKeys({{QStringLiteral("PERCENTAGE_USED"), c.used}});
        const auto reason = health::smartSuspiciousReason(QStringLiteral("nvme0n1p2"), std::nullopt, info, kNoParent);
        EXPECT_EQ(reason.has_value(), c.warns) << c.used;
        if (c.warns) {
            // The finding keeps the raw figure as a double, so the comparison covers both kind and
            // value; the text shows it as a whole number, "90%" and not "90.0%".
            EXPECT_EQ(*reason, (SmartFinding{SmartFinding::Kind::wear, double(c.used)}));
            EXPECT_EQ(reason->text(), QStringLiteral("%1%").arg(c.used));
        }
        // Health is 100 minus the wear: 89 leaves 11 and 90 leaves 10. A drive may report more
        // than 100, and 120 would leave -20, which has to come out as 0.
        EXPECT_EQ(health::nvmeTelemetry(info, std::nullopt, kNoParent).healthRemaining, c.health);
    }
}

// The TEMPERATURE key is in kelvin, so 340 means 340 - 273.15 = 66.85 °C. Two functions read it
// and are expected to differ at the extremes: nvmeTemperature gives nothing for 45 or 400, while
// smartSuspiciousReason stays silent at 45 and still reports 400.
TEST(DriveHealth, TemperatureIsKelvinAndRangeChecked)
{
    struct Case {
        double kelvin;
        std::optional<double> celsius;
        bool warns;
    };
    const Case cases[] = {{340, 66.85, true}, {330, 56.85, false}, {45, std::nullopt, false}, {400, std::nullopt, true}};
    for (const Case& c : cases) {
        const QVariantMap info = withKeys({{QStringLiteral("TEMPERATURE"), c.kelvin}});
        const auto t = health::nvmeTemperature(info, std::nullopt, kNoParent);
        // Both sides must agree on whether there is a value before either is dereferenced. A
        // mismatch ends the whole test here, so the cases after it are not run; the streamed
        // kelvin figure tells which case it was.
        ASSERT_EQ(t.has_value(), c.celsius.has_value()) << c.kelvin;
        if (t) {
            EXPECT_NEAR(*t, *c.celsius, 1e-9);
        }
        const auto reason = health::smartSuspiciousReason(QStringLiteral("d"), std::nullopt, info, kNoParent);
        EXPECT_EQ(reason.has_value(), c.warns) << c.kelvin;
    }
    // The loop only asks whether there is a finding. This checks its kind and its wording, where
    // 66.85 is rounded to 67.
    const auto r = health::smartSuspiciousReason(
        QStringLiteral("d"), std::nullopt, withKeys({{QStringLiteral("TEMPERATURE"), 340}}), kNoParent);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, SmartFinding::Kind::temperature);
    EXPECT_EQ(r->text(), QStringLiteral("temperature at 67 °C"));
}

// A volume's info often lacks what only the whole disk reports, so the health functions ask the
// lookup for the parent and merge its keys under the volume's own. Wear is present in both maps
// with different values, 7 and 5, to show which one wins; units written and hours exist only in
// the parent.
TEST(DriveHealth, ParentDiskFillsWhatTheVolumeLacks)
{
    const QVariantMap parent{{QStringLiteral("DeviceIdentifier"), QStringLiteral("nvme0n1")},
        {QStringLiteral("SMARTStatus"), QStringLiteral("Verified")},
        {kKeys,
            QVariantMap{{QStringLiteral("DATA_UNITS_WRITTEN_0"), 2}, {QStringLiteral("POWER_ON_HOURS_0"), 100},
                {QStringLiteral("PERCENTAGE_USED"), 5}}}};
    // Counts the calls of the lookup below, which captures it by reference. It is reset before the
    // last part, where the point is that no call is made at all.
    int lookups = 0;
    const InfoLookup lookup = [&](const QString& d) -> std::optional<QVariantMap> {
        ++lookups;
        return d == QStringLiteral("nvme0n1") ? std::optional<QVariantMap>(parent) : std::nullopt;
    };
    // Carries the default device nvme0n1p2, which differs from the parent name passed below, so
    // the parent is looked up. It has no SMARTStatus either, and the "Verified" on the next line
    // can only come from the parent.
    const QVariantMap own = withKeys({{QStringLiteral("PERCENTAGE_USED"), 7}});
    EXPECT_EQ(health::smartStatus(own, QStringLiteral("nvme0n1"), lookup), QStringLiteral("Verified"));
    const SMARTTelemetry t = health::nvmeTelemetry(own, QStringLiteral("nvme0n1"), lookup);
    EXPECT_EQ(t.percentageUsed, 7); // the volume's own value wins key by key
    // An NVMe data unit is 1000 blocks of 512 bytes, so the parent's 2 units are 2 × 512000 =
    // 1024000 bytes.
    EXPECT_EQ(t.totalBytesWritten, 1024000);
    EXPECT_EQ(t.powerOnHours, 100);
    // A whole disk that is its own parent asks nobody.
    lookups = 0;
    health::nvmeTelemetry(parent, QStringLiteral("nvme0n1"), lookup);
    health::nvmeTemperature(parent, QStringLiteral("nvme0n1"), lookup);
    EXPECT_EQ(lookups, 0);
    // No status: the drive's own word for it, whatever the interface's language.
    EXPECT_EQ(health::smartStatus({}, std::nullopt, lookup), QStringLiteral("Not Supported"));
}

// Fault: a drive whose S.M.A.R.T. status read "Not Supported" and that gave no health log was
// logged as having "passed all native health checks". The closing line says what was checked, or
// that nothing could be.
TEST(DriveHealth, TheLogSaysWhatWasChecked)
{
    // Collects the messages of the one log category these checks look at; entries of other
    // categories are dropped so that they cannot end up as the last line.
    QStringList lines;
    sz::Log::setEntrySink([&](const sz::Log::Entry& e) {
        if (e.category == QLatin1String("StorageNative"))
            lines << e.message;
    });
    struct Case {
        const char* name;
        QVariantMap info;
        QString last;
    };
    // The three cases differ in what can be read: neither status nor log, a status alone, a log
    // alone. The closing line names only the parts that were found, so the NVMe case mentions no
    // status and the status case no wear. 311 K is 37.85 °C and is printed as 38.
    const std::vector<Case> cases = {
        {"nothing to read", {{QStringLiteral("DeviceIdentifier"), QStringLiteral("sda")}},
            QStringLiteral("Drive d gave no S.M.A.R.T. status or health log: nothing was checked.")},
        {"a status only", {{QStringLiteral("SMARTStatus"), QStringLiteral("Verified")}},
            QStringLiteral("Drive d checked (status Verified): nothing suspicious.")},
        {"an NVMe log",
            withKeys({{QStringLiteral("PERCENTAGE_USED"), 3}, {QStringLiteral("MEDIA_ERRORS_0"), 0}, {QStringLiteral("TEMPERATURE"), 311}}),
            QStringLiteral("Drive d checked (wear 3%, no media errors, temperature 38°C): nothing suspicious.")},
    };
    for (const Case& c : cases) {
        // Each case must be judged by its own lines. Without the clearing, a case that logged
        // nothing would be compared with the last line of the case before it.
        lines.clear();
        EXPECT_FALSE(health::smartSuspiciousReason(QStringLiteral("d"), std::nullopt, c.info, kNoParent)) << c.name;
        ASSERT_FALSE(lines.isEmpty()) << c.name;
        EXPECT_EQ(lines.last(), c.last) << c.name;
        EXPECT_FALSE(lines.join('\n').contains(QLatin1String("passed"))) << c.name;
    }
    sz::Log::setEntrySink({});
}

// The telemetry line names every figure, "N/A" for one not read, and ends with the FileVault
// flag, which no reader here reports (false).
TEST(DriveHealth, TheTelemetryLineEndsWithTheFileVaultFlag)
{
    QStringList lines;
    sz::Log::setEntrySink([&](const sz::Log::Entry& e) {
        if (e.category == QLatin1String("StorageNative"))
            lines << e.message;
    });
    QVariantMap info = withKeys({{QStringLiteral("PERCENTAGE_USED"), 3}, {QStringLiteral("POWER_ON_HOURS_0"), 1200}});
    // Replaces the partition name set by withKeys, because the device name becomes part of the
    // expected line.
    info.insert(QStringLiteral("DeviceIdentifier"), QStringLiteral("nvme0n1"));
    health::nvmeTelemetry(info, std::nullopt, kNoParent);
    // The sink refers to the local list, so it is taken out before the assertions: an ASSERT that
    // fails returns from the test at once, and the sink would then outlive the list it writes to.
    sz::Log::setEntrySink({});
    ASSERT_FALSE(lines.isEmpty());
    // Health is derived, 100 - 3 = 97, and the hours are taken as given. The info holds no key for
    // the other figures, which therefore read "N/A" and not 0, a value that would look like a real
    // reading.
    EXPECT_EQ(lines.last(), QStringLiteral("[StorageManager/SMART] Telemetry for nvme0n1 -> Health: 97%, TBW: N/A, Read: N/A, Spare: N/A, "
                                           "Hours: 1200 h, Cycles: N/A, UnsafeShutdowns: N/A, FileVault: false"));
}

// Wear of 99 is above the threshold of 90 and would give a finding by itself, but a status of
// "Failing" takes precedence and the result is empty. An empty result therefore does not mean a
// healthy drive: a caller has to look at the status as well.
TEST(DriveHealth, FailingDriveGetsNoReason)
{
    QVariantMap info = withKeys({{QStringLiteral("PERCENTAGE_USED"), 99}});
    info.insert(QStringLiteral("SMARTStatus"), QStringLiteral("Failing"));
    EXPECT_FALSE(health::smartSuspiciousReason(QStringLiteral("d"), std::nullopt, info, kNoParent));
}

TEST(SmartctlReport, NvmeLogBecomesHealthKeys)
{
    // The shape of "smartctl -j -a" for an NVMe drive, reduced to what is read.
    const QByteArray json = R"({"smartctl":{"exit_status":0},"smart_status":{"passed":true},
        "nvme_smart_health_information_log":{"critical_warning":0,"temperature":41,"available_spare":100,
        "percentage_used":3,"data_units_read":1000,"data_units_written":2000,"power_cycles":50,
        "power_on_hours":1200,"unsafe_shutdowns":7,"media_errors":0}})";
    // Turns the report into the dictionary form the health functions read: the passed flag becomes
    // a status word and the NVMe log becomes the nested key map. Feeding that map to nvmeTelemetry
    // and nvmeTemperature below checks that writer and readers agree on key names and units.
    const QVariantMap h = disktool::smartctlHealth(json);
    EXPECT_EQ(h.value(QStringLiteral("SMARTStatus")).toString(), QStringLiteral("Verified"));
    // The report is not asked for a device name, so the test adds one. Only the key map is carried
    // over, and the figures below thus come from the log.
    const QVariantMap info{{QStringLiteral("DeviceIdentifier"), QStringLiteral("nvme0n1")}, {kKeys, h.value(kKeys)}};
    const SMARTTelemetry t = health::nvmeTelemetry(info, std::nullopt, kNoParent);
    // 2000 data units of 512000 bytes are 1024000000 bytes. Read and written units have different
    // values in the report, so mixing them up would show here.
    EXPECT_EQ(t.totalBytesWritten, 2000LL * 512000);
    EXPECT_EQ(t.unsafeShutdowns, 7);
    // The report gives 41 in Celsius while the TEMPERATURE key is in kelvin. The value has to be
    // stored as 314.15 to come back as 41; stored unchanged, it would be read as 41 K.
    EXPECT_NEAR(*health::nvmeTemperature(info, std::nullopt, kNoParent), 41.0, 1e-9);
    // A report with a status but no NVMe log still yields the status. Text that is not JSON yields
    // an empty map, the same answer as having nothing to say.
    EXPECT_EQ(disktool::smartctlHealth(R"({"smart_status":{"passed":false}})").value(QStringLiteral("SMARTStatus")).toString(),
        QStringLiteral("Failing"));
    EXPECT_TRUE(disktool::smartctlHealth("not json").isEmpty());
}

// The monitor read UDisks2's ATA interface only, so an NVMe drive showed "not supported" there
// while the storage screen read it through smartctl: both now read through one reader.
TEST(SmartReader, AtaFirstThenTheHelpersReadOnlyVerbKeptForAMinute)
{
    sz::test::FakeAdminShell shell;
    // Plays the privileged helper: it answers with one record per run, labelled with the device
    // path it was asked for. Only nvme1n1 fails, so an answer kept for one disk and handed out for
    // another would show up as the wrong status.
    shell.handler = [](sz::AdminShell::Verb verb, const QStringList& args) {
        sz::AdminShell::Outcome o;
        o.status = sz::AdminShell::Outcome::Status::Completed;
        EXPECT_EQ(verb, sz::AdminShell::Verb::SmartRead);
        const bool failing = args.value(0) == QLatin1String("/dev/nvme1n1");
        o.records << sz::AdminShell::Record{sz::AdminShell::Record::Status::Ok, args.value(0),
            failing ? QStringLiteral(R"({"smart_status":{"passed":false}})")
                    : QStringLiteral(
                        R"({"smart_status":{"passed":true},"nvme_smart_health_information_log":{"percentage_used":4,"temperature":38}})")};
        return o;
    };
    sz::test::FakeClock clock;
    QStringList asked;
    // The function is the unprivileged UDisks2 source, which knows a status for sda only; an empty
    // map from it is what sends the reader on to the helper. The last argument is how long an
    // answer is kept. The reader goes on using the shell and the clock on later calls, so both are
    // declared before it and outlive it.
    sz::SmartReader reader(
        {[&](const QString& disk) {
             asked << disk;
             return disk == QLatin1String("sda") ? QVariantMap{{QStringLiteral("SMARTStatus"), QStringLiteral("Verified")}} : QVariantMap{};
         },
            &shell, &clock, std::chrono::seconds(60)});
    // The monitor's view wraps the same reader and has no source of its own, so an answer fetched
    // for the monitor also serves a later health() call and the other way round.
    sz::ReaderSmartStatus monitor(reader);

    // An ATA disk: UDisks2 answers, the helper is not run.
    EXPECT_EQ(monitor.status(QStringLiteral("sda")), QStringLiteral("Verified"));
    EXPECT_TRUE(shell.calls().isEmpty());

    // NVMe: smartctl through the helper, with its health log for the storage screen.
    EXPECT_EQ(monitor.status(QStringLiteral("nvme0n1")), QStringLiteral("Verified"));
    // The status call just above already ran the helper for this disk, and the clock has not been
    // moved, so this is served from what was kept, including the log that the monitor did not ask
    // for.
    const QVariantMap h = reader.health(QStringLiteral("nvme0n1"));
    EXPECT_EQ(h.value(kKeys).toMap().value(QStringLiteral("PERCENTAGE_USED")).toLongLong(), 4);
    ASSERT_EQ(shell.calls().size(), 1); // the second read came from the kept answer
    EXPECT_EQ(shell.calls()[0].arguments, QStringList{QStringLiteral("/dev/nvme0n1")});
    EXPECT_EQ(monitor.status(QStringLiteral("nvme1n1")), QStringLiteral("Failing"));

    // One second past the 60 for which answers are kept. Two runs were recorded so far, one for
    // each NVMe disk, and the expired answer for nvme0n1 makes the third.
    clock.set(clock.now().addSecs(61));
    reader.health(QStringLiteral("nvme0n1"));
    EXPECT_EQ(shell.calls().size(), 3);

    // A program without its installed helper reads what UDisks2 gives and asks nothing more.
    shell.availabilityValue = sz::AdminShell::Availability::NeedsInstalledProgram;
    // A new reader with nothing kept, so an unchanged call count proves that the shell's
    // availability was what stopped the run and not an earlier answer. With no source left the
    // status is an empty optional, not a word such as "Failing".
    sz::SmartReader bare({[](const QString&) { return QVariantMap{}; }, &shell, &clock, std::chrono::seconds(60)});
    EXPECT_FALSE(sz::ReaderSmartStatus(bare).status(QStringLiteral("nvme0n1")));
    EXPECT_EQ(shell.calls().size(), 3);
}

// Fault: the storage refresh and the monitor's tick could both find no answer kept and run the
// helper for one disk at the same time. A reader that asks while that disk is being read takes
// the answer on its way.
TEST(SmartReader, ReadersAskingWhileADiskIsReadShareItsOneRead)
{
    sz::test::FakeAdminShell shell;
    // Guards entered and othersStarted, which the handler on the reader threads and the test's own
    // thread both use. One condition variable serves both directions: the handler announces its
    // entry on it and then waits on it, which releases the mutex and lets the test go on.
    std::mutex m;
    std::condition_variable cv;
    int entered = 0;
    bool othersStarted = false;
    shell.handler = [&](sz::AdminShell::Verb, const QStringList& args) {
        std::unique_lock g(m);
        ++entered;
        cv.notify_all();
        // The first read is held while the other readers ask; a reader that runs the helper a
        // second time comes in here and lets it go. Readers that wait for it never come in, so
        // the bound only ends the hold.
        cv.wait_for(g, std::chrono::seconds(1), [&] { return othersStarted && entered >= 3; });
        sz::AdminShell::Outcome o;
        o.status = sz::AdminShell::Outcome::Status::Completed;
        o.records << sz::AdminShell::Record{sz::AdminShell::Record::Status::Ok, args.value(0),
            QStringLiteral(R"({"smart_status":{"passed":true},"nvme_smart_health_information_log":{"percentage_used":4}})")};
        return o;
    };
    sz::test::FakeClock clock;
    sz::SmartReader reader({[](const QString&) { return QVariantMap{}; }, &shell, &clock, std::chrono::seconds(60)});

    // Each thread writes only its own element, and the elements are read after the joins, so no
    // lock is needed.
    QVariantMap answers[3];
    std::vector<std::thread> readers;
    readers.emplace_back([&] { answers[0] = reader.health(QStringLiteral("nvme0n1")); });
    {
        std::unique_lock g(m);
        // Waits until the first read is inside the helper. Started earlier, another thread might
        // get there first, and the test would no longer show readers arriving during a read.
        cv.wait(g, [&] { return entered >= 1; });
    }
    for (int i = 1; i < 3; ++i)
        readers.emplace_back([&, i] { answers[i] = reader.health(QStringLiteral("nvme0n1")); });
    {
        // The flag is part of the condition the handler waits for, so it is changed under the
        // mutex; otherwise the change could fall between the handler's check and its sleep, and
        // the notification would be lost.
        std::lock_guard g(m);
        othersStarted = true;
    }
    cv.notify_all();
    for (std::thread& t : readers)
        t.join();
    // The count is taken after all threads have ended. It holds for a slow starter too: one that
    // asks only after the read has finished finds the kept answer. The loop below makes sure that
    // those who waited got the full answer and not an empty map.
    EXPECT_EQ(shell.calls().size(), 1);
    for (const QVariantMap& a : answers)
        EXPECT_EQ(a.value(QStringLiteral("SMARTStatus")).toString(), QStringLiteral("Verified"));
}

namespace {

// A UDisks2 object dump: a GPT USB stick with two partitions (one mounted, one HintIgnore), an
// internal SATA disk with an ext4 file system on the bare disk, a loop image and an empty loop.
disktool::ObjectMap dump()
{
    // Keyed by object path, then interface, then property, as UDisks2 hands out its managed
    // objects. Objects refer to each other by path: a block names its Drive, a partition its
    // Table. A Drive of "/" means that there is none, as for the loop devices.
    const char* json = R"({
 "/org/freedesktop/UDisks2/drives/Stick": {"org.freedesktop.UDisks2.Drive": {"Vendor":"SanDisk","Model":"Cruzer","ConnectionBus":"usb","Removable":true,"RotationRate":-1}},
 "/org/freedesktop/UDisks2/drives/Disk": {"org.freedesktop.UDisks2.Drive": {"Vendor":"ATA","Model":"WDC","ConnectionBus":"","Removable":false,"RotationRate":7200},
     "org.freedesktop.UDisks2.Drive.Ata": {"SmartSupported":true,"SmartEnabled":true,"SmartFailing":true,"SmartTemperature":318.15}},
 "/org/freedesktop/UDisks2/block_devices/sdb": {"org.freedesktop.UDisks2.Block": {"Device":"/dev/sdb","Size":32000000000,"Drive":"/org/freedesktop/UDisks2/drives/Stick","IdType":""},
     "org.freedesktop.UDisks2.PartitionTable": {"Type":"gpt"}},
 "/org/freedesktop/UDisks2/block_devices/sdb1": {"org.freedesktop.UDisks2.Block": {"Device":"/dev/sdb1","Size":31000000000,"Drive":"/org/freedesktop/UDisks2/drives/Stick","IdType":"exfat","IdLabel":"STICK","IdUUID":"1234-ABCD"},
     "org.freedesktop.UDisks2.Partition": {"Table":"/org/freedesktop/UDisks2/block_devices/sdb"},
     "org.freedesktop.UDisks2.Filesystem": {"MountPoints":["/media/u/STICK"]}},
 "/org/freedesktop/UDisks2/block_devices/sdb2": {"org.freedesktop.UDisks2.Block": {"Device":"/dev/sdb2","Size":1000000,"HintIgnore":true,"Drive":"/org/freedesktop/UDisks2/drives/Stick"},
     "org.freedesktop.UDisks2.Partition": {"Table":"/org/freedesktop/UDisks2/block_devices/sdb"}},
 "/org/freedesktop/UDisks2/block_devices/sda": {"org.freedesktop.UDisks2.Block": {"Device":"/dev/sda","Size":500000000000,"Drive":"/org/freedesktop/UDisks2/drives/Disk","IdType":"ext4","IdUUID":"u-sda"},
     "org.freedesktop.UDisks2.Filesystem": {"MountPoints":["/data"]}},
 "/org/freedesktop/UDisks2/block_devices/loop0": {"org.freedesktop.UDisks2.Block": {"Device":"/dev/loop0","Size":100000000,"Drive":"/","IdType":"iso9660","IdLabel":"Installer"},
     "org.freedesktop.UDisks2.Loop": {"BackingFile":"/home/u/installer.iso"}},
 "/org/freedesktop/UDisks2/block_devices/loop1": {"org.freedesktop.UDisks2.Block": {"Device":"/dev/loop1","Size":0,"Drive":"/"},
     "org.freedesktop.UDisks2.Loop": {"BackingFile":""}}
})";
    return disktool::objectsFromJson(QJsonDocument::fromJson(json).object());
}

// Flattens a listing into device names. Sorting makes the comparison independent of the order in
// which the disks were listed.
QStringList listedIds(const QVariantMap& listing)
{
    QStringList out;
    for (const QVariant& d : listing.value(QStringLiteral("AllDisksAndPartitions")).toList()) {
        const QVariantMap m = d.toMap();
        // A disk that only carries a partition table is no volume, so its own name is left out
        // while its partitions are still added below. A disk with a file system directly on it,
        // such as sda, is kept.
        if (m.value(QStringLiteral("Content")).toString() != QStringLiteral("GUID_partition_scheme"))
            out << m.value(QStringLiteral("DeviceIdentifier")).toString();
        for (const QVariant& p : m.value(QStringLiteral("Partitions")).toList())
            out << p.toMap().value(QStringLiteral("DeviceIdentifier")).toString();
    }
    out.sort();
    return out;
}

} // namespace

TEST(UDisksMapping, ListingSkipsTablesIgnoredAndEmptyBlocks)
{
    // Of the six blocks three remain. The name sdb is dropped by listedIds because of its table;
    // sdb2, marked HintIgnore, and loop1, with size 0, must already be absent from the listing
    // itself.
    EXPECT_EQ(listedIds(disktool::listing(dump())), (QStringList{QStringLiteral("loop0"), QStringLiteral("sda"), QStringLiteral("sdb1")}));
}

TEST(UDisksMapping, InfoCarriesTheKeysTheRulesRead)
{
    const auto objects = dump();
    // info() is asked in three ways in this test: by mount point here, by device path for the loop
    // image and by bare name for sda. All three have to lead to the right block object.
    const auto stick = disktool::info(objects, QStringLiteral("/media/u/STICK"));
    ASSERT_TRUE(stick);
    EXPECT_EQ(stick->value(QStringLiteral("DeviceIdentifier")).toString(), QStringLiteral("sdb1"));
    // Found through the Table path of the partition, which points at the block object of sdb.
    EXPECT_EQ(stick->value(QStringLiteral("ParentWholeDisk")).toString(), QStringLiteral("sdb"));
    EXPECT_EQ(stick->value(QStringLiteral("BusProtocol")).toString(), QStringLiteral("USB"));
    EXPECT_EQ(stick->value(QStringLiteral("Internal")).toBool(), false);
    EXPECT_EQ(stick->value(QStringLiteral("VolumeUUID")).toString(), QStringLiteral("1234-ABCD"));
    EXPECT_EQ(stick->value(QStringLiteral("MediaName")).toString(), QStringLiteral("SanDisk Cruzer"));

    const auto image = disktool::info(objects, QStringLiteral("/dev/loop0"));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->value(QStringLiteral("DiskImage")).toBool());
    EXPECT_FALSE(image->value(QStringLiteral("Internal")).toBool());
    // loop0 has no Filesystem interface in the dump. The key is left out altogether, so a reader
    // can tell "not mounted" from an empty path.
    EXPECT_FALSE(image->contains(QStringLiteral("MountPoint")));

    const auto disk = disktool::info(objects, QStringLiteral("sda"));
    ASSERT_TRUE(disk);
    EXPECT_TRUE(disk->value(QStringLiteral("Internal")).toBool());
    // The drive reports 7200 revolutions, so it is not solid state. Its ConnectionBus is empty,
    // yet the protocol on the next line must still read "SATA".
    EXPECT_FALSE(disk->value(QStringLiteral("SolidState")).toBool());
    EXPECT_EQ(disk->value(QStringLiteral("BusProtocol")).toString(), QStringLiteral("SATA"));

    // SmartFailing in the drive's Ata interface becomes the status "Failing". The stick has no
    // such interface and gives an empty map, the answer on which SmartReader turns to the helper.
    const QVariantMap ata = disktool::ataHealth(objects, QStringLiteral("sda"));
    EXPECT_EQ(ata.value(QStringLiteral("SMARTStatus")).toString(), QStringLiteral("Failing"));
    EXPECT_TRUE(disktool::ataHealth(objects, QStringLiteral("sdb")).isEmpty());
    // An unknown device gives an empty optional, not a dictionary without keys.
    EXPECT_FALSE(disktool::info(objects, QStringLiteral("sdz")));
}

TEST(SysfsConnection, UsbVersionTextAndTypeCPort)
{
    // The text starts with a space and has two decimals; the space is trimmed and the last digit
    // dropped, so " 3.10" becomes 3.1 and " 2.00" keeps its zero as 2.0. Text that is no number
    // gives nothing.
    EXPECT_EQ(disktool::usbVersionText(QStringLiteral(" 3.10")), QStringLiteral("USB 3.1"));
    EXPECT_EQ(disktool::usbVersionText(QStringLiteral(" 2.00")), QStringLiteral("USB 2.0"));
    EXPECT_EQ(disktool::usbVersionText(QStringLiteral(" 3.20")), QStringLiteral("USB 3.2"));
    EXPECT_FALSE(disktool::usbVersionText(QStringLiteral("high")));

    // /sys/devices/.../usb2/2-1/2-1:1.0/host0/target0:0:0/0:0:0:0/block/sdb, linked from
    // /sys/class/block/sdb, the device's port linked to a Type-C connector.
    QTemporaryDir sys;
    const QString dev = sys.path() + QStringLiteral("/devices/pci0000:00/usb2/2-1");
    const QString block = dev + QStringLiteral("/2-1:1.0/host0/target0:0:0/0:0:0:0/block/sdb");
    ASSERT_TRUE(QDir().mkpath(block));
    ASSERT_TRUE(QDir().mkpath(dev + QStringLiteral("/port")));
    ASSERT_TRUE(QDir().mkpath(sys.path() + QStringLiteral("/class/typec/port0")));
    ASSERT_TRUE(QFile::link(sys.path() + QStringLiteral("/class/typec/port0"), dev + QStringLiteral("/port/connector")));
    // An ASSERT inside a lambda returns from the lambda only: a file that cannot be opened marks
    // the test as failed, but the lines after the call still run.
    const auto write = [](const QString& p, const QByteArray& t) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(t);
    };
    write(dev + QStringLiteral("/idVendor"), "0781\n");
    write(dev + QStringLiteral("/version"), " 3.10\n");
    write(dev + QStringLiteral("/product"), "Cruzer Blade\n");
    write(dev + QStringLiteral("/manufacturer"), "SanDisk\n");
    ASSERT_TRUE(QDir().mkpath(sys.path() + QStringLiteral("/class/block")));
    // The block directory lies several levels below the one with the USB attributes. Reading them
    // from the name sdb means resolving this link and climbing up from its target, as with the
    // links of the real sysfs.
    ASSERT_TRUE(QFile::link(block, sys.path() + QStringLiteral("/class/block/sdb")));
    const auto c = disktool::sysfsConnection(sys.path(), QStringLiteral("sdb"));
    EXPECT_EQ(c.usbVersion, QStringLiteral("USB 3.1"));
    EXPECT_EQ(c.hostPort, QStringLiteral("USB-C"));
    // Manufacturer and product are joined by a space, without the line ends the attribute files
    // carry.
    EXPECT_EQ(c.productName, QStringLiteral("SanDisk Cruzer Blade"));
    // Removes the link itself and leaves the connector directory. With the link gone the kind of
    // port is unknown, and hostPort is empty rather than a guess.
    QFile::remove(dev + QStringLiteral("/port/connector"));
    EXPECT_FALSE(disktool::sysfsConnection(sys.path(), QStringLiteral("sdb")).hostPort);
}
