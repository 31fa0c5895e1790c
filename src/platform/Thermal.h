#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sz {

// The machine's temperature sensors under a root ("/sys" on the machine). Reads files only.
class Thermal {
public:
    explicit Thermal(QString sysRoot = QStringLiteral("/sys")) : m_sys(std::move(sysRoot)) {}
    // Every reading of the processor's own sensors in °C, implausible ones included: hwmon chips
    // named "coretemp", "k10temp", "zenpower" or "cpu_thermal", and thermal zones of type
    // "x86_pkg_temp".
    QList<double> processorReadings() const;
    // The readings in order of preference, for machines whose processor sensors are missing
    // (no driver for the chip, a virtual machine): the processor's own, then the board's
    // ("thinkpad", "acpitz"), then the graphics chip ("amdgpu", on many laptops the processor's
    // own die), then the drives ("nvme"). Each group may be empty.
    QList<QList<double>> readingsByPreference() const;

private:
    QList<double> chipReadings(const QStringList& names) const;
    QString m_sys;
};

} // namespace sz
