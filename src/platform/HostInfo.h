#pragma once

#include <QString>

#include <optional>

namespace sz {

// Facts about the machine: those that reports to the maker's service carry, and the serial number
// that only the machine screen shows.
class HostInfo {
public:
    virtual ~HostInfo() = default;
    // The operating system's version as it words it, e.g. "Debian GNU/Linux 12 (bookworm)".
    virtual QString operatingSystemVersion() const = 0;
    // The machine's CPU architecture ("x86_64", "arm64", ...), not the one the binary was built for.
    virtual QString cpuArchitecture() const = 0;
    // The board's serial number; nothing when it cannot be read (it usually needs root) or is blank.
    // Shown on the machine screen; no request to the maker's service carries it.
    virtual std::optional<QString> hardwareSerialNumber() const = 0;
    // The machine's model name from the firmware tables, trimmed; "--" when unknown.
    virtual QString hardwareModelIdentifier() const = 0;

    // The name the machine goes by for its user: the firmware's model name where it names one,
    // else the operating system's own name.
    QString machineName() const;

    // The machine's, or the one a test installed.
    static const HostInfo& shared();
    static void setShared(const HostInfo* info); // nullptr restores the machine's
};

// The model name of the firmware tables when it is a real name; boards without one carry a
// placeholder of their maker's ("To Be Filled By O.E.M.", "System Product Name", a virtual
// machine's generic "Standard PC (…)"), which is no name. Then the system's pretty name
// ("Debian GNU/Linux 12 (bookworm)"); "--" stands for an unknown model.
QString machineNameFrom(const QString& firmwareModel, const QString& systemName);

// Whether an address written as text names this machine: a loopback address or one of its
// interfaces'. A text that is no address at all counts as this machine's (nothing says otherwise).
bool isThisMachinesAddress(const QString& text);

// Reads /etc/os-release through Qt, the kernel's architecture and /sys/class/dmi/id.
class MachineHostInfo final : public HostInfo {
public:
    QString operatingSystemVersion() const override;
    QString cpuArchitecture() const override;
    std::optional<QString> hardwareSerialNumber() const override;
    QString hardwareModelIdentifier() const override;
};

class FixedHostInfo final : public HostInfo {
public:
    FixedHostInfo(QString os, QString arch, std::optional<QString> serial, QString model)
        : m_os(std::move(os)),
          m_arch(std::move(arch)),
          m_serial(std::move(serial)),
          m_model(std::move(model))
    {
    }
    QString operatingSystemVersion() const override { return m_os; }
    QString cpuArchitecture() const override { return m_arch; }
    std::optional<QString> hardwareSerialNumber() const override { return m_serial; }
    QString hardwareModelIdentifier() const override { return m_model; }

private:
    QString m_os;
    QString m_arch;
    std::optional<QString> m_serial;
    QString m_model;
};

} // namespace sz
