/*
 * Gathers the monitor's readings from /proc, /sys, D-Bus and the iw tool, and turns raw battery
 * and drive values into the snapshots and texts the monitor shows. Readings that change slowly
 * (addresses, supply, power saver) are kept in members beside the time they were read, and are
 * read again once that time is old enough. Those members have no lock, so calls that use them must
 * come one at a time. The free functions at the end depend only on their arguments and the
 * localized texts.
 */
#include "monitor/MonitorSources.h"

#include "core/Localized.h"
#include "monitor/MonitorCommand.h"
#include "platform/DriveHealth.h"
#include "platform/ProcessRunner.h"
#include "platform/Thermal.h"
#include "platform/VolumeInfo.h"
#include "platform/Wireless.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

namespace sz::monitor {

namespace {

// The root "/" is handled apart, or "sys" would become "//sys". Other roots are given without a
// closing slash, and the path without a leading one.
QString under(const QString& root, const char* path)
{
    return root == QLatin1String("/") ? QString(QLatin1Char('/') + QLatin1String(path))
                                      : QString(root + QLatin1Char('/') + QLatin1String(path));
}

double monotonicSeconds()
{
    // Started by the first call, so the count begins near 0. This is why the read times are
    // optionals: a plain 0 would make the unread caches look fresh at first.
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

} // namespace

// The readers are built from m_roots, not from the moved-from parameter, so m_roots must stay
// declared before them. The runner, profiles and SMART objects are held by reference and must
// outlive this one.
LinuxMonitorSources::LinuxMonitorSources(Roots roots, ProcessRunner& runner, PowerProfiles& profiles, SmartStatus& smart)
    : m_roots(std::move(roots)),
      m_readings(m_roots.root),
      m_sample(m_roots.root, m_roots.diskPath),
      m_runner(runner),
      m_profiles(profiles),
      m_smart(smart)
{
}

QString LinuxMonitorSources::sysRoot() const { return under(m_readings.root(), "sys"); }
QString LinuxMonitorSources::procRoot() const { return under(m_readings.root(), "proc"); }

QList<InterfaceAddress> LinuxMonitorSources::addresses()
{
    const double now = monotonicSeconds();
    if (!m_addressesReadAt || now - *m_addressesReadAt >= 10) {
        // Stamped before the read, so an empty answer is also kept for the full 10 s.
        m_addressesReadAt = now;
        m_addresses = SystemReadings::ipv4Addresses();
    }
    return m_addresses;
}

PowerState LinuxMonitorSources::power()
{
    PowerState p;
    const double now = monotonicSeconds();
    // The two ages run apart: with a call every 2 s, the supply is read at 0, 6 and 12 s, the
    // profile at 0 and 30 s.
    if (!m_supplyReadAt || now - *m_supplyReadAt >= 5) {
        m_supplyReadAt = now;
        m_onBattery = m_sample.onBattery();
    }
    p.onBattery = m_onBattery;
    if (!m_profileReadAt || now - *m_profileReadAt >= 30) {
        m_profileReadAt = now;
        m_powerSaver = m_profiles.isPowerSaver();
    }
    p.lowPower = m_powerSaver;
    return p;
}

PowerSourcesReading LinuxMonitorSources::powerSupply() { return PowerSources(sysRoot()).read(); }

MonitorWiFiSnapshot LinuxMonitorSources::wifi()
{
    MonitorWiFiSnapshot s;
    const QStringList ifs = wireless::interfaces(sysRoot());
    if (ifs.isEmpty())
        return s;
    // The sbin directories are named because a desktop user's PATH often lacks them.
    const QString iw = !m_roots.iwPath
        ? ProcessRunner::findExecutable(QStringLiteral("iw"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
        : *m_roots.iwPath;
    if (iw.isEmpty()) {
        // Without iw (not installed by default on many desktops) NetworkManager knows the link.
        for (const ManagedWirelessLink& l : wireless::networkManagerLinks(m_roots.networkManagerBus, 2000)) {
            // A link with neither name nor strength is passed over; the first with either one is
            // taken. The dBm value stays empty on this path, so the screen shows the percentage
            // alone.
            if (!l.ssid && !l.strengthPercent)
                continue;
            s.ssid = l.ssid;
            s.signalQuality = l.strengthPercent;
            break;
        }
        return s;
    }
    WirelessLink link;
    for (const QString& name : ifs) {
        const CommandResult r = runMonitorCommand(m_runner, iw, {QStringLiteral("dev"), name, QStringLiteral("link")}, false, 20);
        const QByteArray* out = output(r);
        if (!out)
            continue;
        link = wireless::parseIwLink(decodeOutput(*out));
        // The first interface that reports a name or a signal ends the search. A failed command or
        // an unconnected interface moves on to the next.
        if (link.ssid || link.signalDbm) {
            s.ssid = link.ssid;
            s.rssi = link.signalDbm;
            QFile f(under(m_readings.root(), "proc/net/wireless"));
            std::optional<qint64> noise;
            if (f.open(QIODevice::ReadOnly))
                noise = wireless::parseNoise(QString::fromUtf8(f.readAll()), name);
            // A missing noise value is passed on as nothing, so the quality is still worked out
            // from the signal.
            if (s.rssi)
                s.signalQuality = wifiSignalQuality(*s.rssi, noise);
            break;
        }
    }
    return s;
}

std::optional<double> highestPlausible(const QList<double>& readings)
{
    // Starts empty rather than at 0, so a list without a plausible reading gives nothing instead
    // of a false temperature.
    std::optional<double> best;
    for (double v : readings)
        if (isPlausibleTemperature(v) && (!best || v > *best))
            best = v;
    return best;
}

std::optional<double> LinuxMonitorSources::temperature() { return preferredTemperature(Thermal(sysRoot()).readingsByPreference()); }

std::optional<double> preferredTemperature(const QList<QList<double>>& groups)
{
    // Group order outranks heat: with plausible readings {}, {48, 52}, {90} the result is 52, not
    // 90.
    for (const QList<double>& group : groups)
        if (const auto v = highestPlausible(group))
            return v;
    return std::nullopt;
}

DriveStatus driveStatus(std::optional<bool> rotational, const QString& bus, const std::optional<QString>& smart)
{
    DriveStatus d;
    // A known rotation decides alone, whatever the bus. With neither a rotation nor a usable bus
    // name, diskType stays empty.
    if (rotational)
        d.diskType = *rotational ? localized("storage_disk") : QStringLiteral("SSD");
    else if (!bus.isEmpty() && bus != QLatin1String("Unknown"))
        d.diskType = bus;
    d.smartHealth = smart ? *smart : localized("storage_smart_not_supported");
    return d;
}

// Goes from the mount at "/" to its device node, then to the device numbers, then to the whole
// disk, whose name the SMART query takes. Only a missing volume gives nothing; when a later step
// fails, the bus and the "not supported" text still fill the result.
std::optional<DriveStatus> LinuxMonitorSources::drive()
{
    VolumeInfo::Roots vr;
    vr.sys = sysRoot();
    vr.mountInfo = under(procRoot(), "self/mountinfo");
    const auto volume = VolumeInfo(vr).describe(QStringLiteral("/"));
    if (!volume)
        return std::nullopt;
    std::optional<WholeDisk> disk;
    if (const auto numbers = deviceNumbers(volume->value(QStringLiteral("DeviceNode")).toString()))
        disk = wholeDiskOf(numbers->first, numbers->second, sysRoot());
    const std::optional<QString> smart = disk ? m_smart.status(disk->name) : std::nullopt;
    return driveStatus(disk ? disk->rotational : std::nullopt, volume->value(QStringLiteral("BusProtocol")).toString(), smart);
}

std::optional<QList<SleepInhibitor>> LinuxMonitorSources::sleepInhibitors() { return listSleepInhibitors(std::chrono::seconds(8)); }

MonitorBatterySnapshot batterySnapshot(const PowerSourcesReading& power)
{
    MonitorBatterySnapshot s;
    // Set before the early return, so a machine without a battery has a health text too.
    s.health = localized("unavailable");
    const std::optional<SupplyBattery> all = power.combined();
    if (!all) {
        s.state = localized("battery_no_battery");
        return s;
    }
    const SupplyBattery& b = *all;
    // A battery reporting 104 percent is held at 1.0.
    if (b.capacityPercent)
        s.level = std::clamp(*b.capacityPercent / 100.0, 0.0, 1.0);
    const QString status = b.status.toLower();
    // "not charging" and "discharging" both contain "charging", so they must be tested before it.
    if (status.contains(QLatin1String("not charging")))
        s.state = localized("battery_not_charging");
    else if (status.contains(QLatin1String("discharging")))
        s.state = localized("battery_discharging");
    else if (status == QLatin1String("full"))
        s.state = localized("battery_charged");
    else if (status.contains(QLatin1String("charging")))
        s.state = localized("battery_charging");
    else if (!b.status.isEmpty()) {
        // Shows a status outside the known ones with capitals: "some state" becomes "Some State".
        // Skipping empty parts guarantees that each word has a first letter to raise.
        QStringList words = b.status.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString& w : words)
            w[0] = w[0].toUpper();
        s.state = words.join(QLatin1Char(' '));
    } else
        s.state = localized("unavailable");
    if (b.health) {
        const QString h = b.health->toLower();
        s.health = h.contains(QLatin1String("good")) || h.contains(QLatin1String("normal")) ? localized("battery_health_good") : *b.health;
    }
    s.cycleCount = b.cycleCount;
    // Charging is compared whole here, so "not charging" gets no time to full.
    if (status.contains(QLatin1String("discharging")) && b.secondsToEmpty)
        s.timeRemaining = durationText(*b.secondsToEmpty);
    else if (status == QLatin1String("charging") && b.secondsToFull)
        s.timeRemaining = durationText(*b.secondsToFull);
    const auto hw = hardwareSnapshot(power);
    if (hw) {
        s.maximumCapacity = hw->rawMaximumCapacity;
        s.designCapacity = hw->designCapacity;
    }
    return s;
}

std::optional<BatteryHardwareSnapshot> hardwareSnapshot(const PowerSourcesReading& power)
{
    const std::optional<SupplyBattery> all = power.combined();
    if (!all)
        return std::nullopt;
    const SupplyBattery& b = *all;
    BatteryHardwareSnapshot s;
    // This value is a percent, while the full and design capacities below are in mAh.
    if (b.capacityPercent)
        s.uiCurrentCapacity = *b.capacityPercent;
    s.uiMaximumCapacity = b.fullChargeMah;
    s.designCapacity = b.designMah;
    // Leaves out a tiny full charge beside a large design value: 95 against 5000 is dropped, as it
    // would show as 2% capacity. With no design value, 95 is kept. uiMaximumCapacity carries the
    // number either way.
    if (const auto v = b.fullChargeMah; v && *v > 0 && (!s.designCapacity || *s.designCapacity < 1001 || *v > 100))
        s.rawMaximumCapacity = v;
    s.cycleCount = b.cycleCount;
    s.isCharging = b.status == QLatin1String("Charging");
    s.isFullyCharged = b.status == QLatin1String("Full");
    s.isExternallyConnected = power.mainsOnline;
    return s;
}

} // namespace sz::monitor
