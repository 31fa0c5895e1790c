#include "monitor/MachineInfo.h"

#include "core/Localized.h"
#include "core/TextFormat.h"
#include "monitor/ModelCatalogue.h"
#include "monitor/MonitorRules.h"
#include "monitor/MonitorSources.h"
#include "platform/HostInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/PowerSources.h"
#include "platform/SystemReadings.h"
#include "platform/UserAccount.h"
#include "platform/VolumeInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QSysInfo>
#include <QThreadPool>
#include <QUrl>

#include <cmath>

namespace sz::monitor {

namespace {

QString readText(const QString& path, qsizetype limit = 1 << 20)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.read(limit));
}

QString under(const QString& root, const char* path)
{
    return root == QLatin1String("/") ? QString(QLatin1Char('/') + QLatin1String(path))
                                      : QString(root + QLatin1Char('/') + QLatin1String(path));
}

} // namespace

QVariantMap MachineInfo::toMap() const
{
    return {{QStringLiteral("marketingName"), marketingName}, {QStringLiteral("osVersion"), osVersion},
        {QStringLiteral("processor"), processor}, {QStringLiteral("memory"), memory}, {QStringLiteral("graphics"), graphics},
        {QStringLiteral("disks"), disks}, {QStringLiteral("display"), display}, {QStringLiteral("modelIdentifier"), modelIdentifier},
        {QStringLiteral("productionYear"), productionYear}, {QStringLiteral("serialNumber"), serialNumber},
        {QStringLiteral("uptime"), uptime}, {QStringLiteral("batteryCycleCount"), batteryCycleCount},
        {QStringLiteral("batteryHealth"), batteryHealth}, {QStringLiteral("batteryMaximumCapacity"), batteryMaximumCapacity},
        {QStringLiteral("batteryWear"), batteryWear}};
}

CpuInfo parseCpuInfo(const QString& text)
{
    CpuInfo c;
    QSet<QString> cores;
    QString physical;
    QString fallbackBrand;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (key == QLatin1String("processor"))
            ++c.threads;
        else if (key == QLatin1String("model name") && c.brand.isEmpty())
            c.brand = value;
        else if ((key == QLatin1String("Model") || key == QLatin1String("Hardware")) && fallbackBrand.isEmpty())
            fallbackBrand = value;
        else if (key == QLatin1String("physical id"))
            physical = value;
        else if (key == QLatin1String("core id"))
            cores.insert(physical + QLatin1Char('/') + value);
    }
    if (c.brand.isEmpty())
        c.brand = fallbackBrand;
    c.cores = cores.isEmpty() ? c.threads : static_cast<int>(cores.size());
    return c;
}

QString parseOsRelease(const QString& text)
{
    QHash<QString, QString> v;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || line.startsWith(QLatin1Char('#')))
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''))) && value.endsWith(value.at(0)))
            value = value.mid(1, value.size() - 2);
        v.insert(line.left(eq).trimmed(), value);
    }
    const QString name = v.value(QStringLiteral("NAME"));
    const QString version = v.value(QStringLiteral("VERSION"));
    if (!name.isEmpty() && !version.isEmpty())
        return name + QLatin1Char(' ') + version;
    if (!v.value(QStringLiteral("PRETTY_NAME")).isEmpty())
        return v.value(QStringLiteral("PRETTY_NAME"));
    return name.isEmpty() ? QStringLiteral("--") : name;
}

QString pciDeviceName(const QString& pciIds, quint16 vendor, quint16 device)
{
    const QString vendorKey = QStringLiteral("%1").arg(vendor, 4, 16, QLatin1Char('0'));
    const QString deviceKey = QLatin1Char('\t') + QStringLiteral("%1").arg(device, 4, 16, QLatin1Char('0'));
    qsizetype at = pciIds.indexOf(QLatin1Char('\n') + vendorKey + QStringLiteral("  "));
    if (at < 0)
        return {};
    const qsizetype vendorEnd = pciIds.indexOf(QLatin1Char('\n'), at + 1);
    QString vendorName = pciIds.mid(at + 7, vendorEnd - at - 7).trimmed();
    // The vendor's first word is how it is known ("Intel", "NVIDIA"); AMD's entry is "Advanced Micro Devices, Inc. [AMD/ATI]".
    if (vendorName.contains(QLatin1String("[AMD")))
        vendorName = QStringLiteral("AMD");
    else
        vendorName = vendorName.section(QLatin1Char(' '), 0, 0);
    qsizetype pos = vendorEnd;
    while (pos >= 0 && pos + 1 < pciIds.size() && pciIds.at(pos + 1) == QLatin1Char('\t')) {
        const qsizetype end = pciIds.indexOf(QLatin1Char('\n'), pos + 1);
        const QString line = pciIds.mid(pos + 1, (end < 0 ? pciIds.size() : end) - pos - 1);
        if (line.startsWith(deviceKey + QStringLiteral("  "))) {
            QString name = line.mid(7).trimmed();
            const qsizetype open = name.indexOf(QLatin1Char('['));
            const qsizetype close = name.lastIndexOf(QLatin1Char(']'));
            if (open >= 0 && close > open)
                name = name.mid(open + 1, close - open - 1);
            return vendorName + QLatin1Char(' ') + name;
        }
        pos = end;
    }
    return {};
}

QString GpuNames::description() const
{
    if (integrated.isEmpty() && discrete.isEmpty())
        return QStringLiteral("--");
    if (integrated.isEmpty())
        return discrete;
    return hasDiscrete ? integrated + QLatin1Char('\n') + discrete : integrated;
}

GpuNames detectGpus(const QString& sysRoot, const QString& pciIds)
{
    GpuNames g;
    const QString base = sysRoot + QStringLiteral("/bus/pci/devices");
    for (const QString& dev : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        const QString d = base + QLatin1Char('/') + dev + QLatin1Char('/');
        bool ok = false;
        const uint cls = readText(d + QStringLiteral("class")).trimmed().toUInt(&ok, 16);
        if (!ok || (cls >> 16) != 0x03)
            continue;
        const auto vendor = static_cast<quint16>(readText(d + QStringLiteral("vendor")).trimmed().toUInt(nullptr, 16));
        const auto device = static_cast<quint16>(readText(d + QStringLiteral("device")).trimmed().toUInt(nullptr, 16));
        QString name = pciDeviceName(pciIds, vendor, device);
        const QString lower = name.toLower();
        if (vendor == 0x8086 || lower.contains(QLatin1String("intel"))) {
            g.integrated = (name.isEmpty() ? QStringLiteral("Intel GPU") : name).replace(QLatin1String("Graphics"), QLatin1String("Gfx"));
        } else if (vendor == 0x1002 || vendor == 0x10de || lower.contains(QLatin1String("radeon")) || lower.contains(QLatin1String("amd"))) {
            g.discrete = name.isEmpty() ? (vendor == 0x10de ? QStringLiteral("NVIDIA GPU") : QStringLiteral("AMD GPU")) : name;
            g.hasDiscrete = true;
        } else if (g.integrated.isEmpty()) {
            g.integrated = name.isEmpty()
                ? QStringLiteral("GPU %1:%2").arg(vendor, 4, 16, QLatin1Char('0')).arg(device, 4, 16, QLatin1Char('0'))
                : name;
        }
    }
    if (g.integrated.isEmpty() && !g.hasDiscrete) {
        // A graphics device off the PCI bus (system-on-chip machines): its driver's name.
        const QString drm = sysRoot + QStringLiteral("/class/drm");
        for (const QString& card : QDir(drm).entryList({QStringLiteral("card?")}, QDir::Dirs | QDir::System, QDir::Name)) {
            const QString driver = QFileInfo(drm + QLatin1Char('/') + card + QStringLiteral("/device/driver")).canonicalFilePath();
            if (!driver.isEmpty()) {
                g.integrated = QFileInfo(driver).fileName();
                break;
            }
        }
    }
    return g;
}

void fillBatteryTexts(MachineInfo& info, const std::optional<BatteryHardwareSnapshot>& s)
{
    if (!s) {
        info.batteryCycleCount = info.batteryHealth = info.batteryMaximumCapacity = info.batteryWear = QStringLiteral("--");
        return;
    }
    const QString unavailable = localized("unavailable");
    info.batteryCycleCount = s->cycleCount ? QString::number(*s->cycleCount) : unavailable;
    info.batteryHealth = s->designCapacity ? localized("battery_health_good") : unavailable;
    if (s->rawMaximumCapacity && s->designCapacity && *s->designCapacity >= 1) {
        const double p = static_cast<double>(*s->rawMaximumCapacity) / static_cast<double>(*s->designCapacity) * 100.0;
        info.batteryMaximumCapacity = QStringLiteral("%1% (%2 mAh)").arg(std::llround(p)).arg(*s->rawMaximumCapacity);
        info.batteryWear = QStringLiteral("%1%").arg(std::llround(std::max(0.0, 100.0 - p)));
    } else {
        info.batteryMaximumCapacity = info.batteryWear = unavailable;
    }
}

QString displayDescription(const QString& name, double w, double h, double scale)
{
    auto trunc = [](double v) { return static_cast<qint64>(std::clamp(v, -9e15, 9e15)); };
    // A screen with no name at all (a virtual one) starts with its size, not with an empty line.
    QString s = (name.isEmpty() ? QString() : name + QLatin1Char('\n')) + QStringLiteral("%1x%2").arg(trunc(w)).arg(trunc(h));
    if (scale > 1)
        s += QStringLiteral("\nRetina %1x%2").arg(trunc(w * scale)).arg(trunc(h * scale));
    return s;
}

QString maskedSerial(const QString& s, bool hidden)
{
    if (!hidden)
        return s;
    const QString bullet(QChar(0x2022));
    if (s.size() < 9 || s == QLatin1String("--"))
        return bullet.repeated(8);
    return s.left(4) + bullet.repeated(4) + s.right(3);
}

MachineInfo readMachine(const MachineFacts& facts, const HostInfo& host)
{
    MachineInfo info;
    info.modelIdentifier = host.hardwareModelIdentifier();
    const CpuInfo cpu = parseCpuInfo(readText(under(facts.root, "proc/cpuinfo")));
    info.processor = cpu.brand.isEmpty() ? QStringLiteral("--") : cpu.brand;
    if (cpu.cores > 0 && cpu.threads > 0)
        info.processor += QLatin1Char('\n') + formatShown(localized("machine_cores_threads_format"), cpu.cores, cpu.threads);
    const SystemReadings readings(facts.root);
    if (const auto m = readings.memory())
        info.memory = memoryText(m->total);
    QString osRelease = readText(under(facts.root, "etc/os-release"));
    if (osRelease.isEmpty())
        osRelease = readText(under(facts.root, "usr/lib/os-release"));
    info.osVersion = parseOsRelease(osRelease);
    fillBatteryTexts(info, hardwareSnapshot(PowerSources(under(facts.root, "sys")).read()));
    QString ids = facts.pciIds;
    if (ids.isEmpty())
        for (const char* p : {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids", "/usr/share/pci.ids"})
            if (QFileInfo::exists(QLatin1String(p))) {
                ids = QLatin1String(p);
                break;
            }
    info.graphics = detectGpus(under(facts.root, "sys"), ids.isEmpty() ? QString() : readText(ids, 8 << 20)).description();
    if (facts.root == QLatin1String("/")) {
        const auto volume = VolumeInfo().describe(QStringLiteral("/"));
        QString name = volume ? volume->value(QStringLiteral("VolumeName")).toString() : QString();
        if (name.isEmpty() && volume)
            name = volume->value(QStringLiteral("MediaName")).toString();
        if (name.isEmpty())
            name = QStringLiteral("/");
        if (const auto space = SystemReadings::diskSpace(QStringLiteral("/")))
            info.disks = name + QStringLiteral(" (") + formatByteCount(qint64(space->total), false) + QLatin1Char(')');
        else
            info.disks = name;
    }
    info.serialNumber = host.hardwareSerialNumber().value_or(QStringLiteral("--"));
    if (const auto up = readings.uptimeSeconds())
        info.uptime = machineUptimeText(*up);
    return info;
}

void completeOnMainThread(MachineInfo& info, ModelCatalogue& catalogue, const QStringList& displays)
{
    // A model the catalogue knows by name, else the name the machine itself goes by.
    const QString known = catalogue.marketingName(info.modelIdentifier);
    info.marketingName = known != info.modelIdentifier ? known : machineNameFrom(info.modelIdentifier, QSysInfo::prettyProductName());
    info.productionYear = catalogue.productionYear(info.modelIdentifier);
    info.display = displays.isEmpty() ? QStringLiteral("--") : displays.join(QStringLiteral("\n\n"));
}

MachineInfoManager::MachineInfoManager(QObject* parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
    QPointer<MachineInfoManager> self(this);
    m_observer = NotificationCenter::defaultCenter().addObserver(NoticeName::modelCatalogueUpdated, [self](const auto&) {
        QMetaObject::invokeMethod(
            qApp,
            [self] {
                if (self)
                    self->refresh();
            },
            Qt::QueuedConnection);
    });
    refresh();
}

MachineInfoManager::~MachineInfoManager()
{
    NotificationCenter::defaultCenter().removeObserver(m_observer);
    m_pool.waitForDone();
}

QString MachineInfoManager::computerName() const
{
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QStringLiteral("Mac") : host;
}

QString MachineInfoManager::userName() const { return UserAccount::shared().loginName(); }

void MachineInfoManager::refresh()
{
    QPointer<MachineInfoManager> self(this);
    m_pool.start([self] {
        MachineInfo info = readMachine(MachineFacts{}, HostInfo::shared());
        const QString file = UserAccount::shared().pictureFile();
        const QString picture = file.isEmpty() ? QString() : QUrl::fromLocalFile(file).toString();
        QMetaObject::invokeMethod(
            qApp,
            [self, info, picture]() mutable {
                if (!self)
                    return;
                QStringList displays;
                // A screen goes by its product name where its display reports one ("DELL U2720Q"),
                // else by its connector ("eDP-1").
                for (QScreen* s : QGuiApplication::screens())
                    displays.append(displayDescription(s->model().trimmed().isEmpty() ? s->name() : s->model().trimmed(),
                        s->geometry().width(), s->geometry().height(), s->devicePixelRatio()));
                completeOnMainThread(info, ModelCatalogue::shared(), displays);
                self->m_info = info;
                self->m_picture = picture;
                emit self->machineInfoChanged();
            },
            Qt::QueuedConnection);
    });
}

} // namespace sz::monitor
