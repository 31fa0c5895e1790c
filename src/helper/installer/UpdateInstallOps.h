#pragma once

// The privileged helper's two program steps, free of Qt: installing a verified update package
// and removing the program's package. Root never runs anything the user can write: the package
// is copied into a folder that only root can write, its signature is checked again on that copy
// with the key built into the helper, and only that copy is handed to apt-get. No shell is used.

#include "UpdateSignature.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace sz::updateinstall {

struct Config {
    std::optional<updatesig::PublicKey> key; // nothing: no update is ever installed
    std::string stagingFolder = "/var/cache/sorvana-dazovur/updates";
    unsigned stagingOwner = 0; // the uid the staging folder must belong to
    // The user who asked (pkexec's PKEXEC_UID): the package is opened with that user's rights, so
    // root reads nothing for them that they could not read themselves.
    unsigned sourceUser = 0;
    std::vector<std::string> aptGetCandidates{"/usr/bin/apt-get", "/bin/apt-get"};
    std::string packageName = "sorvana-dazovur";
    long long maxPackageBytes = 1024LL * 1024 * 1024;
    // How long apt-get may run before it is ended with all it started: less than the 15 minutes
    // the application waits, so a hung install ends here and is reported as such.
    std::chrono::milliseconds aptDeadline{std::chrono::minutes(14)};
    // The version of the install this helper belongs to (the package installed it with the
    // helper), which an update must be newer than; dpkg-deb reads the package's own name and
    // version, dpkg compares versions.
    std::string ownVersion;
    std::vector<std::string> dpkgDebCandidates{"/usr/bin/dpkg-deb", "/bin/dpkg-deb"};
    std::vector<std::string> dpkgCandidates{"/usr/bin/dpkg", "/bin/dpkg"};
    // How long apt-get waits for the package manager's lock that another installation holds
    // (an update of the system running, say) before it gives up.
    std::chrono::seconds dpkgLockWait{std::chrono::minutes(5)};
};

// The installed helper's configuration: the key and the package name it was built with, and the
// user who asked (PKEXEC_UID, else the real user).
Config defaultConfig();

struct Outcome {
    enum class Status { Ok, Failed, Unavailable };
    Status status = Status::Failed;
    std::string detail;
};

// Copies `source` (a regular file reached without a link, opened with the asking user's rights)
// into the staging folder (created when missing, every part of it root's own), checks the
// signature (base64) of the copy and that it is a package of the program newer than this install
// (packageProblem), and runs "apt-get install -y <copy>". The copy is removed afterwards.
Outcome installUpdate(const std::string& source, const std::string& signatureBase64, const Config& config);

// Why the package file `deb` may not replace this install, or empty when it may: it must be a
// Debian package of the program's own name whose version is newer than `config.ownVersion`, so a
// signed older or equal package is never handed to apt-get (no downgrade, no reinstall).
std::string packageProblem(const std::string& deb, const Config& config);

// "apt-get remove -y --no-auto-remove <package>", once "apt-get -s" of the same finds that
// nothing but the package would go; otherwise nothing is done and the outcome fails with
// kRemovesOthersPrefix and the other packages' names, ", " between them. Once it is gone, the
// staging folder and the folder that holds it go too where they are empty.
inline constexpr const char* kRemovesOthersPrefix = "refused: removing it would also remove ";
Outcome removePackage(const Config& config);

// The outcome's detail, whatever the step, when another installation held the package manager's
// lock for longer than apt-get waited for it: the application says so in the user's language.
inline constexpr const char* kPackageManagerBusy = "busy: another installation holds the package manager";

// Whether apt-get's output says it could not take the package manager's lock.
bool saysLockHeld(const std::string& aptOutput);

// The packages other than `package` that apt-get's simulation (-s) of a removal would remove
// ("Remv" and "Purg" lines), as it names them, in its order.
std::vector<std::string> packagesRemovedBesides(const std::string& simulation, const std::string& package);

} // namespace sz::updateinstall
