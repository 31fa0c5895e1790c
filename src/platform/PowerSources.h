#pragma once

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace sz {

// One battery of the machine as the kernel's power-supply class describes it. Capacities are in
// mAh; a battery that reports energy (µWh) is converted with its design voltage.
struct SupplyBattery {
    QString name;                         // "BAT0"
    std::optional<int> capacityPercent;   // "capacity"
    QString status;                       // "Charging", "Discharging", "Full", "Not charging", "Unknown"
    std::optional<qint64> fullChargeMah;  // charge_full / energy_full
    std::optional<qint64> designMah;      // charge_full_design / energy_full_design
    std::optional<qint64> cycleCount;     // cycle_count; 0 means the battery does not count
    std::optional<QString> health;        // "health" where the driver gives it ("Good", ...)
    std::optional<qint64> secondsToEmpty; // time_to_empty_now, or energy (charge) now / power (current) now
    std::optional<qint64> secondsToFull;  // time_to_full_now
    std::optional<qint64> nowMah;         // charge_now / energy_now
    std::optional<qint64> drawMa;         // current_now / power_now, what flows in or out now
};

struct PowerSourcesReading {
    QList<SupplyBattery> batteries; // the machine's own: scope "Device" (mice, headsets) and absent ones left out
    bool mainsOnline = false;       // a supply of type Mains, USB or Wireless is online
    bool anySupply = false;         // the class lists anything at all
    // On battery power: a battery and no online external supply.
    bool onBattery() const { return !batteries.isEmpty() && !mainsOnline; }
    // The machine's batteries as one (a laptop with BAT0 and BAT1 runs on both): capacities and
    // charges summed, the level the summed charge over the summed full charge (the levels
    // weighted by full charge where no charge is given), charging while any charges, else
    // discharging while any discharges, full when all are; the highest cycle count; a health
    // other than "Good" where one reports it; the time to empty the summed charge over the summed
    // draw. One battery is itself; none is nothing.
    std::optional<SupplyBattery> combined() const;
};

// /sys/class/power_supply under a root ("/sys" on the machine). Reads files only.
class PowerSources {
public:
    explicit PowerSources(QString sysRoot = QStringLiteral("/sys")) : m_sys(std::move(sysRoot)) {}
    PowerSourcesReading read() const;
    // The same reading of a power_supply folder itself ("/sys/class/power_supply").
    static PowerSourcesReading readSupplyFolder(const QString& folder);

private:
    QString m_sys;
};

// Low power as the desktop sets it: power-profiles-daemon's active profile "power-saver", read
// through the battery settings (PowerSettings). A D-Bus call with a time-out: never on the main
// thread.
class PowerProfiles {
public:
    virtual ~PowerProfiles() = default;
    virtual bool isPowerSaver() = 0;
};

class DBusPowerProfiles final : public PowerProfiles {
public:
    bool isPowerSaver() override;
};

} // namespace sz
