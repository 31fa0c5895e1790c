/*
 * Answers what the program asks about its own machine: names, system version, processor, firmware
 * strings, and whether an address belongs to it. Firmware strings come from the kernel's DMI
 * entries in sysfs and the rest from Qt. Callers reach these facts through one shared pointer that
 * can be replaced at run time, with a built-in object standing behind it.
 */
#include "platform/HostInfo.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>

#include <algorithm>
#include <atomic>

namespace sz {

namespace {

// Null selects the built-in object in shared(). Nothing here deletes the target, so an object set
// here must outlive every reference handed out.
std::atomic<const HostInfo*> g_shared{nullptr};

// An entry that cannot be opened and one that holds only white space give the same empty result.
// The serial number is normally readable by root alone, so callers must expect nothing.
std::optional<QString> readDmi(const char* name)
{
    QFile f(QStringLiteral("/sys/class/dmi/id/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString value = QString::fromUtf8(f.read(256)).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

bool isThisMachinesAddress(const QString& text)
{
    QHostAddress address;
    if (!address.setAddress(text))
        return true; // not an address at all: only its process can tell
    if (address.isLoopback())
        return true;
    const QList<QHostAddress> own = QNetworkInterface::allAddresses();
    return std::any_of(
        own.cbegin(), own.cend(), [&address](const QHostAddress& a) { return a.isEqual(address, QHostAddress::StrictConversion); });
}

QString machineNameFrom(const QString& firmwareModel, const QString& systemName)
{
    // Compared with the lower-cased model, so entries must be lower case. The "--" entry catches
    // what hardwareModelIdentifier gives when the firmware names no model.
    static const QStringList placeholders{QStringLiteral("--"), QStringLiteral("system product name"),
        QStringLiteral("to be filled by o.e.m."), QStringLiteral("default string"), QStringLiteral("not applicable"),
        QStringLiteral("not specified"), QStringLiteral("none"), QStringLiteral("o.e.m."), QStringLiteral("oem"), QStringLiteral("unknown"),
        QStringLiteral("system name"), QStringLiteral("product name"), QStringLiteral("all series"), QStringLiteral("type1productconfigid")};
    const QString model = firmwareModel.trimmed();
    const QString lower = model.toLower();
    if (!model.isEmpty() && !placeholders.contains(lower) && !lower.startsWith(QLatin1String("standard pc")))
        return model;
    return systemName.trimmed().isEmpty() ? QStringLiteral("Linux") : systemName.trimmed();
}

QString HostInfo::machineName() const { return machineNameFrom(hardwareModelIdentifier(), QSysInfo::prettyProductName()); }

const HostInfo& HostInfo::shared()
{
    static MachineHostInfo machine;
    const HostInfo* s = g_shared.load(std::memory_order_acquire);
    return s ? *s : machine;
}

// Release pairs with the acquire in shared(), so a thread that sees the pointer also sees the
// finished object.
void HostInfo::setShared(const HostInfo* info) { g_shared.store(info, std::memory_order_release); }

QString MachineHostInfo::operatingSystemVersion() const
{
    const QString pretty = QSysInfo::prettyProductName();
    const QString kernel = QSysInfo::kernelVersion();
    return kernel.isEmpty() ? pretty : pretty + QStringLiteral(" (Kernel ") + kernel + QLatin1Char(')');
}

QString MachineHostInfo::cpuArchitecture() const { return QSysInfo::currentCpuArchitecture(); }

std::optional<QString> MachineHostInfo::hardwareSerialNumber() const { return readDmi("product_serial"); }

QString MachineHostInfo::hardwareModelIdentifier() const { return readDmi("product_name").value_or(QStringLiteral("--")); }

} // namespace sz
