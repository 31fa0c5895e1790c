// The storage manager: refresh and selection, First Aid, clean-ups and the prompt window.
#include "StorageFixture.h"

#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "support/FakeAuthenticator.h"

#include <QTimer>

using namespace sz;
using namespace sz::storage;
using namespace sz::test;

namespace {
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Manager : public StorageFixture {};
} // namespace

// SetUp clears what earlier managers published, so the first manager of a test has nothing to
// start from. The count of 0 listings shows that building a manager does not by itself ask the
// disk tool for volumes.
TEST_F(Manager, FirstManagerStartsEmptyAndRunsNothing)
{
    auto m = makeManager();
    EXPECT_TRUE(m->volumes().isEmpty());
    EXPECT_FALSE(m->selectedVolume());
    EXPECT_FALSE(m->isLoading());
    EXPECT_EQ(disk.listings(), 0);
}

TEST_F(Manager, RefreshListsSortsSelectsStartupAndCaches)
{
    addRoot();
    // Backup is added before archive, so the order expected below cannot come from insertion. It
    // also needs a comparison that ignores case: by character code "Backup" would sort ahead of
    // "archive".
    disk.addVolume(volumeInfo(QStringLiteral("sdb1"), QStringLiteral("Backup"), media + QStringLiteral("Backup"), false));
    disk.addVolume(volumeInfo(QStringLiteral("sdc1"), QStringLiteral("archive"), media + QStringLiteral("archive"), false));
    // The file system's reserve for root comes with the volume, apart from its data.
    DiskTool::Capacity root;
    // Used space is what neither the user nor root's reserve can still claim: 1000 - 200 - 600 =
    // 200. The volume's dictionary gives a TotalSize of 64000000000, so a result of 200 also shows
    // that the total is taken from this capacity.
    root.total = 1000;
    root.available = 200;
    root.reserved = 600;
    disk.capacities.insert(QStringLiteral("/"), root);
    auto m = makeManager();
    ASSERT_TRUE(runAndWait(*m, &StorageManager::refreshFinished, [&] { m->refreshVolumes({}, false); }));
    // Fatal, because first() on an empty list is undefined and the next checks call it.
    ASSERT_FALSE(m->volumes().isEmpty());
    EXPECT_EQ(m->volumes().first().reservedSpace, 600);
    EXPECT_EQ(m->volumes().first().usedSpace(), 200);
    QStringList names;
    for (const auto& v : m->volumes())
        names << v.name;
    // The startup volume, found through "/" and again through its identifier, is listed once.
    EXPECT_EQ(names, (QStringList{QStringLiteral("System"), QStringLiteral("archive"), QStringLiteral("Backup")}));
    EXPECT_EQ(m->selectedVolumeID(), QStringLiteral("vda"));
    EXPECT_EQ(m->statusMessage(), QStringLiteral("Volumes updated."));

    // A later manager starts from what this one published.
    auto later = makeManager();
    // No refresh is run on this manager: the three volumes, the selection and even the message
    // come from the caches the managers share.
    EXPECT_EQ(later->volumes().size(), 3);
    EXPECT_EQ(later->selectedVolumeID(), QStringLiteral("vda"));
    EXPECT_EQ(later->statusMessage(), QStringLiteral("Volumes updated."));

    // The first argument is a mount point to select once the listing is in. It equals the one sdb1
    // was added with, so the selection moves from vda to sdb1 and the message names the volume.
    ASSERT_TRUE(runAndWait(*m, &StorageManager::refreshFinished, [&] { m->refreshVolumes(media + QStringLiteral("Backup"), false); }));
    EXPECT_EQ(m->selectedVolumeID(), QStringLiteral("sdb1"));
    EXPECT_EQ(m->statusMessage(), QStringLiteral("Volume Backup selected."));
    // A mount point spelt with a trailing slash selects nothing new.
    ASSERT_TRUE(runAndWait(*m, &StorageManager::refreshFinished, [&] { m->refreshVolumes(media + QStringLiteral("archive/"), false); }));
    // The path ends in a slash and archive's mount point does not, so nothing matches: sdb1 stays
    // selected from the refresh before, and the message is the general one.
    EXPECT_EQ(m->selectedVolumeID(), QStringLiteral("sdb1"));
    EXPECT_EQ(m->statusMessage(), QStringLiteral("Volumes updated."));
}

// Fault: a refresh asked the disk tool for one drive up to six times (the startup volume through
// "/" and again by its name, a partition's whole disk once for each health figure and once for its
// bus), and the machine's tool reads the drive's S.M.A.R.T. with each answer for a whole disk. One
// refresh asks for each device once.
TEST_F(Manager, ARefreshAsksForEachDriveOnce)
{
    // The health figures and the media name are put on the whole disk only. Its partitions'
    // dictionaries lack them, so a volume that shows them must have got them from its parent's
    // answer.
    const QVariantMap nvme{{QStringLiteral("PERCENTAGE_USED"), 3}, {QStringLiteral("TEMPERATURE"), 315}};
    QVariantMap nvmeDisk = volumeInfo(QStringLiteral("nvme0n1"), {}, {}, true);
    nvmeDisk.insert(QStringLiteral("SMARTStatus"), QStringLiteral("Verified"));
    nvmeDisk.insert(QStringLiteral("SMARTDeviceSpecificKeysMayVaryNotGuaranteed"), nvme);
    nvmeDisk.insert(QStringLiteral("MediaName"), QStringLiteral("Fast NVMe"));
    // Entered in infos without addVolume, the whole disk can be asked about but is no volume
    // itself. Hence the four volumes expected below: two partitions of nvme0n1, the stick and vdb.
    disk.infos.insert(QStringLiteral("nvme0n1"), nvmeDisk);
    disk.addVolume(volumeInfo(QStringLiteral("nvme0n1p2"), QStringLiteral("System"), QStringLiteral("/"), true, QStringLiteral("ext4"),
        QStringLiteral("nvme0n1")));
    disk.addVolume(volumeInfo(QStringLiteral("nvme0n1p3"), QStringLiteral("Home"), media + QStringLiteral("Home"), true,
        QStringLiteral("ext4"), QStringLiteral("nvme0n1")));
    disk.infos.insert(QStringLiteral("sdb"), volumeInfo(QStringLiteral("sdb"), {}, {}, false));
    disk.addVolume(volumeInfo(QStringLiteral("sdb1"), QStringLiteral("Stick"), media + QStringLiteral("Stick"), false,
        QStringLiteral("exfat"), QStringLiteral("sdb")));
    // A file system on the bare disk, as a virtual machine's disk often is.
    disk.addVolume(volumeInfo(QStringLiteral("vdb"), QStringLiteral("Data"), media + QStringLiteral("Data"), true));
    auto m = makeManager();
    ASSERT_TRUE(runAndWait(*m, &StorageManager::refreshFinished, [&] { m->refreshVolumes({}, false); }));
    ASSERT_EQ(m->volumes().size(), 4);

    // Each device once, whichever name it was asked by ("/" is the startup volume's).
    QHash<QString, int> asked;
    // Calls are counted by the device in the answer, not by the name used in the question. Asking
    // for "/" and then for nvme0n1p2 would give that partition a count of 2 and fail, though the
    // two targets differ.
    for (const QString& target : disk.infoCalls())
        ++asked[disk.infos.value(target).value(QStringLiteral("DeviceIdentifier")).toString()];
    for (auto it = asked.cbegin(); it != asked.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString() << " asked " << it.value()
                                 << " times: " << disk.infoCalls().join(", ").toStdString();
    // The loop above passes over a device that was never asked for, so this line is what proves
    // that the whole disk was asked at all.
    EXPECT_EQ(asked.value(QStringLiteral("nvme0n1")), 1);
    // What the whole disk said reaches both of its volumes.
    for (const StorageVolume& v : m->volumes())
        if (v.parentWholeDisk == QStringLiteral("nvme0n1")) {
            EXPECT_EQ(v.smartStatus, QStringLiteral("Verified")) << v.name.toStdString();
            EXPECT_EQ(v.percentageUsed, 3) << v.name.toStdString();
            EXPECT_EQ(v.mediaName, QStringLiteral("Fast NVMe")) << v.name.toStdString();
        }

    // The next refresh asks again: what it shows is the disk as it is now.
    disk.clearInfoCalls();
    ASSERT_TRUE(runAndWait(*m, &StorageManager::refreshFinished, [&] { m->refreshVolumes({}, false); }));
    // The calls were cleared first, so 1 means the second refresh asked anew; an answer kept from
    // the first refresh would leave 0 here.
    EXPECT_EQ(disk.infoCalls().count(QStringLiteral("nvme0n1")), 1);
}

TEST_F(Manager, TwoMountsHalfADelayApartEndInOneListing)
{
    addRoot();
    auto m = makeManager();
    // Counts signals, not listings. Two requests must give two refreshFinished signals even where
    // they share one listing, or whoever waits for the overtaken request would wait on.
    int finished = 0;
    QObject::connect(m.get(), &StorageManager::refreshFinished, m.get(), [&] { ++finished; });
    m->refreshVolumes({}, true);
    // The fixture sets the refresh delay to 60 ms, so a second request after 30 ms arrives while
    // the first is still pending and both end in one listing.
    QTimer::singleShot(30, m.get(), [&] { m->refreshVolumes({}, true); });
    ASSERT_TRUE(waitFor([&] { return finished == 2; }));
    EXPECT_EQ(disk.listings(), 1);
    EXPECT_FALSE(m->isLoading());
    // A delayed refresh overtaken by an immediate one lists nothing more either.
    finished = 0;
    m->refreshVolumes({}, true);
    m->refreshVolumes({}, false);
    ASSERT_TRUE(waitFor([&] { return finished == 2; }));
    // The fake's count is not reset between the two halves: one listing from the first pair of
    // requests and one from the second make 2. A delayed refresh that still ran would make it 3.
    EXPECT_EQ(disk.listings(), 2);
}

TEST_F(Manager, FailedListingKeepsTheOldListAndAnUndescribableVolumeIsSkipped)
{
    addRoot();
    disk.addVolume(volumeInfo(QStringLiteral("sdb1"), QStringLiteral("Stick"), media + QStringLiteral("Stick"), false));
    auto m = makeManager();
    ASSERT_TRUE(runAndWait(*m, &StorageManager::refreshFinished, [&] { m->refreshVolumes({}, false); }));
    ASSERT_EQ(m->volumes().size(), 2);

    // The listing still names sdb1 but the question about it fails. That costs the list this one
    // volume; the refresh as a whole counts as done and says so.
    disk.infoFailures.insert(QStringLiteral("sdb1"), {5, QStringLiteral("busy")});
    ASSERT_TRUE(runAndWait(*m, &StorageManager::refreshFinished, [&] { m->refreshVolumes({}, false); }));
    EXPECT_EQ(m->volumes().size(), 1);
    EXPECT_EQ(m->statusMessage(), QStringLiteral("Volumes updated."));

    // Here the listing itself fails, so there is nothing to build a new list from. The single
    // volume of the previous refresh stays on show and only the message tells of the failure.
    disk.listingFailure = DiskTool::Failure{1, QStringLiteral("The disk service did not answer.")};
    ASSERT_TRUE(runAndWait(*m, &StorageManager::refreshFinished, [&] { m->refreshVolumes({}, false); }));
    EXPECT_EQ(m->volumes().size(), 1);
    EXPECT_EQ(m->statusMessage(), QStringLiteral("Failed to list volumes: The disk service did not answer."));
}

TEST_F(Manager, VerificationVerdictComesOnlyFromACheckerThatRanAndSaidSo)
{
    // One scripted run: what the checker and the unmount answer, then the verdict and message the
    // manager must draw from them. An ActionResult holds whether the tool ran, its exit code and
    // its output; the last flag is set just for the busy target.
    struct Case {
        const char* name;
        DiskTool::ActionResult check;
        DiskTool::ActionResult unmount;
        std::optional<bool> verdict;
        const char* status;
    };
    // A true verdict needs both a tool that ran and exit code 0. "busy" pairs a check that would
    // pass with an unmount that fails, so its false verdict can only come from the unmount.
    const Case cases[] = {
        {"clean", {true, 0, QStringLiteral("clean"), false}, {true, 0, {}, false}, true, "Completed: Verification on Data"},
        {"errors", {true, 4, QStringLiteral("errors found"), false}, {true, 0, {}, false}, false, "Failed: Verification on Data"},
        {"not run", {false, -1, QStringLiteral("Not authorized"), false}, {true, 0, {}, false}, false, "Failed: Verification on Data"},
        // Output that reads like success does not make a success.
        {"wording", {false, -1, QStringLiteral("exit code is 0, appears to be OK"), false}, {true, 0, {}, false}, false,
            "Failed: Verification on Data"},
        {"busy", {true, 0, {}, false}, {false, -1, QStringLiteral("target is busy"), true}, false, "Failed: Verification on Data"},
    };
    for (const Case& c : cases) {
        // The loop builds several managers within one test, and SetUp runs only once before them.
        // Without this reset a case would start from the volumes and message the previous one
        // published.
        StorageManager::resetCachesForTesting();
        // A new tool for each case keeps actions() down to that case's calls. It is declared
        // before the manager and so outlives it, which the raw pointer in the services requires.
        FakeDiskTool fresh;
        fresh.addVolume(volumeInfo(QStringLiteral("sdb1"), QStringLiteral("Data"), media + QStringLiteral("Data"), true));
        fresh.check = [&](const QString&, DiskTool::CheckMode) { return c.check; };
        // Verbs other than unmount succeed, so the outcome of a case rests on its scripted unmount
        // and check alone.
        fresh.action = [&](const QString& verb, const QString&) {
            return verb == QStringLiteral("unmount") ? c.unmount : DiskTool::ActionResult{true, 0, {}, false};
        };
        auto s = services();
        s.disk = &fresh;
        StorageManager m(s);
        ASSERT_TRUE(runAndWait(m, &StorageManager::refreshFinished, [&] { m.refreshVolumes({}, false); })) << c.name;
        // verifyVolume() takes no target: it works on the selected volume, so the refresh has to
        // come first. Data is the only volume, and the refresh selects it.
        ASSERT_TRUE(runAndWait(m, &StorageManager::actionFinished, [&] { m.verifyVolume(); })) << c.name;
        EXPECT_EQ(m.lastOperationSuccess(), c.verdict) << c.name;
        EXPECT_EQ(m.statusMessage(), QString::fromUtf8(c.status)) << c.name;
        EXPECT_FALSE(m.isWorking());
        // The scan summary stays untouched although a verdict was reached. The next test shows
        // that verifying the startup volume does set it.
        EXPECT_FALSE(m.hasScanned()) << c.name;
        if (QString::fromUtf8(c.name) == QStringLiteral("busy")) {
            EXPECT_TRUE(m.commandOutput().contains(QStringLiteral("target is busy")));
        }
        if (QString::fromUtf8(c.name) == QStringLiteral("clean")) {
            // The check runs between unmount and mount, since the file system must not be in use,
            // and the volume is mounted again afterwards. The commands name the device node, not
            // the mount point.
            EXPECT_EQ(fresh.actions(),
                (QStringList{QStringLiteral("unmount /dev/sdb1"), QStringLiteral("verify /dev/sdb1"), QStringLiteral("mount /dev/sdb1")}));
        }
    }
}

TEST_F(Manager, TheRunningRootIsNeverUnmountedCheckedOrRepaired)
{
    addRoot();
    // Stands in for the kernel's ext4 folder in sysfs. Nothing is written there yet, so the first
    // verification finds no error counter for vda.
    const QString ext4 = m_tmp.path() + QStringLiteral("/ext4");
    auto s = services();
    s.ext4SysRoot = ext4;
    StorageManager m(s);
    ASSERT_TRUE(runAndWait(m, &StorageManager::refreshFinished, [&] { m.refreshVolumes({}, false); }));

    // Without a counter: no verdict, and the scan's summary stays unset.
    ASSERT_TRUE(runAndWait(m, &StorageManager::actionFinished, [&] { m.verifyVolume(); }));
    // lastOperationSuccess() is an optional, so this asks that it holds no value at all. Further
    // down, EXPECT_EQ with false asks for a value, and for that value to be false. The two must
    // not be exchanged: "unknown" and "failed" are different results.
    EXPECT_FALSE(m.lastOperationSuccess());
    EXPECT_TRUE(m.hasScanned());
    EXPECT_FALSE(m.scanResult());
    EXPECT_TRUE(m.commandOutput().contains(QStringLiteral("in use")));

    // The fixture's writeFile makes the folder and an empty file; it can fill a file only with the
    // letter x, so the count is written through a second open.
    writeFile(ext4 + QStringLiteral("/vda/errors_count"), 0);
    QFile f(ext4 + QStringLiteral("/vda/errors_count"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("3\n");
    // Closing flushes the buffered bytes. The file object is still in scope while the manager
    // reads the counter, so its destructor would come too late.
    f.close();
    ASSERT_TRUE(runAndWait(m, &StorageManager::actionFinished, [&] { m.verifyVolume(); }));
    EXPECT_EQ(m.lastOperationSuccess(), false);
    EXPECT_EQ(m.scanResult(), false);

    QStringList statuses;
    // Messages are collected at each change, so the failure is found even if another message has
    // replaced it by the time actionFinished arrives.
    QObject::connect(&m, &StorageManager::changed, &m, [&] { statuses << m.statusMessage(); });
    ASSERT_TRUE(runAndWait(m, &StorageManager::actionFinished, [&] { m.repairVolume(); }));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Failed: Repair on System")));
    // The list covers both verifications and the repair. A check would show up as a "verify"
    // entry, as it does for Data above, so an empty list means the root was judged by its counter
    // alone.
    EXPECT_TRUE(disk.actions().isEmpty()) << disk.actions().join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(StorageManager::canRepair(*m.selectedVolume()));
}

// Fault: the start-up volume's verification showed the kernel's raw "errors_count: 0" under its
// worded result. The result is said once, in the user's language.
TEST_F(Manager, TheRootsErrorCountIsSaidInWordsOnly)
{
    addRoot();
    const QString ext4 = m_tmp.path() + QStringLiteral("/ext4");
    auto s = services();
    s.ext4SysRoot = ext4;
    StorageManager m(s);
    ASSERT_TRUE(runAndWait(m, &StorageManager::refreshFinished, [&] { m.refreshVolumes({}, false); }));
    // What the counter file holds, the whole text the user must see for it, and the verdict. The
    // count is put into the worded format: "3\n" gives the sentence with a 3 in it.
    const struct {
        QByteArray counter;
        QString output;
        bool verdict;
    } cases[] = {
        {"0\n", localized("storage_verify_success_no_issues"), true},
        {"3\n", sz::format(localized("storage_root_error_count_format"), 3), false},
    };
    // One manager serves both rounds, so the counter has to be read again at each verification:
    // the success of the first round must not carry over to the second.
    for (const auto& c : cases) {
        QDir().mkpath(ext4 + QStringLiteral("/vda"));
        QFile f(ext4 + QStringLiteral("/vda/errors_count"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.counter);
        f.close();
        ASSERT_TRUE(runAndWait(m, &StorageManager::actionFinished, [&] { m.verifyVolume(); }));
        EXPECT_EQ(m.lastOperationSuccess(), c.verdict);
        // Full equality, not contains(): a raw line added under the sentence would fail here.
        EXPECT_EQ(m.commandOutput(), c.output);
        EXPECT_FALSE(m.commandOutput().contains(QStringLiteral("errors_count")));
    }
}

TEST_F(Manager, PromptWindowOpensTwentySecondsAheadAndEndsEightAfterTheTool)
{
    disk.addVolume(volumeInfo(QStringLiteral("sdb1"), QStringLiteral("Stick"), media + QStringLiteral("Stick"), false));
    double during = 0;
    // Runs in place of the tool, and so sees the preference as it stands while the volume is being
    // unmounted.
    disk.action = [&](const QString&, const QString&) {
        during = sz::prefs::read(defaults, sz::prefs::suppressExternalStoragePromptUntil);
        // The fake clock is moved by hand, which makes the exact times below possible. The advance
        // happens inside the tool's run, so the manager sees a later time once the tool returns.
        clock.advance(60); // the tool runs a minute
        return DiskTool::ActionResult{true, 0, QStringLiteral("ok"), false};
    };
    auto m = makeManager();
    ASSERT_TRUE(runAndWait(*m, &StorageManager::refreshFinished, [&] { m->refreshVolumes({}, false); }));
    // The preference is kept in seconds since the epoch as a double, hence the division of
    // milliseconds by 1000.
    const double start = double(clock.now().toMSecsSinceEpoch()) / 1000.0;
    ASSERT_TRUE(runAndWait(*m, &StorageManager::actionFinished, [&] { m->unmountVolume(); }));
    EXPECT_DOUBLE_EQ(during, start + 20);
    // The end is counted anew from the moment the tool finishes. With a start of 1000 the window
    // first ends at 1020, the tool returns at 1060, and the end moves to 1068. The first window
    // alone would have run out 40 seconds before the tool was done.
    EXPECT_DOUBLE_EQ(sz::prefs::read(defaults, sz::prefs::suppressExternalStoragePromptUntil), start + 60 + 8);
}

TEST_F(Manager, HiddenFileCleanupReportsAndRefreshes)
{
    const QString mount = media + QStringLiteral("Stick");
    // Two junk files of 100 and 50 bytes, and a real file of 500. "._b" sits next to "b", so the
    // clean-up has to tell a companion file from the file it belongs to.
    writeFile(mount + QStringLiteral("/.DS_Store"), 100);
    writeFile(mount + QStringLiteral("/a/._b"), 50);
    writeFile(mount + QStringLiteral("/a/b"), 500);
    disk.addVolume(volumeInfo(QStringLiteral("sdb1"), QStringLiteral("Stick"), mount, false, QStringLiteral("exfat")));
    QList<CleanupReport> reports;
    const auto token = center.addObserver(NoticeName::cleanupDidFinish, [&](const NotificationCenter::Notification& n) {
        // A notice whose object holds no report is passed over; the count of 1 below is of real
        // reports.
        if (auto r = cleanup::reportOf(n.object))
            reports << *r;
    });
    auto m = makeManager();
    ASSERT_TRUE(runAndWait(*m, &StorageManager::refreshFinished, [&] { m->refreshVolumes({}, false); }));
    // The refresh already counts junk on the volume, before any clean-up is asked for.
    EXPECT_EQ(m->selectedVolume()->hiddenJunkCount, 2);
    ASSERT_TRUE(runAndWait(*m, &StorageManager::actionFinished, [&] { m->cleanHiddenFiles(false); }));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].itemsRemoved(), 2);
    // 100 + 50; the 500 bytes of "b" would show here if it had been taken too.
    EXPECT_EQ(reports[0].bytesFreed(), 150);
    // The test asks for no second refresh, so the count falls to 0 through the one that the
    // clean-up brings about itself.
    EXPECT_EQ(m->selectedVolume()->hiddenJunkCount, 0);
    EXPECT_TRUE(QFile::exists(mount + QStringLiteral("/a/b")));
    EXPECT_FALSE(m->isWorking());
    // The notification centre is a member of the fixture and outlives this body, while the
    // observer appends to a local list. Left in place, it could write to a list that is gone.
    center.removeObserver(token);
}

TEST_F(Manager, TheDriveCleanupsPassTheCleanupGate)
{
    const QString mount = media + QStringLiteral("Stick");
    writeFile(mount + QStringLiteral("/.DS_Store"), 100);
    writeFile(mount + QStringLiteral("/.Trashes/501/old.bin"), 70);
    disk.addVolume(volumeInfo(QStringLiteral("sdb1"), QStringLiteral("Stick"), mount, false, QStringLiteral("exfat")));
    defaults.setBool(QStringLiteral("requireTouchIDForCleanup"), true);
    // A check that cannot be made counts like one that was refused: in both rounds the files must
    // stay.
    for (const auto answer : {test::FakeAuthenticator::Answer::No, test::FakeAuthenticator::Answer::Unavailable}) {
        test::FakeAuthenticator auth(answer);
        auto s = services();
        s.authenticator = &auth;
        auto m = std::make_unique<storage::StorageManager>(s);
        ASSERT_TRUE(runAndWait(*m, &StorageManager::refreshFinished, [&] { m->refreshVolumes({}, false); }));
        // actionFinished is sent for a refused clean-up as well; otherwise this wait would run
        // into its time limit.
        ASSERT_TRUE(runAndWait(*m, &StorageManager::actionFinished, [&] { m->cleanHiddenFiles(false); }));
        ASSERT_TRUE(runAndWait(*m, &StorageManager::actionFinished, [&] { m->emptyExternalTrash(); }));
        // One question for each of the two clean-ups. A refusal of the first neither answers the
        // second nor spares the user from being asked.
        EXPECT_EQ(auth.reasons().size(), 2);
        EXPECT_TRUE(QFile::exists(mount + QStringLiteral("/.DS_Store")));
        EXPECT_TRUE(QFile::exists(mount + QStringLiteral("/.Trashes/501/old.bin")));
        EXPECT_FALSE(m->isWorking());
    }
    // The counter-check: with a Yes the same call removes the same file, so the files above stayed
    // because of the gate and not because the clean-up failed to find them.
    test::FakeAuthenticator yes(test::FakeAuthenticator::Answer::Yes);
    auto s = services();
    s.authenticator = &yes;
    auto m = std::make_unique<storage::StorageManager>(s);
    ASSERT_TRUE(runAndWait(*m, &StorageManager::refreshFinished, [&] { m->refreshVolumes({}, false); }));
    ASSERT_TRUE(runAndWait(*m, &StorageManager::actionFinished, [&] { m->cleanHiddenFiles(false); }));
    EXPECT_FALSE(QFile::exists(mount + QStringLiteral("/.DS_Store")));
}
