#include "HelperOps.h"
#include "UpdateInstallOps.h"
#include "InstallRemoval.h"

#include "platform/FileSystemCheckers.h"

#include "ChildProcess.h"
#include "FolderWalk.h"
#include "RootPaths.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace sz::helper {

namespace {

using rootpaths::components;
using rootpaths::Fd;
using rootpaths::openParent;

std::string errorText(int err) { return std::strerror(err); }

// How a program the helper ran ended.
struct Ran {
    bool started = false;
    bool timedOut = false; // its deadline ended it, with everything it started
    bool exited = false;   // it called exit
    int status = -1;       // its exit status, 128 + the signal when one ended it
};

// Runs `argv` (argv[0] an absolute path) until it ends or `deadline` passes, whichever comes
// first; its standard output and error together go to `output` (at most 4 MiB), or are dropped.
Ran runChild(const std::vector<std::string>& argv, std::chrono::milliseconds deadline, std::string* output = nullptr)
{
    child::Spec spec;
    spec.path = argv.at(0);
    spec.argv = argv;
    spec.timeout = deadline;
    spec.maxOutputBytes = 4 * 1024 * 1024;
    spec.errorIntoOutput = true;
    if (output)
        spec.onOutput = [output](std::string_view b) { output->append(b); };
    const child::Outcome o = child::run(spec);
    Ran r;
    r.started = o.started;
    r.timedOut = o.timedOut;
    r.exited = o.exitedNormally;
    if (o.exitedNormally)
        r.status = o.exitCode;
    else if (o.signal > 0)
        r.status = 128 + o.signal;
    if (output) {
        // The records end their fields with NUL bytes: none may come from the tool.
        for (char& c : *output)
            if (c == '\0')
                c = ' ';
    }
    return r;
}

// The names of the open folder `dirFd`, read whole before anything in it changes.
bool namesOf(int dirFd, std::vector<std::string>& names)
{
    std::vector<char> buffer(folderwalk::kListBuffer);
    return folderwalk::forEachName(dirFd, buffer, [&names](const char* name, unsigned char) {
        names.emplace_back(name);
        return true;
    }) == folderwalk::Listed::whole;
}

// Removes everything inside the open folder `dirFd` (which it closes), staying on device `dev`.
bool emptyFolder(int dirFd, dev_t dev, std::string& why)
{
    const Fd dir(dirFd);
    std::vector<std::string> names;
    if (!namesOf(dir.get(), names)) {
        why = errorText(errno);
        return false;
    }
    const int fd = dir.get();
    for (const std::string& n : names) {
        struct stat st {};
        if (::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;
            why = errorText(errno);
            return false;
        }
        if (S_ISDIR(st.st_mode)) {
            if (st.st_dev != dev) {
                why = "refused: another file system inside";
                return false;
            }
            const int sub = ::openat(fd, n.c_str(), folderwalk::kOpenFolder);
            if (sub < 0) {
                why = errorText(errno);
                return false;
            }
            if (!emptyFolder(sub, dev, why))
                return false;
            if (::unlinkat(fd, n.c_str(), AT_REMOVEDIR) != 0) {
                why = errorText(errno);
                return false;
            }
        } else if (::unlinkat(fd, n.c_str(), 0) != 0 && errno != ENOENT) {
            why = errorText(errno);
            return false;
        }
    }
    return true;
}

struct PurgeTally {
    long long files = 0;
    long long bytes = 0;
    std::string firstError;
};

// Removes the regular files inside the open folder `dirFd` (which it closes) and the folders
// below it on device `dev` that were last changed at or before `cutoff`.
void purgeFolder(int dirFd, dev_t dev, std::time_t cutoff, PurgeTally& tally)
{
    const Fd dir(dirFd);
    std::vector<std::string> names;
    if (!namesOf(dir.get(), names) && tally.firstError.empty())
        tally.firstError = errorText(errno);
    const int fd = dir.get();
    for (const std::string& n : names) {
        struct stat st {};
        if (::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (st.st_dev != dev)
                continue;
            const int sub = ::openat(fd, n.c_str(), folderwalk::kOpenFolder);
            if (sub >= 0)
                purgeFolder(sub, dev, cutoff, tally);
            continue;
        }
        if (!S_ISREG(st.st_mode) || st.st_mtime > cutoff)
            continue;
        if (::unlinkat(fd, n.c_str(), 0) == 0) {
            ++tally.files;
            tally.bytes += static_cast<long long>(st.st_size); // as the scan measured it
        } else if (tally.firstError.empty()) {
            tally.firstError = n + ": " + errorText(errno);
        }
    }
}

std::string homeOfUid(uid_t uid)
{
    if (passwd* pw = ::getpwuid(uid); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return {};
}

} // namespace

Config defaultConfig()
{
    Config c;
    c.allowedRoots = {"/var/cache", "/var/log", "/var/tmp", "/tmp"};
    uid_t uid = ::getuid();
    if (const char* p = std::getenv("PKEXEC_UID")) {
        char* end = nullptr;
        const unsigned long v = std::strtoul(p, &end, 10);
        if (end && *end == '\0' && end != p)
            uid = static_cast<uid_t>(v);
    }
    std::string home = homeOfUid(uid);
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    if (uid != 0 && home.size() > 1)
        c.allowedRoots.push_back(home);
    c.now = std::time(nullptr);
    c.smartCacheFolder = "/run/sorvana-dazovur/smart";
    return c;
}

std::string prepareToRun(unsigned effectiveUid)
{
    if (effectiveUid != 0)
        return "refused: the helper runs only as root";
    rootpaths::resetInheritedLimits();
    return {};
}

std::string pathProblem(const std::string& path, const std::vector<std::string>& allowedRoots)
{
    if (path.empty() || path[0] != '/')
        return "refused: not an absolute path";
    if (path.find('\0') != std::string::npos)
        return "refused: not a path";
    for (const std::string& c : components(path))
        if (c == "." || c == "..")
            return "refused: a relative component";
    std::string clean = "/";
    for (const std::string& c : components(path))
        clean += (clean.size() > 1 ? "/" : "") + c;
    for (const std::string& root : allowedRoots) {
        if (clean.size() > root.size() + 1 && clean.compare(0, root.size(), root) == 0 && clean[root.size()] == '/')
            return {};
    }
    return "refused: outside the places the helper serves";
}

Record removePath(const std::string& path, const Config& config)
{
    Record r{"fail", path, {}};
    if (std::string p = pathProblem(path, config.allowedRoots); !p.empty()) {
        r.detail = p;
        return r;
    }
    Fd parent;
    std::string name;
    if (!openParent(path, parent, name, r.detail))
        return r;
    struct stat pst {
    }, st{};
    if (::fstat(parent.get(), &pst) != 0 || ::fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            r.status = "ok"; // already gone
            return r;
        }
        r.detail = errorText(errno);
        return r;
    }
    if (S_ISLNK(st.st_mode)) {
        r.detail = "refused: a symbolic link";
        return r;
    }
    if (st.st_dev != pst.st_dev) {
        r.detail = "refused: another file system";
        return r;
    }
    if (S_ISDIR(st.st_mode)) {
        const int fd = ::openat(parent.get(), name.c_str(), folderwalk::kOpenFolder);
        if (fd < 0) {
            r.detail = errorText(errno);
            return r;
        }
        if (!emptyFolder(fd, st.st_dev, r.detail))
            return r;
        if (::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR) != 0) {
            r.detail = errorText(errno);
            return r;
        }
    } else if (::unlinkat(parent.get(), name.c_str(), 0) != 0) {
        r.detail = errorText(errno);
        return r;
    }
    r.status = "ok";
    return r;
}

Record purgeOlderThan(const std::string& folder, long days, const Config& config)
{
    Record r{"fail", folder, {}};
    if (days < 0 || days > kMaxPurgeDays) {
        r.detail = "refused: the day count must be a whole number from 0 to " + std::to_string(kMaxPurgeDays);
        return r;
    }
    if (std::string p = pathProblem(folder, config.allowedRoots); !p.empty()) {
        r.detail = p;
        return r;
    }
    Fd parent;
    std::string name;
    if (!openParent(folder, parent, name, r.detail))
        return r;
    struct stat st {};
    if (::fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        r.detail = errorText(errno);
        return r;
    }
    if (!S_ISDIR(st.st_mode)) {
        r.detail = "refused: not a folder";
        return r;
    }
    const int fd = ::openat(parent.get(), name.c_str(), folderwalk::kOpenFolder);
    if (fd < 0) {
        r.detail = errorText(errno);
        return r;
    }
    PurgeTally tally;
    purgeFolder(fd, st.st_dev, config.now - static_cast<std::time_t>(days) * 86400, tally);
    r.detail = std::to_string(tally.files) + " " + std::to_string(tally.bytes);
    if (!tally.firstError.empty())
        r.detail += " " + tally.firstError;
    r.status = tally.firstError.empty() ? "ok" : "fail";
    return r;
}

Record flushDns(const Config& config)
{
    for (const std::string& exe : config.resolvectlCandidates) {
        if (::access(exe.c_str(), X_OK) != 0)
            continue;
        // Its output is dropped: this process's standard output carries the records.
        const Ran ran = runChild({exe, "flush-caches"}, config.toolDeadline);
        if (ran.timedOut)
            return {"fail", "flush-dns", child::overdueText(exe, config.toolDeadline)};
        if (!ran.started)
            return {"fail", "flush-dns", "resolvectl could not be started"};
        if (ran.status == 0)
            return {"ok", "flush-dns", {}};
        return {"fail", "flush-dns", "resolvectl flush-caches failed"};
    }
    return {"unavailable", "flush-dns", "resolvectl is not installed"};
}

namespace {

// The first executable of the candidates, or empty.
std::string firstExecutable(const std::vector<std::string>& candidates)
{
    for (const std::string& exe : candidates)
        if (::access(exe.c_str(), X_OK) == 0)
            return exe;
    return {};
}

// Runs the program with its arguments, its output dropped; the exit status, 127 when it could not
// be started, 128 + the signal when a signal ended it, 124 when its deadline did.
int runQuiet(const std::string& exe, const std::vector<std::string>& args, std::chrono::milliseconds deadline)
{
    std::vector<std::string> argv{exe};
    argv.insert(argv.end(), args.begin(), args.end());
    const Ran ran = runChild(argv, deadline);
    if (ran.timedOut)
        return 124;
    if (!ran.started || ran.status < 0)
        return 127;
    return ran.status;
}

int runPeriodic(const Config& config)
{
    const std::string tmpfiles = firstExecutable(config.tmpfilesCandidates);
    const std::string logrotate = firstExecutable(config.logrotateCandidates);
    if (tmpfiles.empty() || logrotate.empty())
        return 127;
    // Both run even when the first fails: one failing clean-up is no reason to skip the other.
    const int first = runQuiet(tmpfiles, {"--clean"}, config.toolDeadline);
    const int second = runQuiet(logrotate, {config.logrotateConfig}, config.toolDeadline);
    return first != 0 ? first : second;
}

int runFlushDns(const Config& config)
{
    if (const std::string resolvectl = firstExecutable(config.resolvectlCandidates); !resolvectl.empty())
        return runQuiet(resolvectl, {"flush-caches"}, config.toolDeadline);
    if (const std::string nscd = firstExecutable(config.nscdCandidates); !nscd.empty())
        return runQuiet(nscd, {"-i", "hosts"}, config.toolDeadline);
    return 127;
}

bool isMountedOrHeld(const struct stat& st, const Config& config, std::string& why)
{
    const std::string id = std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev));
    if (FILE* f = std::fopen(config.mountInfo.c_str(), "re")) {
        char line[8192];
        bool mounted = false;
        while (std::fgets(line, sizeof line, f)) {
            // "<id> <parent> <major:minor> ..."
            const char* p = line;
            for (int field = 0; field < 2 && p; ++field) {
                p = std::strchr(p, ' ');
                if (p)
                    ++p;
            }
            if (p && std::strncmp(p, id.c_str(), id.size()) == 0 && p[id.size()] == ' ')
                mounted = true;
        }
        std::fclose(f);
        if (mounted) {
            why = "refused: the device is mounted";
            return true;
        }
    } else {
        why = "refused: the mount table cannot be read";
        return true;
    }
    const std::string holders = config.sysBlock + "/" + id + "/holders";
    if (const Fd d(::open(holders.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); d.valid()) {
        std::vector<char> buffer(folderwalk::kListBuffer);
        bool held = false;
        (void)folderwalk::forEachName(d.get(), buffer, [&held](const char*, unsigned char) {
            held = true;
            return false;
        });
        if (held) {
            why = "refused: the device is in use by another device";
            return true;
        }
    }
    return false;
}

} // namespace

Record dropCaches(const Config& config)
{
    const std::string sysctl = firstExecutable(config.sysctlCandidates);
    if (sysctl.empty())
        return {"unavailable", "drop-caches", "sysctl is not installed"};
    const Ran ran = runChild({sysctl, "-w", "vm.drop_caches=3", "vm.compact_memory=1"}, config.toolDeadline);
    if (ran.timedOut)
        return {"fail", "drop-caches", child::overdueText(sysctl, config.toolDeadline)};
    const int status = ran.started && ran.status >= 0 ? ran.status : 127;
    if (status == 0)
        return {"ok", "drop-caches", {}};
    return {"fail", "drop-caches", "sysctl ended with status " + std::to_string(status)};
}

bool maintenanceBatch(const std::vector<std::string>& tasks, const Config& config, std::string& out)
{
    for (const std::string& t : tasks)
        if (t != "periodicScripts" && t != "flushDNSCache")
            return false;
    for (const std::string& t : tasks) {
        const int status = t == "periodicScripts" ? runPeriodic(config) : runFlushDns(config);
        out += kMaintenanceMarker;
        out += t;
        out += ':';
        out += std::to_string(status);
        out += '\n';
    }
    return true;
}

namespace {

// systemctl with the arguments; true when it ends with 0, else false with `why` set.
bool systemctl(const std::vector<std::string>& arguments, const Config& config, std::string& why)
{
    const std::string exe = firstExecutable(config.systemctlCandidates);
    if (exe.empty()) {
        why = "systemctl is not installed";
        return false;
    }
    std::vector<std::string> argv{exe};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const Ran ran = runChild(argv, config.toolDeadline);
    if (ran.timedOut) {
        why = child::overdueText(exe, config.toolDeadline);
        return false;
    }
    const int status = ran.started && ran.status >= 0 ? ran.status : 127;
    if (status == 0)
        return true;
    why = "systemctl ended with status " + std::to_string(status);
    return false;
}

} // namespace

bool isUnitName(const std::string& unit)
{
    const auto endsWith = [&](const char* suffix) {
        const size_t n = std::strlen(suffix);
        return unit.size() > n && unit.compare(unit.size() - n, n, suffix) == 0;
    };
    if (unit.empty() || unit.size() > 255 || unit[0] == '-' || unit[0] == '.')
        return false;
    if (!endsWith(".service") && !endsWith(".timer"))
        return false;
    for (char c : unit) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_' || c == '.'
            || c == '@' || c == '-' || c == '\\';
        if (!ok)
            return false;
    }
    return true;
}

Record switchUnit(const std::string& unit, bool enable, const Config& config)
{
    Record r{"fail", unit, {}};
    if (!isUnitName(unit)) {
        r.detail = "refused: not a unit name";
        return r;
    }
    if (systemctl({enable ? "enable" : "disable", "--now", "--", unit}, config, r.detail))
        r.status = "ok";
    return r;
}

Record removeUnit(const std::string& unit, const std::string& path, const Config& config)
{
    Record r{"fail", path, {}};
    if (!isUnitName(unit)) {
        r.detail = "refused: not a unit name";
        return r;
    }
    const bool system = path == config.systemUnitFolder + "/" + unit;
    const bool global = path == config.globalUserUnitFolder + "/" + unit;
    if (!system && !global) {
        r.detail = "refused: not the unit's file in a unit folder of the administrator";
        return r;
    }
    const std::string& folder = system ? config.systemUnitFolder : config.globalUserUnitFolder;
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0) {
        r.detail = errorText(errno);
        return r;
    }
    struct stat st {};
    if (::fstatat(dir.get(), unit.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        r.detail = errorText(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        r.detail = "refused: not a file";
        return r;
    }
    const std::vector<std::string> disable = system ? std::vector<std::string>{"disable", "--now", "--", unit}
                                                    : std::vector<std::string>{"--global", "disable", "--", unit};
    if (!systemctl(disable, config, r.detail))
        return r;
    if (::unlinkat(dir.get(), unit.c_str(), 0) != 0) {
        r.detail = errorText(errno);
        return r;
    }
    std::string ignored;
    if (system)
        systemctl({"daemon-reload"}, config, ignored);
    r.status = "ok";
    return r;
}

int runVerb(const std::vector<std::string>& args, const Config& config, std::string& out)
{
    for (const Verb& v : verbs())
        if (!args.empty() && args[0] == v.name && v.lines)
            return v.lines(args, config, out);
    std::vector<Record> records;
    const int status = run(args, config, records);
    if (status == 0)
        out = encode(records);
    return status;
}

std::string deviceProblem(const std::string& device)
{
    std::string name;
    if (device.rfind("/dev/mapper/", 0) == 0)
        name = device.substr(12);
    else if (device.rfind("/dev/", 0) == 0)
        name = device.substr(5);
    else
        return "refused: not a device under /dev";
    if (name.empty() || name == "." || name == "..")
        return "refused: not a device name";
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.'))
            return "refused: not a device name";
    struct stat st {};
    if (::lstat(device.c_str(), &st) != 0)
        return errorText(errno);
    if (!S_ISBLK(st.st_mode))
        return "refused: not a block device";
    return {};
}

Record checkFileSystem(const std::string& device, bool repair, const Config& config)
{
    Record r{"fail", device, {}};
    if (std::string p = deviceProblem(device); !p.empty()) {
        r.detail = p;
        return r;
    }
    struct stat st {};
    if (::stat(device.c_str(), &st) != 0) {
        r.detail = errorText(errno);
        return r;
    }
    if (isMountedOrHeld(st, config, r.detail))
        return r;
    const std::string blkid = firstExecutable(config.blkidCandidates);
    if (blkid.empty()) {
        r.status = "unavailable";
        r.detail = "blkid is not installed";
        return r;
    }
    std::string type;
    const Ran probe = runChild({blkid, "-p", "-o", "value", "-s", "TYPE", device}, config.probeDeadline, &type);
    if (probe.timedOut) {
        r.detail = child::overdueText(blkid, config.probeDeadline);
        return r;
    }
    if (probe.status != 0) {
        r.status = "unavailable";
        r.detail = "the file system could not be identified";
        return r;
    }
    while (!type.empty() && (type.back() == '\n' || type.back() == ' '))
        type.pop_back();
    const fscheck::Checker* checker = fscheck::checkerFor(type);
    if (!checker || (repair && checker->repairArgs.empty())) {
        r.status = "unavailable";
        r.detail = "no " + std::string(repair ? "repair" : "check") + " for the file system " + type;
        return r;
    }
    if (::access(std::string(checker->program).c_str(), X_OK) != 0) {
        r.status = "unavailable";
        r.detail = std::string(checker->program) + " is not installed";
        return r;
    }
    std::vector<std::string> argv{std::string(checker->program)};
    for (std::string_view a : repair ? checker->repairArgs : checker->verifyArgs)
        argv.emplace_back(a);
    argv.push_back(device);
    std::string output;
    const Ran ran = runChild(argv, config.checkerDeadline, &output);
    if (ran.timedOut) {
        r.detail = child::overdueText(argv[0], config.checkerDeadline);
        return r;
    }
    if (!ran.exited) {
        r.detail = "the checker could not be run";
        return r;
    }
    r.status = "ok";
    r.detail = std::to_string(ran.status) + "\n" + output;
    return r;
}

namespace {

// Why `device` is not a whole disk that can report S.M.A.R.T., or empty when it is.
std::string smartDeviceProblem(const std::string& device, const Config& config)
{
    if (std::string p = deviceProblem(device); !p.empty())
        return p;
    const std::string refused = "refused: not a whole disk that reports S.M.A.R.T.";
    if (device.rfind("/dev/mapper/", 0) == 0)
        return refused;
    const std::string name = device.substr(5);
    for (const char* virtualDisk : {"loop", "zram", "dm-", "md", "ram", "nbd"})
        if (name.rfind(virtualDisk, 0) == 0)
            return refused;
    // A drive behind it (a virtual disk has none), and the very disk the node names.
    const std::string sys = config.sysBlockDisks + "/" + name;
    struct stat st {
    }, node{};
    if (::lstat((sys + "/device").c_str(), &st) != 0 || ::stat(device.c_str(), &node) != 0)
        return refused;
    std::string numbers;
    if (FILE* f = std::fopen((sys + "/dev").c_str(), "re")) {
        char buf[32] = {};
        if (std::fgets(buf, sizeof buf, f))
            numbers = buf;
        std::fclose(f);
    }
    while (!numbers.empty() && (numbers.back() == '\n' || numbers.back() == ' '))
        numbers.pop_back();
    if (numbers != std::to_string(major(node.st_rdev)) + ":" + std::to_string(minor(node.st_rdev)))
        return refused;
    return {};
}

// The answers kept: one file per disk, "<time>\n<status>\n<detail>", in a folder only root writes.
Fd smartCache(const Config& config)
{
    if (config.smartCacheFolder.empty())
        return Fd();
    std::string why;
    return rootpaths::openOwnFolderChain(config.smartCacheFolder, config.smartCacheOwner, why);
}

std::optional<Record> cachedSmartAnswer(int folder, const std::string& device, const Config& config)
{
    const std::string name = device.substr(5);
    Fd f(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!f.valid() || ::fstat(f.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != config.smartCacheOwner || st.st_size > (8 << 20))
        return std::nullopt;
    std::string text(std::size_t(st.st_size), '\0');
    if (::read(f.get(), text.data(), text.size()) != ssize_t(text.size()))
        return std::nullopt;
    const std::size_t first = text.find('\n');
    const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const long long when = std::strtoll(text.c_str(), &end, 10);
    const long long age = static_cast<long long>(config.now) - when;
    if (end != text.c_str() + first || age < 0 || age >= config.smartKeepFor.count())
        return std::nullopt;
    return Record{text.substr(first + 1, second - first - 1), device, text.substr(second + 1)};
}

void keepSmartAnswer(int folder, const Record& r, const Config& config)
{
    const std::string name = r.path.substr(5);
    const std::string temporary = "." + name + ".tmp-" + std::to_string(::getpid());
    ::unlinkat(folder, temporary.c_str(), 0);
    Fd f(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    const std::string text = std::to_string(static_cast<long long>(config.now)) + "\n" + r.status + "\n" + r.detail;
    if (!f.valid() || ::write(f.get(), text.data(), text.size()) != ssize_t(text.size())
        || ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0)
        ::unlinkat(folder, temporary.c_str(), 0);
}

} // namespace

Record smartRead(const std::string& device, const Config& config)
{
    Record r{"fail", device, {}};
    if (std::string p = smartDeviceProblem(device, config); !p.empty()) {
        r.detail = p;
        return r;
    }
    const Fd cache = smartCache(config);
    if (cache.valid())
        if (std::optional<Record> kept = cachedSmartAnswer(cache.get(), device, config))
            return *kept;
    const std::string smartctl = firstExecutable(config.smartctlCandidates);
    if (smartctl.empty()) {
        r.status = "unavailable";
        r.detail = "smartctl is not installed";
        return r;
    }
    std::string output;
    // smartctl's exit status is a bit mask of findings; the JSON report says what it read. A drive
    // in standby is not woken: smartctl then reads nothing and says so.
    const Ran ran = runChild({smartctl, "-j", "-a", "-n", "standby", device}, config.smartDeadline, &output);
    if (ran.timedOut) {
        r.detail = child::overdueText(smartctl, config.smartDeadline);
    } else if (!ran.exited) {
        r.detail = "smartctl could not be run";
    } else if ((ran.status & 2) != 0 && output.find("Device is in ") != std::string::npos) {
        r.status = "unavailable";
        r.detail = "asleep: the drive is in standby and was not woken";
    } else {
        r.status = "ok";
        r.detail = output;
    }
    if (cache.valid() && !ran.timedOut)
        keepSmartAnswer(cache.get(), r, config);
    return r;
}

Record removeSystemModels(const Config& config)
{
    Record r{"fail", config.systemModelStore, {}};
    struct stat any {};
    if (::lstat(config.systemModelStore.c_str(), &any) != 0 && errno == ENOENT) {
        r.status = "ok"; // no store (the service is not installed): nothing to remove
        return r;
    }
    Fd parent;
    std::string name;
    if (!openParent(config.systemModelStore, parent, name, r.detail))
        return r;
    struct stat pst {
    }, st{};
    if (::fstat(parent.get(), &pst) != 0 || ::fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            r.status = "ok"; // no store: nothing to remove
            return r;
        }
        r.detail = errorText(errno);
        return r;
    }
    if (!S_ISDIR(st.st_mode)) {
        r.detail = S_ISLNK(st.st_mode) ? "refused: a symbolic link" : "refused: not a folder";
        return r;
    }
    if (st.st_dev != pst.st_dev) {
        r.detail = "refused: another file system";
        return r;
    }
    const int fd = ::openat(parent.get(), name.c_str(), folderwalk::kOpenFolder);
    if (fd < 0) {
        r.detail = errorText(errno);
        return r;
    }
    if (emptyFolder(fd, st.st_dev, r.detail))
        r.status = "ok";
    return r;
}

std::optional<long> dayCount(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6)
        return std::nullopt;
    const long days = std::stol(text);
    if (days > kMaxPurgeDays)
        return std::nullopt;
    return days;
}

namespace {

// One step of a clean-up batch, as read from its arguments.
struct CleanupStep {
    enum class Kind { Remove, Purge, FlushDns } kind;
    std::optional<long> days; // Purge: the count, or nothing when it is past the limit
    std::vector<std::string> paths;
};

// Reads "remove PATH…", "purge-older-than DAYS FOLDER…" (any number of them) and "flush-dns"
// (once) from args[1…]. A step's paths are the arguments after it that begin with "/" (every
// path the helper takes is absolute), so a word that does not is the next step's name. False for
// anything else, so a batch that is not entirely understood runs nothing at all.
bool readCleanupSteps(const std::vector<std::string>& args, std::vector<CleanupStep>& steps)
{
    const auto isPath = [](const std::string& a) { return !a.empty() && a[0] == '/'; };
    bool flush = false;
    size_t i = 1;
    while (i < args.size()) {
        const std::string& name = args[i++];
        CleanupStep step{CleanupStep::Kind::Remove, std::nullopt, {}};
        if (name == "flush-dns") {
            if (flush)
                return false;
            flush = true;
            steps.push_back({CleanupStep::Kind::FlushDns, std::nullopt, {}});
            continue;
        }
        if (name == "purge-older-than") {
            // Not a number at all is a bad call; a number past the limit is refused for each folder.
            if (i >= args.size() || args[i].empty() || args[i].find_first_not_of("0123456789") != std::string::npos)
                return false;
            step.kind = CleanupStep::Kind::Purge;
            step.days = dayCount(args[i++]);
        } else if (name != "remove") {
            return false;
        }
        while (i < args.size() && isPath(args[i]))
            step.paths.push_back(args[i++]);
        if (step.paths.empty())
            return false;
        steps.push_back(std::move(step));
    }
    return !steps.empty();
}

} // namespace

int runCleanup(const std::vector<std::string>& args, const Config& config, std::vector<Record>& out)
{
    std::vector<CleanupStep> steps;
    if (args.empty() || args[0] != "cleanup" || !readCleanupSteps(args, steps))
        return 2;
    for (const CleanupStep& step : steps) {
        switch (step.kind) {
        case CleanupStep::Kind::Remove:
            for (const std::string& p : step.paths)
                out.push_back(removePath(p, config));
            break;
        case CleanupStep::Kind::Purge:
            for (const std::string& p : step.paths)
                out.push_back(step.days
                        ? purgeOlderThan(p, *step.days, config)
                        : Record{"fail", p, "refused: the day count must be a whole number from 0 to " + std::to_string(kMaxPurgeDays)});
            break;
        case CleanupStep::Kind::FlushDns: out.push_back(flushDns(config)); break;
        }
    }
    return 0;
}

namespace {

using Args = std::vector<std::string>;
using Records = std::vector<Record>;

Record packageRecord(const std::string& path, const updateinstall::Outcome& o)
{
    return Record{o.status == updateinstall::Outcome::Status::Ok      ? "ok"
            : o.status == updateinstall::Outcome::Status::Unavailable ? "unavailable"
                                                                      : "fail",
        path, o.detail};
}

// A verb that takes exactly `count` words (its name included) and prints the one record `make`
// gives; any other count is a bad call and runs nothing.
template <class Make>
int oneRecord(const Args& a, size_t count, Records& out, const Make& make)
{
    if (a.size() != count)
        return 2;
    out.push_back(make());
    return 0;
}

} // namespace

const std::vector<Verb>& verbs()
{
    static const std::vector<Verb> table{
        {"cleanup", "[remove PATH…] [purge-older-than DAYS FOLDER…]… [flush-dns]", runCleanup},
        {"drop-caches", "", [](const Args& a, const Config& c, Records& out) { return oneRecord(a, 1, out, [&] { return dropCaches(c); }); }},
        {"maintenance", "periodicScripts|flushDNSCache…", nullptr,
            [](const Args& a, const Config& c, std::string& out) {
                if (a.size() < 2)
                    return 2;
                return maintenanceBatch(Args(a.begin() + 1, a.end()), c, out) ? 0 : 2;
            }},
        {"unit-enable", "UNIT",
            [](const Args& a, const Config& c, Records& out) { return oneRecord(a, 2, out, [&] { return switchUnit(a[1], true, c); }); }},
        {"unit-disable", "UNIT",
            [](const Args& a, const Config& c, Records& out) { return oneRecord(a, 2, out, [&] { return switchUnit(a[1], false, c); }); }},
        {"unit-remove", "UNIT PATH",
            [](const Args& a, const Config& c, Records& out) { return oneRecord(a, 3, out, [&] { return removeUnit(a[1], a[2], c); }); }},
        {"fsck-verify", "DEVICE",
            [](const Args& a, const Config& c, Records& out) {
                return oneRecord(a, 2, out, [&] { return checkFileSystem(a[1], false, c); });
            }},
        {"fsck-repair", "DEVICE",
            [](const Args& a, const Config& c, Records& out) { return oneRecord(a, 2, out, [&] { return checkFileSystem(a[1], true, c); }); }},
        {"smart-read", "DEVICE",
            [](const Args& a, const Config& c, Records& out) { return oneRecord(a, 2, out, [&] { return smartRead(a[1], c); }); }},
        {"install-update", "FILE SIGNATURE",
            [](const Args& a, const Config& c, Records& out) {
                if (a.size() != 3)
                    return 2;
                if (std::string p = pathProblem(a[1], c.allowedRoots); !p.empty()) {
                    out.push_back(Record{"fail", a[1], p});
                    return 0;
                }
                out.push_back(packageRecord(a[1], updateinstall::installUpdate(a[1], a[2], updateinstall::defaultConfig())));
                return 0;
            }},
        {"remove-package", "",
            [](const Args& a, const Config&, Records& out) {
                return oneRecord(
                    a, 1, out, [&] { return packageRecord(a[0], updateinstall::removePackage(updateinstall::defaultConfig())); });
            }},
        {"remove-system-models", "",
            [](const Args& a, const Config& c, Records& out) { return oneRecord(a, 1, out, [&] { return removeSystemModels(c); }); }},
        {"remove-install", "",
            [](const Args& a, const Config&, Records& out) {
                if (a.size() != 1)
                    return 2;
                for (const installremoval::Result& r : installremoval::removeInstall(installremoval::defaultConfig()))
                    out.push_back(Record{r.ok ? "ok" : "fail", r.path, r.detail});
                return 0;
            }},
    };
    return table;
}

const std::vector<std::string>& verbNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Verb& v : verbs())
            n.emplace_back(v.name);
        return n;
    }();
    return names;
}

std::string usage()
{
    std::string u = "usage: sorvana-dazovur-helper";
    for (const Verb& v : verbs()) {
        u += &v == &verbs().front() ? " " : " | ";
        u += v.name;
        if (*v.arguments != '\0')
            u.append(" ").append(v.arguments);
    }
    return u + "\n";
}

int run(const std::vector<std::string>& args, const Config& config, std::vector<Record>& out)
{
    for (const Verb& v : verbs())
        if (!args.empty() && args[0] == v.name && v.records)
            return v.records(args, config, out);
    return 2;
}

std::string encode(const std::vector<Record>& records)
{
    std::string out;
    for (const Record& r : records) {
        out += r.status;
        out += '\0';
        out += r.path;
        out += '\0';
        out += r.detail;
        out += '\0';
    }
    return out;
}

} // namespace sz::helper
