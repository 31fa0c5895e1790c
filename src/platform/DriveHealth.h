#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace sz {

// The whole disk that holds a block device, found through <sysRoot>/dev/block/<major>:<minor>:
// a partition leads to its disk, a device-mapper device (LVM, LUKS) to the disk below it.
struct WholeDisk {
    QString name;                   // "sda", "nvme0n1"
    std::optional<bool> rotational; // queue/rotational
};
std::optional<WholeDisk> wholeDiskOf(unsigned major, unsigned minor, const QString& sysRoot = QStringLiteral("/sys"));
// The major and minor number of a device node (stat's st_rdev).
std::optional<std::pair<unsigned, unsigned>> deviceNumbers(const QString& deviceNode);

class AdminShell;
class Clock;

// The one reader of a disk's S.M.A.R.T. health, shared by the storage screen and the monitor.
// UDisks2's ATA interface answers first (no helper, no prompt); a disk it has no ATA health for
// (every NVMe drive, most USB bridges) is asked through smartctl's JSON report, which needs root
// and so runs only through the installed helper's read-only "smart-read" verb (its policy asks
// no password). The answer is in the disk tool's keys: "SMARTStatus" ("Verified" or "Failing")
// and the NVMe key dictionary (Kelvin); empty when nothing could be read. A disk's smartctl answer
// is kept for a minute, so the monitor's ticks and a volume refresh do not run it again; a reader
// that asks while the disk is being read waits for that answer instead of reading it a second
// time. Blocking (D-Bus, the helper): never on the main thread.
class SmartReader {
public:
    struct Sources {
        // UDisks2's ATA health of a whole disk in the keys above; empty when it has none.
        // Unset: the system bus.
        std::function<QVariantMap(const QString& diskName)> ata;
        AdminShell* shell = nullptr;  // nullptr: AdminShell::shared()
        const Clock* clock = nullptr; // nullptr: the system clock
        std::chrono::seconds keepFor{60};
    };
    SmartReader();
    explicit SmartReader(Sources sources);
    QVariantMap health(const QString& diskName);
    // The second step alone, for a caller that has read UDisks2's objects itself and found no
    // ATA health there.
    QVariantMap helperHealth(const QString& diskName);

    static SmartReader& shared();

private:
    Sources m_s;
    std::mutex m_mutex;
    std::condition_variable m_answered;
    QHash<QString, std::pair<QDateTime, QVariantMap>> m_helperAnswers;
    QSet<QString> m_reading; // disks whose smartctl answer is on its way
};

// S.M.A.R.T. of a disk as a status text alone ("Verified" or "Failing"); nothing when the disk's
// health cannot be read. The monitor's view of the reader above.
class SmartStatus {
public:
    virtual ~SmartStatus() = default;
    virtual std::optional<QString> status(const QString& diskName) = 0;
};

class ReaderSmartStatus final : public SmartStatus {
public:
    explicit ReaderSmartStatus(SmartReader& reader = SmartReader::shared()) : m_reader(reader) {}
    std::optional<QString> status(const QString& diskName) override;

private:
    SmartReader& m_reader;
};

} // namespace sz
