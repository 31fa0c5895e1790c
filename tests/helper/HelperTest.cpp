#include "HelperOps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace {

using sz::helper::Config;

// Creates the parent folders, fills the file with `bytes` letters and sets its access and
// modification times `ageDays` into the past. The times are set after the close, because a later
// write would bring the modification time back to now.
void write(const QString& path, qint64 bytes, double ageDays = 0)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(bytes, 'x'));
    f.close();
    // An age of 10 days gives 10 * 86400 = 864000 seconds before now; the default 0 leaves the
    // file as new as the clock.
    const time_t t = time(nullptr) - static_cast<time_t>(ageDays * 86400);
    struct utimbuf ub {
        t, t
    };
    ::utime(path.toLocal8Bit().constData(), &ub);
}

class Helper : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString root() const { return tmp.path(); }
    Config config() const
    {
        Config c;
        // Only what lies under served may be touched. Files placed next to it, as in outside,
        // exist and could be removed, so their survival shows that the helper refused them.
        c.allowedRoots = {root().toStdString() + "/served"};
        // The clock is a field, so a test can move time forward without waiting; the cache test
        // does so.
        c.now = time(nullptr);
        c.resolvectlCandidates = {"/nonexistent/resolvectl"};
        return c;
    }
    std::string s(const QString& p) const { return p.toStdString(); }
};

// pathProblem answers with the reason for a refusal and with an empty text when the path may be
// used, so emptiness is compared with `ok`.
TEST_F(Helper, PathsAreRecheckedWhateverTheCallerChecked)
{
    const std::vector<std::string> roots = {"/var/cache", "/home/u"};
    struct Case {
        std::string path;
        bool ok;
    };
    // A root must match up to a slash: /var/cachex/y begins with the text /var/cache and
    // /home/uu/x with /home/u, yet neither lies inside. Dot parts are refused even where, as in
    // /var/cache/./x, the path would stay within the root.
    const std::vector<Case> cases = {
        {"/var/cache/apt/archives", true},
        {"/var/cache", false}, // the root itself
        {"/var/cache/../../etc/passwd", false},
        {"/var/cache/./x", false},
        {"var/cache/x", false},
        {"/var/cachex/y", false},
        {"/home/u/.cache/x", true},
        {"/home/uu/x", false},
        {"/etc/shadow", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sz::helper::pathProblem(c.path, roots).empty(), c.ok) << c.path;
}

TEST_F(Helper, RemovesWholeTreesButNoLinkOnTheWay)
{
    write(root() + "/served/a/b/c.txt", 10);
    // The name holds a quote, double quotes, a backslash and a line break, so the removal fails if
    // the path is ever quoted for a shell or split into lines.
    write(root() + "/served/it's \"odd\"\\\nname/f", 10);
    write(root() + "/outside/keep.txt", 10);
    ASSERT_TRUE(QFile::link(root() + "/outside", root() + "/served/link"));
    std::vector<sz::helper::Record> out;
    // Five paths go in and five records come out in the same order. The answer is 0 although three
    // of them fail, since a refused path neither stops the others nor makes the line wrong.
    EXPECT_EQ(sz::helper::run({"cleanup", "remove", s(root() + "/served/a"), s(root() + "/served/it's \"odd\"\\\nname"),
                                  s(root() + "/served/link/keep.txt"), s(root() + "/served/link"), s(root() + "/outside/keep.txt")},
                  config(), out),
        0);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].status, "ok");
    EXPECT_FALSE(QDir(root() + "/served/a").exists());
    EXPECT_EQ(out[1].status, "ok");
    EXPECT_EQ(out[2].status, "fail"); // through a link
    EXPECT_EQ(out[3].status, "fail"); // the link itself is refused
    EXPECT_EQ(out[4].status, "fail"); // outside the served places
    // The file is named twice, once through the link and once directly, and must survive both.
    EXPECT_TRUE(QFile::exists(root() + "/outside/keep.txt"));
    // Each field ends with a zero byte, an empty one too: 3 bytes for ok, 3 for /p and 1 for the
    // empty detail make 7. The length is given because a string built from the literal alone would
    // end at its first zero byte.
    EXPECT_EQ(sz::helper::encode({{"ok", "/p", ""}}), std::string("ok\0/p\0\0", 7));
}

TEST_F(Helper, PurgesOnlyOldRegularFilesAndKeepsFolders)
{
    // With a limit of 7 days the file of 10 days goes and the one of 1 day in the subfolder stays.
    write(root() + "/served/logs/old.log", 10, 10);
    write(root() + "/served/logs/sub/young.log", 10, 1);
    std::vector<sz::helper::Record> out;
    EXPECT_EQ(sz::helper::run({"cleanup", "purge-older-than", "7", s(root() + "/served/logs")}, config(), out), 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].status, "ok");
    // The detail starts with the number of files removed; the space after it keeps 10 or 12 from
    // passing as 1.
    EXPECT_EQ(out[0].detail.substr(0, 2), "1 ");
    EXPECT_FALSE(QFile::exists(root() + "/served/logs/old.log"));
    EXPECT_TRUE(QFile::exists(root() + "/served/logs/sub/young.log"));
    out.clear();
    // A word that is no number makes the whole line unintelligible, hence 2 and not a failed
    // record.
    EXPECT_EQ(sz::helper::run({"cleanup", "purge-older-than", "x", s(root() + "/served/logs")}, config(), out), 2);
    EXPECT_EQ(sz::helper::run({"rm", "-rf", "/"}, config(), out), 2);
}

TEST_F(Helper, ADayCountPastAHundredYearsIsRefusedAndRemovesNothing)
{
    // A huge count once overflowed the cut-off time into the future, so a file written a moment
    // ago counted as old.
    write(root() + "/served/logs/new.log", 10);
    // Old enough for any sensible limit, so it would be the first to go if an excessive count were
    // cut down to a small one or wrapped round.
    write(root() + "/served/logs/old.log", 10, 400);
    // These are all digits, so the line is understood and answers 0, with the refusal in the
    // record. They cover the first value past the limit, the largest signed 64-bit number, one
    // that does not fit in 64 bits, and leading zeros, which must not hide the size.
    for (const char* days : {"36501", "9223372036854775807", "99999999999999999999999", "0000036501"}) {
        std::vector<sz::helper::Record> out;
        EXPECT_EQ(sz::helper::run({"cleanup", "purge-older-than", days, s(root() + "/served/logs")}, config(), out), 0) << days;
        ASSERT_EQ(out.size(), 1u) << days;
        EXPECT_EQ(out[0].status, "fail") << days;
        EXPECT_EQ(out[0].detail, "refused: the day count must be a whole number from 0 to 36500") << days;
        EXPECT_TRUE(QFile::exists(root() + "/served/logs/new.log")) << days;
        EXPECT_TRUE(QFile::exists(root() + "/served/logs/old.log")) << days;
    }
    // Only plain digits make a day count. A sign, a space, a unit, an exponent or an empty word is
    // not one, so the line as a whole is refused with 2.
    for (const char* days : {"-1", "+7", " 7", "7d", "1e3", ""}) {
        std::vector<sz::helper::Record> out;
        EXPECT_EQ(sz::helper::run({"cleanup", "purge-older-than", days, s(root() + "/served/logs")}, config(), out), 2) << days;
    }
    // Called with a number, past the parsing of the command line: the limit has to hold in the
    // operation itself as well.
    EXPECT_EQ(sz::helper::purgeOlderThan(s(root() + "/served/logs"), 36501, config()).status, "fail");
    EXPECT_TRUE(QFile::exists(root() + "/served/logs/old.log"));
    std::vector<sz::helper::Record> out;
    // 36500 is still allowed, which fixes the limit as inclusive; the purge runs and finds nothing
    // that old.
    EXPECT_EQ(sz::helper::run({"cleanup", "purge-older-than", "36500", s(root() + "/served/logs")}, config(), out), 0);
    EXPECT_EQ(out.at(0).status, "ok");
    EXPECT_TRUE(QFile::exists(root() + "/served/logs/old.log")) << "400 days is younger than the limit";
}

// A clean-up's privileged steps are one run, so one password: removals, purges of several ages
// and the DNS flush, in the order given, one record each. A line the helper does not entirely
// understand runs none of it.
TEST_F(Helper, ACleanupBatchRunsItsStepsInOrderOrNothingAtAll)
{
    write(root() + "/served/a/blob", 10);
    write(root() + "/served/logs7/old.log", 10, 10);
    write(root() + "/served/logs30/old.log", 10, 40);
    // At 10 days this file is older than the first purge's limit and younger than the second's. It
    // goes if the 7 days are wrongly applied to the second folder too.
    write(root() + "/served/logs30/young.log", 10, 10);
    const std::string a = s(root() + "/served/a"), l7 = s(root() + "/served/logs7"), l30 = s(root() + "/served/logs30");
    // Several of these begin with a valid removal of `a`, so a helper that worked through the line
    // while still reading it would already have deleted the blob by the time it met the bad word.
    const std::vector<std::vector<std::string>> refused = {
        {"cleanup"},
        {"cleanup", "remove"},                      // a step without paths
        {"cleanup", "remove", a, "rm", "-rf", "/"}, // a step the helper does not know
        {"cleanup", "remove", a, "relative/path"},  // not a path: read as a step
        {"cleanup", "purge-older-than", l7},        // no day count
        {"cleanup", "purge-older-than", "7"},       // no folder
        {"cleanup", "purge-older-than", "-7", l7},
        {"cleanup", "remove", a, "flush-dns", "flush-dns"}, // the flush once
        {"cleanup", "flush-dns", a},                        // the flush takes no path
        {"remove", a},                                      // the single verbs are gone
        {"purge-older-than", "7", l7},
        {"flush-dns"},
    };
    for (const auto& args : refused) {
        std::vector<sz::helper::Record> out;
        std::string line;
        for (const std::string& w : args)
            line += w + " ";
        EXPECT_EQ(sz::helper::run(args, config(), out), 2) << line;
        // No record at all, not even for the valid steps ahead of the mistake.
        EXPECT_TRUE(out.empty()) << line;
        EXPECT_TRUE(QFile::exists(root() + "/served/a/blob")) << line;
        EXPECT_TRUE(QFile::exists(root() + "/served/logs7/old.log")) << line;
    }
    std::vector<sz::helper::Record> out;
    // A step takes the paths after it until the next step's name, so `remove` gets two paths here
    // and each purge its own count and folder. Five records follow: two removals, two purges, one
    // flush.
    ASSERT_EQ(sz::helper::run({"cleanup", "remove", a, s(root() + "/outside/x"), "purge-older-than", "7", l7, "purge-older-than", "30", l30,
                                  "flush-dns"},
                  config(), out),
        0);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].path, a);
    EXPECT_EQ(out[0].status, "ok");
    EXPECT_EQ(out[1].status, "fail"); // outside the served places
    EXPECT_EQ(out[2].path, l7);
    EXPECT_EQ(out[2].detail.substr(0, 2), "1 ");
    EXPECT_EQ(out[3].path, l30);
    EXPECT_EQ(out[3].detail.substr(0, 2), "1 ");
    // The flush has no path, so its record carries the step's name in that place.
    EXPECT_EQ(out[4].path, "flush-dns");
    EXPECT_EQ(out[4].status, "unavailable");
    EXPECT_FALSE(QFileInfo::exists(root() + "/served/a"));
    EXPECT_FALSE(QFile::exists(root() + "/served/logs7/old.log"));
    EXPECT_FALSE(QFile::exists(root() + "/served/logs30/old.log"));
    EXPECT_TRUE(QFile::exists(root() + "/served/logs30/young.log"));
}

// A missing tool is told apart from a failed one: the status is unavailable, and the run still
// answers 0.
TEST_F(Helper, DnsFlushWithoutResolvectlIsUnavailable)
{
    std::vector<sz::helper::Record> out;
    EXPECT_EQ(sz::helper::run({"cleanup", "flush-dns"}, config(), out), 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].status, "unavailable");
}

} // namespace

namespace {

// A stand-in tool: appends its arguments to `log` and ends with `status`.
std::string fakeTool(const QString& dir, const QString& name, int status, const QString& log)
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The script prints noise on both output streams, so a test that compares the helper's answer
    // exactly notices if any of it leaks through.
    f.write(QStringLiteral("#!/bin/sh\necho \"%1 $*\" >> '%2'\necho noise\necho noise >&2\nexit %3\n").arg(name, log).arg(status).toUtf8());
    // The file must be closed before it is run: the text may still be in the buffer, and Linux
    // refuses to execute a file that is open for writing.
    f.close();
    ::chmod(path.toLocal8Bit().constData(), 0755);
    return path.toStdString();
}

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST_F(Helper, MaintenanceBatchPrintsOneStatusLinePerTaskAndOnlyThem)
{
    const QString log = root() + "/calls.log";
    struct Case {
        const char* name;
        int tmpfiles, logrotate, resolvectl;
        bool haveResolvectl, haveNscd;
        std::vector<std::string> tasks;
        std::string out;
    };
    const std::string M = sz::helper::kMaintenanceMarker;
    // A task has one status even when it runs two tools: with 65 from systemd-tmpfiles and 0 from
    // logrotate the line says 65. When neither resolver tool exists it says 127.
    const Case cases[] = {
        {"both succeed", 0, 0, 0, true, false, {"periodicScripts", "flushDNSCache"}, M + "periodicScripts:0\n" + M + "flushDNSCache:0\n"},
        {"the first failing clean-up's status, the second still runs", 65, 0, 0, true, false, {"periodicScripts"}, M + "periodicScripts:65\n"},
        {"logrotate fails", 0, 1, 0, true, false, {"periodicScripts"}, M + "periodicScripts:1\n"},
        {"resolvectl fails", 0, 0, 3, true, false, {"flushDNSCache"}, M + "flushDNSCache:3\n"},
        {"nscd when resolvectl is missing", 0, 0, 0, false, true, {"flushDNSCache"}, M + "flushDNSCache:0\n"},
        {"neither resolver tool", 0, 0, 0, false, false, {"flushDNSCache"}, M + "flushDNSCache:127\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is appended to, so calls left from the case before could satisfy the checks of
        // this one.
        QFile::remove(log);
        // The case names hold spaces and apostrophes; their hash gives a plain folder name that
        // differs from case to case.
        const QString bin = root() + "/bin-" + QString::number(qHash(QString::fromLatin1(c.name)));
        QDir().mkpath(bin);
        Config cfg = config();
        cfg.tmpfilesCandidates = {fakeTool(bin, "systemd-tmpfiles", c.tmpfiles, log)};
        cfg.logrotateCandidates = {fakeTool(bin, "logrotate", c.logrotate, log)};
        cfg.logrotateConfig = "/etc/logrotate.conf";
        cfg.resolvectlCandidates = {c.haveResolvectl ? fakeTool(bin, "resolvectl", c.resolvectl, log) : std::string("/nonexistent/x")};
        cfg.nscdCandidates = {c.haveNscd ? fakeTool(bin, "nscd", 0, log) : std::string("/nonexistent/y")};
        std::vector<std::string> args{"maintenance"};
        args.insert(args.end(), c.tasks.begin(), c.tasks.end());
        std::string out;
        // A failing task does not change the answer: the 65 or 127 appears in the status line
        // alone.
        EXPECT_EQ(sz::helper::runVerb(args, cfg, out), 0);
        EXPECT_EQ(out, c.out) << "the tools' own output never reaches the status lines";
        const QString calls = readAll(log);
        // Both calls are expected in each periodicScripts case, also where the first tool fails,
        // which shows that the failure does not stop the second.
        if (c.tasks.front() == "periodicScripts") {
            EXPECT_TRUE(calls.contains("systemd-tmpfiles --clean"));
            EXPECT_TRUE(calls.contains("logrotate /etc/logrotate.conf"));
        }
        if (c.haveResolvectl && c.tasks.back() == "flushDNSCache") {
            EXPECT_TRUE(calls.contains("resolvectl flush-caches"));
        }
        if (c.haveNscd && !c.haveResolvectl) {
            EXPECT_TRUE(calls.contains("nscd -i hosts"));
        }
    }
}

TEST_F(Helper, MaintenanceBatchRefusesAnyOtherTaskBeforeRunningAnything)
{
    const QString log = root() + "/calls.log";
    Config cfg = config();
    cfg.tmpfilesCandidates = {fakeTool(root(), "systemd-tmpfiles", 0, log)};
    cfg.logrotateCandidates = {fakeTool(root(), "logrotate", 0, log)};
    // In the first line a valid task comes before the unknown one and still must not run. In the
    // second the whole text is a single argument, so it must match a task's name entirely; nothing
    // in it is split or handed to a shell.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"maintenance", "periodicScripts", "reindexSpotlight"},
             {"maintenance", "periodicScripts; rm -rf /"},
             {"maintenance"},
         }) {
        std::string out;
        EXPECT_EQ(sz::helper::runVerb(args, cfg, out), 2);
        EXPECT_TRUE(out.empty());
    }
    EXPECT_FALSE(QFile::exists(log)) << "nothing ran";
}

TEST_F(Helper, DropCachesRunsTheFixedSysctlLine)
{
    const QString log = root() + "/calls.log";
    Config cfg = config();
    cfg.sysctlCandidates = {fakeTool(root(), "sysctl", 0, log)};
    EXPECT_EQ(sz::helper::dropCaches(cfg).status, "ok");
    // The whole log is compared, not searched, so this also shows that the tool ran exactly once.
    EXPECT_EQ(readAll(log).trimmed(), QStringLiteral("sysctl -w vm.drop_caches=3 vm.compact_memory=1"));

    QDir().mkpath(root() + "/failing");
    cfg.sysctlCandidates = {fakeTool(root() + "/failing", "sysctl", 255, log)};
    const auto failed = sz::helper::dropCaches(cfg);
    EXPECT_EQ(failed.status, "fail");
    // The tool's exit status has to be found in the detail, as the status field only says fail.
    EXPECT_NE(failed.detail.find("255"), std::string::npos);

    cfg.sysctlCandidates = {"/nonexistent/sysctl"};
    EXPECT_EQ(sz::helper::dropCaches(cfg).status, "unavailable");
    std::string out;
    // The verb takes no arguments; an extra one is a line not understood (2), not a missing tool.
    EXPECT_EQ(sz::helper::runVerb({"drop-caches", "extra"}, cfg, out), 2);
}

namespace {

// A stand-in tool that hangs: it notes its own pid and that of a child it leaves sleeping, then
// waits for ever.
std::string hangingTool(const QString& dir, const QString& name, const QString& pids)
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // `$$` is the script's own pid and `$!` that of the sleep it puts in the background, so the
    // file gets two lines. The child inherits the tool's output, so ending the script alone would
    // leave a process that still holds it open.
    f.write(QStringLiteral("#!/bin/sh\necho $$ >> '%1'\nsleep 1000 &\necho $! >> '%1'\necho started\nwait\n").arg(pids).toUtf8());
    f.close();
    ::chmod(path.toLocal8Bit().constData(), 0755);
    return path.toStdString();
}

// Whether any of the pids written to `file` is still a process (a zombie counts as gone).
bool anyAlive(const QString& file)
{
    for (const QString& line : readAll(file).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(line.trimmed()));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray s = stat.readAll();
            // The line reads like "123 (sh) S 1": pid, name in parentheses, state. The name may
            // itself hold a parenthesis, so the last one is looked for; here it is at index 7 and
            // the state two further on, at 9.
            const qsizetype close = s.lastIndexOf(')');
            if (close > 0 && s.mid(close + 2, 1) != "Z")
                return true;
        }
    }
    return false;
}

// A block device node to name in the storage verbs (the stand-in tools never open it).
std::string someBlockDevice()
{
    // Device nodes are listed only with the System filter.
    for (const QString& name : QDir(QStringLiteral("/dev")).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        struct stat st {};
        const QByteArray path = QFile::encodeName(QStringLiteral("/dev/") + name);
        // lstat does not follow links, so a link to a device is passed over and a real node is
        // named.
        if (::lstat(path.constData(), &st) == 0 && S_ISBLK(st.st_mode) && sz::helper::deviceProblem(path.toStdString()).empty())
            return path.toStdString();
    }
    return {};
}

// Makes `device` a whole disk with a drive behind it in the disks folder `disks` (a sysfs of the
// test's own, <disks>/<name>/device and dev), as smart-read asks of a disk it reads. The name must
// not be one of a virtual disk's.
void describeAsDrive(const QString& disks, const std::string& device)
{
    struct stat st {};
    // A failed ASSERT leaves only this function, not the test that called it, and compiles only in
    // a function without a result.
    ASSERT_EQ(::stat(device.c_str(), &st), 0);
    // Cuts off the 5 characters of /dev/, so /dev/vda is described in <disks>/vda.
    const QString dir = disks + QLatin1Char('/') + QString::fromStdString(device.substr(5));
    QDir().mkpath(dir + QStringLiteral("/device"));
    QFile dev(dir + QStringLiteral("/dev"));
    ASSERT_TRUE(dev.open(QIODevice::WriteOnly));
    // Written as sysfs does, major:minor and a line break, such as 8:0. The numbers are the node's
    // own, because smart-read refuses a node that is not the disk described.
    dev.write(QByteArray::number(major(st.st_rdev)) + ':' + QByteArray::number(minor(st.st_rdev)) + '\n');
}

// A block device node whose name is not a virtual disk's (a drive could stand behind it), or the
// empty text on a machine without one.
std::string someDiskNode()
{
    for (const QString& name : QDir(QStringLiteral("/dev")).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        struct stat st {};
        const QByteArray path = QFile::encodeName(QStringLiteral("/dev/") + name);
        // smart-read refuses these kinds by their nature, whatever the disks folder says, so
        // someBlockDevice, which may return one, is no use to tests that need a reading.
        const bool virtualName = name.startsWith(QLatin1String("loop")) || name.startsWith(QLatin1String("zram"))
            || name.startsWith(QLatin1String("dm-")) || name.startsWith(QLatin1String("md")) || name.startsWith(QLatin1String("ram"))
            || name.startsWith(QLatin1String("nbd"));
        if (!virtualName && ::lstat(path.constData(), &st) == 0 && S_ISBLK(st.st_mode)
            && sz::helper::deviceProblem(path.toStdString()).empty())
            return path.toStdString();
    }
    return {};
}

} // namespace

TEST_F(Helper, AProgramThatHangsIsEndedAtItsDeadlineWithWhatItStartedAndTheRecordSaysSo)
{
    Config cfg = config();
    const std::chrono::milliseconds deadline(300);
    // All four deadlines are shortened alike, whichever one a tool falls under; 300 ms is what the
    // expected texts show as 0.3 s.
    cfg.probeDeadline = cfg.smartDeadline = cfg.checkerDeadline = cfg.toolDeadline = deadline;
    // An empty mount table and no holders: the device counts as unused.
    QFile(root() + "/mountinfo").open(QIODevice::WriteOnly);
    cfg.mountInfo = s(root() + "/mountinfo");
    // This folder is never created, so no holder of the device can be found there.
    cfg.sysBlock = s(root() + "/sys");
    const std::string device = someBlockDevice();
    const std::string disk = someDiskNode();
    if (!disk.empty())
        describeAsDrive(root() + "/disks", disk);

    // Each `run` puts one hanging tool in place, calls the verb that uses it and returns the
    // answer as text, so records and status lines can be compared in the same way.
    struct Case {
        const char* name;
        std::function<std::string(Config&, const QString& bin, const QString& pids)> run; // gives what the verb answered
        std::string expected;
        bool needsDevice = false;
    };
    const std::string M = sz::helper::kMaintenanceMarker;
    const Case cases[] = {
        {"sysctl",
            [](Config& c, const QString& bin, const QString& pids) {
                c.sysctlCandidates = {hangingTool(bin, "sysctl", pids)};
                const auto r = sz::helper::dropCaches(c);
                return r.status + ": " + r.detail;
            },
            "fail: sysctl did not finish within 0.3 s and was ended"},
        {"resolvectl",
            [](Config& c, const QString& bin, const QString& pids) {
                c.resolvectlCandidates = {hangingTool(bin, "resolvectl", pids)};
                const auto r = sz::helper::flushDns(c);
                return r.status + ": " + r.detail;
            },
            "fail: resolvectl did not finish within 0.3 s and was ended"},
        {"systemctl",
            [](Config& c, const QString& bin, const QString& pids) {
                c.systemctlCandidates = {hangingTool(bin, "systemctl", pids)};
                const auto r = sz::helper::switchUnit("backup.service", true, c);
                return r.status + ": " + r.detail;
            },
            "fail: systemctl did not finish within 0.3 s and was ended"},
        {"the maintenance batch (the second clean-up still runs)",
            [&](Config& c, const QString& bin, const QString& pids) {
                c.tmpfilesCandidates = {hangingTool(bin, "systemd-tmpfiles", pids)};
                // This one ends at once with 0, so the 124 in the status line comes from the first
                // tool, which was ended at its deadline.
                c.logrotateCandidates = {fakeTool(bin, "logrotate", 0, root() + "/calls.log")};
                std::string out;
                sz::helper::runVerb({"maintenance", "periodicScripts"}, c, out);
                return out;
            },
            M + "periodicScripts:124\n"},
        {"blkid",
            [&](Config& c, const QString& bin, const QString& pids) {
                c.blkidCandidates = {hangingTool(bin, "blkid", pids)};
                const auto r = sz::helper::checkFileSystem(device, false, c);
                return r.status + ": " + r.detail;
            },
            "fail: blkid did not finish within 0.3 s and was ended", true},
        {"smartctl",
            [&](Config& c, const QString& bin, const QString& pids) {
                c.smartctlCandidates = {hangingTool(bin, "smartctl", pids)};
                c.sysBlockDisks = s(root() + "/disks");
                const auto r = sz::helper::smartRead(disk, c);
                return r.status + ": " + r.detail;
            },
            "fail: smartctl did not finish within 0.3 s and was ended", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsDevice && (device.empty() || disk.empty()))
            continue; // a machine without a block device node to name: the storage verbs are left out
        const QString bin = root() + "/bin-" + QString::number(qHash(QString::fromLatin1(c.name)));
        QDir().mkpath(bin);
        const QString pids = bin + "/pids";
        Config each = cfg;
        EXPECT_EQ(c.run(each, bin, pids), c.expected);
        // Without this the next check could pass for nothing: if the script had never started,
        // there would be no pids and so none alive.
        EXPECT_EQ(readAll(pids).count(QLatin1Char('\n')), 2) << "the tool and its child ran";
        EXPECT_FALSE(anyAlive(pids)) << "nothing the tool started is left";
    }
}

namespace {

// smartctl's stand-in: notes its arguments, prints `json` and ends with `status`.
std::string smartctlStandIn(const QString& dir, const QString& log, const QByteArray& json, int status)
{
    const QString path = dir + QStringLiteral("/smartctl");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The quotes round EOF keep the shell from expanding anything in the JSON, so it is printed as
    // given. The arguments are logged first, one line per run.
    f.write("#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(log) + "'\ncat <<'EOF'\n" + json + "\nEOF\nexit " + QByteArray::number(status)
        + "\n");
    f.close();
    ::chmod(path.toLocal8Bit().constData(), 0755);
    return path.toStdString();
}

const QByteArray kHealthyReport = R"({"smart_status":{"passed":true}})";

} // namespace

// smart-read asks no password of the active session: it reads only whole disks that can report
// S.M.A.R.T. (once it ran smartctl on a loop device or zram too), and never wakes a drive.
TEST_F(Helper, SmartReadTakesOnlyDrivesAndNeverWakesOne)
{
    const std::string disk = someDiskNode();
    if (disk.empty())
        GTEST_SKIP() << "no block device node to name";
    const QString log = root() + "/calls.log";
    Config cfg = config();
    cfg.smartctlCandidates = {smartctlStandIn(root(), log, kHealthyReport, 0)};
    cfg.sysBlockDisks = s(root() + "/disks");
    const std::string refused = "refused: not a whole disk that reports S.M.A.R.T.";
    // Virtual disks are refused by their kind even where the disks folder says a drive is behind
    // them; a disk without a drive behind it, and a node that is not the disk described, too.
    struct Case {
        std::string device;
        bool describe;
        std::string detail;
    };
    // The real disk is tried here before it is described, so it is refused only for want of an
    // entry; further down the same disk is described and read. The mapper name must not exist on
    // the machine, as its expected detail says.
    std::vector<Case> cases = {{disk, false, refused}, {"/dev/mapper/vg-root", false, "No such file or directory"}};
    for (const char* name : {"/dev/loop0", "/dev/zram0", "/dev/dm-0", "/dev/md0", "/dev/nbd0", "/dev/ram0"}) {
        struct stat st {};
        // Only nodes this machine has are tried, since an absent one would fail for another reason
        // than its kind.
        if (::lstat(name, &st) == 0 && S_ISBLK(st.st_mode))
            cases.push_back({name, true, refused});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        if (c.describe)
            describeAsDrive(root() + "/disks", c.device);
        const auto r = sz::helper::smartRead(c.device, cfg);
        EXPECT_EQ(r.status, "fail");
        EXPECT_EQ(r.detail, c.detail);
    }
    // The real disks folder: a loop device has no drive behind it.
    Config real = cfg;
    real.sysBlockDisks = "/sys/block";
    if (QFileInfo::exists(QStringLiteral("/dev/loop0"))) {
        EXPECT_EQ(sz::helper::smartRead("/dev/loop0", real).detail, refused);
    }
    EXPECT_FALSE(QFile::exists(log)) << "smartctl never ran for any of them";

    describeAsDrive(root() + "/disks", disk);
    const auto read = sz::helper::smartRead(disk, cfg);
    EXPECT_EQ(read.status, "ok") << read.detail;
    EXPECT_EQ(QString::fromStdString(read.detail).trimmed(), QString::fromLatin1(kHealthyReport));
    // Comparing the whole log shows a single run with exactly these arguments.
    EXPECT_EQ(readAll(log).trimmed(), QStringLiteral("-j -a -n standby ") + QString::fromStdString(disk))
        << "a drive in standby stays asleep";
}

TEST_F(Helper, SmartReadReportsADriveInStandbyAsAsleep)
{
    const std::string disk = someDiskNode();
    if (disk.empty())
        GTEST_SKIP() << "no block device node to name";
    Config cfg = config();
    cfg.sysBlockDisks = s(root() + "/disks");
    describeAsDrive(root() + "/disks", disk);
    // What smartctl 7.3 prints with -j -n standby for a drive in standby, and its exit status.
    cfg.smartctlCandidates = {smartctlStandIn(root(), root() + "/calls.log",
        R"j({"json_format_version":[1,0],"smartctl":{"version":[7,3],"messages":[{"string":"Device is in STANDBY mode, exit(2)","severity":"information"}],"exit_status":2}})j",
        2)};
    const auto r = sz::helper::smartRead(disk, cfg);
    EXPECT_EQ(r.status, "unavailable");
    EXPECT_EQ(r.detail, "asleep: the drive is in standby and was not woken");

    // A disk that cannot be opened also ends with bit 1 set, but is no sleeping drive.
    cfg.smartctlCandidates = {smartctlStandIn(root(), root() + "/calls.log", R"({"smartctl":{"exit_status":2}})", 2)};
    // Status 2 alone is therefore not enough to call a drive asleep; the report's STANDBY message
    // has to be there as well. Otherwise the report is passed on as it is.
    EXPECT_EQ(sz::helper::smartRead(disk, cfg).status, "ok");
}

// The verb needs no password, so its answer is kept: smartctl runs once a minute at most per disk.
TEST_F(Helper, SmartReadAnswersFromItsCacheWithinAMinute)
{
    const std::string disk = someDiskNode();
    if (disk.empty())
        GTEST_SKIP() << "no block device node to name";
    const QString log = root() + "/calls.log";
    Config cfg = config();
    cfg.sysBlockDisks = s(root() + "/disks");
    describeAsDrive(root() + "/disks", disk);
    cfg.smartctlCandidates = {smartctlStandIn(root(), log, kHealthyReport, 0)};
    // Neither run nor smart exists yet; the first reading has to create them.
    cfg.smartCacheFolder = s(root() + "/run/smart");
    // The folder will belong to whoever runs the test, so that user is named as the owner
    // expected.
    cfg.smartCacheOwner = ::geteuid();
    const auto runs = [&] { return int(readAll(log).count(QLatin1Char('\n'))); };
    const auto first = sz::helper::smartRead(disk, cfg);
    ASSERT_EQ(first.status, "ok");
    EXPECT_EQ(runs(), 1);
    struct stat st {};
    ASSERT_EQ(::lstat((cfg.smartCacheFolder).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u) << "only its owner reads or writes the answers";
    const time_t start = cfg.now;
    // An answer is good for less than 60 seconds: at 59 it is still used, at 60 smartctl runs
    // again. That second answer is then 1 second old at 61, so the count stays at 2.
    for (const auto& [later, expectedRuns] : std::vector<std::pair<int, int>>{{0, 1}, {59, 1}, {60, 2}, {61, 2}}) {
        cfg.now = start + later;
        const auto again = sz::helper::smartRead(disk, cfg);
        EXPECT_EQ(again.status, first.status) << later;
        EXPECT_EQ(again.detail, first.detail) << later;
        EXPECT_EQ(runs(), expectedRuns) << later << " s later";
    }
    // A refused device is refused again, never answered from a kept answer.
    EXPECT_EQ(sz::helper::smartRead("/dev/loop0", cfg).status, "fail");
}

// pkexec --user <other> once ran the helper with that user's rights under the action whose
// answer was given for root, and smart-read asks no password.
TEST(HelperProgram, RunsOnlyAsRoot)
{
    // The check takes the user id as a number, so both outcomes can be tested without being root;
    // an empty text means it may run.
    EXPECT_EQ(sz::helper::prepareToRun(1000), "refused: the helper runs only as root");
    EXPECT_EQ(sz::helper::prepareToRun(0), "");
    if (::geteuid() != 0)
        GTEST_SKIP() << "running the helper as another user needs root";
    int out[2], err[2];
    ASSERT_EQ(::pipe(out), 0);
    ASSERT_EQ(::pipe(err), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // The group goes first: once the user id is given up, the process no longer has the right
        // to change its group.
        if (::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0) {
            // If dropping the rights or starting the program fails, the child ends with 127, which
            // cannot be mistaken for the 1 expected of a refusal.
            char* argv[] = {const_cast<char*>(SZ_HELPER_BINARY), const_cast<char*>("smart-read"), const_cast<char*>("/dev/vda"), nullptr};
            ::execv(SZ_HELPER_BINARY, argv);
        }
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // Reads until the end of the pipe, which comes only when every writing end is closed; that is
    // why the parent closes its own two beforehand.
    const auto drain = [](int fd) {
        QByteArray text;
        char buf[512];
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof buf)) > 0)
            text.append(buf, qsizetype(n));
        ::close(fd);
        return text;
    };
    const QByteArray printed = drain(out[0]);
    const QByteArray said = drain(err[0]);
    int status = 0;
    // Waited for only after the pipes are read out, since a child blocked on a full pipe would
    // never end.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(printed.isEmpty()) << "no record, nothing read";
    EXPECT_EQ(said, "sorvana-dazovur-helper: refused: the helper runs only as root\n");
}

// The polkit actions' check finds the verbs by splitting the usage line at " | " and taking each
// part's first word: the line must give back exactly the verbs the helper dispatches, in order.
TEST(HelperVerbs, TheUsageLineGivesBackEveryVerbTheHelperTakes)
{
    const std::string usage = sz::helper::usage();
    const std::string head = "usage: sorvana-dazovur-helper ";
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with `head`.
    ASSERT_EQ(usage.rfind(head, 0), 0u) << usage;
    ASSERT_EQ(usage.back(), '\n');
    std::vector<std::string> listed;
    // Drops the head in front and the line break at the end, which would otherwise cling to the
    // last verb if that takes no arguments.
    const std::string body = usage.substr(head.size(), usage.size() - head.size() - 1);
    for (size_t at = 0;;) {
        const size_t bar = body.find(" | ", at);
        // For a body "a x | b" the bar is found at 3, giving the part "a x" and the verb a; the
        // search goes on at 3 + 3 = 6 and the last part, without a bar, runs to the end.
        const std::string part = body.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
        listed.push_back(part.substr(0, part.find(' ')));
        if (bar == std::string::npos)
            break;
        at = bar + 3;
    }
    EXPECT_EQ(listed, sz::helper::verbNames());
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size()) << "a verb listed twice";

    // A verb that prints status lines is no verb of records, and no other word is a verb.
    Config c;
    std::vector<sz::helper::Record> records;
    // The task is a valid one, so the 2 comes from the verb: maintenance answers through runVerb,
    // not with records.
    EXPECT_EQ(sz::helper::run({"maintenance", "periodicScripts"}, c, records), 2);
    std::string out;
    EXPECT_EQ(sz::helper::runVerb({"usage"}, c, out), 2);
    // An empty line has no first word to look at and must be refused like an unknown verb.
    EXPECT_EQ(sz::helper::runVerb({}, c, out), 2);
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(out.empty());
}
