#include "StorageSceneFixture.h"

#include "support/FakeDiskTool.h"

#include "core/TextFormat.h"
#include "platform/Defaults.h"
#include "platform/HostInfo.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QtQml/qqml.h>

#include <thread>

namespace sz::devtools {

namespace {

// The test stick's capacity, which also goes into its leaderboard key.
constexpr qint64 kStickBytes = 61530000000;

QVariantMap info(const QString& id, const QString& name, const QString& mount, bool internal, const QString& fs, const QString& bus)
{
    QVariantMap m{{QStringLiteral("DeviceIdentifier"), id}, {QStringLiteral("FilesystemType"), fs}, {QStringLiteral("Internal"), internal},
        {QStringLiteral("ParentWholeDisk"), id}, {QStringLiteral("VolumeUUID"), QStringLiteral("uuid-") + id},
        {QStringLiteral("BusProtocol"), bus}, {QStringLiteral("TotalSize"), qint64(64000000000)}};
    if (!name.isEmpty())
        m.insert(QStringLiteral("VolumeName"), name);
    if (!mount.isEmpty())
        m.insert(QStringLiteral("MountPoint"), mount);
    return m;
}

void touch(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray(size, 'x'));
}

} // namespace

StorageSceneFixture::StorageSceneFixture(QObject* parent)
    : QObject(parent),
      m_disk(std::make_unique<test::FakeDiskTool>()),
      m_noDisk(std::make_unique<test::FakeDiskTool>())
{
    storage::StorageManager::resetCachesForTesting();
    const QString media = m_dir.path() + QStringLiteral("/media/");
    const QString stick = media + QStringLiteral("KINGSTON");
    touch(stick + QStringLiteral("/.DS_Store"), 6148);
    touch(stick + QStringLiteral("/.Spotlight-V100/store.db"), 2400000);
    touch(stick + QStringLiteral("/photos/._IMG_0001.jpg"), 4096);
    touch(stick + QStringLiteral("/.Trashes/501/old.mov"), 120000000);

    QVariantMap root = info(QStringLiteral("nvme0n1p2"), QStringLiteral("System"), QStringLiteral("/"), true, QStringLiteral("ext4"),
        QStringLiteral("PCI-Express"));
    root.insert(QStringLiteral("SolidState"), true);
    root.insert(QStringLiteral("SMARTStatus"), QStringLiteral("Verified"));
    root.insert(QStringLiteral("Encrypted"), true);
    root.insert(QStringLiteral("SMARTDeviceSpecificKeysMayVaryNotGuaranteed"),
        QVariantMap{{QStringLiteral("PERCENTAGE_USED"), 3}, {QStringLiteral("TEMPERATURE"), 311.15},
            {QStringLiteral("DATA_UNITS_WRITTEN_0"), 38000000}, {QStringLiteral("DATA_UNITS_READ_0"), 52000000},
            {QStringLiteral("AVAILABLE_SPARE"), 100}, {QStringLiteral("POWER_ON_HOURS_0"), 4120}, {QStringLiteral("POWER_CYCLES_0"), 1342},
            {QStringLiteral("UNSAFE_SHUTDOWNS_0"), 37}});
    m_disk->addVolume(root);
    // An ext4 root as Linux has it: no purgeable space, 5 % of the blocks kept for root.
    m_disk->capacities.insert(QStringLiteral("/"), {512110190592, 201300000000, 0, 25605509529});
    QVariantMap usb = info(
        QStringLiteral("sdb1"), QStringLiteral("KINGSTON"), stick, false, QStringLiteral("exfat"), QStringLiteral("USB 3.1"));
    usb.insert(QStringLiteral("MediaName"), QStringLiteral("Kingston DataTraveler"));
    m_disk->addVolume(usb);
    m_disk->capacities.insert(stick, {kStickBytes, 23800000000, 0});
    m_disk->connections.insert(
        QStringLiteral("sdb1"), {QStringLiteral("USB 3.1"), QStringLiteral("USB-C"), QStringLiteral("Kingston DataTraveler")});
    m_disk->addVolume(info(QStringLiteral("sdc1"), QStringLiteral("Archive"), {}, false, QStringLiteral("ext4"), QStringLiteral("USB")));
    m_disk->addVolume(info(QStringLiteral("nvme0n1p1"), QStringLiteral("EFI"), QStringLiteral("/boot/efi"), true, QStringLiteral("vfat"),
        QStringLiteral("PCI-Express")));
    const QString installer = media + QStringLiteral("Installer");
    QDir().mkpath(installer);
    QVariantMap image = info(
        QStringLiteral("loop0"), QStringLiteral("Installer"), installer, false, QStringLiteral("iso9660"), QStringLiteral("Disk Image"));
    image.insert(QStringLiteral("DiskImage"), true);
    m_disk->addVolume(image);
    m_disk->capacities.insert(installer, {4700000000, 0, 0});

    storage::StorageServices s;
    s.disk = m_disk.get();
    s.volumesRoots = {media};
    s.watchMounts = false;
    s.refreshDelay = std::chrono::milliseconds(0);
    s.rankingGatesOpen = [] { return false; };
    s.marketingName = [](const QString&) { return QStringLiteral("ThinkPad X1 Carbon Gen 11"); };
    static const FixedHostInfo host(QStringLiteral("Debian GNU/Linux 12"), QStringLiteral("x86_64"), std::nullopt, QStringLiteral("21HM"));
    s.host = &host;
    // The benchmark's file is made in the fixture's folder and its writes only take their time.
    const QString benchFile = m_dir.path() + QStringLiteral("/bench.tmp");
    s.benchmarkOpen = [benchFile](const QString&, benchfiles::Access access, bool, benchfiles::Failure* failure, QString* why) {
        return benchfiles::open(benchFile, access, false, failure, why);
    };
    s.benchmarkWrite = [](int, const void*, qint64 n, qint64, benchfiles::Failure*) {
        std::this_thread::sleep_for(std::chrono::microseconds(2500));
        return n;
    };
    storage::StorageServices quiet = s;
    quiet.fetchLeaderboard = [](const std::optional<QString>&) { return QList<SSDBenchmarkLeaderboardEntry>{}; };
    s.fetchLeaderboard = [](const std::optional<QString>& type) {
        const auto e = [](const char* model, const char* name, double read, double write, double score, int tests, const char* conn) {
            SSDBenchmarkLeaderboardEntry x;
            x.modelIdentifier = QString::fromUtf8(model);
            x.marketingName = QString::fromUtf8(name);
            x.deviceFamily = QStringLiteral("macbook");
            x.avgReadSpeed = read;
            x.avgWriteSpeed = write;
            x.avgOverallScore = score;
            x.testCount = tests;
            if (*conn)
                x.connectionType = QString::fromUtf8(conn);
            return x;
        };
        if (type) {
            // The stick's row carries the key its own runs submit (its capacity as the app writes
            // it), so the card's rank and the highlighted row are the same entry in every language.
            auto stick = e("", "Kingston DataTraveler · USB 3.1", 198, 61, 140, 12, "USB 3.1");
            stick.modelIdentifier = QStringLiteral("Kingston DataTraveler (") + formatByteCount(kStickBytes, false) + QLatin1Char(')');
            return QList<SSDBenchmarkLeaderboardEntry>{e("Samsung T7 (1 TB)", "Samsung T7 · USB 3.2", 1012, 943, 937, 41, "USB 3.2"), stick,
                e("USB Flash Drive (32 GB)", "USB Flash Drive · USB 2.0", 38, 14, 28, 77, "USB 2.0")};
        }
        return QList<SSDBenchmarkLeaderboardEntry>{e("21HM", "ThinkPad X1 Carbon Gen 11", 3410, 2870, 6710, 18, ""),
            e("Mac15,3", "MacBook Pro 14\" M3", 5210, 4980, 5103, 93, ""), e("20XW", "ThinkPad T14 Gen 2", 2540, 1890, 2131, 25, ""),
            e("Mac14,2", "MacBook Air M2", 2920, 2210, 2636, 140, "")};
    };
    m_manager = std::make_unique<storage::StorageManager>(s);
    m_manager->saveBenchmarkResult(storage::StorageBenchmarkResult::make(QStringLiteral("uuid-nvme0n1p2"), QStringLiteral("System"), 2870.4,
        3411.9, 92.3, 61.8, 23630, 15820, QDateTime(QDate(2026, 12, 16), QTime(18, 42), Qt::UTC)));
    // The stick's own result: slow enough to point at its bus.
    m_manager->saveBenchmarkResult(storage::StorageBenchmarkResult::make(QStringLiteral("uuid-sdb1"), QStringLiteral("KINGSTON"), 29.6,
        41.2, std::nullopt, std::nullopt, std::nullopt, std::nullopt, QDateTime(QDate(2026, 12, 17), QTime(9, 5), Qt::UTC)));
    // No volume at all; and a listing that takes minutes.
    quiet.disk = m_noDisk.get();
    m_empty = std::make_unique<storage::StorageManager>(quiet);
    quiet.refreshDelay = std::chrono::minutes(10);
    m_loading = std::make_unique<storage::StorageManager>(quiet);
    QEventLoop loop;
    connect(m_manager.get(), &storage::StorageManager::refreshFinished, &loop, &QEventLoop::quit);
    m_manager->refreshVolumes({}, false);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    m_manager->setSelectedVolumeID(QStringLiteral("nvme0n1p2"));
}

StorageSceneFixture::~StorageSceneFixture() = default;

void StorageSceneFixture::select(const QString& which)
{
    m_manager->setSelectedVolumeID(which == QLatin1String("external") ? QStringLiteral("sdb1")
            : which == QLatin1String("unmounted")                     ? QStringLiteral("sdc1")
            : which == QLatin1String("image")                         ? QStringLiteral("loop0")
                                                                      : QStringLiteral("nvme0n1p2"));
}

void StorageSceneFixture::registerType() { qmlRegisterType<StorageSceneFixture>("Sorvana.Devtools", 1, 0, "StorageSceneFixture"); }

} // namespace sz::devtools
