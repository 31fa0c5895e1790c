#pragma once

// The file-system checkers that First Aid runs, one row per file-system type (as blkid and
// UDisks2 name it). Plain C++ so the privileged helper, which decides for itself which checker
// it runs, and the application read the same table.

#include <string>
#include <string_view>
#include <vector>

namespace sz::fscheck {

struct Checker {
    std::string_view fsType;
    std::string_view program;                 // an absolute path
    std::vector<std::string_view> verifyArgs; // read-only check; the device follows
    std::vector<std::string_view> repairArgs; // empty: no repair here
};

inline const std::vector<Checker>& checkers()
{
    static const std::vector<Checker> table{
        {"ext2", "/usr/sbin/e2fsck", {"-n", "-f"}, {"-p", "-f"}},
        {"ext3", "/usr/sbin/e2fsck", {"-n", "-f"}, {"-p", "-f"}},
        {"ext4", "/usr/sbin/e2fsck", {"-n", "-f"}, {"-p", "-f"}},
        {"vfat", "/usr/sbin/fsck.fat", {"-n"}, {"-a"}},
        {"exfat", "/usr/sbin/fsck.exfat", {"-n"}, {"-y"}},
        {"xfs", "/usr/sbin/xfs_repair", {"-n"}, {}},
        {"btrfs", "/usr/bin/btrfs", {"check", "--readonly"}, {}},
    };
    return table;
}

inline const Checker* checkerFor(std::string_view fsType)
{
    for (const Checker& c : checkers())
        if (c.fsType == fsType)
            return &c;
    return nullptr;
}

} // namespace sz::fscheck
