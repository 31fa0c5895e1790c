#pragma once

#include "monitor/MonitorTypes.h"

#include <QObject>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace sz {
class HostInfo;
}

namespace sz::monitor {

class ModelCatalogue;

// The machine in fifteen display texts; "--" until known.
struct MachineInfo {
    QString marketingName = QStringLiteral("--");
    QString osVersion = QStringLiteral("--");
    QString processor = QStringLiteral("--");
    QString memory = QStringLiteral("--");
    QString graphics = QStringLiteral("--");
    QString disks = QStringLiteral("--");
    QString display = QStringLiteral("--");
    QString modelIdentifier = QStringLiteral("--");
    QString productionYear = QStringLiteral("--");
    QString serialNumber = QStringLiteral("--");
    QString uptime = QStringLiteral("--");
    QString batteryCycleCount = QStringLiteral("--");
    QString batteryHealth = QStringLiteral("--");
    QString batteryMaximumCapacity = QStringLiteral("--");
    QString batteryWear = QStringLiteral("--");

    QVariantMap toMap() const;
};

struct CpuInfo {
    QString brand;
    int cores = 0;   // distinct (package, core) pairs
    int threads = 0; // processors
};
// /proc/cpuinfo: "model name" (or "Model"/"Hardware" where the architecture has no model name),
// "processor", "physical id" and "core id".
CpuInfo parseCpuInfo(const QString& text);
// "NAME VERSION" of os-release, else PRETTY_NAME, else NAME.
QString parseOsRelease(const QString& text);

// The display controllers of the PCI bus (class 0x03), named from pci.ids.
struct GpuNames {
    QString integrated;
    QString discrete;
    bool hasDiscrete = false;
    QString description() const;
};
GpuNames detectGpus(const QString& sysRoot, const QString& pciIds);
// A device's name in pci.ids text ("Vendor Device" from the bracketed marketing name where there is one).
QString pciDeviceName(const QString& pciIds, quint16 vendor, quint16 device);

// The machine's own values that phase one gathers off the main thread.
struct MachineFacts {
    QString root = QStringLiteral("/");
    QString pciIds; // found in the usual places when empty
};

// The two phases of a refresh: reading the machine (background), then the parts that need the
// main thread (screens) and the catalogue.
struct MachineReading {
    MachineInfo info;
};
MachineInfo readMachine(const MachineFacts& facts, const HostInfo& host);
void completeOnMainThread(MachineInfo& info, ModelCatalogue& catalogue, const QStringList& displays);

// The battery's four texts.
void fillBatteryTexts(MachineInfo& info, const std::optional<BatteryHardwareSnapshot>& snapshot);
// "name\nWxH", with "\nRetina W'xH'" for a scale above 1.
QString displayDescription(const QString& name, double width, double height, double scale);
// The serial as shown: in full, or its first 4 and last 3 characters around four bullets
// (eight bullets for short or unknown ones).
QString maskedSerial(const QString& serial, bool hidden);

// The machine information for the screen, refreshed at creation and when the model catalogue
// changes. Main thread; reading runs on background work.
class MachineInfoManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap machineInfo READ machineInfoMap NOTIFY machineInfoChanged)
    Q_PROPERTY(QString computerName READ computerName CONSTANT)
    Q_PROPERTY(QString userName READ userName CONSTANT)
    Q_PROPERTY(QString userPicture READ userPicture NOTIFY machineInfoChanged)
public:
    explicit MachineInfoManager(QObject* parent = nullptr);
    ~MachineInfoManager() override;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE static QString maskSerial(const QString& serial, bool hidden) { return maskedSerial(serial, hidden); }

    const MachineInfo& machineInfo() const { return m_info; }
    QVariantMap machineInfoMap() const { return m_info.toMap(); }
    QString computerName() const;
    QString userName() const;
    QString userPicture() const { return m_picture; }

signals:
    void machineInfoChanged();

private:
    MachineInfo m_info;
    QString m_picture;
    quint64 m_observer = 0;
    // One thread of its own reads the machine, so a refresh still at work ends with the manager.
    QThreadPool m_pool;
};

} // namespace sz::monitor
