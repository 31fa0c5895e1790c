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
    std::optional<updatesig::PublicKey> key;       // nothing: no update is ever installed
    std::string stagingFolder = "/var/cache/sorvana-dazovur/updates";
    unsigned stagingOwner = 0;                     // the uid the staging folder must belong to
    std::vector<std::string> aptGetCandidates{"/usr/bin/apt-get", "/bin/apt-get"};
    std::string packageName = "sorvana-dazovur";
    long long maxPackageBytes = 1024LL * 1024 * 1024;
    // How long apt-get may run before it is ended with all it started: less than the 15 minutes
    // the application waits, so a hung install ends here and is reported as such.
    std::chrono::milliseconds aptDeadline{std::chrono::minutes(14)};
};

// The installed helper's configuration: the key and the package name it was built with.
Config defaultConfig();

struct Outcome {
    enum class Status { Ok, Failed, Unavailable };
    Status status = Status::Failed;
    std::string detail;
};

// Copies `source` (a regular file, not a link) into the staging folder, checks the signature
// (base64) of the copy, and runs "apt-get install -y <copy>". The copy is removed afterwards.
Outcome installUpdate(const std::string& source, const std::string& signatureBase64, const Config& config);

// "apt-get remove -y <package>".
Outcome removePackage(const Config& config);

} // namespace sz::updateinstall
