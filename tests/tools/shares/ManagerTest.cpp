// The manager over a fake walk (caps, cancellation, replaced scans) and over real fixture shares
// declared in a fixture mount table, walked by the share-walk program in a child (time-outs, a
// walk ended by cancelling or quitting, removal guards, a share that goes away, the duplicate
// rule, trash emptying, reports). No network is used.
#include "tools/shares/NetworkScannerManager.h"

#include "core/CleanupReport.h"
#include "core/Localized.h"
#include "core/TextFormat.h"
#include "support/TestEnvironment.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "ShareFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <cerrno>

#include <signal.h>
#include <unistd.h>

using namespace sz;
using namespace sz::shares;

namespace {

// Runs the event loop on the calling thread while it waits, because results queued for this thread
// are delivered only when the loop runs. The condition is tested again after the loop, so one that
// became true in the last pass still counts. `pred` is called many times and must be harmless to
// repeat.
template <typename Pred>
bool waitFor(Pred pred, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return pred();
}

// Runs the event loop for a fixed time with no condition to end it. Tests call it before checking
// that something did not happen, so a late result has had its chance to arrive.
void settle(int ms = 150)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A gate a fake walk waits on until the test opens it (or the walk is told to stop).
struct Latch {
    // Guards `open`. `sawStop` is atomic instead, since the test polls it without taking the lock.
    std::mutex m;
    // The `_any` kind is needed: only it has a wait that takes a stop token and wakes when a stop
    // is requested.
    std::condition_variable_any cv;
    bool open = false;
    std::atomic<bool> sawStop{false};
    void release()
    {
        // The flag changes under the lock, so a walk that has just tested it cannot fall asleep
        // after the notification and miss it.
        std::lock_guard l(m);
        open = true;
        cv.notify_all();
    }
    // Waits for the release; with `untilStopped`, also ends when the walk is asked to stop.
    void hold(std::stop_token stop, bool untilStopped)
    {
        std::unique_lock l(m);
        // Without `untilStopped` a stop request does not end the wait. That plays a walk that
        // ignores cancelling and hands over its result only after the release.
        if (untilStopped)
            cv.wait(l, stop, [this] { return open; });
        else
            cv.wait(l, [this] { return open; });
        // Recorded in both modes, so a walk that waited for the release also notes a stop
        // requested in the meantime.
        if (stop.stop_requested())
            sawStop = true;
    }
};

// Builds an item for a path that need not exist. The name is the last part of the path: "/one/f7"
// gives "f7".
NetworkFileItem fakeItem(const QString& path, qint64 size, NetworkFileCategory c)
{
    NetworkFileItem i;
    i.path = path;
    i.name = path.section(QLatin1Char('/'), -1);
    i.sizeBytes = size;
    i.category = c;
    // All fake items share this identifier and the time below, so they differ by path, size and
    // category only.
    i.resourceIdentifier = QStringLiteral("0:0");
    i.modifiedNs = 1;
    return i;
}

// A folder that was walked with success; with no arguments it is an empty one. The file count is
// passed separately and is not derived from the items, so a test can tell the two apart.
NetworkRootScanResult accessible(QList<NetworkFileItem> items = {}, QList<NetworkFileItem> candidates = {}, qint64 files = 0)
{
    NetworkRootScanResult r;
    r.isAccessible = true;
    r.items = std::move(items);
    r.duplicateCandidates = std::move(candidates);
    r.fileCount = files;
    return r;
}

struct Manager : ::testing::Test {
    // Must stay ahead of `defaults`, whose path is taken from it while the members are constructed
    // in order.
    QTemporaryDir tmp;
    Defaults defaults{tmp.filePath(QStringLiteral("defaults.json"))};
    NotificationCenter center;
    QList<CleanupReport> reports;
    QList<AchievementID> unlocked;
    NotificationCenter::Token token = 0;

    void SetUp() override
    {
        // Collects the finished reports in order. A notice whose object holds no report is passed
        // over, so `reports.size()` tells how many runs reported.
        token = center.addObserver(NoticeName::cleanupDidFinish, [this](const NotificationCenter::Notification& n) {
            if (auto r = cleanup::reportOf(n.object))
                reports.append(*r);
        });
    }

    // The services point at the fixture's own defaults and notification center, which outlive the
    // managers made inside a test body. Without an argument `walk` stays empty, and the folders
    // are then walked by the child program.
    NetworkServices services(WalkFunction walk = {})
    {
        NetworkServices s;
        s.defaults = &defaults;
        s.center = &center;
        s.unlock = [this](AchievementID id) { unlocked.append(id); };
        s.walk = std::move(walk);
        s.hashThreads = 2;
        return s;
    }

    // Returns nothing because the ASSERT macros need a void function. A failed ASSERT leaves only
    // this helper, not the test that called it. The wait works only if `isScanning()` is already
    // true when `startScan` returns.
    static void scan(NetworkScannerManager& m, const QStringList& roots)
    {
        m.startScan(roots);
        ASSERT_TRUE(waitFor([&] { return !m.isScanning(); }));
        ASSERT_TRUE(m.hasScanned());
    }
    static void clean(NetworkScannerManager& m, bool trash = false)
    {
        bool done = false;
        // Connected before the run starts, so the signal is caught even if it comes during the
        // call below.
        auto c = QObject::connect(&m, &NetworkScannerManager::cleanFinished, [&] { done = true; });
        trash ? m.emptyNetworkTrash() : m.deleteSelected();
        ASSERT_TRUE(waitFor([&] { return done; }));
        // The lambda refers to the local `done`, which ends with this call while the manager lives
        // on and may clean again.
        QObject::disconnect(c);
    }
};

} // namespace

// The item limit holds for the whole scan and not for each folder: 60,000 + 40,000 fills it, and
// the other 20,000 findings of the second folder are dropped.
TEST_F(Manager, CapsWalkItemsAndDuplicateCandidatesAcrossFolders)
{
    // Two folders of 60,000 findings each: all of the first, the first 40,000 of the second.
    auto walk = [](const QString& root, const WalkOptions&, std::stop_token) {
        QList<NetworkFileItem> items;
        items.reserve(60000);
        for (int i = 0; i < 60000; ++i)
            items.append(fakeItem(root + QStringLiteral("/f") + QString::number(i), 10, NetworkFileCategory::junk));
        return accessible(items, {}, 60000);
    };
    NetworkScannerManager m(services(walk));
    scan(m, {QStringLiteral("/one"), QStringLiteral("/two")});
    ASSERT_EQ(m.items().size(), kScanItemLimit);
    int first = 0, second = 0;
    for (const NetworkFileItem& i : m.items())
        (i.path.startsWith(QLatin1String("/one/")) ? first : second) += 1;
    EXPECT_EQ(first, 60000);
    EXPECT_EQ(second, 40000);
    // Items keep the order of the scanned folders, so the second folder's first finding follows
    // directly on the 60,000 of the first.
    EXPECT_EQ(m.items()[60000].path, QStringLiteral("/two/f0"));
    // The files the walks counted, 2 × 60,000, and not the items kept: the cap does not lower this
    // number.
    EXPECT_EQ(m.scannedItemCount(), 120000);
    EXPECT_EQ(m.completedScanRoots(), (QStringList{QStringLiteral("/one"), QStringLiteral("/two")}));
}

// Tests the candidate limit from both sides: the same pair is missed when its second half is one
// place too far and found when it is the last one let in.
TEST_F(Manager, TheCandidateBeyondTheCapIsNeverCompared)
{
    const QString a = tmp.filePath(QStringLiteral("a.bin")), b = tmp.filePath(QStringLiteral("b.bin"));
    const QByteArray data(2000000, 'd');
    // These two must be real files, since their contents are compared. The other candidates exist
    // only as paths.
    test::writeFile(a, data);
    test::writeFile(b, data);
    // The copy of `a` comes as candidate number `position` (1-based); the rest have sizes of their own.
    auto walkWithCopyAt = [&](int position) {
        // `position` is captured by value because the walk runs after `walkWithCopyAt` has
        // returned and its parameter is gone.
        return [a, b, position](const QString&, const WalkOptions&, std::stop_token) {
            QList<NetworkFileItem> c;
            c.reserve(position);
            c.append(fakeItem(a, 2000000, NetworkFileCategory::duplicates));
            // Fills places 2 to `position` - 1, so with `a` first and `b` last there are exactly
            // `position` candidates. Sizes of 3,000,000 + i differ from each other and from the
            // pair's 2,000,000, so no filler can form a group.
            for (int i = 2; i < position; ++i)
                c.append(fakeItem(QStringLiteral("/none/") + QString::number(i), 3000000 + i, NetworkFileCategory::duplicates));
            c.append(fakeItem(b, 2000000, NetworkFileCategory::duplicates));
            return accessible({}, c);
        };
    };
    {
        NetworkScannerManager m(services(walkWithCopyAt(kScanCandidateLimit + 1)));
        scan(m, {QStringLiteral("/share")});
        // With the copy cut off, `a` has no partner. A candidate without a group is not listed at
        // all.
        EXPECT_TRUE(m.items().isEmpty());
    }
    NetworkScannerManager m(services(walkWithCopyAt(kScanCandidateLimit)));
    scan(m, {QStringLiteral("/share")});
    ASSERT_EQ(m.items().size(), 2);
    EXPECT_EQ(m.items()[0].duplicateGroupID, m.items()[1].duplicateGroupID);
}

TEST_F(Manager, CancellingStopsTheWalkAtOnceAndPublishesNothing)
{
    // The latch and the counter are declared before the manager and so outlive it. The counter is
    // atomic because the walk need not run on the test's thread.
    auto latch = std::make_shared<Latch>();
    std::atomic<int> walks{0};
    auto walk = [latch, &walks](const QString& root, const WalkOptions&, std::stop_token stop) {
        ++walks;
        // Only this folder waits. Once stopped it still returns a finding, so the test also shows
        // that a result from a cancelled walk is thrown away.
        if (root == QLatin1String("/held"))
            latch->hold(stop, true);
        return accessible({fakeItem(root + QStringLiteral("/.DS_Store"), 4, NetworkFileCategory::junk)}, {}, 1);
    };
    NetworkScannerManager m(services(walk)); // the real 60 s time-out
    m.startScan({QStringLiteral("/held"), QStringLiteral("/next")});
    // Cancels only once the first folder is in progress, so there is a walk to stop and a next
    // folder to leave out.
    ASSERT_TRUE(waitFor([&] { return m.currentScanPath() == QLatin1String("/held"); }));
    m.cancelScan();
    EXPECT_FALSE(m.isScanning());
    ASSERT_TRUE(waitFor([&] { return latch->sawStop.load(); }, 5000)); // well before the time-out
    // Gives the stopped walk's result, and a wrongly started second walk, time to show up before
    // the checks.
    settle();
    EXPECT_EQ(walks.load(), 1); // the next folder is not walked
    EXPECT_FALSE(m.hasScanned());
    EXPECT_TRUE(m.items().isEmpty());
    EXPECT_TRUE(m.completedScanRoots().isEmpty());
    // A cancelled scan earns no achievement, unlike one that ends by itself.
    EXPECT_TRUE(unlocked.isEmpty());
}

TEST_F(Manager, CancellingWithNoScanRunningLeavesTheFinishedScanAlone)
{
    auto walk = [](const QString& root, const WalkOptions&, std::stop_token) {
        return accessible({fakeItem(root + QStringLiteral("/.DS_Store"), 4, NetworkFileCategory::junk)}, {}, 1);
    };
    NetworkScannerManager m(services(walk));
    scan(m, {QStringLiteral("/share")});
    // Counted from here on, after the scan has ended, so the scan's own changes do not enter the
    // number.
    int changes = 0;
    QObject::connect(&m, &NetworkScannerManager::stateChanged, [&] { ++changes; });
    // What the window's stop of every scan does to a tool whose scan ended.
    m.cancelScan();
    settle();
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(m.hasScanned());
    EXPECT_EQ(m.items().size(), 1);
    EXPECT_EQ(m.completedScanRoots(), QStringList{QStringLiteral("/share")});
}

TEST_F(Manager, ANewScanReplacesTheRunningOne)
{
    auto latch = std::make_shared<Latch>();
    auto walk = [latch](const QString& root, const WalkOptions&, std::stop_token stop) {
        // Waits for the release alone, so the replaced walk is still running when the new scan
        // begins and ends.
        if (root == QLatin1String("/old"))
            latch->hold(stop, false);
        return accessible({fakeItem(root + QStringLiteral("/.DS_Store"), 4, NetworkFileCategory::junk)}, {}, 1);
    };
    NetworkScannerManager m(services(walk));
    m.startScan({QStringLiteral("/old")});
    ASSERT_TRUE(waitFor([&] { return m.currentScanPath() == QLatin1String("/old"); }));
    // The release comes only after this call. A new scan that waited for the old walk would run
    // into the helper's time limit here.
    scan(m, {QStringLiteral("/new")});
    // The old walk now returns a good result for "/old". It must be dropped and must not join or
    // replace the new scan's items.
    latch->release();
    settle();
    EXPECT_EQ(m.completedScanRoots(), QStringList{QStringLiteral("/new")});
    ASSERT_EQ(m.items().size(), 1);
    EXPECT_EQ(m.items()[0].path, QStringLiteral("/new/.DS_Store"));
}

// Real files on fixture shares: a temporary folder that the mount table declares as cifs.
struct Share : Manager {
    QString share, table;

    void SetUp() override
    {
        // This override hides the base version, so it has to be called by hand. Without it no
        // reports would be collected.
        Manager::SetUp();
        share = tmp.path() + QStringLiteral("/nas");
        table = tmp.filePath(QStringLiteral("mountinfo"));
        QDir().mkpath(share);
        // Only `share` is a network mount; the rest of the temporary folder falls to the ext4
        // root. `tmp.path()` can therefore serve as a refused folder next to an accepted one.
        test::writeMountTable(table,
            {test::mountLine(1, QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/"), QStringLiteral("/dev/vda")),
                test::mountLine(2, share, QStringLiteral("cifs"), share)});
    }
    NetworkServices shareServices()
    {
        NetworkServices s = services();
        s.mountInfoPath = table;
        return s;
    }
    QString put(const QString& rel, const QByteArray& data)
    {
        const QString p = share + QLatin1Char('/') + rel;
        test::writeFile(p, data);
        // Set after the file is written, because writing would move its modification time to now.
        test::setAgeDays(p, 30);
        return p;
    }
    // A walk program that answers like the real one, except for a folder named "slow": there it
    // writes its pid to `pidFile` and waits without end, like a share that stopped answering.
    QString hangingWalkProgram()
    {
        const QString path = tmp.filePath(QStringLiteral("walk.sh"));
        // The empty loop leaves `root` at the last argument, which is where the folder stands on
        // the command line. `exec` keeps the process number, so the pid written by the shell is
        // also that of the waiting `sleep`. Any other folder goes to the real program with its
        // arguments unchanged.
        test::writeFile(path,
            QStringLiteral("#!/bin/sh\n"
                           "for root; do :; done\n"
                           "case \"$root\" in */slow) echo $$ > '%1'; exec sleep 300 ;; esac\n"
                           "exec '%2' \"$@\"\n")
                .arg(pidFile(), QStringLiteral(SZ_SHARE_WALK_PROGRAM))
                .toUtf8());
        // The script is started as a program, so its owner needs the right to execute it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString pidFile() const { return tmp.filePath(QStringLiteral("slow.pid")); }
    // The share's services with that program, and the share's "slow" folder made.
    NetworkServices hangingServices(int timeoutMs = kRootTimeoutMs)
    {
        // The folder has to exist, so that a walk of it fails by hanging and not by a missing
        // folder.
        QDir().mkpath(slowFolder());
        NetworkServices s = shareServices();
        s.walkProgram = hangingWalkProgram();
        s.rootTimeoutMs = timeoutMs;
        return s;
    }
    QString slowFolder() const { return share + QStringLiteral("/slow"); }
    // Gives 0 while there is no pid file, and also while it is still empty, because the shell
    // creates the file before `echo` fills it. Callers therefore wait for a value above 0.
    pid_t slowWalk() const
    {
        QFile f(pidFile());
        return f.open(QIODevice::ReadOnly) ? pid_t(f.readAll().trimmed().toInt()) : 0;
    }
    // Signal 0 sends nothing and only asks whether the process exists. An ended child that nobody
    // has waited for still exists, so this is true only once it has been collected too.
    static bool gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

    // The category is matched as well as the name, since one file can be listed twice, as a large
    // file and as a duplicate.
    static const NetworkFileItem* find(const NetworkScannerManager& m, const QString& name, NetworkFileCategory c)
    {
        for (const NetworkFileItem& i : m.items())
            if (i.name == name && i.category == c)
                return &i;
        return nullptr;
    }
    // Gives one text for each result in report order, such as ".DS_Store=removed". The folder is
    // left out, so items with the same name are told apart only by their place in the list.
    static QStringList statuses(const CleanupReport& r)
    {
        QStringList out;
        for (const CleanupItemResult& i : r.itemResults())
            out << i.path().section(QLatin1Char('/'), -1) + QLatin1Char('=') + i.statusText();
        return out;
    }
};

TEST_F(Share, ChoosingKeepsOnlyFoldersOnShares)
{
    NetworkScannerManager m(shareServices());
    // One good folder is enough: the refused one is dropped without an alert. The accepted one was
    // never created, so the mount table decides here and not the disk.
    EXPECT_EQ(m.acceptFolders({tmp.path(), share + QStringLiteral("/x")}), QStringList{share + QStringLiteral("/x")});
    EXPECT_EQ(m.scannedPath(), share + QStringLiteral("/x"));
    EXPECT_FALSE(m.showInvalidDirectoryAlert());
    // A folder given as a file URL is taken as well as a plain path.
    EXPECT_EQ(m.acceptFolders({share, QUrl::fromLocalFile(share + QStringLiteral("/y")).toString()}).size(), 2);
    EXPECT_EQ(m.scannedPath(), localized("network_scanner_multiple_folders"));
    // The alert appears only when no folder is left, and it is separate from the scan's error
    // message.
    EXPECT_TRUE(m.acceptFolders({tmp.path(), test::homeDir()}).isEmpty());
    EXPECT_TRUE(m.showInvalidDirectoryAlert());
    EXPECT_FALSE(m.scanErrorMessage());
}

TEST_F(Share, AFolderPastItsTimeOutIsListedAndItsWalkIsEnded)
{
    put(QStringLiteral("quick/.DS_Store"), "junk");
    NetworkScannerManager m(hangingServices(3000));
    const QString slow = slowFolder(), quick = share + QStringLiteral("/quick");
    // The slow folder comes first, so the findings of the second show that a time-out does not end
    // the whole scan.
    scan(m, {slow, quick});
    EXPECT_EQ(m.timedOutScanRoots(), QStringList{slow});
    EXPECT_EQ(m.completedScanRoots(), QStringList{quick});
    ASSERT_EQ(m.items().size(), 1);
    EXPECT_EQ(m.items()[0].path, quick + QStringLiteral("/.DS_Store"));
    EXPECT_EQ(m.scanErrorMessage(), format(localized("network_scanner_timeout_message"), slow));
    // Proves that the walk did start; otherwise the next check would say nothing about ending it.
    ASSERT_GT(slowWalk(), 0);
    EXPECT_TRUE(gone(slowWalk())); // ended at its time-out, not left behind
}

TEST_F(Share, TheTimeOutMessageWinsOverAnInaccessibleFolder)
{
    NetworkScannerManager m(hangingServices(1000));
    // Never created, so its walk finds no folder, while the slow one fails by its time-out.
    const QString slow = slowFolder(), missing = share + QStringLiteral("/gone");
    scan(m, {slow, missing});
    EXPECT_TRUE(m.completedScanRoots().isEmpty());
    EXPECT_EQ(m.scannedItemCount(), 0);
    EXPECT_EQ(m.scanErrorMessage(), format(localized("network_scanner_timeout_message"), slow));
    // Scanned alone, the missing folder does give its own message. So in the scan before, the
    // time-out message took precedence over it.
    scan(m, {missing});
    EXPECT_EQ(m.scanErrorMessage(), format(localized("network_scanner_access_error_message"), missing));
    // A scan of no folders still finishes and clears the message of the scan before.
    scan(m, {});
    EXPECT_FALSE(m.scanErrorMessage());
    EXPECT_TRUE(m.items().isEmpty());
    // One for each of the three finished scans, although none of them completed a folder.
    EXPECT_EQ(unlocked.count(AchievementID::network_inspector), 3);
}

TEST_F(Share, CancellingOrQuittingEndsTheWalkLongBeforeItsTimeOut)
{
    const NetworkServices s = hangingServices(); // with the real 60 s time-out
    const QString slow = slowFolder();
    {
        NetworkScannerManager m(s);
        m.startScan({slow});
        // Waits for the pid, so that the child process is really running when the scan is
        // cancelled.
        ASSERT_TRUE(waitFor([&] { return slowWalk() > 0; }, 10000));
        m.cancelScan();
        EXPECT_FALSE(m.isScanning());
        const pid_t walk = slowWalk();
        // Ten seconds is far below the time-out, so the cancelling must be what ended the child.
        EXPECT_TRUE(waitFor([&] { return gone(walk); }, 10000));
        settle();
        EXPECT_FALSE(m.hasScanned());
        EXPECT_TRUE(m.timedOutScanRoots().isEmpty());
        // Without this the next wait would read the first walk's pid at once and go on before the
        // second walk had started.
        QFile::remove(pidFile());
        m.startScan({slow});
        ASSERT_TRUE(waitFor([&] { return slowWalk() > 0; }, 10000));
    } // the manager goes while its walk still runs
    // Checked without waiting: the manager's destructor has to end its child and collect it before
    // it returns.
    EXPECT_TRUE(gone(slowWalk()));
}

TEST_F(Share, AWalkProgramThatFailsMakesTheFolderInaccessible)
{
    put(QStringLiteral("a/.DS_Store"), "junk");
    NetworkServices s = shareServices();
    // Exits with an error and prints nothing. The folder exists and holds junk, so reporting it as
    // an empty success would hide the failure.
    s.walkProgram = QStringLiteral("/bin/false");
    NetworkScannerManager m(s);
    scan(m, {share});
    EXPECT_TRUE(m.items().isEmpty());
    EXPECT_EQ(m.scanErrorMessage(), format(localized("network_scanner_access_error_message"), share));
}

TEST_F(Share, TheDeletionGuardRefusesWhatChangedSinceTheScan)
{
    // Each case records a fresh 10-byte file, changes what lies at its path and asks the guard
    // about the old record. Only the untouched file may be removed.
    struct Case {
        const char* name;
        std::function<void(const QString&)> change;
        bool removable;
    } cases[] = {
        {"same", [](const QString&) {}, true},
        {"grown",
            [](const QString& p) {
                // The size goes from 10 to 20 bytes, and the age is then put back to 30 days.
                test::writeFile(p, QByteArray(20, 'g'));
                test::setAgeDays(p, 30);
            },
            false},
        {"touched", [](const QString& p) { test::setAgeDays(p, 1); }, false},
        {"replaced",
            [](const QString& p) {
                // Written beside it first, so the file system cannot hand the old inode on.
                test::writeFile(p + QStringLiteral(".new"), QByteArray(10, 'r'));
                // Size and age in days match the old file, but the rename puts another inode at
                // the path.
                test::setAgeDays(p + QStringLiteral(".new"), 30);
                ::rename(QFile::encodeName(p + QStringLiteral(".new")).constData(), QFile::encodeName(p).constData());
            },
            false},
        {"folder",
            [](const QString& p) {
                QFile::remove(p);
                QDir().mkpath(p);
            },
            false},
        {"link",
            [this](const QString& p) {
                // The link's target is a regular file that also has 10 bytes, so following the
                // link would find a file of the right size.
                QFile::remove(p);
                test::makeLink(share + QStringLiteral("/other"), p);
            },
            false},
        {"gone", [](const QString& p) { QFile::remove(p); }, false},
    };
    put(QStringLiteral("other"), QByteArray(10, 'o'));
    for (const Case& c : cases) {
        const QString p = put(QString::fromLatin1(c.name), QByteArray(10, 'x'));
        struct stat st {};
        ::lstat(QFile::encodeName(p).constData(), &st);
        // The identity is the device and inode, and the time is in nanoseconds: 2 s and 5 ns
        // become 2000000005. The seconds are widened to 64 bits before the multiplication so that
        // it cannot overflow a smaller type.
        NetworkFileItem item = makeItem(p, 10, NetworkFileCategory::junk, resourceIdentifierText(st.st_dev, st.st_ino),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
        c.change(p);
        EXPECT_EQ(isNetworkFileUnchanged(item), c.removable) << c.name;
    }
    // The file exists and its size is right, so the refusal comes only from the missing identifier
    // and time.
    NetworkFileItem bare = makeItem(share + QStringLiteral("/other"), 10, NetworkFileCategory::junk, std::nullopt, std::nullopt);
    EXPECT_FALSE(isNetworkFileUnchanged(bare)); // neither identifier nor time recorded
}

TEST_F(Share, TheEmptyingGuardWantsTheSameTrashFolderInItsPlace)
{
    const QString trash = share + QStringLiteral("/.Trashes");
    put(QStringLiteral(".Trashes/a"), "a");
    const QList<MountEntry> t = Volumes::mountTable(table);
    // Records whatever lies at the path now. `lstat` does not follow links, so for a link it
    // describes the link itself.
    auto itemFor = [](const QString& p) {
        struct stat st {};
        ::lstat(QFile::encodeName(p).constData(), &st);
        return makeItem(p, 1, NetworkFileCategory::trash, resourceIdentifierText(st.st_dev, st.st_ino),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
    };
    NetworkFileItem item = itemFor(trash);
    // A trash folder at the mount's root is accepted whichever folder was scanned.
    EXPECT_TRUE(isNetworkTrashUnchanged(item, {share + QStringLiteral("/sub")}, t));
    NetworkFileItem other = item;
    other.category = NetworkFileCategory::junk;
    // The same folder in the same place, refused only because the item is not of the trash
    // category.
    EXPECT_FALSE(isNetworkTrashUnchanged(other, {}, t));

    put(QStringLiteral("deep/.Trashes/b"), "b"); // not at the top, not directly in a scan folder
    const NetworkFileItem deep = itemFor(share + QStringLiteral("/deep/.Trashes"));
    EXPECT_FALSE(isNetworkTrashUnchanged(deep, {share}, t));
    // The same item that was just refused is accepted once its parent is the scan folder.
    EXPECT_TRUE(isNetworkTrashUnchanged(deep, {share + QStringLiteral("/deep")}, t));

    // Renamed and not deleted, so the old folder keeps its inode and the new one must get a
    // different one.
    QDir().rename(trash, trash + QStringLiteral(".old")); // recreated: another folder now
    put(QStringLiteral(".Trashes/a"), "a");
    EXPECT_FALSE(isNetworkTrashUnchanged(item, {}, t));
    QDir(trash).removeRecursively(); // swapped for a link to a folder
    test::makeLink(share + QStringLiteral("/deep"), trash);
    // The item is recorded from the link itself, so its identity agrees with what is there. What
    // refuses it is that a link is not a folder.
    EXPECT_FALSE(isNetworkTrashUnchanged(itemFor(trash), {}, t));
}

TEST_F(Share, NothingIsRemovedFromAShareThatWentAwayMidRun)
{
    const QStringList names = {QStringLiteral("a/.DS_Store"), QStringLiteral("b/.DS_Store"), QStringLiteral("c/.DS_Store")};
    for (const QString& n : names)
        put(n, "junk");
    NetworkServices s = shareServices();
    // After the first item the share is unmounted and a local folder with the same names takes
    // its place.
    s.afterRemovalItem = [&](int done) {
        // The hook is called with the number of items done. The swap must happen once, between the
        // first removal and the second.
        if (done != 1)
            return;
        // The real share's files live on under ".away", where the test can later see which of them
        // were removed.
        QDir().rename(share, share + QStringLiteral(".away"));
        for (const QString& n : names)
            put(n, "junk");
        // The new table has no line for the share, so the same path now belongs to the ext4 root.
        // The removal has to look at the table again during the run to notice.
        test::writeMountTable(
            table, {test::mountLine(1, QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/"), QStringLiteral("/dev/vda"))});
    };
    NetworkScannerManager m(s);
    scan(m, {share});
    ASSERT_EQ(m.selectedItemCount(), 3); // junk starts selected
    clean(m);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(statuses(reports[0]),
        (QStringList{QStringLiteral(".DS_Store=removed"), QStringLiteral(".DS_Store=skipped"), QStringLiteral(".DS_Store=skipped")}));
    for (const QString& n : names)
        EXPECT_TRUE(QFile::exists(share + QLatin1Char('/') + n)) << n.toStdString(); // the local look-alike is untouched
    // The first item was removed while the share was still mounted, so it is missing from the real
    // share.
    EXPECT_FALSE(QFile::exists(share + QStringLiteral(".away/a/.DS_Store")));
    EXPECT_TRUE(QFile::exists(share + QStringLiteral(".away/b/.DS_Store")));
    EXPECT_EQ(m.lastCleanupReport()->skippedCount, 2);
    // The two skipped items stay in the list; only the removed one leaves it.
    EXPECT_EQ(m.items().size(), 2);
}

TEST_F(Share, ADuplicateGoesOnlyWhileAnEqualCopyStays)
{
    // "fast" pair: equal ends, different middles; "twin" pair: equal throughout.
    QByteArray base(3000000, 'w');
    QByteArray changed = base;
    // One byte in the middle of 3,000,000 differs. Size, beginning and end are the same, which is
    // all the default comparison needs to group the pair.
    changed[1500000] = 'X';
    put(QStringLiteral("fast/one.bin"), base);
    put(QStringLiteral("fast/two.bin"), changed);
    put(QStringLiteral("twin/one.bin"), QByteArray(2000000, 't'));
    put(QStringLiteral("twin/two.bin"), QByteArray(2000000, 't'));
    NetworkScannerManager m(shareServices());
    scan(m, {share});
    QStringList ids;
    for (const NetworkFileItem& i : m.items())
        if (i.category == NetworkFileCategory::duplicates)
            ids << i.id.toString();
    // Both pairs are listed as duplicates, the differing one too, so the scan's grouping alone is
    // no ground for deleting.
    ASSERT_EQ(ids.size(), 4);
    m.setSelected(ids, true); // every copy of both groups
    clean(m);
    ASSERT_EQ(reports.size(), 1);
    int removed = 0, skipped = 0;
    for (const CleanupItemResult& r : reports[0].itemResults())
        (r.status() == CleanupItemStatus::removed ? removed : skipped) += 1;
    EXPECT_EQ(removed, 1); // one twin; its recommended keep stays, and neither differing copy goes
    EXPECT_EQ(skipped, 3);
    EXPECT_TRUE(QFile::exists(share + QStringLiteral("/fast/one.bin")));
    EXPECT_TRUE(QFile::exists(share + QStringLiteral("/fast/two.bin")));
    // Either twin may be the one that goes; the sum only demands that exactly one is left.
    EXPECT_EQ(int(QFile::exists(share + QStringLiteral("/twin/one.bin"))) + int(QFile::exists(share + QStringLiteral("/twin/two.bin"))), 1);

    // The surviving twin is now the group's last copy: selected alone it still stays.
    m.deselectAll();
    // Everything was deselected just before, so toggling can only select here.
    for (const NetworkFileItem& i : m.items())
        if (i.path.contains(QLatin1String("/twin/")))
            m.toggleSelection(i.id.toString());
    clean(m);
    EXPECT_EQ(int(QFile::exists(share + QStringLiteral("/twin/one.bin"))) + int(QFile::exists(share + QStringLiteral("/twin/two.bin"))), 1);
}

// The sidebar row counts what the screen lists, whatever is selected: each file once (a large file
// that is also a duplicate), less the copy each duplicate set keeps.
TEST_F(Share, TheRowCountsWhatIsListedEachFileOnce)
{
    // Four bytes, small enough to be recognised in the totals below.
    put(QStringLiteral("junk/.DS_Store"), "junk");
    put(QStringLiteral("twin/one.bin"), QByteArray(2000000, 't'));
    put(QStringLiteral("twin/two.bin"), QByteArray(2000000, 't'));
    // Big enough to count as large files, and equal to each other, so each is listed a second time
    // as a duplicate.
    test::writeSized(share + QStringLiteral("/big/one.mkv"), 110000000);
    test::writeSized(share + QStringLiteral("/big/two.mkv"), 110000000);
    NetworkScannerManager m(shareServices());
    EXPECT_FALSE(m.status(ZirezuvSidebarItem::networkScanner).badgeText) << "no badge before a scan";
    scan(m, {share});
    int large = 0, duplicates = 0;
    for (const NetworkFileItem& i : m.items()) {
        // The comparison adds 1 or 0. The two big files count in both sums, which makes four
        // duplicates together with the twins.
        large += i.category == NetworkFileCategory::large;
        duplicates += i.category == NetworkFileCategory::duplicates;
    }
    ASSERT_EQ(large, 2);
    ASSERT_EQ(duplicates, 4);
    EXPECT_EQ(m.selectedSize(), 4) << "only the junk starts selected";
    // The two large copies (each also a duplicate), one of the twins, the junk.
    EXPECT_EQ(m.listedBytes(), 220000000 + 2000000 + 4);
    EXPECT_EQ(m.status(ZirezuvSidebarItem::networkScanner).badgeText, formatByteCount(220000000 + 2000000 + 4, true));
}

TEST_F(Share, EmptiesTrashFoldersAndReportsAsTheSettingSays)
{
    // This file lies one folder deeper, so emptying has to remove a filled subfolder and count its
    // bytes: 100 here and 50 below make the 150 freed.
    put(QStringLiteral(".Trashes/501/a.txt"), QByteArray(100, 'a'));
    put(QStringLiteral(".Trashes/b.txt"), QByteArray(50, 'b'));
    put(QStringLiteral("x/.DS_Store"), "j");
    NetworkScannerManager m(shareServices());
    scan(m, {share});
    ASSERT_TRUE(find(m, QStringLiteral(".Trashes"), NetworkFileCategory::trash));
    EXPECT_EQ(m.trashConfirmationMessage(), format(localized("network_scanner_trash_confirm_message"), QStringLiteral("nas")));
    m.setShowTrashConfirmation(true);
    clean(m, true);
    EXPECT_FALSE(m.showTrashConfirmation());
    EXPECT_TRUE(QDir(share + QStringLiteral("/.Trashes")).exists()); // the folder itself stays
    // Hidden and system entries are asked for too, since a plain listing would call a folder
    // holding only dot files empty.
    EXPECT_TRUE(QDir(share + QStringLiteral("/.Trashes")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].itemsRemoved(), 2);
    EXPECT_EQ(reports[0].bytesFreed(), 150);
    EXPECT_EQ(reports[0].toolName(), localized("network_scanner_title"));
    EXPECT_EQ(reports[0].detail(), localized("network_scanner_report_detail"));
    EXPECT_EQ(m.totalFreedSpace(), 150);
    // The emptied trash folder leaves the list, although the folder still exists on the share.
    EXPECT_FALSE(find(m, QStringLiteral(".Trashes"), NetworkFileCategory::trash));

    // With the final report off: the junk goes, the freed total grows, nothing is reported.
    defaults.setBool(QStringLiteral("networkScannerFinalReport"), false);
    // The setting was changed after the manager was made, so it takes effect only if it is read
    // when the cleaning runs.
    clean(m);
    EXPECT_EQ(reports.size(), 1);
    // The report of the run before is cleared and does not stay on show.
    EXPECT_FALSE(m.lastCleanupReport());
    // The 150 bytes from the trash plus the one byte of the junk file: the total adds up over the
    // runs.
    EXPECT_EQ(m.totalFreedSpace(), 151);
    EXPECT_TRUE(m.items().isEmpty());
    EXPECT_FALSE(QFile::exists(share + QStringLiteral("/x/.DS_Store")));

    // Rescan starts the freed total afresh.
    m.rescan();
    ASSERT_TRUE(waitFor([&] { return !m.isScanning(); }));
    // Only a new scan resets the total; the second cleaning above added to it.
    EXPECT_EQ(m.totalFreedSpace(), 0);
}
