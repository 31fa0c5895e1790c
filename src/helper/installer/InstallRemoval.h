#pragma once

// The privileged helper's removal of an install that `cmake --install` (scripts/run) put into a
// root-owned prefix, free of Qt. The helper trusts nothing it is told: it reads the install's own
// manifest at the fixed place under the prefix it was built for, and only when that file and
// every folder from "/" to it are root's and writable by nobody else. Each listed path is removed
// only when it lies inside the prefix, or is one of the few files the install puts where the
// system reads them (polkit's action file, the menu entry and icon), is a regular file or a link
// (removed as the link, never followed), is reached without a link on the way and belongs to
// root. Then the folders those files left empty go, the prefix itself included, and the emptied
// folders of the menu copies up to the menu's share folder.

#include <string>
#include <sys/types.h>
#include <vector>

namespace sz::installremoval {

struct Config {
    std::string prefix;                   // absolute, without a trailing "/"
    std::string manifest;                 // <prefix>/share/sorvana-dazovur/install-manifest.txt
    std::vector<std::string> systemFiles; // outside the prefix: what a lasting install puts where the system reads it
    std::string systemShare;              // the share folder holding the menu copies (kept, as are the folders above it)
    uid_t owner = 0;                      // whose the install's files and folders are
    std::string trustedFrom = "/";        // from here down to the manifest every folder must be the owner's alone
};

// The installed helper's: the prefix, action file and menu copies it was built for.
Config defaultConfig();

// What became of one path. `detail` is one of the words below, or "error: " and the system's text.
struct Result {
    bool ok = false;
    std::string path;
    std::string detail;
};
inline constexpr const char* kRemoved = "removed";
inline constexpr const char* kGone = "gone";           // not there any more
inline constexpr const char* kOutside = "outside";     // neither inside the prefix nor a system file of the install
inline constexpr const char* kNotOwned = "not-owned";  // not root's: not what the install put there
inline constexpr const char* kNotAFile = "not-a-file"; // a folder, a device, …
inline constexpr const char* kLinkOnTheWay = "link-on-the-way";
inline constexpr const char* kNotEmpty = "not-empty"; // a folder holding what the install did not put there
// The removal as a whole was refused (the manifest is missing or not root's alone): nothing was
// touched, and the one result's path is the manifest's.
inline constexpr const char* kNoManifest = "no-manifest";

// Removes the install: one result for each listed path, then one for each folder it removed or
// kept (in that order); the manifest itself goes last of the files.
std::vector<Result> removeInstall(const Config& config);

} // namespace sz::installremoval
