#include "platform/PowerSources.h"

#include "platform/PowerSettings.h"

#include <QRegularExpression>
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
            auto mah = [&](const char* charge, const char* energy) -> std::optional<qint64> {
                if (const auto c = readNumber(d + QLatin1String(charge)); c && *c > 0)
                    return *c / 1000; // µAh
                if (const auto e = readNumber(d + QLatin1String(energy)); e && *e > 0 && voltage && *voltage > 0)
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
            r.batteries.append(b);
        } else if (type == QLatin1String("Mains") || type == QLatin1String("USB") || type == QLatin1String("Wireless")) {
            if (readNumber(d + QStringLiteral("online")).value_or(0) == 1)
                r.mainsOnline = true;
        }
    }
    return r;
}

bool DBusPowerProfiles::isPowerSaver()
{
    // The battery settings' reading of power-profiles-daemon: "lowpowermode 1" while the
    // active profile is "power-saver".
    static const QRegularExpression lowPower(QStringLiteral("^\\s*lowpowermode\\s+1\\s*$"), QRegularExpression::MultilineOption);
    return lowPower.match(PowerSettings::shared().listing()).hasMatch();
}

} // namespace sz
