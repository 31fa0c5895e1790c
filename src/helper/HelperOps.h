#pragma once

// The privileged helper's work, kept free of Qt so the helper stays a small program. Every path
// is re-checked here, whatever the caller checked: absolute, without "." or ".." components,
// strictly inside one of the allowed roots, every folder on the way opened with O_NOFOLLOW (so no
// symbolic link is followed), the entry itself not a link and not another mount, and a folder
// walked through descriptors without leaving its own file system.

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace sz::helper {

struct Record {
    std::string status; // "ok", "fail" or "unavailable"
    std::string path;
    std::string detail;
};

struct Config {
    std::vector<std::string> allowedRoots; // absolute, no trailing "/"
    std::time_t now = 0;
    std::vector<std::string> resolvectlCandidates{"/usr/bin/resolvectl", "/bin/resolvectl"};
    std::vector<std::string> sysctlCandidates{"/usr/sbin/sysctl", "/sbin/sysctl"};
    std::vector<std::string> tmpfilesCandidates{"/usr/bin/systemd-tmpfiles", "/bin/systemd-tmpfiles"};
    std::vector<std::string> logrotateCandidates{"/usr/sbin/logrotate", "/sbin/logrotate"};
    std::string logrotateConfig = "/etc/logrotate.conf";
    std::vector<std::string> nscdCandidates{"/usr/sbin/nscd"};
    std::vector<std::string> systemctlCandidates{"/usr/bin/systemctl", "/bin/systemctl"};
    // The folders whose unit files unit-remove may delete: the system's and the users' own.
    std::string systemUnitFolder = "/etc/systemd/system";
    std::string globalUserUnitFolder = "/etc/systemd/user";
    std::vector<std::string> blkidCandidates{"/usr/sbin/blkid", "/sbin/blkid"};
    std::vector<std::string> smartctlCandidates{"/usr/sbin/smartctl", "/sbin/smartctl"};
    std::string mountInfo = "/proc/self/mountinfo";
    std::string sysBlock = "/sys/dev/block";
    // The whole disks by name: only those with a "device" (a real drive behind them) report
    // S.M.A.R.T.
    std::string sysBlockDisks = "/sys/block";
    // Where smart-read keeps each disk's answer for smartKeepFor, so a caller who asks again and
    // again (the verb needs no password) runs smartctl once a minute at most; empty: nowhere. The
    // folder must be `smartCacheOwner`'s and writable by nobody else.
    std::string smartCacheFolder;
    unsigned smartCacheOwner = 0;
    std::chrono::seconds smartKeepFor{60};
    // How long each program the helper runs may take before it and everything it started are
    // ended: less than the application waits for the whole verb, so the helper reports the
    // time-out itself instead of holding a root process for ever.
    std::chrono::milliseconds probeDeadline{std::chrono::seconds(10)};   // blkid
    std::chrono::milliseconds smartDeadline{std::chrono::seconds(15)};   // smartctl (the application waits 20 s)
    std::chrono::milliseconds checkerDeadline{std::chrono::minutes(25)}; // a check or repair (30 min)
    // sysctl, systemctl, resolvectl, nscd, systemd-tmpfiles and logrotate (a maintenance batch of
    // three of them stays within the application's 10 min).
    std::chrono::milliseconds toolDeadline{std::chrono::minutes(2)};
    // The one folder remove-system-models empties: the models of the system's Ollama service.
    std::string systemModelStore = "/usr/share/ollama/.ollama/models";
};

// The roots the installed helper serves: the system cache, log and temporary folders and the home
// folder of the user who asked (PKEXEC_UID, else the real user).
Config defaultConfig();

// What the helper does before any verb. It runs only as root: through pkexec --user <other> it
// would run with that user's rights under an action whose answer was given for root (smart-read
// asks no password), so that is refused. Then it takes back the resource limits its caller
// lowered (a file-size or CPU limit would cut a copy, a repair or an install short). Empty when
// the verb may run, else why not.
std::string prepareToRun(unsigned effectiveUid);

// Why `path` may not be handed to root, or empty when it may (the text checks only).
std::string pathProblem(const std::string& path, const std::vector<std::string>& allowedRoots);

Record removePath(const std::string& path, const Config& config);
// The longest age purge-older-than takes: a hundred years. A larger count would overflow the
// cut-off time and make every file look old.
inline constexpr long kMaxPurgeDays = 36500;
// `text` as a day count for purge-older-than: decimal digits only, 0 to kMaxPurgeDays.
std::optional<long> dayCount(const std::string& text);
Record purgeOlderThan(const std::string& folder, long days, const Config& config);
Record flushDns(const Config& config);
// sysctl -w vm.drop_caches=3 vm.compact_memory=1 (the caller has written dirty pages back).
// "ok" when sysctl ended with 0; the kernel's drop counter is what proves the drop.
Record dropCaches(const Config& config);

// Whether `unit` is a plain unit name ("name.service" or "name.timer" of letters, digits and
// ":_.@-\\", not starting with "-" or ".").
bool isUnitName(const std::string& unit);
// systemctl enable --now / disable --now of a unit of the system's manager.
Record switchUnit(const std::string& unit, bool enable, const Config& config);
// Disables the unit, deletes its file and reloads: the file must be `unit` itself directly in
// the system or the users' global unit folder, a file or a link (never followed).
Record removeUnit(const std::string& unit, const std::string& path, const Config& config);

// The status line prefix of the maintenance batch.
inline constexpr const char* kMaintenanceMarker = "__SORVANA_MAINT_STATUS__";
// The maintenance batch: for each task identifier in order, its fixed commands, then the line
// "<marker><identifier>:<status>\n" on `out`. The commands' own output is dropped, so the
// status lines are all the batch prints. periodicScripts: systemd-tmpfiles --clean, then logrotate
// with the system's configuration (the status of the first that fails, else 0). flushDNSCache:
// resolvectl flush-caches, else nscd -i hosts. A missing tool gives 127, one that did not finish
// within the tool deadline 124 (as timeout(1) reports it). An identifier other than these two
// runs nothing at all and returns false.
bool maintenanceBatch(const std::vector<std::string>& tasks, const Config& config, std::string& out);

// The storage verbs take one block device, "/dev/<name>" or "/dev/mapper/<name>", that must be a
// block device (not a link). The checks run the file system's checker of the shared table, chosen
// here from what blkid reads on the device, never from the caller; the device must not be mounted
// and must not be held by another device. The detail of an "ok" record is the checker's exit
// status, a newline and its output. "smart-read" runs smartctl's JSON report read-only and gives
// its output as the detail. A program that does not finish within its deadline is ended with all
// it started, and the record fails saying so ("… did not finish within …").
// smart-read takes only a whole disk that can report S.M.A.R.T. ("/dev/<name>" with
// <sysBlockDisks>/<name>/device, and never a loop, zram, device-mapper, md, RAM or network
// block device), never wakes a drive in standby (its record is "unavailable" with the detail
// "asleep: …"), and answers again from its cache within smartKeepFor.
std::string deviceProblem(const std::string& device);
Record checkFileSystem(const std::string& device, bool repair, const Config& config);
Record smartRead(const std::string& device, const Config& config);

// Removes everything inside the system's model store, which itself stays (the service owns it).
// The store must be a folder reached without a link; nothing on another file system is entered.
Record removeSystemModels(const Config& config);

// The clean-up batch, one run for every privileged step of a clean-up, so it asks for the
// administrator's password once: "cleanup" followed by any of the fixed steps
//   remove PATH…                     each file or folder whole (removePath)
//   purge-older-than DAYS FOLDER…    the old regular files of each folder (purgeOlderThan); may repeat
//   flush-dns                        the resolver's cache (flushDns); at most once
// run in the order given, one record per path and one for the flush. The whole line is read
// before anything runs: a step the helper does not know, a step without paths or a day count
// that is not a number is a bad call (2) and nothing is done.
int runCleanup(const std::vector<std::string>& args, const Config& config, std::vector<Record>& out);

// One verb the helper takes: its name (the helper's first argument, and the last word of its
// polkit action), the arguments after it as the usage line names them, and what runs it. A verb
// prints records (`records`), or status lines (`lines`, the maintenance batch); either returns
// the process exit status, 2 for a bad call.
struct Verb {
    const char* name;
    const char* arguments; // "" for none
    int (*records)(const std::vector<std::string>& args, const Config& config, std::vector<Record>& out) = nullptr;
    int (*lines)(const std::vector<std::string>& args, const Config& config, std::string& out) = nullptr;
};

// Every verb, in the order the usage lists them: the one list the dispatch, the usage line and
// the check of the polkit actions read.
const std::vector<Verb>& verbs();
// Their names; each has a polkit action of its own.
const std::vector<std::string>& verbNames();
// What the helper prints on a bad call: every verb with its arguments, on one line.
std::string usage();

// Runs one verb over its arguments; returns the process exit status (0, or 2 for a bad call).
int run(const std::vector<std::string>& args, const Config& config, std::vector<Record>& out);

// Runs one verb and gives all it prints on standard output in `out` (records, or the batch's
// status lines); returns the process exit status (0, or 2 for a bad call).
int runVerb(const std::vector<std::string>& args, const Config& config, std::string& out);

// The records as the helper writes them: status, path and detail, each ended by a NUL byte.
std::string encode(const std::vector<Record>& records);

} // namespace sz::helper
