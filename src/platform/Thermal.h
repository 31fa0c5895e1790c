#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace sz {

// The processor's temperature sensors: hwmon chips named "coretemp", "k10temp" or
// "cpu_thermal", and thermal zones of type "x86_pkg_temp", under a root ("/sys" on the
// machine). Reads files only.
class Thermal {
public:
    explicit Thermal(QString sysRoot = QStringLiteral("/sys")) : m_sys(std::move(sysRoot)) {}
    // Every reading of those sensors in °C, implausible ones included.
    QList<double> processorReadings() const;

private:
    QString m_sys;
};

} // namespace sz
