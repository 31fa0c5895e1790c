/*
 * Collects temperatures in degrees Celsius from the sysfs tree under m_sys, grouped by the chip
 * that reports them. Chips are picked by their name file and thermal zones by their type file. An
 * input that cannot be read or parsed is left out, so a missing sensor shortens a list and raises
 * no error.
 */
#include "platform/Thermal.h"

#include <QDir>
#include <QFile>

namespace sz {

namespace {

std::optional<QString> text(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Trimming drops the trailing newline, which would defeat the exact name comparisons below.
    return QString::fromUtf8(f.read(256)).trimmed();
}

std::optional<double> milliCelsius(const QString& path)
{
    const auto t = text(path);
    if (!t)
        return std::nullopt;
    bool ok = false;
    const qint64 v = t->toLongLong(&ok);
    // "45500" gives 45.5; without ok, unparsable text would pass as a real 0 degrees.
    return ok ? std::optional(static_cast<double>(v) / 1000.0) : std::nullopt;
}

} // namespace

QList<double> Thermal::processorReadings() const
{
    QList<double> out = chipReadings(
        {QStringLiteral("coretemp"), QStringLiteral("k10temp"), QStringLiteral("zenpower"), QStringLiteral("cpu_thermal")});
    const QString zones = m_sys + QStringLiteral("/class/thermal");
    for (const QString& zone : QDir(zones).entryList({QStringLiteral("thermal_zone*")}, QDir::Dirs | QDir::System, QDir::Name)) {
        const QString d = zones + QLatin1Char('/') + zone + QLatin1Char('/');
        if (text(d + QStringLiteral("type")).value_or(QString()) != QLatin1String("x86_pkg_temp"))
            continue;
        if (const auto v = milliCelsius(d + QStringLiteral("temp")))
            out.append(*v);
    }
    return out;
}

QList<QList<double>> Thermal::readingsByPreference() const
{
    // Position carries the preference, so a group without sensors stays as an empty list.
    return {processorReadings(), chipReadings({QStringLiteral("thinkpad"), QStringLiteral("acpitz")}),
        chipReadings({QStringLiteral("amdgpu")}), chipReadings({QStringLiteral("nvme")})};
}

QList<double> Thermal::chipReadings(const QStringList& names) const
{
    QList<double> out;
    const QString hwmon = m_sys + QStringLiteral("/class/hwmon");
    for (const QString& chip : QDir(hwmon).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        const QString d = hwmon + QLatin1Char('/') + chip + QLatin1Char('/');
        if (!names.contains(text(d + QStringLiteral("name")).value_or(QString())))
            continue;
        // Names sort as text: temp10_input comes before temp2_input.
        const QStringList inputs = QDir(d).entryList({QStringLiteral("temp*_input")}, QDir::Files | QDir::System, QDir::Name);
        for (const QString& input : inputs)
            if (const auto v = milliCelsius(d + input))
                out.append(*v);
    }
    return out;
}

} // namespace sz
