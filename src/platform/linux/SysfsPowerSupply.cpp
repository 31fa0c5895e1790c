#include "platform/PowerSupply.h"

#include <QDir>
#include <QFile>

#include <atomic>

namespace sz {

namespace {

std::optional<QByteArray> readValue(const QString& dir, const char* name)
{
    QFile f(dir + QLatin1Char('/') + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.read(256).trimmed();
}

std::optional<qint64> readNumber(const QString& dir, const char* name)
{
    const auto v = readValue(dir, name);
    if (!v)
        return std::nullopt;
    bool ok = false;
    const qint64 n = v->toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

BatteryReading::State stateOf(const QByteArray& status)
{
    if (status == "Charging")
        return BatteryReading::State::charging;
    if (status == "Discharging")
        return BatteryReading::State::discharging;
    if (status == "Not charging")
        return BatteryReading::State::notCharging;
    if (status == "Full")
        return BatteryReading::State::full;
    return BatteryReading::State::unknown;
}

// µAh, or µWh over the minimum design voltage (µV), as mAh.
std::optional<qint64> capacityMah(const QString& dir, const char* charge, const char* energy)
{
    if (const auto c = readNumber(dir, charge); c && *c > 0)
        return *c / 1000;
    const auto e = readNumber(dir, energy);
    const auto v = readNumber(dir, "voltage_min_design");
    if (e && v && *e > 0 && *v > 0)
        return qint64(double(*e) / double(*v) * 1000.0);
    return std::nullopt;
}

} // namespace

SysfsPowerSupply::SysfsPowerSupply(QString root) : m_root(std::move(root)) {}

std::optional<BatteryReading> SysfsPowerSupply::battery() const
{
    const QDir root(m_root);
    QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    names.sort();
    for (const QString& name : names) {
        const QString dir = root.filePath(name);
        if (readValue(dir, "type").value_or(QByteArray()) != "Battery")
            continue;
        if (readValue(dir, "scope").value_or(QByteArray()) == "Device")
            continue;
        if (const auto present = readValue(dir, "present"); present && *present != "1")
            continue;
        BatteryReading r;
        if (const auto level = readNumber(dir, "capacity"))
            r.level = int(*level);
        r.state = stateOf(readValue(dir, "status").value_or(QByteArray()));
        if (const auto cycles = readNumber(dir, "cycle_count"); cycles && *cycles > 0)
            r.cycleCount = *cycles;
        r.fullChargeMah = capacityMah(dir, "charge_full", "energy_full");
        r.designMah = capacityMah(dir, "charge_full_design", "energy_full_design");
        return r;
    }
    return std::nullopt;
}

namespace {
std::atomic<PowerSupply*> g_supply{nullptr};
}

PowerSupply& PowerSupply::shared()
{
    if (PowerSupply* s = g_supply.load(std::memory_order_acquire))
        return *s;
    // A run against a prepared folder (an Xvfb check on a machine without a battery) names it.
    static SysfsPowerSupply machine(qEnvironmentVariableIsSet("SORVANA_POWER_SUPPLY_ROOT")
            ? qEnvironmentVariable("SORVANA_POWER_SUPPLY_ROOT") : QStringLiteral("/sys/class/power_supply"));
    return machine;
}

void PowerSupply::setShared(PowerSupply* supply) { g_supply.store(supply, std::memory_order_release); }

} // namespace sz
