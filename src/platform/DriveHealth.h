#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace sz {

// The whole disk that holds a block device, found through <sysRoot>/dev/block/<major>:<minor>:
// a partition leads to its disk, a device-mapper device (LVM, LUKS) to the disk below it.
struct WholeDisk {
    QString name;                  // "sda", "nvme0n1"
    std::optional<bool> rotational; // queue/rotational
};
std::optional<WholeDisk> wholeDiskOf(unsigned major, unsigned minor, const QString& sysRoot = QStringLiteral("/sys"));
// The major and minor number of a device node (stat's st_rdev).
std::optional<std::pair<unsigned, unsigned>> deviceNumbers(const QString& deviceNode);

// S.M.A.R.T. of a disk as UDisks2 reads it (its ATA drive interface), without any prompt.
// "Verified" or "Failing"; nothing when UDisks2 has no S.M.A.R.T. data for the disk. A D-Bus
// call with a time-out: never on the main thread.
class SmartStatus {
public:
    virtual ~SmartStatus() = default;
    virtual std::optional<QString> status(const QString& diskName) = 0;
};

class UDisksSmartStatus final : public SmartStatus {
public:
    explicit UDisksSmartStatus(std::chrono::milliseconds timeout = std::chrono::seconds(5)) : m_timeout(timeout) {}
    std::optional<QString> status(const QString& diskName) override;

private:
    std::chrono::milliseconds m_timeout;
};

} // namespace sz
