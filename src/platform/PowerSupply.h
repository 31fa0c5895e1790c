#pragma once

#include <QString>

#include <optional>

namespace sz {

// The machine's battery as the kernel's power-supply class describes it.
struct BatteryReading {
    enum class State { charging, discharging, notCharging, full, unknown };
    std::optional<int> level;            // the charge level in percent ("capacity")
    State state = State::unknown;        // "status"
    std::optional<qint64> cycleCount;    // "cycle_count"; 0 (not counted) reads as absent
    std::optional<qint64> fullChargeMah; // the present full-charge capacity
    std::optional<qint64> designMah;     // the capacity it was designed for
};

// Reads /sys/class/power_supply (or the folder a test gives). A battery is a supply of type
// "Battery" that is present and whose scope is not "Device" (the battery of a mouse or a pad).
// Capacities come from charge_full / charge_full_design (µAh), else energy_full /
// energy_full_design (µWh) over voltage_min_design (µV). Reads a few small files: cheap.
// The machine's instance reads $SORVANA_POWER_SUPPLY_ROOT instead when it is set.
class PowerSupply {
public:
    virtual ~PowerSupply() = default;
    virtual std::optional<BatteryReading> battery() const = 0;

    static PowerSupply& shared();
    static void setShared(PowerSupply* supply); // nullptr restores the machine's
};

class SysfsPowerSupply final : public PowerSupply {
public:
    explicit SysfsPowerSupply(QString root = QStringLiteral("/sys/class/power_supply"));
    std::optional<BatteryReading> battery() const override;

private:
    QString m_root;
};

} // namespace sz
