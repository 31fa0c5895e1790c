#pragma once

#include "monitor/MonitorRules.h"
#include "monitor/MonitorTypes.h"
#include "platform/SampleReader.h"
#include "platform/PowerSources.h"
#include "platform/ProcessTable.h"
#include "platform/SystemReadings.h"

#include <QList>
#include <QString>

#include <optional>

namespace sz {
class ProcessRunner;
class SmartStatus;
} // namespace sz

namespace sz::monitor {

// The drive that holds "/".
struct DriveStatus {
    std::optional<QString> diskType; // "SSD", the "storage_disk" text, or the bus; nothing when unknown
    QString smartHealth;             // "Verified", "Failing" or the "storage_smart_not_supported" text
};

// Everything the monitor reads of the machine. Each call reads at once and may block on a file,
// a tool or D-Bus, so it is only called from background work.
class MonitorSources {
public:
    virtual ~MonitorSources() = default;
    virtual std::optional<CpuTicks> cpuTicks() = 0;
    virtual std::optional<MemoryReading> memory() = 0;
    virtual std::optional<DiskSpace> disk() = 0;
    virtual std::optional<NetworkTotals> networkTotals() = 0;
    virtual QList<InterfaceAddress> addresses() = 0;
    virtual PowerState power() = 0;
    virtual PowerSourcesReading powerSupply() = 0;
    virtual MonitorWiFiSnapshot wifi() = 0;
    virtual std::optional<double> temperature() = 0;
    virtual std::optional<DriveStatus> drive() = 0;
    virtual std::optional<qint64> uptimeSeconds() = 0;
    virtual std::optional<QList<SleepInhibitor>> sleepInhibitors() = 0;
};

// The machine's sources below injectable roots: /proc and /sys of `root` (fixture trees in
// tests), statvfs of `diskPath`, tools through the process runner.
class LinuxMonitorSources : public MonitorSources {
public:
    struct Roots {
        QString root = QStringLiteral("/");
        QString diskPath = QStringLiteral("/");
        // `iw`: found on PATH when nothing is given; an empty path means there is none, and
        // NetworkManager is asked instead.
        std::optional<QString> iwPath;
        QString networkManagerBus; // the system bus when empty
    };
    LinuxMonitorSources(Roots roots, ProcessRunner& runner, PowerProfiles& profiles, SmartStatus& smart);

    // The fast sample's counters, through the reader made for it.
    std::optional<CpuTicks> cpuTicks() override { return m_sample.cpuTicks(); }
    std::optional<MemoryReading> memory() override { return m_sample.memory(); }
    std::optional<DiskSpace> disk() override { return m_sample.disk(); }
    std::optional<NetworkTotals> networkTotals() override { return m_sample.networkTotals(); }
    // Read again at most every 10 s: the address changes seldom, and asking for it costs more
    // than the rest of a sample.
    QList<InterfaceAddress> addresses() override;
    PowerState power() override;
    PowerSourcesReading powerSupply() override;
    MonitorWiFiSnapshot wifi() override;
    std::optional<double> temperature() override;
    std::optional<DriveStatus> drive() override;
    std::optional<qint64> uptimeSeconds() override { return m_readings.uptimeSeconds(); }
    std::optional<QList<SleepInhibitor>> sleepInhibitors() override;

    QString sysRoot() const;
    QString procRoot() const;

private:
    Roots m_roots;
    SystemReadings m_readings;
    SampleReader m_sample;
    ProcessRunner& m_runner;
    PowerProfiles& m_profiles;
    SmartStatus& m_smart;
    // The power profile is a D-Bus call: asked again at most every 30 s; the supplies at most
    // every 5 s.
    std::optional<double> m_profileReadAt;
    bool m_powerSaver = false;
    std::optional<double> m_supplyReadAt;
    bool m_onBattery = false;
    std::optional<double> m_addressesReadAt;
    QList<InterfaceAddress> m_addresses;
};

// The battery of the machine in the monitor's words.
MonitorBatterySnapshot batterySnapshot(const PowerSourcesReading& power);
std::optional<BatteryHardwareSnapshot> hardwareSnapshot(const PowerSourcesReading& power);
// The drive's kind from its rotation, else its bus.
DriveStatus driveStatus(std::optional<bool> rotational, const QString& busProtocol, const std::optional<QString>& smart);
// The highest plausible reading.
std::optional<double> highestPlausible(const QList<double>& readings);
// The highest plausible reading of the first group that has one.
std::optional<double> preferredTemperature(const QList<QList<double>>& groups);

} // namespace sz::monitor
