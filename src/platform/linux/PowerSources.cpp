#include "platform/PowerSources.h"

#include "platform/PowerSettings.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <QDir>
#include <QFile>

namespace sz {

namespace {

std::optional<QString> readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(f.read(4096)).trimmed();
}

std::optional<qint64> readNumber(const QString& path)
{
    const auto t = readText(path);
    if (!t)
        return std::nullopt;
    bool ok = false;
    const qint64 v = t->toLongLong(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

} // namespace

PowerSourcesReading PowerSources::read() const { return readSupplyFolder(m_sys + QStringLiteral("/class/power_supply")); }

PowerSourcesReading PowerSources::readSupplyFolder(const QString& base)
{
    PowerSourcesReading r;
    const QStringList names = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& name : names) {
        r.anySupply = true;
        const QString d = base + QLatin1Char('/') + name + QLatin1Char('/');
        const QString type = readText(d + QStringLiteral("type")).value_or(QString());
        if (type == QLatin1String("Battery")) {
            if (readText(d + QStringLiteral("scope")).value_or(QString()) == QLatin1String("Device"))
                continue;
            // An empty bay: the slot is listed but holds no battery.
            if (const auto present = readText(d + QStringLiteral("present")); present && *present != QLatin1String("1"))
                continue;
            SupplyBattery b;
            b.name = name;
            if (const auto c = readNumber(d + QStringLiteral("capacity")))
                b.capacityPercent = static_cast<int>(*c);
            b.status = readText(d + QStringLiteral("status")).value_or(QStringLiteral("Unknown"));
            const auto voltage = readNumber(d + QStringLiteral("voltage_min_design")); // µV
            // µAh (µA), else µWh (µW) over the design voltage.
            auto mah = [&](const char* charge, const char* energy, qint64 least = 1) -> std::optional<qint64> {
                if (const auto c = readNumber(d + QLatin1String(charge)); c && *c >= least)
                    return *c / 1000;
                if (const auto e = readNumber(d + QLatin1String(energy)); e && *e >= least && voltage && *voltage > 0)
                    return static_cast<qint64>(static_cast<double>(*e) / static_cast<double>(*voltage) * 1000.0 + 0.5);
                return std::nullopt;
            };
            b.fullChargeMah = mah("charge_full", "energy_full");
            b.designMah = mah("charge_full_design", "energy_full_design");
            if (const auto cc = readNumber(d + QStringLiteral("cycle_count")); cc && *cc > 0)
                b.cycleCount = *cc;
            if (const auto h = readText(d + QStringLiteral("health")); h && !h->isEmpty())
                b.health = *h;
            if (const auto t = readNumber(d + QStringLiteral("time_to_empty_now")); t && *t > 0)
                b.secondsToEmpty = *t;
            else if (b.status == QLatin1String("Discharging")) {
                const auto energy = readNumber(d + QStringLiteral("energy_now"));
                const auto power = readNumber(d + QStringLiteral("power_now"));
                const auto charge = readNumber(d + QStringLiteral("charge_now"));
                const auto current = readNumber(d + QStringLiteral("current_now"));
                if (energy && power && *power > 0)
                    b.secondsToEmpty = *energy * 3600 / *power;
                else if (charge && current && *current > 0)
                    b.secondsToEmpty = *charge * 3600 / *current;
            }
            if (const auto t = readNumber(d + QStringLiteral("time_to_full_now")); t && *t > 0)
                b.secondsToFull = *t;
            b.nowMah = mah("charge_now", "energy_now", 0); // an empty battery holds 0
            if (const auto current = readNumber(d + QStringLiteral("current_now")); current && *current != 0)
                b.drawMa = std::abs(*current) / 1000; // some drivers sign the current by its direction
            else if (const auto power = readNumber(d + QStringLiteral("power_now")); power && *power != 0 && voltage && *voltage > 0)
                b.drawMa = static_cast<qint64>(std::abs(static_cast<double>(*power)) / static_cast<double>(*voltage) * 1000.0 + 0.5);
            r.batteries.append(b);
        } else if (type == QLatin1String("Mains") || type == QLatin1String("USB") || type == QLatin1String("Wireless")) {
            if (readNumber(d + QStringLiteral("online")).value_or(0) == 1)
                r.mainsOnline = true;
        }
    }
    return r;
}

std::optional<SupplyBattery> PowerSourcesReading::combined() const
{
    if (batteries.isEmpty())
        return std::nullopt;
    if (batteries.size() == 1)
        return batteries.first();
    auto sum = [this](std::optional<qint64> SupplyBattery::*field) -> std::optional<qint64> {
        qint64 total = 0;
        for (const SupplyBattery& b : batteries) {
            if (!(b.*field))
                return std::nullopt;
            total += *(b.*field);
        }
        return total;
    };
    auto any = [this](const char* status) {
        return std::any_of(
            batteries.begin(), batteries.end(), [status](const SupplyBattery& b) { return b.status == QLatin1String(status); });
    };
    SupplyBattery c;
    QStringList names;
    for (const SupplyBattery& b : batteries)
        names << b.name;
    c.name = names.join(QLatin1Char('+'));
    c.fullChargeMah = sum(&SupplyBattery::fullChargeMah);
    c.designMah = sum(&SupplyBattery::designMah);
    c.nowMah = sum(&SupplyBattery::nowMah);
    if (c.nowMah && c.fullChargeMah && *c.fullChargeMah > 0) {
        c.capacityPercent = static_cast<int>((*c.nowMah * 100 + *c.fullChargeMah / 2) / *c.fullChargeMah);
    } else {
        double weighted = 0, weights = 0;
        bool all = true;
        for (const SupplyBattery& b : batteries) {
            if (!b.capacityPercent) {
                all = false;
                break;
            }
            const double w = b.fullChargeMah && *b.fullChargeMah > 0 ? static_cast<double>(*b.fullChargeMah) : 1.0;
            weighted += *b.capacityPercent * w;
            weights += w;
        }
        if (all && weights > 0)
            c.capacityPercent = static_cast<int>(weighted / weights + 0.5);
    }
    if (any("Charging"))
        c.status = QStringLiteral("Charging");
    else if (any("Discharging"))
        c.status = QStringLiteral("Discharging");
    else if (std::all_of(batteries.begin(), batteries.end(), [](const SupplyBattery& b) { return b.status == QLatin1String("Full"); }))
        c.status = QStringLiteral("Full");
    else if (any("Not charging"))
        c.status = QStringLiteral("Not charging");
    else
        c.status = batteries.first().status;
    for (const SupplyBattery& b : batteries) {
        if (b.cycleCount && (!c.cycleCount || *b.cycleCount > *c.cycleCount))
            c.cycleCount = b.cycleCount;
        if (b.health && (!c.health || c.health->compare(QLatin1String("Good"), Qt::CaseInsensitive) == 0))
            c.health = b.health;
    }
    // Only the batteries that discharge draw now; the others' charge follows at the same draw.
    qint64 draw = 0;
    for (const SupplyBattery& b : batteries)
        if (b.status == c.status && b.drawMa)
            draw += *b.drawMa;
    if (draw > 0)
        c.drawMa = draw;
    if (c.status == QLatin1String("Discharging")) {
        if (c.nowMah && draw > 0)
            c.secondsToEmpty = *c.nowMah * 3600 / draw;
    } else if (c.status == QLatin1String("Charging")) {
        if (c.nowMah && c.fullChargeMah && draw > 0 && *c.fullChargeMah > *c.nowMah)
            c.secondsToFull = (*c.fullChargeMah - *c.nowMah) * 3600 / draw;
        else
            for (const SupplyBattery& b : batteries)
                if (b.secondsToFull && (!c.secondsToFull || *b.secondsToFull > *c.secondsToFull))
                    c.secondsToFull = b.secondsToFull;
    }
    return c;
}

bool DBusPowerProfiles::isPowerSaver()
{
    // The battery settings' reading of power-profiles-daemon: "lowpowermode 1" while the
    // active profile is "power-saver".
    static const QRegularExpression lowPower(QStringLiteral("^\\s*lowpowermode\\s+1\\s*$"), QRegularExpression::MultilineOption);
    return lowPower.match(PowerSettings::shared().listing()).hasMatch();
}

} // namespace sz
