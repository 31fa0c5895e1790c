#include "HelperOps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <sys/stat.h>
#include <utime.h>

namespace {

using sz::helper::Config;

void write(const QString& path, qint64 bytes, double ageDays = 0)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(bytes, 'x'));
    f.close();
    const time_t t = time(nullptr) - static_cast<time_t>(ageDays * 86400);
    struct utimbuf ub {t, t};
    ::utime(path.toLocal8Bit().constData(), &ub);
}

class Helper : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString root() const { return tmp.path(); }
    Config config() const
    {
        Config c;
        c.allowedRoots = {root().toStdString() + "/served"};
        c.now = time(nullptr);
        c.resolvectlCandidates = {"/nonexistent/resolvectl"};
        return c;
    }
    std::string s(const QString& p) const { return p.toStdString(); }
};

TEST_F(Helper, PathsAreRecheckedWhateverTheCallerChecked)
{
    const std::vector<std::string> roots = {"/var/cache", "/home/u"};
    struct Case {
        std::string path;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"/var/cache/apt/archives", true},
        {"/var/cache", false},            // the root itself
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
    write(root() + "/served/it's \"odd\"\\\nname/f", 10);
    write(root() + "/outside/keep.txt", 10);
    ASSERT_TRUE(QFile::link(root() + "/outside", root() + "/served/link"));
    std::vector<sz::helper::Record> out;
    EXPECT_EQ(sz::helper::run({"remove", s(root() + "/served/a"), s(root() + "/served/it's \"odd\"\\\nname"),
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
    EXPECT_TRUE(QFile::exists(root() + "/outside/keep.txt"));
    EXPECT_EQ(sz::helper::encode({{"ok", "/p", ""}}), std::string("ok\0/p\0\0", 7));
}

TEST_F(Helper, PurgesOnlyOldRegularFilesAndKeepsFolders)
{
    write(root() + "/served/logs/old.log", 10, 10);
    write(root() + "/served/logs/sub/young.log", 10, 1);
    std::vector<sz::helper::Record> out;
    EXPECT_EQ(sz::helper::run({"purge-older-than", "7", s(root() + "/served/logs")}, config(), out), 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].status, "ok");
    EXPECT_EQ(out[0].detail.substr(0, 2), "1 ");
    EXPECT_FALSE(QFile::exists(root() + "/served/logs/old.log"));
    EXPECT_TRUE(QFile::exists(root() + "/served/logs/sub/young.log"));
    out.clear();
    EXPECT_EQ(sz::helper::run({"purge-older-than", "x", s(root() + "/served/logs")}, config(), out), 2);
    EXPECT_EQ(sz::helper::run({"rm", "-rf", "/"}, config(), out), 2);
}

TEST_F(Helper, ADayCountPastAHundredYearsIsRefusedAndRemovesNothing)
{
    // A huge count once overflowed the cut-off time into the future, so a file written a moment
    // ago counted as old.
    write(root() + "/served/logs/new.log", 10);
    write(root() + "/served/logs/old.log", 10, 400);
    for (const char* days : {"36501", "9223372036854775807", "99999999999999999999999", "0000036501"}) {
        std::vector<sz::helper::Record> out;
        EXPECT_EQ(sz::helper::run({"purge-older-than", days, s(root() + "/served/logs")}, config(), out), 0) << days;
        ASSERT_EQ(out.size(), 1u) << days;
        EXPECT_EQ(out[0].status, "fail") << days;
        EXPECT_EQ(out[0].detail, "refused: the day count must be a whole number from 0 to 36500") << days;
        EXPECT_TRUE(QFile::exists(root() + "/served/logs/new.log")) << days;
        EXPECT_TRUE(QFile::exists(root() + "/served/logs/old.log")) << days;
    }
    for (const char* days : {"-1", "+7", " 7", "7d", "1e3", ""}) {
        std::vector<sz::helper::Record> out;
        EXPECT_EQ(sz::helper::run({"purge-older-than", days, s(root() + "/served/logs")}, config(), out), 2) << days;
    }
    EXPECT_EQ(sz::helper::purgeOlderThan(s(root() + "/served/logs"), 36501, config()).status, "fail");
    EXPECT_TRUE(QFile::exists(root() + "/served/logs/old.log"));
    std::vector<sz::helper::Record> out;
    EXPECT_EQ(sz::helper::run({"purge-older-than", "36500", s(root() + "/served/logs")}, config(), out), 0);
    EXPECT_EQ(out.at(0).status, "ok");
    EXPECT_TRUE(QFile::exists(root() + "/served/logs/old.log")) << "400 days is younger than the limit";
}

TEST_F(Helper, DnsFlushWithoutResolvectlIsUnavailable)
{
    std::vector<sz::helper::Record> out;
    EXPECT_EQ(sz::helper::run({"flush-dns"}, config(), out), 0);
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
    f.write(QStringLiteral("#!/bin/sh\necho \"%1 $*\" >> '%2'\necho noise\necho noise >&2\nexit %3\n")
                .arg(name, log).arg(status).toUtf8());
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
    const Case cases[] = {
        {"both succeed", 0, 0, 0, true, false, {"periodicScripts", "flushDNSCache"},
         M + "periodicScripts:0\n" + M + "flushDNSCache:0\n"},
        {"the first failing clean-up's status, the second still runs", 65, 0, 0, true, false, {"periodicScripts"},
         M + "periodicScripts:65\n"},
        {"logrotate fails", 0, 1, 0, true, false, {"periodicScripts"}, M + "periodicScripts:1\n"},
        {"resolvectl fails", 0, 0, 3, true, false, {"flushDNSCache"}, M + "flushDNSCache:3\n"},
        {"nscd when resolvectl is missing", 0, 0, 0, false, true, {"flushDNSCache"}, M + "flushDNSCache:0\n"},
        {"neither resolver tool", 0, 0, 0, false, false, {"flushDNSCache"}, M + "flushDNSCache:127\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(log);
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
        EXPECT_EQ(sz::helper::runVerb(args, cfg, out), 0);
        EXPECT_EQ(out, c.out) << "the tools' own output never reaches the status lines";
        const QString calls = readAll(log);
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
    EXPECT_EQ(readAll(log).trimmed(), QStringLiteral("sysctl -w vm.drop_caches=3 vm.compact_memory=1"));

    QDir().mkpath(root() + "/failing");
    cfg.sysctlCandidates = {fakeTool(root() + "/failing", "sysctl", 255, log)};
    const auto failed = sz::helper::dropCaches(cfg);
    EXPECT_EQ(failed.status, "fail");
    EXPECT_NE(failed.detail.find("255"), std::string::npos);

    cfg.sysctlCandidates = {"/nonexistent/sysctl"};
    EXPECT_EQ(sz::helper::dropCaches(cfg).status, "unavailable");
    std::string out;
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
    for (const QString& name : QDir(QStringLiteral("/dev")).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        struct stat st {};
        const QByteArray path = QFile::encodeName(QStringLiteral("/dev/") + name);
        if (::lstat(path.constData(), &st) == 0 && S_ISBLK(st.st_mode) && sz::helper::deviceProblem(path.toStdString()).empty())
            return path.toStdString();
    }
    return {};
}

} // namespace

TEST_F(Helper, AProgramThatHangsIsEndedAtItsDeadlineWithWhatItStartedAndTheRecordSaysSo)
{
    Config cfg = config();
    const std::chrono::milliseconds deadline(300);
    cfg.probeDeadline = cfg.smartDeadline = cfg.checkerDeadline = cfg.toolDeadline = deadline;
    // An empty mount table and no holders: the device counts as unused.
    QFile(root() + "/mountinfo").open(QIODevice::WriteOnly);
    cfg.mountInfo = s(root() + "/mountinfo");
    cfg.sysBlock = s(root() + "/sys");
    const std::string device = someBlockDevice();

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
             const auto r = sz::helper::smartRead(device, c);
             return r.status + ": " + r.detail;
         },
         "fail: smartctl did not finish within 0.3 s and was ended", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsDevice && device.empty())
            continue; // a machine without a block device node to name: the storage verbs are left out
        const QString bin = root() + "/bin-" + QString::number(qHash(QString::fromLatin1(c.name)));
        QDir().mkpath(bin);
        const QString pids = bin + "/pids";
        Config each = cfg;
        EXPECT_EQ(c.run(each, bin, pids), c.expected);
        EXPECT_EQ(readAll(pids).count(QLatin1Char('\n')), 2) << "the tool and its child ran";
        EXPECT_FALSE(anyAlive(pids)) << "nothing the tool started is left";
    }
}
