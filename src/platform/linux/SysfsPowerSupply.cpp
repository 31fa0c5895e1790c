/*
 * Reports the batteries found in a power supply folder as one reading, and hands out the
 * process-wide PowerSupply. battery() has PowerSources read and combine the folder, then maps the
 * status text to a state. shared() prefers an object installed through setShared and falls back to
 * a reader built on first need.
 */
#include "platform/PowerSupply.h"

#include "platform/PowerSources.h"

#include <atomic>

namespace sz {

namespace {

// The match is exact and case-sensitive, so "charging" or empty text gives unknown.
BatteryReading::State stateOf(const QString& status)
{
    if (status == QLatin1String("Charging"))
        return BatteryReading::State::charging;
    if (status == QLatin1String("Discharging"))
        return BatteryReading::State::discharging;
    if (status == QLatin1String("Not charging"))
        return BatteryReading::State::notCharging;
    if (status == QLatin1String("Full"))
        return BatteryReading::State::full;
    return BatteryReading::State::unknown;
}

} // namespace

SysfsPowerSupply::SysfsPowerSupply(QString root) : m_root(std::move(root)) {}

// The machine's batteries as one, in the monitor's reading of the same folder.
std::optional<BatteryReading> SysfsPowerSupply::battery() const
{
    const std::optional<SupplyBattery> all = PowerSources::readSupplyFolder(m_root).combined();
    if (!all)
        return std::nullopt;
    const SupplyBattery& b = *all;
    BatteryReading r;
    r.level = b.capacityPercent;
    r.state = stateOf(b.status);
    r.cycleCount = b.cycleCount;
    r.fullChargeMah = b.fullChargeMah;
    r.designMah = b.designMah;
    return r;
}

namespace {
std::atomic<PowerSupply*> g_supply{nullptr};
}

PowerSupply& PowerSupply::shared()
{
    // Checked before the static below, so the environment is read on the first call that finds
    // nothing installed; later changes to the variable have no effect.
    if (PowerSupply* s = g_supply.load(std::memory_order_acquire))
        return *s;
    // A run against a prepared folder (an Xvfb check on a machine without a battery) names it.
    static SysfsPowerSupply machine(qEnvironmentVariableIsSet("SORVANA_POWER_SUPPLY_ROOT") ? qEnvironmentVariable("SORVANA_POWER_SUPPLY_ROOT")
                                                                                           : QStringLiteral("/sys/class/power_supply"));
    return machine;
}

// The pointer is not owned: the object must outlive the references shared() has returned. Null
// brings the machine's reader back.
void PowerSupply::setShared(PowerSupply* supply) { g_supply.store(supply, std::memory_order_release); }

} // namespace sz
