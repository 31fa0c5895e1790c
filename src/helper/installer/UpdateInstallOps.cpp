#include "UpdateInstallOps.h"

#include "ChildProcess.h"
#include "FolderWalk.h"
#include "RootPaths.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef SZ_UPDATE_PUBLIC_KEY
#define SZ_UPDATE_PUBLIC_KEY ""
#endif
#ifndef SZ_INSTALL_VERSION
#error "SZ_INSTALL_VERSION is the version of the install the helper belongs to (set by src/settings/CMakeLists.txt)"
#endif

namespace sz::updateinstall {

namespace {

std::string errorText(int e) { return std::strerror(e); }

// apt-get waits this long for the package manager's lock instead of failing at once; given after
// the command, as apt-get takes its options anywhere.
std::vector<std::string> withLockWait(std::vector<std::string> argv, const Config& config)
{
    argv.push_back("-o");
    argv.push_back("DPkg::Lock::Timeout=" + std::to_string(config.dpkgLockWait.count()));
    return argv;
}

using rootpaths::Fd;

std::string firstExecutable(const std::vector<std::string>& candidates)
{
    for (const std::string& c : candidates)
        if (::access(c.c_str(), X_OK) == 0)
            return c;
    return {};
}

// Runs argv with a fixed environment until it ends or `deadline` passes; its output (the last
// `keepBytes` kept) goes to `output`. The exit status, -1 when it could not be run or a signal
// ended it; at the deadline it is ended with all it started and `output` says so.
int runProgram(const std::vector<std::string>& argv, std::chrono::milliseconds deadline, std::string& output, std::size_t keepBytes = 8192)
{
    char path[] = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
    char frontend[] = "DEBIAN_FRONTEND=noninteractive";
    char* env[] = {path, frontend, nullptr};
    child::Spec spec;
    spec.path = argv.at(0);
    spec.argv = argv;
    spec.environment = env;
    spec.timeout = deadline;
    spec.errorIntoOutput = true;
    spec.onOutput = [&output, keepBytes](std::string_view b) {
        output.append(b);
        if (output.size() > keepBytes)
            output.erase(0, output.size() - keepBytes);
    };
    const child::Outcome o = child::run(spec);
    if (o.timedOut) {
        if (!output.empty() && output.back() != '\n')
            output += '\n';
        output += child::overdueText(argv[0], deadline);
        return -1;
    }
    return o.exitedNormally ? o.exitCode : -1;
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

constexpr const char* kCopyPrefix = "update-";
constexpr const char* kCopySuffix = ".deb";

// The run whose copy `name` is ("update-<pid>.deb"), or 0 for a name that is not one of ours.
pid_t copyOwner(const std::string& name)
{
    const std::string prefix = kCopyPrefix, suffix = kCopySuffix;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0
        || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return pid_t(std::stol(digits));
}

// Copies an earlier run left when it was ended midway: one goes once the run that made it is gone
// and no run holds its lock on it (a run keeps its copy locked until it ends).
void removeStaleCopies(int dir)
{
    const Fd listing(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing.valid())
        return;
    std::vector<std::string> stale;
    std::vector<char> buffer(folderwalk::kListBuffer);
    (void)folderwalk::forEachName(listing.get(), buffer, [&stale](const char* name, unsigned char) {
        const pid_t owner = copyOwner(name);
        if (!(owner <= 0 || owner == ::getpid() || ::kill(owner, 0) == 0 || errno == EPERM))
            stale.emplace_back(name);
        return true;
    });
    for (const std::string& name : stale) {
        Fd f(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (f.valid() ? ::flock(f.get(), LOCK_EX | LOCK_NB) == 0 : errno == ELOOP)
            ::unlinkat(dir, name.c_str(), 0);
    }
}

// Copies `in` into `out`, at most `limit` bytes; false with `why` set otherwise.
bool copyAll(int in, int out, long long limit, std::string& why)
{
    char buffer[65536];
    long long total = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = "the package could not be read";
            return false;
        }
        if (n == 0)
            return true;
        total += n;
        if (total > limit) {
            why = "refused: not a package file";
            return false;
        }
        if (!writeAll(out, buffer, std::size_t(n))) {
            why = "the package could not be copied: " + errorText(errno);
            return false;
        }
    }
}

} // namespace

Config defaultConfig()
{
    Config c;
    c.key = updatesig::parsePublicKey(SZ_UPDATE_PUBLIC_KEY);
    c.ownVersion = SZ_INSTALL_VERSION;
    c.sourceUser = ::getuid();
    if (const char* p = std::getenv("PKEXEC_UID")) {
        char* end = nullptr;
        errno = 0;
        const unsigned long v = std::strtoul(p, &end, 10);
        if (errno == 0 && end && *end == '\0' && end != p && v <= 0xFFFFFFFEul)
            c.sourceUser = static_cast<unsigned>(v);
    }
#ifdef SZ_TEST_HOOKS
    // The end-to-end check of the update records apt-get's arguments through a stand-in.
    if (const char* apt = std::getenv("SORVANA_TEST_APT_GET"); apt && apt[0] == '/')
        c.aptGetCandidates = {apt};
#endif
    return c;
}

Outcome installUpdate(const std::string& source, const std::string& signatureBase64, const Config& config)
{
    Outcome o;
    // Before anything is written: the caller's lowered file-size limit once left partial copies
    // behind (the helper ended by SIGXFSZ), and dpkg would inherit it too.
    rootpaths::resetInheritedLimits();
    if (!config.key) {
        o.status = Outcome::Status::Unavailable;
        o.detail = "this build has no update key";
        return o;
    }
    const auto signature = updatesig::parseSignature(signatureBase64);
    if (!signature) {
        o.detail = "refused: not a signature";
        return o;
    }
    std::string why;
    Fd in = rootpaths::openForReadingAs(source, config.sourceUser, why);
    if (!in.valid()) {
        o.detail = why;
        return o;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > config.maxPackageBytes) {
        o.detail = "refused: not a package file";
        return o;
    }
    Fd dir = rootpaths::openOwnFolderChain(config.stagingFolder, config.stagingOwner, why);
    if (!dir.valid()) {
        o.detail = "the staging folder could not be used: " + why;
        return o;
    }
    removeStaleCopies(dir.get());
    const std::string name = kCopyPrefix + std::to_string(::getpid()) + kCopySuffix;
    ::unlinkat(dir.get(), name.c_str(), 0);
    // The copy is streamed, never held in memory, and stays locked until this run ends.
    Fd out(::openat(dir.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.valid() || ::flock(out.get(), LOCK_EX) != 0) {
        o.detail = "the package could not be copied: " + errorText(errno);
        ::unlinkat(dir.get(), name.c_str(), 0);
        return o;
    }
    if (!copyAll(in.get(), out.get(), config.maxPackageBytes, o.detail) || ::fsync(out.get()) != 0) {
        if (o.detail.empty())
            o.detail = "the package could not be copied: " + errorText(errno);
        ::unlinkat(dir.get(), name.c_str(), 0);
        return o;
    }
    // The check that counts is the one on the copy that only root can change.
    Fd check(::openat(dir.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!check.valid()) {
        o.detail = "the copy could not be read";
        ::unlinkat(dir.get(), name.c_str(), 0);
        return o;
    }
    if (!updatesig::verifyEd25519File(check.get(), *signature, *config.key)) {
        ::unlinkat(dir.get(), name.c_str(), 0);
        o.detail = "refused: the package's signature does not match";
        return o;
    }
    if (std::string problem = packageProblem(config.stagingFolder + "/" + name, config); !problem.empty()) {
        ::unlinkat(dir.get(), name.c_str(), 0);
        o.detail = problem;
        return o;
    }
    const std::string aptGet = firstExecutable(config.aptGetCandidates);
    if (aptGet.empty()) {
        ::unlinkat(dir.get(), name.c_str(), 0);
        o.status = Outcome::Status::Unavailable;
        o.detail = "apt-get is not installed";
        return o;
    }
    const int status = runProgram(
        withLockWait({aptGet, "install", "-y", config.stagingFolder + "/" + name}, config), config.aptDeadline, o.detail);
    ::unlinkat(dir.get(), name.c_str(), 0);
    if (status == 0)
        o.status = Outcome::Status::Ok;
    else if (saysLockHeld(o.detail))
        o.detail = kPackageManagerBusy;
    return o;
}

std::string packageProblem(const std::string& deb, const Config& config)
{
    const std::string dpkgDeb = firstExecutable(config.dpkgDebCandidates);
    const std::string dpkg = firstExecutable(config.dpkgCandidates);
    if (dpkgDeb.empty() || dpkg.empty())
        return "refused: dpkg is not installed, so the package's version cannot be read";
    std::string fields;
    if (runProgram({dpkgDeb, "--field", deb, "Package", "Version"}, std::chrono::minutes(1), fields) != 0)
        return "refused: not a Debian package";
    std::string package, version;
    size_t at = 0;
    while (at < fields.size()) {
        size_t end = fields.find('\n', at);
        if (end == std::string::npos)
            end = fields.size();
        const std::string line = fields.substr(at, end - at);
        if (line.rfind("Package: ", 0) == 0)
            package = line.substr(9);
        else if (line.rfind("Version: ", 0) == 0)
            version = line.substr(9);
        at = end + 1;
    }
    if (package != config.packageName)
        return "refused: a package of another program (" + package + ")";
    // A version is letters, digits and ".+~:-" (Debian policy); anything else is no version.
    const bool plain = !version.empty()
        && version.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.+~:-") == std::string::npos;
    if (!plain || config.ownVersion.empty())
        return "refused: the package has no version this install can compare";
    std::string ignored;
    const int newer = runProgram({dpkg, "--compare-versions", version, "gt", config.ownVersion}, std::chrono::minutes(1), ignored);
    if (newer == 1)
        return "refused: version " + version + " is not newer than the installed " + config.ownVersion;
    if (newer != 0)
        return "refused: the versions could not be compared";
    return {};
}

bool saysLockHeld(const std::string& aptOutput)
{
    // apt-get's words (its messages are English under the helper's C locale): "E: Could not get
    // lock /var/lib/dpkg/lock-frontend. It is held by process …", "E: Unable to acquire the dpkg
    // frontend lock …", "E: Unable to lock the administration directory (/var/lib/dpkg/) …".
    for (const char* words :
        {"Could not get lock", "Unable to acquire the dpkg frontend lock", "Unable to lock the administration directory"})
        if (aptOutput.find(words) != std::string::npos)
            return true;
    return false;
}

std::vector<std::string> packagesRemovedBesides(const std::string& simulation, const std::string& package)
{
    std::vector<std::string> others;
    size_t at = 0;
    while (at < simulation.size()) {
        size_t end = simulation.find('\n', at);
        if (end == std::string::npos)
            end = simulation.size();
        const std::string line = simulation.substr(at, end - at);
        at = end + 1;
        // "Remv <name>[:<arch>] [<version>]", "Purg …" for a purge.
        if (line.rfind("Remv ", 0) != 0 && line.rfind("Purg ", 0) != 0)
            continue;
        const size_t space = line.find(' ', 5);
        const std::string shown = line.substr(5, space == std::string::npos ? std::string::npos : space - 5);
        const std::string name = shown.substr(0, shown.find(':'));
        if (!name.empty() && name != package && std::find(others.begin(), others.end(), shown) == others.end())
            others.push_back(shown);
    }
    return others;
}

Outcome removePackage(const Config& config)
{
    Outcome o;
    const std::string aptGet = firstExecutable(config.aptGetCandidates);
    if (aptGet.empty()) {
        o.status = Outcome::Status::Unavailable;
        o.detail = "apt-get is not installed";
        return o;
    }
    // apt-get removes whatever depends on the package along with it, without asking once -y is
    // given: it is asked first what would go, and nothing is done where anything but the
    // program would. Neither run takes the libraries it leaves unused (the system's
    // configuration may say to), so both name the same packages.
    std::string simulation;
    if (runProgram(
            withLockWait({aptGet, "-s", "remove", "--no-auto-remove", config.packageName}, config), config.aptDeadline, simulation, 1 << 20)
        != 0) {
        o.detail = saysLockHeld(simulation) ? std::string(kPackageManagerBusy)
            : simulation.size() > 8192      ? simulation.substr(simulation.size() - 8192)
                                            : simulation;
        return o;
    }
    if (const std::vector<std::string> others = packagesRemovedBesides(simulation, config.packageName); !others.empty()) {
        o.detail = kRemovesOthersPrefix;
        for (size_t i = 0; i < others.size(); ++i)
            o.detail += (i ? ", " : "") + others[i];
        return o;
    }
    const int status = runProgram(
        withLockWait({aptGet, "remove", "-y", "--no-auto-remove", config.packageName}, config), config.aptDeadline, o.detail);
    if (status != 0 && saysLockHeld(o.detail))
        o.detail = kPackageManagerBusy;
    if (status == 0) {
        o.status = Outcome::Status::Ok;
        // The staging folder is the helper's own, made by an update; with the program gone it
        // goes too, and so does the folder that holds it, once empty.
        const std::string parent = config.stagingFolder.substr(0, config.stagingFolder.rfind('/'));
        for (const std::string& folder : {config.stagingFolder, parent}) {
            rootpaths::Fd holder;
            std::string name, why;
            if (folder.empty() || !rootpaths::openParent(folder, holder, name, why))
                break;
            if (::unlinkat(holder.get(), name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                break;
        }
    }
    return o;
}

} // namespace sz::updateinstall
